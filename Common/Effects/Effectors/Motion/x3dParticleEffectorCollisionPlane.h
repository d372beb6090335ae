// The effector that stops the particles on or behind a plane.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xC3dParticleEffectorCollisionPlaneSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xC3dParticleEffectorCollisionPlaneSettings, xI3dParticleEffectorSetting, 0x081D30AE);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    // A point of the plane, in the effect's frame.
    xCVec3 m_v3Position{0.0f, 0.0f, 0.0f};
    // The normal is its at axis.
    xCQuaternion m_qOrientation;
};

class xC3dParticleEffectorCollisionPlane : public xI3dParticleEffector
{
    xMETA_CLASS(xC3dParticleEffectorCollisionPlane, xI3dParticleEffector, 0x081D30AA);

public:
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
    // Keeps the whole matrix.
    void SetTransform(xCMatrix4 const& transform) override;
    void DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info, xI3dGraphNode const* node) const override;

    xCMatrix4 m_m4Transform = xCMatrix4::Identity;
};
