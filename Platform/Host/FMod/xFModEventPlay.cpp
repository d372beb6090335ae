// Playing events: instances drawn from descriptions, their sound on a mixer
// channel shaped each update by the instance and its categories, stops and
// fades, stealing past the maximum playbacks, and the callbacks delivered
// after the mix from a snapshot.
#include "xFModEventRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace xFModHost
{
namespace
{
// Far beyond what a level plays at once; a leak of instances shows here.
constexpr size_t c_uMaxInstances = 4096;

// The methods call this before their checks, so an output pointer is null after any failure and
// never left over from an earlier call.
template <class T>
void Clear(T** out)
{
    if (out)
        *out = nullptr;
}

// Event time is the time the mixer has produced, not the wall clock, so fades and lengths stand
// still when nothing is mixed. It is 0 when the system's handle no longer resolves.
double MixedSeconds(xSEventSystem const& events)
{
    xSSystem const* const pSystem = ResolveAs<xSSystem>(events.m_pSystem, xEKind::System);
    return pSystem ? pSystem->m_dMixedSeconds : 0.0;
}

// The handle is queued and not the record's address, so an event released before delivery is
// simply not found.
void Queue(xSProjEvent& event, FMOD_EVENT_CALLBACKTYPE type)
{
    event.m_pProject->m_pOwner->m_vPendingCallbacks.emplace_back(event.m_pHandle, type);
}

// Ends a live instance now; its callback follows when one is given.
void EndInstance(xSProjEvent& event, bool notify, FMOD_EVENT_CALLBACKTYPE type = FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED)
{
    // The channel may have ended by itself already; stop then only answers an invalid handle,
    // which is ignored.
    if (event.m_pChannel)
        event.m_pChannel->stop();
    event.m_pChannel = nullptr;
    // Read before the state changes. It keeps an event that has already ended from queueing a
    // second callback.
    bool const bWasLive = event.IsLive();
    event.m_eState = xEEventState::Ended;
    event.m_bStopNow = false;
    if (notify && bWasLive)
        Queue(event, type);
}

// Collects the categories that affect an event, from the master down. For "a/b/c" these are the
// master, "a", "a/b" and "a/b/c"; a prefix with no category is skipped, and an empty path gives
// the master alone.
void CategoryChain(xSEventSystem& events, std::string const& path, std::vector<xSCategory const*>& chain)
{
    chain.clear();
    chain.push_back(&events.m_oMaster);
    if (path.empty())
        return;
    // The last round has uEnd at npos, which makes the prefix the whole path. The loop must break
    // before its step, as npos + 1 wraps to 0 and the search would begin again.
    for (size_t uEnd = path.find('/');; uEnd = path.find('/', uEnd + 1))
    {
        std::string const sPrefix = path.substr(0, uEnd);
        for (auto const& rCategory : events.m_vCategories)
            if (rCategory.first == sPrefix)
                chain.push_back(rCategory.second.get());
        if (uEnd == std::string::npos)
            break;
    }
}

// The sound belongs to the description and is shared by all its instances. It is made at the first
// start that needs it.
FMOD::Sound* SoundOf(xSProjEvent& description)
{
    if (description.m_bSoundTried)
        return description.m_pSound;
    // Set before the attempt, so that a sound that cannot be made is logged once and not tried
    // again at every start.
    description.m_bSoundTried = true;
    if (description.m_vSounds.empty())
        return nullptr;
    xSEventSystem const& oEvents = *description.m_pProject->m_pOwner;
    // The rolloff belongs to the 3D branch only, since | binds tighter than the conditional.
    FMOD_MODE const uMode = FMOD_SOFTWARE | (description.m_iMode == 8 ? FMOD_2D : FMOD_3D | description.m_uRolloff) |
                            (description.m_bLoop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    // Only the first sound of the list is played.
    std::string const sPath = oEvents.m_sMediaPath + description.m_vSounds.front();
    FMOD::Sound* pSound = nullptr;
    if (oEvents.m_pSystem->createSound(sPath.c_str(), uMode, nullptr, &pSound) != FMOD_OK)
    {
        xFMOD_LOG_ERROR("Event \"%s\": its sound \"%s\" cannot be made; it plays silent", description.m_sName.c_str(),
                        sPath.c_str());
        return nullptr;
    }
    description.m_pSound = pSound;
    return pSound;
}

// The channel's volume, pitch, pause and place from the instance and its categories.
void ShapeChannel(xSEventSystem& events, xSProjEvent& event, double now)
{
    if (!event.m_pChannel)
        return;
    // Kept between calls so that its memory is reused on every update.
    static thread_local std::vector<xSCategory const*> s_vChain;
    CategoryChain(events, event.m_sCategory, s_vChain);
    float fVolume = event.m_fVolume;
    float fTones = event.m_fPitchTones;
    bool bPaused = false;
    for (xSCategory const* pCategory : s_vChain)
    {
        xHost::xSFModCategory const& oState = pCategory->m_oState;
        // Volumes multiply down the chain and pitches add up: an event at 0.5 in a category at 0.8
        // plays at 0.4. Muting makes the product 0 without touching the stored volume, and one
        // paused category is enough to pause the channel.
        fVolume *= oState.m_bMute ? 0.0f : oState.m_fVolume;
        fTones += oState.m_fPitchTones;
        bPaused = bPaused || oState.m_bPaused;
    }
    // The factor is the share of the fade still to come: 0.5 s before the end of a 2000 ms fade it
    // is 0.25. Testing the length first avoids a division by zero.
    if (event.m_eState == xEEventState::Stopping && event.m_iFadeOutMs > 0)
        fVolume *= float(std::clamp((event.m_dStopAt - now) / (event.m_iFadeOutMs * 0.001), 0.0, 1.0));
    float fRate = 0.0f;
    // A channel exists only when Start found the template's sound, so that sound is not tested
    // here.
    event.m_pTemplate->m_pSound->getDefaults(&fRate, nullptr, nullptr, nullptr);
    event.m_pChannel->setVolume(std::clamp(fVolume, 0.0f, 1.0f));
    // Six tones are an octave, so at a rate of 44100 a pitch of +6 gives 88200 and -6 gives 22050.
    // The clamp matches the range setFrequency accepts; a value beyond it would be refused and the
    // old frequency would remain.
    event.m_pChannel->setFrequency(std::clamp(fRate * std::exp2(fTones / 6.0f), 0.0f, 16.0f * c_iMixRate));
    if (event.m_iMode != 8)
    {
        event.m_pChannel->set3DAttributes(&event.m_v3Position, &event.m_v3Velocity);
        // A negative minimum or a reversed pair is not passed on, and the channel keeps the
        // distances it has.
        if (event.m_fMin >= 0.0f && event.m_fMax >= event.m_fMin)
            event.m_pChannel->set3DMinMaxDistance(event.m_fMin, event.m_fMax);
    }
    // Done last: Start plays the sound paused, so nothing is heard before volume, pitch and place
    // are set.
    event.m_pChannel->setPaused(bPaused);
}

// Needed for events without a channel, whose pause cannot be seen on the mixer.
bool IsPaused(xSEventSystem& events, xSProjEvent const& event)
{
    static thread_local std::vector<xSCategory const*> s_vChain;
    CategoryChain(events, event.m_sCategory, s_vChain);
    for (xSCategory const* pCategory : s_vChain)
        if (pCategory->m_oState.m_bPaused)
            return true;
    return false;
}

// The visitor must not add or release instances, because that would change the vector being
// walked. Ending one is fine: it changes the record's state and only queues the callback.
template <class F>
void ForEachInstance(xSEventSystem& events, F const& visit)
{
    for (xSProject* pProject : events.m_vProjects)
        for (auto const& pInstance : pProject->m_vInstances)
            visit(*pInstance);
}

void Start(xSProjEvent& event)
{
    xSEventSystem& oEvents = *event.m_pProject->m_pOwner;
    // A restart ends the earlier play without a callback. It comes before the count below, so the
    // event does not count itself or steal its own play.
    if (event.IsLive())
        EndInstance(event, false);
    // Past the maximum playbacks the oldest live instance of the event is stolen.
    if (event.m_pTemplate->m_iMaxPlaybacks > 0)
    {
        int iLive = 0;
        xSProjEvent* pOldest = nullptr;
        for (auto const& pOther : event.m_pProject->m_vInstances)
            if (pOther->m_pTemplate == event.m_pTemplate && pOther->IsLive())
            {
                ++iLive;
                if (!pOldest || pOther->m_u64StartOrder < pOldest->m_u64StartOrder)
                    pOldest = pOther.get();
            }
        // With a maximum of 2 and live instances of orders 5 and 7, the one with order 5 ends and
        // is told it was stolen. A maximum of 0 or less means no limit.
        if (pOldest && iLive >= event.m_pTemplate->m_iMaxPlaybacks)
            EndInstance(*pOldest, true, FMOD_EVENT_CALLBACKTYPE_STOLEN);
    }
    // One counter serves all event systems; it only rises, so a lower number is always an earlier
    // start.
    static uint64_t s_u64Order = 0;
    event.m_u64StartOrder = ++s_u64Order;
    event.m_dStartedAt = MixedSeconds(oEvents);
    event.m_eState = xEEventState::Playing;
    event.m_bStopNow = false;
    // Without a sound the event is still Playing, only silent, and PrepareEventMix ends it by its
    // length unless it loops.
    if (FMOD::Sound* const pSound = SoundOf(*event.m_pTemplate))
    {
        // Started paused, so the mixer cannot play it at default volume and place before
        // ShapeChannel has run.
        if (oEvents.m_pSystem->playSound(FMOD_CHANNEL_FREE, pSound, true, &event.m_pChannel) != FMOD_OK)
        {
            xFMOD_LOG_WARN("Event \"%s\": no channel is free; it plays silent", event.m_sName.c_str());
            event.m_pChannel = nullptr;
        }
        ShapeChannel(oEvents, event, event.m_dStartedAt);
    }
}
} // namespace

xSProjEvent* FindEventRecord(FMOD::Event const* handle) { return ResolveAs<xSProjEvent>(handle, xEKind::Event); }

// The handles hold the addresses of the vector's elements, so m_vParams must not grow or shrink
// afterwards. On a new instance this also replaces the owner and handle copied from the
// description.
void HandOutParams(xSProjEvent& event)
{
    for (xSEventParam& rParam : event.m_vParams)
    {
        rParam.m_pEvent = &event;
        rParam.m_pHandle = MakeHandle(xEKind::EventParameter, &rParam);
    }
}

void FreeParams(xSProjEvent& event)
{
    for (xSEventParam& rParam : event.m_vParams)
        FreeHandle(rParam.m_pHandle);
}

// m_bSoundTried is left as it is, so if a sound was tried before, SoundOf answers null from now on
// and makes no new one.
void FreeDescriptionSound(xSProjEvent& description)
{
    if (description.m_pSound)
        description.m_pSound->release();
    description.m_pSound = nullptr;
}

// Copies a description into a new playable record. The project owns it, and the returned pointer
// is good until release or FreeInstances. Volume, pitch, position and callback are not copied and
// start at their defaults.
xSProjEvent* MakeInstance(xSProjEvent& description)
{
    xSProject& rProject = *description.m_pProject;
    // The limit is counted per project and includes instances that have ended but were not
    // released.
    if (rProject.m_vInstances.size() >= c_uMaxInstances)
    {
        xFMOD_LOG_ERROR("Event \"%s\": more than %zu instances live in project \"%s\"", description.m_sName.c_str(),
                        c_uMaxInstances, rProject.m_sName.c_str());
        return nullptr;
    }
    // Each record has its own allocation, so its address, which the handles keep, does not change
    // when the vector grows.
    auto pInstance = std::make_unique<xSProjEvent>();
    xSProjEvent& rInstance = *pInstance;
    rInstance.m_pParent = description.m_pParent;
    rInstance.m_pProject = &rProject;
    rInstance.m_sName = description.m_sName;
    rInstance.m_uId = description.m_uId;
    rInstance.m_oGuid = description.m_oGuid;
    rInstance.m_iLengthMs = description.m_iLengthMs;
    rInstance.m_iMode = description.m_iMode;
    rInstance.m_uRolloff = description.m_uRolloff;
    rInstance.m_fMin = description.m_fMin;
    rInstance.m_fMax = description.m_fMax;
    rInstance.m_sCategory = description.m_sCategory;
    rInstance.m_vBanks = description.m_vBanks;
    rInstance.m_vSounds = description.m_vSounds;
    rInstance.m_vParams = description.m_vParams;
    // A parameter starts at its minimum, whatever value the description holds.
    for (xSEventParam& rParam : rInstance.m_vParams)
        rParam.m_fValue = rParam.m_fMin;
    rInstance.m_bLoop = description.m_bLoop;
    rInstance.m_iMaxPlaybacks = description.m_iMaxPlaybacks;
    rInstance.m_iFadeOutMs = description.m_iFadeOutMs;
    // The way back to what the instances share: the sound and the maximum playbacks.
    rInstance.m_pTemplate = &description;
    rInstance.m_pHandle = MakeHandle(xEKind::Event, &rInstance);
    // Must follow the copy of m_vParams, as the handles point into this instance's own vector.
    HandOutParams(rInstance);
    rProject.m_vInstances.push_back(std::move(pInstance));
    return &rInstance;
}

// Ends everything without callbacks. The handles are freed before the records are destroyed, so no
// handle can lead to a dead record, and callbacks still queued for them are dropped at delivery.
void FreeInstances(xSProject& project)
{
    for (auto const& pInstance : project.m_vInstances)
    {
        EndInstance(*pInstance, false);
        FreeParams(*pInstance);
        FreeHandle(pInstance->m_pHandle);
    }
    project.m_vInstances.clear();
}

// Ends the events that are due and passes the current settings of the rest to their channels.
// Values set on an event or a category reach the mixer here, not at the call that set them.
void PrepareEventMix(xSEventSystem& events)
{
    double const dNow = MixedSeconds(events);
    ForEachInstance(events, [&](xSProjEvent& event) {
        if (!event.IsLive())
            return;
        // An event without a sound has no channel to report its end, so its length decides:
        // started at 10.0 with 1500 ms, it ends at 11.5. While paused it is kept, even when its
        // length has passed.
        bool const bSilentEnd = !event.m_pTemplate->m_pSound && !event.m_bLoop &&
                                dNow - event.m_dStartedAt >= event.m_iLengthMs * 0.001 && !IsPaused(events, event);
        // The places where a stop takes effect: at once when flagged by Event::stop, or when the
        // fade has reached its end.
        if (event.m_bStopNow || (event.m_eState == xEEventState::Stopping && dNow >= event.m_dStopAt) || bSilentEnd)
            EndInstance(event, true);
        else
            ShapeChannel(events, event, dNow);
    });
}

// Finds the events whose sound has run out or whose channel was stolen. The result code is the
// test, since the handle of an ended channel is invalid; the bool itself is not read.
void CollectEventEnds(xSEventSystem& events)
{
    ForEachInstance(events, [&](xSProjEvent& event) {
        bool bPlaying = false;
        if (event.IsLive() && event.m_pChannel && event.m_pChannel->isPlaying(&bPlaying) != FMOD_OK)
        {
            // Cleared first so that EndInstance does not try to stop a channel that is gone.
            event.m_pChannel = nullptr;
            EndInstance(event, true);
        }
    });
}

void DeliverEventCallbacks(xSEventSystem& events)
{
    std::vector<std::pair<void*, FMOD_EVENT_CALLBACKTYPE>> vPending;
    // Taken out in one swap, so a callback that ends or starts events fills a fresh list,
    // delivered next time, and does not disturb this loop.
    vPending.swap(events.m_vPendingCallbacks);
    events.m_bDelivering = true;
    for (auto const& rPending : vPending)
    {
        // Released, or its callback cleared, by an earlier callback: nothing.
        xSProjEvent* const pEvent = ResolveAs<xSProjEvent>(rPending.first, xEKind::Event);
        if (!pEvent || !pEvent->m_pCallback)
            continue;
        pEvent->m_pCallback(static_cast<FMOD_EVENT*>(rPending.first), rPending.second, nullptr, nullptr,
                            pEvent->m_pCallbackData);
    }
    events.m_bDelivering = false;
}

// Ends the events at once, without their fade. A category covers everything below it: stopping "a"
// also ends events in "a/b", and stopping the master ends all of them.
void StopCategoryEvents(xSEventSystem& events, xSCategory const& category)
{
    std::vector<xSCategory const*> vChain;
    ForEachInstance(events, [&](xSProjEvent& event) {
        if (!event.IsLive())
            return;
        CategoryChain(events, event.m_sCategory, vChain);
        // Compared by address, so the category must be the one held by this event system.
        if (std::find(vChain.begin(), vChain.end(), &category) != vChain.end())
            EndInstance(event, true);
    });
}

// A category does not know its system, so the systems are searched for the one that holds this
// very object. Null when none does.
xSEventSystem* FindCategoryOwner(xSCategory const& category)
{
    for (xSEventSystem* pEvents : GetHost().m_vEventSystems)
    {
        if (&pEvents->m_oMaster == &category)
            return pEvents;
        for (auto const& rCategory : pEvents->m_vCategories)
            if (rCategory.second.get() == &category)
                return pEvents;
    }
    return nullptr;
}

// Takes a copy of the state of each instance, ended ones included, in the last event system of the
// host's list. The event, channel and user data pointers in it are not kept alive by the copy.
std::vector<xHost::xSFModEventInfo> DescribeEvents()
{
    std::vector<xHost::xSFModEventInfo> vInfos;
    std::vector<xSEventSystem*> const& vSystems = GetHost().m_vEventSystems;
    if (vSystems.empty())
        return vInfos;
    ForEachInstance(*vSystems.back(), [&](xSProjEvent& event) {
        xHost::xSFModEventInfo oInfo;
        oInfo.m_pEvent = event.m_pHandle;
        std::string sPath = event.m_sName;
        // The path is built from the inside out: "shot" becomes "guns/shot" and then
        // "sfx/guns/shot".
        for (xSProjGroup const* pGroup = event.m_pParent; pGroup; pGroup = pGroup->m_pParent)
            sPath = pGroup->m_sName + "/" + sPath;
        oInfo.m_sName = sPath;
        oInfo.m_iState = int(event.m_eState);
        oInfo.m_fVolume = event.m_fVolume;
        oInfo.m_fPitchTones = event.m_fPitchTones;
        oInfo.m_v3Position = event.m_v3Position;
        oInfo.m_fMinDistance = event.m_fMin;
        oInfo.m_fMaxDistance = event.m_fMax;
        oInfo.m_pChannel = event.m_pChannel;
        oInfo.m_bHasCallback = event.m_pCallback != nullptr;
        oInfo.m_pUserData = event.m_pUserData;
        for (xSEventParam const& rParam : event.m_vParams)
            oInfo.m_vParameters.emplace_back(rParam.m_sName, rParam.m_fValue);
        vInfos.push_back(oInfo);
    });
    return vInfos;
}
} // namespace xFModHost

using namespace xFModHost;

namespace
{
// Used by the methods that need a playable event. A dead handle and a description both give null,
// with different results, so the caller returns the result and not a fixed code.
xSProjEvent* FindInstance(FMOD::Event const* handle, FMOD_RESULT& result)
{
    xSProjEvent* const pEvent = FindEventRecord(handle);
    result = FMOD_OK;
    if (!pEvent)
        result = FMOD_ERR_INVALID_HANDLE;
    else if (!pEvent->IsInstance())
    {
        // A description is information only.
        xFMOD_LOG_ERROR("Event \"%s\": an information-only event cannot play", pEvent->m_sName.c_str());
        result = FMOD_ERR_INVALID_PARAM;
        return nullptr;
    }
    return pEvent;
}

bool IsFinite(FMOD_VECTOR const& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

// Also declares eFound, so it can be used once per scope.
#define xFMOD_INSTANCE(name)                                                                                      \
    FMOD_RESULT eFound = FMOD_OK;                                                                                 \
    xSProjEvent* const name = FindInstance(this, eFound);                                                         \
    if (!name)                                                                                                    \
    return eFound

namespace FMOD
{
FMOD_RESULT Event::start()
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    Start(*pEvent);
    return FMOD_OK;
}

// Only marks the event; PrepareEventMix ends it and queues the callback. Stopping an event that is
// not live is no error.
FMOD_RESULT Event::stop(bool immediate)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    if (!pEvent->IsLive())
        return FMOD_OK;
    // An immediate stop also cuts short a fade that is already running.
    if (immediate || pEvent->m_iFadeOutMs <= 0)
        pEvent->m_bStopNow = true;
    else if (pEvent->m_eState == xEEventState::Playing)
    {
        // Only a playing event gets an end time, so a second stop during the fade does not prolong
        // it. At 12.0 with a fade of 500 ms the end is 12.5.
        pEvent->m_eState = xEEventState::Stopping;
        pEvent->m_dStopAt = MixedSeconds(*pEvent->m_pProject->m_pOwner) + pEvent->m_iFadeOutMs * 0.001;
    }
    return FMOD_OK;
}

// Both arguments are ignored, and no callback follows. It may be called from an event's own
// callback, because delivery walks a separate list of handles.
FMOD_RESULT Event::release(bool, bool)
{
    xFMOD_API_LOCK;
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    // Descriptions stay with their project.
    if (!pEvent->IsInstance())
        return FMOD_OK;
    EndInstance(*pEvent, false);
    FreeParams(*pEvent);
    FreeHandle(pEvent->m_pHandle);
    auto& vInstances = pEvent->m_pProject->m_vInstances;
    // Destroys the record, so pEvent must not be used after this line. The handles are freed
    // before it for the same reason.
    vInstances.erase(std::find_if(vInstances.begin(), vInstances.end(),
                                  [pEvent](auto const& pOther) { return pOther.get() == pEvent; }));
    return FMOD_OK;
}

FMOD_RESULT Event::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                   const FMOD_VECTOR*)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    // Tested together, so a bad velocity does not leave a new position behind. The orientation
    // argument is ignored.
    if ((position && !IsFinite(*position)) || (velocity && !IsFinite(*velocity)))
        return FMOD_ERR_INVALID_PARAM;
    if (position)
        pEvent->m_v3Position = *position;
    if (velocity)
        pEvent->m_v3Velocity = *velocity;
    return FMOD_OK;
}

