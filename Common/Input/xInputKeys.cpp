// The key tables: names, labels and the Android key-code mapping both ways.
#include "Common/Input/xInputKeys.h"

#include "Common/Input/xInputKeyModifierFlags.h"

#include <strings.h>

namespace
{
// Gives each key number its texts and translates between key numbers and Android key codes. Two
// constant row lists hold the data; from them one shared table object is built, with the key
// number or the Android code as the direct index. The lookups read that object and turn
// out-of-range input into a fallback entry, while ToAndroid reads the constant rows themselves.
// The formatting functions build on the labels to write combinations such as "Ctrl+A".
struct xSKeyRow
{
    char const* m_szId;
    char const* m_szLabel;
    char const* m_szShortLabel;
    // 0 in the rows that carry no Android code.
    unsigned m_uToAndroid;
};

// The row position is the key number, so rows must stay in the order of the key enumeration: KEY_A
// is row 1, KEY_PadButton0 row 94, KEY_PhoneBack row 142. A row left out would still compile,
// because the array size is fixed and the tail would be filled with null texts. Several rows may
// share a code, as rows 94, 110 and 114 share 96, so the reverse direction cannot be had by
// inverting this table and has its own list.
constexpr xSKeyRow c_aKeyRows[xSInputKey::c_uKeyCount] = {
    {"KEY_None", "None", "", 0},
    {"KEY_A", "A", "A", 29},
    {"KEY_B", "B", "B", 30},
    {"KEY_C", "C", "C", 31},
    {"KEY_D", "D", "D", 32},
    {"KEY_E", "E", "E", 33},
    {"KEY_F", "F", "F", 34},
    {"KEY_G", "G", "G", 35},
    {"KEY_H", "H", "H", 36},
    {"KEY_I", "I", "I", 37},
    {"KEY_J", "J", "J", 38},
    {"KEY_K", "K", "K", 39},
    {"KEY_L", "L", "L", 40},
    {"KEY_M", "M", "M", 41},
    {"KEY_N", "N", "N", 42},
    {"KEY_O", "O", "O", 43},
    {"KEY_P", "P", "P", 44},
    {"KEY_Q", "Q", "Q", 45},
    {"KEY_R", "R", "R", 46},
    {"KEY_S", "S", "S", 47},
    {"KEY_T", "T", "T", 48},
    {"KEY_U", "U", "U", 49},
    {"KEY_V", "V", "V", 50},
    {"KEY_W", "W", "W", 51},
    {"KEY_X", "X", "X", 52},
    {"KEY_Y", "Y", "Y", 53},
    {"KEY_Z", "Z", "Z", 54},
    {"KEY_N0", "0", "0", 7},
    {"KEY_N1", "1", "1", 8},
    {"KEY_N2", "2", "2", 9},
    {"KEY_N3", "3", "3", 10},
    {"KEY_N4", "4", "4", 11},
    {"KEY_N5", "5", "5", 12},
    {"KEY_N6", "6", "6", 13},
    {"KEY_N7", "7", "7", 14},
    {"KEY_N8", "8", "8", 15},
    {"KEY_N9", "9", "9", 16},
    {"KEY_Numpad0", "Numpad 0", "N0", 144},
    {"KEY_Numpad1", "Numpad 1", "N1", 145},
    {"KEY_Numpad2", "Numpad 2", "N2", 146},
    {"KEY_Numpad3", "Numpad 3", "N3", 147},
    {"KEY_Numpad4", "Numpad 4", "N4", 148},
    {"KEY_Numpad5", "Numpad 5", "N5", 149},
    {"KEY_Numpad6", "Numpad 6", "N6", 150},
    {"KEY_Numpad7", "Numpad 7", "N7", 151},
    {"KEY_Numpad8", "Numpad 8", "N8", 152},
    {"KEY_Numpad9", "Numpad 9", "N9", 153},
    {"KEY_F1", "F1", "F1", 131},
    {"KEY_F2", "F2", "F2", 132},
    {"KEY_F3", "F3", "F3", 133},
    {"KEY_F4", "F4", "F4", 134},
    {"KEY_F5", "F5", "F5", 135},
    {"KEY_F6", "F6", "F6", 136},
    {"KEY_F7", "F7", "F7", 137},
    {"KEY_F8", "F8", "F8", 138},
    {"KEY_F9", "F9", "F9", 139},
    {"KEY_F10", "F10", "F10", 140},
    {"KEY_F11", "F11", "F11", 141},
    {"KEY_F12", "F12", "F12", 142},
    {"KEY_Up", "Up", "Up", 0},
    {"KEY_Down", "Down", "Do", 0},
    {"KEY_Left", "Left", "Le", 0},
    {"KEY_Right", "Right", "Ri", 0},
    {"KEY_+", "+", "+", 157},
    {"KEY_-", "-", "-", 156},
    {"KEY_*", "*", "*", 155},
    {"KEY_/", "/", "/", 154},
    {"KEY_Insert", "Insert", "Ins", 124},
    {"KEY_Delete", "Delete", "Del", 0},
    {"KEY_PageUp", "Page up", "PUp", 0},
    {"KEY_PageDown", "Page down", "PDo", 0},
    {"KEY_Begin", "Begin", "Beg", 122},
    {"KEY_End", "End", "End", 123},
    {"KEY_Esc", "Escape", "Esc", 111},
    {"KEY_Return", "Return", "Ret", 0},
    {"KEY_Shift", "Shift", "Sht", 0},
    {"KEY_Ctrl", "Ctrl", "Ctr", 0},
    {"KEY_Alt", "Alt", "Alt", 0},
    {"KEY_Space", "Space", "Spc", 0},
    {"KEY_Tab", "Tab", "Tab", 0},
    {"KEY_CapsLock", "Caps lock", "Caps", 115},
    {"KEY_Backspace", "Backspace", "Bac", 0},
    {"KEY_PrintScreen", "PrintScreen", "PrtSc", 0},
    {"KEY_Pause", "Pause", "Pause", 121},
    {"KEY_QuoteDbl", "Double Quote", "DbQu", 0},
    {"KEY_MouseButtonLeft", "Mouse left button", "MsLt", 0},
    {"KEY_MouseButtonRight", "Mouse right button", "MsRt", 0},
    {"KEY_MouseButtonDoubleLeft", "Mouse left button double", "MsDbLt", 0},
    {"KEY_MouseButtonDoubleRight", "Mouse right button double", "MsDbRt", 0},
    {"KEY_MouseButtonMiddle", "Mouse middle button", "MsMd", 0},
    {"KEY_MouseButtonBack", "Mouse back button", "MsBk", 0},
    {"KEY_MouseButtonForward", "Mouse forward button", "MsFd", 0},
    {"KEY_MouseWheelUp", "Mouse wheel up", "MsWhUp", 0},
    {"KEY_MouseWheelDown", "Mouse wheel down", "MsWhDn", 0},
    {"KEY_PadButton0", "Pad button 0 QuadDown", "Bt0", 96},
    {"KEY_PadButton1", "Pad button 1 QuadRight", "Bt1", 97},
    {"KEY_PadButton2", "Pad button 2 QuadLeft", "Bt2", 99},
    {"KEY_PadButton3", "Pad button 3 QuadUp", "Bt3", 100},
    {"KEY_PadButton4", "Pad button 4 ShoulderLeft", "Bt4", 102},
    {"KEY_PadButton5", "Pad button 5 ShoulderRight", "Bt5", 103},
    {"KEY_PadButton6", "Pad button 6 TriggerLeft", "Bt6", 104},
    {"KEY_PadButton7", "Pad button 7 TriggerRight", "Bt7", 105},
    {"KEY_PadButton8", "Pad button 8 Back", "Bt8", 108},
    {"KEY_PadButton9", "Pad button 9 Start", "Bt9", 109},
    {"KEY_PadButton10", "Pad button 10 LeftStickThumb", "Bt10", 106},
    {"KEY_PadButton11", "Pad button 11 RightStickThumb", "Bt11", 107},
    {"KEY_PadButton12", "Pad button 12 DirUp", "Bt12", 19},
    {"KEY_PadButton13", "Pad button 13 DirDown", "Bt13", 20},
    {"KEY_PadButton14", "Pad button 14 DirLeft", "Bt14", 21},
    {"KEY_PadButton15", "Pad button 15 DirRight", "Bt15", 22},
    {"KEY_PadButton16", "Pad left stick up", "LtStUp", 96},
    {"KEY_PadButton17", "Pad left stick down", "LtStDn", 97},
    {"KEY_PadButton18", "Pad left stick left", "LtStLt", 99},
    {"KEY_PadButton19", "Pad left stick right", "LtStRt", 100},
    {"KEY_PadButton20", "Pad right stick up", "RtStUp", 96},
    {"KEY_PadButton21", "Pad right stick down", "RtStDn", 97},
    {"KEY_PadButton22", "Pad right stick left", "RtStLt", 99},
    {"KEY_PadButton23", "Pad right stick right", "RtStRt", 100},
    {"KEY_ToolPadButton0", "Tool Pad button 0 QuadDown", "TlBt0", 0},
    {"KEY_ToolPadButton1", "Tool Pad button 1 QuadRight", "TlBt1", 0},
    {"KEY_ToolPadButton2", "Tool Pad button 2 QuadLeft", "TlBt2", 0},
    {"KEY_ToolPadButton3", "Tool Pad button 3 QuadUp", "TlBt3", 0},
    {"KEY_ToolPadButton4", "Tool Pad button 4 ShoulderLeft", "TlBt4", 0},
    {"KEY_ToolPadButton5", "Tool Pad button 5 ShoulderRight", "TlBt5", 0},
    {"KEY_ToolPadButton6", "Tool Pad button 6 TriggerLeft", "TlBt6", 0},
    {"KEY_ToolPadButton7", "Tool Pad button 7 TriggerRight", "TlBt7", 0},
    {"KEY_ToolPadButton8", "Tool Pad button 8 Back", "TlBt8", 0},
    {"KEY_ToolPadButton9", "Tool Pad button 9 Start", "TlBt9", 0},
    {"KEY_ToolPadButton10", "Tool Pad button 10 LeftStickThumb", "TlBt10", 0},
    {"KEY_ToolPadButton11", "Tool Pad button 11 RightStickThumb", "TlBt11", 0},
    {"KEY_ToolPadButton12", "Tool Pad button 12 DirUp", "TlBt12", 0},
    {"KEY_ToolPadButton13", "Tool Pad button 13 DirDown", "TlBt13", 0},
    {"KEY_ToolPadButton14", "Tool Pad button 14 DirLeft", "TlBt14", 0},
    {"KEY_ToolPadButton15", "Tool Pad button 15 DirRight", "TlBt15", 0},
    {"KEY_ToolPadButton16", "Tool Pad left stick up", "TlLtStUp", 0},
    {"KEY_ToolPadButton17", "Tool Pad left stick down", "TlLtStDn", 0},
    {"KEY_ToolPadButton18", "Tool Pad left stick left", "TlLtStLt", 0},
    {"KEY_ToolPadButton19", "Tool Pad left stick right", "TlLtStRt", 0},
    {"KEY_ToolPadButton20", "Tool Pad right stick up", "TlRtStUp", 0},
    {"KEY_ToolPadButton21", "Tool Pad right stick down", "TlRtStDn", 0},
    {"KEY_ToolPadButton22", "Tool Pad right stick left", "TlRtStLt", 0},
    {"KEY_ToolPadButton23", "Tool Pad right stick right", "TlRtStRt", 0},
    {"KEY_PhoneBack", "Phone button back", "Back", 4},
};

// Android key code, key.
constexpr unsigned c_aFromAndroidRows[][2] = {
    {4, 142},
    {7, 27},
    {8, 28},
    {9, 29},
    {10, 30},
    {11, 31},
    {12, 32},
    {13, 33},
    {14, 34},
    {15, 35},
    {16, 36},
    {19, 106},
    {20, 107},
    {21, 108},
    {22, 109},
    {29, 1},
    {30, 2},
    {31, 3},
    {32, 4},
    {33, 5},
    {34, 6},
    {35, 7},
    {36, 8},
    {37, 9},
    {38, 10},
    {39, 11},
    {40, 12},
    {41, 13},
    {42, 14},
    {43, 15},
    {44, 16},
    {45, 17},
    {46, 18},
    {47, 19},
    {48, 20},
    {49, 21},
    {50, 22},
    {51, 23},
    {52, 24},
    {53, 25},
    {54, 26},
    {61, 79},
    {62, 78},
    {66, 74},
    {67, 68},
    {96, 94},
    {97, 95},
    {99, 96},
    {100, 97},
    {102, 98},
    {103, 99},
    {104, 100},
    {105, 101},
    {106, 104},
    {107, 105},
    {108, 103},
    {109, 102},
    {111, 73},
    {115, 80},
    // AKEYCODE_SYSRQ, the print-screen key of a keyboard.
    {120, 82},
    {121, 83},
    {122, 71},
    {123, 72},
    {124, 67},
    {131, 47},
    {132, 48},
    {133, 49},
    {134, 50},
    {135, 51},
    {136, 52},
    {137, 53},
    {138, 54},
    {139, 55},
    {140, 56},
    {141, 57},
    {142, 58},
    {144, 37},
    {145, 38},
    {146, 39},
    {147, 40},
    {148, 41},
    {149, 42},
    {150, 43},
    {151, 44},
    {152, 45},
    {153, 46},
    {154, 66},
    {155, 65},
    {156, 64},
    {157, 63},
};

// Size of the reverse table, so codes 0 to 222 can be looked up. A new row with a higher code
// needs this raised first, or the constructor would write past the array.
constexpr unsigned c_uAndroidCodeCount = 223;

// The tables of texts, filled once at load.
struct xSKeyTables
{
    xCTStr<char> m_aId[xSInputKey::c_uKeyCount];
    // One entry more than there are keys: the last holds the "---" shown for a key number outside
    // the table.
    xCTStr<char> m_aLabel[xSInputKey::c_uKeyCount + 1];
    xCTStr<char> m_aShortLabel[xSInputKey::c_uKeyCount + 1];
    // A byte is enough, as the largest value stored is the key count, 143.
    unsigned char m_au8FromAndroid[c_uAndroidCodeCount];

