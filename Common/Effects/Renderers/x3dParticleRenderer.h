// The bases of particle renderers: the setting with its active flag, and
// the runtime that mirrors that flag and turns a tank into draw primitives.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Game/Framework/xRsSettings.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;
class xCParticleTank;
class xCParticlesEmitter3dObject;
class xI3dGraphNode;
class xIDrawPrimitiveHandler;
struct xSTime;

class xI3dParticleRendererSetting : public xIRsSettings
{
    xMETA_ABSTRACT_CLASS(xI3dParticleRendererSetting, xIRsSettings, 0x04BF4881);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base part, then the active flag.
    bool Serialize(xISerializer& serializer) override;
    virtual void DebugDrawAt(xCMatrix4 const&, xCImRenderer&, xCDebugDrawInfo const&) const {}

    bool IsActive() const { return m_bActive; }
    void UiSetActive(bool active);

    bool m_bActive = true;
};

class xI3dParticleRenderer : public xIRsRuntime
{
    xMETA_ABSTRACT_CLASS(xI3dParticleRenderer, xIRsRuntime, 0x04BF487F);

public:
    // Mirrors the setting's active flag, with OnActivated or OnDeactivated
    // when it changes.
    void OnSettingsChanged() override;
    // True when the handler took what was inserted.
    virtual bool Render(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node, xCParticlesEmitter3dObject& object) = 0;
    virtual void Update(xCParticleTank const&, xSTime const&) {}
    virtual void DebugDraw(xCImRenderer&, xCDebugDrawInfo const&, xI3dGraphNode const*) const {}
    virtual void Stop(bool) {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

    bool IsActive() const { return m_bActive; }

    bool m_bActive = true;
};
