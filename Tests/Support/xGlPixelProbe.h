// Reading back one pixel of the GL test context and comparing it with a
// tolerance, for the tests that draw on Mesa.
#pragma once

#include "Tests/Support/xGlTestContext.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

struct xSRgba
{
    int m_iR, m_iG, m_iB, m_iA;
};

inline xSRgba xReadRgba(int x, int y)
{
    std::uint32_t const u = xCGlTestContext::ReadPixel(x, y);
    return {int(u >> 24), int((u >> 16) & 0xFF), int((u >> 8) & 0xFF), int(u & 0xFF)};
}

inline ::testing::AssertionResult xRgbaNear(xSRgba const& actual, xSRgba const& expected, int tolerance = 3)
{
    if (std::abs(actual.m_iR - expected.m_iR) <= tolerance && std::abs(actual.m_iG - expected.m_iG) <= tolerance &&
        std::abs(actual.m_iB - expected.m_iB) <= tolerance && std::abs(actual.m_iA - expected.m_iA) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.m_iR << ", " << actual.m_iG << ", " << actual.m_iB << ", "
                                         << actual.m_iA << ") for (" << expected.m_iR << ", " << expected.m_iG << ", "
                                         << expected.m_iB << ", " << expected.m_iA << ")";
}
