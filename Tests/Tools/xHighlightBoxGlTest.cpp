// The house's highlight box on Mesa with the generated data: moved alone into
// a game scene and drawn, it shows its own wall colour, and with its highlight
// on the pink of "House/Highlight.mat.xt" at its centre.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
#include "Game/App/xKmGame.h"
#include "Game/Props/xKmMeshGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"
#include "Tests/Tools/xGeneratedDemoGlModule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Loads the house level from the generated archives, moves one object into a level of its own and
// reads back the pixel where its centre lands. SetUp mounts the data and loads the house; StartBox
// then builds the scene, the camera's layer and the centre that DrawCentre relies on, so it comes
// first and once per test. DrawCentre can be repeated after each change of the box's state.
// TearDown takes everything apart before the module stops.
class xHighlightBoxGlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCGlTestContext::Get())
            GTEST_SKIP() << "no EGL context on this machine";
        xStartReflectionForTests();
        ASSERT_TRUE(m_oModule.Start()) << "the generator failed or its archives do not scan";
        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        xCArchiveEntry* const pEntry =
            g_oArchiveManager.FindArchiveEntry(xCResourceRef("Levels"_xs, "Demo/House.level.xt"_xs, nullptr));
        ASSERT_NE(pEntry, nullptr);
        xCTString<char> sPath;
        xCArchiveManager::GetEntryFilePath(*pEntry, sPath);
        ASSERT_TRUE(m_oHouse.LoadFromTextFile(sPath, nullptr, nullptr)) << sPath.Sz();
    }
    void TearDown() override
    {
        // Runs even when SetUp skipped or failed; with no module started there is nothing to undo.
        if (!m_oModule.IsStarted())
            return;
        // Null when SetUp failed after the module started or StartBox found no box.
        if (m_pScene)
        {
            if (m_pScene->IsStarted())
                m_pScene->GameStop();
            m_pScene->RemoveLevel(m_oLevel);
            m_pScene->_ClearGame();
        }
        // The pipeline holds a pointer to the scene's graph, so it goes before the scene does.
        m_pPipeline.reset();
        m_oLevel.Clear();
        m_oHouse.Clear();
        m_pScene.reset();
        // The levels are cleared by now, so the stream library can be emptied between the module's
        // two flushes.
        m_oModule.Stop([] { g_oGameStreamLibrary.Clear(); });
    }

    // The box taken out of the house into a level of its own, started in a
    // scene that only displays, the camera looking at its centre.
    xCKmMeshGo* StartBox()
    {
        // Stays null if no object has the name, or if the last one that has it is of another type.
        xCKmMeshGo* pBox = nullptr;
        for (xCGameObject* pObject : m_oHouse.GetGameObjects())
            if (pObject->GetGoName() == "HighlightBox"_xs)
                pBox = dynamic_cast<xCKmMeshGo*>(pObject);
        if (!pBox)
            return nullptr;
        // Done after the search, so the house's object list is not changed while it is walked.
        m_oHouse.RemoveGameObject(*pBox);
        m_oLevel.AddGameObject(*pBox);
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
        m_pScene->SetDisplayOnly(true);
        m_pScene->AddLevel(m_oLevel, true);
        xCCamera& rCamera = m_oGame.GrabCamera();
        xTestAddSceneLayer(*m_pPipeline, rCamera, xCVec3::Null, true);
        m_v3Centre = pBox->GetInitialPos();
        // Off-centre on all three axes, about 1.56 units away (the root of 0.64 + 0.36 + 1.44).
        rCamera.SetPos(m_v3Centre + xCVec3(0.8f, 0.6f, -1.2f));
        rCamera.SetLookAt(m_v3Centre, true);
        m_pPipeline->SetDefaultSceneGraph(&m_pScene->GrabSceneGraph());
        m_pPipeline->_ComputeLayersOrdering();
        m_pScene->GameStart();
        return pBox;
    }
    // The box's centre drawn twice (the first frame compiles the variants).
    std::uint32_t DrawCentre()
    {
        for (int i = 0; i < 2; ++i)
        {
            m_pScene->GrabSceneGraph().ForceUpdateAllNodes();
            m_pPipeline->Render(m_oView);
        }
        xGl::Finish();
        xCMatrix4 oViewProjection;
        m_oGame.GrabCamera().ComputeViewProjectionMatrix(m_oView.GetSize(), oViewProjection);
        // Maps -1..1 to 0..size: the camera looks at the centre, so x near 0 gives a column near
        // c_iWidth / 2.
        xCVec3 const v3Ndc = oViewProjection.TransformPointH(m_v3Centre);
        return xCGlTestContext::ReadPixel(int((v3Ndc.m_fX * 0.5f + 0.5f) * float(xCGlTestContext::c_iWidth)),
                                          int((v3Ndc.m_fY * 0.5f + 0.5f) * float(xCGlTestContext::c_iHeight)));
    }
    // The material's pink {0.95, 0.1, 0.75} drawn unlit, within 20 per channel.
    static bool IsPink(std::uint32_t pixel)
    {
        // Each channel times 255, rounded: 242.25, 25.5 and 191.25. The shifts 24, 16 and 8 pick
        // red, green and blue, and alpha is ignored; a red of 222 still passes, 221 does not.
        int const aiPink[3] = {242, 26, 191};
        for (int i = 0; i < 3; ++i)
            if (std::abs(int((pixel >> (24 - 8 * i)) & 0xFFu) - aiPink[i]) > 20)
                return false;
        return true;
    }

    // Declared first and so destroyed last, after the members that may use its resources.
    xCGeneratedDemoGlModule m_oModule;
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
    // Never added to the scene, so the rest of the house is not drawn.
    xCGameLevel m_oHouse;
    xCGameLevel m_oLevel;
    xCVec3 m_v3Centre;
};
} // namespace

TEST_F(xHighlightBoxGlTest, TheHighlightedBoxShowsThePinkAndTheOtherNot)
{
    xCKmMeshGo* const pBox = StartBox();
    ASSERT_NE(pBox, nullptr);
    std::uint32_t const uOff = DrawCentre();
    EXPECT_FALSE(IsPink(uOff)) << std::hex << uOff;
    // The mask drops alpha, since an opaque black pixel, 0x000000FF, would otherwise count as
    // drawn.
    EXPECT_NE(uOff & 0xFFFFFF00u, 0u) << "the box draws in its wall colour";
    pBox->Sc_ActivateHighlight();
    std::uint32_t const uOn = DrawCentre();
    EXPECT_TRUE(IsPink(uOn)) << std::hex << uOn;
    // The third reading shows that the highlight is taken back and does not stick after its first
    // use.
    pBox->Sc_DeactivateHighlight();
    std::uint32_t const uAgain = DrawCentre();
    EXPECT_FALSE(IsPink(uAgain)) << std::hex << uAgain;
}
