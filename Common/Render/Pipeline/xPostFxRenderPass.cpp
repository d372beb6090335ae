// The full-screen render pass.
#include "Common/Render/Pipeline/xPostFxRenderPass.h"

#include "Common/Basis/Resources/xResource.h"

// Supplies the fixed pass name and, on destruction, releases the handles from index 3 down to 0.
xCPostFxRenderPass::xCPostFxRenderPass(xCUInt2 const&) : xCRenderPass("PostFX"_xs) {}

xCPostFxRenderPass::~xCPostFxRenderPass()
{
    for (unsigned i = 4; i-- > 0;)
        m_apResources[i].Release();
}
