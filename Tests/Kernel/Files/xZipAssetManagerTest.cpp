// The master archive: lookups, reads of stored and inflated entries, folder
// listings and archives whose entries are damaged.
#include "Common/Kernel/Files/xZipAssetManager.h"

#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xDirectoryContent.h"
#include "Common/Kernel/Files/xZipAsset.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Tests/Support/xTestZip.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Drives the global g_oZipMgr with real archives written into the test's folder. A test writes
// test.zip, may then damage its bytes through Patch or ForgeSizes, opens it and checks lookups,
// reads, listings, sizes or the text logged to stderr. Damage is done on the closed file, before
// OpenZipArchive reads it. Since the manager is shared by the tests, each opened asset is closed
// again and TearDown closes the archive.
class xCZipAssetManagerTest : public xCTestFolder
{
public:
    void TearDown() override
    {
        // The archive is closed before the base fixture tears down its folder. One left open would
        // also reach the next test, and NothingWithoutAnArchive starts by expecting none.
        g_oZipMgr.CloseZipArchive();
        xCTestFolder::TearDown();
    }

    void OpenArchive(std::vector<xSTestZipEntry> const& entries)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // would go on without an archive.
        ASSERT_TRUE(xWriteTestZip(Path("test.zip"), entries));
        ASSERT_TRUE(g_oZipMgr.OpenZipArchive(Path("test.zip").c_str()));
    }

    // Every entry of the listing as "name=path", space separated.
    static std::string Listed(xCDirectoryContent const& content)
    {
        std::string sOut;
        for (xSDirectoryContentEntry const& oEntry : content)
            sOut += (sOut.empty() ? "" : " ") + std::string(oEntry.m_sName.Sz()) + "=" + oEntry.m_sPath.Sz();
        return sOut;
    }

    // Rewrites bytes of the archive file in place.
    void Patch(std::size_t offset, std::string const& bytes)
    {
        std::string sZip = ReadFile("test.zip");
        // Keeps the replacement inside the file, so its length and all offsets stay as they were.
        // Callers rule out npos first, because npos plus 4 wraps round to 3 and would pass this
        // check.
        ASSERT_LE(offset + bytes.size(), sZip.size());
        sZip.replace(offset, bytes.size(), bytes);
        MakeFile("test.zip", sZip);
    }
    std::string Zip() const { return ReadFile("test.zip"); }
    std::size_t Find(std::string const& bytes) const { return Zip().find(bytes); }

    // The offset of the named entry's central directory record.
    std::size_t Central(std::string const& name) const
    {
        std::string const sZip = Zip();
        // Records are found by their signature, and the search moves on by one byte after each one
        // whose name differs.
        for (std::size_t uAt = sZip.find("PK\1\2"); uAt != std::string::npos; uAt = sZip.find("PK\1\2", uAt + 1))
        {
            // The name length is two bytes, low byte first: "second.bin" is recorded as 10, 0 and
            // gives 10 + 0 * 256 = 10.
            std::size_t const uLength = xByte(sZip[uAt + 28]) | xByte(sZip[uAt + 29]) << 8;
            // The name follows the 46 fixed bytes of the record. Case counts here, unlike in the
            // manager's own lookups.
            if (sZip.compare(uAt + 46, uLength, name) == 0 && uLength == name.size())
                return uAt;
        }
        return std::string::npos;
    }
    // Forges the sizes the central directory records for the entry.
    void ForgeSizes(std::string const& name, std::uint32_t compressed, std::uint32_t uncompressed)
    {
        std::size_t const uAt = Central(name);
        ASSERT_NE(uAt, std::string::npos) << name;
        // The compressed size at byte 20 and the uncompressed size at byte 24 are neighbours, so
        // one patch of eight bytes sets both. The entry's local header keeps the real values.
        Patch(uAt + 20, Word(compressed) + Word(uncompressed));
    }
    static std::string Word(std::uint32_t value)
    {
        // Zip fields are stored low byte first: 0x00FFFFFF becomes FF FF FF 00.
        return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    }
};

