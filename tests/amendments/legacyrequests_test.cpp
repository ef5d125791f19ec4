// The older branch request screen "Request Policy Changes": its dates,
// amounts and identity-number rules as functions, and the screen against the
// real server: the requests of codes 1 to 8, the receipts of a re-join and a
// type change, and the request slip on the test print server's "Receipt".
#include "amendments/amendmentscreens.h"
#include "amendments/legacyrequests.h"
#include "amendments/policyrequestscreen.h"
#include "data/branchcounter.h"
#include "members/memberscreen.h"
#include "print/printers.h"
#include "shell/tform1.h"
#include "support/atonce.h"
#include "support/mainwindowfixture.h"
#include "support/printserver.h"

#include <gtest/gtest.h>

namespace {

namespace legacy = amendments::legacy;

// A well-formed thirteen-digit number whose first six digits give 1 January 1980. The rules test
// changes only its last digit, 7 to 8, to get a wrong check digit.
const QString ValidId = QStringLiteral("8001015009087");
// Also passes the number check, so the dependants test can give it to a second policy and see only
// the "already has a policy" verdict.
const QString OtherPolicyId = QStringLiteral("1207040101081");

// ---- The rules --------------------------------------------------------------

TEST(LegacyRequestRules, ReJoinAndTypeChangeDates)
{
    // A re-join up to the 15th dates back to the first of the month, and from the 16th it goes on
    // to the next, over the year end if need be.
    EXPECT_EQ(legacy::RejoinDate(QDate(2026, 6, 15)), QDate(2026, 6, 1));
    EXPECT_EQ(legacy::RejoinDate(QDate(2026, 6, 16)), QDate(2026, 7, 1));
    EXPECT_EQ(legacy::RejoinDate(QDate(2026, 12, 16)), QDate(2027, 1, 1));
    // The type change turns one day earlier than the re-join: the 14th is the last day that keeps
    // its own month. The two limits must not be merged.
    EXPECT_EQ(legacy::PolicyTypeChangeDate(QDate(2026, 3, 14)), QDate(2026, 3, 1));
    EXPECT_EQ(legacy::PolicyTypeChangeDate(QDate(2026, 3, 15)), QDate(2026, 4, 1));
    EXPECT_EQ(legacy::PolicyTypeChangeDate(QDate(2026, 12, 31)), QDate(2027, 1, 1));
}

// The amount divided by the premium gives the months paid, and the start month is the first of
// them. So 200 at 100 from 1 December 2026 pays December and January, to 31 January 2027, and 2500
// pays 25 months, to 31 December 2028. Zero, an empty amount or a part premium gives no date.
TEST(LegacyRequestRules, AmountsPayWholePremiumsToCalendarMonthEnds)
{
    const struct
    {
        const char* amount;
        const char* premium;
        QDate start;
        std::optional<QDate> paidUntil;
    } cases[] = {
        {"100", "100", QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {"200", "100", QDate(2026, 12, 1), QDate(2027, 1, 31)},
        {"200", "100", QDate(2020, 1, 1), QDate(2020, 2, 29)},
        {"2500", "100", QDate(2026, 12, 1), QDate(2028, 12, 31)}, // past December twice
        {"150", "100", QDate(2026, 3, 1), std::nullopt},
        {"0", "100", QDate(2026, 1, 1), std::nullopt},
        {"", "100", QDate(2026, 1, 1), std::nullopt},
        {"9999", "9999", QDate(2026, 1, 1), QDate(2026, 1, 31)},
    };
    for (const auto& c : cases) {
        // Names the amount and premium in a failure, since the compared dates alone would not
        // identify the case.
        SCOPED_TRACE(std::string(c.amount) + " of " + c.premium);
        EXPECT_EQ(legacy::PaidUntilFor(c.amount, c.premium, c.start), c.paidUntil);
    }
    // Not a whole number, or a premium nothing can be a multiple of: the standard error message.
    EXPECT_THROW(legacy::PaidUntilFor("12a", "100", QDate(2026, 1, 1)), std::runtime_error);
    // A premium with a fraction throws instead of giving no date, so a caller must handle two
    // kinds of refusal: an empty result and an exception.
    EXPECT_THROW(legacy::PaidUntilFor("100", "99.5", QDate(2026, 1, 1)), std::runtime_error);
    EXPECT_THROW(legacy::PaidUntilFor("100", "0", QDate(2026, 1, 1)), std::runtime_error);
}

// Form and birth date are judged apart. A wrong check digit or a ten-digit number fails the form
// but still yields the date in its first six digits, while "801301" passes the form and yields
// none.
TEST(LegacyRequestRules, ANewDependantsNumberAndBirthDate)
{
    // Passed in rather than read from the clock, so the two-digit years resolve the same on every
    // run: 80 gives 1980, while 05 and 10 give 2005 and 2010.
    const QDate today(2026, 6, 15);
    const struct
    {
        QString id;
        bool wellFormed;
        std::optional<QDate> born;
    } cases[] = {
        {"", true, std::nullopt},
        {"800101", true, QDate(1980, 1, 1)},
        {"050101", true, QDate(2005, 1, 1)},
        {"100101", true, QDate(2010, 1, 1)},
        {ValidId, true, QDate(1980, 1, 1)},
        {"8001015009088", false, QDate(1980, 1, 1)}, // wrong check digit
        {"8001015009", false, QDate(1980, 1, 1)},    // ten digits
        {"80010a", false, std::nullopt},
        {"801301", true, std::nullopt}, // no month 13: the date is left as it is
        {"12345", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(legacy::NewDependantIdWellFormed(c.id), c.wellFormed);
        EXPECT_EQ(legacy::NewDependantBirthDate(c.id, today), c.born);
    }
    // Month 2 is valid but has no 31st day. This throws, unlike month 13, which only leaves the
    // date unset.
    EXPECT_THROW(legacy::NewDependantBirthDate("990231", today), std::runtime_error);
}

// One entry of five or more characters makes a name request. "78041" alone is enough, while "Dr",
// "Anna", "Mofo" and "7804", all filled in but four characters at most, are not.
TEST(LegacyRequestRules, WhatANameRequestAndADependantRowTake)
{
    EXPECT_TRUE(legacy::NameRequestHoldsSomething("Doctor", "", "", ""));
    EXPECT_TRUE(legacy::NameRequestHoldsSomething("", "", "", "78041"));
    EXPECT_FALSE(legacy::NameRequestHoldsSomething("Dr", "Anna", "Mofo", "7804"));
    // The action offered is the opposite of the present state. A status with no opposite, such as
    // DECEASED or an empty one, gives an empty text, and the screen then shows no action for that
    // row.
    EXPECT_EQ(legacy::DependantAction("ACTIVE"), "Cancel");
    EXPECT_EQ(legacy::DependantAction("Re-Joined"), "Cancel");
    EXPECT_EQ(legacy::DependantAction("CANCELLED"), "Active");
    EXPECT_EQ(legacy::DependantAction("DECEASED"), "");
    EXPECT_EQ(legacy::DependantAction(""), "");
}

// ---- The screen ----------------------------------------------------------------

class LegacyRequestTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    // The code rows, plans and branch must be in the database before loadCodeLists reads the
    // lists, and the clock is set before signing in so that the dates are fixed.
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        // These codes count from 0, the other groups here from 1. That is why a dependant stored
        // with relation "2" reads CHILD.
        insertCodes(14, 0, {"MEMBER", "SPOUSE", "CHILD"});
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        insertCodes(32, 1, {"Tarvik", "Aurelon"});
        plan(1, "Gold Plan", "100");
        plan(2, "Silver Plan", "60");
        // Differs on purpose from the 100 in Gold Plan's code row, so a test can tell which source
        // a screen took its premium from: the re-join shows 100, the type change 120.
        insert("tblpremium", {{"GroupID", "1"}, {"MemberTypeID", "0"}, {"PremPremium", "120"}});
        insert("branch", {{"branchname", "Korvash"}, {"NextRec", "5000"}});
        setToday(QDate(2026, 6, 15));
        signIn(params(), "ann", "Korvash");
        shell::LoginState& login = form.login;
        // Slips are off for the screen tests; LegacySlipTest turns them on after this set-up.
        login.PrinterOn = "N";
        login.PrintSpaceRec = 30;
        login.recHeader = {"Tarvik", "Korvash Road 1", "Header three", "Header four"};
        login.recFooter = {"Footer one", "", "", ""};
        login.BrTel = "013 555 0101";
        members().loadCodeLists(form.db());
        members().Members.show();
    }

    void plan(int id, const char* name, const char* premium)
    {
        // A plan is a row of code group 33 that carries its monthly premium as text in the second
        // description. The name also goes into BranchDesc, by which a later test deletes the row.
        insert("generics", {{"GenGroupID", 33}, {"GenericID", id}, {"GenericDescriptionENG", name},
                            {"GenericDescriptionAFR", premium}, {"BranchDesc", name}});
    }

    members::MemberScreen& members() { return *form.Members; }
    amendments::PolicyRequestScreen& s() { return form.amendmentScreens->ReqPol; }
    void setToday(const QDate& d) { desktop.fakeClock().set(QDateTime(d, QTime(10, 0))); }

    /** A policy of this status (code group 10), paid to that date. */
    qint64 policy(const QString& lidno, const char* status, const QDate& paidTo = QDate(2026, 6, 30))
    {
        // Returns the key of the new row, which a request must carry in MemberTranId. The three
        // telephone numbers all differ, so a caption filled from the wrong column shows up.
        return insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"shortname", "Mr"},
                                   {"idno", "7804125009087"}, {"status", status}, {"branch", "Korvash"},
                                   {"orgid", "1"}, {"lidtipe", "2"}, {"betmet", "1"}, {"bettot", paidTo},
                                   {"pobox", "PO Box 12"}, {"street", "4 Main Road"}, {"city", "Korvash"},
                                   {"zip", "0042"}, {"telh", "0115550101"}, {"telw", "0115550202"},
                                   {"opmaak", "0825550303"}});
    }

    /** The member looked up, "Request Policy Changes" pressed and the kind chosen. */
    void open(const QString& lidno, const char* kind)
    {
        // Call this with the policy already inserted. A failed ASSERT here ends only this helper,
        // and the test that called it carries on.
        members().EditFind.type(QString()); // the same number typed again is looked up again
        members().EditFind.type(lidno);
        ASSERT_EQ(form.member.CurrentMem, lidno);
        members().ReqChange.click();
        ASSERT_TRUE(s().ReqPol.visible());
        s().ChangesPol.choose(QString::fromLatin1(kind));
    }

    /** The columns of the newest request, by name. */
    QStringList request(std::initializer_list<const char*> columns)
    {
        // The highest tranid is the latest insert. With an empty table each column reads "(no
        // row)", so a missing request fails the comparison with a plain text instead of looking
        // like empty columns.
        data::Query q(db(), "SELECT * FROM branchchanges ORDER BY tranid DESC LIMIT 1");
        q.open();
        QStringList out;
        for (const char* c : columns)
            out << (q.eof() ? QStringLiteral("(no row)") : q.field(c).asString());
        return out;
    }
    // The next receipt number of Korvash, 5000 at set-up. It should move only when a receipt is
    // really written.
    QString nextRec()
    {
        data::Query q(db(), "SELECT NextRec FROM branch WHERE branchname = 'Korvash'");
        q.open();
        return q.field("NextRec").asString();
    }
};

