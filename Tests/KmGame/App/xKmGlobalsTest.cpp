// The game's load-time globals: the values of its references, parameters,
// labels and colours; its start-up functions in their order; the clean-up of
// the profile only while there is one; and the small services the game's
// objects share.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmOptStaticMeshGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmServices.h"
#include "Game/Settings/xKmSettings.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// A collision box of a class of its own: not one of the collision classes.
class xCKmTestDerivedBoxGo : public xCPhysicStaticBoxGo
{
    // The class identifier of its own gives this class a meta class apart from its parent's, which
    // is what the exact-class check further down relies on.
    xMETA_CLASS(xCKmTestDerivedBoxGo, xCPhysicStaticBoxGo, 0x7E570010u);
};
xREGISTER_CLASS(xCKmTestDerivedBoxGo);

namespace
{
// The fixture keeps no state. The tests work on the real globals, so a test that changes one puts
// it back itself before it ends.
class xCKmGlobalsTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, because the objects built below are asked for
    // their meta classes.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};

// Joins archive and path with a colon so that one comparison checks both: archive "Gui" and path
// "Pristina30.fnt" give "Gui:Pristina30.fnt".
std::string Ref(xCResourceRef const& reference)
{
    return std::string(reference.GetArchiveName().Sz()) + ":" + reference.GetPath().Sz();
}
} // namespace

TEST_F(xCKmGlobalsTest, ReferencesNameTheirArchivesAndPaths)
{
    // The comparison is case-sensitive. "ScReviewTablet" and "ScReviewtablet" below are therefore
    // two different expectations for two different globals, and making them alike would fail the
    // test.
    struct xSCase
    {
        xCResourceRef const& m_rReference;
        char const* m_szExpected;
    } const aCases[] = {
        {g_rrBwPostFxMaterial.GetReference(), "PostFx:BW.mat.xt"},
        {g_rrBwPostFxMaterialMobile.GetReference(), "PostFx:BWMobile.mat.xt"},
        {g_rrBwNoPostFxMaterial.GetReference(), "PostFx:NoBW.mat.xt"},
        {g_rrDirectCopy.GetReference(), "shaders:DirectCopy.px.xt"},
        {c_rrKmDefaultFModProject, "Sounds:SoundBUILD/KESTRELMOOR.fev"},
        {g_oKmCollectibleNotification.GetReference(), "Levels:Hud/ScJournalTip.level.xt"},
        {g_oKmTextBgTexture.GetReference(), "Graphs:Interface/Text/TextBg.png"},
        {g_oHighlightMaterial.GetReference(), "Graphs:Interface/Markers/Highlight_Default.mat.xt"},
        {g_oKmReviewTabletLevel.GetReference(), "Levels:Hud/ScReviewTablet.level.xt"},
        {g_oKmTextSettingsDefaultFont.GetReference(), "Gui:Pristina30.fnt"},
        {g_oKmSaveBoxLevel.GetReference(), "Levels:Hud/ScSave.level.xt"},
        {g_rrHollinSplashTexture.GetReference(), "Graphs:Pictures/INTRO_Harrowgate_LOGO.png"},
        {g_rrChinaWarningTexture.GetReference(), "Graphs:Pictures/WarningsMsg.png"},
        {g_rrHeadphonesSplashDesc.GetReference(), "Levels:Hud/ScSplashHeadphones.level.xt"},
        {g_rrFontBaskerville_Gameplay.GetReference(), "Gui:BaskerVille_Gameplay~MNU.fnt"},
        {g_rrKmAskForReviewBoxDesc.GetReference(), "Levels:Hud/ScReviewtablet.level.xt"},
        {g_oKmPauseMenuTablet.GetReference(), "Levels:Hud/ScPause_Tablet.level.xt"},
        {g_oKmTextLangs.GetReference(), "Textes:Langs~MNU.xls"},
        {g_oKmVirtualStickCircle.GetReference(), "Gui:Menu/VirtualStickCircle.png"},
        {g_rrKmCollectibleBackgroundTexts, "Textes:Txt_Background~SUB.xls"},
        {g_rrKmSaveChairMesh, "Graphs:Objets/Mobilier/Fauteuils/Fauteuil_Club.FBX"},
    };
    for (xSCase const& c : aCases)
        EXPECT_EQ(Ref(c.m_rReference), c.m_szExpected);
    // Nothing is loaded at load: the users load on demand.
    EXPECT_EQ(g_rrDirectCopy.GetHandle().Get(), nullptr);
    EXPECT_EQ(g_pKmNullLevel.Get(), nullptr);
}

