// The authorisation list "Receipt Auth" of the funeral-side receipts screen,
// the print of an authorised receipt and the stock its sale takes.

#include "tombstones/funeralreceipts.h"

#include "app/rights.h"
#include "data/query.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/counterreceipt.h"
#include "receipts/moneytables.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "shell/welcomepanel.h"
#include "stock/stockmoves.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tombstones {

namespace {

constexpr int ListRow = ui::layout::RowHeight, ListButtonHeight = ui::layout::ButtonHeight;
// The position in the login's SecureString that hasRight tests. It decides which button sg204Click
// offers, and Button548Click tests it again before it writes.
constexpr int AuthRec = 141;
constexpr int ListWidth = 755, ListTop = 40, ListHeight = 200;
// The detail rows start 12 below the grid: 40 + 200 + 12 = 252, then 278 and 304.
constexpr int DetailTop = ListTop + ListHeight + 12, DetailStep = 26;
constexpr int DetailCaption = 100, DetailWidth = 250;

// These are compared exactly with funrec's `what`. A receipt whose value matches none of the three
// opens no correction panel and prints nothing.
const QString KindFuneral = QStringLiteral("Funeral");
const QString KindCoffinFlower = QStringLiteral("Coffin / Flower");
const QString KindTombstone = QStringLiteral("Tombstone");

// Headings, ColumnWidths and the cells written by Button533Click share one column order. A new
// column has to go into all three, and into the count of 7 in the loops.
const char* const Headings[] = {"ID", "User", "Branch", "What paid", "Amount", "Deceased", "Auth by"};
const int ColumnWidths[] = {60, 110, 110, 110, 80, 170, 110};

/** A stored text that may be null: "" for null. */
QString storedText(const data::Query& q, const char* column) { return q.field(column).asString(); }

// The lines of a stored memo, split at LF or CRLF, so "a\r\nb" gives "a" and "b".
QStringList memoLines(const QString& stored)
{
    // Splitting an empty text would give one empty line, not an empty list.
    if (stored.isEmpty())
        return {};
    return stored.split(QRegularExpression(QStringLiteral("\r?\n")));
}

} // namespace

// Reads one funrec row by its tranid, or gives none when there is no such row. The list, the print
// and the re-print each read again through here at the click, so they act on the stored state and
// not on what the screen showed earlier.
std::optional<StoredReceipt> ReadReceipt(data::Connection& db, qint64 tranid)
{
    data::Query q(db, QStringLiteral("SELECT * FROM funrec WHERE tranid = :t"));
    q.bind("t", tranid).open();
    if (q.eof())
        return std::nullopt;
    StoredReceipt r;
    r.tranid = q.field("tranid").asInt64();
    r.recNr = storedText(q, "RecNr");
    r.what = storedText(q, "what");
    r.branch = storedText(q, "branch");
    r.user = storedText(q, "User");
    r.payer = storedText(q, "Payer");
    r.amount = storedText(q, "Amount");
    r.comments = storedText(q, "Comments");
    r.deceased = storedText(q, "deceased");
    r.decid = storedText(q, "decid");
    r.mortNo = storedText(q, "MortNo");
    r.payerCont = storedText(q, "payerCont");
    r.stonenr = storedText(q, "stonenr");
    r.jobnr = storedText(q, "jobnr");
    r.stonetel = storedText(q, "stonetel");
    r.item = storedText(q, "item");
    r.cofname = storedText(q, "cofname");
    r.itemnr = storedText(q, "itemnr");
    r.authname = storedText(q, "authname");
    r.stockdone = storedText(q, "stockdone");
    r.dateMod = q.field("DateMod").asDate();
    r.recDate = q.field("RecDate").asDate();
    return r;
}