std::string Repeat(std::string const& part, unsigned count)
{
    std::string sOut;
    for (unsigned i = 0; i < count; ++i)
        sOut += part;
    return sOut;
}
} // namespace

TEST_F(xCZipAssetManagerTest, LookupsIgnoreCaseAndAcceptBackslashes)
{
    OpenArchive({{"Folder/Entry.txt", "content", false}, {"Folder/", "", false}});
    for (char const* szName : {"Folder/Entry.txt", "folder/entry.TXT", "Folder\\Entry.txt", "FOLDER\\ENTRY.TXT"})
    {
        SCOPED_TRACE(szName);
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // call really wrote the flag.
        bool bFolder = true;
        EXPECT_TRUE(g_oZipMgr.IsAssetExisting(szName, bFolder));
        EXPECT_FALSE(bFolder);
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(szName);
        ASSERT_NE(pAsset, nullptr);
        char acRead[16] = {};
        // Sixteen bytes are asked for and the seven of "content" arrive. The zeroed buffer
        // supplies the terminator that the string comparison needs.
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, sizeof(acRead)), 7);
        EXPECT_STREQ(acRead, "content");
        g_oZipMgr.CloseAsset(*pAsset);
    }
    bool bFolder = false;
    EXPECT_TRUE(g_oZipMgr.IsAssetExisting("folder\\", bFolder));
    EXPECT_TRUE(bFolder);
    // Near misses: a name without its extension, one without its folder, the folder without its
    // closing slash, and the empty name. None may match in part.
    for (char const* szName : {"Folder/Entry", "Entry.txt", "Folder", ""})
    {
        SCOPED_TRACE(szName);
        EXPECT_FALSE(g_oZipMgr.IsAssetExisting(szName, bFolder));
        EXPECT_EQ(g_oZipMgr.OpenAssetForRead(szName), nullptr);
    }
}

TEST_F(xCZipAssetManagerTest, AReadBeyondTheEndDeliversWhatRemains)
{
    // 14 times 10 characters make 140 bytes, so a first read of 100 leaves 40 for the second.
    std::string const sData = Repeat("0123456789", 14);
    OpenArchive({{"stored.bin", sData, false}, {"deflated.bin", sData, true}});
    for (char const* szName : {"stored.bin", "deflated.bin"})
    {
        SCOPED_TRACE(szName);
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(szName);
        ASSERT_NE(pAsset, nullptr);
        // The first letter of the name tells which of the two entries was written stored.
        EXPECT_EQ(pAsset->IsStored(), szName[0] == 's');
        EXPECT_EQ(pAsset->GetContentLength(), 140u);
        char acRead[100];
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 100), 100);
        EXPECT_EQ(std::string(acRead, 100), sData.substr(0, 100));
        EXPECT_FALSE(pAsset->Eof());
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 100), 40);
        EXPECT_EQ(std::string(acRead, 40), sData.substr(100));
        EXPECT_TRUE(pAsset->Eof());
        EXPECT_EQ(pAsset->GetReadPosition(), 140u);
        // At the end a read returns 0. The value -1 is for a read that fails, as it does after the
        // archive is closed.
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 100), 0);

        // The asset's own read wants every byte, and never reads past the end.
        pAsset->SeekReadPosition(130);
        // 130 + 20 goes past 140, so the read is refused as a whole and the position stays. The 10
        // bytes asked for next end exactly at 140.
        EXPECT_FALSE(pAsset->Read(acRead, 20));
        EXPECT_EQ(pAsset->GetReadPosition(), 130u);
        EXPECT_TRUE(pAsset->Read(acRead, 10));
        EXPECT_EQ(std::string(acRead, 10), sData.substr(130));
        EXPECT_FALSE(pAsset->Read(acRead, 1));
        g_oZipMgr.CloseAsset(*pAsset);
    }
}

