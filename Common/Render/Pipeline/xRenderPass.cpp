// The render pass base.
#include "Common/Render/Pipeline/xRenderPass.h"

#include "Common/Render/Module/xRenderModule.h"

// Hands the pass's states to the render module; without a module it does nothing.
void xCRenderPass::Render()
{
    if (xIRenderModule* const pModule = xIRenderModule::GetInstance())
        pModule->ApplyRenderStates(m_oStates);
}
