// The check box and slider element classes.
#include "Common/UI/Layouts/x2dElementClasses.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIEvents.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

#include <cmath>

// Turns a built layout subtree into a working control. Attach finds the parts by identifier and
// binds handlers to them; when it returns 0, xC2dElementDesc::Build destroys the instance again.
// The check box, slider and choice list answer element events, change their state and then call
// m_oOnValueChanged, while their public setters change it silently. The scrollable area instead
// adds Update to the desktop's calls and moves its content window towards a target. The
// destructors undo the bindings, because the descriptions and windows can outlive the class.
xREGISTER_CLASS(xC2dCheckboxClass);
xREGISTER_CLASS(xC2dSliderClass);
xREGISTER_CLASS(xC2dMultiChoiceClass);
xREGISTER_CLASS(xC2dScrollableClass);

namespace
{
float _xClampUnit(float value)
{
    return value <= 0.0f ? 0.0f : value >= 1.0f ? 1.0f : value;
}
} // namespace

void xC2dCheckboxClass::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("UiClass Checkbox"_xs).Version(1, 0);
}

xC2dCheckboxClass::~xC2dCheckboxClass()
{
    // Null when Attach did not find the part. ClearCall walks the part's subtree, as the binding
    // was made recursively.
    if (m_pOn)
        m_pOn->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOn));
    if (m_pOff)
        m_pOff->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOff));
}

int xC2dCheckboxClass::Attach(xC2dElementDesc& element)
{
    // Both members are set before the test, so the destructor may run with only one of them found.
    m_pOn = element.FindChild("CHECKBOX_ON"_xs);
    m_pOff = element.FindChild("CHECKBOX_OFF"_xs);
    if (!m_pOn || !m_pOff)
        return 0;
    // The empty id matches the part itself and true carries the call down to its descendants, so a
    // press on a picture or text inside the part counts too.
    m_pOn->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOn), xCTStr<char>(), true);
    m_pOff->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOff), xCTStr<char>(), true);
    return 1;
}

void xC2dCheckboxClass::_Switch(xC2dElementDesc* hide, xC2dElementDesc* show)
{
    // A part has no window before it is built or after it is detached; the switch then skips it
    // but still reports.
    if (xCUIWindow* const pHide = hide ? hide->GetWindow() : nullptr)
        pHide->_SetVisible(false, false);
    xCUIWindow* const pShow = show ? show->GetWindow() : nullptr;
    if (pShow)
    {
        pShow->_SetVisible(true, false);
        // The focus follows to the part now shown, since its counterpart has just been hidden.
        if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
            pMgr->SetFocus(pShow);
    }
    // Reported last, once both parts have been switched.
    if (!m_oOnValueChanged.IsEmpty())
        m_oOnValueChanged(*this);
}

void xC2dCheckboxClass::OnCheckOn(xC2dElementEvent&)
{
    // Pressing the shown "on" part turns the box off, so the "off" part takes its place.
    _Switch(m_pOn, m_pOff);
}

void xC2dCheckboxClass::OnCheckOff(xC2dElementEvent&)
{
    _Switch(m_pOff, m_pOn);
}

void xC2dCheckboxClass::SetCurrentValue(bool on)
{
    // The value lives only in the visibility of the two windows, so without windows this call
    // leaves no trace. Unlike _Switch it leaves the focus alone.
    xCUIWindow* const pOn = m_pOn ? m_pOn->GetWindow() : nullptr;
    xCUIWindow* const pOff = m_pOff ? m_pOff->GetWindow() : nullptr;
    if (pOn)
        pOn->_SetVisible(on, false);
    if (pOff)
        pOff->_SetVisible(!on, false);
}

bool xC2dCheckboxClass::GetCurrentValue() const
{
    // Without the "on" window the answer is false.
    xCUIWindow const* const pOn = m_pOn ? m_pOn->GetWindow() : nullptr;
    return pOn && pOn->IsVisible();
}

void xC2dSliderClass::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("UiClass Slider"_xs).Version(1, 0);
}

xC2dSliderClass::~xC2dSliderClass()
{
    // Attach sets m_pElement before anything can fail, so calls are cleared after a partial attach
    // as well. Each ClearCall walks down from the element and so reaches the mouse zone and both
    // arrows.
    if (!m_pElement)
        return;
    m_pElement->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dSliderClass::OnCursorBackClick));
    m_pElement->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dSliderClass::OnLessClick));
    m_pElement->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dSliderClass::OnMoreClick));
}

