// The engine's game calls on a running scene: the random choice, the
// conditional's branches, the master-level change, the teleport and the
// method call.
#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Logic/xBasicTeleportCall.h"
#include "Common/Game/Logic/xCameraShakeCall.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xRandomGameCall.h"
#include "Common/Game/Logic/xSetMasterLevelGameCall.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Tests/Game/Objects/xGameObjectTestSupport.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <string>
#include <vector>

namespace
{
// Counts its runs.
class xCCountingCall : public xIGameCall
{
public:
    // Keeps the address of the counter, so the counter must outlive the call.
    explicit xCCountingCall(int& count) : m_pCount(&count) {}
    void Call() override { ++*m_pCount; }

private:
    int* m_pCount;
};

// A test that gives the answer it is told, or none.
class xCToldGameTest : public xIGameTest
{
    xMETA_CLASS(xCToldGameTest, xIGameTest, 0x7E570E5Au);

public:
    // The return value says whether there is an answer at all, and the answer itself goes out
    // through the reference. m_bNegate is not applied here, so the caller has to do it.
    bool _Call(bool& answer) override
    {
        answer = m_bAnswer;
        return m_bAnswers;
    }
    bool m_bAnswers = true;
    bool m_bAnswer = true;
};

// An object with a script method that takes nothing and counts its calls.
class xCBellTestGo : public xCPlacedTestGo
{
    xMETA_CLASS(xCBellTestGo, xCPlacedTestGo, 0x7E570E5Bu);

public:
    static constexpr xUInt32 c_u32Ring = 0x7E570E5Cu;
    static void StaticConstructor(xCMetaClass& meta)
    {
        xCMetaClassBuilder oClass(meta);
        // Ties the id to Sc_Ring, so that a delegate holding just the number can find the method.
        xMETA_METHOD(oClass, c_u32Ring, Sc_Ring);
    }
    explicit xCBellTestGo(char const* name) : xCPlacedTestGo(name) {}
    void Sc_Ring() { ++m_iRings; }

    int m_iRings = 0;
};

// The draw the random calls get, and how many were made.
long g_lDraw = 0;
int g_iDraws = 0;
// A plain function without state of its own, as the random hook takes a function pointer. That is
// why the draw and the counter are globals.
long _FixedDraw()
{
    ++g_iDraws;
    return g_lDraw;
}

// Fixture with a running level and one signal that belongs to its first object. A test puts a call
// into the signal with Add, sets it up, registers the signal so that names, ids and contexts are
// resolved, and then uses Run. Calling the signal is not enough to see an effect, because its work
// is done in the schedule of a frame.
class xCEngineGameCallTest : public xCGameSceneTest
{
protected:
    void SetUp() override
    {
        xCGameSceneTest::SetUp();
        xCGameLevel& rLevel = MakeLevel({"owner"});
        m_pMover = new xCPlacedTestGo("mover");
        m_pGoal = new xCPlacedTestGo("goal");
        m_pBell = new xCBellTestGo("bell");
        rLevel.AddGameObject(*m_pMover);
        rLevel.AddGameObject(*m_pGoal);
        rLevel.AddGameObject(*m_pBell);
        Scene().AddLevel(rLevel, false);
        Scene().GameStart();
        // The signal is built on an object of the started scene, so it depends on the level and
        // must be gone before the level is.
        m_pOwner = &Object(rLevel, 0);
        m_pSignal = std::make_unique<xCGameCallSignal>(*m_pOwner);
        xSetRandom48Function(&_FixedDraw);
        // Zeroed after the game start and after the hook is in place, so a test counts just its
        // own draws.
        g_iDraws = 0;
    }
    void TearDown() override
    {
        // The hook is global and would otherwise feed the fixed draw to later tests.
        xSetRandom48Function(nullptr);
        // Some tests unregister the signal themselves, hence the check. A signal still registered
        // has to leave the scene before it is destroyed, and both steps come before the base class
        // takes the scene down.
        if (m_pSignal && m_pSignal->IsGameRegistered())
            m_pSignal->OnGameUnregister();
        m_pSignal.reset();
        xCGameSceneTest::TearDown();
    }
    template <class T>
    T& Add()
    {
        // The signal builds the call from the meta class of T, which is what makes the unchecked
        // cast below hold.
        xISerializableCall0* const pCall = m_pSignal->CreateCall(*xCTRegisterClass<T>::MetaClass());
        EXPECT_NE(pCall, nullptr);
        return *static_cast<T*>(pCall);
    }
    static void Count(xCGameCallSignal& signal, int& count) { signal.AddCall(*new xCCountingCall(count), false); }
    // Takes the counting calls out and deletes them while their signal can still be reached. Index
    // 0 is used each time because the rest move up.
    static void Uncount(xCGameCallSignal& signal)
    {
        while (!signal.GetCalls().IsEmpty())
            delete signal._RemoveCall(0);
    }
    void Register() { m_pSignal->OnGameRegister(Scene()); }
    void Run(xCGameCallSignalInfo const& info)
    {
        // The call schedules the work and the frame carries it out, so the effects can be checked
        // once Run returns.
        m_pSignal->Call(info);
        Frame(0.1f);
    }

