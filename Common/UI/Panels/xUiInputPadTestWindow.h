// A debug window drawing one game pad's live state: the driver's label and
// ids, every button, both sticks, the trigger axes, the trigger stick and
// the directional pad. It never takes pointer input.
#pragma once

#include "Common/Input/xInputKeys.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/xUILayoutWindow.h"

class xCInputPadState;
class xCInputPadStickState;

class xCUiInputPadTestWindow : public xCUILayoutWindow
{
public:
    // Where each part of the pad is drawn, from the window's client origin.
    struct xSLayout
    {
        xCVec2 m_av2Buttons[24];
        xCVec2 m_v2LeftStick;
        xCVec2 m_v2RightStick;
        xCVec2 m_v2Axis8;
        xCVec2 m_v2Axis9;
        xCVec2 m_v2TriggerStick;
        xCVec2 m_v2DirectionalPad;
    };
    static xSLayout const& GetLayout();

    // Radii of a stick's ring, a button's circle and the arrow heads.
    static constexpr float c_fStickRadius = 35.0f;
    static constexpr float c_fButtonRadius = 7.0f;
    static constexpr float c_fArrowHead = 5.0f;

    xCUiInputPadTestWindow();

    void Draw(xCUiDrawer& drawer) override;

    void SetPad(xCInputPadState const* pad) { m_pPad = pad; }
    xCInputPadState const* GetPad() const { return m_pPad; }
    void SetButtonLabels(bool on) { m_bButtonLabels = on; }

    // The header line: "<no pad driver>", or the label with both ids.
    static xCTString<char> BuildHeader(xCInputPadState const& pad);

    void _DrawPadButton(xCUiDrawer& drawer, unsigned button, xCVec2 const& centre) const;
    void _DrawPad(xCUiDrawer& drawer, xCInputPadStickState const& stick, xCVec2 const& centre);
    void _DrawAxis(xCUiDrawer& drawer, float value, xCVec2 const& centre, xCVec2 const& axis, xCVec2 const& across);
    void _DrawKey(xCUiDrawer& drawer, xSInputKey::EType key, xCVec2 const& topLeft) const;

    xCInputPadState const* m_pPad = nullptr;
    float m_fGap = 5.0f;
    float m_fThinWidth = 2.0f;
    float m_fThickWidth = 3.0f;
    xCColor m_oIdleColor = xColors::Blue;
    xCColor m_oActiveColor = xColors::Cyan;
    xCColor m_oBackgroundColor{0.0f, 0.0f, 0.0f, 0.9f};
    bool m_bButtonLabels = false;

private:
    xCVec2 _ClientOrigin(xCUiDrawer const& drawer) const;
};
