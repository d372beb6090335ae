// The host's stand-in of the event system, as far as its shell: the system
// object it owns, media path, language, music volume, the master category and
// the reverb it is given. Projects, groups and events are declared here and
// filled by later work; until then a project or group lookup fails loudly.
#pragma once

#include "fmod.hpp"

typedef unsigned int FMOD_EVENT_INITFLAGS;
typedef unsigned int FMOD_EVENT_MODE;

#define FMOD_EVENT_INIT_NORMAL 0x00000000
#define FMOD_EVENT_DEFAULT 0x00000000
#define FMOD_EVENT_INFOONLY 0x00000004

typedef enum
{
    FMOD_EVENT_PITCHUNITS_RAW = 0,
    FMOD_EVENT_PITCHUNITS_OCTAVES = 1,
    FMOD_EVENT_PITCHUNITS_SEMITONES = 2,
    FMOD_EVENT_PITCHUNITS_TONES = 3
} FMOD_EVENT_PITCHUNITS;

namespace FMOD
{
class EventSystem;
class EventCategory;
class MusicSystem;
class EventProject;
class EventGroup;
class Event;

class EventSystem
{
public:
    FMOD_RESULT init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata,
                     FMOD_EVENT_INITFLAGS eventflags);
    FMOD_RESULT release();
    FMOD_RESULT update();
    FMOD_RESULT unload();
    FMOD_RESULT getSystemObject(System** system);
    FMOD_RESULT getMusicSystem(MusicSystem** musicsystem);
    FMOD_RESULT setMediaPath(const char* path);
    FMOD_RESULT setLanguage(const char* language);
    // At most 64 bytes with the terminating zero.
    FMOD_RESULT getLanguage(char* language);
    FMOD_RESULT getNumCategories(int* numcategories);
    // -1: the master category.
    FMOD_RESULT getCategoryByIndex(int index, EventCategory** category);
    FMOD_RESULT getCategory(const char* name, EventCategory** category);
    FMOD_RESULT getGroup(const char* name, bool cacheevents, EventGroup** group);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_PROPERTIES* prop);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_PROPERTIES* prop);
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
};

class MusicSystem
{
public:
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
};

// Categories act on events only: plain channels are never touched by them.
class EventCategory
{
public:
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPitch(float pitch, FMOD_EVENT_PITCHUNITS units);
    FMOD_RESULT getPitch(float* pitch, FMOD_EVENT_PITCHUNITS units);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT stopAllEvents();
};
} // namespace FMOD

extern "C" FMOD_RESULT FMOD_EventSystem_Create(FMOD::EventSystem** eventsystem);
