// The hero's animation logic: an animatics player with one internal group per
// hero animatic, the per-frame choice of the group from what the hero does,
// a facial animation mixed over the head bones, the root-motion correction
// and the world pose handed to the body.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsPlayer.h"
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimLerpNode.h"
#include "Common/Animation/Skeletal/xAnimPose.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Hero/xKmHeroAnimProba.h"

class xCAnimGraphic3dObject;
class xCDebugDrawInfo;
class xCGameLevel;
class xCGameScene;
class xCImRenderer;
class xIKmSceneHero;
struct xSTime;

class xCKmHeroAnimLogic : public xISerializable
{
    xMETA_CLASS(xCKmHeroAnimLogic, xISerializable, xKmClassId("xCKmHeroAnimLogic"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr unsigned c_uCurrentMinor = 7;
    // Not fixed by the stored form: an id no other member of the class uses.
    static constexpr xUInt32 c_u32ScratchEndBlendTimeId = 108378917;
    // The player's default fade-in: the blend-in time of the group played.
    static constexpr float c_fDefaultFadeIn = xCAnimaticsPlayer::c_fGroupBlendTime;
    static constexpr float c_fFacialBlendIn = 0.5f;
    static constexpr float c_fScratchTime = 2.0f;
    static constexpr char const* c_szHeadBoneName = "HIM:Head_GRP";

    // Sixteen internal groups named by their labels; the root-motion call bound.
    xCKmHeroAnimLogic();
    xCKmHeroAnimLogic(xCKmHeroAnimLogic const&) = delete;
    xCKmHeroAnimLogic& operator=(xCKmHeroAnimLogic const&) = delete;
    ~xCKmHeroAnimLogic() override;

    bool Serialize(xISerializer& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    // A loaded player with fewer than sixteen groups is completed.
    void OnPostLoad(xISerializerPostLoad& postLoad) override;

    // Keeps the three; the player's cinematics get the scene and level
    // unless the set already has a context.
    void Configure(xCGameScene& scene, xCGameLevel& level, xIKmSceneHero& hero);
    void LoadAnimations();
    void UnloadAnimations();
    // The body's skeleton for the player and the facial node, the facial
    // mask, the holders in the calm state, then the idle group.
    void Start(xCAnimGraphic3dObject& body);

    // The per-frame choice of the group, the follow-ups and the pose.
    void Update(xSTime const& time, xCVec3 const& position, bool struck, bool strikeSucceeded, bool blown,
                bool burnedOut, bool handLightLit, float forward, float turn, float turnAmount, bool gameOver,
                bool controlled, bool launch, bool run, bool attack);
    void UpdateAndComputePose(xSTime const& time);

    void PlayFacialAnim(xCTResourcePtr<xCAnimation> const& animation);
    void StopFacialAnim() { m_fFacialWeight = 0.0f; }
    void UiSetCinematicFacial(xCTResourcePtr<xCAnimation> const& animation, float time);
    void SetCinematicAnimPose(xCTResourcePtr<xCAnimation> const& animation, bool unused, float time);
    xCAlternateAnimatic* PlayExternalAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params);
    xCAlternateAnimatic* PlayExternalAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params);
    void StopCinematicAnim() { m_fExternalHoldTime = 0.0f; }
    // Does nothing: cinematic plays go through PlayExternalAnimatic.
    void PlayCinematicAnim() {}
    int AddExternalAnimaticGroup(xCAnimaticsGroup& group) { return m_oAnimaticsPlayer.AddExternalAnimaticGroup(group); }
    int AddExternalAnimaticGroup(xCExternalAnimaticsGroup& group)
    {
        return m_oAnimaticsPlayer.AddExternalAnimaticGroup(group);
    }
    void RemoveExternalAnimaticGroup(xCExternalAnimaticsGroup& group)
    {
        m_oAnimaticsPlayer.RemoveExternalAnimaticGroup(group);
    }
    xCAlternateAnimatic* BlendAnimatic(xCResourceRef const& reference, xCAnimPlayParam const& params)
    {
        return m_oAnimaticsPlayer.BlendAnimatic(reference, params);
    }
    xCAlternateAnimatic* BlendAnimaticFromCurrentGroup()
    {
        return m_oAnimaticsPlayer.BlendAnimaticFromCurrentGroup(c_fDefaultFadeIn);
    }
    void UiResetObjectToInitState();

    // Queries.
    bool IsPlayingDeathAnim() const;
    bool IsPlayingMatchAnim() const;
    bool IsPlayingLaunchAnim() const { return GetCurrentGroup() == xSKmHeroAnimatic::eLaunchingMatch; }
    bool GetIsPlayingIdleAnim() const;
    bool GetIsPlayingWalkAnim() const;
    float GetScratchTime() const { return c_fScratchTime; }
    float GetCurrentAnimationTime() const;
    bool HasRootMotionEnabled() const { return m_oAnimaticsPlayer.GetPlayParam().m_eRootMotion != xSRootMotion::eNone; }
    xCAnimBlendNode const& GetBodyBlendNode() const { return m_oAnimaticsPlayer.GetBlendNode().m_oNode; }
    xCAnimBlendNode& _GrabBodyBlendNode() { return m_oAnimaticsPlayer.GrabAnimBlendNode(); }
    xCAnimaticsGroup const* GetAnimaticGroup(unsigned index) const;
    xCAnimaticsGroup* GrabAnimaticGroup(unsigned index);
    unsigned GetAnimaticGroupAlternatesCount(unsigned index) const;
    // The player's current group (negative for a lent group, -1 for none).
    int GetCurrentGroup() const { return m_oAnimaticsPlayer.GetCurrentGroupIndex(); }

    // Probabilities.
    void ResetAnimaticGroupProbabilities(unsigned index);
    void SelectAnimaticGroupProbablilities(unsigned index, xCTStr<char> const& text);
    void ApplyAnimaticGroupProbabilities(unsigned index, xCTBuffer<float const> const& probabilities);
    void AttachAnimaticGroupProbabilities(unsigned index, xCAnimaticsGroupProbabilities& probabilities);
    void SetAnimProbaScriptCoeffs(xSKmHeroAnimatic::EType type, xCTBuffer<float const> const& coeffs);
    void SetAnimProbaScriptCoeffs(xCKmHeroAnimProbaGo const& object);
    xCTVector<float> const& GetProbaCoeffs(unsigned index) const { return m_avProbaCoeffs[index]; }
    // Does nothing: the coefficients are read through GetProbaCoeffs.
    void DumpAnimProbaScriptCoeffs() const {}

    // The player's root-motion call.
    void _CorrectRootMotion(xCVec3 const& offset, xCQuaternion const& rotation);
    // Both do nothing: the ends are read from the player, and the logic draws nothing of its own.
    void _OnAnimationEnded() {}
    void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const {}

    xCAnimaticsPlayer& GrabAnimaticsPlayer() { return m_oAnimaticsPlayer; }
    xCAnimaticsPlayer const& GetAnimaticsPlayer() const { return m_oAnimaticsPlayer; }
    xCAnimLerpNode const& GetPoseNode() const { return m_oPoseNode; }
    xCLocalAnimPose const& GetLocalPose() const { return m_oLocalPose; }
    xCWorldAnimPose const& GetWorldPose() const { return m_oWorldPose; }
    float GetFacialWeight() const { return m_fFacialWeight; }
    xIKmSceneHero* GetHero() const { return m_pHero; }

    // Stored.
    bool m_bEnableRootMotion = false;
    float m_fWalkAnimSpeed = 1.0f;
    float m_fBackWalkAnimSpeed = -0.5f;
    float m_fScratchEndBlendTime = 1.1f;
    float m_fOverrideBlendFromExternal = 0.0f;
    xCKmHeroIdleStateProbas m_oIdleStateAnimProbas;
    xCKmHeroIdleStateProbas m_oIdleWithHandlightStateAnimProbas;
    xCKmHeroWalkStateProbas m_oWalkStateAnimProbas;
    xCKmHeroWalkStateProbas m_oWalkWithHandlightStateAnimProbas;
    xCAnimaticsPlayer m_oAnimaticsPlayer;

    // Runtime.
    float m_fExternalHoldTime = 0.0f;
    bool m_bLastRun = false;
    bool m_bLastAttack = false;

private:
    xSRootMotion::EType _RootMotion() const { return m_bEnableRootMotion ? xSRootMotion::eXY : xSRootMotion::eNone; }
    void _EnsureInternalGroups();
    void _DetachHolders();
    void _BlendToGroup(unsigned group, bool loop, float speed, float blendTime);
    // The idle and walk groups through their holders, the others directly.
    void _UpdateGroupProbabilities(unsigned type);
    xCTBuffer<float const> _Coeffs(unsigned type) const
    {
        return xCTBuffer<float const>(m_avProbaCoeffs[type].GetData(), m_avProbaCoeffs[type].GetCount());
    }

    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
    xIKmSceneHero* m_pHero = nullptr;
    xCAnimGraphic3dObject* m_pBody = nullptr;
    xCAnimBlendNode m_oFacialNode;
    xCAnimLerpNode m_oPoseNode;
    float m_fFacialWeight = 0.0f;
    xCLocalAnimPose m_oLocalPose;
    xCWorldAnimPose m_oWorldPose;
    xCVec3 m_v3RootCorrection = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qRootCorrection;
    xCTVector<float> m_avProbaCoeffs[xSKmHeroAnimatic::c_uCount];
};
