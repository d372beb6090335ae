// The hero's animation logic: registration and stored form, the groups'
// life, the per-frame choice of the group, the pose with the facial mix and
// the root correction, and the probability operations.
#include "Game/Hero/xKmHeroAnimLogic.h"

#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Game/Scene/xKmSceneMembers.h"

// Chooses, frame by frame, which group of animatics the hero plays, and builds the pose that his
// body shows. Update picks a group from the inputs in a fixed priority, refreshes the idle and
// walk probabilities when the run or attack state changes, then hands over to
// UpdateAndComputePose. That step mixes the player's body animation with a facial one, applies the
// pending root correction and passes the world pose to the body. LoadAnimations has to come before
// Start, because Start weights the groups with the coefficients that loading fills in. The four
// probability holders attach to groups living inside the player, so they are detached before those
// groups are reloaded, unloaded or destroyed.
xREGISTER_CLASS(xCKmHeroAnimLogic);

namespace
{
char const* const c_szTag = "xKmHeroAnimLogic";

using xSHA = xSKmHeroAnimatic;

// Ids of lent groups run downward from c_iFirstExternalId, hence the "less or equal".
bool _xIsExternal(int group) { return group <= xCAnimaticsSet::c_iFirstExternalId; }

// Whether the node's animatic has played to its end. One that names no clip
// plays nothing and never ends by itself: it counts as played, or the hero
// would wait on it for good (his inputs held by a match animation).
bool _xCurrentAnimaticPlayedOut(xCAnimaticBlendNode const& node)
{
    xCAnimatic const* const pCurrent = node.m_pCurAnimatic;
    // A clip that is named but not yet loaded does not count as played: it goes on to the node's
    // own test.
    if (!pCurrent || (!pCurrent->IsAnimLoaded() && pCurrent->m_rrAnimation.IsEmpty()))
        return true;
    return node.IsCurrentAnimaticFinished(0.0f);
}
} // namespace

void xCKmHeroAnimLogic::StaticConstructor(xCMetaClass& meta)
{
    // Serialize lists its fields itself and in its own order, with the player first, so a new
    // stored field needs an entry there as well as here.
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Hero anim logic"_xs).Version(1, c_uCurrentMinor).Icon(xIcons::Animation);
    xMETA_ATTRIBUTE(oClass, 116065297, m_bEnableRootMotion).SetLabel("Root motion"_xs);
    auto& rWalk = xMETA_ATTRIBUTE(oClass, 47136559, m_fWalkAnimSpeed);
    rWalk.SetLabel("Walk playback"_xs);
    rWalk.SetUnit(xCUnit::Ratio);
    auto& rBackWalk = xMETA_ATTRIBUTE(oClass, 47136561, m_fBackWalkAnimSpeed);
    rBackWalk.SetLabel("Backwalk playback"_xs);
    rBackWalk.SetUnit(xCUnit::Ratio);
    auto& rScratch = xMETA_ATTRIBUTE(oClass, c_u32ScratchEndBlendTimeId, m_fScratchEndBlendTime);
    rScratch.SetLabel("Blend time after a scratch"_xs);
    rScratch.SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 133803115, m_fOverrideBlendFromExternal).SetUnit(xCUnit::S);
    oClass.Category("Anim proba Idle"_xs);
    xMETA_ATTRIBUTE(oClass, 140549539, m_oIdleStateAnimProbas.m_oNoAttack).SetLabel("no attack"_xs);
    xMETA_ATTRIBUTE(oClass, 140549540, m_oIdleStateAnimProbas.m_oAttack).SetLabel("w/ attack"_xs);
    oClass.Category("Anim proba Idle w/ handlight"_xs);
    xMETA_ATTRIBUTE(oClass, 140549541, m_oIdleWithHandlightStateAnimProbas.m_oNoAttack).SetLabel("no attack"_xs);
    xMETA_ATTRIBUTE(oClass, 140549542, m_oIdleWithHandlightStateAnimProbas.m_oAttack).SetLabel("w/ attack"_xs);
    oClass.Category("Anim proba Walk"_xs);
    xMETA_ATTRIBUTE(oClass, 140549531, m_oWalkStateAnimProbas.m_oNoAttack).SetLabel("no attack"_xs);
    xMETA_ATTRIBUTE(oClass, 140549532, m_oWalkStateAnimProbas.m_oAttack).SetLabel("w/ attack"_xs);
    xMETA_ATTRIBUTE(oClass, 140549533, m_oWalkStateAnimProbas.m_oNoRun).SetLabel("no run"_xs);
    xMETA_ATTRIBUTE(oClass, 140549534, m_oWalkStateAnimProbas.m_oRun).SetLabel("w/ run"_xs);
    oClass.Category("Anim proba Walk w/ handlight"_xs);
    xMETA_ATTRIBUTE(oClass, 140549535, m_oWalkWithHandlightStateAnimProbas.m_oNoAttack).SetLabel("no attack"_xs);
    xMETA_ATTRIBUTE(oClass, 140549536, m_oWalkWithHandlightStateAnimProbas.m_oAttack).SetLabel("w/ attack"_xs);
    xMETA_ATTRIBUTE(oClass, 140549537, m_oWalkWithHandlightStateAnimProbas.m_oNoRun).SetLabel("no run"_xs);
    xMETA_ATTRIBUTE(oClass, 140549538, m_oWalkWithHandlightStateAnimProbas.m_oRun).SetLabel("w/ run"_xs);
    oClass.Category(xCTStr<char>());
    xMETA_ATTRIBUTE(oClass, 119900329, m_oAnimaticsPlayer);
}

