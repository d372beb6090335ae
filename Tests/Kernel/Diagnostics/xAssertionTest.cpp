// Assertions: the failure function, nested failures, the trigger, the labels
// and the assertion tests.
#include "Common/Kernel/Diagnostics/xAssertion.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace
{
// Installs a recording failure function for one test and restores the default.
class xAssertionTest : public ::testing::Test
{
protected:
    // Stands in for the default failure function and returns ms_bAnswer, which decides whether the
    // caller may continue. It is installed as a plain function pointer, so it is static and so is
    // everything it records.
    static bool Record(xCAssertParam const& param)
    {
        ++ms_uCalls;
        // The running state holds only during the call, so it has to be sampled here; a test
        // looking afterwards would see false.
        ms_bRunningInside = xAssertion::IsFailureRunning();
        ms_uLastLine = param.m_uLine;
        // The texts are copied into strings so that a test can compare them after the parameter is
        // gone.
        ms_sLastFirst = param.m_szFirst;
        ms_sLastSecond = param.m_szSecond;
        return ms_bAnswer;
    }

    void SetUp() override
    {
        // The fields are static and outlast a test, so the count and the answer start afresh here.
        // The last line and texts are not reset; check ms_uCalls before relying on them.
        ms_uCalls = 0;
        ms_bAnswer = true;
        xAssertion::SetFailureFunction(&Record);
    }
    // Without this, Record would stay installed for later tests in the process, and
    // xAssertionDefaultTest expects to find DefaultFailure.
    void TearDown() override { xAssertion::SetFailureFunction(&xAssertion::DefaultFailure); }

    static inline unsigned ms_uCalls = 0;
    static inline bool ms_bAnswer = true;
    static inline bool ms_bRunningInside = false;
    static inline unsigned ms_uLastLine = 0;
    static inline std::string ms_sLastFirst;
    static inline std::string ms_sLastSecond;
};

// Reports a failure from inside a failure function, which is how the nested case is reached.
bool FailAgain(xCAssertParam const& param)
{
    return xAssertion::Failure(param);
}
} // namespace

TEST_F(xAssertionTest, FailureCallsTheInstalledFunction)
{
    xCAssertParam const oParam("a > b", "xAssertionTest.cpp", 42, xAssertion::eAssertion);
    EXPECT_EQ(oParam.m_pNodes, nullptr);
    // The flag is false before the calls, true inside Record, and false again at the end even
    // though the second call was answered with false.
    EXPECT_FALSE(xAssertion::IsFailureRunning());
    EXPECT_TRUE(xAssertion::Failure(oParam));
    ms_bAnswer = false;
    // Failure() hands back the function's answer and does not end the process itself. Ending it is
    // left to callers such as xCAssertTrigger.
    EXPECT_FALSE(xAssertion::Failure(oParam));
    EXPECT_EQ(ms_uCalls, 2u);
    EXPECT_EQ(ms_uLastLine, 42u);
    EXPECT_TRUE(ms_bRunningInside);
    EXPECT_FALSE(xAssertion::IsFailureRunning());
}

TEST_F(xAssertionTest, NullFunctionIsRefused)
{
    // A null pointer leaves the installed function in place, so there is always one to call.
    xAssertion::SetFailureFunction(nullptr);
    EXPECT_EQ(xAssertion::GetFailureFunction(), &Record);
}

TEST_F(xAssertionTest, TriggerContinuesWhenTheFunctionAgrees)
{
    {
        xCAssertTrigger oTrigger("x", "y", 7, xAssertion::eWarning);
        EXPECT_EQ(oTrigger.GetParam().m_eType, xAssertion::eWarning);
    }
    // Counted after the trigger's scope has closed: its whole lifetime raises one failure, and
    // since Record answers true the process goes on.
    EXPECT_EQ(ms_uCalls, 1u);
    EXPECT_EQ(ms_uLastLine, 7u);
}

