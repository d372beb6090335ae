// A vector that grows as the hero loses sanity: a base vector and a magnitude
// weighted by a ramp over the sanity ratio (1 sane, 0 dead). Tunable objects
// embed it for their sanity-driven effects (camera noise, display shakes).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"

class xCMetaClass;
class xISerializer;

class xCKmSanityVec3
{
    xMETA_CLASS(xCKmSanityVec3, xCNullClass, xKmClassId("xCKmSanityVec3"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base (1, 1, 1), magnitude 1 and the falling ramp (0 -> 1, 1 -> 0).
    xCKmSanityVec3();
    xCKmSanityVec3(xCVec3 const& base, float magnitude);

    // The base, the magnitude, then the ramp, unnamed; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    // The base by the ramp's weight at the ratio and the magnitude. Touch and
    // "Switch" editions weigh it again by clamp(1 - ratio, 0, 1).
    xCVec3 Compute(float sanityRatio) const;

    xCVec3 m_v3Base{1.0f, 1.0f, 1.0f};
    float m_fInfluenceMagnitude = 1.0f;
    xCFloatRamp m_oInfluence;
};
