// The pop-up menu, its items and the class pickers.
#include "Common/UI/Widgets/xUIMenu.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Strings/xUnicode.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cstring>

// Runs a pop-up menu whose items may own further menus, and builds menus that list classes. Mouse
// and keyboard both work on one preselected index; choosing sets m_pChosenItem, OnSelected runs
// the item's call, and CloseTopMenu then closes the whole chain. Typed text goes into a filter
// that hides rows, so code that turns rows into pixels must count only items passing
// ItemFilterPass. An open submenu and its parent point at each other through m_pOpenSubMenu and
// m_pParentMenu, and both links must be cleared when either menu closes or dies.
xREGISTER_CLASS(xCUIMenu);

xCTGlobalResourceRef<xCTexture> g_rrMenuSubMenuArrow(0, "Editor"_xs, "Icon/16-arrow-right.png"_xs);

namespace
{
// Each unit builds its own.
[[maybe_unused]] xCGfxId const s_oTimeId("time");
} // namespace

// ---------------------------------------------------------------------------
// Items.

xCUIMenuItem::~xCUIMenuItem()
{
    // The item owns its submenu, so the submenu is destroyed with it.
    SetSubMenu(nullptr);
}

xCUIMenu* xCUIMenuItem::CreateSubMenu()
{
    SetSubMenu(new xCUIMenu());
    return m_pSubMenu;
}

// Takes ownership of the given menu and destroys the one held before. Passing the menu already
// held changes nothing, and null just removes the old one.
void xCUIMenuItem::SetSubMenu(xCUIMenu* menu)
{
    if (m_pSubMenu == menu)
        return;
    if (xCUIMenu* const pOld = m_pSubMenu)
    {
        // Both links are cut before the old menu is destroyed, because its own teardown runs
        // _DetachFromOwners, which follows m_pOwnerItem back to this item.
        m_pSubMenu = nullptr;
        pOld->m_pOwnerItem = nullptr;
        pOld->DestroyAndDelete();
    }
    m_pSubMenu = menu;
    if (menu)
        menu->m_pOwnerItem = this;
}

// ---------------------------------------------------------------------------
// The menu.

void xCUIMenu::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Menu"_xs);
}

xCUIMenu::xCUIMenu() : m_oScrollProxy(*this)
{
    // A menu starts hidden and takes its place on screen through ShowAtMousePosition or
    // OpenPreselectedItemMenu.
    SetFlags(eFlagVisible, false);
    _HideTooltip();
    SetFadeDuration(0.2f);
    // Keeps a strip free at the right for the scroll bar. OpenPreselectedItemMenu subtracts this
    // margin again when it places a submenu.
    m_oInnerMargin.m_i32Right += xCUiScrollHelper::GetScrollThickness();
}

xCUIMenu::~xCUIMenu()
{
    _DetachFromOwners();
    // No tooltip work while the tree around the menu may be going too.
    m_iPreselectedIndex = -1;
    m_pOpenSubMenu = nullptr;
    // Clear calls SetPreselectedIndex(-1), which returns at its first test because the index is -1
    // already.
    Clear();
}

// Cuts the links between this menu, its owner item, its parent menu and its submenus. An owner's
// pointer is reset only if it still points here, so a menu set there in the meantime survives. It
// can run twice, from OnDestroying and from the destructor; the second run finds the links already
// null.
void xCUIMenu::_DetachFromOwners()
{
    if (m_pOwnerItem && m_pOwnerItem->m_pSubMenu == this)
        m_pOwnerItem->m_pSubMenu = nullptr;
    m_pOwnerItem = nullptr;
    if (m_pParentMenu && m_pParentMenu->m_pOpenSubMenu == this)
        m_pParentMenu->m_pOpenSubMenu = nullptr;
    m_pParentMenu = nullptr;
    // Open submenus point back here.
    for (xCUIMenuItem* pItem : m_vpItems)
        if (xCUIMenu* const pSub = pItem->GetSubMenu(); pSub && pSub->m_pParentMenu == this)
            pSub->m_pParentMenu = nullptr;
}

xIMetaClass* xCUIMenu::GetMetaClass() const
{
    return xCTRegisterClass<xCUIMenu>::ms_pMetaClass;
}

xUInt32 xCUIMenu::GetClassId() const
{
    return c_u32MetaClassId;
}

xCUIMenuItem* xCUIMenu::AddItem(xCTStr<char> const& label)
{
    return AddItem(*new xCUIMenuItem(label));
}

// Takes ownership: Clear deletes the item, so it must come from new and belong to one menu only.
// The vector holds pointers, so the returned address stays good when items are added or sorted.
xCUIMenuItem* xCUIMenu::AddItem(xCUIMenuItem& item)
{
    m_vpItems.AddCopy(&item);
    return &item;
}

