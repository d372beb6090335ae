// The billboard renderer: registration, stored form and the particle primitive.
#include "Common/Effects/Renderers/x3dBillboardParticleRenderer.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xDrawPrimitiveHandler.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/x3dGraphNode.h"
#include "Common/Render/Shading/xMaterial.h"

// Draws an emitter's whole particle tank as one primitive and stores the material choice behind
// it. The settings keep a material reference and the handle loaded from it; reading a file and
// editing the property both end in Ui_SetMaterialRef, so reference and handle change together. On
// each Render the renderer asks its settings for that material, falls back to the object's, and
// hands the handler a primitive that points at the tank, the matrix and the bounds.
xREGISTER_CLASS(xI3dBillboardParticleRendererSettings);
xREGISTER_CLASS(xI3dBillboardParticleRenderer);

void xI3dBillboardParticleRendererSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Billboard"_xs).Icon("Editor/Icon/16-rend-billboard.png"_xs).Version(1, 1);
    xMETA_PROPERTY(oClass, 0x04BF5507, Ui_GetMaterialRef, Ui_SetMaterialRef).SetLabel("Material"_xs);
}

xI3dBillboardParticleRendererSettings::xI3dBillboardParticleRendererSettings()
    : m_oMaterialRef(xTGetMetaClassOf<xCMaterial>())
{
}

xI3dBillboardParticleRendererSettings::~xI3dBillboardParticleRendererSettings() = default;

bool xI3dBillboardParticleRendererSettings::Serialize(xISerializer& serializer)
{
    if (!xI3dParticleRendererSetting::Serialize(serializer))
        return false;
    // Minor 0 stored a texture reference at this place. It is read into a local just to consume
    // it; the material reference is left untouched, so freshly built settings draw with the
    // object's material.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        xCResourceRef oTexture(xTGetMetaClassOf<xCTexture>());
        return oTexture.Serialize(serializer, "");
    }
    if (!m_oMaterialRef.Serialize(serializer, ""))
        return false;
    // The setter assigns m_oMaterialRef from its argument, so it gets a copy and not the member
    // itself.
    if (!serializer.IsSaving())
        Ui_SetMaterialRef(xCResourceRef(m_oMaterialRef));
    return true;
}

bool xI3dBillboardParticleRendererSettings::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base runs first into a local, and the rename check stands left of the ||, so both run
    // whatever the other reports.
    bool const bChanged = xI3dParticleRendererSetting::OnLoadingChangedClassHierarchy(info);
    return info.HandleClassNameChange("xI3dParticleRendererBillboardSettings"_xs,
                                      "xI3dBillboardParticleRendererSettings"_xs) ||
           bChanged;
}

xIMetaClass* xI3dBillboardParticleRendererSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xI3dBillboardParticleRenderer>::MetaClass();
}

void xI3dBillboardParticleRendererSettings::Ui_SetMaterialRef(xCResourceRef const& reference)
{
    // Needed before the load: _LoadMaterial returns at once on an empty reference, and the old
    // material would otherwise stay in use.
    m_pMaterial.Release();
    m_oMaterialRef = xCResourceRef(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCMaterial>());
    _LoadMaterial();
}

void xI3dBillboardParticleRendererSettings::_LoadMaterial()
{
    if (m_oMaterialRef.IsEmpty())
        return;
    _xLoadResourceByType(m_oMaterialRef, *xTGetMetaClassOf<xCMaterial>(), m_pMaterial.GrabBaseHandle(),
                         &xCRscRequest::DefaultMaterial, nullptr);
    // A reference that names nothing loadable: the object's material is used.
    if (!m_pMaterial.IsNull() && m_pMaterial->IsDefaultContent())
        m_pMaterial.Release();
}

xCMaterial* xI3dBillboardParticleRendererSettings::GetMaterial() const { return m_pMaterial.Get(); }

bool xI3dBillboardParticleRenderer::Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node,
                                           xCParticlesEmitter3dObject& object)
{
    auto const* const pSetting = static_cast<xI3dBillboardParticleRendererSettings const*>(m_pSettings);
    xCMaterial* pMaterial = pSetting ? pSetting->GetMaterial() : nullptr;
    if (!pMaterial)
        pMaterial = object.GetMaterial().Get();
    xCParticleTank& rTank = object.GrabTank();
    if (!pMaterial || rTank.m_uLivingCount == 0)
        return false;
    xCDrawPrimitive oPrimitive;
    oPrimitive.m_pParticleTank = &rTank;
    oPrimitive.m_pMaterial = pMaterial;
    oPrimitive.m_pLightConfig = handler.GetLightConfig();
    if (object.GetUseLocalTransform())
    {
        // A local effect follows its node, so the tank's box is carried to the world by the same
        // matrix as the particles. The result sits in a member because the primitive holds its
        // address, which a local variable would not outlive.
        oPrimitive.m_pWorldMatrix = &node.GetWorldMatrix();
        m_oBounds.Transform(node.GetWorldMatrix(), rTank.GetBBox().m_v3Min, rTank.GetBBox().m_v3Max);
        oPrimitive.m_pWorldBounds = &m_oBounds;
    }
    else
    {
        // The particles were placed in the world: only the root's matrix applies.
        xI3dGraphNode const* const pRoot = node.GetRootNode();
        oPrimitive.m_pWorldMatrix = pRoot ? &pRoot->GetWorldMatrix() : &node.GetWorldMatrix();
        oPrimitive.m_pWorldBounds = &rTank.GetBBox();
    }
    // The node must allow casting. A material that leaves the choice open casts only when its
    // alpha mode is Opaque, so a blended one throws no shadow unless it asks for it.
    oPrimitive.m_bCastsShadows =
        node.HasFlag(xI3dGraphNode::eFlagCastsShadow) &&
        pMaterial->GetCastsShadows().GetOrDefault(pMaterial->GetAlphaMode() == xCMaterial::AlphaMode::Opaque);
    oPrimitive.m_bReceivesShadows =
        pMaterial->GetReceivesShadow().ApplyAnd(node.HasFlag(xI3dGraphNode::eFlagReceivesShadow), true);
    oPrimitive.m_bUnlit = pMaterial->m_bSelfIlluminated;
    return handler.InsertPrimitive(oPrimitive);
}
