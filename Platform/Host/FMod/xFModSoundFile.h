// libsndfile's calls, found when a sound is first decoded or a capture first
// opened: runs that decode nothing start without it and the eight codec
// libraries it loads.
#pragma once

#include <sndfile.h>

#include <string>

namespace xFModHost
{
struct xSSoundFileCalls
{
    decltype(&sf_open) m_pfOpen = nullptr;
    decltype(&sf_open_virtual) m_pfOpenVirtual = nullptr;
    decltype(&sf_close) m_pfClose = nullptr;
    decltype(&sf_strerror) m_pfError = nullptr;
    decltype(&sf_readf_float) m_pfReadFloat = nullptr;
    decltype(&sf_readf_short) m_pfReadShort = nullptr;
    decltype(&sf_writef_float) m_pfWriteFloat = nullptr;
    decltype(&sf_seek) m_pfSeek = nullptr;
    // Why the calls are missing (all null then), for the error of the use.
    std::string m_sMissing;

    bool IsLoaded() const { return m_pfOpen != nullptr; }
};

// The calls of the named library, opened now (all or none).
xSSoundFileCalls LoadSoundFileCalls(char const* library);
// libsndfile's, opened on the first call.
xSSoundFileCalls const& GetSoundFileCalls();
} // namespace xFModHost
