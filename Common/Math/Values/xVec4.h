// The 4-D float vector: homogeneous points, shader parameters, and colours
// seen as four floats.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"

class xCMetaClass;
class xISerializer;

class xCColor;

class xCVec4
{
    xMETA_CLASS(xCVec4, xCNullClass, 0x027EFC2A);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCVec4 Null;
    static const xCVec4 UnitAll;

    constexpr xCVec4() : m_fX(0.0f), m_fY(0.0f), m_fZ(0.0f), m_fW(0.0f) {}
    constexpr xCVec4(xFloat x, xFloat y, xFloat z, xFloat w) : m_fX(x), m_fY(y), m_fZ(z), m_fW(w) {}

    void Set(xFloat x, xFloat y, xFloat z, xFloat w)
    {
        m_fX = x;
        m_fY = y;
        m_fZ = z;
        m_fW = w;
    }

    // The same four floats as red, green, blue and alpha, not a copy.
    xCColor& AsColor() { return reinterpret_cast<xCColor&>(*this); }
    xCColor const& AsColor() const { return reinterpret_cast<xCColor const&>(*this); }

    xFloat Dot(xCVec4 const& v) const { return m_fX * v.m_fX + m_fY * v.m_fY + m_fZ * v.m_fZ + m_fW * v.m_fW; }

    constexpr xCVec4 operator-() const { return xCVec4(-m_fX, -m_fY, -m_fZ, -m_fW); }
    constexpr xCVec4 operator+(xCVec4 const& v) const
    {
        return xCVec4(m_fX + v.m_fX, m_fY + v.m_fY, m_fZ + v.m_fZ, m_fW + v.m_fW);
    }
    constexpr xCVec4 operator-(xCVec4 const& v) const
    {
        return xCVec4(m_fX - v.m_fX, m_fY - v.m_fY, m_fZ - v.m_fZ, m_fW - v.m_fW);
    }
    constexpr xCVec4 operator*(xFloat s) const { return xCVec4(m_fX * s, m_fY * s, m_fZ * s, m_fW * s); }
    constexpr xBool operator==(xCVec4 const& v) const
    {
        return m_fX == v.m_fX && m_fY == v.m_fY && m_fZ == v.m_fZ && m_fW == v.m_fW;
    }
    constexpr xBool operator!=(xCVec4 const& v) const { return !(*this == v); }

    // The components in order, unnamed; the name is not used. False at the first
    // component that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    xFloat m_fX;
    xFloat m_fY;
    xFloat m_fZ;
    xFloat m_fW;
};

inline constexpr xCVec4 xCVec4::Null{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr xCVec4 xCVec4::UnitAll{1.0f, 1.0f, 1.0f, 1.0f};

// Appends "[x|y|z|w]", each float as "%g" prints it.
template <class TChar>
struct xSTStringFormat<xCVec4, TChar>
{
    static void Format(xCVec4 const& v, xCTString<TChar>& out, xITypeFormatParam& param);
};
