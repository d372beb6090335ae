// Tests of the 2-D affine transform: product order, determinant and the
// inverse of rotations with a translation.
#include "Common/Math/Values/xMatrix2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The rows are the images of the axes: X goes to (cos, sin), so a positive angle turns X towards
// Y. The translation is stored as given and is added after the turn.
xCMatrix2 Rotation(xFloat fAngle, xFloat tx, xFloat ty)
{
    xFloat const c = std::cos(fAngle), s = std::sin(fAngle);
    return xCMatrix2(c, s, -s, c, tx, ty);
}

void ExpectNear(xCVec2 const& a, xCVec2 const& b)
{
    EXPECT_NEAR(a.m_fX, b.m_fX, 1e-5f);
    EXPECT_NEAR(a.m_fY, b.m_fY, 1e-5f);
}
} // namespace

TEST(xMatrix2Test, MulAppliesTheSecondOperandFirst)
{
    xCMatrix2 const oMove(1, 0, 0, 1, 1, 0);
    xCMatrix2 const oQuarterTurn(0, 1, -1, 0, 0, 0);
    xCMatrix2 m;
    m.Mul(oMove, oQuarterTurn);
    // The turn takes (1, 0) to (0, 1) and the move then gives (1, 1). The other order would give
    // (0, 2).
    EXPECT_EQ(m.TransformPoint(xCVec2(1.0f, 0.0f)), xCVec2(1.0f, 1.0f));
    EXPECT_EQ(m.TransformVector(xCVec2(1.0f, 0.0f)), xCVec2(0.0f, 1.0f));

    // The destination may be either operand, so Mul must not read an entry it has already
    // overwritten.
    xCMatrix2 oSelf = oMove;
    oSelf.Mul(oSelf, oQuarterTurn);
    EXPECT_EQ(oSelf, m);
    oSelf = oMove;
    oSelf *= oQuarterTurn;
    EXPECT_EQ(oSelf, m);
    oSelf = oQuarterTurn;
    oSelf.Mul(oMove, oSelf);
    EXPECT_EQ(oSelf, m);
    EXPECT_NE(oSelf, xCMatrix2::Identity);
}

TEST(xMatrix2Test, DeterminantOfTheLinearPart)
{
    // 2 × 7 - 3 × 5 = -1; the translation of 100 plays no part.
    EXPECT_EQ(xCMatrix2(2, 3, 5, 7, 100, 100).GetDeterminent(), -1.0f);
    EXPECT_NEAR(Rotation(0.7f, 3.0f, 4.0f).GetDeterminent(), 1.0f, 1e-6f);
}

TEST(xMatrix2Test, InverseUndoesARotationWithTranslation)
{
    xFloat const fAngle = 0.6f;
    xCMatrix2 const m = Rotation(fAngle, 3.0f, -2.0f);
    xCMatrix2 oInverse;
    oInverse.Inverse(m);
    // Undoing a turn by 0.6 is a turn by -0.6. The translations differ, so the point round trips
    // below check that part.
    xCMatrix2 const oBack = Rotation(-fAngle, 0.0f, 0.0f);
    EXPECT_NEAR(oInverse.m_fM00, oBack.m_fM00, 1e-6f);
    EXPECT_NEAR(oInverse.m_fM01, oBack.m_fM01, 1e-6f);
    EXPECT_NEAR(oInverse.m_fM10, oBack.m_fM10, 1e-6f);
    EXPECT_NEAR(oInverse.m_fM11, oBack.m_fM11, 1e-6f);
    ExpectNear(oInverse.TransformPoint(m.TransformPoint(xCVec2::Null)), xCVec2::Null);
    ExpectNear(oInverse.TransformPoint(m.TransformPoint(xCVec2(5.0f, 7.0f))), xCVec2(5.0f, 7.0f));

    // The determinant is not divided by: a scale is not undone.
    oInverse.Inverse(xCMatrix2(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(oInverse, xCMatrix2(2, 0, 0, 2, 0, 0));
}
