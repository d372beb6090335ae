// Bone attachment records: bone detection, bone evaluation and the attached
// object's transform.
#include "Common/Animation/Game/xGoBoneAttach.h"

#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Scene/x3dGraphNode.h"

// Finds a named bone on another object's animated geometry and turns its pose matrix into a world
// position or transform, which the attach record then writes to a second object. Registration
// resolves the references and caches the bone index with the animated object that has it;
// unregistration drops both. Evaluation goes through that cache but reads the pose anew on each
// call, so it follows the animation without another search. Initialize must give the references
// their owner before they are used, and Terminate ends them.
xREGISTER_CLASS(xCGoBoneFollow);
xREGISTER_CLASS(xCGoBoneAttach);

namespace
{
// Streams of a format minor above this one hold the record's format number.
constexpr xUInt16 c_u16FormatNumberFileMinor = 6;

// offset ⊗ rotation, the offset on the left.
xCQuaternion _HamiltonLeft(xCQuaternion const& q, xCQuaternion const& r)
{
    // The order matters. With q a quarter turn about X and r one about Y, the result is (0.5, 0.5,
    // 0.5, 0.5); swapping them gives Z = -0.5. An identity q returns r unchanged.
    xCQuaternion oOut;
    oOut.m_fX = q.m_fW * r.m_fX + q.m_fX * r.m_fW + q.m_fY * r.m_fZ - q.m_fZ * r.m_fY;
    oOut.m_fY = q.m_fW * r.m_fY + q.m_fY * r.m_fW + q.m_fZ * r.m_fX - q.m_fX * r.m_fZ;
    oOut.m_fZ = q.m_fW * r.m_fZ + q.m_fZ * r.m_fW + q.m_fX * r.m_fY - q.m_fY * r.m_fX;
    oOut.m_fW = q.m_fW * r.m_fW - q.m_fX * r.m_fX - q.m_fY * r.m_fY - q.m_fZ * r.m_fZ;
    return oOut;
}

// The node's world matrix of the animated object; identity without a node.
xCMatrix4 _NodeWorld(xCAnimGraphic3dObject const& object)
{
    xI3dGraphNode const* const pNode = object.GetNode();
    return pNode ? pNode->GetWorldMatrix() : xCMatrix4::Identity;
}
} // namespace

// ---------------------------------------------------------------------------
// The bone follow.

void xCGoBoneFollow::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Bone follow"_xs); }

void xCGoBoneFollow::Initialize(xIGoPtrOwner& owner) { m_pBoneOwner._SetOwner(&owner); }

void xCGoBoneFollow::Terminate() { m_pBoneOwner._Terminate(); }

bool xCGoBoneFollow::Serialize(xISerializer& serializer, char const*)
{
    return m_pBoneOwner.Serialize(serializer, "m_pBoneOwner") && serializer.Serialize(m_sBoneName, "m_sBoneName");
}

void xCGoBoneFollow::OnGameRegister()
{
    if (m_pBoneOwner._TryToResolve())
        _DetectBone(m_uBoneId, m_pAnimObject);
    else
        _ClearBone();
}

void xCGoBoneFollow::OnPostGameRegister()
{
    // Read before SceneChanged, so that a target gained during that call counts as new and gets a
    // bone search.
    bool const bHadObject = m_pBoneOwner.GetTarget() != nullptr;
    bool const bChanged = m_pBoneOwner.SceneChanged();
    if (!m_pBoneOwner.GetTarget())
    {
        _ClearBone();
        return;
    }
    // The cached bone is kept only if the target was already there, did not change and the bone
    // had been found. A search that failed in OnGameRegister is therefore repeated here.
    if (!bChanged && bHadObject && m_uBoneId != c_uNoBone)
        return;
    _DetectBone(m_uBoneId, m_pAnimObject);
}

void xCGoBoneFollow::OnGameUnregister()
{
    m_pBoneOwner.Unresolve();
    // The cached animated object is a plain pointer, so it must not stay behind once the owner is
    // released.
    _ClearBone();
}

bool xCGoBoneFollow::_DetectBone(unsigned& index, xCAnimGraphic3dObject const*& object) const
{
    // Callers pass m_uBoneId and m_pAnimObject themselves as outputs; resetting both first means a
    // failed search leaves no stale pair.
    index = c_uNoBone;
    object = nullptr;
    xCGameObject const* const pOwner = m_pBoneOwner.GetTarget();
    if (m_sBoneName.IsEmpty() || !pOwner)
        return false;
    for (xCGoComponent const* pComponent : pOwner->GetComponents())
    {
        auto const* const pGeometry = dynamic_cast<xCGoCptGeometry const*>(pComponent);
        xCAnimGraphic3dObject const* const pObject = pGeometry && pGeometry->IsAnimated() ? pGeometry->GetAnimObject() : nullptr;
        if (!pObject || pObject->GetSkeleton().IsNull())
            continue;
        int const iBone = pObject->GetSkeleton()->FindBoneId(m_sBoneName);
        // Tested before the cast: -1 would become c_uNoBone, but -2 would become 0xFFFFFFFE and
        // pass for a real index. The search goes on, as a later geometry may have the bone.
        if (iBone < 0)
            continue;
        index = unsigned(iBone);
        object = pObject;
        return true;
    }
    return false;
}

