// The element kinds: the button's press and navigation, the anim picture's
// frame setters, the label's and split picture's older stored forms, the
// fixed texture arrays, the picture's aspect ratio in cooked files, and
// what each kind builds.
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/x2dAnimPictureDesc.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dScrollBarDesc.h"
#include "Common/UI/Layouts/xUICircularGaugeDesc.h"
#include "Common/UI/Layouts/xUIGaugeDesc.h"
#include "Common/UI/Layouts/xUISplitPictureDesc.h"
#include "Common/UI/xUIAnimPicture.h"
#include "Common/UI/xUICircularGauge.h"
#include "Common/UI/xUIGauge.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIScrollBar.h"
#include "Common/UI/xUISplitPicture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/UI/Layouts/x2dLayoutFixtures.h"
#include "Tests/UI/xUITestDesktop.h"

#include <gtest/gtest.h>

namespace
{
// The class infos a reader would have met, with one class at an older minor.
void xSetLoadedMinor(xISerializer& serializer, xIMetaClass const& leaf, xUInt32 classId, xUInt16 minor)
{
    // The list belongs to the serializer and is taken by reference, so the entries added here are
    // seen by its later loads. They go in from the leaf up through its super classes, one entry
    // per class.
    xCTVector<xCMetaClassSaveInfo>& rInfos = serializer.GrabClassSaveInfos();
    for (xIMetaClass const* pClass = &leaf; pClass; pClass = pClass->GetSuperClass())
    {
        // Each entry starts with the class's present version, and just the class whose id matches
        // gets the older minor. If classId is not in the chain, no entry is changed and the load
        // runs as for a current file.
        xCMetaClassSaveInfo& rInfo = rInfos.AddCopy(xCMetaClassSaveInfo(*pClass));
        if (pClass->GetId() == classId)
            rInfo.m_uVersionMin = minor;
    }
}

// Counts the element events and keeps the data of the last one, so a test can tell "not raised"
// (count unchanged) from "raised with the wrong values".
struct xSEventRecorder
{
    void OnEvent(xC2dElementEvent& event)
    {
        ++m_iCount;
        m_sId = event.GetId();
        m_fX = event.m_fX;
        m_fY = event.m_fY;
    }
    // The call carries this recorder's address, so the recorder has to stay alive and in place for
    // as long as an element may still raise the call.
    xC2dElementDesc::xCElementCall Call() { return xC2dElementDesc::xCElementCall(this, &xSEventRecorder::OnEvent); }
    int m_iCount = 0;
    xCTString<char> m_sId;
    // Starts at -1, outside the 0 to 1 range of the element coordinates, so a press that was never
    // recorded cannot pass for one at an edge.
    float m_fX = -1.0f;
    float m_fY = -1.0f;
};

// Takes the desktop and the time from the base fixture for tests that build real windows. The
// tests that need no desktop use the suite name without "Test", since gtest refuses to mix TEST
// and TEST_F in one suite.
class x2dElementKindsTest : public xCUITestDesktop
{
};

// Builds two buttons that differ in their identifier and text, then compares the widgets before
// and after a call is bound. The windows exist only after Build, so the GetWindow calls have to
// follow it.
TEST_F(x2dElementKindsTest, AButtonWithAnIdentifierIsNavigableAndRaisesOnlyWithACall)
{
    xC2dElementDesc oRoot;
    oRoot.m_fPosX = oRoot.m_fPosY = 0.0f;
    oRoot.m_fSizeX = oRoot.m_fSizeY = 1.0f;
    auto* pNamed = new xC2dButtonDesc();
    pNamed->m_sIdentifier = "play"_xs;
    pNamed->m_sTempText = "Play"_xs;
    pNamed->m_fRotation = 0.25f;
    oRoot.AddChild(*pNamed);
    auto* pPlain = new xC2dButtonDesc();
    oRoot.AddChild(*pPlain);
    oRoot.Build(*m_pDesktop);
    oRoot.Update(m_oTime);

    // The cast gives null both for a missing window and for a widget of another class, so this one
    // assertion covers both before the pointer is used.
    auto* pButton = dynamic_cast<xCUIPictureButton*>(pNamed->GetWindow());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->GetTitle(), "Play"_xs);
    EXPECT_EQ(pButton->GetAngle(), 0.25f);
    EXPECT_TRUE(pButton->HasFlags(xCUIWindow::eFlagPadNavigable));
    EXPECT_TRUE(pButton->m_bCursorChange);
    EXPECT_TRUE(pButton->m_bHighlightFollowsFocus);
    EXPECT_FALSE(pButton->HasFlags(xCUIWindow::eFlagClipChildren));
    // No call bound: pressing it raises nothing (and does not crash).
    pButton->ForcePress();

