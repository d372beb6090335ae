// Navigation debug drawing on the recording renderer: empty meshes, tile
// state colours, quantisation, the tile-data converter, the boundary
// switches and the link colours.
#include "Common/Navigation/Detour/xDetourDebugDraw.h"
#include "Common/Navigation/Detour/xDetourNavDebugDraw.h"
#include "Common/Navigation/Detour/xDetourNavMesh.h"
#include "Common/Navigation/Detour/xDetourOffMeshLink.h"
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace xDetourTest;
using xRenderTest::xCRecordingImRenderer;

namespace
{
// Counts the recorded calls whose name matches exactly. A misspelt name gives 0, so tests that
// expect no calls check the whole list for emptiness instead.
size_t CountCalls(xCRecordingImRenderer const& renderer, char const* name)
{
    size_t uCount = 0;
    for (auto const& rCall : renderer.m_aCalls)
        uCount += rCall.m_sName == name ? 1 : 0;
    return uCount;
}

// Compares red, green and blue exactly and leaves alpha out. That suits colours handed on
// unchanged or computed twice by the same function; other computed colours need a tolerance.
bool SameColor(xCColor const& a, xCColor const& b)
{
    return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB;
}
} // namespace

TEST(xDetourNavDebugDrawTest, AMeshWithoutPolygonsDrawsNothing)
{
    xSTestTiledMesh oMesh(PathTilesBox(2, 2));
    // The tiles are linked into the grid but not built, so the mesh has a grid without a single
    // polygon.
    oMesh.AddAllTiles();
    oMesh.m_oMesh.m_bDrawNavMesh = true;
    xCRecordingImRenderer oRenderer;
    oMesh.m_oMesh.m_bDebugMeshDirty = true;
    oMesh.m_oMesh.DebugDraw(oRenderer);
    // Drawing must not even hand an empty triangle mesh to the renderer.
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
}

TEST(xDetourNavDebugDrawTest, TilesShowTheirStateAndBoundariesFollowTheSwitches)
{
    xSWallFloorMesh oFloor;
    xCDetourMeshTile& rTile = *oFloor.m_vpTiles[0];
    EXPECT_TRUE(SameColor(rTile.GetStateColor(oFloor.m_oMesh), xColors::Green));
    // A newer generation: the inserted tile is of an older build.
    ++oFloor.m_oMesh.m_iBuildGeneration;
    EXPECT_TRUE(SameColor(rTile.GetStateColor(oFloor.m_oMesh), xColors::Yellow));
    // Puts the generation back so that the drawing below sees the tile as current again.
    --oFloor.m_oMesh.m_iBuildGeneration;
    xCRecordingImRenderer oBoxes;
    rTile.DebugDraw(oBoxes, oFloor.m_oMesh);
    EXPECT_EQ(CountCalls(oBoxes, "DrawAABox"), 1u);

    xCRecordingImRenderer oWith, oWithout;
    // The same mesh is drawn twice, with inner boundaries and without. Only the number of lines is
    // compared, because the exact count depends on how the floor is split into polygons.
    oFloor.m_oMesh.m_bDrawInnerBoundaries = true;
    oFloor.m_oMesh.m_bDebugMeshDirty = true;
    oFloor.m_oMesh.DebugDraw(oWith);
    // The mesh is not marked dirty again, so the lines have to follow the switch without that
    // help.
    oFloor.m_oMesh.m_bDrawInnerBoundaries = false;
    oFloor.m_oMesh.DebugDraw(oWithout);
    size_t const uWith = CountCalls(oWith, "DrawLine"), uWithout = CountCalls(oWithout, "DrawLine");
    // Without this check, a switch that turned off the outer boundary as well would go unnoticed.
    EXPECT_GT(uWithout, 0u);
    EXPECT_GT(uWith, uWithout);
    EXPECT_GT(CountCalls(oWith, "DrawTriangleMesh"), 0u);

    // One outline per polygon around the box.
    xCRecordingImRenderer oPolys;
    oFloor.m_oMesh.DrawPolysWithPositionAndExtend(xCBox3(xCVec3(1, -1, 1), xCVec3(3, 1, 3)), oPolys,
                                                 xCImDrawOpt::DefaultValues);
    EXPECT_GT(CountCalls(oPolys, "DrawPolygon"), 0u);
}

