// The house's darkness and ghosts as the generator writes them: the dimmed
// lamp, dark zones that take in the hero standing on the floor of the dark
// half, the hero's lit animatics each driving the match light, the start call
// that enables his matches, and the ghosts' clips and marks.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/xSound.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Physics/World/xCollisionMesh.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Ghosts/xKmGhostGo.h"
#include "Game/Ghosts/xKmGhostSettingsGo.h"
#include "Game/Ghosts/xKmGhostWaypoint.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Story/xKmMatchIntensityCineBloc.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmLightZoneGo.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Tools/xGeneratedDemoData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace
{
// Loads the generated house level afresh for each test and checks the dark, the match light and
// the ghosts on the loaded objects, without running a game. SetUp scans the generated archives and
// fills m_oHouse, and the tests then reach objects through Find, by name and class. Links between
// objects are stored as target names, so a test compares the name or looks it up again with Find.
// The archive manager and the resource libraries are globals shared by the whole process, which is
// why TearDown has to empty them in a set order before another test scans its own archives.
class xDemoHouseDarkTest : public xCTestFolder
{
protected:
    // The order matters: the library manager is handed the archive manager, and the level can only
    // be looked up once the archives are scanned. A failed ASSERT here skips the test body, but
    // GoogleTest still calls TearDown.
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        ASSERT_FALSE(xGeneratedDemoDataFolder().empty()) << "the generator failed";
        g_oArchiveManager.Init(xCTStr<char>(xGeneratedDemoResourceRoot().c_str()));
        xCConfigFile oSettings;
        ASSERT_TRUE(g_oArchiveManager.ScanArchives(oSettings));
        g_oLibraryManager.Init(g_oArchiveManager);
        // The level is found through the archives like a game resource, then loaded from the file
        // path of its entry.
        xCArchiveEntry* const pEntry = g_oArchiveManager.FindArchiveEntry(
            xCResourceRef(xCTStr<char>("Levels"), xCTStr<char>("Demo/House.level.xt"), nullptr));
        ASSERT_NE(pEntry, nullptr);
        xCTString<char> sPath;
        xCArchiveManager::GetEntryFilePath(*pEntry, sPath);
        ASSERT_TRUE(m_oHouse.LoadFromTextFile(sPath, nullptr, nullptr)) << sPath.Sz();
    }
    // Undoes SetUp from the inside out: the level's objects go before the libraries whose
    // resources they refer to, and the archive manager shuts down after the libraries are emptied.
    void TearDown() override
    {
        m_oHouse.Clear();
        xTestFlushGeometryLibraries();
        // Resources of this tree's archives go with them.
        for (xILibrary* pLibrary : std::initializer_list<xILibrary*>{
                 &g_oGameStreamLibrary, &g_oGeometryLibrary, &g_oCollisionMeshLibrary, &g_oFontLibrary,
                 &g_oSoundLibrary, &g_oMusicLibrary, &g_oFModEventProjectLibrary})
        {
            // Pending resources are flushed before each library is cleared, so that none is still
            // waiting when its library is emptied.
            g_oLibraryManager.FlushPendingResources(true);
            pLibrary->Clear();
        }
        xTestFlushGeometryLibraries();
        xTestClearRenderLibraries();
        g_oArchiveManager.ShutDown();
        xCTestFolder::TearDown();
    }
    // Returns the first object of that name, or null. The search stops at the name: if that object
    // is of another class the cast gives null, even if a later object would fit, so a null means
    // either a missing name or a wrong class.
    template <class T>
    T* Find(char const* name) const
    {
        for (xCGameObject* pObject : m_oHouse.GetGameObjects())
            if (pObject->GetGoName() == xCTStr<char>(name))
                return dynamic_cast<T*>(pObject);
        return nullptr;
    }

    xCGameLevel m_oHouse;
};
} // namespace

