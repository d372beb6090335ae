// The point emitter: particles appear at an offset, jittered in a cube of
// the random radius, and may be spread along the emitter's path since the
// last frame.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Emitters/x3dParticleEmitter.h"
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"

class xC3dParticleEmitterPointSettings : public xI3dParticleEmitterSetting
{
    xMETA_CLASS(xC3dParticleEmitterPointSettings, xI3dParticleEmitterSetting, 0x04BCC8FA);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer, xCDebugDrawInfo const& info) const override;
    void ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const override;

    xCVec3 const& GetLocalOffset() const { return m_v3LocalOffset; }
    void UiSetLocalOffset(xCVec3 const& offset);
    float GetRandomRadius() const { return m_fRandomRadius; }
    void UiSetRandomRadius(float radius);
    xCVec3 const& GetSpeedMean() const { return m_v3SpeedMean; }
    void UiSetSpeedMean(xCVec3 const& mean);
    xCVec3 const& GetSpeedBias() const { return m_v3SpeedBias; }
    // Each component at least 0.
    void UiSetSpeedBias(xCVec3 const& bias);
    void SetSpeedBias(xCVec3 const& bias) { m_v3SpeedBias = bias; }
    bool GetInterpolateBetweenFrames() const { return m_bInterpolateBetweenFrames; }
    void UiSetInterpolateBetweenFrames(bool interpolate);

    float m_fRandomRadius = 0.0f;
    xCVec3 m_v3SpeedMean{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3SpeedBias{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3LocalOffset{0.0f, 0.0f, 0.0f};
    bool m_bInterpolateBetweenFrames = false;
};

class xC3dParticleEmitterPoint : public xI3dParticleEmitter
{
    xMETA_CLASS(xC3dParticleEmitterPoint, xI3dParticleEmitter, 0x04BCC8D4);

public:
    void Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const& lerp) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;
    void GetWorldBox(xCBox3& box) const override;

    // The origin of the last rate particle of a frame; the float maximum
    // on every axis until then. A start keeps it.
    xCVec3 m_v3PreviousOrigin{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
};
