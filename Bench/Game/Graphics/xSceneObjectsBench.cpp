// Static meshes as a level brings them: 1,000 meshes of one geometry
// registered into a scene and unregistered again (a level load and unload),
// and the sliding-UV step over 1,000 geometry components.
#include "Bench/Support/xBenchArchiveRoot.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Measures scene work on static meshes that share one box geometry. xCBenchMeshScene builds root,
// scene, game binding and a filled level, but leaves the level outside the scene. One benchmark
// can therefore time AddLevel and RemoveLevel themselves, while the other adds the level once and
// then times a single scheduler step. The fixture's destructor copes with both end states.
class xCBenchGame : public xIGame
{
};

// The benchmark root with one geometry of a box in it.
class xCBenchGeometryRoot : public xCBenchArchiveRoot
{
public:
    // NewBoxGeometry returns the handle and fills m_oRef, the reference by which the meshes name
    // the geometry.
    xCBenchGeometryRoot() : xCBenchArchiveRoot("xSceneObjectsBench")
    {
        m_pGeometry = NewBoxGeometry("box.geo", xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f), m_oRef);
    }
    ~xCBenchGeometryRoot() { m_pGeometry.Release(); }

    xCResourceRef m_oRef;
    xCTResourcePtr<xCGeometry> m_pGeometry;
};

// A scene bound to a game, with one level of count meshes of the root's geometry.
class xCBenchMeshScene
{
public:
    // The scene is bound to its game before any level can be added. Meshes stand in rows of 40:
    // mesh 85 is at (5, 0, 2).
    xCBenchMeshScene(int count, xCVec2 const& uvSpeed)
    {
        xStartReflectionForTests();
        m_pRoot = std::make_unique<xCBenchGeometryRoot>();
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        for (int i = 0; i < count; ++i)
        {
            xCStaticMeshGO* const pMesh = new xCStaticMeshGO();
            pMesh->Ui_GetGeoCpt().SetGeometryRef(m_pRoot->m_oRef);
            pMesh->Ui_GetGeoCpt().m_v2UvSlideSpeed = uvSpeed;
            pMesh->SetInitialPos(xCVec3(float(i % 40), 0.0f, float(i / 40)));
            m_pLevel->AddGameObject(*pMesh);
        }
    }
    // The sliding-UV benchmark ends with its level still in the scene, the register benchmark does
    // not, hence the test. The root goes last because the meshes refer to its geometry.
    ~xCBenchMeshScene()
    {
        if (m_pLevel->GetScene())
            m_pScene->RemoveLevel(*m_pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_pRoot.reset();
    }

    // Declared first and so destroyed last, after the scene that is bound to it.
    xCBenchGame m_oGame;
    std::unique_ptr<xCBenchGeometryRoot> m_pRoot;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
};

void BM_StaticMeshesRegisterUnregister(benchmark::State& state)
{
    xCBenchMeshScene oBench(int(state.range(0)), xCVec2());
    for (auto _ : state)
    {
        oBench.m_pScene->AddLevel(*oBench.m_pLevel, true);
        // Removing the level is timed too, and leaves the scene as the next AddLevel needs it.
        oBench.m_pScene->RemoveLevel(*oBench.m_pLevel);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StaticMeshesRegisterUnregister)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SlidingUvStep(benchmark::State& state)
{
    using xTUvStep = xCTGameAtomStep<xCGoCptGeometry, &xCGoCptGeometry::_UpdateSlidingUvs, xGameAtomSteps::GoCptGeometry>;
    xCBenchMeshScene oBench(int(state.range(0)), xCVec2(0.5f, 0.25f));
    // Adding the level brings its components into the scheduler, so the step is looked up only
    // afterwards.
    oBench.m_pScene->AddLevel(*oBench.m_pLevel, true);
    xTUvStep* const pStep = xTUvStep::Find(oBench.m_pScene->GetScheduler());
    // A step with too few components would give a time that looks good and means nothing, so the
    // run is reported as an error instead.
    if (!pStep || pStep->GetObjectsCount() != unsigned(state.range(0)))
        state.SkipWithError("the components are not in the step");
    xSTime oTime;
    for (auto _ : state)
    {
        // Time moves on by a sixtieth of a second, so each step has a distance to slide: at a
        // speed of 0.5, about 0.0083 in u.
        oTime.Increment(1.0f / 60.0f);
        if (pStep)
            pStep->StepRun(oTime);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SlidingUvStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
