// The tree view: building, open state, selection, drawing, hit tests and the
// pointer and key handling.
#include "Common/UI/Panels/xUITreeView.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Common/Kernel/Threads/xFastMutex.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Editor/xUIOpenCloseWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

// Shows a tree of labelled items hanging from the root item m_oRoot, which is part of the view and
// may be hidden. Open flags, the filter and the depth limit decide which items get a row;
// _DrawItem and _FindItemAt walk the tree by the same rule and must stay in step. Drawing also
// records the zone edges that hit tests read. Changes of the open state end in a row count that
// sets the minimum client size. The selection holds plain item pointers, so removal takes an item
// out of it before deleting the item.
xREGISTER_CLASS(xCUITreeView);

namespace
{
constexpr char const* c_szTag = "xUITreeView";

std::string ToStd(xCTStr<char> const& text)
{
    return text.IsEmpty() ? std::string() : std::string(text.Sz(), text.GetLength());
}
} // namespace

// ---------------------------------------------------------------------------
// Items.

namespace
{
// One pool for the items of all views, with blocks of exactly one item's size; created on first
// use.
xCFreeAllocatorProxy& ItemPool()
{
    static xCFreeAllocatorProxy s_oPool(sizeof(xCUITreeViewItem));
    return s_oPool;
}

// The small label blocks of destroyed items, lent to the labels of new ones:
// a tree torn down and built again makes no heap call per label. One store
// for every view and thread; never destroyed, so items freed at exit still
// reach it.
class xCSpareLabels
{
public:
    // Takes the label's block when it is small and there is room (the label is left empty).
    void Keep(xCTString<char>& label)
    {
        unsigned const uCapacity = label.GetCapacity();
        // Capacity 0 means that the label has no block to give.
        if (uCapacity == 0 || uCapacity > c_uMaxCapacity)
            return;
        m_oProtect.Lock();
        // With the store full the label keeps its block, and its own destructor frees it.
        if (m_vsLabels.size() < c_uMaxCount)
            m_vsLabels.push_back(std::move(label));
        m_oProtect.Unlock();
    }
    // Gives the label a kept block of room for length characters, when the last kept one has it.
    void Lend(xCTString<char>& label, unsigned length)
    {
        m_oProtect.Lock();
        // Only the last kept block is tried, which keeps the time under the lock short. With a
        // last block of capacity 15 and a length of 20 the label stays as it is, and the
        // assignment that follows finds its own memory.
        if (!m_vsLabels.empty() && m_vsLabels.back().GetCapacity() >= length)
        {
            // The lent label still holds the old item's text, so the caller has to assign a new
            // one, as AddChild does straight away.
            label = std::move(m_vsLabels.back());
            m_vsLabels.pop_back();
        }
        m_oProtect.Unlock();
    }

private:
    // Under a megabyte of kept blocks.
    static constexpr std::size_t c_uMaxCount = 1u << 14;
    // Longer blocks are left to the heap. The store's limit is thus 16384 labels of at most 31
    // each, 507904 characters in all.
    static constexpr unsigned c_uMaxCapacity = 31;

    xCFastMutex m_oProtect;
    std::vector<xCTString<char>> m_vsLabels;
};

xCSpareLabels& SpareLabels()
{
    static xCSpareLabels* const s_pSpares = new xCSpareLabels;
    return *s_pSpares;
}
} // namespace

void* xCUITreeViewItem::operator new(std::size_t size)
{
    // A derived class with a larger size can't use the pool's blocks and goes to the global heap.
    if (size != sizeof(xCUITreeViewItem))
        return ::operator new(size);
    void* const pItem = ItemPool().Allocate();
    // Turned into the exception that a new expression promises, so AddChild needs no null test.
    if (!pItem)
        throw std::bad_alloc();
    return pItem;
}

void xCUITreeViewItem::operator delete(void* item, std::size_t size)
{
    if (!item)
        return;
    // The same size test as in operator new, so that each block returns to where it came from.
    if (size != sizeof(xCUITreeViewItem))
        ::operator delete(item);
    else
        ItemPool().Deallocate(item);
}

// Deletes the whole subtree, but doesn't touch the parent's list or the view's selection. To
// remove items from a live view, go through RemoveChildrenOf.
xCUITreeViewItem::~xCUITreeViewItem()
{
    for (xCUITreeViewItem* pChild : m_vpChildren)
        delete pChild;
    SpareLabels().Keep(m_sLabel);
}

void xCUITreeViewItem::SortChildren(bool recursive)
{
    // Orders by byte value, so "Zoo" comes before "apple". The sort is stable: equal labels keep
    // the order in which they were added.
    std::stable_sort(m_vpChildren.begin(), m_vpChildren.end(),
                     [](xCUITreeViewItem const* a, xCUITreeViewItem const* b) {
                         return std::strcmp(a->m_sLabel.Sz(), b->m_sLabel.Sz()) < 0;
                     });
    if (recursive)
        for (xCUITreeViewItem* pChild : m_vpChildren)
            pChild->SortChildren(true);
}

unsigned xCUITreeViewItem::ComputeTreeSize() const
{
    // Starts at 1 for the item itself, so a leaf counts 1 whether it is open or not.
    unsigned uSize = 1;
    for (xCUITreeViewItem const* pChild : m_vpChildren)
        uSize += pChild->ComputeTreeSize();
    return uSize;
}

// Counts the item's row and, below open items, the rows of its children; the filter and the depth
// limit play no part. An open item with three children, one of them open with two leaves, gives 1
// + 1 + (1 + 2) + 1 = 6; closed, it gives 1.
unsigned xCUITreeViewItem::ComputeVisibleTreeSize() const
{
    unsigned uSize = 1;
    if (m_bOpen)
        for (xCUITreeViewItem const* pChild : m_vpChildren)
            uSize += pChild->ComputeVisibleTreeSize();
    return uSize;
}

// Joins the labels from the root down, the root's own included: an item "B" below "A" gives
// "Root/A/B". Identical siblings get the same name.
void xCUITreeViewItem::BuildFullName(xCTString<char>& out) const
{
    std::string sName = ToStd(m_sLabel);
    for (xCUITreeViewItem const* p = m_pParent; p; p = p->m_pParent)
        sName = ToStd(p->m_sLabel) + "/" + sName;
    out = xCTStr<char>(sName);
}

