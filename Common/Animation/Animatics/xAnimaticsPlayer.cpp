// The animatics player and its blend node: the play operations, the root
// capture and compensation, the re-pick at the notification and the update
// that keeps each cinematic in step with its animation.
#include "Common/Animation/Animatics/xAnimaticsPlayer.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Serialization/xSynchronizable.h"
#include "Common/Kernel/Time/xTime.h"

#include <cmath>

// Plays one alternate of a group at a time through a blend node and steps its cinematic by the
// time the animation really moved. A play stores its parameters, records the current group, draws
// or takes an alternate and blends it in. The node's notification later leads back into the
// player, which for looping plays draws the next alternate from the same group. When root motion
// is switched on, the root's place and heading are captured first, then taken out of the pose and
// passed to the root motion call.
xREGISTER_CLASS(xCAnimaticsPlayer);

namespace
{
xSTime _xStep(float delta, float total)
{
    xSTime oStep;
    oStep.m_fDelta = delta;
    oStep.m_fTotal = total;
    return oStep;
}

// The animation play of an animatic play, over the animatic's own handle.
xCAnimationPlay _xAnimationPlay(xCAnimaticPlay const& play)
{
    return xCAnimationPlay(play.m_pAnimatic->GetAnimation(), play);
}
} // namespace

// ---------------------------------------------------------------------------
// The blend node.

void xCAnimaticBlendNode::_SwapIn(xCAnimatic& animatic)
{
    if (m_pCurAnimatic)
        m_pCurAnimatic->m_oCinematic.m_oPlayer.Stop();
    m_pPrevAnimatic = m_pCurAnimatic;
    m_pCurAnimatic = &animatic;
}

// Switches without a blend, and the cinematic begins at 0.
void xCAnimaticBlendNode::SetAnimatic(xCAnimaticPlay const& play)
{
    _SwapIn(*play.m_pAnimatic);
    m_oNode.BlendAnimation(_xAnimationPlay(play), 0.0f);
    play.m_pAnimatic->m_oCinematic.m_oPlayer.Restart(play.m_bLoop, 0.0f, false);
}

// Puts the animatic at a given time. The cinematic is only moved to that time, not restarted, and
// one that is already current is not stopped.
void xCAnimaticBlendNode::SetAnimaticPose(xCAnimaticPlay const& play)
{
    xCAnimatic& rAnimatic = *play.m_pAnimatic;
    if (m_pCurAnimatic != &rAnimatic && m_pCurAnimatic)
        m_pCurAnimatic->m_oCinematic.m_oPlayer.Stop();
    m_pPrevAnimatic = m_pCurAnimatic;
    m_pCurAnimatic = &rAnimatic;
    xCAnimationPlay oPlay = _xAnimationPlay(play);
    // A reverted animatic runs its animation backwards from the mirrored time: with a duration of
    // 2 and a start of 0.5, it starts at 1.5 with negative speed. Without a loaded animation the
    // duration is 0 and there is nothing to mirror.
    if (rAnimatic.m_bRevertAnimation && rAnimatic.IsAnimLoaded())
    {
        oPlay.m_fSpeed = -oPlay.m_fSpeed;
        oPlay.m_fStartTime = rAnimatic.GetAnimDuration() - oPlay.m_fStartTime;
    }
    m_oNode.BlendAnimation(oPlay, 0.0f);
    // The cinematic runs forward even for a reverted animatic, so it takes the start time
    // unmirrored.
    rAnimatic.m_oCinematic.m_oPlayer.SetCurTime(play.m_fStartTime);
}

// Returns early only for a looping play of the current animatic; a play without loop starts it
// again from its start time.
void xCAnimaticBlendNode::BlendAnimatic(xCAnimaticPlay const& play, float blendTime)
{
    xCAnimatic& rAnimatic = *play.m_pAnimatic;
    // A looping animatic is not restarted by itself.
    if (m_pCurAnimatic == &rAnimatic && play.m_bLoop)
        return;
    _SwapIn(rAnimatic);
    xCAnimationPlay oPlay = _xAnimationPlay(play);
    if (rAnimatic.m_bRevertAnimation && rAnimatic.IsAnimLoaded())
    {
        oPlay.m_fSpeed = -oPlay.m_fSpeed;
        oPlay.m_fStartTime = rAnimatic.GetAnimDuration() - oPlay.m_fStartTime;
    }
    m_oNode.BlendAnimation(oPlay, blendTime);
    rAnimatic.m_oCinematic.m_oPlayer.Restart(play.m_bLoop, play.m_fStartTime, false);
}

