// The memory binary stream: appending writes, whole-block reads, seeks and the
// empty buffer.
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Returns a filled stream whose read position is still at 0, because writing does not move it.
xCMemoryBinaryStream Stream(unsigned char const* bytes, unsigned count)
{
    xCMemoryBinaryStream oStream;
    oStream.Write(bytes, count);
    return oStream;
}

// Each value is its index plus one, so a byte that was read also tells where it came from.
unsigned char const c_aucFive[5] = {1, 2, 3, 4, 5};
} // namespace

TEST(xMemoryBinaryStreamTest, WritesAppendWithoutMovingTheReadPosition)
{
    xCMemoryBinaryStream oStream;
    EXPECT_EQ(oStream.Write(c_aucFive, 0), 0);
    EXPECT_TRUE(oStream.Eof());
    EXPECT_EQ(oStream.Write(c_aucFive, 3), 3);
    unsigned char aucRead[2] = {};
    EXPECT_TRUE(oStream.Read(aucRead, 2));
    // Two bytes have been read by now. The write still goes to the end and not to the read
    // position, so the content is whole again and the position stays at 2.
    EXPECT_EQ(oStream.Write(c_aucFive + 3, 2), 2);
    EXPECT_EQ(oStream.GetReadPosition(), 2u);
    ASSERT_EQ(oStream.GetContent().GetCount(), 5u);
    EXPECT_EQ(std::memcmp(oStream.GetContent().GetData(), c_aucFive, 5), 0);
}

TEST(xMemoryBinaryStreamTest, ReadsDeliverWholeBlocksOrNothing)
{
    xCMemoryBinaryStream oStream = Stream(c_aucFive, 5);
    unsigned char aucRead[8] = {};
    EXPECT_TRUE(oStream.Read(aucRead, 0));
    EXPECT_TRUE(oStream.Read(aucRead, 3));
    EXPECT_EQ(aucRead[2], 3);
    // Two bytes are left and three are asked for. The position stays at 3, so a smaller read can
    // still fetch the rest; a file stream would have run to its end instead.
    EXPECT_FALSE(oStream.Read(aucRead, 3));
    EXPECT_EQ(oStream.GetReadPosition(), 3u);
    EXPECT_TRUE(oStream.Read(aucRead, 2));
    EXPECT_EQ(aucRead[1], 5);
    EXPECT_TRUE(oStream.Eof());
    // At the end even an empty read fails.
    EXPECT_FALSE(oStream.Read(aucRead, 0));
    oStream.SeekToBeginning();
    EXPECT_FALSE(oStream.Eof());
    EXPECT_TRUE(oStream.Read(aucRead, 5));
}

TEST(xMemoryBinaryStreamTest, SeeksStayInsideTheContent)
{
    xCMemoryBinaryStream oStream = Stream(c_aucFive, 5);
    // Offsets count from the current position, and a refused seek leaves it unchanged. From 3, -3
    // reaches 0 but -4 would pass the start. The offset of 2^40 would become 0 if cut to 32 bits
    // and then wrongly succeed. From the end at 5 even offsets of 0 and -1 are refused.
    struct
    {
        xUInt32 m_uFrom;
        xInt64 m_iOffset;
        bool m_bOk;
        xUInt32 m_uTo;
    } const aCases[] = {
        {0, -1, false, 0}, {0, 0, true, 0}, {0, 5, true, 5}, {0, 6, false, 0},
        {3, -3, true, 0},  {3, -4, false, 3}, {2, xInt64(1) << 40, false, 2}, {5, 0, false, 5}, {5, -1, false, 5},
    };
    for (auto const& oCase : aCases)
    {
        // Seeking back from the end fails, so after a case that finished at 5 only SeekToBeginning
        // can bring the stream to the next start.
        oStream.SeekToBeginning();
        ASSERT_TRUE(oStream.Seek(oCase.m_uFrom));
        EXPECT_EQ(oStream.Seek(oCase.m_iOffset), oCase.m_bOk) << oCase.m_uFrom << " " << oCase.m_iOffset;
        EXPECT_EQ(oStream.GetReadPosition(), oCase.m_uTo) << oCase.m_uFrom << " " << oCase.m_iOffset;
    }
}

TEST(xMemoryBinaryStreamTest, TheContentAtTheReadPositionIsAView)
{
    xCMemoryBinaryStream oStream = Stream(c_aucFive, 5);
    oStream.Seek(3);
    xCTBuffer<unsigned char> const oRest = oStream.GetContentAtReadPosition();
    ASSERT_EQ(oRest.GetCount(), 2u);
    EXPECT_EQ(oRest[0], 4);
    // From 3 this reaches 5, the end, where the view has no bytes and a null pointer.
    oStream.Seek(2);
    EXPECT_TRUE(oStream.GetContentAtReadPosition().IsEmpty());
    EXPECT_EQ(oStream.GetContentAtReadPosition().GetData(), nullptr);
}

TEST(xMemoryBinaryStreamTest, AnEmptyBufferHasExactlyTheAskedSize)
{
    xCMemoryBinaryStream oStream = Stream(c_aucFive, 5);
    oStream.Seek(4);
    // Growing from 5 to 7 keeps the five old bytes and sets the two new ones to zero, so the
    // buffer is not cleared as a whole. The read position goes back to 0.
    unsigned char* pData = oStream.SetEmptyBuffer(7);
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(oStream.GetReadPosition(), 0u);
    EXPECT_EQ(oStream.GetContent().GetCount(), 7u);
    EXPECT_EQ(pData[4], 5);
    EXPECT_EQ(pData[5], 0);
    EXPECT_EQ(pData[6], 0);

    // The pointer is taken again because a new size can move the buffer. Shrinking gives up the
    // spare room, so the capacity is exactly 2.
    pData = oStream.SetEmptyBuffer(2);
    EXPECT_EQ(oStream.GetContent().GetCapacity(), 2u);
    EXPECT_EQ(pData[1], 2);

    // A size of zero frees the buffer and returns null, so callers must not write through the
    // result without checking the size.
    EXPECT_EQ(oStream.SetEmptyBuffer(0), nullptr);
    EXPECT_EQ(oStream.GetContent().GetCapacity(), 0u);
    EXPECT_TRUE(oStream.Eof());
}
