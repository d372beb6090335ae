// The leaf of the evaluation tree: one animation sampled at one time over a
// skeleton, with the extraction of root motion; and the binding of skeleton
// bones to animation tracks it samples through.
#pragma once

#include "Common/Animation/Skeletal/xAnimNode.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"

#include <limits>

// For each skeleton bone the index of its track, or -1.
class xCSkeletonToAnimMapping
{
public:
    static constexpr xUInt32 c_u32None = 0xFFFFFFFFu;

    // Each bone's name without namespaces searched among the tracks from the same index, wrapping.
    bool Bind(xCTResourcePtr<xCAnimation> const& animation, xCTResourcePtr<xCSkeleton> const& skeleton);
    void Clear();
    bool IsEmpty() const { return m_vu32Tracks.IsEmpty(); }
    xCTVector<xUInt32> const& GetTracks() const { return m_vu32Tracks; }

private:
    xCTVector<xUInt32> m_vu32Tracks;
    xCTResourcePtr<xCAnimation> m_pAnimation;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
};

class xCAnimEvalNode : public xIAnimNode
{
    xMETA_CLASS(xCAnimEvalNode, xIAnimNode, 0x00001804u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Each keeps the handle and rebinds when both are there.
    void SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton);
    void SetAnimation(xCTResourcePtr<xCAnimation> const& animation);
    xCTResourcePtr<xCAnimation> const& GetAnimation() const { return m_pAnimation; }
    void SetTime(float time) { m_fTime = time; }
    float GetTime() const { return m_fTime; }
    void SetLoop(bool loop) { m_bLoop = loop; }
    void SetRootMotion(xSRootMotion::EType kind) { m_eRootMotion = kind; }
    int GetTrackIdFromBoneId(unsigned bone) const;

    // One key per bone at the time; no pose without skeleton, animation or binding.
    void Compute(xCLocalAnimPose& pose) override;

    // Through a temporary node, looping and without root motion.
    static void ComuteLocalPoseOnce(xCTResourcePtr<xCSkeleton> const& skeleton,
                                    xCTResourcePtr<xCAnimation> const& animation, float time, xCLocalAnimPose& out);
    static void ComuteWorldPoseOnce(xCTResourcePtr<xCSkeleton> const& skeleton,
                                    xCTResourcePtr<xCAnimation> const& animation, float time, xCWorldAnimPose& out);
    // The same for a skeleton and animation without handles.
    static void ComuteWorldPoseOnce(xCSkeleton const& skeleton, xCAnimation const& animation, float time,
                                    xCWorldAnimPose& out);

private:
    void _Rebind();
    void _ComputeRootMotion(xCBone const& bone, xCAnimationTrack const& track, xCLocalAnimPose& pose,
                            xCAnimKeyTr& key);

    float m_fTime = 0.0f;
    bool m_bLoop = true;
    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCTResourcePtr<xCAnimation> m_pAnimation;
    xCSkeletonToAnimMapping m_oMapping;
    xSRootMotion::EType m_eRootMotion = xSRootMotion::eNone;
    xCTResourcePtr<xCAnimation> m_pLastRootMotionAnimation;
    float m_fLastRootMotionTime = -std::numeric_limits<float>::max();
};
