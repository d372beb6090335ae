// The file layer over its three back ends: a device file, a "/AA/" package
// asset and "/ZZ/" master-zip entries, stored and deflated.
#include "Common/Kernel/Files/xFile.h"

#include "Common/Kernel/Files/xFileOpen.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xTestZip.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xStopPattern.h"

#include <android/native_activity.h>
#include <gtest/gtest.h>
#include <xHost/xHostAndroid.h>

#include <sys/stat.h>

#include <string>

namespace
{
// Makes bytes that look random but are the same in each run, so a read from a wrong offset shows
// up as different data. The unsigned state wraps at 2^32 by design, and the top byte is taken
// because the low bits of such a generator repeat after a few steps.
std::string MakeData(unsigned size)
{
    std::string sData(size, '\0');
    xUInt32 uState = 12345;
    for (char& c : sData)
    {
        uState = uState * 1103515245u + 12345u;
        c = char(uState >> 24);
    }
    return sData;
}

// How a back end answers at and near its end.
enum class EKind
{
    // ReadFile fails unless it can fill the whole request, though the bytes that were left do
    // arrive in the buffer.
    eDevice,
    // ReadFile succeeds with whatever remains, but at the end ReadFileAvailable fails.
    eAsset,
    // ReadFile succeeds with whatever remains, and at the end ReadFileAvailable succeeds with a
    // count of 0.
    eZip
};

// The name is a bare pointer into a literal or a fixture string, so a list must not outlive the
// fixture.
struct xSBackEnd
{
    char const* m_szName;
    EKind m_eKind;
};

// Puts the same contents behind each back end: as files in the test folder, as package assets
// reached through a host activity, and as entries of the open master zip. Tests loop over
// DataFiles or LineFiles and branch on EKind where the back ends differ.
class xCFileTest : public xCTestFolder
{
protected:
    static constexpr unsigned c_uSize = 5000;

    void SetUp() override
    {
        // The base class comes first, since Path and MakeFile need its folder.
        xCTestFolder::SetUp();
        m_sData = MakeData(c_uSize);
        m_sDevice = Path("data.bin");
        m_sDeviceLines = Path("lines.txt");
        MakeFile("data.bin", m_sData);
        MakeFile("lines.txt", c_szLines);
        ASSERT_EQ(mkdir(Path("assets").c_str(), 0755), 0);
        MakeFile("assets/data.bin", m_sData);
        MakeFile("assets/lines.txt", c_szLines);
        MakeFile("assets/empty.bin", "");
        // The last field of an entry says whether it is deflated. "dir/" is a bare folder entry,
        // needed by the existence test.
        ASSERT_TRUE(xWriteTestZip(Path("master.zip"), {{"data.bin", m_sData, false},
                                                       {"deflated.bin", m_sData, true},
                                                       {"lines.txt", c_szLines, false},
                                                       {"deflated-lines.txt", c_szLines, true},
                                                       {"x", "x", false},
                                                       {"dir/", "", false},
                                                       {"dir/in.txt", "in", true}}));
        m_pAssets = xHost::CreateAssetManager(Path("assets").c_str());
        ASSERT_NE(m_pAssets, nullptr);
        // The "/AA/" paths reach their files through the asset manager of the current activity, so
        // it is put in place before the activity is set.
        m_oActivity.assetManager = m_pAssets;
        xAndroid::_SetActivity(&m_oActivity);
        ASSERT_TRUE(xFile::OpenMasterZipFile(Path("master.zip").c_str()));
    }
    void TearDown() override
    {
        // Undone in reverse: the archive is closed while its file still exists, the activity is
        // unset before its asset manager is destroyed, and the folder goes last.
        g_oZipMgr.CloseZipArchive();
        xAndroid::_SetActivity(nullptr);
        xHost::DestroyAssetManager(m_pAssets);
        xCTestFolder::TearDown();
    }

    // The same 5000 bytes through each back end.
    std::vector<xSBackEnd> DataFiles() const
    {
        return {{m_sDevice.c_str(), EKind::eDevice},
                {"/AA/data.bin", EKind::eAsset},
                {"/ZZ/data.bin", EKind::eZip},
                {"/ZZ/deflated.bin", EKind::eZip}};
    }
    std::vector<xSBackEnd> LineFiles() const
    {
        return {{m_sDeviceLines.c_str(), EKind::eDevice},
                {"/AA/lines.txt", EKind::eAsset},
                {"/ZZ/lines.txt", EKind::eZip},
                {"/ZZ/deflated-lines.txt", EKind::eZip}};
    }

