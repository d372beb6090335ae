// The detector: stored form, the detection step and its signals, start and
// stop, saved state and debug drawing.
#include "Common/Game/LevelLogic/xDetectorGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"

// Tests on each detection step whether a target lies in an oriented volume, and turns the change
// since the last test into enter, is-in and leave signals. GameStart resolves the target and
// activates the detector, which joins the scheduler; GameUpdateDetector then runs
// _DetectAndNotify, which compares the answer of _Detect with the stored m_bInside. _Activate and
// _Deactivate change m_bActive together with membership in the step, so the flag should not be
// written elsewhere. The current position and axes start from the initial transform at
// registration and again at each start.
xREGISTER_CLASS(xCGoStateDetectorGo);
xREGISTER_CLASS(xCDetectorGo);

namespace
{
using xTDetectorStep = xCTGameAtomStep<xCDetectorGo, &xCDetectorGo::GameUpdateDetector, xGameAtomSteps::DetectorGo>;

// Serialize branches on this number, so a further stored field needs a higher minor and its own
// test there.
constexpr xUInt16 c_uCurrentMinor = 2;

// Shared by all detectors and consulted when one starts, so a getter installed later reaches a
// running detector only at its next start.
xCDetectorGo::xTAdditionalDetectConditionGetter g_pAdditionalDetectConditionGetter = nullptr;
} // namespace

void xCGoStateDetectorGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detector state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06E65D80u, m_bActive);
}

bool xCGoStateDetectorGo::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}

void xCDetectorGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detector"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Radar);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_ATTRIBUTE(oClass, 0x0000201Du, m_bInitiallyActive).SetLabel("Initially active"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0646ACB9u, m_bAutoDeactivate).SetLabel("Auto deactivate on enter"_xs);
    auto& rExtent = xMETA_ATTRIBUTE(oClass, 0x00002023u, m_oExtent);
    rExtent.SetLabel("Extent"_xs);
    rExtent.SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 0x0000201Fu, m_pTarget).SetLabel("Detected target"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00002020u, m_oTargetEnters).SetLabel("Target enters"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00002021u, m_oTargetIsIn).SetLabel("Target is in"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00002022u, m_oTargetLeaves).SetLabel("Target leaves"_xs);
    xMETA_METHOD(oClass, 0x0646B0A1u, Sc_EnableDetection).SetIcon(xIcons::Enable);
    xMETA_METHOD(oClass, 0x0646B0A3u, Sc_DisableDetection).SetIcon(xIcons::Disable);
    xMETA_METHOD(oClass, 0x0646B0A4u, Sc_ContainsTarget);
    xMETA_METHOD(oClass, 0x0646B0A5u, Sc_GetTarget);
}

void xCDetectorGo::SetAdditionalDetectConditionGetter(xTAdditionalDetectConditionGetter getter)
{
    g_pAdditionalDetectConditionGetter = getter;
}

xCDetectorGo::xTAdditionalDetectConditionGetter xCDetectorGo::GetAdditionalDetectConditionGetter()
{
    return g_pAdditionalDetectConditionGetter;
}

xCDetectorGo::xCDetectorGo()
    : m_pTarget(*this, xSGoPtrContext::eDefault), m_oTargetEnters(*this), m_oTargetIsIn(*this),
      m_oTargetLeaves(*this)
{
}

bool xCDetectorGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt16 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_v3InitialPos.Serialize(serializer, nullptr) || !m_qInitialRot.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_bInitiallyActive, ""))
        return false;
    if (!bSaving && uMinor == 0)
    {
        // Minor 0 stored a box between the initially-active flag and the target. It is read into a
        // local and dropped, which brings the reader to the target.
        xCBox3 oDropped;
        if (!oDropped.Serialize(serializer, nullptr))
            return false;
    }
    if (!m_pTarget.Serialize(serializer, "") || !xLogicSignals::Serialize(serializer, m_oTargetEnters) ||
        !xLogicSignals::Serialize(serializer, m_oTargetIsIn) || !xLogicSignals::Serialize(serializer, m_oTargetLeaves))
        return false;
    if (uMinor >= 1 && !m_oExtent.Serialize(serializer, nullptr))
        return false;
    return uMinor < 2 || serializer.Serialize(m_bAutoDeactivate, "");
}

void xCDetectorGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xLogicSignals::Register(*this, {&m_oTargetEnters, &m_oTargetIsIn, &m_oTargetLeaves});
    // Lets drawing and GetPos use the placed transform before the game starts.
    _ResetCurrentTransform();
}

void xCDetectorGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oTargetEnters, &m_oTargetIsIn, &m_oTargetLeaves});
    m_pTarget.SceneChanged();
}

void xCDetectorGo::OnGameUnregister()
{
    xCGameObject::OnGameUnregister();
    xLogicSignals::Unregister({&m_oTargetEnters, &m_oTargetIsIn, &m_oTargetLeaves});
}

void xCDetectorGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    xLogicSignals::Check(*this, kind, report, {&m_oTargetEnters, &m_oTargetLeaves, &m_oTargetIsIn});
}

void xCDetectorGo::GameStart()
{
    xCGameObject::GameStart();
    // Asked before the target resolves: the getter sees a target only when
    // an earlier registration step resolved it.
    if (g_pAdditionalDetectConditionGetter)
        m_pAdditionalCondition = g_pAdditionalDetectConditionGetter(*this);
    // Cleared before deciding; a start without a stop first leaves the step it is in.
    if (m_bActive)
        _Deactivate();
    _ResetCurrentTransform();
    m_pTarget._TryToResolve();
    // Activation comes last, when the transform, condition and target are in place for the first
    // detection step. m_bInside is not cleared, so a target that was inside before a restart and
    // still is gives the is-in signal without a new enter.
    if (m_bInitiallyActive)
        _Activate();
}

void xCDetectorGo::GameStop()
{
    // The step is left first, before the target and the condition that detection reads are
    // dropped. GameStart fetches both again.
    if (m_bActive)
        _Deactivate();
    m_pTarget.Unresolve();
    m_pAdditionalCondition = nullptr;
    xCGameObject::GameStop();
}

void xCDetectorGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    xCImDrawOpt oOpt = info.m_oDrawOpt;
    if (info.m_bRunTimeState)
        oOpt.m_oColor = !m_bActive ? xColors::Gray : (m_bInside ? xColors::Green : xColors::Yellow);
    else
    {
        renderer.DrawIcon(*GetMetaClass(), m_v3CurrentPos, 0.0f, xEMetaIconType::eNormal);
        oOpt.m_oColor = xColors::Orange;
    }
    m_oExtent.DebugDraw3d(renderer, _GetCurrentMatrix(), oOpt);
}

void xCDetectorGo::GetWorldOBox(xCOBox3& box) const
{
    box.m_m4Transform = _GetCurrentMatrix();
    box.m_b3Box = xCBox3::Inverted;
    m_oExtent.ExtendBounding(box.m_b3Box);
}

xIMetaType const* xCDetectorGo::GetGoStateType() const { return xCTRegisterClass<xCGoStateDetectorGo>::MetaClass(); }

void xCDetectorGo::SaveGoState(xIGoState& state) const
{
    if (xCGoStateDetectorGo* const pState = dynamic_cast<xCGoStateDetectorGo*>(&state))
        pState->m_bActive = m_bActive;
}

void xCDetectorGo::LoadGoState(xIGoState const& state)
{
    xCGoStateDetectorGo const* const pState = dynamic_cast<xCGoStateDetectorGo const*>(&state);
    // A state of another type is ignored. Returning on an equal flag keeps _Activate from joining
    // a step the detector is already in.
    if (!pState || pState->m_bActive == m_bActive)
        return;
    if (pState->m_bActive)
        _Activate();
    else
        _Deactivate();
}

void xCDetectorGo::SetInitialPos(xCVec3 const& pos)
{
    m_v3InitialPos = pos;
    m_v3CurrentPos = pos;
}

void xCDetectorGo::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    SetCurrentRotation(rot);
}

// Detection, drawing and bounds read the axes, not the quaternion, so a rotation written past this
// method would leave them at the old orientation.
void xCDetectorGo::SetCurrentRotation(xCQuaternion const& rot)
{
    m_qCurrentRot = rot;
    _ComputeAxes();
}

void xCDetectorGo::GameUpdateDetector(xSTime const&)
{
    if (m_bActive)
        _DetectAndNotify();
}

