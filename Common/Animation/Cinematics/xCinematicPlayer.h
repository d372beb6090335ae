// The cinematic player: the play state of one cinematic and the rule that
// enters, updates and leaves its blocs as the time crosses their spans.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cfloat>

class xCCinematic;
class xCGameNamedEvent;
struct xSTime;

struct xSCinematicPlayState
{
    xSCinematicPlayState() = default;
    xSCinematicPlayState(xSCinematicPlayState const& other) = default;
    xSCinematicPlayState& operator=(xSCinematicPlayState const& other) = default;

    void CopyCinePlayState(xSCinematicPlayState const& other) { *this = other; }

    bool m_bIsPlaying = false;
    bool m_bIsLooping = false;
    bool m_bIsStuck = false;
    // -FLT_MAX until the first play.
    float m_fCurTime = -FLT_MAX;
};

class xCCinematicPlayer : private xSCinematicPlayState
{
public:
    using xCEndCall = xCTCall1<xCCinematicPlayer&>;

    explicit xCCinematicPlayer(xCCinematic& cinematic) : m_pCinematic(&cinematic) {}
    xCCinematicPlayer(xCCinematicPlayer const&) = delete;
    xCCinematicPlayer& operator=(xCCinematicPlayer const&) = delete;
    virtual ~xCCinematicPlayer() = default;

    // Nothing unless playing; a stuck player steps by zero.
    void Update(xSTime const& time);
    // Advances the time by dt and runs the blocs; jumps call it directly.
    void _ForceUpdate(float dt);
    // Leaves the active blocs only when playing; updateNow enters the blocs at the time at once.
    void Restart(bool loop, float time, bool updateNow);
    void Stop();
    void Pause() { m_bIsPlaying = false; }
    void Unpause(bool loop)
    {
        m_bIsPlaying = true;
        m_bIsLooping = loop;
    }
    void Stick() { m_bIsStuck = true; }
    void Unstick() { m_bIsStuck = false; }
    // Enters nothing: the blocs at the state's time enter at the next update.
    void ApplyState(xSCinematicPlayState const& state);
    // To every bloc, enabled or not, active or not.
    void SendNamedEvent(xCGameNamedEvent const& event);

    xSCinematicPlayState const& GetPlayState() const { return *this; }
    bool IsPlaying() const { return m_bIsPlaying; }
    bool IsLooping() const { return m_bIsLooping; }
    bool IsStuck() const { return m_bIsStuck; }
    float GetCurTime() const { return m_fCurTime; }
    void SetCurTime(float time) { m_fCurTime = time; }
    xCCinematic& GetCinematic() const { return *m_pCinematic; }

    // Run in order with the player when a play that does not loop ends.
    xCTVector<xCEndCall> m_vEndCalls;

private:
    // Every active bloc exits with delta the current time and total 0.
    void _LeaveAll();
    // Leaves all when playing and clears playing, stuck and time.
    void _StopIfPlaying();

    xCCinematic* const m_pCinematic;
};
