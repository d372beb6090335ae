// Array schedule steps: created with their first object and deleted with their
// last, objects joining and leaving during a pass, and the parallel mode that
// this platform refuses.
#include "Common/Kernel/Scheduling/xArrayScheduleStep.h"

#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// An object for the steps to update. It writes its name to the log before doing its work, so an
// object that leaves during its own update still shows up in that pass.
class xCActor
{
public:
    xCActor(std::vector<std::string>& log, std::string name) : m_oLog(log), m_sName(std::move(name)) {}

    void Update(xSTime const& time)
    {
        m_fLastDelta = time.m_fDelta;
        m_oLog.push_back(m_sName);
        if (m_fWork)
            m_fWork();
    }

    std::vector<std::string>& m_oLog;
    std::string m_sName;
    // Optional work, run inside the update; the tests use it to register and unregister objects
    // while a pass is under way.
    std::function<void()> m_fWork;
    float m_fLastDelta = 0.0f;
};

// The concrete step: counts its instances so that tests see it come and go.
class xCActorStep : public xCTArrayScheduleStep<xCActor, &xCActor::Update>
{
public:
    explicit xCActorStep(xCTStr<char> const& name) : xCTArrayScheduleStep(name) { ++ms_iAlive; }
    ~xCActorStep() override { --ms_iAlive; }

    static int ms_iAlive;
};
int xCActorStep::ms_iAlive = 0;

constexpr int c_iPriority = 100;
constexpr unsigned c_uId = 0xAC7;

class xArrayScheduleStepTest : public ::testing::Test
{
protected:
    // Objects registered with the same id share one step, since the priority is the same for all;
    // another id gives another step.
    void Register(xCActor& actor, unsigned id = c_uId, bool parallel = false)
    {
        xCActorStep::RegisterToSchedulerT<xCActorStep>(m_oScheduler, actor, xCTStr<char>("Actors"), c_iPriority, id,
                                                       parallel);
    }
    // Harmless when the step or the object is not there, which lets TearDown call it for all four
    // actors whatever a test did.
    void Unregister(xCActor& actor, unsigned id = c_uId)
    {
        xCActorStep::UnregisterFromScheduler(m_oScheduler, actor, c_iPriority, id, false);
    }
    std::vector<std::string> RunOnce()
    {
        m_aLog.clear();
        m_oScheduler.Run(xSTime{0.5f, 1.0f});
        return m_aLog;
    }
    // The cast holds because these tests put nothing but xCActorStep into the scheduler. The
    // result is null once the step is gone.
    xCActorStep* GetStep(unsigned id = c_uId) const
    {
        return static_cast<xCActorStep*>(m_oScheduler.FindSingleStepByPriorityAndId(c_iPriority, id));
    }
    // Takes each actor out once, under the default id only. A test that registers under another id
    // must unregister that itself, or the count of living steps does not come down to 0 here.
    void TearDown() override
    {
        for (xCActor* pActor : {&m_oA, &m_oB, &m_oC, &m_oD})
            Unregister(*pActor);
        EXPECT_EQ(0, xCActorStep::ms_iAlive);
    }

    // Declared before the actors, which keep a reference to it.
    std::vector<std::string> m_aLog;
    xCScheduler m_oScheduler;
    xCActor m_oA{m_aLog, "a"};
    xCActor m_oB{m_aLog, "b"};
    xCActor m_oC{m_aLog, "c"};
    xCActor m_oD{m_aLog, "d"};
};

using xStrings = std::vector<std::string>;
} // namespace

TEST_F(xArrayScheduleStepTest, OneStepPerPriorityAndIdComesAndGoesWithItsObjects)
{
    Register(m_oA);
    Register(m_oB);
    ASSERT_EQ(1u, m_oScheduler.GetCount());
    xCActorStep* const pStep = GetStep();
    ASSERT_NE(nullptr, pStep);
    EXPECT_EQ(1, xCActorStep::ms_iAlive);
    EXPECT_EQ(c_iPriority, pStep->GetPriority());
    EXPECT_EQ(c_uId, pStep->GetId());
    EXPECT_TRUE(pStep->IsDeleteOnRemove());
    EXPECT_FALSE(pStep->IsParallel());
    EXPECT_EQ(2u, pStep->GetObjectsCount());

    // Another id is another step.
    Register(m_oC, c_uId + 1);
    EXPECT_EQ(2u, m_oScheduler.GetCount());
    // Both steps have the same priority, so the one added later runs later and c comes last.
    EXPECT_EQ((xStrings{"a", "b", "c"}), RunOnce());
    EXPECT_EQ(0.5f, m_oA.m_fLastDelta);

    Unregister(m_oA);
    // pStep is still good here because b keeps the step alive. After b leaves, the step is deleted
    // and the pointer must not be used, so the checks go through GetStep.
    EXPECT_EQ(1u, pStep->GetObjectsCount());
    Unregister(m_oB);
    EXPECT_EQ(nullptr, GetStep());
    EXPECT_EQ(1u, m_oScheduler.GetCount());
    EXPECT_EQ(1, xCActorStep::ms_iAlive);
    Unregister(m_oC, c_uId + 1);
    EXPECT_EQ(0u, m_oScheduler.GetCount());
    EXPECT_EQ(0, xCActorStep::ms_iAlive);
}

