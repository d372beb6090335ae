// The dock tab window and the dock manager.
#include "Common/UI/Editor/xUIDockTabWindow.h"

#include "Common/Kernel/Values/xUniqueId.h"

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/Render/Windows/xRenderWindowMgr.h"
#include "Common/Render/Windows/xScreenDevice.h"
#include "Common/UI/Editor/xUIDockLayout.h"
#include "Common/UI/Editor/xUISizeableWindow.h"
#include "Common/UI/Editor/xUISplitterWindow.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>
#include <cstring>

xREGISTER_CLASS(xCUIDockTabWindow);

namespace
{
bool HasFloatingPrefix(xCTStr<char> const& id)
{
    return id.GetLength() >= 4 && std::strncmp(id.Sz(), xCUIDockTabWindow::c_szFloatingPrefix, 4) == 0;
}

bool IsKindOfClass(xCUIWindow const& window, xIMetaClass const* cls)
{
    xIMetaClass const* const pClass = window.GetMetaClass();
    return cls && pClass && pClass->IsKindOf(*cls);
}
} // namespace

// ---------------------------------------------------------------------------
// The dock.

xCUIDockTabWindow::xCUIDockTabWindow()
{
    SetLayouter(xIUILayouter::Null);
    m_oInnerMargin = xCUIMargin(0, c_iStripHeight, 0, 0);
    xCUIDockTabWindowMgr::Grab().Register(*this);
}

xCUIDockTabWindow::~xCUIDockTabWindow()
{
    // The render window may outlive the dock: it must not call it back.
    if (m_pRenderWindow)
    {
        m_pRenderWindow->GrabFocusGainedSignal().Remove(
            xCTCall1<xIRenderWindow&>(this, &xCUIDockTabWindow::OutRenderWnd_Focus));
        m_pRenderWindow->GrabClosingSignal().Remove(
            xCTCall1<xIRenderWindow&>(this, &xCUIDockTabWindow::OutRenderWnd_Closed));
        m_pRenderWindow->GrabClosingNoticeSignal().Remove(
            xCTCall1<xIRenderWindowClosing&>(this, &xCUIDockTabWindow::OutRenderWnd_Closing));
    }
    xCUIDockTabWindowMgr::Grab().Unregister(*this);
}

xIMetaClass* xCUIDockTabWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIDockTabWindow>::ms_pMetaClass;
}

xUInt32 xCUIDockTabWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

bool xCUIDockTabWindow::IsFloating() const
{
    return HasFloatingPrefix(m_sIdentifier);
}

bool xCUIDockTabWindow::IsPinned(xCUIWindow const& window) const
{
    for (xCUIWindow* p : m_vpPinned)
        if (p == &window)
            return true;
    return false;
}

void xCUIDockTabWindow::AddTab(xCUIWindow& window, bool select)
{
    AddChild(window);
    window.FitToParent(true, 0);
    if (select)
        HideAllBut(window);
}

void xCUIDockTabWindow::HideAllBut(xCUIWindow& window)
{
    for (xCUIWindow& rChild : m_oChildren)
        rChild._SetVisible(&rChild == &window, false);
}

void xCUIDockTabWindow::_TakeTab(xCUIWindow& window)
{
    if (xCUIWindow* const pParent = window.GetParent())
        pParent->RemoveChild(window);
    AddTab(window, true);
}

xCUIWindow* xCUIDockTabWindow::GetTabAt(xInt32 x) const
{
    if (x < 0)
        return nullptr;
    xInt32 const iIndex = x / c_iTabWidth;
    xInt32 k = 0;
    for (xCUIWindow& rChild : const_cast<xCChildList&>(m_oChildren))
        if (k++ == iIndex)
            return &rChild;
    return nullptr;
}

xCUIWindow* xCUIDockTabWindow::GetCurrentTab() const
{
    for (xCUIWindow& rChild : const_cast<xCChildList&>(m_oChildren))
        if (rChild.IsVisible())
            return &rChild;
    return nullptr;
}

