// The positioning-node finder, the steering-angle test and the
// velocity-obstacle test objects: seeded clouds, the queries by kind, two
// agents that cross without touching, and the old stored forms.
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Samples/xGpnTestGo.h"
#include "Common/Samples/xRVOTestAgentGo.h"
#include "Common/Samples/xRVOTestGo.h"
#include "Common/Samples/xRVOTestSceneGo.h"
#include "Common/Samples/xSamples.h"
#include "Common/Samples/xSteeringTestGo.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Samples/xSamplesScene.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using xRenderTest::xCRecordingImRenderer;
using xRenderTest::xSDrawCall;

namespace
{
// Height is left out: (0, 5, 0) and (3, 1, 4) are 5 apart.
float FlatDistance(xCVec3 const& a, xCVec3 const& b)
{
    return std::sqrt((a.m_fX - b.m_fX) * (a.m_fX - b.m_fX) + (a.m_fZ - b.m_fZ) * (a.m_fZ - b.m_fZ));
}

// Copies the positions by value and in node order, so index i means the same node in two lists and
// a list stays as it was when the nodes change later.
std::vector<xCVec3> Positions(xCTVector<xCGlobalPositioningNode*> const& nodes)
{
    std::vector<xCVec3> aPositions;
    for (xCGlobalPositioningNode const* pNode : nodes)
        aPositions.push_back(pNode->m_v3Position);
    return aPositions;
}

// Loads what save(saver) records as data of the class at that minor, every
// other class, embedded ones included, at its current version.
template <class T, class TSave>
bool LoadAtMinor(T& object, xUInt16 minor, TSave const& save)
{
    // One recorder serves both directions: save fills it, StartLoading turns it to reading, and
    // only then are the versions set that Serialize will see.
    xCTestRecordSerializer oLoader(true);
    if (!save(oLoader))
        return false;
    oLoader.StartLoading();
    xTestLoadEveryClassWithOneAtMinor(oLoader, T::c_u32MetaClassId, minor);
    // Reaching the end is part of success: an old field that the class fails to consume leaves
    // data behind and gives false.
    return object.Serialize(oLoader) && oLoader.IsAtEnd();
}

// Keeps the recorded order. A name that was never drawn gives an empty list, which is how the
// tests check that something was left out.
std::vector<xSDrawCall> Calls(xCRecordingImRenderer const& r, char const* name)
{
    std::vector<xSDrawCall> aFound;
    for (xSDrawCall const& rCall : r.m_aCalls)
        if (rCall.m_sName == name)
            aFound.push_back(rCall);
    return aFound;
}

// A finder of count nodes around (3, 1, -2), spawned from the seed.
void StartFinder(xCGpnTestGo& finder, xUInt32 count, long seed)
{
    finder.SetInitialPos(xCVec3(3.0f, 1.0f, -2.0f));
    finder.m_uGpnCount = count;
    // The generator is shared by the whole process, so it is seeded right before GameStart draws
    // from it; a draw in between would shift the cloud.
    srand48(seed);
    finder.GameStart();
}
} // namespace

// Two finders with seed 7 and one with seed 8 are compared node by node. The third shows that the
// seed matters and that the cloud is not simply constant.
TEST(xGpnTestGoTest, TheSameSeedGivesTheSameCloudOnThePlaneWithinTheRadius)
{
    xCGpnTestGo oFirst, oSecond, oOther;
    StartFinder(oFirst, 200, 7);
    StartFinder(oSecond, 200, 7);
    StartFinder(oOther, 200, 8);
    ASSERT_EQ(oFirst.GetSpawned().GetCount(), 200u);
    std::vector<xCVec3> const aFirst = Positions(oFirst.GetSpawned());
    std::vector<xCVec3> const aSecond = Positions(oSecond.GetSpawned());
    std::vector<xCVec3> const aOther = Positions(oOther.GetSpawned());
    // Both flags start true and drop at the first differing node, so one difference is enough for
    // bOtherSame while bSame needs every node equal.
    bool bSame = true, bOtherSame = true;
    for (unsigned i = 0; i < aFirst.size(); ++i)
    {
        bSame = bSame && aFirst[i] == aSecond[i];
        bOtherSame = bOtherSame && aFirst[i] == aOther[i];
        // The finder stands at height 1, and every node has to share it.
        EXPECT_FLOAT_EQ(aFirst[i].m_fY, 1.0f);
        EXPECT_LE(FlatDistance(aFirst[i], xCVec3(3.0f, 1.0f, -2.0f)), 10.0f + 1e-4f);
        EXPECT_EQ(oFirst.GetSpawned()[i]->m_iKind, 0);
        EXPECT_FLOAT_EQ(oFirst.GetSpawned()[i]->m_fRadius, 1.0f);
    }
    EXPECT_TRUE(bSame);
    EXPECT_FALSE(bOtherSame);
    EXPECT_EQ(oFirst.GetRoot().m_iKind, -2);
    // The stop takes every node away.
    oFirst.GameStop();
    EXPECT_EQ(oFirst.GetSpawned().GetCount(), 0u);
    EXPECT_TRUE(oFirst.GetRoot().GetChildren().IsEmpty());
}

