#pragma once
#include <cstdint>

namespace qw {

// A number no other texture of the process gets, so a cache keyed by it cannot mistake a new
// texture for an old one that happened to get the same address. 0 means "do not cache".
inline std::uint64_t NewTextureSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace qw
