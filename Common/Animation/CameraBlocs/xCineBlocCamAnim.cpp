// The camera animation bloc.
#include "Common/Animation/CameraBlocs/xCineBlocCamAnim.h"

#include "Common/Animation/CameraBlocs/xCineBlocCameraAccess.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Cameras/xCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Samples a keyed path at the bloc's time and sends the resulting eye, target and lens values to
// one of three receivers: a referenced camera object, the parent modifier or the cinematic's main
// camera. LoadData comes first, since it requests the animation, measures the track and finds the
// parent modifier. Entering then captures the root's transform and attaches the two modifiers,
// Update fills them and Exiting detaches them. The start offset and the speed map bloc time to
// track time throughout.
xREGISTER_CLASS(xCCineBlocCamAnim);

namespace
{
// Below this a speed is no divisor.
constexpr float c_fMinSpeed = 1e-7f;

xCVec3 _Lerp(xCVec3 const& a, xCVec3 const& b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void xCCineBlocCamAnim::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Camera animation"_xs).Version(1, 12);
}

xCCineBlocCamAnim::xCCineBlocCamAnim()
    : m_pCamera(*this, xSGoPtrContext::eDefault), m_pRoot(*this, xSGoPtrContext::eDefault)
{
    // Entering attaches this modifier before Update has filled it, so it starts without influence.
    m_oPosModifier.SetWeight(0.0f);
}

// Delegating binds both references to this bloc and zeroes the modifier's weight before the
// settings are copied. The loaded animation, the measured duration and the parent modifier are not
// taken over, so the copy needs its own LoadData.
xCCineBlocCamAnim::xCCineBlocCamAnim(xCCineBlocCamAnim const& other) : xCCineBlocCamAnim()
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
    m_rrAnim = other.m_rrAnim;
    m_oTrack = other.m_oTrack;
    m_fStartOffset = other.m_fStartOffset;
    m_fEndOffset = other.m_fEndOffset;
    m_pCamera = other.m_pCamera;
    m_fWeight = other.m_fWeight;
    m_fFov = other.m_fFov;
    m_fSpeed = other.m_fSpeed;
    m_fRoll = other.m_fRoll;
    m_pRoot = other.m_pRoot;
    m_bUseRootRotation = other.m_bUseRootRotation;
    m_fTargetDistance = other.m_fTargetDistance;
    m_fNear = other.m_fNear;
    m_fFar = other.m_fFar;
    m_fBlendIn = other.m_fBlendIn;
    m_fBlendOut = other.m_fBlendOut;
}

xCCineBlocCamAnim::~xCCineBlocCamAnim() = default;

bool xCCineBlocCamAnim::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer) || !m_rrAnim.Serialize(serializer, "m_rrAnim"))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const m = bSaving ? 12u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Saving passes every test and so writes all current fields. Loading reads just those the
    // stored minor had, in stored order, and the others keep their present values.
    auto const bHas = [&](xUInt32 minor) { return bSaving || m >= minor; };
    float fDropped = 0.0f;
    // Minors 0 and 1 stored one more float here. It is read and discarded so that the reads after
    // it stay aligned.
    if (!bSaving && m < 2 && !serializer.Serialize(fDropped, "m_fDropped"))
        return false;
    if (!m_pCamera.Serialize(serializer, "m_pCamera"))
        return false;
    if (bHas(1) && !serializer.Serialize(static_cast<xISerializable&>(m_oTrack), "m_oTrack"))
        return false;
    if (bHas(2) && (!serializer.Serialize(m_fStartOffset, "m_fStartOffset") ||
                    !serializer.Serialize(m_fEndOffset, "m_fEndOffset")))
        return false;
    // Minors 3 to 10 stored a single blend time, which serves both ends: a stored 0.5 sets
    // blend-in and blend-out to 0.5. From minor 11 the two are read separately below.
    if (!bSaving && m >= 3 && m <= 10)
    {
        float fBlend = 0.0f;
        if (!serializer.Serialize(fBlend, "m_fBlend"))
            return false;
        m_fBlendIn = m_fBlendOut = fBlend;
    }
    if (bHas(4) && !serializer.Serialize(m_fWeight, "m_fWeight"))
        return false;
    if (bHas(5) && !serializer.Serialize(m_fFov, "m_fFov"))
        return false;
    if (bHas(6) && !serializer.Serialize(m_fSpeed, "m_fSpeed"))
        return false;
    if (bHas(7) && !serializer.Serialize(m_fRoll, "m_fRoll"))
        return false;
    if (bHas(8) && !m_pRoot.Serialize(serializer, "m_pRoot"))
        return false;
    if (bHas(9) && !serializer.Serialize(m_bUseRootRotation, "m_bUseRootRotation"))
        return false;
    if (bHas(10) && (!serializer.Serialize(m_fNear, "m_fNear") || !serializer.Serialize(m_fFar, "m_fFar")))
        return false;
    if (bHas(11) && (!serializer.Serialize(m_fBlendIn, "m_fBlendIn") || !serializer.Serialize(m_fBlendOut, "m_fBlendOut")))
        return false;
    return !bHas(12) || serializer.Serialize(m_fTargetDistance, "m_fTargetDistance");
}

