// The keyboard modifiers of a frame or of a key binding: shift, ctrl and alt
// in the low three bits of one byte.
#pragma once

class xCInputKeyModifierFlags
{
public:
    static constexpr unsigned None = 0;
    static constexpr unsigned Shift = 1;
    static constexpr unsigned Ctrl = 2;
    static constexpr unsigned CtrlShift = 3;
    static constexpr unsigned Alt = 4;
    static constexpr unsigned ShiftAlt = 5;
    static constexpr unsigned CtrlAlt = 6;
    // Also the wildcard of a binding: any modifiers match.
    static constexpr unsigned Any = 7;

    constexpr xCInputKeyModifierFlags() : m_u8Bits(0) {}
    constexpr xCInputKeyModifierFlags(xCInputKeyModifierFlags const& other) : m_u8Bits(other.m_u8Bits & 7u) {}
    constexpr xCInputKeyModifierFlags(bool shift, bool ctrl, bool alt)
        : m_u8Bits(static_cast<unsigned char>((shift ? Shift : 0) | (ctrl ? Ctrl : 0) | (alt ? Alt : 0)))
    {
    }
    constexpr explicit xCInputKeyModifierFlags(unsigned value) : m_u8Bits(static_cast<unsigned char>(value & 7u)) {}
    // Keeps the target's upper bits.
    constexpr xCInputKeyModifierFlags& operator=(xCInputKeyModifierFlags const& other)
    {
        SetValue(other.GetValue());
        return *this;
    }

    constexpr unsigned GetValue() const { return m_u8Bits & 7u; }
    constexpr void SetValue(unsigned value) { m_u8Bits = static_cast<unsigned char>((m_u8Bits & ~7u) | (value & 7u)); }
    constexpr bool IsShift() const { return (m_u8Bits & Shift) != 0; }
    constexpr bool IsCtrl() const { return (m_u8Bits & Ctrl) != 0; }
    constexpr bool IsAlt() const { return (m_u8Bits & Alt) != 0; }

    constexpr bool operator==(xCInputKeyModifierFlags const& other) const { return GetValue() == other.GetValue(); }
    constexpr bool operator!=(xCInputKeyModifierFlags const& other) const { return !(*this == other); }

private:
    unsigned char m_u8Bits;
};

// A modifier combination whose value is its flag bits.
struct xSInputKeyModifier
{
    enum EType
    {
        None = 0,
        Shift = 1,
        Ctrl = 2,
        CtrlShift = 3,
        Alt = 4,
        ShiftAlt = 5,
        CtrlAlt = 6,
        Any = 7
    };
};
