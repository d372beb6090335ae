// Collectible sets and the take call: finding entries (twice, unknown), the
// signals, the profile's records and progress text, the take-call matrix,
// the saved state against the profile, the pre-start checks and the older
// entry data with its default sentences.
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Game/Journal/xKmCollectibleTakeCall.h"
#include "Tests/KmGame/Journal/xKmJournalTestSupport.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Fixture for a journal with the "Letters" set, whose entries are A and B. The tests drive the set
// directly or through one shared take call, then compare three places that each hold part of the
// truth: the set's entries, the global profile, and what the scene and the journal window show.
class xCKmCollectibleTest : public xCKmJournalTest
{
protected:
    void WriteFiles() override
    {
        xCKmJournalTest::WriteFiles();
        WriteLetters();
    }
    void TearDown() override
    {
        // Null in tests that never use Call(). The call is unregistered before it is deleted, and
        // both happen before the base's TearDown because its set reference has m_pJournal as
        // owner.
        if (m_pCall)
        {
            m_pCall->OnGameUnregister();
            delete m_pCall;
        }
        ReleaseTexts();
        xCKmJournalTest::TearDown();
    }
    // A take call of the set, not in a signal: it resolves through the set.
    xCKmCollectibleTakeCall& Call(char const* entry)
    {
        // One object serves the whole test. Set name, owner and entry are written anew each time,
        // but other fields such as m_bOpenJournal keep their last value, so a test that depends on
        // them must set them itself.
        if (!m_pCall)
            m_pCall = new xCKmCollectibleTakeCall;
        m_pCall->m_pCollectibleSet.SetTargetName("Letters"_xs);
        m_pCall->m_pCollectibleSet._SetOwner(m_pJournal);
        m_pCall->m_sEntryId = xCTStr<char>(entry);
        return *m_pCall;
    }
    unsigned Notifications() { return m_pScene->GrabCollectibleSlides().GetCount(); }

    xCKmCollectibleTakeCall* m_pCall = nullptr;
};
} // namespace

TEST_F(xCKmCollectibleTest, AnEntryTakenTwiceFiresTwiceAndReportsItWasFound)
{
    StartJournal();
    int iOne = 0, iAll = 0;
    Count(m_pSet->m_oOneEntryCompletedSignal, iOne);
    Count(m_pSet->m_oAllEntriesCompletedSignal, iAll);
    m_pSet->m_sAchievementId = "ACH_LETTERS"_xs;
    EXPECT_EQ(m_pSet->TryCompleteEntry("A"_xs), xCKmCollectibleGo::xSTryComplete::eFoundNow);
    EXPECT_EQ(m_pSet->TryCompleteEntry("A"_xs), xCKmCollectibleGo::xSTryComplete::eAlreadyFound);
    // The unknown entry leaves no trace: after these three tries the one-entry signal has counted
    // 2, the last unlocked entry is still A, and the completed count is 1.
    EXPECT_EQ(m_pSet->TryCompleteEntry("Z"_xs), xCKmCollectibleGo::xSTryComplete::eUnknown);
    // The counters are read only after a frame has run. Both takes of A fall before this one frame
    // and still count as two, so signals of the same frame must not be merged.
    Frame();
    EXPECT_EQ(iOne, 2);
    EXPECT_EQ(iAll, 0);
    EXPECT_STREQ(m_pSet->GetLastUnlockedEntry().Sz(), "A");
    EXPECT_EQ(m_pSet->GetCompletedEntriesCount(), 1u);
    EXPECT_TRUE(GrabKmProfile()->HasCollectibleEntryCompleted("Letters"_xs, "A"_xs));
    EXPECT_EQ(GrabKmProfile()->GetCollectibleEntriesCompletedCount("Letters"_xs), 1u);
    EXPECT_EQ(m_pSet->TryCompleteEntry("B"_xs), xCKmCollectibleGo::xSTryComplete::eFoundNow);
    Frame();
    // B was the last entry open, so the all-entries signal comes exactly once, with the take that
    // fills the set.
    EXPECT_EQ(iAll, 1);
    EXPECT_TRUE(m_pSet->HasAllEntriesCompleted());
    // A set without entries counts as complete.
    xCKmCollectibleGo oEmpty;
    EXPECT_TRUE(oEmpty.HasAllEntriesCompleted());
    // Without entries "all" is true while "any" is false, so neither answer can be derived from
    // the other.
    EXPECT_FALSE(oEmpty.HasAnyEntryCompleted());
}

