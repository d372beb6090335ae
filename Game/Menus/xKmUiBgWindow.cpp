// The veil window: its fades, margins and self-deletion.
#include "Game/Menus/xKmUiBgWindow.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

// Draws a black backdrop whose opacity follows the window's fade, and removes the window once it
// has faded out. Gaining a parent starts the fade in; HideAndDelete starts the fade out and
// registers an update call with the desktop. That call polls until the window is transparent and
// hidden, then hands it to the window manager for delayed deletion. m_pCheckDesktop records where
// the call is registered, and is null when there is none.
xREGISTER_CLASS(xCKmUiBgWindow);

namespace
{
constexpr float c_fFadeSeconds = 0.5f;
constexpr xCUIMargin c_oChildMargin(50, 10, 50, 10);

// Registering and unregistering both take the method from here, so they pass the same pointer,
// cast to the base window's type.
xCUIWindow::xTUpdateMethod xCheckToDelete()
{
    return static_cast<xCUIWindow::xTUpdateMethod>(&xCKmUiBgWindow::UpdateCheckToDelete);
}
} // namespace

void xCKmUiBgWindow::StaticConstructor(xCMetaClass&) {}

xCKmUiBgWindow::xCKmUiBgWindow()
{
    SetFadeDuration(c_fFadeSeconds);
    SetFlags(eFlagFocusOnClick, false);
}

xCKmUiBgWindow::~xCKmUiBgWindow() { _RemoveCheck(); }

void xCKmUiBgWindow::_RemoveCheck()
{
    // The recorded desktop is passed explicitly, because GetDesktop may already return another one
    // or null. With no check registered this does nothing, so the destructor can call it in any
    // state.
    if (m_pCheckDesktop)
        UnregisterForUpdate(xCheckToDelete(), m_pCheckDesktop);
    m_pCheckDesktop = nullptr;
}

void xCKmUiBgWindow::OnDesktopChanged(xCUIDesktop* previous)
{
    xCUIWindow::OnDesktopChanged(previous);
    if (!m_pCheckDesktop)
        return;
    _RemoveCheck();
    if (GetDesktop())
    {
        RegisterForUpdate(xCheckToDelete());
        m_pCheckDesktop = GetDesktop();
    }
}

xIMetaClass* xCKmUiBgWindow::GetMetaClass() const { return xCTRegisterClass<xCKmUiBgWindow>::ms_pMetaClass; }

xUInt32 xCKmUiBgWindow::GetClassId() const { return c_u32MetaClassId; }

void xCKmUiBgWindow::OnChildAdded(xCUIWindow& child)
{
    child.SetOuterMargin(c_oChildMargin);
    LayoutChildren(false);
}

void xCKmUiBgWindow::OnParentChanged()
{
    xCUIWindow::OnParentChanged();
    if (!GetParent())
        return;
    FitToParent(true, 0);
    // Hidden at once before being shown, so the fade in starts from zero alpha even if the window
    // was visible under an earlier parent.
    HideRightNow();
    _SetVisible(true, false);
}

void xCKmUiBgWindow::Draw(xCUiDrawer& drawer)
{
    if (!m_bDrawVeil)
        return;
    xIRenderModule* const pRender = xIRenderModule::GetInstance();
    if (!pRender)
        return;
    xCTResourcePtr<xCTexture> const& hBlack = pRender->GetBuiltInTexture(xIRenderModule::eTextureBlack);
    if (!hBlack)
        return;
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xC2dUvRect oRect;
    oRect.SetUvCell(0.0f, 0.0f, 1.0f, 1.0f);
    // The quad covers the whole client area: with the origin at (10, 20) and a size of 800 by 600
    // it runs from (10, 20) to (810, 620). The white tint leaves the texture black, and its alpha
    // carries the fade.
    oRect.m_v2Min = xCVec2(o);
    oRect.m_v2Max = xCVec2(xCInt2(o.m_iX + GetWidth(), o.m_iY + GetHeight()));
    oRect.m_oColor = xColors::White;
    oRect.m_oColor.m_fA = GetAlpha();
    drawer.Draw2DTexures(hBlack, &oRect, 1, true);
}

void xCKmUiBgWindow::HideAndDelete()
{
    // A second call while the check is registered does not register it again.
    if (!m_pCheckDesktop && GetDesktop())
    {
        RegisterForUpdate(xCheckToDelete());
        m_pCheckDesktop = GetDesktop();
    }
    m_bDeletePending = true;
    _SetVisible(false, false);
}

void xCKmUiBgWindow::UpdateCheckToDelete(xSTime const&)
{
    // Both conditions must hold: a window that is still fading, or that was shown again meanwhile,
    // stays and is tested at the next update. The manager is asked first, so the window is queued
    // for deletion only once.
    if (GetAlpha() > 0.0f || IsVisible())
        return;
    if (xCUIWindowMgr* const pMgr = GetMgr(); pMgr && !pMgr->IsDelayDeleteWindow(*this))
        pMgr->DelayDeleteWindow(*this);
}
