// The game's view culler: the occluders in view that no other one hides,
// chosen at every Setup, and the three culling tests.
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Volumes/xPlane.h"
#include "Game/Render/xKmViewRenderCuller.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmSceneMembers.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
xCBox3 Box(float x0, float x1) { return xCBox3(xCVec3(x0, -1.0f, -1.0f), xCVec3(x1, 1.0f, 1.0f)); }

// A wall across x: it hides the slab from its far face to hiddenTo.
class xCFakeOccluder : public xIKmSceneOccluder
{
public:
    xCFakeOccluder(float x0, float x1, float hiddenTo, bool builds = true)
        : m_b3Box(Box(x0, x1)), m_fHiddenTo(hiddenTo), m_bBuilds(builds)
    {
    }
    xCBox3 GetOccluderBox() const override { return m_b3Box; }
    bool BuildOccluder(xCPlaneSet& planes, xCVec3 const&) const override
    {
        if (!m_bBuilds)
            return false;
        planes.SetCount(6);
        planes.SetPlane(0, xCPlane(xCVec3(1, 0, 0), m_fHiddenTo));
        planes.SetPlane(1, xCPlane(xCVec3(-1, 0, 0), -m_b3Box.m_v3Max.m_fX));
        planes.SetPlane(2, xCPlane(xCVec3(0, 1, 0), 5.0f));
        planes.SetPlane(3, xCPlane(xCVec3(0, -1, 0), 5.0f));
        planes.SetPlane(4, xCPlane(xCVec3(0, 0, 1), 5.0f));
        planes.SetPlane(5, xCPlane(xCVec3(0, 0, -1), 5.0f));
        return true;
    }

private:
    xCBox3 m_b3Box;
    float m_fHiddenTo;
    bool m_bBuilds;
};

class xCKmViewRenderCullerTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        // Everything beyond x = 50 is out of view.
        m_oFrustum.SetCount(1);
        m_oFrustum.SetPlane(0, xCPlane(xCVec3(1, 0, 0), 50.0f));
    }
    void TearDown() override
    {
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // Registered in reverse, so that the culler's Setup walks them in the order given.
    void Register(std::initializer_list<xCFakeOccluder*> occluders)
    {
        for (auto it = std::rbegin(occluders); it != std::rend(occluders); ++it)
            m_pScene->RegisterOccluder(**it);
    }
    void SetUpCuller(xCKmViewRenderCuller& culler)
    {
        culler.Setup(xCMatrix4::Identity, m_oFrustum, xCVec3(-10.0f, 0.0f, 0.0f), 0.1f, 1000.0f);
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCFrustum m_oFrustum;
};
} // namespace

TEST_F(xCKmViewRenderCullerTest, AnOccluderBehindAKeptOneIsDroppedAndOneThatHidesAKeptOneReplacesIt)
{
    xCFakeOccluder oFront(0.0f, 1.0f, 20.0f);
    xCFakeOccluder oBehind(5.0f, 6.0f, 30.0f);
    xCKmViewRenderCuller oCuller(*m_pScene);
    Register({&oFront, &oBehind});
    SetUpCuller(oCuller);
    ASSERT_EQ(oCuller.GetOccluderPlaneSets().GetCount(), 1u);
    // Only the front wall's slab hides: x = 25 is beyond it.
    EXPECT_TRUE(oCuller.IsBoxCulled(Box(10.0f, 11.0f)));
    EXPECT_FALSE(oCuller.IsBoxCulled(Box(25.0f, 26.0f)));

    // The other way round: the far wall is kept first, then the front one
    // hides it and takes its place.
    m_pScene->UnregisterOccluder(oFront);
    m_pScene->UnregisterOccluder(oBehind);
    Register({&oBehind, &oFront});
    SetUpCuller(oCuller);
    ASSERT_EQ(oCuller.GetOccluderPlaneSets().GetCount(), 1u);
    EXPECT_FALSE(oCuller.IsBoxCulled(Box(25.0f, 26.0f)));
    EXPECT_TRUE(oCuller.IsBoxCulled(Box(3.0f, 4.0f)));
    m_pScene->UnregisterOccluder(oFront);
    m_pScene->UnregisterOccluder(oBehind);
}

TEST_F(xCKmViewRenderCullerTest, OccludersOutOfViewOrWithoutPlanesAreLeftOutAndTheTestsCullBothWays)
{
    xCFakeOccluder oOutOfView(60.0f, 61.0f, 100.0f);
    xCFakeOccluder oNoPlanes(0.0f, 1.0f, 20.0f, false);
    xCFakeOccluder oWall(0.0f, 1.0f, 20.0f);
    xCKmViewRenderCuller oCuller(*m_pScene);
    Register({&oOutOfView, &oNoPlanes});
    SetUpCuller(oCuller);
    EXPECT_EQ(oCuller.GetOccluderPlaneSets().GetCount(), 0u);
    EXPECT_FALSE(oCuller.IsBoxCulled(Box(10.0f, 11.0f)));

    Register({&oWall});
    SetUpCuller(oCuller);
    ASSERT_EQ(oCuller.GetOccluderPlaneSets().GetCount(), 1u);
    // Outside the view, wholly behind the wall, across its slab's edge, in front.
    EXPECT_TRUE(oCuller.IsBoxCulled(Box(55.0f, 56.0f)));
    EXPECT_TRUE(oCuller.IsBoxCulled(Box(10.0f, 11.0f)));
    EXPECT_FALSE(oCuller.IsBoxCulled(Box(19.0f, 21.0f)));
    EXPECT_FALSE(oCuller.IsBoxCulled(Box(-5.0f, -4.0f)));
    EXPECT_TRUE(oCuller.IsSphereCulled(xCVec3(55.0f, 0.0f, 0.0f), 1.0f));
    EXPECT_TRUE(oCuller.IsSphereCulled(xCVec3(10.0f, 0.0f, 0.0f), 1.0f));
    EXPECT_FALSE(oCuller.IsSphereCulled(xCVec3(-5.0f, 0.0f, 0.0f), 1.0f));
    EXPECT_TRUE(oCuller.IsConeCulled(xCVec3(10.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), 2.0f, 0.2f));
    EXPECT_FALSE(oCuller.IsConeCulled(xCVec3(-5.0f, 0.0f, 0.0f), xCVec3(1.0f, 0.0f, 0.0f), 2.0f, 0.2f));
    for (xCFakeOccluder* pOccluder : {&oOutOfView, &oNoPlanes, &oWall})
        m_pScene->UnregisterOccluder(*pOccluder);
}
