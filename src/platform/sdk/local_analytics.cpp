/*
 * Writes each analytics call as one line of JSON to a local file. The public methods build the
 * call's own fields as JSON text and pass them to Append, which adds the time and the call's name,
 * opens the file when needed, and writes and flushes the line under a mutex. The dependency check
 * does the same from background work before it calls its continuation.
 */
#include "platform/sdk/local_analytics.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/sdk/sdk_log.hpp"
#include "platform/system/background_work.hpp"
#include "platform/system/file_access.hpp"
#include "platform/system/storage_sync.hpp"

namespace qw {

namespace {

// Gives a quoted, escaped JSON string. A line break in the text becomes an escape, which keeps
// each record on one line, and invalid UTF-8 is replaced where dump would otherwise throw.
std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Only the key is quoted here. The value must already be JSON text, so strings have to go through
// Quoted first.
std::string Field(std::string_view key, std::string_view jsonValue) {
    std::string field = Quoted(key);
    field += ':';
    field.append(jsonValue);
    return field;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file, LocalAnalyticsOptions options)
    : file_(std::move(file)), options_(std::move(options)) {}

LocalAnalytics::~LocalAnalytics() {
    if (out_) std::fclose(out_);
}

void LocalAnalytics::CheckAndFixDependenciesAsync(DependencyContinuation then) {
    // The captured shared pointer keeps the object alive until the work is done; shared_from_this
    // throws if no shared pointer owns the object.
    BackgroundWork::Start([self = shared_from_this(), then = std::move(then)] {
        const DependencyStatus status = self->options_.dependencyStatus;
        self->Append("checkAndFixDependencies", Field("result", Quoted(DependencyStatusName(status))));
        if (then) then(status);
    });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Append("setAnalyticsCollectionEnabled", Field("enabled", enabled ? "true" : "false"));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    std::string fields = Field("name", Quoted(name));
    fields += ',';
    fields.append(Field("value", Quoted(value)));
    Append("setUserProperty", fields);
}

void LocalAnalytics::SetUserId(std::string_view userId) {
    Append("setUserId", Field("userId", Quoted(userId)));
}

void LocalAnalytics::SetSessionTimeoutDuration(std::int64_t milliseconds) {
    Append("setSessionTimeoutDuration", Field("milliseconds", std::to_string(milliseconds)));
}

void LocalAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Parameters are keyed by name, so when a name occurs twice the last value wins.
    nlohmann::json params = nlohmann::json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                    params[std::string(p.name)] = std::string(v);
                else
                    params[std::string(p.name)] = v;
            },
            p.value);
    std::string fields = Field("name", Quoted(name));
    fields += ',';
    fields.append(Field("parameters", params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    Append("logEvent", fields);
}

// For example, SetUserId("ab") at time 1000 gives {"t":1000,"call":"setUserId","userId":"ab"} and
// a line break.
void LocalAnalytics::Append(std::string_view call, const std::string& fields) {
    std::string line(1, '{');
    line.append(Field("t", std::to_string(NowMs())));
    line += ',';
    line.append(Field("call", Quoted(call)));
    if (!fields.empty()) {
        line += ',';
        line.append(fields);
    }
    line.append("}\n");

    // Covers opening, writing and closing, so lines from different threads never mix.
    std::lock_guard lock(mutex_);
    if (!out_) {
        // Append only: what earlier runs wrote stays. A pipe or device there is refused, never waited on.
        std::string why;
        const int fd = OpenRegularFile(file_, O_WRONLY | O_APPEND | O_CREAT, why);
        out_ = fd >= 0 ? ::fdopen(fd, "ab") : nullptr;
        if (fd >= 0 && !out_) {
            // Read before close, which may change errno.
            why = std::strerror(errno);
            ::close(fd);
        }
        if (!out_) {
            if (!failureLogged_) {
                failureLogged_ = true;
                LogSdkError("analytics: cannot open " + file_.string() + ": " + why);
            }
            // This line is lost, but out_ stays null, so the next call tries to open the file
            // again.
            return;
        }
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size();
    // Flushed line by line, so StorageWritten is called only once the line has left the stdio
    // buffer.
    if (written && std::fflush(out_) == 0) {
        StorageWritten();
        return;
    }
    if (!failureLogged_) {
        failureLogged_ = true;
        LogSdkError("analytics: cannot write " + file_.string() + ": " + std::strerror(errno));
    }
    // Opened afresh by the next call, in case the trouble passes.
    std::fclose(out_);
    // Cleared so that neither the next call nor the destructor touches the closed stream.
    out_ = nullptr;
}

std::int64_t LocalAnalytics::NowMs() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace qw
