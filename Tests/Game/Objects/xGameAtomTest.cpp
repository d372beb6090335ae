// Game atoms: the composite's walk order and flags, leaves, the stored form,
// and the per-class array steps of the scene scheduler with their table.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGameComposite.h"
#include "Common/Game/Objects/xGameLeaf.h"
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace
{
// Checks game atoms in two halves. In the first, recording leaves hang under a bare composite and
// append their life-cycle calls to a shared string, which is compared with the exact expected
// order. In the second, a fixture joins objects to one scheduler step per class, runs the
// scheduler and compares the characters that the updates append. Objects join before a run and
// leave before the fixture ends. A last test walks the static step table and checks its order and
// its unique keys.
class xCTestComposite : public xIGameComposite
{
};

// Records the life-cycle calls it receives, with the holder's flags then.
class xCRecordingAtom : public xIGameLeaf
{
public:
    // The log and the holder are kept by reference and the name as a bare pointer, so all three
    // have to outlive the atom.
    xCRecordingAtom(char const* name, std::string& log, xIGameAtom const& holder)
        : m_szName(name), m_rLog(log), m_rHolder(holder)
    {
    }
    // Registration calls log the holder's registered flag, while start, stop and reinit log its
    // started flag, so the digit belongs to the kind of call.
    void OnGameRegister() override { Log('R', m_rHolder.IsRegistered()); }
    void OnPostGameRegister() override { Log('P', m_rHolder.IsRegistered()); }
    void OnGameUnregister() override { Log('U', m_rHolder.IsRegistered()); }
    void GameStart() override { Log('S', m_rHolder.IsStarted()); }
    void GameStop() override { Log('T', m_rHolder.IsStarted()); }
    void GameReinit() override { Log('I', m_rHolder.IsStarted()); }

private:
    // Adds the operation letter, the name and the flag digit. "RB1" reads as: register called on B
    // while the holder's flag was set.
    void Log(char op, bool holderFlag)
    {
        m_rLog += op;
        m_rLog += m_szName;
        m_rLog += holderFlag ? '1' : '0';
    }
    char const* m_szName;
    std::string& m_rLog;
    xIGameAtom const& m_rHolder;
};
} // namespace

TEST(xGameAtomTest, CompositeVisitsNewestFirstAndSetsItsFlagsAroundItsSubAtoms)
{
    xStartReflectionForTests();
    std::string sLog;
    xCTestComposite oHolder;
    xCRecordingAtom oA("A", sLog, oHolder), oB("B", sLog, oHolder);
    oHolder.AddSubAtom(oA);
    oHolder.AddSubAtom(oB);
    oHolder.OnGameRegister();
    oHolder.OnPostGameRegister();
    // Reinit runs here before the start, so its entries end in 0 (IB0IA0): they carry the started
    // flag, not the registered one, which is already set.
    oHolder.GameReinit();
    oHolder.GameStart();
    oHolder.GameStop();
    oHolder.OnGameUnregister();
    // Entering: the holder's flag is set before; leaving: cleared after.
    EXPECT_EQ(sLog, "RB1RA1PB1PA1IB0IA0SB1SA1TB1TA1UB1UA1");
    EXPECT_FALSE(oHolder.IsRegistered());
    EXPECT_FALSE(oHolder.IsStarted());

    // Emptied sub-atoms are marked not linked and can join another composite.
    oHolder.RemoveAllSubAtoms();
    EXPECT_EQ(oHolder.GetFirstSubAtom(), nullptr);
    EXPECT_FALSE(oA.IsLinked());
    EXPECT_FALSE(oB.IsLinked());
    xCTestComposite oOther;
    oOther.AddSubAtom(oA);
    EXPECT_EQ(oOther.GetFirstSubAtom(), &oA);
    // A lone sub-atom ends its list, so no link from the former composite may show here.
    EXPECT_EQ(oA.GetNextSubAtom(), nullptr);
    // An atom of another list is not removed from this one.
    EXPECT_FALSE(oHolder.RemoveSubAtom(oA));
    // The refusal above must have left oA linked into oOther, or this removal would fail.
    EXPECT_TRUE(oOther.RemoveSubAtom(oA));
    EXPECT_FALSE(oA.IsLinked());
}