int xC2dSliderClass::Attach(xC2dElementDesc& element)
{
    m_pElement = &element;
    m_pMouseZone = element.FindChild("SL_MOUSE_ZONE"_xs);
    m_pCursorBack = element.FindChild("SL_CURSORBG"_xs);
    if (!m_pMouseZone || !m_pCursorBack)
        return 0;
    // The zone answers the mouse but is kept out of pad navigation.
    if (xCUIWindow* const pZone = m_pMouseZone->GetWindow())
        pZone->SetFlags(xCUIWindow::eFlagPadNavigable, false);
    m_pCursor = m_pCursorBack->FindChild("SL_CURSOR"_xs);
    if (!m_pCursor)
        return 0;
    // Puts the cursor where the initial m_fValue of 0 belongs.
    m_pCursor->SetPosX(0.0f);
    m_pMouseZone->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dSliderClass::OnCursorBackClick), xCTStr<char>(),
                          true);
    if (xC2dElementDesc* const pLess = element.FindChildRec("SL_LESS"_xs))
        pLess->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dSliderClass::OnLessClick), xCTStr<char>(), true);
    if (xC2dElementDesc* const pMore = element.FindChild("SL_MORE"_xs))
        pMore->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dSliderClass::OnMoreClick), xCTStr<char>(), true);
    return 1;
}

void xC2dSliderClass::_SetAndReport(float value)
{
    // Steps may run past the ends: 0.95 + 0.1 is clamped to 1. The report follows even if the
    // clamped value equals the old one.
    m_fValue = _xClampUnit(value);
    if (m_pCursor)
        m_pCursor->SetPosX(m_fValue);
    if (!m_oOnValueChanged.IsEmpty())
        m_oOnValueChanged(*this);
}

void xC2dSliderClass::OnCursorBackClick(xC2dElementEvent& event)
{
    // A background of zero width would make the division below divide by zero.
    if (!m_pCursorBack || !(m_pCursorBack->m_fSizeX != 0.0f))
        return;
    // Maps the press to its share of the background: with position 0.1 and size 0.8, a press at
    // 0.5 gives (0.5 - 0.1) / 0.8 = 0.5.
    _SetAndReport((event.m_fX - m_pCursorBack->m_fPosX) / m_pCursorBack->m_fSizeX);
}

void xC2dSliderClass::OnLessClick(xC2dElementEvent&)
{
    // At the lower end a press neither moves the cursor nor reports.
    if (m_fValue > 0.0f)
        _SetAndReport(m_fValue - m_fStep);
}

void xC2dSliderClass::OnMoreClick(xC2dElementEvent&)
{
    if (m_fValue < 1.0f)
        _SetAndReport(m_fValue + m_fStep);
}

void xC2dSliderClass::SetCurrentValue(float value)
{
    // No clamping here, unlike _SetAndReport: the caller keeps the value between 0 and 1 if the
    // cursor is to stay on its background.
    m_fValue = value;
    if (m_pCursor)
        m_pCursor->SetPosX(value);
}

void xC2dMultiChoiceClass::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("UiClass Multi Choice"_xs).Version(1, 0);
}

xC2dMultiChoiceClass::~xC2dMultiChoiceClass()
{
    if (m_pPrev)
        m_pPrev->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dMultiChoiceClass::OnPrevClick));
    if (m_pNext)
        m_pNext->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dMultiChoiceClass::OnNextClick));
}

int xC2dMultiChoiceClass::Attach(xC2dElementDesc& element)
{
    m_pPrev = element.FindChild("ENUM_PREV"_xs);
    m_pNext = element.FindChild("ENUM_NEXT"_xs);
    m_pValue = element.FindChild("VALUE"_xs);
    if (!m_pValue || !m_pPrev || !m_pNext)
        return 0;
    m_pPrev->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dMultiChoiceClass::OnPrevClick), xCTStr<char>(), true);
    m_pNext->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dMultiChoiceClass::OnNextClick), xCTStr<char>(), true);
    return 1;
}

unsigned xC2dMultiChoiceClass::AddChoice(xCTStr<char> const& text, xUInt32 value)
{
    // The text and the value of a choice share one index, so both vectors must grow and be cleared
    // together. Adding does not select: m_iCurrent stays -1 until SetCurrentChoiceIndex is called.
    m_vsChoices.AddCopy(xCTString<char>(text));
    m_vuValues.AddCopy(value);
    return m_vsChoices.GetCount() - 1;
}

