// The evaluation node and its bone-to-track binding; the poses' blends and
// the turn of a local pose into world matrices.
#include "Common/Animation/Skeletal/xAnimEvalNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <cmath>

// Samples one animation at one time into one local key per bone, and chains such keys into world
// matrices. Setting the skeleton or the animation rebuilds the bone-to-track table, which Compute
// then reads for each bone. With eXY root motion the root's travel and heading move from its key
// into the pose. That extraction compares with the previous call, whose root placement is held in
// the pose and whose time and animation are held in the node, so successive calls must pair the
// same node with the same pose.
xREGISTER_CLASS(xCAnimEvalNode);

// ---------------------------------------------------------------------------
// Poses

void xCLocalAnimPose::CopyFrom(xCLocalAnimPose const& other)
{
    // Copying a pose onto itself would hand the key vector its own storage as the source.
    if (&other == this)
        return;
    m_voKeys.CopyFrom(other.m_voKeys.GetData(), other.m_voKeys.GetCount());
    m_qRootMotionRotation = other.m_qRootMotionRotation;
    m_v3RootMotionTranslation = other.m_v3RootMotionTranslation;
    m_qPreviousRootRotation = other.m_qPreviousRootRotation;
    m_v3PreviousRootPosition = other.m_v3PreviousRootPosition;
}

namespace
{
void _LerpKey(xCAnimKeyTr& out, xCAnimKeyTr const& a, xCAnimKeyTr const& b, float w)
{
    // Rotations turn along the arc while positions move in a straight line: at w = 0.25, x going
    // from 0 to 8 gives 2.
    out.m_qRotation.Slerp(a.m_qRotation, b.m_qRotation, w);
    out.m_v3Position = a.m_v3Position * (1.0f - w) + b.m_v3Position * w;
}
} // namespace

void xCLocalAnimPose::Lerp(xCLocalAnimPose const& a, xCLocalAnimPose const& b, float weight)
{
    // The result has a's bone count. With 4 keys in a and 3 in b, three are blended and the fourth
    // is copied from a.
    unsigned const n = a.m_voKeys.GetCount();
    m_voKeys.SetLength(n, false);
    unsigned const uCommon = n < b.m_voKeys.GetCount() ? n : b.m_voKeys.GetCount();
    for (unsigned i = 0; i < uCommon; ++i)
        _LerpKey(m_voKeys[i], a.m_voKeys[i], b.m_voKeys[i], weight);
    for (unsigned i = uCommon; i < n; ++i)
        m_voKeys[i] = a.m_voKeys[i];
    m_qRootMotionRotation.Slerp(a.m_qRootMotionRotation, b.m_qRootMotionRotation, weight);
    m_v3RootMotionTranslation = a.m_v3RootMotionTranslation * (1.0f - weight) + b.m_v3RootMotionTranslation * weight;
    m_qPreviousRootRotation.Slerp(a.m_qPreviousRootRotation, b.m_qPreviousRootRotation, weight);
    m_v3PreviousRootPosition = a.m_v3PreviousRootPosition * (1.0f - weight) + b.m_v3PreviousRootPosition * weight;
}

void xCLocalAnimPose::Lerp(xCLocalAnimPose const& a, xCLocalAnimPose const& b, float weight,
                           xCTBuffer<float const> const& weights)
{
    unsigned const n = a.m_voKeys.GetCount();
    m_voKeys.SetLength(n, false);
    for (unsigned i = 0; i < n; ++i)
    {
        // The bone's own weight scales the overall one: 0.5 under a weight of 0.5 blends a quarter
        // of b. A bone past the end of the weights gets 0 and stays at a.
        if (i < b.m_voKeys.GetCount())
            _LerpKey(m_voKeys[i], a.m_voKeys[i], b.m_voKeys[i], (i < weights.GetCount() ? weights[i] : 0.0f) * weight);
        else
            m_voKeys[i] = a.m_voKeys[i];
    }
    // The weights are per bone and have none for root motion, so it comes from a whatever the
    // overall weight is.
    m_qRootMotionRotation = a.m_qRootMotionRotation;
    m_v3RootMotionTranslation = a.m_v3RootMotionTranslation;
    m_qPreviousRootRotation = a.m_qPreviousRootRotation;
    m_v3PreviousRootPosition = a.m_v3PreviousRootPosition;
}

