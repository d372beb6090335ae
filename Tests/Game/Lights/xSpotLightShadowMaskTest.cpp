// The spot-light shadow mask: the cone it pushes on its light, one entry per
// mask, activation by script and by its camera, the stack of two masks, and
// the override taken back at stop, at unregistration and on re-application.
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xSpotLightShadowMaskGo.h"
#include "Tests/Game/Cameras/xCameraSceneTestSupport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Fixture with one lamp and helpers that place masks around it. A test adds its masks with the
// names of their light and camera, calls Start, then switches them on through Activate,
// Sc_Activate or CameraChanged. The outcome is read back from the lamp's own override list, since
// that is where an applied mask leaves its cone.
class xCShadowMaskTest : public xCCameraSceneTest
{
protected:
    void SetUp() override
    {
        xCCameraSceneTest::SetUp();
        // The lamp stays at the origin, so a mask's position is also its offset from the light: a
        // mask at (0, 0, 10) must give the direction (0, 0, 1).
        m_pLight = &Add(new xCTestLightGo("Lamp"));
    }
    xCSpotLightShadowMaskGo& AddMask(char const* name, xCVec3 const& pos, char const* light = "Lamp",
                                     char const* camera = "")
    {
        xCSpotLightShadowMaskGo& rMask = Add(new xCSpotLightShadowMaskGo());
        rMask.SetGoName(xCTStr<char>(name));
        rMask.SetInitialPos(pos);
        rMask.m_oTargetLight.SetTargetName(xCTStr<char>(light));
        rMask.m_oCamera.SetTargetName(xCTStr<char>(camera));
        return rMask;
    }
    // This is the light's live list, not a snapshot. An element kept by reference is valid just
    // until the list changes.
    xCTVector<xCGoCptLightBase::xSShadowOvr> const& Overrides() const
    {
        return m_pLight->GetLightCpt().GetShadowOverrides();
    }
    // What the camera context tells its listeners when the camera changes.
    void CameraChanged(xCCameraGameObject* camera)
    {
        // The auto drops any reference, so this is a copy: a listener that adds or removes
        // listeners while it is called cannot disturb the loop.
        auto const voListeners = m_oContext.m_voCameraChangeListeners;
        for (unsigned i = 0; i < voListeners.GetCount(); ++i)
            voListeners[i](camera);
    }

    xCTestLightGo* m_pLight = nullptr;
};
} // namespace

TEST_F(xCShadowMaskTest, TheConeJustEnclosesTheBox)
{
    // The box has near corners at (1 or -1, 1 or -1, 9), each sqrt(1 + 1 + 81) = sqrt(83) from the
    // lamp. The half size is the cone's radius at the box centre: 10 * tan(0.15586) = 1.5713.
    xCSpotLightShadowMaskGo& rMask = AddMask("Mask", xCVec3(0.0f, 0.0f, 10.0f));
    // No object in the scene bears this light name, so the half angle has to come from the
    // fallback constant.
    xCSpotLightShadowMaskGo& rLost = AddMask("Lost", xCVec3(0.0f, 0.0f, 10.0f), "Nobody");
    Start();
    // The nearer corners decide: acos(9 / sqrt(83)).
    EXPECT_NEAR(rMask.ComputeHalfAngle(), std::acos(9.0f / std::sqrt(83.0f)), 1e-5f);
    EXPECT_NEAR(rMask.ComputeHalfAngle(), 0.15586f, 1e-4f);
    EXPECT_NEAR(rMask.ComputeHalfSize(), 1.5713f, 1e-3f);
    EXPECT_FLOAT_EQ(rLost.ComputeHalfAngle(), xCSpotLightShadowMaskGo::c_fNoLightHalfAngle);

    rMask.Sc_Activate();
    ASSERT_EQ(Overrides().GetCount(), 1u);
    xC3dLightBaseShadow const& rShadow = Overrides()[0].m_oShadow;
    ExpectVecNear(rShadow.m_vDirection, xCVec3(0.0f, 0.0f, 1.0f));
    ExpectVecNear(rShadow.m_vOrigin, xCVec3::Null);
    // Compared exactly: the light must get the very value ComputeHalfAngle returns.
    EXPECT_EQ(rShadow.m_fHalfAngle, rMask.ComputeHalfAngle());
    EXPECT_EQ(Overrides()[0].m_pOwner, &rMask);
    // Without its light a mask only takes the flag.
    rLost.Activate();
    EXPECT_TRUE(rLost.IsActive());
    EXPECT_FALSE(rLost.IsApplied());
}

