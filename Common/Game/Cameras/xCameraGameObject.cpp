// The camera game object: its stored form, the view it writes into a
// camera, its own per-frame update and the lights it switches.
#include "Common/Game/Cameras/xCameraGameObject.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterEnumClass.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/Render/Windows/xRenderWindowMgr.h"

#include <algorithm>
#include <cmath>

// Describes a view as a game object and, while activated, writes it out every frame through a
// scheduler step. Registering finds the scene context, the target and the lights; GameStart then
// activates the camera if it is marked active at start, and GameStop takes it out again. The step
// fills either the game's own camera or a temporary one that feeds a position modifier hung under
// the context's root modifier. Light switching runs apart from this, when the camera becomes stage
// active. The time of the last application is shared by the script query and the debug drawing.
xREGISTER_CLASS(xCCameraGameObject);

namespace
{
using xTCameraStep = xCTGameAtomStep<xCCameraGameObject, &xCCameraGameObject::_ApplyToGameCamera,
                                     xGameAtomSteps::CameraGameObject>;

// Saves use this number, and Serialize tests it before each group of fields. A new field needs a
// higher number and a test against it, otherwise older files would be read out of step.
constexpr xUInt16 c_uCurrentMinor = 19;

// The size of the game's main window; 1 x 1 while there is none.
xCUInt2 _GetViewportSize()
{
    // No manager, no window or a side of zero pixels all give 1 x 1, so the projection is never
    // computed for an empty area.
    xIRenderWindowMgr* const pMgr = xIRenderWindowMgr::GrabSingleRenderWindowMgr();
    xIRenderWindow* const pWindow = pMgr ? pMgr->GetFirstRenderWindow() : nullptr;
    if (!pWindow || pWindow->GetPixelSize().m_uX == 0 || pWindow->GetPixelSize().m_uY == 0)
        return xCUInt2(1, 1);
    return pWindow->GetPixelSize();
}

// Unresolved reference names for the check texts.
xCTStr<char> const c_asLightOnLabels[xCCameraGameObject::c_uLightsOn] = {
    "Unknown light on ptr1"_xs, "Unknown light on ptr2"_xs, "Unknown light on ptr3"_xs, "Unknown light on ptr4"_xs,
    "Unknown light on ptr5"_xs, "Unknown light on ptr6"_xs, "Unknown light on ptr7"_xs, "Unknown light on ptr8"_xs};
xCTStr<char> const c_asLightOffLabels[xCCameraGameObject::c_uLightsOff] = {
    "Unknown light off ptr1"_xs, "Unknown light off ptr2"_xs, "Unknown light off ptr3"_xs,
    "Unknown light off ptr4"_xs};
} // namespace

// The enumeration's own id is not fixed by the data: the one before its first value id.
[[maybe_unused]] bool const s_bOffsetModeEnum = xCTRegisterEnumClass<xECameraGoOffsetMode::EType, 223989689u>::_RegisterOnce(
    "xECameraGoOffsetMode::EType"_xs, [](xCEnumMetaClass& meta) {
        meta.SetLabel("Camera Offset Mode"_xs);
        // The value ids follow the order of the modes: World gets 223989690, TargetLocal 223989691
        // and CameraLocal 223989692. Reordering the modes would therefore give them other ids.
        for (unsigned i = 0; i < xECameraGoOffsetMode::c_uCount; ++i)
        {
            xCTStr<char> const& rName = xECameraGoOffsetMode::GetLabel(xECameraGoOffsetMode::EType(i));
            meta.AddEnumValue(223989690u + i, int(i), rName, rName);
        }
    });

xCTStr<char> const& xECameraGoOffsetMode::GetLabel(EType mode)
{
    // Both the labels and the empty text for a mode out of range are statics, so the returned
    // reference stays valid after the call.
    static xCTStr<char> const s_asLabels[c_uCount] = {"World"_xs, "TargetLocal"_xs, "CameraLocal"_xs};
    static xCTStr<char> const s_sNone;
    return unsigned(mode) < c_uCount ? s_asLabels[mode] : s_sNone;
}