    // Three lines with a newline, one of them empty, and a last one without.
    static constexpr char const* c_szLines = "one\ntwo\n\nend";

    std::string m_sData;
    std::string m_sDevice;
    std::string m_sDeviceLines;
    ANativeActivity m_oActivity{};
    AAssetManager* m_pAssets = nullptr;
};

} // namespace

TEST_F(xCFileTest, EveryBackEndReadsTheSameBytes)
{
    for (xSBackEnd const& oFile : DataFiles())
    {
        SCOPED_TRACE(oFile.m_szName);
        FILE* pHandle = nullptr;
        // Assets and zip entries come back as a FILE* too, but the handle belongs to xFile's
        // functions, and all of them are used through these here.
        ASSERT_TRUE(xFile::OpenFile(pHandle, oFile.m_szName, xCFileOpen::BinaryReadExisting));
        unsigned uSize = 0;
        EXPECT_TRUE(xFile::GetFileSize(pHandle, uSize));
        EXPECT_EQ(uSize, c_uSize);

        std::string sRead(c_uSize, '\0');
        // Five reads of 1000 bytes end exactly at byte 5000.
        for (unsigned uAt = 0; uAt < c_uSize; uAt += 1000)
        {
            // Set to the opposite of what is expected, so the check below also shows that ReadFile
            // writes the flag.
            bool bEnd = true;
            EXPECT_TRUE(xFile::ReadFile(pHandle, &sRead[uAt], 1000, &bEnd));
            // This holds for the last round too: a read that ends exactly at the end does not
            // raise the flag. Only the next one, which finds nothing, does.
            EXPECT_FALSE(bEnd);
        }
        EXPECT_EQ(sRead, m_sData);
        unsigned uPosition = 0;
        EXPECT_TRUE(xFile::GetFilePosition(pHandle, uPosition));
        EXPECT_EQ(uPosition, c_uSize);

        // Past the end: nothing comes, and the end flag says why.
        char acByte[1];
        bool bEnd = false;
        EXPECT_FALSE(xFile::ReadFile(pHandle, acByte, 1, &bEnd));
        EXPECT_TRUE(bEnd);
        EXPECT_TRUE(xFile::IsFileAtEnd(pHandle));
        // Asking for 0 bytes succeeds even at the end and resets the flag, so the flag speaks of
        // the latest read and not of the file.
        EXPECT_TRUE(xFile::ReadFile(pHandle, acByte, 0, &bEnd));
        EXPECT_FALSE(bEnd);
        EXPECT_TRUE(xFile::CloseFile(pHandle));
    }
    // Each opened entry is counted until its CloseFile, so a count of 0 shows that none was left
    // open.
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);
}

TEST_F(xCFileTest, ReadingBeyondTheEnd)
{
    for (xSBackEnd const& oFile : DataFiles())
    {
        SCOPED_TRACE(oFile.m_szName);
        FILE* pHandle = nullptr;
        ASSERT_TRUE(xFile::OpenFile(pHandle, oFile.m_szName, xCFileOpen::BinaryReadExisting));
        // At 4960, 40 bytes remain for a request of 100.
        ASSERT_TRUE(xFile::SeekFileToPosition(pHandle, c_uSize - 40));
        std::string sRead(100, '#');
        bool bEnd = true;
        // Assets and entries deliver what remains; a device file must deliver it all.
        EXPECT_EQ(xFile::ReadFile(pHandle, sRead.data(), 100, &bEnd), oFile.m_eKind != EKind::eDevice);
        // Something was delivered, so this is not yet the end, even for a device file whose read
        // has just returned false. A caller that takes false for the end would be wrong here.
        EXPECT_FALSE(bEnd);
        EXPECT_EQ(sRead.substr(0, 40), m_sData.substr(c_uSize - 40));
        // The 41st byte keeps its '#': nothing is written past the data delivered.
        EXPECT_EQ(sRead[40], '#');
        EXPECT_FALSE(xFile::ReadFile(pHandle, sRead.data(), 100, &bEnd));
        EXPECT_TRUE(bEnd);

        // Seeking back makes the file readable again after its end was met. At 4990, 10 bytes
        // remain.
        ASSERT_TRUE(xFile::SeekFileToPosition(pHandle, c_uSize - 10));
        unsigned uCount = 0;
        EXPECT_TRUE(xFile::ReadFileAvailable(pHandle, sRead.data(), 100, uCount));
        EXPECT_EQ(uCount, 10u);
        // A request for 0 bytes succeeds without writing the count, so a caller must set it
        // beforehand.
        uCount = 77;
        EXPECT_TRUE(xFile::ReadFileAvailable(pHandle, sRead.data(), 0, uCount));
        EXPECT_EQ(uCount, 77u);
        // At the end an asset fails; a zip entry and a device file report 0.
        EXPECT_EQ(xFile::ReadFileAvailable(pHandle, sRead.data(), 100, uCount), oFile.m_eKind != EKind::eAsset);
        if (oFile.m_eKind != EKind::eAsset)
        {
            EXPECT_EQ(uCount, 0u);
        }
        xFile::CloseFile(pHandle);
    }
}

