/*
 * Fills the member screen's receipt grid, prints the history and hands out receipt copies. The
 * grid is the shared state: current receipts are loaded first, old ones are appended below them,
 * and the duplicate marks, the history print and the copy slip all read their values back from its
 * cells. Selecting a row checks the operator's rights and opens the reprint panel, which remembers
 * the row number until the copy is printed. A separate lookup panel queries the database by
 * receipt number and leaves the grid alone.
 */
#include "receipts/receipthistory.h"

#include "app/rights.h"
#include "data/auditrow.h"
#include "data/installrow.h"
#include "data/query.h"
#include "members/memberscreen.h"
#include "platform/editionsettings.h"
#include "platform/paths.h"
#include "print/canvas.h"
#include "print/printers.h"
#include "print/printqueues.h"
#include "print/receiptslip.h"
#include "receipts/plainslip.h"
#include "receipts/paiduntil.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/hourglass.h"

#include <QFileInfo>

#include <algorithm>

namespace receipts {

namespace {

// Handed to SecurePosition with the login's SecureString. It is the second way to a reprint, for
// receipts whose own row does not carry the reprint flag "Y".
constexpr int ReprintRight = 68;
// Compared with the number column of the grid, so a row holding this text opens no reprint panel
// and prints no copy.
const QString NotCompleted = QStringLiteral("Not Completed");
const QString ReceiptSeasonBranches[] = {QStringLiteral("Korvash"), QStringLiteral("Dravell"),
                                         QStringLiteral("Fenrock"), QStringLiteral("Saltrey"),
                                         QStringLiteral("Brimhollow")};

/** The receipt columns of lidkwit and oldkwit that the grid shows, for one member. */
QString historySelect(const char* table, const char* order)
{
    // Table and sort order are pasted into the SQL text, so callers must pass fixed literals; the
    // member number is bound as a parameter. writeRows reads the fields by these names, so both
    // tables need all of them.
    return QStringLiteral("SELECT LIDNO, KWITNO, DATUM, BEDRAG, BETMET, DESCR, `Operator`, Bettot, cardused, decsign "
                          "FROM %1 WHERE LIDNO = :lidno ORDER BY %2")
        .arg(QLatin1String(table), QLatin1String(order));
}

} // namespace

// Turns the stored payment code into its display name. Codes count from 1 and the array from 0, so
// "3" gives names[2], "Debit Order". Text that is no number, and codes below 1 or above 9, give an
// empty string. The order of the names is therefore fixed by the stored data.
QString PaymentMethodName(const QString& betmet)
{
    static const char* const names[] = {"Cash",       "Direct deposit",     "Debit Order", "Postal Payment",
                                        "External Payments", "Stop Order", "Debit + Stop Order", "Debit",
                                        "Staff Payment"};
    bool ok = false;
    const int code = betmet.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > int(std::size(names)))
        return {};
    return QString::fromLatin1(names[code - 1]);
}

