// The check box and slider element classes: their parts, the presses that
// drive them, the value calls, and their bindings across a rebuild.
#include "Common/Input/xInputModule.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/xUIPictureButton.h"
#include "Tests/UI/xUITestDesktop.h"

#include <gtest/gtest.h>

namespace
{
// Builds one named part and hangs it below the parent. The name is what an element class finds its
// parts by, so it is set before any Build. The part is allocated here and belongs to the parent
// once added; the tests hold references to it and do not delete it.
xC2dElementDesc& xAddPart(xC2dElementDesc& parent, char const* id, bool button)
{
    // Parts that a test presses are made as button descriptions, because the tests cast their
    // windows to xCUIPictureButton to call ForcePress. Other parts need only a plain element.
    xC2dElementDesc* const pPart = button ? new xC2dButtonDesc() : new xC2dElementDesc();
    pPart->m_sIdentifier = xCTStr<char>(id);
    parent.AddChild(*pPart);
    return *pPart;
}

// Receives the value callbacks. The binding holds its address, so a recorder has to stay alive for
// as long as the class it is bound to can still report a change.
struct xSValueRecorder
{
    void OnCheckbox(xC2dCheckboxClass&) { ++m_iCount; }
    void OnSlider(xC2dSliderClass& slider)
    {
        ++m_iCount;
        m_fValue = slider.GetCurrentValue();
    }
    int m_iCount = 0;
    float m_fValue = -1.0f;
};

// Plays the screen that binds its own handler over the whole tree. A count of 0 afterwards shows
// that no event of a part was diverted to it.
struct xSEventRecorder
{
    void OnEvent(xC2dElementEvent&) { ++m_iCount; }
    int m_iCount = 0;
};

class x2dElementClassesTest : public xCUITestDesktop
{
};

// The parts swap places: from a checked box, pressing the ON part unchecks it and brings up the
// OFF part, and pressing that checks it again. Two passes over the same descriptions show that
// Destroy leaves them fit for another build.
TEST_F(x2dElementClassesTest, ACheckBoxTogglesItsPartsAndKeepsThemAcrossARebuild)
{
    xC2dElementDesc oRoot;
    oRoot.m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
    xC2dElementDesc& rOn = xAddPart(oRoot, "CHECKBOX_ON", true);
    xC2dElementDesc& rOff = xAddPart(oRoot, "CHECKBOX_OFF", true);
    rOff.m_bVisible = false;
    for (int iBuild = 0; iBuild < 2; ++iBuild)
    {
        EXPECT_EQ(oRoot.Build(*m_pDesktop), 1);
        auto* pClass = dynamic_cast<xC2dCheckboxClass*>(oRoot.GetElementClass());
        ASSERT_NE(pClass, nullptr);
        // Fixes the starting state of the pass before the counter is bound, so the two calls
        // counted later can only come from the two presses.
        pClass->SetCurrentValue(true);
        // The screen binds afterwards: the parts keep the class's handlers.
        xSEventRecorder oScreen;
        // An empty id with the recursive mark offers the screen's handler to the whole tree, but a
        // part that already has a handler keeps it.
        oRoot.SetCall(xC2dElementDesc::xCElementCall(&oScreen, &xSEventRecorder::OnEvent), ""_xs, true);
        xSValueRecorder oValues;
        pClass->m_oOnValueChanged = xCTCall1<xC2dCheckboxClass&>(&oValues, &xSValueRecorder::OnCheckbox);
        EXPECT_TRUE(pClass->GetCurrentValue());
        // Goes in through the window instead of calling the class, so the whole path is tested,
        // from the button's press over the element's event to the class's handler.
        static_cast<xCUIPictureButton*>(rOn.GetWindow())->ForcePress();
        EXPECT_FALSE(pClass->GetCurrentValue());
        EXPECT_TRUE(rOff.GetWindow()->IsVisible());
        // Focus follows the swap: the part that was just pressed gives way, so the focus has to
        // move to the one that takes its place.
        EXPECT_EQ(m_pMgr->GetFocus(), rOff.GetWindow());
        static_cast<xCUIPictureButton*>(rOff.GetWindow())->ForcePress();
        EXPECT_TRUE(pClass->GetCurrentValue());
        EXPECT_EQ(oValues.m_iCount, 2);
        EXPECT_EQ(oScreen.m_iCount, 0);
        // Comes before the end of the loop body, where the two recorders bound above go out of
        // scope.
        oRoot.Destroy(false);
    }
    // Without both parts nothing attaches.
    xC2dElementDesc oHalf;
    oHalf.m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
    xAddPart(oHalf, "CHECKBOX_ON", true);
    // The answer 0 means that no class took hold. The windows are built all the same, so the
    // description still has to be destroyed below.
    EXPECT_EQ(oHalf.Build(*m_pDesktop), 0);
    EXPECT_EQ(oHalf.GetElementClass(), nullptr);
    oHalf.Destroy(false);
}

// A press on the track is turned into a value by its place along the background, not along the
// whole slider, while the arrows move the value by a tenth. Both are held within 0 to 1.
TEST_F(x2dElementClassesTest, ASliderMapsPressesOntoItsBackgroundAndSteps)
{
    xC2dElementDesc oRoot;
    oRoot.m_u32ElementClassId = xC2dSliderClass::c_u32MetaClassId;
    xAddPart(oRoot, "SL_MOUSE_ZONE", true);
    xC2dElementDesc& rBack = xAddPart(oRoot, "SL_CURSORBG", false);
    // The background runs from 0.2 to 0.8 of the slider, so a press at x gives (x - 0.2) / 0.6. At
    // 0.5 that is 0.5; at 0.95 it is 1.25, held to 1; at 0 it is negative, held to 0.
    rBack.m_fPosX = 0.2f;
    rBack.m_fSizeX = 0.6f;
    // The cursor is a child of the background, so its position is a fraction of the background's
    // width and equals the value directly.
    xC2dElementDesc& rCursor = xAddPart(rBack, "SL_CURSOR", false);
    // Starts away from 0 so that the check after the build can see the class put the cursor back
    // to the start.
    rCursor.m_fPosX = 0.5f;
    xC2dElementDesc& rGroup = xAddPart(oRoot, "group", false);
    xC2dElementDesc& rLess = xAddPart(rGroup, "SL_LESS", true);
    // "SL_MORE" counts only directly below the slider.
    xC2dElementDesc& rDeepMore = xAddPart(rGroup, "SL_MORE", true);
    ASSERT_EQ(oRoot.Build(*m_pDesktop), 1);
    auto* pSlider = dynamic_cast<xC2dSliderClass*>(oRoot.GetElementClass());
    ASSERT_NE(pSlider, nullptr);
    EXPECT_EQ(rCursor.m_fPosX, 0.0f);
    EXPECT_TRUE(rLess.HasCall());
    EXPECT_FALSE(rDeepMore.HasCall());
    xSValueRecorder oValues;
    pSlider->m_oOnValueChanged = xCTCall1<xC2dSliderClass&>(&oValues, &xSValueRecorder::OnSlider);

    struct xSCase
    {
        float m_fX;
        float m_fValue;
    };
    xSCase const aCases[] = {{0.2f, 0.0f}, {0.8f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.95f, 1.0f}};
    for (xSCase const& c : aCases)
    {
        xC2dElementEvent oEvent(&oRoot, c.m_fX, 0.5f);
        pSlider->OnCursorBackClick(oEvent);
        EXPECT_NEAR(pSlider->GetCurrentValue(), c.m_fValue, 1e-6f) << c.m_fX;
        EXPECT_NEAR(rCursor.m_fPosX, c.m_fValue, 1e-6f) << c.m_fX;
    }
    // Each press on the track reports, even the first one, which gives 0 while the cursor already
    // stands at 0. The arrows below behave differently at the ends.
    EXPECT_EQ(oValues.m_iCount, 5);

    xC2dElementEvent oPress(&oRoot, 0.5f, 0.5f);
    // Setting a value from code does not report: the count goes from 5 to 6 through the arrow
    // alone. The step of 0.1 would give 1.05 and is held to 1.
    pSlider->SetCurrentValue(0.95f);
    pSlider->OnMoreClick(oPress);
    EXPECT_FLOAT_EQ(pSlider->GetCurrentValue(), 1.0f);
    EXPECT_EQ(oValues.m_iCount, 6);
    // Already at the upper end, so nothing changes and nothing is reported. The lower end is tried
    // the same way, with 0 and the other arrow.
    pSlider->OnMoreClick(oPress);
    EXPECT_EQ(oValues.m_iCount, 6);
    pSlider->SetCurrentValue(0.0f);
    pSlider->OnLessClick(oPress);
    EXPECT_EQ(oValues.m_iCount, 6);
    // The less part anywhere below steps down.
    pSlider->SetCurrentValue(0.5f);
    static_cast<xCUIPictureButton*>(rLess.GetWindow())->ForcePress();
    EXPECT_NEAR(pSlider->GetCurrentValue(), 0.4f, 1e-6f);
    oRoot.Destroy(false);
}

// Drives the list from empty over one choice to three and back to empty, watching the index, the
// label's text and the number of reports together.
TEST_F(x2dElementClassesTest, AChoiceListWrapsAndIgnoresItsArrowsWithOneChoice)
{
    xC2dElementDesc oRoot;
    oRoot.m_u32ElementClassId = xC2dMultiChoiceClass::c_u32MetaClassId;
    xC2dElementDesc& rPrev = xAddPart(oRoot, "ENUM_PREV", true);
    xAddPart(oRoot, "ENUM_NEXT", true);
    auto* pValue = new xC2dLabelDesc();
    pValue->m_sIdentifier = "VALUE"_xs;
    // The text the label carries by itself. It comes back once the choices are cleared, which the
    // end of the test relies on.
    pValue->m_sTempText = "-"_xs;
    oRoot.AddChild(*pValue);
    ASSERT_EQ(oRoot.Build(*m_pDesktop), 1);
    auto* pChoice = dynamic_cast<xC2dMultiChoiceClass*>(oRoot.GetElementClass());
    ASSERT_NE(pChoice, nullptr);
    int iCalls = 0;
    struct xSCount
    {
        void On(xC2dMultiChoiceClass&) { ++*m_pCount; }
        int* m_pCount;
    } oCount{&iCalls};
    pChoice->m_oOnValueChanged = xCTCall1<xC2dMultiChoiceClass&>(&oCount, &xSCount::On);
    // Names the previous arrow but is passed to both click handlers: the method called decides the
    // direction, not the element in the event.
    xC2dElementEvent oPress(&rPrev, 0.5f, 0.5f);

    // No current choice, then a single one: the arrows do nothing.
    pChoice->OnNextClick(oPress);
    EXPECT_EQ(pChoice->AddChoice("Low"_xs, 10), 0u);
    pChoice->SetCurrentChoiceIndex(0);
    pChoice->OnPrevClick(oPress);
    pChoice->OnNextClick(oPress);
    EXPECT_EQ(pChoice->GetCurrentChoiceIndex(), 0);
    // Still 0 although the index was set from code, so only a change made by an arrow reports.
    EXPECT_EQ(iCalls, 0);

    pChoice->AddChoice("Mid"_xs, 20);
    pChoice->AddChoice("High"_xs, 30);
    static_cast<xCUIPictureButton*>(rPrev.GetWindow())->ForcePress();
    // From index 0 of three, one step back wraps to 2, and the next step forward wraps from 2 to
    // 0. That makes two reports, one from a real press and one from a direct call.
    EXPECT_EQ(pChoice->GetCurrentChoiceIndex(), 2);
    EXPECT_EQ(pValue->GetWindow()->GetTitle(), "High"_xs);
    pChoice->OnNextClick(oPress);
    EXPECT_EQ(pChoice->GetCurrentChoiceIndex(), 0);
    EXPECT_EQ(iCalls, 2);
    EXPECT_EQ(pChoice->FindChoiceIndexFromText("Mid"_xs), 1);
    EXPECT_EQ(pChoice->FindChoiceIndexFromText("None"_xs), -1);
    pChoice->ChangeChoiceText(0, "Lowest"_xs);
    // The renamed choice is the current one, so the label has to follow at once without the index
    // being set again.
    EXPECT_EQ(pValue->GetWindow()->GetTitle(), "Lowest"_xs);
    // An index outside the choices is refused.
    pChoice->SetCurrentChoiceIndex(7);
    EXPECT_EQ(pChoice->GetCurrentChoiceIndex(), 0);
    // Cleared: the label's own text; the kept index names no choice.
    pChoice->ClearAllChoices();
    EXPECT_EQ(pValue->GetWindow()->GetTitle(), "-"_xs);
    EXPECT_TRUE(pChoice->GetCurrentChoiceText().IsEmpty());
    pChoice->OnNextClick(oPress);
    EXPECT_EQ(iCalls, 2);
    oRoot.Destroy(false);
}

// Follows the scroll range from 0 to 100 pixels, then the ways to move it: a held arrow, a direct
// call and the wheel. A moved target is caught up with by the displayed scroll over the steps, so
// the two values are checked separately.
TEST_F(x2dElementClassesTest, AScrollableScrollsOnlyWhatIsTallerThanItsViewAndLetsGoOfDestroyedWindows)
{
    xC2dElementDesc oRoot;
    oRoot.m_u32ElementClassId = xC2dScrollableClass::c_u32MetaClassId;
    oRoot.m_fPosX = oRoot.m_fPosY = 0.0f;
    oRoot.m_fSizeX = 1.0f;
    oRoot.m_fSizeY = 0.5f;
    xC2dElementDesc& rContent = xAddPart(oRoot, "CONTENT", false);
    rContent.m_fPosX = rContent.m_fPosY = 0.0f;
    rContent.m_fSizeX = 1.0f;
    rContent.m_fSizeY = 0.5f;
    xC2dElementDesc& rIndicator = xAddPart(oRoot, "IF_SCROLL", false);
    xC2dElementDesc& rUp = xAddPart(oRoot, "UP", true);
    xC2dElementDesc& rDown = xAddPart(oRoot, "DOWN", true);
    ASSERT_EQ(oRoot.Build(*m_pDesktop), 1);
    auto* pScroll = dynamic_cast<xC2dScrollableClass*>(oRoot.GetElementClass());
    ASSERT_NE(pScroll, nullptr);
    // The scroll range is measured on placed windows, and it is Update that gives them their
    // rectangles. On the 200 × 100 desktop the view becomes 50 high and the content, half of that,
    // 25.
    oRoot.Update(m_oTime);
    EXPECT_TRUE(oRoot.GetWindow()->HasFlags(xCUIWindow::eFlagClipChildren));

    // Content no taller than the 200 × 50 view: nothing to scroll, parts hidden.
    EXPECT_EQ(pScroll->m_fMaxScroll, 0.0f);
    xCUIEvent oHeld(rDown.GetWindow());
    // The arrow reacts to a mouse move with the first button down, so this one event stands for
    // holding it. The same event is used again once there is something to scroll.
    oHeld.m_oButtons.m_aButtons[0].m_bDown = true;
    pScroll->DownMouseMove(oHeld);
    Step(0.1f);
    EXPECT_EQ(pScroll->m_fTargetScroll, 0.0f);
    EXPECT_FALSE(rIndicator.GetWindow()->IsVisible());
    EXPECT_FALSE(rUp.GetWindow()->IsVisible());
    EXPECT_FALSE(rDown.GetWindow()->IsVisible());

    // Taller content: 150 of 50 shown, 100 to scroll.
    rContent.GetWindow()->SetHeight(150);
    // The height was changed on the window itself, behind the description, so the range is
    // computed again by hand before anything is read: 150 - 50 = 100.
    pScroll->RecomputeMaxScroll();
    EXPECT_EQ(pScroll->m_fMaxScroll, 100.0f);
    EXPECT_TRUE(rIndicator.GetWindow()->IsVisible());
    EXPECT_TRUE(rDown.GetWindow()->IsVisible());
    // At scroll 0 there is nothing above, so just the down arrow shows. The up arrow appears
    // later, once the scroll has left 0.
    EXPECT_FALSE(rUp.GetWindow()->IsVisible());
    // A held down arrow: 0.02 s × 750 = 15 pixels of target.
    pScroll->DownMouseMove(oHeld);
    Step(0.02f);
    EXPECT_NEAR(pScroll->m_fTargetScroll, 15.0f, 1e-3f);
    EXPECT_EQ(pScroll->m_fPendingSteps, 0.0f);
    // Within 2 pixels the displayed scroll snaps to the target.
    pScroll->SetCurrentScroll(10.0f, true);
    // Puts the displayed scroll one pixel short of the target of 10, inside the snapping distance,
    // so a single step has to land exactly on it.
    pScroll->m_fScroll = 9.0f;
    Step(0.02f);
    EXPECT_EQ(pScroll->m_fScroll, 10.0f);
    // The content window is moved up by the displayed scroll, hence the negative position.
    EXPECT_EQ(rContent.GetWindow()->GetPosition().m_iY, -10);
    EXPECT_TRUE(rUp.GetWindow()->IsVisible());
    // With false the displayed scroll jumps without waiting for a step, and 500 is held to the
    // maximum of 100.
    pScroll->SetCurrentScroll(500.0f, false);
    EXPECT_EQ(pScroll->m_fScroll, 100.0f);
    // The wheel moves the target by 0.3 of the maximum a frame.
    pScroll->SetCurrentScroll(0.0f, false);
    xCInputKeyState& rWheel = xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelDown);
    rWheel.Update(m_oTime, true);
    Step(0.02f);
    // The key state is shared by the whole process, so it is released again right after the step;
    // left down, it would scroll in later steps too.
    rWheel.Update(m_oTime, false);
    EXPECT_NEAR(pScroll->m_fTargetScroll, 30.0f, 1e-3f);

