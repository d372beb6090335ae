// The ini reader and writer: the line grammar, quoting, lookups by name and
// by index, and the rewriting of files.
#include "Common/Kernel/Streams/xMiniIni.h"

#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestFolder.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace
{
std::string const c_sSample =
    "; a comment before everything\n"
    "Top = before sections\n"
    "[Render]\n"
    "Key = Value ; comment\n"
    "Quoted = \"a;b \"\"c\"\" \\\"d\\\"\" # comment\n"
    "  Spaced   =   padded value   \n"
    "Colon: yes\n"
    "Both: a=b\n"
    "Hash = x#y\n"
    "Empty =\n"
    "EmptyQuotes = \"\"\n"
    "Lone = \"\n"
    "High = \xc3\xa9t\xc3\xa9\n"
    "Crlf = v\r\n"
    "NoSeparator line\n"
    "# Commented = not a key\n"
    "Key = second\n"
    "[render2]\n"
    "Other = 1\n"
    "[Debug]\n"
    "Key = DebugValue\n"
    "[ Padded ]\n"
    "A = 1\n"
    "[Render]\n"
    "Late = 1\n";

class xMiniIniTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        m_sFile = Path("sample.ini");
        MakeFile("sample.ini", c_sSample);
    }

    std::string Gets(char const* section, char const* key, char const* file = nullptr)
    {
        char acValue[600];
        int const iLength = ini_gets(section, key, "<default>", acValue, int(sizeof(acValue)), file ? file : m_sFile.c_str());
        EXPECT_EQ(iLength, int(std::string(acValue).size()));
        return acValue;
    }
    int Puts(char const* section, char const* key, char const* value)
    {
        return ini_puts(section, key, value, m_sFile.c_str());
    }

    std::string m_sFile;
};
} // namespace

TEST_F(xMiniIniTest, ValuesFollowTheLineGrammar)
{
    struct
    {
        char const* m_szSection;
        char const* m_szKey;
        char const* m_szValue;
    } const aCases[] = {
        {"Render", "Key", "Value"},
        {"rENDER", "kEY", "Value"},
        {"Render", "Quoted", "a;b \"c\" \"d\""},
        {"Render", "Spaced", "padded value"},
        {"Render", "Colon", "yes"},
        // "=" is the separator when there is one, ":" only otherwise.
        {"Render", "Both: a", "b"},
        {"Render", "Both", "<default>"},
        {"Render", "Hash", "x"},
        {"Render", "Empty", ""},
        {"Render", "EmptyQuotes", ""},
        {"Render", "Lone", "\""},
        {"Render", "High", "\xc3\xa9t\xc3\xa9"},
        {"Render", "Crlf", "v"},
        {"Render", "NoSeparator line", "<default>"},
        {"Render", "# Commented", "<default>"},
        // Only the first section of a name is searched, and it ends at the next header.
        {"Render", "Other", "<default>"},
        {"Render", "Late", "<default>"},
        {"Render", "Top", "<default>"},
        {"render2", "Other", "1"},
        {"Render2x", "Other", "<default>"},
        {"Debug", "Key", "DebugValue"},
        {" Padded ", "A", "1"},
        {"Padded", "A", "<default>"},
        {"", "Top", "before sections"},
        {nullptr, "Top", "before sections"},
        {"", "Key", "<default>"},
        {"Missing", "Key", "<default>"},
    };
    for (auto const& oCase : aCases)
        EXPECT_EQ(Gets(oCase.m_szSection, oCase.m_szKey), oCase.m_szValue)
            << (oCase.m_szSection ? oCase.m_szSection : "(null)") << " / " << oCase.m_szKey;
}

