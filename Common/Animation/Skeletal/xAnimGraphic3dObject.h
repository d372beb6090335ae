// The animated 3-D object: the drawable of a skinned geometry. It owns the
// blend node that plays its animations, takes its skeleton from the first
// geometry it is given, binds each mesh to that skeleton and advances its
// pose once a frame in a step of the scene graph's scheduler, unless its
// owner hands it a pose of its own (the manual pose).
#pragma once

#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Render/Scene/xBonePoseSource.h"
#include "Common/Render/Scene/xGraphic3dObject.h"

struct xSTime;

class xCAnimGraphic3dObject : public xCGraphic3dObject, public xIBonePoseSource
{
    xMETA_CLASS(xCAnimGraphic3dObject, xCGraphic3dObject, 0x00001600u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = -19000;
    static constexpr unsigned c_uStepId = 0x1600;

    xCAnimGraphic3dObject() = default;
    // The geometry, the skeleton and the plays; attached nowhere, no manual pose.
    xCAnimGraphic3dObject(xCAnimGraphic3dObject const& other);
    ~xCAnimGraphic3dObject() override;

    void AttachedToGraph(xCSceneGraph& graph) override;
    void DetachingFromGraph() override;
    // The base's; the first geometry with a skeleton gives the object and its
    // blend node that skeleton (and the bind pose), which later geometries
    // keep; the meshes are bound to it.
    void SetGeometry(xCTResourcePtr<xCGeometry> const& geometry) override;
    // The base's; without a geometry left, the skeleton goes too.
    void RemoveGeometry() override;
    // The pose's box grown by the largest bone-to-vertex distance.
    void RecomputeGfxObjectBBox() override;
    // The base's insertion with the pose in use.
    void InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) const override;

    // Starts the animation at once from time 0 at speed 1.
    void SetAnimation(xCTResourcePtr<xCAnimation> const& animation, bool loop, xSRootMotion::EType rootMotion);
    // The same play, faded in over the blend time.
    void BlendAnimation(xCTResourcePtr<xCAnimation> const& animation, float blendTime, bool loop,
                        xSRootMotion::EType rootMotion);
    // One mapping per mesh; the result of the last bind.
    bool RebuildMeshToSkeletonBinding(xCGeometry const& geometry);

    void RegisterToScheduler();
    void UnregisterFromScheduler();
    bool IsRegistered() const { return m_bRegistered; }
    // Draws the caller's pose from now on (the caller keeps it alive) and leaves the step.
    void UpdateManualWorldPose(xCWorldAnimPose const& pose);
    void ClearManualPose();
    bool HasManualPose() const { return m_pManualPose != nullptr; }

    // The step: advances the blend node and poses the skeleton.
    void _UpdateInternalAnimTree(xSTime const& step);
    void _RecomputeMaxDistanceBoneToVx();

    xCWorldAnimPose const& GetPoseInUse() const { return m_pManualPose ? *m_pManualPose : m_oWorldPose; }
    xCMatrix4 GetFirstRootBoneMatrix() const;
    // The point in the bone's space, by the bone's matrix then the world matrix.
    xCVec3 ComputeBonePosition(unsigned bone, xCMatrix4 const& world, xCVec3 const& point) const;

    // What world locators read.
    int FindPoseBoneId(xCTStr<char> const& name) const override;
    bool GetPoseBoneMatrix(int bone, xCMatrix4& out) const override;

    xCAnimBlendNode& GrabBlendNode() { return m_oBlendNode; }
    xCAnimBlendNode const& GetBlendNode() const { return m_oBlendNode; }
    xCTResourcePtr<xCSkeleton> const& GetSkeleton() const { return m_pSkeleton; }
    xCTVector<xCMeshToSkeletonMapping> const& GetMappings() const { return m_voMappings; }
    float GetMaxDistanceBoneToVx() const { return m_fMaxDistanceBoneToVx; }

private:
    xCAnimBlendNode m_oBlendNode;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    bool m_bRegistered = false;
    float m_fMaxDistanceBoneToVx = 0.0f;
    xCTVector<xCMeshToSkeletonMapping> m_voMappings;
    xCWorldAnimPose const* m_pManualPose = nullptr;
    xCWorldAnimPose m_oWorldPose;
    // The mappings' addresses and the pose's matrices as the pipeline takes
    // them: primitives keep the buffer's address until they are drawn.
    mutable xCTVector<xCMeshToSkeletonMapping const*> m_vpMappings;
    mutable xCTBuffer<xCMatrix4 const> m_oBoneBuffer;
};
