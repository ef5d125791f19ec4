// Two head-office desks on one CV at once, each a test program of its own
// with its own main window: one records the telephone interview's result
// while the other saves the details it loaded before.

#include "office/cvregisterscreen.h"
#include "support/mainwindowfixture.h"
#include "support/racingprocesses.h"

#include <gtest/gtest.h>

namespace {

constexpr int Rounds = 50;

class CvRace : public testsupport::DbTest, protected testsupport::MainWindow
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        desktop.fakeClock().set(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    }

    /** The operator of a desk, at head office with the register's right. */
    void signInDesk(int desk)
    {
        signIn(params(), desk == 0 ? QStringLiteral("Nomsa Khumalo") : QStringLiteral("Pieter de Villiers-Ngcobo"),
               QStringLiteral("Head Office"));
        form.get<ui::Panel>("Login").hide();
        form.login.SecureString = testsupport::rightsWith({1, 116});
    }

    static QString applicant(int round) { return QStringLiteral("Zanele O'Neill, round %1").arg(round); }

    void addCv(int round)
    {
        insert("cvreg", {{"cvname", applicant(round)}, {"cvid", QStringLiteral("80010150%1").arg(10000 + round)},
                         {"cvdate", QDateTime(QDate(2026, 2, 1), QTime(10, 0))},
                         {"datedone", QDateTime(QDate(2026, 2, 2), QTime(10, 0))},
                         {"brintday", QDateTime(QDate(2026, 2, 9), QTime(0, 0))},
                         {"cvcat", "Driver"}, {"recbranch", "Korvash"}, {"recuser", "Lindiwe Mthembu"}});
    }

    /** The register opened and the round's CV chosen into the details form. */
    void details(int round)
    {
        cvs.CheckBox593.setChecked(true);
        form.get<ui::MenuItem>(QStringLiteral("CVRegister1")).click();
        for (int r = 1; r < cvs.sg72.rowCount(); ++r)
            if (cvs.sg72.cell(1, r) == applicant(round)) {
                cvs.sg72.selectCell(1, r);
                break;
            }
        ASSERT_TRUE(cvs.Panel32.visible()) << applicant(round).toStdString();
    }

    office::CvRegisterScreen& cvs = *form.CvRegister;
};

TEST_F(CvRace, a_result_recorded_at_one_desk_is_never_lost_to_the_details_saved_at_another)
{
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    race.setUp = [&](int round) { addCv(round); };
    race.prepare = [&](int desk, int round) {
        if (round == 0)
            signInDesk(desk);
        details(round);
        if (desk == 0) {
            cvs.Telephone.done.toggle(); // no result yet: nothing recorded
        } else {
            cvs.Notes.setText(QStringLiteral("Called twice, \"keen\"\r\nStarts in April — café shift"));
        }
    };
    race.press = [&](int desk, int) {
        if (desk == 0) {
            cvs.Telephone.result.choose(QStringLiteral("Recommend"));
            return cvs.Telephone.recorder.caption().isEmpty() ? QStringLiteral("refused") : QStringLiteral("recorded");
        }
        cvs.Button311.click();
        return cvs.Panel32.visible() ? QStringLiteral("refused") : QStringLiteral("saved");
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));

    data::Query lost(db(), QStringLiteral("SELECT COUNT(*) AS n FROM cvreg WHERE telintuser = 'Nomsa Khumalo' "
                                          "AND COALESCE(telintres, '') <> 'Recommend'"));
    lost.open();
    EXPECT_EQ(lost.field("n").asInt(), 0) << "recorded results overwritten";
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, QStringLiteral("recorded")), Rounds);
    // A save that came second was refused; one that came first stands beside the result.
    data::Query notes(db(), QStringLiteral("SELECT COUNT(*) AS n FROM cvreg WHERE cvnote LIKE 'Called twice%'"));
    notes.open();
    EXPECT_EQ(notes.field("n").asInt(), testsupport::CountOutcomes(outcomes, QStringLiteral("saved")));
}

TEST_F(CvRace, a_refused_save_says_why_and_shows_the_cv_as_it_stands)
{
    addCv(0);
    signInDesk(1);
    details(0);
    exec("UPDATE cvreg SET telintuser = 'Nomsa Khumalo', telintres = 'Recommend', telintdate = '2026-03-05'");
    cvs.Notes.setText(QStringLiteral("Typed before the result came in"));
    cvs.Button311.click();
    ASSERT_FALSE(desktop.messages().empty());
    EXPECT_EQ(desktop.messages().back().text, office::CvRegisterScreen::ChangedElsewhere);
    EXPECT_TRUE(cvs.Panel32.visible());
    EXPECT_EQ(cvs.Telephone.recorder.caption(), "Nomsa Khumalo") << "reloaded";
    EXPECT_EQ(cvs.Telephone.result.text(), "Recommend");
    EXPECT_EQ(cvs.Notes.text(), "");
    data::Query row(db(), QStringLiteral("SELECT CONCAT_WS('|', telintres, COALESCE(cvnote, '-')) AS r FROM cvreg"));
    row.open();
    EXPECT_EQ(row.field("r").asString(), "Recommend|-");

    // Saved again from the reloaded details, it stands; so does a stage recorded here first.
    cvs.Driving.result.choose(QStringLiteral("Passed"));
    cvs.Driving.done.toggle();
    EXPECT_EQ(cvs.Driving.recorder.caption(), "Pieter de Villiers-Ngcobo");
    cvs.Notes.setText(QStringLiteral("Typed after"));
    cvs.Button311.click();
    EXPECT_FALSE(cvs.Panel32.visible());
    row.open();
    EXPECT_EQ(row.field("r").asString(), "Recommend|Typed after");
}

} // namespace
