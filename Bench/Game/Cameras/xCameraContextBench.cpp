// One scene frame of the camera context with 50 staging volumes in a row
// and one activator walking through them: the stagings' containment tests,
// the choice, the blends and the game camera.
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Cameras/xCameraStagingGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Walks one object past a row of camera stagings and times the scene update that picks and blends
// their cameras. Objects are tied together by name: the stagings and cameras look for "Hero", and
// each staging names its own camera. The scene is filled and started before timing, then each
// round moves the walker, advances the time and updates the scene once.
class xCBenchWalkerGo : public xCGameObject
{
public:
    xCBenchWalkerGo() { SetGoName("Hero"_xs); }
    // The position is a plain field, so the benchmark moves the walker by writing to it.
    xCVec3 GetPos() const override { return m_vPos; }
    xCVec3 m_vPos{0.0f, 1.0f, 0.0f};
};

class xCBenchGame : public xIGame
{
};

void BM_CameraContextFrame(benchmark::State& state)
{
    xStartReflectionForTests();
    int const iStagings = int(state.range(0));
    float const fSpacing = 50.0f;
    xCBenchGame oGame;
    // Declared outside the block below, like the game, so that both outlive the scene and level
    // that use them.
    xCCameraSceneContext oContext;
    {
        xCGameScene oScene;
        oScene._SetGame(oGame);
        oScene.AddSceneContext(oContext);
        xCGameLevel oLevel;
        xCBenchWalkerGo* const pHero = new xCBenchWalkerGo();
        oLevel.AddGameObject(*pHero);
        for (int i = 0; i < iStagings; ++i)
        {
            std::string const sCamera = "Cam" + std::to_string(i);
            xCCameraGameObject* const pCamera = new xCCameraGameObject();
            pCamera->SetGoName(xCTStr<char>(sCamera.c_str()));
            pCamera->m_vPosition = xCVec3(fSpacing * float(i), 8.0f, 20.0f);
            pCamera->m_oTarget.SetTargetName("Hero"_xs);
            pCamera->m_fFollowSpeed = 2.0f;
            oLevel.AddGameObject(*pCamera);
            xCCameraStagingGO* const pStaging = new xCCameraStagingGO();
            pStaging->SetInitialPos(xCVec3(fSpacing * float(i), 0.0f, 0.0f));
            pStaging->SetActivatorPtrName("Hero"_xs);
            // Pairs staging i with camera i: staging 3 stands at X = 150 and asks for "Cam3",
            // placed at (150, 8, 20).
            pStaging->m_oCamera.SetTargetName(xCTStr<char>(sCamera.c_str()));
            pStaging->m_fBlendTime = 0.5f;
            // Priorities run 0, 1, 2, 0 and so on, so neighbouring stagings never tie.
            pStaging->m_iPriority = i % 3;
            oLevel.AddGameObject(*pStaging);
        }
        oScene.AddLevel(oLevel, true);
        oScene.GameStart();
        xSTime oTime;
        // The walk stays inside the row of volumes.
        float const fEnd = fSpacing * float(iStagings - 1);
        for (auto _ : state)
        {
            // A quarter unit a frame takes 200 frames from one staging to the next. With 50 of
            // them the end is at 2450, after which the walker jumps back to 0.
            pHero->m_vPos.m_fX += 0.25f;
            if (pHero->m_vPos.m_fX > fEnd)
                pHero->m_vPos.m_fX = 0.0f;
            oTime.Increment(1.0f / 60.0f);
            oScene._GameUpdate(oTime);
        }
        benchmark::DoNotOptimize(oGame.GrabCamera().GetPos());
        // Asked before GameStop, while the context is still running; a null here means the timed
        // frames ended without a chosen camera.
        if (!oContext.GetRequestedCamera())
            state.SkipWithError("no staging offered its camera");
        oScene.GameStop();
        oScene.RemoveLevel(oLevel);
        oScene.RemoveSceneContext(oContext);
        oScene._ClearGame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CameraContextFrame)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace
