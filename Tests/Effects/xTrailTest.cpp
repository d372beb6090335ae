// Trails fed by emit points (dragging, new segments, recycling, dying
// points, released trails), their mesh and stored form, and ropes relaxing
// between their ends.
#include "Common/Effects/Trails/xTrailGraphic3dObject.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// An object on a node of a graph whose scheduler the test runs.
template <class T>
class xCTrailFixture : public ::testing::Test
{
protected:
    // The graph knows its scheduler before the node and the object are attached to it. Both are
    // made with new and handed on, so the fixture keeps plain pointers and deletes neither.
    void SetUp() override
    {
        xStartReflectionForTests();
        m_pGraph->SetScheduler(&m_oScheduler);
        m_pNode = new xCBasic3dGraphNode();
        m_pGraph->GrabRootNode().AttachChild(*m_pNode);
        m_pObject = new T();
        m_pNode->AttachObject(*m_pObject);
    }
    void Step(float delta = 0.1f)
    {
        m_oTime.Increment(delta);
        m_oScheduler.Run(m_oTime);
    }

    // Declared before the graph, so it is destroyed after it: the graph has been given a pointer
    // to the scheduler.
    xCScheduler m_oScheduler;
    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    xCBasic3dGraphNode* m_pNode = nullptr;
    T* m_pObject = nullptr;
    xSTime m_oTime;
};

using xTrailObjectTest = xCTrailFixture<xCTrailGraphic3dObject>;
using xRopeObjectTest = xCTrailFixture<xCRopeTrail3dObject>;
} // namespace

