// The event system's shell: it owns a low-level system, keeps its media path,
// language, music volume and reverb, and has the master category; its
// projects live in xFModEventProjects.cpp.
#include "xFModObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace xFModHost
{
namespace
{
// One limit for both language calls: setLanguage refuses a name that would not fit with its
// terminator, and getLanguage writes up to this many bytes. getLanguage takes no size, so the
// caller's buffer must hold 64 bytes.
constexpr size_t c_uLanguageBytes = 64;

// The pointer a caller holds is a handle from the slot table, not the address of a record, so it
// must be resolved before use. Null comes back for a stale handle or one of another kind.
xSEventSystem* FindEventSystem(FMOD::EventSystem const* handle)
{
    return ResolveAs<xSEventSystem>(handle, xEKind::EventSystem);
}

// Pitch is kept in tones.
float ToTones(float pitch, FMOD_EVENT_PITCHUNITS units)
{
    // An octave is 6 tones and a semitone half a tone, so 1 octave and 12 semitones are both
    // stored as 6.
    switch (units)
    {
    case FMOD_EVENT_PITCHUNITS_OCTAVES: return pitch * 6.0f;
    case FMOD_EVENT_PITCHUNITS_SEMITONES: return pitch * 0.5f;
    case FMOD_EVENT_PITCHUNITS_TONES: return pitch;
    case FMOD_EVENT_PITCHUNITS_RAW: break;
    }
    // A raw pitch is a frequency ratio: 2.0 gives log2(2) * 6 = 6 tones and 0.5 gives -6. Zero and
    // negative ratios have no logarithm and become 0 tones, which is unchanged pitch.
    return pitch > 0.0f ? std::log2(pitch) * 6.0f : 0.0f;
}

// The inverse of ToTones, except that a raw pitch of zero or less, stored as 0 tones, reads back
// as 1.0.
float FromTones(float tones, FMOD_EVENT_PITCHUNITS units)
{
    switch (units)
    {
    case FMOD_EVENT_PITCHUNITS_OCTAVES: return tones / 6.0f;
    case FMOD_EVENT_PITCHUNITS_SEMITONES: return tones * 2.0f;
    case FMOD_EVENT_PITCHUNITS_TONES: return tones;
    case FMOD_EVENT_PITCHUNITS_RAW: break;
    }
    // Back to a ratio: 6 tones give 2.0, 0 tones give 1.0 and -6 tones give 0.5.
    return std::exp2(tones / 6.0f);
}
} // namespace
} // namespace xFModHost

using namespace xFModHost;

extern "C" FMOD_RESULT FMOD_EventSystem_Create(FMOD::EventSystem** eventsystem)
{
    xFMOD_API_LOCK;
    if (!eventsystem)
        return FMOD_ERR_INVALID_PARAM;
    *eventsystem = nullptr;
    // Checked after the output is cleared and before anything is allocated, so this failure leaves
    // the caller a null pointer and nothing to free.
    if (TakeFault(xHost::xEFModFault::EventSystemCreate))
        return FMOD_ERR_MEMORY;
    // The low-level system comes first: if it can't be made, there is no record or handle to undo
    // yet.
    FMOD::System* pSystem = nullptr;
    if (FMOD_RESULT const eResult = FMOD::System_Create(&pSystem); eResult != FMOD_OK)
        return eResult;
    auto* pEvents = new xSEventSystem;
    pEvents->m_pSystem = pSystem;
    pEvents->m_sLanguage = "EN";
    // The master category and the music system are members of the record, so their handles point
    // inside it. The record must stay at this address, and release() has to free both handles
    // before deleting it.
    pEvents->m_oMaster.m_pHandle = MakeHandle(xEKind::Category, &pEvents->m_oMaster);
    pEvents->m_oMusic.m_pHandle = MakeHandle(xEKind::MusicSystem, &pEvents->m_oMusic);
    pEvents->m_pHandle = MakeHandle(xEKind::EventSystem, pEvents);
    GetHost().m_vEventSystems.push_back(pEvents);
    *eventsystem = static_cast<FMOD::EventSystem*>(pEvents->m_pHandle);
    return FMOD_OK;
}

// Inside these methods "this" is a handle value, so no member may be read through it; work goes
// through the record declared here. The macro expands to several statements, including a return
// from the calling method, so it can't be the body of an unbraced if.
#define xFMOD_EVENTS(name)                                                                                        \
    xSEventSystem* name = FindEventSystem(this);                                                                  \
    if (!name)                                                                                                    \
    return FMOD_ERR_INVALID_HANDLE

namespace FMOD
{
// The event flags are ignored. A failed init leaves m_bInitialised as it was.
FMOD_RESULT EventSystem::init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata, FMOD_EVENT_INITFLAGS)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    FMOD_RESULT const eResult = pEvents->m_pSystem->init(maxchannels, flags, extradriverdata);
    if (eResult == FMOD_OK)
        pEvents->m_bInitialised = true;
    return eResult;
}

