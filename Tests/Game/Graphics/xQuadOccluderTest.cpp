// Quad occluders on a view layer culling through the occlusion context: the
// hidden volumes kept for a view, what they cull, and the occluders' listing
// with the context.
#include "Common/Game/Graphics/xOcclusionSceneContext.h"
#include "Common/Game/Graphics/xQuadOccluderGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Places quad occluders in a level seen from z = 10 and checks which hidden volumes the occlusion
// context's culler keeps and what they cull. AddOccluder fills the level; SetUpView then puts the
// level into the scene, updates the view layer and returns the culler that SetUp shared between
// that layer and the context. The plane sets read by a test are therefore those of its last
// SetUpView call. The other tests look at the occluder itself: its listing with the context, its
// stored form and its drawing.
constexpr float c_fHalfSqrt2 = 0.70710678f;

class xCQuadOccluderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    void SetUp() override
    {
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->AddSceneContext(m_oContext);
        m_pLevel = std::make_unique<xCGameLevel>();
        m_oView.SetSize(xCUInt2(800, 600));
        m_pLayer = &xTestAddSceneLayer(m_oPipeline, m_oCamera, xCVec3(0.0f, 0.0f, 10.0f), true);
        m_pLayer->SetSceneGraph(&m_oGraph);
        m_pLayer->SetCuller(&m_oContext.GrabCuller());
    }
    // Can be called from a test body and followed by SetUp for a fresh scene; it copes with a
    // level that was not added and a context that is already gone.
    void TearDown() override
    {
        m_pLayer->SetSceneGraph(nullptr);
        // The fixture owns the level through m_pLevel, so it leaves the scene before either of
        // them is destroyed.
        while (xCGameLevel* pLevel = m_pScene->GetLevels().GetFirst())
            m_pScene->RemoveLevel(*pLevel);
        // ListingWithTheContext removes the context itself; a second removal is not attempted.
        if (m_oContext.GetScene())
            m_pScene->RemoveSceneContext(m_oContext);
        m_pScene.reset();
        m_pLevel.reset();
    }

    // Nothing here deletes the new object, it is handed to the level. Call this before SetUpView,
    // which brings the level into the scene with the occluders it has by then.
    xCQuadOccluderGo& AddOccluder(xCVec3 const& pos, xCVec2 const& halfSize,
                                  xCQuaternion const& rot = xCQuaternion::Identity)
    {
        xCQuadOccluderGo* const pOccluder = new xCQuadOccluderGo();
        pOccluder->m_v2HalfSize = halfSize;
        pOccluder->SetInitialRot(rot);
        pOccluder->SetInitialPos(pos);
        m_pLevel->AddGameObject(*pOccluder);
        return *pOccluder;
    }
    // One frame's set-up of the view layer.
    xCPlanesetsRenderCuller const& SetUpView()
    {
        if (!m_pLevel->GetScene())
            m_pScene->AddLevel(*m_pLevel, true);
        m_pLayer->Update(m_oPipeline, m_oView);
        return m_oContext.GrabCuller();
    }
    static xCBox3 Cube(xCVec3 const& centre, float half)
    {
        return xCBox3(centre - xCVec3(half, half, half), centre + xCVec3(half, half, half));
    }

    // Declared first and so destroyed last: the scene and the layer both refer to it.
    xCOcclusionSceneContext m_oContext;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    xCRenderPipeline m_oPipeline;
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xCSceneGraph m_oGraph;
    xCViewRenderLayer* m_pLayer = nullptr;
};
} // namespace

TEST_F(xCQuadOccluderTest, WithoutOccludersOnlyTheFrustumCulls)
{
    xCPlanesetsRenderCuller const& rCuller = SetUpView();
    EXPECT_EQ(rCuller.GetPlaneSetCount(), 0u);
    EXPECT_FALSE(m_pLayer->GetCuller()->IsBoxCulled(Cube(xCVec3::Null, 0.5f)));
    // z = 30 is behind the eye at z = 10, the origin in front of it.
    EXPECT_TRUE(m_pLayer->GetCuller()->IsBoxCulled(Cube(xCVec3(0.0f, 0.0f, 30.0f), 0.5f)));
}