// Builds nested menus from a path and returns the leaf item. "File/New/Scene" finds or adds "File"
// here, then hands "New/Scene" to its submenu, which does the same with "New" and finally adds
// "Scene". A path without a slash is always appended, so the same leaf given twice makes two
// items.
xCUIMenuItem* xCUIMenu::AddSmartItem(xCTStr<char> const& path)
{
    char const* const pText = path.Sz();
    unsigned const uLength = path.GetLength();
    char const* const pSlash = static_cast<char const*>(std::memchr(pText, '/', uLength));
    if (!pSlash)
        return AddItem(path);
    xCTString<char> const sHead(xCTStr<char>(pText, unsigned(pSlash - pText)));
    xCTString<char> const sTail(xCTStr<char>(pSlash + 1, unsigned(pText + uLength - pSlash - 1)));
    for (xCUIMenuItem* pItem : m_vpItems)
    {
        if (!pItem->m_sLabel.Equals(sHead))
            continue;
        xCUIMenu* pSub = pItem->GetSubMenu();
        if (!pSub)
        {
            pSub = pItem->CreateSubMenu();
            // The submenu takes over this menu's tag, here and below, so the whole branch carries
            // the same one.
            pSub->SetTag(GetTag());
        }
        return pSub->AddSmartItem(sTail);
    }
    xCUIMenuItem* const pItem = AddItem(sHead);
    // With a new head, a path ending in its slash, such as "File/", gives a plain item without a
    // submenu.
    if (sTail.IsEmpty())
        return pItem;
    xCUIMenu* const pSub = pItem->CreateSubMenu();
    pSub->SetTag(GetTag());
    return pSub->AddSmartItem(sTail);
}

void xCUIMenu::SortItemsByName()
{
    // Byte order, capitals before small letters, with equal labels left in their order. Submenus
    // are not sorted along.
    std::stable_sort(m_vpItems.begin(), m_vpItems.end(), [](xCUIMenuItem const* a, xCUIMenuItem const* b) {
        return std::strcmp(a->m_sLabel.Sz(), b->m_sLabel.Sz()) < 0;
    });
}

void xCUIMenu::Clear()
{
    m_pChosenItem = nullptr;
    // Done while the items still exist: a changed preselection hides the open submenu, and that
    // submenu is destroyed with its item in the loop below.
    SetPreselectedIndex(-1);
    if (m_pOpenSubMenu)
        m_pOpenSubMenu = nullptr;
    for (xCUIMenuItem* pItem : m_vpItems)
        delete pItem;
    m_vpItems.Clear();
}

xInt32 xCUIMenu::_GetLineHeight() const
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    // Never below 1, because OnMouseOver divides by the line height. Without a font a line counts
    // as 10 pixels.
    return pFont ? std::max<xInt32>(1, xInt32(pFont->GetLineHeight())) : 10;
}

bool xCUIMenu::ItemFilterPass(xCUIMenuItem const& item) const
{
    // Categories pass whatever the filter says, so the headings stay in view while their items are
    // narrowed down.
    return m_sFilter.IsEmpty() || item.m_bCategory || xCTSz<char>(item.m_sLabel.Sz()).MatchesRequestString(m_sFilter.Sz());
}

unsigned xCUIMenu::_CountVisibleItems() const
{
    unsigned uCount = 0;
    for (xCUIMenuItem const* pItem : m_vpItems)
        uCount += ItemFilterPass(*pItem) ? 1u : 0u;
    return uCount;
}

// Accepts an index out of range, -1 included, and answers false. The filter is not looked at here;
// callers that need a visible row test it as well.
bool xCUIMenu::_IsChoosable(int index) const
{
    if (index < 0 || unsigned(index) >= m_vpItems.GetCount())
        return false;
    xCUIMenuItem const* const pItem = m_vpItems[unsigned(index)];
    return !pItem->m_bCategory && !pItem->m_bDisabled;
}

xInt32 xCUIMenu::GetSearchBarHeight() const
{
    // The bar exists only while a filter is typed, and then it pushes the rows down by one line.
    return m_sFilter.IsEmpty() ? 0 : _GetLineHeight();
}

// Top of the item's row in client coordinates, before scrolling. With a line of 16 and a filter
// typed, the third visible item lies at 16 + 2 * 16 = 48. An item that is filtered out or not in
// this menu gives -1.
xInt32 xCUIMenu::GetItemPositionY(xCUIMenuItem const& item) const
{
    xInt32 const iLine = _GetLineHeight();
    xInt32 iY = GetSearchBarHeight();
    for (xCUIMenuItem const* pItem : m_vpItems)
    {
        bool const bVisible = ItemFilterPass(*pItem);
        if (pItem == &item)
            return bVisible ? iY : -1;
        if (bVisible)
            iY += iLine;
    }
    return -1;
}