// Walks the whole re-join: plan, amount, receipt, request and closing. Each refusal is tried
// before the step that succeeds, so the later counts also prove that the refusals wrote nothing.
TEST_F(LegacyRequestTest, AReJoinTakesItsReceiptAndRecordsCodeOne)
{
    const qint64 row = policy("00004001", "6");
    open("00004001", legacy::RejoinKind);
    ASSERT_TRUE(s().RejoinNow.visible());
    EXPECT_EQ(s().PolchangeTipe.items(), QStringList({"Gold Plan", "Silver Plan"}));
    EXPECT_EQ(s().ReJoinDate.date(), QDate(2026, 6, 1));
    // Taken after the member is opened, so only audit rows written by the request itself would
    // change the count.
    const qint64 audits = rowCount("accesslog");

    // Pressed with no plan chosen yet: the message appears and the payment panel stays shut.
    s().OkReJoin.click();
    EXPECT_TRUE(s().RejoinPlanMsg.visible());
    EXPECT_EQ(s().RejoinPlanMsg.caption(), "You must select a policy type  !");
    EXPECT_FALSE(s().RejoinRec.visible());

    s().PolchangeTipe.choose("Gold Plan");
    s().OkReJoin.click();
    ASSERT_TRUE(s().RejoinRec.visible());
    EXPECT_EQ(s().RejoinPremium.caption(), "R100");

    // Nothing paid and part of a premium are refused, and nothing is written.
    for (const char* refused : {"0", "150", ""}) {
        // "150" is one and a half premiums, "0" pays no month and the empty text is no amount. All
        // three give the same message.
        SCOPED_TRACE(refused);
        s().RejoinAmount.type(refused);
        s().OkReJoinRec.click();
        EXPECT_TRUE(s().RejoinAmountMsg.visible());
        EXPECT_EQ(s().RejoinAmountMsg.caption(), "Amount Not Correct !");
    }
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(rowCount("branchchanges"), 0);
    // A refused amount must not use up a receipt number, or the branch's receipts would have gaps.
    EXPECT_EQ(nextRec(), "5000");

    // Two premiums of 100 from the re-join date of 1 June pay June and July, which is where the
    // receipt's 31/07/2026 comes from.
    s().RejoinAmount.type("200");
    s().OkReJoinRec.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_FALSE(s().RejoinRec.visible());
    EXPECT_TRUE(s().RejoinDone.visible());
    // The receipt took 5000, the number the counter held before, and left the next one behind.
    EXPECT_EQ(nextRec(), "5001");

    data::Query r(db(), "SELECT * FROM lidkwit");
    r.open();
    ASSERT_FALSE(r.eof());
    const QStringList receipt = {r.field("LIDNO").asString(),     r.field("KWITNO").asString(),
                                 r.field("BEDRAG").asString(),    r.field("DESCR").asString(),
                                 r.field("BETMET").asString(),    r.field("InitialPayment").asString(),
                                 r.field("Operator").asString(),  r.field("Premium").asString(),
                                 r.field("OrgID").asString(),     r.field("GroupID").asString(),
                                 r.field("InsurerContr").asString(), r.field("Bettot").asString(),
                                 r.field("mac").asString()};
    // The group is compared with the index of the policy type shown on the member screen, not with
    // a fixed number, because it follows that list.
    EXPECT_EQ(receipt, QStringList({"00004001", "5000", "200", "Re_Joined From Branch", "3", "0", "ann", "200", "1",
                                    QString::number(members().PolType.itemIndex()), "0", "31/07/2026",
                                    kWorkstationId}));
    EXPECT_FALSE(r.field("DATUM").isNull());
    // cv2 holds the receipt number, which ties the request to its payment, and MemberTranId holds
    // the key of the member's row. The branch column stays empty.
    EXPECT_EQ(request({"lidno", "changetype", "cv1", "cv2", "changedate1", "operator", "status", "branch",
                       "MemberTranId"}),
              QStringList({"00004001", "1", "Gold Plan", "5000", "01/06/2026", "ann", "Waiting", "",
                           QString::number(row)}));
    EXPECT_EQ(rowCount("accesslog"), audits) << "the screen writes no audit rows";

    // Confirming the finished re-join closes the whole request screen, whereas the type change
    // below returns to it.
    s().OkDoneReq.click();
    EXPECT_FALSE(s().RejoinDone.visible());
    EXPECT_FALSE(s().RejoinNow.visible());
    EXPECT_FALSE(s().ReqPol.visible());
}

