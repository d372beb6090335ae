// The check box and slider element classes.
#include "Common/UI/Layouts/x2dElementClasses.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUIWindowMgr.h"

xREGISTER_CLASS(xC2dCheckboxClass);
xREGISTER_CLASS(xC2dSliderClass);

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
    if (m_pOn)
        m_pOn->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOn));
    if (m_pOff)
        m_pOff->ClearCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOff));
}

int xC2dCheckboxClass::Attach(xC2dElementDesc& element)
{
    m_pOn = element.FindChild("CHECKBOX_ON"_xs);
    m_pOff = element.FindChild("CHECKBOX_OFF"_xs);
    if (!m_pOn || !m_pOff)
        return 0;
    m_pOn->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOn), xCTStr<char>(), true);
    m_pOff->SetCall(xC2dElementDesc::xCElementCall(this, &xC2dCheckboxClass::OnCheckOff), xCTStr<char>(), true);
    return 1;
}

void xC2dCheckboxClass::_Switch(xC2dElementDesc* hide, xC2dElementDesc* show)
{
    if (xCUIWindow* const pHide = hide ? hide->GetWindow() : nullptr)
        pHide->_SetVisible(false, false);
    xCUIWindow* const pShow = show ? show->GetWindow() : nullptr;
    if (pShow)
    {
        pShow->_SetVisible(true, false);
        if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance())
            pMgr->SetFocus(pShow);
    }
    if (!m_oOnValueChanged.IsEmpty())
        m_oOnValueChanged(*this);
}

void xC2dCheckboxClass::OnCheckOn(xC2dElementEvent&)
{
    _Switch(m_pOn, m_pOff);
}

void xC2dCheckboxClass::OnCheckOff(xC2dElementEvent&)
{
    _Switch(m_pOff, m_pOn);
}

void xC2dCheckboxClass::SetCurrentValue(bool on)
{
    xCUIWindow* const pOn = m_pOn ? m_pOn->GetWindow() : nullptr;
    xCUIWindow* const pOff = m_pOff ? m_pOff->GetWindow() : nullptr;
    if (pOn)
        pOn->_SetVisible(on, false);
    if (pOff)
        pOff->_SetVisible(!on, false);
}

bool xC2dCheckboxClass::GetCurrentValue() const
{
    xCUIWindow const* const pOn = m_pOn ? m_pOn->GetWindow() : nullptr;
    return pOn && pOn->IsVisible();
}

void xC2dSliderClass::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("UiClass Slider"_xs).Version(1, 0);
}

xC2dSliderClass::~xC2dSliderClass()
{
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
    if (xCUIWindow* const pZone = m_pMouseZone->GetWindow())
        pZone->SetFlags(xCUIWindow::eFlagPadNavigable, false);
    m_pCursor = m_pCursorBack->FindChild("SL_CURSOR"_xs);
    if (!m_pCursor)
        return 0;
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
    m_fValue = _xClampUnit(value);
    if (m_pCursor)
        m_pCursor->SetPosX(m_fValue);
    if (!m_oOnValueChanged.IsEmpty())
        m_oOnValueChanged(*this);
}

void xC2dSliderClass::OnCursorBackClick(xC2dElementEvent& event)
{
    if (!m_pCursorBack || !(m_pCursorBack->m_fSizeX != 0.0f))
        return;
    _SetAndReport((event.m_fX - m_pCursorBack->m_fPosX) / m_pCursorBack->m_fSizeX);
}

void xC2dSliderClass::OnLessClick(xC2dElementEvent&)
{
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
    m_fValue = value;
    if (m_pCursor)
        m_pCursor->SetPosX(value);
}
