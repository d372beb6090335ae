// A set's page of texts and the reader of one text.
#include "Game/Panels/xKmCollectionTextsGs.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPictureButton.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Game/Panels/xKmCollectionFaces.h"
#include "Game/Panels/xKmCollectionGs.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Settings/xKmSku.h"

// Shows the entries of one set page by page and opens a found one in a reader state on top.
// OnEnter collects the layout's icon and name windows and derives the page count; later page
// changes go through SetCurrentPage to _DisplayCurPage, which refills m_apEntries and the windows.
// ButtonClicked relies on that last fill and takes an icon's alpha of 1 as the sign of a found
// entry. The reader looks for the collection screen two states up, puts its panel into that
// screen's scene inside a level of its own, and takes the level out again on exit.
xREGISTER_CLASS(xCKmCollectionTextsGs);
xREGISTER_CLASS(xCKmCollectionTextReadGs);

namespace
{
constexpr xCColor c_cKmOrange(251.0f / 255.0f, 141.0f / 255.0f, 31.0f / 255.0f, 1.0f);

bool BeginsWith(xCTStr<char> const& text, xCTStr<char> const& start)
{
    return text.GetLength() >= start.GetLength() && xCTStr<char>(text.Sz(), start.GetLength()).Equals(start);
}
// Without a profile nothing counts as found. The profile is asked by the set's game object name,
// and by its displayed name only if the set is no game object.
bool IsFound(xIKmCollectionSet const& set, xIKmCollectionEntry const& entry)
{
    xCKmProfile const* const pProfile = GrabKmProfile();
    if (!pProfile)
        return false;
    auto const* const pObject = dynamic_cast<xCGameObject const*>(&set);
    xCTStr<char> const sSet = pObject ? xCTStr<char>(pObject->GetGoName()) : set.GetCollectibleName();
    return pProfile->HasCollectibleEntryCompleted(sSet, entry.GetCollectionEntryId());
}
// Must yield the same key as IsFound, or the count in the title would disagree with the lit
// entries.
xCTStr<char> SetName(xIKmCollectionSet const& set)
{
    auto const* const pObject = dynamic_cast<xCGameObject const*>(&set);
    return pObject ? xCTStr<char>(pObject->GetGoName()) : set.GetCollectibleName();
}
} // namespace

// ---------------------------------------------------------------------------
// Page of texts

xCKmCollectionTextsGs::xCKmCollectionTextsGs() : xIKmWindowDescGs("xCKmCollectionTextsGs"_xs) {}

xCKmCollectionTextsGs::xCKmCollectionTextsGs(xIKmCollectionSet& collectible) : xCKmCollectionTextsGs()
{
    m_pCollectible = &collectible;
}

void xCKmCollectionTextsGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs,
                                   xKmSku::IsTablet() ? "Hud/ScCollectionTextsTablet.level.xt"_xs
                                                      : "Hud/ScCollectionTexts.level.xt"_xs,
                                   nullptr),
                     nullptr);
    // Starts from the full grid again on each entry; the loop below only ever lowers it.
    m_uEntriesPerPage = c_uSlotCount;
    for (unsigned i = 0; i < c_uSlotCount; ++i)
    {
        xCTString<char> sIcon, sName;
        xStringBlindFormat(sIcon, "COLL_ICON_{0}", i);
        xStringBlindFormat(sName, "COLL_NAME_{0}", i);
        xCUIWindow* const pIconWindow = m_pWindow ? m_pWindow->FindChildByIdentifierRec(sIcon) : nullptr;
        xCUIWindow* const pNameWindow = m_pWindow ? m_pWindow->FindChildByIdentifierRec(sName) : nullptr;
        m_apIcons[i] = dynamic_cast<xCUIPictureButton*>(pIconWindow);
        m_apNames[i] = dynamic_cast<xCUILabel*>(pNameWindow);
        // The first slot lacking its icon or its name ends the grid, even if later slots are
        // complete. A layout with pairs 0 to 7 gives 8 entries per page, and the remaining
        // pointers are nulled so that no half pair is left.
        if (!m_apIcons[i] || !m_apNames[i])
        {
            m_uEntriesPerPage = i;
            for (unsigned j = i; j < c_uSlotCount; ++j)
            {
                m_apIcons[j] = nullptr;
                m_apNames[j] = nullptr;
            }
            break;
        }
    }
    unsigned const uEntries = m_pCollectible ? m_pCollectible->GetCollectionEntryCount() : 0;
    // Rounds up: 20 entries at 8 per page give (20 + 7) / 8 = 3 pages. A layout without slots
    // gives 0 pages and avoids dividing by zero.
    m_uPageCount = m_uEntriesPerPage == 0 ? 0 : (uEntries + m_uEntriesPerPage - 1) / m_uEntriesPerPage;
    if (m_pWindow)
    {
        m_pTitle = m_pWindow->FindChildByIdentifierRec("PANEL_TITLE"_xs);
        m_pPage = m_pWindow->FindChildByIdentifierRec("PANEL_PAGE"_xs);
        if (m_pPage && m_uPageCount < 2)
            m_pPage->HideRightNow();
        // The loop runs over the addresses of the two members, so comparing ppButton with &m_pPrev
        // tells which identifier to look up.
        for (auto* ppButton : {&m_pPrev, &m_pNext})
        {
            *ppButton = dynamic_cast<xCUIPictureButton*>(
                m_pWindow->FindChildByIdentifierRec(ppButton == &m_pPrev ? "PANEL_PREV"_xs : "PANEL_NEXT"_xs));
            // The pad turns pages through PreUpdate, so these buttons stay out of pad navigation
            // and do not take the focus when clicked.
            if (*ppButton)
                (*ppButton)->SetFlags(xCUIWindow::eFlagPadNavigable | xCUIWindow::eFlagFocusOnClick, false);
        }
    }
    xIKmWindowDescGs::OnEnter(time);
    _DisplayCurPage();
}

