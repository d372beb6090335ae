// The navigation objects of levels: the single mesh and its crowd, the
// tiled and multi-tile objects, area marks applied without rebuilds, links
// opened and closed, and the collectors' box tests.
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourCrowd.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Navigation/Detour/xDetourNavMesh.h"
#include "Common/Navigation/Game/xDetourAreaMarkGo.h"
#include "Common/Navigation/Game/xDetourCollectors.h"
#include "Common/Navigation/Game/xDetourGame.h"
#include "Common/Navigation/Game/xDetourMeshTileGo.h"
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"
#include "Common/Navigation/Game/xDetourNavMeshGo.h"
#include "Common/Navigation/Game/xDetourOffMeshLinkGo.h"
#include "Tests/Navigation/xDetourPathFixtures.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <gtest/gtest.h>

#include <memory>

using namespace xDetourTest;

namespace
{
// Builds a mesh from a single 20 by 20 quad at height 0 under the identity transform. Build takes
// parallel buffers of mesh and transform pointers, so both have one entry here and stay alive
// until it returns. A failed build is only an EXPECT, so tests that depend on the floor check its
// polygon count or its initialised state themselves.
void BuildFloor(xCDetourNavMesh& mesh)
{
    std::unique_ptr<xSTriangleMesh> const pFloor = MakeQuad(0.0f, 0.0f, 20.0f, 20.0f, 0.0f);
    xSTriangleMesh const* const apMeshes[] = {pFloor.get()};
    xCMatrix4 const* const apTransforms[] = {&xCMatrix4::Identity};
    EXPECT_TRUE(mesh.Build(xCTBuffer<xSTriangleMesh const* const>(apMeshes, 1),
                           xCTBuffer<xCMatrix4 const* const>(apTransforms, 1), FloorConfig(20.0f)));
}

// The objects in a level of their own, registered and post-registered.
struct xSNavLevel : xSNavScene
{
    // The body runs before m_oLevel and the scene of the base are destroyed, so the level leaves
    // the scene while both still exist. A test that removes the level itself must clear m_bAdded,
    // or it would be removed a second time here.
    ~xSNavLevel()
    {
        if (m_bAdded)
            m_pScene->RemoveLevel(m_oLevel);
    }
    // All objects enter the level before the level enters the scene, so objects that refer to each
    // other by name are registered together. Call it once per fixture, since each call adds the
    // same level to the scene again. No test deletes an object that it has passed here.
    void Add(std::initializer_list<xCGameObject*> objects)
    {
        for (xCGameObject* pObject : objects)
            m_oLevel.AddGameObject(*pObject);
        m_pScene->AddLevel(m_oLevel, true);
        m_bAdded = true;
    }
    xCGameLevel m_oLevel;
    bool m_bAdded = false;
};
} // namespace

TEST(xDetourLevelObjectsClassTest, TheAreaMarkAndTheLinkCarryTheMarkOfScriptMethodClasses)
{
    xStartReflectionForTests();
    EXPECT_TRUE(xCTRegisterClass<xCBasicDetourAreaMarkGo>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_TRUE(xCTRegisterClass<xCBasicDetourOffMeshLinkGo>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    // The state class is the counter-check: the two expectations above would prove little if each
    // registered class carried the flag.
    EXPECT_FALSE(xCTRegisterClass<xCBasicDetourAreaMarkGoState>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
}

TEST(xDetourNavMeshTest, ABuiltFloorKeepsItsPolygonsThroughBothStoredForms)
{
    xCDetourNavMesh oMesh;
    BuildFloor(oMesh);
    int const iPolys = oMesh.GetPolyCount();
    // Without this check two empty copies would compare equal to an empty source and the test
    // would pass on nothing.
    ASSERT_GT(iPolys, 0);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oMesh);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    EXPECT_EQ(static_cast<xCDetourNavMesh*>(oTrip.m_pFromText)->GetPolyCount(), iPolys);
    EXPECT_EQ(static_cast<xCDetourNavMesh*>(oTrip.m_pFromBinary)->GetPolyCount(), iPolys);
    // A second build starts from a new Detour mesh (no tiles left behind).
    BuildFloor(oMesh);
    EXPECT_EQ(oMesh.GetPolyCount(), iPolys);
    // The round trip hands back two new objects, one for each stored form, and the test has to
    // destroy them itself.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST(xDetourNavMeshTest, NoTrianglesGiveAnEmptyMeshThatStillSavesItsSlot)
{
    xCDetourNavMesh oMesh;
    // Detour would crash on an init without data: the mesh stays empty instead.
    EXPECT_FALSE(oMesh.Build(xCTBuffer<xSTriangleMesh const* const>(), xCTBuffer<xCMatrix4 const* const>(),
                             FloorConfig(20.0f)));
    EXPECT_FALSE(oMesh.IsInitialized());
    // A dtNavMesh has no tile slots until it is initialised with parameters. One slot here means
    // Detour was set up for a single tile although there was no tile data to put in it.
    EXPECT_EQ(oMesh.GetNavMesh().getMaxTiles(), 1);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oMesh, sText));
    xISerializable* pCopy = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(sText, pCopy));
    // An empty first entry leaves the loaded mesh uninitialised.
    EXPECT_FALSE(static_cast<xCDetourNavMesh*>(pCopy)->IsInitialized());
    xTestDestroyObjects({pCopy});
}

