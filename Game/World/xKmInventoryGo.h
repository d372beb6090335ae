// The scene's one inventory: the registry of the running items, in the
// order they started, and their saved counts.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/World/xKmSanityVec3.h"
#include "Game/xKmClassTable.h"
#include "Game/xKmSceneMembers.h"

class xCKmInventoryGo : public xCGameObject, public xIKmSceneInventory
{
    xMETA_CLASS(xCKmInventoryGo, xCGameObject, xKmClassId("xCKmInventoryGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void RegisterItem(xCKmInventoryItemGo& item);
    void UnregisterItem(xCKmInventoryItemGo& item);
    bool IsItemRegistered(xCKmInventoryItemGo const& item) const;
    unsigned GetItemCount() const { return m_vpItems.GetCount(); }
    xCKmInventoryItemGo* GetItem(unsigned index) const { return m_vpItems[index]; }
    // The largest found order of the items, 0 when none was found.
    unsigned GetHighestFoundOrder() const;
    void HackGetAllItems();
    void HackLooseAllItems();
    float GetShowTimer() const { return m_fShowTimer; }

    float m_fIconSizeX = 0.1f;
    float m_fIconMarginX = 0.05f;
    xCKmSanityVec3 m_oHudSanityMoveIntensity = xCKmSanityVec3(xCVec3(0.01f, 0.01f, 0.0f), 1.0f);
    xCKmSanityVec3 m_oHudSanityMoveFrequency;
    float m_fBounceSpeed = 5.0f;
    float m_fBounceIntensity = 0.2f;
    xCResourceRef m_oFont;
    bool m_bUseBlackBgUnderFont = false;
    float m_fCountTextHeightRatio = 0.33f;

private:
    xCTVector<xCKmInventoryItemGo*> m_vpItems;
    float m_fShowTimer = 0.0f;
};

class xCGoStateKmInventory : public xIGoState
{
    xMETA_CLASS(xCGoStateKmInventory, xIGoState, xKmClassId("xCGoStateKmInventory"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCGoStateKmInventoryItem> m_vItems;
};