TEST_F(xMiniIniTest, ReadsAreCutToTheBufferAndCheckTheirArguments)
{
    char acValue[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(ini_gets("Render", "Key", "", acValue, 4, m_sFile.c_str()), 3);
    EXPECT_STREQ(acValue, "Val");
    EXPECT_EQ(ini_gets("Render", "None", "defaults", acValue, 4, m_sFile.c_str()), 3);
    EXPECT_STREQ(acValue, "def");
    EXPECT_EQ(ini_gets("Render", "Key", "default", acValue, 4, Path("missing.ini").c_str()), 3);
    EXPECT_STREQ(acValue, "def");

    acValue[0] = '#';
    EXPECT_EQ(ini_gets("Render", nullptr, "d", acValue, 4, m_sFile.c_str()), 0);
    EXPECT_EQ(ini_gets("Render", "Key", "d", acValue, 0, m_sFile.c_str()), 0);
    EXPECT_EQ(ini_gets("Render", "Key", "d", nullptr, 4, m_sFile.c_str()), 0);
    EXPECT_EQ(acValue[0], '#');
}

TEST_F(xMiniIniTest, ALineLongerThan510BytesIsSkipped)
{
    MakeFile("long.ini", "[S]\nFill = " + std::string(510 - 7, 'x') + "\nAfter = 1\n");
    EXPECT_EQ(Gets("S", "Fill", Path("long.ini").c_str()).size(), 510u - 7u);
    EXPECT_EQ(Gets("S", "After", Path("long.ini").c_str()), "1");

    MakeFile("long.ini", "[S]\nFill = " + std::string(511 - 7, 'x') + "\nAfter = 1\n");
    EXPECT_EQ(Gets("S", "After", Path("long.ini").c_str()), "1");
}

TEST_F(xMiniIniTest, LongLinesAnywhereHideNothingElse)
{
    std::string const sLong(600, 'x');
    struct
    {
        char const* m_szWhat;
        std::string m_sContent;
        // The line number the warning names.
        unsigned m_uLine;
    } const aCases[] = {
        {"comment in the section", "[Debug]\n; " + sLong + "\nUseRscCache=0\n", 2},
        {"before every section", sLong + "\n[Debug]\nUseRscCache=0\n", 1},
        {"header of another section", "[" + sLong + "]\n[Debug]\nUseRscCache=0\n", 1},
        {"a longer line of the same key", "[Debug]\nUseRscCache=" + sLong + "\nUseRscCache=0\n", 2},
        {"last line without a newline", "[Debug]\nUseRscCache=0\n" + sLong, 3},
    };
    for (auto const& rCase : aCases)
    {
        MakeFile("EngineSettings.ini", rCase.m_sContent);
        std::string const sFile = Path("EngineSettings.ini");
        xCLogCapture oLog;
        EXPECT_EQ(Gets("Debug", "UseRscCache", sFile.c_str()), "0") << rCase.m_szWhat;
        EXPECT_EQ(Gets("Debug", "Missing", sFile.c_str()), "<default>") << rCase.m_szWhat;
        xSLogLine oLine;
        ASSERT_TRUE(oLog.Find("line " + std::to_string(rCase.m_uLine) + " is longer", oLine)) << rCase.m_szWhat;
        EXPECT_NE(oLine.m_sText.find(sFile), std::string::npos) << oLine.m_sText;
        EXPECT_EQ(oLine.m_iPriority, 5);

        // Writes go on too, and keep the long line as it was.
        EXPECT_EQ(ini_puts("Debug", "Added", "1", sFile.c_str()), 1) << rCase.m_szWhat;
        EXPECT_EQ(Gets("Debug", "Added", sFile.c_str()), "1") << rCase.m_szWhat;
        EXPECT_EQ(Gets("Debug", "UseRscCache", sFile.c_str()), "0") << rCase.m_szWhat;
        EXPECT_NE(ReadFile("EngineSettings.ini").find(sLong), std::string::npos) << rCase.m_szWhat;
    }
    // Deleting the section drops its long lines with it.
    MakeFile("EngineSettings.ini", "[Debug]\n; " + sLong + "\nUseRscCache=0\n[Other]\nk=1\n");
    EXPECT_EQ(ini_puts("Debug", nullptr, nullptr, Path("EngineSettings.ini").c_str()), 1);
    EXPECT_EQ(ReadFile("EngineSettings.ini"), "[Other]\nk=1\n");
}

TEST_F(xMiniIniTest, SectionsAndKeysAreListedByIndex)
{
    char acName[64];
    char const* const aszSections[] = {"Render", "render2", "Debug", " Padded ", "Render"};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(ini_getsection(i, acName, int(sizeof(acName)), m_sFile.c_str()), int(std::string(aszSections[i]).size()));
        EXPECT_STREQ(acName, aszSections[i]);
    }
    EXPECT_EQ(ini_getsection(5, acName, int(sizeof(acName)), m_sFile.c_str()), 0);
    EXPECT_STREQ(acName, "");
    acName[0] = '#';
    EXPECT_EQ(ini_getsection(-1, acName, int(sizeof(acName)), m_sFile.c_str()), 0);
    EXPECT_STREQ(acName, "");
    acName[0] = '#';
    EXPECT_EQ(ini_getsection(0, acName, 0, m_sFile.c_str()), 0);
    EXPECT_EQ(acName[0], '#');

    char const* const aszKeys[] = {"Key", "Quoted", "Spaced", "Colon", "Both: a", "Hash", "Empty"};
    for (int i = 0; i < 7; ++i)
    {
        ini_getkey("Render", i, acName, int(sizeof(acName)), m_sFile.c_str());
        EXPECT_STREQ(acName, aszKeys[i]);
    }
    EXPECT_EQ(ini_getkey("Render", 11, acName, int(sizeof(acName)), m_sFile.c_str()), 3);
    EXPECT_STREQ(acName, "Key");
    EXPECT_EQ(ini_getkey("Render", 12, acName, int(sizeof(acName)), m_sFile.c_str()), 0);
    EXPECT_STREQ(acName, "");
    ini_getkey("", 0, acName, int(sizeof(acName)), m_sFile.c_str());
    EXPECT_STREQ(acName, "Top");
    EXPECT_EQ(ini_getkey("Render", 0, acName, 3, m_sFile.c_str()), 2);
    EXPECT_STREQ(acName, "Ke");
}

