// Closeness of 3-D vectors and a matrix that cannot be inverted, for tests.
#pragma once

#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec3.h"

#include <gtest/gtest.h>

inline void ExpectVecNear(xCVec3 const& actual, xCVec3 const& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance);
}

// The all-zero matrix: no view or projection through it can be inverted.
inline constexpr xCMatrix4 c_oTestZeroMatrix(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
