// The typed ini reader and the file set: scans, alternatives of sections, the
// missing-key marker and the length limit of values.
#include "Common/Kernel/Streams/xConfigFile.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Kernel/Containers/xInterval.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Common/Kernel/Streams/xMiniIni.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestZip.h"

#include <zip.h>

#include <filesystem>
#include <string>

namespace
{
// Several tests depend on the exact layout. Top stands before any section header, and Int and
// Long126 occur in both sections with different values, so a result tells which section answered.
// The long values are counted to the character: "1 " and 123 letters make 125, "1 " and 124
// letters make 126.
std::string const c_sSettings =
    "Top = 11\n"
    "[Render]\n"
    "Int = 7\n"
    "Neg = -5\n"
    "Two = 1 2\n"
    "Three = 1 2 3\n"
    "Partial = 4 x 6\n"
    "Float = 1.5\n"
    "Four = 1 2 3 4\n"
    "One = 2\n"
    "Pair = 1 3\n"
    "Text = abc\n"
    "Empty =\n"
    "Color = 0.25 0.5 0.75 1\n"
    "Zero = 0\n"
    "Yes = yes\n"
    "Long125 = 1 " + std::string(123, 'x') + "\n"
    "Long126 = 1 " + std::string(124, 'x') + "\n"
    "Marker = ~*NOT~FOUND*~\n"
    "Str = hello world\n"
    "[Debug]\n"
    "OnlyDebug = 3\n"
    "Int = 8\n"
    "Long126 = 2\n";

// Writes the settings into the test folder and opens them before each test, so a test body starts
// with m_oFile ready to read.
class xConfigFileTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        MakeFile("settings.ini", c_sSettings);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a file that did not open.
        ASSERT_TRUE(m_oFile.Open(xCTStr<char>(Path("settings.ini").c_str())));
    }

    xCConfigFile m_oFile;
};
} // namespace

TEST_F(xConfigFileTest, OpenKeepsOnlyAPathThatExists)
{
    std::string const sMissing = Path("missing.ini");
    // A failed open does not disturb the file opened before: the stream stays open on its old
    // path.
    EXPECT_FALSE(m_oFile.Open(xCTStr<char>(sMissing.c_str())));
    EXPECT_TRUE(m_oFile.IsOpen());
    EXPECT_EQ(std::string(m_oFile.GetPath().Sz()), Path("settings.ini"));

    m_oFile.Close();
    EXPECT_FALSE(m_oFile.IsOpen());
    // After Close there is no earlier path to keep, so the same failure now leaves the object
    // closed.
    EXPECT_FALSE(m_oFile.Open(xCTStr<char>(sMissing.c_str())));
    EXPECT_FALSE(m_oFile.IsOpen());

    int iValue = 1;
    xCTString<char> sValue("kept");
    // Reads on a closed file fail without touching the caller's variables, which must still hold 1
    // and "kept" afterwards.
    EXPECT_FALSE(m_oFile.ReadInt("Render", "Int", iValue));
    EXPECT_FALSE(m_oFile.ReadString("Render", "Str", sValue));
    EXPECT_EQ(iValue, 1);
    EXPECT_STREQ(sValue.Sz(), "kept");
    EXPECT_EQ(m_oFile.ReadOrDefaultFloat("Render", "Float", 9.0f), 9.0f);
}

