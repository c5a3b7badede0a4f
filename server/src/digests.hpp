#pragma once
// Digests and random tokens as lower-case hex. Shared by the server and its replayer, which names
// a run's play by the same digest the server keeps.
#include <cstddef>
#include <string>
#include <string_view>

namespace qw::server {

std::string Sha256Hex(std::string_view bytes);
// True for what Sha256Hex gives: 64 of 0-9 a-f.
bool IsSha256Hex(std::string_view text);
// count random bytes from the system's source, as hex.
std::string RandomHex(std::size_t count);

}  // namespace qw::server