TEST_F(xCKmCollectibleTest, TheTakeCallMatrix)
{
    // m_bHighlight is compared only in the opening pass. m_bNotification is compared in the pass
    // that does not open, and in both passes when the journal was open beforehand.
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szEntry;
        bool m_bFoundBefore;
        bool m_bJournalOpen;
        bool m_bNotification;
        bool m_bHighlight;
    };
    xSCase const aCases[] = {
        {"new entry", "A", false, false, true, true},
        {"already found", "A", true, false, false, true},
        {"unknown identifier", "Z", false, false, false, false},
        {"journal already open", "B", false, true, true, false},
    };
    StartJournal();
    // Opening the journal takes notifications down: a first pass without it
    // sees them, a second one sees the journal.
    for (bool bOpen : {false, true})
        for (xSCase const& rCase : aCases)
        {
            SCOPED_TRACE(testing::Message() << rCase.m_szWhat << (bOpen ? ", opening" : ", not opening"));
            // The cases share one started journal, so each begins by undoing the last. The profile
            // is emptied first because the set then reloads its found entries from it; the other
            // way round, entries found by the previous case would stay found.
            ForgetProfile();
            m_pSet->LoadStateFromGlobalProfile();
            if (m_pJournal->IsJournalOpen())
                m_pJournal->HideJournal();
            m_pScene->RemoveAllDisplays();
            // This earlier take comes after the displays are cleared, yet the "already found" case
            // expects no notification: completing an entry on the set shows nothing, the
            // notification comes from the take call.
            if (rCase.m_bFoundBefore)
                m_pSet->TryCompleteEntry(xCTStr<char>(rCase.m_szEntry));
            if (rCase.m_bJournalOpen)
            {
                m_pJournal->ShowJournal(false);
                m_pJournal->GetWindow()->HilightEntry(""_xs);
            }
            unsigned const uFoundBefore = m_pSet->GetCompletedEntriesCount();
            xCKmCollectibleTakeCall& rCall = Call(rCase.m_szEntry);
            rCall.m_bOpenJournal = bOpen;
            rCall.Call();
            bool const bKnown = m_pSet->ContainsEntry(xCTStr<char>(rCase.m_szEntry));
            // The count before the call already includes the earlier take. A new A goes from 0 to
            // 1, an already found A stays at 1, and the unknown Z stays at 0.
            EXPECT_EQ(m_pSet->GetCompletedEntriesCount(), uFoundBefore + (!rCase.m_bFoundBefore && bKnown ? 1u : 0u));
            EXPECT_EQ(m_pJournal->IsJournalOpen(), bOpen || rCase.m_bJournalOpen);
            if (!bOpen || rCase.m_bJournalOpen)
            {
                EXPECT_EQ(Notifications() != 0, rCase.m_bNotification);
            }
            if (!bOpen)
                continue;
            xCUIWindow const* const pTarget = m_pJournal->GetWindow()->GetHighlightTarget();
            EXPECT_EQ(pTarget != nullptr, rCase.m_bHighlight);
            if (pTarget && rCase.m_bHighlight)
            {
                EXPECT_STREQ(pTarget->GetIdentifier().Sz(), rCase.m_szEntry);
            }
        }
    // Eight passes show and hide the journal several times, but its layout may be loaded only
    // once; later openings have to reuse it.
    EXPECT_EQ(m_pJournal->GetLayoutLoadCount(), 1u);
}