xCKmHeroAnimLogic::xCKmHeroAnimLogic()
{
    // The groups must exist before anything indexes them by animatic type. The call bound next
    // holds this object's address, which is one reason the class cannot be copied.
    _EnsureInternalGroups();
    m_oAnimaticsPlayer.m_oRootMotionCall =
        xCAnimaticsPlayer::xTRootMotionCall(this, &xCKmHeroAnimLogic::_CorrectRootMotion);
}

xCKmHeroAnimLogic::~xCKmHeroAnimLogic()
{
    // Members are destroyed in reverse order of declaration, so the player and its groups go
    // before the four holders. Detaching here ensures that no holder is still attached to a group
    // that is gone.
    _DetachHolders();
    m_oAnimaticsPlayer.m_oRootMotionCall = xCAnimaticsPlayer::xTRootMotionCall();
}

void xCKmHeroAnimLogic::_DetachHolders()
{
    // Also runs when nothing has been attached yet, as on the first LoadAnimations, so Detach has
    // to accept a free holder.
    m_oIdleStateAnimProbas.Detach();
    m_oIdleWithHandlightStateAnimProbas.Detach();
    m_oWalkStateAnimProbas.Detach();
    m_oWalkWithHandlightStateAnimProbas.Detach();
}

void xCKmHeroAnimLogic::_EnsureInternalGroups()
{
    // Only ever grows the set, so repeated calls change nothing. With 14 groups present and 16
    // wanted, groups 14 and 15 are added and named, while 0 to 13 keep the names they have.
    xCAnimaticsSet& rSet = m_oAnimaticsPlayer.GrabAnimaticSet();
    unsigned const uOld = rSet.GetInternalGroupsCount();
    if (uOld >= xSHA::c_uCount)
        return;
    rSet.SetInternalGroupsCount(xSHA::c_uCount);
    for (unsigned i = uOld; i < xSHA::c_uCount; ++i)
        rSet.GetInternalGroup(i)->m_sName = xSHA::GetLabel(i);
}

// ---------------------------------------------------------------------------
// Stored form.