// Uses no fixture, so the function in place is the default one.
TEST(xAssertionDefaultTest, DefaultFailureLetsOnlyWarningsContinue)
{
    EXPECT_EQ(xAssertion::GetFailureFunction(), &xAssertion::DefaultFailure);
    EXPECT_TRUE(xAssertion::DefaultFailure(xCAssertParam("w", "", 1, xAssertion::eWarning)));
    EXPECT_FALSE(xAssertion::DefaultFailure(xCAssertParam("a", "", 1, xAssertion::eAssertion)));
    EXPECT_TRUE(xAssertion::Failure(xCAssertParam("w", "", 1, xAssertion::eWarning)));
}

// The default function answers false for eAssertion, and the trigger then ends the process. The
// parent sees 1000 - 3 * 256 = 232.
TEST(xAssertionDeathTest, StoppingTriggerEndsWithStatus1000)
{
    // The status reaches the parent as its low eight bits (1000 & 0xFF).
    EXPECT_EXIT({ xCAssertTrigger oTrigger("a", "b", 1, xAssertion::eAssertion); },
                ::testing::ExitedWithCode(1000 & 0xFF), "");
}

// A warning is used because the default function would let it continue, so the stop can come only
// from the nesting. FailAgain is installed in the child process and needs no restoring.
TEST(xAssertionDeathTest, FailureInsideAFailureIsAFatalStop)
{
    EXPECT_DEATH(
        {
            xAssertion::SetFailureFunction(&FailAgain);
            xAssertion::Failure(xCAssertParam("a", "b", 1, xAssertion::eWarning));
        },
        xStopPattern("xAndroidInterrupt @ bool xAssertion::Failure\\(const xCAssertParam&\\) "
                     "Common/Kernel/Diagnostics/xAssertion\\.cpp [0-9]+"));
}

// Types 0 and 1 have labels; 2 is the first value past them and stops the process instead of
// reading beyond the labels.
TEST(xAssertionDeathTest, TypeLabels)
{
    EXPECT_TRUE(xAssertion::GetTypeLabel(0).Equals("Assertion"));
    EXPECT_TRUE(xAssertion::GetTypeLabel(1).Equals("Warning"));
    EXPECT_DEATH(xAssertion::GetTypeLabel(2),
                 xStopPattern("xAndroidInterrupt @ const xCTStr<char>& xAssertion::GetTypeLabel\\(unsigned int\\) "
                              "Common/Kernel/Diagnostics/xAssertion\\.cpp [0-9]+"));
}

// Runs under the default function. If one of these calls did raise an assertion, the process would
// end with the status checked further below, rather than the failure being counted.
TEST(xAssertionTestBodies, CostNothingAndReportNothing)
{
#ifdef X_ASSERTIONS
    GTEST_SKIP() << "the assertion tests are compiled in";
#endif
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

// Each relation at its edge: one failure naming the condition and the place
// when it does not hold, none when it does.
TEST_F(xAssertionTest, CompiledInTestsRaiseAFailureWhenTheRelationFails)
{
#ifndef X_ASSERTIONS
    GTEST_SKIP() << "the assertion tests are compiled out";
#endif
    int iOther = 0;
    // A null condition marks a relation that holds and must raise nothing. The NaN row guards the
    // form of the test: NaN >= 0 is false and must fail, but a check written as "fail if a < b"
    // would let it pass.
    struct
    {
        char const* m_szWhat;
        std::function<void()> m_fnTest;
        char const* m_szCondition;
    } const aCases[] = {
        {"uint ==", [] { xAssertion::TestUIntEq(1, 2, "a", "b", "f.cpp", 5); }, "a == b"},
        {"uint == holds", [] { xAssertion::TestUIntEq(2, 2, "a", "b", "f.cpp", 5); }, nullptr},
        {"uint > at equality", [] { xAssertion::TestUIntGt(2, 2, "a", "b", "f.cpp", 5); }, "a > b"},
        {"uint > holds", [] { xAssertion::TestUIntGt(3, 2, "a", "b", "f.cpp", 5); }, nullptr},
        {"int ==", [] { xAssertion::TestIntEq(-1, 1, "a", "b", "f.cpp", 5); }, "a == b"},
        // Compared as signed values: -1 is not above 0.
        {"int > of a negative", [] { xAssertion::TestIntGt(-1, 0, "a", "b", "f.cpp", 5); }, "a > b"},
        {"int > holds", [] { xAssertion::TestIntGt(0, -1, "a", "b", "f.cpp", 5); }, nullptr},
        {"float > at zero", [] { xAssertion::TestFloatGt(0.0f, 0.0f, "a", "b", "f.cpp", 5); }, "a > b"},
        {"float >= at equality", [] { xAssertion::TestFloatGte(0.0f, 0.0f, "a", "b", "f.cpp", 5); }, nullptr},
        {"float >= of NaN", [] { xAssertion::TestFloatGte(NAN, 0.0f, "a", "b", "f.cpp", 5); }, "a >= b"},
        {"pointer ==", [&] { xAssertion::TestPtrEq(nullptr, &iOther, "a", "b", "f.cpp", 5); }, "a == b"},
        {"pointer == holds", [&] { xAssertion::TestPtrEq(&iOther, &iOther, "a", "b", "f.cpp", 5); }, nullptr},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szWhat);
        // All rows run inside one test, so SetUp() does not clear the count between them.
        ms_uCalls = 0;
        rCase.m_fnTest();
        // Stops the test on a wrong count, because the texts compared below would then belong to
        // an earlier row.
        ASSERT_EQ(ms_uCalls, rCase.m_szCondition ? 1u : 0u);
        if (!rCase.m_szCondition)
            continue;
        EXPECT_EQ(ms_sLastFirst, rCase.m_szCondition);
        EXPECT_EQ(ms_sLastSecond, "f.cpp");
        EXPECT_EQ(ms_uLastLine, 5u);
    }
}

