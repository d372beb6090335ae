// The archive manager: computes the resource root, builds the archives and
// their entries from the used-resource cache or by listing folders, and
// answers the lookups that turn resource references into entries and files.
#pragma once

#include "Common/Basis/Resources/xArchive.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

#include <cstdio>

class xCCommandLine;
class xCConfigFile;
class xCResourceRef;

// The resource root: a folder path ending with "/".
extern xCTString<char> g_sArchiveManagerResourceRootDirectory;

struct xSArchiveAlias
{
    xCTString<char> m_sNameA;
    xCTString<char> m_sNameB;
    xCArchive* m_pArchiveA = nullptr;
    xCArchive* m_pArchiveB = nullptr;
};

class xCArchiveManager : public xCTSingleton<xCArchiveManager>
{
public:
    // Newest archive last; lookups walk from the newest.
    using xCArchiveList = xCTVector<xCArchive*>;

    xCArchiveManager();
    xCArchiveManager(xCArchiveManager const&) = delete;
    xCArchiveManager& operator=(xCArchiveManager const&) = delete;
    ~xCArchiveManager();

    // "-zipsource=", the expansion-file mode, then the "xAssetBundle.dat" bundle.
    static void ComputeResourceRootDirectory(xCTStr<char> const& resourceFolder, xCTString<char>& root);

    void Init(xCTStr<char> const& root);
    // One alias per "-override@A@B" argument.
    void ConfigureArchiveAliases(xCCommandLine const& commandLine);
    xCTString<char> const& GetRootDirectory() const { return g_sArchiveManagerResourceRootDirectory; }

    bool ScanArchives(xCConfigFile const& settings);
    bool _ScanArchives(xCTStr<char> const& folder, bool includeTwice);

    // ">DEFARCHIVE" is the default archive; other names ignore case.
    xCArchive* FindArchive(xCTStr<char> const& name, bool followRedirects);
    xCArchiveEntry* FindArchiveEntry(xCResourceRef const& reference);
    xCArchiveEntry* FindArchiveEntryFromFilePath(xCTStr<char> const& filePath);
    // The first entry whose resource id ends with the text, ignoring case.
    xCArchiveEntry* FindArchiveEntryFromFileName(xCTStr<char> const& fileName);

    xCArchive& _CreateArchive(xCTStr<char> const& id, bool atSignFolder);
    void _DestroyArchive(xCArchive& archive);
    unsigned GetArchivesCount() const { return m_oArchives.GetCount(); }
    xCArchiveList const& GetArchivesList() const { return m_oArchives; }
    xCTVector<xSArchiveAlias> const& GetAliases() const { return m_oAliases; }

    bool IsReadOnly() const;
    bool GetUseCache() const { return m_bUseCache; }
    bool GetImportCookingEntries() const { return m_bImportCookingEntries; }
    bool GetScanFolders() const { return m_bScanFolders; }
    void GetResourceCacheFileName(xCTString<char>& out) const;
    // The cache file the reader opens on this platform.
    void GetPlatformResourceCacheFileName(xCTString<char>& out) const;
    void GetCookingPlatformsFileName(xCTString<char>& out) const;

    bool RefreshResourceListFromDisk(bool) { return false; }
    void PostGameUpdate() {}
    bool ShutDown();
    // One entry, without a file path, per cooked file below root + "_Cooking/"
    // that its archive lacks; true when one was added. Defined with the
    // cooking code.
    bool ImportEntriesFromCookingDir();

    // The archive's folder with the entry's path when the entry has no file.
    static void GetEntryFilePath(xCArchiveEntry const& entry, xCTString<char>& out);
    // Opens the entry's file for reading; false when it cannot be opened.
    static bool OpenEntry(xCArchiveEntry const& entry, FILE*& handle);

    // Built on first use; not in the list.
    static xCArchive& GetDefaultArchive();

private:
    bool _ReadResourceCache();
    void _MatchAliases(xCArchive& archive);
    void _LinkAliases();

    xCArchiveList m_oArchives;
    xCTVector<xSArchiveAlias> m_oAliases;
    bool m_bImportCookingEntries;
    bool m_bUseCache;
    bool m_bScanFolders;
};

extern xCArchiveManager g_oArchiveManager;
