// The layout element of a textured scroll bar.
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

// Declares the scroll bar element, which pairs three saved texture references with three handles
// by index. The handles follow the references through loading, registering and
// Ui_SetScrollTexture, which is the way to change a texture while registered.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xC2dScrollBarDesc : public xC2dElementDesc
{
    xMETA_CLASS(xC2dScrollBarDesc, xC2dElementDesc, 200243872);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;

    xCTResourceRef<xCTexture> const& Ui_GetScrollTexture(unsigned index) const;
    void Ui_SetScrollTexture(xCTResourceRef<xCTexture> const& texture, unsigned index);

    // The index is shared by reference, handle and the slot of the created bar, so the order must
    // not change.
    xCTResourceRef<xCTexture> m_arrTextures[3];
    xCTResourcePtr<xCTexture> m_ahTextures[3];
    // Saved with the textures; 1 is vertical and other values are horizontal.
    xInt32 m_i32Orientation = 1;
    // Not stored.
    float m_fThumbFraction = 0.1f;
};
