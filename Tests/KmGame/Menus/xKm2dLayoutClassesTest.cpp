// The game's layout classes: the label's stored form and its painting
// without a background, and the scrollable's height and pad direction.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUiDrawer.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Menus/xKm2dLabelDesc.h"
#include "Game/Menus/xKm2dScrollableClass.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/Support/xCookedTextureFile.h"
#include "Tests/Support/xRecording2dModule.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace
{
using xCKm2dLayoutClassesTest = xCKmMenuTest;

// A copy through the binary or the text form, null when it failed.
xCKm2dLabelDesc* xCopyThroughForm(xCKm2dLabelDesc const& label, bool binary)
{
    xISerializable* pCopy = nullptr;
    xCTString<char> sText;
    // The text is parsed only when writing it succeeded; on a failed write the && stops and pCopy
    // stays null.
    bool const bDone = binary ? xISerializable::CloneObject(label, pCopy)
                              : xISerializable::CopyToString(label, sText) && xISerializable::PasteFromString(sText, pCopy);
    // A non-null result belongs to the caller, who frees it through its metaclass. An object of
    // another type, or one left behind by a failed copy, is destroyed here in the same way, so a
    // null return leaves nothing to free.
    auto* const pTyped = bDone ? dynamic_cast<xCKm2dLabelDesc*>(pCopy) : nullptr;
    if (!pTyped && pCopy)
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    return pTyped;
}

// The three floats get distinct values that binary floats hold exactly (1/8, 1/4, 3/8), so they
// can be searched for in the text and compared with EXPECT_EQ after both round trips. They also
// differ from the defaults, so a copy that merely kept its defaults would fail.
TEST_F(xCKm2dLayoutClassesTest, TheLabelStoresTextureBlurAlphaThenHeightAndReadsThemBack)
{
    xCKm2dLabelDesc oLabel;
    EXPECT_EQ(oLabel.m_oBgTexture.GetPath(), "Interface/Text/TextBg.png"_xs);
    EXPECT_FLOAT_EQ(oLabel.m_fTextureBlurSize, 0.085f);
    EXPECT_FLOAT_EQ(oLabel.m_fTextureHeightOffset, 0.15f);
    EXPECT_FLOAT_EQ(oLabel.m_fTextureAlpha, 0.85f);
    oLabel.m_sIdentifier = "TEXT"_xs;
    oLabel.m_fTextureBlurSize = 0.125f;
    oLabel.m_fTextureAlpha = 0.25f;
    oLabel.m_fTextureHeightOffset = 0.375f;
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oLabel, sText));
    std::string const s(sText.Sz());
    size_t const uBlur = s.find("0.125"), uAlpha = s.find("0.25"), uHeight = s.find("0.375");
    // Checking the last position is enough: npos is the largest size_t, so a missing blur or alpha
    // value fails one of the two order checks below.
    ASSERT_NE(uHeight, std::string::npos) << s;
    EXPECT_LT(uBlur, uAlpha) << s;
    EXPECT_LT(uAlpha, uHeight) << s;
    for (bool bBinary : {false, true})
    {
        xCKm2dLabelDesc* const pCopy = xCopyThroughForm(oLabel, bBinary);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->m_sIdentifier, "TEXT"_xs);
        EXPECT_EQ(pCopy->m_fTextureBlurSize, 0.125f);
        EXPECT_EQ(pCopy->m_fTextureAlpha, 0.25f);
        EXPECT_EQ(pCopy->m_fTextureHeightOffset, 0.375f);
        EXPECT_EQ(pCopy->m_oBgTexture.GetPath(), "Interface/Text/TextBg.png"_xs);
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST_F(xCKm2dLayoutClassesTest, ALabelWithoutItsBackgroundDrawsItsTextOnly)
{
    xCKm2dLabelDesc oDesc;
    oDesc.m_sTempText = "abc"_xs;
    auto* pLabel = dynamic_cast<xCUILabel*>(oDesc.Create2dElement(*m_pDesktop));
    ASSERT_NE(pLabel, nullptr);
    // Create2dElement has to hook the painting to the label; with no handler the nine-slice check
    // below would pass without testing anything.
    ASSERT_FALSE(pLabel->m_oOnPaint.IsEmpty());
    pLabel->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
    pLabel->SetSize(100, 20, true);
    xCRecording2dModule oRecorder;
    xCUiDrawer oDrawer(&oRecorder);
    oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oRenderWindow);
    // No "Graphs" archive here: the nine slices never come, the text does.
    for (auto const& rList : oRecorder.m_vQuadLists)
        EXPECT_NE(rList.m_vQuads.size(), 9u);
    // Shows that the render reached the label, since an empty recording would satisfy the loop
    // above too.
    EXPECT_FALSE(oRecorder.m_vBatches.empty());
    pLabel->DestroyAndDelete();
}

