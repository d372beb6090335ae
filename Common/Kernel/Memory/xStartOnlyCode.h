// The code that only the game library's start runs: its link gathers it in
// one page-aligned stretch (cmake/xGameLibraryStartup.ld), and once the start
// is over its pages can go back to the system.
#pragma once

#include <cstddef>

// Gives back the resident pages of the start-only stretch: a later call into
// one of its functions reads its page again from the library's file. Nothing
// is done where the library has no such stretch (a build without the link
// lists, a test program), or when KM_KEEP_START_CODE is set in the
// environment (tools that patch the library's code in memory).
void xReleaseStartOnlyCode();

// Gives back the resident pages wholly inside [begin, end), only where the
// range lies within one loaded object's code, which is never written (its
// pages come back from the file); answers the bytes given back, 0 for a range
// elsewhere, in writable memory or smaller than a page.
std::size_t xReleaseCodePages(void const* begin, void const* end);
