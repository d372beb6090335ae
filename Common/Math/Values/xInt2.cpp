// The signed integer pair's conversions and text form.
#include "Common/Math/Values/xInt2.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

#include <bit>

// Converts floats by value and unsigned integers by bit pattern into the signed pair, and supplies
// its text form and reflection. The float 2.9 becomes 2 and -2.9 becomes -2.
xCInt2::xCInt2(xCVec2 const& v) : m_iX(xFloatToIntSaturated(v.m_fX)), m_iY(xFloatToIntSaturated(v.m_fY)) {}

// The bits are kept, not the value: 4294967295 becomes -1, and 5 stays 5.
xCInt2::xCInt2(xCUInt2 const& v) : m_iX(std::bit_cast<xInt>(v.m_uX)), m_iY(std::bit_cast<xInt>(v.m_uY)) {}

void xCInt2::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCInt2::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCInt2, TChar>::Format(xCInt2 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0},{1}]", L"[{0},{1}]"), v.m_iX, v.m_iY);
}

// Other files see only the declaration of Format, so the two character types they can link against
// are instantiated here.
template struct xSTStringFormat<xCInt2, char>;
template struct xSTStringFormat<xCInt2, wchar_t>;

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"

// Standard layout puts m_iX at offset 0; the size check below leaves no room for padding or a
// third field.
static_assert(!std::is_polymorphic_v<xCInt2> && std::is_standard_layout_v<xCInt2>);
static_assert(sizeof(xCInt2) == 8);

xREGISTER_CLASS(xCInt2);

void xCInt2::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x006414C8, m_iX).SetLabel("X"_xs);
    xMETA_ATTRIBUTE(oClass, 0x006414C9, m_iY).SetLabel("Y"_xs);
}