TEST_F(xCZipAssetManagerTest, StoredEntriesReadToTheirLastByteAtAnyPosition)
{
    OpenArchive({{"1.bin", "A", false}, {"2.bin", "BC", false}, {"5.bin", "DEFGH", false}});
    for (std::string const sData : {"A", "BC", "DEFGH"})
    {
        SCOPED_TRACE(sData);
        // Each entry is named after the length of its data, so "BC" leads to 2.bin.
        std::string const sName = std::to_string(sData.size()) + ".bin";
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(sName.c_str());
        ASSERT_NE(pAsset, nullptr);
        ASSERT_TRUE(pAsset->IsStored());
        char acRead[8] = {};
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, sizeof(acRead)), int(sData.size()));
        EXPECT_EQ(std::string(acRead, sData.size()), sData);
        // Backwards, one byte at a time.
        for (unsigned i = unsigned(sData.size()); i-- > 0;)
        {
            // The loop compares before it decrements, so for "DEFGH" the body sees 4, 3, 2, 1, 0
            // and the unsigned index never wraps in here.
            pAsset->SeekReadPosition(i);
            ASSERT_EQ(g_oZipMgr.Read(*pAsset, acRead, 1), 1);
            EXPECT_EQ(acRead[0], sData[i]);
        }
        // From the last byte a request for four delivers one, and the next request finds the end.
        pAsset->SeekReadPosition(unsigned(sData.size()) - 1);
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 4), 1);
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 1), 0);
        g_oZipMgr.CloseAsset(*pAsset);
    }
}

TEST_F(xCZipAssetManagerTest, EmptyInflatedEntryReadsNothing)
{
    OpenArchive({{"empty.bin", "", true}, {"empty-stored.bin", "", false}});
    xSZipEntryStat oStat;
    ASSERT_TRUE(g_oZipMgr.GetReader().GetEntryStat(0, oStat));
    // Method 0 means stored. Without this check the test could pass while never inflating an empty
    // entry. Index 0 is empty.bin because it was written first.
    ASSERT_NE(oStat.m_uMethod, 0) << "libzip wrote the empty entry stored";
    for (char const* szName : {"empty.bin", "empty-stored.bin"})
    {
        SCOPED_TRACE(szName);
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(szName);
        ASSERT_NE(pAsset, nullptr);
        // With no content the start is already the end, so this holds before the first read.
        EXPECT_TRUE(pAsset->Eof());
        char cByte;
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, &cByte, 1), 0);
        g_oZipMgr.CloseAsset(*pAsset);
    }
}

TEST_F(xCZipAssetManagerTest, ListingsGoOneLevelDown)
{
    // The tree is three folders deep, so a listing that went too far would show it: a/b/c/ and
    // a/b/deep.xt must not turn up under a/.
    OpenArchive({{"a/", "", false},
                 {"a/b/", "", false},
                 {"a/b/c/", "", false},
                 {"a/f.xt", "f", true},
                 {"a/b/deep.xt", "d", false},
                 {"top.txt", "t", false}});
    struct
    {
        char const* m_szFolder;
        bool m_bFolders;
        // The expected text in the form Listed gives. Names of folders lose their closing slash
        // while their paths keep it, and an empty text stands for a folder with nothing to list or
        // one the archive does not have.
        char const* m_szListed;
    } const aCases[] = {
        {"a/", true, "b=/ZZ/a/b/"},
        {"a/", false, "f.xt=/ZZ/a/f.xt"},
        {"a\\", false, "f.xt=/ZZ/a/f.xt"},
        {"a/b/", true, "c=/ZZ/a/b/c/"},
        {"a/b/", false, "deep.xt=/ZZ/a/b/deep.xt"},
        {"", true, "a=/ZZ/a/"},
        {"", false, "top.txt=/ZZ/top.txt"},
        {"a/b/c/", true, ""},
        {"missing/", false, ""},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << oCase.m_szFolder << (oCase.m_bFolders ? " folders" : " files"));
        xCDirectoryContent oContent;
        if (oCase.m_bFolders)
            g_oZipMgr.GetDirectorySubDirectories(oCase.m_szFolder, oContent);
        else
            g_oZipMgr.GetDirectoryFiles(oCase.m_szFolder, oContent);
        EXPECT_EQ(Listed(oContent), oCase.m_szListed);
    }

    // Listings append to what the caller holds.
    xCDirectoryContent oContent;
    g_oZipMgr.GetDirectoryFiles("", oContent);
    g_oZipMgr.GetDirectorySubDirectories("a/", oContent);
    // The second call adds b behind the top.txt of the first, so a caller who wants one listing
    // alone must start with an empty content.
    EXPECT_EQ(Listed(oContent), "top.txt=/ZZ/top.txt b=/ZZ/a/b/");

    bool bFolder = false;
    EXPECT_TRUE(g_oZipMgr.IsAssetExisting("a/b/", bFolder));
    EXPECT_TRUE(bFolder);
}

