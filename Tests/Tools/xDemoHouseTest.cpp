// The demo house as the generator writes it: its navigation mesh joins the
// floors of every room only through the doorways, each door's shut area
// covers its doorway's polygons and nothing of the rooms, the doors' flap
// and hero clips load with the tracks they turn, and its objects point at
// objects and sentences that exist.
#include "Common/Animation/Animatics/xAnimatic.h"
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/xSound.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Serialization/xBinaryLoader.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmMeshGo.h"
#include "Game/Props/xKmSceneInfoGo.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Game/Story/xKmInteractionCineBlocs.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/Zones/xKmActionZoneGo.h"
#include "Game/Zones/xKmActionZoneSettingsGo.h"
#include "Game/Zones/xKmPickupGo.h"
#include "Game/Zones/xKmSaveGo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Tools/xGeneratedDemoData.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The straight path between two points, empty when there is none.
std::vector<xCVec3> StraightPath(dtNavMesh const& mesh, xCVec3 const& from, xCVec3 const& to)
{
    // Each early return hands back this empty vector, so a caller sees a failed query, a point off
    // the mesh and an unreachable goal alike.
    std::vector<xCVec3> vPath;
    dtNavMeshQuery oQuery;
    // 4096 is the size of the node pool that Detour searches with.
    if (dtStatusFailed(oQuery.init(&mesh, 4096)))
        return vPath;
    dtQueryFilter const oFilter;
    // Half sizes of the search box around each end point: half a metre sideways and one metre up
    // or down. An end point may therefore be moved a little to land on the mesh, and the path
    // starts and ends at the moved points.
    float const afExt[3] = {0.5f, 1.0f, 0.5f};
    dtPolyRef uStart = 0, uEnd = 0;
    float afStart[3], afEnd[3];
    // Detour reads three floats from the address of m_fX, which relies on x, y and z lying next to
    // each other in xCVec3.
    oQuery.findNearestPoly(&from.m_fX, afExt, &oFilter, &uStart, afStart);
    oQuery.findNearestPoly(&to.m_fX, afExt, &oFilter, &uEnd, afEnd);
    // Detour reports success even when the box holds no polygon; the reference left at 0 is what
    // tells.
    if (!uStart || !uEnd)
        return vPath;
    dtPolyRef auPolys[512];
    int iPolys = 0;
    // When the goal can't be reached, findPath still succeeds and returns a partial path to the
    // polygon closest to it. Comparing the last polygon with uEnd turns such a path, or one cut
    // off at 512 polygons, into no path.
    if (dtStatusFailed(oQuery.findPath(uStart, uEnd, afStart, afEnd, &oFilter, auPolys, &iPolys, 512)) || !iPolys ||
        auPolys[iPolys - 1] != uEnd)
        return vPath;
    // Three floats for each of up to 512 corners.
    float afPoints[512 * 3];
    int iPoints = 0;
    // Pulls the corridor of polygons tight into its corner points, the two ends included. The
    // corner flags and polygon references are not wanted, hence the null pointers.
    oQuery.findStraightPath(afStart, afEnd, auPolys, iPolys, afPoints, nullptr, nullptr, &iPoints, 512);
    for (int i = 0; i < iPoints; ++i)
        vPath.emplace_back(afPoints[i * 3], afPoints[i * 3 + 1], afPoints[i * 3 + 2]);
    return vPath;
}

