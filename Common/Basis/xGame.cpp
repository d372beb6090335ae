// The game base class: the default life-cycle behaviour.
#include "Common/Basis/xGame.h"

#include "Common/Basis/xEngine.h"
#include "Common/Kernel/xConfigFile.h"
#include "Common/Kernel/xPlatformServices.h"
#include "Common/UI/xUIWindowMgr.h"

// Runs a game through its state stack: InitializeGame pushes the root state, each Update advances
// the stack, and the game goes on while a state remains. ExitGame empties the stack, which makes
// the next update report the end. PostModuleInitialization has to come before GetDesktop, since it
// fetches the window manager used there.
xREGISTER_CLASS(xIGame);

xIGame::xIGame() : m_oStateStack(*this)
{
    m_oFreeCamera.SetPos(xCVec3(100.0f, 30.0f, 80.0f));
    m_oFreeCamera.SetLookAt(xCVec3::Null, true);
}

void xIGame::PreModuleInitialization(xIGameState&)
{
    xCConfigFile const& oSettings = xIEngine::GrabEngineConfigFile();
    unsigned uIndex = 0;
    if (!oSettings.ReadUInt("Render", "StartScreenIndex", uIndex))
        return;
    // No screen device is listed on this platform: the index never applies.
}

void xIGame::PostModuleInitialization()
{
    m_pWindowMgr = xCUIWindowMgr::GetInstance();
}

void xIGame::Start(xSTime const& time)
{
    m_bStarted = true;
    m_oStepTime = time;
    xPlatform::StartInteractiveMode();
}

void xIGame::InitializeGame(xSTime const& time, xIGameState& rootState)
{
    m_oStateStack.Push(time, rootState);
}

bool xIGame::PreUpdate(xSTime const& time)
{
    // Stored before the stack runs, so states that ask for GetStepTime get the current step.
    m_oStepTime = time;
    m_oStateStack.Update(time);
    return !m_oStateStack.IsEmpty();
}

bool xIGame::Update(xSTime const& time)
{
    if (!PreUpdate(time))
        return false;
    PostUpdate(time);
    // Asked again because PostUpdate may have emptied the stack.
    return !m_oStateStack.IsEmpty();
}

void xIGame::Stopping()
{
    m_oStateStack.StoppingGame();
}

void xIGame::Stop(xSTime const& time)
{
    m_bStarted = false;
    m_oStepTime = time;
    xPlatform::StopInteractiveMode();
}

void xIGame::ExitGame(xSTime const& time)
{
    // Set before the pop, so code run by leaving states already sees IsExiting.
    m_bExiting = true;
    m_oStateStack.PopAll(time);
}

xCUIWindow* xIGame::GetDesktop() const
{
    return m_pWindowMgr->GetDesktop(0);
}

void xIGame::EnableFreeCam(bool enable, bool copyGameCamera)
{
    m_bFreeCamEnabled = enable;
    // Without the copy, the free camera resumes from its own last position.
    if (enable && copyGameCamera)
        m_oFreeCamera = m_oCamera;
}