TEST(xGameAtomTest, LeafKnowsItsParentAndAtomsStartUnlinked)
{
    xStartReflectionForTests();
    std::string sLog;
    xCTestComposite oHolder;
    xCRecordingAtom oLeaf("L", sLog, oHolder);
    EXPECT_FALSE(oLeaf.IsLinked());
    EXPECT_FALSE(oLeaf.IsRegistered());
    EXPECT_FALSE(oLeaf.IsStarted());
    EXPECT_EQ(oLeaf.GetAtomParent(), nullptr);
    // The attach and detach calls are made directly, without AddSubAtom, to show that they alone
    // set and clear the leaf's parent.
    oLeaf.OnAtomAttachedToParent(oHolder);
    EXPECT_EQ(oLeaf.GetAtomParent(), &oHolder);
    oLeaf.OnAtomDetachedFromParent(oHolder);
    EXPECT_EQ(oLeaf.GetAtomParent(), nullptr);
    EXPECT_EQ(oHolder.GetAtomParent(), nullptr);
    EXPECT_FALSE(oHolder.IsGameUpdatable());

    struct
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
    } const aClasses[] = {{xCTRegisterClass<xIGameAtom>::MetaClass(), 0xB174u},
                          {xCTRegisterClass<xIGameLeaf>::MetaClass(), 0xB17Eu},
                          {xCTRegisterClass<xIGameComposite>::MetaClass(), 0xB173u}};
    for (auto const& oRow : aClasses)
    {
        ASSERT_NE(oRow.m_pClass, nullptr) << std::hex << oRow.m_u32Id;
        EXPECT_EQ(oRow.m_pClass->GetId(), oRow.m_u32Id);
        // Null here means that reflection cannot create the class: these three serve as bases.
        EXPECT_EQ(oRow.m_pClass->CreateObject(), nullptr);
    }
    EXPECT_EQ(xCTRegisterClass<xIGameAtom>::MetaClass()->GetVersion(), xCVersion(1, 1));
}

TEST(xGameAtomTest, DataOfMinorVersionZeroHoldsNoSynchronisation)
{
    xStartReflectionForTests();
    xCTestComposite oSaved;
    // True makes a saving serializer, false a loading one that is filled by hand.
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver));
    // Saving writes the synchronisation part (at least its allowed flag).
    EXPECT_FALSE(oSaver.GetValues().empty());

    for (xUInt16 uMinor : {xUInt16(0), xUInt16(1)})
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        oData.AddLoadedClassInfo(0xB174u, "xIGameAtom", xSClassInfo(1, uMinor));
        oData.AddLoadedClassInfo(836570, "xISynchronizable", xSClassInfo(1, 1));
        // The flag is present from minor version 1 on. If version 0 asked for it too, the load
        // would want a value that is not there; if version 1 skipped it, IsAtEnd would be false.
        if (uMinor == 1)
            oData.AddBool(false);
        xCTestComposite oLoaded;
        EXPECT_TRUE(oLoaded.Serialize(oData)) << uMinor;
        EXPECT_TRUE(oData.IsAtEnd()) << uMinor;
    }
}

