// Sounds and music: registration, the tag rules of their loads and the stored
// play state of music; everything that sounds goes through the audio module.
#include "Common/Audio/xSound.h"

#include "Common/Audio/xAudioModule.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"

// Implements the sound and music resources on top of the audio module. Requests go through one
// library per type; a load first settles the loop and 2-D settings and then hands the path to the
// module, and without a module it fails. Music also keeps its own play state, which is updated
// even when the back end cannot be told, while sounds keep none here.
xREGISTER_CLASS(xCSound);
xREGISTER_CLASS(xCMusic);

xCTStr<char> const g_oAudioLoopTag = "~L"_xs;
xCTStr<char> const g_oAudio2dTag = "~2D"_xs;

xCRscRequest const xCSound::Default2d(0x21);
xCRscRequest const xCSound::Default2dLoop(0x61);
// The looping 2-D request above combines the flags of the other two: 0x21 | 0x41 = 0x61.
xCRscRequest const xCSound::DefaultLoop(0x41);

namespace
{
xCTLibrary<xCSound>& xGetSoundLibrary()
{
    // Made on first use, so static initialisers of other units can request sounds before this
    // unit's own have run. It is never deleted, so it outlives any static object that still uses
    // it at exit.
    static xCTLibrary<xCSound>* const s_pOnce = new xCTLibrary<xCSound>();
    return *s_pOnce;
}

xCTLibrary<xCMusic>& xGetMusicLibrary()
{
    static xCTLibrary<xCMusic>* const s_pOnce = new xCTLibrary<xCMusic>();
    return *s_pOnce;
}

// A tag counts anywhere in the text, index 0 included: "door~L~2D" has "~L" at 4 and "~2D" at 6,
// so it matches both.
bool xHasTag(xCTStr<char> const& text, xCTStr<char> const& tag) { return text.FindFirstIndex(tag) >= 0; }
} // namespace

xCTLibrary<xCSound>& g_oSoundLibrary = xGetSoundLibrary();
xCTLibrary<xCMusic>& g_oMusicLibrary = xGetMusicLibrary();

void xCSound::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Sound"_xs).Icon(xIcons::Sound);
    xIResource::RegisterResourceFileExtensions(meta, "*.mp3;*.wav;*.ogg"_xs);
}

xCTResourcePtr<xCSound> xCSound::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCSound> pSound;
    // Goes through the function, not through g_oSoundLibrary, because that reference may not be
    // bound yet during static initialisation.
    xGetSoundLibrary()._RequestResource(reference, request, pSound.GrabBaseHandle(), nullptr);
    return pSound;
}

void xCSound::Play2d()
{
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    if (!pModule)
        return;
    // The instance is local, so the caller gets nothing with which to stop or move this play.
    xCSoundInstance oInstance(*this);
    pModule->_PlaySound2d(oInstance);
}

bool xCSound::FillWithPcmBuffer(xCSoundPcmBuffer const& buffer)
{
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    return pModule && pModule->_LoadSoundFromPcm(*this, buffer);
}

float xCSound::ComputeSecondsDuration() const
{
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    return pModule ? pModule->ComputeSoundSecondsDuration(*this) : 0.0f;
}

bool xCSound::_Load(xCTStr<char> const& tagged, xCTStr<char> const& path)
{
    xUInt32 const u32Flags = GetRequest().GetFlags();
    // Flag and tag are alternatives: a tag can switch looping or 2-D on, but a request without the
    // flag cannot switch a tagged sound back. Both members are set before _LoadSound, so the back
    // end can read them while loading.
    m_bLoop = (u32Flags & c_u32RequestLoop) != 0 || xHasTag(tagged, g_oAudioLoopTag);
    m_b2d = (u32Flags & c_u32Request2d) != 0 || xHasTag(tagged, g_oAudio2dTag);
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    return pModule && pModule->_LoadSound(*this, path);
}

bool xCSound::LoadFromEntry()
{
    xCArchiveEntry const& oEntry = GetArchiveEntry();
    return _Load(oEntry.GetResourceId(), oEntry.GetFilePath());
}

bool xCSound::LoadFromCooking(xCTStr<char> const& path) { return _Load(GetStreamId(), path); }

void xCSound::Unload()
{
    // A sound loaded as the default is not handed to the back end for unloading. The base Unload
    // runs in both cases, and last, so the back end still sees the resource as loaded.
    if (!IsLoadedDefault())
        if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
            pModule->_UnloadSound(*this);
    xIResource::Unload();
}

void xCMusic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Music"_xs);
    xIResource::RegisterResourceFileExtensions(meta, "*.ogg;*.wav;*.mp3"_xs);
}

xCTResourcePtr<xCMusic> xCMusic::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCMusic> pMusic;
    xGetMusicLibrary()._RequestResource(reference, request, pMusic.GrabBaseHandle(), nullptr);
    return pMusic;
}

void xCMusic::Play()
{
    // The state is stored whether or not the music is loaded, so m_bPlaying can be true before the
    // back end has been asked to play.
    m_bPlaying = true;
    m_bPaused = false;
    m_bFinished = false;
    if (IsLoaded())
        if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
            pModule->_PlayMusic(*this);
}

void xCMusic::SetPaused(bool paused)
{
    // Repeating the current state does not reach the back end. Pausing leaves m_bPlaying as it is.
    if (paused == m_bPaused)
        return;
    m_bPaused = paused;
    if (IsLoaded())
        if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
            pModule->_SetMusicPaused(*this, paused);
}

void xCMusic::SetVolume(float volume)
{
    // Unlike SetPaused, an equal value is still passed on. The global music volume is not applied
    // here.
    m_fVolume = volume;
    if (IsLoaded())
        if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
            pModule->_SetMusicVolume(*this, volume);
}

void xCMusic::Stop()
{
    // The back end is called before the flags change, so it still sees the state being ended.
    // m_bFinished is left alone; Play resets it.
    if (IsLoaded())
        if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
            pModule->_StopMusic(*this);
    m_bPlaying = false;
    m_bPaused = false;
}

void xCMusic::_Finished()
{
    // The callback runs before the flag is set, so it does not yet see this ending in m_bFinished.
    // It must leave the music alive, because a member is written afterwards.
    if (!m_oFinishedCallback.IsEmpty())
        m_oFinishedCallback(*this);
    m_bFinished = true;
}

bool xCMusic::LoadFromEntry()
{
    xCArchiveEntry const& oEntry = GetArchiveEntry();
    // Music takes looping from the tag alone; request flags are not consulted.
    m_bLoop = xHasTag(oEntry.GetResourceId(), g_oAudioLoopTag);
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    return pModule && pModule->_LoadMusic(*this, oEntry.GetFilePath());
}

bool xCMusic::LoadFromCooking(xCTStr<char> const& path)
{
    // Here the tag is sought in the path itself, which is also what the back end loads.
    m_bLoop = xHasTag(path, g_oAudioLoopTag);
    xIAudioModule* const pModule = xIAudioModule::GetInstance();
    return pModule && pModule->_LoadMusic(*this, path);
}

void xCMusic::Unload()
{
    // The same rule as for sounds: music loaded as the default skips the back end, and the base
    // Unload closes both cases.
    if (!IsLoadedDefault())
        if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
            pModule->_UnloadMusic(*this);
    xIResource::Unload();
}
