// For the tests that draw on Mesa: a quad over the middle half of the
// frame, and one pixel of the GL test context read back and compared with a
// tolerance.
#pragma once

#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Tests/Support/xGlTestContext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Positions -0.5..0.5 in x and y, texture coordinates 0..1.
inline void xBuildCentredQuad(xSTriangleMesh& mesh)
{
    xSVertex* const pVertices = mesh.SetVertexCount(4);
    float const afCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (unsigned i = 0; i < 4; ++i)
    {
        pVertices[i].m_v3Position = xCVec3(afCorners[i][0], afCorners[i][1], 0.0f);
        pVertices[i].m_v2TexCoord = xCVec2(afCorners[i][0] + 0.5f, afCorners[i][1] + 0.5f);
    }
    xSTriangle* const pTriangles = mesh.SetTriangleCount(2);
    xInt32 const ai32Indices[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(static_cast<void*>(pTriangles), ai32Indices, sizeof(ai32Indices));
}
