// A few threads that run jobs beside the main thread, such as decoding pictures while the main thread hands the
// ones already decoded to GL.
//
//     Engine::WorkerPool pool(Engine::WorkerPool::ThreadsForThisMachine());
//     std::future<void> done = pool.Submit([&picture] { picture.Decode(); });
//     ...
//     done.wait();   // the job has run, and what it wrote is visible to this thread
//
// Jobs start in the order they were submitted, as many at once as there are threads. A job must touch nothing
// that another thread uses meanwhile without a lock; what it reads and writes is the submitter's to keep alive
// until its future is ready.
//
// Ownership: the pool owns its threads, starts them in the constructor and joins them in the destructor, once
// every job already submitted has run. Thread: made and destroyed by one thread at a time; Submit may be called
// from any thread while the pool lives; the jobs run on the pool's threads. Failure: none; a job gives its result
// through what it writes.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class WorkerPool {
public:
    /// At least one thread.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues `job`; the future is ready once it has run.
    std::future<void> Submit(std::function<void()> job);
    int Threads() const { return static_cast<int>(m_threads.size()); }

    /// One thread for each core but the main thread's, and no more than a picture-heavy load gains from.
    static int ThreadsForThisMachine();

private:
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace Engine
