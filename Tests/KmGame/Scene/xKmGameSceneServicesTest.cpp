// The game scene's services on fakes: the highlights and their fading tint,
// the spawn teleport, the auto-save countdown, the journal key and the
// culler the scene hands to the game's layers.
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Game/Saves/xStateSave.h"
#include "Common/Kernel/Application/xInfoFeed.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Game/Render/xKmOutlineBlit.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmHighlightManager.h"
#include "Game/App/xKmInputs.h"
#include "Game/Render/xKmRenderLayers.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Render/xKmViewRenderCuller.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An object of the room answering a chosen class id (pick-up, door, spawn point...).
class xCClassedGo : public xCTestRoomGo, public xIKmSceneSpawnPoint, public xIKmSceneHighlightable
{
public:
    // The id is chosen by the test, so one fake class can stand for each kind of object that the
    // scene tells apart by class id.
    explicit xCClassedGo(xUInt32 classId, char const* name = "") : xCTestRoomGo(name), m_uClass(classId) {}
    xUInt32 GetClassId() const override { return m_uClass; }
    bool IsSpawnActive() const override { return m_bSpawnActive; }
    void ForceHighlight() override { ++m_uForced; }
    xCVec3 GetInitialPos() const override { return m_vAt; }

    xUInt32 m_uClass;
    bool m_bSpawnActive = false;
    unsigned m_uForced = 0;
    xCVec3 m_vAt;
};

// A manager whose objects are tinted through 3-D objects the test keeps.
class xCTestHighlightManager : public xCKmHighlightManager
{
public:
    xCGraphic3dObject* _FindTintable(xCGameObject const& object) const override
    {
        // Objects are compared by address. Any object but the chosen one yields null, which is the
        // case of something that cannot be tinted.
        return &object == m_pTintable ? m_pGraphic : nullptr;
    }
    xCGameObject const* m_pTintable = nullptr;
    xCGraphic3dObject* m_pGraphic = nullptr;
};

xSTime Step(float delta)
{
    xSTime oStep;
    // Sets the step directly and leaves the rest of the time at its default, enough for a manager
    // that is updated by hand.
    oStep.m_fDelta = delta;
    return oStep;
}

// Runs a scene tied to a game but without the game's own loop: the tests call the scene's start,
// update and stop themselves. Objects made through Add stay owned by the fixture, while the scene
// merely refers to them, and this decides the order of the steps in TearDown.
class xCKmGameSceneServicesTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        // The options get their defaults before the scene receives the game, because tests change
        // the same options to switch highlights on and off.
        m_oGame.GrabOptions().CreateDefault();
        m_pScene->_SetGame(m_oGame);
    }
    void TearDown() override
    {
        // An assertion may have ended the test between start and stop, so the scene is stopped
        // here if it still runs, before its objects are taken away.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The objects are taken out while both they and the scene exist. The fixture destroys them
        // later, and the scene must not refer to them by then.
        for (xCGameObject* pObject : m_vpAdded)
            m_pScene->RemoveGameObject(*pObject);
        m_pScene->GrabStreamer().RemoveAllMasterLevels();
        m_pScene->SetHero(nullptr);
        m_pScene->_ClearGame();
        m_pScene.reset();
        // The key actions belong to the input module and not to the scene, so destroying the scene
        // does not remove them for the next test.
        xKmRemoveKeyActionsFromModule();
        xCKmRouteTest::TearDown();
    }
    xCClassedGo& Add(xUInt32 classId)
    {
        // Each object has its own allocation, so the reference returned and the scene's pointer
        // stay valid when the vector grows. Objects stored directly in the vector would move.
        m_voObjects.push_back(std::make_unique<xCClassedGo>(classId));
        m_pScene->AddGameObject(*m_voObjects.back());
        m_vpAdded.push_back(m_voObjects.back().get());
        return *m_voObjects.back();
    }

    xCKmGame m_oGame;
    // Declared after the game and so destroyed before it, should TearDown not have reset it
    // already.
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::vector<std::unique_ptr<xCClassedGo>> m_voObjects;
    std::vector<xCGameObject*> m_vpAdded;
};
} // namespace

