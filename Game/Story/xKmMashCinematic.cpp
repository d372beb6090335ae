// The button-mash sequence and its saved state.
#include "Game/Story/xKmMashCinematic.h"

#include "Common/Game/Objects/xGameTransformable.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameAtomArrayScheduleStep.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Game/App/xKmIcons.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Touch/xKmTouchFaces.h"

#include <algorithm>
#include <cfloat>

// Runs a cinematic whose progress depends on the player's presses. A start, at once or after the
// hero's walk to a dummy, reaches _BeginPlay, which resets the counters and joins the scheduler.
// From then on _GameUpdate compares the player's time with m_fTargetTime, plays while it is behind
// and holds once it has caught up. A play ends in success, in a cancel with or without a rewind,
// or in a stop from outside, and these endings meet in _EndPlaying. Of all this state, only the
// sealed flag goes into the saved game state.
xREGISTER_CLASS(xCKmMashCinematic);
xREGISTER_CLASS(xCKmMashCinematicState);

namespace
{
constexpr char const* c_szTag = "KmStory";
using xTStep = xCTGameAtomArrayScheduleStep<xCKmMashCinematic, &xCKmMashCinematic::_GameUpdate,
                                            xCKmMashCinematic::c_iStepPriority, xKmClassId("xCKmMashCinematic"), false>;

// Null when the object has no scene or the scene is of another class, so callers have to test the
// result.
xCKmGameScene* _xKmSceneOf(xCGameObject const& object) { return dynamic_cast<xCKmGameScene*>(object.GetScene()); }

xCKmHeroGo* _xKmHeroOf(xCGameObject const& object)
{
    xCKmGameScene const* const pScene = _xKmSceneOf(object);
    return pScene ? dynamic_cast<xCKmHeroGo*>(pScene->GetHero()) : nullptr;
}

} // namespace

void xCKmMashCinematic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM Mash Cinematic"_xs).Icon(xIcons::KmMashCine).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    xMETA_METHOD(oClass, 0x0782C7D4u, Sc_Play).SetLabel("Play"_xs);
    xMETA_METHOD(oClass, 0x0782C7D5u, Sc_Seal).SetLabel("Seal"_xs);
    xMETA_METHOD(oClass, 0x0782C7D6u, Sc_Unseal).SetLabel("Unseal"_xs);
    xMETA_METHOD(oClass, 0x0782C7D7u, Sc_IsSealed).SetLabel("IsSealed"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0782C7D8u, m_bSealedOnStart);
    xMETA_ATTRIBUTE(oClass, 0x0782C7D9u, m_bAutoSealAfterSuccess);
    xMETA_ATTRIBUTE(oClass, 0x0782C7E0u, m_bDisableInputs);
    xMETA_ATTRIBUTE(oClass, 0x084DD006u, m_pGotoDummy);
    xMETA_ATTRIBUTE(oClass, 0x0782C7DFu, m_fTimeToBeginMash).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x0782C7DDu, m_fTimeToEndMash).SetUnit(xCUnit::S);
    auto& rDelay = xMETA_ATTRIBUTE(oClass, 0x0782C7DCu, m_fNoMashCancelDelay);
    rDelay.SetUnit(xCUnit::S);
    rDelay.SetHelp("0 for no delay"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0782C7DAu, m_fMashIncrement);
    xMETA_ATTRIBUTE(oClass, 0x0782C7E1u, m_uMashCountToAdvance);
    xMETA_ATTRIBUTE(oClass, 0x0782C7DBu, m_oCine);
    xMETA_ATTRIBUTE(oClass, 0x08A788BEu, m_oCineMashIncrement);
    xMETA_ATTRIBUTE(oClass, 0x0782C7DEu, m_bWaitFirstMashToCancel);
    xMETA_ATTRIBUTE(oClass, 0x084C9ADEu, m_bPlayBackwardsOnCancel);
    xMETA_ATTRIBUTE(oClass, 0x084C9B0Cu, m_oCancelSignal);
}

xCKmMashCinematic::xCKmMashCinematic()
    : m_pGotoDummy(*this, xSGoPtrContext::eDefault), m_oCineMashIncrement(*this), m_oCancelSignal(*this)
{
}

