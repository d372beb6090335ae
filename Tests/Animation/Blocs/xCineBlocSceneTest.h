// Fixture of the moving blocs' tests: a resource root whose archive "Res"
// holds the animations the tests fill in code, a scene bound to a game (with
// a camera context when asked), one level of placed objects and a cinematic
// whose context is that scene and level.
#pragma once

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An object that stands where it is put, with an initial and a current transform.
class xCBlocTestMoverGo : public xCGameObject
{
public:
    // Initial and current transform start out equal. The members are initialised directly, not
    // through the setters, so both write counters begin at 0.
    explicit xCBlocTestMoverGo(xCVec3 const& pos = xCVec3::Null, xCQuaternion const& rot = xCQuaternion::Identity)
        : m_vInitPos(pos), m_vPos(pos), m_qInitRot(rot), m_qRot(rot)
    {
    }
    xCVec3 GetInitialPos() const override { return m_vInitPos; }
    // Changes the initial place only. The current place and the write counters stay as they are.
    void SetInitialPos(xCVec3 const& pos) override { m_vInitPos = pos; }
    xCQuaternion GetInitialRot() const override { return m_qInitRot; }
    void SetInitialRot(xCQuaternion const& rot) override { m_qInitRot = rot; }
    xCVec3 GetPos() const override { return m_vPos; }
    void SetPos(xCVec3 const& pos) override
    {
        m_vPos = pos;
        // Counts each call, even one that writes the value already there, so a test can tell "not
        // written" from "written with the same value".
        ++m_iPosWrites;
    }
    xCQuaternion GetRot() const override { return m_qRot; }
    void SetRot(xCQuaternion const& rot) override
    {
        m_qRot = rot;
        ++m_iRotWrites;
    }

    xCVec3 m_vInitPos;
    xCVec3 m_vPos;
    xCQuaternion m_qInitRot;
    xCQuaternion m_qRot;
    int m_iPosWrites = 0;
    int m_iRotWrites = 0;
};

class xCBlocTestGame : public xIGame
{
};

class xCCineBlocSceneTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, since the archive manager that the steps below scan and hand on
        // comes from it.
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The file only makes the archive "Res" exist for the scan. The animations have no files
        // and are filled in by NewAnimation.
        MakeRootFile("Res/readme.txt");
        ASSERT_TRUE(Scan());
        // Points the global library manager at this fixture's archives. TearDown has to point it
        // back at g_oArchiveManager.
        g_oLibraryManager.Init(*m_pManager);
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_oCinematic.m_fDuration = 0.0f;
        // The context holds plain pointers while the fixture owns scene and level, so the player
        // must be stopped before either is released.
        m_oCinematic.m_oContext.m_pScene = m_pScene.get();
        m_oCinematic.m_oContext.m_pLevel = m_pLevel.get();
    }
    void TearDown() override
    {
        // Playback ends and the blocs' data goes first, while the scene, the level and the objects
        // the blocs act on still exist.
        m_oCinematic.m_oPlayer.Stop();
        m_oCinematic.UnloadBlocsData();
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // The first level is asked for again on each pass, because removing one changes the list.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        // The camera context is a member of the fixture, not of the scene, so it is taken out
        // before the scene is destroyed.
        if (m_bHasCameraContext)
            m_pScene->RemoveSceneContext(m_oCameraContext);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_vpAnimations.clear();
        // The blocs let go of their animations before the archive goes.
        while (!m_oCinematic.m_vpBlocs.IsEmpty())
        {
            xICineBloc* const pBloc = m_oCinematic.m_vpBlocs[0];
            // Taken out of the cinematic before the delete, so the list never holds a dead bloc.
            // Since blocs are deleted here, AddBloc must be given objects made with new.
            m_oCinematic.RemoveBloc(*pBloc);
            delete pBloc;
        }
        // The flushes come after the last handles are gone and before the library manager is
        // switched back.
        xGetAnimationLibrary().FlushFileResources();
        xGetAnimationLibrary().FlushPendingResources();
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }

    void AddCameraContext()
    {
        m_pScene->AddSceneContext(m_oCameraContext);
        m_bHasCameraContext = true;
    }
    template <class T>
    T& Place(T* object, char const* name)
    {
        // The name is what a bloc's target pointer is matched against, for instance
        // SetTargetName("Box").
        object->SetGoName(xCTStr<char>(name));
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    template <class T>
    T& AddBloc(T* bloc, float start)
    {
        // Written through the base class on purpose. A bloc may declare an m_fStartTime of its
        // own, as the mesh controller does for its offset into the animation, and that one would
        // hide the bloc's start on the timeline.
        static_cast<xICineBloc*>(bloc)->m_fStartTime = start;
        m_oCinematic.AddBloc(*bloc);
        return *bloc;
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
    }
    // The cinematic's data loaded and its player started at 0.
    void Play()
    {
        m_oCinematic.LoadBlocsData();
        m_oCinematic.OnPostGameRegister();
        // Restarted last, when data and registration are in place, because a bloc that starts at 0
        // already acts within this call.
        m_oCinematic.m_oPlayer.Restart(false, 0.0f, true);
    }
    // One scene frame: the camera context applies its modifier tree.
    void Frame(float dt)
    {
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
    }
    void Step(float dt)
    {
        // Carries the delta alone. The player adds up the time itself, so Step(1.5) followed by
        // Step(1.0) stands at 2.5.
        xSTime oStep;
        oStep.m_fDelta = dt;
        m_oCinematic.m_oPlayer.Update(oStep);
    }
    // An animation of the archive with one track per key list (time, key).
    xCResourceRef NewAnimation(char const* name,
                               std::vector<std::vector<std::pair<float, xCAnimKeyTr>>> const& tracks)
    {
        xCResourceRef const oRef("Res"_xs, xCTStr<char>(name), xCTRegisterClass<xCAnimation>::MetaClass());
        xCTResourcePtr<xCAnimation> pAnimation = xCAnimation::Request(oRef, xCRscRequest::Default);
        EXPECT_TRUE(pAnimation->IsDefaultContent()) << "no such file: the load fails";
        // The failed load leaves default content, which is dropped before the tracks are added by
        // hand.
        pAnimation->Unload();
        unsigned uTrack = 0;
        for (auto const& rKeys : tracks)
        {
            xCAnimationTrack& rTrack = pAnimation->_AddTrack(uTrack++ == 0 ? "root"_xs : "other"_xs);
            for (auto const& rKey : rKeys)
                rTrack.AddEndKey(rKey.first, rKey.second, false);
        }
        // The keys went straight into the tracks, so the animation's length has to be worked out
        // afterwards.
        pAnimation->RecomputeDuration();
        // The stored handle keeps the filled animation alive, so a bloc asking for the same
        // reference gets this content.
        m_vpAnimations.push_back(pAnimation);
        return oRef;
    }
    xCCamera& MainCamera() { return m_oGame.GrabCamera(); }

    xCBlocTestGame m_oGame;
    xCCameraSceneContext m_oCameraContext;
    bool m_bHasCameraContext = false;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    std::vector<xCTResourcePtr<xCAnimation>> m_vpAnimations;
    xCCinematic m_oCinematic;
    // Advanced by Frame only. Step leaves it alone, so scene time and cinematic time run
    // separately.
    xSTime m_oTime;
};

inline xCAnimKeyTr xBlocTestKey(xCVec3 const& pos, xCQuaternion const& rot = xCQuaternion::Identity)
{
    // The key takes the rotation first, the reverse of this helper's order.
    return xCAnimKeyTr(rot, pos);
}
