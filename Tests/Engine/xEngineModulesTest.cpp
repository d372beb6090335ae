// The engine's module start-up and shut-down as the modules see them (library
// manager, global references, the GLSL render module, the screenshot key
// action), the libraries' per-frame flush and their side of a lost GPU
// context, the mouse status handed to the window manager, and the main render
// window removed while the engine runs.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Gl/xGlEngine.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xTestClock.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Platform/Android/xAndroidHooks.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Engine/xEngineTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One shared log takes both this file's entries and the ones the test doubles write, so a test can
// compare their order as a single sequence.
std::vector<std::string>& Log()
{
    return EngineTestLog();
}

// A graphics resource that notes what a lost and restored context does to it.
class xCEngineTestRsc : public xIResource
{
    xMETA_CLASS(xCEngineTestRsc, xIResource, 0x7A2E3001);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("EngineTestRsc"_xs); }
    // Loading succeeds without reading anything, so a request works for the fixture's a.png and
    // for a ">DYN" reference that names no file.
    bool LoadFromEntry() override { return true; }
    bool Install() override { return true; }
    // Both an ordinary release and a lost context end up here. Only the second is logged, which
    // lets the brute-exit test flush a resource and still expect an empty log.
    bool Uninstall() override
    {
        if (IsUninstalledByContextLoss())
            Log().push_back("library lost");
        return true;
    }
    // The entry is written before the base class does its work, so the log shows when the engine
    // made the call, whatever the base then answers.
    bool ReinstallAfterHardwareContextRestored() override
    {
        Log().push_back("library restored");
        return xIResource::ReinstallAfterHardwareContextRestored();
    }
};

xREGISTER_CLASS(xCEngineTestRsc);
// This library is global and shared by the tests in this file, so the fixture has to empty it
// after each one.
xCTLibrary<xCEngineTestRsc> g_oEngineTestRscLibrary;

bool AlwaysFocused()
{
    return true;
}

// Compares addresses, not names: a different action with the same name and category does not count
// as a match.
bool IsInModule(xCInputKeyAction const& action)
{
    for (xCInputKeyAction const& rAction : xCInputModule::GetKeyActions())
        if (&rAction == &action)
            return true;
    return false;
}

// Notes, at each call the engine makes, how far its start-up or shut-down got.
class xCStartUpRecorder : public xIEngineModule
{
public:
    // Constructing a recorder is enough to put it in the engine's module list. It keeps plain
    // addresses and owns nothing, so the archives, the reference and the engine must outlive it.
    xCStartUpRecorder(xCArchiveManager const& archives, xIGlobalResourceRef const& reference, xIEngine const& engine)
        : m_pArchives(&archives), m_pReference(&reference), m_pEngine(&engine)
    {
    }
    xCTStr<char> GetName() const override { return "Start-up recorder"_xs; }
    void InitializeModule() override { Note("initialize"); }
    void LoadModuleResources() override { Note("load"); }
    void FreeModuleResources() override { Note("free"); }
    void TerminateModule() override { Note("terminate"); }

private:
    // Builds one line from the call's name plus a word for each condition that holds, in a fixed
    // order. During loading, for example, the manager, library, class and window manager checks
    // pass, which gives "load archives libraries resolved ui".
    void Note(char const* call)
    {
        std::string sLine = call;
        if (g_oLibraryManager.GetArchiveManager() == m_pArchives)
            sLine += " archives";
        if (g_oLibraryManager.FindLibrary(*xTGetMetaClassOf<xCEngineTestRsc>()))
            sLine += " libraries";
        if (m_pReference->GetReference().GetResourceClass())
            sLine += " resolved";
        // This differs from the check above: a reference can know its resource class while its
        // handle is still empty. That is how "resolved" can appear without "loaded".
        if (m_pReference->GetHandle().Get())
            sLine += " loaded";
        if (m_pEngine->GetWindowMgr())
            sLine += " ui";
        // The expected lines never contain this word: the action joins the list after the modules
        // have loaded and leaves it before they free their resources.
        if (IsInModule(m_pEngine->GetScreenShotKeyAction()))
            sLine += " screenshot";
        Log().push_back(sLine);
    }

