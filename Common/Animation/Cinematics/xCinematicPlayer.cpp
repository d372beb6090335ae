// The player's update rule: per enabled bloc, the part of the step inside its
// span, entering, updating and leaving; then the looping and ending rules.
#include "Common/Animation/Cinematics/xCinematicPlayer.h"

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>

namespace
{
float _xClampToSpan(float time, float start, float end)
{
    if (time <= start)
        return start;
    if (time >= end)
        return end;
    return time;
}

// The bloc's duration. GCC can read a virtual call's target: for the stored
// duration, the common case, the field is read without the call (a call
// clobbers every float register the loop keeps). Any other target, or
// another compiler, takes the virtual call.
float _xGetBlocDuration(xICineBloc const& bloc)
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using xFGetDuration = float (*)(xICineBloc const*);
    if (xFGetDuration(bloc.*(&xICineBloc::GetDuration)) == xFGetDuration(&xIDurationCineBloc::GetDuration))
        return static_cast<xIDurationCineBloc const&>(bloc).xIDurationCineBloc::GetDuration();
#pragma GCC diagnostic pop
#endif
    return bloc.GetDuration();
}
} // namespace

void xCCinematicPlayer::Update(xSTime const& time)
{
    if (!m_bIsPlaying)
        return;
    _ForceUpdate(m_bIsStuck ? 0.0f : time.m_fDelta);
}

void xCCinematicPlayer::_ForceUpdate(float dt)
{
    float const t0 = m_fCurTime;
    float const t1 = t0 + dt;
    m_fCurTime = t1;
    xCTVector<xICineBloc*> const& rBlocs = m_pCinematic->m_vpBlocs;
    // The count and storage are read again each turn: a bloc's call may add blocs.
    for (unsigned i = 0; i < rBlocs.GetCount(); ++i)
    {
        xICineBloc& rBloc = *rBlocs.GetData()[i];
        if (!rBloc.m_bEnabled)
            continue;
        float const s = rBloc.m_fStartTime;
        bool const bWasActive = rBloc.IsActive();
        // An inactive bloc not yet reached neither enters, updates nor leaves:
        // its duration, a virtual call, is not needed.
        if (t1 < s && !bWasActive)
            continue;
        float const d = _xGetBlocDuration(rBloc);
        float const e = s + d;
        // Nor does an inactive bloc already passed (most of a long cinematic's),
        // or any inactive bloc while stuck.
        if (!bWasActive && (!(t0 <= e) || m_bIsStuck))
            continue;
        // Spans read from damaged data would put NaNs into every bloc time.
        if (!std::isfinite(s) || !std::isfinite(d))
            continue;
        float const c0 = _xClampToSpan(t0, s, e);
        float const c1 = _xClampToSpan(t1, s, e);
        xSTime oTime;
        oTime.m_fDelta = c1 - c0;
        // Not fmin: both are finite here, and fmin is a library call.
        oTime.m_fTotal = (c1 - s) < d ? c1 - s : d;
        if (t1 >= s && t0 <= e && !rBloc.IsActive() && !m_bIsStuck)
            rBloc._Entering(oTime);
        if (rBloc.IsActive())
            rBloc._Update(oTime);
        if ((t1 < s || t1 > e) && rBloc.IsActive() && !m_bIsStuck)
            rBloc._Exiting(oTime);
    }

    float const fDuration = m_pCinematic->m_fDuration;
    if (fDuration == 0.0f || !(m_fCurTime > fDuration))
        return;
    // A negative length (damaged data) would restart past its end at once, for ever.
    if (m_bIsLooping && fDuration > 0.0f)
    {
        // The part of the step past the end is dropped; restarting at 0 once
        // per call, whatever the step, cannot run away.
        _StopIfPlaying();
        m_fCurTime = 0.0f;
        m_bIsPlaying = true;
        m_bIsLooping = true;
        _ForceUpdate(0.0f);
        return;
    }
    _LeaveAll();
    m_bIsPlaying = false;
    m_bIsStuck = false;
    m_fCurTime = 0.0f;
    // A callback may append to the list: indices stay valid where iterators would not.
    for (unsigned i = 0; i < m_vEndCalls.GetCount(); ++i)
    {
        xCEndCall const oCall = m_vEndCalls[i];
        oCall(*this);
    }
}

void xCCinematicPlayer::Restart(bool loop, float time, bool updateNow)
{
    _StopIfPlaying();
    m_fCurTime = time;
    m_bIsPlaying = true;
    m_bIsLooping = loop;
    if (updateNow)
        _ForceUpdate(0.0f);
}

void xCCinematicPlayer::Stop()
{
    _LeaveAll();
    m_bIsPlaying = false;
    m_bIsStuck = false;
    m_fCurTime = 0.0f;
}

void xCCinematicPlayer::ApplyState(xSCinematicPlayState const& state)
{
    _StopIfPlaying();
    if (state.m_bIsPlaying)
    {
        m_fCurTime = state.m_fCurTime;
        m_bIsPlaying = true;
    }
    m_bIsLooping = state.m_bIsLooping;
    m_bIsStuck = state.m_bIsStuck;
}

void xCCinematicPlayer::SendNamedEvent(xCGameNamedEvent const& event)
{
    xCTVector<xICineBloc*> const& rBlocs = m_pCinematic->m_vpBlocs;
    for (unsigned i = 0; i < rBlocs.GetCount(); ++i)
        rBlocs[i]->OnEvent(event);
}

void xCCinematicPlayer::_LeaveAll()
{
    xSTime oTime;
    oTime.m_fDelta = m_fCurTime;
    oTime.m_fTotal = 0.0f;
    xCTVector<xICineBloc*> const& rBlocs = m_pCinematic->m_vpBlocs;
    for (unsigned i = 0; i < rBlocs.GetCount(); ++i)
        if (rBlocs[i]->IsActive())
            rBlocs[i]->_Exiting(oTime);
}

void xCCinematicPlayer::_StopIfPlaying()
{
    if (!m_bIsPlaying)
        return;
    _LeaveAll();
    m_bIsPlaying = false;
    m_bIsStuck = false;
    m_fCurTime = 0.0f;
}
