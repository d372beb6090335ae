// The level-logic timer: once begun it runs a number of loops of one
// duration on the scene's step time, fires its one-loop-end signal at the
// end of each loop and its all-loops-end signal after the last, then stops.
// It is in the scene's timer step only while it runs.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Kernel/xTypes/xTypes.h"

struct xSTime;

// A run: loops left, loops done, loop duration, time left.
class xCTimerGoState : public xIGoState
{
    xMETA_CLASS(xCTimerGoState, xIGoState, 0x08855C69u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    // An idle run.
    xUInt32 m_uRunLoopsLeft = 0;
    xUInt32 m_uRunLoopDone = 0;
    float m_fRunLoopsDuration = -1.0f;
    float m_fCurrentLoopTimeLeft = 0.0f;
};

class xCTimerGo : public xIImmaterialGo
{
    xMETA_CLASS(xCTimerGo, xIImmaterialGo, 0x00001FAEu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt32 c_u32AddRunLoopsLeftId = 0x1FB8u;

    xCTimerGo();
    ~xCTimerGo() override;
    xCTimerGo(xCTimerGo const&) = delete;
    xCTimerGo& operator=(xCTimerGo const&) = delete;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // Joins the step when the run has loops left, leaves it when it has none.
    void LoadGoState(xIGoState const& state) override;

    bool Sc_IsRunning() const { return m_uRunLoopsLeft != 0; }
    void Sc_Begin() { _Begin(m_uLoopsCount, m_fLoopDuration); }
    xUInt32 Sc_GetRunLoopsTotal() const { return m_uRunLoopsLeft + m_uRunLoopDone; }
    xUInt32 Sc_GetRunLoopsDone() const { return m_uRunLoopDone; }
    xUInt32 Sc_GetRunLoopsLeft() const { return m_uRunLoopsLeft; }
    void Sc_End() { _End(false); }
    // 0 on an idle timer; else the new loops left, at most 4294967295.
    xUInt32 Sc_AddRunLoopsLeft(xUInt32 Count);

    // Restarts a running timer; nothing for 0 loops.
    void _Begin(xUInt32 loops, float duration);
    // Stops without a signal; the argument is not used.
    void _End(bool flag);
    // At most one loop ends per update.
    void _GameUpdate(xSTime const& time);

    bool IsInStep() const { return m_bInStep; }
    float GetRunLoopDuration() const { return m_fRunLoopDuration; }
    float GetTimeLeft() const { return m_fTimeLeft; }

    float m_fLoopDuration = 5.0f;
    xUInt32 m_uLoopsCount = 1;
    bool m_bBeginOnGameStart = false;
    bool m_bLog = false;
    xCGameCallSignal m_oOneLoopEndSignal;
    xCGameCallSignal m_oAllLoopsEndSignal;

private:
    void _JoinStep();
    void _LeaveStep();
    void _ResetRun();

    xUInt32 m_uRunLoopsLeft = 0;
    xUInt32 m_uRunLoopDone = 0;
    float m_fRunLoopDuration = -1.0f;
    float m_fTimeLeft = 0.0f;
    bool m_bInStep = false;
};
