// The file streams: opening and closing, guards, line reading over the file
// layer, block reads from every back end and memory-stream transfers.
#include "Common/Kernel/Streams/xFileBinaryStream.h"
#include "Common/Kernel/Streams/xFileTextStream.h"

#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Kernel/Files/xZipAssetManager.h"
#include "Tests/Support/xTestFolder.h"

#include <zip.h>

#include <string>
#include <vector>

namespace
{
// Adds short ways to name files in the test folder and to drain a text stream into a list that one
// comparison can check.
class xFileStreamTest : public xCTestFolder
{
protected:
    // Paths as views that live as long as the test.
    xCTStr<char> P(std::string const& name)
    {
        m_oPaths.push_back(Path(name));
        return xCTStr<char>(m_oPaths.back().c_str());
    }
    // Each entry is the returned length, a colon and the text, so "0:" is an empty line and an
    // entry starting with -1 is a failed read. The failed read is recorded before the loop ends.
    std::vector<std::string> ReadLines(xCFileTextStream& stream, unsigned size = 64)
    {
        std::vector<std::string> oLines;
        std::vector<char> oBuffer(size);
        while (!stream.IsEof())
        {
            xInt32 const iLength = stream.ReadLine(oBuffer.data(), size);
            oLines.push_back(std::to_string(iLength) + ":" + oBuffer.data());
            // A failed read need not bring the stream to its end, so waiting for IsEof alone could
            // loop on.
            if (iLength < 0)
                break;
        }
        return oLines;
    }

    std::vector<std::string> m_oPaths;
};

using xCLines = std::vector<std::string>;
} // namespace

TEST_F(xFileStreamTest, EmptyLinesAndTheEndOfTheDataReadAsZero)
{
    MakeFile("a.txt", "a\n\nb");
    MakeFile("crlf.txt", "ab\r\ncd\r\n");
    xCFileTextStream oStream;
    ASSERT_TRUE(oStream.OpenAsRead(P("a.txt")));
    EXPECT_EQ(ReadLines(oStream), (xCLines{"1:a", "0:", "1:b"}));
    char acLine[8] = "#";
    // At the end of the data ReadLine gives 0 and an empty text, just as for an empty line. Only
    // IsEof tells the two apart.
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), 0);
    EXPECT_STREQ(acLine, "");
    EXPECT_TRUE(oStream.IsEof());

    ASSERT_TRUE(oStream.OpenAsRead(P("crlf.txt")));
    // Both characters of the line end are removed. The end of a device file is noticed only by
    // reading past the last line, which adds the closing "0:".
    EXPECT_EQ(ReadLines(oStream), (xCLines{"2:ab", "2:cd", "0:"}));
}

TEST_F(xFileStreamTest, ALineNeedsRoomForItsLineEnd)
{
    MakeFile("long.txt", "abcdefghij\nabc\n");
    xCFileTextStream oStream;
    ASSERT_TRUE(oStream.OpenAsRead(P("long.txt")));
    char acLine[4];
    // Four bytes take "abc" and the terminator. The line end was not reached, so the result is -1,
    // though the part that did fit is in the buffer.
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), -1);
    EXPECT_STREQ(acLine, "abc");
    EXPECT_EQ(oStream.ReadLine(acLine, 0), 0);
    // Opening a stream that is already open starts again at the first line, so no Close is needed
    // in between.
    ASSERT_TRUE(oStream.OpenAsRead(P("long.txt")));
    char acWide[12];
    // Ten letters, the line feed and the terminator fill the 12 bytes exactly; the returned length
    // leaves the line feed out.
    EXPECT_EQ(oStream.ReadLine(acWide, sizeof(acWide)), 10);
    // The text "abc" and its terminator would fit into 4 bytes, but the line feed needs a fifth,
    // so this is a failure.
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), -1);
}

