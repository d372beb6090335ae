// The keys of event tracks that start an FMOD event where the track's owner
// is, and stop the events of the keys that share an instance identifier.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Curves/xEventTrackKey.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmClassTable.h"

class xCEventTrack;

// What a played track hands its keys: where the owner is and every track
// being played with it.
class xCKmEventTrackParam : public xIEventTrackParam
{
public:
    xCVec3 m_v3Position = xCVec3::Null;
    xCTBuffer<xCEventTrack const* const> m_vpTracks;
};

class xCEventTrackKeyFModEvent : public xIEventTrackKey
{
    xMETA_CLASS(xCEventTrackKeyFModEvent, xIEventTrackKey, xKmClassId("xCEventTrackKeyFModEvent"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 1;

    xCEventTrackKeyFModEvent() = default;
    // The settings; the copy holds no instance and is not initialised.
    xCEventTrackKeyFModEvent(xCEventTrackKeyFModEvent const& other);
    ~xCEventTrackKeyFModEvent() override;

    // The key, the event, then the identifier (minor 1).
    bool Serialize(xISerializer& serializer) override;
    // "<time>s : <event> <identifier>".
    void BuildShortName(xCTString<char>& name) const override;
    void Load() override;
    void Unload() override;
    // A 3-D instance at the parameter's position; nothing while the event is not initialised.
    void Trigger(xIEventTrackParam& param) const override;
    void StopInstance(bool immediately) const;

    xCFModEvent3dInstance const& GetInstance() const { return m_oInstance; }

    xCTString<char> m_sInstanceIdentifier;
    xCFModDataDrivenEvent m_oEvent;

private:
    mutable xCFModEvent3dInstance m_oInstance;
};

class xCEventTrackKeyStopFModEvent : public xIEventTrackKey
{
    xMETA_CLASS(xCEventTrackKeyStopFModEvent, xIEventTrackKey, xKmClassId("xCEventTrackKeyStopFModEvent"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The key, the identifier, the force flag.
    bool Serialize(xISerializer& serializer) override;
    // "<time>s : <identifier>".
    void BuildShortName(xCTString<char>& name) const override;
    // Stops the instances of the event keys of the parameter's tracks whose
    // identifier is exactly this one (empty stops empty).
    void Trigger(xIEventTrackParam& param) const override;

    xCTString<char> m_sInstanceIdentifier;
    bool m_bForceStop = false;
};
