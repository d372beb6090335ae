#include "Common/Kernel/Strings/xSharedString.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Values/xCrc.h"
#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(xSharedStringTest, EmptyTextHasNoRecord)
{
    xCTSharedString<char> sEmpty{xCTStr<char>("")};
    EXPECT_EQ(sEmpty._GetData(), nullptr);
    EXPECT_TRUE(sEmpty.IsEmpty());
    EXPECT_EQ(sEmpty.Sz(), c_szaEmpty);
    sEmpty.Clear();
    EXPECT_EQ(sEmpty._GetData(), nullptr);
    EXPECT_EQ(sEmpty.Sz(), c_szaEmpty);
    EXPECT_EQ(sEmpty.GetCrc(), 0u);
    EXPECT_EQ(sEmpty.GetStringManager(), &g_oSharedStringManager);
}

TEST(xSharedStringTest, LiteralIsReferencedWithoutACopy)
{
    static char const c_acLiteral[] = "Constant";
    xCTSharedString<char> const sShared{xCTStr<char>(c_acLiteral, true, true)};
    xCSharedStringData const* const pData = sShared._GetData();
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(sShared.Sz(), c_acLiteral);
    EXPECT_EQ(pData->m_pCharacters, c_acLiteral);
    EXPECT_TRUE(sShared.IsConst());
    EXPECT_EQ(pData->m_u32Size, c_u32SharedStringHeaderSize);
    EXPECT_EQ(pData->m_u32Count, 1u);
    EXPECT_EQ(pData->m_u32Length, 8u);
    EXPECT_EQ(sShared.GetCrc(), xCrc64(reinterpret_cast<xByte const*>(c_acLiteral), 8, 0));
    EXPECT_EQ(xCBasicAllocator::GetBlockSize(pData), c_u32SharedStringHeaderSize);
}

TEST(xSharedStringTest, OtherTextIsCopiedBehindTheRecord)
{
    char acText[] = "abcdefgh";
    // A view that stops before its text's end.
    xCTSharedString<char> sShared{xCTStr<char>(acText, 3u)};
    acText[0] = 'z';
    xCSharedStringData const* const pData = sShared._GetData();
    ASSERT_NE(pData, nullptr);
    EXPECT_FALSE(sShared.IsConst());
    EXPECT_STREQ(sShared.Sz(), "abc");
    EXPECT_EQ(sShared.GetLength(), 3u);
    EXPECT_EQ(static_cast<void const*>(sShared.Sz()), static_cast<void const*>(pData + 1));
    EXPECT_EQ(pData->m_u32Size, c_u32SharedStringHeaderSize + 4u);

    xCTString<wchar_t> const sWideSource(L"wide");
    xCTSharedString<wchar_t> const sWide{sWideSource};
    EXPECT_STREQ(sWide.Sz(), L"wide");
    EXPECT_NE(sWide.Sz(), sWideSource.Sz());
    EXPECT_EQ(sWide._GetData()->m_u32Size, c_u32SharedStringHeaderSize + 5u * sizeof(wchar_t));
    EXPECT_EQ(sWide.GetCrc(), xCrc64(reinterpret_cast<xByte const*>(L"wide"), 4 * sizeof(wchar_t), 0));
}

TEST(xSharedStringTest, CopiesShareTheRecordAndFreeItOnce)
{
    xUInt32 const uFreedBefore = g_sTotalDealloc;
    {
        xCTSharedString<char> const sFirst{xCTStr<char>("shared text")};
        xCSharedStringData const* const pData = sFirst._GetData();
        {
            xCTSharedString<char> const sCopy(sFirst);
            EXPECT_EQ(sCopy._GetData(), pData);
            EXPECT_EQ(sCopy.Sz(), sFirst.Sz());
            EXPECT_EQ(pData->m_u32Count, 2u);
        }
        EXPECT_EQ(pData->m_u32Count, 1u);
        EXPECT_EQ(g_sTotalDealloc, uFreedBefore);
    }
    // Sanitizers catch a second release; the totals show the first.
    EXPECT_NE(g_sTotalDealloc, uFreedBefore);
}

TEST(xSharedStringTest, AssignmentAndClear)
{
    xCTSharedString<char> sFirst{xCTStr<char>("first")};
    xCTSharedString<char> sSecond{xCTStr<char>("second")};
    sSecond = sFirst;
    EXPECT_STREQ(sSecond.Sz(), "first");
    EXPECT_EQ(sFirst._GetData()->m_u32Count, 2u);
    // Through a reference: the self-assignment is meant.
    xCTSharedString<char> const& rSelf = sSecond;
    sSecond = rSelf;
    EXPECT_EQ(sFirst._GetData()->m_u32Count, 2u);
    sSecond.Clear();
    EXPECT_TRUE(sSecond.IsEmpty());
    EXPECT_EQ(sSecond._GetData(), nullptr);
    EXPECT_EQ(sFirst._GetData()->m_u32Count, 1u);
    sFirst = xCTSharedString<char>();
    EXPECT_EQ(sFirst._GetData(), nullptr);
}

TEST(xSharedStringTest, SetDataAndClearDataLeaveTheCount)
{
    xCTSharedString<char> const sOwner{xCTStr<char>("owner")};
    xCSharedStringData& oData = *sOwner._GetData();
    {
        xCTSharedString<char> sView;
        sView._SetData(oData);
        EXPECT_STREQ(sView.Sz(), "owner");
        EXPECT_EQ(oData.m_u32Count, 1u);
        sView._ClearData();
        EXPECT_TRUE(sView.IsEmpty());
    }
    EXPECT_EQ(oData.m_u32Count, 1u);
}

TEST(xSharedStringTest, ManagerRecords)
{
    xCSharedStringManager oManager;
    xUInt64 const uCrc = 42;
    EXPECT_EQ(oManager.Find(uCrc), nullptr);
    xCSharedStringData& oData = oManager.NewData(uCrc, "xy", 2, false, 1);
    EXPECT_EQ(oData.m_u32Count, 0u);
    EXPECT_STREQ(static_cast<char const*>(oData.m_pCharacters), "xy");
    EXPECT_EQ(&oManager.Reference(oData), &oData);
    EXPECT_EQ(oData.m_u32Count, 1u);
    oManager.DeleteData(oData);

    xCSharedStringData& oReferenced = oManager.Reference(uCrc, "xy", 2, true, 1);
    EXPECT_EQ(oReferenced.m_u32Count, 1u);
    oManager.Unreference(oReferenced);
}
