// The performance window's radio pair and the memory window it shows.
#include "Common/UI/Panels/xUIPerformanceWindow.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/Panels/xUIMemStatWindow.h"
#include "Common/UI/xUICheckBox.h"
#include "Common/UI/xUILayouter.h"

// Two check boxes behave as a radio pair: either handler calls _SetRadio, which checks one box and
// unchecks the other. The memory window doesn't follow at once; PerfWndUpdate copies the box's
// state to its visibility when it is called. The children are made at the first attachment, and
// m_pMainLoopCheckBox doubles as the mark that they exist.
xREGISTER_CLASS(xCUIPerformanceWindow);

void xCUIPerformanceWindow::StaticConstructor(xCMetaClass&)
{
}

xIMetaClass* xCUIPerformanceWindow::GetMetaClass() const
{
    return xCTRegisterClass<xCUIPerformanceWindow>::ms_pMetaClass;
}

xUInt32 xCUIPerformanceWindow::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIPerformanceWindow::OnParentChanged()
{
    xCUIWindow::OnParentChanged();
    // Attached again, the window keeps the children it has.
    if (!GetParent() || m_pMainLoopCheckBox)
        return;
    SetLayouter(xIUILayouter::VertMini);
    m_pMainLoopCheckBox = AddCheckBox("Main loop timing"_xs, true);
    m_pMainLoopCheckBox->SetChecked(true);
    // Attached after the box's initial SetChecked, so that call can't reach the handler.
    m_pMainLoopCheckBox->m_oOnValueChanged =
        xCTCall1<xCUIValueEvent&>(this, &xCUIPerformanceWindow::_OnMainLoopTimerChecked);
    m_pMemStatCheckBox = AddCheckBox("Memory stats"_xs, false);
    m_pMemStatCheckBox->SetChecked(false);
    m_pMemStatCheckBox->m_oOnValueChanged = xCTCall1<xCUIValueEvent&>(this, &xCUIPerformanceWindow::_OnMemStatChecked);
    m_pMemStatWindow = new xCUIMemStatWindow();
    AddChild(*m_pMemStatWindow);
    // The memory box starts unchecked, so the window starts hidden.
    m_pMemStatWindow->_SetVisible(m_pMemStatCheckBox->IsChecked(), true);
}

// Sets both boxes whatever they showed before. Clicking the box that is already checked therefore
// leaves it checked, and one of the two is on at any time.
void xCUIPerformanceWindow::_SetRadio(bool mainLoop)
{
    if (!m_pMainLoopCheckBox || !m_pMemStatCheckBox)
        return;
    m_pMainLoopCheckBox->SetChecked(mainLoop);
    m_pMemStatCheckBox->SetChecked(!mainLoop);
    m_pMainLoopCheckBox->UpdCheckStatus();
    m_pMemStatCheckBox->UpdCheckStatus();
}

void xCUIPerformanceWindow::_OnMainLoopTimerChecked(xCUIValueEvent&)
{
    _SetRadio(true);
}

void xCUIPerformanceWindow::_OnMemStatChecked(xCUIValueEvent&)
{
    _SetRadio(false);
}

void xCUIPerformanceWindow::PerfWndUpdate()
{
    // Does nothing before the children are built.
    if (m_pMemStatWindow && m_pMemStatCheckBox)
        m_pMemStatWindow->_SetVisible(m_pMemStatCheckBox->IsChecked(), true);
}

bool xCUIPerformanceWindow::IsMainLoopVisible() const
{
    return m_pMainLoopCheckBox && m_pMainLoopCheckBox->IsChecked();
}
