// The look of a nine-part split picture: texture, source border in texels,
// on-screen border as fractions, tile counts of the middle parts and tint.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/UI/Layouts/x2dElemCoord.h"
#include "Common/UI/Layouts/x2dElementStyle.h"

class xCTexture;
class xCUISplitPicture;

class xCUISplitPictureStyle : public xI2dElementStyle
{
    xMETA_CLASS(xCUISplitPictureStyle, xI2dElementStyle, 191245370);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // Texture, splits, tiles and tint onto the picture.
    void ApplyTo(xCUISplitPicture& picture) const;
    // The on-screen border for an element of that size.
    xCInt2 ComputeBorder(xCIntRect const& root, xCIntRect const& element) const;

    xCTResourceRef<xCTexture> m_rrTexture;
    xCTResourcePtr<xCTexture> m_hTexture;
    xCInt2 m_i2SourceBorder;
    xC2dElemCoord m_oBorder;
    xCUInt2 m_u2Tiles{1, 1};
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
};