void xCUIMenu::ComputeMinSize()
{
    if (_IsRecalculatingMinSizes())
        return;
    xInt32 const iLine = _GetLineHeight();
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    xInt32 iWidth = 0;
    unsigned uVisible = 0;
    for (xCUIMenuItem const* pItem : m_vpItems)
    {
        if (!ItemFilterPass(*pItem))
            continue;
        ++uVisible;
        xInt32 const iLabel = pFont ? xInt32(pFont->GetStringWidth(pItem->m_sLabel.Sz(), 1.0f)) : 0;
        // One line height beside the label leaves room for a square icon or arrow, and the indent
        // counts in pixels.
        iWidth = std::max(iWidth, iLabel + iLine + xInt32(pItem->m_uIndent));
    }
    // The search bar counts as a row: five visible items with a filter and a line of 16 make 6 *
    // 16 = 96 pixels.
    xInt32 const iRows = xInt32(uVisible) + (m_sFilter.IsEmpty() ? 0 : 1);
    xCInt2 const i2Client(iWidth + xCUiScrollHelper::GetScrollThickness(), iLine * iRows);
    SetMinClientSize(i2Client);
    if (!IsAutoWidth() && !IsAutoHeight())
        return;
    // The old rectangle is kept so that both axes can change silently and be reported once by
    // OnSizeChanged. An axis that is not automatic keeps its size.
    xCIntRect const oPrevious = GetRect();
    xCInt2 i2Size = GetSize();
    if (IsAutoWidth())
        i2Size.m_iX = std::max(GetMinInternalClientSize().m_iX, i2Client.m_iX) + m_oInnerMargin.m_i32Left +
                      m_oInnerMargin.m_i32Right;
    if (IsAutoHeight())
        i2Size.m_iY = std::max(GetMinInternalClientSize().m_iY, i2Client.m_iY) + m_oInnerMargin.m_i32Top +
                      m_oInnerMargin.m_i32Bottom;
    _SetSizeNoNotify(i2Size);
    OnSizeChanged(oPrevious);
}

void xCUIMenu::_HideOpenSubMenu()
{
    if (!m_pOpenSubMenu)
        return;
    xCUIMenu* const pSub = m_pOpenSubMenu;
    // Cleared before the calls below, so that code reached from them no longer finds an open
    // submenu. The menu object itself stays with its item and can be opened again.
    m_pOpenSubMenu = nullptr;
    if (pSub->GetDesktop())
        GetMgr()->HideModalWindow(*pSub);
    pSub->_SetVisible(false, true);
    GetMgr()->SetFocus(this);
}

// Moves the highlight and, with it, the tooltip, the hover timer and the open submenu. An index
// out of range or of a disabled item counts as -1, meaning none: with three items, 7 becomes -1.
void xCUIMenu::SetPreselectedIndex(int index)
{
    if (index == m_iPreselectedIndex)
        return;
    if (index < 0 || unsigned(index) >= m_vpItems.GetCount() || m_vpItems[unsigned(index)]->m_bDisabled)
    {
        index = -1;
        m_fPreselectionTime = 0.0f;
    }
    if (m_pParent)
    {
        if (index < 0)
            ShowTextTooltip(xCInt2(0, 0), xCTStr<char>());
        else
        {
            xCUIMenuItem const& rItem = *m_vpItems[unsigned(index)];
            // The tooltip stands to the right of the row and moves with the scrolling. A row
            // hidden by the filter gives -1, and the tooltip is then emptied.
            xInt32 const iY = GetItemPositionY(rItem);
            if (iY < 0)
                ShowTextTooltip(xCInt2(0, 0), xCTStr<char>());
            else
                ShowTextTooltip(xCInt2(GetClientSize().m_iX + c_i2TooltipMouseOffset.m_iX + m_i2ScrollOffset.m_iX,
                                       iY + c_i2TooltipMouseOffset.m_iY + m_i2ScrollOffset.m_iY),
                                rItem.m_sHelp);
        }
    }
    // A category cannot be preselected: the former index stays, although the tooltip has already
    // followed the pointer to the category.
    if (index >= 0 && !_IsChoosable(index))
        return;
    // Tested a second time because the index may have been turned into -1 above.
    if (index == m_iPreselectedIndex)
        return;
    m_iPreselectedIndex = index;
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    // Starts the hover delay that OnMouseOver measures; a time of 0 means that no delay is
    // running.
    m_fPreselectionTime = pMgr ? pMgr->GetClock() : 0.0f;
    // The open submenu belongs to the item preselected before, so it closes when the highlight
    // moves on.
    if (m_pOpenSubMenu && m_pOpenSubMenu->GetDesktop() && pMgr)
    {
        pMgr->HideModalWindow(*m_pOpenSubMenu);
        m_pOpenSubMenu = nullptr;
        pMgr->SetFocus(this);
    }
}

// Resizes the menu to the rows that pass and keeps the preselection if its row is among them.
// Otherwise the first visible item that can be chosen takes over: if only the third of three items
// passes, the index goes from 0 to 2. The index is written directly, so the hover delay does not
// start and no submenu opens by itself while typing.
void xCUIMenu::FilterItemVisibility()
{
    ComputeMinSize();
    if (m_pParent)
        ShowTextTooltip(xCInt2(0, 0), xCTStr<char>());
    if (m_iPreselectedIndex >= 0 && ItemFilterPass(*m_vpItems[unsigned(m_iPreselectedIndex)]))
        return;
    m_iPreselectedIndex = -1;
    for (unsigned u = 0; u < m_vpItems.GetCount(); ++u)
        if (ItemFilterPass(*m_vpItems[u]) && _IsChoosable(int(u)))
        {
            m_iPreselectedIndex = int(u);
            break;
        }
}

