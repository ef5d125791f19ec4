#pragma once
// Workstations racing as programs of their own: the test program started
// again, once per workstation, running only the current test, so that each
// has its own main window, its own connection and its own process, and all
// press the same button at one moment on the same test database.
//
//     TEST_F(TripRace, one_open_trip_per_vehicle)
//     {
//         testsupport::ProcessRace race;
//         race.rounds = 50;
//         race.setUp = [&](int round) { insert("vehicle", ...); };        // the test program itself
//         race.prepare = [&](int racer, int round) { ... fill the form ... }; // each racer
//         race.press = [&](int racer, int round) { t.Button104.click(); return outcome; };
//         const auto outcomes = testsupport::RunProcessRace(race);      // racers never return
//         ... count the rows ...
//     }
//
// The racers run the fixture's SetUp and the test body up to RunProcessRace
// like the test program itself, on the same database: DbTest empties no
// table in a racer and testDatabase() connects to the database the test
// program made. Rows a test needs belong in setUp (or behind
// `if (!InRacer())`), so that they are made once.
//
// Per round the test program runs setUp, tells every racer the round, waits
// until each has prepared ("ready" on its report pipe), then writes "go" to
// every racer's go pipe one after the other, so that all racers, blocked
// reading it, are released together; each presses and reports its outcome.
// No one sleeps: every wait is a read of a pipe. After the last round the
// go pipes are closed and each racer ends, its exit status 0 unless one of
// its expectations failed. What a racer writes (gtest's output) goes to a
// log file, which a failure shows.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace testsupport {

/** The environment variable that names a racer's index and its pipes. */
inline constexpr char RacerVariable[] = "BRANNOCK_RACER";

/** This process's index among the racers (0, 1, ...), or -1 in the test program a test was started in. */
int RacerIndex();
inline bool InRacer() { return RacerIndex() >= 0; }

struct ProcessRace
{
    /** How many racers: workstations of their own. */
    int processes = 2;
    /** How many rounds the same racers run. */
    int rounds = 1;
    /** In the test program, before each round: the rows the round starts from. */
    std::function<void(int round)> setUp;
    /** In each racer, before each round: the screen made ready up to the press. */
    std::function<void(int racer, int round)> prepare;
    /** In each racer, once all are released: the press; its outcome as one short line. */
    std::function<QString(int racer, int round)> press;
};

/**
 * In the test program: runs the race and returns the outcomes, one list per
 * round with one outcome per racer in racer order. A racer that fails to
 * start, dies or ends with a failed expectation fails the test (with its
 * log) and ends the race; the outcomes then hold what was reported.
 *
 * In a racer: runs its part of every round and ends the process; never
 * returns.
 */
std::vector<QStringList> RunProcessRace(const ProcessRace& race);

/** How many outcomes of all rounds are exactly this text. */
int CountOutcomes(const std::vector<QStringList>& outcomes, const QString& outcome);

/** How many rounds have exactly this many outcomes of this text. */
int CountRoundsWith(const std::vector<QStringList>& outcomes, const QString& outcome, int times);

} // namespace testsupport
