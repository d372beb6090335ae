// The dock layout records: both stored forms keep every dock and tab in
// order, the floating prefix, and a damaged count is refused.
#include "Common/UI/Editor/xUIDockLayout.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class xUIDockLayoutTest : public testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    static xCUiDockLayout MakeLayout()
    {
        xCUiDockLayout oLayout;
        xCUiDockLayoutDock& rLeft = oLayout.m_voDocks.Add();
        rLeft.m_sIdentifier = "Left";
        xCUiDockLayoutTab& rTab = rLeft.m_voTabs.Add();
        rTab.m_sClassName = "xCUIWindow";
        rTab.m_sWindowId = "Outliner";
        rLeft.m_voTabs.Add().m_sWindowId = "Console";
        xCUiDockLayoutDock& rFloat = oLayout.m_voDocks.Add();
        rFloat.m_sIdentifier = "FLT~12";
        rFloat.m_bFloating = true;
        rFloat.m_oWindowRect = xCIntRect(10, 20, 800, 600);
        return oLayout;
    }
    static std::string Str(xCTString<char> const& s) { return std::string(s.Sz(), s.GetLength()); }
};

TEST_F(xUIDockLayoutTest, BothFormsKeepDocksAndTabsInOrder)
{
    xCUiDockLayout const oLayout = MakeLayout();
    xSTestRoundTrip const oCopies = xTestRoundTrip(oLayout);
    ASSERT_TRUE(oCopies.m_bText);
    ASSERT_TRUE(oCopies.m_bBinary);
    for (xISerializable const* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        ASSERT_NE(nullptr, pCopy);
        ASSERT_EQ(xCUiDockLayout::c_u32MetaClassId, pCopy->GetClassId());
        xCUiDockLayout const& r = *static_cast<xCUiDockLayout const*>(pCopy);
        ASSERT_EQ(2u, r.m_voDocks.GetCount());
        xCUiDockLayoutDock const& rLeft = r.m_voDocks[0];
        EXPECT_EQ("Left", Str(rLeft.m_sIdentifier));
        EXPECT_FALSE(rLeft.m_bFloating);
        EXPECT_FALSE(rLeft.IsFloating());
        ASSERT_EQ(2u, rLeft.m_voTabs.GetCount());
        EXPECT_EQ("xCUIWindow", Str(rLeft.m_voTabs[0].m_sClassName));
        EXPECT_EQ("Outliner", Str(rLeft.m_voTabs[0].m_sWindowId));
        EXPECT_EQ("", Str(rLeft.m_voTabs[1].m_sClassName));
        EXPECT_EQ("Console", Str(rLeft.m_voTabs[1].m_sWindowId));
        xCUiDockLayoutDock const& rFloat = r.m_voDocks[1];
        EXPECT_TRUE(rFloat.m_bFloating);
        EXPECT_TRUE(rFloat.IsFloating());
        EXPECT_EQ(xCIntRect(10, 20, 800, 600), rFloat.m_oWindowRect);
        EXPECT_EQ(0u, rFloat.m_voTabs.GetCount());
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST_F(xUIDockLayoutTest, FloatingIsThePrefixOnly)
{
    struct xSCase
    {
        char const* m_szId;
        bool m_bFloating;
    };
    xSCase const aCases[] = {{"FLT~", true}, {"FLT~a", true}, {"FLT", false}, {"flt~a", false}, {"", false}, {"aFLT~", false}};
    for (xSCase const& c : aCases)
    {
        xCUiDockLayoutDock oDock;
        oDock.m_sIdentifier = c.m_szId;
        EXPECT_EQ(c.m_bFloating, oDock.IsFloating()) << c.m_szId;
    }
}

TEST_F(xUIDockLayoutTest, ACountAboveTheLimitIsRefused)
{
    xCUiDockLayout oLayout;
    oLayout.m_voDocks.Add().m_sIdentifier = "Only";
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oLayout, sText));
    std::string s(sText.Sz(), sText.GetLength());
    std::size_t const uAt = s.find("Vector.Length");
    ASSERT_NE(std::string::npos, uAt) << s;
    std::size_t const uDigit = s.find('1', uAt);
    ASSERT_NE(std::string::npos, uDigit) << s;
    s.replace(uDigit, 1, "1000001");
    xISerializable* pLoaded = nullptr;
    EXPECT_FALSE(xISerializable::PasteFromString(xCTStr<char>(s.c_str()), pLoaded)) << s;
    xTestDestroyObjects({pLoaded});
}
} // namespace
