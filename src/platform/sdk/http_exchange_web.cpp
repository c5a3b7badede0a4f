/*
 * Carries HTTP calls to the server through the browser's fetch, with no thread of its own. Send
 * starts a fetch and remembers its id; when the fetch ends, its script stores the result under
 * that id in a table on the page. Receive polls that table for the remembered ids and takes out
 * one finished answer at a time.
 */
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/http_exchange.hpp"

namespace qw {

namespace {

// The page's fetch does the work; each answer waits in a table of the page's until the game asks.
// clang-format off
EM_JS(void, qw_fetch_start, (double id, const char* url, const char* method, const char* body,
                             const char* token, int seconds), {
    var table = Module.qwFetchAnswers || (Module.qwFetchAnswers = new Map());
    var headers = {};
    var t = UTF8ToString(token);
    if (t) headers['Authorization'] = 'Bearer ' + t;
    var m = UTF8ToString(method);
    var init = {method: m, headers: headers};
    if (m == 'POST') {
        headers['Content-Type'] = 'application/json';
        // Set for a POST only, because fetch rejects a GET that has a body.
        init.body = UTF8ToString(body);
    }
    if (typeof AbortSignal != 'undefined' && AbortSignal.timeout) init.signal = AbortSignal.timeout(seconds * 1000);
    fetch(UTF8ToString(url), init)
        .then(function(r) {
            // The inner promise is returned so that a failure while reading the body also reaches
            // the catch below and becomes status 0.
            return r.text().then(function(text) { table.set(id, {status: r.status, body: text}); });
        })
        .catch(function() { table.set(id, {status: 0, body: ''}); });
});

// The status of a finished call (-1 while it runs); its body is copied out by qw_fetch_take.
EM_JS(int, qw_fetch_status, (double id), {
    var a = Module.qwFetchAnswers && Module.qwFetchAnswers.get(id);
    return a ? a.status : -1;
});

// Removes the entry, so the status must be read first. The string is allocated on the C heap and
// the caller must free it.
EM_JS(char*, qw_fetch_take, (double id), {
    var a = Module.qwFetchAnswers.get(id);
    Module.qwFetchAnswers.delete(id);
    return stringToNewUTF8(a.body);
});
// clang-format on

class FetchHttpExchange final : public HttpExchange {
  public:
    explicit FetchHttpExchange(const HttpExchangeOptions& options) : options_(options) {}

    bool Send(HttpCall call) override {
        // Every call not yet received counts towards the limit, finished or not.
        if (pending_.size() >= options_.maxQueued) return false;
        const std::string url = options_.baseUrl + call.path;
        // The id crosses to the script as a double, which is exact up to 2^53. It is the key in a
        // table shared by the whole page, so calls under way need different ids.
        qw_fetch_start(static_cast<double>(call.id), url.c_str(), call.method.c_str(), call.body.c_str(),
                       call.token.c_str(), options_.answerSeconds);
        pending_.push_back(call.id);
        return true;
    }

    std::optional<HttpAnswer> Receive() override {
        // Goes through the ids in the order sent and takes the first finished one, so a slow call
        // does not hold back later ones.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const double id = static_cast<double>(pending_[i]);
            const int status = qw_fetch_status(id);
            // Only -1 means still running; 0 is a finished call that failed and must be handed on.
            if (status < 0) continue;
            const std::unique_ptr<char, decltype(&std::free)> body(qw_fetch_take(id), &std::free);
            HttpAnswer answer{pending_[i], status, body ? std::string(body.get()) : std::string()};
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return answer;
        }
        return std::nullopt;
    }

    std::size_t InFlight() const override { return pending_.size(); }
    void AwaitAnswers(double) override {}

  private:
    HttpExchangeOptions options_;
    std::vector<std::uint64_t> pending_;
};

}  // namespace

std::unique_ptr<HttpExchange> MakeHttpExchange(const HttpExchangeOptions& options) {
    RequireServerAddress(options.baseUrl);
    return std::make_unique<FetchHttpExchange>(options);
}

}  // namespace qw
