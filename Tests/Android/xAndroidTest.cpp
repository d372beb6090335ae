// The platform services: the activity and its folders, "/AA/" asset paths,
// the expansion-file mode, and the asset manager that reads the package.
#include "Platform/Android/xAndroid.h"

#include <android/asset_manager.h>
#include <android/native_activity.h>
#include <gtest/gtest.h>

#include "xHost/xHostAndroid.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Covers the process-wide platform state, the path helpers and asset access through the NDK calls.
// The first two tests need no package; the others use a fixture that writes a temporary folder,
// opens it as an asset manager and publishes it through a local activity. Because the platform
// state outlives a test, what a test sets is put back at its end or in TearDown. Asset names
// passed to the manager are relative to the package folder, without the "/AA/" prefix.
TEST(xAndroidTest, AssetPathsStartWithAA)
{
    // The prefix test is case-sensitive and needs the closing slash. The native path drops the
    // first four characters whatever they are, so "/aa/x" gives "x", and a text shorter than that,
    // such as "/AA", gives an empty one.
    struct
    {
        char const* m_szPath;
        bool m_bAsset;
        char const* m_szNative;
    } const aCases[] = {
        {"/AA/Data/a.xt", true, "Data/a.xt"}, {"/AA/", true, ""}, {"/AA", false, ""}, {"/aa/x", false, "x"},
        {"/ZZ/x", false, "x"}, {"", false, ""},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szPath);
        EXPECT_EQ(xAndroid::IsAssetPath(c.m_szPath), c.m_bAsset);
        EXPECT_STREQ(xAndroid::GetNativeAssetPath(c.m_szPath), c.m_szNative);
        xCTStr<char> const sNative = xAndroid::GetNativeAssetPath(xCTStr<char>(c.m_szPath, true, true));
        EXPECT_EQ(sNative, c.m_szNative);
        EXPECT_TRUE(sNative.IsConst());
    }
    EXPECT_FALSE(xAndroid::IsAssetPath(nullptr));
    // The text form keeps the constant flag of the path.
    char acPath[] = "/AA/Tex/b.png";
    xCTStr<char> const sNative = xAndroid::GetNativeAssetPath(xCTStr<char>(acPath));
    // The result points into acPath, four characters in, and is no copy: the buffer must outlive
    // it.
    EXPECT_EQ(sNative.Sz(), acPath + 4);
    EXPECT_FALSE(sNative.IsConst());
}

TEST(xAndroidTest, ObbModePrefersTheMountedImage)
{
    // Mode 0 is neither, 1 the mounted image, 2 the opened zip; with both set the mount wins.
    struct
    {
        bool m_bMount, m_bZip;
        int m_iMode;
    } const aCases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
    for (auto const& c : aCases)
    {
        xAndroid::_SetObbMountRequested(c.m_bMount);
        xAndroid::_SetObbZipOpened(c.m_bZip);
        EXPECT_EQ(xAndroid::GetObbMode(), c.m_iMode);
    }
    // These flags are global, so they are cleared for the tests that follow.
    xAndroid::_SetObbMountRequested(false);
    xAndroid::_SetObbZipOpened(false);

    EXPECT_TRUE(xAndroid::GetMainObbMountedPath().IsEmpty());
    xAndroid::_SetMainObbMountedPath(xCTStr<char>("/mnt/obb/main", true, true));
    EXPECT_EQ(xAndroid::GetMainObbMountedPath(), "/mnt/obb/main");
    // Emptied again, or the IsEmpty check above would fail when the tests are repeated in one
    // process.
    xAndroid::_SetMainObbMountedPath(xCTStr<char>());
}

