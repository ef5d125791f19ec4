/*
 * Takes money at the counter for funerals, tombstones and coffins or flowers, and stores each new
 * receipt as a `funrec` row numbered from the branch's counter. Opening the screen sets three
 * hidden marker labels to "0"; a marker with another value is the `tranid` of a stored receipt,
 * which Save then updates instead of inserting. Choosing a kind shows its panel and the Save
 * button, and Save runs that kind's checks before takeReceipt passes the captured values through
 * the doubt watch to SaveNewReceipt. The card box handlers, the price lookup and the member check
 * share `cardcount`.
 */
#include "tombstones/funeralreceipts.h"

#include "data/auditrow.h"
#include "data/branchcounter.h"
#include "data/query.h"
#include "data/transaction.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/counterreceipt.h"
#include "receipts/doubtwatch.h"
#include "receipts/moneytables.h"
#include "shell/tform1.h"
#include "stock/stocklist.h"
#include "ui/desktop.h"
#include "ui/layout.h"

#include <QRegularExpression>

namespace tombstones {

namespace {

constexpr int ReceiptsWidth = 787, ReceiptsHeight = 495;
constexpr int ReceiptsRow = ui::layout::RowHeight, ReceiptsButtonHeight = ui::layout::ButtonHeight;
// The panel is 787 - 16 = 771 wide and the right column's boxes end at 400 + 130 + 4 + 220 = 754,
// so there are 17 pixels left before a wider box leaves the panel.
constexpr int PanelTop = 44, PanelWidth = ReceiptsWidth - 16, PanelHeight = 390;
constexpr int CaptionWidth = 130, BoxWidth = 220, RowStep = 32;
constexpr int LeftCaption = 16, RightCaption = 400;

// These three texts are the entries of the list, the values the handlers compare with and the
// `what` stored in `funrec`; changing one also changes what new rows hold.
const QString Funeral = QStringLiteral("Funeral");
const QString CoffinFlower = QStringLiteral("Coffin / Flower");
const QString Tombstone = QStringLiteral("Tombstone");
// The caption of a marker label while its panel is for a new receipt.
const QString NewReceipt = QStringLiteral("0");

/** A caption and its box in one of the panel's two columns. */
void field(ui::Label& caption, const char* text, ui::Control& box, int column, int row)
{
    const int left = column == 0 ? LeftCaption : RightCaption;
    // Row 0 starts at 44, below the panel's heading, and row 3 at 44 + 3 * 32 = 140.
    const int top = 44 + row * RowStep;
    caption.setCaption(QString::fromUtf8(text));
    caption.setBounds(left, top + 3, CaptionWidth, ReceiptsRow - 3);
    box.setBounds(left + CaptionWidth + 4, top, BoxWidth, ReceiptsRow);
}

void capturePanel(ui::Panel& panel, ui::Label& heading, const char* title, ui::Label& notice, ui::Button& cancel)
{
    panel.setBounds(8, PanelTop, PanelWidth, PanelHeight);
    heading.setCaption(QString::fromUtf8(title));
    heading.setBold(true);
    heading.setBounds(LeftCaption, 12, 300, ReceiptsRow);
    notice.setCaption(QStringLiteral("This receipt must be authorized first, and will not print !"));
    notice.setBold(true);
    notice.setFontColour(ui::colour::Red);
    // The notice and the cancel button are measured from the panel's bottom edge, so they move
    // along when PanelHeight changes.
    notice.setBounds(LeftCaption, PanelHeight - ReceiptsButtonHeight - 14, 520, ReceiptsRow);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setBounds(PanelWidth - 106, PanelHeight - ReceiptsButtonHeight - 12, 90, ReceiptsButtonHeight);
}

void memo(ui::Label& caption, ui::Memo& box, int row)
{
    const int top = 44 + row * RowStep;
    caption.setCaption(QStringLiteral("Comments :"));
    caption.setBounds(LeftCaption, top + 3, CaptionWidth, ReceiptsRow - 3);
    // Comes to 600: the memo starts at x 150 and ends at 750, spanning both columns.
    box.setBounds(LeftCaption + CaptionWidth + 4, top, RightCaption + CaptionWidth + BoxWidth - CaptionWidth - 4 - LeftCaption,
                  90);
}

void button(ui::Button& b, const char* text, int left)
{
    b.setCaption(QString::fromUtf8(text));
    b.setBounds(left, ReceiptsHeight - ReceiptsButtonHeight - 12, 100, ReceiptsButtonHeight);
}

// The name has to match exactly, case included. A branch outside the table gets an empty code, and
// ReceiptBodyTag then returns the padded number without letters.
QString twoLetterCode(const QString& branch)
{
    static const std::pair<const char*, const char*> Towns[] = {
        {"Korvash", "KO"}, {"Dravell", "DR"}, {"Fenrock", "FE"}, {"Saltrey", "SA"}, {"Brimhollow", "BR"}};
    for (const auto& [town, code] : Towns)
        if (branch == QLatin1String(town))
            return QString::fromLatin1(code);
    return {};
}

// The two stock items that saveCoffinFlower accepts without a stock number chosen.
bool isProgramme(const QString& item)
{
    return item == QLatin1String("Programme - Hands") || item == QLatin1String("Programme - Doves");
}

/** A stock count held as text; empty counts as 0, and so does anything that is no number. */
qint64 onHand(const QString& text) { return text.trimmed().toLongLong(); }

} // namespace

// Pads the typed number to seven characters with zeros and puts the branch's letters in front:
// "123" at Korvash becomes "KO0000123". A longer number is not cut, and an empty one becomes seven
// zeros, so the lookup in `body` decides whether the tag exists.
QString ReceiptBodyTag(const QString& typed, const QString& branch)
{
    QString tag = typed;
    while (tag.size() < 7)
        tag.prepend(QLatin1Char('0'));
    return twoLetterCode(branch) + tag;
}

bool ReceiptAmountInBounds(const QString& amount)
{
    // Leading zeros are consumed before the first group, so they don't count towards the digit
    // limit: "0150.50" gives "150" and "50". An amount of nothing but zeros leaves that group
    // empty.
    static const QRegularExpression Amount(QStringLiteral("^0*([0-9]*)(?:[.,]([0-9]{2}))?$"));
    const QRegularExpressionMatch m = Amount.match(amount);
    if (!m.hasMatch())
        return false;
    const QString rands = m.captured(1);
    const QString cents = m.captured(2);
    const bool someCents = !cents.isEmpty() && cents != QLatin1String("00");
    // With no rand digits left the cents must be more than "00": "0.50" passes, while "0", "0.00"
    // and an empty text are refused.
    return rands.size() <= stock::MostPriceRandDigits && (!rands.isEmpty() || someCents);
}

// Adds the form to the bounds: at least one digit before the separator, and either no decimals or
// exactly two. "150", "150.50" and "150,50" pass; "150.5", ".50" and "1,500" do not.
bool ReceiptAmountAccepted(const QString& amount)
{
    static const QRegularExpression Amount(QStringLiteral("^[0-9]+([.,][0-9]{2})?$"));
    return Amount.match(amount).hasMatch() && ReceiptAmountInBounds(amount);
}

// Turns a typed amount into digits with an optional point and two decimals, or gives nothing when
// it can't be read that way. The number of characters behind the first comma decides what the
// comma means.
std::optional<QString> NormaliseReceiptAmount(const QString& typed)
{
    QString amount = typed;
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        const qsizetype after = amount.size() - comma - 1;
        // "150,50" has two characters behind the comma and becomes "150.50"; "1,500" has three and
        // becomes "1500". Other lengths, as in "1,5" or "1,500.50", are refused rather than
        // guessed at.
        if (after == 2)
            amount[comma] = QLatin1Char('.');
        else if (after == 3)
            amount.remove(comma, 1);
        else
            return std::nullopt;
    }
    static const QRegularExpression Amount(QStringLiteral("^[0-9]+(\\.[0-9]{2})?$"));
    if (!Amount.match(amount).hasMatch() || !ReceiptAmountInBounds(amount))
        return std::nullopt;
    return amount;
}

