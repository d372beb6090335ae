// Start-up on the sound stand-in: driver choice and fix-ups, the low-level
// retry, the version test, the compressor settings, failed start-ups and the step.
#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/FMod/xFModGlue.h"
#include "Common/Audio/xSound.h"

namespace
{
// Tests set the host's drivers and faults before they call Start, because start-up reads them. A
// later change needs another start or an update to have an effect.
class xCFModStartUpTest : public xCAudioTest
{
protected:
    // All drivers made here share the same caps and stereo mode, so within one list only the name
    // can decide the choice.
    static std::vector<xHost::xSFModDriver> Drivers(std::vector<std::string> const& names, FMOD_CAPS caps = 0)
    {
        std::vector<xHost::xSFModDriver> vDrivers;
        for (std::string const& sName : names)
            vDrivers.push_back({sName, caps, FMOD_SPEAKERMODE_STEREO});
        return vDrivers;
    }
};

TEST_F(xCFModStartUpTest, TheDeviceKeyChoosesTheFirstDriverWhoseNameHoldsIt)
{
    struct xSCase
    {
        char const* m_szIni;
        int m_iDriver;
    };
    // Head is found in both Headphones and Headphones 2, and the first, index 1, wins; phones
    // shows that the match may begin inside the name. A missing key and an empty one both leave
    // driver 0.
    xSCase const aCases[] = {
        {"", 0},
        {"[Audio]\nDevice=\n", 0},
        {"[Audio]\nDevice=Head\n", 1},
        {"[Audio]\nDevice=phones\n", 1},
        // No driver holds it: the library's own choice stays.
        {"[Audio]\nDevice=Nothing\n", 0},
    };
    for (xSCase const& oCase : aCases)
    {
        xHost::SetFModDrivers(Drivers({"Speakers", "Headphones", "Headphones 2"}));
        xCFModModule& rModule = Start(oCase.m_szIni);
        ASSERT_NE(rModule.GetSystem(), nullptr) << oCase.m_szIni;
        EXPECT_EQ(xHost::GetFModSystem().m_iDriver, oCase.m_iDriver) << oCase.m_szIni;
        // The host's driver and the module's answer are checked separately, so the module cannot
        // report a choice it did not pass on.
        EXPECT_EQ(rModule.GetCurrentDriver(), oCase.m_iDriver);
    }
}

TEST_F(xCFModStartUpTest, DriverFixUpsFollowTheCurrentDriver)
{
    // The emulated flag alone asks for the larger mixing buffers, 10 of 1024 samples, and leaves
    // the software format untouched.
    xHost::SetFModDrivers(Drivers({"Emulated"}, FMOD_CAPS_HARDWARE_EMULATED));
    Start();
    EXPECT_EQ(xHost::GetFModSystem().m_uDspBufferLength, 1024u);
    EXPECT_EQ(xHost::GetFModSystem().m_iDspBuffers, 10);
    EXPECT_EQ(xHost::GetFModSystem().m_uSoftwareFormatSets, 0u);

    // Here the name decides, as no caps are set. The fix-up is a 48000 Hz float format, and the
    // buffer count must no longer be 10, so nothing carries over from the driver before.
    xHost::SetFModDrivers(Drivers({"SigmaTel Audio"}));
    Start();
    EXPECT_EQ(xHost::GetFModSystem().m_uSoftwareFormatSets, 1u);
    EXPECT_EQ(xHost::GetFModSystem().m_iSoftwareRate, 48000);
    EXPECT_EQ(xHost::GetFModSystem().m_eSoftwareFormat, FMOD_SOUND_FORMAT_PCMFLOAT);
    EXPECT_NE(xHost::GetFModSystem().m_iDspBuffers, 10);
}

TEST_F(xCFModStartUpTest, TheLowLevelPathRetriesOnceInStereoAfterABufferFailure)
{
    // The fault strikes one init call only, so the second attempt, in stereo, can succeed.
    xHost::InjectFModFault(xHost::xEFModFault::InitCreateBuffer);
    xCFModModule& rModule = Start();
    ASSERT_NE(rModule.GetSystem(), nullptr);
    xHost::xSFModSystemInfo const oSystem = xHost::GetFModSystem();
    EXPECT_TRUE(oSystem.m_bInitialised);
    EXPECT_EQ(oSystem.m_eSpeakerMode, FMOD_SPEAKERMODE_STEREO);
    // A system that came up on the retry must be as complete as one that started at once: channel
    // count, init flags, file callbacks, 3-D settings and both default groups are all checked.
    EXPECT_EQ(oSystem.m_iMaxChannels, 64);
    EXPECT_EQ(oSystem.m_uInitFlags, unsigned(FMOD_INIT_3D_RIGHTHANDED));
    EXPECT_TRUE(oSystem.m_bFileSystemInstalled);
    EXPECT_EQ(oSystem.m_afSettings3d[0], 1.0f);
    EXPECT_NE(rModule.GetDefaultSoundGroup(), nullptr);
    EXPECT_NE(rModule.GetDefaultMusicGroup(), nullptr);
}

TEST_F(xCFModStartUpTest, AnOldLibraryIsRefusedReleasedAndTheModuleStartsAgainLater)
{
    xHost::InjectFModFault(xHost::xEFModFault::OldVersion);
    xCFModModule& rModule = Start();
    EXPECT_EQ(rModule.GetSystem(), nullptr);
    EXPECT_EQ(rModule.GetDefaultSoundGroup(), nullptr);
    // Without a scheduler the module is not stepped, so no update can reach the system that was
    // refused.
    EXPECT_EQ(rModule.GetScheduler(), nullptr);
    // What start-up made is released when it stops.
    EXPECT_FALSE(xHost::GetFModSystem().m_bExists);
    xCSound oSound;
    // A load on a module without a system answers false, so callers need no check of their own
    // before it.
    EXPECT_FALSE(rModule._LoadSound(oSound, xCTStr<char>(MakeWav("a.wav", 0.1))));

    // Terminating releases nothing it did not make; the module starts again.
    rModule.TerminateModule();
    rModule.InitializeModule();
    EXPECT_NE(rModule.GetSystem(), nullptr);
    EXPECT_EQ(rModule.GetScheduler(), xCMainScheduler::GetInstance());
}

// Each failing call of start-up, made to fail once by the stand-in: an init
// error other than the buffer one stops start-up; a failed event system falls
// back to a low-level system of its own; an event system that gives no
// low-level system stops start-up. A start-up that stops releases what it made,
// and the module starts again afterwards.
TEST_F(xCFModStartUpTest, EachFailingStartUpCallTakesItsPath)
{
    struct xSCase
    {
        char const* m_szWhat;
        xHost::xEFModFault m_eFault;
        bool m_bEvents;
        bool m_bStarts; // with a low-level system, its groups and the step
    };
    // The first two rows share one fault and differ only in the request for events. Without events
    // the failed init is the only one, so start-up stops. With events it is the event system's
    // init that uses up the fault, and the low-level init of the fall-back then succeeds.
    xSCase const aCases[] = {
        {"low-level init fails", xHost::xEFModFault::InitNoDrivers, false, false},
        {"event system init fails", xHost::xEFModFault::InitNoDrivers, true, true},
        {"event system not created", xHost::xEFModFault::EventSystemCreate, true, true},
        {"no system object", xHost::xEFModFault::GetSystemObject, true, false},
    };
    std::string const sWav = MakeWav("a.wav", 0.1);
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szWhat);
        // The reset comes first; the clock step and the fault must then be in place on the fresh
        // host before Start runs.
        xHost::ResetFModHost();
        xHost::SetFModClockStep(0.05);
        xHost::InjectFModFault(oCase.m_eFault);
        xCFModModule& rModule = Start("", {}, oCase.m_bEvents);
        EXPECT_EQ(rModule.GetEventSystem(), nullptr) << "only a working event system is kept";
        EXPECT_EQ(rModule.GetSystem() != nullptr, oCase.m_bStarts);
        EXPECT_EQ(rModule.GetDefaultSoundGroup() != nullptr, oCase.m_bStarts);
        EXPECT_EQ(rModule.GetDefaultMusicGroup() != nullptr, oCase.m_bStarts);
        EXPECT_EQ(rModule.GetScheduler() != nullptr, oCase.m_bStarts);
        EXPECT_EQ(xHost::GetFModSystem().m_bExists, oCase.m_bStarts) << "released when start-up stops";
        xCSound oSound;
        // Loading must agree with the start-up result: it works on the fall-back system and
        // answers false when start-up stopped.
        EXPECT_EQ(rModule._LoadSound(oSound, xCTStr<char>(sWav)), oCase.m_bStarts);
        if (oCase.m_bStarts)
        {
            EXPECT_FALSE(xHost::GetFModMasterCategory().m_bExists) << "the fall-back has no event system";
            // The sound is given back before TerminateModule releases the system it was loaded on.
            rModule._UnloadSound(oSound);
        }
        else
        {
            xCMusic oMusic;
            EXPECT_FALSE(rModule._LoadMusic(oMusic, xCTStr<char>(sWav)));
        }
        // Terminating has to work from both states, with the fall-back system running and with
        // start-up stopped halfway.
        rModule.TerminateModule();
        EXPECT_FALSE(xHost::GetFModSystem().m_bExists);
        // The faults are spent: the next start-up is whole.
        rModule.InitializeModule();
        EXPECT_NE(rModule.GetSystem(), nullptr);
        // The request for events outlives TerminateModule, so the three rows that made it get
        // their event system on this second start without asking again.
        EXPECT_EQ(rModule.GetEventSystem() != nullptr, oCase.m_bEvents);
        EXPECT_EQ(rModule.GetScheduler(), xCMainScheduler::GetInstance());
    }
}

