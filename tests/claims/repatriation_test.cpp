// Repatriation claims on the member screen: "New Claim", a stored claim
// opened, "Save" and "Cancel", and the claim form, drawn on a recording
// canvas and printed to the private print server's "Report".
#include "claimfixture.h"
#include "printouts.h"

#include "claims/repatclaimpanel.h"
#include "fleet/vehiclescreen.h"
#include "print/printers.h"
#include "shell/tform1.h"

namespace {

using claims::RepatText;
using claimstest::lineOf;

// Fixture for the tests below: each starts with member 00002001 on screen, reaches the claim panel
// through the form, and checks results either on the panel's controls or by reading the
// claimsrepat row back from the database. The helpers divide the work: storedClaim() writes a row
// behind the panel's back, open() loads it through the panel, column() and lastRepat() read what a
// save left, and printed() captures the form without a real printer.
class Repatriation : public claimstest::ClaimFixture
{
protected:
    // Runs before each test, and the order matters: the base sets up the form that the later lines
    // touch.
    void SetUp() override
    {
        // A fatal assertion in the base returns from the base's SetUp alone, so the check that
        // follows is needed to stop here before a half-built form is used.
        ClaimFixture::SetUp();
        if (HasFatalFailure())
            return;
        form.login.PrintSpaceRec = 40;
        show(QStringLiteral("00002001"));
    }

    claims::RepatClaimPanel& repat() { return *form.Repat; }
    // The confirmation button belongs to the vehicle screen, not to the claim panel, yet opening a
    // claim or starting a new one changes whether it is visible.
    ui::Button& confirmation() { return form.Vehicles->Button59; }
    /** The family boxes, which "Family Accompany MFU" enables. */
    std::vector<ui::Edit*> familyBoxes()
    {
        claims::RepatClaimPanel& p = repat();
        return {&p.Edit93, &p.Edit94, &p.Edit95, &p.Edit96, &p.Edit97, &p.Edit98, &p.Edit99, &p.Edit100, &p.Edit101};
    }

    /** A claim as a workstation stored it: received at 09:07:03 on 5 March 2024. */
    qint64 storedClaim(const char* lidno, const char* status, std::initializer_list<testsupport::Cell> more = {})
    {
        // The values here are the ones the tests expect back on the panel and on paper, so
        // changing one means changing those expectations too. Columns left out, such as the one
        // behind Edit72, are expected to show as empty boxes.
        const qint64 id = insert("claimsrepat",
                                 {{"LidNo", lidno}, {"DateReceived", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))},
                                  {"ReportBy", "Sipho Dube"}, {"CompName", "Dube Transport"},
                                  {"DecName", "Thabo Mokoena"}, {"DecId", "7804125009087"},
                                  {"DateDeath", QDate(2024, 3, 2)}, {"DateFun", QDate(2024, 3, 9)},
                                  {"ChargeName", "Lerato Mokoena"}, {"ChargeTell", "0821234567"},
                                  {"ChargeWork", "0115550000"}, {"CurrCity", "Dravell"},
                                  {"CurrAddress", "12 Main Road"}, {"NextCity", "Fenrock"},
                                  {"FamName", "Kagiso Mokoena"}, {"FamBank", "Quill Bank"},
                                  {"FamVenueAddress", "3 Lodge Lane"}, {"ClaimStatus", status}});
        // Extra cells go in by a second statement because two initializer lists can't be joined
        // into one insert. They can therefore also overwrite one of the standard values above.
        if (more.size() > 0)
            update("claimsrepat", id, more);
        // The key is what open() and column() take to find this same row again.
        return id;
    }
    // Gives the stored value as text; dates come back as dd/MM/yyyy, with the time after them for
    // DateReceived, which is the form the expectations use.
    QString column(qint64 tranid, const char* name) { return columnOf("claimsrepat", tranid, name); }
    qint64 lastRepat() { return lastKey("claimsrepat"); }
    // Opens a claim the way the panel does it, by its key as text. The assertions end this helper
    // alone, not the test that calls it.
    void open(qint64 tranid)
    {
        ASSERT_TRUE(repat().openStored(QString::number(tranid)));
        ASSERT_TRUE(repat().RepatClaimPan.visible());
    }

    /** Prints the panel on recording queues; the jobs' texts, job by job. */
    std::vector<claimstest::PrintedJob> printed() { return claimstest::printedBy(form, repat().Button57); }
};

