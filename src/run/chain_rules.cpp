#include "run/chain_rules.hpp"

#include <algorithm>

namespace {

// The last index of each height band; from 500 m on the band ends before the pool's last entry.
int BandLast(float bunnyY, int poolSize) {
    if (bunnyY < 100) return 28;
    if (bunnyY < 250) return 37;
    if (bunnyY < 500) return 47;
    return poolSize - 2;
}

}  // namespace

IndexRange CandidateRange(float bunnyY, int poolSize) {
    return {0, std::min(BandLast(bunnyY, poolSize), poolSize - 1)};
}

IndexRange DrawablePool(int poolSize) {
    return {0, std::min(std::max(47, poolSize - 2), poolSize - 1)};
}

float SuccessorX(float platformX, int sign, float r, float leftX, float rightX) {
    const float offset = static_cast<float>(sign) * r;
    const float x = platformX + offset;
    if (x < leftX || x > rightX) return platformX - offset;
    return x;
}

float LowestGap(float bunnyY) {
    if (bunnyY < 1000) return 3.5f + bunnyY / 1000;
    return 4.5f;
}
