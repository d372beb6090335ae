// A tree of labelled rows with open and close toggles, item icons, four
// columns of state icons, single or multiple selection, key navigation, a
// word filter that shows the tree flat and a depth limit. The view owns all
// its items; they are made and destroyed only through the view.
#pragma once

#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/xUIItem.h"
#include "Common/UI/xUIWindow.h"

#include <cstddef>
#include <vector>

class xCTexture;

class xCUITreeViewItem : public xCUIItem
{
public:
    static constexpr unsigned c_uColumnCount = 4;

    xCUITreeViewItem() = default;
    ~xCUITreeViewItem();
    xCUITreeViewItem(xCUITreeViewItem const&) = delete;
    xCUITreeViewItem& operator=(xCUITreeViewItem const&) = delete;

    // Items come from the pool of their size: a tree of thousands is built
    // and freed without a heap call per item.
    static void* operator new(std::size_t size);
    static void operator delete(void* item, std::size_t size);

    // By the texts' bytes.
    void SortChildren(bool recursive);
    unsigned ComputeTreeSize() const;
    // 1, plus the children's when open.
    unsigned ComputeVisibleTreeSize() const;
    // The texts from the root-most ancestor down, joined with "/".
    void BuildFullName(xCTString<char>& out) const;

    xCTString<char> const& GetText() const { return m_sLabel; }
    bool HasChildren() const { return !m_vpChildren.empty(); }

    // Chosen by the owner; names the item across rebuilds when not 0.
    xUInt32 m_u32Tag = 0;
    bool m_bOpen = true;
    bool m_bVisible = true;
    bool m_bPickAllowed = true;
    bool m_bImRVisible = false;
    xUInt32 m_u32Depth = 0;
    xCUITreeViewItem* m_pParent = nullptr;
    std::vector<xCUITreeViewItem*> m_vpChildren;
    xInt32 m_ai32ColumnStates[c_uColumnCount] = {};
    xCRecSubject m_oSubject;
};

// An item named by its tag, else by its full name.
class xCUITreeViewIdentifier
{
public:
    xCUITreeViewIdentifier() = default;
    xCUITreeViewIdentifier(xUInt32 tag, xCTString<char> const& fullName) : m_u32Tag(tag), m_sFullName(fullName) {}

    // Not symmetric: this identifier's tag, else its name, decides.
    bool operator==(xCUITreeViewIdentifier const& other) const;

    xUInt32 m_u32Tag = 0;
    xCTString<char> m_sFullName;
};

// A click on a state icon: the item and the column (0 to 3).
class xCTvIconClicEvent : public xCUIEvent
{
public:
    explicit xCTvIconClicEvent(xCUIWindow* window) : xCUIEvent(window) {}
    xCUITreeViewItem* m_pItem = nullptr;
    unsigned m_uColumn = 0;
};

struct xCUITreeViewItemZone
{
    enum Type
    {
        // Indentation and the open or close icon.
        Toggle = 0,
        Column1,
        Column2,
        Column3,
        Column4,
        // The icon, the text and what lies right of them.
        Label,
        None
    };
};

class xCUITreeView : public xCUIWindow
{
    xMETA_CLASS(xCUITreeView, xCUIWindow, 0x0143E180);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uStateCount = 3;
    static constexpr xInt32 c_iMinWidth = 300;
    static xCInt2 const InvalidItemPos;

    xCUITreeView();
    ~xCUITreeView() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnKeyEvent(xCUIKeyEvent& event) override;
    void RecalcMinClientSize() override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void Draw(xCUiDrawer& drawer) override;

    // Building; a new item goes last among its parent's children.
    xCUITreeViewItem* Add(xCTStr<char> const& text, bool open);
    xCUITreeViewItem* AddChild(xCUITreeViewItem& parent, xCTStr<char> const& text, bool open);
    // "a/b/c": reuses or makes the folders a and b (with the icon) and the leaf c.
    xCUITreeViewItem* AddSmart(xCTStr<char> const& path, xCTStr<char> const& iconPath);
    xCUITreeViewItem* AddSmartChild(xCUITreeViewItem& parent, xCTStr<char> const& path, xCTStr<char> const& iconPath);
    void RemoveAllItems();
    void RemoveChildrenOf(xCUITreeViewItem& item);
    // Adds between BeginAdds and EndAdds count their rows as ever, but the
    // view's minimum size (and the toolkit's resize and relayout it starts,
    // most of a large build) is applied once, at the outermost EndAdds; until
    // then the view keeps its size of before the batch. Pairs nest.
    void BeginAdds() { ++m_uAddBatches; }
    void EndAdds();
    bool IsInAdds() const { return m_uAddBatches != 0; }
    xCUITreeViewItem& GetRoot() { return m_oRoot; }
    xCUITreeViewItem const& GetRoot() const { return m_oRoot; }

    // Open state.
    void SetItemOpen(xCUITreeViewItem& item, bool open, bool recursive);
    void EnsureVisibe(xCUITreeViewItem& item);
    void EnsureVisibe(std::vector<xCUITreeViewItem*> const& items);
    void GetOpenItems(std::vector<xCUITreeViewIdentifier>& out) const;
    void SetOpenItems(std::vector<xCUITreeViewIdentifier> const& items);

    // Selection; notify raises the value-changed event.
    void SetSingleSelected(xCUITreeViewItem* item, bool notify);
    void SetSingleSelectedToggle(xCUITreeViewItem* item, bool notify);
    void ClearSelection(bool notify);
    void SetSelection(std::vector<xCUITreeViewItem*> const& items, bool notify);
    std::vector<xCUITreeViewItem*> const& GetSelection() const { return m_vpSelection; }
    bool IsSelected(xCUITreeViewItem const* item) const;
    void _NotifySelectionChange();
    void HilightSelection();
    void HighlightItem(xCUITreeViewItem const& item);

