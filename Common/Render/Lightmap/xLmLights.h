// The lights of a light-map bake: point lights with two radii and lights from
// one direction, each with a constant term and a cosine factor.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

// What both kinds of light have, first in each.
class xCLmLightTerms
{
public:
    virtual ~xCLmLightTerms() = default;

    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    xFloat m_fConstantTerm = 0.0f;
    xFloat m_fCosineFactor = 1.0f;
    bool m_bCastShadows = false;
};

class xCLmOmniLight : public xCLmLightTerms
{
public:
    xCVec3 m_v3Position;
    xFloat m_fNearRadius = 0.0f;
    xFloat m_fFarRadius = 1.0f;
};

class xCLmDirectLight : public xCLmLightTerms
{
public:
    // The direction in which the light travels.
    xCVec3 m_v3Direction{0.0f, -1.0f, 0.0f};
};
