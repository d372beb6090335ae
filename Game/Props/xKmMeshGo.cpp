// The game mesh: stored form of every minor, the highlight, the collision
// and its visibility rule, the controller record and the level check.
#include "Game/Props/xKmMeshGo.h"

#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Game/Lights/xBaseLightGo.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Game/Lights/xGoCptLight.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/App/xKmIcons.h"

#include <cmath>
#include <limits>

xREGISTER_CLASS(xCKmMeshGo);
xREGISTER_CLASS(xCKmMeshGoState);

void xCKmMeshGoState::StaticConstructor(xCMetaClass& meta)
{
    // These attributes describe the state to reflection; Serialize below reads and writes the same
    // fields by hand, so a new field has to be added in both places.
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM mesh state"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x082E197C, m_rrAnim);
    xMETA_ATTRIBUTE(oClass, 0x082E197D, m_fAnimTime);
    xMETA_ATTRIBUTE(oClass, 0x082E197E, m_bHilightActive);
}

bool xCKmMeshGoState::Serialize(xISerializer& serializer)
{
    if (!xCGoStateStaticMesh::Serialize(serializer) || !m_rrAnim.Serialize(serializer, "") ||
        !serializer.Serialize(m_fAnimTime, ""))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout; loading follows the minor the data was written with. A
    // minor 0 state holds no highlight, so the flag keeps the value it had, false in a fresh
    // object.
    unsigned const u = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || u >= 1) && !serializer.Serialize(m_bHilightActive, ""))
        return false;
    // Equality is meant here, not "at least": minor 3 dropped the four values again, and reading
    // them from a later state would consume data that belongs to whatever follows.
    if (!bSaving && u == 2)
        return serializer.Serialize(m_bSaveRuntimePosition, "") && m_v3RuntimePosition.Serialize(serializer, "") &&
               serializer.Serialize(m_bSaveRuntimeOrientation, "") && m_qRuntimeOrientation.Serialize(serializer, "");
    return true;
}

void xCKmMeshGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM mesh"_xs).Icon(xIcons::KmMesh).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 0x068A0AAB, Sc_SetCollisionActive, "Active"_xs).SetHelp("Activate the collision"_xs);
    xMETA_METHOD(oClass, 0x068A0AAD, Sc_IsCollisionActive).SetHelp("Get whether the collision is active or not"_xs);
    xMETA_METHOD(oClass, 0x068A0AAF, Sc_ActiveateCollision);
    xMETA_METHOD(oClass, 0x068A0AB0, Sc_DeactiveateCollision);
    xMETA_METHOD(oClass, 0x068A0AB1, Sc_ActivateHighlight);
    xMETA_METHOD(oClass, 0x068A0AB2, Sc_DeactivateHighlight);
    xMETA_METHOD(oClass, 0x068A0AB3, Sc_ToggleHighlight);
}

// The collision is a member and not a separate allocation, so the component list holds an object
// whose lifetime is tied to this mesh.
xCKmMeshGo::xCKmMeshGo() : m_pAttachedLight(*this, xSGoPtrContext::eDefault)
{
    m_pAttachedLight.ClearTargetName();
    AddExistingComponent(m_oCollision, "Collision"_xs);
}

// The destructor's body runs before the members are destroyed, so the collision leaves the
// component list while it still exists.
xCKmMeshGo::~xCKmMeshGo() { RemoveComponent(m_oCollision); }

