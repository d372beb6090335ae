// The signed integer pair: pixel positions and offsets, grid cells.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"

class xCMetaClass;
class xISerializer;

class xCUInt2;
class xCVec2;

class xCInt2
{
    xMETA_CLASS(xCInt2, xCNullClass, 0x001CBAD4);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCInt2 Null;

    constexpr xCInt2() : m_iX(0), m_iY(0) {}
    constexpr xCInt2(xInt x, xInt y) : m_iX(x), m_iY(y) {}
    // Each float truncated toward zero, saturating at the integer range; NaN gives 0.
    explicit xCInt2(xCVec2 const& v);
    // The bit patterns: values above 2^31 - 1 become negative.
    explicit xCInt2(xCUInt2 const& v);

    void Set(xInt x, xInt y)
    {
        m_iX = x;
        m_iY = y;
    }

    constexpr xBool operator==(xCInt2 const& v) const { return m_iX == v.m_iX && m_iY == v.m_iY; }
    constexpr xBool operator!=(xCInt2 const& v) const { return !(*this == v); }

    // Append "[x,y]" in decimal.
    // The components in order, unnamed; the name is not used. False at the first
    // component that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    xInt m_iX;
    xInt m_iY;
};

inline constexpr xCInt2 xCInt2::Null{0, 0};

template <class TChar>
struct xSTStringFormat<xCInt2, TChar>
{
    static void Format(xCInt2 const& v, xCTString<TChar>& out, xITypeFormatParam& param);
};
