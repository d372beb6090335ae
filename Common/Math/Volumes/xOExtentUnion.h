// An extent together with the transform that places its local frame in the
// world.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Common/Math/Values/xMatrix4.h"

class xCOBox3;

class xCOExtentUnion
{
    xMETA_CLASS(xCOExtentUnion, xCNullClass, 0x000020EE);

public:
    xCOExtentUnion() = default;
    xCOExtentUnion(xCExtentUnion const& extent, xCMatrix4 const& transform)
        : m_oExtent(extent), m_m4Transform(transform)
    {
    }

    // Grows ob's box by the local bounds, which the caller initialises, and
    // sets ob's transform.
    void ComputeBounding(xCOBox3& ob) const;
    void ComputeRandomPoint(xCVec3& out, xCRandom& rnd) const;
    // The transform taken as orthonormal; n is a unit vector.
    xFloat ComputePenetrationAndNormalOrthonormal(xCVec3 const& p, xCVec3& n) const;
    // The transform may scale; n is not normalised.
    xFloat ComputePenetrationAndNormalOrthogonal(xCVec3 const& p, xCVec3& n) const;

    // The extent, then the 16 floats of the transform.
    bool Serialize(xISerializer& serializer, char const* name);

    xCExtentUnion m_oExtent;
    xCMatrix4 m_m4Transform;
};
