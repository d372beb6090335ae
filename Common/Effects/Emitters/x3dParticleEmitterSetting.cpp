// The particle emitter setting base: registration and stored form.
#include "Common/Effects/Emitters/x3dParticleEmitterSetting.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

// Keeps the values that emitter shapes have in common, publishes them as editable properties and
// reads or writes them across ten minor versions. The point and sphere settings call this
// Serialize before their own fields, so a change in what it consumes moves everything stored after
// it. The setters here store first and notify after, so whoever reacts to the notification can
// read the new value. Two small helpers at the end serve the derived shapes for their boxes and
// speed spreads.
xREGISTER_CLASS(xI3dParticleEmitterSetting);

void xI3dParticleEmitterSetting::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor number goes with the 10 that Serialize uses when saving; raise both together.
    oClass.Version(1, 10);
    auto& rRate = xMETA_PROPERTY(oClass, 0x04BEF5FB, GetEmissionRate, UiSetEmissionRate);
    rRate.SetLabel("Emission Rate"_xs);
    rRate.SetMin(0.0f);
    auto& rBurst = xMETA_PROPERTY(oClass, 0x04DDD1CC, GetEmissionBurst, UiSetEmissionBurst);
    rBurst.SetLabel("Emission burst"_xs);
    rBurst.SetMin(xUInt32(0));
    auto& rBias = xMETA_PROPERTY(oClass, 0x06132E30, GetEmissionBurstBias, UiSetEmissionBurstBias);
    rBias.SetLabel("Emission burst bias"_xs);
    rBias.SetMin(xUInt32(0));
    rBias.SetMax(xUInt32(c_uMaxBurstBias));
    auto& rDuration = xMETA_PROPERTY(oClass, 0x06D37F66, GetEmissionDuration, UiSetEmissionDuration);
    rDuration.SetLabel("Emission duration"_xs);
    rDuration.SetMin(0.0f);
    rDuration.SetUnit(xCUnit::S);
    xMETA_PROPERTY(oClass, 0x06D3877C, GetAutoEmit, UiSetAutoEmit).SetLabel("Auto emit"_xs);
    xMETA_PROPERTY(oClass, 0x04BF49A9, IsActive, UiSetActive).SetLabel("Active"_xs);
    auto& rLife = xMETA_PROPERTY(oClass, 0x04DE8721, GetLifeTime, UiSetLifeTime);
    rLife.SetLabel("Life"_xs);
    rLife.SetUnit(xCUnit::S);
    auto& rSize = xMETA_PROPERTY(oClass, 0x04DE8722, GetInitSize, UiSetInitSize);
    rSize.SetLabel("Size"_xs);
    rSize.SetUnit(xCUnit::M);
    xMETA_PROPERTY(oClass, 0x04DE865B, GetInitialColor, UiSetInitialColor);
    auto& rAngle = xMETA_PROPERTY(oClass, 0x05D144B0, GetRotAngle, UiSetRotAngle);
    rAngle.SetLabel("Rot angle"_xs);
    rAngle.SetUnit(xCUnit::Rad);
    auto& rSpeed = xMETA_PROPERTY(oClass, 0x04DE8767, GetRotSpeed, UiSetRotSpeed);
    rSpeed.SetLabel("Rot speed"_xs);
    rSpeed.SetUnit(xCUnit::Rad_S);
}

// A turning square reaches out to its corner, the square root of 2 times as far as its side. A
// fixed angle counts as turning as well as a speed, since one nonzero end of either interval is
// enough. With a maximum size of 2 and angles from -0.5 to 0.5 the result is about 2.83; with all
// four ends at 0 it is 2.
float xI3dParticleEmitterSetting::ComputeParticlesHalfSizeMargin() const
{
    bool const bTurns = m_oRotSpeed.GetMin() != 0.0f || m_oRotSpeed.GetMax() != 0.0f || m_oRotAngle.GetMin() != 0.0f ||
                        m_oRotAngle.GetMax() != 0.0f;
    return bTurns ? m_oInitSize.GetMax() * 1.4142135f : m_oInitSize.GetMax();
}