// The returned pose is the one the node blends from. The player changes its root key right after
// this call, so it must be handed out by reference and not as a copy.
xCLocalAnimPose const& xCAnimaticBlendNode::BlendAnimaticFromCurrentPose(xCAnimaticPlay const& play, float blendTime)
{
    _SwapIn(*play.m_pAnimatic);
    xCLocalAnimPose const& rPose = m_oNode.BlendAnimationFromCurrentPose(_xAnimationPlay(play), blendTime);
    play.m_pAnimatic->m_oCinematic.m_oPlayer.Restart(play.m_bLoop, 0.0f, false);
    return rPose;
}

void xCAnimaticBlendNode::ClearAnimatics()
{
    xCAnimatic* const pFormer = m_pCurAnimatic;
    if (!pFormer)
        return;
    // Both pointers are reset before the node is cleared and the cinematic stopped, so code
    // reached from either finds no current animatic.
    m_pPrevAnimatic = nullptr;
    m_pCurAnimatic = nullptr;
    m_oNode.Clear();
    pFormer->m_oCinematic.m_oPlayer.Stop();
}

float xCAnimaticBlendNode::GetCurrentAnimaticDuration() const
{
    return m_pCurAnimatic ? m_pCurAnimatic->GetAnimDuration() : 0.0f;
}

// Undoes the mirroring of the start: a reverted animatic of duration 2 whose animation stands at
// 1.5 is at 0.5.
float xCAnimaticBlendNode::GetCurrentAnimaticTime() const
{
    if (!m_pCurAnimatic)
        return 0.0f;
    float const fTime = m_oNode.GetCurrentPlay().m_fTime;
    return m_pCurAnimatic->m_bRevertAnimation ? m_pCurAnimatic->GetAnimDuration() - fTime : fTime;
}

// False also covers having no animatic or no loaded animation, so it does not prove that something
// is playing.
bool xCAnimaticBlendNode::IsCurrentAnimaticFinished(float dt) const
{
    if (!m_pCurAnimatic || !m_pCurAnimatic->IsAnimLoaded())
        return false;
    return m_oNode.IsCurAnimationFinished(dt);
}

// Moves the node first, then brings the cinematic to the animation's new time. The cinematic thus
// follows speed changes and loops of the animation without a clock of its own.
void xCAnimaticBlendNode::Update(xSTime const& step)
{
    int iWraps = 0;
    xCAnimatic* const pAnimatic = m_pCurAnimatic;
    if (!pAnimatic)
    {
        m_oNode.Update(step, iWraps);
        return;
    }
    if (!pAnimatic->IsAnimLoaded())
        return;
    // The handle is held here: a notification may start another play.
    xCTResourcePtr<xCAnimation> const pAnimation = pAnimatic->GetAnimation();
    float const D = pAnimation->GetDuration();
    xCCinematicPlayer& rCine = pAnimatic->m_oCinematic.m_oPlayer;
    // Read before the node moves, because a notification during its update may restart this
    // cinematic.
    float const c = rCine.GetCurTime();
    m_oNode.Update(step, iWraps);
    // A notification blended another animatic in: its cinematic starts from its own time.
    if (m_pCurAnimatic != pAnimatic)
        return;
    float a = m_oNode.GetAnimationTime(pAnimation);
    // Keeps the time within 0 and D, so the mirrored time below and the cinematic steps stay in
    // that range too.
    a = a <= 0.0f ? 0.0f : (a >= D ? D : a);
    if (pAnimatic->m_bRevertAnimation)
        a = D - a;
    if (iWraps != 0)
    {
        // The animation passed its end, so the cinematic plays its remainder before it starts
        // over, and nothing near the end is skipped. With D 2, c 1.9 and a 0.1, it steps 0.1 up to
        // 2, restarts, then steps 0.1 up to 0.1. Several wraps in one update are treated as one.
        rCine.Update(_xStep(std::fmax(0.0f, D - c), D));
        rCine.Restart(rCine.IsLooping(), 0.0f, false);
        rCine.Update(_xStep(a, a));
        return;
    }
    // The step is the distance the animation covered, 0.1 for c 1 and a 1.1. It is held at 0 if
    // the animation stands behind the cinematic.
    rCine.Update(_xStep(std::fmax(0.0f, a - c), a));
}

