// Navigation drawing through the GL immediate renderer on Mesa: a tile's box
// seen from above, read back on its outline in its state's colour.
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlImRenderer.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Navigation/Detour/xDetourNavDebugDraw.h"
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Tests/Support/xGlPixelProbe.h"
#include "Tests/Support/xGlTestContext.h"

#include <gtest/gtest.h>

using namespace xDetourTest;

namespace
{
class xDetourNavDebugDrawMesaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        g_pCurrentGlStates = &m_oStates;
        m_oStates.ResetInternalStates();
        m_oStates.Init();
        g_oCGl2dRenderModule.LoadModuleResources();
        ASSERT_TRUE(g_oCGl2dRenderModule.GetColorShader().IsLoaded());
        xGl::Viewport(0, 0, xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight);
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        g_oCGl2dRenderModule.FreeModuleResources();
        g_pCurrentGlStates = _GetFallbackGlStates();
    }

    // Clears the frame, then draws the tile from above with its box's x and z
    // from the centres of pixels 8 to 55.
    void DrawFromAbove(xCDetourMeshTile const& tile, xCDetourNavMeshByTiles const& mesh)
    {
        xCBox3 oBox;
        tile.ComputeWorldAABBox(oBox, mesh.GetConfig());
        float const fLow = -1.0f + 8.5f / 32.0f, fHigh = -1.0f + 55.5f / 32.0f;
        float const ax = (fHigh - fLow) / (oBox.m_v3Max.m_fX - oBox.m_v3Min.m_fX);
        float const az = (fHigh - fLow) / (oBox.m_v3Max.m_fZ - oBox.m_v3Min.m_fZ);
        // Rows are what x, y, z and 1 add to the clip position.
        float const afRows[4][4] = {{ax, 0.0f, 0.0f, 0.0f},
                                    {0.0f, 0.0f, 0.0f, 0.0f},
                                    {0.0f, az, 0.0f, 0.0f},
                                    {fLow - ax * oBox.m_v3Min.m_fX, fLow - az * oBox.m_v3Min.m_fZ, 0.5f, 1.0f}};
        xCMatrix4 m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m.m_aafM[r][c] = afRows[r][c];
        xCGlImRenderer oRenderer;
        oRenderer.SetViewProjection(m);
        oRenderer.m_oFrustum.ComputePlanesFromMatrix(m);
        // The depth buffer clears only while it is written.
        m_oStates.SetDepthWrite(true);
        xGl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        xGl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        tile.DebugDraw(oRenderer, mesh);
        xGl::Finish();
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
};
} // namespace

TEST_F(xDetourNavDebugDrawMesaTest, InsertedTilesOfTheCurrentGenerationShowGreen)
{
    xSWallFloorMesh oFloor;
    ASSERT_GT(oFloor.m_iInserted, 0);
    xCDetourMeshTile const& rTile = *oFloor.m_vpTiles[0];
    DrawFromAbove(rTile, oFloor.m_oMesh);
    EXPECT_TRUE(xRgbaNear(xReadRgba(8, 32), {0, 255, 0, 255})) << "left side of the box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(32, 55), {0, 255, 0, 255})) << "far side of the box";
    EXPECT_TRUE(xRgbaNear(xReadRgba(4, 32), {0, 0, 0, 255})) << "outside the box";

    // A newer build generation: the same tile is yellow.
    ++oFloor.m_oMesh.m_iBuildGeneration;
    DrawFromAbove(rTile, oFloor.m_oMesh);
    EXPECT_TRUE(xRgbaNear(xReadRgba(8, 32), {255, 255, 0, 255}, 8)) << "left side of the box";
}
