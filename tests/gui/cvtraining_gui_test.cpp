/*
 * Walks the CV register through its details, upload, new and search forms, then opens the training
 * records in the same window. At each of these five stops it saves a picture and expects no layout
 * faults. The fixture fixes the clock and stores CVs, users and branches before the window is
 * shown. The button clicks form one sequence, so a step left out changes what the later pictures
 * show.
 */
#include "layoutfaults.h"
#include "office/cvregisterscreen.h"
#include "office/trainingscreen.h"
#include "support/mainwindowfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using guitest::grabTo;
using guitest::layoutFaults;
using guitest::lines;

// The CV register with its forms open over head office's list, and the
// training records with an operator chosen.
class CvTrainingGui : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        // Set before the sign-in, so that whatever reads this clock sees 17 December 2026, later
        // than all the CV dates below, which run from 30 November to 12 December. The pictures
        // then do not depend on the day of the run.
        desktop.fakeClock().set(QDateTime(QDate(2026, 12, 17), QTime(9, 7, 3)));
        signIn(params(), QStringLiteral("Thandi"), QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        // Both CVs carry the same details and differ only in name. They were received at Korvash,
        // while the operator is signed in at Head Office.
        for (const char* name : {"Anna Mokoena", "Ben Zulu"})
            insert("cvreg", {{"cvname", name}, {"cvid", "8001015009087"},
                             {"cvdate", QDateTime(QDate(2026, 11, 30), QTime(8, 0))},
                             {"datedone", QDateTime(QDate(2026, 12, 1), QTime(10, 0))},
                             {"brintday", QDateTime(QDate(2026, 12, 9), QTime(0, 0))}, {"brintres", "Recommend"},
                             {"brintuser", "Lindiwe Dube"}, {"telintuser", "Thandi Mokoena"},
                             {"telintres", "Recommend"}, {"telintdate", QDateTime(QDate(2026, 12, 12), QTime(0, 0))},
                             {"cvcat", "Driver"}, {"recbranch", "Korvash"}, {"recuser", "Lindiwe Dube"},
                             {"cvnote", "Has a code 10 licence"}});
        for (const char* name : {"Sipho Dlamini", "Zola Dube"})
            insert("users", {{"Name", name}, {"Code", name}, {"LidNo", "1"}, {"Branch", "Korvash"},
                             {"traini", "10010010001"}});
        for (const char* b : {"Korvash", "Head Office"})
            insert("branch", {{"branchname", b}});
    }

    void operate(const std::function<void()>& action) { form.desktop().dispatcher().operatorInput(action); }
};

TEST_F(CvTrainingGui, the_cv_forms_and_the_training_records_grab_to_pngs_and_lay_out_cleanly)
{
    gui::MainWindowHost host(form);
    host.show();
    office::CvRegisterScreen& cvs = *form.CvRegister;

    operate([&] { form.get<ui::MenuItem>(QStringLiteral("CVRegister1")).click(); });
    operate([&] { cvs.sg72.selectCell(1, 1); });
    grabTo(host, QStringLiteral("cvregister-details"));
    // These panels open over the register's list. They are named to the layout check so that lying
    // over it is not counted as a fault, and the same list serves all four checks of the register.
    const QStringList forms = {QStringLiteral("Panel179"), QStringLiteral("Panel6"), QStringLiteral("Panel32"),
                               QStringLiteral("Panel53")};
    EXPECT_EQ(lines(layoutFaults(host, cvs.cvreg, forms)), "");

    operate([&] { cvs.Button313.click(); });
    grabTo(host, QStringLiteral("cvregister-upload"));
    EXPECT_EQ(lines(layoutFaults(host, cvs.cvreg, forms)), "");

    // Three clicks lead from the upload form to the new one; only the state after the last is
    // grabbed and checked.
    operate([&] { cvs.Button425.click(); });
    operate([&] { cvs.Button306.click(); });
    operate([&] { cvs.Button109.click(); });
    grabTo(host, QStringLiteral("cvregister-new"));
    EXPECT_EQ(lines(layoutFaults(host, cvs.cvreg, forms)), "");

    operate([&] { cvs.Button304.click(); });
    operate([&] { cvs.Button622.click(); });
    grabTo(host, QStringLiteral("cvregister-search"));
    EXPECT_EQ(lines(layoutFaults(host, cvs.cvreg, forms)), "");

    office::TrainingScreen& training = *form.StaffTraining;
    operate([&] { form.get<ui::MenuItem>(QStringLiteral("raining1")).click(); });
    // Chooses one of the operators stored in SetUp, so the picture shows the records with somebody
    // selected.
    operate([&] { training.sg103.selectCell(0, 1); });
    grabTo(host, QStringLiteral("training"));
    EXPECT_EQ(lines(layoutFaults(host, training.Training)), "");
}

} // namespace
