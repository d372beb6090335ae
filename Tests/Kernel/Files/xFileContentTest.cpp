// Whole files: reading over device files and the master zip, writing in one
// piece, and replacing marked sections of text files.
#include "Common/Kernel/Files/xFileContent.h"

#include "Common/Kernel/Files/xFileFunctions.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestFolder.h"

#include <zip.h>

#include <deque>
#include <string>
#include <sys/stat.h>

namespace
{
// Takes the view's own length, so a zero byte kept by mistake would show in a comparison instead
// of ending the text unseen.
std::string S(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

class xFileContentTest : public xCTestFolder
{
protected:
    xCTStr<char> P(std::string const& name)
    {
        // Growing the deque at its end leaves earlier strings where they are, so several views can
        // be in use at once.
        m_oPaths.push_back(Path(name));
        return xCTStr<char>(m_oPaths.back().c_str());
    }
    unsigned Mode(std::string const& name) const
    {
        struct stat oInfo;
        return stat(Path(name).c_str(), &oInfo) == 0 ? unsigned(oInfo.st_mode & 07777) : 0u;
    }

    std::deque<std::string> m_oPaths;
};

// The length is given because the bytes contain zeros; without it the string would end after "a".
// The byte 0xFF also shows that nothing treats the data as text.
std::string const c_sBytes("a\0b\xff\0", 5);
} // namespace

TEST_F(xFileContentTest, ReadsDeviceFiles)
{
    // 24 counts all the bytes, 17 before the zero, the zero itself and 6 after it, so "hidden"
    // really is in the file.
    MakeFile("text.txt", std::string("line one\nline two\0hidden", 24));
    MakeFile("empty.txt", "");
    MakeFile("bytes.bin", c_sBytes);

    xCTString<char> sText("before");
    EXPECT_FALSE(xGetTextFileContentS(P("missing.txt"), sText));
    // A failed read leaves the caller's text as it was.
    EXPECT_EQ(S(sText), "before");
    EXPECT_TRUE(xGetTextFileContentS(P("text.txt"), sText));
    // A text ends at the first zero byte, even if the file goes on.
    EXPECT_EQ(S(sText), "line one\nline two");
    EXPECT_TRUE(xGetTextFileContent(P("empty.txt"), sText));
    EXPECT_EQ(S(sText), "");
    EXPECT_FALSE(xGetTextFileContent(P(""), sText));

    xCTVector<xUInt8> vBytes;
    EXPECT_TRUE(xGetBinaryFileContent(P("bytes.bin"), vBytes));
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(vBytes.GetData()), vBytes.GetCount()), c_sBytes);
    // The capacity matches the file size exactly, with no spare room from growing.
    EXPECT_EQ(vBytes.GetCapacity(), 5u);

    // An empty file leaves the vector as it was; a missing one fails.
    EXPECT_TRUE(xGetBinaryFileContent(P("empty.txt"), vBytes));
    // The answer was true, yet the five bytes are those of the earlier file. A caller who reuses a
    // vector has to empty it first to recognise an empty file.
    EXPECT_EQ(vBytes.GetCount(), 5u);
    EXPECT_FALSE(xGetBinaryFileContent(P("missing.bin"), vBytes));
}

TEST_F(xFileContentTest, ReadsMasterZipEntries)
{
    std::string const sZip = Path("master.zip");
    // Both texts are handed to libzip without a copy, so they must live until zip_close has
    // written the archive.
    std::string const sStored = "stored text\nwith two lines";
    std::string const sDeflated(3000, 'q');
    int iError = 0;
    zip_t* const pZip = zip_open(sZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
    ASSERT_NE(pZip, nullptr);
    zip_int64_t const iStored = zip_file_add(pZip, "s.txt", zip_source_buffer(pZip, sStored.data(), sStored.size(), 0), 0);
    ASSERT_GE(iStored, 0);
    // The first entry is stored as it is and the other keeps the default compression, so both ways
    // of reading an entry are covered.
    ASSERT_EQ(zip_set_file_compression(pZip, zip_uint64_t(iStored), ZIP_CM_STORE, 0), 0);
    ASSERT_GE(zip_file_add(pZip, "d.bin", zip_source_buffer(pZip, sDeflated.data(), sDeflated.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(pZip), 0);
    ASSERT_TRUE(g_oZipMgr.OpenZipArchive(sZip.c_str()));

    xCTString<char> sText;
    EXPECT_TRUE(xGetTextFileContentS("/ZZ/s.txt"_xs, sText));
    EXPECT_EQ(S(sText), sStored);
    xCTVector<xUInt8> vBytes;
    EXPECT_TRUE(xGetBinaryFileContent("/ZZ/d.bin"_xs, vBytes));
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(vBytes.GetData()), vBytes.GetCount()), sDeflated);
    EXPECT_FALSE(xGetBinaryFileContent("/ZZ/none.bin"_xs, vBytes));
    // Every read gives its asset back, including the failed one for the missing entry.
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);
    g_oZipMgr.CloseZipArchive();
}