    xCLoggingGo* m_pOwner = nullptr;
    xCPlacedTestGo* m_pMover = nullptr;
    xCPlacedTestGo* m_pGoal = nullptr;
    xCBellTestGo* m_pBell = nullptr;
    std::unique_ptr<xCGameCallSignal> m_pSignal;
};
} // namespace

xREGISTER_CLASS(xCToldGameTest);
xREGISTER_CLASS(xCBellTestGo);

TEST_F(xCEngineGameCallTest, TheRandomCallFiresTheEntryItsDrawFalls)
{
    xCRandomGameCall& rRandom = Add<xCRandomGameCall>();
    // Sized once and not resized later, as the counting calls keep the addresses of its elements.
    std::vector<int> vCounts(3, 0);
    for (float fProbability : {1.0f, 1.0f, 2.0f})
        rRandom.AddEntry().m_fProbability = fProbability;
    for (unsigned i = 0; i < 3; ++i)
        Count(rRandom.GetEntries()[i]->m_oSignal, vCounts[i]);
    Register();
    struct xSCase
    {
        long m_lDraw;
        std::vector<float> m_vProbabilities;
        int m_iChosen;
    };
    // 600: 2.4 - 1 - 1 - 2 goes below 0 at the third; 0: at the first.
    for (xSCase const& rCase : {xSCase{1600, {1, 1, 2}, 2}, xSCase{0, {1, 1, 2}, 0}, xSCase{7, {0, 0, 0}, 1},
                                xSCase{999, {1, 0, 0}, 0}})
    {
        // The weights change while the signal is registered, so the choice has to read them at
        // each call and not keep a sum from registration.
        for (unsigned i = 0; i < 3; ++i)
            rRandom.GetEntries()[i]->m_fProbability = rCase.m_vProbabilities[i];
        // Draw 1600 counts as 600 thousandths of the total 4, hence the 2.4. Draw 999 gives 0.999
        // of 1, which still falls in the first entry. With all weights at 0 there is no total to
        // divide, and draw 7 gives entry 1, which matches 7 modulo 3.
        EXPECT_EQ(rRandom.ChooseEntry(rCase.m_lDraw), rCase.m_iChosen) << rCase.m_lDraw;
        g_lDraw = rCase.m_lDraw;
        std::vector<int> vBefore = vCounts;
        Run(xCGameCallSignalInfo(*m_pOwner));
        // Comparing the whole vector also shows that the entries not chosen stayed silent.
        vBefore[unsigned(rCase.m_iChosen)] += 1;
        EXPECT_EQ(vCounts, vBefore) << rCase.m_lDraw;
    }
    xCTString<char> sName;
    rRandom.GetEntries()[0]->m_fProbability = 1.0f;
    rRandom.GetEntries()[1]->m_fProbability = 3.0f;
    // The counting call is deleted first, while the entry that holds its signal still exists.
    Uncount(rRandom.GetEntries()[2]->m_oSignal);
    rRandom.RemoveEntry(2);
    // The share is 3 / (1 + 3) = 75%, padded to three places. The removed entry's weight no longer
    // counts.
    rRandom.GetEntries()[1]->BuildShortName(sName);
    EXPECT_EQ(sName, "Signal 1 ( 75%)"_xs);

    // One entry fires without a draw.
    Uncount(rRandom.GetEntries()[1]->m_oSignal);
    rRandom.RemoveEntry(1);
    int const iDraws = g_iDraws;
    Run(xCGameCallSignalInfo(*m_pOwner));
    EXPECT_EQ(g_iDraws, iDraws);
    // Entry 0 ran for draws 0 and 999, and now once more as the only entry left.
    EXPECT_EQ(vCounts[0], 3);
    for (xCRandomGameCallEntry* pEntry : rRandom.GetEntries())
        Uncount(pEntry->m_oSignal);
}

