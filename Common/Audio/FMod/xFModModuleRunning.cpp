// The FMOD module while it runs: listener, volumes, language, drivers, groups,
// event categories, counts and memory, and the back end of sounds, instances
// and music.
#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/FMod/xFModGlue.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
// Runs the sound library for the rest of the audio code. Loading creates a library sound or
// stream, puts it in a default group and stores it in the object's back-end handle; playing starts
// a paused channel on it, sets the channel up, attaches a callback and then lets it sound. Later
// stop, position and volume calls find the channel through the instance or the music record.
// Default groups carry the global volumes, while the event system, when there is one, gets the
// listener, language and music volume separately. With m_bNoSound set, loads report success
// without creating anything.
constexpr char const* c_szTag = "xFModModule";

FMOD_VECTOR xToFMod(xCVec3 const& v) { return FMOD_VECTOR{v.m_fX, v.m_fY, v.m_fZ}; }

FMOD::Channel* xChannel(void* channel) { return static_cast<FMOD::Channel*>(channel); }
FMOD::SoundGroup* xGroup(void* group) { return static_cast<FMOD::SoundGroup*>(group); }
FMOD::Sound* xSoundOf(xCSound const& sound) { return static_cast<FMOD::Sound*>(sound.GetBackEndHandle()); }

// What the module keeps in a music's handle: the stream, its channel, a spare word.
struct xSFModMusicRecord
{
    FMOD::Sound* m_pStream = nullptr;
    // Must stay the second word, because the channel callback reads it by position. It is null
    // until _PlayMusic has started a channel, so stop, pause and volume do nothing before that.
    FMOD::Channel* m_pChannel = nullptr;
    void* m_pUnused = nullptr;
};
static_assert(sizeof(xSFModMusicRecord) == 3 * sizeof(void*), "the channel callback reads the second word");

// A music's handle points to this record and not to the library sound, so it must not be cast the
// way xSoundOf casts a sound's handle.
xSFModMusicRecord* xRecordOf(xCMusic const& music) { return static_cast<xSFModMusicRecord*>(music.GetBackEndHandle()); }

// Scales v to length 1: (0, 3, 4) has a squared length of 25, so a factor of 0.2 gives (0, 0.6,
// 0.8). A vector shorter than about 0.0017 becomes (0, 1, 0), which also keeps the division away
// from zero.
xCVec3 xNormalizedOrUnitY(xCVec3 const& v)
{
    float const fSquared = v.m_fX * v.m_fX + v.m_fY * v.m_fY + v.m_fZ * v.m_fZ;
    if (fSquared > 3e-6f)
    {
        float const fInv = 1.0f / std::sqrt(fSquared);
        return xCVec3(v.m_fX * fInv, v.m_fY * fInv, v.m_fZ * fInv);
    }
    return xCVec3(0.0f, 1.0f, 0.0f);
}

// The order of the operands matters: X cross Y gives (0, 0, 1), and swapping them flips the sign.
xCVec3 xCross(xCVec3 const& a, xCVec3 const& b)
{
    return xCVec3(a.m_fY * b.m_fZ - a.m_fZ * b.m_fY, a.m_fZ * b.m_fX - a.m_fX * b.m_fZ, a.m_fX * b.m_fY - a.m_fY * b.m_fX);
}
} // namespace

