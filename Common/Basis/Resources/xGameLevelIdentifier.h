// The identifier of a level in links between levels: the level's reference
// with a unique id, the editor folder it is filed under, and the short id by
// which objects of other levels point into it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xString.h"

class xCMetaClass;
class xISerializer;

class xCGameLevelIdentifier : public xISerializable
{
    xMETA_CLASS(xCGameLevelIdentifier, xISerializable, 105465426);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameLevelIdentifier() = default;

    // Nulls the unique id and clears its reference.
    void Clear() { m_oIdentifier.SetNull(); }

    xCTString<char> const& GetLevelShortId() const { return m_sShortId; }
    // Refuses (with a message box, keeping the old value) a text that begins
    // with "level", "scene" or "sibling" or holds ":": those are the words of
    // object paths.
    void UiSetLevelShortId(xCTString<char> const& shortId);

    // Version word 1, the reference and unique id, then the folder (from 1.1)
    // and the short id (from 1.2). A loaded version word other than 1 fails
    // the load (logged).
    bool Serialize(xISerializer& serializer) override;

    xCResourceUniqueId m_oIdentifier;
    xCTString<char> m_sLevelFolder;

private:
    xCTString<char> m_sShortId;
};