namespace
{
// A package folder with a few assets, removed afterwards.
class xAndroidAssetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char acFolder[] = "/tmp/xAndroidAssetsXXXXXX";
        ASSERT_NE(mkdtemp(acFolder), nullptr);
        m_sFolder = acFolder;
        // Each digit equals its own offset, so a byte read after a seek shows the position.
        Write("a.txt", "0123456789");
        Write("b.bin", "");
        // The folder must exist before the file in it is written, as fopen creates no folders.
        ASSERT_EQ(mkdir((m_sFolder + "/Data").c_str(), 0700), 0);
        Write("Data/c.xt", "xt");
        ASSERT_EQ(mkdir((m_sFolder + "/Data/Sub").c_str(), 0700), 0);
        m_pManager = xHost::CreateAssetManager(m_sFolder.c_str());
        ASSERT_NE(m_pManager, nullptr);
        // The only path set; the others stay null and must come out as empty texts.
        m_oActivity.externalDataPath = "/sdcard/Android/data/km";
        m_oActivity.assetManager = m_pManager;
        xAndroid::_SetActivity(&m_oActivity);
    }
    void TearDown() override
    {
        // Clears the global pointers before the manager goes and before the activity dies with the
        // fixture.
        xAndroid::_SetActivity(nullptr);
        xHost::DestroyAssetManager(m_pManager);
        std::system(("rm -rf '" + m_sFolder + "'").c_str());
    }
    void Write(char const* name, char const* text)
    {
        std::FILE* const pFile = std::fopen((m_sFolder + "/" + name).c_str(), "wb");
        // A failure here returns from Write only; SetUp carries on, though the test is marked as
        // failed.
        ASSERT_NE(pFile, nullptr);
        std::fputs(text, pFile);
        std::fclose(pFile);
    }

    std::string m_sFolder;
    AAssetManager* m_pManager = nullptr;
    ANativeActivity m_oActivity{};
};
} // namespace

TEST_F(xAndroidAssetTest, TheActivityGivesItsFoldersAndAssetManager)
{
    // The activity is kept by address, not copied, so it must live until it is withdrawn.
    EXPECT_EQ(xAndroid::GetActivity(), &m_oActivity);
    EXPECT_EQ(xAndroid::GetAssetManager(), m_pManager);
    xCTString<char> const sPath = xAndroid::GetExternalDataPath();
    EXPECT_EQ(sPath, "/sdcard/Android/data/km");
    // A copy: the activity's text may go.
    EXPECT_NE(sPath.Sz(), m_oActivity.externalDataPath);
    // The same values under the globals' own names.
    EXPECT_EQ(xAndroid::g_pAndroidAssetManager, m_pManager);
    EXPECT_EQ(xAndroid::g_sExternalDataPath, "/sdcard/Android/data/km");
    EXPECT_TRUE(xAndroid::g_sInternalDataPath.IsEmpty());
    EXPECT_TRUE(xAndroid::g_sObbPath.IsEmpty());

    // Null resets the manager and the paths too. TearDown passes null once more, so repeating it
    // must do no harm.
    xAndroid::_SetActivity(nullptr);
    EXPECT_EQ(xAndroid::GetActivity(), nullptr);
    EXPECT_EQ(xAndroid::GetAssetManager(), nullptr);
    EXPECT_EQ(xAndroid::g_pAndroidAssetManager, nullptr);
    EXPECT_TRUE(xAndroid::GetExternalDataPath().IsEmpty());
    EXPECT_TRUE(xAndroid::g_sExternalDataPath.IsEmpty());
}

TEST_F(xAndroidAssetTest, AssetsReadSeekAndReportTheirLength)
{
    AAsset* const pAsset = AAssetManager_open(xAndroid::GetAssetManager(), "a.txt", AASSET_MODE_STREAMING);
    ASSERT_NE(pAsset, nullptr);
    EXPECT_EQ(AAsset_getLength(pAsset), 10);
    // Zero-filled, so the four bytes read below end as a C string.
    char acBuffer[16] = {};
    EXPECT_EQ(AAsset_read(pAsset, acBuffer, 4), 4);
    EXPECT_STREQ(acBuffer, "0123");
    EXPECT_EQ(AAsset_getRemainingLength(pAsset), 6);
    // Two before the end of ten bytes is offset 8. The next read asks for 16 bytes and gets the 2
    // that are left.
    EXPECT_EQ(AAsset_seek(pAsset, -2, SEEK_END), 8);
    EXPECT_EQ(AAsset_read(pAsset, acBuffer, sizeof(acBuffer)), 2);
    EXPECT_EQ(acBuffer[0], '8');
    // At the end a read returns 0, not an error.
    EXPECT_EQ(AAsset_read(pAsset, acBuffer, sizeof(acBuffer)), 0);
    // From offset 10 one more step would pass the end, and the next seek would go before the
    // start; both are refused with -1.
    EXPECT_EQ(AAsset_seek(pAsset, 1, SEEK_CUR), -1);
    EXPECT_EQ(AAsset_seek(pAsset, -1, SEEK_SET), -1);
    EXPECT_EQ(AAsset_seek(pAsset, 3, SEEK_SET), 3);
    EXPECT_EQ(AAsset_getRemainingLength(pAsset), 7);
    AAsset_close(pAsset);

    AAsset* const pNested = AAssetManager_open(m_pManager, "Data/c.xt", AASSET_MODE_BUFFER);
    ASSERT_NE(pNested, nullptr);
    EXPECT_EQ(AAsset_getLength(pNested), 2);
    AAsset_close(pNested);
}