// Builds the text of a receipt copy from the values alone, without touching the database or the
// screen. The same lines go to the slip on screen and to the printer.
QStringList ComposeCopySlip(const CopySlipValues& v)
{
    QStringList out;
    // value() gives an empty string past the end of the list, so a short header still takes four
    // lines and the body starts at the same height. The footer below works the same way.
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    out << QStringLiteral(" ") << QStringLiteral(" *****    Receipt Copy    *****") << QStringLiteral(" ")
        << QStringLiteral("Branch :  ") + v.branch << QStringLiteral("Telephone :  ") + v.telephone
        << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral(" Member Number : ") + v.member
        << QStringLiteral(" Receipt Number : ") + v.receiptNo << QStringLiteral(" Payment Received : R") + v.amount
        << QStringLiteral(" Paid On : ") + v.date << QStringLiteral(" Policy paid until : ") + v.paidUntil
        << QString(30, QLatin1Char(' ')) << QStringLiteral("Thank you for your support.  ") << QStringLiteral(" ")
        << QStringLiteral("Underwritten by Tarvik Developing Markets") << QStringLiteral(" ");
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    out << QString() << QString() << QStringLiteral(".");

    const QDate t = v.today;
    // The greeting runs through December and up to 8 January in any year, while the days from 25
    // to 30 November count in 2016 alone. So 8 January 2018 passes, 9 January 2018 does not, and
    // neither does 25 November 2017.
    const bool season = (t.year() == 2016 && t.month() == 11 && t.day() >= 25 && t.day() <= 30) || t.month() == 12
                        || (t.month() == 1 && t.day() <= 8);
    // The branch tested is the one of the operator logged in, not the cashier's branch printed
    // higher up on the slip. The comparison is exact, including case.
    if (season && std::find(std::begin(ReceiptSeasonBranches), std::end(ReceiptSeasonBranches), v.operatorBranch)
                      != std::end(ReceiptSeasonBranches)) {
        out << QStringLiteral(" ") << QStringLiteral(" ")
            << QStringLiteral("     ") + v.companyName + QStringLiteral(" wishes you a  ")
            << QStringLiteral("   wonderful festive season") << print::ProsperousLine(t)
            << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" .");
    }
    return out;
}

// Builds the reprint and lookup panels on the member screen's own controls and connects the
// events. The references are kept, so form, member screen and slip must outlive this object. The
// handlers capture this, so the object in turn must stay alive as long as those controls can fire.
ReceiptHistory::ReceiptHistory(shell::TForm1& form, members::MemberScreen& members, ui::RichEdit& receiptSlip)
    : m_form(form)
    , m_members(members)
    , m_receiptSlip(receiptSlip)
    , RePrint(m_members.ReceiptsTab, QStringLiteral("RePrint"))
    , Button32(RePrint, QStringLiteral("Button32"))
    , CancelRePrint(RePrint, QStringLiteral("CancelRePrint"))
    , lookRec(m_members.RecLookUp, QStringLiteral("lookRec"))
    , lookmem(m_members.RecLookUp, QStringLiteral("lookmem"))
    , lookdate(m_members.RecLookUp, QStringLiteral("lookdate"))
    , lookam(m_members.RecLookUp, QStringLiteral("lookam"))
    , lookNow(m_members.RecLookUp, QStringLiteral("lookNow"))
    , CloseLook(m_members.RecLookUp, QStringLiteral("CloseLook"))
{
    constexpr int Row = 21;
    // Labels made here have no member of their own; m_captions owns them and keeps them alive
    // after the constructor returns.
    const auto caption = [this](ui::Control& parent, const char* text, int x, int y, int width) {
        auto label = std::make_unique<ui::Label>(parent, QString());
        label->setCaption(QString::fromUtf8(text));
        label->setBounds(x, y, width, Row);
        m_captions.push_back(std::move(label));
    };

    // The grid's design: nine columns, no fixed column, rows of 16 pixels.
    // "Card Used" takes 20 pixels of the description's for its heading, which
    // the design's 44 cut off; the columns keep their total.
    ui::StringGrid& g = m_members.Recs;
    g.setColCount(9);
    g.setFixedCols(0);
    g.setDefaultRowHeight(16);
    // The widths add up to 761 pixels, which fits the grid's 771. Widening one column means taking
    // the pixels from another.
    const int widths[] = {72, 75, 63, 119, 125, 109, 70, 64, 64};
    for (int c = 0; c < 9; ++c)
        g.setColWidth(c, widths[c]);
    // Row 0 is not written by the loading code, so seven rows leave six for receipts. A grid that
    // is already taller keeps its rows.
    if (g.rowCount() < 7)
        g.setRowCount(7);

    // The reprint panel opens over the grid (771 x 198 at 4, 58 of the tab),
    // the lookup over the tabs; the toolkit draws a panel's caption in its
    // middle, which each leaves free.
    RePrint.setCaption(QStringLiteral("RePrint Receipt"));
    RePrint.setBounds(240, 80, 300, 140);
    caption(RePrint, "Re-Print this receipt ?", 10, 10, 280);
    Button32.setCaption(QStringLiteral("Print"));
    Button32.setBounds(60, 106, 80, 24);
    CancelRePrint.setCaption(QStringLiteral("Cancel"));
    CancelRePrint.setBounds(160, 106, 80, 24);
    // Stays hidden until RecsSelectCell has accepted a row.
    RePrint.hide();

    ui::Panel& look = m_members.RecLookUp;
    look.setCaption(QStringLiteral("Receipt Lookup"));
    look.setBounds(202, 270, 380, 190);
    caption(look, "Receipt Nr :", 10, 8, 90);
    lookRec.setBounds(104, 8, 150, Row);
    caption(look, "Member Nr :", 10, 31, 90);
    lookmem.setBounds(104, 31, 150, Row);
    caption(look, " Date :", 10, 110, 90);
    lookdate.setBounds(104, 110, 150, Row);
    caption(look, "Amount :", 10, 133, 90);
    lookam.setBounds(104, 133, 150, Row);
    lookNow.setCaption(QStringLiteral("Display"));
    lookNow.setBounds(280, 8, 80, 24);
    CloseLook.setCaption(QStringLiteral("&Close"));
    CloseLook.setBounds(280, 156, 80, 24);
    // The three result fields are filled by lookNowClick; the receipt number stays the single
    // field to type in.
    for (ui::Edit* e : {&lookmem, &lookdate, &lookam})
        e->setReadOnly(true);

    m_members.RecClick = [this] { RecClick(); };
    // The picture is set just for cells with marks, and markFile may still return an empty name
    // when the bitmap is not there.
    g.onDrawCell = [this](int col, int row, ui::CellStyle& style) {
        if (RecsMarks(col, row) > 0)
            style.picture = markFile();
    };
    g.onSelectCell = [this](int col, int row, bool& canSelect) { RecsSelectCell(col, row, canSelect); };
    m_members.VieOld.onClick = [this] { VieOldClick(); };
    m_members.PrintRec.onClick = [this] { PrintRecClick(); };
    Button32.onClick = [this] { Button32Click(); };
    CancelRePrint.onClick = [this] { CancelRePrintClick(); };
    lookNow.onClick = [this] { lookNowClick(); };
    CloseLook.onClick = [this] { CloseLookClick(); };
    // The menu item is found by name on the main form. If the form has none, the lookup is simply
    // not connected.
    if (auto* item = form.find<ui::MenuItem>(QStringLiteral("ReceiptLookup1")))
        item->onClick = [this] { ReceiptLookup1Click(); };
}

