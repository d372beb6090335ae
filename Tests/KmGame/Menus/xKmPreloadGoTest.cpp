// The level preloader in a scene of the game, on the test clock (the loading
// screen's half second passes at once): a level preloaded once however many
// preloaders ask, none on a touch edition, a level that cannot be loaded left
// free, the loading mix over the load, the trigger's listener reached through
// the scene's master-level change, and the stored order of its fields.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Game/Menus/xKmPreloadGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Audio/xKmStreamedLevelsServices.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/Support/xTestClock.h"

#include <memory>

// An object of the preloaded level: it counts how often it is made, and
// notes how often the watched mix was applied when it was.
class xCPreloadCountGo : public xCGameObject
{
    xMETA_CLASS(xCPreloadCountGo, xCGameObject, 0x5A7E3001u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    xCPreloadCountGo()
    {
        // The object that SetUp makes with new for the saved file is counted too, which is why
        // SetUp zeroes the count afterwards.
        ++ms_iMade;
        if (ms_pWatchedMix)
            ms_uMixAppliesAtMake = ms_pWatchedMix->GetApplyCount();
    }
    // These statics outlive a test, so a value left by one would be seen by the next.
    inline static int ms_iMade = 0;
    inline static xCKmFModEventMixGo const* ms_pWatchedMix = nullptr;
    inline static unsigned ms_uMixAppliesAtMake = 0;
};
xREGISTER_CLASS(xCPreloadCountGo);

namespace
{
class xCKmPreloadGoTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        WriteLayout("Hud/ScLoading.level.xt", {{"LOADING", false}});
        xCGameLevel oNext;
        oNext.AddGameObject(*new xCPreloadCountGo());
        xCGameLevelIdentifier oIdentifier;
        // The identifier saved with the level carries the same reference that the tests later ask
        // for.
        oIdentifier.m_oIdentifier.SetupNew(Next());
        xCGameLevelLinks oLinks;
        MakeRootFile("Levels/Demo/Next.level.xt", "");
        ASSERT_TRUE(oNext.SaveToTextFile(xCTStr<char>((m_sRoot + "Levels/Demo/Next.level.xt").c_str()), false,
                                         &oIdentifier, &oLinks));
        // An empty level to become the master level.
        xCGameLevel oTrigger;
        xCGameLevelIdentifier oTriggerIdentifier;
        oTriggerIdentifier.m_oIdentifier.SetupNew(Trigger());
        MakeRootFile("Levels/Demo/Trigger.level.xt", "");
        ASSERT_TRUE(oTrigger.SaveToTextFile(xCTStr<char>((m_sRoot + "Levels/Demo/Trigger.level.xt").c_str()), false,
                                            &oTriggerIdentifier, &oLinks));
        // Resources start once the layout and both levels are on disk.
        StartResources();
        m_oGame.PostModuleInitialization();
        m_sOldSku = g_sKmSku;
        g_sKmSku = "Steam"_xs;
        // The record of preloaded levels is global: an entry for Next() left by an earlier test
        // would make the preloader skip the load that this test waits for.
        g_vKmPreloadedResourceRefs.Clear();
        xCPreloadCountGo::ms_iMade = 0;
        xCPreloadCountGo::ms_pWatchedMix = nullptr;
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
    }
    void TearDown() override
    {
        // Some tests stop the scene themselves and others leave it running, so both states arrive
        // here.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The level is a member and is destroyed after this function, so the scene has to drop it
        // before going away itself.
        m_pScene->RemoveLevel(m_oLevel);
        m_pScene.reset();
        g_sKmSku = m_sOldSku;
        g_vKmPreloadedResourceRefs.Clear();
        xCKmMenuTest::TearDown();
    }
    static xCResourceRef Next() { return xCResourceRef("Levels"_xs, "Demo/Next.level.xt"_xs, nullptr); }
    static xCResourceRef Trigger() { return xCResourceRef("Levels"_xs, "Demo/Trigger.level.xt"_xs, nullptr); }
    // Call this before Start(), so that GameStart meets the preloader and can make its listener.
    // An empty trigger reference gives a preloader that does not listen.
    xCKmPreloadGo& Add(xCResourceRef const& level, xCResourceRef const& trigger)
    {
        auto* pPreload = new xCKmPreloadGo();
        // The cast assigns just the reference part of the field, whose own type derives from
        // xCResourceRef.
        static_cast<xCResourceRef&>(pPreload->m_oPreloadLevel) = level;
        static_cast<xCResourceRef&>(pPreload->m_oTriggerLevel) = trigger;
        m_oLevel.AddGameObject(*pPreload);
        return *pPreload;
    }
    void Start()
    {
        m_pScene->AddLevel(m_oLevel, true);
        m_pScene->GameStart();
    }