void xCCineBlocCamAnim::BuildShortName(xCTString<char>& name) const
{
    if (m_rrAnim.IsEmpty())
        xICineBloc::BuildShortName(name);
    else
        name = m_rrAnim.GetPath();
}

float xCCineBlocCamAnim::GetDuration() const
{
    // Negating the comparison makes a NaN speed return 0 too.
    if (!(std::fabs(m_fSpeed) >= c_fMinSpeed))
        return 0.0f;
    // A track of 10 with offsets 1 and 2 at speed 2 lasts (10 - 3) / 2 = 3.5 bloc seconds.
    return (m_fAnimDuration - (m_fStartOffset + m_fEndOffset)) / m_fSpeed;
}

void xCCineBlocCamAnim::SetDuration(float duration)
{
    if (!(duration >= 0.0f))
        return;
    // This is GetDuration solved for the end offset: a track of 10, start offset 1, speed 2 and a
    // duration of 3 give 10 - 1 - 6 = 3. A duration of 6 would need -3, so the offset stops at 0
    // and GetDuration then reports 4.5.
    float const fEnd = m_fAnimDuration - m_fStartOffset - m_fSpeed * duration;
    m_fEndOffset = fEnd > 0.0f ? fEnd : 0.0f;
}

// The result points into the bloc's own track or the loaded animation, so it must not be kept
// across a reload.
xCAnimationTrack const* xCCineBlocCamAnim::GetTrack() const
{
    if (m_pAnim.IsNull() || m_pAnim->GetTrackCount() == 0)
        return &m_oTrack;
    // Only a key count of exactly one is refused; a track without keys passes this test, so
    // callers that need a key check for it.
    for (unsigned u = 0; u < m_pAnim->GetTrackCount(); ++u)
        if (m_pAnim->GetTrack(u).GetKeyCount() != 1)
            return &m_pAnim->GetTrack(u);
    return nullptr;
}

// Caches the length that GetDuration and SetDuration work from, so it has to run again whenever
// the animation or the own track's times change. The own track is the fallback when no animation
// with tracks is loaded.
void xCCineBlocCamAnim::_ComputeAnimDuration()
{
    m_fAnimDuration = m_oTrack.GetDuration();
    if (!m_rrAnim.IsEmpty() && !m_pAnim.IsNull() && m_pAnim->GetTrackCount() > 0)
        m_fAnimDuration = m_pAnim->GetTrack(0).GetDuration();
}

float xCCineBlocCamAnim::GetIntensityAt(float time) const
{
    float fRamp = 1.0f;
    float const fDuration = GetDuration();
    if (m_fBlendIn > 1e-7f && time < m_fBlendIn)
        fRamp = std::min(time / m_fBlendIn, 1.0f);
    // This test comes second and overwrites the blend-in's ramp.
    if (m_fBlendOut > 1e-7f && time > fDuration - m_fBlendOut)
        fRamp = std::min((fDuration - time) / m_fBlendOut, 1.0f);
    if (fRamp >= 1.0f)
        return m_fWeight;
    // A time outside the bloc makes the ramp negative. Without the clamp the cosine would climb
    // again and bring the weight back.
    fRamp = std::max(fRamp, 0.0f);
    // With a weight of 1 and a blend-in of 2, time 0.5 gives a ramp of 0.25 and an intensity of
    // about 0.15, and time 1 gives 0.5.
    return m_fWeight * (1.0f + std::cos((fRamp - 1.0f) * std::numbers::pi_v<float>)) * 0.5f;
}

