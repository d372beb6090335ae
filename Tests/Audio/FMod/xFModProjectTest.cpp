// Event projects in the stand-in's text format, loaded through the global FMOD
// module's event system: finders, walks, flushes, the language reload and
// damaged files.
#include "Audio/xAudioTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Support/xLogCapture.h"

#include <filesystem>
#include <string>

namespace
{
// The tests lean on this text's counts and order: four top-level groups, one of them with an empty
// name, two categories, one reverb, and two banks of which only the second, Voices, is localized.
// Adding, moving or renaming a statement changes expectations below, and also where the cut in the
// damaged cases falls.
constexpr char c_szGame[] = R"(# the test project
project Game
category music
category music/ambience
reverb Cellar
bank Common
bank Voices localized
group A
  event Shot id=1 guid=00112233445566778899aabbccddeeff length=1500 mode=3d rolloff=linear min=2 max=40 banks=Common,Voices
  param distance 0 100
  group B
    group C
    end
  end
  group D
  end
end
group E
  event Whisper id=2 length=800 mode=2d banks=Voices
end
group ""
  group Hidden
  end
end
group MENU
  event Menu_Select id=3 length=200 mode=2d banks=Common category=music
end
)";

// The project file is on disk before each test, but the global module runs only in tests that call
// StartGlobal. TearDown then has to put the global state back by hand, since the module and the
// project library outlive the fixture.
class xCFModProjectTest : public xCAudioTest
{
protected:
    void SetUp() override
    {
        xCAudioTest::SetUp();
        std::filesystem::create_directories(Path("Sound"));
        MakeFile("Sound/Game.fev", c_szGame);
    }
    void TearDown() override
    {
        // The library's projects were loaded through the global module, so they are dropped while
        // its event system still exists.
        g_oFModEventProjectLibrary.Clear();
        if (m_bGlobalStarted)
        {
            g_oFModAudioModule.TerminateModule();
            // The request for an event system is taken back here; otherwise it would stay set on
            // the global module for whatever starts it next in the same process.
            g_oFModAudioModule.m_bRequiresEvents = false;
        }
        xCAudioTest::TearDown();
    }
    // The global module, which projects load through, with its event system.
    void StartGlobal()
    {
        // The request has to come before InitializeModule, because start-up is where the event
        // system is made.
        g_oFModAudioModule.SetRequiresEvents();
        g_oFModAudioModule.InitializeModule();
        // Set before the assertion: a failed ASSERT leaves this helper at once, and TearDown must
        // still terminate the module that was started.
        m_bGlobalStarted = true;
        ASSERT_NE(g_oFModAudioModule.GetEventSystem(), nullptr);
    }

    bool m_bGlobalStarted = false;
};