TEST(xGpnTestGoTest, TheKindChoosesTheQueryAndItsDrawing)
{
    struct xSCase
    {
        int m_iKind;
        float m_fMin;
        // Whether the update has to find at least one node.
        bool m_bQueries;
        // Circles or cones expected for the query itself, without those drawn for the found nodes.
        unsigned m_uShapes;
    };
    // Kind 0: circles of both radii when the inner one is set; 2 to 4 query nothing.
    xSCase const aCases[] = {{0, 0.0f, true, 1}, {0, 2.0f, true, 2}, {1, 0.0f, true, 1}, {1, 2.0f, true, 2},
                             {-1, 2.0f, false, 0}, {2, 2.0f, false, 0}, {3, 2.0f, false, 0}, {4, 2.0f, false, 0}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_iKind);
        SCOPED_TRACE(rCase.m_fMin);
        xCGpnTestGo oFinder;
        oFinder.m_iGpnTestId = rCase.m_iKind;
        oFinder.m_fAroundRadiusMin = rCase.m_fMin;
        oFinder.m_fAroundRadiusMax = 6.0f;
        StartFinder(oFinder, 300, 11);
        // The query runs in the update and needs the nodes GameStart spawned; a default time is
        // enough for it.
        oFinder.GameUpdate(xSTime());
        xCGlobalPositioningNode::xTResult const& rFound = oFinder.GetFound();
        EXPECT_EQ(rFound.GetCount() > 0, rCase.m_bQueries);
        xCVec3 const P = oFinder.GetPos();
        for (xCGlobalPositioningNode const* pNode : rFound)
        {
            float const d = FlatDistance(pNode->m_v3Position, P);
            // The node's radius counts, so a node reaches in by its radius.
            EXPECT_LE(d, 6.0f + 1.0f + 1e-4f);
            if (rCase.m_iKind == 0 && rCase.m_fMin > 0.0f)
            {
                // With an inner radius of 2 and a node radius of 1, a node centred 1 away still
                // touches the ring, so 1 is the lower bound.
                EXPECT_GE(d, 2.0f - 1.0f - 1e-4f);
            }
            if (rCase.m_iKind == 1)
            {
                // The finder is not rotated and +Z is taken as its front. A node centred behind it
                // can still reach into the cone, but by no more than its radius of 1.
                EXPECT_GT(pNode->m_v3Position.m_fZ - P.m_fZ, -1.0f - 1e-4f);
            }
        }
        xCRecordingImRenderer oRenderer;
        oFinder.DebugDraw(oRenderer, xCDebugDrawInfo());
        // The nodes of the tree draw in white; the query's shapes and finds in red.
        std::vector<xSDrawCall> aCircles;
        // Green tells the two colours apart: it is 1 in white and 0 in red.
        for (xSDrawCall const& rCall : Calls(oRenderer, "DrawCircle"))
            if (rCall.m_oColor.m_fG == 0.0f)
                aCircles.push_back(rCall);
        std::vector<xSDrawCall> const aCones = Calls(oRenderer, "DrawFlatYCone");
        // Each found node adds a red circle of its own, so 40 finds and 42 red circles leave 2 for
        // the query. Kind 1 draws its query as cones, which need no such subtraction.
        unsigned const uShapes = rCase.m_iKind == 1 ? unsigned(aCones.size())
                                                    : unsigned(aCircles.size()) - rFound.GetCount();
        EXPECT_EQ(uShapes, rCase.m_uShapes);
        oFinder.GameStop();
    }
}

