// Polling a file's modification time at most once per interval.
#include "Common/Kernel/Files/xFileDateChecker.h"

#include "Common/Kernel/Files/xFileFunctions.h"

#include "Tests/Support/xTestClock.h"
#include "Tests/Support/xTestFolder.h"

#include <ctime>
#include <sys/stat.h>
#include <utime.h>

namespace
{
// Sets up one watched file and a test clock, so that two independent times can be moved by hand:
// m_oClock decides when a checker looks again, and SetTime decides which date it then finds.
class xFileDateCheckerTest : public xCTestFolder
{
protected:
    // The clock counts in millionths of a second while file dates are whole seconds, so 100 *
    // c_iSecond is 100 s.
    static constexpr long long c_iSecond = 1000000;

    void SetUp() override
    {
        xCTestFolder::SetUp();
        MakeFile("settings.ini", "a");
        // Creating the file stamps it with the present time, so the date is set afterwards; a
        // later SetTime(2000) is then a certain change from 1000.
        SetTime(1000);
        m_sPath = Path("settings.ini");
    }
    void SetTime(long seconds) const
    {
        struct utimbuf oTimes = {seconds, seconds};
        ASSERT_EQ(utime(Path("settings.ini").c_str(), &oTimes), 0);
    }
    // The view rests on the member m_sPath, so its characters outlive a checker made in the test
    // body.
    xCTStr<char> Watched() const { return xCTStr<char>(m_sPath.c_str()); }

    xCTestClock m_oClock{100 * c_iSecond};
    std::string m_sPath;
};
} // namespace

TEST_F(xFileDateCheckerTest, ReportsAChangeOnceAndLooksOncePerInterval)
{
    xCFileDateChecker oChecker(1);
    oChecker.SetPath(Watched(), true);
    // With true, SetPath has already read the date 1000, so an untouched file is no change.
    EXPECT_FALSE(oChecker.IsModified());

    SetTime(2000);
    // The first look came at 100 s: within the interval the file is not read again.
    m_oClock.Advance(c_iSecond);
    // At 101 s exactly one interval has passed (101 - 100 = 1), which does not yet allow a new
    // look; at 102 s it does.
    EXPECT_FALSE(oChecker.IsModified());
    m_oClock.Advance(c_iSecond);
    EXPECT_TRUE(oChecker.IsModified());
    m_oClock.Advance(2 * c_iSecond);
    // At 104 s the checker may look again, but finds the 2000 it has already reported.
    EXPECT_FALSE(oChecker.IsModified());

    // Two calls within the interval: the second does not look even after a change.
    SetTime(3000);
    EXPECT_FALSE(oChecker.IsModified());
    m_oClock.Advance(2 * c_iSecond);
    EXPECT_TRUE(oChecker.IsModified());
}

TEST_F(xFileDateCheckerTest, ReadNowAndAVanishingFile)
{
    xCFileDateChecker oLater(0);
    oLater.SetPath(Watched(), false);
    m_oClock.Advance(c_iSecond);
    // With false, SetPath reads no date, so the first look reports a change though nobody touched
    // the file.
    EXPECT_TRUE(oLater.IsModified());

    xCFileDateChecker oChecker(0);
    oChecker.SetPath(Watched(), true);
    std::filesystem::remove(Path("settings.ini"));
    m_oClock.Advance(c_iSecond);
    EXPECT_FALSE(oChecker.IsModified());
    MakeFile("settings.ini", "b");
    // The file returns with the same date 1000 it had before. The change is still reported,
    // because the look that found no file replaced the remembered date.
    SetTime(1000);
    m_oClock.Advance(c_iSecond);
    EXPECT_TRUE(oChecker.IsModified());

    oChecker.ClearPath();
    EXPECT_TRUE(oChecker.GetPath().IsEmpty());
    m_oClock.Advance(c_iSecond);
    EXPECT_FALSE(oChecker.IsModified());
}

TEST_F(xFileDateCheckerTest, AClockGoingBackWaitsForTheInterval)
{
    xCFileDateChecker oChecker(5);
    oChecker.SetPath(Watched(), true);
    m_oClock.Advance(10 * c_iSecond);
    EXPECT_FALSE(oChecker.IsModified());
    SetTime(2000);
    m_oClock.Advance(-20 * c_iSecond);
    // The last look was at 110 s and the clock now says 90 s: an elapsed time of -20 s counts as
    // within the interval, so the new date waits.
    EXPECT_FALSE(oChecker.IsModified());
    oChecker.SetInterval(0);
    m_oClock.Advance(30 * c_iSecond);
    // At 120 s, 10 s after the last look, the date 2000 is finally seen.
    EXPECT_TRUE(oChecker.IsModified());
}

// Past January 2038 the pacing still holds, and on systems whose file times
// go that far, so does the file's own time.
TEST_F(xFileDateCheckerTest, DatesPast2038)
{
    // Above 2147483647, the largest signed 32-bit value, so a time squeezed into that type would
    // turn negative and upset the interval arithmetic.
    constexpr xInt64 c_iIn2100 = 4102444800;
    m_oClock.Set(c_iIn2100 * c_iSecond);
    xCFileDateChecker oChecker(5);
    oChecker.SetPath(Watched(), true);
    EXPECT_FALSE(oChecker.IsModified());
    SetTime(2000);
    m_oClock.Advance(3 * c_iSecond);
    EXPECT_FALSE(oChecker.IsModified()) << "looked again within the interval";
    m_oClock.Advance(3 * c_iSecond);
    EXPECT_TRUE(oChecker.IsModified());

    if constexpr (sizeof(std::time_t) == 8)
    {
        struct utimbuf oTimes = {std::time_t(c_iIn2100), std::time_t(c_iIn2100)};
        ASSERT_EQ(utime(Path("settings.ini").c_str(), &oTimes), 0);
        EXPECT_EQ(xGetFileLastModifTime(Watched()), c_iIn2100);
        m_oClock.Advance(6 * c_iSecond);
        EXPECT_TRUE(oChecker.IsModified());
    }
}
