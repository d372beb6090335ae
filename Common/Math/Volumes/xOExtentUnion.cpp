// Placed extents: bounds, random points and penetration in world space, and
// the stored form.
#include "Common/Math/Volumes/xOExtentUnion.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xOBox3.h"

// Registers the class for reflection and implements a placed extent by working in the extent's
// local frame. Queries carry the world point into that frame through m_m4Transform, let m_oExtent
// answer, and carry the result back out. Penetration depths come back as the extent computed them,
// in local units.
xREGISTER_CLASS(xCOExtentUnion);

void xCOExtentUnion::ComputeBounding(xCOBox3& ob) const
{
    m_oExtent.ExtendBounding(ob.m_b3Box);
    // The transform is replaced while the box only grows, so bounds already in ob are reread in
    // this extent's frame.
    ob.m_m4Transform = m_m4Transform;
}

void xCOExtentUnion::ComputeRandomPoint(xCVec3& out, xCRandom& rnd) const
{
    m_oExtent.ComputeRandomPoint(out, rnd);
    out = m_m4Transform.TransformPoint(out);
}

xFloat xCOExtentUnion::ComputePenetrationAndNormalOrthonormal(xCVec3 const& p, xCVec3& n) const
{
    xCVec3 vLocalNormal;
    xFloat const fDepth =
        m_oExtent.ComputePenetrationAndNormal(m_m4Transform.OrthoNormInvTransformPoint(p), vLocalNormal);
    n = m_m4Transform.TransformVector(vLocalNormal).GetNormalized();
    return fDepth;
}

xFloat xCOExtentUnion::ComputePenetrationAndNormalOrthogonal(xCVec3 const& p, xCVec3& n) const
{
    xCVec3 vLocalNormal;
    xFloat const fDepth = m_oExtent.ComputePenetrationAndNormal(m_m4Transform.OrthoInvTransformPoint(p), vLocalNormal);
    // A scale in the transform stays in n: with a uniform scale of 2, a unit local normal comes
    // out with length 2.
    n = m_m4Transform.TransformVector(vLocalNormal);
    return fDepth;
}

bool xCOExtentUnion::Serialize(xISerializer& serializer, char const* name)
{
    if (!m_oExtent.Serialize(serializer, name))
        return false;
    return xSTSerialize<xCMatrix4>::Serialize(serializer, m_m4Transform, nullptr);
}
