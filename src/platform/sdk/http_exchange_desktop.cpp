/*
 * Carries HTTP calls to the server through httplib on a single worker thread. Send puts a call in
 * one queue, the worker takes it out, performs it and puts the answer in a second queue, and
 * Receive empties that one. One mutex guards both queues, the count and the stop flag, but is not
 * held during the network call, so the game's thread never waits for the server.
 */
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/sdk/http_exchange.hpp"

namespace qw {

namespace {

// One worker thread and one connection: calls go out in the order they were sent.
class ThreadedHttpExchange final : public HttpExchange {
  public:
    explicit ThreadedHttpExchange(const HttpExchangeOptions& options)
        : options_(options), client_(options.baseUrl) {
        client_.set_connection_timeout(options.connectSeconds, 0);
        client_.set_read_timeout(options.answerSeconds, 0);
        client_.set_write_timeout(options.answerSeconds, 0);
        // Requests are few (a score a run): a connection each, so no idle one holds up a server's restart.
        client_.set_keep_alive(false);
        // Started last, once the client's timeouts are set, since the worker may use the client
        // from its first call on.
        worker_ = std::thread([this] { Work(); });
    }

    ~ThreadedHttpExchange() override {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so the worker cannot miss it between testing its condition and
            // going to sleep. Calls still queued are dropped.
            stopping_ = true;
        }
        wake_.notify_one();
        client_.stop();  // a call under way gives up at once rather than at its timeout
        worker_.join();
    }

    bool Send(HttpCall call) override {
        {
            std::lock_guard lock(mutex_);
            // Only calls the worker has not yet taken count here, not the one under way nor
            // answers waiting to be received.
            if (calls_.size() >= options_.maxQueued) return false;
            calls_.push_back(std::move(call));
            ++inFlight_;
        }
        wake_.notify_one();
        return true;
    }

    std::optional<HttpAnswer> Receive() override {
        std::lock_guard lock(mutex_);
        if (answers_.empty()) return std::nullopt;
        HttpAnswer answer = std::move(answers_.front());
        answers_.pop_front();
        // Counted down on receipt rather than on arrival, so InFlight includes answers that nobody
        // has picked up.
        --inFlight_;
        return answer;
    }

    std::size_t InFlight() const override {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    void AwaitAnswers(double seconds) override {
        std::unique_lock lock(mutex_);
        // Unread answers are still counted in flight, so equal numbers mean nothing is queued or
        // under way: 3 in flight with 2 answers leaves 1 to wait for.
        answered_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return answers_.size() == inFlight_; });
    }

  private:
    void Work() {
        for (;;) {
            HttpCall call;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
                if (stopping_) return;
                call = std::move(calls_.front());
                calls_.pop_front();
            }
            HttpAnswer answer = Perform(call);
            {
                std::lock_guard lock(mutex_);
                answers_.push_back(std::move(answer));
            }
            answered_.notify_all();
        }
    }

    HttpAnswer Perform(const HttpCall& call) {
        httplib::Headers headers;
        if (!call.token.empty()) headers.emplace("Authorization", "Bearer " + call.token);
        const httplib::Result result = call.method == "POST"
                                           ? client_.Post(call.path, headers, call.body, "application/json")
                                           : client_.Get(call.path, headers);
        // A failed exchange still yields an answer, with status 0, so the count in flight comes
        // out even.
        if (!result) return {call.id, 0, {}};
        return {call.id, result->status, result->body};
    }

    HttpExchangeOptions options_;
    httplib::Client client_;  // the worker's alone, but for stop()
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<HttpCall> calls_;
    std::deque<HttpAnswer> answers_;
    std::size_t inFlight_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpExchange> MakeHttpExchange(const HttpExchangeOptions& options) {
    RequireServerAddress(options.baseUrl);
    return std::make_unique<ThreadedHttpExchange>(options);
}

}  // namespace qw
