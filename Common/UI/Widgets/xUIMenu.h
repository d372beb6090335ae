// The editor's pop-up menu: a vertical list of items (label, icon, help as a
// tooltip, submenu, callback) opened at the pointer, filtered by typed text,
// driven by the pointer, the wheel and keys; choosing an item, Escape or the
// loss of the focus closes it together with the chain of menus that opened it.
// The class pickers build menus of the concrete classes under a base.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/UI/Editor/xUIScroll.h"
#include "Common/UI/xUIItem.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUiCall.h"

class xCUIMenu;
class xCUIMenuItem;
class xIMetaClass;

// The event addressed to the menu, with the chosen item.
class xCUIMenuEvent : public xCUIEvent
{
public:
    xCUIMenuEvent(xCUIWindow* window, xCUIMenuItem* item) : xCUIEvent(window), m_pItem(item) {}

    xCUIMenuItem* m_pItem;
};

class xCUIMenuItem : public xCUIItem
{
public:
    xCUIMenuItem() = default;
    explicit xCUIMenuItem(xCTStr<char> const& label) { m_sLabel = label; }
    // Deletes the submenu.
    ~xCUIMenuItem();
    xCUIMenuItem(xCUIMenuItem const&) = delete;
    xCUIMenuItem& operator=(xCUIMenuItem const&) = delete;

    // An empty submenu, stored (and owned) by the item.
    xCUIMenu* CreateSubMenu();
    // The item owns the menu; a previous submenu is deleted.
    void SetSubMenu(xCUIMenu* menu);
    xCUIMenu* GetSubMenu() const { return m_pSubMenu; }

    // Owns a functor it is given (xCTUiCall::Owning).
    xCTUiCall<xCUIMenuEvent&> m_oCall;
    unsigned m_uIndent = 0;

private:
    friend class xCUIMenu;

    xCUIMenu* m_pSubMenu = nullptr;
};

class xCUIMenu : public xCUIWindow
{
    xMETA_CLASS(xCUIMenu, xCUIWindow, 0x0150A891);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr float c_fHoverDelay = 0.5f;

    xCUIMenu();
    ~xCUIMenu() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    xCUIMenuItem* AddItem(xCTStr<char> const& label);
    // The menu owns the item from now on.
    xCUIMenuItem* AddItem(xCUIMenuItem& item);
    // "/" in the label nests submenus; returns the leaf item.
    xCUIMenuItem* AddSmartItem(xCTStr<char> const& path);
    // By label, byte order.
    void SortItemsByName();
    void Clear();
    unsigned GetItemCount() const { return m_vpItems.GetCount(); }
    xCUIMenuItem* GetItem(unsigned index) const { return index < m_vpItems.GetCount() ? m_vpItems[index] : nullptr; }
    xCUIMenuItem* GetChosenItem() const { return m_pChosenItem; }

    void SetPreselectedIndex(int index);
    int GetPreselectedIndex() const { return m_iPreselectedIndex; }
    float GetPreselectionTime() const { return m_fPreselectionTime; }
    xCTString<char> const& GetFilter() const { return m_sFilter; }

    void ShowAtMousePosition(xCUIDesktop& desktop, xCUIWindow& opener);
    void CloseMenu(bool notify);
    // The whole chain up to the outermost menu, with notification.
    void CloseTopMenu();
    void OpenPreselectedItemMenu(bool byHover);
    void OnSelected();
    void FilterItemVisibility();
    bool ItemFilterPass(xCUIMenuItem const& item) const;
    // -1 for an item that is not visible.
    xInt32 GetItemPositionY(xCUIMenuItem const& item) const;
    xInt32 GetSearchBarHeight() const;
    void ComputeMinSize();
    void AttachToDesktop(xCUIDesktop& desktop);

    xCUIMenu* GetParentMenu() const { return m_pParentMenu; }
    xCUIMenu* GetOpenSubMenu() const { return m_pOpenSubMenu; }
    bool IsDeleteOnClose() const { return m_bDeleteOnClose; }
    void SetDeleteOnClose(bool on) { m_bDeleteOnClose = on; }
    bool IsQueuedForDeletion() const { return m_bQueuedForDeletion; }
    xCUIWindow* GetOpener() const { return m_pOpener; }

    void OnOpenerDestroying(xCUIEvent& event);
    void OnParentChanged() override;
    void OnDestroying() override;
    void OnVisibilityChanged() override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void OnKeyEvent(xCUIKeyEvent& event) override;
    void OnFocusLost(xCUIWindow* next) override;
    void Draw(xCUiDrawer& drawer) override;
    void DrawWithChildren(xCUiDrawer& drawer) override;

    // Class pickers.
    static xCUIMenu* BuildClassesMenu(xCTBuffer<xIMetaClass const* const> const& classes,
                                      xCTUiCall<xCUIMenuEvent&> const& call);
    static xCUIMenu* BuildAllInheritedClassesMenu(xIMetaClass const& base, xCTUiCall<xCUIMenuEvent&> const& call,
                                                  xCTCall1<xIMetaClass const&, bool> const& filter);
    static xCTCall1<xIMetaClass const&, bool> const& GetNoAbstractNoObsolete();
    static bool _xNoAbstractNoObsolete(xIMetaClass const& metaClass);

    // Called in order when the menu closes with notification.
    xCTUiCall<xCUIEvent&> m_oOnClose;
    xCTUiCall<xCUIEvent&> m_oOnCloseOwner;

private:
    friend class xCUIMenuItem;

    // A submenu shown on the desktop may go with the desktop's tree before
    // its item: the item and the parent menu then forget it.
    void _DetachFromOwners();
    xInt32 _GetLineHeight() const;
    unsigned _CountVisibleItems() const;
    bool _IsChoosable(int index) const;
    xCUIMenu* _GetTopMenu();
    void _HideOpenSubMenu();
    void _OnFilterChanged();
    void _MovePreselection(int step);

    xCTVector<xCUIMenuItem*> m_vpItems;
    xCUIMenuItem* m_pChosenItem = nullptr;
    xCInt2 m_i2LastPointer{-1, -1};
    int m_iPreselectedIndex = -1;
    float m_fPreselectionTime = 0.0f;
    bool m_bDeleteOnClose = true;
    bool m_bQueuedForDeletion = false;
    bool m_bPressedInside = false;
    xCUIMenu* m_pParentMenu = nullptr;
    xCUIMenu* m_pOpenSubMenu = nullptr;
    xCTString<char> m_sFilter;
    xCUIWindow* m_pOpener = nullptr;
    xCUiScrollProxy m_oScrollProxy;
    // The item owning this menu as its submenu; null for a top menu.
    xCUIMenuItem* m_pOwnerItem = nullptr;
};