    auto* pPlainButton = dynamic_cast<xCUIPictureButton*>(pPlain->GetWindow());
    ASSERT_NE(pPlainButton, nullptr);
    // Nothing but the missing identifier accounts for these differences: without one the button is
    // left out of pad navigation, does not change the cursor and has no click handler at all.
    EXPECT_FALSE(pPlainButton->HasFlags(xCUIWindow::eFlagPadNavigable));
    EXPECT_FALSE(pPlainButton->m_bCursorChange);
    EXPECT_TRUE(pPlainButton->m_oOnClick.IsEmpty());

    // Bound: the press at the centre raises the identifier and (0.5, 0.5);
    // the unnamed button stays silent although the empty id bound it too.
    xSEventRecorder oRecorder;
    // Bound on the root, the call has to travel down to the buttons. The earlier ForcePress came
    // before this line, so the count of 1 below stems from the second press alone.
    oRoot.SetCall(oRecorder.Call(), ""_xs, true);
    pButton->ForcePress();
    EXPECT_EQ(oRecorder.m_iCount, 1);
    EXPECT_EQ(oRecorder.m_sId, "play"_xs);
    EXPECT_FLOAT_EQ(oRecorder.m_fX, 0.5f);
    EXPECT_FLOAT_EQ(oRecorder.m_fY, 0.5f);
    // The count was 1 after the named button's press and has to stay 1 here. A raise with an empty
    // identifier would make it 2.
    pPlainButton->ForcePress();
    EXPECT_EQ(oRecorder.m_iCount, 1);

    // Without a text the short name falls back to the name of the kind. The same string is passed
    // twice on purpose: BuildShortName has to replace its content, as appending would give "2D
    // ButtonQuit".
    xCTString<char> sName;
    pPlain->BuildShortName(sName);
    EXPECT_EQ(sName, "2D Button"_xs);
    pPlain->m_sTempText = "Quit"_xs;
    pPlain->BuildShortName(sName);
    EXPECT_EQ(sName, "Quit"_xs);
    // Torn down by hand before the locals go out of scope: oRecorder was declared after oRoot and
    // is destroyed first, while the button's call still points at it.
    oRoot.Destroy(false);
}

// Checks the rule start <= loop <= end <= last cell of the grid, first through a run of setter
// calls and then case by case from a fixed state.
TEST(x2dElementKinds, AnimPictureFramesStayInTheGrid)
{
    xStartReflectionForTests();
    xC2dAnimPictureDesc oDesc;
    // A 4 × 2 grid has 8 cells, so 7 is the last valid frame. The end is raised before the start
    // and the loop, because both are clamped to it: against a lower end, 2 and 5 would be pulled
    // down.
    oDesc.Ui_SetGridSize(xCUInt2(4, 2));
    oDesc.Ui_SetEndFrame(7);
    oDesc.Ui_SetStartFrame(2);
    oDesc.Ui_SetStartLoopFrame(5);
    EXPECT_EQ(oDesc.Ui_GetStartFrame(), 2u);
    EXPECT_EQ(oDesc.Ui_GetStartLoopFrame(), 5u);
    EXPECT_EQ(oDesc.Ui_GetEndFrame(), 7u);
    // Shrinking to 2 × 2 leaves frames 0 to 3. The end drops from 7 to 3 and takes the loop frame
    // from 5 to 3 with it, while the start at 2 still fits and stays.
    oDesc.Ui_SetGridSize(xCUInt2(2, 2));
    EXPECT_EQ(oDesc.Ui_GetEndFrame(), 3u);
    EXPECT_EQ(oDesc.Ui_GetStartFrame(), 2u);
    EXPECT_EQ(oDesc.Ui_GetStartLoopFrame(), 3u);
    // The debug frame is clamped in the same way: 5 becomes 3, and 1 is kept. The end frame and
    // the last cell are both 3 here, so this does not tell which of the two is the limit.
    oDesc.Ui_SetDebugFrame(5);
    EXPECT_EQ(oDesc.Ui_GetDebugFrame(), 3u);
    oDesc.Ui_SetDebugFrame(1);
    EXPECT_EQ(oDesc.Ui_GetDebugFrame(), 1u);

    struct xSCase
    {
        char const* m_szWhat;
        // A pointer to the setter lets one table drive all three setters; m_uStart, m_uLoop and
        // m_uEnd are the frames expected after the call.
        void (xC2dAnimPictureDesc::*m_pSet)(unsigned);
        unsigned m_uValue;
        unsigned m_uStart, m_uLoop, m_uEnd;
    };
    // From start 1, loop 2, end 3 in a 2 × 2 grid.
    xSCase const aCases[] = {
        {"end past the grid", &xC2dAnimPictureDesc::Ui_SetEndFrame, 9, 1, 2, 3},
        {"end below the start", &xC2dAnimPictureDesc::Ui_SetEndFrame, 0, 0, 0, 0},
        {"start past the end", &xC2dAnimPictureDesc::Ui_SetStartFrame, 9, 3, 3, 3},
        {"start past the loop", &xC2dAnimPictureDesc::Ui_SetStartFrame, 3, 3, 3, 3},
        {"loop below the start", &xC2dAnimPictureDesc::Ui_SetStartLoopFrame, 0, 1, 1, 3},
        {"loop past the end", &xC2dAnimPictureDesc::Ui_SetStartLoopFrame, 9, 1, 3, 3},
    };
    // The cases show which frame gives way. Moving the end or the start drags the others along:
    // end 0 pulls start and loop to 0, and start 9 is cut to 3 and pushes the loop up to 3. The
    // loop frame moves nothing else: 0 is raised to the start at 1, and 9 is cut to the end at 3.
    for (xSCase const& c : aCases)
    {
        // The fields are written directly, not through the setters, so each case starts from the
        // same 1, 2, 3 and no clamping from the case before can leak in.
        oDesc.m_u2GridSize = xCUInt2(2, 2);
        oDesc.m_uStartFrame = 1;
        oDesc.m_uStartLoopFrame = 2;
        oDesc.m_uEndFrame = 3;
        (oDesc.*c.m_pSet)(c.m_uValue);
        EXPECT_EQ(oDesc.m_uStartFrame, c.m_uStart) << c.m_szWhat;
        EXPECT_EQ(oDesc.m_uStartLoopFrame, c.m_uLoop) << c.m_szWhat;
        EXPECT_EQ(oDesc.m_uEndFrame, c.m_uEnd) << c.m_szWhat;
    }
    // A zero grid counts as one cell.
    oDesc.Ui_SetGridSize(xCUInt2(0, 0));
    // The last frame is the cell count minus one. With the grid raised to 1 × 1 that is 0, whereas
    // a count of zero would wrap around in unsigned arithmetic.
    EXPECT_EQ(oDesc.m_u2GridSize, xCUInt2(1, 1));
    EXPECT_EQ(oDesc.m_uEndFrame, 0u);
}

