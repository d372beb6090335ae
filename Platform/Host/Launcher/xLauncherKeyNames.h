// The names a launcher script may give keys ("key Space"): the engine's key
// identifiers without their "KEY_" prefix, for the keys of a desktop
// keyboard, each with the Android key code the launcher's window sends for
// the same key. Header-only and free of the engine, so that the launcher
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
    {"Up", 19}, {"Down", 20}, {"Left", 21}, {"Right", 22},
    // The numeric pad's operators.
    {"+", 157}, {"-", 156}, {"*", 155}, {"/", 154},
    {"Insert", 124}, {"Delete", 67}, {"PageUp", 92}, {"PageDown", 93},
    // Home, as Android's AKEYCODE_MOVE_HOME.
    {"Begin", 122}, {"End", 123},
    {"Esc", 111}, {"Return", 66}, {"Space", 62}, {"Tab", 61}, {"CapsLock", 115}, {"Pause", 121},
    // Android's SysRq code; the engine takes its screenshot on it.
    {"PrintScreen", 120},
    {"Shift", 59}, {"Ctrl", 113}, {"Alt", 57},
    // The window's Backspace stands for the phone's Back button, which a
    // keyboard lacks; "PhoneBack" is the engine's own name for it.
    {"Backspace", 4}, {"PhoneBack", 4},
};

// The Android code of a key name, letter case aside; -1 for none.
inline int32_t FindLauncherKeyCode(char const* name)
{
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
            return oKey.m_i32AndroidCode;
    }
    return -1;
}
} // namespace xLauncher
