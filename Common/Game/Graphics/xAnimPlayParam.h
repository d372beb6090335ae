// How an animation is played on a mesh: looping, root motion, start time,
// speed and the blend limit. Built by the objects' play requests and handed
// to the animation subsystem.
#pragma once

#include <limits>

class xCAnimPlayParam
{
public:
    enum ERootMotion
    {
        eRootMotionNone = 0
    };

    xCAnimPlayParam() = default;
    xCAnimPlayParam(bool loop, ERootMotion rootMotion, float startTime, float speed, float limit)
        : m_bLoop(loop), m_eRootMotion(rootMotion), m_fStartTime(startTime), m_fSpeed(speed), m_fLimit(limit)
    {
    }

    bool m_bLoop = true;
    ERootMotion m_eRootMotion = eRootMotionNone;
    float m_fStartTime = 0.0f;
    float m_fSpeed = 1.0f;
    float m_fLimit = -std::numeric_limits<float>::max();
};