void xCUIMenu::_OnFilterChanged()
{
    // A shorter list under the old offset could lie wholly outside the client area, so scrolling
    // starts from the top again.
    m_i2ScrollOffset = xCInt2(0, 0);
    _TouchChildrenPlaces();
    FilterItemVisibility();
}

xCUIMenu* xCUIMenu::_GetTopMenu()
{
    xCUIMenu* pMenu = this;
    while (pMenu->m_pParentMenu)
        pMenu = pMenu->m_pParentMenu;
    return pMenu;
}

void xCUIMenu::CloseTopMenu()
{
    // From the innermost open submenu: each close goes on to its parent menu,
    // so the whole chain closes, the outermost menu last.
    xCUIMenu* pMenu = _GetTopMenu();
    // Follows a submenu only when both links agree, so one that has already left its parent is not
    // closed again.
    while (pMenu->m_pOpenSubMenu && pMenu->m_pOpenSubMenu->m_pParentMenu == pMenu)
        pMenu = pMenu->m_pOpenSubMenu;
    pMenu->CloseMenu(true);
}

void xCUIMenu::OnSelected()
{
    if (!m_pChosenItem)
        return;
    xInt32 const iLine = _GetLineHeight();
    xInt32 iRow = 0;
    for (xCUIMenuItem const* pItem : m_vpItems)
    {
        if (pItem == m_pChosenItem)
            break;
        // Only visible rows before the chosen one count, since hidden ones take no space.
        iRow += ItemFilterPass(*pItem) ? 1 : 0;
    }
    if (xCUIDesktop* const pDesktop = GetDesktop())
        pDesktop->HighLight(*this, xCInt2(0, iLine * iRow), xCInt2(GetWidth(), iLine));
    // The call runs before the menu closes: OnMouseOver and OnKeyEvent call CloseTopMenu after
    // this method, so the event can still point at the menu and at the item.
    xCUIMenuEvent oEvent(this, m_pChosenItem);
    if (!m_pChosenItem->m_oCall.IsEmpty())
        m_pChosenItem->m_oCall(oEvent);
}

void xCUIMenu::ShowAtMousePosition(xCUIDesktop& desktop, xCUIWindow& opener)
{
    // Comes first, because the parent chain walked below and the later fit both need the menu to
    // have a parent.
    desktop.AddChild(*this);
    // The menu listens for the opener's end only if that slot is free; a handler set by someone
    // else is never replaced.
    if (opener.m_oOnDestroy.IsEmpty())
        opener.m_oOnDestroy = xCTCall1<xCUIEvent&>(this, &xCUIMenu::OnOpenerDestroying);
    m_pOpener = &opener;
    xCInt2 i2Sum = GetPosition();
    for (xCUIWindow const* pWindow = GetParent(); pWindow; pWindow = pWindow->GetParent())
        i2Sum = xUIAdd(i2Sum, xUIAdd(pWindow->GetPosition(),
                                     xUIAdd(pWindow->GetScrollOffset(), xCInt2(pWindow->GetInnerMargin().m_i32Left,
                                                                               pWindow->GetInnerMargin().m_i32Top))));
    xCVec2 const& v2Pointer = desktop.GetPointerState().m_vPosition;
    SetPosition(xUISubtract(xCInt2(xInt32(v2Pointer.m_fX), xInt32(v2Pointer.m_fY)), i2Sum));
    if (m_iPreselectedIndex < 0 && !m_vpItems.IsEmpty())
        SetPreselectedIndex(0);
    // The size has to be final before the menu is fitted into the desktop.
    ComputeMinSize();
    EnsureFitsInParent(true);
    GetMgr()->_ShowModalWindow(*this, false, true, desktop);
}