TEST_F(xFileStreamTest, TextWritesGoToDeviceFilesOpenForWriting)
{
    xCFileTextStream oStream;
    char acLine[8];
    EXPECT_FALSE(oStream.PrintF("%d", 1));
    EXPECT_FALSE(oStream.WriteLine("x"_xs));
    EXPECT_EQ(oStream.ReadLine(acLine, sizeof(acLine)), -1);
    // A closed stream counts as being at its end, so a loop that runs until IsEof also stops when
    // nothing is open.
    EXPECT_TRUE(oStream.IsEof());
    int iValue = 0;
    EXPECT_FALSE(oStream.ReadHexValue(iValue));

    ASSERT_TRUE(oStream.OpenAsWriteCreate(P("out.txt")));
    EXPECT_TRUE(oStream.IsOpenAsWrite());
    EXPECT_FALSE(oStream.IsOpenAsRead());
    EXPECT_TRUE(oStream.WriteLine("first"_xs));
    EXPECT_TRUE(oStream.PrintF("%02x%s", 0x1f, "zz\n"));
    // A print that produces no characters returns false, so the result does not by itself mean a
    // broken file.
    EXPECT_FALSE(oStream.PrintF("%s", ""));
    // A default-constructed text writes just the line end, which is the empty third line in the
    // content below.
    EXPECT_TRUE(oStream.WriteLine(xCTStr<char>()));
    oStream.Close();
    EXPECT_FALSE(oStream.IsOpen());
    EXPECT_EQ(ReadFile("out.txt"), "first\n1fzz\n\n");

    ASSERT_TRUE(oStream.OpenAsRead(P("out.txt")));
    EXPECT_TRUE(oStream.IsOpenAsRead());
    EXPECT_FALSE(oStream.IsOpenAsWrite());
    EXPECT_FALSE(oStream.PrintF("%d", 1));
    EXPECT_FALSE(oStream.WriteLine("x"_xs));
    // Skips "first", so that the hex read starts at "1fzz".
    oStream.ReadLine(acLine, sizeof(acLine));
    // The scan takes 1f and stops at the z, which is no hex digit. That z stays next in the
    // stream, so the second hex read has nothing to take and fails.
    EXPECT_TRUE(oStream.ReadHexValue(iValue));
    EXPECT_EQ(iValue, 0x1f);
    EXPECT_FALSE(oStream.ReadHexValue(iValue));
}

TEST_F(xFileStreamTest, AFailedOpenLeavesTheStreamClosed)
{
    MakeFile("a.txt", "a");
    xCFileTextStream oText;
    ASSERT_TRUE(oText.OpenAsRead(P("a.txt")));
    EXPECT_FALSE(oText.OpenAsRead(P("missing.txt")));
    // The file opened first is closed even though the second open failed: unlike the ini reader, a
    // stream does not keep its earlier file.
    EXPECT_FALSE(oText.IsOpen());
    // The folder in the path does not exist, and opening for writing does not create it.
    EXPECT_FALSE(oText.OpenAsWriteCreate(P("missing/b.txt")));
    xCFileBinaryStream oBinary;
    EXPECT_FALSE(oBinary.OpenAsRead(P("missing.bin")));
    EXPECT_FALSE(oBinary.IsOpen());
    // Without an open file the size is the largest 32-bit value, so a caller has to check for it
    // before using the size for a buffer.
    EXPECT_EQ(oBinary.GetFileSize(), 0xFFFFFFFFu);
}

TEST_F(xFileStreamTest, GuardsCloseTheirStreamAtTheEndOfTheScope)
{
    MakeFile("a.txt", "a");
    xCFileTextStream oText;
    xCFileBinaryStream oBinary;
    {
        // The guards are declared after the streams and are therefore destroyed before them, while
        // the streams they refer to still exist.
        xCFileTextStreamGuard oTextGuard;
        xCFileBinaryStreamGuard oBinaryGuard;
        // Never gets a stream, so leaving the scope must also work for an empty guard.
        xCFileBinaryStreamGuard oUnused;
        // Only a successful open hands the stream to the guard, so the same guard can be used for
        // the next attempt.
        EXPECT_FALSE(oText.OpenAsRead(P("missing.txt"), oTextGuard));
        EXPECT_EQ(oTextGuard.GetStream(), nullptr);
        ASSERT_TRUE(oText.OpenAsRead(P("a.txt"), oTextGuard));
        ASSERT_TRUE(oBinary.OpenAsWriteCreate(P("b.bin"), oBinaryGuard));
        EXPECT_EQ(oTextGuard.GetStream(), &oText);
        EXPECT_EQ(oBinary.Write("xyz", 3), 3);
        EXPECT_TRUE(oText.IsOpen());
    }
    EXPECT_FALSE(oText.IsOpen());
    EXPECT_FALSE(oBinary.IsOpen());
    // Closing through the guard brings the buffered bytes to the device, so the content can be
    // checked only after the scope.
    EXPECT_EQ(ReadFile("b.bin"), "xyz");
    {
        // A stream closed early is left alone.
        xCFileTextStreamGuard oGuard;
        ASSERT_TRUE(oText.OpenAsRead(P("a.txt"), oGuard));
        oText.Close();
    }
}