// The left side decides how to compare: by tag if it has one, else by full name. With neither it
// equals nothing, not even itself. So the order of the operands matters: a left side with tag 0
// and name "Root/A" matches an item of that name with tag 7, but not the other way round.
bool xCUITreeViewIdentifier::operator==(xCUITreeViewIdentifier const& other) const
{
    if (m_u32Tag != 0)
        return m_u32Tag == other.m_u32Tag;
    if (!m_sFullName.IsEmpty())
        return ToStd(m_sFullName) == ToStd(other.m_sFullName);
    return false;
}

// ---------------------------------------------------------------------------
// The view.

xCInt2 const xCUITreeView::InvalidItemPos(2147483647, 2147483647);

void xCUITreeView::StaticConstructor(xCMetaClass&)
{
}

xCUITreeView::xCUITreeView()
{
    m_hExpandIcon = xCTexture::Request(xCUIOpenCloseWindow::GetOpenResourceRef(), xCTexture::RqUi);
    m_hCollapseIcon = xCTexture::Request(xCUIOpenCloseWindow::GetCloseResourceRef(), xCTexture::RqUi);
    // This label begins every full name, so changing it makes saved full names stop matching.
    m_oRoot.m_sLabel = "Root";
}

xCUITreeView::~xCUITreeView() = default;

xIMetaClass* xCUITreeView::GetMetaClass() const
{
    return xCTRegisterClass<xCUITreeView>::ms_pMetaClass;
}

xUInt32 xCUITreeView::GetClassId() const
{
    return c_u32MetaClassId;
}

xCUITreeViewItem* xCUITreeView::Add(xCTStr<char> const& text, bool open)
{
    return AddChild(m_oRoot, text, open);
}

// Creates the item as the parent's last child and updates the row count by at most one, without a
// recount. The parent owns the item; the returned pointer is valid until the item is removed.
xCUITreeViewItem* xCUITreeView::AddChild(xCUITreeViewItem& parent, xCTStr<char> const& text, bool open)
{
    // Not value-initialised: every member has its initialiser, and zeroing
    // the whole item first costs a tenth of a large tree's build.
    xCUITreeViewItem* const pItem = new xCUITreeViewItem;
    if (!text.IsEmpty())
    {
        // A constant text is shared, not copied.
        if (!text.IsConst())
            SpareLabels().Lend(pItem->m_sLabel, text.GetLength());
        pItem->m_sLabel = text;
    }
    pItem->m_bOpen = open;
    pItem->m_pParent = &parent;
    // Fixed at creation and compared with m_u32MaxDepth when filtering and drawing.
    pItem->m_u32Depth = parent.m_u32Depth + 1;
    parent.m_vpChildren.push_back(pItem);
    // Under a closed parent the new item has no row, so the size can't change.
    if (!parent.m_bOpen)
        return pItem;
    // One more row when every ancestor is open: counted, not walked, so
    // that building a tree stays linear.
    bool bShown = true;
    for (xCUITreeViewItem const* p = &parent; p && bShown; p = p->m_pParent)
        bShown = p->m_bOpen;
    // Keeps m_uVisibleRows equal to what ComputeVisibleTreeSize would return, as a new item has no
    // children yet.
    if (bShown)
        ++m_uVisibleRows;
    // Inside a batch the new size is only noted, and EndAdds applies it once for all the items.
    if (m_uAddBatches != 0)
        m_bRowsPending = true;
    else
        _ApplyRows();
    return pItem;
}

// Closes one level of batching; the last level applies the size if rows were added. With two
// nested batches the first call takes the count from 2 to 1 and returns, the second reaches 0 and
// applies.
void xCUITreeView::EndAdds()
{
    // The test for 0 comes before the decrement, so a call without an open batch can't wrap the
    // unsigned count.
    if (m_uAddBatches == 0 || --m_uAddBatches != 0 || !m_bRowsPending)
        return;
    m_bRowsPending = false;
    _ApplyRows();
}

xCUITreeViewItem* xCUITreeView::AddSmart(xCTStr<char> const& path, xCTStr<char> const& iconPath)
{
    return AddSmartChild(m_oRoot, path, iconPath);
}

// Follows a path separated by slashes, reusing items by exact label and creating what is absent.
// On an empty tree "Math/Vec/Dot" creates "Math" and "Vec", both open and with the icon, and the
// closed leaf "Dot", which it returns. A later "Math/Vec/Cross" adds only "Cross".
xCUITreeViewItem* xCUITreeView::AddSmartChild(xCUITreeViewItem& parent, xCTStr<char> const& path,
                                              xCTStr<char> const& iconPath)
{
    std::string const sPath = ToStd(path);
    std::string::size_type const uSlash = sPath.find('/');
    std::string const sHead = uSlash == std::string::npos ? sPath : sPath.substr(0, uSlash);
    xCUITreeViewItem* pChild = nullptr;
    for (xCUITreeViewItem* pCandidate : parent.m_vpChildren)
        if (ToStd(pCandidate->m_sLabel) == sHead)
        {
            pChild = pCandidate;
            break;
        }
    // The last part of the path: an existing item is returned as it is, so adding the same path
    // twice makes no duplicate.
    if (uSlash == std::string::npos)
        return pChild ? pChild : AddChild(parent, xCTStr<char>(sHead), false);
    if (!pChild)
    {
        // Only a newly created inner item gets the icon; one that was found keeps its own.
        pChild = AddChild(parent, xCTStr<char>(sHead), true);
        pChild->SetIcon(iconPath);
    }
    std::string const sRest = sPath.substr(uSlash + 1);
    // A path that ends in a slash, such as "Math/", stops at the item before it and adds no child
    // with an empty label.
    return sRest.empty() ? pChild : AddSmartChild(*pChild, xCTStr<char>(sRest), iconPath);
}

void xCUITreeView::RemoveAllItems()
{
    RemoveChildrenOf(m_oRoot);
}

void xCUITreeView::RemoveChildrenOf(xCUITreeViewItem& item)
{
    // The item itself stays, so RemoveAllItems can pass the root. The rows are counted once, after
    // the whole subtree is gone.
    _RemoveChildrenOf(item);
    RecalcMinClientSize();
}

