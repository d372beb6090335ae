// The camera staging volume: stored form, the updating rule, the per-frame
// containment test with its radius hysteresis and the parent chain.
#include "Common/Game/Cameras/xCameraStagingGO.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Cameras/xCameraGameObject.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <utility>

// Decides when a camera volume offers its camera to the scene's camera context. Registration
// resolves the activator, parent and camera pointers and finds the context; after that, changes of
// detection, forcing, master level or saved state go through _RefreshUpdating, which joins or
// leaves the per-frame step. While joined, _GameUpdate tests the activator's position against the
// box and reports entry and exit to the context. Stopping the game or unregistering leaves the
// step and the context's list, so that the context does not hold on to a staging that has gone.
xREGISTER_CLASS(xCCameraStagingGoState);
xREGISTER_CLASS(xCCameraStagingGO);

namespace
{
using xTStagingStep =
    xCTGameAtomStep<xCCameraStagingGO, &xCCameraStagingGO::_GameUpdate, xGameAtomSteps::CameraStagingGo>;

// The minor version written on saving. Serialize reads fields by the minor that introduced them,
// so a new field needs a higher number here and its own test there.
constexpr xUInt16 c_uCurrentMinor = 7;
} // namespace

void xCCameraStagingGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Camera staging state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 5639u, m_bDetectionEnabled);
}

bool xCCameraStagingGoState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bDetectionEnabled, nullptr);
}

void xCCameraStagingGO::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Camera staging"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::CameraBox);
    xMETA_METHOD(oClass, 47314139u, Sc_ForceActivated).SetHelp("Forces activation"_xs);
    xMETA_METHOD(oClass, 47314140u, Sc_ForceDeactivated).SetHelp("Forces deactivation"_xs);
    xMETA_METHOD(oClass, 47314141u, Sc_NoForcedActivation).SetHelp("Remove any forced activation or deactivation"_xs);
    xMETA_METHOD(oClass, 105286685u, Sc_EnableDetection).SetHelp("Enables context to be activated if needed"_xs);
    xMETA_METHOD(oClass, 105286711u, Sc_DisableDetection).SetHelp("Prevent context from being activated"_xs);
}

xCCameraStagingGO::xCCameraStagingGO()
    : m_oParent(*this, xSGoPtrContext::eDefault), m_oActivator(*this, xSGoPtrContext::eDefault),
      m_oCamera(*this, xSGoPtrContext::eDefault)
{
}

xCCameraStagingGO::~xCCameraStagingGO()
{
    // The active list links the stagings themselves, so one destroyed while active has to leave it
    // first. After OnGameUnregister the context is null and nothing happens here.
    if (m_pContext && m_bActive)
        m_pContext->NofyStagingRemoved(*this);
}

bool xCCameraStagingGO::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Loading goes by the minor stored with the class, saving by the current one. Data of minor 3
    // gives box, activator, camera, parent, radius and blend time, and leaves priority, start
    // detection, transform and master-level limit as they were.
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // Up to minor 5 the box stands before the pointers and has no transform; from 6 it follows the
    // transform further down, so it is read once in either case.
    if (!bSaving && uMinor <= 5 && !m_oVolume.m_b3Box.Serialize(serializer, nullptr))
        return false;
    if (!m_oActivator.Serialize(serializer, nullptr) || !m_oCamera.Serialize(serializer, nullptr))
        return false;
    // Minor 0 holds an integer here that no member takes; it must still be read to keep the stream
    // in position.
    if (!bSaving && uMinor == 0)
    {
        int iDropped = 0;
        if (!serializer.Serialize(iDropped, nullptr))
            return false;
    }
    if (uMinor >= 1 && !m_oParent.Serialize(serializer, nullptr))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_fRadius, nullptr))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_fBlendTime, nullptr))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_iPriority, nullptr))
        return false;
    if (uMinor >= 5 && !serializer.Serialize(m_bDetectionAtStart, nullptr))
        return false;
    if (uMinor >= 6 && (!m_oVolume.m_m4Transform.Serialize(serializer, nullptr) ||
                        !m_oVolume.m_b3Box.Serialize(serializer, nullptr)))
        return false;
    if (uMinor >= 7 && !serializer.Serialize(m_bOnlyInMasterLevel, nullptr))
        return false;
    return true;
}