TEST_F(xCZipAssetManagerTest, NothingWithoutAnArchive)
{
    EXPECT_FALSE(g_oZipMgr.IsOpen());
    bool bFolder = false;
    EXPECT_FALSE(g_oZipMgr.IsAssetExisting("a", bFolder));
    EXPECT_EQ(g_oZipMgr.OpenAssetForRead("a"), nullptr);
    xCDirectoryContent oContent;
    g_oZipMgr.GetDirectoryFiles("", oContent);
    EXPECT_TRUE(oContent.IsEmpty());

    MakeFile("not.zip", "plain text");
    // Only one capture of stderr can run at a time, so each has to be ended by GetCapturedStderr
    // before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(g_oZipMgr.OpenZipArchive(Path("not.zip").c_str()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open the archive"), std::string::npos);
    EXPECT_FALSE(g_oZipMgr.IsOpen());
}

// An archive the reader refuses for what it holds is called damaged, with the
// place: a size of all ones reads as a 64-bit one, which the library reports
// as "No such file".
TEST_F(xCZipAssetManagerTest, ARefusedArchiveIsCalledDamagedWithThePlace)
{
    struct
    {
        char const* m_szCase;
        // Lambdas without captures convert to this plain pointer, so the fixture is handed over as
        // an argument.
        void (*m_pfDamage)(xCZipAssetManagerTest&);
        char const* m_szLog;
    } const aCases[] = {
        {"compressed size of all ones",
         [](xCZipAssetManagerTest& test) { test.ForgeSizes("second.bin", 0xFFFFFFFFu, 6); },
         "the archive is damaged: the entry \"second.bin\" (directory record at byte "},
        {"directory past its end",
         [](xCZipAssetManagerTest& test) {
             // This signature starts the record that ends the archive and says where the central
             // directory lies.
             std::size_t const uEnd = test.Find("PK\5\6");
             ASSERT_NE(uEnd, std::string::npos);
             // Byte 16 of the end record holds the directory's offset. The forged one is just
             // under 16 MiB, far beyond an archive of two tiny entries, yet not all ones, which
             // would be the mark of a 64-bit value.
             test.Patch(uEnd + 16, Word(0x00FFFFFFu));
         },
         "the archive is damaged: its directory ("},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szCase);
        // The archive is written anew for each case, so the damage of one does not carry over to
        // the next.
        ASSERT_TRUE(xWriteTestZip(Path("test.zip"), {{"first.bin", "first", false}, {"second.bin", "second", true}}));
        rCase.m_pfDamage(*this);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(g_oZipMgr.OpenZipArchive(Path("test.zip").c_str()));
        std::string const sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find("cannot open the archive " + Path("test.zip") + ": " ), std::string::npos) << sLog;
        EXPECT_NE(sLog.find(rCase.m_szLog), std::string::npos) << sLog;
        EXPECT_FALSE(g_oZipMgr.IsOpen());
    }
}

