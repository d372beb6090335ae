// Tests of the bit-range copies against a bit-by-bit model, zeroing and kind names.
#include "Common/Kernel/Memory/xMemUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace
{
bool Bit(std::vector<xUInt8> const& bytes, unsigned index)
{
    // Bits count from the lowest bit of the first byte: index 10 is bit 2 of byte 1. The copies
    // under test are held to this order.
    return (bytes[index / 8] >> (index % 8)) & 1;
}

// Patterns that make kept and written bits tell apart.
std::vector<xUInt8> Pattern(unsigned size, unsigned seed)
{
    std::vector<xUInt8> aBytes(size);
    // The multiplier is odd, so 256 consecutive bytes all differ, and a seed merely starts the
    // same sequence at another place.
    for (unsigned i = 0; i < size; ++i)
        aBytes[i] = xUInt8((i + seed) * 0x9D + 0x35);
    return aBytes;
}
} // namespace

TEST(xMemUtilsTest, CopyToABitOffsetKeepsTheSurroundingBits)
{
    // Every offset and count over three bytes and a bit, against a bit-by-bit model.
    for (unsigned uOffset = 0; uOffset < 24; ++uOffset)
        for (unsigned uCount = 0; uCount <= 40; ++uCount)
        {
            // The buffers exceed the longest case: 40 bits fit in the 48 of the source, and the
            // furthest write ends before bit 23 + 40 = 63 of the destination's 80. The bits past
            // that show whether a copy writes too far.
            std::vector<xUInt8> const aSource = Pattern(6, uCount);
            std::vector<xUInt8> const aBefore = Pattern(10, uOffset + 7);
            std::vector<xUInt8> aDestination = aBefore;
            xMemCopyBits(aDestination.data(), uOffset, aSource.data(), uCount);
            for (unsigned i = 0; i < 80; ++i)
            {
                bool const bExpected = i >= uOffset && i < uOffset + uCount ? Bit(aSource, i - uOffset) : Bit(aBefore, i);
                ASSERT_EQ(Bit(aDestination, i), bExpected) << "offset " << uOffset << " count " << uCount << " bit " << i;
            }
        }
}

TEST(xMemUtilsTest, CopyFromABitOffsetKeepsTheBitsAfterTheRange)
{
    for (unsigned uOffset = 0; uOffset < 24; ++uOffset)
        for (unsigned uCount = 0; uCount <= 40; ++uCount)
        {
            // Here the offset follows the source, which selects the overload that reads from a bit
            // offset. The furthest read ends before bit 63 of 72, and at most 40 of the
            // destination's 64 bits may change.
            std::vector<xUInt8> const aSource = Pattern(9, uOffset);
            std::vector<xUInt8> const aBefore = Pattern(8, uCount + 3);
            std::vector<xUInt8> aDestination = aBefore;
            xMemCopyBits(aDestination.data(), aSource.data(), uOffset, uCount);
            for (unsigned i = 0; i < 64; ++i)
            {
                bool const bExpected = i < uCount ? Bit(aSource, uOffset + i) : Bit(aBefore, i);
                ASSERT_EQ(Bit(aDestination, i), bExpected) << "offset " << uOffset << " count " << uCount << " bit " << i;
            }
        }
}

TEST(xMemUtilsTest, CopiesReadNoByteBeyondTheBits)
{
    // Exactly sized heap blocks: AddressSanitizer reports any read past them.
    xUInt8* const pOne = new xUInt8[1]{0xA5};
    xUInt8 aOut[2] = {0xFF, 0xFF};
    // Bits 3 to 7 of 0xA5 come down as 0x14, and the upper three bits keep their ones, giving
    // 0xF4. The range ends exactly with the byte, so fetching a following byte would read past the
    // allocation.
    xMemCopyBits(aOut, pOne, 3, 5);
    EXPECT_EQ(aOut[0], 0xE0 | (0xA5 >> 3));
    // The low five bits of 0xA5 are 00101. The lowest two, 01, land in bits 6 and 7 of the first
    // byte, giving 0x40; the other three, 001, start the second byte, giving 1.
    xMemCopyBits(aOut, 6, pOne, 5);
    EXPECT_EQ(aOut[0] & 0xC0, 0x40);
    EXPECT_EQ(aOut[1] & 0x07, 0x05 >> 2);
    delete[] pOne;

    // Five bits at bit offset 6 touch two bytes and keep their other 11 bits.
    xUInt8 aTwo[2] = {0xFF, 0xFF};
    xUInt8 const ucBits = 0x00;
    xMemCopyBits(aTwo, 6, &ucBits, 5);
    EXPECT_EQ(aTwo[0], 0x3F);
    EXPECT_EQ(aTwo[1], 0xF8);
}