// Opens the submenu of the preselected item beside its row. An item without one closes whichever
// submenu is open; one that is already open, or whose row is filtered out, is left as it is.
void xCUIMenu::OpenPreselectedItemMenu(bool byHover)
{
    if (m_iPreselectedIndex < 0)
        return;
    xCUIMenuItem& rItem = *m_vpItems[unsigned(m_iPreselectedIndex)];
    xCUIMenu* const pSub = rItem.GetSubMenu();
    xCUIWindowMgr* const pMgr = GetMgr();
    if (!pSub)
    {
        _HideOpenSubMenu();
        return;
    }
    xInt32 const iRowY = GetItemPositionY(rItem);
    if (pSub == m_pOpenSubMenu || iRowY < 0 || !GetDesktop())
        return;
    _HideOpenSubMenu();
    m_pOpenSubMenu = pSub;
    pSub->m_pParentMenu = this;
    // The item owns the submenu and may open it again, so closing must not queue it for deletion.
    pSub->m_bDeleteOnClose = false;
    // It may still hang in a parent from an earlier opening, so it is taken down before being
    // added anew.
    if (pSub->GetParent())
        pMgr->HideModalWindow(*pSub);
    xCUIDesktop& rDesktop = *GetDesktop();
    rDesktop.AddChild(*pSub);
    xCInt2 const i2Screen = ComputeScreenPosition();
    // The submenu's left edge meets this menu's edge without its right margin. With this menu at
    // (100, 50), a width of 150, margins of 12 at the right and 1 at the top, and the row at 32,
    // it goes to (238, 83).
    pSub->SetPosition(xCInt2(i2Screen.m_iX + GetWidth() - m_oInnerMargin.m_i32Right,
                             i2Screen.m_iY + iRowY + m_oInnerMargin.m_i32Top));
    pSub->ComputeMinSize();
    if (pSub->GetDesktop())
    {
        pSub->EnsureFitsInParent(true);
        // Tests whether the fit has pushed the submenu back over this menu, ignoring 10 pixels on
        // each side. With this menu at x 600 and 200 wide, the inner range is 610 to 790. A
        // submenu 180 wide that was shifted to 720 starts inside it, so it goes to the left side
        // at 610 - 180 = 430.
        xCIntRect const oShrunk(i2Screen.m_iX + 10, i2Screen.m_iY + 10, GetWidth() - 20, GetHeight() - 20);
        xInt32 const iX = pSub->GetPosition().m_iX;
        bool const bInside = iX >= oShrunk.m_i2TopLeft.m_iX && iX < oShrunk.m_i2TopLeft.m_iX + oShrunk.m_i2Size.m_iX;
        // Catches a submenu so wide that it starts left of the inner range and still reaches past
        // its end.
        bool const bSpans = iX <= oShrunk.m_i2TopLeft.m_iX &&
                            iX + pSub->GetWidth() >= oShrunk.m_i2TopLeft.m_iX + oShrunk.m_i2Size.m_iX;
        if (bInside || bSpans)
        {
            pSub->SetPosition(xCInt2(oShrunk.m_i2TopLeft.m_iX - pSub->GetWidth(), pSub->GetPosition().m_iY));
            // Fitted again, since the place on the left may stick out of the desktop.
            pSub->EnsureFitsInParent(true);
        }
    }
    pMgr->_ShowModalWindow(*pSub, false, false, rDesktop);
    if (!byHover)
        pSub->_SetVisible(true, true);
    // The modal block is lifted from both menus after the show, so the pointer can go on choosing
    // in this one while the submenu is open.
    pSub->_SetModalBlocked(false);
    _SetModalBlocked(false);
    if (xCUIWindow* const pParent = pSub->GetParent(); pParent && pParent->GetChildCount() >= 2)
        pSub->BringToFront();
}

// Closes this menu and then each parent above it, so a call on the innermost menu closes the whole
// chain. With notify false the close handlers are not called, neither here nor further up.
void xCUIMenu::CloseMenu(bool notify)
{
    if (m_pOpener)
    {
        // The slot is emptied only if it holds this menu's own handler; another owner's handler
        // stays.
        if (m_pOpener->m_oOnDestroy == xCTCall1<xCUIEvent&>(this, &xCUIMenu::OnOpenerDestroying))
            m_pOpener->m_oOnDestroy = xCTCall1<xCUIEvent&>();
        m_pOpener = nullptr;
    }
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    if (m_pParentMenu && pMgr)
        pMgr->HideModalWindow(*this);
    _SetVisible(false, false);
    if (notify)
    {
        xCUIEvent oEvent(this);
        if (!m_oOnClose.IsEmpty())
            m_oOnClose(oEvent);
        if (!m_oOnCloseOwner.IsEmpty())
            m_oOnCloseOwner(oEvent);
    }
    SetPreselectedIndex(-1);
    // Deletion is delayed because this method and its callers still use the object. The flag keeps
    // a second close from queueing it twice.
    if (m_bDeleteOnClose && !m_bQueuedForDeletion && pMgr)
    {
        pMgr->DelayDeleteWindow(*this);
        m_bQueuedForDeletion = true;
    }
    if (xCUIMenu* const pParentMenu = m_pParentMenu)
    {
        // Both links are cut before the parent closes, so the parent no longer finds this menu as
        // its open one. The recursion ends at the outermost menu, which has no parent.
        if (pParentMenu->m_pOpenSubMenu == this)
            pParentMenu->m_pOpenSubMenu = nullptr;
        m_pParentMenu = nullptr;
        pParentMenu->CloseMenu(notify);
    }
}

void xCUIMenu::AttachToDesktop(xCUIDesktop& desktop)
{
    _SetDesktop(&desktop);
    // Submenus get the desktop too, even those not opened yet, down through the whole tree.
    for (xCUIMenuItem* pItem : m_vpItems)
        if (xCUIMenu* const pSub = pItem->GetSubMenu())
            pSub->AttachToDesktop(desktop);
}

void xCUIMenu::OnOpenerDestroying(xCUIEvent&)
{
    // Cleared first, so that CloseMenu does not touch the slot of the opener that is being
    // destroyed and is calling through it.
    m_pOpener = nullptr;
    CloseMenu(false);
}

void xCUIMenu::OnParentChanged()
{
    xCUIWindow::OnParentChanged();
    if (!m_pParent)
    {
        _StopTransparencyUpdate();
        return;
    }
    if (xCUIDesktop* const pDesktop = m_pParent->GetDesktop())
        AttachToDesktop(*pDesktop);
}

