// The lens render layer: its batches and its frame.
#include "Common/Render/Pipeline/xLensRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"

#include <cstring>
#include <new>

xREGISTER_CLASS(xCLensRenderLayer);

xCLensRenderLayer::xCLensRenderLayer() : m_oNodeAllocator(sizeof(xSBatchNode))
{
    SetName("Lens render layer"_xs);
    // Drawn even though no other layer reads it.
    SetOutput(true);
}

xCLensRenderLayer::~xCLensRenderLayer()
{
    while (xSBatchNode* const pNode = m_oBatches.GetFirst())
    {
        m_oBatches.Remove(*pNode);
        pNode->~xSBatchNode();
        m_oNodeAllocator.Deallocate(pNode);
    }
}

void xCLensRenderLayer::SetDepthBuffer(xCTResourcePtr<xCRenderTarget> const& depth) { m_pDepth = depth; }

xCLensMaterialRenderQuadList& xCLensRenderLayer::_FindOrCreateMatQuadList(xCTResourcePtr<xCMaterial> const& material,
                                                                          xCTResourcePtr<xCTexture> const& texture,
                                                                          bool depthTest)
{
    for (xSBatchNode& rNode : m_oBatches)
    {
        xCLensMaterialRenderQuadList& rList = rNode.m_oList;
        if (rList.GetMaterial() == material && rList.GetTexture() == texture && rList.GetDepthTest() == depthTest)
            return rList;
    }
    xSBatchNode* const pNode = new (m_oNodeAllocator.Allocate()) xSBatchNode(material, texture, depthTest);
    m_oBatches.AddFirst(*pNode);
    return pNode->m_oList;
}

xCLensMaterialRenderQuadList* xCLensRenderLayer::_TryFindMatQuadList(xCTResourcePtr<xCMaterial> const& material,
                                                                     xCTResourcePtr<xCTexture> const& texture) const
{
    for (xSBatchNode const& rNode : m_oBatches)
        if (rNode.m_oList.GetMaterial() == material && rNode.m_oList.GetTexture() == texture)
            return const_cast<xCLensMaterialRenderQuadList*>(&rNode.m_oList);
    return nullptr;
}

void xCLensRenderLayer::AddQuad(xILensRenderQuad& quad, bool depthTest)
{
    _AddQuad(quad, quad.GetMaterial(), quad.GetTexture(), depthTest);
}

void xCLensRenderLayer::_AddQuad(xILensRenderQuad& quad, xCTResourcePtr<xCMaterial> const& material,
                                 xCTResourcePtr<xCTexture> const& texture, bool depthTest)
{
    // A quad is in one batch at a time.
    if (quad.GetLayer())
        quad.GetLayer()->RemoveQuad(quad);
    xCLensMaterialRenderQuadList& rList = _FindOrCreateMatQuadList(material, texture, depthTest);
    rList.GrabQuads().AddFirst(quad);
    quad._SetLayerAndBatch(this, &rList);
}

void xCLensRenderLayer::RemoveQuad(xILensRenderQuad& quad)
{
    xCLensMaterialRenderQuadList* const pList = quad.GetBatch();
    if (quad.GetLayer() != this || !pList)
        return;
    pList->GrabQuads().Remove(quad);
    quad._SetLayerAndBatch(nullptr, nullptr);
    _DropBatchIfEmpty(*pList);
}

void xCLensRenderLayer::_QuadMaterialOrTextureChanged(xILensRenderQuad& quad)
{
    xCLensMaterialRenderQuadList* const pOld = quad.GetBatch();
    if (quad.GetLayer() != this || !pOld)
        return;
    _MoveQuad(quad, _FindOrCreateMatQuadList(quad.GetMaterial(), quad.GetTexture(), pOld->GetDepthTest()));
}

void xCLensRenderLayer::_ChangeQuadMaterial(xILensRenderQuad& quad, xCTResourcePtr<xCMaterial> const& material)
{
    xCLensMaterialRenderQuadList* const pOld = quad.GetBatch();
    if (quad.GetLayer() != this || !pOld)
        return;
    _MoveQuad(quad, _FindOrCreateMatQuadList(material, quad.GetTexture(), pOld->GetDepthTest()));
}

void xCLensRenderLayer::_ChangeQuadTexture(xILensRenderQuad& quad, xCTResourcePtr<xCTexture> const& texture)
{
    xCLensMaterialRenderQuadList* const pOld = quad.GetBatch();
    if (quad.GetLayer() != this || !pOld)
        return;
    _MoveQuad(quad, _FindOrCreateMatQuadList(quad.GetMaterial(), texture, pOld->GetDepthTest()));
}