void xCCameraStagingGO::BuildShortName(xCTString<char>& name) const
{
    if (m_oCamera.IsEmpty())
    {
        xCGameObject::BuildShortName(name);
        return;
    }
    name = GetGoName().IsEmpty() ? xCTString<char>("Staging"_xs) : GetGoName();
    name.AddStr("-"_xs);
    name.AddStr(m_oCamera.GetTargetName());
}

xCQuaternion xCCameraStagingGO::GetInitialRot() const
{
    // The rows also carry the scale, so they are brought to unit length before the quaternion is
    // taken: a row (0, 2, 0) counts as (0, 1, 0).
    xCMatrix4 oRotation = m_oVolume.m_m4Transform;
    for (unsigned r = 0; r < 3; ++r)
        oRotation.SetRow(r, oRotation.GetRow(r).GetNormalized());
    xCQuaternion qRot;
    qRot.SetFromMatrix(oRotation);
    return qRot;
}

void xCCameraStagingGO::SetInitialRot(xCQuaternion const& rot)
{
    xCMatrix4& rM = m_oVolume.m_m4Transform;
    xCVec3 const vScale(rM.GetRow(0).GetNorm(), rM.GetRow(1).GetNorm(), rM.GetRow(2).GetNorm());
    rM.SetOrientation(rot, vScale);
}

xCVec3 xCCameraStagingGO::GetInitialScale() const { return (m_oVolume.m_b3Box.m_v3Max - m_oVolume.m_b3Box.m_v3Min) * 0.5f; }

void xCCameraStagingGO::SetInitialScale(xCVec3 const& halfExtents)
{
    // The centre must be taken before either corner changes. For the default box it is (0, 5, 0),
    // and half extents (10, 5, 10) then give the corners (-10, 0, -10) and (10, 10, 10).
    xCVec3 const vCentre = (m_oVolume.m_b3Box.m_v3Min + m_oVolume.m_b3Box.m_v3Max) * 0.5f;
    m_oVolume.m_b3Box.m_v3Min = vCentre - halfExtents;
    m_oVolume.m_b3Box.m_v3Max = vCentre + halfExtents;
    m_oVolume.FixInverted();
}

xIMetaType const* xCCameraStagingGO::GetGoStateType() const { return xCTRegisterClass<xCCameraStagingGoState>::MetaClass(); }

void xCCameraStagingGO::SaveGoState(xIGoState& state) const
{
    // Only detection is stored, a forced activation is not; a state of another class is left
    // untouched.
    if (xCCameraStagingGoState* const pState = dynamic_cast<xCCameraStagingGoState*>(&state))
        pState->m_bDetectionEnabled = m_bDetectionEnabled;
}

void xCCameraStagingGO::LoadGoState(xIGoState const& state)
{
    if (xCCameraStagingGoState const* const pState = dynamic_cast<xCCameraStagingGoState const*>(&state))
    {
        // GameStart sets detection from m_bDetectionAtStart, so a state loaded before it would be
        // overwritten.
        m_bDetectionEnabled = pState->m_bDetectionEnabled;
        _RefreshUpdating();
    }
}

xCCameraGameObject* xCCameraStagingGO::GetCamera() const { return m_oCamera.GetResolved(); }

void xCCameraStagingGO::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    m_oActivator._TryToResolve();
    m_oParent._TryToResolve();
    m_oCamera._TryToResolve();
    m_pContext = xCCameraSceneContext::Find(GetScene());
    if (xCGameLevel* const pLevel = GetLevel())
    {
        if (pLevel->IsMaster())
        {
            m_bMasterLevelActive = true;
            _RefreshUpdating();
        }
        pLevel->AddMasterCallback(xCGameLevel::xTMasterCall(this, &xCCameraStagingGO::_MasterLevelStateChange));
    }
}

void xCCameraStagingGO::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    m_oActivator.SceneChanged();
    m_oParent.SceneChanged();
    m_oCamera.SceneChanged();
    _RefreshUpdating();
}

