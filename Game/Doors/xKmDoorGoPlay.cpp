// The door's frame: detecting the hero, claiming his interaction slot, the
// pictogram, the press table, the hero sequences with smart blending, the
// flap animation's end, and where the hero should stand at a door.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xAnimationTrack.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Doors/xKmDoorSettingsGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Scene/xKmGameScene.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Game time in seconds, or 0 without a scene. _PlacementDone builds m_fNoFlapEndTime from it, and
// _GameUpdate later compares that value with time.m_fTotal, so both must stay on the same clock.
float _xNow(xCGameScene const* scene) { return scene ? scene->GetGameTime().m_fTotal : 0.0f; }

// The hero skeleton's first root bone's track in the animation; null without one.
xCAnimationTrack const* _xRootTrack(xCKmHeroGo const& hero, xCAnimation const& animation)
{
    // The track is looked up by the root bone's name, so an animation fits a hero only if it names
    // that track like his skeleton's bone. Callers treat null as having no path to follow and fall
    // back to the settings' snap position.
    xCAnimGraphic3dObject const* const pBody = hero.m_oBody.GetAnim3dObject();
    if (!pBody || pBody->GetSkeleton().IsNull())
        return nullptr;
    int const iRoot = pBody->GetSkeleton()->GetFirstRootBoneId();
    // A negative id means there is no root bone; the test has to come before the cast to unsigned
    // below.
    if (iRoot < 0)
        return nullptr;
    return animation.FindTrackByName(pBody->GetSkeleton()->GetBone(unsigned(iRoot)).GetName());
}

// The rotation's forward axis with its height dropped. The result is not normalized again: a
// forward axis pitched by 60 degrees comes out with length 0.5, and a vertical one comes out as
// zero.
xCVec3 _xFlatAt(xCQuaternion const& rotation)
{
    xCVec3 const v3At = rotation.ComputeAt();
    return xCVec3(v3At.m_fX, 0.0f, v3At.m_fZ);
}
} // namespace

// Reports the side the hero may act from, after cheap tests first: distance, then aim, then the
// settings' detection. Both flags are false on every early return, so the caller needs no separate
// result.
void xCKmDoorGo::_DetectPlacement(xCKmHeroGo const& hero, bool& front, bool& back) const
{
    front = back = false;
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return;
    // The per-axis tests reject most distant heroes before the dot product. The squared limit of
    // 25 is the same 5 units as a radius, so an offset of (4, 0, 4) passes the axes but fails at
    // 32.
    xCVec3 const d = hero.GetPos() - GetPos();
    if (std::abs(d.m_fX) > c_fDetectAxis || std::abs(d.m_fY) > c_fDetectAxis || std::abs(d.m_fZ) > c_fDetectAxis ||
        d.Dot(d) > c_fDetectSquared)
        return;
    // The aim point is the middle of the closed leaf.
    xCVec3 const v3Aim = m_m4Initial.TransformPoint(pSettings->m_m4ClosedColliderLocalTransform.GetTranslation());
    // The aim point is in world space, built from the closed leaf even while the door stands open,
    // so the angle test does not move with the leaf.
    if (hero.ComputeTargetAbsAngle(v3Aim) > pSettings->m_fTargetAngle)
        return;
    pSettings->DetectPos(*this, hero.GetPos(), front, back);
    // A side switched off by script is dropped here. It then never reaches the condition tests,
    // and the door neither shows a picture nor claims the hero for it.
    front = front && m_bCurInteractiveFront;
    back = back && m_bCurInteractiveBack;
}

// Passes a null picture for this door. The flag is cleared even when there is no scene or
// inventory.
void xCKmDoorGo::_WithdrawPicture()
{
    if (xCKmGameScene* const pScene = _GetKmScene())
        if (xIKmSceneInventory* const pInventory = pScene->GetInventory())
            pInventory->SetActionPicture(this, nullptr, 0, 1.0f);
    m_bShowsPicture = false;
}

