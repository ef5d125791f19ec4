/*
 * Shows operators their own contract and lets holders of the upload right store and view those of
 * others. The menu item `ReadMyContract1Click` is the entry: it opens the upload screen for those
 * with the right and then, for everybody, the operator's own contract from the database. An upload
 * goes from the "Contract File" box to the scans share and then into `contracts`. Viewing takes
 * the database copy first and turns to the mirror only when there is none. The two boxes carry the
 * choice of employee and file between the handlers, and the audit rows are worded from them.
 */
#include "office/contractscreen.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/query.h"
#include "app/loginpanel.h"
#include "memberdocs/documentstore.h"
#include "office/contracts.h"
#include "platform/editionsettings.h"
#include "platform/fileerror.h"
#include "platform/paths.h"
#include "platform/tempfile.h"
#include "shell/pleasewait.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/hourglass.h"
#include "ui/layout.h"
#include "ui/shownwhilebusy.h"

#include <QFileInfo>

#include <optional>

namespace office {

namespace {

/** Right 105 "Upload Contracts". */
constexpr int UploadContractsRight = 105;
/** The operator list is filled while the "Username" box holds fewer entries than this. */
constexpr int FilledOperatorList = 5;
/** A contract of this many whole blocks of 128 bytes or fewer is too small to be a document. */
constexpr qint64 MissingContractBlocks = 100;
/** "Contract File" must hold more characters than this. */
constexpr int MinimumFileName = 5;
/** The pauses of an upload, after the insert and at its end. */
constexpr int StepPauseMs = 1000;

} // namespace

ContractScreen::ContractScreen(shell::TForm1& form)
    : m_form(form)
    , contracts(form, QStringLiteral("contracts"))
    , Heading(contracts, QString())
    , UserCaption(contracts, QString())
    , ComboBox135(contracts, QStringLiteral("ComboBox135"))
    , FileCaption(contracts, QString())
    , Edit528(contracts, QStringLiteral("Edit528"))
    , Button274(contracts, QStringLiteral("Button274"))
    , Button277(contracts, QStringLiteral("Button277"))
    , Button329(contracts, QStringLiteral("Button329"))
    , StringGrid1(contracts, QStringLiteral("StringGrid1"))
    , Button278(contracts, QStringLiteral("Button278"))
    , m_tempFolder(platform::UserTempFolder())
{
    contracts.setCaptionApart(QStringLiteral("My Contract"));
    Heading.setCaption(QStringLiteral("My Contract"));
    Heading.setBold(true);
    UserCaption.setCaption(QStringLiteral("Username"));
    FileCaption.setCaption(QStringLiteral("Contract File"));
    Button274.setCaption(QStringLiteral("?"));
    Button277.setCaption(QStringLiteral("Upload"));
    Button329.setCaption(QStringLiteral("View"));
    Button278.setCaption(QStringLiteral("Close"));

    // The 787 x 495 screen: who and which file on top, the operators below.
    using namespace ui::layout;
    Heading.setBounds(Margin, Margin, 400, RowHeight);
    // Places `Edit528`, from which the next line works out where the "?" button goes, so the two
    // must stay in this order.
    fields({{&UserCaption, &ComboBox135}, {&FileCaption, &Edit528}}, Margin, 40, 100, 400);
    Button274.setBounds(Edit528.left() + Edit528.width() + Gap, Edit528.top() - 2, 25, ButtonHeight);
    StringGrid1.setBounds(Margin, 100, 420, 340);
    Button277.setBounds(StringGrid1.left() + StringGrid1.width() + 2 * Gap, 100, 80, ButtonHeight);
    Button329.setBounds(Button277.left(), Button277.top() + ButtonHeight + Gap, 80, ButtonHeight);
    StringGrid1.setColCount(2);
    StringGrid1.setFixedCols(0);
    StringGrid1.setRowCount(2);
    StringGrid1.setColWidth(0, 280);
    StringGrid1.setColWidth(1, 100);
    StringGrid1.setRowCells(0, {QStringLiteral("Name"), QStringLiteral("Contract")});
    Button278.setBounds(787 - Margin - 80, 458, 80, ButtonHeight);

    Button274.onClick = [this] { Button274Click(); };
    Button277.onClick = [this] { Button277Click(); };
    Button329.onClick = [this] { Button329Click(); };
    Button278.onClick = [this] { Button278Click(); };
}

// The two halves are independent: an operator with the right gets the upload screen and also the
// own contract, one without it only the latter. The boxes are emptied at each opening, but the
// list of operators is kept once it holds five or more.
void ContractScreen::ReadMyContract1Click()
{
    m_form.login.Nowlogged = 0;
    if (shell::SecurePosition(m_form.login.SecureString, UploadContractsRight)) {
        contracts.show();
        contracts.bringToFront();
        ComboBox135.setText(QString());
        Edit528.setText(QString());
        if (ComboBox135.count() < FilledOperatorList)
            fillOperators();
    }
    openOwnContract();
}

void ContractScreen::fillOperators()
{
    StringGrid1.setRowCount(2);
    StringGrid1.setRowCells(0, {QStringLiteral("Name"), QStringLiteral("Contract")});
    StringGrid1.setRowCells(1, QStringList(2));
    // The list is made anew: with fewer than five operators every opening
    // fills it, and adding to what it held would name each of them again.
    ComboBox135.clearItems();
    // `EXISTS` gives one line per operator however many contract rows there are. It asks only for
    // a row, so "Y" can stand beside an operator whose row holds no document, for whom
    // `StoredContract` returns nothing.
    data::Query q(m_form.db(), QStringLiteral("SELECT u.Name, EXISTS (SELECT 1 FROM contracts c WHERE c.empname = u.Name) "
                                              "AS hascontract FROM users u WHERE u.LidNo LIKE '1%' ORDER BY u.Name"));
    q.open();
    int row = 1;
    for (data::Query& r : q.rows()) {
        const QString name = r.field("Name").asString();
        if (row >= StringGrid1.rowCount())
            StringGrid1.setRowCount(row + 1);
        StringGrid1.setCell(0, row, name);
        ComboBox135.addItem(name);
        StringGrid1.setCell(1, row, r.field("hascontract").asInt() != 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        // Lets the window handle its events between rows, so the list is seen growing instead of
        // the screen standing still.
        m_form.desktop().processMessages();
        ++row;
    }
}

// Writes the operator's contract to a new temporary file, opens it when it is large enough, and
// records the outcome in the audit. With no row in `contracts` it ends without a message or an
// audit row.
void ContractScreen::openOwnContract()
{
    const shell::LoginState& login = m_form.login;
    ui::Desktop& desktop = m_form.desktop();
    // Held in an `optional` so that the notice can be taken down early, before the document opens,
    // while an exception on the way still removes it.
    std::optional<ui::ShownWhileBusy> wait(std::in_place, m_form.PleaseWait->PleaseWait);
    desktop.processMessages();

    data::Query q(m_form.db(), QStringLiteral("SELECT contr FROM contracts WHERE empname = :name ORDER BY tranid LIMIT 1"));
    q.bind("name", login.UserName);
    q.open();
    if (!q.eof()) {
        // A file that cannot be made or written ends here, the notice taken down.
        const QString file = platform::WriteNewTempFile(m_tempFolder, QStringLiteral("tmp"), QStringLiteral(".pdf"),
                                                        q.field("contr").asBytes());
        wait.reset();
        desktop.processMessages();
        const data::AuditContext who{login.UserName, login.mymac, QString()};
        // Whole-number division: a file of 12927 bytes gives 100 and is recorded as not found, one
        // of 12928 bytes gives 101 and is opened. An empty file gives 0.
        if (QFileInfo(file).size() / 128 <= MissingContractBlocks) {
            data::WriteAuditRow(m_form.db(), who, QStringLiteral("Contract not found on server. ") + login.UserName);
        } else {
            memberdocs::OpenWorkingFile(desktop, m_form.paths(), m_form.paths().toWindows(file), QStringLiteral("pdf"));
            data::WriteAuditRow(m_form.db(), who, QStringLiteral("Contract found on server. ") + login.UserName);
        }
    }
    // Needed when there was no row; after the reset above it does nothing.
    wait.reset();
    desktop.processMessages();
}

// Adds the employee and file from the boxes to the given beginning, which must therefore end in a
// space: "Contracts : Inserted new " with "anna" and "c:\a.pdf" becomes "Contracts : Inserted new
// anna c:\a.pdf".
void ContractScreen::audit(const QString& beginning)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem},
                        beginning + ComboBox135.text() + QLatin1Char(' ') + Edit528.text());
}

