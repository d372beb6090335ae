// The shared level-check helpers of object references.
#include "Common/Game/Logic/xGoPtrCheck.h"

#include "Common/Basis/Reflection/xMetaType.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Strings/xStringFormat.h"

// Gives holders of object references common warnings, labels and validity verdicts. An empty
// reference gets its own warning, and any other goes on to the not-found check. xCGoMemberCheck
// adds a prefix and label to its entries, and its CheckTarget decides whether the caller goes on
// to judge the member.
void xWarnIfGoPtrEmptyOrNotFound(xCGameReport& report, xIGoPtr const& reference, xCTStr<char> const& prefix,
                                 unsigned int id, xIGameAtom const* source)
{
    if (!reference.IsEmpty())
    {
        xWarnIfGoPtrNotFound(report, reference, prefix, id, source);
        return;
    }
    xCTString<char> sText(prefix);
    sText.AddStr(": Pointer ("_xs);
    if (xIMetaType const* const pType = reference.GetTargetType())
        sText.AddStr(pType->GetLabel());
    sText.AddStr("): "_xs);
    reference.Format(sText);
    sText.AddStr(" is empty"_xs);
    report.AddEntry(xSGameReportLevel::eWarning, sText, id, source);
}

bool xGoPtrIsValid(xIGoPtr const& reference)
{
    if (reference.IsEmpty())
        return true;
    // Scene references, and other non-level ones whose context is not loaded, pass without a
    // look-up. A level reference is not excused here: it must resolve or name a global.
    if (!reference.IsContextLevel() && (reference.IsContextScene() || !reference.IsContextLoaded()))
        return true;
    return reference.TestResolve() != nullptr || xGoPtrIsGlobal(reference, nullptr);
}

void xAppendGoPtrLabel(xIGoPtr const& reference, xCTString<char>& label)
{
    if (!reference.TestResolve())
        label.AddStr("<not found>"_xs);
    if (reference.IsContextLevel())
        label.AddStr(reference.GetGoNameOnly());
    else
        label.AddStr(reference.GetTargetName());
}

xCTString<char> xCGoMemberCheck::_Text(char const* format) const
{
    xCTString<char> sText;
    xStringBlindFormat(sText, format, m_sPrefix, m_sLabel);
    return sText;
}

bool xCGoMemberCheck::CheckTarget(xIGoPtr const& target) const
{
    // An empty reference is warned about and still returns true, because xGoPtrIsValid accepts it;
    // the caller then goes on to check the member too.
    xWarnIfGoPtrEmptyOrNotFound(m_rReport, target, _Text("{0} {1} target error"), 0, m_pSource);
    return xGoPtrIsValid(target);
}

void xCGoMemberCheck::Error(char const* format) const
{
    m_rReport.AddEntry(xSGameReportLevel::eError, _Text(format), 0, m_pSource);
}
