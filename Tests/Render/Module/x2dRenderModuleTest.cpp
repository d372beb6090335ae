// The 2-D module base and the drawer on a recording back end: the pixel
// projection, quad batches, scissors of clips, rectangles, strips, arrows,
// nine-slices, the UV helpers and the drawer's transform and clip record.
#include "Common/Render/Module/x2dDrawer.h"
#include "Common/Render/Module/x2dRenderModule.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
xCTResourcePtr<xCTexture> MakeTexture(unsigned width, unsigned height)
{
    // The texture gets a size and no pixels, which is enough here because only its dimensions
    // enter the UV arithmetic.
    xCTResourcePtr<xCTexture> pTexture = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pTexture->_SetDimensions(xCUInt2(width, height));
    return pTexture;
}

class x2dRenderModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        // 96 texels are three slices of 32, so nine-slice borders fall on UV thirds.
        m_pTexture = MakeTexture(96, 96);
        // Solid rectangles are drawn as quads with this texture, so the module needs it before any
        // of them.
        m_oModule.m_pWhite = MakeTexture(1, 1);
    }
    void TearDown() override
    {
        // The handles are released first, so that the library can let go of the textures when it
        // is flushed and cleared.
        m_pTexture.Release();
        m_oModule.m_pWhite.Release();
        g_oTextureLibrary.FlushPendingResources();
        g_oTextureLibrary.Clear();
    }

    xC2dUvRect Quad(float x0, float y0, float x1, float y1) const
    {
        xC2dUvRect oRect;
        // The quad covers the whole texture in white; tests replace only what they look at.
        oRect.SetUvCell(0.0f, 0.0f, 1.0f, 1.0f);
        oRect.m_v2Min = xCVec2(x0, y0);
        oRect.m_v2Max = xCVec2(x1, y1);
        oRect.m_oColor = xCColor(1, 1, 1, 1);
        return oRect;
    }

    // Each test gets its own recording module, with empty records and registered as the singleton
    // that drawers find.
    xCRecording2dModule m_oModule;
    xCTResourcePtr<xCTexture> m_pTexture;
    xCColor const m_oRed{1, 0, 0, 1};
};

void ExpectNear(xCVec2 const& actual, xCVec2 const& expected)
{
    // Used where division or trigonometry may leave rounding behind; values that must be exact are
    // compared with EXPECT_EQ.
    EXPECT_NEAR(actual.m_fX, expected.m_fX, 1e-5f);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, 1e-5f);
}
} // namespace

TEST_F(x2dRenderModuleTest, TheModuleIsTheSingletonWhileItLives)
{
    EXPECT_EQ(xCTSingleton<xI2dRenderModule>::GetInstance(), &m_oModule);
    EXPECT_EQ(m_oModule.GetClassId(), 0x019FD28Fu);
    {
        xCRecording2dModule oOther;
        EXPECT_EQ(xCTSingleton<xI2dRenderModule>::GetInstance(), &oOther);
    }
    // The later module does not give the place back. Once it is destroyed the pointer is null,
    // although m_oModule is still alive.
    EXPECT_EQ(xCTSingleton<xI2dRenderModule>::GetInstance(), nullptr);
}

TEST_F(x2dRenderModuleTest, ProjectionMapsPixelZeroToTheTopLeft)
{
    // Pixel y runs down and clip y runs up, so the vertical axis flips. For the centre, x is 2 ×
    // 100 / 200 - 1 = 0 and y is 1 - 2 × 50 / 100 = 0.
    xCMatrix2 const m2Proj = xI2dRenderModule::Build2dProjection(xCUInt2(200, 100));
    struct xSCase
    {
        xCVec2 m_v2Pixel;
        xCVec2 m_v2Clip;
    };
    xSCase const aCases[] = {
        {{0, 0}, {-1, 1}}, {{200, 100}, {1, -1}}, {{100, 50}, {0, 0}}, {{200, 0}, {1, 1}}, {{0, 100}, {-1, -1}}};
    for (xSCase const& oCase : aCases)
        ExpectNear(m2Proj.TransformPoint(oCase.m_v2Pixel), oCase.m_v2Clip);
}

