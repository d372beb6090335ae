// The colour swatch and its picker binding.
#include "Common/UI/Values/xUIColorCtrl.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Editor/xUIColorPickWindow.h"
#include "Common/UI/Editor/xUIEdit.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

// Draws a colour swatch and keeps it in step with a modal picker window. A mouse press creates the
// picker; attaching loads it with the current colour and only then hooks its callbacks. Each
// result comes back through OnColorPicked, is stored and is announced through OnValueChanged.
// Control and picker refer to each other, one by a raw pointer and the other by callbacks bound to
// the control, so both links must be cut together when the control goes away or changes picker.
xREGISTER_CLASS(xCUIColorCtrl);

namespace
{
// Exact comparison without a tolerance, alpha included. A NaN channel never equals itself, so such
// a colour counts as changed.
bool SameColor(xCColor const& a, xCColor const& b)
{
    return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB && a.m_fA == b.m_fA;
}
} // namespace

void xCUIColorCtrl::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Color"_xs);
}

xCUIColorCtrl::xCUIColorCtrl()
{
    m_oInnerMargin = xCUIMargin();
    m_oOuterMargin = xCUIMargin();
}

xCUIColorCtrl::~xCUIColorCtrl()
{
    if (!m_pPicker)
        return;
    // The local copy is needed because _DetachPickWindow() nulls the member. Detaching comes
    // before Destroy() so that the picker cannot call back into a control that is being destroyed.
    xCColorPickWindow* const pPicker = m_pPicker;
    _DetachPickWindow();
    xCUIWindowMgr* const pMgr = pPicker->GetMgr();
    pPicker->Destroy();
    if (pMgr)
        pMgr->DelayDeleteWindow(*pPicker);
}

xIMetaClass* xCUIColorCtrl::GetMetaClass() const
{
    return xCTRegisterClass<xCUIColorCtrl>::ms_pMetaClass;
}

xUInt32 xCUIColorCtrl::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIColorCtrl::RecalcMinClientSize()
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    // Without a font the minimum height falls back to 0.
    xInt32 const iLine = hFont.Get() ? xInt32(hFont.Get()->GetLineHeight()) : 0;
    SetMinClientSize(xCInt2(0, iLine));
}

void xCUIColorCtrl::SetDisplayedColorAndNotify(xCColor const& colour, bool final)
{
    if (!final && SameColor(colour, m_oColor))
        return;
    // Stored before the event is raised, so a handler that calls GetDisplayedColor() already sees
    // the new colour.
    m_oColor = colour;
    xCUIValueEvent oEvent(this, final);
    OnValueChanged(oEvent);
}

void xCUIColorCtrl::OnMouseEvent(xCUIEvent& event)
{
    xCUIWindow::OnMouseEvent(event);
    bool const bPress = event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed ||
                        event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Right].m_bPressed;
    // A picker that is already attached blocks a second one. Desktop and manager are tested here
    // because the modal call below dereferences both.
    if (!m_bPickOnClick || !bPress || m_pPicker || !IsEnabledRecursive() || !GetDesktop() || !GetMgr())
        return;
    xCColorPickWindow* const pPicker = new xCColorPickWindow();
    _AttachPickWindow(*pPicker);
    GetMgr()->_ShowModalWindow(*pPicker, true, false, *GetDesktop());
}

void xCUIColorCtrl::_AttachPickWindow(xCColorPickWindow& picker)
{
    // Attaching the same picker again skips the detach and simply reloads it with the current
    // colour.
    if (m_pPicker && m_pPicker != &picker)
        _DetachPickWindow();
    xCColor oNormal;
    float fFactor = 1.0f;
    m_oColor.NormalizeTo(oNormal, fFactor);
    oNormal.m_fA = m_oColor.m_fA;
    // The result callback stays empty while the picker is loaded. Otherwise a result raised by the
    // commit or by SetCurrentColor would come back as a pick and overwrite m_oColor.
    picker.m_oOnResult = xCTCall1<xCUIValueEvent&>();
    picker.SetInitialColor(m_oColor);
    // The picker takes its multiplier from its field's commit.
    picker.GetMultiplierField()->SetValue(fFactor);
    picker.GetMultiplierField()->Commit();
    picker.SetCurrentColor(oNormal, true, true);
    picker.m_oOnResult = xCTCall1<xCUIValueEvent&>(this, &xCUIColorCtrl::OnColorPicked);
    picker.m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCUIColorCtrl::OnPickWindowDestroyed);
    picker.SetTag(m_oPickerTag);
    m_pPicker = &picker;
}