// Takes the sold unit and the sold item out of stock. True means that this call claimed the
// receipt, not that any stock row was found: a receipt with neither a unit nor an item name still
// gives true.
bool MoveSoldStock(data::Connection& db, const StoredReceipt& receipt, const QString& user, const QString& branch)
{
    // The mark first: of two prints at once only the one whose update
    // changed the row goes on, so the sale leaves the stock once.
    data::Query mark = receipts::NoMoneyStatement(
        db, receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE funrec SET stockdone = 'Y' WHERE tranid = :t "
                       "AND (stockdone IS NULL OR stockdone <> 'Y')"));
    mark.bind("t", receipt.tranid);
    // No row changed means that the sale was already taken or that the tranid finds no receipt; in
    // both cases the stock stays as it is.
    if (mark.execSql() == 0)
        return false;

    // Only a number of four characters or more counts as a unit: "A12" is passed over, "A123" is
    // marked.
    if (receipt.itemnr.size() > 3) {
        // The unit was listed from the receipt's branch when it was captured.
        data::Query unit(db, QStringLiteral("UPDATE stockitem SET used = :used WHERE itemnr = :nr AND branch = :b"));
        // The unit is kept and marked with who sold it and to whom, for example "Ann cash sale ,
        // Smith".
        unit.bind("used", user + QStringLiteral(" cash sale , ") + receipt.payer)
            .bind("nr", receipt.itemnr)
            .bind("b", receipt.branch)
            .execSql();
    }
    // A name needs at least six characters to move stock. The rows are sought in the branch passed
    // in, which Button549Click sets to the operator's, while the unit above is sought in the
    // receipt's branch.
    if (receipt.cofname.size() > 5) {
        // The receipt is claimed: a figure that is no whole number counts as
        // 0 rather than stopping the sale half way.
        stock::StockRows rows = stock::StockRows::FirstIn(stock::StockBy::Description, receipt.cofname, branch);
        rows.unreadableAsZero = true;
        stock::MoveOnHand(db, rows, -1,
                          stock::StockJournal{QStringLiteral("-1"), QStringLiteral("Sales from branch"), {}, branch,
                                              user, receipt.recNr});
    }
    return true;
}

void FuneralReceiptsScreen::placeAuthList()
{
    Panel193.setCaptionApart(QStringLiteral("Receipt Auth"));
    AuthHeading.setCaption(QStringLiteral("Receipt Auth"));
    AuthHeading.setBold(true);
    AuthHeading.setBounds(8, 10, 200, ListRow);

    sg204.setBounds(8, ListTop, ListWidth, ListHeight);
    sg204.setColCount(7);
    sg204.setRowCount(2);
    sg204.setFixedCols(0);
    for (int c = 0; c < 7; ++c)
        sg204.setColWidth(c, ColumnWidths[c]);

    const char* const captions[] = {"Receipt for", "Payer", "What sold", "Amount paid", "Mortuary nr", "Deceased"};
    // The order has to match the captions above: the caption and the value label at one index are
    // placed side by side.
    ui::Label* details[] = {&Label2893, &Label2894, &Label2895, &Label2896, &Label2897, &Label2898};
    for (int i = 0; i < 6; ++i) {
        // The first three pairs go in the left column and the rest in the right. Index 4, for
        // example, lands at left 390 and top 252 + 26 = 278.
        const int left = i < 3 ? 8 : 390;
        const int top = DetailTop + (i % 3) * DetailStep;
        AuthCaptions[i].setCaption(QString::fromLatin1(captions[i]));
        AuthCaptions[i].setBounds(left, top, DetailCaption, ListRow);
        details[i]->setBold(true);
        details[i]->setBounds(left + DetailCaption + 4, top, DetailWidth, ListRow);
    }

    const int buttonTop = Panel193.height() - ListButtonHeight - 12;
    Button548.setCaption(QStringLiteral("Authorize"));
    Button549.setCaption(QStringLiteral("Print"));
    Button547.setCaption(QStringLiteral("Close"));
    // Three buttons of 100 with gaps of 8 end level with the grid's right edge: 763 - 300 - 16 =
    // 447, and the last one runs from 663 to 763.
    int left = ListWidth + 8 - 3 * 100 - 2 * 8;
    for (ui::Button* b : {&Button548, &Button549, &Button547}) {
        b->setBounds(left, buttonTop, 100, ListButtonHeight);
        left += 108;
    }
    // Neither button shows until a row is clicked, because both act on the receipt number that
    // sg204Click puts in Label2886.
    Button548.hide();
    Button549.hide();
    // Never shown: this label only carries the tranid of the clicked receipt from sg204Click to
    // Button548Click and Button549Click.
    Label2886.setBounds(8, buttonTop + 3, 80, ListRow - 3);
    Label2886.hide();

    sg204.onClick = [this] { sg204Click(); };
    Button548.onClick = [this] { Button548Click(); };
    Button549.onClick = [this] { Button549Click(); };
    Button547.onClick = [this] { Button547Click(); };
    Button533.onClick = [this] { Button533Click(); };
}

