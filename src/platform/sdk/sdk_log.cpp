#include "platform/sdk/sdk_log.hpp"

#include <cstdio>

namespace qw {

void LogSdkError(std::string_view message) {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace qw
