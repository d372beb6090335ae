// The level database: every level text file of the loaded archives, built
// lazily from the archive manager for the editor's link choices, and never
// saved. Two helpers read only the identifier or only the links of a level file.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xUniqueId.h"

class xCArchiveEntry;
class xCGameLevelIdentifier;
class xCGameLevelLinks;
class xCMetaClass;

class xCGameLevelDbEntry
{
public:
    // Archive name and path in the archive; no resource class.
    xCResourceRef m_oRef;
    // Left null by the build.
    xCUniqueId m_oUniqueId;
    xCArchiveEntry* m_pEntry = nullptr;
};

class xCGameLevelDatabase : public xISerializable
{
    xMETA_CLASS(xCGameLevelDatabase, xISerializable, 0x064A9ACDu);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameLevelDatabase() = default;

    // One entry for each ".level.xt" entry of every archive visible to the user.
    void BuildFromLibrary();
    // The entries go; the database stays built.
    void Clear() { m_voEntries.Clear(); }
    void CheckLazyLoad() const;
    bool IsBuilt() const { return m_bBuilt; }

    // Each builds the database first when it is not built yet.
    xCTVector<xCGameLevelDbEntry> const& GetLevels() const;
    xCGameLevelDbEntry const* FindFromFile(xCTStr<char> const& path) const;
    xCGameLevelDbEntry const* FindFromResourceRef(xCResourceRef const& reference) const;
    // By the entry's address.
    xCGameLevelDbEntry const* FindFromEntry(xCArchiveEntry const& entry) const;
    xCGameLevelDbEntry const* FindFromUniqueId(xCUniqueId const& id) const;

    // The database is not stored: always false.
    bool Serialize(xISerializer& serializer) override;

    // Only the identifier of the level's text file; true when it names a
    // level (a reference and a unique id).
    static bool ScanLevelIdentifier(xCResourceRef const& reference, xCGameLevelIdentifier& identifier);
    // Only the links; true when they were read.
    static bool ScanLevelLinks(xCResourceRef const& reference, xCGameLevelLinks& links);

private:
    bool m_bBuilt = false;
    xCTVector<xCGameLevelDbEntry> m_voEntries;
};
