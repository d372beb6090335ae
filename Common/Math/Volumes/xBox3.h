// The axis-aligned bounding box: bounds of meshes, nodes, zones and volumes,
// culling and editor drawing. The extent is the full size max - min.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"
#include "Common/Math/Values/xVec3.h"

class xCBox2;
class xCImDrawOpt;
class xCImRenderer;
class xCMatrix4;
class xCMetaClass;
class xCPlane;
class xISerializer;

class xCBox3
{
    xMETA_CLASS(xCBox3, xCNullClass, 0x028498F2);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCBox3 Null;
    // The empty starting value for growing.
    static const xCBox3 Inverted;
    static const xCBox3 MinFloat;
    static const xCBox3 MaxFloat;

    constexpr xCBox3() = default;
    constexpr xCBox3(xCVec3 const& min, xCVec3 const& max) : m_v3Min(min), m_v3Max(max) {}

    xCVec3 GetCenter() const { return (m_v3Min + m_v3Max) / 2.0f; }
    xCVec3 GetExtent() const { return m_v3Max - m_v3Min; }
    xFloat GetCenterX() const { return (m_v3Min.m_fX + m_v3Max.m_fX) / 2.0f; }
    xFloat GetCenterY() const { return (m_v3Min.m_fY + m_v3Max.m_fY) / 2.0f; }
    xFloat GetCenterZ() const { return (m_v3Min.m_fZ + m_v3Max.m_fZ) / 2.0f; }
    xFloat GetExtentX() const { return m_v3Max.m_fX - m_v3Min.m_fX; }
    xFloat GetExtentY() const { return m_v3Max.m_fY - m_v3Min.m_fY; }
    xFloat GetExtentZ() const { return m_v3Max.m_fZ - m_v3Min.m_fZ; }
    // Moves the box, keeping its extent.
    void SetCenter(xCVec3 const& c);
    void SetCenterX(xFloat c) { _SetCenter(0, c); }
    void SetCenterY(xFloat c) { _SetCenter(1, c); }
    void SetCenterZ(xFloat c) { _SetCenter(2, c); }
    // Sets the full size, keeping the centre.
    void SetExtent(xCVec3 const& e);
    void SetExtentX(xFloat e) { _SetExtent(0, e); }
    void SetExtentY(xFloat e) { _SetExtent(1, e); }
    void SetExtentZ(xFloat e) { _SetExtent(2, e); }
    void ScaleFromCenter(xCVec3 const& s);
    void ScaleFromCenter(xFloat s) { ScaleFromCenter(xCVec3(s)); }
    // Half the diagonal.
    xFloat GetRadius() const { return GetExtent().GetNorm() / 2.0f; }

    void Extend(xCBox3 const& other);
    void Extend(xCVec3 const& p);
    void Extend(xCVec3 const& a, xCVec3 const& b);
    // The tight box of the points; no points give the inverted box.
    void Set(xCVec3 const* points, xUInt count);
    // this = the axis-aligned bounds of the box min-max transformed by m.
    void Transform(xCMatrix4 const& m, xCVec3 const& min, xCVec3 const& max);
    // Grow by the transformed bounds of a box.
    void Extend(xCMatrix4 const& m, xCVec3 const& min, xCVec3 const& max);
    void Extend(xCMatrix4 const& m, xCBox3 const& box);

    // Corner i takes max on x if bit 2 is set, on y if bit 1, on z if bit 0.
    void GetCorners(xCVec3* out) const;
    // Vertex i takes max on x if bit 2 is set, on y if bit 0, on z if bit 1.
    void GetVertices(xCVec3* out) const;
    // Six points in the order -X, +X, -Y, +Y, -Z, +Z.
    void GetFaceCenters(xCVec3* out) const;
    // (min.x, min.z, max.x, max.z).
    void GetXZ(xCBox2& out) const;

    // Faces included; t (when given) receives the entry parameter.
    xBool IntersectsSegment(xCVec3 const& a, xCVec3 const& b, xFloat* t) const;
    // Some part of the box lies strictly on the plane's negative side.
    xBool IntersectsHalfSpace(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& p2) const;
    xBool IntersectsHalfSpace(xCPlane const& plane) const;
    // Conservative: against the sphere through the apex and the base rim.
    xBool IntersectsCone(xCVec3 const& apex, xCVec3 const& direction, xFloat length, xFloat halfAngle) const;
    // Drawn as an oriented box under m.
    void ImDraw(xCMatrix4 const& m, xCImRenderer const& renderer, xCImDrawOpt const& opt) const;

    // Exact comparison.
    constexpr xBool operator==(xCBox3 const& b) const { return m_v3Min == b.m_v3Min && m_v3Max == b.m_v3Max; }
    constexpr xBool operator!=(xCBox3 const& b) const { return !(*this == b); }

    // Appends "Min[..]  Max[..]".
    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    // The minimum, then the maximum, unnamed; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3Min;
    xCVec3 m_v3Max;

private:
    void _SetCenter(xUInt axis, xFloat c);
    void _SetExtent(xUInt axis, xFloat e);
};

inline constexpr xCBox3 xCBox3::Null{};
inline constexpr xCBox3 xCBox3::Inverted{xCVec3::MaxFloat, xCVec3::MinFloat};
inline constexpr xCBox3 xCBox3::MinFloat{xCVec3::MinFloat, xCVec3::MinFloat};
inline constexpr xCBox3 xCBox3::MaxFloat{xCVec3::MaxFloat, xCVec3::MaxFloat};

// Appends "Min{0}  Max{1}" (two spaces) with the corners' text forms.
template <class TChar>
struct xSTStringFormat<xCBox3, TChar>
{
    static void Format(xCBox3 const& b, xCTString<TChar>& out, xITypeFormatParam& param);
};
