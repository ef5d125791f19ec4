// The advice flow of the branch application against the real server: the
// record of advice and the declaration, the override number and its spend,
// the payment details of an authority and the upload of a further document.
#include "amendments/adviceflow.h"
#include "amendments/amendmentscreens.h"
#include "amendments/branchnewscreen.h"
#include "shell/tform1.h"
#include "signing/tform3.h"
#include "support/mainwindowfixture.h"
#include "support/scriptedpad.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The first six digits stand for the birth date, 1 January 1980, which makes the applicant 46 on
// the June 2026 dates used below.
const QString Born1980 = QStringLiteral("8001015009087");

using testsupport::Pads;

// Bases are built from left to right and destroyed in reverse, so the window is gone before the
// database base is torn down.
class AdviceFlowTest : public testsupport::DbTest, protected Pads, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the inserts below would run with no usable database.
        if (HasFatalFailure())
            return;
        int id = 40;
        // The names must match the items given to Brpol below and the order of the plan boxes in
        // advise, which picks a plan by index.
        for (const char* plan : {"Economy", "Luxury", "Express", "Pensioner", "OldAge"})
            insert("generics", {{"GenGroupID", 33}, {"GenericID", id++}, {"GenericDescriptionENG", plan},
                                {"GenericDescriptionAFR", "120"}, {"BranchDesc", plan}});
        // Two numbers are unspent. The third already has a user and a date, which marks it as
        // spent.
        insert("newmemauth", {{"authno", "123456"}});
        insert("newmemauth", {{"authno", "222222"}});
        insert("newmemauth", {{"authno", "654321"}, {"user", "someone"}, {"dateused", "2026-01-01 10:00:00"}});
        // Set before signing in, so the window starts on a known day. Some tests move the clock on
        // afterwards.
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
        signIn(params(), "ann", "Korvash");
        signatureWindow.setPadDriver(pads);
        pads.addDevice(0xA1);
        s().Brpol.setItems({"Economy", "Luxury", "Express", "Pensioner", "OldAge"});
        form.get<ui::MenuItem>("BranchNew1").click();
        // The open advice panel is the state that advise starts from. If it fails to open, the
        // test stops here.
        ASSERT_TRUE(s().Panel185.visible());
    }

    amendments::BranchNewScreen& s() { return form.amendmentScreens->BranchNew; }

    /** A record of advice in order, with the plan box n (0 Economy ... 4 OldAge). */
    void advise(int plan = 0, const char* other = "No", const char* details = "")
    {
        s().ComboBox317.choose("Yes");
        s().ComboBox318.choose("Yes");
        s().ComboBox319.choose(other);
        s().Edit789.type(details);
        // toggle flips a box instead of ticking it, so this relies on the boxes being clear, as on
        // a screen just opened.
        for (ui::CheckBox* c : {&s().CheckBox565, &s().CheckBox566, &s().CheckBox567, &s().CheckBox568,
                                &s().CheckBox569, &s().CheckBox570, &s().CheckBox571, &s().CheckBox572})
            c->toggle();
        // The index follows the order of the plans: 2 is CheckBox562, Express. A plan outside 0 to
        // 4 would read past the array.
        ui::CheckBox* const plans[] = {&s().CheckBox560, &s().CheckBox561, &s().CheckBox562, &s().CheckBox563,
                                       &s().CheckBox564};
        plans[plan]->toggle();
        // Submits the panel. When the answers pass, Panel187 with the declaration opens, which
        // declare needs.
        s().Button643.click();
    }
    void declare(const char* lastAnswer = "Yes")
    {
        for (ui::CheckBox* c : {&s().CheckBox573, &s().CheckBox574, &s().CheckBox575, &s().CheckBox576,
                                &s().CheckBox577, &s().CheckBox578, &s().CheckBox579, &s().CheckBox580,
                                &s().CheckBox581, &s().CheckBox583})
            c->toggle();
        for (ui::ComboBox* c : {&s().ComboBox322, &s().ComboBox323, &s().ComboBox324})
            c->choose("Yes");
        // The last of the four answers is the caller's: passing "No" gives a declaration that is
        // complete but for one answer.
        s().ComboBox390.choose(lastAnswer);
        s().Button644.click();
    }
    void capture(const char* method = "Cash")
    {
        s().BrSur.type("Mokoena");
        s().brfirst.type("Thabo");
        s().brid.type(Born1980);
        // Focus goes into the field and then on to another, so brid loses it as it does when an
        // operator moves along the form.
        s().brid.focus();
        s().Edit787.focus();
        s().ComboBox313.choose(method);
        s().ComboBox316.choose("Married");
    }
    /** Through both panels to the capture form with an applicant. */
    void toCapture(int plan, const char* method = "Cash")
    {
        // The order is fixed: the declaration opens only after the advice is accepted, and the
        // form can be filled in once both panels have closed.
        advise(plan);
        declare();
        capture(method);
    }
    void save() { desktop.dispatcher().fire([&] { s().SaveBrNew.click(); }); }
    QString authUser(const char* authno)
    {
        // Returns user, ID number, branch and a used flag joined by bars, with NULL read as empty
        // text. A number spent by someone, with no ID or branch, gives "someone|||1".
        data::Query q(db(), "SELECT COALESCE(`user`, '') AS u, COALESCE(idno, '') AS i, COALESCE(branch, '') AS b, "
                            "dateused IS NOT NULL AS d FROM newmemauth WHERE authno = :a");
        q.bind("a", authno);
        q.open();
        return q.field("u").asString() + "|" + q.field("i").asString() + "|" + q.field("b").asString() + "|"
             + q.field("d").asString();
    }
};

