// The query render layer: the sphere drawn inside each primitive's query
// and the sample count it is expected to cover.
#include "Common/Render/Pipeline/xQueryRenderLayer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <cmath>

// Runs one occlusion query per visible primitive, all drawn with a single shared unit sphere that
// a world matrix scales and moves. The pipeline's frame counter picks which of a primitive's two
// slots receives the query, and the expected sample count goes into that same slot, so a reader
// finds a matching pair. Drawing needs registered primitives, a camera, a render module and the
// sphere; lacking one of these, Render leaves the slots untouched.
xREGISTER_CLASS(xCQueryRenderLayer);

namespace
{
// Transformed vertices, the customised output colour off, the value 6 in the
// field above the no-vertex-transform bit.
constexpr xUInt32 c_u32KeyMask = 0xFF1FBFFFu;
// This is 6 << 21. The mask first clears bits 21 to 23 and bit 14, so the OR leaves exactly 6 in
// the three-bit field.
constexpr xUInt32 c_u32KeyBits = 0xC00000u;
} // namespace

unsigned xCQueryRenderLayerPrim::ComputeIssueSlot(xUInt32 frameCounter)
{
    // With last-frame queries off, issuing and reading share slot 0.
    if (!xCRenderSettings::Get().m_bLastFrameLensFlareQuery)
        return 0;
    // Odd frames issue into slot 1 and even frames into slot 0. ComputeReadSlot uses the opposite
    // parity, so on frame 7 slot 1 is issued while slot 0, issued on frame 6, is read.
    return (frameCounter & 1u) != 0 ? 1u : 0u;
}

unsigned xCQueryRenderLayerPrim::ComputeReadSlot(xUInt32 frameCounter)
{
    if (!xCRenderSettings::Get().m_bLastFrameLensFlareQuery)
        return 0;
    return (frameCounter & 1u) == 0 ? 1u : 0u;
}

