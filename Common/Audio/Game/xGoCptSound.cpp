// The sound and music components.
#include "Common/Audio/Game/xGoCptSound.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Scene/xGameScene.h"

// Ties sounds and music to game objects. The sound component embeds a description and forwards
// registration and plays to it, giving plays the scene's game time. The music component keeps a
// reference, which is what gets saved, and a handle, which holds the requested resource between
// registration and unregistration. Play, Stop and IsPlaying work through that handle, so without
// one they do nothing or answer false. Loading a sound component branches on the stored minor
// version: from 9 the description reads itself, below that _SerializeOld rebuilds it value by
// value.
xREGISTER_CLASS(xCGoCptSound);
xREGISTER_CLASS(xCGoCptMusic);

void xCGoCptSound::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sound component"_xs).Icon(xIcons::Sound).Version(1, 9);
    xMETA_ATTRIBUTE(oClass, 0x090E8EB7u, m_oSound);
}

bool xCGoCptSound::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer))
        return false;
    // Saving uses the newest layout, so this 9 has to stay in step with Version(1, 9) above;
    // loading follows the minor version the data was written with.
    unsigned const uMinor = serializer.IsSaving() ? 9u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 9)
        return serializer.Serialize(m_oSound, "m_oSound");
    return _SerializeOld(serializer, uMinor);
}

bool xCGoCptSound::_SerializeOld(xISerializer& serializer, unsigned minor)
{
    // Values are gathered in a local description, so a read that fails halfway leaves m_oSound
    // untouched. What the old layout lacks keeps the description's defaults: minor 4 reads the
    // reference, gasp duration, volume, distances and pitch pair, then nothing more.
    xCSoundDesc oRead;
    if (!oRead.m_rrSound.Serialize(serializer, "m_rrSound"))
        return false;
    if (minor >= 1 && (!serializer.Serialize(oRead.m_fGaspDuration, "") || !serializer.Serialize(oRead.m_fVolume, "")))
        return false;
    if (minor >= 3 && (!serializer.Serialize(oRead.m_fMinDistance, "") || !serializer.Serialize(oRead.m_fMaxDistance, "")))
        return false;
    if (minor >= 4 && (!serializer.Serialize(oRead.m_fPitch, "") || !serializer.Serialize(oRead.m_fPitchVariation, "")))
        return false;
    // Minors 2 to 5 stored a flag here that has no member now. It is still read, because skipping
    // it would shift the values that follow.
    bool bDropped = false;
    if (minor >= 2 && minor <= 5 && !serializer.Serialize(bDropped, ""))
        return false;
    if (minor >= 5 && !oRead.m_oFade.Serialize(serializer))
        return false;
    if (minor >= 7 && !serializer.Serialize(oRead.m_b2d, ""))
        return false;
    if (minor >= 8 && !serializer.Serialize(oRead.m_bCanLoop, ""))
        return false;
    oRead.m_rrSound.SetResourceClass(xTGetMetaClassOf<xCSound>());
    // Must come before the assignment, while m_oSound still has its old reference.
    m_oSound._UnloadRef();
    m_oSound = oRead;
    return true;
}

void xCGoCptSound::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    m_oSound.GameRegister();
}

void xCGoCptSound::OnGameUnregister()
{
    xCGoComponent::OnGameUnregister();
    m_oSound.GameUnregister();
}

float xCGoCptSound::GetNow() const
{
    xCGameScene const* const pScene = GetScene();
    // A component outside a scene plays at time 0.
    return pScene ? pScene->GetGameTime().m_fTotal : 0.0f;
}

void xCGoCptSound::Play2d(unsigned loops, xCSoundInstance* instance) const { m_oSound.Play2d(GetNow(), loops, instance); }

void xCGoCptSound::Play3d(xCVec3 const& position, unsigned loops, xC3dSoundInstance* instance) const
{
    m_oSound.Play3d(position, GetNow(), loops, instance);
}

void xCGoCptMusic::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Music component"_xs).Icon(xIcons::Music).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x021593EDu, m_fVolumeMultiplier).SetLabel("Volume multiplier"_xs);
    xMETA_PROPERTY(oClass, 0x021593F1u, UIGetMusicRef, UISetMusicRef).SetLabel("Music"_xs);
}

xCGoCptMusic::xCGoCptMusic() { m_rrMusic.SetResourceClass(xTGetMetaClassOf<xCMusic>()); }

bool xCGoCptMusic::Serialize(xISerializer& serializer)
{
    if (!xCGoComponent::Serialize(serializer) || !m_rrMusic.Serialize(serializer, "m_rrMusic") ||
        !serializer.Serialize(m_fVolumeMultiplier, "m_fVolumeMultiplier"))
        return false;
    if (!serializer.IsSaving())
        m_rrMusic.SetResourceClass(xTGetMetaClassOf<xCMusic>());
    return true;
}

void xCGoCptMusic::OnGameRegister()
{
    xCGoComponent::OnGameRegister();
    // An empty reference requests nothing and leaves the handle empty.
    if (!m_rrMusic.IsEmpty())
        _xLoadResourceByType(m_rrMusic, *xTGetMetaClassOf<xCMusic>(), m_hMusic.GrabBaseHandle(), &xCRscRequest::Default,
                             nullptr);
}

void xCGoCptMusic::OnGameUnregister()
{
    m_hMusic = xCTResourcePtr<xCMusic>();
    xCGoComponent::OnGameUnregister();
}

void xCGoCptMusic::UISetMusicRef(xCResourceRef const& reference)
{
    // The handle belongs to the old reference, so it is dropped first; the closing OnGameRegister
    // then requests the new music.
    OnGameUnregister();
    m_hMusic = xCTResourcePtr<xCMusic>();
    m_rrMusic.Set(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCMusic>());
    // An empty argument ends as a cleared reference; the class is set afterwards in either case.
    if (reference.IsEmpty())
        m_rrMusic.Clear();
    m_rrMusic.SetResourceClass(xTGetMetaClassOf<xCMusic>());
    OnGameRegister();
}

void xCGoCptMusic::Play() const
{
    if (!m_hMusic)
        return;
    m_hMusic->Play();
    // The volume is stored in the music resource, not in the component, so it replaces whatever
    // volume that music had before.
    m_hMusic->SetVolume(m_fVolumeMultiplier);
}

void xCGoCptMusic::Stop() const
{
    if (m_hMusic)
        m_hMusic->Stop();
}

bool xCGoCptMusic::IsPlaying() const { return m_hMusic && m_hMusic->m_bPlaying; }
