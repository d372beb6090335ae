// The layout button: a text and two pictures on a picture button; a press of
// one with an identifier raises its element event.
#pragma once

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/xTextStyle.h"
#include "Common/UI/Layouts/xUISplitPictureStyle.h"

// Holds what a layout stores for a button and supplies the steps that the base class calls on it.
// The base's Build calls Create2dElement to make the window, and UpdateWindowsRectRec calls
// UpdateWindowsRect to place it. The look is kept twice, once for the normal state and once for
// Hover: text colour, picture colour, picture and picture rectangle. The Ui_ getters and setters
// work on the m_rr references, and each reference has an m_h pointer of the same resource type
// beside it.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xC2dButtonDesc : public xC2dElementDesc
{
    xMETA_CLASS(xC2dButtonDesc, xC2dElementDesc, 126437327);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    // The base uses this ratio when exactly one of the two size fractions is zero: a height of 50
    // pixels with a ratio of 4 gives a width of 200.
    float GetDefaultAspectRatio() const override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    void Ui_OnModified() override;
    // The base's Build keeps the returned window as the element's own; on null it stops before any
    // child is built.
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    // The base's, then the text zoom from the button's height.
    void UpdateWindowsRect(xCIntRect const& root) override;

    void _OnButtonPressed(xCUIEvent& event);
    void _OnLanguageReloaded(xCRscEvent& event);
    // The sentence's text, or the fixed text without a sentence.
    xCTStr<char> _GetText() const;
    xCFont const* _GetFont() const;
    xCTResourcePtr<xCFont> _GetFontPtr() const;

    xCTResourceRef<xCFont> const& Ui_GetFont() const { return m_rrFont; }
    void Ui_SetFont(xCTResourceRef<xCFont> const& font);
    xCTResourceRef<xCTexture> const& Ui_GetPic() const { return m_rrPicture; }
    void Ui_SetPic(xCTResourceRef<xCTexture> const& picture);
    xCTResourceRef<xCTexture> const& Ui_GetPicHover() const { return m_rrPictureHover; }
    void Ui_SetPicHover(xCTResourceRef<xCTexture> const& picture);

    xCTResourceRef<xCFont> m_rrFont;
    xCTResourcePtr<xCFont> m_hFont;
    xCLocalSentence m_oText;
    xCTString<char> m_sTempText;
    // By default the text is black and turns white on hover.
    xCColor m_oTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    xCColor m_oTextColorHover{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fTextZoom = 0.9f;
    xCColor m_oPictureColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_oPictureColorHover{1.0f, 1.0f, 1.0f, 1.0f};
    xCTResourceRef<xCTexture> m_rrPicture;
    xCTResourcePtr<xCTexture> m_hPicture;
    xCTResourceRef<xCTexture> m_rrPictureHover;
    xCTResourcePtr<xCTexture> m_hPictureHover;
    xCFloatRect m_oPictureUvs = xCFloatRect::Unit;
    xCFloatRect m_oPictureUvsHover = xCFloatRect::Unit;
};