void xCFModModule::Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity)
{
    xCVec3 v3Up = up;
    // A non-zero dot product means that up leans towards at, so up is rebuilt at a right angle to
    // it. With at (0, 0, 1) and up (0, 1, 1) the dot is 1, right becomes (-1, 0, 0) and the new up
    // is (0, 1, 0). An up that is already perpendicular passes through as given, without being
    // normalised.
    if (at.m_fX * up.m_fX + at.m_fY * up.m_fY + at.m_fZ * up.m_fZ != 0.0f)
    {
        xCVec3 const v3Right = xNormalizedOrUnitY(xCross(at, up));
        v3Up = xNormalizedOrUnitY(xCross(v3Right, at));
    }
    // The base step comes before the no-sound test, so it receives the listener, with the
    // corrected up, even when nothing is audible.
    xIAudioModule::Set3dListenner(pos, at, v3Up, velocity);
    if (m_bNoSound)
        return;
    FMOD_VECTOR const oPos = xToFMod(pos);
    FMOD_VECTOR const oVel = xToFMod(velocity);
    FMOD_VECTOR const oAt = xToFMod(at);
    FMOD_VECTOR const oUp = xToFMod(v3Up);
    if (m_pSystem)
        m_pSystem->set3DListenerAttributes(0, &oPos, &oVel, &oAt, &oUp);
    if (m_pEventSystem)
        m_pEventSystem->set3DListenerAttributes(0, &oPos, &oVel, &oAt, &oUp);
}

void xCFModModule::SetGlobalSoundVolume(float volume)
{
    xIAudioModule::SetGlobalSoundVolume(volume);
    // The group scales the sounds that belong to it. A sound moved elsewhere by SetSoundGroup no
    // longer follows this volume.
    if (m_pDefaultSoundGroup)
        m_pDefaultSoundGroup->setVolume(volume);
}

void xCFModModule::SetGlobalMusicVolume(float volume)
{
    xIAudioModule::SetGlobalMusicVolume(volume);
    if (m_pDefaultMusicGroup)
        m_pDefaultMusicGroup->setVolume(volume);
    // The music system has a volume of its own, which the default music group does not reach.
    if (m_pEventSystem && m_pMusicSystem)
        m_pMusicSystem->setVolume(volume);
}

void xCFModModule::SetLanguage(xSLanguage::EType language)
{
    xIAudioModule::SetLanguage(language);
    if (!m_pEventSystem)
        return;
    // The module's language after the base step, so a refused language
    // leaves the event system as it was.
    char szCurrent[64] = {};
    m_pEventSystem->getLanguage(szCurrent);
    xCTStr<char> const& sWanted = xSLanguage::GetSymbol(m_eLanguage);
    // Stopping here when the language already matches avoids unloading and reloading the event
    // projects for nothing.
    if (sWanted.Equals(szCurrent))
        return;
    xCTVector<xIResource*> vProjects;
    // The order matters: the projects come out under the old language and go back in after the
    // switch, so that they load under the new one. vProjects carries the list from the first call
    // to the second.
    g_oFModEventProjectLibrary.UninstallUnloadAll(vProjects);
    m_pEventSystem->setLanguage(sWanted.Sz());
    g_oFModEventProjectLibrary.ReloadInstall(xCTBuffer<xIResource*>(vProjects.GetData(), vProjects.GetCount()));
}

// The two queries are independent, and a failed one leaves its fields as the caller set them.
// Clear stats beforehand if stale figures would matter.
void xCFModModule::GetMemoryStats(xCAudioMemoryStats& stats) const
{
    if (!m_pSystem)
        return;
    int iCurrent = 0, iMax = 0, iTotal = 0;
    if (m_pSystem->getSoundRAM(&iCurrent, &iMax, &iTotal) == FMOD_OK)
    {
        stats.m_u32SoundCurrentAlloced = xUInt32(iCurrent);
        stats.m_u32SoundMaxAlloced = xUInt32(iMax);
        stats.m_u32SoundTotal = xUInt32(iTotal);
    }
    if (FMOD_Memory_GetStats(&iCurrent, &iMax, 1) == FMOD_OK)
    {
        stats.m_u32CurrentAlloced = xUInt32(iCurrent);
        stats.m_u32MaxAlloced = xUInt32(iMax);
    }
}

// Returns 0 when there is no system. FindDriverIndexByName and GetDriverName rely on this: with a
// count of 0 they never reach their own use of m_pSystem.
unsigned xCFModModule::GetDriversCount() const
{
    int iCount = 0;
    if (!m_pSystem || m_pSystem->getNumDrivers(&iCount) != FMOD_OK || iCount < 0)
        return 0;
    return unsigned(iCount);
}