// Works from the bottom up, clearing the selection and the drop marker of each item before
// deleting it, so neither keeps a pointer to freed memory. Listeners aren't told that the
// selection shrank.
void xCUITreeView::_RemoveChildrenOf(xCUITreeViewItem& item)
{
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
    {
        // Empties the child's own list first, so the item's destructor finds nothing left to
        // delete.
        _RemoveChildrenOf(*pChild);
        _Deselect(*pChild);
        if (m_pDropMarkerItem == pChild)
            m_pDropMarkerItem = nullptr;
        delete pChild;
    }
    item.m_vpChildren.clear();
}

// Returns whether the item was selected. Callers use that to report a changed selection; nothing
// is notified here.
bool xCUITreeView::_Deselect(xCUITreeViewItem const& item)
{
    auto const it = std::find(m_vpSelection.begin(), m_vpSelection.end(), &item);
    if (it == m_vpSelection.end())
        return false;
    m_vpSelection.erase(it);
    return true;
}

void xCUITreeView::SetShowRoot(bool show)
{
    m_bShowRoot = show;
    // The hidden root's row isn't part of the size, so switching it changes the height by one row.
    RecalcMinClientSize();
}

// ---------------------------------------------------------------------------
// Open state.

void xCUITreeView::SetItemOpen(xCUITreeViewItem& item, bool open, bool recursive)
{
    // Counts the rows again only when the flag really changes. The recursion goes on below either
    // way, since the children may differ.
    if (item.m_bOpen != open)
    {
        item.m_bOpen = open;
        RecalcMinClientSize();
    }
    if (recursive)
        for (xCUITreeViewItem* pChild : item.m_vpChildren)
            SetItemOpen(*pChild, open, true);
}

void xCUITreeView::EnsureVisibe(xCUITreeViewItem& item)
{
    // Opens every closed ancestor but not the item itself, which is enough to give it a row. It
    // doesn't scroll to it.
    for (xCUITreeViewItem* p = item.m_pParent; p; p = p->m_pParent)
        if (!p->m_bOpen)
        {
            p->m_bOpen = true;
            RecalcMinClientSize();
        }
}

void xCUITreeView::EnsureVisibe(std::vector<xCUITreeViewItem*> const& items)
{
    for (xCUITreeViewItem* pItem : items)
        if (pItem)
            EnsureVisibe(*pItem);
}

void xCUITreeView::GetOpenItems(std::vector<xCUITreeViewIdentifier>& out) const
{
    if (m_bShowRoot)
        return;
    _GetOpenItems(m_oRoot, out);
}

// Appends to the list, parents before children, and doesn't clear it first. A closed item ends its
// branch, so open items beneath it aren't saved.
void xCUITreeView::_GetOpenItems(xCUITreeViewItem const& item, std::vector<xCUITreeViewIdentifier>& out) const
{
    if (!item.m_bOpen)
        return;
    xCUITreeViewIdentifier oId;
    oId.m_u32Tag = item.m_u32Tag;
    item.BuildFullName(oId.m_sFullName);
    out.push_back(oId);
    for (xCUITreeViewItem const* pChild : item.m_vpChildren)
        _GetOpenItems(*pChild, out);
}

// Restores a list made by GetOpenItems: what isn't in it gets closed. The last entry's tag settles
// for the whole list whether full names are built for comparing; if it isn't 0, entries that have
// only a name match nothing.
void xCUITreeView::SetOpenItems(std::vector<xCUITreeViewIdentifier> const& items)
{
    if (items.empty())
        _CloseSubtree(m_oRoot);
    else
        _SetOpenItems(m_oRoot, items, items.back().m_u32Tag == 0);
    // _CloseSubtree closes the root too, and with a closed root no item would have a row.
    m_oRoot.m_bOpen = true;
    RecalcMinClientSize();
}

void xCUITreeView::_SetOpenItems(xCUITreeViewItem& item, std::vector<xCUITreeViewIdentifier> const& items,
                                 bool nameMatch)
{
    if (&item == &m_oRoot)
        item.m_bOpen = true;
    else
    {
        xCUITreeViewIdentifier oId;
        oId.m_u32Tag = item.m_u32Tag;
        // Building names walks up to the root for each item, so it is left out when the list works
        // by tags.
        if (nameMatch)
            item.BuildFullName(oId.m_sFullName);
        // The saved entry decides how it matches.
        item.m_bOpen = std::any_of(items.begin(), items.end(),
                                   [&oId](xCUITreeViewIdentifier const& saved) { return saved == oId; });
    }
    if (!item.m_bOpen)
    {
        // Everything under a closed item is closed as well, even where a saved entry would match
        // it. Opening the item later shows its children closed.
        _CloseSubtree(item);
        return;
    }
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        _SetOpenItems(*pChild, items, nameMatch);
}

// Only sets flags; the caller counts the rows afterwards.
void xCUITreeView::_CloseSubtree(xCUITreeViewItem& item)
{
    item.m_bOpen = false;
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        _CloseSubtree(*pChild);
}

// ---------------------------------------------------------------------------
// Selection.

void xCUITreeView::SetSingleSelected(xCUITreeViewItem* item, bool notify)
{
    // A hidden root can't be selected, and the call then leaves the old selection alone. A null
    // item does clear it.
    if (item == &m_oRoot && !m_bShowRoot)
        return;
    m_vpSelection.clear();
    if (item)
        m_vpSelection.push_back(item);
    if (notify)
        _NotifySelectionChange();
}

void xCUITreeView::SetSingleSelectedToggle(xCUITreeViewItem* item, bool notify)
{
    if (!item)
        return;
    // Adds the item at the end or takes it out: with A and B selected, toggling A leaves B, and
    // toggling A again gives B, A. The order matters, because the Shift range starts at the last
    // entry and the arrow keys at the first.
    if (!_Deselect(*item))
        m_vpSelection.push_back(item);
    if (notify)
        _NotifySelectionChange();
}

void xCUITreeView::ClearSelection(bool notify)
{
    m_vpSelection.clear();
    if (notify)
        _NotifySelectionChange();
}

void xCUITreeView::SetSelection(std::vector<xCUITreeViewItem*> const& items, bool notify)
{
    // Taken over unchecked. The entries must be non-null items of this view, as HilightSelection
    // and the key handling dereference them.
    m_vpSelection = items;
    if (notify)
        _NotifySelectionChange();
}

