// A door: an animated leaf (the flap), a collider for the open leaf and one
// for the closed leaf, two navigation marks switched with its state, an
// activation condition per side and six signals. The hero opens, closes or
// fails to open it from a detected side; scripts open or close it by itself,
// set it at once, block it and switch each side's interactivity.
#pragma once

#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Navigation/Game/xDetourAreaMarkGoCpt.h"
#include "Game/Doors/xKmCondition.h"
#include "Game/Doors/xKmDoorState.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Game/Props/xKmLocalSentence.h"
#include "Game/App/xKmClassTable.h"

class xCAlternateAnimatic;
class xCExternalAnimaticsGroup;
class xCKmDoorSettingsGo;
class xCKmGameScene;
class xCKmHeroGo;
class xIStaticBox;
class xIPhysicWorld;
struct xSTime;

class xCKmDoorGo : public xCMatrixGo, public xIKmTouchDoor
{
    xMETA_CLASS(xCKmDoorGo, xCMatrixGo, xKmClassId("xCKmDoorGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt16 c_uCurrentMinor = 11;
    static constexpr float c_fDetectAxis = 5.0f;
    static constexpr float c_fDetectSquared = 25.0f;
    // Collision group and mask of the leaf when the hero moves by tapping.
    static constexpr xUInt16 c_uTouchColliderGroup = 5;
    static constexpr xUInt16 c_uTouchColliderMask = 0xFFFE;

    xCKmDoorGo();
    xCKmDoorGo(xCKmDoorGo const&) = delete;
    xCKmDoorGo& operator=(xCKmDoorGo const&) = delete;
    ~xCKmDoorGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetVisible(bool visible) override;
    void BuildShortName(xCTString<char>& name) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // The settings' drawing of the door, its sides coloured by interactivity, blocking and the hero's
    // conditions (unit xKmDoorDebugDraw.cpp).
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // Where the hero should stand to act on the door from that side, and facing which way.
    void ComputeBestHeroPosition(bool front, xCVec3& position, xCVec3& direction) const override;
    // What a tap asks of the door.
    bool HasTouchSettings() const override { return GetSettings() != nullptr; }
    void DetectTouchSide(xCVec3 const& point, bool& front, bool& back) const override;
    bool IsInDetectionExtent(xCVec3 const& point) const override;
    xSKmDoorState::EType GetTouchDoorState() const override { return GetState(); }

    // Script methods.
    bool Sc_IsDoorVisible() const { return IsVisible(); }
    void Sc_SetDoorVisible(bool visible) { Sc_SetVisible(visible); }
    void Sc_ToggleDoorVisibility() { Sc_SetVisible(!IsVisible()); }
    void Sc_HideDoor() { Sc_SetVisible(false); }
    void Sc_ShowDoor() { Sc_SetVisible(true); }
    void Sc_SelfOpen();
    void Sc_SelfClose();
    void Sc_SetOpen();
    void Sc_SetClosed();
    void Sc_ToggleBlocked() { m_bBlocked = !m_bBlocked; }
    void Sc_SetBlocked(bool blocked) { m_bBlocked = blocked; }
    void Sc_Block() { m_bBlocked = true; }
    void Sc_Unblock() { m_bBlocked = false; }
    bool Sc_IsBlocked() const { return m_bBlocked; }
    void Sc_SetInteractiveFront() { m_bCurInteractiveFront = true; }
    void Sc_SetNonInteractiveFront() { m_bCurInteractiveFront = false; }
    void Sc_SetInteractiveBack() { m_bCurInteractiveBack = true; }
    void Sc_SetNonInteractiveBack() { m_bCurInteractiveBack = false; }

    // The frame (unit xKmDoorGoPlay.cpp).
    void _GameUpdate(xSTime const& time);
    void _DetectPlacement(xCKmHeroGo const& hero, bool& front, bool& back) const;
    void _AnimationEndNotif(xCTResourcePtr<xCAnimation> const& animation, float time, xSAnimEndReason::EType reason);
    void _StartHeroOpening(bool front);
    void _StartHeroClosing(bool front);
    void _StartHeroFailing(bool front);
    void _StartHeroOpeningPlacementDone() { _PlacementDone(xSKmDoorState::HeroOpening); }
    void _StartHeroClosingPlacementDone() { _PlacementDone(xSKmDoorState::HeroClosing); }
    void _StartHeroFailingPlacementDone() { _PlacementDone(xSKmDoorState::HeroFailing); }
    // Smart blending: the start offset, then the hero walked to the key nearest to him.
    void _SnapHero(xCKmHeroGo& hero, bool front, xCAnimation const* animation);
    void _SetOpen();
    void _SetClosed();
    void _ApplyAreaMarks();
    void _UpdateColliders();

    xSKmDoorState::EType GetState() const { return m_eState; }
    xCTStr<char> GetCurrentStateLabel() const { return xSKmDoorState::GetLabel(m_eState); }
    xCMatrix4 const& GetWorldMatrix() const { return m_m4Initial; }
    xCKmDoorSettingsGo* GetSettings() const;
    xCTGoPtr<xCKmDoorSettingsGo>& GrabSettingsPtr() { return m_pSettings; }
    bool GetCurInteractiveFront() const { return m_bCurInteractiveFront; }
    bool GetCurInteractiveBack() const { return m_bCurInteractiveBack; }
    bool AreMarksDirty() const { return m_bMarksDirty; }
    bool HasPendingHeroSequence() const { return m_pPendingSignal != nullptr; }
    float GetStartOffset() const { return m_fStartOffset; }
    xIStaticBox* GetOpenCollider() const { return m_pOpenCollider; }
    xIStaticBox* GetClosedCollider() const { return m_pClosedCollider; }
    xCFModEvent3dInstance const& GetDoorSound() const { return m_oDoorSound; }
    xCKmHeroGo* GetHero() const;

    xCTGoPtr<xCKmDoorSettingsGo> m_pSettings;
    xCGoCptGeometry m_oGeometry;
    xCGameCallSignal m_oHeroOpensFromFrontSignal;
    xCGameCallSignal m_oHeroOpensFromBackSignal;
    xCGameCallSignal m_oHeroClosesFromFrontSignal;
    xCGameCallSignal m_oHeroClosesFromBackSignal;
    xCGameCallSignal m_oHeroFailsFromFrontSignal;
    xCGameCallSignal m_oHeroFailsFromBackSignal;
    xCKmLocalSentence m_oMissLightSentence;
    bool m_bTurnsToFront = true;
    bool m_bInitClosed = true;
    bool m_bInitInteractiveFront = true;
    bool m_bInitInteractiveBack = true;
    bool m_bInitBlocked = false;
    xCKmCondition m_oConditionFront;
    xCKmCondition m_oConditionBack;
    xCDetourAreaMarkGoCpt m_oCloseArea;
    xCDetourAreaMarkGoCpt m_oOpenArea;

private:
    static constexpr unsigned c_uNoFlap = 0xFFFFFFFFu;

    void _PlacementDone(xSKmDoorState::EType state);
    void _StartHeroSequence(xSKmDoorState::EType state, bool front, unsigned flap, xCExternalAnimaticsGroup& group,
                            xCGameCallSignal& signal);
    // The end state of a state that waits for a flap animation.
    static xSKmDoorState::EType _EndStateOf(xSKmDoorState::EType state);
    void _EndWithoutFlap();
    void _StartOpening(unsigned flap);
    void _StartClosing(unsigned flap);
    // A still pose of the self-open animation at the ratio of its duration.
    void _SetStillPose(float ratio);
    bool _PlayFlap(unsigned flap, float startTime, float speed);
    void _ShowMissingLight();
    void _ShowPicture(xCKmHeroGo const& hero, xSKmCondition::EType front, xSKmCondition::EType back);
    void _WithdrawPicture();
    void _CreateColliders();
    void _DestroyColliders();
    void _PlaceColliders();
    xCKmGameScene* _GetKmScene() const;

    xSKmDoorState::EType m_eState = xSKmDoorState::Closed;
    bool m_bCurInteractiveFront = true;
    bool m_bCurInteractiveBack = true;
    bool m_bBlocked = false;
    bool m_bMarksDirty = true;
    bool m_bInStep = false;
    bool m_bShowsPicture = false;
    xIPhysicWorld* m_pPhysicWorld = nullptr;
    xIStaticBox* m_pOpenCollider = nullptr;
    xIStaticBox* m_pClosedCollider = nullptr;
    unsigned m_uPendingFlap = c_uNoFlap;
    xCAlternateAnimatic* m_pPendingAnimatic = nullptr;
    float m_fStartOffset = 0.0f;
    xCGameCallSignal* m_pPendingSignal = nullptr;
    // The hero sequence waits for the end of this flap's play; none when it plays nothing.
    bool m_bWaitsForFlap = false;
    float m_fNoFlapEndTime = -1.0f;
    xCTCall0<void> m_oPendingDone;
    xCFModEvent3dInstance m_oDoorSound;
};

class xCKmDoorGoState : public xIGoState
{
    xMETA_CLASS(xCKmDoorGoState, xIGoState, xKmClassId("xCKmDoorGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 4;

    bool Serialize(xISerializer& serializer) override;

    bool m_bVisible = false;
    bool m_bCurInteractiveFront = true;
    bool m_bCurInteractiveBack = true;
    bool m_bCurBlocked = false;
    bool m_bClosed = false;
    xCKmConditionState m_oConditionFront;
    xCKmConditionState m_oConditionBack;
};
