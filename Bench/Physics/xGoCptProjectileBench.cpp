// 50 projectiles of the projectile component (blob shadows, heading) among
// 200 static boxes for one frame, against a bare object emitter of the same
// spheres.
#include "Bench/Physics/xBenchEngineGame.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xQuadTree.h"
#include "Common/Physics/Game/xGoCptProjectile.h"
#include "Common/Physics/xPhysicEngine.h"
#include "Common/Physics/xStaticOBox.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Shoots 50 spheres at a grid of static boxes and times one pool update and one engine update per
// frame, plus the replacement of spent spheres. One templated loop serves both benchmarks: the
// component passes its inner emitter as the pool, while the bare emitter plays both parts. The
// field owns the tree, engine, boxes and clock, so it is created first and outlives whatever
// registers with its engine.
constexpr int c_iProjectiles = 50;
constexpr int c_iBoxes = 200;
constexpr float c_fFrame = 1.0f / 30.0f;

// A grid of 20 by 10 cubes, 2 apart: number 21 is centred at (2, 0.5, 2).
xCVec3 _BoxCentre(int i) { return xCVec3(float(i % 20) * 2.0f, 0.5f, float(i / 20) * 2.0f); }
xCVec3 _Start(int i) { return xCVec3(-1.0f - float(i % 5), 0.5f, float(i % 10) * 2.0f + 0.3f * float(i % 4) - 0.45f); }

class xCBoxField
{
public:
    xCBoxField()
    {
        xStartReflectionForTests();
        m_oTree.SetRootBounding(xCBox2(-64.0f, -64.0f, 64.0f, 64.0f));
        m_oEngine.SetPartitioning(&m_oTree);
        // Full size before the first registration, because growing the vector later would move
        // boxes the engine already knows.
        m_vBoxes.resize(c_iBoxes);
        for (int i = 0; i < c_iBoxes; ++i)
        {
            xCVec3 const v3Half(0.5f, 0.5f, 0.5f);
            m_vBoxes[i].SetTransformedOBox(xCMatrix4::Identity,
                                           xCOBox3(xCMatrix4::Identity, xCBox3(_BoxCentre(i) - v3Half, _BoxCentre(i) + v3Half)));
            m_vBoxes[i].m_pOwner = &m_vBoxes;
            m_oEngine.RegisterObject(m_vBoxes[i]);
        }
    }
    ~xCBoxField()
    {
        for (xCStaticOBox& rBox : m_vBoxes)
            m_oEngine.UnregisterObject(rBox);
        m_oEngine.SetPartitioning(nullptr);
    }
    // Emits the projectiles, then runs frames; those that fell asleep or left
    // the field start again.
    template <class TEmitter>
    void Run(benchmark::State& state, TEmitter& emitter, xCObjectEmitter& pool)
    {
        std::vector<xCPooledSphere*> vpSpheres(c_iProjectiles, nullptr);
        for (int i = 0; i < c_iProjectiles; ++i)
            vpSpheres[i] = emitter.Emit(_Start(i), xCVec3(20.0f, 0.0f, 0.0f));
        for (auto _ : state)
        {
            m_oTime.Increment(c_fFrame);
            pool.Update(m_oTime);
            m_oEngine.Update(m_oTime);
            for (int i = 0; i < c_iProjectiles; ++i)
            {
                xCPooledSphere*& rpSphere = vpSpheres[i];
                float const fX = rpSphere->GetPosition().m_fX;
                // Cubes span x from -0.5 to 38.5 and starts reach back to -5, so these limits
                // leave about 3 of margin at either end.
                if (rpSphere->IsEnabled() && fX > -8.0f && fX < 42.0f)
                    continue;
                // A sphere that flew out is still enabled and has to be handed back before its
                // slot is overwritten. A disabled one is already asleep and is not reported twice.
                if (rpSphere->IsEnabled())
                    emitter.Asleep(*rpSphere);
                rpSphere = emitter.Emit(_Start(i), xCVec3(20.0f, 0.0f, 0.0f));
            }
        }
        state.counters["spheres"] = c_iProjectiles;
    }

    xCQuadTree3 m_oTree{xCPhysicEngine::eAgentKindCount};
    xCPhysicEngine m_oEngine;
    std::vector<xCStaticOBox> m_vBoxes;
    xSTime m_oTime;
};

void BM_ProjectileComponent(benchmark::State& state)
{
    xCBoxField oField;
    xCBenchEngineGame oGame;
    oGame.m_pEngine = &oField.m_oEngine;
    xCGoCptProjectile oComponent;
    oComponent._SetLinks(&oGame, nullptr, nullptr);
    // Follows the linking, since the game is what leads the component to the field's engine.
    oComponent.OnGameRegister();
    oField.Run(state, oComponent, oComponent.GrabEmitter());
    oComponent.OnGameUnregister();
}
BENCHMARK(BM_ProjectileComponent)->Unit(benchmark::kMicrosecond);

// The floor: the object emitter alone, with the component's settings.
void BM_ProjectileFloorObjectEmitter(benchmark::State& state)
{
    xCBoxField oField;
    xCObjectEmitter oEmitter;
    oEmitter.m_fLifeTime = 5.0f;
    oEmitter.m_fRadius = 0.1f;
    oEmitter.m_oSurface.SetBounce(0.0f);
    oEmitter.m_pOwner = &oEmitter;
    oField.m_oEngine.RegisterObject(oEmitter);
    oField.Run(state, oEmitter, oEmitter);
    oField.m_oEngine.UnregisterObject(oEmitter);
}
BENCHMARK(BM_ProjectileFloorObjectEmitter)->Unit(benchmark::kMicrosecond);
} // namespace