xCQueryRenderLayer::xCQueryRenderLayer()
{
    SetName("Query layer"_xs);
    m_pSphere = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    if (xCMeshBuffer* const pSphere = m_pSphere.Get())
    {
        xCRscLocker oLock(*pSphere);
        pSphere->AddChangeFlags(xCMeshBuffer::eStreamAll);
        // Radius 1 around the origin lets Render use the primitive's radius directly as the scale
        // and its position as the translation.
        pSphere->GrabTriMesh().BuildIcosahedron(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

xCQueryRenderLayer::~xCQueryRenderLayer() = default;

xCMeshBuffer* xCQueryRenderLayer::GetSphere() const { return m_pSphere.Get(); }

// Only the pointer is stored and Render dereferences it, so a primitive must be unregistered
// before it is destroyed. Registering it twice makes two entries, each needing its own removal.
void xCQueryRenderLayer::RegisterPrimitive(xCQueryRenderLayerPrim& primitive) { m_vpPrimitives.AddCopy(&primitive); }

void xCQueryRenderLayer::UnregisterPrimitive(xCQueryRenderLayerPrim& primitive)
{
    for (unsigned i = 0; i < m_vpPrimitives.GetCount(); ++i)
        if (m_vpPrimitives[i] == &primitive)
        {
            m_vpPrimitives.Remove(i);
            return;
        }
}

// Projects the centre and a point one radius along the camera's left direction, then takes the
// area of a circle whose radius is their distance times the view width, scaled by 0.35. A
// projected distance of 0.01 at width 1000 gives d = 10 and 100 * pi * 0.35 = 109.96, returned as
// 109.
xUInt32 xCQueryRenderLayer::ComputeExpectedSampleCount(xCMatrix4 const& viewProj, xCCamera const& camera,
                                                       xCVec3 const& position, float radius, unsigned viewWidth)
{
    xCVec3 const c = viewProj.TransformPointH(position);
    xCVec3 const e = viewProj.TransformPointH(position + camera.GetLeftDir() * radius);
    double const d = std::sqrt(double((c - e).GetSquareNorm())) * double(viewWidth);
    double const dCount = d * d * 3.14159265358979323846 * 0.35;
    // Near the eye the projected radius grows without bound: clamp before converting.
    if (!(dCount < 4294967295.0))
        return std::isnan(dCount) ? 1u : 0xFFFFFFFFu;
    xUInt32 const u32Count = xUInt32(dCount);
    // Truncation turns a tiny sphere's 0.4 into 0; returning 1 keeps the count usable as a
    // divisor.
    return u32Count == 0 ? 1u : u32Count;
}

void xCQueryRenderLayer::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (m_vpPrimitives.IsEmpty() || !m_pCamera || !pModule || m_pSphere.IsNull())
        return;
    xCGfxView& rView = const_cast<xCGfxView&>(view);
    pModule->SetRenderTarget(GetRenderTarget().Get());
    pModule->PrepareRender(*this, rView);

    xCMaterial* const pMaterial = pModule->GetBuiltInMaterial(xIRenderModule::eMaterialEmissive).Get();
    xCRenderStates oStates;
    oStates.m_u32ZTestMode = xSZTestMode::eLessEqual;
    // Without depth writes the spheres cannot hide one another, so each query depends only on the
    // depth already in the target.
    oStates.m_bZWrite = false;
    oStates.m_u32BlendMode = xSBlendMode::eNone;
    oStates.m_bSpareFlag = xCRenderSettings::Get().m_bQueryRenderStateFlag;
    xCMatrix4 m4View, m4Projection, m4ViewProj;
    m_pCamera->ComputeViewMatrix(m4View);
    m_pCamera->ComputeProjectionMatrix(view.GetSize(), m4Projection, true, true);
    // The same view and projection serve the draw context and the expected count, so both describe
    // the same projected sphere.
    m4ViewProj.Mul(m4Projection, m4View);
    xCRenderContext const oContext(m4View, m4Projection);
    xCRenderEffect oEffect;
    if (pMaterial)
        oEffect.SetVariant(*pMaterial,
                           xCShaderCompileParam((xCShaderCompileParam::Default.GetLow() & c_u32KeyMask) | c_u32KeyBits,
                                                xCShaderCompileParam::Default.GetHigh()));
    // Without a material or a bound effect the loop still begins and ends the queries, but draws
    // nothing inside them.
    bool const bBound = pMaterial && oEffect.Bind();
    if (bBound)
        pModule->ApplyMaterial(*pMaterial, oEffect);
    pModule->ApplyRenderStates(oStates);

    unsigned const uSlot = xCQueryRenderLayerPrim::ComputeIssueSlot(pipeline.GetFrameCounter());
    xCMatrix4 m4World;
    xCDrawPrimitiveEx oPrimitive;
    oPrimitive.m_pMeshBuffer = m_pSphere.Get();
    oPrimitive.m_pMaterial = pMaterial;
    // The primitive keeps a pointer to this matrix, so rewriting m4World in the loop moves the
    // sphere without rebuilding the primitive.
    oPrimitive.m_pWorldMatrix = &m4World;
    oPrimitive.m_bUnlit = true;
    oPrimitive.m_pVariant = oEffect.GetVariant();
    for (xCQueryRenderLayerPrim* const pPrim : m_vpPrimitives)
    {
        xCQueryRenderLayerPrim::xSSlot& rSlot = pPrim->m_aoSlots[uSlot];
        // The slot is about to be reused, so a query still pending in it is cancelled first. This
        // comes before the visibility test so that a hidden primitive does not keep an old query
        // pending.
        if (rSlot.m_oQuery.m_u32State == xCRenderQueryParams::ePending)
            pModule->CancelQuery(rSlot.m_oQuery);
        // The negated test rejects a NaN radius as well as zero and negative ones.
        if (!pPrim->m_bVisible || !(pPrim->m_fRadius > 0.0f))
            continue;
        float const r = pPrim->m_fRadius;
        xCVec3 const& p = pPrim->m_v3Position;
        m4World = xCMatrix4(r, 0.0f, 0.0f, 0.0f, 0.0f, r, 0.0f, 0.0f, 0.0f, 0.0f, r, 0.0f, p.m_fX, p.m_fY, p.m_fZ, 1.0f);
        if (bBound)
            pModule->ApplyPrimitiveParams(*pMaterial, oPrimitive, oContext, oEffect);
        pModule->BeginQuery(rSlot.m_oQuery, false);
        if (bBound)
            pModule->DrawPrimitive(oPrimitive, nullptr, &oEffect);
        pModule->EndQuery(rSlot.m_oQuery);
        if (bBound)
            pModule->UnApplyPrimitiveParams(*pMaterial, oPrimitive, oEffect);
        rSlot.m_u32ExpectedCount = ComputeExpectedSampleCount(m4ViewProj, *m_pCamera, p, r, view.GetSize().m_uX);
    }
    if (bBound)
    {
        pModule->UnApplyMaterial(*pMaterial);
        oEffect.Unbind();
    }
    pModule->EndRender(*this, rView);
    pModule->FlushCommandBuffer();
}