// Folders are folder entries; an archive made without them (as some tools
// write) has files under a folder that is not there, and says so.
TEST_F(xCZipAssetManagerTest, AFolderWithoutItsEntryIsMissingAndSaysWhy)
{
    OpenArchive({{"Levels/Room.level.xt", "level", false}, {"top.txt", "x", false}});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(xDirectoryExists(xCTStr<char>("/ZZ/Levels/")));
    // Asked in another case and without the closing slash, the folder is still recognised as one
    // with files under it, and the log repeats the path as it was asked for.
    EXPECT_FALSE(xDirectoryExists(xCTStr<char>("/ZZ/levels")));
    EXPECT_FALSE(xDirectoryExists(xCTStr<char>("/ZZ/Other/")));
    std::string const sLog = testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("the folder /ZZ/Levels/ is missing from the archive: it holds files under it"),
              std::string::npos) << sLog;
    EXPECT_NE(sLog.find("the folder /ZZ/levels is missing"), std::string::npos) << sLog;
    // Nothing lies under Other, so it is simply absent and no message is due.
    EXPECT_EQ(sLog.find("/ZZ/Other/"), std::string::npos) << sLog;
    bool bFolder = true;
    // The file itself is found although its folder is not.
    EXPECT_TRUE(g_oZipMgr.IsAssetExisting("levels/room.level.xt", bFolder));
    EXPECT_FALSE(bFolder);
}

TEST_F(xCZipAssetManagerTest, StoredEntriesReadInTurnKeepTheirPlaces)
{
    // Both texts are 6 * 1000 = 6000 bytes, which the loop takes in ten chunks of 600.
    std::string const sFirst = Repeat("first-", 1000);
    std::string const sSecond = Repeat("SECOND", 1000);
    OpenArchive({{"1.bin", sFirst, false}, {"2.bin", sSecond, false}});
    xCZipAsset* const pFirst = g_oZipMgr.OpenAssetForRead("1.bin");
    xCZipAsset* const pSecond = g_oZipMgr.OpenAssetForRead("2.bin");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 2u);
    std::string sReadFirst, sReadSecond;
    char acChunk[600];
    for (unsigned i = 0; i < 10; ++i)
    {
        ASSERT_EQ(g_oZipMgr.Read(*pFirst, acChunk, 600), 600);
        sReadFirst.append(acChunk, 600);
        // The reads alternate between the assets. If the two shared one read position, each text
        // would come back with gaps or with parts of the other.
        ASSERT_EQ(g_oZipMgr.Read(*pSecond, acChunk, 600), 600);
        sReadSecond.append(acChunk, 600);
    }
    EXPECT_EQ(sReadFirst, sFirst);
    EXPECT_EQ(sReadSecond, sSecond);
    g_oZipMgr.CloseAsset(*pFirst);
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 1u);
    g_oZipMgr.CloseAsset(*pSecond);
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);
}

TEST_F(xCZipAssetManagerTest, ClosedArchiveFailsTheReadsOfOpenStoredEntries)
{
    OpenArchive({{"s.bin", "stored bytes", false}});
    xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead("s.bin");
    ASSERT_NE(pAsset, nullptr);
    g_oZipMgr.CloseZipArchive();
    char acRead[4];
    // A stored entry still needs the archive when it is read, so the read reports failure with -1
    // instead of the 0 that means the end.
    EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 4), -1);
    // The asset outlives its archive and still has to be closed by whoever opened it.
    g_oZipMgr.CloseAsset(*pAsset);
}

