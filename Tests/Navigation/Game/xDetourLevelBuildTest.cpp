// A level's navigation built from its collision: a multi-tile mesh object
// over a floor in "CollisionSol", a wall and a "CollisionHole" box, built by
// the default builder through BuildAllTiles, then saved and loaded again.
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourCollectors.h"
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"
#include "Common/Navigation/Game/xDetourNavMeshGo.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Tests/Navigation/xDetourTestFixtures.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A shape list whose editor folder a test names.
class xCFolderShapeListGo : public xCPhysicStaticShapeListGo
{
public:
    explicit xCFolderShapeListGo(char const* folder) : m_sFolder(xCTStr<char>(folder)) {}
    using xCGameObject::GetTvFolderName;
    // Replaces only the overload that takes an icon texture and leaves that texture as it was. An
    // override hides the base class's other overloads of this name, hence the using declaration
    // above.
    xCTString<char> GetTvFolderName(xCTResourcePtr<xCTexture>&) const override { return m_sFolder; }
    xCTString<char> m_sFolder;
};

// The straight path between two points, empty when there is none.
std::vector<xCVec3> StraightPath(dtNavMesh const& mesh, xCVec3 const& from, xCVec3 const& to)
{
    std::vector<xCVec3> vPath;
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(&mesh, 2048)))
        return vPath;
    dtQueryFilter const oFilter;
    // Half sizes of the search box: 1 to each side on the ground and 2 up and down. With no
    // polygon inside it the reference stays 0, and the path is reported as empty.
    float const afExt[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef uStart = 0, uEnd = 0;
    float afStart[3], afEnd[3];
    // Passing the address of m_fX relies on the vector's three floats lying next to each other in
    // x, y, z order, which is how Detour reads a point.
    oQuery.findNearestPoly(&from.m_fX, afExt, &oFilter, &uStart, afStart);
    oQuery.findNearestPoly(&to.m_fX, afExt, &oFilter, &uEnd, afEnd);
    if (!uStart || !uEnd)
        return vPath;
    dtPolyRef auPolys[256];
    int iPolys = 0;
    // Detour also reports success for a partial path, which ends at the polygon nearest to the
    // goal. Comparing the last polygon with uEnd turns such a path into "none".
    if (dtStatusFailed(oQuery.findPath(uStart, uEnd, afStart, afEnd, &oFilter, auPolys, &iPolys, 256)) || !iPolys ||
        auPolys[iPolys - 1] != uEnd)
        return vPath;
    float afPoints[256 * 3];
    int iPoints = 0;
    // The two null arguments are optional outputs for point flags and polygon references. If the
    // call fails, iPoints is still 0 and the path stays empty.
    oQuery.findStraightPath(afStart, afEnd, auPolys, iPolys, afPoints, nullptr, nullptr, &iPoints, 256);
    for (int i = 0; i < iPoints; ++i)
        vPath.emplace_back(afPoints[i * 3], afPoints[i * 3 + 1], afPoints[i * 3 + 2]);
    return vPath;
}

void xDetourTestExpectNear(xCVec3 const& a, xCVec3 const& b)
{
    EXPECT_NEAR(a.m_fX, b.m_fX, 1e-4f);
    EXPECT_NEAR(a.m_fY, b.m_fY, 1e-4f);
    EXPECT_NEAR(a.m_fZ, b.m_fZ, 1e-4f);
}

int PolyCount(xCDetourNavMeshByTiles const& mesh)
{
    dtNavMesh const* const pMesh = mesh.GetNavMesh();
    int iCount = 0;
    // A null mesh ends the loop at once and counts as 0 polygons. getMaxTiles() is the number of
    // tile slots, not of tiles in use, so slots without a header are skipped.
    for (int i = 0; pMesh && i < pMesh->getMaxTiles(); ++i)
        if (dtMeshTile const* pTile = pMesh->getTile(i); pTile && pTile->header)
            iCount += pTile->header->polyCount;
    return iCount;
}

