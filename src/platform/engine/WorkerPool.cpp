#include "platform/engine/WorkerPool.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

// Beyond this many the threads wait on the main thread's uploads more than they decode.
constexpr int kMostThreads = 7;

} // namespace

WorkerPool::WorkerPool(int threads) {
    const int count = std::max(threads, 1);
    m_threads.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        m_threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

std::future<void> WorkerPool::Submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_jobs.push_back(std::move(task));
    }
    m_wake.notify_one();
    return done;
}

int WorkerPool::ThreadsForThisMachine() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, kMostThreads);
}

void WorkerPool::Work() {
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock<std::mutex> hold(m_mutex);
            m_wake.wait(hold, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping still runs what was queued, so no future is left without its job.
            if (m_jobs.empty())
                return;
            task = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        task();
    }
}

} // namespace Engine
