// The launch and command-line modes and the application's name, build
// identifier and build number.
#include "Common/Kernel/Application/xPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace
{
// Restores the process-wide identity around a test.
class xPlatformTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // These are the values the start-up test below expects. With gtest's default style its
        // child process is forked from this one and inherits the globals, so a changed value left
        // here could reach it.
        xPlatform::SetApplicationName(xCTStr<char>("XEngine", true, true));
        xPlatform::SetApplicationBuildId(xCTStr<char>("Dev", true, true));
        xPlatform::SetApplicationBuildNumber(0);
        xPlatform::SetLaunchMode(xPlatform::ELaunchMode::eDemo);
        xPlatform::SetCommandLineMode(false);
    }
};
} // namespace

TEST(xPlatformDeathTest, StartsAsADemoNamedXEngineBuildDev)
{
    // A fresh process: nothing has set the globals yet.
    auto Run = [] {
        // Each group of checks exits with its own code, so the status in a failure report tells
        // which group did not hold.
        if (xPlatform::GetApplicationName() != "XEngine" || !xPlatform::GetApplicationName().IsConst())
            _exit(1);
        if (xPlatform::GetApplicationBuildId() != "Dev" || xPlatform::GetApplicationBuildNumber() != 0)
            _exit(2);
        if (xPlatform::GetLaunchMode() != xPlatform::ELaunchMode::eDemo || xPlatform::IsCommandLineMode())
            _exit(3);
        _exit(0);
    };
    EXPECT_EXIT(Run(), testing::ExitedWithCode(0), "");
}

TEST_F(xPlatformTest, ConstantNamesAreSharedAndOthersCopied)
{
    static char const c_acConstant[] = "Kestrel";
    // A string flagged constant is kept by address, as the pointer comparison shows, so its
    // characters must live as long as the name is in use. Hence the static array.
    xPlatform::SetApplicationName(xCTStr<char>(c_acConstant, true, true));
    EXPECT_EQ(xPlatform::GetApplicationName().Sz(), c_acConstant);

    // Not flagged constant, so the setter copies it. Changing 'M' to 'X' afterwards must not show
    // in the stored "Moor".
    char acTransient[] = "Moor";
    xPlatform::SetApplicationBuildId(xCTStr<char>(acTransient));
    acTransient[0] = 'X';
    EXPECT_EQ(xPlatform::GetApplicationBuildId(), "Moor");
    EXPECT_NE(xPlatform::GetApplicationBuildId().Sz(), acTransient);
    EXPECT_FALSE(xPlatform::GetApplicationBuildId().IsConst());

    // Setting the name from its own copy keeps it.
    xPlatform::SetApplicationBuildId(xPlatform::GetApplicationBuildId());
    EXPECT_EQ(xPlatform::GetApplicationBuildId(), "Moor");

    // The temporary string dies at the end of the statement. An empty name still yields a valid,
    // terminated pointer, not null.
    xPlatform::SetApplicationName(xCTStr<char>(std::string()));
    EXPECT_TRUE(xPlatform::GetApplicationName().IsEmpty());
    EXPECT_STREQ(xPlatform::GetApplicationName().Sz(), "");
}

TEST_F(xPlatformTest, CopiesAreCutTo64Characters)
{
    std::string const sLong(100, 'n');
    xPlatform::SetApplicationName(xCTStr<char>(sLong));
    EXPECT_EQ(xPlatform::GetApplicationName().GetLength(), 64u);
    // Reading through the bare pointer also checks that the cut copy is terminated after its 64th
    // character.
    EXPECT_EQ(std::string(xPlatform::GetApplicationName().Sz()), sLong.substr(0, 64));
    // The boundary case: 64 characters fit whole, so the limit does not count the terminator.
    std::string const sExact(64, 'e');
    xPlatform::SetApplicationBuildId(xCTStr<char>(sExact));
    EXPECT_EQ(xPlatform::GetApplicationBuildId(), xCTStr<char>(sExact));
}

TEST_F(xPlatformTest, ModesAndBuildNumberAreStoredAsGiven)
{
    xPlatform::SetLaunchMode(xPlatform::ELaunchMode::eDev);
    EXPECT_EQ(xPlatform::GetLaunchMode(), xPlatform::ELaunchMode::eDev);
    xPlatform::SetCommandLineMode(true);
    EXPECT_TRUE(xPlatform::IsCommandLineMode());
    // The largest 32-bit unsigned value, which would change if the number were stored as signed or
    // narrower.
    xPlatform::SetApplicationBuildNumber(4294967295u);
    EXPECT_EQ(xPlatform::GetApplicationBuildNumber(), 4294967295u);
}