// The length stands for the authorisation: five characters or more count. The condition in
// updateUnauthorised tests the same limit in SQL, so the two have to change together.
bool ReceiptAuthorised(const QString& authname) { return authname.size() >= 5; }

// Cuts at the point and does not round: "99.95" becomes "99". A price without a point is returned
// trimmed.
QString WholeRandPrice(const QString& stored)
{
    const QString price = stored.trimmed();
    const qsizetype point = price.indexOf(QLatin1Char('.'));
    return point < 0 ? price : price.left(point);
}

// Returns the reason for refusing the card, or an empty text when the member may have the
// discount. The checks run in order and the first failure is reported, so a card with an inactive
// policy says so even if it wasn't scanned either.
QString CardMemberCheck(data::Connection& db, const QString& card, int cardcount)
{
    const QString noPolicy = QStringLiteral("No such policy"), notActive = QStringLiteral("Policy not active");
    if (card.size() != 8)
        return noPolicy;
    data::Query q(db, QStringLiteral("SELECT status, betmet FROM lededata WHERE lidno = :lidno"));
    q.bind("lidno", card).open();
    if (q.eof())
        return noPolicy;
    const QString status = q.field("status").asString();
    if (status != QLatin1String("3") && status != QLatin1String("8"))
        return notActive;
    if (q.field("betmet").asString() == QLatin1String("9"))
        return notActive;
    if (!CardScanned(cardcount))
        return QStringLiteral("Card not scanned");
    return {};
}

// Takes the number without storing a receipt; a branch that has no `branch` row gets an empty
// telephone. SaveNewReceipt doesn't use this, because it needs the counter and the insert in one
// transaction.
ReceiptNumber TakeReceiptNumber(data::Connection& db, const QString& branch)
{
    ReceiptNumber taken;
    taken.number = data::TakeBranchCounter(db, data::BranchCounter::funrec, branch);
    taken.branchTel = BranchTelephone(db, branch).value_or(QString());
    return taken;
}

