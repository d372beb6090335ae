// The launcher's input as Android delivers it: scripted taps, keys and pad
// buttons, and the X11 window's keyboard and left mouse button, turned into
// key and motion events with their codes, actions, positions, pointer ids and
// times, in the order a device would send them.
#pragma once

#include <cstdint>
#include <vector>

namespace xLauncher
{
// One event for the game's input queue.
struct xSLauncherInputEvent
{
    bool m_bMotion;
    // AKEY_EVENT_ACTION_* or AMOTION_EVENT_ACTION_*.
    int32_t m_i32Action;
    // Key events.
    int32_t m_i32KeyCode;
    int32_t m_i32RepeatCount;
    // Motion events: one pointer, in window pixels; times on the monotonic
    // clock in nanoseconds.
    int32_t m_i32PointerId;
    float m_fX;
    float m_fY;
    int64_t m_i64EventTimeNs;
    int64_t m_i64DownTimeNs;
};

class xCLauncherInput
{
public:
    // A scripted key or tap is held until the game has read its down and
    // shown a frame after that (so the frame's input step saw it down), and
    // at least c_i64HoldNs. A game that read it but shows no frame (a paused
    // activity) gets the up c_i64HoldLimitNs after reading it.
    static constexpr int64_t c_i64HoldNs = 100'000'000;
    static constexpr int64_t c_i64HoldLimitNs = 1'000'000'000;

    // Positions are kept inside a window of this size, as on a screen.
    xCLauncherInput(int width, int height);
    // The screen's new size (a rotation, a resize).
    void SetSize(int width, int height)
    {
        m_iWidth = width;
        m_iHeight = height;
    }

    // Scripted: a key (or a pad button, which Android sends as a key) down
    // now and up after the hold; a touch down and up of pointer 0.
    void PressAndRelease(int32_t keyCode, int64_t nowNs);
    // Scripted holds: a key down until its up, as a held window key is
    // (without auto-repeat); an up of a key not held is dropped.
    void KeyDown(int32_t keyCode);
    void KeyUp(int32_t keyCode);
    void Tap(float x, float y, int64_t nowNs);
    // Scripted finger: down until its up, moving in between (as a held mouse button).
    void TouchDown(float x, float y, int64_t nowNs);
    void TouchMove(float x, float y, int64_t nowNs);
    void TouchUp(int64_t nowNs);

    // The window: X11 key presses and releases by key symbol (unmapped ones
    // are dropped; a press of a key held down is an auto-repeat), and the
    // mouse, whose left button is the touch of pointer 0.
    void X11Key(unsigned long keySym, bool pressed, int64_t nowNs);
    void MouseButton(unsigned button, bool pressed, int x, int y, int64_t nowNs);
    void MouseMotion(int x, int y, int64_t nowNs);

    // Moves the events to deliver now into events (appended): the scripted
    // releases that are due, then everything else in arrival order. frame is
    // the count of frames shown; drained tells that the game has read every
    // event handed out before.
    void TakeReady(int64_t nowNs, unsigned frame, bool drained, std::vector<xSLauncherInputEvent>& events);

    // Without the window's focus input reaches nobody: everything waiting is
    // forgotten, with the keys and pointer held.
    void Drop();
    // The focus or the window goes: what the game holds down is let go of as
    // a device does (an up for every key whose down it got, a cancel of the
    // pointer), appended to events; then everything is dropped.
    void Cancel(int64_t nowNs, std::vector<xSLauncherInputEvent>& events);

    // The Android key code of an X11 key symbol, -1 for none.
    static int32_t MapX11KeySym(unsigned long keySym);

private:
    struct xSPendingUp
    {
        xSLauncherInputEvent m_oEvent;
        int64_t m_i64DueNs;
        // The down has been handed out, and read by the game (when and at
        // which frame count it was seen read).
        bool m_bHanded = false;
        bool m_bRead = false;
        int64_t m_i64ReadNs = 0;
        unsigned m_uReadFrame = 0;
    };
    struct xSHeldKey
    {
        int32_t m_i32KeyCode;
        int32_t m_i32RepeatCount;
    };

    void _Key(int32_t action, int32_t keyCode, int32_t repeatCount);
    void _Touch(int32_t action, float x, float y, int64_t nowNs);
    // A key or the pointer that is down already is released first, so that
    // every down has its own up.
    void _LetGoOfKey(int32_t keyCode);
    void _LetGoOfPointer(int64_t nowNs);
    float _ClampX(float x) const;
    float _ClampY(float y) const;

    int m_iWidth;
    int m_iHeight;
    std::vector<xSLauncherInputEvent> m_vReady;
    std::vector<xSPendingUp> m_vPendingUps;
    std::vector<xSHeldKey> m_vHeldKeys;
    bool m_bPointerDown = false;
    // The pointer went down through a scripted tap (its up is pending).
    bool m_bPointerScripted = false;
    int64_t m_i64PointerDownNs = 0;
    float m_fPointerX = 0.0f;
    float m_fPointerY = 0.0f;
};
} // namespace xLauncher