void xC2dMultiChoiceClass::_ShowCurrent()
{
    // The text is shown as the title of the "VALUE" part's window; without a window only the index
    // is kept.
    xCUIWindow* const pWindow = m_pValue ? m_pValue->GetWindow() : nullptr;
    if (pWindow)
        pWindow->SetTitle(GetCurrentChoiceText());
}

void xC2dMultiChoiceClass::SetCurrentChoiceIndex(int index)
{
    // The negative test comes first, because -1 cast to unsigned would be a huge index.
    if (index < 0 || unsigned(index) >= m_vsChoices.GetCount())
        return;
    m_iCurrent = index;
    _ShowCurrent();
}

void xC2dMultiChoiceClass::ChangeChoiceText(unsigned index, xCTStr<char> const& text)
{
    if (index >= m_vsChoices.GetCount())
        return;
    m_vsChoices[index] = xCTString<char>(text);
    // Only the current choice is on screen, so changing another one needs no redraw.
    if (int(index) == m_iCurrent)
        _ShowCurrent();
}

int xC2dMultiChoiceClass::FindChoiceIndexFromText(xCTStr<char> const& text) const
{
    // With equal texts the lowest index wins.
    for (unsigned i = 0; i < m_vsChoices.GetCount(); ++i)
        if (m_vsChoices[i] == text)
            return int(i);
    return -1;
}

xCTStr<char> xC2dMultiChoiceClass::GetCurrentChoiceText() const
{
    // m_iCurrent can lie past the end, as ClearAllChoices empties the vectors without resetting
    // it.
    if (m_iCurrent < 0 || unsigned(m_iCurrent) >= m_vsChoices.GetCount())
        return xCTStr<char>();
    return m_vsChoices[unsigned(m_iCurrent)];
}

void xC2dMultiChoiceClass::ClearAllChoices()
{
    m_vsChoices.Clear();
    m_vuValues.Clear();
    xCUIWindow* const pWindow = m_pValue ? m_pValue->GetWindow() : nullptr;
    // When "VALUE" is a label its own text comes back; for another kind of element the title stays
    // as it was.
    auto const* const pLabel = dynamic_cast<xC2dLabelDesc const*>(m_pValue);
    if (pWindow && pLabel)
        pWindow->SetTitle(pLabel->_GetText());
}

void xC2dMultiChoiceClass::_Step(int delta)
{
    int const iCount = int(m_vsChoices.GetCount());
    // This also refuses a current index left over from cleared choices.
    if (m_iCurrent < 0 || m_iCurrent >= iCount || iCount < 2)
        return;
    // Adding iCount keeps the left side of % from going negative. With three choices, back from 0
    // gives (0 - 1 + 3) % 3 = 2, and on from 2 gives (2 + 1 + 3) % 3 = 0.
    m_iCurrent = (m_iCurrent + delta + iCount) % iCount;
    _ShowCurrent();
    if (!m_oOnValueChanged.IsEmpty())
        m_oOnValueChanged(*this);
}

void xC2dMultiChoiceClass::OnPrevClick(xC2dElementEvent&)
{
    _Step(-1);
}

void xC2dMultiChoiceClass::OnNextClick(xC2dElementEvent&)
{
    _Step(1);
}

namespace
{
// Multiplied by the frame's m_fDelta: at 0.02, a pressed arrow or a pad value of 1 moves the
// target by 15 pixels.
constexpr float c_fScrollSpeed = 750.0f;
} // namespace

void xC2dScrollableClass::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("UiClass Scrollable"_xs).Version(1, 0);
}

xC2dScrollableClass::~xC2dScrollableClass()
{
    _Detach();
}

void xC2dScrollableClass::_Detach()
{
    // The arrows' windows may outlive the class (detached, or left by a rebuild).
    xCTCall1<xCUIEvent&> const oUp(this, &xC2dScrollableClass::UpMouseMove);
    // Only a call that is still ours is removed; a handler that someone else has put on the window
    // stays. This must run before m_pView is cleared, because _Part returns null without it.
    xCTCall1<xCUIEvent&> const oDown(this, &xC2dScrollableClass::DownMouseMove);
    for (xC2dElementDesc const* pArrow : {m_pUp, m_pDown})
        if (xCUIWindow* const pWindow = _Part(pArrow))
            if (pWindow->m_oOnMouse == oUp || pWindow->m_oOnMouse == oDown)
                pWindow->m_oOnMouse = xCTCall1<xCUIEvent&>();
    // Null if Attach gave up early or the class has already detached, so a second _Detach has
    // nothing to remove.
    if (m_pDesktop)
        m_pDesktop->GrabUpdateCalls().Remove(xCTCall1<xSTime const&>(this, &xC2dScrollableClass::Update));
    m_pDesktop = nullptr;
    m_pView = nullptr;
    m_pContentWindow = nullptr;
}

