// Bone attachment records: a bone named on another object's animated
// skeleton (the bone follow), and an object placed on it every time it is
// applied (the bone attach), with axis and rotation switches and offsets. The
// bone-attach object and the bone-attach bloc embed one.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCAnimGraphic3dObject;
class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;
class xCSkeleton;
class xISerializer;

class xCGoBoneFollow
{
    xMETA_CLASS(xCGoBoneFollow, xCNullClass, 0x07283F24u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uNoBone = 0xFFFFFFFFu;

    xCGoBoneFollow() = default;
    xCGoBoneFollow(xCGoBoneFollow const& other) = default;
    xCGoBoneFollow& operator=(xCGoBoneFollow const& other) = default;

    void Initialize(xIGoPtrOwner& owner);
    void Terminate();
    // The bone owner and the bone name.
    bool Serialize(xISerializer& serializer, char const* name);

    void OnGameRegister();
    void OnPostGameRegister();
    void OnGameUnregister();
    // The first animated geometry of the owner whose skeleton has the bone.
    bool _DetectBone(unsigned& index, xCAnimGraphic3dObject const*& object) const;
    bool CanEvaluateWorldTransform() const;
    // The bone's place (plus the offset, in the skeleton's model space) through the object's node.
    xCVec3 EvaluateWorldPosition() const { return EvaluateWorldPosition(xCVec3::Null); }
    xCVec3 EvaluateWorldPosition(xCVec3 const& offset) const;
    // The bone's matrix then the owner's transform; with offsets, the local
    // offset first. Left untouched when the pose holds no matrix for the bone.
    void EvaluateWorldTransform(xCMatrix4& matrix) const;
    void EvaluateWorldTransform(xCMatrix4& matrix, xCVec3 const& positionOffset, xCQuaternion const& rotationOffset) const;

    xCTGoPtrImpl<xCGameObject> m_pBoneOwner;
    xCTString<char> m_sBoneName;
    unsigned m_uBoneId = c_uNoBone;
    xCAnimGraphic3dObject const* m_pAnimObject = nullptr;

protected:
    void _ClearBone();
    // The bone's matrix in the pose in use; false when there is none.
    bool _GetBoneMatrix(xCMatrix4& out) const;
};

class xCGoBoneAttach : public xCGoBoneFollow
{
    xMETA_CLASS(xCGoBoneAttach, xCNullClass, 0x07283F25u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    // The record's own format number, written first.
    static constexpr xUInt32 c_u32Format = 3;

    xCGoBoneAttach() = default;
    xCGoBoneAttach(xCGoBoneAttach const& other) = default;
    xCGoBoneAttach& operator=(xCGoBoneAttach const& other) = default;

    void Initialize(xIGoPtrOwner& owner);
    void Terminate();
    // The format number (read only from streams of format minor 7 on), the
    // references and the switches and offsets of that format; a format above
    // 3 fails with a logged error.
    bool Serialize(xISerializer& serializer, char const* name);

    void OnGameRegister();
    void OnPostGameRegister();
    void OnGameUnregister();
    bool CanApplyTransform() const;
    // Writes the attached object's initial (init) or current transform.
    void ApplyTransform(bool init);
    // current with the switched components replaced by computed's.
    xCVec3 ApplyPos(xCVec3 const& current, xCVec3 const& computed) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;

    xCTGoPtrImpl<xCGameObject> m_pAttached;
    bool m_bApplyX = true;
    bool m_bApplyY = true;
    bool m_bApplyZ = true;
    bool m_bApplyRotation = true;
    xCVec3 m_v3LocalOffset = xCVec3::Null;
    xCQuaternion m_qLocalRotOffset = xCQuaternion::Identity;
    xCVec3 m_v3WorldOffset = xCVec3::Null;
    xCQuaternion m_qWorldRotOffset = xCQuaternion::Identity;
};

// The skeleton of the first animated geometry component of the object; null when none.
xCSkeleton const* _xFindSkeleton(xCGameObject const& go);