TEST_F(xCFModProjectTest, AProjectAnswersItsEventsGroupsAndBanks)
{
    StartGlobal();
    xCFModEventProject oProject;
    ASSERT_TRUE(oProject._LoadFrom("Sound/Game.fev"_xs));
    FMOD::EventProject* const pProject = oProject.GetProject();
    ASSERT_NE(pProject, nullptr);
    // Only top-level groups count: A, E, the empty-named one and MENU make 4, while B, C, D and
    // Hidden are nested.
    EXPECT_EQ(oProject.GetEventGroupsCount(), 4u);

    FMOD::Event* const pShot = oProject.FindEventByFullName("A/Shot"_xs, true);
    ASSERT_NE(pShot, nullptr);
    // Looking up by id and by path must reach the same object, so the pointers themselves are
    // compared.
    EXPECT_EQ(oProject.FindEventByProjectId(1, true), pShot);
    EXPECT_FALSE(xFMod::IsEvent2d(*pShot));
    EXPECT_FLOAT_EQ(xFMod::GetEvent3dMinDistance(*pShot), 2.0f);
    EXPECT_FLOAT_EQ(xFMod::GetEvent3dMaxDistance(*pShot), 40.0f);
    unsigned uRolloff = 0;
    // The rolloff=linear of the text arrives here as a number, which the label helper then turns
    // into a word, so one expectation covers the parsed property and its label.
    pShot->getPropertyByIndex(xFMod::c_iPropertyRolloff, &uRolloff, false);
    EXPECT_STREQ(xFMod::GetRolloffModeLabel(uRolloff).Sz(), "Linear");
    xCTString<char> sFull;
    // The full name is built from the event back up through its group and leaves the project name
    // out, which makes it usable as input for FindEventByFullName.
    xFMod::GetEventFullName(*oProject.FindEventByFullName("MENU/Menu_Select"_xs, false), sFull);
    EXPECT_STREQ(sFull.Sz(), "MENU/Menu_Select");
    EXPECT_TRUE(xFMod::IsEvent2d(*oProject.FindEventByProjectId(3, false)));
    // The group MENU exists, so this checks that an unknown event in a known group gives null.
    EXPECT_EQ(oProject.FindEventByFullName("MENU/None"_xs, false), nullptr);
    EXPECT_EQ(oProject.FindEventGroup("A/B/C"_xs) != nullptr, true);
    EXPECT_TRUE(xFMod::HaveEventsSameGuid(*pShot, *oProject.FindEventByProjectId(1, true)));
    EXPECT_FALSE(xFMod::HaveEventsSameGuid(*pShot, *oProject.FindEventByProjectId(2, true)));
    xCTString<char> sText;
    xFMod::FormatProject(pProject, sText);
    EXPECT_STREQ(sText.Sz(), "Game");
    // The text formatter names the objects, in narrow and wide texts.
    FMOD::EventGroup* const pMenu = oProject.FindEventGroup("MENU"_xs);
    ASSERT_NE(pMenu, nullptr);
    xCTString<char> sFormatted;
    xStringBlindFormat(sFormatted, "{0}: {1}/{2}", *pProject, *pMenu,
                       *oProject.FindEventByFullName("MENU/Menu_Select"_xs, true));
    EXPECT_STREQ(sFormatted.Sz(), "Game: MENU/Menu_Select");
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"[{0}]", *pProject);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"[Game]");

    xCTVector<xCTString<char>> vGroups;
    // The walk is depth first with a parent before its children, so all of A's branch comes before
    // E. Paths are joined with slashes and do not start with the project name.
    xFMod::GetGroupFullNamesFromProject(*pProject, vGroups);
    std::vector<std::string> vNames;
    for (xCTString<char> const& s : vGroups)
        vNames.emplace_back(s.Sz());
    // The empty-named group hides its sub-group.
    EXPECT_EQ(vNames, (std::vector<std::string>{"A", "A/B", "A/B/C", "A/D", "E", "MENU"}));

    // A bank two events share is listed once, in first-seen order.
    xCTVector<xCTString<char>> vBanks;
    xFMod::GetBankNamesFromProject(*pProject, vBanks);
    // The events mention banks four times, twice in Shot and once each in Whisper and Menu_Select,
    // and this comes down to two names.
    ASSERT_EQ(vBanks.GetCount(), 2u);
    EXPECT_STREQ(vBanks[0].Sz(), "Common");
    EXPECT_STREQ(vBanks[1].Sz(), "Voices");

    // The module finds groups by project and path, and the project's categories.
    EXPECT_NE(g_oFModAudioModule.FindEventGroup("Game/A/B"_xs), nullptr);
    FMOD::EventCategory* const pAmbience = g_oFModAudioModule.FindEventCategory("music/ambience"_xs);
    ASSERT_NE(pAmbience, nullptr);
    EXPECT_TRUE(g_oFModAudioModule.SetEventCategoryVolume(*pAmbience, 0.4f));
    // The nested music/ambience is counted beside its parent music, which gives 2.
    EXPECT_EQ(g_oFModAudioModule.GetEventCategoriesCount(), 2);
    EXPECT_EQ(g_oFModAudioModule.FindEventCategory("voices"_xs), nullptr);
    xCColor const oColor = _xCFModEventCategoryGetNameColor("music"_xs);
    EXPECT_EQ(oColor.m_fG, xColors::DarkGreen.m_fG) << "a known category shows dark green";
    FMOD_REVERB_PROPERTIES oReverb{};
    int iIndex = -1;
    // Cellar is the project's only reverb and so has index 0; iIndex starts at -1 to show that the
    // call really wrote it.
    EXPECT_EQ(g_oFModAudioModule.GetEventSystem()->getReverbPreset("Cellar", &oReverb, &iIndex), FMOD_OK);
    EXPECT_EQ(iIndex, 0);
    EXPECT_EQ(oReverb.Room, -10000);
    EXPECT_EQ(g_oFModAudioModule.GetEventSystem()->getReverbPreset("Hall", &oReverb, nullptr),
              FMOD_ERR_EVENT_NOTFOUND);
    // This project was loaded directly and not through the library, so the library's clearing in
    // TearDown would not reach it. It is unloaded here while the module is still running.
    oProject.Unload();
    EXPECT_EQ(oProject.GetProject(), nullptr);
    EXPECT_TRUE(xHost::GetFModProjects().empty());
}