TEST_F(xCFileTest, SeekAndPosition)
{
    for (xSBackEnd const& oFile : DataFiles())
    {
        SCOPED_TRACE(oFile.m_szName);
        FILE* pHandle = nullptr;
        ASSERT_TRUE(xFile::OpenFile(pHandle, oFile.m_szName, xCFileOpen::BinaryReadExisting));
        EXPECT_TRUE(xFile::SeekFileToPosition(pHandle, 1234));
        unsigned uPosition = 0;
        EXPECT_TRUE(xFile::GetFilePosition(pHandle, uPosition));
        EXPECT_EQ(uPosition, 1234u);
        std::string sRead(16, '\0');
        EXPECT_TRUE(xFile::ReadFile(pHandle, sRead.data(), 16));
        // Comparing the bytes matters as much as the position: in a deflated entry, byte 1234 of
        // the data does not lie at byte 1234 of the stored stream.
        EXPECT_EQ(sRead, m_sData.substr(1234, 16));
        EXPECT_FALSE(xFile::IsFileAtEnd(pHandle));
        EXPECT_TRUE(xFile::SeekFileToBeginning(pHandle));
        EXPECT_TRUE(xFile::GetFilePosition(pHandle, uPosition));
        EXPECT_EQ(uPosition, 0u);
        EXPECT_TRUE(xFile::ReadFile(pHandle, sRead.data(), 16));
        // Going back to the start must work after reading, for a deflated entry as well.
        EXPECT_EQ(sRead, m_sData.substr(0, 16));
        xFile::CloseFile(pHandle);
    }
}

TEST_F(xCFileTest, ZipEntrySoughtPastItsEndReadsNothing)
{
    for (char const* szPath : {"/ZZ/data.bin", "/ZZ/deflated.bin"})
    {
        SCOPED_TRACE(szPath);
        FILE* pHandle = nullptr;
        ASSERT_TRUE(xFile::OpenFile(pHandle, szPath, xCFileOpen::BinaryReadExisting));
        // The seek to 5100 succeeds; it is the read after it that fails and raises the end flag. A
        // true result from a seek therefore does not show that the position lies within the entry.
        EXPECT_TRUE(xFile::SeekFileToPosition(pHandle, c_uSize + 100));
        char acBuffer[16];
        bool bEnd = false;
        EXPECT_FALSE(xFile::ReadFile(pHandle, acBuffer, sizeof(acBuffer), &bEnd));
        EXPECT_TRUE(bEnd);
        xFile::CloseFile(pHandle);
    }
}

TEST_F(xCFileTest, TextLines)
{
    for (xSBackEnd const& oFile : LineFiles())
    {
        SCOPED_TRACE(oFile.m_szName);
        FILE* pHandle = nullptr;
        ASSERT_TRUE(xFile::OpenFile(pHandle, oFile.m_szName, xCFileOpen::TextReadExisting));
        char acLine[64];
        bool bEnd = true;
        // The newline stays in the line, so an empty line is "\n" and can be told from the empty
        // text given at the end.
        for (char const* szExpected : {"one\n", "two\n", "\n"})
        {
            EXPECT_TRUE(xFile::ReadFileTextLine(pHandle, acLine, sizeof(acLine), &bEnd));
            EXPECT_STREQ(acLine, szExpected);
            EXPECT_FALSE(bEnd);
        }
        // The last line has no newline: it comes with the end flag.
        EXPECT_TRUE(xFile::ReadFileTextLine(pHandle, acLine, sizeof(acLine), &bEnd));
        EXPECT_STREQ(acLine, "end");
        EXPECT_TRUE(bEnd);
        EXPECT_FALSE(xFile::ReadFileTextLine(pHandle, acLine, sizeof(acLine), &bEnd));
        // The buffer is emptied on failure, so the previous line does not linger in it.
        EXPECT_STREQ(acLine, "");
        EXPECT_TRUE(bEnd);
        xFile::CloseFile(pHandle);
    }
}