    xCArchiveManager const* m_pArchives;
    xIGlobalResourceRef const* m_pReference;
    xIEngine const* m_pEngine;
};

// Gives each test a root folder with one texture and a settings file, and resets the process-wide
// state the engine touches: libraries, archive manager, platform hooks and settings.
class xEngineModulesTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        Log().clear();
        _xClearEngineSettings();
        // Both files must exist before Scan below, which builds the view of the root that the
        // tests work with.
        MakeRootFile("Tex/a.png");
        // Where the engine looks for its settings once the root is known.
        MakeRootFile("EngineSettings.ini", "[Debug]\nUseRscCache=0\n");
        ASSERT_TRUE(Scan());
        // Marks the library as holding graphics resources, so that a lost GPU context concerns it.
        g_oEngineTestRscLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
    }
    void TearDown() override
    {
        // Clears first and flushes second, so that resources still pending are destroyed while the
        // fixture's archive manager is alive.
        g_oEngineTestRscLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        // Not left on the fixture's manager, which goes away.
        g_oLibraryManager.Init(g_oArchiveManager);
        // The context-loss test installs its own callbacks here, and later tests must not run
        // them.
        xAndroid::GetPlatformHooks() = {};
        xAndroid::g_oAndroidEngine.m_bContextLost = false;
        _xClearEngineSettings();
        xCArchiveTestFixture::TearDown();
    }
};
} // namespace

TEST_F(xEngineModulesTest, StartUpAndShutDownRunInTheirOrder)
{
    // Made before start-up, so it begins without a resource class. The next line checks that,
    // which makes the later "resolved" the engine's doing.
    xCTGlobalResourceRef<xCEngineTestRsc> oReference(7, "Tex"_xs, "a.png"_xs);
    EXPECT_EQ(oReference.GetReference().GetResourceClass(), nullptr);
    // Placed in the list before the engine starts, so the test can tell an append at the tail from
    // an insertion at the head.
    xCInputKeyAction oOlderAction("Older"_xs, xCInputKeyAction::GameCategory);
    oOlderAction.AddToModule(0);
    xGlEngine oEngine;
    // Declared last, so it is destroyed before the engine, the reference and the action it may
    // look at.
    xCStartUpRecorder oRecorder(*m_pManager, oReference, oEngine);

    oEngine.InitializeModules();
    // The GLSL render module joined the list last, so the engine holds it first.
    ASSERT_NE(oEngine.GetRenderModule(), nullptr);
    // Stops the test here if the list is too short, because the next two lines index entries 0 and
    // 1.
    ASSERT_GE(oEngine.GetModules().GetCount(), 2u);
    EXPECT_EQ(oEngine.GetModules()[0], oEngine.GetRenderModule());
    EXPECT_EQ(oEngine.GetModules()[1], &oRecorder);
    EXPECT_TRUE(oEngine.GetRenderModule()->_HackLoadAfter());
    EXPECT_STREQ(oEngine.GetRenderModule()->GetName().Sz(), "GL render module");
    EXPECT_EQ(oEngine.GetRenderModule()->GetMetaClass(), xCMetaClassLister::GrabInstance().TryFindMetaClass(0x019DAAE6));
    // A failed lookup by id gives null, and two nulls would satisfy the comparison above. This
    // check rules that out.
    EXPECT_NE(oEngine.GetRenderModule()->GetMetaClass(), nullptr);

    // The screenshot action went to the tail of the list, behind the older one.
    xCInputKeyAction const& oShot = oEngine.GetScreenShotKeyAction();
    EXPECT_EQ(xCInputModule::GetKeyActions().GetLast(), &oShot);
    EXPECT_EQ(xCInputModule::GetKeyActions().GetFirst(), &oOlderAction);
    EXPECT_STREQ(oShot.GetName().Sz(), "Take screen shot");
    EXPECT_STREQ(oShot.GetCategory().Sz(), "Engine");
    EXPECT_EQ(oShot.GetValue(0).GetKey(), 82u);
    EXPECT_EQ(oShot.GetValue(0).GetFlags().GetValue(), 0u);
    EXPECT_TRUE(oShot.GetCheckUnique());

    // Loads the resource on purpose. Otherwise the missing "loaded" in the "free" line would prove
    // nothing about shut-down releasing references first.
    oReference.Load();
    ASSERT_NE(oReference.Get(), nullptr);
    oEngine.ShutDownModules();
    // The whole list is compared, so a missing, repeated or misplaced call fails as surely as a
    // wrong word in a line.
    std::vector<std::string> const vExpected = {
        "initialize archives libraries resolved",
        "load archives libraries resolved ui",
        // The references are released and the action removed before modules free their resources.
        "free archives libraries resolved ui",
        // The libraries are gone before modules terminate.
        "terminate archives resolved",
    };
    EXPECT_EQ(Log(), vExpected);
    // The action belongs to the engine, which is still in scope, so its address can be looked for
    // after shut-down.
    EXPECT_FALSE(IsInModule(oShot));
    // Shut-down takes out its own action only and leaves those that others added.
    EXPECT_TRUE(IsInModule(oOlderAction));
    EXPECT_EQ(oEngine.GetRenderModule(), nullptr);
    EXPECT_TRUE(oEngine.GetModules().IsEmpty());
    EXPECT_EQ(xAndroid::GetPlatformHooks().m_pfLibraryContextLost, nullptr);
    // The action list outlives this local object, so the test unlinks it before it goes out of
    // scope.
    oOlderAction.RemoveFromModule();
}

