/*
 * Passes each libFuzzer input to the game-services store target.
 */
#include "fuzz_entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qw::fuzz::GameServicesStoreInput(data, size);
    return 0;
}