bool xSTSerialize<xECameraGoOffsetMode::EType>::Serialize(xISerializer& serializer, xECameraGoOffsetMode::EType& value,
                                                          char const* name)
{
    int iValue = int(value);
    if (serializer.IsSaving())
        return _xSaveEnumValue(serializer, iValue, name, 0, int(xECameraGoOffsetMode::c_uCount));
    // The range is tested again after loading: a stored 3 makes the load fail, and value keeps
    // what it had.
    if (!_xLoadEnumValue(serializer, iValue, name, 0, int(xECameraGoOffsetMode::c_uCount)) || iValue < 0 ||
        iValue >= int(xECameraGoOffsetMode::c_uCount))
        return false;
    value = xECameraGoOffsetMode::EType(iValue);
    return true;
}

void xCCameraGameObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Camera"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Camera);
    xMETA_METHOD(oClass, 47314138u, Sc_GetCameraIsActive).SetHelp("Returns true if camera is the currently used one"_xs);
}

xCCameraGameObject::xCCameraGameObject() : m_oTarget(*this, xSGoPtrContext::eDefault)
{
    // The array elements cannot take their owner in the initialiser list as m_oTarget does, so it
    // is set here, before anything can resolve them.
    for (auto& rLight : m_aoLightsOn)
        rLight._SetOwner(this);
    for (auto& rLight : m_aoLightsOff)
        rLight._SetOwner(this);
    m_oFog.m_fNear = 10.0f;
    m_oFog.m_fFar = 100.0f;
    m_oFog.m_bEnabled = false;
}

xCCameraGameObject::~xCCameraGameObject()
{
    // The track was taken over from the serializer in Serialize, so this object has to destroy it.
    // That goes through the track's own meta class, as only its base type is known here.
    if (m_pDroppedTrack)
        m_pDroppedTrack->GetMetaClass()->DestroyObject(m_pDroppedTrack);
}

// The fields carry no names, so their order here is the file layout and must not change. Saving
// uses the current minor, which passes every lower bound; the branches marked as not saving read
// only older layouts. A failure returns at once and leaves the fields read so far changed.
bool xCCameraGameObject::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && (!m_vPosition.Serialize(serializer, nullptr) || !m_vTargetPoint.Serialize(serializer, nullptr)))
        return false;
    if (!bSaving && uMinor >= 1 && uMinor <= 4)
    {
        // An animation track of old files: unused, kept only until the
        // object goes, since other pointers of the file may reach it.
        xISerializable* pTrack = nullptr;
        if (!serializer.Serialize(pTrack, nullptr))
            return false;
        // Only a track that the serializer hands over is kept, and only the first one. Otherwise
        // the pointer is not stored, and the destructor leaves that object alone.
        if (pTrack && !m_pDroppedTrack && serializer.TakeLoadedObject(*pTrack))
            m_pDroppedTrack = pTrack;
    }
    if (uMinor >= 2 && (!m_oTarget.Serialize(serializer, nullptr) || !m_vTargetOffset.Serialize(serializer, nullptr)))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fHeightFov, nullptr))
        return false;
    // From minor 11 on the fog serializes itself. Minors 3 to 10 hold four loose fields in the
    // order enabled, near, far and colour, and still older files leave the fog as the constructor
    // set it.
    if (uMinor >= 11)
    {
        if (!m_oFog.Serialize(serializer, nullptr))
            return false;
    }
    else if (!bSaving && uMinor >= 3)
    {
        if (!serializer.Serialize(m_oFog.m_bEnabled, nullptr) || !serializer.Serialize(m_oFog.m_fNear, nullptr) ||
            !serializer.Serialize(m_oFog.m_fFar, nullptr) ||
            !xSTSerialize<xCColor>::Serialize(serializer, m_oFog.m_cColor, nullptr))
            return false;
    }
    // Files before minor 4 have no such flag, and their cameras count as active at start.
    if (uMinor >= 4)
    {
        if (!serializer.Serialize(m_bActiveAtStart, nullptr))
            return false;
    }
    else if (!bSaving)
        m_bActiveAtStart = true;
    if (uMinor >= 6 && !serializer.Serialize(m_bEyeFromTarget, nullptr))
        return false;
    // Minors 7 to 18 knew only two modes and stored them as a flag in this place. From minor 19 on
    // the full mode is stored at the very end instead, so CameraLocal can come only from those
    // files.
    if (!bSaving && uMinor >= 7 && uMinor <= 18)
    {
        bool bTargetLocal = false;
        if (!serializer.Serialize(bTargetLocal, nullptr))
            return false;
        m_eOffsetMode = bTargetLocal ? xECameraGoOffsetMode::TargetLocal : xECameraGoOffsetMode::World;
    }
    if (uMinor >= 8 &&
        (!serializer.Serialize(m_fFollowSpeed, nullptr) || !serializer.Serialize(m_fSpareFloat, nullptr)))
        return false;
    // The first four lights came with minor 9 and the others with minor 15, after further fields.
    // Joining the two loops would break the layout.
    if (uMinor >= 9)
        for (unsigned i = 0; i < 4; ++i)
            if (!m_aoLightsOn[i].Serialize(serializer, nullptr))
                return false;
    if (uMinor >= 10 && !serializer.Serialize(m_fRoll, nullptr))
        return false;
    if (uMinor >= 12)
        for (auto& rLight : m_aoLightsOff)
            if (!rLight.Serialize(serializer, nullptr))
                return false;
    if (uMinor >= 13 && !serializer.Serialize(m_bOtherLightsOff, nullptr))
        return false;
    if (uMinor >= 14 && !m_vDeadZone.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 15)
        for (unsigned i = 4; i < c_uLightsOn; ++i)
            if (!m_aoLightsOn[i].Serialize(serializer, nullptr))
                return false;
    if (uMinor >= 16 && !m_vEyeOffset.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 17 && !m_oNearFar.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 18 && !serializer.Serialize(m_bApplyDirectly, nullptr))
        return false;
    if (uMinor >= 19 && !xSTSerialize<xECameraGoOffsetMode::EType>::Serialize(serializer, m_eOffsetMode, nullptr))
        return false;
    return true;
}

