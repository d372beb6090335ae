// A nine-slice picture: the corners keep their size while the edges and
// the middle stretch or repeat over the window.
#pragma once

#include "Common/Math/Values/xUInt2.h"
#include "Common/UI/xUIWindow.h"

class xCUISplitPicture : public xCUIWindow
{
    xMETA_CLASS(xCUISplitPicture, xCUIWindow, 0x0B662A5B);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUISplitPicture();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    // Texture pixels: the end of the top-left corner, the start of the bottom-right one.
    xCInt2 m_i2CornerA;
    xCInt2 m_i2CornerB;
    // Window pixels of the left and right columns, top and bottom rows.
    xCInt2 m_i2Border;
    // 0 lets the drawer choose.
    xCUInt2 m_u2Repeat;
    xCTResourcePtr<xCTexture> m_hTexture;
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
};