TEST_F(xCFileTest, TextLineLongerThanTheBuffer)
{
    FILE* pHandle = nullptr;
    ASSERT_TRUE(xFile::OpenFile(pHandle, "/ZZ/deflated-lines.txt", xCFileOpen::TextReadExisting));
    // Room for two characters and the terminator.
    char acLine[3] = {'#', '#', '#'};
    bool bEnd = true;
    // A size of 0 leaves no room even for a terminator: nothing is written, and the call still
    // succeeds with the flag cleared.
    EXPECT_TRUE(xFile::ReadFileTextLine(pHandle, acLine, 0, &bEnd));
    EXPECT_EQ(acLine[0], '#');
    EXPECT_FALSE(bEnd);
    // False without the end flag means that the line was cut, not that the file is over. "one\n"
    // arrives as "on" and then "e\n"; the second piece holds the newline and so returns true.
    EXPECT_FALSE(xFile::ReadFileTextLine(pHandle, acLine, 3, &bEnd));
    EXPECT_STREQ(acLine, "on");
    EXPECT_FALSE(bEnd);
    // The rest of the line follows.
    EXPECT_TRUE(xFile::ReadFileTextLine(pHandle, acLine, 3, &bEnd));
    EXPECT_STREQ(acLine, "e\n");
    xFile::CloseFile(pHandle);
}

TEST_F(xCFileTest, SizesByPath)
{
    struct
    {
        // An owned string, since Path builds its results on the fly and a bare pointer to one
        // would dangle.
        std::string m_sPath;
        bool m_bFound;
        unsigned m_uSize;
    } const aCases[] = {
        {Path("data.bin"), true, c_uSize},
        {"/AA/data.bin", true, c_uSize},
        {"/ZZ/deflated.bin", true, c_uSize},
        {"/ZZ/DIR\\IN.TXT", true, 2},
        {Path("missing.bin"), false, 0},
        {"/AA/missing.bin", false, 0},
        {"/ZZ/missing.bin", false, 0},
        // An empty asset has no length to report.
        {"/AA/empty.bin", false, 0},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_sPath);
        unsigned uSize = 99;
        EXPECT_EQ(xFile::GetFileSize(oCase.m_sPath.c_str(), uSize), oCase.m_bFound);
        // The size is checked for found files alone: after a failure, nothing is promised about
        // it.
        if (oCase.m_bFound)
        {
            EXPECT_EQ(uSize, oCase.m_uSize);
        }
    }
}

TEST_F(xCFileTest, ExistenceByPath)
{
    MakeFile("here.txt", "x");
    // Existing and opening are listed apart because they can differ. Entry names match whatever
    // the case, and with backslashes for slashes, though the "/ZZ/" before them does not.
    struct
    {
        std::string m_sPath;
        bool m_bExists;
        bool m_bOpens;
    } const aCases[] = {
        {Path("here.txt"), true, true},
        {Path("missing.txt"), false, false},
        {"/AA/data.bin", true, true},
        {"/AA/missing.bin", false, false},
        {"/ZZ/data.bin", true, true},
        {"/ZZ/DATA.BIN", true, true},
        {"/ZZ/dir\\in.txt", true, true},
        // A folder entry is no file, though it opens as an empty entry.
        {"/ZZ/dir/", false, true},
        {"/ZZ/", false, false},
        // The prefixes are exact and case-sensitive: these are device paths.
        {"/ZZ", false, false},
        {"/zz/x", false, false},
        {"/aa/data.bin", false, false},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_sPath);
        EXPECT_EQ(xFile::GetFileExists(oCase.m_sPath.c_str()), oCase.m_bExists);
        // Starts as a handle that is not null, so a null afterwards shows that a failed OpenFile
        // clears it.
        FILE* pHandle = stdout;
        bool const bOpened = xFile::OpenFile(pHandle, oCase.m_sPath.c_str(), xCFileOpen::BinaryReadExisting);
        EXPECT_EQ(bOpened, oCase.m_bOpens);
        EXPECT_EQ(pHandle != nullptr, bOpened);
        if (bOpened)
            xFile::CloseFile(pHandle);
    }
}