// Inserts the receipt under the next number of its branch and returns that number with the
// branch's telephone. When `doubts` is given, earlier saves whose outcome is unknown are settled
// first, and this save is recorded there in case its own commit stays unanswered.
TakenReceipt SaveNewReceipt(data::Connection& db, const CapturedReceipt& r, receipts::DoubtsOfSave* doubts)
{
    QString columns, values;
    // The extra column names go into the SQL text itself, so they must be fixed names from the
    // code; their values are bound as `:c0`, `:c1` and so on, in the same order as the loop that
    // binds them below.
    for (std::size_t i = 0; i < r.columns.size(); ++i) {
        columns += QStringLiteral(", ") + QLatin1String(r.columns[i].first);
        values += QStringLiteral(", :c%1").arg(i);
    }
    TakenReceipt out;
    // The number and the row that uses it are stored together or not at all.
    data::RunRefusedAgain(db, [&] {
        // The block can run more than once, so each run starts with an empty result.
        out = {};
        // Under read committed each query sees what is committed when it runs, so the settling
        // below can find receipts stored while this transaction waited for the counter row.
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        const qint64 number = data::TakeHeldBranchCounter(db, data::BranchCounter::funrec, r.branch);
        out.branchTel = BranchTelephone(db, r.branch).value_or(QString());
        // The lost saves' transactions held this counter row too: they have
        // ended, and their receipts are there now or never will be.
        if (doubts)
            doubts->settle(db);
        data::Query insert = receipts::PaymentStatement(
            db,
            QStringLiteral("INSERT INTO funrec (RecNr, what, branch, `User`, RecDate, DateMod, "
                           "Payer, Amount, Balance, Comments")
                + columns
                + QStringLiteral(") VALUES (:recnr, :what, :branch, :user, :recdate, "
                                 "CURRENT_TIMESTAMP, :payer, :amount, '0', :comments")
                + values + QStringLiteral(")"));
        insert.bind("recnr", number).bind("what", r.what).bind("branch", r.branch).bind("user", r.user)
            .bind("recdate", r.recDate).bind("payer", r.payer).bind("amount", r.amount).bind("comments", r.comments);
        for (std::size_t i = 0; i < r.columns.size(); ++i)
            insert.bind(QStringLiteral("c%1").arg(i), r.columns[i].second);
        insert.execSql();
        // Built before the commit, while the row's id and number are known: if the commit gets no
        // answer, these are the details by which the receipt can be looked up later.
        receipts::ReceiptInDoubt doubt{
            r.what + QStringLiteral(" receipt"), receipts::CounterHolder(data::BranchCounter::funrec, r.branch),
            QString(), r.amount,
            {{receipts::ReceiptLedger::funrec, insert.lastInsertId(), QString::number(number), r.amount}}};
        doubt.payer = r.payer;
        receipts::CommitKeepingDoubt(t, doubts, std::move(doubt));
        // Set after the commit, so the result carries no number for a receipt that isn't stored.
        out.number = number;
    });
    return out;
}

// Nothing means there is no such branch, which differs from a branch found with an empty
// telephone.
std::optional<QString> BranchTelephone(data::Connection& db, const QString& branch)
{
    data::Query q(db, QStringLiteral("SELECT BranchTel FROM branch WHERE branchname = :b"));
    q.bind("b", branch).open();
    if (q.eof())
        return std::nullopt;
    return q.field("BranchTel").asString();
}

FuneralReceiptsScreen::FuneralReceiptsScreen(shell::TForm1& form, ui::RichEdit& receiptSlip,
                                             const ui::Label& companyLongName, receipts::DoubtWatch& doubts)
    : recfune(form, QStringLiteral("recfune"))
    , m_form(form)
    , m_receiptSlip(receiptSlip)
    , m_companyLongName(companyLongName)
    , m_doubts(doubts)
{
    placeControls();
    bindHandlers();
}

FuneralReceiptsScreen::~FuneralReceiptsScreen() = default;

