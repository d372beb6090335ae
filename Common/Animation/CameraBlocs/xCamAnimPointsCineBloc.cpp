// The camera point animation bloc.
#include "Common/Animation/CameraBlocs/xCamAnimPointsCineBloc.h"

#include "Common/Animation/CameraBlocs/xCineBlocCameraAccess.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Render/Cameras/xCamera.h"

#include <cmath>
#include <numbers>
#include <utility>

// Moves a camera along a straight line over the bloc's duration, blending eye, look-at point and
// roll by one progress value. LoadData looks for a parent modifier, and that decides the route:
// with one, Entering adds the bloc's own modifiers to it, Update refreshes the position modifier
// and Exiting removes them; without one, Update writes straight to the main camera. The points are
// stored in world space or in the frame of the cinematic's context, and the getters give world
// positions for both the flight and the debug drawing.
xREGISTER_CLASS(xCCamAnimPointsCineBloc);

namespace
{
float _Clamp01(float value)
{
    // NaN fails the first comparison and gives 0, so a 0/0 progress on a zero-length bloc yields
    // the start of the flight instead of spreading NaN.
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

template <class T>
T _Lerp(T const& a, T const& b, float t)
{
    return a + (b - a) * t;
}
} // namespace

void xCCamAnimPointsCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Camera point animation"_xs).Version(1, 6);
}

// Copies the authored values only. The parent modifier, the context pointer and the modifiers'
// state keep their defaults, so a copy has to go through LoadData before it can use a parent. The
// body sets the base fields that the base constructor, given just the duration, does not take.
xCCamAnimPointsCineBloc::xCCamAnimPointsCineBloc(xCCamAnimPointsCineBloc const& other)
    : xIDurationCineBloc(other.m_fDuration), m_v3StartPos(other.m_v3StartPos), m_v3StartTarget(other.m_v3StartTarget),
      m_v3EndPos(other.m_v3EndPos), m_v3EndTarget(other.m_v3EndTarget), m_fStartRoll(other.m_fStartRoll),
      m_fEndRoll(other.m_fEndRoll), m_bUseCinematicContextTrans(other.m_bUseCinematicContextTrans),
      m_fFov(other.m_fFov), m_bEaseInOut(other.m_bEaseInOut), m_fFadeIn(other.m_fFadeIn),
      m_fFadeOut(other.m_fFadeOut), m_bOverrideNearFar(other.m_bOverrideNearFar), m_oNearFar(other.m_oNearFar),
      m_eFogEnable(other.m_eFogEnable), m_oFogRange(other.m_oFogRange), m_cFogColor(other.m_cFogColor)
{
    m_fStartTime = other.m_fStartTime;
    m_sBlocName = other.m_sBlocName;
    m_bEnabled = other.m_bEnabled;
    m_uLine = other.m_uLine;
}

bool xCCamAnimPointsCineBloc::Serialize(xISerializer& serializer)
{
    if (!xIDurationCineBloc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest layout, so this 6 has to match the minor in StaticConstructor and
    // rise with it when a field is added. Loading minor 3, for example, reads the near/far pair
    // and the fade-in but skips fog, fade-out and the context flag, which keep their current
    // values.
    xUInt32 const m = bSaving ? 6u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const bHas = [&](xUInt32 minor) { return bSaving || m >= minor; };
    if (bHas(1))
    {
        if (!m_v3StartPos.Serialize(serializer, "m_v3StartPos") ||
            !m_v3StartTarget.Serialize(serializer, "m_v3StartTarget") ||
            !m_v3EndPos.Serialize(serializer, "m_v3EndPos") || !m_v3EndTarget.Serialize(serializer, "m_v3EndTarget"))
            return false;
    }
    else
    {
        // The first form kept a rotation with each eye; the targets keep their defaults.
        xCQuaternion qDropped;
        // Both rotations go into a throwaway value because they must be consumed before the next
        // field can be read.
        if (!m_v3StartPos.Serialize(serializer, "m_v3StartPos") || !qDropped.Serialize(serializer, "m_qStartRot") ||
            !m_v3EndPos.Serialize(serializer, "m_v3EndPos") || !qDropped.Serialize(serializer, "m_qEndRot"))
            return false;
    }
    if (!serializer.Serialize(m_bEaseInOut, "m_bEaseInOut") || !serializer.Serialize(m_fFov, "m_fFov") ||
        !serializer.Serialize(m_fStartRoll, "m_fStartRoll") || !serializer.Serialize(m_fEndRoll, "m_fEndRoll"))
        return false;
    if (bHas(2) &&
        (!serializer.Serialize(m_bOverrideNearFar, "m_bOverrideNearFar") || !m_oNearFar.Serialize(serializer, "m_oNearFar")))
        return false;
    if (bHas(3) && !serializer.Serialize(m_fFadeIn, "m_fFadeIn"))
        return false;
    if (bHas(4) && (!m_eFogEnable.Serialize(serializer, "m_eFogEnable") ||
                    !m_oFogRange.Serialize(serializer, "m_oFogRange") ||
                    !xSTSerialize<xCColor>::Serialize(serializer, m_cFogColor, "m_cFogColor")))
        return false;
    if (bHas(5) && !serializer.Serialize(m_fFadeOut, "m_fFadeOut"))
        return false;
    return !bHas(6) || serializer.Serialize(m_bUseCinematicContextTrans, "m_bUseCinematicContextTrans");
}

bool xCCamAnimPointsCineBloc::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xIDurationCineBloc::OnLoadingChangedClassHierarchy(info))
        return true;
    return info.m_roRecordedVersion == xSClassInfo(1, 1) &&
           info.HandleClassNameChange("xCCineBlocCamAnimPoints"_xs, "xCCamAnimPointsCineBloc"_xs);
}

