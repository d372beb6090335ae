// The counted item: its class, stored form, counting, start and stop, and
// its saved state.
#include "Game/World/xKmInventoryItemGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmInventoryGo.h"

#include <algorithm>

// Counts one kind of item up to a maximum and tells the scene's inventory when the item starts and
// stops. GainCount, Sc_GainOne and Sc_Refill meet in _Gain, which also keeps the highest count,
// the total, the sound and the profile statistic; losses meet in LooseCount and leave highest and
// total alone. SetMaxCount and SetCurrentHaveCount work without sound or statistic. Stopping
// resets the counts to c_uNone, and a loaded state marks the item as started so that GameStart
// keeps it.
xREGISTER_CLASS(xCKmInventoryItemGo);
xREGISTER_CLASS(xCGoStateKmInventoryItem);

namespace
{
constexpr xUInt16 c_uItemMinor = 10;
constexpr xUInt16 c_uStateMinor = 2;
} // namespace

void xCKmInventoryItemGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM inventory item"_xs).Icon("Editor/Icon/icon_km_inventory.png"_xs).Version(1, c_uItemMinor);
    xMETA_METHOD(oClass, 109878370, Sc_GainOne);
    xMETA_METHOD(oClass, 109878371, Sc_LooseOne);
    xMETA_METHOD(oClass, 109878372, Sc_Refill);
    xMETA_METHOD(oClass, 134840315, Sc_RemoveAll);
    xMETA_METHOD(oClass, 109878373, Sc_HasAtLeastOne);
    xMETA_METHOD(oClass, 109878375, Sc_HasNone);
    xMETA_METHOD(oClass, 109878374, Sc_IsFull);
    xMETA_METHOD(oClass, 133174009, Sc_HasNeverBeenFound);
    xMETA_METHOD(oClass, 133174010, Sc_HasEverBeenFound);
}

xCKmInventoryItemGo::xCKmInventoryItemGo()
    : m_sItemId("clef"_xs), m_rrIcon("Graphs"_xs, "Interface/Inventory/Picto_Key_Library.png"_xs, nullptr)
{
}

bool xCKmInventoryItemGo::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uItemMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_uInitialCount, "") ||
        !serializer.Serialize(m_uMaxCount, "") || !serializer.Serialize(m_sItemId, "") ||
        !m_rrIcon.Serialize(serializer, ""))
        return false;
    if (uMinor == 0)
    {
        // Minor 0 stored one more number here. It is read and dropped so that the serializer
        // stands behind it for whatever follows.
        unsigned uDropped = 0;
        if (!serializer.Serialize(uDropped, ""))
            return false;
    }
    if (uMinor >= 1 && !serializer.Serialize(m_bShowCount, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_uHighestCount, ""))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_sItemTag, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_oGainSound, ""))
        return false;
    if (uMinor >= 5 &&
        (!serializer.Serialize(m_uPickupReserveCount, "") || !serializer.Serialize(m_bShowMaxCount, "")))
        return false;
    if (uMinor >= 6 && !m_rrEmptyIcon.Serialize(serializer, ""))
        return false;
    // Data of that minor named a placeholder where it meant no icon.
    if (!bSaving && uMinor == 6)
    {
        xCResourceRef const oMissing("Graphs"_xs, "Interface/Icon_Missing_Item.png"_xs, nullptr);
        if (m_rrEmptyIcon.GetPath() == oMissing.GetPath())
            m_rrEmptyIcon.Clear();
    }
    // Data of minor 7 has the same fields as minor 6, but its empty icon is kept as read.
    if (uMinor >= 8 && !serializer.Serialize(m_oLooseSound, ""))
        return false;
    // Only data of minor 9 carries this flag; the current form neither writes nor reads it.
    if (!bSaving && uMinor == 9 && !serializer.Serialize(m_bHideWhenEmpty, ""))
        return false;
    return true;
}

void xCKmInventoryItemGo::GameStart()
{
    xCGameObject::GameStart();
    // A flag of the item's own, not the count: the hero may have set the
    // count of his matches before the item starts.
    if (!m_bStarted)
    {
        // Here c_uNone means that no count has been set yet. An initial count above the maximum is
        // cut: 5 with a maximum of 3 starts at 3.
        if (m_uCount == c_uNone)
            m_uCount = std::min(m_uInitialCount, m_uMaxCount);
        m_uHighestCount = m_uCount;
        m_uTotalGained = 0;
        m_bStarted = true;
    }
    // Stands outside the test above, so an item whose state was loaded before its start registers
    // too.
    if (xCKmInventoryGo* const pInventory = _GetInventory())
        pInventory->RegisterItem(*this);
}

bool xCKmInventoryItemGo::IsMouseOverHudItem() const
{
    xCKmInventoryGo const* const pInventory = _GetInventory();
    return pInventory && pInventory->IsMouseOverHudItem(*this);
}

xCKmInventoryGo* xCKmInventoryItemGo::_GetInventory() const
{
    auto const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    // Null without a scene of this kind or without an inventory; callers test for it, so an item
    // can count without a display.
    return pScene ? dynamic_cast<xCKmInventoryGo*>(pScene->GetInventory()) : nullptr;
}

void xCKmInventoryItemGo::GameStop()
{
    if (xCKmInventoryGo* const pInventory = _GetInventory())
        pInventory->UnregisterItem(*this);
    m_oGainInstance.TryStop(true);
    m_oLossInstance.TryStop(true);
    // Back to c_uNone, so that the next start takes the initial count again.
    m_uCount = m_uHighestCount = m_uTotalGained = c_uNone;
    m_bStarted = false;
    xCGameObject::GameStop();
}