    xSKeyTables()
    {
        for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
        {
            m_aId[k] = xCTStr<char>(c_aKeyRows[k].m_szId, true, true);
            m_aLabel[k] = xCTStr<char>(c_aKeyRows[k].m_szLabel, true, true);
            m_aShortLabel[k] = xCTStr<char>(c_aKeyRows[k].m_szShortLabel, true, true);
        }
        m_aLabel[xSInputKey::c_uKeyCount] = xCTStr<char>("---", true, true);
        m_aShortLabel[xSInputKey::c_uKeyCount] = xCTStr<char>("---", true, true);
        // Fill first, then overwrite: a code without a row keeps the key count, which is no key's
        // number. The row {29, 1} then makes entry 29 give KEY_A, while code 5, which has no row,
        // stays at 143.
        for (unsigned char& u8Key : m_au8FromAndroid)
            u8Key = xSInputKey::c_uKeyCount;
        for (auto const& aRow : c_aFromAndroidRows)
            m_au8FromAndroid[aRow[0]] = static_cast<unsigned char>(aRow[1]);
    }
};

xSKeyTables const& _xGetKeyTables()
{
    // Built on the first call, so a static initialiser in another source file that asks for a
    // label early still finds complete tables. The object is const afterwards, and the references
    // handed out by the lookups point into it.
    static xSKeyTables const s_oTables;
    return s_oTables;
}

// Nothing needs to read this reference; initialising it makes the call, so the tables are built
// during static initialisation instead of at the first lookup in a frame.
[[maybe_unused]] xSKeyTables const& g_oKeyTablesAtLoad = _xGetKeyTables();
} // namespace

