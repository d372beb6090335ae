// The layout label.
#include "Common/UI/Layouts/x2dLabelDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dElementStyle.h"
#include "Common/UI/xUILabel.h"

// Saves a label description, makes its window and keeps that window's text and look in step with
// the layout. The text comes from a localised sentence or a fixed string, and the look from
// GetCurrentTextStyle, which drawing, window creation and sizing ask again at each use.
// Create2dElement sets what does not depend on size; UpdateWindowsRect then sets the zoom from the
// root height. Between OnGameRegister and OnGameUnregister a callback on the text resource renews
// the window's title when the language is reloaded.
xREGISTER_CLASS(xC2dLabelDesc);

namespace
{
constexpr xUInt32 c_uCurrentMinor = 4;

// Stored alignments are plain numbers, so one outside the enum's range must not reach the window:
// 0, 1 and 2 pass through, while 7 becomes 1.
xEGfxAlign::Type _xAlign(unsigned align)
{
    return xEGfxAlign::Type(align <= 2 ? align : 1);
}
} // namespace

void xC2dLabelDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("2D label"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dLabel.png"_xs);
}

bool xC2dLabelDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xC2dLabelDesc>::ms_pMetaClass;
    // Saving follows the registered version and loading the version in the file, so both take the
    // same branches below. The constant serves when the class is not registered.
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 4)
    {
        if (!m_oText.Serialize(serializer, "") || !serializer.Serialize(m_sTempText, "") ||
            !serializer.Serialize(static_cast<xISerializable&>(m_oTextStyle), "") ||
            !serializer.Serialize(m_sStyleName, ""))
            return false;
        return true;
    }
    // Older files keep the style's values inline; a writer forced to such a
    // minor writes them from the embedded style.
    xCTResourceRef<xCFont> rrFont = m_oTextStyle.m_rrFont;
    // When saving, these locals carry the embedded style's values out. When loading, they hold the
    // defaults for fields the file lacks: a minor 0 file has no alignments and no justification,
    // so it ends with 1, 1 and false.
    xCColor oColor = bSaving ? m_oTextStyle.m_oColor : xCColor(1.0f, 1.0f, 1.0f, 1.0f);
    float fSize = bSaving ? m_oTextStyle.m_fTextSize : 0.02f;
    unsigned uHAlign = bSaving ? m_oTextStyle.m_uHAlign : 1u;
    unsigned uVAlign = bSaving ? m_oTextStyle.m_uVAlign : 1u;
    bool bJustify = bSaving ? m_oTextStyle.m_bJustify : false;
    if (!m_oText.Serialize(serializer, "") || !rrFont.Serialize(serializer, "") ||
        !serializer.Serialize(m_sTempText, "") || !xSTSerialize<xCColor>::Serialize(serializer, oColor, "") ||
        !serializer.Serialize(fSize, ""))
        return false;
    // The order of these reads is the file format. Minor 1 added the two alignments and minor 2
    // the justification; a minor 3 file has the same fields as a minor 2 one.
    if (uMinor >= 1 && (!serializer.Serialize(uHAlign, "") || !serializer.Serialize(uVAlign, "")))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(bJustify, ""))
        return false;
    if (bSaving)
        return true;
    m_oTextStyle.m_rrFont = rrFont;
    // Releasing first means that an empty font reference leaves no font from an earlier load
    // behind.
    m_oTextStyle.m_hFont.Release();
    if (!rrFont.IsEmpty())
        m_oTextStyle.m_hFont = xCFont::Request(rrFont, xCRscRequest::Default);
    m_oTextStyle.m_oColor = oColor;
    m_oTextStyle.m_fTextSize = fSize;
    m_oTextStyle.m_uHAlign = uHAlign;
    m_oTextStyle.m_uVAlign = uVAlign;
    m_oTextStyle.m_bJustify = bJustify;
    // These files have no style name, so an old one is cleared; otherwise a shared style could
    // hide the values just read.
    m_sStyleName = xCTString<char>();
    return true;
}

// The manager is asked on each call and the result is not kept, so a change of manager or style
// name counts from the next call. The returned style may be shared: writing to it would change the
// other elements that use it.
xCTextStyle& xC2dLabelDesc::GetCurrentTextStyle()
{
    xI2dElementStyleMgr* const pMgr = GetStyleManager();
    xIMetaClass const* const pStyleClass = xCTRegisterClass<xCTextStyle>::ms_pMetaClass;
    if (pMgr && pStyleClass && !m_sStyleName.IsEmpty())
    {
        xI2dElementStyle* const pStyle = pMgr->FindStyle(*pStyleClass, m_sStyleName);
        // The style is cast without a further check, so one of another class is refused here and
        // the embedded style is used.
        if (pStyle && pStyle->GetMetaClass() && pStyle->GetMetaClass()->IsKindOf(*pStyleClass))
            return static_cast<xCTextStyle&>(*pStyle);
    }
    return m_oTextStyle;
}

void xC2dLabelDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    m_oTextStyle.OnGameRegister();
    m_oText.OnGameRegister(xCRscRequest::Default);
    // After the sentence's own callback, so the index is fresh when the title is set.
    if (xCLocalText* const pText = m_oText.GetText())
        pText->AddEventCallback(xIResource::xTEventCall(this, &xC2dLabelDesc::_OnLanguageReloaded));
}