TEST_F(xCFModStartUpTest, WithoutADriverTheNoSoundOutputRunsWithGroupsAndTheStep)
{
    // An empty list must not stop start-up: the module notes the lack of a driver, switches the
    // output and then goes on as usual.
    xHost::SetFModDrivers({});
    xCFModModule& rModule = Start();
    EXPECT_TRUE(rModule.m_bNoDriver);
    ASSERT_NE(rModule.GetSystem(), nullptr);
    EXPECT_EQ(xHost::GetFModSystem().m_eOutput, FMOD_OUTPUTTYPE_NOSOUND);
    EXPECT_NE(rModule.GetDefaultSoundGroup(), nullptr);
    EXPECT_EQ(rModule.GetPriority(), 200);
    EXPECT_EQ(rModule.GetScheduler(), xCMainScheduler::GetInstance());
    // The system is updated even so: voices still end.
    double const dBefore = xHost::GetFModSystem().m_dMixedSeconds;
    rModule._UpdateModule(Time(1.0f));
    EXPECT_GT(xHost::GetFModSystem().m_dMixedSeconds, dBefore);
}

TEST_F(xCFModStartUpTest, TheEventSystemOwnsTheLowLevelSystem)
{
    xCFModModule& rModule = Start("", {}, true);
    ASSERT_NE(rModule.GetEventSystem(), nullptr);
    ASSERT_NE(rModule.GetSystem(), nullptr);
    EXPECT_NE(rModule.GetMusicSystem(), nullptr);
    // The event system looks for its files below the media path, so it has to be the test's own
    // root.
    EXPECT_EQ(xHost::GetFModMediaPath(), m_sRoot);
    EXPECT_TRUE(xHost::GetFModMasterCategory().m_bExists);
    EXPECT_NE(rModule.GetMasterEventCategory(), nullptr);
    EXPECT_EQ(rModule.GetEventCategoriesCount() >= 0, true);
    // One call takes down the event system, the low-level system it owns and the master category
    // together.
    rModule.TerminateModule();
    EXPECT_EQ(rModule.GetSystem(), nullptr);
    EXPECT_FALSE(xHost::GetFModSystem().m_bExists);
    EXPECT_FALSE(xHost::GetFModMasterCategory().m_bExists);
}

