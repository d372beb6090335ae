// The archive manager: the resource root, the folder scan, aliases and lookups.
#include "Common/Basis/Resources/xArchiveManager.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xUsedResourceCache.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Application/xDevice.h"

// Builds the archives found below the resource root and resolves names, references and file paths
// to their entries. Init has to run first: it stores the root, resets the scan flags and parses
// the aliases. ScanArchives then fills the archive list, either from the used-resource cache or by
// listing folders and importing cooked entries. The root string is shared by the scan, the cache
// file names and the read-only test, and ShutDown clears it again.
xCTString<char> g_sArchiveManagerResourceRootDirectory;
xCArchiveManager g_oArchiveManager;

namespace
{
char const c_szOverride[] = "-override@";

bool _HasSwitch(xCTStr<char> const& name)
{
    xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance();
    return pCommandLine && pCommandLine->Has(name);
}
} // namespace

xCArchiveManager::xCArchiveManager() : m_bImportCookingEntries(false), m_bUseCache(false), m_bScanFolders(false) {}

xCArchiveManager::~xCArchiveManager()
{
    // The list owns the archives that _CreateArchive allocated. The default archive is not in the
    // list, so it is not deleted here.
    for (xCArchive* pArchive : m_oArchives)
        delete pArchive;
    m_oArchives.Clear();
}

xCArchive& xCArchiveManager::GetDefaultArchive()
{
    static xCArchive* const s_pArchive = [] {
        // Lives to the end of the process: libraries hold its entries until then.
        static xCArchive s_oArchive;
        s_oArchive._SetArchiveId(xCTStr<char>(g_DefaultArchiveId), false);
        return &s_oArchive;
    }();
    return *s_pArchive;
}

// A usable "-zipsource=" value settles the root at once and skips the bundle test at the end.
// Names are appended to the result without a separator, so resourceFolder has to end with "/":
// "Data/" gives "/ZZ/Data/".
void xCArchiveManager::ComputeResourceRootDirectory(xCTStr<char> const& resourceFolder, xCTString<char>& root)
{
    xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance();
    char const* const szZip = pCommandLine ? pCommandLine->FindValue(xCTStr<char>("-zipsource=")) : nullptr;
    if (szZip && szZip[0])
    {
        xFile::OpenMasterZipFile(szZip);
        root = "/ZZ/";
        root._AddStr(resourceFolder);
        return;
    }
    int const iMode = xAndroid::GetObbMode();
    if (iMode == 0)
    {
        root = "/AA/";
        root._AddStr(resourceFolder);
        // The external data path is the fallback when the folder is not found under "/AA/"; it is
        // not itself tested for existence.
        if (!xDirectoryExists(root))
        {
            root = xAndroid::GetExternalDataPath();
            root._AddChar('/');
            root._AddStr(resourceFolder);
        }
    }
    else if (iMode == 2)
    {
        root = "/ZZ/";
        root._AddStr(resourceFolder);
    }
    else
    {
        root = xAndroid::GetMainObbMountedPath();
        root._AddChar('/');
        root._AddStr(resourceFolder);
    }

    xCTString<char> sBundle(root);
    sBundle._AddStr(xCTStr<char>("xAssetBundle.dat"));
    // The root is replaced only if the bundle exists, is a zip and opens. If one of these tests
    // fails, the root chosen above stays.
    if (xFile::GetFileExists(sBundle.Sz()) && xFile::IsFileAZipFile(sBundle.Sz()) &&
        xFile::OpenMasterZipFile(sBundle.Sz()))
    {
        root = "/ZZ/";
        root._AddStr(resourceFolder);
        // A bundle may hold its content at the top level, without the resource folder; the bare
        // zip prefix is then the root.
        if (!xDirectoryExists(root))
            root = "/ZZ/";
    }
}

void xCArchiveManager::Init(xCTStr<char> const& root)
{
    m_bImportCookingEntries = false;
    m_bUseCache = false;
    m_bScanFolders = true;
    g_sArchiveManagerResourceRootDirectory = root;
    GetDefaultArchive();
    // Aliases must be known before the scan, because _MatchAliases runs for an archive only when
    // the scan creates it.
    if (xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance())
        ConfigureArchiveAliases(*pCommandLine);
}

