// The skeleton resource: named bones with their parents and bind poses, the
// order that visits parents before children, bone look-up by name, software
// skinning and the debug drawing; skeletons are shared through their library.
// Also the skeleton's companions: the mesh mapping, the local-world converter
// and the two-bone inverse-kinematics solver.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

class xCAnimKeyTr;
class xCAnimation;
class xCAnimationTrack;
class xCDebugDrawInfo;
class xCImRenderer;
class xCMeshToSkeletonMapping;
class xCSkeleton;
class xCWorldAnimPose;
class xSTriangleMesh;

class xCBone : public xISerializable
{
    xMETA_CLASS(xCBone, xISerializable, 0x00001614u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCTString<char> const& GetName() const { return m_sName; }
    xCTString<char> const& GetMeshName() const { return m_sMeshName; }
    int GetParentIndex() const { return m_iParent; }
    xCBone const* GetParent() const;
    // True when the bone is a strict ancestor of this one.
    bool IsChildOf(xCBone const& bone) const;
    xCSkeleton const* GetSkeleton() const { return m_pSkeleton; }

    xCQuaternion const& GetLocalBindRotation() const { return m_qLocalBindRotation; }
    xCVec3 const& GetLocalBindPosition() const { return m_v3LocalBindPosition; }
    xCMatrix4 const& GetLocalBindPoseMatrix() const { return m_m4LocalBindPose; }
    xCMatrix4 const& GetInverseBindPoseMatrix() const { return m_m4InverseBindPose; }
    xCMatrix4 const& GetWorldBindPoseMatrix() const { return m_m4WorldBindPose; }

    // The track's key at the time as a matrix, or the local bind pose without keys.
    xCMatrix4 GetMatrixAtTime(xCAnimationTrack const& track, float time, bool wrap) const;
    void ComputeLocalMatrixAtTime(xCAnimationTrack const& track, float time, xCMatrix4& out, bool wrap) const;
    // The same as a key; without keys the local bind pose's rotation and translation.
    void ComputeLocalMatrixAtTime(xCAnimationTrack const& track, float time, xCAnimKeyTr& out, bool wrap) const;

    // Building, for importers and code.
    void _SetName(xCTStr<char> const& name) { m_sName = name; }
    void _SetMeshName(xCTStr<char> const& name) { m_sMeshName = name; }
    void _SetParentIndex(int parent) { m_iParent = parent; }
    // Also the local bind rotation and position.
    void _SetLocalBindPoseMatrix(xCMatrix4 const& matrix);
    void _SetWorldBindPoseMatrix(xCMatrix4 const& matrix) { m_m4WorldBindPose = matrix; }
    void _CalcWorldBindPoseMatrixFromLocal();
    void _CalcLocalBindPoseMatrixFromWorld();
    // Left as the plain copy when the world bind pose cannot be inverted.
    void _CalcInverseBindPoseMatrix();
    void _SetSkeleton(xCSkeleton* skeleton) { m_pSkeleton = skeleton; }

    // Name, mesh name, inverse, world and local bind poses, parent.
    bool Serialize(xISerializer& serializer) override;

private:
    void _RefreshLocalBindParts();

    xCTString<char> m_sName;
    xCTString<char> m_sMeshName;
    int m_iParent = -1;
    xCSkeleton* m_pSkeleton = nullptr;
    xCQuaternion m_qLocalBindRotation;
    xCVec3 m_v3LocalBindPosition = xCVec3(0.0f, 0.0f, 0.0f);
    xCMatrix4 m_m4LocalBindPose;
    xCMatrix4 m_m4InverseBindPose;
    xCMatrix4 m_m4WorldBindPose;
};

class xCSkeleton : public xIResource
{
    xMETA_CLASS(xCSkeleton, xIResource, 0x00001617u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // A stored or built count above this is damaged data, not a skeleton.
    static constexpr unsigned c_uMaxBones = 4096;

    xCSkeleton() = default;
    // Builds an empty skeleton: nothing of the source is copied.
    xCSkeleton(xCSkeleton const&) : xCSkeleton() {}
    xCSkeleton& operator=(xCSkeleton const&) = delete;

    static xCTResourcePtr<xCSkeleton> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // The resource part, the bones, the bind box.
    bool Serialize(xISerializer& serializer) override;
    void Unload() override;

    void BeginModification() { m_bModifying = true; }
    // Appends a bone named so (its mesh name too) owned by this skeleton.
    xCBone& _AddBone(xCTStr<char> const& name);
    // The same with a parent; -1 outside a modification or for a parent below
    // -1 (parents are checked when the modification ends).
    int _AddBone(xCTStr<char> const& name, int parent);
    xCBone& _GrabBone(unsigned index) { return m_voBones[index]; }
    // Rebuilds the order, the parent indices and the bind box; a parent out of
    // range or in a loop makes its bone a root, with a logged error.
    void EndModification();
    bool IsModifying() const { return m_bModifying; }

    unsigned GetBoneCount() const { return m_voBones.GetCount(); }
    xCBone const& GetBone(unsigned index) const { return m_voBones[index]; }
    // The exact name when it holds ':', else the part after each bone's last ':'; -1 without a match.
    int FindBoneId(xCTStr<char> const& name) const;
    // The first bone without a parent, or -1.
    int GetFirstRootBoneId() const;
    xCTVector<xUInt32> const& GetProcessingOrder() const { return m_vu32Order; }
    xCTVector<xUInt32> const& GetParentIndices() const { return m_vu32Parents; }
    // Every bone's inverse bind pose, in bone order.
    xCTVector<xCMatrix4, xCBasicAllocator, 16> const& GetInverseBindPoses() const { return m_vm4InverseBindPoses; }
    xCBox3 const& GetBindPoseBounding() const { return m_oBindBox; }

    void GetBindPose(xCWorldAnimPose& out) const;
    void FlattenMatricesIndices(xCTVector<xUInt32>& out) const;
    void RecomputeBindPoseBounding();
    // The box of the bone positions sampled every 0.1 s.
    void ComputeAnimBox(xCAnimation const& animation, xCBox3& out) const;
    // Positions and normals skinned by the bone matrices through the mapping.
    void SoftSkinMesh(xSTriangleMesh const& source, xSTriangleMesh& out, xCTBuffer<xCMatrix4 const> const& boneMatrices,
                      xCMeshToSkeletonMapping const& mapping) const;
    void SoftSkinMeshNoCache(xSTriangleMesh const& source, xSTriangleMesh& out, float time,
                             xCAnimation const& animation) const;
    // Bone names depth first, each after its indent once per level.
    void GetHierarchySortedBones(xCTVector<xCTString<char>>& names, xCTStr<char> const& indent) const;
    void GetHierarchySortedBones(unsigned bone, xCTVector<xCTString<char>>& names, xCTStr<char> const& indent) const;
    void DumpBoneHierarchy(int) const {}

    void ImRDrawMatrices(xCImRenderer const& renderer, xCTBuffer<xCMatrix4 const> const& matrices,
                         xCMatrix4 const& world, xCColor const& color) const;
    void ImRDrawBindPose(xCImRenderer const& renderer, xCMatrix4 const& world, xCColor const& color) const;
    void ImRDrawAtTime(xCImRenderer const& renderer, xCMatrix4 const& world, xCAnimation const& animation, float time,
                       xCColor const& color) const;
    void ImRDrawAnimOnion(xCImRenderer const& renderer, xCMatrix4 const& world, xCAnimation const& animation,
                          float fromTime, float toTime, xCColor const& color) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const;

private:
    // Order and parent indices; false when a parent is out of range or loops.
    bool _RebuildDerived(bool repair);
    bool _LoadBones(xISerializer& serializer);
    void _AddHierarchy(unsigned bone, unsigned depth, xCTVector<xCTString<char>>& names,
                       xCTStr<char> const& indent) const;

    bool m_bModifying = false;
    xCTVector<xUInt32> m_vu32Order;
    xCTVector<xUInt32> m_vu32Parents;
    xCTVector<xCBone> m_voBones;
    xCBox3 m_oBindBox = xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f));
    xCTVector<xCMatrix4, xCBasicAllocator, 16> m_vm4InverseBindPoses;
};

