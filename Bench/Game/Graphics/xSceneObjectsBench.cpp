// Static meshes as a level brings them: 1,000 meshes of one geometry
// registered into a scene and unregistered again (a level load and unload),
// and the sliding-UV step over 1,000 geometry components.
#include "Common/Basis/Engine/xGame.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
class xCBenchGame : public xIGame
{
};

// A resource root with the archive "Geo" and one geometry of a box in it.
class xCBenchGeometryRoot
{
public:
    xCBenchGeometryRoot()
        : m_oRoot(std::filesystem::temp_directory_path() / ("xSceneObjectsBench." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_oRoot / "Geo");
        std::ofstream(m_oRoot / "Geo" / "readme.txt") << "x";
        std::string const sRoot = m_oRoot.string() + "/";
        g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_oRef = xCResourceRef("Geo"_xs, "box.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pGeometry = xCGeometry::Request(m_oRef, xCRscRequest::Default);
        m_pGeometry->Unload();
        m_pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(-0.5f, -0.5f, -0.5f), xCVec3(0.5f, 0.5f, 0.5f)));
    }
    ~xCBenchGeometryRoot()
    {
        m_pGeometry.Release();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.FlushFileResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oArchiveManager.ShutDown();
        std::error_code oError;
        std::filesystem::remove_all(m_oRoot, oError);
    }

    std::filesystem::path m_oRoot;
    xCResourceRef m_oRef;
    xCTResourcePtr<xCGeometry> m_pGeometry;
};

// A scene bound to a game, with one level of count meshes of the root's geometry.
class xCBenchMeshScene
{
public:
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
    ~xCBenchMeshScene()
    {
        if (m_pLevel->GetScene())
            m_pScene->RemoveLevel(*m_pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_pRoot.reset();
    }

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
        oBench.m_pScene->RemoveLevel(*oBench.m_pLevel);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StaticMeshesRegisterUnregister)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SlidingUvStep(benchmark::State& state)
{
    using xTUvStep = xCTGameAtomStep<xCGoCptGeometry, &xCGoCptGeometry::_UpdateSlidingUvs, xGameAtomSteps::GoCptGeometry>;
    xCBenchMeshScene oBench(int(state.range(0)), xCVec2(0.5f, 0.25f));
    oBench.m_pScene->AddLevel(*oBench.m_pLevel, true);
    xTUvStep* const pStep = xTUvStep::Find(oBench.m_pScene->GetScheduler());
    if (!pStep || pStep->GetObjectsCount() != unsigned(state.range(0)))
        state.SkipWithError("the components are not in the step");
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(1.0f / 60.0f);
        if (pStep)
            pStep->StepRun(oTime);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SlidingUvStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
