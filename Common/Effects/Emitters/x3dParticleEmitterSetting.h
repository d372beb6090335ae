// The base of particle emitter settings: what every emitter shape shares
// (life, rate, burst, duration, auto emission, the new particle's colour,
// size and rotation) and its stored form across its versions.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsSettings.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xFloatInterval.h"

class xCBox3;
class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;
class xCOBox3;
class xCVec3;

class xI3dParticleEmitterSetting : public xIRsSettings
{
    xMETA_ABSTRACT_CLASS(xI3dParticleEmitterSetting, xIRsSettings, 0x04BCC4DA);

public:
    static constexpr xUInt32 c_uMaxBurstBias = 32766;

    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    virtual void DebugDrawAt(xCMatrix4 const&, xCImRenderer&, xCDebugDrawInfo const&) const {}
    // The box the emitter emits into under the matrix; the base leaves it.
    virtual void ComputeWorldBoxAt(xCMatrix4 const&, xCOBox3&) const {}
    // The initial size's maximum, times the square root of 2 when the
    // particles turn.
    virtual float ComputeParticlesHalfSizeMargin() const;

    float GetEmissionRate() const { return m_fEmissionRate; }
    void UiSetEmissionRate(float rate);
    xUInt32 GetEmissionBurst() const { return m_uEmissionBurst; }
    void UiSetEmissionBurst(xUInt32 burst);
    xUInt32 GetEmissionBurstBias() const { return m_uEmissionBurstBias; }
    // At most c_uMaxBurstBias.
    void UiSetEmissionBurstBias(xUInt32 bias);
    void SetEmissionBurstBias(xUInt32 bias) { m_uEmissionBurstBias = bias; }
    float GetEmissionDuration() const { return m_fEmissionDuration; }
    void UiSetEmissionDuration(float duration);
    bool GetAutoEmit() const { return m_bAutoEmit; }
    void UiSetAutoEmit(bool autoEmit);
    bool IsActive() const { return m_bActive; }
    // Stores only: the runtime's own flag is apart.
    void UiSetActive(bool active) { m_bActive = active; }
    xCFloatInterval const& GetLifeTime() const { return m_oLifeTime; }
    void UiSetLifeTime(xCFloatInterval const& life);
    xCFloatInterval const& GetInitSize() const { return m_oInitSize; }
    void UiSetInitSize(xCFloatInterval const& size);
    xCColor GetInitialColor() const { return m_cInitialColor; }
    void UiSetInitialColor(xCColor color);
    xCFloatInterval const& GetRotAngle() const { return m_oRotAngle; }
    void UiSetRotAngle(xCFloatInterval const& angle);
    xCFloatInterval const& GetRotSpeed() const { return m_oRotSpeed; }
    void UiSetRotSpeed(xCFloatInterval const& speed);

    // Seconds.
    xCFloatInterval m_oLifeTime{1.0f, 2.0f};
    // Particles per second.
    float m_fEmissionRate = 10.0f;
    xUInt32 m_uEmissionBurst = 0;
    xUInt32 m_uEmissionBurstBias = 0;
    bool m_bActive = true;
    bool m_bAutoEmit = true;
    xCColor m_cInitialColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Full size: the particle keeps half of it.
    xCFloatInterval m_oInitSize{1.0f, 1.0f};
    // Radians per second.
    xCFloatInterval m_oRotSpeed;
    xCFloatInterval m_oRotAngle;
    // Seconds of rate emission after a start; 0 is unlimited.
    float m_fEmissionDuration = 0.0f;

protected:
    // The cube of the half side about the origin: the local box of an
    // emitter jittered or spread around its centre.
    static xCBox3 _CentredCube(float halfSide);
    // Each component at least 0: a speed bias never goes below none.
    static xCVec3 _PositiveComponents(xCVec3 const& v);
};