void FuneralReceiptsScreen::placeControls()
{
    recfune.setBounds(4, 8, ReceiptsWidth, ReceiptsHeight);
    KindCaption.setCaption(QStringLiteral("Receipt Type :"));
    KindCaption.setBounds(16, 15, 110, ReceiptsRow - 3);
    ComboBox46.setItems({Funeral, CoffinFlower, Tombstone});
    // The three kinds only: a click beside the arrow drops the list down, nothing is typed.
    ComboBox46.setStyle(ui::ComboBox::Style::DropDownList);
    ComboBox46.setBounds(130, 12, 200, ReceiptsRow);

    capturePanel(Panel38, FunHeading, "Funeral Receipt", FunNotice, Cancel);
    field(FunCaptions[0], "Deceased :", Edit245, 0, 0);
    field(FunCaptions[1], "Id No :", Edit246, 0, 1);
    field(FunCaptions[2], "Mortuary Number :", Edit247, 0, 2);
    field(FunCaptions[3], "Payer Name :", Edit248, 1, 0);
    field(FunCaptions[4], "Amount :", Edit249, 1, 1);
    field(FunCaptions[5], "Contact Tel Nr :", Edit250, 1, 2);
    memo(FunCaptions[6], richedit6, 4);
    Label1687.setCaption(QStringLiteral("No such Body !"));
    Label1687.setBold(true);
    Label1687.setFontColour(ui::colour::Red);
    // Row 3 of the left column, directly below the Mortuary Number box; this panel has no box of
    // its own there.
    Label1687.setBounds(LeftCaption + CaptionWidth + 4, 44 + 3 * RowStep + 3, BoxWidth, ReceiptsRow - 3);
    Label1687.hide();

    capturePanel(Panel39, StoneHeading, "Tombstone Receipt", StoneNotice, Button567);
    field(StoneCaptions[0], "Payer Name :", Edit251, 0, 0);
    field(StoneCaptions[1], "Id Nr :", Edit252, 0, 1);
    field(StoneCaptions[2], "Payer Tel Nr :", Edit417, 0, 2);
    field(StoneCaptions[3], "Deceased Id nr", Edit634, 0, 3);
    field(StoneCaptions[4], "Amount :", Edit253, 1, 0);
    field(StoneCaptions[5], "Stone Nr :", Edit254, 1, 1);
    field(StoneCaptions[6], "Job Nr :", Edit255, 1, 2);
    memo(StoneCaptions[7], richedit7, 4);

    capturePanel(Panel40, CofHeading, "Coffin / Flower Receipt", CofNotice, Button550);
    field(CofCaptions[0], "Payer Name :", Edit256, 0, 0);
    field(CofCaptions[1], "Id Nr :", Edit257, 0, 1);
    field(CofCaptions[2], "Item Sold :", Edit258, 0, 2);
    field(CofCaptions[3], "Mortuary Nr :", Edit423, 0, 3);
    field(CofCaptions[4], "Coffin :", ComboBox191, 1, 0);
    field(CofCaptions[5], "Coffin Stock Nr", ComboBox237, 1, 1);
    field(CofCaptions[6], "Amount Paid :", Edit259, 1, 3);
    ComboBox237.setStyle(ui::ComboBox::Style::DropDownList);
    CheckBox538.setCaption(QStringLiteral("Scan member card for discount"));
    CheckBox538.setBounds(RightCaption, 44 + 2 * RowStep, CaptionWidth + 4 + 120, ReceiptsRow);
    // The check box ends at 654 and the card box runs from 658 to 754, level with the right edge
    // of the other boxes. Both share row 2, which is why the amount sits on row 3.
    Edit753.setBounds(RightCaption + CaptionWidth + 4 + 124, 44 + 2 * RowStep, BoxWidth - 124, ReceiptsRow);
    Edit753.hide();
    memo(CofCaptions[7], Richedit8, 4);
    Label2606.setBold(true);
    Label2606.setFontColour(ui::colour::Red);
    // 8 pixels below the memo, which starts at row 4 and is 90 high.
    Label2606.setBounds(LeftCaption, 44 + 4 * RowStep + 98, 400, ReceiptsRow - 3);

    // The authorisation list and the re-print panel open over the capture panels.
    Panel41.setBounds(8, PanelTop, PanelWidth, PanelHeight);
    Panel193.setBounds(8, PanelTop, PanelWidth, PanelHeight);
    for (ui::Panel* p : {&Panel38, &Panel39, &Panel40, &Panel41, &Panel193})
        p->hide();
    placeAuthList();
    placeReprint();

    button(PrintFunRec, "Save", 16);
    button(CancelPrintFun, "Cancel", 124);
    button(Reprintfun, "Re-Print", 232);
    button(Button533, "Authorize", 340);
    // The hidden markers, out of the way of the buttons.
    int markerLeft = ReceiptsWidth - 3 * 62;
    for (ui::Label* marker : {&Label2900, &Label2899, &Label2901}) {
        marker->setCaption(NewReceipt);
        marker->setBounds(markerLeft, ReceiptsHeight - ReceiptsButtonHeight - 10, 58, ReceiptsRow - 3);
        marker->hide();
        markerLeft += 62;
    }
}

void FuneralReceiptsScreen::bindHandlers()
{
    ComboBox46.onChange = [this] { combobox46Change(); };
    // Runs when the operator leaves the box, so a typed description is looked up once and not at
    // each keystroke.
    ComboBox191.onExit = [this] { ComboBox191Exit(); };
    ComboBox237.onChange = [this] { ComboBox237Change(); };
    CheckBox538.onClick = [this] { CheckBox538Click(); };
    Edit753.onKeyDown = [this](int& key, ui::Shift) { Edit753KeyDown(key); };
    Edit753.onChange = [this] { Edit753Change(); };
    PrintFunRec.onClick = [this] { PrintFunRecClick(); };
    CancelPrintFun.onClick = [this] { CancelPrintFunClick(); };
    // The panels' own cancel buttons hide just the panel; the screen stays open and the marker
    // keeps its value.
    Cancel.onClick = [this] { Panel38.hide(); };
    Button567.onClick = [this] { Panel39.hide(); };
    Button550.onClick = [this] { Panel40.hide(); };
}

QString FuneralReceiptsScreen::branch() const { return m_form.login.UserBranch; }

// Each row names the user, the machine and the member currently selected in the form, as they are
// at the moment of the call.
void FuneralReceiptsScreen::audit(const QString& description)
{
    const shell::LoginState& login = m_form.login;
    data::WriteAuditRow(m_form.db(), {login.UserName, login.mymac, m_form.member.CurrentMem}, description);
}

void FuneralReceiptsScreen::PrintReceipt1Click()
{
    // Must come before a kind is chosen: a `tranid` left from earlier would make combobox46Change
    // return early and Save update that old receipt.
    for (ui::Label* marker : {&Label2900, &Label2899, &Label2901})
        marker->setCaption(NewReceipt);
    // Hidden until combobox46Change has shown a panel for a new receipt, so there is nothing to
    // save before a kind is chosen.
    PrintFunRec.hide();
    PrintFunRec.setEnabled(true);
    Edit249.setEnabled(true);
    CancelPrintFun.setEnabled(true);
    Reprintfun.setEnabled(true);
    recfune.show();
    recfune.bringToFront();
    for (ui::Panel* p : {&Panel38, &Panel39, &Panel40, &Panel41, &Panel193})
        p->hide();
    // This text is none of the three kinds, so neither combobox46Change nor the save would act on
    // it.
    ComboBox46.showValue(QStringLiteral("Select Here !"));
    for (ui::Edit* e : {&Edit245, &Edit246, &Edit247, &Edit248, &Edit249, &Edit250})
        e->setText(QString());
    richedit6.clear();
    audit(QStringLiteral("Funeral Receipt Started."));
}

