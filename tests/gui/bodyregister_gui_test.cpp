// The body register as the Qt renderer shows it: the list of a few bodies
// with the details panel open over it, and each of its panels, every
// control whole and apart; screenshots beside the test program.

#include "layoutfaults.h"
#include "support/mainwindowfixture.h"
#include "tombstones/bodyregisterscreen.h"

#include <gtest/gtest.h>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// Fixture for a Korvash operator with three bodies on file. Its base classes are constructed
// first, so the form exists by the time the reference to its body register is bound.
class BodyRegisterGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so without this check the
        // inserts below would still run.
        if (HasFatalFailure())
            return;
        for (const char* b : {"Korvash", "Dravell"})
            insert("branch", {{"branchname", b}, {"funbr", "Y"}});
        signIn(params(), QStringLiteral("Ann"), QStringLiteral("Korvash"));
        form.get<ui::Panel>("Login").hide();
        desktop.fakeClock().set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        // Two bodies belong to Korvash and one to Dravell, and all three lie at Dravell House. The
        // test opens KO0001043, the Dravell one.
        const struct
        {
            const char *tag, *name, *idno, *branch, *inmort;
        } bodies[] = {
            {"KO0001041", "Thabo Mokoena", "7804125009087", "Korvash", "Y"},
            {"KO0001042", "Lerato Dlamini", "8006150123084", "Korvash", "Y"},
            {"KO0001043", "Pieter van Wyk", "6511025800084", "Dravell", "O"},
        };
        for (const auto& b : bodies)
            insert("body", {{"bodytag", b.tag}, {"name", b.name}, {"idno", b.idno}, {"branch", b.branch},
                            {"inmort", b.inmort}, {"locat", "Dravell House"},
                            {"scan1", QDateTime(QDate(2024, 3, 10), QTime(7, 45))},
                            {"scan2", QDateTime(QDate(2024, 3, 12), QTime(14, 5))}});
        // Tied to the first body by MortNo, which holds its bodytag KO0001041.
        insert("funrec", {{"RecNr", 3107}, {"MortNo", "KO0001041"}, {"Amount", "2500"},
                          {"RecDate", QDate(2024, 3, 11)}, {"DateMod", QDateTime(QDate(2024, 3, 11), QTime(11, 30))}});
    }

    tombstones::BodyRegisterScreen& s = *form.Bodies;
};

TEST_F(BodyRegisterGui, the_register_with_the_details_of_a_body_elsewhere_shows_whole_and_apart)
{
    gui::MainWindowHost host(form);
    host.show();
    // The list is filled under Head Office and the branch is put back before a row is selected, so
    // the details open for a Korvash operator on a body of Dravell.
    form.login.UserBranch = QStringLiteral("Head Office");
    s.BitBtn16Click();
    form.login.UserBranch = QStringLiteral("Korvash");
    // Cells are addressed column first, then row. The check is fatal because the next steps open
    // this very row.
    ASSERT_EQ(s.BG1.cell(0, 1), "KO0001043");
    EXPECT_EQ(lines(layoutFaults(host, s.bodyman)), "");
    grabTo(host, QStringLiteral("bodyregister-list"));

    s.BG1.selectCell(0, 1);
    ASSERT_TRUE(s.Panel14.visible());
    EXPECT_EQ(s.Label920.caption(), "This body is at : Dravell House");
    grabTo(host, QStringLiteral("bodyregister-details"));
    EXPECT_EQ(lines(layoutFaults(host, s.Panel14)), "");

    // Every other panel, with all its lines shown.
    s.Panel14.hide();
    // The children are shown one by one because showing a panel does not undo a hidden state of
    // their own. Each panel is hidden again after its check so that it cannot cover the next.
    for (ui::Panel* panel : {&s.Panel15, &s.Panel16, &s.Panel17, &s.Panel18, &s.Panel52, &s.Panel74}) {
        for (ui::Control* c : panel->children())
            c->show();
        panel->show();
        panel->bringToFront();
        grabTo(host, QStringLiteral("bodyregister-") + panel->name());
        EXPECT_EQ(lines(layoutFaults(host, *panel)), "") << panel->name().toStdString();
        panel->hide();
    }
}

} // namespace