TEST_F(Repatriation, ANewClaimSavedEmptyStoresEmptyTextsTodaysDatesAndTheServersTime)
{
    // A stored claim shown before: "New Claim" leaves nothing of it but the status.
    const qint64 before = storedClaim("00002001", "Accepted");
    // Fills the panel and, because the status is "Accepted", shows the confirmation button, so
    // that the checks after "New Claim" prove a change and not just an initial state.
    open(before);
    ASSERT_TRUE(confirmation().visible());
    // Fixes the clock of this database session, so the time of receipt can be compared to the
    // second. The seconds are computed in the test's local time zone, so the session has to use
    // the same zone for 10:20:30 to come back.
    form.db().exec(QStringLiteral("SET timestamp = %1").arg(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)).toSecsSinceEpoch()));
    // Set to true beforehand, so that finding it false after the save shows that the save reset
    // it.
    form.member.ClaimsLoaded = true;
    const qint64 audits = rowCount("accesslog");

    screen().NewRepat.click();
    claims::RepatClaimPanel& p = repat();
    ASSERT_TRUE(p.RepatClaimPan.visible());
    EXPECT_TRUE(p.NewRepatClaim);
    EXPECT_FALSE(p.Button55.visible()) << "no trip for a claim not stored";
    EXPECT_FALSE(p.ReceivedOn.visible());
    EXPECT_FALSE(p.Label768.visible());
    EXPECT_EQ(p.Label768.caption(), "");
    EXPECT_EQ(p.Edit9.text(), "");
    EXPECT_EQ(p.Edit75.text(), "") << "Policy Nr: emptied too";
    EXPECT_EQ(p.DateRepat1.date(), QDate(2024, 3, 15));
    EXPECT_EQ(p.RepatDate2.date(), QDate(2024, 3, 15));
    EXPECT_FALSE(p.CheckBox11.checked());
    for (ui::Edit* e : familyBoxes())
        EXPECT_FALSE(e->enabled()) << e->name().toStdString();
    EXPECT_TRUE(p.SaveRepat.enabled());
    EXPECT_FALSE(confirmation().visible());
    EXPECT_EQ(p.ComboBox18.text(), "Accepted") << "the status box keeps its text";
    // Without this the save would carry "Accepted" over from the earlier claim, and the new row
    // would not be empty of texts.
    p.ComboBox18.setText(QString());

    p.SaveRepat.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    // Two rows are the claim stored at the start and the new one, so the save inserted and did not
    // overwrite.
    ASSERT_EQ(rowCount("claimsrepat"), 2);
    const qint64 id = lastRepat();
    // Runs over the panel's own table of text columns, so a column added to that table is checked
    // here without further work.
    for (std::size_t t = 0; t < claims::RepatTextCount; ++t) {
        const char* name = claims::RepatColumn(RepatText(t));
        EXPECT_EQ(column(id, name), "") << name;
    }
    // The policy number box was empty when the claim was saved, so this number can't have come
    // from it; it is the member on screen.
    EXPECT_EQ(column(id, "LidNo"), "00002001");
    EXPECT_EQ(column(id, "DateDeath"), "15/03/2024");
    EXPECT_EQ(column(id, "DateFun"), "15/03/2024");
    EXPECT_EQ(column(id, "DateReceived"), "15/03/2024 10:20:30");
    EXPECT_FALSE(p.RepatClaimPan.visible());
    EXPECT_TRUE(p.SaveRepat.enabled());
    EXPECT_FALSE(form.member.ClaimsLoaded) << "the Claims tab reloads its list";
    EXPECT_EQ(rowCount("accesslog"), audits) << "no audit row";
}