class xDetourLevelBuildTest : public xCPhysicsGameTest
{
protected:
    void SetUp() override
    {
        xCPhysicsGameTest::SetUp();
        m_oScene.AddSceneContext(m_oNavContext);
        // The builder collects its input from this scene, so it has to be set before a test builds
        // anything.
        m_oBuilder.m_pScene = &m_oScene;
        m_oNavContext.GetWorld().SetTriangleBuilder(m_oBuilder);
    }
    void TearDown() override
    {
        // The context is still registered while the base class tears down. It has to be removed
        // here at the latest, because m_oScene belongs to the base class and outlives this
        // fixture's members.
        xCPhysicsGameTest::TearDown();
        m_oScene.RemoveSceneContext(m_oNavContext);
    }

    xCDetourSceneContext m_oNavContext;
    xCDetourMeshTileTriangleBuilderDefault m_oBuilder;
};
} // namespace

TEST_F(xDetourLevelBuildTest, AMultiTileMeshBuildsFromTheLevelsCollisionAndKeepsItThroughSaves)
{
    auto* const pFloor = new xCFolderShapeListGo("CollisionSol");
    pFloor->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    // The wall: x from -1 to 1, 4 m high, z from -3 to 3.
    auto* const pWall = new xCFolderShapeListGo("Walls");
    pWall->GrabShapeList().SetCollisionMeshRef(MeshRef("block.col"));
    // The mesh starts at its own origin and measures 2 by 4 by 6, so this position centres the
    // wall on x = 0 and z = 0.
    pWall->SetInitialPos(xCVec3(-1.0f, 0.0f, -3.0f));
    // The hole: x from 2 to 4, z from 1 on.
    auto* const pHole = new xCFolderShapeListGo("CollisionHole");
    pHole->GrabShapeList().SetCollisionMeshRef(MeshRef("block.col"));
    // Lowered by 2, the 4 m high box spans y from -2 to 2 and so cuts through the floor height
    // instead of standing on it. In z it runs from 1 to 7, past the mesh bounds at 6.
    pHole->SetInitialPos(xCVec3(2.0f, -2.0f, 1.0f));
    auto* const pNav = new xCBasicDetourMultiTileNavMeshGo();
    pNav->GrabNavMesh().m_b3LocalBounds = xCBox3(xCVec3(-6.0f, -2.0f, -6.0f), xCVec3(6.0f, 5.0f, 6.0f));
    AddLevel({pFloor, pWall, pHole, pNav});

    // Has to follow AddLevel, since the build takes its collision from the objects in the scene.
    pNav->BuildAllTiles();
    ASSERT_EQ(pNav->GetRowLength(), 3u);
    ASSERT_EQ(pNav->GetRowsCount(), 3u);
    xCDetourNavMeshByTiles const& rMesh = pNav->GetNavMesh();
    // The corner tile beyond the hole keeps too little floor for a region.
    EXPECT_GE(rMesh.GetInsertedTileCount(), 8);
    int const iPolys = PolyCount(rMesh);
    ASSERT_GT(iPolys, 0);
    // The floor is walkable with the collision area; the hole is not.
    EXPECT_EQ(xDetourTest::FlagsAt(*rMesh.GetNavMesh(), 3.0f, -3.0f), 4);
    // The point (3, 3) lies inside the hole, which covers x from 2 to 4 and z from 1 on. The point
    // (3, -3) above is clear of both the hole and the wall.
    EXPECT_EQ(xDetourTest::FlagsAt(*rMesh.GetNavMesh(), 3.0f, 3.0f), -1);

    // The direct line runs along z = 0 straight through the wall, so a valid path has to go around
    // one of its ends.
    xCVec3 const v3From(-4.0f, 0.0f, 0.0f), v3To(4.0f, 0.0f, 0.0f);
    std::vector<xCVec3> const vPath = StraightPath(*rMesh.GetNavMesh(), v3From, v3To);
    // A start and an end alone would be the direct line, so a detour has at least one corner
    // between them.
    ASSERT_GE(vPath.size(), 3u);
    // Around the wall, never inside it grown by the agent radius less one cell.
    float const fGrow = 0.6f - 0.3f;
    // The forbidden area is x from -1.3 to 1.3 and z from -3.3 to 3.3. The comparisons are strict,
    // so a corner exactly on its edge passes. Only the path's points are tested, not the lines
    // between them.
    for (xCVec3 const& p : vPath)
        EXPECT_FALSE(p.m_fX > -1.0f - fGrow && p.m_fX < 1.0f + fGrow && p.m_fZ > -3.0f - fGrow &&
                     p.m_fZ < 3.0f + fGrow)
            << p.m_fX << " " << p.m_fZ;

    xSTestRoundTrip const oTrip = xTestRoundTrip(*pNav);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        // Each copy gets a scene and a context of its own, so it shares no navigation world with
        // the original or with the other copy.
        xCGameScene oScene;
        xCDetourSceneContext oContext;
        oScene.AddSceneContext(oContext);
        {
            // The inner block ends the level's life before the context leaves the scene. The level
            // is also taken out of the scene before it is destroyed.
            xCGameLevel oLevel;
            oLevel.AddGameObject(*static_cast<xCBasicDetourMultiTileNavMeshGo*>(pCopy));
            oScene.AddLevel(oLevel, true);
            xCDetourNavMeshByTiles const& rCopy = static_cast<xCBasicDetourMultiTileNavMeshGo*>(pCopy)->GetNavMesh();
            // Nothing is built here and the level holds no collision, so these polygons can only
            // come from the saved data.
            EXPECT_EQ(PolyCount(rCopy), iPolys);
            std::vector<xCVec3> const vCopyPath = StraightPath(*rCopy.GetNavMesh(), v3From, v3To);
            // Has to stop the test on a mismatch, because the loop below uses the indices of vPath
            // for both paths.
            ASSERT_EQ(vCopyPath.size(), vPath.size());
            for (size_t i = 0; i < vPath.size(); ++i)
                xDetourTestExpectNear(vCopyPath[i], vPath[i]);
            oScene.RemoveLevel(oLevel);
        }
        oScene.RemoveSceneContext(oContext);
    }
}

