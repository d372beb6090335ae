// The unsigned integer rectangle, a top-left corner and a size.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xMathTextForm.h"

class xCMetaClass;
class xISerializer;

class xCFloatRect;

class xCUIntRect
{
    xMETA_CLASS(xCUIntRect, xCNullClass, 0x0002E1AE);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCUIntRect Null;

    constexpr xCUIntRect() : m_u2TopLeft(), m_u2Size() {}
    constexpr xCUIntRect(xCUInt2 const& topLeft, xCUInt2 const& size) : m_u2TopLeft(topLeft), m_u2Size(size) {}
    constexpr xCUIntRect(xUInt x, xUInt y, xUInt width, xUInt height) : m_u2TopLeft(x, y), m_u2Size(width, height) {}
    // Through the signed rectangle's conversion, keeping the bit patterns.
    explicit xCUIntRect(xCFloatRect const& r);

    // Both dimensions exactly zero; one zero dimension is not empty.
    xBool IsEmpty() const;

    // (1 − t) a + t b per component, computed in float and truncated toward
    // zero (negatives give 0).
    void Lerp(xCUIntRect const& a, xCUIntRect const& b, xFloat t);
    // The common part of a and b. Either empty: false, this unchanged. Apart:
    // false, this zeroed. Touching: true with a zero width or height.
    xBool ComputeIntersection(xCUIntRect const& a, xCUIntRect const& b);
    // The bounds of a and b; an empty one is ignored.
    void ComputeUnion(xCUIntRect const& a, xCUIntRect const& b);
    // Grows by the margin on every side; a negative margin shrinks, unclamped
    // (the components wrap).
    void Expand(xInt margin);
    void Expand(xInt marginX, xInt marginY);
    // Grows to contain the point, or the other rectangle (an empty one included).
    void Extend(xCUInt2 const& p);
    void Extend(xCUIntRect const& other);

    constexpr xBool operator==(xCUIntRect const& r) const
    {
        return m_u2TopLeft == r.m_u2TopLeft && m_u2Size == r.m_u2Size;
    }
    constexpr xBool operator!=(xCUIntRect const& r) const { return !(*this == r); }

    // Append "[topLeft|size]", both pairs printed as signed pairs.
    // A debug tag, then "TopLeft" and "Size" through the pair type; the name
    // is not used. False at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    xCUInt2 m_u2TopLeft;
    xCUInt2 m_u2Size;
};

inline constexpr xCUIntRect xCUIntRect::Null{};

template <class TChar>
struct xSTStringFormat<xCUIntRect, TChar>
{
    static void Format(xCUIntRect const& r, xCTString<TChar>& out, xITypeFormatParam& param);
};
