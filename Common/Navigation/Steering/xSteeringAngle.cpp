// The angular steering controller and its settings.
#include "Common/Navigation/Steering/xSteeringAngle.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>

// Turns a heading towards a target angle, or by a direct turn input, under limits on speed and
// acceleration. Each update derives a wanted speed, changes the current speed towards it by a
// limited acceleration, then moves and wraps the angle. Both kinds of update share the current
// angle and speed, so a caller can switch between them without a jump. The settings are held by
// pointer and read on each update: they must outlive the controller, and edits take effect at the
// next step.
xREGISTER_CLASS(xCSteeringAngleSettings);

namespace
{
constexpr float c_fPi = 3.14159265f;
constexpr float c_fTwoPi = 6.2831853f;

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }
} // namespace

void xCSteeringAngleSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Steering Angle settings"_xs).Version(1, c_uMinor);
    auto& rSpeed = xMETA_ATTRIBUTE(oClass, 0x0E41D418u, m_fMaxSpeed);
    rSpeed.SetLabel("Angle speed"_xs);
    rSpeed.SetUnit(xCUnit::Rad_S);
    rSpeed.Clamp(0.0f, 100.0f);
    auto& rAcc = xMETA_ATTRIBUTE(oClass, 0x0E41D419u, m_fMaxAcc);
    rAcc.SetLabel("Max Angle Acc"_xs);
    rAcc.SetUnit(xCUnit::Rad_S2);
    rAcc.Clamp(0.0f, 10000.0f);
    // Pi is also the longest distance to a target, so at this upper limit the whole turn is spent
    // braking.
    auto& rBrake = xMETA_ATTRIBUTE(oClass, 0x0E41D41Au, m_fBrakeDist);
    rBrake.SetLabel("Brake angle"_xs);
    rBrake.SetUnit(xCUnit::Rad);
    rBrake.Clamp(0.0f, 3.1415927f);
    auto& rRatio = xMETA_ATTRIBUTE(oClass, 0x0E41D41Bu, m_fSteeringRatio);
    rRatio.SetLabel("Weight"_xs);
    rRatio.Clamp(0.01f, 100.0f);
    xMETA_ATTRIBUTE(oClass, 0x0E41D41Cu, m_bClampToTarget);
}

bool xCSteeringAngleSettings::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current minor, so every field is written; loading follows the minor stored
    // with the data.
    xUInt16 const m = bSaving ? c_uMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_fMaxSpeed, "m_fMaxSpeed") ||
        !serializer.Serialize(m_fMaxAcc, "m_fMaxAcc") || !serializer.Serialize(m_fBrakeDist, "m_fBrakeDist") ||
        !serializer.Serialize(m_fSteeringRatio, "m_fSteeringRatio"))
        return false;
    // Data below minor 2 has no such field: reading it would take bytes that belong to something
    // else, so the member keeps its value.
    if (m > 1 && !serializer.Serialize(m_bClampToTarget, "m_bClampToTarget"))
        return false;
    if (!bSaving && m == 0 && m_fSteeringRatio > 50.0f)
        m_fSteeringRatio = 50.0f;
    // The stored acceleration was still read above, to keep the stream in step, and is replaced
    // only afterwards.
    if (!bSaving && m < 2)
        m_fMaxAcc = c_fDefaultMaxAcc;
    return true;
}

float xCSteeringAngle::_ClampAngle(float angle)
{
    // An infinite angle would keep the loops below running forever, since subtracting a turn
    // leaves it infinite.
    if (!std::isfinite(angle))
        return 0.0f;
    // Large angles wrap in one step; the loops settle the last turn exactly.
    if (std::fabs(angle) > 64.0f * c_fTwoPi)
        angle = std::fmod(angle, c_fTwoPi);
    while (angle < -c_fPi)
        angle += c_fTwoPi;
    // The upper end is excluded: pi becomes -pi, while -pi stays. An angle of 7 becomes about
    // 0.717.
    while (angle >= c_fPi)
        angle -= c_fTwoPi;
    return angle;
}

