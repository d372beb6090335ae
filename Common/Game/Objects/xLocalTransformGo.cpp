// The local transform: its reflection, the offset setters, the per-scene step
// and the life cycle that resets the offset and joins or leaves the step.
#include "Common/Game/Objects/xLocalTransformGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"

// Drives a target object's current transform from this object's placement combined with a local
// offset. The setters store a new value and raise a translation or rotation mark; the scheduled
// step later reads the marks and writes to the target. An object takes part in the step only
// between a successful _Join and the next _Leave, which deactivation, game stop, unregistering and
// destruction all go through. Marks raised while it is inactive are kept, and the first step that
// finds a target serves them.
xREGISTER_CLASS(xCLocalTransformGo);

namespace
{
using xTLocalTransformStep =
    xCTGameAtomStep<xCLocalTransformGo, &xCLocalTransformGo::_ApplyTransform, xGameAtomSteps::LocalTransformGo>;
}

void xCLocalTransformGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Local transform"_xs).Version(1, 0);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_ATTRIBUTE(oClass, 120078291u, m_bActiveOnStart);
    xMETA_ATTRIBUTE(oClass, 120078292u, m_pLocalTransformedGo);
    xMETA_ATTRIBUTE(oClass, 120078293u, m_v3InitLocalTranslation).SetUnit(xCUnit::M);
    xMETA_ATTRIBUTE(oClass, 120078294u, m_qInitLocalRotation);
    xMETA_METHOD(oClass, 120078280u, Sc_IsActive);
    xMETA_METHOD(oClass, 120078281u, Sc_ToggleActivation);
    xMETA_METHOD(oClass, 120078282u, Sc_SetActive, "Active"_xs);
    xMETA_METHOD(oClass, 120078283u, Sc_Activate);
    xMETA_METHOD(oClass, 120078284u, Sc_Deactivate);
    xMETA_METHOD(oClass, 120078285u, Sc_SetLocalTranslationX, "Distance"_xs).SetHelp("In meters"_xs);
    xMETA_METHOD(oClass, 120078286u, Sc_SetLocalTranslationY, "Distance"_xs).SetHelp("In meters"_xs);
    xMETA_METHOD(oClass, 120078287u, Sc_SetLocalTranslationZ, "Distance"_xs).SetHelp("In meters"_xs);
    xMETA_METHOD(oClass, 120078288u, Sc_SetLocalRotationX, "Angle"_xs).SetHelp("In degrees"_xs);
    xMETA_METHOD(oClass, 120078289u, Sc_SetLocalRotationY, "Angle"_xs).SetHelp("In degrees"_xs);
    xMETA_METHOD(oClass, 120078290u, Sc_SetLocalRotationZ, "Angle"_xs).SetHelp("In degrees"_xs);
}

xCLocalTransformGo::xCLocalTransformGo() : m_pLocalTransformedGo(*this, xSGoPtrContext::eDefault) {}

// The step was joined with this very object, so it has to be left before the object's memory goes.
xCLocalTransformGo::~xCLocalTransformGo() { _Leave(); }

bool xCLocalTransformGo::Serialize(xISerializer& serializer)
{
    // One chain serves both reading and writing, so changing its order changes the stored form.
    // The first failure ends it and leaves the current offset as it was.
    if (!xCPosRotGo::Serialize(serializer) || !m_pLocalTransformedGo.Serialize(serializer, nullptr) ||
        !m_v3InitLocalTranslation.Serialize(serializer, nullptr) ||
        !m_qInitLocalRotation.Serialize(serializer, nullptr) || !serializer.Serialize(m_bActiveOnStart, nullptr))
        return false;
    if (!serializer.IsSaving())
        _ResetLocalOffset();
    return true;
}

void xCLocalTransformGo::OnGameRegister()
{
    xCDynPosRotGo::OnGameRegister();
    m_pLocalTransformedGo._TryToResolve();
}

void xCLocalTransformGo::OnPostGameRegister()
{
    xCDynPosRotGo::OnPostGameRegister();
    m_pLocalTransformedGo.SceneChanged();
}

void xCLocalTransformGo::OnGameUnregister()
{
    // Leaving comes first because _Leave takes the scheduler from GetScene; with no scene it would
    // clear the active flag and leave the step's own entry in place.
    _Leave();
    m_pLocalTransformedGo.Unresolve();
    xCDynPosRotGo::OnGameUnregister();
}

void xCLocalTransformGo::GameStart()
{
    xCDynPosRotGo::GameStart();
    _ResetLocalOffset();
    // _ResetLocalOffset assigns the fields without raising marks, so both are raised here to make
    // the first step place the target even if nothing has moved.
    m_bTranslationDirty = true;
    m_bRotationDirty = true;
    if (m_bActiveOnStart)
        Sc_Activate();
}

void xCLocalTransformGo::GameStop()
{
    _Leave();
    _ResetLocalOffset();
    xCDynPosRotGo::GameStop();
}

void xCLocalTransformGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // Shows where the offset puts the target, computed afresh from the current values, so it is
    // drawn even while inactive or without a target.
    xCMatrix4 m4Target = xCMatrix4::Identity;
    m4Target.SetOrientation(_CompteTransformedRot());
    m4Target.SetTranslation(_CompteTransformedPos());
    renderer.DrawMatrix(m4Target, 1.0f, 0.3f, info.m_oDrawOpt);
}

void xCLocalTransformGo::SetPos(xCVec3 const& pos)
{
    if (pos == GetPos())
        return;
    xCDynPosRotGo::SetPos(pos);
    m_bTranslationDirty = true;
}

void xCLocalTransformGo::SetRot(xCQuaternion const& rot)
{
    if (rot == GetRot())
        return;
    xCDynPosRotGo::SetRot(rot);
    m_bRotationDirty = true;
}

