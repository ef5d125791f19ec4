// The racing test programs themselves: every racer runs every round in a
// process of its own and reports in racer order; a racer that dies fails
// the test with what it wrote.
#include "support/racingprocesses.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The lambdas write to locals captured by reference, which shows where each of them runs. setUp
// fills setUpRounds in this process, while a racer's write to prepared stays in that racer's own
// memory, so it is still -1 here after the race.
TEST(ProcessRace, every_racer_runs_every_round_in_its_own_process_and_reports_in_racer_order)
{
    std::vector<int> setUpRounds;
    int prepared = -1;
    testsupport::ProcessRace race;
    race.processes = 3;
    race.rounds = 5;
    race.setUp = [&](int round) { setUpRounds.push_back(round); };
    race.prepare = [&](int, int round) { prepared = round; };
    race.press = [&](int racer, int round) {
        // The line break comes back as a space in the expected list below, so that one outcome
        // stays one line.
        return QStringLiteral("racer %1 (own index %2), round %3 prepared for %4\nsecond line")
            .arg(racer)
            .arg(testsupport::RacerIndex())
            .arg(round)
            .arg(prepared);
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    EXPECT_FALSE(testsupport::InRacer());
    EXPECT_EQ(prepared, -1) << "preparing is the racers' own";
    EXPECT_EQ(setUpRounds, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(outcomes.size(), 5u);
    for (int round = 0; round < 5; ++round) {
        QStringList expected;
        for (int racer = 0; racer < 3; ++racer)
            expected << QStringLiteral("racer %1 (own index %1), round %2 prepared for %2 second line").arg(racer).arg(round);
        EXPECT_EQ(outcomes[std::size_t(round)], expected);
    }
    EXPECT_EQ(testsupport::CountOutcomes(outcomes, outcomes[0][1]), 1);
    // Of the rounds {a, b}, {a, a} and {b, b} just the first holds "a" exactly once, so one round
    // is counted.
    EXPECT_EQ(testsupport::CountRoundsWith({{"a", "b"}, {"a", "a"}, {"b", "b"}}, "a", 1), 1);
}

// The number of processes is left at its default, which has to give at least racers 0 and 1.
void raceWithARacerThatDies()
{
    testsupport::ProcessRace race;
    race.rounds = 3;
    race.press = [](int racer, int round) {
        if (racer == 1 && round == 1) {
            std::puts("racer 1 gives up, \"on purpose\"");
            // _Exit need not flush stdio buffers, so without this the line could be lost before it
            // reached the log.
            std::fflush(stdout);
            std::_Exit(3);
        }
        return QStringLiteral("pressed");
    };
    const std::vector<QStringList> outcomes = testsupport::RunProcessRace(race);
    EXPECT_EQ(outcomes.size(), 1u) << "the first round only";
}

TEST(ProcessRace, a_racer_that_dies_fails_the_test_with_its_log_and_ends_the_race)
{
    EXPECT_NONFATAL_FAILURE(raceWithARacerThatDies(), "racer 1 gives up, \"on purpose\"");
}

} // namespace