TEST_F(x2dRenderModuleTest, QuadListsBecomeBoundedTriangleBatches)
{
    // Only the first quad has its own corners and UVs. The others bring the count to 100, which
    // still fits one batch of 6 × 100 vertices.
    std::vector<xC2dUvRect> vQuads(100, Quad(0, 0, 1, 1));
    vQuads[0] = Quad(10, 20, 30, 40);
    vQuads[0].SetUvCell(0.1f, 0.2f, 0.3f, 0.4f);
    m_oModule.Draw2DTexures(m_pTexture, vQuads.data(), 100, true);
    ASSERT_EQ(m_oModule.m_vBatches.size(), 1u);
    EXPECT_EQ(m_oModule.m_vBatches[0].m_uVertices, 600u);
    // A, (B.x, A.y), B and A, B, (A.x, B.y).
    xCVec2 const av2Positions[6] = {{10, 20}, {30, 20}, {30, 40}, {10, 20}, {30, 40}, {10, 40}};
    xCVec2 const av2Uvs[6] = {{0.1f, 0.2f}, {0.3f, 0.2f}, {0.3f, 0.4f}, {0.1f, 0.2f}, {0.3f, 0.4f}, {0.1f, 0.4f}};
    for (unsigned i = 0; i < 6; ++i)
    {
        EXPECT_EQ(m_oModule.m_vBatches[0].m_vPositions[i], av2Positions[i]);
        EXPECT_EQ(m_oModule.m_vBatches[0].m_vUvs[i], av2Uvs[i]);
    }

    // However many quads come, a batch stays within its bound and none is lost.
    m_oModule.m_vBatches.clear();
    // Three batches are right only while c_uMaxQuads lies between 834 and 1,249; outside that
    // range the expected count has to change with it.
    std::vector<xC2dUvRect> const vMany(2500, Quad(0, 0, 1, 1));
    m_oModule.Draw2DTexures(m_pTexture, vMany.data(), 2500, false);
    ASSERT_EQ(m_oModule.m_vBatches.size(), 3u);
    EXPECT_EQ(m_oModule.m_vBatches[0].m_uVertices, 6u * xC2dQuadVertices::c_uMaxQuads);
    EXPECT_EQ(m_oModule.m_vBatches[1].m_uVertices, 6u * xC2dQuadVertices::c_uMaxQuads);
    // The last batch carries just the remainder, and the blend flag has to reach it as well as the
    // first.
    EXPECT_EQ(m_oModule.m_vBatches[2].m_uVertices, 6u * (2500 - 2 * xC2dQuadVertices::c_uMaxQuads));
    EXPECT_FALSE(m_oModule.m_vBatches[2].m_bBlend);
}

TEST_F(x2dRenderModuleTest, ClipsBecomeScissorsClampedToTheView)
{
    struct xSCase
    {
        char const* m_szWhat;
        xCInt2 m_i2Pos;
        xCInt2 m_i2Size;
        // The scissor is x, y, width, height, with y counted from the bottom of the view. For a
        // clip at (5, 5) of size 10 × 10, x is 5 - 1 = 4, y is 100 - 5 - 10 - 1 = 84, and both
        // sides are 11.
        xCIntRect m_oScissor;
        bool m_bDraws;
    };
    // The view is 100 × 100.
    xSCase const aCases[] = {
        {"inside: one pixel wider and taller, from the bottom", {5, 5}, {10, 10}, {4, 84, 11, 11}, true},
        {"the whole view", {0, 0}, {100, 100}, {0, 0, 100, 100}, true},
        {"over the top-left corner", {-10, -10}, {30, 30}, {0, 79, 20, 21}, true},
        {"right of the view", {200, 5}, {10, 10}, {100, 84, 0, 11}, false},
        {"below the view", {5, 300}, {10, 10}, {4, 0, 11, 0}, false},
        {"negative size", {5, 5}, {-10, 10}, {4, 84, 0, 11}, false},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        xCIntRect oScissor;
        // Clamping comes after the extra pixel. At -10 with size 30 the clip covers x from -11 to
        // 20, cut to 0 to 20, and y from 79 to 110, cut to 79 to 100, hence 20 × 21. The scissor
        // is filled in even when the result is false.
        EXPECT_EQ(xI2dRenderModule::ComputeScissor(xCUInt2(100, 100), oCase.m_i2Pos, oCase.m_i2Size, oScissor),
                  oCase.m_bDraws);
        EXPECT_EQ(oScissor, oCase.m_oScissor);

        // Through a back end: an empty clip skips the drawing until it is lifted.
        m_oModule.m_vQuads.clear();
        m_oModule.Enable2dClipping(xCTResourcePtr<xCGfxView>(), oCase.m_i2Pos, oCase.m_i2Size);
        // In the first case this rectangle lies outside the clip and is still recorded. Only an
        // empty clip stops a draw; all other cutting is left to the scissor.
        m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(1, 1), m_oRed);
        EXPECT_EQ(m_oModule.m_vQuads.size(), oCase.m_bDraws ? 1u : 0u);
        m_oModule.Disable2dClipping();
        m_oModule.Draw2DRect(xCVec2(0, 0), xCVec2(1, 1), m_oRed);
        // Lifting the clip adds exactly one quad, so the one skipped earlier is lost and not drawn
        // late.
        EXPECT_EQ(m_oModule.m_vQuads.size(), oCase.m_bDraws ? 2u : 1u);
    }
}

