// The build-information manager and its shut-down function.
#include "Common/Kernel/Application/xBuildInfo.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Strings/xUnicode.h"

// Collects dated notes in one vector and picks out the recent ones by subject. Both registration
// overloads end in that vector. GetInfoNewerThan fills the caller's map with pointers to the
// vector's elements, so the map must not be used after the next registration or Clear. The static
// object at the end ties the clearing to kernel shut-down.
xCBuildInfoManager g_oBuildInfoManager;

void _xInitTermBuildInfoManager(bool init)
{
    if (init)
        return;
    // Goes through the singleton, so a manager that took the global's place is the one cleared.
    if (xCBuildInfoManager* const pManager = xCBuildInfoManager::GetInstance())
        pManager->Clear();
}

xCBuildInfo const& xCBuildInfoManager::RegisterBuildInfo(long date, xCTStr<char> const& subject,
                                                          xCTStr<char> const& text)
{
    return m_aInfos.AddCopy(xCBuildInfo(date, subject, text));
}

xCBuildInfo const& xCBuildInfoManager::RegisterBuildInfo(long date, xCTStr<char> const& subject,
                                                          xCTStr<wchar_t> const& text)
{
    xCTString<char> sUtf8;
    xSUnicode::EncodeToUtf8(sUtf8, text);
    return RegisterBuildInfo(date, subject, sUtf8);
}

void xCBuildInfoManager::GetInfoNewerThan(long date, xCBuildInfoMap& out) const
{
    for (xCBuildInfo const& rInfo : m_aInfos)
    {
        // Strictly newer: for date 100, an entry of 100 is skipped and one of 101 is kept.
        if (rInfo.GetDate() <= date)
            continue;
        xCBuildInfoMap::xCPair* pEntry = out.Find(rInfo.GetSubject());
        // Vectors already in the map are extended, so a second call with the same map lists its
        // entries twice.
        if (!pEntry)
            pEntry = out._Add(rInfo.GetSubject());
        InsertOrdered(pEntry->m_tValue, rInfo);
    }
}

void xCBuildInfoManager::InsertOrdered(xCBuildInfoPtrVector& infos, xCBuildInfo const& info) const
{
    unsigned uIndex = 0;
    // With dates 10, 20, 20, 30 and a new 20, the walk stops at index 3, before the 30.
    while (uIndex < infos.GetCount() && infos[uIndex]->GetDate() <= info.GetDate())
        ++uIndex;
    infos.InsertCopy(uIndex, &info);
}

static xCGlobalFunction s_oBuildInfoManager(&_xInitTermBuildInfoManager, xSGlobalFunctionPriority::eUtilities,
                                            "BuildInfoManager");
