/*
 * Presses the member screen's two change launchers against a seeded database and reads what the
 * amendment screens then show. SetUp writes the code lists and signs in before it loads the lists
 * and shows the member screen. The two table-driven tests write a policy row, bring it up by its
 * number, leave stale values on the target panel and click, so a field the launcher fails to reset
 * shows up as a difference. The other two cover the launchers' own rights check and the clearing
 * done when a receipt is started.
 */
#include "members/memberscreen.h"

#include "amendments/amendmentscreens.h"
#include "receipts/receiptscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// "Request Policy Changes" and "Amend" of the member screen, and the kinds
// of change they offer.
class MemberLaunchersTest : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside the base set-up returns only from that function, so it has to be
        // looked for here before anything is written.
        if (HasFatalFailure())
            return;
        // These rows must exist before loadCodeLists reads the lists below.
        insertCodes(10, 1, testsupport::kPolicyStatuses);
        insertCodes(14, 0, {"MEMBER", "SPOUSE", "CHILD"});
        insertCodes(3, 1, {"Cash", "Direct Deposit", "Debit Order"});
        signIn(params(), "ann", "Korvash");
        s().loadCodeLists(form.db());
        s().Members.show();
    }

    members::MemberScreen& s() { return *form.Members; }
    amendments::PolicyRequestScreen& requests() { return form.amendmentScreens->ReqPol; }
    amendments::AmendmentScreen& amendments() { return form.amendmentScreens->Panel123; }
    QDate today() { return desktop.fakeClock().now().date(); }

    // The paid-to date goes into bettot and the warning letters into newprelidno. Title, first
    // name and surname are fixed, and the amendment test expects them back joined as "Mr Thabo
    // Mokoena".
    void policy(const QString& lidno, const QString& status, const QString& flags, const QDate& paidTo)
    {
        insert("lededata", {{"lidno", lidno}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"shortname", "Mr"},
                            {"idno", "7804125009087"}, {"status", status}, {"branch", "Korvash"},
                            {"newprelidno", flags}, {"bettot", paidTo}, {"betmet", "1"}, {"datadr", today()}});
    }
    void lookUp(const QString& lidno)
    {
        s().EditFind.type(lidno);
        // A mismatch ends this helper only; the calling test carries on.
        ASSERT_EQ(form.member.CurrentMem, lidno);
    }
};

TEST_F(MemberLaunchersTest, ChangeKindsFollowTheStatus)
{
    // Offered whatever the status; an entry that depends on the status comes before these, and
    // status 9 adds none.
    const QStringList always = {"Add / Remove Dependants", "Telephone Number Change", "Address Change",
                                "Member Name / Id Nr."};
    const struct
    {
        const char* status;
        QStringList kinds;
    } cases[] = {
        {"6", QStringList{"Policy Status to RE-JOIN"} + always},
        {"3", QStringList{"Change Policy Type"} + always},
        {"8", QStringList{"Change Policy Type"} + always},
        {"9", always},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // A fresh number per case, 00004001 to 00004004, so the rows do not collide.
        const QString lidno = QString("0000400%1").arg(++n);
        policy(lidno, c.status, "", today());
        lookUp(lidno);
        // Stale state on purpose: the click has to hide RejoinNow, replace the list and empty the
        // chosen text.
        requests().RejoinNow.show();
        requests().ChangesPol.setItems({"left over"});
        requests().ChangesPol.setItemIndex(0);
        s().ReqChange.click();
        EXPECT_TRUE(requests().ReqPol.visible());
        EXPECT_EQ(requests().ChangesPol.items(), c.kinds);
        EXPECT_EQ(requests().ChangesPol.text(), "");
        EXPECT_EQ(requests().Label537.caption(), lidno);
        EXPECT_FALSE(requests().RejoinNow.visible());
        requests().CloseReqChange.click();
        EXPECT_FALSE(requests().ReqPol.visible());
    }
}