TEST_F(xCKmGameSceneServicesTest, AHighlightFadesWithTheTimeLeftAndTheFactorThenLeavesTheObject)
{
    xCTestRoomGo oDoor("Door");
    xCGraphic3dObject oGraphic;
    xCTestHighlightManager oManager;
    oManager.m_pTintable = &oDoor;
    oManager.m_pGraphic = &oGraphic;
    xSKmHighlightParams const oParams{0.5f};
    oManager.HighlightObject(oDoor, oParams);
    ASSERT_EQ(oGraphic.GetOverrideStack().GetCount(), 1u);
    xCKmHighlightManager::xSHlInfo const* pInfo = oManager.FindEntry(oDoor);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_NE(pInfo->m_pColor, nullptr);
    // Both indices give the override that lives inside the manager's entry, and not a copy. The
    // set must therefore leave the object before the entry is destroyed.
    EXPECT_EQ(oGraphic.GetOverrideStack()[0].Get(0), &pInfo->m_oOverride);
    EXPECT_EQ(oGraphic.GetOverrideStack()[0].Get(7), &pInfo->m_oOverride);
    // A new highlight is still invisible: the alpha gets its first value from Update, not from the
    // call that adds the entry.
    EXPECT_FLOAT_EQ(pInfo->m_pColor->GetValueColor().m_fA, 0.0f);

    float const fAlpha = oManager.GetColor().m_fA;
    float const fFactor = 0.5f;
    // 0.3 s and 0.1 s of 0.5 s are left: 60 % and 20 % of the alpha, times the factor.
    oManager.Update(Step(0.2f), fFactor);
    EXPECT_NEAR(pInfo->m_pColor->GetValueColor().m_fA, fAlpha * 0.6f * fFactor, 1e-5f);
    // The fade and the factor act on the alpha alone; the red stays that of the manager's colour.
    EXPECT_FLOAT_EQ(pInfo->m_pColor->GetValueColor().m_fR, oManager.GetColor().m_fR);
    oManager.Update(Step(0.2f), fFactor);
    EXPECT_NEAR(pInfo->m_pColor->GetValueColor().m_fA, fAlpha * 0.2f * fFactor, 1e-5f);
    // With 0.1 second left, a step of 0.2 runs past the end. The entry and its set on the object
    // both go in this same update, with no negative alpha in between.
    oManager.Update(Step(0.2f), fFactor);
    EXPECT_EQ(oManager.FindEntry(oDoor), nullptr);
    EXPECT_TRUE(oGraphic.GetOverrideStack().IsEmpty());
}

TEST_F(xCKmGameSceneServicesTest, HighlightingAgainRestartsWithoutASecondSetAndDeletionCleansTheObjects)
{
    xCTestRoomGo oDoor("Door"), oPlain("Plain");
    xCGraphic3dObject oGraphic;
    {
        // The inner block ends the manager's life while the two objects and the graphic, declared
        // outside it, live on to be checked.
        xCTestHighlightManager oManager;
        oManager.m_pTintable = &oDoor;
        oManager.m_pGraphic = &oGraphic;
        xSKmHighlightParams const oParams{0.5f};
        oManager.HighlightObject(oDoor, oParams);
        oManager.Update(Step(0.4f), 1.0f);
        // At this point 0.1 of the 0.5 second is left. The call finds the existing entry and sets
        // it back to the full 0.5, where a second entry would have put a second set on the
        // graphic.
        oManager.HighlightObject(oDoor, oParams);
        EXPECT_EQ(oGraphic.GetOverrideStack().GetCount(), 1u);
        EXPECT_FLOAT_EQ(oManager.FindEntry(oDoor)->m_fRemaining, 0.5f);
        EXPECT_FLOAT_EQ(oManager.FindEntry(oDoor)->m_fTotal, 0.5f);
        // An object with nothing to tint still counts down.
        oManager.HighlightObject(oPlain, oParams);
        ASSERT_EQ(oManager.GetEntries().GetCount(), 2u);
        // Entries are sorted by object address and not by the time of the request. Either local
        // may have the lower address, so the test compares neighbours and does not expect a given
        // object at a given place.
        EXPECT_LT(oManager.GetEntries()[0]->m_pObject, oManager.GetEntries()[1]->m_pObject);
        // A null colour marks an entry without a tint, so code that walks the entries has to test
        // it before use.
        EXPECT_EQ(oManager.FindEntry(oPlain)->m_pColor, nullptr);
    }
    // The manager went while the highlight lasted: the object keeps no set
    // that points at a destroyed override.
    EXPECT_TRUE(oGraphic.GetOverrideStack().IsEmpty());
}