TEST_F(x2dRenderModuleTest, RectanglesAreWhiteBlendedQuadsAndFourClockwiseLines)
{
    // The second vector is a size, not a corner: (5, 6) plus (10, 20) gives the maximum (15, 26).
    m_oModule.Draw2DRect(xCVec2(5, 6), xCVec2(10, 20), m_oRed);
    xCColor const aColours[4] = {m_oRed, xCColor(0, 1, 0, 1), xCColor(0, 0, 1, 1), xCColor(1, 1, 1, 1)};
    m_oModule.Draw2DGradientRect(xCVec2(1, 2), xCVec2(3, 4), aColours);
    ASSERT_EQ(m_oModule.m_vBatches.size(), 2u);
    EXPECT_EQ(m_oModule.m_vBatches[0].m_pTexture, m_oModule.m_pWhite.Get());
    EXPECT_TRUE(m_oModule.m_vBatches[0].m_bBlend);
    xC2dUvRect const& oRect = m_oModule.m_vQuads[0];
    EXPECT_EQ(oRect.m_v2Min, xCVec2(5, 6));
    EXPECT_EQ(oRect.m_v2Max, xCVec2(15, 26));
    EXPECT_EQ(oRect.m_av2Uv[0], xCVec2(0, 0));
    EXPECT_EQ(oRect.m_av2Uv[2], xCVec2(1, 1));
    EXPECT_EQ(oRect.m_oColor, m_oRed);
    // The gradient fills with its first colour.
    EXPECT_EQ(m_oModule.m_vQuads[1].m_oColor, m_oRed);
    EXPECT_EQ(m_oModule.m_vQuads[1].m_v2Max, xCVec2(4, 6));

    m_oModule.Draw2DLineRect(xCVec2(1, 2), xCVec2(10, 20), 3, m_oRed);
    // The first corner is repeated at the end, so line i runs from entry i to entry i + 1 and the
    // fourth line closes the outline.
    xCVec2 const av2Corners[5] = {{1, 2}, {11, 2}, {11, 22}, {1, 22}, {1, 2}};
    ASSERT_EQ(m_oModule.m_vLines.size(), 4u);
    for (unsigned i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_oModule.m_vLines[i].m_v2A, av2Corners[i]);
        EXPECT_EQ(m_oModule.m_vLines[i].m_v2B, av2Corners[i + 1]);
        EXPECT_EQ(m_oModule.m_vLines[i].m_fWidth, 3.0f);
    }
}

