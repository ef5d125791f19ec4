// Tasks > "Complaints" and "CV Register" against the real server: which
// screen each operator gets, and the complaints and CVs it lists.

#include "office/complaintscreen.h"
#include "office/cvregisterscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::rightsWith;
using testsupport::rightsWithout;

// Fixture for what the two Tasks menu items open for an operator. SetUp signs in but gives no
// rights; a test chooses branch and rights with as(), clicks with menu() and reads the grid with
// rows(). Tests often dirty the screen first, so that the checks prove the menu click resets it
// and do not pass on a fresh form.
class ComplaintsAndCvs : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
    }

    void as(const QString& branch, const QString& rights)
    {
        form.login.UserBranch = branch;
        form.login.SecureString = rights;
        // A value other than 0, so that the tests can see the menu click set it back to 0.
        form.login.Nowlogged = 4;
    }
    void menu(const char* item) { form.get<ui::MenuItem>(QString::fromLatin1(item)).click(); }
    // Leaves out the heading row and the blank rows a short list keeps, by looking for a number in
    // the first column.
    static QStringList rows(const ui::StringGrid& g)
    {
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.cell(0, r).isEmpty())
                out << g.rowCells(r).join(QLatin1Char('|'));
        return out;
    }

    // Stores a CV with three different dates, 1, 2 and 9 February, so the expected rows show which
    // date a list displays. The branch result is a data::Value so that a caller can also pass
    // data::null.
    qint64 cv(const char* name, const char* branch, const data::Value& branchResult, const char* result)
    {
        return insert("cvreg", {{"cvname", name}, {"cvid", "8001015009087"}, {"cvdate", QDate(2024, 2, 1)},
                                {"datedone", QDateTime(QDate(2024, 2, 2), QTime(10, 0))},
                                {"brintday", QDate(2024, 2, 9)}, {"brintres", branchResult}, {"cvcat", "Driver"},
                                {"recbranch", branch}, {"intres", result}});
    }

    office::ComplaintScreen& complaints = *form.Complaints;
    office::CvRegisterScreen& cvs = *form.CvRegister;
};

TEST_F(ComplaintsAndCvs, without_the_complaint_right_the_empty_form_opens_with_the_complainant_alone_at_the_left)
{
    // Leftovers of an earlier complaint are put in all the fields and boxes; the menu click has to
    // clear them, or the next complaint would start with someone else's data.
    for (ui::Edit& e : complaints.MemberFields)
        e.setText("left over");
    for (ui::Edit& e : complaints.ComplainantFields)
        e.setText("left over");
    complaints.CheckBox71.setChecked(true);
    complaints.CheckBox72.setChecked(true);
    complaints.ComboBox170.setText("Service");
    complaints.ComboBox169.setText("Service");

    as("Korvash", rightsWithout({62}));
    menu("Complaints1");
    EXPECT_EQ(form.topPanel(), &complaints.complainnew);
    EXPECT_FALSE(complaints.complaint.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);
    for (const ui::Edit& e : complaints.MemberFields)
        EXPECT_TRUE(e.text().isEmpty()) << e.name().toStdString();
    for (const ui::Edit& e : complaints.ComplainantFields)
        EXPECT_TRUE(e.text().isEmpty()) << e.name().toStdString();
    EXPECT_FALSE(complaints.CheckBox71.checked());
    EXPECT_FALSE(complaints.CheckBox72.checked());
    EXPECT_TRUE(complaints.GroupBox19.visible());
    // With the member's box hidden the complainant's box moves to the left edge, the same place as
    // after unticking the member box.
    EXPECT_EQ(complaints.GroupBox19.left(), 16);
    EXPECT_FALSE(complaints.GroupBox18.visible());
    EXPECT_FALSE(complaints.relation().visible());
    EXPECT_FALSE(complaints.relationCaption().visible());
    EXPECT_EQ(complaints.relationCaption().caption(), "Relation :");
    EXPECT_FALSE(complaints.Label1325.visible());
    EXPECT_FALSE(complaints.BitBtn18.visible());
    EXPECT_FALSE(complaints.Panel57.visible());
    EXPECT_TRUE(complaints.ComboBox170.text().isEmpty());
    EXPECT_TRUE(complaints.ComboBox169.text().isEmpty());
}