void xCUIMenu::OnDestroying()
{
    xCUIWindow::OnDestroying();
    _DetachFromOwners();
    // Without this the opener would keep a handler bound to a destroyed menu and call it at its
    // own end.
    if (m_pOpener && m_pOpener->m_oOnDestroy == xCTCall1<xCUIEvent&>(this, &xCUIMenu::OnOpenerDestroying))
        m_pOpener->m_oOnDestroy = xCTCall1<xCUIEvent&>();
    m_pOpener = nullptr;
}

void xCUIMenu::OnVisibilityChanged()
{
    if (!IsVisible())
        return;
    // Items may have changed while the menu was hidden, so the size is computed at each showing,
    // and a choice left from the last one is forgotten.
    ComputeMinSize();
    m_pChosenItem = nullptr;
}

void xCUIMenu::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    // The scroll bar gets the input first; what it takes must not choose a row.
    if (m_oScrollProxy.HandleMouseOver(position, status))
        return;
    xCUIWindow::OnMouseOver(position, status);
    xInt32 const iLine = _GetLineHeight();
    unsigned const uVisible = _CountVisibleItems();
    // Negative when the rows do not fit, and then also the lowest scroll offset. A client height
    // of 160 with 40 rows of 16 gives 160 - 640 = -480. The wheel step grows with it: -480 / 4 /
    // 16 is -7 after truncation, so one notch moves 7 rows, with 12 as the limit.
    xInt32 const iOverflow = GetClientSize().m_iY - xInt32(uVisible) * iLine;
    xInt32 const iK = (iOverflow / 4) / iLine;
    xInt32 const iStep = iK < -1 ? std::min(-iK, 12) : 1;
    if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelDown).IsPressed())
    {
        m_i2ScrollOffset.m_iY = std::max(m_i2ScrollOffset.m_iY - iStep * iLine, iOverflow);
        _TouchChildrenPlaces();
        // Makes the remembered position differ from that of a resting pointer, so the block below
        // looks up the row that has scrolled under it.
        m_i2LastPointer.m_iY -= iLine;
    }
    else if (xCInputModule::GetKeyState(xSInputKey::KEY_MouseWheelUp).IsPressed())
    {
        m_i2ScrollOffset.m_iY = std::min(m_i2ScrollOffset.m_iY + iStep * iLine, 0);
        _TouchChildrenPlaces();
        m_i2LastPointer.m_iY += iLine;
    }

    if (position != m_i2LastPointer)
    {
        m_i2LastPointer = position;
        xInt32 iBottom = GetSearchBarHeight();
        for (unsigned u = 0; u < m_vpItems.GetCount(); ++u)
        {
            if (!ItemFilterPass(*m_vpItems[u]))
                continue;
            iBottom += iLine;
            // The first visible row whose bottom lies below the pointer is the one hit. With a
            // line of 16 and no filter, y = 40 passes the bottoms 16 and 32 and stops at 48, the
            // third row.
            if (iBottom > position.m_iY)
            {
                SetPreselectedIndex(int(u));
                break;
            }
        }
    }

    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    if (rLeft.m_bPressed)
        m_bPressedInside = true;
    // A release counts only after a press in this menu. The drop-down opens its menu on the press,
    // so the release of that same click must not choose an item.
    if (rLeft.m_bReleased && m_bPressedInside)
    {
        m_bPressedInside = false;
        if (_IsChoosable(m_iPreselectedIndex))
        {
            xCUIMenuItem* const pItem = m_vpItems[unsigned(m_iPreselectedIndex)];
            if (pItem->GetSubMenu())
            {
                // An item with a submenu opens it instead of being chosen, and the menu stays. The
                // hover delay is stopped because its work is done.
                OpenPreselectedItemMenu(false);
                m_fPreselectionTime = 0.0f;
                return;
            }
            m_pChosenItem = pItem;
            OnSelected();
        }
        CloseTopMenu();
        return;
    }

    if (m_fPreselectionTime != 0.0f)
    {
        xCUIWindowMgr* const pMgr = GetMgr();
        // Resting on an item with a submenu for longer than c_fHoverDelay opens it without a
        // click; setting the time to 0 afterwards keeps this from repeating.
        if (pMgr && pMgr->GetClock() - m_fPreselectionTime > c_fHoverDelay && _IsChoosable(m_iPreselectedIndex) &&
            m_vpItems[unsigned(m_iPreselectedIndex)]->GetSubMenu())
        {
            OpenPreselectedItemMenu(true);
            m_fPreselectionTime = 0.0f;
        }
    }
}

// Steps over rows hidden by the filter: from item 0 with item 1 hidden, a step of 1 tries item 2.
// It does not wrap round, and from -1 a step of 1 begins at the first item.
void xCUIMenu::_MovePreselection(int step)
{
    for (int i = m_iPreselectedIndex + step; i >= 0 && unsigned(i) < m_vpItems.GetCount(); i += step)
        if (ItemFilterPass(*m_vpItems[unsigned(i)]))
        {
            SetPreselectedIndex(i);
            return;
        }
}