namespace
{
// Logs its letter and then runs optional work, which lets a test change the scheduler in the
// middle of a visit.
class xCStepAtom : public xIGameLeaf
{
public:
    xCStepAtom(std::string& log, char name) : m_rLog(log), m_cName(name) {}
    void _GameUpdate(xSTime const&)
    {
        // The letter goes in before the work runs, so an object that leaves during its own update
        // still appears in that run.
        m_rLog += m_cName;
        if (m_fWork)
            m_fWork();
    }
    std::string& m_rLog;
    char m_cName;
    // Empty means no work; assigning nullptr empties it again.
    std::function<void()> m_fWork;
};

// A second class, so that a second step exists beside the first. Its '*' stands apart from the
// letters of the step atoms.
class xCOtherStepAtom : public xIGameLeaf
{
public:
    explicit xCOtherStepAtom(std::string& log) : m_rLog(log) {}
    void _GameUpdate(xSTime const&) { m_rLog += '*'; }
    std::string& m_rLog;
};

// Both rows have priority 40 and differ in id and class, so the order of the two steps is decided
// by which was created first.
constexpr xSGameAtomStepRow c_oTestRow{40, 0x7E57u, "xCStepAtom"_xs, "_GameUpdate"_xs};
constexpr xSGameAtomStepRow c_oOtherRow{40, 0x7E58u, "xCOtherStepAtom"_xs, "_GameUpdate"_xs};
using xCStep = xCTGameAtomStep<xCStepAtom, &xCStepAtom::_GameUpdate, c_oTestRow>;
using xCOtherStep = xCTGameAtomStep<xCOtherStepAtom, &xCOtherStepAtom::_GameUpdate, c_oOtherRow>;

class xGameAtomStepTest : public ::testing::Test
{
protected:
    // Clears the log first, so the result describes a single run. It is returned as a copy, which
    // later runs do not change.
    std::string Run()
    {
        m_sLog.clear();
        m_oScheduler.Run(xSTime{0.1f, 1.0f});
        return m_sLog;
    }
    void TearDown() override
    {
        // Leave is called for the three atoms whether they joined, already left or never took
        // part, so it has to accept an object that is not in the step.
        for (xCStepAtom* pAtom : {&m_oA, &m_oB, &m_oC})
            xCStep::Leave(m_oScheduler, *pAtom);
        xCOtherStep::Leave(m_oScheduler, m_oOther);
        EXPECT_TRUE(m_oScheduler.IsEmpty());
    }

    // The atoms bind to this string in their initializers, so it must stay declared before them.
    // They are also destroyed before the scheduler, which is why TearDown takes them out first.
    std::string m_sLog;
    xCScheduler m_oScheduler;
    xCStepAtom m_oA{m_sLog, 'a'}, m_oB{m_sLog, 'b'}, m_oC{m_sLog, 'c'};
    xCOtherStepAtom m_oOther{m_sLog};
};

// Records assertion failures and lets the program go on.
std::vector<std::string> g_asFailures;
bool RecordFailure(xCAssertParam const& param)
{
    // The text may be null, and a std::string must not be built from null. An empty entry is
    // stored instead, so the count of failures stays right.
    g_asFailures.push_back(param.m_szFirst ? param.m_szFirst : "");
    return true;
}
} // namespace

TEST_F(xGameAtomStepTest, LeavingFromAnEarlierObjectsUpdateSkipsOnlyThatObject)
{
    for (xCStepAtom* pAtom : {&m_oA, &m_oB, &m_oC})
        ASSERT_TRUE(xCStep::Join(m_oScheduler, *pAtom));
    ASSERT_NE(xCStep::Find(m_oScheduler), nullptr);
    EXPECT_EQ(xCStep::Find(m_oScheduler)->GetPriority(), 40);
    EXPECT_EQ(Run(), "abc");
    // a makes b leave: b is not visited, c still is.
    m_oA.m_fWork = [this] { xCStep::Leave(m_oScheduler, m_oB); };
    EXPECT_EQ(Run(), "ac");
    // Cleared so that this run has no leave in it: b stays out because of the earlier one.
    m_oA.m_fWork = nullptr;
    EXPECT_EQ(Run(), "ac");
    // c leaving from its own update: a is not visited twice.
    m_oC.m_fWork = [this] { xCStep::Leave(m_oScheduler, m_oA); };
    // Here a has had its turn before c makes it leave, so this run still logs both. The next one
    // has c alone.
    EXPECT_EQ(Run(), "ac");
    EXPECT_EQ(Run(), "c");
}

