// Counted items: gains within the maximum, sounds, losses, the first start
// and the saved state.
#include "Game/Saves/xKmProfile.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/World/xKmInventoryGo.h"
#include "Game/World/xKmInventoryItemGo.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"

#include <memory>
#include <string>

namespace
{
// Records the sounds the item plays.
class xCRecordingItemGo : public xCKmInventoryItemGo
{
public:
    // Public, so a test can compare how often each sound was asked for.
    unsigned m_uGainSounds = 0;
    unsigned m_uLossSounds = 0;

protected:
    // The overrides count and don't call the base class, so a test sees each request for a sound
    // without one being played.
    void _PlayGainSound() override { ++m_uGainSounds; }
    void _PlayLossSound() override { ++m_uLossSounds; }
};

// Keeps the global edition name from before the test and puts it back afterwards, so a test may
// overwrite g_sKmSku without changing the edition for later tests.
class xCKmInventoryItemTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_sOldSku = g_sKmSku;
    }
    void TearDown() override
    {
        g_sKmSku = m_sOldSku;
        xCKmRouteTest::TearDown();
    }
    xCTString<char> m_sOldSku;
};
} // namespace

TEST_F(xCKmInventoryItemTest, CountsStayWithinTheMaximumAndSoundOnlyWhatChanged)
{
    struct xSCase
    {
        char const* m_szName;
        unsigned m_uInitial, m_uMax;
        void (*m_pfAct)(xCKmInventoryItemGo&);
        // Expected results. The total holds only what was really added after the start: gaining 5
        // at 3 of 4 adds 1, and the initial 3 are left out.
        unsigned m_uCount, m_uTotal, m_uGainSounds, m_uLossSounds;
    };
    // Sounds go by call, not by unit: the first refill at 1 of 4 adds 3 with one sound and the
    // second adds nothing and stays silent. Losing 5 of 2 held likewise gives one loss sound.
    xSCase const aCases[] = {
        {"gain one twice at maximum 1", 0, 1, [](xCKmInventoryItemGo& r) { r.Sc_GainOne(); r.Sc_GainOne(); }, 1, 1, 1, 0},
        {"gain 5 at 3 of 4", 3, 4, [](xCKmInventoryItemGo& r) { r.GainCount(5); }, 4, 1, 1, 0},
        {"gain 0", 2, 4, [](xCKmInventoryItemGo& r) { r.GainCount(0); }, 2, 0, 0, 0},
        {"a new maximum is the count, silently", 1, 4, [](xCKmInventoryItemGo& r) { r.SetMaxCount(3); }, 3, 0, 0, 0},
        {"refill", 1, 4, [](xCKmInventoryItemGo& r) { r.Sc_Refill(); r.Sc_Refill(); }, 4, 3, 1, 0},
        {"lose from empty", 0, 4, [](xCKmInventoryItemGo& r) { r.Sc_LooseOne(); r.LooseCount(3); }, 0, 0, 0, 0},
        {"lose more than held", 2, 4, [](xCKmInventoryItemGo& r) { r.LooseCount(5); }, 0, 0, 0, 1},
        {"remove all", 3, 4, [](xCKmInventoryItemGo& r) { r.Sc_RemoveAll(); r.Sc_RemoveAll(); }, 0, 0, 0, 1},
        {"have-count raises the total quietly", 1, 4, [](xCKmInventoryItemGo& r) { r.SetCurrentHaveCount(9); }, 4, 3, 0, 0},
        {"an initial count above the maximum", 6, 4, [](xCKmInventoryItemGo&) {}, 4, 0, 0, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCRecordingItemGo oItem;
        oItem.m_uInitialCount = rCase.m_uInitial;
        oItem.m_uMaxCount = rCase.m_uMax;
        // The initial and maximum counts must be set before the start, which takes them over and
        // clamps them: 6 with a maximum of 4 starts at 4.
        oItem.GameStart();
        rCase.m_pfAct(oItem);
        EXPECT_EQ(oItem.GetCurrentCount(), rCase.m_uCount);
        EXPECT_EQ(oItem.GetTotalGained(), rCase.m_uTotal);
        EXPECT_EQ(oItem.m_uGainSounds, rCase.m_uGainSounds);
        EXPECT_EQ(oItem.m_uLossSounds, rCase.m_uLossSounds);
        // Asks the item for its maximum instead of using m_uMax, because the SetMaxCount case
        // changes it from 4 to 3.
        EXPECT_EQ(oItem.Sc_IsFull(), rCase.m_uCount == oItem.GetMaxCount());
        // An initial count is not a find: the item that starts with 2 and loses them still counts
        // as never found.
        EXPECT_EQ(oItem.Sc_HasNeverBeenFound(), rCase.m_uTotal == 0);
        oItem.GameStop();
    }
}

TEST_F(xCKmInventoryItemTest, OnlyANonZeroGainUnhidesOnATouchEdition)
{
    g_sKmSku = "Android"_xs;
    // The rest of the test depends on this edition counting as a tablet, so it stops here if that
    // no longer holds.
    ASSERT_TRUE(xKmSku::IsTablet());
    xCRecordingItemGo oItem;
    oItem.m_uMaxCount = 4;
    oItem.GameStart();
    oItem.SetHidden(true);
    oItem.GainCount(0);
    EXPECT_TRUE(oItem.IsHidden());
    // Unhidden even when the item is full and nothing is gained.
    oItem.Sc_Refill();
    oItem.GainCount(1);
    EXPECT_FALSE(oItem.IsHidden());
    oItem.GameStop();
}

TEST_F(xCKmInventoryItemTest, ACountSetBeforeTheFirstStartKeepsTheTotalsSound)
{
    // The hero sets his matches before the item starts.
    xCRecordingItemGo oItem;
    // SetMaxCount also sets the count to the new maximum, so SetCount(0) has to come second to
    // leave the item empty.
    oItem.SetMaxCount(8);
    oItem.SetCount(0);
    oItem.GameStart();
    EXPECT_EQ(oItem.GetCurrentCount(), 0u);
    EXPECT_EQ(oItem.GetTotalGained(), 0u);
    EXPECT_EQ(oItem.GetHighestCount(), 0u);
    EXPECT_TRUE(oItem.Sc_HasNeverBeenFound());
    oItem.GainCount(1);
    EXPECT_EQ(oItem.GetTotalGained(), 1u);
    oItem.GameStop();
}

TEST_F(xCKmInventoryItemTest, ASavedCountLoadsClampedToTheMaximum)
{
    xCRecordingItemGo oItem;
    oItem.SetGoName("Fuses"_xs);
    oItem.m_uMaxCount = 3;
    oItem.GameStart();
    // One value below the maximum of 3, one above it, and the largest unsigned, which would wrap
    // if anything were added to it. They load as 2, 3 and 3.
    for (unsigned const uSaved : {2u, 7u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(uSaved);
        xCGoStateKmInventoryItem oState;
        oState.m_uCount = uSaved;
        oState.m_uTotalGained = 5;
        oState.m_uFoundOrder = 2;
        oItem.LoadGoState(oState);
        EXPECT_EQ(oItem.GetCurrentCount(), std::min(uSaved, 3u));
        EXPECT_EQ(oItem.GetFoundOrder(), 2u);
        // The item is reused for all three loads, so a gain sound from any of them would show
        // here.
        EXPECT_EQ(oItem.m_uGainSounds, 0u);
    }
    xCGoStateKmInventoryItem oSaved;
    oItem.SaveGoState(oSaved);
    EXPECT_EQ(oSaved.m_sName, "Fuses"_xs);
    EXPECT_EQ(oSaved.m_uCount, 3u);
    // The total is not clamped: 5 stays although the item holds at most 3.
    EXPECT_EQ(oSaved.m_uTotalGained, 5u);
    oItem.GameStop();
    // A stopped item reports c_uNone, so it can be told from a started item that is empty.
    EXPECT_EQ(oItem.GetCurrentCount(), xCKmInventoryItemGo::c_uNone);
}

namespace
{
class xCKmInventoryTest : public xCKmInventoryItemTest
{
protected:
    void SetUp() override
    {
        xCKmInventoryItemTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        // The casts give the braced list a single element type, which the loop needs to deduce it
        // from an inventory and two items.
        for (xCGameObject* pObject : {static_cast<xCGameObject*>(&m_oInventory), static_cast<xCGameObject*>(&m_oA),
                                      static_cast<xCGameObject*>(&m_oB)})
            pObject->_SetScene(m_pScene.get());
        m_oA.SetGoName("A"_xs);
        m_oB.SetGoName("B"_xs);
        m_oA.m_uMaxCount = m_oB.m_uMaxCount = 4;
    }
    void TearDown() override
    {
        // Runs for items that a test has already stopped or never started, so GameStop has to
        // accept both.
        m_oA.GameStop();
        m_oB.GameStop();
        // A test left early by a failed ASSERT skips its OnGameUnregister, so the scene's pointer
        // is cleared here before the scene goes.
        m_pScene->SetInventory(nullptr);
        m_pScene.reset();
        xCKmInventoryItemTest::TearDown();
    }
    std::unique_ptr<xCKmGameScene> m_pScene;
    xCKmInventoryGo m_oInventory;
    xCRecordingItemGo m_oA, m_oB;
};
} // namespace

TEST_F(xCKmInventoryTest, ItemsTakeTheirFoundOrderOnceInTheOrderFound)
{
    // The inventory registers before the items start, since they join it in GameStart and leave it
    // in GameStop.
    m_oInventory.OnGameRegister();
    m_oA.GameStart();
    m_oB.GameStart();
    ASSERT_EQ(m_oInventory.GetItemCount(), 2u);
    EXPECT_EQ(m_oInventory.GetItem(0), &m_oA);
    m_oB.Sc_GainOne();
    m_oA.Sc_GainOne();
    // B loses its only piece and finds it again, yet keeps order 1 instead of taking 3.
    m_oB.Sc_LooseOne();
    m_oB.Sc_GainOne();
    EXPECT_EQ(m_oB.GetFoundOrder(), 1u);
    EXPECT_EQ(m_oA.GetFoundOrder(), 2u);
    EXPECT_EQ(m_oInventory.GetHighestFoundOrder(), 2u);
    m_oA.GameStop();
    EXPECT_EQ(m_oInventory.GetItemCount(), 1u);
    // The list closes the gap, so an index does not identify an item for longer than the list
    // stays unchanged.
    EXPECT_EQ(m_oInventory.GetItem(0), &m_oB);
    m_oInventory.OnGameUnregister();
}

TEST_F(xCKmInventoryTest, SavedEntriesGoToTheItemsOfTheirNames)
{
    m_oInventory.OnGameRegister();
    m_oA.GameStart();
    m_oB.GameStart();
    m_oA.GainCount(3);
    m_oB.GainCount(1);
    xCGoStateKmInventory oState;
    m_oInventory.SaveGoState(oState);
    ASSERT_EQ(oState.m_vItems.GetCount(), 2u);
    // A stranger's entry is ignored; a count beyond the maximum clamps.
    oState.m_vItems[0].m_sName = "Nobody"_xs;
    oState.m_vItems[1].m_uCount = 0xFFFFFFFFu;
    // Emptied first, so that the renamed entry, which still holds 3, would show if it were applied
    // to A.
    m_oA.SetCurrentHaveCount(0);
    m_oInventory.LoadGoState(oState);
    EXPECT_EQ(m_oA.GetCurrentCount(), 0u);
    EXPECT_EQ(m_oB.GetCurrentCount(), 4u);
    m_oInventory.OnGameUnregister();
}

TEST_F(xCKmInventoryTest, TheFirstInventoryStaysAndEitherLeavingLeavesNone)
{
    xCKmInventoryGo oSecond;
    oSecond._SetScene(m_pScene.get());
    m_oInventory.OnGameRegister();
    oSecond.OnGameRegister();
    EXPECT_EQ(m_pScene->GetInventory(), &m_oInventory);
    // Leaving clears the scene's inventory even when it is the other one, so the first then
    // unregisters with none set.
    oSecond.OnGameUnregister();
    EXPECT_EQ(m_pScene->GetInventory(), nullptr);
    m_oInventory.OnGameUnregister();
}

TEST_F(xCKmInventoryItemTest, OldFilesClearTheMissingIconAndOnlyMinorNineHoldsTheHideFlag)
{
    xCKmInventoryItemGo oItem;
    oItem.m_rrEmptyIcon = xCResourceRef("Graphs"_xs, "Interface/Icon_Missing_Item.png"_xs, nullptr);
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oItem, sText));
    std::string const sCurrent(sText.Sz());
    std::string const sHeader = "xCKmInventoryItemGo[108378911](1.10)";
    std::size_t const uHeader = sCurrent.find(sHeader);
    // The loss sound is the last field: an event object after the empty icon.
    std::size_t const uLoss = sCurrent.find("=C", sCurrent.find("Icon_Missing_Item.png"));
    // The first brace closes the loss sound and the second the item, so uEnd + 2 is the start of
    // the item's closing line, where a further field can go.
    std::size_t const uEnd = sCurrent.find("}\n}\nObject Vector");
    ASSERT_TRUE(uHeader != std::string::npos && uLoss != std::string::npos && uEnd != std::string::npos) << sCurrent;
    struct xSCase
    {
        unsigned m_uMinor;
        bool m_bIconKept;
        bool m_bHideWhenEmpty;
    };
    // Minor 6 loses the icon and has no loss sound stored, minor 9 reads the flag inserted as 0,
    // and minor 10 stores no flag and keeps the default of true.
    for (xSCase const& rCase : {xSCase{6, false, true}, xSCase{9, true, false}, xSCase{10, true, true}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        std::string s = sCurrent;
        if (rCase.m_uMinor == 9)
            s.insert(uEnd + 2, "b|=0\n");
        if (rCase.m_uMinor == 6)
            s.erase(uLoss, uEnd + 2 - uLoss);
        // Replaced last: "1.6" is a character shorter than "1.10" and would shift the text that
        // uLoss and uEnd point into.
        s.replace(uHeader, sHeader.size(), "xCKmInventoryItemGo[108378911](1." + std::to_string(rCase.m_uMinor) + ")");
        xISerializable* pLoaded = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(xCTString<char>(s.c_str()), pLoaded)) << s;
        auto* const pItem = static_cast<xCKmInventoryItemGo*>(pLoaded);
        EXPECT_EQ(!pItem->m_rrEmptyIcon.GetPath().IsEmpty(), rCase.m_bIconKept);
        EXPECT_EQ(pItem->GetHideWhenEmpty(), rCase.m_bHideWhenEmpty);
        // The serializer created the object, so it is destroyed through its meta class and not
        // with delete.
        pLoaded->GetMetaClass()->DestroyObject(pLoaded);
    }
}