TEST_F(xMiniIniTest, IntegersReadInBase10WithinTheDevicesLong)
{
    MakeFile("n.ini", "[N]\nNeg = -42\nBig = 99999999999\nSmall = -99999999999\nText = abc\nLead = 12abc\nEmpty =\n");
    std::string const sFile = Path("n.ini");
    EXPECT_EQ(ini_getl("N", "Neg", 5, sFile.c_str()), -42);
    EXPECT_EQ(ini_getl("N", "Big", 5, sFile.c_str()), 2147483647L);
    EXPECT_EQ(ini_getl("N", "Small", 5, sFile.c_str()), -2147483647L - 1);
    EXPECT_EQ(ini_getl("N", "Text", 5, sFile.c_str()), 0);
    EXPECT_EQ(ini_getl("N", "Lead", 5, sFile.c_str()), 12);
    EXPECT_EQ(ini_getl("N", "Empty", 5, sFile.c_str()), 5);
    EXPECT_EQ(ini_getl("N", "Missing", 5, sFile.c_str()), 5);
}

TEST_F(xMiniIniTest, WritingAMissingFileCreatesIt)
{
    m_sFile = Path("new.ini");
    EXPECT_EQ(Puts("S", "k", nullptr), 1);
    EXPECT_EQ(Puts("S", nullptr, nullptr), 1);
    EXPECT_EQ(List(), "sample.ini");
    EXPECT_EQ(Puts("S", "k", "v"), 1);
    EXPECT_EQ(ReadFile("new.ini"), "[S]\nk=v\n");

    m_sFile = Path("top.ini");
    EXPECT_EQ(Puts("", "k", "v"), 1);
    EXPECT_EQ(ReadFile("top.ini"), "k=v\n");

    m_sFile = Path("missing/folder.ini");
    EXPECT_EQ(Puts("S", "k", "v"), 0);
}