void xCKmDoorGo::_ShowPicture(xCKmHeroGo const&, xSKmCondition::EType front, xSKmCondition::EType back)
{
    xCKmGameScene* const pScene = _GetKmScene();
    xIKmSceneInventory* const pInventory = pScene ? pScene->GetInventory() : nullptr;
    if (!pInventory)
        return;
    // A side's own picture is used only when its condition is satisfied. In all other detected
    // cases, such as a missing light, the settings' picture stands in, so the door still shows
    // that it can be tried.
    xCResourceRef const* pPicture = nullptr;
    if (front == xSKmCondition::Satisfied)
        pPicture = m_oConditionFront.GetInventoryPicture();
    else if (back == xSKmCondition::Satisfied)
        pPicture = m_oConditionBack.GetInventoryPicture();
    if (!pPicture && GetSettings() && !GetSettings()->m_rrActionPicture.IsEmpty())
        pPicture = &GetSettings()->m_rrActionPicture;
    pInventory->SetActionPicture(this, pPicture, 0, 1.0f);
    // With neither picture available the call above has passed null, and the door is not
    // highlighted either.
    m_bShowsPicture = pPicture != nullptr;
    if (m_bShowsPicture)
        pScene->HighlightObject(*this, xSKmHighlightParams::Default);
}

void xCKmDoorGo::_ShowMissingLight()
{
    if (xCKmGameScene* const pScene = _GetKmScene())
        m_oMissLightSentence.Display(*pScene, 0.0f, false, false, nullptr);
}

// Runs the door once per frame. While m_pPendingAnimatic is set the whole update is skipped,
// including the area marks, so a mark change requested at the start of such a sequence is applied
// only after _PlacementDone has cleared the pointer.
void xCKmDoorGo::_GameUpdate(xSTime const& time)
{
    // 1. A hidden door, or a hero on his way to it, does nothing.
    if (!IsVisible() || m_pPendingAnimatic)
        return;
    // A sequence whose flap animation could not play ends by the clock.
    if (m_fNoFlapEndTime >= 0.0f && time.m_fTotal >= m_fNoFlapEndTime)
        _EndWithoutFlap();

    // 2.
    xCKmHeroGo* const pHero = GetHero();
    // Only the two resting states accept the hero. During a sequence this block is skipped, so a
    // second press cannot restart it.
    if (pHero && (m_eState == xSKmDoorState::Open || m_eState == xSKmDoorState::Closed))
    {
        xSKmCondition::EType eFront = xSKmCondition::Undetected;
        xSKmCondition::EType eBack = xSKmCondition::Undetected;
        // The slot goes to the first object that takes it. A door that finds it taken leaves both
        // results undetected and withdraws its picture below.
        if (!pHero->m_pFrameInteractor)
        {
            bool bFront = false;
            bool bBack = false;
            _DetectPlacement(*pHero, bFront, bBack);
            // The front wins when both sides are detected, and only one condition is tested. At
            // most one of the two results therefore differs from Undetected, which the choice of
            // side after the press relies on.
            if (bFront)
                eFront = m_oConditionFront.Test(pHero);
            else if (bBack)
                eBack = m_oConditionBack.Test(pHero);
        }
        if (eFront == xSKmCondition::Undetected && eBack == xSKmCondition::Undetected)
            _WithdrawPicture();
        else
        {
            // The slot is claimed before the press is read, so the press is only asked for by the
            // door that holds the slot.
            pHero->m_pFrameInteractor = this;
            _ShowPicture(*pHero, eFront, eBack);
            if (pHero->EatActionActivateJustStroke())
            {
                if (xIKmSceneInventory* const pInventory = _GetKmScene()->GetInventory())
                {
                    pInventory->ActionPictureBounce();
                    pInventory->SetActionPicture(this, nullptr, 0, 1.0f);
                }
                m_bShowsPicture = false;
                bool const bFront = eFront != xSKmCondition::Undetected;
                xSKmCondition::EType const eResult = bFront ? eFront : eBack;
                if (m_eState == xSKmDoorState::Closed)
                {
                    // A missing light is answered first, even on a blocked door: the sentence is
                    // shown and the door stays Closed with no sequence. Blocking is looked at only
                    // for a closed door, so an open one can still be closed while blocked.
                    if (eResult == xSKmCondition::LightMissing)
                        _ShowMissingLight();
                    else if (m_bBlocked || eResult != xSKmCondition::Satisfied)
                        _StartHeroFailing(bFront);
                    else
                    {
                        (bFront ? m_oConditionFront : m_oConditionBack).Activate();
                        _StartHeroOpening(bFront);
                    }
                }
                else if (bFront == m_bTurnsToFront)
                    _StartHeroClosing(bFront);
            }
        }
    }

    // 3.
    if (m_bMarksDirty)
    {
        // Marks are applied at the end of the update, so a change requested by a sequence started
        // above without an animatic takes effect in the same frame.
        _ApplyAreaMarks();
        m_bMarksDirty = false;
    }
}

