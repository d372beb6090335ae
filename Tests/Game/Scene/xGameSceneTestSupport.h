// Fixtures of the scene tests: one log that contexts, objects, messages,
// game calls and schedule steps write to, an input module stepped by hand
// with keys fed as the device sends them, and a scene with levels of
// recording objects.
#pragma once

#include "Common/Engine/xGame.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Game/Scene/xGameSceneContext.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xStartReflection.h"
#include "xHost/xHostAndroid.h"

#include <gtest/gtest.h>

#include <android/input.h>

#include <memory>
#include <string>
#include <vector>

using xTSceneLog = std::vector<std::string>;

class xCLoggingContext : public xIGameSceneContext
{
public:
    xCLoggingContext(xTSceneLog& log, char const* name) : m_pLog(&log), m_sName(name) {}

    void PreGameStart() override { _Log("prestart"); }
    void PostGameStart() override { _Log("poststart"); }
    void PreGameUpdate(xSTime const&) override { _Log("pre"); }
    void PostGameUpdate(xSTime const&) override { _Log("post"); }
    void PreGameStop() override { _Log("prestop"); }
    void PostGameStop() override { _Log("poststop"); }

private:
    void _Log(char const* hook) { m_pLog->push_back(m_sName + "." + hook); }

    xTSceneLog* m_pLog;
    std::string m_sName;
};

// An object of the scene that logs its life cycle; updatable on request.
// The class id it answers can be set, to stand for a prefab object.
class xCLoggingGo : public xCGameObject
{
public:
    xCLoggingGo(xTSceneLog& log, char const* name, bool updatable = false) : m_pLog(&log)
    {
        SetGoName(xCTStr<char>(name));
        SetGameUpdatable(updatable);
    }

    xUInt32 GetClassId() const override { return m_u32ClassId ? m_u32ClassId : xCGameObject::GetClassId(); }
    xCVec3 GetPos() const override { return m_v3Pos; }
    void OnGameRegister() override
    {
        xCGameObject::OnGameRegister();
        _Log("register");
    }
    void OnPostGameRegister() override
    {
        xCGameObject::OnPostGameRegister();
        ++m_iPostRegisters;
    }
    void OnGameUnregister() override
    {
        _Log("unregister");
        xCGameObject::OnGameUnregister();
    }
    void GameStart() override
    {
        xCGameObject::GameStart();
        _Log("start");
    }
    void GameStop() override
    {
        _Log("stop");
        xCGameObject::GameStop();
    }
    void GameReinit() override
    {
        xCGameObject::GameReinit();
        _Log("reinit");
    }
    void GameUpdate(xSTime const& time) override
    {
        xCGameObject::GameUpdate(time);
        _Log("update");
    }
    void GameCheck(xSGameCheck::EType, xCGameReport&) const override
    {
        _Log("check");
    }
    void OnMessage(xCNativeUnion const&) { _Log("message"); }

    xCVec3 m_v3Pos;
    xUInt32 m_u32ClassId = 0;
    int m_iPostRegisters = 0;

private:
    void _Log(char const* what) const { m_pLog->push_back(std::string(GetGoName().Sz()) + "." + what); }

    xTSceneLog* m_pLog;
};

class xCLoggingCall : public xIGameCall
{
public:
    explicit xCLoggingCall(xTSceneLog& log) : m_pLog(&log) {}
    void Call() override { m_pLog->push_back("call"); }

private:
    xTSceneLog* m_pLog;
};

// Logs its name; with a watched graph node, also whether the node still
// waits for the scene graph's transform pass.
class xCLoggingStep : public xIScheduleStep
{
public:
    xCLoggingStep(xTSceneLog& log, int priority, char const* name, xI3dGraphNode const* watched = nullptr)
        : xIScheduleStep(priority, xCTStr<char>()), m_pLog(&log), m_sName(name), m_pWatched(watched)
    {
    }
    void StepRun(xSTime const&) override
    {
        m_pLog->push_back(m_sName);
        if (m_pWatched)
            m_pLog->push_back(m_pWatched->IsWorldTransformDirty() ? "graph pending" : "graph done");
    }

private:
    xTSceneLog* m_pLog;
    std::string m_sName;
    xI3dGraphNode const* m_pWatched;
};