// Detour stores box corners as 16-bit steps, with even minima and odd maxima. A minimum and a
// maximum can then never be equal, so a box made from a single point still has an extent.
TEST(xDetourNavDebugDrawTest, QuantisationClampsAndKeepsItsParity)
{
    xCVec3 const v3Min(0.0f, 0.0f, 0.0f), v3Max(10.0f, 10.0f, 10.0f);
    xUInt16 au16Min[3], au16Max[3];
    // With factor 2, -5 is clamped to 0 and gives 0; 20 is clamped to 10 and gives 20, made odd as
    // 21.
    xDetourQuantize(xCVec3(-5.0f, 3.3f, 20.0f), 2.0f, v3Min, v3Max, au16Min, au16Max);
    EXPECT_EQ(au16Min[0], 0);
    EXPECT_EQ(au16Max[2], 21);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(au16Min[i] % 2, 0) << i;
        EXPECT_EQ(au16Max[i] % 2, 1) << i;
        EXPECT_LE(au16Min[i], au16Max[i]);
    }
    xCVec3 v3Back;
    xDetourDequantize(au16Min, 2.0f, v3Min, v3Back);
    // 3.3 * 2 = 6.6 is cut to the even 6, and 6 / 2 = 3.0. Going back gives the lower edge of the
    // step, not the original value.
    EXPECT_FLOAT_EQ(v3Back.m_fY, 3.0f);
    // A factor of 0: the empty box.
    xDetourQuantize(xCVec3(1.0f, 1.0f, 1.0f), 0.0f, v3Min, v3Max, au16Min, au16Max);
    // A minimum above its maximum overlaps nothing, so such a box cannot match a query by
    // accident.
    EXPECT_GT(au16Min[0], au16Max[0]);
}

TEST(xDetourNavDebugDrawTest, TileDataBecomesTrianglesOnlyWhenItReads)
{
    xSWallFloorMesh oFloor;
    xCDetourMeshTile const& rTile = *oFloor.m_vpTiles[0];
    // The damage below writes to bytes 4, 28 and 29, which must lie inside the data.
    ASSERT_GT(rTile.GetDataSize(), 100);
    xSTriangleMesh oMesh;
    EXPECT_TRUE(xDetourBuildTriangleMeshFromMeshData(rTile.GetData(), rTile.GetDataSize(), oMesh));
    EXPECT_GT(oMesh.GetNbTriangles(), 0u);
    // Works on a copy, so the tile in the mesh keeps its intact data.
    std::vector<unsigned char> vData(rTile.GetData(), rTile.GetData() + rTile.GetDataSize());
    // Another version, then counts that overrun the data: nothing added.
    for (auto const& fDamage : {std::function<void()>([&] { vData[4] = 6; }),
                                std::function<void()>([&] {
                                    // Both kinds of damage act on one buffer in turn. The version,
                                    // whose low byte is byte 4 of Detour's header, goes back to 7
                                    // first; otherwise the second case would be refused for its
                                    // version and not for its count.
                                    vData[4] = 7;
                                    // These are the two low bytes of the header's vertex count,
                                    // which becomes at least 65535 and far exceeds what the data
                                    // holds.
                                    vData[28] = 0xFF, vData[29] = 0xFF;
                                })})
    {
        fDamage();
        xSTriangleMesh oDamaged;
        EXPECT_FALSE(xDetourBuildTriangleMeshFromMeshData(vData.data(), int(vData.size()), oDamaged));
        // A refusal must come before the first vertex is added, so the caller's mesh is not left
        // half filled.
        EXPECT_EQ(oDamaged.GetNbVertices(), 0u);
    }
}