TEST_F(xCEngineGameCallTest, TheConditionalFiresTheBranchOfItsAnswer)
{
    xCConditionalGameCall& rConditional = Add<xCConditionalGameCall>();
    int iSuccess = 0, iFailure = 0;
    Count(rConditional.m_oSignalSuccess, iSuccess);
    Count(rConditional.m_oSignalFailure, iFailure);
    Register();
    Run(xCGameCallSignalInfo(*m_pOwner));
    EXPECT_EQ(iSuccess + iFailure, 0) << "an empty probe fires neither branch";
    // The probe gets its test while the signal is unregistered, so the next registration finds it
    // in place.
    m_pSignal->OnGameUnregister();

    // The probe reads its test as a stored one would come.
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    // The loader needs the probe's class version before Serialize can read the record.
    oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
    xCToldGameTest* const pTest = new xCToldGameTest();
    oLoader.AddPointer(pTest);
    ASSERT_TRUE(rConditional.m_oProbe.Serialize(oLoader));
    // The probe must hold this very object, since the cases below steer it through pTest. The test
    // does not delete it.
    ASSERT_EQ(rConditional.m_oProbe.GetTest(), pTest);
    Register();
    struct xSCase
    {
        bool m_bAnswers, m_bAnswer, m_bNegate;
        int m_iSuccess, m_iFailure;
    };
    // Answer and negation act as an exclusive or: a false answer, negated, fires success. In the
    // last case _Call returns false, so the true in m_bAnswer must not fire anything.
    for (xSCase const& c : {xSCase{true, true, false, 1, 0}, xSCase{true, false, false, 0, 1},
                            xSCase{true, false, true, 1, 0}, xSCase{true, true, true, 0, 1},
                            xSCase{false, true, false, 0, 0}})
    {
        pTest->m_bAnswers = c.m_bAnswers;
        pTest->m_bAnswer = c.m_bAnswer;
        pTest->m_bNegate = c.m_bNegate;
        // Reset for each case, so the expected numbers are the runs of that case alone.
        iSuccess = iFailure = 0;
        Run(xCGameCallSignalInfo(*m_pOwner));
        // The branch is a nested signal: it runs in the next frame's schedule.
        Frame(0.1f);
        EXPECT_EQ(iSuccess, c.m_iSuccess) << c.m_bAnswers << c.m_bAnswer << c.m_bNegate;
        EXPECT_EQ(iFailure, c.m_iFailure) << c.m_bAnswers << c.m_bAnswer << c.m_bNegate;
    }
    // The nested signals hold counting calls that point at this test's local counters, so they are
    // emptied before the counters go.
    Uncount(rConditional.m_oSignalSuccess);
    Uncount(rConditional.m_oSignalFailure);
}

TEST_F(xCEngineGameCallTest, SetMasterLevelNeedsALevelOrASender)
{
    Add<xCSetMasterLevelGameCall>();
    Register();
    // Neither a level reference nor a sender is given, so there is no level to ask for and the
    // pending one stays empty.
    Run(xCGameCallSignalInfo());
    EXPECT_TRUE(Scene().GetPendingMasterLevel().IsEmpty());
    xCTString<char> sName;
    static_cast<xCSetMasterLevelGameCall*>(m_pSignal->GetCalls()[0])->BuildShortName(sName);
    EXPECT_EQ(sName, "This level"_xs);
}

TEST_F(xCEngineGameCallTest, SetMasterLevelAsksTheSceneForItsLevel)
{
    xCSetMasterLevelGameCall& rCall = Add<xCSetMasterLevelGameCall>();
    xCResourceRef const oCellar(">DEFARCHIVE"_xs, "Levels/cellar.level.xt"_xs, nullptr);
    rCall.SetLevelRef(oCellar);
    std::vector<xCResourceRef> vAsked;
    struct xSRecorder
    {
        std::vector<xCResourceRef>* m_pAsked;
        void OnChanging(xCResourceRef const& reference) { m_pAsked->push_back(reference); }
    } oRecorder{&vAsked};
    // The callback is copied, but the copy still points at oRecorder on this stack frame.
    Scene().GrabMasterLevelChangingCallbacks().AddCopy(
        xCGameScene::xCMasterLevelCallback(&oRecorder, &xSRecorder::OnChanging));
    Register();
    Run(xCGameCallSignalInfo(*m_pOwner));
    // The scene outlives the recorder, so its callbacks are cleared before the test returns.
    Scene().GrabMasterLevelChangingCallbacks().Clear();
    ASSERT_EQ(vAsked.size(), 1u);
    EXPECT_EQ(vAsked[0], oCellar);
    xCTString<char> sName;
    rCall.BuildShortName(sName);
    // The name shows the path alone, without the archive part of the reference.
    EXPECT_EQ(sName, "Levels/cellar.level.xt"_xs);
}

