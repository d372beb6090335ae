// The blend node: plays one animation at a time and cross-fades from the
// previous one (or from a frozen pose) over a blend time. It keeps both
// plays, the blend's duration and elapsed time and the flag that makes the
// next update run even with a zero step.
#pragma once

#include "Common/Animation/Skeletal/xAnimNode.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Basis/Resources/xResourceHandle.h"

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

    void SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton) { m_pSkeleton = skeleton; }
    xCTResourcePtr<xCSkeleton> const& GetSkeleton() const { return m_pSkeleton; }

    // A blend time at or below 0, or nothing playing, cuts to the request;
    // otherwise the current play becomes the previous one and the request
    // fades in over the blend time. During a blend, a request for the
    // previous animation (both looping) turns the blend back; any other
    // blends from the frozen pose.
    void BlendAnimation(xCAnimationPlay const& play, float blendTime);
    // The current play becomes the request, faded in from the pose shown now.
    void BlendAnimationFromCurrentPose(xCAnimationPlay const& play, float blendTime);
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

private:
    void _StartCurrent(xCAnimationPlay const& play);

    xCTResourcePtr<xCSkeleton> m_pSkeleton;
    _xSAnimBlendNodeParam m_oPrevious;
    bool m_bBlendFromFrozenPose = false;
    _xSAnimBlendNodeParam m_oCurrent;
    float m_fBlendDuration = 0.0f;
    float m_fBlendElapsed = 0.0f;
    bool m_bForcedUpdate = false;
};