ReceiptHistory::~ReceiptHistory() = default;

// Resets the login's Nowlogged counter. The click and selection handlers here call it before their
// real work, even when they then return early.
void ReceiptHistory::touch()
{
    m_form.login.Nowlogged = 0;
}

// Writes one audit row under the current user and machine, for the member held in the form's
// state. The grid queries take their member from the screen's caption instead, so the two must
// agree for the audit to name the right member.
void ReceiptHistory::audit(const QString& description)
{
    data::WriteAuditRow(m_form.db(), {m_form.login.UserName, m_form.login.mymac, m_form.member.CurrentMem},
                        description);
}

// Copies the query's rows into the grid from fromRow on and leaves the rows above alone. The order
// of the cells is what the rest of the code relies on: 0 number, 1 date, 2 amount, 3 method, 4
// description, 5 operator, 6 paid until.
void ReceiptHistory::writeRows(data::Query& q, int fromRow)
{
    ui::StringGrid& g = m_members.Recs;
    ui::Desktop& desktop = m_form.desktop();
    // The server matches the member number without regard to case and
    // trailing blanks; the grid takes only the number itself.
    const QString member = m_members.CurrentMem.caption();
    int row = fromRow;
    for (; !q.eof(); q.next()) {
        // For a screen showing "ab12", the server may also return rows of "AB12" or "ab12 "; this
        // exact comparison skips them without using up a grid row.
        if (q.field("LIDNO").asString() != member)
            continue;
        // Grows the grid one row at a time, so it ends no taller than the receipts need once the
        // rows already there are used up.
        if (row >= g.rowCount())
            g.setRowCount(row + 1);
        const QDate bettot = q.field("Bettot").asDate();
        g.setRowCells(row, {q.field("KWITNO").asString(),
                            q.field("DATUM").isNull() ? QString()
                                                      : data::DateDdMmYyyy(q.field("DATUM").asDate()),
                            q.field("BEDRAG").asString(), PaymentMethodName(q.field("BETMET").asString()),
                            q.field("DESCR").asString(), q.field("Operator").asString(),
                            q.field("Bettot").isNull() ? QString() : data::DateYmd(bettot), q.field("cardused").asString(),
                            q.field("decsign").asString()});
        ++row;
        // Keeps the window alive during a long load. Other events can run at this point, while the
        // grid is only partly filled.
        desktop.processMessages();
    }
}

