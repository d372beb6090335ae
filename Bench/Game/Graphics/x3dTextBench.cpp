// The 3-D text: building a 64-character text (its mesh, geometry, material
// and node) against the font laying out the same text into a mesh alone,
// the floor; and 200 texts facing the camera through one main step.
#include "Bench/Support/xBenchArchiveRoot.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Graphics/x3dTextGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Tests/Support/xTestFont.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Times the building of 3-D text at two levels and the turning of many texts towards the camera. A
// shared scene class loads a generated font, fills a level with texts and starts it, so each
// benchmark begins with texts already built. One rebuilds a single text, one calls the font's mesh
// builder directly, and one runs the main scheduler over 200 facing texts. Each checks that its
// set-up or result is what it means to measure.
class xCBenchGame : public xIGame
{
};

char const c_szText64[] = "the moor keeps its dead under the peat and the lanterns go out!!";
// 65 because the array also holds the closing zero.
static_assert(sizeof(c_szText64) == 65, "64 characters");

// A scene with one level of count texts in a font of 32-pixel cells for
// every printable ASCII character.
class xCTextScene
{
public:
    xCTextScene(unsigned count, bool facing) : m_oRoot("x3dTextBench")
    {
        xCResourceRef const oFont("Geo"_xs, "cells.fnt"_xs, xCTRegisterClass<xCFont>::MetaClass());
        m_pFont = xCFont::Request(oFont, xCRscRequest::Default);
        m_pFont->Unload();
        // The font is filled by hand and before GameStart, since the texts refer to it by the same
        // oFont reference. The 95 characters from space to tilde fit easily in the 32 * 32 cells
        // of a 1024-pixel square image.
        m_bReady = xLoadTestFont(*m_pFont,
                                 xTestFontDescriptor(32, 32, xMonospaceGlyphs(xCodeRange(' ', '~'), 32, 32, 32, 0, 0)),
                                 xCUInt2(1024, 1024));
        m_pScene = std::make_unique<xCGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pLevel = std::make_unique<xCGameLevel>();
        for (unsigned u = 0; u < count; ++u)
        {
            xC3dTextGo* const pText = new xC3dTextGo();
            pText->GrabText().m_rrFont = oFont;
            pText->GrabText().m_sText = xCTStr<char>(c_szText64);
            // Rows of 20 along X, one unit apart in Z: text 25 stands at (5, 2, 1), and 200 texts
            // fill ten rows.
            pText->SetInitialPos(xCVec3(float(u % 20), 2.0f, float(u / 20)));
            pText->SetFaceCamera(facing);
            m_pLevel->AddGameObject(*pText);
            m_vpTexts.push_back(pText);
        }
        xCCamera& rCamera = m_oGame.GrabCamera();
        rCamera.SetPos(xCVec3(10.0f, 4.0f, -10.0f));
        rCamera.SetRequiredUp(xCVec3(0.0f, 1.0f, 0.0f));
        rCamera.SetLookAt(xCVec3(10.0f, 2.0f, 5.0f), true);
        m_pScene->AddLevel(*m_pLevel, true);
        m_pScene->GameStart();
        // Adds the texts' own state to the font's load result. With no texts, the font alone
        // decides.
        for (xC3dTextGo* pText : m_vpTexts)
            m_bReady = m_bReady && pText->GetText().IsBuilt();
    }
    // Takes things down in reverse: the game stops and the level leaves the scene before either is
    // destroyed, and the font is released after the texts that use it. The library is flushed
    // last, while m_oRoot, the first member, still exists.
    ~xCTextScene()
    {
        m_pScene->GameStop();
        m_pScene->RemoveLevel(*m_pLevel);
        m_pScene->_ClearGame();
        m_pScene.reset();
        m_pLevel.reset();
        m_pFont.Release();
        g_oFontLibrary.FlushFileResources();
    }

    xCBenchArchiveRoot m_oRoot;
    xCBenchGame m_oGame;
    xCTResourcePtr<xCFont> m_pFont;
    std::unique_ptr<xCGameScene> m_pScene;
    std::unique_ptr<xCGameLevel> m_pLevel;
    std::vector<xC3dTextGo*> m_vpTexts;
    bool m_bReady = false;
};

void BM_3dTextBuild64(benchmark::State& state)
{
    xCTextScene oScene(1, false);
    if (!oScene.m_bReady)
        state.SkipWithError("the text did not build");
    xCGoCpt3dText& rText = oScene.m_vpTexts[0]->GrabText();
    for (auto _ : state)
    {
        // GameStart has already built the text, so it is taken down first to make each round a
        // full build.
        rText.Unbuild();
        rText.Build();
        benchmark::DoNotOptimize(rText.GetMeshBuffer().Get());
    }
    // Four vertices for each of the 64 characters, 256 in all; the spaces are expected to give a
    // quad too.
    if (rText.GetMeshBuffer()->GetTriMesh().GetNbVertices() != 4 * 64)
        state.SkipWithError("not one quad a character");
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_3dTextBuild64)->Unit(benchmark::kMicrosecond);

// The floor: the same text with the same settings into a mesh kept between rounds.
void BM_FontBuildMesh64(benchmark::State& state)
{
    // No texts are needed here, just the loaded font.
    xCTextScene oScene(0, false);
    xSTriangleMesh oMesh;
    xCTStr<char> const sText(c_szText64);
    xCFontDrawSettings const oSettings(xColors::White, 1.0f, -1.0f, xSFontCharacterFallback::eDegrade, nullptr);
    for (auto _ : state)
    {
        oScene.m_pFont->BuildMesh(oMesh, sText, oSettings);
        benchmark::DoNotOptimize(oMesh.GetVertices().GetData());
    }
    // The same mesh is passed in each round, so this count also shows that BuildMesh replaces the
    // old content instead of adding to it.
    if (oMesh.GetNbVertices() != 4 * 64)
        state.SkipWithError("not one quad a character");
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_FontBuildMesh64)->Unit(benchmark::kMicrosecond);

// One main step turns every facing text to the camera.
void BM_FacingTexts200MainStep(benchmark::State& state)
{
    xCTextScene oScene(200, true);
    xCMainScheduler* const pMain = xCMainScheduler::GetInstance();
    // The null test comes before the comparison, so a missing scheduler is reported as well.
    // Without this check the loop could time a scheduler that holds none of the texts.
    if (!oScene.m_bReady || !pMain || oScene.m_vpTexts[0]->GetScheduler() != pMain)
        state.SkipWithError("the texts are not in the main scheduler");
    xSTime oTime;
    for (auto _ : state)
    {
        oTime.Increment(1.0f / 60.0f);
        if (pMain)
            pMain->Run(oTime);
    }
    // Counted in texts, so the rate reads as texts turned a second; the two build benchmarks count
    // characters.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FacingTexts200MainStep)->Unit(benchmark::kMicrosecond);
} // namespace