bool xCUIDockTabWindow::ConfirmTabClose(xCUIWindow& window) const
{
    xIMetaClass const* const pApi = xCTRegisterClass<xIConfirmDestroyAccess>::ms_pMetaClass;
    xIMetaClass const* const pClass = window.GetMetaClass();
    if (!pApi || !pClass)
        return true;
    xCSubject const oSubject(xCVariant(xCTypedPtr(&window, pClass)), nullptr, 0);
    void* const pAdapter = oSubject.FindApi(*pApi, true);
    if (!pAdapter)
        return true;
    return static_cast<xIConfirmDestroyAccess const*>(pAdapter)->ConfirmDestroy(
        xCTBuffer<xCSubject const>(&oSubject, 1));
}

void xCUIDockTabWindow::HandleChildTabClosed(xCUIWindow& window)
{
    xCUIDockTabWindowMgr& rMgr = xCUIDockTabWindowMgr::Grab();
    xCUIDockTabWindowMgr::xSWndTypeInfo const* const pType = rMgr.FindTypeFromWindow(window);
    if (!pType || pType->m_sHomeDock.IsEmpty())
    {
        window.DestroyAndDelete();
        return;
    }
    xCUIDockTabWindow* const pHome = rMgr.FindDockById(pType->m_sHomeDock);
    if (pHome == this)
        return;
    // A home dock that is not open: the window stays where it is.
    if (!pHome)
        return;
    pHome->_TakeTab(window);
}

void xCUIDockTabWindow::OnMouseEvent(xCUIEvent& event)
{
    xCUIWindow::OnMouseEvent(event);
    xCInt2 const& p = event.m_i2Position;
    if (p.m_iY >= 0)
        return;
    xCUIWindow* const pTab = GetTabAt(p.m_iX);
    if (!pTab)
        return;
    xCUIMouseBtnStatus const& rButtons = event.m_oButtons;
    if (rButtons.m_aButtons[xCUIMouseBtnStatus::Middle].m_bPressed && !IsPinned(*pTab) && ConfirmTabClose(*pTab))
    {
        xCUIDockTabWindowMgr::xSWndTypeInfo const* const pType = xCUIDockTabWindowMgr::Grab().FindTypeFromWindow(*pTab);
        bool const bClosable = !pType || pType->m_sHomeDock.IsEmpty() ||
                               xCUIDockTabWindowMgr::Grab().FindDockById(pType->m_sHomeDock) != this;
        if (bClosable)
        {
            if (xCUIWindow* const pNext = pTab->GetNext())
                HideAllBut(*pNext);
            else
                for (xCUIWindow& rChild : m_oChildren)
                    rChild._SetVisible(false, false);
            HandleChildTabClosed(*pTab);
            return;
        }
    }
    if (rButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed)
        HideAllBut(*pTab);
    if (rButtons.m_aButtons[xCUIMouseBtnStatus::Right].m_bPressed && !m_pRenderWindow && !IsFloating() &&
        !IsPinned(*pTab))
    {
        xCUIWindowMgr* const pMgr = pTab->GetMgr();
        if (xCUIDockTabWindow* const pFloating = pMgr ? CreateFloatingDock(*pMgr) : nullptr)
            pFloating->_TakeTab(*pTab);
    }
}