FMOD_RESULT Event::get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity, FMOD_VECTOR* orientation)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    if (position)
        *position = pEvent->m_v3Position;
    if (velocity)
        *velocity = pEvent->m_v3Velocity;
    // Orientation is not stored, so the answer is always straight along z.
    if (orientation)
        *orientation = FMOD_VECTOR{0.0f, 0.0f, 1.0f};
    return FMOD_OK;
}

FMOD_RESULT Event::setCallback(FMOD_EVENT_CALLBACK callback, void* userdata)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    // Callbacks already queued use whatever is set here at the time of delivery; null silences
    // them.
    pEvent->m_pCallback = callback;
    pEvent->m_pCallbackData = userdata;
    return FMOD_OK;
}

FMOD_RESULT Event::setVolume(float volume)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    pEvent->m_fVolume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Event::getVolume(float* volume)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    *volume = pEvent->m_fVolume;
    return FMOD_OK;
}

FMOD_RESULT Event::setPitch(float pitch, FMOD_EVENT_PITCHUNITS units)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    // Raw pitch is a frequency ratio; the others are intervals.
    if (!std::isfinite(pitch) || (units == FMOD_EVENT_PITCHUNITS_RAW && pitch <= 0.0f))
        return FMOD_ERR_INVALID_PARAM;
    // Everything is stored in tones, six to the octave: 1 octave, 12 semitones and a raw ratio of
    // 2 all become 6. Intervals may be negative, but a raw ratio of 0 or less has no logarithm and
    // is refused above.
    switch (units)
    {
    case FMOD_EVENT_PITCHUNITS_OCTAVES: pEvent->m_fPitchTones = pitch * 6.0f; break;
    case FMOD_EVENT_PITCHUNITS_SEMITONES: pEvent->m_fPitchTones = pitch * 0.5f; break;
    case FMOD_EVENT_PITCHUNITS_TONES: pEvent->m_fPitchTones = pitch; break;
    case FMOD_EVENT_PITCHUNITS_RAW: pEvent->m_fPitchTones = std::log2(pitch) * 6.0f; break;
    }
    return FMOD_OK;
}

