// The plain container used with layouters: no frame of its own, and when it
// is not hittable it lets the pointer through where no child is.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCUILayoutWindow : public xCUIWindow
{
    xMETA_CLASS(xCUILayoutWindow, xCUIWindow, 5736);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUILayoutWindow();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    bool HitTest(xCInt2 const& position) const override;
    void Draw(xCUiDrawer&) override {}
};