void xCCamAnimPointsCineBloc::GetUiPoints(xCTVector<xCVec2>& points) const
{
    GetFadeInOutPoints(points, m_fFadeIn, m_fFadeOut);
}

void xCCamAnimPointsCineBloc::LoadData()
{
    xIDurationCineBloc::LoadData();
    m_pParentModifier = xFindCineCameraParentModifier(m_pCinematic);
    m_pCinematicContext = m_pCinematic ? &m_pCinematic->m_oContext : nullptr;
}

void xCCamAnimPointsCineBloc::Entering(xSTime const& time)
{
    xIDurationCineBloc::Entering(time);
    if (!m_pParentModifier)
        return;
    m_pParentModifier->AddModifier(m_oPosModifier);
    if (m_bOverrideNearFar)
    {
        // Near/far and fog values are copied once per entry, whereas the position modifier gets
        // new values at each Update.
        m_oNearFarModifier.m_oNearFar = m_oNearFar;
        m_pParentModifier->AddModifier(m_oNearFarModifier);
    }
    // Default leaves the fog alone; False still adds the modifier, with fog switched off.
    if (m_eFogEnable.GetValue() != xCTriBool::Default)
    {
        m_oFogModifier.m_oFogInterval = m_oFogRange;
        m_oFogModifier.m_cFogColor = m_cFogColor;
        m_oFogModifier.m_bFogEnabled = m_eFogEnable.GetValue() == xCTriBool::True;
        m_pParentModifier->AddModifier(m_oFogModifier);
    }
}

void xCCamAnimPointsCineBloc::Update(xSTime const& time)
{
    float const t = time.m_fTotal;
    float const fDuration = GetDuration();
    float p = _Clamp01(t / fDuration);
    // Half a cosine wave: progress 0.25 gives (1 + cos(-0.75 pi)) / 2, about 0.146, while 0, 0.5
    // and 1 map to themselves. The outer clamp catches rounding past the ends.
    if (m_bEaseInOut)
        p = _Clamp01((1.0f + std::cos((1.0f - p) * -std::numbers::pi_v<float>)) * 0.5f);
    xCVec3 const vEye = _Lerp(GetCamStartPos(), GetCamEndPos(), p);
    xCVec3 const vTarget = _Lerp(GetCamStartTgt(), GetCamEndTgt(), p);
    xCVec3 const vUp = xCCamera::ComputeRollUp(_Lerp(m_fStartRoll, m_fEndRoll, p), vEye, vTarget);
    if (m_pParentModifier)
    {
        float fWeight = 1.0f;
        // The 1e-7 limits keep a zero fade out of the division. With a duration of 4, a fade-in of
        // 1 and a fade-out of 2, the weight is 0.25 at t = 0.25, 1 at t = 1.5 and 0.5 at t = 3.
        // Where the two spans overlap, the fade-out value replaces the fade-in value.
        if (m_fFadeIn > 1e-7f && t < m_fFadeIn)
            fWeight = std::fmin(t / m_fFadeIn, 1.0f);
        if (m_fFadeOut > 1e-7f && t > fDuration - m_fFadeOut)
            fWeight = std::fmin((fDuration - t) / m_fFadeOut, 1.0f);
        m_oPosModifier.SetWeight(fWeight);
        m_oPosModifier.m_vPos = vEye;
        m_oPosModifier.m_vLookAt = vTarget;
        m_oPosModifier.m_vRequiredUp = vUp;
        m_oPosModifier.m_fHeightFov = m_fFov;
        return;
    }
    // This route has no weight to set, so the fades play no part in it.
    xCCamera* const pMain = xGrabCineMainCamera(m_pCinematic);
    if (!pMain)
        return;
    pMain->SetPos(vEye);
    pMain->SetLookAt(vTarget, true);
    pMain->SetRequiredUp(vUp);
    pMain->SetHeightFovInDegree(m_fFov);
    if (m_bOverrideNearFar)
    {
        pMain->SetNear(m_oNearFar.GetMin());
        pMain->SetFar(m_oNearFar.GetMax());
    }
    if (m_eFogEnable.GetValue() != xCTriBool::Default)
    {
        xCFogSettings& rFog = pMain->GrabFogSettings();
        rFog.m_fNear = m_oFogRange.GetMin();
        rFog.m_fFar = m_oFogRange.GetMax();
        rFog.m_cColor = m_cFogColor;
        rFog.m_bEnabled = m_eFogEnable.GetValue() == xCTriBool::True;
    }
}