TEST_F(xEngineModulesTest, RemovingTheMainWindowForgetsIt)
{
    xGlEngine oEngine;
    oEngine.InitializeModules();
    xIRenderWindow* const pMain = oEngine.GetMainRenderWindow();
    ASSERT_NE(pMain, nullptr);
    // The window is destroyed by this call, so pMain must not be dereferenced afterwards.
    oEngine.RemoveRenderWindow(*pMain);
    EXPECT_EQ(oEngine.GetMainRenderWindow(), nullptr);
    EXPECT_EQ(oEngine.GetRenderWindowCount(), 0u);
    // Shut-down clears the main window's desktop: it must not reach the destroyed window.
    oEngine.ShutDownModules();
}

namespace
{
// Removes the engine's main render window during the game's update.
class xCMainWindowRemovingState : public xIGameState
{
public:
    explicit xCMainWindowRemovingState(xIEngine& engine) : m_pEngine(&engine) {}
    void PreUpdate(xSTime const&) override
    {
        // The update can run again after the window has gone, so the pointer is asked for each
        // time and may be null.
        if (xIRenderWindow* const pMain = m_pEngine->GetMainRenderWindow())
            m_pEngine->RemoveRenderWindow(*pMain);
    }
    xIEngine* m_pEngine;
};
} // namespace

TEST_F(xEngineModulesTest, TheGlFrameSurvivesTheGameRemovingTheMainWindow)
{
    xGlEngine oEngine;
    oEngine.InitializeModules();
    // Adds a second window, so the frame still has something to draw once the main one is removed.
    // Two windows less one leaves the count of 1 checked below.
    ASSERT_NE(oEngine.AddRenderWindow(*oEngine.GetWindowMgr(), xCUInt2::Null, false, ""_xs, false, false), nullptr);
    xCTestGame oGame;
    oEngine.RegisterGame(oGame, true);
    // The frame fails at once if the current game is not started, so this has to come before the
    // step under test.
    oGame.Start(xSTime::Null);
    oGame.InitializeGame(xSTime::Null, *new xCMainWindowRemovingState(oEngine));

    // The other window is drawn and the main one made current again: it is gone.
    EXPECT_TRUE(oEngine.MainStepImplementation(xSTime::Null));
    EXPECT_EQ(oEngine.GetMainRenderWindow(), nullptr);
    EXPECT_EQ(oEngine.GetRenderWindowCount(), 1u);

    // The game is a local object known to the engine by address, so it is stopped, exited and
    // unregistered before it goes out of scope.
    oGame.Stop(xSTime::Null);
    oGame.ExitGame(xSTime::Null);
    oEngine.UnregisterGame(oGame);
    oEngine.ShutDownModules();
}

