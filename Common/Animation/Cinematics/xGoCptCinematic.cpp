// The cinematic component: stored form by minor, starts and stops, the update
// step it joins only while its cinematic plays, and the saved play state.
#include "Common/Animation/Cinematics/xGoCptCinematic.h"

#include "Common/Animation/CameraBlocs/xCamAnimPointsCineBloc.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"

#include <cfloat>
#include <cmath>

// Drives one cinematic player from the life cycle of the game object that carries it. Registration
// writes the owner's scene, level and transform into the cinematic's context and then loads the
// blocs; later moves of the owner refresh the transform. A play restarts the player and joins a
// scheduler step, whose call advances the player and leaves the step once it no longer plays.
// m_bInUpdateStep records that membership apart from the player's own playing flag, since a pause
// or a natural end clears that flag first.
xREGISTER_CLASS(xCGoCptCinematic);

namespace
{
using xTCinematicStep = xCTGameAtomStep<xCGoCptCinematic, &xCGoCptCinematic::_GameUpdate, xGameAtomSteps::GoCptCinematic>;

// Serialize tells old data from new by this number, so a field added there needs a higher one.
constexpr xUInt32 c_uCurrentMinor = 6;
} // namespace

void xCGoCptCinematic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Cinematic component"_xs).Version(1, c_uCurrentMinor);
}

xCGoCptCinematic::~xCGoCptCinematic()
{
    // The scheduler was given this object at the join, so the membership must end before the
    // object does.
    if (m_bInUpdateStep)
        _LeaveUpdateStep();
}

bool xCGoCptCinematic::Serialize(xISerializer& serializer)
{
    // Saving writes every field; loading reads just those the recorded minor had. Minor 3, for
    // example, holds the cinematic, play-at-start and loop, but neither play-only-once nor
    // save-play-state. The order of the reads is the stored order and has to stay.
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    bool const bBase = (bSaving || uMinor > 5) ? xITransformedGoCpt::Serialize(serializer)
                                               : xCGoComponent::Serialize(serializer);
    if (!bBase)
        return false;
    if ((bSaving || uMinor >= 1) && !serializer.Serialize(m_oCinematic, "m_oCinematic"))
        return false;
    if ((bSaving || uMinor > 1) && !serializer.Serialize(m_bPlayAtGameStart, "m_bPlayAtGameStart"))
        return false;
    if ((bSaving || uMinor > 2) && !serializer.Serialize(m_bLoop, "m_bLoop"))
        return false;
    // Data of minor 3 and below has no play-only-once flag: it takes the value of
    // play-at-game-start, read just above.
    if (bSaving || uMinor > 3)
    {
        if (!serializer.Serialize(m_bPlayOnlyOnce, "m_bPlayOnlyOnce"))
            return false;
    }
    else
        m_bPlayOnlyOnce = m_bPlayAtGameStart;
    return !(bSaving || uMinor >= 5) || serializer.Serialize(m_bSavePlayState, "m_bSavePlayState");
}

bool xCGoCptCinematic::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // Saved when the component derived from the plain component.
    if (info.m_rsRecordedName == "xCGoComponent"_xs)
        return info.HandleNewIntermediateClass("xCGoComponent"_xs, "xITransformedGoCpt"_xs, 1, 0);
    return xCGoComponent::OnLoadingChangedClassHierarchy(info);
}

void xCGoCptCinematic::OnGameRegister()
{
    xITransformedGoCpt::OnGameRegister();
    _LoadAndSetupCine();
}

void xCGoCptCinematic::_LoadAndSetupCine()
{
    xCGameObject* const pOwner = GetOwner();
    if (pOwner && pOwner->GetLevel())
    {
        // The context is filled before LoadBlocsData, so a bloc that looks at it while loading
        // finds current values. Without an owner in a level it is left as it was, and the blocs
        // are loaded all the same.
        m_oCinematic.m_oContext.m_pScene = GetScene();
        m_oCinematic.m_oContext.m_pLevel = pOwner->GetLevel();
        _SetContextTransform(false);
    }
    m_oCinematic.LoadBlocsData();
}

void xCGoCptCinematic::_SetContextTransform(bool initial)
{
    xCGameObject const* const pOwner = GetOwner();
    if (!pOwner)
        return;
    xCMatrix4& rTransform = m_oCinematic.m_oContext.m_m4Transform;
    // Starting from a new matrix drops the previous transform; only the owner's rotation and
    // position are written, not a scale.
    rTransform = xCMatrix4();
    rTransform.SetOrientation(initial ? pOwner->GetInitialRot() : pOwner->GetRot());
    rTransform.SetTranslation(initial ? pOwner->GetInitialPos() : pOwner->GetPos());
}

