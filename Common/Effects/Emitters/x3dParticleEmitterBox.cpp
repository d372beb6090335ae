// The box emitter: registration, stored form, spawning and drawing.
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xRandVec.h"
#include "Common/Math/Volumes/xOBox3.h"

// Spawns particles at random points of a box and gives them a velocity drawn around a mean. The
// settings hold extent, mean and bias; the runtime keeps its own copy of the extent but reads the
// two speed values from the settings at each Emit. Points and velocities start in box space, go
// through the emitter's transform, then through the node's matrix where that applies, before the
// base class creates the particle.
xREGISTER_CLASS(xC3dParticleEmitterBoxSettings);
xREGISTER_CLASS(xC3dParticleEmitterBox);

void xC3dParticleEmitterBoxSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Box emitter"_xs).Icon("Editor/Icon/16-emit-box.png"_xs).Version(1, 0);
    xMETA_PROPERTY(oClass, 0x06D4F006, GetExtent, UiSetExtent).SetLabel("Extent"_xs);
    auto& rMean = xMETA_PROPERTY(oClass, 0x06D4F008, GetSpeedMean, UiSetSpeedMean);
    rMean.SetLabel("Speed mean"_xs);
    rMean.SetUnit(xCUnit::M_S);
    auto& rBias = xMETA_PROPERTY(oClass, 0x06D4F00A, GetSpeedBias, UiSetSpeedBias);
    rBias.SetLabel("Speed bias"_xs);
    rBias.SetUnit(xCUnit::M_S);
}

bool xC3dParticleEmitterBoxSettings::Serialize(xISerializer& serializer)
{
    // The chain stops at the first part that fails, and the fields after it keep the values they
    // had.
    return xI3dParticleEmitterSetting::Serialize(serializer) && m_oExtent.Serialize(serializer, "") &&
           m_v3SpeedMean.Serialize(serializer, "") && m_v3SpeedBias.Serialize(serializer, "");
}

xIMetaClass* xC3dParticleEmitterBoxSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEmitterBox>::MetaClass();
}

void xC3dParticleEmitterBoxSettings::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer& renderer,
                                                 xCDebugDrawInfo const& info) const
{
    // The icon and arrow start at the centre of the extent, which need not be the matrix origin.
    xCVec3 const v3Centre = matrix.TransformPoint(m_oExtent.GetCenter());
    renderer.DrawIcon(xIcons::Particle, v3Centre, 0.0f, xColors::White);
    renderer.DrawOBox(m_oExtent, matrix, info.m_oDrawOpt);
    // Skips speeds too small to normalise, below about 0.0017 in length. The arrow uses the
    // normalised mean, so it shows direction and not magnitude.
    if (m_v3SpeedMean.GetSquareNorm() > 3e-6f)
        renderer.DrawArrow(v3Centre, v3Centre + matrix.TransformVector(m_v3SpeedMean.GetNormalized()), 0.3f,
                           info.m_oDrawOpt);
}

void xC3dParticleEmitterBoxSettings::ComputeWorldBoxAt(xCMatrix4 const& matrix, xCOBox3& box) const
{
    box = xCOBox3(matrix, m_oExtent);
}

void xC3dParticleEmitterBoxSettings::UiSetExtent(xCBox3 const& extent)
{
    // A running emitter sees the new extent only after its OnSettingsChanged, whereas a new mean
    // or bias counts from the next Emit.
    m_oExtent = extent;
    NotifyValueModified();
}

void xC3dParticleEmitterBoxSettings::UiSetSpeedMean(xCVec3 const& mean)
{
    m_v3SpeedMean = mean;
    NotifyValueModified();
}

void xC3dParticleEmitterBoxSettings::UiSetSpeedBias(xCVec3 const& bias)
{
    m_v3SpeedBias = _PositiveComponents(bias);
    NotifyValueModified();
}

void xC3dParticleEmitterBox::OnSettingsChanged()
{
    // When the settings are gone the last extent stays, and GetWorldBox goes on using it while
    // Emit makes nothing.
    if (m_pSettings)
        m_oExtent = static_cast<xC3dParticleEmitterBoxSettings const*>(m_pSettings)->m_oExtent;
}

void xC3dParticleEmitterBox::Emit(xCParticlesEmitter3dObject& object, xSEmitLerp const&)
{
    auto const* const pSetting = static_cast<xC3dParticleEmitterBoxSettings const*>(m_pSettings);
    if (!pSetting)
        return;
    // The draws are separate statements so that a given generator state leads to the same point;
    // argument order would leave that open.
    float const fX = m_pRandom->GetFloat(m_oExtent.m_v3Min.m_fX, m_oExtent.m_v3Max.m_fX);
    float const fY = m_pRandom->GetFloat(m_oExtent.m_v3Min.m_fY, m_oExtent.m_v3Max.m_fY);
    float const fZ = m_pRandom->GetFloat(m_oExtent.m_v3Min.m_fZ, m_oExtent.m_v3Max.m_fZ);
    // With the default extent and a transform that only moves by 10 along x, particles appear with
    // x between 9 and 11.
    xCVec3 v3Position = m_m4Transform.TransformPoint(xCVec3(fX, fY, fZ));
    xCVec3 v3Velocity =
        m_m4Transform.TransformVector(xCRandVec3::GetAround(*m_pRandom, pSetting->m_v3SpeedMean, pSetting->m_v3SpeedBias));
    _PlaceOnNode(object, v3Position, v3Velocity);
    _EmitParticle(object, v3Position, v3Velocity, _DrawSize());
}

void xC3dParticleEmitterBox::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const& info,
                                       xI3dGraphNode const* node) const
{
    _DebugDrawSetting(renderer, info, node);
}

void xC3dParticleEmitterBox::GetWorldBox(xCBox3& box) const
{
    // Bounds the spawn volume under the emitter's transform only; neither the node's matrix nor
    // the distance particles travel is included.
    box.Transform(m_m4Transform, m_oExtent.m_v3Min, m_oExtent.m_v3Max);
}
