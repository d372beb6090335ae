// The game base class: the default life-cycle behaviour.
#include "Common/Engine/xGame.h"

#include "Common/Engine/xEngine.h"
#include "Common/Input/xFreeCameraManipulation.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Game/Saves/xLocalGameInfoManager.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeNearCam.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Windows/xScreenDevice.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Gives a game its default life cycle: Start marks it running, InitializeGame pushes the root
// state, and PreUpdate updates the state stack in each frame until an empty stack ends the run.
// Two hooks installed at static initialisation let scenes and effects reach the game without
// seeing its class. The free camera is separate from the game camera and is flown through an
// adapter. SetupRenderPipeline must have built the named layer before SetEditionSceneGraph can
// find it.
xREGISTER_CLASS(xIGame);

namespace
{
// The scene's check asks its game first; the scene cannot see the game's class.
void _GameCheckScene(xIGame const& game, xCGameScene const& scene, xSGameCheck::EType kind, xCGameReport& report)
{
    game.GameCheckScene(scene, kind, report);
}
// The comma expression calls the installer while the flag is initialised; the flag itself is not
// read.
[[maybe_unused]] bool const g_bGameCheckSceneInstalled = (xCGameScene::_SetGameCheckSceneFunction(&_GameCheckScene), true);

// The fade near the camera reads the camera of the scene's game, which the
// effects cannot see.
bool _SceneCameraPos(xCGameScene const& scene, xCVec3& position)
{
    xIGame* const pGame = scene.GetGame();
    // A scene without a game leaves the position untouched, so the caller must look at the answer
    // first.
    if (!pGame)
        return false;
    // This is the game camera even while the free camera is enabled.
    position = pGame->GrabCamera().GetPos();
    return true;
}
[[maybe_unused]] bool const g_bFadeCameraInstalled =
    (xC3dParticleEffectorFadeNearCam::InstallCameraPosGetter(&_SceneCameraPos), true);

// The free-camera manipulation's view of a game camera.
class xCCameraFreeAccess : public xIFreeCameraAccess
{
public:
    // For reading only: m_pMutable stays null, so the setters may be called only on an access made
    // from a non-const camera.
    explicit xCCameraFreeAccess(xCCamera const& camera) : m_pCamera(&camera) {}
    explicit xCCameraFreeAccess(xCCamera& camera) : m_pCamera(&camera), m_pMutable(&camera) {}

    xCVec3 GetPos() const override { return m_pCamera->GetPos(); }
    xCVec3 GetLookAt() const override { return m_pCamera->GetLookAt(); }
    void SetPos(xCVec3 const& position) override { m_pMutable->SetPos(position); }
    void SetLookAt(xCVec3 const& point, bool updateDistance) override { m_pMutable->SetLookAt(point, updateDistance); }
    bool IsOrthographic() const override { return m_pCamera->IsOrthographic(); }
    float GetOrthographicHeight() const override { return m_pCamera->GetOrthographicHeight(); }
    void SetOrthographicHeight(float height) override { m_pMutable->SetOrthographicHeight(height); }
    void GetRightAndUpAxes(xCVec3& right, xCVec3& up) const override
    {
        xCMatrix4 oCameraToWorld;
        m_pCamera->ComputeInvertedViewMatrix(oCameraToWorld);
        // The first two rows of the camera-to-world matrix are the camera's right and up axes in
        // world space.
        right = oCameraToWorld.GetRow(0);
        up = oCameraToWorld.GetRow(1);
    }
    void SetRequiredUp(xCVec3 const& up) override { m_pMutable->SetRequiredUp(up); }

private:
    // Not owned: the camera must outlive the access, which is made for a single call in this unit.
    xCCamera const* m_pCamera;
    xCCamera* m_pMutable = nullptr;
};
} // namespace

xIGame::xIGame() : m_oStateStack(*this)
{
    m_oFreeCamera.SetPos(xCVec3(100.0f, 30.0f, 80.0f));
    m_oFreeCamera.SetLookAt(xCVec3::Null, true);
    // The manipulation's state is static, so constructing a game resets it for every user. It
    // starts from the free camera's own eye and target.
    xCFreeCameraManipulation::ResetTo(m_oFreeCamera.GetPos(), m_oFreeCamera.GetLookAt());
}

void xIGame::ApplyStandardMouseManipulation(xCCamera& camera, xSTime const& time, xIRenderWindow const* window)
{
    xCCameraFreeAccess oAccess(camera);
    xCVec2 vMove;
    if (window)
        vMove.Set(xFloat(window->m_oMouseDelta.m_iX), xFloat(window->m_oMouseDelta.m_iY));
    xCFreeCameraManipulation::Apply(oAccess, time, window ? &vMove : nullptr, m_bPadFreeCam);
}

void xIGame::ForceStandardMouseManipulationPosition(xCCamera const& camera, bool keepTransition)
{
    xCFreeCameraManipulation::ForcePosition(xCCameraFreeAccess(camera), keepTransition);
}