// Returns the first match when several drivers share a name, and -1 when none fits. A driver whose
// query fails is passed over.
int xCFModModule::FindDriverIndexByName(xCTStr<char> const& name) const
{
    unsigned const uCount = GetDriversCount();
    for (unsigned i = 0; i < uCount; ++i)
    {
        char szName[128] = {};
        if (m_pSystem->getDriverInfo(int(i), szName, int(sizeof(szName)), nullptr) == FMOD_OK && name.Equals(szName))
            return int(i);
    }
    return -1;
}

void xCFModModule::GetDriverName(unsigned index, xCTString<char>& name) const
{
    if (index >= GetDriversCount())
        return;
    char szName[128] = {};
    if (m_pSystem->getDriverInfo(int(index), szName, int(sizeof(szName)), nullptr) == FMOD_OK)
        name.AddStr(xCTStr<char>(szName));
}

// Use info only when this returns true: if the capabilities query fails, the name and its length
// have already been written but the remaining fields have not. The index is left to the library to
// check.
bool xCFModModule::GetDriverInfo(unsigned index, xCFModDriverInfo& info) const
{
    if (!m_pSystem)
        return false;
    FMOD_GUID oGuid{};
    if (m_pSystem->getDriverInfo(int(index), info.m_szName, int(sizeof(info.m_szName)), &oGuid) != FMOD_OK)
        return false;
    // Forces a terminator into the last byte, so that strlen on the next line cannot run past the
    // array.
    info.m_szName[sizeof(info.m_szName) - 1] = 0;
    info.m_u32NameLength = xUInt32(std::strlen(info.m_szName));
    FMOD_CAPS uCaps = 0;
    FMOD_SPEAKERMODE eMode = FMOD_SPEAKERMODE_STEREO;
    if (m_pSystem->getDriverCaps(int(index), &uCaps, nullptr, &eMode) != FMOD_OK)
        return false;
    info.m_u32GuidData1 = oGuid.Data1;
    info.m_u16GuidData2 = oGuid.Data2;
    info.m_u16GuidData3 = oGuid.Data3;
    std::memcpy(info.m_au8GuidData4, oGuid.Data4, sizeof(info.m_au8GuidData4));
    info.m_u32Caps = uCaps;
    info.m_i32SpeakerMode = int(eMode);
    return true;
}

// Folds no system, a failed query and a negative driver number into a single answer, -1.
int xCFModModule::GetCurrentDriver() const
{
    int iDriver = -1;
    if (!m_pSystem || m_pSystem->getDriver(&iDriver) != FMOD_OK || iDriver < 0)
        return -1;
    return iDriver;
}

bool xCFModModule::SetCurrentDriver(unsigned index)
{
    return m_pSystem && xFMod::ToStatus(m_pSystem->setDriver(int(index)));
}

// Returns null in no-sound mode or on failure, and callers may pass that null on: the group counts
// then answer -1, the volume answers 0 and the setters do nothing. The module also notes each new
// group in m_vpGroups.
void* xCFModModule::CreateGroup()
{
    if (m_bNoSound || !m_pSystem)
        return nullptr;
    FMOD::SoundGroup* pGroup = nullptr;
    if (m_pSystem->createSoundGroup(nullptr, &pGroup) != FMOD_OK || !pGroup)
        return nullptr;
    m_vpGroups.AddCopy(pGroup);
    return pGroup;
}

// -1 means that no count could be had, which keeps it apart from 0, an empty group. The playing
// and max-audible counts below follow the same rule.
int xCFModModule::GetGroupSoundsCount(void* group) const
{
    int iCount = 0;
    if (!group || m_bNoSound || xGroup(group)->getNumSounds(&iCount) != FMOD_OK)
        return -1;
    return iCount;
}

int xCFModModule::GetGroupPlayingCount(void* group) const
{
    int iCount = 0;
    if (!group || m_bNoSound || xGroup(group)->getNumPlaying(&iCount) != FMOD_OK)
        return -1;
    return iCount;
}

