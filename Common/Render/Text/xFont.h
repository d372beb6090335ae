// The font resource: a bitmap-font descriptor and its page texture, the
// language variant of its file and its reload when that language changes,
// and the glyph and metric questions text drawing asks.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xBmFont.h"

class xC2dUvRect;
class xCMetaClass;
class xITextDrawRectModifier;
class xSTriangleMesh;
struct xSFontLayoutScratch;

// Where Shorten takes characters out: only at the start, keeping the end.
struct xSFontShorteningPlace
{
    enum EType : xUInt32
    {
        eStart = 0
    };
};

// The settings of one text draw.
class xCFontDrawSettings
{
public:
    xCFontDrawSettings(xCColor const& color = xColors::White, float scale = 1.0f, float wrapWidth = -1.0f,
                       xSFontCharacterFallback::EType fallback = xSFontCharacterFallback::eDegrade,
                       xITextDrawRectModifier* modifier = nullptr)
        : m_oColor(color), m_fScale(scale), m_fWrapWidth(wrapWidth), m_eFallback(fallback), m_pRectModifier(modifier)
    {
    }
    // The modifier belongs to the draw it was made for: a copy has none.
    xCFontDrawSettings(xCFontDrawSettings const& other)
        : m_oColor(other.m_oColor), m_fScale(other.m_fScale), m_fWrapWidth(other.m_fWrapWidth),
          m_eFallback(other.m_eFallback), m_pRectModifier(nullptr)
    {
    }
    xCFontDrawSettings& operator=(xCFontDrawSettings const&) = default;

    xCColor m_oColor;
    // Multiplies every font metric.
    float m_fScale;
    // -1: no wrapping.
    float m_fWrapWidth;
    xSFontCharacterFallback::EType m_eFallback;
    xITextDrawRectModifier* m_pRectModifier;
};

class xCFont : public xIResource
{
    xMETA_CLASS(xCFont, xIResource, 0x00001662u);

public:
    static xCTStr<char> const mc_sDefaultShortening;

    // The start of a text placed in a rectangle.
    struct xSTextDisplay
    {
        float m_fX = 0.0f;
        float m_fY = 0.0f;
    };

    static void StaticConstructor(xCMetaClass& meta);

    xCFont();
    ~xCFont() override;

    static xCTResourcePtr<xCFont> Request(xCResourceRef const& reference, xCRscRequest const& request);
    // The path less everything from its last ".", then ".", the language's
    // symbol and ".fnbl" (binary) or ".fntl" (text).
    static void BuildLangFileName(xCTStr<char> const& path, xSLanguage::EType language, bool binary,
                                  xCTString<char>& out);

    unsigned GetBaseLine() const { return m_oBmFont.GetBase(); }
    unsigned GetBaseLine(float scale) const { return xFloatToUIntSaturated(float(m_oBmFont.GetBase()) * scale); }
    unsigned GetLineHeight() const { return m_oBmFont.GetLineHeight(); }
    float GetLineHeightF() const { return float(m_oBmFont.GetLineHeight()); }
    // The advance of the glyph a degrading look-up finds, 0 without one.
    unsigned GetCharWidth(unsigned codePoint) const { return xFloatToUIntSaturated(GetCharWidthF(codePoint)); }
    float GetCharWidthF(unsigned codePoint) const;
    // The sum of the advances of the text's code points, times the scale.
    unsigned GetStringWidth(char const* utf8, float scale) const { return xFloatToUIntSaturated(GetStringWidthF(utf8, scale)); }
    float GetStringWidthF(char const* utf8, float scale) const;
    void GetUnavailableCharacters(char const* utf8, xCTVector<unsigned>& positions, xCTVector<unsigned>& codePoints) const
    {
        m_oBmFont.GetUnavailableCharacters(utf8, positions, codePoints);
    }
    void GetUnavailableCharacters(wchar_t const* text, xCTVector<unsigned>& positions,
                                  xCTVector<unsigned>& codePoints) const
    {
        m_oBmFont.GetUnavailableCharacters(text, positions, codePoints);
    }
    xCBmFontChar const& _GetBmFontChar(unsigned codePoint) const { return m_oBmFont.GetChar(codePoint); }
    // Every glyph's texture coordinates from the page texture's size.
    void RecomputeFontUv();

    // Layout. The buffer has room for one quad per character (a UTF-8 text:
    // per byte); layout writes no further. The top-left of the first line is
    // at (x, y). Returns the quads produced, also in count.
    unsigned BuildRects(xCTBuffer<xC2dUvRect>& rects, unsigned& count, xCTStr<char> const& text, float x, float y,
                        xCFontDrawSettings const& settings) const;
    unsigned BuildRects(xCTBuffer<xC2dUvRect>& rects, unsigned& count, xCTStr<wchar_t> const& text, float x, float y,
                        xCFontDrawSettings const& settings) const;
    // The text laid out at (0, 0) as quads in the XY plane, growing in -y.
    void BuildMesh(xSTriangleMesh& mesh, xCTStr<char> const& text, xCFontDrawSettings const& settings) const;
    // Laid out and drawn through the 2-D module with the font's texture, blended.
    void DrawString(xCTStr<char> const& text, float x, float y, xCFontDrawSettings const& settings) const;
    void DrawString(xCTStr<wchar_t> const& text, float x, float y, xCFontDrawSettings const& settings) const;
    // The start of the text aligned in the rectangle (x0, y0)-(x1, y1); with
    // bottom alignment the last line's baseline lands on y1.
    void ComputeTextDisplaySettings(xCTStr<char> const& text, float x0, float y0, float x1, float y1,
                                    xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical,
                                    xCFontDrawSettings const& settings, xSTextDisplay& out) const;
    void ComputeTextDisplaySettings(xCTStr<wchar_t> const& text, float x0, float y0, float x1, float y1,
                                    xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical,
                                    xCFontDrawSettings const& settings, xSTextDisplay& out) const;

