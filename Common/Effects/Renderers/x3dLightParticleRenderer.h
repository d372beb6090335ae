// The light renderer: one omni light per living particle (up to a maximum),
// joined to the scene graph rather than inserted as a primitive.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Renderers/x3dParticleRenderer.h"
#include "Common/Kernel/Containers/xVector.h"

class xC3dOmniLight;

class xC3dLightParticleRendererSettings : public xI3dParticleRendererSetting
{
    xMETA_CLASS(xC3dLightParticleRendererSettings, xI3dParticleRendererSetting, 0x06D21441);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // (minor 0: a retired bool) intensities, range factor and ratio, the
    // maximum; from minor 1 the deferred flag.
    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    bool m_bDeferred = true;
    float m_fDiffuseIntensity = 1.0f;
    float m_fAmbientIntensity = 0.0f;
    float m_fRangeFactor = 1.0f;
    float m_fMinRangeRatio = 0.0f;
    xInt32 m_iMaxLights = 10;
};

class xC3dLightParticleRenderer : public xI3dParticleRenderer
{
    xMETA_CLASS(xC3dLightParticleRenderer, xI3dParticleRenderer, 0x06D2143F);

public:
    xC3dLightParticleRenderer() = default;
    ~xC3dLightParticleRenderer() override;

    bool Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node, xCParticlesEmitter3dObject& object) override;
    void Update(xCParticleTank const& tank, xSTime const& time) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void Stop(bool immediate) override;
    void OnDeactivated() override { ClearAll(); }
    // Every light detached and destroyed.
    void ClearAll();

    xCTVector<xC3dOmniLight*> const& GetLights() const { return m_vpLights; }
    // A light destroyed by its graph (the graph went first) leaves its slot empty.
    void _ForgetLight(xC3dOmniLight const& light);

private:
    // Null where the graph destroyed the light.
    xCTVector<xC3dOmniLight*> m_vpLights;
};