TEST(xMemUtilsTest, ShiftDownInPlace)
{
    std::vector<xUInt8> aBytes = Pattern(8, 1);
    std::vector<xUInt8> const aBefore = aBytes;
    // Source and destination are the same buffer, so each byte must be read before the copy
    // overwrites it. The result is compared with the saved original: bit 0 must equal the old bit
    // 5, bit 49 the old bit 54.
    xMemCopyBits(aBytes.data(), aBytes.data(), 5, 50);
    for (unsigned i = 0; i < 50; ++i)
        ASSERT_EQ(Bit(aBytes, i), Bit(aBefore, i + 5)) << i;
}

TEST(xMemUtilsTest, ZeroAndNames)
{
    xUInt8 aBytes[4] = {1, 2, 3, 4};
    xMemZero(aBytes + 1, 2);
    EXPECT_EQ(aBytes[0], 1);
    EXPECT_EQ(aBytes[1], 0);
    EXPECT_EQ(aBytes[2], 0);
    EXPECT_EQ(aBytes[3], 4);
    // A null pointer is accepted when the count is zero.
    xMemZero(nullptr, 0);

    EXPECT_TRUE(xEContainer::GetName(xEContainer::Vector).Equals("Vector"));
    EXPECT_TRUE(xEContainer::GetName(xEContainer::Map).Equals("Map"));
    EXPECT_TRUE(xEContainer::GetName(xEContainer::FreeList).Equals("Free-list"));
    EXPECT_TRUE(xEContainer::GetName(xEContainer::String).Equals("String"));
    // The value 7 gets the same name as Vector, so a caller receives a usable string here too.
    EXPECT_TRUE(xEContainer::GetName(xEContainer::Type(7)).Equals("Vector"));
    EXPECT_TRUE(xEContainer::GetName(xEContainer::Map).IsConst());
    EXPECT_TRUE(xEAllocator::GetName(xEAllocator::Allocator).Equals("Allocator"));
    EXPECT_TRUE(xEAllocator::GetName(xEAllocator::Basic).Equals("Basic"));
    EXPECT_TRUE(xEAllocator::GetName(xEAllocator::Stack).Equals("Stack"));

    void* const pBlock = _xCrtMalloc(16);
    ASSERT_NE(pBlock, nullptr);
    _xCrtFree(pBlock);
    xMemory::Check();
    EXPECT_EQ(_xGlLogIfError(0x500), 0u);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The heap test depends on how glibc's malloc keeps freed memory. The sanitisers bring their own
// allocator, so it is skipped under them.
#define X_TEST_GLIBC_HEAP 1
#else
#define X_TEST_GLIBC_HEAP 0
#endif

#if X_TEST_GLIBC_HEAP
namespace
{
// The process's resident pages, in bytes.
long long ResidentBytes()
{
    long long iPages = 0, iResident = 0;
    FILE* const pFile = std::fopen("/proc/self/statm", "r");
    if (pFile == nullptr)
        return -1;
    // The first field, the total size, is read only to reach the second, the resident pages.
    // Failure to open or parse gives -1, which the caller's check that iBefore is positive turns
    // into a test failure.
    int const iRead = std::fscanf(pFile, "%lld %lld", &iPages, &iResident);
    std::fclose(pFile);
    return iRead == 2 ? iResident * sysconf(_SC_PAGESIZE) : -1;
}
} // namespace
#endif

TEST(xMemUtilsTest, FreeSystemHeapGoesBackToTheSystem)
{
#if !X_TEST_GLIBC_HEAP
    GTEST_SKIP() << "the system heap is not glibc's here";
#else
    // 32 MiB in small blocks, then a block above them that keeps the heap's
    // top in place: freed, the small ones stay resident inside the heap.
    std::vector<void*> vBlocks;
    for (int i = 0; i < 32 * 1024; ++i)
    {
        vBlocks.push_back(std::malloc(1000));
        ASSERT_NE(vBlocks.back(), nullptr);
        // Writing to the blocks makes the system back them with real pages; untouched memory would
        // not count as resident and there would be nothing to give back.
        std::memset(vBlocks.back(), 0x5a, 1000);
    }
    void* const pTop = std::malloc(1000);
    ASSERT_NE(pTop, nullptr);
    for (void* pBlock : vBlocks)
        std::free(pBlock);
    // Measured after the blocks are freed, so the difference shows what ReturnFreeSystemHeap
    // releases and not what free had already returned.
    long long const iBefore = ResidentBytes();
    xMemory::ReturnFreeSystemHeap();
    long long const iAfter = ResidentBytes();
    ASSERT_GT(iBefore, 0);
    // The blocks add up to 32768 * 1000 bytes, about 31 MiB. Asking for more than 16 MiB back
    // leaves room for pages that cannot be released and for other changes in the process.
    EXPECT_GT(iBefore - iAfter, 16ll << 20) << iBefore << " -> " << iAfter;
    std::free(pTop);
#endif
}
