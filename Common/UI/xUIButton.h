// The toolkit's push button: a skin frame (hovered and resting rows), an
// optional icon left of the title, and a click reported through the click
// call and then as a value change.
#pragma once

#include "Common/Math/Values/xGfxAlign.h"
#include "Common/UI/xUIPressableHelper.h"
#include "Common/UI/xUIWindow.h"

class xCUIButton : public xCUIWindow
{
    xMETA_CLASS(xCUIButton, xCUIWindow, 5759);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Skin rows of the frame while hovered and at rest.
    static constexpr xInt32 c_iHoverFrameRow = 129;
    static constexpr xInt32 c_iNormalFrameRow = 172;

    xCUIButton();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void RecalcMinClientSize() override;
    void SetTitle(xCTStr<char> const& title) override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void OnMouseQuit() override;
    void Draw(xCUiDrawer& drawer) override;

    void SetIcon(xCTResourcePtr<xCTexture> const& icon);
    xCTResourcePtr<xCTexture> const& GetIcon() const { return m_hIcon; }
    void SetIconColor(xCColor const& colour) { m_oIconColor = colour; }
    void SetTextAlign(xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical)
    {
        m_eHAlign = horizontal;
        m_eVAlign = vertical;
    }
    void SetTextHAlign(xEGfxAlign::Type align) { m_eHAlign = align; }
    void SetTextVAlign(xEGfxAlign::Type align) { m_eVAlign = align; }
    xEGfxAlign::Type GetTextHAlign() const { return m_eHAlign; }
    xEGfxAlign::Type GetTextVAlign() const { return m_eVAlign; }
    // Calls the click call with an event for the button, as a click would,
    // and sends the value event.
    void Click();

    xCUIPressableHelper m_oPressable;
    xCTCall1<xCUIEvent&> m_oOnClick;

private:
    void _OnClicked(xCUIEvent& event);

    xCTResourcePtr<xCTexture> m_hIcon;
    xCColor m_oIconColor{1.0f, 1.0f, 1.0f, 1.0f};
    xEGfxAlign::Type m_eHAlign = xEGfxAlign::Center;
    xEGfxAlign::Type m_eVAlign = xEGfxAlign::Center;
};
