// The level call that waits for a player input: each firing leaves a wait
// step in the scene's scheduler that fires the call's own signal, with the
// first firing's sender, once the input comes (an action, a match, a blown
// match, running). Waits have no time-out; they end with the call's level.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Game/App/xKmClassTable.h"

class xCKmGameScene;
class xCKmWaitInputGameCall;

struct xSKmWaitInputType
{
    enum EType : int
    {
        eAction = 0,
        eMatch = 1,
        eBlowMatch = 2,
        eRun = 3
    };
};

class xCKmWaitInputGameCallSchedulerStep : public xIScheduleStep
{
public:
    static constexpr int c_iPriority = 0;

    xCKmWaitInputGameCallSchedulerStep(xCKmWaitInputGameCall& call, xCGameCallSignalInfo const& info);

    void StepRun(xSTime const& time) override;
    void RemovedFromScheduler() override;

    xCGameCallSignalInfo const& GetInfo() const { return m_oInfo; }

private:
    xCKmWaitInputGameCall* m_pCall;
    xCGameCallSignalInfo m_oInfo;
};

class xCKmWaitInputGameCall : public xIGameCall
{
    xMETA_CLASS(xCKmWaitInputGameCall, xIGameCall, xKmClassId("xCKmWaitInputGameCall"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 2;

    xCKmWaitInputGameCall();
    xCKmWaitInputGameCall(xCKmWaitInputGameCall const&) = delete;
    xCKmWaitInputGameCall& operator=(xCKmWaitInputGameCall const&) = delete;
    ~xCKmWaitInputGameCall() override;

    // The signal, then the type (minor 1: a bool, true for the action).
    bool Serialize(xISerializer& serializer) override;
    // One more pending wait.
    void Call() override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    // The signal unregisters and every pending wait leaves unfired.
    void OnGameUnregister() override;

    // Whether the frame's input releases a wait of the type (any type but
    // 1 to 3 waits for the action).
    static bool IsReleasedBy(int type, xCKmGameScene const& scene);
    void StepRun(xCKmWaitInputGameCallSchedulerStep& step);
    void StepRemovedFromScheduler(xCKmWaitInputGameCallSchedulerStep& step);

    unsigned GetPendingCount() const { return m_vpSteps.GetCount(); }

    int m_iInputType = xSKmWaitInputType::eAction;
    xCGameCallSignal m_oSignal;

private:
    xCTVector<xCKmWaitInputGameCallSchedulerStep*> m_vpSteps;
};
