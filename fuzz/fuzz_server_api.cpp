/*
 * Passes each libFuzzer input to the server API target.
 */
#include "fuzz_server_api_entry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qw::fuzz::ServerApiInput(data, size);
    return 0;
}