TEST(xDetourNavDebugDrawTest, LinksAreRedOutsideTheGridPurpleInItAndGreenAdded)
{
    xSWallFloorMesh oFloor;
    xCDetourOffMeshLink oLink;
    oLink.SetPositions(xCVec3(100.0f, 0.0f, 100.0f), xCVec3(102.0f, 0.0f, 100.0f));
    EXPECT_TRUE(SameColor(oLink.GetDebugColor(oFloor.m_oMesh), xColors::Red));
    // Both ends now lie over the grid, but the link has not been added yet, which is the purple
    // state.
    oLink.SetPositions(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(2.0f, 0.0f, 16.0f));
    EXPECT_TRUE(SameColor(oLink.GetDebugColor(oFloor.m_oMesh), xColors::Purple));
    // Adding the link changes its colour without its positions being touched, so the colour
    // depends on the link's state as well as on its place.
    ASSERT_TRUE(oLink.AddToMesh(oFloor.m_oMesh));
    EXPECT_TRUE(SameColor(oLink.GetDebugColor(oFloor.m_oMesh), xColors::Green));
    xCRecordingImRenderer oRenderer;
    oLink.DebugDraw(oRenderer, oFloor.m_oMesh);
    EXPECT_EQ(CountCalls(oRenderer, "DrawCircle"), 2u);
    ASSERT_EQ(CountCalls(oRenderer, "DrawCircleAxes"), 1u);
    EXPECT_TRUE(SameColor(oRenderer.m_aCalls.back().m_oColor, xColors::Green));
    // The call takes no mesh, so the link has kept the one it was added to. It is taken out while
    // that mesh still exists.
    oLink.RemoveFromMesh();
}

TEST(xDetourNavDebugDrawTest, LightnessStepsKeepTheHue)
{
    for (xCColor const& c : {xColors::Green, xColors::DarkBlue, xColors::Orange, xColors::Gray})
    {
        // A step of 0 still converts to hue and lightness and back, so this checks both
        // conversions. Gray has no hue, which makes it the edge case among the four.
        xCColor const oSame = xDetourRaiseLightness(c, 0.0f);
        EXPECT_NEAR(oSame.m_fR, c.m_fR, 1e-5f);
        EXPECT_NEAR(oSame.m_fG, c.m_fG, 1e-5f);
        EXPECT_NEAR(oSame.m_fB, c.m_fB, 1e-5f);
    }
    // Green at lightness 0.5 raised by 0.1: (0.2, 1, 0.2).
    xCColor const oLight = xDetourRaiseLightness(xColors::Green, 0.1f);
    // At lightness 0.6 and full saturation the channels span 1 - |2 * 0.6 - 1| = 0.8 around 0.6,
    // so they run from 0.2 to 1.0.
    EXPECT_NEAR(oLight.m_fR, 0.2f, 1e-5f);
    EXPECT_NEAR(oLight.m_fG, 1.0f, 1e-5f);
    // A step past the top stops at white instead of leaving the range of a colour.
    xCColor const oWhite = xDetourRaiseLightness(xColors::Gray, 2.0f);
    EXPECT_FLOAT_EQ(oWhite.m_fR, 1.0f);

    xSWallFloorMesh oFloor;
    xSTriangleMesh oMesh;
    oFloor.m_oMesh.BuildDebugDrawTriangleMesh(oMesh);
    ASSERT_GE(oMesh.GetNbTriangles(), 2u);
    // The first triangle of a polygon is the base green; the next one lighter.
    EXPECT_FLOAT_EQ(oMesh.GetVertices()[0].m_oColor.m_fR, 0.0f);
    // Vertices 0 to 2 belong to the first triangle, so vertex 3 opens the second, which the
    // assertion above makes sure is there.
    EXPECT_GT(oMesh.GetVertices()[3].m_oColor.m_fR, 0.0f);
}

