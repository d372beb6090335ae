// Expansion files: zip or mounted image, the mount answers on the storage
// manager's thread, the names and the failure paths.
#include "Platform/Android/xAndroidExpansionFiles.h"

#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xLogCapture.h"

#include <android/storage_manager.h>
#include <gtest/gtest.h>
#include <zip.h>

#include "xHost/xHostStorage.h"
#include "Tests/Support/xStopPattern.h"
#include "Tests/Support/xTestFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// Runs the expansion file start-up over a temporary folder. A main file that is a zip is opened as
// the master archive, while a main file that is an image folder is mounted through the host's
// storage manager. Mount answers come on another thread, so tests call InitObbMode, wait until no
// operation is pending and only then read the mounted flags and paths. The module's state and the
// host's mounts are global, so the fixture sets them up before each test and resets them after it.
// Failures that must stop the game run as death tests.
constexpr char c_szPackage[] = "com.KestrelMoor.test";
constexpr int c_iVersion = 7;
// A dummy key: the real one is a setting of the launcher.
constexpr char c_szKey[] = "0123456789";

// Gives each test its own folder, names, version and key. The image files themselves are left to
// the tests, since which of them exist decides the mode.
class xAndroidExpansionFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_sFolder = xMakeTestFolder("xAndroidObb");
        ASSERT_FALSE(m_sFolder.empty());
        xAndroid::_ResetExpansionFiles();
        xAndroid::_SetPackage(xCTStr<char>(c_szPackage), c_iVersion);
        xAndroid::SetObbMountKey(xCTStr<char>(c_szKey));
        xAndroid::SetObbFileNames(xCTStr<char>(m_sFolder.c_str()), c_iVersion, xCTStr<char>(c_szPackage));
        // With version 7 the name is main.7.com.KestrelMoor.test.obb. The 7 is written out here
        // and in the patch name, so both must change together with c_iVersion.
        m_sMain = m_sFolder + "/main.7." + c_szPackage + ".obb";
        m_sPatch = m_sFolder + "/patch.7." + c_szPackage + ".obb";
    }
    void TearDown() override
    {
        // An answer still on its way would write into the module's state after the reset, so the
        // wait has to come first.
        WaitForAnswers();
        xAndroid::_ResetExpansionFiles();
        xAndroid::_SetPackage(xCTStr<char>(), -1);
        // The mounts and switches belong to the host and outlive the module's reset, so they are
        // put back separately.
        xHost::ForgetObbMounts();
        xHost::SetStorageManagerAvailable(true);
        xHost::SetObbOwnerPackage(nullptr);
        xRemoveTestFolder(m_sFolder);
    }
    // An image folder with its record.
    void MakeImage(std::string const& path, int version, char const* key = nullptr, char const* package = c_szPackage)
    {
        // On the host an image is a folder plus a record. A failed assertion here ends only this
        // helper; the test goes on, marked as failed.
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        ASSERT_TRUE(xHost::WriteObbImageRecord(path.c_str(), package, version, 0, key));
    }
    static void WaitForAnswers()
    {
        // Up to 5000 waits of at least a millisecond each, so a lost answer fails the test after
        // some seconds instead of hanging it.
        for (int i = 0; i < 5000 && xAndroid::IsObbOperationPending(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(xAndroid::IsObbOperationPending());
    }

    std::string m_sFolder, m_sMain, m_sPatch;
};
} // namespace

TEST_F(xAndroidExpansionFilesTest, FileNamesCarryVersionAndPackage)
{
    xAndroid::androidExpansionFiles const& oFiles = xAndroid::GetExpansionFiles();
    EXPECT_EQ(std::string(oFiles.m_sMainFile.Sz()), m_sMain);
    EXPECT_EQ(std::string(oFiles.m_sPatchFile.Sz()), m_sPatch);
    // The package name the names carry, under the global's own name.
    EXPECT_EQ(xAndroid::g_sApplicationId, c_szPackage);
}

