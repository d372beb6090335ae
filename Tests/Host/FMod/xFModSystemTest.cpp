// The system: drivers from the host's list, the system callback inside
// update, one-shot faults, settings before init, the compressor, memory and
// the error texts; and the event system's shell.
#include "Host/FMod/xFModTestSupport.h"

#include <fmod_errors.h>

#include <sndfile.h>

#include <cmath>
#include <cstring>

namespace xFModTest
{
namespace
{
class xCFModSystemTest : public xCFModTest
{
};

// The callback is a plain function with no way to reach the fixture, so it records here. The list
// lives as long as the process, and a test that reads it has to clear it first.
std::vector<int>& GetSystemEvents()
{
    static std::vector<int> s_vEvents;
    return s_vEvents;
}

FMOD_RESULT RecordSystemEvent(FMOD_SYSTEM*, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    // Packs the type and the update into one number, so a test can check what came and when in one
    // comparison. The two stay apart while the update counter is below 1000.
    GetSystemEvents().push_back(static_cast<int>(type) * 1000 + g_iUpdate);
    return FMOD_OK;
}

TEST_F(xCFModSystemTest, TheDefaultDriverIsNamedAfterTheOutput)
{
    MakeSystem(4, false);
    int iCount = 0;
    ASSERT_EQ(m_pSystem->getNumDrivers(&iCount), FMOD_OK);
    ASSERT_EQ(iCount, 1);
    char acName[128];
    ASSERT_EQ(m_pSystem->getDriverInfo(0, acName, sizeof(acName), nullptr), FMOD_OK);
    EXPECT_STREQ(acName, "Silent output");
    // Starts at a value the driver does not have, so the 0 expected below proves that the call
    // wrote it.
    FMOD_CAPS uCaps = 99;
    FMOD_SPEAKERMODE eMode = FMOD_SPEAKERMODE_DEFAULT;
    ASSERT_EQ(m_pSystem->getDriverCaps(0, &uCaps, nullptr, &eMode), FMOD_OK);
    EXPECT_EQ(uCaps, 0u);
    EXPECT_EQ(eMode, FMOD_SPEAKERMODE_STEREO);
    // With one driver, index 0 is the last valid one.
    EXPECT_EQ(m_pSystem->getDriverInfo(1, acName, sizeof(acName), nullptr), FMOD_ERR_INVALID_PARAM);
}

TEST_F(xCFModSystemTest, AHostListOfDriversSelectsByIndexAndItsChangesReachTheCallbackOnlyInUpdate)
{
    GetSystemEvents().clear();
    MakeSystem(4, false);
    ASSERT_EQ(m_pSystem->setCallback(RecordSystemEvent), FMOD_OK);
    // Replaces the single default driver while the system is already running. The change is held
    // back: the check that follows finds no event before an update has run.
    xHost::SetFModDrivers({{"Speakers", 0, FMOD_SPEAKERMODE_STEREO},
                           {"USB headset", FMOD_CAPS_HARDWARE_EMULATED, FMOD_SPEAKERMODE_STEREO},
                           {"SigmaTel HD audio", 0, FMOD_SPEAKERMODE_5POINT1}});
    EXPECT_TRUE(GetSystemEvents().empty());
    int iCount = 0;
    m_pSystem->getNumDrivers(&iCount);
    ASSERT_EQ(iCount, 3);
    char acName[128];
    m_pSystem->getDriverInfo(2, acName, sizeof(acName), nullptr);
    EXPECT_STREQ(acName, "SigmaTel HD audio");
    // A short buffer gets a cut, terminated name.
    char acShort[4];
    m_pSystem->getDriverInfo(1, acShort, sizeof(acShort), nullptr);
    EXPECT_STREQ(acShort, "USB");
    FMOD_CAPS uCaps = 0;
    m_pSystem->getDriverCaps(1, &uCaps, nullptr, nullptr);
    EXPECT_EQ(uCaps, unsigned(FMOD_CAPS_HARDWARE_EMULATED));
    // Both start as zeros, so the comparison fails if neither is filled in or if two drivers share
    // an identifier.
    FMOD_GUID oFirst{}, oSecond{};
    m_pSystem->getDriverInfo(0, nullptr, 0, &oFirst);
    m_pSystem->getDriverInfo(1, nullptr, 0, &oSecond);
    EXPECT_NE(std::memcmp(&oFirst, &oSecond, sizeof(FMOD_GUID)), 0);

    ASSERT_EQ(m_pSystem->setDriver(2), FMOD_OK);
    int iDriver = -1;
    m_pSystem->getDriver(&iDriver);
    EXPECT_EQ(iDriver, 2);
    // Three drivers make 3 the first index out of range.
    EXPECT_EQ(m_pSystem->setDriver(3), FMOD_ERR_INVALID_PARAM);

    // The list changed before this update, so its event carries update 1. The device loss raised
    // afterwards waits for the next one and carries 2.
    Run(1);
    xHost::RaiseFModDeviceLost();
    EXPECT_EQ(GetSystemEvents(), (std::vector<int>{FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED * 1000 + 1}));
    Run(1);
    EXPECT_EQ(GetSystemEvents(), (std::vector<int>{FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED * 1000 + 1,
                                                   FMOD_SYSTEM_CALLBACKTYPE_DEVICELOST * 1000 + 2}));
    // An update with nothing new pending must not repeat an event already delivered.
    Run(1);
    EXPECT_EQ(GetSystemEvents().size(), 2u);
}

TEST_F(xCFModSystemTest, InjectedFaultsAnswerOnceThenTheSystemBehaves)
{
    std::string const sPath = Tone("sine.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    // The system is created by hand rather than through the fixture because the first faults are
    // asked for before init, where the version and the driver count already answer.
    ASSERT_EQ(FMOD_System_Create(reinterpret_cast<FMOD_SYSTEM**>(&m_pSystem)), FMOD_OK);

    unsigned uVersion = 0;
    // A fault is armed, spoils the next matching call and is then spent. Each block below
    // therefore calls twice: first for the fault, then for the normal answer.
    xHost::InjectFModFault(xHost::xEFModFault::OldVersion);
    m_pSystem->getVersion(&uVersion);
    EXPECT_EQ(uVersion, 0x44441u);
    m_pSystem->getVersion(&uVersion);
    EXPECT_EQ(uVersion, 0x44442u);
    xHost::SetFModVersion(0x44500);
    m_pSystem->getVersion(&uVersion);
    EXPECT_EQ(uVersion, 0x44500u);

    int iDrivers = -1;
    xHost::InjectFModFault(xHost::xEFModFault::NoDriver);
    m_pSystem->getNumDrivers(&iDrivers);
    EXPECT_EQ(iDrivers, 0);
    m_pSystem->getNumDrivers(&iDrivers);
    EXPECT_EQ(iDrivers, 1);

    xHost::InjectFModFault(xHost::xEFModFault::InitCreateBuffer);
    // A failed init must leave the system uninitialised. Otherwise the speaker mode and the second
    // init that follow would be refused with FMOD_ERR_INITIALIZED.
    EXPECT_EQ(m_pSystem->init(64, FMOD_INIT_3D_RIGHTHANDED, nullptr), FMOD_ERR_OUTPUT_CREATEBUFFER);
    // The module's answer: stereo, then init again.
    EXPECT_EQ(m_pSystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO), FMOD_OK);
    ASSERT_EQ(m_pSystem->init(64, FMOD_INIT_3D_RIGHTHANDED, nullptr), FMOD_OK);
    EXPECT_EQ(m_pSystem->init(64, 0, nullptr), FMOD_ERR_INITIALIZED);

    FMOD::Sound* pSound = nullptr;
    xHost::InjectFModFault(xHost::xEFModFault::CreateStream);
    EXPECT_EQ(m_pSystem->createStream(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_ERR_FILE_BAD);
    // The failed call must leave the pointer null, as nothing was created for a caller to release.
    EXPECT_EQ(pSound, nullptr);
    ASSERT_EQ(m_pSystem->createStream(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_OK);
    // Released before the variable is reused, which also closes the stream's file in time for the
    // counts at the end.
    pSound->release();

    xHost::InjectFModFault(xHost::xEFModFault::FileRead);
    EXPECT_EQ(m_pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_ERR_FILE_BAD);
    EXPECT_EQ(m_pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_OK);
    // Without installed callbacks the files are read through libc, and counted;
    // the failed stream opened nothing, the failed read closed its file.
    EXPECT_EQ(xHost::GetFModFileCounts().m_uOpens, 3u);
    // The three are the good stream, the sound whose read failed and the good sound. The last
    // sound is still alive here, but its file was closed once it had been read.
    EXPECT_EQ(xHost::GetFModFileCounts().m_uCloses, 3u);
}

TEST_F(xCFModSystemTest, SettingsBeforeInitAreKeptAndRefusedAfter)
{
    ASSERT_EQ(FMOD_System_Create(reinterpret_cast<FMOD_SYSTEM**>(&m_pSystem)), FMOD_OK);
    FMOD::Sound* pSound = nullptr;
    // No such file is made, yet the answer is about the missing init: the system's state is
    // checked ahead of the name.
    EXPECT_EQ(m_pSystem->createSound("x.wav", FMOD_2D, nullptr, &pSound), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(m_pSystem->update(), FMOD_ERR_UNINITIALIZED);
    EXPECT_EQ(m_pSystem->setDSPBufferSize(1024, 10), FMOD_OK);
    EXPECT_EQ(m_pSystem->setSoftwareFormat(48000, FMOD_SOUND_FORMAT_PCMFLOAT, 0, 0, FMOD_DSP_RESAMPLER_LINEAR),
              FMOD_OK);
    EXPECT_EQ(m_pSystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    // An open callback without the ones to close, read and seek is refused as a set.
    EXPECT_EQ(m_pSystem->setFileSystem(CountingOpen, nullptr, nullptr, nullptr, nullptr, nullptr, -1),
              FMOD_ERR_INVALID_PARAM);
    ASSERT_EQ(m_pSystem->init(64, FMOD_INIT_3D_RIGHTHANDED, nullptr), FMOD_OK);
    // Unlike the buffer size and the speaker mode below, the 3-D settings may be changed once the
    // system runs.
    EXPECT_EQ(m_pSystem->set3DSettings(1.0f, 1.0f, 1.0f), FMOD_OK);
    EXPECT_EQ(m_pSystem->setDSPBufferSize(512, 4), FMOD_ERR_INITIALIZED);
    EXPECT_EQ(m_pSystem->setSpeakerMode(FMOD_SPEAKERMODE_MONO), FMOD_ERR_INITIALIZED);
    xHost::xSFModSystemInfo const oInfo = xHost::GetFModSystem();
    EXPECT_TRUE(oInfo.m_bInitialised);
    EXPECT_EQ(oInfo.m_iMaxChannels, 64);
    EXPECT_EQ(oInfo.m_uInitFlags, unsigned(FMOD_INIT_3D_RIGHTHANDED));
    EXPECT_EQ(oInfo.m_eOutput, FMOD_OUTPUTTYPE_NOSOUND);
    // Still the length given before init: the refused 512 must not have replaced it.
    EXPECT_EQ(oInfo.m_uDspBufferLength, 1024u);
    EXPECT_EQ(oInfo.m_iDspBuffers, 10);
    EXPECT_EQ(oInfo.m_eSoftwareFormat, FMOD_SOUND_FORMAT_PCMFLOAT);
    int iValue = -1;
    // No software channel count was ever set, so the answer follows the 64 passed to init.
    m_pSystem->getSoftwareChannels(&iValue);
    EXPECT_EQ(iValue, 64);
    m_pSystem->getHardwareChannels(&iValue);
    EXPECT_EQ(iValue, 0);
}

TEST_F(xCFModSystemTest, TheCompressorKeepsItsParametersAndFlags)
{
    MakeSystem(4, false);
    FMOD::DSP* pDsp = nullptr;
    EXPECT_EQ(m_pSystem->createDSPByType(static_cast<FMOD_DSP_TYPE>(3), &pDsp), FMOD_ERR_UNSUPPORTED);
    ASSERT_EQ(m_pSystem->createDSPByType(FMOD_DSP_TYPE_COMPRESSOR, &pDsp), FMOD_OK);
    // Read before anything is set, so these are the starting values: threshold 0 dB, attack and
    // release 50 ms, make-up 0 dB.
    float afStart[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(pDsp->getParameter(i, &afStart[i], nullptr, 0), FMOD_OK);
    EXPECT_EQ(afStart[0], 0.0f);
    EXPECT_EQ(afStart[1], 50.0f);
    EXPECT_EQ(afStart[2], 50.0f);
    EXPECT_EQ(afStart[3], 0.0f);
    ASSERT_EQ(m_pSystem->addDSP(pDsp, nullptr), FMOD_OK);
    // Being added, active and not bypassed are three separate flags, and the record read back
    // below has to show each of them on its own.
    pDsp->setBypass(false);
    pDsp->setActive(true);
    pDsp->setParameter(FMOD_DSP_COMPRESSOR_ATTACK, 20.0f);
    // The four parameters are numbered from 0 to 3.
    EXPECT_EQ(pDsp->setParameter(4, 1.0f), FMOD_ERR_INVALID_PARAM);
    xHost::xSFModCompressor const oCompressor = xHost::GetFModCompressor();
    EXPECT_TRUE(oCompressor.m_bExists);
    EXPECT_TRUE(oCompressor.m_bAdded);
    EXPECT_TRUE(oCompressor.m_bActive);
    EXPECT_FALSE(oCompressor.m_bBypass);
    EXPECT_EQ(oCompressor.m_afParameters[1], 20.0f);
    char acText[16];
    // The value pointer may be null when just the text is wanted.
    pDsp->getParameter(1, nullptr, acText, sizeof(acText));
    EXPECT_STREQ(acText, "20");
}

// The compressor shapes the mix: at its threshold past the attack, raised by
// its make-up, nothing when bypassed, inactive or never added; an onset
// passes before the attack takes hold; after a loud passage a quiet sound
// comes back at the release's pace.
TEST_F(xCFModSystemTest, TheCompressorAppliesItsSettingsToTheMix)
{
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bAdded;
        bool m_bActive;
        bool m_bBypass;
        float m_afParameters[4]; // threshold dB, attack ms, release ms, make-up dB
        // The peak expected once the attack has settled, with a tone that peaks at 0.5 going in.
        double m_dSteadyPeak;
    };
    // A threshold of -12 dB is 10^(-12/20) = 0.2512. With 6 dB of make-up the sum is -6 dB, or
    // 0.5012. In the remaining cases the 0.5 of the tone passes unchanged, since its -6 dB is
    // under a threshold of 0 dB or the compressor takes no part.
    xSCase const aCases[] = {
        {"at the threshold", true, true, false, {-12.0f, 10.0f, 100.0f, 0.0f}, 0.2512},
        {"raised by the make-up", true, true, false, {-12.0f, 10.0f, 100.0f, 6.0f}, 0.5012},
        {"under a threshold of 0 dB", true, true, false, {0.0f, 10.0f, 100.0f, 0.0f}, 0.5},
        {"bypassed", true, true, true, {-12.0f, 10.0f, 100.0f, 0.0f}, 0.5},
        {"inactive", true, false, false, {-12.0f, 10.0f, 100.0f, 0.0f}, 0.5},
        {"never added", false, true, false, {-12.0f, 10.0f, 100.0f, 0.0f}, 0.5},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        MakeSystem(4, true);
        // 480 Hz: a whole period every 100 frames.
        FMOD::Sound* pLoud = Load(Tone("loud.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, 0.5, 480.0, 0.5}));
        FMOD::Sound* pQuiet = Load(Tone("quiet.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 1, 0.5, 480.0, 0.1}));
        FMOD::DSP* pDsp = nullptr;
        ASSERT_EQ(m_pSystem->createDSPByType(FMOD_DSP_TYPE_COMPRESSOR, &pDsp), FMOD_OK);
        for (int i = 0; i < 4; ++i)
            pDsp->setParameter(i, oCase.m_afParameters[i]);
        if (oCase.m_bAdded)
            m_pSystem->addDSP(pDsp, nullptr);
        pDsp->setActive(oCase.m_bActive);
        pDsp->setBypass(oCase.m_bBypass);
        Play(pLoud);
        // The loud tone lasts half a second, which is 30 updates or 24000 frames, so the quiet one
        // starts just as it ends.
        Run(30);
        Play(pQuiet);
        Run(30);
        std::vector<float> const vMix = FinishCapture();
        ASSERT_EQ(vMix.size(), size_t(2 * 48000));
        // The loud tone peaks at -6 dB.
        bool const bCompresses = oCase.m_bAdded && oCase.m_bActive && !oCase.m_bBypass && oCase.m_afParameters[0] < -6.1f;
        // The follower lags a sine's peaks by its attack: a little above the threshold.
        double const dSteady = Peak(vMix, 12000, 24000);
        // The steady window opens at frame 12000, a quarter of a second in and 25 attack times
        // after the onset. For a threshold of -12 dB the peak may lie between 0.249 and 0.301.
        if (bCompresses)
        {
            EXPECT_GT(dSteady, 0.99 * oCase.m_dSteadyPeak);
            EXPECT_LT(dSteady, 1.2 * oCase.m_dSteadyPeak);
        }
        else
            EXPECT_NEAR(dSteady, oCase.m_dSteadyPeak, 0.002);
        // The first two milliseconds pass whole: the follower has not risen yet.
        EXPECT_GT(Peak(vMix, 0, 96), 0.45);
        // Right after the loud half the quiet one is held down, then back
        // whole within a few releases (it stays below the threshold).
        double const dQuietStart = Peak(vMix, 24000, 24000 + 960);
        // Frame 40000 is a third of a second into the quiet tone, more than three release times of
        // 100 ms, so the gain has had time to recover.
        double const dQuietEnd = Peak(vMix, 40000, 48000);
        // Make-up still applies to a sound below the threshold: 6 dB raise 0.1 to about 0.2.
        // Without compression the tone stays at 0.1.
        EXPECT_NEAR(dQuietEnd, 0.1 * (bCompresses ? std::pow(10.0, oCase.m_afParameters[3] / 20.0) : 1.0), 0.005);
        // The loud half had pulled the gain to about one half. The first 20 ms of the quiet tone
        // cover a fifth of the release, so it must still be clearly lower than at its end.
        if (bCompresses)
            EXPECT_LT(dQuietStart, 0.7 * dQuietEnd);
        else
            EXPECT_NEAR(dQuietStart, dQuietEnd, 0.002);
    }
}

TEST_F(xCFModSystemTest, GroupsCountTheirSoundsAndPlayingChannels)
{
    MakeSystem(8, false);
    FMOD::SoundGroup* pGroup = nullptr;
    ASSERT_EQ(m_pSystem->createSoundGroup("music", &pGroup), FMOD_OK);
    std::string const sPath = Tone("sine.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    // The same file loaded twice gives two sounds, and the group counts both.
    FMOD::Sound* pA = Load(sPath);
    FMOD::Sound* pB = Load(sPath);
    pA->setSoundGroup(pGroup);
    pB->setSoundGroup(pGroup);
    Play(pA);
    // One sound on two channels counts as two playing, although the second sound is never started.
    // The figure counts channels, not sounds.
    Play(pA);
    int iSounds = 0, iPlaying = 0, iMax = 0;
    pGroup->getNumSounds(&iSounds);
    pGroup->getNumPlaying(&iPlaying);
    pGroup->getMaxAudible(&iMax);
    EXPECT_EQ(iSounds, 2);
    EXPECT_EQ(iPlaying, 2);
    // -1 stands for no limit, the value a new group has.
    EXPECT_EQ(iMax, -1);
    ASSERT_EQ(xHost::GetFModGroups().size(), 1u);
    EXPECT_EQ(xHost::GetFModGroups()[0].m_sName, "music");
    ASSERT_EQ(pGroup->release(), FMOD_OK);
    // Starts as the released group's pointer, so the null expected below must have been written by
    // the call.
    FMOD::SoundGroup* pNone = pGroup;
    pA->getSoundGroup(&pNone);
    EXPECT_EQ(pNone, nullptr);
    // Releasing the group leaves its sounds alive but ungrouped, and its old handle is answered
    // with an error.
    EXPECT_EQ(pGroup->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(xCFModSystemTest, MemoryFiguresFollowTheDecodedSounds)
{
    MakeSystem(4, false);
    int iBefore = 0, iPeak = 0;
    // The baseline is taken after the system is made, so the difference below holds the sound
    // alone: 44100 samples of two bytes, 88200 in all.
    FMOD_Memory_GetStats(&iBefore, &iPeak, 1);
    FMOD::Sound* pSound = Load(Tone("sine.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16}));
    int iWith = 0;
    FMOD_Memory_GetStats(&iWith, &iPeak, 1);
    // A 16-bit file is kept in its own form.
    EXPECT_EQ(iWith - iBefore, int(44100 * sizeof(int16_t)));
    unsigned uUsed = 0;
    FMOD_MEMORY_USAGE_DETAILS oDetails;
    ASSERT_EQ(m_pSystem->getMemoryInfo(0xFFFFFFFFu, 0, &uUsed, &oDetails), FMOD_OK);
    EXPECT_EQ(oDetails.sound, 44100 * sizeof(int16_t));
    // The total takes in more than sounds, so it is bounded from below rather than matched.
    EXPECT_GE(uUsed, oDetails.sound);
    int aiRam[3] = {-1, -1, -1};
    EXPECT_EQ(m_pSystem->getSoundRAM(&aiRam[0], &aiRam[1], &aiRam[2]), FMOD_OK);
    EXPECT_EQ(aiRam[2], 0);
    pSound->release();
    int iAfter = 0;
    FMOD_Memory_GetStats(&iAfter, &iPeak, 1);
    // Releasing the sound has to give back exactly what loading it took.
    EXPECT_EQ(iAfter, iBefore);
}

TEST(xFModErrorStringTest, EveryCodeHasATextAndThoseAboveTheTableAreUnknown)
{
    EXPECT_STREQ(FMOD_ErrorString(FMOD_OK), "No errors.");
    // 95 is the last code with a text of its own and 96 the first without, so these two lines mark
    // the table's upper edge.
    EXPECT_STREQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(95)),
                 "The music callback is required, but it has not been set. ");
    EXPECT_STREQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(96)), "Unknown error.");
    // A negative code must not be used to index the table.
    EXPECT_STREQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(-1)), "Unknown error.");
    for (int i = 0; i < 96; ++i)
        EXPECT_STRNE(FMOD_ErrorString(static_cast<FMOD_RESULT>(i)), "Unknown error.") << i;
}

class xCFModEventSystemTest : public xCFModTest
{
};

TEST_F(xCFModEventSystemTest, TheShellOwnsItsSystemAndKeepsWhatItIsGiven)
{
    FMOD::EventSystem* pEvents = nullptr;
    ASSERT_EQ(FMOD_EventSystem_Create(&pEvents), FMOD_OK);
    // The capture is named before init, as the event system brings up its inner system there.
    xHost::SetFModCapture(Path("capture.wav"));
    ASSERT_EQ(pEvents->init(64, FMOD_INIT_3D_RIGHTHANDED, nullptr, FMOD_EVENT_INIT_NORMAL), FMOD_OK);
    FMOD::System* pSystem = nullptr;
    // This pointer is borrowed. The event system releases the system along with itself, so the
    // test must not release it.
    ASSERT_EQ(pEvents->getSystemObject(&pSystem), FMOD_OK);
    unsigned uVersion = 0;
    ASSERT_EQ(pSystem->getVersion(&uVersion), FMOD_OK);
    EXPECT_EQ(uVersion, 0x44442u);
    EXPECT_EQ(pSystem->init(64, 0, nullptr), FMOD_ERR_INITIALIZED) << "the event system initialised it";

    EXPECT_EQ(pEvents->setMediaPath("/data/root/"), FMOD_OK);
    EXPECT_EQ(xHost::GetFModMediaPath(), "/data/root/");
    EXPECT_EQ(pEvents->setLanguage("FR"), FMOD_OK);
    char acLanguage[64] = {};
    pEvents->getLanguage(acLanguage);
    EXPECT_STREQ(acLanguage, "FR");
    FMOD::MusicSystem* pMusic = nullptr;
    ASSERT_EQ(pEvents->getMusicSystem(&pMusic), FMOD_OK);
    pMusic->setVolume(0.25f);
    EXPECT_EQ(xHost::GetFModMusicVolume(), 0.25f);
    FMOD_REVERB_PROPERTIES const oOff = {0,     -1,    1.0f, -10000, -10000, 0,     1.0f,  1.0f,   1.0f,  -2602,
                                         0.007f, 200, 0.011f, 0.25f, 0.0f,   5000.0f, 250.0f, 0.0f, 0.0f, 0x33F};
    ASSERT_EQ(pEvents->setReverbProperties(&oOff), FMOD_OK);
    FMOD_REVERB_PROPERTIES const oKept = xHost::GetFModReverb();
    // Comparing bytes works because the fields are ints, floats and a flag word of four bytes
    // each, with no padding between them.
    EXPECT_EQ(std::memcmp(&oKept, &oOff, sizeof(oOff)), 0);

    int iCategories = -1;
    ASSERT_EQ(pEvents->getNumCategories(&iCategories), FMOD_OK);
    EXPECT_EQ(iCategories, 0);
    FMOD::EventCategory* pMaster = nullptr;
    // The master category is reached through index -1 and is not counted, which is why the number
    // of categories above is 0. Its name must lead to the same handle.
    ASSERT_EQ(pEvents->getCategoryByIndex(-1, &pMaster), FMOD_OK);
    FMOD::EventCategory* pByName = nullptr;
    ASSERT_EQ(pEvents->getCategory("master", &pByName), FMOD_OK);
    EXPECT_EQ(pByName, pMaster);
    EXPECT_EQ(pEvents->getCategory("music", &pByName), FMOD_ERR_EVENT_NOTFOUND);
    FMOD::EventGroup* pGroup = nullptr;
    EXPECT_EQ(pEvents->getGroup("MENU", false, &pGroup), FMOD_ERR_EVENT_NOTFOUND);
    pMaster->setVolume(0.5f);
    pMaster->setPitch(1.0f, FMOD_EVENT_PITCHUNITS_OCTAVES);
    pMaster->setMute(true);
    pMaster->stopAllEvents();
    float fPitch = 0.0f;
    pMaster->getPitch(&fPitch, FMOD_EVENT_PITCHUNITS_TONES);
    // The pitch was set in octaves and is read in whole tones, six to the octave.
    EXPECT_FLOAT_EQ(fPitch, 6.0f);

    // Pausing the master category leaves plain channels playing.
    std::string const sPath = Tone("sine.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    FMOD::Sound* pSound = nullptr;
    ASSERT_EQ(pSystem->createSound(sPath.c_str(), FMOD_2D, nullptr, &pSound), FMOD_OK);
    FMOD::Channel* pChannel = nullptr;
    ASSERT_EQ(pSystem->playSound(FMOD_CHANNEL_FREE, pSound, false, &pChannel), FMOD_OK);
    // By now the master category is muted, at half volume and paused. The channel started just
    // above must be touched by none of this.
    ASSERT_EQ(pMaster->setPaused(true), FMOD_OK);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(pEvents->update(), FMOD_OK);
    xHost::xSFModCategory const oMaster = xHost::GetFModMasterCategory();
    EXPECT_TRUE(oMaster.m_bPaused);
    EXPECT_TRUE(oMaster.m_bMute);
    EXPECT_EQ(oMaster.m_fVolume, 0.5f);
    EXPECT_EQ(oMaster.m_uStopAllEvents, 1u);
    // Thirty updates of a sixtieth of a second add up to 0.5. The tiny tolerance covers the
    // rounding of the sum.
    EXPECT_NEAR(xHost::GetFModSystem().m_dMixedSeconds, 0.5, 1e-9) << "update advances the system";
    // Starts as true, so the false expected below has to come from the call.
    bool bPaused = true;
    ASSERT_EQ(pChannel->getPaused(&bPaused), FMOD_OK);
    EXPECT_FALSE(bPaused);

    ASSERT_EQ(pEvents->unload(), FMOD_OK);
    ASSERT_EQ(pEvents->release(), FMOD_OK);
    // The inner system's old handle must answer with an error rather than be used, and so must the
    // master category's below.
    EXPECT_EQ(pSystem->update(), FMOD_ERR_INVALID_HANDLE) << "the event system owns its system";
    EXPECT_EQ(pMaster->setVolume(1.0f), FMOD_ERR_INVALID_HANDLE);
    // Read after the release, when the system that was writing the capture is gone.
    std::vector<float> const vCapture = ReadCapture(Path("capture.wav"));
    // 0.3536 is the full level of a tone peaking at 0.5. Had the category's volume reached the
    // channel it would be half of that, and its mute or pause would have left silence.
    EXPECT_NEAR(Rms(vCapture, 0, 0, 30 * c_iStepFrames), 0.3536, 0.01);
}
} // namespace
} // namespace xFModTest
