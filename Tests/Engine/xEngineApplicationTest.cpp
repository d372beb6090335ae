// The engine application and the desktop main loop: the real start-up path
// (settings file name, game, engine), the paced loop, and the shut-down
// order, each run in a process of its own since it starts and stops the
// whole kernel.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Engine/xEngineApplication.h"
#include "Common/Engine/xEngineMain.h"
#include "Common/Engine/xEngineStartUp.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Tests/Engine/xEngineTestDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace
{
// Runs the application object and the desktop main loop from start-up to shut-down and compares
// the order of events with fixed lists. This function, the game's overrides and the two marker
// functions write to the one EngineTestLog. ExpectLog compares that log and then empties it, so an
// expectation covers what happened since the log was last cleared. Inside the death tests a failed
// check ends the child process with its own exit code, which tells the parent where it went wrong.
// The last test only inspects the sorted list of global functions.
void Log(std::string const& text)
{
    EngineTestLog().push_back(text);
}

// The overrides log before they call the base, so whatever the base sets off appears after them:
// "Stopping" comes before "State.OnGameStopping". The tests pass this class's id, 0x7E16A001, and
// the game is created from it.
class xCAppTestGame : public xIGame
{
    xMETA_CLASS(xCAppTestGame, xIGame, 0x7E16A001);

public:
    xCAppTestGame() { Log("CreateGame"); }
    ~xCAppTestGame() override { Log("DestroyGame"); }
    void PreModuleInitialization(xIGameState& root) override
    {
        Log("PreModuleInitialization");
        xIGame::PreModuleInitialization(root);
    }
    void PostModuleInitialization() override
    {
        Log("PostModuleInitialization");
        xIGame::PostModuleInitialization();
    }
    void Start(xSTime const& time) override
    {
        Log("Start");
        xIGame::Start(time);
    }
    void InitializeGame(xSTime const& time, xIGameState& root) override
    {
        Log("InitializeGame");
        xIGame::InitializeGame(time, root);
    }
    void Stopping() override
    {
        Log("Stopping");
        xIGame::Stopping();
    }
    void Stop(xSTime const& time) override
    {
        Log("Stop");
        xIGame::Stop(time);
    }
    void ExitGame(xSTime const& time) override
    {
        Log("ExitGame");
        xIGame::ExitGame(time);
    }
};

// Pops itself after a number of updates given by s_iPopAfter (-1: never).
int s_iPopAfter = -1;
class xCAppTestRootState : public xCTestState
{
    xMETA_CLASS(xCAppTestRootState, xIGameState, 0x7E16A002);

public:
    // The count is read once, at construction, so a test has to set s_iPopAfter before the state
    // is created.
    xCAppTestRootState() : xCTestState(s_iPopAfter) {}
};

xREGISTER_CLASS(xCAppTestGame);
xREGISTER_CLASS(xCAppTestRootState);

// Markers between the application's own functions.
void Marker9000(bool start)
{
    // Only the start is logged, which is why the expected shut-down lists hold "1000 stop" and
    // nothing for 9000.
    if (!start)
        return;
    xCTString<char> sName;
    xPlatform::GetConfigFileName(sName);
    // The settings file of the resource root, set up at 9501.
    std::string const sRoot = g_sArchiveManagerResourceRootDirectory.Sz();
    std::string const sText = sName.Sz();
    // An empty root is refused, since the bare file name would then match. A mismatch puts the
    // actual name into the log, where the failing ExpectLog prints it.
    Log(!sRoot.empty() && sText == sRoot + "EngineSettings.ini" ? "9000 config in the root" : "9000 config " + sText);
}
void Marker1000(bool start)
{
    Log(start ? "1000 start" : "1000 stop");
}
// Higher priorities start first and stop last. The application's game belongs to 1751: it is
// created between the 9000 and 1000 markers and destroyed after "1000 stop".
xCGlobalFunction const s_oMarker9000(&Marker9000, 9000, "xEngineApplicationTest9000");
xCGlobalFunction const s_oMarker1000(&Marker1000, 1000, "xEngineApplicationTest1000");

using xCTestApplication = xCTEngineApplication<xCTestEngine>;

std::string Joined()
{
    std::string sText;
    for (std::string const& sLine : EngineTestLog())
        sText += sLine + "\n";
    return sText;
}

void ExpectLog(std::vector<std::string> const& expected, int code)
{
    if (EngineTestLog() != expected)
    {
        std::fprintf(stderr, "log:\n%s", Joined().c_str());
        // Leaves at once, without destructors or exit handlers, so a half-started kernel is not
        // shut down on the way out.
        _exit(code);
    }
    EngineTestLog().clear();
}
} // namespace

