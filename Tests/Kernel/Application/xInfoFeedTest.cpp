// Tests of the info-feed list order and the text and record receivers.
#include "Common/Kernel/Application/xInfoFeed.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A feed enters the global list through Register, at a place given by its order number, and leaves
// it through Unregister or its destructor. AppendAllFeeds goes through that list and lets each
// feed write its files and properties to a receiver. One kind of receiver formats them as text,
// the other keeps them as pairs of key and value. The tests read the list order from the feeds'
// names and compare the receivers' results as standard strings.
std::string Text(xCTStr<char> const& text)
{
    return std::string(text.Sz(), text.GetLength());
}

class xCOrderFeed : public xIInfoFeed
{
public:
    xCOrderFeed(xInt32 order, char const* name) : xIInfoFeed(order), m_szName(name) {}
    xCTStr<char> GetFeedName() const override { return xCTStr<char>(m_szName); }
    void AppendFeed(xIInfoFeedParam& param) const override
    {
        param.AddFile(xCTStr<char>("Log"), xCTStr<char>("/data/log.txt"), true);
        param.AddBooleanProperty(xCTStr<char>("On"), true);
        param.AddIntegerProperty(xCTStr<char>("Count"), xUInt(7));
        param.AddIntegerProperty(xCTStr<char>("Delta"), -3);
        param.AddFloatProperty(xCTStr<char>("Ratio"), 0.5f);
    }

private:
    char const* m_szName;
};

std::string Names()
{
    std::string sNames;
    for (xIInfoFeed const* pFeed : xIInfoFeed::GetAllFeeds())
        sNames += Text(pFeed->GetFeedName()) + ' ';
    return sNames;
}

class xInfoFeedTest : public ::testing::Test
{
protected:
    // Feeds registered by other units at load are set aside for each test.
    void SetUp() override { m_aSaved.TransferFrom(xIInfoFeed::GetAllFeeds()); }
    void TearDown() override { xIInfoFeed::GetAllFeeds().TransferFrom(m_aSaved); }

    // Holds pointers only: the feeds themselves stay where they were defined and are just unlisted
    // while a test runs.
    xCTVector<xIInfoFeed const*> m_aSaved;
};
} // namespace

TEST_F(xInfoFeedTest, ListIsOrderedHighestFirstNewestFirstAmongEquals)
{
    xCOrderFeed oFirst(5, "first5");
    xCOrderFeed oTen(10, "ten");
    xCOrderFeed oSecond(5, "second5");
    oFirst.Register();
    oTen.Register();
    oSecond.Register();
    // Both fives stand behind ten, and second5 comes before first5 because it registered later.
    EXPECT_EQ(Names(), "ten second5 first5 ");
    {
        xCOrderFeed oLow(-1, "low");
        oLow.Register();
        EXPECT_EQ(Names(), "ten second5 first5 low ");
    }
    // oLow was never unregistered by hand; its destructor took it out of the list.
    EXPECT_EQ(Names(), "ten second5 first5 ");
    oTen.Unregister();
    EXPECT_FALSE(oTen.IsRegistered());
    EXPECT_TRUE(oFirst.IsRegistered());
    EXPECT_EQ(Names(), "second5 first5 ");
}

TEST_F(xInfoFeedTest, DestroyingAFeedRegisteredTwiceLeavesNoPointer)
{
    {
        xCOrderFeed oTwice(1, "twice");
        oTwice.Register();
        oTwice.Register();
        EXPECT_EQ(Names(), "twice twice ");
    }
    // Both entries have to go. One left behind would point to a destroyed feed, and the next walk
    // over the list would call through it.
    EXPECT_TRUE(xIInfoFeed::GetAllFeeds().IsEmpty());
}

TEST_F(xInfoFeedTest, AppendAllFeedsWithDefaultHeaderAndFooter)
{
    xCTString<char> sOut("start");
    xCStringInfoFeedParam::AppendAllFeeds(sOut, xCTStr<char>(), xCTStr<char>());
    // Without feeds not even a header is written, and the text already in the string stays.
    EXPECT_EQ(Text(sOut), "start");

    xCBasicInfoFeed oMemory(xCTStr<char>("Memory"), xCTStr<char>("12 MB"));
    oMemory.Register();
    xCStringInfoFeedParam::AppendAllFeeds(sOut, xCTStr<char>(), xCTStr<char>());
    // Empty header and footer arguments select the default ones. The default header starts with a
    // line break, which separates the feed from "start", and the number in brackets is the feed's
    // order.
    EXPECT_EQ(Text(sOut), "start\n====  (0) Memory ====\n * Value : 12 MB\n");
}

TEST_F(xInfoFeedTest, AppendAllFeedsWithOwnHeaderAndTypedProperties)
{
    xCOrderFeed oFeed(-2, "Typed");
    oFeed.Register();
    xCTString<char> sOut;
    xCStringInfoFeedParam::AppendAllFeeds(sOut, xCTStr<char>("<"), xCTStr<char>(">\n"));
    // The given header replaces the default one completely, including its leading line break. File
    // paths are put in quotes, property values are not.
    EXPECT_EQ(Text(sOut), "< (-2) Typed>\n"
                          " * Log : '/data/log.txt'\n"
                          " * On : true\n"
                          " * Count : 7\n"
                          " * Delta : -3\n"
                          " * Ratio : 0.5\n");
}

TEST_F(xInfoFeedTest, BasicParamKeepsWhatItReceives)
{
    xCOrderFeed oFeed(0, "Typed");
    xCBasicInfoFeedParam oParam;
    oFeed.AppendFeed(oParam);
    ASSERT_EQ(oParam.GetFiles().GetCount(), 1u);
    EXPECT_EQ(Text(oParam.GetFiles()[0].m_tKey), "Log");
    EXPECT_EQ(Text(oParam.GetFiles()[0].m_tValue), "/data/log.txt");
    ASSERT_EQ(oParam.GetProperties().GetCount(), 4u);
    EXPECT_EQ(Text(oParam.GetProperties()[0].m_tKey), "On");
    // Values are kept as text, so 0.5f is stored as "0.5". Files have a list of their own, which
    // makes the ratio property 3 and not 4.
    EXPECT_EQ(Text(oParam.GetProperties()[3].m_tValue), "0.5");

    xCBasicInfoFeed oEmpty;
    EXPECT_TRUE(oEmpty.GetFeedName().IsEmpty());
    EXPECT_EQ(oEmpty.GetOrder(), 0);
    // Construction alone does not list a feed; that takes a call of Register.
    EXPECT_FALSE(oEmpty.IsRegistered());
    xCBasicInfoFeed oNamed(xCTStr<char>("Name"));
    EXPECT_EQ(Text(oNamed.GetFeedName()), "Name");
    EXPECT_TRUE(oNamed.GetValue().IsEmpty());
}
