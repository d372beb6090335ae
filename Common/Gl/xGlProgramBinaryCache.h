// The local program-binary cache's files: one file per shader variant, in a
// folder of the app's private data named after the GL version and renderer,
// so that a driver update or another GPU starts afresh. Each file carries a
// header (magic, cache version, a hash of what the program was built from,
// the binary format word, the payload length and checksum); any mismatch
// refuses the file and deletes it. No GL call is made here.
//
// How to call it (the GL module makes the GL calls):
//   xCGlProgramBinaryCache oCache;
//   oCache.Initialize(bUseLocalBinaryCache, szGlVersion, szGlRenderer, xAndroid::GetInternalDataPath());
//   oCache.SetAvailableFormats(ai32Formats, uCount);   // GL_PROGRAM_BINARY_FORMATS
//   xCGlProgramBinaryKey oKey(variantStreamId, u64FeatureKey);
//   oKey.AddText(archiveName); oKey.AddText(defines); oKey.AddText(vertexText); oKey.AddText(pixelText);
//   xInt32 i32Format; xCTVector<xUInt8> vBytes;
//   if (oCache.Load(oKey, i32Format, vBytes))
//       glProgramBinary(program, i32Format, vBytes.GetData(), vBytes.GetCount());   // error: oCache.Remove(oKey)
//   else
//       compile and link with the retrievable hint, glGetProgramBinary, then oCache.Save(oKey, format, bytes, size)
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

// What one cache file stands for: the variant's name and feature key, and a
// hash of every text its program was built from.
class xCGlProgramBinaryKey
{
public:
    // The name is the stream identifier's file name without its extensions;
    // the identifier itself goes into the hash.
    xCGlProgramBinaryKey(xCTStr<char> const& streamId, xUInt64 featureKey);

    // Folds one text in (its length first, so that texts cannot run together).
    void AddText(xCTStr<char> const& text);

    xCTString<char> const& GetName() const { return m_sName; }
    xUInt64 GetFeatureKey() const { return m_u64FeatureKey; }
    xUInt64 GetHash() const { return m_u64Hash; }

private:
    xCTString<char> m_sName;
    xUInt64 m_u64FeatureKey;
    xUInt64 m_u64Hash = 0;
};

class xCGlProgramBinaryCache
{
public:
    static constexpr xUInt32 c_u32Magic = 0x4250474Cu; // "LGPB"
    static constexpr xUInt32 c_u32Version = 1;
    static constexpr unsigned c_uHeaderSize = 28;

    // "CI-", the version and "-" (when given), the renderer (when given),
    // without any space, "/", "\", "@", "?", "<", ">", "|" or "*".
    static xCTString<char> BuildDeviceIdentifier(char const* version, char const* renderer);

    // Builds the identifier; when enabled, makes "<data>_LocalData/Glsl-<id>/"
    // and removes the "Glsl-" folders of other identifiers beside it. Disabled,
    // or without a data folder, no folder is touched. True when enabled.
    bool Initialize(bool enabled, char const* version, char const* renderer, xCTStr<char> const& dataFolder);
    bool IsEnabled() const { return m_bEnabled; }
    xCTString<char> const& GetDeviceIdentifier() const { return m_sDeviceId; }
    xCTString<char> const& GetFolder() const { return m_sFolder; }

    // The formats the driver accepts; none makes every load fail.
    void SetAvailableFormats(xInt32 const* formats, unsigned count);

    // "{0}{1}~UID{2}.bin": the folder, the name and the feature key in decimal.
    void BuildFileName(xCTStr<char> const& name, xUInt64 featureKey, xCTString<char>& out) const;
    void BuildFileName(xCGlProgramBinaryKey const& key, xCTString<char>& out) const
    {
        BuildFileName(key.GetName(), key.GetFeatureKey(), out);
    }

    // The stored format word and program binary. A file that is short,
    // damaged, of another key or version, or of a format the driver does not
    // list is deleted and answers false.
    bool Load(xCGlProgramBinaryKey const& key, xInt32& format, xCTVector<xUInt8>& bytes) const;
    // Writes the file through the atomic writer unless one exists already;
    // true when written.
    bool Save(xCGlProgramBinaryKey const& key, xInt32 format, void const* bytes, unsigned size) const;
    void Remove(xCGlProgramBinaryKey const& key) const;

private:
    void _PruneOtherFolders(xCTStr<char> const& root) const;

    bool m_bEnabled = false;
    xCTString<char> m_sDeviceId;
    xCTString<char> m_sFolder;
    xCTVector<xInt32> m_vFormats;
};