TEST_F(xCKmGameSceneServicesTest, HighlightAllTakesPickupsSavesAndDoorsAndForcesActionZonesOnlyWithTheOption)
{
    // All five are the same fake class and differ only in their id. The last one is of no kind
    // that HighlightAll picks, so it shows that other objects are passed over.
    xCClassedGo& rPickup = Add(126376612u);
    xCClassedGo& rSave = Add(5438u);
    xCClassedGo& rDoor = Add(5631u);
    xCClassedGo& rZone = Add(47138399u);
    xCClassedGo& rOther = Add(0x5A7E1002u);
    m_pScene->GameStart();
    // The highlight manager lives from GameStart to GameStop, so a pointer or reference to it must
    // not be kept past the stop; the end of the test finds null again.
    ASSERT_NE(m_pScene->GetHighlightManager(), nullptr);
    xCKmHighlightManager const& rManager = *m_pScene->GetHighlightManager();

    m_oGame.GrabOptions().m_bHighlights = false;
    m_pScene->HighlightAll(xSKmHighlightParams::Default);
    m_pScene->HighlightObject(rOther, xSKmHighlightParams::Default);
    // With the option off, the request for all and the request for a single object both leave the
    // manager empty, and the zone is not asked either.
    EXPECT_TRUE(rManager.GetEntries().IsEmpty());
    EXPECT_EQ(rZone.m_uForced, 0u);

    m_oGame.GrabOptions().m_bHighlights = true;
    m_pScene->HighlightAll(xSKmHighlightParams::Default);
    EXPECT_NE(rManager.FindEntry(rPickup), nullptr);
    EXPECT_NE(rManager.FindEntry(rSave), nullptr);
    EXPECT_NE(rManager.FindEntry(rDoor), nullptr);
    EXPECT_EQ(rManager.FindEntry(rZone), nullptr);
    EXPECT_EQ(rManager.FindEntry(rOther), nullptr);
    // The zone gets no entry in the manager: it is told through ForceHighlight to show itself,
    // once for each HighlightAll.
    EXPECT_EQ(rZone.m_uForced, 1u);
    EXPECT_FLOAT_EQ(rManager.FindEntry(rDoor)->m_fTotal, 0.5f);
    // The scene's frame runs the manager first: half a second later they are gone.
    xSTime oTime;
    // The default highlight lasts 0.5 second, so a single frame of 0.6 outlives every entry.
    oTime.Increment(0.6f);
    m_pScene->GameUpdate(oTime);
    EXPECT_TRUE(rManager.GetEntries().IsEmpty());
    m_pScene->GameStop();
    EXPECT_EQ(m_pScene->GetHighlightManager(), nullptr);
}

TEST_F(xCKmGameSceneServicesTest, TheHeroGoesToTheFirstActiveSpawnPointOfTheScene)
{
    xCFakeHero oHero;
    // A place that no spawn point uses, so a teleport cannot go unnoticed.
    oHero.m_vPosition = xCVec3(9.0f, 9.0f, 9.0f);
    m_pScene->SetHero(&oHero);
    // Nothing to go to: the hero stays.
    m_pScene->TeleportHeroToSpawnPoint();
    EXPECT_EQ(oHero.m_uTeleports, 0u);

    constexpr xUInt32 c_uSpawn = 0x674CCFDu;
    // The order of the three points matters. A search that ignored the active flag would stop here
    // at x = 1, and one that kept the last match would end at x = 3; the right answer is the
    // middle one at x = 2.
    xCClassedGo& rInactive = Add(c_uSpawn);
    rInactive.m_vAt = xCVec3(1.0f, 0.0f, 0.0f);
    xCClassedGo& rActive = Add(c_uSpawn);
    rActive.m_bSpawnActive = true;
    rActive.m_vAt = xCVec3(2.0f, 0.0f, 0.0f);
    xCClassedGo& rLater = Add(c_uSpawn);
    rLater.m_bSpawnActive = true;
    rLater.m_vAt = xCVec3(3.0f, 0.0f, 0.0f);
    // With two master levels the search covers the whole scene.
    xCStreamedGameLevel* pLevel = nullptr;
    ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Preload(), pLevel, false));
    ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Room(), pLevel, false));
    ASSERT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 2u);
    m_pScene->TeleportHeroToSpawnPoint();
    EXPECT_EQ(oHero.m_uTeleports, 1u);
    EXPECT_EQ(oHero.m_vPosition, rActive.m_vAt);
}

