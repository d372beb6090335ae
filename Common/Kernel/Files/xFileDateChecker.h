// A poller that tells when one file's modification time has changed, looking
// at the file at most once per interval.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCFileDateChecker
{
public:
    // The interval is the least number of seconds between two looks at the file.
    explicit xCFileDateChecker(xUInt32 interval);

    void SetInterval(xUInt32 seconds) { m_uInterval = seconds; }
    // Watches the path; readNow takes its current time as the known one, so
    // only a later change is reported.
    void SetPath(xCTStr<char> const& path, bool readNow);
    void ClearPath();
    // Looks at the file when more than the interval has passed since the last
    // look (by the kernel's clock): true when its time changed to a non-zero
    // one. A file that disappears is noted but not reported.
    bool IsModified();

    xCTString<char> const& GetPath() const { return m_sPath; }

private:
    xCTString<char> m_sPath;
    xUInt32 m_uInterval;
    // Seconds since 1970, 64-bit on every target: no end in 2038.
    xInt64 m_iLastPoll;
    xInt64 m_iLastModifTime;
};
