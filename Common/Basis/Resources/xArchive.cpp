// Archives: their entries, the folders they include and the lookups by path.
#include "Common/Basis/Resources/xArchive.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <strings.h>

// Keeps the entries of an archive in a vector that owns them, plus an index from case-folded
// resource id to entry. Including a folder either lists its files at once or, with loading on
// demand, only remembers the folder. Lookups and list requests call _CheckLazyLoad first, and
// _LazyLoad lists the remembered folders. The flags therefore have to be set before the first
// folder is included.
xREGISTER_CLASS(xCArchive);

xCArchiveEntry g_oDynamicEntry;

namespace
{
// Folds only the ASCII letters A to Z and leaves other bytes as they are: "UI/Icon.PNG" becomes
// "ui/icon.png". Adding and finding must both use it, or the keys would not meet.
std::string _FoldCase(xCTStr<char> const& text)
{
    std::string sKey(text.Sz(), text.GetLength());
    for (char& c : sKey)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return sKey;
}
} // namespace

bool _xArchiveEqualsInsensitive(xCTStr<char> const& a, xCTStr<char> const& b)
{
    // Equal lengths are checked first, since strncasecmp is bounded by the length of a alone and
    // would accept a mere prefix.
    return a.GetLength() == b.GetLength() && strncasecmp(a.Sz(), b.Sz(), a.GetLength()) == 0;
}

bool _xArchiveStartsWithInsensitive(xCTStr<char> const& text, xCTStr<char> const& head)
{
    return text.GetLength() >= head.GetLength() && strncasecmp(text.Sz(), head.Sz(), head.GetLength()) == 0;
}

bool xCArchiveEntry::Serialize(xISerializer& serializer, char const*)
{
    return xSTSerialize<xCTString<char>>::Serialize(serializer, m_sFilePath, "FileName") &&
           xSTSerialize<xCTString<char>>::Serialize(serializer, m_sResourceId, "ResourceId");
}

xCArchive::xCArchive()
    : m_bLoadOnDemand(false), m_bWatchUpdates(false), m_bLoaded(false), m_bAtSignFolder(true), m_pFallback(nullptr),
      m_pRedirect(nullptr)
{
}

xCArchive::~xCArchive()
{
    Destroy();
}

bool xCArchive::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer);
}

bool xCArchive::LoadFromDirectory(xCTStr<char> const& folder, bool includeTwice, bool watchUpdates, bool loadOnDemand)
{
    _SetMainDirectory(folder);
    SetFlags(watchUpdates, loadOnDemand);
    IncludeFromDirectory(folder);
    // The second pass adds only files whose ids are not indexed yet; the folder itself is not
    // remembered twice.
    if (includeTwice)
        IncludeFromDirectory(folder);
    return true;
}

bool xCArchive::_AddIncludeDirectory(xCTStr<char> const& folder)
{
    for (xCTString<char> const& sFolder : m_oIncludeDirectories)
        if (sFolder.Equals(folder))
            return false;
    m_oIncludeDirectories.AddCopy(xCTString<char>(folder));
    return true;
}

void xCArchive::IncludeFromDirectory(xCTStr<char> const& folder, bool)
{
    // Remembered before the early return below, because _LazyLoad finds its folders only in this
    // list.
    _AddIncludeDirectory(folder);
    if (m_bLoadOnDemand && !m_bLoaded)
        return;
    _ListDirectory(folder);
}

void xCArchive::_ListDirectory(xCTStr<char> const& folder)
{
    xCDirectoryContent oFiles;
    xGetDirectoryFilesRecursive(folder, oFiles, xCTStr<char>("*"), true);
    for (xSDirectoryContentEntry const& oFile : oFiles)
    {
        if (oFile.m_sPath.GetLength() < folder.GetLength())
            continue;
        // The id is the path after the folder: "Data/Base/ui/a.png" in "Data/Base/" gives
        // "ui/a.png". Without the folder's final slash the id would begin with "/". Paths shorter
        // than the folder are skipped above, as the offset would pass their end.
        xCTStr<char> const oId = oFile.m_sPath + folder.GetLength();
        // The first file listed under an id wins; a later one, even if it differs only in case, is
        // ignored.
        if (!_FindEntryNoLoad(oId))
            AddEntry(oFile.m_sPath, oId);
    }
}

void xCArchive::_SetMainDirectory(xCTStr<char> const& folder)
{
    m_sMainDirectory = folder;
    m_sMainDirectory.Replace('\\', '/');
    // Taken after the backslashes are replaced, so the last directory is cut from a path with
    // uniform separators.
    m_sFolderName = xFilePath::GetLastDirectory(m_sMainDirectory);
    m_sCookingDirectory = g_sArchiveManagerResourceRootDirectory;
    m_sCookingDirectory._AddStr(xCTStr<char>("_Cooking/"));
    m_sCookingDirectory._AddStr(m_sFolderName);
}

void xCArchive::_SetArchiveId(xCTStr<char> const& id, bool atSignFolder)
{
    m_sId = id;
    m_bAtSignFolder = atSignFolder;
}

