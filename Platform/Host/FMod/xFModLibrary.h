// The host libraries the sound stand-in opens at need (the sound server's,
// libsndfile), and their calls found by name.
#pragma once

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace xFModHost
{
// Opens the library, or says in missing why not ("<what> is missing: …").
inline void* OpenHostLibrary(char const* library, char const* what, std::string& missing)
{
    void* const pLibrary = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary)
    {
        char const* const szError = dlerror();
        missing = std::string(what) + " is missing: " + (szError ? szError : library);
    }
    return pLibrary;
}

// Points function at the library's call of that name; false when it has none.
template <typename TFunction>
bool FindHostCall(void* library, TFunction& function, char const* name)
{
    function = reinterpret_cast<std::remove_reference_t<TFunction>>(dlsym(library, name));
    return function != nullptr;
}
} // namespace xFModHost
