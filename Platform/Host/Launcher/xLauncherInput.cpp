// Scripted and X11 input turned into Android key and motion events.
//
// Keys of the desktop keyboard take the codes an Android device gives the
// same keys of a hardware keyboard: letters, digits, the numeric pad, F1 to
// F12, Enter, space, Tab, Escape (AKEYCODE_ESCAPE), arrows (the D-pad codes,
// as Android reports arrow keys), Home, End, Insert, Delete (AKEYCODE_DEL,
// which the game reads as its Delete key), Caps Lock, Pause (AKEYCODE_BREAK),
// Page Up and Down, Shift, Ctrl and Alt. Backspace stands for the phone's
// Back button (AKEYCODE_BACK), which a desktop keyboard lacks; Escape keeps
// its own code. Only the left mouse button is a finger (pointer 0); other
// buttons and the wheel have no touch-screen counterpart and are dropped.
#include "Platform/Host/Launcher/xLauncherInput.h"

#include <android/input.h>

#include <X11/keysym.h>

#include <algorithm>

namespace
{
// One run of X11 key symbols and the Android code of its first symbol. The rest of the run follows
// by adding the offset, so a run fits here when both sides count up in step.
struct xSKeyRange
{
    // Both ends belong to the run; a single key has the same symbol at both.
    unsigned long m_uFirstSym;
    unsigned long m_uLastSym;
    int32_t m_i32FirstCode;
};

// Runs of key symbols whose Android codes run in the same order.
constexpr xSKeyRange c_aKeyRanges[] = {
    {XK_a, XK_z, 29},          // AKEYCODE_A ... AKEYCODE_Z
    {XK_A, XK_Z, 29},
    {XK_0, XK_9, 7},           // AKEYCODE_0 ... AKEYCODE_9
    {XK_KP_0, XK_KP_9, 144},   // AKEYCODE_NUMPAD_0 ...
    {XK_F1, XK_F12, 131},      // AKEYCODE_F1 ... AKEYCODE_F12
    {XK_Up, XK_Up, 19},        // AKEYCODE_DPAD_UP
    {XK_Down, XK_Down, 20},    // AKEYCODE_DPAD_DOWN
    {XK_Left, XK_Left, 21},    // AKEYCODE_DPAD_LEFT
    {XK_Right, XK_Right, 22},  // AKEYCODE_DPAD_RIGHT
    {XK_Escape, XK_Escape, 111},
    {XK_BackSpace, XK_BackSpace, 4}, // AKEYCODE_BACK
    {XK_Return, XK_Return, 66},
    {XK_KP_Enter, XK_KP_Enter, 66},
    {XK_space, XK_space, 62},
    {XK_Tab, XK_Tab, 61},
    {XK_Home, XK_Home, 122},   // AKEYCODE_MOVE_HOME
    {XK_End, XK_End, 123},     // AKEYCODE_MOVE_END
    {XK_Insert, XK_Insert, 124},
    {XK_Delete, XK_Delete, 67},
    {XK_Caps_Lock, XK_Caps_Lock, 115},
    {XK_Pause, XK_Pause, 121}, // AKEYCODE_BREAK
    {XK_Print, XK_Print, 120}, // AKEYCODE_SYSRQ
    {XK_Page_Up, XK_Page_Up, 92},
    {XK_Page_Down, XK_Page_Down, 93},
    {XK_KP_Divide, XK_KP_Divide, 154},
    {XK_KP_Multiply, XK_KP_Multiply, 155},
    {XK_KP_Subtract, XK_KP_Subtract, 156},
    {XK_KP_Add, XK_KP_Add, 157},
    {XK_Shift_L, XK_Shift_L, 59},
    {XK_Shift_R, XK_Shift_R, 60},
    {XK_Control_L, XK_Control_L, 113},
    {XK_Control_R, XK_Control_R, 114},
    {XK_Alt_L, XK_Alt_L, 57},
    {XK_Alt_R, XK_Alt_R, 58},
};

constexpr unsigned c_uLeftButton = 1;
} // namespace