FMOD_RESULT EventSystem::release()
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    // Callbacks are delivered from within update(), which still uses the record afterwards, so
    // deleting it from a callback would pull it from under that call.
    if (pEvents->m_bDelivering)
    {
        xFMOD_LOG_ERROR("EventSystem::release from an event callback is not supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    // Projects go while the record and its low-level system still exist, since freeing them stops
    // their playing instances.
    ReleaseProjects(*pEvents);
    for (auto& rCategory : pEvents->m_vCategories)
        FreeHandle(rCategory.second->m_pHandle);
    pEvents->m_pSystem->release();
    // With the handles freed before the delete, a later call on one fails to resolve instead of
    // reaching freed memory.
    FreeHandle(pEvents->m_oMaster.m_pHandle);
    FreeHandle(pEvents->m_oMusic.m_pHandle);
    FreeHandle(pEvents->m_pHandle);
    std::vector<xSEventSystem*>& vEventSystems = GetHost().m_vEventSystems;
    vEventSystems.erase(std::remove(vEventSystems.begin(), vEventSystems.end(), pEvents), vEventSystems.end());
    delete pEvents;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::update()
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (pEvents->m_bDelivering)
    {
        xFMOD_LOG_ERROR("EventSystem::update from an event callback is not supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    // The order matters: the event state is prepared before the low-level update runs, ended
    // events are collected after it, and callbacks come last, when that work is done. The last two
    // steps run even if the low-level update failed, and its result is what the caller gets.
    PrepareEventMix(*pEvents);
    FMOD_RESULT const eResult = pEvents->m_pSystem->update();
    CollectEventEnds(*pEvents);
    DeliverEventCallbacks(*pEvents);
    return eResult;
}

FMOD_RESULT EventSystem::unload()
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (pEvents->m_bDelivering)
    {
        xFMOD_LOG_ERROR("EventSystem::unload from an event callback is not supported");
        return FMOD_ERR_UNSUPPORTED;
    }
    // Unlike release(), this keeps the event system, its handle and settings such as the language
    // and media path.
    ReleaseProjects(*pEvents);
    return FMOD_OK;
}

// The low-level system handed out still belongs to the event system, and release() releases it
// too.
FMOD_RESULT EventSystem::getSystemObject(System** system)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    if (TakeFault(xHost::xEFModFault::GetSystemObject))
    {
        *system = nullptr;
        return FMOD_ERR_INTERNAL;
    }
    *system = pEvents->m_pSystem;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getMusicSystem(MusicSystem** musicsystem)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!musicsystem)
        return FMOD_ERR_INVALID_PARAM;
    *musicsystem = static_cast<MusicSystem*>(pEvents->m_oMusic.m_pHandle);
    return FMOD_OK;
}

FMOD_RESULT EventSystem::setMediaPath(const char* path)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    // A null path clears the stored one.
    pEvents->m_sMediaPath = path ? path : "";
    return FMOD_OK;
}

FMOD_RESULT EventSystem::setLanguage(const char* language)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    // A name of 63 characters is taken and one of 64 is refused rather than cut short; the earlier
    // language then stays.
    if (!language || std::strlen(language) >= c_uLanguageBytes)
        return FMOD_ERR_INVALID_PARAM;
    pEvents->m_sLanguage = language;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getLanguage(char* language)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!language)
        return FMOD_ERR_INVALID_PARAM;
    std::snprintf(language, c_uLanguageBytes, "%s", pEvents->m_sLanguage.c_str());
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getNumCategories(int* numcategories)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!numcategories)
        return FMOD_ERR_INVALID_PARAM;
    // The categories below the master come with projects.
    *numcategories = static_cast<int>(pEvents->m_vCategories.size());
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getCategoryByIndex(int index, EventCategory** category)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!category)
        return FMOD_ERR_INVALID_PARAM;
    *category = nullptr;
    // The index -1 stands for the master category, which getNumCategories leaves out of its count.
    if (index != -1)
        return FMOD_ERR_INVALID_PARAM;
    *category = static_cast<EventCategory*>(pEvents->m_oMaster.m_pHandle);
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getCategory(const char* name, EventCategory** category)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!category || !name)
        return FMOD_ERR_INVALID_PARAM;
    *category = nullptr;
    // The master is tested before the project categories, so one of them also called "master"
    // would not be found here. Names must match exactly, including case.
    if (std::strcmp(name, "master") == 0)
    {
        *category = static_cast<EventCategory*>(pEvents->m_oMaster.m_pHandle);
        return FMOD_OK;
    }
    for (auto const& rCategory : pEvents->m_vCategories)
        if (rCategory.first == name)
        {
            *category = static_cast<EventCategory*>(rCategory.second->m_pHandle);
            return FMOD_OK;
        }
    return FMOD_ERR_EVENT_NOTFOUND;
}

