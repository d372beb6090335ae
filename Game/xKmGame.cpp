// The game class: its registration, start-up settings and scene layer.
#include "Game/xKmGame.h"

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"

// Connects the engine's default pipeline to the scene graph being played. Building the pipeline
// finds the scene layer and keeps a pointer to it; later calls give that layer a graph and its
// cameras. The pipeline must therefore be set up before a graph is handed over, else the graph is
// dropped with an error. Leaving the game forgets the pointer.
xREGISTER_CLASS(xCKmGame);

namespace
{
// During play, object references name objects of their own level by default.
void _xKmGameSetGoPtrDefaultContext(bool start)
{
    if (start)
        xIGoPtr::SetDefaultContext(xIGoPtrOwner::ContextLevel);
}
xCGlobalFunction s_oSetGoPtrDefaultContext(&_xKmGameSetGoPtrDefaultContext, xSGlobalFunctionPriority::eLow, nullptr);
} // namespace

xCKmGame::xCKmGame() { g_oFModAudioModule.SetRequiresEvents(); }

void xCKmGame::SetupRenderPipeline(xCTResourcePtr<xCGfxView> const& view, xSGameRenderPipelineMode::Type mode) const
{
    // The base call comes first because the lookup searches the pipeline it sets up. A null view,
    // a missing pipeline or layer, or a layer of another class leaves m_pSceneLayer null.
    xIGame::SetupRenderPipeline(view, mode);
    xCRenderPipeline const* const pPipeline = view ? view->GetRenderPipeline() : nullptr;
    xIRenderLayer* const pLayer = pPipeline ? pPipeline->FindLayerByName(c_sGameSceneLayerName) : nullptr;
    m_pSceneLayer = dynamic_cast<xCViewRenderLayer*>(pLayer);
}

void xCKmGame::SetEditionSceneGraph(xCTResourcePtr<xCGfxView> const&, xCSceneGraph* graph)
{
    if (!m_pSceneLayer)
    {
        // Taking the graph away without a layer is normal at the end of play, so a null graph logs
        // nothing.
        if (graph)
            xLogText(xSLogLevel::Error, "xKmGame", "Game: no scene layer, the scene graph is not drawn");
        return;
    }
    m_pSceneLayer->SetSceneGraph(graph);
    if (!graph)
        return;
    m_pSceneLayer->SetCamera(m_bFreeCamEnabled ? &m_oFreeCamera : &m_oCamera);
    m_pSceneLayer->SetCullingCamera(&m_oCamera);
}

void xCKmGame::ExitGame(xSTime const& time)
{
    xIGame::ExitGame(time);
    m_pSceneLayer = nullptr;
}

void xCKmGame::SetMainSceneGraph(xCSceneGraph* graph) { SetEditionSceneGraph(xCTResourcePtr<xCGfxView>(), graph); }