// Only some of the values are set, so the round trip also pins the defaults: acceleration 8, query
// range 5, optimisation range 30, separation weight 2 and avoidance type 3. The second half
// creates a crowd in a world that has no single mesh.
TEST(xDetourCrowdTest, SettingsReadBackAndACrowdWithoutSingleMeshStaysUninitialised)
{
    xCDetourCrowdAgentSettings oSettings;
    oSettings.SetRadius(0.7f);
    oSettings.m_oParams.height = 1.5f;
    oSettings.SetSpeedMax(4.0f);
    oSettings.m_oParams.updateFlags = 3;
    oSettings.m_oParams.queryFilterType = 2;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSettings);
    ASSERT_TRUE(oTrip.m_bBinary);
    ASSERT_TRUE(oTrip.m_bText);
    for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        dtCrowdAgentParams const& p = static_cast<xCDetourCrowdAgentSettings*>(pObject)->GetParams();
        EXPECT_FLOAT_EQ(p.radius, 0.7f);
        EXPECT_FLOAT_EQ(p.height, 1.5f);
        EXPECT_FLOAT_EQ(p.maxAcceleration, 8.0f);
        EXPECT_FLOAT_EQ(p.maxSpeed, 4.0f);
        EXPECT_FLOAT_EQ(p.collisionQueryRange, 5.0f);
        EXPECT_FLOAT_EQ(p.pathOptimizationRange, 30.0f);
        EXPECT_FLOAT_EQ(p.separationWeight, 2.0f);
        EXPECT_EQ(p.updateFlags, 3);
        EXPECT_EQ(p.obstacleAvoidanceType, 3);
        // The filter type was set to 2 above but reads back as 0 from both forms, unlike the
        // update flags, which keep their 3.
        EXPECT_EQ(p.queryFilterType, 0);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    xCDetourWorld oWorld;
    // The crowd exists and is listed in the world even though it can't be initialised without a
    // mesh. It keeps the address of the settings and not a copy, so the settings must outlive it;
    // oSettings is declared before the world for that order.
    xCDetourCrowd* const pCrowd = oWorld.CreateCrowd(oSettings, 16);
    EXPECT_FALSE(pCrowd->IsInitialized());
    EXPECT_EQ(pCrowd->GetSettings(), &oSettings);
    EXPECT_EQ(pCrowd->GetMaxAgents(), 16u);
    EXPECT_EQ(oWorld.m_oCrowds.GetFirst(), pCrowd);
    oWorld.DestroyCrowd(*pCrowd);
    EXPECT_TRUE(oWorld.m_oCrowds.IsEmpty());
}

TEST(xDetourCrowdTest, TheSingleMeshObjectsCrowdMovesFiveAgentsToATarget)
{
    xSNavLevel oLevel;
    // This object comes first in the list given to Add, and it is the one whose mesh becomes the
    // world's single mesh. The second object has no floor built and only shows that a later mesh
    // does not take over.
    auto* const pMeshGo = new xCBasicDetourNavMeshGo();
    BuildFloor(pMeshGo->m_oSingleNavMesh);
    auto* const pSecond = new xCBasicDetourNavMeshGo();
    oLevel.Add({pMeshGo, pSecond});
    // The crowd is looked at only after the game start, which follows the registration of both
    // objects.
    oLevel.m_pScene->GameStart();
    ASSERT_EQ(oLevel.World().m_pSingleNavMesh, &pMeshGo->m_oSingleNavMesh);
    ASSERT_NE(pMeshGo->m_pCrowd, nullptr);
    // The second single mesh gets neither the world's mesh nor a crowd.
    EXPECT_EQ(pSecond->m_pCrowd, nullptr);
    xCDetourCrowd& rCrowd = *pMeshGo->m_pCrowd;
    ASSERT_TRUE(rCrowd.IsInitialized());
    EXPECT_EQ(rCrowd.GetMaxAgents(), 128u);

    // The agents are plain locals that the crowd refers to by index, so they are removed from it
    // below before they go out of scope.
    xCDetourCrowdAgent aAgents[5];
    for (int i = 0; i < 5; ++i)
    {
        // The agents start in a row at z 3, two units apart: x is 3, 5, 7, 9 and 11. The farthest
        // has to cover about 15 units to reach (10, 16).
        rCrowd.AddAgent(aAgents[i], xCVec3(3.0f + 2.0f * float(i), 0.0f, 3.0f));
        ASSERT_GE(aAgents[i].m_iIndex, 0);
        // Every target is requested, the second as the first.
        EXPECT_TRUE(aAgents[i].SetMoveTarget(xCVec3(10.0f, 0.0f, 16.0f)));
        EXPECT_TRUE(aAgents[i].SetMoveTarget(xCVec3(10.0f, 0.0f, 16.0f)));
    }
    // 600 steps of 1/30 second simulate 20 seconds.
    for (int f = 0; f < 600; ++f)
        oLevel.Frame(1.0f / 30.0f);
    for (xCDetourCrowdAgent const& rAgent : aAgents)
    {
        xCVec3 const p = rAgent.GetCurrentPosition();
        // The agent's own height is used for the target, so only the distance in the plane counts.
        // Five agents cannot all stand on one point, which is why each needs only to be within 3
        // units of it.
        EXPECT_LT((p - xCVec3(10.0f, p.m_fY, 16.0f)).GetNorm(), 3.0f) << p.m_fX << " " << p.m_fZ;
    }
    for (xCDetourCrowdAgent& rAgent : aAgents)
        rCrowd.RemoveAgent(rAgent);
    // Removal resets the index to -1, the same value that an agent refused by a full crowd has.
    EXPECT_EQ(aAgents[0].m_iIndex, -1);
}

TEST(xDetourCrowdTest, AFullCrowdLeavesTheAgentOut)
{
    xCDetourWorld oWorld;
    xCDetourNavMesh oMesh;
    BuildFloor(oMesh);
    // The mesh is set on the world directly, without a level object. It has to be there before the
    // crowd is created, because a crowd made without a single mesh stays uninitialised.
    oWorld.m_pSingleNavMesh = &oMesh;
    xCDetourCrowdAgentSettings const oSettings;
    xCDetourCrowd* const pCrowd = oWorld.CreateCrowd(oSettings, 1);
    xCDetourCrowdAgent oFirst, oSecond;
    pCrowd->AddAgent(oFirst, xCVec3(5.0f, 0.0f, 5.0f));
    pCrowd->AddAgent(oSecond, xCVec3(6.0f, 0.0f, 5.0f));
    EXPECT_EQ(oFirst.m_iIndex, 0);
    // With room for one agent, the first takes index 0 and the second keeps -1. An agent in that
    // state refuses a move target instead of passing a bad index on to Detour.
    EXPECT_EQ(oSecond.m_iIndex, -1);
    EXPECT_FALSE(oSecond.SetMoveTarget(xCVec3(1.0f, 0.0f, 1.0f)));
    // The crowd is destroyed by hand while the mesh and the settings it was created with still
    // exist; both are declared after the world and so are destroyed before it.
    oWorld.DestroyCrowd(*pCrowd);
}

