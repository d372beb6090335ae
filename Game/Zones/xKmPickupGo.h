// A pick-up: a shown object in an extent that gives the hero units of one
// inventory item when he faces it and presses the action key. It tests its
// condition, refuses a full item, gives once, until its stock runs out or
// without ever emptying, and may wait for the hero's animatic and a delay.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Doors/xKmCondition.h"
#include "Game/Props/xKmLocalSentence.h"
#include "Game/Zones/xKmActionZoneGo.h"

class xCKmActionZoneSettingsGo;
class xCKmGameScene;
class xCKmHeroGo;
class xCKmInventoryItemGo;
class xCKmUiInfoSlide;
struct xSTime;

class xCKmPickupGo : public xCExtentGo
{
    xMETA_CLASS(xCKmPickupGo, xCExtentGo, xKmClassId("xCKmPickupGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 8;
    static constexpr float c_fNoCountdown = -3.4028235e38f;

    xCKmPickupGo();
    xCKmPickupGo(xCKmPickupGo const&) = delete;
    xCKmPickupGo& operator=(xCKmPickupGo const&) = delete;
    ~xCKmPickupGo() override;

    bool Serialize(xISerializer& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void SetVisible(bool visible) override;
    xCAxisFreedom GetRotFreedom() const override;
    // The extent and the geometry, then for half a second after each success a marker.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    static constexpr float c_fSuccessMarkerTime = 0.5f;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;

    // Script methods.
    bool Sc_IsEverPicked() const { return m_bEverPicked; }
    bool Sc_IsJustPicked() const { return m_bJustPicked; }
    void Sc_SetActive(bool active) { SetActive(active); }
    bool Sc_IsActive() const { return m_bActive; }
    void Sc_Activate() { SetActive(true); }
    void Sc_Deactivate();
    bool Sc_HasSomeLeft() const { return m_uCountLeft > 0; }

    // Shown and usable or not; the step follows.
    void SetActive(bool active);
    bool TestHeroPlacement(xCKmHeroGo const& hero) const;
    bool TestPointPlacement(xCVec3 const& point) const { return ContainsPoint(point); }
    float GetTargetAngle() const;
    xCVec3 GetTargetPoint() const;
    bool InfoSlideInterrupts(xCKmUiInfoSlide const& slide) const;
    xCVec3 _GetGeomBoundingHalfExtent() const;
    xCVec3 _GetGeomLocalPos() const { return m_v3GeomLocalPos; }
    void _SetGeomLocalPos(xCVec3 const& pos);
    xCQuaternion _GetGeomLocalRot() const { return m_qGeomLocalRot; }
    void _SetGeomLocalRot(xCQuaternion const& rot);

    void _GameUpdatePickup(xSTime const& time);
    void _StartSuccessIfNotFull();
    void _StartFailure();
    // The countdown when a delay is set, else the success at once.
    void _TriggerSuccess();
    void _TriggerSuccessEx();
    // The failure signal and sentence.
    void _TriggerFailure();
    void _TriggerSentence(xCKmLocalSentence const& sentence);
    // Whether the item is full: its count reaches the maximum, less the reserve unless remaining units stay.
    bool IsItemFull() const;

    xCKmActionZoneSettingsGo* GetSettings() const;
    xCKmInventoryItemGo* GetItem() const;
    xCKmHeroGo* GetHero() const;
    bool IsInStep() const { return m_bInStep; }
    float GetSuccessCountdown() const { return m_fSuccessCountdown; }
    xCGoCptGeometry& GrabGeometry() { return m_oGeometry; }

    xCGoCptGeometry m_oGeometry;
    xCKmCondition m_oCondition;
    xUInt32 m_uInitialGainCount = 5;
    bool m_bMultiplePicks = false;
    bool m_bLeaveRemainingIfFull = true;
    float m_fTargetAngle = 0.0f;
    xSKmActionZoneTargetLookAt::EType m_eTargetLookAt = xSKmActionZoneTargetLookAt::None;
    xCTGoPtr<xCGameObject> m_pTarget;
    xCTGoPtr<xCKmActionZoneSettingsGo> m_pSettings;
    xCTGoPtr<xCKmInventoryItemGo> m_pItem;
    float m_fTriggerSuccessDelay = 0.0f;
    xCGameCallSignal m_oTriggerSuccessSignal;
    xCGameCallSignal m_oTriggerFailureSignal;
    xCGameCallSignal m_oTriggerFullSignal;
    xCKmLocalSentence m_oTriggerSuccessSentence;
    xCKmLocalSentence m_oTriggerFailureSentence;
    xCKmLocalSentence m_oTriggerFullSentence;
    xCKmLocalSentence m_oTriggerFullLeftSentence;

    xUInt32 m_uCountLeft = 0;
    bool m_bEverPicked = false;
    bool m_bJustPicked = false;
    bool m_bActive = false;

private:
    bool _SerializeFields(xISerializer& serializer, char const*& failed);
    void _UpdateGeomTransform();
    void _UpdateRegistration();
    xCKmGameScene* _GetKmScene() const;

    xCVec3 m_v3GeomLocalPos = xCVec3::Null;
    xCQuaternion m_qGeomLocalRot = xCQuaternion::Identity;
    bool m_bInStep = false;
    float m_fSuccessCountdown = 0.0f;
    // The scene time of the last success; far in the past without one.
    float m_fDebugSuccessTime = -1e30f;
};

class xCKmPickupGoState : public xIGoState
{
    xMETA_CLASS(xCKmPickupGoState, xIGoState, xKmClassId("xCKmPickupGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 3;
    static constexpr xUInt32 c_uInitialCount = 0xFFFFFFFFu;

    bool Serialize(xISerializer& serializer) override;

    bool m_bEverPicked = false;
    bool m_bActive = false;
    xUInt32 m_uCountLeft = 0;
};