FMOD_RESULT Event::getPitch(float* pitch, FMOD_EVENT_PITCHUNITS units)
{
    xFMOD_API_LOCK;
    xFMOD_INSTANCE(pEvent);
    if (!pitch)
        return FMOD_ERR_INVALID_PARAM;
    float const fTones = pEvent->m_fPitchTones;
    // The reverse of setPitch: 3 stored tones read as 0.5 octaves, 6 semitones or a ratio of about
    // 1.41.
    switch (units)
    {
    case FMOD_EVENT_PITCHUNITS_OCTAVES: *pitch = fTones / 6.0f; break;
    case FMOD_EVENT_PITCHUNITS_SEMITONES: *pitch = fTones * 2.0f; break;
    case FMOD_EVENT_PITCHUNITS_TONES: *pitch = fTones; break;
    case FMOD_EVENT_PITCHUNITS_RAW: *pitch = std::exp2(fTones / 6.0f); break;
    }
    return FMOD_OK;
}

FMOD_RESULT Event::getNumParameters(int* numparameters)
{
    xFMOD_API_LOCK;
    // Looked up without the instance test, so descriptions can be asked too; the same holds for
    // the other query methods below.
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (!numparameters)
        return FMOD_ERR_INVALID_PARAM;
    *numparameters = int(pEvent->m_vParams.size());
    return FMOD_OK;
}

