// The stateless layouters windows share to size and place their children:
// what the children need (CalcChildrenSize) and where they go
// (LayoutChildren), plus the attach handling that moves and stretches
// anchored children when their parent is resized.
#pragma once

#include "Common/Math/Values/xInt2.h"

class xCUIWindow;

class xIUILayouter
{
public:
    virtual ~xIUILayouter() = default;
    // The size the window's client area needs.
    virtual xCInt2 CalcChildrenSize(xCUIWindow& window) const = 0;
    virtual void LayoutChildren(xCUIWindow& window) const = 0;

    // Moves or stretches the attached children by the change of the window's
    // right and bottom edges since its last layout.
    void HandleAttach(xCUIWindow& window) const;
    void ModifyWindowSizeNoNotify(xCUIWindow& window, xCInt2 const& size) const;

    static xIUILayouter const& Null;
    static xIUILayouter const& BoundChildren;
    static xIUILayouter const& VertMini;
    static xIUILayouter const& HorzEqual;
    static xIUILayouter const& HorzFlow;
    static xIUILayouter const& VertFlow;
    static xIUILayouter const& HorzMini;
    static xIUILayouter const& HorzMiniExpandLast;
    static xIUILayouter const& HorzMiniExpandPreLast;
    static xIUILayouter const& HorzMiniExpandFirst;
    static xIUILayouter const& HorzMiniExpandSecond;
    static xIUILayouter const& HorzMiniExpandThird;
};

class xCUILayouterNull : public xIUILayouter
{
public:
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;
};

class xCUILayouterBoundChildren : public xIUILayouter
{
public:
    // What CalcChildrenSize gives for a window without children.
    static xCInt2 OwnMinimum(xCUIWindow const& window);
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;
};

// One child under the other, each as wide as the client area.
class xCUILayouterVertMini : public xIUILayouter
{
public:
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;
};

// A line left to right; from the right index on, right to left from the
// client's right edge. The expand child takes the free width (an index
// below 0 counts from the end).
class xCUILayouterHorzMini : public xIUILayouter
{
public:
    static constexpr unsigned c_uNoRight = ~0u;
    static constexpr int c_iNoExpand = 0x7FFFFFFF;

    constexpr xCUILayouterHorzMini(unsigned rightIndex = c_uNoRight, int expandIndex = c_iNoExpand) :
        m_uRightIndex(rightIndex), m_iExpandIndex(expandIndex)
    {
    }
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;

    unsigned m_uRightIndex;
    int m_iExpandIndex;
};

// Equal cells side by side, one for each child, hidden ones included.
class xCUILayouterHorzEqual : public xIUILayouter
{
public:
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;
};

// Rows that wrap at the client width.
class xCUILayouterHorzFlow : public xIUILayouter
{
public:
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;
};

// Columns that wrap at the window's full height.
class xCUILayouterVertFlow : public xIUILayouter
{
public:
    xCInt2 CalcChildrenSize(xCUIWindow& window) const override;
    void LayoutChildren(xCUIWindow& window) const override;
};

extern xCUILayouterHorzMini const g_oLayouterHorzMini;