// Kind 0 with an inner radius of 2 keeps exactly the nodes between the radii.
TEST(xGpnTestGoTest, AnInnerRadiusDropsTheNearerNodes)
{
    xCGpnTestGo oAll, oRing;
    for (xCGpnTestGo* pFinder : {&oAll, &oRing})
    {
        pFinder->m_iGpnTestId = xSGpnTestId::eGpnAround;
        // With a node radius of 0 only the centre decides, so the plain distance below counts the
        // same nodes as the query does.
        pFinder->m_fGpnRadius = 0.0f;
        StartFinder(*pFinder, 400, 3);
        pFinder->GameUpdate(xSTime());
    }
    // Both finders have the same cloud from seed 3 and differ only in this radius. The second
    // update has to replace the earlier finds, not add to them.
    oRing.m_fAroundRadiusMin = 2.0f;
    oRing.GameUpdate(xSTime());
    unsigned uNear = 0;
    for (xCGlobalPositioningNode const* pNode : oAll.GetFound())
        uNear += FlatDistance(pNode->m_v3Position, oAll.GetPos()) < 2.0f ? 1u : 0u;
    // Without a node inside the inner radius the comparison below would hold even if the ring
    // dropped nothing.
    ASSERT_GT(uNear, 0u);
    EXPECT_EQ(oRing.GetFound().GetCount(), oAll.GetFound().GetCount() - uNear);
}

// The named none value has a label, while the plain numbers -1 and 5, outside the labelled kinds,
// give an empty string.
TEST(xGpnTestGoTest, LabelsKnowNoneOnlyAsTheEnumeration)
{
    EXPECT_STREQ(xSGpnTestId::GetLabel(xSGpnTestId::eNone).Sz(), "(None)");
    EXPECT_STREQ(xSGpnTestId::GetLabel(-1).Sz(), "");
    EXPECT_STREQ(xSGpnTestId::GetLabel(0).Sz(), "GpnAround");
    EXPECT_STREQ(xSGpnTestId::GetLabel(xSGpnTestId::eGpnGetClosest).Sz(), "GpnGetClosest");
    EXPECT_STREQ(xSGpnTestId::GetLabel(5).Sz(), "");
}

// A damaged level's counts and radii spawn nothing, with a warning.
TEST(xGpnTestGoTest, UnusableCountsAndRadiiSpawnNothing)
{
    struct xSCase
    {
        xUInt32 m_uCount;
        float m_fRadius, m_fSpawnRadius;
    };
    // Each row spoils one value and keeps the others usable: a count one above the limit, the
    // largest count, a negative radius, one that is not a number and an infinite one. NaN makes
    // every ordered comparison false, so a test such as radius < 0 does not catch it.
    xSCase const aCases[] = {{c_uSamplesMaxSpawnCount + 1, 1.0f, 10.0f},
                             {0xFFFFFFFFu, 1.0f, 10.0f},
                             {10, -1.0f, 10.0f},
                             {10, 1.0f, NAN},
                             {10, INFINITY, 10.0f}};
    for (xSCase const& rCase : aCases)
    {
        xCLogCapture oLog;
        xCGpnTestGo oFinder;
        oFinder.m_fGpnRadius = rCase.m_fRadius;
        oFinder.m_fGpnSpawnRadius = rCase.m_fSpawnRadius;
        // The query radius is unusable in every row, which gives the drawing check below a circle
        // to leave out.
        oFinder.m_fAroundRadiusMax = NAN;
        oFinder.m_iGpnTestId = xSGpnTestId::eGpnAround;
        StartFinder(oFinder, rCase.m_uCount, 1);
        EXPECT_EQ(oFinder.GetSpawned().GetCount(), 0u);
        xSLogLine oLine;
        EXPECT_TRUE(oLog.Find("xCGpnTestGo", oLine));
        // The drawing leaves out the circle it cannot draw.
        xCRecordingImRenderer oRenderer;
        oFinder.DebugDraw(oRenderer, xCDebugDrawInfo());
        EXPECT_TRUE(Calls(oRenderer, "DrawCircle").empty());
    }
    // The bench refuses the same, and a speed that is not a number.
    for (float fSpeed : {5.0f, NAN})
    {
        xCRVOTestGo oBench;
        // The speed picks the count so that each pass has one bad value: 5 goes with a count one
        // above the limit, NaN with a usable count of 10.
        oBench.m_uGpnCount = std::isnan(fSpeed) ? 10 : c_uSamplesMaxSpawnCount + 1;
        oBench.m_fGpnSpeed = fSpeed;
        oBench.GameStart();
        EXPECT_EQ(oBench.GetSpawned().GetCount(), 0u);
        // Update and stop have to cope with a start that spawned nothing.
        oBench.GameUpdate(xSTime());
        oBench.GameStop();
    }
}