void xC2dLabelDesc::OnGameUnregister()
{
    m_oTextStyle.OnGameUnregister();
    if (xCLocalText* const pText = m_oText.GetText())
        pText->RemoveEventCallback(xIResource::xTEventCall(this, &xC2dLabelDesc::_OnLanguageReloaded));
    m_oText.OnGameUnregister();
    xC2dElementDesc::OnGameUnregister();
}

xCUIWindow* xC2dLabelDesc::Create2dElement(xCUIWindow& parent)
{
    // The zoom and the justification are not set here; they wait for UpdateWindowsRect, which
    // knows the root height.
    xCUILabel* const pLabel = parent.AddLabel(_GetText(), false);
    xCTextStyle const& rStyle = GetCurrentTextStyle();
    pLabel->SetTextColor(rStyle.m_oColor);
    pLabel->SetFont(rStyle._GetFontPtr());
    pLabel->SetAngle(m_fRotation);
    pLabel->SetFlags(xCUIWindow::eFlagClipChildren | xCUIWindow::eFlagFocusOnClick, false);
    pLabel->SetTextHAlign(_xAlign(rStyle.m_uHAlign));
    pLabel->SetTextVAlign(_xAlign(rStyle.m_uVAlign));
    return pLabel;
}

void xC2dLabelDesc::UpdateWindowsRect(xCIntRect const& root)
{
    xC2dElementDesc::UpdateWindowsRect(root);
    // The window may not be built yet, or may not be a label; then there is nothing further to
    // set.
    xCUILabel* const pLabel = dynamic_cast<xCUILabel*>(m_pWindow);
    if (!pLabel)
        return;
    xCTextStyle const& rStyle = GetCurrentTextStyle();
    float const fZoom = rStyle.ComputeTextZoom(root.m_i2Size.m_iY);
    // 0 stands for a font without a usable line height: the zoom stays.
    if (fZoom > 0.0f)
        pLabel->SetTextZoom(fZoom);
    pLabel->SetTextJustify(rStyle.m_bJustify);
}

float xC2dLabelDesc::GetDefaultAspectRatio() const
{
    // The cast is needed because GetCurrentTextStyle is not const; the style is just read here.
    xCTextStyle const& rStyle = const_cast<xC2dLabelDesc*>(this)->GetCurrentTextStyle();
    xCFont const* const pFont = rStyle._GetFont();
    if (!pFont)
        return 1.0f;
    // A built window's title wins over the description, so a title changed at run time is measured
    // too. Text 200 wide and 40 high gives 5; without a font or a height the ratio is 1.
    xCTString<char> sText(m_pWindow ? xCTStr<char>(m_pWindow->GetTitle()) : _GetText());
    xCUInt2 const u2Size = pFont->GetTextDimensions(sText.Sz(), 1.0f);
    return u2Size.m_uY == 0 ? 1.0f : float(u2Size.m_uX) / float(u2Size.m_uY);
}

void xC2dLabelDesc::_OnLanguageReloaded(xCRscEvent& event)
{
    // Other resource events are ignored. Without a window nothing is lost, since Create2dElement
    // reads the text afresh.
    if (event.m_u32Type == xCRscEvent::eReloaded && m_pWindow)
        m_pWindow->SetTitle(_GetText());
}

xCTStr<char> xC2dLabelDesc::_GetText() const
{
    // An index of -1 means that no localised sentence is chosen, and the fixed text is used.
    return m_oText.GetIndex() == xUInt32(-1) ? xCTStr<char>(m_sTempText) : m_oText.GetSentence();
}

void xC2dLabelDesc::BuildShortName(xCTString<char>& name) const
{
    if (!m_sIdentifier.IsEmpty())
    {
        name = m_sIdentifier;
        return;
    }
    if (m_oText.GetIndex() == xUInt32(-1))
        name = m_sTempText;
    else
        m_oText.BuildShortName(name);
    // Last resort when the chosen source gave no name: the text as displayed.
    if (name.IsEmpty())
        name = _GetText();
}

void xC2dLabelDesc::Ui_OnModified()
{
    xC2dElementDesc::Ui_OnModified();
}

void xC2dLabelDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                  xCDebugDrawInfo const& info) const
{
    xCTextStyle const& rStyle = const_cast<xC2dLabelDesc*>(this)->GetCurrentTextStyle();
    DebugDrawSelfLine(root, parent, 0, rStyle.m_oColor, 1.0f, renderer, info);
    xCIntRect oLocal;
    ComputeLocalRect(root, parent, oLocal);
    float const fX = float(oLocal.m_i2TopLeft.m_iX + parent.m_i2TopLeft.m_iX) * c_f2dElementZoom;
    // Layout y grows downwards and the drawing's y upwards, hence the minus sign. With a top of 20
    // and a height of 30 the box runs from -50 to -20, times the zoom; v3Min must therefore take
    // the bottom edge.
    float const fY = -float(oLocal.m_i2TopLeft.m_iY + parent.m_i2TopLeft.m_iY) * c_f2dElementZoom;
    xCVec3 const v3Min(fX, fY - float(oLocal.m_i2Size.m_iY) * c_f2dElementZoom, 0.0f);
    xCVec3 const v3Max(fX + float(oLocal.m_i2Size.m_iX) * c_f2dElementZoom, fY, 0.0f);
    renderer.Draw3dTextInBox(_GetText(), v3Min, v3Max, _xAlign(rStyle.m_uHAlign), _xAlign(rStyle.m_uVAlign), false,
                             rStyle._GetFontPtr(), 0.02f, false, xCImDrawOpt(rStyle.m_oColor));
}