// Hero sequences.

void xCKmDoorGo::_StartHeroOpening(bool front)
{
    xCKmDoorSettingsGo* const pSettings = GetSettings();
    xCKmHeroGo const* const pHero = GetHero();
    if (!pSettings || !pHero)
        return;
    bool const bLight = pHero->HasHandLightActive();
    // A pull opens from the side the leaf swings to.
    bool const bPull = front == m_bTurnsToFront;
    unsigned const uFlap = bPull ? pSettings->GetPullFlap(front, bLight) : pSettings->GetPushFlap(front, bLight);
    xCExternalAnimaticsGroup& rGroup = bPull ? pSettings->GrabPullHeroAnimaticsGroup(front, bLight)
                                             : pSettings->GrabPushHeroAnimaticsGroup(front, bLight);
    _StartHeroSequence(xSKmDoorState::HeroOpening, front, uFlap, rGroup,
                       front ? m_oHeroOpensFromFrontSignal : m_oHeroOpensFromBackSignal);
}

// There is no pull or push choice here, because _GameUpdate calls this only from the side the leaf
// swings to.
void xCKmDoorGo::_StartHeroClosing(bool front)
{
    xCKmDoorSettingsGo* const pSettings = GetSettings();
    xCKmHeroGo const* const pHero = GetHero();
    if (!pSettings || !pHero)
        return;
    bool const bLight = pHero->HasHandLightActive();
    _StartHeroSequence(xSKmDoorState::HeroClosing, front, pSettings->GetCloseFlap(front, bLight),
                       pSettings->GrabCloseHeroAnimaticsGroup(front, bLight),
                       front ? m_oHeroClosesFromFrontSignal : m_oHeroClosesFromBackSignal);
}

void xCKmDoorGo::_StartHeroFailing(bool front)
{
    xCKmDoorSettingsGo* const pSettings = GetSettings();
    xCKmHeroGo const* const pHero = GetHero();
    if (!pSettings || !pHero)
        return;
    bool const bLight = pHero->HasHandLightActive();
    unsigned const uFlap = pSettings->GetFailFlap(front, bLight);
    // A fail flap that is not loaded becomes c_uNoFlap. _PlacementDone then plays no flap and ends
    // the state after the hero's hold time instead.
    _StartHeroSequence(xSKmDoorState::HeroFailing, front, pSettings->IsFlapLoaded(uFlap) ? uFlap : c_uNoFlap,
                       pSettings->GrabFailHeroAnimaticsGroup(front, bLight),
                       front ? m_oHeroFailsFromFrontSignal : m_oHeroFailsFromBackSignal);
}

// Common start of the three hero sequences. It stores what _PlacementDone will need, then sends
// the hero to his place with that method as the callback. The state changes at once, before he
// arrives, which stops _GameUpdate from offering the door again.
void xCKmDoorGo::_StartHeroSequence(xSKmDoorState::EType state, bool front, unsigned flap,
                                    xCExternalAnimaticsGroup& group, xCGameCallSignal& signal)
{
    xCKmHeroGo* const pHero = GetHero();
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    m_eState = state;
    // Failing leaves the area marks alone and refreshes the colliders directly; opening and
    // closing ask _GameUpdate to apply the marks.
    if (state == xSKmDoorState::HeroFailing)
        _UpdateColliders();
    else
        m_bMarksDirty = true;
    // The alternate is drawn once and kept, because the snap position and start offset are
    // computed from this very animation. Drawing again at play time could pair them with a
    // different one.
    m_pPendingAnimatic = group.GetAlternateCount() > 0 ? group.GetRandomAlternate() : nullptr;
    m_fStartOffset = 0.0f;
    m_uPendingFlap = flap;
    m_pPendingSignal = &signal;
    m_fNoFlapEndTime = -1.0f;
    xCTCall0<void> const oDone =
        state == xSKmDoorState::HeroOpening   ? xCTCall0<void>(this, &xCKmDoorGo::_StartHeroOpeningPlacementDone)
        : state == xSKmDoorState::HeroClosing ? xCTCall0<void>(this, &xCKmDoorGo::_StartHeroClosingPlacementDone)
                                              : xCTCall0<void>(this, &xCKmDoorGo::_StartHeroFailingPlacementDone);
    // An alternate that is not loaded takes the plain walk below, with a start offset of 0, but
    // stays pending and is still handed to the hero in _PlacementDone.
    if (m_pPendingAnimatic && m_pPendingAnimatic->IsAnimLoaded())
    {
        m_oPendingDone = oDone;
        // _SnapHero takes its callback from m_oPendingDone, which therefore has to be set before
        // this call.
        _SnapHero(*pHero, front, m_pPendingAnimatic->GetAnimation().Get());
        return;
    }
    xCVec3 const v3At = m_m4Initial.GetAt();
    xCVec3 const v3Snap = m_m4Initial.TransformPoint(front ? pSettings->m_v3HeroFrontSnapPos : pSettings->m_v3HeroBackSnapPos);
    pHero->AutoMoveToPosition(v3Snap, front ? -v3At : v3At, oDone, false);
}