TEST_F(xCZipAssetManagerTest, DamagedEntriesNeverOpen)
{
    std::string const sData = Repeat("The quick brown fox jumps over the lazy dog. ", 200);
    struct
    {
        char const* m_szCase;
        // Damages the archive written with a deflated "bad.bin" and a stored "good.bin".
        void (*m_pfDamage)(xCZipAssetManagerTest&);
    } const aCases[] = {
        {"wrong CRC",
         [](xCZipAssetManagerTest& test) {
             // The central directory's CRC of the first entry, 16 bytes into its header.
             std::size_t const uCentral = test.Find("PK\1\2");
             ASSERT_NE(uCentral, std::string::npos);
             // The first record belongs to bad.bin, which was written first. Only its checksum
             // changes, so the data still inflates and the mismatch is all there is to notice.
             test.Patch(uCentral + 16, "\xDE\xAD\xBE\xEF");
         }},
        {"broken deflate stream",
         [](xCZipAssetManagerTest& test) {
             // The local header: 30 bytes, the name, then its extra field.
             std::size_t const uLocal = test.Find("PK\3\4");
             ASSERT_NE(uLocal, std::string::npos);
             std::string const sZip = test.Zip();
             std::size_t const uExtra = xByte(sZip[uLocal + 28]) | xByte(sZip[uLocal + 29]) << 8;
             // 7 is the length of "bad.bin", and the last 8 skips the start of the packed data.
             // Without an extra field the 24 bytes go to 30 + 7 + 0 + 8 = 45 bytes after the local
             // header's start.
             test.Patch(uLocal + 30 + 7 + uExtra + 8, std::string(24, '\xFF'));
         }},
    };
    for (auto const& oCase : aCases)
    {
        SCOPED_TRACE(oCase.m_szCase);
        // The archive of the previous case is closed before its file is rewritten. In the first
        // round there is nothing to close.
        g_oZipMgr.CloseZipArchive();
        ASSERT_TRUE(xWriteTestZip(Path("test.zip"), {{"bad.bin", sData, true}, {"good.bin", "good", false}}));
        oCase.m_pfDamage(*this);
        // The archive as a whole must still open: damage inside one entry shows only when that
        // entry is opened.
        ASSERT_TRUE(g_oZipMgr.OpenZipArchive(Path("test.zip").c_str()));

        testing::internal::CaptureStderr();
        EXPECT_EQ(g_oZipMgr.OpenAssetForRead("bad.bin"), nullptr);
        std::string const sLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(sLog.find("E/xZipReader: xCZipReader: cannot extract the entry bad.bin"), std::string::npos)
            << sLog;
        // A refused entry must not stay counted as open.
        EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);

        // The rest of the archive stays readable.
        xCZipAsset* const pGood = g_oZipMgr.OpenAssetForRead("good.bin");
        ASSERT_NE(pGood, nullptr);
        char acRead[4];
        EXPECT_EQ(g_oZipMgr.Read(*pGood, acRead, 4), 4);
        EXPECT_EQ(std::string(acRead, 4), "good");
        g_oZipMgr.CloseAsset(*pGood);
    }
}

