// The base of the callable members of a class (methods and functions): the
// arguments they take, each a named and typed item the call owns.
#pragma once

#include "Common/Basis/xMetaArgument.h"
#include "Common/Basis/xMetaMember.h"
#include "Common/Kernel/xVector.h"

class xIMetaCall : public xIMetaMember
{
public:
    xIMetaCall() : xIMetaMember(true, false, 0) {}
    ~xIMetaCall() override;

    // Destroys the arguments too.
    void Clear() override;

    // A new argument at the end; the call owns it.
    xCMetaArgument& AddArgument();
    unsigned GetArgumentCount() const { return m_vpArguments.GetCount(); }
    xCMetaArgument const* GetArgument(unsigned index) const;
    // Null past the last argument.
    xCMetaArgument* GrabArgument(unsigned index);

    // The name without its "_", "Ui" and "Sc" decorations (xIMetaItem::GetCleanName).
    xCTStr<char> GetCleanName() const { return xIMetaItem::GetCleanName(m_sName); }

private:
    void _DestroyArguments();

    xCTVector<xCMetaArgument*> m_vpArguments;
};
