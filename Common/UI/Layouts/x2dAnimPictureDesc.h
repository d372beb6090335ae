// The layout element of an animated picture cut from a sprite grid.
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

// Holds what is needed to cut an animation from a sprite grid and play it: the picture, the grid,
// the frame range, the rate and the tint. The frame fields depend on each other and on the grid,
// so changes should go through the Ui_ setters, which restore their order; a direct write to these
// public fields skips that.
class xCFont;
class xCRscEvent;
class xCTexture;
class xCUIEvent;

class xC2dAnimPictureDesc : public xC2dElementDesc
{
    xMETA_CLASS(xC2dAnimPictureDesc, xC2dElementDesc, 126647341);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    // One cell of the grid.
    float GetDefaultAspectRatio() const override;
    // The identifier, else the picture's file name, else the class label.
    void BuildShortName(xCTString<char>& name) const override;

    xCTResourceRef<xCTexture> const& Ui_GetPic() const { return m_rrPicture; }
    void Ui_SetPic(xCTResourceRef<xCTexture> const& picture);
    xCUInt2 const& Ui_GetGridSize() const { return m_u2GridSize; }
    // The frames are kept inside the new grid.
    void Ui_SetGridSize(xCUInt2 const& size);
    unsigned Ui_GetDebugFrame() const { return m_uDebugFrame; }
    void Ui_SetDebugFrame(unsigned frame);
    unsigned Ui_GetStartFrame() const { return m_uStartFrame; }
    void Ui_SetStartFrame(unsigned frame);
    unsigned Ui_GetStartLoopFrame() const { return m_uStartLoopFrame; }
    void Ui_SetStartLoopFrame(unsigned frame);
    unsigned Ui_GetEndFrame() const { return m_uEndFrame; }
    void Ui_SetEndFrame(unsigned frame);

    // The reference is what gets saved; the handle below is requested from it and must be renewed
    // when it changes.
    xCTResourceRef<xCTexture> m_rrPicture;
    xCTResourcePtr<xCTexture> m_hPicture;
    // Columns, then rows.
    xCUInt2 m_u2GridSize{4, 4};
    // Limited only when it is set, against the end frame of that moment.
    unsigned m_uDebugFrame = 0;
    unsigned m_uStartFrame = 0;
    // Lies between the start and end frames; data too old to contain it gets the start frame.
    unsigned m_uStartLoopFrame = 0;
    unsigned m_uEndFrame = 0;
    float m_fFps = 12.0f;
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Becomes the window's hittable flag when the window is built.
    bool m_bReceiveMouseEvents = false;

private:
    // 0 <= start <= start loop <= end <= last cell.
    void _KeepFramesInGrid();
};
