/*
 * Passes the message unchanged to the debug log as an error.
 */
#include "platform/sdk/sdk_log.hpp"

#include "platform/system/log.hpp"

namespace qw {

void LogSdkError(std::string_view message) {
    Debug::LogError(message);
}

}  // namespace qw
