// The box emitter: particles appear anywhere in a box, with a speed drawn
// around a mean.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Emitters/x3dParticleEmitter.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"
#include "Common/Math/Volumes/xBox3.h"

// Describes a box-shaped spawn volume with a speed range, and the runtime that emits from it. The
// settings carry the saved values, and the runtime caches the extent through OnSettingsChanged.
class xC3dParticleEmitterBoxSettings : public xI3dParticleEmitterSetting
{
    xMETA_CLASS(xC3dParticleEmitterBoxSettings, xI3dParticleEmitterSetting, 0x06D4EE03);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const override;

    xCBox3 const& GetExtent() const { return m_oExtent; }
    void UiSetExtent(xCBox3 const& extent);
    xCVec3 const& GetSpeedMean() const { return m_v3SpeedMean; }
    void UiSetSpeedMean(xCVec3 const& mean);
    xCVec3 const& GetSpeedBias() const { return m_v3SpeedBias; }
    // Each component at least 0.
    void UiSetSpeedBias(xCVec3 const& bias);
    // Unlike UiSetSpeedBias, stores the components as given and sends no notification.
    void SetSpeedBias(xCVec3 const& bias) { m_v3SpeedBias = bias; }

    // In emitter space: the default is a cube 2 units wide, centred on the origin.
    xCBox3 m_oExtent{xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)};
    xCVec3 m_v3SpeedMean{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3SpeedBias{0.0f, 0.0f, 0.0f};
};

class xC3dParticleEmitterBox : public xI3dParticleEmitter
{
    xMETA_CLASS(xC3dParticleEmitterBox, xI3dParticleEmitter, 0x06D4EDFC);

public:
    // Copies the extent.
    void OnSettingsChanged() override;
    // Makes nothing when there are no settings, since the speed values come from them.
    void Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const& lerp) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void GetWorldBox(xCBox3& box) const override;

    // The copy that Emit and GetWorldBox use. It starts equal to the settings' default, so the box
    // is defined before the first OnSettingsChanged.
    xCBox3 m_oExtent{xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)};
};
