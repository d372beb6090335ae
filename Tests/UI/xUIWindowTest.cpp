// The window base: defaults, fades, identifiers, titles, placement by
// attach values, what a window reads of its ancestors, and level data
// through the scripted methods.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/UI/Editor/xUIScroll.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindow.h"
#include "Tests/UI/xUITestDesktop.h"

namespace
{
using xUIWindowTest = xCUITestDesktop;
} // namespace

TEST_F(xUIWindowTest, ANewWindowHasTheDefaults)
{
    // The window is on the stack and has no parent, so it is ended with Destroy() below and not
    // with a call that would also free it.
    xCUIWindow oWindow;
    EXPECT_EQ(oWindow.GetSize(), xCInt2(5, 5));
    // The whole byte is compared, so a changed default shows up here even for a flag that the
    // checks below do not name.
    EXPECT_EQ(oWindow.GetWindowFlags(), 0x5D);
    EXPECT_TRUE(oWindow.IsVisible());
    EXPECT_TRUE(oWindow.IsEnabled());
    EXPECT_TRUE(oWindow.HasFlags(xCUIWindow::eFlagHittable | xCUIWindow::eFlagClipChildren | xCUIWindow::eFlagFocusOnClick));
    EXPECT_EQ(oWindow.GetInnerMargin(), xCUIMargin(5, 5, 5, 5));
    EXPECT_EQ(oWindow.GetOuterMargin(), xCUIMargin());
    EXPECT_TRUE(oWindow.IsAutoWidth());
    EXPECT_TRUE(oWindow.IsAutoHeight());
    // The addresses are compared: a new window points at the shared layouter and has no copy of
    // its own.
    EXPECT_EQ(&oWindow.GetLayouter(), &xIUILayouter::BoundChildren);
    // The manager is known although the window has neither parent nor desktop, so it cannot have
    // been looked up through them.
    EXPECT_EQ(oWindow.GetMgr(), m_pMgr);
    EXPECT_EQ(oWindow.GetParent(), nullptr);
    EXPECT_EQ(oWindow.GetDesktop(), nullptr);
    oWindow.Destroy();
}

TEST_F(xUIWindowTest, FadesRunOnTheDesktopsUpdateCalls)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    // A value other than 1 shows that a fade aims at the window's own alpha and not at full
    // opacity.
    rWindow.SetAlphaWhenVisible(0.8f);
    // Duration 0: full alpha at once, no update call.
    rWindow.HideRightNow();
    rWindow._SetVisible(true, false);
    EXPECT_FLOAT_EQ(rWindow.GetAlpha(), 0.8f);
    EXPECT_FALSE(rWindow.IsFading());

    rWindow.HideRightNow();
    rWindow.SetFadeDuration(0.5f);
    rWindow._SetVisible(true, false);
    EXPECT_TRUE(rWindow.IsFading());
    // A running fade holds one update call on the desktop, so it moves on only while the window
    // belongs to a desktop that is being updated.
    EXPECT_EQ(m_pDesktop->GrabUpdateCalls().GetCount(), 1u);
    for (int iStep = 1; iStep <= 5; ++iStep)
    {
        Step(0.1f);
        // The fade is linear: after two steps 0.2 of 0.5 seconds have passed and the alpha is 0.8
        // * 2 / 5 = 0.32. The tolerance takes up the rounding of the summed steps.
        EXPECT_NEAR(rWindow.GetAlpha(), 0.8f * float(iStep) / 5.0f, 1e-4f) << "step " << iStep;
    }
    EXPECT_FALSE(rWindow.IsFading()) << "the call leaves once the fade ends";
    EXPECT_EQ(m_pDesktop->GrabUpdateCalls().GetCount(), 0u);

    // Fading out halves the alpha half-way.
    rWindow._SetVisible(false, false);
    // The flag changes at once while the alpha still runs down, so a window that says it is not
    // visible can still have some alpha left.
    EXPECT_FALSE(rWindow.IsVisible());
    // Half of the 0.5 seconds, so half of 0.8 is left.
    Step(0.25f);
    EXPECT_NEAR(rWindow.GetAlpha(), 0.4f, 1e-4f);
    // Leaving the desktop stops the fade where the flag says.
    m_pDesktop->RemoveChild(rWindow);
    // Off the desktop no update call would finish the fade, so the alpha jumps to its end: 0 here,
    // because the flag already says hidden.
    EXPECT_FALSE(rWindow.IsFading());
    EXPECT_FLOAT_EQ(rWindow.GetAlpha(), 0.0f);
    // RemoveChild hands the window back, so the test has to delete it.
    rWindow.DestroyAndDelete();
}

