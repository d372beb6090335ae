// The dock layout records: both stored forms keep every dock and tab in
// order, the floating prefix, a damaged count is refused, and the fuzz seed
// layout read back from either form restores every kind of tab record.
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/UI/Editor/xUIDockLayout.h"
#include "Tests/Support/xDockLayoutSeed.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Starts reflection before each test, because layouts are stored and loaded through their class
// information. The shared layout covers the record variants that the round trip has to tell apart.
class xUIDockLayoutTest : public testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // Builds one fixed dock with a fully named tab and a tab that has just a window identifier,
    // then a floating dock with a rectangle and no tabs.
    static xCUiDockLayout MakeLayout()
    {
        xCUiDockLayout oLayout;
        xCUiDockLayoutDock& rLeft = oLayout.m_voDocks.Add();
        rLeft.m_sIdentifier = "Left";
        xCUiDockLayoutTab& rTab = rLeft.m_voTabs.Add();
        rTab.m_sClassName = "xCUIWindow";
        rTab.m_sWindowId = "Outliner";
        rLeft.m_voTabs.Add().m_sWindowId = "Console";
        // No reference into a list is used after the next Add to that same list; keep it so when
        // adding records, as growing a list may move its elements.
        xCUiDockLayoutDock& rFloat = oLayout.m_voDocks.Add();
        rFloat.m_sIdentifier = "FLT~12";
        rFloat.m_bFloating = true;
        rFloat.m_oWindowRect = xCIntRect(10, 20, 800, 600);
        return oLayout;
    }
    // Takes the stored length, so the comparison covers the whole string and not just the part
    // before a zero byte.
    static std::string Str(xCTString<char> const& s) { return std::string(s.Sz(), s.GetLength()); }
};

