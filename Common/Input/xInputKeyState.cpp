// The key state's per-frame update and its event queries.
#include "Common/Input/xInputKeyState.h"

#include "Common/Kernel/Time/xTime.h"

// Turns a key's down flag into stroke, release and hold information once per frame. Both Update
// forms first drop the eaten, stroke and release bits, so Strike, Release and SetEatenThisFrame
// must come after the frame's Update for their event bits to last until the next one.
xCTStr<char> const& xSInputKeyEventKind::GetLabel(EType kind)
{
    static xCTStr<char> const s_aLabels[3] = {xCTStr<char>("Just stroke", true, true),
                                              xCTStr<char>("Just released", true, true),
                                              xCTStr<char>("Pressed", true, true)};
    static xCTStr<char> const s_sEmpty;
    return unsigned(kind) < 3 ? s_aLabels[kind] : s_sEmpty;
}

bool xCInputKeyState::GetEvent(xSInputKeyEventKind::EType kind) const
{
    switch (kind)
    {
    case xSInputKeyEventKind::Pressed:
        return (m_u8Flags & c_u8Pressed) != 0;
    case xSInputKeyEventKind::JustStroke:
        return (m_u8Flags & (c_u8JustStroke | c_u8Eaten)) == c_u8JustStroke;
    case xSInputKeyEventKind::JustReleased:
        return (m_u8Flags & (c_u8JustReleased | c_u8Eaten)) == c_u8JustReleased;
    }
    return false;
}

void xCInputKeyState::Update(xSTime const& time, bool down)
{
    unsigned char const u8Old = m_u8Flags;
    // 0xE6 keeps active (0x02), pressed (0x04) and the upper bits, and clears 0x01, 0x08 and 0x10.
    // A held key thus goes from 0x0E on its stroke frame to 0x06 on the next.
    m_u8Flags = u8Old & 0xE6;
    bool const bWasPressed = (u8Old & c_u8Pressed) != 0;
    // Tests the old state, so the frame of a release still adds its delta, while a stroke restarts
    // the duration at 0.
    if (bWasPressed)
        m_fPressedDuration += time.m_fDelta;
    if (down == bWasPressed)
        return;
    if (down)
        Strike(time.m_fTotal);
    else
        m_u8Flags = (u8Old & 0xE2) | c_u8JustReleased;
}

void xCInputKeyState::Update(xSTime const& time)
{
    bool const bWasPressed = IsPressed();
    m_u8Flags &= 0xE6;
    if (bWasPressed)
        m_fPressedDuration += time.m_fDelta;
}

void xCInputKeyState::Strike(float time)
{
    m_u8Flags |= c_u8Pressed | c_u8JustStroke;
    m_fPressedDuration = 0.0f;
    m_fStrokeTime = time;
}

void xCInputKeyState::Release()
{
    m_u8Flags = (m_u8Flags & ~c_u8Pressed) | c_u8JustReleased;
}

void xCInputKeyState::CopyStatusFrom(xCInputKeyState const& other)
{
    unsigned char const u8Copied = c_u8Eaten | c_u8Pressed | c_u8JustStroke | c_u8JustReleased;
    m_u8Flags = (m_u8Flags & ~u8Copied) | (other.m_u8Flags & u8Copied);
    m_fPressedDuration = other.m_fPressedDuration;
    m_fStrokeTime = other.m_fStrokeTime;
}