float xCCameraGameObject::_GetSceneTime() const
{
    xCGameScene const* const pScene = GetScene();
    return pScene ? pScene->GetGameTime().m_fTotal : 0.0f;
}

float xCCameraGameObject::_GetSceneDelta() const
{
    xCGameScene const* const pScene = GetScene();
    return pScene ? pScene->GetGameTime().m_fDelta : 0.0f;
}

void xCCameraGameObject::_ResolveLights()
{
    for (auto& rLight : m_aoLightsOn)
        rLight._TryToResolve();
    for (auto& rLight : m_aoLightsOff)
        rLight._TryToResolve();
}

void xCCameraGameObject::_UnresolveLights()
{
    for (auto& rLight : m_aoLightsOff)
        rLight.Unresolve();
    for (auto& rLight : m_aoLightsOn)
        rLight.Unresolve();
}

void xCCameraGameObject::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_pContext = xCCameraSceneContext::Find(GetScene());
    m_bStageActive = false;
    m_fLastAppliedTime = 0.0f;
    m_vSmoothedLookAt = ComputeTargetPosition();
    m_pTargetGo = m_oTarget._TryToResolve();
    _ResolveLights();
}

void xCCameraGameObject::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    // m_pTargetGo is a cached copy of what m_oTarget points to, so it has to be fetched again
    // whenever the reference reports a change.
    if (m_oTarget.SceneChanged())
        m_pTargetGo = m_oTarget.GetTarget();
    for (auto& rLight : m_aoLightsOn)
        rLight.SceneChanged();
    for (auto& rLight : m_aoLightsOff)
        rLight.SceneChanged();
    // If the stage became active before this point, the lights were switched with the references
    // known then. They are switched again now that the references have been refreshed.
    if (m_bStageActive)
        _ApplyLightSettings();
}

void xCCameraGameObject::OnGameUnregister()
{
    xCGameObject::OnGameUnregister();
    // The context is looked up afresh while there is a scene, and the cached one serves only when
    // the scene is gone. It has to hear of the removal before m_pContext is cleared.
    xCCameraSceneContext* const pContext = GetScene() ? xCCameraSceneContext::Find(GetScene()) : m_pContext;
    if (pContext)
        pContext->NofyCameraRemoved(*this);
    m_pContext = nullptr;
    _UnresolveLights();
    m_oTarget.Unresolve();
    // The cached pointer goes together with the reference, so that ComputeTargetPosition falls
    // back to the fixed target point and not to an object that may no longer exist.
    m_pTargetGo = nullptr;
}

