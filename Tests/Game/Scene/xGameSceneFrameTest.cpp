// The scene's frame: the order of one scene update, the contexts' order in
// every pass, key pause and single steps, time scale, fast forward, and the
// life cycle of levels added to a started scene.
#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include <cmath>

namespace
{
// Keeps the entries in their order and drops those that contain the part anywhere, not just at the
// end. Filtering by "register" therefore removes "a.unregister" as well as "a.register".
xTSceneLog Without(xTSceneLog const& log, std::string const& part)
{
    xTSceneLog vResult;
    for (std::string const& sEntry : log)
        if (sEntry.find(part) == std::string::npos)
            vResult.push_back(sEntry);
    return vResult;
}
} // namespace

// The scheduler runs higher priorities first, so the call step at -1000 comes before the scene
// graph at -21000. Steps added later find their place relative to these two numbers.
TEST_F(xCGameSceneTest, ConstructionPutsTheGameCallStepBeforeTheSceneGraph)
{
    xCScheduler const& rScheduler = Scene().GetScheduler();
    ASSERT_EQ(rScheduler.GetCount(), 2u);
    EXPECT_EQ(rScheduler.GetFirstStep(), &Scene().GetCallScheduleStep());
    EXPECT_EQ(Scene().GetCallScheduleStep().GetPriority(), -1000);
    EXPECT_EQ(rScheduler.GetLastStep(), &Scene().GrabSceneGraph());
    EXPECT_EQ(Scene().GrabSceneGraph().GetPriority(), -21000);
    EXPECT_EQ(Scene().GrabSceneGraph().GrabScheduler(), &Scene().GrabScheduler());
}

TEST_F(xCGameSceneTest, OneFrameRunsEveryPartInOrder)
{
    xCLoggingContext oOlder(m_vLog, "older");
    xCLoggingContext oNewer(m_vLog, "newer");
    Scene().AddSceneContext(oOlder);
    Scene().AddSceneContext(oNewer);
    // The star marks an object that takes part in the update. "idle" has none, so it leaves no
    // entry in the frame's log although it belongs to the same level.
    xCGameLevel& rLevel = MakeLevel({"idle", "*mover"});
    Scene().AddLevel(rLevel, false);
    Scene().GameStart();
    // Steps around the game-call step and the scene graph show where each
    // runs; a moved node is updated by the graph's pass.
    xCBasic3dGraphNode* const pNode = new xCBasic3dGraphNode();
    Scene().GrabSceneGraph().GrabRootNode().AttachChild(*pNode);
    // The three priorities fall into the gaps around the built-in steps: 10 is above -1000, -5000
    // lies between -1000 and -21000, and -30000 is below both. The two steps given the node also
    // log whether the graph has updated it yet.
    xCLoggingStep oHigh(m_vLog, 10, "step10");
    xCLoggingStep oBetween(m_vLog, -5000, "step-5000", pNode);
    xCLoggingStep oLow(m_vLog, -30000, "step-30000", pNode);
    Scene().GrabScheduler().AddStep(oHigh);
    Scene().GrabScheduler().AddStep(oBetween);
    Scene().GrabScheduler().AddStep(oLow);
    xCLoggingCall oCall(m_vLog);
    // With a delay of 0 the call is due in the very next frame, when the call step runs.
    Scene().GetCallScheduleStep().AddCallOccurrence(oCall, xCGameCallSignalInfo(), 0.0f);
    xCLoggingGo& rMover = Object(rLevel, 1);
    Scene().GrabMessenger().AddMessage().Set(rMover, &xCLoggingGo::OnMessage, xCNativeUnion(1));
    pNode->SetTranslation(xCVec3(1.0f, 2.0f, 3.0f));
    // Drops the entries of registration and start, so that the comparison sees a single frame.
    m_vLog.clear();

    Frame();
    // Contexts open and close the frame, newest first on both sides. Between them come object
    // updates, then messages, then the scheduler's steps by falling priority. The node is still
    // pending at -5000 and done at -30000, because the graph's pass at -21000 lies between.
    xTSceneLog const vExpected = {"newer.pre",     "older.pre",  "mover.update", "mover.message",
                                  "step10",        "call",       "step-5000",    "graph pending",
                                  "step-30000",    "graph done", "newer.post",   "older.post"};
    EXPECT_EQ(m_vLog, vExpected);
    EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fTotal, 0.1f);

    // The steps are locals of this body while the scene belongs to the fixture, so they must leave
    // the scheduler before they go out of scope.
    Scene().GrabScheduler().RemoveStep(oHigh);
    Scene().GrabScheduler().RemoveStep(oBetween);
    Scene().GrabScheduler().RemoveStep(oLow);
}

