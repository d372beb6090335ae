// The aligned 3-D vector's text form: the 3-D vector's, without the fourth lane.
#include "Common/Math/xVec3f.h"

#include "Common/Kernel/xStringFormat.h"

void xCVec3f::Format(xCTString<char>& out) const
{
    GetVec3().Format(out);
}

template <class TChar>
void xSTStringFormat<xCVec3f, TChar>::Format(xCVec3f const& v, xCTString<TChar>& out, xITypeFormatParam& param)
{
    xSTStringFormat<xCVec3, TChar>::Format(v.GetVec3(), out, param);
}

template struct xSTStringFormat<xCVec3f, char>;
template struct xSTStringFormat<xCVec3f, wchar_t>;