void xCCameraGameObject::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    if (kind != xSGameCheck::ePreStart)
        return;
    // Having no target is fine, as the fixed target point is used then. A target that is named but
    // not found is an error, while the lights below go through the warning helper.
    if (m_oTarget.IsNotEmpty() && !m_oTarget.TestResolve())
    {
        xCTString<char> sText("Camera '"_xs);
        sText.AddStr(GetGoName());
        sText.AddStr("' can't resolve target ''"_xs);
        sText.AddStr(m_oTarget.GetTargetName());
        sText.AddStr("'"_xs);
        report.AddEntry(xSGameReportLevel::eError, sText, 0, this);
    }
    for (unsigned i = 0; i < c_uLightsOn; ++i)
        xWarnIfGoPtrNotFound(report, m_aoLightsOn[i], c_asLightOnLabels[i], 0, this);
    for (unsigned i = 0; i < c_uLightsOff; ++i)
        xWarnIfGoPtrNotFound(report, m_aoLightsOff[i], c_asLightOffLabels[i], 0, this);
}

void xCCameraGameObject::GameStart()
{
    xCGameObject::GameStart();
    // _Activate returns early when the flag is set, so a value left from an earlier run has to be
    // cleared first.
    m_bActivated = false;
    if (m_bActiveAtStart)
        _Activate();
}

void xCCameraGameObject::GameStop()
{
    xCGameObject::GameStop();
    if (m_bActivated)
        _Deactivate();
}

void xCCameraGameObject::_Activate()
{
    if (m_bActivated || !GetScene())
        return;
    // A camera that applies directly writes to the game's camera itself and hangs no modifier.
    if (!m_bApplyDirectly && m_pContext)
        m_pContext->GrabRootModifier().AddModifier(m_oPositionModifier);
    m_bActivated = true;
    xTCameraStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCCameraGameObject::_Deactivate()
{
    if (!m_bActivated)
        return;
    // Mirrors _Activate and tests the same flag and context. Neither may change while the camera
    // is activated, or the modifier would stay hung, or one that was never added would be removed.
    if (!m_bApplyDirectly && m_pContext)
        m_pContext->GrabRootModifier().RemoveModifier(m_oPositionModifier);
    if (GetScene())
        xTCameraStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bActivated = false;
}

void xCCameraGameObject::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    // The class icon marks the eye, hidden or not.
    if (xIMetaClass const* const pClass = GetMetaClass())
        renderer.DrawIcon(*pClass, m_vPosition, 0.0f, xEMetaIconType::eNormal);
    if (!IsVisible())
        return;
    xCGameScene const* const pScene = GetScene();
    bool const bRunning = pScene && pScene->IsStarted();
    // The camera counts as recent for 0.2 seconds after it was last applied: applied at 10.0, it
    // is still recent at 10.1 but not at 10.3. In a running scene a camera that is not recent is
    // drawn in blue.
    bool const bRecent = bRunning && _GetSceneTime() - m_fLastAppliedTime <= 0.2f;
    bool const bEmphasised = bRecent || xCUiEditorControl::IsSelected(*this);
    xCColor const cColor = bRunning && !bRecent ? xColors::Blue : info.m_oColor;
    // A frustum from the eye towards the target point, with the field of view and the roll.
    xCVec3 const vAt = m_vTargetPoint - m_vPosition;
    float const fDistance = vAt.GetNorm();
    // With the eye on the target point there is no direction to draw, and the division below would
    // be by zero.
    if (fDistance <= 0.0f)
        return;
    // An emphasised frustum reaches the target point: at distance 50 it runs from 0.5 to 50. The
    // others keep a small fixed size from 0.2 to 1.
    float const fFar = bEmphasised ? fDistance : 1.0f;
    float const fNear = bEmphasised ? 0.01f * fDistance : 0.2f;
    xCVec3 const vForward = vAt * (1.0f / fDistance);
    xCVec3 const vUp0 = xCCamera::ComputeRollUp(m_fRoll, m_vPosition, m_vTargetPoint);
    xCVec3 vRight = vForward.Cross(vUp0);
    // The cross product is zero when the up vector is parallel to the view, and then there is no
    // right axis to normalise.
    if (vRight.GetSquareNorm() <= 0.0f)
        return;
    vRight.SelfNormalize();
    // vUp0 need not be at a right angle to the view, so the up axis is derived again from the
    // other two.
    xCVec3 const vUp = vRight.Cross(vForward);
    // Half the vertical angle, turned from degrees into radians. For 90 degrees the tangent is 1,
    // so at depth 2 the half height is 2 and the half width about 2.67, as the drawing uses a
    // fixed 4:3 shape and not the window's.
    float const fTan = std::tan(m_fHeightFov * 0.5f * 0.017453292f);
    xCVec3 avCorners[8];
    for (unsigned uPlane = 0; uPlane < 2; ++uPlane)
    {
        float const fDepth = uPlane ? fFar : fNear;
        float const fHalfY = fTan * fDepth, fHalfX = fHalfY * (4.0f / 3.0f);
        xCVec3 const vCentre = m_vPosition + vForward * fDepth;
        // Corners run round the rectangle: left bottom, right bottom, right top, left top. The
        // line loop below relies on this, since it joins each corner to the next one. Entries 0 to
        // 3 are the near plane and 4 to 7 the far plane.
        for (unsigned uCorner = 0; uCorner < 4; ++uCorner)
            avCorners[uPlane * 4 + uCorner] = vCentre + vRight * ((uCorner == 1 || uCorner == 2) ? fHalfX : -fHalfX) +
                                              vUp * (uCorner >= 2 ? fHalfY : -fHalfY);
    }
    for (unsigned i = 0; i < 4; ++i)
    {
        renderer.DrawLine(avCorners[i], avCorners[(i + 1) % 4], 1.0f, cColor, info.m_oDrawOpt);
        renderer.DrawLine(avCorners[4 + i], avCorners[4 + (i + 1) % 4], 1.0f, cColor, info.m_oDrawOpt);
        renderer.DrawLine(m_vPosition, avCorners[4 + i], 1.0f, cColor, info.m_oDrawOpt);
    }
}