TEST_F(xUIWindowTest, ACancelledHideKeepsFlagAlphaTooltipAndFocus)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 10, 10));
    m_pMgr->SetFocus(&rWindow);
    m_pMgr->_SetToolTipOwner(&rWindow);
    struct xSCanceller
    {
        // Cancels hiding and lets showing pass.
        void OnVisibility(xCUIVisibleEvent& event) { event.m_bCancel = !event.m_bVisible; }
    } oCanceller;
    rWindow.m_oOnVisibility = xCTCall1<xCUIVisibleEvent&>(&oCanceller, &xSCanceller::OnVisibility);
    // The event has to be sent, and its answer read, before anything else is touched. Clearing the
    // tooltip or moving the focus first would leave half a hide behind after a cancel.
    rWindow._SetVisible(false, false);
    EXPECT_TRUE(rWindow.IsVisible());
    EXPECT_FLOAT_EQ(rWindow.GetAlpha(), 1.0f);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), &rWindow);
    EXPECT_EQ(m_pMgr->GetFocus(), &rWindow);

    // Hiding an already hidden tooltip owner with the focus: the tooltip goes
    // and the focus moves to the desktop.
    rWindow.m_oOnVisibility = xCTCall1<xCUIVisibleEvent&>();
    rWindow.HideRightNow();
    m_pMgr->_SetToolTipOwner(&rWindow);
    m_pMgr->SetFocus(&rWindow);
    // The flag is already off, yet the call must not return early: the tooltip and the focus were
    // given to the hidden window afterwards and still have to be taken away.
    rWindow._SetVisible(false, false);
    EXPECT_EQ(m_pMgr->GetToolTipOwner(), nullptr);
    // Hiding moves the focus on, whereas deleting a focused window leaves none.
    EXPECT_EQ(m_pMgr->GetFocus(), m_pDesktop);
}

TEST_F(xUIWindowTest, FullIdentifiersWalkDownOneStepAColon)
{
    xCUIWindow& rA = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    rA.SetIdentifier("a"_xs);
    // This c stands beside b, and another c stands below b, so a lookup that mixed up the levels
    // would return the wrong one of the two.
    xCUIWindow& rOther = *rA.AddWindow();
    rOther.SetIdentifier("c"_xs);
    xCUIWindow& rB = *rA.AddWindow();
    rB.SetIdentifier("b"_xs);
    xCUIWindow& rC = *rB.AddWindow();
    rC.SetIdentifier("c"_xs);
    xCUIWindow& rUnnamed = *rB.AddWindow();
    // The first step of a path may match at a depth: "b:c" finds b although it lies below a. Later
    // steps go on from the window found, so "a:b:c" ends at rC. One step without a match gives
    // null, with no partial result.
    struct xSCase
    {
        char const* m_szPath;
        xCUIWindow* m_pExpected;
    } const aCases[] = {
        {"a:b:c", &rC},
        {"b:c", &rC},
        {"c", &rOther},       // direct children first
        {"a:", &rUnnamed},    // an empty identifier below a
        {"a:x", nullptr},
        {"x:b", nullptr},
    };
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(m_pDesktop->FindChildByFullIdentifier(xCTStr<char>(rCase.m_szPath)), rCase.m_pExpected) << rCase.m_szPath;
}

