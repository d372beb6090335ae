// The apparition: a ghostly companion that level logic shows and hides. Her
// body fades through the "u_presence" shader parameter, her lights hang at a
// bone and flicker, her light zone lights the hero and kills ghosts while she
// is visible (it never repels), she can follow the hero in step with his
// walk, and her life drains or grows and fires a signal when it runs out.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimLerpNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xDynPosRotGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Curves/xSmooth.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Apparition/xKmGirlLensRenderQuad.h"
#include "Game/Apparition/xKmGirlSettingsGo.h"
#include "Game/Scene/xKmGoControl.h"
#include "Game/World/xKmLightZone.h"

#include <cmath>

class xCAnimGraphic3dObject;
class xCParticlesEmitter3dObject;
class xI3dGraphNode;
class xCKmGameScene;
class xCKmHeroGo;
class xCOmniLightGo;
class xCSpotLightGo;

struct xSKmGirlState
{
    enum EType : unsigned
    {
        Idle = 0,
        Walk = 1,
        None = 2
    };
    // "Idle", "Walk", and "None" for the state that has no animation of its own.
    static char const* GetLabel(unsigned value);
};

// The bones that emit a body particle in one update: each bone with a parent
// (up to the smaller of the pose's and the skeleton's counts) is drawn once,
// a draw of 0 to 0.999 in steps of 0.001 picking it when below ten times its
// share of the summed lengths to the parents. pick(bone) is called for each
// picked bone; the count picked is returned. Nothing is picked when the
// bones all stand on their parents (a sum of 0). Allocates nothing.
template <class F>
unsigned xKmPickBonesByLength(xCWorldAnimPose const& pose, xCSkeleton const& skeleton, xCRandom& random, F&& pick);

