// The billboard renderer: the whole tank as one particle draw primitive,
// whose camera-facing quads the render module builds.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Renderers/x3dParticleRenderer.h"
#include "Common/Math/Volumes/xBox3.h"

class xCMaterial;

// The class name is the stored form's: it keeps its prefix.
class xI3dBillboardParticleRendererSettings : public xI3dParticleRendererSetting
{
    xMETA_CLASS(xI3dBillboardParticleRendererSettings, xI3dParticleRendererSetting, 0x04BF53F5);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xI3dBillboardParticleRendererSettings();
    ~xI3dBillboardParticleRendererSettings() override;

    // Active, then the material reference (a minor-0 file holds a texture
    // reference instead, which is dropped); the material loads at once.
    bool Serialize(xISerializer& serializer) override;
    // The class's former name reads as this one.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    xIMetaClass* GetRuntimeClass() const override;

    xCResourceRef const& Ui_GetMaterialRef() const { return m_oMaterialRef; }
    // Releases the material, keeps the reference as a material's and loads
    // it unless it is empty; what names nothing loadable leaves no material.
    void Ui_SetMaterialRef(xCResourceRef const& reference);
    xCMaterial* GetMaterial() const;

private:
    void _LoadMaterial();

    xCResourceRef m_oMaterialRef;
    xCTResourcePtr<xCMaterial> m_pMaterial;
};

class xI3dBillboardParticleRenderer : public xI3dParticleRenderer
{
    xMETA_CLASS(xI3dBillboardParticleRenderer, xI3dParticleRenderer, 0x04BF53AF);

public:
    // The setting's material, else the object's; false with neither or no
    // living particle.
    bool Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node, xCParticlesEmitter3dObject& object) override;

    // The tank's bounds in the world while the effect keeps its local transform.
    xCBox3 m_oBounds = xCBox3::Inverted;
};