void xCUIDockTabWindow::OnDragEvent(xCUIDragEvent& event)
{
    xCUIWindow::OnDragEvent(event);
    xCUiDragData* const pData = event.m_pDragData;
    if (!pData)
        return;
    xIMetaClass const* const pWindowClass = xCTRegisterClass<xCUIWindow>::ms_pMetaClass;
    if (event.m_bBegin)
    {
        if (event.m_i2Position.m_iY >= 0)
            return;
        xCUIWindow* const pTab = GetCurrentTab();
        if (!pTab || IsPinned(*pTab))
            return;
        event.m_bAccept = true;
        event.m_sHintText = xCTString<char>();
        pData->m_sText = pTab->GetTitle();
        pData->m_voObjects.AddCopy(xCTypedPtr(pTab, pWindowClass));
        xCUIDockTabWindowMgr::xSWndTypeInfo const* const pType = xCUIDockTabWindowMgr::Grab().FindTypeFromWindow(*pTab);
        if (pType && !pType->m_hIcon.IsNull())
            pData->m_hIcon = pType->m_hIcon;
        else
            pData->m_hIcon = xCTexture::RequestFromFilePath(xIcons::Document, xCRscRequest::Default);
        return;
    }
    if (pData->m_voObjects.GetCount() != 1)
        return;
    xCTypedPtr const& rObject = pData->m_voObjects[0];
    if (!rObject.m_pClass || !pWindowClass || !rObject.m_pClass->IsKindOf(*pWindowClass) || !rObject.m_pObject)
        return;
    xCUIWindow& rWindow = *static_cast<xCUIWindow*>(rObject.m_pObject);
    if (rWindow.GetParent() == this)
        return;
    event.m_bAccept = true;
    event.m_sHintText = xCTString<char>();
    if (event.m_bDropped)
        _TakeTab(rWindow);
}

void xCUIDockTabWindow::_Update()
{
    bool const bEmpty = GetChildCount() == 0;
    xCUIWindow* const pParent = m_pParent;
    if (pParent && IsKindOfClass(*pParent, xCTRegisterClass<xCUISizeableWindow>::ms_pMetaClass))
    {
        xCUISizeableWindow& rSizeable = static_cast<xCUISizeableWindow&>(*pParent);
        if (bEmpty && !m_bCollapsedContainer)
        {
            rSizeable.Collapse();
            m_bCollapsedContainer = true;
        }
        else if (!bEmpty && m_bCollapsedContainer)
        {
            rSizeable.UnCollapse();
            m_bCollapsedContainer = false;
        }
    }
    else if (xCUIWindow* const pSplitterWindow = pParent ? pParent->GetParent() : nullptr;
             pSplitterWindow && IsKindOfClass(*pSplitterWindow, xCTRegisterClass<xCUISplitterWindow>::ms_pMetaClass) &&
             static_cast<xCUISplitterWindow*>(pSplitterWindow)->GetKeptPane() == pParent)
    {
        xCUISplitterWindow& rSplitter = static_cast<xCUISplitterWindow&>(*pSplitterWindow);
        bool const bCollapsed = rSplitter.IsCollapsed();
        if (bEmpty && !m_bCollapsedContainer)
        {
            if (!bCollapsed)
                rSplitter.ToggleCollapse();
            m_bCollapsedContainer = true;
        }
        else if (!bEmpty && m_bCollapsedContainer)
        {
            if (bCollapsed)
                rSplitter.ToggleCollapse();
            m_bCollapsedContainer = false;
        }
    }
    xCUIWindow* const pCurrent = GetCurrentTab();
    if (pCurrent)
    {
        for (xCUIWindow* p = pCurrent->GetNext(); p; p = p->GetNext())
            if (p->IsVisible())
                p->_SetVisible(false, false);
    }
    else if (xCUIWindow* const pFirst = m_oChildren.GetFirst())
        pFirst->_SetVisible(true, false);
    if (m_pRenderWindow)
    {
        xCUIWindow const* const pShown = GetCurrentTab();
        if (pShown && !(pShown->GetTitle() == m_pRenderWindow->GetTitle()))
            m_pRenderWindow->SetTitle(pShown->GetTitle());
        if (bEmpty)
        {
            xIRenderWindow* const pRenderWindow = m_pRenderWindow;
            m_pRenderWindow = nullptr;
            if (xIRenderWindowMgr* const pMgr = xIRenderWindowMgr::GrabSingleRenderWindowMgr())
                pMgr->AsyncRemoveRenderWindow(*pRenderWindow);
        }
    }
}