void xCGoCptCinematic::OnPostGameRegister()
{
    xITransformedGoCpt::OnPostGameRegister();
    m_oCinematic.OnPostGameRegister();
}

void xCGoCptCinematic::OnGameUnregister()
{
    m_oCinematic.UnloadBlocsData();
    xITransformedGoCpt::OnGameUnregister();
}

void xCGoCptCinematic::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject const* const pOwner = GetOwner();
    m_oCinematic.GameCheck(kind, report, pOwner);
    // The warnings concern saved games alone: an owner without a state store has nowhere to keep
    // what these two options rely on. Both can be reported for one component.
    if (kind != xSGameCheck::eSaveGame || !pOwner || pOwner->TryGetStateStore())
        return;
    if (m_bSavePlayState)
        report.AddEntry(xSGameReportLevel::eWarning, "Cinematic component is 'save play state' but is not saved"_xs, 0,
                        static_cast<xIGameAtom const*>(pOwner));
    if (m_bPlayOnlyOnce)
        report.AddEntry(xSGameReportLevel::eWarning, "Cinematic component is 'play only once' but is not saved"_xs, 0,
                        static_cast<xIGameAtom const*>(pOwner));
}

void xCGoCptCinematic::GameStart()
{
    xITransformedGoCpt::GameStart();
    m_bHasEverPlayed = false;
    if (!m_bPlayAtGameStart || IsPlayingCinematic())
        return;
    m_bHasEverPlayed = true;
    // No immediate update here: the blocs at time 0 enter at the first _GameUpdate, whereas
    // PlayCinematic lets its caller choose.
    m_oCinematic.m_oPlayer.Restart(m_bLoop, 0.0f, false);
    _JoinUpdateStep();
}

void xCGoCptCinematic::GameStop()
{
    // Tested before Stop, which clears the playing flag this check reads.
    if (IsPlayingCinematic())
        _LeaveUpdateStep();
    m_oCinematic.m_oPlayer.Stop();
    m_bHasEverPlayed = false;
    xITransformedGoCpt::GameStop();
}

// The mask is ignored: any change rewrites the whole context transform.
void xCGoCptCinematic::GoTransformChanged(unsigned int, bool initial) { _SetContextTransform(initial); }

void xCGoCptCinematic::PlayCinematic(bool loop, bool updateNow)
{
    if (IsPlayingCinematic() || (m_bPlayOnlyOnce && m_bHasEverPlayed))
        return;
    m_bHasEverPlayed = true;
    m_oCinematic.m_oPlayer.Restart(loop, 0.0f, updateNow);
    _JoinUpdateStep();
}

// m_bHasEverPlayed stays set, so a play-only-once cinematic is still refused after a stop;
// GameStart and GameStop clear it.
void xCGoCptCinematic::StopCinematic()
{
    if (IsPlayingCinematic())
        _LeaveUpdateStep();
    m_oCinematic.m_oPlayer.Stop();
}

void xCGoCptCinematic::SetCinematicTime(float time)
{
    xCGameScene const* const pScene = GetScene();
    float const fDelta = pScene ? pScene->GetGameTime().m_fDelta : 0.0f;
    float const fDuration = m_oCinematic.m_fDuration;
    float fTarget = time;
    // NaN lands at 0 with the times before the start.
    if (!(fTarget > 0.0f))
        fTarget = 0.0f;
    else if (fTarget >= fDuration)
        fTarget = fDuration;
    // Stepping back by the delta first makes the update below end on the target. For a target of 5
    // and a delta of 0.02 the player goes from 4.98 to 5, so blocs see an ordinary step and not a
    // jump.
    m_oCinematic.m_oPlayer.SetCurTime(fTarget - fDelta);
    m_oCinematic.m_oPlayer._ForceUpdate(fDelta);
}

void xCGoCptCinematic::StickCinematic()
{
    if (!m_oCinematic.m_oPlayer.IsStuck())
        m_oCinematic.m_oPlayer.Stick();
}

void xCGoCptCinematic::UnstickCinematic()
{
    if (m_oCinematic.m_oPlayer.IsStuck())
        m_oCinematic.m_oPlayer.Unstick();
}

