// The reflection clipboard: one value copied from an editor (with its label
// and units) and pasted into one or more record subjects, a float converted
// to the target's unit when both units measure the same quantity.
#pragma once

#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Locale/xUnit.h"

class xCRecSubject;

class xCReflectionClipboard
{
public:
    // Empty label and value, no units.
    xCReflectionClipboard() = default;

    void Clear();
    bool IsEmpty() const { return m_oValue.IsEmpty(); }

    // The subject's labels from its root joined by " / ", an owned copy of
    // its own value, and its field's units (none without field).
    void Copy(xCRecSubject const& subject);
    // The units of the given unit, none for null.
    void Copy(xCTStr<char> const& label, xCVariant const& value, xCUnit const* unit);
    void Copy(xCTStr<char> const& label, xCVariant const& value, xCUnitConvert const& units);

    // Writes the value into each writable target (a field that is not
    // read-only and can be set); the others are skipped. Returns how many
    // targets were written.
    unsigned Paste(xCRecSubject const* subjects, unsigned count) const;
    unsigned Paste(xCRecSubject const& subject) const { return Paste(&subject, 1); }
    unsigned Paste(xCTBuffer<xCRecSubject const> const& subjects) const
    {
        return Paste(subjects.GetData(), subjects.GetCount());
    }

    xCTString<char> const& GetLabel() const { return m_sLabel; }
    xCVariant const& GetValue() const { return m_oValue; }
    xCUnitConvert const& GetUnits() const { return m_oUnits; }

private:
    void _SetValue(xCVariant const& value);

    xCTString<char> m_sLabel;
    xCVariant m_oValue;
    xCUnitConvert m_oUnits;
};