void xCSteeringAngle::InitCurAngle(float angle)
{
    // With target and current equal and no speed, the heading starts at rest.
    m_fCurAngle = m_fTargetAngle = _ClampAngle(angle);
    m_fCurSpeed = 0.0f;
}

float xCSteeringAngle::ComputeAngleDistToTarget() const
{
    // Both angles lie in [-pi, pi), so the difference is less than two turns of pi and one
    // correction is enough. From -3 to 3 it is 6, which becomes about -0.283, the short way round.
    float fDelta = m_fTargetAngle - m_fCurAngle;
    if (fDelta < -c_fPi)
        fDelta += c_fTwoPi;
    if (fDelta > c_fPi)
        fDelta -= c_fTwoPi;
    return fDelta;
}

void xCSteeringAngle::UpdateCurAngle(xSTime const& step)
{
    xCSteeringAngleSettings const& S = *m_pSettings;
    float const t = step.m_fDelta;
    float const fDelta = ComputeAngleDistToTarget();
    float w = S.m_fMaxSpeed;
    // Inside the brake angle the wanted speed falls linearly with the distance: by default, pi/4
    // away gives half the maximum. A brake angle of zero never enters here, which also avoids
    // dividing by it.
    if (std::fabs(fDelta) < S.m_fBrakeDist)
        w = S.m_fMaxSpeed * std::fabs(fDelta) / S.m_fBrakeDist;
    w = fDelta >= 0.0f ? std::fabs(w) : -std::fabs(w);
    float const e = w - m_fCurSpeed;
    float const a = Clamp(e * S.m_fSteeringRatio, -S.m_fMaxAcc, S.m_fMaxAcc);
    float const fStep = a * t;
    // A speed step larger than the error would overshoot and swing back, so the wanted speed is
    // taken directly. With ratio 50, error 1 and a step of 0.04 s, the change would be 2, so the
    // speed becomes w.
    m_fCurSpeed = std::fabs(fStep) <= std::fabs(e) ? m_fCurSpeed + fStep : w;
    m_fCurSpeed = Clamp(m_fCurSpeed, -S.m_fMaxSpeed, S.m_fMaxSpeed);
    // With clamping on, a move longer than the remaining distance lands on the target: at speed 1
    // for 0.02 s with 0.01 left, the angle becomes the target. The speed is kept for the next
    // update.
    if (std::fabs(m_fCurSpeed * t) <= std::fabs(fDelta) || !S.m_bClampToTarget)
        m_fCurAngle = _ClampAngle(m_fCurAngle + m_fCurSpeed * t);
    else
        m_fCurAngle = m_fTargetAngle;
}

// turn is a signed fraction of the maximum speed, and 0 slows the heading to rest. The target
// angle is not touched, so a later UpdateCurAngle heads for the old target unless a new one is set
// first.
void xCSteeringAngle::UpdateCurAngleWithTurn(xSTime const& step, float turn)
{
    xCSteeringAngleSettings const& S = *m_pSettings;
    float const t = step.m_fDelta;
    float const a = Clamp((S.m_fMaxSpeed * turn - m_fCurSpeed) * S.m_fSteeringRatio, -S.m_fMaxAcc, S.m_fMaxAcc);
    m_fCurSpeed = Clamp(m_fCurSpeed + a * t, -S.m_fMaxSpeed, S.m_fMaxSpeed);
    m_fCurAngle = _ClampAngle(m_fCurAngle + m_fCurSpeed * t);
}

void xCSteeringAngle::DebugDraw(xCImRenderer const& renderer, xCVec3 position, float length) const
{
    // Angle 0 points along +Z and pi/2 along +X.
    xCVec3 const v3Target(std::sin(m_fTargetAngle), 0.0f, std::cos(m_fTargetAngle));
    xCVec3 const v3Cur(std::sin(m_fCurAngle), 0.0f, std::cos(m_fCurAngle));
    renderer.DrawLine(position, position + v3Target * length, 1.0f, xColors::Green, xCImDrawOpt::DefaultValues);
    renderer.DrawLine(position, position + v3Cur * length, 1.0f, xColors::Red, xCImDrawOpt::DefaultValues);
}