bool xCGoBoneFollow::CanEvaluateWorldTransform() const
{
    return m_pBoneOwner.GetTarget() && m_uBoneId != c_uNoBone && m_pAnimObject;
}

bool xCGoBoneFollow::_GetBoneMatrix(xCMatrix4& out) const
{
    if (!m_pAnimObject || m_uBoneId == c_uNoBone)
        return false;
    xCWorldAnimPose const& rPose = m_pAnimObject->GetPoseInUse();
    // The index comes from the skeleton, while the pose may hold fewer matrices: bone 12 in an
    // empty pose fails here instead of reading past the end.
    if (m_uBoneId >= rPose.m_vm4Matrices.GetCount())
        return false;
    out = rPose.m_vm4Matrices[m_uBoneId];
    return true;
}

xCVec3 xCGoBoneFollow::EvaluateWorldPosition(xCVec3 const& offset) const
{
    xCMatrix4 oBone;
    if (!_GetBoneMatrix(oBone))
        return xCVec3::Null;
    // The offset is added before the node's matrix and is not turned by the bone. A bone at (0, 1,
    // 0) with offset (0, 0.5, 0) gives (0, 1.5, 0) in model space, which the node then takes to
    // the world.
    return _NodeWorld(*m_pAnimObject).TransformPoint(oBone.GetTranslation() + offset);
}

void xCGoBoneFollow::EvaluateWorldTransform(xCMatrix4& matrix) const
{
    EvaluateWorldTransform(matrix, xCVec3::Null, xCQuaternion::Identity);
}

void xCGoBoneFollow::EvaluateWorldTransform(xCMatrix4& matrix, xCVec3 const& positionOffset,
                                            xCQuaternion const& rotationOffset) const
{
    xCMatrix4 oBone;
    xCGameObject const* const pOwner = m_pBoneOwner.GetTarget();
    if (!pOwner || !_GetBoneMatrix(oBone))
        return;
    xCMatrix4 oLocal = xCMatrix4::Identity;
    oLocal.SetOrientation(rotationOffset);
    oLocal.SetTranslation(positionOffset);
    // Built from the owner object's rotation and position, not from the drawable's node as in
    // EvaluateWorldPosition.
    xCMatrix4 oOwner = xCMatrix4::Identity;
    oOwner.SetOrientation(pOwner->GetRot());
    oOwner.SetTranslation(pOwner->GetPos());
    // Row vectors: p · L · B · O.
    xCMatrix4 oLocalBone;
    // Mul takes the transform applied last as its first argument, so this is L · B. The position
    // offset is thus turned by the bone, unlike in EvaluateWorldPosition.
    oLocalBone.Mul(oBone, oLocal);
    matrix.Mul(oOwner, oLocalBone);
}

void xCGoBoneFollow::_ClearBone()
{
    m_uBoneId = c_uNoBone;
    m_pAnimObject = nullptr;
}

// ---------------------------------------------------------------------------
// The bone attach.

void xCGoBoneAttach::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Bone attach"_xs); }

void xCGoBoneAttach::Initialize(xIGoPtrOwner& owner)
{
    xCGoBoneFollow::Initialize(owner);
    m_pAttached._SetOwner(&owner);
}

void xCGoBoneAttach::Terminate()
{
    xCGoBoneFollow::Terminate();
    m_pAttached._Terminate();
}

bool xCGoBoneAttach::Serialize(xISerializer& serializer, char const*)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the newest format. Older streams hold no number, and reading one would swallow
    // the start of the bone owner, so they count as format 0.
    xUInt32 u32Format = c_u32Format;
    if (bSaving || serializer.GetFileVersion().GetMinor() > c_u16FormatNumberFileMinor)
    {
        if (!serializer.Serialize(u32Format, "Format"))
            return false;
    }
    else
        u32Format = 0;
    // Refused before any field is read, so the record keeps its values.
    if (u32Format > c_u32Format)
    {
        xLog(xSLogLevel::Error, "xGoBoneAttach", "bone attach: format %u is newer than this code reads",
             unsigned(u32Format));
        return false;
    }
    if (!m_pBoneOwner.Serialize(serializer, "m_pBoneOwner") || !serializer.Serialize(m_sBoneName, "m_sBoneName") ||
        !m_pAttached.Serialize(serializer, "m_pAttached"))
        return false;
    if (u32Format <= 2)
    {
        // Reached only when loading, since saving uses format 3. The one flag stands for all the
        // switches: true means position only, false position and rotation, with the three axes on
        // either way.
        bool bLegacy = !m_bApplyRotation;
        if (!serializer.Serialize(bLegacy, "bLegacy"))
            return false;
        m_bApplyX = m_bApplyY = m_bApplyZ = true;
        m_bApplyRotation = !bLegacy;
        // Format 0 ends with the flag; format 1 adds the local offset, format 2 the local
        // rotation, and format 3 replaces the flag with separate switches and adds the world
        // offsets.
        if (u32Format == 0)
            return true;
    }
    if (!m_v3LocalOffset.Serialize(serializer, "m_v3LocalOffset"))
        return false;
    if (u32Format < 2)
        return true;
    if (!m_qLocalRotOffset.Serialize(serializer, "m_qLocalRotOffset"))
        return false;
    if (u32Format < 3)
        return true;
    return serializer.Serialize(m_bApplyX, "m_bApplyX") && serializer.Serialize(m_bApplyY, "m_bApplyY") &&
           serializer.Serialize(m_bApplyZ, "m_bApplyZ") && serializer.Serialize(m_bApplyRotation, "m_bApplyRotation") &&
           m_v3WorldOffset.Serialize(serializer, "m_v3WorldOffset") &&
           m_qWorldRotOffset.Serialize(serializer, "m_qWorldRotOffset");
}

