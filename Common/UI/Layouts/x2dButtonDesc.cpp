// The layout button.
#include "Common/UI/Layouts/x2dButtonDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUIPictureButton.h"

// Stores a layout button with its text, font, colours and two pictures, and builds the picture
// button that shows it. References are the saved state, and the font and texture handles are
// requested from them on loading, registration and editing. The window takes over the values when
// it is created; afterwards a resize recomputes the text zoom and a reloaded language sets the
// title again. A click comes back through _OnButtonPressed and leaves as an event with a relative
// position.
xREGISTER_CLASS(xC2dButtonDesc);
// The font property's type has a meta class of its own.
xREGISTER_CLASS(xCTResourceRef<xCFont>);

namespace
{
constexpr xUInt32 c_uCurrentMinor = 5;
} // namespace

void xC2dButtonDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("2D Button"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dButton.png"_xs);
    oClass.Category("Button - 1 Text"_xs);
    xMETA_ATTRIBUTE(oClass, 239195310u, m_oText);
    xMETA_ATTRIBUTE(oClass, 239195311u, m_sTempText);
    xMETA_ATTRIBUTE(oClass, 239195312u, m_oTextColor);
    xMETA_ATTRIBUTE(oClass, 239195313u, m_oTextColorHover);
    xMETA_ATTRIBUTE(oClass, 239195314u, m_fTextZoom).SetUnit(xCUnit::Ratio);
    // The font and the pictures are properties, so that a change runs the setter, which drops the
    // old handle and requests the new one.
    xMETA_PROPERTY(oClass, 239195315u, Ui_GetFont, Ui_SetFont);
    oClass.Category("Button - 2 Pictures"_xs);
    xMETA_ATTRIBUTE(oClass, 239195316u, m_oPictureColor);
    xMETA_ATTRIBUTE(oClass, 239195317u, m_oPictureColorHover);
    xMETA_PROPERTY(oClass, 239195318u, Ui_GetPic, Ui_SetPic);
    xMETA_PROPERTY(oClass, 239195319u, Ui_GetPicHover, Ui_SetPicHover);
    xMETA_ATTRIBUTE(oClass, 239195320u, m_oPictureUvs);
    xMETA_ATTRIBUTE(oClass, 239195321u, m_oPictureUvsHover);
    oClass.Category(""_xs);
}

bool xC2dButtonDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xC2dButtonDesc>::ms_pMetaClass;
    // Saving writes the registered version's layout, or that of the constant when there is no meta
    // class yet; loading follows the version stored with the data. Fields that the data is too old
    // to contain keep the values they had before the call.
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_oText.Serialize(serializer, "") || !m_rrFont.Serialize(serializer, ""))
        return false;
    // The order is that of the stored data and not that of the registration above: the font comes
    // before the temporary text, and the two picture references stand between the zoom and the
    // picture colours. A new field needs a higher minor version and a check like these, or older
    // data would be read out of step.
    if (uMinor >= 1 && (!serializer.Serialize(m_sTempText, "") ||
                        !xSTSerialize<xCColor>::Serialize(serializer, m_oTextColor, "") ||
                        !xSTSerialize<xCColor>::Serialize(serializer, m_oTextColorHover, "")))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_fTextZoom, ""))
        return false;
    if (!m_rrPicture.Serialize(serializer, "") || !m_rrPictureHover.Serialize(serializer, ""))
        return false;
    if (uMinor >= 4 && (!xSTSerialize<xCColor>::Serialize(serializer, m_oPictureColor, "") ||
                        !xSTSerialize<xCColor>::Serialize(serializer, m_oPictureColorHover, "")))
        return false;
    if (uMinor >= 5 && (!xSTSerialize<xCFloatRect>::Serialize(serializer, m_oPictureUvs, "") ||
                        !xSTSerialize<xCFloatRect>::Serialize(serializer, m_oPictureUvsHover, "")))
        return false;
    // Reached only when all reads succeeded, so a failed load requests nothing.
    if (!bSaving)
    {
        if (!m_rrFont.IsEmpty())
            m_hFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
        if (!m_rrPicture.IsEmpty())
            m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
        if (!m_rrPictureHover.IsEmpty())
            m_hPictureHover = xCTexture::Request(m_rrPictureHover, xCTexture::RqUi);
    }
    return true;
}

void xC2dButtonDesc::BuildShortName(xCTString<char>& name) const
{
    if (!m_sIdentifier.IsEmpty())
    {
        name = m_sIdentifier;
        return;
    }
    // An index of -1 means that no sentence is chosen, and the temporary text names the button
    // instead; _GetText makes the same choice for the title.
    if (m_oText.GetIndex() == xUInt32(-1))
        name = m_sTempText;
    else
        m_oText.BuildShortName(name);
    // A chosen sentence or the temporary text can still be empty, and then the base's name is
    // used.
    if (name.IsEmpty())
        xISerializable::BuildShortName(name);
}

