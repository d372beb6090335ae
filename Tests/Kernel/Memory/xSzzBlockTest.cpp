/*
 * Checks a block of strings laid end to end, each with its own zero, and one more zero closing the
 * whole. The tests append single strings, part of a buffer and whole blocks, then compare every
 * character through Whole, zeros included. Appending has to overwrite the old closing zero and
 * write a new one behind the added text.
 */
#include "Common/Kernel/Memory/xSzzBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
template <class T>
std::basic_string<T> Whole(xCTSzzBlock<T> const& block)
{
    // The length must be given, since a string built from the pointer alone would stop at the
    // first zero.
    return std::basic_string<T>(block.Szz(), xCTSzzBlock<T>::ComputeBlockLength(block.Szz()));
}
} // namespace

TEST(xSzzBlockTest, EmptyBlockIsTwoZeros)
{
    xCTSzzBlock<char> oBlock;
    EXPECT_TRUE(oBlock.IsEmpty());
    EXPECT_EQ(oBlock.Szz(), xCTSzzBlock<char>::_GetEmptyString());
    EXPECT_EQ(Whole(oBlock), std::string("\0\0", 2));
    // The length counts characters, not bytes.
    EXPECT_EQ(xCTSzzBlock<wchar_t>::ComputeBlockLength(xCTSzzBlock<wchar_t>::_GetEmptyString()), 2u);
}

TEST(xSzzBlockTest, InsertLastStringAppendsBeforeTheClosingZero)
{
    xCTSzzBlock<char> oBlock;
    oBlock.InsertLastString(xCTStr<char>("ab"));
    EXPECT_EQ(Whole(oBlock), std::string("ab\0\0", 4));
    oBlock.InsertLastString(xCTStr<char>("c"));
    EXPECT_EQ(Whole(oBlock), std::string("ab\0c\0\0", 6));
    EXPECT_EQ(xCTSzzBlock<char>::ComputeBlockLength(oBlock.Szz()), 6u);
    // A view that stops before its text's end adds its own characters only.
    oBlock._InsertLastBuffer("defgh", 2);
    EXPECT_EQ(Whole(oBlock), std::string("ab\0c\0de\0\0", 9));

    xCTSzzBlock<wchar_t> oWide;
    oWide.InsertLastString(xCTStr<wchar_t>(L"x"));
    oWide.InsertLastString(xCTStr<wchar_t>(L"yz"));
    EXPECT_EQ(Whole(oWide), std::wstring(L"x\0yz\0\0", 6));
}

TEST(xSzzBlockTest, CopyAndInsertBlocks)
{
    // The literal's own hidden zero closes the block.
    char const acSource[] = "one\0two\0";
    xCTSzzBlock<char> oBlock;
    oBlock.InsertLastBlock(acSource);
    EXPECT_EQ(Whole(oBlock), std::string("one\0two\0\0", 9));
    oBlock.InsertLastBlock("three\0");
    EXPECT_EQ(Whole(oBlock), std::string("one\0two\0three\0\0", 15));
    // An empty block adds nothing.
    oBlock.InsertLastBlock(xCTSzzBlock<char>::_GetEmptyString());
    EXPECT_EQ(xCTSzzBlock<char>::ComputeBlockLength(oBlock.Szz()), 15u);
    // Its own texts, appended to itself.
    oBlock.InsertLastBlock(oBlock.Szz());
    // Source and target are the same: 14 characters of texts twice, plus one closing zero, make
    // 29.
    EXPECT_EQ(Whole(oBlock), std::string("one\0two\0three\0one\0two\0three\0\0", 29));

    xCTSzzBlock<char> oCopy;
    oCopy.InsertLastString(xCTStr<char>("old"));
    oCopy.CopyFromBlock(acSource);
    EXPECT_EQ(Whole(oCopy), std::string("one\0two\0\0", 9));
}
