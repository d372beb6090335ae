// The window that shows a text: its title, or a wide text that replaces it,
// with a font, a zoom, alignments, optional wrapping and justification.
#pragma once

#include "Common/Math/Values/xGfxAlign.h"
#include "Common/UI/xUIWindow.h"

class xCFont;

class xITextDrawRectModifier;

class xCUILabel : public xCUIWindow
{
    xMETA_CLASS(xCUILabel, xCUIWindow, 5765);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUILabel();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void RecalcMinClientSize() override;
    void SetTitle(xCTStr<char> const& title) override;
    void Draw(xCUiDrawer& drawer) override;

    // Clamped to [0.001, 1000]; the minimum size stays.
    void SetTextZoom(float zoom);
    float GetTextZoom() const { return m_fTextZoom; }
    void SetTextJustify(bool justify) { m_bJustify = justify; }
    bool GetTextJustify() const { return m_bJustify; }
    void SetTextAutoLineFeed(bool on);
    bool GetTextAutoLineFeed() const { return m_bAutoLineFeed; }
    void SetSkinBackground(bool on) { m_bSkinBackground = on; }
    bool GetSkinBackground() const { return m_bSkinBackground; }
    void SetTextAlign(xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical)
    {
        m_eHAlign = horizontal;
        m_eVAlign = vertical;
    }
    void SetTextHAlign(xEGfxAlign::Type align) { m_eHAlign = align; }
    void SetTextVAlign(xEGfxAlign::Type align) { m_eVAlign = align; }
    xEGfxAlign::Type GetTextHAlign() const { return m_eHAlign; }
    xEGfxAlign::Type GetTextVAlign() const { return m_eVAlign; }
    void SetTextRectModifier(xITextDrawRectModifier* modifier) { m_pModifier = modifier; }
    // The title's height as drawn at the client width and zoom.
    xInt32 ComputeHeightFromWrappedText() const;
    // The title wrapped to the client width when line feed is on, else the title.
    xCTStr<char> _ComputeWrappedTextFromTitle(xCTString<char>& storage) const;

    // When not empty, drawn in place of the title.
    xCTString<wchar_t> m_sWideText;

private:
    // The last wrapped text, kept while its source, width, zoom and font stay.
    template <class TChar>
    struct xSTWrapCache
    {
        xCTString<TChar> m_sSource;
        xCTString<TChar> m_sWrapped;
        xInt32 m_iWidth = -1;
        float m_fZoom = 0.0f;
        xCFont const* m_pFont = nullptr;
    };
    template <class TChar>
    static xCTStr<TChar> _Wrap(xSTWrapCache<TChar>& cache, xCTStr<TChar> const& text, xCFont const& font, xInt32 width,
                               float zoom);

    float m_fTextZoom = 1.0f;
    bool m_bJustify = false;
    bool m_bAutoLineFeed = true;
    bool m_bSkinBackground = false;
    xEGfxAlign::Type m_eHAlign = xEGfxAlign::Left;
    xEGfxAlign::Type m_eVAlign = xEGfxAlign::Center;
    xITextDrawRectModifier* m_pModifier = nullptr;
    xSTWrapCache<char> m_oTitleWrap;
    xSTWrapCache<wchar_t> m_oWideWrap;
};
