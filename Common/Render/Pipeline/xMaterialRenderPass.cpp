// The material pass: its batches and state presets.
#include "Common/Render/Pipeline/xMaterialRenderPass.h"

#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveBatch.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xShaderVariant.h"

#include <functional>

xCMaterialRenderPass::xCMaterialRenderPass() : xCRenderPass("Material"_xs) {}

xCMaterialRenderPass::xCMaterialRenderPass(xCTStr<char> const& name) : xCRenderPass(name) {}

xCMaterialRenderPass::~xCMaterialRenderPass()
{
    for (xSBatchEntry const& oEntry : m_vBatches)
        delete oEntry.m_pBatch;
}

void xCMaterialRenderPass::AddObject(xCDrawPrimitive const& primitive, xCMaterial const* overrideMaterial)
{
    _AddObject(primitive, overrideMaterial);
}

void xCMaterialRenderPass::_AddObject(xCDrawPrimitive const& primitive, xCMaterial const* material)
{
    xCDrawPrimitiveEx oPrimitive(primitive);
    if (material)
        oPrimitive.m_pMaterial = const_cast<xCMaterial*>(material);
    if (xCViewRenderLayer const* const pLayer = GetLayer())
        oPrimitive.m_pLightConfig = &pLayer->GetRenderLightConfig();
    xCShaderVariant* pVariant = oPrimitive.SelectVariant(GetContext());
    if (pVariant && pVariant->IsLoadedDefault())
    {
        // A variant that failed to compile: drawn red instead of not at all.
        xCViewRenderLayer const* const pLayer = GetLayer();
        if (xCMaterial* const pError = pLayer ? pLayer->GetErrorMaterial() : nullptr)
        {
            oPrimitive.m_pMaterial = pError;
            oPrimitive.ClearVariant();
            pVariant = oPrimitive.SelectVariant(GetContext());
        }
    }
    _FindOrCreateBatch(pVariant).AddFirst(oPrimitive);
}

xCDrawPrimitiveBatch& xCMaterialRenderPass::_FindOrCreateBatch(xCShaderVariant* variant)
{
    // Addresses compared with std::less: a total order, no difference cut short.
    std::less<xCShaderVariant const*> const isLess;
    unsigned uLow = 0;
    unsigned uHigh = m_vBatches.GetCount();
    while (uLow < uHigh)
    {
        unsigned const uMiddle = (uLow + uHigh) / 2;
        if (isLess(m_vBatches[uMiddle].m_pVariant, variant))
            uLow = uMiddle + 1;
        else
            uHigh = uMiddle;
    }
    if (uLow < m_vBatches.GetCount() && m_vBatches[uLow].m_pVariant == variant)
        return *m_vBatches[uLow].m_pBatch;
    xCDrawPrimitiveBatch* const pBatch = new xCDrawPrimitiveBatch();
    m_vBatches.InsertCopy(uLow, xSBatchEntry{variant, pBatch});
    return *pBatch;
}

void xCMaterialRenderPass::Render()
{
    if (m_bSort)
        _SortBatches();
    if (m_vBatches.IsEmpty())
        return;
    xCRenderPass::Render();
    for (xSBatchEntry const& oEntry : m_vBatches)
        if (!oEntry.m_pBatch->IsEmpty())
            oEntry.m_pBatch->Render(GrabContext());
}

bool xCMaterialRenderPass::IsEmpty() const
{
    for (xSBatchEntry const& oEntry : m_vBatches)
        if (!oEntry.m_pBatch->IsEmpty())
            return false;
    return true;
}

void xCMaterialRenderPass::ForceClearObjectLists()
{
    for (xSBatchEntry const& oEntry : m_vBatches)
        oEntry.m_pBatch->Clear();
}

void xCMaterialRenderPass::_SortBatches()
{
    xCVec3 const v3Eye = GetContext().GetEyePosition();
    for (xSBatchEntry const& oEntry : m_vBatches)
        oEntry.m_pBatch->SortByDistance(v3Eye);
}

void xCMaterialRenderPass::ConfigureOpaqueStates() { _ConfigureStates(true, xSBlendMode::eNone); }

void xCMaterialRenderPass::ConfigureTransparentStates() { _ConfigureStates(false, xSBlendMode::eAlpha); }

void xCMaterialRenderPass::ConfigureAdditiveStates() { _ConfigureStates(false, xSBlendMode::eAdditive); }

void xCMaterialRenderPass::_ConfigureStates(bool zWrite, xUInt32 blendMode)
{
    xCRenderStates& oStates = GrabStates();
    oStates.m_u32ZTestMode = xSZTestMode::eLess;
    oStates.m_bZWrite = zWrite;
    oStates.m_u32BlendMode = blendMode;
}