// What an editor or level logic reaches by member id: the reference
// properties write through their setters (so the loaded resource is let go),
// the rectangles copy all four floats, and the frame rate keeps its minimum.
TEST(x2dElementKinds, ReflectedFieldsReachTheKindsThroughTheirSetters)
{
    // Has to come first: the class pointers read below are filled in by the registration, and the
    // assertions stop the test if they are still null.
    xStartReflectionForTests();
    xIMetaClass const* const pButtonClass = xCTRegisterClass<xC2dButtonDesc>::ms_pMetaClass;
    xIMetaClass const* const pAnimClass = xCTRegisterClass<xC2dAnimPictureDesc>::ms_pMetaClass;
    ASSERT_NE(pButtonClass, nullptr);
    ASSERT_NE(pAnimClass, nullptr);
    // Looks a field up by its member id. The casts are not checked at run time, so the id has to
    // be that of a field. An unknown id comes back as null, which a static_cast leaves null, so
    // callers assert on the result.
    auto Field = [](xIMetaClass const* owner, xUInt32 id) {
        return static_cast<xIMetaField const*>(static_cast<xCMetaClass const*>(owner)->FindMember(id, false));
    };

    // The font property's type is the font reference class: (17615505, 5730).
    xIMetaField const* const pFont = Field(pButtonClass, 239195315u);
    ASSERT_NE(pFont, nullptr);
    xIMetaType const* const pFontRef = xCTRegisterClass<xCTResourceRef<xCFont>>::MetaClass();
    ASSERT_NE(pFontRef, nullptr);
    EXPECT_EQ(pFont->GetValueType(), pFontRef);
    auto const* pFontRefClass = static_cast<xIResourceRefMetaClass const*>(pFontRef);
    // These are the two numbers above in hexadecimal: 0x010CCA91 is 17615505 and 0x1662 is 5730.
    EXPECT_EQ(pFontRefClass->GetId(), 0x010CCA91u);
    EXPECT_EQ(pFontRefClass->GetResourceClassId(), 0x1662u);
    EXPECT_TRUE(pFontRef->IsKindOf(*xTGetMetaClassOf<xCResourceRef>()));

    xC2dButtonDesc oButton;
    xCTResourceRef<xCFont> rrFont(xCResourceRef("Fonts"_xs, "menu.fnt"_xs, xCTRegisterClass<xCFont>::ms_pMetaClass));
    xCVariant oValue;
    oValue.Construct(&rrFont, *pFontRef, false);
    // Written through the reflected field but checked with the ordinary getter, then read back
    // through the field, so both directions have to reach the same member.
    EXPECT_TRUE(pFont->SetValue(&oButton, oValue, xCt::uMax, 0));
    EXPECT_TRUE(oButton.Ui_GetFont() == rrFont);
    xCVariant oRead;
    pFont->_GetValue(&oButton, oRead, xCt::uMax, 0);
    // GetPtr is dereferenced on the next line, so an empty variant has to end the test here.
    ASSERT_FALSE(oRead.IsEmpty());
    EXPECT_TRUE(*oRead.GetPtr<xCTResourceRef<xCFont>>() == rrFont);

    // Pairs a member id with the getter that has to show the value written through it.
    struct xSPictureCase
    {
        xUInt32 m_u32Id;
        xCTResourceRef<xCTexture> const& (xC2dButtonDesc::*m_pGet)() const;
    };
    // Both passes write the same path, yet crossed ids would still show: the hover picture is not
    // set until the second pass, so a getter that looks at the wrong one finds no match.
    for (xSPictureCase const& c : {xSPictureCase{239195318u, &xC2dButtonDesc::Ui_GetPic},
                                   xSPictureCase{239195319u, &xC2dButtonDesc::Ui_GetPicHover}})
    {
        xIMetaField const* const pPicture = Field(pButtonClass, c.m_u32Id);
        ASSERT_NE(pPicture, nullptr) << c.m_u32Id;
        xCTResourceRef<xCTexture> rrPicture(
            xCResourceRef("Ui"_xs, "b.tga"_xs, xCTRegisterClass<xCTexture>::ms_pMetaClass));
        xCVariant oPicture;
        oPicture.Construct(&rrPicture, *pPicture->GetValueType(), false);
        EXPECT_TRUE(pPicture->SetValue(&oButton, oPicture, xCt::uMax, 0)) << c.m_u32Id;
        EXPECT_TRUE((oButton.*c.m_pGet)() == rrPicture) << c.m_u32Id;
    }

    xIMetaField const* const pUvs = Field(pButtonClass, 239195321u);
    ASSERT_NE(pUvs, nullptr);
    // Four different numbers, so a float that is skipped or swapped in the copy changes the
    // result. All are exact binary fractions, which makes the plain comparison valid.
    xCFloatRect oUvs(xCVec2(0.25f, 0.5f), xCVec2(0.125f, 0.0625f));
    xCVariant oRect;
    oRect.Construct(&oUvs, *xTGetMetaClassOf<xCFloatRect>(), false);
    EXPECT_TRUE(pUvs->SetValue(&oButton, oRect, xCt::uMax, 0));
    EXPECT_EQ(oButton.m_oPictureUvsHover, oUvs);
    // The normal rectangle has to keep its default, which shows that the id leads to the hover
    // rectangle alone.
    EXPECT_EQ(oButton.m_oPictureUvs, xCFloatRect::Unit);
    xIMetaField const* const pText = Field(pButtonClass, 239195310u);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetValueType(), xTGetMetaClassOf<xCLocalSentence>());

    // The anim picture's grid goes through its setter, which keeps the frames in it.
    xC2dAnimPictureDesc oAnim;
    oAnim.Ui_SetGridSize(xCUInt2(4, 2));
    oAnim.Ui_SetEndFrame(7);
    xIMetaField const* const pGrid = Field(pAnimClass, 240156343u);
    ASSERT_NE(pGrid, nullptr);
    // The end frame was 7 in the 4 × 2 grid. A bare write to the field would leave it there, while
    // the setter brings it down to 3, the last cell of 2 × 2.
    xCUInt2 u2Grid(2, 2);
    xCVariant oGrid;
    oGrid.Construct(&u2Grid, *xTGetMetaClassOf<xCUInt2>(), false);
    EXPECT_TRUE(pGrid->SetValue(&oAnim, oGrid, xCt::uMax, 0));
    EXPECT_EQ(oAnim.m_uEndFrame, 3u);
    xIMetaField const* const pAnimPicture = Field(pAnimClass, 239194340u);
    ASSERT_NE(pAnimPicture, nullptr);
    EXPECT_EQ(pAnimPicture->GetLabel(), "Picture"_xs);
    // A rate of 0 or below would divide by zero in the widget: the minimum holds.
    xIMetaField const* const pFps = Field(pAnimClass, 239194347u);
    ASSERT_NE(pFps, nullptr);
    // SetValue still returns true for both rates: a value below the minimum is raised to it, not
    // refused.
    for (float fRate : {0.0f, -5.0f})
    {
        float fValue = fRate;
        xCVariant oFps;
        oFps.Construct(&fValue, *xTGetMetaClassOf<float>(), false);
        EXPECT_TRUE(pFps->SetValue(&oAnim, oFps, xCt::uMax, 0));
        EXPECT_EQ(oAnim.m_fFps, 0.0000001f) << fRate;
    }
}

