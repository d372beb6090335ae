// The font resource: a bitmap-font descriptor and its page texture, the
// language variant of its file and its reload when that language changes,
// and the glyph and metric questions text drawing asks.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xBmFont.h"

class xCMetaClass;
class xITextDrawRectModifier;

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

    static void StaticConstructor(xCMetaClass& meta);

    xCFont();
    ~xCFont() override;

    static xCTResourcePtr<xCFont> Request(xCResourceRef const& reference, xCRscRequest const& request);
    // The path less everything from its last ".", then ".", the language's
    // symbol and ".fnbl" (binary) or ".fntl" (text).
    static void BuildLangFileName(xCTStr<char> const& path, xSLanguage::EType language, bool binary,
                                  xCTString<char>& out);

    unsigned GetBaseLine() const { return m_oBmFont.GetBase(); }
    unsigned GetBaseLine(float scale) const { return unsigned(float(m_oBmFont.GetBase()) * scale); }
    unsigned GetLineHeight() const { return m_oBmFont.GetLineHeight(); }
    float GetLineHeightF() const { return float(m_oBmFont.GetLineHeight()); }
    // The advance of the glyph a degrading look-up finds, 0 without one.
    unsigned GetCharWidth(unsigned codePoint) const { return unsigned(GetCharWidthF(codePoint)); }
    float GetCharWidthF(unsigned codePoint) const;
    // The sum of the advances of the text's code points, times the scale.
    unsigned GetStringWidth(char const* utf8, float scale) const { return unsigned(GetStringWidthF(utf8, scale)); }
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
    xCTString<char> const& GetLanguageKind() const { return m_sLanguageKind; }

private:
    xCTResourcePtr<xCTexture> m_pTexture;
    xCBmFont m_oBmFont;
    // Empty when the font is not language-dependent.
    xCTString<char> m_sLanguageKind;
};

extern xCTLibrary<xCFont> g_oFontLibrary;
extern xCTGlobalResourceRef<xCFont> g_oDefaultFont;

extern xCTStr<char> const c_sFontCookingVariantBmText;
extern xCTStr<char> const c_sFontCookingVariantBmTextLang;
extern xCTStr<char> const c_sFontCookingVariantBmBinary;
extern xCTStr<char> const c_sFontCookingVariantBmBinaryLang;
