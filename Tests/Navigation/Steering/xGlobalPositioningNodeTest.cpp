// Global positioning nodes: kind filters, the pruning walk, the horizontal
// measures and a table of cone and line tests.
#include "Common/Navigation/Steering/xGlobalPositioningNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using xTResult = xCGlobalPositioningNode::xTResult;

// Sets the position in place and returns the same node, so a call can go straight on to a field or
// to SetRadius. The height is always 0.
xCGlobalPositioningNode& At(xCGlobalPositioningNode& node, float x, float z)
{
    node.SetPosition(xCVec3(x, 0.0f, z));
    return node;
}
} // namespace

TEST(xGlobalPositioningNodeTest, KindsFilterAndPositionedParentsPrune)
{
    // The nodes are locals that the tree links by address, which is why the test detaches them all
    // before it ends.
    xCGlobalPositioningNode oRoot, oGroup, oInside, oBehind, oNever;
    At(oGroup, 20.0f, 0.0f);
    At(oInside, 1.0f, 0.0f);
    At(oBehind, 2.0f, 0.0f);
    // At 1.5 this node is well inside the radius of 5 used below, so only its kind can keep it out
    // of the result.
    At(oNever, 1.5f, 0.0f).m_iKind = xCGlobalPositioningNode::c_iNeverMatches;
    oRoot.AttachChild(oInside);
    oRoot.AttachChild(oNever);
    oRoot.AttachChild(oGroup);
    // Inside the query, but under a parent whose position is outside it.
    oGroup.AttachChild(oBehind);
    // The relation holds over more than one level: oBehind hangs under oGroup, and oGroup under
    // oRoot.
    EXPECT_TRUE(oBehind.IsChildOf(oRoot));

    xTResult vFound;
    // Of the five nodes, oGroup at 20 fails the radius of 5 and takes oBehind at 2 with it, and
    // oNever is dropped by its kind. That leaves the root and oInside.
    oRoot.GetAllGpnAroundPos(vFound, nullptr, nullptr, xCVec3::Null, 5.0f, false);
    // The root has no position: it passes, and is collected.
    ASSERT_EQ(vFound.GetCount(), 2u);
    EXPECT_EQ(vFound[0], &oRoot);
    EXPECT_EQ(vFound[1], &oInside);

    int aiKinds[] = {-1};
    xCGlobalPositioningNode::xTKinds const oKinds(aiKinds, 1);
    vFound.Clear();
    // No distance is tested here, so oGroup and oBehind come back as well: five nodes less oNever
    // make 4.
    oRoot.GetAllGpn(vFound, nullptr, &oKinds);
    EXPECT_EQ(vFound.GetCount(), 4u);
    // A list that is given but empty lets no node through, not even the root.
    xCGlobalPositioningNode::xTKinds const oNone;
    vFound.Clear();
    oRoot.GetAllGpn(vFound, nullptr, &oNone);
    EXPECT_TRUE(vFound.IsEmpty());

    // The newest child first.
    EXPECT_EQ(oRoot.GetChildren().GetFirst(), &oGroup);
    // Undoes the links while both ends still exist, starting with the deepest one.
    oGroup.DetachChild(oBehind);
    oRoot.DetachChild(oGroup);
    oRoot.DetachChild(oNever);
    oRoot.DetachChild(oInside);
}

TEST(xGlobalPositioningNodeTest, MeasuresAndGroups)
{
    xCGlobalPositioningNode oNode;
    // The node has neither position nor radius yet, and -1 stands for "no distance". Callers must
    // not take it for a very near point.
    EXPECT_FLOAT_EQ(oNode.GetDistanceX0Z(xCVec3(1.0f, 0.0f, 0.0f)), -1.0f);
    // Without children the node still gets a radius, of 0, but its position stays unset. The two
    // flags therefore have to be checked separately.
    oNode.UpdatePosAndRadiusFromChild();
    EXPECT_TRUE(oNode.m_bHasRadius);
    EXPECT_FLOAT_EQ(oNode.m_fRadius, 0.0f);
    EXPECT_FALSE(oNode.m_bHasPosition);

    xCGlobalPositioningNode oA, oB;
    // oA is a disc from x = 1 to x = 3, oB a bare point at x = -2.
    At(oA, 2.0f, 0.0f).SetRadius(1.0f);
    At(oB, -2.0f, 0.0f);
    oNode.AttachChild(oA);
    oNode.AttachChild(oB);
    int iDetached = 0;
    struct xSCounter
    {
        int* m_pCount;
        void Count(xCGlobalPositioningNode&) { ++*m_pCount; }
    } oCounter{&iDetached};
    // Binds the counter object and its member function, so the counter must outlive the detach
    // calls below.
    oA.AddDetachNotification(xCGlobalPositioningNode::xTNotification(&oCounter, &xSCounter::Count));
    // The centre is the middle of the two positions, (2 - 2) / 2 = 0, and the children's radii do
    // not shift it. The radius then reaches the farthest edge: oA gives 2 + 1 = 3, oB only 2.
    oNode.UpdatePosAndRadiusFromChild();
    EXPECT_FLOAT_EQ(oNode.m_v3Position.m_fX, 0.0f);
    EXPECT_FLOAT_EQ(oNode.m_fRadius, 3.0f);
    // The height of 7 does not count, and the distance runs from the edge of the disc: 5 - 2 - 1 =
    // 2.
    EXPECT_FLOAT_EQ(oA.GetDistanceX0Z(xCVec3(5.0f, 7.0f, 0.0f)), 2.0f);
    // Between two nodes the radii come off the centre distance: 4 - 1 - 0 = 3.
    EXPECT_FLOAT_EQ(oA.GetDistanceX0Z(oB), 3.0f);
    oNode.DetachChild(oA);
    // Detaching a node that is no longer a child does nothing and notifies nobody, so the count
    // stays at 1.
    oNode.DetachChild(oA);
    EXPECT_EQ(iDetached, 1);
    oNode.DetachChild(oB);
}

