// Text through the 2-D module and the drawer on the recording 2-D module:
// what reaches Draw2DTexures, the default font, placing in a rectangle and
// the drawer's scale and translation.
#include "Common/Render/Module/x2dDrawer.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xRecording2dModule.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Glyphs for printable ASCII: advance 10, an 8 × 16 cell at (1, 2) from the
// pen, lines of 20 with the baseline at 16. '~' has no advance.
bool LoadFont(xCFont& font)
{
    // The vector starts at code 32, so a glyph's index is its code minus 32: '~' (126) is entry
    // 94. Its advance has to be zeroed before the descriptor is built from the vector.
    std::vector<xSTestGlyph> vGlyphs = xMonospaceGlyphs(xCodeRange(32, 126), 10, 8, 16, 1, 2);
    vGlyphs['~' - 32].m_iXAdvance = 0;
    return xLoadTestFont(font, xTestFontDescriptor(20, 16, vGlyphs), xCUInt2(256, 256));
}

// Gives each test two fonts with the same glyphs but separate texture pages. Positions come out
// the same with either font, so the texture pointer of a recorded quad list tells which one was
// drawn.
class x2dTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oRender.LoadModuleResources();
        // A fatal failure here ends SetUp and skips the test body, so the dereference below never
        // meets an empty handle.
        ASSERT_FALSE(m_oRender.GetDefaultFont().IsNull());
        m_pDefaultPage = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        m_pOwnPage = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
        xCFont& rDefault = *m_oRender.GetDefaultFont().Get();
        ASSERT_TRUE(LoadFont(rDefault));
        rDefault._SetTexture(m_pDefaultPage);
        ASSERT_TRUE(LoadFont(m_oFont));
        m_oFont._SetTexture(m_pOwnPage);
    }
    // Runs even when SetUp stopped early, hence the check for a missing default font. Both fonts
    // drop their pages before the fixture's own handles do, and the libraries are flushed last,
    // once those references are gone.
    void TearDown() override
    {
        // The default font outlives the test in the font library: it lets go of the page.
        if (xCFont* const pDefault = m_oRender.GetDefaultFont().Get())
        {
            pDefault->_SetTexture(xCTResourcePtr<xCTexture>());
            pDefault->GrabBmFont().Clear();
        }
        m_oFont._SetTexture(xCTResourcePtr<xCTexture>());
        m_pDefaultPage.Release();
        m_pOwnPage.Release();
        m_oRender.FreeModuleResources();
        g_oFontLibrary.FlushPendingResources();
        g_oTextureLibrary.FlushPendingResources();
    }

    xRenderTest::xCRecordingRenderModule m_oRender;
    xCRecording2dModule m_o2d;
    xCTResourcePtr<xCTexture> m_pDefaultPage;
    xCTResourcePtr<xCTexture> m_pOwnPage;
    xCFont m_oFont;
    // Takes the address of m_oFont, so it must stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    xCTResourcePtr<xCFont> const m_hFont{&m_oFont};
    xCColor const m_oRed{1, 0, 0, 1};
};
} // namespace

TEST_F(x2dTextTest, EmptyTextsAndTextsWithoutGlyphsReachNoDraw)
{
    xC2dDrawer oDrawer(&m_o2d);
    // In turn: no characters, control codes the font lacks, a glyph with zero advance, line
    // breaks, and a four-byte UTF-8 character outside 32..126. The recorded lists are not cleared
    // between texts, so one stray draw also fails the texts after it.
    for (char const* szText : {"", "\x01\x02", "~", "\r\n", "\xF0\x9F\x98\x80"})
    {
        xCTStr<char> const sText(szText);
        m_o2d.Draw2DText(sText, xCVec2(0, 0), m_oRed, m_hFont, 1.0f, nullptr);
        m_o2d.Draw2DTextInRect(sText, xCVec2(0, 0), xCVec2(50, 50), xEGfxAlign::Center, xEGfxAlign::Center, m_oRed,
                               m_hFont, 1.0f, true, nullptr);
        // The empty handle takes the default font, which SetUp filled with the same glyphs.
        oDrawer.Draw2DText(sText, xCVec2(0, 0), m_oRed, xCTResourcePtr<xCFont>(), 1.0f);
        EXPECT_TRUE(m_o2d.m_vQuadLists.empty()) << szText;
    }
    m_o2d.Draw2DTextInRect(xCTStr<wchar_t>(L""), xCVec2(0, 0), xCVec2(50, 50), xEGfxAlign::Left, xEGfxAlign::Left,
                           m_oRed, m_hFont, 1.0f, false, nullptr);
    EXPECT_TRUE(m_o2d.m_vQuadLists.empty());
}

