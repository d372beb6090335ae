// The journal: the journal key opens it over the scene and closes it again,
// the hero's counted locks, one window and one layout load for every
// opening, entries read once, a rebinding while open, the unread markers and
// what an unregistration without a game stop leaves behind.
#include "Common/Input/xInputModule.h"
#include "Game/Journal/xKmControlsApplied.h"
#include "Tests/KmGame/Journal/xKmJournalTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

namespace
{
// Drives the journal by key strokes, by direct ShowJournal and HideJournal calls and by moving its
// level in and out of the scene, then checks the window, the hero's lock count, the read entries
// and what stays registered. StartAndBind starts the scene and puts the journal on J and
// cancelling on Esc, so it comes before any stroke. OpenWithScene takes the longer path, where the
// scene finds the journal through registered settings and opens it on the key. Those settings are
// a fixture member, so TearDown takes them out of the scene before the base teardown.
class xCKmJournalGoTest : public xCKmJournalTest
{
protected:
    void StartAndBind()
    {
        StartJournal();
        xKmGetKeyAction(xSKmKeyActions::eJournal).SetKeys(xSInputKey::KEY_J);
        xKmGetKeyAction(xSKmKeyActions::eMenuCancel).SetKeys(xSInputKey::KEY_Esc);
    }
    // The journal key as the scene reads it: the scene opens the main journal.
    // The key stays held.
    void OpenWithScene()
    {
        m_oMain.m_pJournal = m_pJournal;
        m_pScene->RegisterGameSettings(m_oMain);
        Hold(xSInputKey::KEY_J, true);
        Frame();
    }
    void TearDown() override
    {
        if (m_pScene->GetGameSettings() == &m_oMain)
            m_pScene->UnregisterGameSettings(m_oMain);
        xCKmJournalTest::TearDown();
    }
    xCFakeSettings m_oMain;
};
} // namespace

TEST_F(xCKmJournalGoTest, TheJournalKeyOpensItOverTheSceneAndASecondPressClosesIt)
{
    StartAndBind();
    int iShown = 0, iHidden = 0;
    Count(m_pJournal->m_oShowSignal, iShown);
    Count(m_pJournal->m_oHideSignal, iHidden);
    OpenWithScene();
    ASSERT_TRUE(m_pJournal->IsJournalOpen());
    ASSERT_NE(m_pJournal->GetWindow(), nullptr);
    EXPECT_TRUE(m_pJournal->GetWindow()->IsVisible());
    EXPECT_EQ(m_pHero->GetJournalInputLockCount(), 1);
    // Held on, the key that opened it does not close it.
    Frame(5);
    EXPECT_TRUE(m_pJournal->IsJournalOpen());
    // Closing takes a new press, so J has to be up for a frame before the stroke.
    Hold(xSInputKey::KEY_J, false);
    Frame();
    StrokeKey(xSInputKey::KEY_J);
    EXPECT_FALSE(m_pJournal->IsJournalOpen());
    EXPECT_EQ(m_pHero->GetJournalInputLockCount(), 0);
    EXPECT_FALSE(m_pJournal->GetOpenCloseAction().IsInModule());
    EXPECT_EQ(iShown, 1);
    EXPECT_EQ(iHidden, 1);
}

TEST_F(xCKmJournalGoTest, ReopeningReusesTheWindowAndTheLocksAreCounted)
{
    StartAndBind();
    m_pJournal->ShowJournal(true);
    xCKmJournalWnd* const pWindow = m_pJournal->GetWindow();
    EXPECT_EQ(m_pHero->GetJournalInputLockCount(), 1);
    m_pJournal->HideJournal();
    m_pJournal->ShowJournal(true);
    // Hiding and showing follow with no frame between them, and the window and its layout survive
    // the hiding. Had the hiding kept its lock, the second opening would have made 2 and the last
    // count below would be 1.
    EXPECT_EQ(m_pJournal->GetWindow(), pWindow);
    EXPECT_EQ(m_pJournal->GetLayoutLoadCount(), 1u);
    // The cancel key closes it too.
    Frame();
    StrokeKey(xSInputKey::KEY_Esc);
    EXPECT_FALSE(m_pJournal->IsJournalOpen());
    EXPECT_EQ(m_pHero->GetJournalInputLockCount(), 0);
    EXPECT_TRUE(m_pHero->CanUseInputs());
}

