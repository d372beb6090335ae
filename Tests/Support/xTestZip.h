// Writes zip archives for tests and benchmarks with libzip: files stored or
// deflated, and explicit folder entries, in the order given. Every entry has
// the same fixed time, so the same entries always give the same bytes.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

struct xSTestZipEntry
{
    std::string m_sName;
    // A name ending with "/" is a folder entry and has no data.
    std::string m_sData;
    bool m_bDeflate;
};

// The entries' time in DOS form (1 January 2020, midnight): fixed, and not
// passed through the local time zone as a time_t would be.
inline constexpr zip_uint16_t c_u16TestZipDosDate = (2020 - 1980) << 9 | 1 << 5 | 1;
inline constexpr zip_uint16_t c_u16TestZipDosTime = 0;

// True when the archive was written; an existing file is replaced.
inline bool xWriteTestZip(std::string const& path, std::vector<xSTestZipEntry> const& entries)
{
    int iError = 0;
    zip_t* const pZip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
    if (!pZip)
        return false;
    auto const Stamp = [&](zip_int64_t index) {
        return zip_file_set_dostime(pZip, zip_uint64_t(index), c_u16TestZipDosTime, c_u16TestZipDosDate, 0) == 0;
    };
    for (xSTestZipEntry const& oEntry : entries)
    {
        if (!oEntry.m_sName.empty() && oEntry.m_sName.back() == '/')
        {
            zip_int64_t const iIndex = zip_dir_add(pZip, oEntry.m_sName.c_str(), ZIP_FL_ENC_RAW);
            if (iIndex < 0 || !Stamp(iIndex))
            {
                zip_discard(pZip);
                return false;
            }
            continue;
        }
        // The data must live until zip_close: libzip reads it then.
        zip_source_t* const pSource = zip_source_buffer(pZip, oEntry.m_sData.data(), oEntry.m_sData.size(), 0);
        zip_int64_t const iIndex =
            pSource ? zip_file_add(pZip, oEntry.m_sName.c_str(), pSource, ZIP_FL_ENC_RAW) : -1;
        if (iIndex < 0)
        {
            zip_source_free(pSource);
            zip_discard(pZip);
            return false;
        }
        int const iMethod = oEntry.m_bDeflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        if (zip_set_file_compression(pZip, zip_uint64_t(iIndex), iMethod, 0) < 0 || !Stamp(iIndex))
        {
            zip_discard(pZip);
            return false;
        }
    }
    return zip_close(pZip) == 0;
}