TEST_F(xUIWindowTest, ATitleGivesAPlainWindowATopMarginButNotALabel)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    rWindow.SetTitle("x"_xs);
    // The title adds 20 to the default top margin of 5. Children shift down with it, so anything
    // worked out from the margin has to be read again after a title change.
    EXPECT_EQ(rWindow.GetInnerMargin().m_i32Top, 25);
    rWindow.SetTitle(""_xs);
    EXPECT_EQ(rWindow.GetInnerMargin().m_i32Top, 5);
    xCUILabel& rLabel = *m_pDesktop->AddLabel(""_xs, false);
    rLabel.SetTitle("x"_xs);
    // A label draws its title as its content, so its margin stays 0.
    EXPECT_EQ(rLabel.GetInnerMargin().m_i32Top, 0);
    EXPECT_EQ(rLabel.GetTitle(), "x"_xs);
}

TEST_F(xUIWindowTest, MoveToPlacesByEveryAttachValue)
{
    // Parent 100 × 80 with inner margins (1, 2, 3, 4); child 20 × 10 with
    // outer margins (5, 6, 7, 8), starting at (9, 9).
    xCUIWindow& rParent = AddWindow(*m_pDesktop, xCIntRect(0, 0, 100, 80));
    rParent.SetInnerMargin(xCUIMargin(1, 2, 3, 4));
    // With these margins the top is 8, the bottom 80 - 4 - 10 - 8 = 58, the left 6 and the right
    // 100 - 3 - 20 - 7 = 70.
    int const iTop = 2 + 6, iBottom = 80 - 4 - 10 - 8, iLeft = 1 + 5, iRight = 100 - 3 - 20 - 7;
    // Filling gives 84 by 60: the parent's size less its inner margins and the child's outer ones.
    int const iFullWidth = 100 - 1 - 3 - 5 - 7, iFullHeight = 80 - 2 - 4 - 6 - 8;
    struct xSExpected
    {
        int m_iX, m_iY, m_iWidth, m_iHeight;
    };
    // The value is two pairs of bits: 1 top, 2 bottom, 4 left, 8 right, and both bits of a pair
    // fill that direction. Attach 9 is 8 + 1, so the child lands at the right and the top: (70, 8,
    // 20, 10).
    for (unsigned uAttach = 0; uAttach <= 15; ++uAttach)
        for (bool const bKeep : {false, true})
        {
            // A new child for each round, so no size or attach value carries over from the round
            // before.
            xCUIWindow& rChild = *rParent.AddWindow();
            rChild.SetOuterMargin(xCUIMargin(5, 6, 7, 8));
            rChild.SetSize(20, 10, true);
            rChild.SetPosition(xCInt2(9, 9));
            rChild.MoveTo(uAttach, bKeep);
            xSExpected oExpected{9, 9, 20, 10};
            // A pair with no bit set has no case: that direction keeps the starting 9 and its
            // size.
            switch (uAttach & 3u)
            {
            case 1: oExpected.m_iY = iTop; break;
            case 2: oExpected.m_iY = iBottom; break;
            case 3: oExpected.m_iY = iTop; oExpected.m_iHeight = iFullHeight; break;
            }
            switch (uAttach & 12u)
            {
            case 4: oExpected.m_iX = iLeft; break;
            case 8: oExpected.m_iX = iRight; break;
            case 12: oExpected.m_iX = iLeft; oExpected.m_iWidth = iFullWidth; break;
            }
            EXPECT_EQ(rChild.GetRect(), xCIntRect(oExpected.m_iX, oExpected.m_iY, oExpected.m_iWidth, oExpected.m_iHeight))
                << "attach " << uAttach << " keep " << bKeep;
            // The last layout rectangle has to follow the move; otherwise it would still name the
            // old place.
            EXPECT_EQ(rChild.GetLastLayoutRect().m_i2TopLeft, rChild.GetPosition()) << uAttach;
            // Reads as (bKeep && uAttach) ? uAttach : 0, so a kept value of 0 is the same as none.
            EXPECT_EQ(rChild.GetAttach(), bKeep && uAttach ? uAttach : 0u) << "attach " << uAttach << " keep " << bKeep;
            rChild.DestroyAndDelete();
        }
    // Filling turns both automatic sizes off; only keep stores the attach value.
    xCUIWindow& rAuto = *rParent.AddWindow();
    rAuto.MoveTo(15, false);
    EXPECT_FALSE(rAuto.IsAutoWidth());
    EXPECT_FALSE(rAuto.IsAutoHeight());
    EXPECT_EQ(rAuto.GetAttach(), 0u);
    // This child has no outer margins, so the 12 and 14 taken off above come back: 96 by 74.
    EXPECT_EQ(rAuto.GetSize(), xCInt2(iFullWidth + 12, iFullHeight + 14)) << "no outer margins on this one";
}