// Each expected rectangle is the text box grown by 12 on all sides. For Left the text starts at
// (20, 30) and its box is 24 × 7 from (20, 32), two below the text's top, which gives (8, 20) to
// (56, 51). Centring moves this by (100 - 24) / 2 = 38 across and (20 - 10) / 2 = 5 down, right
// alignment by 76 and 10.
TEST_F(xCKm2dLayoutClassesTest, TheBackgroundIsANineSliceAroundTheTextWithTheBlurAsItsBorder)
{
    // A cooked 96 × 96 background of our own, which the label is pointed at.
    ASSERT_TRUE(xWriteCookedTexture(m_sRoot, "ui/Pictures/TextBg.png", 96, 96, 255));
    StartResources();
    // "abc" measures 24 × 10; on the 200-wide desktop the blur is 12 (12.5
    // truncated) and the height offset 3 (3.125), so the text box is 7 high.
    ASSERT_EQ(m_oFont.GetTextDimensions("abc", 1.0f), xCUInt2(24, 10));
    struct xSCase
    {
        // The same enum serves both axes: as the vertical value, Left means top and Right means
        // bottom.
        xEGfxAlign::Type m_eH, m_eV;
        xCVec2 m_v2Min, m_v2Max;
    };
    // The label's client box is 100 × 20 at (20, 30).
    xSCase const aCases[] = {{xEGfxAlign::Left, xEGfxAlign::Left, xCVec2(8, 20), xCVec2(56, 51)},
                             {xEGfxAlign::Center, xEGfxAlign::Center, xCVec2(46, 25), xCVec2(94, 56)},
                             {xEGfxAlign::Right, xEGfxAlign::Right, xCVec2(84, 30), xCVec2(132, 61)}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(int(rCase.m_eH));
        xCKm2dLabelDesc oDesc;
        oDesc.m_sTempText = "abc"_xs;
        oDesc.m_oBgTexture = xCTResourceRef<xCTexture>("ui"_xs, "Pictures/TextBg.png"_xs);
        oDesc.m_fTextureBlurSize = 0.0625f;
        oDesc.m_fTextureHeightOffset = 0.015625f;
        oDesc.m_fTextureAlpha = 0.5f;
        auto* pLabel = dynamic_cast<xCUILabel*>(oDesc.Create2dElement(*m_pDesktop));
        ASSERT_NE(pLabel, nullptr);
        pLabel->SetFont(xCTResourcePtr<xCFont>(&m_oFont));
        pLabel->SetSize(100, 20, true);
        pLabel->SetPosition(xCInt2(20, 30));
        pLabel->SetTextHAlign(rCase.m_eH);
        pLabel->SetTextVAlign(rCase.m_eV);
        // The expected rectangles assume a client area as large as the window, so the test stops
        // here if a border took some of it.
        ASSERT_EQ(pLabel->GetClientSize(), xCInt2(100, 20));
        // A new recorder for each case keeps the previous case's quads out of the search below;
        // pSlices points into it and is valid only while it lives.
        xCRecording2dModule oRecorder;
        xCUiDrawer oDrawer(&oRecorder);
        oDrawer.RenderDesktopToView(*m_pDesktop, xCTResourcePtr<xCGfxView>(), &m_oRenderWindow);
        xCRecording2dModule::xSQuadList const* pSlices = nullptr;
        for (auto const& rList : oRecorder.m_vQuadLists)
            if (rList.m_vQuads.size() == 9u)
                pSlices = &rList;
        ASSERT_NE(pSlices, nullptr) << "no nine-slice drawn";
        ASSERT_NE(pSlices->m_pTexture, nullptr);
        EXPECT_EQ(pSlices->m_pTexture->GetDimensions(), xCUInt2(96, 96));
        std::vector<xC2dUvRect> const& v = pSlices->m_vQuads;
        // Of the nine slices, 0 is the top left corner, 4 the middle and 8 the bottom right
        // corner.
        EXPECT_EQ(v[0].m_v2Min, rCase.m_v2Min);
        EXPECT_EQ(v[8].m_v2Max, rCase.m_v2Max);
        // Corners of the blur's size, the middle stretched over the rest.
        EXPECT_EQ(v[0].m_v2Max, rCase.m_v2Min + xCVec2(12, 12));
        EXPECT_EQ(v[8].m_v2Min, rCase.m_v2Max - xCVec2(12, 12));
        EXPECT_EQ(v[4].m_v2Min, rCase.m_v2Min + xCVec2(12, 12));
        EXPECT_EQ(v[4].m_v2Max, rCase.m_v2Max - xCVec2(12, 12));
        for (xC2dUvRect const& rQuad : v)
            EXPECT_FLOAT_EQ(rQuad.m_oColor.m_fA, 0.5f);
        EXPECT_FALSE(oRecorder.m_vBatches.empty()) << "and the text";
        // The label leaves the desktop before the next case, whose render would otherwise draw
        // both labels.
        pLabel->DestroyAndDelete();
    }
    // The background's entry goes with this test's archives: no later test may find it cached.
    g_oLibraryManager.ForceFlushDynamicAndFileResources();
}

