// The immediate-mode debug pass.
#include "Common/Render/Pipeline/xImRenderPass.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Math/Drawing/xImRenderModule.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Module/xRenderModule.h"

// Sets up a depth-tested debug pass with its own immediate-mode renderer, then on each Render
// hands that renderer the current camera and lets the global immediate-mode module draw through
// it.
xCImRenderPassOpaque::xCImRenderPassOpaque() : xCRenderPass(c_sImRenderPassName)
{
    xCRenderStates& oStates = GrabStates();
    oStates.m_u32ZTestMode = xSZTestMode::eLess;
    oStates.m_bZWrite = true;
    // The strict less test rejects equal depth, so a line lying exactly on a surface would fail
    // without this negative offset.
    oStates.m_fPolygonOffsetFactor = -1.0f;
    oStates.m_fPolygonOffsetUnits = -1.0f;
    // Without a module the renderer stays null, which Render checks before each use.
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        m_pRenderer = pModule->CreateNewRenderer();
}

xCImRenderPassOpaque::~xCImRenderPassOpaque() { delete m_pRenderer; }

void xCImRenderPassOpaque::Render()
{
    xCRenderPass::Render();
    if (m_pRenderer)
    {
        // The layer's camera of this frame: culling, eye-facing shapes and
        // the renderer's own geometry follow it.
        xCRenderContext const& rContext = GetContext();
        m_pRenderer->m_oFrustum = rContext.m_oFrustum;
        m_pRenderer->m_v3EyePos = rContext.GetEyePosition();
        m_pRenderer->m_v3CamUp = rContext.m_m4InvView.GetUp();
        // The eye looks down its at axis's opposite.
        m_pRenderer->m_v3CamForward = -rContext.m_m4InvView.GetAt();
        m_pRenderer->SetViewProjection(rContext.m_m4ViewProjection);
    }
    // Drawing comes after the camera values are written, or it would use those of the previous
    // frame. If the module is missing, the renderer still receives the camera.
    xCImRenderModule const* const pImRender = xCImRenderModule::GetInstance();
    if (m_pRenderer && pImRender)
        pImRender->Draw(*m_pRenderer);
}

void xCImRenderPassOpaque::AddObject(xCDrawPrimitive const&, xCMaterial const*)
{
    _xAndroidInterrupt("virtual void xCImRenderPassOpaque::AddObject(const xCDrawPrimitive &, const xCMaterial *)",
                       __FILE__, __LINE__);
}
