// Replaces a device file as a whole or not at all: every save writer goes through it.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The data goes to a new file beside the target, which is flushed to the disk,
// closed and renamed over the target only when every byte arrived; on any
// failure the target keeps its old content. A target without its owner-write
// bit is refused, as an open for writing would be; the new file keeps the
// target's permissions. A symbolic link is followed and its target replaced.
// The new file is ".<name>.tmp_<process id>_<count>"; Open removes those of the
// same target whose process no longer exists (killed before they finished).
class xCAtomicFileWriter
{
public:
    xCAtomicFileWriter() = default;
    // An uncommitted file is abandoned.
    ~xCAtomicFileWriter();
    xCAtomicFileWriter(xCAtomicFileWriter const&) = delete;
    xCAtomicFileWriter& operator=(xCAtomicFileWriter const&) = delete;

    // Starts the new file for the target; false when it cannot be made.
    bool Open(xCTStr<char> const& path);
    // Appends a block; a failure makes the later Commit fail.
    bool Write(void const* data, unsigned size);
    // Puts the written data in place of the target; true when it is there.
    bool Commit();
    // Removes the new file and leaves the target as it was.
    void Abandon();
    bool IsOpen() const { return m_iFile >= 0; }
    // The errno of the first failure since Open (0 when none), e.g. ENOSPC or EFBIG.
    int GetError() const { return m_iError; }

    // Open, one Write and Commit: the target holds exactly these bytes afterwards.
    static bool WriteWholeFile(xCTStr<char> const& path, void const* data, unsigned size);

private:
    xCTString<char> m_sTarget;
    xCTString<char> m_sTemporary;
    int m_iFile = -1;
    bool m_bFailed = false;
    int m_iError = 0;
};
