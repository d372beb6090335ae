#include "xFModSoundFile.h"

#include "xFModLibrary.h"

namespace xFModHost
{
xSSoundFileCalls LoadSoundFileCalls(char const* library)
{
    xSSoundFileCalls oCalls;
    void* const pLibrary = OpenHostLibrary(library, "the sound file library", oCalls.m_sMissing);
    if (!pLibrary)
        return oCalls;
    auto const Find = [pLibrary](auto& function, char const* name) { return FindHostCall(pLibrary, function, name); };
    if (!Find(oCalls.m_pfOpen, "sf_open") || !Find(oCalls.m_pfOpenVirtual, "sf_open_virtual") ||
        !Find(oCalls.m_pfClose, "sf_close") || !Find(oCalls.m_pfError, "sf_strerror") ||
        !Find(oCalls.m_pfReadFloat, "sf_readf_float") ||
        !Find(oCalls.m_pfReadShort, "sf_readf_short") || !Find(oCalls.m_pfWriteFloat, "sf_writef_float") ||
        !Find(oCalls.m_pfSeek, "sf_seek"))
    {
        oCalls = xSSoundFileCalls();
        oCalls.m_sMissing = std::string("the sound file library lacks a call: ") + library;
        dlclose(pLibrary);
    }
    return oCalls;
}

xSSoundFileCalls const& GetSoundFileCalls()
{
    static xSSoundFileCalls const s_oCalls = LoadSoundFileCalls("libsndfile.so.1");
    return s_oCalls;
}
} // namespace xFModHost
