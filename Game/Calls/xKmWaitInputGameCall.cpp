// The wait-input level call and its wait steps.
#include "Game/Calls/xKmWaitInputGameCall.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Game/App/xKmInputs.h"
#include "Game/Calls/xKmCallSupport.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Touch/xKmTouchFaces.h"

// Turns each firing of the call into a step object that polls the player's input until it matches,
// then fires the follow-up signal. Call creates the step and keeps it in m_vpSteps as well as in
// the scene's scheduler. The scheduler runs the step, which hands control back to the call's
// StepRun for the test. Leaving the scheduler takes the step out of m_vpSteps, and the teardown
// paths depend on both sides agreeing about that list.
xREGISTER_CLASS(xCKmWaitInputGameCall);

// The firing's info is copied into the step, so it is still there when the input comes many frames
// later.
xCKmWaitInputGameCallSchedulerStep::xCKmWaitInputGameCallSchedulerStep(xCKmWaitInputGameCall& call,
                                                                       xCGameCallSignalInfo const& info)
    : xIScheduleStep(c_iPriority, "KM Wait input step"_xs), m_pCall(&call), m_oInfo(info)
{
}

void xCKmWaitInputGameCallSchedulerStep::StepRun(xSTime const&)
{
    if (m_pCall)
        m_pCall->StepRun(*this);
}

// m_pCall is cleared before the call is told, so a step that has left the scheduler can no longer
// reach the call through StepRun.
void xCKmWaitInputGameCallSchedulerStep::RemovedFromScheduler()
{
    xIScheduleStep::RemovedFromScheduler();
    xCKmWaitInputGameCall* const pCall = m_pCall;
    m_pCall = nullptr;
    if (pCall)
        pCall->StepRemovedFromScheduler(*this);
}

void xCKmWaitInputGameCall::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Wait input"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/16-pad.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0781BAF5, m_iInputType).SetLabel("Input type"_xs);
    xMETA_ATTRIBUTE(oClass, 0x000005AC, m_oSignal);
}

xCKmWaitInputGameCall::xCKmWaitInputGameCall() : m_oSignal(static_cast<xIGoPtrOwnerRelay&>(*this)) {}

xCKmWaitInputGameCall::~xCKmWaitInputGameCall()
{
    // Steps still scheduled (a call destroyed while registered) run no more.
    while (!m_vpSteps.IsEmpty())
    {
        // The step leaves the list before the scheduler drops it. The callback into
        // StepRemovedFromScheduler then finds no match and changes nothing, so this loop alone
        // shrinks the list.
        xCKmWaitInputGameCallSchedulerStep* const pStep = m_vpSteps[m_vpSteps.GetCount() - 1];
        m_vpSteps.RemoveLast();
        if (xCScheduler* const pScheduler = pStep->GetScheduler())
            pScheduler->RemoveStep(*pStep);
        delete pStep;
    }
}

bool xCKmWaitInputGameCall::Serialize(xISerializer& serializer)
{
    if (!xIGameCall::Serialize(serializer) || !m_oSignal.Serialize(serializer, ""))
        return false;
    bool const bSaving = serializer.IsSaving();
    if (!bSaving)
        m_oSignal.PostLoad();
    // Saving takes the current minor, 2, so the bool branch below runs for loaded data only. Minor
    // 0 stores no type and leaves m_iInputType as it was.
    xUInt32 const uMinor =
        bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor == 1)
    {
        bool bAction = true;
        if (!serializer.Serialize(bAction, ""))
            return false;
        m_iInputType = bAction ? xSKmWaitInputType::eAction : xSKmWaitInputType::eMatch;
    }
    else if (uMinor >= 2 && !serializer.Serialize(m_iInputType, ""))
        return false;
    return true;
}