TEST_F(x2dTextTest, AnEmptyFontHandleDrawsWithTheDefaultFont)
{
    m_o2d.Draw2DText("ab"_xs, xCVec2(0, 0), m_oRed, xCTResourcePtr<xCFont>(), 1.0f, nullptr);
    m_o2d.Draw2DText("ab"_xs, xCVec2(0, 0), m_oRed, m_hFont, 1.0f, nullptr);
    // Fatal, because the lines below index both lists; list 0 is the default font's draw, list 1
    // the own font's.
    ASSERT_EQ(m_o2d.m_vQuadLists.size(), 2u);
    EXPECT_EQ(m_o2d.m_vQuadLists[0].m_pTexture, m_pDefaultPage.Get());
    EXPECT_EQ(m_o2d.m_vQuadLists[1].m_pTexture, m_pOwnPage.Get());
    for (xCRecording2dModule::xSQuadList const& rList : m_o2d.m_vQuadLists)
    {
        EXPECT_TRUE(rList.m_bBlend);
        ASSERT_EQ(rList.m_vQuads.size(), 2u);
        EXPECT_EQ(rList.m_vQuads[1].m_oColor, m_oRed);
    }
    EXPECT_EQ(xC2dDrawer(&m_o2d).GetFont().Get(), m_oRender.GetDefaultFont().Get());
}

TEST_F(x2dTextTest, TextInARectangleStartsWhereItsAlignmentsPutIt)
{
    // "ab" is 20 × 20: right-aligned in 100..300 it starts at 280; its
    // baseline (16 below the top) lands on the bottom, 150.
    m_o2d.Draw2DTextInRect("ab"_xs, xCVec2(100, 50), xCVec2(200, 100), xEGfxAlign::Right, xEGfxAlign::Right, m_oRed,
                           m_hFont, 1.0f, false, nullptr);
    m_o2d.Draw2DTextInRect(xCTStr<wchar_t>(L"ab"), xCVec2(100, 50), xCVec2(200, 100), xEGfxAlign::Right,
                           xEGfxAlign::Right, m_oRed, m_hFont, 1.0f, false, nullptr);
    ASSERT_EQ(m_o2d.m_vQuadLists.size(), 2u);
    // Across, 300 - 20 = 280, plus the cell offset 1 gives 281. Down, the text's top is 150 - 16 =
    // 134, plus 2 gives 136. The narrow and wide overloads must agree.
    for (xCRecording2dModule::xSQuadList const& rList : m_o2d.m_vQuadLists)
        EXPECT_EQ(rList.m_vQuads[0].m_v2Min, xCVec2(281, 136));

    // Wrapped to the rectangle's width: "ab cd" on two lines of 30.
    m_o2d.m_vQuadLists.clear();
    // "ab " takes 30 of the 35 units and 'c' would reach 40, so it starts the second line.
    m_o2d.Draw2DTextInRect("ab cd"_xs, xCVec2(0, 0), xCVec2(35, 100), xEGfxAlign::Left, xEGfxAlign::Left, m_oRed,
                           m_hFont, 1.0f, true, nullptr);
    ASSERT_EQ(m_o2d.m_vQuadLists.size(), 1u);
    ASSERT_EQ(m_o2d.m_vQuadLists[0].m_vQuads.size(), 5u);
    // The space has a quad too, which makes 'c' number 3: x is 0 + 1, y is one line of 20 plus 2.
    EXPECT_EQ(m_o2d.m_vQuadLists[0].m_vQuads[3].m_v2Min, xCVec2(1, 22));
}