void xCUIDockTabWindow::DrawWithChildren(xCUiDrawer& drawer)
{
    xCInt2 const o = drawer.m_i2Origin;
    float const x = float(o.m_iX);
    float const y = float(o.m_iY);
    xInt32 const cw = GetWidth() - m_oInnerMargin.m_i32Left - m_oInnerMargin.m_i32Right;
    float const h = float(c_iStripHeight);
    if (GetChildCount() == 0)
    {
        drawer.Disable2dClipping();
        drawer.Draw2DRect(xCVec2(x, y), xCVec2(GetSize()), xColors::Gray);
    }
    xCUIWindow::DrawWithChildren(drawer);
    xCIntRect const oStrip(o.m_iX, o.m_iY, cw, c_iStripHeight);
    drawer.Enable2dClipping(drawer.m_hView, oStrip);
    drawer.Draw2DRect(xCVec2(x, y), xCVec2(float(cw), h), xColors::DarkGray);
    drawer.Draw2DLine(xCVec2(x, y + h), xCVec2(x + float(cw), y + h), 1.0f, xColors::White);
    xCUIWindow const* const pCurrent = GetCurrentTab();
    xCUIDockTabWindowMgr const& rMgr = xCUIDockTabWindowMgr::Grab();
    xInt32 k = 0;
    for (xCUIWindow& rTab : m_oChildren)
    {
        float const tx = x + float(c_iTabWidth * k++);
        bool const bCurrent = &rTab == pCurrent;
        if (bCurrent)
            drawer.Draw2DRect(xCVec2(tx, y + 2.0f), xCVec2(119.0f, 18.0f), xColors::LightGray);
        xCUIDockTabWindowMgr::xSWndTypeInfo const* const pType = rMgr.FindTypeFromWindow(rTab);
        float fText = tx;
        float fIcon = 0.0f;
        if (pType && !pType->m_hIcon.IsNull())
        {
            drawer.Draw2DTexure(pType->m_hIcon, xCInt2(xInt32(tx) + 2, o.m_iY + 3), xCInt2(xInt32(tx) + 18, o.m_iY + 19),
                                xColors::White, true);
            fIcon = 20.0f;
            fText += fIcon;
        }
        drawer.Enable2dClipping(drawer.m_hView, xCIntRect(xInt32(fText), o.m_iY, xInt32(tx) + c_iTabWidth - xInt32(fText),
                                                          c_iStripHeight));
        drawer.Draw2DTextInRect(xCTStr<char>(rTab.GetTitle()), xCVec2(fText, y + 2.0f),
                                xCVec2(119.0f - fIcon, bCurrent ? 18.0f : 20.0f), xEGfxAlign::Center, xEGfxAlign::Center,
                                bCurrent ? xColors::Black : xColors::LightGray, xCTResourcePtr<xCFont>(), 1.0f, false,
                                nullptr);
        drawer.Enable2dClipping(drawer.m_hView, oStrip);
        xCColor const& rEdge = bCurrent ? xColors::White : xColors::Black;
        drawer.Draw2DLine(xCVec2(tx, y + 2.0f), xCVec2(tx + 120.0f, y + 2.0f), 1.0f, rEdge);
        drawer.Draw2DLine(xCVec2(tx + 119.0f, y + 2.0f), xCVec2(tx + 119.0f, y + 20.0f), 1.0f, rEdge);
        drawer.Draw2DLine(xCVec2(tx, y + 2.0f), xCVec2(tx, y + 20.0f), 1.0f, rEdge);
        if (!bCurrent)
            drawer.Draw2DLine(xCVec2(tx, y + 20.0f), xCVec2(tx + 120.0f, y + 20.0f), 1.0f, xColors::White);
    }
    _Update();
}