xCArchiveEntry* xCArchive::_FindEntryNoLoad(xCTStr<char> const& path) const
{
    auto const it = m_oIndex.find(_FoldCase(path));
    return it == m_oIndex.end() ? nullptr : it->second;
}

xCArchiveEntry* xCArchive::FindEntry(xCTStr<char> const& path)
{
    _CheckLazyLoad();
    if (path.FindFirstIndex('\\') >= 0)
    {
        xCTString<char> sPath(path);
        sPath.Replace('\\', '/');
        return _FindEntryNoLoad(sPath);
    }
    return _FindEntryNoLoad(path);
}

xCArchiveEntry* xCArchive::FindEntry(char const* name, char const* extension)
{
    _CheckLazyLoad();
    xCTStr<char> const oName(name);
    xCTStr<char> const oExtension(extension);
    // Runs from the newest entry to the oldest, so the last one added wins. The extension is given
    // without its dot and must be all that follows the name: "ui/icon" and "png" match
    // "ui/icon.png" but not "ui/icon.big.png".
    for (unsigned i = m_oEntries.GetCount(); i-- > 0;)
    {
        xCTStr<char> const oId = m_oEntries[i]->m_sResourceId;
        if (!_xArchiveStartsWithInsensitive(oId, oName) || oId.GetLength() <= oName.GetLength() ||
            oId[oName.GetLength()] != '.')
            continue;
        if (_xArchiveEqualsInsensitive(oId + (oName.GetLength() + 1), oExtension))
            return m_oEntries[i];
    }
    return nullptr;
}

xCArchiveEntry& xCArchive::AddEntry(xCTStr<char> const& filePath, xCTStr<char> const& resourceId)
{
    xCArchiveEntry* const pEntry = new xCArchiveEntry(this, filePath, resourceId);
    m_oEntries.AddCopy(pEntry);
    // An id added twice leads the index to the new entry, while the old one stays in the vector
    // and is still freed by Destroy.
    m_oIndex[_FoldCase(resourceId)] = pEntry;
    return *pEntry;
}

xCArchive::xCEntryList const& xCArchive::GetResourcesList()
{
    _CheckLazyLoad();
    return m_oEntries;
}

xCArchive::xCEntryList& xCArchive::GrabResourcesList()
{
    _CheckLazyLoad();
    return m_oEntries;
}

void xCArchive::_LazyLoad()
{
    // Both flags change before the loop, otherwise IncludeFromDirectory would take its early
    // return and list nothing.
    m_bLoadOnDemand = false;
    m_bLoaded = true;
    // Including may not add folders, but copy the list all the same.
    xCTVector<xCTString<char>> const oFolders(m_oIncludeDirectories);
    for (xCTString<char> const& sFolder : oFolders)
        IncludeFromDirectory(sFolder);
}

void xCArchive::Destroy()
{
    // The index holds the same pointers, so entries are deleted through the vector only. Both are
    // emptied afterwards, which lets Destroy run again from the destructor. The remembered folders
    // stay.
    for (xCArchiveEntry* pEntry : m_oEntries)
        delete pEntry;
    m_oEntries.Clear();
    m_oIndex.clear();
}

bool xCArchive::IsVisibleForUser(xCTStr<char> const& id)
{
    // The empty test comes first, so GetFirst is asked only of an id that has a character.
    return !id.IsEmpty() && !id.Equals(g_DefaultArchiveId) && id.GetFirst() != '_';
}

bool xCArchive::IsVisibleForUser(xCResourceRef const& reference)
{
    return IsVisibleForUser(reference.GetArchiveName());
}

void xCArchive::ApplyCommonInclusions(xCConfigFile& settings, xCTStr<char> const& base)
{
    // Reads Include0, Include1 and so on until a key is missing, so a gap ends the list: with
    // Include0 and Include2 only the first is used. A rejected value does not end it.
    for (unsigned n = 0;; ++n)
    {
        char acKey[32];
        std::snprintf(acKey, sizeof(acKey), "Include%u", n);
        xCTString<char> sValue;
        if (!settings.ReadString("Include", acKey, sValue))
            return;
        sValue.Replace('\\', '/');
        // Inclusions stay inside the resource root, as resource references do.
        if (xCResourceRef::IsUnsafePath(sValue))
        {
            xLog(xSLogLevel::Error, "xArchive", "Archive %s: %s=%s leaves the resource root and is skipped", m_sId.Sz(),
                               acKey, sValue.Sz());
            continue;
        }
        xCTString<char> sFolder(base);
        sFolder._AddStr(sValue);
        // The final slash keeps the ids cut off in _ListDirectory from starting with "/".
        if (!sFolder.EndsWith('/'))
            sFolder._AddChar('/');
        xFilePath::SimplifyPath(sFolder, false);
        // A folder that does not exist is passed over without a log line and is not remembered for
        // later.
        if (xDirectoryExists(sFolder))
            IncludeFromDirectory(sFolder);
    }
}