TEST_F(xCKmGlobalsTest, ParametersTextsLabelsAndColoursHoldTheirValues)
{
    struct xSId
    {
        xCGfxId const& m_rId;
        char const* m_szName;
    } const aIds[] = {{g_idKmOutlinePresence, "u_outline_presence"},
                      {g_idKmBwBias, "u_bw_bias"},
                      {g_idKmMaskBlack, "u_maskblack"},
                      {g_idKmApparitionPresence, "u_presence"},
                      {g_idKmHandsPresence, "u_presence"},
                      {g_idKmGhostPresence, "u_presence"}};
    for (xSId const& c : aIds)
    {
        EXPECT_STREQ(c.m_rId.GetName().Sz(), c.m_szName);
        // Building the identifier again from the expected name ties the number to the text. The
        // three globals named "u_presence" must therefore share one identifier.
        EXPECT_EQ(c.m_rId.GetId(), xCGfxId::BuildId(xCTStr<char>(c.m_szName)));
        EXPECT_NE(c.m_rId.GetId(), 0u);
    }

    // Copied into standard strings so that a single comparison checks the number of labels, their
    // order and their text.
    std::vector<std::string> vDark;
    for (xCTStr<char> const& rLabel : xKmLabels::DarkZone)
        vDark.push_back(rLabel.Sz());
    EXPECT_EQ(vDark, (std::vector<std::string>{"A_Detect", "B_Warn", "C_Death", "None"}));
    EXPECT_STREQ(xKmLabels::DoorState[0].Sz(), "_OldNotSet_DoNotUse");
    // The sizes are pinned because the labels are reached by index: one added or removed must be a
    // deliberate change here too.
    EXPECT_EQ(std::size(xKmLabels::DoorState), 9u);
    EXPECT_EQ(std::size(xKmLabels::Ground), 17u);
    EXPECT_EQ(std::size(xKmLabels::GhostState), 11u);
    EXPECT_EQ(std::size(xKmLabels::HeroAnimatic), 16u);

    // Each channel is a byte divided by 255, so the red of 251 is stored as about 0.984.
    EXPECT_FLOAT_EQ(c_cKmOrange.m_fR, 251.0f / 255.0f);
    EXPECT_FLOAT_EQ(c_cKmOrange.m_fG, 141.0f / 255.0f);
    EXPECT_FLOAT_EQ(c_cKmOrange.m_fB, 31.0f / 255.0f);
    EXPECT_FLOAT_EQ(c_cKmOrange.m_fA, 1.0f);
    std::string const sHelp = c_sKmSanityFlowHelp.Sz();
    // Two line breaks split the help into three lines.
    EXPECT_EQ(std::count(sHelp.begin(), sHelp.end(), '\n'), 2);
    EXPECT_STREQ(c_sKmGameName, "Kestrel Moor");
    EXPECT_STREQ(xIcons::KmSave.Sz(), "Editor/Icon/icon_km_chair.png");
    EXPECT_FLOAT_EQ(xSKmHighlightParams::Default.m_fDuration, 0.5f);
    EXPECT_EQ(xCKmUiHandler::Get(), &g_oKmUiHandler);
    EXPECT_EQ(g_oKmUiHandler.GetRememberedFocus(), nullptr);
    EXPECT_STREQ(c_sKmProgressFileName.Sz(), "SaveProgress.xb");
    EXPECT_STREQ(c_sKmOptionsFileName.Sz(), "GameOptions.xt");
    EXPECT_STREQ(c_sKmProfileFileName.Sz(), "Profile.xb");

    // The first table from load on; 99 identifiers, none twice.
    EXPECT_EQ(pAchGoogleCurrent, c_asKmAchGoogle);
    // A set drops repeats, so it reaches 99, which is 33 for each of the three tables, only if no
    // identifier occurs twice within a table or across them.
    std::set<std::string> oIds;
    for (xCTStr<char> const* pTable : {c_asKmAchGoogle, c_asKmAchMobile, c_asKmAchChina})
        for (unsigned i = 0; i < c_uKmAchievementCount; ++i)
            oIds.insert(pTable[i].Sz());
    EXPECT_EQ(oIds.size(), 99u);
}

