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

void FillLevel(xCGameLevel& level, xCResourceRef const& geometry, int count, xCVec2 const& uvSpeed)
{
    for (int i = 0; i < count; ++i)
    {
        xCStaticMeshGO* const pMesh = new xCStaticMeshGO();
        pMesh->Ui_GetGeoCpt().SetGeometryRef(geometry);
        pMesh->Ui_GetGeoCpt().m_v2UvSlideSpeed = uvSpeed;
        pMesh->SetInitialPos(xCVec3(float(i % 40), 0.0f, float(i / 40)));
        level.AddGameObject(*pMesh);
    }
}

void BM_StaticMeshesRegisterUnregister(benchmark::State& state)
{
    xStartReflectionForTests();
    xCBenchGeometryRoot oRoot;
    xCBenchGame oGame;
    {
        xCGameScene oScene;
        oScene._SetGame(oGame);
        xCGameLevel oLevel;
        FillLevel(oLevel, oRoot.m_oRef, int(state.range(0)), xCVec2());
        for (auto _ : state)
        {
            oScene.AddLevel(oLevel, true);
            oScene.RemoveLevel(oLevel);
        }
        oScene._ClearGame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StaticMeshesRegisterUnregister)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SlidingUvStep(benchmark::State& state)
{
    using xTUvStep = xCTGameAtomStep<xCGoCptGeometry, &xCGoCptGeometry::_UpdateSlidingUvs, xGameAtomSteps::GoCptGeometry>;
    xStartReflectionForTests();
    xCBenchGeometryRoot oRoot;
    xCBenchGame oGame;
    {
        xCGameScene oScene;
        oScene._SetGame(oGame);
        xCGameLevel oLevel;
        FillLevel(oLevel, oRoot.m_oRef, int(state.range(0)), xCVec2(0.5f, 0.25f));
        oScene.AddLevel(oLevel, true);
        xTUvStep* const pStep = xTUvStep::Find(oScene.GetScheduler());
        if (!pStep || pStep->GetObjectsCount() != unsigned(state.range(0)))
            state.SkipWithError("the components are not in the step");
        xSTime oTime;
        for (auto _ : state)
        {
            oTime.Increment(1.0f / 60.0f);
            if (pStep)
                pStep->StepRun(oTime);
        }
        oScene.RemoveLevel(oLevel);
        oScene._ClearGame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SlidingUvStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