TEST_F(xCFileTest, AssetsAndEntriesOpenReadOnlyWhateverTheDescriptor)
{
    // Both modes ask for a new file, which an asset or entry cannot be; the open succeeds all the
    // same and leaves the contents alone.
    xCFileOpen const oWriteNew(xSFileOpenTarget::eNew, xSFileOpenRights::eWrite, xSFileOpenPosition::eBegin, true);
    xCFileOpen const oNewRead(xSFileOpenTarget::eNew, xSFileOpenRights::eRead, xSFileOpenPosition::eBegin, true);
    for (char const* szPath : {"/AA/data.bin", "/ZZ/data.bin", "/ZZ/deflated.bin"})
    {
        SCOPED_TRACE(szPath);
        for (xCFileOpen const& oMode : {oWriteNew, oNewRead})
        {
            FILE* pHandle = nullptr;
            ASSERT_TRUE(xFile::OpenFile(pHandle, szPath, oMode));
            // The refusal comes at the write, so code that opens such a path for writing must
            // check WriteFile and not just OpenFile.
            EXPECT_FALSE(xFile::WriteFile(pHandle, "abc", 3));
            xFile::CloseFile(pHandle);
        }
    }
}

TEST_F(xCFileTest, ModesThatCannotOpenGiveANullHandle)
{
    MakeFile("present.txt", "abc");
    // The file exists, so it is the combination that fails: a new file to be read, or reading that
    // starts at the end.
    xCFileOpen const aModes[] = {
        {xSFileOpenTarget::eNew, xSFileOpenRights::eRead, xSFileOpenPosition::eBegin, false},
        {xSFileOpenTarget::eAny, xSFileOpenRights::eRead, xSFileOpenPosition::eEnd, true},
        {xSFileOpenTarget::eExisting, xSFileOpenRights::eBoth, xSFileOpenPosition::eEnd, true},
    };
    for (xCFileOpen const& oMode : aModes)
    {
        FILE* pHandle = stdout;
        EXPECT_FALSE(xFile::OpenFile(pHandle, Path("present.txt").c_str(), oMode));
        EXPECT_EQ(pHandle, nullptr);
    }
    FILE* pHandle = stdout;
    // The reverse case: a valid mode, but no file.
    EXPECT_FALSE(xFile::OpenFile(pHandle, Path("missing.txt").c_str(), xCFileOpen::TextReadExisting));
    EXPECT_EQ(pHandle, nullptr);
}

TEST_F(xCFileTest, DeviceFileWriteAppendAndReadBack)
{
    std::string const sPath = Path("out.bin");
    FILE* pHandle = nullptr;
    ASSERT_TRUE(xFile::OpenFile(pHandle, sPath.c_str(), xCFileOpen::BinaryWriteNew));
    EXPECT_TRUE(xFile::WriteFile(pHandle, "abc", 3));
    // Writing 0 bytes succeeds, and the pointer may then be null.
    EXPECT_TRUE(xFile::WriteFile(pHandle, nullptr, 0));
    EXPECT_TRUE(xFile::CloseFile(pHandle));

    // An existing file opened for writing at its end keeps its contents, so "abc" and "de" make
    // the 5 bytes checked below.
    xCFileOpen const oAppend(xSFileOpenTarget::eExisting, xSFileOpenRights::eWrite, xSFileOpenPosition::eEnd, true);
    ASSERT_TRUE(xFile::OpenFile(pHandle, sPath.c_str(), oAppend));
    EXPECT_TRUE(xFile::WriteFile(pHandle, "de", 2));
    unsigned uSize = 0;
    // Closed before the contents are compared, as written bytes may wait in the stream's buffer
    // until then.
    EXPECT_TRUE(xFile::CloseFile(pHandle));
    EXPECT_EQ(ReadFile("out.bin"), "abcde");

    ASSERT_TRUE(xFile::OpenFile(pHandle, sPath.c_str(), xCFileOpen::BinaryReadExisting));
    EXPECT_TRUE(xFile::GetFileSize(pHandle, uSize));
    EXPECT_EQ(uSize, 5u);
    // A read-only stream refuses writes.
    EXPECT_FALSE(xFile::WriteFile(pHandle, "x", 1));
    xFile::CloseFile(pHandle);
    EXPECT_FALSE(xFile::CloseFile(nullptr));
}

