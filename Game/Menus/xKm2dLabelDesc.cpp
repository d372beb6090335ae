// The game's layout label and its painting.
#include "Game/Menus/xKm2dLabelDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUiDrawer.h"

// Paints a layout label over a texture stretched in nine parts around its wrapped text. The
// descriptor lets its base build the label, then installs itself as the label's paint call, and it
// requests the texture both after loading and when the element is created. Each paint wraps the
// title through a one-entry cache, draws the background if the texture is ready, and then draws
// the text. The paint call is bound to this descriptor, so the descriptor must outlive its labels,
// and labels made from the same one share that single cache entry.
xREGISTER_CLASS(xCKm2dLabelDesc);

namespace
{
// A handle can be set while the texture still has its default content; the background waits, so
// that placeholder is not stretched behind the text.
bool xIsReady(xCTResourcePtr<xCTexture> const& texture) { return texture && !texture->IsDefaultContent(); }
} // namespace

void xCKm2dLabelDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM 2D label"_xs).Version(1, 0).Category("Background"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08A0CB85, m_oBgTexture);
    xMETA_ATTRIBUTE(oClass, 0x08A0CC0C, m_fTextureBlurSize).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 0x08A0D881, m_fTextureHeightOffset).SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 0x08A0CC0D, m_fTextureAlpha);
}

xCKm2dLabelDesc::xCKm2dLabelDesc() : m_oBgTexture("Graphs"_xs, "Interface/Text/TextBg.png"_xs) {}

bool xCKm2dLabelDesc::Serialize(xISerializer& serializer)
{
    // Loading and saving share this chain, so its order is the order of the data: alpha comes
    // before the height offset, unlike in the metadata. The first failure ends it, and no texture
    // is requested for a part-read descriptor.
    if (!xC2dLabelDesc::Serialize(serializer) || !m_oBgTexture.Serialize(serializer, "") ||
        !serializer.Serialize(m_fTextureBlurSize, "") || !serializer.Serialize(m_fTextureAlpha, "") ||
        !serializer.Serialize(m_fTextureHeightOffset, ""))
        return false;
    if (!serializer.IsSaving() && !m_oBgTexture.IsEmpty())
        _RequestTexture(xCTexture::RqUi);
    return true;
}

void xCKm2dLabelDesc::_RequestTexture(xCRscRequest const& request)
{
    m_hBgTexture.Release();
    _xLoadResourceByType(m_oBgTexture, *xTGetMetaClassOf<xCTexture>(), m_hBgTexture.GrabBaseHandle(), &request,
                         nullptr);
}

xCUIWindow* xCKm2dLabelDesc::Create2dElement(xCUIWindow& parent)
{
    // A descriptor that was never loaded still names the constructor's texture, and this is where
    // that one gets requested.
    if (!m_oBgTexture.IsEmpty())
        _RequestTexture(xCRscRequest::Default);
    xCUIWindow* const pLabel = xC2dLabelDesc::Create2dElement(parent);
    if (pLabel)
        pLabel->m_oOnPaint = xCTCall1<xCUIPaintEvent&>(this, &xCKm2dLabelDesc::OnLabelPaint);
    return pLabel;
}

xCTStr<char> xCKm2dLabelDesc::_Wrap(xCTStr<char> const& text, xCFont const& font, xInt32 width, float scale)
{
    // The font is compared by address, and the stored one starts null, so the first call has to
    // compute. The text comparison comes last because it is the costliest.
    if (m_pWrapFont != &font || m_iWrapWidth != width || m_fWrapScale != scale || m_sWrapSource != text)
    {
        m_sWrapSource = text;
        m_iWrapWidth = width;
        m_fWrapScale = scale;
        m_pWrapFont = &font;
        xCTString<char> sStorage;
        // The result is kept in the member because sStorage ends with this block.
        m_sWrapped = font.ComputeWrappedText(text, sStorage, width, scale);
    }
    return m_sWrapped;
}