// The processing order and parent of each bone, copied from a skeleton.
class xCLocalWorldConverter
{
public:
    void BindSkeleton(xCSkeleton const& skeleton);

    xCTVector<xUInt32> m_vu32Order;
    xCTVector<xUInt32> m_vu32Parents;
};

// A mesh's bone list bound to a skeleton: for each mesh bone its skeleton bone
// and for each skeleton bone its mesh bone, -1 (0xFFFFFFFF) without one.
class xCMeshToSkeletonMapping
{
public:
    static constexpr xUInt32 c_u32None = 0xFFFFFFFFu;

    // Each mesh bone searched from the same index, wrapping; false when one has no match.
    bool Bind(xSTriangleMesh const& mesh, xCSkeleton const& skeleton);
    void Clear();

    xCTVector<xUInt32> const& GetMeshToSkeleton() const { return m_vu32MeshToSkeleton; }
    xCTVector<xUInt32> const& GetSkeletonToMesh() const { return m_vu32SkeletonToMesh; }
    // Name comparisons of the last Bind, to show that matching orders cost one per bone.
    unsigned GetLastComparisons() const { return m_uComparisons; }

private:
    xCTVector<xUInt32> m_vu32MeshToSkeleton;
    xCTVector<xUInt32> m_vu32SkeletonToMesh;
    unsigned m_uComparisons = 0;
};

// Two-bone inverse kinematics.
class xCIkSlover
{
public:
    // Both joints bending about the unit axis; false when out of reach.
    static bool _ResolveIk3d(xCVec3 const& start, xCVec3 const& end, xCVec3 const& axis, float firstLength,
                             float secondLength, xCVec3& jointA, xCVec3& jointB, float& angleA, float& angleB);
    // The joint that keeps both lengths with the root moved, the candidate
    // nearer the old joint; false for points in line or out of reach.
    static bool ResolveIk3dPatch(xCVec3 const& root, xCVec3 const& joint, xCVec3 const& effector,
                                 xCVec3 const& newRoot, xCVec3& outJoint);
};

// Built at start-up and never destroyed (see xGetAnimationLibrary).
xCTLibrary<xCSkeleton>& xGetSkeletonLibrary();