TEST_F(xCZipAssetManagerTest, ForgedSizesAreRefusedAndNeverAllocated)
{
    // Text deflates to almost nothing; noise does not deflate at all.
    std::string const sPacked(64u << 10, 'a');
    std::string sNoise(256u << 10, '\0');
    // The fixed start value gives the same noise on every run. The loop takes the top byte of each
    // state, because the low bits of such a generator repeat after short periods.
    std::uint32_t uState = 7;
    for (char& c : sNoise)
        c = char((uState = uState * 1103515245u + 12345u) >> 24);
    // Deflate reaches about 1032 to one at most. The noise stays near 256 KiB when packed, so 60
    // MiB claims about 240 times that and 200 MiB about 800 times, both within the limit. The case
    // of almost 4 GiB goes far beyond it.
    struct
    {
        char const* m_szCase;
        char const* m_szEntry;
        // 0: the real size is kept.
        std::uint32_t m_uCompressed;
        std::uint32_t m_uUncompressed;
        char const* m_szLog;
        // Whether GetAssetSize still accepts the forged record. It does so only for the 60 MiB
        // case, whose sizes are plausible in themselves and which fails only once the data is
        // inflated.
        bool m_bStats;
    } const aCases[] = {
        {"4 GiB from a few bytes", "packed.bin", 0, 0xFFFFFFF0u, "inflate past what deflate can reach", false},
        {"more packed data than the archive", "packed.bin", 0x7FFFFFFFu, 64u << 10, "more data than the archive", false},
        {"stored past the archive", "stored.bin", 1u << 20, 1u << 20, "more data than the archive", false},
        // Within the ratio, yet far more than the data: the inflation runs dry early.
        {"60 MiB from noise", "noise.bin", 0, 60u << 20, "shorter than its recorded size", true},
        // Within the ratio, past what one entry may take.
        {"200 MiB from noise", "noise.bin", 0, 200u << 20, "inflates past the 64 MiB", false},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szCase);
        g_oZipMgr.CloseZipArchive();
        ASSERT_TRUE(xWriteTestZip(Path("test.zip"), {{"packed.bin", sPacked, true},
                                                     {"noise.bin", sNoise, true},
                                                     {"stored.bin", "stored", false}}));
        std::size_t const uAt = Central(rCase.m_szEntry);
        ASSERT_NE(uAt, std::string::npos);
        std::string const sZip = Zip();
        // Four bytes, low byte first. The top one is widened to unsigned before its shift, since
        // moving it up by 24 places in an int could reach the sign bit.
        std::uint32_t const uRealCompressed = xByte(sZip[uAt + 20]) | xByte(sZip[uAt + 21]) << 8 |
                                              xByte(sZip[uAt + 22]) << 16 | std::uint32_t(xByte(sZip[uAt + 23])) << 24;
        ForgeSizes(rCase.m_szEntry, rCase.m_uCompressed ? rCase.m_uCompressed : uRealCompressed, rCase.m_uUncompressed);
        ASSERT_TRUE(g_oZipMgr.OpenZipArchive(Path("test.zip").c_str()));

        xUInt64 uSize = 0;
        EXPECT_EQ(g_oZipMgr.GetAssetSize(rCase.m_szEntry, uSize), rCase.m_bStats);
        // Taken right before the opening, so that the difference below covers that call and not
        // the writing of the archive.
        xUInt32 const uAllocatedBefore = g_sTotalAlloc;
        testing::internal::CaptureStderr();
        EXPECT_EQ(g_oZipMgr.OpenAssetForRead(rCase.m_szEntry), nullptr);
        std::string const sLog = testing::internal::GetCapturedStderr();
        // The limit of 8 MiB lies far under the 60 MiB and more that the larger forgeries claim,
        // so a buffer of the recorded size would show up here. A counter that ended lower than it
        // began would wrap to a huge value and fail as well.
        EXPECT_LT(xUInt32(g_sTotalAlloc - uAllocatedBefore), 8u << 20);
        EXPECT_NE(sLog.find(rCase.m_szLog), std::string::npos) << sLog;
        EXPECT_NE(sLog.find(rCase.m_szEntry), std::string::npos) << sLog;
        EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);

        // The other entries stay readable.
        for (char const* szOther : {"packed.bin", "noise.bin", "stored.bin"})
        {
            if (std::strcmp(szOther, rCase.m_szEntry) == 0)
                continue;
            xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(szOther);
            ASSERT_NE(pAsset, nullptr) << szOther;
            // The lengths expected are those of the real data: 65536 for packed.bin, 262144 for
            // noise.bin and 6 for "stored".
            EXPECT_EQ(pAsset->GetContentLength(), std::strcmp(szOther, "packed.bin") == 0 ? sPacked.size()
                                                  : std::strcmp(szOther, "noise.bin") == 0  ? sNoise.size()
                                                                                            : 6u);
            g_oZipMgr.CloseAsset(*pAsset);
        }
    }
}