TEST_F(xFileStreamTest, BinaryWritesAreWholeOrFailed)
{
    xCFileBinaryStream oStream;
    EXPECT_EQ(oStream.Write("a", 1), -1);
    // Writing nothing succeeds even on a closed stream, whereas a single byte gives -1.
    EXPECT_EQ(oStream.Write("a", 0), 0);
    ASSERT_TRUE(oStream.OpenAsWriteCreate(P("out.bin")));
    EXPECT_EQ(oStream.Write("a", 0), 0);
    EXPECT_EQ(oStream.Write("a\0b", 3), 3);
    oStream.Close();
    // The expected text needs its length spelled out, since a plain literal would end at the zero
    // byte in the middle.
    EXPECT_EQ(ReadFile("out.bin"), std::string("a\0b", 3));

    // A block larger than the standard I/O buffer reaches the device at once.
    ASSERT_TRUE(oStream.OpenAsWriteCreate("/dev/full"_xs));
    // On Linux /dev/full can be opened for writing but refuses the data as if the disk were full.
    // A small block could rest in the buffer and seem written until the close, hence the whole
    // mebibyte.
    std::vector<char> oBlock(1 << 20, 'x');
    EXPECT_EQ(oStream.Write(oBlock.data(), unsigned(oBlock.size())), -1);
}

TEST_F(xFileStreamTest, DeviceFileReadsDeliverEveryByteOrFail)
{
    MakeFile("d.bin", "12345");
    xCFileBinaryStream oStream;
    char acBytes[8] = {};
    EXPECT_TRUE(oStream.Read(acBytes, 0));
    EXPECT_FALSE(oStream.Read(acBytes, 1));
    ASSERT_TRUE(oStream.OpenAsRead(P("d.bin")));
    EXPECT_EQ(oStream.GetFileSize(), 5u);
    EXPECT_TRUE(oStream.Read(acBytes, 2));
    // Three bytes are left and four are asked for. The failed read uses up those three and leaves
    // the stream at its end, so it has to go back to the beginning before it can read again.
    EXPECT_FALSE(oStream.Read(acBytes, 4));
    EXPECT_TRUE(oStream.Eof());
    oStream.SeekToBeginning();
    EXPECT_FALSE(oStream.Eof());
    EXPECT_TRUE(oStream.Read(acBytes, 5));
    EXPECT_EQ(std::string(acBytes, 5), "12345");
}

