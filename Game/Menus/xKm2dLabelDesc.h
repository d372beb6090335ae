// The game's layout label: the text wrapped in its box, drawn over a soft
// nine-slice background sized to the text.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Game/App/xKmClassTable.h"

class xCFont;
class xCTexture;
class xCUIPaintEvent;

class xCKm2dLabelDesc : public xC2dLabelDesc
{
    xMETA_CLASS(xCKm2dLabelDesc, xC2dLabelDesc, xKmClassId("xCKm2dLabelDesc"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKm2dLabelDesc();

    // The base label, then texture, blur, alpha and height offset.
    bool Serialize(xISerializer& serializer) override;
    // The label of the base, painted by OnLabelPaint.
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;
    void OnLabelPaint(xCUIPaintEvent& event);

    xCTResourceRef<xCTexture> m_oBgTexture;
    // Fractions of the desktop width.
    float m_fTextureBlurSize = 0.085f;
    float m_fTextureHeightOffset = 0.15f;
    float m_fTextureAlpha = 0.85f;

private:
    void _RequestTexture(xCRscRequest const& request);
    // The label's text wrapped to the width, kept while text, width, scale and font stay.
    xCTStr<char> _Wrap(xCTStr<char> const& text, xCFont const& font, xInt32 width, float scale);

    xCTResourcePtr<xCTexture> m_hBgTexture;
    xCTString<char> m_sWrapSource;
    xCTString<char> m_sWrapped;
    xInt32 m_iWrapWidth = -1;
    float m_fWrapScale = 0.0f;
    xCFont const* m_pWrapFont = nullptr;
};
