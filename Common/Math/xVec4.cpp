// The 4-D float vector's text form.
#include "Common/Math/xVec4.h"

#include "Common/Kernel/xColor.h"
#include "Common/Kernel/xStringFormat.h"

// Writes a four-float vector as bracketed text in narrow and wide characters, and stops the build
// if the sizes of a colour and such a vector ever differ.
static_assert(sizeof(xCVec4) == sizeof(xCColor), "a colour is seen in place as a four-float vector");

template <class TChar>
void xSTStringFormat<xCVec4, TChar>::Format(xCVec4 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}|{2}|{3}]", L"[{0}|{1}|{2}|{3}]"), v.m_fX, v.m_fY, v.m_fZ,
                       v.m_fW);
}

template struct xSTStringFormat<xCVec4, char>;
template struct xSTStringFormat<xCVec4, wchar_t>;