TEST_F(AdviceFlowTest, TheRecordOfAdviceWantsFourCharactersOfOtherPolicies)
{
    // Three characters are one too few, so the label appears and the declaration stays closed.
    // Four pass on the second press, with the boxes left as they were.
    advise(0, "Yes", "abc");
    EXPECT_TRUE(s().Label2794.visible());
    EXPECT_FALSE(s().Panel187.visible());
    s().Edit789.type("abcd");
    s().Button643.click();
    EXPECT_TRUE(s().Panel187.visible());
    // The plan box chose the plan and locked it.
    EXPECT_EQ(s().Brpol.text(), "Economy");
    EXPECT_FALSE(s().Brpol.enabled());
    // This is the 120 that SetUp stored in GenericDescriptionAFR of the plan's row.
    EXPECT_EQ(s().brPrem.text(), "120");
}

TEST_F(AdviceFlowTest, ADeclarationWithOneNoIsRefusedAndAFullOneLocksTheJoinDate)
{
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 16), QTime(9, 0)));
    advise();
    declare("No");
    EXPECT_TRUE(s().Label2795.visible());
    EXPECT_TRUE(s().Panel187.visible());
    // Only the refused answer is changed before pressing again. A second call of declare would
    // flip the ticked boxes back.
    s().ComboBox390.choose("Yes");
    s().Button644.click();
    EXPECT_FALSE(s().Label2795.visible());
    EXPECT_FALSE(s().Panel185.visible());
    EXPECT_FALSE(s().Panel187.visible());
    // With the clock at 16 June the join date is the first of the following month.
    EXPECT_EQ(s().brdate.date(), QDate(2026, 7, 1));
    EXPECT_FALSE(s().brdate.enabled());
}

TEST_F(AdviceFlowTest, CancelWritesNothingAndClosesTheScreen)
{
    // Both cancel buttons are tried, each after the screen has been opened afresh from the menu.
    for (ui::Button* cancel : {&s().Button641, &s().Button645}) {
        form.get<ui::MenuItem>("BranchNew1").click();
        advise();
        cancel->click();
        EXPECT_FALSE(s().BranchNew.visible());
        // Label2796 holds as text which page is due: other tests set it to "2" or "debit". Back at
        // "0", the next application starts from the beginning.
        EXPECT_EQ(s().Label2796.caption(), "0");
    }
    // The whole table can be counted because SetUp puts no row into branchmember.
    data::Query q(db(), "SELECT COUNT(*) AS n FROM branchmember");
    q.open();
    EXPECT_EQ(q.field("n").asInt(), 0);
}