namespace
{
// A key read from data may lie beyond the table: it answers the "---" entry.
unsigned _xTableIndex(unsigned key)
{
    // Clamps to the extra last entry: key 200 becomes 143, key 142 stays as it is. Only the two
    // label arrays have that entry, so the result must not index the ids.
    return key < xSInputKey::c_uKeyCount ? key : xSInputKey::c_uKeyCount;
}
} // namespace

xCTStr<char> const& xSInputKey::GetId(unsigned key)
{
    // The ids have no "---" entry: a key beyond the table has none.
    static xCTStr<char> const s_sNone;
    return key < xSInputKey::c_uKeyCount ? _xGetKeyTables().m_aId[key] : s_sNone;
}

xCTStr<char> const& xSInputKey::GetLabel(unsigned key)
{
    return _xGetKeyTables().m_aLabel[_xTableIndex(key)];
}

xCTStr<char> const& xSInputKey::GetShortLabel(unsigned key)
{
    return _xGetKeyTables().m_aShortLabel[_xTableIndex(key)];
}

// Scans the labels in key order, ignoring case, and returns the first match, so "page UP" finds
// KEY_PageUp. Ids and short labels are not searched. KEY_None is the answer both for the label
// "None" and for a text that matches nothing, including "---", which lies beyond the loop's end.
xSInputKey::EType xSInputKey::FindFromLabel(xCTStr<char> const& text)
{
    xSKeyTables const& rTables = _xGetKeyTables();
    for (unsigned k = 0; k < c_uKeyCount; ++k)
    {
        xCTStr<char> const& rLabel = rTables.m_aLabel[k];
        // The same pointer means the same text, which saves the comparison.
        if (rLabel.Sz() == text.Sz())
            return EType(k);
        // The lengths must agree first, because strncasecmp looks at no more than the label's
        // length. Without that test "F10" would match "F1", which comes earlier in the table.
        if (rLabel.GetLength() == text.GetLength() &&
            strncasecmp(rLabel.Sz(), text.Sz(), rLabel.GetLength()) == 0)
            return EType(k);
    }
    return KEY_None;
}