TEST_F(xCFModStartUpTest, TheCompressorTakesTheSettingsFileOverItsCurrentValues)
{
    struct xSCase
    {
        char const* m_szIni;
        bool m_bExists;
        float m_afParameters[4];
    };
    // A null text means no settings file at all, which differs from a file without the section.
    // The parameters stand in the order threshold, attack, release, gain make-up. With only
    // Attack=10 given, the compressor's own 0, 50, 50, 0 become 0, 10, 50, 0.
    xSCase const aCases[] = {
        {nullptr, false, {}},
        {"[MasterCompressorDsp]\nActive=0\nAttack=10\n", false, {}},
        {"[MasterCompressorDsp]\nActive=1\nAttack=10\n", true, {0.0f, 10.0f, 50.0f, 0.0f}},
        {"[MasterCompressorDsp]\nActive=1\nThreshold=-12\nAttack=5\nRelease=80\nGainMakeup=3\n",
         true,
         {-12.0f, 5.0f, 80.0f, 3.0f}},
        // Damaged values keep what the compressor holds.
        {"[MasterCompressorDsp]\nActive=1\nAttack=fast\nRelease=\n", true, {0.0f, 50.0f, 50.0f, 0.0f}},
        {"[Other]\nActive=1\n", false, {}},
    };
    for (xSCase const& oCase : aCases)
    {
        // The file of the case before is removed, so that a row without a file really starts
        // without one.
        std::remove(Path("xFMod.ini").c_str());
        if (oCase.m_szIni)
            MakeFile("xFMod.ini", oCase.m_szIni);
        xCFModModule& rModule = Start();
        xHost::xSFModCompressor const oDsp = xHost::GetFModCompressor();
        char const* const szName = oCase.m_szIni ? oCase.m_szIni : "(no file)";
        EXPECT_EQ(oDsp.m_bExists, oCase.m_bExists) << szName;
        EXPECT_EQ(rModule.GetMasterCompressorDsp() != nullptr, oCase.m_bExists) << szName;
        if (!oCase.m_bExists)
            continue;
        // The compressor affects the output only when it is in the chain, active and not bypassed,
        // so its existence alone is not enough.
        EXPECT_TRUE(oDsp.m_bAdded);
        EXPECT_FALSE(oDsp.m_bBypass);
        EXPECT_TRUE(oDsp.m_bActive);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(oDsp.m_afParameters[i], oCase.m_afParameters[i]) << szName << " parameter " << i;
    }
}

