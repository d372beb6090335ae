// The timer on a running scene: loops on the scene's step time, its two
// signals, restarts and ends without signals, added loops, pauses, states
// and the ids of its members.
#include "Tests/Game/Logic/xLogicObjectTestSupport.h"

#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"

#include <gtest/gtest.h>

// A timer is placed with its settings, the scene is started, and frames of chosen lengths are
// stepped while the tests watch the loops left, the time left and how often the two signals have
// run their calls. The settings go in before StartScene because a timer may begin its run there.
// Alongside the countdown, the tests follow whether the timer is registered in the scene's update
// step, which it has to join when a run begins or is loaded and leave when the run ends.
xREGISTER_CLASS(xCCountingTestCall);

namespace
{
class xCTimerTest : public xCLogicObjectTest
{
protected:
    // A timer of 3 loops of 1 s begun at start, counting its signals' runs.
    xCTimerGo& PlaceTimer(char const* name = "timer", bool beginOnStart = true)
    {
        xCTimerGo& rTimer = Place(new xCTimerGo(), name);
        rTimer.m_fLoopDuration = 1.0f;
        rTimer.m_uLoopsCount = 3;
        rTimer.m_bBeginOnGameStart = beginOnStart;
        // Timers placed in the same test count under the same two labels, so Runs does not tell
        // which of them fired.
        Count(rTimer.m_oOneLoopEndSignal, "one");
        Count(rTimer.m_oAllLoopsEndSignal, "all");
        return rTimer;
    }
    // Compares two records of the same fact, the scheduler's own list and the timer's flag, at
    // whatever point a test asks. They must not drift apart, or the timer could be updated while
    // idle or missed while running.
    bool InStep(xCTimerGo const& timer)
    {
        using xTStep = xCTGameAtomStep<xCTimerGo, &xCTimerGo::_GameUpdate, xGameAtomSteps::TimerGo>;
        bool const bIn = xTStep::Contains(Scene().GetScheduler(), timer);
        EXPECT_EQ(bIn, timer.IsInStep());
        return bIn;
    }
    // Gives the counts as one text, loop ends first: 3/1 means three loop ends and one end of the
    // whole run.
    std::string Signals() { return std::to_string(Runs("one")) + "/" + std::to_string(Runs("all")); }
};
} // namespace

TEST_F(xCTimerTest, ThreeLoopsEndAtTheThirdSixthAndNinthStepThenTheTimerIsIdle)
{
    xCTimerGo& rTimer = PlaceTimer();
    StartScene();
    ASSERT_TRUE(InStep(rTimer));
    std::vector<std::string> vSeen;
    for (int iStep = 1; iStep <= 10; ++iStep)
    {
        // A loop of 1 s goes to 0.6, 0.2 and then below zero, so it ends on the third step. The
        // 0.2 s of overshoot is dropped: carried over, it would end the later loops at steps 5 and
        // 8 instead of 6 and 9.
        Frame(0.4f);
        vSeen.push_back(Signals());
        if (iStep == 4)
        {
            EXPECT_EQ(rTimer.Sc_GetRunLoopsDone(), 1u);
            EXPECT_EQ(rTimer.Sc_GetRunLoopsTotal(), 3u);
        }
    }
    // The calls of a firing run in the same scene step, after the timers.
    EXPECT_EQ(vSeen, (std::vector<std::string>{"0/0", "0/0", "1/0", "1/0", "1/0", "2/0", "2/0", "2/0", "3/1", "3/1"}));
    EXPECT_FALSE(rTimer.Sc_IsRunning());
    EXPECT_EQ(rTimer.Sc_GetRunLoopsDone(), 0u);
    // An idle timer reports a duration of -1, which no longer reflects the configured 1 s.
    EXPECT_EQ(rTimer.GetRunLoopDuration(), -1.0f);
    EXPECT_FALSE(InStep(rTimer));
}