TEST(xDetourMultiTileTest, TheGridIsRowByRowAndStoredTilesMustFillIt)
{
    xCBasicDetourMultiTileNavMeshGo oGo;
    oGo.SetGridSize(3, 2);
    // The tile at (x, y) is stored at x + y * 3 in a grid three wide: (2, 1) gives 2 + 3 = 5 and
    // (1, 0) gives 1.
    EXPECT_EQ(&oGo.GetTile(2, 1), oGo.m_vpTiles[5]);
    EXPECT_EQ(&oGo.GetTile(1, 0), oGo.m_vpTiles[1]);

    // Registered in a scene, tiles without data link into the mesh and insert nothing.
    xSNavLevel oLevel;
    auto* const pGo = new xCBasicDetourMultiTileNavMeshGo();
    // The bounds are set first, because the grid of the mesh is built from them. The object's own
    // grid then gets the same 3 by 2 size, and each tile needs its index before registration,
    // which links it into the mesh's grid at that place.
    pGo->GrabNavMesh().m_b3LocalBounds = PathTilesBox(3, 2);
    pGo->GrabNavMesh().BuildGrid();
    pGo->SetGridSize(3, 2);
    for (unsigned x = 0; x < 3; ++x)
        for (unsigned y = 0; y < 2; ++y)
            pGo->GrabTile(x, y).SetIndex(xCInt2(int(x), int(y)));
    oLevel.Add({pGo});
    EXPECT_EQ(pGo->GetNavMesh().m_pWorld, &oLevel.World());
    EXPECT_EQ(pGo->GetNavMesh().GetInsertedTileCount(), 0);
    // The grid holds the address of the object's own tile, not a copy of it.
    EXPECT_EQ(pGo->GetNavMesh()._GetGridEntry(2, 1), &pGo->GetTile(2, 1));

    // A stored grid of 3 by 2 with five tiles fails its load.
    xCBasicDetourMultiTileNavMeshGo oBad;
    oBad.SetGridSize(3, 2);
    // The list holds plain pointers, so the tile is deleted before its entry is dropped. The grid
    // size stays 3 by 2, which leaves five tiles where six are declared.
    delete oBad.m_vpTiles[5];
    oBad.m_vpTiles.RemoveLast();
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oBad, sText));
    // A sixth tile goes back in once the text has been taken, so that oBad matches its declared
    // grid again when it is destroyed.
    oBad.m_vpTiles.AddCopy(new xCDetourMeshTile());
    xISerializable* pCopy = nullptr;
    EXPECT_FALSE(xISerializable::PasteFromString(sText, pCopy));
    xTestDestroyObjects({pCopy});
}

TEST(xDetourMultiTileTest, TheTileObjectIsNamedAfterItsMeshAndTheStateDisablesTheMesh)
{
    xSNavLevel oLevel;
    auto* const pMeshGo = new xCBasicDetourNavMeshByTilesGo();
    pMeshGo->SetGoName("Nav"_xs);
    auto* const pTileGo = new xCBasicDetourMeshTileGo();
    pTileGo->m_pNavMeshGo.SetTargetName("Nav"_xs);
    pTileGo->m_oTile.SetIndex(xCInt2(2, 5));
    pTileGo->m_oTile.m_iBuildGeneration = 3;
    auto* const pOrphan = new xCBasicDetourMeshTileGo();
    pOrphan->m_pNavMeshGo.SetTargetName("Missing"_xs);
    oLevel.Add({pMeshGo, pTileGo, pOrphan});
    xCTString<char> sName;
    pTileGo->BuildShortName(sName);
    // The name is made of the mesh object's name, the tile index as x.y and the build generation
    // after the v: index (2, 5) at generation 3 gives 2.5 and v3. The two spaces before the v are
    // part of the expected text.
    EXPECT_EQ(sName, "Nav Tile 2.5  v3"_xs);
    // The target name matches no object in the level, so the reference resolves to null and does
    // not fail the registration.
    EXPECT_EQ(pOrphan->GetMesh(), nullptr);

    EXPECT_TRUE(pMeshGo->GetNavMesh().m_bEnabled);
    xCTvNavMeshGoState oState;
    oState.m_bIsEnabled = false;
    pMeshGo->LoadGoState(oState);
    EXPECT_FALSE(pMeshGo->GetNavMesh().m_bEnabled);
    // The state is set to the opposite value before saving, so the false read back can only come
    // from the disabled mesh and not from what was left in oState.
    oState.m_bIsEnabled = true;
    pMeshGo->SaveGoState(oState);
    EXPECT_FALSE(oState.m_bIsEnabled);
    EXPECT_EQ(xIGameObject::GetMetaClassCategory(*pMeshGo->GetMetaClass()).GetName(), "Detour"_xs);
    EXPECT_EQ(_xForceLoadDetourGame(), 0);
}

namespace
{
// The wall floor registered in the scene's world, and a mark object over it.
struct xSMarkedFloor : xSNavLevel
{
    xSMarkedFloor() : m_oFloor(0x3F)
    {
        World().RegisterNavMesh(m_oFloor.m_oMesh);
        m_pMark->SetInitialPos(xCVec3(10.0f, 0.0f, 1.0f));
        xCDetourAreaMarkGoCpt& rCpt = m_pMark->GrabAreaMarkCpt();
        // With the object at (10, 0, 1) the box covers x from -10 to 30 and z from -9 to 7 in the
        // world. The south probe at z 2 lies inside and the north probe at z 16 outside. The
        // radius extension is turned off below so that these limits hold exactly.
        rCpt.m_b3LocalBounds = xCBox3(xCVec3(-20.0f, -2.0f, -10.0f), xCVec3(20.0f, 2.0f, 6.0f));
        rCpt.GrabAreaMark().m_u8Flags = 0x01;
        rCpt.GrabAreaMark().m_u8FlagsMask = 0x3F;
        rCpt.GrabAreaMark().m_bExtendByRadius = false;
    }
    // m_oFloor is destroyed before the base destructor removes the level, so the world has to let
    // go of the mesh here. Otherwise the mark would leave a world that still lists a dead mesh.
    ~xSMarkedFloor() { World().UnregisterNavMesh(m_oFloor.m_oMesh); }
    int South() const { return FlagsAt(*m_oFloor.m_oMesh.GetNavMesh(), 3.0f, 2.0f); }
    int North() const { return FlagsAt(*m_oFloor.m_oMesh.GetNavMesh(), 3.0f, 16.0f); }

    xSWallFloorMesh m_oFloor;
    xCBasicDetourAreaMarkGo* m_pMark = new xCBasicDetourAreaMarkGo();
};
} // namespace

