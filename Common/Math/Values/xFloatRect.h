// The float rectangle, a top-left corner and a size: texture coordinates and
// normalised screen areas.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMathTextForm.h"
#include "Common/Math/Values/xVec2.h"

class xCMetaClass;
class xISerializer;

class xCFloatRect
{
    xMETA_CLASS(xCFloatRect, xCNullClass, 0x0CB975C5);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCFloatRect Null;
    // Corner (0, 0), size (1, 1).
    static const xCFloatRect Unit;

    constexpr xCFloatRect() : m_v2TopLeft(), m_v2Size() {}
    constexpr xCFloatRect(xCVec2 const& topLeft, xCVec2 const& size) : m_v2TopLeft(topLeft), m_v2Size(size) {}
    constexpr xCFloatRect(xFloat x, xFloat y, xFloat width, xFloat height) : m_v2TopLeft(x, y), m_v2Size(width, height)
    {
    }

    // Both dimensions exactly zero; one zero dimension is not empty.
    xBool IsEmpty() const;

    // (1 − t) a + t b per component.
    void Lerp(xCFloatRect const& a, xCFloatRect const& b, xFloat t);
    // The common part of a and b. Either empty: false, this unchanged. Apart:
    // false, this zeroed. Touching: true with a zero width or height.
    xBool ComputeIntersection(xCFloatRect const& a, xCFloatRect const& b);
    // The bounds of a and b; an empty one is ignored.
    void ComputeUnion(xCFloatRect const& a, xCFloatRect const& b);
    // Grows by the margin on every side; a negative margin shrinks, unclamped.
    void Expand(xFloat margin);
    void Expand(xFloat marginX, xFloat marginY);

    // Corner plus size.
    xCVec2 GetBottomRight() const { return m_v2TopLeft + m_v2Size; }
    // Moves the bottom-right corner; the top-left corner stays.
    void Ui_SetBootomRight(xCVec2 const& p) { m_v2Size = p - m_v2TopLeft; }

    constexpr xBool operator==(xCFloatRect const& r) const
    {
        return m_v2TopLeft == r.m_v2TopLeft && m_v2Size == r.m_v2Size;
    }
    constexpr xBool operator!=(xCFloatRect const& r) const { return !(*this == r); }

    // A debug tag, then "TopLeft" and "Size" through the pair type; the name
    // is not used. False at the first that fails.
    bool Serialize(xISerializer& serializer, char const* name);

    // Append "[topLeft|size]".
    void Format(xCTString<char>& out) const;
    void Format(xCTString<wchar_t>& out) const;

    xCVec2 m_v2TopLeft;
    xCVec2 m_v2Size;
};

inline constexpr xCFloatRect xCFloatRect::Null{};
inline constexpr xCFloatRect xCFloatRect::Unit{0.0f, 0.0f, 1.0f, 1.0f};

template <class TChar>
struct xSTStringFormat<xCFloatRect, TChar>
{
    static void Format(xCFloatRect const& r, xCTString<TChar>& out, xITypeFormatParam& param);
};
