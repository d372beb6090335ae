// The animation dictionary: logical animation names mapped to animation
// files or to animations of one animation set.
#pragma once

#include "Common/Animation/Skeletal/xAnimDictionnaryEntry.h"
#include "Common/Animation/Skeletal/xAnimSet.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"

class xCAnimDictionnary : public xISerializable
{
    xMETA_CLASS(xCAnimDictionnary, xISerializable, 0x02D2FB72);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Releases the animation-set reference and handle and destroys the entries.
    ~xCAnimDictionnary() override = default;

    // The entries, then the animation-set reference; entries held before a
    // load are destroyed once the new ones are read.
    bool Serialize(xISerializer& serializer) override;
    // Data that recorded the dictionary directly under xISerializable loads.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    xCAnimDictionnaryEntry& AddEntry(xCTStr<char> const& name);
    xCAnimDictionnaryEntry& AddEntry(xCTStr<char> const& name, xCTStr<char> const& setName);
    xCAnimDictionnaryEntry& AddObsoleteEntry(xCTStr<char> const& name);
    // The first entry of that name; nothing when absent.
    void RemoveEntry(xCTStr<char> const& name);
    // Obsolete entries do not count.
    bool HasEntry(xCTStr<char> const& name) const;
    // The first entry of that name, obsolete or not; null when absent.
    xCAnimDictionnaryEntry* GrabEntry(xCTStr<char> const& name);
    // The first entry's own animation when loaded, else its set name's
    // animation of the loaded set, else the null handle.
    xCTResourcePtr<xCAnimation> const& ResolveEntry(xCTStr<char> const& name) const;
    // The set, then every entry's animation (empty references skipped).
    void LoadAnimSet();
    void UnloadAnimSet();

    xCTVector<xCAnimDictionnaryEntry> m_voEntries;
    xCTResourceRef<xCAnimSet> m_rrAnimSet;
    // Loaded from the reference; not saved.
    xCTResourcePtr<xCAnimSet> m_pAnimSet;
};