bool xCKmHeroAnimLogic::Serialize(xISerializer& serializer)
{
    // The order of the calls below is the stored format. Each field added later is guarded by the
    // minor version that introduced it, so older data still reads in step; a new field needs a
    // higher c_uCurrentMinor and a guard of its own.
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Only loading asks the serializer for a version. Saving takes the current one, so the full
    // current form is written.
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const Fail = [](char const* field) {
        xLog(xSLogLevel::Error, c_szTag, "hero anim logic: the stored field %s cannot be read", field);
        return false;
    };
    if (!bSaving)
    {
        // The sets are read into anew; the groups they were attached to may go.
        _DetachHolders();
    }
    // Data older than minor 4 holds no player, and the one built by the constructor stays in use.
    if ((bSaving || uMinor >= 4) && !serializer.Serialize(m_oAnimaticsPlayer, ""))
        return Fail("player");
    // Animatics of former forms: read and dropped, written empty.
    for (unsigned i = 0; i < 14; ++i)
    {
        // Present in each version, so these fourteen have no guard. Leaving them out would shift
        // all the fields that follow.
        xCAnimatic oDropped;
        if (!serializer.Serialize(oDropped, ""))
            return Fail("animatic");
    }
    if (!serializer.Serialize(m_fWalkAnimSpeed, "") || !serializer.Serialize(m_fBackWalkAnimSpeed, ""))
        return Fail("playback");
    // Three floats exist only in minors 2 to 4. They are read to step over them and are never
    // written.
    if (!bSaving && uMinor >= 2 && uMinor <= 4)
        for (unsigned i = 0; i < 3; ++i)
        {
            float fDropped = 0.0f;
            if (!serializer.Serialize(fDropped, ""))
                return Fail("float");
        }
    if ((bSaving || uMinor >= 2) && !serializer.Serialize(m_bEnableRootMotion, ""))
        return Fail("root motion");
    if (bSaving || uMinor >= 3)
    {
        // One more dropped animatic, stored from minor 3 on, again kept only to hold the place.
        xCAnimatic oDropped;
        if (!serializer.Serialize(oDropped, ""))
            return Fail("animatic");
    }
    if ((bSaving || uMinor >= 5) && !serializer.Serialize(m_fScratchEndBlendTime, ""))
        return Fail("scratch blend");
    if ((bSaving || uMinor >= 6) && !serializer.Serialize(m_fOverrideBlendFromExternal, ""))
        return Fail("external blend");
    // The player just read may carry fewer groups than the code indexes. This comes before the
    // early return below so that old data is completed too.
    if (!bSaving)
        _EnsureInternalGroups();
    // The probability sets came with minor 7; older data ends here and the sets keep their present
    // values.
    if (!bSaving && uMinor < 7)
        return true;
    // The sequence of this table is the stored sequence. Reordering it would load values into the
    // wrong sets without any error.
    xCAnimaticsGroupProbabilities* const apSets[] = {
        &m_oIdleStateAnimProbas.m_oNoAttack,
        &m_oIdleStateAnimProbas.m_oAttack,
        &m_oIdleWithHandlightStateAnimProbas.m_oNoAttack,
        &m_oIdleWithHandlightStateAnimProbas.m_oAttack,
        &m_oWalkStateAnimProbas.m_oNoAttack,
        &m_oWalkStateAnimProbas.m_oAttack,
        &m_oWalkStateAnimProbas.m_oNoRun,
        &m_oWalkStateAnimProbas.m_oRun,
        &m_oWalkWithHandlightStateAnimProbas.m_oNoAttack,
        &m_oWalkWithHandlightStateAnimProbas.m_oAttack,
        &m_oWalkWithHandlightStateAnimProbas.m_oNoRun,
        &m_oWalkWithHandlightStateAnimProbas.m_oRun,
    };
    for (xCAnimaticsGroupProbabilities* pSet : apSets)
        if (!serializer.Serialize(*pSet, ""))
            return Fail("probabilities");
    return true;
}

void xCKmHeroAnimLogic::OnPostLoad(xISerializerPostLoad& postLoad)
{
    xISerializable::OnPostLoad(postLoad);
    // Does nothing when Serialize has already completed the groups.
    _EnsureInternalGroups();
}

// ---------------------------------------------------------------------------
// Life.

void xCKmHeroAnimLogic::Configure(xCGameScene& scene, xCGameLevel& level, xIKmSceneHero& hero)
{
    // Plain pointers that are not owned: the three objects must outlive their use here.
    m_pScene = &scene;
    m_pLevel = &level;
    m_pHero = &hero;
    if (!m_oAnimaticsPlayer.GetAnimaticSet().IsCinematicContextSet())
        m_oAnimaticsPlayer.SetCinematicContext(scene, level);
}

void xCKmHeroAnimLogic::LoadAnimations()
{
    // The steps depend on each other: the groups must exist to be loaded, and the holders are
    // attached last, to the groups in their final state.
    _EnsureInternalGroups();
    xCAnimaticsSet& rSet = m_oAnimaticsPlayer.GrabAnimaticSet();
    rSet.Load(xCRscRequest::Default);
    // The defaults become the working coefficients, which replaces anything
    // SetAnimProbaScriptCoeffs had set before the load.
    for (unsigned i = 0; i < xSHA::c_uCount; ++i)
        m_avProbaCoeffs[i] = rSet.GetInternalGroup(i)->m_vfDefaultProbabilities;
    // Attaching twice would list the sets twice in their groups.
    _DetachHolders();
    m_oIdleStateAnimProbas.Attach(*rSet.GetInternalGroup(xSHA::eIdle));
    m_oIdleWithHandlightStateAnimProbas.Attach(*rSet.GetInternalGroup(xSHA::eIdleWithHandLight));
    m_oWalkStateAnimProbas.Attach(*rSet.GetInternalGroup(xSHA::eWalk));
    m_oWalkWithHandlightStateAnimProbas.Attach(*rSet.GetInternalGroup(xSHA::eWalkWithHandLight));
}

void xCKmHeroAnimLogic::UnloadAnimations()
{
    // With the coefficients cleared, LoadAnimations has to run again before Start can weight the
    // groups. The holders let go before the set is unloaded.
    for (xCTVector<float>& rCoeffs : m_avProbaCoeffs)
        rCoeffs.Clear();
    _DetachHolders();
    m_oAnimaticsPlayer.GrabAnimaticSet().Unload();
    m_oAnimaticsPlayer.ForceRemoveAllExternalAnimaticGroups();
}

