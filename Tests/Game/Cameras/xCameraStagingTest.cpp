// Camera stagings and the camera context: the containment hysteresis,
// priorities and parent chains, detection switches, and the context's
// timeline of switches, delays and blends on the game camera.
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Game/Cameras/xCameraSceneTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Records the camera of every switch ("-" for none).
class xCSwitchRecorder
{
public:
    // A null camera is a valid call: it tells that the camera was released. The name is copied
    // into a string, so the log does not depend on the camera object afterwards.
    void OnSwitch(xCCameraGameObject* camera) { m_vsLog.push_back(camera ? camera->GetGoName().Sz() : "-"); }
    std::vector<std::string> m_vsLog;
};
} // namespace

using xCCameraStagingTest = xCCameraSceneTest;

// The box reaches from x = -30 to 30. To get in, the hero must be 0.5 inside the face, at 29.5 or
// less; to get out, 0.5 beyond it, past 30.5. Between the two the staging keeps its state, so a
// hero on the edge does not make the camera flicker.
TEST_F(xCCameraStagingTest, EnteredARadiusInsideAndLeftARadiusOutside)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(40.0f, 1.0f, 0.0f)));
    AddCamera("A", xCVec3::Null, xCVec3::UnitZ);
    xCCameraStagingGO& rStaging = AddStaging("S", 0.0f, "A");
    Start();
    ASSERT_TRUE(rStaging.IsUpdating());
    // The face at x = 30; radius 0.5.
    struct
    {
        float m_fX;
        bool m_bActive;
    } const aSteps[] = {{30.6f, false}, {29.6f, false}, {29.4f, true}, {30.4f, true}, {29.9f, true},
                        {30.6f, false}, {29.6f, false}};
    // The order of the steps matters, as the result depends on the state before. At 29.6 the
    // staging is still off because 29.5 was not reached, at 30.4 it is still on because 30.5 was
    // not passed, and 29.6 comes again at the end to show that leaving resets the rule.
    for (auto const& rStep : aSteps)
    {
        // Only x changes. The hero stays 1 above the floor of the box, more than the radius of
        // 0.5, so the floor does not affect the result.
        rHero.m_vPos.m_fX = rStep.m_fX;
        Frame(0.1f);
        EXPECT_EQ(rStaging.IsActive(), rStep.m_bActive) << rStep.m_fX;
        EXPECT_EQ(m_oContext.GetBestStaging(), rStep.m_bActive ? &rStaging : nullptr) << rStep.m_fX;
    }
}

TEST_F(xCCameraStagingTest, PrioritiesParentsAndTies)
{
    AddCamera("A", xCVec3::Null, xCVec3::UnitZ);
    // No activator: none of them tests on its own.
    xCCameraStagingGO& rParent = AddStaging("P", 0.0f, "A", 5);
    xCCameraStagingGO& rChild = AddStaging("C", 0.0f, "A", 5);
    // The link goes from child to parent by name and is resolved once the scene has started, hence
    // the check of GetParentStaging before the priorities are tested.
    rChild.m_oParent.SetTargetName("P"_xs);
    xCCameraStagingGO& rOther1 = AddStaging("O1", 0.0f, "A", 0);
    xCCameraStagingGO& rOther2 = AddStaging("O2", 0.0f, "A", 0);
    xCCameraStagingGO& rOther3 = AddStaging("O3", 0.0f, "A", 0);
    Start();
    ASSERT_EQ(rChild.GetParentStaging(), &rParent);

    // A child of equal priority does not take over from its parent; a higher one does.
    m_oContext.SetStagingActive(rParent);
    // Both have priority 5 here, so the parent stays best although the child came in later.
    m_oContext.SetStagingActive(rChild);
    EXPECT_EQ(m_oContext.GetBestStaging(), &rParent);
    // The child is taken out and activated again after its priority changes, so that the context
    // compares it afresh: now 6 against the parent's 5.
    m_oContext.NofyStagingRemoved(rChild);
    rChild.m_iPriority = 6;
    m_oContext.SetStagingActive(rChild);
    EXPECT_EQ(m_oContext.GetBestStaging(), &rChild);
    // A parent never takes over from its child, whatever its priority.
    m_oContext.NofyStagingRemoved(rParent);
    rParent.m_iPriority = 100;
    // The parent comes in with 100 against the child's 6 and still loses, because the parent link
    // is weighed before the number.
    m_oContext.SetStagingActive(rParent);
    EXPECT_EQ(m_oContext.GetBestStaging(), &rChild);
    EXPECT_FALSE(rParent.Overrides(rChild));
    EXPECT_TRUE(rChild.Overrides(rOther1));
    m_oContext.NofyStagingRemoved(rParent);
    m_oContext.NofyStagingRemoved(rChild);
    EXPECT_EQ(m_oContext.GetBestStaging(), nullptr);
    // Removing a staging from the context also clears the staging's own active state, so the two
    // sides agree without a frame.
    EXPECT_FALSE(rChild.IsActive());

    // Ties keep the best; when it leaves, the most recently activated is next.
    m_oContext.SetStagingActive(rOther1);
    m_oContext.SetStagingActive(rOther2);
    m_oContext.SetStagingActive(rOther3);
    EXPECT_EQ(m_oContext.GetBestStaging(), &rOther1);
    m_oContext.NofyStagingRemoved(rOther1);
    EXPECT_EQ(m_oContext.GetBestStaging(), &rOther3);
    m_oContext.NofyStagingRemoved(rOther3);
    EXPECT_EQ(m_oContext.GetBestStaging(), &rOther2);
}