TEST_F(xCKmGameSceneServicesTest, TheAutoSaveCountsDownOnceAndWritesWhenItRunsOut)
{
    // No settings: nothing starts.
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay();
    // No token and a negative countdown together mean that no auto-save is waiting. Without
    // settings there is no delay to read, so the request has no effect.
    EXPECT_EQ(m_pScene->GetSaveTokens(), 0);
    EXPECT_LT(m_pScene->GetAutoSaveCountdown(), 0.0f);

    xCFakeSettings oSettings;
    oSettings.m_fAutoSaveDelay = 1.0f;
    m_pScene->RegisterGameSettings(oSettings);
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay();
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay(); // within the delay: the same save
    EXPECT_EQ(m_pScene->GetSaveTokens(), 1);
    EXPECT_FLOAT_EQ(m_pScene->GetAutoSaveCountdown(), 1.0f);
    // Paused, the countdown still runs.
    m_pScene->GamePause(true);
    xSTime oTime;
    for (unsigned uFrame = 1; uFrame <= 3; ++uFrame)
    {
        // The delay of 1 second is crossed in the third frame: 0.6 is left after the first, 0.2
        // after the second, and the third goes below zero.
        oTime.Increment(0.4f);
        m_pScene->GameUpdate(oTime);
        // The write takes the save's token when the countdown runs out.
        EXPECT_EQ(m_pScene->GetSaveTokens(), uFrame >= 3 ? 0 : 1) << uFrame;
    }
    EXPECT_EQ(m_pScene->GetSaveTokens(), 0);
    // The last step alone would leave about -0.2. The far lower bound shows that the countdown was
    // put back to its idle value, which a plain test for less than zero could not tell.
    EXPECT_LT(m_pScene->GetAutoSaveCountdown(), -1e38f);
    // A countdown left running is cancelled by stopping.
    m_pScene->GamePause(false);
    m_pScene->GameStart();
    m_pScene->WriteCurrentSaveAfterAutoSaveDelay();
    // Adds a token beside the one the countdown holds, so that stopping has to drop them all and
    // not just give one back.
    m_pScene->RequestCurrentSaveToken();
    m_pScene->GameStop();
    EXPECT_EQ(m_pScene->GetSaveTokens(), 0);
    EXPECT_LT(m_pScene->GetAutoSaveCountdown(), -1e38f);
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmGameSceneServicesTest, TheJournalKeyOpensTheMainJournalWhenTheHeroMayReadIt)
{
    xCFakeSettings oSettings;
    xCFakeJournal oJournal;
    // The scene finds the journal through its settings, so the fake is placed there before they
    // are registered.
    oSettings.m_pJournal = &oJournal;
    m_pScene->RegisterGameSettings(oSettings);
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    m_pScene->GameStart();
    xCInputKeyAction& rJournal = xKmGetKeyAction(xSKmKeyActions::eJournal);
    // Only a hero that cannot use inputs, or a journal already open, keeps the key from working.
    // The hold of the details camera does not, although it holds the hero too.
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bCanUseInputs;
        int m_iDetails;
        bool m_bOpen;
        unsigned m_uShown;
    } const aCases[] = {
        {"free hero", true, 0, false, 1},
        {"already open", true, 0, true, 0},
        {"held by a cinematic", false, 0, false, 0},
        {"held by the details camera", false, 1, false, 1},
    };
    xSTime oTime;
    for (xSCase const& rCase : aCases)
    {
        oHero.m_bCanUseInputs = rCase.m_bCanUseInputs;
        oHero.m_iDetails = rCase.m_iDetails;
        oJournal.m_bOpen = rCase.m_bOpen;
        oJournal.m_uShown = 0;
        oTime.Increment(0.1f);
        // The forced press becomes a fresh stroke at the key's next Update and lasts for that
        // frame. The scene must be updated before the key is updated again, or it would find no
        // stroke.
        rJournal.ForcePress();
        rJournal.Update(oTime);
        // Makes sure the key did its part, so a journal that stays shut in the cases with 0 is the
        // scene's decision.
        ASSERT_TRUE(rJournal.GetJustStroke()) << rCase.m_szWhat;
        m_pScene->GameUpdate(oTime);
        EXPECT_EQ(oJournal.m_uShown, rCase.m_uShown) << rCase.m_szWhat;
        // Released before the next case.
        oTime.Increment(0.1f);
        // An update without a new forced press lets the key go. If it stayed down, the next case
        // would have no fresh stroke.
        rJournal.Update(oTime);
    }
    m_pScene->GameStop();
    m_pScene->UnregisterGameSettings(oSettings);
}

