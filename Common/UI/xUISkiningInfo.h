// The skin the window manager owns: the texture "UI.png" windows draw their
// frames from, and the default font of windows without one of their own.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"

class xCFont;
class xCTexture;

class xCUISkiningInfo
{
public:
    xCUISkiningInfo();
    ~xCUISkiningInfo();
    xCUISkiningInfo(xCUISkiningInfo const&) = delete;
    xCUISkiningInfo& operator=(xCUISkiningInfo const&) = delete;

    xCTResourcePtr<xCFont> const& GetFont() const { return m_hFont; }
    void SetFont(xCTResourcePtr<xCFont> const& font) { m_hFont = font; }
    xCTResourcePtr<xCTexture> const& GetUiTexture() const { return m_hUiTexture; }
    void SetUiTexture(xCTResourcePtr<xCTexture> const& texture) { m_hUiTexture = texture; }
    // Releases both.
    void Clear();
    // The pixel size of a check box.
    static int CheckBoxSize() { return 45; }

private:
    xCTResourcePtr<xCFont> m_hFont;
    xCTResourcePtr<xCTexture> m_hUiTexture;
};
