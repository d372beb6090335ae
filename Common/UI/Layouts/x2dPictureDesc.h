// The layout element of a still picture, with its aspect ratio.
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

// Declares the picture element, whose saved state is the texture reference, the UVs, the colour,
// the mouse flag and the ratio. The handle is not saved: it is requested from the reference and
// released on unregistering. The ratio is kept as a value so that GetDefaultAspectRatio needs no
// loaded texture.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xC2dPictureDesc : public xC2dElementDesc
{
    xMETA_CLASS(xC2dPictureDesc, xC2dElementDesc, 126637343);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    float GetDefaultAspectRatio() const override { return m_fDefaultAspectRatio; }
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    void BuildShortName(xCTString<char>& name) const override;
    // Width over height of the loaded picture, else 1.
    void _RefreshPictureRatio();

    xCTResourceRef<xCTexture> m_rrPicture;
    xCTResourcePtr<xCTexture> m_hPicture;
    // Top left and size as fractions of the texture; Create2dElement turns them into pixels.
    xCFloatRect m_oUvs = xCFloatRect::Unit;
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_bReceiveMouseEvents = false;
    // After changing the picture by hand, call _RefreshPictureRatio to bring this in line.
    float m_fDefaultAspectRatio = 1.0f;
};
