// Twenty text slides of the game scene on a 1280 x 720 desktop, each of its
// own list, advanced and drawn every frame into a recording 2-D module.
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRenderWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The fixture builds one scene with all its slides before timing starts, and each timed iteration
// then makes two passes over them: an update through the lists, and a draw through the flat
// pointer array. Both views refer to the same slides, so a slide deleted during the update would
// leave a dangling pointer for the draw.
constexpr unsigned c_uSlides = 20;

struct xSSlidesScene
{
    xSSlidesScene()
    {
        xStartReflectionForTests();
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(1280, 720, true);
        m_oGame.PostModuleInitialization();
        m_pScene->_SetGame(m_oGame);
        for (unsigned u = 0; u < c_uSlides; ++u)
        {
            std::string const sText = "A line of text number " + std::to_string(u);
            // The position argument grows by 0.05 per slide, from 0 for the first to 0.95 for the
            // twentieth.
            xCKmUiInfoSlide* const pSlide =
                m_pScene->_DisplayText(xCTStr<char>(sText.c_str()), xColors::White, {}, 1.0e6f, false, m_vLists[u],
                                       0.05f * float(u), 0.05f, xCTResourcePtr<xCGameStream>(), false,
                                       xCTResourcePtr<xCTexture>());
            // A plain background, so that each slide draws.
            if (pSlide)
                pSlide->m_fBackgroundMargin = 0.01f;
            // A null result is stored too, so the "slides" counter gives the number of requests,
            // not of slides that exist.
            m_vpSlides.push_back(pSlide);
        }
    }
    ~xSSlidesScene()
    {
        // The loop ends only because DetachAndDelete takes the slide off its list, making GetFirst
        // move on to the next.
        for (xCKmUiInfoSlide::xTList& rList : m_vLists)
            while (xCKmUiInfoSlide* const pSlide = rList.GetFirst())
                pSlide->DetachAndDelete();
        // The scene goes while the game, desktop and window manager members still exist, and the
        // manager then gets one last update.
        m_pScene.reset();
        m_oMgr.CallWindowUpdates(xSTime::Null);
    }

    xCTestRenderWindow m_oWindow{xCUInt2(1280, 720)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene = std::make_unique<xCKmGameScene>();
    xCKmUiInfoSlide::xTList m_vLists[c_uSlides];
    std::vector<xCKmUiInfoSlide*> m_vpSlides;
};
} // namespace

void BM_KmTwentySlidesFrame(benchmark::State& state)
{
    xSSlidesScene oScene;
    xCRecording2dModule oRecorder;
    oRecorder.m_u2View = xCUInt2(1280, 720);
    xSTime oStep;
    oStep.m_fDelta = 1.0f / 60.0f;
    unsigned uDrawn = 0;
    for (auto _ : state)
    {
        for (xCKmUiInfoSlide::xTList& rList : oScene.m_vLists)
            xCKmGameScene::_UpdateSlideWndList(rList, oStep);
        // Clearing keeps the vectors' capacity, so later frames reuse the storage, and the quad
        // count below covers a single frame.
        oRecorder.m_vQuads.clear();
        oRecorder.m_vQuadLists.clear();
        oRecorder.m_vBatches.clear();
        xCUiDrawer oDrawer(&oRecorder);
        for (xCKmUiInfoSlide* pSlide : oScene.m_vpSlides)
            if (pSlide)
            {
                oDrawer.m_i2ClientOrigin = pSlide->GetPosition();
                pSlide->Draw(oDrawer);
            }
        // Overwritten each frame: the counter reports the last frame, not an average.
        uDrawn = unsigned(oRecorder.m_vQuads.size());
        benchmark::DoNotOptimize(uDrawn);
    }
    state.counters["slides"] = double(oScene.m_vpSlides.size());
    state.counters["rects/frame"] = double(uDrawn);
}
BENCHMARK(BM_KmTwentySlidesFrame);
