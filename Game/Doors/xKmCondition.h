// The activation condition that interactive objects embed: a light the hero
// must have (his hand light or one of two placed lights), an inventory item
// he must hold and a script probe, tested in that order, with the rule by
// which the item is used up and the one bit of progress it keeps.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCBaseLightGo;
class xCGameReport;
class xCKmHeroGo;
class xCKmInventoryItemGo;
class xCResourceRef;
class xIGameAtom;

struct xSKmConditionInventoryItemLoose
{
    enum EType : int
    {
        Never = 0,
        Once = 1,
        EachTime = 2
    };
    static constexpr unsigned c_uCount = 3;
    static constexpr xUInt32 c_u32EnumClassId = 38500;
};

struct xSKmCondition
{
    enum EType : int
    {
        Satisfied = 0,
        ProbeFailed = 1,
        ItemMissing = 2,
        LightMissing = 3,
        // Never given by the test: owners' own answers.
        Unavailable = 4,
        Undetected = 5
    };
};

class xCKmConditionState
{
    xMETA_CLASS(xCKmConditionState, xCNullClass, xKmClassId("xCKmConditionState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_u32Version = 1;

    // A version word (read, not checked), then the flag.
    bool Serialize(xISerializer& serializer, char const* name);

    bool m_bItemLost = false;
};

class xCKmCondition
{
    xMETA_CLASS(xCKmCondition, xCNullClass, xKmClassId("xCKmCondition"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_u32Version = 3;

    // Unowned, as reflection builds it; owners use the other form.
    xCKmCondition();
    xCKmCondition(xIGoPtrOwner& owner, bool needsHandLight, bool resolvesOnLoading);
    xCKmCondition(xCKmCondition const&) = delete;
    xCKmCondition& operator=(xCKmCondition const&) = delete;

    // The flag is ignored.
    xSKmCondition::EType Test(xCKmHeroGo const* hero, bool unused = false) const;
    // After an accepted activation: the loss rule.
    void Activate();
    // The item's icon (or its empty icon without any held); null when no item is needed.
    xCResourceRef const* GetInventoryPicture() const;
    bool NeedsInventoryItemForActivation() const;
    bool MustLooseInventoryItemIfActivated() const;
    void SaveState(xCKmConditionState& state) const { state.m_bItemLost = m_bItemLost; }
    void LoadState(xCKmConditionState const& state) { m_bItemLost = state.m_bItemLost; }
    bool IsItemLost() const { return m_bItemLost; }

    void OnGameRegister();
    void OnPostGameRegister();
    void OnGameUnregister();
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report, xIGameAtom const* atom) const;

    // A version word, then the parts of that version; a newer word reads the current form.
    bool Serialize(xISerializer& serializer, char const* name);

    xCTGoPtr<xCBaseLightGo> m_pLightToCheck1;
    xCTGoPtr<xCBaseLightGo> m_pLightToCheck2;
    xCTGoPtr<xCKmInventoryItemGo> m_pInventoryItemCondition;
    xSKmConditionInventoryItemLoose::EType m_eInventoryItemLoose = xSKmConditionInventoryItemLoose::Once;
    xCGameProbe m_oProbe;
    bool m_bNeedsHandLight = true;
    bool m_bResolvesOnLoading = false;

private:
    xCKmInventoryItemGo* _ResolvedItem() const;

    bool m_bItemLost = false;
};
