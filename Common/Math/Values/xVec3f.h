// The 3-D float vector with a fourth lane, 16-byte aligned so that four-lane
// arithmetic loads it in one go; arrays of it keep that alignment.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"
#include "Common/Math/Values/xSoftSimd.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCMetaClass;
class xISerializer;

class alignas(16) xCVec3f
{
    xMETA_CLASS(xCVec3f, xCNullClass, 0x001CBADB);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCVec3f Null;
    static const xCVec3f UnitX;
    static const xCVec3f UnitY;
    static const xCVec3f UnitZ;
    static const xCVec3f UnitAll;
    static const xCVec3f MinFloat;
    static const xCVec3f MaxFloat;

    constexpr xCVec3f() : xCVec3f(c_Simdf4MaskZeroOne[0]) {}
    constexpr xCVec3f(xFloat x, xFloat y, xFloat z, xFloat w) : m_fX(x), m_fY(y), m_fZ(z), m_fW(w) {}
    constexpr explicit xCVec3f(xSoftSimd::xC4Float const& lanes)
        : m_fX(lanes[0]), m_fY(lanes[1]), m_fZ(lanes[2]), m_fW(lanes[3])
    {
    }
    // (v, 0).
    constexpr explicit xCVec3f(xCVec3 const& v) : m_fX(v.m_fX), m_fY(v.m_fY), m_fZ(v.m_fZ), m_fW(0.0f) {}

    constexpr xSoftSimd::xC4Float GetLanes() const { return xSoftSimd::xC4Float(m_fX, m_fY, m_fZ, m_fW); }
    constexpr xCVec3 GetVec3() const { return xCVec3(m_fX, m_fY, m_fZ); }

    xFloat _GetX() const { return m_fX; }
    xFloat _GetY() const { return m_fY; }
    xFloat _GetZ() const { return m_fZ; }
    void _SetX(xFloat x) { m_fX = x; }
    void _SetY(xFloat y) { m_fY = y; }
    void _SetZ(xFloat z) { m_fZ = z; }

    constexpr xCVec2 GetXY() const { return xCVec2(m_fX, m_fY); }
    // (x, z): the ground-plane position.
    constexpr xCVec2 GetXZ() const { return xCVec2(m_fX, m_fZ); }
    // x = v.x and z = v.y, the counterpart of GetXZ.
    void SetXZ(xCVec2 const& v)
    {
        m_fX = v.m_fX;
        m_fZ = v.m_fY;
    }

    constexpr xBool operator==(xCVec3f const& v) const
    {
        return m_fX == v.m_fX && m_fY == v.m_fY && m_fZ == v.m_fZ && m_fW == v.m_fW;
    }
    constexpr xBool operator!=(xCVec3f const& v) const { return !(*this == v); }

    // Appends "[x|y|z]"; w is not shown.
    // x, y, z named "m_fX", "m_fY", "m_fZ"; w is not stored. False at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    void Format(xCTString<char>& out) const;

    xFloat m_fX;
    xFloat m_fY;
    xFloat m_fZ;
    xFloat m_fW;
};

static_assert(sizeof(xCVec3f) == 16 && alignof(xCVec3f) == 16);

inline constexpr xCVec3f xCVec3f::Null{c_Simdf4MaskZeroOne[0]};
inline constexpr xCVec3f xCVec3f::UnitX{c_Simdf4MaskZeroOne[1]};
inline constexpr xCVec3f xCVec3f::UnitY{c_Simdf4MaskZeroOne[2]};
inline constexpr xCVec3f xCVec3f::UnitZ{c_Simdf4MaskZeroOne[4]};
inline constexpr xCVec3f xCVec3f::UnitAll{c_Simdf4MaskZeroOne[7]};
inline constexpr xCVec3f xCVec3f::MinFloat{c_Simdf4MinusFloatMax};
inline constexpr xCVec3f xCVec3f::MaxFloat{c_Simdf4FloatMax};

// Appends "[x|y|z]" as the 3-D vector's formatter does.
template <class TChar>
struct xSTStringFormat<xCVec3f, TChar>
{
    static void Format(xCVec3f const& v, xCTString<TChar>& out, xITypeFormatParam& param);
};