// Compares this step's answer with the last one. For the answers no, yes, yes, no, starting from
// outside, the four steps fire nothing, then enter and is-in, then is-in, then leave.
void xCDetectorGo::_DetectAndNotify()
{
    bool const bInside = _Detect();
    if (bInside && m_bInside)
        _TargetIsIn();
    else if (bInside)
    {
        _TargetEnters();
        _TargetIsIn();
        // Reached on the entering step alone, after both signals. The inside flag set below
        // outlives the deactivation: once detection is enabled again, a target still inside gives
        // is-in, and one that has gone gives leave.
        if (m_bAutoDeactivate)
            _Deactivate();
    }
    else if (m_bInside)
        _TargetLeaves();
    // Stored after the signals, so while they fire m_bInside still holds the previous answer:
    // false during enter, true during leave.
    m_bInside = bInside;
}

bool xCDetectorGo::_Detect() const
{
    xCGameObject const* const pTarget = m_pTarget.GetResolved();
    // An unresolved target counts as outside, so losing it while it was inside produces a leave
    // signal on the next step.
    if (!pTarget)
        return false;
    xCVec3 const vOffset = pTarget->GetPos() - m_v3CurrentPos;
    // Dot products with the unit axes undo the rotation. With the detector at (10, 0, 0) and axes
    // X (0, 0, 1), Y (0, 1, 0), Z (-1, 0, 0), a target at (10, 0, 2) has the offset (0, 0, 2) and
    // the local position (2, 0, 0).
    xCVec3 const vLocal(vOffset.Dot(m_v3AxisX), vOffset.Dot(m_v3AxisY), vOffset.Dot(m_v3AxisZ));
    if (!m_oExtent.ContainsPoint(vLocal))
        return false;
    // The condition can only narrow the volume test: it is not asked about a target outside, and
    // null accepts.
    return !m_pAdditionalCondition || m_pAdditionalCondition(*this, *pTarget);
}

void xCDetectorGo::_TargetEnters() { xLogicSignals::Fire(m_oTargetEnters, *this); }

void xCDetectorGo::_TargetIsIn() { xLogicSignals::Fire(m_oTargetIsIn, *this); }

void xCDetectorGo::_TargetLeaves() { xLogicSignals::Fire(m_oTargetLeaves, *this); }

// Callers make sure the detector is inactive first, since nothing here prevents a second join.
// Without a scene the flag is set but no step is joined.
void xCDetectorGo::_Activate()
{
    m_bActive = true;
    if (xCGameScene* const pScene = GetScene())
        xTDetectorStep::Join(pScene->GrabScheduler(), *this);
}

void xCDetectorGo::_Deactivate(bool)
{
    if (xCGameScene* const pScene = GetScene())
        xTDetectorStep::Leave(pScene->GrabScheduler(), *this);
    m_bActive = false;
}

void xCDetectorGo::Sc_EnableDetection()
{
    if (!m_bActive)
        _Activate();
}

void xCDetectorGo::Sc_DisableDetection()
{
    if (m_bActive)
        _Deactivate();
}

xCTypedPtr xCDetectorGo::Sc_GetTarget() const
{
    xCGameObject* const pTarget = m_pTarget.GetResolved();
    return pTarget ? xCTypedPtr(pTarget, pTarget->GetMetaClass()) : xCTypedPtr();
}

void xCDetectorGo::_ResetCurrentTransform()
{
    m_v3CurrentPos = m_v3InitialPos;
    SetCurrentRotation(m_qInitialRot);
}

void xCDetectorGo::_ComputeAxes() { m_qCurrentRot.ComputeBase(m_v3AxisX, m_v3AxisY, m_v3AxisZ); }

// Takes a local point p to p.x * X + p.y * Y + p.z * Z + position, the inverse of the change of
// frame in _Detect, so the drawn volume has the placement that is tested.
xCMatrix4 xCDetectorGo::_GetCurrentMatrix() const
{
    xCMatrix4 oMatrix;
    oMatrix.SetRow(0, m_v3AxisX);
    oMatrix.SetRow(1, m_v3AxisY);
    oMatrix.SetRow(2, m_v3AxisZ);
    oMatrix.SetTranslation(m_v3CurrentPos);
    return oMatrix;
}
