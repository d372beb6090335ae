// The blend node: starting, turning back and clearing plays, the update with
// its notifications, the output pose and the debug drawing; the node
// interface's registration.
#include "Common/Animation/Skeletal/xAnimBlendNode.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"

#include <cmath>
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

#include <typeinfo>

// Plays animations with cross-fades. A request changes the current and previous plays and the
// blend's duration and elapsed time; Update then advances both plays, computes their poses and
// points m_pOutputPose at either the current pose or the blended one. Compute and GetOutputPose
// read that pointer, so they show the result of the last update. Requests, time changes and Clear
// set m_bForcedUpdate, so that even an update with a zero step refreshes the poses.
xREGISTER_CLASS(xIAnimNode);
xREGISTER_CLASS(xCAnimBlendNode);

void xIAnimNode::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIAnimNode::GetMetaClass() const
{
    // typeid on the object gives its dynamic type, so a derived node finds its own metaclass
    // without overriding this method.
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xIAnimNode::GetClassId() const
{
    xIMetaClass const* const pMeta = GetMetaClass();
    // An id of 0 means that no metaclass was found for the type.
    return pMeta ? pMeta->GetId() : 0;
}

void xCAnimBlendNode::StaticConstructor(xCMetaClass&) {}

// m_fTime is left alone, so each caller sets it afterwards: _StartCurrent uses the start time, and
// a blend that turns back uses the resumed time.
_xSAnimBlendNodeParam& _xSAnimBlendNodeParam::operator=(xCAnimationPlay const& play)
{
    m_pAnimation = play.GetAnimation();
    m_oParams = static_cast<xCAnimPlayParam const&>(play);
    return *this;
}

xCAnimBlendNode::xCAnimBlendNode(xCAnimBlendNode const& other)
    : xIAnimNode(other), m_oNotifyCallback(other.m_oNotifyCallback), m_oEndCallback(other.m_oEndCallback),
      m_pSkeleton(other.m_pSkeleton), m_oPreviousNode(other.m_oPreviousNode), m_oPrevious(other.m_oPrevious),
      m_bBlendFromFrozenPose(other.m_bBlendFromFrozenPose), m_oCurrentNode(other.m_oCurrentNode),
      m_oCurrent(other.m_oCurrent), m_fBlendDuration(other.m_fBlendDuration), m_fBlendElapsed(other.m_fBlendElapsed),
      m_bForcedUpdate(other.m_bForcedUpdate)
{
    m_oPreviousPose.CopyFrom(other.m_oPreviousPose);
    m_oFrozenPose.CopyFrom(other.m_oFrozenPose);
    m_oCurrentPose.CopyFrom(other.m_oCurrentPose);
    m_oBlendedPose.CopyFrom(other.m_oBlendedPose);
    // Copying the pointer as it stands would tie this node to the other's pose, which may be
    // destroyed first.
    m_pOutputPose = other.m_pOutputPose == &other.m_oCurrentPose ? &m_oCurrentPose : &m_oBlendedPose;
}

void xCAnimBlendNode::SetSkeleton(xCTResourcePtr<xCSkeleton> const& skeleton)
{
    m_pSkeleton = skeleton;
    m_oPreviousNode.SetSkeleton(skeleton);
    m_oCurrentNode.SetSkeleton(skeleton);
}

void xCAnimBlendNode::_StartCurrent(xCAnimationPlay const& play)
{
    m_oCurrent = play;
    m_oCurrent.m_fTime = play.m_fStartTime;
}

void xCAnimBlendNode::_CallEnd(_xSAnimBlendNodeParam const& play, xSAnimEndReason::EType reason) const
{
    if (!m_oEndCallback.IsEmpty())
        m_oEndCallback(play.m_pAnimation, play.m_fTime, reason);
}

void xCAnimBlendNode::BlendAnimation(xCAnimationPlay const& play, float blendTime)
{
    m_bForcedUpdate = true;
    if (blendTime <= 0.0f || !HasCurrentAnimation())
    {
        // A cut drops both blend sources and sets duration and elapsed time to 0, which Update
        // treats as a finished blend.
        m_bBlendFromFrozenPose = false;
        m_oPrevious.Clear();
        m_fBlendDuration = 0.0f;
        m_fBlendElapsed = 0.0f;
        if (HasCurrentAnimation())
        {
            // The handle may be the caller's own: keep the old one alive through the callback.
            _xSAnimBlendNodeParam const oOld = m_oCurrent;
            m_oCurrent.Clear();
            _StartCurrent(play);
            // The end is reported after the new play is in place, so a callback that makes a
            // request of its own acts on the new state.
            _CallEnd(oOld, xSAnimEndReason::eReplaced);
            return;
        }
        _StartCurrent(play);
        return;
    }
    if (m_fBlendElapsed >= m_fBlendDuration)
    {
        // No blend is running. The whole play is copied with its time, so the outgoing animation
        // keeps moving from where it was while it fades out.
        m_oPrevious = m_oCurrent;
        _CallEnd(m_oPrevious, xSAnimEndReason::eReplaced);
        _StartCurrent(play);
        m_fBlendDuration = blendTime;
        m_fBlendElapsed = 0.0f;
        return;
    }
    // Both plays must loop, because the returning animation resumes at its old time instead of the
    // requested start.
    if (play.GetAnimation() == m_oPrevious.m_pAnimation && !m_oPrevious.m_pAnimation.IsNull() && play.m_bLoop &&
        m_oCurrent.m_oParams.m_bLoop)
    {
        _CallEnd(m_oCurrent, xSAnimEndReason::eReplaced);
        // The time has to be read before m_oPrevious is overwritten on the next line.
        float const fResume = m_oPrevious.m_fTime;
        m_oPrevious = m_oCurrent;
        m_oCurrent = play;
        m_oCurrent.m_fTime = fResume;
        float const fDone = m_fBlendDuration > 0.0f ? m_fBlendElapsed / m_fBlendDuration : 0.0f;
        m_fBlendDuration = blendTime;
        // The progress is mirrored so that the mix does not jump. With 0.1 of 0.4 elapsed, fDone
        // is 0.25 and the old animation still weighs 0.75; for a new blend time of 0.2 the elapsed
        // time starts at 0.15, which again gives it 0.75.
        m_fBlendElapsed = (1.0f - fDone) * blendTime;
        return;
    }
    BlendAnimationFromCurrentPose(play, blendTime);
}

xCLocalAnimPose const& xCAnimBlendNode::BlendAnimationFromCurrentPose(xCAnimationPlay const& play, float blendTime)
{
    m_bForcedUpdate = true;
    if (HasCurrentAnimation())
        _CallEnd(m_oCurrent, xSAnimEndReason::eReplaced);
    // The output is copied because the poses it may point at are overwritten by later updates. The
    // frozen flag takes precedence over m_oPrevious when Update picks its source.
    m_oFrozenPose.CopyFrom(*m_pOutputPose);
    m_bBlendFromFrozenPose = true;
    _StartCurrent(play);
    m_fBlendDuration = blendTime;
    m_fBlendElapsed = 0.0f;
    return m_oFrozenPose;
}

void xCAnimBlendNode::Clear()
{
    // The callback runs while m_oCurrent still holds the animation being reported.
    if (HasCurrentAnimation())
        _CallEnd(m_oCurrent, xSAnimEndReason::eCleared);
    m_bForcedUpdate = true;
    m_oCurrent.Clear();
    m_oPrevious.Clear();
}

void xCAnimBlendNode::SetAnimationTime(float time)
{
    m_oCurrent.m_fTime = time;
    m_bForcedUpdate = true;
}

float xCAnimBlendNode::GetAnimationTime(xCTResourcePtr<xCAnimation> const& animation) const
{
    if (animation.IsNull())
        return -1.0f;
    // The current play is tested first, so its time is the answer when both plays use the same
    // animation.
    if (animation == m_oCurrent.m_pAnimation)
        return m_oCurrent.m_fTime;
    if (animation == m_oPrevious.m_pAnimation)
        return m_oPrevious.m_fTime;
    return -1.0f;
}

bool xCAnimBlendNode::IsCurAnimationFinished(float dt) const
{
    if (!HasCurrentAnimation())
        return false;
    // Looping is ignored here. At time 0.9 with speed 2 and a dt of 0.1 the result is 1.1, which
    // finishes an animation of length 1. A negative speed finishes at 0 instead.
    float const t = m_oCurrent.m_fTime + m_oCurrent.m_oParams.m_fSpeed * dt;
    if (m_oCurrent.m_oParams.m_fSpeed < 0.0f)
        return t <= 0.0f;
    return t >= m_oCurrent.m_pAnimation->GetDuration();
}

int xCAnimBlendNode::_UpdateAndComputePose(xCAnimEvalNode& node, _xSAnimBlendNodeParam& play, xCLocalAnimPose& pose,
                                           float delta)
{
    int iLoops = 0;
    float const D = play.m_pAnimation.IsNull() ? 0.0f : play.m_pAnimation->GetDuration();
    // Written as a negation so that a NaN duration also lands here, along with zero and nearly
    // zero lengths, which cannot be wrapped.
    if (!(D > 1e-7f))
        play.m_fTime = 0.0f;
    else
    {
        float t = play.m_fTime + delta * play.m_oParams.m_fSpeed;
        if (!std::isfinite(t))
            t = 0.0f;
        if (!play.m_oParams.m_bLoop)
            t = t < 0.0f ? 0.0f : (t > D ? D : t);
        else if (std::fabs(t) > 64.0f * D)
        {
            // A damaged time or a huge step: wrap in one go rather than step by step.
            float const fTurns = std::floor(t / D);
            t -= fTurns * D;
            // With D = 1 and t = 100.25, fTurns is 100, t becomes 0.25 and the count is -100. The
            // count is thus negative for forward turns on this path.
            iLoops = -int(fTurns);
            // With very large times, rounding can leave t outside the range, and the play then
            // restarts at 0.
            if (t < 0.0f || t > D)
                t = 0.0f;
        }
        else
            t = xModuloInc(t, D, 0.0f, iLoops);
        play.m_fTime = t;
    }
    // Plays move between the current and previous slots while the nodes stay put, so the node is
    // compared with its play at each update and switched when they differ.
    if (node.GetAnimation() != play.m_pAnimation)
        node.SetAnimation(play.m_pAnimation);
    node.SetLoop(play.m_oParams.m_bLoop);
    node.SetRootMotion(play.m_oParams.m_eRootMotion);
    node.SetTime(play.m_fTime);
    node.Compute(pose);
    return iLoops;
}

bool xCAnimBlendNode::Update(xSTime const& step)
{
    int iLoops = 0;
    return Update(step.m_fDelta, iLoops);
}

bool xCAnimBlendNode::Update(xSTime const& step, int& loops) { return Update(step.m_fDelta, loops); }

bool xCAnimBlendNode::Update(float delta, int& loops)
{
    loops = 0;
    // A zero or negative step is skipped unless a request, a time change or Clear has asked for a
    // refresh.
    if (delta <= 0.0f && !m_bForcedUpdate)
        return false;
    m_bForcedUpdate = false;
    if (m_fBlendElapsed < m_fBlendDuration)
        m_fBlendElapsed += delta;
    // Also taken when no blend is running, since both values are then 0. With 0.25 of 0.3 elapsed,
    // a step of 0.1 ends the blend, and this same update already outputs the current pose alone.
    if (m_fBlendDuration <= m_fBlendElapsed)
    {
        m_oPrevious.Clear();
        m_bBlendFromFrozenPose = false;
        m_fBlendDuration = 0.0f;
        m_fBlendElapsed = 0.0f;
    }
    else if (!m_oPrevious.m_pAnimation.IsNull())
        _UpdateAndComputePose(m_oPreviousNode, m_oPrevious, m_oPreviousPose, delta);

    bool bNotify = false;
    bool bEnd = false;
    float N = m_oCurrent.m_oParams.m_fNotifyTime;
    float D = 0.0f;
    xCAnimation const* const pCurrent = m_oCurrent.m_pAnimation.Get();
    // Until the animation has really loaded, its time does not advance and neither callback is
    // triggered.
    if (pCurrent && pCurrent->IsLoaded() && !pCurrent->IsLoadedDefault())
    {
        float const T0 = m_oCurrent.m_fTime;
        float const v = m_oCurrent.m_oParams.m_fSpeed;
        D = pCurrent->GetDuration();
        loops = _UpdateAndComputePose(m_oCurrentNode, m_oCurrent, m_oCurrentPose, delta);
        if (D > 0.0f)
        {
            // The stored time has been wrapped or clamped by now, so the interval is rebuilt from
            // T0. With D = 2, T0 = 1.9 and a step of 0.2 at speed 1, T1 is 2.1 and the end at 2 is
            // seen, although the stored time is near 0.1.
            float const T1 = T0 + delta * v;
            bool const bHasNotify = N != xCAnimPlayParam::c_fNoNotify;
            if (v >= 0.0f)
            {
                // A notify time at or below 0 counts back from the end: -0.5 with D = 2 means 1.5.
                bNotify = bHasNotify && _xAnimShouldNotify(N > 0.0f ? N : D + N, T0, T1);
                bEnd = _xAnimShouldNotify(D, T0, T1);
            }
            else
            {
                // In reverse the notify time is measured along the direction of play: with D = 2,
                // 0.5 means 1.5 and -0.5 means 0.5. T1 is the smaller bound, so the interval's
                // ends are swapped.
                bNotify = bHasNotify && _xAnimShouldNotify(N > 0.0f ? D - N : -N, T1, T0);
                bEnd = _xAnimShouldNotify(0.0f, T1, T0);
            }
        }
    }

    bool bOutput = false;
    bool const bBlendSource = m_bBlendFromFrozenPose || !m_oPrevious.m_pAnimation.IsNull();
    if (!bBlendSource)
    {
        m_pOutputPose = &m_oCurrentPose;
        bOutput = !m_oCurrentPose.IsEmpty();
    }
    else
    {
        xCLocalAnimPose const& rSource = m_bBlendFromFrozenPose ? m_oFrozenPose : m_oPreviousPose;
        // If either pose is empty, the output pointer stays where it was and the update reports no
        // output.
        if (!rSource.IsEmpty() && !m_oCurrentPose.IsEmpty())
        {
            // A source that is still set shows that the finishing branch above did not run, so the
            // duration exceeds the elapsed time. With 0.1 of 0.4 the factor is 0.25.
            m_oBlendedPose.Lerp(rSource, m_oCurrentPose, m_fBlendElapsed / m_fBlendDuration);
            m_pOutputPose = &m_oBlendedPose;
            bOutput = true;
        }
    }
    // The callbacks may start other plays: they come last, with handles of their own.
    if (bNotify || bEnd)
    {
        xCTResourcePtr<xCAnimation> const pAnimation = m_oCurrent.m_pAnimation;
        if (bNotify && !m_oNotifyCallback.IsEmpty())
            m_oNotifyCallback(pAnimation, N);
        if (bEnd && !m_oEndCallback.IsEmpty())
            m_oEndCallback(pAnimation, D, xSAnimEndReason::eEnd);
    }
    return bOutput;
}

void xCAnimBlendNode::Compute(xCLocalAnimPose& pose)
{
    if (!m_pOutputPose->IsEmpty())
        pose.CopyFrom(*m_pOutputPose);
}

// Needs a skeleton: DebugDraw returns early without one.
void xCAnimBlendNode::_DrawPose(xCImRenderer const& renderer, xCLocalAnimPose const& pose, xCMatrix4 const& world,
                                xCColor const& color) const
{
    xCWorldAnimPose oWorld;
    pose.ComputeWorldPose(oWorld, *m_pSkeleton);
    m_pSkeleton->ImRDrawMatrices(renderer, oWorld.GetBuffer(), world, color);
}

void xCAnimBlendNode::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&, xCMatrix4 const& world) const
{
    if (m_pSkeleton.IsNull())
        return;
    xCColor const oWhite(1.0f, 1.0f, 1.0f, 1.0f);
    // During a blend the source is blue, the current pose green and the mix yellow. Otherwise the
    // current pose is red and the bind pose white.
    if (m_fBlendDuration > m_fBlendElapsed)
    {
        _DrawPose(renderer, m_bBlendFromFrozenPose ? m_oFrozenPose : m_oPreviousPose, world,
                  xCColor(0.0f, 0.0f, 1.0f, 1.0f));
        _DrawPose(renderer, m_oCurrentPose, world, xCColor(0.0f, 1.0f, 0.0f, 1.0f));
        _DrawPose(renderer, m_oBlendedPose, world, xCColor(1.0f, 1.0f, 0.0f, 1.0f));
        return;
    }
    if (HasCurrentAnimation())
        _DrawPose(renderer, m_oCurrentPose, world, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    xCWorldAnimPose oBind;
    m_pSkeleton->GetBindPose(oBind);
    m_pSkeleton->ImRDrawMatrices(renderer, oBind.GetBuffer(), world, oWhite);
}
