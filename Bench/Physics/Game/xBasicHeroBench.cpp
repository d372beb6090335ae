// The basic hero's update in look mode in a scene of 5,000 objects: the
// look ray walks every object for detectors, here 50 of them, one in range.
// Argument 1: the hero moves through physics, so the heroes' bodies that the
// look ray ignores are found once; 0: without any, they are looked for on
// every update.
#include "Common/Engine/xGame.h"
#include "Common/Game/LevelLogic/xDetectorGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Physics/Bullet/xBulletPhysicModule.h"
#include "Common/Physics/Bullet/xBulletSceneContext.h"
#include "Common/Physics/Game/xBasicHeroGo.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int c_iObjects = 5000;
constexpr int c_iDetectors = 50;

class xCBenchGame : public xIGame
{
};

// A placed object that does nothing.
class xCBenchPropGo : public xCPosRotGo
{
};

void BM_BasicHeroLookModeUpdate(benchmark::State& state)
{
    xStartReflectionForTests();
    xCBenchGame oGame;
    xCGameScene oScene;
    oScene._SetGame(oGame);
    xCBulletSceneContext* const pContext = static_cast<xCBulletSceneContext*>(g_oBulletPhysicModule.CreateSceneContext());
    oScene.AddSceneContext(*pContext);
    {
        xCGameLevel oLevel;
        xCBasicHeroGo* const pHero = new xCBasicHeroGo;
        pHero->m_bUsePhysic = state.range(0) != 0;
        oLevel.AddGameObject(*pHero);
        for (int i = 0; i < c_iObjects - c_iDetectors - 1; ++i)
        {
            xCBenchPropGo* const pProp = new xCBenchPropGo;
            pProp->SetInitialPos(xCVec3(float(i % 100), 0.0f, float(i / 100)));
            oLevel.AddGameObject(*pProp);
        }
        // Spread beside the ray; the last one stands on it, 8 m ahead.
        for (int i = 0; i < c_iDetectors; ++i)
        {
            xCDetectorGo* const pDetector = new xCDetectorGo;
            pDetector->SetInitialPos(i + 1 < c_iDetectors ? xCVec3(10.0f + float(i), 0.0f, 20.0f)
                                                          : xCVec3(0.0f, 2.0f, 8.0f));
            oLevel.AddGameObject(*pDetector);
        }
        oScene.AddLevel(oLevel, false);
        oScene.GameStart();
        oGame.GrabCamera().SetPos(xCVec3(0.0f, 2.0f, 0.0f));
        oGame.GrabCamera().SetLookAt(xCVec3(0.0f, 2.0f, 1.0f), true);
        xSTime oTime;
        xCInputModule::GetKeyState(xSInputKey::KEY_Ctrl).Update(oTime, true);
        oTime.Increment(1.0f / 60.0f);
        for (auto _ : state)
            pHero->_GameUpdate(oTime);
        benchmark::DoNotOptimize(pHero->IsInDetectorRange());
        xCInputModule::GetKeyState(xSInputKey::KEY_Ctrl).Update(oTime, false);
        oScene.GameStop();
        oScene.RemoveLevel(oLevel);
    }
    g_oBulletPhysicModule.DestroySceneContext(*pContext);
    oScene._ClearGame();
}
BENCHMARK(BM_BasicHeroLookModeUpdate)->Arg(0)->Arg(1);
} // namespace