void xCCineBlocCamAnim::LoadData()
{
    xICineBloc::LoadData();
    if (m_rrAnim.IsEmpty())
        m_pAnim.Release();
    else
        m_pAnim = xCAnimation::Request(m_rrAnim, xCRscRequest::Default);
    // Runs after the animation is requested or released, because the length depends on which track
    // source is present.
    _ComputeAnimDuration();
    m_pParentModifier = xFindCineCameraParentModifier(m_pCinematic);
    m_pCamera._TryToResolve();
    m_pRoot._TryToResolve();
}

void xCCineBlocCamAnim::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (xCGameObject* const pRoot = m_pRoot.GetResolved())
    {
        // The root is captured once, and Update keeps using this matrix, so a root that moves
        // during the bloc does not carry the path with it. Without the rotation flag only its
        // position counts.
        m_m4Root = xCMatrix4();
        if (m_bUseRootRotation)
            m_m4Root.SetOrientation(pRoot->GetRot());
        m_m4Root.SetTranslation(pRoot->GetPos());
    }
    // Exiting tests the same condition, so the camera reference and the parent modifier must stay
    // as they are in between for adding and removing to pair up.
    if (m_pCamera.IsEmpty() && m_pParentModifier)
    {
        m_pParentModifier->AddModifier(m_oPosModifier);
        m_pParentModifier->AddModifier(m_oNearFarModifier);
    }
}

void xCCineBlocCamAnim::Update(xSTime const& time)
{
    xCAnimationTrack const* const pTrack = GetTrack();
    if (!pTrack)
        return;
    xCAnimKeyTr oKey;
    // Bloc time becomes track time here: with a start offset of 1 and a speed of 2, bloc second 3
    // reads the track at 7.
    pTrack->ComputeValueAtTime(m_fStartOffset + time.m_fTotal * m_fSpeed, oKey, true);
    xCMatrix4 oRotation;
    oRotation.SetOrientation(oKey.m_qRotation);
    xCVec3 vEye = oKey.m_v3Position;
    xCVec3 vTarget = vEye + oRotation.GetAt() * m_fTargetDistance;
    xCVec3 vUp = oRotation.GetUp();
    if (m_pRoot.GetResolved())
    {
        // Eye and target are positions and go through the matrix as points; up is a direction and
        // goes through as a vector.
        vEye = m_m4Root.TransformPoint(vEye);
        vTarget = m_m4Root.TransformPoint(vTarget);
        vUp = m_m4Root.TransformVector(vUp);
    }
    vUp = vUp.GetNormalizedOr(1e-12f, xCVec3::UnitY);

    // A set reference claims the output even when it does not resolve, so the view is never moved
    // in its place. This path hands over the roll as a number and uses neither the weight nor the
    // near and far distances.
    if (m_pCamera.IsNotEmpty())
    {
        if (xCCameraGameObject* const pCamera = m_pCamera.GetResolved())
        {
            pCamera->SetPos(vEye);
            pCamera->m_vTargetPoint = vTarget;
            pCamera->m_fHeightFov = m_fFov;
            pCamera->m_fRoll = m_fRoll;
        }
        return;
    }
    // A roll replaces the up vector from the key and the root altogether; a roll of zero keeps it.
    if (m_fRoll != 0.0f)
        vUp = xCCamera::ComputeRollUp(m_fRoll, vEye, vTarget);
    if (m_pParentModifier)
    {
        m_oPosModifier.SetWeight(GetIntensityAt(time.m_fTotal));
        m_oPosModifier.m_vPos = vEye;
        m_oPosModifier.m_vLookAt = vTarget;
        m_oPosModifier.m_vRequiredUp = vUp;
        m_oPosModifier.m_fHeightFov = m_fFov;
        m_oNearFarModifier.m_oNearFar = xCFloatInterval(m_fNear, m_fFar);
        return;
    }
    // Without a parent modifier the values go straight into the main camera, so the weight and the
    // blend times have no effect on this path.
    if (xCCamera* const pMain = xGrabCineMainCamera(m_pCinematic))
    {
        pMain->SetPos(vEye);
        pMain->SetLookAt(vTarget, true);
        pMain->SetRequiredUp(vUp);
        pMain->SetHeightFovInDegree(m_fFov);
        pMain->SetNear(m_fNear);
        pMain->SetFar(m_fFar);
    }
}