// A page out of range leaves the current one in place, as page 3 of 3 would, since pages count
// from 0. The display is refreshed either way.
void xCKmCollectionTextsGs::SetCurrentPage(unsigned page)
{
    if (page < m_uPageCount)
        m_uCurrentPage = page;
    _DisplayCurPage();
}

void xCKmCollectionTextsGs::_DisplayCurPage()
{
    if (!m_pCollectible)
        return;
    xCKmProfile const* const pProfile = GrabKmProfile();
    unsigned const uEntries = m_pCollectible->GetCollectionEntryCount();
    if (m_pTitle)
    {
        xCTString<char> sTitle(m_pCollectible->GetCollectibleName());
        xStringBlindFormat(sTitle, " {0}/{1}",
                           pProfile ? pProfile->GetCollectibleEntriesCompletedCount(SetName(*m_pCollectible)) : 0u,
                           uEntries);
        m_pTitle->SetTitle(sTitle);
    }
    if (m_pPage)
    {
        xCTString<char> sPage;
        xStringBlindFormat(sPage, "{0}/{1}", m_uCurrentPage + 1, m_uPageCount);
        m_pPage->SetTitle(sPage);
    }
    auto const show = [](xCUIWindow* window, bool shown) {
        if (!window)
            return;
        if (shown)
            window->_SetVisible(true, true);
        else
            window->HideRightNow();
    };
    show(m_pPrev, m_uCurrentPage != 0);
    // The zero test is needed because m_uPageCount is unsigned: 0 - 1 would wrap to a huge number
    // and the next button would show with no pages at all.
    show(m_pNext, m_uPageCount != 0 && m_uCurrentPage != m_uPageCount - 1);
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    for (unsigned k = 0; k < m_uEntriesPerPage; ++k)
    {
        // With 8 slots, slot 3 of page 1 shows entry 11. On page 2 of a 20-entry set, slot 4 gives
        // index 20, which is past the end, so that slot is emptied.
        unsigned const uIndex = m_uCurrentPage * m_uEntriesPerPage + k;
        xIKmCollectionEntry* const pEntry = uIndex < uEntries ? m_pCollectible->GetCollectionEntry(uIndex) : nullptr;
        m_apEntries[k] = pEntry;
        xCUIPictureButton* const pIcon = m_apIcons[k];
        xCUILabel* const pName = m_apNames[k];
        if (!pEntry)
        {
            // Asked before hiding, while the focus can still be on the slot. It then moves to
            // BACK, so the pad is not left on a window that is gone.
            bool const bFocused = pMgr && ((pIcon && pMgr->GetFocus() == pIcon) || (pName && pMgr->GetFocus() == pName));
            show(pIcon, false);
            show(pName, false);
            if (bFocused)
                SetFocus("BACK"_xs);
            continue;
        }
        bool const bFound = IsFound(*m_pCollectible, *pEntry);
        // The alpha is more than a look: ButtonClicked opens an entry only if its icon has exactly
        // 1.0. Changing either value here means changing that test.
        float const fAlpha = bFound ? 1.0f : 0.5f;
        // No null test is needed from here on, because OnEnter counts only slots that have both
        // windows.
        pIcon->SetAlphaWhenVisible(fAlpha);
        pIcon->m_oHoverPictureColor = c_cKmOrange;
        pIcon->m_hPicture = m_pCollectible->GetCollectionIcon();
        show(pIcon, true);
        pName->SetTitle(bFound ? pEntry->GetCollectionTitle().GetSentence()
                               : pEntry->GetCollectionNotFoundHint().GetSentence());
        pName->SetAlphaWhenVisible(fAlpha);
        show(pName, true);
    }
}