TEST_F(xArrayScheduleStepTest, ObjectsLeavingDuringAPassMakeNoOtherSkipOrRepeat)
{
    // Each case has b take one object out while b itself is being updated. When a leaves, b, c and
    // d each move down one place, so a pass that merely counted on would skip c; when c leaves, d
    // has to follow b directly. The second list shows who is left and that the order is kept.
    struct
    {
        char const* m_szCase;
        xCActor* m_pLeaving;
        xStrings m_aPass;
        xStrings m_aNextPass;
    } const aCases[] = {
        {"b leaves itself", &m_oB, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"b makes a leave", &m_oA, {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"b makes c leave", &m_oC, {"a", "b", "d"}, {"a", "b", "d"}},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szCase);
        for (xCActor* pActor : {&m_oA, &m_oB, &m_oC, &m_oD})
            Register(*pActor);
        xCActor* const pLeaving = oCase.m_pLeaving;
        // The work clears itself, so the second pass runs without it and shows only the effect of
        // the first.
        m_oB.m_fWork = [&] {
            Unregister(*pLeaving);
            m_oB.m_fWork = nullptr;
        };
        EXPECT_EQ(oCase.m_aPass, RunOnce());
        EXPECT_EQ(oCase.m_aNextPass, RunOnce());
        // One of the four has already left; unregistering it again changes nothing, and the last
        // one out deletes the step before the next case.
        for (xCActor* pActor : {&m_oA, &m_oB, &m_oC, &m_oD})
            Unregister(*pActor);
        EXPECT_EQ(0, xCActorStep::ms_iAlive);
    }
}

TEST_F(xArrayScheduleStepTest, AnObjectJoiningDuringAPassRunsInThatPass)
{
    Register(m_oA);
    m_oA.m_fWork = [&] {
        Register(m_oB);
        m_oA.m_fWork = nullptr;
    };
    // The new object goes behind a in the same step, and the pass reaches it because its end is
    // not fixed at the start.
    EXPECT_EQ((xStrings{"a", "b"}), RunOnce());
    EXPECT_EQ(1u, m_oScheduler.GetCount());
}

TEST_F(xArrayScheduleStepTest, TheLastObjectLeavingARunningStepDeletesItAfterTheRun)
{
    Register(m_oA);
    Register(m_oB, c_uId + 1);
    xCActorStep* const pStep = GetStep();
    // During the run the step still exists; the scheduler deletes it afterwards
    // and goes on with the next step.
    m_oA.m_fWork = [&] {
        // This empties the step while it is running. Deleting it at once would pull it away from
        // under its own pass.
        Unregister(m_oA);
        EXPECT_EQ(pStep, GetStep());
        EXPECT_EQ(2, xCActorStep::ms_iAlive);
    };
    EXPECT_EQ((xStrings{"a", "b"}), RunOnce());
    EXPECT_EQ(nullptr, GetStep());
    EXPECT_EQ(1, xCActorStep::ms_iAlive);
    EXPECT_EQ(1u, m_oScheduler.GetCount());
    Unregister(m_oB, c_uId + 1);
}

TEST_F(xArrayScheduleStepTest, UnregisteringWhatIsNotThereChangesNothing)
{
    // No step at all for that priority and id.
    Unregister(m_oA);
    EXPECT_EQ(0u, m_oScheduler.GetCount());

    Register(m_oA);
    // The step exists but b is not in it: neither a nor the step may go.
    Unregister(m_oB);
    ASSERT_NE(nullptr, GetStep());
    EXPECT_EQ(1u, GetStep()->GetObjectsCount());
    EXPECT_EQ((xStrings{"a"}), RunOnce());
}

TEST_F(xArrayScheduleStepTest, AnObjectRegisteredTwiceRunsTwiceAndLeavesOnceAtATime)
{
    Register(m_oA);
    Register(m_oB);
    Register(m_oA);
    EXPECT_EQ((xStrings{"a", "b", "a"}), RunOnce());
    // Only the first entry goes: from a, b, a the rest is b, a. TearDown then takes out the
    // remaining a.
    GetStep()->RemoveObject(m_oA);
    EXPECT_EQ((xStrings{"b", "a"}), RunOnce());
}

TEST(xArrayScheduleStepDeathTest, AParallelRunIsAFatalStop)
{
    std::vector<std::string> aLog;
    xCActor oActor(aLog, "p");
    xCScheduler oScheduler;
    xCActorStep::RegisterToSchedulerT<xCActorStep>(oScheduler, oActor, xCTStr<char>("Parallel"), 1, 2, true);
    xCActorStep* const pStep = static_cast<xCActorStep*>(oScheduler.FindSingleStepByPriorityAndId(1, 2));
    ASSERT_NE(nullptr, pStep);
    EXPECT_TRUE(pStep->IsParallel());
    // The run happens in a child process, which is the one that dies. The step here has not run
    // and can be taken apart normally below.
    EXPECT_DEATH(oScheduler.Run(xSTime::Null),
                 xStopPattern("xAndroidInterrupt @ void xCTaskScheduler::AddTaskSetToPipe\\(xITaskSet&\\) "
                              "Common/Kernel/Scheduling/xTaskScheduler\\.cpp [0-9]+"));
    pStep->SetParallel(false);
    xCActorStep::UnregisterFromScheduler(oScheduler, oActor, 1, 2, false);
    EXPECT_EQ(0u, oScheduler.GetCount());
}