TEST_F(Repatriation, AReopenedClaimShowsItsBoxesTheMemberAndWhenItWasReceived)
{
    // The account number is added to the standard claim so that Edit98 has a value of its own to
    // show.
    const qint64 id = storedClaim("00002001", "Waiting", {{"FamAccNum", "99887766"}});
    // A family box ticked on the claim shown before: the opened claim starts unticked.
    screen().NewRepat.click();
    // A new claim starts with this box unticked, so one click ticks it and leaves a state that
    // opening the stored claim has to undo.
    repat().CheckBox11.click();
    open(id);

    claims::RepatClaimPanel& p = repat();
    EXPECT_EQ(p.CurrRepat, QString::number(id));
    EXPECT_FALSE(p.NewRepatClaim);
    EXPECT_TRUE(p.Button55.visible());
    EXPECT_EQ(p.Edit70.text(), "Sipho Dube");
    EXPECT_EQ(p.Edit71.text(), "Dube Transport");
    EXPECT_EQ(p.Edit9.text(), "Thabo Mokoena");
    EXPECT_EQ(p.Edit104.text(), "0821234567");
    EXPECT_EQ(p.Edit83.text(), "12 Main Road");
    EXPECT_EQ(p.Edit86.text(), "Fenrock");
    EXPECT_EQ(p.Edit72.text(), "") << "an empty column empties its box";
    EXPECT_EQ(p.DateRepat1.date(), QDate(2024, 3, 2));
    EXPECT_EQ(p.RepatDate2.date(), QDate(2024, 3, 9));
    EXPECT_EQ(p.Edit75.text(), "00002001");
    EXPECT_TRUE(p.ReceivedOn.visible());
    EXPECT_TRUE(p.Label768.visible());
    EXPECT_TRUE(p.Label769.visible());
    // One DateReceived value is split over two labels, the day here and the time in the next.
    EXPECT_EQ(p.Label768.caption(), "05/03/2024");
    EXPECT_EQ(p.Label769.caption(), "09:07:03");
    EXPECT_EQ(p.ComboBox18.text(), "Waiting");
    EXPECT_FALSE(p.CheckBox11.checked());
    for (ui::Edit* e : familyBoxes())
        EXPECT_FALSE(e->enabled()) << e->name().toStdString();
    EXPECT_EQ(p.Edit93.text(), "Kagiso Mokoena");
    EXPECT_EQ(p.Edit98.text(), "99887766");
    EXPECT_EQ(p.Edit101.text(), "3 Lodge Lane");

    // Ticking the family box enables its boxes with their texts; unticking disables them again.
    p.CheckBox11.click();
    for (ui::Edit* e : familyBoxes())
        EXPECT_TRUE(e->enabled()) << e->name().toStdString();
    EXPECT_EQ(p.Edit93.text(), "Kagiso Mokoena");
    p.CheckBox11.click();
    EXPECT_FALSE(p.Edit101.enabled());

    // No such claim: the panel is not shown.
    p.CanRepatClaim.click();
    // The panel is closed first, so that its staying hidden says something about the failed open.
    // The key can't exist, since this test stored a single claim.
    EXPECT_FALSE(p.openStored(QString::number(id + 100)));
    EXPECT_FALSE(p.RepatClaimPan.visible());
    EXPECT_FALSE(p.Button55.visible());
}

TEST_F(Repatriation, ConfirmationIsShownForAcceptedAndCompletedClaimsOnly)
{
    // The lower-case "accepted" and the empty status are there to show that the match is exact,
    // capitals included.
    const std::pair<const char*, bool> cases[] = {
        {"Accepted", true}, {"Completed", true}, {"Waiting", false}, {"Waiting Documents", false},
        {"Sent to QDM", false}, {"accepted", false}, {"", false}};
    for (const auto& [status, shown] : cases) {
        // Starts each case from the opposite state, so opening the claim must set the button
        // itself. For "Waiting" the button is shown first and has to disappear; for "Completed" it
        // is hidden first and has to appear.
        confirmation().setVisible(!shown);
        open(storedClaim("00002001", status));
        EXPECT_EQ(confirmation().visible(), shown) << status;
        EXPECT_EQ(repat().ComboBox18.text(), status);
    }
}