TEST_F(xConfigFileTest, IntegersScanAllTheirValues)
{
    int a = -1, b = -1, c = -1;
    EXPECT_TRUE(m_oFile.ReadInt("Render", "Int", a));
    EXPECT_EQ(a, 7);
    EXPECT_TRUE(m_oFile.ReadInt("Render", "Three", a, b, c));
    // One sum checks three values and their order: 1 + 2 * 10 + 3 * 100 is 321, and any swap would
    // change it.
    EXPECT_EQ(a + b * 10 + c * 100, 321);
    // An empty section name reaches the keys that stand above the first section header.
    EXPECT_TRUE(m_oFile.ReadInt("", "Top", a));
    EXPECT_EQ(a, 11);

    // The scanner has set what it matched before the failure.
    a = b = c = -1;
    // From "4 x 6" the 4 goes into a, then the x stops the scan, so b keeps its -1. A caller must
    // not take its variables as unchanged after a failed read.
    EXPECT_FALSE(m_oFile.ReadInt("Render", "Partial", a, b, c));
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -1);
    // Two numbers for three variables is a failure as well; c is the one never reached and still
    // holds -1.
    EXPECT_FALSE(m_oFile.ReadInt("Render", "Two", a, b, c));
    EXPECT_EQ(c, -1);
    EXPECT_FALSE(m_oFile.ReadInt("Render", "Missing", c));
    EXPECT_FALSE(m_oFile.ReadInt("Render", "Text", c));
    EXPECT_EQ(c, -1);

    unsigned u = 0, v = 0;
    // The unsigned read accepts a minus sign and wraps: -5 becomes 2^32 - 5, which is 0xFFFFFFFB.
    EXPECT_TRUE(m_oFile.ReadUInt("Render", "Neg", u));
    EXPECT_EQ(u, 0xFFFFFFFBu);
    EXPECT_TRUE(m_oFile.ReadUInt("Render", "Two", u, v));
    EXPECT_EQ(u * 10 + v, 12u);
}

TEST_F(xConfigFileTest, FloatsColoursAndIntervals)
{
    float a = 0, b = 0, c = 0, d = 0;
    EXPECT_TRUE(m_oFile.ReadFloat("Render", "Float", a));
    EXPECT_EQ(a, 1.5f);
    EXPECT_TRUE(m_oFile.ReadFloat("Render", "Four", a, b, c, d));
    // 1 + 2 + 3 + 4 is exact in floating point, so the sum can be compared for equality.
    EXPECT_EQ(a + b + c + d, 10.0f);
    EXPECT_FALSE(m_oFile.ReadFloat("Render", "Three", a, b, c, d));

    xCColor oColor(9, 9, 9, 9);
    EXPECT_TRUE(m_oFile.ReadColor("Render", "Color", oColor));
    EXPECT_EQ(oColor, xCColor(0.25f, 0.5f, 0.75f, 1.0f));
    // The value holds two numbers, so the read fails after replacing the first two components. The
    // other two, 0.75 and 1, are left from the successful read above, so this check depends on
    // that order.
    EXPECT_FALSE(m_oFile.ReadColor("Render", "Two", oColor));
    EXPECT_EQ(oColor, xCColor(1.0f, 2.0f, 0.75f, 1.0f));

    // A single number sets both ends, so "2" gives the interval from 2 to 2. In the failing cases
    // the interval keeps its starting ends of -1.
    struct
    {
        char const* m_szKey;
        bool m_bOk;
        float m_fMin;
        float m_fMax;
    } const aCases[] = {
        {"One", true, 2, 2}, {"Pair", true, 1, 3}, {"Text", false, -1, -1}, {"Empty", false, -1, -1}, {"Missing", false, -1, -1},
    };
    for (auto const& oCase : aCases)
    {
        // A new interval for each case keeps the ends read by one case from passing as the result
        // of the next.
        xCTInterval<float> oInterval(-1, -1);
        EXPECT_EQ(m_oFile.ReadFloatInterval("Render", oCase.m_szKey, oInterval), oCase.m_bOk) << oCase.m_szKey;
        EXPECT_EQ(oInterval, xCTInterval<float>(oCase.m_fMin, oCase.m_fMax)) << oCase.m_szKey;
    }
}

TEST_F(xConfigFileTest, BooleansAreNonZeroIntegers)
{
    // The value is scanned as an integer: "1.5" gives 1 and so true, -5 is true because it is not
    // zero. "yes" and an empty value hold no integer, so the read fails and the variable keeps the
    // true it started with.
    struct
    {
        char const* m_szKey;
        bool m_bOk;
        bool m_bValue;
    } const aCases[] = {
        {"Float", true, true}, {"Neg", true, true}, {"Zero", true, false}, {"Yes", false, true}, {"Empty", false, true},
    };
    for (auto const& oCase : aCases)
    {
        bool bValue = true;
        EXPECT_EQ(m_oFile.ReadBool("Render", oCase.m_szKey, bValue), oCase.m_bOk) << oCase.m_szKey;
        EXPECT_EQ(bValue, oCase.m_bValue) << oCase.m_szKey;
    }
}