int xCFModModule::GetGroupMaxAudibleCount(void* group) const
{
    int iCount = 0;
    if (!group || m_bNoSound || xGroup(group)->getMaxAudible(&iCount) != FMOD_OK)
        return -1;
    return iCount;
}

// Has two distinct failure values: 0 for a null group or no-sound mode, and -FLT_MAX when the
// library refuses the query. Test for the latter before using the result in arithmetic.
float xCFModModule::GetGroupVolume(void* group) const
{
    if (!group || m_bNoSound)
        return 0.0f;
    float fVolume = 0.0f;
    return xGroup(group)->getVolume(&fVolume) == FMOD_OK ? fVolume : -FLT_MAX;
}

void xCFModModule::SetGroupVolume(void* group, float volume)
{
    if (group && !m_bNoSound)
        xGroup(group)->setVolume(volume);
}

// A library sound belongs to one group at a time, so this takes it out of the default group and
// away from the global sound volume.
void xCFModModule::SetSoundGroup(xCSound& sound, void* group)
{
    if (group && !m_bNoSound && xSoundOf(sound))
        xSoundOf(sound)->setSoundGroup(xGroup(group));
}

void xCFModModule::SetMusicGroup(xCMusic& music, void* group)
{
    if (!group || m_bNoSound)
        return;
    if (xSFModMusicRecord* const pRecord = xRecordOf(music); pRecord && pRecord->m_pStream)
        pRecord->m_pStream->setSoundGroup(xGroup(group));
}

int xCFModModule::GetEventCategoriesCount() const
{
    int iCount = 0;
    if (m_bNoSound || !m_pEventSystem || m_pEventSystem->getNumCategories(&iCount) != FMOD_OK)
        return 0;
    return iCount;
}

FMOD::EventCategory* xCFModModule::GetMasterEventCategory() const
{
    FMOD::EventCategory* pCategory = nullptr;
    // Index -1 is the library's way to ask for the master category, the parent of the others.
    if (m_bNoSound || !m_pEventSystem || m_pEventSystem->getCategoryByIndex(-1, &pCategory) != FMOD_OK)
        return nullptr;
    return pCategory;
}

FMOD::EventCategory* xCFModModule::FindEventCategory(xCTStr<char> const& name) const
{
    FMOD::EventCategory* pCategory = nullptr;
    if (m_bNoSound || !m_pEventSystem || m_pEventSystem->getCategory(name.Sz(), &pCategory) != FMOD_OK)
        return nullptr;
    return pCategory;
}

// Takes a reference, so the result of FindEventCategory or GetMasterEventCategory must be tested
// for null before it gets here.
bool xCFModModule::SetEventCategoryVolume(FMOD::EventCategory& category, float volume) const
{
    return category.setVolume(volume) == FMOD_OK;
}

bool xCFModModule::SetEventCategoryPaused(FMOD::EventCategory& category, bool paused) const
{
    return category.setPaused(paused) == FMOD_OK;
}

FMOD::EventGroup* xCFModModule::FindEventGroup(xCTStr<char> const& name) const
{
    FMOD::EventGroup* pGroup = nullptr;
    // The false asks for the group alone, without loading the data of its events ahead of use.
    if (m_bNoSound || !m_pEventSystem || m_pEventSystem->getGroup(name.Sz(), false, &pGroup) != FMOD_OK)
        return nullptr;
    return pGroup;
}

void xCFModModule::SetGlobalReverbOff()
{
    if (!m_pEventSystem)
        return;
    // The initialiser is positional, so the values must keep the field order of
    // FMOD_REVERB_PROPERTIES.
    FMOD_REVERB_PROPERTIES const oOff = {0,     -1,    1.0f,   -10000, -10000, 0,      1.0f,  1.0f,  1.0f, -2602,
                                         0.007f, 200,  0.011f, 0.25f,  0.0f,   5000.0f, 250.0f, 0.0f, 0.0f, 0x33F};
    m_pEventSystem->setReverbProperties(&oOff);
}

