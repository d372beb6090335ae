// The point emitter: registration, stored form, spawning with the
// interpolation between frames, and drawing.
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xRandVec.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Spawns particles from a single offset point, with a jittered start and a velocity drawn around a
// mean. The settings class holds the tunable values, its stored form and its drawing; the runtime
// class reads those values through m_pSettings at each Emit. Emit works in the emitter's own space
// first, applies m_m4Transform, places the result on the node and then may shift it back along the
// emitter's path. That shift depends on m_v3PreviousOrigin, which carries over from one frame to
// the next.
xREGISTER_CLASS(xC3dParticleEmitterPointSettings);
xREGISTER_CLASS(xC3dParticleEmitterPoint);

namespace
{
// Has to stay equal to the initial value of m_v3PreviousOrigin in the header. Emit compares with
// it exactly, so a change on one side alone would make the untouched value pass for a real origin
// and throw the first interpolated particles far away.
constexpr float c_fNoOrigin = 3.4028235e38f;
} // namespace

void xC3dParticleEmitterPointSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Point emitter"_xs).Icon("Editor/Icon/16-emit-point.png"_xs).Version(1, 4);
    auto& rOffset = xMETA_PROPERTY(oClass, 0x0E41CF7D, GetLocalOffset, UiSetLocalOffset);
    rOffset.SetLabel("Local offset"_xs);
    rOffset.SetUnit(xCUnit::M);
    auto& rRadius = xMETA_PROPERTY(oClass, 0x0E41CF7C, GetRandomRadius, UiSetRandomRadius);
    rRadius.SetLabel("Random radius"_xs);
    rRadius.SetMin(0.0f);
    rRadius.SetUnit(xCUnit::M);
    auto& rMean = xMETA_PROPERTY(oClass, 0x0E41CF7B, GetSpeedMean, UiSetSpeedMean);
    rMean.SetLabel("Speed mean"_xs);
    rMean.SetUnit(xCUnit::M_S);
    auto& rBias = xMETA_PROPERTY(oClass, 0x0E41CF7A, GetSpeedBias, UiSetSpeedBias);
    rBias.SetLabel("Speed bias"_xs);
    rBias.SetUnit(xCUnit::M_S);
    xMETA_PROPERTY(oClass, 0x0E41CC65, GetInterpolateBetweenFrames, UiSetInterpolateBetweenFrames)
        .SetLabel("Interpolate between frames"_xs);
}

// Reads or writes the fields in a fixed order, with the base's data first. The minor version
// decides which fields are present: speeds from 2, the offset from 3, the interpolation flag from
// 4. A field absent from an older form keeps the value it already had. A false return can leave
// the earlier fields loaded.
bool xC3dParticleEmitterPointSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // The 4 written here goes with Version(1, 4) above; a new field needs both raised and a
    // version test of its own.
    xUInt32 const uMinor = bSaving ? 4u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xI3dParticleEmitterSetting::Serialize(serializer))
        return false;
    // Minor version 0 holds a vector that is no longer used. It must still be read, or the radius
    // would be taken from its bytes.
    if (!bSaving && uMinor == 0)
    {
        xCVec3 v3Dropped;
        if (!v3Dropped.Serialize(serializer, ""))
            return false;
    }
    if (!serializer.Serialize(m_fRandomRadius, ""))
        return false;
    if (uMinor >= 2 && (!m_v3SpeedMean.Serialize(serializer, "") || !m_v3SpeedBias.Serialize(serializer, "")))
        return false;
    if (uMinor >= 3 && !m_v3LocalOffset.Serialize(serializer, ""))
        return false;
    return uMinor < 4 || serializer.Serialize(m_bInterpolateBetweenFrames, "");
}

xIMetaClass* xC3dParticleEmitterPointSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEmitterPoint>::MetaClass();
}

void xC3dParticleEmitterPointSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                                   xCDebugDrawInfo const& info) const
{
    xCVec3 const v3Centre = matrix.TransformPoint(m_v3LocalOffset);
    renderer.DrawIcon(xIcons::Particle, v3Centre, 0.0f, xColors::White);
    if (m_fRandomRadius > 0.0f)
        renderer.DrawSphereCircle(v3Centre, m_fRandomRadius, info.m_oDrawOpt);
    // The squared length is tested, so 3e-6 means a speed of about 0.0017; below that there is no
    // usable direction to normalize. The arrow shows direction alone: means of 2 and 20 along one
    // axis draw the same arrow.
    if (m_v3SpeedMean.GetSquareNorm() > 3e-6f)
        renderer.DrawArrow(v3Centre, v3Centre + matrix.TransformVector(m_v3SpeedMean.GetNormalized()), 0.3f,
                           info.m_oDrawOpt);
}

