// The change review screen with a request open whose first two votes are
// cast, shown by the Qt renderer and grabbed to a PNG beside the test program.
#include "amendments/changereview.h"
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "support/mainwindowfixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Fixture for a Head Office operator, annette, who has cast neither of the two votes on the
// request.
class ChangeReviewGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // The clock stands after both votes, cast at 09:05 and 11:40 the same day, and before the
        // change date of 1 July.
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(14, 0)));
        // The votes below carry the references 729 and 730, and 731 follows on from them.
        insert("branch", {{"branchname", "Head Office"}, {"namend", "731"}});
        // The member's present details differ from those in the request: PO Box 12 here against PO
        // Box 99 there, for example.
        insert("lededata", {{"lidno", "00004417"}, {"sur", "Mokoena"}, {"ini", "Thabo"}, {"shortname", "Mr"},
                            {"idno", "7804125009087"}, {"status", "3"}, {"betmet", "3"}, {"pobox", "PO Box 12"},
                            {"street", "4 Main Road"}, {"city", "Korvash"}, {"zip", "0042"},
                            {"telh", "0115550101"}, {"telw", "0115550202"}, {"opmaak", "0825550303"}});
        insert("extrapol", {{"mainpol", "00004417"}, {"secpol1", "00004418"}, {"secpol2", "00004419"}});
        // The request belongs to the member above through lidno. Votes 1 and 2 have a name, a
        // result, a reference and a date, while no further vote is given. The notes hold a line
        // break, so the picture shows text of two lines.
        insert("branchchanges",
               {{"lidno", "00004417"}, {"changetype", "8"}, {"cv1", "Department of Health"}, {"cv2", "Korvash Clinic"},
                {"cv3", "Thabo Mokoena"}, {"cv4", "7804125009087"}, {"cv5", "SAL-88231"}, {"cv8", "Nurse"},
                {"cv9", "Korvash Central"}, {"changedate1", QDate(2026, 7, 1)}, {"operator", "bongani"},
                {"branch", "Korvash"}, {"status", "Waiting"},
                {"datemod", QDateTime(QDate(2026, 6, 14), QTime(9, 30))}, {"pa1", "PO Box 99"},
                {"pa2", "Korvash"}, {"pa4", "0042"}, {"telc", "0829990000"},
                {"vote1", "lerato"}, {"vote1res", "Accept"}, {"vote1ref", "729"},
                {"vote1date", QDateTime(QDate(2026, 6, 15), QTime(9, 5))}, {"vote2", "sibusiso"},
                {"vote2res", "Accept"}, {"vote2ref", "730"},
                {"vote2date", QDateTime(QDate(2026, 6, 15), QTime(11, 40))},
                {"notes", "Payroll letter attached.\r\nSalary number confirmed with the clinic."}});
        signIn(params(), QStringLiteral("annette"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
    }
};

TEST_F(ChangeReviewGui, a_request_with_two_votes_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    amendments::ChangeReview& r = *form.PolicyChanges;
    form.get<ui::MenuItem>("PolicyChanges1").click();
    const QString dir = QCoreApplication::applicationDirPath();
    // The first picture is taken before a row is selected, while the list is still as the menu
    // item left it. The flush and the event run bring the widgets up to date for it.
    host.renderer().flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/change-review-list.png")));

    r.Changes.selectCell(0, 1);
    // With two votes cast, the screen must ask this operator for a decision. The check is fatal
    // because the rest needs the request open.
    ASSERT_EQ(r.Label2532.caption(), "Accept / Reject Now ?");
    host.renderer().flush();
    QCoreApplication::processEvents();
    // Looks up the real label by its control's name, so that the text is checked as Qt shows it. A
    // missing widget or one of another class gives null.
    auto* heading = qobject_cast<QLabel*>(host.widgetOf(QStringLiteral("Label654")));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());
    // The heading is the wording for changetype 8 of the stored request.
    EXPECT_EQ(heading->text(), "Change payment method to stop order");
    EXPECT_TRUE(host.grab().save(dir + QStringLiteral("/change-review.png")));
}

} // namespace
