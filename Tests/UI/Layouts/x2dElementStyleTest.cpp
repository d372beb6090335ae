// Element styles: the text style's font and zoom, the split-picture style's
// older minors and what it gives a split picture, and the style choice with
// and without a manager.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/xTextStyle.h"
#include "Common/UI/Layouts/xUISplitPictureStyle.h"
#include "Common/UI/xUISplitPicture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFont.h"
#include "Tests/UI/Layouts/x2dLayoutFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Answers its one style for any name, whatever class is asked.
class xCOneStyleMgr : public xI2dElementStyleMgr
{
public:
    // The name is stored before answering, so a test can tell from m_sAsked whether the chooser
    // came here at all. The class argument is ignored on purpose, which leaves the class check to
    // the caller.
    xI2dElementStyle* FindStyle(xIMetaClass const&, xCTStr<char> const& name) override
    {
        m_sAsked = name;
        return m_pStyle;
    }
    xI2dElementStyle* m_pStyle = nullptr;
    xCTString<char> m_sAsked;
};

TEST(x2dElementStyle, TextStyleFontAndZoom)
{
    xStartReflectionForTests();
    xRenderTest::xCRecordingRenderModule oRender;
    xCTextStyle oStyle;
    // No font of its own: the render module's default one.
    EXPECT_EQ(oStyle._GetFontPtr().Get(), oRender.GetDefaultFont().Get());
    EXPECT_EQ(oStyle._GetFont(), oRender.GetDefaultFont().Get());
    // With m_hFont still null the zoom is 0, even though _GetFont() already answers with the
    // default font.
    EXPECT_EQ(oStyle.ComputeTextZoom(1080), 0.0f);
    EXPECT_FLOAT_EQ(oStyle.m_fTextSize, 1.0f / 72.0f);
    EXPECT_EQ(oStyle.m_uHAlign, 1u);

    xCFont oFont;
    std::vector<unsigned> vCodes = xCodeRange(32, 126);
    ASSERT_TRUE(xLoadTestFont(oFont, xTestFontDescriptor(54, 40, xMonospaceGlyphs(vCodes, 8, 8, 54, 0, 0)),
                              xCUInt2(256, 256)));
    // The handle points at a font on the stack that is not marked as loaded yet.
    oStyle.m_hFont = xCTResourcePtr<xCFont>(&oFont);
    // Until it is loaded the default one stands in.
    EXPECT_EQ(oStyle._GetFont(), oRender.GetDefaultFont().Get());
    oFont.SetResourceState(xIResource::ELoadState::eLoaded);
    EXPECT_EQ(oStyle._GetFont(), &oFont);
    oStyle.m_fTextSize = 0.05f;
    // 0.05 of a 1080 high screen is 54 pixels, the size the test font was described with, so the
    // zoom is 54 / 54 = 1.
    EXPECT_FLOAT_EQ(oStyle.ComputeTextZoom(1080), 1.0f);
    // Unregistering drops the handle. It matters here too: oFont is declared after oStyle and is
    // destroyed before it.
    oStyle.OnGameUnregister();
    EXPECT_TRUE(oStyle.m_hFont.IsNull());

    xCTextStyle oSaved;
    oSaved.m_oColor = xCColor(1.0f, 0.5f, 0.0f, 1.0f);
    oSaved.m_fTextSize = 0.1f;
    oSaved.m_bJustify = true;
    oSaved.m_uHAlign = 2;
    oSaved.m_uVAlign = 0;
    // False takes the text form, true the binary one. The caller owns the copy and deletes it in
    // each round.
    for (bool bBinary : {false, true})
    {
        xCTextStyle* const pLoaded = xTestCopyThroughForm(oSaved, bBinary);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_oColor, oSaved.m_oColor);
        // Compared exactly, so the text form has to write enough digits to give back the same
        // float.
        EXPECT_EQ(pLoaded->m_fTextSize, 0.1f);
        EXPECT_TRUE(pLoaded->m_bJustify);
        EXPECT_EQ(pLoaded->m_uHAlign, 2u);
        EXPECT_EQ(pLoaded->m_uVAlign, 0u);
        EXPECT_TRUE(pLoaded->m_rrFont.IsEmpty());
        EXPECT_TRUE(pLoaded->m_hFont.IsNull());
        delete pLoaded;
    }
}

