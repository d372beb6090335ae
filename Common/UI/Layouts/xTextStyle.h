// The look of a label's text: font, colour, line height as a fraction of
// the root height, justification and alignments.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dElementStyle.h"

class xCFont;

class xCTextStyle : public xI2dElementStyle
{
    xMETA_CLASS(xCTextStyle, xI2dElementStyle, 184037338);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;

    // The loaded font, else the render module's default one (null without a module).
    xCFont const* _GetFont() const;
    xCTResourcePtr<xCFont> _GetFontPtr() const;
    // Root height × text size ÷ the font's line height; 0 when the line
    // height is not between 0.01 and 1000.
    float ComputeTextZoom(xInt32 rootHeight) const;

    xCTResourceRef<xCFont> m_rrFont;
    xCTResourcePtr<xCFont> m_hFont;
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fTextSize = 1.0f / 72.0f;
    bool m_bJustify = false;
    unsigned m_uHAlign = 1;
    unsigned m_uVAlign = 1;
};
