// The journal's page: building the layout, the entries' visibility, the
// scroll limits, scrolling, the highlight glide and the unread markers.
#include "Game/Journal/xKmJournalWnd.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Game/App/xKmInputs.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Settings/xKmSku.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

xREGISTER_CLASS(xCKmJournalWnd);

namespace
{
constexpr char const* c_szTag = "xKmJournal";
constexpr float c_fReferenceRatio = 1.7777778f;
constexpr unsigned c_uMaxDepth = 32;

// The lowest bottom (top + height) of the visible windows below the window,
// in its own coordinates; -FLT_MAX without any.
float _xVisibleContentBottom(xCUIWindow const& window, unsigned depth = 0)
{
    float fBottom = -FLT_MAX;
    if (depth > c_uMaxDepth)
        return fBottom;
    for (xCUIWindow const& rChild : window.GetChildren())
    {
        if (!rChild.IsVisible())
            continue;
        float const fTop = float(rChild.GetPosition().m_iY);
        fBottom = std::max(fBottom, fTop + float(rChild.GetHeight()));
        float const fInner = _xVisibleContentBottom(rChild, depth + 1);
        if (fInner > -FLT_MAX)
            fBottom = std::max(fBottom, fTop + fInner);
    }
    return fBottom;
}

// The window's top in the coordinates of the ancestor (its own top when the
// ancestor is not above it).
float _xTopIn(xCUIWindow const& window, xCUIWindow const* ancestor)
{
    float fTop = 0.0f;
    for (xCUIWindow const* p = &window; p && p != ancestor; p = p->GetParent())
        fTop += float(p->GetPosition().m_iY);
    return fTop;
}

void _xShowNow(xCUIWindow* window, bool shown)
{
    if (window)
        window->_SetVisible(shown, true);
}
} // namespace

void xCKmJournalWnd::StaticConstructor(xCMetaClass& meta) { (void)meta; }

xCKmJournalWnd::xCKmJournalWnd() { SetFadeDuration(c_fFadeDuration); }

xCKmJournalWnd::~xCKmJournalWnd() = default;

xIMetaClass* xCKmJournalWnd::GetMetaClass() const { return xCTRegisterClass<xCKmJournalWnd>::ms_pMetaClass; }

xUInt32 xCKmJournalWnd::GetClassId() const { return c_u32MetaClassId; }

float xCKmJournalWnd::_GetDesktopHeight() const
{
    xCUIWindow const* const pTop = GetTopParent();
    return float((pTop ? pTop : this)->GetHeight());
}

float xCKmJournalWnd::_GetDesktopRatio() const
{
    xCUIWindow const* const pTop = GetTopParent();
    xCUIWindow const& rDesktop = pTop ? *pTop : *this;
    return rDesktop.GetHeight() > 0 ? float(rDesktop.GetWidth()) / float(rDesktop.GetHeight()) : c_fReferenceRatio;
}

void xCKmJournalWnd::_LogNoPageOnce()
{
    if (m_bNoPageLogged)
        return;
    m_bNoPageLogged = true;
    xLog(xSLogLevel::Error, c_szTag, "the journal layout has no \"PAGE\": it does not scroll");
}

bool xCKmJournalWnd::LoadLayout(xCResourceRef const& level)
{
    m_pLayout = new xC2dWindowDescWindow();
    AddChild(*m_pLayout);
    m_pLayout->FitToParent(true, 0);
    m_pPage = m_pBackButton = m_pBackHint = nullptr;
    m_fPadHoldTime = 0.0f;
    if (!m_pLayout->Load(level, xCTStr<char>()))
    {
        xCTString<char> sPath;
        level.Format(sPath);
        xLog(xSLogLevel::Error, c_szTag, "the journal layout %s does not load: the journal opens empty", sPath.Sz());
        return false;
    }
    if (xC2dWindowDescGo* const pRoot = m_pLayout->GetRootObject())
    {
        xC2dElementDesc* pPageDesc = pRoot->m_oRootElement.m_sIdentifier.Equals("PAGE"_xs)
                                         ? &pRoot->m_oRootElement
                                         : pRoot->m_oRootElement.FindChildRec("PAGE"_xs);
        if (pPageDesc)
            pPageDesc->m_fSizeY *= _GetDesktopRatio() / c_fReferenceRatio;
    }
    m_pLayout->Build();
    m_pPage = m_pLayout->FindChildByIdentifierRec("PAGE"_xs);
    if (xCUIWindow* const pClip = m_pLayout->FindChildByIdentifierRec("CLIP"_xs))
    {
        pClip->SetFlags(xCUIWindow::eFlagClipChildren, true);
        if (m_pPage)
        {
            float const fBottom = _xVisibleContentBottom(*m_pPage);
            if (fBottom > -FLT_MAX)
                m_pPage->SetHeight(xInt32(fBottom));
        }
    }
    m_pLayout->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmJournalWnd::_OnWndEvent), xCTStr<char>(), true);
    _ChooseBackButton();
    if (m_pPage)
        m_fPageBase = -float(m_pPage->GetPosition().m_iY);
    else
        _LogNoPageOnce();
    m_fPadHoldTime = 0.0f;
    return true;
}

