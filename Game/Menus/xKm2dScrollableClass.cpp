// The game's scrollable element.
#include "Game/Menus/xKm2dScrollableClass.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/xUILabel.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmInputs.h"

// Gives the base scrollable its scroll direction from the pad and its content height, measured on
// a text label that is searched for at any depth below the window.
xREGISTER_CLASS(xCKm2dScrollableClass);

void xCKm2dScrollableClass::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("KM scrollable"_xs).Version(1, 0);
}

xCVec2 xCKm2dScrollableClass::GetPadDirection() const
{
    xCVec2 const vDirection = xKmGetPadDirection(0.2f);
    return xCVec2(-vDirection.m_fX, -vDirection.m_fY);
}

xInt32 xCKm2dScrollableClass::ComputeScrolledContentHeight(xCUIWindow& window) const
{
    xCUIWindow* const pText = window.FindChildByIdentifierRec(xKmPanelIds::Text);
    // The class must match exactly, which makes the static_cast below valid; a class derived from
    // the label gives 0 too.
    if (!pText || pText->GetMetaClass() != xTGetMetaClassOf<xCUILabel>())
        return 0;
    return static_cast<xCUILabel*>(pText)->ComputeHeightFromWrappedText() + pText->GetPosition().m_iY;
}
