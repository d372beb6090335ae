// 100 clocks of one scene stepped per frame against plain code that reads
// the local date once and compares 100 minutes; and the car's frame, which
// evaluates its road twice and places the mesh, the lights and the camera.
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmGame.h"
#include "Game/Calls/xKmCarGo.h"
#include "Game/Calls/xKmClockGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr unsigned c_uClocks = 100;

// A started scene whose level holds the objects.
struct xSScene
{
    explicit xSScene(std::vector<xCGameObject*> const& objects)
    {
        xStartReflectionForTests();
        for (xCGameObject* pObject : objects)
            m_pLevel->AddGameObject(*pObject);
        m_pScene->AddLevel(*m_pLevel, true);
        // No game here: nothing of the play's displays is loaded.
        m_pScene->SetDisplayOnly(true);
        m_pScene->GameStart();
    }
    ~xSScene()
    {
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene.reset();
    }
    std::unique_ptr<xCKmGameScene> m_pScene = std::make_unique<xCKmGameScene>();
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    xSTime m_oTime{};
};

std::vector<xCGameObject*> MakeClocks()
{
    std::vector<xCGameObject*> vpClocks;
    for (unsigned u = 0; u < c_uClocks; ++u)
    {
        auto* const pClock = new xCKmClockGo;
        pClock->SetGoName(xCTStr<char>(("clock" + std::to_string(u)).c_str()));
        vpClocks.push_back(pClock);
    }
    return vpClocks;
}
} // namespace

// The clocks' array step of the scheduler, run as the scene runs it each frame.
void BM_KmClocks100(benchmark::State& state)
{
    xSScene oScene(MakeClocks());
    xIScheduleStep* const pStep =
        oScene.m_pScene->GetScheduler().FindSingleStepByPriorityAndId(xCKmClockGo::c_iStepPriority,
                                                                       xCKmClockGo::c_u32MetaClassId);
    if (!pStep)
    {
        state.SkipWithError("no clock step");
        return;
    }
    for (auto _ : state)
    {
        oScene.m_oTime.Increment(1.0f / 60.0f);
        pStep->StepRun(oScene.m_oTime);
    }
}
BENCHMARK(BM_KmClocks100);

// One local date per frame and a minute compared for each of 100 clocks.
void BM_PlainClocks100(benchmark::State& state)
{
    std::vector<unsigned> vMinutes(c_uClocks, 0);
    unsigned uChanges = 0;
    for (auto _ : state)
    {
        xCDate oDate;
        xTime::GetLocalSystemDate(oDate);
        for (unsigned& rMinute : vMinutes)
            if (rMinute != oDate.m_uMinute)
            {
                rMinute = oDate.m_uMinute;
                ++uChanges;
            }
        benchmark::DoNotOptimize(uChanges);
    }
}
BENCHMARK(BM_PlainClocks100);

// The car's frame on a straight road of 11 keys, its speed and turn kept
// away from the bounds so every step does the whole work.
void BM_KmCarFrame(benchmark::State& state)
{
    xStartReflectionForTests();
    xCResourceRef const oRef("Anim"_xs, "bench_road.anm"_xs, xTGetMetaClassOf<xCAnimation>());
    xCTResourcePtr<xCAnimation> pRoad = xCAnimation::Request(oRef, xCRscRequest::Default);
    pRoad->Unload();
    xCAnimationTrack& rTrack = pRoad->_AddTrack("Road"_xs);
    for (unsigned i = 0; i < 11; ++i)
        rTrack.AddEndKey(float(i) * 100.0f, xCAnimKeyTr(xCQuaternion::Identity, xCVec3(0.0f, 0.0f, 100.0f * float(i))),
                         false);
    pRoad->RecomputeDuration();
    xCKmGame oGame;
    auto* const pCar = new xCKmCarGo;
    pCar->UiSetAnimationRef(oRef);
    pCar->m_fPreWarmTime = 0.0f;
    {
        xSScene oScene({pCar});
        oScene.m_pScene->_SetGame(oGame);
        for (auto _ : state)
        {
            pCar->_SetState(1.0f, 0.5f, 0.0f);
            pCar->_UpdateCar(1.0f / 30.0f);
            benchmark::DoNotOptimize(pCar->GetRoadTime());
        }
        oScene.m_pScene->_ClearGame();
    }
    pRoad.Release();
    g_oLibraryManager.FlushPendingResources(true);
}
BENCHMARK(BM_KmCarFrame);
