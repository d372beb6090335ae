// The player's update rule held against traces of what each bloc receives:
// spans crossed inside one step, instant blocs, looping and ending, stuck,
// paused and applied states, disabled and damaged blocs.
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using xTTrace = std::vector<xSCineTraceEntry>;

// The letters are E for entry, U for update, X for leaving and N for a named event. The times are
// compared with a small tolerance, because they come from sums and differences of floats.
void ExpectTrace(xTTrace const& expected, char const* what)
{
    xTTrace const& rActual = xCineTrace();
    // A failed ASSERT leaves this helper and not the calling test. It keeps the loop from reading
    // past the end of a shorter trace.
    ASSERT_EQ(rActual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(rActual[i].m_cEvent, expected[i].m_cEvent) << what << " #" << i;
        EXPECT_EQ(rActual[i].m_sBloc, expected[i].m_sBloc) << what << " #" << i;
        EXPECT_NEAR(rActual[i].m_fDelta, expected[i].m_fDelta, 1e-5f) << what << " #" << i;
        EXPECT_NEAR(rActual[i].m_fTotal, expected[i].m_fTotal, 1e-5f) << what << " #" << i;
    }
}

xSTime Step(float delta)
{
    xSTime oTime;
    oTime.m_fDelta = delta;
    return oTime;
}

class xCinematicPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xCineTrace().clear();
    }

    xCRecordingCineBloc& Add(char const* name, float start, float duration)
    {
        auto* pBloc = new xCRecordingCineBloc(name, start, duration);
        m_oCinematic.AddBloc(*pBloc);
        return *pBloc;
    }

    xCCinematic m_oCinematic;
    // Bound to the player inside the cinematic above, which must therefore stay declared first.
    xCCinematicPlayer& m_rPlayer = m_oCinematic.m_oPlayer;
};

// One bloc's span and one step from m_fT0 to m_fT1, with the entries that step alone must produce.
struct xSSpanCase
{
    char const* m_pWhat;
    float m_fStart;
    float m_fDuration;
    float m_fT0;
    float m_fT1;
    xTTrace m_vExpected;
};
} // namespace

TEST_F(xCinematicPlayerTest, OneStepAcrossASpan)
{
    // Delta and total are cut to the span. In the first row the step is 0.7 long, but just 0.5 of
    // it lies between 1.0 and 1.5, so all three entries carry 0.5. In the second, 2.5 to 2.6 gives
    // a delta of 0.1 and a total of 0.6, counted from the start at 2.0.
    xSSpanCase const aCases[] = {
        {"span inside the step", 1.0f, 0.5f, 0.9f, 1.6f, {{'E', "A", 0.5f, 0.5f}, {'U', "A", 0.5f, 0.5f}, {'X', "A", 0.5f, 0.5f}}},
        {"step inside the span", 2.0f, 1.0f, 2.5f, 2.6f, {{'E', "A", 0.1f, 0.6f}, {'U', "A", 0.1f, 0.6f}}},
        {"step into the span", 2.0f, 1.0f, 1.0f, 2.25f, {{'E', "A", 0.25f, 0.25f}, {'U', "A", 0.25f, 0.25f}}},
        {"step before the span", 2.0f, 1.0f, 1.0f, 1.5f, {}},
        {"step after the span", 1.0f, 0.5f, 2.0f, 2.5f, {}},
        // The end of a span is inside it: a step reaching it exactly does not leave.
        {"step onto the end", 2.0f, 1.0f, 2.5f, 3.0f, {{'E', "A", 0.5f, 1.0f}, {'U', "A", 0.5f, 1.0f}}},
    };
    for (xSSpanCase const& rCase : aCases)
    {
        xCCinematic oCinematic;
        oCinematic.m_fDuration = 0.0f;
        oCinematic.AddBloc(*new xCRecordingCineBloc("A", rCase.m_fStart, rCase.m_fDuration));
        // No update is made here, so a bloc whose span already holds m_fT0 is entered in the
        // measured step and shows its E there.
        oCinematic.m_oPlayer.Restart(false, rCase.m_fT0, false);
        xCineTrace().clear();
        oCinematic.m_oPlayer.Update(Step(rCase.m_fT1 - rCase.m_fT0));
        ExpectTrace(rCase.m_vExpected, rCase.m_pWhat);
        xCineTrace().clear();
        // A bloc still inside is left by this stop and adds an X, which the clear after the next
        // Restart drops.
        oCinematic.m_oPlayer.Stop();
    }
}

