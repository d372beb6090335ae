// The performance tool window: two check boxes acting as a radio pair, the
// main-loop timing and the memory statistics window it shows.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCUICheckBox;
class xCUIMemStatWindow;

class xCUIPerformanceWindow : public xCUIWindow
{
    xMETA_CLASS(xCUIPerformanceWindow, xCUIWindow, 0x0000175A);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIPerformanceWindow() = default;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // Builds the children on the first attach to a parent only.
    void OnParentChanged() override;

    void _OnMainLoopTimerChecked(xCUIValueEvent& event);
    void _OnMemStatChecked(xCUIValueEvent& event);
    // Shows the memory window exactly when its box is checked.
    void PerfWndUpdate();
    bool IsMainLoopVisible() const;

    xCUICheckBox* m_pMainLoopCheckBox = nullptr;
    xCUICheckBox* m_pMemStatCheckBox = nullptr;
    xCUIMemStatWindow* m_pMemStatWindow = nullptr;

private:
    void _SetRadio(bool mainLoop);
};