// ---------------------------------------------------------------------------
// The player.

void xCAnimaticsPlayer::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Icon(xIcons::Animatic);
    xSetSyncMode(meta, 2);
    xMETA_ATTRIBUTE(oClass, 0x0725761Au, m_oAnimaticSet);
}

xCAnimaticsPlayer::xCAnimaticsPlayer()
{
    // The callback carries this player's address, which is why the destructor removes it before
    // clearing the node.
    m_oBlendNode.m_oNode.m_oNotifyCallback = xCAnimBlendNode::xTNotifyCallback(this, &xCAnimaticsPlayer::_AnimNotif);
}

xCAnimaticsPlayer::~xCAnimaticsPlayer()
{
    // The node first: its end callback and cinematics refer to the set's alternates.
    m_oBlendNode.m_oNode.m_oNotifyCallback = xCAnimBlendNode::xTNotifyCallback();
    m_oBlendNode.m_pCurAnimatic = nullptr;
    m_oBlendNode.m_pPrevAnimatic = nullptr;
    m_oBlendNode.m_oNode.Clear();
}

// Only the set is stored; current group, parameters and blend state are not.
bool xCAnimaticsPlayer::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_oAnimaticSet, "m_oAnimaticSet");
}

// Reaches the current cinematic only. After a change of animatic the transform has to be given
// again, since each cinematic has its own context.
void xCAnimaticsPlayer::UpdateCinematicContext(xCMatrix4 const& transform)
{
    if (xCAnimatic* const pCurrent = m_oBlendNode.m_pCurAnimatic)
        pCurrent->m_oCinematic.m_oContext.m_m4Transform = transform;
}

// The id is kept in the group too, because playing the group and removing it both go by that id.
int xCAnimaticsPlayer::AddExternalAnimaticGroup(xCExternalAnimaticsGroup& group)
{
    group.m_iId = m_oAnimaticSet.AddExternalGroup(group);
    return group.m_iId;
}

void xCAnimaticsPlayer::RemoveExternalAnimaticGroup(xCExternalAnimaticsGroup& group)
{
    // The current animatic may belong to this group, so it is dropped while the group is still in
    // the set. The comparison needs the id, which is reset only at the end.
    if (group.m_iId == m_iCurrentGroup && m_oBlendNode.m_pCurAnimatic)
        m_oBlendNode.ClearAnimatics();
    m_oAnimaticSet.RemoveExternalGroup(group);
    group.m_iId = -1;
}

void xCAnimaticsPlayer::ForceRemoveAllExternalAnimaticGroups()
{
    while (m_oAnimaticSet.GetExternalGroupsCount() != 0)
    {
        // The first entry is taken until none is left, as each removal shifts the list. The
        // pointer is fetched beforehand because the entry is gone afterwards.
        xCAnimaticsGroup* const pGroup = m_oAnimaticSet.m_vpExternalGroups[0];
        m_oAnimaticSet.RemoveExternalGroup(*pGroup);
        if (auto* const pExternal = dynamic_cast<xCExternalAnimaticsGroup*>(pGroup))
            pExternal->m_iId = -1;
    }
}

int xCAnimaticsPlayer::_GroupIndexOf(xCAlternateAnimatic const& alternate) const
{
    return alternate.m_pGroup ? m_oAnimaticSet.GetGroupId(*alternate.m_pGroup) : xCAnimaticsSet::c_iNoGroup;
}

// The caller must have checked that the group has alternates, since the drawn one is used without
// a null test.
xCAlternateAnimatic* xCAnimaticsPlayer::_PlayRandom(int groupIndex, xCAnimaticsGroup& group,
                                                    xCAnimPlayParam const& params, float blendTime)
{
    // Comes before the new group index is stored: the root capture inside depends on whether a
    // group was current until now.
    _SetPlayParam(params);
    m_iCurrentGroup = groupIndex;
    xCAlternateAnimatic* const pAlternate = group.GetRandomAlternate();
    m_oPlayParam.m_fNotifyTime = xCAnimPlayParam::c_fNoNotify;
    _BlendAnimatic(*pAlternate, blendTime);
    return pAlternate;
}

