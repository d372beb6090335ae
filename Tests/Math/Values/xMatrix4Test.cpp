// Tests of the 4 × 4 transform: product order, transforms of points and
// directions, inverses, rotation builders, projections, look-at, blending
// and text form, against hand-computed values.
#include "Common/Math/Values/xMatrix4.h"

#include "Common/Math/Values/xMatrix2.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using xMathTest::c_fPi;
using xMathTest::EulerQuaternion;
using xMathTest::MatrixOf;
using xMathTest::Near;
using xMathTest::SameRotation;

namespace
{
// Points are row vectors multiplied from the left, so the translation sits in the last row and
// column 3 stays (0, 0, 0, 1).
xCMatrix4 Translation(xFloat x, xFloat y, xFloat z)
{
    return xCMatrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
}

// X to Y, Y to -X.
xCMatrix4 const c_mQuarterTurnZ(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

// A rotation with a non-uniform scale and a translation: orthogonal rows
// of lengths 2, 3 and 0.5.
xCMatrix4 ScaledTransform()
{
    // The two setters write the rotation with scale and the translation. Column 3 comes from the
    // default constructor, and the tests that treat this matrix as affine need it to be (0, 0, 0,
    // 1).
    xCMatrix4 m;
    m.SetOrientation(EulerQuaternion(xCVec3(0.4f, -1.1f, 2.3f)), xCVec3(2.0f, 3.0f, 0.5f));
    m.SetTranslation(xCVec3(5.0f, -6.0f, 7.0f));
    return m;
}

// A full matrix with nothing special about it.
xCMatrix4 const c_mGeneral(2, -1, 0.5f, 0.25f, 1, 3, -2, 0, 0.5f, 1, 4, -1, -3, 2, 1, 2);

xCMatrix4 Transposed3x3(xCMatrix4 const& m)
{
    // Just the nine rotation entries are written. Translation and column 3 keep their default
    // values, which matters where a caller compares the whole matrix.
    xCMatrix4 t;
    for (xUInt i = 0; i < 3; ++i)
        for (xUInt j = 0; j < 3; ++j)
            t.m_aafM[i][j] = m.m_aafM[j][i];
    return t;
}
} // namespace

TEST(xMatrix4Test, MulAppliesTheSecondOperandFirstAndMayAlias)
{
    xCMatrix4 const a = Translation(1.0f, 0.0f, 0.0f);
    xCMatrix4 m;
    m.Mul(a, c_mQuarterTurnZ);
    // The turn takes (1, 0, 0) to (0, 1, 0), then the move adds 1 to x. Moving first would end at
    // (0, 2, 0).
    EXPECT_EQ(m.TransformPoint(xCVec3(1.0f, 0.0f, 0.0f)), xCVec3(1.0f, 1.0f, 0.0f));

    xCMatrix4 oSelfA = a;
    oSelfA.Mul(oSelfA, c_mQuarterTurnZ);
    EXPECT_EQ(oSelfA, m);
    xCMatrix4 oSelfB = c_mQuarterTurnZ;
    oSelfB.Mul(a, oSelfB);
    EXPECT_EQ(oSelfB, m);
    xCMatrix4 oBoth = c_mGeneral;
    // The hardest alias: both operands are the destination, so each entry written would spoil a
    // row and a column still to be read. The square built in a separate matrix gives the expected
    // value.
    oBoth.Mul(oBoth, oBoth);
    xCMatrix4 oSquare;
    oSquare.Mul(c_mGeneral, c_mGeneral);
    EXPECT_EQ(oBoth, oSquare);

    // p × (b × a) = (p × b) × a, for a full matrix too.
    xCMatrix4 oGeneral;
    // MulAligned16 takes its operands in the same order as Mul: the second is applied first. The
    // first step below can use TransformPoint without a divide because column 3 of ScaledTransform
    // leaves w at 1.
    oGeneral.MulAligned16(c_mGeneral, ScaledTransform());
    xCVec3 const p(0.5f, -2.0f, 3.0f);
    xCVec3 const oTwoSteps = c_mGeneral.TransformPointH(ScaledTransform().TransformPoint(p));
    EXPECT_TRUE(Near(oGeneral.TransformPointH(p), oTwoSteps, 1e-5f));
}

TEST(xMatrix4Test, TransformsPointsAndDirections)
{
    // Hand-computed: p × M with rows (1,2,3,1) (4,5,6,0) (7,8,9,2) (10,11,12,4).
    xCMatrix4 const m(1, 2, 3, 1, 4, 5, 6, 0, 7, 8, 9, 2, 10, 11, 12, 4);
    xCVec3 const p(1.0f, -1.0f, 2.0f);
    // For x: 1 × 1 - 1 × 4 + 2 × 7 + 10 = 21. The direction leaves out the last row, hence 11 in
    // the next check.
    EXPECT_EQ(m.TransformPoint(p), xCVec3(21.0f, 24.0f, 27.0f));
    EXPECT_EQ(m.TransformVector(p), xCVec3(11.0f, 13.0f, 15.0f));
    // w = 1 + 4 + 4 = 9 for the point, 1 + 4 = 5 for the direction.
    EXPECT_TRUE(Near(m.TransformPointH(p), xCVec3(21.0f / 9.0f, 24.0f / 9.0f, 3.0f)));
    EXPECT_EQ(m.TransformVectorH(p), xCVec3(2.2f, 2.6f, 3.0f));
    // A zero w is not guarded.
    EXPECT_TRUE(std::isinf(xCMatrix4::Identity.TransformVectorH(xCVec3::UnitX).m_fX));
}

// The products and transforms must give the plain scalar sums, summed left
// to right, bit for bit: entries with long fractions show any other order.
TEST(xMatrix4Test, ProductsAndTransformsAreThePlainSumsExactly)
{
    xCMatrix4 oPerspective;
    oPerspective.PerspectiveRH(1.1f, 1.7f, 0.3f, 170.0f, false);
    // The set mixes an affine matrix, full ones and a projection whose w depends on z, so a
    // shortcut that suits one kind shows up on another.
    xCMatrix4 const aMatrices[] = {ScaledTransform(), c_mGeneral, oPerspective,
                                   xCMatrix4(0.1f, -0.7f, 1.3f, 0.01f, 2.9f, 0.33f, -1.7f, 0.2f, 0.77f, 5.1f, -0.13f,
                                             -0.3f, 3.3f, -9.1f, 0.7f, 1.1f)};
    // With these points w is non-zero for every matrix above, so the homogeneous point check below
    // divides without a guard. A new point or matrix has to keep that true.
    xCVec3 const aPoints[] = {xCVec3(0.1f, -3.7f, 2.9f), xCVec3(123.4f, 0.013f, -77.7f), xCVec3(-0.3f, 0.6f, 1e-3f)};
    for (xCMatrix4 const& m : aMatrices)
    {
        xFloat const(&e)[4][4] = m.m_aafM;
        for (xCVec3 const& p : aPoints)
        {
            xFloat afPoint[4], afVector[4];
            for (xUInt c = 0; c < 4; ++c)
            {
                // The grouping is part of the expected value: ((x + y) + z) and then the
                // translation. Float addition is not associative, so adding the translation
                // earlier, or pairing the terms, can change the last bit and fail the exact
                // comparisons.
                afVector[c] = p.m_fX * e[0][c] + p.m_fY * e[1][c] + p.m_fZ * e[2][c];
                afPoint[c] = afVector[c] + e[3][c];
            }
            EXPECT_EQ(m.TransformPoint(p), xCVec3(afPoint[0], afPoint[1], afPoint[2]));
            EXPECT_EQ(m.TransformVector(p), xCVec3(afVector[0], afVector[1], afVector[2]));
            EXPECT_EQ(m.TransformPointH(p),
                      xCVec3(afPoint[0] / afPoint[3], afPoint[1] / afPoint[3], afPoint[2] / afPoint[3]));
            // An affine matrix gives a direction w = 0. The division would then yield infinities
            // or NaN, and NaN is unequal even to itself, so an exact comparison could not hold.
            if (afVector[3] != 0.0f)
            {
                EXPECT_EQ(m.TransformVectorH(p),
                          xCVec3(afVector[0] / afVector[3], afVector[1] / afVector[3], afVector[2] / afVector[3]));
            }
        }
        for (xCMatrix4 const& b : aMatrices)
        {
            // Mul(m, b) is the row-vector product b × m: row i of b against column j of m.
            // Swapping the two here would test the opposite order.
            xCMatrix4 oPlain;
            for (xUInt i = 0; i < 4; ++i)
                for (xUInt j = 0; j < 4; ++j)
                    oPlain.m_aafM[i][j] = b.m_aafM[i][0] * e[0][j] + b.m_aafM[i][1] * e[1][j] +
                                          b.m_aafM[i][2] * e[2][j] + b.m_aafM[i][3] * e[3][j];
            // The copies are made before any product, so each aliased call starts from fresh
            // operands: oIntoA overwrites its first operand, oIntoB its second.
            xCMatrix4 oProduct, oIntoA = m, oIntoB = b;
            oProduct.Mul(m, b);
            oIntoA.Mul(oIntoA, b);
            oIntoB.Mul(m, oIntoB);
            EXPECT_EQ(oProduct, oPlain);
            EXPECT_EQ(oIntoA, oPlain);
            EXPECT_EQ(oIntoB, oPlain);
        }
    }
}

TEST(xMatrix4Test, ArrayFormsMatchTheSingleFormsInPlace)
{
    xCMatrix4 const m(1, 2, 3, 1, 4, 5, 6, 0, 7, 8, 9, 2, 10, 11, 12, 4);
    xCMatrix4 const o = ScaledTransform();
    xCVec3 const aIn[3] = {xCVec3(1.0f, -1.0f, 2.0f), xCVec3(0.5f, 0.25f, -3.0f), xCVec3(-7.0f, 8.0f, 0.0f)};
    using xTSingle = xCVec3 (xCMatrix4::*)(xCVec3 const&) const;
    using xTArray = void (xCMatrix4::*)(xCVec3 const*, xCVec3*, xUInt) const;
    // Pairs a single form with its array form so that one loop can drive them all. The two pointer
    // types above also pick the overload by exact signature. The matrix is held by address and
    // must outlive the table.
    struct xSCase
    {
        xCMatrix4 const* m_pMatrix;
        xTSingle m_pfSingle;
        xTArray m_pfArray;
    };
    // The last two rows use the scaled matrix, for which the orthonormal forms are not an inverse.
    // That does not matter here, since the single and array forms only have to agree with each
    // other.
    xSCase const aCases[] = {
        {&m, &xCMatrix4::TransformPoint, &xCMatrix4::TransformPoints},
        {&m, &xCMatrix4::TransformVector, &xCMatrix4::TransformVectors},
        {&m, &xCMatrix4::TransformPointH, &xCMatrix4::TransformPointsH},
        {&m, &xCMatrix4::TransformVectorH, &xCMatrix4::TransformVectorsH},
        {&o, &xCMatrix4::OrthoNormInvTransformPoint, &xCMatrix4::OrthoNormInvTransformPoints},
        {&o, &xCMatrix4::OrthoNormInvTransformVector, &xCMatrix4::OrthoNormInvTransformVectors},
    };
    for (xSCase const& oCase : aCases)
    {
        // Input and output are the same array, so an array form has to read a whole vector before
        // it writes any component of it. Expected values come from the untouched aIn.
        xCVec3 aInOut[3] = {aIn[0], aIn[1], aIn[2]};
        (oCase.m_pMatrix->*oCase.m_pfArray)(aInOut, aInOut, 3);
        for (xUInt i = 0; i < 3; ++i)
            EXPECT_EQ(aInOut[i], (oCase.m_pMatrix->*oCase.m_pfSingle)(aIn[i])) << &oCase - aCases << " " << i;
    }
    // The orthogonal array forms multiply by reciprocals where the single forms divide.
    xCVec3 aPoints[3] = {aIn[0], aIn[1], aIn[2]};
    xCVec3 aVectors[3] = {aIn[0], aIn[1], aIn[2]};
    o.OrthoInvTransformPoints(aPoints, aPoints, 3);
    o.OrthoInvTransformVectors(aVectors, aVectors, 3);
    for (xUInt i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(Near(aPoints[i], o.OrthoInvTransformPoint(aIn[i]), 1e-5f));
        EXPECT_TRUE(Near(aVectors[i], o.OrthoInvTransformVector(aIn[i]), 1e-5f));
    }
}

TEST(xMatrix4Test, InverseTransformsUndoOrthogonalTransforms)
{
    xCMatrix4 const oScaled = ScaledTransform();
    // The same turn and translation without the scale: the orthonormal inverses undo this matrix,
    // but not oScaled, whose rows have lengths 2, 3 and 0.5.
    xCMatrix4 const oRigid = MatrixOf(EulerQuaternion(xCVec3(0.4f, -1.1f, 2.3f)), xCVec3(5.0f, -6.0f, 7.0f));
    xCVec3 const p(1.5f, -2.0f, 0.75f);
    EXPECT_TRUE(Near(oScaled.OrthoInvTransformPoint(oScaled.TransformPoint(p)), p, 1e-5f));
    EXPECT_TRUE(Near(oScaled.OrthoInvTransformVector(oScaled.TransformVector(p)), p, 1e-5f));
    EXPECT_TRUE(Near(oRigid.OrthoNormInvTransformPoint(oRigid.TransformPoint(p)), p, 1e-5f));
    EXPECT_TRUE(Near(oRigid.OrthoNormInvTransformVector(oRigid.TransformVector(p)), p, 1e-5f));
    // The template argument just chooses which inverse runs. Both are called on the scaled matrix,
    // where their results differ, so a wrong choice would show; the second is not a true inverse
    // there.
    EXPECT_EQ(oScaled.InvTransformPointT<xSBaseProperty::Orthogonal>(p), oScaled.OrthoInvTransformPoint(p));
    EXPECT_EQ(oScaled.InvTransformPointT<xSBaseProperty::Orthonormal>(p), oScaled.OrthoNormInvTransformPoint(p));

    // Hand-computed: scale by (2, 4, 0.5) after a quarter turn about Z, then move by (1, 2, 3).
    xCMatrix4 const oHand(0, 2, 0, 0, -4, 0, 0, 0, 0, 0, 0.5f, 0, 1, 2, 3, 1);
    EXPECT_EQ(oHand.TransformPoint(xCVec3(1.0f, 1.0f, 2.0f)), xCVec3(-3.0f, 4.0f, 4.0f));
    // By hand: taking off the translation leaves (-4, 2, 1). Its dot products with the rows are 4,
    // 16 and 0.5; divided by the squared row lengths 4, 16 and 0.25 they give 1, 1 and 2.
    EXPECT_EQ(oHand.OrthoInvTransformPoint(xCVec3(-3.0f, 4.0f, 4.0f)), xCVec3(1.0f, 1.0f, 2.0f));

    xCQuaternion const q = EulerQuaternion(xCVec3(-0.3f, 0.9f, 0.2f));
    xCVec3 const oPosition(3.0f, 1.0f, -2.0f);
    // The free function needs no matrix: it takes the point, then the position, then the rotation,
    // and undoes the turn and move that MatrixOf builds from the same pair.
    EXPECT_TRUE(Near(xInvTransformPoint(MatrixOf(q, oPosition).TransformPoint(p), oPosition, q), p, 1e-5f));
}

TEST(xMatrix4Test, InvertGivesTheHandComputedInverse)
{
    // Scale (2, 4, 8) then move by (1, 2, 3): every value is exact in binary.
    xCMatrix4 const m(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 1, 2, 3, 1);
    // 2 × 4 × 8 = 64. The full and the 3 × 3 determinants agree because column 3 is (0, 0, 0, 1).
    EXPECT_EQ(m.GetDeterminent(), 64.0f);
    EXPECT_EQ(m.GetDeterminent3x3(), 64.0f);
    xCMatrix4 oInverse;
    oInverse.Invert(m);
    // The inverse translation is the old one negated and scaled back: -1/2, -2/4 and -3/8.
    EXPECT_EQ(oInverse, xCMatrix4(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1));

    // A full matrix: the product with its inverse is the identity, both ways.
    xCMatrix4 oGeneralInverse;
    // An assertion that stops the test, since the products below mean nothing without an inverse.
    ASSERT_TRUE(oGeneralInverse.TryInvert(c_mGeneral));
    xCMatrix4 oProduct;
    oProduct.Mul(c_mGeneral, oGeneralInverse);
    EXPECT_TRUE(Near(oProduct, xCMatrix4::Identity, 1e-5f));
    oProduct.Mul(oGeneralInverse, c_mGeneral);
    EXPECT_TRUE(Near(oProduct, xCMatrix4::Identity, 1e-5f));

    // In place, and with the caller's determinant.
    xCMatrix4 oSelf = c_mGeneral;
    oSelf.Invert(oSelf);
    EXPECT_EQ(oSelf, oGeneralInverse);
    xCMatrix4 oHalf;
    // The passed determinant is used as given, not computed again: 128 is twice the real 64, so
    // each entry comes out halved, here 0.25 instead of 0.5.
    oHalf.Invert(m, 128.0f);
    EXPECT_EQ(oHalf.m_aafM[0][0], 0.25f);
}

TEST(xMatrix4Test, DeterminantBoundIsStrict)
{
    struct xSCase
    {
        xFloat m_fDet;
        xBool m_bInvertible;
    };
    // The magnitude must be greater than 1e-7: the bound itself is refused with either sign, and
    // the next float above it is accepted.
    xSCase const aCases[] = {{5e-8f, false}, {1e-7f, false}, {-1e-7f, false}, {std::nextafter(1e-7f, 1.0f), true},
                             {-2e-7f, true}, {0.0f, false}};
    for (xSCase const& oCase : aCases)
    {
        // With ones on the rest of the diagonal the determinant is exactly the first entry, and
        // the first entry of the inverse is its reciprocal.
        xCMatrix4 const m(oCase.m_fDet, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        EXPECT_EQ(m.CanBeInverted(), oCase.m_bInvertible) << oCase.m_fDet;
        // The target starts with distinctive content, so a refused inversion that had already
        // written some entries would be noticed.
        xCMatrix4 oTarget = c_mGeneral;
        EXPECT_EQ(oTarget.TryInvert(m), oCase.m_bInvertible) << oCase.m_fDet;
        if (!oCase.m_bInvertible)
        {
            EXPECT_EQ(oTarget, c_mGeneral) << "a failed inversion leaves the matrix as it was";
        }
        else
        {
            EXPECT_FLOAT_EQ(oTarget.m_aafM[0][0], 1.0f / oCase.m_fDet);
        }
    }
}

TEST(xMatrix4Test, InvertTransposeTransformsNormals)
{
    // The sevens in column 3 and the translation must not reach the result, which gets (0, 0, 0,
    // 1) for both its last row and its last column.
    xCMatrix4 const m(2, 0, 0, 7, 0, 4, 0, 7, 0, 0, 8, 7, 1, 2, 3, 7);
    xCMatrix4 oNormals;
    oNormals.InvertTranspose3x3(m);
    EXPECT_EQ(oNormals, xCMatrix4(0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1));

    // The transpose of the general inverse's 3 × 3 part.
    xCMatrix4 const o = ScaledTransform();
    xCMatrix4 oInverse;
    oInverse.Invert(o);
    oNormals.InvertTranspose3x3(o);
    xCMatrix4 oExpected = Transposed3x3(oInverse);
    oExpected.SetTranslation(xCVec3::Null);
    EXPECT_TRUE(Near(oNormals, oExpected, 1e-5f));

    // A flat 3 × 3 part is kept; translation and column 3 still reset.
    xCMatrix4 const oFlat(1, 2, 3, 5, 4, 5, 6, 5, 7, 8, 9, 5, 1, 1, 1, 5);
    // The determinant is -3 + 12 - 9 = 0. oNormals still holds the previous result, so equality
    // here shows that the flat part is copied from the source, not merely left in the target.
    oNormals.InvertTranspose3x3(oFlat);
    EXPECT_EQ(oNormals, xCMatrix4(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1));
}

TEST(xMatrix4Test, EulerRotationsMatchHandValuesAndQuaternions)
{
    xCMatrix4 m;
    // The three single-axis turns fix the sense of each angle: Z takes X to Y, X takes Y to Z, and
    // Y takes Z to X.
    m.SetRotation(xCVec3(0.0f, 0.0f, c_fPi / 2.0f));
    EXPECT_TRUE(Near(m.TransformVector(xCVec3::UnitX), xCVec3::UnitY));
    m.SetRotation(xCVec3(c_fPi / 2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(m.TransformVector(xCVec3::UnitY), xCVec3::UnitZ));
    m.SetRotation(xCVec3(0.0f, c_fPi / 2.0f, 0.0f));
    EXPECT_TRUE(Near(m.TransformVector(xCVec3::UnitZ), xCVec3::UnitX));
    // About X first, then Y: Y goes to Z, then Z to X.
    m.SetRotation(xCVec3(c_fPi / 2.0f, c_fPi / 2.0f, 0.0f));
    EXPECT_TRUE(Near(m.TransformVector(xCVec3::UnitY), xCVec3::UnitX));

    xCVec3 const aAngles[] = {xCVec3(0.3f, -0.7f, 1.1f), xCVec3(2.5f, 1.2f, -3.0f), xCVec3(-1.4f, 0.05f, 0.8f)};
    for (xCVec3 const& oAngles : aAngles)
    {
        // Both targets start as the general matrix, so the entries outside the 3 × 3 part show
        // whether a setter touched them.
        xCMatrix4 oEuler = c_mGeneral;
        oEuler.SetRotation(oAngles);
        xCMatrix4 oQuaternion = c_mGeneral;
        oQuaternion.SetOrientation(EulerQuaternion(oAngles));
        EXPECT_TRUE(Near(oEuler, oQuaternion)) << xMathTest::Text(oAngles);
        // Only the 3 × 3 part changes.
        EXPECT_EQ(oEuler.GetTranslation(), c_mGeneral.GetTranslation());
        EXPECT_EQ(oEuler.m_aafM[0][3], c_mGeneral.m_aafM[0][3]);

        xCMatrix4 oInverse;
        oInverse.SetInverseRotation(oAngles);
        // The inverse of a rotation is its transpose, so transposing it back must give the forward
        // rotation's row exactly, with no tolerance.
        EXPECT_EQ(Transposed3x3(oInverse).GetRow(1), oEuler.GetRow(1));
        xCMatrix4 oRotation;
        oRotation.SetRotation(oAngles);
        oInverse.Mul(oInverse, oRotation);
        EXPECT_TRUE(Near(oInverse, xCMatrix4::Identity));
    }
}

TEST(xMatrix4Test, RotationAboutACentreKeepsTheCentre)
{
    xCVec3 const oCentre(1.0f, 2.0f, 3.0f);
    xCMatrix4 m;
    // Keeping the centre c fixed needs a translation of c minus the turned c: (1, 2, 3) - (-2, 1,
    // 3) = (3, 1, 0).
    m.SetRotation(xCVec3(0.0f, 0.0f, c_fPi / 2.0f), oCentre);
    EXPECT_TRUE(Near(m.TransformPoint(oCentre), oCentre, 1e-6f));
    // (2, 2, 3) is one step along X from the centre: it turns to one step along Y.
    EXPECT_TRUE(Near(m.TransformPoint(xCVec3(2.0f, 2.0f, 3.0f)), xCVec3(1.0f, 3.0f, 3.0f), 1e-6f));
}

TEST(xMatrix4Test, QuarterTurnsAboutSignedAxes)
{
    struct xSCase
    {
        xAxis3d::EType m_eAxis;
        xCVec3 m_av3Rows[3];
    };
    // Each row is the image of one axis. For Right, X stays, Y goes to Z and Z to -Y; Left is the
    // reverse turn. The entries are exact, with no rounding from sine or cosine.
    xSCase const aCases[] = {
        {xAxis3d::Right, {xCVec3::UnitX, xCVec3::UnitZ, -xCVec3::UnitY}},
        {xAxis3d::Up, {-xCVec3::UnitZ, xCVec3::UnitY, xCVec3::UnitX}},
        {xAxis3d::At, {xCVec3::UnitY, -xCVec3::UnitX, xCVec3::UnitZ}},
        {xAxis3d::Left, {xCVec3::UnitX, -xCVec3::UnitZ, xCVec3::UnitY}},
        {xAxis3d::Bottom, {xCVec3::UnitZ, xCVec3::UnitY, -xCVec3::UnitX}},
        {xAxis3d::Back, {-xCVec3::UnitY, xCVec3::UnitX, xCVec3::UnitZ}},
    };
    for (xSCase const& oCase : aCases)
    {
        xCMatrix4 oSet = Translation(4.0f, 5.0f, 6.0f);
        // SetOrientation replaces the 3 × 3 part while Rotate combines with it. Starting from a
        // pure translation, both must give the same rows.
        oSet.SetOrientation(oCase.m_eAxis);
        xCMatrix4 oRotated = Translation(4.0f, 5.0f, 6.0f);
        oRotated.Rotate(oCase.m_eAxis);
        for (xUInt i = 0; i < 3; ++i)
        {
            EXPECT_EQ(oSet.GetRow(i), oCase.m_av3Rows[i]) << c_asz3Axis3dLabels[oCase.m_eAxis] << " row " << i;
            EXPECT_EQ(oRotated.GetRow(i), oCase.m_av3Rows[i]) << c_asz3Axis3dLabels[oCase.m_eAxis] << " row " << i;
        }
        EXPECT_EQ(oRotated.GetTranslation(), xCVec3(4.0f, 5.0f, 6.0f));
        // The turn about the frame's own axis comes before the frame.
        xCMatrix4 oFrame = ScaledTransform();
        oFrame.Rotate(oCase.m_eAxis);
        xCMatrix4 oExpected;
        // oSet carries a translation of its own, which would shift the origin of this product.
        // That is why just the three axis rows are compared.
        oExpected.Mul(ScaledTransform(), oSet);
        for (xUInt i = 0; i < 3; ++i)
            EXPECT_EQ(oFrame.GetRow(i), oExpected.GetRow(i)) << c_asz3Axis3dLabels[oCase.m_eAxis] << " row " << i;
        // Three more quarter turns come back.
        for (xUInt i = 0; i < 3; ++i)
            oFrame.Rotate(oCase.m_eAxis);
        // Exact equality is possible because a quarter turn merely exchanges two rows and negates
        // one, so four of them bring back the same bits.
        EXPECT_EQ(oFrame, ScaledTransform());
    }
    // Any other value turns as Right.
    xCMatrix4 oOut;
    oOut.Rotate(xAxis3d::EType(6));
    xCMatrix4 oRight;
    oRight.Rotate(xAxis3d::Right);
    EXPECT_EQ(oOut, oRight);
    oOut.SetOrientation(xAxis3d::EType(9));
    EXPECT_EQ(oOut, oRight);
}

TEST(xMatrix4Test, RotateByAnglesAppliesTheEulerRotationAfter)
{
    xCVec3 const oAngles(0.2f, -0.4f, 0.9f);
    xCMatrix4 m = ScaledTransform();
    m.Rotate(oAngles);
    xCMatrix4 oEuler;
    oEuler.SetRotation(oAngles);
    xCMatrix4 oExpected;
    // Unlike the signed-axis Rotate, the angles act after the existing transform, so they come
    // first in Mul. The product also turns the translation, which Rotate leaves alone; the next
    // line therefore puts the old one back.
    oExpected.Mul(oEuler, ScaledTransform());
    oExpected.SetTranslation(ScaledTransform().GetTranslation());
    EXPECT_TRUE(Near(m, oExpected, 1e-6f));
}

TEST(xMatrix4Test, LocalTranslationMovesAlongTheMatrixAxes)
{
    xCMatrix4 m = Translation(1.0f, 2.0f, 3.0f);
    m.SetOrientation(xAxis3d::Up);
    xCMatrix4 const oOther = m;
    m.LocalTranslate(xCVec3(1.0f, 0.0f, 2.0f));
    // The rows are now -Z, Y and X, so the step (1, 0, 2) is -Z + 2X = (2, 0, -1), added to (1, 2,
    // 3).
    EXPECT_EQ(m.GetTranslation(), xCVec3(3.0f, 2.0f, 2.0f));
    xCMatrix4 oComputed;
    oComputed.ComputeLocalTranslation(oOther, xCVec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(oComputed, m);
    // Source and destination are the same matrix here, and the second step adds to the first.
    oComputed.ComputeLocalTranslation(oComputed, xCVec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(oComputed.GetTranslation(), xCVec3(3.0f, 3.0f, 2.0f));
}

TEST(xMatrix4Test, BuildsRotationFromAtAndBestUp)
{
    xCMatrix4 m = Translation(1.0f, 2.0f, 3.0f);
    // The length of bestUp does not matter: 5 along Y gives the same unit row as 1 would, and the
    // translation is kept.
    m.SetRotationFromAtBestUp(xCVec3::UnitZ, xCVec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(m, Translation(1.0f, 2.0f, 3.0f));
    // The up row is bestUp's part across at, normalised.
    m.SetRotationFromAtBestUp(xCVec3::UnitX, xCVec3(0.0f, 1.0f, 1.0f));
    xFloat const fHalfSqrt2 = std::sqrt(0.5f);
    // Row 0 is the cross product of up and at, in that order; the opposite order would flip its
    // sign and mirror the axes.
    EXPECT_TRUE(Near(m.GetRow(0), xCVec3(0.0f, fHalfSqrt2, -fHalfSqrt2)));
    EXPECT_TRUE(Near(m.GetRow(1), xCVec3(0.0f, fHalfSqrt2, fHalfSqrt2)));
    EXPECT_EQ(m.GetRow(2), xCVec3::UnitX);
}

TEST(xMatrix4Test, AffineCombinationEqualsTheProduct)
{
    xCMatrix4 const a = ScaledTransform();
    xCMatrix4 const b = MatrixOf(EulerQuaternion(xCVec3(1.0f, 0.5f, -0.5f)), xCVec3(-1.0f, 2.0f, 0.5f));
    xCMatrix4 oOut = c_mGeneral;
    // The result goes to the second argument, and b is applied before a, as in Mul(a, b). The
    // stale content of oOut must be overwritten completely.
    a.TransformMatrix(b, oOut);
    xCMatrix4 oProduct;
    oProduct.Mul(a, b);
    EXPECT_EQ(oOut, oProduct);
    // Column 3 of the other matrix is ignored.
    a.TransformMatrix(c_mGeneral, oOut);
    // Mul would carry the general matrix's 0.25 into this entry and its 2 into the last one.
    // TransformMatrix treats the other matrix as affine, so column 3 is (0, 0, 0, 1) whatever it
    // held.
    EXPECT_EQ(oOut.m_aafM[0][3], 0.0f);
    EXPECT_EQ(oOut.m_aafM[3][3], 1.0f);
    EXPECT_EQ(oOut.GetTranslation(), a.TransformPoint(c_mGeneral.GetTranslation()));
}

TEST(xMatrix4Test, RotationsThroughMatricesDropTheScale)
{
    xCQuaternion const oFrame = EulerQuaternion(xCVec3(0.4f, -1.1f, 2.3f));
    xCQuaternion const q = EulerQuaternion(xCVec3(-0.6f, 0.3f, 1.7f));
    xCMatrix4 oUniform;
    oUniform.SetOrientation(oFrame, xCVec3(3.0f));
    oUniform.SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    xCQuaternion oExpected;
    xCMatrix4 oProduct;
    // Reference without scale: q first, then the frame. The uniform scale of 3 must not change the
    // resulting rotation.
    oProduct.Mul(MatrixOf(oFrame), MatrixOf(q));
    oExpected.SetFromMatrix(oProduct);
    EXPECT_TRUE(SameRotation(oUniform.TransformRotation(q), oExpected, 1e-5f));
    // A non-uniform scale bends the axes, and its inverse straightens them back.
    xCMatrix4 const o = ScaledTransform();
    EXPECT_TRUE(SameRotation(o.OrthoInvTransformRotation(o.TransformRotation(q)), q, 1e-5f));
    xCMatrix4 const oRigid = MatrixOf(oFrame, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(SameRotation(oRigid.OrthoNormInvTransformRotation(oRigid.TransformRotation(q)), q, 1e-5f));
}

TEST(xMatrix4Test, PerspectiveMapsNearAndFarToTheDepthRange)
{
    xCMatrix4 m = c_mGeneral;
    // The last argument selects the depth range: true maps near to 0 and far to 1, false maps near
    // to -1. With near 1 and far 101, both depth entries are -101/100 = -1.01.
    m.PerspectiveRH(c_fPi / 2.0f, 1.0f, 1.0f, 101.0f, true);
    EXPECT_EQ(m.m_aafM[2][2], -1.01f);
    EXPECT_EQ(m.m_aafM[3][2], -1.01f);
    // This entry makes w equal to -z, so a point in front of the camera, at negative z, gets a
    // positive w.
    EXPECT_EQ(m.m_aafM[2][3], -1.0f);
    EXPECT_EQ(m.m_aafM[3][3], 0.0f);
    EXPECT_FLOAT_EQ(m.m_aafM[0][0], 1.0f);
    EXPECT_EQ(m.m_aafM[0][1], 0.0f);
    EXPECT_EQ(m.m_aafM[3][0], 0.0f);
    EXPECT_EQ(m.TransformPointH(xCVec3(0.0f, 0.0f, -1.0f)).m_fZ, 0.0f);
    EXPECT_FLOAT_EQ(m.TransformPointH(xCVec3(0.0f, 0.0f, -101.0f)).m_fZ, 1.0f);
    // The edge of a 90° field of view at depth 4.
    xFloat const fDepth4 = m.TransformPointH(xCVec3(0.0f, 0.0f, -4.0f)).m_fZ;
    EXPECT_TRUE(Near(m.TransformPointH(xCVec3(4.0f, -4.0f, -4.0f)), xCVec3(1.0f, -1.0f, fDepth4)));

    m.PerspectiveRH(c_fPi / 2.0f, 2.0f, 1.0f, 101.0f, false);
    // For the -1 to 1 range the entries are -(101 + 1)/100 = -1.02 and -2 × 101/100 = -2.02. An
    // aspect ratio of 2 halves the x scale.
    EXPECT_EQ(m.m_aafM[2][2], -1.02f);
    EXPECT_EQ(m.m_aafM[3][2], -2.02f);
    EXPECT_FLOAT_EQ(m.m_aafM[0][0], 0.5f);
    EXPECT_EQ(m.TransformPointH(xCVec3(0.0f, 0.0f, -1.0f)).m_fZ, -1.0f);
    EXPECT_FLOAT_EQ(m.TransformPointH(xCVec3(0.0f, 0.0f, -101.0f)).m_fZ, 1.0f);
}

TEST(xMatrix4Test, OrthographicProjectionsMapTheBoxExactly)
{
    xCMatrix4 m = c_mGeneral;
    m.OrthographicRH(4.0f, 2.0f, 1.0f, 3.0f);
    // 2/4 and 2/2 scale width and height; depth uses -1/(3 - 1), so z = -1 maps to 0 and z = -3 to
    // 1. This overload gives depth from 0 to 1, unlike the six-argument one below.
    EXPECT_EQ(m, xCMatrix4(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.5f, 0, 0, 0, -0.5f, 1));
    EXPECT_EQ(m.TransformPoint(xCVec3(2.0f, -1.0f, -1.0f)), xCVec3(1.0f, -1.0f, 0.0f));
    EXPECT_EQ(m.TransformPoint(xCVec3(-2.0f, 1.0f, -3.0f)), xCVec3(-1.0f, 1.0f, 1.0f));

    // Left 0, top 4, right 8, bottom 0; depth from -1 to 1.
    m.OrthographicRH(0.0f, 4.0f, 8.0f, 0.0f, 1.0f, 3.0f);
    // 2/8 and 2/4 scale the sides, and -(0 + 8)/8 and -(4 + 0)/4 centre them. Depth is -2/2 with
    // an offset of -(3 + 1)/2 = -2.
    EXPECT_EQ(m, xCMatrix4(0.25f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -1, 0, -1, -1, -2, 1));
    EXPECT_EQ(m.TransformPoint(xCVec3(0.0f, 4.0f, -1.0f)), xCVec3(-1.0f, 1.0f, -1.0f));
    EXPECT_EQ(m.TransformPoint(xCVec3(8.0f, 0.0f, -3.0f)), xCVec3(1.0f, -1.0f, 1.0f));
}

TEST(xMatrix4Test, LookAtBuildsTheViewMatrix)
{
    xCMatrix4 m;
    m.LookAtRH(xCVec3(0.0f, 0.0f, 5.0f), xCVec3::Null, xCVec3::UnitY);
    EXPECT_EQ(m, Translation(0.0f, 0.0f, -5.0f));

    // Eye on the target: the view direction is unit Z.
    m.LookAtRH(xCVec3(1.0f, 2.0f, 3.0f), xCVec3(1.0f, 2.0f, 3.0f), xCVec3::UnitY);
    EXPECT_EQ(m, Translation(-1.0f, -2.0f, -3.0f));

    // Looking down with up along the view direction: right falls back to unit X.
    m.LookAtRH(xCVec3(0.0f, 5.0f, 0.0f), xCVec3::Null, xCVec3::UnitY);
    // The columns are right, up and backwards. Backwards is Y and right is X, so up becomes Y × X
    // = -Z. The eye's height of 5 becomes the translation -5 along the view axis.
    EXPECT_EQ(m, xCMatrix4(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, -5, 1));

    // A general camera: the eye goes to the origin, the target onto -Z,
    // world up stays in the upper half and the matrix is a rigid motion.
    xCVec3 const oEye(3.0f, 4.0f, -2.0f), oTarget(-1.0f, 0.5f, 6.0f);
    m.LookAtRH(oEye, oTarget, xCVec3::UnitY);
    EXPECT_TRUE(Near(m.TransformPoint(oEye), xCVec3::Null, 1e-5f));
    EXPECT_TRUE(Near(m.TransformPoint(oTarget), xCVec3(0.0f, 0.0f, -(oTarget - oEye).GetNorm()), 1e-5f));
    EXPECT_GT(m.TransformVector(xCVec3::UnitY).m_fY, 0.0f);
    // A mirrored set of axes would give -1, which the two point checks above could miss.
    EXPECT_NEAR(m.GetDeterminent3x3(), 1.0f, 1e-6f);
}

TEST(xMatrix4Test, SlerpCopiesAtTheEndsAndBlendsBetween)
{
    xCMatrix4 a;
    a.SetOrientation(xCQuaternion::Identity, xCVec3(2.0f, 2.0f, 2.0f));
    a.SetTranslation(xCVec3(0.0f, 0.0f, 0.0f));
    xCMatrix4 const b = MatrixOf(EulerQuaternion(xCVec3(0.0f, c_fPi / 2.0f, 0.0f)), xCVec3(4.0f, 2.0f, -2.0f));
    xCMatrix4 m = c_mGeneral;
    m.Slerp(a, b, 0.0f);
    // At the ends the source is copied exactly, including the scale of 2 that a carries.
    EXPECT_EQ(m, a);
    m.Slerp(a, b, 1.0f);
    EXPECT_EQ(m, b);

    m.Slerp(a, b, 0.5f);
    // Halfway, the turn is 45° and the translation half of (4, 2, -2). The scale of a is not
    // blended in: the rows have unit length.
    EXPECT_TRUE(Near(m, MatrixOf(EulerQuaternion(xCVec3(0.0f, c_fPi / 4.0f, 0.0f)), xCVec3(2.0f, 1.0f, -1.0f)), 1e-6f));
    // In place.
    xCMatrix4 oSelf = a;
    oSelf.Slerp(oSelf, b, 0.5f);
    EXPECT_EQ(oSelf, m);
}

TEST(xMatrix4Test, BuildsFromTheTwoDimensionalTransform)
{
    xCMatrix2 const o2d(0.0f, 1.0f, -1.0f, 0.0f, 3.0f, 4.0f);
    xCMatrix4 m = c_mGeneral;
    m.Set(o2d);
    // The 2-D rows fill the top left corner, the translation goes to the last row, and Z passes
    // through unchanged. The point (2, 5, 7) therefore lands on (-2, 6, 7).
    EXPECT_EQ(m, xCMatrix4(0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 0, 1));
    xCVec2 const p = o2d.TransformPoint(xCVec2(2.0f, 5.0f));
    EXPECT_EQ(m.TransformPoint(xCVec3(2.0f, 5.0f, 7.0f)), xCVec3(p.m_fX, p.m_fY, 7.0f));
}

TEST(xMatrix4Test, RotationIdentityLooksOnlyOffTheDiagonal)
{
    EXPECT_TRUE(xCMatrix4::Identity.IsRotationIdentity());
    // The diagonal, column 3 and the translation are ignored, and a negative zero counts as zero.
    EXPECT_TRUE(xCMatrix4(3, 0, 0, 1, -0.0f, 5, 0, 1, 0, 0, -2, 1, 7, 8, 9, 0).IsRotationIdentity());
    // There is no tolerance: even 1e-30 off the diagonal counts as a rotation.
    EXPECT_FALSE(xCMatrix4(1, 1e-30f, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1).IsRotationIdentity());
    EXPECT_FALSE(c_mQuarterTurnZ.IsRotationIdentity());
}

TEST(xMatrix4Test, TextFormShowsThreeAxesAndTheTranslation)
{
    EXPECT_EQ(xMathTest::Text(xCMatrix4::Identity), "[[1|0|0]|[0|1|0]|[0|0|1]|[0|0|0]]");
    // The nines fill column 3 and must not appear, as the text form leaves that column out.
    EXPECT_EQ(xMathTest::WideText(xCMatrix4(1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 9, 9, -1, 0.5f, 0, 9)),
              L"[[1|2|3]|[4|5|6]|[7|8|9]|[-1|0.5|0]]");
}