TEST_F(xDetourLevelBuildTest, WithoutAllCollisionShapesTheFoldersChooseWhatTheDefaultBuilderTakes)
{
    auto* const pPlain = new xCFolderShapeListGo("Collision");
    auto* const pSol = new xCFolderShapeListGo("CollisionSol");
    auto* const pHole = new xCFolderShapeListGo("CollisionHole");
    // All three lists share one mesh, so only the folder name can make the builder treat them
    // differently.
    for (xCFolderShapeListGo* pGo : {pPlain, pSol, pHole})
        pGo->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    // Not registered: its mesh has not loaded.
    xCFolderShapeListGo oLoading("CollisionSol");
    oLoading.GrabShapeList().SetCollisionMeshRef(MeshRef("block.col"));
    AddLevel({pPlain, pSol, pHole});

    xCDetourNavMeshByTiles oMesh;
    // With this flag off, the folder names decide which shapes are taken.
    oMesh.m_bUseAllCollisionShapes = false;
    xCParamInDetourTriangleBuilder oIn;
    oIn.m_pNavMesh = &oMesh;
    oIn.m_b3TileBounds = xCBox3(xCVec3(-10, -10, -10), xCVec3(10, 10, 10));
    xCParamOutDetourTriangleBuilder oOut;
    // Calls the builder directly, so the checks see the collected meshes and marks before any
    // navigation mesh is made of them.
    m_oBuilder.Build(oIn, oOut);
    // The floor of "CollisionSol" as walkable collision, the hole as one blocking mark.
    ASSERT_EQ(oOut.m_vpMeshes.GetCount(), 1u);
    for (xUInt8 u8Flags : oOut.m_vu8TriangleFlags)
        EXPECT_EQ(u8Flags, xCDetourMeshTileTriangleBuilderDefault::c_u8CollisionArea);
    // Three lists give one mesh and one mark, so the list in plain "Collision" adds neither.
    ASSERT_EQ(oOut.m_vAreaMarks.GetCount(), 1u);
    EXPECT_EQ(oOut.m_vAreaMarks[0].m_u8Flags, 0);
    // The mask 0x3F covers the six low bits, and the flags value above sets none of them.
    EXPECT_EQ(oOut.m_vAreaMarks[0].m_u8FlagsMask, 0x3F);

    xCParamOutDetourTriangleBuilder oLoadingOut;
    // Both collectors are called on the list itself, since it is in no level. A mesh that has not
    // loaded has to give no output at all, neither triangles nor a mark.
    xDetourCollectMeshesTransformsForShapeList(oLoading.GetShapeList(), oIn, oLoadingOut, 4);
    xDetourCollectMarkAreaFromShapeList(oLoading.GetShapeList(), oIn, oLoadingOut);
    EXPECT_TRUE(oLoadingOut.IsEmpty());
    EXPECT_TRUE(oLoadingOut.m_vAreaMarks.IsEmpty());
}

