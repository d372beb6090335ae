// The layout element of a circular gauge with its colour ramp.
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

// Describes a circular gauge in a layout: loading and game registration turn its two texture
// references into handles, and Create2dElement passes the handles and the colour ramp to a new
// gauge window.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xCUICircularGaugeDesc : public xC2dElementDesc
{
    xMETA_CLASS(xCUICircularGaugeDesc, xC2dElementDesc, 216662160);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUICircularGaugeDesc();

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;

    xCTResourceRef<xCTexture> m_arrTextures[2];
    // Runtime handles, matched by index to the references above; an empty reference requests
    // nothing.
    xCTResourcePtr<xCTexture> m_ahTextures[2];
    // Not stored; the gauge's mirrored flag.
    bool m_bDraw = true;
    // The constructor puts white keys at 0 and 1, so both ends exist before anything is loaded.
    xCColorRamp m_oColorRamp;
};
