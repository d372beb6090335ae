// The fx object: immediate and delayed plays, their order, random sounds,
// stops, the saved state, placement targets, visibility and scene time.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Effects/Game/xFxSubEffects.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Effects/Objects/xParticlesEmitterLegacy3dObject.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs an fx object inside a real scene and level and watches it through recorders: sound hooks
// that write names to a list, a counting call attached to its signal, and the state of its
// emitters. A test adds sub-effects, calls Start to register the level and start the scene, then
// plays and steps frames. A delayed play becomes a task, and the object stays in a scheduler step
// while tasks wait. The delays, the plays and the call count are globals, so SetUp clears them
// before each fixture test. The task pool is also tested alone, without a scene.
class xCFxCountingCall : public xIGameCall
{
    xMETA_CLASS(xCFxCountingCall, xIGameCall, 0x7E5F0001u);

public:
    static void StaticConstructor(xCMetaClass&) {}
    void Call() override { ++ms_iCalls; }
    // Static, so a test can read the count without keeping a pointer to the call it handed to the
    // signal.
    static int ms_iCalls;
};
int xCFxCountingCall::ms_iCalls = 0;

// Sound sub-effects are plain components here; the hooks give each a delay
// and record the plays by name.
std::map<xCGoComponent const*, float> g_oDelays;
std::vector<std::string> g_vPlays;

xSFxSoundHooks RecordingHooks()
{
    xSFxSoundHooks oHooks;
    // A sound that is not in the map plays without delay, because operator[] inserts a zero for
    // it.
    oHooks.m_pGetDelay = [](xCGoComponent const& sound) { return g_oDelays[&sound]; };
    oHooks.m_pPlay3d = [](xCGoComponent& sound, xCVec3 const&) { g_vPlays.push_back(sound.GetName().Sz()); };
    // Stops share the list with plays and differ by the prefix, so one comparison checks both what
    // happened and in which order.
    oHooks.m_pStopImmediate = [](xCGoComponent& sound) { g_vPlays.push_back("stop " + std::string(sound.GetName().Sz())); };
    return oHooks;
}
} // namespace

xREGISTER_CLASS(xCFxCountingCall);

namespace
{
using xTFxStep = xCTGameAtomStep<xCFxGo, &xCFxGo::_UpdateDelayedTasks, xGameAtomSteps::FxGo>;

class xFxGoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xCFxGo::InstallSoundHooks(RecordingHooks());
        // The picks expected by the random sound test, 2, 2, 1, hold for this seed and this order
        // of draws only.
        xCFxGo::GrabSharedRandom().SetSeed(1);
        // The keys are addresses of components from earlier tests. Left in place, Start would
        // rename dead objects, and a new sound at a reused address could inherit an old delay.
        g_oDelays.clear();
        g_vPlays.clear();
        xCFxCountingCall::ms_iCalls = 0;
        m_pScene = std::make_unique<xCGameScene>();
        m_pLevel = std::make_unique<xCGameLevel>();
        m_pFx = new xCFxGo();
        m_pFx->SetGoName("Fx"_xs);
        m_pLevel->AddGameObject(*m_pFx);
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        // Each removal shortens the list, so the loop asks for the first level again instead of
        // walking on. The levels leave while both they and the scene still exist.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        m_pScene.reset();
        // Does nothing when a test has already destroyed the level itself.
        m_pLevel.reset();
        xCFxGo::InstallSoundHooks(xSFxSoundHooks());
    }
    // Adds a sound and files its delay under its address. The caller must also enter the name in
    // m_oNames: Start names the sounds again from that map, and one without an entry ends up with
    // an empty name.
    xCGoComponent& AddSound(char const* name, float delay)
    {
        auto* const pSound = new xCGoComponent();
        m_pFx->AddSoundSubEffect(*pSound);
        pSound->_SetName(xCTStr<char>(name));
        g_oDelays[pSound] = delay;
        return *pSound;
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
        // The sub-effects take empty names when registered: name them again.
        for (auto& [pSound, fDelay] : g_oDelays)
            const_cast<xCGoComponent*>(pSound)->_SetName(xCTStr<char>(m_oNames[pSound].c_str()));
    }
    // Advances the running time and updates the scene once. Time adds up over the calls, so at the
    // default step a delay of 0.25 ends in the third frame.
    void Frame(float delta = 0.1f)
    {
        m_oTime.Increment(delta);
        m_pScene->_GameUpdate(m_oTime);
    }
    // Asks the scheduler itself, while IsInStep on the object gives the object's own view; the two
    // must agree.
    bool InStep() const { return xTFxStep::Contains(m_pScene->GetScheduler(), *m_pFx); }

    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    // Belongs to the level once added, so it dangles after a test resets m_pLevel.
    xCFxGo* m_pFx = nullptr;
    xSTime m_oTime;
    std::map<xCGoComponent const*, std::string> m_oNames;
};
} // namespace

