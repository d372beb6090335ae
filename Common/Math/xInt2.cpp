// The signed integer pair's conversions and text form.
#include "Common/Math/xInt2.h"

#include "Common/Kernel/xStringFormat.h"
#include "Common/Math/xUInt2.h"
#include "Common/Math/xVec2.h"

#include <bit>

namespace
{
// As the device's conversion: toward zero, saturating, NaN to 0 (out of
// range is undefined in C++).
xInt _TruncToIntSaturated(xFloat v)
{
    if (v != v)
        return 0;
    if (v >= 2147483648.0f)
        return xCt::iMax;
    if (v <= -2147483648.0f)
        return xCt::iMin;
    return xInt(v);
}
} // namespace

xCInt2::xCInt2(xCVec2 const& v) : m_iX(_TruncToIntSaturated(v.m_fX)), m_iY(_TruncToIntSaturated(v.m_fY)) {}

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

template struct xSTStringFormat<xCInt2, char>;
template struct xSTStringFormat<xCInt2, wchar_t>;