// Saving writes only the current minor, while loading accepts the older layouts too. A failed read
// returns at once and leaves the fields read before it changed, so the caller must not use the
// object after false.
bool xCKmMeshGo::Serialize(xISerializer& serializer)
{
    if (!xCStaticMeshGO::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    unsigned const u = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // True for a group that the data holds. Loading minor 4 reads groups 1 to 4 and skips 5 and 6,
    // whose fields keep their constructed values; saving passes each test, so the groups must stay
    // in this order.
    auto const held = [&](unsigned minor) { return bSaving || u >= minor; };
    if (!bSaving && u == 0)
    {
        // Old data carried a light of its own; the attached light replaced it.
        xCGoCptOmniLight oDropped;
        if (!serializer.Serialize(oDropped, ""))
            return false;
    }
    if (!m_rrMeshAnim.Serialize(serializer, "") || !serializer.Serialize(m_sLightBoneName, "") ||
        !serializer.Serialize(m_fAnimPlaySpeed, "") || !m_v3LightBoneOffset.Serialize(serializer, ""))
        return false;
    if (held(1) && !m_pAttachedLight.Serialize(serializer, ""))
        return false;
    if (held(2) && !serializer.Serialize(m_oExtraGeometry, ""))
        return false;
    if (held(3) && (!serializer.Serialize(m_oCollision, "") || !serializer.Serialize(m_bPlayAnimOnStart, "") ||
                    !serializer.Serialize(m_sCollisionBoneName, "")))
        return false;
    if (held(4) && !serializer.Serialize(m_bCollisionFollowsVisibility, ""))
        return false;
    if (held(5))
    {
        // The flag has no field any more. It is saved as false and dropped on loading, which keeps
        // the highlight group after it at its place in the data.
        bool bIgnored = false;
        if (!serializer.Serialize(bIgnored, ""))
            return false;
    }
    if (held(6) && (!_xSerializeFixedArray(serializer, m_aHilightMaterials, c_uHilightCount, "") ||
                    !serializer.Serialize(m_bHilightOnStart, "")))
        return false;
    // Only minor 7 data carries these two flags. The test is therefore not held(7), which would
    // also write them on saving and expect them in minor 8.
    if (!bSaving && u == 7 &&
        (!serializer.Serialize(m_bSaveRuntimePosition, "") || !serializer.Serialize(m_bSaveRuntimeOrientation, "")))
        return false;
    return true;
}

void xCKmMeshGo::OnGameRegister()
{
    xCStaticMeshGO::OnGameRegister();
    if (!m_rrMeshAnim.IsEmpty())
        m_hMeshAnim = xCAnimation::Request(m_rrMeshAnim, xCRscRequest::Default);
    // The bone indices come first because the placing of the light and the collision reads them;
    // in the other order the collision would take the initial transform even with a valid bone
    // name.
    _ResolveBones();
    _UpdateAttachedObjects();
    // Empty slots are skipped and keep a null handle. The handles hold the requested materials
    // until OnGameUnregister, while the geometry itself is given the references.
    for (unsigned i = 0; i < c_uHilightCount; ++i)
        if (!m_aHilightMaterials[i].IsEmpty())
            m_ahHilightMaterials[i] = xCMaterial::Request(m_aHilightMaterials[i], xCRscRequest::Default);
    // The flag is set directly, not through SetHilightActive, which returns early when the value
    // is unchanged and would then leave the overrides from before registration in place.
    m_bHilightActive = m_bHilightOnStart;
    _ApplyHilight();
}

void xCKmMeshGo::OnPostGameRegister()
{
    xCStaticMeshGO::OnPostGameRegister();
    // The pointer is unresolved first so that the lookup starts afresh and does not keep a light
    // found earlier.
    m_pAttachedLight.Unresolve();
    m_pAttachedLight._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
}

void xCKmMeshGo::OnGameUnregister()
{
    m_hMeshAnim = xCTResourcePtr<xCAnimation>();
    for (xCTResourcePtr<xCMaterial>& rHandle : m_ahHilightMaterials)
        rHandle = xCTResourcePtr<xCMaterial>();
    // The overrides are taken off the geometry before the base unregisters. The flag is left
    // alone, since the next registration sets it from m_bHilightOnStart.
    m_oGeometry.SetExternalMaterialOverrides(nullptr, 0);
    xCStaticMeshGO::OnGameUnregister();
}

void xCKmMeshGo::GameStart()
{
    xCStaticMeshGO::GameStart();
    // The start animation loops from time 0 without a blend, at the stored speed. The base's
    // PlayAnim is called directly, so a speed of 0 or less also starts at 0 and not from the end,
    // as this class's own PlayAnim would.
    if (m_bPlayAnimOnStart && !m_rrMeshAnim.IsEmpty() && m_oGeometry.IsAnimated())
        xCStaticMeshGO::PlayAnim(m_rrMeshAnim,
                                 xCAnimPlayParam(true, xSRootMotion::eNone, 0.0f, m_fAnimPlaySpeed,
                                                 -std::numeric_limits<float>::max()),
                                 0.0f);
    // The start clears the highlight; its materials go with it so that the
    // flag and what is drawn never disagree.
    m_bHilightActive = false;
    _ApplyHilight();
}

void xCKmMeshGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCStaticMeshGO::GameCheck(kind, report);
    // An empty light is a valid setup and gives no entry; only a light that is set but cannot be
    // found is reported, and only for check kind 0.
    if (kind == xSGameCheck::EType(0) && !m_pAttachedLight.IsEmpty() && !m_pAttachedLight.TestResolve())
        report.AddEntry(xSGameReportLevel::eWarning, "Cannot resolve light"_xs, 0u, static_cast<xIGameAtom const*>(this));
}

