// A textured scroll bar whose cursor the pointer drags: a position from 0
// to 1 and the visible fraction of the content as the cursor's length.
// Horizontal bars draw the vertical art turned by a quarter turn.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/UI/xUIWindow.h"

struct xSScrollDir
{
    enum EType : xUInt32
    {
        Horizontal = 0,
        Vertical = 1,
        Count
    };
    static xCTStr<char> GetLabel(EType value);
};

struct xSScrollBarTexture
{
    enum EType : xUInt32
    {
        Bkg = 0,
        Cursor = 1,
        CursorOver = 2,
        Count
    };
    static xCTStr<char> GetLabel(EType value);
};

class xCUIScrollBar : public xCUIWindow
{
    xMETA_CLASS(xCUIScrollBar, xCUIWindow, 10556647);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIScrollBar();
    ~xCUIScrollBar() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void OnMouseQuit() override;
    void Draw(xCUiDrawer& drawer) override;

    void InitScrollBar(xSScrollDir::EType direction, float ratio, float position);
    // Clamped into [0, 1]; a value event follows.
    void ManualScroll(float delta);
    // In client coordinates.
    xCIntRect ComputeCursorRect() const;
    // The left and top edges are outside, the right and bottom ones inside.
    bool IsOverCursor(xCInt2 const& position) const;

    float m_fPosition = 0.0f;
    float m_fRatio = 0.0f;
    bool m_bOverCursor = false;
    bool m_bDragging = false;
    xInt32 m_aiDragStart[2] = {0, 0};
    float m_fDragStartPosition = 0.0f;
    xSScrollDir::EType m_eDirection = xSScrollDir::Vertical;
    xCTResourcePtr<xCTexture> m_ahTextures[xSScrollBarTexture::Count];
};