void xCArchiveManager::ConfigureArchiveAliases(xCCommandLine const& commandLine)
{
    xCTStr<char> const oOverride(c_szOverride);
    for (unsigned i = 0; i < commandLine.GetCount(); ++i)
    {
        xCTStr<char> const oArgument(commandLine[i]);
        if (oArgument.GetLength() < oOverride.GetLength() ||
            !xCTStr<char>(oArgument.Sz(), oOverride.GetLength()).Equals(oOverride))
            continue;
        // For "-override@New@Old" the rest is "New@Old" and iAt is 3, so name A is "New" and name
        // B is "Old". Only the first "@" splits; later ones stay in name B.
        xCTStr<char> const oRest = oArgument + oOverride.GetLength();
        int const iAt = oRest.FindFirstIndex('@');
        // Skips an argument without a second "@" or with an empty name on either side: "New@" has
        // iAt 3 and length 4, so 3 + 1 >= 4 rejects it.
        if (iAt <= 0 || unsigned(iAt) + 1 >= oRest.GetLength())
            continue;
        xSArchiveAlias& oAlias = m_oAliases.Add();
        oAlias.m_sNameA = xCTStr<char>(oRest.Sz(), unsigned(iAt));
        oAlias.m_sNameB = oRest + unsigned(iAt + 1);
    }
}

bool xCArchiveManager::ScanArchives(xCConfigFile const& settings)
{
    bool bUseCache = true;
    settings.ReadBool("Debug", "UseRscCache", bUseCache);
    // Switches override the setting, and "-usenocache" is tested last, so it wins when both are
    // given.
    if (_HasSwitch(xCTStr<char>("-usecache")))
        bUseCache = true;
    if (_HasSwitch(xCTStr<char>("-usenocache")))
        bUseCache = false;
    m_bUseCache = bUseCache;
    // With the cache in use, the cooking and folder flags are left as they were, since
    // _ScanArchives returns before it reads them.
    if (!m_bUseCache)
    {
        bool bLoadCooking = true;
        settings.ReadBool("Resource", "LoadCooking", bLoadCooking);
        // "-UseCookEntries" wins over "-UseNoCookEntries", and both win over the setting. The
        // import flag is only switched on here; its off state comes from Init.
        if (_HasSwitch(xCTStr<char>("-UseCookEntries")))
        {
            bLoadCooking = true;
            m_bImportCookingEntries = true;
        }
        else if (_HasSwitch(xCTStr<char>("-UseNoCookEntries")))
            bLoadCooking = false;
        else if (bLoadCooking)
            m_bImportCookingEntries = true;
        m_bScanFolders = !_HasSwitch(xCTStr<char>("-DoNotLoadNotCooked"));
    }
    return _ScanArchives(g_sArchiveManagerResourceRootDirectory, false);
}

// An empty folder stands for the stored root. The result tells whether this call added something:
// folders that an earlier scan already included do not count.
bool xCArchiveManager::_ScanArchives(xCTStr<char> const& folder, bool includeTwice)
{
    xCTString<char> const sRoot(folder.IsEmpty() ? xCTStr<char>(g_sArchiveManagerResourceRootDirectory) : folder);
    if (!xDirectoryExists(sRoot))
        return false;
    if (m_bUseCache)
    {
        xCTString<char> sCache;
        // The cache is located by the stored root, even when another folder was passed in.
        GetPlatformResourceCacheFileName(sCache);
        return xCUsedResourceCache::Read(*this, sCache);
    }
    bool bFound = false;
    if (m_bScanFolders)
    {
        xCDirectoryContent oFolders;
        xGetDirectorySubDirectories(sRoot, oFolders, xCTStr<char>("*"), true);
        for (xSDirectoryContentEntry const& oFolder : oFolders)
        {
            xCTStr<char> const oName = oFolder.m_sName;
            // Folders whose name begins with "_Cooking" are not archives; cooked files come in
            // through ImportEntriesFromCookingDir.
            if (xCTStr<char>(oName.Sz()).FindFirstIndex(xCTStr<char>("_Cooking")) == 0)
                continue;
            bool const bAt = oName.GetFirst() == '@';
            // The "@" is not part of the id: "@Base" becomes archive "Base" with the at-sign flag
            // set, so both spellings lead to the same archive.
            xCTString<char> const sId(bAt ? oName + 1u : oName);
            xCArchive* pArchive = FindArchive(sId, false);
            if (!pArchive)
            {
                pArchive = &_CreateArchive(sId, bAt);
                _MatchAliases(*pArchive);
            }
            // An archive with include directories has been filled before. Skipping it keeps a
            // repeated scan from listing its files again.
            if (!pArchive->GetIncludeDirectories().IsEmpty())
                continue;

            // Both settings stay on when Archive.ini is absent or does not name them.
            bool bWatch = true;
            bool bOnDemand = true;
            xCTString<char> sIni(sRoot);
            sIni._AddStr(oName);
            sIni._AddStr(xCTStr<char>("/Archive.ini"));
            xCConfigFile oSettings;
            bool const bOpened = xFile::GetFileExists(sIni.Sz()) && oSettings.Open(sIni);
            if (bOpened)
            {
                oSettings.ReadBool("Updates", "WatchUpdates", bWatch);
                oSettings.ReadBool("Updates", "LoadOnDemand", bOnDemand);
            }
            pArchive->_SetMainDirectory(oFolder.m_sPath);
            // The flags must be set before the include: an archive that loads on demand only
            // records the folder and lists its files at the first lookup.
            pArchive->SetFlags(bWatch, bOnDemand);
            pArchive->IncludeFromDirectory(oFolder.m_sPath);
            if (includeTwice)
                pArchive->IncludeFromDirectory(oFolder.m_sPath);
            if (bOpened && !xFile::IsAssetInZip(sRoot.Sz()))
                pArchive->ApplyCommonInclusions(oSettings, sRoot);
            // Linking runs after each folder because the two archives of an alias can turn up in
            // either order. Repeating it sets the same pointers again.
            _LinkAliases();
            bFound = true;
        }
    }
    // Cooked entries come after the folders because the import adds only what an archive lacks, so
    // entries already listed from source files are kept.
    if (m_bImportCookingEntries && ImportEntriesFromCookingDir())
        bFound = true;
    return bFound;
}