TEST_F(xCFModStartUpTest, TheSystemCallbackRunsTheDriversListCall)
{
    xCFModModule& rModule = Start();
    // The call is a plain function pointer made from a lambda that captures nothing, hence the
    // static counter. It is set to zero by hand because a static keeps its value when the test is
    // repeated in one process.
    static int s_iCalls = 0;
    s_iCalls = 0;
    xCFModModule::GrabDriversListChangedCb() = xCTCall0<>(+[]() { ++s_iCalls; });
    xHost::SetFModDrivers(Drivers({"New device"}));
    // The count is read after an update, since the system callback is delivered while the system
    // updates.
    rModule._UpdateModule(Time(0.1f));
    EXPECT_EQ(s_iCalls, 1);
    // A lost device goes through the same call as a changed list, so the count rises to 2.
    xHost::RaiseFModDeviceLost();
    rModule._UpdateModule(Time(0.2f));
    EXPECT_EQ(s_iCalls, 2);
    // Shut-down empties the call.
    rModule.TerminateModule();
    // The call is reached through a static function, so one left behind would still be there for
    // the next module that starts.
    EXPECT_TRUE(xCFModModule::GrabDriversListChangedCb().IsEmpty());
}
} // namespace

#include "Common/Input/xInputModule.h"

namespace
{
// The engine initialises its modules in the global list's order, and steps of
// one priority run in the order they were added: the input module must come first.
TEST(xFModModuleOrderTest, TheGlobalModuleStartsAfterTheInputModule)
{
    xIEngineModule::xSList* const pList = xIEngineModule::GetGlobalList();
    ASSERT_NE(pList, nullptr);
    int iIndex = 0, iInput = -1, iAudio = -1;
    // The list ends at the GetEnd marker, not at a null pointer, so the loop has to compare with
    // that.
    for (xIEngineModule* p = pList->m_pFirst; p != xIEngineModule::GetEnd(); p = p->GetNext(), ++iIndex)
    {
        if (p == &g_oInputModule)
            iInput = iIndex;
        if (p == &g_oFModAudioModule)
            iAudio = iIndex;
    }
    // Both modules must have been found before the order is compared: an iInput still at -1 would
    // pass as coming first.
    ASSERT_GE(iInput, 0);
    ASSERT_GE(iAudio, 0);
    EXPECT_LT(iInput, iAudio);
}
} // namespace