TEST_F(x2dTextTest, TheDrawerDrawsTextScaledFromTheMovedPoint)
{
    xC2dDrawer oDrawer(&m_o2d);
    // The scale multiplies both the point and the glyphs, while the translation is added unscaled.
    // Point (1, 1) becomes (10 + 2, 5 + 2) = (12, 7); the doubled cell offset (2, 4) then gives
    // (14, 11), and the 16 × 32 cell ends at (30, 43).
    oDrawer.SetScale(2.0f);
    oDrawer.SetTranslation(xCVec2(10, 5));
    oDrawer.Draw2DText("a"_xs, xCVec2(1, 1), m_oRed, m_hFont, 1.0f);
    // The wrap width is the scaled rectangle's: 60 at scale 2 holds "ab ".
    oDrawer.Draw2DTextInRect("ab cd"_xs, xCVec2(0, 0), xCVec2(30, 100), xEGfxAlign::Left, xEGfxAlign::Left, m_oRed,
                             m_hFont, 1.0f, true);
    // Left as the vertical alignment means the top edge, so y is 5 + 2 = 7.
    oDrawer.Draw2DTextInRect(xCTStr<wchar_t>(L"a"), xCVec2(0, 0), xCVec2(30, 100), xEGfxAlign::Right,
                             xEGfxAlign::Left, m_oRed, m_hFont, 0.5f, false);
    ASSERT_EQ(m_o2d.m_vQuadLists.size(), 3u);
    xC2dUvRect const& rA = m_o2d.m_vQuadLists[0].m_vQuads[0];
    EXPECT_EQ(rA.m_v2Min, xCVec2(14, 11));
    EXPECT_EQ(rA.m_v2Max, xCVec2(30, 43));
    std::vector<xC2dUvRect> const& vWrapped = m_o2d.m_vQuadLists[1].m_vQuads;
    ASSERT_EQ(vWrapped.size(), 5u);
    EXPECT_EQ(vWrapped[0].m_v2Min, xCVec2(12, 9));
    EXPECT_EQ(vWrapped[3].m_v2Min, xCVec2(12, 49)) << "the second line, 40 below";
    // Right-aligned in 10..70 at scale 1 (0.5 × 2): starts at 60.
    EXPECT_EQ(m_o2d.m_vQuadLists[2].m_vQuads[0].m_v2Min, xCVec2(61, 7));
}

TEST_F(x2dTextTest, ALongTextIsOneQuadListAndTheCacheKeepsItsLength)
{
    std::string const sLong(600, 'a');
    m_o2d.Draw2DText(xCTStr<char>(sLong.c_str()), xCVec2(0, 0), m_oRed, m_hFont, 1.0f, nullptr);
    ASSERT_EQ(m_o2d.m_vQuadLists.size(), 1u);
    EXPECT_EQ(m_o2d.m_vQuadLists[0].m_vQuads.size(), 600u);
    // The last pen position is 599 × 10 = 5990, plus the offset 1; without a rectangle nothing
    // wraps, so y stays 2.
    EXPECT_EQ(m_o2d.m_vQuadLists[0].m_vQuads.back().m_v2Min, xCVec2(5991, 2));
    // Only a lower bound, since a growing cache may reserve more than it needs.
    EXPECT_GE(m_o2d.GetQuadCacheCapacity(), 600u);
    m_o2d.ClearCache();
    // Clearing must give the storage back, not just empty the cache.
    EXPECT_EQ(m_o2d.GetQuadCacheCapacity(), 0u);
}