void xCCineBlocCamAnim::Exiting(xSTime const& time)
{
    if (m_pCamera.IsEmpty() && m_pParentModifier)
    {
        // The modifiers come off in the reverse order of Entering, before the base ends the bloc.
        m_pParentModifier->RemoveModifier(m_oNearFarModifier);
        m_pParentModifier->RemoveModifier(m_oPosModifier);
    }
    xICineBloc::Exiting(time);
}

void xCCineBlocCamAnim::UiSetAnimRef(xCResourceRef const& reference)
{
    m_pAnim.Release();
    m_rrAnim = reference;
    m_rrAnim.SetResourceClass(xCTRegisterClass<xCAnimation>::MetaClass());
    // The full reload brings the animation and the measured duration in line with the new
    // reference.
    LoadData();
}

void xCCineBlocCamAnim::UiSetCamera(xIGoPtr const& camera)
{
    m_pCamera = camera;
    LoadData();
}

bool xCCineBlocCamAnim::_ResizeToTwoKeys(xCTVector<float>& times, xCTVector<xCAnimKeyTr>& keys) const
{
    if (GetTrack() != &m_oTrack)
        return false;
    keys = m_oTrack.GetKeys();
    keys.SetLength(2, false);
    times.SetLength(2, false);
    times[0] = 0.0f;
    // The end time is the duration as it stands before the edit, with offsets and speed applied,
    // because the track itself is still unchanged here.
    times[1] = GetDuration();
    return true;
}

// The key indexes the two-key array, so it must be 0 or 1. Without a view camera that key keeps
// its value, but the track is still rewritten with two keys.
void xCCineBlocCamAnim::_SetPointFromView(unsigned key)
{
    xCTVector<float> vTimes;
    xCTVector<xCAnimKeyTr> vKeys;
    if (!_ResizeToTwoKeys(vTimes, vKeys))
        return;
    if (xCCamera const* const pView = xGetCineViewCamera(m_pCinematic))
    {
        xCVec3 const vDir = (pView->GetLookAt() - pView->GetPos()).GetNormalizedOr(1e-12f, xCVec3::UnitZ);
        // Building the rotation from the direction and a fixed up axis leaves the view camera's
        // roll out of the key.
        vKeys[key] = xCAnimKeyTr(xCQuaternion::FromAtAndUp(vDir, xCVec3::UnitY), pView->GetPos());
    }
    m_oTrack.SetAllKeys(vTimes, vKeys);
    _ComputeAnimDuration();
}

void xCCineBlocCamAnim::Ui_SetStartPoint() { _SetPointFromView(0); }

void xCCineBlocCamAnim::Ui_SetEndPoint() { _SetPointFromView(1); }

void xCCineBlocCamAnim::ConvertTo2PointsCurve()
{
    xCTVector<float> vTimes;
    xCTVector<xCAnimKeyTr> vKeys;
    if (!_ResizeToTwoKeys(vTimes, vKeys))
        return;
    m_oTrack.SetAllKeys(vTimes, vKeys);
    _ComputeAnimDuration();
}

void xCCineBlocCamAnim::_SmoothKeys(bool rotation, bool position)
{
    unsigned const uCount = m_oTrack.GetKeyCount();
    // With fewer than three keys there is no key between two neighbours to smooth.
    if (GetTrack() != &m_oTrack || uCount < 3)
        return;
    xCTVector<float> const vTimes = m_oTrack.GetTimes();
    xCTVector<xCAnimKeyTr> vKeys = m_oTrack.GetKeys();
    for (int iPass = 0; iPass < 10; ++iPass)
    {
        // Neighbours are read from the state before this pass. Reading vKeys would mix in the key
        // just moved and make the result depend on the loop's direction.
        xCTVector<xCAnimKeyTr> const vCopy = vKeys;
        for (unsigned i = 1; i + 1 < uCount; ++i)
        {
            // For keys at times 0, 1 and 4 the middle one gets f = 1 / 4 and lands a quarter of
            // the way between its neighbours, which keeps the pace even over unequal gaps.
            float const fSpan = vTimes[i + 1] - vTimes[i - 1];
            // Neighbours at one time: halfway, not a division by zero.
            float const f = fSpan != 0.0f ? (vTimes[i] - vTimes[i - 1]) / fSpan : 0.5f;
            if (rotation)
                vKeys[i].m_qRotation.Slerp(vCopy[i - 1].m_qRotation, vCopy[i + 1].m_qRotation, f);
            if (position)
                vKeys[i].m_v3Position = _Lerp(vCopy[i - 1].m_v3Position, vCopy[i + 1].m_v3Position, f);
        }
    }
    // The times are unchanged, and so the cached duration needs no new measurement.
    m_oTrack.SetAllKeys(vTimes, vKeys);
}