// Loads the generated house for each test and offers two ways to look at it: Find for the objects
// as written, and RegisterNavMesh for the navigation mesh at work in a scene. The second moves the
// mesh object out of m_oHouse, so Find no longer sees it afterwards. EntryPath and CookedPath turn
// resource names into files for the tests that load a resource by themselves.
class xDemoHouseTest : public xCTestFolder
{
protected:
    // EntryPath asks the archive manager, so the archives must be initialised and scanned before
    // the level's path can be resolved.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        ASSERT_FALSE(xGeneratedDemoDataFolder().empty()) << "the generator failed";
        g_oArchiveManager.Init(xCTStr<char>(xGeneratedDemoResourceRoot().c_str()));
        xCConfigFile oSettings;
        ASSERT_TRUE(g_oArchiveManager.ScanArchives(oSettings));
        g_oLibraryManager.Init(g_oArchiveManager);
        std::string const sLevel = EntryPath("Levels", "Demo/House.level.xt");
        ASSERT_TRUE(m_oHouse.LoadFromTextFile(xCTStr<char>(sLevel.c_str()), nullptr, nullptr)) << sLevel;
    }
    void TearDown() override
    {
        // Set only when the test called RegisterNavMesh. The steps below undo it in reverse: the
        // level leaves the scene and frees the mesh while the navigation context is still there.
        if (m_pNavLevel)
        {
            m_oScene.RemoveLevel(*m_pNavLevel);
            m_pNavLevel->Clear();
            m_pNavLevel.reset();
            // The context is a member declared after m_oScene and is thus destroyed before it, so
            // the scene has to let go of it here.
            m_oScene.RemoveSceneContext(m_oNavContext);
        }
        m_oHouse.Clear();
        xTestFlushGeometryLibraries();
        for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{
                 &g_oGameStreamLibrary, &g_oGeometryLibrary, &g_oCollisionMeshLibrary, &g_oFontLibrary,
                 &g_oSoundLibrary, &g_oMusicLibrary, &g_oFModEventProjectLibrary})
        {
            // As the libraries are global, what this house loaded would otherwise still be there
            // for the next test.
            g_oLibraryManager.FlushPendingResources(true);
            pLibrary->Clear();
        }
        xTestFlushGeometryLibraries();
        xTestClearRenderLibraries();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }

    // Path of the source file behind an archive entry, or an empty string when the archives don't
    // hold it. The callers print the path or check the load, so a missing entry shows up there.
    static std::string EntryPath(char const* archive, char const* path)
    {
        xCArchiveEntry* const pEntry =
            g_oArchiveManager.FindArchiveEntry(xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr));
        if (!pEntry)
            return std::string();
        xCTString<char> sPath;
        xCArchiveManager::GetEntryFilePath(*pEntry, sPath);
        return sPath.Sz();
    }
    // Path of the file cooked from the entry for the given resource class, or an empty string for
    // an unknown entry. The class is needed because the cooked name is built from the entry and
    // the class together.
    static std::string CookedPath(xCResourceRef const& ref, xIMetaClass const& resourceClass)
    {
        xCArchiveEntry* const pEntry = g_oArchiveManager.FindArchiveEntry(ref);
        if (!pEntry)
            return std::string();
        xCTString<char> sName;
        _xBuildCookedFileNameUsingCache(*pEntry, resourceClass, sName);
        return sName.Sz();
    }
    template <class T>
    T* Find(char const* name) const
    {
        // The first object of the name decides: if it is of another class the result is null and
        // the search does not go on.
        for (xCGameObject* pObject : m_oHouse.GetGameObjects())
            if (pObject->GetGoName() == xCTStr<char>(name))
                return dynamic_cast<T*>(pObject);
        return nullptr;
    }
    // The house's navigation mesh, moved into a level of its own in a scene
    // with a navigation world: its stored tiles are inserted.
    xCDetourNavMeshByTiles* RegisterNavMesh()
    {
        auto* const pNav = Find<xCBasicDetourMultiTileNavMeshGo>("HouseNavMesh");
        // Also the result of a second call in the same test, since the first one has taken the
        // mesh out of the house.
        if (!pNav)
            return nullptr;
        // The object leaves the house before it joins the new level, so that only one level holds
        // it and TearDown clears it once.
        m_oHouse.RemoveGameObject(*pNav);
        // The context must be in the scene before the level is added, because adding the level is
        // what inserts the stored tiles into the navigation world.
        m_oScene.AddSceneContext(m_oNavContext);
        m_pNavLevel = std::make_unique<xCGameLevel>();
        m_pNavLevel->AddGameObject(*pNav);
        m_oScene.AddLevel(*m_pNavLevel, true);
        return &pNav->GrabNavMesh();
    }
    // The polygon nearest the point within a short reach, 0 for none.
    static unsigned PolyAt(xCDetourNavMeshByTiles const& mesh, xCVec3 const& point)
    {
        unsigned uRef = 0;
        // The reach is 5 cm sideways, so a neighbouring floor can't answer for a point inside a
        // wall: from x 4.3 the search covers x 4.25 to 4.35, within the wall's 4.0 to 4.6. The 30
        // cm in height allow for a mesh that does not lie exactly at y 0.
        mesh.FindPolyRefFromPosition(point, xCVec3(0.05f, 0.3f, 0.05f), uRef);
        return uRef;
    }

    xCGameLevel m_oHouse;
    xCGameScene m_oScene;
    xCDetourSceneContext m_oNavContext;
    std::unique_ptr<xCGameLevel> m_pNavLevel;
};
} // namespace