int xC2dScrollableClass::Attach(xC2dElementDesc& element)
{
    m_pContent = element.FindChild("CONTENT"_xs);
    m_pIndicator = element.FindChild("IF_SCROLL"_xs);
    m_pUp = element.FindChild("UP"_xs);
    m_pDown = element.FindChild("DOWN"_xs);
    xCUIWindow* const pView = element.GetWindow();
    // Everything is tested before anything is changed. On failure m_pView and m_pDesktop are still
    // null, and the destructor's _Detach does nothing.
    if (!m_pContent || !m_pUp || !m_pDown || !pView || !pView->GetDesktop() || !m_pContent->GetWindow() ||
        !m_pUp->GetWindow() || !m_pDown->GetWindow())
        return 0;
    m_pElement = &element;
    m_pView = pView;
    m_pContentWindow = m_pContent->GetWindow();
    if (xCUIWindow* const pIndicator = m_pIndicator ? m_pIndicator->GetWindow() : nullptr)
        pIndicator->_SetVisible(false, true);
    m_pUp->GetWindow()->SetFadeDuration(0.5f);
    m_pUp->GetWindow()->_SetVisible(false, true);
    // Bound to the window's mouse call rather than through SetCall, since the handler looks at the
    // button state in the event.
    m_pUp->GetWindow()->m_oOnMouse = xCTCall1<xCUIEvent&>(this, &xC2dScrollableClass::UpMouseMove);
    m_pDown->GetWindow()->SetFadeDuration(0.5f);
    m_pDown->GetWindow()->_SetVisible(false, true);
    m_pDown->GetWindow()->m_oOnMouse = xCTCall1<xCUIEvent&>(this, &xC2dScrollableClass::DownMouseMove);
    pView->SetFlags(xCUIWindow::eFlagClipChildren, true);
    m_pDesktop = pView->GetDesktop();
    m_pDesktop->GrabUpdateCalls().Add(xCTCall1<xSTime const&>(this, &xC2dScrollableClass::Update));
    // The maximum stays 0 until RecomputeMaxScroll runs after the layout, and until then Update
    // moves nothing.
    m_fScroll = m_fTargetScroll = m_fMaxScroll = m_fPendingSteps = 0.0f;
    return 1;
}

xCUIWindow* xC2dScrollableClass::_View() const
{
    // A destroyed or rebuilt element no longer holds the window we kept.
    return m_pView && m_pElement && m_pElement->GetWindow() == m_pView ? m_pView : nullptr;
}

xCUIWindow* xC2dScrollableClass::_Part(xC2dElementDesc const* part) const
{
    return _View() && part ? part->GetWindow() : nullptr;
}

void xC2dScrollableClass::OnWindowReplaced()
{
    // Called by UpdateWindowsRectRec after the children have been placed, so the heights read next
    // are the new ones.
    m_fScroll = m_fTargetScroll = 0.0f;
    RecomputeMaxScroll();
}

xCVec2 xC2dScrollableClass::GetPadDirection() const
{
    return xCInputModule::GetDefaultVirtualStickPosition();
}

xInt32 xC2dScrollableClass::ComputeScrolledContentHeight(xCUIWindow& window) const
{
    // The default takes the height the content window already has; a derived class can measure the
    // content instead.
    return window.GetHeight();
}

void xC2dScrollableClass::UpMouseMove(xCUIEvent& event)
{
    if (event.m_oButtons.m_aButtons[0].m_bDown)
        m_fPendingSteps = -1.0f;
}

void xC2dScrollableClass::DownMouseMove(xCUIEvent& event)
{
    if (event.m_oButtons.m_aButtons[0].m_bDown)
        m_fPendingSteps = 1.0f;
}