TEST_F(xCinematicPlayerTest, AnInstantBlocActsWhenReachedAndLeavesPastIt)
{
    m_oCinematic.m_fDuration = 0.0f;
    m_oCinematic.AddBloc(*new xCRecordingInstantCineBloc("I", 1.0f));
    m_rPlayer.Restart(false, 0.5f, false);
    // 0.5 + 0.5 lands on 1.0 exactly: reaching the point is enough to enter, but the bloc stays
    // active until a step goes beyond it. Its times are always 0, as its span has no length.
    m_rPlayer.Update(Step(0.5f));
    ExpectTrace({{'E', "I", 0.0f, 0.0f}, {'U', "I", 0.0f, 0.0f}}, "reached");
    xCineTrace().clear();
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'U', "I", 0.0f, 0.0f}, {'X', "I", 0.0f, 0.0f}}, "passed");
    EXPECT_EQ(m_oCinematic.m_vpBlocs[0]->GetClassId(), xICineBloc::c_u32MetaClassId);
    EXPECT_FALSE(m_oCinematic.m_vpBlocs[0]->CanSetDuration());
}

TEST_F(xCinematicPlayerTest, ALoopRestartsAtZeroInTheSameCall)
{
    m_oCinematic.m_fDuration = 2.0f;
    Add("A", 0.0f, 3.0f);
    m_rPlayer.Restart(true, 1.9f, true);
    xCineTrace().clear();
    // 1.9 + 0.3 = 2.2 passes the end at 2.0. The last update still sees 2.2; then the bloc is left
    // and entered again at 0. The extra 0.2 is dropped and not carried into the new round.
    m_rPlayer.Update(Step(0.3f));
    ExpectTrace({{'U', "A", 0.3f, 2.2f}, {'X', "A", 2.2f, 0.0f}, {'E', "A", 0.0f, 0.0f}, {'U', "A", 0.0f, 0.0f}},
                "loop");
    EXPECT_TRUE(m_rPlayer.IsPlaying());
    EXPECT_TRUE(m_rPlayer.IsLooping());
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.0f);

    // However long the step, one restart per call.
    xCineTrace().clear();
    // The same four entries as before: an update, a leave, an entry and an update at 0.
    m_rPlayer.Update(Step(1000.0f));
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.0f);
    EXPECT_EQ(xCineTrace().size(), 4u);
}

TEST_F(xCinematicPlayerTest, AnEndLeavesAllStopsAndCallsBackOnceInOrder)
{
    struct xSListener
    {
        // Notes whether the player still counts as playing during the callback: the minus expected
        // below means it has already stopped by then, so a callback sees the final state.
        void OnEnd(xCCinematicPlayer& player) { m_vCalls.push_back(std::string(m_pName) + (player.IsPlaying() ? "+" : "-")); }
        char const* m_pName;
        std::vector<std::string>& m_vCalls;
    };
    std::vector<std::string> vCalls;
    xSListener oFirst{"first", vCalls};
    xSListener oSecond{"second", vCalls};
    m_rPlayer.m_vEndCalls.AddCopy(xCCinematicPlayer::xCEndCall(&oFirst, &xSListener::OnEnd));
    m_rPlayer.m_vEndCalls.AddCopy(xCCinematicPlayer::xCEndCall(&oSecond, &xSListener::OnEnd));

    m_oCinematic.m_fDuration = 2.0f;
    Add("A", 1.0f, 3.0f);
    m_rPlayer.Restart(false, 1.9f, true);
    xCineTrace().clear();
    // The bloc runs from 1.0 to 4.0, so at 2.1 its total is 1.1. The leave forced by the end
    // carries the player's time, 2.1, as its delta and a total of 0, unlike a leave at the end of
    // a span.
    m_rPlayer.Update(Step(0.2f));
    ExpectTrace({{'U', "A", 0.2f, 1.1f}, {'X', "A", 2.1f, 0.0f}}, "end");
    EXPECT_FALSE(m_rPlayer.IsPlaying());
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.0f);
    EXPECT_EQ(vCalls, (std::vector<std::string>{"first-", "second-"}));
    // An update of a stopped player does nothing, so the callbacks are not run a second time.
    m_rPlayer.Update(Step(0.2f));
    EXPECT_EQ(vCalls.size(), 2u);
}