void xCGoBoneAttach::OnGameRegister()
{
    xCGoBoneFollow::OnGameRegister();
    // The result can be ignored: OnPostGameRegister calls SceneChanged on this reference, and
    // CanApplyTransform checks the target before use.
    m_pAttached._TryToResolve();
}

void xCGoBoneAttach::OnPostGameRegister()
{
    xCGoBoneFollow::OnPostGameRegister();
    m_pAttached.SceneChanged();
}

void xCGoBoneAttach::OnGameUnregister()
{
    m_pAttached.Unresolve();
    xCGoBoneFollow::OnGameUnregister();
}

bool xCGoBoneAttach::CanApplyTransform() const
{
    return CanEvaluateWorldTransform() && m_pAttached.GetTarget();
}

xCVec3 xCGoBoneAttach::ApplyPos(xCVec3 const& current, xCVec3 const& computed) const
{
    // With only Y switched on, current (1, 2, 3) and computed (7, 8, 9) give (1, 8, 3).
    return xCVec3(m_bApplyX ? computed.m_fX : current.m_fX, m_bApplyY ? computed.m_fY : current.m_fY,
                  m_bApplyZ ? computed.m_fZ : current.m_fZ);
}

void xCGoBoneAttach::ApplyTransform(bool init)
{
    xCGameObject* const pAttached = m_pAttached.GetTarget();
    if (!pAttached || !CanEvaluateWorldTransform())
        return;
    xCVec3 vPosition;
    xCQuaternion qRotation = xCQuaternion::Identity;
    if (m_bApplyRotation)
    {
        // Starts as identity because EvaluateWorldTransform leaves the matrix untouched when the
        // pose has none for the bone.
        xCMatrix4 oWorld = xCMatrix4::Identity;
        EvaluateWorldTransform(oWorld, m_v3LocalOffset, m_qLocalRotOffset);
        // The world offset is added after the whole transform, so it stays along the world axes
        // however the bone turns.
        vPosition = oWorld.GetTranslation() + m_v3WorldOffset;
        qRotation.SetFromMatrix(oWorld);
        if (!(m_qWorldRotOffset == xCQuaternion::Identity))
            qRotation = _HamiltonLeft(m_qWorldRotOffset, qRotation);
    }
    else
        vPosition = EvaluateWorldPosition(m_v3LocalOffset) + m_v3WorldOffset;
    // Axes switched off keep the value from the same transform that is written below, initial or
    // current, so the two never mix.
    if (!(m_bApplyX && m_bApplyY && m_bApplyZ))
        vPosition = ApplyPos(init ? pAttached->GetInitialPos() : pAttached->GetPos(), vPosition);
    if (init)
    {
        pAttached->SetInitPos(vPosition);
        if (m_bApplyRotation)
            pAttached->SetInitRot(qRotation);
        return;
    }
    pAttached->SetCurPos(vPosition);
    if (m_bApplyRotation)
        pAttached->SetCurRot(qRotation);
}

void xCGoBoneAttach::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject const* const pAttached = m_pAttached.GetTarget();
    xCGameObject const* const pOwner = m_pBoneOwner.GetTarget();
    // CanApplyTransform must come first: it proves both pointers are set before IsVisible is
    // called through them.
    if (!CanApplyTransform() || !pAttached->IsVisible() || !pOwner->IsVisible())
        return;
    // The line ends at the bone itself, without offsets, so its length shows how far the attached
    // object stands from it.
    renderer.DrawLine(pAttached->GetPos(), EvaluateWorldPosition(), info.m_oDrawOpt);
}

xCSkeleton const* _xFindSkeleton(xCGameObject const& go)
{
    for (xCGoComponent const* pComponent : go.GetComponents())
    {
        auto const* const pGeometry = dynamic_cast<xCGoCptGeometryAnim const*>(pComponent);
        xCAnimGraphic3dObject const* const pObject =
            pGeometry && pGeometry->IsAnimated() ? pGeometry->GetAnim3dObject() : nullptr;
        // The first animated component decides: if its skeleton is null the result is null,
        // whereas _DetectBone would go on to the next one.
        if (pObject)
            return pObject->GetSkeleton().IsNull() ? nullptr : pObject->GetSkeleton().Get();
    }
    return nullptr;
}