void xCLocalAnimPose::ComputeWorldPose(xCWorldAnimPose& out, xCSkeleton const& skeleton) const
{
    unsigned const n = skeleton.GetBoneCount();
    xCTVector<xUInt32> const& rOrder = skeleton.GetProcessingOrder();
    // Keys are indexed by bone, so a pose of another length cannot be used. Only the matrices are
    // cleared then; the box and root motion in out keep their former values, and callers should
    // test for emptiness first.
    if (m_voKeys.IsEmpty() || m_voKeys.GetCount() != n || rOrder.GetCount() != n)
    {
        out.m_vm4Matrices.Clear();
        return;
    }
    out.m_vm4Matrices.SetLength(n, false);
    // Starts inverted so that the first bone's position sets both corners.
    out.m_oBox = xCBox3::Inverted;
    xCTVector<xUInt32> const& rParents = skeleton.GetParentIndices();
    // The order must put each parent before its children, because a child multiplies by its
    // parent's finished world matrix.
    for (xUInt32 const u32Bone : rOrder)
    {
        xCMatrix4& rMatrix = out.m_vm4Matrices[u32Bone];
        m_voKeys[u32Bone].ComputeMatrix(rMatrix);
        xUInt32 const u32Parent = rParents[u32Bone];
        // A parent index outside the skeleton marks a root, whose local matrix already is its
        // world matrix.
        if (u32Parent < n)
            rMatrix.MulAligned16(out.m_vm4Matrices[u32Parent], rMatrix);
        // The box encloses bone origins, not vertices; bounds for a mesh have to be grown from it.
        out.m_oBox.Extend(rMatrix.GetTranslation());
    }
    xCAnimKeyTr(m_qRootMotionRotation, m_v3RootMotionTranslation).ComputeMatrix(out.m_m4RootMotion);
}

void xCLocalAnimPose::ComputeWorldPose(xCWorldAnimPose& out, xCTResourcePtr<xCSkeleton> const& skeleton) const
{
    if (skeleton.IsNull())
    {
        out.m_vm4Matrices.Clear();
        return;
    }
    ComputeWorldPose(out, *skeleton);
}

// ---------------------------------------------------------------------------
// Binding

bool xCSkeletonToAnimMapping::Bind(xCTResourcePtr<xCAnimation> const& animation,
                                   xCTResourcePtr<xCSkeleton> const& skeleton)
{
    // Both handles are kept even when one is null. The result is true in that case too, so
    // IsEmpty, not the return value, tells whether there is a binding.
    m_pAnimation = animation;
    m_pSkeleton = skeleton;
    m_vu32Tracks.Clear();
    if (animation.IsNull() || skeleton.IsNull())
        return true;
    unsigned const n = skeleton->GetBoneCount();
    unsigned const uTracks = animation->GetTrackCount();
    m_vu32Tracks.SetLength(n, true);
    xCAnimation const& rAnimation = *animation;
    auto const fTrackName = [&rAnimation](unsigned k) -> xCTStr<char> { return rAnimation.GetTrack(k).GetName(); };
    for (unsigned i = 0; i < n; ++i)
    {
        // Starting at the bone's own index makes the first comparison succeed when bones and
        // tracks share one order.
        int const iTrack = xAnimFindNameFrom(skeleton->GetBone(i).GetName(), i, uTracks, fTrackName);
        // c_u32None is the largest 32-bit value, so the track range test in Compute skips unbound
        // bones without a separate check.
        m_vu32Tracks[i] = iTrack < 0 ? c_u32None : xUInt32(iTrack);
    }
    return true;
}