// A game for the scene to bind; it does nothing of its own.
class xCSceneTestGame : public xIGame
{
};

class xCGameSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    void SetUp() override
    {
        xPlatform::SetHasFocusFunction(&_HasFocus);
        for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
        {
            g_aInputKeyStates[k] = xCInputKeyState();
            g_aAndroidKeyDown[k] = 0;
        }
        g_oInputCurrentKeyModifier = xCInputKeyModifierFlags();
        g_oInputModule.InitializeModule();
        g_oInputModule.GrabFirstPadState().Reset();
    }
    void TearDown() override
    {
        if (m_pScene)
        {
            if (m_pScene->IsStarted())
                m_pScene->GameStop();
            while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
                m_pScene->RemoveLevel(*pLevel);
        }
        m_pScene.reset();
        m_vLevels.clear();
        while (xCInputKeyAction* pAction = xCInputModule::GetKeyActions().GetFirst())
            pAction->RemoveFromModule();
        for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
            g_aAndroidKeyDown[k] = 0;
        g_oInputModule.TerminateModule();
        xPlatform::SetHasFocusFunction(nullptr);
    }

    xCGameScene& Scene()
    {
        if (!m_pScene)
            m_pScene = std::make_unique<xCGameScene>();
        return *m_pScene;
    }
    // A level of the named objects (a leading '*' makes one updatable), owned by the fixture.
    xCGameLevel& MakeLevel(std::vector<char const*> const& names)
    {
        m_vLevels.push_back(std::make_unique<xCGameLevel>());
        xCGameLevel& rLevel = *m_vLevels.back();
        for (char const* szName : names)
        {
            bool const bUpdatable = szName[0] == '*';
            rLevel.AddGameObject(*new xCLoggingGo(m_vLog, szName + (bUpdatable ? 1 : 0), bUpdatable));
        }
        return rLevel;
    }
    xCLoggingGo& Object(xCGameLevel& level, unsigned index)
    {
        return static_cast<xCLoggingGo&>(*level.GetGameObjects()[index]);
    }

    // The input module's frame, then the scene's frame of dt seconds.
    void Frame(float dt = 0.1f)
    {
        m_oTime.Increment(dt);
        g_oInputModule.StepRun(m_oTime);
        Scene()._GameUpdate(m_oTime);
    }
    static void Key(int action, int code)
    {
        AInputEvent* const pEvent = xHost::CreateKeyEvent(action, code, 0);
        xCInputModule::_AndroidInputEventCb(pEvent);
        xHost::DestroyInputEvent(pEvent);
    }
    static void Press(int code) { Key(AKEY_EVENT_ACTION_DOWN, code); }
    static void Release(int code) { Key(AKEY_EVENT_ACTION_UP, code); }
    static void Modifiers(bool shift, bool ctrl, bool alt)
    {
        g_aAndroidKeyDown[xSInputKey::KEY_Shift] = shift ? 1 : 0;
        g_aAndroidKeyDown[xSInputKey::KEY_Ctrl] = ctrl ? 1 : 0;
        g_aAndroidKeyDown[xSInputKey::KEY_Alt] = alt ? 1 : 0;
    }
    // One stroke of a key with the modifiers, over two frames.
    void Stroke(int code, bool shift, bool ctrl, bool alt, float dt = 0.1f)
    {
        Modifiers(shift, ctrl, alt);
        Press(code);
        Frame(dt);
        Release(code);
        Modifiers(false, false, false);
    }

    static bool _HasFocus() { return true; }

    // Android key codes.
    static constexpr int c_iKeyP = 44;
    static constexpr int c_iKeyF = 34;

    xTSceneLog m_vLog;
    xSTime m_oTime;
    std::vector<std::unique_ptr<xCGameLevel>> m_vLevels;
    std::unique_ptr<xCGameScene> m_pScene;
};
