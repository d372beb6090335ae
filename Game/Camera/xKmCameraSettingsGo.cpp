// The camera-noise settings: their class, stored form and one frame of noise.
#include "Game/Camera/xKmCameraSettingsGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Curves/xPerlinNoise.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Game/App/xKmIcons.h"
#include "Game/Props/xKmGameCategory.h"

#include <cmath>

// Computes a smooth random shake from a sanity ratio and writes it into a camera's position,
// look-at point, up vector and field of view. The intensities and frequencies live here and are
// only read while shaking. The moving phases live in the caller's xRuntimeData, so several cameras
// and blocs can share one settings object without disturbing each other. A caller runs Init to set
// the phases, then passes the same data to ApplyToCamera frame after frame.
xREGISTER_CLASS(xCKmCameraSettingsGo);

namespace
{
// Compared with squared lengths, so it stands for a length of about 0.0003.
constexpr float c_fMinSqLength = 1e-7f;
}

// The three phases within a set differ, so the axes read different stretches of the noise. With
// equal phases and equal frequencies they would tremble in step.
void xCKmCameraSettingsGo::xRuntimeData::Init()
{
    m_afMovePhases[0] = 50.0f;
    m_afMovePhases[1] = 0.0f;
    m_afMovePhases[2] = 10.0f;
    m_afRollPhases[0] = 13.0f;
    m_afRollPhases[1] = 50.0f;
    m_afRollPhases[2] = 131.0f;
}

void xCKmCameraSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM camera settings"_xs).Icon(xIcons::KmCamera).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_ATTRIBUTE(oClass, 5242, m_oMoveIntensity);
    xMETA_ATTRIBUTE(oClass, 5243, m_oMoveFrequency);
    xMETA_ATTRIBUTE(oClass, 5244, m_oRollIntensity);
    xMETA_ATTRIBUTE(oClass, 5245, m_oRollFrequency);
    xMETA_ATTRIBUTE(oClass, 132770390, m_fFocalSanityModifier);
    xMETA_ATTRIBUTE(oClass, 132770391, m_oFocalModifierRamp);
}

xCKmCameraSettingsGo::xCKmCameraSettingsGo()
{
    // The default ramp gives the full field-of-view change at ratio 0 and none at ratio 1. Data of
    // minor 0 holds no ramp and keeps this one.
    m_oFocalModifierRamp.SetOrInsertAt(0.0f, 1.0f);
    m_oFocalModifierRamp.SetOrInsertAt(1.0f, 0.0f);
}

xCKmCameraSettingsGo::~xCKmCameraSettingsGo() = default;

bool xCKmCameraSettingsGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    // These four fields are in every minor; the focal pair follows from minor 1. The first failure
    // skips the rest.
    bool bOk = m_oMoveIntensity.Serialize(serializer, "") && m_oMoveFrequency.Serialize(serializer, "") &&
               m_oRollIntensity.Serialize(serializer, "") && m_oRollFrequency.Serialize(serializer, "");
    if (bOk && uMinor >= 1)
        bOk = serializer.Serialize(m_fFocalSanityModifier, "") && m_oFocalModifierRamp.Serialize(serializer, "");
    if (!bOk)
        xLog(xSLogLevel::Error, "xKmCamera", "camera settings %s: a field could not be %s", GetGoName().Sz(),
             bSaving ? "written" : "read");
    return bOk;
}

