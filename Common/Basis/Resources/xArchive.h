// An archive: one top-level folder of the resource root, and its entries,
// the files below it named by their path inside the archive.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Containers/xVector.h"

#include <string>
#include <unordered_map>

class xCArchive;
class xCConfigFile;
class xIMetaClass;
class xCResourceRef;
class xISerializer;

class xCArchiveEntry
{
public:
    xCArchiveEntry() : m_pArchive(nullptr) {}
    xCArchiveEntry(xCArchive* archive, xCTStr<char> const& filePath, xCTStr<char> const& resourceId)
        : m_pArchive(archive), m_sFilePath(filePath), m_sResourceId(resourceId)
    {
    }

    xCArchive* GetArchive() const { return m_pArchive; }
    // The full path of the source file; empty for cached or cooked entries.
    xCTString<char> const& GetFilePath() const { return m_sFilePath; }
    // The "/"-separated path inside the archive.
    xCTString<char> const& GetResourceId() const { return m_sResourceId; }
    // The cooked file's path pattern, may hold "[RSCTYPE]".
    xCTString<char> const& GetCookedName() const { return m_sCookedName; }
    void SetCookedName(xCTStr<char> const& name) { m_sCookedName = name; }

    // The cooked file of the resource class: the pattern when it names the
    // extension, else the cooked base name in folder + "." + class + extension.
    void BuildCookedFileName(xIMetaClass const& resourceClass, xCTStr<char> const& extension, xCTStr<char> const& folder,
                             xCTString<char>& name) const;
    // The pattern with "[RSCTYPE]" resolved; empty without a pattern.
    void BuildCookedFileNameUsingCache(xIMetaClass const& resourceClass, xCTString<char>& name) const;

    // "FileName", then "ResourceId".
    bool Serialize(xISerializer& serializer, char const* name);

private:
    // The archive indexes its entries by resource id, so the id is fixed once added.
    friend class xCArchive;

    xCArchive* m_pArchive;
    xCTString<char> m_sFilePath;
    xCTString<char> m_sResourceId;
    xCTString<char> m_sCookedName;
};

// The entry of resources that have none.
extern xCArchiveEntry g_oDynamicEntry;

template <class TChar>
struct xSTStringFormat<xCArchiveEntry, TChar>
{
    static void Format(xCArchiveEntry const& value, xCTString<TChar>& out, xITypeFormatParam&)
    {
        out._AddStr(value.GetResourceId());
    }
};

class xCArchive : public xISerializable
{
    xMETA_CLASS(xCArchive, xISerializable, 5904);

public:
    // Newest entry last; lookups walk from the newest.
    using xCEntryList = xCTVector<xCArchiveEntry*>;

    xCArchive();
    xCArchive(xCArchive const&) = delete;
    xCArchive& operator=(xCArchive const&) = delete;
    ~xCArchive() override;

    bool Serialize(xISerializer& serializer) override;

    bool LoadFromDirectory(xCTStr<char> const& folder, bool includeTwice, bool watchUpdates, bool loadOnDemand);
    // Adds the folder to the include directories and, unless the archive
    // waits for its first lookup, lists its files as new entries.
    void IncludeFromDirectory(xCTStr<char> const& folder, bool flag = false);
    void _SetMainDirectory(xCTStr<char> const& folder);
    // Records the folder without listing it; false when it was there.
    bool _AddIncludeDirectory(xCTStr<char> const& folder);
    void _SetArchiveId(xCTStr<char> const& id, bool atSignFolder);

    // Case-insensitive; backslashes count as "/".
    xCArchiveEntry* FindEntry(xCTStr<char> const& path);
    // The entry "name.extension", both parts compared ignoring case.
    xCArchiveEntry* FindEntry(char const* name, char const* extension);
    xCArchiveEntry& AddEntry(xCTStr<char> const& filePath, xCTStr<char> const& resourceId);

    xCEntryList const& GetResourcesList();
    xCEntryList& GrabResourcesList();
    void _CheckLazyLoad()
    {
        if (m_bLoadOnDemand && !m_bLoaded)
            _LazyLoad();
    }
    void _LazyLoad();

