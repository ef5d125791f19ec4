// Card requests on the member screen's Home tab against the real server and
// the private print server: the three cases of the request panel, free
// requests, paid replacement cards on consecutive card receipts with the
// slip and the cash drawer, and the season's wishes on the receipt.

#include "memberdocs/cardrequests.h"
#include "members/memberfixture.h"
#include "print/printers.h"
#include "print/printthread.h"
#include "receipts/receiptscreen.h"
#include "receipts/slipnotes.h"
#include "support/printserver.h"

#include <QUuid>

namespace {

// Takes a member through a card request as a cashier would and checks the panel, the request and
// receipt rows, the slip and the drawer job. openFor() stores a member with a given count of
// printed cards, looks it up and opens the panel; pay() then goes through the receipt window for a
// card that costs money. The branch, printer setting and clock come from SetUp, so a test that
// needs others changes them before it calls these two. The last test needs neither database nor
// screen: it composes slips directly from values.
class CardRequestTest : public memberstest::MemberFixture
{
protected:
    void SetUp() override
    {
        MemberFixture::SetUp();
        // An ASSERT that failed in the base SetUp does not end this function by itself.
        if (HasFatalFailure())
            return;
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
        // A receipt number no other run prints, to find this test's slips among the server's jobs.
        m_first = QUuid::createUuid().data1 % 90000000u + 10000000u;
        // cardrec holds the next number to give out: the first receipt takes this value, and after
        // two receipts the row holds it plus 2.
        insert("branch", {{"branchname", "Korvash"}, {"cardrec", QString::number(m_first)}});
        shell::LoginState& login = form.login;
        // With "N" here the receipt is stored but no slip is printed.
        login.PrinterOn = "Y";
        login.PrintSpaceRec = 30;
        login.recHeader = {"VLM", "Korvash Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "", "", ""};
        login.BrTel = "011 555 0101";
        // The slip takes its "Paid On" date from this clock, while the tables are checked just for
        // having a date. March lies outside the season of the wishes, so slips in these tests have
        // 24 lines.
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }

    memberdocs::CardRequests& cards() { return *form.CardRequests; }
    // The k-th receipt number after the first, as text, in the form the tables and job titles show
    // it.
    QString number(int k = 0) const { return QString::number(m_first + k); }

    /** A member with this count of printed cards, looked up and the request panel opened. */
    void openFor(const QString& printed, const QString& lidno = "00004711")
    {
        // The policy must exist before the look-up, and the member must be the current one before
        // the panel opens. The ASSERTs end this helper but not the test that called it.
        policy(lidno, {{"cardsprinted", printed}});
        lookUp(lidno);
        ASSERT_EQ(form.member.CurrentMem, lidno);
        screen().ReqCard.click();
        ASSERT_TRUE(cards().NewCard.visible());
    }

    /** "Issue Receipt", then "Print". */
    void pay()
    {
        cards().CardPay.click();
        ASSERT_TRUE(cards().RecCard.visible());
        // The fee is filled in and locked, so the cashier cannot change it.
        EXPECT_EQ(cards().CardAmount.text(), "50");
        EXPECT_TRUE(cards().CardAmount.readOnly());
        cards().Button26.click();
    }

    // Reqdate is shown as 1 or 0, present or not, because its time is not fixed here. A request
    // without a receipt has nothing between the last two bars.
    QStringList requests()
    {
        QStringList out;
        data::Query q(db(), "SELECT CONCAT(lidno, '|', `operator`, '|', `status`, '|', receiptNr, '|', "
                            "Reqdate IS NOT NULL) AS v FROM cardrequest ORDER BY tranid");
        for (q.open(); !q.eof(); q.next())
            out << q.field("v").asString();
        return out;
    }

    // Eight digits: the remainder below 90000000 plus 10000000 gives 10000000 to 99999999.
    qint64 m_first = 0;
};

TEST_F(CardRequestTest, ThePanelOffersTheRightRequestForEachMember)
{
    struct Case
    {
        const char* printed;
        const char* branch;
        bool waiting;
        bool request, receipt, payLine, refused;
    };
    // The last case would have to pay by its count and branch, but the waiting request is decisive
    // and neither button is offered.
    const Case cases[] = {
        {"0", "Korvash", false, true, false, false, false},     // the first card is free at a branch
        {"", "Korvash", false, false, true, true, false},       // an empty count counts as cards printed
        {"2", "Head Office", false, true, false, false, false}, // Head Office never pays
        {"2", "Korvash", true, false, false, false, true},      // a request waits already
    };
    int k = 0;
    for (const Case& c : cases) {
        // A member of its own for each case, so the waiting request of one cannot refuse another.
        const QString lidno = QString::number(10000001 + k++);
        SCOPED_TRACE(lidno.toStdString());
        // The branch decides whether a card is paid for, so it is set before the panel opens.
        form.login.UserBranch = c.branch;
        if (c.waiting)
            insert("cardrequest", {{"lidno", lidno}, {"operator", "bob"}, {"status", "Waiting"},
                                   {"Reqdate", QDateTime(QDate(2024, 3, 1), QTime(8, 30))}});
        openFor(c.printed, lidno);
        // The stored text is shown as it is: an empty count stays empty and does not become 0.
        EXPECT_EQ(cards().NumberCards.caption(), c.printed);
        EXPECT_EQ(cards().NoPay.visible(), c.request);
        EXPECT_EQ(cards().CardPay.visible(), c.receipt);
        EXPECT_EQ(cards().PayLine.visible(), c.payLine);
        EXPECT_EQ(cards().RefuseLine1.visible(), c.refused);
        EXPECT_EQ(cards().RefuseLine2.visible(), c.refused);
        EXPECT_EQ(cards().QuestionLine.visible(), !c.refused);
        cards().CancelCard.click();
        EXPECT_FALSE(cards().NewCard.visible());
    }
    // Opening and cancelling the panel stores no receipt, not even where one was offered.
    EXPECT_EQ(rowCount("cardreceipt"), 0);
}

TEST_F(CardRequestTest, TheHistoryListsPrintedCardsThenWaitingRequests)
{
    insert("cards", {{"lidno", "00004711"}, {"cardNr", "1"}, {"operator", "cas"}, {"requester", "Unknown"},
                     {"Printdate", QDateTime(QDate(2023, 5, 2), QTime(9, 1, 2))}});
    insert("cards", {{"lidno", "00004711"}, {"cardNr", "2"}, {"operator", "cas"}, {"requester", "ann"},
                     {"Printdate", QDateTime(QDate(2023, 9, 8), QTime(14, 0))}});
    // Another member's card, which must stay out of the list, as must the Done request below.
    insert("cards", {{"lidno", "00009999"}, {"cardNr", "1"}, {"operator", "cas"}});
    insert("cardrequest", {{"lidno", "00004711"}, {"operator", "bob"}, {"status", "Waiting"},
                           {"Reqdate", QDateTime(QDate(2024, 3, 1), QTime(8, 30))}});
    insert("cardrequest", {{"lidno", "00004711"}, {"operator", "bob"}, {"status", "Done"}});
    openFor("2");
    const ui::StringGrid& g = cards().st4;
    EXPECT_EQ(g.rowCells(0), QStringList({"Card", "Print Date", "Operator", "Requester"}));
    EXPECT_EQ(g.rowCells(1), QStringList({"1", "2023/05/02 09:01:02", "cas", "Unknown"}));
    EXPECT_EQ(g.rowCells(2), QStringList({"2", "2023/09/08 14:00:00", "cas", "ann"}));
    // A waiting request has no card number yet and shows "N.P." instead, with its operator but no
    // requester.
    EXPECT_EQ(g.rowCells(3), QStringList({"N.P.", "2024/03/01 08:30:00", "bob", ""}));
    EXPECT_EQ(g.rowCells(4), QStringList({"", "", "", ""}));
    EXPECT_GE(g.rowCount(), 6);
}

TEST_F(CardRequestTest, AFreeRequestWaitsWithoutReceipt)
{
    openFor("0");
    cards().NoPay.click();
    EXPECT_TRUE(cards().Confirmed.visible());
    // The request is stored by the click on NoPay itself; closing the confirmation afterwards just
    // hides the panel.
    EXPECT_EQ(requests(), QStringList({"00004711|ann|Waiting||1"}));
    cards().CloseReq.click();
    EXPECT_FALSE(cards().Confirmed.visible());
    EXPECT_FALSE(cards().NewCard.visible());
    EXPECT_EQ(rowCount("cardreceipt"), 0);

    // The next opening refuses a second request.
    screen().ReqCard.click();
    // The count is still 0, so the card would be free, but the request made above now waits and
    // refuses another.
    EXPECT_TRUE(cards().RefuseLine1.visible());
    EXPECT_FALSE(cards().NoPay.visible());
}

TEST_F(CardRequestTest, AReplacementIsPaidOnConsecutiveReceiptsPrintedBeforeTheDrawer)
{
    ASSERT_TRUE(form.printers->SetPrinter2()); // the slip printer is chosen whatever printed last
    // One card printed at a branch other than Head Office makes the next one a paid replacement.
    openFor("1");
    pay();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_FALSE(cards().RecCard.visible());
    EXPECT_FALSE(cards().NewCard.visible());
    const QStringList lines = form.Receipts->RichEdit1.lines();
    // Fatal, because the comparison below takes lines by their position.
    ASSERT_EQ(lines.size(), 24);
    // Skips the first four lines and compares the next thirteen, from the blank line down to the
    // repeated member number.
    EXPECT_EQ(lines.mid(4, 13),
              QStringList({" ", "Branch :  Korvash", "Tel :  011 555 0101", "Cashier :  ann", " Member Nr : 00004711",
                           " Company : " + screen().Comp.selectedItem() + "   Policy : "
                               + screen().PolType.selectedItem(),
                           " Receipt Nr : " + number(), " Payment Received : R50", " Paid On : 15/03/2024", " ",
                           "    Payment received for : ", " replacement membership card.", " Member Nr :00004711"}));
    const int slip = testsupport::jobNumberByTitle("Receipt", "Card Receipt " + number());
    ASSERT_GT(slip, 0);
    testsupport::expectSlipPrinted("Receipt", slip, lines);
    const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
    // Job numbers rise, so a higher number means the drawer opened after the slip was sent. It
    // also rules out a drawer job left by an earlier run, which would have a lower number.
    EXPECT_GT(kick, slip);
    EXPECT_EQ(testsupport::jobBytes("Receipt", kick), print::DrawerKick());

    // A second member at the same counter: the next number.
    openFor("3", "00004712");
    pay();
    // Joins both receipts into one string in the order of writing. The second differs in the
    // member and in the receipt number, one higher than the first.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Lidno, '|', receiptnr, '|', amount, '|', `operator`, '|', Mac, '|', "
                    "branch, '|', `date` IS NOT NULL) ORDER BY tranid SEPARATOR ';') AS v FROM cardreceipt"),
              "00004711|" + number() + "|50|ann|" + kWorkstationId + "|Korvash|1;00004712|" + number(1) + "|50|ann|"
                  + kWorkstationId + "|Korvash|1");
    // Each request carries the number of the receipt that paid for it.
    EXPECT_EQ(requests(), QStringList({"00004711|ann|Waiting|" + number() + "|1",
                                       "00004712|ann|Waiting|" + number(1) + "|1"}));
    EXPECT_EQ(value("SELECT cardrec AS v FROM branch WHERE branchname = 'Korvash'"), number(2));
}