void xCSkeletonToAnimMapping::Clear()
{
    m_vu32Tracks.Clear();
    m_pAnimation.Release();
    m_pSkeleton.Release();
}

// ---------------------------------------------------------------------------
// Evaluation node

void xCAnimEvalNode::StaticConstructor(xCMetaClass&) {}

// The setters may come in either order: the first finds the other handle null and clears the
// table, the second builds it. Replacing either handle later repeats the whole name search.
void xCAnimEvalNode::_Rebind()
{
    if (m_pSkeleton.IsNull() || m_pAnimation.IsNull())
        m_oMapping.Clear();
    else
        m_oMapping.Bind(m_pAnimation, m_pSkeleton);
}

void xCAnimEvalNode::SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton)
{
    m_pSkeleton = skeleton;
    _Rebind();
}

void xCAnimEvalNode::SetAnimation(xCTResourcePtr<xCAnimation> const& animation)
{
    m_pAnimation = animation;
    _Rebind();
}

int xCAnimEvalNode::GetTrackIdFromBoneId(unsigned bone) const
{
    xCTVector<xUInt32> const& rTracks = m_oMapping.GetTracks();
    // Covers an empty table as well, since its count is 0.
    if (bone >= rTracks.GetCount() || rTracks[bone] == xCSkeletonToAnimMapping::c_u32None)
        return -1;
    return int(rTracks[bone]);
}

// Samples the root as usual, then splits the result: the change in x, z and heading since the last
// call goes to the pose, while height and the rest of the rotation stay in the key.
void xCAnimEvalNode::_ComputeRootMotion(xCBone const& bone, xCAnimationTrack const& track, xCLocalAnimPose& pose,
                                        xCAnimKeyTr& key)
{
    xCAnimKeyTr k;
    bone.ComputeLocalMatrixAtTime(track, m_fTime, k, m_bLoop);
    float const h = k.m_qRotation.ComputeAtXZAngle();
    xCVec3 v3Translation(0.0f, 0.0f, 0.0f);
    pose.m_qRootMotionRotation = xCQuaternion::Identity;
    // A change of animation or a jump backwards or by more than 1 s restarts the memory.
    if (m_pLastRootMotionAnimation == m_pAnimation && m_fLastRootMotionTime <= m_fTime &&
        m_fTime <= m_fLastRootMotionTime + 1.0f)
    {
        v3Translation = xCVec3(k.m_v3Position.m_fX - pose.m_v3PreviousRootPosition.m_fX, 0.0f,
                               k.m_v3Position.m_fZ - pose.m_v3PreviousRootPosition.m_fZ);
        // Half the turn, as a quaternion needs: headings 0.2 then 0.3 give d = 0.05, a turn of 0.1
        // about y. If the angle jumps by a full circle, d shifts by pi, which only negates the
        // quaternion and leaves the same rotation.
        float const d = (h - pose.m_qPreviousRootRotation.ComputeAtXZAngle()) * 0.5f;
        pose.m_qRootMotionRotation = xCQuaternion(0.0f, std::sin(d), 0.0f, std::cos(d));
    }
    // The inverse of the heading, a turn of -h about y.
    float const s = std::sin(-h * 0.5f);
    float const c = std::cos(-h * 0.5f);
    xCQuaternion const qHeading(0.0f, s, 0.0f, c);
    key.m_qRotation = qHeading * k.m_qRotation;
    // The step is measured along the animation's axes; the same inverse turn makes it relative to
    // the current facing, matching the key.
    pose.m_v3RootMotionTranslation = qHeading.TransformVector(v3Translation);
    key.m_v3Position = xCVec3(0.0f, k.m_v3Position.m_fY, 0.0f);
    // The memory takes the sampled key, not the stripped one, because the next call subtracts it
    // from another sampled key.
    pose.m_qPreviousRootRotation = k.m_qRotation;
    pose.m_v3PreviousRootPosition = k.m_v3Position;
    m_pLastRootMotionAnimation = m_pAnimation;
    m_fLastRootMotionTime = m_fTime;
}