    // The windows go with the class: nothing is left on the desktop's updates.
    oRoot.Destroy(false);
    EXPECT_EQ(oRoot.GetElementClass(), nullptr);
    // A window still listed for updates would call into the destroyed class during one of these
    // steps.
    Step(0.02f);
    Step(0.02f);
}

// Windows that outlive the class bound to them (stamped and forgotten, or
// left behind by a second build) must not reach it once it is freed; the
// sanitizer build turns any such call into a failure.
TEST_F(x2dElementClassesTest, WindowsLetGoOfTheClassesThatBoundThem)
{
    xC2dElementDesc oArea;
    oArea.m_u32ElementClassId = xC2dScrollableClass::c_u32MetaClassId;
    xAddPart(oArea, "CONTENT", false);
    xC2dElementDesc& rUp = xAddPart(oArea, "UP", true);
    xC2dElementDesc& rDown = xAddPart(oArea, "DOWN", true);
    xC2dElementDesc oBox;
    oBox.m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
    xC2dElementDesc& rOn = xAddPart(oBox, "CHECKBOX_ON", true);
    xAddPart(oBox, "CHECKBOX_OFF", true);
    xC2dElementDesc& rOther = xAddPart(oBox, "other", true);
    xSEventRecorder oScreen;
    // Kept as a value so that it can be compared with GetCall later, which tells the screen's
    // binding apart from the class's own.
    xC2dElementDesc::xCElementCall const oScreenCall(&oScreen, &xSEventRecorder::OnEvent);

    // A stamped copy: the classes end with the detach, their bindings too.
    xCUIWindow* const pStamp = oArea.BuildInstance(*m_pDesktop, xC2dElementDesc::GetRootRect());
    ASSERT_NE(pStamp, nullptr);
    EXPECT_EQ(oArea.GetElementClass(), nullptr);
    // The description has already forgotten the stamped windows, so the arrow must be searched for
    // by name below the stamp's root.
    xCUIWindow* const pUp = pStamp->FindChildByIdentifier("UP"_xs);
    ASSERT_NE(pUp, nullptr);
    EXPECT_TRUE(pUp->m_oOnMouse.IsEmpty());
    Step(0.02f);
    // A stamped window belongs to whoever asked for it; destroying the description would not reach
    // it.
    pStamp->DestroyAndDelete();

    // A second build while the first windows stand: the first ones are unbound.
    ASSERT_EQ(oArea.Build(*m_pDesktop), 1);
    // Taken before the second build, because after it the description answers with the new windows
    // and there is no other way back to the first ones.
    xCUIWindow* const pFirstDown = rDown.GetWindow();
    xCUIWindow* const pFirstArea = oArea.GetWindow();
    ASSERT_EQ(oArea.Build(*m_pDesktop), 1);
    EXPECT_TRUE(pFirstDown->m_oOnMouse.IsEmpty());
    EXPECT_FALSE(rDown.GetWindow()->m_oOnMouse.IsEmpty());
    EXPECT_FALSE(rUp.GetWindow()->m_oOnMouse.IsEmpty());
    Step(0.02f);
    oArea.Destroy(false);
    // Destroy above removed the second set, the only one the description knew. The first set is
    // still on the desktop and is freed through the pointer kept earlier.
    pFirstArea->DestroyAndDelete();

    // Destroying the windows clears the class's bindings and keeps the screen's.
    ASSERT_EQ(oBox.Build(*m_pDesktop), 1);
    oBox.SetCall(oScreenCall, ""_xs, true);
    EXPECT_TRUE(rOn.HasCall());
    oBox.Destroy(false);
    // The class takes back its own bindings when it goes, while "other", bound by the screen,
    // keeps its call. That frees the parts for the class of the next build.
    EXPECT_FALSE(rOn.HasCall());
    EXPECT_TRUE(rOther.GetCall() == oScreenCall);
    // Raised on an element with no binding and no window: it must pass without effect and, above
    // all, not reach the screen's recorder.
    rOn.RaiseEvent(0.5f, 0.5f);
    EXPECT_EQ(oScreen.m_iCount, 0);
    // The next build binds the parts again before the screen's blanket call.
    ASSERT_EQ(oBox.Build(*m_pDesktop), 1);
    auto* pClass = dynamic_cast<xC2dCheckboxClass*>(oBox.GetElementClass());
    ASSERT_NE(pClass, nullptr);
    EXPECT_FALSE(rOn.GetCall() == oScreenCall);
    EXPECT_TRUE(rOn.HasCall());
    oBox.Destroy(false);
}
} // namespace
