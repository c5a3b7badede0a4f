/*
 * Hashes or draws raw bytes with OpenSSL and spells them out through Hex, two characters a byte.
 */
#include "digests.hpp"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace qw::server {
namespace {

// The high half of a byte comes first: 0xAF splits into 10 and 15, giving "af".
std::string Hex(const unsigned char* bytes, std::size_t count) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out(count * 2, '0');
    for (std::size_t i = 0; i < count; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

// Upper-case hex is refused, so a digest has one spelling and can be compared as text.
bool IsSha256Hex(std::string_view text) {
    if (text.size() != 2 * SHA256_DIGEST_LENGTH) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Gives 2 * count characters, and throws when OpenSSL cannot supply the bytes.
std::string RandomHex(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes");
    return Hex(bytes.data(), bytes.size());
}

}  // namespace qw::server
