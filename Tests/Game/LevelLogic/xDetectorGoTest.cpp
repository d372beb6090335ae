// The detector on a running scene: its signals over a target moved between
// steps, the volume test in its frame, the additional condition, saved
// states, its stored forms and its script methods.
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <string>
#include <vector>

namespace
{
using xTDetectorStep = xCTGameAtomStep<xCDetectorGo, &xCDetectorGo::GameUpdateDetector, xGameAtomSteps::DetectorGo>;
using xTLabels = std::vector<std::string>;

// Measured against the default box, half extents (1, 0.5, 1), around a detector left at the
// origin: its centre is inside, and x = 5 is well outside.
xCVec3 const c_v3In(0.0f, 0.0f, 0.0f);
xCVec3 const c_v3Out(5.0f, 0.0f, 0.0f);

// Fixture with a detector and the object it watches, joined by name rather than by pointer. The
// three signals carry different labels, so the list from Step shows both which of them fired and
// in what order.
class xCDetectorGoTest : public xCLevelLogicTest
{
protected:
    void SetUp() override
    {
        xCLevelLogicTest::SetUp();
        m_pTarget = &Place<xCPlacedTestGo>("hero");
        m_pDetector = &Place<xCDetectorGo>("door");
        m_pDetector->SetTargetPtrName("level:hero"_xs);
        xNote(m_pDetector->m_oTargetEnters, "enters");
        xNote(m_pDetector->m_oTargetIsIn, "in");
        xNote(m_pDetector->m_oTargetLeaves, "leaves");
    }
    // The getter is static and would outlive the scene. It is cleared here, since otherwise the
    // condition of one test would also decide the detections of the next.
    void TearDown() override
    {
        xCDetectorGo::SetAdditionalDetectConditionGetter(nullptr);
        xCLevelLogicTest::TearDown();
    }
    // Asks the scheduler itself, so a detector whose active flag and step membership disagree is
    // caught.
    bool InStep() const { return xTDetectorStep::Contains(m_pScene->GetScheduler(), *m_pDetector); }

    xCPlacedTestGo* m_pTarget = nullptr;
    xCDetectorGo* m_pDetector = nullptr;
};

// The additional condition's answer, and what the getter saw.
bool g_bConditionAnswer = true;
bool g_bGetterSawTarget = true;
bool _Condition(xCDetectorGo const&, xCGameObject const&) { return g_bConditionAnswer; }
// Runs when the detector starts and hands back the function that the later detections ask. The two
// can thus be watched apart: g_bGetterSawTarget belongs to this call, g_bConditionAnswer to the
// detections.
xCDetectorGo::xTAdditionalDetectCondition _Getter(xCDetectorGo const& detector)
{
    g_bGetterSawTarget = detector.GetTarget() != nullptr;
    return &_Condition;
}
} // namespace