TEST_F(x2dRenderModuleTest, LineStripsAndArrows)
{
    xCVec2 const av2Points[3] = {{0, 0}, {10, 0}, {10, 10}};
    // One point or none makes no segment, with and without the scale and offset arguments.
    m_oModule.Draw2DLineStrip(av2Points, 1, 1, m_oRed);
    m_oModule.Draw2DLineStrip(av2Points, 0, 1, m_oRed, 2, xCVec2(1, 1));
    EXPECT_TRUE(m_oModule.m_vLines.empty());
    // Points are scaled first and then shifted: (10, 0) × 2 + (1, 1) = (21, 1). The width of 2 is
    // not scaled along with them.
    m_oModule.Draw2DLineStrip(av2Points, 3, 2, m_oRed, 2, xCVec2(1, 1));
    ASSERT_EQ(m_oModule.m_vLines.size(), 2u);
    EXPECT_EQ(m_oModule.m_vLines[0].m_v2B, xCVec2(21, 1));
    EXPECT_EQ(m_oModule.m_vLines[1].m_v2B, xCVec2(21, 21));
    EXPECT_EQ(m_oModule.m_vLines[1].m_fWidth, 2.0f);

    struct xSCase
    {
        xCVec2 m_v2From;
        xCVec2 m_v2To;
        xCVec2 m_v2Barb1;
        xCVec2 m_v2Barb2;
    };
    // Barbs end 2h back along the shaft and h to the side (h = 2); a shaft
    // too short to scale keeps its difference.
    xSCase const aCases[] = {
        {{0, 0}, {10, 0}, {6, -2}, {6, 2}},
        {{5, 5}, {5, 25}, {7, 21}, {3, 21}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
    };
    for (xSCase const& oCase : aCases)
    {
        m_oModule.m_vLines.clear();
        m_oModule.Draw2DArrow(oCase.m_v2From, oCase.m_v2To, 2, 1, m_oRed);
        // Even the shaft without length sends three lines, all lying on its single point.
        ASSERT_EQ(m_oModule.m_vLines.size(), 3u);
        EXPECT_EQ(m_oModule.m_vLines[0].m_v2A, oCase.m_v2From);
        EXPECT_EQ(m_oModule.m_vLines[0].m_v2B, oCase.m_v2To);
        EXPECT_EQ(m_oModule.m_vLines[1].m_v2A, oCase.m_v2To);
        ExpectNear(m_oModule.m_vLines[1].m_v2B, oCase.m_v2Barb1);
        ExpectNear(m_oModule.m_vLines[2].m_v2B, oCase.m_v2Barb2);
    }
}

TEST_F(x2dRenderModuleTest, TiledNineSliceComputesItsTilesAndSendsOneList)
{
    // 32-texel corners of a 96-texel texture, a 160 × 160 destination with
    // 32-pixel corners: (160 - 64) / 32 = 3 tiles each way.
    m_oModule.Draw2DSplitBitmap(m_pTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                xCInt2(32, 32), xCInt2(128, 128), xCInt2(10, 20), xCInt2(170, 180), xCUInt2(0, 0),
                                m_oRed);
    ASSERT_EQ(m_oModule.m_vBatches.size(), 1u);
    std::vector<xC2dUvRect> const& vQuads = m_oModule.m_vQuads;
    // Nine middle tiles, three on each of the four sides and four corners make 25 quads. The tile
    // count (0, 0) passed above asks the module to compute the counts.
    ASSERT_EQ(vQuads.size(), 9u + 4 * 3 + 4);
    // Corner, three top tiles, corner; three left tiles; nine middles column by column.
    EXPECT_EQ(vQuads[0].m_v2Min, xCVec2(10, 20));
    EXPECT_EQ(vQuads[0].m_v2Max, xCVec2(42, 52));
    EXPECT_EQ(vQuads[2].m_v2Min, xCVec2(74, 20));
    EXPECT_EQ(vQuads[4].m_v2Min, xCVec2(138, 20));
    EXPECT_EQ(vQuads[4].m_v2Max, xCVec2(170, 52));
    // Index 0 is a corner, 1 to 3 the top, 4 a corner, 5 to 7 the left side, and the middle begins
    // at 8. Index 9 is thus the second tile down in the first column, at y = 20 + 32 + 32 = 84.
    xC2dUvRect const& oMiddle = vQuads[4 + 1 + 3 + 1];
    EXPECT_EQ(oMiddle.m_v2Min, xCVec2(42, 84));
    EXPECT_EQ(oMiddle.m_v2Max, xCVec2(74, 116));
    ExpectNear(oMiddle.m_av2Uv[0], xCVec2(1.0f / 3, 1.0f / 3));
    ExpectNear(oMiddle.m_av2Uv[2], xCVec2(2.0f / 3, 2.0f / 3));
    EXPECT_EQ(vQuads.back().m_v2Min, xCVec2(138, 148));
    EXPECT_EQ(vQuads.back().m_v2Max, xCVec2(170, 180));
    ExpectNear(vQuads.back().m_av2Uv[2], xCVec2(1, 1));
    for (xC2dUvRect const& oQuad : vQuads)
        EXPECT_EQ(oQuad.m_oColor, m_oRed);

    // A count that computes below 1 becomes 1: 9 quads.
    m_oModule.m_vQuads.clear();
    // The middle is 40 - 32 = 8 pixels wide against a tile of 32, which divides to 0. Without the
    // minimum of one tile the middle and the sides would be missing.
    m_oModule.Draw2DSplitBitmap(m_pTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                xCInt2(32, 32), xCInt2(40, 40), xCInt2(0, 0), xCInt2(72, 72), xCUInt2(0, 0), m_oRed);
    EXPECT_EQ(m_oModule.m_vQuads.size(), 9u);
}

TEST_F(x2dRenderModuleTest, TheQuadCacheFlushesAtItsCapacityAndGoesOn)
{
    // 40 × 40 tiles: 1,764 quads through a cache of 256.
    m_oModule.Draw2DSplitBitmap(m_pTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                xCInt2(8, 8), xCInt2(408, 408), xCInt2(0, 0), xCInt2(416, 416), xCUInt2(40, 40),
                                m_oRed);
    EXPECT_EQ(m_oModule.m_vQuads.size(), 40u * 40 + 4 * 40 + 4);
    // This rounds up: 1,764 quads fill six batches of 256 and leave 228 for a seventh, which must
    // be flushed when the call ends.
    EXPECT_EQ(m_oModule.m_vBatches.size(), (1764u + 255) / 256);
    // The cache keeps its memory after drawing, within the fixed limit, until ClearCache gives it
    // up.
    EXPECT_LE(m_oModule.GetQuadCacheCapacity(), xI2dRenderModule::c_uQuadCacheCapacity);
    EXPECT_EQ(m_oModule.m_vQuads.back().m_v2Max, xCVec2(416, 416));
    m_oModule.ClearCache();
    EXPECT_EQ(m_oModule.GetQuadCacheCapacity(), 0u);
}

TEST_F(x2dRenderModuleTest, StretchedNineSlicesKeepCornersAndClampNothing)
{
    // Eight points: the tiled form with one tile.
    m_oModule.Draw2DSplitStretchBitmap(m_pTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                       xCInt2(32, 32), xCInt2(468, 68), xCInt2(0, 0), xCInt2(500, 100), m_oRed);
    ASSERT_EQ(m_oModule.m_vQuads.size(), 9u);
    // With one tile each way the middle is quad 4, after a corner, the top, a corner and the left
    // side. It takes up all the stretch.
    EXPECT_EQ(m_oModule.m_vQuads[4].m_v2Min, xCVec2(32, 32));
    EXPECT_EQ(m_oModule.m_vQuads[4].m_v2Max, xCVec2(468, 68));

    // Six points on a destination smaller than two corners: overlapping
    // corners, an inverted middle.
    m_oModule.m_vQuads.clear();
    m_oModule.Draw2DSplitStretchBitmap(m_pTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                       xCInt2(0, 0), xCInt2(40, 40), m_oRed);
    ASSERT_EQ(m_oModule.m_vQuads.size(), 9u);
    // Only the quads were cleared, so the batch of the first drawing still counts.
    EXPECT_EQ(m_oModule.m_vBatches.size(), 2u);
    EXPECT_EQ(m_oModule.m_vQuads[0].m_v2Max, xCVec2(32, 32));
    EXPECT_EQ(m_oModule.m_vQuads[4].m_v2Min, xCVec2(32, 32));
    // The far corners start at 40 - 32 = 8, before the near ones end at 32. The middle therefore
    // runs from 32 back to 8, and it is passed on like that.
    EXPECT_EQ(m_oModule.m_vQuads[4].m_v2Max, xCVec2(8, 8));
    EXPECT_EQ(m_oModule.m_vQuads[8].m_v2Min, xCVec2(8, 8));
    ExpectNear(m_oModule.m_vQuads[8].m_av2Uv[0], xCVec2(2.0f / 3, 2.0f / 3));
}

TEST_F(x2dRenderModuleTest, UvHelpersTurnTexelsIntoNormalisedCorners)
{
    xCTResourcePtr<xCTexture> const pTexture = MakeTexture(64, 32);
    xC2dQuadUv oUv;
    // The rectangle is position and size: 16 / 64 and 8 / 32 both give 0.25, and (16 + 32) / 64
    // and (8 + 16) / 32 both give 0.75. The second form below takes the two corner points instead.
    oUv.SetAsPixelRect(xCIntRect(16, 8, 32, 16), *pTexture);
    xCVec2 const av2Rect[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(oUv.m_av2Uv[i], av2Rect[i]);
    oUv.SetAsPixelRect(xCInt2(16, 8), xCInt2(48, 24), *pTexture);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(oUv.m_av2Uv[i], av2Rect[i]);

    xCVec2 av2Out[4];
    // Here v runs against the picture: the first corner gets y plus height, 0.5 + 0.25 = 0.75, and
    // the last two get 0.5.
    xComputeUvs(xCFloatRect(0.25f, 0.5f, 0.5f, 0.25f), av2Out);
    xCVec2 const av2Picture[4] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.5f}, {0.25f, 0.5f}};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(av2Out[i], av2Picture[i]);

    // Texel corners of the module's own texture quad.
    m_oModule.Draw2DTexure(pTexture, xCVec2(0, 0), xCVec2(64, 0), xCVec2(64, 32), xCVec2(0, 32), xCVec2(1, 2),
                           xCVec2(3, 4), m_oRed, false);
    ASSERT_EQ(m_oModule.m_vQuads.size(), 1u);
    EXPECT_EQ(m_oModule.m_vQuads[0].m_av2Uv[2], xCVec2(1, 1));
    EXPECT_FALSE(m_oModule.m_vBatches[0].m_bBlend);
}

