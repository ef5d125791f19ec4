#pragma once
// Workstations racing for one row: each worker on a thread of its own with a
// connection of its own, all released at the same moment once connected.

#include "data/data.h"

#include <atomic>
#include <barrier>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace testsupport {

/**
 * Runs work(connection, i) for i from 0 to count - 1 at once and returns how
 * many of them returned true. A worker's exception is rethrown once all have
 * ended.
 */
inline int CountAtOnce(const data::ConnectionParams& database, int count,
                       const std::function<bool(data::Connection&, int)>& work)
{
    std::atomic<int> succeeded{0};
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(count));
    std::barrier start(count);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                try {
                    data::Connection own(database);
                    start.arrive_and_wait();
                    if (work(own, i))
                        ++succeeded;
                } catch (...) {
                    failures[std::size_t(i)] = std::current_exception();
                }
            });
    }
    for (const auto& f : failures)
        if (f)
            std::rethrow_exception(f);
    return succeeded.load();
}

} // namespace testsupport
