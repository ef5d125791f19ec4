/*
 * Handles the request for a new membership card from the member screen, free or against a fee.
 * Opening the panel reads the member's card history and picks one of three cases, which decides
 * the messages and buttons shown. A free request is one insert. A paid one goes through the
 * receipt panel, where the counter number, receipt and request are stored in one transaction; only
 * then are the panels closed and the slip composed, shown and, with the printer on, printed. The
 * stored request is what the card print queue later reads.
 */
#include "memberdocs/cardrequests.h"

#include "data/branchcounter.h"
#include "data/query.h"
#include "data/transaction.h"
#include "members/memberscreen.h"
#include "print/canvas.h"
#include "print/printthread.h"
#include "print/receiptslip.h"
#include "receipts/counterreceipt.h"
#include "receipts/moneytables.h"
#include "receipts/paiduntil.h"
#include "receipts/doubtwatch.h"
#include "receipts/slipnotes.h"
#include "shell/tform1.h"
#include "ui/desktop.h"
#include "ui/layout.h"

namespace memberdocs {

namespace {

// The print queue finds requests by this same text, so the two have to stay equal.
constexpr char Waiting[] = "Waiting";
constexpr char Quellmar[] = "Quellmar";

QString gridTime(const data::Query& q, const char* column)
{
    const QDateTime t = q.field(column).asDateTime();
    // A value that is no valid time gives an empty cell. The year comes first in this grid.
    return t.isValid() ? t.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")) : QString();
}

} // namespace

// The order of the tests is the rule: a waiting request refuses another one, whatever the count or
// branch. After that "0" cards is free in each branch, "2" is free at head office, and "2" in
// another branch must be paid for. The caller passes the operator's branch, not the member's.
CardRequestCase ChooseCardRequestCase(bool waiting, const QString& cardsPrinted, const QString& branch)
{
    if (waiting)
        return CardRequestCase::AlreadyWaiting;
    if (cardsPrinted != QLatin1String("0") && branch != QLatin1String(data::HeadOffice))
        return CardRequestCase::MustPay;
    return CardRequestCase::Free;
}

// Printed cards come first, then the waiting requests with "N.P." where the card number would be.
// ReqCardClick() recognises a waiting request by that text, so changing it here means changing it
// there. The columns follow the headings of st4.
std::vector<QStringList> CardHistory(data::Connection& db, const QString& member)
{
    std::vector<QStringList> rows;
    data::Query cards(db, QStringLiteral("SELECT cardNr, Printdate, `operator`, requester FROM cards "
                                         "WHERE lidno = :lidno ORDER BY tranid"));
    cards.bind("lidno", member);
    for (cards.open(); !cards.eof(); cards.next())
        rows.push_back({cards.field("cardNr").asString(), gridTime(cards, "Printdate"),
                        cards.field("operator").asString(), cards.field("requester").asString()});
    data::Query requests(db, QStringLiteral("SELECT Reqdate, `operator` FROM cardrequest "
                                            "WHERE lidno = :lidno AND `status` = :waiting ORDER BY tranid"));
    requests.bind("lidno", member).bind("waiting", Waiting);
    for (requests.open(); !requests.eof(); requests.next())
        rows.push_back({QStringLiteral("N.P."), gridTime(requests, "Reqdate"), requests.field("operator").asString(),
                        QString()});
    return rows;
}

void InsertCardRequest(data::Connection& db, const QString& member, const QString& operatorName,
                       const QString& receiptNo)
{
    data::Query ins(db, QStringLiteral("INSERT INTO cardrequest (lidno, Reqdate, `operator`, `status`, receiptNr) "
                                       "VALUES (:lidno, CURRENT_TIMESTAMP, :operator, :waiting, :receipt)"));
    // Without a transaction of its own, this insert belongs to the one TakeCardPayment() has open;
    // NoPayClick() calls it alone.
    ins.bind("lidno", member).bind("operator", operatorName).bind("waiting", Waiting).bind("receipt", receiptNo);
    ins.execSql();
}

CardPaymentTaken TakeCardPayment(data::Connection& db, const CardPayment& p, receipts::DoubtsOfSave* doubts)
{
    // The number, its receipt and the paid request are stored together or
    // not at all, the counter's rows held until the commit.
    CardPaymentTaken out;
    data::RunRefusedAgain(db, [&] {
        // The block can be run again after a refusal, so each run starts from an empty result and
        // a new transaction, and takes its number anew.
        out = {};
        data::Transaction t(db, data::Transaction::Isolation::ReadCommitted);
        const qint64 n = data::TakeHeldBranchCounter(db, data::BranchCounter::cardrec, p.branch);
        // The lost saves' transactions held these rows too: they have ended.
        if (doubts)
            doubts->settle(db);
        data::Query ins = receipts::PaymentStatement(
            db,
            QStringLiteral("INSERT INTO cardreceipt (Lidno, receiptnr, amount, `date`, `operator`, "
                           "Mac, branch) VALUES (:lidno, :nr, :amount, CURRENT_TIMESTAMP, :operator, "
                           ":mac, :branch)"));
        ins.bind("lidno", p.member)
            .bind("nr", QString::number(n))
            .bind("amount", p.amount)
            .bind("operator", p.operatorName)
            .bind("mac", p.mac)
            .bind("branch", p.branch);
        ins.execSql();
        // The id is read before the request is inserted, because that second insert may replace
        // the connection's last inserted id. It goes into the doubt's record to name this receipt
        // row.
        const qint64 row = ins.lastInsertId();
        InsertCardRequest(db, p.member, p.operatorName, QString::number(n));
        receipts::CommitKeepingDoubt(t, doubts, receipts::ReceiptInDoubt{
                QString::fromLatin1(receipts::DoubtCardFee), CardCounterRow(p.branch), p.member, p.amount,
                {{receipts::ReceiptLedger::cardreceipt, row, QString::number(n), p.amount}}});
        // Set after the commit has returned, so a save that throws hands no number on to a slip.
        out.number = n;
    });
    return out;
}

QString CardCounterRow(const QString& branch)
{
    // The doubt recorded at the commit and the lookup in Button26Click() both take their key from
    // here, so they name the same counter.
    return receipts::CounterHolder(data::BranchCounter::cardrec, branch);
}

QStringList ComposeCardSlip(const CardSlipValues& v)
{
    const bool quellmar = v.branch == QLatin1String(Quellmar);
    QStringList out;
    // value() gives an empty text past the end of the list, so a shorter header still takes four
    // lines; the footer below works alike. Outside the festive season the slip has 4 + 16 + 4 = 24
    // lines.
    for (int i = 0; i < 4; ++i)
        out << v.header.value(i);
    // The parentheses confine the choice to the company's name, since + binds tighter than the
    // conditional. A Quellmar receipt names a fixed company in place of the member's, and gets no
    // festive lines below.
    out << QStringLiteral(" ") << QStringLiteral("Branch :  ") + v.branch << QStringLiteral("Tel :  ") + v.branchTel
        << QStringLiteral("Cashier :  ") + v.cashier << QStringLiteral(" Member Nr : ") + v.member
        << QStringLiteral(" Company : ") + (quellmar ? QStringLiteral("Aurel") : v.company)
               + QStringLiteral("   Policy : ") + v.policy
        << QStringLiteral(" Receipt Nr : ") + v.receiptNo << QStringLiteral(" Payment Received : R") + v.amount
        << QStringLiteral(" Paid On : ") + data::DateDdMmYyyy(v.today) << QStringLiteral(" ")
        << QStringLiteral("    Payment received for : ") << QStringLiteral(" replacement membership card.")
        << QStringLiteral(" Member Nr :") + v.member << QString(32, QLatin1Char(' ')) + QChar(0x00A4) + QLatin1Char(' ')
        << QStringLiteral("Thank you for your support.  ") << QStringLiteral(" ");
    for (int i = 0; i < 4; ++i)
        out << v.footer.value(i);
    if (print::FestiveSeason(v.today) && !quellmar) {
        out << QStringLiteral(" ") << QStringLiteral(" ")
            << QString(5, QLatin1Char(' ')) + v.companyName + QStringLiteral(" wishes you a  ")
            << QStringLiteral("   wonderful festive season")
            << print::ProsperousLine(v.today) << QStringLiteral(" ");
    }
    return out;
}

void DrawCardSlip(print::Canvas& canvas, const QStringList& lines, int spacing, const QImage& logo,
                  const QString& company)
{
    // The company's name is drawn twice in turned type, at the same distance across and at 5 and
    // 200 down. The turned font has to be set before these two texts.
    print::Font turned;
    turned.size = 10;
    turned.angle = 270;
    canvas.setFont(turned);
    canvas.textOut(400, 5, company);
    canvas.textOut(400, 200, company);
    receipts::DrawPlainSlip(canvas, lines, spacing, logo, QString());
}

CardRequests::CardRequests(shell::TForm1& form, members::MemberScreen& memberScreen, ui::RichEdit& receiptSlip,
                           receipts::DoubtWatch& doubts)
    : m_form(form)
    , m_members(memberScreen)
    , m_receiptSlip(receiptSlip)
    , m_doubts(doubts)
    , NewCard(memberScreen.HomeTab, QStringLiteral("NewCard"))
    , st4(NewCard, QStringLiteral("st4"))
    , CountCaption(NewCard, QString())
    , NumberCards(NewCard, QStringLiteral("NumberCards"))
    , PayLine(NewCard, QString())
    , RefuseLine1(NewCard, QString())
    , RefuseLine2(NewCard, QString())
    , QuestionLine(NewCard, QString())
    , NoPay(NewCard, QStringLiteral("NoPay"))
    , CardPay(NewCard, QStringLiteral("CardPay"))
    , CancelCard(NewCard, QStringLiteral("CancelCard"))
    , Confirmed(NewCard, QStringLiteral("Confirmed"))
    , ConfirmedLine1(Confirmed, QString())
    , ConfirmedLine2(Confirmed, QString())
    , CloseReq(Confirmed, QStringLiteral("CloseReq"))
    , RecCard(NewCard, QStringLiteral("RecCard"))
    , RecHeading(RecCard, QString())
    , AmountCaption(RecCard, QString())
    , CardAmount(RecCard, QStringLiteral("CardAmount"))
    , Button26(RecCard, QStringLiteral("Button26"))
    , Button25(RecCard, QStringLiteral("Button25"))
{
    using namespace ui::layout;
    CountCaption.setCaption(QStringLiteral("Cards allready printed for this member :"));
    // The amount is written out in this message, while the fee taken is ReplacementCardFee, put
    // into CardAmount below. A change of the fee concerns both.
    PayLine.setCaption(QStringLiteral("This member must pay R50 for the replacement card !"));
    RefuseLine1.setCaption(QStringLiteral("A Card has allready been requested for this member."));
    RefuseLine2.setCaption(QStringLiteral("You may not request another card !"));
    QuestionLine.setCaption(QStringLiteral("Do you want to continue and request the card ?"));
    NoPay.setCaption(QStringLiteral("Request"));
    CardPay.setCaption(QStringLiteral("Issue Receipt"));
    CancelCard.setCaption(QStringLiteral("Cancel"));
    ConfirmedLine1.setCaption(QStringLiteral("The card request has been sent."));
    ConfirmedLine2.setCaption(QStringLiteral("Click Close to continue ..."));
    CloseReq.setCaption(QStringLiteral("Close"));
    RecHeading.setCaption(QStringLiteral("Issue Receipt For Membership Card"));
    RecHeading.setBold(true);
    AmountCaption.setCaption(QStringLiteral("Amount Received"));
    CardAmount.setText(QString::fromLatin1(ReplacementCardFee));
    CardAmount.setReadOnly(true);
    Button26.setCaption(QStringLiteral("Print"));
    Button25.setCaption(QStringLiteral("Cancel"));

    // Over the Home tab: the history and the count on the left, the
    // messages on the right, the buttons under the count.
    const int gridWidth = 470;
    const int width = 771;
    int y = Margin;
    st4.setColCount(4);
    st4.setRowCount(6);
    st4.setRowCells(0, {QStringLiteral("Card"), QStringLiteral("Print Date"), QStringLiteral("Operator"),
                        QStringLiteral("Requester")});
    st4.setColWidth(0, 50);
    st4.setColWidth(1, 150);
    st4.setColWidth(2, 125);
    st4.setColWidth(3, 125);
    const int gridHeight = 6 * (st4.defaultRowHeight() + 1) + 4;
    st4.setBounds(Margin, y, gridWidth, gridHeight);
    y += gridHeight + Gap;
    // Measured from the caption, so the caption has to be set first; the count then stands right
    // behind it.
    const int countWidth = textWidth(CountCaption.caption());
    CountCaption.setBounds(Margin, y, countWidth, RowHeight);
    NumberCards.setBounds(Margin + countWidth + Gap, y, 60, RowHeight);
    y += RowHeight + Gap;
    NoPay.setBounds(Margin, y, 100, ButtonHeight);
    CardPay.setBounds(NoPay.left() + 100 + Gap, y, 100, ButtonHeight);
    CancelCard.setBounds(CardPay.left() + 100 + Gap, y, 100, ButtonHeight);
    y += ButtonHeight + Margin;
    const int textLeft = Margin + gridWidth + 2 * Gap;
    const int textWidthRight = width - textLeft - Margin;
    int ty = Margin;
    // The two refusal lines follow each other without a gap, as one message. Each line keeps its
    // own place even while others are hidden, so nothing moves when the case changes.
    for (ui::Label* line : {&PayLine, &RefuseLine1, &RefuseLine2, &QuestionLine}) {
        line->setWordWrap(true);
        line->setBounds(textLeft, ty, textWidthRight, RowHeight);
        ty += RowHeight + (line == &RefuseLine1 ? 0 : 2 * Gap);
    }
    // The taller of the two columns sets the panel's height.
    NewCard.setBounds(4, 2, width, std::max(y, ty));

    // Both small panels take their width from the receipt heading and are centred over NewCard: at
    // 300 wide they would start at (771 - 300) / 2 = 235. They share one place because they belong
    // to different ways through the panel.
    const int subWidth = textWidth(RecHeading.caption()) + 2 * Margin + 20;
    Confirmed.setBounds((width - subWidth) / 2, 60, subWidth, 120);
    ConfirmedLine1.setBounds(Margin, 14, subWidth - 2 * Margin, RowHeight);
    ConfirmedLine2.setBounds(Margin, 40, subWidth - 2 * Margin, RowHeight);
    CloseReq.setBounds(subWidth - Margin - 80, 80, 80, ButtonHeight);
    RecCard.setBounds((width - subWidth) / 2, 60, subWidth, 120);
    RecHeading.setBounds(Margin, 10, subWidth - 2 * Margin, RowHeight);
    AmountCaption.setBounds(Margin, 44, 120, RowHeight);
    CardAmount.setBounds(Margin + 124, 44, 80, RowHeight);
    Button25.setBounds(subWidth - Margin - 80, 80, 80, ButtonHeight);
    // Placed from Button25, which therefore needs its bounds first.
    Button26.setBounds(Button25.left() - Gap - 80, 80, 80, ButtonHeight);
    NewCard.hide();
    Confirmed.hide();
    RecCard.hide();

    memberScreen.ReqCard.onClick = [this] { ReqCardClick(); };
    NoPay.onClick = [this] { NoPayClick(); };
    CloseReq.onClick = [this] { CloseReqClick(); };
    CancelCard.onClick = [this] { CancelCardClick(); };
    CardPay.onClick = [this] { CardPayClick(); };
    Button25.onClick = [this] { Button25Click(); };
    Button26.onClick = [this] { Button26Click(); };
}

void CardRequests::touch()
{
    m_form.login.Nowlogged = 0;
}

void CardRequests::ReqCardClick()
{
    touch();
    const QString& member = m_form.member.CurrentMem;
    const std::vector<QStringList> rows = CardHistory(m_form.db(), member);
    st4.clearCells();
    // The grid keeps at least the heading and five rows: 3 entries give 6 rows, 8 give 9.
    st4.setRowCount(std::max<int>(6, static_cast<int>(rows.size()) + 1));
    st4.setRowCells(0, {QStringLiteral("Card"), QStringLiteral("Print Date"), QStringLiteral("Operator"),
                        QStringLiteral("Requester")});
    bool waiting = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        st4.setRowCells(static_cast<int>(i) + 1, rows[i]);
        waiting = waiting || rows[i].value(0) == QLatin1String("N.P.");
    }
    data::Query count(m_form.db(), QStringLiteral("SELECT cardsprinted FROM lededata WHERE lidno = :lidno"));
    count.bind("lidno", member);
    count.open();
    // A member without a row shows an empty count.
    const QString printed = count.eof() ? QString() : count.field("cardsprinted").asString();
    NumberCards.setCaption(printed);
    // Cancel hides NewCard alone, so the small panels are put away here; otherwise one left open
    // earlier could come back with it.
    Confirmed.hide();
    RecCard.hide();
    NewCard.show();
    NewCard.bringToFront();
    const CardRequestCase c = ChooseCardRequestCase(waiting, printed, m_form.login.UserBranch);
    const bool refused = c == CardRequestCase::AlreadyWaiting;
    RefuseLine1.setVisible(refused);
    RefuseLine2.setVisible(refused);
    PayLine.setVisible(c == CardRequestCase::MustPay);
    // A refusal leaves neither "Request" nor "Issue Receipt", only "Cancel". In the other cases
    // exactly one of the two is shown, so a member who must pay cannot take the free way.
    QuestionLine.setVisible(!refused);
    CardPay.setVisible(c == CardRequestCase::MustPay);
    NoPay.setVisible(c == CardRequestCase::Free);
}