TEST(xDetourAreaMarkTest, AMarkAppliesOnItsFirstTwoUpdatesThenOnRequestWithoutRebuilds)
{
    xSMarkedFloor oFloor;
    oFloor.Add({oFloor.m_pMark});
    // The builder's call count is taken before the first update and compared at the end: flags
    // change in the existing polygons, and a rebuilt tile would raise the count.
    int const iCalls = oFloor.m_oFloor.m_oBuilder.m_iCalls;
    ASSERT_EQ(oFloor.South(), 0x3F);
    ASSERT_EQ(oFloor.North(), 0x3F);
    oFloor.Frame(0.1f);
    // The mark writes 0x01 under the mask 0x3F, so the old 0x3F becomes 0x01 and no other masked
    // bit survives.
    EXPECT_EQ(oFloor.South(), 0x01);
    EXPECT_EQ(oFloor.North(), 0x3F);
    // The second update applies again; later ones only when asked.
    oFloor.m_oFloor.m_oMesh.ChangeAreaFlagsInBounds(xCBox3(xCVec3(-5, -2, -5), xCVec3(24, 2, 7)), 0x3F, 0x3F, true,
                                                    false);
    oFloor.Frame(0.1f);
    EXPECT_EQ(oFloor.South(), 0x01);
    oFloor.m_oFloor.m_oMesh.ChangeAreaFlagsInBounds(xCBox3(xCVec3(-5, -2, -5), xCVec3(24, 2, 7)), 0x3F, 0x3F, true,
                                                    false);
    oFloor.Frame(0.1f);
    // The flags were put back to 0x3F by hand before this third update. They stay that way,
    // because nothing asked for another apply.
    EXPECT_EQ(oFloor.South(), 0x3F);
    oFloor.m_pMark->GrabAreaMarkCpt().ApplyAreaInvertedFlagsInBounds();
    oFloor.Frame(0.1f);
    // Inverting flips the bits within the mask: 0x3F without 0x01 leaves 0x3E.
    EXPECT_EQ(oFloor.South(), 0x3E);
    // Two toggles in one frame: one apply, not inverted.
    oFloor.m_pMark->Sc_ToggleFlags();
    oFloor.m_pMark->Sc_ToggleFlags();
    EXPECT_FALSE(oFloor.m_pMark->IsInverted());
    oFloor.m_pMark->Sc_ApplyInvertedFlags();
    oFloor.m_pMark->Sc_ToggleFlags();
    oFloor.Frame(0.1f);
    EXPECT_EQ(oFloor.South(), 0x01);
    // The four applies are the first two updates, the inverted request and the final frame. The
    // third update did nothing, and the four script calls made within the last frame were merged
    // into one apply that follows the latest state.
    EXPECT_EQ(oFloor.m_pMark->GrabAreaMarkCpt().m_uAppliedCount, 4u);
    EXPECT_EQ(oFloor.m_oFloor.m_oBuilder.m_iCalls, iCalls);
}

TEST(xDetourAreaMarkTest, GameSavesAskForAnInvertedApplyOnlyWhenInverted)
{
    xCBasicDetourAreaMarkGo oGo;
    xCBasicDetourAreaMarkGoState oState;
    oState.m_bInverted = false;
    // The object starts out not inverted, so loading the same state must leave no apply pending.
    oGo.LoadGoState(oState);
    EXPECT_FALSE(oGo.GrabAreaMarkCpt().m_bApplyPending);
    oState.m_bInverted = true;
    oGo.LoadGoState(oState);
    EXPECT_TRUE(oGo.IsInverted());
    // Loading only records the request. This object is in no scene and gets no update, so the
    // pending flags can still be read here.
    EXPECT_TRUE(oGo.GrabAreaMarkCpt().m_bApplyPending);
    EXPECT_TRUE(oGo.GrabAreaMarkCpt().m_bApplyInverted);
}

TEST(xDetourAreaMarkTest, PlacementPriorityAndInvalidation)
{
    xSMarkedFloor oFloor;
    oFloor.m_pMark->SetInitialPos(xCVec3(10.0f, 0.0f, 5.0f));
    oFloor.m_pMark->GrabAreaMarkCpt().m_b3LocalBounds = xCBox3(xCVec3(-1, -1, -1), xCVec3(1, 1, 1));
    // This mark is a local listed in the world, so it is unregistered at the end of the test
    // before it goes out of scope.
    xCDetourAreaMark oLow;
    oLow.m_iPriority = 5;
    oFloor.World().RegisterAreaMark(oLow);
    oFloor.Add({oFloor.m_pMark});
    xCDetourAreaMarkGoCpt& rCpt = oFloor.m_pMark->GrabAreaMarkCpt();
    xCBox3 oBounds;
    rCpt.GetAreaMark().ComputeWorldBounds(oBounds);
    // The world box is the local box of plus and minus 1 moved by the object's position (10, 0,
    // 5), which gives 9 to 11 in x and 4 to 6 in z.
    ExpectNear(oBounds.m_v3Min, xCVec3(9.0f, -1.0f, 4.0f));
    ExpectNear(oBounds.m_v3Max, xCVec3(11.0f, 1.0f, 6.0f));
    EXPECT_TRUE(rCpt.GetAreaMark().IsInList());

    // Priority 0 sorts before 5; 9 after it.
    EXPECT_EQ(oFloor.World().GetAreaMarks().GetFirst(), &rCpt.GetAreaMark());
    // Changing the priority of a registered mark has to move it within the sorted list; setting
    // the value alone would leave it in front of oLow.
    rCpt.SetPriority(9);
    EXPECT_EQ(oFloor.World().GetAreaMarks().GetFirst(), &oLow);

    // Moving the initial transform invalidates the old and the new box.
    oFloor.World().m_b3InvalidatedBounds = xCBox3::Inverted;
    oFloor.m_pMark->SetInitPos(xCVec3(20.0f, 0.0f, 5.0f));
    ExpectNear(oFloor.World().GetInvalidatedBounds().m_v3Min, xCVec3(9.0f, -1.0f, 4.0f));
    ExpectNear(oFloor.World().GetInvalidatedBounds().m_v3Max, xCVec3(21.0f, 1.0f, 6.0f));
    oFloor.World().m_b3InvalidatedBounds = xCBox3::Inverted;
    oFloor.World().UnregisterAreaMark(oLow);
}