    // The clock counts microseconds, so it starts at one second and moves without real waiting.
    xCTestClock m_oClock{1000000};
    xCTString<char> m_sOldSku;
    std::unique_ptr<xCKmGameScene> m_pScene;
    xCGameLevel m_oLevel;
};

TEST_F(xCKmPreloadGoTest, ALevelIsPreloadedOnceHoweverManyPreloadersAskAndNeverOnATouchEdition)
{
    xCKmPreloadGo& rFirst = Add(Next(), xCResourceRef());
    xCKmPreloadGo& rSecond = Add(Next(), xCResourceRef());
    Start();
    // The touch edition asks before anything is recorded. Had this call wrongly recorded the
    // level, the Steam call below would load nothing and the check on iOneLoad would fail.
    g_sKmSku = "Android"_xs;
    rFirst.Sc_Preload();
    EXPECT_EQ(xCPreloadCountGo::ms_iMade, 0) << "touch editions do not preload";
    g_sKmSku = "Steam"_xs;
    // Read just before the load, so the difference below covers this one call: 500000 microseconds
    // are the half second.
    long long const iBefore = m_oClock.GetMicroTime();
    rFirst.Sc_Preload();
    // (A load makes the object more than once: its class's own make comes with it.)
    int const iOneLoad = xCPreloadCountGo::ms_iMade;
    EXPECT_GT(iOneLoad, 0);
    EXPECT_GE(m_oClock.GetMicroTime() - iBefore, 500000) << "behind the loading screen's half second";
    EXPECT_FALSE(m_pScene->GetIsCurrentlyLoading());
    // Another object asks, then the same one again. Neither may load, which shows that the record
    // goes by level and not by preloader.
    rSecond.Sc_Preload();
    rFirst.Sc_Preload();
    EXPECT_EQ(xCPreloadCountGo::ms_iMade, iOneLoad);
    EXPECT_EQ(g_vKmPreloadedResourceRefs.GetCount(), 1u);
}

TEST_F(xCKmPreloadGoTest, ALevelThatCannotBeLoadedIsStillRecordedAsPreloaded)
{
    // SetUp writes no file under this name, so the load has nothing to read.
    xCResourceRef const oMissing("Levels"_xs, "Demo/Missing.level.xt"_xs, nullptr);
    xCKmPreloadGo& rPreload = Add(oMissing, xCResourceRef());
    Start();
    rPreload.Sc_Preload();
    // Asserted rather than expected, because the next line indexes entry 0.
    ASSERT_EQ(g_vKmPreloadedResourceRefs.GetCount(), 1u);
    EXPECT_TRUE(g_vKmPreloadedResourceRefs[0] == oMissing) << "no loading screen again for it";
}

TEST_F(xCKmPreloadGoTest, TheLoadingMixIsAppliedOverTheLoadAndRemovedAfter)
{
    xCKmPreloadGo& rPreload = Add(Next(), xCResourceRef());
    Start();
    xCStreamedLevelsServices oServices;
    xCKmFModEventMixGo oLoadingMix;
    oLoadingMix.SetGoName("MIX_MENU_LOADING"_xs);
    // The mix is put among the objects of the level "AC". The preloader is handed no pointer to
    // it, so the apply count of 1 below shows that it found the mix by itself.
    oServices.m_oLevels["AC"] = {&oLoadingMix};
    xCPreloadCountGo::ms_pWatchedMix = &oLoadingMix;
    rPreload.Sc_Preload();
    ASSERT_GT(xCPreloadCountGo::ms_iMade, 0);
    // The constructor noted this count while the level was being made. Reading the mix after the
    // call could not show it, as the count is back to 0 by then.
    EXPECT_EQ(xCPreloadCountGo::ms_uMixAppliesAtMake, 1u);
    EXPECT_EQ(oLoadingMix.GetApplyCount(), 0u);
    // Nothing preloaded a second time: no mix either.
    rPreload.Sc_Preload();
    EXPECT_EQ(oLoadingMix.GetApplyCount(), 0u);
    // The pointer leads to a local of this test. The next SetUp constructs a counting object
    // before it clears the pointer, and that constructor would read the destroyed mix.
    xCPreloadCountGo::ms_pWatchedMix = nullptr;
}

