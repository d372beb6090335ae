// The hero's stored settings of every version and his saved state: the
// runtime reset before a start or a load, what a save keeps and how a load
// gives it back.
#include "Common/Animation/Animatics/xAnimaticsGroup.h"
#include "Common/Animation/Skeletal/xAnimation.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Game/xGoCptParticle.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Game/App/xKmInputs.h"
#include "Game/Hero/xGoStateKmHero.h"
#include "Game/Hero/xKmHeroAnimProba.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmSanityVec3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr char const* c_szTag = "xKmHero";

// Reads and drops what old data holds and nothing reads any more.
bool _xDropFloats(xISerializer& serializer, unsigned count)
{
    // The values must still be read, because the fields that follow come after them in the stored
    // data.
    for (unsigned i = 0; i < count; ++i)
    {
        float fDropped = 0.0f;
        if (!serializer.Serialize(fDropped, ""))
            return false;
    }
    return true;
}

bool _xDropUnsigned(xISerializer& serializer)
{
    unsigned uDropped = 0;
    return serializer.Serialize(uDropped, "");
}

bool _xDropAnimRefs(xISerializer& serializer, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
    {
        xCTResourceRef<xCAnimation> rrDropped;
        if (!rrDropped.Serialize(serializer, ""))
            return false;
    }
    return true;
}

// A fixed array of N values: at most N read, further stored ones dropped.
template <class T, class F>
bool _xSerializeFixedArray(xISerializer& serializer, T* values, unsigned count, F&& serializeOne)
{
    // Starts at the array's own size, which is what a save writes; a load replaces it with the
    // stored length.
    unsigned uStored = count;
    if (!serializer.Serialize(uStored, "Array.Length"))
        return false;
    // With room for 4 and 6 stored, items 4 and 5 are read into tDropped so that the reading
    // position stays right. With only 2 stored, the last two values keep what they had.
    unsigned const uItems = serializer.IsSaving() ? count : uStored;
    for (unsigned i = 0; i < uItems; ++i)
    {
        char szName[32];
        std::snprintf(szName, sizeof(szName), "%s[%d]", "<array>", int(i));
        T tDropped{};
        if (!serializeOne(i < count ? values[i] : tDropped, szName))
            return false;
    }
    return true;
}

float _xSceneTime(xCGameScene const* scene) { return scene ? scene->GetGameTime().m_fTotal : 0.0f; }
} // namespace

