// The OK box.
#include "Game/Menus/xKmOkBox.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementEvent.h"

namespace
{
// Builds a one-button box and turns clicks, keys and the optional cancel test into the validated
// and cancelled flags, which the owner reads after Update.
constexpr xCTStr<char> c_sOkId = "OK"_xs;
} // namespace

xCKmOkBox::xCKmOkBox() : xIKmBox("OkBox validate"_xs, "OkBox cancel"_xs) {}

void xCKmOkBox::Create(xCUIWindow& parent)
{
    xCResourceRef const oLevel("Levels"_xs, "Hud/ScOk.level.xt"_xs, nullptr);
    _Create(parent, oLevel, -1.0f, xC2dElementDesc::xCElementCall(this, &xCKmOkBox::_OnButtonClick));
    m_pOk = _FindButton(c_sOkId);
}

void xCKmOkBox::Destroy()
{
    _Destroy();
    // The button went with the box's windows; a stale pointer would still be compared with the
    // focus in Update.
    m_pOk = nullptr;
}

void xCKmOkBox::Show()
{
    _Show(m_pOk);
    m_bValidated = false;
}

void xCKmOkBox::Hide()
{
    _Hide();
    m_bValidated = false;
}

void xCKmOkBox::Update()
{
    if (!_BeginUpdate())
        return;
    // Cancel is tested first and wins over a validate in the same frame. The cancel test counts
    // even when m_bCancelAllowed is off.
    if ((m_bCancelAllowed && GrabCancelAction().GetJustStroke()) || (!m_oCancelTest.IsEmpty() && m_oCancelTest(*this)))
    {
        m_bCancelled = true;
        m_bValidated = false;
        return;
    }
    if (GrabValidateAction().GetJustStroke() && m_pOk && _GetFocus() == m_pOk)
        m_bValidated = true;
}

void xCKmOkBox::_OnButtonClick(xC2dElementEvent& event)
{
    if (event.GetId() != c_sOkId)
        return;
    m_bValidated = true;
    _RestorePreviousFocus();
}