void xC2dScrollableClass::SetCurrentScroll(float value, bool smooth)
{
    // Kept between 0 and the maximum. With smooth the view glides there; otherwise m_fScroll jumps
    // at once, and the next Update moves the window.
    m_fTargetScroll = value < 0.0f ? 0.0f : value > m_fMaxScroll ? m_fMaxScroll : value;
    if (!smooth)
        m_fScroll = m_fTargetScroll;
}

void xC2dScrollableClass::RecomputeMaxScroll()
{
    xCUIWindow* const pView = _View();
    xCUIWindow* const pContent = pView ? m_pContent->GetWindow() : nullptr;
    if (pContent)
    {
        xInt32 const iHeight = ComputeScrolledContentHeight(*pContent);
        // The content takes the measured height, and what exceeds the view can be scrolled: 900 in
        // a view of 600 gives 300, while 500 gives -100 and so 0.
        pContent->SetHeight(iHeight);
        float const fMax = float(iHeight - pView->GetHeight());
        m_fMaxScroll = fMax > 0.0f ? fMax : 0.0f;
        // Content that has shrunk could leave the target past the new end.
        if (m_fTargetScroll > m_fMaxScroll)
            m_fTargetScroll = m_fMaxScroll;
    }
    else
        m_fMaxScroll = 0.0f;
    UpdateVisiblities();
}

void xC2dScrollableClass::UpdateVisiblities()
{
    bool const bScrolls = m_fMaxScroll > 0.0f;
    if (xCUIWindow* const pIndicator = _Part(m_pIndicator))
        pIndicator->_SetVisible(bScrolls, false);
    // The arrows follow the target, not m_fScroll, so the up arrow starts to go as soon as the top
    // is chosen, while the content is still gliding.
    if (xCUIWindow* const pUp = _Part(m_pUp))
        pUp->_SetVisible(bScrolls && m_fTargetScroll > 0.0f, false);
    if (xCUIWindow* const pDown = _Part(m_pDown))
        pDown->_SetVisible(bScrolls && m_fTargetScroll < m_fMaxScroll, false);
}

void xC2dScrollableClass::Update(xSTime const& time)
{
    xCUIWindow* const pContent = _Part(m_pContent);
    // The window is gone or is another one than at Attach. The kept pointer is only compared, not
    // followed.
    if (!pContent || pContent != m_pContentWindow)
    {
        _Detach();
        return;
    }
    if (m_fMaxScroll > 0.0f)
    {
        float const fDt = time.m_fDelta;
        // One wheel notch moves the target by 30 percent of the range, whatever the content's
        // height.
        if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelUp).IsPressed())
            m_fTargetScroll -= 0.3f * m_fMaxScroll;
        if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelDown).IsPressed())
            m_fTargetScroll += 0.3f * m_fMaxScroll;
        m_fTargetScroll += fDt * GetPadDirection().m_fY * c_fScrollSpeed;
        m_fTargetScroll += fDt * m_fPendingSteps * c_fScrollSpeed;
        m_fPendingSteps = 0.0f;
        xCInputKeyState const& rLeft = xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft);
        // Dragging moves the content with the mouse, so moving down lowers the scroll. The first
        // frame of a press counts only if that stroke has been eaten.
        if (rLeft.IsPressed() && !(rLeft.IsJustStroke() && !rLeft.IsEatenThisFrame()))
            m_fTargetScroll -= float(xInt32(xCInputModule::GetMousePosState().m_vDelta.m_fY));
        // Clamped once, after wheel, pad, arrows and drag have all been added.
        m_fTargetScroll = m_fTargetScroll < 0.0f ? 0.0f : m_fTargetScroll > m_fMaxScroll ? m_fMaxScroll : m_fTargetScroll;
        float const fK = 5.0f * fDt;
        // Covers a share of the remaining way per frame: with a delta of 0.02 the share is 0.1, so
        // from 0 towards 100 it goes to 10, then 19.
        m_fScroll = fK * m_fTargetScroll + (1.0f - fK) * m_fScroll;
        // The easing only ever nears its target, so the last 2 pixels are jumped.
        if (std::fabs(m_fScroll - m_fTargetScroll) < 2.0f)
            m_fScroll = m_fTargetScroll;
        // Scrolling down by 120 puts the content at y = -120 inside the clipping view; x is kept.
        pContent->SetPosition(xCInt2(pContent->GetPosition().m_iX, -xInt32(m_fScroll)));
    }
    UpdateVisiblities();
}