void xCKmHeroAnimLogic::Start(xCAnimGraphic3dObject& body)
{
    m_pBody = &body;
    xCTResourcePtr<xCSkeleton> const& pSkeleton = body.GetSkeleton();
    m_oAnimaticsPlayer.GrabAnimBlendNode().SetSkeleton(pSkeleton);
    m_oFacialNode.SetSkeleton(pSkeleton);
    // Body first, facial second: the weight set on this node is the share of the facial input.
    m_oPoseNode.SetInputs(&m_oAnimaticsPlayer.GrabAnimBlendNode(), &m_oFacialNode);

    // The facial animation reaches only the bones below the head.
    int const iHead = pSkeleton.IsNull() ? -1 : pSkeleton->FindBoneId(xCTStr<char>(c_szHeadBoneName));
    // One weight per bone, in bone order: 1 below the head, 0 elsewhere. The list is cleared
    // first, or a second Start would append to the old one.
    xCTVector<float>& rWeights = m_oPoseNode.GrabBoneWeights();
    rWeights.Clear();
    // Without a skeleton or a head bone there is no mask to apply, so the per-bone weights are
    // switched off and the list stays empty.
    m_oPoseNode.SetPerBoneWeights(iHead >= 0);
    if (iHead >= 0)
    {
        xCBone const& rHead = pSkeleton->GetBone(unsigned(iHead));
        for (unsigned i = 0; i < pSkeleton->GetBoneCount(); ++i)
            rWeights.AddCopy(pSkeleton->GetBone(i).IsChildOf(rHead) ? 1.0f : 0.0f);
    }

    // Puts the remembered state and the groups in agreement. If the first Update then comes with
    // attack set, it counts as a change and the groups are refreshed.
    m_fFacialWeight = 0.0f;
    m_bLastRun = false;
    m_bLastAttack = false;
    m_oIdleStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eIdle), false);
    m_oIdleWithHandlightStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eIdleWithHandLight), false);
    m_oWalkStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eWalk), false, false);
    m_oWalkWithHandlightStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eWalkWithHandLight), false, false);
    // Comes after the probability updates, so the first idle is chosen with the calm weights.
    _BlendToGroup(xSHA::eIdle, true, 1.0f, c_fDefaultFadeIn);
}

void xCKmHeroAnimLogic::_BlendToGroup(unsigned group, bool loop, float speed, float blendTime)
{
    // Plays from time 0 at the given speed, without a notify. Root motion follows
    // m_bEnableRootMotion as it stands at this moment, so changing the flag affects the next blend
    // and not the current play.
    xCAnimPlayParam const oParams(loop, _RootMotion(), 0.0f, speed, xCAnimPlayParam::c_fNoNotify);
    m_oAnimaticsPlayer.BlendAnimatic(group, oParams, blendTime);
}

// ---------------------------------------------------------------------------
// The per-frame choice.