void xIGame::PreModuleInitialization(xIGameState&)
{
    xCConfigFile const& oSettings = xIEngine::GrabEngineConfigFile();
    unsigned uIndex = 0;
    if (!oSettings.ReadUInt("Render", "StartScreenIndex", uIndex))
        return;
    xCTVector<xCScreenDevice> vDevices;
    xCScreenDevice::Enum(vDevices, true);
    xIEngine* const pEngine = xIEngine::GetInstance();
    // An index past the last screen leaves the engine's start settings alone: with two screens 0
    // and 1 are taken and 2 is ignored.
    if (uIndex < vDevices.GetCount() && pEngine)
    {
        pEngine->m_bStartOnScreenDevice = true;
        pEngine->m_bStartFullScreen = false;
        pEngine->m_oStartPosition = xCUInt2::Null;
        pEngine->m_sStartScreen = vDevices[uIndex].GetName();
    }
}

void xIGame::PostModuleInitialization()
{
    // The managers are fetched once the modules are up. Until then GetDesktop answers null and
    // HasTopModalWindow false.
    m_pWindowMgr = xCUIWindowMgr::GetInstance();
    m_pUserProfileMgr = xCLocalGameInfoManager::GetInstance();
}

void xIGame::Start(xSTime const& time)
{
    // The engine's main step ends the run on a game that is not started, so Start has to come
    // before the first step.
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
    m_oStepTime = time;
    m_oStateStack.Update(time);
    // Tested after the update, since a state may leave the stack during it.
    return !m_oStateStack.IsEmpty();
}

bool xIGame::Update(xSTime const& time)
{
    if (!PreUpdate(time))
        return false;
    PostUpdate(time);
    // Tested again because PostUpdate may have emptied the stack. The engine's step makes the same
    // two calls itself instead of using Update.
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
    // Set before the states are popped, so that they can already see IsExiting while they leave.
    m_bExiting = true;
    m_oStateStack.PopAll(time);
}

xCUIWindow* xIGame::GetDesktop() const
{
    return m_pWindowMgr ? m_pWindowMgr->GetDesktop(0) : nullptr;
}

bool xIGame::HasTopModalWindow() const
{
    return m_pWindowMgr && m_pWindowMgr->HasTopModal();
}

void xIGame::EnableFreeCam(bool enable, bool copyGameCamera)
{
    m_bFreeCamEnabled = enable;
    // Copies the game camera as it is now; without the copy the free camera resumes where it was
    // last.
    if (enable && copyGameCamera)
        m_oFreeCamera = m_oCamera;
}

void xIGame::LoadConfigAndRpcIdentify(xCCommandLine const&, bool)
{
    // Needs PostModuleInitialization to have run, which sets the manager's pointer.
    m_pUserProfileMgr->CreateDefaultProfile();
}

void xIGame::SetupRenderPipeline(xCTResourcePtr<xCGfxView> const& view, xSGameRenderPipelineMode::Type) const
{
    xCRenderPipeline* const pPipeline = view ? view->GetRenderPipeline() : nullptr;
    if (!pPipeline)
    {
        xLogText(xSLogLevel::Error, "xGame", "Game: no view or no render pipeline to set up, nothing built");
        return;
    }
    xCViewRenderLayer* const pLayer = new xCViewRenderLayer();
    pPipeline->AddLayer(*pLayer);
    pLayer->SetName(c_sGameSceneLayerName);
    pLayer->AddDefaultOpaquePass();
    pLayer->AddDefaultTransparentPass();
    pLayer->AddDefaultAdditivePass();
    pLayer->AddDefaultImRenderOpaquePass();
    pLayer->SetOutput(true);
}

void xIGame::OptimizeLevel(xCGameLevel& level, xCResourceCookingInfo&, xCGameLevelLinks&) const
{
    // The flag is on by default, so levels are changed unless a game switches it off.
    if (!m_bLevelOptimization)
        return;
    for (xCGameObject* pObject : level.GetGameObjects())
        if (pObject->IsSyncEnabled())
            pObject->SetSyncEnabled(false);
}

void xIGame::SetEditionSceneGraph(xCTResourcePtr<xCGfxView> const& view, xCSceneGraph* graph)
{
    xCRenderPipeline const* const pPipeline = view ? view->GetRenderPipeline() : nullptr;
    xIRenderLayer* const pFound = pPipeline ? pPipeline->FindLayerByName(c_sGameSceneLayerName) : nullptr;
    // The cast of a null pointer is null, so a missing view, pipeline or layer and a layer of
    // another type all end in the one error below.
    xCViewRenderLayer* const pLayer = dynamic_cast<xCViewRenderLayer*>(pFound);
    if (!pLayer)
    {
        xLogText(xSLogLevel::Error, "xGame", "Game: the view has no \"scene\" view layer, no scene graph given");
        return;
    }
    pLayer->SetSceneGraph(graph);
    if (!graph)
        return;
    // Chosen at the time of the call: a later EnableFreeCam does not change the layer, so the
    // graph must be given again to switch cameras.
    pLayer->SetCamera(m_bFreeCamEnabled ? &m_oFreeCamera : &m_oCamera);
    // Culling stays with the game camera, so flying the free camera shows what the game's own view
    // keeps and drops.
    pLayer->SetCullingCamera(&m_oCamera);
}

void xIGame::OnIncomingMessage(xIIncomingNetworkMessage& message)
{
    // With an empty stack the message is dropped.
    if (xIGameState* const pTop = m_oStateStack.GetTop())
        pTop->OnIncomingMessage(message);
}