void FuneralReceiptsScreen::combobox46Change()
{
    // Reset on each choice, even one that returns early below, so a card's count does not carry
    // over to the next receipt.
    cardcount = 100;
    const QString kind = ComboBox46.text();
    ui::Panel* panel = nullptr;
    const ui::Label* marker = nullptr;
    if (kind == Funeral) {
        panel = &Panel38;
        marker = &Label2900;
    } else if (kind == Tombstone) {
        panel = &Panel39;
        marker = &Label2899;
    } else if (kind == CoffinFlower) {
        panel = &Panel40;
        marker = &Label2901;
    } else {
        return;
    }
    // A stored receipt is being changed under this kind; its boxes must keep their contents, so
    // nothing is cleared or reopened.
    if (marker->caption() != NewReceipt)
        return;
    // A new receipt's panel takes money: the desk's doubts are looked up first.
    if (!m_doubts.opening())
        return;
    PrintFunRec.show();
    CancelPrintFun.show();
    Panel41.hide();
    for (ui::Panel* p : {&Panel38, &Panel39, &Panel40})
        p->setVisible(p == panel);
    panel->bringToFront();
    if (panel == &Panel38) {
        for (ui::Edit* e : {&Edit245, &Edit246, &Edit247, &Edit248, &Edit249, &Edit250})
            e->setText(QString());
        richedit6.clear();
        Label1687.hide();
    } else if (panel == &Panel39) {
        for (ui::Edit* e : {&Edit251, &Edit252, &Edit253, &Edit254, &Edit255, &Edit417, &Edit634})
            e->setText(QString());
        richedit7.clear();
    } else {
        // The list is kept once it holds three entries or more; with fewer, the stock is read
        // again on each visit to this panel. New stock therefore need not appear until the list is
        // rebuilt.
        if (ComboBox191.count() < 3) {
            data::Query q(m_form.db(), QStringLiteral("SELECT description FROM stock WHERE branch = :b "
                                                      "AND UPPER(stockcode) LIKE :prefix ORDER BY tranid"));
            QStringList items;
            // One query for each prefix, not a single query with OR, keeps all CF items ahead of
            // the PR items; within a prefix they follow `tranid`.
            for (const char* prefix : {"CF%", "PR%"}) {
                q.bind("b", branch()).bind("prefix", prefix).open();
                for (; !q.eof(); q.next())
                    items << q.field("description").asString();
            }
            ComboBox191.setItems(items);
        }
        ComboBox191.setText(QString());
        ComboBox237.clearItems();
        ComboBox237.setText(QString());
        for (ui::Edit* e : {&Edit256, &Edit257, &Edit258, &Edit259, &Edit423})
            e->setText(QString());
        Richedit8.clear();
        CheckBox538.setChecked(false);
        CheckBox538.show();
        Edit753.hide();
        Label2606.setCaption(QString());
    }
}

// Fills in the amount and the free stock numbers for the coffin named in the box. The amount is
// overwritten each time the box is left, and emptied when the branch has no stock row with that
// description.
void FuneralReceiptsScreen::ComboBox191Exit()
{
    data::Query q(m_form.db(), QStringLiteral("SELECT SellPrice, specsell FROM stock WHERE description = :d "
                                              "AND branch = :b ORDER BY tranid LIMIT 1"));
    q.bind("d", ComboBox191.text()).bind("b", branch()).open();
    if (q.eof()) {
        Edit259.setText(QString());
    } else {
        // The special price needs all three at the moment the box is left: the box ticked, a count
        // that passes as scanned, and eight characters in the card box. Whether the policy is
        // active is not asked here but in CardMemberCheck on saving.
        const bool special = CheckBox538.checked() && CardScanned(cardcount) && Edit753.text().size() == 8;
        Edit259.setText(WholeRandPrice(q.field(special ? "specsell" : "SellPrice").asString()));
    }
    // Emptied before the length test, so a stock number of the previous coffin can't stay behind
    // with the new one.
    ComboBox237.clearItems();
    ComboBox237.setText(QString());
    // Descriptions of three characters or fewer are not looked up and leave the list empty. A unit
    // is free while `used` is null.
    if (ComboBox191.text().size() > 3) {
        data::Query units(m_form.db(), QStringLiteral("SELECT itemnr FROM stockitem WHERE description = :d "
                                                      "AND branch = :b AND used IS NULL ORDER BY itemnr"));
        units.bind("d", ComboBox191.text()).bind("b", branch()).open();
        QStringList numbers;
        for (; !units.eof(); units.next())
            numbers << units.field("itemnr").asString();
        ComboBox237.setItems(numbers);
    }
}

// With no stock number chosen the discount tick is taken off again.
void FuneralReceiptsScreen::ComboBox237Change()
{
    if (ComboBox237.itemIndex() >= 0)
        CheckBox538.show();
    else
        CheckBox538.setChecked(false);
}

void FuneralReceiptsScreen::CheckBox538Click()
{
    if (CheckBox538.checked()) {
        Edit753.show();
        Edit753.setText(QString());
        // Set before the card is read; the P key sets it back to 0 and each non-empty change of
        // the box adds one.
        cardcount = 20;
        // The box needs the focus so that what the card reader or the keyboard sends lands in it.
        Edit753.setFocus();
    } else {
        Edit753.hide();
        Edit256.setFocus();
    }
}