// As in the two counts below, -1 stands for no system or a failed query, while 0 is a real count.
int xCFModModule::GetSystemChannelsPlaying() const
{
    int iCount = 0;
    return m_pSystem && m_pSystem->getChannelsPlaying(&iCount) == FMOD_OK ? iCount : -1;
}

int xCFModModule::GetSystemHardwareChannels() const
{
    int iCount = 0;
    return m_pSystem && m_pSystem->getHardwareChannels(&iCount) == FMOD_OK ? iCount : -1;
}

int xCFModModule::GetSystemSoftwareChannels() const
{
    int iCount = 0;
    return m_pSystem && m_pSystem->getSoftwareChannels(&iCount) == FMOD_OK ? iCount : -1;
}

bool xCFModModule::_LoadSound(xCSound& sound, xCTStr<char> const& path)
{
    // Reports success so that loading can carry on in silence. No handle is set and the sound is
    // not listed in m_vpSounds.
    if (m_bNoSound)
        return true;
    if (!m_pSystem || !m_pDefaultSoundGroup)
        return false;
    // A 2-D sound is a hardware one; a positional one loops or plays once.
    FMOD_MODE const uMode = sound.m_b2d ? (FMOD_HARDWARE | FMOD_2D)
                                        : (FMOD_3D | (sound.m_bLoop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF));
    FMOD::Sound* pSound = nullptr;
    if (FMOD_RESULT const eResult = m_pSystem->createSound(path.Sz(), uMode, nullptr, &pSound);
        eResult != FMOD_OK || !pSound)
    {
        xLog(xSLogLevel::Error, c_szTag, "the sound \"%s\" could not be made: %s", path.Sz(),
             xFMod::GetErrorText(eResult));
        return false;
    }
    pSound->setSoundGroup(m_pDefaultSoundGroup);
    // Linear roll-off takes the volume down in a straight line between the two distances: with a
    // minimum of 10 and a maximum of 50, a source 30 away is at half volume.
    pSound->setMode(FMOD_3D_LINEARROLLOFF);
    // The handle and the list entry are written only once creation has succeeded, so a failed load
    // leaves nothing to undo.
    sound.SetBackEndHandle(pSound);
    m_vpSounds.AddCopy(&sound);
    return true;
}

bool xCFModModule::_LoadSoundFromPcm(xCSound& sound, xCSoundPcmBuffer const& buffer)
{
    if (m_bNoSound)
        return true;
    if (!m_pSystem || !m_pDefaultSoundGroup)
        return false;
    // Raw samples carry no header, so the library learns their layout only from this structure. It
    // must start zeroed, and cbsize must be set, since the library checks the size before it reads
    // the rest.
    FMOD_CREATESOUNDEXINFO oInfo{};
    oInfo.cbsize = int(sizeof(oInfo));
    // The length is in bytes, not samples: one second of 16-bit stereo at 44100 Hz is 44100 * 2 *
    // 2 = 176400.
    oInfo.length = buffer.m_u32ByteLength;
    oInfo.numchannels = buffer.m_i32Channels;
    oInfo.defaultfrequency = buffer.m_i32SampleRate;
    oInfo.format = FMOD_SOUND_FORMAT_PCM16;
    FMOD::Sound* pSound = nullptr;
    // Nothing created is a failure, and no record is kept.
    if (m_pSystem->createSound(static_cast<char const*>(buffer.m_pData),
                               FMOD_OPENRAW | FMOD_OPENMEMORY | FMOD_HARDWARE | FMOD_2D, &oInfo, &pSound) != FMOD_OK ||
        !pSound)
        return false;
    pSound->setSoundGroup(m_pDefaultSoundGroup);
    pSound->setMode(FMOD_3D_INVERSEROLLOFF);
    sound.SetBackEndHandle(pSound);
    m_vpSounds.AddCopy(&sound);
    return true;
}

