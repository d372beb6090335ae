// The arithmetic that the integer and float rectangles share, on plain
// corner-and-size values of one component type.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <type_traits>

template <class T>
struct xSTRectValues
{
    T m_X;
    T m_Y;
    T m_W;
    T m_H;

    // Only both dimensions at zero make a rectangle empty.
    bool IsEmpty() const { return m_W == T(0) && m_H == T(0); }
};

namespace xRectOps
{
// Signed sums wrap as 32-bit words do on the device instead of overflowing.
template <class T>
T Add(T a, T b)
{
    if constexpr (std::is_same_v<T, xInt>)
        return xInt(xUInt(a) + xUInt(b));
    else
        return a + b;
}

template <class T>
T Sub(T a, T b)
{
    if constexpr (std::is_same_v<T, xInt>)
        return xInt(xUInt(a) - xUInt(b));
    else
        return a - b;
}

template <class T>
T Min(T a, T b)
{
    return b < a ? b : a;
}

template <class T>
T Max(T a, T b)
{
    return a < b ? b : a;
}

template <class T>
xSTRectValues<T> FromEdges(T left, T top, T right, T bottom)
{
    return {left, top, Sub(right, left), Sub(bottom, top)};
}

// False with out untouched when either is empty; false with out zeroed when
// they are apart; touching rectangles give a zero-width or zero-height result.
template <class T>
xBool Intersect(xSTRectValues<T> const& a, xSTRectValues<T> const& b, xSTRectValues<T>& out)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    T const left = Max(a.m_X, b.m_X);
    T const top = Max(a.m_Y, b.m_Y);
    T const right = Min(Add(a.m_X, a.m_W), Add(b.m_X, b.m_W));
    T const bottom = Min(Add(a.m_Y, a.m_H), Add(b.m_Y, b.m_H));
    if (right < left || bottom < top)
    {
        out = {T(0), T(0), T(0), T(0)};
        return false;
    }
    out = FromEdges(left, top, right, bottom);
    return true;
}

// The bounds of both, an empty one included.
template <class T>
xSTRectValues<T> Extend(xSTRectValues<T> const& a, xSTRectValues<T> const& b)
{
    return FromEdges(Min(a.m_X, b.m_X), Min(a.m_Y, b.m_Y), Max(Add(a.m_X, a.m_W), Add(b.m_X, b.m_W)),
                     Max(Add(a.m_Y, a.m_H), Add(b.m_Y, b.m_H)));
}

// The bounds of both, ignoring an empty one.
template <class T>
xSTRectValues<T> Union(xSTRectValues<T> const& a, xSTRectValues<T> const& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Extend(a, b);
}

template <class T>
xSTRectValues<T> Extend(xSTRectValues<T> const& a, T x, T y)
{
    return FromEdges(Min(a.m_X, x), Min(a.m_Y, y), Max(Add(a.m_X, a.m_W), x), Max(Add(a.m_Y, a.m_H), y));
}

// Grows by the margins on every side; negative margins shrink, unclamped.
template <class T, class TMargin>
xSTRectValues<T> Expand(xSTRectValues<T> const& a, TMargin mx, TMargin my)
{
    T const x = T(mx);
    T const y = T(my);
    return {Sub(a.m_X, x), Sub(a.m_Y, y), Add(a.m_W, Add(x, x)), Add(a.m_H, Add(y, y))};
}
} // namespace xRectOps