TEST(xEngineApplicationDeathTest, StartsThroughTheKernelAndStopsTheGamesBeforeTheShutDownFunctions)
{
    auto Run = [] {
        xCTestApplication oApplication(0x7E16A001, 0x7E16A002, "Test game"_xs, "TestResources/"_xs);
        if (!oApplication.IsKind(2) || !oApplication.IsKind(1) || !oApplication.IsKind(0) || oApplication.IsKind(3))
            _exit(10);
        oApplication.Initialize();
        ExpectLog({"9000 config in the root", "CreateGame", "1000 start", "PreModuleInitialization",
                   "InitializeModules", "PostModuleInitialization", "Start", "InitializeGame"},
                  11);
        if (!oApplication.GrabEngineObject().GetEngineName().Equals("Test game"_xs))
            _exit(12);
        // s_iPopAfter is still -1 here, so the root state never pops itself and three steps must
        // not ask for termination.
        for (int i = 0; i < 3 && !oApplication.MustTerminate(); ++i)
            oApplication.Run();
        if (oApplication.MustTerminate())
            _exit(13);
        oApplication.Terminate();
        // The game's stop and exit come before "1000 stop", so the global functions are still up
        // while the game shuts down; the game object goes only after that marker.
        ExpectLog({"Stopping", "State.OnGameStopping", "Stop", "ExitGame", "State.OnExit", "1000 stop", "DestroyGame"},
                  14);
        // Neither the application nor the engine may keep a pointer to the destroyed game.
        if (oApplication.GetGame() || oApplication.GrabEngineObject().GetCurrentGame())
            _exit(15);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xEngineApplicationDeathTest, AnEmptiedStackEndsTheLoop)
{
    auto Run = [] {
        // Has to come before Initialize, which creates the root state.
        s_iPopAfter = 2;
        xCTestApplication oApplication(0x7E16A001, 0x7E16A002, "Test game"_xs, "TestResources/"_xs);
        oApplication.Initialize();
        oApplication.RunUntilMustTerminate();
        // The game has ended but still exists at this point; Terminate is what destroys it.
        if (!oApplication.GrabEngineObject().IsQuitting() || !oApplication.GetGame()->IsExiting())
            _exit(20);
        // Removes the entries of start-up and of the loop, so the list below shows what Terminate
        // alone adds.
        EngineTestLog().clear();
        oApplication.Terminate();
        // The games were stopped by the failed step: none is stopped twice.
        ExpectLog({"1000 stop", "DestroyGame"}, 21);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xEngineApplicationDeathTest, AnUnknownGameClassGivesNoGame)
{
    auto Run = [] {
        // No class is registered in this file under 0x7E16AFFF. Start-up must then leave both game
        // pointers null, and Terminate has to cope without a game.
        xCTestApplication oApplication(0x7E16AFFF, 0x7E16A002, "Test game"_xs, "TestResources/"_xs);
        oApplication.Initialize();
        if (oApplication.GetGame() || oApplication.GrabEngineObject().GetCurrentGame())
            _exit(30);
        oApplication.Terminate();
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST(xEngineApplicationDeathTest, TheDesktopMainLoopStartsAndStopsThroughItsOwnFunctions)
{
    auto Run = [] {
        s_iPopAfter = 2;
        xCTestEngine oEngine;
        xCEngineMain oMain(oEngine, 0x7E16A001, 0x7E16A002, "Desktop game"_xs, "TestResources/"_xs);
        // The list has to be sorted before InvokeAll walks it, or the priorities would not decide
        // the order.
        xCGlobalFunction::Sort();
        xCGlobalFunction::InvokeAll(true);
        // The main loop creates its game with the engine start, at 600.
        ExpectLog({"9000 config in the root", "1000 start", "CreateGame", "PreModuleInitialization",
                   "InitializeModules", "PostModuleInitialization"},
                  40);
        if (!oEngine.GetEngineName().Equals("Desktop game"_xs) || oEngine.GetCurrentGame() != oMain.GetGame())
            _exit(41);
        // "Start" and "InitializeGame" are absent from the start-up list above because they happen
        // in this call, which returns once the root state has popped itself after two updates.
        oMain.Call();
        // The size is tested first so that both entries can be read. Only these two are compared;
        // later ones are left open.
        if (!oEngine.IsQuitting() || EngineTestLog().size() < 2 || EngineTestLog()[0] != "Start" ||
            EngineTestLog()[1] != "InitializeGame")
            _exit(42);
        EngineTestLog().clear();
        xCGlobalFunction::InvokeAll(false);
        // The reverse of the application's order: this game belongs to priority 600, below the
        // 1000 marker, so it is created after the marker starts and destroyed before it stops.
        ExpectLog({"DestroyGame", "1000 stop"}, 43);
        if (oMain.GetGame() || oEngine.GetCurrentGame())
            _exit(44);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

// The table lists the functions in the order they must run. Priorities alone settle most of it,
// but the two at 9500 and the two at 600 are ties, where the order in which the function objects
// were constructed decides.
TEST(xEngineApplicationTest, EqualPrioritiesRunInTheEngineUnitsConstructionOrder)
{
    xCGlobalFunction::Sort();
    struct
    {
        xCGlobalFunction::xTFunction m_pfFunction;
        unsigned m_uPriority;
    } const aOrder[] = {
        {&_xInitTermMemHook, 10000},
        {&_xInitTermSystemConfigFile, 9500},
        {&_xEngineApplicationSetupConfigFileName, 9500},
        {&_xCreateResourceRefUiHandler, 6000},
        {&_xEngineApplicationCreateDestroyGame, 1751},
        {&_xEngineMainInitTerm, 600},
        {&_xEngineApplicationInitTerm, 600},
    };
    std::vector<xCGlobalFunction const*> vpFound;
    for (auto const& rEntry : aOrder)
    {
        xCGlobalFunction const* pFound = nullptr;
        // The list ends at the entry GetEnd returns, so the loop compares with that and not with
        // null.
        for (xCGlobalFunction const* p = xCGlobalFunction::GetGlobalList()->m_pFirst; p != xCGlobalFunction::GetEnd();
             p = p->GetNext())
            if (p->GetFunction() == rEntry.m_pfFunction)
                pFound = p;
        ASSERT_NE(pFound, nullptr);
        EXPECT_EQ(pFound->GetPriority(), rEntry.m_uPriority);
        vpFound.push_back(pFound);
    }
    // Each function stands after the one before it in the sorted list.
    for (std::size_t i = 1; i < vpFound.size(); ++i)
    {
        // The next function may stand anywhere later in the list; others, such as the two markers,
        // are allowed in between.
        bool bAfter = false;
        for (xCGlobalFunction const* p = vpFound[i - 1]; p != xCGlobalFunction::GetEnd() && !bAfter; p = p->GetNext())
            bAfter = p == vpFound[i];
        EXPECT_TRUE(bAfter) << i;
    }
}