// Appends to the text without clearing it, joining the labels with "+" in argument order. Keys 76,
// 0, 75 and 1 give "Ctrl+Shift+A". Zero and numbers beyond the table are skipped, so callers can
// pass 0 for an unused place.
void xSInputKey::AddFormat(xCTString<char>& text, unsigned k1, unsigned k2, unsigned k3, unsigned k4)
{
    unsigned const auKeys[4] = {k1, k2, k3, k4};
    bool bWritten = false;
    for (unsigned i = 0; i < 4; ++i)
    {
        unsigned const uKey = auKeys[i];
        if (uKey == 0 || uKey >= c_uKeyCount)
            continue;
        // A key already given earlier is written once. This matters for a binding on a modifier
        // key, whose own flag is set too: Shift arrives as 0, 0, 75, 75 and reads "Shift", not
        // "Shift+Shift".
        bool bRepeat = false;
        for (unsigned j = 0; j < i; ++j)
            bRepeat = bRepeat || auKeys[j] == uKey;
        if (bRepeat)
            continue;
        // Depends on what this call has written, not on the argument's position, so a skipped
        // first key leaves no leading "+".
        if (bWritten)
            text.AddChar('+');
        text.AddStr(GetLabel(uKey));
        bWritten = true;
    }
}

void xSInputKey::AddFormat(xCTString<char>& text, unsigned key, xCInputKeyModifierFlags const& flags)
{
    // The fixed order Ctrl, Alt, Shift, key makes equal bindings read the same. Flags 3 with key 1
    // give "Ctrl+Shift+A".
    AddFormat(text, flags.IsCtrl() ? KEY_Ctrl : 0, flags.IsAlt() ? KEY_Alt : 0, flags.IsShift() ? KEY_Shift : 0, key);
}

xSInputKey::EType xSInputKey::FromAndroid(unsigned code)
{
    // The parameter is unsigned, so a negative code converted to it becomes a huge number and is
    // caught here as well.
    if (code >= c_uAndroidCodeCount)
        return KEY_Count;
    return EType(_xGetKeyTables().m_au8FromAndroid[code]);
}

unsigned xSInputKey::ToAndroid(unsigned key)
{
    // Needs no built tables, since the rows are compile-time constants. KEY_N0, row 27, gives 7.
    return c_aKeyRows[key].m_uToAndroid;
}