TEST_F(xCDetectorGoTest, SignalsFollowTheTargetAcrossSteps)
{
    enum EAction
    {
        eNone,
        eDisable,
        eEnable,
        eRestart,
        eLoseTarget
    };
    // One frame: the target is moved, the action is done, the scene steps, and the labels and the
    // active flag are compared afterwards.
    struct xSStep
    {
        EAction m_eAction;
        xCVec3 m_v3Target;
        xTLabels m_vFired;
        bool m_bActive;
    };
    struct xSCase
    {
        char const* m_szName;
        bool m_bAutoDeactivate;
        std::vector<xSStep> m_vSteps;
    };
    // The inside flag explains the sequences. Entering fires "enters" and "in" in the same step,
    // staying fires "in", and going out fires "leaves" once. The flag survives disabling and a
    // restart: a target still inside then gives "in" without a new "enters", and one that left
    // meanwhile gives a late "leaves" at the first active step.
    xSCase const aCases[] = {
        {"inside from the first step, then staying",
         false,
         {{eNone, c_v3In, {"enters", "in"}, true}, {eNone, c_v3In, {"in"}, true}, {eNone, c_v3Out, {"leaves"}, true},
          {eNone, c_v3Out, {}, true}, {eNone, c_v3In, {"enters", "in"}, true}}},
        {"auto-deactivation after the first entry",
         true,
         {{eNone, c_v3In, {"enters", "in"}, false}, {eNone, c_v3In, {}, false}, {eNone, c_v3Out, {}, false}}},
        {"re-enabled after the target left meanwhile",
         false,
         {{eNone, c_v3In, {"enters", "in"}, true}, {eDisable, c_v3In, {}, false}, {eNone, c_v3Out, {}, false},
          {eEnable, c_v3Out, {"leaves"}, true}}},
        {"re-enabled with the target still inside",
         false,
         {{eNone, c_v3In, {"enters", "in"}, true}, {eDisable, c_v3In, {}, false}, {eEnable, c_v3In, {"in"}, true}}},
        {"restarted with the target inside, then outside",
         false,
         {{eNone, c_v3In, {"enters", "in"}, true}, {eRestart, c_v3In, {"in"}, true}, {eNone, c_v3Out, {"leaves"}, true}}},
        {"restarted with the target gone out",
         false,
         {{eNone, c_v3In, {"enters", "in"}, true}, {eRestart, c_v3Out, {"leaves"}, true}}},
        {"the target becomes unresolved while inside",
         false,
         {{eNone, c_v3In, {"enters", "in"}, true}, {eLoseTarget, c_v3In, {"leaves"}, true}, {eNone, c_v3In, {}, true}}},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        TearDown();
        SetUp();
        m_pDetector->m_bAutoDeactivate = rCase.m_bAutoDeactivate;
        Begin();
        for (unsigned i = 0; i < rCase.m_vSteps.size(); ++i)
        {
            xSStep const& rStep = rCase.m_vSteps[i];
            // The move comes before the action, so an enable or a restart already meets the target
            // at its new place.
            m_pTarget->SetPos(rStep.m_v3Target);
            switch (rStep.m_eAction)
            {
            case eDisable: Invoke(*m_pDetector, 0x0646B0A3u); break;
            case eEnable: Invoke(*m_pDetector, 0x0646B0A1u); break;
            case eRestart:
                // Stopping and starting the same scene keeps its objects. Building a new fixture
                // instead would lose the inside flag that these rows are about.
                Scene().GameStop();
                Scene().GameStart();
                break;
            // The new name matches no placed object. Losing the target counts as its leaving:
            // "leaves" fires once, and the detector stays active.
            case eLoseTarget: m_pDetector->SetTargetPtrName("level:nobody"_xs); break;
            case eNone: break;
            }
            EXPECT_EQ(Step(), rStep.m_vFired) << "step " << i;
            EXPECT_EQ(m_pDetector->IsActive(), rStep.m_bActive) << "step " << i;
            // The active flag and the step membership must change together. With auto-deactivation
            // both are already false after the very step that fired "enters".
            EXPECT_EQ(InStep(), rStep.m_bActive) << "step " << i;
        }
    }
}

TEST_F(xCDetectorGoTest, AnAutoDeactivatedDetectorKeepsItsInsideFlagButContainsNothing)
{
    m_pDetector->m_bAutoDeactivate = true;
    Begin();
    EXPECT_EQ(Step(), (xTLabels{"enters", "in"}));
    // The flag remembers the last detection, while the query on the next line also depends on the
    // detector being active, so one cannot stand in for the other.
    EXPECT_TRUE(m_pDetector->IsInside());
    EXPECT_FALSE(m_pDetector->Sc_ContainsTarget());
    // The signals' calls see the detector as sender at its position.
    m_pDetector->SetCurrentPosition(xCVec3(0.5f, 0.0f, 0.0f));
    // Called directly, because the deactivated detector no longer detects by itself.
    m_pDetector->_TargetEnters();
    // This step delivers the call, and the notes start afresh with it: the first step noted two
    // labels, yet one is expected here.
    Step();
    ASSERT_EQ(m_vNotes.size(), 1u);
    EXPECT_EQ(m_vNotes[0].m_pSender, m_pDetector);
    EXPECT_EQ(m_vNotes[0].m_v3Position, xCVec3(0.5f, 0.0f, 0.0f));
}