TEST_F(x2dRenderModuleTest, DrawerTransformsPositionsAsItsTableSays)
{
    xC2dDrawer oDrawer;
    ASSERT_EQ(oDrawer.GetModule(), &m_oModule);
    oDrawer.SetScale(2);
    oDrawer.SetTranslation(xCVec2(10, 5));
    // The position is scaled and shifted, 1 × 2 + 10 = 12 and 1 × 2 + 5 = 7, while the size is
    // only scaled, 3 × 2 = 6.
    oDrawer.Draw2DRect(xCVec2(1, 1), xCVec2(3, 3), m_oRed);
    ASSERT_EQ(m_oModule.m_vQuads.size(), 1u);
    EXPECT_EQ(m_oModule.m_vQuads[0].m_v2Min, xCVec2(12, 7));
    EXPECT_EQ(m_oModule.m_vQuads[0].m_v2Max, xCVec2(18, 13));

    // Lines keep their width; line rectangles and strips scale it.
    oDrawer.Draw2DLine(xCVec2(0, 0), xCVec2(1, 0), 3, m_oRed);
    ASSERT_EQ(m_oModule.m_vLines.size(), 1u);
    EXPECT_EQ(m_oModule.m_vLines[0].m_v2A, xCVec2(10, 5));
    EXPECT_EQ(m_oModule.m_vLines[0].m_v2B, xCVec2(12, 5));
    EXPECT_EQ(m_oModule.m_vLines[0].m_fWidth, 3.0f);
    oDrawer.Draw2DLineRect(xCVec2(0, 0), xCVec2(1, 1), 3, m_oRed);
    EXPECT_EQ(m_oModule.m_vLines[1].m_fWidth, 6.0f);
    // Index 0 still holds the single line, so index 2 is the second edge of the rectangle. It ends
    // at the corner (1, 1), transformed to (12, 7).
    EXPECT_EQ(m_oModule.m_vLines[2].m_v2B, xCVec2(12, 7));

    // Circles ignore the transform: 12 segments from the centre's right.
    m_oModule.m_vLines.clear();
    oDrawer.Draw2DCircle(xCVec2(50, 50), 10, 1, m_oRed);
    ASSERT_EQ(m_oModule.m_vLines.size(), 12u);
    EXPECT_EQ(m_oModule.m_vLines[0].m_v2A, xCVec2(60, 50));
    // The last segment must meet the start of the first; the tolerance allows for the rounding of
    // sine and cosine.
    ExpectNear(m_oModule.m_vLines[11].m_v2B, xCVec2(60, 50));
    oDrawer.Draw2DCircleFilled(xCVec2(50, 50), 10, 1, m_oRed);
    // The fan holds the centre and 13 rim points, one more than the 12 segments, so that it
    // closes.
    ASSERT_EQ(m_oModule.m_vFan.size(), 14u);
    EXPECT_EQ(m_oModule.m_vFan[0], xCVec2(50, 50));

    // Integer points truncate towards zero: 1 × 1.5 - 3.9 = -2.4 gives -2.
    oDrawer.SetScale(1.5f);
    oDrawer.SetTranslation(xCVec2(0.75f, -3.9f));
    EXPECT_EQ(oDrawer._TransformIntPoint(xCInt2(1, 1)), xCInt2(2, -2));
    // A size is scaled but not shifted, and it is cut as well: 3 × 1.5 = 4.5 gives 4.
    EXPECT_EQ(oDrawer._TransformIntSize(xCInt2(10, 3)), xCInt2(15, 4));
    ExpectNear(oDrawer._InvTransformFloatPoint(oDrawer._TransformFloatPoint(xCVec2(7, 9))), xCVec2(7, 9));
    m_oModule.m_vQuads.clear();
    oDrawer.Draw2DTexure(m_pTexture, xCInt2(1, 1), xCInt2(10, 10), m_oRed, true);
    ASSERT_EQ(m_oModule.m_vQuads.size(), 1u);
    EXPECT_EQ(m_oModule.m_vQuads[0].m_v2Min, xCVec2(2, -2));
    // The second pair is a corner point, not a size, so it is shifted too: 10 × 1.5 + 0.75 = 15.75
    // gives 15, and 15 - 3.9 = 11.1 gives 11.
    EXPECT_EQ(m_oModule.m_vQuads[0].m_v2Max, xCVec2(15, 11));
    EXPECT_EQ(m_oModule.m_vQuads[0].m_av2Uv[2], xCVec2(1, 1));
}

