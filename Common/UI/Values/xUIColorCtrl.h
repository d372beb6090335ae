// A colour swatch that opens the colour picker when pressed. Colours above
// full intensity are shown normalised with an inner white frame; transparent
// ones over a checker of quarters.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCColorPickWindow;

class xCUIColorCtrl : public xCUIWindow
{
    xMETA_CLASS(xCUIColorCtrl, xCUIWindow, 0x04A20DCC);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIColorCtrl();
    ~xCUIColorCtrl() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnMouseEvent(xCUIEvent& event) override;
    void RecalcMinClientSize() override;
    void Draw(xCUiDrawer& drawer) override;

    void SetDisplayedColor(xCColor const& colour) { m_oColor = colour; }
    xCColor const& GetDisplayedColor() const { return m_oColor; }
    // A non-final unchanged colour raises nothing; a final one always does.
    void SetDisplayedColorAndNotify(xCColor const& colour, bool final);

    void AttachPickWindow(xCColorPickWindow& picker) { _AttachPickWindow(picker); }
    void _AttachPickWindow(xCColorPickWindow& picker);
    // Clears the picker's callbacks and forgets it; the picker stays.
    void DetachPickWindow() { _DetachPickWindow(); }
    void _DetachPickWindow();
    xCColorPickWindow* GetPickWindow() const { return m_pPicker; }
    void SetPickWindowTag(xCSafePtr const& tag);
    xCSafePtr const& GetPickWindowTag() const { return m_oPickerTag; }
    void SetPickOnClick(bool on) { m_bPickOnClick = on; }
    bool GetPickOnClick() const { return m_bPickOnClick; }

    void OnColorPicked(xCUIValueEvent& event);
    void OnPickWindowDestroyed(xCUIEvent& event);

private:
    xCColorPickWindow* m_pPicker = nullptr;
    xCSafePtr m_oPickerTag;
    xCColor m_oColor = xColors::Red;
    bool m_bPickOnClick = true;
};