TEST_F(xCFModProjectTest, FlushingKeepsOnlyTheListedTopLevelGroups)
{
    StartGlobal();
    xCFModEventProject oProject;
    ASSERT_TRUE(oProject._LoadFrom("Sound/Game.fev"_xs));
    xCTString<char> asGroups[3];
    asGroups[0].Assign("A"_xs);
    asGroups[1].Assign("E"_xs);
    asGroups[2].Assign("MENU"_xs);
    // The buffer is a pointer with a count over the local array. Three of the four top-level
    // groups are loaded; the empty-named one is left out.
    ASSERT_TRUE(xFMod::LoadGroupsData(*oProject.GetProject(), xCTBuffer<xCTString<char>>(asGroups, 3)));
    ASSERT_EQ(xHost::GetFModProjects().size(), 1u);
    EXPECT_EQ(xHost::GetFModProjects()[0].m_vLoadedGroups.size(), 3u);

    // Names compare exactly: "menu" keeps nothing.
    xCTString<char> oKeep;
    oKeep.Assign("MENU"_xs);
    xCTBuffer<xCTString<char>> const oKeepList(&oKeep, 1);
    // The list names what to keep, so A and E lose their data and MENU stays. It goes in by
    // pointer, and leaving it out, as the last flush of this test does, keeps nothing.
    EXPECT_EQ(oProject.FlushAllEventData(&oKeepList), 0);
    EXPECT_EQ(xHost::GetFModProjects()[0].m_vLoadedGroups, (std::vector<std::string>{"MENU"}));
    // This static call works on the projects in the library. Since oProject was loaded on its own,
    // MENU must survive even a flush without a keep list.
    xCFModEventProject::FlushAllEventDataFromAllProjects(nullptr);
    EXPECT_EQ(xHost::GetFModProjects()[0].m_vLoadedGroups, (std::vector<std::string>{"MENU"}))
        << "the library holds no file project here";
    EXPECT_EQ(oProject.FlushAllEventData(), 0);
    EXPECT_TRUE(xHost::GetFModProjects()[0].m_vLoadedGroups.empty());
    oProject.Unload();
}

TEST_F(xCFModProjectTest, ALanguageChangeReloadsEachLoadedProjectOnceInTheNewLanguage)
{
    // Loading through the library needs the archive manager set up over the test's root and
    // scanned first, because the library manager is then initialised on it.
    g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
    g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    g_oLibraryManager.Init(g_oArchiveManager);
    StartGlobal();
    // Both languages are listed before one is chosen, since a change to a language that is not in
    // the list reloads nothing. English is set before the load so that the later switch to French
    // is a real change.
    g_oFModAudioModule.GrabLanguages().AddCopy(xSLanguage::eFrench);
    g_oFModAudioModule.GrabLanguages().AddCopy(xSLanguage::eEnglish);
    g_oFModAudioModule.SetLanguage(xSLanguage::eEnglish);
    xCTResourcePtr<xIResource> pProject;
    g_oFModEventProjectLibrary._RequestResource(xCResourceRef("Sound"_xs, "Game.fev"_xs, nullptr),
                                                xCRscRequest::Default, pProject, nullptr);
    ASSERT_TRUE(pProject);
    ASSERT_FALSE(pProject->IsDefaultContent());
    ASSERT_EQ(xHost::GetFModProjects().size(), 1u);
    // Bank 1 is Voices, the localized one. The string is copied, not referenced, because the
    // reload replaces the project record it comes from.
    std::string const sBefore = xHost::GetFModProjects()[0].m_vBanks[1].second;
    // The counters are compared as differences from here, so loads and releases made earlier do
    // not matter.
    unsigned const uLoads = xHost::GetFModProjectLoads();
    unsigned const uReleases = xHost::GetFModProjectReleases();

    g_oFModAudioModule.SetLanguage(xSLanguage::eFrench);
    EXPECT_EQ(xHost::GetFModProjectLoads(), uLoads + 1);
    // One load paired with one release, and still a single project in the host, shows that the old
    // copy was replaced and not kept beside the new one.
    EXPECT_EQ(xHost::GetFModProjectReleases(), uReleases + 1);
    ASSERT_EQ(xHost::GetFModProjects().size(), 1u);
    EXPECT_EQ(xHost::GetFModProjects()[0].m_vBanks[1].second, "FR");
    EXPECT_NE(sBefore, "FR");
    EXPECT_EQ(xHost::GetFModProjects()[0].m_vBanks[0].second, "") << "a bank that is not localised";
    // An unlisted language reloads nothing.
    g_oFModAudioModule.SetLanguage(xSLanguage::eGerman);
    EXPECT_EQ(xHost::GetFModProjectLoads(), uLoads + 1);
    // The test's own reference goes first so that the flush can let the project go; the archive
    // manager, on which the library manager was initialised, shuts down last.
    pProject = xCTResourcePtr<xIResource>();
    g_oLibraryManager.FlushPendingResources(true);
    g_oArchiveManager.ShutDown();
}