// Waits are not merged: two firings before the input leave two steps, and each one fires the
// signal with its own info. Without a scene no wait is made.
void xCKmWaitInputGameCall::Call()
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    if (!pScene)
        return;
    xCKmWaitInputGameCallSchedulerStep* const pStep = new xCKmWaitInputGameCallSchedulerStep(*this, GetSignalInfo());
    m_vpSteps.AddCopy(pStep);
    pScene->GrabScheduler().AddStep(*pStep);
}

// The signal is registered only when an owning signal with a scene exists, which is why
// OnGameUnregister asks IsGameRegistered first.
void xCKmWaitInputGameCall::OnGameRegister()
{
    if (xCGameCallSignal* const pOwner = GetOwningSignal())
        if (xCGameScene* const pScene = pOwner->GetScene())
            m_oSignal.OnGameRegister(*pScene);
}

void xCKmWaitInputGameCall::OnPostGameRegister() { m_oSignal.OnPostGameRegister(); }

void xCKmWaitInputGameCall::OnGameUnregister()
{
    if (m_oSignal.IsGameRegistered())
        m_oSignal.OnGameUnregister();
    // Each removal takes its step out of the list.
    while (!m_vpSteps.IsEmpty())
    {
        // Index 0 is taken again each time because the list shrinks under the loop. A step without
        // a scheduler gets no callback, so it is taken out by hand; otherwise the loop would meet
        // the deleted step again.
        xCKmWaitInputGameCallSchedulerStep* const pStep = m_vpSteps[0];
        if (xCScheduler* const pScheduler = pStep->GetScheduler())
            pScheduler->RemoveStep(*pStep);
        else
            StepRemovedFromScheduler(*pStep);
        delete pStep;
    }
}

bool xCKmWaitInputGameCall::IsReleasedBy(int type, xCKmGameScene const& scene)
{
    xCKmHeroGo const* const pHero = dynamic_cast<xCKmHeroGo const*>(scene.GetHero());
    bool bActionTap = false, bMatchTap = false;
    if (xKmIsTabletJustReleased())
    {
        // The action HUD wins over the matches icon, so one tap never counts as both.
        xIKmTouchHud const* const pHud = dynamic_cast<xIKmTouchHud const*>(scene.GetInventory());
        if (pHud && pHud->IsMouseOverActionHud())
            bActionTap = true;
        else if (pHero && pHero->IsMouseOverMatchesIcon())
            bMatchTap = true;
    }
    switch (type)
    {
    case xSKmWaitInputType::eMatch:
        return bMatchTap || xKmGetKeyAction(xSKmKeyActions::eLight).GetJustStroke();
    case xSKmWaitInputType::eBlowMatch:
        return pHero && pHero->m_bBlewMatchThisFrame;
    case xSKmWaitInputType::eRun:
        // On a tablet this reads the hero's running state, so a hero already running releases the
        // wait at once. Elsewhere a fresh stroke of the run key is needed.
        if (xKmSku::IsTablet())
            return pHero && pHero->m_oAnimInputs.m_bRunning;
        return xKmGetKeyAction(xSKmKeyActions::eRun).GetJustStroke();
    default:
        return bActionTap || xKmGetKeyAction(xSKmKeyActions::eAction).GetJustStroke();
    }
}

void xCKmWaitInputGameCall::StepRun(xCKmWaitInputGameCallSchedulerStep& step)
{
    xCKmGameScene* const pScene = xKmGetCallScene(*this);
    if (!pScene || !IsReleasedBy(m_iInputType, *pScene))
        return;
    m_oSignal.Call(step.GetInfo());
    if (xCScheduler* const pScheduler = step.GetScheduler())
        pScheduler->RemoveStepAtRunEnd(step, true);
}

// An unknown step is ignored, which the destructor relies on.
void xCKmWaitInputGameCall::StepRemovedFromScheduler(xCKmWaitInputGameCallSchedulerStep& step)
{
    for (unsigned i = 0; i < m_vpSteps.GetCount(); ++i)
        if (m_vpSteps[i] == &step)
        {
            m_vpSteps.Remove(i);
            return;
        }
}