TEST_F(xCKmJournalGoTest, AnEntryReadTwiceIsRecordedOnceAndTheStateKeepsThem)
{
    StartAndBind();
    m_pJournal->_OnJournalEntryRead("A"_xs);
    m_pJournal->_OnJournalEntryRead("A"_xs);
    m_pJournal->_OnJournalEntryRead("B"_xs);
    ASSERT_EQ(m_pJournal->GetReadEntries().GetCount(), 2u);
    xCKmJournalGoState oState;
    m_pJournal->SaveGoState(oState);
    // This journal is in no level, so its two entries can come from the loaded state alone.
    xCKmJournalGo oOther;
    oOther.LoadGoState(oState);
    EXPECT_EQ(oOther.GetReadEntries().GetCount(), 2u);
    // Entries the profile records count as read.
    m_pSet->TryCompleteEntry("A"_xs);
    // rFresh is the fixture's own journal: loading a default state drops A and B from it, and the
    // profile, where A alone was completed, then brings the count to 1.
    xCKmJournalGo& rFresh = *m_pJournal;
    rFresh.LoadGoState(xCKmJournalGoState());
    rFresh.Sc_SetGlobalCompletedEntriesRead();
    ASSERT_EQ(rFresh.GetReadEntries().GetCount(), 1u);
    EXPECT_STREQ(rFresh.GetReadEntries()[0].Sz(), "A");
}

TEST_F(xCKmJournalGoTest, RebindingTheJournalKeyWhileOpenClosesWithTheNewKey)
{
    StartAndBind();
    m_pJournal->ShowJournal(true);
    Frame();
    xCKmGameOptions& rOptions = m_oGame.GrabOptions();
    // The binding has three slots, and the zeroes empty the other two so that K is the one key
    // left. Applying the settings reaches the open journal through the callback it registered, and
    // its action has to stay in the input module for K to close it.
    rOptions.m_auJournalKeys[0] = xSInputKey::KEY_K;
    rOptions.m_auJournalKeys[1] = 0;
    rOptions.m_auJournalKeys[2] = 0;
    rOptions.ApplyControlSettings();
    EXPECT_TRUE(m_pJournal->GetOpenCloseAction().IsInModule());
    StrokeKey(xSInputKey::KEY_J);
    EXPECT_TRUE(m_pJournal->IsJournalOpen());
    StrokeKey(xSInputKey::KEY_K);
    EXPECT_FALSE(m_pJournal->IsJournalOpen());
}

TEST_F(xCKmJournalGoTest, FoundEntriesShowTheirBlocksAndAMarkerOnScreenForTheReadTimeReadsThem)
{
    StartAndBind();
    m_pSet->TryCompleteEntry("A"_xs);
    m_pJournal->ShowJournal(true);
    xCKmJournalWnd* const pWindow = m_pJournal->GetWindow();
    ASSERT_NE(pWindow, nullptr);
    EXPECT_TRUE(Find("A")->IsVisible());
    EXPECT_FALSE(Find("A_Empty")->IsVisible());
    EXPECT_FALSE(Find("B")->IsVisible());
    EXPECT_TRUE(Find("B_Empty")->IsVisible());
    ASSERT_EQ(pWindow->GetUnreadEntries().GetCount(), 1u);
    // A is highlighted (the last found): the page glides towards it first.
    Frame(int(2.5f / c_fHeroTestFrame));
    // The default read time is 3 seconds and runs while the marker is on screen: 2.5 seconds are
    // too few, while 3.5 are enough even with the glide before them.
    EXPECT_TRUE(m_pJournal->GetReadEntries().IsEmpty());
    Frame(int(1.0f / c_fHeroTestFrame));
    ASSERT_EQ(m_pJournal->GetReadEntries().GetCount(), 1u);
    // An entry that was read stays in the window's list, with a negative time.
    EXPECT_LT(pWindow->GetUnreadEntries()[0].m_fTime, 0.0f);
    // Reopened, a read entry shows no marker.
    m_pJournal->HideJournal();
    Frame();
    m_pJournal->ShowJournal(true);
    // 1.5 seconds are less than the read time, so the marker cannot have gone by being read during
    // this opening.
    Frame(int(1.5f / c_fHeroTestFrame));
    EXPECT_FALSE(Find("UNREAD")->IsVisible());
}

TEST_F(xCKmJournalGoTest, UnregisteringWhileOpenLeavesNothingRegistered)
{
    // Registered but never started: the level leaves without a game stop.
    m_pLevel->AddGameObject(*m_pHero);
    m_pLevel->AddGameObject(*m_pSet);
    m_pLevel->AddGameObject(*m_pJournal);
    m_pScene->AddLevel(*m_pLevel, true);
    m_pJournal->ShowJournal(true);
    ASSERT_TRUE(m_pJournal->IsJournalOpen());
    // An equal call, built from the same object and method, is enough to look up the one the
    // journal registered for itself.
    xTKmControlsAppliedCall const oCall(m_pJournal, &xCKmJournalGo::_ControlsApplied);
    ASSERT_TRUE(xKmHasControlsAppliedCallback(oCall));
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_FALSE(m_pJournal->IsJournalOpen());
    // HideJournal keeps the window for the next opening, but leaving the scene gives it up.
    EXPECT_EQ(m_pJournal->GetWindow(), nullptr);
    EXPECT_FALSE(xKmHasControlsAppliedCallback(oCall));
    EXPECT_FALSE(m_pJournal->GetOpenCloseAction().IsInModule());
    EXPECT_FALSE(m_pJournal->GetCancelAction().IsInModule());
    m_pScene->AddLevel(*m_pLevel, true);
}

