// libzip, opened when the file layer first opens a zip: most runs read none,
// and the library brings libcrypto and libbz2 in with it. The readers call
// it through xZip:: functions named after libzip's own.
#pragma once

#include <zip.h>

// libzip's functions the readers call: the xZip:: name, libzip's name.
#define xZIP_CALLS(X)                                                                                              \
    X(Open, zip_open)                                                                                              \
    X(Discard, zip_discard)                                                                                        \
    X(ErrorInitWithCode, zip_error_init_with_code)                                                                 \
    X(ErrorStrerror, zip_error_strerror)                                                                           \
    X(ErrorFini, zip_error_fini)                                                                                   \
    X(Strerror, zip_strerror)                                                                                      \
    X(GetNumEntries, zip_get_num_entries)                                                                          \
    X(NameLocate, zip_name_locate)                                                                                 \
    X(GetName, zip_get_name)                                                                                       \
    X(StatInit, zip_stat_init)                                                                                     \
    X(StatIndex, zip_stat_index)                                                                                   \
    X(FileGetExternalAttributes, zip_file_get_external_attributes)                                                 \
    X(FopenIndex, zip_fopen_index)                                                                                 \
    X(Fread, zip_fread)                                                                                            \
    X(Fclose, zip_fclose)                                                                                          \
    X(FileStrerror, zip_file_strerror)                                                                             \
    X(SourceZip, zip_source_zip)                                                                                   \
    X(SourceOpen, zip_source_open)                                                                                 \
    X(SourceRead, zip_source_read)                                                                                 \
    X(SourceSeek, zip_source_seek)                                                                                 \
    X(SourceClose, zip_source_close)                                                                               \
    X(SourceFree, zip_source_free)

struct xSZipCalls
{
#define xZIP_CALL_MEMBER(name, symbol) decltype(&::symbol) m_pf##name = nullptr;
    xZIP_CALLS(xZIP_CALL_MEMBER)
#undef xZIP_CALL_MEMBER
};

namespace xZip
{
// Opens libzip the first time it is called; later calls answer as the first
// did. False, with a logged error naming the library, when it cannot be opened
// or lacks a function.
bool Load();
// What Load does, from the named library file into the table.
bool _LoadFrom(char const* file, xSZipCalls& calls);
// The table Load filled: call only after Load answered true.
xSZipCalls const& _Calls();

#define xZIP_CALL_FUNCTION(name, symbol)                                                                           \
    template <class... TArgs>                                                                                      \
    inline auto name(TArgs... args)                                                                                \
    {                                                                                                              \
        return _Calls().m_pf##name(args...);                                                                       \
    }
xZIP_CALLS(xZIP_CALL_FUNCTION)
#undef xZIP_CALL_FUNCTION
} // namespace xZip
