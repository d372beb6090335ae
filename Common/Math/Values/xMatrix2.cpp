// The 2-D affine transform's product, inverse and point transforms.
#include "Common/Math/Values/xMatrix2.h"

xCVec2 xCMatrix2::TransformPoint(xCVec2 const& p) const
{
    return xCVec2(p.m_fX * m_fM00 + p.m_fY * m_fM10 + m_fTX, p.m_fX * m_fM01 + p.m_fY * m_fM11 + m_fTY);
}

xCVec2 xCMatrix2::TransformVector(xCVec2 const& v) const
{
    return xCVec2(v.m_fX * m_fM00 + v.m_fY * m_fM10, v.m_fX * m_fM01 + v.m_fY * m_fM11);
}

void xCMatrix2::Mul(xCMatrix2 const& a, xCMatrix2 const& b)
{
    xCMatrix2 const oA(a);
    xCMatrix2 const oB(b);
    // The rows of b go through a as directions, its translation as a point. If b moves by (1, 0)
    // and a doubles and moves by (3, 0), the result moves by 1 × 2 + 3 = 5.
    xCVec2 const oRow0 = oA.TransformVector(xCVec2(oB.m_fM00, oB.m_fM01));
    xCVec2 const oRow1 = oA.TransformVector(xCVec2(oB.m_fM10, oB.m_fM11));
    xCVec2 const oT = oA.TransformPoint(xCVec2(oB.m_fTX, oB.m_fTY));
    *this = xCMatrix2(oRow0.m_fX, oRow0.m_fY, oRow1.m_fX, oRow1.m_fY, oT.m_fX, oT.m_fY);
}

// The linear part is the adjugate; the new translation is the old one negated and sent through it.
void xCMatrix2::Inverse(xCMatrix2 const& m)
{
    *this = xCMatrix2(m.m_fM11, -m.m_fM01, -m.m_fM10, m.m_fM00, m.m_fM10 * m.m_fTY - m.m_fM11 * m.m_fTX,
                      m.m_fM01 * m.m_fTX - m.m_fM00 * m.m_fTY);
}