// Shortens the walk by entering the animation part way. The root track is read as a path in the
// door's space, the hero is sent to its nearest allowed key, and that key's time becomes the start
// offset shared by hero and flap. Without a usable track he goes to the side's snap position.
void xCKmDoorGo::_SnapHero(xCKmHeroGo& hero, bool front, xCAnimation const* animation)
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    // 1. The side's snap position and the fallback facing.
    xCVec3 v3Snap = front ? pSettings->m_v3HeroFrontSnapPos : pSettings->m_v3HeroBackSnapPos;
    xCVec3 const v3DoorAt = m_m4Initial.GetAt();
    // This facing is already in world space, while one taken from a key is in the door's space.
    // bFromKey records which it is, so that only the latter is rotated at the end.
    xCVec3 v3Facing = front ? -v3DoorAt : v3DoorAt;
    bool bFromKey = false;
    // 2.
    xCAnimationTrack const* const pTrack = animation ? _xRootTrack(hero, *animation) : nullptr;
    if (pTrack && pTrack->GetKeyCount() > 0)
    {
        // 3.
        m_fStartOffset = 0.0f;
        float const D = animation->GetDuration();
        // The latest time considered for entry; the larger of the two limits wins. With a duration
        // of 2.0, 0.5 to keep and a ratio of 0.6, it is max(1.5, 1.2) = 1.5. With a duration of
        // 0.4 the first limit drops to 0 and the ratio gives 0.24.
        float const T = std::max(std::max(0.0f, D - pSettings->m_fMinAnimTimeToKeep), D * pSettings->m_fMinAnimRatioToKeep);
        if (T > 0.0f)
        {
            // 4. The key of the path nearest to where the hero stands, before T.
            xCVec3 const l = m_m4Initial.OrthoInvTransformPoint(hero.GetPos());
            xCTVector<float> const& vTimes = pTrack->GetTimes();
            unsigned const uCount = vTimes.GetCount();
            // The search needs the key times in ascending order. For times 0, 0.5, 1.0, 1.5, 2.0
            // and T = 1.5 it returns 4, n becomes 3, and the loop examines the keys at 0, 0.5 and
            // 1.0.
            unsigned n = unsigned(std::upper_bound(vTimes.GetData(), vTimes.GetData() + uCount, T) - vTimes.GetData());
            n = n > 0 ? n - 1 : 0;
            float fBest = FLT_MAX;
            unsigned uBest = uCount;
            for (unsigned i = 0; i < n; ++i)
            {
                xCVec3 const& p = pTrack->GetKeys()[i].m_v3Position;
                float const dx = p.m_fX - l.m_fX;
                float const dz = p.m_fZ - l.m_fZ;
                // Squared distance on the ground plane is enough for comparing, and height is
                // ignored. The strict comparison keeps the earliest key on a tie, which preserves
                // more of the animation.
                float const fDist = dx * dx + dz * dz;
                if (fDist < fBest)
                {
                    fBest = fDist;
                    uBest = i;
                }
            }
            // With no key examined the play starts at its beginning.
            if (uBest < uCount)
            {
                xCAnimKeyTr const& rKey = pTrack->GetKeys()[uBest];
                m_fStartOffset = vTimes[uBest];
                v3Snap = xCVec3(rKey.m_v3Position.m_fX, 0.0f, rKey.m_v3Position.m_fZ);
                v3Facing = _xFlatAt(rKey.m_qRotation);
                bFromKey = true;
            }
            // Enough of the flap's play is kept; without a flap, enough of the hero's.
            float const fLimitFrom = pSettings->IsFlapLoaded(m_uPendingFlap)
                                         ? pSettings->GetFlapAnimation(m_uPendingFlap)->GetDuration()
                                         : D;
            // The flap starts at the same offset, so its length limits it too. For a flap of 1.2
            // with 0.5 to keep, an offset of 1.0 is cut to 0.7; a flap shorter than the time to
            // keep starts at 0.
            m_fStartOffset = std::min(m_fStartOffset, std::max(0.0f, fLimitFrom - pSettings->m_fMinAnimTimeToKeep));
        }
    }
    // 5.
    xCVec3 const v3World = m_m4Initial.TransformPoint(v3Snap);
    if (bFromKey)
        v3Facing = m_m4Initial.TransformVector(v3Facing);
    hero.AutoMoveToPosition(v3World, v3Facing, m_oPendingDone, false);
}