TEST_F(xUIDockLayoutTest, BothFormsKeepDocksAndTabsInOrder)
{
    xCUiDockLayout const oLayout = MakeLayout();
    xSTestRoundTrip const oCopies = xTestRoundTrip(oLayout);
    // Both forms must have succeeded before either copy is looked at.
    ASSERT_TRUE(oCopies.m_bText);
    ASSERT_TRUE(oCopies.m_bBinary);
    for (xISerializable const* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        ASSERT_NE(nullptr, pCopy);
        // The class identifier is checked first because the static_cast below checks nothing
        // itself.
        ASSERT_EQ(xCUiDockLayout::c_u32MetaClassId, pCopy->GetClassId());
        xCUiDockLayout const& r = *static_cast<xCUiDockLayout const*>(pCopy);
        ASSERT_EQ(2u, r.m_voDocks.GetCount());
        xCUiDockLayoutDock const& rLeft = r.m_voDocks[0];
        EXPECT_EQ("Left", Str(rLeft.m_sIdentifier));
        EXPECT_FALSE(rLeft.m_bFloating);
        // Two separate answers: the flag is a stored field, while IsFloating() looks at the
        // identifier.
        EXPECT_FALSE(rLeft.IsFloating());
        ASSERT_EQ(2u, rLeft.m_voTabs.GetCount());
        EXPECT_EQ("xCUIWindow", Str(rLeft.m_voTabs[0].m_sClassName));
        EXPECT_EQ("Outliner", Str(rLeft.m_voTabs[0].m_sWindowId));
        // The tab was saved without a class name; it must come back empty and not take the name of
        // the tab before it.
        EXPECT_EQ("", Str(rLeft.m_voTabs[1].m_sClassName));
        EXPECT_EQ("Console", Str(rLeft.m_voTabs[1].m_sWindowId));
        xCUiDockLayoutDock const& rFloat = r.m_voDocks[1];
        EXPECT_TRUE(rFloat.m_bFloating);
        EXPECT_TRUE(rFloat.IsFloating());
        EXPECT_EQ(xCIntRect(10, 20, 800, 600), rFloat.m_oWindowRect);
        EXPECT_EQ(0u, rFloat.m_voTabs.GetCount());
    }
    // Loading created these two objects, and the test is the one to destroy them.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST_F(xUIDockLayoutTest, FloatingIsThePrefixOnly)
{
    struct xSCase
    {
        char const* m_szId;
        bool m_bFloating;
    };
    // The prefix is all four characters, at the start and in capitals. Nothing needs to follow it,
    // so "FLT~" alone counts, while "FLT" and "aFLT~" do not.
    xSCase const aCases[] = {{"FLT~", true}, {"FLT~a", true}, {"FLT", false}, {"flt~a", false}, {"", false}, {"aFLT~", false}};
    for (xSCase const& c : aCases)
    {
        xCUiDockLayoutDock oDock;
        oDock.m_sIdentifier = c.m_szId;
        // The stored flag was left at its default, so the answer comes from the identifier.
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
    // Damages the text by hand: with one dock the first stored length is 1, and that digit is
    // replaced to make 1000001. The loader has to refuse the count itself, since the text holds
    // just one dock.
    std::size_t const uAt = s.find("Vector.Length");
    ASSERT_NE(std::string::npos, uAt) << s;
    std::size_t const uDigit = s.find('1', uAt);
    ASSERT_NE(std::string::npos, uDigit) << s;
    s.replace(uDigit, 1, "1000001");
    // Starts as null, so the pointer has a defined value even if a refused load sets nothing.
    xISerializable* pLoaded = nullptr;
    EXPECT_FALSE(xISerializable::PasteFromString(xCTStr<char>(s.c_str()), pLoaded)) << s;
    xTestDestroyObjects({pLoaded});
}
// The seed the class fuzz target starts from (xFuzzSeeds writes it in both
// forms): read back as the target reads it, the restore must take it whole.
TEST_F(xUIDockLayoutTest, TheSeedLayoutRestoresAfterReadingEitherForm)
{
    xCUiDockLayout oSeed = xMakeDockLayoutSeed();
    for (bool bText : {false, true})
    {
        SCOPED_TRACE(bText ? "text" : "binary");
        xCUiDockLayout oRead;
        if (bText)
        {
            xCMemoryTextStream oStream;
            ASSERT_TRUE(xISerializable::SaveContentToTextStream(oSeed, oStream));
            xCMemoryTextStream oIn;
            // The saved text is written into a second stream, and the layout is read from that
            // one.
            oIn.WriteLine(xCTStr<char>(oStream.GetContent().Sz(), oStream.GetContent().GetLength()));
            ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn));
        }
        else
        {
            xCMemoryBinaryStream oStream;
            ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSeed, oStream));
            // Saving leaves the position behind the data, so the stream is rewound before it is
            // read.
            oStream.SeekToBeginning();
            ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
        }
        // A new stage for each form: the second pass must not find windows that the first has
        // already moved.
        xCDockLayoutStage oStage;
        oStage.Restore(oRead);
        // A star marks a visible tab, so one comparison covers order, names and selection.
        std::vector<std::string> vRight;
        for (xCUIWindow const& r : oStage.m_pRight->GetChildren())
            vRight.push_back(std::string(r.GetIdentifier().Sz()) + (r.IsVisible() ? "*" : ""));
        // Moved by identifier, made from its type; the untyped class and the missing window skipped.
        EXPECT_EQ((std::vector<std::string>{"plain", "label2*"}), vRight);
        // The restore leaves the left dock without tabs.
        EXPECT_EQ(0u, oStage.m_pLeft->GetChildren().GetCount());
        xCUIDockTabWindow* const pFloating = xCUIDockTabWindowMgr::Grab().FindDockById("FLT~7"_xs);
        ASSERT_NE(nullptr, pFloating);
        // A floating dock has to come with a render window of its own; its size is read below.
        ASSERT_NE(nullptr, pFloating->GetRenderWindow());
        ASSERT_EQ(1u, pFloating->GetChildren().GetCount());
        EXPECT_EQ("label3", Str(pFloating->GetChildren().GetFirst()->GetIdentifier()));
        // No screen here contains the stored rectangle: the window keeps its made size.
        EXPECT_EQ(xCUInt2(800, 600), pFloating->GetRenderWindow()->GetPixelSize());
    }
}
} // namespace