TEST_F(xDemoHouseTest, TheNavigationMeshJoinsEveryFloorThroughTheDoorwaysOnly)
{
    xCDetourNavMeshByTiles* const pMesh = RegisterNavMesh();
    ASSERT_NE(pMesh, nullptr);
    ASSERT_NE(pMesh->GetNavMesh(), nullptr);
    // Tiles in the mesh show that adding the level really registered it; without them the
    // unwalkable cases below would pass for the wrong reason.
    EXPECT_GT(pMesh->GetInsertedTileCount(), 0);
    // The floors, the doorways' sills and the corridor are walkable; walls,
    // the gap between the rooms and the floor under the table are not.
    struct xSCase
    {
        char const* m_szWhere;
        xCVec3 m_v3Point;
        bool m_bWalkable;
    } const aCases[] = {
        {"the hero's start", {0.0f, 0.0f, 3.5f}, true},
        {"the first doorway", {4.3f, 0.0f, 0.0f}, true},
        {"the second room", {9.0f, 0.0f, 2.0f}, true},
        {"the corridor", {17.0f, 0.0f, 0.0f}, true},
        {"the key doorway", {21.0f, 0.0f, 0.0f}, true},
        {"the far room", {25.0f, 0.0f, -2.0f}, true},
        {"inside the wall between the rooms", {4.3f, 0.0f, 2.0f}, false},
        {"beside the corridor", {17.0f, 0.0f, 2.5f}, false},
        {"under the table", {8.0f, 0.0f, -2.25f}, false},
    };
    for (xSCase const& c : aCases)
    {
        unsigned const uPoly = PolyAt(*pMesh, c.m_v3Point);
        EXPECT_EQ(uPoly != 0, c.m_bWalkable) << c.m_szWhere;
        xUInt8 u8Flags = 0;
        // Flags exist only for a polygon that was found, so the unwalkable points skip this. A
        // found polygon must carry this one flag and no other bit.
        if (uPoly && pMesh->FindFlagsFromPolyRef(uPoly, u8Flags))
        {
            EXPECT_EQ(u8Flags, 0x01) << c.m_szWhere;
        }
    }

    // From the hero's start to the far room, the path passes each doorway
    // within its width and stays inside the corridor.
    std::vector<xCVec3> const vPath = StraightPath(*pMesh->GetNavMesh(), xCVec3(0.0f, 0.0f, 3.5f), xCVec3(25.0f, 0.0f, -2.0f));
    // Two points would be a straight line. From z 3.5 at x 0 to z -2 at x 25 that line crosses x
    // 4.3 at about z 2.55, through the wall, so at least one corner must lie between the ends.
    ASSERT_GE(vPath.size(), 3u);
    // Confirms that the end was not moved far from the asked point by the search box in
    // StraightPath.
    EXPECT_NEAR(vPath.back().m_fX, 25.0f, 0.2f);
    for (std::size_t i = 0; i + 1 < vPath.size(); ++i)
        for (int s = 0; s <= 20; ++s)
        {
            // Samples 21 points on each segment, both ends included; a segment from x 4 to x 14 is
            // looked at every half metre.
            xCVec3 const p = vPath[i] + (vPath[i + 1] - vPath[i]) * (float(s) / 20.0f);
            // The two x ranges are the depth of the walls around the first doorway, at 4.3, and
            // the key doorway, at 21. There the path may stray at most 0.6 from the middle line z
            // 0.
            if ((p.m_fX > 4.0f && p.m_fX < 4.6f) || (p.m_fX > 20.8f && p.m_fX < 21.2f))
            {
                EXPECT_LE(std::fabs(p.m_fZ), 0.6f) << p.m_fX << " " << p.m_fZ;
            }
            // Between the second room and the key doorway the limit is the corridor's wider 1.0 on
            // either side.
            if (p.m_fX > 12.6f && p.m_fX < 20.8f)
            {
                EXPECT_LE(std::fabs(p.m_fZ), 1.0f) << p.m_fX << " " << p.m_fZ;
            }
        }
}