void xCKmMeshGo::SetVisible(bool visible)
{
    xCStaticMeshGO::SetVisible(visible);
    // Hiding the mesh does not clear the highlight flag, so the materials are applied again from
    // the same flag whichever way the visibility goes.
    _ApplyHilight();
    // This overwrites any state set through SetColActive: a collision that a script switched off
    // comes back with SetVisible(true) unless m_bCollisionFollowsVisibility is off.
    if (m_bCollisionFollowsVisibility)
        m_oCollision.SetActive(visible);
}

void xCKmMeshGo::SetPos(xCVec3 const& pos)
{
    xCStaticMeshGO::SetPos(pos);
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(GetRot(), GetScale());
    // The base's position is asked for by name because this class's GetPos may answer with the
    // collision bone. With the mesh at (10, 0, 0) and the bone 2 above it, the override would give
    // (10, 2, 0) and shift the collision by the bone's offset.
    oMatrix.SetTranslation(xCStaticMeshGO::GetPos());
    m_oCollision.SetTransform(oMatrix);
}

void xCKmMeshGo::SetRot(xCQuaternion const& rot)
{
    xCStaticMeshGO::SetRot(rot);
    // The position has not changed, but SetTransform takes a whole matrix, so it is built again
    // from rotation, scale and the base's position just as in SetPos.
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(GetRot(), GetScale());
    oMatrix.SetTranslation(xCStaticMeshGO::GetPos());
    m_oCollision.SetTransform(oMatrix);
}

// With a known collision bone this is not the inverse of SetPos: after SetPos(p) it returns the
// bone's place in the current pose, which need not be p. Code that moves the mesh relative to
// itself should start from the base's position.
xCVec3 xCKmMeshGo::GetPos() const
{
    xCMatrix4 oBone;
    if (_GetBoneWorldMatrix(m_iCollisionBone, oBone))
        return oBone.GetTranslation();
    return xCStaticMeshGO::GetPos();
}

void xCKmMeshGo::SetInitialPos(xCVec3 const& pos)
{
    xCStaticMeshGO::SetInitialPos(pos);
    // Before registration the bones are not resolved, and OnGameRegister places the attached
    // objects itself, so there is nothing to do yet.
    if (IsRegistered())
        _UpdateAttachedObjects();
}

void xCKmMeshGo::SetInitialRot(xCQuaternion const& rot)
{
    xCStaticMeshGO::SetInitialRot(rot);
    if (IsRegistered())
        _UpdateAttachedObjects();
}

void xCKmMeshGo::_ResolveBones()
{
    // Both indices are reset before the checks, so that an early return or an empty name leaves
    // -1, which _GetBoneWorldMatrix refuses, and no index from a former skeleton survives.
    m_iLightBone = m_iCollisionBone = -1;
    xCAnimGraphic3dObject const* const pObject = m_oGeometry.IsAnimated() ? m_oGeometry.GetAnimObject() : nullptr;
    if (!pObject || !m_oGeometry.GetNode() || pObject->GetSkeleton().IsNull())
        return;
    if (!m_sLightBoneName.IsEmpty())
        m_iLightBone = pObject->GetSkeleton()->FindBoneId(m_sLightBoneName);
    if (!m_sCollisionBoneName.IsEmpty())
        m_iCollisionBone = pObject->GetSkeleton()->FindBoneId(m_sCollisionBoneName);
}

