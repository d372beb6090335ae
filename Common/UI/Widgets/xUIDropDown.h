// The editor's drop-down list: a one-line window showing the selected entry
// that drops a pop-up menu of its entries when pressed; choosing one selects
// it with a final value change. An embedded edit field allows a free text.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/xUIWindow.h"
#include "Common/UI/xUiCall.h"

class xCTexture;
class xCUIEdit;
class xCUIMenuEvent;

// One entry of a value list as the property editor offers it to a drop-down.
struct xSDropDownValuesUiHandlerEntry
{
    xCTString<char> m_sLabel;
    xCTString<char> m_sHelp;
    xCTResourcePtr<xCTexture> m_hIcon;
    unsigned m_uIndent = 0;
    xCColor m_oColor = xColors::Black;
};

struct xSUiDropDownEntry
{
    xSUiDropDownEntry() = default;
    xSUiDropDownEntry(int value, xCTStr<char> const& label, xCTStr<char> const& help) { Set(value, label, help); }
    xSUiDropDownEntry(int value, xCTStr<char> const& label, xCTStr<char> const& help,
                      xCTResourcePtr<xCTexture> const& icon)
    {
        Set(value, label, help, icon);
    }

    void Set(int value, xCTStr<char> const& label, xCTStr<char> const& help)
    {
        Set(value, label, help, xCTResourcePtr<xCTexture>());
    }
    void Set(int value, xCTStr<char> const& label, xCTStr<char> const& help, xCTResourcePtr<xCTexture> const& icon)
    {
        m_iValue = value;
        m_sLabel = label;
        m_sHelp = help;
        m_hIcon = icon;
        m_uIndent = 0;
        m_oColor = xColors::Black;
    }
    // Label, help, icon, indent and colour of the value-list entry.
    void Set(int value, xSDropDownValuesUiHandlerEntry const& entry)
    {
        m_iValue = value;
        m_sLabel = entry.m_sLabel;
        m_sHelp = entry.m_sHelp;
        m_hIcon = entry.m_hIcon;
        m_uIndent = entry.m_uIndent;
        m_oColor = entry.m_oColor;
    }
    // The help, or the label when there is none.
    xCTStr<char> const& GetHelpOrLabel() const { return m_sHelp.IsEmpty() ? m_sLabel : m_sHelp; }

    int m_iValue = 0;
    xCTString<char> m_sLabel;
    xCTString<char> m_sHelp;
    xCTResourcePtr<xCTexture> m_hIcon;
    unsigned m_uIndent = 0;
    xCColor m_oColor = xColors::Black;
};

class xCUIDropDown : public xCUIWindow
{
    xMETA_CLASS(xCUIDropDown, xCUIWindow, 5760);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr int c_iNoSelection = -16;

    xCUIDropDown();
    ~xCUIDropDown() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;

    // Each returns the new entry's index.
    unsigned AddEntry(xCTStr<char> const& label, int value, xCTResourcePtr<xCTexture> const& icon, unsigned indent,
                      xCTStr<char> const& help);
    // Labelled with the value as a decimal integer.
    unsigned AddEntry(int value, xCTResourcePtr<xCTexture> const& icon, unsigned indent, xCTStr<char> const& help);
    unsigned AddEntry(xSUiDropDownEntry const& entry);
    unsigned AddEntry(int value, xSDropDownValuesUiHandlerEntry const& entry);
    void ClearEntries();
    void ClearSelectedValue();
    unsigned GetEntryCount() const { return m_voEntries.GetCount(); }
    xSUiDropDownEntry const& GetEntry(unsigned index) const { return m_voEntries[index]; }

    // An index, value or label that no entry holds changes nothing (logged).
    void SetSelectedIndex(unsigned index);
    void SetSelectedValue(int value);
    void SetSelectedLabel(xCTStr<char> const& label);
    int GetSelectedIndex() const { return m_iSelected; }
    // Null without a valid selection.
    xSUiDropDownEntry const* GetSelectedEntry() const;
    bool ContainsLabel(xCTStr<char> const& label) const { return FindLabelIndex(label) >= 0; }
    int FindLabelIndex(xCTStr<char> const& label) const;
    void SortItemsByLabel();

    void DropDown();
    bool IsDropped() const { return m_bDropped; }
    void SetAllowFreeEdition(bool allow);
    xCUIEdit* GetEmbeddedEdit() const { return m_pEdit; }
    void SetTitle(xCTStr<char> const& title) override;

    void OnOptionPressed(xCUIMenuEvent& event);
    void OnMenuClosed(xCUIEvent& event);
    void OnEmbedEditValueChanged(xCUIValueEvent& event);
    void OnEmbedEditPaint(xCUIPaintEvent& event);
    void OnMouseOver(xCInt2 const& position, xCUIMouseBtnStatus const& status) override;
    void Draw(xCUiDrawer& drawer) override;
    // The widest entry as the minimum, one line high; a self-sizing drop-down takes it at once.
    void RecalcMinClientSize() override;

    // Called each time the list is about to drop; the owner may refill it here.
    xCTUiCall<xCUIEvent&> m_oOnBeforeDrop;

private:
    xInt32 _GetLineHeight() const;

    int m_iSelected = c_iNoSelection;
    bool m_bDropped = false;
    xCTVector<xSUiDropDownEntry> m_voEntries;
    xCTResourcePtr<xCTexture> m_hButton;
    bool m_bAllowFreeEdition = false;
    xCUIEdit* m_pEdit = nullptr;
};