void xCArchiveManager::_MatchAliases(xCArchive& archive)
{
    for (xSArchiveAlias& oAlias : m_oAliases)
    {
        if (_xArchiveEqualsInsensitive(archive.GetId(), oAlias.m_sNameB))
            oAlias.m_pArchiveB = &archive;
        else if (_xArchiveEqualsInsensitive(archive.GetId(), oAlias.m_sNameA))
            oAlias.m_pArchiveA = &archive;
    }
}

// For "-override@New@Old", New gets Old as its fallback and Old redirects to New, so a lookup of
// "Old" that follows redirects ends at New. The inequality test keeps an archive from redirecting
// to itself.
void xCArchiveManager::_LinkAliases()
{
    for (xSArchiveAlias& oAlias : m_oAliases)
        if (oAlias.m_pArchiveA && oAlias.m_pArchiveB && oAlias.m_pArchiveA != oAlias.m_pArchiveB)
        {
            oAlias.m_pArchiveA->SetFallback(oAlias.m_pArchiveB);
            oAlias.m_pArchiveB->SetRedirect(oAlias.m_pArchiveA);
        }
}

xCArchive* xCArchiveManager::FindArchive(xCTStr<char> const& name, bool followRedirects)
{
    // The default archive is not in the list, so it is matched first, and redirects are not
    // followed for it.
    if (name.Equals(g_DefaultArchiveId))
        return &GetDefaultArchive();
    xCArchive* pFound = nullptr;
    for (unsigned i = m_oArchives.GetCount(); i-- > 0 && !pFound;)
        if (_xArchiveEqualsInsensitive(m_oArchives[i]->GetId(), name))
            pFound = m_oArchives[i];
    // Bounded, so that two archives redirecting to each other cannot hang.
    for (unsigned uHops = 0; followRedirects && pFound && pFound->GetRedirect() && uHops <= m_oArchives.GetCount();
         ++uHops)
        pFound = pFound->GetRedirect();
    return pFound;
}

// Redirects are followed, so a reference to an overridden archive is resolved in the overriding
// one. The result is null if the archive or the entry is unknown.
xCArchiveEntry* xCArchiveManager::FindArchiveEntry(xCResourceRef const& reference)
{
    xCArchive* const pArchive = FindArchive(reference.GetArchiveName(), true);
    return pArchive ? pArchive->FindEntry(reference.GetPath()) : nullptr;
}

// Compares every entry until one matches, so the cost grows with the total number of entries.
// Inside an archive it walks from the oldest entry, unlike the file name lookup.
xCArchiveEntry* xCArchiveManager::FindArchiveEntryFromFilePath(xCTStr<char> const& filePath)
{
    for (unsigned i = m_oArchives.GetCount(); i-- > 0;)
        for (xCArchiveEntry* pEntry : m_oArchives[i]->GetResourcesList())
            if (_xArchiveEqualsInsensitive(pEntry->GetFilePath(), filePath))
                return pEntry;
    return nullptr;
}

