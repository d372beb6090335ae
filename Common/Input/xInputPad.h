// The first pad's state as drivers fill it: three sticks, ten axes, a 24-bit
// button mask and two vibration levels, with the setters drivers use.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xVec2.h"

class xIInputPadDriver;

struct xSInputPadAxis
{
    enum EType
    {
        LeftStickUp = 0,
        LeftStickDown,
        LeftStickLeft,
        LeftStickRight,
        RightStickUp,
        RightStickDown,
        RightStickLeft,
        RightStickRight,
        TriggerLeft,
        TriggerRight,
        // No axis.
        Count
    };
};

// The bits of the button mask, in order.
struct xSInputPadButton
{
    enum EType
    {
        ButtonQuadDown = 0,
        ButtonQuadRight,
        ButtonQuadLeft,
        ButtonQuadUp,
        ShoulderLeft,
        ShoulderRight,
        TriggerLeft,
        TriggerRight,
        Back,
        Start,
        LeftStickThumb,
        RightStickThumb,
        DirectionalUp,
        DirectionalDown,
        DirectionalLeft,
        DirectionalRight,
        LeftStickUp,
        LeftStickDown,
        LeftStickLeft,
        LeftStickRight,
        RightStickUp,
        RightStickDown,
        RightStickLeft,
        RightStickRight,
        Count
    };
    // The generic label, then each model's; "" past the last button.
    static char const* GetLabel(unsigned button);
    static char const* GetLabelForX360(unsigned button);
    static char const* GetLabelForXOne(unsigned button);
    static char const* GetLabelForDs3(unsigned button);
    static char const* GetLabelForDs4(unsigned button);
    static char const* GetLabelForTfdt(unsigned button);
    static char const* GetLabelForSwitch(unsigned button);
    static char const* GetLabelForGc(unsigned button);
    static char const* GetLabelForAndroid(unsigned button);
};

// Screen convention: up is negative y.
class xCInputPadStickState
{
public:
    // Inside the dead zone reads (0, 0); beyond length 1 the vector is normalised.
    void SetPosition(xCVec2 const& position);
    xCVec2 const& GetPosition() const { return m_vPosition; }
    xCVec2 GetPosition(float deadZone) const;
    float GetDeadZone() const { return m_fDeadZone; }
    void SetDeadZone(float deadZone) { m_fDeadZone = deadZone; }

    xCVec2 m_vPosition;
    float m_fDeadZone = 0.2f;
};

class xCInputAxisState
{
public:
    // 0 when |value| is below the dead zone.
    void SetValue(float value);
    float GetValue() const { return m_fValue; }

    float m_fValue = 0.0f;
    float m_fDeadZone = 0.01f;
};

class xCInputVibrationState
{
public:
    void Clear() { m_fValue = 0.0f; }
    void Copy(xCInputVibrationState const& other) { m_fValue = other.m_fValue; }
    void SetValue(float level) { m_fValue = level; }
    float GetValue() const { return m_fValue; }

    float m_fValue = 0.0f;
};

class xCInputPadState
{
public:
    static constexpr unsigned c_uAxisCount = xSInputPadAxis::Count;
    static constexpr unsigned c_uButtonCount = xSInputPadButton::Count;

    // Zero sticks, axes, vibrations and buttons, no driver, no text; dead zones stay.
    void Reset();

    bool GetButton(unsigned n) const { return n < 32 && (m_u32Buttons & (1u << n)) != 0; }
    void SetButton(unsigned n, bool on);
    void SetVibration(float level);

    xCInputAxisState const& GetAxis(unsigned axis) const { return m_aAxes[axis]; }

    // Driver-side setters; every threshold is strict.
    void SetStickButtonsFromStickStates();
    void SetStickAxisStatesFromStickStates();
    void SetDirectionalButtonsFromLeftStickState();
    // 0 none, 1 up, then clockwise to 8 up and left.
    void SetDirectionalButtonsFromClockwise(unsigned direction);
    void SetTriggersAxis(float left, float right);
    // One combined trigger axis, negative for the left trigger.
    void SetTriggersAxis(float combined);
    void SetTriggersAxisAndButtons(bool left, bool right);
    void SetTriggersAxisAndButtons(float left, float right);
    void SetTriggersAxisAndButtons(float combined);

    xCInputPadStickState m_oLeftStick;
    xCInputPadStickState m_oRightStick;
    // x = right trigger minus left trigger.
    xCInputPadStickState m_oTriggerStick;
    xCInputAxisState m_aAxes[c_uAxisCount];
    xCInputVibrationState m_aVibrations[2];
    xUInt32 m_u32Buttons = 0;
    xIInputPadDriver* m_pDriver = nullptr;
    xCTString<char> m_sText;
    bool m_bFlag = false;
};