bool xCUITreeView::IsSelected(xCUITreeViewItem const* item) const
{
    return std::find(m_vpSelection.begin(), m_vpSelection.end(), item) != m_vpSelection.end();
}

void xCUITreeView::_NotifySelectionChange()
{
    xCUIValueEvent oEvent(this, true);
    OnValueChanged(oEvent);
}

void xCUITreeView::HilightSelection()
{
    for (xCUITreeViewItem const* pItem : m_vpSelection)
        HighlightItem(*pItem);
}

void xCUITreeView::HighlightItem(xCUITreeViewItem const& item)
{
    xCInt2 const i2Pos = GetItemPos(item);
    xCUIDesktop* const pDesktop = GetDesktop();
    // An item below a closed parent has no place to highlight.
    if (i2Pos == InvalidItemPos || !pDesktop)
        return;
    // From the item's start to the client's right edge, at least one indentation wide.
    xInt32 const iWidth = std::max(m_iIndentation, GetClientSize().m_iX - i2Pos.m_iX);
    // With an indentation of 16 and a client width of 200, an item at x 32 gets a width of 168,
    // and one at x 195 gets 16 and not 5.
    pDesktop->HighLight(*this, i2Pos, xCInt2(iWidth, GetItemHeight()));
}

// ---------------------------------------------------------------------------
// Queries.

xInt32 xCUITreeView::GetItemHeight() const
{
    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    // Never below 1, so rows can't collapse onto one another; 10 when there is no font yet.
    return pFont ? std::max<xInt32>(1, xInt32(pFont->GetLineHeight())) : 10;
}

// Computes the position from the parent's, up to the root. With rows of 12, an indentation of 16
// and a hidden root at (0, -12), the first item lands at (16, 0). If that one is open with two
// leaves, the next has llRows = 1 + 3 = 4 and lands at y = -12 + 48 = 36.
xCInt2 xCUITreeView::GetItemPos(xCUITreeViewItem const& item) const
{
    xInt32 const iRow = GetItemHeight();
    if (&item == &m_oRoot)
        return m_bShowRoot ? xCInt2(0, 0) : xCInt2(0, -iRow);
    xCUITreeViewItem const* const pParent = item.m_pParent;
    if (!pParent || !pParent->m_bOpen)
        return InvalidItemPos;
    xCInt2 const i2Parent = GetItemPos(*pParent);
    // Passes the result on, so one closed ancestor anywhere above makes the position invalid.
    if (i2Parent == InvalidItemPos)
        return InvalidItemPos;
    // Starts at 1 for the parent's own row, which lies above its first child.
    long long llRows = 1;
    for (xCUITreeViewItem const* pSibling : pParent->m_vpChildren)
    {
        if (pSibling == &item)
            break;
        if (PassFilter(*pSibling))
            llRows += pSibling->ComputeVisibleTreeSize();
    }
    // Computed in 64 bits and then saturated, so a huge tree ends at the limit and doesn't
    // overflow to a negative position.
    return xCInt2(xUISaturate((long long)i2Parent.m_iX + m_iIndentation),
                  xUISaturate((long long)i2Parent.m_iY + llRows * iRow));
}

xCUITreeViewItem* xCUITreeView::FindPreviousSibling(xCUITreeViewItem const& item, bool filtered) const
{
    // The root has no parent and so no siblings.
    if (!item.m_pParent)
        return nullptr;
    std::vector<xCUITreeViewItem*> const& v = item.m_pParent->m_vpChildren;
    auto it = std::find(v.begin(), v.end(), &item);
    while (it != v.begin())
    {
        --it;
        // With filtered set, siblings without a row of their own are stepped over, which the arrow
        // keys rely on.
        if (!filtered || PassFilter(**it))
            return *it;
    }
    return nullptr;
}

xCUITreeViewItem* xCUITreeView::FindNextSibling(xCUITreeViewItem const& item, bool filtered) const
{
    if (!item.m_pParent)
        return nullptr;
    std::vector<xCUITreeViewItem*> const& v = item.m_pParent->m_vpChildren;
    auto it = std::find(v.begin(), v.end(), &item);
    if (it == v.end())
        return nullptr;
    // Starts behind the item, and returns null when it is the last one or all that follow are
    // filtered out.
    for (++it; it != v.end(); ++it)
        if (!filtered || PassFilter(**it))
            return *it;
    return nullptr;
}

unsigned xCUITreeView::FindItemIndexInParent(xCUITreeViewItem const& item)
{
    // The largest unsigned value means "no index": for the root, or an item its parent's list
    // doesn't hold.
    if (!item.m_pParent)
        return 0xFFFFFFFFu;
    std::vector<xCUITreeViewItem*> const& v = item.m_pParent->m_vpChildren;
    auto const it = std::find(v.begin(), v.end(), &item);
    return it == v.end() ? 0xFFFFFFFFu : unsigned(it - v.begin());
}

// Searches depth first, the start item included, so of several items with the same tag the topmost
// in tree order wins.
xCUITreeViewItem* xCUITreeView::FindItemByTag(xCUITreeViewItem& start, xUInt32 tag)
{
    if (start.m_u32Tag == tag)
        return &start;
    for (xCUITreeViewItem* pChild : start.m_vpChildren)
        if (xCUITreeViewItem* const pFound = FindItemByTag(*pChild, tag))
            return pFound;
    return nullptr;
}

xCUITreeViewItem* xCUITreeView::FindItemBySubject(xCUITreeViewItem& start, xCSubject const& subject)
{
    if (static_cast<xCSubject const&>(start.m_oSubject) == subject)
        return &start;
    for (xCUITreeViewItem* pChild : start.m_vpChildren)
        if (xCUITreeViewItem* const pFound = FindItemBySubject(*pChild, subject))
            return pFound;
    return nullptr;
}

// Judges the item alone, not its parents: a matching item may sit below one that fails. Items
// exactly at m_u32MaxDepth still pass.
bool xCUITreeView::PassFilter(xCUITreeViewItem const& item) const
{
    if (&item == &m_oRoot && !m_bShowRoot)
        return false;
    if (item.m_u32Depth > m_u32MaxDepth)
        return false;
    return m_sFilter.IsEmpty() || xCTSz<char>(item.m_sLabel.Sz()).MatchesRequestString(m_sFilter.Sz());
}

