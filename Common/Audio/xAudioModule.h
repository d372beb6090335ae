// The audio module: the one module through which the engine plays sound. This
// form carries the 3-D listener only; none is installed until a back end
// exists, so callers check the singleton pointer.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Math/Values/xVec3.h"

class xIAudioModule : public xCTSingleton<xIAudioModule>
{
public:
    virtual ~xIAudioModule() = default;

    // Stores the four vectors; a back end also places its listener.
    virtual void Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity);

    xCVec3 const& GetListenerPos() const { return m_v3ListenerPos; }
    xCVec3 const& GetListenerAt() const { return m_v3ListenerAt; }
    xCVec3 const& GetListenerUp() const { return m_v3ListenerUp; }
    xCVec3 const& GetListenerVel() const { return m_v3ListenerVel; }

protected:
    xIAudioModule() = default;

    xCVec3 m_v3ListenerPos = xCVec3::Null;
    xCVec3 m_v3ListenerUp = xCVec3::Null;
    xCVec3 m_v3ListenerAt = xCVec3::Null;
    xCVec3 m_v3ListenerVel = xCVec3::Null;
};
