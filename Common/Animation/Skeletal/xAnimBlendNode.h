// The blend node: plays one animation at a time and cross-fades from the
// previous one (or from a frozen pose) over a blend time. It keeps both
// plays with their evaluation nodes and poses, the blend's duration and
// elapsed time, the flag that makes the next update run even with a zero
// step, and the owner's notify and end callbacks.
#pragma once

#include "Common/Animation/Skeletal/xAnimEvalNode.h"
#include "Common/Animation/Skeletal/xAnimNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xResourceHandle.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xCMatrix4;
struct xSTime;

// Why the end callback is called.
struct xSAnimEndReason
{
    enum EType : int
    {
        eEnd = 0,
        eReplaced = 1,
        eCleared = 2
    };
};

// from < t <= to.
inline bool _xAnimShouldNotify(float t, float from, float to) { return from < t && t <= to; }

// One playing animation: its parameters, the animation and its current time.
struct _xSAnimBlendNodeParam
{
    void Clear() { m_pAnimation.Release(); }
    // Takes a counted handle and every parameter, the offset included.
    _xSAnimBlendNodeParam& operator=(xCAnimationPlay const& play);

    xCAnimPlayParam m_oParams;
    xCTResourcePtr<xCAnimation> m_pAnimation;
    float m_fTime = 0.0f;
};

class xCAnimBlendNode : public xIAnimNode
{
    xMETA_CLASS(xCAnimBlendNode, xIAnimNode, 0x001DA1CBu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // (animation, notify time) and (animation, time, reason).
    using xTNotifyCallback = xCTCall2<xCTResourcePtr<xCAnimation> const&, float>;
    using xTEndCallback = xCTCall3<xCTResourcePtr<xCAnimation> const&, float, xSAnimEndReason::EType>;

    // Given to both evaluation nodes.
    void SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton);
    xCTResourcePtr<xCSkeleton> const& GetSkeleton() const { return m_pSkeleton; }

    // A blend time at or below 0, or nothing playing, cuts to the request;
    // otherwise the current play becomes the previous one and the request
    // fades in over the blend time. During a blend, a request for the
    // previous animation (both looping) turns the blend back; any other
    // blends from the frozen pose.
    void BlendAnimation(xCAnimationPlay const& play, float blendTime);
    // The current play becomes the request, faded in from the pose shown now,
    // which is returned.
    xCLocalAnimPose const& BlendAnimationFromCurrentPose(xCAnimationPlay const& play, float blendTime);
    // Advances the blend and both plays; true when an output pose is
    // available. loops gets the current play's wrap count.
    bool Update(xSTime const& step);
    bool Update(xSTime const& step, int& loops);
    bool Update(float delta, int& loops);
    // The output pose when it has keys; otherwise the pose is left as it is.
    void Compute(xCLocalAnimPose& pose) override;
    xCLocalAnimPose const& GetOutputPose() const { return *m_pOutputPose; }
    // Would the current play reach its end within dt?
    bool IsCurAnimationFinished(float dt) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCMatrix4 const& world) const;

    xTNotifyCallback m_oNotifyCallback;
    xTEndCallback m_oEndCallback;

    // Releases both animations; times and poses stay.
    void Clear();
    void SetAnimationTime(float time);
    void SetAnimationSpeed(float speed) { m_oCurrent.m_oParams.m_fSpeed = speed; }
    // The time of the animation when it is the current or the previous one, else -1.
    float GetAnimationTime(xCTResourcePtr<xCAnimation> const& animation) const;

    bool HasCurrentAnimation() const { return !m_oCurrent.m_pAnimation.IsNull(); }
    _xSAnimBlendNodeParam const& GetCurrentPlay() const { return m_oCurrent; }
    _xSAnimBlendNodeParam const& GetPreviousPlay() const { return m_oPrevious; }
    bool IsBlendingFromFrozenPose() const { return m_bBlendFromFrozenPose; }
    float GetBlendDuration() const { return m_fBlendDuration; }
    float GetBlendElapsed() const { return m_fBlendElapsed; }
    // The blend's progress, as the updates move it.
    void _SetBlendElapsed(float elapsed) { m_fBlendElapsed = elapsed; }
    bool IsForcedUpdate() const { return m_bForcedUpdate; }

    xCAnimBlendNode() = default;
    // A node of its own: the output refers to the copy's poses.
    xCAnimBlendNode(xCAnimBlendNode const& other);
    xCAnimBlendNode& operator=(xCAnimBlendNode const&) = delete;

private:
    void _StartCurrent(xCAnimationPlay const& play);
    void _CallEnd(_xSAnimBlendNodeParam const& play, xSAnimEndReason::EType reason) const;
    // Advances the play's time and computes its pose; the wrap count.
    static int _UpdateAndComputePose(xCAnimEvalNode& node, _xSAnimBlendNodeParam& play, xCLocalAnimPose& pose,
                                     float delta);
    void _DrawPose(xCImRenderer const& renderer, xCLocalAnimPose const& pose, xCMatrix4 const& world,
                   xCColor const& color) const;

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    xCAnimEvalNode m_oPreviousNode;
    xCLocalAnimPose m_oPreviousPose;
    _xSAnimBlendNodeParam m_oPrevious;
    bool m_bBlendFromFrozenPose = false;
    xCLocalAnimPose m_oFrozenPose;
    xCAnimEvalNode m_oCurrentNode;
    xCLocalAnimPose m_oCurrentPose;
    _xSAnimBlendNodeParam m_oCurrent;
    float m_fBlendDuration = 0.0f;
    float m_fBlendElapsed = 0.0f;
    xCLocalAnimPose m_oBlendedPose;
    xCLocalAnimPose const* m_pOutputPose = &m_oBlendedPose;
    bool m_bForcedUpdate = false;
};
