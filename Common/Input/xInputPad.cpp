// Pad state: stick and axis dead zones, the button mask and the setters that
// turn a device's sticks, hat and triggers into axes and buttons.
#include "Common/Input/xInputPad.h"

#include <cmath>

namespace
{
constexpr unsigned c_uModelCount = 8;

// Generic label, then X360, XOne, Ds3, Ds4, Tfdt, Switch, Gc, Android.
constexpr char const* c_aaFaceLabels[10][1 + c_uModelCount] = {
    {"ButtonQuadDown", "A", "A", "Cross", "Cross", "Cross 1", "B", "A", "A"},
    {"ButtonQuadRight", "B", "B", "Circle", "Circle", "Circle 3", "A", "B", "B"},
    {"ButtonQuadLeft", "X", "X", "Square", "Square", "Square 2", "Y", "X", "X"},
    {"ButtonQuadUp", "Y", "Y", "Triangle", "Triangle", "Triangle 4", "X", "Y", "Y"},
    {"ShoulderLeft", "LB", "LB", "L1", "L1", "L1 5", "L", "L1", "L1"},
    {"ShoulderRight", "RB", "RB", "R1", "R1", "R1 7", "R", "R1", "R1"},
    {"TriggerLeft", "LT", "LT", "L2", "L2", "L2 6", "ZL", "L2", "L2"},
    {"TriggerRight", "RT", "RT", "R2", "R2", "R2 8", "ZR", "R2", "R2"},
    {"Back", "Back", "View", "Select", "Share", "Select 9", "Minus", "Pause", "Start"},
    {"Start", "Start", "Menu", "Start", "Options", "Start 10", "Plus", "<unknown>", "Back"},
};

// Buttons 10 to 23: generic label, then the label every model shares.
constexpr char const* c_aaOtherLabels[14][2] = {
    {"LeftStickThumb", "Left stick thumb"},   {"RightStickThumb", "Right stick thumb"},
    {"DirectionalUp", "D-pad up"},            {"DirectionalDown", "D-pad down"},
    {"DirectionalLeft", "D-pad left"},        {"DirectionalRight", "D-pad right"},
    {"LeftStickUp", "Left stick up"},         {"LeftStickDown", "Left stick down"},
    {"LeftStickLeft", "Left stick left"},     {"LeftStickRight", "Left stick right"},
    {"RightStickUp", "Right stick up"},       {"RightStickDown", "Right stick down"},
    {"RightStickLeft", "Right stick left"},   {"RightStickRight", "Right stick right"},
};

// model 0 is the generic label, 1 to 8 the models.
char const* _xPadButtonLabel(unsigned button, unsigned model)
{
    if (button < 10)
        return c_aaFaceLabels[button][model];
    if (button < xSInputPadButton::Count)
        return c_aaOtherLabels[button - 10][model == 0 ? 0 : 1];
    return "";
}

float _xPositive(float value)
{
    return value > 0.0f ? value : 0.0f;
}
} // namespace

char const* xSInputPadButton::GetLabel(unsigned button) { return _xPadButtonLabel(button, 0); }
char const* xSInputPadButton::GetLabelForX360(unsigned button) { return _xPadButtonLabel(button, 1); }
char const* xSInputPadButton::GetLabelForXOne(unsigned button) { return _xPadButtonLabel(button, 2); }
char const* xSInputPadButton::GetLabelForDs3(unsigned button) { return _xPadButtonLabel(button, 3); }
char const* xSInputPadButton::GetLabelForDs4(unsigned button) { return _xPadButtonLabel(button, 4); }
char const* xSInputPadButton::GetLabelForTfdt(unsigned button) { return _xPadButtonLabel(button, 5); }
char const* xSInputPadButton::GetLabelForSwitch(unsigned button) { return _xPadButtonLabel(button, 6); }
char const* xSInputPadButton::GetLabelForGc(unsigned button) { return _xPadButtonLabel(button, 7); }
char const* xSInputPadButton::GetLabelForAndroid(unsigned button) { return _xPadButtonLabel(button, 8); }

void xCInputPadStickState::SetPosition(xCVec2 const& position)
{
    float const fSqr = position.GetSquareNorm();
    if (fSqr < m_fDeadZone * m_fDeadZone)
        m_vPosition = xCVec2(0.0f, 0.0f);
    else if (fSqr > 1.0f)
        m_vPosition = position / std::sqrt(fSqr);
    else
        m_vPosition = position;
}

xCVec2 xCInputPadStickState::GetPosition(float deadZone) const
{
    if (m_vPosition.GetSquareNorm() < deadZone * deadZone)
        return xCVec2(0.0f, 0.0f);
    return m_vPosition;
}

void xCInputAxisState::SetValue(float value)
{
    m_fValue = std::fabs(value) < m_fDeadZone ? 0.0f : value;
}

