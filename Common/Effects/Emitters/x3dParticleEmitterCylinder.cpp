// The cylinder emitter: registration, stored form, spawning and drawing.
#include "Common/Effects/Emitters/x3dParticleEmitterCylinder.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xRandVec.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <cmath>

// Spawns particles inside a cylinder around the Y axis, or on its side wall, and sends them off
// along directions derived from where they appeared. ComputeSpawnPosition in the settings returns
// both a position and a direction; Emit combines the direction with the three speed factors,
// applies the transforms and hands over to the base class. The runtime caches nothing, so changed
// settings count from the next Emit. A radius of 0 or less turns the shape into a point that uses
// a generator shared by all cylinder emitters.
xREGISTER_CLASS(xC3dParticleEmitterCylinderSettings);
xREGISTER_CLASS(xC3dParticleEmitterCylinder);

namespace
{
// Shared by every cylinder emitter; its own generator, not the emitters'.
xCRandVec3 s_oFallbackRandom(-1.0f, 1.0f, 1);
} // namespace

void xC3dParticleEmitterCylinderSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cylinder emitter"_xs).Icon("Editor/Icon/16-emit-cylinder.png"_xs).Version(1, 0);
    // The components are not x, y, z: Emit reads them as outward, tangential and vertical factors,
    // in that order.
    auto& rSpeed = xMETA_PROPERTY(oClass, 0x0E41D44A, GetSpeed, UiSetSpeed);
    rSpeed.SetLabel("Speed *(N,T,Y)"_xs);
    rSpeed.SetUnit(xCUnit::M_S);
    auto& rRadius = xMETA_PROPERTY(oClass, 0x0E41D44B, GetRadius, UiSetRadius);
    rRadius.SetLabel("Radius"_xs);
    rRadius.SetMin(0.0f);
    rRadius.SetUnit(xCUnit::M);
    auto& rHeight = xMETA_PROPERTY(oClass, 0x0E41D44C, GetHeight, UiSetHeight);
    rHeight.SetLabel("Height"_xs);
    rHeight.SetMin(0.0f);
    rHeight.SetUnit(xCUnit::M);
    xMETA_PROPERTY(oClass, 0x04BEF9BC, GetCorrolarPosition, UiSetCorrolarPosition);
}

bool xC3dParticleEmitterCylinderSettings::Serialize(xISerializer& serializer)
{
    // Stops at the first failure, leaving the later fields as they were.
    return xI3dParticleEmitterSetting::Serialize(serializer) && m_v3Speed.Serialize(serializer, "") &&
           serializer.Serialize(m_fRadius, "") && serializer.Serialize(m_fHeight, "") &&
           serializer.Serialize(m_bCorrolarPosition, "");
}

xIMetaClass* xC3dParticleEmitterCylinderSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEmitterCylinder>::MetaClass();
}

void xC3dParticleEmitterCylinderSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                                      xCDebugDrawInfo const& info) const
{
    renderer.DrawIcon(xIcons::Particle, matrix.GetTranslation(), 0.0f, xColors::White);
    // The height is centred on the origin, matching the spawn height. Without a radius only the
    // icon is drawn.
    if (m_fRadius > 0.0f)
        renderer.DrawCylinder(m_fRadius, m_fHeight * 0.5f, -m_fHeight * 0.5f, matrix, info.m_oDrawOpt);
}

void xC3dParticleEmitterCylinderSettings::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    box = xCOBox3(matrix, xCBox3(xCVec3(-m_fRadius, -m_fRadius, -m_fRadius), xCVec3(m_fRadius, m_fRadius, m_fRadius)));
}