void xCAnimEvalNode::Compute(xCLocalAnimPose& pose)
{
    if (m_pSkeleton.IsNull() || m_pAnimation.IsNull() || m_oMapping.IsEmpty())
    {
        pose.m_voKeys.Clear();
        return;
    }
    xCSkeleton const& rSkeleton = *m_pSkeleton;
    xCAnimation const& rAnimation = *m_pAnimation;
    unsigned const n = rSkeleton.GetBoneCount();
    xCTVector<xUInt32> const& rTracks = m_oMapping.GetTracks();
    // The table is indexed by bone, so it must have been built for this bone count.
    if (rTracks.GetCount() != n)
    {
        pose.m_voKeys.Clear();
        return;
    }
    pose.m_voKeys.SetLength(n, false);
    for (unsigned i = 0; i < n; ++i)
    {
        xUInt32 const u32Track = rTracks[i];
        if (u32Track >= rAnimation.GetTrackCount())
            continue;
        xCBone const& rBone = rSkeleton.GetBone(i);
        xCAnimationTrack const& rTrack = rAnimation.GetTrack(u32Track);
        if (rBone.GetParentIndex() >= 0)
            rBone.ComputeLocalMatrixAtTime(rTrack, m_fTime, pose.m_voKeys[i], m_bLoop);
        else if (m_eRootMotion != xSRootMotion::eXY)
        {
            rBone.ComputeLocalMatrixAtTime(rTrack, m_fTime, pose.m_voKeys[i], m_bLoop);
            pose.m_qRootMotionRotation = xCQuaternion::Identity;
            pose.m_v3RootMotionTranslation = xCVec3(0.0f, 0.0f, 0.0f);
        }
        else
            _ComputeRootMotion(rBone, rTrack, pose, pose.m_voKeys[i]);
    }
}

void xCAnimEvalNode::ComuteLocalPoseOnce(xCTResourcePtr<xCSkeleton> const& skeleton,
                                         xCTResourcePtr<xCAnimation> const& animation, float time,
                                         xCLocalAnimPose& out)
{
    // The binding is searched anew on each call, so repeated sampling is cheaper through a node
    // that is kept.
    xCAnimEvalNode oNode;
    oNode.SetSkeleton(skeleton);
    oNode.SetAnimation(animation);
    oNode.SetTime(time);
    oNode.Compute(out);
}

void xCAnimEvalNode::ComuteWorldPoseOnce(xCTResourcePtr<xCSkeleton> const& skeleton,
                                         xCTResourcePtr<xCAnimation> const& animation, float time,
                                         xCWorldAnimPose& out)
{
    xCLocalAnimPose oPose;
    ComuteLocalPoseOnce(skeleton, animation, time, oPose);
    oPose.ComputeWorldPose(out, skeleton);
}

void xCAnimEvalNode::ComuteWorldPoseOnce(xCSkeleton const& skeleton, xCAnimation const& animation, float time,
                                         xCWorldAnimPose& out)
{
    // The same evaluation without handles: bind by hand and sample every bone;
    // bones without a track, all of them for an animation without tracks, keep identity keys.
    unsigned const n = skeleton.GetBoneCount();
    xCLocalAnimPose oPose;
    oPose.m_voKeys.SetLength(n, true);
    unsigned const uTracks = animation.GetTrackCount();
    auto const fTrackName = [&animation](unsigned k) -> xCTStr<char> { return animation.GetTrack(k).GetName(); };
    for (unsigned i = 0; i < n && uTracks != 0; ++i)
    {
        int const iTrack = xAnimFindNameFrom(skeleton.GetBone(i).GetName(), i, uTracks, fTrackName);
        // The last argument turns looping on, matching the node's default.
        if (iTrack >= 0)
            skeleton.GetBone(i).ComputeLocalMatrixAtTime(animation.GetTrack(unsigned(iTrack)), time, oPose.m_voKeys[i], true);
    }
    oPose.ComputeWorldPose(out, skeleton);
}