TEST_F(xCDetectorGoTest, TheVolumeIsTestedInTheDetectorsFrame)
{
    xCQuaternion qQuarter;
    // A quarter turn, pi/2, about the y axis. The boxes are symmetric, so the direction of the
    // turn does not matter.
    qQuarter.SetFromEuler(xCVec3(0.0f, 1.5707963f, 0.0f));
    struct xSCase
    {
        char const* m_szName;
        xCExtentUnion m_oExtent;
        xCQuaternion m_qRot;
        xCVec3 m_v3Target;
        bool m_bInside;
    };
    // A box excludes its faces (x = 1 is outside, 0.999 inside), while a sphere includes its
    // surface. The last two rows use the same offset, z = 1.5: the unturned box reaches 0.5 along
    // z, and the quarter turn brings its half length of 2 there.
    xSCase const aCases[] = {
        {"on a box face", xCExtentUnion(xCVec3(1.0f, 0.5f, 1.0f)), xCQuaternion::Identity, xCVec3(1.0f, 0.0f, 0.0f), false},
        {"just inside a box face", xCExtentUnion(xCVec3(1.0f, 0.5f, 1.0f)), xCQuaternion::Identity,
         xCVec3(0.999f, 0.0f, 0.0f), true},
        {"on a sphere's surface", xCExtentUnion(1.0f), xCQuaternion::Identity, xCVec3(0.0f, 1.0f, 0.0f), true},
        {"along a long box", xCExtentUnion(xCVec3(2.0f, 0.5f, 0.5f)), xCQuaternion::Identity, xCVec3(1.5f, 0.0f, 0.0f),
         true},
        {"across a long box", xCExtentUnion(xCVec3(2.0f, 0.5f, 0.5f)), xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 1.5f),
         false},
        {"across a long box turned a quarter", xCExtentUnion(xCVec3(2.0f, 0.5f, 0.5f)), qQuarter,
         xCVec3(0.0f, 0.0f, 1.5f), true},
    };
    Begin();
    // Away from the origin, so a volume test that left out the detector's position would fail the
    // rows that expect the target inside.
    m_pDetector->SetCurrentPosition(xCVec3(10.0f, 0.0f, 0.0f));
    for (xSCase const& rCase : aCases)
    {
        m_pDetector->m_oExtent = rCase.m_oExtent;
        m_pDetector->SetCurrentRotation(rCase.m_qRot);
        m_pTarget->SetPos(xCVec3(10.0f, 0.0f, 0.0f) + rCase.m_v3Target);
        // Asks for the bare result of the volume test; no step runs between the rows.
        EXPECT_EQ(m_pDetector->_Detect(), rCase.m_bInside) << rCase.m_szName;
    }
}

TEST_F(xCDetectorGoTest, AGetterInstalledBeforeStartGivesTheDecidingCondition)
{
    // Has to come before Begin, because a detector asks the getter as it starts and keeps the
    // condition it is given.
    xCDetectorGo::SetAdditionalDetectConditionGetter(&_Getter);
    EXPECT_EQ(xCDetectorGo::GetAdditionalDetectConditionGetter(), &_Getter);
    g_bConditionAnswer = false;
    // Preset to true, so the false expected below proves that the getter ran.
    g_bGetterSawTarget = true;
    Begin();
    EXPECT_FALSE(g_bGetterSawTarget) << "asked before the target resolves";
    EXPECT_EQ(m_pDetector->GetAdditionalDetectCondition(), &_Condition);
    // The target stands inside the box, so the condition alone holds back the entry. Its answer is
    // asked anew: turning it to true is enough for the next step to fire.
    EXPECT_EQ(Step(), xTLabels{});
    g_bConditionAnswer = true;
    EXPECT_EQ(Step(), (xTLabels{"enters", "in"}));
    Scene().GameStop();
    // A stopped detector holds neither the condition nor the resolved target.
    EXPECT_EQ(m_pDetector->GetAdditionalDetectCondition(), nullptr);
    EXPECT_EQ(m_pDetector->GetTarget(), nullptr);
}

