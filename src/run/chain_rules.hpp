#pragma once
// The arithmetic of the platform chain, apart from the objects it moves.

// Pool indices first..last, both included; empty when last < first.
struct IndexRange {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
    bool contains(int i) const { return i >= first && i <= last; }
};

// The pool entries a successor may be drawn from with the bunny at height bunnyY: the range
// grows from the front of the pool with height, so the entries further back come only later.
// Clamped to the pool, so a short pool never yields an index past its end.
IndexRange CandidateRange(float bunnyY, int poolSize);

// Every index that some height may draw.
IndexRange DrawablePool(int poolSize);

// A successor's x: offset by sign x r, mirrored when that leaves the side limits. The mirrored
// value stands even if it lies outside them too.
float SuccessorX(float platformX, int sign, float r, float leftX, float rightX);

// The lowest gap to a successor above its platform: it widens from 3.5 to 4.5 units over the first
// 1000 m of the bunny's height and stays there.
float LowestGap(float bunnyY);
inline constexpr float kHighestGap = 6.5f;
inline constexpr float kMaxSideOffset = 12.0f;
