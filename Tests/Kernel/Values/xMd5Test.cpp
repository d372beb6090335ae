// Tests of the MD5 digest against the RFC 1321 suite and the padding boundaries.
#include "Common/Kernel/Values/xMd5.h"

#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Hands over the length explicitly, so zero bytes inside the text are digested too; the test over
// all 256 byte values depends on this. The digest is copied by its reported length as well.
std::string Md5(std::string const& text)
{
    xCTString<char> sOut;
    xComputeMd5Hexa(xCTStr<char>(text.data(), nullptr, unsigned(text.size()), false, true), sOut);
    return std::string(sOut.Sz(), sOut.GetLength());
}
} // namespace

TEST(xMd5Test, MatchesTheRfcTestSuite)
{
    // The last two messages exceed one 64-byte block once padded: 62 characters need 62 + 1 + 8 =
    // 71 bytes, and 80 are already longer than a block.
    struct
    {
        char const* szText;
        char const* szDigest;
    } const aCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto const& oCase : aCases)
        EXPECT_EQ(Md5(oCase.szText), oCase.szDigest) << '"' << oCase.szText << '"';
}

TEST(xMd5Test, PaddingAroundTheBlockBoundaries)
{
    // 56 to 63 bytes leave fewer than 9 free bytes: the padding takes a second block.
    struct
    {
        // 55 is the longest input that fits one block with its padding, 55 + 1 + 8 = 64. 120
        // repeats the case of 56 one block later: 120 + 9 = 129 bytes exceed two blocks and take a
        // third.
        unsigned uLength;
        char const* szDigest;
    } const aCases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"}, {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"}, {65, "c743a45e0d2e6a95cb859adae0248435"},
        {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
    };
    for (auto const& oCase : aCases)
        EXPECT_EQ(Md5(std::string(oCase.uLength, 'a')), oCase.szDigest) << oCase.uLength;
}

TEST(xMd5Test, DigestsTheViewsBytesOnlyAndReplacesTheOutput)
{
    std::string sBytes;
    for (int i = 0; i < 256; ++i)
        sBytes += char(i);
    EXPECT_EQ(Md5(sBytes), "e2c865db4162bed963bfaa9ef6ac18f0");

    xCTString<char> sOut("previous content");
    // The view covers three of the six characters, so the expected digest is that of "abc".
    xComputeMd5Hexa(xCTStr<char>("abcdef", 3u), sOut);
    EXPECT_TRUE(sOut.Equals(xCTStr<char>("900150983cd24fb0d6963f7d28e17f72")));

    xUInt8 aucDigest[16];
    xComputeMd5("abc", 3, aucDigest);
    // The raw digest has the byte order of the text form, which begins with 90 and ends with 72.
    EXPECT_EQ(aucDigest[0], 0x90);
    EXPECT_EQ(aucDigest[15], 0x72);
}
