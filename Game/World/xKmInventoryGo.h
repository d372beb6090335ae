// The scene's one inventory: the registry of the running items, in the
// order they started, their saved counts, and the heads-up display of their
// icons with the pictograms other objects put up.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Kernel/Scheduling/xCallScheduleStep.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Game/World/xKmSanityVec3.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCFont;
class xCKmHudInventoryWnd;
class xCTexture;
class xCVec2;
struct xSTime;

class xCKmInventoryGo : public xCGameObject, public xIKmSceneInventory, public xIKmTouchHud
{
    xMETA_CLASS(xCKmInventoryGo, xCGameObject, xKmClassId("xCKmInventoryGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = 0;
    // The display stays hidden this long after a start or a load.
    static constexpr float c_fShowDelay = 1.0f;

    xCKmInventoryGo();
    xCKmInventoryGo(xCKmInventoryGo const&) = delete;
    xCKmInventoryGo& operator=(xCKmInventoryGo const&) = delete;
    ~xCKmInventoryGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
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

    // The display (unit xKmInventoryHud.cpp). A pictogram's owner is the one
    // object that may take it down with a call without texture.
    void _UpdateDisplay(xSTime const& time);
    void SetActionPicture(void const* owner, xCTResourcePtr<xCTexture> const& texture, unsigned number, float alpha);
    // The scene's form: the picture by reference (none takes it down for the owner).
    void SetActionPicture(void const* owner, xCResourceRef const* picture, unsigned number, float alpha) override;
    void SetBackPicture(void const* owner, xCTResourcePtr<xCTexture> const& texture);
    void SetActionPicture3d(void const* owner, xCTResourcePtr<xCTexture> const& texture, xCVec3 const& worldPos,
                            xCVec2 const& anchor);
    void ActionPictureBounce() override;
    void BackPictureBounce();
    void ActionPicture3dBounce();
    void HudItemBounce(xCKmInventoryItemGo const& item);
    void HideActionPicture3dNow();
    bool IsMouseOverActionHud() const override;
    // The hero's matches item's icon, as a tap sees it.
    bool IsMouseOverMatchesHud() const override;
    void MatchesHudBounce() override;
    bool IsMouseOverBackHud() const;
    bool IsMouseOver3dActionHud() const;
    bool IsMouseOverHudItem(xCKmInventoryItemGo const& item) const;
    void UpdateHud() {}
    void UpdateItem(xCKmInventoryItemGo const&) {}
    // Null without a desktop, or for an item that is not registered.
    xCKmHudInventoryWnd* GetItemIconWnd(xCKmInventoryItemGo const& item) const;
    xCKmHudInventoryWnd* GetItemChangeWnd(xCKmInventoryItemGo const& item) const;
    xCKmHudInventoryWnd* GetActionWnd() const { return m_oAction.m_pWnd; }
    xCKmHudInventoryWnd* GetBackWnd() const { return m_oBack.m_pWnd; }
    xCKmHudInventoryWnd* GetAction3dWnd() const { return m_oAction3d.m_pWnd; }
    unsigned GetActionNumber() const { return m_oAction.m_uNumber; }
    xCCallScheduleStep const& GetScheduleStep() const { return m_oStep; }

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
    struct xSPictogram
    {
        xCKmHudInventoryWnd* m_pWnd = nullptr;
        xCTResourcePtr<xCTexture> m_hTexture;
        void const* m_pOwner = nullptr;
        unsigned m_uNumber = 0;
        bool m_bShown = false;
        xCVec3 m_v3WorldPos = xCVec3::Null;
    };
    xCKmHudInventoryWnd* _CreateWnd(xCTResourcePtr<xCTexture> const& texture, bool knowsScene);
    static void _DestroyWnd(xCKmHudInventoryWnd*& window);
    void _PlaceAction3d(xCVec2 const& anchor);
    int _FindItem(xCKmInventoryItemGo const& item) const;

    xCTVector<xCKmInventoryItemGo*> m_vpItems;
    // At the items' indices.
    xCTVector<xCKmHudInventoryWnd*> m_vpIconWnds;
    xCTVector<xCKmHudInventoryWnd*> m_vpChangeWnds;
    xSPictogram m_oAction;
    xSPictogram m_oBack;
    xSPictogram m_oAction3d;
    xCTResourcePtr<xCFont> m_hFont;
    xCCallScheduleStep m_oStep;
    bool m_bStepAdded = false;
    float m_fShowTimer = 0.0f;
    bool m_bFirstShow = true;
};

class xCGoStateKmInventory : public xIGoState
{
    xMETA_CLASS(xCGoStateKmInventory, xIGoState, xKmClassId("xCGoStateKmInventory"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCGoStateKmInventoryItem> m_vItems;
};
