// The element classes a layout subtree gets by class id: a check box of two
// named parts, a horizontal slider of a cursor over a background and a
// choice list with previous and next arrows.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/UI/Layouts/x2dElementClass.h"
#include "Common/UI/Layouts/x2dElementEvent.h"

class xC2dElementDesc;
class xCUIDesktop;
class xCUIEvent;
class xCUIWindow;
struct xSTime;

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

class xC2dMultiChoiceClass : public xI2dElementClass
{
    xMETA_CLASS(xC2dMultiChoiceClass, xI2dElementClass, 127906164);

public:
    static void StaticConstructor(xCMetaClass& meta);

    ~xC2dMultiChoiceClass() override;

    // Needs the direct children "ENUM_PREV", "ENUM_NEXT" and "VALUE".
    int Attach(xC2dElementDesc& element) override;
    unsigned AddChoice(xCTStr<char> const& text, xUInt32 value);
    // An index out of the choices is refused.
    void SetCurrentChoiceIndex(int index);
    int GetCurrentChoiceIndex() const { return m_iCurrent; }
    void ChangeChoiceText(unsigned index, xCTStr<char> const& text);
    int FindChoiceIndexFromText(xCTStr<char> const& text) const;
    // Empty without a current choice (or with one cleared away).
    xCTStr<char> GetCurrentChoiceText() const;
    void ClearAllChoices();
    // Wrapping steps; nothing without a choice or with only one.
    void OnPrevClick(xC2dElementEvent& event);
    void OnNextClick(xC2dElementEvent& event);

    xC2dElementDesc* m_pPrev = nullptr;
    xC2dElementDesc* m_pNext = nullptr;
    xC2dElementDesc* m_pValue = nullptr;
    xCTVector<xCTString<char>> m_vsChoices;
    xCTVector<xUInt32> m_vuValues;
    int m_iCurrent = -1;
    xCTCall1<xC2dMultiChoiceClass&> m_oOnValueChanged;

private:
    void _ShowCurrent();
    void _Step(int delta);
};

class xC2dScrollableClass : public xI2dElementClass
{
    xMETA_CLASS(xC2dScrollableClass, xI2dElementClass, 140135971);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Leaves the desktop's update calls and unbinds the arrows' windows.
    ~xC2dScrollableClass() override;

    // Needs the direct children "CONTENT", "UP" and "DOWN"; "IF_SCROLL" is
    // optional. The element's window must be on a desktop.
    int Attach(xC2dElementDesc& element) override;
    // Back to the top, with the maximum computed again.
    void OnWindowReplaced() override;
    virtual xCVec2 GetPadDirection() const;
    virtual xInt32 ComputeScrolledContentHeight(xCUIWindow& window) const;

    // Once per frame on the desktop; detaches itself once its windows are gone.
    void Update(xSTime const& time);
    void UpMouseMove(xCUIEvent& event);
    void DownMouseMove(xCUIEvent& event);
    void SetCurrentScroll(float value, bool smooth);
    void RecomputeMaxScroll();
    void UpdateVisiblities();

    float m_fScroll = 0.0f;
    float m_fTargetScroll = 0.0f;
    float m_fMaxScroll = 0.0f;
    float m_fPendingSteps = 0.0f;

private:
    // The windows while they are the parts' own; null after a destruction.
    xCUIWindow* _View() const;
    xCUIWindow* _Part(xC2dElementDesc const* part) const;
    void _Detach();

    xC2dElementDesc* m_pElement = nullptr;
    xC2dElementDesc* m_pIndicator = nullptr;
    xC2dElementDesc* m_pContent = nullptr;
    xC2dElementDesc* m_pUp = nullptr;
    xC2dElementDesc* m_pDown = nullptr;
    xCUIWindow* m_pView = nullptr;
    xCUIWindow* m_pContentWindow = nullptr;
    xCUIDesktop* m_pDesktop = nullptr;
};
