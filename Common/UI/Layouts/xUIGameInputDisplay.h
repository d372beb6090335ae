// The window that shows the keys of one named game input: the glyphs of the
// current atlas, or the keys' short names where it has none; two keys
// overlap diagonally with a "+" between them.
#pragma once

#include "Common/Math/Values/xGfxAlign.h"
#include "Common/UI/xUIWindow.h"

class xCUIGameInputDisplay : public xCUIWindow
{
    xMETA_CLASS(xCUIGameInputDisplay, xCUIWindow, 246714180);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIGameInputDisplay();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    void SetInputId(xCTStr<char> const& id) { m_sInputId = id; }
    xCTString<char> const& GetInputId() const { return m_sInputId; }

    // 0 is automatic: 0.75 of the glyph's height.
    float m_fTextZoom = 0.0f;
    xEGfxAlign::Type m_eVAlign = xEGfxAlign::Center;
    xEGfxAlign::Type m_eHAlign = xEGfxAlign::Center;
    xCColor m_oGlyphColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fGlyphScale = 1.0f;

private:
    xCTString<char> m_sInputId;
};