bool xCUITreeView::SetExtraIcon(unsigned column, unsigned state, xCTResourcePtr<xCTexture> const& texture)
{
    if (column >= xCUITreeViewItem::c_uColumnCount || state >= c_uStateCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "state icon column %u, state %u is out of range: refused", column, state);
        return false;
    }
    // The state comes first in the array. The icon of state 0 also sets the column's width for all
    // rows, and without it _DrawItem leaves the column out.
    m_ahStateIcons[state][column] = texture;
    return true;
}

// ---------------------------------------------------------------------------
// Flags.

bool xCUITreeView::_SetVisibleDown(xCUITreeViewItem& item, bool visible)
{
    // An item that already has the value ends the walk there, so its subtree isn't visited.
    if (item.m_bVisible == visible)
        return false;
    item.m_bVisible = visible;
    // A hidden item can't stay selected. The result tells whether the selection changed, not
    // whether a flag did.
    bool bChanged = !visible && _Deselect(item);
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        bChanged |= _SetVisibleDown(*pChild, visible);
    return bChanged;
}

// The counterpart of _SetVisibleDown for the pick flag, with the same early stop and the same
// meaning of the result.
bool xCUITreeView::_SetPickDown(xCUITreeViewItem& item, bool allowed)
{
    if (item.m_bPickAllowed == allowed)
        return false;
    item.m_bPickAllowed = allowed;
    bool bChanged = !allowed && _Deselect(item);
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        bChanged |= _SetPickDown(*pChild, allowed);
    return bChanged;
}

bool xCUITreeView::RecursiveSetItemVisible(xCUITreeViewItem& item, bool visible)
{
    // Listeners aren't notified; a true result tells the caller that items dropped out of the
    // selection.
    bool const bChanged = _SetVisibleDown(item, visible);
    RecalcMinClientSize();
    return bChanged;
}

bool xCUITreeView::RecursiveSetItemPickAllowed(xCUITreeViewItem& item, bool allowed)
{
    return _SetPickDown(item, allowed);
}

bool xCUITreeView::InvRecursiveSetItemVisible(xCUITreeViewItem& item, bool visible)
{
    bool bChanged = false;
    // Climbs from the item and stops at the first ancestor that already has the value. For a
    // hidden leaf in a hidden group below a visible parent, showing the leaf sets two flags and
    // ends there.
    for (xCUITreeViewItem* p = &item; p && p->m_bVisible != visible; p = p->m_pParent)
    {
        p->m_bVisible = visible;
        bChanged |= !visible && _Deselect(*p);
    }
    RecalcMinClientSize();
    return bChanged;
}

bool xCUITreeView::InvRecursiveSetItemPickAllowed(xCUITreeViewItem& item, bool allowed)
{
    bool bChanged = false;
    for (xCUITreeViewItem* p = &item; p && p->m_bPickAllowed != allowed; p = p->m_pParent)
    {
        p->m_bPickAllowed = allowed;
        // Forbidding the pick also deselects each item passed on the way up.
        bChanged |= !allowed && _Deselect(*p);
    }
    return bChanged;
}

// This flag has no bearing on the selection, so nothing is deselected and there is nothing to
// return.
void xCUITreeView::RecursiveSetItemImRVisible(xCUITreeViewItem& item, bool visible)
{
    if (item.m_bImRVisible == visible)
        return;
    item.m_bImRVisible = visible;
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        RecursiveSetItemImRVisible(*pChild, visible);
}

void xCUITreeView::InvRecursiveSetItemImRVisible(xCUITreeViewItem& item, bool visible)
{
    for (xCUITreeViewItem* p = &item; p && p->m_bImRVisible != visible; p = p->m_pParent)
        p->m_bImRVisible = visible;
}

void xCUITreeView::_UpdateFromChildren(xCUITreeViewItem& item)
{
    if (item.m_vpChildren.empty())
        return;
    // The children go first, because each parent's flags are worked out from flags that must
    // already be up to date. Leaves keep theirs.
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        _UpdateFromChildren(*pChild);
    // A flag the children disagree on reads true.
    auto const fnCommon = [&item](bool xCUITreeViewItem::*flag) {
        // For two-valued flags the rule amounts to "any child true": true and false give true,
        // false and false give false. The list isn't empty here, so front is valid.
        bool const bFirst = item.m_vpChildren.front()->*flag;
        for (xCUITreeViewItem const* pChild : item.m_vpChildren)
            if (pChild->*flag != bFirst)
                return true;
        return bFirst;
    };
    item.m_bVisible = fnCommon(&xCUITreeViewItem::m_bVisible);
    item.m_bPickAllowed = fnCommon(&xCUITreeViewItem::m_bPickAllowed);
    item.m_bImRVisible = fnCommon(&xCUITreeViewItem::m_bImRVisible);
}

void xCUITreeView::RecursiveUpdateTreeViewStateFromGameObjects()
{
    _UpdateFromChildren(m_oRoot);
}

void xCUITreeView::RecursiveUpdateGameObjectsFromTreeViewState()
{
    // Drops hidden or unpickable leaves from the selection. The root and items with children stay,
    // whatever their flags say.
    m_vpSelection.erase(std::remove_if(m_vpSelection.begin(), m_vpSelection.end(),
                                       [this](xCUITreeViewItem const* p) {
                                           return p != &m_oRoot && p->m_vpChildren.empty() &&
                                                  (!p->m_bVisible || !p->m_bPickAllowed);
                                       }),
                        m_vpSelection.end());
    // Sent even when nothing was dropped, so listeners can rely on one event per call.
    _NotifySelectionChange();
}

// ---------------------------------------------------------------------------
// Layout, drawing and hit tests.

void xCUITreeView::RecalcMinClientSize()
{
    // Applied now, batch or not: the toolkit asks for the size.
    m_bRowsPending = false;
    // A full walk of the open items, which replaces the running count kept by AddChild. It is
    // needed wherever open flags change or items go.
    m_uVisibleRows = m_oRoot.ComputeVisibleTreeSize();
    _ApplyRows();
}

