// The unsigned integer pair's conversions, blend and text form.
#include "Common/Math/Values/xUInt2.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xVec2.h"

#include <bit>

// Flooring equals truncation here: every negative value gives 0 anyway.
xCUInt2::xCUInt2(xCVec2 const& v) : m_uX(xRoundFloatToUIntFloor(v.m_fX)), m_uY(xRoundFloatToUIntFloor(v.m_fY)) {}

// Negative components wrap instead of clamping: -1 becomes 4294967295, where the float conversion
// above gives 0.
xCUInt2::xCUInt2(xCInt2 const& v) : m_uX(std::bit_cast<xUInt>(v.m_iX)), m_uY(std::bit_cast<xUInt>(v.m_iY)) {}

void xCUInt2::Lerp(xCUInt2 const& a, xCUInt2 const& b, xFloat t)
{
    // From 10 to 20 at t = 0.25 the sum is 7.5 + 5 = 12.5, stored as 12. t is not clamped, so t =
    // -2 gives -10, stored as 0. The new pair is complete before it is assigned, so a or b may be
    // this object.
    xFloat const fKeep = 1.0f - t;
    *this = xCUInt2(xCVec2(fKeep * xFloat(a.m_uX) + t * xFloat(b.m_uX), fKeep * xFloat(a.m_uY) + t * xFloat(b.m_uY)));
}

void xCUInt2::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCUInt2::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCUInt2, TChar>::Format(xCUInt2 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    // The pattern is written once per character width; change both together or the two text forms
    // differ.
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0},{1}]", L"[{0},{1}]"), v.m_uX, v.m_uY);
}

// The template's body is in this source file, so other files link against these two
// instantiations.
template struct xSTStringFormat<xCUInt2, char>;
template struct xSTStringFormat<xCUInt2, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

static_assert(!std::is_polymorphic_v<xCUInt2> && std::is_standard_layout_v<xCUInt2>);
// Two 32-bit components and no padding.
static_assert(sizeof(xCUInt2) == 8);

xREGISTER_CLASS(xCUInt2);

void xCUInt2::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x001CBAEB, m_uX).SetLabel("X"_xs);
    xMETA_ATTRIBUTE(oClass, 0x001CBAEC, m_uY).SetLabel("Y"_xs);
}