TEST_F(xCDetectorGoTest, LoadingAStateJoinsOrLeavesWithoutASignal)
{
    Begin();
    EXPECT_EQ(Step(), (xTLabels{"enters", "in"}));
    xCGoStateDetectorGo oSaved;
    m_pDetector->SaveGoState(oSaved);
    EXPECT_TRUE(oSaved.m_bActive);
    m_pDetector->LoadGoState(oSaved);
    EXPECT_TRUE(InStep()) << "equal: nothing changes";
    oSaved.m_bActive = false;
    // Moved out before the inactive state is loaded, so the inside flag is now out of date and the
    // test can tell when that is noticed.
    m_pTarget->SetPos(c_v3Out);
    m_pDetector->LoadGoState(oSaved);
    EXPECT_FALSE(m_pDetector->IsActive());
    EXPECT_FALSE(InStep());
    // Loading changes the active flag and the step membership but does not look at the target, so
    // this stays true with the target at x = 5.
    EXPECT_TRUE(m_pDetector->IsInside());
    EXPECT_EQ(Step(), xTLabels{});
    oSaved.m_bActive = true;
    m_pDetector->LoadGoState(oSaved);
    EXPECT_TRUE(InStep());
    EXPECT_EQ(Step(), xTLabels{"leaves"}) << "the next detection step, not the load, fires";
}

TEST_F(xCDetectorGoTest, ScriptMethodsByMemberId)
{
    // Starts inactive, so the first two queries below are answered before an enabled detection has
    // run.
    m_pDetector->m_bInitiallyActive = false;
    Begin();
    xCVariant oResult;
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A4u, {}, &oResult));
    EXPECT_FALSE(*oResult.GetPtr<bool>());
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A5u, {}, &oResult));
    // The next lines dereference this pointer, so a null has to end the test here.
    ASSERT_NE(oResult.GetPtr<xCTypedPtr>(), nullptr);
    // The typed pointer carries a bare address beside its class, hence the comparison through
    // void* and the separate check of the class.
    EXPECT_EQ(oResult.GetPtr<xCTypedPtr>()->m_pObject, static_cast<void*>(m_pTarget)) << "active or not";
    EXPECT_EQ(oResult.GetPtr<xCTypedPtr>()->m_pClass, m_pTarget->GetMetaClass());
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A1u));
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A1u)) << "a second enable changes nothing";
    EXPECT_EQ(Step(), (xTLabels{"enters", "in"}));
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A4u, {}, &oResult));
    EXPECT_TRUE(*oResult.GetPtr<bool>());
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A3u));
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A3u));
    EXPECT_FALSE(m_pDetector->IsActive());
    EXPECT_TRUE(m_pDetector->IsInside()) << "the switches leave the inside flag";
    m_pDetector->SetTargetPtrName("level:nobody"_xs);
    ASSERT_TRUE(Invoke(*m_pDetector, 0x0646B0A5u, {}, &oResult));
    // An unresolved target still gives a typed pointer in the result, with a null object inside
    // it.
    EXPECT_EQ(oResult.GetPtr<xCTypedPtr>()->m_pObject, nullptr);
}