TEST_F(xCKmGlobalsTest, TheDarkZoneColoursAndCategoryLabelsAreTheEnginesOnFirstUse)
{
    // The flag picks between the bright colours and the greys, and the danger picks the colour
    // within that row. With the flag set, danger 3 and the out-of-range 9 both end at white.
    struct xSCase
    {
        unsigned m_uDanger;
        bool m_bFlag;
        xCColor const& m_rExpected;
    } const aCases[] = {
        {0, true, xColors::Yellow},
        {1, true, xColors::Orange},
        {2, true, xColors::Red},
        {3, true, xColors::White},
        {0, false, xColors::LightGray},
        {1, false, xColors::Gray},
        {2, false, xColors::DarkGray},
        {3, false, xColors::Black},
        // Out of range is no danger.
        {9, true, xColors::White},
    };
    for (xSCase const& c : aCases)
    {
        // Compared channel by channel, so a failure shows which one differs.
        xCColor const& rColor = xKmGetDarkZoneColor(c.m_uDanger, c.m_bFlag);
        EXPECT_EQ(rColor.m_fR, c.m_rExpected.m_fR) << c.m_uDanger << c.m_bFlag;
        EXPECT_EQ(rColor.m_fG, c.m_rExpected.m_fG);
        EXPECT_EQ(rColor.m_fB, c.m_rExpected.m_fB);
        EXPECT_EQ(rColor.m_fA, c.m_rExpected.m_fA);
    }
    // Indexes 0 to 3 have names, and index 4 must answer with an empty label.
    char const* const aszLabels[] = {"master", "game", "ambient", "music", ""};
    for (unsigned i = 0; i < std::size(aszLabels); ++i)
        EXPECT_STREQ(xSKmEventCategory::GetLabel(i).Sz(), aszLabels[i]) << i;
}

TEST_F(xCKmGlobalsTest, StartUpFunctionsRunByDescendingPriorityAndShutDownInReverse)
{
    // Each function with the priority it must be registered under. The two at 9999 and the two at
    // 0 are ties, and their order among themselves is not checked.
    struct xSFunction
    {
        xCGlobalFunction::xTFunction m_pfFunction;
        unsigned m_uPriority;
    } const aOurs[] = {{&_xKmInitSteam, 9999},      {&_xKmClearSku, 9999},   {&_xKmPs4AchievementConfigGlobals, 3001},
                       {&_xKmCleanupGlobals, 3000}, {&_xKmBuildInfos, 1000}, {&_xKmInitHeroRandoms, 0},
                       {&_xInitTermKmConfigFile, 0}};
    // The walk below expects the list in order of priority, so it is sorted first instead of
    // relying on the order in which the registrations happened at load.
    xCGlobalFunction::Sort();
    std::vector<xCGlobalFunction*> vFound;
    // Walks the linked list up to its end marker and picks out the seven functions by address.
    // Functions registered by others are passed over, so they may stand anywhere in between.
    for (xCGlobalFunction* pNode = xCGlobalFunction::GetGlobalList()->m_pFirst; pNode != xCGlobalFunction::GetEnd();
         pNode = pNode->GetNext())
        for (xSFunction const& rOurs : aOurs)
            if (pNode->GetFunction() == rOurs.m_pfFunction)
            {
                EXPECT_EQ(pNode->GetPriority(), rOurs.m_uPriority);
                // Kept in the order of the list, not of the table, since that order is what gets
                // checked next.
                vFound.push_back(pNode);
            }
    // A function missing from the list, or registered twice, changes the count.
    ASSERT_EQ(vFound.size(), std::size(aOurs));
    // Compares each entry with the one before it, hence the start at 1. Equal priorities are
    // allowed.
    for (std::size_t i = 1; i < vFound.size(); ++i)
        EXPECT_GE(vFound[i - 1]->GetPriority(), vFound[i]->GetPriority());

    // Start-up seeds both hand-light generators alike; shut-down empties the edition last.
    xCTString<char> const sOldSku = g_sKmSku;
    // The edition and both generators are copied before the calls that change them. From here on
    // only EXPECT_ checks are used, which do not leave the function, so the restoring at the end
    // is reached even after a failure.
    xCRandom const oOldDuration = g_oHeroHandLightDurationRandom, oOldFail = g_oHeroHandLightFailRandom;
    // One generator gets a seed of its own first, so that equal sequences below can only come from
    // the start-up function seeding both.
    g_oHeroHandLightFailRandom.SetSeed(12345);
    _xKmInitHeroRandoms(true);
    EXPECT_LT(g_oHeroHandLightDurationRandom.GetSeed(), 32767u);
    // Generators with the same seed give the same sequence, so the twenty draws have to agree pair
    // by pair.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(g_oHeroHandLightDurationRandom.GetRaw(), g_oHeroHandLightFailRandom.GetRaw());
    // The argument false asks for the shut-down half of the function.
    _xKmClearSku(false);
    EXPECT_TRUE(g_sKmSku.IsEmpty());
    g_sKmSku = sOldSku;
    g_oHeroHandLightDurationRandom = oOldDuration;
    g_oHeroHandLightFailRandom = oOldFail;
}

namespace
{
// The counter and the pointer live at file scope because the hooks are plain function pointers and
// cannot capture locals of the test.
int s_iClears = 0;
xCKmProfile* s_pProfile = nullptr;
xCKmProfile* GrabTestProfile() { return s_pProfile; }
// Counts the call and leaves its argument alone, which lets the test pass an address with no real
// profile behind it.
void ClearTestProfile(xCKmProfile&) { ++s_iClears; }
} // namespace

