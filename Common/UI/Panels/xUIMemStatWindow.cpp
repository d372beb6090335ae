// The memory statistics window's children.
#include "Common/UI/Panels/xUIMemStatWindow.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Editor/xUIScroll.h"
#include "Common/UI/Panels/xUICommandBar.h"
#include "Common/UI/Panels/xUITreeView.h"
#include "Common/UI/Widgets/xUIGraph.h"
#include "Common/UI/xUILayouter.h"

// Builds its children when it is first attached to a parent: the command bar on top, then a body
// with the context tree in a scroll window and the graph beside it. The window owns the command
// bar object, which isn't a child window, so OnDestroying frees it and the destructor does so when
// OnDestroying never ran.
xREGISTER_CLASS(xCUIMemStatWindow);

void xCUIMemStatWindow::StaticConstructor(xCMetaClass&)
{
}

xCUIMemStatWindow::xCUIMemStatWindow()
{
    SetInnerMargin(xCUIMargin(0, 0, 0, 0));
}

xCUIMemStatWindow::~xCUIMemStatWindow()
{
    // A window deleted without being destroyed still frees its bar.
    if (m_pCommandBar)
    {
        m_pCommandBar->Clear();
        delete m_pCommandBar;
    }
}

xIMetaClass* xCUIMemStatWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIMemStatWindow>::ms_pMetaClass;
}

xUInt32 xCUIMemStatWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIMemStatWindow::OnParentChanged()
{
    xCUILayoutWindow::OnParentChanged();
    // Attached again, the window keeps the children it has.
    if (GetParent() && !m_bBuilt)
        _Build();
}

void xCUIMemStatWindow::_Build()
{
    // Set before any child is added, so a further OnParentChanged during the build can't start a
    // second one.
    m_bBuilt = true;
    SetLayouter(xIUILayouter::VertMini);
    m_pCommandBar = new xCUICommandBar();
    // showInBar is false, so the command sits in the "More..." menu. It must be registered before
    // BuildToolBar, which makes buttons only for the commands it finds.
    xCUiSlotCommand* const pDump = m_pCommandBar->RegisterSlotCommand("Text dump"_xs, "Timers"_xs, xIcons::Document, false);
    pDump->m_oExecute = xCTCall1<xIUiCommand&>(this, &xCUIMemStatWindow::OnTextDump);
    m_pCommandBar->BuildToolBar(*this);

    xCUILayoutWindow& rBody = *AddLayoutWindow(xIUILayouter::BoundChildren);
    xCUIScrollWindow& rScroll = *new xCUIScrollWindow();
    rBody.AddChild(rScroll);
    rScroll.SetPosition(xCInt2(0, 0));
    rScroll.SetMinClientSize(xCInt2(300, 200));
    m_pContextTreeView = new xCUITreeView();
    rScroll.AddChild(*m_pContextTreeView);
    m_pContextTreeView->SetMinClientSize(xCInt2(300, 200));
    m_pContextTreeView->SetShowRoot(false);
    m_pContextTreeView->SetMultipleSelection(false);
    m_pContextTreeView->m_oOnValueChanged =
        xCTCall1<xCUIValueEvent&>(this, &xCUIMemStatWindow::_OnContextTreeViewSelectionChange);

    m_pGraph = new xCUIGraph();
    rBody.AddChild(*m_pGraph);
    // The scroll window starts at 0 and is at least 300 wide, which leaves a gap of 10.
    m_pGraph->SetPosition(xCInt2(310, 0));
}

void xCUIMemStatWindow::OnDestroying()
{
    xCUILayoutWindow::OnDestroying();
    if (m_pCommandBar)
    {
        // If the tool bar child is gone by now, its destructor has reset the bar's pointer and
        // Clear skips it.
        m_pCommandBar->Clear();
        delete m_pCommandBar;
        // Keeps the destructor from freeing the bar again.
        m_pCommandBar = nullptr;
    }
}
