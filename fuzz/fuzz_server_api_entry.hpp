#pragma once
// The server fuzz target's handling of one input (fuzz_server_api_entry.cpp says what an input is);
// the suite replays the kept inputs through it too.
#include <cstddef>
#include <cstdint>

namespace qw::fuzz {

void ServerApiInput(const std::uint8_t* data, std::size_t size);

}  // namespace qw::fuzz
