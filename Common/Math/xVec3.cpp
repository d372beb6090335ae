// The 3-D float vector's component queries, sign copies and text form.
#include "Common/Math/xVec3.h"

#include "Common/Kernel/xStringFormat.h"

#include <cmath>

// Finds a vector's component of largest or smallest magnitude, copies signs between vectors and
// writes a vector as text. The magnitudes serve only to find an index, and the component itself is
// returned with its sign: the largest of (1, -5, 2) is -5.
xFloat xCVec3::GetAbsMax() const
{
    return (*this)[_GetMaxIndex(std::fabs(m_fX), std::fabs(m_fY), std::fabs(m_fZ))];
}

xFloat xCVec3::GetAbsMin() const
{
    return (*this)[_GetMinIndex(std::fabs(m_fX), std::fabs(m_fY), std::fabs(m_fZ))];
}

void xCVec3::SelfCopySign(xCVec3 const& s)
{
    CopySign(s, *this);
}

void xCVec3::CopySign(xCVec3 const& s, xCVec3 const& m)
{
    // SelfCopySign passes this vector as m, which works because all three results are computed
    // before Set stores them.
    Set(std::copysign(m.m_fX, s.m_fX), std::copysign(m.m_fY, s.m_fY), std::copysign(m.m_fZ, s.m_fZ));
}

void xCVec3::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCVec3::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCVec3, TChar>::Format(xCVec3 const& v, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("[{0}|{1}|{2}]", L"[{0}|{1}|{2}]"), v.m_fX, v.m_fY, v.m_fZ);
}

template struct xSTStringFormat<xCVec3, char>;
template struct xSTStringFormat<xCVec3, wchar_t>;