TEST_F(xUIWindowTest, ScriptedMethodsTakeBadLevelDataSafely)
{
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    // Sizes are clamped to 0 to 1 << 20, which is 1048576. The lowest 32-bit value is written as a
    // subtraction because 2147483648 does not fit in an int.
    struct xSSizeCase
    {
        xInt32 m_iWidth, m_iHeight;
        xCInt2 m_i2Expected;
    } const aSizes[] = {
        {-5, -2147483647 - 1, xCInt2(0, 0)},
        {2147483647, 30, xCInt2(1 << 20, 30)},
        {40, 20, xCInt2(40, 20)},
    };
    for (xSSizeCase const& rCase : aSizes)
    {
        rWindow.Sc_SetSize(rCase.m_iWidth, rCase.m_iHeight);
        EXPECT_EQ(rWindow.GetSize(), rCase.m_i2Expected) << rCase.m_iWidth;
        EXPECT_EQ(rWindow.Sc_GetWidth(), rCase.m_i2Expected.m_iX);
        EXPECT_EQ(rWindow.Sc_GetHeight(), rCase.m_i2Expected.m_iY);
    }
    // Setting a size from a script turns the automatic width off, or the next layout could replace
    // it.
    EXPECT_FALSE(rWindow.IsAutoWidth());
    rWindow.Sc_SetTextColor(-20, 300, 128);
    // Channels are clamped to 0 to 255 and then divided by 255: -20 becomes 0, 300 becomes 1 and
    // 128 about 0.502. The alpha is 1.
    EXPECT_EQ(rWindow.GetTextColor(), xCColor(0.0f, 1.0f, 128.0f / 255.0f, 1.0f));
    rWindow.Sc_SetPosition(-2147483647 - 1, 2147483647);
    // Positions may be negative, so their clamp reaches as far below zero as above it.
    EXPECT_EQ(rWindow.GetPosition(), xCInt2(-(1 << 20), 1 << 20));
    // Paths that name nothing and null texts change nothing.
    rWindow.Sc_SetFont("no/such.fnt");
    rWindow.Sc_SetFont(nullptr);
    // Neither call may leave the window without a font, so the one it had before is still there.
    EXPECT_EQ(rWindow.GetFont().Get(), &m_oFont);
    // A missing texture is no error: the picture is made and shows nothing.
    xCTypedPtr const oPicture = rWindow.Sc_AddPicture("no/such.png");
    ASSERT_NE(oPicture.m_pObject, nullptr);
    EXPECT_EQ(static_cast<xCUIPicture*>(oPicture.m_pObject)->GetParent(), &rWindow);
    // A null path makes no picture, unlike a path that leads to no file.
    EXPECT_EQ(rWindow.Sc_AddPicture(nullptr).m_pObject, nullptr);
    rWindow.Sc_SetTitle(nullptr);
    EXPECT_TRUE(rWindow.GetTitle().IsEmpty());

    // Labels made on the desktop are the scripts' own; below it they are not.
    xCTypedPtr const oOnDesktop = m_pDesktop->Sc_AddLabel("hi");
    xCTypedPtr const oBelow = rWindow.Sc_AddLabel(nullptr);
    ASSERT_NE(oOnDesktop.m_pObject, nullptr);
    EXPECT_TRUE(m_pMgr->_IsScriptCreatedWindow(*static_cast<xCUIWindow*>(oOnDesktop.m_pObject)));
    EXPECT_FALSE(m_pMgr->_IsScriptCreatedWindow(*static_cast<xCUIWindow*>(oBelow.m_pObject)));

    // Deleting twice, or after the window was destroyed, queues it once.
    rWindow.Sc_Delete();
    rWindow.Sc_Delete();
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 1u);
    Step(0.0f);
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 0u);
}