TEST(xDetectorGoStoredTest, OlderMinorsKeepTheDefaultsOfWhatTheyLack)
{
    xStartReflectionForTests();
    xCDetectorGo oSource;
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oSource.m_bInitiallyActive = false;
    oSource.SetTargetPtrName("level:cat"_xs);
    // The game-object part of a file that lists no versions reads nothing.
    auto const vHead = xRecordTokens([&](xISerializer& s) {
        xCVec3 vPos = oSource.GetInitialPos();
        xCQuaternion qRot = oSource.GetInitialRot();
        return vPos.Serialize(s, nullptr) && qRot.Serialize(s, nullptr) && s.Serialize(oSource.m_bInitiallyActive, "");
    });
    // Half extents of 4 differ from the default box on each axis, so a loader that took this box
    // over would be noticed.
    auto const vLegacyBox = xRecordTokens([](xISerializer& s) {
        xCBox3 oBox(xCVec3(-4.0f), xCVec3(4.0f));
        return oBox.Serialize(s, nullptr);
    });
    auto const vLinks = xRecordTokens([&](xISerializer& s) {
        return oSource.m_pTarget.Serialize(s, "") && oSource.m_oTargetEnters.Serialize(s, "") &&
               oSource.m_oTargetIsIn.Serialize(s, "") && oSource.m_oTargetLeaves.Serialize(s, "");
    });
    xCExtentUnion oSphere(2.5f);
    auto const vExtent = xRecordTokens([&](xISerializer& s) { return oSphere.Serialize(s, nullptr); });
    struct xSCase
    {
        xUInt16 m_uMinor;
        std::vector<std::vector<xCTestRecordSerializer::xSToken> const*> m_vParts;
        xInt32 m_iKind;
    };
    // The layouts differ in order, not just in length. Minor 0 keeps a box between the head and
    // the links; minor 1 has no box there and puts the extent after the links. A loader that took
    // the wrong branch would misread the links.
    for (xSCase const& rCase : {xSCase{0, {&vHead, &vLegacyBox, &vLinks}, xSExtent::eBox},
                                xSCase{1, {&vHead, &vLinks, &vExtent}, xSExtent::eSphere}})
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        oData.AddLoadedClassInfo(0x201Cu, "xCDetectorGo"_xs, xSClassInfo(1, rCase.m_uMinor));
        for (auto const* pPart : rCase.m_vParts)
            for (auto const& rToken : *pPart)
                oData.Add(rToken);
        xCDetectorGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData)) << rCase.m_uMinor;
        EXPECT_TRUE(oData.IsAtEnd()) << rCase.m_uMinor;
        EXPECT_EQ(oLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_FALSE(oLoaded.m_bInitiallyActive);
        EXPECT_STREQ(oLoaded.m_pTarget.GetTargetName().Sz(), "level:cat");
        EXPECT_EQ(oLoaded.m_oExtent.GetKind(), rCase.m_iKind) << rCase.m_uMinor;
        if (rCase.m_uMinor == 0)
        {
            // The stored box is read past, as the check for the end shows, but its value is
            // dropped: (1, 0.5, 1) stays instead of (4, 4, 4).
            EXPECT_EQ(oLoaded.m_oExtent.GetBoxHalfExtent(), xCVec3(1.0f, 0.5f, 1.0f)) << "the default box";
        }
        // Neither record holds this flag, so its default has to remain.
        EXPECT_FALSE(oLoaded.m_bAutoDeactivate) << rCase.m_uMinor;
    }
}

