#pragma once
// The mysql client's side of a benchmark: each iteration's manual time is
// the client's time for one run of the script, its start left out.

#include "mysqlclient.h"

#include <benchmark/benchmark.h>

namespace bench {

/**
 * Sets each iteration's time to mysqlClientSecondsPerRun(p, script, runs,
 * outputFile); the benchmark wants UseManualTime(). A report's benchmark
 * gives an outputFile: the client's rows reach a file as the report's do.
 */
inline void clientTimes(benchmark::State& state, const data::ConnectionParams& p, const QByteArray& script,
                        int runs = 10, const QString& outputFile = QString())
{
    for (auto _ : state)
        state.SetIterationTime(mysqlClientSecondsPerRun(p, script, runs, outputFile));
}

} // namespace bench