    // Removes every entry.
    void Destroy();

    bool IsVisibleForUser() const { return IsVisibleForUser(m_sId); }
    static bool IsVisibleForUser(xCTStr<char> const& id);
    static bool IsVisibleForUser(xCResourceRef const& reference);

    // "Include0", "Include1"... of section "Include", relative to base; a
    // rooted path, a drive or a ".." is logged and skipped.
    void ApplyCommonInclusions(xCConfigFile& settings, xCTStr<char> const& base);

    // The cooked name of a resource id below the cooking folder, without the
    // class and extension: the first directory stays a folder, deeper ones
    // are flattened with "!". The text between is not used.
    void _ComputeCookedBaseFileName(xCTStr<char> const& resourceId, xCTStr<char> const& unused, xCTStr<char> const& folder,
                                    xCTString<char>& name) const;
    void _ComputeCookedBaseFileName(xCArchiveEntry const& entry, xCTStr<char> const& unused, xCTStr<char> const& folder,
                                    xCTString<char>& name) const;
    // The resource id back from a cooked name, in place.
    void _ComputeBaseFileName(xCTString<char>& name) const;
    // Appends "." + the class short name + the extension.
    static void AddResourceTypeCookName(xIMetaClass const& resourceClass, xCTStr<char> const& extension,
                                        xCTString<char>& name);
    bool _ApplyModifDateFromFilesAndDependencies() { return false; }
    static bool GetWatcherHasAnyChange() { return false; }

    xCTString<char> const& GetId() const { return m_sId; }
    bool IsAtSignFolder() const { return m_bAtSignFolder; }
    bool IsLoadOnDemand() const { return m_bLoadOnDemand; }
    bool IsLoaded() const { return m_bLoaded; }
    bool GetWatchUpdates() const { return m_bWatchUpdates; }
    void SetFlags(bool watchUpdates, bool loadOnDemand)
    {
        m_bWatchUpdates = watchUpdates;
        m_bLoadOnDemand = loadOnDemand;
        m_bLoaded = !loadOnDemand;
    }
    unsigned GetEntriesCount() const { return m_oEntries.GetCount(); }
    xCTVector<xCTString<char>> const& GetIncludeDirectories() const { return m_oIncludeDirectories; }
    xCTString<char> const& GetMainDirectory() const { return m_sMainDirectory; }
    xCTString<char> const& GetFolderName() const { return m_sFolderName; }
    xCTString<char> const& GetCookingDirectory() const { return m_sCookingDirectory; }
    xCArchive* GetFallback() const { return m_pFallback; }
    xCArchive* GetRedirect() const { return m_pRedirect; }
    void SetFallback(xCArchive* archive) { m_pFallback = archive; }
    void SetRedirect(xCArchive* archive) { m_pRedirect = archive; }

private:
    xCArchiveEntry* _FindEntryNoLoad(xCTStr<char> const& path) const;
    void _ListDirectory(xCTStr<char> const& folder);

    bool m_bLoadOnDemand;
    bool m_bWatchUpdates;
    bool m_bLoaded;
    bool m_bAtSignFolder;
    xCEntryList m_oEntries;
    xCTString<char> m_sId;
    xCTString<char> m_sUnused1;
    xCTString<char> m_sUnused2;
    xCArchive* m_pFallback;
    xCArchive* m_pRedirect;
    xCTVector<xCTString<char>> m_oIncludeDirectories;
    xCTString<char> m_sMainDirectory;
    xCTString<char> m_sFolderName;
    xCTString<char> m_sCookingDirectory;
    // Resource ids folded to lower case, to the newest entry of each.
    std::unordered_map<std::string, xCArchiveEntry*> m_oIndex;
};

// Case-insensitive (ASCII) comparisons used by the archive lookups.
bool _xArchiveEqualsInsensitive(xCTStr<char> const& a, xCTStr<char> const& b);
bool _xArchiveStartsWithInsensitive(xCTStr<char> const& text, xCTStr<char> const& head);
