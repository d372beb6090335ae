// The runtime settings group: its owned list, change reports, stored form
// and the synchronisation of runtime pools.
#include "Common/Game/Framework/xRsSettingsGroup.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Game/Framework/xRsSettings.h"
#include "Common/Kernel/Diagnostics/xLog.h"

// Owns an ordered list of settings and is the listener of each one it takes in. Adding, cloning,
// deleting and value changes all end in _SettingsListModified, which calls the change callback;
// Clear and Serialize do not call it. Runtimes point into this list, so after a change their pool
// has to go through SynchronizeRuntimePool before they read their settings again.
xREGISTER_CLASS(xIRsSettingsGroup);

void xIRsSettingsGroup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x04BC3449, m_vpSettings).SetLabel("Settings list"_xs);
}

xIRsSettingsGroup::~xIRsSettingsGroup()
{
    Clear();
}

bool xIRsSettingsGroup::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    if (serializer.IsSaving())
        return xSTSerialize<xCTVector<xIRsSettings*>>::Serialize(serializer, m_vpSettings, "");
    Clear();
    // A failed read does not return here: the entries that did arrive still have to be filtered
    // and given their listener.
    bool bRead = xSTSerialize<xCTVector<xIRsSettings*>>::Serialize(serializer, m_vpSettings, "");
    // Kept also after a read cut short: the settings read belong to the group.
    bRead = xTakeLoadedObjects(serializer, m_vpSettings) && bRead;
    xIMetaClass const* const pBase = GetSettingsBaseClass();
    // One pass, in order: a damaged count of a million wrong entries costs
    // one walk and a few lines of log, not a shift and a line per entry.
    constexpr unsigned c_uLoggedDrops = 8;
    // Kept entries slide down over dropped ones. With A, wrong, B, null the loop writes A to 0 and
    // B to 1, and ends with uKept 2 and uDropped 2.
    unsigned uKept = 0;
    unsigned uDropped = 0;
    for (unsigned i = 0; i < m_vpSettings.GetCount(); ++i)
    {
        xIRsSettings* const pSettings = m_vpSettings[i];
        xIMetaClass const* const pClass = pSettings ? pSettings->GetMetaClass() : nullptr;
        // With no base class any entry that has a meta class is accepted.
        if (pClass && (!pBase || pClass->IsKindOf(*pBase)))
        {
            pSettings->SetListener(this);
            m_vpSettings[uKept++] = pSettings;
            continue;
        }
        if (uDropped++ < c_uLoggedDrops)
            xLog(xSLogLevel::Error, "xRsSettingsGroup", "Serialize: settings %s do not belong to a group of %s: dropped",
                 pClass ? pClass->GetName().Sz() : "(null)", pBase ? pBase->GetName().Sz() : "?");
        delete pSettings;
        bRead = false;
    }
    // With 20 drops, 8 have their own line and this one reports the other 12.
    if (uDropped > c_uLoggedDrops)
        xLog(xSLogLevel::Error, "xRsSettingsGroup", "Serialize: %u more settings dropped", uDropped - c_uLoggedDrops);
    // The slots cut off hold pointers already deleted or moved forward, so nothing leaks.
    m_vpSettings.SetLength(uKept, false);
    return bRead;
}

void xIRsSettingsGroup::DeleteSetting(xIRsSettings& settings)
{
    unsigned const uIndex = m_vpSettings.Find(&settings);
    if (uIndex == xCt::uMax)
    {
        xLog(xSLogLevel::Error, "xRsSettingsGroup", "DeleteSetting: the settings are not in the group");
        return;
    }
    m_vpSettings.Remove(uIndex);
    delete &settings;
    // Called last, so the callback sees the list without the deleted settings.
    _SettingsListModified();
}

void xIRsSettingsGroup::CloneSetting(xIRsSettings& settings)
{
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(settings, pCopy) || !pCopy)
        return;
    xIRsSettings* const pSettings = dynamic_cast<xIRsSettings*>(pCopy);
    if (!pSettings)
    {
        // A copy that is no xIRsSettings never enters the list, so it is destroyed here.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
        return;
    }
    AddSetting(*pSettings);
}

void xIRsSettingsGroup::SettingValueModified(xIRsSettings&)
{
    _SettingsListModified();
}

void xIRsSettingsGroup::AddSetting(xIRsSettings& settings)
{
    settings.SetListener(this);
    m_vpSettings.AddCopy(&settings);
    _SettingsListModified();
}

void xIRsSettingsGroup::_SettingsListModified()
{
    m_oChangeCallback(*this);
}

void xIRsSettingsGroup::Clear()
{
    // The list still holds the deleted pointers until the loop ends, so a settings destructor must
    // not reach back into the group.
    for (xIRsSettings* pSettings : m_vpSettings)
        delete pSettings;
    m_vpSettings.Clear();
}

void xIRsSettingsGroup::SynchronizeRuntimePool(xCRsRuntimePool& pool) const
{
    xCTVector<xIRsRuntime*> const& vpRuntimes = pool.GetRuntimes();
    // The classes are compared index by index, so a reordered list of mixed classes forces a
    // rebuild, while swapping two settings of the same runtime class only re-binds.
    bool bSameClasses = vpRuntimes.GetCount() == m_vpSettings.GetCount();
    for (unsigned i = 0; bSameClasses && i < m_vpSettings.GetCount(); ++i)
        bSameClasses = vpRuntimes[i]->GetMetaClass() == m_vpSettings[i]->GetRuntimeClass();
    if (bSameClasses)
    {
        // Done even when the pointers are unchanged, because SetSettings calls OnSettingsChanged
        // and so brings an edited value to the runtime.
        for (unsigned i = 0; i < m_vpSettings.GetCount(); ++i)
            vpRuntimes[i]->SetSettings(*m_vpSettings[i]);
        return;
    }
    pool.Clear();
    // Settings whose runtime cannot be made are skipped. Three settings with one failure give a
    // pool of two, so the counts differ and the next call rebuilds again.
    for (xIRsSettings const* pSettings : m_vpSettings)
        if (xIRsRuntime* const pRuntime = pSettings->CreateRuntimeInstance())
            pool.Add(*pRuntime);
}
