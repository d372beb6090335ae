// Assertions: the failure function, nested failures, the trigger and the labels.
#include "Common/Kernel/Diagnostics/xAssertion.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Installs a recording failure function for one test and restores the default.
class xAssertionTest : public ::testing::Test
{
protected:
    static bool Record(xCAssertParam const& param)
    {
        ++ms_uCalls;
        ms_bRunningInside = xAssertion::IsFailureRunning();
        ms_uLastLine = param.m_uLine;
        return ms_bAnswer;
    }

    void SetUp() override
    {
        ms_uCalls = 0;
        ms_bAnswer = true;
        xAssertion::SetFailureFunction(&Record);
    }
    void TearDown() override { xAssertion::SetFailureFunction(&xAssertion::DefaultFailure); }

    static inline unsigned ms_uCalls = 0;
    static inline bool ms_bAnswer = true;
    static inline bool ms_bRunningInside = false;
    static inline unsigned ms_uLastLine = 0;
};

bool FailAgain(xCAssertParam const& param)
{
    return xAssertion::Failure(param);
}
} // namespace

TEST_F(xAssertionTest, FailureCallsTheInstalledFunction)
{
    xCAssertParam const oParam("a > b", "xAssertionTest.cpp", 42, xAssertion::eAssertion);
    EXPECT_EQ(oParam.m_pNodes, nullptr);
    EXPECT_FALSE(xAssertion::IsFailureRunning());
    EXPECT_TRUE(xAssertion::Failure(oParam));
    ms_bAnswer = false;
    EXPECT_FALSE(xAssertion::Failure(oParam));
    EXPECT_EQ(ms_uCalls, 2u);
    EXPECT_EQ(ms_uLastLine, 42u);
    EXPECT_TRUE(ms_bRunningInside);
    EXPECT_FALSE(xAssertion::IsFailureRunning());
}

TEST_F(xAssertionTest, NullFunctionIsRefused)
{
    xAssertion::SetFailureFunction(nullptr);
    EXPECT_EQ(xAssertion::GetFailureFunction(), &Record);
}

TEST_F(xAssertionTest, TriggerContinuesWhenTheFunctionAgrees)
{
    {
        xCAssertTrigger oTrigger("x", "y", 7, xAssertion::eWarning);
        EXPECT_EQ(oTrigger.GetParam().m_eType, xAssertion::eWarning);
    }
    EXPECT_EQ(ms_uCalls, 1u);
    EXPECT_EQ(ms_uLastLine, 7u);
}

TEST(xAssertionDefaultTest, DefaultFailureLetsOnlyWarningsContinue)
{
    EXPECT_EQ(xAssertion::GetFailureFunction(), &xAssertion::DefaultFailure);
    EXPECT_TRUE(xAssertion::DefaultFailure(xCAssertParam("w", "", 1, xAssertion::eWarning)));
    EXPECT_FALSE(xAssertion::DefaultFailure(xCAssertParam("a", "", 1, xAssertion::eAssertion)));
    EXPECT_TRUE(xAssertion::Failure(xCAssertParam("w", "", 1, xAssertion::eWarning)));
}

TEST(xAssertionDeathTest, StoppingTriggerEndsWithStatus1000)
{
    // The status reaches the parent as its low eight bits (1000 & 0xFF).
    EXPECT_EXIT({ xCAssertTrigger oTrigger("a", "b", 1, xAssertion::eAssertion); },
                ::testing::ExitedWithCode(1000 & 0xFF), "");
}

TEST(xAssertionDeathTest, FailureInsideAFailureIsAFatalStop)
{
    EXPECT_DEATH(
        {
            xAssertion::SetFailureFunction(&FailAgain);
            xAssertion::Failure(xCAssertParam("a", "b", 1, xAssertion::eWarning));
        },
        "xAndroidInterrupt @ bool xAssertion::Failure\\(const xCAssertParam&\\) Common/Kernel/Diagnostics/xAssertion\\.cpp [0-9]+");
}

TEST(xAssertionDeathTest, TypeLabels)
{
    EXPECT_TRUE(xAssertion::GetTypeLabel(0).Equals("Assertion"));
    EXPECT_TRUE(xAssertion::GetTypeLabel(1).Equals("Warning"));
    EXPECT_DEATH(xAssertion::GetTypeLabel(2),
                 "xAndroidInterrupt @ const xCTStr<char>& xAssertion::GetTypeLabel\\(unsigned int\\) "
                 "Common/Kernel/Diagnostics/xAssertion\\.cpp [0-9]+");
}

TEST(xAssertionTestBodies, CostNothingAndReportNothing)
{
    // Failing values: on this platform none of them raises a failure.
    xAssertion::TestFloatGt(0.0f, xCt::fInvSqRootableEpsilon, "a_fVal", "xCt::fInvSqRootableEpsilon", 10);
    xAssertion::TestFloatGte(-1.0f, 0.0f, "a", "b", __FILE__, __LINE__);
    xAssertion::TestUIntEq(1, 2, "a", "b", __FILE__, __LINE__);
    xAssertion::TestUIntGt(1, 2, "a", "b", __LINE__);
    xAssertion::TestIntEq(1, 2, "a", "b", __LINE__);
    xAssertion::TestIntGt(1, 2, "a", "b", __FILE__, __LINE__);
    xAssertion::TestPtrEq(nullptr, "x", "a", "b", __LINE__);
    xAssertion::AddSkipRule("rule"_xs, 3);
    xAssertion::AddCrashEmailAddress("nobody@example.invalid"_xs);
    EXPECT_FALSE(xAssertion::IsFailureRunning());
}

TEST(xAssertNodeTest, AddNextKeepsTheChainAndCopiesTheValue)
{
    char acValue[] = "first";
    xCAssertNode oHead("head", acValue);
    acValue[0] = 'F';
    EXPECT_STREQ(oHead.GetValue(), "first");
    oHead.AddNext("c", "3");
    xCAssertNode& oB = oHead.AddNext("b", "2");
    EXPECT_STREQ(oB.GetName(), "b");
    ASSERT_NE(oB.GetNext(), nullptr);
    EXPECT_STREQ(oB.GetNext()->GetName(), "c");
    EXPECT_STREQ(oB.GetNext()->GetValue(), "3");
    EXPECT_EQ(oB.GetNext()->GetNext(), nullptr);
}
