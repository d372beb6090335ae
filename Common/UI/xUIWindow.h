// A user-interface window as far as the render windows use one: a desktop
// that the window manager makes for each render window, with its size,
// position, opacity and window flags. Desktops draw no children yet.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInt2.h"

class xC2dDrawer;
class xCUIWindowMgr;
class xIRenderWindow;

class xCUIWindow
{
public:
    // Set on the desktops of the GL engine's render windows.
    static constexpr xUInt32 c_u32FlagEngineDesktop = 0x10;

    explicit xCUIWindow(xCUIWindowMgr& mgr) : m_pMgr(&mgr) {}
    virtual ~xCUIWindow() = default;
    xCUIWindow(xCUIWindow const&) = delete;
    xCUIWindow& operator=(xCUIWindow const&) = delete;

    xCUIWindowMgr* GetMgr() const { return m_pMgr; }
    // The flag asks for the layout to follow; there is no layout yet.
    void SetSize(xInt32 width, xInt32 height, bool) { m_i2Size = xCInt2(width, height); }
    xCInt2 const& GetSize() const { return m_i2Size; }
    void SetPosition(xCInt2 const& position) { m_i2Position = position; }
    // A desktop has no parent: its position is its screen position.
    xCInt2 ComputeScreenPosition() const { return m_i2Position; }
    float GetOpacity() const { return m_fOpacity; }
    void SetOpacity(float opacity) { m_fOpacity = opacity; }
    xUInt32 GetWindowFlags() const { return m_u32Flags; }
    void SetWindowFlags(xUInt32 flags) { m_u32Flags = flags; }
    // The window, then its children; counts its draws.
    virtual void DrawWithChildren(xC2dDrawer& drawer);
    unsigned GetDrawCount() const { return m_uDraws; }

private:
    xCUIWindowMgr* m_pMgr;
    xCInt2 m_i2Size;
    xCInt2 m_i2Position;
    float m_fOpacity = 1.0f;
    xUInt32 m_u32Flags = 0;
    unsigned m_uDraws = 0;
};

// The desktop of one render window.
class xCUIDesktop : public xCUIWindow
{
public:
    xCUIDesktop(xCUIWindowMgr& mgr, xIRenderWindow& renderWindow) : xCUIWindow(mgr), m_pRenderWindow(&renderWindow) {}

    xIRenderWindow* GetRenderWindow() const { return m_pRenderWindow; }

private:
    xIRenderWindow* m_pRenderWindow;
};