namespace
{
// The parameter is a non-const reference, so a literal does not compile here; callers keep their
// arguments in named variables.
template <class T>
xCVariant Ref(T& value)
{
    xCVariant oValue;
    oValue.Construct(&value, *xTGetValueMetaTypeOf<T>(), false);
    return oValue;
}
} // namespace

TEST_F(xUIWindowTest, LevelDataCallsTheScriptedMethodsByMemberId)
{
    // Class and methods are looked up by number, so a changed id fails here although callers that
    // use the C++ names would still compile.
    xCMetaClass const* const pClass = static_cast<xCMetaClass const*>(g_oMetaClassLister.FindMetaClass(5771));
    ASSERT_NE(pClass, nullptr);
    EXPECT_TRUE(pClass->HasItemFlags(4u));
    for (xUInt32 const u32Id : {5736u, 5765u, 0x0221A128u})
    {
        xIMetaClass const* const pSub = g_oMetaClassLister.FindMetaClass(u32Id);
        ASSERT_NE(pSub, nullptr) << u32Id;
        EXPECT_TRUE(pSub->IsKindOf(*pClass)) << u32Id;
    }
    xCUIWindow& rWindow = AddWindow(*m_pDesktop, xCIntRect(0, 0, 50, 50));
    xInt32 iWidth = -7, iHeight = 2147483647;
    // The order is that of the method's parameters: width, then height.
    xCVariant aSize[] = {Ref(iWidth), Ref(iHeight)};
    xIMetaMethod const* const pSetSize = pClass->FindMethod(0x02A19572, true);
    ASSERT_NE(pSetSize, nullptr);
    ASSERT_TRUE(pSetSize->Invoke(&rWindow, xCTBuffer<xCVariant>(aSize, 2), nullptr));
    // The call by id goes through the same clamps as the direct one: -7 becomes 0 and 2147483647
    // becomes 1 << 20.
    EXPECT_EQ(rWindow.GetSize(), xCInt2(0, 1 << 20));
    xIMetaMethod const* const pDelete = pClass->FindMethod(0x02A24DA6, true);
    ASSERT_NE(pDelete, nullptr);
    EXPECT_TRUE(pDelete->Invoke(&rWindow, xCTBuffer<xCVariant>(), nullptr));
    // The window is queued but still allocated, so a second call can reach it; the queue must keep
    // a single entry.
    EXPECT_TRUE(pDelete->Invoke(&rWindow, xCTBuffer<xCVariant>(), nullptr));
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 1u);
    Step(0.0f);
    EXPECT_EQ(m_pMgr->GetDelayDeleteCount(), 0u);
}

