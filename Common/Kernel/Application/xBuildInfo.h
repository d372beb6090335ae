// Build information: dated notes per subject that units register at start-up,
// collected by one manager and sorted by subject for reports.
#pragma once

#include "Common/Kernel/Containers/xMap.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCBuildInfo
{
public:
    xCBuildInfo() : m_lDate(0) {}
    xCBuildInfo(long date, xCTStr<char> const& subject, xCTStr<char> const& text)
        : m_sSubject(subject), m_sText(text), m_lDate(date)
    {
    }

    xCTString<char> const& GetSubject() const { return m_sSubject; }
    xCTString<char> const& GetText() const { return m_sText; }
    // Seconds.
    long GetDate() const { return m_lDate; }

private:
    xCTString<char> m_sSubject;
    xCTString<char> m_sText;
    long m_lDate;
};

using xCBuildInfoPtrVector = xCTVector<xCBuildInfo const*, xCBasicAllocator, 0u>;
using xCBuildInfoMap = xCTMap<xCTString<char>, xCBuildInfoPtrVector>;

// Keeps the entries in registration order. The singleton is the global
// g_oBuildInfoManager; a manager constructed later takes its place.
class xCBuildInfoManager : public xCTSingleton<xCBuildInfoManager>
{
public:
    xCBuildInfoManager() {}
    xCBuildInfoManager(xCBuildInfoManager const&) = delete;
    xCBuildInfoManager& operator=(xCBuildInfoManager const&) = delete;
    // Clears, then leaves the singleton pointer when it is still this one.
    ~xCBuildInfoManager() { Clear(); }

    // Appends an entry and returns it (valid until the next registration).
    xCBuildInfo const& RegisterBuildInfo(long date, xCTStr<char> const& subject, xCTStr<char> const& text);
    // The text is stored as UTF-8.
    xCBuildInfo const& RegisterBuildInfo(long date, xCTStr<char> const& subject, xCTStr<wchar_t> const& text);
    // For every entry dated after date: into the vector of its subject, in date order.
    void GetInfoNewerThan(long date, xCBuildInfoMap& out) const;
    // Before the first entry with a later date, so equal dates keep registration order.
    void InsertOrdered(xCBuildInfoPtrVector& infos, xCBuildInfo const& info) const;
    void Clear() { m_aInfos.Clear(); }

    xCTVector<xCBuildInfo> const& GetInfos() const { return m_aInfos; }

private:
    xCTVector<xCBuildInfo> m_aInfos;
};

extern xCBuildInfoManager g_oBuildInfoManager;

// Shut-down (false) clears the manager's entries; start-up does nothing.
void _xInitTermBuildInfoManager(bool init);