TEST_F(CardRequestTest, ABranchWithoutARowWritesNothing)
{
    // No branch row has this name, so there is no cardrec to take a number from.
    form.login.UserBranch = "Nowhere";
    openFor("1");
    pay();
    EXPECT_FALSE(cards().RecCard.visible());
    EXPECT_FALSE(cards().NewCard.visible());
    EXPECT_EQ(rowCount("cardreceipt"), 0);
    EXPECT_EQ(rowCount("cardrequest"), 0);
    // The number of another branch is not used up in its place.
    EXPECT_EQ(value("SELECT cardrec AS v FROM branch WHERE branchname = 'Korvash'"), number());
    // Both windows close as after a payment, but without a message to the cashier.
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(CardRequestTest, ASlipPrinterThatDoesNotAnswerLeavesTheFeeStoredOnceAndTheCashierTold)
{
    // The queues are replaced first, because the new Printers is built on them.
    form.printQueues = std::make_unique<testsupport::SilentQueues>();
    form.printers = std::make_unique<print::Printers>(*form.printQueues, &desktop);
    openFor("1");
    pay();
    // The printer's silence is a warning, not an error: the payment itself went through.
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    QStringList warned;
    for (const auto& m : desktop.messagesOf(ui::MessageKind::Warning))
        warned << m.text;
    // The warning names the receipt number, so the cashier knows which stored receipt has no slip.
    EXPECT_EQ(warned, QStringList{receipts::SavedNotPrinted.arg(receipts::NotAnsweredText(), "card receipt", number(),
                                                                receipts::NoReprint)});
    EXPECT_EQ(rowCount("cardreceipt"), 1);
    EXPECT_EQ(requests(), QStringList({"00004711|ann|Waiting|" + number() + "|1"}));
    EXPECT_FALSE(cards().RecCard.visible()) << "\"Print\" is not offered again for the stored fee";
    // The slip is not put into the file of slips not printed either; the warning is the cashier's
    // notice.
    EXPECT_FALSE(QFile::exists(local(testsupport::kProgramFolder + "/" + receipts::SlipsNotPrintedFile)));
}

TEST_F(CardRequestTest, WithPrintingOffTheReceiptIsStoredAndNothingPrinted)
{
    form.login.PrinterOn = "N";
    openFor("1");
    pay();
    EXPECT_EQ(rowCount("cardreceipt"), 1);
    EXPECT_EQ(requests(), QStringList({"00004711|ann|Waiting|" + number() + "|1"}));
    // 0 means no job with this title. The number is drawn anew for each test, so a slip of an
    // earlier run is not expected to match.
    EXPECT_EQ(testsupport::jobNumberByTitle("Receipt", "Card Receipt " + number()), 0);
    EXPECT_FALSE(cards().NewCard.visible());
}

TEST(CardSlip, TheSeasonsWishesNameTheComingYearAndNeverAtQuellmar)
{
    memberdocs::CardSlipValues v;
    v.companyName = "Tarvik Funerals";
    struct Case
    {
        QDate day;
        const char* branch;
        const char* year; // empty: no wishes
    };
    // The season runs from 25 November to 8 January, both days included, with the days just
    // outside it tested too. In November and December the year named is the next one, in January
    // the current one: 31 December 2026 and 1 January 2027 both give 2027.
    const Case cases[] = {
        {QDate(2026, 11, 24), "Korvash", ""},       {QDate(2026, 11, 25), "Korvash", "2027"},
        {QDate(2026, 12, 31), "Korvash", "2027"},   {QDate(2027, 1, 1), "Korvash", "2027"},
        {QDate(2027, 1, 8), "Korvash", "2027"},     {QDate(2027, 1, 9), "Korvash", ""},
        {QDate(2026, 12, 10), "Quellmar", ""},      {QDate(2026, 6, 1), "Korvash", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.branch);
        v.today = c.day;
        v.branch = c.branch;
        const QStringList lines = memberdocs::ComposeCardSlip(v);
        // An empty year stands for a slip without wishes, which keeps its 24 lines. The wishes add
        // six lines at the end, making 30.
        if (*c.year == 0) {
            EXPECT_EQ(lines.size(), 24);
            continue;
        }
        ASSERT_EQ(lines.size(), 30);
        EXPECT_EQ(lines.mid(24), QStringList({" ", " ", "     Tarvik Funerals wishes you a  ",
                                              "   wonderful festive season",
                                              QString("    and a prosperous %1.").arg(c.year), " "}));
    }
    v.branch = "Quellmar";
    v.company = "Company One";
    v.policy = "Plan 1";
    // At Quellmar the slip prints "Aurel" in place of the company passed in, while the policy is
    // kept. Unlike operator[], value(9) gives an empty string for a slip that is too short, so the
    // test would fail instead of crashing.
    EXPECT_EQ(memberdocs::ComposeCardSlip(v).value(9), " Company : Aurel   Policy : Plan 1");
}

} // namespace
