// The animatics player: what a character embeds to play its animatics. It
// owns the character's animatics set and an animatic blend node (an animation
// blend node that also drives the current animatic's cinematic in step with
// the animation), keeps the current group, draws the group's next alternate
// when the animation comes within the blend time of its end (looping plays),
// and compensates the root bone when a root-motion play begins, handing the
// correction to its owner. The owner calls Update once a frame and evaluates
// the blend node in its own evaluation tree.
#pragma once

#include "Common/Animation/Animatics/xAnimaticsSet.h"
#include "Common/Animation/Skeletal/xAnimBlendNode.h"
#include "Common/Animation/Skeletal/xAnimPlayParam.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

#include <cfloat>

class xCMatrix4;
struct xSTime;

// An animatic with the parameters of its play; the speed is the given one
// times the animatic's play speed.
class xCAnimaticPlay : public xCAnimPlayParam
{
public:
    xCAnimaticPlay(xCAnimatic& animatic, bool loop, xSRootMotion::EType rootMotion, float startTime, float speed,
                   float notifyTime)
        : xCAnimPlayParam(loop, rootMotion, startTime, speed * animatic.m_fPlaySpeed, notifyTime), m_pAnimatic(&animatic)
    {
    }
    xCAnimaticPlay(xCAnimatic& animatic, xCAnimPlayParam const& parameters)
        : xCAnimPlayParam(parameters), m_pAnimatic(&animatic)
    {
        m_fSpeed = parameters.m_fSpeed * animatic.m_fPlaySpeed;
    }
    xCAnimaticPlay(xCAnimaticPlay const& other) = default;

    xCAnimatic* m_pAnimatic;
};

// Plays the current animatic's animation on an animation blend node and
// keeps its cinematic in step with the animation's time.
struct xCAnimaticBlendNode
{
    // Cuts to the animatic and restarts its cinematic at 0.
    void SetAnimatic(xCAnimaticPlay const& play);
    // The pose of the animatic at the start time (revert rule applied), its
    // cinematic's time set there, nothing restarted.
    void SetAnimaticPose(xCAnimaticPlay const& play);
    // A looping animatic already current keeps playing; otherwise blends to
    // the animatic (reverted ones start at duration - start and play
    // backwards) and restarts its cinematic at the start time.
    void BlendAnimatic(xCAnimaticPlay const& play, float blendTime);
    // The pose the blend starts from.
    xCLocalAnimPose const& BlendAnimaticFromCurrentPose(xCAnimaticPlay const& play, float blendTime);
    void ClearAnimatics();
    void SetAnimationSpeed(float speed) { m_oNode.SetAnimationSpeed(speed); }
    float GetCurrentAnimaticDuration() const;
    // A reverted animatic's time counts from its own start.
    float GetCurrentAnimaticTime() const;
    bool IsCurrentAnimaticFinished(float dt) const;
    // The node, then the cinematic brought to the animation's time (run to
    // its end and restarted when the animation wrapped); an animatic whose
    // animation is not loaded advances nothing.
    void Update(xSTime const& step);

    // Stops the current cinematic; the previous becomes the current one's.
    void _SwapIn(xCAnimatic& animatic);

    xCAnimatic* m_pPrevAnimatic = nullptr;
    xCAnimatic* m_pCurAnimatic = nullptr;
    xCAnimBlendNode m_oNode;
};