TEST_F(xCCameraStagingTest, ParentChainsAreFollowedTwentyOneLinksDeep)
{
    AddCamera("A", xCVec3::Null, xCVec3::UnitZ);
    std::vector<xCCameraStagingGO*> vpChain;
    // The loop makes 23 stagings, S0 to S22, joined by 22 links. That is one link more than the
    // search follows, so both sides of the limit can be tested on one chain.
    for (int i = 0; i <= 22; ++i)
    {
        std::string const sName = "S" + std::to_string(i);
        vpChain.push_back(&AddStaging(sName.c_str(), 0.0f, "A"));
        // The previous staging gets the new one as its parent: S0 points to S1, S1 to S2, and so
        // on. The chain therefore climbs with the index, and S22 is the topmost parent.
        if (i > 0)
            vpChain[i - 1]->m_oParent.SetTargetName(xCTStr<char>(sName.c_str()));
    }
    Start();
    EXPECT_TRUE(vpChain[0]->IsStagingParent(*vpChain[1]));
    // S21 is 21 links above S0 and is found; S22 is 22 links above and is not. A change of the
    // search depth must move both indices.
    EXPECT_TRUE(vpChain[0]->IsStagingParentRec(*vpChain[21]));
    EXPECT_FALSE(vpChain[0]->IsStagingParentRec(*vpChain[22]));
}