TEST_F(xCKmJournalGoTest, ALayoutThatDoesNotLoadOpensAnEmptyWindowWithAnError)
{
    // The path is changed before the first ShowJournal, which is what loads the layout.
    m_pJournal->m_rrUiDef = xCResourceRef("Levels"_xs, "Hud/Missing.level.xt"_xs, nullptr);
    StartAndBind();
    xCLogCapture oLog;
    m_pJournal->ShowJournal(true);
    ASSERT_NE(m_pJournal->GetWindow(), nullptr);
    EXPECT_TRUE(m_pJournal->IsJournalOpen());
    EXPECT_EQ(m_pJournal->GetWindow()->GetPage(), nullptr);
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("does not load", oLine));
    // These frames update a window that has no page to scroll, and hiding it must still give the
    // hero's lock back.
    Frame(3);
    m_pJournal->HideJournal();
    EXPECT_EQ(m_pHero->GetJournalInputLockCount(), 0);
}

// Writes a journal field by field in the order its loading reads them and stops where the case's
// minor ends, which makes a record of that older form. Minor 2, for example, carries the mix "Mix"
// but no read time, so 3.0 is expected; minor 4 carries both, so the written 7.0 comes back.
TEST_F(xCKmJournalGoTest, OlderJournalsTakeTheDefaultMixAndTheDefaultsOfLaterFields)
{
    struct xSCase
    {
        unsigned m_uMinor;
        char const* m_szMix;
    };
    for (xSCase const& rCase :
         {xSCase{0, "GCSD:MIX_ENCART"}, xSCase{1, "GCSD:MIX_ENCART"}, xSCase{2, "Mix"}, xSCase{4, "Mix"}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCKmJournalGo oSource;
        oSource.m_pSoundMix.SetTargetName("Mix"_xs);
        oSource.m_fReadDuration = 7.0f;
        xCTestRecordSerializer oRecord(true);
        // The qualified call writes the base class's part alone, and the journal's own fields
        // follow by hand.
        ASSERT_TRUE(oSource.xIImmaterialGo::Serialize(oRecord));
        ASSERT_TRUE(oSource.m_pCollectible.Serialize(oRecord, ""));
        ASSERT_TRUE(oSource.m_oShowSignal.Serialize(oRecord, ""));
        ASSERT_TRUE(oSource.m_oHideSignal.Serialize(oRecord, ""));
        ASSERT_TRUE(oRecord.Serialize(oSource.m_oSound, ""));
        if (rCase.m_uMinor >= 1)
        {
            ASSERT_TRUE(oSource.m_rrUiDef.Serialize(oRecord, ""));
        }
        if (rCase.m_uMinor >= 2)
        {
            ASSERT_TRUE(oSource.m_pSoundMix.Serialize(oRecord, ""));
        }
        if (rCase.m_uMinor >= 3)
        {
            ASSERT_TRUE(oRecord.Serialize(oSource.m_fReadDuration, ""));
        }
        if (rCase.m_uMinor >= 4)
        {
            ASSERT_TRUE(oRecord.Serialize(oSource.m_bConstraintScroll, ""));
            ASSERT_TRUE(oRecord.Serialize(oSource.m_fPageScrollMaxOffset, ""));
        }
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmJournalGo::c_u32MetaClassId, rCase.m_uMinor);
        xCKmJournalGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        // A load that read a field too many or too few for this minor would not stop exactly at
        // the end.
        EXPECT_TRUE(oRecord.IsAtEnd());
        EXPECT_STREQ(oLoaded.m_pSoundMix.GetTargetName().Sz(), rCase.m_szMix);
        EXPECT_FLOAT_EQ(oLoaded.m_fReadDuration, rCase.m_uMinor >= 3 ? 7.0f : 3.0f);
        // The source keeps its default path, so the same value is expected from minor 0, which has
        // no such field, and from the later ones, which store it.
        EXPECT_STREQ(oLoaded.m_rrUiDef.GetPath().Sz(), "Hud/ScJournalMain.level.xt");
    }
}
