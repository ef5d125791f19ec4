/*
 * Opens the trip, complaints and CV register screens from their menu items and checks that each is
 * laid out without faults, leaving a PNG of each. The fixture fills the tables and signs in to the
 * workshop; one test then runs through five views on a single host window. Between views it
 * changes the signed-in user's rights or branch in place, so the order of the steps decides which
 * view a menu item brings up. Clicks go through the desktop's dispatcher as operator input.
 */
#include "fleet/fleetscreens.h"
#include "fleet/tripscreen.h"
#include "layoutfaults.h"
#include "office/complaintscreen.h"
#include "office/cvregisterscreen.h"
#include "shell/tform1.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The registers of the Tasks menu as their launchers open them, on a few
// rows: Trip Auth for the workshop, the complaints register and the CV
// register of head office and of a branch, and the new-complaint form.
class TasksMenuGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 17), QTime(9, 7, 3)));
        signIn(params(), QStringLiteral("Thandi"), QStringLiteral("Workshop"));
        form.get<ui::Panel>("Login").hide();
        // An end time twenty years before the trips start marks them as still open.
        const QDateTime open(QDate(2006, 1, 1), QTime(1, 1));
        for (const char* branch : {"Korvash", "Dravell", "Saltrey"})
            insert("trip", {{"branch", branch}, {"timeauth", QDateTime(QDate(2026, 12, 16), QTime(15, 0))},
                            {"authby", "Thandi Mokoena"}, {"driver", "Sipho Dlamini"}, {"vehreg", "ND 123-456"},
                            {"timestart", QDateTime(QDate(2026, 12, 17), QTime(8, 5, 9))}, {"reason", "Funeral"},
                            {"timeend", open}});
        for (const char* reg : {"ND 123-456", "NP 56-789"})
            insert("vehicle", {{"RegNr", reg}, {"Available", "Y"}});
        for (const char* name : {"Mrs Dube", "Mr Khoza"})
            insert("complain", {{"subdate", QDate(2026, 12, 1)}, {"branch", "Korvash"}, {"cname", name},
                                {"member", "00001234"}, {"resolved", "N"}});
        for (const char* name : {"Anna Mokoena", "Ben Zulu"})
            insert("cvreg", {{"cvname", name}, {"cvid", "8001015009087"}, {"cvdate", QDate(2026, 11, 30)},
                             {"datedone", QDateTime(QDate(2026, 12, 1), QTime(10, 0))},
                             {"brintday", QDate(2026, 12, 9)}, {"cvcat", "Driver"}, {"recbranch", "Korvash"}});
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
    // Finds the menu item by its component name, such as "ripAuth1", and clicks it inside an
    // operator action, so a screen opens by the route a user's click takes.
    void open(const char* item)
    {
        operate([this, item] { form.get<ui::MenuItem>(QString::fromLatin1(item)).click(); });
    }
};

TEST_F(TasksMenuGui, trip_auth_complaints_and_cv_register_grab_to_pngs_and_lay_out_cleanly)
{
    gui::MainWindowHost host(form);
    host.show();

    open("ripAuth1");
    grabTo(host, QStringLiteral("tasksmenu-tripauth"));
    EXPECT_EQ(lines(layoutFaults(host, form.fleetScreens->tripauth.tripauth)), "");

    open("Complaints1");
    grabTo(host, QStringLiteral("tasksmenu-complaints"));
    EXPECT_EQ(lines(layoutFaults(host, form.Complaints->complaint)), "");

    // The same menu item is opened a second time: with this right taken away the new-complaint
    // form is expected instead of the register.
    form.login.SecureString = testsupport::rightsWithout({62});
    open("Complaints1");
    grabTo(host, QStringLiteral("tasksmenu-newcomplaint"));
    EXPECT_EQ(lines(layoutFaults(host, form.Complaints->complainnew)), "");

    form.login.UserBranch = QStringLiteral("Head Office");
    open("CVRegister1");
    grabTo(host, QStringLiteral("tasksmenu-cvregister-headoffice"));
    EXPECT_EQ(lines(layoutFaults(host, form.CvRegister->cvreg)), "");

    // Both CV register views use the same panel, so the branch must change before the item is
    // opened again, and the second grab has its own name to keep the first.
    form.login.UserBranch = QStringLiteral("Korvash");
    open("CVRegister1");
    grabTo(host, QStringLiteral("tasksmenu-cvregister-branch"));
    EXPECT_EQ(lines(layoutFaults(host, form.CvRegister->cvreg)), "");
}

} // namespace
