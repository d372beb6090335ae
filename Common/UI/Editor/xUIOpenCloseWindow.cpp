// The open/close section, its panel and the open-state memory.
#include "Common/UI/Editor/xUIOpenCloseWindow.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Containers/xMap.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUILayouter.h"
#include "Common/UI/xUiDrawer.h"

#include <algorithm>

xREGISTER_CLASS(xCUIOpenCloseWindow);
xREGISTER_CLASS(xCUIOpenCloseWindowPanel);

namespace
{
xCTGlobalResourceRef<xCTexture> g_rrOpenCloseOpen(0, "Editor"_xs, "Icon/open-close-open.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrOpenCloseClose(0, "Editor"_xs, "Icon/open-close-close.png"_xs);
// The header: the title at the left, the icon window from the right edge.
xCUILayouterHorzMini const c_oHeaderLayouter(1);

xInt32 TextureWidth(xCTResourcePtr<xCTexture> const& texture)
{
    xCTexture const* const pTexture = texture.Get();
    return pTexture ? xInt32(pTexture->GetDimensions().m_uX) : 0;
}

xInt32 TextureHeight(xCTResourcePtr<xCTexture> const& texture)
{
    xCTexture const* const pTexture = texture.Get();
    return pTexture ? xInt32(pTexture->GetDimensions().m_uY) : 0;
}
} // namespace

xCTMap<xCTString<char>, bool> g_mOpenCloseStatus;

namespace
{
void _xCleanOpenCloseMap(bool start)
{
    if (!start)
        xCUIOpenCloseWindow::_ClearOpenStatusMap();
}
xCGlobalFunction _xCleanOpenCloseMap_GlobFunc(&_xCleanOpenCloseMap, 3000, "_xCleanOpenCloseMap");
} // namespace

xIMetaClass* xCUIOpenCloseWindowPanel::GetMetaClass() const
{
    return xCTRegisterClass<xCUIOpenCloseWindowPanel>::ms_pMetaClass;
}

xUInt32 xCUIOpenCloseWindowPanel::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIOpenCloseWindowPanel::OnChildAdded(xCUIWindow& child)
{
    xCUILayoutWindow::OnChildAdded(child);
    m_pOwner->LayoutChildren(true);
}

xCUIOpenCloseWindow::xCUIOpenCloseWindow(xIMetaClass const* labelClass)
{
    m_oInnerMargin = xCUIMargin();
    SetLayouter(xIUILayouter::VertMini);
    m_pHeader = AddLayoutWindow(c_oHeaderLayouter);
    xIMetaClass const* const pWindowClass = xCTRegisterClass<xCUIWindow>::ms_pMetaClass;
    if (labelClass && pWindowClass && labelClass->IsKindOf(*pWindowClass) && labelClass->CanCreateObjects())
        m_pLabel = static_cast<xCUIWindow*>(labelClass->CreateObject());
    if (!m_pLabel)
        m_pLabel = new xCUILabel();
    m_pHeader->AddChild(*m_pLabel);
    if (m_pLabel->GetClassId() == xCUILabel::c_u32MetaClassId ||
        (xCTRegisterClass<xCUILabel>::ms_pMetaClass && m_pLabel->GetMetaClass() &&
         m_pLabel->GetMetaClass()->IsKindOf(*xCTRegisterClass<xCUILabel>::ms_pMetaClass)))
        static_cast<xCUILabel*>(m_pLabel)->SetTextZoom(3.0f);
    m_pPanel = new xCUIOpenCloseWindowPanel(*this);
    m_pPanel->SetLayouter(xIUILayouter::VertMini);
    m_pPanel->SetInnerMargin(xCUIMargin(xInt32(m_uMarginBar), 0, 0, 0));
    AddChild(*m_pPanel);
    m_hOpenIcon = xCTexture::Request(g_rrOpenCloseOpen.GetReference(), xCTexture::RqUi);
    m_hCloseIcon = xCTexture::Request(g_rrOpenCloseClose.GetReference(), xCTexture::RqUi);
    _UpdateHeaderMargins();
    LayoutChildren(true);
}

xCUIOpenCloseWindow::~xCUIOpenCloseWindow() = default;

xIMetaClass* xCUIOpenCloseWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIOpenCloseWindow>::ms_pMetaClass;
}

xUInt32 xCUIOpenCloseWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

xCResourceRef const& xCUIOpenCloseWindow::GetOpenResourceRef()
{
    return g_rrOpenCloseOpen.GetReference();
}