void xCLocalTransformGo::Sc_ToggleActivation()
{
    if (m_bActive)
        Sc_Deactivate();
    else
        Sc_Activate();
}

void xCLocalTransformGo::Sc_SetActive(bool active)
{
    if (active == m_bActive)
        return;
    if (active)
        Sc_Activate();
    else
        Sc_Deactivate();
}

void xCLocalTransformGo::Sc_Activate()
{
    // Without a target the request is dropped, not remembered: an object with m_bActiveOnStart set
    // whose target is unresolved at GameStart stays inactive until a later call.
    if (m_bActive || !GetTarget())
        return;
    _Join();
}

void xCLocalTransformGo::Sc_Deactivate() { _Leave(); }

void xCLocalTransformGo::Sc_SetLocalTranslationX(float distance)
{
    SetCurLocalTranslation(xCVec3(distance, m_v3CurLocalTranslation.m_fY, m_v3CurLocalTranslation.m_fZ));
}

void xCLocalTransformGo::Sc_SetLocalTranslationY(float distance)
{
    SetCurLocalTranslation(xCVec3(m_v3CurLocalTranslation.m_fX, distance, m_v3CurLocalTranslation.m_fZ));
}

void xCLocalTransformGo::Sc_SetLocalTranslationZ(float distance)
{
    SetCurLocalTranslation(xCVec3(m_v3CurLocalTranslation.m_fX, m_v3CurLocalTranslation.m_fY, distance));
}

void xCLocalTransformGo::Sc_SetLocalRotationX(float angle) { _SetLocalRotationAxis(0, angle); }
void xCLocalTransformGo::Sc_SetLocalRotationY(float angle) { _SetLocalRotationAxis(1, angle); }
void xCLocalTransformGo::Sc_SetLocalRotationZ(float angle) { _SetLocalRotationAxis(2, angle); }

void xCLocalTransformGo::SetCurLocalTranslation(xCVec3 const& translation)
{
    if (translation == m_v3CurLocalTranslation)
        return;
    m_v3CurLocalTranslation = translation;
    m_bTranslationDirty = true;
}

void xCLocalTransformGo::SetCurLocalRotation(xCQuaternion const& rotation)
{
    if (rotation == m_qCurLocalRotation)
        return;
    m_qCurLocalRotation = rotation;
    m_bRotationDirty = true;
}

void xCLocalTransformGo::SetCurLocalRotation(xCVec3 const& eulerRadians)
{
    xCQuaternion qRotation;
    qRotation.SetFromEuler(eulerRadians);
    // Going through the quaternion overload keeps the comparison and the mark in one place.
    SetCurLocalRotation(qRotation);
}

xCVec3 xCLocalTransformGo::_CompteTransformedPos() const
{
    // The offset is turned into world axes before it is added. With the pivot at (10, 0, 0) turned
    // 180 degrees about Y, an offset of (0, 0, 2) becomes (0, 0, -2) and the target stands at (10,
    // 0, -2).
    return GetPos() + GetRot().TransformVector(m_v3CurLocalTranslation);
}

xCQuaternion xCLocalTransformGo::_CompteTransformedRot() const { return GetRot() * m_qCurLocalRotation; }

void xCLocalTransformGo::_ApplyTransform(xSTime const&)
{
    xCGameObject* const pTarget = GetTarget();
    // The marks stay raised, so the pending values are written once a target resolves.
    if (!pTarget)
        return;
    if (m_bTranslationDirty)
    {
        // Cleared before the write, so that a mark raised while the target is being moved survives
        // for the next step.
        m_bTranslationDirty = false;
        pTarget->SetCurPos(_CompteTransformedPos());
    }
    if (m_bRotationDirty)
    {
        m_bRotationDirty = false;
        pTarget->SetCurRot(_CompteTransformedRot());
    }
}

xCGameObject* xCLocalTransformGo::GetTarget() const
{
    xCGameObject* const pTarget = m_pLocalTransformedGo.GetTarget();
    // An object chosen as its own target counts as having none, so it can neither activate on
    // itself nor feed its result back into its own placement.
    return pTarget == this ? nullptr : pTarget;
}

void xCLocalTransformGo::_Join()
{
    xCGameScene* const pScene = GetScene();
    if (!pScene)
        return;
    // The flag follows the scheduler's answer: m_bActive means that the step holds this object,
    // and _Leave relies on that.
    if (xTLocalTransformStep::Join(pScene->GrabScheduler(), *this))
        m_bActive = true;
}

void xCLocalTransformGo::_Leave()
{
    if (!m_bActive)
        return;
    // Cleared whether or not a scene is found, so repeated calls end at the test above.
    m_bActive = false;
    if (xCGameScene* const pScene = GetScene())
        xTLocalTransformStep::Leave(pScene->GrabScheduler(), *this);
}

void xCLocalTransformGo::_ResetLocalOffset()
{
    m_v3CurLocalTranslation = m_v3InitLocalTranslation;
    m_qCurLocalRotation = m_qInitLocalRotation;
}

void xCLocalTransformGo::_SetLocalRotationAxis(unsigned axis, float degrees)
{
    // The angles are taken back from the quaternion, one is replaced and the rotation is rebuilt.
    // The other two are whatever the decomposition yields, which need not be the numbers set
    // earlier. An angle of 90 degrees is stored as about 1.5708 radians.
    xCVec3 vEuler = m_qCurLocalRotation.ComputeEuler();
    float const fRadians = degrees * c_fDegToRad;
    if (axis == 0)
        vEuler.m_fX = fRadians;
    else if (axis == 1)
        vEuler.m_fY = fRadians;
    else
        vEuler.m_fZ = fRadians;
    SetCurLocalRotation(vEuler);
}