TEST_F(xTrailObjectTest, AMovingPointDragsItsLastPointThenAddsSegmentsAndRecyclesTheOldest)
{
    // A life of 100 s outlasts the roughly 10 s of steps below, so no point dies here and the
    // count changes through segments and recycling alone.
    auto& rPoint = m_pObject->AddEmitPoint(100.0f, 0.0f);
    rPoint.SetPos(xCVec3(0.0f, 0.0f, 0.0f));
    Step();
    xCTrail& rTrail = *rPoint.m_pTrail;
    ASSERT_EQ(rTrail.m_vPoints.GetCount(), 2u);
    // Under the segment length: the last point follows.
    rPoint.SetPos(xCVec3(9.0f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(rTrail.m_vPoints.GetCount(), 2u);
    EXPECT_EQ(rTrail.m_vPoints[1].m_v3Pos, xCVec3(9.0f, 0.0f, 0.0f));
    // Past it: one point more.
    rPoint.SetPos(xCVec3(11.0f, 0.0f, 0.0f));
    Step();
    // The length counts from the point before the last. From (9, 0, 0) the move is only 2, but
    // from the first point at 0 it is 11, past a limit that lies between 9 and 11.
    EXPECT_EQ(rTrail.m_vPoints.GetCount(), 3u);
    // A turn of the side vector also makes a segment.
    rPoint.m_v3Side = xCVec3(0.0f, 0.0f, 1.0f);
    Step();
    EXPECT_EQ(rTrail.m_vPoints.GetCount(), 4u);
    for (int i = 1; rTrail.m_vPoints.GetCount() < 100; ++i)
    {
        rPoint.SetPos(xCVec3(11.0f + 11.0f * float(i), 0.0f, 0.0f));
        Step();
    }
    // Read before the next step, because recycling moves the second-oldest point to index 0.
    xCVec3 const v3Second = rTrail.m_vPoints[1].m_v3Pos;
    rPoint.SetPos(rPoint.m_v3Pos + xCVec3(11.0f, 0.0f, 0.0f));
    Step();
    EXPECT_EQ(rTrail.m_vPoints.GetCount(), 100u);
    EXPECT_EQ(rTrail.m_vPoints[0].m_v3Pos, v3Second) << "the oldest went to the end";
    // Each trail of n points is a strip of n - 1 quads.
    xCMeshBuffer const* const pBuffer = m_pObject->GetMeshBuffer();
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(pBuffer->GetTriMesh().GetNbTriangles(), 2u * 99u);
    EXPECT_EQ(pBuffer->GetStreamMask(), c_oITrailGraphic3dObjectMeshFlags);
}

TEST_F(xTrailObjectTest, DeadPointsLeaveOldestFirstAndAnEmptyReleasedTrailIsReused)
{
    auto& rPoint = m_pObject->AddEmitPoint(0.25f, 0.0f);
    rPoint.SetPos(xCVec3(0.0f, 0.0f, 0.0f));
    Step();
    rPoint.SetPos(xCVec3(20.0f, 0.0f, 0.0f));
    Step();
    xCTrail* const pTrail = rPoint.m_pTrail;
    ASSERT_EQ(pTrail->m_vPoints.GetCount(), 3u);
    // Released: the trail stays until its points die.
    m_pObject->RemoveEmitPoint(rPoint, false);
    EXPECT_EQ(m_pObject->GetTank().GetReleasedCount(), 1u);
    EXPECT_EQ(m_pObject->GetTank().GetTrails().GetCount(), 1u);
    // It loses one point a step once its two oldest are dead, and its last
    // two together.
    unsigned uLast = pTrail->m_vPoints.GetCount();
    // The points live 0.25 s and a step is 0.1 s, so a few steps suffice; the 20 keep a trail that
    // did not empty from looping for good.
    for (int i = 0; i < 20 && uLast != 0; ++i)
    {
        Step();
        unsigned const uNow = pTrail->m_vPoints.GetCount();
        EXPECT_TRUE(uNow == uLast || uNow + 1 == uLast || (uLast == 2 && uNow == 0)) << uLast << " then " << uNow;
        if (uNow + 1 == uLast)
        {
            // A dead oldest point stays while the next one lives, since the drawn tail starts
            // between the two; it goes once the next is dead as well.
            EXPECT_LE(pTrail->m_vPoints[0].m_fLife, 0.0f) << "the new oldest was dead too";
        }
        uLast = uNow;
    }
    EXPECT_TRUE(pTrail->m_vPoints.IsEmpty());
    auto& rNext = m_pObject->AddEmitPoint(1.0f, 0.5f);
    // The released trail is empty, so the new point gets the same object back with its own damping
    // set in it.
    EXPECT_EQ(rNext.m_pTrail, pTrail);
    EXPECT_EQ(pTrail->m_fDamping, 0.5f);
    EXPECT_EQ(m_pObject->GetTank().GetReleasedCount(), 0u);
    m_pObject->RemoveEmitPoint(rNext, true);
    EXPECT_TRUE(m_pObject->GetTank().GetTrails().IsEmpty());
}

TEST(xTrailTankTest, ADeadFirstPointIsDrawnWhereTheLifeCrossesZero)
{
    xStartReflectionForTests();
    xCTrailTank oTank;
    xCTrail& rTrail = oTank.AddTrail();
    rTrail.m_fLifeTime = 2.0f;
    xCTrailPoint oPoint;
    // The first point is dead by 1 s and the next has 1 s left, so the life crosses zero halfway
    // between x = 0 and x = 4, at x = 2.
    oPoint.m_fLife = -1.0f;
    rTrail.InsertLastPoint(oPoint);
    oPoint.m_v3Pos = xCVec3(4.0f, 0.0f, 0.0f);
    oPoint.m_fLife = 1.0f;
    rTrail.InsertLastPoint(oPoint);
    oPoint.m_v3Pos = xCVec3(8.0f, 0.0f, 0.0f);
    oPoint.m_fLife = 2.0f;
    rTrail.InsertLastPoint(oPoint);
    xSTriangleMesh oMesh;
    xCBox3 oBox;
    oTank.BuildTriangleMesh(oMesh, oBox);
    // Each point gives two vertices, one on either side at y = 1 and y = -1, which makes 6; three
    // points are two quads, hence 4 triangles.
    ASSERT_EQ(oMesh.GetNbVertices(), 6u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 4u);
    xSVertex const* const pVertices = oMesh.GetVertices().GetData();
    EXPECT_EQ(pVertices[0].m_v3Position, xCVec3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(pVertices[1].m_v3Position, xCVec3(2.0f, -1.0f, 0.0f));
    // The first coordinate is life over life time: 0 where the life crosses zero, 1 / 2 = 0.5 at
    // the second point and 2 / 2 = 1 at the last. The second is 1 on the first vertex of a pair
    // and 0 on the other.
    EXPECT_EQ(pVertices[0].m_v2TexCoord, xCVec2(0.0f, 1.0f));
    EXPECT_EQ(pVertices[3].m_v2TexCoord, xCVec2(0.5f, 0.0f));
    EXPECT_EQ(pVertices[5].m_v2TexCoord, xCVec2(1.0f, 0.0f));
    EXPECT_EQ(oBox.m_v3Max, xCVec3(8.0f, 1.0f, 0.0f));
}

TEST(xTrailTankTest, TheStoredFormKeepsPointsButNotSpeedsAndRefusesAbsurdCounts)
{
    xStartReflectionForTests();
    xCTrailTank oSource;
    xCTrail& rTrail = oSource.AddTrail();
    xCTrailPoint oPoint;
    oPoint.m_v3Pos = xCVec3(1.0f, 2.0f, 3.0f);
    oPoint.m_v3Speed = xCVec3(5.0f, 0.0f, 0.0f);
    oPoint.m_fLife = 0.5f;
    rTrail.InsertLastPoint(oPoint);
    xCTestRecordSerializer oStream(true);
    ASSERT_TRUE(oSource.Serialize(oStream));
    oStream.StartLoading();
    xCTrailTank oLoaded;
    ASSERT_TRUE(xTestLoadAsMinor(oStream, oLoaded, 0, 0));
    ASSERT_TRUE(oLoaded.Serialize(oStream));
    ASSERT_EQ(oLoaded.GetTrails().GetCount(), 1u);
    xCTrailPoint const& rRead = oLoaded.GetTrails()[0]->m_vPoints[0];
    EXPECT_EQ(rRead.m_v3Pos, xCVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(rRead.m_v3Speed, xCVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rRead.m_fLife, 0.5f);
    EXPECT_EQ(oLoaded.m_iChangeCount, 1);

    // A trail count past any tank's.
    xCTestRecordSerializer oSaver(true);
    // Builds a record by hand in the order Serialize reads it: the base resource part, the bounds,
    // the trail count. The qualified call writes the base part alone.
    ASSERT_TRUE(oSource.xIResource::Serialize(oSaver));
    xCBox3 oBounds;
    ASSERT_TRUE(oBounds.Serialize(oSaver, ""));
    // No trail follows this count of 1,073,741,824, so Serialize has to refuse it and leave the
    // tank empty.
    oSaver.AddUInt(1u << 30);
    oSaver.StartLoading();
    xCTrailTank oDamaged;
    ASSERT_TRUE(xTestLoadAsMinor(oSaver, oDamaged, 0, 0));
    EXPECT_FALSE(oDamaged.Serialize(oSaver));
    EXPECT_TRUE(oDamaged.GetTrails().IsEmpty());
}

TEST_F(xRopeObjectTest, RopesRelaxByTheirTensionAndTheirEndsTakeTheInnerSides)
{
    // A rope needs both ends, so one point gives null.
    EXPECT_EQ(m_pObject->CreateRope(xCVec3(), xCVec3(), 1), nullptr);
    // Two points: no inner point; each end takes the other's side.
    xCRopeTrail3dObject::xCRope* const pShort = m_pObject->CreateRope(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), 2);
    ASSERT_NE(pShort, nullptr);
    pShort->m_pTrail->m_vPoints[1].m_v3Side = xCVec3(0.0f, 0.0f, 1.0f);
    Step(0.01f);
    // Both ends finish with the side set on point 1: the ends do not swap, the last one gets its
    // own side back from the first.
    EXPECT_EQ(pShort->m_pTrail->m_vPoints[0].m_v3Side, xCVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(pShort->m_pTrail->m_vPoints[1].m_v3Side, xCVec3(0.0f, 0.0f, 1.0f));

    struct xSCase
    {
        xCVec3 m_v3End;
        float m_fK;
    };
    float const d = 0.01f;
    // For ends 10 apart the factor is min(0.01 * 50, 1) = 0.5; for ends that coincide it is 3 *
    // 0.01 = 0.03.
    for (xSCase const& c : {xSCase{xCVec3(10.0f, 0.0f, 0.0f), std::min(d * 50.0f, 1.0f)}, xSCase{xCVec3(), 3.0f * d}})
    {
        xCRopeTrail3dObject::xCRope* const pRope = m_pObject->CreateRope(xCVec3(), c.m_v3End, 3);
        ASSERT_NE(pRope, nullptr);
        xCVec3 const v3Middle(5.0f, 5.0f, 0.0f);
        pRope->m_pTrail->m_vPoints[1].m_v3Pos = v3Middle;
        Step(d);
        // The middle point moves by that factor towards the mean of its neighbours: (5, 5, 0)
        // becomes (5, 2.5, 0) in the first case and (4.85, 4.85, 0) in the second.
        xCVec3 const v3Expected = (xCVec3() + c.m_v3End) * (c.m_fK / 2.0f) + v3Middle * (1.0f - c.m_fK);
        EXPECT_NEAR((pRope->m_pTrail->m_vPoints[1].m_v3Pos - v3Expected).GetNorm(), 0.0f, 1e-4f);
        m_pObject->DestroyRope(*pRope);
    }
}
