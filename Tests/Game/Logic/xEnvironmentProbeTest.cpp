// The command-line and configuration probes: what they find at game start,
// their answers and short names, and when a changed file is seen.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Logic/xCommandLineArgGo.h"
#include "Common/Game/Logic/xConfigFileEntryGo.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test runs against two process-wide values, the command line instance and the resource root
// directory. SetUp saves both and TearDown puts them back, so tests that run later in the same
// process find what was there before.
class xCEnvironmentProbeTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // Only the pointer is saved. The object behind it stays with its owner and is not
        // destroyed here.
        m_pOldCommandLine = xCCommandLine::GetInstance();
        m_sOldRoot = g_sArchiveManagerResourceRootDirectory;
        // The test's own folder becomes the resource root, so a bare name such as "game.ini" given
        // to a probe leads to the file that MakeFile wrote.
        g_sArchiveManagerResourceRootDirectory = xCTStr<char>(Path("").c_str());
    }
    void TearDown() override
    {
        // The test's command line goes first and the saved pointer is written last, so the saved
        // value stands whatever the destructor did to the instance pointer.
        m_pCommandLine.reset();
        *xCCommandLine::_GrabPointer() = m_pOldCommandLine;
        g_sArchiveManagerResourceRootDirectory = m_sOldRoot;
        xCTestFolder::TearDown();
    }
    void SetCommandLine(std::vector<char const*> const& arguments)
    {
        // The old object must go before the new one is built. The assignment alone would construct
        // the new one first and destroy the old one after it, so two would be alive at once.
        m_pCommandLine.reset();
        // Construction is enough to make the new object the one the probes see, as nothing here
        // sets the instance pointer by hand.
        m_pCommandLine = std::make_unique<xCCommandLine>(int(arguments.size()), arguments.data());
    }

    std::unique_ptr<xCCommandLine> m_pCommandLine;
    xCCommandLine* m_pOldCommandLine = nullptr;
    xCTString<char> m_sOldRoot;
};
} // namespace

TEST_F(xCEnvironmentProbeTest, TheCommandLineProbeFindsTheFirstArgumentThatBeginsWithItsName)
{
    struct xSCase
    {
        std::vector<char const*> m_vArguments;
        char const* m_szName;
        char const* m_szExpected;
        bool m_bIn;
        char const* m_szFound;
        bool m_bExpected;
    };
    // The found value is what follows the name in the matching argument: "-ord=5" with the name
    // "-ord=" gives "5", and "-devmode" with "-dev" gives "mode". Values compare as text, so "05"
    // does not match "5". Without a match the found value reads "<not found>", which keeps an
    // absent argument apart from one with nothing after its name.
    xSCase const aCases[] = {
        {{"-dev"}, "-dev", "", true, "", true},
        {{"-dev"}, "-dev", "x", true, "", false},
        {{"-ord=5"}, "-ord=", "5", true, "5", true},
        {{"-ord=5"}, "-ord=", "05", true, "5", false},
        {{"-devmode"}, "-dev", "mode", true, "mode", true},
        {{"-a", "-ord=1", "-ord=2"}, "-ord=", "1", true, "1", true},
        {{}, "-dev", "", false, "<not found>", false},
        // An empty name matches any argument but never has the expected value.
        {{"-x"}, "", "-x", true, "-x", false},
    };
    for (xSCase const& rCase : aCases)
    {
        SetCommandLine(rCase.m_vArguments);
        xCCommandLineArgGo oProbe;
        oProbe.m_sArgName = xCTStr<char>(rCase.m_szName);
        oProbe.m_sArgExpectedValue = xCTStr<char>(rCase.m_szExpected);
        // The names are set before this call because the search happens here. The answers below
        // come from its result.
        oProbe.GameStart();
        std::string const sWhat = std::string(rCase.m_szName) + " expecting " + rCase.m_szExpected;
        EXPECT_EQ(oProbe.Sc_IsInCommandLine(), rCase.m_bIn) << sWhat;
        EXPECT_EQ(oProbe.Sc_IsNotInCommandLine(), !rCase.m_bIn) << sWhat;
        EXPECT_STREQ(oProbe.GetFoundValue().Sz(), rCase.m_szFound) << sWhat;
        EXPECT_EQ(oProbe.Sc_HasExpectedValue(), rCase.m_bExpected) << sWhat;
        EXPECT_EQ(oProbe.Sc_HasNotExpectedValue(), !rCase.m_bExpected) << sWhat;
    }

    // No command line at all answers as an empty one.
    m_pCommandLine.reset();
    *xCCommandLine::_GrabPointer() = nullptr;
    // The fixture owns no command line at this point and the instance pointer is null, so
    // GameStart has nothing to search. TearDown later writes the saved pointer back over the null.
    xCCommandLineArgGo oProbe;
    oProbe.m_sArgName = "-dev"_xs;
    oProbe.GameStart();
    EXPECT_TRUE(oProbe.Sc_IsNotInCommandLine());
    EXPECT_FALSE(oProbe.Sc_HasExpectedValue());
}