// Walks through the fields in stored order, each guarded by the minor versions that contain it.
// Saving takes the path of version 10, so the branches for older forms run on loading alone. The
// order of the blocks is the format itself and can't be rearranged. A failure returns at once and
// keeps what was read so far.
bool xI3dParticleEmitterSetting::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? 10u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_fEmissionRate, "") ||
        !serializer.Serialize(m_bActive, ""))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_uEmissionBurst, ""))
        return false;
    if (uMinor >= 2 && !m_oLifeTime.Serialize(serializer, ""))
        return false;
    // Only minor version 3 has this vector; it is read and thrown away to keep the following
    // fields aligned.
    if (!bSaving && uMinor == 3)
    {
        xCVec3 v3Dropped;
        if (!v3Dropped.Serialize(serializer, ""))
            return false;
    }
    // Rotation of the older forms: an angle spread, a speed centre and spread.
    float fA = 0.0f, fB = 0.0f, fC = 0.0f;
    // Read here because versions 5 to 7 store them before the burst bias. They are turned into
    // intervals at the end, and stay 0 for forms that lack them.
    if (!bSaving && uMinor >= 5 && uMinor <= 7 &&
        (!serializer.Serialize(fA, "") || !serializer.Serialize(fB, "") || !serializer.Serialize(fC, "")))
        return false;
    if (uMinor >= 6)
    {
        if (!serializer.Serialize(m_uEmissionBurstBias, ""))
            return false;
        // Forms up to version 9 could hold a larger bias: 40000 becomes 32766 on loading. From
        // version 10 the value is taken as stored.
        if (!bSaving && uMinor <= 9 && m_uEmissionBurstBias >= 32767)
            m_uEmissionBurstBias = c_uMaxBurstBias;
    }
    if (uMinor >= 7)
    {
        if (!serializer.Serialize(m_fEmissionDuration, "") || !serializer.Serialize(m_bAutoEmit, ""))
            return false;
    }
    // Forms without the flag load with auto emission off, although a newly made setting has it on.
    if (!bSaving && uMinor <= 6)
        m_bAutoEmit = false;
    if (uMinor >= 8 && (!xSTSerialize<xCColor>::Serialize(serializer, m_cInitialColor, "") ||
                        !m_oInitSize.Serialize(serializer, "") || !m_oRotSpeed.Serialize(serializer, "")))
        return false;
    if (uMinor >= 9 && !m_oRotAngle.Serialize(serializer, ""))
        return false;
    // Converts centre and spread to minimum and maximum. An angle spread of 0.5, a speed centre of
    // 2 and a speed spread of 0.5 give angles from -0.5 to 0.5 and speeds from 1.5 to 2.5. Below
    // version 5 all three are 0, which means no rotation. Version 8 has the speed interval but no
    // angle, so the angle is left as it was.
    if (!bSaving && uMinor <= 7)
    {
        m_oRotSpeed = xCFloatInterval(fB - fC, fB + fC);
        m_oRotAngle = xCFloatInterval(-fA, fA);
    }
    return true;
}

void xI3dParticleEmitterSetting::UiSetEmissionRate(float rate)
{
    m_fEmissionRate = rate;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetEmissionBurst(xUInt32 burst)
{
    m_uEmissionBurst = burst;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetEmissionBurstBias(xUInt32 bias)
{
    // Applies the same limit as the property's maximum, for callers that don't go through the
    // editor's range.
    m_uEmissionBurstBias = bias < c_uMaxBurstBias ? bias : c_uMaxBurstBias;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetEmissionDuration(float duration)
{
    m_fEmissionDuration = duration;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetAutoEmit(bool autoEmit)
{
    m_bAutoEmit = autoEmit;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetLifeTime(xCFloatInterval const& life)
{
    m_oLifeTime = life;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetInitSize(xCFloatInterval const& size)
{
    m_oInitSize = size;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetInitialColor(xCColor color)
{
    m_cInitialColor = color;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetRotAngle(xCFloatInterval const& angle)
{
    m_oRotAngle = angle;
    NotifyValueModified();
}

void xI3dParticleEmitterSetting::UiSetRotSpeed(xCFloatInterval const& speed)
{
    m_oRotSpeed = speed;
    NotifyValueModified();
}

// The half side should not be negative, or the first corner would lie above the second. A half
// side of 0 gives a box of no size at the origin.
xCBox3 xI3dParticleEmitterSetting::_CentredCube(float halfSide)
{
    return xCBox3(xCVec3(-halfSide, -halfSide, -halfSide), xCVec3(halfSide, halfSide, halfSide));
}

xCVec3 xI3dParticleEmitterSetting::_PositiveComponents(xCVec3 const& v)
{
    // (-1, 0.5, 0) becomes (0, 0.5, 0). A component that is not a number also becomes 0, because
    // its comparison is false.
    return xCVec3(v.m_fX > 0.0f ? v.m_fX : 0.0f, v.m_fY > 0.0f ? v.m_fY : 0.0f, v.m_fZ > 0.0f ? v.m_fZ : 0.0f);
}