void xCKmHeroAnimLogic::Update(xSTime const& time, xCVec3 const& position, bool struck, bool strikeSucceeded,
                               bool blown, bool burnedOut, bool handLightLit, float forward, float turn,
                               float turnAmount, bool gameOver, bool controlled, bool launch, bool run, bool attack)
{
    // The first matching branch below wins: game over, launch, external hold, controlled, struck,
    // blown, burned out, walking, then the cases without walking. A strike during a walk therefore
    // shows the strike.
    int const m = GetCurrentGroup();
    bool const lit = handLightLit;
    int const iRest = lit ? xSHA::eIdleWithHandLight : xSHA::eIdle;
    xCAnimaticBlendNode const& rNode = m_oAnimaticsPlayer.GetBlendNode();
    // Starting from the current group means that a branch which sets no target keeps what is
    // playing. Loop, speed and fade reach the player only when the group changes, so a new walk
    // speed takes effect the next time a walk is entered.
    int iTarget = m;
    bool bLoop = false;
    float fSpeed = 1.0f;
    float fBlend = c_fDefaultFadeIn;

    // Game over and launch leave the loop flag false, so they play once and stay the target for as
    // long as their input is set.
    if (gameOver)
        iTarget = xSHA::eGameOver;
    else if (launch)
        iTarget = xSHA::eLaunchingMatch;
    else if (m_fExternalHoldTime > 0.0f)
    {
        // Keeps a lent animatic on screen until its hold runs out. With 0.05 s left and frames of
        // 0.03 s, the first leaves 0.02 and the second reaches 0; both keep the group, and the
        // third frame chooses again. The hold does not run down while game over or launch takes
        // the branch above.
        m_fExternalHoldTime -= time.m_fDelta;
        // Written as "not greater" so that a NaN is reset as well as a negative rest.
        if (!(m_fExternalHoldTime > 0.0f))
            m_fExternalHoldTime = 0.0f;
        bLoop = true;
    }
    else if (controlled)
    {
        // Goes to rest only if the hero has a stash count above zero. Otherwise, or without a
        // hero, the current group goes on.
        if (m_pHero && m_pHero->GetStashCount() > 0)
            iTarget = iRest;
        bLoop = true;
    }
    else if (struck)
        iTarget = strikeSucceeded ? xSHA::eMatchScratchSuccess : xSHA::eMatchScratchFail;
    else if (blown)
        iTarget = xSHA::eMatchEnd;
    else if (burnedOut)
    {
        // Walking lit, the walk goes on without the light and without the burn-end animatic.
        if (m == xSHA::eWalkWithHandLight)
        {
            iTarget = xSHA::eWalk;
            bLoop = true;
        }
        else
            iTarget = xSHA::eMatchBurnEnd;
    }
    else if (forward > 0.0f)
    {
        iTarget = lit ? xSHA::eWalkWithHandLight : xSHA::eWalk;
        bLoop = true;
        fSpeed = m_fWalkAnimSpeed;
    }
    else if (forward < 0.0f)
    {
        iTarget = lit ? xSHA::eBackWalkWithHandLight : xSHA::eBackWalk;
        bLoop = true;
        // The ratio is -0.5 by default, so the sign is part of the setting and is not applied
        // here.
        fSpeed = m_fBackWalkAnimSpeed;
    }
    else if (turn == 0.0f && m == xSHA::eMatchScratchSuccess && lit)
    {
        bLoop = true;
        // The idle starts to fade in early enough for the fade to end with the clip. For a clip of
        // 3.0 s and a blend of 1.1 s, the switch comes once the time passes 1.9 s. If the light
        // goes out or the hero turns, this branch is skipped and a later one chooses at once.
        if (rNode.GetCurrentAnimaticTime() > rNode.GetCurrentAnimaticDuration() - m_fScratchEndBlendTime)
        {
            iTarget = xSHA::eIdleWithHandLight;
            fBlend = m_fScratchEndBlendTime;
        }
    }
    else if (turn == 0.0f && lit && m == xSHA::eMatchScratchFail)
    {
        bLoop = true;
        // A play that does not loop stops at its end: reaching it counts.
        if (rNode.GetCurrentAnimaticTime() >= rNode.GetCurrentAnimaticDuration())
        {
            iTarget = xSHA::eIdle;
            fBlend = m_fScratchEndBlendTime;
        }
    }
    else if (turn == 0.0f && (m == xSHA::eMatchEnd || m == xSHA::eLaunchingMatch || m == xSHA::eMatchBurnEnd))
    {
        bLoop = true;
        // These three are left to finish before the hero returns to rest, but walking or turning
        // is tested apart from this branch and cuts them short.
        if (_xCurrentAnimaticPlayedOut(rNode))
            iTarget = iRest;
    }
    else if (turn == 0.0f)
    {
        iTarget = iRest;
        bLoop = true;
    }
    else
    {
        // The turn input only says that the hero turns; the side comes from the sign of
        // turnAmount. An amount of exactly 0 selects the L group.
        if (turnAmount < 0.0f)
            iTarget = lit ? xSHA::eTurnRWithHandLight : xSHA::eTurnR;
        else
            iTarget = lit ? xSHA::eTurnLWithHandLight : xSHA::eTurnL;
        bLoop = true;
    }

    // Compared with the values kept at the end of the previous Update, so the groups are
    // reweighted only on a change. It happens before any blend below, which then picks with the
    // new weights.
    bool const bAttackChanged = attack != m_bLastAttack;
    bool const bRunChanged = run != m_bLastRun;
    if (bAttackChanged)
    {
        m_oIdleStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eIdle), attack);
        m_oIdleWithHandlightStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eIdleWithHandLight), attack);
    }
    if (bRunChanged || bAttackChanged)
    {
        // Walk groups take run first and then attack, while idle groups take attack alone. Two
        // bools in the wrong order would still compile.
        m_oWalkStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eWalk), run, attack);
        m_oWalkWithHandlightStateAnimProbas.UpdateGroup(_Coeffs(xSHA::eWalkWithHandLight), run, attack);
    }

    if (iTarget == m)
    {
        // Staying in the same group normally leaves the current animatic running. A new one is
        // picked only if this group's weights just changed: starting to run during a walk does so,
        // starting to run while idle does not.
        bool const bIdle = m == xSHA::eIdle || m == xSHA::eIdleWithHandLight;
        bool const bWalk = m == xSHA::eWalk || m == xSHA::eWalkWithHandLight;
        if ((bAttackChanged && bIdle) || ((bRunChanged || bAttackChanged) && bWalk))
            BlendAnimaticFromCurrentGroup();
    }
    else
    {
        // Zero means no override. Any other value replaces the fade chosen above, but only when
        // leaving a lent group.
        if (_xIsExternal(m) && m_fOverrideBlendFromExternal != 0.0f)
            fBlend = m_fOverrideBlendFromExternal;
        _BlendToGroup(unsigned(iTarget), bLoop, fSpeed, fBlend);
    }

    // Animatic cinematics play relative to the hero's feet.
    xCMatrix4 oContext;
    // Only the position is set, so cinematics do not turn with the hero. It is passed on before
    // the player is updated, so this frame already uses it.
    oContext.SetTranslation(position);
    m_oAnimaticsPlayer.UpdateCinematicContext(oContext);

    UpdateAndComputePose(time);
    // Stored last, as the change tests above need the previous values. _UpdateGroupProbabilities
    // also relies on them between frames.
    m_bLastRun = run;
    m_bLastAttack = attack;
}