TEST_F(x2dRenderModuleTest, DrawerNineSlicesLandWhereTheirTransformedPointsSay)
{
    // The drawer's nine-slices against the module given the points through
    // _TransformIntPoint: the identity passes points on as they are, which
    // must give the same quads, up to and past the ints a float holds exactly.
    struct xSCase
    {
        float m_fScale;
        xCVec2 m_v2Translation;
        xCInt2 m_i2P;
        xCInt2 m_i2Q;
    };
    // A float holds every integer up to 2^24 exactly; beyond that it begins to skip some.
    int const c_iExact = 1 << 24;
    // The rows cover the plain identity, its limits, a translation of negative zero that compares
    // equal to zero, a shift without scale, and real scales with a negative point.
    xSCase const aCases[] = {
        {1, xCVec2(0, 0), xCInt2(10, 20), xCInt2(110, 140)},
        {1, xCVec2(0, 0), xCInt2(-c_iExact, 0), xCInt2(c_iExact, c_iExact)},
        // Past 2^24 the float rounds: 2^24 + 1 lands on 2^24.
        {1, xCVec2(0, 0), xCInt2(0, -c_iExact - 1), xCInt2(c_iExact + 1, 7)},
        {1, xCVec2(-0.0f, -0.0f), xCInt2(3, 4), xCInt2(50, 60)},
        {1, xCVec2(0.5f, -0.5f), xCInt2(3, 4), xCInt2(50, 60)},
        {2, xCVec2(10, 5), xCInt2(3, 4), xCInt2(50, 60)},
        {1.5f, xCVec2(0.75f, -3.9f), xCInt2(-7, 1), xCInt2(9, 11)},
    };
    xCInt2 const a(0, 0), b(6, 6), c(90, 90), d(96, 96);
    for (xSCase const& rCase : aCases)
    {
        xC2dDrawer oDrawer;
        oDrawer.SetScale(rCase.m_fScale);
        oDrawer.SetTranslation(rCase.m_v2Translation);
        // These points serve the module's own calls below, so both sides start from the same
        // transformed integers.
        xCInt2 const oP = oDrawer._TransformIntPoint(rCase.m_i2P), oQ = oDrawer._TransformIntPoint(rCase.m_i2Q);
        m_oModule.m_vQuads.clear();
        // Both overloads are drawn, with six and with eight points, and each gives nine quads,
        // hence the 18 expected below.
        oDrawer.Draw2DSplitStretchBitmap(m_pTexture, a, b, c, d, rCase.m_i2P, rCase.m_i2Q, m_oRed);
        oDrawer.Draw2DSplitStretchBitmap(m_pTexture, a, b, c, d, b, c, rCase.m_i2P, rCase.m_i2Q, m_oRed);
        // The record is copied before it is cleared, because the module's own drawing fills the
        // same vector.
        std::vector<xC2dUvRect> const vDrawn = m_oModule.m_vQuads;
        m_oModule.m_vQuads.clear();
        m_oModule.Draw2DSplitStretchBitmap(m_pTexture, a, b, c, d, oP, oQ, m_oRed);
        m_oModule.Draw2DSplitStretchBitmap(m_pTexture, a, b, c, d, b, c, oP, oQ, m_oRed);
        ASSERT_EQ(vDrawn.size(), 18u);
        ASSERT_EQ(m_oModule.m_vQuads.size(), vDrawn.size());
        for (size_t i = 0; i < vDrawn.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "scale " << rCase.m_fScale << ", quad " << i);
            EXPECT_EQ(vDrawn[i].m_v2Min, m_oModule.m_vQuads[i].m_v2Min);
            EXPECT_EQ(vDrawn[i].m_v2Max, m_oModule.m_vQuads[i].m_v2Max);
        }
    }
    // The rounding case really rounds: the quads are not at the given point.
    xC2dDrawer const oIdentity;
    EXPECT_EQ(oIdentity._TransformIntPoint(xCInt2(c_iExact + 1, 7)), xCInt2(c_iExact, 7));
}