// A level padded with filler deflates within the ratio check: only the cap
// keeps one entry from taking the device's memory.
TEST_F(xCZipAssetManagerTest, AnEntryInflatesToTheCapAndNoFurther)
{
    // The limit comes from the manager, so the sizes follow a change of it. The log text expected
    // below names 64 MiB and would have to be changed by hand.
    constexpr std::size_t c_uCap = std::size_t(xCZipAssetManager::c_uMaxInflatedSize);
    std::string sBig;
    sBig.reserve(c_uCap + 1);
    // The running number makes each line differ, which keeps the text from packing as tightly as
    // one repeated character would. The loop may overshoot by part of a line, and the resize after
    // it trims the text to one byte over the cap.
    for (unsigned i = 0; sBig.size() < c_uCap + 1; ++i)
        sBig += "filler line " + std::to_string(i) + "\n";
    sBig.resize(c_uCap + 1);
    // The two sizes lie on either side of the limit: exactly the cap must open, one byte more must
    // not.
    for (std::size_t const uSize : {c_uCap, c_uCap + 1})
    {
        SCOPED_TRACE(uSize);
        g_oZipMgr.CloseZipArchive();
        OpenArchive({{"Levels/House.level.xb", sBig.substr(0, uSize), true}, {"small.bin", "small", true}});
        xUInt64 uRecorded = 0;
        // The size query follows the same limit as the opening, so it already fails for the entry
        // that is one byte too large.
        EXPECT_EQ(g_oZipMgr.GetAssetSize("Levels/House.level.xb", uRecorded), uSize == c_uCap);
        testing::internal::CaptureStderr();
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead("Levels/House.level.xb");
        std::string const sLog = testing::internal::GetCapturedStderr();
        if (uSize == c_uCap)
        {
            ASSERT_NE(pAsset, nullptr) << sLog;
            EXPECT_EQ(pAsset->GetContentLength(), c_uCap);
            g_oZipMgr.CloseAsset(*pAsset);
            continue;
        }
        EXPECT_EQ(pAsset, nullptr);
        EXPECT_NE(sLog.find("inflates past the 64 MiB one entry may take: Levels/House.level.xb"), std::string::npos)
            << sLog;
        // Refusing the large entry must not spoil the archive for the others.
        xCZipAsset* const pSmall = g_oZipMgr.OpenAssetForRead("small.bin");
        ASSERT_NE(pSmall, nullptr);
        g_oZipMgr.CloseAsset(*pSmall);
    }
}

TEST_F(xCZipAssetManagerTest, ANameGivenTwiceIsItsFirstEntryEverywhere)
{
    ASSERT_TRUE(xWriteTestZip(Path("test.zip"), {{"dup.bin", "first", false},
                                                 {"dupXbin", "the second, longer", true},
                                                 {"DUP.BIN", "third", false},
                                                 {"other.bin", "o", false}}));
    // The archive writer refuses a name twice: the second one is renamed in place.
    std::string sZip = Zip();
    // The name stands in the local header and again in the central directory, so every occurrence
    // is changed. The new name has the same length, which keeps all offsets valid, and since a
    // changed name no longer matches, the search can resume at the same place.
    for (std::size_t uAt = sZip.find("dupXbin"); uAt != std::string::npos; uAt = sZip.find("dupXbin", uAt))
        sZip[uAt + 3] = '.';
    MakeFile("test.zip", sZip);
    ASSERT_TRUE(g_oZipMgr.OpenZipArchive(Path("test.zip").c_str()));

    // "DUP.BIN" is the exact spelling of the third entry, yet the first entry that matches without
    // regard to case has to win.
    for (char const* szName : {"dup.bin", "DUP.BIN", "Dup.Bin"})
    {
        xUInt64 uSize = 0;
        ASSERT_TRUE(g_oZipMgr.GetAssetSize(szName, uSize)) << szName;
        EXPECT_EQ(uSize, 5u) << szName;
        xCZipAsset* const pAsset = g_oZipMgr.OpenAssetForRead(szName);
        ASSERT_NE(pAsset, nullptr) << szName;
        EXPECT_EQ(pAsset->GetContentLength(), 5u) << szName;
        char acRead[8] = {};
        EXPECT_EQ(g_oZipMgr.Read(*pAsset, acRead, 8), 5) << szName;
        // "first" and "third" are both five bytes long, so the size alone would not tell these two
        // entries apart; the content does.
        EXPECT_STREQ(acRead, "first") << szName;
        g_oZipMgr.CloseAsset(*pAsset);
    }
    xCDirectoryContent oContent;
    g_oZipMgr.GetDirectoryFiles("", oContent);
    // The three entries appear as one, under the spelling of the first, so a listing agrees with
    // what opening the name delivers.
    EXPECT_EQ(Listed(oContent), "dup.bin=/ZZ/dup.bin other.bin=/ZZ/other.bin");
}