// ---------------------------------------------------------------------------
// Pose.

void xCKmHeroAnimLogic::UpdateAndComputePose(xSTime const& time)
{
    // A null time step recomputes the pose without moving the clips on, which the editor and
    // cinematic calls below rely on.
    m_oAnimaticsPlayer.Update(time);
    // With no body pose there is nothing to mix, and the body keeps the pose it was last given.
    if (m_oAnimaticsPlayer.GetBlendNode().m_oNode.GetOutputPose().IsEmpty())
        return;
    // The facial clip advances only while it is visible; at weight 0 it stands still.
    if (m_fFacialWeight > 0.0f)
        m_oFacialNode.Update(time);
    m_oPoseNode.SetWeight(m_fFacialWeight);
    m_oPoseNode.Compute(m_oLocalPose);
    // Before Start there is no body, so the skeleton is taken from the player's node.
    xCTResourcePtr<xCSkeleton> const& pSkeleton =
        m_pBody ? m_pBody->GetSkeleton() : m_oAnimaticsPlayer.GetBlendNode().m_oNode.GetSkeleton();
    if (pSkeleton.IsNull())
        return;
    m_oLocalPose.ComputeWorldPose(m_oWorldPose, pSkeleton);

    // A reference into the world pose: the corrections below change what the body receives.
    xCMatrix4& rWorld = m_oWorldPose.m_m4RootMotion;
    if (!(m_v3RootCorrection == xCVec3(0.0f, 0.0f, 0.0f)))
    {
        // The offset is added to the position and then cleared. Without the reset, a single offset
        // of 0.1 would move the next pose by 0.1 again.
        rWorld.SetTranslation(rWorld.GetTranslation() + m_v3RootCorrection);
        m_v3RootCorrection = xCVec3(0.0f, 0.0f, 0.0f);
    }
    if (!(m_qRootCorrection == xCQuaternion::Identity))
    {
        // The correction replaces the orientation and is not combined with it. The position is
        // saved and written back so that setting the orientation cannot disturb it.
        xCVec3 const v3Translation = rWorld.GetTranslation();
        rWorld.SetOrientation(m_qRootCorrection);
        rWorld.SetTranslation(v3Translation);
        m_qRootCorrection = xCQuaternion::Identity;
    }
    if (m_pBody)
        m_pBody->UpdateManualWorldPose(m_oWorldPose);
}

void xCKmHeroAnimLogic::_CorrectRootMotion(xCVec3 const& offset, xCQuaternion const& rotation)
{
    // Held until the next pose is computed. A later call overwrites the earlier one, so two calls
    // before a pose do not add up.
    m_v3RootCorrection = offset;
    m_qRootCorrection = rotation;
}

// ---------------------------------------------------------------------------
// Facial, cinematic and lent animatics.

void xCKmHeroAnimLogic::PlayFacialAnim(xCTResourcePtr<xCAnimation> const& animation)
{
    // A null animation hides the facial layer at once, with no fade out.
    if (animation.IsNull())
    {
        m_fFacialWeight = 0.0f;
        return;
    }
    xCAnimationPlay const oPlay(animation, true, xSRootMotion::eNone, 0.0f, 1.0f, xCAnimPlayParam::c_fNoNotify);
    // The fade of 0.5 s takes place inside the facial node, between its own animations. The
    // layer's weight goes straight to 1.
    m_oFacialNode.BlendAnimation(oPlay, c_fFacialBlendIn);
    m_fFacialWeight = 1.0f;
}

void xCKmHeroAnimLogic::UiSetCinematicFacial(xCTResourcePtr<xCAnimation> const& animation, float time)
{
    if (!animation.IsNull())
    {
        // Speed 0 freezes the clip at the given time, and a blend time of 0 shows it at once. The
        // caller moves through the clip by calling again with another time.
        xCAnimationPlay const oPlay(animation, true, xSRootMotion::eNone, time, 0.0f, xCAnimPlayParam::c_fNoNotify);
        m_oFacialNode.BlendAnimation(oPlay, 0.0f);
        m_oFacialNode.Update(xSTime::Null);
        m_fFacialWeight = 1.0f;
    }
    else
        m_fFacialWeight = 0.0f;
    UpdateAndComputePose(xSTime::Null);
}