void xCUIMenu::OnKeyEvent(xCUIKeyEvent& event)
{
    if (event.m_bHandled)
        return;
    if (event.m_eKey == xSInputKey::KEY_None)
    {
        // Typed text arrives without a key. When there is no code point the single char is used,
        // cast through xUInt8 so that a negative char does not become a huge number: the byte 0xE9
        // gives 233.
        unsigned const uCode = event.m_uCodePoint ? event.m_uCodePoint : unsigned(xUInt8(event.m_cChar));
        xCTResourcePtr<xCFont> const hFont = GetFont();
        xCFont const* const pFont = hFont.Get();
        // Control characters and characters the font has no glyph for stay out of the filter.
        if (uCode < 32 || !pFont || !pFont->GetBmFont().HasChar(uCode))
            return;
        xSUnicode::EncodeToUtf8(m_sFilter, uCode);
        _OnFilterChanged();
        return;
    }
    if (!event.m_bUp)
        return;
    switch (event.m_eKey)
    {
    case xSInputKey::KEY_Up:
        // At the end of the list the event is left unhandled, and Down below does likewise at the
        // other end.
        if (m_iPreselectedIndex < 1)
            return;
        event.m_bHandled = true;
        _MovePreselection(-1);
        return;
    case xSInputKey::KEY_Down:
        if (m_iPreselectedIndex >= int(m_vpItems.GetCount()) - 1)
            return;
        event.m_bHandled = true;
        _MovePreselection(1);
        return;
    case xSInputKey::KEY_Backspace:
        // The whole filter goes; its buffer stays for the next typing.
        if (!m_sFilter.IsEmpty())
            m_sFilter._SetLength(0);
        _OnFilterChanged();
        return;
    case xSInputKey::KEY_Return:
        if (m_iPreselectedIndex < 0)
            return;
        event.m_bHandled = true;
        if (!_IsChoosable(m_iPreselectedIndex))
        {
            m_pChosenItem = nullptr;
            return;
        }
        m_pChosenItem = m_vpItems[unsigned(m_iPreselectedIndex)];
        OnSelected();
        CloseTopMenu();
        return;
    case xSInputKey::KEY_Esc:
        event.m_bHandled = true;
        CloseTopMenu();
        return;
    default:
        return;
    }
}

void xCUIMenu::OnFocusLost(xCUIWindow* next)
{
    xCUIWindow::OnFocusLost(next);
    if (m_pParentMenu)
    {
        // The focus may go back to the parent menu without closing anything. If it goes elsewhere,
        // this menu hides and the parent closes the chain above it.
        if (IsVisible() && next != m_pParentMenu)
        {
            _SetVisible(false, false);
            m_pParentMenu->CloseMenu(true);
        }
        return;
    }
    // Opening a submenu moves the focus into it, which must not close the menu it belongs to.
    for (xCUIMenuItem const* pItem : m_vpItems)
        if (next && pItem->GetSubMenu() == next)
            return;
    if (IsVisible())
        CloseMenu(true);
}

void xCUIMenu::Draw(xCUiDrawer& drawer)
{
    SkinDraw(drawer, 0, 0.0f);
    xInt32 const iLine = _GetLineHeight();
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCColor oText = GetTextColor();
    oText.m_fA *= GetAlphaRecursive();
    xInt32 const iClientWidth = GetClientSize().m_iX;
    // The rows move with the scroll offset, while the filter bar below uses the plain origin and
    // stays in place.
    xCInt2 const i2Origin = xUIAdd(drawer.m_i2ClientOrigin, m_i2ScrollOffset);
    // Starts and advances as GetItemPositionY does; the two must agree, or tooltips and submenus
    // would stand beside the wrong row.
    xInt32 iY = GetSearchBarHeight();
    unsigned uVisible = 0;
    for (unsigned u = 0; u < m_vpItems.GetCount(); ++u)
    {
        xCUIMenuItem const& rItem = *m_vpItems[u];
        if (!ItemFilterPass(rItem))
            continue;
        ++uVisible;
        xInt32 const iX = xInt32(rItem.m_uIndent);
        xCVec2 const v2Row(float(i2Origin.m_iX + iX), float(i2Origin.m_iY + iY));
        xCVec2 const v2RowSize(float(iClientWidth - iX), float(iLine));
        if (rItem.m_bCategory)
            drawer.Draw2DRect(v2Row, v2RowSize, xColors::UICategoryBg);
        if (int(u) == m_iPreselectedIndex)
            drawer.Draw2DRect(v2Row, v2RowSize, xColors::UISelection);
        if (rItem.GetSubMenu())
        {
            xCTResourcePtr<xCTexture> const hArrow =
                xCTexture::Request(g_rrMenuSubMenuArrow.GetReference(), xCTexture::RqUi);
            xCInt2 const a(i2Origin.m_iX + iClientWidth - iLine, i2Origin.m_iY + iY);
            drawer.Draw2DTexure(hArrow, a, xCInt2(a.m_iX + iLine, a.m_iY + iLine), xColors::White, true);
        }
        float fLabelX = v2Row.m_fX;
        if (rItem.m_hIcon)
        {
            xCInt2 const a(i2Origin.m_iX + iX, i2Origin.m_iY + iY);
            drawer.Draw2DTexure(rItem.m_hIcon, a, xCInt2(a.m_iX + iLine, a.m_iY + iLine), xColors::White, true);
            // An icon moves the label by its own width and 2 pixels, so by 18 with a line of 16.
            fLabelX += float(iLine + 2);
        }
        drawer.Draw2DText(rItem.m_sLabel, xCVec2(fLabelX, v2Row.m_fY), rItem.m_bDisabled ? xColors::DarkGray : oText,
                          hFont, 1.0f);
        iY += iLine;
    }
    // Drawn after the rows, so that it covers those scrolled beneath it.
    if (!m_sFilter.IsEmpty())
    {
        xCVec2 const v2Bar(float(drawer.m_i2ClientOrigin.m_iX), float(drawer.m_i2ClientOrigin.m_iY));
        drawer.Draw2DRect(v2Bar, xCVec2(float(iClientWidth), float(iLine)), xColors::UIFilter);
        drawer.Draw2DLineRect(xCVec2(v2Bar.m_fX + 1.0f, v2Bar.m_fY), xCVec2(float(iClientWidth - 2), float(iLine)),
                              1.0f, xColors::Black);
        xCTString<char> sText;
        xStringBlindFormat(sText, "Filter:{0}", m_sFilter);
        drawer.Draw2DText(sText, v2Bar, xColors::Blue, hFont, 1.0f);
    }
    // The filter can change the number of rows, so each draw hands the current height to the
    // scroll proxy, from which DrawWithChildren computes the bar.
    m_oScrollProxy.SetContentSize(xCInt2(iClientWidth, xInt32(uVisible) * iLine));
}