TEST_F(xCCameraStagingTest, DetectionSwitchesForcingAndMasterLevels)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(0.0f, 1.0f, 0.0f)));
    AddCamera("A", xCVec3::Null, xCVec3::UnitZ);
    xCCameraStagingGO& rStaging = AddStaging("S", 0.0f, "A");
    xCCameraStagingGO& rMaster = AddStaging("M", 0.0f, "A");
    rMaster.m_bOnlyInMasterLevel = true;
    Start();
    Frame(0.1f);
    ASSERT_TRUE(rStaging.IsActive());
    EXPECT_FALSE(rMaster.IsUpdating()) << "its level is not master";

    // No frame runs between this call and the check: switching detection off drops an active
    // staging immediately instead of waiting for the next containment test.
    rStaging.Sc_DisableDetection();
    EXPECT_FALSE(rStaging.IsActive()) << "at once";
    EXPECT_FALSE(rStaging.IsUpdating());
    // Forcing on keeps the containment test running while detection is off; it does not make the
    // staging active by itself. The frame is needed to run that test, and it succeeds because the
    // hero stands in the box.
    rStaging.Sc_ForceActivated();
    Frame(0.1f);
    EXPECT_TRUE(rStaging.IsActive()) << "forced on tests without detection";
    rStaging.Sc_DisableDetection();
    EXPECT_TRUE(rStaging.IsActive()) << "forced on stays";
    rStaging.Sc_EnableDetection();
    // Detection was just switched on again, so only the forced state can explain the result. Like
    // switching detection off, forcing off acts without a frame.
    rStaging.Sc_ForceDeactivated();
    EXPECT_FALSE(rStaging.IsActive()) << "forced off wins over detection";
    // With no forced state the detection flag decides again. It is still on, so one frame with the
    // hero inside is enough to reactivate the staging.
    rStaging.Sc_NoForcedActivation();
    Frame(0.1f);
    EXPECT_TRUE(rStaging.IsActive());

    // A forced-on staging whose activator is gone counts it as outside.
    rStaging.Sc_ForceActivated();
    // No object has this name. The staging goes on updating, because it is forced on, but with
    // nobody to find inside it turns inactive.
    rStaging.SetActivatorPtrName("Nobody"_xs);
    Frame(0.1f);
    EXPECT_TRUE(rStaging.IsUpdating());
    EXPECT_FALSE(rStaging.IsActive());

    m_pLevel->SetMaster(true);
    // Making the level master starts the updating right away, while the active state waits for the
    // containment test of the next frame.
    EXPECT_TRUE(rMaster.IsUpdating());
    Frame(0.1f);
    EXPECT_TRUE(rMaster.IsActive());
    rHero.m_vPos.m_fX = 100.0f;
    Frame(0.1f);
    EXPECT_FALSE(rMaster.IsActive());

    // Saved detection comes back through the updating rule.
    xCCameraStagingGoState oState;
    rMaster.Sc_DisableDetection();
    rMaster.SaveGoState(oState);
    EXPECT_FALSE(oState.m_bDetectionEnabled);
    // The state is saved with detection off and then edited, so loading it must really change
    // something. The level is still master, so restored detection is enough to make the staging
    // update again; the hero is at x = 100, which is why only updating is checked.
    oState.m_bDetectionEnabled = true;
    rMaster.LoadGoState(oState);
    EXPECT_TRUE(rMaster.IsUpdating());
}

TEST_F(xCCameraStagingTest, SwitchDelayHoldsTheCameraAfterASwitch)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(0.0f, 1.0f, 0.0f)));
    AddCamera("A", xCVec3(0.0f, 5.0f, 0.0f), xCVec3::Null);
    AddCamera("B", xCVec3(100.0f, 5.0f, 0.0f), xCVec3(100.0f, 0.0f, 0.0f));
    AddCamera("C", xCVec3(100.0f, 9.0f, 9.0f), xCVec3(100.0f, 0.0f, 0.0f));
    AddStaging("SA", 0.0f, "A", 0, 1.0f);
    AddStaging("SB", 100.0f, "B", 0, 0.0f);
    xCCameraStagingGO& rSc = AddStaging("SC", 100.0f, "C", 1, 0.0f);
    // SC covers the same volume as SB and has the higher priority, so with detection on from the
    // start it would win as soon as the hero arrived. Keeping it off lets B show first.
    rSc.m_bDetectionAtStart = false;
    m_oContext.m_fSwitchDelay = 2.0f;
    Start();

    // dt 0.5; the hero is in SA, then walks to SB at 3 s, SC wakes at 4 s.
    struct
    {
        float m_fTime;
        char const* m_szCamera;
    } const aTimeline[] = {{0.5f, "<no camera>"}, {1.5f, "<no camera>"}, {2.0f, "A"}, {3.0f, "A"},
                           {3.5f, "B"},           {4.5f, "B"},           {5.0f, "B"}, {5.5f, "C"}};
    for (auto const& rRow : aTimeline)
    {
        // The changes are made before the frame that first sees them: the hero moves when the
        // total is 3.0, and the frame ending at 3.5 shows B. The margin of 1e-4 keeps rounding in
        // the summed time from adding or losing a frame.
        while (m_oTime.m_fTotal < rRow.m_fTime - 1e-4f)
        {
            if (m_oTime.m_fTotal >= 3.0f - 1e-4f)
                rHero.m_vPos.m_fX = 100.0f;
            // From 4 s on this runs before every further frame, so the test relies on repeated
            // calls leaving detection on.
            if (m_oTime.m_fTotal >= 4.0f - 1e-4f)
                rSc.Sc_EnableDetection();
            Frame(0.5f);
        }
        // Camera A appears only at 2.0 although the hero is in SA from the first frame. B appears
        // at 3.5 and is held for the delay of 2: SC is enabled at 4.0, yet C must wait until 3.5 +
        // 2.0 = 5.5.
        EXPECT_STREQ(m_oContext.GetDebugObject()->Ui_GetCamera().Sz(), rRow.m_szCamera) << rRow.m_fTime;
    }
    // The first camera showed without its staging's blend; B came as a cut.
    EXPECT_EQ(m_oContext.GetBestStaging(), &rSc);
    EXPECT_EQ(GameCamera().GetPos(), xCVec3(100.0f, 9.0f, 9.0f));
}

