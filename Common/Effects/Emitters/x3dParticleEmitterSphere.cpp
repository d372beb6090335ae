// The sphere emitter: registration, stored form, spawning and drawing.
#include "Common/Effects/Emitters/x3dParticleEmitterSphere.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xRandVec.h"
#include "Common/Math/Values/xSpherical.h"
#include "Common/Math/Volumes/xOBox3.h"

// Spawns particles on or inside a sphere and sends them out by three speed factors. The settings
// hold the stored values, while the runtime object keeps its own copy of the radius, refreshed in
// OnSettingsChanged; speed and the surface flag are read from the settings at each Emit.
// ComputeSpawnPosition gives a position and a unit direction in the sphere's frame, and Emit
// builds the velocity from that direction before applying the transform. Spheres without radius
// share one separate generator for their directions.
xREGISTER_CLASS(xC3dParticleEmitterSphereSettings);
xREGISTER_CLASS(xC3dParticleEmitterSphere);

namespace
{
// Shared by every sphere emitter; its own generator, not the emitters'.
xCRandVec3 s_oFallbackRandom(-1.0f, 1.0f, 1);
} // namespace

void xC3dParticleEmitterSphereSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sphere emitter"_xs).Icon("Editor/Icon/16-emit-sphere.png"_xs).Version(1, 1);
    auto& rSpeed = xMETA_PROPERTY(oClass, 0x04BEF9B9, GetSpeed, UiSetSpeed);
    // The letters give the order of the components: X is the speed along the normal, Y the one
    // around the vertical axis, Z the vertical one. Emit unpacks them in this order.
    rSpeed.SetLabel("Speed *(N,XZ,Y)"_xs);
    rSpeed.SetUnit(xCUnit::M_S);
    auto& rRadius = xMETA_PROPERTY(oClass, 0x04BEF9BA, GetRadius, UiSetRadius);
    rRadius.SetLabel("Radius"_xs);
    rRadius.SetMin(0.0f);
    rRadius.SetUnit(xCUnit::M);
    xMETA_PROPERTY(oClass, 0x04BEF9BB, GetOnSurface, UiSetOnSurface).SetLabel("On surface"_xs);
}

bool xC3dParticleEmitterSphereSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? 1u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xI3dParticleEmitterSetting::Serialize(serializer))
        return false;
    // Version 0 has an extra vector ahead of the speed. Skipping the read would load the speed
    // from the wrong bytes.
    if (!bSaving && uMinor == 0)
    {
        xCVec3 v3Dropped;
        if (!v3Dropped.Serialize(serializer, ""))
            return false;
    }
    return m_v3Speed.Serialize(serializer, "") && serializer.Serialize(m_fRadius, "") &&
           serializer.Serialize(m_bOnSurface, "");
}

xIMetaClass* xC3dParticleEmitterSphereSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEmitterSphere>::MetaClass();
}

void xC3dParticleEmitterSphereSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                                    xCDebugDrawInfo const& info) const
{
    xCVec3 const v3Centre = matrix.GetTranslation();
    renderer.DrawIcon(xIcons::Particle, v3Centre, 0.0f, xColors::White);
    if (m_fRadius > 0.0f)
        renderer.DrawSphereCircle(v3Centre, m_fRadius, info.m_oDrawOpt);
}

void xC3dParticleEmitterSphereSettings::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    // The cube has sides of twice the radius and is oriented by the matrix, so it encloses the
    // sphere in the emitter's own axes.
    box = xCOBox3(matrix, _CentredCube(m_fRadius));
}

void xC3dParticleEmitterSphereSettings::UiSetSpeed(xCVec3 const& speed)
{
    m_v3Speed = speed;
    NotifyValueModified();
}

void xC3dParticleEmitterSphereSettings::UiSetRadius(float radius)
{
    m_fRadius = radius;
    NotifyValueModified();
}

void xC3dParticleEmitterSphereSettings::UiSetOnSurface(bool onSurface)
{
    m_bOnSurface = onSurface;
    NotifyValueModified();
}

xCRandVec3& xC3dParticleEmitterSphere::GrabFallbackRandom() { return s_oFallbackRandom; }

