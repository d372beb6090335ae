// The basic 3-D sound and the basic music objects.
#include "Common/Audio/Game/xBasicSoundGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

// Two game objects that put a sound or a piece of music into a level. Each owns its audio
// component as a member, describes itself to the reflection system, saves its settings with a
// version and can start playing with the game. For the sound, starting, scripted playing and
// stopping work on one 2-D and one 3-D instance, of which _Play fills one. The music object passes
// start and stop straight to its component.
xREGISTER_CLASS(xCBasicSoundGo);
xREGISTER_CLASS(xCBasicMusicGo);

void xCBasicSoundGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version here and the one that Serialize assumes when saving must be raised
    // together, or the saved fields will not match the number that loading tests.
    oClass.Label("Basic 3d sound"_xs).Icon(xIcons::Sound).Version(1, 2);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Audio());
    xMETA_ATTRIBUTE(oClass, 0x0A542FDDu, m_bPlayOnStart);
    xMETA_ATTRIBUTE(oClass, 0x0A542FDEu, m_bPlayOnStartLoops);
    xMETA_METHOD(oClass, 0x0299A2F4u, Sc_Play).SetHelp("Play the sound now"_xs);
    xMETA_METHOD(oClass, 0x0A542D75u, Sc_PlayLoop).SetHelp("Play the sound now looping"_xs);
    xMETA_METHOD(oClass, 0x0A542D76u, Sc_Stop);
    auto& rSet = xMETA_METHOD(oClass, 0x0299A2F5u, Sc_SetGaspDuration, "Duration"_xs);
    rSet.SetHelp("Set gasp duration (interval between 2 sounds)"_xs);
    // The unit is attached only if the argument exists, since GrabArgument returns a pointer that
    // may be null.
    if (xCMetaArgument* const pDuration = rSet.GrabArgument(0))
        pDuration->GrabUnitConvert().Set(xCUnit::S);
    auto& rGet = xMETA_METHOD(oClass, 0x0299A2F6u, Sc_GetGaspDuration);
    rGet.SetLabel("Get gasp duration"_xs);
    rGet.GrabResult().GrabUnitConvert().Set(xCUnit::S);
}

// The component is a member and is only registered here, so it lives exactly as long as the
// object.
xCBasicSoundGo::xCBasicSoundGo() { AddExistingComponent(m_oSoundCpt, xCTStr<char>()); }

xCBasicSoundGo::~xCBasicSoundGo() = default;

// The order of the calls is the saved layout, so new fields go at the end behind a higher minor
// version. Data of minor version 1, for example, yields position and rotation, while the two start
// flags keep the values they had.
bool xCBasicSoundGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_oSoundCpt, "m_oSoundCpt"))
        return false;
    unsigned const uMinor = serializer.IsSaving() ? 2u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && (!m_v3Pos.Serialize(serializer, nullptr) || !m_qRot.Serialize(serializer, nullptr)))
        return false;
    if (uMinor >= 2 && (!serializer.Serialize(m_bPlayOnStart, "m_bPlayOnStart") ||
                        !serializer.Serialize(m_bPlayOnStartLoops, "m_bPlayOnStartLoops")))
        return false;
    return true;
}

void xCBasicSoundGo::SetInitialPos(xCVec3 const& position)
{
    xCGameObject::SetInitialPos(position);
    // This copy is what _Play and DebugDraw use, so a 3-D sound starts at the initial position.
    m_v3Pos = position;
}

void xCBasicSoundGo::SetInitialRot(xCQuaternion const& rotation)
{
    xCGameObject::SetInitialRot(rotation);
    m_qRot = rotation;
}

// Tests both instances because the sound's 2-D setting may have changed since the last play.
void xCBasicSoundGo::Sc_Stop()
{
    if (IsInstancePlaying(m_o2dInstance))
        m_o2dInstance.Stop();
    if (IsInstancePlaying(m_o3dInstance))
        m_o3dInstance.Stop();
}

