// Two panes side by side or one above the other, split by an 8-pixel bar.
// The kept pane has the size the user gave it by dragging the bar; the other
// takes the rest. A double-click on the bar collapses the kept pane to
// nothing or restores it, and an object dragged over the bar of a collapsed
// pane opens it.
#pragma once

#include "Common/UI/xUILayoutWindow.h"

class xCTexture;

class xCUISplitterWindow : public xCUILayoutWindow
{
    xMETA_CLASS(xCUISplitterWindow, xCUILayoutWindow, 0x06EE1722);

public:
    struct ESplitterMode
    {
        enum Type : xInt32
        {
            // Side by side, pane 1 (left) kept.
            eLeftKept = 0,
            // Side by side, pane 2 (right) kept.
            eRightKept = 1,
            // One above the other, pane 2 (bottom) kept.
            eBottomKept = 2,
            // One above the other, pane 1 (top) kept.
            eTopKept = 3
        };
    };
    static constexpr xInt32 c_iBar = 8;

    xCUISplitterWindow();
    ~xCUISplitterWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnDragEvent(xCUIDragEvent& event) override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void OnSizeChanged(xCIntRect const& previous) override;
    void DrawWithChildren(xCUiDrawer& drawer) override;

    void SetSplitterMode(ESplitterMode::Type mode, xInt32 size);
    ESplitterMode::Type GetSplitterMode() const { return m_eMode; }
    xCUIWindow* GetPane1() const { return m_pPane1; }
    xCUIWindow* GetPane2() const { return m_pPane2; }
    xCUIWindow* GetKeptPane() const;
    bool IsCollapsed() const { return _GetKeptSize() < c_iBar + 1; }
    void ToggleCollapse();
    void UpdatePanesSize();
    void ForceUpdatePanesSize() { UpdatePanesSize(); }
    // A point in client coordinates on the bar.
    bool IsMouseOverSizer(xCInt2 const& point) const;
    xInt32 GetRememberedSize() const { return m_iRememberedSize; }
    bool IsDragging() const { return m_bDragging; }

private:
    bool _IsSideBySide() const { return m_eMode == ESplitterMode::eLeftKept || m_eMode == ESplitterMode::eRightKept; }
    xInt32 _GetKeptSize() const;
    void _SetKeptSize(xInt32 size);
    void _EndDrag();

    ESplitterMode::Type m_eMode = ESplitterMode::eLeftKept;
    xCUIWindow* m_pPane1 = nullptr;
    xCUIWindow* m_pPane2 = nullptr;
    xCTResourcePtr<xCTexture> m_hBar;
    xCInt2 m_i2Anchor;
    xInt32 m_iRememberedSize = 200;
    bool m_bDragging = false;
};
