// Head office's queue of the branches' applications against the real
// server: the lists by status, opening a waiting application into the
// new-member form, and the status override with its rejection note.
#include "applicationfixture.h"

namespace {

using applicationtest::ApplicantId;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ApplicationQueueTest : public applicationtest::ApplicationFixture
{
};

TEST_F(ApplicationQueueTest, ListsByStatusCompletedOnlyOfTheLastFourMonths)
{
    // With the clock at 15 June 2026 four months reach back to mid-February, so a completion of 15
    // March is listed and one of 15 January is not. The rejected row of 2024 shows that the limit
    // does not touch other statuses.
    const qint64 recent = application({{"SurName", "Recent"}, {"Status", "Completed"},
                                       {"datemod", QDateTime(QDate(2026, 3, 15), QTime(8, 0))}});
    application({{"SurName", "Older"}, {"Status", "Completed"}, {"datemod", QDateTime(QDate(2026, 1, 15), QTime(8, 0))}});
    application({{"SurName", "Refused"}, {"Status", "Rejected"}, {"datemod", QDateTime(QDate(2024, 2, 1), QTime(8, 0))}});
    const qint64 waiting = application({{"SurName", "Waits"}});
    application({{"SurName", "Busy"}, {"Status", "Busy"}});
    // A member is made current so that the audit row written on opening the queue can be checked
    // for that number.
    form.member.CurrentMem = "00001234";

    openQueue();
    EXPECT_TRUE(branchScreen().BranchNew.visible());
    EXPECT_TRUE(branchScreen().AccNewMem.visible());
    EXPECT_EQ(queue().ComboBox334.itemIndex(), -1);
    // Without a filter only the waiting and busy applications are listed.
    EXPECT_EQ(listed(), (QStringList{"Waits", "Busy"}));
    // Dates are shown day first, unlike in the database, and the application's number in column 8
    // is what the fixture's rowOf() searches.
    EXPECT_EQ(queue().NewMemGrid.rowCells(rowOf(waiting)),
              (QStringList{"Waits", "Thabo", ApplicantId, "Economy", "01/07/2026", "12/06/2026 09:41:07", "piet",
                           "Waiting", QString::number(waiting), "80"}));
    EXPECT_EQ(queue().NewMemGrid.rowCells(0),
              (QStringList{"SurName", "Names", "ID Nr", "Policy Tipe", "Join Date", "Date Completed", "User", "Status",
                           "ID", "Paid"}));
    // The two spaces at the end belong to the text as it is logged.
    EXPECT_EQ(value("SELECT Member AS v FROM accesslog WHERE Description = 'New Member import opened  '"),
              "00001234");

    const struct
    {
        const char* filter;
        QStringList surnames;
    } cases[] = {
        {"Completed", {"Recent"}},
        {"Rejected", {"Refused"}},
        {"Busy", {"Busy"}},
        {"Waiting", {"Waits"}},
    };
    for (const auto& c : cases) {
        queue().ComboBox334.choose(QString::fromLatin1(c.filter));
        EXPECT_EQ(listed(), c.surnames) << c.filter;
    }
    queue().ComboBox334.choose("Completed");
    EXPECT_EQ(queue().NewMemGrid.cell(8, 1), QString::number(recent));
    // The heading and one application: the rows of the earlier, longer lists are gone.
    EXPECT_EQ(queue().NewMemGrid.rowCount(), 2) << "the list holds what was listed";
}

// The Refresh button fills the grid in its own way. It turns a stored plan code into the plan's
// name and leaves the paid column blank, while opening the queue fills that column.
TEST_F(ApplicationQueueTest, RefreshShowsAStoredPlanCodeByItsNameAndLeavesPaidEmpty)
{
    application({{"SurName", "Coded"}, {"PolTipe", "2"}});
    // "OldAge" is neither a code nor a plan name of the list, so it is expected to be shown as
    // stored.
    application({{"SurName", "Named"}, {"PolTipe", "OldAge"}, {"Status", "Busy"}});
    application({{"SurName", "Done"}, {"Status", "Completed"}});
    openQueue();
    queue().RefreshNewMem.click();
    const ui::StringGrid& g = queue().NewMemGrid;
    EXPECT_EQ(listed(), (QStringList{"Coded", "Named"}));
    EXPECT_EQ(g.cell(3, 1), "BB Plan B Luxury");
    EXPECT_EQ(g.cell(3, 2), "OldAge");
    EXPECT_EQ(g.cell(9, 1), "");
    // The heading plus seven rows, although just two applications are listed; listed() skips the
    // blank ones.
    EXPECT_EQ(g.rowCount(), 8) << "seven rows at least";
}

// Two ways to reach the queue from another branch are tried: opening it there, and clicking in a
// list that was filled before the login changed. Both are logged, and neither gets any further.
TEST_F(ApplicationQueueTest, ElsewhereTheQueueStaysClosedAndOnlyTheAuditRowIsWritten)
{
    const qint64 id = application();
    form.login.UserBranch = "Korvash";
    openQueue();
    EXPECT_FALSE(branchScreen().AccNewMem.visible());
    EXPECT_EQ(auditCount("New Member import opened  "), 1);

    // A list left over from a head-office login opens nothing either.
    form.login.UserBranch = "Head Office";
    // The list is filled while the login is at head office, so the row exists when the branch
    // changes and the click really reaches it.
    openQueue();
    form.login.UserBranch = "Korvash";
    click(id);
    EXPECT_FALSE(newMember().PanNewMem.visible());
    EXPECT_FALSE(newMember().addingfrombranch);
    EXPECT_EQ(auditCount("New Member select cell " + QString::number(id)), 1);
}

TEST_F(ApplicationQueueTest, AWaitingApplicationOpensInTheNewMemberForm)
{
    // The stored premium stays at the default 80 while the plan becomes Luxury, so the form's 120
    // can only come from the premium table.
    const qint64 id = application({{"PolTipe", "Luxury"}, {"paymeth", "Debit Order"}, {"accholder", "T Mokoena"},
                                   {"bankname", "Capitec"}, {"branchnr", "470010"}, {"acctype", "Cheque"},
                                   {"accnr", "62001234"}, {"startdate", QDate(2026, 7, 25)}, {"daydeduct", "25"}});
    openQueue();
    click(id);

    members::NewMemberForm& f = newMember();
    EXPECT_TRUE(f.PanNewMem.visible());
    // The form belongs to the members screen, so opening an application must also bring that
    // screen to the front.
    EXPECT_EQ(form.topPanel(), &form.Members->Members);
    EXPECT_TRUE(f.addingfrombranch);
    // The form remembers which application it was opened from.
    EXPECT_EQ(f.BranchMemid, id);
    EXPECT_EQ(f.Label2753.caption(), "New Member");
    EXPECT_EQ(f.NSur.text(), "Mokoena");
    EXPECT_EQ(f.NInit.text(), "Thabo");
    EXPECT_EQ(f.NId.text(), ApplicantId);
    EXPECT_EQ(f.NCell.text(), "0825550303");
    EXPECT_EQ(f.npadd3.text(), "Korvash");
    EXPECT_EQ(f.NComp.selectedItem(), "VLM");
    EXPECT_EQ(f.NPol.selectedItem(), "BB Plan B Luxury");
    EXPECT_EQ(f.NPrem.text(), "120") << "the premium of the plan it maps to";
    EXPECT_EQ(f.DateJoin.date(), QDate(2026, 7, 1));
    EXPECT_EQ(f.PolDate.date(), QDate(2026, 7, 1));
    EXPECT_EQ(f.NTit.text(), "Mr");
    EXPECT_EQ(f.Gend.selectedItem(), "Male");
    EXPECT_EQ(f.NMarried.selectedItem(), "MARRIED");
    // The application has no language of its own, so this is what the form falls back on.
    EXPECT_EQ(f.NLang.selectedItem(), "English");
    // Taken from the ID number: 800101 is 1 January 1980.
    EXPECT_EQ(f.DOB.date(), QDate(1980, 1, 1));
    // From 1 January 1980 to 15 June 2026 is 16,967 days; at 365.25 days a year that is 46.45.
    EXPECT_EQ(f.NewMemAge.text(), "46.45");
    EXPECT_EQ(f.NBenName.text(), "Lerato Mokoena");
    EXPECT_EQ(f.Recrui.text(), "piet");
    EXPECT_EQ(f.NewBranch.selectedItem(), "Korvash");
    EXPECT_EQ(f.NBetmet.selectedItem(), "Debit Order");
    // The payment method decides which panel is shown: a debit order brings up the bank details
    // and leaves the stop order panel hidden.
    EXPECT_TRUE(f.AddDebit.visible());
    EXPECT_FALSE(f.AddStop.visible());
    EXPECT_EQ(f.NAcc.text(), "T Mokoena");
    EXPECT_EQ(f.NBranch.text(), "470010");
    EXPECT_EQ(f.NAccTipe.selectedItem(), "Cheque");
    EXPECT_EQ(f.NDebitStart.date(), QDate(2026, 7, 25));
    EXPECT_EQ(f.NDayDeduct.text(), "25");
    EXPECT_TRUE(f.Button651.visible());
    EXPECT_FALSE(f.IdCheck.IDUsed.visible());
    EXPECT_EQ(auditCount("New Member select cell " + QString::number(id)), 1);
}

TEST_F(ApplicationQueueTest, PlanNamesBirthYearsAndFormerMembersAsTheApplicationGivesThem)
{
    // A former member of status 6 with the ID number used in the "Express" case, which is why that
    // case alone is opened as a re-join.
    insert("lededata", {{"lidno", "00000777"}, {"idno", "7505055009086"}, {"status", "6"}});
    const struct
    {
        const char* plan;
        const char* id;
        const char* polText;
        // An index of -1 means that the plan was not found in the list and the text was left as it
        // came. The blank matters: "Old Age" finds plan D, "OldAge" does not.
        int polIndex;
        // The two digits of the year are set against the clock's year: 03 gives 2003, 80 gives
        // 1980, and 26 still gives 2026 although 1 December is ahead of the clock.
        int birthYear;
        const char* mode;
    } cases[] = {
        {"Economy", "8001015009087", "AA Plan A Economy", 0, 1980, "New Member"},
        {"OldAge", "0305125009081", "OldAge", -1, 2003, "New Member"},
        {"Old Age", "2612015009085", "DD Plan D Old Age", 3, 2026, "New Member"},
        {"Express", "7505055009086", "Express", 4, 1975, "ReJoin 00000777"},
        {"Gold Family", "9912315009081", "Gold Family", -1, 1999, "New Member"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan);
        const qint64 id = application({{"PolTipe", c.plan}, {"IdNo", c.id}});
        openQueue();
        click(id);
        const members::NewMemberForm& f = newMember();
        EXPECT_EQ(f.NPol.text(), QString::fromLatin1(c.polText));
        EXPECT_EQ(f.NPol.itemIndex(), c.polIndex);
        EXPECT_EQ(f.DOB.date().year(), c.birthYear);
        EXPECT_EQ(f.Label2753.caption(), QString::fromLatin1(c.mode));
        // Takes the application out of the unfiltered list before the next case opens the queue.
        update("branchmember", id, {{"Status", "Completed"}});
    }
}

TEST_F(ApplicationQueueTest, BusyRowsAndRowsWithoutASurnameOpenNothingARejectedOneShowsItsNote)
{
    const qint64 busy = application({{"Status", "Busy"}});
    const qint64 nameless = application({{"SurName", ""}});
    const qint64 rejected = application({{"Status", "Rejected"}, {"rejectnote", "No ID copy\r\nanna 01/06/2026 08:00:00"}});
    openQueue();
    click(busy);
    click(nameless);
    EXPECT_FALSE(newMember().PanNewMem.visible());
    // The click is logged even though the row opens nothing.
    EXPECT_EQ(auditCount("New Member select cell " + QString::number(nameless)), 1);

    queue().ComboBox334.choose("Rejected");
    // A status is selected beforehand, so that the -1 checked below shows the panel clearing it.
    queue().ComboBox12.setItemIndex(1);
    click(rejected);
    EXPECT_FALSE(newMember().PanNewMem.visible());
    EXPECT_TRUE(queue().StatOverRide.visible());
    // The stored note is split at its line break: the reason first, the signature below it.
    EXPECT_EQ(queue().Memo36.lines(), (QStringList{"No ID copy", "anna 01/06/2026 08:00:00"}));
    // A rejected application is opened just to show its note, so the list of applications to
    // choose from stays empty.
    EXPECT_EQ(queue().ComboBox5.count(), 0);
    EXPECT_EQ(queue().ComboBox12.itemIndex(), -1);
}

TEST_F(ApplicationQueueTest, ARejectionNeedsANoteOfMoreThanFiveCharactersAndIsSigned)
{
    const qint64 id = application();
    openQueue();
    queue().OverRide.click();
    ASSERT_TRUE(queue().StatOverRide.visible());
    EXPECT_EQ(queue().ComboBox5.items(), (QStringList{"Mokoena Thabo"}));
    queue().ComboBox5.choose(0);
    queue().ComboBox12.choose("Rejected");

    // Three characters are too few. The panel stays open for another try and the stored status is
    // untouched.
    queue().Memo36.type("abc");
    queue().SaveOverride.click();
    EXPECT_TRUE(queue().StatOverRide.visible());
    EXPECT_EQ(status(id), "Waiting");

    queue().Memo36.type("No ID copy!!");
    // The clock is moved on so that the signature must show the time of saving, with its zeros,
    // and not the time the panel was opened.
    setNow(QDateTime(QDate(2026, 6, 15), QTime(14, 5, 9)));
    queue().SaveOverride.click();
    EXPECT_FALSE(queue().StatOverRide.visible());
    EXPECT_EQ(status(id), "Rejected");
    EXPECT_EQ(value(QStringLiteral("SELECT rejectnote AS v FROM branchmember WHERE tranid = %1").arg(id)),
              "No ID copy!!\r\nanna 15/06/2026 14:05:09");
    // The unfiltered list is of waiting and busy applications, yet the rejected row stays in the
    // grid with its status changed.
    EXPECT_EQ(queue().NewMemGrid.cell(7, rowOf(id)), "Rejected") << "without a filter the row shows its new status";
}

TEST_F(ApplicationQueueTest, TheOverrideActsOnTheChosenApplicationWhateverIsListedBeforeIt)
{
    // An application without a surname takes a row of the grid but is not offered in the
    // override's list. From here on a position in that list is not a grid row, so the override has
    // to go by the application's number.
    application({{"SurName", ""}, {"FirstName", "Nameless"}});
    const qint64 first = application({{"SurName", "First"}});
    const qint64 second = application({{"SurName", "Second"}});
    const qint64 third = application({{"SurName", "Third"}});
    openQueue();
    queue().ComboBox334.choose("Waiting");
    queue().OverRide.click();
    EXPECT_EQ(queue().ComboBox5.items(), (QStringList{"First Thabo", "Second Thabo", "Third Thabo"}));
    // The numbers run parallel to the entries of ComboBox5; entry 1 is thus Second, although it
    // stands in row 3 of the grid.
    EXPECT_EQ(queue().entryIds(), (QStringList{QString::number(first), QString::number(second), QString::number(third)}));

    // Nothing chosen: nothing happens.
    queue().SaveOverride.click();
    EXPECT_TRUE(queue().StatOverRide.visible());

    queue().ComboBox5.choose(1);
    queue().ComboBox12.choose("Completed");
    queue().SaveOverride.click();
    EXPECT_EQ(status(first), "Waiting");
    EXPECT_EQ(status(second), "Completed");
    EXPECT_EQ(status(third), "Waiting");
    // Second has left the waiting list, and the nameless application is still in it.
    EXPECT_EQ(listed(), (QStringList{"", "First", "Third"})) << "listed again with the filter";

    // Outside head office the override changes nothing.
    queue().OverRide.click();
    queue().ComboBox5.choose(0);
    queue().ComboBox12.choose("Busy");
    // The branch changes after the panel has been filled, so it is the save itself that must look
    // at the login.
    form.login.UserBranch = "Korvash";
    queue().SaveOverride.click();
    EXPECT_EQ(status(first), "Waiting");

    queue().CloseOverride.click();
    EXPECT_FALSE(queue().StatOverRide.visible());
    queue().NewAppClose.click();
    EXPECT_FALSE(branchScreen().AccNewMem.visible());
    EXPECT_FALSE(branchScreen().BranchNew.visible());
}

// Day and month come in that order, and every part is padded to two digits.
TEST(RejectionSignature, IsTheOperatorTheDateAndTheTime)
{
    EXPECT_EQ(amendments::RejectionSignature("anna", QDateTime(QDate(2026, 3, 4), QTime(7, 8, 9))),
              "anna 04/03/2026 07:08:09");
    // A plan's short name is turned into its full name in the list. The match is sensitive to
    // case, so "luxury" comes back unchanged.
    EXPECT_EQ(amendments::QueuedPlanName("Pensioner"), "CC Plan C Pensioner");
    EXPECT_EQ(amendments::QueuedPlanName("luxury"), "luxury");
}

} // namespace