void xCCineBlocCamAnim::GetUiPoints(xCTVector<xCVec2>& points) const
{
    xCAnimationTrack const* const pTrack = GetTrack();
    if (!pTrack || !(std::fabs(m_fSpeed) >= c_fMinSpeed))
        return;
    float const fDuration = GetDuration();
    unsigned const uFirst = points.GetCount();
    float fLargest = 0.0f;
    for (unsigned k = 0; k < pTrack->GetKeyCount(); ++k)
    {
        // This inverts the mapping in Update: a key at track time 7 with offset 1 and speed 2
        // appears at bloc second 3. Keys cut off by the offsets are skipped, though the next key
        // still measures its change from them.
        float const c = (pTrack->GetTimes()[k] - m_fStartOffset) / m_fSpeed;
        if (!(c >= 0.0f && c <= fDuration))
            continue;
        float fSum = 0.0f;
        if (k > 0)
        {
            xCAnimKeyTr const& rKey = pTrack->GetKeys()[k];
            xCAnimKeyTr const& rPrevious = pTrack->GetKeys()[k - 1];
            xCVec3 const vAt = rKey.m_qRotation.ComputeAt().GetNormalizedOr(1e-12f, xCVec3::UnitZ);
            xCVec3 const vPreviousAt = rPrevious.m_qRotation.ComputeAt().GetNormalizedOr(1e-12f, xCVec3::UnitZ);
            // The height of a point is the distance moved plus the change in viewing direction
            // since the previous key; the track's first key gets 0.
            fSum = (rKey.m_v3Position - rPrevious.m_v3Position).GetNorm() + (vAt - vPreviousAt).GetNorm();
        }
        fLargest = fSum > fLargest ? fSum : fLargest;
        points.AddCopy(xCVec2(c, fSum * m_fWeight));
    }
    // Only points added by this call are scaled, so earlier entries in the list stay intact. Sums
    // of 0, 2 and 4 with a weight of 0.5 end as 0, 0.25 and 0.5. The threshold avoids dividing by
    // zero for a still camera.
    if (fLargest > 1e-7f)
        for (unsigned u = uFirst; u < points.GetCount(); ++u)
            points[u].m_fY /= fLargest;
}

void xCCineBlocCamAnim::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const
{
    xCAnimationTrack const* const pTrack = GetTrack();
    if (!pTrack || pTrack->GetKeyCount() == 0)
        return;
    xCTVector<xCVec3> vPath;
    xCAnimKeyTr oKey;
    // The whole track is sampled, whatever the offsets. A length of 1 gives samples at 0, 0.3, 0.6
    // and 0.9, and the extra one after the loop closes the line at the exact end.
    for (float t = 0.0f; t < m_fAnimDuration; t += 0.3f)
    {
        pTrack->ComputeValueAtTime(t, oKey, false);
        vPath.AddCopy(oKey.m_v3Position);
    }
    pTrack->ComputeValueAtTime(m_fAnimDuration, oKey, false);
    vPath.AddCopy(oKey.m_v3Position);
    renderer.DrawLine3d(xCTBuffer<xCVec3 const>(vPath.GetData(), vPath.GetCount()), info.m_oDrawOpt);
    if (time >= 0.0f && time <= GetDuration())
    {
        xCAnimKeyTr oAt;
        pTrack->ComputeValueAtTime(m_fStartOffset + time * m_fSpeed, oAt, true);
        xSImDrawFrustum const oFrustum(oAt.m_v3Position, oAt.m_qRotation.ComputeAt(), m_fFov, m_fRoll, 0.1f, 10.0f);
        renderer.DrawFrustum(oFrustum, xCImDrawOpt(info.m_oDrawOpt, xColors::Yellow));
    }
}
