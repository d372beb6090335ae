// The animated mesh: a static mesh whose geometry is skinned. It owns one
// animation that it can loop from game start or play on request, holds a
// pose taken from any animation, keeps the animation and its time in its
// saved state, and yields to the controller (a cinematic bloc) that drives it.
#pragma once

#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Graphics/xStaticMeshGO.h"

class xCAnimGraphic3dObject;

class xCAnimatedMeshGoState : public xCGoStateStaticMesh
{
    xMETA_CLASS(xCAnimatedMeshGoState, xCGoStateStaticMesh, 0x0000B80Cu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;

    xCTResourceRef<xCAnimation> m_rrAnim;
    float m_fAnimTime = 0.0f;
    // Stored and restored; nothing here reads it.
    bool m_bHilightActive = false;
};

class xCAnimatedMeshGo : public xCStaticMeshGO
{
    xMETA_CLASS(xCAnimatedMeshGo, xCStaticMeshGO, 0x06B3FF5Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCAnimatedMeshGo();
    ~xCAnimatedMeshGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void UiResetObjectToInitState() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // The component's drawable when it is the animated kind, else null.
    xCAnimGraphic3dObject* _GetAnimObject() const;

    using xCStaticMeshGO::PlayAnim;
    // A speed at or below 0 plays backwards from the duration minus the start time.
    void PlayAnim(xCTResourcePtr<xCAnimation> const& animation, float startTime, float unused, bool loop, float speed);
    void StopAnim();
    // Holds the pose of the animation at that time.
    void SetAnimPose(xCTResourcePtr<xCAnimation> const& animation, float time, bool loop);
    void _SetAnimPose(xCTResourcePtr<xCAnimation> const& animation, float time, bool loop)
    {
        SetAnimPose(animation, time, loop);
    }
    // Inactive clears the active controller only when it is that one.
    void SetControllerActive(xISerializable* controller, bool active);
    xISerializable* GetActiveController() const { return m_pActiveController; }

    void Sc_PlayAnimationOnce() { _PlayOwnAnimation(false); }
    void Sc_PlayAnimationLoop() { _PlayOwnAnimation(true); }

    xCTResourceRef<xCAnimation> m_rrAnim;
    float m_fSpeed = 1.0f;
    bool m_bPlayOnStart = false;

    xCTResourcePtr<xCAnimation> const& GetLoadedAnim() const { return m_pAnim; }

private:
    void _PlayOwnAnimation(bool loop);

    xCTResourcePtr<xCAnimation> m_pAnim;
    xISerializable* m_pActiveController = nullptr;
};