void xCKmJournalWnd::_ChooseBackButton()
{
    m_pBackHint = m_pLayout ? m_pLayout->FindChildByIdentifierRec("JOURNAL_BACK"_xs) : nullptr;
    if (m_pBackHint)
    {
        if (xKmGetTabletInputsActive())
            m_pBackHint->HideRightNow();
        else
        {
            xCTString<char> sText(m_pBackHint->GetTitle());
            xKmReplaceMenuCancelTag(sText);
            m_pBackHint->SetTitle(sText);
            _xShowNow(m_pBackHint, true);
        }
    }
    xCUIWindow* const pDesktopButton = m_pLayout ? m_pLayout->FindChildByIdentifierRec("BACK_BTN"_xs) : nullptr;
    xCUIWindow* const pTabletButton = m_pLayout ? m_pLayout->FindChildByIdentifierRec("BACK_BTN_TABLET"_xs) : nullptr;
    xCUIWindow* pUnused = nullptr;
    if (xKmSku::IsTablet() && pTabletButton)
    {
        m_pBackButton = pTabletButton;
        pUnused = pDesktopButton;
    }
    else
    {
        m_pBackButton = pDesktopButton;
        pUnused = pTabletButton;
    }
    if (pUnused)
        pUnused->HideRightNow();
    SetAllowBackButton(m_bAllowBackButton);
}

void xCKmJournalWnd::SetAllowBackButton(bool allow)
{
    m_bAllowBackButton = allow;
    if (!m_pBackButton)
        return;
    if (!allow)
    {
        m_pBackButton->HideRightNow();
        return;
    }
    _xShowNow(m_pBackButton, true);
    m_pBackButton->SetFocus();
}

void xCKmJournalWnd::UpdateEntriesVisibility(xCKmCollectibleGo const& collectible,
                                             xCTVector<xCTString<char>> const& readEntries, bool showUnread)
{
    m_bScrollInputArmed = false;
    m_pHighlightTarget = nullptr;
    float fContentBottom = -FLT_MAX;
    bool bAnyFound = false;
    for (xCKmCollectibleEntry const* pEntry : collectible.GetEntries())
    {
        if (!pEntry)
            continue;
        bool const bFound = pEntry->GetComplete();
        bAnyFound = bAnyFound || bFound;
        if (pEntry->m_sIdentifier.IsEmpty() || !m_pLayout)
            continue;
        xCUIWindow* const pBlock = m_pLayout->FindChildByIdentifierRec(pEntry->m_sIdentifier);
        if (!pBlock)
            continue;
        xCTString<char> sEmpty(pEntry->m_sIdentifier);
        sEmpty.AddStr("_Empty"_xs);
        xCUIWindow* const pEmpty = m_pLayout->FindChildByIdentifierRec(sEmpty);
        if (bFound)
        {
            _xShowNow(pBlock, true);
            if (pEmpty)
                pEmpty->HideRightNow();
            if (xCUIWindow* const pMarker = pBlock->FindChildByIdentifier("UNREAD"_xs))
            {
                bool bRead = false;
                for (xCTString<char> const& rRead : readEntries)
                    bRead = bRead || rRead.Equals(pEntry->m_sIdentifier);
                if (!showUnread || bRead)
                    pMarker->HideRightNow();
                else
                {
                    pMarker->SetFadeDuration(c_fUnreadFadeDuration);
                    bool bListed = false;
                    for (xCUnreadEntry const& rUnread : m_vUnreadEntries)
                        bListed = bListed || rUnread.m_pMarker == pMarker;
                    if (!bListed)
                    {
                        xCUnreadEntry oEntry;
                        oEntry.m_pMarker = pMarker;
                        oEntry.m_sIdentifier = pEntry->m_sIdentifier;
                        m_vUnreadEntries.AddCopy(oEntry);
                    }
                    _xShowNow(pMarker, true);
                }
            }
        }
        else
        {
            pBlock->HideRightNow();
            _xShowNow(pEmpty, true);
        }
        if (bFound || !m_bConstraintScroll)
        {
            float const fInner = _xVisibleContentBottom(*pBlock);
            float const fTop = _xTopIn(*pBlock, m_pPage);
            float const fBottom = std::max(fTop + float(pBlock->GetHeight()), fInner > -FLT_MAX ? fTop + fInner : fTop);
            fContentBottom = std::max(fContentBottom, fBottom);
        }
    }
    if (xCUIWindow* const pEmptyText = m_pLayout ? m_pLayout->FindChildByIdentifierRec("JOURNAL_EMPTY"_xs) : nullptr)
        pEmptyText->_SetVisible(!bAnyFound, false);
    float const H = _GetDesktopHeight();
    float const R = _GetDesktopRatio();
    m_fScrollTop = 0.05f * H;
    m_fScrollRange = 0.0f;
    if (fContentBottom > -FLT_MAX)
        m_fScrollRange =
            std::max(0.0f, 0.05f * H + (R / c_fReferenceRatio) * m_fPageScrollMaxOffset + (fContentBottom - H));
}