xCResourceRef const& xCUIOpenCloseWindow::GetCloseResourceRef()
{
    return g_rrOpenCloseClose.GetReference();
}

void xCUIOpenCloseWindow::_ClearOpenStatusMap()
{
    g_mOpenCloseStatus.Clear();
}

bool const* xCUIOpenCloseWindow::_FindOpenStatus(xCTStr<char> const& id)
{
    xCTMap<xCTString<char>, bool>::xCPair const* const pPair = g_mOpenCloseStatus.Find(xCTString<char>(id));
    return pPair ? &pPair->m_tValue : nullptr;
}

void xCUIOpenCloseWindow::SetOpen(bool open)
{
    if (m_bTitleOnly)
        return;
    m_bOpen = open;
    m_pPanel->_SetVisible(open, false);
    if (!m_sMemoId.IsEmpty())
    {
        xCTMap<xCTString<char>, bool>::xCPair* pPair = g_mOpenCloseStatus.Find(m_sMemoId);
        if (!pPair)
            pPair = g_mOpenCloseStatus._Add(m_sMemoId);
        pPair->m_tValue = open;
    }
    if (!m_oOnOpenClose.IsEmpty())
    {
        xCUIOpenCloseEvent oEvent(this, open);
        m_oOnOpenClose(oEvent);
    }
}

void xCUIOpenCloseWindow::_SetOpenRec(xCUIWindow& window, bool open)
{
    if (window.GetClassId() == c_u32MetaClassId)
        static_cast<xCUIOpenCloseWindow&>(window).SetOpen(open);
    for (xCUIWindow* pChild = window.GetChildren().GetFirst(); pChild; pChild = pChild->GetNext())
        _SetOpenRec(*pChild, open);
}

void xCUIOpenCloseWindow::SetOpenCloseMemoId(xCTStr<char> const& id, bool defaultOpen)
{
    m_sMemoId = id;
    bool const* const pStored = _FindOpenStatus(id);
    SetOpen(pStored ? *pStored : defaultOpen);
}

void xCUIOpenCloseWindow::SetTitle(xCTStr<char> const& title)
{
    xCUIWindow::SetTitle(title);
    m_pLabel->SetTitle(title);
    m_pPanel->SetToolTip(title);
    RecalcMinClientSize();
}

void xCUIOpenCloseWindow::SetTitleTextZoom(float zoom)
{
    if (xCTRegisterClass<xCUILabel>::ms_pMetaClass && m_pLabel->GetMetaClass() &&
        m_pLabel->GetMetaClass()->IsKindOf(*xCTRegisterClass<xCUILabel>::ms_pMetaClass))
        static_cast<xCUILabel*>(m_pLabel)->SetTextZoom(zoom);
    RecalcMinClientSize();
}

void xCUIOpenCloseWindow::SetTitleOnly(bool titleOnly)
{
    if (titleOnly)
        SetOpen(true);
    m_bTitleOnly = titleOnly;
    _UpdateHeaderMargins();
}

void xCUIOpenCloseWindow::SetLeftIcon(xCTResourcePtr<xCTexture> const& icon)
{
    m_hLeftIcon = icon;
    _UpdateHeaderMargins();
    LayoutChildren(true);
}

void xCUIOpenCloseWindow::SetLeftIcon(xCResourceRef const& icon)
{
    SetLeftIcon(xCTexture::Request(icon, *xCRscRequest::UiIcon));
}

xCUILayoutWindow* xCUIOpenCloseWindow::GetHeaderIconWnd()
{
    if (!m_pHeaderIcons)
    {
        m_pHeaderIcons = m_pHeader->AddLineLayoutWindow();
        m_pHeaderIcons->SetOuterMargin(xCUIMargin(5, 0, 0, 0));
    }
    return m_pHeaderIcons;
}

void xCUIOpenCloseWindow::SetMarginBarSize(unsigned size)
{
    m_uMarginBar = size;
    xCUIMargin oMargin = m_pPanel->GetInnerMargin();
    oMargin.m_i32Left = oMargin.m_i32Right = xInt32(size);
    m_pPanel->SetInnerMargin(oMargin);
}

void xCUIOpenCloseWindow::_UpdateHeaderMargins()
{
    xInt32 const iLabel = m_pLabel->GetHeight();
    xInt32 iLeft = m_bTitleOnly ? 2 : iLabel + 4;
    if (!m_hLeftIcon.IsNull())
        iLeft += iLabel + 2;
    m_pHeader->SetOuterMargin(xCUIMargin(iLeft, 0, TextureWidth(m_hOpenIcon) + 2, 0));
}