xCUIDockTabWindow* xCUIDockTabWindow::CreateFloatingDock(xCUIWindowMgr& mgr)
{
    xIRenderWindowMgr* const pRenderMgr = xIRenderWindowMgr::GrabSingleRenderWindowMgr();
    xIRenderWindow* const pRenderWindow =
        pRenderMgr ? pRenderMgr->AddRenderWindow(mgr, xCUInt2(800, 600), false, xCTStr<char>(), true, true) : nullptr;
    xCUIWindow* const pDesktop = pRenderWindow ? pRenderWindow->GetDesktop() : nullptr;
    if (!pDesktop)
        return nullptr;
    if (xCUIDesktop* const pUiDesktop = dynamic_cast<xCUIDesktop*>(pDesktop))
        pUiDesktop->SetBackgroundColor(xColors::Black);
    xCUIDockTabWindow* const pDock = new xCUIDockTabWindow();
    pDesktop->AddChild(*pDock);
    pDock->m_bFloating = true;
    pDock->m_pRenderWindow = pRenderWindow;
    pDock->SetIdentifier(xCUIDockTabWindowMgr::Grab()._MakeFloatingId());
    pRenderWindow->GrabFocusGainedSignal().Add(xCTCall1<xIRenderWindow&>(pDock, &xCUIDockTabWindow::OutRenderWnd_Focus));
    pRenderWindow->GrabClosingNoticeSignal().Add(
        xCTCall1<xIRenderWindowClosing&>(pDock, &xCUIDockTabWindow::OutRenderWnd_Closing));
    pRenderWindow->GrabClosingSignal().Add(xCTCall1<xIRenderWindow&>(pDock, &xCUIDockTabWindow::OutRenderWnd_Closed));
    pDock->FitToParent(true, 0);
    return pDock;
}

xCUIDockTabWindow* xCUIDockTabWindow::CreateFloatingDockFor(xCUIWindow& window)
{
    xCUIWindowMgr* const pMgr = window.GetMgr();
    xCUIDockTabWindow* const pDock = pMgr ? CreateFloatingDock(*pMgr) : nullptr;
    if (pDock)
        pDock->_TakeTab(window);
    return pDock;
}

void xCUIDockTabWindow::OutRenderWnd_Focus(xIRenderWindow& window)
{
    window.BringToFront();
}

void xCUIDockTabWindow::OutRenderWnd_Closing(xIRenderWindowClosing& notice)
{
    for (xCUIWindow& rTab : m_oChildren)
        if (!ConfirmTabClose(rTab))
        {
            notice.m_bCancel = true;
            return;
        }
}

void xCUIDockTabWindow::OutRenderWnd_Closed(xIRenderWindow&)
{
    while (xCUIWindow* const pTab = m_oChildren.GetFirst())
    {
        HandleChildTabClosed(*pTab);
        // Home is this dock or no open dock: nothing else can take it.
        if (m_oChildren.GetFirst() == pTab)
            pTab->DestroyAndDelete();
    }
    m_pRenderWindow = nullptr;
}

// ---------------------------------------------------------------------------
// The manager.

xCUIDockTabWindowMgr g_oDockMgr;

xCUIDockTabWindowMgr& xCUIDockTabWindowMgr::Grab() { return g_oDockMgr; }

void xCUIDockTabWindowMgr::Register(xCUIDockTabWindow& dock)
{
    m_vpDocks.AddCopy(&dock);
}

void xCUIDockTabWindowMgr::Unregister(xCUIDockTabWindow& dock)
{
    for (unsigned i = 0; i < m_vpDocks.GetCount(); ++i)
        if (m_vpDocks[i] == &dock)
        {
            m_vpDocks.Remove(i);
            return;
        }
}

void xCUIDockTabWindowMgr::RegisterWindowType(xCTStr<char> const& typeId, xCTStr<char> const& homeDock,
                                              xIMetaClass const* cls, xCTStr<char> const& iconPath)
{
    xSWndTypeInfo* const pType = new xSWndTypeInfo();
    pType->m_sTypeId = typeId;
    pType->m_sHomeDock = homeDock;
    pType->m_pClass = cls;
    if (!iconPath.IsEmpty())
        pType->m_hIcon = xCTexture::RequestFromFilePath(iconPath, xCRscRequest::Default);
    m_vpTypes.AddCopy(pType);
}