// Loads the current receipts when CRec is not set, and from then on just records the viewing.
// Whoever changes the member has to clear CRec, or the grid keeps the rows it has.
void ReceiptHistory::RecClick()
{
    shell::CurrentMember& cm = m_form.member;
    touch();
    m_form.desktop().processMessages();
    if (!cm.CRec) {
        ui::StringGrid& g = m_members.Recs;
        // Cutting back to seven rows drops the rest of a longer list, and blanking rows 1 to 6
        // clears what remains. Without this, a member with two receipts would still show older
        // rows below them.
        g.setRowCount(7);
        for (int r = 1; r <= 6; ++r)
            g.setRowCells(r, QStringList(9, QString()));
        data::Query q(m_form.db(), historySelect("lidkwit", "DATUM DESC, KWITNO DESC, BEDRAG ASC"));
        q.bind("lidno", m_members.CurrentMem.caption());
        q.open();
        writeRows(q, 1);
    }
    cm.CRec = true;
    audit(QStringLiteral("Receipts Viewed."));
}

// Path of the mark bitmap in the program folder, or an empty string when no such file exists, so
// callers can test for empty instead of failing on a load.
QString ReceiptHistory::markFile() const
{
    const platform::Paths& paths = m_form.paths();
    const QString local = paths.toLocal(paths.inProgramFolder(QStringLiteral("canrec.BMP")));
    return QFileInfo(local).isFile() ? local : QString();
}

// Tells how many marks a cell gets; only the description column of a filled row can have any. A
// cancelled receipt gives 1. Otherwise it is the number of other rows with the same receipt
// number, so three rows numbered 004512 give 2 on each of them.
int ReceiptHistory::RecsMarks(int col, int row) const
{
    const ui::StringGrid& g = m_members.Recs;
    if (col != 4 || row < 1 || row >= g.rowCount() || g.cell(1, row).isEmpty())
        return 0;
    // Tested before the zero numbers below, so a cancelled receipt numbered 000000 still gets its
    // mark.
    if (g.cell(4, row).toUpper() == QLatin1String("CANCELLED RECEIPT"))
        return 1;
    const QString number = g.cell(0, row);
    // Many receipts may share these zero numbers without being duplicates of one another, so they
    // are not counted.
    if (number == QLatin1String("000000") || number == QLatin1String("00000"))
        return 0;
    int marks = 0;
    for (int r = 1; r < g.rowCount(); ++r)
        if (r != row && g.cell(0, r) == number)
            ++marks;
    return marks;
}

// Draws the marks on a canvas and returns how many were drawn. A missing or unreadable bitmap
// gives 0, the same as a cell without marks.
int ReceiptHistory::RecsDrawCell(int col, int row, print::Canvas& canvas, const QRect& cell)
{
    const int marks = RecsMarks(col, row);
    const QString file = marks > 0 ? markFile() : QString();
    if (file.isEmpty())
        return 0;
    const QImage mark(file);
    if (mark.isNull())
        return 0;
    for (int i = 0; i < marks; ++i)
        canvas.stretchDraw(QRect(QPoint(cell.left(), cell.top() + 2), mark.size()), mark);
    return marks;
}