TEST_F(ComplaintsAndCvs, with_the_complaint_right_the_register_lists_only_the_open_complaints_on_ten_rows)
{
    const qint64 open = insert("complain", {{"subdate", QDate(2024, 3, 4)}, {"branch", "Korvash"},
                                            {"cname", "Mrs Dube"}, {"member", "00001234"}, {"resolved", "N"}});
    insert("complain", {{"subdate", QDate(2024, 3, 5)}, {"branch", "Dravell"}, {"cname", "Mr Khoza"},
                        {"member", "00004321"}, {"resolved", "Y"}});
    // A longer grid with an old row, a chosen list and an open details panel stand for an earlier
    // visit. The old row would still be among the listed ones if the refill did not clear and
    // shorten the grid.
    complaints.sg28.setRowCount(14);
    complaints.sg28.setRowCells(12, {"9", "old", "old", "old", "old"});
    complaints.RadioButton11.setChecked(true);
    complaints.Panel55.show();

    as("Head Office", rightsWith({62}));
    menu("Complaints1");
    EXPECT_EQ(form.topPanel(), &complaints.complaint);
    EXPECT_FALSE(complaints.Panel55.visible());
    // Neither list button is on after the menu click, and yet the open complaints are listed: that
    // is the starting list.
    EXPECT_FALSE(complaints.RadioButton11.checked());
    EXPECT_FALSE(complaints.RadioButton12.checked());
    EXPECT_EQ(complaints.sg28.rowCount(), office::ComplaintScreen::RegisterRows);
    EXPECT_EQ(complaints.sg28.rowCells(0), office::ComplaintScreen::Headings);
    EXPECT_EQ(rows(complaints.sg28), QStringList{QStringLiteral("%1|04/03/2024|Korvash|Mrs Dube|00001234").arg(open)});
}

TEST_F(ComplaintsAndCvs, the_register_grows_past_its_ten_rows_for_more_open_complaints)
{
    for (int i = 0; i < 12; ++i)
        insert("complain", {{"subdate", QDate(2024, 3, 4)}, {"branch", "Korvash"}, {"cname", "C"}, {"resolved", "N"}});
    as("Korvash", rightsWith({62}));
    menu("Complaints1");
    EXPECT_EQ(rows(complaints.sg28).size(), 12);
    // The heading row plus twelve complaints; the standard height is a minimum, not a limit.
    EXPECT_EQ(complaints.sg28.rowCount(), 13);
}

// Nowlogged goes back to 0 even though the register stays closed, so the menu click has that
// effect before or regardless of the check for right 116.
TEST_F(ComplaintsAndCvs, the_cv_register_opens_only_with_its_right)
{
    as("Head Office", rightsWithout({116}));
    menu("CVRegister1");
    EXPECT_FALSE(cvs.cvreg.visible());
    EXPECT_EQ(form.login.Nowlogged, 0);
}