void xCUIMenu::DrawWithChildren(xCUiDrawer& drawer)
{
    xCUIWindow::DrawWithChildren(drawer);
    xCUiScrollHelper::xCUiScrollInfo oInfo;
    xCInt2 const i2Client = GetClientSize();
    // The bar comes after the window and its children, so that it lies on top of them.
    if (xCUiScrollHelper::ComputeScrollInfo(m_oScrollProxy.GetContentSize().m_iY, i2Client.m_iY, m_i2ScrollOffset.m_iY,
                                            oInfo))
        xCUiScrollHelper::DrawVerticalScroll(drawer, oInfo, drawer.m_i2ClientOrigin, i2Client);
}

// ---------------------------------------------------------------------------
// Class pickers.

xCUIMenu* xCUIMenu::BuildClassesMenu(xCTBuffer<xIMetaClass const* const> const& classes,
                                     xCTUiCall<xCUIMenuEvent&> const& call)
{
    // The items keep the order of the given classes, and each pointer must be valid since it is
    // dereferenced. The menu is returned without being shown.
    xCUIMenu* const pMenu = new xCUIMenu();
    for (unsigned u = 0; u < classes.GetCount(); ++u)
    {
        xIMetaClass const& rClass = *classes[u];
        xCUIMenuItem* const pItem = pMenu->AddItem(rClass.GetLabel());
        pItem->m_sHelp = rClass.GetHelp();
        xCTResourcePtr<xCTexture> hIcon;
        if (xGetMetaItemIconTexture(hIcon, rClass, xEMetaIconType::Type(0)))
            pItem->m_hIcon = hIcon;
        // The shared call finds out which class was chosen through this pointer. The const is cast
        // away only to fit the void pointer, so the receiver should read it back as const.
        pItem->m_pOwnerData = const_cast<xIMetaClass*>(&rClass);
        pItem->m_oCall = call;
    }
    return pMenu;
}

xCUIMenu* xCUIMenu::BuildAllInheritedClassesMenu(xIMetaClass const& base, xCTUiCall<xCUIMenuEvent&> const& call,
                                                 xCTCall1<xIMetaClass const&, bool> const& filter)
{
    xCTVector<xIMetaClass const*> vClasses;
    g_oMetaClassLister.ComputeAllInheritedClasses(base, vClasses);
    // The base class itself is offered as well, unless the loop below removes it.
    vClasses.AddCopy(&base);
    // Runs from the back, so a removal does not disturb the entries still to be visited. Three
    // classes are visited as 2, 1, 0, and testing before the decrement ends the loop without
    // wrapping below 0.
    for (unsigned u = vClasses.GetCount(); u-- > 0;)
    {
        xIMetaClass const& rClass = *vClasses[u];
        if (rClass.IsAbstract() || (!filter.IsEmpty() && !filter(rClass)))
            vClasses.Remove(u);
    }
    // The buffer only views the local vector. That is enough, because the items keep the class
    // pointers and not places in the vector.
    return BuildClassesMenu(xCTBuffer<xIMetaClass const* const>(vClasses.GetData(), vClasses.GetCount()), call);
}

bool xCUIMenu::_xNoAbstractNoObsolete(xIMetaClass const& metaClass)
{
    return !metaClass.IsAbstract() && !metaClass.IsObsolete();
}

xCTCall1<xIMetaClass const&, bool> const& xCUIMenu::GetNoAbstractNoObsolete()
{
    // Built at the first call and kept to the end of the program, so the returned reference can be
    // stored or passed on as a filter.
    static xCTCall1<xIMetaClass const&, bool> const s_oFilter(&xCUIMenu::_xNoAbstractNoObsolete);
    return s_oFilter;
}