// Null for a missing or empty group, in which case the running play and its parameters are
// untouched.
xCAlternateAnimatic* xCAnimaticsPlayer::BlendAnimatic(unsigned index, xCAnimPlayParam const& params, float blendTime)
{
    xCAnimaticsGroup* const pGroup = m_oAnimaticSet.GetGroup(index);
    if (!_HasAlternates(pGroup))
        return nullptr;
    return _PlayRandom(int(index), *pGroup, params, blendTime);
}

xCAlternateAnimatic* xCAnimaticsPlayer::TryBlendAnimatic(unsigned index, xCAnimPlayParam const& params, float blendTime)
{
    return BlendAnimatic(index, params, blendTime);
}

// The group should have been added first: its id becomes the current group, and the notification
// finds the group again only through it.
xCAlternateAnimatic* xCAnimaticsPlayer::BlendAnimatic(xCExternalAnimaticsGroup& group, xCAnimPlayParam const& params,
                                                      float blendTime)
{
    if (!_HasAlternates(&group))
        return nullptr;
    return _PlayRandom(group.m_iId, group, params, blendTime);
}

// Plays exactly the alternate found, but its group becomes current. If the play loops, the
// notification then draws from that whole group, so another alternate may follow.
xCAlternateAnimatic* xCAnimaticsPlayer::BlendAnimatic(xCResourceRef const& reference, xCAnimPlayParam const& params)
{
    xCAlternateAnimatic* const pAlternate = m_oAnimaticSet.FindAnimaticFromAnimation(reference);
    if (!pAlternate)
        return nullptr;
    _SetPlayParam(params);
    m_iCurrentGroup = _GroupIndexOf(*pAlternate);
    _BlendAnimatic(*pAlternate, c_fGroupBlendTime);
    return pAlternate;
}

xCAlternateAnimatic* xCAnimaticsPlayer::BlendAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params)
{
    _SetPlayParam(params);
    m_oAnimaticSet.Contains(alternate, &m_iCurrentGroup);
    _BlendAnimatic(alternate, c_fGroupBlendTime);
    return &alternate;
}

// Goes on with the parameters of the last play. Their offset is not applied twice, because
// _BlendAnimatic sets it to 0 once used.
xCAlternateAnimatic* xCAnimaticsPlayer::BlendAnimaticFromCurrentGroup(float blendTime)
{
    xCAnimaticsGroup* const pGroup = GetCurrentAnimaticsGroup();
    if (!_HasAlternates(pGroup))
        return nullptr;
    return _BlendGroupRandomAnimatic(*pGroup, blendTime);
}

xCAlternateAnimatic* xCAnimaticsPlayer::BlendAnimaticFromCurrentGroup(xCAnimPlayParam const& params, float blendTime)
{
    xCAnimaticsGroup* const pGroup = GetCurrentAnimaticsGroup();
    // Tested before the parameters are stored, so a failed call leaves the former ones in force.
    if (!_HasAlternates(pGroup))
        return nullptr;
    _SetPlayParam(params);
    return _BlendGroupRandomAnimatic(*pGroup, blendTime);
}

xCAlternateAnimatic* xCAnimaticsPlayer::_BlendGroupRandomAnimatic(xCAnimaticsGroup& group, float blendTime)
{
    xCAlternateAnimatic* const pAlternate = group.GetRandomAlternate();
    if (!pAlternate)
        return nullptr;
    m_oPlayParam.m_fNotifyTime = xCAnimPlayParam::c_fNoNotify;
    _BlendAnimatic(*pAlternate, blendTime);
    return pAlternate;
}

// Goes straight to the node, so the notify time stays as the caller gave it and no root
// compensation takes place.
void xCAnimaticsPlayer::SetAnimatic(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params)
{
    _SetPlayParam(params);
    m_iCurrentGroup = _GroupIndexOf(alternate);
    m_oBlendNode.SetAnimatic(xCAnimaticPlay(alternate, m_oPlayParam));
}

void xCAnimaticsPlayer::SetAnimaticPose(xCAlternateAnimatic& alternate, xCAnimPlayParam const& params)
{
    _SetPlayParam(params);
    m_iCurrentGroup = _GroupIndexOf(alternate);
    m_oBlendNode.SetAnimaticPose(xCAnimaticPlay(alternate, m_oPlayParam));
    // A step without time evaluates the node, so the new pose is there at once instead of after
    // the next update.
    m_oBlendNode.Update(xSTime::Null);
}