TEST_F(xCKmGameSceneServicesTest, TheCullerServesTheThreeLayersUntilTheFirstDeletionClearsThem)
{
    // The edition name and the render settings are shared by the whole program, so copies are kept
    // here and put back at the end.
    xCTString<char> const sSku = g_sKmSku;
    xCRenderSettings const oSettings = xCRenderSettings::Grab();
    xRenderTest::xCRecordingRenderModule oModule;
    g_sKmSku = "Steam"_xs;
    m_oView.SetSize(xCUInt2(1280, 720));
    m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
    g_sKmSku = "Steam"_xs;
    // The layers exist once the pipeline has been set up, so they are collected after it and
    // before the scene is assigned.
    xCViewRenderLayer* const apLayers[] = {m_oGame.GetSceneLayer(), m_oGame.GetGlowLayer(), m_oGame.GetNoFxLayer()};
    for (xCViewRenderLayer const* pLayer : apLayers)
        ASSERT_NE(pLayer, nullptr);

    // The culler is made when the game takes the scene, before the start, and the same object
    // serves all three layers.
    m_pScene->GameAssigned();
    xCKmViewRenderCuller* const pCuller = m_pScene->GetViewCuller();
    ASSERT_NE(pCuller, nullptr);
    for (xCViewRenderLayer const* pLayer : apLayers)
        EXPECT_EQ(pLayer->GetCuller(), pCuller);
    // Stopping deletes it; clearing afterwards finds nothing left to delete.
    m_pScene->GameStart();
    // The scene owns the culler and deletes it on stopping, so the layers have to be moved off it
    // in the same step, or their next frame would use a deleted object.
    m_pScene->GameStop();
    EXPECT_EQ(m_pScene->GetViewCuller(), nullptr);
    // Each layer is back on its own frustum culler.
    for (xCViewRenderLayer const* pLayer : apLayers)
        EXPECT_NE(pLayer->GetCuller(), static_cast<xIRenderCuller*>(pCuller));
    m_pScene->GameClearing();
    EXPECT_EQ(m_pScene->GetViewCuller(), nullptr);

    // A scene that only shows a level gets none.
    m_pScene->SetDisplayOnly(true);
    m_pScene->GameAssigned();
    EXPECT_EQ(m_pScene->GetViewCuller(), nullptr);
    m_pScene->SetDisplayOnly(false);
    // TearDown calls this as well, but the render module is a local of the test, so the scene lets
    // go of the game while that module still exists.
    m_pScene->_ClearGame();
    g_sKmSku = sSku;
    xCRenderSettings::Grab() = oSettings;
}

TEST_F(xCKmGameSceneServicesTest, ALevelGoingTakesItsHighlightsAndTheMasterChangeFlushesOnSmallEditions)
{
    m_oGame.GrabOptions().m_bHighlights = true;
    m_pScene->GameStart();
    // Made as a local and not through Add, because it is to belong to the level and not directly
    // to the scene.
    xCClassedGo oInLevel(5631u, "LevelDoor");
    xCClassedGo& rElsewhere = Add(5631u);
    xCStreamedGameLevel oLevel;
    oLevel.m_oLevel.AddGameObject(oInLevel);
    m_pScene->HighlightObject(oInLevel, xSKmHighlightParams::Default);
    m_pScene->HighlightObject(rElsewhere, xSKmHighlightParams::Default);
    ASSERT_EQ(m_pScene->GetHighlightManager()->GetEntries().GetCount(), 2u);
    // Called directly, without the streamer. The entry goes because its object is in the leaving
    // level: the other door has the same class id and keeps its highlight.
    m_pScene->_OnLevelUnloading(oLevel);
    EXPECT_EQ(m_pScene->GetHighlightManager()->FindEntry(oInLevel), nullptr);
    EXPECT_NE(m_pScene->GetHighlightManager()->FindEntry(rElsewhere), nullptr);
    // Taken out by hand before the level and the door, both locals, are destroyed.
    oLevel.m_oLevel.RemoveGameObject(oInLevel);

    // A static list lets the lambda below work without a capture, as a plain function pointer
    // needs. It keeps its content between runs in one process, hence the clear that follows.
    static std::vector<bool> s_vFlushes;
    s_vFlushes.clear();
    xCKmGameScene::ms_pfFlushResources = [](bool all) { s_vFlushes.push_back(all); };
    xCTString<char> const sSku = g_sKmSku;
    for (char const* szSku : {"Steam", "Android"})
    {
        // The edition is read again at each level change, so changing the name is enough and the
        // scene need not be restarted.
        g_sKmSku = xCTStr<char>(szSku);
        m_pScene->_OnMasterLevelChanging(Room());
    }
    g_sKmSku = sSku;
    xCKmGameScene::ms_pfFlushResources = nullptr;
    // Two level changes give a single entry, so one of the two editions flushes and the other does
    // not. The entry is the argument received: false, not a flush of everything.
    EXPECT_EQ(s_vFlushes, std::vector<bool>{false});
    // The callback is the scene's own while it runs.
    xCGameScene::xCMasterLevelCallback const oCall(m_pScene.get(), &xCKmGameScene::_OnMasterLevelChanging);
    EXPECT_NE(m_pScene->GrabMasterLevelChangingCallbacks().Find(oCall), xCt::uMax);
    m_pScene->GameStop();
    EXPECT_EQ(m_pScene->GrabMasterLevelChangingCallbacks().Find(oCall), xCt::uMax);
}