TEST(xDetectorGoStoredTest, RoundTripsThroughBothForms)
{
    xStartReflectionForTests();
    xCDetectorGo oSource;
    oSource.SetGoName("gate"_xs);
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    // A unit quaternion, since 0.36 + 0.64 = 1, and so a proper rotation that can be compared as
    // it stands.
    oSource.SetInitialRot(xCQuaternion(0.0f, 0.6f, 0.0f, 0.8f));
    oSource.m_bInitiallyActive = false;
    oSource.m_bAutoDeactivate = true;
    // The two sizes differ, so swapping them on loading would show up as a half height of 2.
    oSource.m_oExtent.SetCylinder(2.0f, 3.0f);
    oSource.SetTargetPtrName("level:cat"_xs);
    // One signal gets a call and the entering one gets none. The counts of 1 and 0 below would
    // betray signals loaded in the wrong order.
    xNote(oSource.m_oTargetLeaves, "leaves");
    xCheckRoundTrips<xCDetectorGo>(oSource, [&](xCDetectorGo const& rLoaded) {
        EXPECT_STREQ(rLoaded.GetGoName().Sz(), "gate");
        EXPECT_EQ(rLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(rLoaded.GetInitialRot(), xCQuaternion(0.0f, 0.6f, 0.0f, 0.8f));
        EXPECT_FALSE(rLoaded.m_bInitiallyActive);
        EXPECT_TRUE(rLoaded.m_bAutoDeactivate);
        EXPECT_EQ(rLoaded.m_oExtent.GetKind(), xSExtent::eCylinder);
        EXPECT_EQ(rLoaded.m_oExtent.GetCylinderHalfHeight(), 3.0f);
        EXPECT_STREQ(rLoaded.m_pTarget.GetTargetName().Sz(), "level:cat");
        EXPECT_EQ(rLoaded.m_oTargetLeaves.GetGameCallCount(), 1u);
        EXPECT_EQ(rLoaded.m_oTargetEnters.GetGameCallCount(), 0u);
    });
}

TEST_F(xCDetectorGoTest, DrawsItsExtentInTheColourOfItsState)
{
    m_pDetector->m_bInitiallyActive = false;
    m_pDetector->SetInitialPos(xCVec3(2.0f, 0.0f, 0.0f));
    m_pTarget->SetPos(xCVec3(2.0f, 0.0f, 0.0f));
    Begin();
    struct xSCase
    {
        char const* m_szName;
        bool m_bPlay;
        // Runs on top of the state that the rows before it left, so the order of the rows is part
        // of the test.
        std::function<void()> m_fSetUp;
        xCColor m_oColor;
    };
    // In the second row the target already stands at the detector's centre. Yellow still appears,
    // because no detection step has set the inside flag yet; the step in the third row sets it.
    // The last row keeps that state, active with the target inside, and gets orange because the
    // run-time state is not asked for.
    xSCase const aCases[] = {
        {"inactive", true, [] {}, xColors::Gray},
        {"active, the target outside", true, [&] { m_pDetector->Sc_EnableDetection(); }, xColors::Yellow},
        {"active, the target inside", true, [&] { Step(); }, xColors::Green},
        {"edited", false, [] {}, xColors::Orange},
    };
    for (xSCase const& rCase : aCases)
    {
        rCase.m_fSetUp();
        // A new recorder per row, so the count of one box refers to this drawing alone.
        xRenderTest::xCRecordingImRenderer oRenderer;
        xCDebugDrawInfo oInfo;
        oInfo.m_bRunTimeState = rCase.m_bPlay;
        m_pDetector->DebugDraw(oRenderer, oInfo);
        std::vector<xRenderTest::xSDrawCall> const vBoxes = oRenderer.GetPrimitives("DrawOBox");
        ASSERT_EQ(vBoxes.size(), 1u) << rCase.m_szName;
        EXPECT_EQ(vBoxes[0].m_oColor, rCase.m_oColor) << rCase.m_szName;
        EXPECT_EQ(vBoxes[0].m_m4Matrix.GetTranslation(), xCVec3(2.0f, 0.0f, 0.0f)) << rCase.m_szName;
        // The corner is given in the detector's own frame: the half extents stay apart from the
        // translation, which sits in the matrix.
        EXPECT_EQ(vBoxes[0].GetPoint(1), xCVec3(1.0f, 0.5f, 1.0f)) << rCase.m_szName;
    }
    xCOBox3 oBox;
    // The same split as in the drawing: the transform holds the place, while minimum and maximum
    // stay local and run from minus to plus the half extent.
    m_pDetector->GetWorldOBox(oBox);
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3(-1.0f, -0.5f, -1.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(1.0f, 0.5f, 1.0f));
}
