// The camera animation bloc: flies the view, or a placed camera, along a keyed
// path (the bloc's own track or the first usable track of an animation),
// optionally carried by a root object's transform.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Cameras/xCameraModifier.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xMatrix4.h"

class xCCameraGameObject;

class xCCineBlocCamAnim : public xICineBloc
{
    xMETA_CLASS(xCCineBlocCamAnim, xICineBloc, 0x013F0893u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCCineBlocCamAnim();
    xCCineBlocCamAnim(xCCineBlocCamAnim const& other);
    ~xCCineBlocCamAnim() override;

    // The fields by the stored minor (0 to 12).
    bool Serialize(xISerializer& serializer) override;
    // The animation reference's path, or the base's name without one.
    void BuildShortName(xCTString<char>& name) const override;
    bool CanSetDuration() const override { return true; }
    // The track's remaining time in bloc seconds; 0 for a speed too small to divide by.
    float GetDuration() const override;
    // Moves the end offset; a negative duration changes nothing.
    void SetDuration(float duration) override;
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const override;
    // The animation, the parent modifier and both references.
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Update(xSTime const& time) override;
    void Exiting(xSTime const& time) override;

    // The animation's first track of more than one key when it has tracks,
    // else the bloc's own; null when every track of the animation is one key.
    xCAnimationTrack const* GetTrack() const;
    // m_fWeight under the cosine ramps of the blend-in and the blend-out
    // (the blend-out wins where both apply).
    float GetIntensityAt(float time) const;

    // Editor operations. The track edits act only while the bloc's own track is in use.
    void UiSetAnimRef(xCResourceRef const& reference);
    void UiSetCamera(xIGoPtr const& camera);
    // Two keys at 0 and the duration; the first (last) from the view camera.
    void Ui_SetStartPoint();
    void Ui_SetEndPoint();
    // Two keys at 0 and the duration, the first two kept.
    void ConvertTo2PointsCurve();
    void SmoothAll() { _SmoothKeys(true, true); }
    void SmoothMove() { _SmoothKeys(false, true); }
    void SmoothRotation() { _SmoothKeys(true, false); }

    xCTResourcePtr<xCAnimation> const& GetLoadedAnim() const { return m_pAnim; }
    xCCameraModifier* GetParentModifier() const { return m_pParentModifier; }
    xCPositionCameraModifier const& GetPosModifier() const { return m_oPosModifier; }
    xCNearFarCameraModifier const& GetNearFarModifier() const { return m_oNearFarModifier; }
    float GetAnimDuration() const { return m_fAnimDuration; }

    xCTResourceRef<xCAnimation> m_rrAnim;
    xCAnimationTrack m_oTrack;
    float m_fStartOffset = 0.0f;
    float m_fEndOffset = 0.0f;
    xCTGoPtrImpl<xCCameraGameObject> m_pCamera;
    float m_fWeight = 1.0f;
    float m_fFov = 70.0f;
    float m_fSpeed = 1.0f;
    float m_fRoll = 0.0f;
    xCTGoPtrImpl<xCGameObject> m_pRoot;
    bool m_bUseRootRotation = true;
    float m_fTargetDistance = 1.0f;
    float m_fNear = 0.1f;
    float m_fFar = 5000.0f;
    // The ramps of the weight at the bloc's start and end, in seconds.
    float m_fBlendIn = 0.0f;
    float m_fBlendOut = 0.0f;

private:
    void _ComputeAnimDuration();
    // The two-key track with times 0 and the duration; false when the
    // bloc's own track is not the one in use.
    bool _ResizeToTwoKeys(xCTVector<float>& times, xCTVector<xCAnimKeyTr>& keys) const;
    void _SetPointFromView(unsigned key);
    void _SmoothKeys(bool rotation, bool position);

    xCTResourcePtr<xCAnimation> m_pAnim;
    xCPositionCameraModifier m_oPosModifier;
    xCNearFarCameraModifier m_oNearFarModifier;
    float m_fAnimDuration = 0.0f;
    xCCameraModifier* m_pParentModifier = nullptr;
    xCMatrix4 m_m4Root;
};
