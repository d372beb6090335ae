// Undoable editing actions and the processor that executes them, keeps them
// on a stack and undoes them group by group (groups end at stop points).
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCUndoActionProcessor;

class xIUndoAction
{
public:
    xIUndoAction() : m_pProcessor(nullptr) {}
    xIUndoAction(xIUndoAction const&) = delete;
    xIUndoAction& operator=(xIUndoAction const&) = delete;
    virtual ~xIUndoAction() {}

    // A description of the action; empty by default.
    virtual xCTString<char> Stringize();
    virtual bool Do() = 0;
    virtual void Undo() = 0;
    virtual xCTStr<char> GetActionName() = 0;
    virtual bool IsStopPoint() const { return false; }

    // The processor that executed the action; null until then.
    xCUndoActionProcessor* GetProcessor() const { return m_pProcessor; }

private:
    xCUndoActionProcessor* m_pProcessor;

    friend class xCUndoActionProcessor;
};

// The end of a group of actions.
class xCUndoActionStopPoint : public xIUndoAction
{
public:
    xCTString<char> Stringize() override;
    bool Do() override { return true; }
    void Undo() override {}
    xCTStr<char> GetActionName() override;
    bool IsStopPoint() const override { return true; }
};

// Owns every action on its stack (created by the caller with new) and deletes
// it when it leaves the stack.
class xCUndoActionProcessor
{
public:
    xCUndoActionProcessor() : m_bExecuting(false) {}
    xCUndoActionProcessor(xCUndoActionProcessor const&) = delete;
    xCUndoActionProcessor& operator=(xCUndoActionProcessor const&) = delete;
    ~xCUndoActionProcessor() { ClearStack(); }

    // Pushes the action and runs its Do; when Do fails, the action and every
    // action pushed above it are deleted and the result is false.
    bool ExecuteNoStopPoint(xIUndoAction& action);
    // The same, then closes the group with a stop point on success.
    bool Execute(xIUndoAction& action);
    // Closes the current group; nothing when the stack is empty or already closed.
    void AddStopPoint();
    // Pushes an action that has already been done elsewhere.
    void AddRecordOnly(xIUndoAction& action);
    // Undoes the newest group; false when the stack ran empty.
    bool Undo();
    void ClearStack();

    bool IsExecuting() const { return m_bExecuting; }
    // Bottom first.
    xCTVector<xIUndoAction*> const& GetStack() const { return m_aStack; }

private:
    bool _IsTopStopPoint() const { return !m_aStack.IsEmpty() && m_aStack[m_aStack.GetCount() - 1]->IsStopPoint(); }
    void _PopAndDelete();

    bool m_bExecuting;
    xCTVector<xIUndoAction*> m_aStack;
};