FMOD_RESULT EventSystem::setReverbProperties(const FMOD_REVERB_PROPERTIES* prop)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!prop)
        return FMOD_ERR_INVALID_PARAM;
    // The properties are copied into the record for getReverbProperties; this call passes nothing
    // to the low-level system.
    pEvents->m_oReverb = *prop;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::getReverbProperties(FMOD_REVERB_PROPERTIES* prop)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    if (!prop)
        return FMOD_ERR_INVALID_PARAM;
    *prop = pEvents->m_oReverb;
    return FMOD_OK;
}

FMOD_RESULT EventSystem::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                                 const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    xFMOD_API_LOCK;
    xFMOD_EVENTS(pEvents);
    return pEvents->m_pSystem->set3DListenerAttributes(listener, pos, vel, forward, up);
}

FMOD_RESULT MusicSystem::setVolume(float volume)
{
    xFMOD_API_LOCK;
    auto* pMusic = ResolveAs<xSMusicSystem>(this, xEKind::MusicSystem);
    if (!pMusic)
        return FMOD_ERR_INVALID_HANDLE;
    // NaN has to be refused here because std::clamp would let it through. Infinities are refused
    // too, while finite values are clamped: 1.5 becomes 1.0.
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    pMusic->m_fVolume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT MusicSystem::getVolume(float* volume)
{
    xFMOD_API_LOCK;
    auto* pMusic = ResolveAs<xSMusicSystem>(this, xEKind::MusicSystem);
    if (!pMusic)
        return FMOD_ERR_INVALID_HANDLE;
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    *volume = pMusic->m_fVolume;
    return FMOD_OK;
}

// Counts the call before resolving the handle, so calls on stale handles count as well. It
// declares two names: pCategoryRecord, which setPaused and stopAllEvents also use, and a reference
// to the record's state, so writes through it change the category itself.
#define xFMOD_CATEGORY(name)                                                                                      \
    ++GetHost().m_uCategoryCalls;                                                                                 \
    xSCategory* pCategoryRecord = ResolveAs<xSCategory>(this, xEKind::Category);                                  \
    if (!pCategoryRecord)                                                                                         \
        return FMOD_ERR_INVALID_HANDLE;                                                                           \
    xHost::xSFModCategory& name = pCategoryRecord->m_oState

FMOD_RESULT EventCategory::setVolume(float volume)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    // Finite values outside 0 to 1 are pulled to the nearer end; a non-finite one has already
    // returned, leaving the old volume.
    oState.m_fVolume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT EventCategory::getVolume(float* volume)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    *volume = oState.m_fVolume;
    return FMOD_OK;
}

FMOD_RESULT EventCategory::setPitch(float pitch, FMOD_EVENT_PITCHUNITS units)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    if (!std::isfinite(pitch))
        return FMOD_ERR_INVALID_PARAM;
    // Stored in tones whatever the unit, so it can be read back in another: 1 octave is kept as 6
    // tones and reads as 12 semitones.
    oState.m_fPitchTones = ToTones(pitch, units);
    return FMOD_OK;
}

FMOD_RESULT EventCategory::getPitch(float* pitch, FMOD_EVENT_PITCHUNITS units)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    if (!pitch)
        return FMOD_ERR_INVALID_PARAM;
    *pitch = FromTones(oState.m_fPitchTones, units);
    return FMOD_OK;
}

FMOD_RESULT EventCategory::setMute(bool mute)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    // Sets only the flag; unlike setPaused, it doesn't run PrepareEventMix itself.
    oState.m_bMute = mute;
    return FMOD_OK;
}

FMOD_RESULT EventCategory::getMute(bool* mute)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    if (!mute)
        return FMOD_ERR_INVALID_PARAM;
    *mute = oState.m_bMute;
    return FMOD_OK;
}

FMOD_RESULT EventCategory::setPaused(bool paused)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    // Heard at once, without waiting for an update: a pause that lasts while
    // the game runs none (the activity's) is silent on the mixing thread.
    bool const bChanged = oState.m_bPaused != paused;
    oState.m_bPaused = paused;
    // Setting the state it already has doesn't prepare the mix again. If no event system owns the
    // category, the flag is still stored and the call succeeds.
    if (bChanged)
        if (xSEventSystem* const pEvents = FindCategoryOwner(*pCategoryRecord))
            PrepareEventMix(*pEvents);
    return FMOD_OK;
}

FMOD_RESULT EventCategory::getPaused(bool* paused)
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    *paused = oState.m_bPaused;
    return FMOD_OK;
}

FMOD_RESULT EventCategory::stopAllEvents()
{
    xFMOD_API_LOCK;
    xFMOD_CATEGORY(oState);
    // Counted before the owner is looked up, so the request shows in the state even when there is
    // no owner and nothing to stop.
    ++oState.m_uStopAllEvents;
    if (xSEventSystem* const pEvents = FindCategoryOwner(*pCategoryRecord))
        StopCategoryEvents(*pEvents, *pCategoryRecord);
    return FMOD_OK;
}
} // namespace FMOD