TEST_F(xAndroidExpansionFilesTest, MissingMainFileGivesModeZeroAndIgnoresThePatch)
{
    // Only the patch exists. It is a valid image, so nothing but the missing main file can be the
    // reason that it is not mounted.
    MakeImage(m_sPatch, c_iVersion);
    xCLogCapture oLog;
    xAndroid::InitObbMode();
    EXPECT_EQ(xAndroid::GetObbMode(), 0);
    EXPECT_FALSE(xAndroid::IsObbOperationPending());
    std::vector<xSLogLine> const vLines = oLog.GetLines();
    // Exactly one line: the patch is not even mentioned. The size is asserted because the next
    // checks index the list.
    ASSERT_EQ(vLines.size(), 1u);
    // Priority 6 is Android's error level.
    EXPECT_EQ(vLines[0].m_iPriority, 6);
    EXPECT_EQ(vLines[0].m_sText,
              "OBB expansion file NOT found. (This log can occur because you are using external or internal storage)");
    // With no expansion file in use there is nothing to wait for, so the check answers true
    // although nothing is mounted.
    EXPECT_TRUE(xAndroid::CheckMainObbMounted());
}

TEST_F(xAndroidExpansionFilesTest, ZipMainFileOpensAsMasterZipAndNeverMounts)
{
    int iError = 0;
    zip_t* const pZip = zip_open(m_sMain.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
    ASSERT_NE(pZip, nullptr);
    // libzip reads the buffer only when the archive is closed, so it must live until then. The
    // length 4 leaves out the terminating zero, and the last 0 tells libzip not to free the
    // buffer.
    static char const c_acText[] = "data";
    ASSERT_GE(zip_file_add(pZip, "Rsc/a.txt", zip_source_buffer(pZip, c_acText, 4, 0), 0), 0);
    // The file is written to disk by the close, so it must come before InitObbMode.
    ASSERT_EQ(zip_close(pZip), 0);
    MakeImage(m_sPatch, c_iVersion);
    // No storage manager could be made: a zip must not ask for one.
    xHost::SetStorageManagerAvailable(false);

    xCLogCapture oLog;
    xAndroid::InitObbMode();
    // Mode 2 is the zip case; an image gives 1 and a missing main file 0.
    EXPECT_EQ(xAndroid::GetObbMode(), 2);
    EXPECT_FALSE(xAndroid::IsObbOperationPending());
    EXPECT_TRUE(xFile::GetFileExists("/ZZ/Rsc/a.txt"));
    // The full list is compared, so the patch image beside the zip was neither scanned nor
    // mounted.
    EXPECT_EQ(oLog.GetTexts(), (std::vector<std::string>{"Main OBB expansion file found", "Main OBB expansion file is ZIP"}));
    // The archive manager is global and would keep the file open past the removal of the test
    // folder.
    g_oZipMgr.CloseZipArchive();
}

TEST_F(xAndroidExpansionFilesTest, BrokenZipIsAFatalStop)
{
    std::FILE* const pFile = std::fopen(m_sMain.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    // The first four bytes are the signature of a zip entry, so the file is taken for a zip, but
    // what follows is not an archive. The space ends the hex escape.
    std::fputs("PK\x03\x04 not really", pFile);
    // Closing flushes the bytes, so the child process of the death test finds them on disk.
    std::fclose(pFile);
    // The master archive refuses it: the game cannot run without its data.
    EXPECT_DEATH(xAndroid::InitObbMode(),
                 xStopPattern("cannot open the archive.*xAndroidInterrupt @ bool xFile::OpenMasterZipFile\\(const char\\*\\) "
                              "Common/Kernel/Files/xFile\\.cpp [0-9]+"));
}

TEST_F(xAndroidExpansionFilesTest, ImageMountsMainAndPatchThroughTheStorageManager)
{
    MakeImage(m_sMain, c_iVersion);
    // Version 8 against the expected 7, to show below that a patch's version raises no complaint.
    MakeImage(m_sPatch, c_iVersion + 1);
    xCLogCapture oLog;
    xAndroid::InitObbMode();
    // Mode 1 at once, before any answer.
    EXPECT_EQ(xAndroid::GetObbMode(), 1);
    // The flags and paths below are filled by the answers, so they may be read only after this
    // wait.
    WaitForAnswers();
    EXPECT_TRUE(xAndroid::GetIsMainObbMounted());
    EXPECT_TRUE(xAndroid::GetIsPatchObbMounted());
    // The host mounts an image in place, so the mounted path is the image folder's own path.
    EXPECT_EQ(std::string(xAndroid::GetMainObbMountedPath().Sz()), m_sMain);
    EXPECT_EQ(std::string(xAndroid::GetPatchObbMountedPath().Sz()), m_sPatch);
    EXPECT_TRUE(xAndroid::CheckMainObbMounted());
    EXPECT_TRUE(oLog.Has("Main OBB is mounted : 0"));
    EXPECT_TRUE(oLog.Has("Scan main OBB file : \n\t-Package name : com.KestrelMoor.test\n\t-VersionCode : 7 \n\t-Flags : 0"));
    EXPECT_TRUE(oLog.Has("Mounting patch OBB : " + m_sPatch));
    // The patch's version is not compared; the key set is not passed on, and never shows.
    EXPECT_FALSE(oLog.Has("Version code NOT compatible between apk and obb"));
    EXPECT_TRUE(oLog.Has("An OBB mount key is set, but keyed mounts are not supported by the platform: "
                         "mounting without it"));
    for (std::string const& sText : oLog.GetTexts())
        EXPECT_EQ(sText.find(c_szKey), std::string::npos) << sText;

    xAndroid::DeinitObbs();
    // Unmounting is answered on the other thread too; the flags drop only when those answers are
    // in.
    WaitForAnswers();
    EXPECT_FALSE(xAndroid::GetIsMainObbMounted());
    EXPECT_FALSE(xAndroid::GetIsPatchObbMounted());
}

TEST_F(xAndroidExpansionFilesTest, AlreadyMountedCountsAsMounted)
{
    MakeImage(m_sMain, c_iVersion);
    AStorageManager* const pManager = AStorageManager_new();
    // Mounted past the module and without a callback, so its pending count knows nothing of this
    // operation. That is why the loop below polls the storage manager instead of calling
    // WaitForAnswers.
    AStorageManager_mountObb(pManager, m_sMain.c_str(), nullptr, nullptr, nullptr);
    // Mounted once the answer is delivered, on a thread of the system's.
    for (int i = 0; i < 5000 && !AStorageManager_isObbMounted(pManager, m_sMain.c_str()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(AStorageManager_isObbMounted(pManager, m_sMain.c_str()), 1);
    AStorageManager_delete(pManager);

    xAndroid::InitObbMode();
    WaitForAnswers();
    EXPECT_TRUE(xAndroid::GetIsMainObbMounted());
    EXPECT_EQ(std::string(xAndroid::GetMainObbMountedPath().Sz()), m_sMain);
}

TEST_F(xAndroidExpansionFilesTest, FailedMainMountLeavesNoRootAndIsReported)
{
    // An image made with a key: the platform no longer mounts those.
    MakeImage(m_sMain, c_iVersion + 2, "wrong-key!");
    xCLogCapture oLog;
    xAndroid::InitObbMode();
    WaitForAnswers();
    // The mode tells which kind of main file was found, not whether its mount succeeded, so it
    // stays 1.
    EXPECT_EQ(xAndroid::GetObbMode(), 1);
    EXPECT_FALSE(xAndroid::GetIsMainObbMounted());
    EXPECT_TRUE(xAndroid::GetMainObbMountedPath().IsEmpty());
    EXPECT_TRUE(oLog.Has("Version code NOT compatible between apk and obb"));
    // This call comes before the search for "NOT mounted", so that a line it logs is captured too.
    EXPECT_FALSE(xAndroid::CheckMainObbMounted());
    xSLogLine oLine;
    // Asserted, because the priority of the line it fills in is read next.
    ASSERT_TRUE(oLog.Find("NOT mounted", oLine));
    EXPECT_EQ(oLine.m_iPriority, 6);
}

// The device mounts only the caller's own images: another package's image,
// even under this package's file name, is refused and said so.
TEST_F(xAndroidExpansionFilesTest, AnotherPackagesImageIsRefused)
{
    // The owner has to be known to the host before the mount is asked for.
    xHost::SetObbOwnerPackage(c_szPackage);
    MakeImage(m_sMain, c_iVersion, nullptr, "com.other.game");
    xCLogCapture oLog;
    xAndroid::InitObbMode();
    WaitForAnswers();
    EXPECT_FALSE(xAndroid::GetIsMainObbMounted());
    EXPECT_TRUE(xAndroid::GetMainObbMountedPath().IsEmpty());
    EXPECT_FALSE(xAndroid::CheckMainObbMounted());
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find(m_sMain + " belongs to the package com.other.game, not to " + c_szPackage, oLine));
    // State 25 is the storage manager's "permission denied" answer.
    EXPECT_TRUE(oLog.Find("(state 25)", oLine));
}

TEST_F(xAndroidExpansionFilesTest, ImageWithoutRecordIsLoggedAndStillAskedFor)
{
    // A bare folder without a record, so no image information can be read from it. The mount is
    // requested all the same, and it is the answer that fails.
    ASSERT_EQ(mkdir(m_sMain.c_str(), 0700), 0);
    xCLogCapture oLog;
    xAndroid::InitObbMode();
    WaitForAnswers();
    EXPECT_TRUE(oLog.Has("Main OBBInfo NOT created"));
    EXPECT_TRUE(oLog.Has("Mounting main OBB : " + m_sMain));
    EXPECT_FALSE(xAndroid::GetIsMainObbMounted());
}

TEST_F(xAndroidExpansionFilesTest, CallbacksIdentifyTheFileByItsName)
{
    // The rows run in order on the same state. Row two shows that a failed mount does not clear a
    // flag already set, and row three that an unmount does. In the last two rows the patch flag is
    // still true from row four, so what they add is that "main." in a folder name, or "main"
    // without the dot, does not set the main flag.
    struct
    {
        char const* m_szFile;
        int32_t m_i32State;
        bool m_bMain, m_bPatch;
    } const aCases[] = {
        {"/x/main.7.pkg.obb", AOBB_STATE_MOUNTED, true, false},
        {"/x/main.7.pkg.obb", AOBB_STATE_ERROR_COULD_NOT_MOUNT, true, false},
        {"/x/main.7.pkg.obb", AOBB_STATE_UNMOUNTED, false, false},
        {"patch.7.pkg.obb", AOBB_STATE_ERROR_ALREADY_MOUNTED, false, true},
        {"/main.dir/other.obb", AOBB_STATE_MOUNTED, false, true},
        {"/x/mainly.obb", AOBB_STATE_MOUNTED, false, true},
    };
    for (auto const& c : aCases)
    {
        SCOPED_TRACE(c.m_szFile);
        // No real mount was started, so the operation is counted by hand. The callback takes one
        // off, which brings the count back to zero.
        xAndroid::GetExpansionFiles().m_i32PendingOperations += 1;
        xAndroid::ObbMountCallBack(c.m_szFile, c.m_i32State, nullptr);
        EXPECT_FALSE(xAndroid::IsObbOperationPending());
        EXPECT_EQ(xAndroid::GetIsMainObbMounted(), c.m_bMain);
        EXPECT_EQ(xAndroid::GetIsPatchObbMounted(), c.m_bPatch);
    }
    xAndroid::GetExpansionFiles().m_i32PendingOperations += 1;
    // The patch flag was left true by the table above, so this shows the unmount callback clearing
    // it.
    xAndroid::ObbUnMountCallBack("/x/patch.1.p.obb", AOBB_STATE_UNMOUNTED, nullptr);
    EXPECT_FALSE(xAndroid::GetIsPatchObbMounted());
    EXPECT_FALSE(xAndroid::IsObbOperationPending());
}

TEST_F(xAndroidExpansionFilesTest, NoStorageManagerIsAFatalStop)
{
    MakeImage(m_sMain, c_iVersion);
    xHost::SetStorageManagerAvailable(false);
    // The pattern spans line breaks because the logged message and the stop report may be separate
    // lines. The line number is left open, so moving code in that file does not break the test.
    EXPECT_DEATH(xAndroid::InitObbMode(), "Storage Manager NOT created\\.(.|\n)*xAndroidInterrupt @ void xAndroid::InitObbMode\\(\\) Platform/Android/xAndroidExpansionFiles\\.cpp [0-9]+");
}
