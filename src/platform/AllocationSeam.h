#pragma once
// Where a test makes an allocation fail as it fails when memory runs out: code that makes much
// of what a big load needs (each node of a chart opened) passes a point, and a test that armed
// failAfter(n) gets std::bad_alloc at the point passed after n others, as from the allocation
// there. Unarmed, a point costs one comparison.
#include <new>

namespace allocationseam {

// Points left before one fails; negative: none fails.
inline thread_local int pointsLeft = -1;

// The point passed after `points` more throws once (a negative count disarms).
inline void failAfter(int points) { pointsLeft = points; }

inline void point()
{
    if (pointsLeft >= 0 && pointsLeft-- == 0)
        throw std::bad_alloc();
}

} // namespace allocationseam