TEST_F(xDemoHouseDarkTest, TheLampIsDimAndTheDarkZonesTakeInTheHeroOnTheFloor)
{
    auto* const pLamp = Find<xCOmniLightGo>("Lamp");
    ASSERT_NE(pLamp, nullptr);
    // Intensities are compared within a small tolerance because they are floats that went through
    // the level's text file.
    EXPECT_NEAR(pLamp->GrabLight().GetAmbientIntensity(), 0.02f, 1e-5f);
    EXPECT_NEAR(pLamp->GrabLight().GetDiffuseIntensity(), 0.08f, 1e-5f);
    auto const* const pSettings = Find<xCKmDarkZoneSettingsGo>("BackDarkSettings");
    ASSERT_NE(pSettings, nullptr);
    EXPECT_EQ(pSettings->m_eType, xSKmDarkZone::eDetect);
    EXPECT_FLOAT_EQ(pSettings->m_fSanityFlow, -0.5f);
    EXPECT_FALSE(pSettings->m_bBlowsMatches);
    // Points at the hero's feet (on the floor, y 0) inside and outside each zone.
    struct xSCase
    {
        // Pairs of points close to a border pin down where a zone ends. BackDark and GhostDark
        // must hold z -0.1 and not z 0.1, so their front edge lies within 10 cm of z 0. The last
        // FarRoomDark point, x 20.9, is in the key doorway, which must stay out of the dark.
        char const* m_szZone;
        xCVec3 m_v3Point;
        bool m_bInside;
    } const aCases[] = {
        {"BackDark", xCVec3(0.0f, 0.0f, -0.1f), true},     {"BackDark", xCVec3(0.0f, 0.0f, 0.1f), false},
        {"BackDark", xCVec3(-4.0f, 0.0f, -4.0f), true},    {"BackDark", xCVec3(0.0f, 0.0f, 3.5f), false},
        {"GhostDark", xCVec3(0.0f, 0.0f, -0.1f), true},    {"GhostDark", xCVec3(0.0f, 0.0f, 0.1f), false},
        {"CorridorDark", xCVec3(16.0f, 0.0f, 0.0f), true}, {"CorridorDark", xCVec3(16.0f, 0.0f, 1.5f), false},
        {"FarRoomDark", xCVec3(25.0f, 0.0f, 4.0f), true},  {"FarRoomDark", xCVec3(20.9f, 0.0f, 0.0f), false},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(std::string(c.m_szZone) + " at z " + std::to_string(c.m_v3Point.m_fZ));
        auto* const pZone = Find<xCKmDarkZoneGo>(c.m_szZone);
        ASSERT_NE(pZone, nullptr);
        EXPECT_EQ(pZone->ContainsPoint(c.m_v3Point), c.m_bInside);
        // The four zones share one settings object, so the type and sanity flow checked above hold
        // for each of them.
        EXPECT_STREQ(pZone->GrabSettingsPtr().GetTargetName().Sz(), "BackDarkSettings");
    }
    // The corner light zone is on from the start; the ghost's is off.
    auto const* const pCorner = Find<xCKmLightZoneGo>("CornerLightZone");
    auto const* const pOverGhost = Find<xCKmLightZoneGo>("GhostLightZone");
    ASSERT_NE(pCorner, nullptr);
    ASSERT_NE(pOverGhost, nullptr);
    EXPECT_TRUE(pCorner->m_bInitiallyActive);
    EXPECT_FALSE(pOverGhost->m_bInitiallyActive);
    // The zone a burning match switches on around the near ghost's place
    // reaches the back half's front edge, where a hero stands who just
    // walked in; it is off until then.
    auto const* const pHeldOff = Find<xCKmLightZoneGo>("HeldOffLightZone");
    ASSERT_NE(pHeldOff, nullptr);
    EXPECT_FALSE(pHeldOff->m_bInitiallyActive);
    xCVec3 const vJustIn(0.0f, 0.0f, -0.2f);
    // The extent is relative to the zone's own position, so that position is subtracted from the
    // world point first. Only the offset is undone here, not a rotation.
    EXPECT_TRUE(pHeldOff->GetZone().m_oExtent.m_oExtent.ContainsPoint(vJustIn - pHeldOff->GetInitialPos()));
    // The hero's start at z 3.5 must stay outside, so that a match lit there does not count as
    // light around the ghost's place.
    EXPECT_FALSE(pHeldOff->GetZone().m_oExtent.m_oExtent.ContainsPoint(xCVec3(0.0f, 0.0f, 3.5f) - pHeldOff->GetInitialPos()));
    EXPECT_NE(Find<xCTimerGo>("HeldOffTimer"), nullptr);
}