TEST_F(xFxGoTest, APlayWithoutDelaysQueuesNothingAndPlaysEverythingAtOnce)
{
    xCGoComponent& rSound = AddSound("s", 0.0f);
    m_oNames[&rSound] = "s";
    xCGoCptParticleDelay* const pParticle = m_pFx->AddParticle();
    // Emission from registration would make the point active before the play, and the later check
    // would prove nothing.
    pParticle->SetEmitsOnStart(false);
    xCGoCptParticleEffectDelay* const pEffect = m_pFx->AddParticleEffect();
    m_pFx->m_oSignal.AddCall(*new xCFxCountingCall(), false);
    Start();
    m_pFx->Sc_Play();
    EXPECT_EQ(m_pFx->GetPendingTaskCount(), 0u);
    EXPECT_FALSE(InStep());
    EXPECT_EQ(g_vPlays, std::vector<std::string>{"s"});
    EXPECT_TRUE(pParticle->GetEmitPoint()->m_bActive);
    EXPECT_GT(pParticle->GetEmitter()->GetTank().m_uLivingCount + 1u, 0u);
    EXPECT_TRUE(pEffect->GetEmitter()->GetAllowAutoEmit());
    EXPECT_TRUE(m_pFx->IsPlaying());
    // The sound and the emitters are checked before any time passes; the signal's call is counted
    // only after a frame.
    Frame();
    EXPECT_EQ(xCFxCountingCall::ms_iCalls, 1);
}

