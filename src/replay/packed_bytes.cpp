/*
 * Packs bytes into sequences of literals and back-references, and unpacks them again. PackBytes
 * finds earlier copies through chains of places with the same four-byte hash and takes the longest
 * it meets. UnpackBytes replays the sequences and checks each length against the size it is given.
 * That size is not in the packed bytes, so the caller has to store it.
 */
#include "replay/packed_bytes.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "replay/byte_io.hpp"

namespace qw::replay {

namespace {

// Part of the format: both sides count match lengths from here.
constexpr std::size_t kMinMatch = 4;
constexpr std::size_t kWindow = std::size_t{1} << 16;
constexpr int kHashBits = 12;
constexpr int kChainDepth = 32;  // candidates looked at for each place: a good match, bounded work
constexpr std::size_t kNibble = 15;

// Reads four bytes, so p needs that many left. The top 12 bits give 0 to 4095, an index into head.
std::uint32_t HashAt(const std::uint8_t* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

std::vector<std::uint8_t> PackBytes(std::span<const std::uint8_t> in) {
    const std::size_t n = in.size();
    std::vector<std::uint8_t> out;
    out.reserve(n / 2 + 16);
    ByteWriter w(out);
    // The places seen so far, newest first for each hash of four bytes.
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int64_t> older(n, -1);
    auto note = [&](std::size_t at) {
        if (at + kMinMatch > n) return;
        const std::uint32_t h = HashAt(&in[at]);
        older[at] = head[h];
        head[h] = static_cast<std::int64_t>(at);
    };
    std::size_t literalStart = 0, i = 0;
    auto emit = [&](std::size_t length, std::size_t distance) {
        const std::size_t literals = i - literalStart;
        const std::size_t extra = length ? length - kMinMatch : 0;
        // With 3 literals and a match of 20, extra is 16 and the token 0x3F; a varint 1 then
        // follows the literals, before the distance.
        w.U8(static_cast<std::uint8_t>((std::min(literals, kNibble) << 4) | std::min(extra, kNibble)));
        if (literals >= kNibble) w.Varint(literals - kNibble);
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(literalStart),
                   in.begin() + static_cast<std::ptrdiff_t>(i));
        if (!length) return;
        if (extra >= kNibble) w.Varint(extra - kNibble);
        w.Varint(distance);
    };
    while (i + kMinMatch <= n) {
        std::size_t best = 0, bestDistance = 0;
        std::int64_t candidate = head[HashAt(&in[i])];
        for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
            const auto c = static_cast<std::size_t>(candidate);
            // Chains run from newest to oldest, so every later candidate would be farther still.
            if (i - c > kWindow) break;
            std::size_t length = 0;
            while (i + length < n && in[c + length] == in[i + length]) ++length;
            // Strictly longer, so among equal matches the nearest wins.
            if (length > best) {
                best = length;
                bestDistance = i - c;
            }
            candidate = older[c];
        }
        if (best < kMinMatch) {
            note(i++);
            continue;
        }
        // Must run before i moves: emit takes the literals from literalStart up to i.
        emit(best, bestDistance);
        for (std::size_t k = 0; k < best; ++k) note(i + k);
        i += best;
        literalStart = i;
    }
    i = n;
    if (literalStart < n) emit(0, 0);
    return out;
}

std::vector<std::uint8_t> UnpackBytes(std::span<const std::uint8_t> packed, std::size_t size,
                                      const char* field) {
    const auto fault = [field](const char* what) { return RunFileError(std::string(field) + ": " + what); };
    std::vector<std::uint8_t> out;
    // The size is only a claim at this point: 10 packed bytes reserve at most 160, whatever it
    // says.
    out.reserve(std::min(size, packed.size() * 16));
    ByteReader r(packed);
    while (out.size() < size) {
        const std::uint8_t token = r.U8(field);
        std::size_t literals = token >> 4;
        if (literals == kNibble) literals += r.Count(size, field);
        if (literals > size - out.size()) throw fault("unpacks past its size");
        const auto bytes = r.Bytes(literals, field);
        out.insert(out.end(), bytes.begin(), bytes.end());
        // A final sequence may end on its literals; no distance follows.
        if (out.size() == size) break;
        std::size_t length = (token & kNibble) + kMinMatch;
        if ((token & kNibble) == kNibble) length += r.Count(size, field);
        const std::size_t distance = r.Count(out.size(), field);
        if (distance == 0) throw fault("a reference to no bytes");
        if (length > size - out.size()) throw fault("unpacks past its size");
        // Byte by byte: a reference may overlap the bytes it makes.
        for (std::size_t k = 0; k < length; ++k) {
            // The index moves with the growing output, so distance 1 and length 5 repeat the last
            // byte five times.
            const std::uint8_t b = out[out.size() - distance];
            out.push_back(b);
        }
    }
    if (r.left() != 0) throw fault("bytes after its end");
    return out;
}

}  // namespace qw::replay