TEST_F(xCGameSceneTest, ContextsRunNewestFirstInStartAndStop)
{
    xCLoggingContext oOlder(m_vLog, "older");
    xCLoggingContext oNewer(m_vLog, "newer");
    Scene().AddSceneContext(oOlder);
    Scene().AddSceneContext(oNewer);
    EXPECT_EQ(oNewer.GetScene(), &Scene());
    // Two levels: every level is reinitialised before any starts.
    Scene().AddLevel(MakeLevel({"a"}), false);
    Scene().AddLevel(MakeLevel({"b"}), false);
    m_vLog.clear();

    Scene().GameStart();
    // Levels run newest first like the contexts, so b precedes a. Each phase finishes for both
    // levels before the next begins, so a start never meets a level that is not reinitialised.
    xTSceneLog const vStart = {"newer.prestart", "older.prestart", "b.reinit",        "a.reinit",
                               "b.start",        "a.start",        "newer.poststart", "older.poststart"};
    EXPECT_EQ(m_vLog, vStart);
    m_vLog.clear();

    Scene().GameStop();
    // Objects are reinitialised after the stop as well, again only once both levels have stopped.
    xTSceneLog const vStop = {"newer.prestop", "older.prestop", "b.stop",         "a.stop",
                              "b.reinit",      "a.reinit",      "newer.poststop", "older.poststop"};
    EXPECT_EQ(m_vLog, vStop);

    Scene().RemoveSceneContext(oNewer);
    EXPECT_EQ(oNewer.GetScene(), nullptr);
    EXPECT_EQ(Scene().GetSceneContexts().GetCount(), 1u);
}

TEST_F(xCGameSceneTest, StopDropsMessagesAndPendingCallsAndFreesTheKeys)
{
    xCGameLevel& rLevel = MakeLevel({"*a"});
    Scene().AddLevel(rLevel, false);
    Scene().GameStart();
    // The started scene holds three key actions in the input module. They are global state, so a
    // stop that left them behind would be seen by the next scene.
    EXPECT_EQ(xCInputModule::GetKeyActions().GetCount(), 3u);
    xCLoggingCall oCall(m_vLog);
    // The call is due in 5 seconds and no frame runs before the stop, so the call and the message
    // below are both still waiting when GameStop has to drop them.
    Scene().GetCallScheduleStep().AddCallOccurrence(oCall, xCGameCallSignalInfo(), 5.0f);
    Scene().GrabMessenger().AddMessage().Set(Object(rLevel, 0), &xCLoggingGo::OnMessage, xCNativeUnion(1));
    Scene().GamePause(true);

    Scene().GameStop();
    // A stop also ends the game pause set just before it, so the pause does not carry over.
    EXPECT_FALSE(Scene().IsPaused());
    EXPECT_EQ(Scene().GetCallScheduleStep().GetCallOccurenceCount(), 0u);
    EXPECT_EQ(Scene().GrabMessenger().GetCount(), 0u);
    EXPECT_EQ(xCInputModule::GetKeyActions().GetCount(), 0u);
    EXPECT_TRUE(Scene().GetUpdatableGameObjects().IsEmpty());
}

