// The input keys: every button the engine knows as one enumeration, with its
// identifier, display label, short label and Android key codes.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCInputKeyModifierFlags;

struct xSInputKey
{
    enum EType
    {
        KEY_None = 0,
        KEY_A = 1,
        KEY_B = 2,
        KEY_C = 3,
        KEY_D = 4,
        KEY_E = 5,
        KEY_F = 6,
        KEY_G = 7,
        KEY_H = 8,
        KEY_I = 9,
        KEY_J = 10,
        KEY_K = 11,
        KEY_L = 12,
        KEY_M = 13,
        KEY_N = 14,
        KEY_O = 15,
        KEY_P = 16,
        KEY_Q = 17,
        KEY_R = 18,
        KEY_S = 19,
        KEY_T = 20,
        KEY_U = 21,
        KEY_V = 22,
        KEY_W = 23,
        KEY_X = 24,
        KEY_Y = 25,
        KEY_Z = 26,
        KEY_N0 = 27,
        KEY_N1 = 28,
        KEY_N2 = 29,
        KEY_N3 = 30,
        KEY_N4 = 31,
        KEY_N5 = 32,
        KEY_N6 = 33,
        KEY_N7 = 34,
        KEY_N8 = 35,
        KEY_N9 = 36,
        KEY_Numpad0 = 37,
        KEY_Numpad1 = 38,
        KEY_Numpad2 = 39,
        KEY_Numpad3 = 40,
        KEY_Numpad4 = 41,
        KEY_Numpad5 = 42,
        KEY_Numpad6 = 43,
        KEY_Numpad7 = 44,
        KEY_Numpad8 = 45,
        KEY_Numpad9 = 46,
        KEY_F1 = 47,
        KEY_F2 = 48,
        KEY_F3 = 49,
        KEY_F4 = 50,
        KEY_F5 = 51,
        KEY_F6 = 52,
        KEY_F7 = 53,
        KEY_F8 = 54,
        KEY_F9 = 55,
        KEY_F10 = 56,
        KEY_F11 = 57,
        KEY_F12 = 58,
        KEY_Up = 59,
        KEY_Down = 60,
        KEY_Left = 61,
        KEY_Right = 62,
        KEY_Plus = 63,
        KEY_Minus = 64,
        KEY_Multiply = 65,
        KEY_Divide = 66,
        KEY_Insert = 67,
        KEY_Delete = 68,
        KEY_PageUp = 69,
        KEY_PageDown = 70,
        KEY_Begin = 71,
        KEY_End = 72,
        KEY_Esc = 73,
        KEY_Return = 74,
        KEY_Shift = 75,
        KEY_Ctrl = 76,
        KEY_Alt = 77,
        KEY_Space = 78,
        KEY_Tab = 79,
        KEY_CapsLock = 80,
        KEY_Backspace = 81,
        KEY_PrintScreen = 82,
        KEY_Pause = 83,
        KEY_QuoteDbl = 84,
        KEY_MouseButtonLeft = 85,
        KEY_MouseButtonRight = 86,
        KEY_MouseButtonDoubleLeft = 87,
        KEY_MouseButtonDoubleRight = 88,
        KEY_MouseButtonMiddle = 89,
        KEY_MouseButtonBack = 90,
        KEY_MouseButtonForward = 91,
        KEY_MouseWheelUp = 92,
        KEY_MouseWheelDown = 93,
        KEY_PadButton0 = 94,
        KEY_PadButton1 = 95,
        KEY_PadButton2 = 96,
        KEY_PadButton3 = 97,
        KEY_PadButton4 = 98,
        KEY_PadButton5 = 99,
        KEY_PadButton6 = 100,
        KEY_PadButton7 = 101,
        KEY_PadButton8 = 102,
        KEY_PadButton9 = 103,
        KEY_PadButton10 = 104,
        KEY_PadButton11 = 105,
        KEY_PadButton12 = 106,
        KEY_PadButton13 = 107,
        KEY_PadButton14 = 108,
        KEY_PadButton15 = 109,
        KEY_PadButton16 = 110,
        KEY_PadButton17 = 111,
        KEY_PadButton18 = 112,
        KEY_PadButton19 = 113,
        KEY_PadButton20 = 114,
        KEY_PadButton21 = 115,
        KEY_PadButton22 = 116,
        KEY_PadButton23 = 117,
        KEY_ToolPadButton0 = 118,
        KEY_ToolPadButton1 = 119,
        KEY_ToolPadButton2 = 120,
        KEY_ToolPadButton3 = 121,
        KEY_ToolPadButton4 = 122,
        KEY_ToolPadButton5 = 123,
        KEY_ToolPadButton6 = 124,
        KEY_ToolPadButton7 = 125,
        KEY_ToolPadButton8 = 126,
        KEY_ToolPadButton9 = 127,
        KEY_ToolPadButton10 = 128,
        KEY_ToolPadButton11 = 129,
        KEY_ToolPadButton12 = 130,
        KEY_ToolPadButton13 = 131,
        KEY_ToolPadButton14 = 132,
        KEY_ToolPadButton15 = 133,
        KEY_ToolPadButton16 = 134,
        KEY_ToolPadButton17 = 135,
        KEY_ToolPadButton18 = 136,
        KEY_ToolPadButton19 = 137,
        KEY_ToolPadButton20 = 138,
        KEY_ToolPadButton21 = 139,
        KEY_ToolPadButton22 = 140,
        KEY_ToolPadButton23 = 141,
        KEY_PhoneBack = 142,
        // No key at all: a failed Android mapping.
        KEY_Count = 143
    };
    static constexpr unsigned c_uKeyCount = 143;

    // The texts of a key; the index is not checked (143 has labels "---" and no identifier).
    static xCTStr<char> const& GetId(unsigned key);
    static xCTStr<char> const& GetLabel(unsigned key);
    static xCTStr<char> const& GetShortLabel(unsigned key);

    // The first key whose display label equals the text, letter case aside; 0 when none.
    static EType FindFromLabel(xCTStr<char> const& text);

    // Appends the labels of up to four keys joined by "+", skipping 0, 143 and repeats.
    static void AddFormat(xCTString<char>& text, unsigned k1, unsigned k2 = 0, unsigned k3 = 0, unsigned k4 = 0);
    // Ctrl, Alt and Shift as the flags say, then the key.
    static void AddFormat(xCTString<char>& text, unsigned key, xCInputKeyModifierFlags const& flags);

    // 143 for a code the engine does not know.
    static EType FromAndroid(unsigned code);
    // 0 when the key has no Android code; the key must be below 143.
    static unsigned ToAndroid(unsigned key);

    static bool IsKeyboardButton(unsigned key) { return key >= 1 && key <= 84; }
    static bool IsMouseButton(unsigned key) { return key >= 85 && key <= 93; }
    static bool IsPadButton(unsigned key) { return key >= 94 && key <= 105; }
    static bool IsPadAxis(unsigned key) { return key >= 106 && key <= 117; }
    // A key that indexes the key tables (data may hold anything).
    static bool IsValidKey(unsigned key) { return key < c_uKeyCount; }
};