namespace xLauncher
{
// A size below 1 becomes 1, so that the upper bound in _ClampX and _ClampY cannot fall below 0,
// which std::clamp does not allow.
xCLauncherInput::xCLauncherInput(int width, int height) : m_iWidth(std::max(width, 1)), m_iHeight(std::max(height, 1))
{
}

// Gives the Android code of an X11 key symbol, or -1 when no run holds it. XK_c lies 2 after XK_a
// and gives 29 + 2 = 31; XK_C gives 31 too, as both letter cases start at 29. XK_F12 gives 131 +
// 11 = 142.
int32_t xCLauncherInput::MapX11KeySym(unsigned long keySym)
{
    for (xSKeyRange const& oRange : c_aKeyRanges)
        if (keySym >= oRange.m_uFirstSym && keySym <= oRange.m_uLastSym)
            return oRange.m_i32FirstCode + int32_t(keySym - oRange.m_uFirstSym);
    return -1;
}

// Queues the down at once and parks the up in m_vPendingUps, from where TakeReady releases it once
// the down has been read and the hold time is over.
void xCLauncherInput::PressAndRelease(int32_t keyCode, int64_t nowNs)
{
    // Ends an earlier press of the same key first, so the new down does not follow a down without
    // an up between them, and one key has at most one parked up.
    _LetGoOfKey(keyCode);
    _Key(AKEY_EVENT_ACTION_DOWN, keyCode, 0);
    xSPendingUp oUp;
    oUp.m_oEvent = {false, AKEY_EVENT_ACTION_UP, keyCode, 0, 0, 0.0f, 0.0f, 0, 0};
    oUp.m_i64DueNs = nowNs + c_i64HoldNs;
    m_vPendingUps.push_back(oUp);
}

// Holds a key until KeyUp. A second call for a held key does nothing, unlike X11Key, which turns
// it into a repeat.
void xCLauncherInput::KeyDown(int32_t keyCode)
{
    auto const itHeld = std::find_if(m_vHeldKeys.begin(), m_vHeldKeys.end(),
                                     [keyCode](xSHeldKey const& held) { return held.m_i32KeyCode == keyCode; });
    if (itHeld != m_vHeldKeys.end())
        return;
    // The key is not held at this point, so this can only bring forward the parked up of a
    // PressAndRelease.
    _LetGoOfKey(keyCode);
    m_vHeldKeys.push_back({keyCode, 0});
    _Key(AKEY_EVENT_ACTION_DOWN, keyCode, 0);
}

// Ends a held key; a key that is not in m_vHeldKeys, such as one whose up is parked, is left
// alone.
void xCLauncherInput::KeyUp(int32_t keyCode)
{
    auto const itHeld = std::find_if(m_vHeldKeys.begin(), m_vHeldKeys.end(),
                                     [keyCode](xSHeldKey const& held) { return held.m_i32KeyCode == keyCode; });
    if (itHeld == m_vHeldKeys.end())
        return;
    m_vHeldKeys.erase(itHeld);
    _Key(AKEY_EVENT_ACTION_UP, keyCode, 0);
}

// A scripted touch whose up waits in m_vPendingUps. While it lasts, m_bPointerScripted makes moves
// and releases from the mouse or from TouchMove and TouchUp pass without effect.
void xCLauncherInput::Tap(float x, float y, int64_t nowNs)
{
    // Must come before m_i64PointerDownNs changes: the up it may queue still carries the down time
    // of the earlier touch.
    _LetGoOfPointer(nowNs);
    float const fX = _ClampX(x);
    float const fY = _ClampY(y);
    // Set before _Touch, which copies it into the event as the down time.
    m_i64PointerDownNs = nowNs;
    _Touch(AMOTION_EVENT_ACTION_DOWN, fX, fY, nowNs);
    m_bPointerDown = true;
    m_bPointerScripted = true;
    // The up's time is set when it is delivered.
    xSPendingUp oUp;
    // The last value is the down time, fixed here so that the up matches its own down even though
    // it leaves later.
    oUp.m_oEvent = {true, AMOTION_EVENT_ACTION_UP, 0, 0, 0, fX, fY, 0, nowNs};
    oUp.m_i64DueNs = nowNs + c_i64HoldNs;
    m_vPendingUps.push_back(oUp);
}

void xCLauncherInput::TouchDown(float x, float y, int64_t nowNs)
{
    _LetGoOfPointer(nowNs);
    m_i64PointerDownNs = nowNs;
    _Touch(AMOTION_EVENT_ACTION_DOWN, _ClampX(x), _ClampY(y), nowNs);
    m_bPointerDown = true;
    m_bPointerScripted = false;
}

// Queues a move if an unscripted finger is down and its clamped position has changed. At a width
// of 800, moves to x = 850 and then 900 both clamp to 799, so with y unchanged the second queues
// nothing.
void xCLauncherInput::TouchMove(float x, float y, int64_t nowNs)
{
    if (!m_bPointerDown || m_bPointerScripted)
        return;
    float const fX = _ClampX(x);
    float const fY = _ClampY(y);
    if (fX == m_fPointerX && fY == m_fPointerY)
        return;
    _Touch(AMOTION_EVENT_ACTION_MOVE, fX, fY, nowNs);
}

// Lifts the finger where it last was, as no position is given; MouseButton uses the position of
// the release instead.
void xCLauncherInput::TouchUp(int64_t nowNs)
{
    if (!m_bPointerDown || m_bPointerScripted)
        return;
    _Touch(AMOTION_EVENT_ACTION_UP, m_fPointerX, m_fPointerY, nowNs);
    m_bPointerDown = false;
}

// Follows the keyboard's own presses and releases, sharing m_vHeldKeys with KeyDown and KeyUp.
// Symbols without an Android code are dropped.
void xCLauncherInput::X11Key(unsigned long keySym, bool pressed, int64_t)
{
    int32_t const i32Code = MapX11KeySym(keySym);
    if (i32Code < 0)
        return;
    auto const itHeld = std::find_if(m_vHeldKeys.begin(), m_vHeldKeys.end(),
                                     [i32Code](xSHeldKey const& held) { return held.m_i32KeyCode == i32Code; });
    if (!pressed)
    {
        // A release of a key pressed before the window had the keyboard has no down to end.
        if (itHeld == m_vHeldKeys.end())
            return;
        m_vHeldKeys.erase(itHeld);
        _Key(AKEY_EVENT_ACTION_UP, i32Code, 0);
        return;
    }
    if (itHeld != m_vHeldKeys.end())
    {
        // A press of a key already held is a repeat: the first one carries count 1, the next 2,
        // while the initial down carried 0.
        _Key(AKEY_EVENT_ACTION_DOWN, i32Code, ++itHeld->m_i32RepeatCount);
        return;
    }
    _LetGoOfKey(i32Code);
    m_vHeldKeys.push_back({i32Code, 0});
    _Key(AKEY_EVENT_ACTION_DOWN, i32Code, 0);
}

void xCLauncherInput::MouseButton(unsigned button, bool pressed, int x, int y, int64_t nowNs)
{
    if (button != c_uLeftButton)
        return;
    if (pressed)
    {
        // A real press takes over from a scripted tap still in progress, ending it first.
        _LetGoOfPointer(nowNs);
        m_i64PointerDownNs = nowNs;
        _Touch(AMOTION_EVENT_ACTION_DOWN, _ClampX(float(x)), _ClampY(float(y)), nowNs);
        m_bPointerDown = true;
        m_bPointerScripted = false;
        return;
    }
    if (!m_bPointerDown || m_bPointerScripted)
        return;
    _Touch(AMOTION_EVENT_ACTION_UP, _ClampX(float(x)), _ClampY(float(y)), nowNs);
    m_bPointerDown = false;
}

void xCLauncherInput::MouseMotion(int x, int y, int64_t nowNs)
{
    if (!m_bPointerDown || m_bPointerScripted)
        return;
    float const fX = _ClampX(float(x));
    float const fY = _ClampY(float(y));
    if (fX == m_fPointerX && fY == m_fPointerY)
        return;
    _Touch(AMOTION_EVENT_ACTION_MOVE, fX, fY, nowNs);
}

// Appends what may go to the game now: parked ups that are due, then the queued events. An up
// passes through three stages, each needing a later call: its down is handed over, then found read
// (drained), then a newer frame is shown. With the down handed at frame 10 and read at frame 10,
// the up leaves at frame 11 if the hold time is over, or at the latest on the first call once
// c_i64HoldLimitNs has passed since the read.
void xCLauncherInput::TakeReady(int64_t nowNs, unsigned frame, bool drained,
                                std::vector<xSLauncherInputEvent>& events)
{
    for (std::size_t i = 0; i < m_vPendingUps.size();)
    {
        xSPendingUp& rUp = m_vPendingUps[i];
        // drained speaks for events of earlier calls, so it counts only for an up whose down was
        // handed over before this call.
        if (rUp.m_bHanded && !rUp.m_bRead && drained)
        {
            rUp.m_bRead = true;
            rUp.m_i64ReadNs = nowNs;
            rUp.m_uReadFrame = frame;
        }
        // A frame shown after the read ran the input step that saw the down.
        bool const bDue = rUp.m_bRead && ((nowNs >= rUp.m_i64DueNs && frame > rUp.m_uReadFrame) ||
                                          nowNs >= rUp.m_i64ReadNs + c_i64HoldLimitNs);
        if (!bDue)
        {
            ++i;
            continue;
        }
        if (rUp.m_oEvent.m_bMotion)
        {
            rUp.m_oEvent.m_i64EventTimeNs = nowNs;
            // The finger counts as down until its up really leaves; from here the mouse may act
            // again.
            m_bPointerDown = false;
            m_bPointerScripted = false;
        }
        events.push_back(rUp.m_oEvent);
        // The next up moves into index i, so i is not advanced.
        m_vPendingUps.erase(m_vPendingUps.begin() + std::ptrdiff_t(i));
    }
    // Queued events go behind the due ups, whose downs left in an earlier call.
    events.insert(events.end(), m_vReady.begin(), m_vReady.end());
    m_vReady.clear();
    // Marked last, after the queue with their downs has been handed over; marking earlier would
    // let this call's drained count for downs the game has not received.
    for (xSPendingUp& rUp : m_vPendingUps)
        rUp.m_bHanded = true;
}

// Forgets all input without sending ups. A later release of a key held before finds no entry and
// is ignored.
void xCLauncherInput::Drop()
{
    m_vReady.clear();
    m_vPendingUps.clear();
    m_vHeldKeys.clear();
    m_bPointerDown = false;
    m_bPointerScripted = false;
}

// Appends ups for keys and a cancel for the finger directly to events, then discards the rest, so
// nothing waits for TakeReady.
void xCLauncherInput::Cancel(int64_t nowNs, std::vector<xSLauncherInputEvent>& events)
{
    // A down still waiting here never reached the game: it has nothing to end.
    auto const IsWaiting = [this](bool motion, int32_t keyCode) {
        return std::any_of(m_vReady.begin(), m_vReady.end(), [motion, keyCode](xSLauncherInputEvent const& event) {
            return event.m_bMotion == motion &&
                   (motion ? event.m_i32Action == AMOTION_EVENT_ACTION_DOWN
                           : event.m_i32Action == AKEY_EVENT_ACTION_DOWN && event.m_i32KeyCode == keyCode);
        });
    };
    // An up not marked as handed has its down still in m_vReady, and Drop removes both.
    for (xSPendingUp const& rUp : m_vPendingUps)
        if (rUp.m_bHanded && !rUp.m_oEvent.m_bMotion)
            events.push_back(rUp.m_oEvent);
    for (xSHeldKey const& rHeld : m_vHeldKeys)
        if (!IsWaiting(false, rHeld.m_i32KeyCode))
            events.push_back({false, AKEY_EVENT_ACTION_UP, rHeld.m_i32KeyCode, 0, 0, 0.0f, 0.0f, 0, 0});
    // A tap shows through its parked up whether its down was handed over; an unscripted finger has
    // none, so the queue is searched for its down.
    bool const bPointerHanded =
        m_bPointerScripted ? std::any_of(m_vPendingUps.begin(), m_vPendingUps.end(),
                                         [](xSPendingUp const& up) { return up.m_bHanded && up.m_oEvent.m_bMotion; })
                           : !IsWaiting(true, 0);
    if (m_bPointerDown && bPointerHanded)
        events.push_back({true, AMOTION_EVENT_ACTION_CANCEL, 0, 0, 0, m_fPointerX, m_fPointerY, nowNs, m_i64PointerDownNs});
    // Last, because the checks above read the queue and the lists it clears.
    Drop();
}

void xCLauncherInput::_Key(int32_t action, int32_t keyCode, int32_t repeatCount)
{
    m_vReady.push_back({false, action, keyCode, repeatCount, 0, 0.0f, 0.0f, 0, 0});
}

// Records the position for later moves, ups and cancels, and queues the event with the current
// m_i64PointerDownNs, which callers set before a down.
void xCLauncherInput::_Touch(int32_t action, float x, float y, int64_t nowNs)
{
    m_fPointerX = x;
    m_fPointerY = y;
    m_vReady.push_back({true, action, 0, 0, 0, x, y, nowNs, m_i64PointerDownNs});
}

// Ends whatever press of this key is under way. A parked up is queued ahead of its time, behind
// its down; a held key gets a new up.
void xCLauncherInput::_LetGoOfKey(int32_t keyCode)
{
    for (auto it = m_vPendingUps.begin(); it != m_vPendingUps.end(); ++it)
        if (!it->m_oEvent.m_bMotion && it->m_oEvent.m_i32KeyCode == keyCode)
        {
            m_vReady.push_back(it->m_oEvent);
            m_vPendingUps.erase(it);
            // The erase has made the iterator invalid, so the loop must end here.
            break;
        }
    auto const itHeld = std::find_if(m_vHeldKeys.begin(), m_vHeldKeys.end(),
                                     [keyCode](xSHeldKey const& held) { return held.m_i32KeyCode == keyCode; });
    if (itHeld != m_vHeldKeys.end())
    {
        m_vHeldKeys.erase(itHeld);
        _Key(AKEY_EVENT_ACTION_UP, keyCode, 0);
    }
}

// Ends the current touch at its last position, scripted or not.
void xCLauncherInput::_LetGoOfPointer(int64_t nowNs)
{
    if (!m_bPointerDown)
        return;
    // The tap's parked up goes, since the up queued below replaces it; left in place, it would
    // later lift the next finger.
    m_vPendingUps.erase(std::remove_if(m_vPendingUps.begin(), m_vPendingUps.end(),
                                       [](xSPendingUp const& up) { return up.m_oEvent.m_bMotion; }),
                        m_vPendingUps.end());
    _Touch(AMOTION_EVENT_ACTION_UP, m_fPointerX, m_fPointerY, nowNs);
    m_bPointerDown = false;
    m_bPointerScripted = false;
}

// Keeps x on the window's pixels: a width of 800 gives 0 to 799.
float xCLauncherInput::_ClampX(float x) const
{
    return std::clamp(x, 0.0f, float(m_iWidth - 1));
}

float xCLauncherInput::_ClampY(float y) const
{
    return std::clamp(y, 0.0f, float(m_iHeight - 1));
}
} // namespace xLauncher