xCKmMashCinematic::~xCKmMashCinematic() = default;

// One function reads and writes, so the order of the calls is the data format. A new field goes at
// the end, behind a check on a raised minor.
bool xCKmMashCinematic::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_oCine, nullptr) ||
        !serializer.Serialize(m_bSealedOnStart, nullptr) || !serializer.Serialize(m_fMashIncrement, nullptr) ||
        !serializer.Serialize(m_bDisableInputs, nullptr) || !serializer.Serialize(m_fNoMashCancelDelay, nullptr) ||
        !serializer.Serialize(m_bAutoSealAfterSuccess, nullptr) || !serializer.Serialize(m_fTimeToBeginMash, nullptr) ||
        !serializer.Serialize(m_fTimeToEndMash, nullptr) || !serializer.Serialize(m_bWaitFirstMashToCancel, nullptr) ||
        !serializer.Serialize(m_uMashCountToAdvance, nullptr))
        return false;
    // Saving writes all fields, while loading reads those the stored minor has. Data of minor 3,
    // for example, gives the backward flag and the cancel signal, and leaves the dummy and the
    // increment signal as constructed.
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if ((bSaving || uMinor >= 2) && !serializer.Serialize(m_bPlayBackwardsOnCancel, nullptr))
        return false;
    if (bSaving || uMinor >= 3)
    {
        if (!m_oCancelSignal.Serialize(serializer, nullptr))
            return false;
        if (!bSaving)
            m_oCancelSignal.PostLoad();
    }
    if ((bSaving || uMinor >= 4) && !m_pGotoDummy.Serialize(serializer, nullptr))
        return false;
    if (bSaving || uMinor >= 5)
    {
        if (!m_oCineMashIncrement.Serialize(serializer, nullptr))
            return false;
        if (!bSaving)
            m_oCineMashIncrement.PostLoad();
    }
    return true;
}

void xCKmMashCinematic::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    if (GetLevel())
    {
        // The context is filled in before LoadBlocsData, so the blocs load with their scene and
        // level known.
        m_oCine.m_oContext.m_pScene = GetScene();
        m_oCine.m_oContext.m_pLevel = GetLevel();
    }
    m_oCine.LoadBlocsData();
    if (xCGameScene* const pScene = GetScene())
    {
        m_oCineMashIncrement.OnGameRegister(*pScene);
        m_oCancelSignal.OnGameRegister(*pScene);
        // Remembers that the signals were registered, so that the later steps touch them only
        // after a registration with a scene.
        m_bSignalsRegistered = true;
    }
    m_pGotoDummy._TryToResolve();
}

void xCKmMashCinematic::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    m_oCine.OnPostGameRegister();
    if (m_bSignalsRegistered)
    {
        m_oCineMashIncrement.OnPostGameRegister();
        m_oCancelSignal.OnPostGameRegister();
    }
    m_pGotoDummy.SceneChanged();
}

void xCKmMashCinematic::OnGameUnregister()
{
    if (m_bSignalsRegistered)
    {
        m_oCineMashIncrement.OnGameUnregister();
        m_oCancelSignal.OnGameUnregister();
        m_bSignalsRegistered = false;
    }
    m_oCine.UnloadBlocsData();
    m_pGotoDummy.Unresolve();
    // Done before the base class unregisters, since _LeaveStep finds the scheduler through
    // GetScene().
    _LeaveStep();
    xCGameObject::OnGameUnregister();
}

void xCKmMashCinematic::GameStop()
{
    // The schedule step is not left here: the next _GameUpdate sees m_bPlaying false and leaves
    // it, or OnGameUnregister does.
    if (m_bPlaying)
    {
        _ResetCinematic();
        _EndPlaying();
    }
    xCGameObject::GameStop();
}

