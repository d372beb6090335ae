// Fixtures of the camera-object tests: a scene bound to a game, with its
// camera context, and levels of placed objects (movers, cameras, stagings)
// that the fixture owns.
#pragma once

#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Cameras/xCameraStagingGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An object that stands where it is put.
class xCTestMoverGo : public xCGameObject
{
public:
    explicit xCTestMoverGo(char const* name, xCVec3 const& pos = xCVec3::Null)
        : m_vPos(pos)
    {
        // The name is what other objects use to find this one: a staging looks for its activator
        // by name, so a mover named "Hero" is the one that AddStaging's volumes react to.
        SetGoName(xCTStr<char>(name));
    }
    xCVec3 GetPos() const override { return m_vPos; }
    void SetPos(xCVec3 const& pos) override { m_vPos = pos; }
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override { m_qRot = rot; }

    xCVec3 m_vPos;
    xCQuaternion m_qRot = xCQuaternion::Identity;
};

// A placed light of a name.
class xCTestLightGo : public xCOmniLightGo
{
public:
    explicit xCTestLightGo(char const* name) { SetGoName(xCTStr<char>(name)); }
};

class xCCameraTestGame : public xIGame
{
};

class xCCameraSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    void SetUp() override
    {
        // The scene is given the game and the context by reference, and both are members of the
        // fixture. The level is created here but not registered, so a test can place and configure
        // its objects before Start hands them to the scene.
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pScene->AddSceneContext(m_oContext);
        m_pLevel = std::make_unique<xCGameLevel>();
    }
    void TearDown() override
    {
        // The scene is stopped before its parts are taken from it. A test that never called Start
        // skips this step, as NamesEditorTransformsAndChecks does.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Removing the first level until none is left avoids walking a list that changes
        // underfoot, and does nothing when no level was registered. The level must leave the scene
        // before m_pLevel is destroyed below.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene->RemoveSceneContext(m_oContext);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
    }

    template <class T>
    T& Add(T* object)
    {
        // The pointer is dereferenced unchecked, so it must not be null. The caller gets back the
        // concrete type and can set fields before Start.
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    xCCameraGameObject& AddCamera(char const* name, xCVec3 const& pos, xCVec3 const& target)
    {
        xCCameraGameObject& rCamera = Add(new xCCameraGameObject());
        rCamera.SetGoName(xCTStr<char>(name));
        rCamera.m_vPosition = pos;
        rCamera.m_vTargetPoint = target;
        return rCamera;
    }
    // A default staging (60 x 10 x 60) centred at x on the ground.
    xCCameraStagingGO& AddStaging(char const* name, float x, char const* camera, int priority = 0,
                                  float blendTime = 0.0f)
    {
        xCCameraStagingGO& rStaging = Add(new xCCameraStagingGO());
        rStaging.SetGoName(xCTStr<char>(name));
        rStaging.SetInitialPos(xCVec3(x, 0.0f, 0.0f));
        rStaging.SetActivatorPtrName("Hero"_xs);
        // The camera is given by name only, so it may be added later or not exist. The activator
        // "Hero" works the same way, and a test without such an object gets stagings that do not
        // switch on by themselves.
        rStaging.m_oCamera.SetTargetName(xCTStr<char>(camera));
        rStaging.m_iPriority = priority;
        rStaging.m_fBlendTime = blendTime;
        return rStaging;
    }
    // Registers the level and starts the scene.
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    void Frame(float dt)
    {
        // Time moves on before the update, so the scene sees the end of the frame: after two calls
        // with 0.5, m_fTotal is 1.0.
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
    }
    xCCamera& GameCamera() { return m_oGame.GrabCamera(); }

    // Members are destroyed in reverse order, so the game and the context, declared first, outlive
    // the scene that was given references to them.
    xCCameraTestGame m_oGame;
    xCCameraSceneContext m_oContext;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xSTime m_oTime;
};