TEST_F(xCinematicPlayerTest, AnEndlessCinematicNeverEnds)
{
    m_oCinematic.m_fDuration = 0.0f;
    m_rPlayer.Restart(false, 0.0f, true);
    for (int i = 0; i < 10; ++i)
        m_rPlayer.Update(Step(100.0f));
    EXPECT_TRUE(m_rPlayer.IsPlaying());
    EXPECT_FLOAT_EQ(m_rPlayer.GetCurTime(), 1000.0f);
}

TEST_F(xCinematicPlayerTest, AStuckPlayerKeepsItsTimeAndLetsNothingEnterOrLeave)
{
    Add("A", 0.0f, 10.0f);
    // B covers 0.4 to 0.45, which the jump from 0.2 to 0.5 passes over entirely.
    Add("B", 0.4f, 0.05f);
    m_rPlayer.Restart(false, 0.2f, true);
    m_rPlayer.Stick();
    xCineTrace().clear();
    // A jump while stuck moves the time, but B's span, crossed, neither enters nor leaves.
    m_rPlayer._ForceUpdate(0.3f);
    ExpectTrace({{'U', "A", 0.3f, 0.5f}}, "jump");
    xCineTrace().clear();
    // Active blocs go on being updated while stuck, with a delta of 0; this is what sets it apart
    // from a pause, where they receive nothing.
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'U', "A", 0.0f, 0.5f}}, "stuck");
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.5f);
    EXPECT_TRUE(m_rPlayer.IsPlaying());
    m_rPlayer.Unstick();
    xCineTrace().clear();
    // Time moves on from 0.5 to 0.75. B is already behind and is not made up for.
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'U', "A", 0.25f, 0.75f}}, "unstuck");
}

TEST_F(xCinematicPlayerTest, APauseKeepsTimeAndActiveBlocs)
{
    xCRecordingCineBloc& rA = Add("A", 0.0f, 2.0f);
    m_rPlayer.Restart(false, 0.5f, true);
    m_rPlayer.Pause();
    xCineTrace().clear();
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({}, "paused");
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.5f);
    EXPECT_TRUE(rA.IsActive());
    m_rPlayer.Unpause(false);
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'U', "A", 0.25f, 0.75f}}, "resumed");

    // A restart of a paused player leaves nothing: the next update does.
    m_rPlayer.Pause();
    xCineTrace().clear();
    // 3.0 is past A's end at 2.0, yet A stays active, since this Restart makes no update. It also
    // ends the pause, as the next update shows.
    m_rPlayer.Restart(false, 3.0f, false);
    ExpectTrace({}, "restart while paused");
    EXPECT_TRUE(rA.IsActive());
    // A gets one last update before it leaves, with its total cut to 2.0 and a delta of 0, because
    // no part of this step lies in its span.
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'U', "A", 0.0f, 2.0f}, {'X', "A", 0.0f, 2.0f}}, "after the restart");
}

TEST_F(xCinematicPlayerTest, ApplyingAStoppedStateLeavesAllAndTakesTheFlags)
{
    Add("A", 0.0f, 2.0f);
    m_rPlayer.Restart(false, 0.5f, true);
    xSCinematicPlayState oState;
    oState.m_bIsLooping = true;
    oState.m_bIsStuck = true;
    // A time that must be ignored: a state that is not playing puts the player at 0, while its
    // looping and stuck flags are still taken.
    oState.m_fCurTime = 1.5f;
    xCineTrace().clear();
    m_rPlayer.ApplyState(oState);
    ExpectTrace({{'X', "A", 0.5f, 0.0f}}, "stopped state");
    EXPECT_FALSE(m_rPlayer.IsPlaying());
    EXPECT_TRUE(m_rPlayer.IsLooping());
    EXPECT_TRUE(m_rPlayer.IsStuck());
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.0f);

    // A playing state enters nothing at once; the next update does.
    oState.m_bIsPlaying = true;
    oState.m_bIsStuck = false;
    xCineTrace().clear();
    m_rPlayer.ApplyState(oState);
    ExpectTrace({}, "playing state");
    EXPECT_EQ(m_rPlayer.GetCurTime(), 1.5f);
    // A step of no length is enough to enter the bloc, at the applied time of 1.5.
    m_rPlayer.Update(Step(0.0f));
    ExpectTrace({{'E', "A", 0.0f, 1.5f}, {'U', "A", 0.0f, 1.5f}}, "next update");
}

