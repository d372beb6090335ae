// The blinking light controller over real omni and spot lights in a game
// scene: blinking against the noise, the bounds of the intensity and radius
// flicker, the switch-on and switch-off eases, a light loaded from a save,
// the scene step while lights are attached, and the stored form.
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Game/Lights/xKmLightControllerGo.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmInputs.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Support/xTestRoundTrip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr float c_fStep = 0.025f;

class xCKmLightControllerGoTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_oGame.GrabOptions().CreateDefault();
        m_pScene->_SetGame(m_oGame);
        m_pController = new xCKmLightControllerGo;
        m_pController->SetGoName("blink"_xs);
        // Only what a case sets moves.
        m_pController->m_fIntensityRatio = 0.0f;
        m_pController->m_fRadiusRatio = 0.0f;
        m_pController->m_fSwitchOnRadiusAnimTime = 0.0f;
        m_pController->m_fSwitchOffRadiusAnimTime = 0.0f;
        m_pLevel->AddGameObject(*m_pController);
        m_pOmni = new xCOmniLightGo;
        m_pOmni->SetGoName("omni"_xs);
        m_pOmni->Sc_SetRadius(4.0f);
        m_pOmni->Sc_SetDiffuseIntensity(2.0f);
        m_pOmni->m_oController.SetTargetName("blink"_xs);
        m_pLevel->AddGameObject(*m_pOmni);
    }
    void TearDown() override
    {
        if (m_pScene->IsStarted())
            m_pScene->GameStop();
        if (m_bLevelIn)
            m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene->_ClearGame();
        m_pScene.reset();
        xKmRemoveKeyActionsFromModule();
        xCKmRouteTest::TearDown();
    }
    void Start()
    {
        m_pScene->AddLevel(*m_pLevel, true);
        m_bLevelIn = true;
        m_pScene->GameStart();
    }
    // The controller's step, as the scene scheduler runs it; the time of the last step.
    void Run(unsigned frames)
    {
        for (unsigned u = 0; u < frames; ++u)
        {
            m_oTime.Increment(c_fStep);
            m_pController->_GameUpdate(m_oTime);
        }
    }
    bool Shown() const { return m_pOmni->GetLightCpt().GetVisible(); }
    float Intensity() const { return m_pOmni->GetLightCpt().GetDiffuseIntensity() / 2.0f; }
    float Radius() { return m_pOmni->GrabLight().GetRadius() / 4.0f; }

    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    xCKmLightControllerGo* m_pController = nullptr;
    xCOmniLightGo* m_pOmni = nullptr;
    bool m_bLevelIn = false;
    xSTime m_oTime{};
};
} // namespace

TEST_F(xCKmLightControllerGoTest, TheControllerStepsInTheSceneWhileItHasLights)
{
    EXPECT_FALSE(m_pController->IsInStep());
    Start();
    EXPECT_EQ(m_pController->GetLightCount(), 1u);
    EXPECT_TRUE(m_pController->IsInStep());
    EXPECT_NE(m_pScene->GrabScheduler().FindSingleStepByPriorityAndId(70, 142082121u), nullptr);
    ASSERT_NE(m_pController->FindLightData(*m_pOmni), nullptr);
    EXPECT_EQ(m_pController->FindLightData(*m_pOmni)->m_fInitialRadius, 4.0f);
    EXPECT_EQ(m_pController->FindLightData(*m_pOmni)->m_fInitialIntensity, 2.0f);
    m_pScene->GameStop();
    EXPECT_EQ(m_pController->GetLightCount(), 0u);
    EXPECT_FALSE(m_pController->IsInStep());
    EXPECT_EQ(m_pScene->GrabScheduler().FindSingleStepByPriorityAndId(70, 142082121u), nullptr);
}

// Bias 0 never blinks; bias 0.5 at speed 10 shows the light exactly when
// the noise at 10 x time exceeds 0.5, light and flare together.
TEST_F(xCKmLightControllerGoTest, TheLightBlinksWhereTheNoiseExceedsTheBias)
{
    Start();
    Run(200);
    EXPECT_TRUE(Shown());
    m_pController->m_fBlinkBias = 0.5f;
    unsigned uShown = 0, uHidden = 0;
    for (unsigned u = 0; u < 400; ++u)
    {
        Run(1);
        float const fTime = m_pController->FindLightData(*m_pOmni)->m_fTime;
        bool const bExpected = xCPerlinNoise1d::NormalizedNoise(fTime * 10.0f) > 0.5f;
        ASSERT_EQ(Shown(), bExpected) << fTime;
        ASSERT_EQ(m_pOmni->GrabLensFlare().IsVisible(), bExpected);
        (bExpected ? uShown : uHidden)++;
    }
    EXPECT_GT(uShown, 0u);
    EXPECT_GT(uHidden, 0u);
}

TEST_F(xCKmLightControllerGoTest, TheFlickerStaysInsideItsBounds)
{
    m_pController->m_fIntensityRatio = 0.1f;
    m_pController->m_fRadiusRatio = 0.03f;
    Start();
    Run(1);
    float fMinIntensity = 2.0f, fMaxIntensity = 0.0f, fMinRadius = 2.0f, fMaxRadius = 0.0f;
    for (unsigned u = 0; u < 2000; ++u)
    {
        Run(1);
        fMinIntensity = std::min(fMinIntensity, Intensity());
        fMaxIntensity = std::max(fMaxIntensity, Intensity());
        fMinRadius = std::min(fMinRadius, Radius());
        fMaxRadius = std::max(fMaxRadius, Radius());
    }
    EXPECT_GE(fMinIntensity, 0.95f - 1e-5f);
    EXPECT_LE(fMaxIntensity, 1.0f + 1e-5f);
    EXPECT_GE(fMinRadius, 0.985f - 1e-5f);
    EXPECT_LE(fMaxRadius, 1.015f + 1e-5f);
    // It does flicker.
    EXPECT_LT(fMinIntensity, 0.99f);
    EXPECT_GT(fMaxRadius - fMinRadius, 0.01f);
}

