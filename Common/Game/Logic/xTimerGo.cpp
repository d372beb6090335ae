// The timer: settings and their stored form, the run and its step, the state.
#include "Common/Game/Logic/xTimerGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"

// Counts down loops of a fixed duration on the scene's timer step and calls a signal as loops end.
// _Begin fills the run fields and joins the step, _GameUpdate spends the step's delta on the time
// left, and _End leaves the step and sets the fields back to idle. The loops left decide whether a
// run exists, while m_bInStep records whether the scheduler holds the timer. The settings go
// through Serialize, whereas a run in progress goes through the state object, so a saved game can
// resume in the middle of a loop.
xREGISTER_CLASS(xCTimerGoState);
xREGISTER_CLASS(xCTimerGo);

namespace
{
using xTTimerStep = xCTGameAtomStep<xCTimerGo, &xCTimerGo::_GameUpdate, xGameAtomSteps::TimerGo>;

constexpr char const* c_szTag = "xTimerGo";
} // namespace

void xCTimerGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Timer save state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x08855C75u, m_uRunLoopsLeft);
    xMETA_ATTRIBUTE(oClass, 0x08855C77u, m_uRunLoopDone);
    xMETA_ATTRIBUTE(oClass, 0x08855C7Au, m_fRunLoopsDuration);
    xMETA_ATTRIBUTE(oClass, 0x08855C78u, m_fCurrentLoopTimeLeft);
}

bool xCTimerGoState::Serialize(xISerializer& serializer)
{
    // Saving and loading share this chain, so the order of the fields is the stored layout and
    // must stay the same for states already saved.
    return xIGoState::Serialize(serializer) && serializer.Serialize(m_uRunLoopsLeft, "") &&
           serializer.Serialize(m_uRunLoopDone, "") && serializer.Serialize(m_fRunLoopsDuration, "") &&
           serializer.Serialize(m_fCurrentLoopTimeLeft, "");
}

void xCTimerGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Timer"_xs).Version(2, 0).Icon(xIcons::Clock);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    auto& rDuration = xMETA_ATTRIBUTE(oClass, 8111u, m_fLoopDuration);
    rDuration.SetLabel("Loop duration"_xs);
    rDuration.SetUnit(xCUnit::S);
    rDuration.Clamp(0.0001f, 1000.0f);
    auto& rCount = xMETA_ATTRIBUTE(oClass, 8112u, m_uLoopsCount);
    rCount.SetLabel("Loops count"_xs);
    // The upper bound is one below 4294967295, the value at which Sc_AddRunLoopsLeft stops
    // counting up.
    rCount.Clamp(1u, 4294967294u);
    xMETA_ATTRIBUTE(oClass, 8113u, m_bBeginOnGameStart).SetLabel("Begin on start"_xs);
    auto& rLog = xMETA_ATTRIBUTE(oClass, 8127u, m_bLog);
    rLog.SetLabel("Log"_xs);
    rLog.SetHelp("If active, this timer logs when the timer begins, loops and ends"_xs);
    xMETA_ATTRIBUTE(oClass, 8125u, m_oOneLoopEndSignal).SetLabel("One loop end event"_xs);
    xMETA_ATTRIBUTE(oClass, 8126u, m_oAllLoopsEndSignal).SetLabel("All loops end event"_xs);

    xMETA_METHOD(oClass, 8114u, Sc_IsRunning).SetLabel("Is running"_xs);
    xMETA_METHOD(oClass, 8115u, Sc_Begin).SetLabel("Begin running"_xs);
    auto& rTotal = xMETA_METHOD(oClass, 8118u, Sc_GetRunLoopsTotal);
    rTotal.GrabResult().SetLabel("0 if not running"_xs);
    rTotal.SetHelp("Get total loops count (done + left)"_xs);
    auto& rDone = xMETA_METHOD(oClass, 8119u, Sc_GetRunLoopsDone);
    rDone.GrabResult().SetLabel("0 if not running"_xs);
    rDone.SetHelp("Get passed loops count"_xs);
    auto& rLeft = xMETA_METHOD(oClass, 8123u, Sc_GetRunLoopsLeft);
    rLeft.GrabResult().SetLabel("0 if not running"_xs);
    rLeft.SetHelp("Get remaining loops count"_xs);
    xMETA_METHOD(oClass, 8124u, Sc_End).SetHelp("Stop the timer if it is running, without any notification"_xs);
    // Methods and fields are looked up apart: 8125 is also the signal's.
    xMETA_METHOD(oClass, 8125u, Sc_IsRunning).SetHelp("Get whether this timer is currently running"_xs);
    // The id is this class's choice: no member of it or of its bases may have it.
    xASSERT_PTR_EQ(meta.FindMethod(c_u32AddRunLoopsLeftId, true), nullptr);
    xASSERT_PTR_EQ(meta.FindField(c_u32AddRunLoopsLeftId, true), nullptr);
    // Added after the two look-ups, since the method would otherwise be found under its own id.
    // 0x1FB8 is 8120, which lies between the ids 8119 and 8123 used above.
    auto& rAdd = xMETA_METHOD(oClass, c_u32AddRunLoopsLeftId, Sc_AddRunLoopsLeft, "Count"_xs);
    rAdd.SetHelp("Add remaining loops count"_xs);
    if (xCMetaArgument* const pCount = rAdd.GrabArgument(0))
        pCount->SetLabel("Count of loops to add to current remaining loops count"_xs);
}

