// The host's stand-in of the event system, as far as its shell: the system
// object it owns, media path, language, music volume, the master category and
// the reverb it is given; projects in this stand-in's readable format with
// their groups and events as descriptions. Playing events is not supported
// yet and fails loudly.
//
// Event projects in our readable format, under the ".fev" name,
// read through the installed file callbacks relative to the media path. One
// statement a line; "#" starts a comment; names hold no blanks and at most
// 127 bytes ("" is the empty name):
//
//   project NAME                      the project's name (first statement)
//   category PATH                     a category below "master", such as music/ambience
//                                     (its parents come with it)
//   reverb NAME                       a named reverb preset
//   bank NAME [localized]             a wave bank; a localised one belongs to the
//                                     language current at load (no bank data is read)
//   group NAME                        opens a group (inside a group: a sub-group,
//   end                               at most 64 deep) and closes it
//   event NAME KEY=VALUE ...          an event of the open group; keys:
//       id=N (project-wide, unique)   guid=32 hex digits   length=MS
//       mode=2d|3d   rolloff=inverse|linear|linearsquare|custom   min=F   max=F
//       category=PATH   banks=A,B (at most 4, declared banks)   sounds=FILE,...
//       loop=0|1   maxplaybacks=N   fadeout=MS
//   param NAME MIN MAX                a parameter of the event above it
//
// Anything else, a cut file (a group left open), a duplicate id, an
// undeclared bank or a sound that leaves the media path (absolute, or more
// ".." than folders) fails the load with a logged line naming the file and the
// line; a file of more than 4 MiB is not read. Events answer information and properties 14, 16, 17 and 18 (an
// instance keeps its own values). A playing instance takes its volume times
// those of its category and the category's parents, is silent while one of
// them is muted and holds while one is paused; stop(true) ends it at the next
// update, stop(false) after its fade-out. Callbacks run inside
// EventSystem::update from a snapshot: kind 4 (finished) after a natural end
// or a stop, kind 3 (stolen) to the oldest instance of an event started past
// its maximum playbacks, which then gets no kind 4. A callback may release
// its event and start others.
#pragma once

#include "fmod.hpp"

typedef unsigned int FMOD_EVENT_INITFLAGS;
typedef unsigned int FMOD_EVENT_MODE;

#define FMOD_EVENT_INIT_NORMAL 0x00000000
#define FMOD_EVENT_DEFAULT 0x00000000
#define FMOD_EVENT_INFOONLY 0x00000004

#define FMOD_EVENT_NONBLOCKING 0x00000001
#define FMOD_EVENT_RESOURCE_STREAMS_AND_SAMPLES 0

// Event property indices the engine reads and writes.
#define FMOD_EVENTPROPERTY_MODE 14
#define FMOD_EVENTPROPERTY_3D_ROLLOFF 16
#define FMOD_EVENTPROPERTY_3D_MINDISTANCE 17
#define FMOD_EVENTPROPERTY_3D_MAXDISTANCE 18

typedef unsigned int FMOD_EVENT_RESOURCE;

typedef struct FMOD_EVENT FMOD_EVENT;

// The kinds this stand-in delivers; others are never sent.
typedef enum
{
    FMOD_EVENT_CALLBACKTYPE_STOLEN = 3,
    FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED = 4
} FMOD_EVENT_CALLBACKTYPE;

typedef FMOD_RESULT (*FMOD_EVENT_CALLBACK)(FMOD_EVENT* event, FMOD_EVENT_CALLBACKTYPE type, void* param1,
                                           void* param2, void* userdata);

typedef struct
{
    const char* name;
    int streamrefcnt;
    int samplerefcnt;
    int numstreams;
    int maxstreams;
    int streamsinuse;
    unsigned int streammemory;
    unsigned int samplememory;
    int type;
} FMOD_EVENT_WAVEBANKINFO;