TEST_F(xGameAtomStepTest, TheLastObjectOutDestroysTheStepAndTheNextJoinComesBehind)
{
    ASSERT_TRUE(xCStep::Join(m_oScheduler, m_oA));
    ASSERT_TRUE(xCOtherStep::Join(m_oScheduler, m_oOther));
    // Equal priorities run in the order in which the steps were created: a's step first, then '*'.
    EXPECT_EQ(Run(), "a*");
    xCStep::Leave(m_oScheduler, m_oA);
    EXPECT_EQ(xCStep::Find(m_oScheduler), nullptr);
    // The count is of steps, not of objects.
    EXPECT_EQ(m_oScheduler.GetCount(), 1u);
    // Created again, behind the other step of its priority.
    ASSERT_TRUE(xCStep::Join(m_oScheduler, m_oB));
    EXPECT_EQ(Run(), "*b");

    // Left empty while it runs: it stays for the run and goes after it.
    m_oB.m_fWork = [this] { xCStep::Leave(m_oScheduler, m_oB); };
    EXPECT_EQ(Run(), "*b");
    EXPECT_EQ(xCStep::Find(m_oScheduler), nullptr);
}

TEST_F(xGameAtomStepTest, ASecondJoinOfTheSameObjectIsRefused)
{
    xCLogCapture oLog;
    g_asFailures.clear();
    // The refused join asserts where assertions are compiled in. The recorder lets the test go on,
    // and the default is put back straight after the joins.
    xAssertion::SetFailureFunction(&RecordFailure);
    ASSERT_TRUE(xCStep::Join(m_oScheduler, m_oA));
    EXPECT_FALSE(xCStep::Join(m_oScheduler, m_oA));
    xAssertion::SetFailureFunction(&xAssertion::DefaultFailure);
    EXPECT_EQ(xCStep::Find(m_oScheduler)->GetObjectsCount(), 1u);
    EXPECT_EQ(Run(), "a");
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("already in", oLine));
#ifdef X_ASSERTIONS
    // The refusal and its log line are expected in both builds; the assertion failure is counted
    // only where X_ASSERTIONS is defined.
    EXPECT_EQ(g_asFailures.size(), 1u);
#else
    EXPECT_TRUE(g_asFailures.empty());
#endif
    // One leave takes it out entirely.
    xCStep::Leave(m_oScheduler, m_oA);
    EXPECT_EQ(xCStep::Find(m_oScheduler), nullptr);
}

TEST(xGameAtomStepsTest, TheTableRunsHighestPriorityFirstWithOneStepPerClass)
{
    ASSERT_EQ(std::size(xGameAtomSteps::c_apRows), 34u);
    std::set<std::pair<int, xUInt32>> oKeys;
    std::set<std::string> oClasses;
    for (unsigned i = 0; i < std::size(xGameAtomSteps::c_apRows); ++i)
    {
        xSGameAtomStepRow const& rRow = *xGameAtomSteps::c_apRows[i];
        // The first row has no row before it to compare with.
        if (i > 0)
        {
            EXPECT_GE(xGameAtomSteps::c_apRows[i - 1]->m_iPriority, rRow.m_iPriority) << i;
        }
        // insert() reports false for a duplicate. Rows may share a priority as long as their ids
        // differ.
        EXPECT_TRUE(oKeys.insert({rRow.m_iPriority, rRow.m_u32Id}).second) << i;
        // Built from pointer and length, so the name need not be null-terminated.
        EXPECT_TRUE(oClasses.insert(std::string(rRow.m_sClass.Sz(), rRow.m_sClass.GetLength())).second) << i;
        EXPECT_FALSE(rRow.m_sMember.IsEmpty()) << i;
    }
    // Both ends, as the scheduler orders them.
    EXPECT_EQ(xGameAtomSteps::CameraStagingGo.m_iPriority, 80);
    EXPECT_EQ(xGameAtomSteps::CameraStagingGo.m_u32Id, 42242567u);
    // One above the lowest int, so this row still sorts before LocalTransformGo, which has the
    // lowest.
    EXPECT_EQ(xGameAtomSteps::BoneAttachGo.m_iPriority, -2147483647);
    EXPECT_EQ(xGameAtomSteps::LocalTransformGo.m_iPriority, std::numeric_limits<int>::min());
    EXPECT_EQ(xGameAtomSteps::LocalTransformGo.m_u32Id, 120071812u);
}