TEST_F(xCShadowMaskTest, WideBoxesAreCappedAndAMaskOnItsLightAppliesNothing)
{
    xCSpotLightShadowMaskGo& rWide = AddMask("Wide", xCVec3(0.0f, 0.0f, 1.0f));
    // The nearest corners lie 70.7 to the side and 0.5 ahead, almost 90 degrees off the axis,
    // which is beyond the cap.
    rWide.m_vHalfExtent = xCVec3(50.0f, 50.0f, 0.5f);
    // The centre is about 0.07 from the lamp, which puts the lamp inside the box, and no cone from
    // there can enclose it.
    xCSpotLightShadowMaskGo& rOnLight = AddMask("On", xCVec3(0.05f, 0.0f, 0.05f));
    Start();
    EXPECT_FLOAT_EQ(rWide.ComputeHalfAngle(), xCSpotLightShadowMaskGo::c_fMaxHalfAngle);
    rOnLight.Activate();
    EXPECT_FALSE(rOnLight.IsApplied());
    EXPECT_EQ(Overrides().GetCount(), 0u);
}

TEST_F(xCShadowMaskTest, OneEntryPerMaskWhateverTheActivations)
{
    xCSpotLightShadowMaskGo& rMask = AddMask("Mask", xCVec3(0.0f, 0.0f, 10.0f));
    Start();
    rMask.Sc_Activate();
    rMask.Sc_Activate();
    rMask.Activate();
    EXPECT_EQ(Overrides().GetCount(), 1u);
    // Activations are not counted: one deactivation undoes all three.
    rMask.Sc_Deactivate();
    EXPECT_EQ(Overrides().GetCount(), 0u);
    EXPECT_FALSE(rMask.IsActive());
}

TEST_F(xCShadowMaskTest, ItsCameraAppliesItAndAnotherRemovesIt)
{
    xCCameraGameObject& rNear = AddCamera("Near", xCVec3(0.0f, 2.0f, 0.0f), xCVec3::Null);
    xCCameraGameObject& rFar = AddCamera("Far", xCVec3(0.0f, 9.0f, 0.0f), xCVec3::Null);
    xCSpotLightShadowMaskGo& rMask = AddMask("Mask", xCVec3(0.0f, 0.0f, 10.0f), "Lamp", "Near");
    Start();
    CameraChanged(&rNear);
    EXPECT_TRUE(rMask.IsApplied());
    // Applied and active are separate states. The camera sets the first and leaves the flag that
    // Activate takes alone.
    EXPECT_FALSE(rMask.IsActive());
    CameraChanged(&rFar);
    EXPECT_FALSE(rMask.IsApplied());
    EXPECT_EQ(Overrides().GetCount(), 0u);

    // Applied by its camera, the stop takes it back all the same.
    CameraChanged(&rNear);
    m_pScene->GameStop();
    EXPECT_EQ(Overrides().GetCount(), 0u);
    // Unregistered, it no longer listens.
    unsigned const uListeners = m_oContext.m_voCameraChangeListeners.GetCount();
    // After the removal the mask belongs to the test, which deletes it. Its listener must be gone
    // by then, or the context would call into a dead object.
    m_pLevel->RemoveGameObject(rMask);
    EXPECT_EQ(m_oContext.m_voCameraChangeListeners.GetCount(), uListeners - 1);
    delete &rMask;
}

