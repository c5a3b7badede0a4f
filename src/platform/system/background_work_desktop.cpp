/*
 * Starts a thread for each job and keeps its handle until WaitAll or process exit joins it. One
 * mutex guards both the handles and the count of unfinished jobs, which a job lowers itself as its
 * last step.
 */
#include "platform/system/background_work.hpp"

#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system/log.hpp"

namespace qw {

namespace {

struct Threads {
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::size_t running = 0;

    // A process that ends with jobs still out waits for them rather than tearing down under them.
    ~Threads() { JoinAll(); }

    // The handles are swapped out under the lock but joined after it is released: a finishing job
    // needs the same mutex to lower the count, so joining under it would deadlock.
    void JoinAll() {
        std::vector<std::thread> joining;
        {
            std::lock_guard lock(mutex);
            joining.swap(threads);
        }
        for (std::thread& t : joining)
            if (t.joinable()) t.join();
    }
};

Threads& TheThreads() {
    static Threads threads;
    return threads;
}

}  // namespace

void BackgroundWork::Start(std::function<void()> job) {
    Threads& all = TheThreads();
    std::lock_guard lock(all.mutex);
    ++all.running;
    all.threads.emplace_back([job = std::move(job), &all] {
        // An exception that left the thread's function would end the process.
        try {
            job();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("background job failed: ") + e.what());
        } catch (...) {
            Debug::LogError("background job failed");
        }
        std::lock_guard done(all.mutex);
        --all.running;
    });
}

void BackgroundWork::RunDue() {}

void BackgroundWork::WaitAll() {
    TheThreads().JoinAll();
}

std::size_t BackgroundWork::Running() {
    Threads& all = TheThreads();
    std::lock_guard lock(all.mutex);
    return all.running;
}

}  // namespace qw