// Appends the member's old receipts below the current ones. The button is disabled before the rows
// are read because writeRows lets events through, and a second click would append the same rows
// again.
void ReceiptHistory::VieOldClick()
{
    touch();
    m_members.VieOld.setEnabled(false);
    ui::StringGrid& g = m_members.Recs;
    // Looks for the first row without a receipt number. With three current receipts in a seven-row
    // grid the old ones start at row 4; with six the grid is full, from becomes 7 and the grid
    // grows to eight rows.
    int from = 1;
    while (from < g.rowCount() && !g.cell(0, from).isEmpty())
        ++from;
    if (from >= g.rowCount())
        g.setRowCount(from + 1);
    data::Query q(m_form.db(), historySelect("oldkwit", "Bettot DESC"));
    q.bind("lidno", m_members.CurrentMem.caption());
    q.open();
    writeRows(q, from);
}

// Prints the grid as it stands, so old receipts are included only after they have been loaded.
// Each page is a print job of its own, and the audit row is written after the last one is
// finished.
void ReceiptHistory::PrintRecClick()
{
    shell::LoginState& login = m_form.login;
    print::Printers& printers = *m_form.printers;
    const ui::StringGrid& g = m_members.Recs;
    const int s = login.recSpacing();
    constexpr int x = 10;

    touch();
    // The printer is switched only when another one is set, and PrinterSetTo is updated with it so
    // that the next print can skip the switch.
    if (printers.PrinterSetTo != QLatin1String(print::ReportPrinter)) {
        printers.SetPrinter2();
        printers.PrinterSetTo = QString::fromLatin1(print::ReportPrinter);
    }

    // Taken once, so all pages of one printout carry the same date and time.
    const QDateTime now = m_form.desktop().clock().now();
    const QString member = m_members.EditFind.text();
    int page = 1;
    std::unique_ptr<print::PageJob> job;
    // The print job and the head of each page.
    const auto startPage = [&] {
        job = printers.startJob(QStringLiteral("Payment History %1 page %2").arg(member).arg(page), print::PageFormat{});
        print::Canvas& c = job->canvas();
        print::Font f;
        f.size = 15;
        c.setFont(f);
        c.textOut(x, s, QStringLiteral("Member Payment History : ") + member);
        f.size = 8;
        c.setFont(f);
        c.textOut(x, 3 * s,
                  QStringLiteral("Printed on : ") + data::DateDdMmYyyy(now.date())
                      + QString(5, QLatin1Char(' ')) + login.aformat.locale.toString(now.time(), QLocale::ShortFormat)
                      + (page == 1 ? QStringLiteral("  Page : ") : QStringLiteral("Page : ")) + QString::number(page));
        c.textOut(x, 5 * s,
                  QStringLiteral("Receipt        Date           Amount     Method     Operator     Paid Until     "
                                 "Warning"));
    };
    startPage();
    int n = 5;
    for (int r = 1; r < g.rowCount(); ++r) {
        ++n;
        const QString warning = g.cell(4, r) == QLatin1String("Cancelled Receipt") ? QStringLiteral("Cancelled !")
                                                                                   : QString();
        job->canvas().textOut(x, n * s,
                              g.cell(0, r) + QString(3, QLatin1Char(' ')) + g.cell(1, r) + QString(7, QLatin1Char(' '))
                                  + g.cell(2, r) + QString(8, QLatin1Char(' ')) + g.cell(3, r)
                                  + QString(8, QLatin1Char(' ')) + g.cell(5, r) + QString(8, QLatin1Char(' '))
                                  + g.cell(6, r) + QString(5, QLatin1Char(' ')) + warning);
        if (n > 40) {
            job->canvas().textOut(x, (n + 2) * s,
                                  QStringLiteral("End of page : %1, Continued on page : %2").arg(page).arg(page + 1));
            job->finish();
            ++page;
            startPage();
            n = 5;
        }
    }
    job->canvas().textOut(x, (n + 1) * s, QStringLiteral("End ..."));
    job->finish();
    audit(QStringLiteral("Receipt History Printed"));
}

