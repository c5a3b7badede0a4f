/*
 * Holds started jobs in one queue and runs them in order on the calling thread, logging a job's
 * exception so that the ones behind it still run.
 */
#include "platform/system/background_work.hpp"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/log.hpp"

namespace qw {

namespace {

std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

void RunOne(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("background job failed: ") + e.what());
    } catch (...) {
        Debug::LogError("background job failed");
    }
}

}  // namespace

void BackgroundWork::Start(std::function<void()> job) {
    Queue().push_back(std::move(job));
}

void BackgroundWork::RunDue() {
    // Jobs started by a job wait for the next call.
    std::vector<std::function<void()>> due;
    // Emptying the queue first lets a job call Start without disturbing the loop over this batch.
    due.swap(Queue());
    for (const auto& job : due) RunOne(job);
}

// Loops because a job may queue another.
void BackgroundWork::WaitAll() {
    while (!Queue().empty()) RunDue();
}

std::size_t BackgroundWork::Running() {
    return Queue().size();
}

}  // namespace qw