bool FuneralReceiptsScreen::hasRight(int p) const { return shell::SecurePosition(m_form.login.SecureString, p); }

// Opens the list and fills it from the database. Button548Click also calls it after authorising,
// so it has to clear whatever an earlier filling left behind.
void FuneralReceiptsScreen::Button533Click()
{
    // Label2886 still holds the last receipt clicked, so the buttons go away until a new click
    // sets it again.
    Button548.hide();
    Button549.hide();
    Panel193.show();
    Panel193.bringToFront();
    for (ui::Panel* p : {&Panel38, &Panel39, &Panel40})
        p->hide();

    // Back to the heading and one row, which is blanked below. Without that, an empty result would
    // leave the first receipt of the previous filling on show.
    sg204.setRowCount(2);
    for (int c = 0; c < 7; ++c) {
        sg204.setCell(c, 0, QString::fromLatin1(Headings[c]));
        sg204.setCell(c, 1, QString());
    }
    for (ui::Label* l : {&Label2893, &Label2894, &Label2895, &Label2896, &Label2897, &Label2898})
        l->setCaption(QString());

    // "Unauthorised" by the one rule of authorisation, so that every
    // receipt that cannot print yet is offered for authorising.
    const QString branch = m_form.login.UserBranch;
    // These two branches see the unauthorised receipts of all branches, whatever their age. Any
    // other branch sees its own unauthorised receipts and also its recent ones, authorised or not,
    // which is how an authorised receipt can be clicked for printing.
    const bool everyBranch = branch == QLatin1String("Head Office") || branch == QLatin1String("Finance");
    // Button548Click repeats this condition in its UPDATE. The two have to change together, or the
    // list would offer receipts that the statement passes over.
    const QString unauthorised = QStringLiteral("(authname IS NULL OR CHAR_LENGTH(authname) < 5)");
    data::Query q(m_form.db());
    if (everyBranch) {
        q.setSql(QStringLiteral("SELECT tranid, `User`, branch, what, Amount, deceased, authname FROM funrec WHERE ")
                 + unauthorised + QStringLiteral(" ORDER BY tranid DESC"));
    } else {
        // The brackets hold both alternatives under the branch condition. AND binds tighter than
        // OR, so without them the recent receipts of every branch would be listed.
        q.setSql(QStringLiteral("SELECT tranid, `User`, branch, what, Amount, deceased, authname FROM funrec "
                                "WHERE branch = :b AND (") + unauthorised
                 + QStringLiteral(" OR DateMod > :from) ORDER BY tranid DESC"));
        const QDate today = m_form.desktop().clock().now().date();
        // Counted from midnight two days back: on the 10th, receipts modified after 00:00 on the
        // 8th are included.
        q.bind("b", branch).bind("from", QDateTime(today.addDays(-2), QTime(0, 0)));
    }
    q.open();
    int row = 1;
    for (; !q.eof(); q.next(), ++row) {
        // The grid already has row 1, so it grows from the second receipt on.
        if (row >= sg204.rowCount())
            sg204.setRowCount(row + 1);
        sg204.setRowCells(row, {q.field("tranid").asString(), storedText(q, "User"), storedText(q, "branch"), storedText(q, "what"),
                                storedText(q, "Amount"), storedText(q, "deceased"), storedText(q, "authname")});
    }
}

