// Where a lens flare stands, which way its source emits and how strongly:
// what a flare's owner answers before every build.
#pragma once

#include "Common/Math/Values/xVec3.h"

struct xSLensFlareEmissionParam
{
    xCVec3 m_v3Position = xCVec3(0.0f, 0.0f, 0.0f);
    // Unit length.
    xCVec3 m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
    // 0 or less draws nothing.
    float m_fIntensity = 1.0f;
};
