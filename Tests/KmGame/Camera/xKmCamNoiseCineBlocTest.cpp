// The camera-noise bloc: its easing curve, its place in the scene camera
// context's modifier chain while entered, and the noise it adds there.
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Game/Camera/xKmCamNoiseCineBloc.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"

#include <gtest/gtest.h>

// Checks the bloc alone first, as a curve of intensity over time, and then inside a running scene.
// In the scene, LoadData takes the camera context and the settings from the cinematic's context,
// Entering puts the bloc into the modifier chain, Apply moves a camera, and Exiting takes the bloc
// out. The scene tests drain sanity with a dark zone, because at full sanity the noise leaves the
// camera still.
TEST(xKmCamNoiseCineBlocIntensity, EasesInAndOutOverTheEaseTime)
{
    xCKmCamNoiseCineBloc oBloc;
    oBloc.m_fMaxIntensity = 0.8f;
    oBloc.m_fEaseInOut = 1.0f;
    struct xSCase
    {
        float m_fTime, m_fIntensity;
    };
    // The rows place the end at 5.0 s. With an ease of 1 s, 0.5 s is halfway up, 0.8 x 0.5 = 0.4,
    // and 4.5 s is halfway down with the same 0.4. From 1.0 to 4.0 the maximum holds.
    for (xSCase const& rCase : {xSCase{0.0f, 0.0f}, xSCase{0.5f, 0.4f}, xSCase{1.0f, 0.8f}, xSCase{2.5f, 0.8f},
                                xSCase{4.0f, 0.8f}, xSCase{4.5f, 0.4f}, xSCase{5.0f, 0.0f}})
    {
        SCOPED_TRACE(rCase.m_fTime);
        EXPECT_NEAR(oBloc.GetIntensityAt(rCase.m_fTime), rCase.m_fIntensity, 1e-5f);
    }
    // No easing: full intensity from the first instant to the last.
    oBloc.m_fEaseInOut = 0.0f;
    for (float fTime : {0.0f, 2.5f, 5.0f})
        EXPECT_FLOAT_EQ(oBloc.GetIntensityAt(fTime), 0.8f);
    // Shorter than two eases: the ease-in wins below the ease time.
    oBloc.m_fDuration = 1.0f;
    oBloc.m_fEaseInOut = 1.0f;
    EXPECT_NEAR(oBloc.GetIntensityAt(0.5f), 0.4f, 1e-5f);
    // A copy eases the same and names the same settings.
    oBloc.m_pSettings.SetTargetName("CamSettings"_xs);
    xCKmCamNoiseCineBloc const oCopy(oBloc);
    EXPECT_NEAR(oCopy.GetIntensityAt(0.5f), 0.4f, 1e-5f);
    EXPECT_STREQ(oCopy.m_pSettings.GetTargetName().Sz(), "CamSettings");
}

namespace
{
class xCKmCamNoiseCineBlocTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        m_pSettings = new xCKmCameraSettingsGo;
        m_pSettings->SetGoName("CamSettings"_xs);
        m_oBloc.m_pSettings.SetTargetName("CamSettings"_xs);
        m_oBloc.SetCinematic(&m_oCine);
    }
    void TearDown() override
    {
        // The bloc lets go of its data while the scene and the settings still exist.
        m_oBloc.UnloadData();
        // Settings that a test never gave to a level still belong to the fixture.
        if (!m_pSettings->GetLevel())
            delete m_pSettings;
        xCKmHeroTest::TearDown();
    }
    bool InChain() const
    {
        // No camera context counts as not being in the chain.
        xCCameraSceneContext* const pContext = m_pScene->GetCameraContext();
        return pContext && pContext->GrabRootModifier().HasModifier(m_oBloc);
    }

    xCKmCameraSettingsGo* m_pSettings = nullptr;
    xCCinematic m_oCine;
    xCKmCamNoiseCineBloc m_oBloc;
    xSTime m_oBlocTime;
};
} // namespace