void xCFModModule::_UnloadSound(xCSound& sound)
{
    if (m_bNoSound)
        return;
    // The sound leaves the list before its library object is released. uMax means that it was not
    // listed, which is harmless, and clearing the handle at the end lets a second unload pass
    // without a second release.
    unsigned const uIndex = m_vpSounds.Find(&sound);
    if (uIndex != xCt::uMax)
        m_vpSounds.Remove(uIndex);
    if (FMOD::Sound* const pSound = xSoundOf(sound))
        pSound->release();
    sound.SetBackEndHandle(nullptr);
}

void xCFModModule::_SetSoundLoop(xCSound& sound, bool loop)
{
    // The library counts repeats after the first pass: -1 repeats without end and 0 plays once.
    // Before the sound is loaded there is no handle, and the call has no effect.
    if (FMOD::Sound* const pSound = xSoundOf(sound))
        pSound->setLoopCount(loop ? -1 : 0);
}

// Converts milliseconds to seconds, so 2500 gives 2.5. A result of 0 can also mean that the sound
// is not loaded or its length is unknown.
float xCFModModule::_ComputeSoundSecondsDuration(xCSound const& sound) const
{
    unsigned uLength = 0;
    FMOD::Sound* const pSound = xSoundOf(sound);
    if (!pSound || pSound->getLength(&uLength, FMOD_TIMEUNIT_MS) != FMOD_OK)
        return 0.0f;
    return float(uLength) * 0.001f;
}

// Prepares a channel and returns it still paused; the caller must unpause it. Both the 2-D and the
// 3-D paths go through here, and null means that nothing was started.
void* xCFModModule::_PlaySound(xCSoundInstance& instance, xCSoundHandle* handle)
{
    xCSound* const pSound = instance.GetSound();
    if (!m_pSystem || !pSound || !xSoundOf(*pSound))
        return nullptr;
    FMOD::Channel* pChannel = nullptr;
    // The true starts the channel paused, so no moment is heard with the wrong volume, pitch or
    // position.
    if (m_pSystem->playSound(FMOD_CHANNEL_FREE, xSoundOf(*pSound), true, &pChannel) != FMOD_OK || !pChannel)
        return nullptr;
    pChannel->setPriority(int(instance.GetPriority()));
    // The global sound volume acts through the "sound" group here.
    pChannel->setVolume(instance.GetVolume());
    FMOD_MODE uMode = 0;
    // The repeat count is passed on only for a sound whose mode loops. A count of 0xFFFFFFFF turns
    // into -1 as an int, which the library takes as endless.
    if (xSoundOf(*pSound)->getMode(&uMode) == FMOD_OK && (uMode & FMOD_LOOP_NORMAL))
        pChannel->setLoopCount(int(instance.GetLoopCount()));
    // Pitch is a factor on the sound's own default frequency: 44100 Hz at pitch 1.5 plays at 66150
    // Hz. Pitch 1 needs no change.
    if (instance.GetPitch() != 1.0f)
    {
        float fFrequency = 0.0f;
        if (xSoundOf(*pSound)->getDefaults(&fFrequency, nullptr, nullptr, nullptr) == FMOD_OK)
            pChannel->setFrequency(fFrequency * instance.GetPitch());
    }
    instance._SetChannel(pChannel);
    if (handle)
    {
        handle->m_pChannel = pChannel;
        handle->m_pModule = this;
    }
    // From here on the channel holds a bare pointer to the instance, which is why _StopSound and
    // _SoundInstanceDestroyed clear both the callback and the user data.
    pChannel->setCallback(&_xFModSoundChannelCb);
    pChannel->setUserData(&instance);
    return pChannel;
}

void* xCFModModule::_PlaySound2d(xCSoundInstance& instance, xCSoundHandle* handle)
{
    void* const pChannel = _PlaySound(instance, handle);
    if (pChannel)
        xChannel(pChannel)->setPaused(false);
    return pChannel;
}