// The component draws only for the navigation layer: the mark in its flags'
// colour, and with the radius extension the box grown by the mesh's agent
// radius and a cell, in brown.
TEST(xDetourAreaMarkTest, TheComponentDrawsTheMarkAndItsExtensionOnTheNavigationLayer)
{
    xSMarkedFloor oFloor;
    oFloor.m_pMark->SetInitialPos(xCVec3(10.0f, 0.0f, 5.0f));
    xCDetourAreaMarkGoCpt& rCpt = oFloor.m_pMark->GrabAreaMarkCpt();
    rCpt.m_b3LocalBounds = xCBox3(xCVec3(-1, -1, -1), xCVec3(1, 1, 1));
    oFloor.Add({oFloor.m_pMark});
    // Each call records into a new renderer, so the counts never add up across calls. The
    // component is captured by reference, and switches changed later in the test take effect in
    // the next call.
    auto const Draw = [&](xUInt8 layer) {
        xRenderTest::xCRecordingImRenderer oRenderer;
        xCDebugDrawInfo oInfo;
        oInfo.m_u8Layer = layer;
        rCpt.DebugDraw(oRenderer, oInfo);
        return oRenderer.m_aCalls;
    };
    EXPECT_TRUE(Draw(0).empty()) << "not the navigation layer";
    // The layer is a bit mask, so the navigation layer is the value 8 and not 3.
    std::vector<xRenderTest::xSDrawCall> const vMark = Draw(1u << 3);
    ASSERT_EQ(vMark.size(), 1u);
    EXPECT_EQ(vMark[0].m_sName, "DrawOBox");
    EXPECT_TRUE(vMark[0].m_oColor == g_oDetourFlagsMgr.ComputeColor(0x01, 0x3F));

    rCpt.GrabAreaMark().m_bExtendByRadius = true;
    rCpt.m_bDrawExtended = true;
    std::vector<xRenderTest::xSDrawCall> const vBoth = Draw(1u << 3);
    ASSERT_EQ(vBoth.size(), 2u);
    EXPECT_TRUE(vBoth[1].m_oColor == xColors::Brown);
    float const r = oFloor.m_oFloor.m_oMesh.GetConfig().GetWalkableRadius() + oFloor.m_oFloor.m_oMesh.m_fCellSize;
    EXPECT_NEAR(r, 0.9f, 1e-5f) << "two cells of radius and one more";
    // The mark's own box, grown on every side, under the same transform.
    ExpectNear(vBoth[0].GetPoint(0), xCVec3(9.0f, -1.0f, 4.0f));
    // With r at 0.9 the lower corner goes from (9, -1, 4) to (8.1, -1.9, 3.1). The growth applies
    // to the height as well as to the plane.
    ExpectNear(vBoth[1].GetPoint(0), vBoth[0].GetPoint(0) - xCVec3(r, r, r));
    ExpectNear(vBoth[1].GetPoint(1), vBoth[0].GetPoint(1) + xCVec3(r, r, r));
    ExpectNear(vBoth[1].m_m4Matrix.GetTranslation(), vBoth[0].m_m4Matrix.GetTranslation());
    rCpt.m_bDrawMark = false;
    EXPECT_EQ(Draw(1u << 3).size(), 1u) << "the extension alone";
}

TEST(xDetourCollectorsTest, BoxesTubesAndSpheresPassOneBoxTestFirst)
{
    xCDetourNavMeshByTiles oMesh;
    xCParamInDetourTriangleBuilder oIn;
    oIn.m_pNavMesh = &oMesh;
    // The cases below depend on this radius. The box spans x 9 to 11, and a tile must reach to
    // within 0.6 of it, so the limit is 8.4: a tile ending at 8.5 keeps the box and one ending at
    // 8.3 rejects it.
    ASSERT_FLOAT_EQ(oMesh.GetConfig().GetWalkableRadius(), 0.6f);
    xCMatrix4 m = xCMatrix4::Identity;
    m.SetTranslation(xCVec3(10.0f, 0.0f, 0.0f));
    xCBox3 const oUnit(xCVec3(-1, -1, -1), xCVec3(1, 1, 1));
    struct xSCase
    {
        float m_fTileEnd;
        bool m_bKept;
    };
    for (xSCase const& c : {xSCase{8.5f, true}, xSCase{8.3f, false}})
    {
        oIn.m_b3TileBounds = xCBox3(xCVec3(0.0f, -5.0f, -5.0f), xCVec3(c.m_fTileEnd, 5.0f, 5.0f));
        xCParamOutDetourTriangleBuilder oOut;
        xDetourCollectAddBox(m, oUnit, oIn, oOut, 4);
        EXPECT_EQ(oOut.IsNotEmpty(), c.m_bKept) << c.m_fTileEnd;
        // Rejected content allocates nothing.
        EXPECT_EQ(oOut.m_vpMeshesToDelete.GetCount(), c.m_bKept ? 1u : 0u);
    }

    // The tile is now far larger than any of the shapes, so nothing is rejected and only the
    // number of segments is tested.
    oIn.m_b3TileBounds = xCBox3(xCVec3(-100, -100, -100), xCVec3(100, 100, 100));
    // The expected segment counts grow with the radius. A tube gets twice the radius, rounded down
    // and at most 50: 4.9 gives 9 and 30 gives 50. A sphere gets the radius rounded down, at least
    // 4 and at most 25: 2.2 gives 4, 7.5 gives 7 and 30 gives 25.
    struct xSSegments
    {
        float m_fRadius;
        unsigned m_uTube;
        unsigned m_uSphere;
    };
    for (xSSegments const& c : {xSSegments{2.2f, 4, 4}, xSSegments{4.9f, 9, 4}, xSSegments{7.5f, 15, 7},
                                xSSegments{10.0f, 20, 10}, xSSegments{30.0f, 50, 25}, xSSegments{40.0f, 50, 25}})
    {
        xSTriangleMesh oTube, oSphere;
        oTube.AddTube(c.m_fRadius, 1.0f, c.m_uTube, xColors::White);
        oSphere.AddSphere(xCVec3::Null, c.m_fRadius, c.m_uSphere, c.m_uSphere);
        xCParamOutDetourTriangleBuilder oOut;
        xDetourCollectAddTube(xCMatrix4::Identity, c.m_fRadius, 1.0f, oIn, oOut, 4);
        xDetourCollectAddSphere(xCMatrix4::Identity, c.m_fRadius, oIn, oOut, 4);
        ASSERT_EQ(oOut.m_vpMeshes.GetCount(), 2u);
        // The tube was collected first, so it is entry 0 and the sphere entry 1. Triangle counts
        // are compared against reference shapes made with the expected segments.
        EXPECT_EQ(oOut.m_vpMeshes[0]->GetNbTriangles(), oTube.GetNbTriangles()) << c.m_fRadius;
        EXPECT_EQ(oOut.m_vpMeshes[1]->GetNbTriangles(), oSphere.GetNbTriangles()) << c.m_fRadius;
    }
}

