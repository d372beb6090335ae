// The event track key that carries an event name and does nothing itself:
// the plain key of tracks whose owner reads the names.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Curves/xEventTrackKey.h"

class xCEventTrackKeyString : public xIEventTrackKey
{
    xMETA_CLASS(xCEventTrackKeyString, xIEventTrackKey, 0x0681AB4D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The key's content, then the event name.
    bool Serialize(xISerializer& serializer) override;
    // "<time>s : <event name>".
    void BuildShortName(xCTString<char>& name) const override;
    void Trigger(xIEventTrackParam&) const override {}

    xCTString<char> m_sEventName;
};