xCTimerGo::xCTimerGo()
    : m_oOneLoopEndSignal(static_cast<xIGoPtrOwner&>(*this)), m_oAllLoopsEndSignal(static_cast<xIGoPtrOwner&>(*this))
{
}

// Covers a timer destroyed while it runs; _LeaveStep does nothing when the timer is already out of
// the step.
xCTimerGo::~xCTimerGo() { _LeaveStep(); }

bool xCTimerGo::Serialize(xISerializer& serializer)
{
    if (!xIImmaterialGo::Serialize(serializer) || !serializer.Serialize(m_fLoopDuration, "") ||
        !serializer.Serialize(m_uLoopsCount, "") || !serializer.Serialize(m_bBeginOnGameStart, "") ||
        !serializer.Serialize(m_bLog, ""))
        return false;
    bool const bLoading = !serializer.IsSaving();
    if (!m_oOneLoopEndSignal.Serialize(serializer, ""))
        return false;
    // PostLoad belongs to loading only and follows directly on the read of its own signal; a
    // failed read returns before it.
    if (bLoading)
        m_oOneLoopEndSignal.PostLoad();
    if (!m_oAllLoopsEndSignal.Serialize(serializer, ""))
        return false;
    if (bLoading)
        m_oAllLoopsEndSignal.PostLoad();
    return true;
}

void xCTimerGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    if (xCGameScene* const pScene = GetScene())
    {
        m_oOneLoopEndSignal.OnGameRegister(*pScene);
        m_oAllLoopsEndSignal.OnGameRegister(*pScene);
    }
}

void xCTimerGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    m_oOneLoopEndSignal.OnPostGameRegister();
    m_oAllLoopsEndSignal.OnPostGameRegister();
}

void xCTimerGo::OnGameUnregister()
{
    // OnGameRegister registers the signals only when there is a scene, so each signal is asked
    // before it is unregistered.
    if (m_oOneLoopEndSignal.IsGameRegistered())
        m_oOneLoopEndSignal.OnGameUnregister();
    if (m_oAllLoopsEndSignal.IsGameRegistered())
        m_oAllLoopsEndSignal.OnGameUnregister();
    // A scene that unregisters a running timer must not keep it in its step.
    _LeaveStep();
    // The base goes last because _LeaveStep still needs GetScene() to reach the scheduler.
    xIImmaterialGo::OnGameUnregister();
}

void xCTimerGo::GameStart()
{
    xIImmaterialGo::GameStart();
    // Drops any run set up before the start, so a timer that does not begin on start is idle here.
    _End(false);
    if (m_bBeginOnGameStart && m_uLoopsCount != 0)
        _Begin(m_uLoopsCount, m_fLoopDuration);
}

void xCTimerGo::GameStop()
{
    _End(false);
    xIImmaterialGo::GameStop();
}

xIMetaType const* xCTimerGo::GetGoStateType() const { return xCTRegisterClass<xCTimerGoState>::MetaClass(); }

void xCTimerGo::SaveGoState(xIGoState& state) const
{
    // A state object of another type is left as it is.
    xCTimerGoState* const pState = dynamic_cast<xCTimerGoState*>(&state);
    if (!pState)
        return;
    pState->m_uRunLoopsLeft = m_uRunLoopsLeft;
    pState->m_uRunLoopDone = m_uRunLoopDone;
    pState->m_fRunLoopsDuration = m_fRunLoopDuration;
    pState->m_fCurrentLoopTimeLeft = m_fTimeLeft;
}