// Decides whether the selected receipt may be copied, and opens the panel if so. Two tests must
// pass: the receipt is from today or the user is the supervisor, and then the row is flagged "Y"
// or the user holds the reprint right. A failure of the second test is audited; the first one
// returns silently.
void ReceiptHistory::RecsSelectCell(int, int row, bool&)
{
    const shell::LoginState& login = m_form.login;
    touch();
    const QString number = m_members.Recs.cell(0, row);
    if (number.isEmpty() || number == NotCompleted)
        return;

    // The receipt of the member shown: by its number alone, another
    // member's receipt of that number issued today would open an old one.
    const QDate today = m_form.desktop().clock().now().date();
    // Looks back one month: on 15 March it takes rows later than midnight of 15 February. Of
    // several matches the lowest tranid counts. An older receipt is not found, which leaves it to
    // the supervisor.
    data::Query q(m_form.db(), QStringLiteral("SELECT DATUM, reprint FROM lidkwit WHERE KWITNO = :kwitno AND LIDNO = "
                                              ":lidno AND DATUM > :since ORDER BY tranid LIMIT 1"));
    q.bind("kwitno", number)
        .bind("lidno", m_form.member.CurrentMem)
        .bind("since", QDateTime(today.addMonths(-1), QTime(0, 0)));
    q.open();
    const bool found = !q.eof();

    if (!(found && q.field("DATUM").asDate() == today)) {
        const QString supervisor = m_form.settings().value(platform::EditionKey::ReceiptSupervisor);
        // An empty setting names nobody, so it is ruled out first; otherwise an empty user name
        // would match it.
        if (supervisor.isEmpty() || login.UserName != supervisor)
            return;
    }
    if ((found && q.field("reprint").asString() == QLatin1String("Y"))
        || shell::SecurePosition(login.SecureString, ReprintRight)) {
        // Keeps the row, not the receipt. Button32Click reads the cells again by this index, so
        // the rows must not move while the panel is open.
        reprintthis = row;
        RePrint.show();
        RePrint.bringToFront();
        return;
    }
    audit(QStringLiteral("Receipt Re-Print Denied: ") + number);
}