TEST_F(xCShadowMaskTest, TheLaterOfTwoMasksShowsUntilItGoes)
{
    xCSpotLightShadowMaskGo& rFirst = AddMask("First", xCVec3(0.0f, 0.0f, 10.0f));
    // The two masks lie on different axes, so the direction alone tells whose override is on top.
    xCSpotLightShadowMaskGo& rSecond = AddMask("Second", xCVec3(10.0f, 0.0f, 0.0f));
    Start();
    rFirst.Activate();
    rSecond.Activate();
    xC3dLightBaseShadow oTop;
    ASSERT_TRUE(m_pLight->GetLightCpt().GetTopShadowOverride(oTop));
    ExpectVecNear(oTop.m_vDirection, xCVec3(1.0f, 0.0f, 0.0f));
    // The first mask's entry stayed in the list underneath, so it shows again without a new
    // activation.
    rSecond.Deactivate();
    ASSERT_TRUE(m_pLight->GetLightCpt().GetTopShadowOverride(oTop));
    ExpectVecNear(oTop.m_vDirection, xCVec3(0.0f, 0.0f, 1.0f));
}

TEST_F(xCShadowMaskTest, MovingReappliesOnlyAnAppliedMask)
{
    xCSpotLightShadowMaskGo& rIdle = AddMask("Idle", xCVec3(0.0f, 0.0f, 10.0f));
    xCSpotLightShadowMaskGo& rOn = AddMask("On", xCVec3(0.0f, 0.0f, 10.0f));
    Start();
    rOn.Activate();
    // Both a move and a resize are tried, as either could re-apply a mask by mistake.
    rIdle.SetInitialPos(xCVec3(0.0f, 0.0f, 5.0f));
    rIdle.Ui_SetHalfExtent(xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_FALSE(rIdle.IsApplied());
    // Still one entry, now along y: the old override is replaced, not joined by a second.
    rOn.SetInitialPos(xCVec3(0.0f, 10.0f, 0.0f));
    ASSERT_EQ(Overrides().GetCount(), 1u);
    ExpectVecNear(Overrides()[0].m_oShadow.m_vDirection, xCVec3(0.0f, 1.0f, 0.0f));
}

// Selected, a mask links its light to its box: the arrow, the cone the
// override gives the light, and its camera's own drawing.
TEST_F(xCShadowMaskTest, ASelectedMaskDrawsItsConeAndItsCamera)
{
    AddCamera("Near", xCVec3(0.0f, 2.0f, 0.0f), xCVec3::Null);
    xCSpotLightShadowMaskGo& rMask = AddMask("Mask", xCVec3(0.0f, 0.0f, 10.0f), "Lamp", "Near");
    Start();
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo oInfo;
    rMask.DebugDraw(oRenderer, oInfo);
    ASSERT_EQ(oRenderer.m_aCalls.size(), 1u);
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawOBox");

    oInfo.m_bSelected = true;
    // Cleared so that the indices below count from the selected drawing: box, arrow, cone, then
    // the camera's calls.
    oRenderer.Clear();
    rMask.DebugDraw(oRenderer, oInfo);
    std::vector<std::string> vNames;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        vNames.push_back(rCall.m_sName);
    ASSERT_GE(vNames.size(), 4u);
    EXPECT_EQ(vNames[1], "DrawArrow");
    ASSERT_EQ(vNames[2], "DrawCone");
    xRenderTest::xSDrawCall const& rCone = oRenderer.m_aCalls[2];
    ExpectVecNear(rCone.GetPoint(0), xCVec3::Null);
    ExpectVecNear(rCone.GetPoint(1), xCVec3(0.0f, 0.0f, 1.0f));
    // After the two points come the cone's length, 10 from the lamp to the box centre, and its
    // half angle.
    EXPECT_NEAR(rCone.m_afValues[6], 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rCone.m_afValues[7], rMask.ComputeHalfAngle());
    EXPECT_NE(std::find(vNames.begin() + 3, vNames.end(), "DrawIconItem"), vNames.end()) << "the camera's icon";
}
