// The layout element of a nine-part split picture in a split-picture style.
#pragma once

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/xTextStyle.h"
#include "Common/UI/Layouts/xUISplitPictureStyle.h"

// Describes a split picture in a layout: the element holds its own style and an optional style
// name, and each use of the look goes through one lookup that chooses between them.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xCUISplitPictureDesc : public xC2dElementDesc
{
    xMETA_CLASS(xCUISplitPictureDesc, xC2dElementDesc, 191245379);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    // The base's, then the on-screen border from the style.
    void UpdateWindowsRect(xCIntRect const& root) override;

    xCUISplitPictureStyle& GetCurrentSplitPictureStyle();

    // The fallback look, and the place where older inline data ends up on load.
    xCUISplitPictureStyle m_oStyle;
    // When set and found in the style manager, it takes precedence over m_oStyle for the window's
    // look and border.
    xCTString<char> m_sStyleName;
};
