// The loaded objects walked with dl_iterate_phdr and opened again with
// RTLD_NODELETE; a function looked up with its symbol's type from dladdr1.
#include "Platform/Host/Launcher/xLauncherLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace
{
struct xSWalk
{
    unsigned long long m_u64Adds = 0;
    std::vector<std::string> m_vNames;
};

int CollectName(dl_phdr_info* info, std::size_t, void* walk)
{
    xSWalk& rWalk = *static_cast<xSWalk*>(walk);
    rWalk.m_u64Adds = info->dlpi_adds;
    // The program itself has no name.
    if (info->dlpi_name && info->dlpi_name[0] != '\0')
        rWalk.m_vNames.emplace_back(info->dlpi_name);
    return 0;
}

std::mutex g_oProtect;
// The loader's count of loads when we last pinned; 0 before.
unsigned long long g_u64PinnedAdds = 0;
} // namespace

namespace xLauncher
{
void KeepLoadedLibraries()
{
    std::lock_guard<std::mutex> const oLock(g_oProtect);
    // The walk holds the loader's lock: dlopen comes after it.
    xSWalk oWalk;
    dl_iterate_phdr(&CollectName, &oWalk);
    if (oWalk.m_u64Adds == g_u64PinnedAdds)
        return;
    g_u64PinnedAdds = oWalk.m_u64Adds;
    // The handles are never closed: each one holds its object as well.
    for (std::string const& sName : oWalk.m_vNames)
        dlopen(sName.c_str(), RTLD_NOLOAD | RTLD_NODELETE | RTLD_LAZY);
}

ELibraryFunction FindLibraryFunction(void* library, char const* name, void*& function)
{
    function = nullptr;
    void* const pFound = library && name ? dlsym(library, name) : nullptr;
    if (!pFound)
        return LibraryFunctionMissing;
    // The symbol table entry at the address: its type says code or data, its
    // object whether the library defines it or a dependency does.
    Dl_info oInfo{};
    void* pEntry = nullptr;
    link_map* pLibrary = nullptr;
    if (!dladdr1(pFound, &oInfo, &pEntry, RTLD_DL_SYMENT) || !pEntry ||
        oInfo.dli_saddr != pFound || dlinfo(library, RTLD_DI_LINKMAP, &pLibrary) != 0 || !pLibrary ||
        !pLibrary->l_name || !oInfo.dli_fname || std::strcmp(pLibrary->l_name, oInfo.dli_fname) != 0)
        return LibraryFunctionNotOne;
    // The type is the low four bits in 32- and 64-bit objects alike.
    unsigned const uType = ELF64_ST_TYPE(static_cast<ElfW(Sym) const*>(pEntry)->st_info);
    if (uType != STT_FUNC && uType != STT_GNU_IFUNC)
        return LibraryFunctionNotOne;
    function = pFound;
    return LibraryFunctionFound;
}
} // namespace xLauncher
