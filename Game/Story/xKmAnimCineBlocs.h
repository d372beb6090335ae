// The animation blocs: the hero's animation through an external animatics
// group, the hero's own alternate animatic, the hero's facial animation and
// a game mesh's animation. They map the bloc time onto the animation (start
// offset, speed, optional fixed duration), may first teleport their target
// to a marker, and either let the target play or set its pose each frame.
// A bloc that takes control of its target gives it back only while it is
// still the controller, so overlapping blocs hand the target over.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCKmHeroGo;
class xCKmMeshGo;
class xIKmSceneHero;

// The time rule the family shares.
struct xSKmAnimBlocTiming
{
    // The fixed duration when the speed is below 1e-7 or the duration is not
    // 0, else what is left of the loaded animation after the start at the
    // speed, else the fixed duration; data that is not finite or negative gives 0.
    static float Duration(float duration, float speed, float start, xCAnimation const* animation);
    static float AnimTime(float start, float speed, float blocTime) { return start + blocTime * speed; }
    // Not looping, the root motion, the animation time, the speed, the lowest float.
    static xCAnimPlayParam PlayParam(bool rootMotion, float start, float speed, float blocTime);
    // Loaded and not the library's stand-in for a file that failed.
    static bool IsLoaded(xCTResourcePtr<xCAnimation> const& animation);
};

class xCKmCineBlocPlayAnim : public xICineBloc
{
    xMETA_CLASS(xCKmCineBlocPlayAnim, xICineBloc, xKmClassId("xCKmCineBlocPlayAnim"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 4;

    // The group holds one alternate.
    xCKmCineBlocPlayAnim();
    xCKmCineBlocPlayAnim(xCKmCineBlocPlayAnim const& other);
    ~xCKmCineBlocPlayAnim() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_rrAnim.GetPath(); }
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override;
    void GetUiPoints(xCTVector<xCVec2>&) const override {}
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    void Update(xSTime const& time) override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnim; }
    // Unload, take the reference (as an animation), load again.
    void UiSetAnimRef(xCResourceRef const& reference);
    void _SceneHeroChanged(xIKmSceneHero* oldHero, xIKmSceneHero* newHero);
    void _CopyAnimToGroup();
    void _RefreshAnimaticGroupRegistrationToHero(xCKmHeroGo* hero);

    xCKmHeroGo* GetRememberedHero() const { return m_pHero; }
    xCKmHeroGo* GetGroupHero() const { return m_pGroupHero; }
    xCExternalAnimaticsGroup const& GetGroup() const { return m_oGroup; }
    // The set's ids of external groups are negative; -1 is none.
    bool IsGroupRegistered() const { return m_pGroupHero != nullptr; }
    xCAnimPlayParam const& GetLastPlayParam() const { return m_oLastPlayParam; }

    xCTResourceRef<xCAnimation> m_rrAnim;
    xCTGoPtrImpl<xCGameObject> m_pTeleport;
    bool m_bRootMotion = false;
    bool m_bRootMotionUsesPhysic = false;
    float m_fBlendTimeIn = 0.0f;
    float m_fPlaySpeed = 1.0f;
    float m_fDuration = 0.0f;
    float m_fAnimStart = 0.0f;
    bool m_bFrameByFrame = false;

private:
    void _Register(xCKmHeroGo& hero);
    void _Unregister();

    // Stored and not used: the bloc acts on the scene hero.
    xCTGoPtrImpl<xCKmHeroGo> m_pIgnoredHero;
    xCTResourcePtr<xCAnimation> m_pAnim;
    xCExternalAnimaticsGroup m_oGroup;
    xCKmHeroGo* m_pHero = nullptr;
    // The hero the group is lent to.
    xCKmHeroGo* m_pGroupHero = nullptr;
    bool m_bListening = false;
    xCAnimPlayParam m_oLastPlayParam;
};

class xCKmPlayAltAnimCineBloc : public xICineBloc
{
    xMETA_CLASS(xCKmPlayAltAnimCineBloc, xICineBloc, xKmClassId("xCKmPlayAltAnimCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 1;

    xCKmPlayAltAnimCineBloc();
    xCKmPlayAltAnimCineBloc(xCKmPlayAltAnimCineBloc const& other);
    ~xCKmPlayAltAnimCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_rrAnim.GetPath(); }
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override;
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    void Update(xSTime const& time) override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnim; }
    void UiSetAnimRef(xCResourceRef const& reference);
    xCAnimPlayParam const& GetLastPlayParam() const { return m_oLastPlayParam; }

    xCTResourceRef<xCAnimation> m_rrAnim;
    xCTGoPtrImpl<xCGameObject> m_pTeleport;
    bool m_bRootMotion = false;
    float m_fPlaySpeed = 1.0f;
    float m_fDuration = 0.0f;
    float m_fAnimStart = 0.0f;
    bool m_bFrameByFrame = false;

private:
    xCTResourcePtr<xCAnimation> m_pAnim;
    xCKmHeroGo* m_pHero = nullptr;
    xCAnimPlayParam m_oLastPlayParam;
};

class xCKmCineBlocPlayHeroFacial : public xICineBloc
{
    xMETA_CLASS(xCKmCineBlocPlayHeroFacial, xICineBloc, xKmClassId("xCKmCineBlocPlayHeroFacial"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmCineBlocPlayHeroFacial();
    xCKmCineBlocPlayHeroFacial(xCKmCineBlocPlayHeroFacial const& other);
    ~xCKmCineBlocPlayHeroFacial() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_rrAnim.GetPath(); }
    // The animation's length; 0 while it is not loaded.
    float GetDuration() const override;
    void GetUiPoints(xCTVector<xCVec2>&) const override {}
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnim; }
    void UiSetAnimRef(xCResourceRef const& reference);

    xCTResourceRef<xCAnimation> m_rrAnim;
    xCTGoPtrImpl<xCKmHeroGo> m_pHero;

private:
    xCTResourcePtr<xCAnimation> m_pAnim;
};

class xCKmCineBlocPlayMeshAnim : public xICineBloc
{
    xMETA_CLASS(xCKmCineBlocPlayMeshAnim, xICineBloc, xKmClassId("xCKmCineBlocPlayMeshAnim"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 2;

    xCKmCineBlocPlayMeshAnim();
    xCKmCineBlocPlayMeshAnim(xCKmCineBlocPlayMeshAnim const& other);
    ~xCKmCineBlocPlayMeshAnim() override;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_rrAnim.GetPath(); }
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override;
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    void Update(xSTime const& time) override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnim; }
    void UiSetAnimRef(xCResourceRef const& reference);
    void _ApplyAnimPose(float blocTime);
    // The animation time the last entry started the mesh at.
    float GetLastStartTime() const { return m_fLastStartTime; }

    xCTResourceRef<xCAnimation> m_rrAnim;
    xCTGoPtrImpl<xCKmMeshGo> m_pMesh;
    xCTGoPtrImpl<xCGameObject> m_pTeleport;
    bool m_bLoop = false;
    float m_fPlaySpeed = 1.0f;
    float m_fDuration = 0.0f;
    float m_fAnimStart = 0.0f;
    bool m_bFrameByFrame = false;

private:
    // Stored and not used.
    float m_fIgnored = 0.0f;
    xCTResourcePtr<xCAnimation> m_pAnim;
    float m_fLastStartTime = 0.0f;
};
