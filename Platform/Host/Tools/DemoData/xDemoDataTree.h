// The demo data tree being written: its archives and entries, the used-resource
// cache that lists them, and the writers of cooked objects, text objects and
// plain files under the names the engine's loaders look for.
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Values/xUniqueId.h"

#include <functional>
#include <string>
#include <vector>

class xCArchiveEntry;
class xIMetaClass;
class xISerializable;

class xCDemoDataTree
{
public:
    // One entry of the cache: its archive, the archive's folder name (an
    // "@" before the id or not), the path inside it and the cooking extension
    // of its cooked file (empty for an entry that is never cooked).
    struct xSEntry
    {
        std::string m_sArchive;
        std::string m_sFolder;
        std::string m_sPath;
        std::string m_sCookExtension;
    };

    // root is the resource root, ending with "/".
    explicit xCDemoDataTree(std::string const& root);
    ~xCDemoDataTree();

    void AddEntry(char const* archive, char const* path, char const* cookExtension = ".gen", bool atFolder = false);
    std::vector<xSEntry> const& GetEntries() const { return m_vEntries; }

    // Writes "UsedRscCache.xt.Android" and reads it back through the archive
    // manager, which then holds every archive and entry; false (logged) when
    // either fails.
    bool WriteCacheAndScan();

    // The entry's object written through the binary saver under its cooked name.
    bool WriteCooked(char const* archive, char const* path, xIMetaClass const& resourceClass, xISerializable& object);
    // An RGBA8 texture of the size, each texel filled by the function, cooked.
    bool WriteCookedTexture(char const* archive, char const* path, unsigned width, unsigned height,
                            std::function<void(unsigned x, unsigned y, xUInt8* rgba)> const& texel);
    // The entry's object written through the text saver at the entry's own path.
    bool WriteText(char const* archive, char const* path, xISerializable& object);
    // A plain text file below the root.
    bool WriteFile(std::string const& relative, std::string const& content);
    // A plain text file at the entry's own path.
    bool WriteEntryFile(char const* archive, char const* path, std::string const& content);
    // The file path of the entry (its archive's folder + its path), or "".
    std::string GetEntryPath(char const* archive, char const* path) const;
    // The cooked file name of the entry for the class, or "".
    std::string GetCookedPath(char const* archive, char const* path, xIMetaClass const& resourceClass) const;

    std::string const& GetRoot() const { return m_sRoot; }

    // The cache pattern of an entry: its cooked name below "_Cooking/" with
    // "[RSCTYPE]" where the class short name goes.
    static std::string BuildCookedPattern(xSEntry const& entry);
    // A fixed unique id made from a name: the same name, the same id.
    static xCUniqueId MakeUniqueId(char const* name);
    // Makes the folders of a file path.
    static bool MakeParentFolders(std::string const& path);

private:
    xCArchiveEntry* _FindEntry(char const* archive, char const* path) const;

    std::string m_sRoot;
    std::vector<xSEntry> m_vEntries;
    bool m_bScanned = false;
};