FMOD_RESULT Event::getParameter(const char* name, EventParameter** parameter)
{
    xFMOD_API_LOCK;
    Clear(parameter);
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (!name || !parameter)
        return FMOD_ERR_INVALID_PARAM;
    for (xSEventParam const& rParam : pEvent->m_vParams)
        if (rParam.m_sName == name)
        {
            *parameter = static_cast<EventParameter*>(rParam.m_pHandle);
            return FMOD_OK;
        }
    return FMOD_ERR_EVENT_NOTFOUND;
}

FMOD_RESULT Event::getParameterByIndex(int index, EventParameter** parameter)
{
    xFMOD_API_LOCK;
    Clear(parameter);
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (!parameter || index < 0 || size_t(index) >= pEvent->m_vParams.size())
        return FMOD_ERR_INVALID_PARAM;
    *parameter = static_cast<EventParameter*>(pEvent->m_vParams[size_t(index)].m_pHandle);
    return FMOD_OK;
}

FMOD_RESULT Event::getInfo(int* index, char** name, FMOD_EVENT_INFO* info)
{
    xFMOD_API_LOCK;
    Clear(name);
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (index)
        *index = 0;
    // Points into the record, so the name is good only while the event exists and must not be
    // freed.
    if (name)
        *name = pEvent->m_sName.data();
    if (info)
    {
        info->lengthms = pEvent->m_iLengthMs;
        info->projectid = pEvent->m_uId;
        if (info->guid)
            *info->guid = pEvent->m_oGuid;
        // maxwavebanks is the room on entry and the number answered on return: with 3 banks and
        // room for 2, two are filled and 2 comes back. A negative room answers 0, and without an
        // array the number is still given.
        int const iBanks = int(pEvent->m_vBanks.size()) < info->maxwavebanks ? int(pEvent->m_vBanks.size())
                                                                              : info->maxwavebanks;
        for (int i = 0; i < iBanks && info->wavebankinfo; ++i)
            info->wavebankinfo[i].name = pEvent->m_vBanks[size_t(i)].c_str();
        info->maxwavebanks = iBanks < 0 ? 0 : iBanks;
    }
    return FMOD_OK;
}

