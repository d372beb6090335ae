// The editor's horizontal slider: a fixed background texture filled in
// green up to the value; a drag with the left button sets the value, which
// an adjust call may change while Shift is held.
#pragma once

#include "Common/UI/xUILayoutWindow.h"

class xCUISlider : public xCUILayoutWindow
{
    // Reflected under the window class, not the layout window it derives from.
    xMETA_CLASS(xCUISlider, xCUIWindow, 5763);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr char const* c_szBackground = "Editor/Ui/SliderBg.png";
    static constexpr unsigned c_uShiftKey = 75;

    xCUISlider();
    ~xCUISlider() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void RecalcMinClientSize() override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void Draw(xCUiDrawer& drawer) override;

    // The value a client x gives; 0 when the maximum or the width leaves no range.
    float ComputeValueAt(xInt32 x) const;

    xCTResourcePtr<xCTexture> m_hBackground;
    xCTCall1<float&> m_oAdjustCall;
    float m_fValue = 0.0f;
    float m_fMax = 100.0f;
};