// Called when the hero has reached his place. Flap and hero start from the same offset so that
// hand and leaf stay together, then the side's signal is called, and last the pending data is
// cleared.
void xCKmDoorGo::_PlacementDone(xSKmDoorState::EType state)
{
    xCKmHeroGo* const pHero = GetHero();
    // 1. The flap, from the start offset.
    m_bWaitsForFlap = m_uPendingFlap != c_uNoFlap && _PlayFlap(m_uPendingFlap, m_fStartOffset, 1.0f);
    // 2. The hero's animatic, held as a door animatic.
    float fHold = 0.0f;
    if (pHero && m_pPendingAnimatic)
    {
        xCAnimPlayParam const oParams(false, xSRootMotion::eXY, m_fStartOffset, 1.0f, xCAnimPlayParam::c_fNoNotify);
        // Failing goes through the opening call as well; only closing has its own.
        if (state == xSKmDoorState::HeroClosing)
            pHero->StartDoorClosing(*m_pPendingAnimatic, oParams);
        else
            pHero->StartDoorOpening(*m_pPendingAnimatic, oParams);
        fHold = std::max(0.0f, pHero->m_oAnimLogic.m_fExternalHoldTime);
    }
    // 3.
    if (m_pPendingSignal)
        m_pPendingSignal->Call(*this, GetPos());
    // 4.
    m_uPendingFlap = c_uNoFlap;
    // Clearing this pointer lets _GameUpdate run again, which the timed end below depends on.
    m_pPendingAnimatic = nullptr;
    m_pPendingSignal = nullptr;
    m_oPendingDone = xCTCall0<void>();
    // Without a flap to wait for, the state ends after the hero's hold, or at once.
    if (!m_bWaitsForFlap)
    {
        // The end time is checked by _GameUpdate: at game time 40 with a hold of 1.5, the state
        // ends in the first update at 41.5 or later. With no hold it ends right here.
        if (fHold > 0.0f)
            m_fNoFlapEndTime = _xNow(GetScene()) + fHold;
        else
            _EndWithoutFlap();
    }
}

// Failing ends in Closed because the leaf never opened. Resting states map to themselves, so
// applying this twice does no harm.
xSKmDoorState::EType xCKmDoorGo::_EndStateOf(xSKmDoorState::EType state)
{
    switch (state)
    {
    case xSKmDoorState::HeroOpening:
    case xSKmDoorState::SelfOpening: return xSKmDoorState::Open;
    case xSKmDoorState::HeroClosing:
    case xSKmDoorState::SelfClosing:
    case xSKmDoorState::HeroFailing:
    case xSKmDoorState::SelfFailing: return xSKmDoorState::Closed;
    default: return state;
    }
}

// Resetting the end time to a negative value disarms the test in _GameUpdate, which would
// otherwise end the next state as well. The colliders are refreshed after the state has changed.
void xCKmDoorGo::_EndWithoutFlap()
{
    m_fNoFlapEndTime = -1.0f;
    m_eState = _EndStateOf(m_eState);
    _UpdateColliders();
    m_bMarksDirty = true;
}

