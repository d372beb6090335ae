// The hero's fixture: a Kestrel Moor scene (physics and camera contexts) on
// the Kestrel Moor game in a keys-and-pad edition, a floor whose top is at
// y = 0, a hero whose body is a skinned box of the four bones the hero reads,
// the game camera, scripted keys and stick, frames of 1/30 s. No GL.
#pragma once

#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// A matches item of the inventory as the hero sees it.
class xCTestMatchesItemGo : public xCGameObject, public xIKmMatchesItem
{
public:
    unsigned GetCurrentCount() const override { return m_uCount; }
    unsigned GetMaxCount() const override { return m_uMax; }
    // Leaves the count alone: with 8 held, a new maximum of 4 still shows 8 until a count is set.
    void SetMaxCount(unsigned count) override { m_uMax = count; }
    // Clamps to the maximum, which starts at 0, so a count set before any maximum becomes 0.
    void SetCount(unsigned count) override { m_uCount = std::min(count, m_uMax); }
    // Sets the count without clamping and keeps a record for the tests. Going from 2 to 5 adds 3
    // to m_uGained, then dropping to 4 adds nothing and leaves m_uHighest at 5.
    void SetCurrentHaveCount(unsigned count) override
    {
        if (count > m_uCount)
            m_uGained += count - m_uCount;
        m_uCount = count;
        m_uHighest = std::max(m_uHighest, count);
    }
    // Goes through SetCount, so it is clamped (7 held plus 3 with a maximum of 8 gives 8) and does
    // not enter m_uGained.
    void GainCount(unsigned count) override { SetCount(m_uCount + count); }
    void PlayLossSound() override { ++m_uLossSounds; }
    bool IsHidden() const override { return m_bHidden; }
    void SetHidden(bool hidden) override { m_bHidden = hidden; }
    void SetHideWhenEmpty(bool hide) override { m_bHideWhenEmpty = hide; }

    unsigned m_uCount = 0;
    unsigned m_uMax = 0;
    unsigned m_uHighest = 0;
    unsigned m_uGained = 0;
    unsigned m_uLossSounds = 0;
    bool m_bHidden = false;
    // Merely remembers what was asked. IsHidden does not look at it, so an empty item is not
    // hidden by itself.
    bool m_bHideWhenEmpty = true;
};

inline constexpr float c_fHeroTestFrame = 1.0f / 30.0f;

