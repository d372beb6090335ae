// The reflection clipboard: copy, unit conversion and paste.
#include "Common/Basis/Editing/xReflectionClipboard.h"

#include "Common/Basis/Reflection/xMetaField.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Values/xRecSubject.h"

void xCReflectionClipboard::Clear()
{
    m_sLabel = xCTStr<char>();
    m_oValue.Destruct();
    m_oUnits = xCUnitConvert::Null;
}

void xCReflectionClipboard::Copy(xCRecSubject const& subject)
{
    // Emptied first, so the label can't depend on whether ComputeLabelRec appends to the text or
    // replaces it.
    m_sLabel = xCTStr<char>();
    subject.ComputeLabelRec(m_sLabel, " / "_xs);
    _SetValue(subject.GetSubjectValue());
    m_oUnits = subject.GetField() ? subject.GetField()->GetUnitConvert() : xCUnitConvert::Null;
}

void xCReflectionClipboard::Copy(xCTStr<char> const& label, xCVariant const& value, xCUnit const* unit)
{
    // Starts without units and stays so when unit is null.
    xCUnitConvert oUnits;
    if (unit)
        oUnits.Set(*unit);
    Copy(label, value, oUnits);
}

void xCReflectionClipboard::Copy(xCTStr<char> const& label, xCVariant const& value, xCUnitConvert const& units)
{
    m_sLabel = label;
    _SetValue(value);
    m_oUnits = units;
}

void xCReflectionClipboard::_SetValue(xCVariant const& value)
{
    // A subject without value leaves the clipboard without one.
    if (value.IsEmpty())
        m_oValue.Destruct();
    else
        m_oValue.ConstructCopy(value);
}

unsigned xCReflectionClipboard::Paste(xCRecSubject const* subjects, unsigned count) const
{
    // An empty clipboard writes nothing; it does not clear the targets.
    if (!subjects || count == 0 || m_oValue.IsEmpty())
        return 0;
    xCVariant oConverted;
    // Points at the stored value unless a conversion replaces it below. The converted value and
    // its float are declared at this level because the loop still reads them through pValue after
    // the block ends.
    xCVariant const* pValue = &m_oValue;
    float fConverted = 0.0f;
    xIMetaType const* const pFloat = xTGetMetaClassOf<float>();
    // Type and unit are taken from the first subject, and the one resulting value is offered to
    // every target.
    if (subjects[0].GetSubjectValue().GetType() == pFloat && m_oValue.GetType() == pFloat)
    {
        xCUnitConvert const& rTarget = subjects[0].FindFieldUnits();
        // With any other result the number is pasted as it was copied. When the units do match,
        // 1.5 copied in metres reaches a field in centimetres as 150.
        if (m_oUnits.Match(rTarget) == 1)
        {
            fConverted = rTarget.GetComputeUnit()->Convert(*m_oUnits.GetComputeUnit(), *m_oValue.GetPtr<float const>());
            oConverted.Construct(&fConverted, *pFloat, false);
            pValue = &oConverted;
        }
    }
    unsigned uWritten = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        xCRecSubject const& rTarget = subjects[i];
        xIMetaField const* const pField = rTarget.GetField();
        if (!pField || pField->IsReadOnly() || !pField->_CanSetValue())
            continue;
        // A target that refuses the value is not counted and does not stop the rest, so the result
        // can be lower than count.
        if (rTarget.SetValue(*pValue))
            ++uWritten;
    }
    return uWritten;
}