TEST_F(xCEnvironmentProbeTest, ShortNamesAndTheStoredForm)
{
    xCCommandLineArgGo oArgument;
    oArgument.SetGoName("probe"_xs);
    xCTString<char> sName;
    oArgument.BuildShortName(sName);
    xCTString<char> sOwn;
    // The qualified call goes past the override to the game object's own version. With no argument
    // name set, the probe must give the same text as that version.
    static_cast<xCGameObject&>(oArgument).xCGameObject::BuildShortName(sOwn);
    EXPECT_EQ(sName, sOwn);
    oArgument.m_sArgName = "-ord="_xs;
    oArgument.BuildShortName(sName);
    // The short name is the argument name, an equals sign and the expected value. A name that ends
    // in "=" itself therefore shows two of them.
    EXPECT_EQ(sName, "-ord=="_xs);
    oArgument.m_sArgExpectedValue = "5"_xs;
    oArgument.BuildShortName(sName);
    EXPECT_EQ(sName, "-ord==5"_xs);

    xCConfigFileEntryGo oEntry;
    oEntry.m_sFileName = "game.ini"_xs;
    oEntry.m_sSection = "Video"_xs;
    oEntry.m_sEntry = "Mode"_xs;
    oEntry.m_sExpectedValue = "fast"_xs;
    oEntry.BuildShortName(sName);
    // The file name and the expected value take no part in this short name, although both are set.
    EXPECT_EQ(sName, "Video-Mode"_xs);

    xISerializable* pArgument = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(oArgument, pArgument));
    EXPECT_EQ(static_cast<xCCommandLineArgGo*>(pArgument)->m_sArgExpectedValue, "5"_xs);
    // The clone belongs to the test. It is known here only by its base type, so its metaclass
    // destroys it.
    pArgument->GetMetaClass()->DestroyObject(pArgument);
    xISerializable* pEntry = nullptr;
    ASSERT_TRUE(xISerializable::CloneObject(oEntry, pEntry));
    xCConfigFileEntryGo const& rEntry = *static_cast<xCConfigFileEntryGo*>(pEntry);
    EXPECT_EQ(rEntry.m_sFileName, "game.ini"_xs);
    EXPECT_EQ(rEntry.m_sSection, "Video"_xs);
    EXPECT_EQ(rEntry.m_sEntry, "Mode"_xs);
    EXPECT_EQ(rEntry.m_sExpectedValue, "fast"_xs);
    pEntry->GetMetaClass()->DestroyObject(pEntry);
}

TEST_F(xCEnvironmentProbeTest, TheConfigurationProbeReadsItsEntryAtEachGameStartOnly)
{
    MakeFile("game.ini", "[Video]\nMode=fast\n[Audio]\nVolume=3\n");
    struct xSCase
    {
        char const* m_szFile;
        char const* m_szSection;
        char const* m_szEntry;
        char const* m_szExpected;
        char const* m_szRead;
        bool m_bExpected;
    };
    // With the sections "Audio|Video", Audio holds only Volume, so the search for Mode goes on to
    // Video and reads "fast". A missing entry, an absent file and an empty file name all read as
    // empty text, which differs from an expected "fast".
    xSCase const aCases[] = {
        {"game.ini", "Video", "Mode", "fast", "fast", true},
        {"game.ini", "Video", "Mode", "slow", "fast", false},
        // Alternatives: the first section that holds the entry answers.
        {"game.ini", "Audio|Video", "Mode", "fast", "fast", true},
        {"game.ini", "Video", "Missing", "fast", "", false},
        {"absent.ini", "Video", "Mode", "fast", "", false},
        // Without an expected value the file is not read: empty equals empty.
        {"game.ini", "Video", "Mode", "", "", true},
        {"", "Video", "Mode", "fast", "", false},
    };
    for (xSCase const& rCase : aCases)
    {
        xCConfigFileEntryGo oProbe;
        oProbe.m_sFileName = xCTStr<char>(rCase.m_szFile);
        oProbe.m_sSection = xCTStr<char>(rCase.m_szSection);
        oProbe.m_sEntry = xCTStr<char>(rCase.m_szEntry);
        oProbe.m_sExpectedValue = xCTStr<char>(rCase.m_szExpected);
        oProbe.GameStart();
        std::string const sWhat = std::string(rCase.m_szFile) + " " + rCase.m_szSection + "/" + rCase.m_szEntry;
        EXPECT_STREQ(oProbe.GetReadValue().Sz(), rCase.m_szRead) << sWhat;
        EXPECT_EQ(oProbe.Sc_HasExpectedValue(), rCase.m_bExpected) << sWhat;
        EXPECT_EQ(oProbe.Sc_HasNotExpectedValue(), !rCase.m_bExpected) << sWhat;
    }

    xCConfigFileEntryGo oProbe;
    oProbe.m_sFileName = "game.ini"_xs;
    oProbe.m_sSection = "Video"_xs;
    oProbe.m_sEntry = "Mode"_xs;
    oProbe.m_sExpectedValue = "fast"_xs;
    oProbe.GameStart();
    ASSERT_TRUE(oProbe.Sc_HasExpectedValue());
    // The file now says "slow", but the probe answers from the value it read at its last
    // GameStart. Only the second GameStart below makes the change visible.
    MakeFile("game.ini", "[Video]\nMode=slow\n");
    EXPECT_TRUE(oProbe.Sc_HasExpectedValue());
    oProbe.GameStart();
    EXPECT_FALSE(oProbe.Sc_HasExpectedValue());
}
