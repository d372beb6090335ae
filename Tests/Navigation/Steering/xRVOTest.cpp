// Velocity obstacles: no obstacle keeps the target velocity, the cap of 100
// obstacles, cells beyond the reach never picked, overlapping agents pay a
// penetration everywhere, the first grid's span and the settings' old minors.
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"
#include "Common/Navigation/Steering/xRVO.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// An agent of radius 0.5 and top speed 2 that wants to go along +z at full speed, together with
// the neighbours it has to avoid. Tests add the nodes first, then compute the obstacles, then ask
// for the best velocity.
struct xSAgent
{
    xSAgent()
    {
        m_oResult.SetSettings(m_oSettings);
        m_oResult.m_fRadius = 0.5f;
        m_oResult.SetVelocityMax(2.0f);
        m_oResult.SetTargetVelocity(xCVec3(0.0f, 0.0f, 2.0f));
    }
    // Each node is allocated on its own, so the raw pointers in m_vNodes stay valid when m_vpNodes
    // grows. With a radius of 0 SetRadius is not called and the node has only a position.
    xCGlobalPositioningNode const& AddNode(xCVec3 const& p, float radius)
    {
        m_vpNodes.push_back(std::make_unique<xCGlobalPositioningNode>());
        m_vpNodes.back()->SetPosition(p);
        if (radius > 0.0f)
            m_vpNodes.back()->SetRadius(radius);
        m_vNodes.AddCopy(m_vpNodes.back().get());
        return *m_vpNodes.back();
    }
    xCRVOSettings m_oSettings;
    xCRVOResult m_oResult;
    // Owns the nodes. m_vNodes below only points to them and is destroyed first, because members
    // go in reverse order of declaration.
    std::vector<std::unique_ptr<xCGlobalPositioningNode>> m_vpNodes;
    xCTVector<xCGlobalPositioningNode const*> m_vNodes;
};
} // namespace

TEST(xRVOTest, WithoutObstaclesTheTargetVelocityAndTheCapOf100)
{
    xSAgent oAgent;
    // The node stands right in the way, 3 ahead, but it has no radius and so makes no obstacle.
    oAgent.AddNode(xCVec3(0, 0, 3), 0.0f);
    oAgent.m_oResult.ComputeObstacles(oAgent.m_vNodes);
    EXPECT_EQ(oAgent.m_oResult.GetObstacleCount(), 0u);
    // With nothing to avoid, the target velocity (0, 0, 2) comes back unchanged instead of a
    // nearby grid cell.
    xCVec3 const v = oAgent.m_oResult.ComputeBestVelocity();
    EXPECT_FLOAT_EQ(v.m_fZ, 2.0f);

    xSAgent oMany;
    for (int i = 0; i < 120; ++i)
        oMany.AddNode(xCVec3(float(i), 0.0f, 5.0f), 0.4f);
    oMany.m_oResult.ComputeObstacles(oMany.m_vNodes);
    // All 120 nodes have a radius, so the 20 that are missing fall to the cap alone.
    EXPECT_EQ(oMany.m_oResult.GetObstacleCount(), 100u);
}

TEST(xRVOTest, TheGridsReachNoFurtherThanTheSpeedAndOverlapsPayEverywhere)
{
    xSAgent oAgent;
    // Slightly off the axis and with a radius, so the wanted path straight ahead is blocked and
    // the grids are really used.
    oAgent.AddNode(xCVec3(0.3f, 0.0f, 3.0f), 0.5f);
    oAgent.m_oResult.ComputeObstacles(oAgent.m_vNodes);
    ASSERT_EQ(oAgent.m_oResult.GetObstacleCount(), 1u);
    xCVec3 const v = oAgent.m_oResult.ComputeBestVelocity();
    // The first sample is the starting grid. Its samples exist only after ComputeBestVelocity has
    // run.
    xCRVOResultSample const& rFirst = oAgent.m_oResult.GetSamples()[0];
    // 7 cells of 2 V / 7 x 0.7: 1.4 V across, centred 30 % towards the target.
    EXPECT_NEAR(rFirst.m_fCellSize * 7.0f, 1.4f * 2.0f, 1e-4f);
    // 30 % of the target speed: 0.3 x 2 = 0.6. The cells are 2.8 / 7 = 0.4 wide.
    EXPECT_NEAR(rFirst.m_v3Centre.m_fZ, 0.6f, 1e-4f);
    for (unsigned i = 0; i < rFirst.m_voCells.GetCount(); ++i)
    {
        xCVec3 const p = rFirst.ComputeCellPosition(rFirst.GetCellCoord(i));
        if (p.GetNorm() > 2.0f + rFirst.m_fCellSize)
        {
            EXPECT_TRUE(rFirst.m_voCells[i].m_bInvalid) << i;
        }
    }
    // The pick may pass the top speed by no more than one cell: 2 + 0.4 = 2.4.
    EXPECT_LE(v.GetNorm(), 2.0f + rFirst.m_fCellSize);

    // Overlapping the agent: every scored cell has a penetration cost.
    xSAgent oOverlap;
    // The node is about 0.28 from the origin while the two radii add up to 1.5, so no choice of
    // velocity avoids the contact.
    oOverlap.AddNode(xCVec3(0.2f, 0.0f, 0.2f), 1.0f);
    oOverlap.m_oResult.ComputeObstacles(oOverlap.m_vNodes);
    oOverlap.m_oResult.ComputeBestVelocity();
    // Goes through all the grids, not just the first. Invalid cells are passed over, as only
    // scored ones must carry the cost.
    for (xCRVOResultSample const& rSample : oOverlap.m_oResult.GetSamples())
        for (xCRVOResultCell const& rCell : rSample.m_voCells)
            if (!rCell.m_bInvalid)
            {
                EXPECT_GT(rCell.m_fPenetration, 0.0f);
            }
}