TEST_F(xCCameraStagingTest, BlendsListenersAndRelease)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(0.0f, 1.0f, 0.0f)));
    AddCamera("A", xCVec3(0.0f, 5.0f, 0.0f), xCVec3::Null).m_fHeightFov = 40.0f;
    AddCamera("B", xCVec3(100.0f, 5.0f, 0.0f), xCVec3(100.0f, 0.0f, 0.0f)).m_fHeightFov = 80.0f;
    AddCamera("C", xCVec3(200.0f, 5.0f, 0.0f), xCVec3(200.0f, 0.0f, 0.0f)).m_fHeightFov = 100.0f;
    AddStaging("SA", 0.0f, "A", 0, 1.0f);
    AddStaging("SB", 100.0f, "B", 0, 1.0f);
    AddStaging("SC", 200.0f, "C", 0, 1.0f);
    xCSwitchRecorder oRecorder;
    // The listener is added before the start, so that the switch to the very first camera is
    // logged too.
    m_oContext.m_voCameraChangeListeners.AddCopy(
        xCCameraSceneContext::xTCameraChangeListener(&oRecorder, &xCSwitchRecorder::OnSwitch));
    Start();

    Frame(0.25f);
    EXPECT_EQ(GameCamera().GetHeightFovInDegree(), 40.0f) << "the first camera shows at once";
    EXPECT_EQ(GameCamera().GetPos(), xCVec3(0.0f, 5.0f, 0.0f));

    rHero.m_vPos.m_fX = 100.0f;
    Frame(0.25f);
    // The frame that switches already counts towards the blend: with a blend time of 1 s, w is
    // 0.25 after this frame and 0.5 after the next.
    EXPECT_NE(m_oContext.GetBlendSource(), nullptr) << "blends from camera A";
    Frame(0.25f);
    // w = 0.5, e = 0.5: the mean of the two.
    EXPECT_NEAR(GameCamera().GetHeightFovInDegree(), 60.0f, 1e-3f);

    // A switch during the blend starts from the view on screen.
    rHero.m_vPos.m_fX = 200.0f;
    Frame(0.25f);
    // There is no source camera this time, since the blend starts from a mixed view that belongs
    // to neither A nor B. Its angle of 60 becomes the starting value.
    EXPECT_EQ(m_oContext.GetBlendSource(), nullptr);
    // The weight is eased with a cosine. For w = 0.25, e = (1 - 0.7071) / 2, about 0.146, which
    // gives an angle of about 65.9 on the way from 60 to 100.
    float const fE = (1.0f - std::cos(0.25f * std::numbers::pi_v<float>)) * 0.5f;
    EXPECT_NEAR(GameCamera().GetHeightFovInDegree(), 60.0f * (1.0f - fE) + 100.0f * fE, 1e-3f);
    // One frame of this blend has passed, so four more bring it to 1.25 s, beyond its length of 1
    // s. The weight must stop at its end for the angle to settle on 100.
    for (int i = 0; i < 4; ++i)
        Frame(0.25f);
    EXPECT_NEAR(GameCamera().GetHeightFovInDegree(), 100.0f, 1e-4f);

    // Leaving the last staging releases the camera and keeps the view.
    xCVec3 const vLastPos = GameCamera().GetPos();
    // The camera is fetched while it is still requested, because after the hero leaves the context
    // has none to give.
    xCCameraGameObject* const pC = m_oContext.GetRequestedCamera();
    ASSERT_NE(pC, nullptr);
    rHero.m_vPos.m_fX = 1000.0f;
    Frame(0.25f);
    EXPECT_FALSE(pC->IsStageActive());
    EXPECT_EQ(GameCamera().GetPos(), vLastPos);
    EXPECT_STREQ(m_oContext.GetDebugObject()->Ui_GetCamera().Sz(), "<no camera>");
    EXPECT_STREQ(m_oContext.GetDebugObject()->Ui_GetStaging().Sz(), "<no staging>");
    // One entry per switch and none per frame. The final "-" is the null camera reported on
    // release.
    EXPECT_EQ(oRecorder.m_vsLog, (std::vector<std::string>{"A", "B", "C", "-"}));

    // The root modifier still runs on the game camera.
    xCDecalCameraModifier oDecal;
    oDecal.m_vOffset = xCVec3(0.0f, 1.0f, 0.0f);
    m_oContext.GrabRootModifier().AddModifier(oDecal);
    Frame(0.25f);
    EXPECT_NEAR(GameCamera().GetPos().m_fY, vLastPos.m_fY + 1.0f, 1e-4f);
    // The modifier is a local of this test while the context belongs to the fixture and lives
    // longer, so it has to come off before the test ends.
    m_oContext.GrabRootModifier().RemoveModifier(oDecal);
}