// P empties the box and starts the count again at 0; space empties the box and leaves the count.
// Either character can still arrive as text, and Edit753Change then wipes it.
void FuneralReceiptsScreen::Edit753KeyDown(int& key)
{
    if (key == Qt::Key_P) {
        Edit753.setText(QString());
        cardcount = 0;
    } else if (key == Qt::Key_Space) {
        Edit753.setText(QString());
    }
}

void FuneralReceiptsScreen::Edit753Change()
{
    const QString text = Edit753.text();
    // An emptied box does not count as input, so clearing it in code leaves `cardcount` alone.
    if (text.isEmpty())
        return;
    // Counts changes, not characters: text that arrives in one piece adds one, while eight
    // characters typed singly add eight. A P that reaches the box is counted as well before it is
    // wiped.
    ++cardcount;
    if (text.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 || text == QLatin1String(" "))
        Edit753.setText(QString());
}

void FuneralReceiptsScreen::CancelPrintFunClick()
{
    audit(QStringLiteral("Funeral Receipt cancel."));
    recfune.hide();
}

// Rewrites a stored receipt and returns whether a row was changed. False means that the receipt
// has been authorised in the meantime or no longer exists. `assignments` is SQL text, so it must
// be fixed text from the code, and each placeholder in it needs an entry of the same name in
// `values`.
bool FuneralReceiptsScreen::updateUnauthorised(const QString& tranid, const QString& assignments,
                                               const std::initializer_list<std::pair<const char*, QString>>& values)
{
    // One conditional update: an authorisation between reading and writing is never written over.
    data::Query q = receipts::NoMoneyStatement(
        m_form.db(), receipts::NoMoney::SameAgain,
        QStringLiteral("UPDATE funrec SET ") + assignments
            + QStringLiteral(", DateMod = CURRENT_TIMESTAMP WHERE tranid = :tranid "
                             "AND (authname IS NULL OR CHAR_LENGTH(authname) < 5)"));
    for (const auto& [name, value] : values)
        q.bind(name, value);
    // A marker text that is no number would become 0 here.
    q.bind("tranid", tranid.toLongLong());
    return q.execSql() > 0;
}

void FuneralReceiptsScreen::PrintFunRecClick()
{
    PrintFunRec.setEnabled(false);
    Edit249.setEnabled(false);
    CancelPrintFun.setEnabled(true);
    Reprintfun.setEnabled(false);
    // However the save ends, the operator can save again.
    struct Reenable
    {
        FuneralReceiptsScreen& s;
        ~Reenable()
        {
            s.PrintFunRec.setEnabled(true);
            s.Edit249.setEnabled(true);
            s.CancelPrintFun.setEnabled(true);
            s.Reprintfun.setEnabled(true);
        }
    } reenable{*this};
    audit(QStringLiteral("Funeral Receipt click save."));
    const QString kind = ComboBox46.text();
    // Becomes false when takeReceipt returns nothing. A save refused for an empty box or a bad
    // amount returns true as well, so the "Done" row marks the end of the click and does not prove
    // that a receipt was stored.
    bool reached = true;
    if (kind == Funeral)
        reached = saveFuneral();
    else if (kind == Tombstone)
        reached = saveTombstone();
    else if (kind == CoffinFlower)
        reached = saveCoffinFlower();
    if (reached)
        audit(QStringLiteral("Funeral Receipt Done."));
}

// The common end of the three saves for a new receipt. On success it stores the telephone, writes
// the audit texts in `after`, hides the panel and the Save button and returns the number. Without
// a result it returns nothing, and the caller must not report the receipt as saved.
std::optional<TakenReceipt> FuneralReceiptsScreen::takeReceipt(const CapturedReceipt& r, ui::Panel& panel,
                                                               std::initializer_list<const char*> after)
{
    // The desk's doubts on the branch's counter are looked up first; this receipt is one of its own.
    receipts::DoubtsOfSave done;
    TakenReceipt taken;
    // The first function does the save and fills `taken`; the second closes the panel when the
    // receipt's fate is unknown, since saving again could then store the payment twice.
    if (!m_doubts.take(
            {this, receipts::CounterHolder(data::BranchCounter::funrec, r.branch)}, done,
            [&](receipts::DoubtsOfSave& d) { taken = SaveNewReceipt(m_form.db(), r, &d); },
            [&] {
                // Closed: Save is not offered again for a receipt that may be stored.
                panel.hide();
                PrintFunRec.hide();
            },
            SaveLost, SaveUnknown))
        return std::nullopt;
    // The telephone read with the number is the one the slips print.
    m_form.login.BrTel = taken.branchTel;
    for (const char* text : after)
        audit(QString::fromLatin1(text));
    // Hiding both here means that a second click can't store the same receipt again; the next one
    // starts by choosing a kind.
    panel.hide();
    PrintFunRec.hide();
    return taken;
}

// Says nothing when the receipt printer is installed. The receipt is already stored by now, so
// both warnings begin with that and neither asks for another save.
void FuneralReceiptsScreen::savedWithoutSlipPrinter(qint64 receiptNo)
{
    // Without the slip printer nothing else would show that the save is done.
    print::AnswerTime time;
    try {
        if (m_form.printers->installed(QString::fromLatin1(print::ReceiptPrinter), time))
            return;
    } catch (const print::PrinterNotAnswering&) {
        // Both texts go into one `arg` call, which fills them in a single pass, so a percent sign
        // inside the second text is not taken for a placeholder.
        m_form.desktop().warning(QStringLiteral("Receipt %1 is saved. %2: its slip is printed when the receipt is "
                                                "authorised, once the printer answers.")
                                     .arg(QString::number(receiptNo), receipts::NotAnsweredText()));
        return;
    }
    m_form.desktop().warning(QStringLiteral("Receipt %1 is saved. No printer named \"Receipt\" is installed: "
                                            "its slip cannot be printed.")
                                 .arg(receiptNo));
}