// Switch-on 0.15 s: 0.075 s after the switch the ease is cos(-3 pi / 4) + 1.
// Switch-off 0: dark at once; with 0.05 s it fades over that time.
TEST_F(xCKmLightControllerGoTest, SwitchingEasesInAndOutOverItsTimes)
{
    EXPECT_NEAR(xCKmLightControllerGo::SwitchOnEase(0.5f), std::cos(-0.75f * 3.14159265f) + 1.0f, 1e-5);
    EXPECT_NEAR(xCKmLightControllerGo::SwitchOnEase(0.5f), 0.293f, 1e-3);
    EXPECT_EQ(xCKmLightControllerGo::SwitchOnEase(1.0f), 1.0f) << "full at the end";
    EXPECT_NEAR(xCKmLightControllerGo::SwitchOffEase(1.0f), 0.0f, 1e-6);
    m_pController->m_fSwitchOnRadiusAnimTime = 0.15f;
    Start();
    Run(1);
    EXPECT_NEAR(Intensity(), 0.0f, 1e-5) << "the frame of the switch";
    Run(3);
    EXPECT_NEAR(Intensity(), 0.293f, 1e-3);
    Run(10);
    EXPECT_NEAR(Intensity(), 1.0f, 1e-5);

    // Off with no time: dark at once.
    m_pOmni->SetVisible(false);
    Run(1);
    EXPECT_FALSE(Shown());
    // Off with 0.05 s: still lit, dimming, then dark.
    m_pController->m_fSwitchOffRadiusAnimTime = 0.05f;
    m_pOmni->SetVisible(true);
    Run(20);
    m_pOmni->SetVisible(false);
    Run(1);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Intensity(), 1.0f, 1e-5) << "at the start of the fade";
    Run(1);
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Intensity(), 1.0f - std::cos(0.5f * -3.14159265f / 2.0f), 1e-4);
    Run(1);
    EXPECT_FALSE(Shown());
}

// Loaded from a save, the light counts as switched long ago: no ease.
TEST_F(xCKmLightControllerGoTest, ALightLoadedFromASaveShowsNoSwitchOnEase)
{
    m_pController->m_fSwitchOnRadiusAnimTime = 0.15f;
    Start();
    m_pController->LightLoaded(*m_pOmni);
    EXPECT_TRUE(Shown());
    Run(1);
    EXPECT_NEAR(Intensity(), 1.0f, 1e-5);
    // A light loaded dark is hidden and waits for its update to switch on.
    m_pOmni->SetVisible(false);
    m_pController->LightLoaded(*m_pOmni);
    EXPECT_FALSE(Shown());
    m_pOmni->SetVisible(true);
    EXPECT_FALSE(Shown()) << "still dark for the controller";
    Run(1);
    EXPECT_TRUE(Shown());
}

TEST_F(xCKmLightControllerGoTest, TheStoredFormKeepsTheTenFloatsAndTheEffectFromMinorOne)
{
    xCKmLightControllerGo oSaved;
    oSaved.m_fBlinkBias = 0.25f;
    oSaved.m_fSwitchOffRadiusAnimTime = 0.5f;
    oSaved.m_fFxEmitMinIntensity = 0.75f;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto* const pLoaded = static_cast<xCKmLightControllerGo*>(pCopy);
        EXPECT_EQ(pLoaded->m_fBlinkBias, 0.25f);
        EXPECT_EQ(pLoaded->m_fSwitchOffRadiusAnimTime, 0.5f);
        EXPECT_EQ(pLoaded->m_fFxEmitMinIntensity, 0.75f);
        EXPECT_EQ(pLoaded->m_fBlinkSpeed, 10.0f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

// Whatever order the lights attach in, the controller lists (and updates)
// them by ascending address; a light attached again is not listed twice.
TEST_F(xCKmLightControllerGoTest, LightsAttachedInAnyOrderAreListedByAscendingAddress)
{
    std::vector<std::unique_ptr<xCOmniLightGo>> vLights;
    for (int i = 0; i < 4; ++i)
        vLights.push_back(std::make_unique<xCOmniLightGo>());
    std::vector<xCBaseLightGo*> vSorted;
    for (auto const& pLight : vLights)
        vSorted.push_back(pLight.get());
    std::sort(vSorted.begin(), vSorted.end(), [](xCBaseLightGo* a, xCBaseLightGo* b) {
        return reinterpret_cast<xUIntPtr>(a) < reinterpret_cast<xUIntPtr>(b);
    });
    std::vector<std::vector<unsigned>> const vOrders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
    for (std::vector<unsigned> const& rOrder : vOrders)
    {
        xCKmLightControllerGo oController;
        for (unsigned u : rOrder)
            oController.Attach(*vSorted[u]);
        oController.Attach(*vSorted[rOrder[0]]);
        std::vector<xCBaseLightGo*> vListed;
        for (auto const& rPair : oController.GetLights())
            vListed.push_back(rPair.m_tKey);
        EXPECT_EQ(vListed, vSorted) << rOrder[0] << rOrder[1] << rOrder[2] << rOrder[3];
        for (xCBaseLightGo* pLight : vSorted)
            oController.Detach(*pLight);
        EXPECT_EQ(oController.GetLightCount(), 0u);
    }
}