TEST_F(xCKmCamNoiseCineBlocTest, EnteredItShakesTheSceneCameraAndExitedItLeavesTheChain)
{
    Start({m_pSettings});
    // Scene and level must be in the cinematic's context before LoadData, which looks up the
    // camera context and resolves the settings from them.
    m_oCine.m_oContext.m_pScene = m_pScene.get();
    m_oCine.m_oContext.m_pLevel = m_pLevel.get();
    m_oBloc.LoadData();
    ASSERT_EQ(m_oBloc.GetCameraContext(), m_pScene->GetCameraContext());
    ASSERT_EQ(m_oBloc.m_pSettings.GetResolved(), m_pSettings);
    m_oBloc.Entering(m_oBlocTime);
    EXPECT_TRUE(InChain());

    // Calm at full sanity.
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 1.6f, 5.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 1.6f, -5.0f), true);
    xCCamera const oBefore = oCamera;
    m_oBlocTime.Increment(0.1f);
    m_oBloc.Update(m_oBlocTime);
    m_oBloc.Apply(m_oBlocTime, oCamera, 1.0f);
    EXPECT_EQ(oCamera.GetPos(), oBefore.GetPos());

    // Drained, it shakes; at weight 0 it does not.
    xCFakeDarkZone oDark(0, -1000.0f, 1.0f, -100.0f, 100.0f);
    // One step inside the zone is enough to empty the sanity. The zone is a local object, so it is
    // unregistered before the test ends.
    m_pScene->RegisterDarkZone(oDark);
    Step();
    m_pScene->UnregisterDarkZone(oDark);
    ASSERT_LT(m_pScene->GetCameraFeedbackSanityRatio(), 0.01f);
    // Weight 0 comes first: the camera is still at its old place, which the check at weight 1 then
    // needs as its reference.
    m_oBloc.Apply(m_oBlocTime, oCamera, 0.0f);
    EXPECT_EQ(oCamera.GetPos(), oBefore.GetPos());
    m_oBloc.Apply(m_oBlocTime, oCamera, 1.0f);
    EXPECT_NE(oCamera.GetPos(), oBefore.GetPos());

    m_oBloc.Exiting(m_oBlocTime);
    EXPECT_FALSE(InChain());
}

TEST_F(xCKmCamNoiseCineBlocTest, ABlocWithoutSceneJoinsNoContext)
{
    Start({m_pSettings});
    // The cinematic has no scene or level here. The settings are in the running scene all the
    // same, yet the pointer stays unresolved.
    m_oBloc.LoadData();
    EXPECT_EQ(m_oBloc.GetCameraContext(), nullptr);
    EXPECT_FALSE(m_oBloc.m_pSettings.IsResolved());
    m_oBloc.Entering(m_oBlocTime);
    EXPECT_FALSE(InChain());
    // Exiting has to cope with a bloc that never joined a chain.
    m_oBloc.Exiting(m_oBlocTime);
}

TEST_F(xCKmCamNoiseCineBlocTest, UnresolvedSettingsStayInTheChainAndChangeNothing)
{
    // The name has to change before LoadData, where the pointer is resolved.
    m_oBloc.m_pSettings.SetTargetName("Missing"_xs);
    Start({m_pSettings});
    m_oCine.m_oContext.m_pScene = m_pScene.get();
    m_oCine.m_oContext.m_pLevel = m_pLevel.get();
    m_oBloc.LoadData();
    m_oBloc.Entering(m_oBlocTime);
    EXPECT_TRUE(InChain());
    // Sanity is drained here as well. At full sanity the camera would stay still even with
    // settings, and the check below would prove nothing.
    xCFakeDarkZone oDark(0, -1000.0f, 1.0f, -100.0f, 100.0f);
    m_pScene->RegisterDarkZone(oDark);
    Step();
    m_pScene->UnregisterDarkZone(oDark);
    xCCamera oCamera;
    oCamera.SetPos(xCVec3(0.0f, 1.6f, 5.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 1.6f, -5.0f), true);
    m_oBloc.Apply(m_oBlocTime, oCamera, 1.0f);
    EXPECT_EQ(oCamera.GetPos(), xCVec3(0.0f, 1.6f, 5.0f));
    m_oBloc.Exiting(m_oBlocTime);
}
