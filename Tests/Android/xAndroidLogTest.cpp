// The platform layer's log: priorities and tags, level conversions, folder
// dumps and the backtrace frame collector.
#include "Platform/Android/xAndroidLog.h"

#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xLogCapture.h"

#include <android/native_activity.h>
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"

#include <sys/stat.h>
#include <unistd.h>
#include <unwind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Runs each log helper under a capture object and compares the recorded lines with expected
// priority, tag and text. The capture has to exist before the calls it records. The folder tests
// share a fixture that builds a small temporary tree and publishes it through a local activity, so
// that storage and asset dumps look at the same files. The last test hands the frame collector to
// the system unwinder with a deliberately short buffer.
TEST(xAndroidLogTest, EachWriterUsesItsPriorityAndTag)
{
    xCLogCapture oLog;
    xAndroid::LogMsg(3, "Mine", "a");
    xAndroid::LogPrint(7, "Other", "%s-%d", "b", 2);
    xAndroid::LogVerboseMsg("c");
    xAndroid::LogInfoMsg("d");
    xAndroid::LogInfoPrt("e%d", 5);
    xAndroid::LogWarnMsg("f");
    xAndroid::LogWarnPrt("g%s", "h");
    xAndroid::LogErrorMsg("i");
    std::vector<xSLogLine> const vLines = oLog.GetLines();
    // LogMsg and LogPrint take priority and tag from the caller; the others use the fixed tag and
    // a priority of their own.
    struct
    {
        int m_iPriority;
        char const* m_szTag;
        char const* m_szText;
    } const aExpected[] = {{3, "Mine", "a"},        {7, "Other", "b-2"},      {2, "xAndroidLog", "c"},
                           {4, "xAndroidLog", "d"}, {4, "xAndroidLog", "e5"}, {5, "xAndroidLog", "f"},
                           {5, "xAndroidLog", "gh"}, {6, "xAndroidLog", "i"}};
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(vLines.size(), std::size(aExpected));
    for (size_t i = 0; i < vLines.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(vLines[i].m_iPriority, aExpected[i].m_iPriority);
        EXPECT_EQ(vLines[i].m_sTag, aExpected[i].m_szTag);
        EXPECT_EQ(vLines[i].m_sText, aExpected[i].m_szText);
    }
}

TEST(xAndroidLogTest, LevelsAndPrioritiesConvertBothWays)
{
    // Indexed by priority: 2 to 7 give levels 0 to 5, while 0, 1 and 8 give 6, meaning no level.
    // Priority 4 gives level 2, and level 2 gives back 4.
    int const aiLevelOfPriority[] = {6, 6, 0, 1, 2, 3, 4, 5, 6};
    for (int iPriority = 0; iPriority <= 8; ++iPriority)
        EXPECT_EQ(xAndroid::GetLogLevel(iPriority), aiLevelOfPriority[iPriority]) << iPriority;
    for (int iLevel = 0; iLevel <= 5; ++iLevel)
    {
        EXPECT_EQ(xAndroid::GetLogPriority(iLevel), iLevel + 2);
        EXPECT_EQ(xAndroid::GetLogLevel(xAndroid::GetLogPriority(iLevel)), iLevel);
    }
    // Outside the tables: no level, unknown priority.
    for (int iPriority : {-1, 9, 100})
        EXPECT_EQ(xAndroid::GetLogLevel(iPriority), 6);
    for (int iLevel : {-1, 6, 100})
        EXPECT_EQ(xAndroid::GetLogPriority(iLevel), 0);
}

namespace
{
class xAndroidLogDirTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, since mkdtemp replaces the six X characters in place.
        char acFolder[] = "/tmp/xAndroidLogXXXXXX";
        ASSERT_NE(mkdtemp(acFolder), nullptr);
        m_sFolder = acFolder;
        ASSERT_EQ(mkdir((m_sFolder + "/Empty").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((m_sFolder + "/Sub").c_str(), 0700), 0);
        std::FILE* const pFile = std::fopen((m_sFolder + "/a.txt").c_str(), "wb");
        ASSERT_NE(pFile, nullptr);
        std::fclose(pFile);
        m_pManager = xHost::CreateAssetManager(m_sFolder.c_str());
        m_oActivity.assetManager = m_pManager;
        xAndroid::_SetActivity(&m_oActivity);
    }
    void TearDown() override
    {
        // Withdrawn first, so the platform layer no longer refers to the manager when it is
        // destroyed.
        xAndroid::_SetActivity(nullptr);
        xHost::DestroyAssetManager(m_pManager);
        std::system(("rm -rf '" + m_sFolder + "'").c_str());
    }