FMOD_RESULT Event::getParentGroup(EventGroup** group)
{
    xFMOD_API_LOCK;
    Clear(group);
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (group)
        *group = static_cast<EventGroup*>(pEvent->m_pParent->m_pHandle);
    return FMOD_OK;
}

FMOD_RESULT Event::getPropertyByIndex(int propertyindex, void* value, bool)
{
    xFMOD_API_LOCK;
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (!value)
        return FMOD_ERR_INVALID_PARAM;
    // The property decides the type behind the pointer: int for the mode, unsigned for the
    // rolloff, float for the distances. The caller has to pass the matching one.
    switch (propertyindex)
    {
    case FMOD_EVENTPROPERTY_MODE: *static_cast<int*>(value) = pEvent->m_iMode; return FMOD_OK;
    case FMOD_EVENTPROPERTY_3D_ROLLOFF: *static_cast<unsigned*>(value) = pEvent->m_uRolloff; return FMOD_OK;
    case FMOD_EVENTPROPERTY_3D_MINDISTANCE: *static_cast<float*>(value) = pEvent->m_fMin; return FMOD_OK;
    case FMOD_EVENTPROPERTY_3D_MAXDISTANCE: *static_cast<float*>(value) = pEvent->m_fMax; return FMOD_OK;
    default: break;
    }
    xFMOD_LOG_ERROR("Event::getPropertyByIndex(%d): not supported", propertyindex);
    return FMOD_ERR_UNSUPPORTED;
}

