/*
 * Lists the stored bankings and prepares new ones for the operator's branch. New reads the
 * branch's marks, which say how far each kind of takings has been banked, and gathers what lies
 * beyond them; Next adds the premium receipts up to a typed number and works out the total; OK
 * stores the banking and moves the marks in one transaction. The controls carry the state between
 * these steps, hidden labels included, so the steps must run in that order. The reference "0" in
 * `Label2734` marks a banking in preparation; with another reference, OK goes to the review part.
 */
#include "receipts/bankingscreen.h"

#include "app/rights.h"
#include "data/query.h"
#include "data/transaction.h"
#include "receipts/bankbooks.h"
#include "receipts/bankingamounts.h"
#include "receipts/bankingimages.h"
#include "receipts/bankingreview.h"
#include "shell/tform1.h"
#include "ui/desktop.h"

#include <stdexcept>

namespace receipts {

namespace {

// Positions in the operator's rights string. Either one opens the screen; see mayBank.
constexpr int BankingRight = 132;
constexpr int AcceptBankingRight = 133;
// Compared as text: Button628Click and Edit778Change tell a new banking from a stored one by it.
const QString BankingNewRef = QStringLiteral("0");
// Both an entry of the bank list and the test for using a deposit book page, so the two cannot
// drift apart.
const QString BankingFirstNational = QStringLiteral("First National Bank");
const QString BankingHeadOffice = QStringLiteral("Head Office");

/** The branches whose operators see only their own branch's bankings. */
bool SeesOnlyOwnBankings(const QString& branch)
{
    // Compared exactly, upper and lower case included. A branch not named here gets the bankings
    // of all branches in its list.
    static const QStringList own = {QStringLiteral("Korvash"), QStringLiteral("Dravell"), QStringLiteral("Fenrock"),
                                    QStringLiteral("Saltrey"), QStringLiteral("Brimhollow")};
    return own.contains(branch);
}

/** A mark or counter of the branch row; blank is 0. */
qint64 BankingMarkValue(const QString& stored, const char* column)
{
    // An unreadable mark ends the action instead of counting as 0, because a mark of 0 would
    // gather rows from the very beginning again.
    const std::optional<qint64> v = WholeRands(stored);
    if (!v)
        throw std::runtime_error(QStringLiteral("The branch's %1 \"%2\" is not a number.")
                                     .arg(QString::fromLatin1(column), stored)
                                     .toStdString());
    return *v;
}

/** Whole rands of one row of the takings; a row that cannot be read ends the action, naming it. */
qint64 BankingRandsOf(const data::Query& row, const char* amountColumn, const QString& what,
                      const char* numberColumn)
{
    // No amount falls back to 0 here: the total would then be too low without anyone noticing.
    const QString stored = row.field(amountColumn).asString();
    const std::optional<qint64> v = WholeRands(stored);
    if (!v)
        throw std::runtime_error(QStringLiteral("The amount \"%1\" of %2 %3 cannot be read.")
                                     .arg(stored, what, row.field(numberColumn).asString())
                                     .toStdString());
    return *v;
}

/**
 * The premium receipts of a branch: those taken by an operator of the
 * branch, as the receipt copy finds a receipt's branch ("Head Office" when
 * the cashier is no operator). Receipt numbers are counted per branch, so
 * the number range alone would take other branches' money too.
 */
const char* const BankingOwnReceipts =
    "(EXISTS (SELECT 1 FROM users u WHERE u.Name = k.Operator AND u.Branch = :branch)"
    " OR (:branch = :headoffice AND NOT EXISTS (SELECT 1 FROM users u WHERE u.Name = k.Operator)))";

/** A receipt number compared as a number: all digits, then its value (999 comes before 1001). */
const char* const BankingReceiptNumberIs = "k.KWITNO REGEXP '^[0-9]+$' AND CAST(k.KWITNO AS UNSIGNED)";

/** A typed receipt number as a number; nothing unless it is all digits. */
std::optional<qint64> BankingReceiptNumber(const QString& typed)
{
    // Eighteen digits are the limit because every such number fits a qint64, so the conversion at
    // the end cannot overflow. Leading zeros are accepted: "001501" is 1501.
    const QString t = typed.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

} // namespace

const QString BankingScreen::AlreadyBanked =
    QStringLiteral("This branch has been banked on another workstation since New was pressed. "
                   "Nothing was stored: press New to prepare the banking again.");

// Builds the screen hidden and fills in layout, texts and events. No data is read until the menu
// item is clicked.
BankingScreen::BankingScreen(shell::TForm1& form)
    : m_form(form)
    , Banking(form, QStringLiteral("Banking"))
    , Label2734(Banking, QStringLiteral("Label2734"))
    , RadioButton20(Banking, QStringLiteral("RadioButton20"))
    , RadioButton21(Banking, QStringLiteral("RadioButton21"))
    , StringGrid16(Banking, QStringLiteral("StringGrid16"))
    , Button626(Banking, QStringLiteral("Button626"))
    , Button635(Banking, QStringLiteral("Button635"))
    , Button625(Banking, QStringLiteral("Button625"))
    , Panel181(Banking, QStringLiteral("Panel181"))
    , Edit777(Panel181, QStringLiteral("Edit777"))
    , Edit778(Panel181, QStringLiteral("Edit778"))
    , Button629(Panel181, QStringLiteral("Button629"))
    , Label2728(Panel181, QStringLiteral("Label2728"))
    , Label2722(Panel181, QStringLiteral("Label2722"))
    , Edit779(Panel181, QStringLiteral("Edit779"))
    , Label2723(Panel181, QStringLiteral("Label2723"))
    , Edit780(Panel181, QStringLiteral("Edit780"))
    , Label2724(Panel181, QStringLiteral("Label2724"))
    , Edit781(Panel181, QStringLiteral("Edit781"))
    , Label2725(Panel181, QStringLiteral("Label2725"))
    , Edit799(Panel181, QStringLiteral("Edit799"))
    , Label2785(Panel181, QStringLiteral("Label2785"))
    , Label2726(Panel181, QStringLiteral("Label2726"))
    , ComboBox311(Panel181, QStringLiteral("ComboBox311"))
    , Button631(Panel181, QStringLiteral("Button631"))
    , Button628(Panel181, QStringLiteral("Button628"))
    , Button627(Panel181, QStringLiteral("Button627"))
    , Panel182(Panel181, QStringLiteral("Panel182"))
    , Label2744(Panel181, QStringLiteral("Label2744"))
    , Label2729(Panel181, QStringLiteral("Label2729"))
    , Label2730(Panel181, QStringLiteral("Label2730"))
    , Label2731(Panel181, QStringLiteral("Label2731"))
    , Label2786(Panel181, QStringLiteral("Label2786"))
    , Panel183(Banking, QStringLiteral("Panel183"))
{
    constexpr int Row = 21;
    const auto caption = [&form](ui::Control& parent, const char* text, int x, int y, int w) {
        ui::Label& l = form.make<ui::Label>(parent, QString());
        l.setCaption(QString::fromUtf8(text));
        l.setBounds(x, y, w, Row);
    };

    // The list above, the banking beneath it (the screen is 787 x 495). The
    // toolkit draws a panel's caption in its middle: Banking's lies between
    // the list's buttons, and Panel181's between its two columns.
    Banking.setCaption(QStringLiteral("Banking"));
    RadioButton20.setCaption(QStringLiteral("Waiting"));
    RadioButton20.setBounds(8, 8, 90, Row);
    // Matches the waiting list that Banking1Click loads first.
    RadioButton20.setChecked(true);
    RadioButton21.setCaption(QStringLiteral("Completed"));
    RadioButton21.setBounds(104, 8, 100, Row);
    caption(Banking, "Ref", 640, 8, 30);
    Label2734.setBounds(674, 8, 100, Row);

    StringGrid16.setBounds(8, 32, 771, 140);
    StringGrid16.setColCount(6);
    // One heading row and one blank row, the smallest size fillList also returns to.
    StringGrid16.setRowCount(2);
    const int widths[] = {50, 150, 130, 130, 100, 100};
    for (int c = 0; c < 6; ++c)
        StringGrid16.setColWidth(c, widths[c]);
    StringGrid16.setRowCells(0, {QStringLiteral("Ref"), QStringLiteral("Date"), QStringLiteral("Branch"),
                                 QStringLiteral("User"), QStringLiteral("Amount"), QStringLiteral("Left In Book")});

    Button626.setCaption(QStringLiteral("New"));
    Button626.setBounds(8, 180, 80, 25);
    Button635.setCaption(QStringLiteral("Bank Books"));
    Button635.setBounds(96, 180, 90, 25);
    Button625.setCaption(QStringLiteral("Close"));
    Button625.setBounds(699, 180, 80, 25);

    Panel181.setCaption(QStringLiteral("New Banking"));
    Panel181.setBounds(8, 212, 771, 275);
    caption(Panel181, "First Receipt", 8, 10, 108);
    Edit777.setBounds(120, 10, 130, Row);
    Edit777.setReadOnly(true);
    caption(Panel181, "Last Receipt", 8, 38, 108);
    Edit778.setBounds(120, 38, 82, Row);
    Button629.setCaption(QStringLiteral("Next"));
    Button629.setBounds(206, 37, 44, 23);
    Label2722.setBounds(256, 38, 80, Row);
    Label2728.setBounds(120, 62, 216, Row);
    // One line of the right-hand column: what was taken, the list of its receipts, and its total.
    const auto takings = [&](const char* text, ui::Edit& list, ui::Label& total, int y) {
        caption(Panel181, text, 432, y, 108);
        list.setBounds(544, y, 130, Row);
        total.setBounds(680, y, 80, Row);
    };
    takings("Funeral Receipts", Edit779, Label2723, 8);
    takings("New Members", Edit780, Label2724, 36);
    takings("Membership cards", Edit781, Label2725, 64);
    takings("Amendmends", Edit799, Label2785, 92);
    Edit779.setReadOnly(true);
    Edit780.setReadOnly(true);
    Edit781.setReadOnly(true);
    caption(Panel181, "Banking Total", 8, 90, 108);
    Label2726.setBounds(120, 90, 130, Row);
    caption(Panel181, "Bank Name", 432, 121, 108);
    ComboBox311.setBounds(544, 120, 180, 23);
    // Only a listed bank can be chosen, so the exact comparison in storeNewBanking cannot miss
    // through a typing variant.
    ComboBox311.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox311.setItems({QStringLiteral("Absa Bank"), QStringLiteral("Standard Bank"), BankingFirstNational});
    Button631.setCaption(QStringLiteral("Images"));
    Button631.setBounds(8, 244, 80, 25);
    Button628.setCaption(QStringLiteral("OK"));
    Button628.setBounds(594, 244, 80, 25);
    Button627.setCaption(QStringLiteral("Cancel"));
    Button627.setBounds(680, 244, 80, 25);
    Panel182.hide();
    int x = 432;
    // These labels are never shown; they carry values from New to OK. `Label2744` holds the pages
    // left in the deposit book, the other four the last key gathered of each kind. They are placed
    // 60 apart, from 432 to 672.
    for (ui::Label* hidden : {&Label2744, &Label2729, &Label2730, &Label2731, &Label2786}) {
        hidden->setBounds(x, 150, 52, Row);
        hidden->hide();
        x += 60;
    }
    Panel183.hide();
    Panel181.hide();

    // Every handler captures this object, so it must not move, and the form's menu item must not
    // fire once the screen is gone.
    RadioButton20.onClick = [this] { RadioButton20Click(); };
    RadioButton21.onClick = [this] { RadioButton21Click(); };
    Button626.onClick = [this] { Button626Click(); };
    Button629.onClick = [this] { Button629Click(); };
    Edit778.onChange = [this] { Edit778Change(); };
    Button628.onClick = [this] { Button628Click(); };
    Button627.onClick = [this] { Button627Click(); };
    Button625.onClick = [this] { Button625Click(); };
    form.get<ui::MenuItem>(QStringLiteral("Banking1")).onClick = [this] { Banking1Click(); };

    // Made after the screen is laid out: the review part puts its own controls on `Panel181` and
    // sets the grid's selection event.
    Review = std::make_unique<BankingReview>(form, *this);
    Images = std::make_unique<BankingImages>(form, *this);
    Books = std::make_unique<BankBooks>(form, *this);
}

// Defined here because destroying the three parts needs their full types, which this file
// includes.
BankingScreen::~BankingScreen() = default;

// Read from the login on every call, so each action follows the rights of whoever is logged in at
// that moment.
bool BankingScreen::mayBank() const
{
    const QString& rights = m_form.login.SecureString;
    return shell::SecurePosition(rights, BankingRight) || shell::SecurePosition(rights, AcceptBankingRight);
}

// Opens the screen on the waiting list, with any banking left open from before put away. Bank
// Books is offered to head office alone.
void BankingScreen::Banking1Click()
{
    m_form.login.Nowlogged = 0;
    if (!mayBank())
        return;
    Banking.show();
    Panel181.hide();
    Panel183.hide();
    Banking.bringToFront();
    Button635.setVisible(m_form.login.UserBranch == BankingHeadOffice);
    fillList(true);
}

void BankingScreen::RadioButton20Click()
{
    // A click that leaves the button unchecked loads nothing. The other button is cleared by hand
    // so that the pair agrees with the list.
    if (!RadioButton20.checked() || !mayBank())
        return;
    RadioButton21.setChecked(false);
    fillList(true);
}

void BankingScreen::RadioButton21Click()
{
    if (!RadioButton21.checked() || !mayBank())
        return;
    RadioButton20.setChecked(false);
    fillList(false);
}

// Rebuilds the grid with the newest banking first. The reference goes into column 0, where
// BankingReview::StringGrid16SelectCell looks for it.
void BankingScreen::fillList(bool waiting)
{
    const QString& branch = m_form.login.UserBranch;
    const bool ownOnly = SeesOnlyOwnBankings(branch);
    QString sql = QStringLiteral("SELECT tranid, datedone, branch, `user`, banktot, bankleft FROM banki WHERE ");
    // Every banking not done waits, also one whose status was typed by hand
    // on an older workstation: otherwise it would be in neither list.
    sql += waiting ? QStringLiteral("(`status` IS NULL OR `status` <> 'Done')") : QStringLiteral("`status` = 'Done'");
    if (ownOnly)
        sql += QStringLiteral(" AND branch = :branch");
    sql += QStringLiteral(" ORDER BY tranid DESC");
    data::Query q(m_form.db(), sql);
    if (ownOnly)
        q.bind("branch", branch);
    q.open();

    // The headings are saved because the cells are cleared, and put back afterwards. With no
    // bankings, row 1 stays blank beneath them.
    const QStringList header = StringGrid16.rowCells(0);
    StringGrid16.setRowCount(2);
    StringGrid16.clearCells();
    StringGrid16.setRowCells(0, header);
    int row = 1;
    for (; !q.eof(); q.next(), ++row) {
        // Rows are added only when needed: three bankings fill rows 1 to 3 and leave the grid with
        // 4 rows.
        if (row >= StringGrid16.rowCount())
            StringGrid16.setRowCount(row + 1);
        StringGrid16.setRowCells(row, {q.field("tranid").asString(),
                                       q.field("datedone").asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                                       q.field("branch").asString(), q.field("user").asString(),
                                       q.field("banktot").asString(), q.field("bankleft").asString()});
    }
}

// Must run before gatherTakings, which writes a last key only when a kind has rows. A key left
// over from an earlier New would otherwise move a mark that should stay.
void BankingScreen::clearNewBanking()
{
    for (ui::Edit* e : {&Edit777, &Edit778, &Edit779, &Edit780, &Edit781, &Edit799})
        e->setText(QString());
    for (ui::Label* l : {&Label2722, &Label2723, &Label2724, &Label2725, &Label2785, &Label2726, &Label2728,
                         &Label2744, &Label2729, &Label2730, &Label2731, &Label2786})
        l->setCaption(QString());
    m_marks = {};
    m_funeralCents = 0;
}

// Starts a new banking: everything of the previous one is cleared, then the takings are gathered.
// Nothing is stored here.
void BankingScreen::Button626Click()
{
    if (!mayBank())
        return;
    Panel181.show();
    Panel181.bringToFront();
    Panel182.hide();
    // No bank is preselected, and OK does nothing until one is chosen.
    ComboBox311.setItemIndex(-1);
    // Set before anything is gathered, so that OK and the receipt box already treat the panel as a
    // new banking.
    Label2734.setCaption(BankingNewRef);
    Review->hideControls();
    // Files belong to a stored banking: none are offered for one not yet stored.
    Button631.hide();
    Button628.setEnabled(false);
    // Next waits until everything is gathered: a New that fails half-way
    // must not lead to a banking of half the takings.
    Button629.setEnabled(false);
    clearNewBanking();
    gatherTakings();
    Button629.setEnabled(true);
}

// Reads the branch's marks and, for each of four kinds, lists and sums the rows beyond its mark.
// An amount that cannot be read throws, which leaves Next disabled in Button626Click.
void BankingScreen::gatherTakings()
{
    data::Connection& db = m_form.db();
    ui::Desktop& desktop = m_form.desktop();
    const QString& branch = m_form.login.UserBranch;

    // The ordering and LIMIT 1 match the locking query of storeNewBanking, so both read the same
    // row if a branch name occurs twice.
    data::Query marks(db, "SELECT banklid, bankfun, banknew, bankcard, bankamend, bankleft FROM branch "
                          "WHERE branchname = :branch ORDER BY tranid LIMIT 1");
    marks.bind("branch", branch);
    marks.open();
    // Kept as read, not as numbers: storeNewBanking compares them with the row again to see
    // whether another banking came between.
    m_marks = {marks.field("banklid").asString(), marks.field("bankfun").asString(),
               marks.field("banknew").asString(), marks.field("bankcard").asString(),
               marks.field("bankamend").asString()};
    const QString pagesLeft = marks.field("bankleft").asString();
    Label2744.setCaption(pagesLeft.isEmpty() ? QStringLiteral("0") : pagesLeft);
    // The premium mark is already the number of the next receipt, so it is shown unchanged as the
    // first one.
    Edit777.setText(m_marks.banklid);

    // The clock is read once, so the cutoff date, the noon test and 05:00 all belong to the same
    // moment.
    const QDateTime now = desktop.clock().now();
    // A day the earlier month lacks becomes its last day: four months before 30 June is the end of
    // February.
    const QDate fourMonthsAgo = now.date().addMonths(-4);
    // Before noon, what was taken since 05:00 today waits for tomorrow's banking.
    const bool beforeNoon = now.time().hour() <= 11;
    const QDateTime fiveToday(now.date(), QTime(5, 0));

    // One kind of takings: its rows after the mark, listed, summed, the last key kept.
    struct Kind
    {
        // Has a %1 where the date conditions go, empty when none apply.
        const char* sql;
        const QString& mark;
        const char* markColumn;
        const char* sinceFiveColumn; ///< before noon only rows earlier than 05:00 by this column; null: all
        bool fourMonths;
        const char* listColumn;
        const char* amountColumn;
        const char* what;
        ui::Edit& list;
        ui::Label& total;
        ui::Label& lastKey;
        // Funeral amounts are read to the cent; the other kinds are whole rands.
        bool cents;
    };
    const Kind kinds[] = {
        {"SELECT tranid, receiptnr, amount FROM cardreceipt WHERE tranid > :mark AND branch = :branch "
         "AND branch <> ''%1 ORDER BY tranid",
         m_marks.bankcard, "bankcard", "`date`", false, "receiptnr", "amount", "card receipt", Edit781, Label2725,
         Label2731, false},
        {"SELECT tranid, cv1, amountpaid FROM branchchanges WHERE tranid > :mark AND branch = :branch "
         "AND branch <> '' AND changetype = '23'%1 ORDER BY tranid",
         m_marks.bankamend, "bankamend", nullptr, false, "cv1", "amountpaid", "amendment request", Edit799, Label2785,
         Label2786, false},
        {"SELECT tranid, recnr, amount FROM funrec WHERE tranid > :mark AND branch = :branch "
         "AND branch <> ''%1 ORDER BY tranid",
         m_marks.bankfun, "bankfun", nullptr, true, "recnr", "amount", "funeral receipt", Edit779, Label2723,
         Label2729, true},
        {"SELECT tranid, IdNo, AmountPaid FROM branchmember WHERE tranid > :mark AND branch = :branch "
         "AND branch <> ''%1 ORDER BY tranid",
         m_marks.banknew, "banknew", "datemod", false, "IdNo", "AmountPaid", "new member application", Edit780,
         Label2724, Label2730, false},
    };
    // The conditions are built first and the binds follow the same tests, so every placeholder in
    // the finished text gets a value and no value lacks its placeholder.
    for (const Kind& k : kinds) {
        QString condition;
        const bool timed = k.sinceFiveColumn && beforeNoon;
        if (timed)
            condition = QStringLiteral(" AND %1 < :five").arg(QLatin1String(k.sinceFiveColumn));
        if (k.fourMonths)
            condition += QStringLiteral(" AND datemod > :cutoff");
        data::Query q(db, QString::fromLatin1(k.sql).arg(condition));
        q.bind("mark", BankingMarkValue(k.mark, k.markColumn)).bind("branch", branch);
        if (timed)
            q.bind("five", fiveToday);
        if (k.fourMonths)
            q.bind("cutoff", fourMonthsAgo);
        q.open();
        QString listed;
        qint64 sum = 0;
        for (; !q.eof(); q.next()) {
            // Each number is preceded by a space, so a list of two reads " 101 102".
            listed += QLatin1Char(' ') + q.field(k.listColumn).asString();
            if (k.cents) {
                const QString typed = q.field(k.amountColumn).asString();
                const std::optional<qint64> cents = FuneralAmountCents(typed);
                if (!cents)
                    throw std::runtime_error(
                        QStringLiteral("The amount \"%1\" of funeral receipt %2 cannot be read. Correct the "
                                       "receipt's amount before this branch is banked.")
                            .arg(typed, q.field(k.listColumn).asString())
                            .toStdString());
                sum += *cents;
            } else {
                sum += BankingRandsOf(q, k.amountColumn, QString::fromLatin1(k.what), k.listColumn);
            }
            // Rows come in key order, so the last one written is the highest: with mark 500 and
            // rows 501 and 504 it ends as 504, and the next banking starts after that.
            k.lastKey.setCaption(q.field("tranid").asString());
            k.list.setText(listed);
            // Lets the screen redraw while a long list grows. Input is handled too, which is why
            // OK and Next are already disabled by now.
            if (k.cents)
                desktop.processMessages();
        }
        k.list.setText(listed);
        if (k.cents)
            m_funeralCents = sum;
        // Set even when no row was found, so an empty kind shows a zero total while its last key
        // stays blank.
        k.total.setCaption(k.cents ? CentsText(sum) : QString::number(sum));
    }
}

// Checks the last receipt number, sums the premiums from the first receipt up to it, and enables
// OK. It stores nothing and can be repeated with another number.
void BankingScreen::Button629Click()
{
    if (!mayBank())
        return;
    const QString last = Edit778.text();
    // Counts the characters typed, before the number is read, so leading zeros help to reach six.
    if (last.size() < 6) {
        Label2728.setCaption(QStringLiteral("Enter receipt nr !"));
        Button628.setEnabled(false);
        return;
    }
    const QString& branch = m_form.login.UserBranch;
    const std::optional<qint64> lastNumber = BankingReceiptNumber(last);
    bool found = false;
    if (lastNumber) {
        // The receipt must exist and be the branch's own; a mistyped number would otherwise set
        // the range. The first fragment ends in the CAST, so the comparison written after it
        // applies to the number and the digits test stays a condition of its own.
        data::Query q(m_form.db(), QStringLiteral("SELECT 1 AS found FROM lidkwit k WHERE %1 = :last AND %2 LIMIT 1")
                                       .arg(QLatin1String(BankingReceiptNumberIs), QLatin1String(BankingOwnReceipts)));
        q.bind("last", *lastNumber).bind("branch", branch).bind("headoffice", BankingHeadOffice);
        q.open();
        found = !q.eof();
    }
    if (!found) {
        Label2728.setCaption(QStringLiteral("No such receipt !"));
        Button628.setEnabled(false);
        return;
    }
    Label2728.setCaption(QString());

    qint64 premiums = 0;
    // Both ends are included. The branch condition is the same as in the check above, so another
    // branch's receipts with numbers in the range are not counted.
    if (const std::optional<qint64> first = BankingReceiptNumber(Edit777.text())) {
        data::Query q(m_form.db(),
                      QStringLiteral("SELECT k.KWITNO, k.BEDRAG FROM lidkwit k WHERE %1 BETWEEN :first AND :last "
                                     "AND k.DATUM > :cutoff AND %2 ORDER BY k.tranid")
                          .arg(QLatin1String(BankingReceiptNumberIs), QLatin1String(BankingOwnReceipts)));
        q.bind("first", *first).bind("last", *lastNumber).bind("branch", branch).bind("headoffice", BankingHeadOffice);
        // Receipts with a number in the range but dated before the four-month cutoff are left out.
        q.bind("cutoff", m_form.desktop().clock().now().date().addMonths(-4));
        q.open();
        for (; !q.eof(); q.next())
            premiums += BankingRandsOf(q, "BEDRAG", QStringLiteral("receipt"), "KWITNO");
    }
    Label2722.setCaption(QString::number(premiums));

    // Added up in whole cents to avoid fractions. Premiums 1200, new members 300, cards 50 and
    // amendments 20 make 1570 rands or 157000 cents; funeral receipts of 45050 cents bring the
    // total to 202050 cents.
    qint64 rands = premiums;
    for (const ui::Label* total : {&Label2724, &Label2725, &Label2785})
        rands += WholeRands(total->caption()).value_or(0);
    Label2726.setCaption(CentsText(rands * 100 + CentsOfText(Label2723.caption())));
    Button628.setEnabled(true);
}

// The totals shown belong to the number Next last checked, so a changed number needs Next again
// before OK. For a stored banking OK saves the status and is left alone.
void BankingScreen::Edit778Change()
{
    if (Label2734.caption() == BankingNewRef)
        Button628.setEnabled(false);
}

// OK has two meanings, told apart by the reference: a stored banking has its status saved, a new
// one is stored. A new one without first receipt, last receipt or bank is silently ignored and
// stays open.
void BankingScreen::Button628Click()
{
    if (Label2734.caption() != BankingNewRef) {
        Review->Button628Click();
        return;
    }
    if (!mayBank())
        return;
    if (Edit777.text().isEmpty() || Edit778.text().isEmpty() || ComboBox311.itemIndex() < 0)
        return;
    storeNewBanking();
}

// Writes the banking and moves the branch's marks together, so that neither can exist without the
// other. The figures stored are those on the panel; they are not calculated again.
void BankingScreen::storeNewBanking()
{
    data::Connection& db = m_form.db();
    const shell::LoginState& login = m_form.login;
    const std::optional<qint64> last = BankingReceiptNumber(Edit778.text());
    if (!last)
        return; // Next refuses such a number, so OK cannot be enabled with it
    // Read before the transaction begins, so a page count that is not a number ends the action
    // before any row is locked.
    const qint64 pagesLeft = BankingMarkValue(Label2744.caption(), "bankleft");
    const QString bank = ComboBox311.selectedItem();

    // The marks are read again under the branch row's lock: a banking
    // stored on another workstation since New has taken these takings.
    data::Transaction t(db);
    // FOR UPDATE makes a second workstation wait here until this transaction ends; it then reads
    // the moved marks and is refused.
    data::Query lock(db, "SELECT tranid, banklid, bankfun, banknew, bankcard, bankamend, bankleft FROM branch "
                         "WHERE branchname = :branch ORDER BY tranid LIMIT 1 FOR UPDATE");
    lock.bind("branch", login.UserBranch);
    lock.open();
    const BankMarks now{lock.field("banklid").asString(), lock.field("bankfun").asString(),
                        lock.field("banknew").asString(), lock.field("bankcard").asString(),
                        lock.field("bankamend").asString()};
    // One changed mark is enough. If New read 1501 as the first receipt and another banking ended
    // at 1600, the row now holds 1601 and nothing is stored. The rollback comes before the
    // message, so the row is not locked while it is read.
    if (lock.eof() || now != m_marks) {
        t.rollback();
        Button628.setEnabled(false);
        m_form.desktop().warning(AlreadyBanked);
        return;
    }
    const qint64 branchRow = lock.field("tranid").asInt64();
    const QString storedLeft = lock.field("bankleft").asString();

    data::Query insert(db, "INSERT INTO banki (`user`, branch, datedone, firstrec, lastrec, memtot, funrec, funtot, "
                           "newmem, newmemtot, cards, cardstot, banktot, bankleft, bankname, amenddet, amendam) "
                           "VALUES (:user, :branch, current_timestamp, :firstrec, :lastrec, :memtot, :funrec, "
                           ":funtot, :newmem, :newmemtot, :cards, :cardstot, :banktot, :bankleft, :bankname, "
                           ":amenddet, :amendam)");
    // Status, confirmer and notes are left out; they are filled in later by the review part.
    insert.bind("user", login.UserName)
        .bind("branch", login.UserBranch)
        .bind("firstrec", Edit777.text())
        .bind("lastrec", Edit778.text())
        .bind("memtot", Label2722.caption())
        .bind("funrec", Edit779.text())
        .bind("funtot", Label2723.caption())
        .bind("newmem", Edit780.text())
        .bind("newmemtot", Label2724.caption())
        .bind("cards", Edit781.text())
        .bind("cardstot", Label2725.caption())
        .bind("banktot", Label2726.caption())
        .bind("bankleft", QString::number(pagesLeft - 1))
        .bind("bankname", bank)
        .bind("amenddet", Edit799.text())
        .bind("amendam", Label2785.caption());
    insert.execSql();

    // Only the kinds that included rows move their marks.
    QString sets = QStringLiteral("banklid = :banklid");
    const std::pair<const ui::Label*, const char*> moved[] = {
        {&Label2729, "bankfun"}, {&Label2730, "banknew"}, {&Label2731, "bankcard"}, {&Label2786, "bankamend"}};
    // A blank key means no rows were gathered, so that column is not mentioned. The bind loop
    // below repeats this test and must stay in step with it.
    for (const auto& [key, column] : moved)
        if (!key->caption().isEmpty())
            sets += QStringLiteral(", %1 = :%1").arg(QLatin1String(column));
    // A page of the deposit book is used only at the bank that issued it.
    const bool usesPage = bank == BankingFirstNational;
    if (usesPage)
        sets += QStringLiteral(", bankleft = :bankleft");
    data::Query update(db, QStringLiteral("UPDATE branch SET %1 WHERE tranid = :id").arg(sets));
    // One past the last receipt banked: after 1540 the mark is 1541, which the next New shows as
    // the first receipt. The row is addressed by the key read under the lock.
    update.bind("banklid", QString::number(*last + 1)).bind("id", branchRow);
    for (const auto& [key, column] : moved)
        if (!key->caption().isEmpty())
            update.bind(column, key->caption());
    // Counted down from the value read under the lock, because the page count is not among the
    // marks compared above and may have changed since New.
    if (usesPage)
        update.bind("bankleft", QString::number(BankingMarkValue(storedLeft, "bankleft") - 1));
    update.execSql();
    // Until here neither the banking nor the moved marks are final, so a failing update does not
    // leave a banking whose takings could be banked again.
    t.commit();
    Panel181.hide();
}

// Dropping a new banking loses no takings: the marks move only in storeNewBanking, so the next New
// gathers the same rows again.
void BankingScreen::Button627Click()
{
    Panel181.hide();
    m_form.desktop().processMessages();
}

// Only hides the screen. Banking1Click shows it again and reloads the list.
void BankingScreen::Button625Click()
{
    Banking.hide();
    m_form.desktop().processMessages();
}

} // namespace receipts
