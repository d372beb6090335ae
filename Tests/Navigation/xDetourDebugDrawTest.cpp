// The debug-draw adapter on the recording renderer: line pairs, one mesh of
// triangles with its options, nothing for points and quads, the height
// offset and the flag colour of areas.
#include "Common/Navigation/Detour/xDetourDebugDraw.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

using xRenderTest::xCRecordingImRenderer;

TEST(xDetourDebugDrawTest, LinesGoInPairsRaisedByTheOffset)
{
    xCRecordingImRenderer oRenderer;
    // The offset of 0.5 is added to the height of every vertex; the last argument turns the
    // wireframe off.
    xCDetourDebugDraw oDraw(oRenderer, 0.5f, false);
    oDraw.begin(DU_DRAW_LINES, 2.0f);
    oDraw.vertex(0.0f, 0.0f, 0.0f, duRGBA(255, 0, 0, 255));
    float const afPos[3] = {1.0f, 1.0f, 1.0f};
    // The three overloads of vertex are used in turn, and all feed the same list.
    oDraw.vertex(afPos, duRGBA(0, 255, 0, 255));
    // The odd last vertex is dropped.
    oDraw.vertex(2.0f, 2.0f, 2.0f, duRGBA(0, 0, 255, 255), 0.5f, 0.5f);
    oDraw.end();
    // Three vertices give one full pair and therefore a single line.
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    xRenderTest::xSDrawCall const& rLine = oRenderer.m_aCalls[0];
    EXPECT_EQ(rLine.m_sName, "DrawLine");
    // The heights 0 and 1 are raised to 0.5 and 1.5.
    EXPECT_FLOAT_EQ(rLine.GetPoint(0).m_fY, 0.5f);
    EXPECT_FLOAT_EQ(rLine.GetPoint(1).m_fY, 1.5f);
    // Width, then the first vertex's colour with alpha 0.5.
    ASSERT_EQ(rLine.m_afValues.size(), 11u);
    // The two points fill values 0 to 5, the width follows at 6 and the colour at 7 to 10. Red 255
    // becomes 1.0, and the alpha is 0.5 although the vertex asked for 255.
    EXPECT_FLOAT_EQ(rLine.m_afValues[6], 2.0f);
    EXPECT_FLOAT_EQ(rLine.m_afValues[7], 1.0f);
    EXPECT_FLOAT_EQ(rLine.m_afValues[8], 0.0f);
    EXPECT_FLOAT_EQ(rLine.m_afValues[10], 0.5f);
    // end() empties the list, so the next begin() does not inherit the dropped vertex.
    EXPECT_EQ(oDraw.GetVertexCount(), 0u);
}

TEST(xDetourDebugDrawTest, TrianglesMakeOneMeshAndPointsOrQuadsNothing)
{
    for (bool bWireframe : {false, true})
    {
        xCRecordingImRenderer oRenderer;
        xCDetourDebugDraw oDraw(oRenderer, 0.0f, bWireframe);
        oDraw.begin(DU_DRAW_TRIS, 3.0f);
        // Six vertices are two triangles, yet they arrive as one mesh call.
        for (int i = 0; i < 6; ++i)
            oDraw.vertex(float(i), 0.0f, float(i % 2), duRGBA(10, 20, 30, 255));
        oDraw.end();
        ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
        xRenderTest::xSDrawCall const& rMesh = oRenderer.m_aCalls[0];
        EXPECT_EQ(rMesh.m_sName, "DrawTriangleMesh");
        EXPECT_FALSE(rMesh.m_oOpt.m_bDepthWrite);
        EXPECT_FLOAT_EQ(rMesh.m_oOpt.m_fLineWidth, 3.0f);
        EXPECT_EQ(rMesh.m_oOpt.m_bWireframe, bWireframe);
        // Blending is the opposite of the wireframe setting, while depth writing is off and the
        // line width of 3 is passed on in both modes.
        EXPECT_EQ(rMesh.m_oOpt.m_bBlend, !bWireframe);
    }
    for (duDebugDrawPrimitives ePrim : {DU_DRAW_POINTS, DU_DRAW_QUADS})
    {
        xCRecordingImRenderer oRenderer;
        xCDetourDebugDraw oDraw(oRenderer, 0.0f, false);
        oDraw.begin(ePrim, 1.0f);
        // Four vertices would be enough for a whole quad or four points, so the empty call list is
        // not due to missing data. The list is still cleared at the end.
        for (int i = 0; i < 4; ++i)
            oDraw.vertex(float(i), 0.0f, 0.0f, 0xFFFFFFFFu);
        oDraw.end();
        EXPECT_TRUE(oRenderer.m_aCalls.empty());
        EXPECT_EQ(oDraw.GetVertexCount(), 0u);
    }
    // Areas take the flags' mixed colour.
    xCRecordingImRenderer oRenderer;
    xCDetourDebugDraw oDraw(oRenderer, 0.0f, false);
    // The alpha here is the full 255; the 0.5 seen on lines is not part of the area colour.
    EXPECT_EQ(oDraw.areaToCol(0x01), _xDetourAreaToCol(0x01, 255));
}
