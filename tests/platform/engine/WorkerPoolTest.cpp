/*
 * Checks that a WorkerPool runs its jobs side by side, runs each one once, and empties its queue
 * before its destructor returns. The tests steer the workers with promises and futures instead of
 * sleeping, so the outcome does not hang on timing.
 */
#include "platform/engine/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace {

// Lets a pool that runs jobs one after another fail the test instead of blocking it for good.
constexpr auto kPatience = std::chrono::seconds(10);

TEST(WorkerPool, RunsEveryJobOnceSideBySide) {
    Engine::WorkerPool pool(2);
    // Each of two jobs waits for the other to start: they finish only if they run at the same time.
    std::promise<void> firstStarted;
    std::promise<void> secondStarted;
    std::future<void> first = pool.Submit([&] {
        firstStarted.set_value();
        EXPECT_EQ(secondStarted.get_future().wait_for(kPatience), std::future_status::ready);
    });
    std::future<void> second = pool.Submit([&] {
        secondStarted.set_value();
        EXPECT_EQ(firstStarted.get_future().wait_for(kPatience), std::future_status::ready);
    });
    // The jobs use the two promises by reference, so both must be done before the promises go.
    first.wait();
    second.wait();

    std::atomic<int> runs{0};
    std::vector<int> ran(100, 0);
    std::vector<std::future<void>> done;
    // Each job has a slot of its own, so plain ints will do; runs is shared by all the jobs and
    // has to be atomic.
    for (int& slot : ran)
        done.push_back(pool.Submit([&slot, &runs] {
            ++slot;
            ++runs;
        }));
    for (std::future<void>& d : done)
        d.wait();
    EXPECT_EQ(runs, 100);
    for (int slot : ran)
        EXPECT_EQ(slot, 1); // written on a worker, seen here once the future is ready
}

TEST(WorkerPool, RunsWhatWasQueuedBeforeItGoes) {
    std::atomic<int> runs{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        auto pool = std::make_unique<Engine::WorkerPool>(1);
        // Holds the only worker, so the ten jobs below are still queued when the pool is about to
        // go.
        pool->Submit([released] { released.wait(); });
        for (int i = 0; i < 10; ++i)
            pool->Submit([&runs] { ++runs; });
        // Must come before the closing brace: the destructor waits for the held job, which would
        // otherwise never end.
        release.set_value();
    }
    EXPECT_EQ(runs, 10);
    EXPECT_GE(Engine::WorkerPool::ThreadsForThisMachine(), 1);
}

} // namespace