TEST_F(xMiniIniTest, RewritesDropBlankLinesAndSeparateSections)
{
    std::string const sBefore = "\n; head\ntop=1\n\n  [A]  \nx=1\n\n   \ny = 2\n[B]\nz=3\n";
    struct
    {
        char const* m_szSection;
        char const* m_szKey;
        char const* m_szValue;
        char const* m_szAfter;
    } const aCases[] = {
        // Replaced in place, the rest copied with its blank-line rule.
        {"a", "Y", "9", "; head\ntop=1\n\n  [A]\nx=1\nY=9\n\n[B]\nz=3\n"},
        // Added at the end of its section.
        {"A", "new", "n", "; head\ntop=1\n\n  [A]\nx=1\ny = 2\nnew=n\n\n[B]\nz=3\n"},
        {"B", "new", "n", "; head\ntop=1\n\n  [A]\nx=1\ny = 2\n\n[B]\nz=3\nnew=n\n"},
        {"", "new", "n", "; head\ntop=1\nnew=n\n\n  [A]\nx=1\ny = 2\n\n[B]\nz=3\n"},
        // A new section goes at the end.
        {"C", "k", "v", "; head\ntop=1\n\n  [A]\nx=1\ny = 2\n\n[B]\nz=3\n\n[C]\nk=v\n"},
        // Deleting keys and sections.
        {"A", "x", nullptr, "; head\ntop=1\n\n  [A]\ny = 2\n\n[B]\nz=3\n"},
        {"A", "none", nullptr, "; head\ntop=1\n\n  [A]\nx=1\ny = 2\n\n[B]\nz=3\n"},
        {"A", nullptr, nullptr, "; head\ntop=1\n\n[B]\nz=3\n"},
        {"", nullptr, nullptr, "  [A]\nx=1\ny = 2\n\n[B]\nz=3\n"},
    };
    for (auto const& oCase : aCases)
    {
        MakeFile("sample.ini", sBefore);
        EXPECT_EQ(Puts(oCase.m_szSection, oCase.m_szKey, oCase.m_szValue), 1);
        EXPECT_EQ(ReadFile("sample.ini"), oCase.m_szAfter)
            << oCase.m_szSection << " / " << (oCase.m_szKey ? oCase.m_szKey : "(null)");
    }
    EXPECT_EQ(List(), "sample.ini");
}

TEST_F(xMiniIniTest, WrittenValuesReadBackUnchanged)
{
    char const* const aszValues[] = {"plain",      "a;b",       "say \"hi\"", "x#y",      "trailing ",
                                     "\"quoted\"", "back\\slash;", "end\\",     "a \"\" b", ""};
    for (char const* szValue : aszValues)
    {
        EXPECT_EQ(Puts("W", "k", szValue), 1);
        EXPECT_EQ(Gets("W", "k"), szValue);
    }
    EXPECT_EQ(Puts("W", "k", "a;b"), 1);
    EXPECT_NE(ReadFile("sample.ini").find("\nk=\"a;b\"\n"), std::string::npos);
    EXPECT_EQ(Puts("W", "k", "say \"hi\""), 1);
    EXPECT_NE(ReadFile("sample.ini").find("\nk=\"say \\\"hi\\\"\"\n"), std::string::npos);
    EXPECT_EQ(ini_putl("W", "n", -7, m_sFile.c_str()), 1);
    EXPECT_EQ(Gets("W", "n"), "-7");
}

TEST_F(xMiniIniTest, AnUnchangedValueLeavesTheFileAlone)
{
    struct stat oBefore, oAfter;
    ASSERT_EQ(stat(m_sFile.c_str(), &oBefore), 0);
    EXPECT_EQ(Puts("Render", "Quoted", "a;b \"c\" \"d\""), 1);
    ASSERT_EQ(stat(m_sFile.c_str(), &oAfter), 0);
    EXPECT_EQ(oAfter.st_ino, oBefore.st_ino);
    EXPECT_EQ(ReadFile("sample.ini"), c_sSample);
}

