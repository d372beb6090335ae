// Polling of a file's modification time.
#include "Common/Kernel/Files/xFileDateChecker.h"

#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Time/xTime.h"

xCFileDateChecker::xCFileDateChecker(xUInt32 interval) : m_uInterval(interval), m_iLastPoll(0), m_iLastModifTime(0)
{
}

void xCFileDateChecker::SetPath(xCTStr<char> const& path, bool readNow)
{
    m_sPath = path;
    m_iLastPoll = 0;
    m_iLastModifTime = readNow ? xGetFileLastModifTime(m_sPath) : 0;
}

void xCFileDateChecker::ClearPath()
{
    m_sPath = xCTStr<char>();
    m_iLastPoll = 0;
    m_iLastModifTime = 0;
}

bool xCFileDateChecker::IsModified()
{
    xInt64 const iNow = xTime::GetSystemTimeT();
    if (iNow - m_iLastPoll <= long(m_uInterval))
        return false;
    m_iLastPoll = iNow;
    xInt64 const iTime = xGetFileLastModifTime(m_sPath);
    if (iTime == m_iLastModifTime)
        return false;
    m_iLastModifTime = iTime;
    return iTime != 0;
}
