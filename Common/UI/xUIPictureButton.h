// The button of the game's menus: a picture, a second picture and colours
// for its highlighted look (pointer inside, or focus when the highlight
// follows the focus), an optional title drawn with a zoom.
#pragma once

#include "Common/Math/Values/xFloatRect.h"
#include "Common/UI/xUIPressableHelper.h"
#include "Common/UI/xUIWindow.h"

class xCUIPictureButton : public xCUIWindow
{
    xMETA_CLASS(xCUIPictureButton, xCUIWindow, 5755);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIPictureButton();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void OnMouseQuit() override;
    void Draw(xCUiDrawer& drawer) override;

    // The click call with the button's centre and no button held; no value event.
    void ForcePress();
    bool IsHighlighted() const;

    xCInt2 m_i2LastPosition;
    xCTCall1<xCUIEvent&> m_oOnClick;
    xCUIPressableHelper m_oPressable;
    xCTResourcePtr<xCTexture> m_hPicture;
    xCTResourcePtr<xCTexture> m_hHoverPicture;
    xCFloatRect m_oPictureUvs = xCFloatRect::Unit;
    xCFloatRect m_oHoverPictureUvs = xCFloatRect::Unit;
    bool m_bCursorChange = true;
    bool m_bHighlightFollowsFocus = false;
    xCColor m_oPictureColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_oHoverPictureColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_oHoverTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fTextZoom = 1.0f;
};