FMOD_RESULT Event::setPropertyByIndex(int propertyindex, void* value, bool)
{
    xFMOD_API_LOCK;
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (!value)
        return FMOD_ERR_INVALID_PARAM;
    // Values are stored unchecked. On a description they affect instances made later, and mode and
    // rolloff shape the sound only if it has not been tried yet; on an instance, the distances
    // apply from the next update.
    switch (propertyindex)
    {
    case FMOD_EVENTPROPERTY_MODE: pEvent->m_iMode = *static_cast<int*>(value); return FMOD_OK;
    case FMOD_EVENTPROPERTY_3D_ROLLOFF: pEvent->m_uRolloff = *static_cast<unsigned*>(value); return FMOD_OK;
    case FMOD_EVENTPROPERTY_3D_MINDISTANCE: pEvent->m_fMin = *static_cast<float*>(value); return FMOD_OK;
    case FMOD_EVENTPROPERTY_3D_MAXDISTANCE: pEvent->m_fMax = *static_cast<float*>(value); return FMOD_OK;
    default: break;
    }
    xFMOD_LOG_ERROR("Event::setPropertyByIndex(%d): not supported", propertyindex);
    return FMOD_ERR_UNSUPPORTED;
}

FMOD_RESULT Event::setUserData(void* userdata)
{
    xFMOD_API_LOCK;
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    // Separate from the pointer given to setCallback, which is the one the callback receives.
    pEvent->m_pUserData = userdata;
    return FMOD_OK;
}