TEST_F(Repatriation, SavingAReopenedClaimKeepsItsMemberAndTimeOfReceiptAndStoresTheStatusAsTyped)
{
    const qint64 id = storedClaim("00002001", "Waiting");
    // The claim is opened while another member is on screen.
    policy("00003001");
    // From here the member on screen and the owner of the claim differ, which is what lets the
    // test tell whether a save takes the member from the screen or leaves the stored one.
    show(QStringLiteral("00003001"));
    open(id);
    claims::RepatClaimPanel& p = repat();
    EXPECT_EQ(p.Edit75.text(), "00003001") << "Policy Nr: is the member shown";
    p.Edit77.type(QStringLiteral("Accident"));
    p.Edit101.setText(QStringLiteral("7 Hill Street")); // a disabled box is stored too
    p.DateRepat1.choose(QDate(2024, 3, 3));
    p.ComboBox18.type(QStringLiteral("Waiting for BI 14"));
    form.member.ClaimsLoaded = true;
    p.SaveRepat.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    EXPECT_FALSE(p.RepatClaimPan.visible());
    // Still one row: saving an opened claim updates it, where saving a new one inserts.
    EXPECT_EQ(rowCount("claimsrepat"), 1);
    // The box showed 00003001 at the time of the save, yet the row keeps its first owner.
    EXPECT_EQ(column(id, "LidNo"), "00002001");
    EXPECT_EQ(column(id, "DateReceived"), "05/03/2024 09:07:03");
    EXPECT_EQ(column(id, "CauseDeath"), "Accident");
    EXPECT_EQ(column(id, "FamVenueAddress"), "7 Hill Street");
    EXPECT_EQ(column(id, "DateDeath"), "03/03/2024");
    EXPECT_EQ(column(id, "ClaimStatus"), "Waiting for BI 14");
    EXPECT_EQ(column(id, "ReportBy"), "Sipho Dube");

    // "Cancel" stores nothing, of a stored claim or a new one.
    open(id);
    p.Edit77.type(QStringLiteral("Illness"));
    p.CanRepatClaim.click();
    EXPECT_FALSE(p.RepatClaimPan.visible());
    screen().NewRepat.click();
    p.Edit9.type(QStringLiteral("Nobody"));
    p.CanRepatClaim.click();
    // Covers both cancels at once: the new claim added no row, and the next check shows that the
    // opened one kept "Accident" and not "Illness".
    EXPECT_EQ(rowCount("claimsrepat"), 1);
    EXPECT_EQ(column(id, "CauseDeath"), "Accident");
}

TEST_F(Repatriation, AFailedInsertLeavesSaveDisabledAndThePanelOpenUntilTheNextNewClaim)
{
    screen().NewRepat.click();
    claims::RepatClaimPanel& p = repat();
    p.Edit9.type(QStringLiteral("Thabo Mokoena"));
    // The failure relies on the server refusing text that is too long for the column instead of
    // cutting it to fit.
    p.ComboBox18.type(QString(300, QLatin1Char('W'))); // longer than the column holds
    p.SaveRepat.click();
    EXPECT_EQ(desktop.errors().size(), 1);
    EXPECT_EQ(rowCount("claimsrepat"), 0);
    EXPECT_TRUE(p.RepatClaimPan.visible());
    EXPECT_EQ(p.Edit9.text(), "Thabo Mokoena") << "nothing typed is lost";
    // After a successful save the button is enabled again, but after a failed one it stays
    // disabled, so a second click can't send the same claim. "New Claim" is what enables it below.
    EXPECT_FALSE(p.SaveRepat.enabled());
    screen().NewRepat.click();
    EXPECT_TRUE(p.SaveRepat.enabled());
}

