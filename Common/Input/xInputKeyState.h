// The per-frame state of one input key: eaten, active, pressed, just stroked,
// just released, how long it has been held and when it was last stroked.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

struct xSTime;

struct xSInputKeyEventKind
{
    enum EType
    {
        JustStroke = 0,
        JustReleased = 1,
        Pressed = 2
    };
    static xCTStr<char> const& GetLabel(EType kind);
};

class xCInputKeyState
{
public:
    static constexpr unsigned char c_u8Eaten = 0x01;
    static constexpr unsigned char c_u8Active = 0x02;
    static constexpr unsigned char c_u8Pressed = 0x04;
    static constexpr unsigned char c_u8JustStroke = 0x08;
    static constexpr unsigned char c_u8JustReleased = 0x10;

    xCInputKeyState() = default;

    // Being eaten hides the stroke and the release, never the pressed state.
    bool GetEvent(xSInputKeyEventKind::EType kind) const;
    bool IsPressed() const { return (m_u8Flags & c_u8Pressed) != 0; }
    bool IsJustStroke() const { return GetEvent(xSInputKeyEventKind::JustStroke); }
    bool IsJustReleased() const { return GetEvent(xSInputKeyEventKind::JustReleased); }
    bool IsEatenThisFrame() const { return (m_u8Flags & c_u8Eaten) != 0; }
    bool IsActive() const { return (m_u8Flags & c_u8Active) != 0; }
    unsigned char GetFlags() const { return m_u8Flags; }

    // The frame's update with the key's down flag: a stroke and a release
    // each show for exactly one update.
    void Update(xSTime const& time, bool down);
    // The same without a new down flag.
    void Update(xSTime const& time);
    void Strike(float time);
    void Release();
    void SetEatenThisFrame() { m_u8Flags |= c_u8Eaten; }
    void SetActive(bool active) { m_u8Flags = active ? (m_u8Flags | c_u8Active) : (m_u8Flags & ~c_u8Active); }
    // Everything but the active bit.
    void CopyStatusFrom(xCInputKeyState const& other);

    float GetPressedDuration() const { return m_fPressedDuration; }
    float GetStrokeTime() const { return m_fStrokeTime; }

private:
    unsigned char m_u8Flags = c_u8Active;
    float m_fPressedDuration = -1.0f;
    float m_fStrokeTime = -1.0f;
};