// The single mesh draws the detail triangles in dark blue, one lightness step
// further for each next triangle of a polygon; a tile's cache-only drawing
// fills its debug mesh with the same triangles, uncoloured, and draws nothing.
TEST(xDetourNavDebugDrawTest, TheSingleMeshAndATilesCacheHoldTheDetailTriangles)
{
    xCDetourNavMesh oSingle;
    std::unique_ptr<xSTriangleMesh> const pFloor = MakeQuad(0.0f, 0.0f, 20.0f, 20.0f, 0.0f);
    xSTriangleMesh const* const apMeshes[] = {pFloor.get()};
    // The transforms run parallel to the meshes: entry i places mesh i.
    xCMatrix4 const* const apTransforms[] = {&xCMatrix4::Identity};
    ASSERT_TRUE(oSingle.Build(xCTBuffer<xSTriangleMesh const* const>(apMeshes, 1),
                              xCTBuffer<xCMatrix4 const* const>(apTransforms, 1), FloorConfig(20.0f)));
    xCRecordingImRenderer oRenderer;
    oSingle.DebugDraw(oRenderer);
    EXPECT_EQ(CountCalls(oRenderer, "DrawTriangleMesh"), 1u);
    xSTriangleMesh const& rDrawn = oSingle.m_oDebugMesh;
    ASSERT_GE(rDrawn.GetNbTriangles(), 2u);
    // Triangles share no vertices here. The colour sits on the vertex, so a shared one could not
    // carry two lightness steps.
    EXPECT_EQ(rDrawn.GetNbVertices(), 3 * rDrawn.GetNbTriangles()) << "three vertices a triangle";
    EXPECT_TRUE(SameColor(rDrawn.GetVertices()[0].m_oColor, xColors::DarkBlue));
    EXPECT_TRUE(SameColor(rDrawn.GetVertices()[3].m_oColor, xDetourRaiseLightness(xColors::DarkBlue, 0.02f)));

    xSWallFloorMesh oFloor;
    xCDetourMeshTile& rTile = *oFloor.m_vpTiles[0];
    xCRecordingImRenderer oNothing;
    // This overload takes the Detour mesh rather than the tiled mesh; it is the one that fills the
    // tile's cache without drawing.
    rTile.DebugDraw(oNothing, *oFloor.m_oMesh.GetNavMesh());
    EXPECT_TRUE(oNothing.m_aCalls.empty());
    dtMeshTile const* const pTile = oFloor.m_oMesh.GetNavMesh()->getTileByRef(rTile.m_uTileRef);
    ASSERT_NE(pTile, nullptr);
    unsigned uDetail = 0;
    // Detour keeps a detail mesh per polygon, so the tile's triangle count is the sum of their
    // triCount values.
    for (int p = 0; p < pTile->header->polyCount; ++p)
        uDetail += pTile->detailMeshes[p].triCount;
    EXPECT_EQ(rTile.GetDebugMesh().GetNbTriangles(), uDetail);
    // Keeps the comparison above from passing as 0 == 0.
    EXPECT_GT(uDetail, 0u);
}

// The world outlines a polygon on the meshes whose bounds hold the box, in
// the given options, and draws nothing for a box beside every mesh.
TEST(xDetourNavDebugDrawTest, TheWorldOutlinesAPolygonOnTheMeshesAroundTheBox)
{
    xSNavScene oScene;
    xSWallFloorMesh oFloor;
    oScene.World().RegisterNavMesh(oFloor.m_oMesh);
    xCVec3 const v3Pos(2.0f, 0.0f, 2.0f), v3Extent(1.0f, 1.0f, 1.0f);
    unsigned uRef = 0;
    // Takes a real polygon reference from the mesh; the drawing below needs one that the mesh can
    // resolve.
    ASSERT_TRUE(oFloor.m_oMesh.FindPolyRefFromPosition(v3Pos, v3Extent, uRef));
    ASSERT_NE(uRef, 0u);

    xCRecordingImRenderer oDrawn;
    oScene.World().DrawNearestPoly(oDrawn, xCImDrawOpt(xColors::Orange), uRef, v3Pos, v3Extent);
    std::vector<xRenderTest::xSDrawCall> const vOutlines = oDrawn.GetPrimitives("DrawPolygon");
    ASSERT_EQ(vOutlines.size(), 1u);
    EXPECT_TRUE(SameColor(vOutlines[0].m_oColor, xColors::Orange));
    // A vertex is stored as three floats, so nine values make a triangle, the smallest polygon.
    EXPECT_GE(vOutlines[0].m_afValues.size(), 9u) << "at least three vertices";
    EXPECT_EQ(CountCalls(oDrawn, "DrawAABox"), vOutlines[0].m_afValues.size() / 3) << "a small box per vertex";

    xCRecordingImRenderer oBeside;
    // The reference is the same valid one as before. Only the position has moved, which shows that
    // the box decides which meshes are asked.
    oScene.World().DrawNearestPoly(oBeside, xCImDrawOpt(xColors::Orange), uRef, xCVec3(100.0f, 0.0f, 100.0f),
                                   v3Extent);
    EXPECT_TRUE(oBeside.m_aCalls.empty());
    // The mesh is declared after the scene and so is destroyed first. Unregistering it keeps the
    // world from holding a mesh that is gone.
    oScene.World().UnregisterNavMesh(oFloor.m_oMesh);
}