TEST_F(xEngineModulesTest, PrintScreenAsksForAScreenShot)
{
    xGlEngine oEngine;
    oEngine.InitializeModules();
    xPlatform::SetHasFocusFunction(&AlwaysFocused);
    EXPECT_FALSE(oEngine.IsScreenShotRequested());
    xSTime oTime;
    oTime.Increment(0.1f);
    g_aAndroidKeyDown[xSInputKey::KEY_PrintScreen] = 1;
    g_oInputModule.StepRun(oTime);
    EXPECT_TRUE(oEngine.IsScreenShotRequested());
    // The input module is global. Releasing the key and running one more step keeps the press from
    // carrying over into later tests.
    g_aAndroidKeyDown[xSInputKey::KEY_PrintScreen] = 0;
    oTime.Increment(0.1f);
    g_oInputModule.StepRun(oTime);
    oEngine.ShutDownModules();
}

TEST_F(xEngineModulesTest, ALostContextReleasesLibrariesFirstAndReinstallsThemLast)
{
    xCTestEngine oEngine;
    oEngine.InitializeModules();
    xCTResourcePtr<xCEngineTestRsc> hResource;
    // An installed resource must exist before the context is lost, or the library would have
    // nothing to release and nothing to log.
    g_oEngineTestRscLibrary._RequestResource(xCResourceRef(">DYN"_xs, ""_xs, nullptr), xCRscRequest::Default,
                                             hResource.GrabBaseHandle(), nullptr);
    ASSERT_NE(hResource.Get(), nullptr);
    xAndroid::xSPlatformHooks& oHooks = xAndroid::GetPlatformHooks();
    // These callbacks capture nothing, so they convert to the plain function pointers the hooks
    // hold. They are set after start-up, and the library hook is left alone because its place in
    // the order is what is being tested.
    oHooks.m_pf2dContextLost = [] { Log().push_back("2d lost"); };
    oHooks.m_pf3dContextLost = [] { Log().push_back("3d lost"); };
    oHooks.m_pfGlStateReset = [] { Log().push_back("gl states"); };
    oHooks.m_pf2dContextRestored = [] { Log().push_back("2d restored"); };
    oHooks.m_pf3dContextRestored = [] { Log().push_back("3d restored"); };
    // Drops whatever start-up logged, so the next comparison sees the lost context alone.
    Log().clear();

    xAndroid::EngineContextLost();
    EXPECT_EQ(Log(), (std::vector<std::string>{"library lost", "2d lost", "3d lost"}));
    Log().clear();
    xAndroid::EngineContextRestored();
    EXPECT_EQ(Log(), (std::vector<std::string>{"gl states", "2d restored", "3d restored", "library restored"}));

    // Lets go of the resource while its library is still registered, before shut-down removes the
    // libraries.
    hResource.Release();
    oEngine.ShutDownModules();
}

namespace
{
// Releases a resource during the game's update.
class xCReleasingState : public xIGameState
{
public:
    // Keeps the address of the test's own handle, which must stay in scope until the state has
    // run.
    explicit xCReleasingState(xCTResourcePtr<xCEngineTestRsc>& handle) : m_pHandle(&handle) {}
    void PreUpdate(xSTime const&) override
    {
        // Read before the release below. A release puts the resource in the pending list, so in
        // the opposite order the flag would become true through this very call.
        m_bPendingDuringUpdate = !g_oEngineTestRscLibrary.GetPendingResources().IsEmpty();
        m_pHandle->Release();
    }
    xCTResourcePtr<xCEngineTestRsc>* m_pHandle;
    bool m_bPendingDuringUpdate = false;
};
} // namespace

