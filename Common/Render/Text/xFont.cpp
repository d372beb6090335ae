// The font resource: loading with its language variant and page texture,
// metrics.
#include "Common/Render/Text/xFont.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceCooking.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Strings/xUnicode.h"

// Loads a font from a descriptor and its page texture and measures text with it. LoadFromEntry,
// LoadFromCooking and LoadDefault lead to _Load, which picks the language variant of the file when
// there is one; _LoadBmf then reads the descriptor, requests the texture and, for the text form,
// computes the coordinates. The first load that finds a language kind registers a notifier, which
// asks the library for a reload on a language change and stays registered until the destructor.
xREGISTER_CLASS(xCFont);

xCTStr<char> const c_sFontCookingVariantBmText = ".fnt"_xs;
xCTStr<char> const c_sFontCookingVariantBmTextLang = ".fntl"_xs;
xCTStr<char> const c_sFontCookingVariantBmBinary = ".fnb"_xs;
xCTStr<char> const c_sFontCookingVariantBmBinaryLang = ".fnbl"_xs;
xCTStr<char> const xCFont::mc_sDefaultShortening = "..."_xs;

xCTLibrary<xCFont> g_oFontLibrary;
xCTGlobalResourceRef<xCFont> g_oDefaultFont(0, "ui"_xs, "SystemFont.fnt"_xs);

namespace
{
constexpr char const* c_szLogTag = "xFont";

// Passed through the decoder's user pointer; the sum is unscaled.
struct xSStringWidth
{
    xCFont const* m_pFont;
    float m_fWidth;
};

void _AddCodePointWidth(unsigned codePoint, void* user)
{
    xSStringWidth& oSum = *static_cast<xSStringWidth*>(user);
    oSum.m_fWidth += oSum.m_pFont->GetCharWidthF(codePoint);
}
} // namespace

void xCFont::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Font"_xs).Icon(xIcons::Font);
    xIResource::RegisterResourceFileExtensions(meta, "*.fnt;*.bft;*.bmf"_xs);
}

xCFont::xCFont() = default;

xCFont::~xCFont()
{
    // The notifier holds this object's address, so it must go before the font does. A kind that is
    // not empty means _Load has registered one.
    if (!m_sLanguageKind.IsEmpty())
        xLocal::RemoveKindLanguageChangeNotifier(m_sLanguageKind, xTLocalKindNotifier(this, &xCFont::_LanguangeChanged));
}

xCTResourcePtr<xCFont> xCFont::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCFont> pFont;
    g_oFontLibrary._RequestResource(reference, request, pFont.GrabBaseHandle(), nullptr);
    return pFont;
}

// With the language symbol "fr", "ui/Main.fnb" becomes "ui/Main.fr.fnbl". The suffix constants
// bring their own dot, so one is added only before the symbol.
void xCFont::BuildLangFileName(xCTStr<char> const& path, xSLanguage::EType language, bool binary, xCTString<char>& out)
{
    xCTStr<char> const sFromDot = path.FindLast('.');
    out.Assign(xCTStr<char>(path.Sz(), path.GetLength() - sFromDot.GetLength()));
    out.AddChar('.');
    out.AddStr(xSLanguage::GetSymbol(language));
    out.AddStr(binary ? c_sFontCookingVariantBmBinaryLang : c_sFontCookingVariantBmTextLang);
}

float xCFont::GetCharWidthF(unsigned codePoint) const
{
    xCBmFontChar const* const pChar = m_oBmFont.FindCharOrDegrade(codePoint);
    return pChar ? pChar->m_fXAdvance : 0.0f;
}

float xCFont::GetStringWidthF(char const* utf8, float scale) const
{
    if (!utf8)
        return 0.0f;
    xSStringWidth oSum{this, 0.0f};
    xSUnicode::DecodeFromUtf8(utf8, &_AddCodePointWidth, &oSum);
    // Scaled once at the end: advances 8, 9 and 8 at scale 2 give 50. Line breaks get no special
    // treatment, so a text of several lines yields one sum, not its widest line.
    return oSum.m_fWidth * scale;
}

void xCFont::RecomputeFontUv()
{
    // A font without glyphs has nothing to compute and returns without the warning below.
    if (m_oBmFont.GetChars().GetCount() == 0)
        return;
    // Without a sized texture the coordinates stay as they are.
    if (m_pTexture.IsNull() || !m_pTexture->HasDimensions() || m_pTexture->GetWidth() == 0 ||
        m_pTexture->GetHeight() == 0)
    {
        xLog(xSLogLevel::Warn, c_szLogTag, "font %s: the page texture has no size, glyphs keep their coordinates",
             GetStreamId().Sz());
        return;
    }
    // The divisor is the size of the texture held, not the page size in the descriptor.
    xCVec2 const v2Inverse(1.0f / float(m_pTexture->GetWidth()), 1.0f / float(m_pTexture->GetHeight()));
    for (xCBmFontChar& oChar : m_oBmFont.GrabChars())
        oChar.ComputeUv(v2Inverse);
}