TEST_F(xAndroidAssetTest, MissingAssetsFoldersAndPathsOutsideThePackageDoNotOpen)
{
    // Folders do not open as files, and neither do absolute names or names that climb out with
    // "..", even from inside Data.
    for (char const* szName : {"missing.txt", "Data", "Data/Sub", "", "/a.txt", "../a.txt", "Data/../../x", ".."})
    {
        SCOPED_TRACE(szName);
        EXPECT_EQ(AAssetManager_open(m_pManager, szName, AASSET_MODE_UNKNOWN), nullptr);
    }
    EXPECT_EQ(AAssetManager_open(nullptr, "a.txt", AASSET_MODE_UNKNOWN), nullptr);
    // A missing folder lists nothing, as on the device.
    AAssetDir* const pMissing = AAssetManager_openDir(m_pManager, "Nothing");
    // A missing folder still gives an object, which has to be closed; a path outside the package
    // gives null instead.
    ASSERT_NE(pMissing, nullptr);
    EXPECT_EQ(AAssetDir_getNextFileName(pMissing), nullptr);
    AAssetDir_close(pMissing);
    EXPECT_EQ(AAssetManager_openDir(m_pManager, ".."), nullptr);
    EXPECT_EQ(xHost::CreateAssetManager((m_sFolder + "/none").c_str()), nullptr);
}

TEST_F(xAndroidAssetTest, FoldersListTheirFilesOnly)
{
    // Subfolders are left out: Data lists c.xt but not Sub. The comparison also fixes the order of
    // the names.
    struct
    {
        char const* m_szFolder;
        std::vector<std::string> m_vNames;
    } const aCases[] = {{"", {"a.txt", "b.bin"}}, {"Data", {"c.xt"}}, {"Data/Sub", {}}};
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szFolder);
        AAssetDir* const pDir = AAssetManager_openDir(m_pManager, c.m_szFolder);
        ASSERT_NE(pDir, nullptr);
        std::vector<std::string> vNames;
        // Each name is copied into a string, because the returned text belongs to the directory
        // object and may change with the next call.
        while (char const* szName = AAssetDir_getNextFileName(pDir))
            vNames.push_back(szName);
        EXPECT_EQ(vNames, c.m_vNames);
        // Asking again after the end still gives null.
        EXPECT_EQ(AAssetDir_getNextFileName(pDir), nullptr);
        AAssetDir_close(pDir);
    }
}

TEST_F(xAndroidAssetTest, WindowFlagsAreKeptPerActivity)
{
    ANativeActivity_setWindowFlags(&m_oActivity, 0x80 | 0x1, 0);
    // 0x81 with 0x2 added and 0x1 removed leaves 0x82.
    ANativeActivity_setWindowFlags(&m_oActivity, 0x2, 0x1);
    EXPECT_EQ(xHost::GetWindowFlags(&m_oActivity), 0x82u);
    // Added and removed at once: added.
    ANativeActivity_setWindowFlags(&m_oActivity, 0x4, 0x4 | 0x80);
    // 0x82 loses 0x80 and gains 0x4, giving 0x6; the flag named in both masks stays set.
    EXPECT_EQ(xHost::GetWindowFlags(&m_oActivity), 0x6u);
    ANativeActivity other{};
    EXPECT_EQ(xHost::GetWindowFlags(&other), 0u);
    // The host keeps the flags by activity, so they are dropped before this one dies and its
    // address can be used again.
    xHost::ForgetActivity(&m_oActivity);
    EXPECT_EQ(xHost::GetWindowFlags(&m_oActivity), 0u);
}
