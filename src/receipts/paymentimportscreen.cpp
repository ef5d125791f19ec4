/*
 * Runs the payment import panel that sits on the member screen. The menu item opens it, lookFile
 * picks a file, and Start either hands the file to the name check or, with "Update Mode" unticked,
 * imports it. An import passes its refusals first, then settles earlier doubts, opens a result
 * file, lets the chosen kind read the input, and ends with a summary and an audit row. Labels,
 * progress bar and the login's date settings are shared with the run, and the settings are put
 * back by scope.
 */
#include "receipts/paymentimportscreen.h"
#include "ui/importfile.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "platform/paths.h"
#include "receipts/doubtwatch.h"
#include "receipts/importbatch.h"
#include "receipts/paymentimport.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/shownwhilebusy.h"

#include <QFileInfo>

#include <exception>

namespace receipts {

namespace {

constexpr int ImportRight = 8;      // "Issue Receipt"
// Decides whether Button529 of the member screen is visible when the panel opens; it plays no part
// in the import itself.
constexpr int PolicyAmendRight = 120;

/** The date settings of a run, "dd/MMM/yyyy", back to "dd/mm/yyyy" and the bar hidden on every way out. */
class RunDateSettings
{
public:
    // Changes the login's own format object, not a copy, so whatever else reads it during the run
    // sees the month as letters.
    RunDateSettings(shell::FormatSettings& format, ui::ProgressBar& bar, ui::Desktop& desktop)
        : m_format(format)
        , m_bar(bar)
        , m_desktop(desktop)
    {
        m_format.locale = QLocale::system();
        m_format.shortDateFormat = QStringLiteral("dd/MMM/yyyy");
        m_format.dateSeparator = QLatin1Char('/');
    }
    ~RunDateSettings()
    {
        // Hidden before the repaint below, so the window is redrawn without the bar.
        m_bar.hide();
        m_format.locale = QLocale::system();
        m_format.shortDateFormat = QStringLiteral("dd/MM/yyyy");
        m_format.dateSeparator = QLatin1Char('/');
        // No repaint here while an error unwinds: the dispatcher's message follows.
        if (!std::uncaught_exceptions())
            m_desktop.processMessages();
    }
    // A copy would put the settings back when it went out of scope, while the run still needed
    // them.
    RunDateSettings(const RunDateSettings&) = delete;
    RunDateSettings& operator=(const RunDateSettings&) = delete;

private:
    shell::FormatSettings& m_format;
    ui::ProgressBar& m_bar;
    ui::Desktop& m_desktop;
};

} // namespace

// The controls are created on the member screen's panel, so that screen must exist first and
// outlive this one. The handlers capture `this`, so the object must stay alive and in place as
// long as a click can reach them.
PaymentImportScreen::PaymentImportScreen(shell::TForm1& form, members::MemberScreen& members, DoubtWatch& doubts)
    : m_form(form)
    , m_members(members)
    , m_doubts(doubts)
    , Import(members.Members, QStringLiteral("Import"))
    , Label151(Import, QStringLiteral("Label151"))
    , Label152(Import, QStringLiteral("Label152"))
    , ImportFile(Import, QStringLiteral("ImportFile"))
    , lookFile(Import, QStringLiteral("lookFile"))
    , Label153(Import, QStringLiteral("Label153"))
    , ImportTipe(Import, QStringLiteral("ImportTipe"))
    , Probar1(Import, QStringLiteral("Probar1"))
    , Label368(Import, QStringLiteral("Label368"))
    , Label367(Import, QStringLiteral("Label367"))
    , UpdateMode(Import, QStringLiteral("UpdateMode"))
    , StartImport(Import, QStringLiteral("StartImport"))
    , ExitImport(Import, QStringLiteral("ExitImport"))
    , Names(form, members)
{
    // Opens in the middle of the member screen (787 x 495); rows of 21.
    constexpr int Row = 21;
    // Centred across the member screen: (787 - 460) / 2 gives 163.
    Import.setBounds(163, 120, 460, 230);
    Label151.setBounds(12, 10, 240, Row);
    Label152.setBounds(12, 44, 90, Row);
    ImportFile.setBounds(106, 44, 306, Row);
    lookFile.setBounds(418, 44, 30, Row);
    Label153.setBounds(12, 72, 90, Row);
    ImportTipe.setBounds(106, 72, 200, Row);
    UpdateMode.setBounds(106, 100, 160, Row);
    Probar1.setBounds(12, 132, 436, 18);
    Label368.setBounds(12, 158, 180, Row);
    Label367.setBounds(200, 158, 180, Row);
    StartImport.setBounds(280, 194, 80, 25);
    ExitImport.setBounds(368, 194, 80, 25);

    Label151.setCaption(QStringLiteral("Import Payments"));
    Label151.setBold(true);
    Label152.setCaption(QStringLiteral("FileName"));
    lookFile.setCaption(QStringLiteral("?"));
    Label153.setCaption(QStringLiteral("Payment Tipe"));
    ImportTipe.setStyle(ui::ComboBox::Style::DropDown);
    // FindImportKind compares these texts exactly, case included; a text changed here must be
    // changed in its table as well.
    ImportTipe.setItems({"Debit Orders", "Debit Order Rejections", "Stop Orders", "Pensioners", "Brannock Pensioners",
                         "Staff Policies", "Nature Conservation", "Sassa"});
    // ImportRun sets the position as a percentage of the lines read.
    Probar1.setRange(0, 100);
    Label368.setCaption(QStringLiteral("Please wait !"));
    Label367.setCaption(QStringLiteral("Import finished !"));
    UpdateMode.setCaption(QStringLiteral("Update Mode"));
    StartImport.setCaption(QStringLiteral("Start"));
    ExitImport.setCaption(QStringLiteral("Exit"));
    Import.hide();
    Probar1.hide();
    Label368.hide();
    Label367.hide();

    lookFile.onClick = [this] { lookFileClick(); };
    StartImport.onClick = [this] { StartImportClick(); };
    ExitImport.onClick = [this] { ExitImportClick(); };
    form.get<ui::MenuItem>(QStringLiteral("ImportDebitOrder1")).onClick = [this] { ImportDebitOrder1Click(); };
}

// Each click handler of this screen calls this before anything else.
void PaymentImportScreen::touch()
{
    m_form.login.Nowlogged = 0;
}

// Needs an open connection, so the handlers call ensureConnection() just before it.
void PaymentImportScreen::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

void PaymentImportScreen::ensureConnection()
{
    if (!m_form.db().isOpen())
        m_form.db().open();
}

void PaymentImportScreen::ImportDebitOrder1Click()
{
    touch();
    const QString& rights = m_form.login.SecureString;
    // The right is tested first, so without it the doubts are not asked at all.
    if (shell::SecurePosition(rights, ImportRight) && m_doubts.opening()) {
        members::MemberScreen& members = m_members;
        const platform::Paths& paths = m_form.paths();
        const QString binoc = paths.inProgramFolder(QStringLiteral("binoc.bmp"));
        // The picture is optional: without the file the button keeps the glyph it has.
        if (paths.exists(binoc))
            members.SearchMem.loadGlyph(paths.toLocal(binoc));
        // Clears what an earlier run left showing, such as "Import finished !".
        Probar1.hide();
        Label367.hide();
        Label368.hide();
        // The member panel is shown first because the import panel lies on it, and the focus is
        // set once both are visible.
        members.Members.show();
        members.Button529.setVisible(shell::SecurePosition(rights, PolicyAmendRight));
        members.Members.bringToFront();
        Import.show();
        Import.bringToFront();
        ImportFile.setFocus();
        m_form.desktop().processMessages();
    }
    ensureConnection();
    audit(QStringLiteral("Payment import started."));
}

void PaymentImportScreen::lookFileClick()
{
    touch();
    ui::ChooseImportFile(m_form.desktop(), m_form.paths(), ImportFile);
}

void PaymentImportScreen::ExitImportClick()
{
    touch();
    // The panel is hidden, not reset: file name, kind and tick are still there when it opens
    // again.
    Import.hide();
    ensureConnection();
    audit(QStringLiteral("Payment import cancelled."));
}

bool PaymentImportScreen::counterRowExists(const QString& branch)
{
    // Asks only whether a row exists, so one is enough and no counter is taken or locked.
    data::Query q(m_form.db(), QStringLiteral("SELECT tranid FROM branch WHERE branchname = :branch LIMIT 1"));
    q.bind("branch", branch);
    q.open();
    return !q.eof();
}

void PaymentImportScreen::StartImportClick()
{
    touch();
    // Tested again here, before the date settings change, so a refused click leaves the format and
    // the bar as they were.
    if (!shell::SecurePosition(m_form.login.SecureString, ImportRight))
        return;
    ui::Desktop& desktop = m_form.desktop();
    // Must stay a named local: it lives until the name check or the import returns or throws, and
    // then restores the format and hides the bar.
    const RunDateSettings dates(m_form.login.aformat, Probar1, desktop);
    Probar1.setPosition(0);
    if (UpdateMode.checked())
        Names.check(ImportFile.text(), ImportTipe.text(), Label368, Label367);
    else
        importFile();
}

void PaymentImportScreen::importFile()
{
    ui::Desktop& desktop = m_form.desktop();
    const shell::LoginState& login = m_form.login;
    // Null for a text that is not in the table. That does not end the import: no line is read, and
    // the result file gets a summary of zeros.
    const ImportKind* kind = FindImportKind(ImportTipe.text());
    // Refused before the first line: a kind that cannot number its receipts would fail on every posting.
    if (kind && kind->counter != CounterRow::None) {
        // For "Sassa" this is the head office row whoever is logged in; for "Stop Orders" it is
        // the row of the operator's own branch. "Debit Order Rejections" takes no numbers and
        // skips the test.
        const QString branch = CounterBranch(kind->counter, login.UserBranch);
        if (!counterRowExists(branch)) {
            desktop.warning(QStringLiteral("The branch \"%1\" has no row in the branch table, so no receipt numbers "
                                           "can be taken. Nothing was imported.")
                                .arg(branch));
            return;
        }
    }

    // The desk's doubts are looked up first; with a note that cannot be used no money is taken.
    if (!m_doubts.look())
        return;
    // One reading of the clock serves both the run's date and the result file's name, so the two
    // agree even if the run passes midnight.
    const QDateTime started = desktop.clock().now();
    const ImportContext context{m_form.db(), desktop,          m_form.paths(), login.UserName,
                                login.UserBranch, login.mymac, started.date()};
    // A batch of an earlier run whose commit went unanswered is looked up first, whatever this run's kind.
    SettleBatchInDoubt(context);
    const ui::ShownWhileBusy busy(Label368); // "Please wait !", however the import ends
    Label367.hide();
    desktop.processMessages();
    // Created before the input file is looked for, so a wrong file name still leaves a result file
    // behind.
    data::ResultFile result(m_form.paths(), QString::fromLatin1(data::ReportsFolder), ImportResultName(started));

    const platform::Paths& paths = m_form.paths();
    const QString windowsName = ImportFile.text();
    const QString local = paths.toLocal(windowsName);
    bool summed = false;
    if (!windowsName.isEmpty() && QFileInfo(local).isFile()) {
        // Opened by its local path but named in messages as the operator typed it. It is declared
        // before the run that refers to it, so it is destroyed after it.
        data::PaymentFile input(local, windowsName);
        if (kind) {
            if (kind->untickUpdateMode)
                UpdateMode.setChecked(false);
            ImportRun run(context, kind->counter, input, result, Probar1);
            // An error thrown here skips the summary, "Import finished !" and the audit row; the
            // wait label, the bar and the date format are still put right as the scope unwinds.
            kind->run(run);
            Label368.hide();
            Label367.show();
            run.finish();
            // Keeps the summary of zeros below from being added. A kind that moved its results to
            // a file of its own has its summary there, and this one gets none.
            summed = true;
        }
    }
    Label368.hide();
    Label367.show();
    if (!summed) {
        for (const QString& line : ImportSummary({}))
            result.writeLine(line);
    }
    // finish() closes just a file the run owns, so this one is closed here.
    result.close();
    // The connection may have closed during a long run, and the audit row needs it.
    ensureConnection();
    audit(QStringLiteral("Payment import completed."));
}

} // namespace receipts