bool xCKmMeshGo::_GetBoneWorldMatrix(int bone, xCMatrix4& out) const
{
    xCBasic3dGraphNode const* const pNode = m_oGeometry.GetNode();
    xCAnimGraphic3dObject const* const pObject = m_oGeometry.IsAnimated() ? m_oGeometry.GetAnimObject() : nullptr;
    // The sign is checked here because the index is cast to unsigned below. On false the output
    // matrix is not written, so callers must test the result before using it.
    if (bone < 0 || !pNode || !pObject)
        return false;
    xCWorldAnimPose const& rPose = pObject->GetPoseInUse();
    if (unsigned(bone) >= rPose.m_vm4Matrices.GetCount())
        return false;
    // The pose's matrices are relative to the mesh, so the node's world matrix brings them into
    // the world. It must be up to date, which is why _UpdateAttachedObjects computes it first.
    out.Mul(pNode->GetWorldMatrix(), rPose.m_vm4Matrices[unsigned(bone)]);
    return true;
}

void xCKmMeshGo::_UpdateAttachedObjects()
{
    xCBasic3dGraphNode* const pNode = m_oGeometry.GetNode();
    // Without a node no bone has a world matrix, so the light stays where it is and the collision
    // takes the initial transform.
    if (!pNode)
    {
        _ApplyCollisionTransform();
        return;
    }
    // The node's matrix is brought up to date for the collision as well:
    // at registration the light is not resolved yet, and a stale matrix put
    // the collision at the bone's place around the world's origin.
    pNode->ComputeWorldTransform();
    xCMatrix4 oBone;
    if (xCBaseLightGo* const pLight = m_pAttachedLight.GetResolved(); pLight && m_iLightBone >= 0)
    {
        // The offset is given in the bone's own space and turns with it. The light gets a position
        // once per call, from the pose in use at that moment; playing an animation does not move
        // it from here.
        if (_GetBoneWorldMatrix(m_iLightBone, oBone))
            pLight->SetInitialPos(oBone.TransformPoint(m_v3LightBoneOffset));
    }
    if (_GetBoneWorldMatrix(m_iCollisionBone, oBone))
        m_oCollision.SetTransform(oBone);
    else
        _ApplyCollisionTransform();
}

xIMetaType const* xCKmMeshGo::GetGoStateType() const { return xCTRegisterClass<xCKmMeshGoState>::MetaClass(); }

void xCKmMeshGo::SaveGoState(xIGoState& state) const
{
    xCStaticMeshGO::SaveGoState(state);
    // A state of another type still gets the base's part, and the fields of this class are
    // skipped.
    xCKmMeshGoState* const pState = dynamic_cast<xCKmMeshGoState*>(&state);
    if (!pState)
        return;
    xCAnimGraphic3dObject const* const pObject = m_oGeometry.IsAnimated() ? m_oGeometry.GetAnimObject() : nullptr;
    // Without a current animation the state's reference is not touched; in a fresh state it stays
    // empty, and LoadGoState then leaves the mesh's animation alone.
    if (pObject && pObject->GetBlendNode().HasCurrentAnimation())
    {
        xCAnimBlendNode const& rNode = pObject->GetBlendNode();
        xCTResourcePtr<xCAnimation> const& rAnim = rNode.GetCurrentPlay().m_pAnimation;
        pState->m_rrAnim = rAnim->ComputeResourceRef();
        pState->m_rrAnim.SetResourceClass(xCTRegisterClass<xCAnimation>::MetaClass());
        pState->m_fAnimTime = rNode.GetAnimationTime(rAnim);
    }
    pState->m_bHilightActive = m_bHilightActive;
}

void xCKmMeshGo::LoadGoState(xIGoState const& state)
{
    xCStaticMeshGO::LoadGoState(state);
    xCKmMeshGoState const* const pState = dynamic_cast<xCKmMeshGoState const*>(&state);
    if (!pState)
        return;
    // The saved pose, frozen at its time; a damaged time is the animation's start.
    float fTime = pState->m_fAnimTime;
    if (!std::isfinite(fTime))
    {
        xLog(xSLogLevel::Error, "xKmMeshGo", "the saved animation time of the mesh '%s' is not finite: 0 is used",
             GetGoName().Sz());
        fTime = 0.0f;
    }
    // The animation starts at the saved time with speed 0, no loop and no blend, so the pose
    // appears at once and stays. StopAnim runs only when the animation did start, so a failure
    // does not freeze whatever else is playing.
    if (!pState->m_rrAnim.IsEmpty() && m_oGeometry.IsAnimated() &&
        xCStaticMeshGO::PlayAnim(
            pState->m_rrAnim,
            xCAnimPlayParam(false, xSRootMotion::eNone, fTime, 0.0f, -std::numeric_limits<float>::max()), 0.0f))
        StopAnim();
    SetHilightActive(pState->m_bHilightActive);
}