    // (scale × widest line, lines × scale × line height) of the first
    // maxChars code points.
    xCUInt2 GetTextDimensions(char const* utf8, float scale, unsigned maxChars = ~0u) const;
    xCVec2 GetTextDimensionsF(char const* utf8, float scale, unsigned maxChars = ~0u) const;
    xCVec2 GetTextDimensionsF(wchar_t const* text, float scale, unsigned maxChars = ~0u) const;
    // The caret after maxChars code points, at the bottom of its line.
    xCUInt2 GetTextCaretPosition(char const* utf8, float scale, unsigned maxChars = ~0u) const;
    xCVec2 GetTextCaretPositionF(char const* utf8, float scale, unsigned maxChars = ~0u) const;
    xCVec2 GetTextCaretPositionF(wchar_t const* text, float scale, unsigned maxChars = ~0u) const;
    // Line height × lines, unscaled.
    float GetTextHeightF(char const* utf8) const;
    float GetTextHeightF(wchar_t const* text) const;

    // Hit tests, byte by byte. The character under pos.x on one line: a line
    // feed or the end stops at its own index, maxLen after maxLen characters.
    unsigned FindCharAtLinePosition(xCInt2 const& pos, xCTStr<char> const& text, unsigned maxLen, float scale) const;
    // The character under pos on several lines, -1 for none (also for a font
    // without line height).
    int FindCharAtMultilinePosition(xCInt2 const& pos, xCTStr<char> const& text, unsigned maxLen, float scale) const;

    // The text broken at spaces to fit the width: storage holds the result
    // when it had to be wrapped, otherwise the result is the text itself.
    xCTStr<char> ComputeWrappedText(xCTStr<char> const& text, xCTString<char>& storage, float width, float scale) const;
    xCTStr<char> ComputeWrappedText(xCTStr<char> const& text, xCTString<char>& storage, int width, float scale) const;
    xCTStr<wchar_t> ComputeWrappedText(xCTStr<wchar_t> const& text, xCTString<wchar_t>& storage, float width,
                                       float scale) const;
    xCTStr<wchar_t> ComputeWrappedText(xCTStr<wchar_t> const& text, xCTString<wchar_t>& storage, int width,
                                       float scale) const;
    // The end of the text that fits maxWidth with the ellipsis before it;
    // the text itself when it fits, empty when not even the ellipsis and one
    // character do.
    xCTString<char> Shorten(xCTStr<char> const& text, unsigned maxWidth,
                            xSFontShorteningPlace::EType place = xSFontShorteningPlace::eStart,
                            xCTStr<char> const& ellipsis = mc_sDefaultShortening) const;

    bool _Load(xCTStr<char> const& path);
    bool _LoadBmf(xCTStr<char> const& path, bool binary);
    void _LanguangeChanged(xCTStr<char> const& kind, xSLanguage::EType previous, xSLanguage::EType current);

    bool Install() override { return true; }
    bool Uninstall() override { return true; }
    bool LoadFromEntry() override;
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }
    bool LoadFromCooking(xCTStr<char> const& path) override;

    xCBmFont const& GetBmFont() const { return m_oBmFont; }
    xCBmFont& GrabBmFont() { return m_oBmFont; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_pTexture; }
    // A font made in memory gets its page here.
    void _SetTexture(xCTResourcePtr<xCTexture> const& texture) { m_pTexture = texture; }
    xCTString<char> const& GetLanguageKind() const { return m_sLanguageKind; }

private:
    // The glyph layout takes for a character: its own or a fallback's, with
    // an advance that is not 0; null when none. found is the code point used.
    xCBmFontChar const* _FindLayoutChar(unsigned codePoint, unsigned& found) const;
    // The layout without a modifier has no calls in its loop.
    template <class TChar>
    unsigned _BuildRectsOf(xCTBuffer<xC2dUvRect>& rects, TChar const* text, unsigned length, float x, float y,
                           xCFontDrawSettings const& settings, xSFontLayoutScratch& scratch) const;
    template <class TChar, bool c_bModifier, bool c_bWrap>
    unsigned _BuildRects(xCTBuffer<xC2dUvRect>& rects, TChar const* text, unsigned length, float x, float y,
                         xCFontDrawSettings const& settings, xSFontLayoutScratch& scratch) const;
    template <class TChar>
    void _ComputeTextDisplaySettings(xCTStr<TChar> const& text, float x0, float y0, float x1, float y1,
                                     xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical,
                                     xCFontDrawSettings const& settings, xSTextDisplay& out) const;

    xCTResourcePtr<xCTexture> m_pTexture;
    xCBmFont m_oBmFont;
    // Empty when the font is not language-dependent.
    xCTString<char> m_sLanguageKind;
};

// The quads BuildMesh and DrawString lay text out into (game thread only).
extern xCTVector<xC2dUvRect> g_voFontQuads;

extern xCTLibrary<xCFont> g_oFontLibrary;
extern xCTGlobalResourceRef<xCFont> g_oDefaultFont;

extern xCTStr<char> const c_sFontCookingVariantBmText;
extern xCTStr<char> const c_sFontCookingVariantBmTextLang;
extern xCTStr<char> const c_sFontCookingVariantBmBinary;
extern xCTStr<char> const c_sFontCookingVariantBmBinaryLang;
