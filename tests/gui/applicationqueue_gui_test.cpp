// Head office's application queue shown by the Qt renderer and grabbed to a
// PNG beside the test program: three applications listed and the status
// override open over the list.
#include "amendments/amendmentscreens.h"
#include "amendments/applicationqueue.h"
#include "amendments/branchnewscreen.h"
#include "gui/mainwindowhost.h"
#include "layoutfaults.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;

class ApplicationQueueGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        signIn(params(), QStringLiteral("anna"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        const struct
        {
            const char *surname, *names, *id, *plan, *status;
        } rows[] = {
            {"Mokoena", "Thabo Johannes", "8001015009087", "Economy", "Waiting"},
            {"Dlamini", "Zodwa", "7505050101084", "Luxury", "Busy"},
            {"van der Merwe", "Pieter", "6606065009080", "OldAge", "Waiting"},
        };
        for (const auto& r : rows)
            insert("branchmember", {{"SurName", r.surname}, {"FirstName", r.names}, {"IdNo", r.id},
                                    {"PolTipe", r.plan}, {"JoinDate", QDate(2026, 7, 1)}, {"Premium", "80"},
                                    {"Operator", "piet"}, {"AmountPaid", "160"}, {"Status", r.status},
                                    {"datemod", QDateTime(QDate(2026, 6, 12), QTime(9, 41, 7))}});
    }
};

TEST_F(ApplicationQueueGui, the_queue_with_the_override_grabs_to_a_png)
{
    gui::MainWindowHost host(form);
    host.show();
    form.get<ui::MenuItem>("NewMembers1").click();
    amendments::ApplicationQueue& q = form.BranchNewOpen->queue();
    ASSERT_TRUE(form.amendmentScreens->BranchNew.AccNewMem.visible());
    grabTo(host, QStringLiteral("applicationqueue"));
    EXPECT_TRUE(guitest::layoutFaults(host, form.amendmentScreens->BranchNew.AccNewMem).isEmpty())
        << guitest::layoutFaults(host, form.amendmentScreens->BranchNew.AccNewMem).join(QStringLiteral("; ")).toStdString();

    q.OverRide.click();
    q.ComboBox5.choose(0);
    q.ComboBox12.choose(QStringLiteral("Rejected"));
    q.Memo36.type(QStringLiteral("No copy of the identity document."));
    grabTo(host, QStringLiteral("applicationqueue-override"));
    EXPECT_TRUE(guitest::layoutFaults(host, q.StatOverRide).isEmpty())
        << guitest::layoutFaults(host, q.StatOverRide).join(QStringLiteral("; ")).toStdString();
}

} // namespace
