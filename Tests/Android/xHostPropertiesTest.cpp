// The device's debug settings as the game reads them: system properties the
// host sets, the log's per-tag setting, the fixed step.
#include <gtest/gtest.h>

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Platform/Android/xAndroidDebugSettings.h"
#include "xHost/xHostAndroid.h"

#include <android/log.h>
#include <sys/system_properties.h>

#include <string>

TEST(xHostPropertiesTest, APropertyReadsAsSetAndUnsetReadsEmpty)
{
    // Starting from "x" proves that reading an unset property writes an empty string, since a
    // buffer left alone would still hold "x".
    char acValue[PROP_VALUE_MAX] = "x";
    EXPECT_EQ(__system_property_get("debug.test.unset", acValue), 0);
    EXPECT_STREQ(acValue, "");
    xHost::SetSystemProperty("debug.test.value", "42");
    EXPECT_EQ(__system_property_get("debug.test.value", acValue), 2);
    EXPECT_STREQ(acValue, "42");
    // A value longer than the device keeps is cut to its room.
    xHost::SetSystemProperty("debug.test.value", std::string(200, 'v').c_str());
    // PROP_VALUE_MAX includes the terminator, so one character less than it survives of the 200,
    // and the answer is the length after the cut.
    EXPECT_EQ(__system_property_get("debug.test.value", acValue), PROP_VALUE_MAX - 1);
    EXPECT_EQ(std::string(acValue), std::string(PROP_VALUE_MAX - 1, 'v'));
    xHost::SetSystemProperty("debug.test.value", "");
    EXPECT_EQ(__system_property_get("debug.test.value", acValue), 0);
}

TEST(xHostPropertiesTest, ATagsSettingLetsLinesBelowTheDefaultThroughOrSilencesIt)
{
    // With the default at INFO, "V" lowers the bar for the tag and "W" raises it, so INFO itself
    // is dropped. "S" stops even ERROR, and "?" names no level, so VERBOSE stays off as if unset.
    struct xSCase
    {
        char const* m_szSetting;
        int m_iPriority;
        bool m_bLoggable;
    } const aCases[] = {
        {nullptr, ANDROID_LOG_VERBOSE, false}, {nullptr, ANDROID_LOG_INFO, true},  {"V", ANDROID_LOG_VERBOSE, true},
        {"D", ANDROID_LOG_VERBOSE, false},     {"S", ANDROID_LOG_ERROR, false},    {"?", ANDROID_LOG_VERBOSE, false},
        {"W", ANDROID_LOG_INFO, false},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szSetting ? c.m_szSetting : "unset");
        xHost::SetSystemProperty("log.tag.xTestFacts", c.m_szSetting);
        EXPECT_EQ(__android_log_is_loggable(c.m_iPriority, "xTestFacts", ANDROID_LOG_INFO) != 0, c.m_bLoggable);
    }
    // The engine's levels through the same setting.
    xHost::SetSystemProperty("log.tag.xTestFacts", "V");
    EXPECT_TRUE(xLogIsOn(xSLogLevel::Trace, "xTestFacts", xSLogLevel::Info));
    // The setting belongs to one tag: another tag still goes by the default passed in.
    EXPECT_FALSE(xLogIsOn(xSLogLevel::Trace, "xTestOther", xSLogLevel::Info));
    xHost::SetSystemProperty("log.tag.xTestFacts", nullptr);
    EXPECT_FALSE(xLogIsOn(xSLogLevel::Trace, "xTestFacts", xSLogLevel::Info));
}

TEST(xHostPropertiesTest, TheFixedStepIsReadInMicrosecondsAndAnythingElseIsNone)
{
    // The whole text must be a number from 1 to 1000000: one more gives 0 instead of being
    // clamped, "30fps" does not pass as 30, and the leading space in " 5" is refused, though
    // strtoul would skip it.
    struct xSCase
    {
        char const* m_szValue;
        uint32_t m_u32Step;
    } const aCases[] = {
        {nullptr, 0}, {"33333", 33333}, {"1000000", 1000000}, {"1000001", 0}, {"-5", 0}, {"30fps", 0}, {" 5", 0},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szValue ? c.m_szValue : "unset");
        xHost::SetSystemProperty("debug.kestrelmoor.fixedstep", c.m_szValue);
        EXPECT_EQ(xAndroid::GetDebugFixedStep(), c.m_u32Step);
    }
    // Properties outlast a test, so the last case's value is removed for whatever reads the step
    // next in this process.
    xHost::SetSystemProperty("debug.kestrelmoor.fixedstep", nullptr);
}
