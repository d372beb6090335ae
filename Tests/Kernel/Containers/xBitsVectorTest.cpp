// Tests of the bit vector's appends, reads, storage policy, copies and transfers.
#include "Common/Kernel/Containers/xBitsVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Bits 0, 1, 0, 1, 1, 0, ... from a fixed byte pattern, stored one per bool.
std::vector<bool> Model(unsigned count, unsigned seed)
{
    // The bit depends on i + seed alone, so the seed just shifts the start of the pattern:
    // Model(n, 1)[0] equals Model(n, 0)[1].
    std::vector<bool> aBits(count);
    for (unsigned i = 0; i < count; ++i)
        aBits[i] = (((i + seed) * 0x9Du + 0x35u) >> 3) & 1;
    return aBits;
}

// Puts bit i into byte i / 8 at position i % 8, lowest bit first, so the bits 1, 0, 1 become 0x05.
// The extra zero byte at the end gives data() a real byte to point at even when there are no bits.
std::vector<xUInt8> Pack(std::vector<bool> const& bits)
{
    std::vector<xUInt8> aBytes((bits.size() + 7) / 8 + 1, 0);
    for (unsigned i = 0; i < bits.size(); ++i)
        if (bits[i])
            aBytes[i / 8] |= xUInt8(1u << (i % 8));
    return aBytes;
}

// The length is asserted first, so GetBit is not asked for a bit past the end.
void ExpectBits(xCBitsVector const& oVector, std::vector<bool> const& aBits)
{
    ASSERT_EQ(oVector.GetLength(), aBits.size());
    for (unsigned i = 0; i < aBits.size(); ++i)
        ASSERT_EQ(oVector.GetBit(i), aBits[i]) << i;
}
} // namespace

TEST(xBitsVectorTest, AddAppendsWithoutChangingStoredBits)
{
    xCBitsVector oVector;
    std::vector<bool> aAll;
    // The running lengths are 3, 3, 8, 16, 29, 30, 94, 101 and 201, so parts start on byte
    // boundaries as well as inside bytes, and one append adds nothing.
    unsigned const auCounts[] = {3, 0, 5, 8, 13, 1, 64, 7, 100};
    unsigned uSeed = 0;
    for (unsigned uCount : auCounts)
    {
        std::vector<bool> const aPart = Model(uCount, ++uSeed);
        oVector.Add(Pack(aPart).data(), uCount);
        aAll.insert(aAll.end(), aPart.begin(), aPart.end());
        // Rechecking the whole vector after each append catches a write that spills into bits
        // stored earlier.
        ExpectBits(oVector, aAll);
    }
}

TEST(xBitsVectorTest, CapacityGrowsFromEightBytesByDoubling)
{
    xCBitsVector oVector;
    xUInt8 const aucBits[1] = {0x05};
    oVector.Add(aucBits, 3);
    // Three bits fit in one byte, but the smallest storage is eight.
    EXPECT_EQ(oVector.GetCapacity(), 8u);
    // 65 bits need 9 bytes, one more than the storage holds, so it doubles once.
    oVector.SetLength(65);
    EXPECT_EQ(oVector.GetCapacity(), 16u);
    // 40 bytes need two doublings, 16 to 32 to 64.
    oVector.SetLength(8 * 40);
    EXPECT_EQ(oVector.GetCapacity(), 64u);

    xCBitsVector oLarge;
    // With no storage yet there is nothing to double: the first request gets exactly its 20 bytes,
    // not 32.
    oLarge.SetLength(8 * 20);
    EXPECT_EQ(oLarge.GetCapacity(), 20u);

    // Shrinking reallocates only once half the storage is enough.
    oVector.SetLength(8 * 33);
    EXPECT_EQ(oVector.GetCapacity(), 64u);
    oVector.SetLength(8 * 32);
    EXPECT_EQ(oVector.GetCapacity(), 32u);
    // One bit would fit in far less, but the eight-byte minimum holds when shrinking too. Bit 0 of
    // the first append must survive all the reallocations.
    oVector.SetLength(1);
    EXPECT_EQ(oVector.GetCapacity(), 8u);
    EXPECT_EQ(oVector.GetBit(0), true);
    oVector.SetLength(0);
    EXPECT_EQ(oVector.GetCapacity(), 0u);
    EXPECT_EQ(oVector.GetData(), nullptr);
}

TEST(xBitsVectorTest, GetAndGetLastBits)
{
    std::vector<bool> const aBits = Model(77, 4);
    xCBitsVector oVector;
    oVector.Add(Pack(aBits).data(), 77);

    // The furthest range, 30 + 47, ends exactly at the last of the 77 bits.
    for (unsigned uFirst : {0u, 3u, 8u, 30u})
        for (unsigned uCount : {1u, 7u, 8u, 20u, 47u})
        {
            // Filled with ones so that a write beyond uCount shows: the bits from uCount up to 63
            // must still be set afterwards.
            xUInt8 aucOut[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            oVector.Get(aucOut, uFirst, uCount);
            for (unsigned i = 0; i < 64; ++i)
            {
                bool const bExpected = i < uCount ? aBits[uFirst + i] : true;
                ASSERT_EQ(((aucOut[i / 8] >> (i % 8)) & 1) != 0, bExpected) << uFirst << " " << uCount << " " << i;
            }
        }

    xUInt8 aucWhole[11] = {};
    oVector.GetLastBits(aucWhole, 77);
    std::vector<xUInt8> const aPacked = Pack(aBits);
    // Ten bytes hold the 77 bits. The three unused bits of the tenth are compared too and are zero
    // on both sides.
    for (unsigned i = 0; i < 10; ++i)
        EXPECT_EQ(aucWhole[i], aPacked[i]) << i;
    xUInt8 aucLast[1] = {};
    oVector.GetLastBits(aucLast, 5);
    // The last 5 of 77 bits start at bit 72 and arrive at bit 0 of the output.
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(((aucLast[0] >> i) & 1) != 0, aBits[72 + i]);
}

TEST(xBitsVectorTest, CopyAndTransfer)
{
    std::vector<bool> const aBits = Model(40, 9);
    xCBitsVector oSource;
    oSource.Add(Pack(aBits).data(), 40);

    xCBitsVector oCopy(oSource);
    ExpectBits(oCopy, aBits);
    EXPECT_NE(oCopy.GetData(), oSource.GetData());
    // Through a reference: the self-assignment is meant.
    xCBitsVector const& rSelf = oCopy;
    oCopy = rSelf;
    ExpectBits(oCopy, aBits);

    xCBitsVector oEmpty;
    oCopy.CopyFrom(oEmpty);
    EXPECT_EQ(oCopy.GetLength(), 0u);
    EXPECT_EQ(oCopy.GetData(), nullptr);

    xCBitsVector oTarget;
    // The target already owns storage, which the transfer has to replace.
    oTarget.SetLength(3);
    // Read before the transfer, because the source's pointer is null afterwards. Finding the same
    // address in the target shows that the buffer was handed over, not copied.
    xUInt8 const* const pStorage = oSource.GetData();
    oTarget.TransferFrom(oSource);
    EXPECT_EQ(oTarget.GetData(), pStorage);
    ExpectBits(oTarget, aBits);
    EXPECT_EQ(oSource.GetLength(), 0u);
    EXPECT_EQ(oSource.GetCapacity(), 0u);
    EXPECT_EQ(oSource.GetData(), nullptr);

    oTarget.Clear();
    EXPECT_EQ(oTarget.GetLength(), 0u);
    EXPECT_EQ(oTarget.GetCapacity(), 0u);
}
