// The legacy particle emitter: an emitter object configured in code, with
// emit points (position, direction, spreads), size, life and rate intervals
// and its own list of modifiers run before the bound effect's effectors.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorColorRampOld;
class xC3dParticleEffectorFadeWithLife;
class xC3dParticleEffectorForceField;
class xC3dParticleEffectorSizeRampOld;
class xC3dParticleModSizeWithLifeOld;
class xCParticlesEmitterLegacy3dObject;
class xCRandom;
class xI3dParticleEffector;

// One place particles come from; the owner sets the rotation speeds.
struct xSParticlesEmitterEmitPoint
{
    float m_fAspect = 1.0f;
    bool m_bActive = false;
    bool m_bTransformDir = true;
    bool m_bOrient = false;
    bool m_bTransformPos = true;
    xCVec3 m_v3Pos{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3Dir{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3DirSpread{0.0f, 0.0f, 0.0f};
    float m_fRotSpeedMean = 0.0f;
    float m_fRotSpeedBias = 0.0f;
    xCVec3 m_v3AccelMean{0.0f, 0.0f, 0.0f};
    // Not zero: three draws per particle that nothing uses, kept so seeded runs replay.
    xCVec3 m_v3AccelBias{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3PosSpread{0.0f, 0.0f, 0.0f};
    xCParticlesEmitterLegacy3dObject* m_pOwner = nullptr;
    // Time left until the point's next particle; never below 0 while the rate is 0.
    float m_fEmitClock = 0.0f;
    // The next point of the owner's list (older).
    xSParticlesEmitterEmitPoint* m_pNext = nullptr;
};

class xCParticlesEmitterLegacy3dObject : public xCParticlesEmitter3dObject
{
    xMETA_CLASS(xCParticlesEmitterLegacy3dObject, xCParticlesEmitter3dObject, 0x16B4);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The generator every legacy emitter draws from (seed 1 at load).
    static xCRandom& GrabSharedRandom();

    xCParticlesEmitterLegacy3dObject();
    xCParticlesEmitterLegacy3dObject(xCParticlesEmitterLegacy3dObject const&) = delete;
    xCParticlesEmitterLegacy3dObject& operator=(xCParticlesEmitterLegacy3dObject const&) = delete;
    // Frees the emit points and deletes the modifiers.
    ~xCParticlesEmitterLegacy3dObject() override;

    // At the head of the list.
    xSParticlesEmitterEmitPoint& AddEmitPoint(xCVec3 const& pos, xCVec3 const& dir, bool active);
    void RemoveEmitPoint(xSParticlesEmitterEmitPoint& point);
    void ActiveAllPoints(bool active);
    xSParticlesEmitterEmitPoint* GetFirstEmitPoint() const { return m_pFirstPoint; }

    xC3dParticleEffectorForceField& AddModifierForceField(xCVec3 const& force);
    // The argument is not used.
    xC3dParticleEffectorFadeWithLife& AddModifierFadeWithLife(float lifeTime);
    xC3dParticleModSizeWithLifeOld& AddModifierSizeWithLife(float lifeTime, float factor);
    xC3dParticleEffectorColorRampOld& AddModifierColorRamp(float lifeTime, xCColorRamp const* ramp);
    xC3dParticleEffectorSizeRampOld& AddModifierSizeRamp(float lifeTime, xCFloatRamp const* ramp);
    xCTVector<xI3dParticleEffector*> const& GetModifiers() const { return m_vpModifiers; }

    // From the emit points, then every active emitter of the bound effect.
    void Emit(xSTime const& time) override;
    void AutoEmit(xSTime const& time) override;
    // The active modifiers, then the base update.
    void UpdateTank(xSTime const& time) override;

    // Editor values: mean and bias of each interval.
    float UIGetParticleSizeMean() const { return _Mean(m_oParticleSize); }
    float UIGetParticleSizeBias() const { return _Bias(m_oParticleSize); }
    float UIGetParticleLifeTimeMean() const { return _Mean(m_oParticleLifeTime); }
    float UIGetParticleLifeTimeBias() const { return _Bias(m_oParticleLifeTime); }
    float UIGetParticlePerSecondMean() const { return _Mean(m_oParticlePerSecond); }
    float UIGetParticlePerSecondBias() const { return _Bias(m_oParticlePerSecond); }
    void UISetParticleSizeMean(float mean) { _SetMean(m_oParticleSize, mean); }
    void UISetParticleSizeBias(float bias) { _SetBias(m_oParticleSize, bias); }
    void UISetParticleLifeTimeMean(float mean) { _SetMean(m_oParticleLifeTime, mean); }
    void UISetParticleLifeTimeBias(float bias) { _SetBias(m_oParticleLifeTime, bias); }
    void UISetParticlePerSecondMean(float mean) { _SetMean(m_oParticlePerSecond, mean); }
    void UISetParticlePerSecondBias(float bias) { _SetBias(m_oParticlePerSecond, bias); }

    void _EmitFromEmitPoints(xSTime const& time);

    xCTVector<xI3dParticleEffector*> m_vpModifiers;
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Carried for owners; not read here.
    xCColorRamp m_oColorRamp;
    xCFloatInterval m_oParticleSize{0.5f, 0.5f};
    xCFloatInterval m_oParticleLifeTime{1.0f, 5.0f};
    xCFloatInterval m_oParticlePerSecond{100.0f, 100.0f};
    xI3dGraphNode* m_pReferenceNode = nullptr;
    xUInt32 m_uUnused0 = 0;
    xUInt32 m_uUnused1 = 50;

private:
    static float _Mean(xCFloatInterval const& i) { return (i.m_tMin + i.m_tMax) / 2.0f; }
    static float _Bias(xCFloatInterval const& i) { return (i.m_tMax - i.m_tMin) / 2.0f; }
    static void _SetMean(xCFloatInterval& i, float mean);
    static void _SetBias(xCFloatInterval& i, float bias);
    void _EmitFromPoint(xSParticlesEmitterEmitPoint& point, float delta);

    xSParticlesEmitterEmitPoint* m_pFirstPoint = nullptr;
};