void xCCameraStagingGO::OnGameUnregister()
{
    if (xCGameLevel* const pLevel = GetLevel())
        pLevel->RemoveMasterCallback(xCGameLevel::xTMasterCall(this, &xCCameraStagingGO::_MasterLevelStateChange));
    if (m_bMasterLevelActive)
    {
        m_bMasterLevelActive = false;
        _RefreshUpdating();
    }
    xCGameObject::OnGameUnregister();
    // The rule may still hold (forced on), or the context was told directly:
    // the context must not keep an unregistered staging.
    if (m_bUpdating)
        _StopUpdating();
    if (m_bActive)
        _Deactivate();
    // Cleared only after _Deactivate, which needs the context to leave its list.
    m_pContext = nullptr;
    m_oActivator.Unresolve();
    m_oParent.Unresolve();
    m_oCamera.Unresolve();
}

void xCCameraStagingGO::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    if (kind != xSGameCheck::ePreStart)
        return;
    xWarnIfGoPtrNotFound(report, m_oActivator, "Activator"_xs, 0, this);
    xWarnIfGoPtrNotFound(report, m_oParent, "Parent staging"_xs, 0, this);
    xWarnIfGoPtrNotFound(report, m_oCamera, "Camera"_xs, 0, this);
}

void xCCameraStagingGO::GameStart()
{
    xCGameObject::GameStart();
    m_bDetectionEnabled = m_bDetectionAtStart;
    _RefreshUpdating();
}

void xCCameraStagingGO::GameStop()
{
    xCGameObject::GameStop();
    if (m_bUpdating)
        _StopUpdating();
    // _StopUpdating has already deactivated a staging that was in the step; this covers one that
    // is active without it, since SetStagingActive is public on the context.
    if (m_bActive)
        _Deactivate();
    m_bDetectionEnabled = false;
    m_eForced = xSForcedActivation::eNone;
}

xCColor const& xCCameraStagingGO::_GetStateColor() const
{
    // The first match wins: a staging forced on with detection off still shows gray, even while
    // active.
    if (!m_bDetectionEnabled)
        return xColors::Gray;
    if (!m_oCamera.GetResolved() || !m_oActivator.GetResolved())
        return xColors::Orange;
    return m_bActive ? xColors::Green : xColors::White;
}

void xCCameraStagingGO::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    xCColor const& rColor = info.m_bRunTimeState ? _GetStateColor() : info.m_oDrawOpt.m_oColor;
    renderer.DrawOBox(m_oVolume.m_b3Box, m_oVolume.m_m4Transform, xCImDrawOpt(info.m_oDrawOpt, rColor));
    if (!info.m_bSelected)
        return;
    xCImDrawOpt oFilled(info.m_oDrawOpt, xCColor(0.0f, 1.0f, 0.0f, 0.25f));
    oFilled.m_bWireframe = false;
    oFilled.m_bBlend = true;
    renderer.DrawOBox(m_oVolume.m_b3Box, m_oVolume.m_m4Transform, oFilled);
    // The links, from where the objects stand: placed in the editor, moved while running.
    bool const bRunning = IsStarted();
    auto const fnPos = [bRunning](xCGameObject const& object) {
        return bRunning ? object.GetPos() : object.GetInitialPos();
    };
    xCVec3 const vCentre = m_oVolume.m_m4Transform.TransformPoint(m_oVolume.m_b3Box.GetCenter());
    if (xCCameraGameObject const* const pCamera = m_oCamera.GetResolved())
    {
        xCImDrawOpt const oRed(info.m_oDrawOpt, xColors::Red);
        xCVec3 const vEye = fnPos(*pCamera);
        xCVec3 const vHalf(0.5f, 0.5f, 0.5f);
        renderer.DrawArrow(vCentre, vEye, 0.3f, oRed);
        renderer.DrawAABox(vEye - vHalf, vEye + vHalf, oRed);
    }
    if (xCGameObject const* const pActivator = m_oActivator.GetResolved())
    {
        xCImDrawOpt const oBlue(info.m_oDrawOpt, xColors::Blue);
        xCVec3 const vAt = fnPos(*pActivator);
        // The sphere has the radius that the containment test uses, so it shows when the activator
        // counts as fully inside.
        renderer.DrawSphere(vAt, m_fRadius, oBlue);
        renderer.DrawArrow(vCentre, vAt, 0.3f, oBlue);
    }
    if (xCCameraStagingGO const* const pParent = GetParentStaging())
        renderer.DrawArrow(vCentre,
                           pParent->m_oVolume.m_m4Transform.TransformPoint(pParent->m_oVolume.m_b3Box.GetCenter()),
                           0.3f, xCImDrawOpt(info.m_oDrawOpt, xColors::Green));
}