void xCUIDockTabWindowMgr::ClearRegistrations()
{
    for (xSWndTypeInfo* p : m_vpTypes)
        delete p;
    m_vpTypes.Clear();
}

xCUIDockTabWindowMgr::xSWndTypeInfo const* xCUIDockTabWindowMgr::FindTypeFromWindow(xCUIWindow& window) const
{
    xCTString<char> const& rId = window.GetIdentifier();
    if (rId.IsEmpty())
        return nullptr;
    for (xSWndTypeInfo const* p : m_vpTypes)
        if (p->m_sTypeId == rId)
            return p;
    return nullptr;
}

xCUIDockTabWindowMgr::xSWndTypeInfo const* xCUIDockTabWindowMgr::FindTypeFromWindowClass(xIMetaClass const& cls) const
{
    for (xSWndTypeInfo const* p : m_vpTypes)
        if (p->m_pClass == &cls)
            return p;
    return nullptr;
}

xCUIDockTabWindow* xCUIDockTabWindowMgr::FindDockById(xCTStr<char> const& id) const
{
    for (xCUIDockTabWindow* p : m_vpDocks)
        if (p->GetIdentifier() == id)
            return p;
    return nullptr;
}

xCUIWindow* xCUIDockTabWindowMgr::FindDockedWindow(xIMetaClass const& cls) const
{
    for (xCUIDockTabWindow* pDock : m_vpDocks)
        for (xCUIWindow& rTab : const_cast<xCUIWindow::xCChildList&>(pDock->GetChildren()))
            if (IsKindOfClass(rTab, &cls))
                return &rTab;
    return nullptr;
}

void xCUIDockTabWindowMgr::FindAllDockedWindow(xIMetaClass const& cls, xCTVector<xCUIWindow*>& out) const
{
    for (xCUIDockTabWindow* pDock : m_vpDocks)
        for (xCUIWindow& rTab : const_cast<xCUIWindow::xCChildList&>(pDock->GetChildren()))
            if (IsKindOfClass(rTab, &cls))
                out.AddCopy(&rTab);
}

xCUIWindow* xCUIDockTabWindowMgr::FindDockedWindowById(xCTStr<char> const& id) const
{
    for (xCUIDockTabWindow* pDock : m_vpDocks)
        for (xCUIWindow& rTab : const_cast<xCUIWindow::xCChildList&>(pDock->GetChildren()))
            if (rTab.GetIdentifier() == id)
                return &rTab;
    return nullptr;
}

void xCUIDockTabWindowMgr::FocusDockedWindow(xCUIWindow& window) const
{
    for (xCUIDockTabWindow* pDock : m_vpDocks)
    {
        if (window.GetParent() != pDock)
            continue;
        if (!window.IsVisible())
            pDock->HideAllBut(window);
        if (pDock->GetRenderWindow())
            pDock->GetRenderWindow()->BringToFront();
        return;
    }
}

bool xCUIDockTabWindowMgr::ConfirmAllTabClose() const
{
    for (xCUIDockTabWindow* pDock : m_vpDocks)
        for (xCUIWindow& rTab : const_cast<xCUIWindow::xCChildList&>(pDock->GetChildren()))
            if (!pDock->ConfirmTabClose(rTab))
                return false;
    return true;
}

