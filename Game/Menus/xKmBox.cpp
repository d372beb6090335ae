// The shared half of the message boxes.
#include "Game/Menus/xKmBox.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/App/xKmInputs.h"
#include "Game/Menus/xKmUiBgWindow.h"

namespace
{
// Gives the message boxes their common life: windows created hidden, shown with the focus and the
// keys taken over, then hidden with both given back. Text may be set at any time; it is stored and
// reaches the label when the box shows, or at once if it is visible. The key actions are in the
// input module only between show and hide, and destroying the box also removes them.
constexpr xCTStr<char> c_sTextId = "TEXT"_xs;
// Above every action present.
constexpr unsigned c_uBoxPriority = ~0u;

// Only addresses are compared and window is never dereferenced, so it may point to a window that
// has been deleted.
bool xHolds(xCUIWindow& root, xCUIWindow const* window)
{
    if (&root == window)
        return true;
    return root._IterateAllChildren([window](xCUIWindow& child) {
        return &child == window ? xRecursiveIteration::eStop : xRecursiveIteration::eContinue;
    });
}
} // namespace

xIKmBox::xIKmBox(xCTStr<char> const& validateName, xCTStr<char> const& cancelName) :
    m_oValidate(validateName, c_sKmKeyActionsCategory), m_oCancel(cancelName, c_sKmKeyActionsCategory)
{
    // While the box shows, its actions keep those of lower priority from the same keys, so the
    // screen below does not react too.
    m_oValidate.SetDisableLowerPriorities(true);
    m_oCancel.SetDisableLowerPriorities(true);
    m_oValidate.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuValidate));
    m_oCancel.CopyValues(xKmGetKeyAction(xSKmKeyActions::eMenuCancel));
}

xIKmBox::~xIKmBox() { _Destroy(); }

bool xIKmBox::IsVisible() const { return m_pBackground && m_pBackground->IsVisible(); }

void xIKmBox::SetText(xCTStr<char> const& text)
{
    m_sPlainText = text;
    if (IsVisible())
        _RefreshWindowText();
}

void xIKmBox::SetText(xCTStr<char> const& archive, xCTStr<char> const& textFile, xCTStr<char> const& sentenceId)
{
    m_oSentence.Set(archive, textFile, sentenceId);
    // Before the windows exist the sentence is only stored, and _Create registers it. Afterwards
    // it is unregistered and registered again so that the new reference gets requested.
    if (!HasWindows())
        return;
    m_oSentence.OnGameUnregister();
    m_oSentence.OnGameRegister(xCRscRequest::Default);
    if (IsVisible())
        _RefreshWindowText();
}

void xIKmBox::_RefreshWindowText()
{
    xCUIWindow* const pText = m_pLayout ? m_pLayout->FindChildByIdentifierRec(c_sTextId) : nullptr;
    if (!pText)
        return;
    // The sentence wins over the plain text. With neither, the label keeps the title it has.
    if (!m_oSentence.GetReference().IsEmpty() && !m_oSentence.GetId().IsEmpty())
        pText->SetTitle(m_oSentence.GetSentence());
    else if (!m_sPlainText.IsEmpty())
        pText->SetTitle(m_sPlainText);
}

void xIKmBox::_Create(xCUIWindow& parent, xCResourceRef const& level, float fadeSeconds,
                      xC2dElementDesc::xCElementCall const& call)
{
    m_oSentence.OnGameRegister(xCRscRequest::Default);
    m_pBackground = new xCKmUiBgWindow();
    if (fadeSeconds >= 0.0f)
        m_pBackground->SetFadeDuration(fadeSeconds);
    parent.AddChild(*m_pBackground);
    m_pLayout = new xC2dWindowDescWindow();
    m_pBackground->AddChild(*m_pLayout);
    m_pLayout->FitToParent(true, 0);
    m_pLayout->LoadAndBuildFromLevel(level, xCTStr<char>());
    m_pLayout->SetCall(call, xCTStr<char>(), true);
    // Hidden without a fade, so the new box does not flash up before its first _Show.
    m_pBackground->_SetVisible(false, false);
}

xCUIWindow* xIKmBox::_FindButton(xCTStr<char> const& id) const
{
    xCUIWindow* const pWindow = m_pLayout ? m_pLayout->FindChildByIdentifierRec(id) : nullptr;
    return dynamic_cast<xCUIPictureButton*>(pWindow);
}

xCUIWindow* xIKmBox::_GetFocus()
{
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    return pMgr ? pMgr->GetFocus() : nullptr;
}

void xIKmBox::_Show(xCUIWindow* focus)
{
    if (!m_pBackground)
        return;
    // Read before SetFocus below, which would otherwise make the box's own button the focus to
    // return to.
    m_pPreviousFocus = _GetFocus();
    m_pBackground->_SetVisible(true, false);
    m_pBackground->BringToFront();
    // SetText on a hidden box only stores the text, so the label catches up here.
    _RefreshWindowText();
    if (xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance(); pMgr && focus)
        pMgr->SetFocus(focus);
    // The key stroke that opened the box may still be current in this frame; skipping one update
    // keeps it from answering the box.
    m_bSkipNextUpdate = true;
    m_bCancelled = false;
    _AddActions();
}

void xIKmBox::_RestorePreviousFocus()
{
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // The search covers the whole window tree from its top. Without a background there is no tree
    // to check against, and the focus stays where it is.
    xCUIWindow* const pTop = m_pBackground ? m_pBackground->GetTopParent() : nullptr;
    // The window may have been deleted while the box showed.
    if (pMgr && m_pPreviousFocus && pTop && xHolds(*pTop, m_pPreviousFocus))
        pMgr->SetFocus(m_pPreviousFocus);
}

void xIKmBox::_Hide()
{
    if (m_pBackground)
        m_pBackground->_SetVisible(false, false);
    _RestorePreviousFocus();
    m_bCancelled = false;
    _RemoveActions();
}

void xIKmBox::_Destroy()
{
    if (m_pBackground)
    {
        // The members are cleared before the deletion, so a call coming back during it sees a box
        // without windows. The layout is the background's child and gets no delete of its own.
        xCKmUiBgWindow* const pBackground = m_pBackground;
        m_pBackground = nullptr;
        m_pLayout = nullptr;
        pBackground->DestroyAndDelete();
        // Inside the test because only _Create, which also makes the background, pairs with it; a
        // second _Destroy does not unregister again.
        m_oSentence.OnGameUnregister();
    }
    m_pPreviousFocus = nullptr;
    _RemoveActions();
}

bool xIKmBox::_BeginUpdate()
{
    if (!IsVisible())
        return false;
    // Used up by the first update that finds the box visible, so input counts from the second one.
    if (m_bSkipNextUpdate)
    {
        m_bSkipNextUpdate = false;
        return false;
    }
    return true;
}

void xIKmBox::_AddActions()
{
    // The check lets a box already showing be shown again without adding its actions twice.
    for (xCInputKeyAction* pAction : {&m_oValidate, &m_oCancel})
        if (!pAction->IsInModule())
            pAction->AddToModule(c_uBoxPriority);
}

void xIKmBox::_RemoveActions()
{
    for (xCInputKeyAction* pAction : {&m_oValidate, &m_oCancel})
        if (pAction->IsInModule())
            pAction->RemoveFromModule();
}