TEST_F(xCCameraStagingTest, NamesEditorTransformsAndChecks)
{
    xCCameraStagingGO& rStaging = AddStaging("", 0.0f, "Cam1");
    xCTString<char> sName;
    rStaging.BuildShortName(sName);
    // The scene is not started and no object "Cam1" exists: the second part of the short name
    // comes from the stored target name, not from a camera that was found.
    EXPECT_STREQ(sName.Sz(), "Staging-Cam1");
    rStaging.SetGoName("Hall"_xs);
    rStaging.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Hall-Cam1");

    // Half extents, resized around the centre; a rotation keeps the box's scale.
    EXPECT_EQ(rStaging.GetInitialScale(), xCVec3(30.0f, 5.0f, 30.0f));
    // The centre is (0, 5, 0). On y the half extent of -2 gives 5 + 2 = 7 as the lower and 5 - 2 =
    // 3 as the upper bound, so the two are exchanged to keep the minimum below the maximum.
    rStaging.SetInitialScale(xCVec3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(rStaging.m_oVolume.m_b3Box.m_v3Min, xCVec3(-1.0f, 3.0f, -3.0f));
    EXPECT_EQ(rStaging.m_oVolume.m_b3Box.m_v3Max, xCVec3(1.0f, 7.0f, 3.0f)) << "the inverted axis is swapped";
    // A first row of length 2 doubles the box along that axis. Setting the rotation replaces the
    // direction of the rows but must carry their length over.
    rStaging.m_oVolume.m_m4Transform.SetRow(0, xCVec3(2.0f, 0.0f, 0.0f));
    xCQuaternion qTurn;
    qTurn.SetFromEuler(xCVec3(0.0f, 0.5f, 0.0f));
    rStaging.SetInitialRot(qTurn);
    EXPECT_NEAR(rStaging.m_oVolume.m_m4Transform.GetRow(0).GetNorm(), 2.0f, 1e-5f);
    xCQuaternion const qBack = rStaging.GetInitialRot();
    // A quaternion and its negative stand for the same rotation, so the sign is left out of the
    // comparison.
    EXPECT_NEAR(std::fabs(qBack.m_fY), std::fabs(qTurn.m_fY), 1e-5f);

    // Minor 0: the box before the pointers, then a word that is dropped.
    xCTestRecordSerializer oData(false);
    ASSERT_TRUE(oData.PushLoadInfo());
    // The loader is told that the data holds version 1, minor 0, of the class, which makes
    // Serialize take its path for the older layout.
    oData.AddLoadedClassInfo(0x02849207u, "xCCameraStagingGO", xSClassInfo(1, 0));
    xCBox3 oBox(xCVec3(-1.0f, 0.0f, -1.0f), xCVec3(1.0f, 2.0f, 1.0f));
    xCTGoPtrImpl<xCGameObject> oHero, oCamera;
    oHero.SetTargetName("Hero"_xs);
    oCamera.SetTargetName("Cam9"_xs);
    xCTestRecordSerializer oSaver(true);
    // The old layout is built by letting the parts write themselves in the order in which it
    // stores them, then copying the recorded tokens into the loader.
    oBox.Serialize(oSaver, nullptr);
    oHero.Serialize(oSaver, nullptr);
    oCamera.Serialize(oSaver, nullptr);
    for (auto const& rToken : oSaver.GetValues())
        oData.Add(rToken);
    oData.AddInt(7);
    xCCameraStagingGO oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oData));
    // Being at the end shows that the trailing 7 was read as well. If it were left unread,
    // whatever follows the staging in real data would be read from the wrong place.
    EXPECT_TRUE(oData.IsAtEnd());
    EXPECT_EQ(oLoaded.m_oVolume.m_b3Box.m_v3Max, xCVec3(1.0f, 2.0f, 1.0f));
    EXPECT_STREQ(oLoaded.m_oCamera.GetTargetName().Sz(), "Cam9");
    // A newly made staging is loaded, so a field the data lacks keeps the value it was constructed
    // with.
    EXPECT_EQ(oLoaded.m_fRadius, 0.5f) << "not stored before minor 2";
}