void xCUIDockTabWindowMgr::SaveLayout(xCUiDockLayout& layout) const
{
    layout.m_voDocks.Clear();
    for (xCUIDockTabWindow* pDock : m_vpDocks)
    {
        xCUiDockLayoutDock& rRecord = layout.m_voDocks.Add();
        rRecord.m_sIdentifier = pDock->GetIdentifier();
        xIRenderWindow const* const pRenderWindow = pDock->GetRenderWindow();
        rRecord.m_bFloating = pRenderWindow != nullptr;
        if (pRenderWindow)
        {
            xCUInt2 const& u2Size = pRenderWindow->GetPixelSize();
            rRecord.m_oWindowRect = xCIntRect(pRenderWindow->GetOuterScreenPos(),
                                              xCInt2(xInt32(u2Size.m_uX), xInt32(u2Size.m_uY)));
        }
        for (xCUIWindow& rTab : const_cast<xCUIWindow::xCChildList&>(pDock->GetChildren()))
        {
            xCUiDockLayoutTab& rTabRecord = rRecord.m_voTabs.Add();
            xSWndTypeInfo const* const pType = FindTypeFromWindow(rTab);
            if (pType && pType->m_pClass)
                rTabRecord.m_sClassName = pType->m_pClass->GetName();
            rTabRecord.m_sWindowId = rTab.GetIdentifier();
        }
    }
}

void xCUIDockTabWindowMgr::RestoreLayout(xCUiDockLayout const& layout, xCUIWindowMgr& mgr)
{
    xCTVector<xCScreenDevice> voDevices;
    xCScreenDevice::Enum(voDevices, true);
    for (xCUiDockLayoutDock const& rRecord : layout.m_voDocks)
    {
        xCUIDockTabWindow* pTarget = FindDockById(rRecord.m_sIdentifier);
        if (!pTarget)
        {
            pTarget = xCUIDockTabWindow::CreateFloatingDock(mgr);
            if (!pTarget)
            {
                xLog(xSLogLevel::Warn, "xUIDock", "dock layout: no floating dock for \"%s\"", rRecord.m_sIdentifier.Sz());
                continue;
            }
            if (!rRecord.m_sIdentifier.IsEmpty())
                pTarget->SetIdentifier(rRecord.m_sIdentifier);
            // Only where some screen still shows the whole rectangle.
            if (xCScreenDevice::AnyContainsPixelRect(voDevices, rRecord.m_oWindowRect))
            {
                xIRenderWindow& rWindow = *pTarget->GetRenderWindow();
                rWindow.SetOuterScreenPos(rRecord.m_oWindowRect.m_i2TopLeft);
                rWindow.SetPixelSize(xCUInt2(xUInt32(std::max(rRecord.m_oWindowRect.m_i2Size.m_iX, 0)),
                                             xUInt32(std::max(rRecord.m_oWindowRect.m_i2Size.m_iY, 0))));
            }
        }
        for (xCUiDockLayoutTab const& rTab : rRecord.m_voTabs)
        {
            if (!rTab.m_sClassName.IsEmpty())
            {
                xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().FindMetaClassByName(rTab.m_sClassName.Sz());
                xIMetaClass const* const pWindowClass = xCTRegisterClass<xCUIWindow>::ms_pMetaClass;
                if (!pClass || !FindTypeFromWindowClass(*pClass) || !pWindowClass || !pClass->IsKindOf(*pWindowClass) ||
                    !pClass->CanCreateObjects())
                    continue;
                xCUIWindow* const pWindow = static_cast<xCUIWindow*>(pClass->CreateObject());
                if (!pWindow)
                    continue;
                pWindow->SetIdentifier(rTab.m_sWindowId);
                pTarget->AddTab(*pWindow, true);
                continue;
            }
            if (rTab.m_sWindowId.IsEmpty())
                continue;
            xCUIWindow* const pWindow = FindDockedWindowById(rTab.m_sWindowId);
            if (pWindow && pWindow->GetParent() != pTarget)
            {
                pWindow->GetParent()->RemoveChild(*pWindow);
                pTarget->AddTab(*pWindow, true);
            }
        }
    }
}

xCTString<char> xCUIDockTabWindowMgr::_MakeFloatingId()
{
    // A random identifier: a layout saved by another session names no dock
    // that a counter started again would name anew.
    xCUniqueId oId;
    oId.Generate();
    xCTString<char> sUnique;
    oId.Format(sUnique, true);
    xCTStr<char> const sPrefix(xCUIDockTabWindow::c_szFloatingPrefix);
    xCTString<char> sId(sPrefix);
    sId.AddStr(sUnique);
    return sId;
}
