// The element classes a layout subtree gets by class id: a check box of two
// named parts and a horizontal slider of a cursor over a background.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/UI/Layouts/x2dElementClass.h"
#include "Common/UI/Layouts/x2dElementEvent.h"

class xC2dElementDesc;

class xC2dCheckboxClass : public xI2dElementClass
{
    xMETA_CLASS(xC2dCheckboxClass, xI2dElementClass, 127903782);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Unbinds its parts, so no press reaches a freed class.
    ~xC2dCheckboxClass() override;

    // Needs the direct children "CHECKBOX_ON" and "CHECKBOX_OFF".
    int Attach(xC2dElementDesc& element) override;
    // A press on the shown part shows the other one and reports the change.
    void OnCheckOn(xC2dElementEvent& event);
    void OnCheckOff(xC2dElementEvent& event);
    // Shows the parts without reporting.
    void SetCurrentValue(bool on);
    bool GetCurrentValue() const;

    xC2dElementDesc* m_pOn = nullptr;
    xC2dElementDesc* m_pOff = nullptr;
    xCTCall1<xC2dCheckboxClass&> m_oOnValueChanged;

private:
    void _Switch(xC2dElementDesc* hide, xC2dElementDesc* show);
};

class xC2dSliderClass : public xI2dElementClass
{
    xMETA_CLASS(xC2dSliderClass, xI2dElementClass, 127905543);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Unbinds its parts, so no press reaches a freed class.
    ~xC2dSliderClass() override;

    // Needs "SL_MOUSE_ZONE" and "SL_CURSORBG" below the element and
    // "SL_CURSOR" below the background; "SL_LESS" anywhere below and
    // "SL_MORE" directly below are optional.
    int Attach(xC2dElementDesc& element) override;
    void OnCursorBackClick(xC2dElementEvent& event);
    void OnLessClick(xC2dElementEvent& event);
    void OnMoreClick(xC2dElementEvent& event);
    // Stored and shown as given, without reporting.
    void SetCurrentValue(float value);
    float GetCurrentValue() const { return m_fValue; }

    xC2dElementDesc* m_pCursor = nullptr;
    xC2dElementDesc* m_pCursorBack = nullptr;
    xC2dElementDesc* m_pMouseZone = nullptr;
    xC2dElementDesc* m_pElement = nullptr;
    xCTCall1<xC2dSliderClass&> m_oOnValueChanged;
    float m_fValue = 0.0f;
    float m_fStep = 0.1f;

private:
    void _SetAndReport(float value);
};
