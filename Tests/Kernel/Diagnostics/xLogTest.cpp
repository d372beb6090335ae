// The engine's log: each level reaches the system log at its priority, under
// the caller's tag, formatted or as it is.
#include "Common/Kernel/Diagnostics/xLog.h"

#include "Tests/Support/xLogCapture.h"

#include <android/log.h>
#include <gtest/gtest.h>

TEST(xLogTest, EachLevelWritesAtItsPriority)
{
    struct
    {
        xSLogLevel::EType m_eLevel;
        int m_iPriority;
    } const aCases[] = {
        {xSLogLevel::Trace, ANDROID_LOG_VERBOSE}, {xSLogLevel::Debug, ANDROID_LOG_DEBUG},
        {xSLogLevel::Info, ANDROID_LOG_INFO},     {xSLogLevel::Warn, ANDROID_LOG_WARN},
        {xSLogLevel::Error, ANDROID_LOG_ERROR},   {xSLogLevel::Fatal, ANDROID_LOG_FATAL},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_eLevel);
        xCLogCapture oLog;
        xLog(rCase.m_eLevel, "xUnitA", "%s=%d", "count", 3);
        xLogText(rCase.m_eLevel, "xUnitB", "as it is");
        std::vector<xSLogLine> const vLines = oLog.GetLines();
        ASSERT_EQ(vLines.size(), 2u);
        EXPECT_EQ(vLines[0].m_iPriority, rCase.m_iPriority);
        EXPECT_EQ(vLines[0].m_sTag, "xUnitA");
        EXPECT_EQ(vLines[0].m_sText, "count=3");
        EXPECT_EQ(vLines[1].m_iPriority, rCase.m_iPriority);
        EXPECT_EQ(vLines[1].m_sTag, "xUnitB");
        EXPECT_EQ(vLines[1].m_sText, "as it is");
    }
}

TEST(xLogTest, ATextIsNotAFormat)
{
    // A composed line may hold a "%" of its own (a file name, a user's text).
    xCLogCapture oLog;
    xLogText(xSLogLevel::Error, "xUnit", "100%s done %d");
    ASSERT_EQ(oLog.GetTexts(), std::vector<std::string>{"100%s done %d"});
}
