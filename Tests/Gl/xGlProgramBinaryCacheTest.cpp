// The program-binary cache's files: the device identifier, names, the
// folder, and the files that are refused (and deleted) on load.
#include "Common/Gl/xGlProgramBinaryCache.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{
// Exercises the program-binary cache on a temporary folder without GL: the binaries are plain
// bytes and the list of accepted formats is given by hand. The fixture opens a cache for a made-up
// device, and the tests save under a key, alter the files or the cache's settings, and load again.
// A key works in two parts: its name and number choose the file, while the texts added to it
// decide whether that file's content is accepted. Two keys can therefore meet in one file, which
// the refusal cases rely on.
constexpr xInt32 c_i32Format = 0x8741;

class xGlProgramBinaryCacheTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        // The spaces are dropped from the folder's name, giving Glsl-CI-OpenGLES3.0-llvmpipe. A
        // failure here is fatal, so the test body does not run.
        ASSERT_TRUE(m_oCache.Initialize(true, "OpenGL ES 3.0", "llvm pipe", xCTStr<char>(m_sRoot.c_str())));
        m_oCache.SetAvailableFormats(&c_i32Format, 1);
    }

    // Name and number are fixed, so keys made here share one file name and differ only in their
    // texts.
    static xCGlProgramBinaryKey MakeKey(char const* archive, char const* pixelText)
    {
        xCGlProgramBinaryKey oKey("Shaders/ocean.px.gl", 123);
        oKey.AddText(archive);
        oKey.AddText("-DX_GLSL=1");
        oKey.AddText(pixelText);
        return oKey;
    }
    std::string FileOf(xCGlProgramBinaryKey const& key) const
    {
        xCTString<char> sPath;
        m_oCache.BuildFileName(key, sPath);
        return sPath.Sz();
    }

    xCGlProgramBinaryCache m_oCache;
    // The length is given because the bytes hold a zero: 2 + 7 for "program" + 2 = 11. Without it
    // the string would end after 9 bytes.
    std::string const m_sBinary = std::string("\x01\x02program\x00\xFF", 11);
};
} // namespace

TEST(xGlProgramBinaryCacheIdTest, DeviceIdentifierDropsSpacesAndPathCharacters)
{
    struct xSCase
    {
        char const* m_szVersion;
        char const* m_szRenderer;
        char const* m_szId;
    };
    xSCase const aCases[] = {
        {"OpenGL ES 3.2 Mesa 22.3.6", "llvmpipe (LLVM 15.0.6, 256 bits)",
         "CI-OpenGLES3.2Mesa22.3.6-llvmpipe(LLVM15.0.6,256bits)"},
        {"2.0 @build", "A/B\\C?<D>|E*F", "CI-2.0build-ABCDEF"},
        {nullptr, "R 1", "CI-R1"},
        {"V", nullptr, "CI-V-"},
        {nullptr, nullptr, "CI-"},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szId);
        EXPECT_STREQ(xCGlProgramBinaryCache::BuildDeviceIdentifier(oCase.m_szVersion, oCase.m_szRenderer).Sz(),
                     oCase.m_szId);
    }
}

TEST_F(xGlProgramBinaryCacheTest, FilesAreNamedAfterTheVariantInTheDeviceFolder)
{
    EXPECT_EQ(std::string(m_oCache.GetFolder().Sz()), Path("_LocalData/Glsl-CI-OpenGLES3.0-llvmpipe/"));
    EXPECT_TRUE(std::filesystem::is_directory(m_oCache.GetFolder().Sz()));
    // "Shaders/ocean.px.gl" loses its folder and everything from the first dot, then gets the
    // key's number: ocean~UID123.bin.
    EXPECT_EQ(FileOf(MakeKey("shaders", "")), Path("_LocalData/Glsl-CI-OpenGLES3.0-llvmpipe/ocean~UID123.bin"));
    xCTString<char> sPath;
    // The largest 64-bit number must print unsigned; taken as signed it would read -1.
    m_oCache.BuildFileName("a", 18446744073709551615ull, sPath);
    EXPECT_EQ(std::string(sPath.Sz()), Path("_LocalData/Glsl-CI-OpenGLES3.0-llvmpipe/a~UID18446744073709551615.bin"));
}

TEST_F(xGlProgramBinaryCacheTest, SavedBinaryLoadsBackAndIsNeverOverwritten)
{
    xCGlProgramBinaryKey const oKey = MakeKey("shaders", "void main(){}");
    ASSERT_TRUE(m_oCache.Save(oKey, c_i32Format, m_sBinary.data(), unsigned(m_sBinary.size())));
    // A second save under the same key is refused, and the load below must still give the first
    // bytes.
    EXPECT_FALSE(m_oCache.Save(oKey, c_i32Format, "other", 5));
    xInt32 i32Format = 0;
    xCTVector<xUInt8> vBytes;
    ASSERT_TRUE(m_oCache.Load(oKey, i32Format, vBytes));
    EXPECT_EQ(i32Format, c_i32Format);
    // Compared by count, not as a C string, since the binary contains a zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(vBytes.GetData()), vBytes.GetCount()), m_sBinary);
    // Only the file itself is left: the atomic writer's temporary is gone.
    EXPECT_EQ(List("_LocalData/Glsl-CI-OpenGLES3.0-llvmpipe"), "ocean~UID123.bin");

    m_oCache.Remove(oKey);
    EXPECT_FALSE(std::filesystem::exists(FileOf(oKey)));
    EXPECT_FALSE(m_oCache.Load(oKey, i32Format, vBytes));
}