// Without settings the last radius stays. Spawning and GetWorldBox use this copy, so a new radius
// in the settings has no effect on them until this has run.
void xC3dParticleEmitterSphere::OnSettingsChanged()
{
    if (m_pSettings)
        m_fRadius = static_cast<xC3dParticleEmitterSphereSettings const*>(m_pSettings)->m_fRadius;
}

// With a radius, draws from the caller's generator; without one, leaves that generator untouched
// and takes a direction from the shared one. Either way the direction doesn't depend on how far
// out the particle starts.
void xC3dParticleEmitterSphere::ComputeSpawnPosition(xCVec3& position, xCVec3& direction, xCRandom& random,
                                                     bool onSurface) const
{
    if (m_fRadius > 0.0f)
    {
        xCSpherical oSpherical;
        // Not a cube root: the volume is denser towards the centre.
        if (onSurface)
        {
            oSpherical.RandomizeOnSphere(random);
            // Fixes the relative distance at 1, so the particle starts exactly at the radius.
            oSpherical.m_fRadius = 1.0f;
        }
        else
            oSpherical.RandomizeOnSphere(random, 1.0f);
        // The distance must be taken before the spherical radius is reset to 1, which makes the
        // direction a unit vector. With a sphere radius of 2 and a drawn radius of 0.25, the
        // particle starts 0.5 from the centre but its direction still has length 1.
        float const fDistance = m_fRadius * oSpherical.m_fRadius;
        oSpherical.m_fRadius = 1.0f;
        direction.Set(oSpherical);
        position = direction * fDistance;
        return;
    }
    position = xCVec3(0.0f, 0.0f, 0.0f);
    // At the centre there is no outward direction to derive from the position, so a random one is
    // used and the speeds still have something to act on. The sequence is shared, so what one
    // emitter gets depends on how often others have drawn.
    direction = s_oFallbackRandom.Get();
    direction.SelfNormalize();
}

void xC3dParticleEmitterSphere::Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const&)
{
    auto const* const pSetting = static_cast<xC3dParticleEmitterSphereSettings const*>(m_pSettings);
    if (!pSetting)
        return;
    xCVec3 v3Position, v3Direction;
    ComputeSpawnPosition(v3Position, v3Direction, *m_pRandom, pSetting->m_bOnSurface);
    v3Position = m_m4Transform.TransformPoint(v3Position);
    xCVec3 const& v3Speed = pSetting->m_v3Speed;
    xCVec3 v3Velocity(0.0f, 0.0f, 0.0f);
    // With all three speeds at 0 the velocity stays zero and needs no transform.
    if (v3Speed.m_fX != 0.0f || v3Speed.m_fY != 0.0f || v3Speed.m_fZ != 0.0f)
    {
        float const fN = v3Speed.m_fX, fXZ = v3Speed.m_fY, fY = v3Speed.m_fZ;
        // The tangential part follows (z, 0, -x), which is at right angles to the direction and
        // has no height. The vertical part scales with the direction's own height, so it pushes up
        // above the centre, down below it and not at all level with it. With speeds (2, 3, 4),
        // direction (1, 0, 0) gives (2, 0, -3) and direction (0, 1, 0) gives (0, 6, 0).
        v3Velocity = m_m4Transform.TransformVector(xCVec3(fN * v3Direction.m_fX + fXZ * v3Direction.m_fZ,
                                                          fN * v3Direction.m_fY + fY * v3Direction.m_fY,
                                                          fN * v3Direction.m_fZ - fXZ * v3Direction.m_fX));
    }
    // No node placement: the sphere's particles stay in the effect's frame.
    _EmitParticle(object, v3Position, v3Velocity, _DrawSize());
}

void xC3dParticleEmitterSphere::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info,
                                          xI3dGraphNode const* node) const
{
    _DebugDrawSetting(renderer, info, node);
}

void xC3dParticleEmitterSphere::GetWorldBox(xCBox3& box) const
{
    // The box is centred on the translation and uses the copied radius, so it can be asked for
    // without settings.
    xCVec3 const v3Centre = m_m4Transform.GetTranslation();
    xCVec3 const v3Half(m_fRadius, m_fRadius, m_fRadius);
    box = xCBox3(v3Centre - v3Half, v3Centre + v3Half);
}