TEST_F(xDemoHouseTest, EachShutDoorsAreaCoversItsDoorwayAndNothingOfTheRooms)
{
    auto* const pDoor = Find<xCKmDoorGo>("Door");
    auto* const pKeyDoor = Find<xCKmDoorGo>("KeyDoor");
    ASSERT_NE(pDoor, nullptr);
    ASSERT_NE(pKeyDoor, nullptr);
    EXPECT_TRUE(pDoor->m_bInitClosed);
    // The key door is tied to its key by the item's name on the front condition; that the item
    // exists is checked in another test.
    EXPECT_EQ(std::string(pKeyDoor->m_oConditionFront.m_pInventoryItemCondition.GetTargetName().Sz()), "Key");
    xCDetourNavMeshByTiles* const pMesh = RegisterNavMesh();
    ASSERT_NE(pMesh, nullptr);
    for (xCKmDoorGo const* pOne : {pDoor, pKeyDoor})
    {
        SCOPED_TRACE(pOne->GetGoName().Sz());
        xCVec3 const v3Hinge = pOne->GetInitialPos();
        // Places the area as the shut door has it: the door's initial rotation and position carry
        // the local bounds of the area into the world. Starting from the identity leaves nothing
        // undefined in the rest of the matrix.
        xCMatrix4 m = xCMatrix4::Identity;
        m.SetOrientation(pOne->GetInitialRot());
        m.SetTranslation(v3Hinge);
        xCDetourAreaMarkGoCpt const& rClose = pOne->m_oCloseArea;
        // Room for 64 references; iCount says how many of them are filled, and only those are
        // searched below.
        unsigned auRefs[64];
        int iCount = 0;
        // The area's own settings are passed on, so the query picks polygons under the rules
        // stored with the door and not under rules chosen by the test.
        ASSERT_TRUE(pMesh->FindPolyRefsInBounds(xCOBox3(m, rClose.GetLocalBounds()), rClose.m_bInsideOnly,
                                                rClose.GetAreaMark().m_bExtendByRadius, auRefs, 64, iCount));
        ASSERT_GT(iCount, 0);
        // The polygon in the middle of the doorway is one of them ...
        unsigned const uSill = PolyAt(*pMesh, xCVec3(v3Hinge.m_fX + 0.2f, 0.0f, 0.0f));
        // 0 means that no polygon was found, which would make the search below meaningless.
        ASSERT_NE(uSill, 0u);
        EXPECT_NE(std::find(auRefs, auRefs + iCount, uSill), auRefs + iCount);
        // ... and no room's floor in front of or behind it is.
        for (float const fSide : {-2.0f, 2.0f})
        {
            // Two metres to either side of the hinge along x, on the line through the doorway. For
            // a hinge at x 4.1, for instance, these are x 2.1 and x 6.1.
            unsigned const uRoom = PolyAt(*pMesh, xCVec3(v3Hinge.m_fX + fSide, 0.0f, 0.0f));
            // Needed before the next check: a missing polygon gives 0, which is not in the list
            // either, and the test would pass without having looked at a floor.
            ASSERT_NE(uRoom, 0u) << fSide;
            EXPECT_EQ(std::find(auRefs, auRefs + iCount, uRoom), auRefs + iCount) << fSide;
        }
    }
}