void xCKmCameraSettingsGo::ApplyToCamera(xRuntimeData& data, xCCamera& camera, float sanityRatio, float dt,
                                         float intensity) const
{
    xCVec3 const vMoveFreq = m_oMoveFrequency.Compute(sanityRatio);
    xCVec3 const vRollFreq = m_oRollFrequency.Compute(sanityRatio);
    // Phases add up frequency times delta: 2 per second over 0.5 seconds moves a phase by 1. A
    // changing ratio therefore alters the speed of the shake without making the phase jump.
    data.m_afMovePhases[0] += vMoveFreq.m_fX * dt;
    data.m_afMovePhases[1] += vMoveFreq.m_fY * dt;
    data.m_afMovePhases[2] += vMoveFreq.m_fZ * dt;
    data.m_afRollPhases[0] += vRollFreq.m_fX * dt;
    data.m_afRollPhases[1] += vRollFreq.m_fY * dt;
    data.m_afRollPhases[2] += vRollFreq.m_fZ * dt;
    xCVec3 const a = m_oMoveIntensity.Compute(sanityRatio);
    xCVec3 const b = m_oRollIntensity.Compute(sanityRatio);

    xCMatrix4 oCameraToWorld;
    camera.ComputeInvertedViewMatrix(oCameraToWorld);
    auto const noise = [](float phase) { return xCPerlinNoise1d::InterpolatedNoise25(phase); };
    // Rows 0 to 2 are the camera's own axes in world space and row 3 is its position, so the shake
    // follows the view's orientation. Zero intensity gives no offset, though the phases have still
    // moved on.
    xCVec3 const vOffset = oCameraToWorld.GetRow(0) * (a.m_fX * intensity * noise(data.m_afMovePhases[0])) +
                           oCameraToWorld.GetRow(1) * (a.m_fY * intensity * noise(data.m_afMovePhases[1])) +
                           oCameraToWorld.GetRow(2) * (a.m_fZ * intensity * noise(data.m_afMovePhases[2]));
    xCVec3 const vEye = oCameraToWorld.GetRow(3) + vOffset;
    camera.SetPos(vEye);

    xCVec3 const vRoll(b.m_fX * intensity * noise(data.m_afRollPhases[0]),
                       b.m_fY * intensity * noise(data.m_afRollPhases[1]),
                       b.m_fZ * intensity * noise(data.m_afRollPhases[2]));
    xCMatrix4 oRotation;
    oRotation.SetRotation(vRoll);
    // Written as a change of the current point, so that no rotation and no
    // offset leave it exactly where the engine put it.
    xCVec3 const vDir = camera.GetLookAt() - vEye;
    // The target takes the same offset as the eye. On one axis, with the eye at 0, the target at
    // 10, an offset of 1 and no rotation, the eye goes to 1, vDir is 9 and the target goes to 11,
    // so the view direction is kept.
    xCVec3 const vLookAt = camera.GetLookAt() + (oRotation.TransformVector(vDir) - vDir) + vOffset;
    camera.SetLookAt(vLookAt, true);

    // The up vector rolls about the new view direction. An up vector parallel
    // to the view has no roll axis: the current one stays for this frame. No
    // roll keeps it too (the view it gives is the same).
    xCVec3 const v = (vLookAt - vEye).GetNormalizedOr(c_fMinSqLength, xCVec3::UnitZ);
    xCVec3 const u = camera.GetRequiredUp();
    xCVec3 w = u.Cross(v);
    // As v has unit length, this is the up vector without its part along the view.
    xCVec3 uPerp = v.Cross(w);
    if (vRoll.m_fZ != 0.0f && w.GetSquareNorm() > c_fMinSqLength && uPerp.GetSquareNorm() > c_fMinSqLength)
    {
        w = w.GetNormalized();
        uPerp = uPerp.GetNormalized();
        // The angle is in radians. With up on Y and the view on Z, w is X, so a quarter turn gives
        // an up vector of minus X.
        camera.SetRequiredUp(uPerp * std::cos(vRoll.m_fZ) - w * std::sin(vRoll.m_fZ));
    }

    // The change is added in degrees: a modifier of 10 with the default ramp at ratio 0 and
    // intensity 0.5 widens the view by 5. A zero modifier leaves the field of view untouched.
    if (m_fFocalSanityModifier != 0.0f)
        camera.SetHeightFovInDegree(camera.GetHeightFovInDegree() +
                                    m_oFocalModifierRamp.EvalAt(sanityRatio) * m_fFocalSanityModifier * intensity);
}