// Gathers the captions of all empty boxes before it speaks, so the operator gets one message, such
// as "Please fill in: Payer Name, Amount." It returns true when nothing is missing. A box holding
// just spaces counts as filled in.
bool FuneralReceiptsScreen::allFilledIn(std::initializer_list<std::pair<const ui::Edit*, const char*>> boxes)
{
    QStringList empty;
    for (const auto& [box, caption] : boxes)
        if (box->text().isEmpty())
            empty << QString::fromLatin1(caption);
    if (!empty.isEmpty())
        m_form.desktop().information(
            QStringLiteral("The receipt is not saved. Please fill in: %1.").arg(empty.join(QStringLiteral(", "))));
    return empty.isEmpty();
}

void FuneralReceiptsScreen::refuseAmount()
{
    // The highest amount is written as a row of nines as long as the digit limit, so the message
    // follows the constant: a limit of five digits would read 99999.99.
    m_form.desktop().warning(QStringLiteral("The amount must be whole rands, or rands and two decimals "
                                            "(such as 150 or 150.50), more than 0 and at most %1.99 rands: "
                                            "the receipt is not saved.")
                                 .arg(QString(stock::MostPriceRandDigits, QLatin1Char('9'))));
}

// Updates the loaded receipt or takes a new one. It returns false when takeReceipt gave no result
// and true in the other cases, refusals included.
bool FuneralReceiptsScreen::saveFuneral()
{
    if (Label2900.caption() != NewReceipt) {
        if (!ReceiptAmountAccepted(Edit249.text())) {
            refuseAmount();
            return true;
        }
        if (updateUnauthorised(Label2900.caption(),
                               QStringLiteral("Payer = :payer, Amount = :amount, Comments = :comments, "
                                              "deceased = :deceased, decid = :decid, MortNo = :mortno, "
                                              "payerCont = :payercont"),
                               {{"payer", Edit248.text()}, {"amount", Edit249.text()}, {"comments", richedit6.text()},
                                {"deceased", Edit245.text()}, {"decid", Edit246.text()}, {"mortno", Edit247.text()},
                                {"payercont", Edit250.text()}})) {
            // The panel closes and the marker returns to "0" after a successful update; otherwise
            // both stay, and the operator still sees what was typed.
            Panel38.hide();
            Label2900.setCaption(NewReceipt);
        }
        return true;
    }
    // The same tag serves the lookup in `body` and the stored `MortNo`, so a new receipt points at
    // a body that was found.
    const QString tag = ReceiptBodyTag(Edit247.text(), branch());
    data::Query body(m_form.db(), QStringLiteral("SELECT tranid FROM body WHERE bodytag = :tag LIMIT 1"));
    body.bind("tag", tag).open();
    // Asked before the boxes are checked, so an unknown or empty mortuary number shows the red
    // label rather than the list of missing boxes.
    if (body.eof()) {
        Label1687.show();
        return true;
    }
    Label1687.hide();
    // The contact telephone is not in the list and may stay empty.
    if (!allFilledIn({{&Edit245, "Deceased"}, {&Edit246, "Id No"}, {&Edit247, "Mortuary Number"},
                      {&Edit248, "Payer Name"}, {&Edit249, "Amount"}}))
        return true;
    const std::optional<QString> amount = NormaliseReceiptAmount(Edit249.text());
    if (!amount) {
        refuseAmount();
        return true;
    }
    // Puts the normalised form back in the box, so the screen shows the amount that is stored:
    // after typing "1,500" the operator sees "1500".
    Edit249.setText(*amount);
    audit(QStringLiteral("Funeral Receipt data ok, get next rec."));
    const std::optional<TakenReceipt> taken = takeReceipt(
        {.what = Funeral,
         .branch = branch(),
         .user = m_form.login.UserName,
         .payer = Edit248.text(),
         .amount = *amount,
         .comments = richedit6.text(),
         .recDate = m_form.desktop().clock().now().date(),
         .columns = {{"deceased", Edit245.text()}, {"decid", Edit246.text()}, {"MortNo", tag},
                     {"payerCont", Edit250.text()}}},
        Panel38, {"Funeral Receipt data ok, have rec nr.", "Funeral Receipt receipt inserted."});
    if (!taken)
        return false;
    savedWithoutSlipPrinter(taken->number);
    return true;
}