void CardRequests::NoPayClick()
{
    touch();
    // Stored before the confirmation is shown: if the insert throws, the panel does not claim that
    // a request was sent. No receipt number is given, as nothing was paid.
    InsertCardRequest(m_form.db(), m_form.member.CurrentMem, m_form.login.UserName);
    Confirmed.show();
    Confirmed.bringToFront();
}

void CardRequests::CloseReqClick()
{
    touch();
    Confirmed.hide();
    NewCard.hide();
}

void CardRequests::CancelCardClick()
{
    touch();
    NewCard.hide();
}

void CardRequests::CardPayClick()
{
    touch();
    // While this refuses, the receipt panel stays closed and no fee can be entered.
    if (!m_doubts.opening())
        return;
    RecCard.show();
    RecCard.bringToFront();
}

void CardRequests::Button25Click()
{
    touch();
    RecCard.hide();
}

void CardRequests::Button26Click()
{
    touch();
    shell::LoginState& login = m_form.login;
    members::MemberScreen& screen = m_members;
    // The values are taken once, and the slip below uses the same member and amount, so it agrees
    // with what was stored.
    CardPayment p{m_form.member.CurrentMem, CardAmount.text(), login.UserName, login.mymac, login.UserBranch};
    const auto close = [this] {
        RecCard.hide();
        NewCard.hide();
    };
    // The desk's doubts on the card counter are looked up first; this fee is one of its own.
    receipts::DoubtsOfSave done;
    CardPaymentTaken taken;
    try {
        // The save runs inside take(), which is given the counter it concerns and the way to close
        // the panels. When it returns false there is no number to print, and the click ends
        // without a slip.
        if (!m_doubts.take({this, CardCounterRow(p.branch)}, done,
                           [&](receipts::DoubtsOfSave& d) { taken = TakeCardPayment(m_form.db(), p, &d); }, close,
                           PaymentLost, PaymentUnknown))
            return;
    } catch (const data::MissingBranchRow&) {
        // Without the branch's row no receipt can be numbered; the panels close and no slip is
        // made.
        close();
        return;
    }
    const QString receiptNo = QString::number(taken.number);
    // Closed before printing: a slip that fails to print cannot lead the
    // cashier to press "Print" again and take the fee twice.
    close();

    CardSlipValues v;
    v.header = login.recHeader;
    v.footer = login.recFooter;
    v.branch = login.UserBranch;
    v.branchTel = login.BrTel;
    v.cashier = login.UserName;
    v.member = p.member;
    v.company = screen.Comp.selectedItem();
    v.policy = screen.PolType.selectedItem();
    v.receiptNo = receiptNo;
    v.amount = p.amount;
    // The slip's date comes from the desktop's clock, while the stored receipt has the database
    // server's time. It also decides on the festive lines.
    v.today = m_form.desktop().clock().now().date();
    // Looked up by name and allowed to be absent; the name is used in the festive lines only.
    if (auto* name = m_form.find<ui::Label>(QStringLiteral("Label2693")))
        v.companyName = name->caption();
    const QStringList lines = ComposeCardSlip(v);
    // The slip is put on the screen before the printer is asked about, so it can be read there
    // even when nothing is printed.
    m_receiptSlip.setLines(lines);

    if (login.PrinterOn != QLatin1String("Y"))
        return;
    const QString company = screen.Label46.caption();
    const int spacing = login.recSpacing();
    const receipts::StoredSlip slip{QString::fromLatin1(receipts::DoubtCardFee), receiptNo, p.member, QString(),
                                    p.amount, receipts::NoReprint};
    print::AnswerTime time;
    receipts::PrintStoredSlip(
        m_form, slip,
        receipts::NoSlipPrinter(slip),
        [&](print::Printers::SlipProgress& progress) {
            // The logo is read inside the callback, so a failure to read it arises within
            // PrintStoredSlip(), when the payment is already stored and the panels are closed.
            const QImage logo = receipts::ReadSlipLogo(m_form.paths());
            return receipts::PrintOnSlipPrinter(
                *m_form.printers, time, progress, QStringLiteral("Card Receipt ") + receiptNo,
                [&](print::Canvas& canvas) { DrawCardSlip(canvas, lines, spacing, logo, company); }, true);
        });
}

} // namespace memberdocs