TEST(xGlobalPositioningNodeTest, ConeAndLineTests)
{
    float const c_fQuarter = 0.785398f;
    struct xSCone
    {
        float m_fX, m_fZ, m_fRadius, m_fMin, m_fMax;
        bool m_bIn;
        char const* m_szWhy;
    };
    // Apex at the origin, looking along +z, half angle 45 degrees.
    for (xSCone const& c : {
             // The point (5, 1) is about 79 degrees off the axis. It lies (5 - 1) / sqrt(2) = 2.83
             // from the cone's edge, so a radius of 3 reaches in. At z = 12 a radius of 2.5 comes
             // back to 9.5, under the maximum of 10. At 0.5 the disc ends 1.5 from the apex: short
             // of a minimum of 3, but past a minimum of 1.
             xSCone{0.0f, 5.0f, 0.0f, 0.0f, 10.0f, true, "on the axis"},
             xSCone{5.0f, 1.0f, 0.0f, 0.0f, 10.0f, false, "outside the angle"},
             xSCone{5.0f, 1.0f, 3.0f, 0.0f, 10.0f, true, "outside the angle, but its disc reaches in"},
             xSCone{0.0f, 12.0f, 0.0f, 0.0f, 10.0f, false, "beyond the maximum"},
             xSCone{0.0f, 12.0f, 2.5f, 0.0f, 10.0f, true, "beyond the maximum, its disc within it"},
             xSCone{0.0f, 0.5f, 1.0f, 0.0f, 10.0f, true, "the apex inside its disc"},
             xSCone{0.0f, 0.5f, 1.0f, 3.0f, 10.0f, false, "its disc wholly inside the minimum"},
             xSCone{0.0f, -0.5f, 1.0f, 1.0f, 10.0f, true, "the apex inside, the disc past the minimum"},
             xSCone{0.0f, 5.0f, 0.0f, 0.0f, 0.0f, false, "a maximum of 0"},
         })
    {
        xCGlobalPositioningNode oNode;
        At(oNode, c.m_fX, c.m_fZ);
        // Rows with radius 0 leave the radius unset, so they test a node that has only a position.
        if (c.m_fRadius > 0.0f)
            oNode.SetRadius(c.m_fRadius);
        EXPECT_EQ(oNode.TestGpnInCone(xCVec3::Null, xCVec3(0.0f, 0.0f, 1.0f), c.m_fMin, c.m_fMax, c_fQuarter, false),
                  c.m_bIn)
            << c.m_szWhy;
    }
    // Half the width is 1. A node at x = 1.5 with radius 1 comes as near as 0.5 and counts. At z =
    // -1.5 the same radius ends at -0.5, still before the start, while at 10.5 it comes back to
    // 9.5.
    struct xSLine
    {
        float m_fX, m_fZ, m_fRadius;
        bool m_bIn;
        char const* m_szWhy;
    };
    // From the origin to (0, 0, 10), width 2.
    for (xSLine const& c : {xSLine{0.5f, 5.0f, 0.0f, true, "within half the width"},
                            xSLine{1.5f, 5.0f, 0.0f, false, "beyond half the width"},
                            xSLine{1.5f, 5.0f, 1.0f, true, "beyond it, its radius reaching in"},
                            xSLine{0.0f, -1.0f, 0.0f, false, "behind the start"},
                            xSLine{0.0f, 11.0f, 0.0f, false, "past the end"},
                            xSLine{0.0f, 0.5f, 1.0f, true, "on the line by the start, its radius past the start"},
                            xSLine{0.0f, -0.5f, 1.0f, true, "behind the start, its radius reaching it"},
                            xSLine{0.0f, -1.5f, 1.0f, false, "behind the start beyond its radius"},
                            xSLine{0.0f, 10.5f, 1.0f, true, "past the end, its radius reaching it"}})
    {
        xCGlobalPositioningNode oNode;
        At(oNode, c.m_fX, c.m_fZ);
        if (c.m_fRadius > 0.0f)
            oNode.SetRadius(c.m_fRadius);
        // The second vector is the end point of the line, not a direction as in the cone test.
        EXPECT_EQ(oNode.TestGpnInLine(xCVec3::Null, xCVec3(0.0f, 0.0f, 10.0f), 2.0f, false), c.m_bIn) << c.m_szWhy;
    }
}