void xCKmInventoryItemGo::_PlayGainSound() { m_oGainSound.TryStart2dInstance(m_oGainInstance); }

void xCKmInventoryItemGo::_PlayLossSound() { m_oLooseSound.TryStart2dInstance(m_oLossInstance); }

// Also fills the item up to the new maximum, leaving highest count and total as they are.
void xCKmInventoryItemGo::SetMaxCount(unsigned count) { m_uMaxCount = m_uCount = count; }

void xCKmInventoryItemGo::SetCurrentHaveCount(unsigned count)
{
    // Only a rise adds to the total: going from 4 to 7 adds 3, while going from 7 to 4 adds
    // nothing and keeps the highest count at 7.
    unsigned const uNew = std::min(count, m_uMaxCount);
    if (uNew > m_uCount)
        m_uTotalGained += uNew - m_uCount;
    m_uCount = uNew;
    m_uHighestCount = std::max(m_uHighestCount, m_uCount);
}

// Does not check the maximum; callers pass an amount that still fits. The statistic is kept under
// the object's name, so an unnamed item has none.
void xCKmInventoryItemGo::_Gain(unsigned gain)
{
    m_uCount += gain;
    m_uTotalGained += gain;
    m_uHighestCount = std::max(m_uHighestCount, m_uCount);
    _PlayGainSound();
    if (!GetGoName().IsEmpty())
        if (xCKmProfile* const pProfile = GrabKmProfile())
            pProfile->IncrementUIntStat(GetGoName(), gain);
}

void xCKmInventoryItemGo::GainCount(unsigned count)
{
    // Testing before subtracting keeps the unsigned difference from wrapping when the count is
    // above the maximum. With 8 of 10 a gain of 5 becomes 2, and total and statistic also rise by
    // 2.
    unsigned const uRoom = m_uMaxCount > m_uCount ? m_uMaxCount - m_uCount : 0u;
    unsigned const uGain = std::min(count, uRoom);
    if (uGain > 0)
        _Gain(uGain);
    // On a tablet even a gain that finds no room reveals a hidden item.
    if (count != 0 && xKmSku::IsTablet())
        m_bHidden = false;
}

void xCKmInventoryItemGo::Sc_GainOne()
{
    // The rank is given once and kept when the item later runs out. Without an inventory it stays
    // c_uNone and is tried again at the next gain from zero.
    if (m_uCount == 0 && m_uFoundOrder == c_uNone)
        if (xCKmInventoryGo const* const pInventory = _GetInventory())
            m_uFoundOrder = pInventory->GetHighestFoundOrder() + 1;
    if (m_uCount >= m_uMaxCount)
        return;
    _Gain(1);
}

void xCKmInventoryItemGo::Sc_Refill()
{
    if (m_uCount < m_uMaxCount)
        _Gain(m_uMaxCount - m_uCount);
}

void xCKmInventoryItemGo::LooseCount(unsigned count)
{
    // Losing 3 of 2 takes 2, and losing from an empty item makes no sound.
    unsigned const uLoss = std::min(count, m_uCount);
    if (uLoss == 0)
        return;
    m_uCount -= uLoss;
    _PlayLossSound();
}

void xCKmInventoryItemGo::Sc_LooseOne() { LooseCount(1); }

void xCKmInventoryItemGo::Sc_RemoveAll() { LooseCount(m_uCount); }

xIMetaType const* xCKmInventoryItemGo::GetGoStateType() const
{
    return xCTRegisterClass<xCGoStateKmInventoryItem>::MetaClass();
}

void xCKmInventoryItemGo::SaveGoState(xIGoState& state) const
{
    auto* const pState = dynamic_cast<xCGoStateKmInventoryItem*>(&state);
    if (!pState)
        return;
    // The name is the key by which the inventory's LoadGoState finds the item again.
    pState->m_sName = GetGoName();
    pState->m_uFoundOrder = m_uFoundOrder;
    pState->m_uCount = m_uCount;
    pState->m_uHighestCount = m_uHighestCount;
    pState->m_uTotalGained = m_uTotalGained;
}

void xCKmInventoryItemGo::LoadGoState(xIGoState const& state)
{
    auto const* const pState = dynamic_cast<xCGoStateKmInventoryItem const*>(&state);
    if (!pState)
        return;
    // A damaged or older save may hold more than the item now takes.
    m_uCount = std::min(pState->m_uCount, m_uMaxCount);
    m_uHighestCount = pState->m_uHighestCount;
    m_uTotalGained = pState->m_uTotalGained;
    m_uFoundOrder = pState->m_uFoundOrder;
    // Without this a later GameStart would replace the loaded highest count and total with fresh
    // values.
    m_bStarted = true;
}

void xCGoStateKmInventoryItem::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Inventory item state"_xs).Version(1, c_uStateMinor);
}

bool xCGoStateKmInventoryItem::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uStateMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_sName, "") ||
        !serializer.Serialize(m_uCount, "") || !serializer.Serialize(m_uFoundOrder, ""))
        return false;
    // Older data lacks this total, so it starts from the count, which must therefore be read
    // first. The comma expression assigns and yields false, which keeps the if from returning:
    // minor 0 data with a count of 3 loads a total of 3 and a highest count of 3.
    if (uMinor >= 1 ? !serializer.Serialize(m_uTotalGained, "") : (m_uTotalGained = m_uCount, false))
        return false;
    if (uMinor >= 2 ? !serializer.Serialize(m_uHighestCount, "") : (m_uHighestCount = m_uCount, false))
        return false;
    return true;
}
