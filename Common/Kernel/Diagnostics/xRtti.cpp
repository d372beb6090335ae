// Type names through the C++ run time's name decoder.
#include "Common/Kernel/Diagnostics/xRtti.h"

#include <cstdlib>
#include <cxxabi.h>

namespace xRtti
{
// Yields type names in two steps: the encoded identifier without its marker, then its decoded
// form.
char const* GetTypeIdentifier(std::type_info const& type)
{
    char const* const szName = type.name();
    return szName[0] == '*' ? szName + 1 : szName;
}

xCTString<char> GetTypeName(std::type_info const& type)
{
    char const* const szIdentifier = GetTypeIdentifier(type);
    int iStatus = 0;
    // Given no buffer, the decoder allocates the result with malloc, so it must be released with
    // free.
    char* const szDecoded = abi::__cxa_demangle(szIdentifier, nullptr, nullptr, &iStatus);
    if (iStatus != 0 || !szDecoded)
    {
        // Freeing null is harmless, so both failure cases share this path.
        std::free(szDecoded);
        return xCTString<char>(szIdentifier);
    }
    xCTString<char> sName(szDecoded);
    std::free(szDecoded);
    return sName;
}
} // namespace xRtti
