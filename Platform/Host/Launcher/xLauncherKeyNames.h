// The names a launcher script may give keys ("key Space"): the keys of a
// desktop keyboard, named as the engine's key identifiers without their
// "KEY_" prefix, each with the Android key code the launcher's window sends
// for the same key. The engine's own identifiers ("KEY_Space") are taken too,
// for the keys whose code the engine reads as that key (not Up, which is the
// D-pad's up on Android, nor Backspace, the phone's Back). Header-only and free of the engine, so that the launcher
// stays apart from it and an engine test can hold the two tables together.
#pragma once

#include <cstddef>
#include <cstdint>

namespace xLauncher
{
struct xSLauncherKeyName
{
    char const* m_szName;
    int32_t m_i32AndroidCode;
    // The engine reads the code as another key or as none.
    bool m_bReadOtherwise = false;
};

constexpr xSLauncherKeyName c_aLauncherKeyNames[] = {
    {"A", 29}, {"B", 30}, {"C", 31}, {"D", 32}, {"E", 33}, {"F", 34}, {"G", 35}, {"H", 36}, {"I", 37},
    {"J", 38}, {"K", 39}, {"L", 40}, {"M", 41}, {"N", 42}, {"O", 43}, {"P", 44}, {"Q", 45}, {"R", 46},
    {"S", 47}, {"T", 48}, {"U", 49}, {"V", 50}, {"W", 51}, {"X", 52}, {"Y", 53}, {"Z", 54},
    // The digits of the main row.
    {"N0", 7}, {"N1", 8}, {"N2", 9}, {"N3", 10}, {"N4", 11}, {"N5", 12}, {"N6", 13}, {"N7", 14},
    {"N8", 15}, {"N9", 16},
    {"Numpad0", 144}, {"Numpad1", 145}, {"Numpad2", 146}, {"Numpad3", 147}, {"Numpad4", 148},
    {"Numpad5", 149}, {"Numpad6", 150}, {"Numpad7", 151}, {"Numpad8", 152}, {"Numpad9", 153},
    {"F1", 131}, {"F2", 132}, {"F3", 133}, {"F4", 134}, {"F5", 135}, {"F6", 136}, {"F7", 137},
    {"F8", 138}, {"F9", 139}, {"F10", 140}, {"F11", 141}, {"F12", 142},
    // Android reports arrow keys with the D-pad's codes.
    {"Up", 19, true}, {"Down", 20, true}, {"Left", 21, true}, {"Right", 22, true},
    // The numeric pad's operators.
    {"+", 157}, {"-", 156}, {"*", 155}, {"/", 154},
    {"Insert", 124}, {"Delete", 67}, {"PageUp", 92, true}, {"PageDown", 93, true},
    // Home, as Android's AKEYCODE_MOVE_HOME.
    {"Begin", 122}, {"End", 123},
    {"Esc", 111}, {"Return", 66}, {"Space", 62}, {"Tab", 61}, {"CapsLock", 115}, {"Pause", 121},
    // Android's SysRq code; the engine takes its screenshot on it.
    {"PrintScreen", 120},
    {"Shift", 59, true}, {"Ctrl", 113, true}, {"Alt", 57, true},
    // The window's Backspace stands for the phone's Back button, which a
    // keyboard lacks; "PhoneBack" is the engine's own name for it.
    {"Backspace", 4, true}, {"PhoneBack", 4},
};

// The engine's prefix of its key identifiers.
constexpr char c_szEngineKeyPrefix[] = "KEY_";

// The Android code of a key name, letter case aside, or of an engine key
// identifier ("KEY_" and the name, the prefix as written) that a code is
// read as; -1 for none.
inline int32_t FindLauncherKeyCode(char const* name)
{
    bool bEngine = true;
    for (std::size_t i = 0; c_szEngineKeyPrefix[i]; ++i)
        bEngine = bEngine && name[i] == c_szEngineKeyPrefix[i];
    if (bEngine)
        name += sizeof(c_szEngineKeyPrefix) - 1;
    for (xSLauncherKeyName const& oKey : c_aLauncherKeyNames)
    {
        std::size_t i = 0;
        for (;; ++i)
        {
            char a = name[i], b = oKey.m_szName[i];
            a = a >= 'a' && a <= 'z' ? char(a - 'a' + 'A') : a;
            b = b >= 'a' && b <= 'z' ? char(b - 'a' + 'A') : b;
            if (a != b || a == '\0')
                break;
        }
        if (name[i] == '\0' && oKey.m_szName[i] == '\0')
            return bEngine && oKey.m_bReadOtherwise ? -1 : oKey.m_i32AndroidCode;
    }
    return -1;
}
} // namespace xLauncher
