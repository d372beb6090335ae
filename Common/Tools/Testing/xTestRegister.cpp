// The registered test cases and their selection by name.
#include "Common/Tools/Testing/xTestRegister.h"

#include "Common/Kernel/Containers/xBuffer.h"

#include <cstring>

// Stores what describes one test case, runs its function and selects cases by substrings of their
// names. A null name becomes an empty string, so GetName never returns null.
xCTestRegister::xCTestRegister(char const* name, xTFunction function, bool disabled, unsigned group) :
    m_uGroup(group), m_szName(name ? name : ""), m_pFunction(function), m_bDisabled(disabled)
{
}

void xCTestRegister::Run()
{
    // A case without a function does nothing, yet the executor still counts it as executed.
    if (m_pFunction)
        m_pFunction();
}

bool _xIsCaseSelected(char const* name, char const* pattern, xCTBuffer<char const*> const* exclusions)
{
    char const* const szName = name ? name : "";
    if (exclusions)
        for (unsigned u = 0; u < exclusions->GetCount(); ++u)
        {
            char const* const szExclusion = (*exclusions)[u];
            // Empty exclusions must be skipped: strstr finds an empty string in every name, so one
            // would exclude all cases.
            if (szExclusion && szExclusion[0] && std::strstr(szName, szExclusion))
                return false;
        }
    // Exclusions were tested first and win over a matching pattern.
    return !pattern || !pattern[0] || std::strstr(szName, pattern);
}
