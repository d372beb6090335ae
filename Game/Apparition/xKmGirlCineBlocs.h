// The apparition's cinematic blocs: a body animation played through a group
// lent to her player (optionally after placing her at a marker), handing her
// back to her idle group at the end while the bloc still drives her; and a
// facial animation on her head.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Game/App/xKmClassTable.h"

class xCKmGirlGo;

class xCKmGirlAnimCineBloc : public xICineBloc
{
    xMETA_CLASS(xCKmGirlAnimCineBloc, xICineBloc, xKmClassId("xCKmGirlAnimCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 0;

    xCKmGirlAnimCineBloc();
    xCKmGirlAnimCineBloc(xCKmGirlAnimCineBloc const&) = delete;
    xCKmGirlAnimCineBloc& operator=(xCKmGirlAnimCineBloc const&) = delete;
    ~xCKmGirlAnimCineBloc() override;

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
    // Her root track's path through the world from where entering puts her.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnim; }
    // Unload, take the reference, load again.
    void UiSetAnimRef(xCResourceRef const& reference);
    void _RefreshAnimaticGroupRegistrationToGirl(xCKmGirlGo* girl);

    xCKmGirlGo* GetHeldGirl() const { return m_pHeldGirl; }
    bool IsGroupLent() const { return m_pGroupGirl != nullptr; }
    xCExternalAnimaticsGroup& GrabGroup() { return m_oGroup; }
    // Tests and tools may hand the bloc a loaded animation.
    xCTResourcePtr<xCAnimation> m_pAnim;

    xCTResourceRef<xCAnimation> m_rrAnim;
    xCTGoPtrImpl<xCGameObject> m_pTeleport;
    xCTGoPtrImpl<xCKmGirlGo> m_pGirl;
    float m_fBlendTimeIn = 0.0f;
    float m_fPlaySpeed = 1.0f;
    float m_fDuration = 0.0f;
    float m_fAnimStart = 0.0f;

private:
    void _CopyAnimToGroup();

    xCExternalAnimaticsGroup m_oGroup;
    xCKmGirlGo* m_pHeldGirl = nullptr;
    xCKmGirlGo* m_pGroupGirl = nullptr;
};

class xCKmGirlFacialCineBloc : public xICineBloc
{
    xMETA_CLASS(xCKmGirlFacialCineBloc, xICineBloc, xKmClassId("xCKmGirlFacialCineBloc"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 1;

    xCKmGirlFacialCineBloc();
    xCKmGirlFacialCineBloc(xCKmGirlFacialCineBloc const&) = delete;
    xCKmGirlFacialCineBloc& operator=(xCKmGirlFacialCineBloc const&) = delete;
    ~xCKmGirlFacialCineBloc() override = default;

    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override { name = m_rrAnim.GetPath(); }
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override;
    void GetUiPoints(xCTVector<xCVec2>&) const override {}
    void GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const override;
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    xCResourceRef const& UiGetAnimRef() const { return m_rrAnim; }
    // Release, take the reference, load the animation when there is one.
    void UiSetAnimRef(xCResourceRef const& reference);

    xCTResourcePtr<xCAnimation> m_pAnim;
    xCTResourceRef<xCAnimation> m_rrAnim;
    xCTGoPtrImpl<xCKmGirlGo> m_pGirl;
    float m_fPlaySpeed = 1.0f;
    float m_fDuration = 0.0f;
    float m_fAnimStart = 0.0f;
};