void xC3dParticleEmitterPointSettings::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    box = xCOBox3(matrix, _CentredCube(m_fRandomRadius));
}

void xC3dParticleEmitterPointSettings::UiSetLocalOffset(xCVec3 const& offset)
{
    m_v3LocalOffset = offset;
    NotifyValueModified();
}

// Stores the value as given. Emit and DebugDrawAt both treat a radius that is not above 0 as no
// jitter.
void xC3dParticleEmitterPointSettings::UiSetRandomRadius(float radius)
{
    m_fRandomRadius = radius;
    NotifyValueModified();
}

void xC3dParticleEmitterPointSettings::UiSetSpeedMean(xCVec3 const& mean)
{
    m_v3SpeedMean = mean;
    NotifyValueModified();
}

void xC3dParticleEmitterPointSettings::UiSetSpeedBias(xCVec3 const& bias)
{
    m_v3SpeedBias = _PositiveComponents(bias);
    NotifyValueModified();
}

void xC3dParticleEmitterPointSettings::UiSetInterpolateBetweenFrames(bool interpolate)
{
    m_bInterpolateBetweenFrames = interpolate;
    NotifyValueModified();
}

void xC3dParticleEmitterPoint::Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const& lerp)
{
    auto const* const pSetting = static_cast<xC3dParticleEmitterPointSettings const*>(m_pSettings);
    if (!pSetting)
        return;
    xCVec3 v3Local = pSetting->m_v3LocalOffset;
    float const fRadius = pSetting->m_fRandomRadius;
    if (fRadius > 0.0f)
    {
        // A cube, not a ball.
        v3Local.m_fX += m_pRandom->GetFloat(-fRadius, fRadius);
        v3Local.m_fY += m_pRandom->GetFloat(-fRadius, fRadius);
        v3Local.m_fZ += m_pRandom->GetFloat(-fRadius, fRadius);
    }
    xCVec3 v3Position = m_m4Transform.TransformPoint(v3Local);
    xCVec3 v3Velocity =
        m_m4Transform.TransformVector(xCRandVec3::GetAround(*m_pRandom, pSetting->m_v3SpeedMean, pSetting->m_v3SpeedBias));
    // The bare translation, without offset or jitter, so that the shift below measures the
    // movement of the emitter and not the scatter of its particles.
    xCVec3 v3Origin = m_m4Transform.GetTranslation();
    _PlaceOnNode(object, v3Position, v3Velocity);
    // The origin goes through the node's matrix when local transform is off, so that origins of
    // successive frames also include the node's own movement.
    if (!object.GetUseLocalTransform() && object.GetNode())
        v3Origin = object.GetNode()->GetWorldMatrix().TransformPoint(v3Origin);
    float const fSize = _DrawSize();
    if (pSetting->m_bInterpolateBetweenFrames)
    {
        bool const bHasPrevious = m_v3PreviousOrigin.m_fX != c_fNoOrigin || m_v3PreviousOrigin.m_fY != c_fNoOrigin ||
                                  m_v3PreviousOrigin.m_fZ != c_fNoOrigin;
        // Fraction 0 leaves the particle at the current origin and 1 puts it at the previous one.
        // With origins at x = 2 before and x = 6 now, a fraction of 0.25 adds (2 - 6) * 0.25 = -1,
        // so a particle at 6 appears at 5. The velocity is not changed.
        if (bHasPrevious)
            v3Position = v3Position + (m_v3PreviousOrigin - v3Origin) * lerp.m_fFraction;
        // Stored at the last particle alone, so that the others of the same frame are all measured
        // from the same previous origin.
        if (lerp.m_bLast)
            m_v3PreviousOrigin = v3Origin;
    }
    _EmitParticle(object, v3Position, v3Velocity, fSize);
}

void xC3dParticleEmitterPoint::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info,
                                         xI3dGraphNode const* node) const
{
    _DebugDrawSetting(renderer, info, node);
}

void xC3dParticleEmitterPoint::GetWorldBox(xCBox3& box) const
{
    auto const* const pSetting = static_cast<xC3dParticleEmitterPointSettings const*>(m_pSettings);
    // Without settings the radius counts as 0 and the box shrinks to the one point of the
    // translation.
    float const fRadius = pSetting ? pSetting->m_fRandomRadius : 0.0f;
    xCVec3 const v3Centre = m_m4Transform.GetTranslation();
    box = xCBox3(v3Centre - xCVec3(fRadius, fRadius, fRadius), v3Centre + xCVec3(fRadius, fRadius, fRadius));
}
