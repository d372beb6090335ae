// The object track bloc: moves and turns a game object along one transform
// track (an animation's or the bloc's own), optionally in the frame of the
// object's initial placement.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xMatrix4.h"

class xCObjectTrackAnimCineBloc : public xICineBloc
{
    xMETA_CLASS(xCObjectTrackAnimCineBloc, xICineBloc, 0x069D988Au);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCObjectTrackAnimCineBloc();
    xCObjectTrackAnimCineBloc(xCObjectTrackAnimCineBloc const& other);
    ~xCObjectTrackAnimCineBloc() override;

    bool Serialize(xISerializer& serializer) override;
    // Only while the bloc's own track is in use.
    bool CanSetDuration() const override;
    // Acts on the bloc's own track: its last key moves, or two keys are made.
    void SetDuration(float duration) override;
    // 0 for a speed below 0.01 or no track, 1 for a track without keys.
    float GetDuration() const override;
    void GetUiPoints(xCTVector<xCVec2>& points) const override;
    void GetSnapPoints(xCTVector<float>& times) const override;
    // Keeps the editor's time and asks it to refresh its property grid.
    void NotifyCurrentEditedTime(float time) override;
    unsigned GetLineCount() const override { return 1; }
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, float time) const override;
    void LoadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    void Update(xSTime const& time) override;

    // The first track of the animation that is not a single key, when an
    // animation with tracks is loaded (null when none qualifies); else the
    // bloc's own.
    xCAnimationTrack const* GetTrack() const;
    // The own key at exactly the edited time's track time, or null.
    xCAnimKeyTr const* FindInternalKeyAt() const;
    xCAnimKeyTr* FindInternalKeyAt();

    xCTResourcePtr<xCAnimation> const& GetLoadedAnim() const { return m_pAnim; }
    float GetEditedTime() const { return m_fEditedTime; }

    xCTGoPtrImpl<xCGameObject> m_pTarget;
    xCTResourceRef<xCAnimation> m_rrAnimation;
    bool m_bRelativeToInitialTransform = true;
    float m_fSpeed = 1.0f;
    xCAnimationTrack m_oTrack;

private:
    int _FindInternalKeyIndex() const;

    xCTResourcePtr<xCAnimation> m_pAnim;
    xCMatrix4 m_m4InitialTransform;
    float m_fEditedTime = 0.0f;
};