void xCKmHeroAnimLogic::SetCinematicAnimPose(xCTResourcePtr<xCAnimation> const& animation, bool, float time)
{
    // Works only for an animation that the player's set already contains. A null or unknown one
    // changes nothing, and the current pose is just computed again.
    if (!animation.IsNull())
        if (xCAlternateAnimatic* const pAlternate = m_oAnimaticsPlayer.GetAnimaticSet().FindAnimatic(*animation))
            m_oAnimaticsPlayer.SetAnimaticPose(
                *pAlternate, xCAnimPlayParam(true, xSRootMotion::eNone, time, 0.0f, xCAnimPlayParam::c_fNoNotify));
    UpdateAndComputePose(xSTime::Null);
}

xCAlternateAnimatic* xCKmHeroAnimLogic::PlayExternalAnimatic(xCExternalAnimaticsGroup& group,
                                                             xCAnimPlayParam const& params)
{
    // The hold ends one blend-in before the clip does: a clip of 2.0 s with a blend-in of 0.5 s
    // holds for 1.5 s. If the blend-in is as long as the clip or longer, there is no hold and the
    // next Update chooses freely. When no alternate is returned, the earlier hold stays.
    xCAlternateAnimatic* const pAlternate = m_oAnimaticsPlayer.BlendExternalAnimaticGroup(group, params);
    if (pAlternate)
        m_fExternalHoldTime = pAlternate->GetAnimDuration() - group.GetBlendInDuration();
    return pAlternate;
}

xCAlternateAnimatic* xCKmHeroAnimLogic::PlayExternalAnimatic(xCAlternateAnimatic& alternate,
                                                             xCAnimPlayParam const& params)
{
    xCAlternateAnimatic* const pAlternate = m_oAnimaticsPlayer.BlendAnimatic(alternate, params);
    // An alternate that belongs to no group has no blend-in of its own, so the common default is
    // used.
    float const fBlendIn =
        alternate.m_pGroup ? alternate.m_pGroup->GetBlendInDuration() : xCAnimaticsGroup::c_fDefaultBlendIn;
    m_fExternalHoldTime = alternate.GetAnimDuration() - fBlendIn;
    return pAlternate;
}

void xCKmHeroAnimLogic::UiResetObjectToInitState()
{
    m_oAnimaticsPlayer.ClearCurrentAnimaticsGroup();
    UpdateAndComputePose(xSTime::Null);
}

// ---------------------------------------------------------------------------
// Queries.

bool xCKmHeroAnimLogic::IsPlayingDeathAnim() const
{
    // Turns false once the animatic has ended, even though the group is still the game-over one.
    return GetCurrentGroup() == xSHA::eGameOver && !m_oAnimaticsPlayer.GetBlendNode().IsCurrentAnimaticFinished(0.0f);
}

bool xCKmHeroAnimLogic::IsPlayingMatchAnim() const
{
    int const m = GetCurrentGroup();
    // Relies on the match animatics being consecutive in the enumeration. A value inserted between
    // these two would count as a match animation as well.
    return m >= xSHA::eMatchScratchSuccess && m <= xSHA::eMatchBurnEnd;
}

bool xCKmHeroAnimLogic::GetIsPlayingIdleAnim() const
{
    int const m = GetCurrentGroup();
    return m == xSHA::eIdle || m == xSHA::eIdleWithHandLight;
}

bool xCKmHeroAnimLogic::GetIsPlayingWalkAnim() const
{
    int const m = GetCurrentGroup();
    return m == xSHA::eWalk || m == xSHA::eWalkWithHandLight;
}

float xCKmHeroAnimLogic::GetCurrentAnimationTime() const
{
    return m_oAnimaticsPlayer.GetBlendNode().GetCurrentAnimaticTime();
}

xCAnimaticsGroup const* xCKmHeroAnimLogic::GetAnimaticGroup(unsigned index) const
{
    return m_oAnimaticsPlayer.GetAnimaticSet().GetGroup(index);
}

xCAnimaticsGroup* xCKmHeroAnimLogic::GrabAnimaticGroup(unsigned index)
{
    // May return null for an index without a group; the methods below test for it before use.
    return m_oAnimaticsPlayer.GetAnimaticSet().GetGroup(index);
}

unsigned xCKmHeroAnimLogic::GetAnimaticGroupAlternatesCount(unsigned index) const
{
    xCAnimaticsGroup const* const pGroup = GetAnimaticGroup(index);
    return pGroup ? pGroup->GetAlternateCount() : 0u;
}

// ---------------------------------------------------------------------------
// Probabilities.