TEST_F(xDemoHouseTest, TheDoorsFlapAndHeroClipsLoadWithTheTracksTheyTurn)
{
    auto* const pSettings = Find<xCKmDoorSettingsGo>("DoorSettings");
    ASSERT_NE(pSettings, nullptr);
    // Reads a clip from its cooked file, which is why the last argument is true; the material in
    // the last test is read from its source file with false. An unknown entry gives an empty path
    // and fails without trying to load.
    auto const load = [](xCResourceRef const& ref, xCAnimation& clip) {
        std::string const sPath = CookedPath(ref, *xTGetMetaClassOf<xCAnimation>());
        return !sPath.empty() && xISerializable::LoadContentFromFile(clip, xCTStr<char>(sPath.c_str()), true);
    };
    // Flap clips are numbered so that the openings come before eFlapCloseL; the expected end angle
    // below depends on that order.
    for (unsigned i = 0; i < xCKmDoorSettingsGo::c_uFlapCount; ++i)
    {
        SCOPED_TRACE(i);
        xCAnimation oClip;
        ASSERT_TRUE(load(pSettings->_GrabFlapAnimation(i), oClip));
        xCAnimationTrack const* const pHinge = oClip.FindTrackByName("DoorHinge"_xs);
        ASSERT_NE(pHinge, nullptr);
        // Two keys are the least that can turn the hinge, and the check also keeps the index of
        // the last key from wrapping below zero.
        ASSERT_GE(pHinge->GetKeyCount(), 2u);
        // Openings end swung to the back (about +Y), closings end shut, failures come back.
        xCQuaternion const& qEnd = pHinge->GetKeys()[pHinge->GetKeyCount() - 1].m_qRotation;
        // For a turn about Y alone, the quaternion holds sin(a/2) in y and cos(a/2) in w. With y
        // 0.648 and w 0.762 this gives 2 * 0.705 = 1.41 radians, about 81 degrees.
        float const fEndAngle = 2.0f * std::atan2(qEnd.m_fY, qEnd.m_fW);
        // Indices below eFlapCloseL end open at 1.41; all from there on, closings and failures,
        // must end at 0, with the door shut.
        float const fExpected = i < xCKmDoorSettingsGo::eFlapCloseL ? 1.41f : 0.0f;
        EXPECT_NEAR(fEndAngle, fExpected, 0.01f);
    }
    for (unsigned i = 0; i < xCKmDoorSettingsGo::c_uHeroGroupCount; ++i)
    {
        xCExternalAnimaticsGroup const& rGroup = pSettings->_GetHeroAnimaticsGroup(i);
        SCOPED_TRACE(rGroup.m_sName.Sz());
        // One alternate for each hero group, so that checking alternate 0 covers the whole group.
        ASSERT_EQ(rGroup.GetAlternateCount(), 1u);
        xCAnimation oClip;
        ASSERT_TRUE(load(rGroup.GetAlternate(0)->m_rrAnimation, oClip));
        xCAnimationTrack const* const pRoot = oClip.FindTrackByName("Bip01"_xs);
        ASSERT_NE(pRoot, nullptr);
        // Together with the duration below, this rules out a clip that loads but holds only a pose
        // or a very short move.
        EXPECT_GE(pRoot->GetKeyCount(), 10u);
        EXPECT_GT(oClip.GetDuration(), 1.2f);
    }
}

