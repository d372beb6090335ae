// Editors of colour and float ramps: a band area that shows the ramp above a
// 10-pixel key strip where keys are picked, dragged, inserted (right press)
// and deleted. The keys at exactly 0 and 1 never move nor go away. Every
// accepted change raises the value-changed event and EditedValueChanged.
#pragma once

#include "Common/Math/Curves/xRamp.h"
#include "Common/UI/xUIWindow.h"

#include <cfloat>

class xCColorPickWindow;
class xCUIMenuEvent;
class xCUISpinner;

template <class T>
class xCTUiRamp : public xCUIWindow
{
public:
    using xTRamp = T;
    using xTValue = decltype(T().EvalAt(0.0f));
    // The strip under the band area where the keys are drawn and edited.
    static constexpr xInt32 c_iKeyStrip = 10;

    xCTUiRamp();

    // Slots after the window's.
    virtual void EditCurrent() {}
    virtual void EditedValueChanged() {}

    void OnKeyEvent(xCUIKeyEvent& event) override;
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;

    void SetDisplayed(T const& ramp);
    T const& GetDisplayed() const { return m_oDisplayed; }
    bool HasSelectedVal() const { return m_fSelected != FLT_MAX; }
    float GetSelectedVal() const { return m_fSelected; }
    void _SetSelectedVal(float time) { m_fSelected = time; }
    bool IsDragging() const { return m_bDragging; }

    // The context menu's entries: nothing is transferred.
    void MenuCopyValues(xCUIMenuEvent&) {}
    void MenuPasteValues(xCUIMenuEvent&) {}

    void DrawBg(xCUiDrawer& drawer, bool banded);

protected:
    // The value-changed event, then EditedValueChanged.
    void _NotifyChanged(bool final);
    // A drag never hops over a neighbour: the keys keep their order.
    bool _PassesAKey(float from, float to) const;
    float _KeyX(xCUiDrawer const& drawer, float time) const;

    T m_oDisplayed;
    xCInt2 m_i2DragAnchor;
    bool m_bDragging = false;
    float m_fSelected = FLT_MAX;
};

extern template class xCTUiRamp<xCColorRamp>;
extern template class xCTUiRamp<xCFloatRamp>;

class xCUIColorRamp : public xCTUiRamp<xCColorRamp>
{
    xMETA_CLASS(xCUIColorRamp, xCUIWindow, 0x020D7932);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIColorRamp() = default;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;
    void EditCurrent() override;
    void OnDestroying() override;

    void OnColorPicked(xCUIValueEvent& event);
    void OnColorPickerDestroying(xCUIEvent& event);
    xCColorPickWindow* GetPicker() const { return m_pPicker; }

private:
    xCColorPickWindow* m_pPicker = nullptr;
};

class xCUIFloatRamp : public xCTUiRamp<xCFloatRamp>
{
    xMETA_CLASS(xCUIFloatRamp, xCUIWindow, 0x022BC4D5);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIFloatRamp() = default;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;
    void EditCurrent() override;
    void EditedValueChanged() override;
    void OnDestroying() override;

    void OnEditedValueChanged(xCUIValueEvent& event);
    void OnEditedFocusChanged(xCUIFocusEvent& event);
    void OnEditedKey(xCUIKeyEvent& event);
    void OnSpinnerDestroying(xCUIEvent& event);

    float GetRangeMax() const { return m_fMax; }
    float GetRangeMin() const { return m_fMin; }
    xCUISpinner* GetSpinner() const { return m_pSpinner; }
    // The curve point of a key in client coordinates offset by the origin.
    xCVec2 _CurvePoint(xCInt2 const& origin, float time, float value) const;

private:
    void _ReleaseSpinner();

    float m_fMax = 1.0f;
    float m_fMin = 0.0f;
    xCUISpinner* m_pSpinner = nullptr;
};