xCArchiveEntry* xCArchiveManager::FindArchiveEntryFromFileName(xCTStr<char> const& fileName)
{
    for (unsigned i = m_oArchives.GetCount(); i-- > 0;)
    {
        xCArchive::xCEntryList const& oEntries = m_oArchives[i]->GetResourcesList();
        for (unsigned j = oEntries.GetCount(); j-- > 0;)
        {
            xCTStr<char> const oId = oEntries[j]->GetResourceId();
            // The length test must come first, as the unsigned subtraction would wrap for a longer
            // fileName. With id "Maps/Forest.lvl" (15) and "forest.lvl" (10), the tail starts at 5
            // and matches. The match need not begin after a "/", so "est.lvl" finds it too.
            if (oId.GetLength() >= fileName.GetLength() &&
                _xArchiveEqualsInsensitive(oId + (oId.GetLength() - fileName.GetLength()), fileName))
                return oEntries[j];
        }
    }
    return nullptr;
}

// Does not check for an archive of the same id; _ScanArchives calls FindArchive first. The manager
// owns the result.
xCArchive& xCArchiveManager::_CreateArchive(xCTStr<char> const& id, bool atSignFolder)
{
    xCArchive* const pArchive = new xCArchive();
    pArchive->_SetArchiveId(id, atSignFolder);
    m_oArchives.AddCopy(pArchive);
    return *pArchive;
}

// Takes only archives made by _CreateArchive, since it deletes the object. Other archives and the
// aliases hold plain pointers to it, which are cleared before the delete. Aliases keep their
// names, so an archive created later by a scan can match again.
void xCArchiveManager::_DestroyArchive(xCArchive& archive)
{
    for (unsigned i = 0; i < m_oArchives.GetCount(); ++i)
        if (m_oArchives[i] == &archive)
        {
            m_oArchives.Remove(i);
            break;
        }
    for (xCArchive* pArchive : m_oArchives)
    {
        if (pArchive->GetFallback() == &archive)
            pArchive->SetFallback(nullptr);
        if (pArchive->GetRedirect() == &archive)
            pArchive->SetRedirect(nullptr);
    }
    for (xSArchiveAlias& oAlias : m_oAliases)
    {
        if (oAlias.m_pArchiveA == &archive)
            oAlias.m_pArchiveA = nullptr;
        if (oAlias.m_pArchiveB == &archive)
            oAlias.m_pArchiveB = nullptr;
    }
    delete &archive;
}

bool xCArchiveManager::IsReadOnly() const
{
    return xFile::IsAssetInZip(g_sArchiveManagerResourceRootDirectory.Sz());
}

void xCArchiveManager::GetResourceCacheFileName(xCTString<char>& out) const
{
    out = g_sArchiveManagerResourceRootDirectory;
    out._AddStr(xCTStr<char>("UsedRscCache.xt"));
}

void xCArchiveManager::GetPlatformResourceCacheFileName(xCTString<char>& out) const
{
    GetResourceCacheFileName(out);
    out._AddStr(xCTStr<char>(".Android"));
}

void xCArchiveManager::GetCookingPlatformsFileName(xCTString<char>& out) const
{
    out = g_sArchiveManagerResourceRootDirectory;
    out._AddStr(xCTStr<char>("xCookingPlatforms.ini"));
}

bool xCArchiveManager::ShutDown()
{
    // The default archive is only emptied; the object itself stays usable.
    GetDefaultArchive().Destroy();
    g_sArchiveManagerResourceRootDirectory = xCTStr<char>();
    while (!m_oArchives.IsEmpty())
        _DestroyArchive(*m_oArchives[m_oArchives.GetCount() - 1]);
    return false;
}

void xCArchiveManager::GetEntryFilePath(xCArchiveEntry const& entry, xCTString<char>& out)
{
    if (!entry.GetFilePath().IsEmpty() || !entry.GetArchive())
    {
        out = entry.GetFilePath();
        return;
    }
    // An entry from the cache or the cooking folder has no file path, so it is built from the
    // archive's main directory. No separator is added between the two parts.
    out = entry.GetArchive()->GetMainDirectory();
    out._AddStr(entry.GetResourceId());
}

bool xCArchiveManager::OpenEntry(xCArchiveEntry const& entry, FILE*& handle)
{
    xCTString<char> sPath;
    GetEntryFilePath(entry, sPath);
    // The handle is null whenever the path is empty. After a successful open the caller has to
    // close it.
    handle = nullptr;
    return !sPath.IsEmpty() && xFile::OpenFile(handle, sPath.Sz(), xCFileOpen::BinaryReadExisting);
}
