// The level-check helpers that method references, readers and calls share
// for the object references they hold.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameReport;
class xIGameAtom;
class xIGoPtr;

// A warning "<prefix>: Pointer (<type label>): <name> is empty" for an empty
// reference; otherwise the not-found check of the reference.
void xWarnIfGoPtrEmptyOrNotFound(xCGameReport& report, xIGoPtr const& reference, xCTStr<char> const& prefix,
                                 unsigned int id, xIGameAtom const* source);
// True when the reference cannot be judged wrong now: it is empty, names a
// scene object or a level that is not loaded, resolves, or names a global.
bool xGoPtrIsValid(xIGoPtr const& reference);

// "<not found>" when the reference finds nothing now, then its name (the
// object name alone for a "level:" reference).
void xAppendGoPtrLabel(xIGoPtr const& reference, xCTString<char>& label);

// The pre-start check of a reference to a member of an object: its entries
// read "<prefix> <label> <what>".
class xCGoMemberCheck
{
public:
    xCGoMemberCheck(xCGameReport& report, xCTStr<char> const& prefix, xCTStr<char> const& label,
                    xIGameAtom const* source)
        : m_rReport(report), m_sPrefix(prefix), m_sLabel(label), m_pSource(source)
    {
    }
    // The "target error" warning of the reference; whether it can be judged further.
    bool CheckTarget(xIGoPtr const& target) const;
    // An error entry (id 0); {0} is the prefix, {1} the label.
    void Error(char const* format) const;

private:
    xCTString<char> _Text(char const* format) const;

    xCGameReport& m_rReport;
    xCTStr<char> m_sPrefix;
    xCTStr<char> m_sLabel;
    xIGameAtom const* m_pSource;
};