TEST_F(xCTimerTest, OneLargeStepEndsOneLoopAndTheNextStartsWhole)
{
    xCTimerGo& rTimer = PlaceTimer();
    StartScene();
    // Ten seconds would cover the whole run of three, yet a step ends at most one loop. Two loops
    // are left, and the next has its full second.
    Frame(10.0f);
    EXPECT_EQ(rTimer.Sc_GetRunLoopsLeft(), 2u);
    EXPECT_EQ(rTimer.GetTimeLeft(), 1.0f);
    Frame(0.1f);
    EXPECT_EQ(Signals(), "1/0");
}

TEST_F(xCTimerTest, RestartEndAndAddedLoopsFireNothing)
{
    xCTimerGo& rTimer = PlaceTimer();
    StartScene();
    Frame(1.0f);
    ASSERT_EQ(rTimer.Sc_GetRunLoopsDone(), 1u);
    // A restart forgets the done loop.
    ASSERT_TRUE(Invoke("timer", 8115u, {}));
    EXPECT_EQ(rTimer.Sc_GetRunLoopsLeft(), 3u);
    EXPECT_EQ(rTimer.Sc_GetRunLoopsDone(), 0u);
    EXPECT_EQ(rTimer.GetTimeLeft(), 1.0f);
    Frame(0.5f);
    EXPECT_EQ(Signals(), "1/0");

    // Two loops added to the last one.
    Frame(1.0f);
    Frame(1.0f);
    ASSERT_EQ(rTimer.Sc_GetRunLoopsLeft(), 1u);
    xCVariant oAdded;
    ASSERT_TRUE(Invoke("timer", xCTimerGo::c_u32AddRunLoopsLeftId, {Arg(2u)}, &oAdded));
    EXPECT_EQ(Number(oAdded), 3.0);
    // Adding loops leaves the current countdown alone: half a second of the 1 s loop is still
    // left.
    Frame(0.5f);
    EXPECT_EQ(rTimer.GetTimeLeft(), 0.5f);
    // Near the top the count saturates.
    EXPECT_EQ(rTimer.Sc_AddRunLoopsLeft(0xFFFFFFF0u), 0xFFFFFFF3u);
    EXPECT_EQ(rTimer.Sc_AddRunLoopsLeft(100u), 0xFFFFFFFFu);

    ASSERT_TRUE(Invoke("timer", 8124u, {}));
    EXPECT_FALSE(InStep(rTimer));
    Frame(5.0f);
    Frame(5.0f);
    EXPECT_EQ(Signals(), "3/0");
    // Adding loops to an idle timer answers 0 and does not start a run.
    ASSERT_TRUE(Invoke("timer", xCTimerGo::c_u32AddRunLoopsLeftId, {Arg(2u)}, &oAdded));
    EXPECT_EQ(Number(oAdded), 0.0);
    EXPECT_FALSE(rTimer.Sc_IsRunning());
}

TEST_F(xCTimerTest, NoLoopsNeverRunsAndAPausedSceneFreezesTheCountdown)
{
    xCTimerGo& rNone = PlaceTimer("none");
    rNone.m_uLoopsCount = 0;
    xCTimerGo& rTimer = PlaceTimer();
    StartScene();
    EXPECT_FALSE(rNone.Sc_IsRunning());
    EXPECT_FALSE(InStep(rNone));
    // A count of zero is refused by an explicit begin as well as at game start, so the timer does
    // not enter the step with nothing to count.
    rNone.Sc_Begin();
    EXPECT_FALSE(InStep(rNone));

    Frame(0.5f);
    Scene().GamePause(true);
    Frame(5.0f);
    EXPECT_EQ(rTimer.GetTimeLeft(), 0.5f);
    Scene().GamePause(false);
    Scene().SetTimeScale(0.0f);
    Frame(5.0f);
    EXPECT_EQ(rTimer.GetTimeLeft(), 0.5f);
    Scene().SetTimeScale(2.0f);
    // A quarter second at double speed takes the remaining 0.5 s, which ends the first loop.
    Frame(0.25f);
    EXPECT_EQ(rTimer.Sc_GetRunLoopsDone(), 1u);
}

