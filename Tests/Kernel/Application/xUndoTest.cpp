// Tests of the undo processor's groups, stop points and failed actions.
#include "Common/Kernel/Application/xUndo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Records Do, Undo and deletion in a shared log; may push a child while doing.
class xCLogAction : public xIUndoAction
{
public:
    // The log is held by reference and written even by the destructor, so it must outlive the
    // action and any processor that owns it.
    xCLogAction(std::string& log, char name, bool succeed = true, xCLogAction* child = nullptr)
        : m_rLog(log), m_cName(name), m_bSucceed(succeed), m_pChild(child)
    {
    }
    ~xCLogAction() override { m_rLog += std::string("~") + m_cName + ' '; }
    bool Do() override
    {
        m_rLog += std::string("do") + m_cName + ' ';
        // Works only when a processor runs the action, as GetProcessor is null before that. The
        // child is pushed without a stop point and so lands in the parent's group.
        if (m_pChild)
            GetProcessor()->ExecuteNoStopPoint(*m_pChild);
        return m_bSucceed;
    }
    void Undo() override { m_rLog += std::string("undo") + m_cName + ' '; }
    xCTStr<char> GetActionName() override { return xCTStr<char>("xCLogAction"); }

private:
    std::string& m_rLog;
    char m_cName;
    bool m_bSucceed;
    xCLogAction* m_pChild;
};

// The stack from bottom to top: a letter per action, '|' per stop point.
std::string Shape(xCUndoActionProcessor const& processor)
{
    std::string sShape;
    // Every action with a non-empty name shows as 'x', so the result tells the grouping but not
    // which action is where.
    for (xIUndoAction* pAction : processor.GetStack())
        sShape += pAction->IsStopPoint() ? '|' : pAction->GetActionName().GetLength() ? 'x' : '?';
    return sShape;
}
} // namespace

TEST(xUndoTest, StopPointDescribesItself)
{
    // Never handed to a processor, so the test deletes it itself.
    xCUndoActionStopPoint* const pStop = new xCUndoActionStopPoint;
    EXPECT_TRUE(pStop->Stringize().Equals(xCTStr<char>("StopPoint")));
    EXPECT_TRUE(pStop->GetActionName().Equals("xCUndoActionStopPoint"));
    EXPECT_TRUE(pStop->Do());
    EXPECT_TRUE(pStop->IsStopPoint());
    std::string sLog;
    xCLogAction oAction(sLog, 'a');
    EXPECT_TRUE(oAction.Stringize().IsEmpty());
    EXPECT_FALSE(oAction.IsStopPoint());
    EXPECT_EQ(oAction.GetProcessor(), nullptr);
    delete pStop;
}

TEST(xUndoTest, UndoRevertsTheNewestGroup)
{
    std::string sLog;
    xCUndoActionProcessor oProcessor;
    EXPECT_FALSE(oProcessor.Undo());

    // The processor takes ownership on Execute and deletes the action when it is undone, so this
    // pointer is good only while the action is on the stack.
    xCLogAction* const pA = new xCLogAction(sLog, 'a');
    EXPECT_TRUE(oProcessor.Execute(*pA));
    EXPECT_EQ(pA->GetProcessor(), &oProcessor);
    EXPECT_FALSE(oProcessor.IsExecuting());
    EXPECT_TRUE(oProcessor.Execute(*new xCLogAction(sLog, 'b')));
    EXPECT_EQ(Shape(oProcessor), "x|x|");

    sLog.clear();
    // Takes off the top stop point and reverts down to the one below: "x|x|" becomes "x|".
    EXPECT_TRUE(oProcessor.Undo());
    EXPECT_EQ(sLog, "undob ~b ");
    EXPECT_EQ(Shape(oProcessor), "x|");

    sLog.clear();
    // Action 'a' is undone, yet the result is false: it tells whether anything is left on the
    // stack, not whether something was reverted.
    EXPECT_FALSE(oProcessor.Undo());
    EXPECT_EQ(sLog, "undoa ~a ");
    EXPECT_EQ(Shape(oProcessor), "");
}