namespace
{
// What a window reads of its ancestors, through its own calls.
struct xSAncestorsRead
{
    xCInt2 m_i2Screen;
    xCFont* m_pFont;
    bool m_bEnabled, m_bModalEnabled, m_bVisible;
    // Compares member by member, fonts by address. A new field joins the comparison by itself, but
    // Read and Walk fill the members in order of declaration and need it added too.
    bool operator==(xSAncestorsRead const&) const = default;
};

// Calls the window's own methods, so it also serves to make the window work out its values before
// a change.
xSAncestorsRead Read(xCUIWindow const& window)
{
    return {window.ComputeScreenPosition(), window.GetFont().Get(), window.IsEnabledRecursive(),
            window.IsModalEnabledRecursive(), window.IsVisibleRecursive()};
}

// The same, found by a walk up the tree here.
xSAncestorsRead Walk(xCUIWindow const& window, xCFont* skinFont)
{
    // Starts from the window's own values. Its own margins and scroll offset are left out because
    // they move its children and not itself.
    xSAncestorsRead o{window.GetPosition(), window._GetOwnFont(), window.IsEnabled(),
                      window.IsEnabled() && !window.IsModalBlocked(), window.IsVisible()};
    for (xCUIWindow const* p = window.GetParent(); p; p = p->GetParent())
    {
        xCUIMargin const& m = p->GetInnerMargin();
        xCInt2 const& oPos = p->GetPosition();
        xCInt2 const& oScroll = p->GetScrollOffset();
        // Each ancestor adds its position, scroll offset and inner margin. A child at (20, 10) in
        // a parent at (10, 10) with margins of 5 is at (35, 25).
        o.m_i2Screen = xCInt2(o.m_i2Screen.m_iX + oPos.m_iX + oScroll.m_iX + m.m_i32Left,
                              o.m_i2Screen.m_iY + oPos.m_iY + oScroll.m_iY + m.m_i32Top);
        // The nearest font on the way up wins; an ancestor's font is taken only while none has
        // been found.
        o.m_pFont = o.m_pFont ? o.m_pFont : p->_GetOwnFont();
        o.m_bEnabled = o.m_bEnabled && p->IsEnabled();
        // One disabled or modal-blocked ancestor is enough to turn this off, while m_bEnabled
        // above ignores the modal block.
        o.m_bModalEnabled = o.m_bModalEnabled && p->IsEnabled() && !p->IsModalBlocked();
        o.m_bVisible = o.m_bVisible && p->IsVisible();
    }
    o.m_pFont = o.m_pFont ? o.m_pFont : skinFont;
    return o;
}

// desktop > layout (a vertical list: first, scroll) > scroll > a > b > c, and
// another window beside the layout.
struct xSAncestorsTree
{
    xCUIWindow* m_pLayout;
    xCUILabel* m_pFirst;
    xCUIScrollWindow* m_pScroll;
    xCUIWindow *m_pA, *m_pB, *m_pC, *m_pOther;
};
} // namespace