TEST_F(AdviceFlowTest, AnOverrideNumberIsSpentOncePerPress)
{
    toCapture(2); // Express at 46: needs an override
    save();
    EXPECT_EQ(s().Label2811.caption(), "Check member / dependant age and plan or enter override");
    EXPECT_TRUE(s().Edit823.visible());
    EXPECT_TRUE(s().Label2966.visible());
    EXPECT_FALSE(signatureWindow.visible());

    // 999999 is not in the table and 654321 is already spent. Both are refused alike: the field is
    // emptied and the pad stays closed.
    for (const char* refused : {"999999", "654321"}) {
        s().Edit823.type(refused);
        save();
        EXPECT_EQ(s().Edit823.text(), "") << refused;
        EXPECT_FALSE(signatureWindow.visible()) << refused;
    }
    // A refused attempt must leave the row of the earlier user as it was.
    EXPECT_EQ(authUser("654321"), "someone|||1");

    s().Edit823.type("123456");
    save();
    EXPECT_TRUE(signatureWindow.visible());
    // Spending writes the operator, the applicant's ID number, the branch and the date into the
    // row, which is what makes the number unusable from then on.
    EXPECT_EQ(authUser("123456"), "ann|" + Born1980 + "|Korvash|1");

    // The next page: the spent number no longer serves, a fresh one does.
    signatureWindow.hide();
    // Moves on to another page without signing the first. The window was hidden beforehand, so
    // finding it visible later proves that it was opened again.
    s().Label2796.setCaption("2");
    s().Edit823.type("123456");
    save();
    EXPECT_FALSE(signatureWindow.visible());
    EXPECT_EQ(s().Edit823.text(), "");
    s().Edit823.type("222222");
    save();
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Important Information");
}

TEST_F(AdviceFlowTest, AnEligibleApplicationGoesToThePadWithoutANumber)
{
    toCapture(0); // Economy at 46
    save();
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Application for membership");
    // No message means that the age and plan check raised no objection, so no number was asked
    // for.
    EXPECT_EQ(s().Label2811.caption(), "");
}

TEST_F(AdviceFlowTest, ThePaymentPanelWaitsForFourFieldsThenOpensThePadOnTheAuthority)
{
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 9), QTime(9, 0)));
    toCapture(0, "Debit Order");
    save();
    ASSERT_TRUE(s().Panel188.visible());
    EXPECT_FALSE(signatureWindow.visible());
    EXPECT_EQ(s().paymentCaptions[0]->caption(), "Account Holder");
    EXPECT_EQ(s().paymentCaptions[5]->caption(), "Day To Deduct 1 / 15 / 25");
    EXPECT_FALSE(s().Edit806.visible());
    // From 9 June the date is set to the first of July, and it is locked against editing.
    EXPECT_EQ(s().dt302.date(), QDate(2026, 7, 1));
    EXPECT_FALSE(s().dt302.enabled());

    s().Edit798.type("T Mokoena");
    s().Edit800.type("First Bank");
    s().Edit801.type("Lowveld");
    // Two characters in Edit802 are refused and three accepted. The other three fields are filled
    // by now, so this one alone holds the panel open.
    s().Edit802.type("12");
    s().Button649.click();
    EXPECT_TRUE(s().Panel188.visible());
    EXPECT_FALSE(signatureWindow.visible());

    s().Edit802.type("123");
    desktop.dispatcher().fire([&] { s().Button649.click(); });
    EXPECT_FALSE(s().Panel188.visible());
    EXPECT_TRUE(signatureWindow.visible());
    EXPECT_EQ(signatureWindow.Label7.caption(), "VLM GROUP Application for membership");

    // Later pages do not ask for the details again.
    signatureWindow.hide();
    // Jumps to the page of the authority. The details were accepted above, so saving must lead
    // straight to the pad.
    s().Label2796.setCaption("debit");
    save();
    EXPECT_FALSE(s().Panel188.visible());
    EXPECT_EQ(signatureWindow.Label8.caption(), "Debit Order Authority");
}

