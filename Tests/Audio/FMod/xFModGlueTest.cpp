// The file callbacks' codes and the driver walks.
#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/FMod/xFModGlue.h"
#include "Common/Audio/xSound.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestZip.h"

#include <android/native_activity.h>
#include <xHost/xHostAndroid.h>

#include <filesystem>

namespace
{
// Drives the FMOD file callbacks, driver lookups and module queries from outside and compares each
// answer with an exact value. The callbacks are first called by hand on a file on disk, then
// through whole sound loads from an asset directory and a zip archive. Make() gives a module
// without a system and Start() one with it, so the same queries can be compared in both states.
// The activity and the master zip are global, so the test that sets them also clears them.
class xCFModGlueTest : public xCAudioTest
{
};

// Calls the callbacks directly with no module started, so only the file side decides the codes.
TEST_F(xCFModGlueTest, FileCallbacksAnswerTheLibrarysCodes)
{
    // Both outputs start with junk, so the checks below show that a failed open clears them and
    // does not just leave them alone.
    unsigned uSize = 7;
    void* pHandle = reinterpret_cast<void*>(1);
    EXPECT_EQ(_xFMod4FileOpen(Path("missing.bin").c_str(), 0, &uSize, &pHandle, nullptr), FMOD_ERR_FILE_NOTFOUND);
    EXPECT_EQ(uSize, 0u);
    EXPECT_EQ(pHandle, nullptr);

    MakeFile("ten.bin", "0123456789");
    ASSERT_EQ(_xFMod4FileOpen(Path("ten.bin").c_str(), 0, &uSize, &pHandle, nullptr), FMOD_OK);
    EXPECT_EQ(uSize, 10u);
    ASSERT_NE(pHandle, nullptr);
    struct xSRead
    {
        unsigned m_uPosition;
        unsigned m_uAsked;
        FMOD_RESULT m_eResult;
        unsigned m_uRead;
    };
    // The file holds ten bytes. Asking for 8 from position 6 gives the 4 that are left with
    // FMOD_OK; only a read from 10, where nothing is left, gives the end-of-file code. The last
    // row goes back to 2, so reaching the end must not stick to the handle.
    xSRead const aReads[] = {
        {0, 4, FMOD_OK, 4},
        // Short but not empty is no error.
        {6, 8, FMOD_OK, 4},
        {10, 4, FMOD_ERR_FILE_EOF, 0},
        {2, 3, FMOD_OK, 3},
    };
    for (xSRead const& oRead : aReads)
    {
        // A seek to 10, exactly the file's size, must succeed too; the read after it is what
        // reports the end.
        ASSERT_EQ(_xFModFileSeek(pHandle, oRead.m_uPosition, nullptr), FMOD_OK);
        char acBuffer[16] = {};
        // No row expects 99, so a callback that forgot to write the count would show, above all at
        // the end of the file.
        unsigned uRead = 99;
        EXPECT_EQ(_xFModFileRead(pHandle, acBuffer, oRead.m_uAsked, &uRead, nullptr), oRead.m_eResult)
            << "at " << oRead.m_uPosition;
        EXPECT_EQ(uRead, oRead.m_uRead) << "at " << oRead.m_uPosition;
    }
    EXPECT_EQ(_xFModFileClose(pHandle, nullptr), FMOD_OK);
}

TEST_F(xCFModGlueTest, DriverWalksFindByPartOfTheName)
{
    xCFModModule& rModule = Start();
    xHost::SetFModDrivers({{"Speakers", 0, FMOD_SPEAKERMODE_STEREO}, {"USB Headset", 0, FMOD_SPEAKERMODE_STEREO}});
    FMOD::System& rSystem = *rModule.GetSystem();
    // Without a name the first driver, index 0, is the answer.
    EXPECT_EQ(_xFModFindBestDriver(rSystem, nullptr), 0);
    EXPECT_EQ(_xFModFindBestDriver(rSystem, "Head"), 1);
    EXPECT_EQ(_xFModFindBestDriver(rSystem, "None"), c_iFModNoDriver);
    // The walk ends with 2 whether the callback returns 1 at the last index or 0 throughout. The
    // unary plus turns each lambda into a plain function pointer.
    EXPECT_EQ(_xFModIterateDrivers(rSystem, +[](FMOD::System&, int index, int) { return index == 1 ? 1 : 0; }), 2);
    EXPECT_EQ(_xFModIterateDrivers(rSystem, +[](FMOD::System&, int, int) { return 0; }), 2);
    EXPECT_TRUE(_xFModTestVersion(rSystem));
    EXPECT_STREQ(_xFModLogDriverCap(FMOD_CAPS_HARDWARE_EMULATED, FMOD_CAPS_HARDWARE_EMULATED), "+");
    EXPECT_STREQ(_xFModLogDriverCap(0, FMOD_CAPS_HARDWARE_EMULATED), "-");

    EXPECT_EQ(rModule.GetDriversCount(), 2u);
    EXPECT_EQ(rModule.FindDriverIndexByName("USB Headset"_xs), 1);
    // The module's own lookup wants the whole name, unlike _xFModFindBestDriver above, which
    // accepted "Head".
    EXPECT_EQ(rModule.FindDriverIndexByName("USB"_xs), -1);
    // The name is appended, not replaced.
    xCTString<char> sName;
    rModule.GetDriverName(0, sName);
    rModule.GetDriverName(0, sName);
    EXPECT_STREQ(sName.Sz(), "SpeakersSpeakers");
    // Index 5 is past the two drivers, so nothing may be appended.
    rModule.GetDriverName(5, sName);
    EXPECT_STREQ(sName.Sz(), "SpeakersSpeakers");
    xCFModDriverInfo oInfo;
    ASSERT_TRUE(rModule.GetDriverInfo(1, oInfo));
    EXPECT_STREQ(oInfo.m_szName, "USB Headset");
    // The length leaves out the terminating zero: 3 letters, a space and 7 letters make 11.
    EXPECT_EQ(oInfo.m_u32NameLength, 11u);
    EXPECT_TRUE(rModule.SetCurrentDriver(1));
    EXPECT_FALSE(rModule.IsCurrentDriverValid());
}
TEST_F(xCFModGlueTest, CountsAndMemoryFiguresAnswerWithOrWithoutASystem)
{
    // Without a system the signed queries answer -1, which keeps "no system" apart from a true 0;
    // the driver count is unsigned and answers 0.
    xCFModModule& rIdle = Make();
    EXPECT_EQ(rIdle.GetSystemChannelsPlaying(), -1);
    EXPECT_EQ(rIdle.GetSystemSoftwareChannels(), -1);
    EXPECT_EQ(rIdle.GetDriversCount(), 0u);
    EXPECT_EQ(rIdle.GetCurrentDriver(), -1);
    EXPECT_EQ(rIdle.CreateGroup(), nullptr);
    EXPECT_EQ(rIdle.GetGroupSoundsCount(nullptr), -1);
    xCAudioMemoryStats oIdle;
    rIdle.GetMemoryStats(oIdle);
    // The memory fields are unsigned, so all bits set marks a figure that could not be had.
    EXPECT_EQ(oIdle.m_u32SoundTotal, 0xFFFFFFFFu);

    xCFModModule& rModule = Start();
    // With a system, 0 means that nothing is playing, not that the query failed.
    EXPECT_EQ(rModule.GetSystemChannelsPlaying(), 0);
    void* const pGroup = rModule.CreateGroup();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(rModule.GetGroupSoundsCount(pGroup), 0);
    EXPECT_EQ(rModule.GetGroupMaxAudibleCount(pGroup), -1) << "the stand-in sets no limit";
    rModule.SetGroupVolume(pGroup, 0.25f);
    EXPECT_FLOAT_EQ(rModule.GetGroupVolume(pGroup), 0.25f);
    xCAudioMemoryStats oStats;
    rModule.GetMemoryStats(oStats);
    EXPECT_NE(oStats.m_u32CurrentAlloced, 0xFFFFFFFFu);
    EXPECT_GE(_xFModGetExMemoryInfo(*rModule.GetSystem(), 0xFFFFFFFFu), 0u);
}

TEST_F(xCFModGlueTest, PackageAssetsAndMasterZipEntriesLoadThroughTheSameCallbacks)
{
    xCFModModule& rModule = Start();
    std::string const sPath = MakeWav("tone.wav", 0.25);
    std::ifstream oFile(sPath, std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    std::string const sBytes((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    std::filesystem::create_directories(Path("assets"));
    MakeFile("assets/tone.wav", sBytes);
    // The same bytes go in once plain and once compressed, so both kinds of entry must load to the
    // same duration.
    ASSERT_TRUE(xWriteTestZip(Path("master.zip"), {{"stored.wav", sBytes, false}, {"deflated.wav", sBytes, true}}));
    AAssetManager* const pAssets = xHost::CreateAssetManager(Path("assets").c_str());
    ASSERT_NE(pAssets, nullptr);
    ANativeActivity oActivity{};
    oActivity.assetManager = pAssets;
    xAndroid::_SetActivity(&oActivity);
    ASSERT_TRUE(xFile::OpenMasterZipFile(Path("master.zip").c_str()));
    // The prefix picks the source: /AA/ reads from the activity's assets and /ZZ/ from the master
    // zip.
    for (char const* szPath : {"/AA/tone.wav", "/ZZ/stored.wav", "/ZZ/deflated.wav"})
    {
        xCSound oSound;
        EXPECT_TRUE(rModule._LoadSound(oSound, xCTStr<char>(szPath))) << szPath;
        EXPECT_NEAR(rModule.ComputeSoundSecondsDuration(oSound), 0.25f, 0.002f) << szPath;
        rModule._UnloadSound(oSound);
    }
    g_oZipMgr.CloseZipArchive();
    // The activity is a local object and holds the asset manager, so the global pointer is cleared
    // before the manager is destroyed and the local goes away.
    xAndroid::_SetActivity(nullptr);
    xHost::DestroyAssetManager(pAssets);
}
} // namespace
