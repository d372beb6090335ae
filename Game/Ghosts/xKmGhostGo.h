// The ghost: a placed object that haunts one dark zone. It roams there,
// notices the hero or a dropped burning match, attacks, kills the hero by
// striking, dies in light and feeds the scene's sanity rule. Its tunables
// are a shared settings object's, a few overridden per ghost.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/Ghosts/xKmGhostSettingsGo.h"
#include "Game/Ghosts/xKmGhostTypes.h"
#include "Game/Ghosts/xKmGhostWaypoint.h"
#include "Game/World/xKmDarkZone.h"
#include "Game/World/xKmLightZoneGo.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCRecSubject;
class xCKmGameScene;
class xCRandom;

class xCKmGhostGo : public xCDynPosRotGo, public xIKmSceneGhost, public xIKmSceneAttacker
{
    xMETA_CLASS(xCKmGhostGo, xCDynPosRotGo, xKmClassId("xCKmGhostGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uCurrentMinor = 13;
    static constexpr unsigned c_uLightZoneCount = 4;
    // The largest float: no feedback.
    static constexpr float c_fNoFeedback = 3.4028235e38f;

    enum ESound : unsigned
    {
        eSoundStand,
        eSoundMove,
        eSoundAttackReac,
        eSoundAttackLoop,
        eSoundAttackMatch,
        eSoundTriggerAmount,
        eSoundJump,
        eSoundStrike,
        eSoundDeath,
        eSoundCount
    };

    xCKmGhostGo();
    ~xCKmGhostGo() override;

    // Unnamed fields by minor; loading destroys the waypoints held first and
    // keeps the first 32 of a longer list.
    bool Serialize(xISerializer& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    void OnPostLoad(xISerializerPostLoad& postLoad) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    // Without settings, hero or animated mesh the ghost stays disabled.
    void GameStart() override;
    void GameStop() override;
    xCAxisFreedom GetRotFreedom() const override;
    // The mesh's box.
    void GetWorldOBox(xCOBox3& box) const override { m_oGeometry.GetWorldOBox(box); }
    // Editor only: its radii, its waypoints, its halt and its state as text.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    // The ghost sets its own heading: a rotation from outside is ignored.
    void SetRot(xCQuaternion const&) override {}
    // Final, so that the ghost's own frame reads its position without a virtual call.
    xCVec3 GetPos() const final { return xCDynPosRotGo::GetPos(); }
    // The mesh follows, raised by the settings' height offset. Inline, as the
    // heading's setter: the frame's values go straight into the members.
    void SetPos(xCVec3 const& pos) final
    {
        xCDynPosRotGo::SetPos(pos);
        _PlaceMesh();
    }
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void SetVisible(bool visible) override;

    // The frame (the scene scheduler's step).
    void _GameUpdate(xSTime const& time);

    // Script methods; each acts only in the states it names.
    void Sc_Disable();
    void Sc_Roam();
    void Sc_ForceAttack();
    void Sc_TriggerForAttack();
    void Sc_Die();
    void Sc_Inactive();
    bool Sc_IsInactive() const { return m_eCurrentState == xSKmGhostState::Inactive; }
    bool Sc_IsRoaming() const { return m_eCurrentState == xSKmGhostState::Roaming; }
    bool Sc_IsDead() const { return m_eCurrentState == xSKmGhostState::Dead; }
    bool Sc_IsDisabled() const { return m_eCurrentState == xSKmGhostState::Disabled; }
    void Sc_ChangeRoamingToInitPos();
    void Sc_ChangeRoamingToZoneRandom();
    void Sc_ChangeRoamingToWaypoints();
    void Sc_ChangeRoamingToStayStill();
    void Sc_TeleportToInitPos();

    // The sanity feedback of this ghost for a position; c_fNoFeedback for none.
    float ComputeFeedbackDistanceRatio(xCVec3 const& position) const override;
    float _ComputeFeedbackDistanceRatio(xCVec3 const& position) const;

    bool IsAttacking() const
    {
        return m_eCurrentState == xSKmGhostState::AttackingHeroFromZone ||
               m_eCurrentState == xSKmGhostState::AttackingHeroFromTrigger ||
               m_eCurrentState == xSKmGhostState::AttackingDropMatch;
    }
    bool IsInAttackReaction() const;
    xCTStr<char> GetCurrentStateLabel() const { return xSKmGhostState::GetLabel(m_eCurrentState); }
    xSKmGhostState::EType GetCurrentState() const { return m_eCurrentState; }
    xSKmGhostRoaming::EType GetCurrentRoaming() const { return m_eCurrentRoaming; }

    float GetKillRadius() const;
    float GetAttackRadius() const;
    float GetEscapeRadius() const;
    float GetAttackReacDuration() const;
    float GetRoamingRotationSpeed() const;
    float GetRoamingSpeed() const;
    float GetRoamingHaltDurationMin() const;
    float GetRoamingHaltDurationMax() const;
    float GetAttackReacRotationSpeed() const;
    float GetAttackReacRotationAccel() const;
    float GetAttackRotationSpeed() const;
    float GetAttackRotationAccel() const;
    float GetAttackSpeed() const;
    float GetAttackDurationMax() const;

    // Zone tests: height band, box, circle, then the dark zone.
    bool IsPositionInKillZone(xCVec3 const& position) const;
    bool IsPositionInAttackZone(xCVec3 const& position) const;
    bool IsPositionInEscapeZone(xCVec3 const& position) const;
    bool IsHeroInKillZone() const;
    bool IsHeroInAttackZone() const;
    bool IsDropMatchInAttackZone() const;
    bool IsDropMachInKillRadius() const;
    bool IsAltitudeInAttackRange(float y) const;

    xCTResourceRef<xCGeometry> const& GetGeometry() const;
    // Kept as the references resolve: the frame reads them often.
    xCKmGhostSettingsGo* GetSettings() const { return m_pSettingsTarget; }
    xCKmDarkZoneGo* GetDarkZone() const { return m_pDarkZoneTarget; }
    void GoPtrResolved(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer) override;
    void GoPtrUnresolving(xSGoPtrResolvingChangeReason::EType reason, xIGoPtr const& pointer) override;

    // Editing of the waypoint list (at most 32).
    bool _Ui_AddWaypoint();
    bool _Ui_RemoveIndexedWaypoint(unsigned index);
    bool _Ui_CloneIndexedWaypoint(unsigned index);
    bool _Ui_CopyIndexedWaypoint(unsigned index, xCTString<char>& text) const;
    bool _Ui_PasteIndexedWaypoint(xCTStr<char> const& text);
    // The editor's forms: the record subject's object is the ghost (false without one).
    static bool _Ui_AddWaypoint(xCRecSubject const& subject);
    static bool _Ui_RemoveIndexedWaypoint(xCRecSubject const& subject, unsigned index);
    static bool _Ui_CloneIndexedWaypoint(xCRecSubject const& subject, unsigned index);
    static bool _Ui_CopyIndexedWaypoint(xCRecSubject const& subject, unsigned index, xCTString<char>& text);
    static bool _Ui_PasteIndexedWaypoint(xCRecSubject const& subject, xCTStr<char> const& text);

    // Locomotion.
    void _ComputeRandomRoamingNextHalt(bool avoidLight);
    void _UpdateCurrentRotationAndPositionToward(xCVec3 const& target, float dt, float speed, bool repel);
    void _UpdateCurrentRotation(float dt);
    void _SetTargetAngle(float angle) { m_fTargetAngle = angle; }
    void _SetTargetAndCurrentAngle(float angle);
    // ownZones: whether any of the ghost's own zone slots names a zone (asked once a move).
    bool _RepelFromLightZones(xCVec3& point, bool ownZones) const;
    bool _HasOwnLightZones() const;
    // One point pushed out of light; true when it moved.
    bool _RepelFromLightZones(xCVec3& point) const { return _RepelFromLightZones(point, _HasOwnLightZones()); }
    void _RepelFromLightZones(xCVec3& newPosition, xCVec3 const& oldPosition)
    {
        newPosition = _RepelMove(newPosition, oldPosition);
    }
    // The same, by value: the frame's move stays in registers.
    xCVec3 _RepelMove(xCVec3 newPosition, xCVec3 oldPosition);
    bool _HandleContinuousRepelUnlock();
    void _ResetContinuousRepelStats();
    bool _AllowRoamingJump(xCVec3 const& point) const;
    void _ComputeRoamingNextJump();
    void _ComputeAttackNextJump();
    // The factor of the step for a heading error (radians): 1 facing the
    // target, 0 at 90 degrees or more.
    static float _ComputeSpeedFactor(float headingError);

    // Every transition, into the current state too, runs the entry steps.
    void _ChangeState(xSKmGhostState::EType state);
    // The animatics player's end of an animatic of that group; reason 0 only.
    void _OnAnimEnd(int group, unsigned reason);

    // The random generator of every ghost, seeded 1.
    static xCRandom& GrabRandom();
    static void ResetRandom();

    // Serialised members.
    xCTGoPtr<xCKmGhostSettingsGo> m_oSettings;
    xCTGoPtr<xCKmLightZoneGo> m_aLightZones[c_uLightZoneCount];
    xCTGoPtr<xCKmDarkZoneGo> m_oDarkZone;
    xCTVector<xCKmGhostWaypoint*> m_vpWaypoints;
    float m_fWaypointRetargetProba = 0.1f;
    xCTResourceRef<xCGeometry> m_rrGeometry;
    float m_fRoamingRotationSpeed = 0.0f;
    float m_fRoamingSpeed = 0.0f;
    float m_fRoamingHaltDurationMin = 0.0f;
    float m_fRoamingHaltDurationMax = 0.0f;
    float m_fAttackReacDuration = 0.0f;
    float m_fAttackReacRotationSpeed = 0.0f;
    float m_fAttackReacRotationAccel = 0.0f;
    float m_fAttackRotationSpeed = 0.0f;
    float m_fAttackRotationAccel = 0.0f;
    float m_fAttackSpeed = 0.0f;
    float m_fAttackRadius = 0.0f;
    float m_fEscapeRadius = 0.0f;
    float m_fKillRadius = 0.0f;
    xSKmGhostState::EType m_eInitialState = xSKmGhostState::Roaming;
    xSKmGhostRoaming::EType m_eInitialRoaming = xSKmGhostRoaming::InitPos;
    bool m_bUpdateDuringDetailsCamera = false;
    xCGameCallSignal m_oStartsAttackingHeroSignal;
    xCGameCallSignal m_oKillsHeroSignal;
    xCGameCallSignal m_oStartsDyingSignal;

    // Run-time members.
    xSKmGhostState::EType m_eCurrentState = xSKmGhostState::Disabled;
    xSKmGhostRoaming::EType m_eCurrentRoaming = xSKmGhostRoaming::InitPos;
    float m_fAngularSpeed = 0.0f;
    float m_fCurrentAngle = 0.0f;
    float m_fTargetAngle = 0.0f;
    float m_fHaltEndTime = 0.0f;
    float m_fHaltAngle = 0.0f;
    float m_fHaltReachRadius = 0.0f;
    xCVec3 m_v3HaltTarget = xCVec3::Null;
    float m_fRepelTime = 0.0f;
    // The scene's light zones near the ghost, for its walks of them.
    mutable xSKmLightZoneNear m_oNearLights;
    float m_fRepelledDistance = 0.0f;
    float m_fRequestedDistance = 0.0f;
    float m_fRoamingWalkLeft = 0.0f;
    float m_fRoamingJumpLength = 0.0f;
    float m_fAttackWalkLeft = 0.0f;
    float m_fAttackJumpLength = 0.0f;
    float m_fAttackTime = 0.0f;
    float m_fAttackTriggerAmount = 0.0f;
    float m_fPresence = 1.0f;
    float m_fAppliedPresence = -1.0f;
    float m_fReturnJumpEffectTimeLeft = 0.0f;
    bool m_bAliveEffectOn = false;
    bool m_bMoveEffectOn = false;
    bool m_bUpdateRegistered = false;
    // The entry signals fire unless a saved state is being given back.
    bool m_bLoadingState = false;
    // A strike kills once per entry into StrikingHero.
    bool m_bKilledThisStrike = false;
    xIKmSceneHero* m_pHero = nullptr;

    // What every frame reads sits here, ahead of the mesh, the animation and
    // the poses (some 4.5 KB), so that a frame touches few cache lines.
private:
    xSTime m_oStep;
    xCGameScene* m_pListeningScene = nullptr;
    mutable xCGameScene* m_pCastScene = nullptr;
    xCKmGhostSettingsGo* m_pSettingsTarget = nullptr;
    xCKmDarkZoneGo* m_pDarkZoneTarget = nullptr;
    mutable xCKmGameScene* m_pKmScene = nullptr;
    // A bit per sound slot a start may have filled: the frame reads no other slot.
    unsigned m_uStartedSounds = 0;

protected:
    int m_iCurrentAnim = -1;
    float m_fCurrentAnimTime = 0.0f;
    xCFModEvent3dInstance m_aoSounds[eSoundCount];
    // The four effects, each with the bone it follows (-1: the mesh itself).
    enum EEffect : unsigned
    {
        eEffectDeath,
        eEffectAlive,
        eEffectMove,
        eEffectReturnJump,
        eEffectCount
    };
    xCVisualEffectRtPool m_aoEffects[eEffectCount];
    int m_aiEffectBones[eEffectCount] = {-1, -1, -1, -1};

protected:
    // The faces to animation, sound, signals and the mesh; the tests replace them.
    virtual bool _HasAnimatedMesh() const;
    virtual void _PlayAnim(xSKmGhostAnim::EType group, bool loop);
    // The group being played, -1 for none.
    virtual int _GetCurrentAnimGroup() const { return m_iCurrentAnim; }
    virtual float _GetCurrentAnimTime() const;
    virtual float _GetCurrentAnimDuration() const;
    virtual void _StartSound(ESound sound, xCFModEvent& event, xCVec3 const& position);
    virtual void _StopSound(ESound sound, bool immediate);
    virtual bool _IsSoundPlaying(ESound sound) const;
    virtual void _Fire(xCGameCallSignal& signal);
    // Pushes the presence into the materials' parameter.
    virtual void _ApplyPresence(float presence);

    // The mesh and its animation.
    xCGoCptGeometryAnim m_oGeometry;
    // Before the player, which is destroyed first and lets them go.
    xCExternalAnimaticsGroup m_aoGroups[xSKmGhostAnim::c_uCount];
    xCAnimaticsPlayer m_oPlayer;
    xCAnimGraphic3dObject* m_pMesh = nullptr;
    bool m_bGroupsAdded = false;
    bool m_abPresenceSlots[xCKmGhostSettingsGo::c_uMaterialCount] = {};
    xCLocalAnimPose m_oLocalPose;
    xCWorldAnimPose m_oWorldPose;

    void _SyncEffects();
    void _ReleaseEffects();
    void _PlaceEffect(EEffect effect);
    // The alive and move effects of a step share one placed frame. The test
    // is inline: an effect with no runtime has nothing to place, and every move asks.
    void _PlaceMovingEffects(bool alive, bool move)
    {
        alive = alive && m_aoEffects[eEffectAlive].GetCount() != 0;
        move = move && m_aoEffects[eEffectMove].GetCount() != 0;
        if (alive || move)
            _PlaceLiveMovingEffects(alive, move);
    }
    void _PlaceLiveMovingEffects(bool alive, bool move);
    void _PlaceEffectFrom(xCMatrix4 world, EEffect effect);
    void _StartEffect(EEffect effect);
    void _StopEffect(EEffect effect);

private:
    // The frame asks often: the cast is made once per scene, the check inline.
    xCKmGameScene* _GetKmScene() const
    {
        xCGameScene* const pScene = GetScene();
        return pScene == m_pCastScene ? m_pKmScene : _CastKmScene(pScene);
    }
    xCKmGameScene* _CastKmScene(xCGameScene* scene) const;
    float _Now() const { return m_oStep.m_fTotal; }
    void _PlaceAtInitialPos();
    void _DestroyWaypoints();
    void _FreeDroppedWaypoints();
    void _AdoptWaypoint(xCKmGhostWaypoint& waypoint);
    // The height band, p within either circle (each with its box), then the dark zone.
    bool _ZoneTest(xCVec3 const& p, float radius, float orRadius) const;
    bool _DropMatchBurning() const;
    bool _HeroInLight() const;
    void _StartSettingsSound(ESound sound, xCFModCodeDrivenEvent xCKmGhostSettingsGo::*event);
    void _KillHero();
    void _RoamingMovement(xSTime const& time, bool& moving);
    void _AttackGoesOn(xSTime const& time, bool& moving);
    void _Return(bool& moving);
    void _GoToHalt(float dt, bool& moving);
    void _HeroChanged(xIKmSceneHero* former, xIKmSceneHero* hero);
    void _SetHeading(xCQuaternion const& rotation)
    {
        xCDynPosRotGo::SetRot(rotation);
        // The node takes the stored copy: the caller's value then never needs
        // a place in memory (its parts go straight into the member).
        if (m_oGeometry.GetNode())
            m_oGeometry.SetRotation(xCDynPosRotGo::GetRot());
    }
    // The position raised by the settings' height offset.
    xCVec3 _GetMeshPos() const
    {
        xCKmGhostSettingsGo const* const pSettings = GetSettings();
        return GetPos() + xCVec3(0.0f, pSettings ? pSettings->m_fHeightOffset : 0.0f, 0.0f);
    }
    void _PlaceMesh()
    {
        if (m_oGeometry.GetNode())
            m_oGeometry.SetTranslation(_GetMeshPos());
    }
    void _ApplyGeometryToComponent();
    // The groups given to the player at start and taken back at stop.
    void _AddAnimGroups();
    void _RemoveAnimGroups();
    // Nothing without the groups and the mesh: the test is inline, as the frame asks it.
    void _UpdateAnimation(xSTime const& time)
    {
        if (m_bGroupsAdded && m_pMesh)
            _UpdateMeshAnimation(time);
    }
    void _UpdateMeshAnimation(xSTime const& time);
    void _AnimEndCallback(xCTResourcePtr<xCAnimation> const& animation, float time, xSAnimEndReason::EType reason);
    void _JoinAttackers(bool join);

    // Read past the 32 kept; freed once the load is over.
    xCTVector<xCKmGhostWaypoint*> m_vpDroppedWaypoints;
};

// What a save keeps of a ghost.
class xCKmGhostGoState : public xIGoState
{
    xMETA_CLASS(xCKmGhostGoState, xIGoState, xKmClassId("xCKmGhostGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uCurrentMinor = 4;

    bool Serialize(xISerializer& serializer) override;

    bool m_bVisible = false;
    xSKmGhostState::EType m_eCurrentState = xSKmGhostState::NoState;
    xSKmGhostRoaming::EType m_eCurrentRoaming = xSKmGhostRoaming::_OldNotSet;
    xCVec3 m_v3Position = xCVec3::Null;
    xCQuaternion m_qRotation = xCQuaternion::Identity;
};
