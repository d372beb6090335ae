// The view layer's passes, scene graph and cameras.
#include "Common/Render/Pipeline/xViewRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Pipeline/xAutoMaterialRenderPass.h"
#include "Common/Render/Pipeline/xImRenderPass.h"
#include "Common/Render/Pipeline/xSceneGraph.h"

xREGISTER_CLASS(xCViewRenderLayer);

xCViewRenderLayer::xCViewRenderLayer() { SetSizeRatio(1.0f); }

xCViewRenderLayer::~xCViewRenderLayer()
{
    for (xCRenderPass* pPass : m_vPasses)
        delete pPass;
}

void xCViewRenderLayer::AddDefaultOpaquePass()
{
    xCAutoMaterialRenderPass* const pPass = new xCAutoMaterialRenderPass();
    pPass->SetName("Opaque"_xs);
    pPass->Set(0, 1);
    pPass->ConfigureOpaqueStates();
    _AddAutoPass(*pPass);
}

void xCViewRenderLayer::AddDefaultTransparentPass()
{
    xCAutoMaterialRenderPass* const pPass = new xCAutoMaterialRenderPass();
    pPass->SetName("Transparent"_xs);
    pPass->Set(2);
    pPass->ConfigureTransparentStates();
    pPass->SetSorting(true);
    _AddAutoPass(*pPass);
}

void xCViewRenderLayer::AddDefaultAdditivePass()
{
    xCAutoMaterialRenderPass* const pPass = new xCAutoMaterialRenderPass();
    pPass->SetName("Additive"_xs);
    pPass->Set(4);
    pPass->ConfigureAdditiveStates();
    _AddAutoPass(*pPass);
}

void xCViewRenderLayer::AddDefaultImRenderOpaquePass() { _AddPass(*new xCImRenderPassOpaque()); }

void xCViewRenderLayer::AddManualOpaquePass(xCTStr<char> const& name)
{
    xCMaterialRenderPass* const pPass = new xCMaterialRenderPass(name);
    pPass->ConfigureOpaqueStates();
    _AddPass(*pPass);
}

void xCViewRenderLayer::AddManualTransparentPass(xCTStr<char> const& name)
{
    xCMaterialRenderPass* const pPass = new xCMaterialRenderPass(name);
    pPass->ConfigureTransparentStates();
    _AddPass(*pPass);
}

void xCViewRenderLayer::AddManualAdditivePass(xCTStr<char> const& name)
{
    xCMaterialRenderPass* const pPass = new xCMaterialRenderPass(name);
    pPass->ConfigureAdditiveStates();
    _AddPass(*pPass);
}

xCRenderPass* xCViewRenderLayer::FindPassByName(xCTStr<char> const& name) const
{
    for (xCRenderPass* pPass : m_vPasses)
        if (pPass->GetName().Equals(name))
            return pPass;
    return nullptr;
}

void xCViewRenderLayer::SetSceneGraph(xCSceneGraph* graph)
{
    if (graph == m_pSceneGraph)
        return;
    if (m_pSceneGraph)
        m_pSceneGraph->DetachViewRenderLayer(*this);
    m_pSceneGraph = graph;
    if (m_pSceneGraph)
        m_pSceneGraph->AttachViewRenderLayer(*this);
}

void xCViewRenderLayer::_AddPass(xCRenderPass& pass)
{
    pass._SetLayer(this);
    m_vPasses.AddCopy(&pass);
}

void xCViewRenderLayer::_AddAutoPass(xCRenderPass& pass)
{
    _AddPass(pass);
    m_vAutoPasses.AddCopy(&pass);
}