TEST_F(xEngineModulesTest, AResourceReleasedByTheGameIsDestroyedWithinTheStep)
{
    xCTestClock oClock(1000000000);
    xCTestEngine oEngine;
    // Lines the last step up with the clock, so the 20000 microseconds added later are the whole
    // step: 0.02 s, already longer than the 1/60 s frame at the default maximum rate.
    oEngine.SetLastStepTime(xUInt64(oClock.GetMicroTime()));
    xCTResourcePtr<xCEngineTestRsc> hResource;
    g_oEngineTestRscLibrary._RequestResource(xCResourceRef(">DYN"_xs, ""_xs, nullptr), xCRscRequest::Default,
                                             hResource.GrabBaseHandle(), nullptr);
    xCTestGame oGame;
    oEngine.RegisterGame(oGame, true);
    oGame.Start(xSTime::Null);
    // The pointer is kept to read the flag after the step. It is good only until ExitGame, so the
    // checks come before that call.
    xCReleasingState* const pState = new xCReleasingState(hResource);
    oGame.InitializeGame(xSTime::Null, *pState);

    oClock.Advance(20000);
    oEngine.MainStep();
    EXPECT_EQ(hResource.Get(), nullptr);
    EXPECT_FALSE(pState->m_bPendingDuringUpdate);
    EXPECT_TRUE(g_oEngineTestRscLibrary.GetPendingResources().IsEmpty());
    // An empty pending list alone could mean the resource was taken back into use. Its absence
    // here as well shows it was destroyed.
    EXPECT_TRUE(g_oEngineTestRscLibrary.GetDynamicResources().IsEmpty());
    // A failed step sets the quit flag, so this shows that the step ran to its end.
    EXPECT_FALSE(oEngine.IsQuitting());

    oGame.ExitGame(xSTime::Null);
    oEngine.UnregisterGame(oGame);
}

TEST_F(xEngineModulesTest, ABruteExitWithoutStoppingGamesStillFlushesReleasedResources)
{
    xCTestEngine oEngine;
    xCTestGame oGame;
    oEngine.RegisterGame(oGame, true);
    oGame.Start(xSTime::Null);
    xCTResourcePtr<xCEngineTestRsc> hResource;
    g_oEngineTestRscLibrary._RequestResource(xCResourceRef(">DYN"_xs, ""_xs, nullptr), xCRscRequest::Default,
                                             hResource.GrabBaseHandle(), nullptr);
    hResource.Release();
    // Confirms that a resource is waiting. Without it, the empty list expected after the exit
    // would pass even if nothing had been flushed.
    ASSERT_FALSE(g_oEngineTestRscLibrary.GetPendingResources().IsEmpty());

    // With false the games are left running, which the IsStarted check below confirms. The flush
    // must therefore not depend on stopping them.
    oEngine.ForceShutDownOnBruteExit(false);
    EXPECT_TRUE(oEngine.IsQuitting());
    EXPECT_TRUE(oGame.IsStarted());
    EXPECT_TRUE(g_oEngineTestRscLibrary.GetPendingResources().IsEmpty());
    // The log would hold "Stopping" and "Stop" had the game been stopped, or "library lost" had
    // the resource gone through a context loss.
    EXPECT_TRUE(Log().empty());

    oGame.Stop(xSTime::Null);
    oEngine.UnregisterGame(oGame);
}

