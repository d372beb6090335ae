// The sound description: its stored form, loading and the play algorithm
// with the gasp test.
#include "Common/Audio/xSoundDesc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cmath>

// Keeps a sound reference with its playing settings and turns a play request into a running sound
// instance. GameRegister loads the referenced sound into a handle; while that handle is empty,
// both play methods return at once. A play must then pass the gasp test, after which it records
// its time, sets up the caller's instance or a temporary one, and starts it. The 2-D and loop
// flags are part of the load request, so changing one on a loaded sound means loading it again.
xREGISTER_CLASS(xCSoundDesc);

xCRandom g_oSoundDescRandom(1);

namespace
{
constexpr char const* c_szTag = "xSoundDesc";

// Damaged values read as the defaults, logged.
void xMendFloat(float& value, float fallback, char const* name, bool nonNegative)
{
    if (std::isfinite(value) && (!nonNegative || value >= 0.0f))
        return;
    xLog(xSLogLevel::Error, c_szTag, "Sound description: %s %g reads as %g", name, double(value), double(fallback));
    value = fallback;
}
} // namespace

void xCSoundDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sound component"_xs).Icon(xIcons::Sound).Version(1, 8);
}

// Members first take their initialisers from the class, then the assignment copies over them, so a
// new copy starts with a last play time of 0.
xCSoundDesc::xCSoundDesc(xCSoundDesc const& other) : xISerializable(other) { *this = other; }

// The last play time is not copied: the target keeps its own gasp clock, and a play of one
// description does not hold back its copy.
xCSoundDesc& xCSoundDesc::operator=(xCSoundDesc const& other)
{
    if (this == &other)
        return *this;
    // The copy shares the loaded sound.
    m_rrSound = other.m_rrSound;
    m_hSound = other.m_hSound;
    m_fGaspDuration = other.m_fGaspDuration;
    m_fVolume = other.m_fVolume;
    m_fMinDistance = other.m_fMinDistance;
    m_fMaxDistance = other.m_fMaxDistance;
    m_fPitch = other.m_fPitch;
    m_fPitchVariation = other.m_fPitchVariation;
    m_oFade = other.m_oFade;
    m_b2d = other.m_b2d;
    m_bCanLoop = other.m_bCanLoop;
    return *this;
}

// The calls run in order and stop at the first failure, which returns before any mending; fields
// after the failed one keep their earlier values. A new field must keep its place in this chain
// for saving and loading alike.
bool xCSoundDesc::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !m_rrSound.Serialize(serializer, "m_rrSound") ||
        !serializer.Serialize(m_fGaspDuration, "m_fGaspDuration") || !serializer.Serialize(m_fVolume, "m_fVolume") ||
        !serializer.Serialize(m_fMinDistance, "m_fMinDistance") ||
        !serializer.Serialize(m_fMaxDistance, "m_fMaxDistance") || !serializer.Serialize(m_fPitch, "m_fPitch") ||
        !serializer.Serialize(m_fPitchVariation, "m_fPitchVariation") || !m_oFade.Serialize(serializer) ||
        !serializer.Serialize(m_b2d, "m_b2d") || !serializer.Serialize(m_bCanLoop, "m_bCanLoop"))
        return false;
    if (!serializer.IsSaving())
    {
        // The fallbacks below repeat the member initialisers of the class, so the two must change
        // together.
        m_rrSound.SetResourceClass(xTGetMetaClassOf<xCSound>());
        xMendFloat(m_fGaspDuration, 0.25f, "gasp duration", true);
        xMendFloat(m_fVolume, 0.5f, "volume", true);
        xMendFloat(m_fMinDistance, 25.0f, "minimum distance", true);
        xMendFloat(m_fMaxDistance, 100.0f, "maximum distance", true);
        xMendFloat(m_fPitch, 1.0f, "pitch", false);
        xMendFloat(m_fPitchVariation, 0.0f, "pitch variation", false);
    }
    return true;
}

void xCSoundDesc::BuildShortName(xCTString<char>& name) const
{
    if (m_rrSound.IsEmpty())
    {
        xISerializable::BuildShortName(name);
        return;
    }
    // The path's last part; a path without folders is its own file name.
    xCTStr<char> const sSlash = m_rrSound.GetPath().FindLast('/');
    name.Assign(sSlash.IsEmpty() ? xCTStr<char>(m_rrSound.GetPath()) : xCTStr<char>(sSlash + 1u));
    name.AddStr(m_b2d ? " (2D)" : " (3D)");
}

