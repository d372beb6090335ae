// The signed integer rectangle's conversion, interpolation, set operations
// and text form.
#include "Common/Math/Values/xIntRect.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xRectOps.h"
#include "Common/Math/Values/xVec2.h"

namespace
{
// Runs the set operations on a plain x, y, width, height value: _Values unpacks the corner and
// size, xRectOps computes, and _Assign stores the result back. Interpolation goes through float
// vectors instead and returns to integers by truncation. The text form and the reflected members
// follow.
xSTRectValues<xInt> _Values(xCIntRect const& r)
{
    return {r.m_i2TopLeft.m_iX, r.m_i2TopLeft.m_iY, r.m_i2Size.m_iX, r.m_i2Size.m_iY};
}

void _Assign(xCIntRect& r, xSTRectValues<xInt> const& v)
{
    r.m_i2TopLeft.Set(v.m_X, v.m_Y);
    r.m_i2Size.Set(v.m_W, v.m_H);
}

xCInt2 _Lerp(xCInt2 const& a, xCInt2 const& b, xFloat t)
{
    // The blend is truncated toward zero, not rounded: 0 and 5 at t = 0.5 give 2.5, stored as 2.
    // Coordinates beyond 2^24 may lose their low bits in the float step, even at t = 0.
    return xCInt2(xCVec2(a) * (1.0f - t) + xCVec2(b) * t);
}
} // namespace

// Corner and size are truncated separately, so the right edge is not the truncated float edge: x
// 0.6 with width 1.6 ends at 2.2, but gives 0 and 1, ending at 1.
xCIntRect::xCIntRect(xCFloatRect const& r) : m_i2TopLeft(r.m_v2TopLeft), m_i2Size(r.m_v2Size) {}

xBool xCIntRect::IsEmpty() const
{
    return _Values(*this).IsEmpty();
}

void xCIntRect::Lerp(xCIntRect const& a, xCIntRect const& b, xFloat t)
{
    m_i2TopLeft = _Lerp(a.m_i2TopLeft, b.m_i2TopLeft, t);
    m_i2Size = _Lerp(a.m_i2Size, b.m_i2Size, t);
}

xBool xCIntRect::ComputeIntersection(xCIntRect const& a, xCIntRect const& b)
{
    // Preloaded with this rectangle, because Intersect does not write v when an input is empty and
    // _Assign runs in either case.
    xSTRectValues<xInt> v = _Values(*this);
    xBool const bResult = xRectOps::Intersect(_Values(a), _Values(b), v);
    _Assign(*this, v);
    return bResult;
}

void xCIntRect::ComputeUnion(xCIntRect const& a, xCIntRect const& b)
{
    // The result is complete before it is stored, so a or b may be this rectangle.
    _Assign(*this, xRectOps::Union(_Values(a), _Values(b)));
}

void xCIntRect::Expand(xInt margin)
{
    Expand(margin, margin);
}

void xCIntRect::Expand(xInt marginX, xInt marginY)
{
    _Assign(*this, xRectOps::Expand(_Values(*this), marginX, marginY));
}

void xCIntRect::Extend(xCInt2 const& p)
{
    // The current rectangle is an input here, so repeated calls accumulate.
    _Assign(*this, xRectOps::Extend(_Values(*this), p.m_iX, p.m_iY));
}

void xCIntRect::Extend(xCIntRect const& other)
{
    _Assign(*this, xRectOps::Extend(_Values(*this), _Values(other)));
}

void xCIntRect::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCIntRect::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCIntRect, TChar>::Format(xCIntRect const& r, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}]", L"[{0}|{1}]"), r.m_i2TopLeft, r.m_i2Size);
}

template struct xSTStringFormat<xCIntRect, char>;
template struct xSTStringFormat<xCIntRect, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCIntRect> && sizeof(xCIntRect) == 16);

xREGISTER_CLASS(xCIntRect);

void xCIntRect::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x001CBAD6, m_i2TopLeft).SetLabel("Top left"_xs);
    xMETA_ATTRIBUTE(oClass, 0x001CBAD7, m_i2Size).SetLabel("Size"_xs);
}
