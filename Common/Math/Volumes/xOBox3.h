// The oriented box: an axis-aligned box in a local frame and the transform
// that places the frame in the world (it may carry a uniform scale). How
// placed objects report their bounds.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Values/xMatrix4.h"

class xCBox2;
class xCMetaClass;
class xISerializer;

class xCOBox3
{
    xMETA_CLASS(xCOBox3, xCNullClass, 0x0820AE2Fu);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCOBox3 Null;

    constexpr xCOBox3() = default;
    constexpr xCOBox3(xCMatrix4 const& transform, xCBox3 const& box) : m_m4Transform(transform), m_b3Box(box) {}

    void ComputeWorldBox(xCBox3& out) const;
    xCVec3 ComputeWorldCenter() const;
    // Eight points in the corner order of xCBox3::GetCorners.
    void GetWorldCorners(xCVec3* out) const;
    // Six points in the order of xCBox3::GetFaceCenters.
    void GetWorldFaceCenters(xCVec3* out) const;
    void GetWorldXZ(xCBox2& out) const;
    // The local size turned into the world, made positive.
    xCVec3 GetWorldExtent() const;

    // Faces included.
    xBool ContainsPoint(xCVec3 const& p) const;
    xBool ContainsSphere(xCVec3 const& c, xFloat r) const;
    // Within margin of the nearest point of the box.
    xBool GetProximity(xCVec3 const& p, xFloat margin) const;
    void ComputeNearestPoint(xCVec3 const& p, xCVec3& out) const;
    // t (when given) receives the entry parameter along a-b.
    xBool IntersectsSegment(xCVec3 const& a, xCVec3 const& b, xFloat* t) const;
    // Conservative: the world bounds overlap, faces included.
    xBool Intersects(xCBox3 const& b) const;
    xBool Intersects(xCOBox3 const& o) const;

    // Swaps min and max on each axis where they are inverted.
    void FixInverted();
    // Grows the box by d world units on every side.
    void InflateWorld(xFloat d);
    // The transform, then the box, unnamed; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    void Offset(xCVec3 const& v) { m_m4Transform.SetTranslation(m_m4Transform.GetTranslation() + v); }

    constexpr xBool operator==(xCOBox3 const& o) const
    {
        for (xUInt i = 0; i < 4; ++i)
            for (xUInt j = 0; j < 4; ++j)
                if (m_m4Transform.m_aafM[i][j] != o.m_m4Transform.m_aafM[i][j])
                    return false;
        return m_b3Box == o.m_b3Box;
    }

    xCMatrix4 m_m4Transform;
    xCBox3 m_b3Box;

private:
    // The transform's scale, taken as uniform: the length of its Z axis.
    xFloat _GetScale() const { return m_m4Transform.GetRow(2).GetNorm(); }
};

inline constexpr xCOBox3 xCOBox3::Null{};
