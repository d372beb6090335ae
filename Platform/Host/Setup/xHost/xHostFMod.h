// The host's side of the sound library stand-in, for the launcher and tests:
// the clock, the output (silent, a WAV capture, the sound server), the
// drivers and version it reports, one-shot faults, and what can be read back
// of the last system made (channels, groups, listener, compressor, the event
// system's master category, reverb, language, media path, file counts).
#pragma once

#include <fmod.h>

#include <string>
#include <vector>

namespace xHost
{
// Seconds each System::update mixes, the same on every run (tests and
// captures on the game's time). 0, the default, is the real clock: each
// system's mixing thread mixes a block of its DSP buffer length (1024 frames)
// whenever the output has played one, whether or not updates come, as a
// device does; updates then only run the callbacks and read streams ahead.
// Read at every block and update, so it may change while a system lives.
void SetFModClockStep(double seconds);

// Read when a system is initialised. An empty path captures nothing; the
// capture is a 48 kHz stereo float WAV file, complete once the system closes.
void SetFModCapture(std::string const& path);
// Plays through the sound server (PulseAudio). With no server answering,
// one line is logged and the run goes on silently.
void SetFModPlayback(bool play);
bool IsFModPlaybackOn();

struct xSFModDriver
{
    std::string m_sName;
    FMOD_CAPS m_uCaps = 0;
    FMOD_SPEAKERMODE m_eSpeakerMode = FMOD_SPEAKERMODE_STEREO;
};
// The drivers systems report; an empty list reports none. Without a list set
// (or after ResetFModHost), one driver named after the output. Setting a list
// while a system lives tells it in its next update (device list changed).
void SetFModDrivers(std::vector<xSFModDriver> const& drivers);
// The device is lost: the live systems' callbacks hear it in their next update.
void RaiseFModDeviceLost();
void SetFModVersion(unsigned version);

// Each fault acts on the next call it names, once.
enum class xEFModFault
{
    InitCreateBuffer,   // System::init answers FMOD_ERR_OUTPUT_CREATEBUFFER
    NoDriver,           // System::getNumDrivers reports 0
    CreateStream,       // System::createStream answers FMOD_ERR_FILE_BAD
    OldVersion,         // System::getVersion reports 0x44441
    FileRead,           // the next file read fails (FMOD_ERR_FILE_BAD)
    NoSoundFileLibrary, // the next decode finds no libsndfile (FMOD_ERR_UNSUPPORTED)
    InitNoDrivers,      // System::init (an event system's too) answers FMOD_ERR_OUTPUT_NODRIVERS
    EventSystemCreate,  // FMOD_EventSystem_Create answers FMOD_ERR_MEMORY, making nothing
    GetSystemObject,    // EventSystem::getSystemObject answers FMOD_ERR_INTERNAL and a null system
};
void InjectFModFault(xEFModFault fault);

// Back to the defaults: real-time clock, silent output, no driver list, the
// library's version, no faults, file counts zero.
void ResetFModHost();

struct xSFModFileCounts
{
    unsigned m_uOpens = 0;
    unsigned m_uCloses = 0;
    unsigned m_uReads = 0;
};
xSFModFileCounts GetFModFileCounts();
// The calls made on event categories since the last reset.
unsigned GetFModCategoryCalls();

struct xSFModChannelInfo
{
    void* m_pChannel = nullptr; // the FMOD::Channel handle
    void* m_pSound = nullptr;   // the FMOD::Sound handle
    float m_fVolume = 0.0f;
    float m_fFrequency = 0.0f;
    int m_iPriority = 0;
    int m_iLoopCount = 0;
    bool m_bPaused = false;
    FMOD_VECTOR m_v3Position{};
    FMOD_VECTOR m_v3Velocity{};
    float m_fMinDistance = 0.0f;
    float m_fMaxDistance = 0.0f;
    float m_fPanLevel = 0.0f;
    void* m_pUserData = nullptr;
};
struct xSFModGroupInfo
{
    void* m_pGroup = nullptr;
    std::string m_sName;
    float m_fVolume = 0.0f;
    int m_iSounds = 0;
    int m_iPlaying = 0;
};
struct xSFModListener
{
    FMOD_VECTOR m_v3Position{};
    FMOD_VECTOR m_v3Velocity{};
    FMOD_VECTOR m_v3Forward{};
    FMOD_VECTOR m_v3Up{};
};
struct xSFModCompressor
{
    bool m_bExists = false;
    bool m_bAdded = false; // joined the system's DSP network
    bool m_bBypass = false;
    bool m_bActive = false;
    float m_afParameters[4] = {};
};
struct xSFModCategory
{
    bool m_bExists = false;
    float m_fVolume = 0.0f;
    float m_fPitchTones = 0.0f;
    bool m_bMute = false;
    bool m_bPaused = false;
    unsigned m_uStopAllEvents = 0;
};
struct xSFModSystemInfo
{
    bool m_bExists = false;
    bool m_bInitialised = false;
    int m_iMaxChannels = 0;
    FMOD_INITFLAGS m_uInitFlags = 0;
    FMOD_OUTPUTTYPE m_eOutput = FMOD_OUTPUTTYPE_AUTODETECT;
    FMOD_SPEAKERMODE m_eSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_iDriver = 0;
    int m_iSoftwareRate = 0;
    FMOD_SOUND_FORMAT m_eSoftwareFormat = FMOD_SOUND_FORMAT_NONE;
    unsigned m_uSoftwareFormatSets = 0; // accepted setSoftwareFormat calls
    unsigned m_uDspBufferLength = 0;
    int m_iDspBuffers = 0;
    float m_afSettings3d[3] = {}; // Doppler scale, distance factor, roll-off scale
    bool m_bFileSystemInstalled = false;
    double m_dMixedSeconds = 0.0;
    bool m_bMasterChannelGroupPaused = false;
};

// Of the last system made that still exists.
xSFModSystemInfo GetFModSystem();
std::vector<xSFModChannelInfo> GetFModChannels();
std::vector<xSFModGroupInfo> GetFModGroups();
xSFModListener GetFModListener();
xSFModCompressor GetFModCompressor();
// Of the last event system made that still exists.
xSFModCategory GetFModMasterCategory();
FMOD_REVERB_PROPERTIES GetFModReverb();
std::string GetFModLanguage();
std::string GetFModMediaPath();
float GetFModMusicVolume();

// The loaded projects of the last event system: name, each bank with the
// language it was loaded in (empty for a bank that is not localised), the
// full names of the groups whose event data is loaded.
struct xSFModProjectInfo
{
    std::string m_sName;
    std::vector<std::pair<std::string, std::string>> m_vBanks;
    std::vector<std::string> m_vLoadedGroups;
    unsigned m_uSampleDataRequests = 0;  // loadSampleData calls
    unsigned m_uLastSampleDataNames = 0; // group names in the last one
};
std::vector<xSFModProjectInfo> GetFModProjects();
// The event instances of the last event system's projects, in the order they
// were made: state, what they were set, their parameters.
struct xSFModEventInfo
{
    void* m_pEvent = nullptr; // the FMOD::Event handle
    std::string m_sName;      // group path and event name
    int m_iState = 0;         // 0 ready, 1 playing, 2 fading out, 3 ended
    float m_fVolume = 0.0f;
    float m_fPitchTones = 0.0f;
    FMOD_VECTOR m_v3Position{};
    float m_fMinDistance = 0.0f;
    float m_fMaxDistance = 0.0f;
    void* m_pChannel = nullptr; // the FMOD::Channel it plays on, when it has a sound
    bool m_bHasCallback = false;
    void* m_pUserData = nullptr;
    std::vector<std::pair<std::string, float>> m_vParameters;
};
std::vector<xSFModEventInfo> GetFModEvents();
// Loads that succeeded and releases, since the last reset.
unsigned GetFModProjectLoads();
unsigned GetFModProjectReleases();
} // namespace xHost