void ContractScreen::Button274Click()
{
    m_form.login.Nowlogged = 0;
    memberdocs::ChooseUploadFile(m_form.desktop(), m_form.paths(), Edit528);
}

// Checks first, then reads the file, then writes. The employee and the file name are copied at the
// start, so the file, the share copy and the database row all use the same pair even if the boxes
// change during a pause.
void ContractScreen::Button277Click()
{
    m_form.login.Nowlogged = 0;
    // Reached only through the screen that right 105 opens; a handler reached otherwise does nothing without it.
    if (!shell::SecurePosition(m_form.login.SecureString, UploadContractsRight))
        return;
    ui::HourGlass busy(m_form);
    const QString employee = ComboBox135.text();
    const QString file = Edit528.text();
    // The employee must be one of the listed names, not just any typed text. "a.pdf" has 5
    // characters and is refused, "ab.pdf" has 6 and passes. A refusal leaves an audit row but
    // shows no message.
    if (employee.isEmpty() || !ComboBox135.items().contains(employee) || file.size() <= MinimumFileName) {
        audit(QStringLiteral("Contracts : fields not completed "));
        return;
    }
    // The last three characters serve as the type: "contract.pdf" gives "pdf".
    const QString type = file.right(3);
    // Declared outside the `try` because the copy is needed further down; past the `catch`, which
    // returns, it always holds a value.
    std::optional<memberdocs::ShareFile> copy;
    try {
        copy = memberdocs::ShareFile::contract(m_form.dataName(), employee, type);
    } catch (const memberdocs::NotPlainName&) {
        m_form.desktop().information(QStringLiteral("Not a file name : ") + employee + QLatin1Char('.') + type);
        return;
    }
    // Read whole before anything changes: a file that cannot be read keeps the old contract.
    const QByteArray bytes = memberdocs::ReadDocumentFile(m_form.paths(), file);
    try {
        const QString root = m_form.settings().value(platform::EditionKey::ScansShare);
        memberdocs::ScansShare(m_form.paths(), root).replace(*copy, bytes);
    } catch (const platform::FileError&) {
        // The share unreachable or the copy refused: the contract is stored in the database all the same.
    }
    audit(QStringLiteral("Contracts : Fields correct "));
    audit(QStringLiteral("Contracts : Not found "));
    // If this throws, the "Inserted new" row below is not written and the boxes keep their text.
    // The copy on the share may have been replaced by then.
    ReplaceContract(m_form.db(), employee, bytes);
    audit(QStringLiteral("Contracts : Inserted new "));
    m_form.desktop().pause(StepPauseMs);
    audit(QStringLiteral("Contracts : Selected new "));
    audit(QStringLiteral("Contracts : Upload started "));
    audit(QStringLiteral("Contracts : Upload finished "));
    m_form.desktop().pause(StepPauseMs);
    // Only after the last audit row, since `audit` reads the boxes at the moment of each call.
    ComboBox135.setText(QString());
    Edit528.setText(QString());
}