TEST(xUndoTest, ChildrenJoinTheGroupOfTheirParent)
{
    std::string sLog;
    xCUndoActionProcessor oProcessor;
    oProcessor.Execute(*new xCLogAction(sLog, 'a'));
    // The parent goes on the stack before its child, and one stop point closes both.
    oProcessor.Execute(*new xCLogAction(sLog, 'b', true, new xCLogAction(sLog, 'c')));
    EXPECT_EQ(Shape(oProcessor), "x|xx|");
    sLog.clear();
    EXPECT_TRUE(oProcessor.Undo());
    // The child sits above its parent and is reverted first. Each action is deleted right after
    // its own undo, before the next one is touched.
    EXPECT_EQ(sLog, "undoc ~c undob ~b ");
}

TEST(xUndoTest, FailedDoLeavesTheStackAsBefore)
{
    std::string sLog;
    xCUndoActionProcessor oProcessor;
    oProcessor.Execute(*new xCLogAction(sLog, 'a'));
    sLog.clear();
    // The child succeeds before its parent fails. Both are deleted from the top down, neither is
    // undone, and no stop point is added.
    EXPECT_FALSE(oProcessor.Execute(*new xCLogAction(sLog, 'b', false, new xCLogAction(sLog, 'c'))));
    EXPECT_EQ(sLog, "dob doc ~c ~b ");
    EXPECT_EQ(Shape(oProcessor), "x|");
    EXPECT_FALSE(oProcessor.ExecuteNoStopPoint(*new xCLogAction(sLog, 'd', false)));
    EXPECT_EQ(Shape(oProcessor), "x|");
}

TEST(xUndoTest, StopPointsAndRecordOnly)
{
    // Declared before the processor so that it is destroyed after it, as deleted actions still
    // write to the log.
    std::string sLog;
    xCUndoActionProcessor oProcessor;
    // A stop point on an empty stack is dropped, as is the second of two in a row below, so no
    // group is ever empty.
    oProcessor.AddStopPoint();
    EXPECT_EQ(Shape(oProcessor), "");

    xCLogAction* const pRecorded = new xCLogAction(sLog, 'r');
    // Recording puts the action on the stack without running Do or setting its processor.
    oProcessor.AddRecordOnly(*pRecorded);
    EXPECT_EQ(sLog, "");
    EXPECT_EQ(pRecorded->GetProcessor(), nullptr);
    oProcessor.AddStopPoint();
    oProcessor.AddStopPoint();
    EXPECT_EQ(Shape(oProcessor), "x|");

    EXPECT_TRUE(oProcessor.ExecuteNoStopPoint(*new xCLogAction(sLog, 'n')));
    EXPECT_EQ(Shape(oProcessor), "x|x");
    oProcessor.AddStopPoint();
    EXPECT_EQ(Shape(oProcessor), "x|x|");
}

TEST(xUndoTest, ClearStackDeletesBottomFirst)
{
    std::string sLog;
    {
        // The inner scope makes the processor's destructor run before the last check.
        xCUndoActionProcessor oProcessor;
        oProcessor.ExecuteNoStopPoint(*new xCLogAction(sLog, 'a'));
        oProcessor.ExecuteNoStopPoint(*new xCLogAction(sLog, 'b'));
        sLog.clear();
        oProcessor.ClearStack();
        // Clearing deletes from the bottom up, the reverse of Undo's order, and calls no Undo.
        EXPECT_EQ(sLog, "~a ~b ");
        EXPECT_TRUE(oProcessor.GetStack().IsEmpty());
        // The stack is usable again after clearing. This action is left for the destructor, which
        // deletes it without undoing it.
        oProcessor.Execute(*new xCLogAction(sLog, 'c'));
        sLog.clear();
    }
    EXPECT_EQ(sLog, "~c ");
}
