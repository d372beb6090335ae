// The unsigned integer rectangle's conversion, interpolation, set operations
// and text form.
#include "Common/Math/Values/xUIntRect.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xRectOps.h"
#include "Common/Math/Values/xVec2.h"

namespace
{
// Adapts the unsigned rectangle to the shared algorithms in xRectOps. A set operation copies
// corner and size into a four-value struct, runs the shared function and stores the result through
// _Assign. The inputs are copied before anything is stored, so a rectangle may be its own operand.
// Lerp skips that path and blends the two pairs directly.
xSTRectValues<xUInt> _Values(xCUIntRect const& r)
{
    return {r.m_u2TopLeft.m_uX, r.m_u2TopLeft.m_uY, r.m_u2Size.m_uX, r.m_u2Size.m_uY};
}

void _Assign(xCUIntRect& r, xSTRectValues<xUInt> const& v)
{
    r.m_u2TopLeft.Set(v.m_X, v.m_Y);
    r.m_u2Size.Set(v.m_W, v.m_H);
}

xCUInt2 _Lerp(xCUInt2 const& a, xCUInt2 const& b, xFloat t)
{
    // xCUInt2::Lerp writes into its own object; this wrapper turns it into a returned value.
    xCUInt2 v;
    v.Lerp(a, b, t);
    return v;
}
} // namespace

// Going through xCInt2 makes a corner of -1.0 wrap to 4294967295; the direct float conversion of
// xCUInt2 would give 0.
xCUIntRect::xCUIntRect(xCFloatRect const& r)
    : m_u2TopLeft(xCInt2(r.m_v2TopLeft)), m_u2Size(xCInt2(r.m_v2Size))
{
}

xBool xCUIntRect::IsEmpty() const
{
    return _Values(*this).IsEmpty();
}

void xCUIntRect::Lerp(xCUIntRect const& a, xCUIntRect const& b, xFloat t)
{
    // Corner and size are truncated separately, so the far edge is not itself blended: x and width
    // both going from 0 to 1 are both 0 at t = 0.5, although the far edge's midpoint is 1.
    m_u2TopLeft = _Lerp(a.m_u2TopLeft, b.m_u2TopLeft, t);
    m_u2Size = _Lerp(a.m_u2Size, b.m_u2Size, t);
}

xBool xCUIntRect::ComputeIntersection(xCUIntRect const& a, xCUIntRect const& b)
{
    // Starts from the current contents because an empty input leaves v untouched; starting from
    // zeros would erase this rectangle in that case.
    xSTRectValues<xUInt> v = _Values(*this);
    xBool const bResult = xRectOps::Intersect(_Values(a), _Values(b), v);
    _Assign(*this, v);
    return bResult;
}

void xCUIntRect::ComputeUnion(xCUIntRect const& a, xCUIntRect const& b)
{
    _Assign(*this, xRectOps::Union(_Values(a), _Values(b)));
}

void xCUIntRect::Expand(xInt margin)
{
    Expand(margin, margin);
}

void xCUIntRect::Expand(xInt marginX, xInt marginY)
{
    // With a margin of 3, a corner at 2 wraps to 4294967295 and a width of 10 becomes 16.
    _Assign(*this, xRectOps::Expand(_Values(*this), marginX, marginY));
}

void xCUIntRect::Extend(xCUInt2 const& p)
{
    _Assign(*this, xRectOps::Extend(_Values(*this), p.m_uX, p.m_uY));
}

void xCUIntRect::Extend(xCUIntRect const& other)
{
    // Unlike in ComputeUnion, an empty operand counts: an all-zero rectangle pulls the bounds to
    // the origin.
    _Assign(*this, xRectOps::Extend(_Values(*this), _Values(other)));
}

void xCUIntRect::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCUIntRect::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCUIntRect, TChar>::Format(xCUIntRect const& r, xCTString<TChar>& out, xITypeFormatParam&)
{
    // A component of 4294967295 prints as -1.
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}]", L"[{0}|{1}]"), xCInt2(r.m_u2TopLeft),
                       xCInt2(r.m_u2Size));
}

template struct xSTStringFormat<xCUIntRect, char>;
template struct xSTStringFormat<xCUIntRect, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCUIntRect> && sizeof(xCUIntRect) == 16);
// The registration below describes each unsigned pair as an xCInt2 at the same offset, which needs
// equal sizes.
static_assert(sizeof(xCUInt2) == sizeof(xCInt2));

xREGISTER_CLASS(xCUIntRect);

void xCUIntRect::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The pairs are described as signed pairs: the editor shows them so.
    oClass.TypedAttribute<xCInt2>(0x0002E1AF, "m_u2TopLeft"_xs, xMETA_OFFSET(m_u2TopLeft)).SetLabel("Top left"_xs);
    oClass.TypedAttribute<xCInt2>(0x0002E1B0, "m_u2Size"_xs, xMETA_OFFSET(m_u2Size)).SetLabel("Size"_xs);
}
