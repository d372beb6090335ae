// The base class of every game on the engine: the game camera, the state
// stack, the free camera, the life-cycle hooks the engine drives and the
// script methods that level data calls through reflection.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Levels/xGameStateStack.h"
#include "Common/Kernel/Time/xTime.h"

class xCCommandLine;
class xCGameLevel;
class xCGameLevelLinks;
class xCGameReport;
class xCGameScene;
class xCGfxView;
class xCLocalGameInfoManager;
class xCMetaClass;
class xCPhysicEngine;
class xCResourceCookingInfo;
class xCSceneGraph;
class xCUIPaintEvent;
class xCUIWindow;
class xCUIWindowMgr;
class xIGameState;
class xIIncomingNetworkMessage;
class xINetworkStub;
class xIRenderWindow;
struct xSRemotePeer;

// What a view's render pipeline is built for; the base game builds the same
// pipeline for every mode.
struct xSGameRenderPipelineMode
{
    enum Type : xUInt32
    {
        eDefault = 0
    };
};

// The name of the view layer the game's scene is drawn in.
inline constexpr xCTStr<char> c_sGameSceneLayerName = "scene"_xs;

class xIGame : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIGame, xISerializable, 0x0000169D);

public:
    xIGame();
    ~xIGame() override = default;
    xIGame(xIGame const&) = delete;
    xIGame& operator=(xIGame const&) = delete;

    static void StaticConstructor(xCMetaClass& meta);

    // The category of the game's log members.
    static constexpr xCTStr<char> mc_sLogFieldCategory = "Log"_xs;

    virtual void InitializeGame(xSTime const& time, xIGameState& rootState);
    virtual void ExitGame(xSTime const& time);
    virtual void PreModuleInitialization(xIGameState& rootState);
    virtual void PostModuleInitialization();
    virtual void GameCheckScene(xCGameScene const&, xSGameCheck::EType, xCGameReport&) const {}
    virtual void Start(xSTime const& time);
    virtual void Stopping();
    virtual void Stop(xSTime const& time);
    virtual char const* GetName() const { return "Game interface"; }
    // A view layer "scene" with the default opaque, transparent, additive and
    // immediate-mode passes, rendered as an output of the view's pipeline.
    virtual void SetupRenderPipeline(xCTResourcePtr<xCGfxView> const& view, xSGameRenderPipelineMode::Type mode) const;
    // With the level-optimisation flag, switches synchronisation off on
    // every object of the level that has it on.
    virtual void OptimizeLevel(xCGameLevel& level, xCResourceCookingInfo& cooking, xCGameLevelLinks& links) const;
    virtual bool GetAllowPlayInEditor() const { return false; }
    // Gives the graph to the view's "scene" layer with the free camera (when
    // enabled) or the game camera to render and the game camera to cull; a
    // null graph only clears the layer's graph.
    virtual void SetEditionSceneGraph(xCTResourcePtr<xCGfxView> const& view, xCSceneGraph* graph);
    virtual bool PreUpdate(xSTime const& time);
    virtual void PostUpdate(xSTime const&) {}
    // The game's sphere-physics engine; none in the base.
    virtual xCPhysicEngine* _GetPhysicEngine() { return nullptr; }
    // Passed on to the top state.
    virtual void OnIncomingMessage(xIIncomingNetworkMessage& message);
    virtual unsigned GetMessageValuesCount(unsigned char) const { return 0; }
    virtual void OnRemotePeerConnected(xSRemotePeer&) {}
    virtual void OnRemotePeerDisconnecting(xSRemotePeer&) {}
    virtual void _OnReceiveNewStub(xINetworkStub&) {}
    virtual void _OnDestroyOldStub(xINetworkStub&) {}

    // PreUpdate, then PostUpdate when it succeeded: whether states remain.
    bool Update(xSTime const& time);
    // The first desktop of the game's window manager; null without one.
    xCUIWindow* GetDesktop() const;
    // Whether the game's window manager shows a modal window.
    bool HasTopModalWindow() const;
    void EnableFreeCam(bool enable, bool copyGameCamera);
    // Flies the camera with this frame's mouse, modifiers or first pad; the
    // window gives its last mouse move (null: the input module's pointer delta).
    void ApplyStandardMouseManipulation(xCCamera& camera, xSTime const& time, xIRenderWindow const* window);
    // The manipulation's desired eye and target from the camera; the current
    // ones too unless keepTransition.
    void ForceStandardMouseManipulationPosition(xCCamera const& camera, bool keepTransition);
    // Appends a default profile to the user-profile manager and makes it
    // current; the arguments are not used.
    void LoadConfigAndRpcIdentify(xCCommandLine const& commandLine, bool flag);
    void _PaintMemStatsWnd(xCUIPaintEvent&) {}

    bool IsStarted() const { return m_bStarted; }
    bool IsExiting() const { return m_bExiting; }
    xSTime const& GetStepTime() const { return m_oStepTime; }
    xCGameStateStack& GetStateStack() { return m_oStateStack; }
    xCGameStateStack const& GetStateStack() const { return m_oStateStack; }
    xCCamera& GrabCamera() { return m_oCamera; }
    xCCamera const& GetFreeCamera() const { return m_oFreeCamera; }
    bool IsFreeCamEnabled() const { return m_bFreeCamEnabled; }
    xCUIWindowMgr* GetWindowMgr() const { return m_pWindowMgr; }
    xCLocalGameInfoManager* GetUserProfileMgr() const { return m_pUserProfileMgr; }
    bool IsLevelOptimizationEnabled() const { return m_bLevelOptimization; }
    void SetLevelOptimizationEnabled(bool enable) { m_bLevelOptimization = enable; }

    // Script methods.
    xCVec3 const& Sc_GetInputsCameraDirection();
    xCVec3 const& Sc_GetInputsDirection();
    xCVec3 const& Sc_GetMouseLastMove();
    xCVec3 const& Sc_GetMousePosOnPlane(float planeHeight);
    xCTypedPtr Sc_GetDesktop();
    bool Sc_IsKeyDown(char const* keyName);
    bool Sc_IsKeyJustStroke(char const* keyName);
    bool Sc_IsKeyJustReleased(char const* keyName);
    void Sc_Log(char const* textMessage);
    void Sc_LogWarning(char const* textMessage);
    void Sc_LogError(char const* textMessage);
    void Sc_MessageBox(char const* textMessage);

protected:
    xCCamera m_oCamera;
    xCGameStateStack m_oStateStack;
    xSTime m_oStepTime;
    bool m_bStarted = false;
    bool m_bExiting = false;
    bool m_bFreeCamEnabled = false;
    bool m_bPadFreeCam = false;
    xCCamera m_oFreeCamera;
    xCUIWindowMgr* m_pWindowMgr = nullptr;
    xCLocalGameInfoManager* m_pUserProfileMgr = nullptr;
    bool m_bLevelOptimization = true;
};
