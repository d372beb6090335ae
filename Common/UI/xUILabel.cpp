// The label: sizes itself from its unwrapped title and draws the title or
// the wide text in its client rectangle.
#include "Common/UI/xUILabel.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>

// Shows one text, the wide text if there is one and else the title, wrapped to the client width
// when the flags ask for it. The minimum size comes from the unwrapped title alone and is computed
// again by SetTitle and SetTextAutoLineFeed, so a change to m_sWideText does not affect it. Draw
// wraps through one cache per kind of text, while ComputeHeightFromWrappedText wraps the title
// anew on each call.
xREGISTER_CLASS(xCUILabel);

void xCUILabel::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Label"_xs);
}

xCUILabel::xCUILabel()
{
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUILabel::GetMetaClass() const
{
    return xCTRegisterClass<xCUILabel>::ms_pMetaClass;
}

xUInt32 xCUILabel::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUILabel::SetTitle(xCTStr<char> const& title)
{
    xCUIWindow::SetTitle(title);
    RecalcMinClientSize();
}

void xCUILabel::SetTextZoom(float zoom)
{
    // A NaN zoom is taken as the smallest.
    m_fTextZoom = zoom >= 0.001f ? std::min(zoom, 1000.0f) : 0.001f;
}

void xCUILabel::SetTextAutoLineFeed(bool on)
{
    m_bAutoLineFeed = on;
    RecalcMinClientSize();
}

void xCUILabel::RecalcMinClientSize()
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    xCInt2 oSize;
    // An empty title still reserves one line of height, with no width, so the label does not
    // collapse. The zoomed line height is cut to whole pixels: 1.5 times 13 is 19.5 and gives 19.
    if (pFont && !m_sTitle.IsEmpty())
    {
        xCUInt2 const oText = pFont->GetTextDimensions(m_sTitle.Sz(), m_fTextZoom);
        oSize = xCInt2(xInt32(oText.m_uX), xInt32(oText.m_uY));
    }
    else if (pFont)
        oSize = xCInt2(0, xInt32(unsigned(m_fTextZoom * pFont->GetLineHeightF())));
    SetMinInternalClientSize(oSize);
}

xCTStr<char> xCUILabel::_ComputeWrappedTextFromTitle(xCTString<char>& storage) const
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    if (!m_bAutoLineFeed || hFont.IsNull())
        return m_sTitle;
    // The caller provides the storage and must keep it alive as long as it uses the returned text.
    return hFont->ComputeWrappedText(m_sTitle, storage, GetClientSize().m_iX, m_fTextZoom);
}

xInt32 xCUILabel::ComputeHeightFromWrappedText() const
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    if (hFont.IsNull())
        return 0;
    xCTString<char> sStorage;
    xCTStr<char> const sText = _ComputeWrappedTextFromTitle(sStorage);
    return xInt32(hFont->GetTextDimensions(sText.Sz(), m_fTextZoom).m_uY);
}

template <class TChar>
xCTStr<TChar> xCUILabel::_Wrap(xSTWrapCache<TChar>& cache, xCTStr<TChar> const& text, xCFont const& font, xInt32 width,
                               float zoom)
{
    // Everything that decides the line breaks is part of the key; a new input to the wrapping must
    // be added here, or a stale text is drawn. The font is compared by address.
    if (cache.m_iWidth != width || cache.m_fZoom != zoom || cache.m_pFont != &font || !(cache.m_sSource == text))
    {
        xCTString<TChar> sStorage;
        // sStorage ends with this block, so the result is put into the cache's own string, which
        // outlives the call.
        cache.m_sWrapped = font.ComputeWrappedText(text, sStorage, width, zoom);
        cache.m_sSource = text;
        cache.m_iWidth = width;
        cache.m_fZoom = zoom;
        cache.m_pFont = &font;
    }
    return cache.m_sWrapped;
}

void xCUILabel::Draw(xCUiDrawer& drawer)
{
    if (m_bSkinBackground)
        SkinDraw(drawer, 0, 0.0f);
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCVec2 const v2Pos(drawer.m_i2ClientOrigin);
    xCVec2 const v2Size(GetClientSize());
    xCColor oColour = m_oTextColor;
    // The text colour's own alpha is kept and scaled: 0.5 in a window at 0.5 draws at 0.25.
    oColour.m_fA *= GetAlphaRecursive();
    xInt32 const iWidth = GetClientSize().m_iX;
    if (!m_sWideText.IsEmpty())
    {
        xCTStr<wchar_t> sText = m_sWideText;
        // The wide text is wrapped here for justified drawing too, whereas a justified title goes
        // to the drawer unwrapped.
        if ((m_bJustify || m_bAutoLineFeed) && !hFont.IsNull())
            sText = _Wrap(m_oWideWrap, xCTStr<wchar_t>(m_sWideText), *hFont, iWidth, m_fTextZoom);
        drawer.Draw2DTextInRect(sText, v2Pos, v2Size, m_eHAlign, m_eVAlign, oColour, hFont, m_fTextZoom, m_bJustify,
                                m_pModifier);
        return;
    }
    if (m_sTitle.IsEmpty())
        return;
    xCTStr<char> sText = m_sTitle;
    if (!m_bJustify && m_bAutoLineFeed && !hFont.IsNull())
        sText = _Wrap(m_oTitleWrap, xCTStr<char>(m_sTitle), *hFont, iWidth, m_fTextZoom);
    drawer.Draw2DTextInRect(sText, v2Pos, v2Size, m_eHAlign, m_eVAlign, oColour, hFont, m_fTextZoom, m_bJustify,
                            m_pModifier);
}