TEST_F(xCKmPreloadGoTest, TheSceneTellsItsListenersWhenTheMasterLevelChanges)
{
    Add(Next(), Trigger());
    Start();
    // The call just queues the change; the scene carries it out, and tells its listeners, in the
    // update below.
    ASSERT_TRUE(m_pScene->AsyncChangeMasterLevel(Trigger()));
    EXPECT_EQ(xCPreloadCountGo::ms_iMade, 0) << "a pending change tells nobody";
    xSTime oStep{};
    oStep.m_fDelta = 0.1f;
    // The qualified name runs xCGameScene's own update and bypasses any override in the derived
    // scene.
    m_pScene->xCGameScene::GameUpdate(oStep);
    EXPECT_GT(xCPreloadCountGo::ms_iMade, 0);
    EXPECT_EQ(g_vKmPreloadedResourceRefs.GetCount(), 1u);
    m_pScene->GameStop();
    // GameStop must take the preloader's callback out of the scene, or a later change would call
    // an object whose game has ended.
    EXPECT_EQ(m_pScene->GrabMasterLevelChangedCallbacks().GetCount(), 0u);
    // The scene's owner removes its master levels, as the play state does.
    m_pScene->GrabStreamer().RemoveAllMasterLevels();
}

TEST_F(xCKmPreloadGoTest, OnlyATriggerMakesAListenerAndItsLevelBecomingMasterPreloads)
{
    xCResourceRef const oTrigger = Trigger();
    xCKmPreloadGo& rPlain = Add(Next(), xCResourceRef());
    xCKmPreloadGo& rTriggered = Add(Next(), oTrigger);
    Start();
    EXPECT_FALSE(rPlain.IsListening());
    EXPECT_TRUE(rTriggered.IsListening());
    // Two preloaders are in the level, but one has a trigger, hence a count of 1.
    EXPECT_EQ(m_pScene->GetMasterLevelListenerCount(), 1u);
    // Next() is the level to be preloaded, not the trigger, so a listener that compared with the
    // wrong field would load here.
    m_pScene->_NotifyMasterLevelChanged(Next());
    EXPECT_EQ(xCPreloadCountGo::ms_iMade, 0) << "another level";
    m_pScene->_NotifyMasterLevelChanged(oTrigger);
    EXPECT_GT(xCPreloadCountGo::ms_iMade, 0);
    EXPECT_EQ(g_vKmPreloadedResourceRefs.GetCount(), 1u);
    m_pScene->GameStop();
    EXPECT_EQ(m_pScene->GetMasterLevelListenerCount(), 0u);
}

TEST_F(xCKmPreloadGoTest, ThePreloadLevelIsStoredBeforeTheTrigger)
{
    // No scene is needed: the text comes from the object's fields alone.
    xCKmPreloadGo oPreload;
    static_cast<xCResourceRef&>(oPreload.m_oPreloadLevel) = xCResourceRef("Levels"_xs, "A.level.xt"_xs, nullptr);
    static_cast<xCResourceRef&>(oPreload.m_oTriggerLevel) = xCResourceRef("Levels"_xs, "B.level.xt"_xs, nullptr);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oPreload, sText));
    std::string const s(sText.Sz());
    // find gives npos, the largest value, for a missing name. Without this check a missing B would
    // let any position of A pass the comparison below; a missing A fails there by itself, since
    // npos is less than nothing.
    ASSERT_NE(s.find("B.level.xt"), std::string::npos) << s;
    EXPECT_LT(s.find("A.level.xt"), s.find("B.level.xt")) << s;
}
} // namespace
