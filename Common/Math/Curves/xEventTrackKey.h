// The timed key of an event track: a reflected object that loads its data,
// unloads it and performs its action when triggered.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

// What a trigger hands to its keys; the owners of tracks define its use.
class xIEventTrackParam
{
public:
    virtual ~xIEventTrackParam() = default;
};

class xIEventTrackKey : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIEventTrackKey, xISerializable, 0x06819E60);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base content, then the time.
    bool Serialize(xISerializer& serializer) override;
    // "<time>s : <class label>".
    void BuildShortName(xCTString<char>& name) const override;

    // The key's data; both do nothing unless a key class has data.
    virtual void Load() {}
    virtual void Unload() {}
    virtual void Trigger(xIEventTrackParam& param) const = 0;

    // Destroys and frees a key made by its meta class's CreateObject (or new).
    static void Destroy(xIEventTrackKey* key);

    // Seconds.
    xFloat m_fTime = 0.0f;

protected:
    // "<time>s : <text>", the string emptied first.
    void _BuildShortName(xCTString<char>& name, xCTStr<char> const& text) const;
};
