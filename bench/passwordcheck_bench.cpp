// The time of one login password check at the cost the program uses (the
// tests' least cost is never set here): the Argon2id verification of a
// stored hash, a wrong password's and a right one's, and the check spent for
// a name that matches no operator; last, for comparison, the tests' least
// cost. No database:
//
//   build/bench/bench_passwordcheck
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
BENCHMARK(TestsLeastCost)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