TEST_F(xDemoHouseDarkTest, TheHerosLitAnimaticsDriveTheMatchLightAndTheStartEnablesHisMatches)
{
    auto* const pHero = Find<xCKmHeroGo>("Hero");
    ASSERT_NE(pHero, nullptr);
    // The enumerators are cast to unsigned because that is the type GrabAnimaticGroup takes for
    // its index.
    for (unsigned uGroup : {unsigned(xSKmHeroAnimatic::eIdleWithHandLight), unsigned(xSKmHeroAnimatic::eWalkWithHandLight),
                            unsigned(xSKmHeroAnimatic::eMatchScratchSuccess)})
    {
        SCOPED_TRACE(uGroup);
        xCAnimaticsGroup* const pGroup = pHero->m_oAnimLogic.GrabAnimaticGroup(uGroup);
        ASSERT_NE(pGroup, nullptr);
        // Exactly one alternate is needed, as only alternate 0 is inspected below.
        ASSERT_EQ(pGroup->GetAlternateCount(), 1u);
        xCAlternateAnimatic const& rAlternate = *pGroup->GetAlternate(0);
        EXPECT_FALSE(rAlternate.m_rrAnimation.IsEmpty());
        // Each cast that succeeds adds 1, so the check fails on two match blocs as well as on
        // none. Blocs of other classes are allowed and not counted.
        unsigned uBlocs = 0;
        for (xICineBloc const* pBloc : rAlternate.m_oCinematic.GetBlocs())
            uBlocs += dynamic_cast<xCKmMatchIntensityCineBloc const*>(pBloc) != nullptr;
        EXPECT_EQ(uBlocs, 1u);
    }
    // The bundled shaders draw and read shadow maps: the hand light's spots cast shadows.
    EXPECT_TRUE(pHero->m_oSpotFront.GetCastsShadow());
    EXPECT_TRUE(pHero->m_oSpotBack.GetCastsShadow());
    EXPECT_STREQ(pHero->m_oMatchFlameFx.GetTargetName().Sz(), "MatchFlameFx");

    auto* const pTimer = Find<xCTimerGo>("EnableMatchesTimer");
    ASSERT_NE(pTimer, nullptr);
    // The timer starts with the game and makes its call when its loops have ended; both halves are
    // needed for the matches to be enabled without any action of the player.
    EXPECT_TRUE(pTimer->m_bBeginOnGameStart);
    ASSERT_EQ(pTimer->m_oAllLoopsEndSignal.GetGameCallCount(), 1u);
    // The count of 1 asserted above makes GetFirst the only call, and the cast proves that it is a
    // delegate call.
    auto const* const pCall = dynamic_cast<xCGoDelegateCall const*>(pTimer->m_oAllLoopsEndSignal.GetGameCalls().GetFirst());
    ASSERT_NE(pCall, nullptr);
    EXPECT_STREQ(pCall->m_oDelegate.GetTarget().GetTargetName().Sz(), "Hero");
    // The delegate stores its method as a number, so the target's name alone would not show that
    // the right method is called.
    EXPECT_EQ(pCall->m_oDelegate.GetMethodId(), 141129180u);
}

TEST_F(xDemoHouseDarkTest, TheGhostsHaveTheirClipsTheirZonesAndTheFarOneItsMarks)
{
    auto* const pSettings = Find<xCKmGhostSettingsGo>("GhostSettings");
    ASSERT_NE(pSettings, nullptr);
    EXPECT_FALSE(pSettings->m_rrGeometry.IsEmpty());
    for (int iGroup : {xSKmGhostAnim::Idle, xSKmGhostAnim::Move, xSKmGhostAnim::AttackReac, xSKmGhostAnim::AttackMove,
                       xSKmGhostAnim::StrikePlayer, xSKmGhostAnim::Death})
    {
        SCOPED_TRACE(iGroup);
        // The enumerator is used directly as the index into m_aAnimatics. The single alternate
        // must exist before it is dereferenced on the next line.
        ASSERT_EQ(pSettings->m_aAnimatics[iGroup].GetAlternateCount(), 1u);
        EXPECT_FALSE(pSettings->m_aAnimatics[iGroup].GetAlternate(0)->m_rrAnimation.IsEmpty());
    }
    auto* const pNear = Find<xCKmGhostGo>("Ghost");
    auto* const pFar = Find<xCKmGhostGo>("FarGhost");
    ASSERT_NE(pNear, nullptr);
    ASSERT_NE(pFar, nullptr);
    // 6 m ahead of the hero's start (0, 0, 3.5), waiting where it stands.
    EXPECT_NEAR(pNear->GetInitialPos().m_fZ, -2.5f, 1e-5f);
    // The near ghost holds its initial position while the far one follows waypoints, so only the
    // far one needs marks.
    EXPECT_EQ(pNear->m_eInitialRoaming, xSKmGhostRoaming::InitPos);
    EXPECT_STREQ(pNear->m_oDarkZone.GetTargetName().Sz(), "GhostDark");
    EXPECT_STREQ(pNear->m_aLightZones[0].GetTargetName().Sz(), "GhostLightZone");
    EXPECT_EQ(pFar->m_eInitialRoaming, xSKmGhostRoaming::Waypoints);
    EXPECT_STREQ(pFar->m_oDarkZone.GetTargetName().Sz(), "FarRoomDark");
    ASSERT_EQ(pFar->m_vpWaypoints.GetCount(), 3u);
    // A waypoint holds its mark by name. Looking it up as xCDummyGo fails both for a name that is
    // not in the level and for an object of another class.
    for (xCKmGhostWaypoint const* pWaypoint : pFar->m_vpWaypoints)
        EXPECT_NE(Find<xCDummyGo>(pWaypoint->m_pDummy.GetTargetName().Sz()), nullptr)
            << pWaypoint->m_pDummy.GetTargetName().Sz();
}
