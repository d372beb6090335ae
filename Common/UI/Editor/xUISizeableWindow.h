// A layout window with one draggable edge, the 8-pixel sizer strip in the
// inner margin on that side. Docked against a border of its parent it forms
// an editor panel: a drag on the strip resizes it, a double-click collapses
// it to the bare strip or expands it again, and an object dragged over a
// collapsed panel opens it.
#pragma once

#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/UI/xUILayoutWindow.h"

class xCTexture;

// The bar images of the sizer strips and of the splitter bars.
extern xCTGlobalResourceRef<xCTexture> g_rrSizeableWindowBorderResizeX;
extern xCTGlobalResourceRef<xCTexture> g_rrSizeableWindowBorderResizeY;

// The bar drawn over a strip, from its top-left to its bottom-right corner:
// across (horizontal-resize image) or along (vertical-resize image) the x axis.
void xUIDrawResizeBar(xCUiDrawer& drawer, xCTResourcePtr<xCTexture> const& texture, xCInt2 const& from,
                      xCInt2 const& to, bool vertical);

class xCUISizeableWindow : public xCUILayoutWindow
{
    xMETA_CLASS(xCUISizeableWindow, xCUILayoutWindow, 0x05AD9459);

public:
    enum EBorder : xInt32
    {
        eLeft = 0,
        eRight = 1,
        eTop = 2,
        eBottom = 3
    };
    static constexpr xInt32 c_iSizer = 8;
    static constexpr xInt32 c_iMinExpanded = 25;

    xCUISizeableWindow();
    ~xCUISizeableWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnDragEvent(xCUIDragEvent& event) override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void DrawWithChildren(xCUiDrawer& drawer) override;

    void SetDraggableSizerSide(EBorder side);
    EBorder GetDraggableSizerSide() const { return m_eSide; }
    // Against a border of the parent, size across it, offset along it.
    void Dock(EBorder border, xInt32 size, xInt32 offset);
    bool IsCollapsed() const { return _GetAxisSize() < c_iSizer + 1; }
    void ToggleCollapse();
    void Collapse();
    void UnCollapse();
    // A point in client coordinates on the sizer strip.
    bool IsMouseOverSizer(xCInt2 const& point) const;
    xInt32 GetRememberedSize() const { return m_iRememberedSize; }
    bool IsDragging() const { return m_bDragging; }

private:
    bool _IsAcross() const { return m_eSide == eLeft || m_eSide == eRight; }
    xInt32 _GetAxisSize() const { return _IsAcross() ? GetWidth() : GetHeight(); }
    void _EndDrag();

    xInt32 m_iRememberedSize = 0;
    xCTResourcePtr<xCTexture> m_hResizeX;
    xCTResourcePtr<xCTexture> m_hResizeY;
    xCInt2 m_i2Anchor;
    bool m_bDragging = false;
    EBorder m_eSide = eRight;
};