// Every object the house's objects point at is there with the class they
// take, and every sentence they say is a row of the house's text.
TEST_F(xDemoHouseTest, TheHousesObjectsPointAtObjectsAndSentencesThatExist)
{
    auto* const pHero = Find<xCKmHeroGo>("Hero");
    ASSERT_NE(pHero, nullptr);
    // Resolves a stored target name to an object of the house, whatever its class, or null. The
    // class is then tested by a dynamic_cast at each use, where a null stays null.
    auto const target = [this](xCTString<char> const& name) -> xCGameObject* { return Find<xCGameObject>(name.Sz()); };
    auto* const pMatches = dynamic_cast<xCKmInventoryItemGo*>(target(pHero->m_oMatchesItem.GetTargetName()));
    ASSERT_NE(pMatches, nullptr);
    EXPECT_EQ(std::string(pMatches->GetGoName().Sz()), "Matches");
    EXPECT_EQ(pMatches->m_uMaxCount, 8u);
    // The player must start with some matches, but the exact number is left open to the generator.
    EXPECT_GE(pMatches->m_uInitialCount, 3u);
    EXPECT_NE(dynamic_cast<xCKmInventoryGo*>(target("Inventory"_xs)), nullptr);
    xCGameObject* const pMark = target(pHero->m_oHeroMark.GetTargetName());
    ASSERT_NE(pMark, nullptr);
    // The hero's mark must exist but stay hidden until something shows it.
    EXPECT_FALSE(pMark->IsVisibleOnStart());

    auto* const pKeyDoor = Find<xCKmDoorGo>("KeyDoor");
    ASSERT_NE(pKeyDoor, nullptr);
    EXPECT_NE(dynamic_cast<xCKmInventoryItemGo*>(target(pKeyDoor->m_oConditionFront.m_pInventoryItemCondition.GetTargetName())),
              nullptr);
    for (char const* szPickup : {"MatchesPickup", "LastChancePickup"})
    {
        SCOPED_TRACE(szPickup);
        auto* const pPickup = Find<xCKmPickupGo>(szPickup);
        ASSERT_NE(pPickup, nullptr);
        // Compares objects and not just names: both pickups must fill the very item that the
        // hero's matches are taken from.
        EXPECT_EQ(target(pPickup->m_pItem.GetTargetName()), pMatches);
        auto* const pSettings = dynamic_cast<xCKmActionZoneSettingsGo*>(target(pPickup->m_pSettings.GetTargetName()));
        ASSERT_NE(pSettings, nullptr);
        // The success gives the matches half a second into the reach.
        ASSERT_EQ(pSettings->m_oHeroSuccessAnimatics.GetAlternateCount(), 1u);
        // The single alternate asserted above makes this dereference valid, just as the single
        // bloc asserted next makes index 0 valid.
        xCCinematic const& rCinematic = pSettings->m_oHeroSuccessAnimatics.GetAlternate(0)->m_oCinematic;
        ASSERT_EQ(rCinematic.GetBlocs().GetCount(), 1u);
        // The cast proves that the one bloc is the kind that belongs to action zone settings, and
        // gives access to its start time.
        auto const* const pTrigger = dynamic_cast<xCKmActionZoneSettingsCineBloc const*>(rCinematic.GetBlocs()[0]);
        ASSERT_NE(pTrigger, nullptr);
        EXPECT_FLOAT_EQ(pTrigger->m_fStartTime, 0.5f);
    }
    auto* const pKeyPickup = Find<xCKmPickupGo>("KeyPickup");
    ASSERT_NE(pKeyPickup, nullptr);
    // The key that is picked up must be the one the door asks for. The door's item was shown to
    // exist above, so two missing objects can't pass as equal here.
    EXPECT_EQ(target(pKeyPickup->m_pItem.GetTargetName()),
              target(pKeyDoor->m_oConditionFront.m_pInventoryItemCondition.GetTargetName()));
    auto* const pChair = Find<xCKmSaveGo>("Chair");
    ASSERT_NE(pChair, nullptr);
    auto* const pChairSettings = dynamic_cast<xCKmSaveSettingsGo*>(target(pChair->m_pSettings.GetTargetName()));
    ASSERT_NE(pChairSettings, nullptr);
    EXPECT_EQ(pChairSettings->m_oSitDownAnim.GetAlternateCount(), 1u);
    EXPECT_EQ(pChairSettings->m_oStandUpAnim.GetAlternateCount(), 1u);
    // Only the class is checked, so the chair may point at a pickup of any name.
    EXPECT_NE(dynamic_cast<xCKmPickupGo*>(target(pChair->m_pLastChancePickup.GetTargetName())), nullptr);

    // The identifiers of the text's rows, as its cooked file holds them.
    std::string const sText = CookedPath(xCResourceRef("Textes"_xs, "House~MNU.xls"_xs, nullptr),
                                         *xTGetMetaClassOf<xCLocalText>());
    // Filled by SerializeSentences below from the cooked text, one identifier for each row.
    xCTVector<xCTString<char>> vIds;
    xCBinaryLoader oLoader;
    // The path is empty when the text is not in the archives; opening then fails here and not in
    // the middle of the reading.
    ASSERT_TRUE(oLoader.Open(xCTStr<char>(sText.c_str()))) << sText;
    ASSERT_TRUE(xCLocalText::SerializeSentences(oLoader, vIds));
    // The identifier has to match a row exactly. A plain search through all rows is enough for the
    // few sentences asked about.
    auto const hasRow = [&vIds](xCTString<char> const& id) {
        for (xCTString<char> const& sId : vIds)
            if (sId == id)
                return true;
        return false;
    };
    auto* const pNote = Find<xCKmActionZoneGo>("Note");
    // Not asserted again, because the loop over the pickups has already required an object of this
    // name and class.
    auto* const pPickup = Find<xCKmPickupGo>("MatchesPickup");
    auto* const pDoor = Find<xCKmDoorGo>("Door");
    ASSERT_NE(pNote, nullptr);
    ASSERT_NE(pDoor, nullptr);
    // Collects the sentences through pointers, so that sentences of different objects go through
    // the same two checks.
    for (xCKmLocalSentence const* pSentence :
         {&pNote->m_oTriggerSuccessSentence, &pPickup->m_oTriggerSuccessSentence, &pPickup->m_oTriggerFullSentence,
          &pPickup->m_oTriggerFullLeftSentence, &pChairSettings->m_oSaveDoneSentence, &pDoor->m_oMissLightSentence,
          &pKeyDoor->m_oMissLightSentence})
    {
        xCTString<char> const& sId = pSentence->m_oSentence.GetId();
        // Tested apart from the lookup, so that a sentence left blank is told from one naming a
        // row that is not there.
        EXPECT_FALSE(sId.IsEmpty());
        EXPECT_TRUE(hasRow(sId)) << sId.Sz();
    }
}