TEST_F(xDetourLevelBuildTest, AGeometryInADetourFolderWithoutLabelsBlocks)
{
    class xCGeometryGo : public xCPosRotGo
    {
    public:
        xCGeometryGo() { AddOwnedComponent(*new xCGoCptGeometry(), xCTStr<char>()); }
        using xCGameObject::GetTvFolderName;
        // The name is the bare prefix with no label behind it, which is the case under test.
        xCTString<char> GetTvFolderName(xCTResourcePtr<xCTexture>&) const override { return xCTString<char>("Detour_"_xs); }
    };
    auto* const pGo = new xCGeometryGo();
    AddLevel({pGo});
    xCDetourNavMeshByTiles oMesh;
    oMesh.m_bUseAllCollisionShapes = false;
    xCParamInDetourTriangleBuilder oIn;
    oIn.m_pNavMesh = &oMesh;
    oIn.m_b3TileBounds = xCBox3(xCVec3(-10, -10, -10), xCVec3(10, 10, 10));
    xCParamOutDetourTriangleBuilder oOut;
    m_oBuilder.Build(oIn, oOut);
    // IsEmpty() holds although the next check finds a mark, so it does not cover area marks. They
    // always need a check of their own.
    EXPECT_TRUE(oOut.IsEmpty());
    ASSERT_EQ(oOut.m_vAreaMarks.GetCount(), 1u);
    EXPECT_EQ(oOut.m_vAreaMarks[0].m_u8Flags, 0);
}

// The single mesh builds from the shape lists whose folder names hold its
// selection text, and from every list while the text is empty.
TEST_F(xDetourLevelBuildTest, TheSingleMeshBuildsFromTheFoldersItSelects)
{
    auto* const pFloor = new xCFolderShapeListGo("CollisionSol");
    pFloor->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    auto* const pMesh = new xCBasicDetourNavMeshGo();
    pMesh->m_bUseCollision = true;
    AddLevel({pFloor, pMesh});
    struct xSCase
    {
        char const* m_szSelect;
        // "Sol" is part of "CollisionSol" and "Roof" is not. The order matters: the same object is
        // built again each time, so the last case also shows that a build without input leaves no
        // polygons from the one before.
        bool m_bBuilds;
    } const aCases[] = {{"", true}, {"Sol", true}, {"Roof", false}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szSelect);
        pMesh->m_sGoSelect = rCase.m_szSelect;
        pMesh->Ui_Build();
        EXPECT_EQ(pMesh->m_oSingleNavMesh.GetPolyCount() > 0, rCase.m_bBuilds);
    }
}

// A second single mesh that the editor builds becomes the world's mesh; its
// leaving the scene must not leave the world pointing at it.
TEST_F(xDetourLevelBuildTest, ASecondSingleMeshBuiltInTheEditorLeavesTheWorldWithIt)
{
    auto* const pFloor = new xCFolderShapeListGo("CollisionSol");
    pFloor->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    auto* const pFirst = new xCBasicDetourNavMeshGo();
    auto* const pSecond = new xCBasicDetourNavMeshGo();
    pSecond->m_bUseCollision = true;
    AddLevel({pFloor, pFirst});
    // The second mesh goes into a level of its own so that it can be removed while the first one
    // stays.
    xCGameLevel& rSecond = AddLevel({pSecond});
    xCDetourWorld& rWorld = m_oNavContext.GetWorld();
    // The mesh that came first holds the world's place. Adding the second does not replace it, and
    // the second gets no crowd.
    ASSERT_EQ(rWorld.m_pSingleNavMesh, &pFirst->m_oSingleNavMesh);
    ASSERT_EQ(pSecond->m_pCrowd, nullptr);
    pSecond->Ui_Build();
    ASSERT_EQ(rWorld.m_pSingleNavMesh, &pSecond->m_oSingleNavMesh);
    m_oScene.RemoveLevel(rSecond);
    // The world is left without a mesh. It does not fall back to the first one, although that is
    // still in the scene and keeps its crowd.
    EXPECT_EQ(rWorld.m_pSingleNavMesh, nullptr);
    EXPECT_NE(pFirst->m_pCrowd, nullptr);
}
