// The FMOD event keys of event tracks.
#include "Game/Story/xKmFModEventKeys.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Curves/xEventTrack.h"

// Provides two event track keys, one that starts an FMOD event and one that stops events started
// by such keys. For the first, Load initializes the event, Trigger obtains an instance and starts
// it, and Unload stops that instance and terminates the event. The stop key owns no sound: its
// Trigger searches the tracks passed in the parameter and calls StopInstance on the keys that
// carry its identifier. The link between the two is therefore the identifier and the instance each
// sound key keeps.
xREGISTER_CLASS(xCEventTrackKeyFModEvent);
xREGISTER_CLASS(xCEventTrackKeyStopFModEvent);

void xCEventTrackKeyFModEvent::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod Event"_xs).Icon(xIcons::FMod).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x0689DB58u, m_sInstanceIdentifier);
    xMETA_ATTRIBUTE(oClass, 0x0681D1BDu, m_oEvent);
}

// The instance is deliberately absent from the copy: a sound started by the source key stays under
// the source's control. The time is copied by hand because the base is default-constructed.
xCEventTrackKeyFModEvent::xCEventTrackKeyFModEvent(xCEventTrackKeyFModEvent const& other)
    : xIEventTrackKey(), m_sInstanceIdentifier(other.m_sInstanceIdentifier)
{
    m_fTime = other.m_fTime;
    m_oEvent.Copy(other.m_oEvent);
}

// The qualified name fixes the call to this class's Unload, which returns at once for a key that
// was never loaded.
xCEventTrackKeyFModEvent::~xCEventTrackKeyFModEvent() { xCEventTrackKeyFModEvent::Unload(); }

bool xCEventTrackKeyFModEvent::Serialize(xISerializer& serializer)
{
    if (!xIEventTrackKey::Serialize(serializer) || !serializer.Serialize(m_oEvent, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor = bSaving ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The identifier was added in minor 1 and so follows the event in the data, though it is
    // declared first to the editor.
    return !(bSaving || uMinor >= 1) || serializer.Serialize(m_sInstanceIdentifier, nullptr);
}

void xCEventTrackKeyFModEvent::BuildShortName(xCTString<char>& name) const
{
    xCTString<char> sEvent;
    m_oEvent.BuildShortName(sEvent);
    name = xCTStr<char>();
    xStringBlindFormat(name, "{0}s : {1} {2}", m_fTime, sEvent, m_sInstanceIdentifier);
}

void xCEventTrackKeyFModEvent::Load()
{
    if (!m_oEvent.IsInitialized())
        m_oEvent.Initialize();
}

void xCEventTrackKeyFModEvent::Unload()
{
    if (!m_oEvent.IsInitialized())
        return;
    // The stop comes before Terminate, while the event is still initialized, and is immediate so
    // that no fade-out outlasts it.
    StopInstance(true);
    m_oEvent.Terminate();
}

void xCEventTrackKeyFModEvent::Trigger(xIEventTrackParam& param) const
{
    if (!m_oEvent.IsInitialized())
        return;
    xCKmEventTrackParam const* const pParam = dynamic_cast<xCKmEventTrackParam const*>(&param);
    // A parameter of another type is accepted; the sound is then placed at xCVec3::Null.
    xCVec3 const v3Position = pParam ? pParam->m_v3Position : xCVec3::Null;
    if (!m_oEvent.Get3dInstance(m_oInstance))
        return;
    // The position is set before the start, so the sound does not begin at a place left from an
    // earlier trigger.
    m_oInstance.Update3d(v3Position);
    m_oInstance.Start();
}

void xCEventTrackKeyFModEvent::StopInstance(bool immediately) const
{
    // A stop can arrive before the key has ever triggered, when there is no instance to act on.
    if (m_oInstance.HasEvent())
        m_oInstance.Stop(immediately);
}

void xCEventTrackKeyStopFModEvent::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Stop FMod Event"_xs).Icon(xIcons::FModStop).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0689DF34u, m_sInstanceIdentifier);
    xMETA_ATTRIBUTE(oClass, 0x0689DF36u, m_bForceStop);
}

bool xCEventTrackKeyStopFModEvent::Serialize(xISerializer& serializer)
{
    return xIEventTrackKey::Serialize(serializer) && serializer.Serialize(m_sInstanceIdentifier, nullptr) &&
           serializer.Serialize(m_bForceStop, nullptr);
}

void xCEventTrackKeyStopFModEvent::BuildShortName(xCTString<char>& name) const
{
    name = xCTStr<char>();
    xStringBlindFormat(name, "{0}s : {1}", m_fTime, m_sInstanceIdentifier);
}

void xCEventTrackKeyStopFModEvent::Trigger(xIEventTrackParam& param) const
{
    xCKmEventTrackParam const* const pParam = dynamic_cast<xCKmEventTrackParam const*>(&param);
    // Unlike the sound key, this one cannot do without the parameter, which holds the tracks to
    // search.
    if (!pParam)
        return;
    for (xCEventTrack const* pTrack : pParam->m_vpTracks)
    {
        if (!pTrack)
            continue;
        for (xUInt i = 0; i < pTrack->GetKeysCount(); ++i)
        {
            // Keys of other kinds, stop keys included, give null here and fail the test below.
            xCEventTrackKeyFModEvent const* const pKey = dynamic_cast<xCEventTrackKeyFModEvent const*>(pTrack->GetKey(i));
            // The search goes on after a match: if two keys share an identifier and both hold an
            // instance, both are stopped. m_bForceStop chooses between an immediate stop and one
            // that lets the event end in its own way.
            if (pKey && pKey->m_sInstanceIdentifier.Equals(m_sInstanceIdentifier) && pKey->GetInstance().HasEvent())
                pKey->StopInstance(m_bForceStop);
        }
    }
}