TEST_F(LegacyRequestTest, APlanWithoutACodeRowAsksNineThousandNineHundredAndNinetyNine)
{
    policy("00004002", "6");
    open("00004002", legacy::RejoinKind);
    s().PolchangeTipe.choose("Silver Plan");
    // Deleted after the choice, so the list still offers the plan but the premium lookup finds no
    // row. The screen then asks the fallback of 9999 and reports no error.
    exec("DELETE FROM generics WHERE BranchDesc = 'Silver Plan'");
    s().OkReJoin.click();
    EXPECT_EQ(s().RejoinPremium.caption(), "R9999");
}

// The start date follows the day to which the policy is paid, not today: paid to the 14th it
// starts on 1 June, paid to the 15th on 1 July.
TEST_F(LegacyRequestTest, ATypeChangeStartsByThePaidToDayAndAsksThePremiumTablesPremium)
{
    const struct
    {
        QDate paidTo;
        QDate changeDate;
    } dates[] = {{QDate(2026, 6, 14), QDate(2026, 6, 1)}, {QDate(2026, 6, 15), QDate(2026, 7, 1)}};
    int n = 0;
    for (const auto& d : dates) {
        SCOPED_TRACE(d.paidTo.toString().toStdString());
        // Each date gets its own policy, 00004101 and 00004102. The second stays open after the
        // loop, so the rest of the test works with a change date of 1 July.
        const QString lidno = QStringLiteral("0000410%1").arg(++n);
        policy(lidno, "3", d.paidTo);
        open(lidno, legacy::PolicyTypeKind);
        ASSERT_TRUE(s().ChangePolType.visible());
        EXPECT_EQ(s().ChDate1.date(), d.changeDate);
        EXPECT_FALSE(s().ChDate1.enabled());
    }

    s().Button37.click();
    EXPECT_TRUE(s().TypePlanMsg.visible());
    EXPECT_EQ(s().TypePlanMsg.caption(), "You must select a policy type !");
    // The plan has a code row with 60 but no row in tblpremium, and 999 is shown. The type change
    // therefore does not fall back on the code row, and its substitute differs from the re-join's
    // 9999.
    s().ComboBox14.choose("Silver Plan"); // no premium row
    s().Button37.click();
    EXPECT_FALSE(s().TypePlanMsg.visible());
    EXPECT_EQ(s().TypePremium.caption(), "member is : R 999");
    s().ComboBox14.choose("Gold Plan");
    s().Button37.click();
    ASSERT_TRUE(s().ChangeRec1.visible());
    EXPECT_EQ(s().TypePremium.caption(), "member is : R 120");

    // 100 would be right by the code row but is no multiple of 120, so the refusal shows that the
    // amount is checked against the premium table's figure.
    s().MaskEdit1.type("100");
    s().Button40.click();
    EXPECT_EQ(s().TypeAmountMsg.caption(), "Amount not correct !");
    EXPECT_TRUE(s().TypeAmountMsg.visible());
    EXPECT_EQ(rowCount("lidkwit"), 0);

    // 240 is two premiums of 120. Counted from 1 July they pay July and August, hence 31 August on
    // the receipt.
    s().MaskEdit1.type("240");
    s().Button40.click();
    EXPECT_TRUE(s().ChangePolDone.visible());
    data::Query r(db(), "SELECT DESCR, Bettot FROM lidkwit");
    r.open();
    EXPECT_EQ(r.field("DESCR").asString(), "Policy Type Change From Branch");
    EXPECT_EQ(r.field("Bettot").asDate(), QDate(2026, 8, 31));
    EXPECT_EQ(request({"changetype", "cv1", "cv2", "changedate1"}),
              QStringList({"2", "Gold Plan", "5000", "01/07/2026"}));

    // Closes the type change only; the request screen stays open for another request.
    s().Button41.click();
    EXPECT_FALSE(s().ChangePolDone.visible());
    EXPECT_FALSE(s().ChangePolType.visible());
    EXPECT_TRUE(s().ReqPol.visible());
}

