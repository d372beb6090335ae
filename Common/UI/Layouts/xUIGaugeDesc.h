// The layout element of a three-layer bar gauge.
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

// Describes a bar gauge in a layout: it keeps three texture references with their handles and
// three colours, and Create2dElement copies the handles and colours to a new gauge window.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xCUIGaugeDesc : public xC2dElementDesc
{
    xMETA_CLASS(xCUIGaugeDesc, xC2dElementDesc, 208256776);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;

    xCTResourceRef<xCTexture> m_arrTextures[3];
    // Filled from the references at the same index on load and on registration, and released on
    // unregistering.
    xCTResourcePtr<xCTexture> m_ahTextures[3];
    // Back, primary and secondary colour, in that order; white stays in place for data older than
    // minor 2.
    xCColor m_aoColors[3] = {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
};
