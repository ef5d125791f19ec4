// Security > "Training" against the real server: the operators' training
// flags in users.traini, as the grid lists them and the boxes keep them.

#include "office/trainingscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWith;

// users.traini holds one character for each training, "1" for done, in the order of the boxes in
// Trainings. Tests store such a text, open the screen, choose a person in sg103 and compare three
// views of it: the grid by trainings(), the boxes by ticked() and the table by stored().
class StaffTraining : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        // Set after the sign-in. Right 112 is the one the screen asks for, both on opening and on
        // updating.
        form.login.SecureString = rightsWith({1, 112});
        for (const char* b : {"Korvash", "Dravell", "Head Office"})
            insert("branch", {{"branchname", b}});
    }

    // The rights default to "1", which lets the person log in and so appear in the grid.
    void trainee(const char* name, const char* branch, const char* flags, const char* rights = "1")
    {
        insert("users", {{"Name", name}, {"Code", name}, {"LidNo", rights}, {"Branch", branch}, {"traini", flags}});
    }
    void open() { form.get<ui::MenuItem>(QStringLiteral("raining1")).click(); }
    int rowOf(const char* name)
    {
        for (int r = 1; r < t.sg103.rowCount(); ++r)
            if (t.sg103.cell(0, r) == QLatin1String(name))
                return r;
        return -1;
    }
    // ASSERT_GT leaves only this helper, so after a missing name the test goes on with nobody
    // newly chosen.
    void choose(const char* name)
    {
        const int row = rowOf(name);
        ASSERT_GT(row, 0) << name;
        t.sg103.selectCell(0, row);
    }
    QStringList trainings(const char* name) { return t.sg103.rowCells(rowOf(name)).mid(2); }
    // Gives the boxes in the form of the stored text, so that the two can be compared: box 6 is
    // the seventh character.
    QString ticked() const
    {
        QString out;
        for (const ui::CheckBox& b : t.Trainings)
            out += b.checked() ? u'1' : u'0';
        return out;
    }
    QString stored(const char* name)
    {
        data::Query q(db(), QStringLiteral("SELECT traini FROM users WHERE Name = :n"));
        q.bind("n", name).open();
        return q.field("traini").asString();
    }

    office::TrainingScreen& t = *form.StaffTraining;
};

// The order is by branch, then by name: both people of Dravell come before Anele of Korvash, whom
// sorting by name alone would put first. Rights "0" keep the fourth person out. In "0001" only the
// fourth flag is set, so only the last of the four columns is filled.
TEST_F(StaffTraining, the_grid_lists_who_may_log_in_by_branch_and_name_with_four_trainings)
{
    trainee("Zola Dube", "Dravell", "1111");
    trainee("Anele Khumalo", "Korvash", "");
    trainee("Bheki Ntuli", "Dravell", "0001");
    trainee("Locked Out", "Dravell", "1111", "0");
    open();
    EXPECT_EQ(t.sg103.rowCells(0), office::TrainingScreen::Headings);
    QStringList names;
    for (int r = 1; r < t.sg103.rowCount(); ++r)
        names << t.sg103.cell(0, r) + u'|' + t.sg103.cell(1, r);
    EXPECT_EQ(names, (QStringList{"Bheki Ntuli|Dravell", "Zola Dube|Dravell", "Anele Khumalo|Korvash"}));
    EXPECT_EQ(trainings("Zola Dube"), (QStringList{"Executive Vehicle", "Gazebo", "Lowering Machine", "Funeral"}));
    EXPECT_EQ(trainings("Bheki Ntuli"), (QStringList{"", "", "", "Funeral"}));
    EXPECT_EQ(trainings("Anele Khumalo"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(t.TrainBranch.items(), (QStringList{"Dravell", "Head Office", "Korvash"}));

    // An empty record: nothing ticked when chosen.
    for (ui::CheckBox& b : t.Trainings)
        b.setChecked(true);
    choose("Anele Khumalo");
    EXPECT_EQ(t.TrainUser.caption(), "Anele Khumalo");
    EXPECT_EQ(t.TrainBranch.text(), "Korvash");
    // The stored text is empty, yet eleven boxes are unticked: missing characters count as not
    // done.
    EXPECT_EQ(ticked(), "00000000000");
}

TEST_F(StaffTraining, update_stores_all_eleven_flags_and_the_grid_names_funerals_until_reopened)
{
    trainee("Zola Dube", "Dravell", "0001");
    open();
    choose("Zola Dube");
    EXPECT_EQ(ticked(), "00010000000");
    t.Trainings[6].toggle(); // "Stretcher"
    t.Button337.click();
    // The short "0001" is written back at its full eleven characters, with the seventh now set by
    // box 6.
    EXPECT_EQ(stored("Zola Dube"), "00010010000");
    // The update writes "Funerals" into the grid itself, whereas the listing at an opening says
    // "Funeral".
    EXPECT_EQ(trainings("Zola Dube"), (QStringList{"", "", "", "Funerals"}));
    open();
    EXPECT_EQ(trainings("Zola Dube"), (QStringList{"", "", "", "Funeral"}));
    choose("Zola Dube");
    EXPECT_TRUE(t.Trainings[6].checked());
    EXPECT_EQ(t.Trainings[6].caption(), "Stretcher");
}

TEST_F(StaffTraining, reopening_unticks_the_first_four_and_keeps_the_others)
{
    trainee("Zola Dube", "Dravell", "11111111111");
    open();
    choose("Zola Dube");
    open();
    EXPECT_EQ(ticked(), "00001111111");
    EXPECT_TRUE(t.TrainUser.caption().isEmpty());
    EXPECT_TRUE(t.TrainBranch.text().isEmpty());
    // Nobody chosen: update does nothing.
    t.Button337.click();
    // The boxes stand at 00001111111 now, so an update that went through would have wiped the
    // first four flags.
    EXPECT_EQ(stored("Zola Dube"), "11111111111");
}

// "Dura" has four letters and its update is refused, while the tests above update a person of
// "Dravell".
TEST_F(StaffTraining, a_short_branch_or_a_missing_right_changes_nothing)
{
    trainee("Zola Dube", "Dura", "");
    trainee("Anele Khumalo", "Korvash", "");
    open();
    choose("Zola Dube");
    t.Trainings[0].toggle();
    t.Button337.click();
    EXPECT_EQ(stored("Zola Dube"), "");

    // Another operator at this desk without right 112 reaches the screen's buttons.
    choose("Anele Khumalo");
    t.Trainings[0].toggle();
    form.login.SecureString = rightsWith({1});
    t.Button337.click();
    EXPECT_EQ(stored("Anele Khumalo"), "");
    // Hidden by hand first, so that the check below shows whether open() brought it back.
    t.Training.hide();
    open();
    EXPECT_FALSE(t.Training.visible());
}

} // namespace