TEST_F(xConfigFileTest, AlternativeSectionsAreTriedInOrder)
{
    // Sections are separated by bars and the first one with a readable value wins, so Int is 7 or
    // 8 depending on which section is named first. Extra bars at the ends do no harm, and a list
    // of bars alone finds nothing.
    struct
    {
        char const* m_szSection;
        char const* m_szKey;
        int m_iValue;
    } const aCases[] = {
        {"Render|Debug", "OnlyDebug", 3}, {"Render|Debug", "Int", 7}, {"Debug|Render", "Int", 8},
        {"|Debug|", "Int", 8},            {"||", "Int", -1},          {"Render|Missing", "OnlyDebug", -1},
        // A value too long to be whole counts as unread: the next section answers.
        {"Render|Debug", "Long126", 2},
    };
    for (auto const& oCase : aCases)
    {
        int iValue = -1;
        // The expected -1 has two meanings: the read must fail, and the variable must keep its
        // starting value. No case may therefore expect a real value of -1.
        EXPECT_EQ(m_oFile.ReadInt(oCase.m_szSection, oCase.m_szKey, iValue), oCase.m_iValue != -1) << oCase.m_szSection;
        EXPECT_EQ(iValue, oCase.m_iValue) << oCase.m_szSection << " / " << oCase.m_szKey;
    }
}

TEST_F(xConfigFileTest, TypedValuesHoldAtMost125Characters)
{
    float fValue = 0;
    // The scan takes the leading 1 and ignores the letters after it, so only the length decides
    // between this key and the next.
    EXPECT_TRUE(m_oFile.ReadFloat("Render", "Long125", fValue));
    EXPECT_EQ(fValue, 1.0f);
    fValue = 0;
    // The number at the front could still be scanned, but at 126 characters the whole value is
    // refused and the variable stays at 0.
    EXPECT_FALSE(m_oFile.ReadFloat("Render", "Long126", fValue));
    EXPECT_EQ(fValue, 0.0f);
    // Texts go through a larger buffer.
    xCTString<char> sValue;
    EXPECT_TRUE(m_oFile.ReadString("Render", "Long126", sValue));
    EXPECT_EQ(sValue.GetLength(), 126u);
}

TEST_F(xConfigFileTest, TheMissingKeyMarkerReadsAsMissing)
{
    xCTString<char> sValue("kept");
    // A stored value that equals the marker cannot be told from an absent key, so the read fails
    // and the old text stays.
    EXPECT_FALSE(m_oFile.ReadString("Render", "Marker", sValue));
    EXPECT_STREQ(sValue.Sz(), "kept");
    EXPECT_STREQ(m_oFile.ReadOrDefaultString("Render", "Marker", "default"_xs).Sz(), "default");
    // A key with nothing after the equals sign is present: the read succeeds and replaces "kept"
    // with an empty text.
    EXPECT_TRUE(m_oFile.ReadString("Render", "Empty", sValue));
    EXPECT_STREQ(sValue.Sz(), "");
}

TEST_F(xConfigFileTest, ReadOrDefaultFallsBackOnAnythingUnreadable)
{
    EXPECT_EQ(m_oFile.ReadOrDefaultFloat("Render", "Float", 9.0f), 1.5f);
    // The key exists but holds no number, and that falls back to the default just as a missing key
    // does.
    EXPECT_EQ(m_oFile.ReadOrDefaultFloat("Render", "Text", 9.0f), 9.0f);
    EXPECT_EQ(m_oFile.ReadOrDefaultFloat("Render", "Missing", 9.0f), 9.0f);

    EXPECT_STREQ(m_oFile.ReadOrDefaultString("Render", "Str", "default"_xs).Sz(), "hello world");
    xCTStr<char> const sDefault = "default"_xs;
    xCTString<char> const sRead = m_oFile.ReadOrDefaultString("Render", "Missing", sDefault);
    // This compares the two pointers and not the texts: the returned string refers to the very
    // characters of the default, without a copy.
    EXPECT_EQ(sRead.Sz(), sDefault.Sz());
}