TEST(xEngineMouseStatusTest, ThisFramesDoubleClicksAndButtonEdgesReachTheWindowManager)
{
    xCTestEngine oEngine;
    xPlatform::SetHasFocusFunction(&AlwaysFocused);
    xSTime oTime;
    // Events come from the platform's poll, before the input module's step
    // recycles them, or are queued during the frame, after it: those count
    // in the next frame, and each event in one frame only.
    struct xSCase
    {
        // Kind 0 is a left double click and kind 1 a right one. The third row queues 1 and 0 after
        // its step and expects neither; the fourth queues nothing and expects both; the fifth
        // expects none again.
        std::vector<int> m_viBeforeStep, m_viAfterStep;
        bool m_bDoubleLeft, m_bDoubleRight, m_bLeftPressed;
    } const aCases[] = {
        {{0}, {}, true, false, true}, // the press edge shows once
        {{1, 1}, {}, false, true, false},
        {{}, {1, 0}, false, false, false},
        {{}, {}, true, true, false},
        {{}, {}, false, false, false},
    };
    // The left button stays down through all rows, so m_bDown holds in each one while the press
    // edge belongs to the first row only.
    g_aAndroidKeyDown[xSInputKey::KEY_MouseButtonLeft] = 1;
    for (xSCase const& oCase : aCases)
    {
        for (int iKind : oCase.m_viBeforeStep)
            g_oInputModule.AddEvent(iKind);
        // One notch is added per row and the status shows -1 each time. A wheel total carried from
        // frame to frame would reach -5 by the last row.
        g_oInputModule._AddWheelMovement(-1);
        oTime.Increment(0.1f);
        g_oInputModule.StepRun(oTime);
        for (int iKind : oCase.m_viAfterStep)
            g_oInputModule.AddEvent(iKind);
        xCUIMouseBtnStatus oStatus;
        oEngine._BuildMouseBtnStatus(oStatus);
        EXPECT_EQ(oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bDoubleClick, oCase.m_bDoubleLeft);
        EXPECT_EQ(oStatus.m_aButtons[xCUIMouseBtnStatus::Right].m_bDoubleClick, oCase.m_bDoubleRight);
        EXPECT_TRUE(oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bDown);
        EXPECT_EQ(oStatus.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed, oCase.m_bLeftPressed);
        EXPECT_FALSE(oStatus.m_aButtons[xCUIMouseBtnStatus::Middle].m_bDoubleClick);
        EXPECT_EQ(oStatus.m_iWheel, -1);
    }
    // No fixture cleans up after this test, so it releases the button and runs a step itself to
    // leave the global input module with nothing held.
    g_aAndroidKeyDown[xSInputKey::KEY_MouseButtonLeft] = 0;
    oTime.Increment(0.1f);
    g_oInputModule.StepRun(oTime);
    // Frees the recycled events.
    g_oInputModule.TerminateModule();
    xPlatform::SetHasFocusFunction(nullptr);
}

namespace
{
// An engine that takes windows of the test's own kind.
class xCWindowTakingEngine : public xCTestEngine
{
public:
    using xIEngine::_AddRenderWindowToList;
};

// Asks its engine to remove it the first time the UI update asks for its
// focus, which happens while input is injected; notes whether it still lived
// right after the request and when it is destroyed.
class xCSelfRemovingWindow : public xCTestRenderWindow
{
public:
    // The flags are variables of the test, since the window is already destroyed when they are
    // read.
    xCSelfRemovingWindow(xIEngine& engine, bool& aliveAfterRequest, bool& destroyed)
        : xCTestRenderWindow(xCUInt2(64, 64)), m_pEngine(&engine), m_pbAliveAfterRequest(&aliveAfterRequest),
          m_pbDestroyed(&destroyed)
    {
        // Lies within the border of the 64 by 64 window, so the injection goes on using the window
        // after asking for its focus.
        m_oMousePos = xCInt2(10, 10);
    }
    ~xCSelfRemovingWindow() override { *m_pbDestroyed = true; }
    bool IsFocused() const override
    {
        if (xIEngine* const pEngine = m_pEngine)
        {
            // Cleared before the request, so a further focus query, even one made during the
            // removal, does not ask again.
            m_pEngine = nullptr;
            // The cast is needed because the focus query is const; the object itself was created
            // non-const. The window must survive this call, since the next line still reads its
            // members.
            pEngine->RemoveRenderWindow(*const_cast<xCSelfRemovingWindow*>(this));
            *m_pbAliveAfterRequest = !*m_pbDestroyed;
        }
        return true;
    }

private:
    // Mutable because the const focus query uses it as its one-time switch.
    mutable xIEngine* m_pEngine;
    bool* m_pbAliveAfterRequest;
    bool* m_pbDestroyed;
};
} // namespace

