// The game's scrollable element: scrolled by the pad with both axes turned
// over, and as tall as the wrapped text of its "PANEL_TEXT" label.
#pragma once

#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Game/App/xKmClassTable.h"

class xCKm2dScrollableClass : public xC2dScrollableClass
{
    xMETA_CLASS(xCKm2dScrollableClass, xC2dScrollableClass, xKmClassId("xCKm2dScrollableClass"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The pad direction beyond 0.2, negated.
    xCVec2 GetPadDirection() const override;
    // The "PANEL_TEXT" label's wrapped height plus its top; 0 without exactly a label.
    xInt32 ComputeScrolledContentHeight(xCUIWindow& window) const override;
};