void xCUIColorCtrl::_DetachPickWindow()
{
    if (!m_pPicker)
        return;
    m_pPicker->m_oOnResult = xCTCall1<xCUIValueEvent&>();
    // With this callback gone, the later end of a detached picker cannot null m_pPicker, which may
    // by then point to another one.
    m_pPicker->m_oOnDestroy = xCTCall1<xCUIEvent&>();
    m_pPicker = nullptr;
}

void xCUIColorCtrl::SetPickWindowTag(xCSafePtr const& tag)
{
    m_oPickerTag = tag;
    if (m_pPicker)
        m_pPicker->SetTag(tag);
}

void xCUIColorCtrl::OnColorPicked(xCUIValueEvent& event)
{
    if (!m_pPicker)
        return;
    // The colour is read from the picker; the event only tells whether the choice is final.
    SetDisplayedColorAndNotify(m_pPicker->GetFinalCurrentColor(), event.m_bFinal);
}

void xCUIColorCtrl::OnPickWindowDestroyed(xCUIEvent&)
{
    m_pPicker = nullptr;
}

void xCUIColorCtrl::Draw(xCUiDrawer& drawer)
{
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const s = GetClientSize();
    xCVec2 const v2Pos(float(o.m_iX), float(o.m_iY));
    xCVec2 const v2Size(float(s.m_iX), float(s.m_iY));
    xCColor oNormal;
    float fFactor = 1.0f;
    m_oColor.NormalizeTo(oNormal, fFactor);
    oNormal.m_fA = m_oColor.m_fA;
    if (m_oColor.m_fA < 1.0f)
    {
        // The checker is a white field with black top left and bottom right quarters. The second
        // quarter takes the remainder of an odd size: a width of 21 splits into 10 and 11, so it
        // still reaches the edge.
        xInt32 const iHalfW = s.m_iX / 2;
        xInt32 const iHalfH = s.m_iY / 2;
        drawer.Draw2DRect(v2Pos, v2Size, xColors::White);
        drawer.Draw2DRect(v2Pos, xCVec2(float(iHalfW), float(iHalfH)), xColors::Black);
        drawer.Draw2DRect(xCVec2(float(o.m_iX + iHalfW), float(o.m_iY + iHalfH)),
                          xCVec2(float(s.m_iX - iHalfW), float(s.m_iY - iHalfH)), xColors::Black);
    }
    drawer.Draw2DRect(v2Pos, v2Size, oNormal);
    bool const bLive = IsEnabledRecursive() && IsModalEnabledRecursive();
    xCVec2 const v2Inner(v2Pos.m_fX + 1.0f, v2Pos.m_fY + 1.0f);
    xCVec2 const v2InnerSize(v2Size.m_fX - 2.0f, v2Size.m_fY - 2.0f);
    if (bLive)
    {
        drawer.Draw2DLineRect(v2Pos, v2Size, 1.0f, xColors::Black);
        // The inner white frame marks a factor above 1. A disabled swatch draws both frames grey,
        // so this mark is not shown there.
        if (fFactor > 1.0f)
            drawer.Draw2DLineRect(v2Inner, v2InnerSize, 1.0f, xColors::White);
    }
    else
    {
        drawer.Draw2DLineRect(v2Pos, v2Size, 1.0f, xColors::Gray);
        drawer.Draw2DLineRect(v2Inner, v2InnerSize, 1.0f, xColors::Gray);
    }
}