TEST_F(LegacyRequestTest, ABranchWithoutACounterRowGetsNoReceiptAndNothingIsWritten)
{
    policy("00004003", "6");
    // The branch table has no row of this name. It is changed after the set-up signed in at
    // Korvash, and before the request is opened.
    form.login.UserBranch = "Nowhere";
    open("00004003", legacy::RejoinKind);
    s().PolchangeTipe.choose("Gold Plan");
    s().OkReJoin.click();
    s().RejoinAmount.type("100");
    s().OkReJoinRec.click();
    // Exactly one error, and it names the branch. Neither receipt nor request may remain, since a
    // request without its receipt number could not be traced to a payment.
    ASSERT_EQ(desktop.errors().size(), 1);
    EXPECT_TRUE(desktop.errors().front().contains("Nowhere")) << desktop.errors().front().toStdString();
    EXPECT_EQ(rowCount("lidkwit"), 0);
    EXPECT_EQ(rowCount("branchchanges"), 0);
    // The payment panel stays open after the failure, with no sign of a finished request.
    EXPECT_TRUE(s().RejoinRec.visible());
}

// Skips the screen and calls RecordPaidRequest from two connections at once. Reading the counter
// and moving it on must act as one step, or both workstations could take 5000.
TEST_F(LegacyRequestTest, TwoWorkstationsReJoiningAtOneBranchGetTwoReceiptNumbers)
{
    legacy::Receipt receipt;
    receipt.branch = "Korvash";
    receipt.description = "Re_Joined From Branch";
    receipt.amount = 100;
    receipt.paidUntil = QDate(2026, 6, 30);
    legacy::Request request;
    request.code = legacy::Code::Rejoin;
    request.operatorName = "ann";
    request.values = {"Gold Plan"};
    request.changedate1 = QDate(2026, 6, 1);
    policy("00004200", "6");
    policy("00004201", "6");
    const int n = testsupport::CountAtOnce(params(), 2, [&](data::Connection& own, int i) {
        // Each worker changes its own copy; writing the member into the shared request would let
        // one worker overwrite the other's.
        legacy::Request mine = request;
        mine.member = QStringLiteral("0000420%1").arg(i);
        return legacy::RecordPaidRequest(own, receipt, mine).reference > 0;
    });
    EXPECT_EQ(n, 2);
    // DISTINCT makes a repeated number show up as a count of one. The same check on cv2 shows that
    // each request carries its own receipt's number, and the counter ends at 5002, two past its
    // start.
    data::Query q(db(), "SELECT DISTINCT KWITNO FROM lidkwit");
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    data::Query c(db(), "SELECT DISTINCT cv2 FROM branchchanges");
    c.open();
    EXPECT_EQ(c.recordCount(), 2);
    EXPECT_EQ(nextRec(), "5002");
}