// Every change of what a window reads of its ancestors reaches it, after the
// window read them once: a stale value would keep the read before the change.
TEST_F(xUIWindowTest, WhatAWindowReadsOfItsAncestorsFollowsEveryChange)
{
    // Made before the loop, so it outlives the trees whose windows take it.
    xCFont oOtherFont;
    std::vector<xSTestGlyph> const vGlyphs = xMonospaceGlyphs(xCodeRange(32, 126), c_iGlyph, c_iGlyph, c_iLine, 0, 0);
    ASSERT_TRUE(xLoadTestFont(oOtherFont, xTestFontDescriptor(c_iLine, 8, vGlyphs), xCUInt2(256, 256)));
    struct xSCase
    {
        char const* m_szName;
        // A plain function pointer: the lambdas capture nothing, so the tree and the font come in
        // as parameters.
        void (*m_pChange)(xSAncestorsTree&, xCFont&);
    };
    xSCase const aCases[] = {
        {"a moves", [](xSAncestorsTree& t, xCFont&) { t.m_pA->SetPosition(xCInt2(7, 3)); }},
        {"a goes to the right", [](xSAncestorsTree& t, xCFont&) { t.m_pA->MoveToRight(false); }},
        {"a goes to the bottom", [](xSAncestorsTree& t, xCFont&) { t.m_pA->MoveToBottom(false); }},
        {"a is centred across", [](xSAncestorsTree& t, xCFont&) { t.m_pA->MoveToCenterX(); }},
        {"a is centred down", [](xSAncestorsTree& t, xCFont&) { t.m_pA->MoveToCenterY(); }},
        {"a is brought back inside", [](xSAncestorsTree& t, xCFont&) {
             t.m_pA->EnsureFitsInParent(false);
         }},
        {"a scrolls", [](xSAncestorsTree& t, xCFont&) { t.m_pA->SetScrollOffset(xCInt2(-4, -6)); }},
        {"the scroll window scrolls back to the top", [](xSAncestorsTree& t, xCFont&) { t.m_pScroll->ScrollToTop(); }},
        {"a's margins change", [](xSAncestorsTree& t, xCFont&) { t.m_pA->SetInnerMargin(xCUIMargin(9, 11, 1, 1)); }},
        {"a's title gives it a top margin", [](xSAncestorsTree& t, xCFont&) { t.m_pA->SetTitle("title"_xs); }},
        {"the list moves its second child", [](xSAncestorsTree& t, xCFont&) {
             // Nobody moves the scroll window here: the taller label makes the list push it down,
             // so the change has to reach c from a layout run.
             t.m_pFirst->SetTitle("two\nlines"_xs);
         }},
        {"a takes a font", [](xSAncestorsTree& t, xCFont& font) { t.m_pA->SetFont(xCTResourcePtr<xCFont>(&font)); }},
        {"a is disabled", [](xSAncestorsTree& t, xCFont&) { t.m_pA->SetEnabled(false); }},
        {"a is hidden", [](xSAncestorsTree& t, xCFont&) { t.m_pA->SetFlags(xCUIWindow::eFlagVisible, false); }},
        {"a's flags are set at once", [](xSAncestorsTree& t, xCFont&) {
             // SetWindowFlags replaces the whole byte, so the other flags are read and passed
             // back. The cast is needed because the bit operators work in int.
             t.m_pA->SetWindowFlags(xUInt8(t.m_pA->GetWindowFlags() & ~xCUIWindow::eFlagEnabled));
         }},
        {"a is modal-blocked", [](xSAncestorsTree& t, xCFont&) { t.m_pA->_SetModalBlocked(true); }},
        {"b goes under another parent", [](xSAncestorsTree& t, xCFont&) { t.m_pOther->AddChild(*t.m_pB); }},
    };
    xCFont* const pSkinFont = &m_oFont;
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szName);
        xSAncestorsTree t;
        t.m_pLayout = m_pDesktop->AddLayoutWindow(xIUILayouter::VertMini);
        t.m_pFirst = t.m_pLayout->AddLabel("first"_xs, false);
        t.m_pScroll = new xCUIScrollWindow();
        t.m_pLayout->AddChild(*t.m_pScroll);
        // Scrolled away from the top, so that scrolling back to it is a real change.
        t.m_pScroll->SetScrollOffset(xCInt2(0, -30));
        // The x of -20 puts a partly outside its parent, which gives the case that brings it back
        // inside something to do.
        t.m_pA = &AddWindow(*t.m_pScroll, xCIntRect(-20, 2, 60, 50));
        t.m_pB = &AddWindow(*t.m_pA, xCIntRect(3, 4, 30, 30));
        t.m_pC = &AddWindow(*t.m_pB, xCIntRect(2, 1, 10, 10));
        t.m_pOther = &AddWindow(*m_pDesktop, xCIntRect(120, 40, 50, 50));
        xSAncestorsRead const oBefore = Read(*t.m_pC);
        // Both ways must agree before the change; otherwise a difference afterwards would say
        // nothing about it.
        ASSERT_EQ(oBefore, Walk(*t.m_pC, pSkinFont));
        // The result is dropped on purpose: b has to have read its values once, so that a stale
        // one would show after the change.
        Read(*t.m_pB);
        c.m_pChange(t, oOtherFont);
        // The change reaches what c reads; b and c read what the walk finds.
        EXPECT_FALSE(Walk(*t.m_pC, pSkinFont) == oBefore);
        // A value kept from the first read would differ from this new walk, since the check above
        // proves that the change altered something c reads.
        EXPECT_EQ(Read(*t.m_pC), Walk(*t.m_pC, pSkinFont));
        EXPECT_EQ(Read(*t.m_pB), Walk(*t.m_pB, pSkinFont));
        t.m_pLayout->DestroyAndDelete();
        // A separate root, so it is deleted separately. In the last case b and c have moved under
        // it and go with it.
        t.m_pOther->DestroyAndDelete();
    }
}
