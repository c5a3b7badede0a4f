#pragma once
#include <cstdint>

namespace qw {

// A slot index plus a serial that is never reused, even across engines, so a stale handle can
// never resolve to a newer object that happens to sit in the same slot.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0 means null
    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return serial != 0; }
};

std::uint32_t NextSerial();

}  // namespace qw