TEST_F(Repatriation, TheFormIsThreeJobsOfLinesAtTheReceiptSpacing)
{
    open(storedClaim("00002001", "Accepted"));
    const auto jobs = printed();
    // Has to be fatal, since the checks below index the jobs directly.
    ASSERT_EQ(jobs.size(), 3u);
    for (const auto& job : jobs)
        for (const print::CanvasOp& op : job) {
            EXPECT_EQ(op.at.left(), 30) << op.text.toStdString();
            EXPECT_EQ(op.font.name, "Arial");
        }

    // The title alone at 12 points, bold.
    const print::CanvasOp& title = jobs[0][0];
    EXPECT_EQ(title.at.top(), 5 * 40);
    EXPECT_EQ(title.text, QString(35, QLatin1Char(' ')) + "QUENDALE DIGNITY MUTUAL");
    EXPECT_EQ(title.font.size, 12);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(jobs[0][1].font.size, 10);
    EXPECT_EQ(lineOf(jobs[0], 7), QString(39, QLatin1Char(' ')) + "Repatriation Claim Form ");

    const auto& one = jobs[0];
    EXPECT_EQ(lineOf(one, 10), "Date : 05/03/2024" + QString(27, QLatin1Char(' ')) + "Time : 09:07:03");
    EXPECT_EQ(lineOf(one, 16), "Full names and surname : Thabo Mokoena");
    EXPECT_EQ(lineOf(one, 18), "Policy Number : 00002001");
    EXPECT_EQ(lineOf(one, 20), "Date of death : 02/03/2024");
    // The cell number is padded to 13 characters and then followed by 14 fixed blanks: 10 digits
    // need 3 more, so 17 blanks stand before "Work".
    EXPECT_EQ(lineOf(one, 27), "Contact Tel(Cell) : 0821234567" + QString(3 + 14, QLatin1Char(' ')) + "Work : 0115550000");
    EXPECT_EQ(lineOf(one, 38), "12 Main Road");
    EXPECT_EQ(lineOf(one, 42), QString(10, QLatin1Char(' ')) + "a) City / Town : Fenrock");
    // A line of blanks alone is still drawn as a text. Were it left out, lineOf() would return its
    // "no line" message and this would fail.
    EXPECT_EQ(lineOf(one, 46), "    ");
    EXPECT_EQ(lineOf(one, 50), QString(10, QLatin1Char(' ')) + "h) Date of funeral : 09/03/2024");
    // Line numbers, not positions: a text at top 200 gives 200 / 40 = 5, which is in the list. The
    // loop checks both ways, so a bold text on an unlisted line fails as surely as a plain one on
    // a listed line.
    const QList<int> boldLines{5, 7, 8, 9, 15, 24, 32, 33, 41};
    for (const print::CanvasOp& op : one)
        EXPECT_EQ(op.font.bold, boldLines.contains(op.at.top() / 40)) << op.text.toStdString();

    const auto& two = jobs[1];
    EXPECT_EQ(lineOf(two, 7), "     3. Is a family member going to accompany the MFU during transit : No");
    EXPECT_EQ(lineOf(two, 28), "    Confirmation of details by :" + QString(32, QLatin1Char(' ')) + "Sign : ");
    EXPECT_EQ(lineOf(two, 31), "  1. The person in charge of funeral arrangements, herebe known");
    EXPECT_EQ(lineOf(two, 32), "  as :  ");
    EXPECT_EQ(lineOf(two, 45),
              "  confirm such arrangements per attached : \"Arrangement confirmation letter\". The");
    EXPECT_EQ(lineOf(two, 50), "  Institution in respect of cadaver storage ( if applicable ).");
    EXPECT_EQ(two.size(), 41u) << "lines 7 to 19, 21 to 26, 28, 30 and the twenty terms";
    for (const print::CanvasOp& op : two)
        EXPECT_EQ(op.font.bold, op.at.top() == 7 * 40 || op.at.top() == 21 * 40 || op.at.top() >= 28 * 40)
            << op.text.toStdString();

    const auto& three = jobs[2];
    ASSERT_EQ(three.size(), 5u);
    EXPECT_EQ(lineOf(three, 5), "       5. The MFU ( Mobile Funerary Unit) is only permitted to perform duties as set out");
    EXPECT_EQ(lineOf(three, 8), "      cadaver collection at the scheduled MFU collection time.");
    EXPECT_EQ(lineOf(three, 13), "      Confirmed by :" + QString(33, QLatin1Char(' ')) + "Sign : ");
    for (const print::CanvasOp& op : three)
        EXPECT_TRUE(op.font.bold);
}