TEST_F(xCEngineGameCallTest, TeleportMovesAndTurnsOnRequest)
{
    xCBasicTeleportCall& rTeleport = Add<xCBasicTeleportCall>();
    rTeleport.m_pObject.SetTargetName("level:mover"_xs);
    rTeleport.m_pDestination.SetTargetName("level:goal"_xs);
    Register();
    xCQuaternion const qStart = xCQuaternion::Identity;
    // A unit quaternion, as 0.36 + 0.64 = 1, and distinct from the identity the mover starts with.
    xCQuaternion const qTurned(0.0f, 0.6f, 0.0f, 0.8f);
    m_pMover->SetCurRot(qStart);
    // The goal is moved after registration, so the teleport must read its place when it runs.
    m_pGoal->SetCurPos(xCVec3(4.0f, 5.0f, 6.0f));
    m_pGoal->SetCurRot(qTurned);
    rTeleport.m_bApplyRotation = false;
    Run(xCGameCallSignalInfo(*m_pOwner));
    EXPECT_EQ(m_pMover->GetPos(), xCVec3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(m_pMover->GetRot(), qStart);
    rTeleport.m_bApplyRotation = true;
    // The position already matches from the first run, so the rotation is what tells the two runs
    // apart.
    Run(xCGameCallSignalInfo(*m_pOwner));
    EXPECT_EQ(m_pMover->GetRot(), qTurned);
    xCTString<char> sName;
    rTeleport.BuildShortName(sName);
    // The references' texts, each with its target type.
    EXPECT_EQ(std::string(sName.Sz()), "Teleport level:mover(xCGameObject) to level:goal(xCGameObject)");
}

TEST_F(xCEngineGameCallTest, TheMethodCallInvokesThroughItsSignalsOwner)
{
    xCGoDelegateCall& rCall = Add<xCGoDelegateCall>();
    rCall.m_oDelegate.GrabTarget().SetTargetName("level:goal"_xs);
    rCall.m_oDelegate.SetMethodId(0x031BF6D7u);
    Register();
    // Registration resolves both halves of the delegate: the target by its name, and the method by
    // its id on that target.
    EXPECT_TRUE(rCall.m_oDelegate.GetTarget().IsResolved());
    ASSERT_NE(rCall.m_oDelegate.GetResolvedMethod(), nullptr);
    // Sc_ForcePosition takes one argument: invoked without, it does nothing.
    Run(xCGameCallSignalInfo(*m_pOwner));
    m_pSignal->OnGameUnregister();
    // Unregistering must drop the target, or the delegate would keep pointing at an object that
    // may be deleted.
    EXPECT_FALSE(rCall.m_oDelegate.GetTarget().IsResolved());
}

TEST_F(xCEngineGameCallTest, TheMethodCallRunsAMethodWithoutArguments)
{
    xCGoDelegateCall& rCall = Add<xCGoDelegateCall>();
    rCall.m_oDelegate.GrabTarget().SetTargetName("level:bell"_xs);
    rCall.m_oDelegate.SetMethodId(xCBellTestGo::c_u32Ring);
    Register();
    ASSERT_NE(rCall.m_oDelegate.GetResolvedMethod(), nullptr);
    Run(xCGameCallSignalInfo(*m_pOwner));
    EXPECT_EQ(m_pBell->m_iRings, 1);
    // A second run rings again: the delegate stays resolved and is not used up by a call.
    Run(xCGameCallSignalInfo(*m_pOwner));
    EXPECT_EQ(m_pBell->m_iRings, 2);
}

TEST_F(xCEngineGameCallTest, ACameraShakeAddsItsModifierOnceWhileRegistered)
{
    xCCameraSceneContext oContext;
    // The context is added before registration, which is when the shake call looks it up.
    Scene().AddSceneContext(oContext);
    xCCameraShakeCall& rShake = Add<xCCameraShakeCall>();
    Register();
    ASSERT_EQ(rShake.GetContext(), &oContext);
    xCTVector<xCCameraModifier*> const& rModifiers = oContext.GrabRootModifier().GetModifiers();
    // The root may already hold modifiers, so the checks are relative to this count.
    unsigned const uBefore = rModifiers.GetCount();
    Run(xCGameCallSignalInfo(*m_pOwner));
    Run(xCGameCallSignalInfo(*m_pOwner));
    ASSERT_EQ(rModifiers.GetCount(), uBefore + 1);
    // The list points at a member of the call itself, not at a copy. It therefore has to come off
    // the list at unregistration, before the call can be destroyed.
    EXPECT_EQ(rModifiers[uBefore], &rShake.m_oNoise);
    m_pSignal->OnGameUnregister();
    EXPECT_EQ(rModifiers.GetCount(), uBefore);
    EXPECT_EQ(rShake.GetContext(), nullptr);
    // The context is a local and the scene outlives it, so it is taken out here, after the call
    // has let go of it.
    Scene().RemoveSceneContext(oContext);
}
