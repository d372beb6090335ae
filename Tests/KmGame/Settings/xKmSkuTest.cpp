// The editions: the queries over edition texts, the detection from the
// package, the command line and the game settings file, and the clearing at
// shut-down; the game's settings files and the player's folder.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Game/Settings/xKmSettings.h"
#include "Game/Settings/xKmSku.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The edition text, the command line, the package, the external data path,
// the archive root and the settings file, each put back after the test.
class xCKmSkuTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        m_sOldSku = g_sKmSku;
        m_sOldPackage = xAndroid::g_sApplicationId;
        m_sOldExternal = xAndroid::g_sExternalDataPath;
        m_sOldRoot = g_sArchiveManagerResourceRootDirectory;
        m_pOldCommandLine = xCCommandLine::GetInstance();
        g_sArchiveManagerResourceRootDirectory = xCTStr<char>(Path("").c_str());
        _xInitTermKmConfigFile(false);
        SetCommandLine({});
    }
    void TearDown() override
    {
        _xInitTermKmConfigFile(false);
        m_pCommandLine.reset();
        *xCCommandLine::_GrabPointer() = m_pOldCommandLine;
        g_sArchiveManagerResourceRootDirectory = m_sOldRoot;
        xAndroid::g_sExternalDataPath = m_sOldExternal;
        xAndroid::g_sApplicationId = m_sOldPackage;
        g_sKmSku = m_sOldSku;
        xCTestFolder::TearDown();
    }
    void SetCommandLine(std::vector<char const*> const& arguments)
    {
        m_pCommandLine.reset();
        m_pCommandLine = std::make_unique<xCCommandLine>(int(arguments.size()), arguments.data());
    }
    // The settings file written into the archive root and opened as at start-up.
    void OpenSettings(std::string const& content)
    {
        MakeFile("KMoorSettings.ini", content);
        _xInitTermKmConfigFile(true);
        ASSERT_TRUE(xKmIsConfigFileAvailable());
    }

    std::unique_ptr<xCCommandLine> m_pCommandLine;
    xCCommandLine* m_pOldCommandLine = nullptr;
    xCTString<char> m_sOldSku, m_sOldPackage, m_sOldExternal, m_sOldRoot;
};

std::string Answers()
{
    bool const abAnswers[] = {xKmSku::IsTablet(), xKmSku::IsLowMemory(),   xKmSku::IsAndroid(), xKmSku::IsIos(),
                              xKmSku::IsChina(),  xKmSku::IsChinaTapTap(), xKmSku::IsTaiwan(),  xKmSku::IsXOne(),
                              xKmSku::IsPs4(),    xKmSku::IsSteam(),       xKmSku::IsSwitch()};
    std::string sOut;
    for (bool const b : abAnswers)
        sOut += b ? 'Y' : '.';
    return sOut;
}
} // namespace

TEST(xKmSkuLoadTest, TheEditionIsAndroidFromLoadSharingTheConstant)
{
    EXPECT_STREQ(g_sKmSku.Sz(), "Android");
    EXPECT_TRUE(xKmSku::Get() == xKmSku::Android);
    // Built from the constant, whose characters it shares until it changes.
    EXPECT_TRUE(g_sKmSku.IsConst());
}

TEST_F(xCKmSkuTest, EveryQueryTestsItsPrefixSuffixOrWholeTextCaseSensitively)
{
    // Tablet, LowMemory, Android, Ios, China, ChinaTapTap, Taiwan, XOne, Ps4, Steam, Switch.
    struct xSCase
    {
        char const* m_szSku;
        char const* m_szAnswers;
    } const aCases[] = {
        {"Android", "YYY........"},
        {"AndroidChina", "YYY.YY....."},
        {"AndroidTaiwan", "YYY...Y...."},
        {"Ios", "YY.Y......."},
        {"IosChina", "YY.YYY....."},
        {"Steam", ".........Y."},
        {"XOne", ".......Y..."},
        {"Ps4", "........Y.."},
        {"Switch", "..........Y"},
        // Lower case is none of the editions.
        {"android", "..........."},
        // Taiwan is a suffix test: a Chinese edition that names Taiwan first is not Taiwanese.
        {"AndroidTaiwanChina", "YYY.YY....."},
        // Whole-text tests do not match a longer text.
        {"SteamDeck", "..........."},
        {"", "..........."},
    };
    for (xSCase const& c : aCases)
    {
        g_sKmSku = c.m_szSku;
        EXPECT_EQ(Answers(), c.m_szAnswers) << c.m_szSku;
    }
}

TEST_F(xCKmSkuTest, DetectTakesThePackageThenTheCommandLineThenTheSettingsFile)
{
    struct xSCase
    {
        char const* m_szPackage;
        std::vector<char const*> m_vArguments;
        char const* m_szSettings;
        char const* m_szExpected;
    } const aCases[] = {
        {"com.KestrelMoor.KestrelMoor", {"-kmsku=IosChina"}, nullptr, "IosChina"},
        // The switch wins over the Chinese package.
        {"com.KestrelMoor.KestrelMoorChina", {"-x", "-kmsku=Steam"}, nullptr, "Steam"},
        // The package decided: the file's edition is not read.
        {"com.KestrelMoor.KestrelMoorChina", {}, "[Build]\nSku=Steam\n", "AndroidChina"},
        {"com.KestrelMoor.KestrelMoor", {}, "[Build]\nSku=Steam\n", "Steam"},
        // Without the key the edition stays.
        {"com.KestrelMoor.KestrelMoor", {}, "[Build]\nOther=1\n", "Android"},
        {"com.KestrelMoor.KestrelMoor", {}, nullptr, "Android"},
        // A switch without a value names no edition.
        {"com.KestrelMoor.KestrelMoor", {"-kmsku="}, nullptr, "Android"},
        // Any text is taken; it answers no query it does not match.
        {"", {"-kmsku=Dreamcast"}, nullptr, "Dreamcast"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szExpected);
        g_sKmSku = xKmSku::Android;
        xAndroid::g_sApplicationId = c.m_szPackage;
        SetCommandLine(c.m_vArguments);
        _xInitTermKmConfigFile(false);
        if (c.m_szSettings)
            OpenSettings(c.m_szSettings);
        xKmSku::Detect();
        EXPECT_STREQ(xKmSku::Get().Sz(), c.m_szExpected);
    }
    g_sKmSku = xKmSku::Android;
    SetCommandLine({"-kmsku=IosChina"});
    xKmSku::Detect();
    EXPECT_EQ(Answers(), "YY.YYY.....");
    SetCommandLine({"-kmsku=Dreamcast"});
    xKmSku::Detect();
    EXPECT_EQ(Answers(), "...........");
}