// Puts one element of each of seven kinds under a root, sends the tree through both stored forms
// and compares the fields that were set. A field that is not stored or not read back shows up as
// its default.
TEST(x2dElementKinds, EveryKindReadsBackItsFields)
{
    xStartReflectionForTests();
    xC2dElementDesc oRoot;
    auto* pButton = new xC2dButtonDesc();
    pButton->m_sIdentifier = "b"_xs;
    pButton->m_sTempText = "Go"_xs;
    pButton->m_fTextZoom = 0.5f;
    pButton->m_oPictureColorHover = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    pButton->m_oPictureUvsHover = xCFloatRect(0.5f, 0.0f, 0.5f, 1.0f);
    oRoot.AddChild(*pButton);
    auto* pAnim = new xC2dAnimPictureDesc();
    // Set without the setters, so the numbers have to agree by themselves: 3 × 2 gives frames 0 to
    // 5, and loop 2 and end 4 lie within them.
    pAnim->m_u2GridSize = xCUInt2(3, 2);
    pAnim->m_uStartLoopFrame = 2;
    pAnim->m_uEndFrame = 4;
    pAnim->m_fFps = 24.0f;
    oRoot.AddChild(*pAnim);
    auto* pLabel = new xC2dLabelDesc();
    pLabel->m_sTempText = "Hello"_xs;
    pLabel->m_oTextStyle.m_fTextSize = 0.05f;
    pLabel->m_sStyleName = "title"_xs;
    oRoot.AddChild(*pLabel);
    auto* pBar = new xC2dScrollBarDesc();
    pBar->m_i32Orientation = 0;
    oRoot.AddChild(*pBar);
    auto* pSplit = new xCUISplitPictureDesc();
    pSplit->m_oStyle.m_u2Tiles = xCUInt2(2, 3);
    pSplit->m_sStyleName = "frame"_xs;
    oRoot.AddChild(*pSplit);
    auto* pGauge = new xCUIGaugeDesc();
    pGauge->m_aoColors[2] = xCColor(0.0f, 1.0f, 0.0f, 1.0f);
    oRoot.AddChild(*pGauge);
    auto* pCircle = new xCUICircularGaugeDesc();
    pCircle->m_oColorRamp.SetOrInsertAt(0.5f, xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    oRoot.AddChild(*pCircle);

    for (bool bBinary : {false, true})
    {
        xC2dElementDesc* const pCopy = xTestCopyThroughForm(oRoot, bBinary);
        ASSERT_NE(pCopy, nullptr) << bBinary;
        xExpectSameLayout(oRoot, *pCopy);
        // The children are picked by index and cast without a check, so the order of the AddChild
        // calls above matters: button, anim picture, label, scroll bar, split picture, gauge,
        // circular gauge. A new kind belongs at the end, or the indices have to move with it.
        auto const& rKids = pCopy->GetChildren();
        auto const& rB = static_cast<xC2dButtonDesc const&>(*rKids[0]);
        EXPECT_EQ(rB.m_sTempText, "Go"_xs);
        EXPECT_EQ(rB.m_fTextZoom, 0.5f);
        EXPECT_EQ(rB.m_oPictureColorHover, pButton->m_oPictureColorHover);
        EXPECT_EQ(rB.m_oPictureUvsHover, pButton->m_oPictureUvsHover);
        auto const& rA = static_cast<xC2dAnimPictureDesc const&>(*rKids[1]);
        EXPECT_EQ(rA.m_u2GridSize, xCUInt2(3, 2));
        EXPECT_EQ(rA.m_uStartLoopFrame, 2u);
        EXPECT_EQ(rA.m_uEndFrame, 4u);
        EXPECT_EQ(rA.m_fFps, 24.0f);
        auto const& rL = static_cast<xC2dLabelDesc const&>(*rKids[2]);
        EXPECT_EQ(rL.m_sTempText, "Hello"_xs);
        EXPECT_EQ(rL.m_oTextStyle.m_fTextSize, 0.05f);
        EXPECT_EQ(rL.m_sStyleName, "title"_xs);
        EXPECT_EQ(static_cast<xC2dScrollBarDesc const&>(*rKids[3]).m_i32Orientation, 0);
        auto const& rS = static_cast<xCUISplitPictureDesc const&>(*rKids[4]);
        EXPECT_EQ(rS.m_oStyle.m_u2Tiles, xCUInt2(2, 3));
        EXPECT_EQ(rS.m_sStyleName, "frame"_xs);
        EXPECT_EQ(static_cast<xCUIGaugeDesc const&>(*rKids[5]).m_aoColors[2], pGauge->m_aoColors[2]);
        auto const& rC = static_cast<xCUICircularGaugeDesc const&>(*rKids[6]);
        // Sampled at exactly the position of the inserted key, where the ramp gives the key's own
        // colour and not a blend with its neighbours.
        EXPECT_EQ(rC.m_oColorRamp.EvalAt(0.5f), xCColor(0.0f, 0.0f, 1.0f, 1.0f));
        // Each pass gets a new tree that the test has to free; it goes through the meta class of
        // the object that was returned.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST(x2dElementKinds, OlderLabelsAndSplitPicturesFillTheirEmbeddedStyle)
{
    xStartReflectionForTests();
    xC2dLabelDesc oLabel;
    oLabel.m_sTempText = "Old"_xs;
    oLabel.m_oTextStyle.m_oColor = xCColor(1.0f, 0.5f, 0.0f, 1.0f);
    oLabel.m_oTextStyle.m_fTextSize = 0.04f;
    oLabel.m_oTextStyle.m_uHAlign = 2;
    oLabel.m_oTextStyle.m_uVAlign = 0;
    oLabel.m_oTextStyle.m_bJustify = true;
    // Set just so that its loss can be seen: none of the minors below carries a style name,
    // whereas the current form does.
    oLabel.m_sStyleName = "dropped"_xs;
    struct xSCase
    {
        xUInt16 m_uMinor;
        unsigned m_uHAlign, m_uVAlign;
        bool m_bJustify;
    };
    // Minor 0 knows no alignment or justification, so the loaded label shows 1, 1 and false
    // although 2, 0 and true were set. Minors 2 and 3 bring the set values back. Text, colour and
    // size survive in all three.
    xSCase const aCases[] = {{0, 1, 1, false}, {2, 2, 0, true}, {3, 2, 0, true}};
    for (xSCase const& c : aCases)
        for (bool bBinary : {false, true})
        {
            xC2dLabelDesc* pLoaded = nullptr;
            {
                // The inner block limits the forced minor to the copy, so the comparisons and the
                // next round run with the class's normal version again.
                xCTestForcedMinor const oForced(xCTRegisterClass<xC2dLabelDesc>::ms_pMetaClass, c.m_uMinor);
                pLoaded = xTestCopyThroughForm(oLabel, bBinary);
            }
            ASSERT_NE(pLoaded, nullptr) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_sTempText, "Old"_xs);
            EXPECT_EQ(pLoaded->m_oTextStyle.m_oColor, oLabel.m_oTextStyle.m_oColor);
            EXPECT_EQ(pLoaded->m_oTextStyle.m_fTextSize, 0.04f);
            EXPECT_EQ(pLoaded->m_oTextStyle.m_uHAlign, c.m_uHAlign) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_oTextStyle.m_uVAlign, c.m_uVAlign) << c.m_uMinor;
            EXPECT_EQ(pLoaded->m_oTextStyle.m_bJustify, c.m_bJustify) << c.m_uMinor;
            EXPECT_TRUE(pLoaded->m_sStyleName.IsEmpty());
            delete pLoaded;
        }

    // All of these differ in what the older forms can hold: the border is there from minor 1 on,
    // the source border from minor 2, and the tile count and the colour in neither.
    xCUISplitPictureDesc oSplit;
    oSplit.m_oStyle.m_i2SourceBorder = xCInt2(5, 7);
    oSplit.m_oStyle.m_oBorder.m_bAbsolute = true;
    oSplit.m_oStyle.m_oBorder.m_fX = 0.1f;
    oSplit.m_oStyle.m_u2Tiles = xCUInt2(4, 4);
    oSplit.m_oStyle.m_oColor = xCColor(0.0f, 0.0f, 1.0f, 1.0f);
    for (xUInt16 uMinor : {xUInt16(1), xUInt16(2)})
        for (bool bBinary : {false, true})
        {
            xCUISplitPictureDesc* pLoaded = nullptr;
            {
                xCTestForcedMinor const oForced(xCTRegisterClass<xCUISplitPictureDesc>::ms_pMetaClass, uMinor);
                pLoaded = xTestCopyThroughForm(oSplit, bBinary);
            }
            ASSERT_NE(pLoaded, nullptr) << uMinor;
            // A fresh style supplies the expected values for what the old form lacks, so the test
            // does not have to repeat the default numbers.
            xCUISplitPictureStyle const oDefaults;
            EXPECT_EQ(pLoaded->m_oStyle.m_i2SourceBorder, uMinor >= 2 ? xCInt2(5, 7) : oDefaults.m_i2SourceBorder);
            EXPECT_EQ(pLoaded->m_oStyle.m_oBorder, oSplit.m_oStyle.m_oBorder);
            EXPECT_EQ(pLoaded->m_oStyle.m_u2Tiles, oDefaults.m_u2Tiles);
            EXPECT_EQ(pLoaded->m_oStyle.m_oColor, oDefaults.m_oColor);
            delete pLoaded;
        }
}

// Stores arrays of four and of two references and loads each into an array of three, so the stored
// count is once above and once below the fixed size.
TEST(x2dElementKinds, TextureArraysDropTheSurplusAndKeepTheMissing)
{
    xStartReflectionForTests();
    xIMetaClass const* const pTexture = xCTRegisterClass<xCTexture>::ms_pMetaClass;
    xCTResourceRef<xCTexture> aStored[4];
    for (unsigned i = 0; i < 4; ++i)
    {
        xCTString<char> sPath;
        sPath.Print("t%u.png", i);
        aStored[i].Set("ui"_xs, sPath, pTexture);
    }

    xCTestRecordSerializer oFour(true);
    ASSERT_TRUE((xSTSerialize<xCTResourceRef<xCTexture>[4]>::Serialize(oFour, aStored, "")));
    oFour.StartLoading();
    xCTResourceRef<xCTexture> aHeld[3];
    ASSERT_TRUE((xSTSerialize<xCTResourceRef<xCTexture>[3]>::Serialize(oFour, aHeld, "")));
    // The fourth reference has no place in the array but still has to be read past. Left in the
    // stream, it would be taken for the start of whatever follows.
    EXPECT_TRUE(oFour.IsAtEnd());
    EXPECT_EQ(aHeld[2].GetPath(), aStored[2].GetPath());

    xCTestRecordSerializer oTwo(true);
    ASSERT_TRUE((xSTSerialize<xCTResourceRef<xCTexture>[2]>::Serialize(oTwo, reinterpret_cast<xCTResourceRef<xCTexture>(&)[2]>(aStored), "")));
    oTwo.StartLoading();
    xCTResourceRef<xCTexture> aKept[3];
    // Filled beforehand with "t3.png", which is not among the two stored paths, so the check at
    // the end can tell a kept entry from a loaded or cleared one.
    aKept[2] = aStored[3];
    ASSERT_TRUE((xSTSerialize<xCTResourceRef<xCTexture>[3]>::Serialize(oTwo, aKept, "")));
    EXPECT_EQ(aKept[1].GetPath(), aStored[1].GetPath());
    EXPECT_EQ(aKept[2].GetPath(), aStored[3].GetPath());
}

TEST(x2dElementKinds, ACookedPictureKeepsItsStoredAspectRatio)
{
    xStartReflectionForTests();
    xIMetaClass const& rMeta = *xCTRegisterClass<xC2dPictureDesc>::ms_pMetaClass;
    for (bool bCooked : {false, true})
    {
        xC2dPictureDesc oPicture;
        // Any ratio other than 1 will do: 1 is the fallback without a picture, so it could not
        // show whether the stored value was used.
        oPicture.m_fDefaultAspectRatio = 2.5f;
        xCTestRecordSerializer oSaver(true);
        oSaver.SetCooked(bCooked);
        ASSERT_TRUE(oPicture.Serialize(oSaver));
        oSaver.StartLoading();
        ASSERT_TRUE(oSaver.PushLoadInfo());
        // Done after the save, so the older minor affects the load alone. It also has to come
        // after PushLoadInfo and before Serialize, which reads with these versions.
        xSetLoadedMinor(oSaver, rMeta, xC2dPictureDesc::c_u32MetaClassId, 4);
        xC2dPictureDesc oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oSaver));
        // Not cooked: the ratio comes from the picture, 1 without one.
        EXPECT_EQ(oLoaded.GetDefaultAspectRatio(), bCooked ? 2.5f : 1.0f) << bCooked;
    }
}