// Shows the clicked receipt and picks what the operator may do with it: authorise it, print it, or
// correct it in its entry panel.
void FuneralReceiptsScreen::sg204Click()
{
    Label2606.setCaption(QString());
    const int row = sg204.row();
    // Row 0 holds the headings.
    if (row < 1)
        return;
    bool ok = false;
    // The blank row of an empty list has no number, so the conversion fails and the click does
    // nothing.
    const qint64 tranid = sg204.cell(0, row).trimmed().toLongLong(&ok);
    if (!ok)
        return;

    const std::optional<StoredReceipt> r = ReadReceipt(m_form.db(), tranid);
    if (!r)
        return;
    Label2886.setCaption(QString::number(r->tranid));
    Label2893.setCaption(r->what);
    Label2894.setCaption(r->payer);
    Label2895.setCaption(r->cofname + QLatin1Char(' ') + r->itemnr);
    Label2896.setCaption(r->amount);
    Label2897.setCaption(r->mortNo);
    Label2898.setCaption(r->deceased + QLatin1Char(' ') + r->decid);

    // A holder of the right is offered only "Authorize", even on a receipt that is already
    // authorised; the UPDATE behind the button then changes nothing.
    if (hasRight(AuthRec)) {
        Button549.hide();
        Button548.show();
        return;
    }
    Button548.hide();
    if (ReceiptAuthorised(r->authname)) {
        Button549.show();
        return;
    }
    Button549.hide();
    // Without the right, an unauthorised receipt cannot be printed, so the click leads straight to
    // correcting it.
    openForCorrection(*r);
}

// Copies a stored receipt into the entry panel of its kind and swaps the list for that panel. The
// tranid goes into a label of its own for each kind: Label2900, Label2899 or Label2901.
void FuneralReceiptsScreen::openForCorrection(const StoredReceipt& r)
{
    ui::Panel* panel = nullptr;
    if (r.what == KindFuneral) {
        panel = &Panel38;
        Edit245.setText(r.deceased);
        Edit246.setText(r.decid);
        Edit247.setText(r.mortNo);
        Edit248.setText(r.payer);
        Edit250.setText(r.payerCont);
        Edit249.setText(r.amount);
        richedit6.setLines(memoLines(r.comments));
        Label1687.hide();
        Label2900.setCaption(QString::number(r.tranid));
    } else if (r.what == KindTombstone) {
        panel = &Panel39;
        Edit251.setText(r.payer);
        Edit417.setText(r.stonetel);
        Edit253.setText(r.amount);
        Edit254.setText(r.stonenr);
        Edit255.setText(r.jobnr);
        Edit634.setText(r.decid);
        richedit7.setLines(memoLines(r.comments));
        // Not filled from the record, but emptied so that text typed for an earlier receipt does
        // not stay beside this one.
        Edit252.setText(QString());
        Label2899.setCaption(QString::number(r.tranid));
    } else if (r.what == KindCoffinFlower) {
        panel = &Panel40;
        Edit256.setText(r.payer);
        Edit257.setText(r.decid);
        Edit258.setText(r.item);
        ComboBox191.setText(r.cofname);
        Edit259.setText(r.amount);
        Edit423.setText(r.mortNo);
        // The list keeps only its items: the stored unit is offered, so that
        // saving the correction keeps it.
        ComboBox237.setItems(r.itemnr.isEmpty() ? QStringList() : QStringList{r.itemnr});
        ComboBox237.setText(r.itemnr);
        Richedit8.setLines(memoLines(r.comments));
        Label2901.setCaption(QString::number(r.tranid));
    } else {
        // An unknown kind leaves before any panel is switched, so the list stays open and `panel`
        // is never null below.
        return;
    }
    ComboBox46.showValue(r.what);
    for (ui::Panel* p : {&Panel38, &Panel39, &Panel40})
        p->setVisible(p == panel);
    panel->bringToFront();
    PrintFunRec.show();
    CancelPrintFun.show();
    Button533.show();
    Panel193.hide();
}

