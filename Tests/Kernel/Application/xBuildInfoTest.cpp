// Tests of the build-information manager's ordering, singleton and shut-down.
#include "Common/Kernel/Application/xBuildInfo.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Text(xCTStr<char> const& text)
{
    // Built from pointer and length, so the text does not have to end in a zero.
    return std::string(text.Sz(), text.GetLength());
}

// "subject:text text ..." per map entry, in map order.
std::string Describe(xCBuildInfoMap const& map)
{
    // A space follows each text, the last one included, which is why the expected strings below
    // end in a space.
    std::string sOut;
    for (auto const& rEntry : map)
    {
        sOut += Text(rEntry.m_tKey) + ':';
        for (xCBuildInfo const* pInfo : rEntry.m_tValue)
            sOut += Text(pInfo->GetText()) + ' ';
    }
    return sOut;
}

// Managers made by a test take the singleton; the global gets it back after each test.
class xBuildInfoTest : public ::testing::Test
{
protected:
    // A manager made in a test takes over the singleton slot and leaves it null when destroyed.
    // Without this the global manager would stay unreachable for later tests.
    void TearDown() override { *xCTSingleton<xCBuildInfoManager>::_GrabPointer() = &g_oBuildInfoManager; }
};
} // namespace

TEST_F(xBuildInfoTest, NewerEntriesGroupedBySubjectInDateOrder)
{
    xCBuildInfoManager oManager;
    // Registered out of date order on purpose, with two entries sharing date 20, so that both the
    // sorting and the handling of ties can be seen.
    oManager.RegisterBuildInfo(30, xCTStr<char>("Render"), xCTStr<char>("r30"));
    oManager.RegisterBuildInfo(10, xCTStr<char>("Game"), xCTStr<char>("g10"));
    oManager.RegisterBuildInfo(20, xCTStr<char>("Render"), xCTStr<char>("r20a"));
    oManager.RegisterBuildInfo(5, xCTStr<char>("Render"), xCTStr<char>("r5"));
    xCBuildInfo const& rLast = oManager.RegisterBuildInfo(20, xCTStr<char>("Render"), xCTStr<char>("r20b"));
    EXPECT_EQ(Text(rLast.GetSubject()), "Render");
    EXPECT_EQ(rLast.GetDate(), 20);
    EXPECT_EQ(oManager.GetInfos().GetCount(), 5u);

    // An entry dated exactly at the limit is left out.
    xCBuildInfoMap oMap;
    // With the limit at 10, g10 and r5 drop out. Game has no other entry, so the map holds no
    // empty group for it. r20a stays before r20b because it was registered first.
    oManager.GetInfoNewerThan(10, oMap);
    EXPECT_EQ(Describe(oMap), "Render:r20a r20b r30 ");

    xCBuildInfoMap oAll;
    // A limit of 0 lets the five entries through. Game now comes before Render although Render was
    // registered first, so the groups follow the map's order and not that of arrival.
    oManager.GetInfoNewerThan(0, oAll);
    EXPECT_EQ(Describe(oAll), "Game:g10 Render:r5 r20a r20b r30 ");

    oManager.Clear();
    EXPECT_TRUE(oManager.GetInfos().IsEmpty());
    xCBuildInfoMap oNone;
    oManager.GetInfoNewerThan(0, oNone);
    EXPECT_TRUE(oNone.IsEmpty());
}

TEST_F(xBuildInfoTest, InsertOrderedKeepsEqualDatesInArrivalOrder)
{
    xCBuildInfoManager oManager;
    xCBuildInfo const oA(5, xCTStr<char>("S"), xCTStr<char>("a"));
    xCBuildInfo const oB(3, xCTStr<char>("S"), xCTStr<char>("b"));
    xCBuildInfo const oC(5, xCTStr<char>("S"), xCTStr<char>("c"));
    xCBuildInfo const oD(9, xCTStr<char>("S"), xCTStr<char>("d"));
    // Holds pointers to the four objects above, so those have to outlive it.
    xCBuildInfoPtrVector aInfos;
    // Step by step: a (5), then b (3) goes in front, c (5) goes behind a because equal dates keep
    // arrival order, and d (9) goes last, giving "bacd".
    for (xCBuildInfo const* pInfo : {&oA, &oB, &oC, &oD})
        oManager.InsertOrdered(aInfos, *pInfo);
    std::string sOrder;
    for (xCBuildInfo const* pInfo : aInfos)
        sOrder += Text(pInfo->GetText());
    EXPECT_EQ(sOrder, "bacd");
}

TEST_F(xBuildInfoTest, SingletonAndShutDownClear)
{
    EXPECT_EQ(xCBuildInfoManager::GetInstance(), &g_oBuildInfoManager);
    // The address of the slot rather than its content, so it can still be read once the manager
    // inside the block is gone.
    xCBuildInfoManager** const ppInstance = xCTSingleton<xCBuildInfoManager>::_GrabPointer();
    {
        xCBuildInfoManager oManager;
        EXPECT_EQ(*ppInstance, &oManager);
        oManager.RegisterBuildInfo(1, xCTStr<char>("UI"), xCTStr<char>("note"));
        // The same function serves start-up and shut-down. With true it must leave the entry
        // alone, as information may be registered before start-up runs; with false it clears the
        // current instance.
        _xInitTermBuildInfoManager(true);
        EXPECT_EQ(oManager.GetInfos().GetCount(), 1u);
        _xInitTermBuildInfoManager(false);
        EXPECT_TRUE(oManager.GetInfos().IsEmpty());
    }
    EXPECT_EQ(*ppInstance, nullptr);
    // The slot is null at this point, so shut-down has to cope with having no manager at all.
    _xInitTermBuildInfoManager(false);
}

TEST_F(xBuildInfoTest, RegisteredAsAStartUpFunction)
{
    xCGlobalFunction const* pFound = nullptr;
    if (auto* pList = xCGlobalFunction::GetGlobalList())
        for (xCGlobalFunction* p = pList->m_pFirst; p != xCGlobalFunction::GetEnd(); p = p->GetNext())
            if (p->GetFunction() == &_xInitTermBuildInfoManager)
                pFound = p;
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ(pFound->GetPriority(), 3000u);
}

TEST_F(xBuildInfoTest, WideTextIsStoredAsUtf8)
{
    xCBuildInfoManager oManager;
    // The expected UTF-8 takes two bytes for U+00E9 and four for U+1F600. The result must be the
    // same whether wchar_t holds the latter as one unit or as a surrogate pair.
    xCBuildInfo const& rInfo = oManager.RegisterBuildInfo(7, xCTStr<char>("Game"), xCTStr<wchar_t>(L"caf\u00E9 \U0001F600"));
    EXPECT_EQ(Text(rInfo.GetText()), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(rInfo.GetDate(), 7);
}