// Here the border lies inside the given rectangle instead of growing out of it as the label's
// does: the first corner spans (10, 20) to (11, 21) and the last (59, 49) to (60, 50).
TEST_F(xCKm2dLayoutClassesTest, TheScenesTextBackgroundIsANineSliceOverExactlyItsRectangle)
{
    ASSERT_TRUE(xWriteCookedTexture(m_sRoot, "Graphs/Interface/Text/TextBg.png", 96, 96, 255));
    StartResources();
    g_oKmTextBgTexture.Load();
    ASSERT_NE(g_oKmTextBgTexture.Get(), nullptr);
    m_oGame.PostModuleInitialization();
    ASSERT_EQ(m_oGame.GetDesktop(), m_pDesktop);
    {
        // The inner block ends the scene, drawer and recorder before the texture is unloaded and
        // the library flushed.
        xCKmGameScene oScene;
        oScene._SetGame(m_oGame);
        xCRecording2dModule oRecorder;
        xCUiDrawer oDrawer(&oRecorder);
        // Corners of 200 x 0.0075 = 1.5, so 1 pixel, over (10, 20) to (60, 50).
        oScene.DrawTextBgTexture(oDrawer, xCIntRect(10, 20, 50, 30), 0.5f);
        xCRecording2dModule::xSQuadList const* pSlices = nullptr;
        for (auto const& rList : oRecorder.m_vQuadLists)
            if (rList.m_vQuads.size() == 9u)
                pSlices = &rList;
        ASSERT_NE(pSlices, nullptr) << "no nine-slice drawn";
        std::vector<xC2dUvRect> const& v = pSlices->m_vQuads;
        EXPECT_EQ(v[0].m_v2Min, xCVec2(10, 20));
        EXPECT_EQ(v[0].m_v2Max, xCVec2(11, 21));
        EXPECT_EQ(v[8].m_v2Min, xCVec2(59, 49));
        EXPECT_EQ(v[8].m_v2Max, xCVec2(60, 50));
        for (xC2dUvRect const& rQuad : v)
            EXPECT_FLOAT_EQ(rQuad.m_oColor.m_fA, 0.5f);
        oScene._ClearGame();
    }
    g_oKmTextBgTexture.Unload();
    g_oLibraryManager.ForceFlushDynamicAndFileResources();
}