TEST_F(xGlProgramBinaryCacheTest, DamagedOrForeignFilesAreRefusedAndDeleted)
{
    xCGlProgramBinaryKey const oKey = MakeKey("shaders", "void main(){}");
    struct xSCase
    {
        char const* m_szWhat;
        std::function<void(std::string& file)> m_fnSpoil;
        // Saving uses oKey in each round; only the load uses this key.
        xCGlProgramBinaryKey m_oLoadKey;
    };
    // The format case changes only an upper byte, so comparing just the low 16 bits would miss it.
    // The length case adds a byte, while the checksum case keeps the length and flips one bit. The
    // last two leave the file intact and load it with a key of the same file name but other texts.
    xSCase const aCases[] = {
        {"4 bytes", [](std::string& s) { s.resize(4); }, oKey},
        {"header only", [](std::string& s) { s.resize(xCGlProgramBinaryCache::c_uHeaderSize); }, oKey},
        {"magic", [](std::string& s) { s[0] ^= 1; }, oKey},
        {"cache version", [](std::string& s) { s[4] ^= 1; }, oKey},
        {"format differing in its upper bytes", [](std::string& s) { s[19] = 0x10; }, oKey},
        {"payload length", [](std::string& s) { s += 'x'; }, oKey},
        {"payload checksum", [](std::string& s) { s.back() ^= 1; }, oKey},
        {"changed sources", [](std::string&) {}, MakeKey("shaders", "void main(){ }")},
        {"same name in another archive", [](std::string&) {}, MakeKey("mods", "void main(){}")},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        // Save does not overwrite, so this succeeds from the second round on only because the load
        // before it deleted the file.
        ASSERT_TRUE(m_oCache.Save(oKey, c_i32Format, m_sBinary.data(), unsigned(m_sBinary.size())));
        // ReadFile and MakeFile take paths relative to the test folder, so the root is cut off.
        std::string const sName = FileOf(oKey).substr(m_sRoot.size());
        std::string sFile = ReadFile(sName);
        oCase.m_fnSpoil(sFile);
        MakeFile(sName, sFile);
        // 7 is a marker: a refused load must leave the caller's format untouched.
        xInt32 i32Format = 7;
        xCTVector<xUInt8> vBytes;
        EXPECT_FALSE(m_oCache.Load(oCase.m_oLoadKey, i32Format, vBytes));
        EXPECT_EQ(i32Format, 7);
        EXPECT_FALSE(std::filesystem::exists(FileOf(oKey)));
    }
}

TEST_F(xGlProgramBinaryCacheTest, NoListedFormatRefusesEveryFile)
{
    xCGlProgramBinaryKey const oKey = MakeKey("shaders", "");
    ASSERT_TRUE(m_oCache.Save(oKey, c_i32Format, m_sBinary.data(), unsigned(m_sBinary.size())));
    // The file was saved while its format was listed, so the emptied list is the only reason left
    // to refuse it.
    m_oCache.SetAvailableFormats(nullptr, 0);
    xInt32 i32Format = 0;
    xCTVector<xUInt8> vBytes;
    EXPECT_FALSE(m_oCache.Load(oKey, i32Format, vBytes));
}

TEST_F(xGlProgramBinaryCacheTest, FoldersOfOtherDevicesArePruned)
{
    // Made after the fixture's own cache was initialized, so only the second Initialize below can
    // remove it.
    std::filesystem::create_directories(Path("_LocalData/Glsl-CI-old"));
    MakeFile("_LocalData/Glsl-CI-old/ocean~UID1.bin", "old");
    std::filesystem::create_directories(Path("_LocalData/Saves"));
    MakeFile("_LocalData/Saves/keep", "keep");
    xCGlProgramBinaryKey const oKey = MakeKey("shaders", "");
    ASSERT_TRUE(m_oCache.Save(oKey, c_i32Format, m_sBinary.data(), unsigned(m_sBinary.size())));

    // A second cache for the same device stands for the next start: it prunes the other device's
    // folder but keeps its own files, and Saves, which is not a cache folder.
    xCGlProgramBinaryCache oNext;
    ASSERT_TRUE(oNext.Initialize(true, "OpenGL ES 3.0", "llvm pipe", xCTStr<char>(m_sRoot.c_str())));
    EXPECT_EQ(List("_LocalData"), "Glsl-CI-OpenGLES3.0-llvmpipe Saves");
    EXPECT_EQ(ReadFile("_LocalData/Saves/keep"), "keep");
    EXPECT_TRUE(std::filesystem::exists(FileOf(oKey)));
}

using xGlProgramBinaryCacheOffTest = xCTestFolder;

// Uses the plain folder fixture, because the cache fixture's SetUp would already have made a
// folder.
TEST_F(xGlProgramBinaryCacheOffTest, SwitchedOffOrWithoutDataFolderMakesNoFolder)
{
    xCGlProgramBinaryCache oCache;
    EXPECT_FALSE(oCache.Initialize(false, "V", "R", xCTStr<char>(m_sRoot.c_str())));
    // The identifier is built even when the cache is switched off.
    EXPECT_STREQ(oCache.GetDeviceIdentifier().Sz(), "CI-V-R");
    xCGlProgramBinaryKey const oKey("ocean.px", 1);
    EXPECT_FALSE(oCache.Save(oKey, c_i32Format, "ab", 2));
    EXPECT_FALSE(oCache.Initialize(true, "V", "R", xCTStr<char>()));
    EXPECT_FALSE(oCache.Save(oKey, c_i32Format, "ab", 2));
    // One look at the end covers both attempts: neither Initialize nor the refused saves left
    // anything in the root.
    EXPECT_EQ(List(), "");
}
