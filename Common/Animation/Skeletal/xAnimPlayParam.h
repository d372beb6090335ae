// How an animation is played: looping, root motion, start time, speed and
// the notify time, and the play request that pairs them with an animation.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"

#include <limits>

class xCAnimation;

struct xSRootMotion
{
    enum EType : xUInt32
    {
        eNone = 0,
        eXY = 1
    };
    static char const* GetLabel(unsigned index);
};

class xCAnimPlayParam
{
public:
    static constexpr float c_fNoNotify = -std::numeric_limits<float>::max();

    static xCAnimPlayParam const Default;
    static xCAnimPlayParam const Loop;
    static xCAnimPlayParam const RootMotion;

    xCAnimPlayParam() = default;
    xCAnimPlayParam(bool loop, xSRootMotion::EType rootMotion, float startTime, float speed, float notifyTime)
        : m_bLoop(loop), m_eRootMotion(rootMotion), m_fStartTime(startTime), m_fSpeed(speed), m_fNotifyTime(notifyTime)
    {
    }
    // The offset is the caller's own: a copy starts without one.
    xCAnimPlayParam(xCAnimPlayParam const& other)
        : m_bLoop(other.m_bLoop), m_eRootMotion(other.m_eRootMotion), m_fStartTime(other.m_fStartTime),
          m_fSpeed(other.m_fSpeed), m_fNotifyTime(other.m_fNotifyTime)
    {
    }
    xCAnimPlayParam& operator=(xCAnimPlayParam const& other) = default;

    float m_afOffset[3] = {0.0f, 0.0f, 0.0f};
    bool m_bLoop = true;
    xSRootMotion::EType m_eRootMotion = xSRootMotion::eNone;
    float m_fStartTime = 0.0f;
    float m_fSpeed = 1.0f;
    // A value at or below 0 counts back from the end; c_fNoNotify never fires.
    float m_fNotifyTime = c_fNoNotify;
};

// A play request: the parameters and the caller's animation handle, which
// must outlive the request.
class xCAnimationPlay : public xCAnimPlayParam
{
public:
    xCAnimationPlay(xCTResourcePtr<xCAnimation> const& animation, xCAnimPlayParam const& parameters)
        : xCAnimPlayParam(parameters), m_rpAnimation(animation)
    {
    }
    xCAnimationPlay(xCTResourcePtr<xCAnimation> const& animation, bool loop, xSRootMotion::EType rootMotion,
                    float startTime, float speed, float notifyTime)
        : xCAnimPlayParam(loop, rootMotion, startTime, speed, notifyTime), m_rpAnimation(animation)
    {
    }
    xCAnimationPlay(xCAnimationPlay const& other) = default;
    xCAnimationPlay& operator=(xCAnimationPlay const&) = delete;

    xCTResourcePtr<xCAnimation> const& GetAnimation() const { return m_rpAnimation; }

private:
    xCTResourcePtr<xCAnimation> const& m_rpAnimation;
};