// Shows the contract of the employee named in the box, and does nothing when the box is empty. The
// database is asked first; a document found there is written to the working file, opened and
// audited, and the handler ends. Otherwise the file is fetched from the mirror.
void ContractScreen::Button329Click()
{
    m_form.login.Nowlogged = 0;
    const QString employee = ComboBox135.text();
    if (employee.isEmpty())
        return;
    const platform::Paths& paths = m_form.paths();
    ui::Desktop& desktop = m_form.desktop();
    const QString pdf = QStringLiteral("pdf");
    // Named from the present time, once, so that whichever route fills the file, the same name is
    // opened afterwards.
    const QString working = memberdocs::WorkingFileName(desktop.clock().now(), pdf);
    if (const std::optional<QByteArray> stored = StoredContract(m_form.db(), employee)) {
        memberdocs::WriteWorkingFile(paths, working, *stored);
        memberdocs::OpenWorkingFile(desktop, paths, working, pdf);
        const shell::LoginState& login = m_form.login;
        data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, QString()},
                            QStringLiteral("Contract found in database. ") + login.UserName);
        return;
    }
    std::optional<memberdocs::ShareFile> copy;
    try {
        // The name is checked before the download starts; one that cannot be a plain file name
        // ends in a message.
        copy = memberdocs::ShareFile::contract(m_form.dataName(), employee, pdf);
    } catch (const memberdocs::NotPlainName&) {
        desktop.information(QStringLiteral("Not a file name : ") + employee + QStringLiteral(".pdf"));
        return;
    }
    paths.makeFolder(QStringLiteral("c:\\reports"));
    // The download gets the local form of the path, while `OpenWorkingFile` takes the working name
    // as it is.
    memberdocs::DownloadFromMirror(m_form.ftp, *copy, paths.toLocal(working));
    memberdocs::OpenWorkingFile(desktop, paths, working, pdf);
}

// Hides the screen only. The text in the boxes stays until `ReadMyContract1Click` clears it at the
// next opening.
void ContractScreen::Button278Click()
{
    m_form.login.Nowlogged = 0;
    contracts.hide();
}

} // namespace office
