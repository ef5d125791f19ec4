// The time of one login password check at the cost the program uses (the
// tests' least cost is never set here): the Argon2id verification of a
// stored hash, a wrong password's and a right one's, the check spent for
// a name that matches no operator and the login's check of a wrong password
// against an older database's typed one; last, for comparison, the tests'
// least cost. No database:
//
//   build/bench/bench_passwordcheck
#include "data/connection.h"
#include "data/password.h"

#include <benchmark/benchmark.h>

namespace {

const QString kStored = data::password::hash(QStringLiteral("Kestrel42, \"Ñandú\""));

void RightPassword(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(data::password::verify(kStored, QStringLiteral("Kestrel42, \"Ñandú\"")));
}

void WrongPassword(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(data::password::verify(kStored, QStringLiteral("Kestrel43")));
}

void UnknownName(benchmark::State& state)
{
    data::password::spendOneCheck(QStringLiteral("first"));
    for (auto _ : state)
        data::password::spendOneCheck(QStringLiteral("Kestrel43"));
}

// A wrong password touches no row: the connection is never opened.
void OlderDatabasesTypedPassword(benchmark::State& state)
{
    data::Connection none;
    data::password::spendOneCheck(QStringLiteral("first"));
    for (auto _ : state)
        benchmark::DoNotOptimize(data::CheckOperatorPassword(none, 1, QStringLiteral("Kestrel42"),
                                                             QStringLiteral("Kestrel43")));
}

// The tests' least cost, for comparison only: after it every hash made is cheap.
void TestsLeastCost(benchmark::State& state)
{
    data::password::useLeastCostForTests();
    const QString cheap = data::password::hash(QStringLiteral("Kestrel42"));
    for (auto _ : state)
        benchmark::DoNotOptimize(data::password::verify(cheap, QStringLiteral("Kestrel43")));
}

} // namespace

BENCHMARK(RightPassword)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(WrongPassword)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(UnknownName)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(OlderDatabasesTypedPassword)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(TestsLeastCost)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
