// The engine's unit-test runner: selection by pattern and exclusions, the
// counts of run, disabled and filtered cases, group isolation and the order
// of the global list.
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Tools/Testing/xTestExec.h"
#include "Common/Tools/Testing/xTestRegister.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the cases made here apart from those of other groups; the foreign case below uses the next
// number up.
constexpr unsigned c_uGroup = 0x7E57;

// Shared by the tests in this file, so a test that checks it must clear it first.
std::vector<std::string> g_vRan;
void RunAlpha() { g_vRan.push_back("alpha"); }
void RunBeta() { g_vRan.push_back("beta"); }

// Records the totals it is told and every case its listener sees.
class xCRecordingExec : public xCTestExec
{
public:
    explicit xCRecordingExec(unsigned group) : xCTestExec(group)
    {
        AddListener(xTCaseCall(this, &xCRecordingExec::OnCase));
    }
    void ExecutionFinished(unsigned executed, unsigned filtered, unsigned disabled) override
    {
        // Replaces the earlier totals, so only the last run's remain, in the order executed,
        // filtered, disabled.
        m_vTotals = {executed, filtered, disabled};
    }
    void OnCase(xCTestRegister& testCase)
    {
        // The runner must tell its listeners while no case is current.
        EXPECT_EQ(GetCurrentCase(), nullptr);
        m_vListened.push_back(testCase.GetName());
    }
    std::vector<unsigned> m_vTotals;
    std::vector<std::string> m_vListened;
};

// Collects names from one IterateCases callback. The callback holds this object's address, so the
// recorder must outlive the call.
struct xSCountRecorder
{
    void On(xCTestRegister& testCase) { m_vNames.push_back(testCase.GetName()); }
    xCTestExec::xTCaseCall Call() { return xCTestExec::xTCaseCall(this, &xSCountRecorder::On); }
    std::vector<std::string> m_vNames;
};
} // namespace

TEST(xTestRunnerTest, WithoutCasesOfTheGroupEverythingCountsZero)
{
    xCRecordingExec oExec(c_uGroup);
    oExec.ExecuteCases(nullptr, nullptr);
    // The totals must be reported even when nothing ran: without the ExecutionFinished call the
    // vector would be empty, not three zeros.
    EXPECT_EQ(oExec.m_vTotals, (std::vector<unsigned>{0, 0, 0}));
    EXPECT_EQ(oExec.IterateCases({}, {}, {}, nullptr, nullptr), xCTestCounts());
}

TEST(xTestRunnerTest, SelectionByPatternAndExclusions)
{
    char const* const aExclusions[] = {nullptr, "", "Slow"};
    xCTBuffer<char const*> const oExclusions(const_cast<char const**>(aExclusions), 3);
    // Covers the first two entries only, which leaves "Slow" out.
    xCTBuffer<char const*> const oEmptyOnly(const_cast<char const**>(aExclusions), 2);
    struct xSCase
    {
        char const* m_szName;
        char const* m_szPattern;
        xCTBuffer<char const*> const* m_pExclusions;
        bool m_bSelected;
    };
    // A null pattern selects the case, matching is case-sensitive ("math" misses "Math.Add"), and
    // an exclusion beats a matching pattern: "Math.AddSlow" fits "Math" but is dropped for "Slow".
    for (xSCase const& c : {xSCase{"Math.Add", nullptr, nullptr, true}, xSCase{"Math.Add", "", nullptr, true},
                            xSCase{"Math.Add", "Math", nullptr, true}, xSCase{"Math.Add", "math", nullptr, false},
                            xSCase{"Math.AddSlow", "Math", &oExclusions, false},
                            xSCase{"Math.Add", "Math", &oExclusions, true},
                            xSCase{"Math.Add", nullptr, &oEmptyOnly, true}})
        EXPECT_EQ(_xIsCaseSelected(c.m_szName, c.m_szPattern, c.m_pExclusions), c.m_bSelected)
            << c.m_szName << " / " << (c.m_szPattern ? c.m_szPattern : "(null)");
}

TEST(xTestRunnerTest, RunsMatchingCasesCountsTheRestAndIgnoresOtherGroups)
{
    g_vRan.clear();
    xCTestRegister oAlpha("Group.Alpha", &RunAlpha, false, c_uGroup);
    xCTestRegister oBeta("Group.Beta", &RunBeta, false, c_uGroup);
    // Shares RunAlpha, so running this disabled case by mistake would show as a second "alpha" in
    // g_vRan.
    xCTestRegister oOff("Group.Off", &RunAlpha, true, c_uGroup);
    xCTestRegister oOffFiltered("Other.Off", &RunAlpha, true, c_uGroup);
    // The name fits the pattern, so only the group number keeps this case out.
    xCTestRegister oForeign("Group.Foreign", &RunAlpha, false, c_uGroup + 1);
    xCRecordingExec oExec(c_uGroup);
    oExec.ExecuteCases("Group", nullptr);
    // Newest first; the disabled case that is filtered out counts as filtered.
    EXPECT_EQ(g_vRan, (std::vector<std::string>{"beta", "alpha"}));
    EXPECT_EQ(oExec.m_vListened, (std::vector<std::string>{"Group.Beta", "Group.Alpha"}));
    // Beta and Alpha ran, Other.Off was filtered and Group.Off was disabled. That makes four of
    // the five cases; the foreign one is in no total.
    EXPECT_EQ(oExec.m_vTotals, (std::vector<unsigned>{2, 1, 1}));
    EXPECT_EQ(oExec.GetCurrentCase(), nullptr);

    xSCountRecorder oRun, oDisabled, oFiltered;
    char const* const aExclusions[] = {"Beta"};
    xCTBuffer<char const*> const oExclusions(const_cast<char const**>(aExclusions), 1);
    g_vRan.clear();
    // Hands each case to the callback for its outcome instead of running it, which is why g_vRan
    // must stay empty. Excluding "Beta" moves that case from run to filtered, so the counts go
    // from 2, 1, 1 to 1 run, 1 disabled, 2 filtered.
    xCTestCounts const oCounts =
        oExec.IterateCases(oRun.Call(), oDisabled.Call(), oFiltered.Call(), "Group", &oExclusions);
    EXPECT_TRUE(g_vRan.empty());
    EXPECT_EQ(oCounts.m_uRun, 1u);
    EXPECT_EQ(oCounts.m_uDisabled, 1u);
    EXPECT_EQ(oCounts.m_uFiltered, 2u);
    EXPECT_EQ(oRun.m_vNames, std::vector<std::string>{"Group.Alpha"});
    EXPECT_EQ(oDisabled.m_vNames, std::vector<std::string>{"Group.Off"});
    // Newest first here too: Other.Off was registered after Group.Beta.
    EXPECT_EQ(oFiltered.m_vNames, (std::vector<std::string>{"Other.Off", "Group.Beta"}));
}

TEST(xTestRunnerTest, TheGlobalListIsUnbuiltOnceTheLastCaseLeaves)
{
    // Cases registered elsewhere in the program may already keep the list alive, so the end state
    // is compared with this one, not with null.
    bool const bHadCases = xCTestRegister::GetGlobalList() != nullptr;
    {
        // Construction puts the case at the head of the list; the end of this scope takes it out
        // again.
        xCTestRegister oCase("Only", &RunAlpha, false, c_uGroup);
        ASSERT_NE(xCTestRegister::GetGlobalList(), nullptr);
        EXPECT_EQ(xCTestRegister::GetGlobalList()->m_pFirst, &oCase);
    }
    EXPECT_EQ(xCTestRegister::GetGlobalList() != nullptr, bHadCases);
}
