// Helpers of the maths tests: text forms as std strings and near comparisons
// of vectors, quaternions and matrices.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

// Readable values in gtest's failure messages.
inline void PrintTo(xCVec2 const& v, std::ostream* os)
{
    *os << "(" << v.m_fX << ", " << v.m_fY << ")";
}
// gtest finds these overloads by argument-dependent lookup, so they must stay in the global
// namespace with the types; inside xMathTest they would be ignored.
inline void PrintTo(xCVec3 const& v, std::ostream* os)
{
    *os << "(" << v.m_fX << ", " << v.m_fY << ", " << v.m_fZ << ")";
}
inline void PrintTo(xCQuaternion const& q, std::ostream* os)
{
    *os << "(" << q.m_fX << ", " << q.m_fY << ", " << q.m_fZ << ", " << q.m_fW << ")";
}
inline void PrintTo(xCMatrix4 const& m, std::ostream* os)
{
    for (xUInt i = 0; i < 4; ++i)
        *os << (i ? " " : "") << "(" << m.m_aafM[i][0] << ", " << m.m_aafM[i][1] << ", " << m.m_aafM[i][2] << ", "
            << m.m_aafM[i][3] << ")";
}

namespace xMathTest
{
inline constexpr xFloat c_fPi = 3.14159265f;
// An absolute limit, suited to values around 1. From 16 upwards neighbouring floats are already
// about 2e-6 apart, so there the default accepts equal values only; pass a larger tolerance for
// large numbers.
inline constexpr xFloat c_fTolerance = 1e-6f;

// What the "{0}" formatter prints for the value, narrow and wide.
template <class T>
std::string Text(T const& value)
{
    xCTString<char> sOut;
    xStringBlindFormat(sOut, "{0}", value);
    return sOut.Sz();
}

// The format string has to be wide too, to match the character type of the string it fills.
template <class T>
std::wstring WideText(T const& value)
{
    xCTString<wchar_t> sOut;
    xStringBlindFormat(sOut, L"{0}", value);
    return sOut.Sz();
}

inline ::testing::AssertionResult Near(xCVec3 const& a, xCVec3 const& b, xFloat tolerance = c_fTolerance)
{
    // The test is written as !(difference <= tolerance) because a comparison with NaN is false: a
    // NaN component is then reported as a mismatch, whereas "difference > tolerance" would let it
    // pass. The overloads below do the same.
    for (xUInt i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= tolerance))
            return ::testing::AssertionFailure() << Text(a) << " is not " << Text(b) << " within " << tolerance;
    return ::testing::AssertionSuccess();
}

// Compares component by component, so q and -q count as different; SameRotation accepts both
// signs.
inline ::testing::AssertionResult Near(xCQuaternion const& a, xCQuaternion const& b, xFloat tolerance = c_fTolerance)
{
    xFloat const afA[4] = {a.m_fX, a.m_fY, a.m_fZ, a.m_fW};
    xFloat const afB[4] = {b.m_fX, b.m_fY, b.m_fZ, b.m_fW};
    for (xUInt i = 0; i < 4; ++i)
        if (!(std::fabs(afA[i] - afB[i]) <= tolerance))
            return ::testing::AssertionFailure() << "(" << a.m_fX << ", " << a.m_fY << ", " << a.m_fZ << ", " << a.m_fW
                                                 << ") is not (" << b.m_fX << ", " << b.m_fY << ", " << b.m_fZ << ", "
                                                 << b.m_fW << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

// All 16 entries, column 3 included.
inline ::testing::AssertionResult Near(xCMatrix4 const& a, xCMatrix4 const& b, xFloat tolerance = c_fTolerance)
{
    for (xUInt i = 0; i < 4; ++i)
        for (xUInt j = 0; j < 4; ++j)
            if (!(std::fabs(a.m_aafM[i][j] - b.m_aafM[i][j]) <= tolerance))
                return ::testing::AssertionFailure() << "entry " << i << j << ": " << a.m_aafM[i][j] << " is not "
                                                     << b.m_aafM[i][j] << " within " << tolerance;
    return ::testing::AssertionSuccess();
}

// The same rotation: q and -q are.
inline ::testing::AssertionResult SameRotation(xCQuaternion const& a, xCQuaternion const& b,
                                               xFloat tolerance = c_fTolerance)
{
    // A negative dot product means that the two have opposite signs, so a is negated first. For
    // (0, 0, 0, 1) and (0, 0, 0, -1) the dot product is -1, and -a equals b.
    return a.Dot(b) < 0.0f ? Near(-a, b, tolerance) : Near(a, b, tolerance);
}

// The translation is set even when the caller gives none, so it is the null vector and does not
// depend on what the matrix held before.
inline xCMatrix4 MatrixOf(xCQuaternion const& q, xCVec3 const& translation = xCVec3::Null)
{
    xCMatrix4 m;
    m.SetOrientation(q);
    m.SetTranslation(translation);
    return m;
}

// Turns the setter into an expression, so a test can hand the result straight to Near or MatrixOf.
inline xCQuaternion EulerQuaternion(xCVec3 const& angles)
{
    xCQuaternion q;
    q.SetFromEuler(angles);
    return q;
}
} // namespace xMathTest
