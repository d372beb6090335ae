// Vertical scrolling for editor-style windows: the arithmetic and drawing of
// a scroll bar, the proxy that turns pointer input into scroll offsets of
// its window, and a plain window whose children scroll under a bar drawn in
// its right inner margin. Offsets are 0 at the top and negative further down.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCUiScrollHelper
{
public:
    // The bar's offset along the track and its length, as fractions of the track.
    struct xCUiScrollInfo
    {
        float m_fPosition = 0.0f;
        float m_fSize = 0.0f;
    };

    static constexpr xInt32 GetScrollThickness() { return 10; }
    // False, info untouched, when the view holds the whole content.
    static bool ComputeScrollInfo(xInt32 content, xInt32 view, xInt32 offset, xCUiScrollInfo& info);
    // The bar along the right, respectively bottom, edge of the rectangle.
    static void DrawVerticalScroll(xCUiDrawer& drawer, xCUiScrollInfo const& info, xCInt2 const& origin,
                                   xCInt2 const& size);
    static void DrawHorizontalScroll(xCUiDrawer& drawer, xCUiScrollInfo const& info, xCInt2 const& origin,
                                     xCInt2 const& size);
};

class xCUiScrollProxy
{
public:
    explicit xCUiScrollProxy(xCUIWindow& window) : m_pWindow(&window) {}

    // One pointer update in the window's client coordinates; true when the
    // proxy took it.
    bool HandleMouseOver(xCInt2 const& point, xCUIMouseBtnStatus const& status);
    // Brings the window's scroll offset into range for the content size.
    void ClampScroll();
    void SetContentSize(xCInt2 const& size) { m_i2ContentSize = size; }
    xCInt2 const& GetContentSize() const { return m_i2ContentSize; }
    bool IsDragging() const { return m_bDragging; }

private:
    bool m_bDragging = false;
    xCUIWindow* m_pWindow;
    xCInt2 m_i2ContentSize;
};

class xCUIScrollWindow : public xCUIWindow
{
    xMETA_CLASS(xCUIScrollWindow, xCUIWindow, 0x01465FC0);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIScrollWindow();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void DrawWithChildren(xCUiDrawer& drawer) override;

    // The bottom-right corner of the union of the children's rectangles.
    xCInt2 ComputeChildrenSize() const;
    void ScrollToTop();
    void ScrollToBottom();
    xCUiScrollProxy& GrabProxy() { return m_oProxy; }

private:
    xCUiScrollProxy m_oProxy;
};
