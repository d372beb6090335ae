// Poses of a skeleton: one key per bone relative to its parent (with the
// frame's root motion), and one matrix per bone in skeleton space (with the
// root-motion matrix and the box of the bone positions).
#pragma once

#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

class xCSkeleton;

class xCWorldAnimPose
{
public:
    using xCMatrices = xCTVector<xCMatrix4, xCBasicAllocator, 16>;

    bool IsEmpty() const { return m_vm4Matrices.IsEmpty(); }
    xCTBuffer<xCMatrix4 const> GetBuffer() const
    {
        return xCTBuffer<xCMatrix4 const>(m_vm4Matrices.GetData(), m_vm4Matrices.GetCount());
    }

    xCMatrices m_vm4Matrices;
    xCMatrix4 m_m4RootMotion;
    xCBox3 m_oBox = xCBox3::Inverted;
};

class xCLocalAnimPose
{
public:
    bool IsEmpty() const { return m_voKeys.IsEmpty(); }
    // Keys and the four root-motion fields.
    void CopyFrom(xCLocalAnimPose const& other);
    // a's key count; per bone slerp and linear blend, the root motion too.
    void Lerp(xCLocalAnimPose const& a, xCLocalAnimPose const& b, float weight);
    // Per bone weight × weights[i]; the root motion copied from a. The key
    // count must already be a's.
    void Lerp(xCLocalAnimPose const& a, xCLocalAnimPose const& b, float weight, xCTBuffer<float const> const& weights);
    // Matrices in the skeleton's processing order; an empty world pose when
    // the key count is not the bone count.
    void ComputeWorldPose(xCWorldAnimPose& out, xCSkeleton const& skeleton) const;
    void ComputeWorldPose(xCWorldAnimPose& out, xCTResourcePtr<xCSkeleton> const& skeleton) const;

    xCTVector<xCAnimKeyTr> m_voKeys;
    // The heading change of this frame.
    xCQuaternion m_qRootMotionRotation;
    // The horizontal movement of this frame, in the frame of the current heading.
    xCVec3 m_v3RootMotionTranslation = xCVec3(0.0f, 0.0f, 0.0f);
    // The root key of the last root-motion evaluation.
    xCQuaternion m_qPreviousRootRotation;
    xCVec3 m_v3PreviousRootPosition = xCVec3(0.0f, 0.0f, 0.0f);
};
