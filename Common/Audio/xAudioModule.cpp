// The audio module's stored listener.
#include "Common/Audio/xAudioModule.h"

void xIAudioModule::Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity)
{
    m_v3ListenerPos = pos;
    m_v3ListenerAt = at;
    m_v3ListenerUp = up;
    m_v3ListenerVel = velocity;
}