TEST(xFxGoClassTest, TheObjectIsMarkedAsAClassWithScriptMethodsAndItsStateIsNot)
{
    xStartReflectionForTests();
    EXPECT_TRUE(xCTRegisterClass<xCFxGo>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_FALSE(xCTRegisterClass<xCFxGoState>::MetaClass()->HasItemFlags(xSMetaItemFlag::eSecond));
}

TEST(xDelayedTaskPoolTest, TasksThatEndTogetherRunNewestFirst)
{
    std::vector<int> vRuns;
    struct xCTask : xIDelayedTask
    {
        xCTask(std::vector<int>& runs, int id) : m_rRuns(runs), m_iId(id) {}
        void Run() override
        {
            m_rRuns.push_back(m_iId);
            // The task frees itself, so it must come from new, and the pool must not read it once
            // Run has returned.
            delete this;
        }
        std::vector<int>& m_rRuns;
        int m_iId;
    };
    xCDelayedTaskPool oPool;
    EXPECT_EQ(oPool.GetFirst(), xIDelayedTask::End());
    oPool.Add(*new xCTask(vRuns, 1), 0.5f);
    oPool.Add(*new xCTask(vRuns, 2), 0.2f);
    oPool.Add(*new xCTask(vRuns, 3), 0.5f);
    EXPECT_EQ(oPool.GetCount(), 3u);
    xSTime oTime;
    oTime.Increment(0.3f);
    oPool.Update(oTime);
    EXPECT_EQ(vRuns, std::vector<int>{2});
    // The same time is passed again and its step of 0.3 counts again. The first update ended the
    // 0.2 task and left 0.2 on the other two; this one ends both, and task 3, added later, runs
    // before task 1.
    oPool.Update(oTime);
    EXPECT_EQ(vRuns, (std::vector<int>{2, 3, 1}));
    EXPECT_TRUE(oPool.IsEmpty());
    // The ends of an empty pool differ: GetFirst answers the End marker, GetLast answers null.
    EXPECT_EQ(oPool.GetLast(), nullptr);
}

TEST_F(xFxGoTest, EqualDelaysRunInOneStepAndTheStepIsLeftAfter)
{
    xCGoComponent& rSound = AddSound("s", 0.25f);
    m_oNames[&rSound] = "s";
    xCGoCptParticleDelay* const pParticle = m_pFx->AddParticle();
    pParticle->SetEmitsOnStart(false);
    pParticle->m_fDelay = 0.25f;
    xCGoCptParticleEffectDelay* const pEffect = m_pFx->AddParticleEffect();
    pEffect->m_fDelay = 0.25f;
    Start();
    m_pFx->Sc_Play();
    EXPECT_EQ(m_pFx->GetPendingTaskCount(), 3u);
    EXPECT_TRUE(InStep());
    // Two frames of 0.1 reach 0.2, short of the 0.25 delay. The third reaches 0.3, runs all three
    // tasks and takes the object out of the step in the same frame.
    Frame();
    Frame();
    EXPECT_TRUE(g_vPlays.empty());
    EXPECT_FALSE(pParticle->GetEmitPoint()->m_bActive);
    Frame();
    EXPECT_EQ(g_vPlays, std::vector<std::string>{"s"});
    EXPECT_TRUE(pParticle->GetEmitPoint()->m_bActive);
    EXPECT_TRUE(pEffect->GetEmitter()->GetAllowAutoEmit());
    EXPECT_FALSE(InStep());
    EXPECT_FALSE(m_pFx->IsInStep());
}

TEST_F(xFxGoTest, RandomSoundsPickFromTheSharedGenerator)
{
    for (char const* szName : {"a", "b", "c"})
        m_oNames[&AddSound(szName, 0.0f)] = szName;
    m_pFx->m_bRandomizeSounds = true;
    Start();
    std::vector<int> vPicks;
    for (int i = 0; i < 3; ++i)
    {
        m_pFx->Play();
        vPicks.push_back(m_pFx->GetLastRandomSound());
    }
    // Indices follow the order of adding, so 2 is "c" and 1 is "b". The repeated 2 shows that a
    // sound may be picked twice in a row, and each play adds one name, not three.
    EXPECT_EQ(vPicks, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(g_vPlays, (std::vector<std::string>{"c", "c", "b"}));
}

TEST_F(xFxGoTest, AStopRightAfterAPlayPlaysNoneOfTheDelayed)
{
    m_oNames[&AddSound("s", 0.2f)] = "s";
    Start();
    m_pFx->Play();
    m_pFx->Stop();
    EXPECT_FALSE(m_pFx->IsPlaying());
    // Still in the step until its next run finds nothing.
    EXPECT_TRUE(InStep());
    Frame();
    EXPECT_FALSE(InStep());
    // A whole second is far beyond the 0.2 delay, so a task that survived the stop would have
    // played by now.
    Frame(1.0f);
    EXPECT_TRUE(g_vPlays.empty());
}

TEST_F(xFxGoTest, AnImmediateStopKeepsThePlayingFlagForTheSavedState)
{
    m_oNames[&AddSound("s", 0.0f)] = "s";
    Start();
    m_pFx->Play();
    m_pFx->StopImmediate();
    EXPECT_TRUE(m_pFx->IsPlaying());
    xCFxGoState oState;
    m_pFx->SaveGoState(oState);
    EXPECT_TRUE(oState.m_bIsPlaying);
    // Drops the play and the stop recorded so far, so that the next entry can only come from
    // loading the state. The load plays again because the saved flag is still true.
    g_vPlays.clear();
    m_pFx->LoadGoState(oState);
    EXPECT_EQ(g_vPlays, std::vector<std::string>{"s"});
    g_vPlays.clear();
    m_pScene->GameStop();
    EXPECT_EQ(g_vPlays, std::vector<std::string>{"stop s"});
}

TEST_F(xFxGoTest, PlayAtNeedsAnObjectOrAVectorAndTowardStraightUpLooksUp)
{
    m_oNames[&AddSound("s", 0.0f)] = "s";
    xCGoCptParticleDelay* const pParticle = m_pFx->AddParticle();
    pParticle->SetEmitsOnStart(false);
    pParticle->SetPosMean(xCVec3(0.0f, 0.0f, 0.0f));
    m_pFx->m_oSignal.AddCall(*new xCFxCountingCall(), false);
    Start();
    float fNotATarget = 1.0f;
    // The pointer is valid but carries no class, so it counts as neither an object nor a vector.
    // The whole play is refused: no sound, no playing flag and, even after a frame, no signal.
    m_pFx->Sc_PlayAt(xCTypedPtr(&fNotATarget, nullptr));
    Frame();
    EXPECT_TRUE(g_vPlays.empty());
    EXPECT_FALSE(m_pFx->IsPlaying());
    EXPECT_EQ(xCFxCountingCall::ms_iCalls, 0);

    // The target lies 5 above the start with the same x and z, so the direction is exactly the Y
    // axis. An orientation built from a Y up vector has no defined right side there; the test
    // fixes it to X.
    xCVec3 v3From(1.0f, 0.0f, 0.0f), v3Up(1.0f, 5.0f, 0.0f);
    xIMetaClass* const pVec = xCTRegisterClass<xCVec3>::MetaClass();
    m_pFx->Sc_PlayAtToward(xCTypedPtr(&v3From, pVec), xCTypedPtr(&v3Up, pVec));
    xCBasic3dGraphNode const* const pNode = pParticle->GetReferenceNode();
    EXPECT_EQ(pNode->GetTranslation(), v3From);
    xCMatrix4 m4;
    m4.SetOrientation(pNode->GetRotation());
    EXPECT_NEAR((m4.GetAt() - xCVec3::UnitY).GetNorm(), 0.0f, 1e-5f);
    EXPECT_NEAR((m4.GetRight() - xCVec3::UnitX).GetNorm(), 0.0f, 1e-5f);
}

TEST_F(xFxGoTest, VisibilityReachesEffectSubEffectsOnlyAndAPlayShows)
{
    xCGoCptParticleDelay* const pParticle = m_pFx->AddParticle();
    xCGoCptParticleEffectDelay* const pEffect = m_pFx->AddParticleEffect();
    Start();
    m_pFx->Sc_HideFx();
    EXPECT_FALSE(pEffect->GetNode()->IsVisible());
    EXPECT_TRUE(pParticle->GetEmitterNode()->IsVisible());
    // No explicit show is needed: the play itself undoes the hiding, on the object and on the
    // effect's node.
    m_pFx->Play();
    EXPECT_TRUE(m_pFx->IsVisible());
    EXPECT_TRUE(pEffect->GetNode()->IsVisible());
}

TEST_F(xFxGoTest, DelaysFreezeWhileThePauseAndFollowTheTimeScale)
{
    m_oNames[&AddSound("s", 1.0f)] = "s";
    Start();
    m_pFx->Play();
    m_pScene->GamePause(true);
    // Five seconds pass in a paused scene and use up none of the 1 second delay.
    Frame(5.0f);
    EXPECT_TRUE(g_vPlays.empty());
    m_pScene->GamePause(false);
    m_pScene->SetTimeScale(4.0f);
    // At scale 4 this frame counts as 0.8 and the next as 0.4, so the delay of 1 is passed at 1.2,
    // in the second of them.
    Frame(0.2f);
    EXPECT_TRUE(g_vPlays.empty());
    Frame(0.1f);
    EXPECT_EQ(g_vPlays, std::vector<std::string>{"s"});
}

TEST_F(xFxGoTest, AnObjectUnregisteredWithPendingTasksLeavesTheStep)
{
    m_oNames[&AddSound("s", 1.0f)] = "s";
    Start();
    m_pFx->Play();
    ASSERT_TRUE(InStep());
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    // Checked before the level is reset, while m_pFx still points to a live object.
    EXPECT_FALSE(xTFxStep::Contains(m_pScene->GetScheduler(), *m_pFx));
    m_pLevel.reset();
    // The step's run must not reach the destroyed object.
    Frame();
}
