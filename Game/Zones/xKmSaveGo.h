// Save points: a chair where the hero, facing it, presses the action key; the
// chair blows his match, walks him to the seat, sits him down, writes the
// progress and stands him up again, with a signal before and after. The
// settings shared by every chair hold the animations, the seat and the
// sentences of a refusal.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Volumes/xOExtentUnion.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Doors/xKmCondition.h"
#include "Game/Props/xKmLocalSentence.h"
#include "Game/Touch/xKmTouchFaces.h"

class xCAlternateAnimatic;
class xCKmGameScene;
class xCKmHeroAnimLogic;
class xCKmHeroGo;
class xCKmPickupGo;
struct xSTime;

class xCKmSaveSettingsGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmSaveSettingsGo, xIImmaterialGo, xKmClassId("xCKmSaveSettingsGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 6;

    xCKmSaveSettingsGo();
    ~xCKmSaveSettingsGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;

    // The probe sentence, or "Light missing" when it names no row.
    xCKmLocalSentence const& GetProbeFalseSentence() const;

    xCKmLocalSentence m_oMissLightNoMatch;
    xCKmLocalSentence m_oMissLightWithMatch;
    xCKmLocalSentence m_oProbeFalse;
    xCKmLocalSentence m_oSaveDoneSentence;
    xCExternalAnimaticsGroup m_oStandUpAnim;
    xCExternalAnimaticsGroup m_oSitDownAnim;
    xCVec3 m_v3SitDownPos{0.1f, 0.0f, 1.6f};
    float m_fSitDownRotAngle = 0.0f;
    xUInt32 m_uMinMatchesToLastChancePickup = 4;

private:
    bool _SerializeFields(xISerializer& serializer);
    xCKmHeroAnimLogic* m_pLentTo = nullptr;
};

struct xSKmSaveStep
{
    enum EType : int
    {
        WaitingForHero = 0,
        WalkingToSeat = 1,
        WaitingMatchOut = 2,
        Seated = 3,
        StandingUp = 4
    };
};

class xCKmSaveGo : public xCPosRotGo, public xIKmTouchSavePoint
{
    xMETA_CLASS(xCKmSaveGo, xCPosRotGo, xKmClassId("xCKmSaveGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 8;

    xCKmSaveGo();
    xCKmSaveGo(xCKmSaveGo const&) = delete;
    xCKmSaveGo& operator=(xCKmSaveGo const&) = delete;
    ~xCKmSaveGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetVisible(bool visible) override;
    void GetWorldOBox(xCOBox3& box) const override;
    // The detect extent, the sit-down point when drawn in detail, and a green
    // line to the last-chance pick-up.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState&) const override {}
    void LoadGoState(xIGoState const&) override {}

    void Sc_ForceHeroSave();
    xCVec3 GetSitDownPos() const;
    // A tap's form: false while the settings do not resolve.
    bool GetSitDownPos(xCVec3& position) const override;
    bool TestPointPlacement(xCVec3 const& point) const;
    void _CheckLastChancePickup();
    // Whether the hero's heading is within the target angle of the chair.
    bool TestFacing(xCVec3 const& heroPos, xCQuaternion const& heroRot) const;
    void _GameUpdate(xSTime const& time);

    xSKmSaveStep::EType GetStep() const { return m_eStep; }
    xCKmSaveSettingsGo* GetSettings() const { return m_pSettings.GetResolved(); }
    xCKmHeroGo* GetHero() const;
    xCVec3 GetDetectLocalPos() const { return m_v3DetectLocalPos; }
    void SetDetectLocalPos(xCVec3 const& pos);
    xCExtentUnion GetDetectExtent() const { return m_oDetect.m_oExtent; }
    void SetDetectExtent(xCExtentUnion const& extent) { m_oDetect.m_oExtent = extent; }
    xCOExtentUnion const& GetDetect() const { return m_oDetect; }
    xCGoCptStaticShapeList& GrabShapeList() { return m_oShapeList; }

    xCGoCptGeometry m_oGeometry;
    xCGoCptStaticShapeList m_oShapeList;
    xCOExtentUnion m_oDetect{xCExtentUnion(xCVec3(0.8f, 0.5f, 0.5f)), xCMatrix4::Identity};
    xCExternalAnimaticsGroup m_oLegacyAnimatics1;
    xCExternalAnimaticsGroup m_oLegacyAnimatics2;
    float m_fTargetAngle = 1.0471976f;
    xCTGoPtr<xCKmSaveSettingsGo> m_pSettings;
    xCTGoPtr<xCKmPickupGo> m_pLastChancePickup;
    xCKmCondition m_oCondition;
    xCGameCallSignal m_oBeforeSaveSignal;
    xCGameCallSignal m_oAfterSaveSignal;

private:
    void _UpdateDetectTransform();
    void _PlaceComponents();
    void _GotoAndSave();
    void _BlowMatchAndSave();
    void _HeroPlacementDone();
    void _SitDownTarget(xCVec3& position, xCVec3& direction) const;
    void _SetPicture(xCKmGameScene& scene, bool show);
    xCKmGameScene* _GetKmScene() const;

    xSKmSaveStep::EType m_eStep = xSKmSaveStep::WaitingForHero;
    xCVec3 m_v3DetectLocalPos{0.0f, 0.0f, 0.8f};
    xCAlternateAnimatic* m_pPlayedAnimatic = nullptr;
    bool m_bSkip = false;
    bool m_bInStep = false;
};

class xCKmSaveGoState : public xIGoState
{
    xMETA_CLASS(xCKmSaveGoState, xIGoState, xKmClassId("xCKmSaveGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
};