void xCBasicSoundGo::Sc_SetGaspDuration(float Duration)
{
    // Negative durations become 0: -2 is stored as 0, while 1.5 is kept.
    m_oSoundCpt.m_oSound.m_fGaspDuration = Duration < 0.0f ? 0.0f : Duration;
}

void xCBasicSoundGo::_Play(unsigned loops)
{
    // Stopping first keeps the object to one sound at a time and frees the instance member for
    // reuse.
    Sc_Stop();
    if (m_oSoundCpt.m_oSound.Get2d())
        m_oSoundCpt.Play2d(loops, &m_o2dInstance);
    else
        m_oSoundCpt.Play3d(m_v3Pos, loops, &m_o3dInstance);
}

void xCBasicSoundGo::GameStart()
{
    xCGameObject::GameStart();
    // 0 asks for a single pass. 0xFFFFFFFF has all bits set and equals -1 as an int, the library's
    // count for endless looping.
    if (m_bPlayOnStart)
        _Play(m_bPlayOnStartLoops ? 0xFFFFFFFFu : 0u);
}

void xCBasicSoundGo::GameStop()
{
    Sc_Stop();
    xCGameObject::GameStop();
}

void xCBasicSoundGo::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCGameObject::DebugDraw(renderer, info);
    if (!info.m_bRunTimeState)
        renderer.DrawIcon(*GetMetaClass(), m_v3Pos, 0.0f, xEMetaIconType::eNormal);
    // The two circles show the minimum and maximum distance, which have no meaning for a 2-D
    // sound.
    if ((info.m_bHighlighted || info.m_bSelected) && !m_oSoundCpt.m_oSound.Get2d())
    {
        xCImDrawOpt const oOpt(info.m_oDrawOpt, info.m_oColor);
        renderer.DrawSphereCircle(m_v3Pos, m_oSoundCpt.m_oSound.m_fMinDistance, oOpt);
        renderer.DrawSphereCircle(m_v3Pos, m_oSoundCpt.m_oSound.m_fMaxDistance, oOpt);
    }
}

void xCBasicMusicGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic music"_xs).Icon(xIcons::Music).Version(1, 1);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Audio());
    xMETA_ATTRIBUTE(oClass, 0x0299A2CFu, m_bPlayOnStart).SetLabel("Play on start"_xs);
    xMETA_METHOD(oClass, 0x03D8401Au, Sc_Play);
    xMETA_METHOD(oClass, 0x03D84091u, Sc_Stop);
}

xCBasicMusicGo::xCBasicMusicGo() { AddExistingComponent(m_oMusicCpt, xCTStr<char>()); }

xCBasicMusicGo::~xCBasicMusicGo() = default;

bool xCBasicMusicGo::Serialize(xISerializer& serializer)
{
    // m_bPlayOnStart sits before the version test, so data of each minor version must contain it;
    // position and rotation are read only from minor version 1 on.
    if (!xCGameObject::Serialize(serializer) || !serializer.Serialize(m_oMusicCpt, "m_oMusicCpt") ||
        !serializer.Serialize(m_bPlayOnStart, "m_bPlayOnStart"))
        return false;
    unsigned const uMinor = serializer.IsSaving() ? 1u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && (!m_v3Pos.Serialize(serializer, nullptr) || !m_qRot.Serialize(serializer, nullptr)))
        return false;
    return true;
}

void xCBasicMusicGo::SetInitialPos(xCVec3 const& position)
{
    xCGameObject::SetInitialPos(position);
    // The position is kept for saving; GameStart and GameStop do not use it.
    m_v3Pos = position;
}

void xCBasicMusicGo::SetInitialRot(xCQuaternion const& rotation)
{
    xCGameObject::SetInitialRot(rotation);
    m_qRot = rotation;
}

void xCBasicMusicGo::GameStart()
{
    xCGameObject::GameStart();
    if (m_bPlayOnStart)
        m_oMusicCpt.Play();
}

void xCBasicMusicGo::GameStop()
{
    xCGameObject::GameStop();
    // Needs no test of m_bPlayOnStart, so music started by other means is stopped as well.
    m_oMusicCpt.Stop();
}
