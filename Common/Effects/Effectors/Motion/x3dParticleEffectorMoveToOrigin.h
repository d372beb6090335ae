// The effector that pins every particle to the effect's origin.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xVec3.h"

// Declares an effector driven only by the effect's transform, and settings that serve to register
// it and name its class. SetTransform must run before UpdateTank for particles to follow the
// effect, since the update reads just the cached origin.
class xC3dParticleEffectorMoveToOriginSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorMoveToOriginSettings, xI3dParticleEffectorSetting, 0x0BCEDF38);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

};

class xC3dParticleEffectorMoveToOrigin : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorMoveToOrigin, xI3dParticleEffector, 0x0BCEDF37);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // Keeps the translation row as the origin.
    void SetTransform(xCMatrix4 const& transform) override;

    // Zero until the first SetTransform, so an earlier update gathers particles at (0, 0, 0).
    xCVec3 m_v3Origin{0.0f, 0.0f, 0.0f};
};
