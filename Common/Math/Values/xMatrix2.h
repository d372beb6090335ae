// The 2-D affine transform: a 2 × 2 linear part stored row by row and a
// translation row; points are row vectors, as with xCMatrix4.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec2.h"

class xCMatrix2
{
public:
    static const xCMatrix2 Identity;

    constexpr xCMatrix2() : xCMatrix2(1, 0, 0, 1, 0, 0) {}
    constexpr xCMatrix2(xFloat m00, xFloat m01, xFloat m10, xFloat m11, xFloat tx, xFloat ty)
        : m_fM00(m00), m_fM01(m01), m_fM10(m10), m_fM11(m11), m_fTX(tx), m_fTY(ty)
    {
    }

    // (x m00 + y m10 + tx, x m01 + y m11 + ty).
    xCVec2 TransformPoint(xCVec2 const& p) const;
    // The linear part only.
    xCVec2 TransformVector(xCVec2 const& v) const;

    // this = b first, then a; this may be a or b.
    void Mul(xCMatrix2 const& a, xCMatrix2 const& b);
    // this = m first, then this.
    void SelfMul(xCMatrix2 const& m) { Mul(*this, m); }
    xCMatrix2& operator*=(xCMatrix2 const& m)
    {
        SelfMul(m);
        return *this;
    }

    xFloat GetDeterminent() const { return m_fM00 * m_fM11 - m_fM01 * m_fM10; }
    // The inverse of a matrix whose determinant is 1 (a rotation with a
    // translation): nothing divides by the determinant.
    void Inverse(xCMatrix2 const& m);

    constexpr xBool operator==(xCMatrix2 const& m) const
    {
        return m_fM00 == m.m_fM00 && m_fM01 == m.m_fM01 && m_fM10 == m.m_fM10 && m_fM11 == m.m_fM11 &&
               m_fTX == m.m_fTX && m_fTY == m.m_fTY;
    }
    constexpr xBool operator!=(xCMatrix2 const& m) const { return !(*this == m); }

    xFloat m_fM00;
    xFloat m_fM01;
    xFloat m_fM10;
    xFloat m_fM11;
    xFloat m_fTX;
    xFloat m_fTY;
};

inline constexpr xCMatrix2 xCMatrix2::Identity{};