TEST_F(xCKmGlobalsTest, TheGlobalsCleanUpClearsTheProfileOnlyWhileThereIsOne)
{
    xSKmProfileHooks const oOld = g_oKmProfileHooks;
    s_iClears = 0;
    // No hooks yet: nothing to clear.
    g_oKmProfileHooks = xSKmProfileHooks();
    // Both hooks are null here, so the function must return without calling through them. Getting
    // past this line is the check.
    _xKmCleanupGlobals(false);
    g_oKmProfileHooks.m_pfGrab = &GrabTestProfile;
    g_oKmProfileHooks.m_pfClearAll = &ClearTestProfile;
    // The profile's own shut-down, of equal priority, ran first.
    s_pProfile = nullptr;
    _xKmCleanupGlobals(false);
    EXPECT_EQ(s_iClears, 0);
    // Only a non-null address is needed: the grab hook returns it and the clear hook does not look
    // inside. Being static, the storage outlives the test.
    alignas(8) static char s_acProfile[8];
    s_pProfile = reinterpret_cast<xCKmProfile*>(s_acProfile);
    // With a profile present, the start-up call still must not clear it; the same call with false
    // then clears it exactly once.
    _xKmCleanupGlobals(true);
    EXPECT_EQ(s_iClears, 0);
    _xKmCleanupGlobals(false);
    EXPECT_EQ(s_iClears, 1);
    s_pProfile = nullptr;
    g_oKmProfileHooks = oOld;
}

TEST_F(xCKmGlobalsTest, ObjectsAndComponentsReachTheirGameAndGameScene)
{
    // Locals are destroyed in reverse order, so the component and the object go before the scenes
    // and the game they are linked to.
    xCKmGame oGame;
    xCKmGameScene oScene;
    xCGameScene oOtherScene;
    xCKmOptStaticMeshGo oObject;
    xCGoComponent oComponent;
    // Before any link is set, all four queries must answer null.
    EXPECT_EQ(xKmGetGame(oObject), nullptr);
    EXPECT_EQ(xKmGetScene(oObject), nullptr);
    EXPECT_EQ(xKmGetGame(oComponent), nullptr);
    EXPECT_EQ(xKmGetScene(oComponent), nullptr);
    oObject._SetGame(&oGame);
    oObject._SetScene(&oScene);
    // The first two links stay null and only the object is given, so the component can find the
    // game and the scene through its object alone.
    oComponent._SetLinks(nullptr, nullptr, &oObject);
    EXPECT_EQ(xKmGetGame(oObject), &oGame);
    EXPECT_EQ(xKmGetScene(oObject), &oScene);
    // The component answers with its object's.
    EXPECT_EQ(xKmGetGame(oComponent), &oGame);
    EXPECT_EQ(xKmGetScene(oComponent), &oScene);
    // This scene is of the engine's base class, not the game's own, so the answer must be null and
    // not a pointer of the wrong type.
    oObject._SetScene(&oOtherScene);
    EXPECT_EQ(xKmGetScene(oObject), nullptr);
    // The links are taken off while the scenes and the game still exist.
    oObject._SetScene(nullptr);
    oObject._SetGame(nullptr);
}

TEST_F(xCKmGlobalsTest, CollisionObjectsAreTheirExactClassesOnly)
{
    xCPhysicStaticBoxGo oBox;
    xCPhysicStaticExtentGo oExtent;
    xCStaticColMeshGO oColMesh;
    xCStaticMeshGO oMesh;
    xCKmTestDerivedBoxGo oDerived;
    xCKmOptStaticMeshGo oOther;
    // The derived box is the telling case: a check that accepted subclasses would say true for it,
    // while an exact comparison says false.
    struct xSCase
    {
        xIGameObject const& m_rObject;
        bool m_bCol;
    } const aCases[] = {{oBox, true},   {oExtent, true},   {oColMesh, true},
                        {oMesh, false}, {oDerived, false}, {oOther, false}};
    for (xSCase const& c : aCases)
        EXPECT_EQ(_xKmIsColGo(c.m_rObject), c.m_bCol) << c.m_rObject.GetMetaClass()->GetName().Sz();
}

TEST_F(xCKmGlobalsTest, TheGameFlagsManagerBuiltAtLoadLeavesTheDefaultCurrent)
{
    // Building the game's manager at load must not make it current; that takes the explicit call
    // on the next line.
    EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &g_oDefaultGameFlagsMgr);
    g_oKmGameFlagsMgr.SetAsSingleFlagsMgr();
    EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &g_oKmGameFlagsMgr);
    // The current manager is shared by the whole process, so the default is put back for the tests
    // that follow.
    g_oDefaultGameFlagsMgr.SetAsSingleFlagsMgr();
}