// SetUp leaves the hero outside the level, so a test can still change his settings before it calls
// Start. After that, Stick, Hold and Stroke script the input and Step runs the frames.
class xCKmHeroTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The edition is a global, kept here so that TearDown can give it back.
        m_sOldSku = g_sKmSku;
        g_sKmSku = "Steam"_xs;
        MakeRootFile("Geo/readme.txt");
        // Must precede Scan, since files written later would not be found in the archives.
        WriteFiles();
        ASSERT_TRUE(Scan());
        // Points the global library manager at this fixture's archives. TearDown returns it to the
        // global archive manager.
        g_oLibraryManager.Init(*m_pManager);
        m_oGame.GrabOptions().CreateDefault();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pHero = new xCKmHeroGo;
        m_pHero->SetGoName("Hero"_xs);
        m_pHero->m_oBody.SetGeometryRef(Body());
        m_pHero->SetInitialPos(xCVec3(0.0f, 0.0f, 3.5f));
        // Facing -Z, as the demo house places him.
        m_pHero->SetInitialRot(xKmYawRotation(c_fKmPi));
        // The camera behind him, looking along -Z.
        LookFrom(xCVec3(0.0f, 1.6f, 5.0f), xCVec3(0.0f, 1.6f, -5.0f));
        ReleaseInputs();
    }
    void TearDown() override
    {
        // A test may end without having called Start, and then there is no game to stop.
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The levels leave the scene before m_pLevel is destroyed, so the scene does not keep a
        // pointer to a dead level.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pLevel.reset();
        ReleaseInputs();
        xKmRemoveKeyActionsFromModule();
        m_pScene->_ClearGame();
        m_pScene.reset();
        // The fixture's own references go first, so that the flushes below do not find the body
        // and skeleton still held.
        m_pBody.Release();
        m_pSkeleton.Release();
        g_oGameStreamLibrary.Clear();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oMaterialLibrary.FlushFileResources();
        // Pending resources are flushed while the manager still serves this fixture's archives,
        // before it is pointed elsewhere.
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        g_sKmSku = m_sOldSku;
        xCArchiveTestFixture::TearDown();
    }

    // Files of the archives, written before they are scanned.
    virtual void WriteFiles() {}

    // A skinned box of the bones the hero reads; without head bone when asked.
    xCResourceRef Body(bool head = true)
    {
        xCResourceRef const oRef("Geo"_xs, "hero.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        // The body is built once and then shared. The head argument counts only when m_pBody is
        // null, and SetUp has already built one with a head.
        if (!m_pBody.IsNull())
            return oRef;
        m_pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pSkeleton->BeginModification();
        int const iRoot = m_pSkeleton->_AddBone("Bip01"_xs, -1);
        m_pSkeleton->_AddBone("HIM:LeftHand"_xs, iRoot);
        m_pSkeleton->_AddBone("Bip01 L Foot"_xs, iRoot);
        m_pSkeleton->_AddBone("Bip01 R Foot"_xs, iRoot);
        if (head)
            m_pSkeleton->_AddBone("HIM:Head_GRP"_xs, iRoot);
        m_pSkeleton->EndModification();
        // Requested under the name the hero refers to, then emptied and filled by hand, so the
        // hero gets this mesh although no such file was written.
        m_pBody = xCGeometry::Request(oRef, xCRscRequest::Default);
        m_pBody->Unload();
        m_pBody->_AddMesh(xTestNewBoxMesh(xCVec3(-0.3f, 0.0f, -0.2f), xCVec3(0.3f, 1.8f, 0.2f)));
        m_pBody->SetSkeleton(m_pSkeleton);
        return oRef;
    }
    // The floor's top at y = 0.
    xCPhysicStaticBoxGo* Floor()
    {
        xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
        // Half sizes: the floor is 100 by 1 by 100, and its centre at y = -0.5 plus the half
        // height 0.5 puts the top at 0.
        pBox->m_v3HalfExtent = xCVec3(50.0f, 0.5f, 50.0f);
        pBox->SetInitialPos(xCVec3(0.0f, -0.5f, 0.0f));
        return pBox;
    }
    void Start(std::vector<xCGameObject*> const& others = {})
    {
        m_pLevel->AddGameObject(*m_pHero);
        for (xCGameObject* pObject : others)
            m_pLevel->AddGameObject(*pObject);
        m_pScene->AddLevel(*m_pLevel, true);
        // The world is asked for after the level is added and gets its gravity before the first
        // frame. A scene without one is accepted.
        if (xIPhysicWorld* pWorld = m_pScene->GetPhysicWorld())
            pWorld->SetGravity(xCVec3(0.0f, -9.81f, 0.0f));
        m_pScene->GameStart();
        BindKeys();
    }
    // The keys the tests press, bound after the game's options applied theirs.
    static void BindKeys()
    {
        xKmGetKeyAction(xSKmKeyActions::eAction).SetKeys(xSInputKey::KEY_E);
        xKmGetKeyAction(xSKmKeyActions::eLight).SetKeys(xSInputKey::KEY_F);
        xKmGetKeyAction(xSKmKeyActions::eRun).SetKeys(xSInputKey::KEY_Space);
    }
    void LookFrom(xCVec3 const& eye, xCVec3 const& at)
    {
        m_oGame.GrabCamera().SetPos(eye);
        m_oGame.GrabCamera().SetLookAt(at, true);
    }
    void Stick(float x, float y)
    {
        xKmGrabMoveStickState().m_bPositionSet = true;
        xKmGrabMoveStickState().m_vPosition = xCVec2(x, y);
    }
    // Just notes the wish, which reaches the input module at the next Step. A released key stays
    // in the map as false, so Step goes on reporting it as up.
    void Hold(unsigned key, bool held) { m_mHeldKeys[key] = held; }
    // Frames of the given step; held keys stay held, a stroke lasts one frame.
    void Step(int count = 1, float dt = c_fHeroTestFrame)
    {
        for (int i = 0; i < count; ++i)
        {
            // The order matters within a frame: time moves first, the keys are stamped with it,
            // the actions are derived from the keys, and the scene then reads the actions.
            m_oTime.Increment(dt);
            for (auto const& rKey : m_mHeldKeys)
                xCInputModule::GetKeyState(rKey.first).Update(m_oTime, rKey.second);
            xCInputModule::_UpdateKeyActions(m_oTime);
            m_pScene->GameUpdate(m_oTime);
        }
    }
    void Stroke(unsigned key, float dt = c_fHeroTestFrame)
    {
        Hold(key, true);
        Step(1, dt);
        // The release is only noted here, so the game sees the key go up in the next Step.
        Hold(key, false);
    }
    void ReleaseInputs()
    {
        for (auto const& rKey : m_mHeldKeys)
        {
            xCInputModule::GetKeyState(rKey.first).Update(m_oTime, false);
            // A second update with the key up, so that the release itself is also past and the
            // next test does not meet it as a fresh event.
            xCInputModule::GetKeyState(rKey.first).Update(m_oTime, false);
        }
        m_mHeldKeys.clear();
        xKmGrabMoveStickState().m_bPositionSet = false;
        xKmGrabMoveStickState().m_vPosition = xCVec2(0.0f, 0.0f);
    }

    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCKmHeroGo* m_pHero = nullptr;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCGeometry> m_pBody;
    xSTime m_oTime;
    // Key states live in the input module and outlast the fixture. This map tells ReleaseInputs
    // which of them to reset, so it is cleared only after that.
    std::map<unsigned, bool> m_mHeldKeys;
    xCTString<char> m_sOldSku;
};

// The tolerance applies to each component on its own, not to the distance between the points.
inline void xExpectNearVec(xCVec3 const& actual, xCVec3 const& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, tolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, tolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, tolerance);
}