// Puts the operator's name on the receipt as its authorisation. The name must pass the same test
// that printing applies later, since the name itself is the mark.
void FuneralReceiptsScreen::Button548Click()
{
    if (!hasRight(AuthRec))
        return;
    const QString name = m_form.login.UserName;
    if (!ReceiptAuthorised(name)) {
        // A shorter name would leave the receipt unauthorised for good while the list let it go.
        m_form.desktop().warning(QStringLiteral("Your login name has fewer than 5 characters: receipts you "
                                                "authorise would still not print. Ask for a longer login name."));
        return;
    }
    // One statement, so that a receipt authorised meanwhile is left as it is.
    data::Query q = receipts::NoMoneyStatement(
        m_form.db(), receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE funrec SET authname = :name, authdate = CURRENT_TIMESTAMP "
                       "WHERE tranid = :t AND (authname IS NULL OR CHAR_LENGTH(authname) < 5)"));
    // The number of changed rows is not looked at: the list is read again either way and shows how
    // the receipt now stands.
    q.bind("name", name).bind("t", Label2886.caption().toLongLong()).execSql();
    Button533Click();
}

void FuneralReceiptsScreen::Button547Click() { Panel193.hide(); }

// Composes the slip of a first print and leaves its lines in m_receiptSlip, where printSlips picks
// them up, so it has to run before printing. Branch, telephone and cashier are those of the
// operator now logged in, not those stored on the receipt.
QStringList FuneralReceiptsScreen::assembleSlip(const StoredReceipt& r)
{
    const shell::LoginState& login = m_form.login;
    // Read once, so that the slip's date and time belong to the same moment even around midnight.
    const QDateTime now = m_form.desktop().clock().now();
    ReceiptSlipValues v;
    v.kind = r.what;
    v.header = login.recHeader;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.receiptNo = r.recNr;
    v.amount = r.amount;
    v.payer = r.payer;
    v.deceased = r.deceased;
    v.stoneNr = r.stonenr;
    v.cofname = r.cofname;
    v.dateMod = r.dateMod;
    v.today = now.date();
    v.now = now.time();
    v.installTel = m_form.Welcome->Label2694.caption();
    const QStringList lines = ComposeReceiptSlip(v);
    m_receiptSlip.setLines(lines);
    return lines;
}

void FuneralReceiptsScreen::noSlipPrinter(const QString& title)
{
    m_form.desktop().warning(QStringLiteral("No printer named \"Receipt\" is installed: the slip \"%1\" was not "
                                            "printed and the cash drawer was not opened.")
                                 .arg(title));
}

bool FuneralReceiptsScreen::selectSlipPrinter(const QString& title, print::AnswerTime& time)
{
    // Also when another screen chose a printer without saying so: the slip and the drawer need "Receipt".
    if (!m_form.printers->selectSlipPrinter(time)) {
        noSlipPrinter(title);
        return false;
    }
    return true;
}

// For callers that keep no stored-slip note, such as the re-print: the answer time and the
// progress last for this call only.
bool FuneralReceiptsScreen::printSlips(int copies, const QString& title, const QString& auditText,
                                       const SlipSizes& sizes)
{
    print::AnswerTime time;
    print::Printers::SlipProgress progress;
    return printSlips(copies, title, auditText, sizes, time, progress);
}