// The player keeps its time and its active blocs. The component is still in the step at this point
// and leaves it at the next _GameUpdate. PlayCinematic does not resume from here: it restarts at
// 0.
void xCGoCptCinematic::PauseCinematic() { m_oCinematic.m_oPlayer.Pause(); }

void xCGoCptCinematic::SavePlayState(xCCinematicGoCptPlayState& state) const
{
    state.CopyCinePlayState(m_oCinematic.m_oPlayer.GetPlayState());
    state.m_bHasEverPlayed = m_bHasEverPlayed;
    // The flags are still saved, but the time is replaced by the value of a player that never ran.
    if (!m_bSavePlayState)
        state.m_fCurTime = -FLT_MAX;
}

void xCGoCptCinematic::LoadPlayState(xCCinematicGoCptPlayState const& state)
{
    // Restored whatever m_bSavePlayState says, because play-only-once depends on it.
    m_bHasEverPlayed = state.m_bHasEverPlayed;
    if (m_bSavePlayState)
    {
        xSCinematicPlayState oState(state);
        // A damaged save cannot play from a time that is not a number.
        if (!std::isfinite(oState.m_fCurTime))
            oState.m_bIsPlaying = false;
        m_oCinematic.m_oPlayer.ApplyState(oState);
        // ApplyState changes only the player, so the membership is brought in line here: a
        // restored play joins the step, and a play that the save ends leaves it.
        if (IsPlayingCinematic() && !m_bInUpdateStep)
            _JoinUpdateStep();
        else if (!IsPlayingCinematic() && m_bInUpdateStep)
            _LeaveUpdateStep();
        return;
    }
    // Without a saved play state, a cinematic started by GameStart may already be running when the
    // save says it has played. With play-only-once that second play is ended here.
    if (state.m_bHasEverPlayed && m_bPlayOnlyOnce && IsPlayingCinematic())
    {
        _LeaveUpdateStep();
        m_oCinematic.m_oPlayer.Stop();
    }
}

void xCGoCptCinematic::OnGameNamedEvent(xCGameNamedEvent const& event) { m_oCinematic.m_oPlayer.SendNamedEvent(event); }

void xCGoCptCinematic::_GameUpdate(xSTime const& time)
{
    m_oCinematic.m_oPlayer.Update(time);
    // Tested after the update, which may have reached the end or run an end call. A play restarted
    // by such a call still counts as playing and keeps its place in the step.
    if (!IsPlayingCinematic())
        _LeaveUpdateStep();
}

void xCGoCptCinematic::_JoinUpdateStep()
{
    if (m_bInUpdateStep || !GetScene())
        return;
    // The flag takes the result of the join, so a refused join is not recorded as a membership.
    m_bInUpdateStep = xTCinematicStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCGoCptCinematic::_LeaveUpdateStep()
{
    if (!m_bInUpdateStep)
        return;
    if (GetScene())
        xTCinematicStep::Leave(GetScene()->GrabScheduler(), *this);
    // Cleared even when the scene is gone, so that a later play can join again.
    m_bInUpdateStep = false;
}

bool _xCGoCptCinematic_Ui_GetLoopEnabled(xCRecSubject const& subject)
{
    auto const* const pComponent = static_cast<xCGoCptCinematic const*>(
        subject.FindApi(*xCTRegisterClass<xCGoCptCinematic>::MetaClass(), true));
    // A subject without this component gives null, and the option is then disabled.
    return pComponent && pComponent->m_bPlayAtGameStart;
}

void xCGoCptCinematic::OffsetEnginePos(xCVec3 offset)
{
    xIMetaClass const* const pPointsClass = xCTRegisterClass<xCCamAnimPointsCineBloc>::MetaClass();
    // A copy: nothing here may change the list, but the blocs are the cinematic's.
    xCTVector<xICineBloc*> const vpBlocs = m_oCinematic.m_vpBlocs;
    for (xICineBloc* pBloc : vpBlocs)
    {
        xIMetaClass const* const pClass = pBloc->GetMetaClass();
        // The class test is what makes the static_cast below valid; the class itself and its
        // children both pass.
        if (!pClass || !pPointsClass || (pClass != pPointsClass && !pClass->IsChildOfClass(*pPointsClass)))
            continue;
        auto* const pPoints = static_cast<xCCamAnimPointsCineBloc*>(pBloc);
        // Points in the context's frame follow the owner's transform, so offsetting them as well
        // would move them twice.
        if (!pPoints->m_bUseCinematicContextTrans)
            pPoints->OffsetPoints(offset);
    }
}