    // Queries; points and positions are in client coordinates.
    xCUITreeViewItem* FindItemAt(xCInt2 const& point, xCUITreeViewItemZone::Type& zone);
    xCInt2 GetItemPos(xCUITreeViewItem const& item) const;
    xInt32 GetItemHeight() const;
    xCUITreeViewItem* FindPreviousSibling(xCUITreeViewItem const& item, bool filtered) const;
    xCUITreeViewItem* FindNextSibling(xCUITreeViewItem const& item, bool filtered) const;
    static unsigned FindItemIndexInParent(xCUITreeViewItem const& item);
    static xCUITreeViewItem* FindItemByTag(xCUITreeViewItem& start, xUInt32 tag);
    static xCUITreeViewItem* FindItemBySubject(xCUITreeViewItem& start, xCSubject const& subject);
    bool PassFilter(xCUITreeViewItem const& item) const;
    bool IsFlatMode() const { return !m_sFilter.IsEmpty(); }
    // Columns 0 to 3, states 0 to 2; false (logged) for others.
    bool SetExtraIcon(unsigned column, unsigned state, xCTResourcePtr<xCTexture> const& texture);

    // Flags; each answers whether the selection changed.
    bool RecursiveSetItemVisible(xCUITreeViewItem& item, bool visible);
    bool RecursiveSetItemPickAllowed(xCUITreeViewItem& item, bool allowed);
    bool InvRecursiveSetItemVisible(xCUITreeViewItem& item, bool visible);
    bool InvRecursiveSetItemPickAllowed(xCUITreeViewItem& item, bool allowed);
    void RecursiveSetItemImRVisible(xCUITreeViewItem& item, bool visible);
    void InvRecursiveSetItemImRVisible(xCUITreeViewItem& item, bool visible);
    void RecursiveUpdateTreeViewStateFromGameObjects();
    void RecursiveUpdateGameObjectsFromTreeViewState();

    void SetFilter(xCTStr<char> const& filter) { m_sFilter = filter; }
    xCTString<char> const& GetFilter() const { return m_sFilter; }
    void SetMaxDepth(xUInt32 depth) { m_u32MaxDepth = depth; }
    void SetShowRoot(bool show);
    void SetMultipleSelection(bool on) { m_bMultipleSelection = on; }
    xInt32 GetZoneEdge(unsigned zone) const { return m_ai32ZoneEdges[zone]; }

    xCTCall1<xCTvIconClicEvent&> m_oOnIconClick;
    xCTCall1<xCUIEvent&> m_oOnRightClick;
    xCTString<char> m_sFilter;
    xUInt32 m_u32MaxDepth = 0xFFFFFFFFu;
    xCTResourcePtr<xCTexture> m_hExpandIcon;
    xCTResourcePtr<xCTexture> m_hCollapseIcon;
    xCUITreeViewItem m_oRoot;
    std::vector<xCUITreeViewItem*> m_vpSelection;
    xInt32 m_iIndentation = 15;
    bool m_bDrawBackground = true;
    bool m_bShowRoot = false;
    bool m_bShowItemIcons = true;
    bool m_bMultipleSelection = true;
    xCUITreeViewItem* m_pDropMarkerItem = nullptr;
    xInt32 m_iDropMarkerPosition = 0;
    xCTResourcePtr<xCTexture> m_ahStateIcons[c_uStateCount][xCUITreeViewItem::c_uColumnCount];
    xInt32 m_ai32ZoneEdges[6] = {-1, -1, -1, -1, -1, -1};
    bool m_bSelectedOnPress = false;
    // The root's visible tree size, kept by every operation of the view;
    // RecalcMinClientSize counts it again.
    unsigned m_uVisibleRows = 1;

private:
    // Open BeginAdds calls, and whether an add in them left the size to apply.
    unsigned m_uAddBatches = 0;
    bool m_bRowsPending = false;
    // The minimum size from the counted rows.
    void _ApplyRows();
    void _RemoveChildrenOf(xCUITreeViewItem& item);
    bool _Deselect(xCUITreeViewItem const& item);
    bool _DrawItem(xCUiDrawer& drawer, xCUITreeViewItem& item, xInt32 start, xInt32& y, xInt32 rowHeight);
    xCUITreeViewItem* _FindItemAt(xCUITreeViewItem& item, xInt32 start, xInt32& y, xCInt2 const& point,
                                  xCUITreeViewItemZone::Type& zone, xInt32 rowHeight);
    xCInt2 _GetCollapseIconSize() const;
    void _SetOpenItems(xCUITreeViewItem& item, std::vector<xCUITreeViewIdentifier> const& items, bool nameMatch);
    void _CloseSubtree(xCUITreeViewItem& item);
    void _GetOpenItems(xCUITreeViewItem const& item, std::vector<xCUITreeViewIdentifier>& out) const;
    bool _SetVisibleDown(xCUITreeViewItem& item, bool visible);
    bool _SetPickDown(xCUITreeViewItem& item, bool allowed);
    void _UpdateFromChildren(xCUITreeViewItem& item);
    bool _MoveSelection(xSInputKey::EType key);
    void _OpenAll(xCUITreeViewItem& item);
};

// BeginAdds for the scope's life.
class xCUITreeViewAddBatch
{
public:
    explicit xCUITreeViewAddBatch(xCUITreeView& view) : m_rView(view) { view.BeginAdds(); }
    ~xCUITreeViewAddBatch() { m_rView.EndAdds(); }
    xCUITreeViewAddBatch(xCUITreeViewAddBatch const&) = delete;
    xCUITreeViewAddBatch& operator=(xCUITreeViewAddBatch const&) = delete;

private:
    xCUITreeView& m_rView;
};