// The target angle jumps to the new heading in one update, while the current angle moves there
// over many; the test looks at both after one frame and again after 91.
TEST(xSteeringTestGoTest, TheAngleTurnsTowardsTheHeadingWithinItsLimits)
{
    xCSteeringTestGo oTest;
    oTest.GameStart();
    EXPECT_FLOAT_EQ(oTest.GetSteeringAngle().GetCurAngle(), 0.0f);
    // Turned a quarter to the right: the target follows at once, the angle catches up.
    oTest.SetInitialRot(xCQuaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    xSTime oTime;
    oTime.Increment(1.0f / 30.0f);
    oTest.GameUpdate(oTime);
    float const fTarget = oTest.GetSteeringAngle().GetTargetAngle();
    // A quaternion with y and w at 0.7071 is a turn of 90 degrees about Y, or 1.5708 radians. Only
    // the size is compared here; the check after the loop compares the sign as well.
    EXPECT_NEAR(std::fabs(fTarget), 1.5707964f, 1e-4f);
    float const fFirst = oTest.GetSteeringAngle().GetCurAngle();
    EXPECT_LT(std::fabs(fFirst), std::fabs(fTarget));
    // 90 more frames of 1/30 s give the angle three seconds to arrive.
    for (int i = 0; i < 90; ++i)
    {
        oTime.Increment(1.0f / 30.0f);
        oTest.GameUpdate(oTime);
    }
    EXPECT_NEAR(oTest.GetSteeringAngle().GetCurAngle(), fTarget, 0.01f);
    xCRecordingImRenderer oRenderer;
    oTest.DebugDraw(oRenderer, xCDebugDrawInfo());
    ASSERT_EQ(oRenderer.m_aPrimitives.size(), 2u);
    oTest.GameStop();
}

namespace
{
// Two agents of a test scene, one frame of 1/30 s at a time.
struct xSAgents
{
    // Positions and targets are set before the scene starts. Add hands the three objects to the
    // level, so the pointers are not deleted here.
    xSAgents(xCVec3 const& aStart, xCVec3 const& aTarget, xCVec3 const& bStart, xCVec3 const& bTarget)
    {
        m_pA->SetInitialPos(aStart);
        m_pA->m_v3Target = aTarget;
        m_pB->SetInitialPos(bStart);
        m_pB->m_v3Target = bTarget;
        m_oScene.Add({m_pTestScene, m_pA, m_pB});
        m_oScene.Start();
    }
    xSSamplesScene m_oScene;
    xCRVOTestSceneGo* m_pTestScene = new xCRVOTestSceneGo();
    xCRVOTestAgentGo* m_pA = new xCRVOTestAgentGo();
    xCRVOTestAgentGo* m_pB = new xCRVOTestAgentGo();
};
} // namespace

TEST(xRVOTestAgentGoTest, TwoAgentsCrossWithoutTouchingAndBothArrive)
{
    // Each agent's target is the other's start, so both walk the same line in opposite directions
    // and have to swerve to get past each other.
    xCVec3 const aStart(-5.0f, 0.0f, 0.25f), bStart(5.0f, 0.0f, -0.25f);
    xSAgents oAgents(aStart, bStart, bStart, aStart);
    ASSERT_EQ(oAgents.m_pA->GetTestScene(), oAgents.m_pTestScene);
    float fClosest = 1e9f;
    int iArrived = -1;
    // Runs until both have arrived, for 300 frames or ten seconds at most; iArrived stays -1 if
    // they never do.
    for (int i = 0; i < 300 && iArrived < 0; ++i)
    {
        oAgents.m_oScene.Frame(1.0f / 30.0f);
        // Taken in every frame, since the closest approach happens midway and cannot be seen from
        // the final positions.
        fClosest = std::min(fClosest, FlatDistance(oAgents.m_pA->GetPosition(), oAgents.m_pB->GetPosition()));
        if (FlatDistance(oAgents.m_pA->GetPosition(), bStart) < 0.5f &&
            FlatDistance(oAgents.m_pB->GetPosition(), aStart) < 0.5f)
            iArrived = i;
    }
    // The scene's default radius is 1, so two radii make 2; 1.8 sits slightly below that.
    EXPECT_GT(fClosest, 1.8f);
    EXPECT_GE(iArrived, 0);
    // Each publishes its position to its node after every agent moved.
    EXPECT_EQ(oAgents.m_pA->GetNode().m_v3Position, oAgents.m_pA->GetPosition());
    // Stopping through xSSamplesScene also clears its started flag, so its destructor does not
    // stop the scene a second time.
    oAgents.m_oScene.Stop();
    // After the stop the agent must no longer point at the test scene, and the scene's root must
    // have let go of the agents' nodes.
    EXPECT_EQ(oAgents.m_pA->GetTestScene(), nullptr);
    EXPECT_TRUE(oAgents.m_pTestScene->GetRoot().GetChildren().IsEmpty());
}

// The way to the target has length zero here, so there is no direction to steer in; the agent has
// to come to rest, not drift.
TEST(xRVOTestAgentGoTest, AnAgentWhoseTargetIsItsOwnPositionEndsStopped)
{
    // The second agent stands over 30 m away with its own position as target, which keeps it out
    // of the first one's way.
    xCVec3 const v3Here(2.0f, 0.0f, 2.0f), v3Far(-20.0f, 0.0f, -20.0f);
    xSAgents oAgents(v3Here, v3Here, v3Far, v3Far);
    for (int i = 0; i < 30; ++i)
        oAgents.m_oScene.Frame(1.0f / 30.0f);
    EXPECT_TRUE(oAgents.m_pA->IsStopped());
    EXPECT_LT(FlatDistance(oAgents.m_pA->GetPosition(), v3Here), 0.1f);
    // A stopped agent's node shows no velocity: the others see a static obstacle.
    EXPECT_FALSE(oAgents.m_pA->GetNode().m_bHasVelocity);
    EXPECT_TRUE(oAgents.m_pA->GetNode().m_bHasPosition);
}

// The level holds no xCRVOTestSceneGo, so the agent has none to join; start, update and drawing
// must all work without one.
TEST(xRVOTestAgentGoTest, AnAgentWithoutTestSceneStaysStillAndDrawsNothing)
{
    xSSamplesScene oScene;
    xCRVOTestAgentGo* const pAgent = new xCRVOTestAgentGo();
    pAgent->SetInitialPos(xCVec3(1.0f, 0.0f, 0.0f));
    pAgent->m_v3Target = xCVec3(9.0f, 0.0f, 0.0f);
    oScene.Add({pAgent});
    oScene.Start();
    oScene.Frame(1.0f / 30.0f);
    // Compared exactly, since the agent must not move at all.
    EXPECT_EQ(pAgent->GetPosition(), xCVec3(1.0f, 0.0f, 0.0f));
    xCRecordingImRenderer oRenderer;
    pAgent->DebugDraw(oRenderer, xCDebugDrawInfo());
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
}

TEST(xRVOTestAgentGoTest, OldFilesConsumeTheDroppedSettings)
{
    for (xUInt16 uMinor : {3, 4, 5})
    {
        SCOPED_TRACE(uMinor);
        xCRVOTestAgentGo oAgent;
        // Writes the layout of each minor. Minor 3 is the base, a steering definition, two floats,
        // the target and three more floats; minor 4 lacks the last three; minor 5 is the base and
        // the target alone.
        ASSERT_TRUE(LoadAtMinor(oAgent, uMinor, [&](xISerializer& saver) {
            // Filler for the dropped fields; a 7 turning up in the target would mean that the
            // reading is out of step.
            float f = 7.0f;
            xCSteeringDef oOld;
            xCVec3 v3Target(1.0f, 2.0f, 3.0f);
            bool bOk = xCRVOTestAgentGo().xCPosRotGo::Serialize(saver);
            if (uMinor <= 4)
                bOk = bOk && saver.Serialize(oOld, "") && saver.Serialize(f, "") && saver.Serialize(f, "");
            bOk = bOk && v3Target.Serialize(saver, "");
            // The minor is part of the loop condition, so the body runs three times for minor 3
            // and not at all otherwise.
            for (int i = 0; uMinor == 3 && i < 3; ++i)
                bOk = bOk && saver.Serialize(f, "");
            return bOk;
        }));
        // The target lies between dropped fields in minor 3, so it comes out right only if exactly
        // those before it were consumed.
        EXPECT_EQ(oAgent.m_v3Target, xCVec3(1.0f, 2.0f, 3.0f));
    }
}

// The scene's items by minor: 2 gives the agent settings, 1 the steering
// thresholds, 3 the speed to move; a minor-1 file keeps the radius.
TEST(xRVOTestSceneGoTest, AMinorOneFileKeepsTheAgentSettings)
{
    xCRVOTestSceneGo oScene;
    ASSERT_TRUE(LoadAtMinor(oScene, 1, [](xISerializer& saver) {
        xCRVOTestSceneGo oBase;
        // Three different values, so that a swapped reading order shows: a is the steering to
        // move, b the steering to stop and c the speed to stop.
        float a = 2.0f, b = 3.0f, c = 0.7f;
        return oBase.xCPosRotGo::Serialize(saver) && saver.Serialize(oBase.m_oRVOSettings, "") &&
               saver.Serialize(a, "") && saver.Serialize(b, "") && saver.Serialize(c, "");
    }));
    EXPECT_FLOAT_EQ(oScene.m_fRadius, 1.0f);
    EXPECT_FLOAT_EQ(oScene.m_fMinSteeringToMove, 2.0f);
    // Not among the values written above, so the default of 1 has to survive the load.
    EXPECT_FLOAT_EQ(oScene.m_fMinSpeedToMove, 1.0f);
    EXPECT_FLOAT_EQ(oScene.m_fMaxSteeringToStop, 3.0f);
    EXPECT_FLOAT_EQ(oScene.m_fMaxSpeedToStop, 0.7f);
}

// Three draws per node; the agent alone by default, its best velocity kept.
TEST(xRVOTestGoTest, TheBenchSolvesForItsAgentAndMovesNothing)
{
    xCRVOTestGo oAlone;
    oAlone.GameStart();
    oAlone.GameUpdate(xSTime());
    EXPECT_EQ(oAlone.GetSpawned().GetCount(), 0u);
    // With no node to avoid, the best velocity has to point ahead along Z at between 2 and 3.
    EXPECT_NEAR(oAlone.GetSolver().GetBestVelocity().m_fZ, 2.5f, 0.5f);
    oAlone.GameStop();

    xCRVOTestGo oBench;
    oBench.m_uGpnCount = 20;
    srand48(5);
    oBench.GameStart();
    // Seeding again with 5 replays the numbers the bench drew in GameStart, so the loop can work
    // out each node for itself.
    srand48(5);
    for (xCGlobalPositioningNode const* pNode : oBench.GetSpawned())
    {
        // Each node takes three draws in a fixed order: position angle, distance, velocity angle.
        // One draw more or less would shift all later nodes. A draw of 250 gives 0.25 of a turn,
        // where the sine is 1 and the node lies at its full distance along X.
        float const fTheta = float(lrand48() % 1000) * 0.001f * 6.2831855f;
        float const fR = 10.0f * (float(lrand48() % 1000) * 0.001f);
        float const fPhi = float(lrand48() % 1000) * 0.001f * 6.2831855f;
        EXPECT_NEAR(pNode->m_v3Position.m_fX, std::sin(fTheta) * fR, 1e-4f);
        // The nodes move at speed 5, and the third draw gives only the direction.
        EXPECT_NEAR(pNode->m_v3Velocity.m_fZ, std::cos(fPhi) * 5.0f, 1e-4f);
    }
    std::vector<xCVec3> const aBefore = Positions(oBench.GetSpawned());
    oBench.GameUpdate(xSTime());
    // aBefore holds copies, so this compares exact positions from before and after the update.
    EXPECT_EQ(Positions(oBench.GetSpawned()), aBefore);
    oBench.GameStop();
}
