// The stick-time bloc holding its cinematic until an event: one event
// releases two blocs of one time, an early event lets the time pass.
#include "Common/Animation/Blocs/xLevelLoadBloc.h"
#include "Common/Animation/Blocs/xStickTimeBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Tests/Animation/Cinematics/xRecordingCineBloc.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
// Drives a cinematic's player by hand and checks when a bloc stops its clock and what starts it
// again. AddStick hands a new bloc to the cinematic and returns a reference for checking its
// marks; Step makes a time with just the delta set, which the player adds to its current time.
// Restart picks the starting time, so a test can begin just before a bloc or inside it.
xSTime Step(float delta)
{
    xSTime oTime;
    oTime.m_fDelta = delta;
    return oTime;
}

xCStickTimeBloc& AddStick(xCCinematic& cinematic, float start, char const* event)
{
    auto* pBloc = new xCStickTimeBloc();
    pBloc->m_fStartTime = start;
    pBloc->m_sUnstickEventName = event;
    cinematic.AddBloc(*pBloc);
    return *pBloc;
}
} // namespace

TEST(xStickTimeBlocTest, OneEventReleasesTwoBlocsOfOneTime)
{
    xStartReflectionForTests();
    xCCinematic oCinematic;
    xCStickTimeBloc& rFirst = AddStick(oCinematic, 1.0f, "Door");
    xCStickTimeBloc& rSecond = AddStick(oCinematic, 1.0f, "Door");
    oCinematic.LoadBlocsData();
    xCCinematicPlayer& rPlayer = oCinematic.m_oPlayer;
    rPlayer.Restart(false, 0.5f, true);
    // 0.5 + 0.5 reaches 1, the time of both blocs, and the first one holds the player there.
    rPlayer.Update(Step(0.5f));
    // The second's turn comes with the player stuck: it does not enter.
    EXPECT_TRUE(rPlayer.IsStuck());
    EXPECT_TRUE(rFirst.HasStuck());
    EXPECT_FALSE(rSecond.IsActive());
    // A further half second is swallowed: the time stays at 1 instead of reaching 1.5.
    rPlayer.Update(Step(0.5f));
    EXPECT_EQ(rPlayer.GetCurTime(), 1.0f);

    // The name differs from "Door" and the player is released all the same, so the outcome does
    // not hang on a match.
    xCGameNamedEvent const oEvent("anything"_xs);
    rPlayer.SendNamedEvent(oEvent);
    EXPECT_FALSE(rPlayer.IsStuck());
    EXPECT_TRUE(rSecond.HasReceivedEvent());
    // The second enters at the next step without sticking; both leave past their time.
    rPlayer.Update(Step(0.0f));
    EXPECT_TRUE(rSecond.IsActive());
    EXPECT_FALSE(rPlayer.IsStuck());
    rPlayer.Update(Step(0.25f));
    EXPECT_FLOAT_EQ(rPlayer.GetCurTime(), 1.25f);
    EXPECT_FALSE(rFirst.IsActive());
    EXPECT_FALSE(rSecond.IsActive());
    EXPECT_FALSE(rSecond.HasReceivedEvent());
    xCTString<char> sName;
    rFirst.BuildBlocName(sName);
    EXPECT_STREQ(sName.Sz(), "Door");
    EXPECT_EQ(rFirst.GetDuration(), 0.0f);
    EXPECT_EQ(rFirst.GetClassId(), 0x013920E3u);
}

TEST(xStickTimeBlocTest, AnEarlyEventLetsTheTimePass)
{
    xStartReflectionForTests();
    xCCinematic oCinematic;
    xCStickTimeBloc& rStick = AddStick(oCinematic, 1.0f, "Door");
    oCinematic.LoadBlocsData();
    xCCinematicPlayer& rPlayer = oCinematic.m_oPlayer;
    rPlayer.Restart(false, 0.0f, true);
    // Sent at time 0, before the bloc's turn at 1; the bloc remembers it and does not stick when
    // the step lands on 1.
    rPlayer.SendNamedEvent(xCGameNamedEvent("Door"_xs));
    rPlayer.Update(Step(1.0f));
    EXPECT_FALSE(rPlayer.IsStuck());
    EXPECT_FALSE(rStick.HasStuck());
    rPlayer.Update(Step(0.5f));
    EXPECT_FLOAT_EQ(rPlayer.GetCurTime(), 1.5f);

    // An owner's own unstick leaves the bloc's mark; the next event changes nothing more.
    rPlayer.Restart(false, 0.5f, true);
    // The early event does not carry over the restart: the same bloc sticks this time.
    rPlayer.Update(Step(0.5f));
    ASSERT_TRUE(rPlayer.IsStuck());
    rPlayer.Unstick();
    EXPECT_TRUE(rStick.HasStuck());
    rPlayer.SendNamedEvent(xCGameNamedEvent("Door"_xs));
    EXPECT_FALSE(rPlayer.IsStuck());
    EXPECT_TRUE(rStick.HasStuck());
    rPlayer.Stop();
    EXPECT_FALSE(rStick.HasStuck());
}

TEST(xStickTimeBlocTest, ALevelLoadBlocWithoutASceneDoesNothing)
{
    xStartReflectionForTests();
    xCCinematic oCinematic;
    auto* pLoad = new xCLevelLoadBloc();
    pLoad->m_fStartTime = 2.0f;
    oCinematic.AddBloc(*pLoad);
    // The restart lands at 2.5, past the start at 2, with no scene set in the context: the bloc is
    // entered all the same but has no level to give.
    oCinematic.m_oPlayer.Restart(false, 2.5f, true);
    EXPECT_TRUE(pLoad->IsActive());
    EXPECT_EQ(pLoad->GetStreamedLevel(), nullptr);
    oCinematic.m_oPlayer.Stop();
    EXPECT_FALSE(pLoad->IsActive());
}
