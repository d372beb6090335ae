// The rule shared by every kind of category object: which applied mix entry
// wins, and how far one frame moves the category's volume toward it.
#pragma once

#include "Common/Kernel/Containers/xVector.h"

#include <algorithm>
#include <cmath>

// A target volume in [0, 1]; one that is not a number counts as full volume.
inline float xFModMixTargetVolume(float volume)
{
    if (!std::isfinite(volume))
        return 1.0f;
    return volume <= 0.0f ? 0.0f : volume >= 1.0f ? 1.0f : volume;
}

// One step from the volume toward the target, up or down at its speed per
// second, never past the target; the result lies in [0, 1].
inline float xFModMixStepVolume(float volume, float target, float upSpeed, float downSpeed, float delta)
{
    float const fNext = target > volume ? std::min(target, volume + upSpeed * delta)
                                        : std::max(target, volume - downSpeed * delta);
    return xFModMixTargetVolume(fNext);
}

// The entry of greatest priority in a non-empty list in order of application:
// the earliest applied among equals. priorityOf(entry) gives an entry's priority.
template <class TEntry, class TPriorityOf>
unsigned xTFModMixWinnerIndex(xCTVector<TEntry const*> const& entries, TPriorityOf priorityOf)
{
    unsigned uBest = 0;
    auto uBestPriority = priorityOf(*entries[0]);
    for (unsigned i = 1; i < entries.GetCount(); ++i)
    {
        auto const uPriority = priorityOf(*entries[i]);
        if (uPriority > uBestPriority)
        {
            uBest = i;
            uBestPriority = uPriority;
        }
    }
    return uBest;
}
