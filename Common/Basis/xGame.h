// The base class of every game on the engine: the game camera, the state
// stack, the free camera, the life-cycle hooks the engine drives and the
// script methods that level data calls through reflection.
#pragma once

#include "Common/Basis/xRegisterClass.h"
#include "Common/Basis/xSerializable.h"
#include "Common/Basis/xTypedPtr.h"
#include "Common/Game/xCamera.h"
#include "Common/Game/xGameStateStack.h"
#include "Common/Kernel/xTime.h"

// Holds what a game shares with the engine that drives it: cameras, the state stack, the time of
// the current step and the life-cycle flags. The engine calls the virtual hooks, whose defaults
// keep these members up to date, so an override that skips the base version must do that itself.
// Update is not virtual; games change a step through PreUpdate and PostUpdate.
class xCUIWindow;
class xCUIWindowMgr;
class xCLocalGameInfoManager;
class xIGameState;

class xIGame : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIGame, xISerializable, 0x0000169D);

public:
    xIGame();
    ~xIGame() override = default;
    // Not copyable: the state stack is built for this one game object.
    xIGame(xIGame const&) = delete;
    xIGame& operator=(xIGame const&) = delete;

    static void StaticConstructor(xCMetaClass& meta);

    virtual void InitializeGame(xSTime const& time, xIGameState& rootState);
    virtual void ExitGame(xSTime const& time);
    virtual void PreModuleInitialization(xIGameState& rootState);
    virtual void PostModuleInitialization();
    virtual void Start(xSTime const& time);
    virtual void Stopping();
    virtual void Stop(xSTime const& time);
    virtual char const* GetName() const { return "Game interface"; }
    virtual bool GetAllowPlayInEditor() const { return false; }
    // The result decides the rest of the step: on false, Update skips PostUpdate and returns
    // false.
    virtual bool PreUpdate(xSTime const& time);
    virtual void PostUpdate(xSTime const&) {}
    virtual void* _GetPhysicEngine() { return nullptr; }
    virtual unsigned GetMessageValuesCount(unsigned char) const { return 0; }

    // PreUpdate, then PostUpdate when it succeeded: whether states remain.
    bool Update(xSTime const& time);
    xCUIWindow* GetDesktop() const;
    // Copies the game camera only when both flags are true; disabling leaves the free camera as it
    // is.
    void EnableFreeCam(bool enable, bool copyGameCamera);

    bool IsStarted() const { return m_bStarted; }
    bool IsExiting() const { return m_bExiting; }
    xSTime const& GetStepTime() const { return m_oStepTime; }
    xCGameStateStack& GetStateStack() { return m_oStateStack; }
    xCGameStateStack const& GetStateStack() const { return m_oStateStack; }
    xCCamera& GrabCamera() { return m_oCamera; }
    xCCamera const& GetFreeCamera() const { return m_oFreeCamera; }
    bool IsFreeCamEnabled() const { return m_bFreeCamEnabled; }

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
    // Receives *this while the members declared below are not yet initialised, so its constructor
    // must not read them.
    xCGameStateStack m_oStateStack;
    // Set by Start, PreUpdate and Stop; an override of PreUpdate that does not call the base
    // leaves it stale.
    xSTime m_oStepTime;
    bool m_bStarted = false;
    bool m_bExiting = false;
    bool m_bFreeCamEnabled = false;
    bool m_bPadFreeCam = false;
    xCCamera m_oFreeCamera;
    // Not owned: the defaulted destructor leaves it alone. Null until PostModuleInitialization,
    // and GetDesktop dereferences it without a check.
    xCUIWindowMgr* m_pWindowMgr = nullptr;
    xCLocalGameInfoManager* m_pUserProfileMgr = nullptr;
    bool m_bLevelOptimization = true;
};