FMOD_RESULT Event::getUserData(void** userdata)
{
    xFMOD_API_LOCK;
    Clear(userdata);
    xSProjEvent* const pEvent = FindEventRecord(this);
    if (!pEvent)
        return FMOD_ERR_INVALID_HANDLE;
    if (userdata)
        *userdata = pEvent->m_pUserData;
    return FMOD_OK;
}

#define xFMOD_PARAMETER(name)                                                                                     \
    xSEventParam* const name = ResolveAs<xSEventParam>(this, xEKind::EventParameter);                             \
    if (!name)                                                                                                    \
    return FMOD_ERR_INVALID_HANDLE

FMOD_RESULT EventParameter::getInfo(int* index, char** name)
{
    xFMOD_API_LOCK;
    Clear(name);
    xFMOD_PARAMETER(pParam);
    // The handle leads to an element of the owner's vector, so the distance from its start is the
    // index: 2 for the third parameter.
    if (index)
        *index = int(pParam - pParam->m_pEvent->m_vParams.data());
    if (name)
        *name = pParam->m_sName.data();
    return FMOD_OK;
}

FMOD_RESULT EventParameter::getRange(float* rangemin, float* rangemax)
{
    xFMOD_API_LOCK;
    xFMOD_PARAMETER(pParam);
    if (rangemin)
        *rangemin = pParam->m_fMin;
    if (rangemax)
        *rangemax = pParam->m_fMax;
    return FMOD_OK;
}

FMOD_RESULT EventParameter::setValue(float value)
{
    xFMOD_API_LOCK;
    xFMOD_PARAMETER(pParam);
    if (!std::isfinite(value))
        return FMOD_ERR_INVALID_PARAM;
    // std::clamp needs its lower bound first, so the range is put in order: for a minimum of 5 and
    // a maximum of 1, a value of 7 becomes 5.
    pParam->m_fValue = std::clamp(value, std::min(pParam->m_fMin, pParam->m_fMax), std::max(pParam->m_fMin, pParam->m_fMax));
    return FMOD_OK;
}

FMOD_RESULT EventParameter::getValue(float* value)
{
    xFMOD_API_LOCK;
    xFMOD_PARAMETER(pParam);
    if (!value)
        return FMOD_ERR_INVALID_PARAM;
    *value = pParam->m_fValue;
    return FMOD_OK;
}
} // namespace FMOD
