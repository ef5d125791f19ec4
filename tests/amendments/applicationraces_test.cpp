// One branch application completed at two head-office desks at once, each a
// test program of its own with its own main window and connection: a new
// applicant and one re-joining a former policy.
#include "applicationfixture.h"

#include "amendments/applicationcompletion.h"

namespace {

using applicationtest::ApplicantId;

constexpr int Rounds = 30;

class ApplicationRace : public applicationtest::ApplicationFixture
{
protected:
    /** Odd rounds re-join a lapsed policy of the applicant; even rounds make a new one. */
    static bool rejoining(int round) { return round % 2 == 1; }

    void startRound(int round)
    {
        for (const char* table : {"lededata", "afhank", "lidbeweeg", "lidkwit", "branchmember", "imagelibrary77"})
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        exec("UPDATE branch SET nextmember = '5000'");
        if (rejoining(round))
            insert("lededata", {{"lidno", "00000777"}, {"idno", ApplicantId}, {"status", "6"}, {"lidtipe", "1"},
                                {"sur", "O'Reilly-Mokoena, \"Old\""}, {"cancode", "Moved away"},
                                {"joindat", QDate(2010, 2, 1)}});
        application({{"Depen1Sur", "Mokoena-Dlamini"}, {"Depen1Name", "Lératé"}, {"Depen1Id", "9905120101081"},
                     {"Depen1relation", "1"}, {"dep1gend", "Female"}});
    }

    /** What the round left: policies of the applicant, first receipts, dependants, the application's status. */
    QString tally()
    {
        return value("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM lededata WHERE idno = '" + ApplicantId
                     + "'), (SELECT COUNT(*) FROM lidkwit), (SELECT COUNT(*) FROM afhank), "
                       "(SELECT MAX(`Status`) FROM branchmember)) AS v");
    }

    QString outcome(qint64 id)
    {
        if (!desktop.errors().isEmpty())
            return QStringLiteral("error: ") + desktop.errors().join(QStringLiteral("; "));
        for (const auto& m : desktop.messagesOf(ui::MessageKind::Information))
            if (m.text == amendments::ApplicationCompletion::CompletedMeanwhile.arg(id))
                return QStringLiteral("told");
        if (newMember().IdCheck.IDUsed.visible())
            return QStringLiteral("held");
        return newMember().PanNewMem.visible() ? QStringLiteral("open") : QStringLiteral("completed");
    }
};

TEST_F(ApplicationRace, AnApplicationCompletedAtTwoDesksBecomesOnePolicyWithOneReceipt)
{
    QStringList left;
    testsupport::ProcessRace race;
    race.rounds = Rounds;
    race.setUp = [&](int round) {
        if (round > 0)
            left << tally();
        startRound(round);
    };
    qint64 id = 0;
    race.prepare = [&](int desk, int) {
        form.login.UserName = desk == 0 ? QStringLiteral("Anna van der Merwe") : QStringLiteral("Sipho Ndlovu-Smith");
        form.login.PrinterOn = "N";
        desktop.clearMessages();
        newMember().IdCheck.IDUsed.hide();
        id = value("SELECT MAX(tranid) AS v FROM branchmember").toLongLong();
        openQueue();
        click(id);
        ASSERT_TRUE(newMember().PanNewMem.visible());
    };
    race.press = [&](int, int) {
        newMember().AddMem.click();
        return outcome(id);
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    ASSERT_EQ(outcomes.size(), std::size_t(Rounds));
    left << tally();

    int wrong = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QStringList& o = outcomes[std::size_t(round)];
        const bool right = left[round] == "1 1 1 Completed" && o.count("completed") == 1
                           && o.count("told") + o.count("held") == 1;
        if (!right)
            ++wrong;
        EXPECT_TRUE(right) << "round " << round << (rejoining(round) ? " (re-join): " : " (new): ")
                           << left[round].toStdString() << " / " << o.join(" | ").toStdString();
    }
    EXPECT_EQ(wrong, 0) << "rounds of " << Rounds << " with more than one policy, receipt or dependant";
}

// A save that stops on a check after the application was taken gives it
// back: it waits in the queue for the next try, which completes it.
TEST_F(ApplicationRace, ASaveThatStopsLeavesTheApplicationWaiting)
{
    const qint64 id = application();
    openQueue();
    click(id);
    ASSERT_TRUE(newMember().PanNewMem.visible());
    newMember().NSur.type(QString());
    newMember().AddMem.click();
    EXPECT_EQ(desktop.messagesOf(ui::MessageKind::Information).size(), 1u);
    EXPECT_EQ(status(id), "Waiting");
    EXPECT_EQ(rowCount("lededata"), 0);

    desktop.clearMessages();
    newMember().NSur.type("O'Neill-Mokoena");
    newMember().AddMem.click();
    ASSERT_TRUE(desktop.errors().isEmpty()) << desktop.errors().join("; ").toStdString();
    EXPECT_EQ(status(id), "Completed");
    EXPECT_EQ(rowCount("lededata"), 1);
    EXPECT_EQ(rowCount("lidkwit"), 1);
}

} // namespace