TEST(xDetourLinkObjectTest, ALinkClosedAtStartOpensOnceAndMovesWithItsObject)
{
    xSNavLevel oLevel;
    auto* const pMeshGo = new xCBasicDetourNavMeshByTilesGo();
    pMeshGo->SetGoName("Nav"_xs);
    xCTestTriangleBuilder oBuilder;
    oBuilder.AddMesh(MakeQuad(-5.0f, -5.0f, 24.0f, 24.0f, 0.0f), 0x01);
    xCDetourNavMeshByTiles& rMesh = pMeshGo->GrabNavMesh();
    rMesh.m_b3LocalBounds = PathTilesBox(4, 4);
    rMesh.SetTriangleBuilder(&oBuilder);
    auto* const pLinkGo = new xCBasicDetourOffMeshLinkGo();
    pLinkGo->m_bOpenAtStart = false;
    xCDetourOffMeshLinkGoCpt& rCpt = pLinkGo->GrabLinkCpt();
    rCpt.m_pMeshGo.SetTargetName("Nav"_xs);
    rCpt.GrabLink().SetPositions(xCVec3(2.0f, 0.0f, 2.0f), xCVec3(8.0f, 0.0f, 2.0f));
    rCpt.GrabLink().m_oFlags = xCDetourFlagSet(0x05);
    oLevel.Add({pMeshGo, pLinkGo});
    rMesh.BuildGrid();
    // The tiles belong to this vector and not to the mesh. It is destroyed before the level, so
    // each tile must be removed and unlinked at the end of the test while the mesh still exists.
    std::vector<std::unique_ptr<xCDetourMeshTile>> vpTiles;
    for (int y = 0; y < rMesh.m_iTilesCountY; ++y)
        for (int x = 0; x < rMesh.m_iTilesCountX; ++x)
        {
            vpTiles.push_back(std::make_unique<xCDetourMeshTile>());
            vpTiles.back()->SetIndex(xCInt2(x, y));
            // The order matters: the tile is linked into the grid, then built from the collected
            // triangles, and inserted last, when it has data to insert.
            vpTiles.back()->LinkTile(rMesh);
            vpTiles.back()->BuildTile(rMesh, xCDetourNavMeshBuildInfo());
            vpTiles.back()->InsertInNavMesh(rMesh);
        }
    // The link is added only after all tiles are in, so that there are polygons under both of its
    // ends.
    rCpt.Ui_Add();
    ASSERT_TRUE(rCpt.GetLink().IsAddedToMesh());
    // The component draws its link against the object's mesh: the circle through both ends green once added.
    xRenderTest::xCRecordingImRenderer oDrawn;
    rCpt.DebugDraw(oDrawn, xCDebugDrawInfo());
    ASSERT_EQ(oDrawn.m_aCalls.size(), 3u);
    EXPECT_TRUE(oDrawn.m_aCalls.back().m_oColor == xColors::Green);
    int const iIndex = rCpt.GetLink().m_iIndex;
    rCpt.Ui_Add();
    // Adding a link that is already in the mesh keeps its index, so no second connection is made.
    EXPECT_EQ(rCpt.GetLink().m_iIndex, iIndex);
    // The mesh object draws its world bounds, on the navigation layer only.
    for (xUInt8 uLayer : {xUInt8(0), xUInt8(1u << 3)})
    {
        xRenderTest::xCRecordingImRenderer oBounds;
        xCDebugDrawInfo oInfo;
        oInfo.m_u8Layer = uLayer;
        pMeshGo->DebugDraw(oBounds, oInfo);
        std::vector<xRenderTest::xSDrawCall> const vBoxes = oBounds.GetPrimitives("DrawAABox");
        ASSERT_EQ(vBoxes.size(), uLayer ? 1u : 0u) << int(uLayer);
        if (uLayer)
            ExpectNear(vBoxes[0].GetPoint(1), PathTilesBox(4, 4).m_v3Max);
    }

    pLinkGo->GameStart();
    // A link closed at the start stays in the mesh with flags 0. Detour's default filter needs at
    // least one included bit, so paths can't use it.
    EXPECT_EQ(rCpt.GetLink().GetFlags(), 0);
    pLinkGo->Sc_Close();
    pLinkGo->Sc_Close();
    EXPECT_EQ(rCpt.GetLink().GetFlags(), 0);
    pLinkGo->Sc_Open();
    // Opening restores the configured 0x05 even after two closes, so a repeated close must not
    // replace those flags with the current 0.
    EXPECT_EQ(rCpt.GetLink().GetFlags(), 0x05);

    // Moving the object carries both points; the flags property re-adds nothing.
    pLinkGo->SetInitialPos(xCVec3(2.0f, 0.0f, 0.0f));
    ExpectNear(rCpt.GetLink().GetStartPosition(), xCVec3(4.0f, 0.0f, 2.0f));
    ExpectNear(rCpt.GetLink().GetEndPosition(), xCVec3(10.0f, 0.0f, 2.0f));
    // The move changes the stored points by (2, 0, 0), but without m_bRefreshInGame the link keeps
    // its place in the mesh.
    EXPECT_EQ(rCpt.GetLink().m_iIndex, iIndex);
    rCpt.Ui_SetFlags(xCDetourFlagSet(0x07));
    EXPECT_EQ(rCpt.GetLink().m_iIndex, iIndex);
    rCpt.m_bRefreshInGame = true;
    pLinkGo->SetInitialPos(xCVec3(4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(rCpt.GetLink().IsAddedToMesh());
    // With the refresh switch on, a move takes the link out and adds it again at its new ends,
    // which shows as a different index.
    EXPECT_NE(rCpt.GetLink().m_iIndex, iIndex);

    rCpt.Ui_Remove();
    EXPECT_FALSE(rCpt.GetLink().IsAddedToMesh());
    rCpt.Ui_Remove();
    EXPECT_FALSE(rCpt.GetLink().IsAddedToMesh());
    // The level leaves the scene before the tiles are taken out, and clearing m_bAdded keeps the
    // fixture's destructor from removing it again. The objects remain in m_oLevel, so rMesh can
    // still be used below.
    oLevel.m_pScene->RemoveLevel(oLevel.m_oLevel);
    oLevel.m_bAdded = false;
    for (auto& pTile : vpTiles)
    {
        pTile->RemoveFromNavMesh(rMesh);
        pTile->UnlinkTile(rMesh);
    }
}

namespace
{
using xTTokens = std::vector<xCTestRecordSerializer::xSToken>;
xCTestRecordSerializer::xSToken Bool(bool value) { return {xCTestRecordSerializer::eBool, "", value ? 1u : 0u}; }

// Loads cpt from a record in an older layout. The base component, the mark and the bounds are
// written by the current code, and the booleans of the old minor follow from tail. The tail must
// therefore list each boolean in the order that this minor reads them.
bool LoadMark(xCDetourAreaMarkGoCpt& cpt, xUInt16 minor, xTTokens const& tail)
{
    xCDetourAreaMarkGoCpt oSource;
    return xLoadRecordedAsMinor(
        cpt, minor,
        [&](xISerializer& saver) {
            // The parts are written one by one, because the component's own Serialize would also
            // write the switches of the current layout.
            return oSource.xCGoComponent::Serialize(saver) && oSource.GrabAreaMark().Serialize(saver, nullptr) &&
                   oSource.m_b3LocalBounds.Serialize(saver, nullptr);
        },
        tail);
}
} // namespace

TEST(xDetourAreaMarkTest, OldComponentsReadTheFieldsOfTheirMinor)
{
    // Minor 8: no matrix, one boolean after the bounds and one before the drawing switch.
    xCDetourAreaMarkGoCpt oEight;
    // In order these are a dropped value, the rebuild switch, a dropped value, then drawing,
    // inside-only and extension. Both dropped values are true and the switches after them false,
    // so a read that is off by one would show in the checks.
    ASSERT_TRUE(LoadMark(oEight, 8, {Bool(true), Bool(false), Bool(true), Bool(false), Bool(false), Bool(true)}));
    EXPECT_FALSE(oEight.m_bAuthorizedRebuildNavmesh);
    EXPECT_FALSE(oEight.m_bDrawMark);
    EXPECT_FALSE(oEight.m_bInsideOnly);
    EXPECT_TRUE(oEight.m_bDrawExtended);

    // Minor 5: the rebuild switch, the five editor switches (1, 3, 2, 4, 5), a
    // dropped boolean, then the drawing and inside-only switches.
    xCDetourAreaMarkGoCpt oFive;
    ASSERT_TRUE(LoadMark(oFive, 5, {Bool(false), Bool(true), Bool(false), Bool(true), Bool(true), Bool(false),
                                    Bool(true), Bool(false), Bool(false)}));
    EXPECT_FALSE(oFive.m_bAuthorizedRebuildNavmesh);
    // The stored order is 1, 3, 2, 4, 5, so the values true, false, true, true, false land as
    // true, true, false, true, false once sorted by switch.
    bool const abSwitches[5] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(oFive.m_abEditorSwitches[i], abSwitches[i]) << i;
    EXPECT_FALSE(oFive.m_bDrawMark);
    EXPECT_FALSE(oFive.m_bInsideOnly);
    // The nine booleans of this minor hold no value for the extension, so it keeps its default.
    EXPECT_FALSE(oFive.m_bDrawExtended);
}

namespace
{
// Tells whether a complete path exists over polygons that have at least one of the include bits.
// The filter also applies to the search for the two end polygons, so an end with no matching
// polygon within 1 unit sideways and 2 in height gives false.
bool HasPath(dtNavMesh const& mesh, xCVec3 const& from, xCVec3 const& to, unsigned short include)
{
    dtNavMeshQuery oQuery;
    if (dtStatusFailed(oQuery.init(&mesh, 2048)))
        return false;
    dtQueryFilter oFilter;
    oFilter.setIncludeFlags(include);
    float const afExt[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef uStart = 0, uEnd = 0;
    float afStart[3], afEnd[3];
    // Detour reads three floats from this address, so the vector's components must lie next to
    // each other in x, y, z order.
    oQuery.findNearestPoly(&from.m_fX, afExt, &oFilter, &uStart, afStart);
    oQuery.findNearestPoly(&to.m_fX, afExt, &oFilter, &uEnd, afEnd);
    dtPolyRef auPolys[256];
    int iCount = 0;
    // findPath also reports success for a partial path that stops at the nearest polygon it can
    // reach. Only a last polygon equal to uEnd proves that the target was reached; a path longer
    // than 256 polygons also counts as none.
    return uStart && uEnd &&
           dtStatusSucceed(oQuery.findPath(uStart, uEnd, afStart, afEnd, &oFilter, auPolys, &iCount, 256)) &&
           iCount > 0 && auPolys[iCount - 1] == uEnd;
}
} // namespace

TEST(xDetourAreaMarkTest, ADoorsMarkClosesAndOpensThePassageWithoutARebuild)
{
    xSNavLevel oLevel;
    xSWallFloorMesh oFloor(0x01);
    oLevel.World().RegisterNavMesh(oFloor.m_oMesh);
    auto* const pDoor = new xCBasicDetourAreaMarkGo();
    pDoor->SetInitialPos(xCVec3(19.0f, 0.0f, 9.5f));
    xCDetourAreaMarkGoCpt& rCpt = pDoor->GrabAreaMarkCpt();
    // Around the object at (19, 0, 9.5) this box covers x from 13 to 25 and z from 8.5 to 10.5,
    // which lies between the two path ends at z 3 and z 16.
    rCpt.m_b3LocalBounds = xCBox3(xCVec3(-6.0f, -2.0f, -1.0f), xCVec3(6.0f, 2.0f, 1.0f));
    rCpt.m_bInsideOnly = false;
    rCpt.GrabAreaMark().m_u8Flags = 0x02;
    rCpt.GrabAreaMark().m_bExtendByRadius = false;
    xCVec3 const v3South(5.0f, 0.0f, 3.0f), v3North(5.0f, 0.0f, 16.0f);
    // The path must exist before the door is added, or the closed state below would prove nothing.
    ASSERT_TRUE(HasPath(*oFloor.m_oMesh.GetNavMesh(), v3South, v3North, 0x01));
    int const iCalls = oFloor.m_oBuilder.m_iCalls;
    oLevel.Add({pDoor});
    // Closed: the passage carries 0x02 only.
    oLevel.Frame(0.1f);
    EXPECT_FALSE(HasPath(*oFloor.m_oMesh.GetNavMesh(), v3South, v3North, 0x01));
    // Open: the inverse flags hold 0x01 again.
    pDoor->Sc_ApplyInvertedFlags();
    // The first of these two frames is the mark's second update, which applies without being
    // asked. The inverted request has to hold through it, so that the passage is open after both.
    oLevel.Frame(0.1f);
    oLevel.Frame(0.1f);
    EXPECT_TRUE(HasPath(*oFloor.m_oMesh.GetNavMesh(), v3South, v3North, 0x01));
    pDoor->Sc_ApplyFlags();
    oLevel.Frame(0.1f);
    EXPECT_FALSE(HasPath(*oFloor.m_oMesh.GetNavMesh(), v3South, v3North, 0x01));
    EXPECT_EQ(oFloor.m_oBuilder.m_iCalls, iCalls);
    oLevel.m_pScene->RemoveLevel(oLevel.m_oLevel);
    oLevel.m_bAdded = false;
    // The mesh is unregistered after the door has left the scene and before oFloor is destroyed,
    // which happens before the level and its world go.
    oLevel.World().UnregisterNavMesh(oFloor.m_oMesh);
}

TEST(xDetourMultiTileTest, ATileObjectSavedInsertedIsInsertedAgainAtRegistration)
{
    // The builder is declared outside the inner block, so it outlives the mesh that holds its
    // address.
    xCTestTriangleBuilder oBuilder;
    oBuilder.AddMesh(MakeQuad(-1.0f, -1.0f, 10.0f, 10.0f, 0.0f), 0x01);
    xCTString<char> sMesh, sTile;
    {
        xSNavLevel oLevel;
        auto* const pMeshGo = new xCBasicDetourNavMeshByTilesGo();
        pMeshGo->SetGoName("Nav"_xs);
        pMeshGo->GrabNavMesh().m_b3LocalBounds = PathTilesBox(2, 2);
        pMeshGo->GrabNavMesh().SetTriangleBuilder(&oBuilder);
        auto* const pTileGo = new xCBasicDetourMeshTileGo();
        pTileGo->m_pNavMeshGo.SetTargetName("Nav"_xs);
        oLevel.Add({pMeshGo, pTileGo});
        pMeshGo->GrabNavMesh().BuildGrid();
        // Building and inserting are separate steps, and the build needs the grid that was created
        // just before. The tile is saved after both, so its record includes the inserted state.
        pTileGo->Ui_BuildTile();
        pTileGo->Ui_InsertTile();
        ASSERT_TRUE(pTileGo->m_oTile.IsInserted());
        int iMax = 0, iCount = 0;
        EXPECT_TRUE(pTileGo->VerifyPolyMax(iMax, iCount) || iCount > 0);

        ASSERT_TRUE(xISerializable::CopyToString(*pMeshGo, sMesh));
        ASSERT_TRUE(xISerializable::CopyToString(*pTileGo, sTile));
    }
    xISerializable* pMesh = nullptr;
    xISerializable* pTile = nullptr;
    ASSERT_TRUE(xISerializable::PasteFromString(sMesh, pMesh));
    ASSERT_TRUE(xISerializable::PasteFromString(sTile, pTile));
    auto* const pTileGo = static_cast<xCBasicDetourMeshTileGo*>(pTile);
    xSNavLevel oLevel;
    // The first level and its objects are gone by now, so the name Nav can only resolve to the
    // loaded mesh. The mesh object is again listed ahead of the tile.
    oLevel.Add({static_cast<xCGameObject*>(static_cast<xCBasicDetourNavMeshByTilesGo*>(pMesh)), pTileGo});
    // Nothing here builds or inserts the tile and the loaded mesh is given no triangle builder, so
    // its polygons come from the stored data and the insertion from registration.
    EXPECT_TRUE(pTileGo->m_oTile.IsInserted());
    EXPECT_GT(pTileGo->m_oTile.GetPolyNumber(), 0);
}

TEST(xDetourNavMeshTest, TheEditorBuildWithNothingCollectedLeavesNoTileAndTheExtentRule)
{
    xSNavLevel oLevel;
    auto* const pGo = new xCBasicDetourNavMeshGo();
    BuildFloor(pGo->m_oSingleNavMesh);
    oLevel.Add({pGo});
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    oInfo.m_bRunTimeState = true;
    pGo->DebugDraw(oRenderer, oInfo);
    // A floor is present but the object hasn't been built through the editor call, so nothing is
    // drawn in the run-time state.
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    pGo->Ui_Build();
    EXPECT_TRUE(pGo->m_bHasBeenBuilt);
    // The level holds no geometry to collect, so the build replaces the earlier floor with an
    // empty mesh and still counts as done.
    EXPECT_EQ(pGo->m_oSingleNavMesh.GetPolyCount(), 0);
    pGo->DebugDraw(oRenderer, oInfo);
    // The renderer is reused without a reset. It was empty after the first draw, so any call in it
    // comes from the second.
    EXPECT_FALSE(oRenderer.m_aCalls.empty());
}

TEST(xDetourNavMeshTest, DamagedSingleMeshDataFailsItsLoad)
{
    xCDetourNavMesh oMesh;
    BuildFloor(oMesh);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oMesh.Serialize(oSaver));
    // The record is changed token by token, which keeps the layout readable and damages only the
    // bytes. Empty byte tokens are left alone, since they have no first byte to flip.
    xTTokens vTokens = oSaver.GetTokens();
    // Flip the first bytes of the tile data: its header no longer reads.
    for (xCTestRecordSerializer::xSToken& rToken : vTokens)
        if (rToken.m_eKind == xCTestRecordSerializer::eBytes && !rToken.m_sText.empty())
            rToken.m_sText[0] = char(~rToken.m_sText[0]);
    xCTestRecordSerializer oLoader(false);
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    oLoader.StartLoading();
    ASSERT_TRUE(oLoader.PushLoadInfo());
    // The replayed record needs the class version that a full load would have supplied. It is
    // added after the load info is pushed and before Serialize reads the tokens.
    oLoader.AddLoadedClassInfo(xCDetourNavMesh::c_u32MetaClassId, "xCDetourNavMesh"_xs, xSClassInfo(1, 1));
    xCDetourNavMesh oLoaded;
    EXPECT_FALSE(oLoaded.Serialize(oLoader));
    // The rejected tile must not leave a half-loaded mesh that claims to be usable.
    EXPECT_FALSE(oLoaded.IsInitialized());
}

TEST(xDetourMultiTileTest, UnlinkingATileLeavesAnotherLinkedAtItsIndex)
{
    xSTestTiledMesh oMesh(PathTilesBox(2, 2));
    xCDetourMeshTile& rFirst = oMesh.AddTile(1, 1);
    xCDetourMeshTile oSecond;
    oSecond.SetIndex(xCInt2(1, 1));
    // The first tile is found in the grid but its slot now holds the second.
    oSecond.LinkTile(oMesh.m_oMesh);
    ASSERT_EQ(oMesh.m_oMesh._GetGridEntry(1, 1), &oSecond);
    // Unlinking clears the slot only if it still holds the same tile. Clearing it by index alone
    // would drop oSecond, which took over (1, 1).
    rFirst.UnlinkTile(oMesh.m_oMesh);
    EXPECT_EQ(oMesh.m_oMesh._GetGridEntry(1, 1), &oSecond);
    oSecond.UnlinkTile(oMesh.m_oMesh);
    EXPECT_EQ(oMesh.m_oMesh._GetGridEntry(1, 1), nullptr);
}