void xCInputPadState::Reset()
{
    m_oLeftStick.SetPosition(xCVec2(0.0f, 0.0f));
    m_oRightStick.SetPosition(xCVec2(0.0f, 0.0f));
    m_oTriggerStick.SetPosition(xCVec2(0.0f, 0.0f));
    for (xCInputAxisState& rAxis : m_aAxes)
        rAxis.m_fValue = 0.0f;
    for (xCInputVibrationState& rVibration : m_aVibrations)
        rVibration.Clear();
    m_u32Buttons = 0;
    m_pDriver = nullptr;
    m_sText.Resize(0);
}

void xCInputPadState::SetButton(unsigned n, bool on)
{
    if (n >= 32)
        return;
    if (on)
        m_u32Buttons |= 1u << n;
    else
        m_u32Buttons &= ~(1u << n);
}

void xCInputPadState::SetVibration(float level)
{
    m_aVibrations[0].SetValue(level);
    m_aVibrations[1].SetValue(level);
}

void xCInputPadState::SetStickButtonsFromStickStates()
{
    xCInputPadStickState const* const apSticks[2] = {&m_oLeftStick, &m_oRightStick};
    for (unsigned i = 0; i < 2; ++i)
    {
        xCVec2 const& v = apSticks[i]->m_vPosition;
        unsigned const uFirst = xSInputPadButton::LeftStickUp + 4 * i;
        SetButton(uFirst + 0, -v.m_fY > 0.5f);
        SetButton(uFirst + 1, v.m_fY > 0.5f);
        SetButton(uFirst + 2, -v.m_fX > 0.5f);
        SetButton(uFirst + 3, v.m_fX > 0.5f);
    }
}

void xCInputPadState::SetStickAxisStatesFromStickStates()
{
    xCInputPadStickState const* const apSticks[2] = {&m_oLeftStick, &m_oRightStick};
    for (unsigned i = 0; i < 2; ++i)
    {
        xCVec2 const& v = apSticks[i]->m_vPosition;
        m_aAxes[4 * i + 0].SetValue(_xPositive(-v.m_fY));
        m_aAxes[4 * i + 1].SetValue(_xPositive(v.m_fY));
        m_aAxes[4 * i + 2].SetValue(_xPositive(-v.m_fX));
        m_aAxes[4 * i + 3].SetValue(_xPositive(v.m_fX));
    }
}

void xCInputPadState::SetDirectionalButtonsFromLeftStickState()
{
    xCVec2 const& v = m_oLeftStick.m_vPosition;
    SetButton(xSInputPadButton::DirectionalUp, -v.m_fY > 0.5f);
    SetButton(xSInputPadButton::DirectionalDown, v.m_fY > 0.5f);
    SetButton(xSInputPadButton::DirectionalLeft, -v.m_fX > 0.5f);
    SetButton(xSInputPadButton::DirectionalRight, v.m_fX > 0.5f);
}

void xCInputPadState::SetDirectionalButtonsFromClockwise(unsigned direction)
{
    bool const bUp = direction == 1 || direction == 2 || direction == 8;
    bool const bRight = direction >= 2 && direction <= 4;
    bool const bDown = direction >= 4 && direction <= 6;
    bool const bLeft = direction >= 6 && direction <= 8;
    SetButton(xSInputPadButton::DirectionalUp, bUp);
    SetButton(xSInputPadButton::DirectionalDown, bDown);
    SetButton(xSInputPadButton::DirectionalLeft, bLeft);
    SetButton(xSInputPadButton::DirectionalRight, bRight);
}

void xCInputPadState::SetTriggersAxis(float left, float right)
{
    m_aAxes[xSInputPadAxis::TriggerLeft].SetValue(left);
    m_aAxes[xSInputPadAxis::TriggerRight].SetValue(right);
    m_oTriggerStick.SetPosition(xCVec2(right - left, 0.0f));
}

void xCInputPadState::SetTriggersAxis(float combined)
{
    m_aAxes[xSInputPadAxis::TriggerLeft].SetValue(_xPositive(-combined));
    m_aAxes[xSInputPadAxis::TriggerRight].SetValue(_xPositive(combined));
    m_oTriggerStick.SetPosition(xCVec2(combined, 0.0f));
}

void xCInputPadState::SetTriggersAxisAndButtons(bool left, bool right)
{
    float const fX = right && !left ? 1.0f : (left && !right ? -1.0f : 0.0f);
    m_oTriggerStick.SetPosition(xCVec2(fX, 0.0f));
    m_aAxes[xSInputPadAxis::TriggerLeft].SetValue(left ? 1.0f : 0.0f);
    m_aAxes[xSInputPadAxis::TriggerRight].SetValue(right ? 1.0f : 0.0f);
    SetButton(xSInputPadButton::TriggerLeft, left);
    SetButton(xSInputPadButton::TriggerRight, right);
}

void xCInputPadState::SetTriggersAxisAndButtons(float left, float right)
{
    SetTriggersAxis(left, right);
    SetButton(xSInputPadButton::TriggerLeft, left > 0.5f);
    SetButton(xSInputPadButton::TriggerRight, right > 0.5f);
}

void xCInputPadState::SetTriggersAxisAndButtons(float combined)
{
    SetTriggersAxis(combined);
    SetButton(xSInputPadButton::TriggerLeft, combined < -0.5f);
    SetButton(xSInputPadButton::TriggerRight, combined > 0.5f);
}