TEST_F(xMiniIniTest, AFailedRewriteKeepsTheOriginal)
{
    // A value the writer cannot carry whole is refused.
    std::string const sLong = "[S]\nk=1\n" + std::string(600, 'x') + "\nlast=1\n";
    MakeFile("long.ini", sLong);
    EXPECT_EQ(ini_puts("S", "k", std::string(600, 'v').c_str(), Path("long.ini").c_str()), 0);
    EXPECT_EQ(ReadFile("long.ini"), sLong);

    ASSERT_EQ(chmod(m_sFile.c_str(), 0444), 0);
    EXPECT_EQ(Puts("Render", "Key", "new"), 0);
    EXPECT_EQ(ReadFile("sample.ini"), c_sSample);
    EXPECT_EQ(List(), "long.ini sample.ini");
}

TEST_F(xMiniIniTest, KeyLinesThatDoNotFit509BytesAreRefused)
{
    struct
    {
        std::string m_sKey;
        std::string m_sValue;
        int m_iResult;
    } const aCases[] = {
        {std::string(508, 'k'), "", 1},
        {std::string(509, 'k'), "", 0},
        {std::string(600, 'k'), std::string(100, 'v'), 0},
        {"key", std::string(509 - 4, 'v'), 1},
        {"key", std::string(509 - 3, 'v'), 0},
        {"key", std::string(600, 'v'), 0},
        // Quotes and escaped quotes count.
        {"key", ";" + std::string(509 - 7, 'v'), 1},
        {"key", ";" + std::string(509 - 6, 'v'), 0},
        {"key", "\"" + std::string(509 - 8, 'v'), 1},
        {"key", "\"" + std::string(509 - 7, 'v'), 0},
        {"key", "two\nlines", 0},
    };
    for (auto const& rCase : aCases)
    {
        std::string const sInfo = std::to_string(rCase.m_sKey.size()) + " " + rCase.m_sValue.substr(0, 12);
        // A new file and a rewritten one.
        for (char const* szFile : {"new.ini", "sample.ini"})
        {
            if (std::string(szFile) == "new.ini")
                std::remove(Path(szFile).c_str());
            m_sFile = Path(szFile);
            std::string const sBefore = std::string(szFile) == "new.ini" ? "" : ReadFile(szFile);
            EXPECT_EQ(Puts("L", rCase.m_sKey.c_str(), rCase.m_sValue.c_str()), rCase.m_iResult) << sInfo;
            if (rCase.m_iResult)
                EXPECT_EQ(Gets("L", rCase.m_sKey.c_str()), rCase.m_sValue) << sInfo;
            else
                EXPECT_EQ(ReadFile(szFile), sBefore) << sInfo;
        }
    }
}

TEST(xMiniIniCopyTest, QuotingCopiesFitTheirBuffer)
{
    struct
    {
        char const* m_szSource;
        int m_iSize;
        xSIniQuote::EType m_eMode;
        char const* m_szCopy;
    } const aCases[] = {
        {"abcdef", 4, xSIniQuote::eNone, "abc"},
        {"a\\\"b\"\"c\"", 16, xSIniQuote::eDequote, "a\"b\"c\""},
        {"a\"\"b", 3, xSIniQuote::eDequote, "a\""},
        {"a\"b", 16, xSIniQuote::eEnquote, "\"a\\\"b\""},
        // The quote and its backslash do not fit with the closing quote.
        {"a\"b", 5, xSIniQuote::eEnquote, "\"a\""},
        {"abc", 4, xSIniQuote::eEnquote, "\"a\""},
        {"abc", 3, xSIniQuote::eEnquote, "\"\""},
        {"abc", 2, xSIniQuote::eEnquote, "a"},
    };
    for (auto const& oCase : aCases)
    {
        char acCopy[16];
        save_strncpy(acCopy, oCase.m_szSource, oCase.m_iSize, oCase.m_eMode);
        EXPECT_STREQ(acCopy, oCase.m_szCopy) << oCase.m_szSource << " " << oCase.m_iSize;
    }
}