class xCAnimaticsPlayer : public xISerializable
{
    xMETA_CLASS(xCAnimaticsPlayer, xISerializable, 0x072509CAu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The blend-time marker: the blend-in duration of the alternate's group.
    static constexpr float c_fGroupBlendTime = FLT_MAX;
    // The default fade-in of a re-pick in the current group: the group's blend-in.
    static constexpr float BlendNextFadeIn = c_fGroupBlendTime;

    using xTGroupNotifyCall = xCTCall2<xCAnimaticsGroup&, xCAnimation const&>;
    using xTRootMotionCall = xCTCall2<xCVec3 const&, xCQuaternion const&>;

    xCAnimaticsPlayer();
    xCAnimaticsPlayer(xCAnimaticsPlayer const&) = delete;
    xCAnimaticsPlayer& operator=(xCAnimaticsPlayer const&) = delete;
    ~xCAnimaticsPlayer() override;

    // The base, then the set as an embedded object.
    bool Serialize(xISerializer& serializer) override;

    void Update(xSTime const& step) { m_oBlendNode.Update(step); }
    void SetInternalGroupsCount(unsigned count) { m_oAnimaticSet.SetInternalGroupsCount(count); }
    void SetCinematicContext(xCGameScene& scene, xCGameLevel& level) { m_oAnimaticSet.SetCinematicContext(&scene, &level); }
    void SetCinematicContext(xCGameScene* scene, xCGameLevel* level) { m_oAnimaticSet.SetCinematicContext(scene, level); }
    // The current animatic's cinematic only.
    void UpdateCinematicContext(xCMatrix4 const& transform);

    int AddExternalAnimaticGroup(xCAnimaticsGroup& group) { return m_oAnimaticSet.AddExternalGroup(group); }
    int AddExternalAnimaticGroup(xCExternalAnimaticsGroup& group);
    // Clears the blend node first when the group is the current one.
    void RemoveExternalAnimaticGroup(xCExternalAnimaticsGroup& group);
    void ForceRemoveAllExternalAnimaticGroups();

    // Plays a weighted random alternate of the group; null (and nothing
    // changed) when the index names no group or the group is empty.
    xCAlternateAnimatic* BlendAnimatic(unsigned index, xCAnimPlayParam const& params, float blendTime);
    xCAlternateAnimatic* TryBlendAnimatic(unsigned index, xCAnimPlayParam const& params, float blendTime);
    xCAlternateAnimatic* BlendAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params, float blendTime);
    xCAlternateAnimatic* BlendExternalAnimaticGroup(unsigned id, xCAnimPlayParam const& params)
    {
        return BlendAnimatic(id, params, c_fGroupBlendTime);
    }
    xCAlternateAnimatic* BlendExternalAnimaticGroup(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params)
    {
        return BlendAnimatic(group, params, c_fGroupBlendTime);
    }
    // The first alternate of the set with that reference; null (nothing applied) without one.
    xCAlternateAnimatic* BlendAnimatic(xCResourceRef const& reference, xCAnimPlayParam const& params);
    xCAlternateAnimatic* BlendAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params);
    // A new random alternate of the current group; null without one.
    xCAlternateAnimatic* BlendAnimaticFromCurrentGroup(float blendTime);
    xCAlternateAnimatic* BlendAnimaticFromCurrentGroup(xCAnimPlayParam const& params, float blendTime);
    xCAlternateAnimatic* _BlendGroupRandomAnimatic(xCAnimaticsGroup& group, float blendTime);
    // Switches at once and restarts the cinematic (no revert rule).
    void SetAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params);
    // The pose of the alternate at the start time, without blending or restarting the cinematic.
    void SetAnimaticPose(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params);
    void SetCurrentPlaySpeed(float speed);

    // Null when the current index names no group.
    xCAnimaticsGroup* GetCurrentAnimaticsGroup() const;
    void ClearCurrentAnimaticsGroup();

    // Root capture (a root-motion play after one without, while a group is current), then the copy.
    void _SetPlayParam(xCAnimPlayParam const& params);
    // The one place where a play starts on the blend node.
    void _BlendAnimatic(xCAlternateAnimatic& alternate, float blendTime);
    // The blend node's notification: the group's call, then the next alternate of a looping play.
    void _AnimNotif(xCTResourcePtr<xCAnimation> const& animation, float notifyTime);

    xCAnimaticsSet& GrabAnimaticSet() { return m_oAnimaticSet; }
    xCAnimaticsSet const& GetAnimaticSet() const { return m_oAnimaticSet; }
    xCAnimaticBlendNode& GrabBlendNode() { return m_oBlendNode; }
    xCAnimaticBlendNode const& GetBlendNode() const { return m_oBlendNode; }
    xCAnimBlendNode& GrabAnimBlendNode() { return m_oBlendNode.m_oNode; }
    xCAnimatic* GetCurrentAnimatic() const { return m_oBlendNode.m_pCurAnimatic; }
    int GetCurrentGroupIndex() const { return m_iCurrentGroup; }
    xCAnimPlayParam const& GetPlayParam() const { return m_oPlayParam; }
    xCVec3 const& GetRootOffset() const { return m_v3RootOffset; }
    xCQuaternion const& GetRootRotation() const { return m_qRootRotation; }

    xCAnimaticsSet m_oAnimaticSet;
    xCAnimaticBlendNode m_oBlendNode;
    xTGroupNotifyCall m_oGroupNotifyCall;
    int m_iCurrentGroup = xCAnimaticsSet::c_iNoGroup;
    xCAnimPlayParam m_oPlayParam;
    xCVec3 m_v3RootOffset = xCVec3(0.0f, 0.0f, 0.0f);
    xCQuaternion m_qRootRotation;
    xTRootMotionCall m_oRootMotionCall;

private:
    static bool _HasAlternates(xCAnimaticsGroup const* group) { return group && group->GetAlternateCount() > 0; }
    int _GroupIndexOf(xCAlternateAnimatic const& alternate) const;
    xCAlternateAnimatic* _PlayRandom(int groupIndex, xCAnimaticsGroup& group, xCAnimPlayParam const& params,
                                     float blendTime);
};
