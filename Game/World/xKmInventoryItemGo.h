// A counted item the hero carries (keys, fuses, the box of matches): level
// calls, pick-ups and the matches add to and take from its count, between 0
// and a maximum; gains play a sound and feed the profile statistic named
// after the item.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Hero/xKmHeroMatchesItem.h"

class xCKmInventoryGo;

class xCKmInventoryItemGo : public xCGameObject, public xIKmMatchesItem
{
    xMETA_CLASS(xCKmInventoryItemGo, xCGameObject, xKmClassId("xCKmInventoryItemGo"));

public:
    static constexpr unsigned c_uNone = 0xFFFFFFFFu;

    static void StaticConstructor(xCMetaClass& meta);

    xCKmInventoryItemGo();

    bool Serialize(xISerializer& serializer) override;
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // The hero's face.
    unsigned GetCurrentCount() const override { return m_uCount; }
    unsigned GetMaxCount() const override { return m_uMaxCount; }
    void SetMaxCount(unsigned count) override;
    void SetCount(unsigned count) override { m_uCount = count < m_uMaxCount ? count : m_uMaxCount; }
    void SetCurrentHaveCount(unsigned count) override;
    void GainCount(unsigned count) override;
    void PlayLossSound() override { _PlayLossSound(); }
    bool IsHidden() const override { return m_bHidden; }
    void SetHidden(bool hidden) override { m_bHidden = hidden; }
    void SetHideWhenEmpty(bool hide) override { m_bHideWhenEmpty = hide; }

    void LooseCount(unsigned count);
    void LooseOne() { Sc_LooseOne(); }

    void Sc_GainOne();
    void Sc_LooseOne();
    void Sc_Refill();
    void Sc_RemoveAll();
    bool Sc_HasAtLeastOne() const { return m_uCount != 0; }
    bool Sc_HasNone() const { return m_uCount == 0; }
    bool Sc_IsFull() const { return m_uCount == m_uMaxCount; }
    bool Sc_HasNeverBeenFound() const { return m_uTotalGained == 0; }
    bool Sc_HasEverBeenFound() const { return !Sc_HasNeverBeenFound(); }

    unsigned GetFoundOrder() const { return m_uFoundOrder; }
    unsigned GetHighestCount() const { return m_uHighestCount; }
    unsigned GetTotalGained() const { return m_uTotalGained; }
    bool GetHideWhenEmpty() const { return m_bHideWhenEmpty; }
    // Whether the pointer is over the item's icon; false without an inventory.
    bool IsMouseOverHudItem() const;
    void SetFoundOrder(unsigned order) { m_uFoundOrder = order; }

    unsigned m_uInitialCount = 0;
    unsigned m_uPickupReserveCount = 0;
    unsigned m_uMaxCount = 1;
    xCTString<char> m_sItemId;
    xCResourceRef m_rrIcon;
    xCResourceRef m_rrEmptyIcon;
    bool m_bShowCount = true;
    bool m_bShowMaxCount = false;
    xCTString<char> m_sItemTag;
    xCFModCodeDrivenEvent m_oGainSound;
    xCFModCodeDrivenEvent m_oLooseSound;

protected:
    // The 2-D sounds; seams for the tests' records.
    virtual void _PlayGainSound();
    virtual void _PlayLossSound();

private:
    xCKmInventoryGo* _GetInventory() const;
    // Adds a gain that fits: count, total, highest, sound and statistic.
    void _Gain(unsigned gain);

    bool m_bHideWhenEmpty = true;
    unsigned m_uFoundOrder = c_uNone;
    unsigned m_uCount = c_uNone;
    unsigned m_uHighestCount = c_uNone;
    unsigned m_uTotalGained = c_uNone;
    bool m_bHidden = false;
    // Set by the first start or a load: the counts above are the item's.
    bool m_bStarted = false;
    xCFModEvent2dInstance m_oGainInstance;
    xCFModEvent2dInstance m_oLossInstance;
};

class xCGoStateKmInventoryItem : public xIGoState
{
    xMETA_CLASS(xCGoStateKmInventoryItem, xIGoState, xKmClassId("xCGoStateKmInventoryItem"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    // Name, count, found order; from minor 1 the total, from 2 the highest.
    bool Serialize(xISerializer& serializer) override;

    xCTString<char> m_sName;
    unsigned m_uFoundOrder = xCKmInventoryItemGo::c_uNone;
    unsigned m_uCount = 0;
    unsigned m_uHighestCount = 0;
    unsigned m_uTotalGained = 0;
};