void xCKmHeroAnimLogic::ResetAnimaticGroupProbabilities(unsigned index)
{
    if (xCAnimaticsGroup* const pGroup = GrabAnimaticGroup(index))
        pGroup->ResetProbabilitiesToDefault();
}

void xCKmHeroAnimLogic::SelectAnimaticGroupProbablilities(unsigned index, xCTStr<char> const& text)
{
    xCAnimaticsGroup* const pGroup = GrabAnimaticGroup(index);
    if (!pGroup)
        return;
    // Matching alternates keep their current probability and are not raised, so repeated calls
    // narrow the choice: a second text leaves only names that contain both.
    // ResetAnimaticGroupProbabilities brings the others back. If no name matches, each alternate
    // ends at 0.
    for (unsigned i = 0; i < pGroup->GetAlternateCount(); ++i)
    {
        xCTString<char> sName;
        // The qualified call uses xCAnimatic's own version of the short name, even if the
        // alternate's class has another.
        pGroup->GetAlternate(i)->xCAnimatic::BuildShortName(sName);
        if (xCTStr<char>(sName).FindFirstIndex(text) < 0)
            pGroup->SetCurrentProbability(i, 0.0f);
    }
}

void xCKmHeroAnimLogic::ApplyAnimaticGroupProbabilities(unsigned index, xCTBuffer<float const> const& probabilities)
{
    xCAnimaticsGroup* const pGroup = GrabAnimaticGroup(index);
    if (!pGroup)
        return;
    // Per alternate: a buffer of another length leaves the others as they are.
    unsigned const uAlternates = pGroup->m_vfCurrentProbabilities.GetCount();
    // The shorter length wins: 4 values for 6 alternates set the first four and leave the last
    // two, and 8 values for 6 ignore the final two.
    unsigned const uCount = probabilities.GetCount() < uAlternates ? probabilities.GetCount() : uAlternates;
    for (unsigned i = 0; i < uCount; ++i)
        pGroup->SetCurrentProbability(i, probabilities[i]);
}

void xCKmHeroAnimLogic::AttachAnimaticGroupProbabilities(unsigned index, xCAnimaticsGroupProbabilities& probabilities)
{
    xCAnimaticsGroup* const pGroup = GrabAnimaticGroup(index);
    // Without a group, the set stays attached wherever it was.
    if (!pGroup)
        return;
    // A set is listed by one group at a time.
    probabilities.Detach();
    probabilities.Attach(*pGroup);
}

void xCKmHeroAnimLogic::_UpdateGroupProbabilities(unsigned type)
{
    // Idle and walk go through their holders, which combine the coefficients with the last run and
    // attack state. The other types take the coefficients as their probabilities. The type must be
    // below c_uCount, since it indexes the coefficient table.
    switch (type)
    {
    case xSHA::eIdle:
        m_oIdleStateAnimProbas.UpdateGroup(_Coeffs(type), m_bLastAttack);
        break;
    case xSHA::eIdleWithHandLight:
        m_oIdleWithHandlightStateAnimProbas.UpdateGroup(_Coeffs(type), m_bLastAttack);
        break;
    case xSHA::eWalk:
        m_oWalkStateAnimProbas.UpdateGroup(_Coeffs(type), m_bLastRun, m_bLastAttack);
        break;
    case xSHA::eWalkWithHandLight:
        m_oWalkWithHandlightStateAnimProbas.UpdateGroup(_Coeffs(type), m_bLastRun, m_bLastAttack);
        break;
    default:
        ApplyAnimaticGroupProbabilities(type, _Coeffs(type));
        break;
    }
}

void xCKmHeroAnimLogic::SetAnimProbaScriptCoeffs(xSKmHeroAnimatic::EType type, xCTBuffer<float const> const& coeffs)
{
    // The cast turns a negative type into a very large number, so one comparison rejects both ends
    // of the range.
    unsigned const uType = unsigned(type);
    if (uType >= xSHA::c_uCount)
    {
        xLog(xSLogLevel::Error, c_szTag, "hero animatic type %d out of range: coefficients ignored", int(type));
        return;
    }
    // Kept in the table because Update applies the same coefficients again at each later change of
    // run or attack.
    m_avProbaCoeffs[uType].CopyFrom(coeffs.GetData(), coeffs.GetCount());
    _UpdateGroupProbabilities(uType);
    // If the group is playing now, an animatic is picked again at once with the new weights;
    // otherwise they count the next time the group is entered.
    if (GetCurrentGroup() == int(uType))
        BlendAnimaticFromCurrentGroup();
}

void xCKmHeroAnimLogic::SetAnimProbaScriptCoeffs(xCKmHeroAnimProbaGo const& object)
{
    SetAnimProbaScriptCoeffs(object.GetAnimatic(), object.GetCoefficients());
}
