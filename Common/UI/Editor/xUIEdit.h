// The editor's text field: its text is its title, edited through a text
// selection by typed ASCII, deletions and caret keys, with an undo stack, an
// optional clear button, a display text shown while unfocused and a larger
// editor opened by double click. Edits raise non-final value events; the loss
// of the focus (Return hands it to the parent) validates with a final one.
// The number field reads its text on validation and can be dragged.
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
    // Earlier texts kept for undo, the current one included.
    static constexpr unsigned c_uUndoDepth = 20;
    // Two presses closer than this, in any fields, select the whole text.
    static constexpr float c_fDoublePressDelay = 0.2f;

    xCUIEdit();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void OnKeyEvent(xCUIKeyEvent& event) override;
    void OnMouseEvent(xCUIEvent& event) override;
    void OnFocus() override;
    void OnFocusLost(xCUIWindow* next) override;
    void RecalcMinClientSize() override;
    // Moves the caret to the end, selecting nothing.
    void SetTitle(xCTStr<char> const& title) override;
    void Draw(xCUiDrawer& drawer) override;

    xCUITextSelection& GrabSelection() { return m_oSelection; }
    void SelectAll() { m_oSelection.SelectAll(); }
    // Editable, and neither the field nor an ancestor disabled.
    bool GetEditEnabled() const { return m_bEditable && IsEnabledRecursive(); }
    // Sends the final value event for the current text.
    void Commit() { _ContentModifiedValidated(); }

    void SetMultiLine(bool on) { m_bMultiLine = on; }
    bool IsMultiLine() const { return m_bMultiLine; }
    bool IsModified() const { return m_bModified; }
    void SetSelectAllOnFocus(bool on) { m_bSelectAllOnFocus = on; }
    void SetClearButton(bool on) { m_bClearButton = on; }
    bool HasClearButton() const { return m_bClearButton; }
    void SetEditorOnDoubleClick(bool on) { m_bEditorOnDoubleClick = on; }
    void SetDisplayText(xCTStr<char> const& text) { m_sDisplayText = text; }
    xCTString<char> const& GetDisplayText() const { return m_sDisplayText; }
    void SetDisplayTextColor(xCColor const& colour) { m_oDisplayTextColor = colour; }
    void SetEditable(bool on) { m_bEditable = on; }
    xCTVector<xCTString<char>> const& GetUndoStack() const { return m_vsUndo; }

    void _DrawEditControl(xCUiDrawer& drawer, bool withFrame);
    void _HandleEditKeyEvent(xCUIKeyEvent& event);
    void _HandleEditMouseEvent(xCUIEvent& event);
    void _ContentModifiedUnvalidated(bool keepUndo);
    void _ContentModifiedValidated();
    void _AddToUndoStack();
    void _ClearUndoStack() { m_vsUndo.Clear(); }
    void _Undo();
    // There is no clipboard here.
    void _CutToClipboard() {}
    void _CopyToClipboard() {}
    void _PasteFromClipboard() {}

protected:
    // Called before the final event; a derived field may mend the text here.
    virtual void _OnCommit() {}

    xCColor m_oDisplayTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    xCUITextSelection m_oSelection;
    bool m_bMultiLine = false;
    bool m_bModified = false;
    bool m_bSelectAllOnFocus = true;
    bool m_bClearButton = false;
    bool m_bEditorOnDoubleClick = true;
    xCTResourcePtr<xCTexture> m_hClearIcon;
    xCTString<char> m_sDisplayText;
    xCTVector<xCTString<char>> m_vsUndo;
    bool m_bEditable = true;

    static float ms_fLastPressTime;
};

// The larger editor a double click opens: a multi-line copy of the field and
// "Ok", which writes the text back.
class xCUIEditWnd : public xCUIWindow
{
public:
    xCUIEditWnd() = default;

    void Build(xCUIEdit& source);
    void OkClick(xCUIEvent& event);
    xCUIEdit* GetInnerEdit() const { return m_pInner; }

private:
    xCUIEdit* m_pInner = nullptr;
    xCUIEdit* m_pSource = nullptr;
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
    // Each pixel of drag adds 1 (else 0.05, 0.01 with Shift, 1 with Ctrl).
    void SetWholeSteps(bool on) { m_bWholeSteps = on; }
    bool IsDragging() const { return m_bDragging; }

    void OnMouseEvent(xCUIEvent& event) override;

protected:
    void _OnCommit() override;

private:
    void _ShowValue();

    xCInt2 m_i2LastPointer;
    bool m_bDragging = false;
    bool m_bMoved = false;
    bool m_bWholeSteps = false;
    float m_fValue = 0.0f;
    float m_fMin = -1.0e9f;
    float m_fMax = 1.0e9f;
    bool m_bInteger = false;
    bool m_bLastParsed = true;
};