TEST_F(xCKmCollectibleTest, TheProgressTextCountsWhatTheProfileRecords)
{
    m_pSet->m_oName.Set(Letters(), "Intro"_xs);
    StartJournal();
    // Found in another playthrough: the profile knows it, this game does not.
    GrabKmProfile()->CollectibleEntryCompleted("Letters"_xs, "B"_xs);
    m_pSet->TryCompleteEntry("A"_xs);
    m_pSet->ShowProgress();
    EXPECT_EQ(Notifications(), 1u);
    xCTString<char> sText;
    m_pSet->BuildProgressText(sText);
    // The set itself took only A, but the profile holds A and B, so the text says 2 of 2.
    EXPECT_STREQ(sText.Sz(), "intro : 2/2");
}

TEST_F(xCKmCollectibleTest, AfterALoadFoundEntriesFollowTheProfile)
{
    StartJournal();
    m_pSet->TryCompleteEntry("A"_xs);
    xCKmCollectibleGoState oState;
    m_pSet->SaveGoState(oState);
    ASSERT_EQ(oState.m_vCollected.GetCount(), 1u);
    EXPECT_STREQ(oState.m_sLastUnlockedEntry.Sz(), "A");
    // The profile forgot A and learnt B elsewhere.
    ForgetProfile();
    GrabKmProfile()->CollectibleEntryCompleted("Letters"_xs, "B"_xs);
    m_pSet->LoadGoState(oState);
    EXPECT_FALSE(m_pSet->FindEntry("A"_xs)->GetComplete());
    EXPECT_TRUE(m_pSet->FindEntry("B"_xs)->GetComplete());
    // Completion comes from the profile, even against the saved list that holds A, while the last
    // unlocked entry comes from the saved state. A can therefore be the last unlocked entry and
    // incomplete at once.
    EXPECT_STREQ(m_pSet->GetLastUnlockedEntry().Sz(), "A");
}

TEST_F(xCKmCollectibleTest, PreStartChecksNameWhatTheCallLacks)
{
    StartJournal();
    struct xSCase
    {
        char const* m_szSet;
        char const* m_szEntry;
        char const* m_szText;
        xSGameReportLevel::EType m_eLevel;
    };
    for (xSCase const& rCase :
         {xSCase{"", "A", "Collectible call has no collectible", xSGameReportLevel::eError},
          xSCase{"Nowhere", "A", "Collectible call cannot find collectible go Nowhere:A", xSGameReportLevel::eWarning},
          xSCase{"Letters", "Q", "Collectible call cannot find entry Letters:Q", xSGameReportLevel::eWarning},
          xSCase{"Letters", "A", nullptr, xSGameReportLevel::eWarning}})
    {
        SCOPED_TRACE(rCase.m_szSet);
        xCKmCollectibleTakeCall& rCall = Call(rCase.m_szEntry);
        rCall.m_pCollectibleSet.SetTargetName(xCTStr<char>(rCase.m_szSet));
        xCGameReport oReport;
        rCall.GameCheck(xSGameCheck::ePostStart, oReport, m_pSet);
        // The post-start check must add nothing. The same report then goes to the pre-start check,
        // so the single entry expected below can only come from there.
        EXPECT_EQ(oReport.GetEntries().GetCount(), 0u);
        rCall.GameCheck(xSGameCheck::ePreStart, oReport, m_pSet);
        if (!rCase.m_szText)
        {
            EXPECT_EQ(oReport.GetEntries().GetCount(), 0u);
            // A null text means a valid call that reports nothing; the level in that row is never
            // compared.
            continue;
        }
        ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
        EXPECT_STREQ(oReport.GetEntries()[0]->GetText().Sz(), rCase.m_szText);
        EXPECT_EQ(oReport.GetEntries()[0]->GetLevel(), rCase.m_eLevel);
    }
    xCTString<char> sName;
    // Call() sets the target name back to "Letters", whatever the loop left in the shared call.
    Call("A").BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Take Letters:A");
}

