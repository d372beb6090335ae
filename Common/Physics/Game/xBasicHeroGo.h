// The basic hero: a ready-made third-person hero that walks, runs, turns and
// jumps from a virtual stick and keys, optionally through the character
// component's physics object, switches between a follow and a look camera,
// aims at detectors in look mode and triggers them, and can be sent to a
// destination by scripts (an AI move, in a straight line). Its signals tell
// level logic what it did. The hero drives its animated body's transform;
// animations are chosen only once the body has an animated object.
#pragma once

#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Game/xGoCptGeometryAnim.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Objects/xGoCptVirtualStick.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Physics/Game/xPhysicCharacterGoCpt.h"

class xCBasicCamGo;
class xCCamera;
class xCDetectorGo;
class xIPhysicObject;
class xIPhysicWorld;
struct xSTime;

class xCBasicHeroGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicHeroGo, xCPosRotGo, 0x027C6E7Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr int c_iStepPriority = 40;
    static constexpr xUInt32 c_u32StepId = 0x027C6E7Au;

    xCBasicHeroGo();
    xCBasicHeroGo(xCBasicHeroGo const&) = delete;
    xCBasicHeroGo& operator=(xCBasicHeroGo const&) = delete;
    ~xCBasicHeroGo() override;

    // After the placed object: the body, two animations, two speeds, the
    // stick and the character, the physics flag, then what each minor added.
    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    // The body shows when visible and the body is to be shown.
    void SetVisible(bool visible) override;
    // An identity-rotated box over the body's world box.
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetPosFreedom() const override { return xCAxisFreedom::All; }
    xCAxisFreedom GetRotFreedom() const override;
    // Outside the game the body follows.
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override { return m_v3CurPos; }
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override { return m_qCurRot; }
    void SetRot(xCQuaternion const& rot) override;

    // Script operations (not reflected).
    void AiMove(xCVec3 const& pos, xCQuaternion const& rot);
    bool Sc_AiMoveTo(xCTypedPtr target);
    bool Sc_AiLookAt(xCTypedPtr target);
    // The extra animation starts once the move is done.
    bool Sc_AiMoveToAndPlayExtraAnim(xCTypedPtr target, unsigned index, bool loop);
    bool Sc_AiIsMoving() const { return m_bAiMoving; }
    void Sc_AiStop() { m_bAiMoving = false; }
    void Sc_PlayExtraAnim(unsigned index, bool loop);
    bool Sc_IsPlayingExtraAnim() const { return m_pExtraAnim != nullptr; }
    void Sc_StopExtraAnim() { m_pExtraAnim = nullptr; }
    bool Sc_IsHeroVisible() const { return IsVisible(); }
    void Sc_ToggleHeroVisibility() { SetVisible(!IsVisible()); }
    void Sc_HideHero() { SetVisible(false); }
    void Sc_ShowHero() { SetVisible(true); }

    // One frame: steering, movement, cameras, look-mode aiming, the body.
    void _GameUpdate(xSTime const& time);

    float GetYaw() const { return m_fYaw; }
    bool IsLookMode() const { return m_bLookMode; }
    bool IsInDetectorRange() const { return m_bInDetectorRange; }
    xCVec2 const& GetSmoothedStick() const { return m_v2SmoothedStick; }
    xCTResourceRef<xCAnimation> const* GetExtraAnim() const { return m_pExtraAnim; }
    xCTVector<xIPhysicObject*> const& GetIgnoredPhysicObjects() const { return m_vpIgnoredPhysicObjects; }
    // The first visible, enabled detector of the scene that the segment
    // meets, the nearest along it; its distance from the segment's start.
    xCDetectorGo* FindLookedDetector(xCVec3 const& from, xCVec3 const& to, float& distance) const;

    xCGoCptGeometryAnim m_oBody;
    xCGoCptVirtualStick m_oStick;
    xCPhysicCharacterGoCpt m_oCharacter;

    xCTResourceRef<xCAnimation> m_rrIdleAnim;
    xCTResourceRef<xCAnimation> m_rrWalkAnim;
    xCTResourceRef<xCAnimation> m_rrFallAnim;
    xCTResourceRef<xCAnimation> m_rrRunAnim;
    xCTResourceRef<xCAnimation> m_rrTurnAnim;
    xCTVector<xCTResourceRef<xCAnimation>> m_vrrExtraAnims;
    float m_fWalkSpeed = 1.0f;
    float m_fRunSpeed = 2.0f;
    float m_fTurnSpeed = 1.5707964f;
    float m_fRunStickThreshold = 0.6f;
    xCGameCallSignal m_oOnDetectorInRange;
    xCGameCallSignal m_oOnDetectorOutOfRange;
    xCGameCallSignal m_oOnDetectorUse;
    xCGameCallSignal m_oOnLookModeEnter;
    xCGameCallSignal m_oOnLookModeLeave;
    xCGameCallSignal m_oOnJump;
    xCGameCallSignal m_oOnAiMoveDone;
    xCGameProbe m_oInputProbe;
    bool m_bUseInputs = true;
    bool m_bUsePhysic = false;
    bool m_bTankControls = false;
    bool m_bShowBody = true;
    xCTGoPtr<xCBasicCamGo> m_pFollowCam;
    xCTGoPtr<xCBasicCamGo> m_pLookCam;
    xCTGoPtr<xCGameObject> m_pLookMarker;
    float m_fDetectRange = 10.0f;
    xCVec2 m_v2StickSmoothing{0.0f, 0.0f};