void xCKmJournalWnd::HilightEntry(xCTStr<char> const& identifier)
{
    m_bScrollInputArmed = false;
    m_pHighlightTarget = m_pLayout && !identifier.IsEmpty() ? m_pLayout->FindChildByIdentifierRec(identifier) : nullptr;
    if (!m_pHighlightTarget)
        return;
    m_fCurrentScroll = 0.0f;
    m_fTargetScroll = 0.1f * _GetDesktopHeight() - float(m_pHighlightTarget->GetPosition().m_iY);
    m_pHighlightTarget->_SetVisible(true, false);
}

void xCKmJournalWnd::_UpdateUnreadFlags(xSTime const& time)
{
    float const H = _GetDesktopHeight();
    for (xCUnreadEntry& rEntry : m_vUnreadEntries)
    {
        if (rEntry.m_fTime < 0.0f || !rEntry.m_pMarker)
            continue;
        xInt32 const h = rEntry.m_pMarker->GetHeight();
        xInt32 const h2 = h / 2;
        float const y = float(rEntry.m_pMarker->ComputeScreenPosition().m_iY);
        if (y < 1.0f || y + float(h2) >= H - float(h2))
        {
            rEntry.m_fTime = 0.0f;
            continue;
        }
        rEntry.m_fTime += time.m_fDelta;
        if (rEntry.m_fTime > m_fReadDuration)
        {
            rEntry.m_fTime = -1.0f;
            rEntry.m_pMarker->_SetVisible(false, false);
            m_oEntryReadCall(rEntry.m_sIdentifier);
        }
    }
}

void xCKmJournalWnd::GameUpdate(xSTime const& time)
{
    float const dt = time.m_fDelta;
    float const H = _GetDesktopHeight();
    _UpdateUnreadFlags(time);
    xCVec2 const v2Pad = xKmGetPadDirection(0.2f);
    if (v2Pad.m_fX == 0.0f && v2Pad.m_fY == 0.0f)
        m_bScrollInputArmed = true;
    if (v2Pad.m_fY == 0.0f)
        m_fPadHoldTime = 0.0f;
    else
        m_fPadHoldTime += dt;
    if (m_bScrollInputArmed && !m_pHighlightTarget)
    {
        if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelUp).IsJustStroke())
            m_fTargetScroll += H / 10.0f;
        if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelDown).IsJustStroke())
            m_fTargetScroll -= H / 10.0f;
        m_fTargetScroll += dt * H * v2Pad.m_fY * (m_fPadHoldTime > c_fFastPadDelay ? 4.0f : 1.0f);
        xCInputKeyState const& rLeft = xCInputModule::GetKeyState(xSInputKey::KEY_MouseButtonLeft);
        if (rLeft.IsPressed() && !rLeft.IsJustStroke())
            m_fTargetScroll +=
                xCInputModule::GetMousePosState().m_vDelta.m_fY * (xKmGetTabletInputsActive() ? 2.0f : 1.0f);
    }
    if (m_fTargetScroll <= -m_fScrollRange)
        m_fTargetScroll = -m_fScrollRange;
    if (m_fTargetScroll >= m_fScrollTop)
        m_fTargetScroll = m_fScrollTop;
    float const k = 5.0f * dt;
    m_fCurrentScroll = m_fTargetScroll * k + m_fCurrentScroll * (1.0f - k);
    if (std::fabs(m_fCurrentScroll - m_fTargetScroll) < 2.0f)
        m_fCurrentScroll = m_fTargetScroll;
    if (m_pHighlightTarget && std::fabs(m_fCurrentScroll - m_fTargetScroll) < 5.0f)
    {
        m_pHighlightTarget->_SetVisible(true, false);
        if (m_pHighlightTarget->GetAlpha() > 0.9f)
            m_pHighlightTarget = nullptr;
    }
    if (m_pPage)
        m_pPage->SetPosition(xCInt2(m_pPage->GetPosition().m_iX, xInt32(m_fCurrentScroll - m_fPageBase)));
}

void xCKmJournalWnd::_OnWndEvent(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    if ((sId.Equals("BACK_BTN"_xs) || sId.Equals("BACK_BTN_TABLET"_xs)) && !m_oBackCall.IsEmpty())
        m_oBackCall();
}