// Three kinds without a payment, made one after another on the same open member. The request is
// read back as the newest row, so each check must come before the next kind is recorded.
TEST_F(LegacyRequestTest, TelephoneAddressAndNameRequests)
{
    const qint64 row = policy("00004004", "3");
    open("00004004", legacy::TelephoneKind);
    ASSERT_TRUE(s().UpdateTel.visible());
    EXPECT_EQ(QStringList({s().CurrentCell.caption(), s().CurrentTelW.caption(), s().CurrentTelH.caption()}),
              QStringList({"0825550303", "0115550202", "0115550101"}));
    // Only the cellphone is filled in. The other two numbers are recorded empty, not copied from
    // the member, so an empty value means that no change was asked for.
    s().Edit48.type("0829990000");
    s().UpdateTelOk.click();
    EXPECT_FALSE(s().UpdateTel.visible());
    EXPECT_EQ(request({"changetype", "cv1", "cv2", "cv3", "changedate1", "MemberTranId", "status"}),
              QStringList({"3", "0829990000", "", "", "15/06/2026", QString::number(row), "Waiting"}));

    // An address passes on either of its first two lines being longer than five characters.
    s().ChangesPol.choose(QString::fromLatin1(legacy::AddressKind));
    EXPECT_EQ(s().CurrentAdd1.caption(), "PO Box 12");
    const struct
    {
        const char* line1;
        const char* line2;
        bool recorded;
    } addresses[] = {{"Box 1", "Town", false}, {"Box 12", "", true}, {"", "Korvash", true}};
    // "Box 1" has five characters and "Town" four, so neither passes. "Box 12" has six and passes
    // alone, and "Korvash" passes from the second line with the first one empty.
    for (const auto& a : addresses) {
        SCOPED_TRACE(a.line1);
        const qint64 before = rowCount("branchchanges");
        // Chosen again on each pass because a recorded address closes its panel.
        s().ChangesPol.choose(QString::fromLatin1(legacy::AddressKind));
        s().Edit52.type(a.line1);
        s().Edit53.type(a.line2);
        s().Edit55.type("0042");
        s().OkAdd.click();
        EXPECT_EQ(rowCount("branchchanges"), before + (a.recorded ? 1 : 0));
        EXPECT_EQ(s().AddressMsg.visible(), !a.recorded);
        EXPECT_EQ(s().ChangeAdd.visible(), !a.recorded);
    }
    // The newest row is the last case of the table, with an empty first line; the postal code goes
    // into cv4.
    EXPECT_EQ(request({"changetype", "cv1", "cv2", "cv4"}), QStringList({"4", "", "Korvash", "0042"}));

    // The name and number: the number's check digit opens "OK"; a title alone is a request.
    s().ChangesPol.choose(QString::fromLatin1(legacy::NameKind));
    EXPECT_EQ(s().CurrentSurname.caption(), "Mokoena");
    // The member's own number with its last digit changed from 7 to 8, so only the check digit is
    // wrong.
    s().MaskEdit3.type("7804125009088");
    // The number is judged on leaving the field, so the handler must be called before the message
    // and the button are read.
    s().MaskEdit3Exit();
    EXPECT_TRUE(s().NameIdMsg.visible());
    EXPECT_FALSE(s().OkReqName.enabled());
    s().MaskEdit3.type(ValidId);
    s().MaskEdit3Exit();
    EXPECT_FALSE(s().NameIdMsg.visible());
    EXPECT_TRUE(s().OkReqName.enabled());
    // Emptied without leaving the field again: the button keeps the state the valid number gave
    // it, and the press then finds only the title to judge.
    s().MaskEdit3.type("");
    s().Edit65.type("Dr");
    const qint64 before = rowCount("branchchanges");
    s().OkReqName.click();
    EXPECT_EQ(rowCount("branchchanges"), before) << "a short title alone is no request";
    // The refusal also disables the button, so the number is entered and left once more below
    // before the longer title can be sent.
    EXPECT_FALSE(s().OkReqName.enabled());
    s().MaskEdit3.type(ValidId);
    s().MaskEdit3Exit();
    s().MaskEdit3.type("");
    // Six characters, enough by themselves, so the request is recorded with the other three values
    // empty.
    s().Edit65.type("Doctor");
    s().OkReqName.click();
    EXPECT_FALSE(s().UpdateMemName.visible());
    EXPECT_EQ(request({"changetype", "cv1", "cv2", "cv3", "cv4"}), QStringList({"8", "Doctor", "", "", ""}));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

// Covers codes 5, 6 and 7: adding a dependant, cancelling one and making one active again. A
// dependant's row itself is not expected to change; the screen records requests.
TEST_F(LegacyRequestTest, DependantRowsCancelReactivateAndAdd)
{
    // Both policies get known numbers, since a new dependant is refused for a number on any
    // policy, the member's own included.
    update("lededata", policy("00004005", "3"), {{"idno", ValidId}});
    update("lededata", policy("00004006", "3"), {{"idno", OtherPolicyId}});
    const auto dependant = [&](const char* ini, const char* status) {
        insert("afhank", {{"lidno", "00004005"}, {"ini", ini}, {"sur", "Mokoena"}, {"verwskap", "2"},
                          {"status", status}, {"sex", "1"}, {"gebdat", QDate(2010, 3, 4)}});
    };
    dependant("Kagiso", "ACTIVE");
    dependant("Lerato", "CANCELLED");
    dependant("Neo", "DECEASED");
    open("00004005", legacy::DependantsKind);
    ASSERT_TRUE(s().ChangeDepen.visible());
    QStringList names, actions;
    for (int i = 1; i <= 4; ++i) {
        names << s().dependantRow(i).name->caption();
        // A hidden button is reported as "(none)", so a leftover caption on it cannot pass for an
        // offered action. Row 4 has no dependant and must be empty.
        actions << (s().dependantRow(i).action->visible() ? s().dependantRow(i).action->caption() : "(none)");
    }
    EXPECT_EQ(names, QStringList({"Kagiso", "Lerato", "Neo", ""}));
    EXPECT_EQ(actions, QStringList({"Cancel", "Active", "(none)", "(none)"}));

    // The row turns to "Done" once its request is recorded. cv3 holds the relation as text and cv4
    // the action, and the code is 6 for Cancel and 7 for Active.
    s().dependantRow(1).action->click();
    EXPECT_EQ(s().dependantRow(1).action->caption(), "Done");
    EXPECT_EQ(request({"changetype", "cv1", "cv2", "cv3", "cv4"}),
              QStringList({"6", "Kagiso", "Mokoena", "CHILD", "Cancel"}));
    s().dependantRow(2).action->click();
    EXPECT_EQ(request({"changetype", "cv1", "cv4"}), QStringList({"7", "Lerato", "Active"}));
    s().dependantRow(1).action->click();
    EXPECT_EQ(rowCount("branchchanges"), 2) << "a row that reads \"Done\" records nothing";

    // A new dependant: the number's verdicts, then the request with both dates.
    s().Button45.click();
    ASSERT_TRUE(s().NewBrDepen.visible());
    EXPECT_EQ(s().BrNewRel.items(), QStringList({"MEMBER", "SPOUSE", "CHILD"}));
    // The ten-digit number fails on form alone, and the two full numbers are well formed but
    // already on a policy. "100101", a birth date only, passes both checks and comes last, so the
    // button is left enabled for the steps below.
    const struct
    {
        QString id;
        bool wrong, onPolicy;
    } ids[] = {{"8001015009", true, false}, {OtherPolicyId, false, true}, {ValidId, false, true},
               {"100101", false, false}};
    for (const auto& c : ids) {
        SCOPED_TRACE(c.id.toStdString());
        s().BrNewId.type(c.id);
        s().BrNewIdExit();
        EXPECT_EQ(s().BrNewIdMsg.visible(), c.wrong);
        EXPECT_EQ(s().BrNewPolicyMsg.visible(), c.onPolicy);
        EXPECT_EQ(s().OkNewDepen.enabled(), !c.wrong && !c.onPolicy);
    }
    EXPECT_EQ(s().BrNewIdMsg.caption(), "Id Nr Wrong !");
    EXPECT_EQ(s().BrNewPolicyMsg.caption(), "This member allready has a policy !");
    // Filled in from the number entered last: 10 01 01 gives 1 January 2010.
    EXPECT_EQ(s().BrNewDob.date(), QDate(2010, 1, 1));

    // A four-letter name and no relation chosen. Both are changed before the second press, so this
    // does not tell which of the two stopped the request.
    s().BrNewName.type("Tumi");
    s().BrNewSur.type("Mokoena");
    s().OkNewDepen.click();
    EXPECT_TRUE(s().BrNewFieldsMsg.visible());
    EXPECT_EQ(s().BrNewFieldsMsg.caption(), "You must complete all the fields !");
    EXPECT_EQ(rowCount("branchchanges"), 2);
    s().BrNewName.type("Tumelo");
    s().BrNewRel.choose("CHILD");
    s().NewBrJoin.setDate(QDate(2026, 7, 1));
    s().OkNewDepen.click();
    EXPECT_FALSE(s().NewBrDepen.visible());
    // For a new dependant changedate1 is the birth date and changedate2 the join date, whereas in
    // the other kinds changedate1 is the day the change was asked for or takes effect.
    EXPECT_EQ(request({"changetype", "cv1", "cv2", "cv3", "cv4", "changedate1", "changedate2"}),
              QStringList({"5", "Tumelo", "Mokoena", "100101", "CHILD", "01/01/2010", "01/07/2026"}));
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

/** Every kind's slip as the "Receipt" queue printed it, with the reference of the row just inserted. */
class LegacySlipTest : public LegacyRequestTest
{
protected:
    void SetUp() override
    {
        LegacyRequestTest::SetUp();
        if (HasFatalFailure())
            return;
        // Written before any slip is printed, as a plain white picture that adds no text to the
        // lines read back.
        writePicture(testsupport::kProgramFolder + "/tarvik.bmp", Qt::white, QSize(70, 50));
        form.login.PrinterOn = "Y";
        // After a report the page printer is current: the slip selects "Receipt" itself.
        ASSERT_TRUE(form.printers->SetPrinter2());
    }

    // The row's key serves as the reference number on the slip and in the print job's title. It
    // must be read after the request has been recorded.
    qint64 newest()
    {
        data::Query q(db(), "SELECT MAX(tranid) AS id FROM branchchanges");
        q.open();
        return q.field("id").asInt64();
    }

    /** The slip of the newest request, blank lines dropped and blanks run together. */
    QStringList printedSlip()
    {
        // Found by the title that holds the reference, so an earlier slip in the same queue cannot
        // be taken for this one. Job numbers rise with time, which is how the order of slip and
        // drawer is checked.
        const int job = testsupport::jobNumberByTitle("Receipt", "Change Request " + QString::number(newest()));
        EXPECT_GT(job, 0);
        const int kick = testsupport::jobNumberByTitle("Receipt", "Cash drawer");
        EXPECT_GT(kick, job) << "the drawer opens after the slip";
        return testsupport::slipText(testsupport::pdfLines(testsupport::jobBytes("Receipt", job)));
    }

    // The lines at the top of every kind's slip. Company and policy are read from the member
    // screen, because the slip prints the texts shown there.
    QStringList head(const QString& member)
    {
        return {"Tarvik", "Korvash Road 1", "Header three", "Header four", "Branch : Korvash", "Tel : 013 555 0101",
                "Cashier : ann", "Member Nr : " + member,
                "Company : " + members().Comp.text() + " Policy : " + members().PolType.text()};
    }
    // The notice shared by the kinds after the re-join. The re-join has its own wording, with no
    // blank before the reference number.
    QStringList processed(const QString& reference)
    {
        return {QString(QChar(0x00A4)), "Your Policy Change request has been processed.",
                "Your reference number is : " + reference};
    }
    // Three of the four footer lines are empty in the set-up, and blank lines are dropped when the
    // slip is read, so one remains.
    const QStringList tail = {"Thank you for your support.", "Footer one"};
};

// Makes one request of every kind on a single policy, comparing the slip after each. The steps
// depend on one another: the receipt numbers run on from 5000, and each reference is that of the
// request just made.
TEST_F(LegacySlipTest, EveryKindsSlipCarriesItsReferenceNumber)
{
    policy("00004007", "6");
    insert("afhank", {{"lidno", "00004007"}, {"ini", "Kagiso"}, {"sur", "Mokoena"}, {"verwskap", "2"},
                      {"status", "ACTIVE"}, {"sex", "1"}, {"gebdat", QDate(2010, 3, 4)}});
    // The slip's lines of each kind, after its head and before its tail.
    QStringList kind;
    // Captures kind by reference and asks for the newest row when called, so kind must be set and
    // the request recorded before each use.
    const auto expected = [&](bool processedNotice) {
        QStringList all = head("00004007") + kind;
        if (processedNotice)
            all += processed(QString::number(newest()));
        return all + tail;
    };

    open("00004007", legacy::RejoinKind);
    s().PolchangeTipe.choose("Gold Plan");
    s().OkReJoin.click();
    s().RejoinAmount.type("100");
    s().OkReJoinRec.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // One premium of 100 from 1 June pays to the end of June. The paid-until date prints as
    // 2026/6/30, year first and without leading zeros, unlike the other dates on the slip.
    kind = {"Receipt Nr : 5000", "Payment Received : R100", "Paid On : 15/06/2026", "Re-Join Date : 01/06/2026",
            "Your Policy is now paid until :", "2026/6/30", QString(QChar(0x00A4)),
            "Your Re-Join request has been processed.", "Your reference number is :" + QString::number(newest())};
    // False because the re-join's notice is already among its own lines.
    EXPECT_EQ(printedSlip(), expected(false));

    // The type change is asked for on a policy of status 3, as in its screen test. The table holds
    // a single policy here, so the update needs no condition.
    exec("UPDATE lededata SET status = '3'");
    open("00004007", legacy::PolicyTypeKind);
    s().ComboBox14.choose("Gold Plan");
    s().Button37.click();
    // One premium from tblpremium. The policy is paid to 30 June, so the change starts on 1 July
    // and 120 pays to 31 July.
    s().MaskEdit1.type("120");
    s().Button40.click();
    kind = {"Receipt Nr : 5001", "Payment Received : R120", "Paid On : 15/06/2026", "Your Policy is now paid until :",
            "2026/7/31"};
    EXPECT_EQ(printedSlip(), expected(true));

    s().ChangesPol.choose(QString::fromLatin1(legacy::TelephoneKind));
    s().Edit48.type("0829990000");
    // Here all three numbers are filled in, so each slip line can be matched to its own field.
    s().Edit49.type("011");
    s().Edit50.type("012");
    s().UpdateTelOk.click();
    kind = {"New Telephone Number :", "CellPhone : 0829990000", "Work : 011", "Home : 012",
            "Changes requested on :15/06/2026"};
    EXPECT_EQ(printedSlip(), expected(true));

    s().ChangesPol.choose(QString::fromLatin1(legacy::AddressKind));
    s().Edit52.type("PO Box 99");
    s().Edit53.type("Korvash");
    s().Edit54.type("Lowveld");
    s().Edit55.type("0042");
    s().OkAdd.click();
    kind = {"New address details :", "PO Box 99", "Korvash", "Lowveld", "0042", "Changes requested on :15/06/2026"};
    EXPECT_EQ(printedSlip(), expected(true));

    // "Mr" is too short to count by itself, but the name, surname and number carry the request.
    s().ChangesPol.choose(QString::fromLatin1(legacy::NameKind));
    s().Edit65.type("Mr");
    s().Edit66.type("Thabang");
    s().Edit67.type("Mokoena");
    s().MaskEdit3.type(ValidId);
    s().MaskEdit3Exit();
    s().OkReqName.click();
    kind = {"New Member Details :", "Mr", "Thabang", "Mokoena", ValidId, "Changes requested on :15/06/2026"};
    EXPECT_EQ(printedSlip(), expected(true));

    s().ChangesPol.choose(QString::fromLatin1(legacy::DependantsKind));
    // Row 1 is the one dependant inserted at the start. The slip joins name and surname and prints
    // the relation as text.
    s().dependantRow(1).action->click();
    kind = {"Dependant changes :", "Name : Kagiso Mokoena", "Relation : CHILD", "New Status : Cancel",
            "Changes requested on :15/06/2026"};
    EXPECT_EQ(printedSlip(), expected(true));

    // The slip of an added dependant shows name and number only; the relation chosen here does not
    // appear on it.
    s().Button45.click();
    s().BrNewName.type("Tumelo");
    s().BrNewSur.type("Mokoena");
    s().BrNewId.type("100101");
    s().BrNewIdExit();
    s().BrNewRel.choose("CHILD");
    s().OkNewDepen.click();
    kind = {"Dependant added :", "Name : Tumelo Mokoena", "Id No : 100101", "Changes requested on :15/06/2026"};
    EXPECT_EQ(printedSlip(), expected(true));
    // Errors gather over the whole test, so this one check covers every kind since the re-join.
    EXPECT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
}

} // namespace