void xCUITreeView::_ApplyRows()
{
    // The count includes the root, so it is at least 1 and the subtraction can't wrap. Five rows
    // with a hidden root and a row height of 12 give a height of 4 * 12 = 48.
    unsigned const uRows = m_bShowRoot ? m_uVisibleRows : m_uVisibleRows - 1;
    // With no row to show, the size set earlier stays.
    if (uRows == 0)
        return;
    SetMinClientSize(xCInt2(c_iMinWidth, xUISaturate((long long)uRows * GetItemHeight())));
    OnMinSizeChanged();
}

// Also the size at which item icons are drawn; zero in both directions until the texture is
// available.
xCInt2 xCUITreeView::_GetCollapseIconSize() const
{
    xCTexture const* const pIcon = m_hCollapseIcon.Get();
    if (!pIcon)
        return xCInt2(0, 0);
    return xCInt2(xInt32(pIcon->GetDimensions().m_uX), xInt32(pIcon->GetDimensions().m_uY));
}

void xCUITreeView::Draw(xCUiDrawer& drawer)
{
    if (m_bDrawBackground)
        SkinDraw(drawer, 0, 0.0f);
    // Handed down by reference: each drawn row moves it on, so the next item knows where it starts
    // without computing its position.
    xInt32 iY = drawer.m_i2ClientOrigin.m_iY;
    _DrawItem(drawer, m_oRoot, drawer.m_i2ClientOrigin.m_iX, iY, GetItemHeight());
}

// Draws the item if it passes the filter, then its children. False means that a row began beyond
// the right or bottom edge of the clip rectangle; each level returns it at once, which ends the
// walk so that the rows further down cost nothing.
bool xCUITreeView::_DrawItem(xCUiDrawer& drawer, xCUITreeViewItem& item, xInt32 start, xInt32& y, xInt32 rowHeight)
{
    if (PassFilter(item))
    {
        xCIntRect const& rClip = drawer.m_oClipRect;
        if (start > rClip.m_i2TopLeft.m_iX + rClip.m_i2Size.m_iX || y > rClip.m_i2TopLeft.m_iY + rClip.m_i2Size.m_iY)
            return false;
        xInt32 const iRowX = drawer.m_i2ClientOrigin.m_iX;
        xCVec2 const v2Row{float(iRowX), float(y)};
        xCVec2 const v2RowSize(float(GetClientSize().m_iX), float(rowHeight));
        // The layers go from back to front: category or own background, selection, drop marker,
        // icons, text. A background colour with alpha 0 counts as none.
        if (item.m_bCategory)
            drawer.Draw2DRect(v2Row, v2RowSize, xColors::UICategoryBg);
        else if (item.m_oBackgroundColor.m_fA != 0.0f)
            drawer.Draw2DRect(v2Row, v2RowSize, item.m_oBackgroundColor);
        if (IsSelected(&item))
            drawer.Draw2DRect(v2Row, v2RowSize, xColors::UISelection);
        if (&item == m_pDropMarkerItem)
        {
            xCColor const oLine(0.1f, 0.1f, 0.2f, 1.0f);
            float const fBottom = v2Row.m_fY + v2RowSize.m_fY;
            // Position 0 draws a line along the top edge and 1 along the bottom edge; other values
            // draw a bar at the left with a short tick at mid height.
            if (m_iDropMarkerPosition == 0)
                drawer.Draw2DLine(v2Row, v2Row + xCVec2(v2RowSize.m_fX, 0), 1.0f, oLine);
            else if (m_iDropMarkerPosition == 1)
                drawer.Draw2DLine(xCVec2(v2Row.m_fX, fBottom), xCVec2(v2Row.m_fX + v2RowSize.m_fX, fBottom), 1.0f,
                                  oLine);
            else
            {
                float const fMid = v2Row.m_fY + v2RowSize.m_fY * 0.5f;
                drawer.Draw2DLine(v2Row, xCVec2(v2Row.m_fX, fBottom), 1.0f, oLine);
                drawer.Draw2DLine(xCVec2(v2Row.m_fX, fMid), xCVec2(v2Row.m_fX + 3.0f, fMid), 1.0f, oLine);
            }
            drawer.Draw2DRect(v2Row, v2RowSize, xCColor(0.2f, 0.2f, 0.5f, 0.1f));
        }
        xCInt2 const i2Toggle = _GetCollapseIconSize();
        // Takes y by value, before the row moves it on. A 16 high icon in a row of 20 at y 24 is
        // drawn at 24 + (20 - 16) / 2 = 26.
        auto const fnCentred = [y, rowHeight](xInt32 height) { return y + (rowHeight - height) / 2; };
        if (&item != &m_oRoot && item.HasChildren())
        {
            xCTResourcePtr<xCTexture> const& hIcon = item.m_bOpen ? m_hCollapseIcon : m_hExpandIcon;
            if (xCTexture const* const pIcon = hIcon.Get())
            {
                // The toggle sits in the indentation strip left of the item's start, which is why
                // zone 0 in _FindItemAt is everything left of that point.
                xCInt2 const a(start - m_iIndentation, fnCentred(i2Toggle.m_iY));
                xCInt2 const b(a.m_iX + xInt32(pIcon->GetDimensions().m_uX), a.m_iY + xInt32(pIcon->GetDimensions().m_uY));
                drawer.Draw2DTexure(hIcon, a, b, xColors::White, true);
            }
        }
        xInt32 iOffset = 0;
        // The edges are offsets from the item's start and are shared by all rows. That works
        // because they depend on the columns' state 0 icons and not on the item.
        m_ai32ZoneEdges[0] = 0;
        for (unsigned c = 0; c < xCUITreeViewItem::c_uColumnCount; ++c)
        {
            xCTexture const* const pColumn = m_ahStateIcons[0][c].Get();
            if (pColumn)
            {
                xCInt2 const i2Size(xInt32(pColumn->GetDimensions().m_uX), xInt32(pColumn->GetDimensions().m_uY));
                // A state that is out of range or has no icon leaves the cell blank, but the
                // column keeps its width so that the labels line up.
                xInt32 const iState = item.m_ai32ColumnStates[c];
                if (iState >= 0 && unsigned(iState) < c_uStateCount && m_ahStateIcons[iState][c].Get())
                {
                    xCInt2 const a(start + iOffset, fnCentred(i2Size.m_iY));
                    drawer.Draw2DTexure(m_ahStateIcons[iState][c], a, xCInt2(a.m_iX + i2Size.m_iX, a.m_iY + i2Size.m_iY),
                                        xColors::White, true);
                }
                iOffset += i2Size.m_iX;
            }
            // With two columns 16 wide and no others, the edges run 0, 16, 32 and stay at 32. A
            // point 20 right of the start is left of the third edge, so it falls in zone 2, the
            // second column.
            m_ai32ZoneEdges[c + 1] = iOffset;
        }
        m_ai32ZoneEdges[5] = iOffset;
        if (m_bShowItemIcons && item.m_hIcon.Get())
        {
            xCInt2 const a(start + iOffset, fnCentred(i2Toggle.m_iY));
            drawer.Draw2DTexure(item.m_hIcon, a, xCInt2(a.m_iX + i2Toggle.m_iX, a.m_iY + i2Toggle.m_iY),
                                item.m_oThirdColor, true);
            // One pixel of space between icon and label.
            iOffset += i2Toggle.m_iX + 1;
        }
        xCColor const& rItemColour = item.m_oSecondColor;
        // All four components at zero mean "not set", and the window's text colour is used.
        bool const bOwnColour = !(rItemColour.m_fR == 0.0f && rItemColour.m_fG == 0.0f && rItemColour.m_fB == 0.0f &&
                                  rItemColour.m_fA == 0.0f);
        xCColor oText = bOwnColour ? rItemColour : GetTextColor();
        oText.m_fA *= GetAlphaRecursive();
        drawer.Draw2DText(item.m_sLabel, xCVec2(float(start + iOffset), float(y)), oText, GetFont(), 1.0f);
        y += rowHeight;
    }
    // In flat mode children are visited whether the parent is open or not, and all rows start at
    // the same x. Otherwise closed items and the depth limit end the descent.
    if (IsFlatMode())
    {
        for (xCUITreeViewItem* pChild : item.m_vpChildren)
            if (!_DrawItem(drawer, *pChild, start, y, rowHeight))
                return false;
    }
    else if (item.m_bOpen && item.m_u32Depth < m_u32MaxDepth)
    {
        for (xCUITreeViewItem* pChild : item.m_vpChildren)
            if (!_DrawItem(drawer, *pChild, start + m_iIndentation, y, rowHeight))
                return false;
    }
    return true;
}

