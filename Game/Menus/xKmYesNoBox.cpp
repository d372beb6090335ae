// The yes/no box.
#include "Game/Menus/xKmYesNoBox.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmInputs.h"

namespace
{
// Asks a question and keeps the answer in flags for the owner to read. Update takes the keys in
// the order cancel, validate, navigation, while pointer clicks arrive through _OnButtonClick. Yes
// and no are never both set, and an answer stays until another replaces it, a cancel clears it, or
// the box is shown or hidden.
constexpr xCTStr<char> c_sYesId = "YES"_xs;
constexpr xCTStr<char> c_sNoId = "NO"_xs;
constexpr float c_fFadeSeconds = 0.25f;
} // namespace

xCKmYesNoBox::xCKmYesNoBox() : xIKmBox("YesNoBox validate"_xs, "YesNoBox cancel"_xs) {}

void xCKmYesNoBox::Create(xCUIWindow& parent)
{
    // The layout is picked once, at creation; a later change of the tablet flag shows only after
    // the box is created again.
    xCResourceRef const oLevel("Levels"_xs,
                               g_bKmTabletInputsActive ? "Hud/ScYesNoTablet.level.xt"_xs : "Hud/ScYesNo.level.xt"_xs,
                               nullptr);
    _Create(parent, oLevel, c_fFadeSeconds, xC2dElementDesc::xCElementCall(this, &xCKmYesNoBox::_OnButtonClick));
    m_pYes = _FindButton(c_sYesId);
    m_pNo = _FindButton(c_sNoId);
}

void xCKmYesNoBox::Destroy()
{
    _Destroy();
    // Forgotten together with the layout, so later focus comparisons cannot match buttons of a
    // destroyed one.
    m_pYes = m_pNo = m_pLastFocused = nullptr;
}

void xCKmYesNoBox::Show()
{
    _Show(m_bDefaultYes ? m_pYes : m_pNo);
    _ClearAnswers();
}

void xCKmYesNoBox::Hide()
{
    _Hide();
    _ClearAnswers();
}

void xCKmYesNoBox::_ClearAnswers()
{
    // m_bCancelled is left alone, because the cancel branch of Update sets it just before calling
    // this.
    m_bYes = false;
    m_bNo = false;
}

void xCKmYesNoBox::Update()
{
    if (!_BeginUpdate())
        return;
    // The custom test counts even when m_bCancelAllowed is false; that flag governs only the
    // cancel key.
    if ((m_bCancelAllowed && GrabCancelAction().GetJustStroke()) || (!m_oCancelTest.IsEmpty() && m_oCancelTest(*this)))
    {
        xCKmUiHandler::Get()->PlayBack();
        m_bCancelled = true;
        _ClearAnswers();
    }
    else if (GrabValidateAction().GetJustStroke())
    {
        xCUIWindow* const pFocus = _GetFocus();
        // The null test matters: with no focus and a missing button, two null pointers would
        // compare equal and count as an answer. Validate with the focus elsewhere changes nothing.
        if (pFocus && pFocus == m_pYes)
        {
            xCKmUiHandler::Get()->PlayValidate();
            m_bYes = true;
            m_bNo = false;
            m_bCancelled = false;
        }
        else if (pFocus && pFocus == m_pNo)
        {
            xCKmUiHandler::Get()->PlayBack();
            m_bNo = true;
            m_bYes = false;
            m_bCancelled = false;
        }
    }
    else if (GetLayout())
        xCKmUiHandler::Get()->HandleNavigation(*GetLayout(), xKmGetPadStrikeDirection(0.2f), false, c_sNoId);
    _RefreshLastFocus();
}

void xCKmYesNoBox::_RefreshLastFocus()
{
    xCUIWindow* const pFocus = _GetFocus();
    // The whole && test is the condition of the ?: here. Any focus other than the two buttons is
    // recorded as null.
    m_pLastFocused = pFocus && (pFocus == m_pYes || pFocus == m_pNo) ? pFocus : nullptr;
}

void xCKmYesNoBox::_OnButtonClick(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    if (sId == c_sYesId)
    {
        m_bYes = true;
        m_bNo = false;
    }
    else if (sId == c_sNoId)
    {
        m_bNo = true;
        m_bYes = false;
    }
    else
        return;
    _RestorePreviousFocus();
}

void xCKmYesNoBox::SetFocusToDefault() const
{
    // The target is null before Create, after Destroy, or if the layout lacks that button; the
    // focus then stays where it is.
    xCUIWindow* const pTarget = m_bDefaultYes ? m_pYes : m_pNo;
    if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance(); pMgr && pTarget)
        pMgr->SetFocus(pTarget);
}