void xCKmCollectionTextsGs::PreUpdate(xSTime const& time)
{
    xIKmWindowDescGs::PreUpdate(time);
    // Keeps pad strikes from turning the page while this state lacks the focus.
    if (!HasFocus(false))
        return;
    xCVec2 const vStrike = xKmGetPadStrikeDirection(0.2f);
    // At most one page is turned per update, and the ends do not wrap around. A strike of 0.7 on
    // page 0 of 3 leads to page 1, while -0.7 there does nothing.
    if (vStrike.m_fX < -0.6f && m_uCurrentPage != 0)
        SetCurrentPage(m_uCurrentPage - 1);
    else if (vStrike.m_fX > 0.6f && m_uCurrentPage + 1 < m_uPageCount)
        SetCurrentPage(m_uCurrentPage + 1);
}

void xCKmCollectionTextsGs::ButtonClicked(xC2dElementEvent& event)
{
    xIKmWindowDescGs::ButtonClicked(event);
    xCTStr<char> const sId = event.GetId();
    if (BeginsWith(sId, "COLL_ICON_"_xs))
    {
        xCUIWindow const* const pWindow = event.m_pElement ? event.m_pElement->GetWindow() : nullptr;
        // Icons within m_uEntriesPerPage are never null, so a click without a window matches none.
        // A filled m_apEntries slot also implies that m_pCollectible is set.
        for (unsigned k = 0; k < m_uEntriesPerPage; ++k)
            if (m_apIcons[k] == pWindow && m_apEntries[k] && m_apIcons[k]->GetAlphaWhenVisible() == 1.0f)
                PushChildState(*new xCKmCollectionTextReadGs(*m_pCollectible, *m_apEntries[k]));
    }
    else if (sId.Equals("PANEL_PREV"_xs) && m_uCurrentPage != 0)
        SetCurrentPage(m_uCurrentPage - 1);
    else if (sId.Equals("PANEL_NEXT"_xs) && m_uCurrentPage + 1 < m_uPageCount)
        SetCurrentPage(m_uCurrentPage + 1);
}

// ---------------------------------------------------------------------------
// Reader

xCKmCollectionTextReadGs::xCKmCollectionTextReadGs(xIKmCollectionSet& collectible, xIKmCollectionEntry& entry)
    : m_pCollectible(&collectible), m_pEntry(&entry)
{
}

void xCKmCollectionTextReadGs::OnEnter(xSTime const& time)
{
    // A tap belongs to the panel, not to the closing keys.
    for (unsigned i = 0; i < m_veCloseKeys.GetCount();)
        if (m_veCloseKeys[i] == xSInputKey::KEY_MouseButtonLeft)
            m_veCloseKeys.Remove(i);
        else
            ++i;
    // The direct parent is the page of texts, and its parent is the collection screen. Under other
    // parents this stays null and no panel is made.
    m_pCollection = GetParent() ? dynamic_cast<xCKmCollectionGs*>(GetParent()->GetParent()) : nullptr;
    if (m_pCollectible && m_pEntry && m_pCollection && !m_pCollectible->GetReadingLayout().IsEmpty())
    {
        m_pPanel = new xCKmPanelGo();
        m_pPanel->SetGoName("CollectionReader"_xs);
        m_pPanel->m_oTitle = m_pEntry->GetCollectionTitle();
        m_pPanel->m_rrLayout = m_pCollectible->GetReadingLayout();
        xCLocalSentence const& rText = m_pEntry->GetCollectionText();
        m_pPanel->AddEntry(rText.GetReference(), rText.GetId());
        // The panel gets its title, layout and text before its level joins the scene, and it is
        // shown only after that.
        m_oLevel.AddGameObject(*m_pPanel);
        m_pCollection->GrabCollectionScene().AddLevel(m_oLevel, true);
        m_pPanel->ShowPanel();
    }
    xIAutoPopGs::OnEnter(time);
}

void xCKmCollectionTextReadGs::PreUpdate(xSTime const& time)
{
    xIAutoPopGs::PreUpdate(time);
    // Closes the reader once its panel has gone from view or there is no valid user. Without a
    // panel, only the user test and the inherited closing apply.
    if ((m_pPanel && !m_pPanel->Sc_IsVisibleNow()) || !xCKmGameRootGs::IsUserValid())
        AskPopThisStateRec();
}

void xCKmCollectionTextReadGs::OnExit(xSTime const& time)
{
    // The level leaves the scene before it is cleared. The scene test covers a reader that never
    // added its level.
    if (m_pCollection && m_oLevel.GetScene())
        m_pCollection->GrabCollectionScene().RemoveLevel(m_oLevel);
    m_oLevel.Clear();
    // The panel was an object of the level just cleared, so the pointer must not be used again.
    m_pPanel = nullptr;
    if (xCKmUiHandler* const pHandler = xCKmUiHandler::Get())
        pHandler->PlayBack();
    xIGameState::OnExit(time);
}