// Gathers the values for the copy from the grid, the login and the database, shows the slip on
// screen and then prints it. The panel closes and the audit row is written only after a successful
// print.
void ReceiptHistory::Button32Click()
{
    const shell::LoginState& login = m_form.login;
    data::Connection& db = m_form.db();
    const ui::StringGrid& g = m_members.Recs;
    touch();
    const int r = reprintthis;
    if (g.cell(0, r) == NotCompleted)
        return;

    const std::optional<data::InstallRow> install = data::ReadInstallRow(db);
    CopySlipValues v;
    // Stays in place when the receipt's operator is not found in users.
    v.branch = QStringLiteral("Head Office");
    data::Query cashier(db, QStringLiteral("SELECT branch FROM users WHERE name = :name"));
    cashier.bind("name", g.cell(5, r));
    cashier.open();
    if (!cashier.eof())
        v.branch = cashier.field("branch").asString();
    // Overrides the cashier's branch, and has to come before the telephone query, which looks up
    // the number by the branch chosen here.
    if (login.UserBranch == QLatin1String("Quellmar"))
        v.branch = QStringLiteral("Quellmar");
    data::Query tel(db, QStringLiteral("SELECT BranchTel FROM branch WHERE branchname = :branch"));
    tel.bind("branch", v.branch);
    tel.open();
    // Falls back from the branch's number to the one in the install row, and to an empty string
    // when there is neither.
    v.telephone = !tel.eof() ? tel.field("BranchTel").asString() : install ? install->instTel : QString();

    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.cashier = g.cell(5, r);
    v.member = m_form.member.CurrentMem;
    v.receiptNo = g.cell(0, r);
    v.amount = g.cell(2, r);
    v.date = g.cell(1, r);
    v.paidUntil = g.cell(6, r);
    v.operatorBranch = login.UserBranch;
    v.today = m_form.desktop().clock().now().date();
    v.companyName = install ? install->instNaam : QString();
    const QStringList lines = ComposeCopySlip(v);
    // Done before the printer test, so the copy appears on screen even for a login without
    // printing.
    m_receiptSlip.setLines(lines);

    // Written down only when a copy was printed.
    if (login.PrinterOn != QLatin1String("Y"))
        return;
    // On false the panel stays open, so the operator can press Print again, and no reprint is
    // recorded.
    if (!PrintPlainSlip(*m_form.printers, m_form.paths(), m_form.desktop(), login.recSpacing(),
                        {.title = QStringLiteral("Receipt Copy ") + v.receiptNo,
                         .lines = lines,
                         .turned = QStringLiteral("TARVIK DEVELOPING MARKETS"),
                         .noPrinter = QStringLiteral("No printer named \"Receipt\" is installed: the copy of "
                                                     "receipt %1 was not printed.")
                                          .arg(v.receiptNo)}))
        return;
    RePrint.hide();
    audit(QStringLiteral("Receipt Re-Printed : ") + v.receiptNo);
}

void ReceiptHistory::CancelRePrintClick()
{
    touch();
    RePrint.hide();
}

// Opens the lookup with all four fields empty, so nothing from an earlier search can be taken for
// the answer to the next one.
void ReceiptHistory::ReceiptLookup1Click()
{
    touch();
    // The lookup lies on the member screen: from another screen the menu brings that screen forward with it.
    if (!m_members.Members.showing()) {
        m_members.Members.show();
        m_members.Members.bringToFront();
    }
    m_members.RecLookUp.show();
    m_members.RecLookUp.bringToFront();
    for (ui::Edit* e : {&lookmem, &lookRec, &lookdate, &lookam})
        e->setText(QString());
}

// Finds a receipt by its number across members and shows whose it is, its date and its amount.
// When several rows share the number, the lowest tranid is shown.
void ReceiptHistory::lookNowClick()
{
    touch();
    if (lookRec.text().isEmpty())
        return;
    const ui::HourGlass hourGlass(m_form);
    // An operator locked to a branch finds only receipts of that branch's
    // members, as the member search and the lookup let them see no others.
    const QString& lock = m_form.login.UserLock;
    // A lock of up to two characters counts as no lock, so the search then covers all branches.
    const bool locked = lock.size() > 2;
    data::Query q(m_form.db(),
                  QStringLiteral("SELECT LIDNO, DATUM, BEDRAG FROM lidkwit WHERE KWITNO = :kwitno%1 ORDER BY tranid "
                                 "LIMIT 1")
                      .arg(locked ? QStringLiteral(" AND EXISTS (SELECT 1 FROM lededata WHERE lededata.lidno = "
                                                   "lidkwit.LIDNO AND lededata.branch = :lock)")
                                  : QString()));
    q.bind("kwitno", lookRec.text());
    // The :lock placeholder is in the SQL only when the branch condition was added, so both depend
    // on the same flag.
    if (locked)
        q.bind("lock", lock);
    q.open();
    if (q.eof())
        return;
    lookmem.setText(q.field("LIDNO").asString());
    lookdate.setText(data::DateDdMmYyyy(q.field("DATUM").asDate()));
    lookam.setText(q.field("BEDRAG").asString());
}

// Just hides the panel; its fields are cleared the next time it is opened from the menu.
void ReceiptHistory::CloseLookClick()
{
    touch();
    m_members.RecLookUp.hide();
}

} // namespace receipts