TEST_F(xAssertionTest, MacrosGiveTheTextsTheFileAndTheLine)
{
#ifndef X_ASSERTIONS
    GTEST_SKIP() << "the assertion tests are compiled out";
#endif
    unsigned const uCount = 3;
    // The macro call must stay on the line directly after this one, since the expected number is
    // this line plus one.
    unsigned const uLine = __LINE__ + 1;
    xASSERT_UINT_GT(uCount, uCount + 1);
    ASSERT_EQ(ms_uCalls, 1u);
    // The text is the source spelling of both arguments joined by the relation, not their values 3
    // and 4.
    EXPECT_EQ(ms_sLastFirst, "uCount > uCount + 1");
    EXPECT_EQ(ms_sLastSecond, __FILE__);
    EXPECT_EQ(ms_uLastLine, uLine);
    // The form without a file gives an empty place.
    xAssertion::TestIntEq(1, 2, "a", "b", 9);
    EXPECT_EQ(ms_sLastSecond, "");
    EXPECT_EQ(ms_uLastLine, 9u);
}

TEST(xAssertionDeathTest, AFailedAssertionUnderTheDefaultFunctionEndsWithStatus1000)
{
#ifndef X_ASSERTIONS
    GTEST_SKIP() << "the assertion tests are compiled out";
#endif
    // Zero is not above the epsilon, so the macro raises an assertion. The default function
    // refuses to continue, and the process ends as with a trigger used directly.
    float const fZero = 0.0f;
    EXPECT_EXIT(xASSERT_FLOAT_GT(fZero, xCt::fInvSqRootableEpsilon), ::testing::ExitedWithCode(1000 & 0xFF), "");
}

TEST(xAssertNodeTest, AddNextKeepsTheChainAndCopiesTheValue)
{
    // A writable array, changed after the node is built: if the node kept only the pointer,
    // GetValue() would read "First".
    char acValue[] = "first";
    xCAssertNode oHead("head", acValue);
    acValue[0] = 'F';
    EXPECT_STREQ(oHead.GetValue(), "first");
    oHead.AddNext("c", "3");
    // A new node goes directly after the one it is called on, so the chain is head, b, c although
    // c was added first. The reference returned is to the new node.
    xCAssertNode& oB = oHead.AddNext("b", "2");
    EXPECT_STREQ(oB.GetName(), "b");
    ASSERT_NE(oB.GetNext(), nullptr);
    EXPECT_STREQ(oB.GetNext()->GetName(), "c");
    EXPECT_STREQ(oB.GetNext()->GetValue(), "3");
    EXPECT_EQ(oB.GetNext()->GetNext(), nullptr);
}
