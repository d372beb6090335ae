// A single-line text field: its text is its title, edited through a text
// selection by typed characters, deletions and caret keys. Return and the
// loss of the focus commit the text with a final value event; a tab hands
// the focus on through the parent's tab request.
#pragma once

#include "Common/UI/Editor/xUITextSelection.h"
#include "Common/UI/xUIWindow.h"

class xCUIEdit : public xCUIWindow
{
    xMETA_CLASS(xCUIEdit, xCUIWindow, 5769);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr char c_cTab = 9;
    static constexpr char c_cReturn = 13;

    xCUIEdit();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnKeyEvent(xCUIKeyEvent& event) override;
    void OnFocusLost(xCUIWindow* next) override;
    void RecalcMinClientSize() override;
    void SetTitle(xCTStr<char> const& title) override;
    void Draw(xCUiDrawer& drawer) override;

    xCUITextSelection& GrabSelection() { return m_oSelection; }
    // Sends the final value event for the current text.
    void Commit();

protected:
    // Called before the final event; a derived field may mend the text here.
    virtual void _OnCommit() {}
    // A non-final value event after each change of the text.
    void _NotifyEdited();

    xCUITextSelection m_oSelection;
    bool m_bEdited = false;
};

// A field for a number: committing reads the text; a text that does not read
// as a number, or one outside the range, gives back the last good value.
class xCUISpinner : public xCUIEdit
{
    xMETA_CLASS(xCUISpinner, xCUIEdit, 5770);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUISpinner();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    void SetRange(float min, float max);
    float GetMin() const { return m_fMin; }
    float GetMax() const { return m_fMax; }
    // Whole numbers show no decimals.
    void SetInteger(bool on) { m_bInteger = on; }
    bool IsInteger() const { return m_bInteger; }
    // Clamped to the range; the text shows the value.
    void SetValue(float value);
    float GetValue() const { return m_fValue; }
    // Whether the text of the last commit read as a finite number.
    bool GetLastCommitParsed() const { return m_bLastParsed; }

protected:
    void _OnCommit() override;

private:
    void _ShowValue();

    float m_fValue = 0.0f;
    float m_fMin = -1.0e9f;
    float m_fMax = 1.0e9f;
    bool m_bInteger = false;
    bool m_bLastParsed = true;
};
