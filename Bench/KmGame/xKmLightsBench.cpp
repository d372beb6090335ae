// The blinking light controller's frame over 100 omni lights against a plain
// loop that computes the same noise and writes the same values (and the
// controller's allocations per frame, which must be none).
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xGoCptLensFlareRuntime.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Game/Lights/xKmLightControllerGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xAllocationCountValue.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uLights = 100;

// A started scene whose level holds the controller and its lights, each
// already switched on (past its switch-on ease).
struct xSLightsScene
{
    xSLightsScene()
    {
        xStartReflectionForTests();
        m_pController = new xCKmLightControllerGo;
        m_pController->SetGoName("blink"_xs);
        // A light shows while its noise is above this bias, so raising it keeps the lights dark
        // for longer.
        m_pController->m_fBlinkBias = 0.5f;
        m_pController->m_fFlareMoveDistance = 0.2f;
        m_pLevel->AddGameObject(*m_pController);
        for (unsigned u = 0; u < c_uLights; ++u)
        {
            auto* const pLight = new xCOmniLightGo;
            pLight->SetGoName(xCTStr<char>(("omni" + std::to_string(u)).c_str()));
            pLight->Sc_SetRadius(4.0f);
            // The light finds its controller by name, so this has to equal the name given to
            // m_pController above.
            pLight->m_oController.SetTargetName("blink"_xs);
            m_pLevel->AddGameObject(*pLight);
            m_vpLights.push_back(pLight);
        }
        m_pScene->AddLevel(*m_pLevel, true);
        // No game here: nothing of the play's displays is loaded.
        m_pScene->SetDisplayOnly(true);
        m_pScene->GameStart();
        // 30 steps of 1/60 s make 0.5 s, the same time at which the plain loop starts its lights.
        for (unsigned u = 0; u < 30; ++u)
            Step();
    }
    // The level leaves the scene while both still exist, and is then destroyed before the scene.
    ~xSLightsScene()
    {
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene.reset();
    }
    // Runs the controller's update alone, not the whole scene's, so what is timed is the
    // controller's work on its lights.
    void Step()
    {
        m_oTime.Increment(1.0f / 60.0f);
        m_pController->_GameUpdate(m_oTime);
    }

    std::unique_ptr<xCKmGameScene> m_pScene = std::make_unique<xCKmGameScene>();
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    xCKmLightControllerGo* m_pController = nullptr;
    std::vector<xCOmniLightGo*> m_vpLights;
    xSTime m_oTime{};
};
} // namespace

void BM_KmBlinkingLights100(benchmark::State& state)
{
    xSLightsScene oScene;
    long lAllocations = 0;
    unsigned uFrames = 0;
    for (auto _ : state)
    {
        long const lBefore = g_lBenchAllocations.load();
        oScene.Step();
        lAllocations += g_lBenchAllocations.load() - lBefore;
        ++uFrames;
        // Reading one light's intensity back keeps a written value in use.
        benchmark::DoNotOptimize(oScene.m_vpLights[0]->GetLightCpt().GetDiffuseIntensity());
    }
    state.counters["allocs/frame"] = benchmark::Counter(double(lAllocations) / double(uFrames ? uFrames : 1));
}
BENCHMARK(BM_KmBlinkingLights100);

// The same lights written by a loop over plain arrays: the noise of the
// blink, flare, intensity and radius, no switch, no map.
void BM_PlainBlinkingLights100(benchmark::State& state)
{
    // The plain loop writes into real lights of an identical scene, so both sides pay for the same
    // setters. The controller is not stepped in the timed loop. It only supplies the settings.
    xSLightsScene oScene;
    xCKmLightControllerGo const& rC = *oScene.m_pController;
    // Start values match the scene: 0.5 s of warm-up and the radius of 4 set on each light. All
    // times start equal and advance together, so the lights stay in step.
    std::vector<float> vTimes(c_uLights, 0.5f);
    std::vector<float> vRadii(c_uLights, 4.0f);
    std::vector<float> vIntensities(c_uLights, 1.0f);
    for (auto _ : state)
    {
        float const fDelta = 1.0f / 60.0f;
        for (unsigned u = 0; u < c_uLights; ++u)
        {
            xCOmniLightGo& rLight = *oScene.m_vpLights[u];
            float const fTime = vTimes[u] += fDelta;
            bool const bShown = xCPerlinNoise1d::NormalizedNoise(fTime * rC.m_fBlinkSpeed) > rC.m_fBlinkBias;
            float const t = fTime * rC.m_fFlareMoveSpeed;
            float const fD = rC.m_fFlareMoveDistance;
            // The three offsets read the noise at different places, so the axes move apart from
            // one another. Subtracting 0.5 centres the movement: a noise of 0.75 with the distance
            // of 0.2 shifts the flare by 0.05.
            rLight.m_vFlareJitter = xCVec3((xCPerlinNoise1d::NormalizedNoise(t + 50.0f) - 0.5f) * fD,
                                           (xCPerlinNoise1d::NormalizedNoise(t + 10.0f) - 0.5f) * fD,
                                           (xCPerlinNoise1d::NormalizedNoise(t + 20.0f) - 0.5f) * fD);
            // The intensity can only dip: noise 1 gives 1, and noise 0 gives 1 minus half the
            // ratio, so 0.8 for a ratio of 0.4.
            float const fIntensity =
                rC.m_fIntensityRatio * (xCPerlinNoise1d::NormalizedNoise(fTime * rC.m_fIntensitySpeed) * 0.5f - 0.5f) +
                1.0f;
            rLight.GrabLightCpt().SetDiffuseIntensity(fIntensity * vIntensities[u]);
            float const fQ = rC.m_fRadiusRatio;
            // The radius swings both ways around its base: with a ratio of 0.4, noise 0, 0.5 and 1
            // give 0.8, 1 and 1.2, so a radius of 4 runs from 3.2 to 4.8.
            float const fEase = xCPerlinNoise1d::NormalizedNoise(fTime * rC.m_fRadiusSpeed) * fQ + 1.0f - fQ / 2.0f;
            rLight.GrabLight().SetRadius(fEase * vRadii[u]);
            // Light and flare take the same flag, so a flare never stays on over a light that has
            // blinked off.
            rLight.GrabLightCpt().SetVisible(bShown);
            rLight.GrabLensFlare().SetVisible(bShown);
        }
        benchmark::DoNotOptimize(oScene.m_vpLights[0]->GetLightCpt().GetDiffuseIntensity());
    }
}
BENCHMARK(BM_PlainBlinkingLights100);
