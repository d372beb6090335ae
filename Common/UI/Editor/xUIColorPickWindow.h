// The editor's modal colour picker: a 256 × 256 gradient, a main slider (hue
// or lightness), an alpha slider, a palette, hexadecimal, alpha and
// multiplier fields, a preview and "Ok" and "Cancel". The result callback
// sees every change (final false) and the closing (final true). The colour
// zone shows one colour, over a checkerboard when it is transparent.
#pragma once

#include "Common/UI/xUIWindow.h"

class xCTexture;
class xCUIEdit;
class xCUIPicture;
class xCUISpinner;

class xCUIColorZoneWindow : public xCUIWindow
{
    xMETA_CLASS(xCUIColorZoneWindow, xCUIWindow, 5467);

public:
    xCUIColorZoneWindow();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    // The children are not drawn.
    void DrawWithChildren(xCUiDrawer& drawer) override;

    void SetColor(xCColor const& colour) { m_oColor = colour; }
    xCColor const& GetColor() const { return m_oColor; }

private:
    xCColor m_oColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class xCColorPickWindow : public xCUIWindow
{
    xMETA_CLASS(xCColorPickWindow, xCUIWindow, 5729);

public:
    static constexpr xInt32 c_iGradient = 256;
    static constexpr xInt32 c_iPaletteGreys = 17;
    static constexpr xInt32 c_iPaletteHues = 16;

    xCColorPickWindow();
    ~xCColorPickWindow() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    void SetInitialColor(xCColor const& colour);
    xCColor const& GetInitialColor() const { return m_oInitialColor; }
    void SetCurrentColor(xCColor const& colour, bool cursors, bool notify);
    xCColor const& GetCurrentColor() const { return m_oCurrentColor; }
    // The current colour's red, green and blue times the multiplier.
    xCColor GetFinalCurrentColor() const;
    float GetMultiplier() const { return m_fMultiplier; }
    void ReplaceCursors(xCColor const& colour);
    void RecomputeColorPalette(float value);
    void SetHueMode(bool hue) { m_bHueMode = hue; }
    bool IsHueMode() const { return m_bHueMode; }
    float GetHue() const { return m_fHue; }
    float GetSaturation() const { return m_fSaturation; }
    float GetLightness() const { return m_fLightness; }

    // Standard RGB to HSL; a grey gets hue and saturation 0.
    static void ComputeHsl(xCColor const& colour, float& hue, float& saturation, float& lightness);

    void OnMouseOnColorGradient(xCUIEvent& event);
    void OnMouseOnMainSlider(xCUIEvent& event);
    void OnMouseOnAlphaSlider(xCUIEvent& event);
    void OnMouseOnColorPalette(xCUIEvent& event);
    void OnEditValueChanged(xCUIValueEvent& event);
    void OnEditAlphaValueChanged(xCUIValueEvent& event);
    void OnEditMultiplierValueChanged(xCUIValueEvent& event);
    void OnOk(xCUIEvent& event);
    void OnCancel(xCUIEvent& event);
    void OnWinPick(xCUIEvent&) {}

    xCUIPicture* GetGradient() const { return m_pGradient; }
    xCUIPicture* GetMainSlider() const { return m_pMainSlider; }
    xCUIPicture* GetAlphaSlider() const { return m_pAlphaSlider; }
    xCUIPicture* GetHorizontalLine() const { return m_pHorzLine; }
    xCUIPicture* GetVerticalLine() const { return m_pVertLine; }
    xCUIPicture* GetMainMark() const { return m_pMainMark; }
    xCUIPicture* GetAlphaMark() const { return m_pAlphaMark; }
    xCUIColorZoneWindow* GetPreviewZone() const { return m_pCurrentZone; }
    // Row 0: 17 greys; rows 1 and 2: 16 hues at lightness 0.5 and 0.25.
    xCUIColorZoneWindow* GetPaletteZone(xInt32 row, xInt32 index) const;
    xCUIEdit* GetHexaField() const { return m_pHexa; }
    xCUISpinner* GetAlphaField() const { return m_pAlpha; }
    xCUISpinner* GetMultiplierField() const { return m_pMultiplier; }
    xCTResourcePtr<xCTexture> const& GetGradientTexture() const { return m_hGradient; }

    xCTCall1<xCUIValueEvent&> m_oOnResult;

private:
    xCInt2 _Margin() const { return xCInt2(m_oInnerMargin.m_i32Left, m_oInnerMargin.m_i32Top); }
    // The press, the capture and the drag flag; true while a drag step applies.
    bool _DragStep(xCUIEvent& event, bool& dragging, xCInt2& clamped);
    void _Notify(bool final);
    void _Close(xCUIEvent& event);

    float m_fHue = 0.0f;
    float m_fSaturation = 0.0f;
    float m_fLightness = 1.0f;
    xCColor m_oInitialColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_oCurrentColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_fMultiplier = 1.0f;
    xCUIColorZoneWindow* m_pWhiteZone = nullptr;
    xCUIColorZoneWindow* m_pCurrentZone = nullptr;
    xCTResourcePtr<xCTexture> m_hCursor;
    xCTResourcePtr<xCTexture> m_hGradient;
    xCTResourcePtr<xCTexture> m_hMainSlider;
    xCTResourcePtr<xCTexture> m_hAlphaSlider;
    xCUIPicture* m_pGradient = nullptr;
    xCUIPicture* m_pMainSlider = nullptr;
    xCUIPicture* m_pAlphaSlider = nullptr;
    xCUIPicture* m_pHorzLine = nullptr;
    xCUIPicture* m_pVertLine = nullptr;
    xCUIPicture* m_pMainMark = nullptr;
    xCUIPicture* m_pAlphaMark = nullptr;
    xCUIEdit* m_pHexa = nullptr;
    xCUISpinner* m_pAlpha = nullptr;
    xCUISpinner* m_pMultiplier = nullptr;
    xCUIColorZoneWindow* m_apPalette[3][c_iPaletteGreys] = {};
    bool m_bDragAlpha = false;
    bool m_bDragMain = false;
    bool m_bDragGradient = false;
    bool m_bHueMode = true;
};