bool xCFont::_Load(xCTStr<char> const& path)
{
    // Decided on the base path: a variant's name ends in ".fnbl", which this test would not match.
    bool const bBinary = path.EndsWith(c_sFontCookingVariantBmBinary);
    // Looked up only while no kind is known, so a reload does not register a second notifier.
    if (m_sLanguageKind.IsEmpty())
    {
        xLocal::DetectRegisteredKindFromFileName(path, m_sLanguageKind, xCTStr<char>());
        if (!m_sLanguageKind.IsEmpty())
            xLocal::AddKindLanguageChangeNotifier(m_sLanguageKind, xTLocalKindNotifier(this, &xCFont::_LanguangeChanged));
    }
    if (m_sLanguageKind.IsEmpty())
        return _LoadBmf(path, bBinary);
    xCTString<char> sLanguagePath;
    BuildLangFileName(path, xLocal::GetKindCurrentLanguage(m_sLanguageKind), bBinary, sLanguagePath);
    // A language without a file of its own falls back to the base descriptor.
    if (xFile::GetFileExists(sLanguagePath.Sz()))
        return _LoadBmf(sLanguagePath, bBinary);
    return _LoadBmf(path, bBinary);
}

bool xCFont::_LoadBmf(xCTStr<char> const& path, bool binary)
{
    if (!(binary ? m_oBmFont.LoadFromBinary(path) : m_oBmFont.LoadFromText(path)))
    {
        // A failed load leaves no glyph to find.
        m_oBmFont.Clear();
        return false;
    }
    xCTString<char> sTexturePath;
    xCTString<char> sArchive;
    // Outside the default archive, the page is looked for in the descriptor's own folder and
    // archive, under the name the descriptor gives.
    if (!GetArchiveId().Equals(xCTStr<char>(g_DefaultArchiveId)))
    {
        sTexturePath = xFilePath::GetDirectory(GetStreamId());
        sTexturePath.AddStr(m_oBmFont.GetPageFile());
        sArchive = GetArchiveId();
    }
    else
    {
        // The built-in default font: its page sits beside it, "<name>_0.png".
        xCTString<char> const& sDefault = g_oDefaultFont.GetReference().GetPath();
        // Drops a four-character extension: "SystemFont.fnt" has 14 characters, 10 are kept, and
        // the page is "SystemFont_0.png". A shorter path keeps nothing, since the unsigned
        // subtraction would wrap.
        unsigned const uKept = sDefault.GetLength() >= 4 ? sDefault.GetLength() - 4 : 0;
        sTexturePath.Assign(xCTStr<char>(sDefault.Sz(), uKept));
        sTexturePath.AddStr("_0.png"_xs);
        sArchive = g_oDefaultFont.GetReference().GetArchiveName();
    }
    xCTResourcePtr<xCTexture> pTexture;
    g_oTextureLibrary._RequestResource(xCResourceRef(sArchive, sTexturePath, nullptr), xCTexture::RqFont,
                                       pTexture.GrabBaseHandle(), nullptr);
    m_pTexture = pTexture;
    // Has to follow the assignment of m_pTexture, whose size it uses. The binary form brings its
    // coordinates along.
    if (!binary)
        RecomputeFontUv();
    return true;
}

void xCFont::_LanguangeChanged(xCTStr<char> const&, xSLanguage::EType, xSLanguage::EType)
{
    // The languages passed in are not needed, as _Load asks xLocal for the current one.
    g_oFontLibrary.ReloadResource(*this);
}

bool xCFont::LoadFromEntry() { return _Load(GetArchiveEntry().GetFilePath()); }

bool xCFont::LoadFromCooking(xCTStr<char> const& path) { return _Load(path); }

void xCFont::LoadDefault()
{
    xIResource::LoadDefault();
    xCArchiveManager* const pArchives = xCArchiveManager::GetInstance();
    // Without an archive manager, or with both of its options off, no font file is looked for.
    if (!pArchives || !(pArchives->GetImportCookingEntries() || pArchives->GetScanFolders()))
        return;
    xCTString<char> sPath;
    g_oDefaultFont.GetReference().GetFilePath(sPath);
    // The descriptor's own file is preferred; when it is absent, the path is replaced by the
    // cooked file's name if the archive has an entry for it.
    if (sPath.IsEmpty() || !xFile::GetFileExists(sPath.Sz()))
    {
        xCArchive* const pArchive = pArchives->FindArchive(g_oDefaultFont.GetReference().GetArchiveName(), true);
        xCArchiveEntry* const pEntry = pArchive ? pArchive->FindEntry("SystemFont.fnt"_xs) : nullptr;
        if (pEntry)
            _xBuildCookedFileName(*pEntry, *xCTRegisterClass<xCFont>::MetaClass(), c_sGenCookExtension, c_sCookingFolder,
                                  sPath);
    }
    // If this fails, _LoadBmf has cleared the descriptor and look-ups find no glyph.
    _Load(sPath);
}

void xCFont::Unload()
{
    m_oBmFont.Clear();
    // The plain pointer is taken before Release empties the handle, so the library can still be
    // told which texture to flush once this font no longer holds it. The language kind and its
    // notifier are kept for a later load.
    xCTexture* const pTexture = m_pTexture.Get();
    m_pTexture.Release();
    if (pTexture)
        g_oTextureLibrary.FlushFileResource(*pTexture);
    xIResource::Unload();
}
