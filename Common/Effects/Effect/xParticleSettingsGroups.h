// The three settings groups of a particle effect (emitters, effectors,
// renderers) and the named pool of emitter runtimes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsTypedGroup.h"
#include "Common/Effects/Emitters/x3dParticleEmitter.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"
#include "Common/Effects/Renderers/x3dParticleRenderer.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;
class xCOBox3;

class xCParticleEmittersSettings : public xCTRsSettingsGroup<xI3dParticleEmitterSetting>
{
    xMETA_CLASS(xCParticleEmittersSettings, xIRsSettingsGroup, 0x04BCC42B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Every setting's, in list order.
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const;
    // One emitter: its own box. Otherwise the union of the world boxes
    // under the identity; none gives the empty box.
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const;
};

class xCParticleModifiersSettings : public xCTRsSettingsGroup<xI3dParticleEffectorSetting>
{
    xMETA_CLASS(xCParticleModifiersSettings, xIRsSettingsGroup, 0x04BC3640);

public:
    static void StaticConstructor(xCMetaClass& meta);

    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const;
};

class xCParticleRenderersSettings : public xCTRsSettingsGroup<xI3dParticleRendererSetting>
{
    xMETA_CLASS(xCParticleRenderersSettings, xIRsSettingsGroup, 0x04BF47AA);

public:
    static void StaticConstructor(xCMetaClass& meta);

    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const;
};

// Tells the emitter pool apart from the other two.
class xC3dParticleEmitterRtPool : public xCTRsRuntimePool<xI3dParticleEmitter>
{
public:
    ~xC3dParticleEmitterRtPool() override { Clear(); }
};