TEST_F(xCFModProjectTest, DamagedProjectsFailWithALoggedLine)
{
    // The event system must be running, or every case would fail for lack of it and say nothing
    // about the text.
    StartGlobal();
    // Ten thousand groups, each opened inside the one before and none closed. The load has to fail
    // in an orderly way instead of using up the stack.
    std::string sDeep = "project Deep\n";
    for (int i = 0; i < 10000; ++i)
        sDeep += "group G\n";
    struct xSCase
    {
        char const* m_szWhat;
        std::string m_sText;
    };
    // The cut at 300 characters falls just before the end of group C, so A, B and C are still
    // open. In the sound list, Sound/../../b.wav goes down one folder and up two, ending above the
    // root, and it comes second to show that every entry is checked. The oversized text is 10 +
    // 4194295 + 1 = 4194306 bytes, two above the limit.
    xSCase const aCases[] = {
        {"cut", std::string(c_szGame).substr(0, 300)},
        {"unknown statement", "project P\nsoundbank X\n"},
        {"unknown key", "project P\ngroup A\nevent E id=1 colour=red\nend\n"},
        {"duplicate id", "project P\ngroup A\nevent E id=1\nevent F id=1\nend\n"},
        {"undeclared bank", "project P\ngroup A\nevent E id=1 banks=Nowhere\nend\n"},
        {"deep", sDeep},
        {"long name", "project P\ngroup " + std::string(300, 'x') + "\nend\n"},
        {"no project", "group A\nend\n"},
        {"empty category name", "project P\ncategory \"\"\n"},
        {"end alone", "project P\nend\n"},
        {"empty", ""},
        // Sounds stay below the resource root.
        {"sound above the root", "project P\ngroup A\nevent E id=1 sounds=../../../outside/evil.wav\nend\n"},
        {"sound above the root later in its list", "project P\ngroup A\nevent E id=1 sounds=a.wav,Sound/../../b.wav\nend\n"},
        {"absolute sound", "project P\ngroup A\nevent E id=1 sounds=/etc/passwd\nend\n"},
        {"sound on a drive", "project P\ngroup A\nevent E id=1 sounds=C:evil.wav\nend\n"},
        {"sound above the root by back slashes", "project P\ngroup A\nevent E id=1 sounds=..\\evil.wav\nend\n"},
        // Larger than an ini file may be: not read at all.
        {"larger than 4 MiB", "project P\n" + std::string((4u << 20) - 9, '#') + "\n"},
    };
    for (xSCase const& oCase : aCases)
    {
        MakeFile("Sound/Bad.fev", oCase.m_sText);
        // A new capture for each case keeps a line logged for an earlier one from counting, which
        // matters because all cases reuse the same file name.
        xCLogCapture oLog;
        xCFModEventProject oProject;
        EXPECT_FALSE(oProject._LoadFrom("Sound/Bad.fev"_xs)) << oCase.m_szWhat;
        EXPECT_EQ(oProject.GetProject(), nullptr);
        bool bLogged = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bLogged = bLogged || rLine.m_sText.find("Sound/Bad.fev") != std::string::npos;
        EXPECT_TRUE(bLogged) << oCase.m_szWhat;
    }
    EXPECT_TRUE(xHost::GetFModProjects().empty());
    // Failed loads must close what they opened, whichever statement stopped them.
    EXPECT_EQ(xHost::GetFModFileCounts().m_uOpens, xHost::GetFModFileCounts().m_uCloses);

    // Larger than an ini file may be: refused from its recorded size, never opened.
    MakeFile("Sound/Huge.fev", "project P\n" + std::string(4u << 20, '#') + "\n");
    unsigned const uOpens = xHost::GetFModFileCounts().m_uOpens;
    {
        xCLogCapture oLog;
        xCFModEventProject oHuge;
        EXPECT_FALSE(oHuge._LoadFrom("Sound/Huge.fev"_xs));
        EXPECT_EQ(xHost::GetFModFileCounts().m_uOpens, uOpens) << "not even opened";
        // The logged size is 10 bytes for the project line, 4194304 number signs and a newline,
        // together 4194315.
        bool bLogged = false;
        for (xSLogLine const& rLine : oLog.GetLines())
            bLogged = bLogged || rLine.m_sText.find("Sound/Huge.fev holds 4194315 bytes") != std::string::npos;
        EXPECT_TRUE(bLogged);
    }

    // A ".." that stays below the root, and a file of exactly 4 MiB, load.
    std::string sFull = "project Full\ngroup A\nevent E id=1 sounds=Sound/x/../click.wav,./a.wav\nend\n";
    // The filler is one comment line sized from the text so far, less one for its newline, so the
    // file ends at exactly 4194304 bytes. The paths resolve to Sound/click.wav and a.wav, both
    // below the root.
    sFull += std::string((4u << 20) - sFull.size() - 1, '#') + "\n";
    ASSERT_EQ(sFull.size(), size_t(4u << 20));
    MakeFile("Sound/Full.fev", sFull);
    xCFModEventProject oFull;
    EXPECT_TRUE(oFull._LoadFrom("Sound/Full.fev"_xs));
}
} // namespace