TEST_F(xCGameSceneTest, KeyPauseRunsNothingAndEachStepStrokeAdvancesOneSixtieth)
{
    xCLoggingContext oContext(m_vLog, "ctx");
    Scene().AddSceneContext(oContext);
    Scene().GameStart();
    // Set after GameStart because a start puts the scale back to 1. The default frame of 0.1 s
    // then advances the scene by 0.1 * 0.5 = 0.05 s.
    Scene().SetTimeScale(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fTotal, 0.05f);

    // Alt+P toggles key pause; that frame already runs nothing.
    Stroke(c_iKeyP, false, false, true);
    EXPECT_TRUE(Scene().IsKeyPaused());
    float const fPausedAt = Scene().GetGameTime().m_fTotal;
    m_vLog.clear();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(m_vLog.empty());
    // Compared exactly, not within a tolerance: five paused frames must add nothing at all.
    EXPECT_EQ(Scene().GetGameTime().m_fTotal, fPausedAt);

    // Shift+Ctrl+P: 1/60 s times the time scale, whatever the real step.
    for (int i = 1; i <= 3; ++i)
    {
        // The real step of 0.25 s is ignored. Each stroke adds 0.016666668 * 0.5, about 0.00833 s,
        // so three strokes take the total from 0.05 to about 0.075.
        Stroke(c_iKeyP, true, true, false, 0.25f);
        EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fDelta, 0.016666668f * 0.5f);
        EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fTotal, fPausedAt + float(i) * 0.016666668f * 0.5f);
        // A plain frame after each stroke shows that one stroke gives one step. If the request
        // stayed set, the total checked in the next round would be too large.
        Frame();
    }
    // Three single steps with one pre and one post entry each make six. The plain frames between
    // them add none.
    EXPECT_EQ(m_vLog.size(), 6u);

    Stroke(c_iKeyP, false, false, true);
    EXPECT_FALSE(Scene().IsKeyPaused());
    Frame();
    EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fDelta, 0.05f);
}

// The same stroke toggles key pause in a started scene. Here GameStart has not run, so the flag
// must stay off.
TEST_F(xCGameSceneTest, KeysDoNothingBeforeStart)
{
    Stroke(c_iKeyP, false, false, true);
    EXPECT_FALSE(Scene().IsKeyPaused());
}

TEST_F(xCGameSceneTest, TimeScaleZeroStopsTheUpdate)
{
    xCLoggingContext oContext(m_vLog, "ctx");
    Scene().AddSceneContext(oContext);
    Scene().GameStart();
    Scene().SetTimeScale(0.0f);
    m_vLog.clear();
    Frame();
    Frame();
    // With a scale of 0 the contexts are not called either, so this differs from running an update
    // with a delta of 0.
    EXPECT_TRUE(m_vLog.empty());
    EXPECT_EQ(Scene().GetGameTime().m_fTotal, 0.0f);
    // A start sets the scale back to 1.
    Scene().GameStop();
    Scene().GameStart();
    EXPECT_EQ(Scene().GetTimeScale(), 1.0f);
}

// Neither the contexts nor the game time move under game pause. The part of the frame that does go
// on is covered in the load tests, where a pending master level is applied while the scene is
// paused.
TEST_F(xCGameSceneTest, GamePauseWaitsButTheFrameStillRuns)
{
    xCLoggingContext oContext(m_vLog, "ctx");
    Scene().AddSceneContext(oContext);
    Scene().GameStart();
    Scene().GamePause(true);
    m_vLog.clear();
    Frame();
    EXPECT_TRUE(m_vLog.empty());
    EXPECT_EQ(Scene().GetGameTime().m_fTotal, 0.0f);
}

