// The font resource: metrics, the language variant of its file and its
// reload when that language changes.
#include "Common/Render/Text/xFont.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Writes a small text font into the test folder, loads it through the global archive manager and
// font library, and checks the numbers the font reports. Descriptor takes the base line as a
// parameter, so a test can tell from GetBaseLine which of several files was loaded. The fixture
// points the archives at the test folder and empties the global libraries afterwards. Its tests
// write their files, call Rescan and then request the font, in that order.
std::string Descriptor(int base)
{
    return "info face=\"Big\"\ncommon lineHeight=32 base=" + std::to_string(base) +
           " scaleW=64 scaleH=64 pages=1\npage id=0 file=\"Big_0.png\"\nchars count=2\n"
           "char id=97 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0\n"
           "char id=98 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=5 page=0\n";
}

class xFontTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Fonts"));
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
    }
    // The libraries are global, so a font or texture left in them would outlast its test. They are
    // emptied while the archives are still running, and the test folder goes last.
    void TearDown() override
    {
        g_oFontLibrary.Clear();
        g_oTextureLibrary.Clear();
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }
    // SetUp scans before a test has written its files, so this has to run between MakeFile and
    // Request.
    void Rescan() { m_oArchives._ScanArchives(xCTStr<char>(), false); }

    xCArchiveManager& m_oArchives = g_oArchiveManager;
};
} // namespace

TEST(xFontNameTest, TheLanguageFileNameReplacesTheExtension)
{
    // The engine's symbols are upper case: French is "FR".
    xSLanguage::EType const eFrench = xSLanguage::FindLanguageFromSymbol("FR");
    xCTString<char> sOut;
    xCFont::BuildLangFileName("Fonts/Big.fnt"_xs, eFrench, false, sOut);
    EXPECT_STREQ(sOut.Sz(), "Fonts/Big.FR.fntl");
    // The second call reuses sOut, so the result must replace the old text and not be appended to
    // it.
    xCFont::BuildLangFileName("Fonts/Big.fnb"_xs, eFrench, true, sOut);
    EXPECT_STREQ(sOut.Sz(), "Fonts/Big.FR.fnbl");
}

TEST_F(xFontTest, MetricsComeFromTheDescriptor)
{
    MakeFile("Fonts/Big.fnt", Descriptor(25));
    Rescan();
    xCTResourcePtr<xCFont> pFont =
        xCFont::Request(xCResourceRef("Fonts"_xs, "Big.fnt"_xs, nullptr), xCRscRequest(xCRscRequest::eNoCooking));
    ASSERT_FALSE(pFont.IsNull());
    // A pointer that is not null does not prove the load worked, as the font may hold default
    // content.
    ASSERT_FALSE(pFont->IsDefaultContent());
    EXPECT_EQ(pFont->GetBaseLine(), 25u);
    // 25 * 0.5 = 12.5, returned as the whole number 12.
    EXPECT_EQ(pFont->GetBaseLine(0.5f), 12u);
    EXPECT_EQ(pFont->GetLineHeightF(), 32.0f);
    EXPECT_EQ(pFont->GetCharWidth('a'), 9u);
    EXPECT_EQ(pFont->GetCharWidth('z'), 0u);
    // The width sums xadvance, not the glyph width of 8: (9 + 5) * 1.5 = 21.
    EXPECT_EQ(pFont->GetStringWidthF("ab\nz", 1.5f), 21.0f) << "line feeds and missing glyphs add nothing";
    EXPECT_EQ(pFont->GetStringWidth("ab", 0.5f), 7u);
    ASSERT_FALSE(pFont->GetTexture().IsNull());
    EXPECT_STREQ(pFont->GetTexture()->GetStreamId().Sz(), "Big_0.png");
}

TEST_F(xFontTest, ALanguageDependentFontLoadsItsLanguageFileAndReloadsOnAChange)
{
    xSLanguage::EType const eFrench = xSLanguage::FindLanguageFromSymbol("FR");
    xSLanguage::EType const eGerman = xSLanguage::FindLanguageFromSymbol("DE");
    // The kind must exist with French as its language before the request, which picks the file by
    // it.
    xLocal::AddKind("FONTTEST"_xs, eFrench);
    MakeFile("Fonts/Big~FONTTEST.fnt", Descriptor(20));
    MakeFile("Fonts/Big~FONTTEST.FR.fntl", Descriptor(21));
    Rescan();
    {
        xCTResourcePtr<xCFont> pFont = xCFont::Request(xCResourceRef("Fonts"_xs, "Big~FONTTEST.fnt"_xs, nullptr),
                                                       xCRscRequest(xCRscRequest::eNoCooking));
        ASSERT_FALSE(pFont->IsDefaultContent());
        EXPECT_STREQ(pFont->GetLanguageKind().Sz(), "FONTTEST");
        EXPECT_EQ(pFont->GetBaseLine(), 21u) << "the French file";
        // No new request follows: the font already held by pFont must change its content in place.
        xLocal::ChangeKindCurrentLanguage("FONTTEST"_xs, eGerman);
        EXPECT_EQ(pFont->GetBaseLine(), 20u) << "no German file: the file itself";
    }
    // pFont went out of scope at the brace above, so the test no longer holds the font when the
    // library is cleared.
    g_oFontLibrary.Clear();
    // The font has left the kind's notifiers: a change reaches nothing.
    xLocal::ChangeKindCurrentLanguage("FONTTEST"_xs, eFrench);
}