TEST_F(xCFileTest, PrefixesAndZipNames)
{
    EXPECT_TRUE(xFile::IsAssetInZip("/ZZ/a"));
    // The prefix alone counts, with an empty name behind it, but without its last slash it is an
    // ordinary path.
    EXPECT_TRUE(xFile::IsAssetInZip("/ZZ/"));
    EXPECT_FALSE(xFile::IsAssetInZip("/ZZ"));
    EXPECT_FALSE(xFile::IsAssetInZip("/zz/a"));
    EXPECT_FALSE(xFile::IsAssetInZip("/AA/a"));

    EXPECT_STREQ(xFile::GetZipAssetPath("/ZZ/a/b.xt"), "a/b.xt");
    EXPECT_STREQ(xFile::GetZipAssetPath("/ZZ/"), "");
    // A path shorter than the prefix gives an empty name, instead of a pointer past its own end.
    EXPECT_STREQ(xFile::GetZipAssetPath("/Z"), "");

    xCTStr<char> const sConst("/ZZ/a/b.xt", true, true);
    xCTStr<char> const sName = xFile::GetZipAssetPath(sConst);
    EXPECT_EQ(sName, "a/b.xt");
    // The name is a view into the same characters, so it keeps their const flag.
    EXPECT_TRUE(sName.IsConst());
    EXPECT_TRUE(xFile::GetZipAssetPath(xCTStr<char>("/ZZ/")).IsEmpty());
}

TEST_F(xCFileTest, ZipSignature)
{
    // Three bytes are too few for the four of the signature PK\3\4; the next file is long enough
    // but differs in the fourth byte.
    MakeFile("short.bin", "PK\3");
    MakeFile("text.txt", "PK\3\5 not a zip");
    EXPECT_TRUE(xFile::IsFileAZipFile(Path("master.zip").c_str()));
    EXPECT_FALSE(xFile::IsFileAZipFile(Path("short.bin").c_str()));
    EXPECT_FALSE(xFile::IsFileAZipFile(Path("text.txt").c_str()));
    EXPECT_FALSE(xFile::IsFileAZipFile(Path("missing.zip").c_str()));
}

TEST_F(xCFileTest, MasterZipThatCannotOpenIsAFatalStop)
{
    // Begins with the right signature but holds no archive, so the failure comes from the zip
    // reader.
    MakeFile("fake.zip", "PK\3\4 but nothing else");
    // A missing file is an ordinary false that the caller can handle, unlike the damaged one
    // below.
    EXPECT_FALSE(xFile::OpenMasterZipFile(Path("missing.zip").c_str()));
    // A missing file leaves the archive open.
    EXPECT_TRUE(xFile::GetFileExists("/ZZ/data.bin"));

    // The reader's reason comes first, then the stop.
    EXPECT_DEATH(xFile::OpenMasterZipFile(Path("fake.zip").c_str()),
                 xStopPattern("E/xZipReader: xCZipReader: cannot open the archive [^ ]*fake\\.zip.*"
                              "xAndroidInterrupt @ bool xFile::OpenMasterZipFile\\(const char\\*\\) "
                              "Common/Kernel/Files/xFile\\.cpp [0-9]+"));
}

// A death test's child runs SetUp again and dies without TearDown: its folder
// goes inside this test's, which TearDown removes.
TEST_F(xCFileTest, ADeathTestsChildMakesItsFolderInsideTheTestsOwn)
{
    // The empty pattern accepts any output: the child's death is all that is wanted here.
    EXPECT_DEATH(std::abort(), "");
    // The leading space lets the search for " xtest_" match the first name as well, while it still
    // has to stand at the start of a name.
    std::string const sNames = " " + List();
    EXPECT_NE(sNames.find(" xtest_"), std::string::npos) << sNames;
}

TEST_F(xCFileTest, NoAssetsWithoutAnActivity)
{
    // Unsets what SetUp put in place; the asset file is still on disk, so the failures below come
    // from the lack of an activity alone.
    xAndroid::_SetActivity(nullptr);
    FILE* pHandle = stdout;
    EXPECT_FALSE(xFile::OpenFile(pHandle, "/AA/data.bin", xCFileOpen::BinaryReadExisting));
    EXPECT_EQ(pHandle, nullptr);
    EXPECT_FALSE(xFile::GetFileExists("/AA/data.bin"));
}
