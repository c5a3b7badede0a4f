#pragma once
#include "platform/system/random.hpp"
#include "run/chain_rules.hpp"

// Random draws from the range before falling back: with a handful of free entries left among
// dozens this still finds one nearly always, and a full range cannot hold the physics step.
inline constexpr int kCandidateDraws = 64;

// A free pool index for a successor: uniform draws from the range while some come up in use,
// then the first free index of the range, then the first free one of the whole drawable pool;
// -1 when every drawable entry is in use.
template <class IsFree>
int DrawCandidate(IndexRange range, IndexRange drawable, IsFree&& isFree) {
    if (!range.empty())
        for (int i = 0; i < kCandidateDraws; ++i) {
            const int index = qw::Random::Range(range.first, range.last + 1);
            if (isFree(index)) return index;
        }
    for (int i = range.first; i <= range.last; ++i)
        if (isFree(i)) return i;
    for (int i = drawable.first; i <= drawable.last; ++i)
        if (isFree(i)) return i;
    return -1;
}