void xCKm2dLabelDesc::OnLabelPaint(xCUIPaintEvent& event)
{
    xCUILabel* const pLabel = dynamic_cast<xCUILabel*>(event.m_pWindow);
    xCUiDrawer* const pDrawer = event.m_pDrawer;
    if (!pLabel || !pDrawer)
        return;
    xCTResourcePtr<xCFont> const hFont = pLabel->GetFont();
    if (!hFont)
        return;
    xCInt2 const oClient = pLabel->GetClientSize();
    xCInt2 const& o = pDrawer->m_i2ClientOrigin;
    float const fScale = pLabel->GetTextZoom();
    float const fAlpha = pLabel->GetAlphaRecursive();
    xEGfxAlign::Type const eH = pLabel->GetTextHAlign();
    xEGfxAlign::Type const eV = pLabel->GetTextVAlign();
    xCTStr<char> const sText = _Wrap(pLabel->GetTitle(), *hFont, oClient.m_iX, fScale);

    if (xIsReady(m_hBgTexture) && !sText.IsEmpty())
    {
        xCUInt2 const oText = hFont->GetTextDimensions(sText.Sz(), fScale);
        xInt32 const tw = xInt32(oText.m_uX), th = xInt32(oText.m_uY);
        xCUIWindow const* const pDesktop = pLabel->GetTopParent();
        float const fDesktopWidth = float(pDesktop ? pDesktop->GetWidth() : pLabel->GetWidth());
        // With the default 0.085 and a desktop 1920 wide, 163.2 is cut to a blur of 163 pixels.
        xInt32 const iBlur = xInt32(m_fTextureBlurSize * fDesktopWidth);
        // x and y are the middle of the text, wherever the alignment puts it. With origin 10,
        // client width 400 and text width 100, x is 60 for left, 210 for centre and 360 for right.
        // Vertically, Left stands for the top.
        xInt32 const x = eH == xEGfxAlign::Left     ? o.m_iX + tw / 2
                         : eH == xEGfxAlign::Center ? o.m_iX + oClient.m_iX / 2
                                                    : o.m_iX + oClient.m_iX - tw / 2;
        xInt32 const y = eV == xEGfxAlign::Left     ? o.m_iY + th / 2
                         : eV == xEGfxAlign::Center ? o.m_iY + oClient.m_iY / 2
                                                    : o.m_iY + oClient.m_iY - th / 2;
        // At width 1920 the default offset takes 288 pixels off, so a text 400 high gives h = 112
        // and, with 163 of blur on both sides, a background 438 high.
        xInt32 const h = th - xInt32(m_fTextureHeightOffset * fDesktopWidth);
        xCInt2 const oTopLeft(x - iBlur - tw / 2, y - iBlur - h / 2);
        // Subtracting the half from the whole keeps the odd pixel: a width of 101 goes 50 to the
        // left and 51 to the right.
        xCInt2 const oBottomRight(x + iBlur + tw - tw / 2, y + iBlur + h - h / 2);
        xCColor oWhite = xColors::White;
        oWhite.m_fA = fAlpha * m_fTextureAlpha;
        // The inner corners are given as offsets from the top-left: a border of the blur's size.
        xCInt2 const oSize(oBottomRight.m_iX - oTopLeft.m_iX, oBottomRight.m_iY - oTopLeft.m_iY);
        pDrawer->Draw2DSplitStretchBitmap(m_hBgTexture, xCInt2(0, 0), xCInt2(32, 32), xCInt2(64, 64), xCInt2(96, 96),
                                          xCInt2(iBlur, iBlur), xCInt2(oSize.m_iX - iBlur, oSize.m_iY - iBlur),
                                          oTopLeft, oBottomRight, oWhite);
    }
    // The fade multiplies a local copy, so it does not build up in the label from one paint to the
    // next.
    xCColor oColour = pLabel->GetTextColor();
    oColour.m_fA *= fAlpha;
    pDrawer->Draw2DTextInRect(sText, xCVec2(o), xCVec2(oClient), eH, eV, oColour, hFont, fScale,
                              pLabel->GetTextJustify());
}