// Without a warning all four types are offered. With one, the list holds only the types that the
// warnings call for, which may be none. Arrears override both and leave Main Member Details alone.
TEST_F(MemberLaunchersTest, AmendmentTypesFollowTheWarningsAndThePaidToDate)
{
    const QStringList four = {"Dependent", "Plan", "Payment Method", "Main Member Details"};
    struct Case
    {
        const char* name;
        const char* flags;
        // 0 means paid to today, which still counts as paid up; -1 is the first day in arrears.
        int paidToDays; // from today
        // Runs after the lookup and before the click, so the launcher meets the warning labels as
        // set here.
        std::function<void(members::MemberScreen&)> more;
        QStringList types;
        bool unpaid;
    };
    const auto beneficiary = [](members::MemberScreen& m) {
        m.Label2619.setCaption("Confirm beneficiary details");
        m.Label2619.show();
    };
    const auto over21 = [](members::MemberScreen& m) {
        m.Label2607.setCaption("Check dependent over 21 :  > Kagiso Mokoena");
        m.Label2607.show();
    };
    // Visible but without text: the caption decides, not the visibility alone.
    const auto emptyDependantAlert = [](members::MemberScreen& m) {
        m.Label2609.setCaption("");
        m.Label2609.show();
    };
    // Each warning adds its own entry and repeats are kept: the second flag and the beneficiary
    // label together give Main Member Details twice. The seventh flag takes the four types away
    // yet adds nothing.
    const Case cases[] = {
        {"no warning, paid up", "NNNNNNNNN", 0, nullptr, four, false},
        {"an empty dependant alert counts for nothing", "", 5, emptyDependantAlert, four, false},
        {"read notes alone", "NNNNNNY", 0, nullptr, {}, false},
        {"wrong id and unconfirmed beneficiary", "NY", 0, beneficiary,
         {"Main Member Details", "Main Member Details"}, false},
        {"over 21 and a wrong postal address", "Y", 0, over21, {"Dependent"}, false},
        {"paid to yesterday", "YYY", -1, over21, {"Main Member Details"}, true},
        {"paid to yesterday, no warning", "", -1, nullptr, {"Main Member Details"}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString lidno = QString("0000500%1").arg(++n);
        policy(lidno, "3", c.flags, today().addDays(c.paidToDays));
        lookUp(lidno);
        // A nullptr in the table makes an empty function, and calling that would throw.
        if (c.more)
            c.more(s());
        amendments().Panel164.show();
        amendments().ComboBox234.setItems({"Change bank details"});
        amendments().ComboBox234.setItemIndex(0);
        s().Button529.click();
        amendments::AmendmentScreen& a = amendments();
        EXPECT_TRUE(a.Panel123.visible());
        EXPECT_FALSE(a.Panel164.visible());
        EXPECT_EQ(a.ComboBox233.items(), c.types);
        EXPECT_EQ(a.ComboBox233.text(), "");
        EXPECT_EQ(a.ComboBox234.text(), "");
        // Arrears empty the second list itself; otherwise only its chosen text is cleared.
        EXPECT_EQ(a.ComboBox234.items().isEmpty(), c.unpaid);
        if (c.unpaid) {
            EXPECT_EQ(a.Label2483.caption(), "The policy is not paid up to date. Issue a receipt first !");
            EXPECT_EQ(a.Label2483.fontColour(), ui::colour::Red);
        } else {
            EXPECT_EQ(a.Label2483.caption(), "");
        }
        EXPECT_EQ(a.Label2474.caption(), lidno);
        EXPECT_EQ(a.Label2476.caption(), "Mr Thabo Mokoena");
        EXPECT_EQ(a.Label2478.caption(), "7804125009087");
        EXPECT_EQ(a.Label2480.caption(), today().addDays(c.paidToDays).toString("dd/MM/yyyy"));
        // The tabs it needs are loaded for this member.
        EXPECT_TRUE(form.member.accountloaded);
        EXPECT_TRUE(form.member.CContact);
        EXPECT_TRUE(form.member.CDepen);
        a.Button530.click();
        EXPECT_FALSE(a.Panel123.visible());
    }
}

TEST_F(MemberLaunchersTest, LaunchersTestTheirRightsThemselves)
{
    policy("00004001", "3", "", today());
    lookUp("00004001");
    // Taken away after the lookup, which still ran with full rights. The handlers are then called
    // directly, so a check made only by the buttons would not help.
    form.login.SecureString = testsupport::rightsWithout({8, 120});
    s().ReqChangeClick();
    s().Button529Click();
    EXPECT_FALSE(requests().ReqPol.visible());
    EXPECT_FALSE(amendments().Panel123.visible());
    EXPECT_EQ(auditCount("Account Details Viewed."), 0);
}

TEST_F(MemberLaunchersTest, ReceiptArrearsCheckEmptiesTheAmendmentKind)
{
    // One month behind puts the policy in arrears, which is what starting a receipt checks.
    policy("00004001", "3", "", today().addMonths(-1));
    lookUp("00004001");
    amendments::AmendmentScreen& a = amendments();
    // Both boxes start with a chosen entry, so the empty texts at the end must come from the New
    // receipt click.
    a.ComboBox233.setItems({"Dependent", "Plan"});
    a.ComboBox233.setItemIndex(1);
    a.ComboBox234.setItems({"Change plan to economy"});
    a.ComboBox234.setItemIndex(0);
    s().Pages.choose(s().ReceiptsTab);
    s().NewRec.click();
    EXPECT_EQ(a.ComboBox233.text(), "");
    EXPECT_EQ(a.ComboBox234.text(), "");
}

} // namespace
