// The profile manager and its global instance.
#include "Common/Game/Saves/xLocalGameInfoManager.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Saves/xDamagedFile.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xAtomicFileWriter.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"

#include <cstdlib>

// Keeps the user profiles in one file under the user's folder and tracks the current profile by
// its index. Loading reads into a separate list and replaces the held profiles only on success;
// saving builds the whole content in memory before it writes the file. Both get their folder from
// the same helper, which fails without a home folder.
xCLocalGameInfoManager g_oCLocalGameInfoManager;

namespace
{
constexpr char const* c_szTag = "xLocalGameInfoManager";
constexpr xCTStr<char> c_sProfilesFolder = "xProject/"_xs;
constexpr xCTStr<char> c_sProfilesFile = "UserProfiles.xb"_xs;

// The user's "xProject/" folder; false without a home folder, where the
// folder would be "/.local/share/".
bool _ProfilesFolder(xCTString<char>& folder)
{
    char const* const szHome = std::getenv("HOME");
    if (!szHome || !szHome[0])
    {
        xLog(xSLogLevel::Error, c_szTag, "no home folder: the user profiles have no place");
        return false;
    }
    folder = xGetCurrentUserDirectory();
    folder.AddStr(c_sProfilesFolder);
    return true;
}
} // namespace

bool xCLocalGameInfoManager::GetProfilesPath(xCTString<char>& path)
{
    if (!_ProfilesFolder(path))
        return false;
    path.AddStr(c_sProfilesFile);
    return true;
}

bool xCLocalGameInfoManager::LoadFromDisk()
{
    xCTString<char> sPath;
    // A missing file leaves here, before the read, so it is neither logged nor renamed as a
    // damaged one.
    if (!GetProfilesPath(sPath) || !xFile::GetFileExists(sPath.Sz()))
        return false;
    // Read apart: a damaged file changes nothing.
    xCLocalGameInfo oRead;
    if (!xISerializable::LoadContentFromFile(oRead, sPath, true))
    {
        xKeepDamagedFileAside(sPath, c_szTag, "user profiles", "the profiles stay as they were");
        return false;
    }
    m_voProfiles.Clear();
    for (xCUserProfile const& rProfile : oRead.GetProfiles())
        m_voProfiles.AddCopy(rProfile);
    // Three profiles make index 2 current. An empty list gives uMax, which fails the range test in
    // GetCurrentProfile.
    m_uCurrentProfile = m_voProfiles.IsEmpty() ? xCt::uMax : m_voProfiles.GetCount() - 1;
    return true;
}

bool xCLocalGameInfoManager::SaveToDisk() const
{
    xCTString<char> sFolder;
    if (!_ProfilesFolder(sFolder))
        return false;
    // The folder comes first, since the file cannot be written without it; a failure here leaves
    // the former file untouched.
    if (!xCreateDirectory(sFolder, xSDirectoryCreate::eIfMissing, true))
    {
        xLog(xSLogLevel::Error, c_szTag, "the folder %s could not be made", sFolder.Sz());
        return false;
    }
    xCMemoryBinaryStream oContent;
    // A failure while serializing returns before the file is touched. The cast is needed because
    // the save call takes a non-const object while this method is const.
    if (!xISerializable::SaveContentToBinaryStream(const_cast<xCLocalGameInfoManager&>(*this), oContent))
        return false;
    xCTString<char> sPath(sFolder);
    sPath.AddStr(c_sProfilesFile);
    xCTVector<unsigned char> const& rData = oContent.GetContent();
    if (xCAtomicFileWriter::WriteWholeFile(sPath, rData.GetData(), rData.GetCount()))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "the user profiles could not be written to %s: the former file stays", sPath.Sz());
    return false;
}

// Giving the class of the plain list lets LoadFromDisk read the file into an xCLocalGameInfo
// rather than a second manager.
xIMetaClass* xCLocalGameInfoManager::GetMetaClass() const { return xCTRegisterClass<xCLocalGameInfo>::MetaClass(); }

void xCLocalGameInfoManager::CreateDefaultProfile()
{
    m_voProfiles.Add();
    // The new profile is the last one: when the list grows from 2 to 3, index 2 becomes current.
    m_uCurrentProfile = m_voProfiles.GetCount() - 1;
}

xCUserProfile* xCLocalGameInfoManager::GetCurrentProfile()
{
    // One comparison covers both the unset index and an index past the end. The pointer must not
    // be kept while profiles are added, as the storage may move.
    return m_uCurrentProfile < m_voProfiles.GetCount() ? &m_voProfiles[m_uCurrentProfile] : nullptr;
}

xCUserProfile const* xCLocalGameInfoManager::GetCurrentProfile() const
{
    return m_uCurrentProfile < m_voProfiles.GetCount() ? &m_voProfiles[m_uCurrentProfile] : nullptr;
}
