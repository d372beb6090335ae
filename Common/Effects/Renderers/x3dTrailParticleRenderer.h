// The trail renderer: a ribbon behind every living particle, drawn by an
// embedded trail object whose emit points follow the particles slot by slot.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Renderers/x3dParticleRenderer.h"
#include "Common/Effects/Trails/xTrailGraphic3dObject.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

class xCMaterial;

class xC3dTrailParticleRendererSettings : public xI3dParticleRendererSetting
{
    xMETA_CLASS(xC3dTrailParticleRendererSettings, xI3dParticleRendererSetting, 0x07ED8831);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xC3dTrailParticleRendererSettings();
    // The material, segment length, front, persistence; from minor 1 the size factor.
    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    xCResourceRef const& Ui_GetMaterial() const { return m_oMaterialRef; }
    // Loads at once; tells no listener.
    void Ui_SetMaterial(xCResourceRef const& reference);
    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    // A material made in code, its reference left as it is.
    void SetMaterial(xCTResourcePtr<xCMaterial> const& material);

    float m_fSegmentLengthMax = 1.0f;
    xCVec3 m_v3TrailFront{0.0f, 1.0f, 0.0f};
    float m_fPersistence = 1.0f;
    float m_fSizeFactor = 1.0f;

private:
    xCResourceRef m_oMaterialRef;
    xCTResourcePtr<xCMaterial> m_pMaterial;
};

class xC3dTrailParticleRenderer : public xI3dParticleRenderer
{
    xMETA_CLASS(xC3dTrailParticleRenderer, xI3dParticleRenderer, 0x07ED882D);

public:
    xC3dTrailParticleRenderer() = default;
    ~xC3dTrailParticleRenderer() override;

    bool Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node, xCParticlesEmitter3dObject& object) override;
    void Update(xCParticleTank const& tank, xSTime const& time) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void OnDeactivated() override { _RemoveAll(); }

    xCTrailGraphic3dObject& GrabTrails() { return m_oTrails; }
    xCTVector<xCTrailEmitPoint*> const& GetEmitPoints() const { return m_vpEmitPoints; }

private:
    void _RemoveAll();

    xCTVector<xCTrailEmitPoint*> m_vpEmitPoints;
    xCTVector<unsigned> m_vuRandoms;
    xCTrailGraphic3dObject m_oTrails;
};