TEST_F(xConfigFileTest, SmallBuffersAreServedThroughAScratchBuffer)
{
    char acValue[4] = {'#', '#', '#', '#'};
    // Four bytes hold three characters and the terminator, so "hello world" is cut to "hel" and
    // the read still succeeds.
    EXPECT_TRUE(m_oFile._ReadValueFromIniFile("Render", "Str", acValue, 4));
    EXPECT_STREQ(acValue, "hel");
    // The marker is longer than the caller's buffer and is recognised all the same, so the check
    // cannot rest on the shortened text.
    EXPECT_FALSE(m_oFile._ReadValueFromIniFile("Render", "Marker", acValue, 4));
    // With a size of zero there is no room even for the terminator, so the read fails.
    EXPECT_FALSE(m_oFile._ReadValueFromIniFile("Render", "Str", acValue, 0));
}

TEST_F(xConfigFileTest, EveryReadSeesTheFileAsItIsNow)
{
    int iValue = 0;
    EXPECT_TRUE(m_oFile._WriteValueToIniFile("Render", "Int", "70"));
    EXPECT_TRUE(m_oFile.ReadInt("Render", "Int", iValue));
    EXPECT_EQ(iValue, 70);
    // The file is replaced behind the back of the open object. The next read must give 700 without
    // a new Open, which a cached copy of the content would break.
    MakeFile("settings.ini", "[Render]\nInt = 700\n");
    EXPECT_TRUE(m_oFile.ReadInt("Render", "Int", iValue));
    EXPECT_EQ(iValue, 700);
}

TEST_F(xConfigFileTest, AFileSetAnswersFromTheFirstFileThatCan)
{
    // The value of Int is deliberately no number, so this file has the key but cannot answer an
    // integer read.
    MakeFile("user.ini", "[Render]\nInt = nine\nOnlyUser = 1\n");
    xCConfigFileSet oSet;
    oSet.AddCfgFile(xCTStr<char>(Path("missing.ini").c_str()));
    oSet.AddCfgFile(xCTStr<char>(Path("user.ini").c_str()));
    oSet.AddCfgFile(xCTStr<char>(Path("settings.ini").c_str()));
    // The missing file was not taken into the set, so two of the three remain.
    ASSERT_EQ(oSet.GetFiles().GetCount(), 2u);

    int iValue = -1;
    // The file added first is asked first, but "nine" does not scan, so the search goes on to
    // settings.ini and its 7.
    EXPECT_TRUE(oSet.ReadInt("Render", "Int", iValue));
    EXPECT_EQ(iValue, 7);
    bool bValue = false;
    EXPECT_TRUE(oSet.ReadBool("Render", "OnlyUser", bValue));
    EXPECT_TRUE(bValue);
    float fValue = 0;
    EXPECT_TRUE(oSet.ReadFloat("Render", "Float", fValue));
    EXPECT_EQ(fValue, 1.5f);
    unsigned uValue = 5;
    EXPECT_FALSE(oSet.ReadUInt("Render", "Missing", uValue));
    EXPECT_EQ(uValue, 5u);
}