void xCKmMashCinematic::GetWorldOBox(xCOBox3& box) const
{
    // The bounds are inverted, the low corner at +FLT_MAX and the high one at -FLT_MAX, so the box
    // contains no point.
    box.m_b3Box = xCBox3(xCVec3(FLT_MAX, FLT_MAX, FLT_MAX), xCVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
}

xCAxisFreedom xCKmMashCinematic::GetPosFreedom() const { return xCAxisFreedom::None; }
xCAxisFreedom xCKmMashCinematic::GetRotFreedom() const { return xCAxisFreedom::None; }

xIMetaType const* xCKmMashCinematic::GetGoStateType() const
{
    return xCTRegisterClass<xCKmMashCinematicState>::MetaClass();
}

void xCKmMashCinematic::SaveGoState(xIGoState& state) const
{
    if (xCKmMashCinematicState* const pState = dynamic_cast<xCKmMashCinematicState*>(&state))
        pState->m_bSealed = m_bSealed;
}

void xCKmMashCinematic::LoadGoState(xIGoState const& state)
{
    // A state of another class leaves the flag as it is.
    if (xCKmMashCinematicState const* const pState = dynamic_cast<xCKmMashCinematicState const*>(&state))
        m_bSealed = pState->m_bSealed;
}

void xCKmMashCinematic::Sc_Play()
{
    // This test belongs to the script entry; Play() itself checks neither flag.
    if (m_bPlaying || m_bSealed)
        return;
    Play();
}

void xCKmMashCinematic::Play()
{
    xCGameObject* const pDummy = m_pGotoDummy.Get();
    if (!pDummy)
    {
        _BeginPlay();
        return;
    }
    // The hero walks to the dummy first, facing its forward direction.
    xCKmHeroGo* const pHero = _xKmHeroOf(*this);
    if (!pHero)
        return;
    xIGameTransformable const* const pPlace = dynamic_cast<xIGameTransformable const*>(pDummy);
    if (!pPlace)
    {
        xLog(xSLogLevel::Warn, c_szTag, "mash sequence: '%s' has no position to walk to; the sequence begins here",
             pDummy->GetGoName().Sz());
        _BeginPlay();
        return;
    }
    // The call only starts the walk. The sequence begins when the hero reports his arrival through
    // _OnHeroPlacementDone.
    pHero->AutoMoveToPosition(pPlace->GetPos(), pPlace->GetRot().ComputeAt(),
                              xCTCall0<void>(this, &xCKmMashCinematic::_OnHeroPlacementDone), false);
}

void xCKmMashCinematic::_BeginPlay()
{
    xCKmGameScene* const pScene = _xKmSceneOf(*this);
    // Tested before anything changes, so a refused start leaves the object not playing and
    // unscheduled. After a walk this also checks the scene as it is on arrival.
    if (!pScene || !pScene->GetHero() || !pScene->GetInventory() || !pScene->GetGameSettings())
        return;
    m_bPlaying = true;
    // The first target is the start of the mash span: with 2 s the cinematic plays to 2 s by
    // itself and then holds for presses, with 0 it holds from the first frame.
    m_fTargetTime = m_fTimeToBeginMash;
    m_fNoMashTimer = 0.0f;
    m_uMashCount = 0;
    m_bForward = true;
    m_oCine.GetPlayer().Restart(false, 0.0f, true);
    // A play stopped from outside may still be in the step until its next update; the flag keeps a
    // quick restart from joining twice.
    if (!m_bScheduled)
        m_bScheduled = xTStep::Join(pScene->GrabScheduler(), *this);
    if (m_bDisableInputs)
        _SetMashLock(true);
}

// One frame of the sequence: rewind if cancelled, otherwise take a press, move the cinematic
// towards the target time, then count the time without progress. The time and gap read at the top
// serve the whole frame, so a target pushed forward by a press moves the cinematic from the next
// frame on.
void xCKmMashCinematic::_GameUpdate(xSTime const& time)
{
    // Stopped or cancelled from outside: a stopped player would read as a success.
    if (!m_bPlaying)
    {
        _LeaveStep();
        return;
    }
    xCCinematicPlayer& rPlayer = m_oCine.GetPlayer();
    float const t = rPlayer.GetCurTime();
    float const fGap = m_fTargetTime - t;
    // The rewind lowers the target at normal speed and sets the player to it. m_bPlaying stays
    // true meanwhile, so the script cannot start a second play and the input lock holds until time
    // 0.
    if (!m_bForward)
    {
        _ShowPrompt(false);
        m_fTargetTime = std::max(0.0f, m_fTargetTime - time.m_fDelta);
        rPlayer.SetCurTime(m_fTargetTime);
        rPlayer._ForceUpdate(time.m_fDelta);
        // The clamp above makes the target land exactly on 0, and the sequence ends in that frame.
        if (m_fTargetTime <= 0.0f)
        {
            _LeaveStep();
            _ResetCinematic();
            _EndPlaying();
        }
        return;
    }

    // The opening side tests the cinematic's time, the closing side the target. With an end at 4 s
    // a target of exactly 4 still accepts presses, so a last series can carry the cinematic past
    // the end. An end of 0 means no end.
    bool const bInWindow = t >= m_fTimeToBeginMash && (m_fTimeToEndMash == 0.0f || m_fTargetTime <= m_fTimeToEndMash);
    _ShowPrompt(bInWindow);
    if (bInWindow && _IsPressed())
    {
        m_fNoMashTimer = 0.0f;
        // With 3 presses per series, the first two only count and the third tries to advance.
        if (++m_uMashCount >= GetMashCountToAdvance())
        {
            // The series is used up even if the target is too far ahead to move. With an increment
            // of 0.5 the limit is a gap of 0.75: a gap of 0.5 still grows to 1.0, a gap of 1.0
            // gains nothing.
            m_uMashCount = 0;
            // At most about two steps ahead of the cinematic.
            if (fGap < 1.5f * m_fMashIncrement)
            {
                _FireSignal(m_oCineMashIncrement, *this);
                m_fTargetTime += m_fMashIncrement;
            }
        }
        _BouncePrompt();
    }
    // Past the end of the mash span no more presses are needed: the target jumps to the full
    // duration and the cinematic plays out.
    if (m_fTimeToEndMash != 0.0f && t > m_fTimeToEndMash)
        m_fTargetTime = m_oCine.GetDuration();

    if (fGap > 0.0f)
    {
        // Catching up counts as progress, so the timer really accumulates only while the cinematic
        // is held.
        m_fNoMashTimer = 0.0f;
        rPlayer.Update(time);
        // A player that stops by itself has reached its end, which is the success. The stop from
        // outside was ruled out at the top of the method.
        if (!rPlayer.IsPlaying())
        {
            _LeaveStep();
            _EndOfPlay();
            return;
        }
    }
    else
        rPlayer._ForceUpdate(0.0f);

    // The target equals the begin time until the first series advances it. With
    // m_bWaitFirstMashToCancel set, a player who has not yet advanced it can therefore wait as
    // long as he likes.
    bool const bCancelArmed = m_fTargetTime > m_fTimeToBeginMash ||
                              (m_fTargetTime == m_fTimeToBeginMash && !m_bWaitFirstMashToCancel);
    // No cancel with a delay of 0 or less, nor once the cinematic has reached the end of the mash
    // span.
    if (m_fNoMashCancelDelay <= 0.0f || !bCancelArmed || (m_fTimeToEndMash != 0.0f && !(t < m_fTimeToEndMash)))
        return;
    m_fNoMashTimer += time.m_fDelta;
    // Touch input gets five times the delay: 2 s become 10 s.
    float const fLimit = m_fNoMashCancelDelay * (xKmGetTabletInputsActive() ? 5.0f : 1.0f);
    if (!(m_fNoMashTimer > fLimit))
        return;
    // The hero is the sender, so without one the cancel goes on but its signal is not sent.
    if (xCKmHeroGo const* const pHero = _xKmHeroOf(*this))
        _FireSignal(m_oCancelSignal, *pHero);
    if (m_bPlayBackwardsOnCancel)
    {
        // The step stays joined, because the following updates do the rewinding.
        m_bForward = false;
        return;
    }
    _LeaveStep();
    _ResetCinematic();
    _EndPlaying();
}

void xCKmMashCinematic::_EndOfPlay()
{
    m_oCine.GetPlayer().Stop();
    // Further script starts are then refused until something unseals the sequence.
    if (m_bAutoSealAfterSuccess)
        m_bSealed = true;
    _EndPlaying();
}

void xCKmMashCinematic::_CancelPlay()
{
    _ResetCinematic();
    _EndPlaying();
}

bool xCKmMashCinematic::_IsPressed() const
{
    // A touch let go over the inventory's pictogram, else the activate key.
    xCKmGameScene const* const pScene = _xKmSceneOf(*this);
    // The touch release has to fall on the inventory's action picture; elsewhere it is ignored and
    // the key decides.
    if (pScene && xKmIsTabletJustReleased())
        if (auto const* const pHud = dynamic_cast<xIKmTouchHud const*>(pScene->GetInventory()))
            if (pHud->IsMouseOverActionHud())
                return true;
    return xKmGetKeyAction(xSKmKeyActions::eAction).GetJustStroke();
}

void xCKmMashCinematic::_ShowPrompt(bool shown)
{
    xCKmGameScene const* const pScene = _xKmSceneOf(*this);
    xCKmGameSettingsGo const* const pSettings =
        pScene ? dynamic_cast<xCKmGameSettingsGo const*>(pScene->GetGameSettings()) : nullptr;
    // Without a loaded picture the inventory is given none: the prompt stays hidden.
    bool const bShown = shown && pSettings && pSettings->GetMashTexture();
    // Called every frame, but the inventory hears only of changes.
    if (bShown == m_bPromptShown)
        return;
    m_bPromptShown = bShown;
    // The picture is passed as a pointer into the settings object, which keeps it; null takes the
    // prompt away.
    if (xIKmSceneInventory* const pInventory = pScene ? pScene->GetInventory() : nullptr)
        pInventory->SetActionPicture(this, bShown ? &pSettings->m_rrMashTexture : nullptr, 0, 1.0f);
}

void xCKmMashCinematic::_BouncePrompt()
{
    xCKmGameScene const* const pScene = _xKmSceneOf(*this);
    if (xIKmSceneInventory* const pInventory = pScene ? pScene->GetInventory() : nullptr)
        pInventory->ActionPictureBounce();
}

void xCKmMashCinematic::_SetMashLock(bool locked)
{
    if (locked)
    {
        // A second lock request changes nothing, so one unlock is enough to give the inputs back.
        if (m_pLockedHero)
            return;
        m_pLockedHero = _xKmHeroOf(*this);
        if (m_pLockedHero)
            m_pLockedHero->SetInputsEnabledByMashCine(false, *this);
        return;
    }
    // The stored pointer is compared with the scene's present hero before it is used, and
    // forgotten in either case.
    xCKmHeroGo* const pHero = m_pLockedHero;
    m_pLockedHero = nullptr;
    // A hero gone since took his lock with him.
    if (pHero && pHero == _xKmHeroOf(*this))
        pHero->SetInputsEnabledByMashCine(true, *this);
}

void xCKmMashCinematic::_LeaveStep()
{
    // May be called repeatedly: after the first call the flag is false and nothing more happens.
    if (!m_bScheduled)
        return;
    m_bScheduled = false;
    if (xCGameScene* const pScene = GetScene())
        xTStep::Leave(pScene->GrabScheduler(), *this);
}

// Resets only the cinematic. Callers follow it with _EndPlaying, which clears the playing flag,
// the prompt and the lock.
void xCKmMashCinematic::_ResetCinematic()
{
    xCCinematicPlayer& rPlayer = m_oCine.GetPlayer();
    rPlayer.Stop();
    rPlayer.Restart(false, 0.0f, true);
    rPlayer.Stop();
}

// Common to all endings. It does not leave the schedule step, so endings inside _GameUpdate call
// _LeaveStep themselves before it.
void xCKmMashCinematic::_EndPlaying()
{
    m_bPlaying = false;
    _ShowPrompt(false);
    _SetMashLock(false);
}

// The signal starts from the sender's position: this object for an advance, the hero for a cancel.
void xCKmMashCinematic::_FireSignal(xCGameCallSignal& signal, xCGameObject const& sender)
{
    signal.Call(sender, sender.GetPos());
}

void xCKmMashCinematicState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Mash cinematic state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0782C7D2u, m_bSealed);
}

// Only the seal is stored, so a sequence that was running when the game was saved is not resumed
// from this state.
bool xCKmMashCinematicState::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bSealed, nullptr);
}
