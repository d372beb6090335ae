// The error convention, labels, the category-name rule, the module's event
// services on the stand-in, and projects without an event system.
#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Audio/xSound.h"
#include "Common/Audio/xSoundInstance.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Platform/Android/xAndroidApp.h"

#include <fmod_errors.h>

namespace
{
// Checks the FMOD helper functions through small tables of input and expected output, then the
// module with its event system, and last the event projects. The table tests need no started
// module, while the later ones compare what the module was told with what the host library
// recorded. The pause test works on the global module, since the activity's hook acts on that one,
// and so it has to start, stop and reset it itself. The project tests cover a load that fails for
// want of an event system and the name a load would use.
class xCFModHelpersTest : public xCAudioTest
{
};

TEST(xFModHelpersTest, ResultsTurnIntoStatusAndTexts)
{
    struct xSCase
    {
        int m_iResult;
        bool m_bStatus;
        char const* m_szText;
    };
    // 95 is the last code with a text of its own and 96 lies just past it. The blank at the end of
    // the callback text belongs to the expected string.
    xSCase const aCases[] = {
        {0, true, "No errors."},
        {95, false, "The music callback is required, but it has not been set. "},
        {96, false, "Unknown error."},
        // Below the table there is nothing to read either.
        {-1, false, "Unknown error."},
    };
    for (xSCase const& oCase : aCases)
    {
        EXPECT_EQ(xFMod::ToStatus(oCase.m_iResult), oCase.m_bStatus) << oCase.m_iResult;
        EXPECT_STREQ(xFMod::GetErrorText(oCase.m_iResult), oCase.m_szText) << oCase.m_iResult;
    }
}

TEST(xFModHelpersTest, LabelTablesGiveTheirDefaultsOutsideTheKnownValues)
{
    struct xSCase
    {
        xCTStr<char> m_sLabel;
        char const* m_szExpected;
    };
    // The defaults differ by table. Speaker modes run from 0 to 9 and answer "Unknown" on either
    // side, but an unmatched capability or rolloff value gets a real label. The capability 3 joins
    // two bits and matches no single entry, so it reads as FMOD_CAPS_HARDWARE.
    xSCase const aCases[] = {
        {xFMod::GetSpeakerModeLabel(0), "FMOD_SPEAKERMODE_DEFAULT"},
        {xFMod::GetSpeakerModeLabel(9), "FMOD_SPEAKERMODE_MYEARS"},
        {xFMod::GetSpeakerModeLabel(10), "Unknown"},
        {xFMod::GetSpeakerModeLabel(-1), "Unknown"},
        {xFMod::GetDriverCapLabel(2), "FMOD_CAPS_HARDWARE_EMULATED"},
        {xFMod::GetDriverCapLabel(16384), "FMOD_CAPS_LOOPBACK"},
        {xFMod::GetDriverCapLabel(3), "FMOD_CAPS_HARDWARE"},
        {xFMod::GetRolloffModeLabel(0x100000), "Inverse"},
        {xFMod::GetRolloffModeLabel(0x200000), "Linear"},
        {xFMod::GetRolloffModeLabel(0x400000), "Linear-square"},
        {xFMod::GetRolloffModeLabel(0x4000000), "Custom"},
        {xFMod::GetRolloffModeLabel(12345), "Inverse"},
    };
    for (xSCase const& oCase : aCases)
        EXPECT_STREQ(oCase.m_sLabel.Sz(), oCase.m_szExpected);
    xCTString<char> sText;
    // The formatters accept null and append, so one string collects all three texts in call order.
    xFMod::FormatEvent(nullptr, sText);
    xFMod::FormatGroup(nullptr, sText);
    xFMod::FormatProject(nullptr, sText);
    EXPECT_STREQ(sText.Sz(), "<invalid FModEvtInst><invalid FMOD::EventGroup><invalid FModEvtProj>");
}

TEST(xFModHelpersTest, CategoryNamesArePathsBelowMaster)
{
    struct xSCase
    {
        char const* m_szName;
        bool m_bValid;
    };
    // "master" is compared as a whole path element: "masterful" passes, while "master/music" fails
    // because paths are written from below master. An empty name or a closing slash fails as well.
    xSCase const aCases[] = {{"master", true},      {"music", true},          {"music/ambience", true},
                             {"masterful", true},   {"", false},              {"music/", false},
                             {"master/music", false}, {"master/", false}};
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(_xIsValidFModEventCategoryName(xCTStr<char>(oCase.m_szName)), oCase.m_bValid) << oCase.m_szName;
    struct xSColor
    {
        char const* m_szName;
        xCColor m_oColor;
    };
    // Blue marks the master itself, red a name that breaks the rule, and orange a well-formed name
    // with no category found behind it.
    xSColor const aColors[] = {{"master", xColors::Blue},
                               {"", xColors::Red},
                               {"music/", xColors::Red},
                               {"master/music", xColors::Red},
                               // No event system in this program's global module.
                               {"music", xColors::Orange}};
    for (xSColor const& oCase : aColors)
    {
        xCColor const oColor = _xCFModEventCategoryGetNameColor(xCTStr<char>(oCase.m_szName));
        // Only red, green and blue are compared; alpha is left out.
        EXPECT_EQ(oColor.m_fR, oCase.m_oColor.m_fR) << oCase.m_szName;
        EXPECT_EQ(oColor.m_fG, oCase.m_oColor.m_fG) << oCase.m_szName;
        EXPECT_EQ(oColor.m_fB, oCase.m_oColor.m_fB) << oCase.m_szName;
    }
}

TEST_F(xCFModHelpersTest, TheGlueAndTheOptionsReachTheEventSystem)
{
    xCFModModule& rModule = Start("", {}, true);
    // The true passed to Start asks for the event system; without one the checks below would have
    // nothing to reach.
    ASSERT_NE(rModule.GetEventSystem(), nullptr);
    rModule.SetGlobalMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(xHost::GetFModMusicVolume(), 0.3f);
    // One call sets two places: the music volume on the event side and the module's default music
    // group.
    EXPECT_FLOAT_EQ(rModule.GetGroupVolume(rModule.GetDefaultMusicGroup()), 0.3f);

    rModule.SetGlobalReverbOff();
    FMOD_REVERB_PROPERTIES const oReverb = xHost::GetFModReverb();
    // Turning reverb off sends a full set of properties, not a zeroed struct: reflections, reverb
    // level and modulation time keep non-zero values. A spread of fields is compared so that a
    // shifted or dropped member shows.
    EXPECT_EQ(oReverb.Environment, -1);
    EXPECT_EQ(oReverb.Room, -10000);
    EXPECT_EQ(oReverb.Reflections, -2602);
    EXPECT_FLOAT_EQ(oReverb.ReflectionsDelay, 0.007f);
    EXPECT_EQ(oReverb.Reverb, 200);
    EXPECT_FLOAT_EQ(oReverb.ModulationTime, 0.25f);
    EXPECT_FLOAT_EQ(oReverb.HFReference, 5000.0f);
    EXPECT_EQ(oReverb.Flags, 0x33Fu);

    FMOD::EventCategory* const pMaster = rModule.GetMasterEventCategory();
    ASSERT_NE(pMaster, nullptr);
    EXPECT_TRUE(rModule.SetEventCategoryVolume(*pMaster, 0.6f));
    EXPECT_FLOAT_EQ(xHost::GetFModMasterCategory().m_fVolume, 0.6f);
    // No project has been loaded, so no group can be found and the answer is null.
    EXPECT_EQ(rModule.FindEventGroup("MENU"_xs), nullptr);
    EXPECT_EQ(xFMod::UpdateEventSystem(*rModule.GetEventSystem()), FMOD_OK);
    // A null description gives a null event, so callers must check the result.
    EXPECT_EQ(xFMod::StartEventFromDesc(nullptr), nullptr);
}

// The activity's pause holds every sound the module plays, not only the
// events: a plain voice and the music keep their places while updates go on,
// and go on from there after the resume; a voice the game paused stays paused.
TEST_F(xCFModHelpersTest, TheActivityPauseHoldsEverySoundWhereItIs)
{
    // The pause hook is the global module's, started here with its event system.
    g_oFModAudioModule.SetRequiresEvents();
    // Events are required before this call, because the event system must already exist when it
    // returns.
    g_oFModAudioModule.InitializeModule();
    ASSERT_NE(g_oFModAudioModule.GetEventSystem(), nullptr);
    xCSound oSound;
    ASSERT_TRUE(g_oFModAudioModule._LoadSound(oSound, xCTStr<char>(MakeWav("tone.wav", 2.0))));
    xCSoundInstance oVoice(&g_oFModAudioModule, &oSound, nullptr);
    g_oFModAudioModule._PlaySound2d(oVoice);
    xCSoundInstance oHeld(&g_oFModAudioModule, &oSound, nullptr);
    g_oFModAudioModule._PlaySound2d(oHeld);
    ASSERT_NE(oVoice.GetChannel(), nullptr);
    ASSERT_NE(oHeld.GetChannel(), nullptr);
    // Paused on the channel itself before the first update, so its position stays at 0 and any
    // wrong resume shows as movement.
    static_cast<FMOD::Channel*>(oHeld.GetChannel())->setPaused(true);
    xCMusic oMusic;
    ASSERT_TRUE(g_oFModAudioModule._LoadMusic(oMusic, xCTStr<char>(MakeWav("theme.wav", 2.0))));
    g_oFModAudioModule._PlayMusic(oMusic);
    // The music's handle points to a record read here as an array of pointers, with the channel in
    // the second slot. Changing the order of that record breaks this line without a compile error.
    void* const pMusicChannel = static_cast<void**>(oMusic.GetBackEndHandle())[1];
    ASSERT_NE(pMusicChannel, nullptr);
    auto const Position = [](void* channel) {
        unsigned uPosition = 0;
        static_cast<FMOD::Channel*>(channel)->getPosition(&uPosition, FMOD_TIMEUNIT_MS);
        return uPosition;
    };
    // Four updates, at 0, 0.05, 0.10 and 0.15 s, bring the voice to 200 ms, so each update moves
    // it on by 50 ms, the first one included.
    for (int i = 0; i < 4; ++i)
        g_oFModAudioModule._UpdateModule(Time(0.05f * float(i)));
    unsigned const uVoice = Position(oVoice.GetChannel());
    unsigned const uMusic = Position(pMusicChannel);
    EXPECT_NEAR(uVoice, 200u, 1u);
    EXPECT_GT(uMusic, 0u);

    // True means paused here. The flag has to reach both the event master category and the master
    // channel group, since plain voices and music do not run through the events.
    xAndroid::SetSoundStatus(true);
    EXPECT_TRUE(xHost::GetFModMasterCategory().m_bPaused);
    EXPECT_TRUE(xHost::GetFModSystem().m_bMasterChannelGroupPaused);
    // These ten updates would carry a running voice 500 ms further.
    for (int i = 4; i < 14; ++i)
        g_oFModAudioModule._UpdateModule(Time(0.05f * float(i)));
    EXPECT_EQ(Position(oVoice.GetChannel()), uVoice) << "the plain voice holds";
    EXPECT_EQ(Position(pMusicChannel), uMusic) << "the music holds";
    xAndroid::SetSoundStatus(false);
    EXPECT_FALSE(xHost::GetFModMasterCategory().m_bPaused);
    g_oFModAudioModule._UpdateModule(Time(0.7f));
    // One update after the resume adds one step of 50 ms, from 200 to 250; the time spent paused
    // is not caught up.
    EXPECT_NEAR(Position(oVoice.GetChannel()), uVoice + 50u, 1u) << "on from where it was";
    EXPECT_NEAR(Position(pMusicChannel), uMusic + 50u, 1u);
    EXPECT_EQ(Position(oHeld.GetChannel()), 0u) << "paused by the game, it stays paused";
    EXPECT_TRUE(FindChannel(oHeld.GetChannel())->m_bPaused);

    // Voices and music stop before the data they play is unloaded, and all of it goes before the
    // module ends.
    g_oFModAudioModule._StopMusic(oMusic);
    g_oFModAudioModule._UnloadMusic(oMusic);
    oVoice.Stop();
    oHeld.Stop();
    g_oFModAudioModule._UnloadSound(oSound);
    g_oFModAudioModule.TerminateModule();
    // The global module outlives this test, so the requirement is taken back for whatever runs
    // next in the program.
    g_oFModAudioModule.m_bRequiresEvents = false;
    EXPECT_EQ(g_oFModAudioModule.GetSystem(), nullptr);
}

TEST_F(xCFModHelpersTest, ProjectsWithoutAnEventSystemFailAndStillTellTheLoad)
{
    // A lambda without captures can only count through a static. It is reset on the next line
    // because its value survives a repeated run.
    static int s_iLoaded = 0;
    s_iLoaded = 0;
    // Kept as a named object so that Remove gets the same call that Add got. The signal is shared
    // by all projects, and a call left on it would outlast the test.
    xCFModEventProject::xTSignal::xCCall const oCall(+[](xCFModEventProject&) { ++s_iLoaded; });
    xCFModEventProject::GrabProjectLoadedSignal().Add(oCall);
    xCFModEventProject oProject;
    EXPECT_FALSE(oProject._LoadFrom("Sound/Game.fev"_xs));
    // The signal fires once even though the load failed, so a listener must look at GetProject()
    // before using the project.
    EXPECT_EQ(s_iLoaded, 1);
    EXPECT_EQ(oProject.GetProject(), nullptr);
    // After a failed load, lookups give null and counts give 0.
    EXPECT_EQ(oProject.FindEventByFullName("MENU/Menu_Select"_xs, false), nullptr);
    EXPECT_EQ(oProject.GetEventGroupsCount(), 0u);
    EXPECT_EQ(oProject.FlushAllEventData(), 0);
    xCFModEventProject::GrabProjectLoadedSignal().Remove(oCall);
}

TEST_F(xCFModHelpersTest, TheLoadNameIsRelativeToTheResourceRoot)
{
    struct xSCase
    {
        std::string m_sDirectory;
        char const* m_szExpected;
    };
    // Only the part below the resource root is kept. With the archive at the root the name stays
    // "Sound/Game.fev"; with the archive in "Audio/" below it, that directory is put in front.
    xSCase const aCases[] = {{m_sRoot, "Sound/Game.fev"}, {m_sRoot + "Audio/", "Audio/Sound/Game.fev"}};
    for (xSCase const& oCase : aCases)
    {
        xCArchive oArchive;
        oArchive._SetMainDirectory(xCTStr<char>(oCase.m_sDirectory));
        xCArchiveEntry const oEntry(&oArchive, xCTStr<char>(oCase.m_sDirectory + "Sound/Game.fev"),
                                    "Sound/Game.fev"_xs);
        xCTString<char> sName;
        _xFModEventProjectBuildLoadFileName(oEntry, sName);
        EXPECT_STREQ(sName.Sz(), oCase.m_szExpected);
    }
}
} // namespace
