// The deferred omni-lights layer.
#include "Common/Render/Pipeline/xDeferredLightsRenderLayer.h"

#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Scene/x3dOmniLight.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

// Sums the light of deferred omni lights into the layer's target by drawing one shared unit sphere
// per accepted light. The constructor prepares that sphere, the parameter set and the render
// states. Update takes the scene graph and camera again from the linked view layer, and Render
// reads them to derive its matrices and cull lights. Values for each light reach the shader
// through the shared parameter set and a world matrix that the primitive points to, so both are
// rewritten before each draw.
xCDeferredLightsRenderLayer::xCDeferredLightsRenderLayer()
{
    m_pSphere = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    if (xCMeshBuffer* const pSphere = m_pSphere.Get())
    {
        xCRscLocker oLock(*pSphere);
        pSphere->AddChangeFlags(0xFFu);
        // Radius 1 around the origin lets Render place the sphere with a plain scale and
        // translation: for range 5 at (1, 2, 3), the surface point (1, 0, 0) lands on (6, 2, 3).
        pSphere->GrabTriMesh().BuildSphere(xCVec3(0.0f, 0.0f, 0.0f), 1.0f, 16, 12);
        pSphere->GrabTriMesh().GenerateNormals();
    }
    m_pInvViewProjParam = m_oParams.AddParamMatrix4(xCGfxId("u_InvViewProj"));
    m_pNormalInvViewParam = m_oParams.AddParamMatrix4(xCGfxId("u_NormalInvView"));
    m_pLightPosParam = m_oParams.AddParamVec4(xCGfxId("u_lightPos"));
    m_pLightColParam = m_oParams.AddParamVec4(xCGfxId("u_lightCol"));
    m_pLightRadParam = m_oParams.AddParamVec4(xCGfxId("u_lightRad"));
    m_pNZParam = m_oParams.AddParamTexture(xCGfxId("u_NZ"));
    m_pASParam = m_oParams.AddParamTexture(xCGfxId("u_AS"));
    m_pZParam = m_oParams.AddParamTexture(xCGfxId("u_Z"));
    m_oRenderStates.m_u32ZTestMode = xSZTestMode::eOff;
    m_oRenderStates.m_bZWrite = false;
    // Each sphere adds to what the earlier ones wrote, so overlapping lights sum up and their draw
    // order does not matter.
    m_oRenderStates.m_u32BlendMode = xSBlendMode::eAdditive;
}

xCDeferredLightsRenderLayer::~xCDeferredLightsRenderLayer() = default;

void xCDeferredLightsRenderLayer::LinkSceneGraphAndCamera(xCViewRenderLayer const& viewLayer)
{
    // Kept as a plain pointer and read at every Update, so the view layer must outlive this link.
    m_pViewLayer = &viewLayer;
    m_pSceneGraph = viewLayer.GetSceneGraph();
    m_pCamera = viewLayer.GetCamera();
}

void xCDeferredLightsRenderLayer::Update(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xCDependantRenderLayer::Update(pipeline, view);
    // Without a linked layer the scene graph and camera stay as they are, null by default, and
    // Render then returns early.
    if (m_pViewLayer)
    {
        m_pSceneGraph = m_pViewLayer->GetSceneGraph();
        m_pCamera = m_pViewLayer->GetCamera();
    }
}

void xCDeferredLightsRenderLayer::_CreateMaterial()
{
    m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    xCMaterial* const pMaterial = m_pMaterial.Get();
    if (!pMaterial)
        return;
    xCRscLocker oLock(*pMaterial);
    pMaterial->SetShaderName(xFilePath::RemoveAllExtensions(g_rrPrepassLightsOmni.GetReference().GetPath()));
    pMaterial->m_bFogAllowed = false;
    // From inside a light's range only the far side of its sphere faces the
    // camera: drawing back faces keeps the light, and with the depth test
    // off the pixels covered from outside are the same.
    pMaterial->SetFaceCulling(xSFaceCulling::eFront);
}