TEST_F(xCCameraStagingTest, ABlendMixesTheDistancesAndTheFreeCameraShowsTheGameCamera)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(0.0f, 1.0f, 0.0f)));
    // A looks down from 5 above, B looks ahead 10 away: the blended points are
    // nearer each other than the blend of the two distances.
    AddCamera("A", xCVec3(0.0f, 5.0f, 0.0f), xCVec3::Null);
    AddCamera("B", xCVec3(100.0f, 5.0f, 0.0f), xCVec3(110.0f, 5.0f, 0.0f));
    AddStaging("SA", 0.0f, "A", 0, 1.0f);
    AddStaging("SB", 100.0f, "B", 0, 1.0f);
    Start();
    Frame(0.25f);
    EXPECT_NEAR(GameCamera().GetTargetDistance(), 5.0f, 1e-4f);
    rHero.m_vPos.m_fX = 100.0f;
    Frame(0.25f);
    Frame(0.25f);
    // w = 0.5, e = 0.5.
    EXPECT_NEAR(GameCamera().GetTargetDistance(), 7.5f, 1e-3f);

    struct
    {
        bool m_bFreeCam;
        unsigned m_uArrows;
    } const aCases[] = {{false, 0u}, {true, 2u}};
    for (auto const& rCase : aCases)
    {
        m_oGame.EnableFreeCam(rCase.m_bFreeCam, true);
        // A new renderer for each case keeps the calls of the first drawing out of the second
        // count.
        xRenderTest::xCRecordingImRenderer oRenderer;
        m_oContext.DebugDraw(oRenderer, xCDebugDrawInfo());
        unsigned uArrows = 0, uBoxes = 0;
        for (auto const& rCall : oRenderer.m_aCalls)
        {
            uArrows += rCall.m_sName == "DrawArrow";
            uBoxes += rCall.m_sName == "DrawOBox";
        }
        EXPECT_EQ(uArrows, rCase.m_uArrows) << "free camera " << rCase.m_bFreeCam;
        EXPECT_GE(uBoxes, 1u) << "the best staging's volume";
    }
    m_oGame.EnableFreeCam(false, false);
}