class xCKmGirlGo : public xCDynPosRotGo
{
    xMETA_CLASS(xCKmGirlGo, xCDynPosRotGo, xKmClassId("xCKmGirlGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt16 c_uCurrentMinor = 7;
    static constexpr int c_iStepPriority = -1001;

    xCKmGirlGo();
    xCKmGirlGo(xCKmGirlGo const&) = delete;
    xCKmGirlGo& operator=(xCKmGirlGo const&) = delete;
    ~xCKmGirlGo() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void SetVisible(bool visible) override;
    void GetWorldOBox(xCOBox3& box) const override;
    // Visible, her body emitter's marks and her zone's extent in yellow.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // Turned about the vertical only.
    xCAxisFreedom GetRotFreedom() const override { return xCAxisFreedom::Y; }
    // The editor's refresh after the settings' mesh or materials changed.
    void Ui_UpdateMeshAndOverrides()
    {
        m_pAnimObject = nullptr;
        _ApplyGeometryToComponent();
        _ApplyOverrideToMaterial();
    }
    void UiResetObjectToInitState() override;
    // Editor previews of a cinematic frame: her pose frozen at time in one of
    // her alternates' animations (another animation leaves the pose as it
    // is), her face frozen at time in a facial animation (none turns the face
    // off). The flag is not used.
    void UiSetCinematicAnimPose(xCMatrix4 const& transform, xCTResourcePtr<xCAnimation> const& animation, bool unused,
                                float time);
    void UiSetCinematicAnimPose(xCTResourcePtr<xCAnimation> const& animation, bool unused, float time);
    void UiSetCinematicFacial(xCTResourcePtr<xCAnimation> const& animation, float time);
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void SetInitialPos(xCVec3 const& pos) override;
    void SetInitialRot(xCQuaternion const& rot) override;
    xCVec3 GetPos() const override;
    void SetPos(xCVec3 const& pos) override;
    xCQuaternion GetRot() const override;
    void SetRot(xCQuaternion const& rot) override;
    xCVec3 GetCurrentPos() const { return GetPos(); }
    xCQuaternion GetCurrentRot() const { return GetRot(); }
    // Editor notifications that need nothing here.
    void Ui_SettingsDestroyed() {}
    void _UpdateBrigidSparklesRegistration() {}

    // Script methods.
    void Sc_AttachToHero() { m_bAttachedToHero = true; }
    void Sc_DetachFromHero() { m_bAttachedToHero = false; }
    void Sc_AttachToLight() { _AttachToLight(); }
    void Sc_DetachFromLight() { _DetachFromLight(); }
    void Sc_ShowGirl() { SetVisible(true); }
    void Sc_HideGirl() { SetVisible(false); }
    void Sc_ShowGirlImmediate();
    void Sc_HideGirlImmediate();
    void Sc_Heal();

    void _GameUpdate(xSTime const& time);
    void _InternalUpdate(xSTime const& time);

    // Cinematic control.
    xCAlternateAnimatic* PlayCinematicAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params);
    void StopCinematicAnim();
    void PlayFacialAnim(xCTResourcePtr<xCAnimation> const& animation, float start, float speed);
    void StopFacialAnim() { m_fFacialWeight = 0.0f; }
    void Teleport(xCVec3 const& position, xCQuaternion const& rotation);
    void Teleport(xCVec3 const& position, xCVec3 const& direction);
    // The turn Teleport gives her for a rotation: about the vertical only.
    static xCQuaternion _ComputeTeleportRot(xCQuaternion const& rotation);
    void AddExternalAnimaticGroup(xCExternalAnimaticsGroup& group);
    void RemoveExternalAnimaticGroup(xCExternalAnimaticsGroup& group);

    xCKmGirlSettingsGo* GetSettings() const { return m_pSettings.GetResolved(); }
    char const* GetCurrentStateLabel() const { return xSKmGirlState::GetLabel(m_eState); }
    float GetRoamSpeed() const;
    float GetLife() const { return m_fLife; }
    // Life over the maximum, 0 when the maximum is 0 or less.
    float GetLifeRatio() const;
    bool IsAttachedToHero() const { return m_bAttachedToHero; }
    bool IsAttachedToLight() const { return m_bAttachedToLight; }
    bool IsUpdateRegistered() const { return m_bUpdateRegistered; }
    xCKmLightZone const& GetLightZone() const { return m_oZone; }
    xCSmoothFloat const& GetBodyFade() const { return m_oBodyFade; }
    xCSmoothFloat const& GetLightFade() const { return m_oLightFade; }
    xCGoCptGeometry const& GetGeometry() const { return m_oGeometry; }
    xCAnimaticsPlayer& GrabAnimaticsPlayer() { return m_oPlayer; }
    xCExternalAnimaticsGroup& GrabAnim(unsigned anim) { return m_aoAnims[anim < xSKmGirlAnim::Count ? anim : 0]; }
    xCVec3 const& GetSpotBaseOffset() const { return m_v3SpotBaseOffset; }
    float GetFacialWeight() const { return m_fFacialWeight; }
    xCFModEvent3dInstance const& GetSound(unsigned index) const { return m_aoSounds[index < 3 ? index : 0]; }
    // Her posed mesh, null until it is loaded.
    xCAnimGraphic3dObject const* GetAnimObject() const { return m_pAnimObject; }
    // Her body particles, streamed from her bones while she is visible;
    // null outside a scene.
    xCParticlesEmitter3dObject* GetBodyEmitter() const { return m_pBodyEmitter; }
    // The draws of the body particles' bones (shared by every apparition).
    static xCRandom& GrabRandom();
    // Her sparkles; no lens layer draws them and nothing updates them.
    xCKmGirlLensRenderQuad& GrabSparkleQuad() { return m_oSparkleQuad; }

    enum ESound : unsigned
    {
        eSoundAppear = 0,
        eSoundDisappear = 1,
        eSoundPresence = 2
    };

    // The cinematic bloc that drives her, if any.
    xCKmGoControl m_oGoControl;

    xCTGoPtr<xCKmGirlSettingsGo> m_pSettings;
    xCTGoPtr<xCKmHeroGo> m_pHero;
    xCTGoPtr<xCSpotLightGo> m_pSpotLight;
    xCTGoPtr<xCOmniLightGo> m_pOmniLight;
    xCTGoPtr<xCGameObject> m_pLightObject;
    float m_fMaxLife = 5.0f;
    float m_fLifeSpeed = 0.0f;
    float m_fHealSpeed = 1.0f;
    xCGameCallSignal m_oLifeOverSignal;
    bool m_bSpotFlicker = false;
    bool m_bHideSpotOutline = true;
    bool m_bAttachToLightOnStart = false;
    float m_fSpotAngle = 0.2617994f;
    float m_fSpotNoiseAmplitude = 0.05f;
    float m_fSpotNoiseFrequency = 5.0f;
    float m_fOmniIntensity = 0.8f;
    float m_fOmniNoiseAmplitude = 0.05f;
    float m_fOmniNoiseFrequency = 20.0f;
    xCFloatInterval m_oSpotLifeFactor{0.5f, 1.0f};
    float m_fOmniRadius = 1.0f;
    xCVec3 m_v3OmniOffset{0.0f, 0.0f, 0.0f};
    xCVec3 m_v3LightObjectOffset{0.0f, 0.0f, 0.0f};
    xCTString<char> m_sLightBone;
    float m_fFadeDuration = 1.0f;
    float m_fLightFadeDuration = 0.4f;
    unsigned m_eState = xSKmGirlState::None;
    xCVec3 m_v3HeroOffsetPos{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qHeroOffsetRot = xCQuaternion::Identity;

private:
    bool _SerializeFields(xISerializer& serializer);
    xCKmGameScene* _GetKmScene() const;
    float _GetStepDelta() const;
    float _GetSceneTime() const;
    xSTime _GetStepTime() const;
    void _ApplySettings();
    void _ApplyGeometryToComponent();
    void _ApplyOverrideToMaterial();
    void _SetupCinematicContext();
    void _CopyAnimsFromSettings();
    void _RegisterUpdate();
    void _UnregisterUpdate();
    void _AttachToLight();
    void _DetachFromLight() { m_bAttachedToLight = false; }
    void _RegisterSpotLightBaseOffset();
    void _FollowHero();
    void _UpdateAndComputePose(xSTime const& time);
    void _UpdateSpotLightAndMeshVisibility();
    void _UpdateLightZone();
    void _UpdateSound(float oldFade, float newFade);
    void _EmitBodyParticles();
    void _CreateBodyEmitter();
    void _AttachBodyEmitter();
    void _DestroyBodyEmitter();
    bool _IsMeshLoaded() const { return m_pAnimObject != nullptr; }
    xCVec3 _GetLightBoneOffset() const;
    xCVec3 _GetNodePos() const;
    xCQuaternion _GetNodeRot() const;

    xCKmLightZone m_oZone;
    bool m_bZoneLinked = false;
    xCKmGameScene* m_pZoneScene = nullptr;
    bool m_abPresenceSlots[xCKmGirlSettingsGo::c_uSlotCount] = {false, false, false, false};
    // The component reads one reference per slot of its own: the settings' four, then empty ones.
    xCTResourceRef<xCMaterial> m_arrMaterialSlots[xCGoCptGeometry::c_uSlots];
    xCFModEvent3dInstance m_aoSounds[3];
    bool m_bUpdateRegistered = false;
    xCExternalAnimaticsGroup m_aoAnims[xSKmGirlAnim::Count];
    bool m_bAnimsLent = false;
    xCAnimaticsPlayer m_oPlayer;
    xCAnimBlendNode m_oFacialNode;
    xCAnimLerpNode m_oLerpNode;
    xCLocalAnimPose m_oLocalPose;
    xCWorldAnimPose m_oWorldPose;
    float m_fFacialWeight = 0.0f;
    xCGoCptGeometry m_oGeometry;
    xCAnimGraphic3dObject* m_pAnimObject = nullptr;
    bool m_bSettingsApplied = false;
    xCVec3 m_v3SpotBaseOffset{0.0f, 0.0f, 0.0f};
    xCQuaternion m_qSpotBaseRot = xCQuaternion::Identity;
    bool m_bAttachedToLight = false;
    bool m_bAttachedToHero = false;
    float m_fLife = 0.0f;
    xCSmoothFloat m_oBodyFade;
    xCSmoothFloat m_oLightFade;
    bool m_bOutlineEntryAdded = false;
    xCKmGirlLensRenderQuad m_oSparkleQuad{*this};
    xCParticlesEmitter3dObject* m_pBodyEmitter = nullptr;
    xI3dGraphNode* m_pBodyEmitterNode = nullptr;
};

class xCKmGirlGoState : public xIGoState
{
    xMETA_CLASS(xCKmGirlGoState, xIGoState, xKmClassId("xCKmGirlGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bVisible = false;
};

template <class F>
unsigned xKmPickBonesByLength(xCWorldAnimPose const& pose, xCSkeleton const& skeleton, xCRandom& random, F&& pick)
{
    unsigned const uPose = pose.m_vm4Matrices.GetCount();
    unsigned const uSkeleton = skeleton.GetBoneCount();
    unsigned const uCount = uPose < uSkeleton ? uPose : uSkeleton;
    auto const length = [&](unsigned bone, int parent) {
        xCVec3 const d = pose.m_vm4Matrices[bone].GetTranslation() - pose.m_vm4Matrices[unsigned(parent)].GetTranslation();
        return std::sqrt(d.m_fX * d.m_fX + d.m_fY * d.m_fY + d.m_fZ * d.m_fZ);
    };
    // A parent past the pose has no position: that bone has no length.
    auto const parentOf = [&](unsigned bone) {
        int const iParent = skeleton.GetBone(bone).GetParentIndex();
        return iParent >= 0 && unsigned(iParent) < uCount ? iParent : -1;
    };
    float fSum = 0.0f;
    for (unsigned i = 0; i < uCount; ++i)
        if (int const iParent = parentOf(i); iParent >= 0)
            fSum += length(i, iParent);
    if (!(fSum > 0.0f))
        return 0;
    float const fScale = 10.0f / fSum;
    unsigned uPicked = 0;
    for (unsigned i = 0; i < uCount; ++i)
    {
        int const iParent = parentOf(i);
        if (iParent < 0)
            continue;
        float const fDraw = float(random.GetRaw() % 1000u) * 0.001f;
        if (fDraw < fScale * length(i, iParent))
        {
            pick(i);
            ++uPicked;
        }
    }
    return uPicked;
}
