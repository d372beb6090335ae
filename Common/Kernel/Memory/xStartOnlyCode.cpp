// Giving back the start-only code's pages.
#include "Common/Kernel/Memory/xStartOnlyCode.h"

#include <cstdint>
#include <cstdlib>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

// Bounds of the stretch, set by the link list; absent, they are null.
extern "C" char const x_aStartOnlyCodeBegin[] __attribute__((weak));
extern "C" char const x_aStartOnlyCodeEnd[] __attribute__((weak));

namespace
{
struct xSCodeRange
{
    std::uintptr_t m_uBegin;
    std::uintptr_t m_uEnd;
    bool m_bInCode;
};

// Whether the range lies in an executable, read-only segment of one object.
int _FindInCode(dl_phdr_info* info, size_t, void* data)
{
    xSCodeRange& rRange = *static_cast<xSCodeRange*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
    {
        ElfW(Phdr) const& rHeader = info->dlpi_phdr[i];
        if (rHeader.p_type != PT_LOAD || !(rHeader.p_flags & PF_X) || (rHeader.p_flags & PF_W))
            continue;
        std::uintptr_t const uStart = info->dlpi_addr + rHeader.p_vaddr;
        if (rRange.m_uBegin >= uStart && rRange.m_uEnd <= uStart + rHeader.p_memsz)
        {
            rRange.m_bInCode = true;
            return 1;
        }
    }
    return 0;
}
} // namespace

std::size_t xReleaseCodePages(void const* begin, void const* end)
{
    long const iPage = sysconf(_SC_PAGESIZE);
    if (iPage <= 0 || begin == nullptr || end == nullptr)
        return 0;
    // Only whole pages of the range: its neighbours stay.
    std::uintptr_t const uMask = std::uintptr_t(iPage) - 1;
    xSCodeRange oRange = {(reinterpret_cast<std::uintptr_t>(begin) + uMask) & ~uMask,
                          reinterpret_cast<std::uintptr_t>(end) & ~uMask, false};
    if (oRange.m_uEnd <= oRange.m_uBegin)
        return 0;
    // Given back, written pages would lose what was written: code only.
    dl_iterate_phdr(&_FindInCode, &oRange);
    if (!oRange.m_bInCode ||
        madvise(reinterpret_cast<void*>(oRange.m_uBegin), oRange.m_uEnd - oRange.m_uBegin, MADV_DONTNEED) != 0)
        return 0;
    return std::size_t(oRange.m_uEnd - oRange.m_uBegin);
}

void xReleaseStartOnlyCode()
{
    static bool const s_bKeep = std::getenv("KM_KEEP_START_CODE") != nullptr;
    if (!s_bKeep)
        xReleaseCodePages(x_aStartOnlyCodeBegin, x_aStartOnlyCodeEnd);
}