TEST_F(x2dRenderModuleTest, DrawerRotatedWindowAtRestIsTheWholeTexture)
{
    xC2dDrawer oDrawer;
    // Zoom 1 and angle 0 must leave the UV window at the full texture.
    oDrawer.Draw2DTexureSizeRot(m_pTexture, 1, 0, xCInt2(0, 0), xCInt2(10, 10), m_oRed, true);
    ASSERT_EQ(m_oModule.m_vQuads.size(), 1u);
    xCVec2 const av2Whole[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (unsigned i = 0; i < 4; ++i)
        ExpectNear(m_oModule.m_vQuads[0].m_av2Uv[i], av2Whole[i]);
    // Zoom 2 shows the middle half.
    oDrawer.Draw2DTexureSizeRot(m_pTexture, 2, 0, xCInt2(0, 0), xCInt2(10, 10), m_oRed, true);
    // The window stays centred on 0.5 and its width becomes 1 / 2, so it runs from 0.25 to 0.75.
    ExpectNear(m_oModule.m_vQuads[1].m_av2Uv[0], xCVec2(0.25f, 0.25f));
    ExpectNear(m_oModule.m_vQuads[1].m_av2Uv[2], xCVec2(0.75f, 0.75f));
}

TEST_F(x2dRenderModuleTest, DrawerSkipsRepeatedClipsAndUnneededDisables)
{
    xC2dDrawer oDrawer;
    // The drawer knows that it has set no clip, so this call does not reach the module.
    oDrawer.Disable2dClipping();
    EXPECT_EQ(m_oModule.m_uDisables, 0u);
    oDrawer.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(5, 5), xCInt2(10, 10));
    // The rectangle form names the same position and size as the call before it, so it counts as a
    // repeat and no second scissor is set.
    oDrawer.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCIntRect(5, 5, 10, 10));
    ASSERT_EQ(m_oModule.m_vScissors.size(), 1u);
    EXPECT_EQ(m_oModule.m_vScissors[0], xCIntRect(4, 84, 11, 11));
    // One pixel more in height is a different clip and has to be sent.
    oDrawer.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(5, 5), xCInt2(10, 11));
    EXPECT_EQ(m_oModule.m_vScissors.size(), 2u);
    oDrawer.Disable2dClipping();
    oDrawer.Disable2dClipping();
    EXPECT_EQ(m_oModule.m_uDisables, 1u);
    // After a disable the same rectangle reaches the module again.
    oDrawer.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(5, 5), xCInt2(10, 11));
    // Disabling must also forget the remembered rectangle. Otherwise this call would pass for a
    // repeat, and drawing would go on without a clip.
    EXPECT_EQ(m_oModule.m_vScissors.size(), 3u);
}

TEST(x2dDrawerTest, WithoutAModuleNothingHappens)
{
    // The test does without the fixture because that would create a module. The null singleton is
    // the condition for everything that follows.
    ASSERT_EQ(xCTSingleton<xI2dRenderModule>::GetInstance(), nullptr);
    // A drawer may be made and used while no module exists: its calls then return without drawing,
    // and it ends up holding no clip.
    xC2dDrawer oDrawer;
    oDrawer.Draw2DRect(xCVec2(0, 0), xCVec2(1, 1), xCColor(1, 1, 1, 1));
    oDrawer.Draw2DCircle(xCVec2(0, 0), 1, 1, xCColor(1, 1, 1, 1));
    oDrawer.Enable2dClipping(xCTResourcePtr<xCGfxView>(), xCInt2(0, 0), xCInt2(1, 1));
    oDrawer.Disable2dClipping();
    EXPECT_FALSE(oDrawer.HasClip());
}