void xC2dButtonDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    if (!m_rrPictureHover.IsEmpty())
        m_hPictureHover = xCTexture::Request(m_rrPictureHover, xCTexture::RqUi);
    if (!m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
    if (!m_rrFont.IsEmpty())
        m_hFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
    m_oText.OnGameRegister(xCRscRequest::Default);
    // After the sentence's own callback, so the index is fresh when the title is set.
    if (xCLocalText* const pText = m_oText.GetText())
        pText->AddEventCallback(xIResource::xTEventCall(this, &xC2dButtonDesc::_OnLanguageReloaded));
}

void xC2dButtonDesc::OnGameUnregister()
{
    m_hPictureHover.Release();
    m_hPicture.Release();
    m_hFont.Release();
    // The callback holds a pointer to this element, so it has to go with the registration. It is
    // removed before the sentence is unregistered, the reverse of the order in OnGameRegister.
    if (xCLocalText* const pText = m_oText.GetText())
        pText->RemoveEventCallback(xIResource::xTEventCall(this, &xC2dButtonDesc::_OnLanguageReloaded));
    m_oText.OnGameUnregister();
    xC2dElementDesc::OnGameUnregister();
}

float xC2dButtonDesc::GetDefaultAspectRatio() const
{
    xCTexture const* const pPicture = m_hPicture.Get();
    // Only the normal picture counts here, not the hover picture; until it is loaded the button
    // counts as square.
    if (!pPicture || !pPicture->IsLoaded() || pPicture->GetDimensions().m_uY == 0)
        return 1.0f;
    return pPicture->GetAspectRatio();
}

void xC2dButtonDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                   xCDebugDrawInfo const& info) const
{
    DebugDrawSelfLine(root, parent, 0, m_oPictureColor, 1.0f, renderer, info);
    xCIntRect oLocal;
    ComputeLocalRect(root, parent, oLocal);
    float const fX = float(oLocal.m_i2TopLeft.m_iX + parent.m_i2TopLeft.m_iX) * c_f2dElementZoom;
    // Layout y grows downwards and the drawing's y upwards, hence the minus sign. The top edge
    // therefore gives the maximum and the bottom edge the minimum: a top at 10 with height 20
    // spans -30 to -10, times the zoom.
    float const fY = -float(oLocal.m_i2TopLeft.m_iY + parent.m_i2TopLeft.m_iY) * c_f2dElementZoom;
    xCVec3 const v3Min(fX, fY - float(oLocal.m_i2Size.m_iY) * c_f2dElementZoom, 0.0f);
    xCVec3 const v3Max(fX + float(oLocal.m_i2Size.m_iX) * c_f2dElementZoom, fY, 0.0f);
    renderer.Draw3dTextInBox(_GetText(), v3Min, v3Max, xEGfxAlign::Center, xEGfxAlign::Center, false, _GetFontPtr(),
                             0.02f, false, xCImDrawOpt(m_oTextColor));
}

void xC2dButtonDesc::Ui_OnModified()
{
    xC2dElementDesc::Ui_OnModified();
    // An empty reference is skipped and its handle left alone, which is why the setters below
    // release the handle before they call this.
    if (!m_rrFont.IsEmpty())
        m_hFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
    if (!m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCRscRequest::Default);
    if (!m_rrPictureHover.IsEmpty())
        m_hPictureHover = xCTexture::Request(m_rrPictureHover, xCRscRequest::Default);
}

void xC2dButtonDesc::Ui_SetFont(xCTResourceRef<xCFont> const& font)
{
    // Release, assign, then request: after clearing the font, no handle to the old one remains.
    m_hFont.Release();
    m_rrFont = font;
    Ui_OnModified();
}

void xC2dButtonDesc::Ui_SetPic(xCTResourceRef<xCTexture> const& picture)
{
    m_hPicture.Release();
    m_rrPicture = picture;
    Ui_OnModified();
}

void xC2dButtonDesc::Ui_SetPicHover(xCTResourceRef<xCTexture> const& picture)
{
    m_hPictureHover.Release();
    m_rrPictureHover = picture;
    Ui_OnModified();
}