unsigned xCLensRenderLayer::GetQuadCount() const
{
    unsigned uCount = 0;
    for (xSBatchNode const& rNode : m_oBatches)
        uCount += rNode.m_oList.GetQuadCount();
    return uCount;
}

void xCLensRenderLayer::_MoveQuad(xILensRenderQuad& quad, xCLensMaterialRenderQuadList& to)
{
    xCLensMaterialRenderQuadList* const pOld = quad.GetBatch();
    if (pOld == &to)
        return;
    pOld->GrabQuads().Remove(quad);
    to.GrabQuads().AddFirst(quad);
    quad._SetLayerAndBatch(this, &to);
    _DropBatchIfEmpty(*pOld);
}

void xCLensRenderLayer::_DropBatchIfEmpty(xCLensMaterialRenderQuadList& batch)
{
    if (batch.GetQuadCount() != 0)
        return;
    xSBatchNode* const pNode = _FindNode(batch);
    if (!pNode)
        return;
    m_oBatches.Remove(*pNode);
    pNode->~xSBatchNode();
    m_oNodeAllocator.Deallocate(pNode);
}

xCLensRenderLayer::xSBatchNode* xCLensRenderLayer::_FindNode(xCLensMaterialRenderQuadList const& batch) const
{
    for (xSBatchNode const& rNode : m_oBatches)
        if (&rNode.m_oList == &batch)
            return const_cast<xSBatchNode*>(&rNode);
    return nullptr;
}

void xCLensRenderLayer::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xCDependantRenderLayer::Render(pipeline, view);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (m_oBatches.IsEmpty() || !pModule)
        return;
    xCGfxView& rView = const_cast<xCGfxView&>(view);
    pModule->PrepareRender(*this, rView);
    xCUInt2 const& u2Size = view.GetSize();
    if (m_pCamera && !m_pCamera->IsOrthographic() && u2Size.m_uX != 0 && u2Size.m_uY != 0)
    {
        xCMatrix4 const& m4ViewProj = _GetViewProj(*m_pCamera, u2Size);
        float const fAspect = float(u2Size.m_uX) / float(u2Size.m_uY);
        for (xSBatchNode const& rNode : m_oBatches)
            rNode.m_oList.Render(*pModule, *this, m4ViewProj, *m_pCamera, fAspect, m_pDepth);
    }
    pModule->EndRender(*this, rView);
}

static_assert(sizeof(xCMatrix4) == 16 * sizeof(float), "the forced matrix is sixteen floats");

xCMatrix4 const& xCLensRenderLayer::_GetViewProj(xCCamera const& camera, xCUInt2 const& size)
{
    xSViewProjInputs oInputs = {};
    xCVec3 const* const apVectors[3] = {&camera.GetPos(), &camera.GetLookAt(), &camera.GetRequiredUp()};
    for (unsigned i = 0; i < 3; ++i)
    {
        oInputs.m_afFields[3 * i] = apVectors[i]->m_fX;
        oInputs.m_afFields[3 * i + 1] = apVectors[i]->m_fY;
        oInputs.m_afFields[3 * i + 2] = apVectors[i]->m_fZ;
    }
    oInputs.m_afFields[9] = camera.GetHeightFovInDegree();
    oInputs.m_afFields[10] = camera.GetNear();
    oInputs.m_afFields[11] = camera.GetFar();
    oInputs.m_afFields[12] = camera.GetAspectRatio();
    oInputs.m_afFields[13] = camera.GetOrthographicHeight();
    if (camera.IsForced())
        std::memcpy(oInputs.m_afForced, &camera.GetForcedMatrix(), sizeof(oInputs.m_afForced));
    oInputs.m_au32Flags[0] = camera.IsForced();
    oInputs.m_au32Flags[1] = camera.IsOrthographic();
    oInputs.m_au32Flags[2] = size.m_uX;
    oInputs.m_au32Flags[3] = size.m_uY;
    if (!m_bViewProjSet || std::memcmp(&oInputs, &m_oViewProjInputs, sizeof(oInputs)) != 0)
    {
        camera.ComputeViewProjectionMatrix(size, m_m4ViewProj);
        m_oViewProjInputs = oInputs;
        m_bViewProjSet = true;
    }
    return m_m4ViewProj;
}