TEST_F(xCKmGameSceneServicesTest, TheDumpsWriteTheFeedsAndTheSoundCategoriesNames)
{
    // The id is computed from the class name at compile time, so the fake can answer for this
    // class without using the class itself.
    constexpr xUInt32 c_uCategory = xKmClassId("xCKmFModEventCategoryGo");
    xCClassedGo& rAmbience = Add(c_uCategory);
    rAmbience.SetGoName("Ambience"_xs);
    // Added between the two categories, so the expected text also shows that other objects are
    // skipped and that the order of adding is kept.
    Add(5631u).SetGoName("Door"_xs);
    Add(c_uCategory).SetGoName("Voices"_xs);
    std::string const sCategories = m_sRoot + "categories.txt";
    ASSERT_TRUE(m_pScene->DumpAllSoundCategories(xCTStr<char>(sCategories.c_str())));
    std::ifstream oCategories(sCategories);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    std::string const sText((std::istreambuf_iterator<char>(oCategories)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sText, "Ambience\nVoices\n");

    std::string const sFeeds = m_sRoot + "feeds.txt";
    ASSERT_TRUE(m_pScene->DumpAllFeeds(xCTStr<char>(sFeeds.c_str())));
    xCTString<char> sExpected;
    // The expected text is asked from the feeds themselves and not written out here, so the test
    // holds when feeds are added or changed.
    xCStringInfoFeedParam::AppendAllFeeds(sExpected, ""_xs, ""_xs);
    std::ifstream oFeeds(sFeeds);
    std::string const sWritten((std::istreambuf_iterator<char>(oFeeds)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sWritten, std::string(sExpected.Sz()));
    // A path that cannot be written is refused.
    EXPECT_FALSE(m_pScene->DumpAllFeeds(xCTStr<char>((m_sRoot + "missing/dir/feeds.txt").c_str())));
}

TEST_F(xCKmGameSceneServicesTest, ALevelGoingRefreshesTheCurrentSaveOnlyWhenItIsNamedAndTheSceneIsNotLoading)
{
    xCMultiStateStoreGo oStore;
    oStore.SetGoName("switch"_xs);
    m_pScene->RegisterStore(oStore);
    // The refresh needs four things at once: a reference, a short identifier, at least one object
    // and no load under way. Each case after the first takes away exactly one of them, so a
    // failing case names the condition that broke.
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bReference, m_bLoading, m_bObjects;
        char const* m_szShortId;
        unsigned m_uEntries;
    } const aCases[] = {
        {"a named level with objects", true, false, true, "room", 1},
        {"while a save is applied", true, true, true, "room", 0},
        {"no short identifier", true, false, true, "", 0},
        {"no objects", true, false, false, "room", 0},
        {"no reference", false, false, true, "room", 0},
    };
    for (xSCase const& rCase : aCases)
    {
        // The entry made by the first case would otherwise still be counted in the cases that
        // expect 0.
        m_pScene->GrabCurrentSave().GrabStateSave().Clear();
        xCStreamedGameLevel oLevel;
        if (rCase.m_bReference)
            oLevel.m_oKeyRef = Room();
        oLevel.m_oIdentifier.UiSetLevelShortId(xCTString<char>(rCase.m_szShortId));
        xCTestRoomGo oObject("Chair");
        if (rCase.m_bObjects)
            oLevel.m_oLevel.AddGameObject(oObject);
        m_pScene->SetIsCurrentlyLoading(rCase.m_bLoading);
        m_pScene->_OnLevelUnloading(oLevel);
        EXPECT_EQ(m_pScene->GetCurrentSave().GetStateSave().GetMultiEntries().GetCount(), rCase.m_uEntries)
            << rCase.m_szWhat;
        // The object is declared after the level and so is destroyed before it. Removing it here
        // keeps the level from holding a pointer to an object that is gone.
        if (rCase.m_bObjects)
            oLevel.m_oLevel.RemoveGameObject(oObject);
    }
    m_pScene->SetIsCurrentlyLoading(false);
    m_pScene->GrabCurrentSave().GrabStateSave().Clear();
    m_pScene->UnregisterStore(oStore);
}

TEST_F(xCKmGameSceneServicesTest, ALevelComingTakesTheCurrentSavesValuesUnlessASaveIsBeingApplied)
{
    xCMultiStateStoreGo oStore;
    oStore.SetGoName("switch"_xs);
    // The entry finds its store by name among the scene's objects.
    m_pScene->AddGameObject(oStore);
    m_pScene->RegisterStore(oStore);
    xCStateSave& rState = m_pScene->GrabCurrentSave().GrabStateSave();
    // Makes the entry for the registered store, so that the test has a stored value to change.
    rState.SynchroEntriesWithScene();
    ASSERT_EQ(rState.GetMultiEntries().GetCount(), 1u);
    // Changes the record alone. The store keeps its own state until an arriving level makes the
    // record's values apply.
    rState.GetMultiEntries()[0]->m_uState = 1;
    xCStreamedGameLevel oLevel;
    oLevel.m_oKeyRef = Room();
    oLevel.m_oIdentifier.UiSetLevelShortId("room"_xs);
    unsigned const uBefore = oStore.GetCurrentState();
    // If the store started in state 1, the last check would pass without any value being copied.
    ASSERT_NE(uBefore, 1u);
    // While a save is being applied, an arriving level must leave the stores alone. The same call
    // with the flag off then copies the 1, so the flag is all that differs.
    m_pScene->SetIsCurrentlyLoading(true);
    m_pScene->_OnLevelLoaded(oLevel);
    EXPECT_EQ(oStore.GetCurrentState(), uBefore);
    m_pScene->SetIsCurrentlyLoading(false);
    m_pScene->_OnLevelLoaded(oLevel);
    EXPECT_EQ(oStore.GetCurrentState(), 1u);
    rState.Clear();
    // The store is a local, so it is both unregistered and removed before the scene, which
    // outlives it, could use it again.
    m_pScene->UnregisterStore(oStore);
    m_pScene->RemoveGameObject(oStore);
}

namespace
{
// Asks for a master-level change in the first update it sees, and records every step.
class xCChangingContext : public xIGameSceneContext
{
public:
    void PreGameUpdate(xSTime const& time) override
    {
        // Recorded before the request is made, so the step that asks for the change is counted
        // too.
        m_vfSteps.push_back(time.m_fDelta);
        // The size is 1 only in the first update, so the change is asked once. A request in every
        // update would leave a new one pending each time.
        if (m_vfSteps.size() == 1)
            static_cast<xCGameScene*>(GetScene())->AsyncChangeMasterLevel(m_oTo);
    }
    xCResourceRef m_oTo;
    std::vector<float> m_vfSteps;
};
} // namespace

TEST_F(xCKmGameSceneServicesTest, AMasterChangeAskedDuringTheFrameIsAppliedInThatFrame)
{
    xCStreamedGameLevel* pLevel = nullptr;
    ASSERT_TRUE(m_pScene->GrabStreamer().AddMasterLevel(Room(), pLevel, false));
    xCChangingContext oContext;
    oContext.m_oTo = Preload();
    m_pScene->AddSceneContext(oContext);
    xSTime oTime;
    oTime.Increment(1.0f / 60.0f);
    m_pScene->GameUpdate(oTime);
    // One GameUpdate gives two steps: the frame's own 1/60 second, in which the change is asked,
    // then a short one of 0.001 second once the new level is in place, so that it is updated
    // before the frame ends.
    ASSERT_EQ(oContext.m_vfSteps.size(), 2u);
    EXPECT_FLOAT_EQ(oContext.m_vfSteps[0], 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(oContext.m_vfSteps[1], 0.001f);
    // The request is used up, otherwise the next frame would change the level again. The count of
    // 1 below shows that the old master level was replaced and not joined by the new one.
    EXPECT_TRUE(m_pScene->GetPendingMasterLevel().IsEmpty());
    ASSERT_EQ(m_pScene->GetStreamer().GetMasterLevels().GetCount(), 1u);
    EXPECT_TRUE(m_pScene->GetStreamer().GetMasterLevels()[0] == Preload());
    // A frame that asks for nothing updates once.
    oTime.Increment(1.0f / 60.0f);
    m_pScene->GameUpdate(oTime);
    EXPECT_EQ(oContext.m_vfSteps.size(), 3u);
    m_pScene->RemoveSceneContext(oContext);
}

TEST_F(xCKmGameSceneServicesTest, TheOutlineLayerDrawsThePlacedVolumesIntoAPrivateViewWhoseColourIsTheMask)
{
    xCTString<char> const sSku = g_sKmSku;
    xCRenderSettings const oSettings = xCRenderSettings::Grab();
    xRenderTest::xCRecordingRenderModule oModule;
    g_sKmSku = "Steam"_xs;
    m_oView.SetSize(xCUInt2(1280, 720));
    m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
    // The layer is found by name and then checked by type: a missing layer and one of another
    // class both give null, which the next line catches.
    xCKmOutlineBlitRenderLayer* const pBlitLayer =
        dynamic_cast<xCKmOutlineBlitRenderLayer*>(m_oView.GetRenderPipeline()->FindLayerByName("blit"_xs));
    ASSERT_NE(pBlitLayer, nullptr);
    xCGfxView const* const pPrivate = pBlitLayer->GetPrivateView().Get();
    ASSERT_NE(pPrivate, nullptr);
    // The private view keeps its own small size and does not follow the 1280 by 720 of the main
    // view.
    EXPECT_EQ(pPrivate->GetSize(), xCUInt2(32, 32));
    ASSERT_NE(pPrivate->GetRenderPipeline(), nullptr);
    ASSERT_EQ(pPrivate->GetRenderPipeline()->GetLayers().GetCount(), 1u);
    xCViewRenderLayer* const pLayer = pBlitLayer->GetPrivateLayer();
    ASSERT_EQ(pPrivate->GetRenderPipeline()->GetLayers()[0], pLayer);
    EXPECT_EQ(pLayer->GetName(), "scene"_xs);
    EXPECT_TRUE(pLayer->IsOutput());
    ASSERT_FALSE(pLayer->GetRenderTarget().IsNull());

    m_pScene->GameStart();
    xCKmOutlineBlit& rBlit = m_pScene->GrabOutlineBlit();
    rBlit._InitializeSlots();
    // The global pointer names the pass of the running scene. GameStop sets it back to null, so
    // code that goes through it has to expect null outside a running game.
    EXPECT_EQ(g_pCurrentBlit, &rBlit);
    xCOmniLightGo oLamp;
    oLamp.Sc_SetRadius(2.0f);
    xCGameObject* const apObjects[] = {&oLamp};
    // The return value is the number of volumes placed. This comes before the layer is rendered,
    // since the layer draws the scene graph that the pass has filled.
    ASSERT_EQ(rBlit.Process(*m_pScene, xCTBuffer<xCGameObject* const>(apObjects, 1)), 1u);
    pBlitLayer->Render(*m_oView.GetRenderPipeline(), m_oView);
    EXPECT_EQ(pLayer->GetSceneGraph(), rBlit.GetSceneGraph());
    EXPECT_EQ(pLayer->GetClearColor(), xColors::Black);
    // The mask is the very colour surface the private layer draws into and not a copy, so it is
    // valid only as long as that render target is.
    EXPECT_EQ(rBlit.GetMask().Get(), pLayer->GetRenderTarget()->GetColor(0).Get());
    m_pScene->GameStop();
    EXPECT_EQ(g_pCurrentBlit, nullptr);
    m_pScene->_ClearGame();
    g_sKmSku = sSku;
    xCRenderSettings::Grab() = oSettings;
}

TEST_F(xCKmGameSceneServicesTest, AGameStartedWithoutAContextBuildsTheOutlinePassAtTheFirstFrameAfterTheRestore)
{
    xRenderTest::xCRecordingRenderModule oModule;
    xCLogCapture oLog;
    // The context is lost before the game starts, so the start itself must get by without building
    // anything on the graphics side.
    oModule.SetHardwareContextLost(true);
    m_pScene->GameStart();
    xCKmOutlineBlit& rBlit = m_pScene->GrabOutlineBlit();
    xCOmniLightGo oLamp;
    oLamp.Sc_SetRadius(2.0f);
    xCGameObject* const apObjects[] = {&oLamp};
    // Asking the shader now would try to build it without a context.
    EXPECT_FALSE(rBlit.IsInitialized());
    // Without a context, no volume is placed and the pass stays uninitialized. It is not marked as
    // failed, which leaves the way open for a later try.
    EXPECT_EQ(rBlit.Process(*m_pScene, xCTBuffer<xCGameObject* const>(apObjects, 1)), 0u);
    EXPECT_FALSE(rBlit.IsInitialized());
    xSLogLine oLine;
    // Waiting for the context is no error, so nothing about the outline may be logged up to here.
    EXPECT_FALSE(oLog.Find("outline", oLine)) << oLine.m_sText;
    oModule.SetHardwareContextLost(false);
    // The same call as before, with no new start or initialization by the test: the first frame
    // after the restore has to do the work on its own.
    rBlit.Process(*m_pScene, xCTBuffer<xCGameObject* const>(apObjects, 1));
    // Either result is accepted, a pass that was built or a logged failure of its shader, since
    // both show that the build was tried once the context was back.
    EXPECT_TRUE(rBlit.IsInitialized() || oLog.Find("outline volumes' shader", oLine));
    m_pScene->GameStop();
    m_pScene->_ClearGame();
}
