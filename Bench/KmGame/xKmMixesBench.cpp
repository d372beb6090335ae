// The game's category objects stepping their ramps: 30 categories of an
// event project on the sound stand-in with 10 applied mixes over them, and
// the category calls they make per frame, counted by the stand-in.
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/Audio/xKmFModEventCategoryGo.h"
#include "Platform/Host/Setup/xHost/xHostFMod.h"
#include "Tests/Support/xStartReflection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
// 30 divides evenly by the mixes' stride of 3, so each mix covers exactly 10 categories: mix 1
// takes 1, 4, 7 and so on up to 28.
constexpr unsigned c_uCategories = 30;
// With 10 mixes over three possible starts, categories 0, 3, 6 and so on are covered by four mixes
// (0, 3, 6 and 9) and the others by three.
constexpr unsigned c_uMixes = 10;

// A project of 30 categories in an archive "Sound", loaded on the stand-in,
// and a started scene of their category objects and 10 applied mixes, each
// over every third category.
struct xSMixesScene
{
    // The process id in the folder name keeps two runs at the same time from writing and deleting
    // each other's project.
    xSMixesScene() : m_oRoot(std::filesystem::temp_directory_path() / ("xKmMixesBench." + std::to_string(getpid())))
    {
        xStartReflectionForTests();
        std::filesystem::create_directories(m_oRoot / "Sound");
        {
            // The inner block closes the stream, so the project text is flushed to disk before the
            // archives are scanned and the project is requested.
            std::ofstream oProject(m_oRoot / "Sound" / "Bench.fev");
            oProject << "project Bench\n";
            for (unsigned u = 0; u < c_uCategories; ++u)
                oProject << "category c" << u << "\n";
            oProject << "group A\n  event Tick id=1 length=100 mode=2d\nend\n";
        }
        std::string const sRoot = m_oRoot.string() + "/";
        g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        // Kept so that the destructor can put the previous module back. The pointer is global and
        // outlives this scene.
        m_pOldAudioModule = *xIAudioModule::_GrabPointer();
        *xIAudioModule::_GrabPointer() = &g_oFModAudioModule;
        g_oFModAudioModule.SetRequiresEvents();
        g_oFModAudioModule.InitializeModule();
        g_oFModEventProjectLibrary._RequestResource(xCResourceRef("Sound"_xs, "Bench.fev"_xs, nullptr),
                                                    xCRscRequest::Default, m_hProject, nullptr);
        for (unsigned u = 0; u < c_uCategories; ++u)
        {
            auto* const pGo = new xCKmFModEventCategoryGo;
            // Two names are in play: "cat5" is the game object's name, which the mixes target
            // below, while "c5" is the category's name and must match a category line of the
            // project file.
            pGo->SetGoName(xCTStr<char>(("cat" + std::to_string(u)).c_str()));
            pGo->GrabCategory().SetName(xCTStr<char>(("c" + std::to_string(u)).c_str()));
            m_pLevel->AddGameObject(*pGo);
            m_vpCategories.push_back(pGo);
        }
        for (unsigned m = 0; m < c_uMixes; ++m)
        {
            auto* const pMix = new xCKmFModEventMixGo;
            // Priorities run 1, 2, 3, 4 and repeat, yet no category sees a tie: mixes 0, 3, 6 and
            // 9, which share categories, get 1, 4, 3 and 2.
            pMix->m_uPriority = 1 + m % 4;
            for (unsigned u = m % 3; u < c_uCategories; u += 3)
            {
                xCKmFModEventMixCategory& rEntry = pMix->AddCategory();
                rEntry.m_pCategory.SetTargetName(xCTStr<char>(("cat" + std::to_string(u)).c_str()));
                // Each mix asks for its own volume, from 0 for mix 0 to 0.9 for mix 9, so which
                // mix wins shows in the result.
                rEntry.m_oSetup.m_fVolume = 0.1f * float(m);
            }
            m_pLevel->AddGameObject(*pMix);
            m_vpMixes.push_back(pMix);
        }
        // The level goes in complete, so the categories and the mixes that target them by name are
        // all present when the game starts. The mixes are applied only after that start.
        m_pScene->AddLevel(*m_pLevel, false);
        m_pScene->GameStart();
        for (xCKmFModEventMixGo* pMix : m_vpMixes)
            pMix->Apply();
    }
    ~xSMixesScene()
    {
        // Teardown runs against the set-up order: the game objects go first, then the project,
        // then the audio module and the archives they were built on.
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
        m_pLevel.reset();
        m_pScene.reset();
        // The handle is dropped before the flush and the library's Clear, so this scene no longer
        // holds the project when they run.
        m_hProject = xCTResourcePtr<xIResource>();
        g_oLibraryManager.FlushPendingResources(true);
        g_oFModEventProjectLibrary.Clear();
        g_oFModAudioModule.TerminateModule();
        g_oFModAudioModule.m_bRequiresEvents = false;
        g_oArchiveManager.ShutDown();
        *xIAudioModule::_GrabPointer() = m_pOldAudioModule;
        // The overload with an error code reports a failed delete without throwing. An exception
        // leaving a destructor would end the program.
        std::error_code oError;
        std::filesystem::remove_all(m_oRoot, oError);
    }

    std::filesystem::path m_oRoot;
    xIAudioModule* m_pOldAudioModule = nullptr;
    xCTResourcePtr<xIResource> m_hProject;
    std::unique_ptr<xCGameScene> m_pScene = std::make_unique<xCGameScene>();
    std::unique_ptr<xCGameLevel> m_pLevel = std::make_unique<xCGameLevel>();
    // Plain pointers for the benchmark loop. The destructor doesn't delete through them, and they
    // must not be used once the level is gone.
    std::vector<xCKmFModEventCategoryGo*> m_vpCategories;
    std::vector<xCKmFModEventMixGo*> m_vpMixes;
};
} // namespace

// One frame of the category step: every category object toward its winner.
void BM_KmCategoriesWithTenMixes(benchmark::State& state)
{
    xSMixesScene oScene;
    xSTime oTime{};
    unsigned uFrames = 0;
    // Read after the scene is built, so the calls made while loading, starting and applying the
    // mixes drop out of the difference.
    unsigned const uCallsBefore = xHost::GetFModCategoryCalls();
    for (auto _ : state)
    {
        oTime.Increment(1.0f / 60.0f);
        // The objects are stepped directly and not through the scene, so the time and the call
        // count belong to the categories alone.
        for (xCKmFModEventCategoryGo* pCategory : oScene.m_vpCategories)
            pCategory->_GameUpdate(oTime);
        ++uFrames;
        benchmark::DoNotOptimize(oScene.m_vpCategories[0]->GetAppliedSetup().m_fVolume);
    }
    unsigned const uCalls = xHost::GetFModCategoryCalls() - uCallsBefore;
    state.counters["fmod calls/frame"] = benchmark::Counter(double(uCalls) / double(uFrames ? uFrames : 1));
    // Counts the objects that hold an FMOD category. The call figure covers the full set only when
    // this reports 30.
    unsigned uKnown = 0;
    for (xCKmFModEventCategoryGo* pCategory : oScene.m_vpCategories)
        uKnown += pCategory->GrabCategory().GetFModCategory() ? 1u : 0u;
    state.counters["known categories"] = double(uKnown);
}
BENCHMARK(BM_KmCategoriesWithTenMixes);
