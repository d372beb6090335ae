// The audio module's own behaviour: the silent switch, the voice language and
// its system listener, the stored listener and volumes, the entry points.
#include "Common/Audio/xAudioModule.h"

#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Streams/xConfigFile.h"

// Holds the state shared by audio back ends and stands between callers and the back end's
// operations. InitializeModule sets the language and the silent switch and then starts listening
// for system language changes; TerminateModule undoes the listening. The four public entry points
// at the end test the silent switch before they forward to an underscore operation. Most of those
// operations have do-nothing defaults here, which a back end overrides.
xREGISTER_CLASS(xIAudioModule);

namespace
{
void _xAudioSystemLanguageChangeNotifier(xCTStr<char> const& kind, xSLanguage::EType oldLanguage,
                                         xSLanguage::EType newLanguage)
{
    // A change of system language may arrive while no module exists; it is then ignored.
    if (xIAudioModule* const pModule = xIAudioModule::GetInstance())
        pModule->_OnSystemLanguageChanged(kind, oldLanguage, newLanguage);
}

// One shared notifier object serves both adding and removing, so that TerminateModule takes out
// what InitializeModule put in.
xTLocalKindNotifier const c_oLanguageNotifier(&_xAudioSystemLanguageChangeNotifier);

xCGlobalFunction const s_oLoadDefaultAudioModule(&_xLoadDefaultAudioModule, 8000, nullptr);
} // namespace

void _xLoadDefaultAudioModule(bool) {}

xIAudioModule::~xIAudioModule() = default;

xIMetaClass* xIAudioModule::GetMetaClass() const { return xCTRegisterClass<xIAudioModule>::ms_pMetaClass; }

xUInt32 xIAudioModule::GetClassId() const { return c_u32MetaClassId; }

void xIAudioModule::InitializeModule()
{
    m_eLanguage = xLocal::GetSystemLanguage();
    if (xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance())
        if (pCommandLine->Has("-nosound"_xs))
            m_bNoSound = true;
    // A non-zero "EnableSound" silences the module: device settings rely on
    // this reading, so it stays as it is.
    if (m_pConfigFile)
        m_pConfigFile->ReadBool("Debug", "EnableSound", m_bNoSound);
    // Added after m_eLanguage is set, because the listener compares the old system language with
    // it.
    xLocal::AddSystemLanguageChangeNotifier(c_oLanguageNotifier);
}

void xIAudioModule::TerminateModule()
{
    xLocal::RemoveSystemLanguageChangeNotifer(c_oLanguageNotifier);
    // After this SetLanguage refuses every change until the list is filled again.
    m_vLanguages.Clear();
}

void xIAudioModule::_OnSystemLanguageChanged(xCTStr<char> const&, xSLanguage::EType oldLanguage,
                                             xSLanguage::EType newLanguage)
{
    // With voices and system both in English, a switch of the system to German asks for German
    // voices. With French voices chosen by hand, the same switch changes nothing. The kind of
    // change is not looked at.
    if (oldLanguage == m_eLanguage)
        SetLanguage(newLanguage);
}

// Only the value is stored here; sounds already playing are not touched unless a back end
// overrides this.
void xIAudioModule::SetGlobalSoundVolume(float volume) { m_fGlobalSoundVolume = volume; }

void xIAudioModule::SetGlobalMusicVolume(float volume) { m_fGlobalMusicVolume = volume; }

void xIAudioModule::Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity)
{
    m_v3ListenerPos = pos;
    m_v3ListenerAt = at;
    m_v3ListenerUp = up;
    m_v3ListenerVel = velocity;
}

void xIAudioModule::SetLanguage(xSLanguage::EType language)
{
    if (language == m_eLanguage)
        return;
    // An unlisted language is dropped without a report, so a caller who needs to know must read
    // GetLanguage afterwards. With an empty list the language read in InitializeModule stays.
    for (xSLanguage::EType eListed : m_vLanguages)
        if (eListed == language)
        {
            m_eLanguage = language;
            return;
        }
}

void xIAudioModule::GetMemoryStats(xCAudioMemoryStats&) const {}

// These defaults report failure or zero, so a back end that lacks an operation is seen as not
// having done it: a sound whose _LoadSound is not overridden fails to load. The three operations
// on a bare channel pointer have no default and must be implemented.
float xIAudioModule::_ComputeSoundSecondsDuration(xCSound const&) const { return 0.0f; }
bool xIAudioModule::_StopSound(xCSoundInstance&) { return false; }
void xIAudioModule::_SoundInstanceDestroyed(xCSoundInstance&) {}
bool xIAudioModule::_UpdateSoundPos(xCSoundInstance const&, xCVec3 const&) { return false; }
bool xIAudioModule::_UpdateSoundVolume(xCSoundInstance const&, float) { return false; }
bool xIAudioModule::_UpdateSoundRadius(xCSoundInstance const&, float, float) { return false; }
bool xIAudioModule::_LoadSound(xCSound&, xCTStr<char> const&) { return false; }
bool xIAudioModule::_LoadSoundFromPcm(xCSound&, xCSoundPcmBuffer const&) { return false; }
void xIAudioModule::_UnloadSound(xCSound&) {}
void xIAudioModule::_PlaySound2d(xCSoundInstance&) {}
void xIAudioModule::_PlaySound3d(xC3dSoundInstance&) {}
void xIAudioModule::_SetSoundLoop(xCSound&, bool) {}
void xIAudioModule::_SetMusicLoop(xCMusic&, bool) {}
void xIAudioModule::_SetMusicPaused(xCMusic&, bool) {}
void xIAudioModule::_SetMusicVolume(xCMusic&, float) {}
bool xIAudioModule::_LoadMusic(xCMusic&, xCTStr<char> const&) { return false; }
void xIAudioModule::_UnloadMusic(xCMusic&) {}
void xIAudioModule::_PlayMusic(xCMusic&) {}
void xIAudioModule::_StopMusic(xCMusic&) {}

void* xIAudioModule::PlaySound2d(xCSoundInstance& instance, xCSoundHandle* handle)
{
    if (m_bNoSound)
        return nullptr;
    // The overload with a handle is the pure virtual one; the one-argument _PlaySound2d is a
    // separate operation.
    return _PlaySound2d(instance, handle);
}

void xIAudioModule::UpdateSoundVolume(void* channel, float volume)
{
    if (m_bNoSound)
        return;
    _UpdateSoundVolume(channel, volume);
}

void xIAudioModule::StopSound(xCSoundHandle& handle)
{
    if (m_bNoSound)
        return;
    // The first animation is fetched anew on each turn, since HandleStopped may change the list.
    // The animations must come from new, as they are deleted here.
    while (xISoundAnim* const pAnim = handle.m_oAnims.GetFirst())
    {
        pAnim->HandleStopped(handle);
        // Whatever HandleStopped did, the animation leaves the handle and the
        // per-frame signal before it is freed, so the loop always ends.
        pAnim->DetachFromHandle();
        delete pAnim;
    }
    // The channel is stopped last, so this call has not yet ended it when the animations are told.
    _StopSound(handle.m_pChannel);
}

float xIAudioModule::ComputeSoundSecondsDuration(xCSound const& sound) const
{
    // Zero therefore does not prove an empty sound: it is also the answer of a silent module and
    // of the default operation.
    if (m_bNoSound)
        return 0.0f;
    return _ComputeSoundSecondsDuration(sound);
}
