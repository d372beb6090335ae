// The signed integer rectangle, a top-left corner and a size: window,
// element, pixel, scissor and clipping rectangles (y grows downwards).
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xMathTextForm.h"

class xCMetaClass;
class xISerializer;

class xCFloatRect;

class xCIntRect
{
    xMETA_CLASS(xCIntRect, xCNullClass, 0x001CBAD5);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCIntRect Null;

    constexpr xCIntRect() : m_i2TopLeft(), m_i2Size() {}
    constexpr xCIntRect(xCInt2 const& topLeft, xCInt2 const& size) : m_i2TopLeft(topLeft), m_i2Size(size) {}
    constexpr xCIntRect(xInt x, xInt y, xInt width, xInt height) : m_i2TopLeft(x, y), m_i2Size(width, height) {}
    // Corner and size truncated toward zero, saturating.
    explicit xCIntRect(xCFloatRect const& r);

    // Both dimensions exactly zero; one zero dimension is not empty.
    xBool IsEmpty() const;

    // (1 − t) a + t b per component, computed in float and truncated toward
    // zero, saturating.
    void Lerp(xCIntRect const& a, xCIntRect const& b, xFloat t);
    // The common part of a and b. Either empty: false, this unchanged. Apart:
    // false, this zeroed. Touching: true with a zero width or height.
    xBool ComputeIntersection(xCIntRect const& a, xCIntRect const& b);
    // The bounds of a and b; an empty one is ignored.
    void ComputeUnion(xCIntRect const& a, xCIntRect const& b);
    // Grows by the margin on every side; a negative margin shrinks, unclamped.
    void Expand(xInt margin);
    void Expand(xInt marginX, xInt marginY);
    // Grows to contain the point, or the other rectangle (an empty one included).
    void Extend(xCInt2 const& p);
    void Extend(xCIntRect const& other);

    constexpr xBool operator==(xCIntRect const& r) const
    {
        return m_i2TopLeft == r.m_i2TopLeft && m_i2Size == r.m_i2Size;
    }
    constexpr xBool operator!=(xCIntRect const& r) const { return !(*this == r); }

    // A debug tag, then "TopLeft" and "Size" through the pair type; the name
    // is not used. False at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    // Append "[topLeft|size]".
    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    xCInt2 m_i2TopLeft;
    xCInt2 m_i2Size;
};

inline constexpr xCIntRect xCIntRect::Null{};

template <class TChar>
struct xSTStringFormat<xCIntRect, TChar>
{
    static void Format(xCIntRect const& r, xCTString<TChar>& out, xITypeFormatParam& param);
};