void xCKmMeshGo::StopAnim()
{
    // Only the speed changes. The animation stays current, so SaveGoState can still store it with
    // the time at which it stopped.
    if (xCAnimGraphic3dObject* const pObject = m_oGeometry.IsAnimated() ? m_oGeometry.GetAnimObject() : nullptr)
        pObject->GrabBlendNode().SetAnimationSpeed(0.0f);
}

void xCKmMeshGo::UiResetObjectToInitState()
{
    xCStaticMeshGO::UiResetObjectToInitState();
    if (xCAnimGraphic3dObject* const pObject = m_oGeometry.IsAnimated() ? m_oGeometry.GetAnimObject() : nullptr)
        pObject->SetAnimation(xCTResourcePtr<xCAnimation>(), true, xSRootMotion::eNone);
}

void xCKmMeshGo::SetHilightActive(bool active)
{
    if (active == m_bHilightActive)
        return;
    m_bHilightActive = active;
    _ApplyHilight();
}

bool xCKmMeshGo::PlayAnim(xCResourceRef const& animation, float startTime, float blendTime, bool loop, float speed)
{
    if (!m_oGeometry.IsAnimated() || animation.IsEmpty())
        return false;
    float fStart = startTime;
    // Written as a negation so that a NaN speed takes this branch as well as 0 and negative ones.
    // For a 3 s animation, a start time of 0.5 at speed -1 begins at 2.5 and runs towards 0. If
    // the request gives nothing, the start time is used as it is.
    if (!(speed > 0.0f))
    {
        xCTResourcePtr<xCAnimation> const pAnimation = xCAnimation::Request(animation, xCRscRequest::Default);
        if (!pAnimation.IsNull())
            fStart = pAnimation->GetDuration() - startTime;
    }
    return xCStaticMeshGO::PlayAnim(
        animation, xCAnimPlayParam(loop, xSRootMotion::eNone, fStart, speed, -std::numeric_limits<float>::max()),
        blendTime);
}

bool xCKmMeshGo::SetAnimPose(xCResourceRef const& animation, float time, bool loop)
{
    if (!m_oGeometry.IsAnimated() || animation.IsEmpty())
        return false;
    // The base is called directly because this class's PlayAnim counts the time from the end when
    // the speed is 0: a pose at 0.5 of a 3 s animation would show 2.5 instead.
    return xCStaticMeshGO::PlayAnim(
        animation, xCAnimPlayParam(loop, xSRootMotion::eNone, time, 0.0f, -std::numeric_limits<float>::max()), 0.0f);
}

void xCKmMeshGo::SetControllerActive(void const* controller, bool active)
{
    // The latest activation wins, and a release counts only from the present holder: after A then
    // B activate, A's release leaves B in control. The pointer is only compared, never
    // dereferenced, and not owned.
    if (active)
        m_pController = controller;
    else if (controller == m_pController)
        m_pController = nullptr;
}

void xCKmMeshGo::_ApplyHilight()
{
    // Pointer and count change together, null with 0 when off. The call depends on the flag alone
    // and can be repeated, so each change of the flag must be followed by it.
    m_oGeometry.SetExternalMaterialOverrides(m_bHilightActive ? m_aHilightMaterials : nullptr,
                                             m_bHilightActive ? c_uHilightCount : 0u);
}

void xCKmMeshGo::_ApplyCollisionTransform()
{
    // Without a known collision bone the collision stands on the initial
    // transform (no scale).
    xCMatrix4 oMatrix = xCMatrix4::Identity;
    oMatrix.SetOrientation(GetInitialRot(), xCVec3(1.0f, 1.0f, 1.0f));
    oMatrix.SetTranslation(GetInitialPos());
    m_oCollision.SetTransform(oMatrix);
}
