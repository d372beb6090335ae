// The master archive behind "/ZZ/" paths: looks entries up, lists folders and
// opens entries for reading. One global instance, g_oZipMgr.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Files/xZipReader.h"

class xCDirectoryContent;
class xCZipAsset;

class xCZipAssetManager
{
public:
    xCZipAssetManager();
    // Ends the reader and frees the open list; assets still open are not freed.
    ~xCZipAssetManager();
    xCZipAssetManager(xCZipAssetManager const&) = delete;
    xCZipAssetManager& operator=(xCZipAssetManager const&) = delete;

    static xCZipAssetManager& Get();

    // The most one compressed entry may inflate to: an opened entry is held
    // whole in memory, and no resource of the game comes near this.
    static constexpr xUInt64 c_uMaxInflatedSize = xUInt64(64) << 20;

    // Closes any archive opened before. False, with a logged error, when the
    // file is not a readable zip archive; "/ZZ/" paths then find nothing.
    bool OpenZipArchive(char const* path);
    void CloseZipArchive();
    bool IsOpen() const { return m_oReader.IsOpen(); }

    // Names may use "\" for "/"; lookups ignore letter case. A name the
    // archive holds more than once is its first entry's, everywhere.
    bool IsAssetExisting(char const* name, bool& isFolder);
    // True when some entry's name lies under the folder (a name prefix; "/"
    // is added when missing), whether or not the folder has an entry itself.
    bool HasEntriesUnder(char const* folder) const;
    // False when there is no such entry, or when its recorded sizes are more
    // than the archive can hold (logged).
    bool GetAssetSize(char const* name, xUInt64& size);

    // Append the folder's direct sub-folders (name without its "/") or direct
    // files, in archive order; the folder is a name prefix ending with "/", or
    // empty for the top level. Paths are "/ZZ/" and the entry's whole name.
    void GetDirectorySubDirectories(char const* folder, xCDirectoryContent& content);
    void GetDirectoryFiles(char const* folder, xCDirectoryContent& content);

    // A new open asset, or null: no such entry, an encrypted entry, one whose
    // recorded sizes are more than the archive can hold, or one whose data
    // cannot be read or inflated correctly (logged). Inflated content grows
    // with the data read, never to a recorded size first.
    xCZipAsset* OpenAssetForRead(char const* name);
    // The bytes delivered, 0 at the end of the entry, -1 on a failed read.
    xInt32 Read(xCZipAsset& asset, void* buffer, unsigned size);
    // Removes the asset from the open list and frees it.
    void CloseAsset(xCZipAsset& asset);
    void ShowStats() {}

    unsigned GetOpenAssetsCount() const { return m_vpOpenAssets.GetCount(); }
    xCZipReader const& GetReader() const { return m_oReader; }

private:
    // Detaches the open stored entries, then ends the reader.
    void _EndReader();
    // The entry index of a name, or -1.
    xInt64 _Locate(char const* name) const;
    void _List(char const* folder, bool folders, xCDirectoryContent& content);

    xCZipReader m_oReader;
    xCTVector<xCZipAsset*> m_vpOpenAssets;
};

extern xCZipAssetManager g_oZipMgr;
