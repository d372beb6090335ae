// The layout element that places a game input display.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dElementDesc.h"

class xCUIGameInputDisplayDesc : public xC2dElementDesc
{
    xMETA_CLASS(xCUIGameInputDisplayDesc, xC2dElementDesc, 208256771);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base's fields, then input id, glyph scale, colour, style name by minor.
    bool Serialize(xISerializer& serializer) override;
    // The input id, else the element's default short name.
    void BuildShortName(xCTString<char>& name) const override;
    void DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                       xCDebugDrawInfo const& info) const override;
    xCUIWindow* Create2dElement(xCUIWindow& parent) override;

    xCTString<char> m_sInputId;
    xCTString<char> m_sTextStyleName;
    float m_fGlyphScale = 1.0f;
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
};