void xCAnimaticsPlayer::SetCurrentPlaySpeed(float speed)
{
    // Also kept in the parameters, so that the alternates drawn later from the group play at this
    // speed.
    m_oPlayParam.m_fSpeed = speed;
    m_oBlendNode.SetAnimationSpeed(speed);
}

xCAnimaticsGroup* xCAnimaticsPlayer::GetCurrentAnimaticsGroup() const
{
    // Tested before the cast to unsigned, as the mark for no group is not an index to look up.
    if (m_iCurrentGroup == xCAnimaticsSet::c_iNoGroup)
        return nullptr;
    return m_oAnimaticSet.GetGroup(unsigned(m_iCurrentGroup));
}

void xCAnimaticsPlayer::ClearCurrentAnimaticsGroup()
{
    if (m_iCurrentGroup == xCAnimaticsSet::c_iNoGroup)
        return;
    // Reset before the node is cleared: a notification raised meanwhile finds no group and returns
    // without starting a new play.
    m_iCurrentGroup = xCAnimaticsSet::c_iNoGroup;
    m_oBlendNode.ClearAnimatics();
}

// Stores the parameters, and captures the root when a current group goes from no root motion to
// eXY. The former mode is needed for that test, so m_oPlayParam is overwritten last.
void xCAnimaticsPlayer::_SetPlayParam(xCAnimPlayParam const& params)
{
    xCAnimBlendNode const& rNode = m_oBlendNode.m_oNode;
    if (m_iCurrentGroup != xCAnimaticsSet::c_iNoGroup && m_oPlayParam.m_eRootMotion == xSRootMotion::eNone &&
        params.m_eRootMotion == xSRootMotion::eXY && !rNode.GetSkeleton().IsNull())
    {
        int const iRoot = rNode.GetSkeleton()->GetFirstRootBoneId();
        xCLocalAnimPose const& rPose = rNode.GetOutputPose();
        if (iRoot >= 0 && unsigned(iRoot) < rPose.m_voKeys.GetCount())
        {
            xCAnimKeyTr const& rKey = rPose.m_voKeys[unsigned(iRoot)];
            // Height is left out, so the later compensation moves the root on the ground plane and
            // keeps its Y.
            m_v3RootOffset = xCVec3(rKey.m_v3Position.m_fX, 0.0f, rKey.m_v3Position.m_fZ);
            xCVec3 const a = rKey.m_qRotation.ComputeAt();
            float h = 0.0f;
            // Heading of the vector a around Y, measured from +Z. With Z near 0 it is a quarter
            // turn to the side of X.
            if (std::fabs(a.m_fZ) < 0.000001f)
                h = a.m_fX >= 0.0f ? 1.5707964f : -1.5707964f;
            else
                h = std::atan2(a.m_fX, a.m_fZ);
            // A turn about Y only, built from the half angle. For a = (0, 0, 1) h is 0 and the
            // result is the identity; for (1, 0, 0) it is about (0, 0.707, 0, 0.707).
            m_qRootRotation = xCQuaternion(0.0f, std::sin(h * 0.5f), 0.0f, std::cos(h * 0.5f));
        }
    }
    m_oPlayParam = params;
}

