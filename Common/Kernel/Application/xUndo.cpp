// The undo processor's stack discipline.
#include "Common/Kernel/Application/xUndo.h"

// Puts an action on the stack before running its Do, so a failure can be rolled back to the height
// noted beforehand. Execute ends each successful group with a stop point. Undo drops the stop
// point on top, then reverts actions newest first until it meets the next one, which stays to
// close the older group.
xCTString<char> xIUndoAction::Stringize()
{
    return xCTString<char>();
}

xCTString<char> xCUndoActionStopPoint::Stringize()
{
    return xCTString<char>(xCTStr<char>("StopPoint", true, true));
}

xCTStr<char> xCUndoActionStopPoint::GetActionName()
{
    return xCTStr<char>("xCUndoActionStopPoint", true, true);
}

void xCUndoActionProcessor::_PopAndDelete()
{
    xIUndoAction* const pAction = m_aStack[m_aStack.GetCount() - 1];
    m_aStack.RemoveLast();
    delete pAction;
}

bool xCUndoActionProcessor::ExecuteNoStopPoint(xIUndoAction& action)
{
    action.m_pProcessor = this;
    unsigned const uIndex = m_aStack.GetCount();
    m_aStack.AddCopy(&action);
    if (action.Do())
        return true;
    // Actions that Do itself pushed lie above this one and are deleted with it, without a call to
    // their Undo.
    while (m_aStack.GetCount() > uIndex)
        _PopAndDelete();
    return false;
}

bool xCUndoActionProcessor::Execute(xIUndoAction& action)
{
    m_bExecuting = true;
    bool const bDone = ExecuteNoStopPoint(action);
    if (bDone && !_IsTopStopPoint())
        ExecuteNoStopPoint(*new xCUndoActionStopPoint);
    m_bExecuting = false;
    return bDone;
}

void xCUndoActionProcessor::AddStopPoint()
{
    if (!m_aStack.IsEmpty() && !_IsTopStopPoint())
        ExecuteNoStopPoint(*new xCUndoActionStopPoint);
}

void xCUndoActionProcessor::AddRecordOnly(xIUndoAction& action)
{
    m_aStack.AddCopy(&action);
}

bool xCUndoActionProcessor::Undo()
{
    if (m_aStack.IsEmpty())
        return false;
    if (_IsTopStopPoint())
    {
        m_aStack[m_aStack.GetCount() - 1]->Undo();
        _PopAndDelete();
    }
    while (!m_aStack.IsEmpty())
    {
        xIUndoAction* const pTop = m_aStack[m_aStack.GetCount() - 1];
        if (pTop->IsStopPoint())
            return true;
        pTop->Undo();
        _PopAndDelete();
    }
    // The oldest group has no stop point below it: with A and a stop point on the stack, A is
    // undone and the result is still false.
    return false;
}

void xCUndoActionProcessor::ClearStack()
{
    // Taken off first, so a destructor that reaches the processor sees an empty stack.
    xCTVector<xIUndoAction*> aActions;
    aActions.TransferFrom(m_aStack);
    for (xIUndoAction* pAction : aActions)
        delete pAction;
}