// Prints the lines held in m_receiptSlip `copies` times. True means that no copy was refused for
// want of the printer. If the second of two fails, the result is false although the first is out
// and has its audit row.
bool FuneralReceiptsScreen::printSlips(int copies, const QString& title, const QString& auditText,
                                       const SlipSizes& sizes, print::AnswerTime& time,
                                       print::Printers::SlipProgress& progress)
{
    const shell::LoginState& login = m_form.login;
    // With printing switched off for this login nothing is printed and no warning is shown.
    if (login.PrinterOn != QLatin1String("Y"))
        return false;
    if (!selectSlipPrinter(title, time))
        return false;
    const QImage logo = receipts::ReadSlipLogo(m_form.paths());
    const QStringList lines = m_receiptSlip.lines();
    const QString longName = m_companyLongName.caption();
    const int spacing = login.recSpacing();
    for (int copy = 0; copy < copies; ++copy) {
        // The slip printer's driver opened the drawer on "CHS(0)" in its font
        // "control"; here the drawer kick follows the page job, as at the counter.
        const receipts::SlipOutcome printed = receipts::PrintOnSlipPrinter(
            *m_form.printers, time, progress, title,
            [&](print::Canvas& canvas) { DrawReceiptSlip(canvas, lines, spacing, logo, longName, sizes); }, true);
        if (printed == receipts::SlipOutcome::NoReceiptPrinter) {
            noSlipPrinter(title);
            return false;
        }
        // Inside the loop, so a receipt printed in two copies leaves two audit rows.
        audit(auditText);
        recfune.hide();
    }
    return true;
}

// Runs printSlips inside receipts::PrintStoredSlip, which looks after the note about the stored
// receipt. The lines must already be in m_receiptSlip.
bool FuneralReceiptsScreen::printStoredSlips(const receipts::StoredSlip& slip, int copies, const QString& title,
                                             const QString& auditText, const SlipSizes& sizes)
{
    // Tested here as well as in printSlips, so that PrintStoredSlip is not entered for a login
    // that does not print.
    if (m_form.login.PrinterOn != QLatin1String("Y"))
        return false;
    print::AnswerTime time;
    // Each way it fails has told the cashier already (printSlips, or the note's own words).
    return receipts::PrintStoredSlip(m_form, slip, QString(), [&](print::Printers::SlipProgress& progress) {
        return printSlips(copies, title, auditText, sizes, time, progress) ? receipts::SlipOutcome::Printed
                                                                           : receipts::SlipOutcome::NoReceiptPrinter;
    });
}

// Prints the clicked receipt in two copies and, depending on its kind, does what follows from the
// sale: stock for coffins and flowers, the member's package credit for funerals.
void FuneralReceiptsScreen::Button549Click()
{
    const std::optional<StoredReceipt> r = ReadReceipt(m_form.db(), Label2886.caption().toLongLong());
    // Only an authorised receipt prints, whatever put its number here.
    if (!r || !ReceiptAuthorised(r->authname))
        return;
    const QString title = QStringLiteral("Funeral Receipt ") + r->recNr;
    const QString printed = QStringLiteral("Receipt Print Completed.");
    // The receipt is stored and now authorised: until its slips are out the
    // desk keeps a note of it, which a program ended meanwhile names at its next start.
    const receipts::StoredSlip slip{QStringLiteral("Funeral receipt"), r->recNr, QString(), r->payer, r->amount,
                                    receipts::ReprintFromFuneralReceipts};
    if (r->what == KindTombstone) {
        assembleSlip(*r);
        printStoredSlips(slip, 2, title, printed);
    } else if (r->what == KindFuneral) {
        assembleSlip(*r);
        // The credit waits for the slips: when printing is off or fails, it is not made by this
        // click.
        if (printStoredSlips(slip, 2, title, printed))
            memberPackageCredit(*r);
    } else if (r->what == KindCoffinFlower) {
        const shell::LoginState& login = m_form.login;
        // Stock moves before the slips and does not depend on them. On a second "Print" stockdone
        // is already 'Y', so stock and audit row are skipped, but the slips print again.
        if (MoveSoldStock(m_form.db(), *r, login.UserName, login.UserBranch))
            audit(QStringLiteral("Funeral Receipt rec inserted."));
        assembleSlip(*r);
        printStoredSlips(slip, 2, title, printed);
    }
}

} // namespace tombstones