    std::string m_sFolder;
    AAssetManager* m_pManager = nullptr;
    ANativeActivity m_oActivity{};
};
} // namespace

TEST_F(xAndroidLogDirTest, StorageDumpListsEveryEntryAfterItsHeader)
{
    xCLogCapture oLog;
    xAndroid::LogStorageDirContent(m_sFolder.c_str(), 3);
    std::vector<xSLogLine> const vLines = oLog.GetLines();
    ASSERT_EQ(vLines.size(), 4u);
    EXPECT_EQ(vLines[0].m_sText, "Content of storage dir " + m_sFolder);
    std::vector<std::string> vEntries;
    for (size_t i = 1; i < vLines.size(); ++i)
        vEntries.push_back(vLines[i].m_sText);
    // Directory order is not defined, so the entries are sorted. Capitals come before small
    // letters in byte order, which puts a.txt last.
    std::sort(vEntries.begin(), vEntries.end());
    EXPECT_EQ(vEntries, (std::vector<std::string>{m_sFolder + " : Empty", m_sFolder + " : Sub", m_sFolder + " : a.txt"}));
    for (xSLogLine const& oLine : vLines)
    {
        EXPECT_EQ(oLine.m_iPriority, 3);
        EXPECT_EQ(oLine.m_sTag, "xAndroidLog");
    }
}

TEST_F(xAndroidLogDirTest, DumpsOfEmptyAndMissingFolders)
{
    // A missing storage folder is reported as an error. The asset root lists a.txt but neither
    // subfolder, unlike the storage dump above.
    struct
    {
        bool m_bAsset;
        std::string m_sPath;
        std::vector<std::string> m_vTexts;
    } const aCases[] = {
        {false, m_sFolder + "/Empty", {"Content of storage dir " + m_sFolder + "/Empty"}},
        {false, m_sFolder + "/None", {"Can't storage open dir " + m_sFolder + "/None"}},
        {true, "", {"Content of asset dir ", " : a.txt"}},
        {true, "Empty", {"Content of asset dir Empty"}},
        // The device lists a missing asset folder as empty.
        {true, "None", {"Content of asset dir None"}},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_sPath);
        // A fresh capture for each case keeps the previous case's lines out of the comparison.
        xCLogCapture oLog;
        if (c.m_bAsset)
            xAndroid::LogAssetDirContent(c.m_sPath.c_str(), 4);
        else
            xAndroid::LogStorageDirContent(c.m_sPath.c_str(), 4);
        EXPECT_EQ(oLog.GetTexts(), c.m_vTexts);
    }
    xCLogCapture oLog;
    // Null is refused by both dumps and printed as an empty path, whereas an empty asset path
    // means the root.
    xAndroid::LogStorageDirContent(nullptr, 4);
    xAndroid::LogAssetDirContent(nullptr, 4);
    EXPECT_EQ(oLog.GetTexts(), (std::vector<std::string>{"Can't storage open dir ", "Can't assert dir "}));
}

TEST(xAndroidLogTest, UnwindCollectorStopsAtTheBufferEnd)
{
    // The third element lies outside the range given to the collector and must stay zero.
    uintptr_t auFrames[3] = {};
    xAndroid::xSBacktraceBuffer oBuffer{auFrames, auFrames + 2};
    _Unwind_Backtrace(reinterpret_cast<_Unwind_Trace_Fn>(&xAndroid::xAndroidUnwindCallback), &oBuffer);
    EXPECT_EQ(oBuffer.m_pCurrent, auFrames + 2);
    EXPECT_NE(auFrames[0], 0u);
    // On 32-bit ARM the lowest bit of a code address only marks Thumb code, so a stored frame must
    // have it cleared.
    EXPECT_EQ(auFrames[0] & 1u, 0u);
    EXPECT_EQ(auFrames[2], 0u);
}
