// The effector that places every particle at a point, and may hold its age.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorForcePositionSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorForcePositionSettings, xI3dParticleEffectorSetting, 0x0CEB0FE0);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // Relative to the effect's origin.
    xCVec3 m_v3PointPosition{0.0f, 0.0f, 0.0f};
    // False: the particles held do not age.
    bool m_bHealWhileUpdated = true;
};

class xC3dParticleEffectorForcePosition : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorForcePosition, xI3dParticleEffector, 0x0CEB0FE1);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // Keeps the translation row as the origin.
    void SetTransform(xCMatrix4 const& transform) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;

    xCVec3 m_v3Origin{0.0f, 0.0f, 0.0f};
};
