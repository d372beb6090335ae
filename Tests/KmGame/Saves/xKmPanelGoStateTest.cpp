// The reading panel's saved state: which flags each stored minor holds, and
// both stored forms of a record written now.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Game/Saves/xKmPanelGoState.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// The suite hook starts reflection once, before the first test, because the tests here look up
// class ids, versions and metadata.
class xCKmPanelGoStateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xCKmPanelGoStateTest, EachStoredMinorReadsTheFlagsItHolds)
{
    xCKmPanelGoState oSaved;
    oSaved.m_bHasBeenShown = true;
    oSaved.m_bVisibleOnReload = true;
    xCTestRecordSerializer oSaver(true);
    // Saving with both flags set gives exactly two values, the shown flag first and the visible
    // flag second. The cases below feed prefixes of this list, so the order matters.
    ASSERT_TRUE(oSaved.Serialize(oSaver));
    ASSERT_EQ(oSaver.GetValues().size(), 2u);
    struct xSCase
    {
        xUInt32 m_u32Minor;
        // How many of the two saved values a record of this minor holds: none for 0, the shown
        // flag for 1 and 2, both for 3.
        unsigned m_uTokens;
        bool m_bShown;
        bool m_bVisible;
    } const aCases[] = {{0, 0, false, false}, {1, 1, true, false}, {2, 1, true, false}, {3, 2, true, true}};
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_u32Minor);
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oSaved, xCKmPanelGoState::c_u32MetaClassId, c.m_u32Minor));
        for (unsigned i = 0; i < c.m_uTokens; ++i)
            oLoader.Add(oSaver.GetValues()[i]);
        // A new object for each case, so a flag that the minor does not hold shows its default of
        // false.
        xCKmPanelGoState oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader));
        EXPECT_EQ(oLoaded.m_bHasBeenShown, c.m_bShown);
        EXPECT_EQ(oLoaded.m_bVisibleOnReload, c.m_bVisible);
    }
    // A record that ends before a flag its minor holds fails.
    xCTestRecordSerializer oShort(false);
    ASSERT_TRUE(xTestLoadAsMinor(oShort, oSaved, xCKmPanelGoState::c_u32MetaClassId, 3));
    oShort.Add(oSaver.GetValues()[0]);
    xCKmPanelGoState oLoaded;
    // Minor 3 needs two values and only the first was added, so the second read runs out.
    EXPECT_FALSE(oLoaded.Serialize(oShort));
}

TEST_F(xCKmPanelGoStateTest, ARecordWrittenNowReadsBothFlagsBackInBothForms)
{
    // The two mixed combinations would reveal flags that were swapped on the way.
    for (bool const bShown : {false, true})
        for (bool const bVisible : {false, true})
        {
            xCKmPanelGoState oSaved;
            oSaved.m_bHasBeenShown = bShown;
            oSaved.m_bVisibleOnReload = bVisible;
            xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
            ASSERT_TRUE(oTrip.m_bText);
            ASSERT_TRUE(oTrip.m_bBinary);
            for (xISerializable* pObject : {oTrip.m_pFromText, oTrip.m_pFromBinary})
            {
                // The trip hands back base pointers. The cast gives null for a null pointer or
                // another class, which the next check catches.
                xCKmPanelGoState const* const pState = dynamic_cast<xCKmPanelGoState const*>(pObject);
                ASSERT_NE(pState, nullptr);
                EXPECT_EQ(pState->m_bHasBeenShown, bShown);
                EXPECT_EQ(pState->m_bVisibleOnReload, bVisible);
            }
            // The test destroys both objects of the trip, after their last use and once per
            // combination.
            xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
        }
    xIMetaClass const* const pClass = xCTRegisterClass<xCKmPanelGoState>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(xCTString<char>(pClass->GetLabel()).Sz(), "Panel state");
    // Version 1.3 matches the last row of the minor table in the test above; a new minor needs a
    // new row there.
    EXPECT_EQ(pClass->GetVersion().GetMajor(), 1u);
    EXPECT_EQ(pClass->GetVersion().GetMinor(), 3u);
}
