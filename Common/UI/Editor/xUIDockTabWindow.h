// Docks for editor tool windows: a dock tab window shows one of its children
// (the tabs) at a time under a 20-pixel strip of tab headers 120 pixels wide.
// A tab is selected with the left button, closed with the middle one (back
// to its window type's home dock, or destroyed), torn off into a floating
// dock with the right one, and dragged between docks. The manager knows every
// dock and window type and saves and restores the arrangement.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/UI/xUILayoutWindow.h"

class xCTexture;
class xCUiDockLayout;
class xIRenderWindow;
class xIRenderWindowClosing;

class xCUIDockTabWindow : public xCUILayoutWindow
{
    xMETA_CLASS(xCUIDockTabWindow, xCUILayoutWindow, 0x05ADBB69);

public:
    static constexpr xInt32 c_iStripHeight = 20;
    static constexpr xInt32 c_iTabWidth = 120;
    static constexpr char const* c_szFloatingPrefix = "FLT~";

    xCUIDockTabWindow();
    ~xCUIDockTabWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnDragEvent(xCUIDragEvent& event) override;
    void OnMouseEvent(xCUIEvent& event) override;
    void DrawWithChildren(xCUiDrawer& drawer) override;

    void AddTab(xCUIWindow& window, bool select);
    // Shows that child and hides the others.
    void HideAllBut(xCUIWindow& window);
    // Whether the window's class lets it be destroyed.
    bool ConfirmTabClose(xCUIWindow& window) const;
    void HandleChildTabClosed(xCUIWindow& window);
    // The tab under a client x in the strip, or null.
    xCUIWindow* GetTabAt(xInt32 x) const;
    // The first visible tab.
    xCUIWindow* GetCurrentTab() const;
    bool IsPinned(xCUIWindow const& window) const;
    void Pin(xCUIWindow& window) { m_vpPinned.AddCopy(&window); }
    bool IsFloating() const;
    xIRenderWindow* GetRenderWindow() const { return m_pRenderWindow; }
    bool HasCollapsedContainer() const { return m_bCollapsedContainer; }
    // Null without a render-window manager.
    static xCUIDockTabWindow* CreateFloatingDock(xCUIWindowMgr& mgr);
    static xCUIDockTabWindow* CreateFloatingDockFor(xCUIWindow& window);
    // Per-frame maintenance, run after each drawing.
    void _Update();

    void OutRenderWnd_Focus(xIRenderWindow& window);
    // Asks every tab in order; the first that refuses cancels the closing.
    void OutRenderWnd_Closing(xIRenderWindowClosing& notice);
    // Every tab goes back to its home dock; one that has no other open home
    // is destroyed, so the dock always ends empty.
    void OutRenderWnd_Closed(xIRenderWindow& window);

private:
    // Moves the window in as the only shown tab.
    void _TakeTab(xCUIWindow& window);

    bool m_bCollapsedContainer = false;
    bool m_bFloating = false;
    xIRenderWindow* m_pRenderWindow = nullptr;
    xCTVector<xCUIWindow*> m_vpPinned;
};

// The one manager of every dock and window type: g_oDockMgr.
class xCUIDockTabWindowMgr : public xCTSingleton<xCUIDockTabWindowMgr>
{
public:
    struct xSWndTypeInfo
    {
        xCTString<char> m_sTypeId;
        // Empty for none.
        xCTString<char> m_sHomeDock;
        xIMetaClass const* m_pClass = nullptr;
        xCTResourcePtr<xCTexture> m_hIcon;
    };

    // g_oDockMgr.
    static xCUIDockTabWindowMgr& Grab();

    void Register(xCUIDockTabWindow& dock);
    void Unregister(xCUIDockTabWindow& dock);
    void RegisterWindowType(xCTStr<char> const& typeId, xCTStr<char> const& homeDock, xIMetaClass const* cls,
                            xCTStr<char> const& iconPath);
    void ClearRegistrations();
    // Through the window's tag, else its identifier (kept in the tag).
    xSWndTypeInfo const* FindTypeFromWindow(xCUIWindow& window) const;
    xSWndTypeInfo const* FindTypeFromWindowClass(xIMetaClass const& cls) const;
    xCUIDockTabWindow* FindDockById(xCTStr<char> const& id) const;
    xCUIWindow* FindDockedWindow(xIMetaClass const& cls) const;
    void FindAllDockedWindow(xIMetaClass const& cls, xCTVector<xCUIWindow*>& out) const;
    xCUIWindow* FindDockedWindowById(xCTStr<char> const& id) const;
    void FocusDockedWindow(xCUIWindow& window) const;
    bool ConfirmAllTabClose() const;
    void SaveLayout(xCUiDockLayout& layout) const;
    void RestoreLayout(xCUiDockLayout const& layout, xCUIWindowMgr& mgr);
    xCTVector<xCUIDockTabWindow*> const& GetDocks() const { return m_vpDocks; }
    // "FLT~" and a newly generated unique identifier in its braced form.
    xCTString<char> _MakeFloatingId();

private:
    xCTVector<xCUIDockTabWindow*> m_vpDocks;
    xCTVector<xSWndTypeInfo*> m_vpTypes;
};

extern xCUIDockTabWindowMgr g_oDockMgr;