// The house's props: its scene information, and a game mesh whose highlight
// material (off at the start) is the flat colour it names.
TEST_F(xDemoHouseTest, TheHouseHoldsItsSceneInformationAndAHighlightMesh)
{
    EXPECT_NE(Find<xCKmSceneInfoGo>("SceneInfo"), nullptr);
    auto* const pMesh = Find<xCKmMeshGo>("HighlightBox");
    ASSERT_NE(pMesh, nullptr);
    EXPECT_FALSE(pMesh->m_bHilightOnStart);
    // Only the first highlight slot is used; the loop below requires the other slots to be empty.
    EXPECT_EQ(std::string(pMesh->m_aHilightMaterials[0].GetPath().Sz()), "House/Highlight.mat.xt");
    for (unsigned i = 1; i < xCKmMeshGo::c_uHilightCount; ++i)
        EXPECT_TRUE(pMesh->m_aHilightMaterials[i].IsEmpty()) << i;
    // The material is loaded by itself from its source file, so its parameters can be read without
    // drawing the mesh.
    xCMaterial oMaterial;
    std::string const sPath = EntryPath("Materials", "House/Highlight.mat.xt");
    ASSERT_TRUE(xISerializable::LoadContentFromFile(oMaterial, xCTStr<char>(sPath.c_str()), false)) << sPath;
    // The cast gives null when u_color is missing and also when it is a parameter of another type,
    // and both must fail.
    auto const* const pColour = dynamic_cast<xCVec4ShaderParam const*>(oMaterial.GetParams()._FindParam(xCGfxId("u_color")));
    ASSERT_NE(pColour, nullptr);
    // A pink of its own: none of the house's surfaces has it.
    EXPECT_EQ(pColour->GetValue(), xCVec4(0.95f, 0.1f, 0.75f, 1.0f));
}
