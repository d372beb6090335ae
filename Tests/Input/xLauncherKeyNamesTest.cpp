// The launcher's script key names held against the engine's key table: each
// name is an engine key's identifier, and the code the launcher sends for it
// is read back as that key, so the two tables cannot drift apart.
#include "Common/Input/xInputKeys.h"
#include "Platform/Host/Launcher/xLauncherKeyNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// The engine key whose identifier is "KEY_" and the name; KEY_Count when none.
unsigned FindEngineKey(char const* name)
{
    std::string const sId = std::string("KEY_") + name;
    for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
        if (sId == xSInputKey::GetId(k).Sz())
            return k;
    return xSInputKey::KEY_Count;
}

// The keys whose window key sends what the engine reads as another key, or
// as none.
struct xSReadAs
{
    char const* m_szName;
    unsigned m_uKey;
};
constexpr xSReadAs c_aReadAs[] = {
    // Android's arrow keys are the D-pad's.
    {"Up", xSInputKey::KEY_PadButton12},
    {"Down", xSInputKey::KEY_PadButton13},
    {"Left", xSInputKey::KEY_PadButton14},
    {"Right", xSInputKey::KEY_PadButton15},
    // The window's Backspace is the phone's Back.
    {"Backspace", xSInputKey::KEY_PhoneBack},
    // Keys the engine takes no Android code for.
    {"PageUp", xSInputKey::KEY_Count},
    {"PageDown", xSInputKey::KEY_Count},
    {"Shift", xSInputKey::KEY_Count},
    {"Ctrl", xSInputKey::KEY_Count},
    {"Alt", xSInputKey::KEY_Count},
};
} // namespace

TEST(xLauncherKeyNamesTest, EachNameIsReadAsTheEngineKeyOfThatName)
{
    for (xLauncher::xSLauncherKeyName const& oName : xLauncher::c_aLauncherKeyNames)
    {
        unsigned const uKey = FindEngineKey(oName.m_szName);
        ASSERT_NE(uKey, unsigned(xSInputKey::KEY_Count)) << oName.m_szName << " is no engine key";
        unsigned uReadAs = uKey;
        for (xSReadAs const& oReadAs : c_aReadAs)
            if (std::strcmp(oReadAs.m_szName, oName.m_szName) == 0)
                uReadAs = oReadAs.m_uKey;
        EXPECT_EQ(unsigned(xSInputKey::FromAndroid(unsigned(oName.m_i32AndroidCode))), uReadAs) << oName.m_szName;
        // The engine's identifier is taken exactly when the code is read as it.
        std::string const sEngineId = std::string("KEY_") + oName.m_szName;
        EXPECT_EQ(oName.m_bReadOtherwise, uReadAs != uKey) << oName.m_szName;
        EXPECT_EQ(xLauncher::FindLauncherKeyCode(sEngineId.c_str()), uReadAs == uKey ? oName.m_i32AndroidCode : -1)
            << sEngineId;
    }
    // The names scripts use most, spelled out.
    EXPECT_EQ(xSInputKey::FromAndroid(unsigned(xLauncher::FindLauncherKeyCode("Space"))), xSInputKey::KEY_Space);
    EXPECT_EQ(xSInputKey::FromAndroid(unsigned(xLauncher::FindLauncherKeyCode("Esc"))), xSInputKey::KEY_Esc);
    EXPECT_EQ(xSInputKey::FromAndroid(unsigned(xLauncher::FindLauncherKeyCode("N1"))), xSInputKey::KEY_N1);
}

TEST(xLauncherKeyNamesTest, EveryKeyboardKeyTheEngineReadsHasAName)
{
    for (unsigned uCode = 0; uCode < 512; ++uCode)
    {
        unsigned const uKey = xSInputKey::FromAndroid(uCode);
        if (!xSInputKey::IsKeyboardButton(uKey))
            continue;
        bool bNamed = false;
        for (xLauncher::xSLauncherKeyName const& oName : xLauncher::c_aLauncherKeyNames)
            bNamed = bNamed || xSInputKey::FromAndroid(unsigned(oName.m_i32AndroidCode)) == uKey;
        EXPECT_TRUE(bNamed) << xSInputKey::GetId(uKey).Sz() << " (Android code " << uCode << ")";
    }
}
