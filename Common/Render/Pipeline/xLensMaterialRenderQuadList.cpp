// One batch of the lens layer: its parameter set and its draw.
#include "Common/Render/Pipeline/xLensMaterialRenderQuadList.h"

#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"

namespace
{
// The vertices are already in device coordinates: no vertex transform, the
// customised output colour off, the value 6 in the field above.
constexpr xUInt32 c_u32KeyMask = 0xFF0FBFFFu;
constexpr xUInt32 c_u32KeyBits = 0xD00000u;
// Positions, texture coordinates, colours, triangles.
constexpr xUInt32 c_u32Streams = 29u;

xCGfxId const& TextureParamId()
{
    static xCGfxId const s_oId("u_texture");
    return s_oId;
}
} // namespace

xCLensMaterialRenderQuadList::xCLensMaterialRenderQuadList(xCTResourcePtr<xCMaterial> const& material,
                                                           xCTResourcePtr<xCTexture> const& texture, bool depthTest)
    : m_bDepthTest(depthTest), m_pMaterial(material), m_pTexture(texture)
{
    m_pTextureParam = m_oParams.AddParamTexture(TextureParamId());
}

xCLensMaterialRenderQuadList::~xCLensMaterialRenderQuadList()
{
    // Quads still linked lose their batch rather than point at a freed one.
    while (xILensRenderQuad* const pQuad = m_oQuads.GetFirst())
    {
        m_oQuads.Remove(*pQuad);
        pQuad->_SetLayerAndBatch(nullptr, nullptr);
    }
}

xCMeshBuffer* xCLensMaterialRenderQuadList::GetMeshBuffer() const { return m_pMeshBuffer.Get(); }

void xCLensMaterialRenderQuadList::Render(xIRenderModule& module, xCLensRenderLayer&, xCMatrix4 const& viewProj,
                                          xCCamera const& camera, float aspect,
                                          xCTResourcePtr<xCRenderTarget> const& depth) const
{
    if (m_pMeshBuffer.IsNull())
    {
        m_pMeshBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest(5));
        // The quads are in device coordinates and never culled: the box of
        // the device cube spares a recomputation at every refill.
        if (xCMeshBuffer* const pNew = m_pMeshBuffer.Get())
        {
            pNew->SetBBox(xCBox3(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)));
            pNew->SetBoxFixed(true);
        }
    }
    xCMeshBuffer* const pBuffer = m_pMeshBuffer.Get();
    if (!pBuffer)
        return;
    {
        xCRscLocker oLock(*pBuffer);
        pBuffer->SetStreamMask(c_u32Streams);
        pBuffer->AddChangeFlags(xCMeshBuffer::eStreamAll);
        xSTriangleMesh& rMesh = pBuffer->GrabTriMesh();
        // Kept storage: the buffer is refilled in place every frame.
        rMesh.GrabVertices().ClearKeepingStorage();
        rMesh.GrabTriangles().ClearKeepingStorage();
        // Runs of one kind build in one call, the others quad by quad.
        xILensRenderQuad const* pQuad = m_oQuads.GetFirst();
        while (pQuad)
        {
            if (xILensRenderQuad::xTBuildRun const pRun = pQuad->_GetBuildRun())
                pQuad = pRun(*pQuad, rMesh, viewProj, camera, aspect, depth, m_bDepthTest);
            else
            {
                pQuad->BuildMesh(rMesh, viewProj, camera, aspect, depth, m_bDepthTest);
                pQuad = pQuad->GetNext();
            }
        }
    }
    xCMaterial* const pMaterial = m_pMaterial.Get();
    if (pBuffer->GetTriMesh().GetNbTriangles() == 0 || !pMaterial)
        return;

    xCShaderCompileParam const oKey((xCShaderCompileParam::Default.GetLow() & c_u32KeyMask) | c_u32KeyBits,
                                    xCShaderCompileParam::Default.GetHigh());
    xCRenderEffect oEffect;
    oEffect.SetVariant(*pMaterial, oKey);
    m_pTextureParam->SetValue(m_pTexture);
    m_pTextureParam->SetModified(true);
    if (!oEffect.Bind())
        return;
    module.ApplyMaterial(*pMaterial, oEffect);
    oEffect.ApplyParams(m_oParams, xCRenderEffectApplyHint(0, true));
    xCRenderStates oStates;
    oStates.m_u32ZTestMode = xSZTestMode::eOff;
    oStates.m_bZWrite = false;
    oStates.m_u32BlendMode = xSBlendMode::eAdditive;
    module.ApplyRenderStates(oStates);
    xCMatrix4 const m4Identity = xCMatrix4::Identity;
    xCDrawPrimitiveEx oPrimitive;
    oPrimitive.m_pMeshBuffer = pBuffer;
    oPrimitive.m_pMaterial = pMaterial;
    oPrimitive.m_pWorldMatrix = &m4Identity;
    oPrimitive.m_bUnlit = true;
    oPrimitive.m_pVariant = oEffect.GetVariant();
    module.DrawPrimitive(oPrimitive, nullptr, &oEffect);
    oEffect.Unbind();
    module.UnApplyMaterial(*pMaterial);
}