TEST(x2dElementStyle, SplitStyleOlderMinorsKeepTheirDefaults)
{
    xStartReflectionForTests();
    xCUISplitPictureStyle oStyle;
    oStyle.m_i2SourceBorder = xCInt2(6, 4);
    oStyle.m_oBorder.m_fX = 0.1f;
    oStyle.m_oBorder.m_bAbsolute = true;
    oStyle.m_u2Tiles = xCUInt2(3, 4);
    oStyle.m_oColor = xCColor(1.0f, 0.0f, 0.0f, 0.5f);
    struct xSCase
    {
        xUInt16 m_uMinor;
        xCUInt2 m_u2Tiles;
        xCColor m_oColor;
    };
    xCColor const oWhite(1.0f, 1.0f, 1.0f, 1.0f);
    // Minor 1 gives back neither tiles nor colour, minor 2 gives back the 3 × 4 tiles but still
    // white, and minor 3 gives back both. The stored values differ from the defaults, so a default
    // cannot pass for a value that was read.
    xSCase const aCases[] = {{1, {1, 1}, oWhite}, {2, {3, 4}, oWhite}, {3, {3, 4}, oStyle.m_oColor}};
    for (xSCase const& c : aCases)
        for (bool bBinary : {false, true})
        {
            xCUISplitPictureStyle* pLoaded = nullptr;
            {
                // The copy is written and read while the lowered version is registered. The inner
                // block ends before the checks, so the shared meta class has its version back even
                // if an assertion leaves the test.
                xCTestForcedMinor const oForced(xCTRegisterClass<xCUISplitPictureStyle>::ms_pMetaClass, c.m_uMinor);
                pLoaded = xTestCopyThroughForm(oStyle, bBinary);
            }
            ASSERT_NE(pLoaded, nullptr) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_i2SourceBorder, xCInt2(6, 4));
            EXPECT_EQ(pLoaded->m_oBorder, oStyle.m_oBorder);
            EXPECT_EQ(pLoaded->m_u2Tiles, c.m_u2Tiles) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_oColor, c.m_oColor) << c.m_uMinor;
            delete pLoaded;
        }

    // The second split lies at the texture's size less the border.
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(64, 32));
    oStyle.m_hTexture = xCTResourcePtr<xCTexture>(&oTexture);
    xCUISplitPicture oPicture;
    oStyle.ApplyTo(oPicture);
    EXPECT_EQ(oPicture.m_i2CornerA, xCInt2(6, 4));
    // 64 − 6 = 58 and 32 − 4 = 28.
    EXPECT_EQ(oPicture.m_i2CornerB, xCInt2(58, 28));
    EXPECT_EQ(oPicture.m_u2Repeat, xCUInt2(3, 4));
    EXPECT_EQ(oPicture.m_hTexture.Get(), &oTexture);
    // An absolute border is measured by the screen's height: 0.1 × 1080 = 108. The 200 × 50
    // element plays no part, and the untouched Y stays 0.
    EXPECT_EQ(oStyle.ComputeBorder({0, 0, 1920, 1080}, {0, 0, 200, 50}), xCInt2(108, 0));
    // oStyle is declared before oTexture and outlives it, so the handles to the stack texture are
    // let go by hand.
    oStyle.m_hTexture.Release();
    oPicture.m_hTexture.Release();
}

TEST(x2dElementStyle, TheEmbeddedStyleUnlessAManagerHasOneOfTheClass)
{
    xStartReflectionForTests();
    xCTextStyle oEmbedded;
    xCTextStyle oShared;
    xCUISplitPictureStyle oOtherKind;
    // The manager is one static pointer shared by all descriptions; one left behind by another
    // test would spoil the next check.
    ASSERT_EQ(xC2dElementDesc::GetStyleManager(), nullptr);
    // The chooser returns a reference to one of the styles, so comparing addresses tells which one
    // was picked.
    EXPECT_EQ(&xTChoose2dElementStyle("Title"_xs, oEmbedded), &oEmbedded);

    xCOneStyleMgr oMgr;
    // The static pointer now refers to a local object and has to be cleared before oMgr goes. The
    // checks in between are all EXPECTs, which do not leave the test, so the reset at the end is
    // reached.
    xC2dElementDesc::SetStyleManager(&oMgr);
    oMgr.m_pStyle = &oShared;
    EXPECT_EQ(&xTChoose2dElementStyle("Title"_xs, oEmbedded), &oShared);
    EXPECT_EQ(oMgr.m_sAsked, "Title"_xs);
    // No name: the manager is not asked.
    oMgr.m_sAsked = xCTStr<char>();
    EXPECT_EQ(&xTChoose2dElementStyle(xCTStr<char>(), oEmbedded), &oEmbedded);
    EXPECT_TRUE(oMgr.m_sAsked.IsEmpty());
    // A style of another class is not used.
    oMgr.m_pStyle = &oOtherKind;
    EXPECT_EQ(&xTChoose2dElementStyle("Title"_xs, oEmbedded), &oEmbedded);
    // A manager that finds nothing also leads back to the embedded style.
    oMgr.m_pStyle = nullptr;
    EXPECT_EQ(&xTChoose2dElementStyle("Title"_xs, oEmbedded), &oEmbedded);
    xC2dElementDesc::SetStyleManager(nullptr);
}
} // namespace