xCUIWindow* xC2dButtonDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIPictureButton* const pButton = parent.AddPictureButton(m_rrPicture);
    pButton->SetAngle(m_fRotation);
    pButton->SetFlags(xCUIWindow::eFlagClipChildren, false);
    // The button gets the handles this element already holds, next to the reference passed at its
    // creation.
    pButton->m_hPicture = m_hPicture;
    pButton->m_hHoverPicture = m_hPictureHover;
    pButton->m_oPictureUvs = m_oPictureUvs;
    pButton->m_oHoverPictureUvs = m_oPictureUvsHover;
    pButton->m_oPictureColor = m_oPictureColor;
    pButton->m_oHoverPictureColor = m_oPictureColorHover;
    pButton->SetTitle(_GetText());
    pButton->SetFont(m_hFont);
    pButton->SetTextColor(m_oTextColor);
    pButton->m_oHoverTextColor = m_oTextColorHover;
    // Only a button with an identifier reacts: it gets the click call, the cursor change, the
    // focus highlight and pad navigation. Without one it is a mere picture with text.
    bool const bActive = !m_sIdentifier.IsEmpty();
    if (bActive)
        pButton->m_oOnClick = xCTCall1<xCUIEvent&>(this, &xC2dButtonDesc::_OnButtonPressed);
    pButton->m_bCursorChange = bActive;
    pButton->m_bHighlightFollowsFocus = bActive;
    pButton->SetFlags(xCUIWindow::eFlagPadNavigable, bActive);
    return pButton;
}

void xC2dButtonDesc::UpdateWindowsRect(xCIntRect const& root)
{
    // The base goes first, so that the height read below is the one after its update.
    xC2dElementDesc::UpdateWindowsRect(root);
    xCUIPictureButton* const pButton = dynamic_cast<xCUIPictureButton*>(m_pWindow);
    xCFont const* const pFont = m_hFont.Get();
    // The cast also gives null when there is no window yet. While the font is not loaded, the
    // button keeps the zoom it has.
    if (!pButton || !pFont || !pFont->IsLoaded())
        return;
    float const fLine = pFont->GetLineHeightF();
    // The zoom is stored relative to the button's height, so the text grows with the button: zoom
    // 0.5, height 60 and a line height of 20 give 0.5 * 60 / 20 = 1.5.
    if (fLine > 0.0f)
        pButton->m_fTextZoom = m_fTextZoom * float(pButton->GetSize().m_iY) / fLine;
}

void xC2dButtonDesc::_OnButtonPressed(xCUIEvent& event)
{
    // The identifier is checked again because it can have been cleared since the button was built.
    if (m_sIdentifier.IsEmpty() || !HasCall())
        return;
    float fX = 0.0f;
    float fY = 0.0f;
    if (xCUIWindow const* const pWindow = event.m_pWindow)
    {
        xCInt2 const& i2Size = pWindow->GetSize();
        // The position is sent as a fraction of the window's size: x 50 in a width of 200 gives
        // 0.25. A side without size, or an event without a window, leaves 0.
        if (i2Size.m_iX > 0)
            fX = float(event.m_i2Position.m_iX) / float(i2Size.m_iX);
        if (i2Size.m_iY > 0)
            fY = float(event.m_i2Position.m_iY) / float(i2Size.m_iY);
    }
    RaiseEvent(fX, fY);
}

void xC2dButtonDesc::_OnLanguageReloaded(xCRscEvent& event)
{
    // Other resource events are ignored. Without a window nothing is lost, since Create2dElement
    // reads the current text itself.
    if (event.m_u32Type == xCRscEvent::eReloaded && m_pWindow)
        m_pWindow->SetTitle(_GetText());
}

xCTStr<char> xC2dButtonDesc::_GetText() const
{
    return m_oText.GetIndex() == xUInt32(-1) ? xCTStr<char>(m_sTempText) : m_oText.GetSentence();
}

xCFont const* xC2dButtonDesc::_GetFont() const
{
    xCFont const* const pFont = m_hFont.Get();
    // A font that is still loading counts as missing, so the text uses the default font until it
    // is ready; the result is null without a render module.
    if (pFont && pFont->IsLoaded())
        return pFont;
    xIRenderModule const* const pRender = xIRenderModule::GetInstance();
    return pRender ? pRender->GetDefaultFont().Get() : nullptr;
}

xCTResourcePtr<xCFont> xC2dButtonDesc::_GetFontPtr() const
{
    xCFont const* const pFont = m_hFont.Get();
    // The same choice as in _GetFont, but returned as the handle that the text drawing in
    // DebugDrawSelf is given; without a render module the handle is empty.
    if (pFont && pFont->IsLoaded())
        return m_hFont;
    xIRenderModule const* const pRender = xIRenderModule::GetInstance();
    return pRender ? pRender->GetDefaultFont() : xCTResourcePtr<xCFont>();
}