TEST_F(Repatriation, TheFormPrintsThePanelAsItStands)
{
    const qint64 id = storedClaim("00002001", "Waiting");
    open(id);
    claims::RepatClaimPanel& p = repat();
    // Unsaved edits, a cell number of 14 characters and the family box ticked.
    p.Edit9.type(QStringLiteral("Thabo J Mokoena"));
    // One character over the padded width of 13: the number must be printed whole, with no padding
    // and just the 14 fixed blanks after it.
    p.Edit104.setText(QStringLiteral("08212345678901"));
    p.Edit106.setText(QString());
    p.Edit75.type(QStringLiteral("P-7"));
    p.CheckBox11.click();
    // Each call puts fresh recording queues into the form, so the result holds the jobs of this
    // click and none from an earlier print.
    auto jobs = printed();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(lineOf(jobs[0], 16), "Full names and surname : Thabo J Mokoena");
    EXPECT_EQ(lineOf(jobs[0], 18), "Policy Number : P-7");
    EXPECT_EQ(lineOf(jobs[0], 27), "Contact Tel(Cell) : 08212345678901" + QString(14, QLatin1Char(' ')) + "Work : ");
    EXPECT_TRUE(lineOf(jobs[1], 7).endsWith(" : Yes"));
    EXPECT_EQ(rowCount("claimsrepat"), 1);
    EXPECT_EQ(column(id, "DecName"), "Thabo Mokoena") << "printing stores nothing";

    // Unticked again: "No". A cell number of exactly 13 characters gets no blanks.
    p.CheckBox11.click();
    // The boundary of the padding: 13 - 13 leaves nothing to add, so the same 14 blanks follow as
    // for the longer number.
    p.Edit104.setText(QStringLiteral("0821234567890"));
    jobs = printed();
    EXPECT_TRUE(lineOf(jobs[1], 7).endsWith(" : No"));
    EXPECT_EQ(lineOf(jobs[0], 27), "Contact Tel(Cell) : 0821234567890" + QString(14, QLatin1Char(' ')) + "Work : ");

    // A new claim prints no time of receipt, not that of the claim opened before.
    screen().NewRepat.click();
    jobs = printed();
    // The labels are still printed with nothing after them, and the 27 blanks between the two
    // parts stay, so the layout does not depend on there being a time of receipt.
    EXPECT_EQ(lineOf(jobs[0], 10), "Date : " + QString(27, QLatin1Char(' ')) + "Time : ");
    EXPECT_EQ(lineOf(jobs[0], 18), "Policy Number : ");
    EXPECT_EQ(lineOf(jobs[0], 20), "Date of death : 15/03/2024");
}

TEST_F(Repatriation, TheFormReachesTheReportPrinterAsThreeOnePageJobs)
{
    open(storedClaim("00002001", "Accepted"));
    // Selects the printer on the form's own queues. This test clicks the print button directly
    // because printed() would replace those queues with recording ones and nothing would reach the
    // server.
    ASSERT_TRUE(form.printers->SetPrinter2());
    repat().Button57.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();

    // A selection of lines per page, not the full text. Blanks are collapsed before comparing, so
    // "Confirmed by : Sign :" matches a line printed with 33 blanks in the middle, but each entry
    // must still be a whole line.
    const std::pair<const char*, QStringList> expected[] = {
        {"Repatriation Claim Form 1 of 3",
         {"QUENDALE DIGNITY MUTUAL", "Repatriation Claim Form", "Full names and surname : Thabo Mokoena",
          "h) Date of funeral : 09/03/2024"}},
        {"Repatriation Claim Form 2 of 3",
         {"Terms and conditions", "1. The person in charge of funeral arrangements, herebe known",
          "confirm such arrangements per attached : \"Arrangement confirmation letter\". The",
          "Institution in respect of cadaver storage ( if applicable )."}},
        {"Repatriation Claim Form 3 of 3",
         {"5. The MFU ( Mobile Funerary Unit) is only permitted to perform duties as set out",
          "cadaver collection at the scheduled MFU collection time.", "Confirmed by : Sign :"}},
    };
    // Jobs are looked up by title, so the order in which they reached the server does not matter.
    // A fatal failure inside the helper ends that one call, and the remaining titles are still
    // checked.
    for (const auto& [title, lines] : expected)
        claimstest::expectReportPage(QString::fromLatin1(title), lines);
}

} // namespace
