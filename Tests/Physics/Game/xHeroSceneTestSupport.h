// Fixtures of the camera and hero tests: the physics scene bound to a game
// whose camera the objects read, optionally with a camera context, static
// boxes, scripted keys and pad sticks, frames of 1/60 s, a listener that
// records what it is given and a game call that counts its firings.
#pragma once

#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Common/Physics/World/xRigidObject.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// An object that stands where it is put.
class xCTestTargetGo : public xCPosRotGo
{
public:
    xCVec3 GetPos() const override { return m_v3Pos; }
    void SetPos(xCVec3 const& pos) override { m_v3Pos = pos; }
    void SetInitialPos(xCVec3 const& pos) override
    {
        xCPosRotGo::SetInitialPos(pos);
        m_v3Pos = pos;
    }
    xCVec3 m_v3Pos = xCVec3::Null;
};

class xCHeroTestGame : public xIGame
{
};

// Records the listener it is given.
class xCRecordingAudioModule : public xIAudioModule
{
public:
    void Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity) override
    {
        xIAudioModule::Set3dListenner(pos, at, up, velocity);
        ++m_uCalls;
    }
    xCTStr<char> GetName() const override { return "Recording audio module"_xs; }
    void* _PlaySound2d(xCSoundInstance&, xCSoundHandle*) override { return nullptr; }
    void _UpdateSoundVolume(void*, float) override {}
    void _StopSound(void*) override {}
    unsigned m_uCalls = 0;
};

// Where the counting calls count, by label; null outside a test.
inline std::map<std::string, int>* g_pHeroTestCounts = nullptr;

class xCCountCall : public xIGameCall
{
    xMETA_CLASS(xCCountCall, xIGameCall, 0x5A7E4201u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    void Call() override
    {
        if (g_pHeroTestCounts)
            ++(*g_pHeroTestCounts)[m_sLabel];
    }
    std::string m_sLabel;
};

inline void xCount(xCGameCallSignal& signal, char const* label)
{
    xISerializableCall0* const pCall = signal.CreateCall(*xCTRegisterClass<xCCountCall>::MetaClass());
    ASSERT_NE(pCall, nullptr);
    static_cast<xCCountCall*>(pCall)->m_sLabel = label;
}

inline void xExpectNear(xCVec3 const& actual, xCVec3 const& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance);
}

class xCHeroSceneTest : public xCPhysicsGameTest
{
protected:
    void SetUp() override
    {
        xCPhysicsGameTest::SetUp();
        m_oScene._SetGame(m_oGame);
        m_mCounts.clear();
        g_pHeroTestCounts = &m_mCounts;
        ReleaseInputs();
    }
    void TearDown() override
    {
        if (m_oScene.IsStarted())
            m_oScene.GameStop();
        ReleaseInputs();
        g_pHeroTestCounts = nullptr;
        xCPhysicsGameTest::TearDown();
        if (m_bContext)
            m_oScene.RemoveSceneContext(m_oCameraContext);
        m_oScene._ClearGame();
    }
    void AddCameraContext()
    {
        m_oScene.AddSceneContext(m_oCameraContext);
        m_bContext = true;
    }
    // A static box of the half extent at the position.
    xCPhysicStaticBoxGo* Box(xCVec3 const& at, xCVec3 const& halfExtent)
    {
        xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
        pBox->m_v3HalfExtent = halfExtent;
        pBox->SetInitialPos(at);
        return pBox;
    }
    // The floor's top at y = 0.
    xCPhysicStaticBoxGo* Floor() { return Box(xCVec3(0.0f, -0.5f, 0.0f), xCVec3(50.0f, 0.5f, 50.0f)); }
    // The same of the collision mesh "floor.col", ten metres wide, as one shared shape list.
    xCPhysicStaticShapeListGo* MeshFloor()
    {
        xCPhysicStaticShapeListGo* const pFloor = new xCPhysicStaticShapeListGo;
        pFloor->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
        pFloor->GrabShapeList().SetShapeType(xSPhysCpntShapeType::eAutoSharedShapeList);
        return pFloor;
    }
    // What the body touches now.
    std::set<xIPhysicObject*> Touching(xIRigidObject& body)
    {
        std::set<xIPhysicObject*> oTouching;
        auto const record = [](xIPhysicObject& other, xCVec3 const&, xCVec3 const&, void* userData) {
            static_cast<std::set<xIPhysicObject*>*>(userData)->insert(&other);
        };
        World().GetContacts(xCPhysicFilter::All, body, record, &oTouching);
        return oTouching;
    }
    void Start(std::vector<xCGameObject*> const& objects)
    {
        AddLevel(objects);
        World().SetGravity(xCVec3(0.0f, -9.81f, 0.0f));
        m_oScene.GameStart();
    }
    // The game camera at the eye, looking at the point.
    void LookFrom(xCVec3 const& eye, xCVec3 const& at)
    {
        m_oGame.GrabCamera().SetPos(eye);
        m_oGame.GrabCamera().SetLookAt(at, true);
    }
    // Frames of 1/60 s; keys held stay held, strokes last one frame.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            for (auto& rKey : m_mHeldKeys)
                xCInputModule::GetKeyState(rKey.first).Update(m_oTime, rKey.second);
            m_oTime.Increment(1.0f / 60.0f);
            m_oScene.GameUpdate(m_oTime);
        }
    }
    void Hold(unsigned key, bool held) { m_mHeldKeys[key] = held; }
    // Pressed for the next frame only, then released.
    void Stroke(unsigned key)
    {
        xCInputModule::GetKeyState(key).Update(m_oTime, true);
        m_oTime.Increment(1.0f / 60.0f);
        m_oScene.GameUpdate(m_oTime);
        xCInputModule::GetKeyState(key).Update(m_oTime, false);
    }
    void ReleaseInputs()
    {
        for (auto& rKey : m_mHeldKeys)
        {
            xCInputModule::GetKeyState(rKey.first).Update(m_oTime, false);
            xCInputModule::GetKeyState(rKey.first).Update(m_oTime, false);
        }
        m_mHeldKeys.clear();
        xCInputModule::GrabFirstPadState().m_oLeftStick.SetPosition(xCVec2(0.0f, 0.0f));
        xCInputModule::GrabFirstPadState().m_oRightStick.SetPosition(xCVec2(0.0f, 0.0f));
    }
    int Count(char const* label) { return m_mCounts[label]; }

    xCHeroTestGame m_oGame;
    xCCameraSceneContext m_oCameraContext;
    bool m_bContext = false;
    xSTime m_oTime;
    std::map<unsigned, bool> m_mHeldKeys;
    std::map<std::string, int> m_mCounts;
};