// A zip entry that inflates past the text cap is refused before anything of
// its size is allocated; one at the cap is read.
TEST_F(xFileContentTest, TextFilesPastTheCapAreRefusedWithTheirName)
{
    std::string const sZip = Path("master.zip");
    // The cap is 16777216 bytes and is itself allowed; the second text is a single byte longer.
    // Both shrink to little in the archive, so the check has to use the unpacked size.
    std::string const sAtCap(c_uMaxTextFileSize, 'a');
    std::string const sPast(c_uMaxTextFileSize + 1, 'a');
    int iError = 0;
    zip_t* const pZip = zip_open(sZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
    ASSERT_NE(pZip, nullptr);
    ASSERT_GE(zip_file_add(pZip, "cap.txt", zip_source_buffer(pZip, sAtCap.data(), sAtCap.size(), 0), 0), 0);
    ASSERT_GE(zip_file_add(pZip, "past.txt", zip_source_buffer(pZip, sPast.data(), sPast.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(pZip), 0);
    ASSERT_TRUE(g_oZipMgr.OpenZipArchive(sZip.c_str()));

    // Must exist before the read, as it has to catch the line written during it.
    xCLogCapture oLog;
    xCTString<char> sText("before");
    EXPECT_FALSE(xGetTextFileContent("/ZZ/past.txt"_xs, sText));
    EXPECT_EQ(S(sText), "before");
    EXPECT_TRUE(oLog.Has("/ZZ/past.txt holds 16777217 bytes, more than a text file may (16777216): not read"));
    EXPECT_TRUE(xGetTextFileContent("/ZZ/cap.txt"_xs, sText));
    EXPECT_EQ(sText.GetLength(), c_uMaxTextFileSize);
    g_oZipMgr.CloseZipArchive();
}

TEST_F(xFileContentTest, WritesWholeFiles)
{
    EXPECT_TRUE(xWriteBinaryFile(P("b.bin"), c_sBytes.data(), unsigned(c_sBytes.size())));
    EXPECT_EQ(ReadFile("b.bin"), c_sBytes);
    EXPECT_TRUE(xWriteTextFile(P("t.txt"), "some text"_xs));
    EXPECT_EQ(ReadFile("t.txt"), "some text");

    // An empty block answers false but leaves an empty file.
    EXPECT_FALSE(xWriteTextFile(P("t.txt"), ""_xs));
    EXPECT_EQ(ReadFile("t.txt"), "");
    // A null pointer is accepted with a size of zero, and the file is created despite the false
    // answer.
    EXPECT_FALSE(xWriteBinaryFile(P("new.bin"), nullptr, 0));
    EXPECT_TRUE(std::filesystem::exists(Path("new.bin")));

    MakeFile("locked.txt", "keep");
    ASSERT_TRUE(xSetFileReadOnly(P("locked.txt"), true));
    EXPECT_FALSE(xWriteTextFile(P("locked.txt"), "lost"_xs));
    EXPECT_EQ(ReadFile("locked.txt"), "keep");
    EXPECT_FALSE(xWriteTextFile(P("no/folder.txt"), "x"_xs));
    // The failed write into "no" has not created that folder, and no temporary file remains.
    EXPECT_EQ(List(), "b.bin locked.txt new.bin t.txt");
}

TEST_F(xFileContentTest, WritesUtf8Text)
{
    // The four characters take one, two, three and four bytes in UTF-8, ten in all, so each length
    // of the encoding is covered.
    EXPECT_TRUE(xWriteUtf8TextFile(P("u.txt"), L"e\u00e9\u20ac\U0001F600"_xs));
    EXPECT_EQ(ReadFile("u.txt"), "e\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    EXPECT_FALSE(xWriteUtf8TextFile(P("u.txt"), L""_xs));
    EXPECT_EQ(ReadFile("u.txt"), "");
    // 0xD800 is half of a surrogate pair and has no UTF-8 form of its own, so the conversion must
    // fail. The array is built by hand because a literal cannot name such a character.
    wchar_t const awcSurrogate[] = {L'a', wchar_t(0xD800), 0};
    EXPECT_FALSE(xWriteUtf8TextFile(P("bad.txt"), xCTStr<wchar_t>(awcSurrogate)));
}

TEST_F(xFileContentTest, InsertsTextSections)
{
    // The place is chosen in three steps: the first begin marker with the next end marker after
    // it, else the spot before the anchor, else the end of the file. In "</b>x<b>y</b>" the
    // leading end marker is skipped, and "head\ntail" with the anchor "tail" gets the section in
    // front of "tail".
    struct
    {
        char const* m_szOld;
        char const* m_szAnchor;
        char const* m_szExpected;
    } const aCases[] = {
        {"head\n<b>old</b>\ntail", "", "head\n<b>new</b>\ntail"},
        {"<b>1</b> and <b>2</b>", "", "<b>new</b> and <b>2</b>"},
        {"</b>x<b>y</b>", "", "</b>x<b>new</b>"},
        {"head\ntail", "tail", "head\n<b>new</b>tail"},
        {"head\ntail", "none", "head\ntail<b>new</b>"},
        {"head\n", "", "head\n<b>new</b>"},
        {"", "", "<b>new</b>"},
        // A begin marker without an end marker after it is replaced alone.
        {"x<b>y", "", "x<b>new</b>y"},
    };
    for (auto const& oCase : aCases)
    {
        MakeFile("s.ini", oCase.m_szOld);
        // The markers are written again around the new text, so a later call finds the same
        // section.
        EXPECT_TRUE(xInsertTextFileSection(P("s.ini"), "<b>"_xs, "</b>"_xs, "new"_xs,
                                           xCTStr<char>(oCase.m_szAnchor), false))
            << oCase.m_szOld;
        EXPECT_EQ(ReadFile("s.ini"), oCase.m_szExpected) << oCase.m_szOld;
    }
    // Force overrides the read-only state but does not create a missing file.
    EXPECT_FALSE(xInsertTextFileSection(P("missing.ini"), "<b>"_xs, "</b>"_xs, "new"_xs, ""_xs, true));
    EXPECT_FALSE(std::filesystem::exists(Path("missing.ini")));
}

TEST_F(xFileContentTest, InsertingIntoReadOnlyFilesNeedsForce)
{
    MakeFile("s.ini", "a<b>new</b>z");
    ASSERT_TRUE(xSetFileReadOnly(P("s.ini"), true));
    // Nothing changes: no write is needed, so the read-only file is fine.
    EXPECT_TRUE(xInsertTextFileSection(P("s.ini"), "<b>"_xs, "</b>"_xs, "new"_xs, ""_xs, false));
    EXPECT_TRUE(xFileIsReadOnly(P("s.ini")));

    // Here the content would change, so the file has to be written, and without force the
    // read-only state stops it.
    EXPECT_FALSE(xInsertTextFileSection(P("s.ini"), "<b>"_xs, "</b>"_xs, "other"_xs, ""_xs, false));
    EXPECT_EQ(ReadFile("s.ini"), "a<b>new</b>z");
    EXPECT_TRUE(xInsertTextFileSection(P("s.ini"), "<b>"_xs, "</b>"_xs, "other"_xs, ""_xs, true));
    EXPECT_EQ(ReadFile("s.ini"), "a<b>other</b>z");
    // Force clears the read-only state for good; it is not set again after the write.
    EXPECT_FALSE(xFileIsReadOnly(P("s.ini")));
    // Of the three write bits only the owner's is set, so force does not open the file to group or
    // others.
    EXPECT_EQ(Mode("s.ini") & 0222u, 0200u);
}