TEST(xRVOTest, OldAndDamagedSettings)
{
    using xTToken = xCTestRecordSerializer::xSToken;
    // A float token takes its value through m_dValue after construction, while the integer and
    // bool tokens take theirs in the constructor.
    auto Float = [](float f) {
        xTToken oToken(xCTestRecordSerializer::eFloat, "");
        oToken.m_dValue = f;
        return oToken;
    };
    auto UInt = [](unsigned u) { return xTToken(xCTestRecordSerializer::eUInt, "", u); };
    xTToken const oBool(xCTestRecordSerializer::eBool, "", 1);
    // Minor 4: three weights, the cells, a dropped bool, the steps; the bias stays.
    xCRVOSettings oFour;
    // The qualified call bypasses the settings' own override and writes just the base part. The
    // tokens stand for the fields after it, so their order must be the one the loader reads for
    // that minor.
    ASSERT_TRUE(xLoadRecordedAsMinor(
        oFour, 4, [](xISerializer& saver) { return xCRVOSettings().xISerializable::Serialize(saver); },
        {Float(1.0f), Float(2.0f), Float(3.0f), UInt(9), oBool, UInt(2)}));
    EXPECT_FLOAT_EQ(oFour.m_fTOIWeight, 1.0f);
    EXPECT_EQ(oFour.m_uCellSideCount, 9u);
    EXPECT_EQ(oFour.m_uAdaptiveIteration, 2u);
    // The record holds no bias, so this is the value a new settings object starts with.
    EXPECT_FLOAT_EQ(oFour.m_fBiasRatio, 0.7f);
    // Minor 9 asking for huge grids and no scale: capped.
    xCRVOSettings oDamaged;
    // The counts 100000 and 1000 are cut to their maximums, and a scale of 0 is raised to 0.1. The
    // load itself still succeeds: bad values are corrected, not refused.
    ASSERT_TRUE(xLoadRecordedAsMinor(
        oDamaged, 9, [](xISerializer& saver) { return xCRVOSettings().xISerializable::Serialize(saver); },
        {Float(1), Float(1), Float(1), Float(1), Float(1), Float(1), UInt(100000), Float(0.7f), UInt(1000),
         Float(0.0f)}));
    EXPECT_EQ(oDamaged.m_uCellSideCount, xCRVOSettings::c_uMaxCellSideCount);
    EXPECT_EQ(oDamaged.m_uAdaptiveIteration, xCRVOSettings::c_uMaxAdaptiveIteration);
    EXPECT_FLOAT_EQ(oDamaged.m_fVelocityScale, 0.1f);
}

// Cells are scored four at a time: a cell scored alone, with its group's
// other lanes repeating it, keeps every cost it had beside its neighbours.
TEST(xRVOTest, ACellScoredAloneMatchesItsGrid)
{
    xSAgent oAgent;
    oAgent.AddNode(xCVec3(0.3f, 0.0f, 2.0f), 0.5f);
    oAgent.AddNode(xCVec3(-1.0f, 0.0f, 1.0f), 0.4f);
    // back() is the node just added, so this has to stand before the next AddNode. Its velocity
    // leads it across the agent's path.
    oAgent.m_vpNodes.back()->SetVelocity(xCVec3(1.0f, 0.0f, 0.0f));
    // This one overlaps: 0.6 away with radii of 0.5 + 0.4 = 0.9. The three nodes thus give a
    // standing, a moving and a touching obstacle.
    oAgent.AddNode(xCVec3(0.0f, 0.0f, 0.6f), 0.4f);
    // Differs from the target velocity, so the costs against the current and the target velocity
    // cannot be mixed up unnoticed.
    oAgent.m_oResult.SetCurrentVelocity(xCVec3(0.2f, 0.0f, 1.0f));
    oAgent.m_oResult.ComputeObstacles(oAgent.m_vNodes);
    ASSERT_EQ(oAgent.m_oResult.GetObstacleCount(), 3u);
    oAgent.m_oResult.ComputeBestVelocity();
    // The copy is scored again cell by cell, while the reference below keeps showing the grid as
    // it was first scored.
    xCRVOResultSample oCopy = oAgent.m_oResult.GetSamples()[0];
    xCRVOResultSample const& rGrid = oAgent.m_oResult.GetSamples()[0];
    unsigned uScored = 0;
    for (unsigned i = 0; i < oCopy.m_voCells.GetCount(); ++i)
    {
        oAgent.m_oResult.ComputeResultSampleCell(oCopy, i);
        xCRVOResultCell const &a = oCopy.m_voCells[i], &b = rGrid.m_voCells[i];
        ASSERT_EQ(a.m_bInvalid, b.m_bInvalid) << i;
        uScored += a.m_bInvalid ? 0 : 1;
        // The costs are compared exactly, without a tolerance: a cell's lane and its neighbours
        // must not change even the last bit.
        EXPECT_EQ(a.m_fPenetration, b.m_fPenetration) << i;
        EXPECT_EQ(a.m_fTOI, b.m_fTOI) << i;
        EXPECT_EQ(a.m_fSide, b.m_fSide) << i;
        EXPECT_EQ(a.m_fDVel, b.m_fDVel) << i;
        EXPECT_EQ(a.m_fDCurVel, b.m_fDCurVel) << i;
        EXPECT_EQ(a.m_fDNormVel, b.m_fDNormVel) << i;
        EXPECT_EQ(a.m_fTotal, b.m_fTotal) << i;
    }
    // Makes sure the comparison met enough scored cells; a grid of invalid cells would otherwise
    // pass with nothing checked.
    EXPECT_GT(uScored, 20u);
}