void xCFModModule::_PlaySound2d(xCSoundInstance& instance)
{
    if (!m_bNoSound)
        _PlaySound2d(instance, nullptr);
}

void xCFModModule::_PlaySound3d(xC3dSoundInstance& instance)
{
    if (m_bNoSound)
        return;
    FMOD::Channel* const pChannel = xChannel(_PlaySound(instance, nullptr));
    if (!pChannel)
        return;
    // Position, distances and panning are set while the channel is still paused, so the sound is
    // in its place from its first sample.
    FMOD_VECTOR const oPos = xToFMod(instance.m_v3Position);
    FMOD_VECTOR const oVel = xToFMod(instance.m_v3Velocity);
    pChannel->set3DAttributes(&oPos, &oVel);
    pChannel->set3DMinMaxDistance(instance.m_fMinDistance, instance.m_fMaxDistance);
    pChannel->set3DPanLevel(1.0f);
    pChannel->set3DSpread(0.0f);
    pChannel->setPaused(false);
}

void xCFModModule::_StopSound(void* channel)
{
    if (!channel)
        return;
    // Detaching comes first because stop itself raises the library's end callback; a stop made
    // here therefore sends no end notice.
    xChannel(channel)->setCallback(nullptr);
    xChannel(channel)->setUserData(nullptr);
    xChannel(channel)->stop();
}

// True means that the request was taken, even if the instance had no channel; false is returned
// only in no-sound mode.
bool xCFModModule::_StopSound(xCSoundInstance& instance)
{
    if (m_bNoSound)
        return false;
    _StopSound(instance.GetChannel());
    return true;
}

// Cuts the ties to a dying instance without stopping its channel: the sound may play on, but the
// library no longer holds a pointer to the instance.
void xCFModModule::_SoundInstanceDestroyed(xCSoundInstance& instance)
{
    xCTNodeList<xISoundAnim>& rAnims = instance.GrabAnims();
    // Removing the first entry each time avoids stepping on from a node that has just been taken
    // out.
    while (xISoundAnim* const pAnim = rAnims.GetFirst())
        rAnims.Remove(*pAnim);
    if (FMOD::Channel* const pChannel = xChannel(instance.GetChannel()))
    {
        pChannel->setCallback(nullptr);
        pChannel->setUserData(nullptr);
    }
}

bool xCFModModule::_UpdateSoundPos(xCSoundInstance const& instance, xCVec3 const& position)
{
    if (m_bNoSound)
        return false;
    if (FMOD::Channel* const pChannel = xChannel(instance.GetChannel()))
    {
        FMOD_VECTOR const oPos = xToFMod(position);
        // The zero velocity replaces the one given by _PlaySound3d, so a sound moved this way has
        // no Doppler shift from its own motion.
        FMOD_VECTOR const oVel{0.0f, 0.0f, 0.0f};
        pChannel->set3DAttributes(&oPos, &oVel);
    }
    return true;
}

void xCFModModule::_UpdateSoundVolume(void* channel, float volume)
{
    if (channel)
        xChannel(channel)->setVolume(m_fGlobalSoundVolume * volume);
}

bool xCFModModule::_UpdateSoundVolume(xCSoundInstance const& instance, float volume)
{
    if (m_bNoSound)
        return false;
    _UpdateSoundVolume(instance.GetChannel(), volume);
    return true;
}

bool xCFModModule::_UpdateSoundRadius(xCSoundInstance const& instance, float minDistance, float maxDistance)
{
    if (m_bNoSound)
        return false;
    if (FMOD::Channel* const pChannel = xChannel(instance.GetChannel()))
        pChannel->set3DMinMaxDistance(minDistance, maxDistance);
    return true;
}