private:
    void _FindIgnoredPhysicObjects();
    // The steering of the stick: forward and turn.
    void _SteerWithStick(float dt, float& forward, float& turn);
    // The steering of the AI move; whether it runs, and the direction to the destination.
    bool _SteerToDestination(float& forward, float& turn, xCVec3& direction);
    void _SwitchCameras(bool look);
    void _AimInLookMode(bool probe);
    void _LeaveDetectorRange();
    xCCamera const* _GetGameCamera() const;
    void _ChooseAnimation(bool onGround, bool running, float forward, float turn);
    // The animations of the five references and the extra ones, loaded while registered.
    void _LoadAnimations();
    void _ReleaseAnimations();
    // The loaded animation of one of the references; null when it is not loaded.
    xCTResourcePtr<xCAnimation> const* _FindLoadedAnim(xCTResourceRef<xCAnimation> const* entry) const;

    xCVec3 m_v3CurPos = xCVec3::Null;
    xCQuaternion m_qCurRot = xCQuaternion::Identity;
    float m_fYaw = 0.0f;
    xCVec2 m_v2SmoothedStick{0.0f, 0.0f};
    xCVec3 m_v3AiTargetPos = xCVec3::Null;
    xCQuaternion m_qAiTargetRot = xCQuaternion::Identity;
    bool m_bAiMoving = false;
    float m_fAiArrivalRadius = 0.0f;
    xCTVector<xIPhysicObject*> m_vpIgnoredPhysicObjects;
    xCTResourceRef<xCAnimation> const* m_pCurrentAnim = nullptr;
    // The body's animated drawable while the game runs; null without one.
    xCAnimGraphic3dObject* m_pAnimObject = nullptr;
    // Idle, walk, fall, run and turn, then the extra ones, in the order of their references.
    xCTResourcePtr<xCAnimation> m_apLoadedAnims[5];
    xCTVector<xCTResourcePtr<xCAnimation>> m_vpLoadedExtraAnims;
    xCTResourceRef<xCAnimation> const* m_pExtraAnim = nullptr;
    // The extra animation a finished AI move plays; null for none.
    xCTResourceRef<xCAnimation> const* m_pPendingExtraAnim = nullptr;
    bool m_bExtraAnimLoop = false;
    bool m_bPendingExtraAnimLoop = false;
    bool m_bInDetectorRange = false;
    bool m_bLookMode = false;
    bool m_bStarted = false;
};
