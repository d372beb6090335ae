// The memory statistics tool window: a command bar with a text dump, a tree
// of allocation contexts in a scroll window and a graph. Nothing fills them
// on this platform; the handlers are empty.
#pragma once

#include "Common/UI/xUILayoutWindow.h"

#include <memory>
#include <vector>

class xCAllocContext;
class xCUICommandBar;
class xCUIGraph;
class xCUITreeView;
class xIUiCommand;

class xCUIMemStatWindow : public xCUILayoutWindow
{
    xMETA_CLASS(xCUIMemStatWindow, xCUIWindow, 0x0000175B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIMemStatWindow();
    ~xCUIMemStatWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // Builds the children on the first attach to a parent only.
    void OnParentChanged() override;
    // Clears and deletes the command bar.
    void OnDestroying() override;

    void _ChangeSelectedContext(xCAllocContext* context) { m_pSelectedContext = context; }
    void OnTextDump(xIUiCommand&) {}
    void _OnContextTreeViewSelectionChange(xCUIValueEvent&) {}
    void _OnContainerTreeViewSelectionChange(xCUIValueEvent&) {}
    void _OnAllocatorTreeViewSelectionChange(xCUIValueEvent&) {}
    void _RefreshPie() {}

    xCUICommandBar* GetCommandBar() const { return m_pCommandBar; }
    xCUITreeView* GetContextTreeView() const { return m_pContextTreeView; }
    xCUIGraph* GetGraph() const { return m_pGraph; }
    bool IsBuilt() const { return m_bBuilt; }

    // One context's figures, owned by the window.
    struct xSRecord
    {
        std::unique_ptr<xUInt64[]> m_pValues;
        xUInt64 m_u64Count = 0;
    };

    xCUICommandBar* m_pCommandBar = nullptr;
    xCUITreeView* m_pContextTreeView = nullptr;
    xCUIWindow* m_pContainerView = nullptr;
    xCUIWindow* m_pAllocatorView = nullptr;
    xCUIGraph* m_pGraph = nullptr;
    xCAllocContext* m_pSelectedContext = nullptr;
    std::vector<xSRecord> m_vRecords;

private:
    void _Build();
    bool m_bBuilt = false;
};