void xCDeferredLightsRenderLayer::Render(xCRenderPipeline&, xCGfxView const& view)
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // Returns before the target is bound, so in this case the target is not cleared and keeps its
    // former content.
    if (!m_pSceneGraph || !m_pCamera || !pModule)
        return;
    // Works on a copy, so switching fog off here does not touch the scene's own camera.
    xCCamera oCamera(*m_pCamera);
    oCamera.GrabFogSettings().m_bEnabled = false;
    if (m_pMaterial.IsNull())
        _CreateMaterial();
    xCMaterial* const pMaterial = m_pMaterial.Get();

    xCGfxView& oView = const_cast<xCGfxView&>(view);
    pModule->SetRenderTarget(GetRenderTarget().Get());
    pModule->PrepareRender(*this, oView);
    // The blend is additive, so the sum has to start from zero or the previous frame's light would
    // be added again.
    pModule->Clear(xCColor(0.0f, 0.0f, 0.0f, 0.0f), true, false, false);
    pModule->ApplyRenderStates(m_oRenderStates);

    xCFrustum oFrustum;
    xCMatrix4 m4View, m4Projection;
    oCamera.ComputeFrustum(oFrustum, view.GetSize());
    oCamera.ComputeViewMatrix(m4View);
    oCamera.ComputeProjectionMatrix(view.GetSize(), m4Projection, true, true);
    xCMatrix4 m4NormalInvView;
    m4NormalInvView.Invert(m4View);
    // Normals are directions: only the rotation may act on them. With the camera at (0, 5, 0) and
    // not rotated, a translation left in would turn the normal (0, 0, 1) into (0, 5, 1).
    m4NormalInvView.SetTranslation(xCVec3(0.0f, 0.0f, 0.0f));
    m_pNormalInvViewParam->SetValue(m4NormalInvView);
    xCMatrix4 m4ViewProjection, m4InvViewProjection;
    m4ViewProjection.Mul(m4Projection, m4View);
    // The product applies the view first and the projection second, so its inverse leads from
    // projected positions straight back to world space.
    m4InvViewProjection.Invert(m4ViewProjection);
    m_pInvViewProjParam->SetValue(m4InvViewProjection);
    xCRenderContext const oContext(m4View, m4Projection);

    xCMatrix4 m4World;
    xCDrawPrimitiveEx oPrimitive;
    oPrimitive.m_pMeshBuffer = m_pSphere.Get();
    oPrimitive.m_pMaterial = pMaterial;
    // The primitive holds the address, not a copy: writing m4World in the loop is enough to move
    // the sphere for the next draw.
    oPrimitive.m_pWorldMatrix = &m4World;
    xCRenderEffect oEffect;
    // The variant is chosen once from mesh, material and context, and serves all lights of the
    // loop.
    if (pMaterial && m_pSphere.Get())
        oEffect._SetVariant(oPrimitive.SelectVariant(oContext));
    if (oEffect.Bind())
    {
        pModule->ApplyMaterial(*pMaterial, oEffect);
        for (xC3dLightBase const& oLight : m_pSceneGraph->GetRenderCache().GetOmniLights())
        {
            // The cast is unchecked and relies on this list holding nothing but xC3dOmniLight
            // objects.
            xC3dOmniLight const& oOmni = static_cast<xC3dOmniLight const&>(oLight);
            float const fRange = oOmni.m_fDistMax;
            xCVec3 const v3Position = oOmni.GetWorldMatrix().GetTranslation();
            // Written as a negated comparison so that a NaN range is rejected along with zero and
            // negative ones; the division by fRange below depends on it.
            if (!oOmni.m_bDeferred || !oOmni.IsVisible() || !(fRange > 0.0f) ||
                (oOmni.m_fDiffuseIntensity == 0.0f && oOmni.m_fAmbientIntensity == 0.0f) ||
                oFrustum.IsSphereOutside(v3Position, fRange))
                continue;
            m_pLightPosParam->SetValue(xCVec4(v3Position.m_fX, v3Position.m_fY, v3Position.m_fZ, 0.0f));
            m_pLightColParam->SetValue(xColorToVec4(oOmni.m_cColor));
            // The reciprocal turns a distance into a fraction of the range by a multiplication:
            // range 8 gives 0.125, and distance 4 then gives 0.5.
            m_pLightRadParam->SetValue(xCVec4(1.0f / fRange, 0.0f, 0.0f, 0.0f));
            oEffect.ApplyParams(m_oParams, xCRenderEffectApplyHint(0, true));
            // Has to be filled before ApplyPrimitiveParams, which receives the primitive pointing
            // to this matrix.
            m4World = xCMatrix4(fRange, 0.0f, 0.0f, 0.0f, 0.0f, fRange, 0.0f, 0.0f, 0.0f, 0.0f, fRange, 0.0f,
                                v3Position.m_fX, v3Position.m_fY, v3Position.m_fZ, 1.0f);
            pModule->ApplyPrimitiveParams(*pMaterial, oPrimitive, oContext, oEffect);
            pModule->DrawPrimitive(oPrimitive, nullptr, &oEffect);
            pModule->UnApplyPrimitiveParams(*pMaterial, oPrimitive, oEffect);
        }
        pModule->UnApplyMaterial(*pMaterial);
        oEffect.Unbind();
    }
    // Stands outside the branch to match PrepareRender even when the effect does not bind; the
    // target is then left black.
    pModule->EndRender(*this, oView);
}