// Start of every blended play. It settles blend and notify time, then picks the plain blend or the
// one that compensates the root.
void xCAnimaticsPlayer::_BlendAnimatic(xCAlternateAnimatic& alternate, float blendTime)
{
    // The constant is a mark and not a duration, hence the exact comparison; it stands for the
    // group's own blend-in.
    if (blendTime == c_fGroupBlendTime)
        blendTime = alternate.m_pGroup ? alternate.m_pGroup->m_fBlendInDuration : xCAnimaticsGroup::c_fDefaultBlendIn;
    float const d = alternate.GetAnimDuration();
    // The negative of the shorter time: a duration of 2 with a blend of 0.2 gives -0.2, and a
    // duration of 0.1 gives -0.1, so the value never exceeds the animation's length.
    m_oPlayParam.m_fNotifyTime = -(d < blendTime ? d : blendTime);
    // The caller's offset joins the captured one and is then set to 0, before the play is built.
    // The play thus carries no offset, and a later draw with the same parameters does not add it
    // again.
    m_v3RootOffset = m_v3RootOffset + xCVec3(m_oPlayParam.m_afOffset[0], m_oPlayParam.m_afOffset[1],
                                             m_oPlayParam.m_afOffset[2]);
    m_oPlayParam.m_afOffset[0] = m_oPlayParam.m_afOffset[1] = m_oPlayParam.m_afOffset[2] = 0.0f;

    xCAnimaticPlay const oPlay(alternate, m_oPlayParam);
    // Exact comparison works here because both values are reset to just these constants after a
    // compensated start.
    if (m_v3RootOffset == xCVec3(0.0f, 0.0f, 0.0f) && m_qRootRotation == xCQuaternion::Identity)
    {
        m_oBlendNode.BlendAnimatic(oPlay, blendTime);
        return;
    }

    // The compensated start: the pose blended from is put relative to the new origin.
    xCAnimBlendNode& rNode = m_oBlendNode.m_oNode;
    int const iRoot = rNode.GetSkeleton().IsNull() ? -1 : rNode.GetSkeleton()->GetFirstRootBoneId();
    xCLocalAnimPose& rPose = const_cast<xCLocalAnimPose&>(m_oBlendNode.BlendAnimaticFromCurrentPose(oPlay, blendTime));
    if (iRoot >= 0 && unsigned(iRoot) < rPose.m_voKeys.GetCount())
    {
        xCAnimKeyTr& rKey = rPose.m_voKeys[unsigned(iRoot)];
        // A root at (3, 1, 5) with the offset (3, 0, 5) lands at (0, 1, 0).
        rKey.m_v3Position = rKey.m_v3Position - m_v3RootOffset;
        xCQuaternion const& c = m_qRootRotation;
        xCQuaternion const k = rKey.m_qRotation;
        // The product of the conjugate of c and k, which takes the captured heading out of the
        // root's rotation. If k equals c, the identity remains.
        rKey.m_qRotation = xCQuaternion(c.m_fW * k.m_fX - c.m_fX * k.m_fW - c.m_fY * k.m_fZ + c.m_fZ * k.m_fY,
                                        c.m_fW * k.m_fY + c.m_fX * k.m_fZ - c.m_fY * k.m_fW - c.m_fZ * k.m_fX,
                                        c.m_fW * k.m_fZ - c.m_fX * k.m_fY + c.m_fY * k.m_fX - c.m_fZ * k.m_fW,
                                        c.m_fW * k.m_fW + c.m_fX * k.m_fX + c.m_fY * k.m_fY + c.m_fZ * k.m_fZ);
    }
    // The call gets exactly what was taken out of the pose, so its receiver can move the owner by
    // the same amount and the figure stays in place. It must run before the two values are reset.
    if (!m_oRootMotionCall.IsEmpty())
        m_oRootMotionCall(m_v3RootOffset, m_qRootRotation);
    // Without the reset, the next blend would take the same offset and heading out a second time.
    m_v3RootOffset = xCVec3(0.0f, 0.0f, 0.0f);
    m_qRootRotation = xCQuaternion::Identity;
}

// Reports the notification, then continues a looping play with a new draw from the current group.
// It runs inside the node's update, which is why xCAnimaticBlendNode::Update checks afterwards
// whether the animatic changed.
void xCAnimaticsPlayer::_AnimNotif(xCTResourcePtr<xCAnimation> const& animation, float)
{
    m_oPlayParam.m_fNotifyTime = xCAnimPlayParam::c_fNoNotify;
    // Remembered to notice a call that started another group; that play then stands and no draw
    // follows.
    int const iGroup = m_iCurrentGroup;
    xCAnimaticsGroup* const pGroup = GetCurrentAnimaticsGroup();
    // The current lent group may have been taken away: nothing to notify or draw from.
    if (!pGroup)
        return;
    if (!m_oGroupNotifyCall.IsEmpty() && !animation.IsNull())
        m_oGroupNotifyCall(*pGroup, *animation);
    if (m_iCurrentGroup != iGroup || !m_oPlayParam.m_bLoop)
        return;
    // The call may have lent or taken groups: find the group again.
    xCAnimaticsGroup* const pNow = GetCurrentAnimaticsGroup();
    // The draw may return the animatic that is already current. On the plain path the blend node
    // then leaves it looping without a restart.
    xCAlternateAnimatic* const pAlternate = pNow ? pNow->GetRandomAlternate() : nullptr;
    if (!pAlternate)
        return;
    m_oPlayParam.m_fNotifyTime = xCAnimPlayParam::c_fNoNotify;
    _BlendAnimatic(*pAlternate, c_fGroupBlendTime);
}
