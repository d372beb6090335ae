// The desktop, its highlights and the drawer that draws it into a view.
#include "Common/UI/xUIDesktop.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIHighlightWindow.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>

xREGISTER_CLASS(xCUIDesktop);


void xCUIDesktop::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Desktop"_xs);
}

xCUIDesktop::xCUIDesktop(xIRenderWindow* renderWindow) : m_pRenderWindow(renderWindow)
{
    m_oInnerMargin = xCUIMargin();
    m_pLayouter = &xIUILayouter::Null;
    SetFlags(eFlagClipChildren | eFlagHittable, false);
    m_pDesktop = this;
}

xCUIDesktop::~xCUIDesktop()
{
    // Children go while the desktop still answers as their desktop.
    if (!m_bDestroyed && !m_bDestroying)
        Destroy();
}

xIMetaClass* xCUIDesktop::GetMetaClass() const
{
    return xCTRegisterClass<xCUIDesktop>::ms_pMetaClass;
}

xUInt32 xCUIDesktop::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIDesktop::OnSizeChanged(xCIntRect const& previous)
{
    xCUIWindow::OnSizeChanged(previous);
    LayoutChildren(true);
    m_fAspectRatio = GetHeight() != 0 ? float(GetWidth()) / float(GetHeight()) : 1.0f;
}

void xCUIDesktop::Draw(xCUiDrawer& drawer)
{
    if (m_oBackgroundColor.m_fA == 0.0f)
        return;
    drawer.Draw2DRect(xCVec2(drawer.m_i2Origin), xCVec2(GetSize()), m_oBackgroundColor);
}

void xCUIDesktop::_DrawDebugOverlay(xCUiDrawer const& drawer)
{
    for (unsigned i = 0; i < m_voDebugOverlayCalls.GetCount(); ++i)
    {
        xCDebugOverlayCall const oCall = m_voDebugOverlayCalls[i];
        oCall(drawer);
    }
}

void xCUIDesktop::HighLight(xCInt2 const& position, xCInt2 const& size)
{
    xCUIHighlightWindow* const pWindow = new xCUIHighlightWindow();
    AddChild(*pWindow);
    pWindow->SetPosition(position);
    pWindow->SetSize(size, true);
    pWindow->Blink();
}

void xCUIDesktop::HighLight(xCUIWindow const& window)
{
    xCInt2 const oScreen = window.ComputeScreenPosition();
    HighLight(xCInt2(oScreen.m_iX + window.GetInnerMargin().m_i32Left, oScreen.m_iY + window.GetInnerMargin().m_i32Top),
              window.GetClientSize());
}

void xCUIDesktop::HighLight(xCUIWindow const& window, xCInt2 const& offset, xCInt2 const& size)
{
    xCInt2 const oScreen = window.ComputeScreenPosition();
    HighLight(xCInt2(oScreen.m_iX + window.GetInnerMargin().m_i32Left + offset.m_iX,
                     oScreen.m_iY + window.GetInnerMargin().m_i32Top + offset.m_iY),
              size);
}

// ---------------------------------------------------------------------------
// Drawing a desktop.

namespace
{
// Faded-out highlights leave before the pass: windows at alpha 0 are not drawn.
void QueueFadedHighlights(xCUIWindow& window, xCUIWindowMgr& mgr)
{
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
    {
        if (xCUIHighlightWindow* const pHighlight = dynamic_cast<xCUIHighlightWindow*>(pChild))
        {
            if (pHighlight->GetAlpha() <= 0.0f && !pHighlight->IsVisible() && !mgr.IsDelayDeleteWindow(*pHighlight))
                mgr.DelayDeleteWindow(*pHighlight);
            continue;
        }
        QueueFadedHighlights(*pChild, mgr);
    }
}
} // namespace

void xCUiDrawer::RenderDesktopToView(xCUIDesktop& desktop, xCTResourcePtr<xCGfxView> const& view,
                                     xIRenderWindow* renderWindow)
{
    xCUIWindowMgr* const pMgr = desktop.GetMgr();
    if (!pMgr || !pMgr->IsSkinReady() || desktop.GetAlpha() <= 0.0f)
        return;
    if (xCUIHighlightWindow::GetLiveCount())
        QueueFadedHighlights(desktop, *pMgr);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    xCUInt2 const u2Size = view.Get() ? view->GetSize()
                                      : xCUInt2(xUInt32(std::max(0, desktop.GetWidth())), xUInt32(std::max(0, desktop.GetHeight())));
    if (pModule)
        pModule->BeginRenderingUiOnView(u2Size);
    m_i2Origin = desktop.ComputeScreenPosition();
    m_i2ClientOrigin = xCInt2(m_i2Origin.m_iX + desktop.GetInnerMargin().m_i32Left,
                              m_i2Origin.m_iY + desktop.GetInnerMargin().m_i32Top);
    m_oClipRect = xCIntRect(m_i2Origin, desktop.GetSize());
    m_hView = view;
    desktop.DrawWithChildren(*this);
    xCUiDragData const& rDrag = pMgr->GrabDragData();
    if (renderWindow && renderWindow->IsFocused() && rDrag.IsRunning())
    {
        Disable2dClipping();
        xCTResourcePtr<xCFont> const hFont = GetFont();
        xCFont const* const pFont = hFont.Get();
        float const px = float(renderWindow->m_oMousePos.m_iX), py = float(renderWindow->m_oMousePos.m_iY);
        xCVec2 const v2Text = pFont ? pFont->GetTextDimensionsF(rDrag.m_sText.Sz(), 1.0f) : xCVec2();
        xCVec2 const v2Hint = pFont && !rDrag.m_sHintText.IsEmpty() ? pFont->GetTextDimensionsF(rDrag.m_sHintText.Sz(), 1.0f)
                                                                  : xCVec2();
        float const f = 16.0f + v2Hint.m_fY;
        float const w = std::max(v2Text.m_fX, v2Hint.m_fX) + 20.0f;
        xCVec2 const v2Pos(px, py - f - 4.0f);
        xCVec2 const v2Size(w, f + 4.0f);
        Draw2DRect(v2Pos, v2Size, xColors::White);
        Draw2DLineRect(v2Pos, v2Size, 2.0f, pMgr->IsDropAccepted() ? xColors::DarkGreen : xColors::Red);
        if (!rDrag.m_hIcon.IsNull())
            Draw2DTexure(rDrag.m_hIcon, xCVec2(px + 2.0f, py - f - 2.0f), xCVec2(px + 18.0f, py - f + 14.0f), xColors::White,
                         true);
        Draw2DText(rDrag.m_sText, xCVec2(px + 18.0f, py - f - 2.0f), xColors::Black, hFont, 1.0f);
        if (!rDrag.m_sHintText.IsEmpty())
            Draw2DText(rDrag.m_sHintText, xCVec2(px + 18.0f, py - f - 2.0f + v2Text.m_fY), xColors::DarkGray, hFont, 1.0f);
    }
    // The next frame's clears must not keep to the last window's scissor.
    Disable2dClipping();
    if (pModule)
        pModule->EndRenderingUiOnView();
}
