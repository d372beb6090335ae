// The fatal stop: its four lines reach the error log with the tag
// "xAndroidLog", and the process ends by SIGABRT; the macros fill in the place.
#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Tests/Support/xStopPattern.h"

#include <gtest/gtest.h>

#include <regex.h>

#include <csignal>
#include <string>

TEST(xAndroidInterruptDeathTest, LogsTheStopAndAborts)
{
    EXPECT_EXIT(_xAndroidInterrupt("virtual void xCUnit::Run()", "xUnit", 42), testing::KilledBySignal(SIGABRT),
                "E/xAndroidLog: ====================\n"
                "E/xAndroidLog: xAndroidInterrupt @ virtual void xCUnit::Run\\(\\) xUnit 42\n"
                "E/xAndroidLog: ====================\n");
}

TEST(xAndroidInterruptDeathTest, EndsTheProcessEvenWhenSigAbrtIsIgnored)
{
    auto Run = [] {
        std::signal(SIGABRT, SIG_IGN);
        _xAndroidInterrupt("void f()", "xUnit", 7);
    };
    EXPECT_EXIT(Run(), testing::KilledBySignal(SIGABRT), "xAndroidInterrupt @ void f\\(\\) xUnit 7");
}

namespace
{
unsigned const c_uStopLine = __LINE__ + 3;
[[noreturn]] void StopHere(int)
{
    xFATAL_STOP();
}

// A helper that stops on its caller's behalf.
[[noreturn]] void StopForCaller(xSCallPlace place = xSCallPlace::Here())
{
    xFATAL_STOP_AT(place);
}
} // namespace

// The macro fills in the signature, the file and the line of the stop itself,
// in the logged format of the stop.
TEST(xAndroidInterruptDeathTest, TheMacroFillsInThePlaceOfTheStop)
{
    EXPECT_EXIT(StopHere(1), testing::KilledBySignal(SIGABRT),
                xStopPattern("E/xAndroidLog: xAndroidInterrupt @ void \\{anonymous\\}::StopHere\\(int\\) "
                             "Tests/Kernel/Diagnostics/xAndroidInterruptTest\\.cpp " +
                             std::to_string(c_uStopLine) + "\n"));
}

// Given a place, the stop names the line that called the helper, not the helper's.
TEST(xAndroidInterruptDeathTest, AStopAtAPlaceNamesTheCallersLine)
{
    // The check stays on one line: compilers differ on which line of a macro
    // call spread over several lines a default argument's place names.
    std::string const sStop =
        "xAndroidInterrupt @ TestBody Tests/Kernel/Diagnostics/xAndroidInterruptTest\\.cpp " + std::to_string(__LINE__ + 1) + "\n";
    EXPECT_EXIT(StopForCaller(), testing::KilledBySignal(SIGABRT), sStop);
}

// The death tests' expected stops are written in GCC's spelling and must hold
// for clang's too, with no other freedom: a different signature still fails.
TEST(xAndroidInterruptTest, StopPatternsAcceptBothCompilersSpellingsOnly)
{
    struct
    {
        char const* m_szPattern;
        char const* m_szText;
        bool m_bMatches;
    } const aCases[] = {
        {"xBool xCNullClass::operator==\\(const xCNullClass&\\) const", "xBool xCNullClass::operator==(const xCNullClass&) const", true},
        {"xBool xCNullClass::operator==\\(const xCNullClass&\\) const", "xBool xCNullClass::operator==(const xCNullClass &) const", true},
        {"xBool xCNullClass::operator==\\(const xCNullClass&\\) const", "xBool xCNullClass::operator==(const xCNullClass*) const", false},
        {"static xCLocalPolicy& xCLocalPolicy::Grab\\(\\)", "static xCLocalPolicy& xCLocalPolicy::Grab()", true},
        {"static xCLocalPolicy& xCLocalPolicy::Grab\\(\\)", "static xCLocalPolicy &xCLocalPolicy::Grab()", true},
        {"static xCLocalPolicy& xCLocalPolicy::Grab\\(\\)", "static xCLocalPolicy xCLocalPolicy::Grab()", false},
        {"bool Open\\(const char\\*\\) x", "bool Open(const char*) x", true},
        {"bool Open\\(const char\\*\\) x", "bool Open(const char *) x", true},
        {"bool Open\\(const char\\*\\) x", "bool Open(const char) x", false},
        {"void \\{anonymous\\}::StopHere\\(int\\)", "void {anonymous}::StopHere(int)", true},
        {"void \\{anonymous\\}::StopHere\\(int\\)", "void (anonymous namespace)::StopHere(int)", true},
        {"void \\{anonymous\\}::StopHere\\(int\\)", "void xUnit::StopHere(int)", false},
        // The pattern's own wildcards keep working.
        {"@ .*Remove.* x\\.cpp [0-9]+", "@ void xCString::Remove(xUInt) x.cpp 12", true},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szText);
        // Death tests match with the system's extended expressions.
        regex_t oRegex;
        ASSERT_EQ(regcomp(&oRegex, xStopPattern(c.m_szPattern).c_str(), REG_EXTENDED | REG_NOSUB), 0);
        EXPECT_EQ(regexec(&oRegex, c.m_szText, 0, nullptr, 0) == 0, c.m_bMatches);
        regfree(&oRegex);
    }
}
