// The base of particle emitter runtimes: the emission clock of one running
// effect (start burst, rate with interpolation between frames, duration),
// its transform and generator, and the common tail that gives each new
// particle its size, life, colour and rotation.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xVec3.h"

class xCBox3;
class xCDebugDrawInfo;
class xCImRenderer;
class xCParticlesEmitter3dObject;
class xCRandom;
class xI3dGraphNode;
class xI3dParticleEmitterSetting;
struct xSTime;

class xI3dParticleEmitter : public xIRsRuntime
{
    xMETA_ABSTRACT_CLASS(xI3dParticleEmitter, xIRsRuntime, 0x04BCC543);

public:
    // The most particles one emitter adds in one frame.
    static constexpr unsigned c_uMaxEmitPerFrame = 10000;

    struct xSEmitLerp
    {
        // The last particle a rate emission makes in the frame.
        bool m_bLast = false;
        // Towards the emitter's previous position, in [0, 1].
        float m_fFraction = 0.0f;
    };

    xI3dParticleEmitter();

    // Makes one particle in the object's tank.
    virtual void Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const& lerp) = 0;
    virtual void Stop(bool) {}
    virtual void DebugDraw(xCImRenderer&, xCDebugDrawInfo const&, xI3dGraphNode const*) const {}
    virtual void GetWorldBox(xCBox3& box) const = 0;

    // Null gives the shared default generator.
    void SetRandom(xCRandom* random);
    xCRandom* GetRandom() const { return m_pRandom; }
    bool GetAutoEmit() const;
    bool IsActive() const { return m_bActive; }
    void UiSetActive(bool active) { m_bActive = active; }
    xI3dParticleEmitterSetting const* GetEmitterSetting() const;

    // The start burst; re-arms the duration.
    void StartEmitIfNeeded(xCParticlesEmitter3dObject& object, xSTime const& time);
    // Rate emission for one step of time.delta seconds.
    void EmitIfNeeded(xCParticlesEmitter3dObject& object, xSTime const& time);

    float GetEmissionAccumulator() const { return m_fEmissionAccumulator; }
    float GetRemainingDuration() const { return m_fRemainingDuration; }

    bool m_bActive = true;
    float m_fEmissionAccumulator = 0.0f;
    float m_fRemainingDuration = 0.0f;
    xCMatrix4 m_m4Transform;

protected:
    // Size drawn by the shape beforehand (the point draws it early).
    float _DrawSize();
    // The tank request and the record's fields, with the size drawn before.
    void _EmitParticle(xCParticlesEmitter3dObject& object, xCVec3 const& position, xCVec3 const& velocity, float size);
    // Transforms position and velocity by the node's world matrix when the
    // object does not keep its particles in local space.
    static void _PlaceOnNode(xCParticlesEmitter3dObject const& object, xCVec3& position, xCVec3& velocity);
    // The setting's DebugDrawAt under the transform, times the node's world
    // matrix when there is a node.
    void _DebugDrawSetting(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const;

    xCRandom* m_pRandom;
};
