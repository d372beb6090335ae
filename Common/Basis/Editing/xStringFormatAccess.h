// The string-format access: the API through which tools print a value seen
// as a subject. The native types float, int, unsigned int, bool, char const*
// and void* carry one from start-up, each using the kernel formatter of its type.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

class xIStringFormatAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIStringFormatAccess, xIAccess, 56093);
    _xACCESS_SUB_INTERFACE()
    virtual ~xIStringFormatAccess() = default;
    // Appends the text of the subject's value.
    virtual void Format(xCSubject const& subject, xCTString<char>& out, xITypeFormatParam& param) const = 0;
};

// The value taken as a T, printed by xSTStringFormat<T, char>; a subject
// without value appends nothing.
template <class T>
class xCTStringFormatAccess : public xIStringFormatAccess
{
public:
    void Format(xCSubject const& subject, xCTString<char>& out, xITypeFormatParam& param) const override
    {
        if (T const* const pValue = subject.GetSubjectValue().template GetPtr<T const>())
            xSTStringFormat<T, char>::Format(*pValue, out, param);
    }
};

// The access of the type under the aspect (super classes included), or null.
xIStringFormatAccess const* xFindStringFormatAccess(xIMetaType const& type, xIMetaAspect const& aspect);

// Start-up (6000): with true attaches the accesses to the six native classes
// under their default aspects; false does nothing.
void _xCreateNativeStringFormatAccesses(bool start);