void xCCameraStagingGO::SetActivationForced(xSForcedActivation::EType forced)
{
    if (forced == m_eForced)
        return;
    m_eForced = forced;
    _RefreshUpdating();
}

void xCCameraStagingGO::_SetDetectionEnabled(bool enabled)
{
    if (enabled == m_bDetectionEnabled)
        return;
    m_bDetectionEnabled = enabled;
    _RefreshUpdating();
}

void xCCameraStagingGO::_MasterLevelStateChange(bool master)
{
    m_bMasterLevelActive = master;
    _RefreshUpdating();
}

bool xCCameraStagingGO::IsStagingParent(xCCameraStagingGO const& staging) const { return GetParentStaging() == &staging; }

bool xCCameraStagingGO::IsStagingParentRec(xCCameraStagingGO const& staging) const
{
    xCCameraStagingGO const* pLink = GetParentStaging();
    // The limit also ends a chain that loops: when A and B name each other as parent, the walk
    // from A tests B, A, B and so on, and stops after 21 links.
    for (unsigned i = 0; i < xCCameraSceneContext::c_uMaxParentLinks && pLink; ++i, pLink = pLink->GetParentStaging())
        if (pLink == &staging)
            return true;
    return false;
}

bool xCCameraStagingGO::Overrides(xCCameraStagingGO const& other) const
{
    // Priority 5 overrides 3, and equal priorities override in neither direction. A staging does
    // not override one below it on the parent chain, whatever its priority, so a parent with the
    // higher priority leaves both directions false.
    return !other.IsStagingParentRec(*this) && other.m_iPriority < m_iPriority;
}

void xCCameraStagingGO::_RefreshUpdating()
{
    // Needed whether forced or not: a context to report to, a resolved camera to offer and a
    // started object.
    bool bRule = m_pContext && m_oCamera.GetResolved() && IsStarted();
    // Forcing on waives detection, master level and activator; forcing off fails both
    // alternatives. The rule only settles whether the per-frame test runs, not whether the staging
    // is active.
    if (bRule)
        bRule = m_eForced == xSForcedActivation::eForcedOn ||
                (m_eForced == xSForcedActivation::eNone && m_bDetectionEnabled &&
                 (!m_bOnlyInMasterLevel || m_bMasterLevelActive) && m_oActivator.GetResolved());
    // Without a change nothing happens, so callers may refresh after any event and a staging
    // already in the step does not join twice.
    if (bRule == m_bUpdating)
        return;
    if (bRule)
    {
        // Keeps the result of the join, so after a false one the next refresh tries again.
        m_bUpdating = xTStagingStep::Join(GetScene()->GrabScheduler(), *this);
        return;
    }
    _StopUpdating();
}

void xCCameraStagingGO::_StopUpdating()
{
    if (GetScene())
        xTStagingStep::Leave(GetScene()->GrabScheduler(), *this);
    m_bUpdating = false;
    // Out of the step, no test would notice the activator leaving, so an active staging is
    // deactivated here.
    if (m_bActive)
        _Deactivate();
}

void xCCameraStagingGO::_Activate()
{
    // m_bActive is not set here: it becomes true only through _SetActive, which exists for the
    // context.
    if (m_pContext)
        m_pContext->SetStagingActive(*this);
}

void xCCameraStagingGO::_Deactivate()
{
    if (m_pContext)
        m_pContext->NofyStagingRemoved(*this);
    // Cleared here as well, so the staging ends up inactive even without a context.
    m_bActive = false;
}

void xCCameraStagingGO::_GameUpdate(xSTime const&)
{
    // A staging forced on without an activator treats the missing position as outside.
    xCGameObject const* const pActivator = m_oActivator.GetResolved();
    // At most one change per step. Entering needs the whole sphere inside, staying only the looser
    // proximity test, so an activator on the border does not switch back and forth. With the
    // default box and radius 0.5, an activator coming from the positive x side has to reach 29.5
    // to enter.
    if (m_bActive)
    {
        if (!pActivator || !m_oVolume.GetProximity(pActivator->GetPos(), m_fRadius))
            _Deactivate();
    }
    else if (pActivator && m_oVolume.ContainsSphere(pActivator->GetPos(), m_fRadius))
        _Activate();
}