TEST_F(xCQuadOccluderTest, TheNearerOfTwoKeepsTheOnlyVolumeInEitherOrder)
{
    for (bool bNearFirst : {true, false})
    {
        // gtest has already run SetUp and will run TearDown after the body, so tearing down first
        // keeps the calls paired.
        TearDown();
        SetUp();
        // Seen from z = 10 the near quad covers the far one: the far corner (1, 1, 0) projects to
        // (0.5, 0.5) on the plane z = 5, inside the half size (4, 2). The far volume would hide
        // nothing more, so one plane set is expected.
        xCVec3 const vNear(0.0f, 0.0f, 5.0f);
        xCVec3 const vFar(0.0f, 0.0f, 0.0f);
        xCQuadOccluderGo& rFirst = AddOccluder(bNearFirst ? vNear : vFar, bNearFirst ? xCVec2(4, 2) : xCVec2(1, 1));
        AddOccluder(bNearFirst ? vFar : vNear, bNearFirst ? xCVec2(1, 1) : xCVec2(4, 2));
        xCPlanesetsRenderCuller const& rCuller = SetUpView();
        ASSERT_EQ(rCuller.GetPlaneSetCount(), 1u) << bNearFirst;
        // The kept volume is the nearer quad's: it hides a box just behind
        // the nearer quad's corner, which the farther one would not.
        EXPECT_TRUE(rCuller.GetPlaneSet(0).IsBoxInside(Cube(xCVec3(3.0f, 1.5f, 4.0f), 0.1f))) << bNearFirst;
        (void)rFirst;
    }
}

// The quaternion holds the sine and cosine of 45 degrees, which makes a turn of 90. It swings the
// half width 4 from X into Z, so the second quad spans z = 2 to 10 in the plane x = 0, where the
// eye lies too, and shows it no area.
TEST_F(xCQuadOccluderTest, OccludersOutOfViewOrEdgeOnGiveNoVolume)
{
    AddOccluder(xCVec3(1000.0f, 0.0f, 0.0f), xCVec2(4, 2));
    // Turned a quarter about Y, centred at z = 6: its -X edge runs along the
    // line through the eye.
    AddOccluder(xCVec3(0.0f, 0.0f, 6.0f), xCVec2(4, 2), xCQuaternion(0.0f, c_fHalfSqrt2, 0.0f, c_fHalfSqrt2));
    EXPECT_EQ(SetUpView().GetPlaneSetCount(), 0u);
}

// The hidden half width is the distance from the eye divided by 5: 1.9 at the cubes' front faces
// (z = 0.5), 2.1 at their backs. The cube at the origin reaches 0.5 and is hidden, the one at x =
// 3 starts at 2.5 and is clear, the one at x = 2 runs from 1.5 to 2.5. Culling takes a box that is
// wholly inside.
TEST_F(xCQuadOccluderTest, ABoxBehindAQuadIsCulledOneBesideItIsNot)
{
    AddOccluder(xCVec3(0.0f, 0.0f, 5.0f), xCVec2(1, 1));
    SetUpView();
    xIRenderCuller const& rCuller = *m_pLayer->GetCuller();
    EXPECT_TRUE(rCuller.IsBoxCulled(Cube(xCVec3::Null, 0.5f)));
    EXPECT_TRUE(rCuller.IsSphereCulled(xCVec3::Null, 0.5f));
    EXPECT_FALSE(rCuller.IsBoxCulled(Cube(xCVec3(3.0f, 0.0f, 0.0f), 0.5f)));
    // Straddling the hidden volume's side.
    EXPECT_FALSE(rCuller.IsBoxCulled(Cube(xCVec3(2.0f, 0.0f, 0.0f), 0.5f)));
}