void xCUIOpenCloseWindow::RecalcMinClientSize()
{
    m_pHeader->RecalcMinClientSize();
    xCUIMargin const& rMargin = m_oInnerMargin;
    xCInt2 const& rMin = m_pHeader->GetMinClientSize();
    xCInt2 const& rInternal = m_pHeader->GetMinInternalClientSize();
    SetMinInternalClientSize(xCInt2(rMargin.m_i32Left + rMargin.m_i32Right + std::max(rMin.m_iX, rInternal.m_iX),
                                    rMargin.m_i32Top + rMargin.m_i32Bottom + std::max(rMin.m_iY, rInternal.m_iY)));
}

void xCUIOpenCloseWindow::OnMouseEvent(xCUIEvent& event)
{
    xCUIWindow::OnMouseEvent(event);
    if (!m_pHeader->IsVisible())
        return;
    xCInt2 const& p = event.m_i2Position;
    if (p.m_iY >= m_pHeader->GetPosition().m_iY + m_pHeader->GetHeight())
        return;
    xCUIWindow const* const pAt = GetHigherWindowAt(p, true);
    if (pAt != m_pHeader && pAt != m_pLabel && pAt != this)
        return;
    if (m_bTitleOnly)
        return;
    xPlatform::SetCursorType(xPlatform::xCursor::EType(1));
    if (event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Left].m_bPressed)
        SetOpen(!m_bOpen);
    if (event.m_oButtons.m_aButtons[xCUIMouseBtnStatus::Middle].m_bPressed)
    {
        LockLayoutUpdate();
        _SetOpenRec(*this, !m_bOpen);
        SetFocus();
        UnlockLayoutUpdate();
    }
}

void xCUIOpenCloseWindow::Draw(xCUiDrawer& drawer)
{
    xCUIWindow::Draw(drawer);
    if (!m_pHeader->IsVisible())
        return;
    float const x = float(drawer.m_i2ClientOrigin.m_iX);
    float const y = float(drawer.m_i2ClientOrigin.m_iY);
    float const W = float(GetWidth() - m_oInnerMargin.m_i32Left - m_oInnerMargin.m_i32Right);
    float const hh = float(m_pHeader->GetHeight());
    xCColor const& c = m_bOpen ? m_oOpenColour : m_oClosedColour;
    xInt32 const iw = TextureWidth(m_hCloseIcon);
    xInt32 const ih = TextureHeight(m_hCloseIcon);
    if (m_bTitleOnly)
        drawer.Draw2DRect(xCVec2(x + 1.0f, y + 1.0f), xCVec2(W - 1.0f, hh - 1.0f), m_oLineColour);
    else
    {
        drawer.Draw2DRect(xCVec2(x + 1.0f, y + 1.0f), xCVec2(W - 2.0f, hh - 2.0f), c);
        drawer.Draw2DLine(xCVec2(x + 1.0f, y + 1.0f), xCVec2(x + W - 1.0f, y), 1.0f, m_oLineColour);
        if (m_bOpen && m_uMarginBar != 0)
        {
            float const fBar = float(GetHeight()) - hh - float(m_oInnerMargin.m_i32Top + m_oInnerMargin.m_i32Bottom);
            drawer.Draw2DRect(xCVec2(x + 1.0f, y + hh - 1.0f), xCVec2(float(m_uMarginBar) - 2.0f, fBar), c);
        }
        xCInt2 const a(xInt32(x) + 2, xInt32(y));
        drawer.Draw2DTexure(m_bOpen ? m_hCloseIcon : m_hOpenIcon, a, xCInt2(a.m_iX + iw, a.m_iY + ih), c, true);
    }
    if (!m_hLeftIcon.IsNull())
    {
        xInt32 const lx = m_bTitleOnly ? xInt32(x) : xInt32(x) + iw + 4;
        xInt32 const iSide = xInt32(hh) - 2;
        drawer.Draw2DTexure(m_hLeftIcon, xCInt2(lx, xInt32(y)), xCInt2(lx + iSide, xInt32(y) + iSide), xColors::White,
                            true);
    }
}

xCUIOpenCloseWindow* xCUIWindow::AddOpenClose(xCTStr<char> const& text, xIMetaClass const* labelClass)
{
    xCUIOpenCloseWindow* const pSection = new xCUIOpenCloseWindow(labelClass);
    pSection->SetTitle(text);
    AddChild(*pSection);
    return pSection;
}