xCVec3 xCCameraGameObject::ComputeTargetPosition() const
{
    // Without a target object the offset is not used at all.
    if (!m_pTargetGo)
        return m_vTargetPoint;
    xCVec3 const vPos = m_pTargetGo->GetPos();
    switch (m_eOffsetMode)
    {
    // A target at (10, 0, 0) with offset (0, 2, 0) gives (10, 2, 0) however the target is turned.
    // TargetLocal turns the offset with the target, and CameraLocal leaves it out here because
    // ComputePostOffset works it out.
    case xECameraGoOffsetMode::World:
        return vPos + m_vTargetOffset;
    case xECameraGoOffsetMode::TargetLocal:
        return vPos + m_pTargetGo->GetRot().TransformVector(m_vTargetOffset);
    default:
        return vPos;
    }
}

xCVec3 xCCameraGameObject::ComputePostOffset(xCVec3 const& point) const
{
    // In the other modes the result is zero, since ComputeTargetPosition has already dealt with
    // the offset.
    if (m_eOffsetMode != xECameraGoOffsetMode::CameraLocal)
        return xCVec3::Null;
    // The offset is read in a frame that looks from the stored position to the point with +Y up,
    // so the camera's roll has no part in it.
    return xCQuaternion::FromAtAndUp(point - m_vPosition, xCVec3::UnitY).TransformVector(m_vTargetOffset);
}

void xCCameraGameObject::ApplyToCamera(xCCamera& camera)
{
    // This stamp is what marks the camera as in use for Sc_GetCameraIsActive and for DebugDraw.
    m_fLastAppliedTime = _GetSceneTime();
    camera.SetHeightFovInDegree(m_fHeightFov);
    camera.SetNear(m_oNearFar.GetMin());
    camera.SetFar(m_oNearFar.GetMax());
    xCVec3 const vTarget = ComputeTargetPosition();
    xCVec3 vEye = m_vPosition;
    if (m_bEyeFromTarget)
    {
        // An offset without a horizontal part, even (0, 5, 0), is replaced as a whole by one unit
        // along +X. This keeps the eye off the vertical line through the target, where the view
        // would be parallel to +Y.
        vEye = (m_vEyeOffset.m_fX == 0.0f && m_vEyeOffset.m_fZ == 0.0f) ? vTarget + xCVec3(1.0f, 0.0f, 0.0f)
                                                                          : vTarget + m_vEyeOffset;
        // The object itself moves along with the computed eye.
        SetPos(vEye);
    }
    // With a positive speed the look-at point trails the target; at zero or below it jumps there
    // at once.
    if (m_fFollowSpeed > 0.0f)
    {
        xCMatrix4 oViewProjection;
        // The projection uses the placement the camera came in with, as the new eye and look-at
        // point are set only further down.
        camera.ComputeViewProjectionMatrix(_GetViewportSize(), oViewProjection);
        xCVec3 const vProjected = oViewProjection.TransformPointH(vTarget);
        float const fGx = std::clamp(std::fabs(vProjected.m_fX) - m_vDeadZone.m_fX, 0.0f, 1.0f);
        float const fGy = std::clamp(std::fabs(vProjected.m_fY) - m_vDeadZone.m_fY, 0.0f, 1.0f);
        // The step grows with the time passed and with how far the target lies outside the dead
        // zone. With delta 0.02, speed 10, projected x 0.5 and dead zone 0.1 it is 0.2 * 0.4 =
        // 0.08, so 8 percent of the remaining way is covered. Inside the dead zone it is 0 and the
        // view rests; the clamps keep it at 1 or less, so the target is never overshot.
        float const fK = std::clamp(_GetSceneDelta() * m_fFollowSpeed, 0.0f, 1.0f) * std::max(fGx, fGy);
        m_vSmoothedLookAt = m_vSmoothedLookAt * (1.0f - fK) + vTarget * fK;
    }
    else
        m_vSmoothedLookAt = vTarget;
    // The position has to be set before the look-at point, because SetLookAt derives the target
    // distance from both.
    camera.SetPos(vEye);
    camera.SetLookAt(m_vSmoothedLookAt, true);
    camera.SetRequiredUp(xCCamera::ComputeRollUp(m_fRoll, vEye, vTarget));
    xCFogSettings& rFog = camera.GrabFogSettings();
    rFog.m_cColor = m_oFog.m_cColor;
    rFog.m_fNear = m_oFog.m_fNear;
    rFog.m_fFar = m_oFog.m_fFar;
    rFog.m_bEnabled = m_oFog.m_bEnabled;
}