TEST_F(xCinematicPlayerTest, DisabledAndDamagedBlocsAreSkipped)
{
    xCRecordingCineBloc& rA = Add("A", 0.0f, 2.0f);
    // A start that is not a number or a length without end keeps a bloc out of play: neither one
    // appears in the traces below, though 0.5 would lie in the second one's span.
    Add("NaN", std::nanf(""), 1.0f);
    Add("Inf", 0.0f, INFINITY);
    m_rPlayer.Restart(false, 0.5f, true);
    ExpectTrace({{'E', "A", 0.0f, 0.5f}, {'U', "A", 0.0f, 0.5f}}, "start");
    rA.m_bEnabled = false;
    xCineTrace().clear();
    // The disabled bloc gets no U, and its X has the delta 5.5 and total 0 of a leave by the
    // cinematic's end, not the values of a span being passed.
    m_rPlayer.Update(Step(5.0f));
    // Skipped even when past its span and active; the end leaves it all the same.
    ExpectTrace({{'X', "A", 5.5f, 0.0f}}, "disabled");
    EXPECT_FALSE(rA.IsActive());
}

namespace
{
// A duration computed over the stored one, as blocs sized by their data do.
class xCComputedDurationBloc : public xCRecordingCineBloc
{
public:
    using xCRecordingCineBloc::xCRecordingCineBloc;
    // The stored duration, 10.0 in the test below, is passed over whenever the player asks for the
    // length through this method.
    float GetDuration() const override { return m_fComputed; }
    float m_fComputed = 0.5f;
};
} // namespace

TEST_F(xCinematicPlayerTest, TheSpanTakesEachBlocsCurrentDuration)
{
    auto* pComputed = new xCComputedDurationBloc("C", 0.0f, 10.0f);
    m_oCinematic.AddBloc(*pComputed);
    xCRecordingCineBloc& rStored = Add("S", 0.0f, 10.0f);
    m_rPlayer.Restart(false, 0.0f, false);
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'E', "C", 0.25f, 0.25f}, {'U', "C", 0.25f, 0.25f}, {'E', "S", 0.25f, 0.25f}, {'U', "S", 0.25f, 0.25f}},
                "entered");
    // Shortened while the bloc is active. At 0.75 both spans now end at 0.5, one by its computed
    // and one by its stored length, so the two blocs leave in the same way with a delta cut to
    // 0.25.
    rStored.SetDuration(0.5f);
    xCineTrace().clear();
    m_rPlayer.Update(Step(0.5f));
    ExpectTrace({{'U', "C", 0.25f, 0.5f}, {'X', "C", 0.25f, 0.5f}, {'U', "S", 0.25f, 0.5f}, {'X', "S", 0.25f, 0.5f}},
                "shortened");
    // A longer computed span takes the bloc back in.
    pComputed->m_fComputed = 4.0f;
    xCineTrace().clear();
    m_rPlayer.Update(Step(0.25f));
    ExpectTrace({{'E', "C", 0.25f, 1.0f}, {'U', "C", 0.25f, 1.0f}}, "lengthened");
}

TEST_F(xCinematicPlayerTest, NamedEventsReachEveryBloc)
{
    xCRecordingCineBloc& rA = Add("A", 0.0f, 1.0f);
    Add("B", 3.0f, 1.0f);
    rA.m_bEnabled = false;
    // Sent before any start, with A disabled and B's span not reached: neither keeps an event from
    // a bloc. The order is that of adding.
    m_rPlayer.SendNamedEvent(xCGameNamedEvent("Go"_xs));
    ExpectTrace({{'N', "A", 0.0f, 0.0f}, {'N', "B", 0.0f, 0.0f}}, "events");
}

TEST_F(xCinematicPlayerTest, AStopLeavesAllWhetherPlayingOrNot)
{
    Add("A", 0.0f, 2.0f);
    m_rPlayer.Restart(true, 0.5f, true);
    m_rPlayer.Stick();
    m_rPlayer.Pause();
    xCineTrace().clear();
    // Stop clears the stuck flag and the time but keeps the looping flag. The bloc is left even
    // though the player was paused.
    m_rPlayer.Stop();
    ExpectTrace({{'X', "A", 0.5f, 0.0f}}, "stop");
    EXPECT_FALSE(m_rPlayer.IsStuck());
    EXPECT_TRUE(m_rPlayer.IsLooping());
    EXPECT_EQ(m_rPlayer.GetCurTime(), 0.0f);
    // A state that was never filled in holds -FLT_MAX and not 0, so it differs from that of a
    // player stopped at the beginning.
    xSCinematicPlayState oFresh;
    EXPECT_EQ(oFresh.m_fCurTime, -FLT_MAX);
}