TEST_F(AdviceFlowTest, TheStopOrderPanelShowsItsOwnCaptions)
{
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    toCapture(0, "Stop Order");
    save();
    ASSERT_TRUE(s().Panel188.visible());
    // The same labels serve both payment methods: caption 0 reads "Account Holder" for a debit
    // order and changes here, along with the choice of visible fields.
    EXPECT_EQ(s().paymentCaptions[0]->caption(), "Employer name 1");
    EXPECT_EQ(s().paymentCaptions[9]->caption(), "Head Quarters");
    EXPECT_FALSE(s().Edit804.visible());
    EXPECT_TRUE(s().Edit808.visible());
    EXPECT_EQ(s().dt302.date(), QDate(2026, 7, 1));
}

class Upload : public AdviceFlowTest
{
protected:
    qint64 application(const char* surname)
    {
        // Rows made here differ only in surname and id, so no other column can tell the upload
        // which one to use. The time is ten minutes before midnight on the 15th.
        return insert("branchmember", {{"SurName", surname}, {"Operator", "ann"}, {"Status", "Waiting"},
                                       {"datemod", "2026-06-15 23:50:00"}});
    }
    QString doc(qint64 tranid)
    {
        // NULL reads as empty text, so "" stands for a row that has no document.
        data::Query q(db(), "SELECT COALESCE(adddoc, '') AS d FROM branchmember WHERE tranid = :t");
        q.bind("t", tranid);
        q.open();
        return q.field("d").asString();
    }
    void upload()
    {
        // Shown once the signing has finished.
        s().Button67.show();
        s().Button67.click();
        ASSERT_TRUE(s().Panel192.visible());
        EXPECT_EQ(s().Edit811.text(), "");
        // The answer to the file dialog is set before the click that opens it.
        desktop.chooseFile(QStringLiteral("c:\\docs\\proof.txt"));
        s().Button436.click();
        EXPECT_EQ(s().Edit811.text(), "c:\\docs\\proof.txt");
        s().Edit812.type("Proof of address");
        // The outcome is left unchecked here, because the callers expect different ones.
        desktop.dispatcher().fire([&] { s().Button298.click(); });
    }
};

TEST_F(Upload, TheFileLandsInTheApplicationSignedInThisVisitAlsoAfterMidnight)
{
    writeFile("c/docs/proof.txt", {"proof"});
    // The second row is inserted afterwards, so taking the newest application would pick the wrong
    // one.
    const qint64 signedHere = application("Signed"), later = application("Later");
    s().signedApplicationId = QString::number(signedHere);
    // Five past midnight: the rows now date from the day before, so a search for today's
    // applications would find neither.
    desktop.fakeClock().set(QDateTime(QDate(2026, 6, 16), QTime(0, 5)));
    upload();
    EXPECT_EQ(doc(signedHere), "proof\r\n");
    EXPECT_EQ(doc(later), "");
    EXPECT_FALSE(s().Panel192.visible());
}

TEST_F(Upload, AMissingFileIsRefusedWithAMessageAndStoresNothing)
{
    const qint64 row = application("Signed");
    s().signedApplicationId = QString::number(row);
    // No file was written in this test, so the chosen path leads nowhere.
    upload();
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, "The file could not be read.");
    EXPECT_EQ(doc(row), "");
    // The panel stays open after the refusal, unlike after a successful upload.
    EXPECT_TRUE(s().Panel192.visible());
}

TEST_F(Upload, NothingIsStoredWhileNoApplicationWasSigned)
{
    writeFile("c/docs/proof.txt", {"proof"});
    // A waiting application of the same operator exists, but signedApplicationId is not set. The
    // upload must not fall back on that row.
    const qint64 row = application("Earlier");
    upload();
    EXPECT_EQ(doc(row), "");
    // Closes the panel without storing anything.
    s().Button213.click();
    EXPECT_FALSE(s().Panel192.visible());
}

} // namespace