void xCCamAnimPointsCineBloc::Exiting(xSTime const& time)
{
    if (m_pParentModifier)
    {
        m_pParentModifier->RemoveModifier(m_oPosModifier);
        // The same tests as in Entering pick what to remove, so the override flag and the fog
        // choice must not change while the bloc is active.
        if (m_bOverrideNearFar)
            m_pParentModifier->RemoveModifier(m_oNearFarModifier);
        if (m_eFogEnable.GetValue() != xCTriBool::Default)
            m_pParentModifier->RemoveModifier(m_oFogModifier);
    }
    xIDurationCineBloc::Exiting(time);
}

xCMatrix4 const& xCCamAnimPointsCineBloc::_GetContextTransform() const
{
    // Static, because a reference to it is returned and must outlive the call.
    static xCMatrix4 const s_oIdentity;
    if (m_pCinematicContext)
        return m_pCinematicContext->m_m4Transform;
    return m_pCinematic ? m_pCinematic->m_oContext.m_m4Transform : s_oIdentity;
}

xCVec3 xCCamAnimPointsCineBloc::_ToWorld(xCVec3 const& point) const
{
    return m_bUseCinematicContextTrans ? _GetContextTransform().TransformPoint(point) : point;
}

// Stores the view camera's world positions in the frame the points use. With a context that shifts
// by (10, 0, 0), an eye at (12, 0, 0) is stored as (2, 0, 0), which _ToWorld turns back into (12,
// 0, 0). Without a view camera the pair is left alone.
void xCCamAnimPointsCineBloc::_SetPairFromView(xCVec3& eye, xCVec3& target)
{
    xCCamera const* const pView = xGetCineViewCamera(m_pCinematic);
    if (!pView)
        return;
    eye = pView->GetPos();
    target = pView->GetLookAt();
    xCMatrix4 oInverse;
    if (m_bUseCinematicContextTrans && oInverse.TryInvert(_GetContextTransform()))
    {
        eye = oInverse.TransformPoint(eye);
        target = oInverse.TransformPoint(target);
    }
}

void xCCamAnimPointsCineBloc::UiSetStartPositionAndRotation() { _SetPairFromView(m_v3StartPos, m_v3StartTarget); }

void xCCamAnimPointsCineBloc::UiSetEndPositionAndRotation() { _SetPairFromView(m_v3EndPos, m_v3EndTarget); }

void xCCamAnimPointsCineBloc::Ui_SetUseCinematicContextTrans(bool use)
{
    // Without this return, a repeated call would transform points that are already in the wanted
    // frame.
    if (use == m_bUseCinematicContextTrans)
        return;
    // Switching off applies the transform, switching on its inverse. With a shift of (10, 0, 0), a
    // stored (2, 0, 0) becomes (12, 0, 0) when switched off and goes back to (2, 0, 0) when
    // switched on.
    xCMatrix4 oFrame = _GetContextTransform();
    // A transform that cannot be inverted keeps the points as they are.
    if (use && !oFrame.TryInvert(_GetContextTransform()))
        oFrame = xCMatrix4();
    for (xCVec3* pPoint : {&m_v3StartPos, &m_v3StartTarget, &m_v3EndPos, &m_v3EndTarget})
        *pPoint = oFrame.TransformPoint(*pPoint);
    m_bUseCinematicContextTrans = use;
}

void xCCamAnimPointsCineBloc::OffsetPoints(xCVec3 const& offset)
{
    for (xCVec3* pPoint : {&m_v3StartPos, &m_v3StartTarget, &m_v3EndPos, &m_v3EndTarget})
        *pPoint = *pPoint + offset;
}

void xCCamAnimPointsCineBloc::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float) const
{
    xCVec3 const vStart = GetCamStartPos();
    xCVec3 const vEnd = GetCamEndPos();
    xCVec3 const vStartTarget = GetCamStartTgt();
    xCVec3 const vEndTarget = GetCamEndTgt();
    renderer.DrawLine(vStart, vEnd, info.m_oDrawOpt);
    renderer.DrawLine(vStart, vStartTarget, info.m_oDrawOpt);
    renderer.DrawLine(vEnd, vEndTarget, info.m_oDrawOpt);
    for (auto const& rPair : {std::pair{vStart, vStartTarget}, std::pair{vEnd, vEndTarget}})
    {
        // Reduced to unit length, so the frustum shows direction and not distance; UnitZ stands in
        // when eye and target coincide.
        xCVec3 const vDir = (rPair.second - rPair.first).GetNormalizedOr(1e-12f, xCVec3::UnitZ);
        renderer.DrawFrustum(rPair.first, rPair.first + vDir, m_fFov, info.m_oDrawOpt);
    }
}