// The expected height is that of the label's wrapped text plus its y position of 7, and 0 when no
// child named PANEL_TEXT is a label. The label's own height of 10 does not count.
TEST_F(xCKm2dLayoutClassesTest, TheScrolledHeightComesFromAPanelTextLabelOnly)
{
    xCKm2dScrollableClass oScroll;
    xCUIWindow& rContent = *m_pDesktop->AddWindow();
    EXPECT_EQ(oScroll.ComputeScrolledContentHeight(rContent), 0) << "no PANEL_TEXT";
    xCUIWindow& rPlain = *rContent.AddWindow();
    rPlain.SetIdentifier("PANEL_TEXT"_xs);
    EXPECT_EQ(oScroll.ComputeScrolledContentHeight(rContent), 0) << "not a label";
    // Renamed so that the label added next is the only child with the searched name.
    rPlain.SetIdentifier("OTHER"_xs);
    xCUILabel& rLabel = *rContent.AddLabel("abc abc abc"_xs, false);
    rLabel.SetIdentifier("PANEL_TEXT"_xs);
    rLabel.SetFont(xCTResourcePtr<xCFont>(&m_oFont));
    // Three words of 24 pixels cannot fit in a width of 40, so the text has to wrap; a single line
    // would be 10 high.
    rLabel.SetSize(40, 10, true);
    rLabel.SetPosition(xCInt2(0, 7));
    EXPECT_EQ(oScroll.ComputeScrolledContentHeight(rContent), rLabel.ComputeHeightFromWrappedText() + 7);
    EXPECT_GT(rLabel.ComputeHeightFromWrappedText(), 10) << "wrapped over lines";

    // The move keys scroll the other way round.
    xCInputKeyAction& rUp = xKmGetKeyAction(xSKmKeyActions::eMoveUp);
    // A forced press holds for one update: the first gives -1 for the up key, and the next,
    // without a new press, gives 0.
    rUp.ForcePress();
    rUp.Update(m_oTime);
    EXPECT_EQ(oScroll.GetPadDirection().m_fY, -1.0f);
    m_oTime.Increment(0.1f);
    rUp.Update(m_oTime);
    EXPECT_EQ(oScroll.GetPadDirection().m_fY, 0.0f);
}
} // namespace

namespace
{
// The class fuzz target makes, saves and loads every creatable serialisable
// class: the game's label, scrollable and preloader are among them, and
// their default objects save in both forms.
TEST(xKmMenuClasses, TheLabelScrollableAndPreloaderAreCreatableAndSaveInBothForms)
{
    // This test has no fixture, so it starts reflection itself before it asks for a metaclass.
    xStartReflectionForTests();
    xIMetaClass const* const pSerializable = xCTRegisterClass<xISerializable>::MetaClass();
    for (char const* szName : {"xCKm2dLabelDesc", "xCKm2dScrollableClass", "xCKmPreloadGo"})
    {
        xIMetaClass* const pMeta = xCMetaClassLister::GrabInstance().FindMetaClassByName(szName);
        ASSERT_NE(pMeta, nullptr) << szName;
        // Being a child of xISerializable is what allows the static_cast of the new object below.
        EXPECT_TRUE(!pMeta->IsAbstract() && pMeta->CanCreateObjects() && pMeta->IsChildOfClass(*pSerializable))
            << szName;
        auto* const pObject = static_cast<xISerializable*>(pMeta->CreateObject());
        xCTString<char> sText;
        EXPECT_TRUE(xISerializable::CopyToString(*pObject, sText)) << szName;
        xISerializable* pCopy = nullptr;
        EXPECT_TRUE(xISerializable::CloneObject(*pObject, pCopy)) << szName;
        if (pCopy)
            pCopy->GetMetaClass()->DestroyObject(pCopy);
        pMeta->DestroyObject(pObject);
    }
}
} // namespace