bool xCKmHeroGo::Serialize(xISerializer& serializer)
{
    // The base class's data comes first, and nothing of the hero is read if it fails.
    if (!xCPosRotGo::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // A save takes the current minor, so it writes the fields up to that minor. A load takes the
    // minor the data was written with, which decides what is read and what is skipped.
    xUInt32 const u =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    bool bOk = true;
    // Each field from the minor that added it; the first failure stops the rest.
    auto const field = [&](xUInt32 minor, auto&& serialize) {
        // A field newer than the data is not read and keeps the value it had before the load. Data
        // of minor 20, for example, skips a field of minor 21.
        if (bOk && u >= minor)
            bOk = serialize();
    };
    auto const old = [&](bool when, auto&& serialize) {
        // Runs on loading only, so retired values are consumed from old data and never written
        // again.
        if (bOk && !bSaving && when)
            bOk = serialize();
    };
    // These helpers only wrap a value and its call. Nothing is read or written until field runs
    // the wrapped call, after its checks.
    auto const f = [&](float& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const b = [&](bool& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const n = [&](unsigned& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const s = [&](xCTString<char>& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const o = [&](xISerializable& value) { return [&serializer, &value]() { return serializer.Serialize(value, ""); }; };
    auto const p = [&](xIGoPtr& value) { return [&serializer, &value]() { return value.Serialize(serializer, ""); }; };
    auto const v = [&](xCVec3& value) { return [&serializer, &value]() { return value.Serialize(serializer, ""); }; };
    auto const q = [&](xCQuaternion& value) { return [&serializer, &value]() { return value.Serialize(serializer, ""); }; };
    auto const r = [&](xCFloatRamp& value) { return [&serializer, &value]() { return value.Serialize(serializer, ""); }; };

    field(1, o(m_oBody));
    field(1, f(m_fForwardSpeed));
    field(2, f(m_fStandTurnSpeed));
    field(2, f(m_fStickDeadZone));
    // The retired reads stand at the exact place their values had in the data. Moving one would
    // make the fields after it read the wrong values.
    old(u <= 26, [&]() { return _xDropFloats(serializer, 2); });
    field(3, f(m_fReserved1));
    old(u >= 5 && u <= 26, [&]() { return _xDropAnimRefs(serializer, 2); });
    // The && keeps the stored order, references before floats, and stops at the first failure.
    old(u >= 6 && u <= 26, [&]() { return _xDropAnimRefs(serializer, 2) && _xDropFloats(serializer, 3); });
    field(6, f(m_fBackwardSpeed));
    old(u >= 7 && u <= 26, [&]() { return _xDropAnimRefs(serializer, 1); });
    field(7, f(m_fWalkTurnSpeed));
    field(8, b(m_bUsePhysicCharacter));
    field(9, o(m_oOmni));
    field(10, s(m_sHandBoneName));
    field(11, o(m_oBurnTimer));
    field(12, r(m_rReservedRamp1));
    field(12, f(m_fOmniRadius));
    field(12, f(m_fOmniRadiusNoise));
    field(12, f(m_fFlickerFrequency));
    field(12, f(m_fOmniFalloffRatio));
    old(u >= 13 && u <= 37, [&]() {
        xCGoCptParticle aoDropped[2];
        return serializer.Serialize(aoDropped[0], "") && serializer.Serialize(aoDropped[1], "");
    });
    old(u >= 14 && u <= 50, [&]() { return _xDropUnsigned(serializer); });
    field(15, f(m_fOmniRadiusInsanityDelta));
    field(15, f(m_fOmniRadiusNoiseInsanityDelta));
    field(15, f(m_fFlickerInsanitySpeed));
    old(u >= 16 && u <= 26, [&]() { return _xDropAnimRefs(serializer, 5); });
    // Old data counted the flicker in quarter cycles.
    if (bOk && !bSaving && u <= 16)
        m_fFlickerFrequency *= 4.0f;
    field(18, f(m_fJitterSpeed));
    field(18, f(m_fJitterAmplitude));
    field(19, v(m_v3SpotFrontPos));
    field(19, v(m_v3SpotBackPos));
    field(19, o(m_oSpotFront));
    field(19, o(m_oSpotBack));
    // Data from before minor 19 holds no spot lights, so nothing read could set their shadows;
    // both are switched on here. Later data brings its own setting.
    if (bOk && !bSaving && u < 19)
    {
        m_oSpotFront.SetCastsShadow(true);
        m_oSpotBack.SetCastsShadow(true);
    }
    field(21, b(m_bOmniLightsEnabled));
    field(21, b(m_bSpotFrontEnabled));
    field(21, b(m_bSpotBackEnabled));
    field(22, q(m_qSpotFrontRot));
    field(22, q(m_qSpotBackRot));
    old(u >= 23 && u <= 26, [&]() { return _xDropAnimRefs(serializer, 2); });
    old(u >= 24 && u <= 26, [&]() { return _xDropAnimRefs(serializer, 1); });
    old(u >= 25 && u <= 50, [&]() { return _xDropUnsigned(serializer); });
    field(26, o(m_oOldLensFlare));
    old(u == 26, [&]() { return _xDropAnimRefs(serializer, 1); });
    field(27, o(m_oAnimLogic));
    field(28, r(m_rReservedRamp2));
    field(29, b(m_bDebugDrawCameraDirection));
    field(30, f(m_fReserved2));
    field(30, b(m_bAllowBackwardWalk));
    old(u >= 31 && u <= 43, [&]() {
        xCFloatInterval oDropped;
        return oDropped.Serialize(serializer, "");
    });
    field(31, [&]() { return m_rrTextFont.Serialize(serializer, ""); });
    field(32, f(m_fReserved3));
    field(33, f(m_fReserved4));
    field(36, [&]() { return xSTSerialize<xCColor>::Serialize(serializer, m_cHandLightColor, ""); });
    // Minors 34 and 35 held four colours where 36 and later hold the single one above. No minor
    // matches both tests, so the two reads never meet in the same data.
    old(u == 34 || u == 35, [&]() {
        xCColor acDropped[4];
        return _xSerializeFixedArray(serializer, acDropped, 4, [&](xCColor& c, char const* name) {
            return xSTSerialize<xCColor>::Serialize(serializer, c, name);
        });
    });
    // The calls follow the order of the stored data, not that of the minors: this field of 34
    // comes after one of 36. Sorting them by number would break the reading of existing data.
    field(34, f(m_fMaxSanity));
    field(35, f(m_fReserved5));
    old(u == 34 || u == 35, [&]() {
        float afDropped[4] = {};
        return _xSerializeFixedArray(serializer, afDropped, 4,
                                     [&](float& x, char const* name) { return serializer.Serialize(x, name); });
    });
    old(u >= 37 && u <= 42, [&]() {
        xCKmSanityVec3 aoDropped[2];
        return aoDropped[0].Serialize(serializer, "") && aoDropped[1].Serialize(serializer, "");
    });
    field(38, p(m_oMatchFlameFx));
    field(39, f(m_fReserved6));
    field(40, s(m_sLeftFootBoneName));
    field(40, s(m_sRightFootBoneName));
    field(41, p(m_oDeathCinematic));
    field(41, b(m_bGameOverAnimOnDeath));
    field(42, p(m_oMatchesItem));
    field(45, f(m_fHandLightFadeTime));
    field(46, f(m_fBurnDurationVariation));
    // The order in this list is the order in the data, here and in the next list. A new value
    // needs a field call with a new minor, not a place in an old list.
    for (float* pValue : {&m_fHandLightHeight, &m_fHandLightMaxDistance, &m_fHandHeightFollow, &m_fDebugDrawDistance})
        field(47, f(*pValue));
    for (float* pValue : {&m_fDroppedLightDuration, &m_fDropDistance, &m_fDropFallDuration, &m_fDroppedLightHeight,
                          &m_fDropHeight, &m_fDropWallOffset, &m_fLightMashStep, &m_fLightMashDecay})
        field(48, f(*pValue));
    field(49, p(m_oFallingLightFx));
    field(49, p(m_oDroppedLightFx));
    field(49, p(m_oMatchStrikeFx));
    field(50, b(m_bOmniShadowFromSpot));
    field(51, f(m_fCrackFailProbability));
    field(51, n(m_uCrackSafeMatchesCount));
    field(51, n(m_uMaxContiguousCrackFails));
    field(52, o(m_oOmni2));
    field(52, f(m_fOmni2RadiusFactor));
    old(u >= 53 && u <= 56, [&]() {
        // Eight groups were stored one after the other. The loop leaves at the first that fails,
        // and field and old then skip the rest.
        for (int i = 0; i < 8; ++i)
        {
            xCAnimaticsGroupProbabilities oDropped;
            if (!serializer.Serialize(oDropped, ""))
                return false;
        }
        return true;
    });
    field(54, r(m_rStickFrameBlendCurve));
    field(54, f(m_fStickFrameBlendDuration));
    field(56, n(m_uInitialMaxMatches));
    field(58, b(m_bInitialAllowRunAnims));
    field(58, b(m_bInitialAllowGhostAttackAnims));
    field(59, f(m_fStickFrameRecaptureDistance));
    field(60, o(m_oLensFlare));
    field(60, b(m_bTintLensFlare));
    field(61, p(m_oHandLightFx));
    field(62, p(m_oShadowSpotLight));
    field(63, v(m_v3HandLightOffset));
    field(64, [&]() { return m_oRunWithMatchSentences.Serialize(serializer, ""); });
    field(65, s(m_sMatchLoopEventName));
    field(66, f(m_fRunBurnRateFactor));
    field(67, f(m_fRunJitterFactor));
    field(67, f(m_fRunJitterSpeedFactor));
    field(68, p(m_oHeroMark));
    field(69, n(m_uMinMatchesOnLoad));
    // One message for whichever field failed. Fields read before the failure keep their loaded
    // values, so the caller has to heed the false result.
    if (!bOk)
        xLog(xSLogLevel::Error, c_szTag, "the hero '%s' could not be %s (class minor %u)", GetGoName().Sz(),
             bSaving ? "written" : "read", unsigned(u));
    return bOk;
}

// Names the state class that SaveGoState and LoadGoState cast to; they do nothing with a state of
// another type.
xIMetaType const* xCKmHeroGo::GetGoStateType() const { return xCTRegisterClass<xCGoStateKmHero>::MetaClass(); }

// Puts the runtime state back to what the stored settings say. LoadGoState calls it first and then
// lays the saved values over it, so a new runtime field needs its reset here and, if it is saved,
// its restore there.
void xCKmHeroGo::_InitStartOrLoad()
{
    m_bDeathStarted = m_bDeathCinematicEnded = m_bDeathCinematicPlayed = false;
    m_bAllowUseMatches = true;
    // The counts are set directly, without going through the release methods. A late Unstash or
    // UnHideLight from before the reset then finds 0 and changes nothing.
    m_iStashCount = m_iHideLightCount = m_iHideLightFxCount = 0;
    m_eAction = xSKmHeroAction::None;
    m_bAutoMoving = false;
    m_bOverridePosRotSave = false;
    m_bBlewMatchThisFrame = m_bLightDetached = m_bDetachedLightInLightZone = false;
    m_fSmoothPosTimer = m_fLightMashRatio = m_fInputBlockEndTime = 0.0f;
    m_bFreeMoveNotified = m_bPhysicDuringAction = false;
    // The smooth pose starts on the current one, so a save made before the hero has moved holds
    // the place where he stands.
    m_v3SmoothPos = m_v3CurPos;
    m_qSmoothRot = m_qCurRot;
    m_fMatchFailTimeLeft = 0.0f;
    xIKmMatchesItem* const pItem = GetMatchesItem();
    // On a tablet the item is not to hide itself when the count reaches 0.
    if (pItem && xKmSku::IsTablet())
        pItem->SetHideWhenEmpty(false);
    _RecordHandLightSpots();
    // The limit from the settings goes into the runtime field that SetMaxMatchesAllowed changes
    // and a save keeps. He starts with a full item; a load puts in the saved count later.
    m_uMaxMatchesAllowed = m_uInitialMaxMatches;
    if (pItem)
    {
        pItem->SetMaxCount(m_uMaxMatchesAllowed);
        pItem->SetCount(m_uMaxMatchesAllowed);
    }
    m_pFrameInteractor = nullptr;
    m_fRunTimer = m_fRunMove = 0.0f;
    // The runtime flags are copies of the stored defaults. Play may change the copies, and a save
    // keeps the copies, not the defaults.
    m_bAllowRunAnims = m_bInitialAllowRunAnims;
    m_bAllowGhostAttackAnims = m_bInitialAllowGhostAttackAnims;
    if (xCGameObject* const pMark = m_oHeroMark.GetTarget())
        pMark->SetVisible(false);
}

void xCKmHeroGo::SaveGoState(xIGoState& state) const
{
    xCGoStateKmHero* const pState = dynamic_cast<xCGoStateKmHero*>(&state);
    if (!pState)
        return;
    // Saves the smooth pose rather than the current one, unless EnableOverridePosRotSave has given
    // another. Position and rotation follow the same flag, so the two never mix.
    pState->m_v3Pos = m_bOverridePosRotSave ? m_v3OverrideSavePos : m_v3SmoothPos;
    pState->m_qRot = m_bOverridePosRotSave ? m_qOverrideSaveRot : m_qSmoothRot;
    // Without an item this is 0, and the minimum of LoadGoState may raise it on loading.
    pState->m_uAvailableMatchesCount = GetMatchesCount();
    pState->m_uTotalMatchesUsed = m_uMatchesUsed;
    pState->m_uMatchContiguousFails = m_uMatchContiguousFails;
    xCKmGameScene const* const pScene = GetKmScene();
    pState->m_fSanity = pScene ? pScene->GetSanity() : m_fMaxSanity;
    float const fTime = _xSceneTime(GetScene());
    // A timer that is not running is saved as 0, which LoadGoState takes to mean that no match was
    // burning.
    pState->m_fMatchTimeLeft = m_oBurnTimer.IsStarted(fTime) ? m_oBurnTimer.GetTimeLeftToNextReady(fTime) : 0.0f;
    // The probability objects are kept by level and object name, since a pointer would mean
    // nothing after a reload.
    for (unsigned i = 0; i < xCGoStateKmHero::c_uAnimProbaCount; ++i)
    {
        pState->m_asAnimProbaLvlId[i] = m_asAnimProbaLvlId[i];
        pState->m_asAnimProbaGoName[i] = m_asAnimProbaGoName[i];
    }
    pState->m_uMaxMatchesAllowed = m_uMaxMatchesAllowed;
    pState->m_bAllowRunAnims = m_bAllowRunAnims;
    pState->m_bAllowGhostAttackAnims = m_bAllowGhostAttackAnims;
    pState->m_bAllowUseMatches = m_bAllowUseMatches;
}

namespace
{
bool _xFinite(xCVec3 const& v) { return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ); }

bool _xFinite(xCQuaternion const& q)
{
    // Besides finite parts the rotation needs a length above 1e-6, as its square is compared with
    // 1e-12. An all-zero quaternion is finite but describes no rotation, and fails here.
    return std::isfinite(q.m_fX) && std::isfinite(q.m_fY) && std::isfinite(q.m_fZ) && std::isfinite(q.m_fW) &&
           (q.m_fX * q.m_fX + q.m_fY * q.m_fY + q.m_fZ * q.m_fZ + q.m_fW * q.m_fW) > 1e-12f;
}

// Whether the scene's last master level holds the object that forbids the minimum.
bool _xLastMasterPreventsMatches(xCGameScene const* scene)
{
    if (!scene)
        return false;
    xCTVector<xCResourceRef> const& rMasters = scene->GetStreamer().GetMasterLevels();
    // Without this test, the index GetCount() - 1 below would fall outside an empty list.
    if (rMasters.IsEmpty())
        return false;
    xCStreamedGameLevel const* const pLevel = scene->GetStreamer().FindLevel(rMasters[rMasters.GetCount() - 1]);
    // The object is found by its exact name. A last master level that is not found counts as not
    // forbidding, so the minimum of matches then applies.
    return pLevel && pLevel->m_oLevel.FindGameObjectByName("PREVENT_MATCH_ON_LOAD"_xs) != nullptr;
}
} // namespace

// The order matters. The reset comes first because it would wipe restored values; the item's
// maximum comes before its count, which is capped by it; the count and the burn timer come before
// the visibility, which depends on both. The update at the end then runs on the complete state.
void xCKmHeroGo::LoadGoState(xIGoState const& state)
{
    // A state of another type leaves him as he is: the return comes before the reset.
    xCGoStateKmHero const* const pState = dynamic_cast<xCGoStateKmHero const*>(&state);
    if (!pState)
        return;
    // 1. Saves are outside input: a pose that is not finite keeps the placed one.
    _InitStartOrLoad();
    // Both parts must be valid, so a good position is not combined with a broken rotation.
    // Teleport also brings the smooth pose and the physics character along.
    if (_xFinite(pState->m_v3Pos) && _xFinite(pState->m_qRot))
        Teleport(pState->m_v3Pos, pState->m_qRot);
    else
        xLog(xSLogLevel::Error, c_szTag, "the saved pose of the hero '%s' is not finite: the placed pose stays",
             GetGoName().Sz());
    // 2.
    m_uMatchesUsed = pState->m_uTotalMatchesUsed;
    m_uMatchContiguousFails = pState->m_uMatchContiguousFails;
    // 3. Sanity comes back full; the saved value is not read.
    xCKmGameScene* const pScene = GetKmScene();
    if (pScene)
    {
        pScene->SetSanity(m_fMaxSanity);
        // The feedback starts from that sanity rather than easing in from before the load.
        pScene->SetFeedbackSanityRatio(pScene->GetSanityRatio());
    }
    // 4. A match that burned burns again for its whole duration.
    float const fTime = _xSceneTime(GetScene());
    float fTimeLeft = pState->m_fMatchTimeLeft;
    // Needed before the comparison below: NaN > 0 is false, but an infinite time would pass and
    // light a match.
    if (!std::isfinite(fTimeLeft))
    {
        xLog(xSLogLevel::Error, c_szTag, "the saved match time of the hero '%s' is not finite: 0 is used",
             GetGoName().Sz());
        fTimeLeft = 0.0f;
    }
    if (fTimeLeft > 0.0f)
    {
        // Only the sign of the saved time counts. With 2 s left, the timer is reset and started at
        // the current scene time, so the match burns from its beginning.
        m_oBurnTimer.Reset();
        m_oBurnTimer.ForceStart(fTime);
    }
    else
        m_oBurnTimer.Stop();
    // 5.
    float fIntensity = pState->m_fHandLightCurIntensity;
    // A NaN would otherwise spread into whatever is computed from the intensity.
    if (!std::isfinite(fIntensity))
    {
        xLog(xSLogLevel::Error, c_szTag, "the saved light intensity of the hero '%s' is not finite: 0 is used",
             GetGoName().Sz());
        fIntensity = 0.0f;
    }
    // Current and target get the same value, so the light does not fade in from its state before
    // the load.
    m_fHandLightCurIntensity = m_fTargetHandLightIntensity = fIntensity;
    // 6.
    xIKmMatchesItem* const pItem = GetMatchesItem();
    // A saved 0 counts as no saved limit, and the limit set by _InitStartOrLoad stays. With 10 in
    // the settings, a saved 0 leaves 10 and a saved 12 gives 12. The fill is provisional, as step
    // 8 sets the real count.
    if (pState->m_uMaxMatchesAllowed != 0)
    {
        m_uMaxMatchesAllowed = pState->m_uMaxMatchesAllowed;
        if (pItem)
        {
            pItem->SetMaxCount(m_uMaxMatchesAllowed);
            pItem->SetCount(m_uMaxMatchesAllowed);
        }
    }
    // 7. The minimum of matches, unless the level forbids it.
    unsigned uCount = pState->m_uAvailableMatchesCount;
    // With a minimum of 3, a saved 1 becomes 3 and a saved 5 stays 5. Where use was forbidden, the
    // 1 stays as well. Step 8 still caps the result: with a maximum of 2 he gets 2.
    if (pState->m_bAllowUseMatches && uCount < m_uMinMatchesOnLoad)
    {
        // The level is searched only when the count would in fact be raised.
        if (_xLastMasterPreventsMatches(GetScene()))
            xLog(xSLogLevel::Debug, c_szTag, "LoadGoState : Let %u matches, as object 'PREVENT_MATCH_ON_LOAD' found",
                 uCount);
        else
        {
            xLog(xSLogLevel::Debug, c_szTag, "LoadGoState : Gave %u matches intead of %u saved", m_uMinMatchesOnLoad,
                 uCount);
            uCount = m_uMinMatchesOnLoad;
        }
    }
    // 8.
    if (pItem)
        pItem->SetCurrentHaveCount(std::min(uCount, pItem->GetMaxCount()));
    // 9. The probability objects recorded in the state apply again, found by
    // their level's short name and their own name; one not found is skipped.
    for (unsigned i = 0; i < xCGoStateKmHero::c_uAnimProbaCount; ++i)
    {
        // Copied in a loop of their own, before the scene is needed. The names therefore survive
        // into the next save even when there is no scene or an object is not found now.
        m_asAnimProbaLvlId[i] = pState->m_asAnimProbaLvlId[i];
        m_asAnimProbaGoName[i] = pState->m_asAnimProbaGoName[i];
    }
    if (xCGameScene const* const pScene = GetScene())
        for (unsigned i = 0; i < xCGoStateKmHero::c_uAnimProbaCount; ++i)
        {
            // A slot with either name empty records no object.
            if (m_asAnimProbaLvlId[i].IsEmpty() || m_asAnimProbaGoName[i].IsEmpty())
                continue;
            // A level that is not found gives null. The cast does the same for an object that has
            // the right name but another class, and both cases are skipped below.
            xCStreamedGameLevel const* const pLevel = pScene->GetStreamer().FindLevelFromShortName(m_asAnimProbaLvlId[i]);
            auto const* const pObject = pLevel ? dynamic_cast<xCKmHeroAnimProbaGo const*>(
                                                     pLevel->m_oLevel.FindGameObjectByName(m_asAnimProbaGoName[i]))
                                               : nullptr;
            if (pObject)
                m_oAnimLogic.SetAnimProbaScriptCoeffs(*pObject);
        }
    // 10.
    m_fRunTimer = m_fRunMove = 0.0f;
    // These replace the defaults that _InitStartOrLoad took from the settings, so what was allowed
    // or forbidden during play outlasts the load.
    m_bAllowRunAnims = pState->m_bAllowRunAnims;
    m_bAllowGhostAttackAnims = pState->m_bAllowGhostAttackAnims;
    m_bAllowUseMatches = pState->m_bAllowUseMatches;
    // 11.
    if (pItem)
    {
        bool bHidden = !m_bAllowUseMatches;
        unsigned const uNow = pItem->GetCurrentCount();
        // The same rule as in SetAllowUseMatches, with the timer asked directly. With tablet
        // inputs and use allowed, 0 matches and no flame hide the item, while a match relit in
        // step 4 keeps it shown. It has to follow step 8, as it reads the count set there.
        if (xKmGetTabletInputsActive() && (uNow == 0 || uNow > 12) && !m_oBurnTimer.IsStarted(fTime))
            bHidden = true;
        pItem->SetHidden(bHidden);
    }
    // 12.
    xSTime oStep;
    // A made-up step of 16 ms, about one frame at 60 per second. The total stays at the scene's
    // time, so the burn timer started above sees no jump.
    oStep.m_fDelta = 0.016f;
    oStep.m_fTotal = fTime;
    // One update at once, so that what it derives from the state already matches the loaded values
    // before the next regular frame.
    _GameUpdate(oStep);
    // A stick held through the load is framed anew by the game camera once it
    // has followed him, not by the camera of before the load.
    m_aStickFrame = xSStickFrame();
}