TEST_F(ComplaintsAndCvs, a_branch_sees_its_cvs_waiting_for_the_branch_interview_with_the_key_hidden)
{
    // Four CVs for one rule: two have no branch result, given once as data::null and once as
    // QString(), and both must be listed. The third has a result and the fourth belongs to another
    // branch, so neither may appear.
    const qint64 waiting = cv("Anna Mokoena", "Korvash", data::null, "");
    const qint64 emptyResult = cv("Ben Zulu", "Korvash", QString(), "");
    cv("Carl Ndlovu", "Korvash", QStringLiteral("Passed"), "");
    cv("Dina Botha", "Dravell", data::null, "");
    for (ui::Panel* box : {&cvs.Panel179, &cvs.Panel6, &cvs.Panel32})
        box->show();

    as("Korvash", rightsWith({116}));
    menu("CVRegister1");
    EXPECT_EQ(form.topPanel(), &cvs.cvreg);
    for (ui::Panel* box : {&cvs.Panel179, &cvs.Panel6, &cvs.Panel32})
        EXPECT_FALSE(box->visible()) << box->name().toStdString();
    EXPECT_TRUE(cvs.sg71.visible());
    EXPECT_FALSE(cvs.sg72.visible());
    EXPECT_FALSE(cvs.ComboBox221.visible());
    EXPECT_FALSE(cvs.ComboBox222.visible());
    EXPECT_FALSE(cvs.PositionCaption.visible());
    EXPECT_FALSE(cvs.StatusCaption.visible());
    // A width of -1 hides the key column, but its cells are still filled, which is why rows() can
    // find the CVs by it.
    EXPECT_EQ(cvs.sg71.colWidth(0), -1);
    EXPECT_EQ(cvs.sg71.rowCells(0), office::CvRegisterScreen::BranchHeadings);
    // The dates are the CV's own and that of the branch interview, both shown with a time of
    // midnight; the date it was entered, 2 February, is not in this list.
    EXPECT_EQ(rows(cvs.sg71),
              (QStringList{QStringLiteral("%1|Anna Mokoena|8001015009087|01/02/2024 00:00:00|09/02/2024 00:00:00").arg(waiting),
                           QStringLiteral("%1|Ben Zulu|8001015009087|01/02/2024 00:00:00|09/02/2024 00:00:00").arg(emptyResult)}));

    // Once the result is given the CV leaves the branch's list; an empty list keeps one empty row.
    exec("UPDATE cvreg SET brintres = 'Passed'");
    menu("CVRegister1");
    EXPECT_EQ(cvs.sg71.rowCount(), 2);
    // Five empty texts, one for each column: the grid keeps a blank row under the headings, and
    // the earlier CVs must be gone from it.
    EXPECT_EQ(cvs.sg71.rowCells(1), QStringList(5));
}

TEST_F(ComplaintsAndCvs, head_office_sees_the_whole_register_and_the_declined_only_when_asked)
{
    // The two CVs come from different branches, so listing both shows that head office is not held
    // to one branch. The second is left out only for its "declined" result.
    const qint64 open = cv("Anna Mokoena", "Korvash", data::null, "");
    const qint64 declined = cv("Carl Ndlovu", "Dravell", QStringLiteral("Passed"), "declined");
    // A choice left from an earlier visit; the menu click must empty the box.
    cvs.ComboBox221.setText("Driver");
    as("Head Office", rightsWith({116}));

    const struct
    {
        bool includeDeclined;
        QStringList expected;
    } cases[] = {
        {false, {QStringLiteral("%1|Anna Mokoena|8001015009087|02/02/2024||Driver|Korvash|").arg(open)}},
        {true,
         {QStringLiteral("%1|Anna Mokoena|8001015009087|02/02/2024||Driver|Korvash|").arg(open),
          QStringLiteral("%1|Carl Ndlovu|8001015009087|02/02/2024|Passed|Driver|Dravell|declined").arg(declined)}},
        {false, {QStringLiteral("%1|Anna Mokoena|8001015009087|02/02/2024||Driver|Korvash|").arg(open)}},
    };
    // The box goes off, on and off again, so the third pass shows that the declined CV also leaves
    // the list once it has been there.
    for (const auto& c : cases) {
        cvs.CheckBox593.setChecked(c.includeDeclined);
        menu("CVRegister1");
        EXPECT_EQ(rows(cvs.sg72), c.expected) << c.includeDeclined;
        EXPECT_TRUE(cvs.sg72.visible());
        EXPECT_FALSE(cvs.sg71.visible());
        EXPECT_TRUE(cvs.ComboBox221.visible());
        EXPECT_TRUE(cvs.ComboBox221.text().isEmpty());
        // Head office sees the key column that a branch has hidden.
        EXPECT_EQ(cvs.sg72.colWidth(0), 60);
        EXPECT_EQ(cvs.sg72.rowCells(0), office::CvRegisterScreen::HeadOfficeHeadings);
    }
}

} // namespace
