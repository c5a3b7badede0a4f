#pragma once
// Requests to a game-services server that never hold up a frame: Send only queues, and answers are
// picked up later with Receive, on the game's thread. On the desktop a worker thread of its own does
// the network work; in the browser the page's fetch does.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qw {

struct HttpCall {
    std::uint64_t id = 0;  // the caller's, handed back with the answer
    std::string method;    // "GET" or "POST"
    std::string path;      // with its query
    std::string body;      // JSON, for a POST
    std::string token;     // sent as a bearer token when not empty
};

struct HttpAnswer {
    std::uint64_t id = 0;
    int status = 0;  // 0: no answer (no server, a timeout, a broken connection)
    std::string body;
};

struct HttpExchangeOptions {
    std::string baseUrl;  // "http://host:port" or "https://host:port"
    int connectSeconds = 2;
    int answerSeconds = 6;
    std::size_t maxQueued = 32;
};

class HttpExchange {
  public:
    virtual ~HttpExchange() = default;
    // False when too many calls are waiting: nothing is queued, the caller tries again later.
    virtual bool Send(HttpCall call) = 0;
    // One answer that has come in, if any; never waits.
    virtual std::optional<HttpAnswer> Receive() = 0;
    // Calls sent whose answers have not been received yet.
    virtual std::size_t InFlight() const = 0;
    // Waits until every call sent has its answer, or the time is up; never in a frame, only as the
    // game closes. The browser cannot wait (its answers come between frames): there it returns at once.
    virtual void AwaitAnswers(double seconds) = 0;
};

// Throws std::invalid_argument for an address that is not http[s]://HOST[:PORT].
std::unique_ptr<HttpExchange> MakeHttpExchange(const HttpExchangeOptions& options);

// Whether an address is one MakeHttpExchange takes; explains why not in `why`.
bool IsServerAddress(const std::string& url, std::string& why);
// Throws std::invalid_argument naming the address when it is not one; each platform's
// MakeHttpExchange checks by it.
void RequireServerAddress(const std::string& url);

}  // namespace qw
