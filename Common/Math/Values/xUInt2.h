// The unsigned integer pair: texture and screen sizes in pixels.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"

class xCMetaClass;
class xISerializer;

class xCInt2;
class xCVec2;

class xCUInt2
{
    xMETA_CLASS(xCUInt2, xCNullClass, 0x001CBAEA);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCUInt2 Null;
    static const xCUInt2 UnitX;
    static const xCUInt2 UnitY;
    static const xCUInt2 UnitAll;

    constexpr xCUInt2() : m_uX(0), m_uY(0) {}
    constexpr xCUInt2(xUInt x, xUInt y) : m_uX(x), m_uY(y) {}
    // Each float truncated toward zero; negatives and NaN give 0, and values
    // beyond the range give 2^32 - 1.
    explicit xCUInt2(xCVec2 const& v);
    // The bit patterns.
    explicit xCUInt2(xCInt2 const& v);

    void Set(xUInt x, xUInt y)
    {
        m_uX = x;
        m_uY = y;
    }
    // (1 - t) a + t b per component in float, truncated back as by the
    // float conversion above.
    void Lerp(xCUInt2 const& a, xCUInt2 const& b, xFloat t);

    constexpr xBool operator==(xCUInt2 const& v) const { return m_uX == v.m_uX && m_uY == v.m_uY; }
    constexpr xBool operator!=(xCUInt2 const& v) const { return !(*this == v); }

    // Append "[x,y]" in decimal.
    // The components in order, unnamed; the name is not used. False at the first
    // component that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    xUInt m_uX;
    xUInt m_uY;
};

inline constexpr xCUInt2 xCUInt2::Null{0, 0};
inline constexpr xCUInt2 xCUInt2::UnitX{1, 0};
inline constexpr xCUInt2 xCUInt2::UnitY{0, 1};
inline constexpr xCUInt2 xCUInt2::UnitAll{1, 1};

template <class TChar>
struct xSTStringFormat<xCUInt2, TChar>
{
    static void Format(xCUInt2 const& v, xCTString<TChar>& out, xITypeFormatParam& param);
};