void xCCameraGameObject::SetCameraStageActive(bool active)
{
    if (active == m_bStageActive)
        return;
    // The change is handled before the flag is stored, so code run from here still sees the old
    // state in m_bStageActive.
    OnCameraStageActiveChange(active);
    m_bStageActive = active;
}

void xCCameraGameObject::OnCameraStageActiveChange(bool active)
{
    // Leaving the stage switches no lights back; they stay as they are until something else sets
    // them.
    if (!active)
        return;
    // The smoothed point starts on the target, so the view does not glide in from where it was
    // when the camera was last used.
    m_vSmoothedLookAt = ComputeTargetPosition();
    _ApplyLightSettings();
}

void xCCameraGameObject::_ApplyLightSettings()
{
    // Lights are switched off first and on afterwards, so a light in both lists ends up on. With
    // m_bOtherLightsOff every light object of the scene goes off and the off list is not read.
    // References that are not resolved are skipped.
    if (m_bOtherLightsOff)
    {
        if (xCGameScene const* const pScene = GetScene())
            for (xCGameObject* pObject : pScene->GetGameObjects())
                if (xCBaseLightGo* const pLight = dynamic_cast<xCBaseLightGo*>(pObject))
                    pLight->SetCameraEnabled(false);
    }
    else
        for (auto& rLight : m_aoLightsOff)
            if (xCBaseLightGo* const pLight = rLight.GetResolved())
                pLight->SetCameraEnabled(false);
    for (auto& rLight : m_aoLightsOn)
        if (xCBaseLightGo* const pLight = rLight.GetResolved())
            pLight->SetCameraEnabled(true);
}

void xCCameraGameObject::_ApplyToGameCamera(xSTime const& time)
{
    // In a frame with zero delta a direct camera takes the lower path as well. Its modifier is not
    // hung, so the game's camera keeps the view it has.
    if (m_bApplyDirectly && time.m_fDelta > 0.0f)
    {
        xIGame* const pGame = GetGame() ? GetGame() : (GetScene() ? GetScene()->GetGame() : nullptr);
        if (pGame)
            ApplyToCamera(pGame->GrabCamera());
        return;
    }
    // Otherwise the view feeds the position modifier, which is hung only when not applying directly.
    xCCamera oCamera;
    ApplyToCamera(oCamera);
    // Full weight each frame: the modifier replaces the view whatever set it before.
    m_oPositionModifier.SetWeight(1.0f);
    m_oPositionModifier.CopyCamPosition(oCamera);
}

// The exact comparison works because ApplyToCamera stores the very value that _GetSceneTime
// returns. Applied at 12.5, the camera is active while the scene time is 12.5 and no longer once
// time moves on without another application.
bool xCCameraGameObject::Sc_GetCameraIsActive() const { return m_fLastAppliedTime == _GetSceneTime(); }