// Clearing the last play time keeps a play from an earlier registration from counting in the gasp
// test.
void xCSoundDesc::GameRegister()
{
    m_fLastPlayTime = 0.0f;
    _LoadRef();
}

void xCSoundDesc::_LoadRef()
{
    if (m_rrSound.IsEmpty())
        return;
    xUInt32 u32Flags = xCRscRequest::Default.GetFlags();
    // Both bits are set or cleared explicitly, so the description's flags win over whatever the
    // default request holds. A looping 2-D sound has 0x20 and 0x40 set, a plain 3-D one neither.
    u32Flags = m_b2d ? (u32Flags | xCSound::c_u32Request2d) : (u32Flags & ~xCSound::c_u32Request2d);
    u32Flags = m_bCanLoop ? (u32Flags | xCSound::c_u32RequestLoop) : (u32Flags & ~xCSound::c_u32RequestLoop);
    xCRscRequest const oRequest(u32Flags);
    _xLoadResourceByType(m_rrSound, *xTGetMetaClassOf<xCSound>(), m_hSound.GrabBaseHandle(), &oRequest, nullptr);
}

// Gives up this description's handle alone; copies and sound instances hold references of their
// own.
void xCSoundDesc::_UnloadRef() { m_hSound = xCTResourcePtr<xCSound>(); }

void xCSoundDesc::Set2d(bool on)
{
    if (on == m_b2d)
        return;
    // Read before the unload, which empties the handle. A description that is not loaded just
    // stores the flag, and the next _LoadRef picks it up.
    bool const bLoaded = m_hSound.Get() != nullptr;
    _UnloadRef();
    m_b2d = on;
    if (bLoaded)
        _LoadRef();
}

void xCSoundDesc::SetCanLoop(bool on)
{
    if (on == m_bCanLoop)
        return;
    bool const bLoaded = m_hSound.Get() != nullptr;
    _UnloadRef();
    m_bCanLoop = on;
    if (bLoaded)
        _LoadRef();
}

// With a gasp of 0.25 and a last play at 10.0, a play at 10.1 is refused and one at 10.25 passes;
// one at 3.0 passes because time went back.
bool xCSoundDesc::_PassesGasp(float now) const
{
    // At time 0 with nothing recorded the difference would be 0 and fail any positive gasp, so
    // this case is let through first.
    if (now == 0.0f && m_fLastPlayTime == 0.0f)
        return true;
    // A scene time that went back (a new scene) always plays.
    return now < m_fLastPlayTime || now - m_fLastPlayTime >= m_fGaspDuration;
}

void xCSoundDesc::Play2d(float now, unsigned loops, xCSoundInstance* instance) const
{
    if (!m_hSound || !_PassesGasp(now))
        return;
    // Recorded before the voice starts and whatever the module does with it; the member is mutable
    // because playing is const.
    m_fLastPlayTime = now;
    xCSoundInstance oTemporary;
    xCSoundInstance& rInstance = instance ? *instance : oTemporary;
    // Stop must come before Init2d: on a live voice it also drops the instance's sound, so the
    // other order would leave nothing to play.
    rInstance.Stop();
    rInstance.Init2d(m_hSound, m_fVolume);
    rInstance.SetPitch(g_oSoundDescRandom.GetFloatAround(m_fPitch, m_fPitchVariation));
    rInstance.SetLoopCount(loops);
    rInstance.Play2d();
}

// Shares the last play time with Play2d, so a play of either kind holds back the other. The fade
// has to be set before Play3d hands the instance to the module.
void xCSoundDesc::Play3d(xCVec3 const& position, float now, unsigned loops, xC3dSoundInstance* instance) const
{
    if (!m_hSound || !_PassesGasp(now))
        return;
    m_fLastPlayTime = now;
    xC3dSoundInstance oTemporary;
    xC3dSoundInstance& rInstance = instance ? *instance : oTemporary;
    rInstance.Stop();
    rInstance.Init3d(m_hSound, m_fVolume, m_fMinDistance, m_fMaxDistance, position, xCVec3::Null);
    rInstance.SetPitch(g_oSoundDescRandom.GetFloatAround(m_fPitch, m_fPitchVariation));
    rInstance.SetLoopCount(loops);
    rInstance.SetFade(m_oFade);
    rInstance.Play3d();
}
