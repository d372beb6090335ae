// The state save's entries and values, taken from the scene's stores.
#include "Common/Game/Saves/xStateSave.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Game/Scene/xGameScene.h"

namespace
{
// Far above any scene's count; a larger one is damage.
constexpr unsigned c_uMaxCount = 0x10000u;
} // namespace

void xCStateSave::SynchroEntriesWithScene()
{
    if (!m_pScene)
        return;
    xCTVector<xSEntry> vEntries;
    auto const Keep = [&](xCGameObject const& store, bool multi) {
        xSEntry oEntry;
        if (xSEntry const* const pOld = _FindEntry(store.GetGoName(), multi))
            oEntry = *pOld;
        oEntry.m_sStoreName = store.GetGoName();
        oEntry.m_bMultiState = multi;
        vEntries.AddCopy(oEntry);
    };
    for (xCMultiStateStoreGo const& rStore : m_pScene->GetMultiStateStores())
        Keep(rStore, true);
    for (xCMonoStateStoreGo const& rStore : m_pScene->GetMonoStateStores())
        Keep(rStore, false);
    m_vEntries.Clear();
    for (xSEntry const& rEntry : vEntries)
        m_vEntries.AddCopy(rEntry);
}

void xCStateSave::SynchroValuesFromScene(xCTStr<char> const& levelContext)
{
    if (!m_pScene)
        return;
    for (xCMultiStateStoreGo const& rStore : m_pScene->GetMultiStateStores())
        if (xSEntry* const pEntry = _FindEntry(rStore.GetGoName(), true); pEntry && _IsInContext(rStore, levelContext))
            pEntry->m_iValue = rStore.GetCurrentStateIndex();
    for (xCMonoStateStoreGo const& rStore : m_pScene->GetMonoStateStores())
        if (xSEntry* const pEntry = _FindEntry(rStore.GetGoName(), false); pEntry && _IsInContext(rStore, levelContext))
            pEntry->m_iValue = int(rStore.GetGos().GetCount());
}

xCStateSave::xSEntry const* xCStateSave::FindEntry(xCTStr<char> const& storeName, bool multiState) const
{
    return const_cast<xCStateSave*>(this)->_FindEntry(storeName, multiState);
}

xCStateSave::xSEntry* xCStateSave::_FindEntry(xCTStr<char> const& storeName, bool multiState)
{
    for (xSEntry& rEntry : m_vEntries)
        if (rEntry.m_bMultiState == multiState && rEntry.m_sStoreName.Equals(storeName))
            return &rEntry;
    return nullptr;
}

bool xCStateSave::_IsInContext(xCGameObject const& store, xCTStr<char> const& levelContext) const
{
    if (levelContext.IsEmpty())
        return true;
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    xCTString<char> sName;
    return pServices && store.GetLevel() && pServices->GetLevelName(*m_pScene, *store.GetLevel(), sName) &&
           sName.Equals(levelContext);
}

bool _xSerializeSaveCount(xISerializer& serializer, unsigned& count, char const* name)
{
    if (!serializer.Serialize(count, name))
        return false;
    if (serializer.IsSaving() || count <= c_uMaxCount)
        return true;
    xLog(xSLogLevel::Error, "xStateSave", "a damaged save holds %u entries in %s, not loaded", count, name);
    return false;
}

bool xCStateSave::Serialize(xISerializer& serializer)
{
    unsigned uCount = m_vEntries.GetCount();
    if (!_xSerializeSaveCount(serializer, uCount, "EntryCount"))
        return false;
    if (!serializer.IsSaving())
    {
        m_vEntries.Clear();
        m_vEntries.SetLength(uCount, true);
    }
    for (xSEntry& rEntry : m_vEntries)
        if (!serializer.Serialize(rEntry.m_sStoreName, "Store") || !serializer.Serialize(rEntry.m_bMultiState, "Multi") ||
            !serializer.Serialize(rEntry.m_iValue, "Value"))
            return false;
    return true;
}
