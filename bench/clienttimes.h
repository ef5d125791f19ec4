#pragma once
// The mysql client's side of a benchmark: each iteration's manual time is
// the client's time for one run of the script, its start left out.

#include "mysqlclient.h"
#include "scale.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace bench {

/**
 * The client benchmarks' iterations a round: atOne at 1x; one at a larger
 * scale, where a round of the slow lists takes seconds (the rounds' medians
 * are taken over the rounds anyway).
 */
inline int clientIterations(int atOne = 3) { return scale() > 1 ? 1 : atOne; }

/**
 * Sets each iteration's time to mysqlClientSecondsPerRun(p, script, runs,
 * outputFile); the benchmark wants UseManualTime(). A report's benchmark
 * gives an outputFile: the client's rows reach a file as the report's do.
 * At a larger scale a script that takes long is run fewer times, about two
 * seconds' worth: its time then dwarfs the client's start that the runs are
 * there to leave out.
 */
inline void clientTimes(benchmark::State& state, const data::ConnectionParams& p, const QByteArray& script,
                        int runs = 10, const QString& outputFile = QString())
{
    if (scale() > 1)
        runs = std::clamp(int(2.0 / std::max(1e-3, mysqlClientSeconds(p, script))), 1, runs);
    for (auto _ : state)
        state.SetIterationTime(mysqlClientSecondsPerRun(p, script, runs, outputFile));
}

} // namespace bench