TEST_F(xCKmInventoryItemTest, GainsFeedTheStatisticNamedAfterTheItem)
{
    // A profile may already exist; only one made here is removed at the end.
    bool const bOwnProfile = GrabKmProfile() == nullptr;
    if (bOwnProfile)
        _xInitTermKmProfile(true);
    ASSERT_NE(GrabKmProfile(), nullptr);
    // Compared as a difference, since an existing profile may already have counted matches.
    unsigned const uBefore = GrabKmProfile()->GetPickedUpMatchesStat().GetCurrent();
    xCRecordingItemGo oItem;
    oItem.SetGoName("INV_Player_Matches"_xs);
    oItem.m_uInitialCount = 3;
    oItem.m_uMaxCount = 4;
    oItem.GameStart();
    // From 3 of 4 this adds 1, and the next gain finds the item full. Setting the have-count to 1
    // and back to 4 raises the count by 3 but leaves the statistic alone, hence uBefore + 1.
    oItem.GainCount(5);
    oItem.Sc_GainOne();
    oItem.SetCurrentHaveCount(1);
    oItem.SetCurrentHaveCount(4);
    EXPECT_EQ(GrabKmProfile()->GetPickedUpMatchesStat().GetCurrent(), uBefore + 1);
    oItem.GameStop();
    if (bOwnProfile)
        _xInitTermKmProfile(false);
}
