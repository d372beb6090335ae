// The levels that must come with a level: its siblings, its dependencies and
// a third list that is stored with them and read by nothing.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"

class xCGameLevelDatabase;
class xCMetaClass;

class xCGameLevelLinks : public xISerializable
{
    xMETA_CLASS(xCGameLevelLinks, xISerializable, 0x06494583u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameLevelLinks() = default;

    // The base, then the three lists in order.
    bool Serialize(xISerializer& serializer) override;
    // Empties the three lists.
    void Clear();

    // The levels the editor's link menu offers; not stored.
    xCGameLevelDatabase* m_pDatabase = nullptr;
    xCTVector<xCResourceUniqueId> m_voSiblings;
    xCTVector<xCResourceUniqueId> m_voDependencies;
    // Stored with the other two; nothing fills or reads it.
    xCTVector<xCResourceUniqueId> m_voUnreadLinks;
};