TEST_F(xCTimerTest, AStateResumesARunAndAnIdleStateLeavesTheStep)
{
    xCTimerGo& rTimer = PlaceTimer();
    xCTimerGo& rFresh = PlaceTimer("fresh", false);
    StartScene();
    Frame(1.0f);
    Frame(0.25f);
    xCTimerGoState oRunning;
    rTimer.SaveGoState(oRunning);
    EXPECT_EQ(oRunning.m_uRunLoopsLeft, 2u);
    EXPECT_EQ(oRunning.m_uRunLoopDone, 1u);
    EXPECT_EQ(oRunning.m_fRunLoopsDuration, 1.0f);
    EXPECT_EQ(oRunning.m_fCurrentLoopTimeLeft, 0.75f);

    ASSERT_FALSE(InStep(rFresh));
    // Loading puts an idle timer into the step, without a begin. The total of 3 is the 2 loops
    // left plus the 1 done, and the saved 0.75 s is all that the next frame needs to end the
    // second loop.
    rFresh.LoadGoState(oRunning);
    EXPECT_TRUE(InStep(rFresh));
    EXPECT_EQ(rFresh.Sc_GetRunLoopsTotal(), 3u);
    Frame(0.75f);
    EXPECT_EQ(rFresh.Sc_GetRunLoopsDone(), 2u);

    // A default state is an idle run, and loading it leaves the step.
    xCTimerGoState const oIdle;
    rFresh.LoadGoState(oIdle);
    EXPECT_FALSE(rFresh.Sc_IsRunning());
    EXPECT_FALSE(InStep(rFresh));
    EXPECT_EQ(rFresh.GetRunLoopDuration(), -1.0f);

    // Stopping the scene ends the runs, with no signal.
    int const iBefore = Runs("all");
    Scene().GameStop();
    EXPECT_FALSE(rTimer.Sc_IsRunning());
    EXPECT_FALSE(InStep(rTimer));
    EXPECT_EQ(Runs("all"), iBefore);
}

TEST_F(xCTimerTest, BothIdsAnswerIsRunningWhileTheFieldIdGivesTheSignal)
{
    xCTimerGo& rTimer = PlaceTimer();
    StartScene();
    for (xUInt32 u32Id : {8114u, 8125u})
    {
        xCVariant oResult;
        ASSERT_TRUE(Invoke("timer", u32Id, {}, &oResult));
        EXPECT_EQ(Number(oResult), 1.0) << u32Id;
    }
    xIMetaClass const* const pClass = rTimer.GetMetaClass();
    // Id 8125 is used twice in this class, once for a field and once for a method. That works
    // because fields and methods are looked up separately.
    xIMetaField const* const pField = pClass->FindField(8125u, true);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->GetName(), "m_oOneLoopEndSignal"_xs);
    EXPECT_EQ(pClass->FindMethod(8125u, true)->GetName(), "Sc_IsRunning"_xs);
    EXPECT_EQ(pClass->FindMethod(8114u, true), pClass->FindMethod(8114u, false));

    // The stored form keeps the settings and both signals.
    rTimer.m_bLog = true;
    xISerializable* pCopy = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(rTimer, pCopy));
    xCTimerGo const& rCopy = *static_cast<xCTimerGo*>(pCopy);
    EXPECT_EQ(rCopy.m_fLoopDuration, 1.0f);
    EXPECT_EQ(rCopy.m_uLoopsCount, 3u);
    EXPECT_TRUE(rCopy.m_bBeginOnGameStart);
    EXPECT_TRUE(rCopy.m_bLog);
    EXPECT_EQ(rCopy.m_oOneLoopEndSignal.GetCalls().GetCount(), 1u);
    EXPECT_EQ(rCopy.m_oAllLoopsEndSignal.GetCalls().GetCount(), 1u);
    pCopy->GetMetaClass()->DestroyObject(pCopy);
}