bool xCFModModule::_LoadMusic(xCMusic& music, xCTStr<char> const& path)
{
    if (m_bNoSound)
        return true;
    if (!m_pSystem || !m_pDefaultMusicGroup)
        return false;
    FMOD::Sound* pStream = nullptr;
    FMOD_MODE const uMode = FMOD_SOFTWARE | FMOD_2D | (music.m_bLoop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    // A stream that could not be made is a failed load, with no record kept.
    if (FMOD_RESULT const eResult = m_pSystem->createStream(path.Sz(), uMode, nullptr, &pStream);
        eResult != FMOD_OK || !pStream)
    {
        xLog(xSLogLevel::Error, c_szTag, "the music \"%s\" could not be made: %s", path.Sz(),
             xFMod::GetErrorText(eResult));
        return false;
    }
    pStream->setSoundGroup(m_pDefaultMusicGroup);
    unsigned uLength = 0;
    // If the library cannot tell the length, m_fDuration keeps its earlier value.
    if (pStream->getLength(&uLength, FMOD_TIMEUNIT_MS) == FMOD_OK)
        music.m_fDuration = float(uLength) * 0.001f;
    // The record is owned through the music's handle and is freed only by _UnloadMusic, so
    // overwriting the handle elsewhere would leak both the record and its stream.
    xSFModMusicRecord* const pRecord = new xSFModMusicRecord;
    pRecord->m_pStream = pStream;
    music.SetBackEndHandle(pRecord);
    m_vpMusics.AddCopy(&music);
    return true;
}

void xCFModModule::_UnloadMusic(xCMusic& music)
{
    if (m_bNoSound)
        return;
    unsigned const uIndex = m_vpMusics.Find(&music);
    if (uIndex != xCt::uMax)
        m_vpMusics.Remove(uIndex);
    xSFModMusicRecord* const pRecord = xRecordOf(music);
    // A music that never loaded, or is already unloaded, has no record and needs nothing more.
    if (!pRecord)
        return;
    if (pRecord->m_pChannel)
    {
        // The callback must not reach a music that is gone.
        pRecord->m_pChannel->setCallback(nullptr);
        pRecord->m_pChannel->setUserData(nullptr);
        pRecord->m_pChannel->stop();
    }
    if (pRecord->m_pStream)
        pRecord->m_pStream->release();
    music.SetBackEndHandle(nullptr);
    delete pRecord;
}

void xCFModModule::_PlayMusic(xCMusic& music)
{
    if (m_bNoSound || !m_pSystem)
        return;
    xSFModMusicRecord* const pRecord = xRecordOf(music);
    if (!pRecord || !pRecord->m_pStream)
        return;
    FMOD::Channel* pChannel = nullptr;
    if (m_pSystem->playSound(FMOD_CHANNEL_FREE, pRecord->m_pStream, true, &pChannel) != FMOD_OK || !pChannel)
        return;
    pChannel->setCallback(&_xFModMusicChannelCb);
    pChannel->setUserData(&music);
    // Priority 0 is the library's most important, so music is the last to lose its channel when
    // they run short.
    pChannel->setPriority(0);
    pChannel->setVolume(music.m_fVolume);
    pChannel->setPaused(false);
    pRecord->m_pChannel = pChannel;
}

void xCFModModule::_StopMusic(xCMusic& music)
{
    if (m_bNoSound)
        return;
    // Unlike _StopSound, this leaves the callback attached, so the library's end callback still
    // runs for the music.
    if (xSFModMusicRecord* const pRecord = xRecordOf(music); pRecord && pRecord->m_pChannel)
        pRecord->m_pChannel->stop();
}

void xCFModModule::_SetMusicPaused(xCMusic& music, bool paused)
{
    if (m_bNoSound)
        return;
    if (xSFModMusicRecord* const pRecord = xRecordOf(music); pRecord && pRecord->m_pChannel)
        pRecord->m_pChannel->setPaused(paused);
}

void xCFModModule::_SetMusicVolume(xCMusic& music, float volume)
{
    if (m_bNoSound)
        return;
    // Changes the current channel only. m_fVolume is not written here, and _PlayMusic starts the
    // next channel from that field.
    if (xSFModMusicRecord* const pRecord = xRecordOf(music); pRecord && pRecord->m_pChannel)
        pRecord->m_pChannel->setVolume(volume);
}
