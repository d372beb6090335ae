// Place holders: a value moving between the in-place area and basic blocks, and raw object storage.
#include "Common/Kernel/Memory/xPlaceHolder.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A holder with a 16-byte in-place area aligned to 8.
class xCPlaceHolderTest : public testing::Test
{
protected:
    // Gives back a block that a test leaves behind, so a test may end with its value outside the
    // area.
    void TearDown() override { m_oHolder._Release(m_uArea.m_uPlace); }

    void Resize(xUInt32 size, xUInt32 alignment) { m_oHolder._Resize({size, alignment}, c_oInPlace, m_uArea.m_uPlace); }
    bool IsInPlace() const { return m_oHolder.IsInPlace(m_uArea.m_uPlace); }
    // The record shares its bytes with the in-place value, so it can be read only while the value
    // is in a block.
    xCSizeAlign Recorded() const { return m_uArea.m_uPlace.m_oBlock; }

    static constexpr xCSizeAlign c_oInPlace = {16, 8};
    union
    {
        _xCDynamicPlaceHolder::_xUPlace m_uPlace;
        alignas(8) xByte m_abBytes[16];
    } m_uArea;
    // Declared after the area because its constructor is handed a place inside it, and members are
    // built in declaration order.
    _xCDynamicPlaceHolder m_oHolder{m_uArea.m_uPlace};
};
} // namespace

TEST_F(xCPlaceHolderTest, SmallValuesStayInPlace)
{
    EXPECT_TRUE(IsInPlace());
    EXPECT_EQ(m_oHolder.GetStorage(), m_uArea.m_abBytes);
    // Exactly the capacity in both size and alignment still counts as fitting; 17 bytes in the
    // next test is the first size that does not.
    Resize(16, 8);
    EXPECT_TRUE(IsInPlace());
    Resize(4, 1);
    EXPECT_TRUE(IsInPlace());
}

TEST_F(xCPlaceHolderTest, LargerValuesMoveToABlockAndBack)
{
    Resize(17, 8);
    ASSERT_FALSE(IsInPlace());
    EXPECT_EQ(Recorded().m_uSize, 17u);
    EXPECT_EQ(Recorded().m_uAlignment, 8u);
    EXPECT_EQ(xCBasicAllocator::GetBlockSize(m_oHolder.GetStorage()), 17u);

    // Growing with no stricter alignment keeps the content.
    std::memcpy(m_oHolder.GetStorage(), "0123456789abcdef", 17);
    // The weaker alignment of 4 does not lower the record, which stays at 8 while the size grows
    // from 17 to 4000.
    Resize(4000, 4);
    EXPECT_STREQ(reinterpret_cast<char*>(m_oHolder.GetStorage()), "0123456789abcdef");
    EXPECT_EQ(Recorded().m_uSize, 4000u);
    EXPECT_EQ(Recorded().m_uAlignment, 8u);
    std::memset(m_oHolder.GetStorage(), 1, 4000);

    // Shrinking above the in-place capacity keeps the block.
    xByte* const pBlock = m_oHolder.GetStorage();
    // 100 bytes are too many for the 16 in place but fit the block, so the record keeps telling
    // the block's 4000 and not the 100 asked for.
    Resize(100, 8);
    EXPECT_EQ(m_oHolder.GetStorage(), pBlock);
    EXPECT_EQ(Recorded().m_uSize, 4000u);

    // A stricter alignment takes a fresh block.
    Resize(50, 256);
    EXPECT_EQ(reinterpret_cast<xUIntPtr>(m_oHolder.GetStorage()) % 256, 0u);
    EXPECT_EQ(Recorded().m_uSize, 50u);
    EXPECT_EQ(Recorded().m_uAlignment, 256u);

    // Fitting again gives the block back (the leak check sees it).
    Resize(8, 8);
    EXPECT_TRUE(IsInPlace());
}

TEST_F(xCPlaceHolderTest, AStricterAlignmentThanInPlaceTakesABlock)
{
    // The size alone would fit, 8 of 16 bytes, but the area only promises an alignment of 8.
    Resize(8, 16);
    EXPECT_FALSE(IsInPlace());
    EXPECT_EQ(reinterpret_cast<xUIntPtr>(m_oHolder.GetStorage()) % 16, 0u);
}

TEST(xPlaceHolderTest, PointerSizeAlignIsThatOfAPointer)
{
    EXPECT_EQ(c_oPointerSizeAlign.m_uSize, sizeof(void*));
    EXPECT_EQ(c_oPointerSizeAlign.m_uAlignment, alignof(void*));
}

TEST(xPlaceHolderTest, ObjectPlaceHolderLeavesConstructionToItsOwner)
{
    struct alignas(32) xSTracked
    {
        // The count lives outside the object, so it can still be read after the object is gone.
        xSTracked(int& count) : m_piCount(&count) { ++count; }
        ~xSTracked() { --*m_piCount; }
        int* m_piCount;
        char m_acData[40];
    };
    // The pointer and the 40 characters round up to 64 bytes at alignment 32; the holder must add
    // nothing to that, not even a flag telling whether an object is inside.
    static_assert(sizeof(xCTObjectPlaceHolder<xSTracked>) == sizeof(xSTracked));
    static_assert(alignof(xCTObjectPlaceHolder<xSTracked>) == alignof(xSTracked));

    int iCount = 0;
    {
        xCTObjectPlaceHolder<xSTracked> oHolder;
        EXPECT_EQ(iCount, 0);
        ::new (oHolder.GetStorage()) xSTracked(iCount);
        EXPECT_EQ(iCount, 1);
        EXPECT_EQ(oHolder.Get()->m_piCount, &iCount);
        // The holder runs no destructor, so its user must. Without this call the count would stay
        // at 1, and if the holder destroyed the object as well it would end at -1.
        oHolder.Get()->~xSTracked();
    }
    EXPECT_EQ(iCount, 0);
}
