// What the editor draws and allows of the apparition and the hands: the
// hands' three radii and, once started, their state's label; her light
// zone and her body emitter while she is visible; both turn about the
// vertical only.
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmHandsGo.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <vector>

namespace
{
using xCKmApparitionEditorTest = xCKmHeroTest;

// Free to turn about the vertical axis (1) only.
bool TurnsAboutYOnly(xCGameObject const& object)
{
    xCAxisFreedom const oFreedom = object.GetRotFreedom();
    return !oFreedom.IsFree(0) && oFreedom.IsFree(1) && !oFreedom.IsFree(2);
}

// The circles drawn, as (radius, colour).
std::vector<std::pair<float, xCColor>> Circles(xRenderTest::xCRecordingImRenderer const& renderer)
{
    // The radius is read as the last value recorded for a circle. The pairs keep the order of
    // drawing, which the checks depend on.
    std::vector<std::pair<float, xCColor>> v;
    for (xRenderTest::xSDrawCall const& rCall : renderer.GetPrimitives("DrawCircleAxes"))
        v.emplace_back(rCall.m_afValues.back(), rCall.m_oOpt.m_oColor);
    return v;
}
} // namespace

TEST_F(xCKmApparitionEditorTest, TheHandsDrawTheirRadiiAndOnceStartedTheirState)
{
    auto* const pSettings = new xCKmHandsSettingsGo;
    pSettings->SetGoName("HandsSettings"_xs);
    pSettings->m_rrGeometry = Body();
    // Three different radii, so that each circle can be recognised and swapped ones would be
    // noticed.
    pSettings->m_fAppearRadius = 2.5f;
    pSettings->m_fSearchRadius = 4.5f;
    pSettings->m_fStrikeRadius = 1.25f;
    auto* const pHands = new xCKmHandsGo;
    pHands->SetGoName("Hands"_xs);
    // The settings are linked by name. The draw before Start finds none and shows no circles,
    // while after Start the hands draw with them.
    pHands->m_pSettings.SetTargetName("HandsSettings"_xs);
    pHands->SetInitialPos(xCVec3(2.0f, 0.0f, -1.0f));
    EXPECT_TRUE(TurnsAboutYOnly(*pHands));
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo const oInfo;
    // Without settings, no circles.
    pHands->DebugDraw(oRenderer, oInfo);
    EXPECT_TRUE(Circles(oRenderer).empty());

    // Places the hero about 18 units from the hands, well outside the largest radius of 4.5.
    m_pHero->SetInitialPos(xCVec3(20.0f, 0.0f, 0.0f));
    Start({Floor(), pSettings, pHands});
    // One step is run before drawing, so that the hands have started and have a state to show.
    Step();
    // The renderer keeps collecting calls until it is cleared, so each check starts from an empty
    // record.
    oRenderer.Clear();
    pHands->DebugDraw(oRenderer, oInfo);
    std::vector<std::pair<float, xCColor>> const vCircles = Circles(oRenderer);
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(vCircles.size(), 3u);
    EXPECT_EQ(vCircles[0], std::make_pair(2.5f, xColors::Orange));
    EXPECT_EQ(vCircles[1], std::make_pair(4.5f, xColors::DarkGreen));
    EXPECT_EQ(vCircles[2], std::make_pair(1.25f, xColors::Red));
    // All three circles share one centre, 0.25 above the position of the hands; the state's label
    // stands higher, at 1.75.
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.GetPrimitives("DrawCircleAxes"))
        EXPECT_EQ(rCall.GetPoint(0), xCVec3(2.0f, 0.25f, -1.0f));
    std::vector<xRenderTest::xSDrawCall> const vTexts = oRenderer.GetPrimitives("DrawFacing3dText");
    ASSERT_EQ(vTexts.size(), 1u);
    EXPECT_EQ(vTexts[0].m_sText, pHands->GetCurrentStateLabel());
    EXPECT_EQ(vTexts[0].GetPoint(0), xCVec3(2.0f, 1.75f, -1.0f));

    // Hidden objects draw nothing of their own.
    pHands->SetVisible(false);
    // Without this, the circles and the label of the earlier draw would still be in the record and
    // the hidden case would fail.
    oRenderer.Clear();
    pHands->DebugDraw(oRenderer, oInfo);
    EXPECT_TRUE(Circles(oRenderer).empty());
    EXPECT_TRUE(oRenderer.GetPrimitives("DrawFacing3dText").empty());
}

TEST_F(xCKmApparitionEditorTest, HerZoneAndBodyEmitterAreDrawnWhileSheIsVisible)
{
    auto* const pSettings = new xCKmGirlSettingsGo;
    pSettings->SetGoName("GirlSettings"_xs);
    pSettings->m_rrGeometry = Body();
    // The sphere drawn for the light zone must come out with this radius of 2.
    pSettings->m_oLightZone.m_oExtent.m_oExtent.SetSphere(2.0f);
    // One point emitter is added, which accounts for the single particle icon expected below.
    pSettings->m_oParticles.m_oEmitSettings.AddSetting(*new xC3dParticleEmitterPointSettings());
    auto* const pGirl = new xCKmGirlGo;
    pGirl->SetGoName("Girl"_xs);
    pGirl->m_pSettings.SetTargetName("GirlSettings"_xs);
    pGirl->SetInitialPos(xCVec3(4.0f, 0.0f, 0.0f));
    // The zone and the emitter are drawn only while she is visible, so she has to be visible from
    // the start.
    pGirl->SetVisibleOnStart(true);
    EXPECT_TRUE(TurnsAboutYOnly(*pGirl));
    Start({Floor(), pSettings, pGirl});
    Step();
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo const oInfo;
    pGirl->DebugDraw(oRenderer, oInfo);
    std::vector<xRenderTest::xSDrawCall> const vSpheres = oRenderer.GetPrimitives("DrawSphere");
    ASSERT_EQ(vSpheres.size(), 1u);
    EXPECT_EQ(vSpheres[0].m_oOpt.m_oColor, xColors::Yellow);
    // The small tolerance allows for rounding in the radius.
    EXPECT_NEAR(vSpheres[0].m_afValues.back(), 2.0f, 1e-5f);
    // The zone is centred exactly on her position, with no offset in height.
    EXPECT_EQ(vSpheres[0].m_m4Matrix.GetTranslation(), xCVec3(4.0f, 0.0f, 0.0f));
    std::vector<xRenderTest::xSDrawCall> const vIcons = oRenderer.GetPrimitives("DrawIconFile");
    ASSERT_EQ(vIcons.size(), 1u);
    EXPECT_EQ(vIcons[0].m_sText, xIcons::Particle.Sz());

    // No step runs between hiding and drawing, so the hiding must take effect at once.
    pGirl->Sc_HideGirlImmediate();
    oRenderer.Clear();
    pGirl->DebugDraw(oRenderer, oInfo);
    EXPECT_TRUE(oRenderer.GetPrimitives("DrawSphere").empty());
    EXPECT_TRUE(oRenderer.GetPrimitives("DrawIconFile").empty());
}