// The window lives on through the rest of the injection (its position is
// read right after) and goes at the end of the same UI update.
TEST_F(xEngineModulesTest, AWindowRemovedDuringInputInjectionGoesAtTheEndOfTheSameUiUpdate)
{
    xCWindowTakingEngine oEngine;
    oEngine.InitializeModules();
    ASSERT_NE(oEngine.GetWindowMgr(), nullptr);
    // Start-up makes windows of its own, so the later counts are compared with this number and not
    // with a fixed one.
    unsigned const uWindows = oEngine.GetRenderWindowCount();
    bool bAliveAfterRequest = false, bDestroyed = false;
    // The engine takes the window over and destroys it. The test keeps no pointer and learns its
    // fate through the two flags.
    oEngine._AddRenderWindowToList(new xCSelfRemovingWindow(oEngine, bAliveAfterRequest, bDestroyed));
    ASSERT_EQ(oEngine.GetRenderWindowCount(), uWindows + 1);

    oEngine.UpdateUI(xSTime::Null);
    EXPECT_TRUE(bAliveAfterRequest);
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ(oEngine.GetRenderWindowCount(), uWindows);
    oEngine.ShutDownModules();
}

namespace
{
// A render window whose focus the test sets.
class xCFocusableTestWindow : public xCTestRenderWindow
{
public:
    // Width and height differ, so a check that mixed them up would fail: the row (63, 47) would
    // then lie outside the border.
    xCFocusableTestWindow() : xCTestRenderWindow(xCUInt2(64, 48)) {}
    bool IsFocused() const override { return m_bFocused; }
    bool m_bFocused = true;
};

struct xSHoverCounter
{
    void OnMouse(xCUIEvent&) { ++m_iCalls; }
    int m_iCalls = 0;
};
} // namespace

// The pointer reaches a desktop only from a focused render window and from
// inside its border: coordinates 1 to size - 1.
TEST_F(xEngineModulesTest, ThePointerIsInjectedOnlyFromAFocusedWindowInsideItsBorder)
{
    xCWindowTakingEngine oEngine;
    oEngine.InitializeModules();
    xCUIWindowMgr* const pMgr = oEngine.GetWindowMgr();
    ASSERT_NE(pMgr, nullptr);
    xCFocusableTestWindow* const pWindow = new xCFocusableTestWindow();
    // The link has to be made in both directions: the desktop is created for the window here, and
    // the window is given its desktop on the next line.
    xCUIDesktop* const pDesktop = pMgr->_AddDesktop(pWindow);
    pWindow->m_pDesktop = pDesktop;
    pDesktop->SetSize(64, 48, true);
    xSHoverCounter oCounter;
    // The callback holds the address of a local counter, so it is replaced by an empty one before
    // the test ends.
    pDesktop->m_oOnMouse = xCTCall1<xCUIEvent&>(&oCounter, &xSHoverCounter::OnMouse);
    oEngine._AddRenderWindowToList(pWindow);

    struct xSCase
    {
        char const* m_szName;
        xCInt2 m_i2Pointer;
        bool m_bFocused;
        bool m_bInjected;
    };
    xSCase const aCases[] = {
        {"inside", xCInt2(10, 10), true, true},
        {"first inner column and row", xCInt2(1, 1), true, true},
        {"last inner column and row", xCInt2(63, 47), true, true},
        {"left border column", xCInt2(0, 10), true, false},
        {"top border row", xCInt2(10, 0), true, false},
        {"at the width", xCInt2(64, 10), true, false},
        {"at the height", xCInt2(10, 48), true, false},
        {"not focused", xCInt2(10, 10), false, false},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        pWindow->m_oMousePos = c.m_i2Pointer;
        pWindow->m_bFocused = c.m_bFocused;
        // The counter runs on through all rows, so each row is judged by its own increase. Exactly
        // one call is expected, which also catches a pointer injected twice in one update.
        int const iBefore = oCounter.m_iCalls;
        oEngine.UpdateUI(xSTime::Null);
        EXPECT_EQ(oCounter.m_iCalls - iBefore, c.m_bInjected ? 1 : 0);
    }

    // Takes the pieces apart from the inside out: the callback first, then the desktop, then the
    // window's pointer to it, so that destroying the window cannot reach a removed desktop.
    pDesktop->m_oOnMouse = xCTCall1<xCUIEvent&>();
    pMgr->_RemoveDesktop(*pDesktop);
    pWindow->m_pDesktop = nullptr;
    oEngine.RemoveRenderWindow(*pWindow);
    oEngine.ShutDownModules();
}
