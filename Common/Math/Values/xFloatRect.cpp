// The float rectangle's interpolation, set operations and text form.
#include "Common/Math/Values/xFloatRect.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xRectOps.h"

namespace
{
// Runs the rectangle's set operations on a plain x, y, width, height value: _Values unpacks the
// corner and size, xRectOps computes, and _Assign stores the result back. Interpolation works on
// the two vectors directly. The rest gives the text form and the reflected members.
xSTRectValues<xFloat> _Values(xCFloatRect const& r)
{
    return {r.m_v2TopLeft.m_fX, r.m_v2TopLeft.m_fY, r.m_v2Size.m_fX, r.m_v2Size.m_fY};
}

void _Assign(xCFloatRect& r, xSTRectValues<xFloat> const& v)
{
    r.m_v2TopLeft.Set(v.m_X, v.m_Y);
    r.m_v2Size.Set(v.m_W, v.m_H);
}

xCVec2 _Lerp(xCVec2 const& a, xCVec2 const& b, xFloat t)
{
    return a * (1.0f - t) + b * t;
}
} // namespace

xBool xCFloatRect::IsEmpty() const
{
    return _Values(*this).IsEmpty();
}

void xCFloatRect::Lerp(xCFloatRect const& a, xCFloatRect const& b, xFloat t)
{
    // t is not clamped: widths 10 and 20 give 15 at t = 0.5 and 25 at t = 1.5.
    m_v2TopLeft = _Lerp(a.m_v2TopLeft, b.m_v2TopLeft, t);
    m_v2Size = _Lerp(a.m_v2Size, b.m_v2Size, t);
}

xBool xCFloatRect::ComputeIntersection(xCFloatRect const& a, xCFloatRect const& b)
{
    // Starts from the current values, so that _Assign writes the same rectangle back when an empty
    // input makes Intersect leave v alone.
    xSTRectValues<xFloat> v = _Values(*this);
    xBool const bResult = xRectOps::Intersect(_Values(a), _Values(b), v);
    _Assign(*this, v);
    return bResult;
}

void xCFloatRect::ComputeUnion(xCFloatRect const& a, xCFloatRect const& b)
{
    _Assign(*this, xRectOps::Union(_Values(a), _Values(b)));
}

void xCFloatRect::Expand(xFloat margin)
{
    Expand(margin, margin);
}

void xCFloatRect::Expand(xFloat marginX, xFloat marginY)
{
    _Assign(*this, xRectOps::Expand(_Values(*this), marginX, marginY));
}

void xCFloatRect::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCFloatRect::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCFloatRect, TChar>::Format(xCFloatRect const& r, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}]", L"[{0}|{1}]"), r.m_v2TopLeft, r.m_v2Size);
}

// The template's body is in this file only, so both character types are instantiated here for
// other files to link against.
template struct xSTStringFormat<xCFloatRect, char>;
template struct xSTStringFormat<xCFloatRect, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCFloatRect> && sizeof(xCFloatRect) == 16);

xREGISTER_CLASS(xCFloatRect);

void xCFloatRect::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF5B, m_v2TopLeft).SetLabel("Left / Top"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF5C, m_v2Size).SetLabel("Size"_xs);
    // Nothing is stored for this property: with the corner at (2, 3), setting it to (10, 8) makes
    // the size (8, 5).
    xMETA_PROPERTY(oClass, 0x0E41CF5D, GetBottomRight, Ui_SetBootomRight).SetLabel("Right / Bottom"_xs);
}
