// The state save: the progress of a game scene as one entry per state store
// of the scene, with the value each store keeps. This form keeps, per store,
// its name, its kind, and its value: a multi-state store's current state
// index, or the number of objects a single-state store saves.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameObject;
class xCGameScene;
class xISerializer;

// The count of a list of a save, read or written; false, logged, for a
// count no save holds (a damaged file).
bool _xSerializeSaveCount(xISerializer& serializer, unsigned& count, char const* name);

class xCStateSave
{
public:
    struct xSEntry
    {
        xCTString<char> m_sStoreName;
        bool m_bMultiState = false;
        int m_iValue = 0;
    };

    explicit xCStateSave(xCGameScene* scene = nullptr) : m_pScene(scene) {}

    void SetScene(xCGameScene* scene) { m_pScene = scene; }
    // One entry per store of the scene, multi-state stores first, each list
    // newest first; entries of stores that are gone are dropped. Nothing
    // without a scene.
    void SynchroEntriesWithScene();
    // Copies the stores' values into their entries: every store for an empty
    // context, else the stores of the level the scene's streamer knows under
    // that name.
    void SynchroValuesFromScene(xCTStr<char> const& levelContext);

    xCTVector<xSEntry> const& GetEntries() const { return m_vEntries; }
    xSEntry const* FindEntry(xCTStr<char> const& storeName, bool multiState) const;

    // The entry count, then each entry's name, kind and value.
    bool Serialize(xISerializer& serializer);

private:
    xSEntry* _FindEntry(xCTStr<char> const& storeName, bool multiState);
    bool _IsInContext(xCGameObject const& store, xCTStr<char> const& levelContext) const;

    xCGameScene* m_pScene;
    xCTVector<xSEntry> m_vEntries;
};