TEST_F(xCKmCollectibleTest, OlderEntriesTakeDefaultSentences)
{
    xCResourceRef const oLetters = Letters();
    struct xSCase
    {
        unsigned m_uMinor;
        char const* m_szTitle;
        char const* m_szText;
    };
    // Minor 1 and older find the first identifier ending with "<id>_title" (and "<id>"), in any case.
    for (xSCase const& rCase :
         {xSCase{1, "OLD_Letter_A_Title", "note_letter_a"}, xSCase{2, "kept", "kept"}, xSCase{3, "kept", "kept"}})
    {
        SCOPED_TRACE(rCase.m_uMinor);
        xCKmCollectibleEntry oSource;
        oSource.m_sIdentifier = "letter_a"_xs;
        oSource.m_oTitle.Set(oLetters, "kept"_xs);
        oSource.m_oText.Set(oLetters, "kept"_xs);
        xCTestRecordSerializer oRecord(true);
        // The record is written field by field, in the order the loader reads: base part,
        // identifier, title, text, then the hint. Calling the entry's own Serialize would always
        // store the current form, while minors 1 and 2 need a record without the hint.
        ASSERT_TRUE(oSource.xISerializable::Serialize(oRecord));
        ASSERT_TRUE((xSTSerialize<xCTString<char>>::Serialize(oRecord, oSource.m_sIdentifier, "")));
        ASSERT_TRUE(oSource.m_oTitle.Serialize(oRecord, ""));
        ASSERT_TRUE(oSource.m_oText.Serialize(oRecord, ""));
        if (rCase.m_uMinor >= 3)
        {
            ASSERT_TRUE(oSource.m_oNotFoundHint.Serialize(oRecord, ""));
        }
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmCollectibleEntry::c_u32MetaClassId, rCase.m_uMinor);
        xCKmCollectibleEntry oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        // Reaching the end exactly shows that the hint is read from minor 3 on and not expected
        // before.
        EXPECT_TRUE(oRecord.IsAtEnd());
        // With the identifier "letter_a", minor 1 looks for an ending "letter_a_title" and finds
        // "OLD_Letter_A_Title", which replaces the stored "kept". From minor 2 on the stored
        // sentences stay.
        EXPECT_STREQ(oLoaded.m_oTitle.GetId().Sz(), rCase.m_szTitle);
        EXPECT_STREQ(oLoaded.m_oText.GetId().Sz(), rCase.m_szText);
        EXPECT_STREQ(oLoaded.m_oNotFoundHint.GetId().Sz(), rCase.m_uMinor < 3 ? "COLLECT_NotFound" : "");
    }
    // No suffix, no text or no match: nothing changes.
    xCLocalSentence oSentence;
    oSentence.Set(oLetters, "kept"_xs);
    // A refused default returns false and must leave the sentence untouched, so an entry without a
    // match keeps its stored text.
    EXPECT_FALSE(xCKmCollectibleEntry::_xTryAssignDefaultSentence(""_xs, oSentence));
    EXPECT_FALSE(xCKmCollectibleEntry::_xTryAssignDefaultSentence("missing_suffix"_xs, oSentence));
    EXPECT_STREQ(oSentence.GetId().Sz(), "kept");
}

TEST_F(xCKmCollectibleTest, ADataVersionOneZeroCallAlwaysShowsProgress)
{
    for (unsigned uMinor : {0u, 1u})
    {
        SCOPED_TRACE(uMinor);
        xCKmCollectibleTakeCall oSource;
        oSource.m_sEntryId = "A"_xs;
        oSource.m_bShowProgress = false;
        xCTestRecordSerializer oRecord(true);
        ASSERT_TRUE(oSource.Serialize(oRecord));
        oRecord.StartLoading();
        xTestLoadEveryClassWithOneAtMinor(oRecord, xCKmCollectibleTakeCall::c_u32MetaClassId, uMinor);
        xCKmCollectibleTakeCall oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oRecord));
        // The record is written with the flag false both times. Loaded as minor 0 it becomes true,
        // as minor 1 it stays false.
        EXPECT_EQ(oLoaded.m_bShowProgress, uMinor == 0);
        EXPECT_STREQ(oLoaded.m_sEntryId.Sz(), "A");
    }
}