// Follows the pattern of saveFuneral for its own panel and marker, without a lookup in `body`.
bool FuneralReceiptsScreen::saveTombstone()
{
    if (Label2899.caption() != NewReceipt) {
        if (!ReceiptAmountAccepted(Edit253.text())) {
            refuseAmount();
            return true;
        }
        if (updateUnauthorised(Label2899.caption(),
                               QStringLiteral("Payer = :payer, Amount = :amount, Comments = :comments, "
                                              "stonenr = :stonenr, jobnr = :jobnr, stonetel = :stonetel, "
                                              "decid = :decid"),
                               {{"payer", Edit251.text()}, {"amount", Edit253.text()}, {"comments", richedit7.text()},
                                {"stonenr", Edit254.text()}, {"jobnr", Edit255.text()}, {"stonetel", Edit417.text()},
                                {"decid", Edit634.text()}})) {
            Panel39.hide();
            Label2899.setCaption(NewReceipt);
        }
        return true;
    }
    // The payer's telephone and the deceased's id number are left out of the check and may be
    // empty.
    if (!allFilledIn({{&Edit251, "Payer Name"}, {&Edit252, "Id Nr"}, {&Edit253, "Amount"}, {&Edit254, "Stone Nr"},
                      {&Edit255, "Job Nr"}}))
        return true;
    // The amount is tested here but not rewritten, so "1,500", which the other two kinds turn into
    // "1500" on a new receipt, is refused.
    if (!ReceiptAmountAccepted(Edit253.text())) {
        refuseAmount();
        return true;
    }
    audit(QStringLiteral("Funeral Receipt data ok, get rec."));
    const std::optional<TakenReceipt> taken = takeReceipt(
        {.what = Tombstone,
         .branch = branch(),
         .user = m_form.login.UserName,
         .payer = Edit251.text(),
         .amount = Edit253.text(),
         .comments = richedit7.text(),
         .recDate = m_form.desktop().clock().now().date(),
         .columns = {{"stonenr", Edit254.text()}, {"jobnr", Edit255.text()}, {"stonetel", Edit417.text()},
                     {"decid", Edit634.text()}}},
        Panel39, {"Funeral Receipt have rec.", "Funeral Receipt inserted, start print."});
    if (!taken)
        return false;
    savedWithoutSlipPrinter(taken->number);
    return true;
}

// The longest of the three saves: for a new receipt it checks the stock, the stock number and the
// member card before the boxes and the amount. Each check that fails leaves the panel open for
// correction.
bool FuneralReceiptsScreen::saveCoffinFlower()
{
    if (Label2901.caption() != NewReceipt) {
        if (!ReceiptAmountAccepted(Edit259.text())) {
            refuseAmount();
            return true;
        }
        if (updateUnauthorised(Label2901.caption(),
                               QStringLiteral("Payer = :payer, Amount = :amount, Comments = :comments, item = :item, "
                                              "cofname = :cofname, MortNo = :mortno, decid = :decid, itemnr = :itemnr"),
                               {{"payer", Edit256.text()}, {"amount", Edit259.text()}, {"comments", Richedit8.text()},
                                {"item", Edit258.text()}, {"cofname", ComboBox191.text()}, {"mortno", Edit423.text()},
                                {"decid", Edit257.text()}, {"itemnr", ComboBox237.text()}})) {
            Panel40.hide();
            Label2901.setCaption(NewReceipt);
        }
        return true;
    }
    // An empty box, or text that isn't an entry of the list, has no index; the stock checks are
    // then skipped and the sale rests on the Item Sold box.
    const bool chosen = ComboBox191.itemIndex() >= 0;
    if (chosen) {
        data::Query stock(m_form.db(), QStringLiteral("SELECT onhand FROM stock WHERE description = :d "
                                                      "AND branch = :b ORDER BY tranid LIMIT 1"));
        // Takes the row with the lowest `tranid`, as ComboBox191Exit does for the price, so price
        // and stock come from the same row when a description occurs twice.
        stock.bind("d", ComboBox191.text()).bind("b", branch()).open();
        // A missing stock row is treated like an empty shelf, and so is a count of 0 or less.
        if (stock.eof() || onHand(stock.field("onhand").asString()) < 1) {
            ComboBox191.setText(QStringLiteral("This Coffin No Stock !"));
            return true;
        }
        // A coffin needs one of its stock numbers chosen; the programmes are let through without
        // one. The save ends here without a message.
        if (ComboBox237.itemIndex() < 0 && !isProgramme(ComboBox191.text()))
            return true;
    }
    // Cleared first, so the reason of an earlier refusal does not stay on screen after the card is
    // accepted.
    Label2606.setCaption(QString());
    if (CheckBox538.checked()) {
        // The card is judged again at the moment of saving, against the database and the current
        // count. The amount in the box is not recalculated from the result.
        const QString failed = CardMemberCheck(m_form.db(), Edit753.text(), cardcount);
        if (!failed.isEmpty()) {
            Label2606.setCaption(failed);
            return true;
        }
    }
    if (!allFilledIn({{&Edit256, "Payer Name"}, {&Edit257, "Id Nr"}, {&Edit258, "Item Sold"}, {&Edit259, "Amount Paid"}}))
        return true;
    const std::optional<QString> amount = NormaliseReceiptAmount(Edit259.text());
    if (!amount) {
        refuseAmount();
        return true;
    }
    // As with the funeral receipt, the box then shows exactly what is written to `funrec`.
    Edit259.setText(*amount);
    audit(QStringLiteral("Funeral Receipt data ok, get rec."));
    // The counter is read and raised with the insert; both rows are kept for the trail.
    const std::optional<TakenReceipt> taken = takeReceipt(
        {.what = CoffinFlower,
         .branch = branch(),
         .user = m_form.login.UserName,
         .payer = Edit256.text(),
         .amount = *amount,
         .comments = Richedit8.text(),
         .recDate = m_form.desktop().clock().now().date(),
         .columns = {{"item", Edit258.text()}, {"MortNo", Edit423.text()}, {"cofname", ComboBox191.text()},
                     {"itemnr", ComboBox237.text()}, {"decid", Edit257.text()}}},
        Panel40, {"Funeral Receipt have new rec.", "Funeral Receipt branch updated."});
    if (!taken)
        return false;
    // Reached with a stored receipt in hand, so the number in the warning is a real one.
    savedWithoutSlipPrinter(taken->number);
    return true;
}

} // namespace tombstones
