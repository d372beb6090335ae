// The least button the message box needs: its caption on skin frame 4 and a
// click callback. The pressable behaviour comes with the widgets.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCUIButton : public xCUIWindow
{
    xMETA_CLASS(xCUIButton, xCUIWindow, 5759);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIButton();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void SetTitle(xCTStr<char> const& title) override;
    void RecalcMinClientSize() override;
    void Draw(xCUiDrawer& drawer) override;
    // Calls the click callback with an event for the button.
    void Click();

    xCTCall1<xCUIEvent&> m_oOnClick;
};