void xCTimerGo::LoadGoState(xIGoState const& state)
{
    xCTimerGoState const* const pState = dynamic_cast<xCTimerGoState const*>(&state);
    if (!pState)
        return;
    // The run is taken over as stored instead of through _Begin, so the current loop goes on where
    // it was: a 5 s loop saved with 2 s left ends after 2 s more. Step membership is not stored
    // but follows from the loops left.
    m_uRunLoopsLeft = pState->m_uRunLoopsLeft;
    m_uRunLoopDone = pState->m_uRunLoopDone;
    m_fRunLoopDuration = pState->m_fRunLoopsDuration;
    m_fTimeLeft = pState->m_fCurrentLoopTimeLeft;
    if (m_uRunLoopsLeft != 0)
        _JoinStep();
    else
        _LeaveStep();
}

xUInt32 xCTimerGo::Sc_AddRunLoopsLeft(xUInt32 Count)
{
    if (!Sc_IsRunning())
        return 0;
    // The room is compared first because the plain sum could wrap. With 4294967290 loops left the
    // room is 5: adding 3 gives 4294967293, and adding 10 gives 4294967295.
    xUInt32 const uRoom = xCt::uMax - m_uRunLoopsLeft;
    m_uRunLoopsLeft = Count > uRoom ? xCt::uMax : m_uRunLoopsLeft + Count;
    return m_uRunLoopsLeft;
}

void xCTimerGo::_Begin(xUInt32 loops, float duration)
{
    if (loops == 0)
        return;
    // A timer already in the step stays there, and the assignments below replace its run, so a
    // restart loses the loops done and the time already spent in the current loop.
    _JoinStep();
    m_uRunLoopsLeft = loops;
    m_uRunLoopDone = 0;
    m_fRunLoopDuration = duration;
    m_fTimeLeft = duration;
    if (m_bLog)
        xLog(xSLogLevel::Info, c_szTag, "timer %s begins %u loops of %g s", GetGoName().Sz(), loops, double(duration));
}

void xCTimerGo::_End(bool)
{
    _LeaveStep();
    _ResetRun();
}

void xCTimerGo::_ResetRun()
{
    // These are the same idle values as the member initialisers, here and in xCTimerGoState, so a
    // stopped timer saves the same run as one that never began.
    m_uRunLoopsLeft = 0;
    m_uRunLoopDone = 0;
    m_fRunLoopDuration = -1.0f;
    m_fTimeLeft = 0.0f;
}

void xCTimerGo::_GameUpdate(xSTime const& time)
{
    // Without loops left the decrement below would wrap to 4294967295.
    if (m_uRunLoopsLeft == 0)
        return;
    m_fTimeLeft -= time.m_fDelta;
    // A NaN time left waits as a positive one does.
    if (!(m_fTimeLeft <= 0.0f))
        return;
    // Both counters change before the signal, so a receiver that runs during the call sees the
    // finished loop counted. In the last loop's call it finds no loops left, and
    // Sc_AddRunLoopsLeft then returns 0.
    --m_uRunLoopsLeft;
    ++m_uRunLoopDone;
    if (m_bLog)
        xLog(xSLogLevel::Info, c_szTag, "timer %s ends loop %u", GetGoName().Sz(), m_uRunLoopDone);
    m_oOneLoopEndSignal.Call(xCGameCallSignalInfo(*this));
    if (m_uRunLoopsLeft != 0)
    {
        // The next loop gets the full duration, and time spent beyond the end of the last one is
        // not carried over. With 1 s loops, 0.1 s left and a delta of 0.25 s, the time left falls
        // to -0.15 s and then becomes 1 s, not 0.85 s.
        m_fTimeLeft = m_fRunLoopDuration;
        return;
    }
    if (m_bLog)
        xLog(xSLogLevel::Info, c_szTag, "timer %s ends after %u loops", GetGoName().Sz(), m_uRunLoopDone);
    m_oAllLoopsEndSignal.Call(xCGameCallSignalInfo(*this));
    _LeaveStep();
    _ResetRun();
}

void xCTimerGo::_JoinStep()
{
    if (m_bInStep || !GetScene())
        return;
    // The flag keeps the result of Join, so after a refusal the timer counts as outside the step
    // and a later call tries again. The test above prevents a second join.
    m_bInStep = xTTimerStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCTimerGo::_LeaveStep()
{
    if (!m_bInStep)
        return;
    if (GetScene())
        xTTimerStep::Leave(GetScene()->GrabScheduler(), *this);
    // Cleared even when there is no scene to leave, so that _JoinStep can enter a step again
    // later.
    m_bInStep = false;
}