xCUITreeViewItem* xCUITreeView::FindItemAt(xCInt2 const& point, xCUITreeViewItemZone::Type& zone)
{
    xInt32 iY = 0;
    // The point is relative to the client area, so the count starts at 0. The zone depends on the
    // edges that drawing left behind; it is written only when an item is found.
    return _FindItemAt(m_oRoot, 0, iY, point, zone, GetItemHeight());
}

xCUITreeViewItem* xCUITreeView::_FindItemAt(xCUITreeViewItem& item, xInt32 start, xInt32& y, xCInt2 const& point,
                                            xCUITreeViewItemZone::Type& zone, xInt32 rowHeight)
{
    if (PassFilter(item))
    {
        y += rowHeight;
        // y is now the bottom of this row, and the first row whose bottom isn't above the point
        // wins. With rows of 12 and a point at y 18, the first bottom, 12, is too high up and the
        // second, 24, matches.
        if (point.m_iY <= y)
        {
            zone = xCUITreeViewItemZone::Label;
            // The first edge to the right of the point names the zone; beyond the last edge it is
            // the label.
            for (unsigned z = 0; z < 6; ++z)
                if ((long long)start + m_ai32ZoneEdges[z] > point.m_iX)
                {
                    zone = xCUITreeViewItemZone::Type(z);
                    break;
                }
            return &item;
        }
    }
    // The same descent as in _DrawItem. If the two differ, clicks land on other items than the
    // ones drawn.
    bool const bFlat = IsFlatMode();
    if (!bFlat && !(item.m_bOpen && item.m_u32Depth < m_u32MaxDepth))
        return nullptr;
    xInt32 const iChildStart = bFlat ? start : start + m_iIndentation;
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        if (xCUITreeViewItem* const pFound = _FindItemAt(*pChild, iChildStart, y, point, zone, rowHeight))
            return pFound;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Pointer and keys.

void xCUITreeView::OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status)
{
    xCUIWindow::OnMouseOver(position, status);
    xCUISingleMouseBtnStatus const& rLeft = status.m_aButtons[xCUIMouseBtnStatus::Left];
    xCUISingleMouseBtnStatus const& rRight = status.m_aButtons[xCUIMouseBtnStatus::Right];
    xCUITreeViewItemZone::Type eZone = xCUITreeViewItemZone::None;
    xCUITreeViewItem* const pItem = FindItemAt(position, eZone);
    bool const bWasSelected = pItem && IsSelected(pItem);

    // An unselected item reacts to the press, a selected one to the release. Pressing on one of
    // several selected items thus leaves the selection whole until the button comes up. Over empty
    // space there is no item, so the press acts.
    bool bAct = false;
    if ((rLeft.m_bPressed || rRight.m_bPressed) && !bWasSelected)
        bAct = true;
    else if ((rLeft.m_bReleased || rRight.m_bReleased) && bWasSelected)
    {
        // Swallows the release that belongs to the press which selected the item. A Ctrl press
        // adds an item and sets this flag; without it the release, finding the item selected,
        // would toggle it straight off again.
        if (m_bSelectedOnPress)
            m_bSelectedOnPress = false;
        else
            bAct = true;
    }
    if (bAct)
    {
        m_bSelectedOnPress = false;
        bool const bShift = xCInputModule::GetKeyState(xSInputKey::KEY_Shift).IsPressed();
        bool const bCtrl = xCInputModule::GetKeyState(xSInputKey::KEY_Ctrl).IsPressed();
        // With no Shift or Ctrl action, a right release on a selected item changes nothing, so the
        // right-click handler sees the full selection.
        bool const bRightEvent = rRight.m_bPressed || rRight.m_bReleased;
        if (!pItem || pItem->m_bDisabled)
            ClearSelection(true);
        else if (eZone == xCUITreeViewItemZone::Toggle)
        {
            // Opening and closing leaves the selection as it was.
            pItem->m_bOpen = !pItem->m_bOpen;
            RecalcMinClientSize();
        }
        else if (eZone >= xCUITreeViewItemZone::Column1 && eZone <= xCUITreeViewItemZone::Column4)
        {
            xCTvIconClicEvent oEvent(this);
            oEvent.m_i2Position = position;
            oEvent.m_oButtons = status;
            oEvent.m_pItem = pItem;
            // Columns count from 0 here, as in SetExtraIcon, so the first column zone gives 0.
            oEvent.m_uColumn = unsigned(eZone) - 1;
            if (!m_oOnIconClick.IsEmpty())
                m_oOnIconClick(oEvent);
        }
        else if (bShift && m_bMultipleSelection && !m_vpSelection.empty())
        {
            xCUITreeViewItem* const pLast = m_vpSelection.back();
            bool bAdded = false;
            // A range exists only between siblings; a click under another parent adds nothing.
            if (pLast->m_pParent && pLast->m_pParent == pItem->m_pParent)
            {
                std::vector<xCUITreeViewItem*> const& v = pLast->m_pParent->m_vpChildren;
                auto const itLast = std::find(v.begin(), v.end(), pLast);
                // Searches from the last selected item onwards, so the range runs forward only.
                // With B selected last among A to E, a click on D adds C and D, while a click on A
                // isn't found and adds nothing.
                auto const itClicked = std::find(itLast, v.end(), pItem);
                if (itLast != v.end() && itClicked != v.end())
                    for (auto it = itLast + 1; it != itClicked + 1; ++it)
                        if (PassFilter(**it) && !IsSelected(*it))
                        {
                            m_vpSelection.push_back(*it);
                            bAdded = true;
                        }
            }
            if (bAdded)
                _NotifySelectionChange();
            if (!bWasSelected)
                m_bSelectedOnPress = true;
        }
        else if (bCtrl && m_bMultipleSelection)
        {
            SetSingleSelectedToggle(pItem, true);
            if (!bWasSelected)
                m_bSelectedOnPress = true;
        }
        else if (bRightEvent && bWasSelected)
        {
        }
        else if (pItem->m_bCategory)
        {
            // A category opens and closes wherever its label is clicked, and isn't selected by it.
            pItem->m_bOpen = !pItem->m_bOpen;
            RecalcMinClientSize();
        }
        else if (pItem == &m_oRoot && !m_bShowRoot)
            _NotifySelectionChange();
        else
            SetSingleSelected(pItem, true);
    }
    // Comes after the selection handling, so the handler already sees the new selection.
    if (rRight.m_bReleased && !m_oOnRightClick.IsEmpty())
    {
        xCUIEvent oEvent(this);
        oEvent.m_i2Position = position;
        oEvent.m_oButtons = status;
        m_oOnRightClick(oEvent);
    }
}