TEST(x2dElementKinds, EveryTruncationOfATreeOfAllKindsFailsCleanly)
{
    xStartReflectionForTests();
    xC2dElementDesc oRoot;
    for (xC2dElementDesc* pKind : std::initializer_list<xC2dElementDesc*>{
             new xC2dButtonDesc(), new xC2dAnimPictureDesc(), new xC2dPictureDesc(), new xC2dLabelDesc(),
             new xC2dScrollBarDesc(), new xCUISplitPictureDesc(), new xCUIGaugeDesc(), new xCUICircularGaugeDesc()})
        oRoot.AddChild(*pKind);
    xCMemoryBinaryStream oWhole;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oRoot, oWhole));
    xCTVector<unsigned char> const& rBytes = oWhole.GetContent();
    for (unsigned uSize = 0; uSize < rBytes.GetCount(); ++uSize)
    {
        xCMemoryBinaryStream oCut;
        oCut.Write(rBytes.GetData(), uSize);
        xC2dElementDesc oLoaded;
        EXPECT_FALSE(xISerializable::LoadContentFromBinaryStream(oLoaded, oCut)) << uSize;
    }
    oWhole.SeekToBeginning();
    xC2dElementDesc oLoaded;
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oLoaded, oWhole));
    // One for each kind in the list above; a kind added there changes this number too.
    EXPECT_EQ(oLoaded.GetChildCount(), 8u);
}