TEST_F(xCKmSkuTest, ShutDownEmptiesTheEditionAndStartUpLeavesIt)
{
    g_sKmSku = "IosChina";
    _xKmClearSku(true);
    EXPECT_STREQ(g_sKmSku.Sz(), "IosChina");
    _xKmClearSku(false);
    EXPECT_TRUE(g_sKmSku.IsEmpty());
    EXPECT_EQ(Answers(), "...........");
}

TEST_F(xCKmSkuTest, WithoutTheSettingsFileEveryReadGivesItsDefault)
{
    _xInitTermKmConfigFile(true);
    EXPECT_FALSE(xKmIsConfigFileAvailable());
    xSKmMainMenuSettings const oSettings = xKmReadMainMenuSettings();
    EXPECT_STREQ(oSettings.m_sMusicArchive.Sz(), "Sounds");
    EXPECT_STREQ(oSettings.m_sMusicStream.Sz(), "SoundBUILD/KESTRELMOOR.fev");
    EXPECT_STREQ(oSettings.m_sMusicEvent.Sz(), "MENU/Menu_Drone");
    EXPECT_FLOAT_EQ(oSettings.m_fIdleDurationBeforeLaunch, 30.0f);
}

TEST_F(xCKmSkuTest, TheSettingsFileIsReadWhileOpenAndClosedAtShutDown)
{
    // A damaged line and a value that is no number leave the defaults.
    OpenSettings("[MainMenuMusic]\nMusicFModEventFullName=MENU/Other\nMusicFModProjectArchiveId\n"
                 "[MainMenuTrailer]\nIdleDurationBeforeLaunch=soon\n");
    xSKmMainMenuSettings const oSettings = xKmReadMainMenuSettings();
    EXPECT_STREQ(oSettings.m_sMusicEvent.Sz(), "MENU/Other");
    EXPECT_STREQ(oSettings.m_sMusicArchive.Sz(), "Sounds");
    EXPECT_FLOAT_EQ(oSettings.m_fIdleDurationBeforeLaunch, 30.0f);
    MakeFile("KMoorSettings.ini", "[MainMenuTrailer]\nIdleDurationBeforeLaunch=12.5\n");
    EXPECT_FLOAT_EQ(xKmReadMainMenuSettings().m_fIdleDurationBeforeLaunch, 12.5f);
    _xInitTermKmConfigFile(false);
    EXPECT_FALSE(xKmIsConfigFileAvailable());
    EXPECT_FLOAT_EQ(xKmReadMainMenuSettings().m_fIdleDurationBeforeLaunch, 30.0f);
}

TEST_F(xCKmSkuTest, SaveGameSettingsAreReadAnewOnEveryCall)
{
    EXPECT_STREQ(xKmGetCheckpointFromIni("NEW_GAME"_xs, "NewGame.xb"_xs).Sz(), "NewGame.xb");
    MakeFile("SaveGames.ini", "[Savegame]\nNEW_GAME=Start.xb\nNEW_SAVE1=\n");
    EXPECT_STREQ(xKmGetCheckpointFromIni("NEW_GAME"_xs, "NewGame.xb"_xs).Sz(), "Start.xb");
    // Present but empty is the empty text, not the default.
    EXPECT_STREQ(xKmGetSetting("NEW_SAVE1"_xs, "Chapter1.xb"_xs).Sz(), "");
    EXPECT_STREQ(xKmGetSetting("NEW_SAVE2"_xs, "Chapter2.xb"_xs).Sz(), "Chapter2.xb");
    // A line too long for the reader is skipped; the keys after it still read.
    MakeFile("SaveGames.ini", "[Savegame]\nNEW_SAVE3=" + std::string(5000, 'x') + "\nNEW_GAME=Later.xb\n");
    EXPECT_STREQ(xKmGetSetting("NEW_SAVE3"_xs, "Chapter3.xb"_xs).Sz(), "Chapter3.xb");
    EXPECT_STREQ(xKmGetCheckpointFromIni("NEW_GAME"_xs, "NewGame.xb"_xs).Sz(), "Later.xb");
}

TEST_F(xCKmSkuTest, ThePlayerFolderIsUnderTheExternalDataPath)
{
    xAndroid::g_sExternalDataPath = "/x/ext";
    xCTString<char> sShared, sLocal;
    xKmGetMainGameSharedDirectory(sShared);
    xKmGetMainGameLocalDirectory(sLocal);
    EXPECT_STREQ(sShared.Sz(), "/x/ext/KestrelMoor/");
    EXPECT_STREQ(sLocal.Sz(), "/x/ext/KestrelMoor/");
}