// In the run-time view the volume's colour tells the staging's state; the
// selected staging also draws its links, from the objects' current places
// while the scene runs.
TEST_F(xCCameraStagingTest, TheDebugDrawingShowsTheStateAndTheLinks)
{
    xCTestMoverGo& rHero = Add(new xCTestMoverGo("Hero", xCVec3(2.0f, 1.0f, 0.0f)));
    AddCamera("A", xCVec3(0.0f, 5.0f, -3.0f), xCVec3::UnitZ);
    xCCameraStagingGO& rParent = AddStaging("P", 100.0f, "A");
    xCCameraStagingGO& rStaging = AddStaging("S", 0.0f, "A");
    rStaging.m_oParent.SetTargetName("P"_xs);
    // No object is called "Nobody", so this staging starts with a camera link that finds nothing.
    xCCameraStagingGO& rLost = AddStaging("L", 0.0f, "Nobody");
    xCDebugDrawInfo oStates;
    oStates.m_bRunTimeState = true;
    xRenderTest::xCRecordingImRenderer oRenderer;
    // The volume must be the first thing a staging draws, as its colour is taken from the first
    // call. Clearing before the drawing lets the same renderer serve again.
    auto const fnVolumeColour = [&](xCCameraStagingGO const& staging, xCDebugDrawInfo const& info) {
        oRenderer.Clear();
        staging.DebugDraw(oRenderer, info);
        return oRenderer.m_aCalls.at(0).m_oColor;
    };
    // The two steps of Start are done separately here, so that the staging can be drawn between
    // joining the scene and the start of the game.
    m_pScene->AddLevel(*m_pLevel, true);
    EXPECT_EQ(fnVolumeColour(rStaging, oStates), xColors::Gray) << "detection is off until the start";
    EXPECT_EQ(fnVolumeColour(rStaging, xCDebugDrawInfo()), xCDebugDrawInfo().m_oDrawOpt.m_oColor);
    m_pScene->GameStart();
    Frame(0.1f);
    ASSERT_TRUE(rStaging.IsActive());
    EXPECT_EQ(fnVolumeColour(rStaging, oStates), xColors::Green);
    EXPECT_EQ(fnVolumeColour(rParent, oStates), xColors::White) << "inactive";
    // The hero stands in this volume too, so the missing camera decides the colour and not the
    // containment.
    EXPECT_EQ(fnVolumeColour(rLost, oStates), xColors::Orange) << "its camera is missing";

    // No frame follows this move, so a position remembered from the last update would still be x =
    // 2. The drawing has to ask the object itself.
    rHero.m_vPos = xCVec3(3.0f, 1.0f, 0.0f);
    xCDebugDrawInfo oSelected;
    oSelected.m_bSelected = true;
    oRenderer.Clear();
    rStaging.DebugDraw(oRenderer, oSelected);
    std::vector<std::string> vNames;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        vNames.push_back(rCall.m_sName);
    // The checks below go by index, so the order matters: two boxes for the volume, arrow and box
    // for the camera, sphere and arrow for the activator, and an arrow for the parent. ASSERT
    // stops the test here if a call is missing, before an index could run past the end.
    ASSERT_EQ(vNames, (std::vector<std::string>{"DrawOBox", "DrawOBox", "DrawArrow", "DrawAABox", "DrawSphere",
                                                "DrawArrow", "DrawArrow"}));
    auto const& rCalls = oRenderer.m_aCalls;
    EXPECT_FALSE(rCalls[1].m_oOpt.m_bWireframe) << "the translucent box";
    EXPECT_EQ(rCalls[1].m_oColor, xCColor(0.0f, 1.0f, 0.0f, 0.25f));
    xCVec3 const vCentre(0.0f, 5.0f, 0.0f);
    EXPECT_EQ(rCalls[2].GetPoint(0), vCentre);
    EXPECT_EQ(rCalls[2].GetPoint(1), xCVec3(0.0f, 5.0f, -3.0f));
    EXPECT_EQ(rCalls[2].m_oColor, xColors::Red);
    // The camera is at (0, 5, -3), and the first corner of its box lies 0.5 lower on each axis.
    EXPECT_EQ(rCalls[3].GetPoint(0), xCVec3(-0.5f, 4.5f, -3.5f));
    EXPECT_EQ(rCalls[4].m_m4Matrix.GetTranslation(), rHero.m_vPos) << "the activator where it is now";
    EXPECT_EQ(rCalls[4].m_afValues[0], rStaging.m_fRadius);
    EXPECT_EQ(rCalls[4].m_oColor, xColors::Blue);
    EXPECT_EQ(rCalls[5].GetPoint(1), rHero.m_vPos);
    EXPECT_EQ(rCalls[6].GetPoint(1), xCVec3(100.0f, 5.0f, 0.0f)) << "the parent's centre";
    EXPECT_EQ(rCalls[6].m_oColor, xColors::Green);
}