TEST_F(xCQuadOccluderTest, ListingWithTheContext)
{
    xCQuadOccluderGo& rAlways = AddOccluder(xCVec3::Null, xCVec2(1, 1));
    xCQuadOccluderGo& rInPlay = AddOccluder(xCVec3::Null, xCVec2(1, 1));
    // Inactive in edition, it is listed just while the game runs: the count goes 1, 2, 1.
    rInPlay._UiSetActiveInEdition(false);
    m_pScene->AddLevel(*m_pLevel, true);
    ASSERT_EQ(m_oContext.GetOccluders().GetCount(), 1u);
    // Setting it again, or to true while listed, lists it once.
    rAlways._UiSetActiveInEdition(true);
    rAlways._UiSetActiveInEdition(false);
    rAlways._UiSetActiveInEdition(true);
    EXPECT_EQ(m_oContext.GetOccluders().GetCount(), 1u);
    m_pScene->GameStart();
    EXPECT_EQ(m_oContext.GetOccluders().GetCount(), 2u);
    EXPECT_EQ(rInPlay.GetContext(), &m_oContext);
    m_pScene->GameStop();
    EXPECT_EQ(m_oContext.GetOccluders().GetCount(), 1u);
    // A context leaving the scene lets its occluders go.
    m_pScene->RemoveSceneContext(m_oContext);
    EXPECT_EQ(rAlways.GetContext(), nullptr);
    EXPECT_TRUE(m_oContext.GetOccluders().IsEmpty());
}

TEST_F(xCQuadOccluderTest, StoredFormOfMinorZeroIsActiveInEdition)
{
    xCQuadOccluderGo oSaved;
    oSaved.m_v2HalfSize = xCVec2(3.0f, 1.0f);
    // Stored as false so that a true after loading can come from the minor 0 rule alone.
    oSaved._UiSetActiveInEdition(false);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.xCQuadOccluderGo::Serialize(oSaver));
    // The same tokens without the last, read as minor 0.
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(xTestLoadAsMinor(oLoader, oSaved, 0x0BE73868u, 0));
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < oSaver.GetValues().size(); ++i)
        oLoader.Add(oSaver.GetValues()[i]);
    xCQuadOccluderGo oFresh;
    ASSERT_TRUE(oFresh.Serialize(oLoader));
    EXPECT_TRUE(oFresh._UiGetActiveInEdition());
    EXPECT_EQ(oFresh.m_v2HalfSize.m_fX, 3.0f);
}

// The editor's plain drawing is the debug drawing's box, with the default
// options whatever the draw information carries.
TEST_F(xCQuadOccluderTest, ThePlainDrawingIsTheThinBoxWithDefaultOptions)
{
    xCQuadOccluderGo& rOccluder = AddOccluder(xCVec3(1.0f, 2.0f, 3.0f), xCVec2(4.0f, 2.0f));
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    oInfo.m_oDrawOpt = xCImDrawOpt(xColors::Red);
    rOccluder.DebugDraw(oRenderer, oInfo);
    rOccluder._ImDraw(oRenderer);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
    {
        // The box is given in the quad's own space, half size (4, 2) and 0.01 to each side; the
        // position is in the matrix.
        EXPECT_EQ(rCall.m_sName, "DrawOBox");
        EXPECT_EQ(rCall.GetPoint(0), xCVec3(-4.0f, -2.0f, -0.01f));
        EXPECT_EQ(rCall.GetPoint(1), xCVec3(4.0f, 2.0f, 0.01f));
        EXPECT_EQ(rCall.m_m4Matrix.GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    }
    EXPECT_EQ(oRenderer.m_aCalls[0].m_oColor, xColors::Red);
    EXPECT_EQ(oRenderer.m_aCalls[1].m_oColor, xCImDrawOpt::DefaultValues.m_oColor);
}