// Builds one tree with six kinds and checks the class of each widget along with a few settings
// that the build has to convert or pass on.
TEST_F(x2dElementKindsTest, EachKindBuildsItsWidget)
{
    xC2dElementDesc oRoot;
    oRoot.m_fPosX = oRoot.m_fPosY = 0.0f;
    oRoot.m_fSizeX = oRoot.m_fSizeY = 1.0f;
    auto* pLabel = new xC2dLabelDesc();
    pLabel->m_sTempText = "Hi"_xs;
    pLabel->m_oTextStyle.m_uHAlign = 2;
    pLabel->m_oTextStyle.m_bJustify = true;
    pLabel->m_oTextStyle.m_fTextSize = 0.2f;
    oRoot.AddChild(*pLabel);
    auto* pAnim = new xC2dAnimPictureDesc();
    oRoot.AddChild(*pAnim);
    auto* pBar = new xC2dScrollBarDesc();
    oRoot.AddChild(*pBar);
    auto* pSplit = new xCUISplitPictureDesc();
    // Half the root in both directions makes 100 × 50 pixels, so the root itself covers 200 × 100.
    pSplit->m_fSizeX = 0.5f;
    pSplit->m_fSizeY = 0.5f;
    pSplit->m_oStyle.m_oBorder.m_fX = 0.1f;
    pSplit->m_oStyle.m_oBorder.m_fY = 0.2f;
    oRoot.AddChild(*pSplit);
    auto* pGauge = new xCUIGaugeDesc();
    oRoot.AddChild(*pGauge);
    auto* pCircle = new xCUICircularGaugeDesc();
    // Not drawing does not mean not building: the widget is still expected to exist below.
    pCircle->m_bDraw = false;
    oRoot.AddChild(*pCircle);
    oRoot.Build(*m_pDesktop);
    oRoot.Update(m_oTime);

    auto* pLabelWindow = dynamic_cast<xCUILabel*>(pLabel->GetWindow());
    ASSERT_NE(pLabelWindow, nullptr);
    EXPECT_EQ(pLabelWindow->GetTitle(), "Hi"_xs);
    // The stored alignment 2 becomes the right edge in the widget.
    EXPECT_EQ(pLabelWindow->GetTextHAlign(), xEGfxAlign::Right);
    EXPECT_TRUE(pLabelWindow->GetTextJustify());
    // Without a picture the anim picture is a plain window that takes no pointer.
    ASSERT_NE(pAnim->GetWindow(), nullptr);
    // The assertion before this one matters: with a window known to exist, the null result means
    // another class of widget and not a failed build.
    EXPECT_EQ(dynamic_cast<xCUIAnimPicture*>(pAnim->GetWindow()), nullptr);
    EXPECT_FALSE(pAnim->GetWindow()->HasFlags(xCUIWindow::eFlagHittable));
    auto* pBarWindow = dynamic_cast<xCUIScrollBar*>(pBar->GetWindow());
    ASSERT_NE(pBarWindow, nullptr);
    // The orientation was left alone, so vertical is the default of a new scroll bar element.
    EXPECT_EQ(pBarWindow->m_eDirection, xSScrollDir::Vertical);
    // The border in the element's own 100 × 50 pixels.
    auto* pSplitWindow = dynamic_cast<xCUISplitPicture*>(pSplit->GetWindow());
    ASSERT_NE(pSplitWindow, nullptr);
    // 0.1 of 100 and 0.2 of 50 both give 10. Measured against the root's 200 × 100 the border
    // would be 20 × 20, so the equal numbers prove the right base for both axes.
    EXPECT_EQ(pSplitWindow->m_i2Border, xCInt2(10, 10));
    EXPECT_NE(dynamic_cast<xCUIGauge*>(pGauge->GetWindow()), nullptr);
    auto* pCircleWindow = dynamic_cast<xCUICircularGauge*>(pCircle->GetWindow());
    ASSERT_NE(pCircleWindow, nullptr);
    EXPECT_FALSE(pCircleWindow->m_bMirrored);
    oRoot.Destroy(false);
}
} // namespace
