// One zone extent of each kind, the same sizes for the light-zone and
// dark-zone tests that walk points around them.
#pragma once

#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Math/Values/xVec3.h"

#include <array>

struct xSKmTestExtent
{
    char const* m_szName;
    xCExtentUnion m_oExtent;
};

inline std::array<xSKmTestExtent, 4> xKmTestExtents()
{
    xCExtentUnion oCone;
    oCone.SetCone(0.6f, 1.5f);
    return {{
        {"box", xCExtentUnion(xCVec3(1.0f, 0.5f, 2.0f))},
        {"sphere", xCExtentUnion(1.5f)},
        {"cylinder", xCExtentUnion(0.8f, 1.2f)},
        {"cone", oCone},
    }};
}
