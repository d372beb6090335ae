// An owned list of timed event keys in their stored order: what animatics and
// other owners load, trigger and unload.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Curves/xEventTrackKey.h"

class xCRecSubject;

class xCEventTrack : public xISerializable
{
    xMETA_CLASS(xCEventTrack, xISerializable, 0x06819E71);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCEventTrack() = default;
    // Each key copied with its own class, so no key has two owners.
    xCEventTrack(xCEventTrack const& other);
    xCEventTrack& operator=(xCEventTrack const& other);
    // Unloads, destroys and frees every key.
    ~xCEventTrack() override;

    // The base content, then the keys as owned object pointers. Reading does
    // not load them: the owner calls LoadKeyData.
    bool Serialize(xISerializer& serializer) override;

    // Takes the key over (made by its meta class's CreateObject), appends it and loads it.
    void AddKey(xIEventTrackKey& key);
    // The key must belong to the track: taken out, unloaded, destroyed and freed.
    void RemoveKey(xIEventTrackKey& key);
    // index must be below the key count.
    void RemoveKey(xUInt index);
    // Unloads, destroys and frees every key, then the list storage.
    void Clear();
    void LoadKeyData();
    void UnloadKeyData();

    xUInt GetKeysCount() const { return m_vpKeys.GetCount(); }
    xIEventTrackKey* GetKey(xUInt index) const { return m_vpKeys[index]; }

    // The "Add new" property: its value is the base class of the keys it
    // creates; setting a class id creates a key of that class when it is one.
    xUInt Ui_GetKeyBaseClassId() const;
    void Ui_CreateKey(xUInt classId);
    // On the track the subject designates; index must be below the key count.
    static void Ui_RemoveIndexedKey(xCRecSubject const& subject, xUInt index);
    // Appends a copy of the key (same class, same values) and loads it.
    static void Ui_CloneIndexedKey(xCRecSubject const& subject, xUInt index);

    xCTVector<xIEventTrackKey*> m_vpKeys;

private:
    static xCEventTrack* _GetTrack(xCRecSubject const& subject);
    void _CopyKeysFrom(xCEventTrack const& other);
};