TEST_F(xConfigFileTest, SettingsInTheMasterZipReadButDoNotWrite)
{
    std::string const sZip = Path("master.zip");
    int iError = 0;
    zip_t* const pZip = zip_open(sZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
    ASSERT_NE(pZip, nullptr);
    // The zip source only points at the text and does not copy it. The data must stay alive until
    // zip_close, which is when the archive is written.
    ASSERT_GE(zip_file_add(pZip, "cfg/settings.ini", zip_source_buffer(pZip, c_sSettings.data(), c_sSettings.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(pZip), 0);
    ASSERT_TRUE(g_oZipMgr.OpenZipArchive(sZip.c_str()));

    xCConfigFile oZipped;
    // Paths under /ZZ/ are looked up in the archive that g_oZipMgr has open, with the rest of the
    // path as the entry name.
    EXPECT_FALSE(oZipped.Open("/ZZ/cfg/missing.ini"_xs));
    ASSERT_TRUE(oZipped.Open("/ZZ/cfg/settings.ini"_xs));
    int iValue = 0;
    EXPECT_TRUE(oZipped.ReadInt("Render|Debug", "OnlyDebug", iValue));
    EXPECT_EQ(iValue, 3);
    // A write into the archive is refused, and the reads after it still give the packed 7.
    EXPECT_FALSE(oZipped._WriteValueToIniFile("Render", "Int", "1"));
    EXPECT_TRUE(oZipped.ReadInt("Render", "Int", iValue));
    EXPECT_EQ(iValue, 7);
    // No asset may stay open between reads, even though oZipped itself is still open here.
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);
    // The manager is global, so the archive is closed here to keep it out of later tests.
    g_oZipMgr.CloseZipArchive();
}

// A settings file padded with blank lines to a size: one as the limit allows
// reads as usual; one byte more is refused whole, on the device and inflated
// from the master zip alike, with one error naming it however often it is read.
TEST_F(xConfigFileTest, SettingsFilesOverTheSizeLimitAreRefused)
{
    std::string const sHead = "[Render]\nInt = 7\n";
    // The head is 17 bytes long, so the padding is the limit less 17 and the file comes out at
    // exactly the limit. Blank lines add size without adding keys.
    std::string const sAtLimit = sHead + std::string(c_uIniMaxFileSize - sHead.size(), '\n');
    std::string const sOver = sAtLimit + "\n";
    MakeFile("at-limit.ini", sAtLimit);
    MakeFile("over.ini", sOver);
    ASSERT_TRUE(xWriteTestZip(Path("master.zip"), {{"at-limit.ini", sAtLimit, true}, {"over.ini", sOver, true}}));
    ASSERT_TRUE(g_oZipMgr.OpenZipArchive(Path("master.zip").c_str()));
    struct xSCase
    {
        std::string m_sPath;
        bool m_bRead;
    };
    xSCase const aCases[] = {
        {Path("at-limit.ini"), true},
        {Path("over.ini"), false},
        {"/ZZ/at-limit.ini", true},
        {"/ZZ/over.ini", false},
    };
    for (xSCase const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_sPath);
        // The capture is made anew for each case, so the count below sees only the messages of
        // this one path.
        xCLogCapture oLog;
        xCConfigFile oFile;
        // Opening succeeds for the oversized files too; the refusal shows in the reads.
        ASSERT_TRUE(oFile.Open(xCTStr<char>(oCase.m_sPath.c_str())));
        // Three reads of the same object show that the error is logged once for the file and not
        // once for each read.
        for (int i = 0; i < 3; ++i)
        {
            int iValue = 0;
            EXPECT_EQ(oFile.ReadInt("Render", "Int", iValue), oCase.m_bRead);
            EXPECT_EQ(iValue, oCase.m_bRead ? 7 : 0);
        }
        int iErrors = 0;
        // Each matching line adds 1, as the comparison converts to an integer. The path is part of
        // the search text, so the message must name the right file.
        for (std::string const& sLine : oLog.GetTexts())
            iErrors += sLine.find("ini file " + oCase.m_sPath + " holds") != std::string::npos;
        EXPECT_EQ(iErrors, oCase.m_bRead ? 0 : 1);
    }
    // Nor is an oversized file rewritten: it keeps its content.
    xCConfigFile oOver;
    ASSERT_TRUE(oOver.Open(xCTStr<char>(Path("over.ini").c_str())));
    // Writing one key means rewriting the file around it, so a file that is refused for reading
    // must be refused here too, or its other content would be lost.
    EXPECT_FALSE(oOver._WriteValueToIniFile("Render", "Int", "8"));
    EXPECT_EQ(ReadFile("over.ini"), sOver);
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);
    g_oZipMgr.CloseZipArchive();
}

TEST_F(xConfigFileTest, AFolderInPlaceOfTheFileIsLogged)
{
    // A folder of that name exists, so Open accepts the path. The log message is then the only
    // sign at that point that no key can be read.
    std::filesystem::create_directories(Path("engine.ini"));
    xCLogCapture oLog;
    xCConfigFile oFile;
    EXPECT_TRUE(oFile.Open(xCTStr<char>(Path("engine.ini").c_str())));
    EXPECT_TRUE(oLog.Has("ini file " + Path("engine.ini") + " cannot be read: its keys keep their defaults"));
    int iValue = 0;
    EXPECT_FALSE(oFile.ReadInt("Render", "Int", iValue));
    // A readable file says nothing.
    oLog.Clear();
    EXPECT_TRUE(oFile.Open(xCTStr<char>(Path("settings.ini").c_str())));
    EXPECT_TRUE(oLog.GetTexts().empty());
}