void xCKmDoorGo::_AnimationEndNotif(xCTResourcePtr<xCAnimation> const& animation, float time,
                                    xSAnimEndReason::EType reason)
{
    // A cleared animation changes neither the state nor the colliders.
    if (reason == xSAnimEndReason::eCleared)
        return;
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    xCAnimation const* const pAnimation = animation.Get();
    // The state advances only when the animation ran to its full duration and is a flap animation
    // of the kind that state waits for. A flap of 1.2 stopped at 0.8 leaves the state as it is,
    // though the colliders are still refreshed.
    if (pSettings && pAnimation && time >= pAnimation->GetDuration())
    {
        switch (m_eState)
        {
        case xSKmDoorState::HeroFailing:
        case xSKmDoorState::SelfFailing:
            if (pSettings->IsFailFlapAnimation(pAnimation))
                m_eState = xSKmDoorState::Closed;
            break;
        case xSKmDoorState::HeroOpening:
        case xSKmDoorState::SelfOpening:
            if (pSettings->IsOpenFlapAnimation(pAnimation))
                m_eState = xSKmDoorState::Open;
            break;
        case xSKmDoorState::HeroClosing:
        case xSKmDoorState::SelfClosing:
            if (pSettings->IsCloseFlapAnimation(pAnimation))
                m_eState = xSKmDoorState::Closed;
            break;
        default: break;
        }
    }
    _UpdateColliders();
}

// Fills the outputs with the fallback first, so each early return leaves a complete answer: the
// door's own position without settings, else the side's snap position.
void xCKmDoorGo::ComputeBestHeroPosition(bool front, xCVec3& position, xCVec3& direction) const
{
    xCKmDoorSettingsGo* const pSettings = GetSettings();
    xCVec3 const v3DoorAt = m_m4Initial.GetAt();
    direction = front ? -v3DoorAt : v3DoorAt;
    if (!pSettings)
    {
        position = GetPos();
        return;
    }
    position = m_m4Initial.TransformPoint(front ? pSettings->m_v3HeroFrontSnapPos : pSettings->m_v3HeroBackSnapPos);
    xCKmHeroGo const* const pHero = GetHero();
    bool const bLight = pHero && pHero->HasHandLightActive();
    // Only a fully closed door uses the pull and push groups; in every other state the closing
    // group is taken.
    xCExternalAnimaticsGroup& rGroup =
        m_eState != xSKmDoorState::Closed ? pSettings->GrabCloseHeroAnimaticsGroup(front, bLight)
        : front == m_bTurnsToFront        ? pSettings->GrabPullHeroAnimaticsGroup(front, bLight)
                                          : pSettings->GrabPushHeroAnimaticsGroup(front, bLight);
    // The alternate is drawn at random on each call, so with several alternates two calls may give
    // different places.
    xCAlternateAnimatic const* const pAlternate = rGroup.GetAlternateCount() > 0 ? rGroup.GetRandomAlternate() : nullptr;
    if (!pHero || !pAlternate || !pAlternate->IsAnimLoaded())
        return;
    xCAnimationTrack const* const pTrack = _xRootTrack(*pHero, *pAlternate->GetAnimation());
    if (!pTrack || pTrack->GetKeyCount() == 0)
        return;
    xCAnimKeyTr const& rLast = pTrack->GetKeys()[pTrack->GetKeyCount() - 1];
    position = m_m4Initial.TransformPoint(xCVec3(rLast.m_v3Position.m_fX, 0.0f, rLast.m_v3Position.m_fZ));
    direction = m_m4Initial.TransformVector(_xFlatAt(rLast.m_qRotation));
}

// Unlike _DetectPlacement, this applies no distance, aim or interactivity test; it only asks on
// which side the point lies.
void xCKmDoorGo::DetectTouchSide(xCVec3 const& point, bool& front, bool& back) const
{
    front = back = false;
    if (xCKmDoorSettingsGo const* const pSettings = GetSettings())
        pSettings->DetectPos(*this, point, front, back);
}

bool xCKmDoorGo::IsInDetectionExtent(xCVec3 const& point) const
{
    xCKmDoorSettingsGo const* const pSettings = GetSettings();
    if (!pSettings)
        return false;
    // The detection volumes are tested around their own origins, so the point is brought into the
    // door's space and then shifted by each side's offset. Either side is enough, and
    // interactivity plays no part.
    xCVec3 const l = GetWorldMatrix().OrthoInvTransformPoint(point);
    return pSettings->m_oFrontDetect.ContainsPoint(l - pSettings->m_v3FrontDetectPos) ||
           pSettings->m_oBackDetect.ContainsPoint(l - pSettings->m_v3BackDetectPos);
}