TEST_F(xFileStreamTest, ZipEntriesReadLikeDeviceFiles)
{
    std::string const sZip = Path("master.zip");
    std::string const sText = "one\ntwo\n";
    std::string const sBytes(3000, 'q');
    int iError = 0;
    zip_t* const pZip = zip_open(sZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &iError);
    ASSERT_NE(pZip, nullptr);
    // As the source refers to sText without copying it, both texts must outlive the zip_close
    // below.
    ASSERT_GE(zip_file_add(pZip, "t.txt", zip_source_buffer(pZip, sText.data(), sText.size(), 0), 0), 0);
    ASSERT_GE(zip_file_add(pZip, "b.bin", zip_source_buffer(pZip, sBytes.data(), sBytes.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(pZip), 0);
    ASSERT_TRUE(g_oZipMgr.OpenZipArchive(sZip.c_str()));

    xCFileTextStream oText;
    ASSERT_TRUE(oText.OpenAsRead("/ZZ/t.txt"_xs));
    // An entry is at its end as soon as its last byte is read.
    EXPECT_EQ(ReadLines(oText), (xCLines{"3:one", "3:two"}));
    int iValue = 0;
    EXPECT_FALSE(oText.ReadHexValue(iValue));
    // A write open of an entry gives a read-only handle.
    ASSERT_TRUE(oText.OpenAsWriteCreate("/ZZ/t.txt"_xs));
    // The open for writing succeeded, so only the failed writes show that an entry cannot be
    // changed.
    EXPECT_FALSE(oText.PrintF("%d", 1));
    EXPECT_FALSE(oText.WriteLine("x"_xs));
    oText.Close();

    xCFileBinaryStream oBinary;
    ASSERT_TRUE(oBinary.OpenAsRead("/ZZ/b.bin"_xs));
    EXPECT_EQ(oBinary.GetFileSize(), 3000u);
    std::vector<char> oBuffer(4000);
    // Leaves 10 of the 3000 bytes, fewer than the 20 asked for next.
    EXPECT_TRUE(oBinary.Read(oBuffer.data(), 2990));
    // Fewer bytes than asked remain: the block cannot be had.
    EXPECT_FALSE(oBinary.Read(oBuffer.data(), 20));
    EXPECT_TRUE(oBinary.Eof());
    oBinary.SeekToBeginning();
    EXPECT_TRUE(oBinary.Read(oBuffer.data(), 3000));
    EXPECT_EQ(std::string(oBuffer.data(), 3000), sBytes);

    xCMemoryBinaryStream oMemory;
    oBinary.SeekToBeginning();
    EXPECT_TRUE(oBinary.ReadFileContentToMemoryStream(oMemory, true));
    EXPECT_EQ(oMemory.GetContent().GetCount(), 3000u);
    oBinary.Close();
    EXPECT_EQ(g_oZipMgr.GetOpenAssetsCount(), 0u);
    g_oZipMgr.CloseZipArchive();
}

TEST_F(xFileStreamTest, FilesMoveToAndFromMemoryStreams)
{
    MakeFile("three.bin", "abc");
    MakeFile("empty.bin", "");
    xCMemoryBinaryStream oMemory;
    oMemory.Write("12345", 5);
    // Moves the read position away from the start, so that the append below can show that it
    // leaves the position alone.
    oMemory.Seek(2);

    xCFileBinaryStream oFile;
    EXPECT_FALSE(oFile.ReadFileContentToMemoryStream(oMemory, false));
    ASSERT_TRUE(oFile.OpenAsRead(P("three.bin")));
    // With false the file content goes behind what is there: 5 bytes and 3 more make 8, and the
    // read position stays at 2.
    EXPECT_TRUE(oFile.ReadFileContentToMemoryStream(oMemory, false));
    ASSERT_EQ(oMemory.GetContent().GetCount(), 8u);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(oMemory.GetContent().GetData()), 8), "12345abc");
    EXPECT_EQ(oMemory.GetReadPosition(), 2u);

    // The file is at its end now: the one read fails.
    EXPECT_FALSE(oFile.ReadFileContentToMemoryStream(oMemory, true));
    oFile.SeekToBeginning();
    // With true the content is replaced, so "12345abc" becomes just "abc".
    EXPECT_TRUE(oFile.ReadFileContentToMemoryStream(oMemory, true));
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(oMemory.GetContent().GetData()), oMemory.GetContent().GetCount()), "abc");

    ASSERT_TRUE(oFile.OpenAsRead(P("empty.bin")));
    // An empty file is no failure: appending it changes nothing, and replacing with it empties the
    // stream, frees its buffer and resets the read position.
    EXPECT_TRUE(oFile.ReadFileContentToMemoryStream(oMemory, false));
    EXPECT_EQ(oMemory.GetContent().GetCount(), 3u);
    EXPECT_TRUE(oFile.ReadFileContentToMemoryStream(oMemory, true));
    EXPECT_EQ(oMemory.GetContent().GetCapacity(), 0u);
    EXPECT_EQ(oMemory.GetReadPosition(), 0u);

    oMemory.Write("xyz", 3);
    ASSERT_TRUE(oFile.OpenAsWriteCreate(P("copy.bin")));
    EXPECT_EQ(oFile.WriteMemoryStreamContentToFile(oMemory), 3);
    // The close has to come before the check, as written bytes may still be in the buffer.
    oFile.Close();
    EXPECT_EQ(ReadFile("copy.bin"), "xyz");
}

TEST_F(xFileStreamTest, TextCopiesRunBetweenFileAndMemory)
{
    MakeFile("in.txt", "a\n\nb\n");
    xCFileTextStream oIn;
    ASSERT_TRUE(oIn.OpenAsRead(P("in.txt")));
    xCMemoryTextStream oMemory;
    EXPECT_TRUE(oMemory.ReadFromStream(oIn));
    // The file stream reports the empty line and the end of the data as empty lines.
    EXPECT_STREQ(oMemory.GetContent().Sz(), "a\n\nb\n\n");

    xCFileTextStream oOut;
    ASSERT_TRUE(oOut.OpenAsWriteCreate(P("out.txt")));
    // Empty lines are left out on the way to the file, so "a\n\nb\n\n" comes out as "a\nb\n" and
    // the copy is not identical to in.txt.
    EXPECT_TRUE(oMemory.WriteToStream(oOut));
    oOut.Close();
    EXPECT_EQ(ReadFile("out.txt"), "a\nb\n");
}
