// The profile manager and its global instance.
#include "Common/Game/Saves/xLocalGameInfoManager.h"

#include "Common/Basis/Reflection/xRegisterClass.h"

xCLocalGameInfoManager g_oCLocalGameInfoManager;

xIMetaClass* xCLocalGameInfoManager::GetMetaClass() const { return xCTRegisterClass<xCLocalGameInfo>::MetaClass(); }

void xCLocalGameInfoManager::CreateDefaultProfile()
{
    m_voProfiles.Add();
    m_uCurrentProfile = m_voProfiles.GetCount() - 1;
}

xCUserProfile* xCLocalGameInfoManager::GetCurrentProfile()
{
    return m_uCurrentProfile < m_voProfiles.GetCount() ? &m_voProfiles[m_uCurrentProfile] : nullptr;
}

xCUserProfile const* xCLocalGameInfoManager::GetCurrentProfile() const
{
    return m_uCurrentProfile < m_voProfiles.GetCount() ? &m_voProfiles[m_uCurrentProfile] : nullptr;
}
