// The particle holder: its tank and material, manual particles, the
// default material, drawing and stored form.
#include "Common/Effects/Objects/xPartHolder3dObject.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

// Wraps a particle tank and a material in a scene object, so that its owner can make particles by
// hand and have them drawn. Particle calls go straight to the tank, which keeps its own box; the
// object's local bounds are a separate copy that some methods refresh through _TakeTankBounds and
// others leave unchanged until RecomputeParticlesBounding is called. Drawing builds one primitive
// from the tank, the material and the node.
xREGISTER_CLASS(xCPartHolder3dObject);

// Other methods dereference m_pTank without a null test, so this request has to yield a tank.
xCPartHolder3dObject::xCPartHolder3dObject()
    : m_pTank(xCParticleTank::Request(c_rrDynamicResourceRef, g_oParticleTankLibrary.GetDefaultRscRequest()))
{
}

xCPartHolder3dObject::~xCPartHolder3dObject() = default;

unsigned xCPartHolder3dObject::RequestParticle() { return m_pTank->RequestParticle(); }

unsigned xCPartHolder3dObject::RequestParticle(xCVec3 const& position, float halfSize)
{
    return m_pTank->RequestParticle(position, halfSize);
}

// The index must come from RequestParticle; its range and whether that particle still lives are
// not checked here. Moving a particle through the reference updates no bounds.
xCParticleTankSprite& xCPartHolder3dObject::GrabParticle(unsigned index) { return m_pTank->m_vParticles[index]; }

xCParticleTankSprite const& xCPartHolder3dObject::GetParticle(unsigned index) const
{
    return m_pTank->m_vParticles[index];
}

void xCPartHolder3dObject::KillParticle(unsigned index)
{
    // Killing one of several particles leaves the object's bounds as they were, possibly larger
    // than needed.
    if (m_pTank->KillParticle(index))
        _TakeTankBounds();
}

void xCPartHolder3dObject::ClearParticles()
{
    m_pTank->ClearParticles();
    InvertLocalBounds();
}

void xCPartHolder3dObject::RecomputeParticlesBounding()
{
    // The tank's box has to be computed first, since the next call only copies it.
    m_pTank->_ComputeParticlesBounds();
    _TakeTankBounds();
}

unsigned xCPartHolder3dObject::GetLivingParticleCount() const { return m_pTank->m_uLivingCount; }

void xCPartHolder3dObject::SetMaxParticleSize(float size)
{
    m_pTank->SetMaxParticleSize(size);
    _TakeTankBounds();
}

void xCPartHolder3dObject::SetMaterial(xCTResourcePtr<xCMaterial> const& material) { m_pMaterial = material; }

void xCPartHolder3dObject::CreateOrSetDefaultMaterial(xCTResourcePtr<xCTexture> const& texture)
{
    xCGfxId const oDiffuse("u_diffuse");
    if (xCMaterial* const pMaterial = m_pMaterial.Get())
    {
        pMaterial->Lock();
        // The cast relies on a parameter found under this name being a texture parameter.
        auto* pParam = static_cast<xCTextureShaderParam*>(pMaterial->GrabParams()._FindParam(oDiffuse));
        if (!pParam)
            pParam = pMaterial->GrabParams().AddParamTexture(oDiffuse);
        pParam->SetValue(texture);
        pMaterial->Unlock();
        // An existing material keeps its culling, alpha mode and shader; only the texture changes.
        return;
    }
    xCTResourcePtr<xCMaterial> pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    if (pMaterial.IsNull())
        return;
    pMaterial->Lock();
    pMaterial->SetFaceCulling(xSFaceCulling::eNone);
    pMaterial->SetAlphaMode(xCMaterial::AlphaMode::Additive);
    pMaterial->SetShaderName("u_DiffuseVxColor"_xs);
    pMaterial->GrabParams().AddParamTexture(oDiffuse)->SetValue(texture);
    pMaterial->Unlock();
    // Stored only once it is fully set up. If the request failed, m_pMaterial stays null and
    // InsertToPipeline turns to the error material.
    m_pMaterial = pMaterial;
}

void xCPartHolder3dObject::InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node)
{
    xCParticleTank& rTank = *m_pTank;
    if (rTank.m_uLivingCount == 0)
        return;
    xCMaterial* pMaterial = m_pMaterial.Get();
    if (!pMaterial)
        pMaterial = handler.GetErrorMaterial();
    if (!pMaterial)
        return;
    // The primitive carries pointers to the tank, material, node matrix and object bounds, so
    // these must stay alive and in place for as long as the handler uses it.
    xCDrawPrimitive oPrimitive;
    oPrimitive.m_pParticleTank = &rTank;
    oPrimitive.m_pMaterial = pMaterial;
    oPrimitive.m_pWorldMatrix = &node.GetWorldMatrix();
    oPrimitive.m_pWorldBounds = &GetWorldBounds();
    oPrimitive.m_pLightConfig = handler.GetLightConfig();
    oPrimitive.m_bUnlit = node.HasFlag(xI3dGraphNode::eFlagSelfIlluminated) || pMaterial->m_bSelfIlluminated;
    // The node's flag is required. Where the material leaves casting unset, only an opaque one
    // casts, so the additive default material casts no shadow by itself.
    oPrimitive.m_bCastsShadows =
        node.HasFlag(xI3dGraphNode::eFlagCastsShadow) &&
        pMaterial->GetCastsShadows().GetOrDefault(pMaterial->GetAlphaMode() == xCMaterial::AlphaMode::Opaque);
    oPrimitive.m_bReceivesShadows =
        pMaterial->GetReceivesShadow().ApplyAnd(node.HasFlag(xI3dGraphNode::eFlagReceivesShadow), true);
    handler.InsertPrimitive(oPrimitive);
}

bool xCPartHolder3dObject::Serialize(xISerializer& serializer, char const*)
{
    xUInt32 uRetired = 0;
    xCResourceRef oRetired;
    // The two retired values hold their places in the stream, so the order of these calls is part
    // of the stored format. The first failure skips the rest and leaves the object's bounds alone.
    if (!serializer.Serialize(uRetired, "") || !oRetired.Serialize(serializer, "") || !m_pTank->Serialize(serializer))
        return false;
    _TakeTankBounds();
    return true;
}

void xCPartHolder3dObject::_TakeTankBounds() { SetLocalBounds(m_pTank->GetBBox()); }