bool xCUITreeView::_MoveSelection(xSInputKey::EType key)
{
    // Needs a selection that isn't empty, which OnKeyEvent checks. It starts from the first
    // selected item.
    xCUITreeViewItem* const pItem = m_vpSelection.front();
    xCUITreeViewItem* pTarget = nullptr;
    switch (key)
    {
    case xSInputKey::KEY_Up:
        // Goes to the previous sibling even if that one is open, not to the last row inside it;
        // from a first child it goes to the parent.
        pTarget = FindPreviousSibling(*pItem, true);
        if (!pTarget)
            pTarget = pItem->m_pParent;
        break;
    case xSInputKey::KEY_Down:
        // Enters an open item, else takes the next sibling of the item or of the nearest ancestor
        // that has one. From the last leaf of A it moves on to B, the sibling after A.
        if (pItem->m_bOpen && pItem->HasChildren())
            pTarget = pItem->m_vpChildren.front();
        else
            for (xCUITreeViewItem const* p = pItem; p && !pTarget; p = p->m_pParent)
                pTarget = FindNextSibling(*p, true);
        break;
    case xSInputKey::KEY_Left:
        // The first press closes an open item with children and the next one moves to the parent.
        if (pItem->m_bOpen && pItem->HasChildren())
        {
            pItem->m_bOpen = false;
            RecalcMinClientSize();
            return true;
        }
        pTarget = pItem->m_pParent;
        break;
    case xSInputKey::KEY_Right:
        // The first press opens the item, a leaf included, and the next one moves to its first
        // child if there is one.
        if (!pItem->m_bOpen)
        {
            pItem->m_bOpen = true;
            RecalcMinClientSize();
            return true;
        }
        if (pItem->HasChildren())
            pTarget = pItem->m_vpChildren.front();
        break;
    default:
        break;
    }
    // At the ends of the tree the selection stays where it is; a hidden root is no target.
    if (!pTarget || (pTarget == &m_oRoot && !m_bShowRoot))
        return false;
    SetSingleSelected(pTarget, true);
    return true;
}

// Sets flags only, so that the caller counts the rows once after all subtrees.
void xCUITreeView::_OpenAll(xCUITreeViewItem& item)
{
    item.m_bOpen = true;
    for (xCUITreeViewItem* pChild : item.m_vpChildren)
        _OpenAll(*pChild);
}

void xCUITreeView::OnKeyEvent(xCUIKeyEvent& event)
{
    // Reacts to the release of a key that carries no character. The test for an empty selection
    // guards the front calls below.
    if (!event.m_bUp || event.m_cChar != 0 || event.m_uCodePoint != 0 || event.m_bHandled || !IsVisible() ||
        m_vpSelection.empty())
        return;
    switch (event.m_eKey)
    {
    case xSInputKey::KEY_Up:
    case xSInputKey::KEY_Down:
    case xSInputKey::KEY_Left:
    case xSInputKey::KEY_Right:
        // Marked as handled even when the selection can't move, so an arrow key at the end of the
        // tree isn't offered as unhandled.
        event.m_bHandled = true;
        // Several selected items shrink to the first before the move, so listeners may get two
        // events for one key. With Left or Right the move may then just close or open that item.
        if (m_vpSelection.size() > 1 && !(m_vpSelection.front() == &m_oRoot && !m_bShowRoot))
            SetSingleSelected(m_vpSelection.front(), true);
        _MoveSelection(event.m_eKey);
        break;
    case xSInputKey::KEY_Multiply:
        event.m_bHandled = true;
        // Opens the complete subtree of each selected item, and the rows are counted once
        // afterwards.
        for (xCUITreeViewItem* pItem : m_vpSelection)
            _OpenAll(*pItem);
        RecalcMinClientSize();
        break;
    default:
        break;
    }
}
