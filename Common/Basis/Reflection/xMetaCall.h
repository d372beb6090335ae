// The base of the callable members of a class (methods and functions): the
// arguments they take and their result, each a named and typed item the call
// owns, and the name without its engine prefixes.
#pragma once

#include "Common/Basis/Reflection/xMetaArgument.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCVariant;

class xIMetaCall : public xIMetaMember
{
public:
    // No arguments; the result is named "return".
    xIMetaCall();
    ~xIMetaCall() override;

    // Also releases the clean name, the result and the arguments.
    void Clear() override;
    // Keeps the clean name in step.
    void SetName(xCTStr<char> const& name) override;

    // A new argument at the end; the call owns it.
    xCMetaArgument& AddArgument();
    unsigned GetArgumentCount() const { return m_vpArguments.GetCount(); }
    xCMetaArgument const* GetArgument(unsigned index) const;
    // Null past the last argument.
    xCMetaArgument* GrabArgument(unsigned index);
    // Typed by the result type, void's for none.
    xCMetaArgument const& GetResult() const { return m_oResult; }
    xCMetaArgument& GrabResult() { return m_oResult; }

    // The name without its "_", "Ui" and "Sc" decorations (xIMetaItem::GetCleanName).
    xCTStr<char> GetCleanName() const { return m_sCleanName; }
    xCTString<char>& GrabCleanName() { return m_sCleanName; }
    // Help texts are not kept.
    xCTStr<char> GetHelp() const { return xCTStr<char>(); }

    // Whether the arguments fit the call: one non-empty variant per argument,
    // each of the argument's value type or a kind of it.
    bool _AreArgumentsAccepted(xCTBuffer<xCVariant> const& arguments) const;

private:
    void _DestroyArguments();

    xCTVector<xCMetaArgument*> m_vpArguments;
    xCMetaArgument m_oResult;
    xCTString<char> m_sCleanName;
};