typedef struct
{
    int memoryused;
    int positionms;
    int lengthms;
    int channelsplaying;
    int instancesactive;
    int maxwavebanks;
    FMOD_EVENT_WAVEBANKINFO* wavebankinfo;
    unsigned int projectid;
    unsigned int systemid;
    float audibility;
    int numinstances;
    void** instances;
    FMOD_GUID* guid;
} FMOD_EVENT_INFO;

typedef struct
{
    int index;
    char* name;
    unsigned int numevents;
    unsigned int numgroups;
} FMOD_EVENT_PROJECTINFO;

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
class EventParameter;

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
    // The file is found through the file callbacks, relative to the media path.
    FMOD_RESULT load(const char* name_or_data, void* loadinfo, EventProject** project);
    // A preset a loaded project names; the stand-in gives every preset the
    // properties of no reverb.
    FMOD_RESULT getReverbPreset(const char* name, FMOD_REVERB_PROPERTIES* prop, int* index);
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

class EventProject
{
public:
    FMOD_RESULT release();
    FMOD_RESULT getInfo(FMOD_EVENT_PROJECTINFO* info);
    FMOD_RESULT getNumGroups(int* numgroups);
    FMOD_RESULT getGroupByIndex(int index, bool cacheevents, EventGroup** group);
    FMOD_RESULT getGroup(const char* name, bool cacheevents, EventGroup** group);
    FMOD_RESULT getEvent(const char* name, FMOD_EVENT_MODE mode, Event** event);
    FMOD_RESULT getEventByProjectID(unsigned int projectid, FMOD_EVENT_MODE mode, Event** event);
    FMOD_RESULT loadSampleData(int* eventid_array, int sizeof_eventid_array, char** groupname_array,
                               int sizeof_groupname_array, FMOD_EVENT_MODE eventmode);
};

class EventGroup
{
public:
    FMOD_RESULT getInfo(int* index, char** name);
    FMOD_RESULT getParentGroup(EventGroup** group);
    FMOD_RESULT getNumGroups(int* numgroups);
    FMOD_RESULT getGroupByIndex(int index, bool cacheevents, EventGroup** group);
    FMOD_RESULT getNumEvents(int* numevents);
    FMOD_RESULT getEventByIndex(int index, FMOD_EVENT_MODE mode, Event** event);
    FMOD_RESULT loadEventData(FMOD_EVENT_RESOURCE resource, FMOD_EVENT_MODE mode);
    FMOD_RESULT freeEventData(Event* event, bool waituntilready);
};

class Event
{
public:
    FMOD_RESULT start();
    FMOD_RESULT stop(bool immediate);
    FMOD_RESULT release(bool freeeventdata, bool waituntilready);
    FMOD_RESULT getInfo(int* index, char** name, FMOD_EVENT_INFO* info);
    FMOD_RESULT getParentGroup(EventGroup** group);
    FMOD_RESULT getPropertyByIndex(int propertyindex, void* value, bool this_instance);
    FMOD_RESULT setPropertyByIndex(int propertyindex, void* value, bool this_instance);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                const FMOD_VECTOR* orientation);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity, FMOD_VECTOR* orientation);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
    // Instances only; userdata is handed to the callback.
    FMOD_RESULT setCallback(FMOD_EVENT_CALLBACK callback, void* userdata);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPitch(float pitch, FMOD_EVENT_PITCHUNITS units);
    FMOD_RESULT getPitch(float* pitch, FMOD_EVENT_PITCHUNITS units);
    FMOD_RESULT getNumParameters(int* numparameters);
    FMOD_RESULT getParameter(const char* name, EventParameter** parameter);
    FMOD_RESULT getParameterByIndex(int index, EventParameter** parameter);
};

class EventParameter
{
public:
    FMOD_RESULT getInfo(int* index, char** name);
    FMOD_RESULT getRange(float* rangemin, float* rangemax);
    // Clamped to the range.
    FMOD_RESULT setValue(float value);
    FMOD_RESULT getValue(float* value);
};
} // namespace FMOD

extern "C" FMOD_RESULT FMOD_EventSystem_Create(FMOD::EventSystem** eventsystem);