void xC3dParticleEmitterCylinderSettings::ComputeSpawnPosition(xCVec3& position, xCVec3& direction,
                                                               xCRandom& random) const
{
    // With no radius there is no outward direction to derive, so a random one is used and the
    // height is ignored. It comes from the shared generator, so the caller's generator does not
    // advance.
    if (m_fRadius <= 0.0f)
    {
        position = xCVec3(0.0f, 0.0f, 0.0f);
        direction = s_oFallbackRandom.Get();
        direction.SelfNormalize();
        return;
    }
    float fX = 0.0f, fZ = 0.0f;
    if (m_bCorrolarPosition)
    {
        // A point of the square is pushed out to the unit circle: (0.3, 0.4) has square length
        // 0.25 and scale 2, giving (0.6, 0.8).
        fX = random.GetFloat(-1.0f, 1.0f);
        fZ = random.GetFloat(-1.0f, 1.0f);
        float const fSquare = fX * fX + fZ * fZ;
        // Guards the division. A point this close to the centre is put on the axis, where it gets
        // no outward or tangential speed.
        if (fSquare > 3e-6f)
        {
            float const fScale = 1.0f / std::sqrt(fSquare);
            fX *= fScale;
            fZ *= fScale;
        }
        else
            fX = fZ = 0.0f;
    }
    else
        do
        {
            // Draws again until the point lies in the unit disc, which spreads particles evenly
            // over it instead of bunching them at the centre. The number of draws varies from
            // particle to particle.
            fX = random.GetFloat(-1.0f, 1.0f);
            fZ = random.GetFloat(-1.0f, 1.0f);
        } while (std::sqrt(fX * fX + fZ * fZ) > 1.0f);
    float const fH = random.GetFloatAround(0.0f, 0.5f);
    // The direction is the position before scaling and is not of unit length. With radius 2,
    // height 4 and a draw of (0.6, 0.25, 0.8), the position is (1.2, 1, 1.6) and the direction
    // stays (0.6, 0.25, 0.8).
    direction = xCVec3(fX, fH, fZ);
    position = xCVec3(fX * m_fRadius, fH * m_fHeight, fZ * m_fRadius);
}

void xC3dParticleEmitterCylinderSettings::UiSetSpeed(xCVec3 const& speed)
{
    m_v3Speed = speed;
    NotifyValueModified();
}

void xC3dParticleEmitterCylinderSettings::UiSetRadius(float radius)
{
    // Stored as given: the minimum of 0 is set on the property, not enforced here.
    m_fRadius = radius;
    NotifyValueModified();
}

void xC3dParticleEmitterCylinderSettings::UiSetHeight(float height)
{
    m_fHeight = height;
    NotifyValueModified();
}

void xC3dParticleEmitterCylinderSettings::UiSetCorrolarPosition(bool corrolar)
{
    m_bCorrolarPosition = corrolar;
    NotifyValueModified();
}

// Hands out the shared generator itself, so any change to it affects every cylinder emitter
// without a radius.
xCRandVec3& xC3dParticleEmitterCylinder::GrabFallbackRandom() { return s_oFallbackRandom; }

void xC3dParticleEmitterCylinder::Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const&)
{
    auto const* const pSetting = static_cast<xC3dParticleEmitterCylinderSettings const*>(m_pSettings);
    if (!pSetting)
        return;
    xCVec3 v3Position, v3Direction;
    pSetting->ComputeSpawnPosition(v3Position, v3Direction, *m_pRandom);
    v3Position = m_m4Transform.TransformPoint(v3Position);
    xCVec3 const& v3Speed = pSetting->m_v3Speed;
    xCVec3 v3Velocity(0.0f, 0.0f, 0.0f);
    if (v3Speed.m_fX != 0.0f || v3Speed.m_fY != 0.0f || v3Speed.m_fZ != 0.0f)
    {
        float const fN = v3Speed.m_fX, fT = v3Speed.m_fY, fY = v3Speed.m_fZ;
        float const fX = v3Direction.m_fX, fH = v3Direction.m_fY, fZ = v3Direction.m_fZ;
        // The tangent (fZ, -fX) is at right angles to the outward (fX, fZ). For direction (0.6,
        // 0.25, 0.8) and factors 3, 1, 2 the velocity is (2.6, 0.5, 1.8). The vertical part scales
        // with fH, so with a positive factor the upper half rises and the lower half sinks.
        v3Velocity = m_m4Transform.TransformVector(xCVec3(fN * fX + fT * fZ, fY * fH, fN * fZ - fT * fX));
    }
    _PlaceOnNode(object, v3Position, v3Velocity);
    _EmitParticle(object, v3Position, v3Velocity, _DrawSize());
}

void xC3dParticleEmitterCylinder::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info,
                                            xI3dGraphNode const* node) const
{
    _DebugDrawSetting(renderer, info, node);
}

void xC3dParticleEmitterCylinder::GetWorldBox(xCBox3& box) const
{
    auto const* const pSetting = static_cast<xC3dParticleEmitterCylinderSettings const*>(m_pSettings);
    // Without settings the box shrinks to the emitter's own position.
    float const fRadius = pSetting ? pSetting->m_fRadius : 0.0f;
    xCVec3 const v3Centre = m_m4Transform.GetTranslation();
    box = xCBox3(v3Centre - xCVec3(fRadius, fRadius, fRadius), v3Centre + xCVec3(fRadius, fRadius, fRadius));
}
