/*
 * Runs queued jobs on one thread and refills the music streams between them. Callers hand work
 * over under m_mutex, and Loop releases it around each job and each refill, so that posting does
 * not wait for file reads and a job may itself post.
 */
#include "platform/audio/IoThread.h"

#include <chrono>
#include <future>

namespace Audio {
namespace {
// How often playing streams are topped up when nothing else wakes the thread; the rings hold far more than this.
constexpr auto kRefillPeriod = std::chrono::milliseconds(10);
} // namespace

IoThread::IoThread(IFileHook& hook) : m_hook(hook), m_thread([this] { Loop(); }) {}

IoThread::~IoThread() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// Must not be called from a job: the I/O thread would wait for work that only it can do. The
// captures by reference hold because this call outlasts the job.
void IoThread::Run(const std::function<void(IFileHook&)>& job) {
    std::promise<void> done;
    Post([&](IFileHook& hook) {
        job(hook);
        done.set_value();
    });
    done.get_future().wait();
}

void IoThread::Post(std::function<void(IFileHook&)> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

void IoThread::Keep(std::shared_ptr<MusicStream> stream) {
    Post([this, stream = std::move(stream)](IFileHook&) { m_streams.push_back(stream); });
}

void IoThread::SetHeld(bool held) {
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}

void IoThread::Loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait_for(lock, kRefillPeriod, [&] { return m_quit || !m_jobs.empty(); });
        while (!m_jobs.empty()) {
            auto job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job(m_hook);
            lock.lock();
        }
        // Checked only once the queue is empty, so jobs posted before the destructor still run,
        // and a stream they keep is closed below.
        if (m_quit)
            break;
        // Holding stops only the refills; jobs still run.
        if (!m_held) {
            lock.unlock();
            FillStreams();
            lock.lock();
        }
    }
    lock.unlock();
    for (auto& stream : m_streams)
        stream->Close(m_hook);
    m_streams.clear();
}

void IoThread::FillStreams() {
    for (size_t i = 0; i < m_streams.size();) {
        MusicStream& s = *m_streams[i];
        if (s.StopRequested()) {
            s.Close(m_hook);
            m_streams.erase(m_streams.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.Fill(m_hook);
        ++i;
    }
}

} // namespace Audio
