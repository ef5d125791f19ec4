/*
 * Opens the complaints screen in a hosted main window over a test database, and at each stop saves
 * a picture and expects an empty list of layout faults. The fixture signs in and stores four
 * complaints first, so that the register has rows to select. The steps build on one another: the
 * new-complaint form is opened and left, then a register cell opens the details, from which the
 * notes, documents and upload panels are reached by their buttons.
 */
#include "gui/mainwindowhost.h"
#include "gui/renderer.h"
#include "layoutfaults.h"
#include "office/complaintscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The complaints register and its forms as an operator fills them, checked
// for fit and grabbed to PNGs.
class ComplaintsGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so without this
        // check the sign-in and the inserts would go on with a half-prepared database.
        if (HasFatalFailure())
            return;
        signIn(params(), QStringLiteral("Nomsa"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        form.login.SecureString = testsupport::rightsWith({62});
        // With i from 0 to 3 the complaints are dated 3 to 6 January 2023 and named "Complainant
        // 0" to "Complainant 3"; the other columns are the same in all four.
        for (int i = 0; i < 4; ++i)
            insert("complain",
                   {{"subdate", QDateTime(QDate(2023, 1, 3 + i), QTime(8, 0))}, {"branch", "Korvash"},
                    {"cname", QStringLiteral("Complainant %1").arg(i)}, {"cid", "7001010001088"},
                    {"member", "00004711"}, {"mname", "Sipho Ndlovu"}, {"comdet", "Coffin late}Wrong hymn}"},
                    {"notes", "Called back}Letter posted}"}, {"letter1", QDate(2023, 1, 24)},
                    {"letter2", QDate(2023, 2, 14)}, {"postsend", "10"}, {"letter1by", "Nomsa"},
                    {"letter1send", QDateTime(QDate(2023, 1, 23), QTime(9, 0))}, {"letter2by", "nobody"},
                    {"imag1desc", "Scanned letter"}, {"resolved", "N"}});
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
    // Bound while the fixture is constructed, before SetUp runs, so the form must already hold its
    // complaints screen by then.
    office::ComplaintScreen& c = *form.Complaints;
};

TEST_F(ComplaintsGui, the_register_new_complaint_details_notes_and_documents_fit_and_grab_to_pngs)
{
    gui::MainWindowHost host(form);
    host.show();

    operate([this] { form.get<ui::MenuItem>("Complaints1").click(); });
    grabTo(host, QStringLiteral("complaints-register"));
    EXPECT_EQ(lines(layoutFaults(host, c.complaint)), "");

    operate([this] { c.Button86.click(); });
    grabTo(host, QStringLiteral("complaints-new"));
    EXPECT_EQ(lines(layoutFaults(host, c.complainnew)), "");
    operate([this] { c.CheckBox72.click(); });
    grabTo(host, QStringLiteral("complaints-new-member"));
    EXPECT_EQ(lines(layoutFaults(host, c.complainnew)), "");
    operate([this] { c.Button88.click(); });

    operate([this] { c.sg28.selectCell(1, 1); });
    // The buttons clicked below belong to an opened complaint, so the test stops here if the
    // selection did not open one.
    ASSERT_TRUE(c.Panel55.visible());
    grabTo(host, QStringLiteral("complaints-details"));
    EXPECT_EQ(lines(layoutFaults(host, c.Panel55)), "");
    operate([this] { c.Button92.click(); });
    grabTo(host, QStringLiteral("complaints-notes"));
    EXPECT_EQ(lines(layoutFaults(host, c.Panel56)), "");
    operate([this] { c.Button94.click(); });
    operate([this] { c.Button96.click(); });
    grabTo(host, QStringLiteral("complaints-documents"));
    EXPECT_EQ(lines(layoutFaults(host, c.Panel57)), "");
    operate([this] { c.Button98.click(); });
    grabTo(host, QStringLiteral("complaints-upload"));
    EXPECT_EQ(lines(layoutFaults(host, c.Panel58)), "");
}

} // namespace