TEST_F(xCGameSceneTest, FastForwardWhileSpeedControlIsOn)
{
    Scene().GameStart();
    // Off: the key does nothing.
    Modifiers(false, false, true);
    // The key stays down until the release further below, so the same held key is seen first with
    // speed control off and then with it on.
    Press(c_iKeyF);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fDelta, 0.1f);
    EXPECT_EQ(Scene().GetSpeedRatio(), 1.0f);

    Scene().SetSpeedControlEnabled(true);
    Frame(0.1f);
    // Fast forward multiplies the step by 6, so 0.1 becomes 0.6, and the speed ratio reports that
    // factor.
    EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fDelta, 0.6f);
    EXPECT_FLOAT_EQ(Scene().GetSpeedRatio(), 6.0f);
    Release(c_iKeyF);
    Modifiers(false, false, false);

    // The speed axis (9 at construction): times 5a + 1, as the pad stands after the input step.
    m_oTime.Increment(0.1f);
    g_oInputModule.StepRun(m_oTime);
    // The value goes in between the input step and the scene update, which is why the frame is
    // written out here. Set before the input step, it could be overwritten. With a = 0.4 the
    // factor is 5 * 0.4 + 1 = 3, so 0.1 becomes 0.3.
    g_oInputModule.GrabFirstPadState().m_aAxes[9].SetValue(0.4f);
    Scene()._GameUpdate(m_oTime);
    EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fDelta, 0.3f);
    EXPECT_FLOAT_EQ(Scene().GetSpeedRatio(), 3.0f);
    // Axis 10 is none; an axis past the pad's counts as none too.
    for (unsigned uAxis : {10u, 200u})
    {
        Scene().SetSpeedAxis(uAxis);
        Frame(0.1f);
        EXPECT_FLOAT_EQ(Scene().GetGameTime().m_fDelta, 0.1f) << uAxis;
    }
}

TEST_F(xCGameSceneTest, SpeedRatioUnderKeyPauseFollowsTheSingleStep)
{
    Scene().GameStart();
    Scene().SetSpeedControlEnabled(true);
    // Axis 10 means no axis, so the pad cannot influence the ratio checked here.
    Scene().SetSpeedAxis(10);
    Stroke(c_iKeyP, false, false, true, 0.1f);
    // The ratio is the scene's step over the real one: 0 / 0.1 = 0. With a real step of 0 there is
    // nothing to divide by, hence the fixed 1 below.
    EXPECT_EQ(Scene().GetSpeedRatio(), 0.0f);
    // A zero real step gives ratio 1.
    Frame(0.0f);
    EXPECT_EQ(Scene().GetSpeedRatio(), 1.0f);
}

TEST_F(xCGameSceneTest, LevelAddedToAStartedSceneStartsAndAppendsItsUpdatables)
{
    Scene().AddLevel(MakeLevel({"*first", "still"}), false);
    Scene().GameStart();
    m_vLog.clear();

    xCGameLevel& rLate = MakeLevel({"*late1", "idle", "*late2"});
    Scene().AddLevel(rLate, false);
    xTSceneLog const vExpected = {"late1.register", "idle.register", "late2.register",
                                  "late1.start",    "idle.start",    "late2.start"};
    EXPECT_EQ(m_vLog, vExpected);
    // This refers to the scene's own list, not a copy, so the count read after RemoveLevel shows
    // the shortened list.
    xCTVector<xCGameObject*> const& rUpdatable = Scene().GetUpdatableGameObjects();
    ASSERT_EQ(rUpdatable.GetCount(), 3u);
    // Late updatables go behind those already present, in level order: first, late1, late2. "idle"
    // and "still" count as game objects, 2 + 3 = 5, but not as updatables.
    EXPECT_EQ(rUpdatable[0]->GetGoName(), "first"_xs);
    EXPECT_EQ(rUpdatable[1], &Object(rLate, 0));
    EXPECT_EQ(rUpdatable[2], &Object(rLate, 2));
    EXPECT_EQ(Scene().GetGameObjects().GetCount(), 5u);
    EXPECT_EQ(rLate.GetScene(), &Scene());
    EXPECT_EQ(Object(rLate, 1).GetScene(), &Scene());

    // Removing it stops and unregisters its objects, which stay in the level.
    m_vLog.clear();
    Scene().RemoveLevel(rLate);
    // Removing a whole level stops and unregisters without a reinit, unlike RemoveGameObject,
    // which reinitialises between the two.
    xTSceneLog const vRemoved = {"late1.stop",       "idle.stop",         "late2.stop",
                                 "late1.unregister", "idle.unregister",   "late2.unregister"};
    EXPECT_EQ(m_vLog, vRemoved);
    EXPECT_EQ(rUpdatable.GetCount(), 1u);
    EXPECT_EQ(Scene().GetGameObjects().GetCount(), 2u);
    EXPECT_EQ(rLate.GetGameObjects().GetCount(), 3u);
    EXPECT_EQ(rLate.GetScene(), nullptr);
    EXPECT_EQ(Object(rLate, 0).GetScene(), nullptr);
}

