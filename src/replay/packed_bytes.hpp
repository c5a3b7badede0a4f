#pragma once
// A small dictionary packer for the input part of a run file. A bot's steering and a player's
// taps repeat the same few records over and over, which back-references to earlier bytes shrink
// to a few bytes each. Packing runs once, as a run is kept; unpacking once, as a file is read.
//
// Layout: sequences until the unpacked size is reached, each:
//   u8 token: high nibble the literal count, low nibble the match length - 4 (15 in either: a v
//   with the rest follows, the literal's before the literals, the match's before its distance)
//   the literals
//   [unless the unpacked size is reached] v distance back (1 to the bytes so far)
#include <cstdint>
#include <span>
#include <vector>

namespace qw::replay {

std::vector<std::uint8_t> PackBytes(std::span<const std::uint8_t> bytes);
// Throws RunFileError, naming the field, for bytes that do not unpack to exactly size bytes.
std::vector<std::uint8_t> UnpackBytes(std::span<const std::uint8_t> packed, std::size_t size,
                                      const char* field);

}  // namespace qw::replay