TEST_F(xCGameSceneTest, PrefabObjectsRegisterFirst)
{
    xCGameLevel& rLevel = MakeLevel({"plain1", "prefab", "plain2"});
    // The class id must be set before AddLevel, which picks the prefab objects out by it. The
    // others keep their order in the level.
    Object(rLevel, 1).m_u32ClassId = xCGameScene::c_u32PrefabClassId;
    Scene().AddLevel(rLevel, false);
    xTSceneLog const vExpected = {"prefab.register", "plain1.register", "plain2.register"};
    EXPECT_EQ(m_vLog, vExpected);
    // The depth is back at 0 once AddLevel returns, so its nesting is balanced.
    EXPECT_EQ(Scene().GetLevelChangeDepth(), 0);
}

TEST_F(xCGameSceneTest, PostRegistrationCoversEveryLevel)
{
    xCGameLevel& rFirst = MakeLevel({"a"});
    xCGameLevel& rSecond = MakeLevel({"b"});
    Scene().AddLevel(rFirst, true);
    EXPECT_EQ(Object(rFirst, 0).m_iPostRegisters, 1);
    // With false no object is post-registered, not even the new one. The next true makes up for it
    // by covering all three levels, which gives counts of 2, 1 and 1.
    Scene().AddLevel(rSecond, false);
    EXPECT_EQ(Object(rSecond, 0).m_iPostRegisters, 0);
    xCGameLevel& rThird = MakeLevel({"c"});
    Scene().AddLevel(rThird, true);
    EXPECT_EQ(Object(rFirst, 0).m_iPostRegisters, 2);
    EXPECT_EQ(Object(rSecond, 0).m_iPostRegisters, 1);
    EXPECT_EQ(Object(rThird, 0).m_iPostRegisters, 1);
}

TEST_F(xCGameSceneTest, ObjectsRemovedOneByOneLeaveEveryList)
{
    xCGameLevel& rLevel = MakeLevel({"*a", "*b"});
    Scene().AddLevel(rLevel, false);
    Scene().GameStart();
    xCLoggingGo& rA = Object(rLevel, 0);
    // No frame runs before the removal, so the message is still queued when its target leaves and
    // has to be dropped with it.
    Scene().GrabMessenger().AddMessage().Set(rA, &xCLoggingGo::OnMessage, xCNativeUnion(1));
    m_vLog.clear();
    Scene().RemoveGameObject(rA);
    xTSceneLog const vExpected = {"a.stop", "a.reinit", "a.unregister"};
    EXPECT_EQ(m_vLog, vExpected);
    EXPECT_EQ(Scene().GrabMessenger().GetCount(), 0u);
    EXPECT_EQ(Scene().GetUpdatableGameObjects().GetCount(), 1u);
    EXPECT_EQ(Scene().GetGameObjects().GetCount(), 1u);
    EXPECT_EQ(rA.GetScene(), nullptr);

    m_vLog.clear();
    Scene().AddGameObject(rA);
    xTSceneLog const vAdded = {"a.register", "a.start"};
    EXPECT_EQ(m_vLog, vAdded);
    EXPECT_EQ(Scene().GetUpdatableGameObjects().GetCount(), 2u);
    Frame();
    // The object that came back was appended to the updatables, so a now updates after b although
    // it stands first in the level.
    EXPECT_EQ(Without(m_vLog, "register"), (xTSceneLog{"a.start", "b.update", "a.update"}));
}
