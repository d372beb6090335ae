// The profile and its statistics: achievement progress and the full-game
// rule, collectibles, the night rule, chapters, zone keys, the stored form
// of the current minor and of old minors, the named counters and the local
// achieved values.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Input/Achievements/xLocalAchievementsManager.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using xSRow = xCKmProfile::xSRow;

// Temporarily lowers a class's current minor, so the writer writes an old file.
class xCOldMinor
{
public:
    // The lookup result is used without a null check, so the class must already be registered; the
    // fixture's suite hook sees to that. The old version is stored before the lowered one, always
    // with major 1, is set.
    xCOldMinor(xUInt32 classId, xUInt16 minor)
    {
        m_pClass = static_cast<xCMetaClass*>(g_oMetaClassLister.TryFindMetaClass(classId));
        m_oSaved = m_pClass->GetVersion();
        m_pClass->SetVersion(xCVersion(1, minor));
    }
    // The change is global to the class, so each user puts this object in an inner block around
    // the save alone. The load that follows then runs with the current version back in place.
    ~xCOldMinor() { m_pClass->SetVersion(m_oSaved); }

private:
    // Points at the registered class itself, which this object does not own.
    xCMetaClass* m_pClass = nullptr;
    xCVersion m_oSaved;
};

// A local achievements manager is current for each test.
class xCKmProfileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        // The current manager is global, so the earlier one is remembered. The test's own manager
        // is made current before the profile is initialized.
        m_pOldMgr = xIAchievementsManager::GetCurrent();
        xIAchievementsManager::SetCurrent(&m_oMgr);
        m_pProfile = std::make_unique<xCKmProfile>();
        m_pProfile->Initialize();
    }
    // Undoes the set-up in reverse: the profile ends while its manager is still current. The old
    // pointer must then go back, because m_oMgr dies with the fixture.
    void TearDown() override
    {
        m_pProfile->Terminate();
        m_pProfile.reset();
        xIAchievementsManager::SetCurrent(m_pOldMgr);
    }
    // Takes a row number of the achievement table. Numbers used below include 6 for
    // ACH_COLLECTIBLE_VICTIMS, 10 for chapter 2 and 17 for ACH_HIDDEN_DOOR.
    bool Done(unsigned row) const { return m_pProfile->GetAchievement(row).IsCompletedLocally(); }
    // Saves one profile to memory and loads it into the other; false if either half fails. The
    // target is cleared first, so a value found there afterwards came from the stream.
    static bool RoundTrip(xCKmProfile& from, xCKmProfile& to)
    {
        xCMemoryBinaryStream oStream;
        if (!xISerializable::SaveContentToBinaryStream(from, oStream))
            return false;
        // Writing leaves the position at the end of the stream, where a read would find nothing.
        oStream.SeekToBeginning();
        to.ClearAll();
        return xISerializable::LoadContentFromBinaryStream(to, oStream);
    }

    xCLocalAchievementsManager m_oMgr;
    xIAchievementsManager* m_pOldMgr = nullptr;
    std::unique_ptr<xCKmProfile> m_pProfile;
};

// Local dates in universal time for the night rule.
class xCUtcZone
{
public:
    xCUtcZone()
    {
        char const* const szOld = std::getenv("TZ");
        // An unset variable and an empty one are different states, and the destructor has to
        // restore the right one.
        m_bHad = szOld != nullptr;
        if (m_bHad)
            m_sOld = szOld;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed variable; the destructor calls it again for the
        // same reason.
        tzset();
    }
    ~xCUtcZone()
    {
        if (m_bHad)
            setenv("TZ", m_sOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_bHad = false;
    std::string m_sOld;
};
} // namespace

TEST_F(xCKmProfileTest, ASecondProgressOfANameReplacesTheFirst)
{
    m_pProfile->SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 2, 8);
    m_pProfile->SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 5, 9);
    // The name is the key and the three tables run in parallel, so the second call overwrites
    // value and target at index 0 instead of adding an entry.
    ASSERT_EQ(m_pProfile->m_vsProgressNames.GetCount(), 1u);
    EXPECT_EQ(m_pProfile->m_vuProgressValues[0], 5u);
    EXPECT_EQ(m_pProfile->m_vuProgressTargets[0], 9u);
    // 5 of 9 is not enough; row 6 completes only when the value reaches the target in the next
    // call.
    EXPECT_FALSE(Done(6));
    m_pProfile->SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 9, 9);
    EXPECT_TRUE(Done(6));
    // An unknown name only stores its progress.
    m_pProfile->SetAchievementProgress("NOT_AN_ACHIEVEMENT"_xs, 1, 1);
    EXPECT_EQ(m_pProfile->m_vsProgressNames.GetCount(), 2u);
}

TEST_F(xCKmProfileTest, TheSevenFullGameRowsInAnyOrderCompleteTheFullGameAtTheLast)
{
    // Row numbers of the achievement table, in an arbitrary starting order that the loop
    // rearranges.
    std::vector<unsigned> vRows = {14, 2, 3, 4, 5, 8, 20};
    for (unsigned uOrder = 0; uOrder < 4; ++uOrder)
    {
        SCOPED_TRACE(uOrder);
        // The profile and the manager are both emptied, so nothing completed under one order
        // carries over into the next.
        m_pProfile->ClearAll();
        m_oMgr.Clear();
        // The vector keeps its changes between passes. The first rotation gives 4, 5, 8, 20, 14,
        // 2, 3, and with the reversal in the third pass the four orders end with rows 3, 8, 3 and
        // 20.
        std::rotate(vRows.begin(), vRows.begin() + 3, vRows.end());
        if (uOrder == 2)
            std::reverse(vRows.begin(), vRows.end());
        for (unsigned i = 0; i < vRows.size(); ++i)
        {
            // Checked before each row, the seventh included, so six completed rows are shown not
            // to be enough.
            EXPECT_FALSE(Done(xSRow::eFullGame)) << "before row " << vRows[i];
            m_pProfile->SetAchievementProgress(xCKmProfile::GetAchievementNames()[vRows[i]], 1, 1);
        }
        EXPECT_TRUE(Done(xSRow::eFullGame));
    }
    // With the seven done, a row outside them does not test the rule.
    m_pProfile->ClearAll();
    m_oMgr.Clear();
    for (unsigned uRow : vRows)
        m_pProfile->GrabAchievement(uRow).Complete();
    // This name is row 17, not one of the seven. Its own progress call therefore leaves the full
    // game open although its condition is met.
    m_pProfile->SetAchievementProgress("ACH_HIDDEN_DOOR"_xs, 1, 1);
    EXPECT_FALSE(Done(xSRow::eFullGame));
}

TEST_F(xCKmProfileTest, WithoutAManagerProgressIsStoredButNothingCompletes)
{
    // Only the global pointer is cleared here. The profile keeps running, and TearDown puts the
    // earlier manager back.
    xIAchievementsManager::SetCurrent(nullptr);
    m_pProfile->SetAchievementProgress("ACH_HIDDEN_DOOR"_xs, 1, 1);
    // The progress is 1 of 1, so the target is reached and only the lack of a manager keeps the
    // row open.
    EXPECT_FALSE(Done(17));
    EXPECT_EQ(m_pProfile->m_vsProgressNames.GetCount(), 1u);
}

TEST_F(xCKmProfileTest, CharacterTextEntriesCountOnceAndTheTenthCompletesTheSecondTextAchievement)
{
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_BRIGID"_xs, "E1"_xs);
    // The same collectible and entry again: neither the list nor the counter grows.
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_BRIGID"_xs, "E1"_xs);
    EXPECT_EQ(m_pProfile->m_uCharacterTextEntriesCount, 1u);
    EXPECT_EQ(m_pProfile->m_vsCompletedCollectibleEntries.GetCount(), 1u);
    EXPECT_TRUE(Done(xSRow::eCollectibleText1));
    EXPECT_TRUE(m_pProfile->HasCollectibleEntryCompleted("CL_TEXT_BRIGID"_xs, "E1"_xs));

    // Other collectibles are recorded but do not count.
    m_pProfile->CollectibleEntryCompleted("CL_JOURNAL"_xs, "P1"_xs);
    char const* const aszTexts[] = {"CL_TEXT_OSRIC", "CL_TEXT_ROSALIND", "CL_TEXT_EDMUND"};
    // Eight calls but six distinct entries: i = 0 to 2 give "A" for the three names, 3 to 5 give
    // "B", and 6 and 7 repeat "B" for the first two. With the entry of CL_TEXT_BRIGID the count is
    // 7.
    for (unsigned i = 0; i < 8; ++i)
        m_pProfile->CollectibleEntryCompleted(xCTStr<char>(aszTexts[i % 3]), xCTStr<char>(i < 3 ? "A" : "B"));
    EXPECT_EQ(m_pProfile->m_uCharacterTextEntriesCount, 7u);
    EXPECT_FALSE(Done(xSRow::eCollectibleText2));
    // Two new entries take the count to 8 and 9, one short of the second achievement.
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_OSRIC"_xs, "C"_xs);
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_ROSALIND"_xs, "C"_xs);
    EXPECT_FALSE(Done(xSRow::eCollectibleText2));
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_EDMUND"_xs, "C"_xs);
    EXPECT_EQ(m_pProfile->m_uCharacterTextEntriesCount, 10u);
    EXPECT_TRUE(Done(xSRow::eCollectibleText2));
    // "A", "B" and "C" are counted; the repeated "B" from the loop is not.
    EXPECT_EQ(m_pProfile->GetCollectibleEntriesCompletedCount("CL_TEXT_OSRIC"_xs), 3u);
    EXPECT_TRUE(m_pProfile->HasCollectibleAnyEntryCompleted("CL_JOURNAL"_xs));
    EXPECT_FALSE(m_pProfile->HasCollectibleAnyEntryCompleted("CL_OTHER"_xs));
}

TEST_F(xCKmProfileTest, TheNightRule)
{
    // The times below are written as UTC, while the rule goes by local time. Without the fixed
    // zone the results would depend on the machine.
    xCUtcZone oZone;
    // 2026-03-14 00:00:00 UTC.
    constexpr long long c_iDay = 1773446400LL;
    // Hours above 23 run into the next day: 30 hours after midnight is 06:00 on the 15th.
    constexpr long long c_iHour = 3600;
    struct
    {
        char const* m_szCase;
        long long m_iStart;
        long long m_iEnd;
        // A game counts when it starts at 20:00 or later, ends before 08:00 and lasts less than
        // 43200 s. The 19:30 row fails by its start alone, as it lasts 7.5 hours and ends at
        // 03:00. From 20:00, 43199 s end at 07:59:59 and one second more reaches 08:00.
        bool m_bDone;
    } const aCases[] = {
        {"23:00 to 06:00", c_iDay + 23 * c_iHour, c_iDay + 30 * c_iHour, true},
        {"19:30 start", c_iDay + 19 * c_iHour + 1800, c_iDay + 27 * c_iHour, false},
        {"20:00 to 07:59", c_iDay + 20 * c_iHour, c_iDay + 31 * c_iHour + 3599, true},
        {"ends at 08:00", c_iDay + 23 * c_iHour, c_iDay + 32 * c_iHour, false},
        {"exactly 43200 s", c_iDay + 20 * c_iHour, c_iDay + 20 * c_iHour + 43200, false},
        {"43199 s", c_iDay + 20 * c_iHour, c_iDay + 20 * c_iHour + 43199, true},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szCase);
        m_pProfile->ClearAll();
        m_oMgr.Clear();
        // Start and end are both given, so the result does not depend on the clock of the machine.
        m_pProfile->m_iThisGameStartTime = rCase.m_iStart;
        m_pProfile->GameEndAt(rCase.m_iEnd);
        // The achieved value and the achievement share the row number and have to agree.
        EXPECT_EQ(m_pProfile->GetAchievedValue(xSRow::eNoSaves).IsAchieved(), rCase.m_bDone);
        EXPECT_EQ(Done(xSRow::eNoSaves), rCase.m_bDone);
    }
}

TEST_F(xCKmProfileTest, ChapterAchievementsAndGameProgress)
{
    EXPECT_FALSE(m_pProfile->IsChapterAchievementDoneLocally(6));
    m_pProfile->SetAchievementProgress("ACH_PROGRESSION_CHAP_6"_xs, 1, 1);
    EXPECT_TRUE(m_pProfile->IsChapterAchievementDoneLocally(6));
    EXPECT_FALSE(m_pProfile->IsChapterAchievementDoneLocally(5));
    // No chapter 0 achievement is done, and asking for it simply answers false.
    EXPECT_FALSE(m_pProfile->IsChapterAchievementDoneLocally(0));
    // Rows weigh differently in the percentage: the chapter 6 row gives 9 points, and the ghost
    // kill adds 3 to make 12.
    EXPECT_FLOAT_EQ(m_pProfile->ComputeGameProgress(), 9.0f);
    m_pProfile->IncrementGhostKillsCount();
    EXPECT_FLOAT_EQ(m_pProfile->ComputeGameProgress(), 12.0f);
    m_pProfile->Dbg_UnlockAllAchievements();
    EXPECT_FLOAT_EQ(m_pProfile->ComputeGameProgress(), 100.0f);
    // The percentage is computed on demand; SubmitAll is what brings it into the statistic read
    // next.
    m_pProfile->SubmitAll();
    EXPECT_FLOAT_EQ(m_pProfile->GetGameProgressStat().GetCurrent(), 100.0f);
}

TEST_F(xCKmProfileTest, CountersFeedBothSetsTheirAchievedValuesAndStats)
{
    m_pProfile->NewGameStarted();
    // This named counter also feeds the count of picked-up matches, so its 60 and the direct 40
    // below add up to 100.
    m_pProfile->IncrementUIntStat("INV_Player_Matches"_xs, 60);
    // A second game empties the current set but leaves the lifetime set, hence 40 in one and 100
    // in the other.
    m_pProfile->NewGameStarted();
    m_pProfile->IncrementPickedUpMatchesCount(40);
    EXPECT_EQ(m_pProfile->m_uTotalGamesCount, 2u);
    EXPECT_EQ(m_pProfile->m_oLifetimeStats.m_uPickedUpMatchesCount, 100u);
    EXPECT_EQ(m_pProfile->m_oCurrentStats.m_uPickedUpMatchesCount, 40u);
    EXPECT_EQ(m_pProfile->GetPickedUpMatchesStat().GetCurrent(), 100u);
    // The lifetime total of 100 is enough for the first pickup achievement and too little for the
    // second.
    EXPECT_TRUE(Done(xSRow::eMatchesPickup1));
    EXPECT_FALSE(Done(xSRow::eMatchesPickup2));

    // Steps of 0 or less, or above 1 m, are not walked.
    for (float fStep : {0.5f, 0.0f, -1.0f, 1.5f, 1.0f})
        m_pProfile->IncrementWalkDistance(fStep);
    EXPECT_FLOAT_EQ(m_pProfile->m_oLifetimeStats.m_fHeroWalkDistance, 1.5f);
    EXPECT_FLOAT_EQ(m_pProfile->GetWalkDistanceStat().GetCurrent(), 1.5f);
}

TEST_F(xCKmProfileTest, AZonesSuccessAndFailureKeysDiffer)
{
    xCTString<char> sSuccess, sFailure, sNoLevel;
    xCTString<char> const sLevel("Chapter1");
    // The level is passed by pointer, so that null can stand for no level; the key then holds a
    // fixed text in its place.
    xCTStr<char> const sLevelId(sLevel);
    xKmProfileBuildAzId("AZ_Door"_xs, &sLevelId, sSuccess, true);
    xKmProfileBuildAzId("AZ_Door"_xs, &sLevelId, sFailure, false);
    xKmProfileBuildAzId("AZ_Door"_xs, nullptr, sNoLevel, true);
    EXPECT_STREQ(sSuccess.Sz(), "AZ_Door!Chapter1");
    // A failure key is the success key with "$F" at the end, so the two outcomes of one zone are
    // stored and asked for separately.
    EXPECT_STREQ(sFailure.Sz(), "AZ_Door!Chapter1$F");
    EXPECT_STREQ(sNoLevel.Sz(), "AZ_Door!<no_level_id>");

    m_pProfile->_SetActionZoneActivated(sSuccess);
    EXPECT_TRUE(m_pProfile->_GetActionZoneActivated(sSuccess));
    EXPECT_FALSE(m_pProfile->_GetActionZoneActivated(sFailure));
    // A new game forgets the current list only.
    m_pProfile->NewGameStarted();
    // The zone is still found through the lifetime set, because a query is not limited to the
    // current game.
    EXPECT_TRUE(m_pProfile->_GetActionZoneActivated(sSuccess));
    // The current list is already empty here, so this removal has to reach the lifetime list as
    // well.
    m_pProfile->_RemoveActionZoneActivated(sSuccess);
    EXPECT_FALSE(m_pProfile->_GetActionZoneActivated(sSuccess));
}

TEST_F(xCKmProfileTest, TheCurrentMinorKeepsEveryField)
{
    m_pProfile->NewGameStarted();
    // This value needs 33 bits, so a 32-bit field on either side of the trip would lose its top
    // bit.
    m_pProfile->m_iThisGameStartTime = 0x123456789LL;
    m_pProfile->IncrementPlayTime(12.5f);
    m_pProfile->IncrementDeathsCount();
    m_pProfile->IncrementUIntStat("A"_xs, 3);
    m_pProfile->_SetActionZoneActivated("Z!L"_xs);
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_EDMUND"_xs, "X"_xs);
    m_pProfile->m_uReviewAskedCount = 2;
    m_pProfile->SetAchievementProgress("ACH_PROGRESSION_CHAP_2"_xs, 1, 1);
    m_pProfile->IncrementPutOutLastMatch();
    m_pProfile->IncrementCrackedMatchesCount();
    // Submitting before the save gives the game progress statistic a value, which the last check
    // expects to find above 0.
    m_pProfile->SubmitAll();

    xCKmProfile oRead;
    ASSERT_TRUE(RoundTrip(*m_pProfile, oRead));
    EXPECT_EQ(oRead.m_uTotalGamesCount, 1u);
    // Kept 64-bit: no truncation of the start time.
    EXPECT_EQ(oRead.m_iThisGameStartTime, 0x123456789LL);
    EXPECT_FLOAT_EQ(oRead.m_oCurrentStats.m_fPlayTime, 12.5f);
    EXPECT_EQ(oRead.m_oLifetimeStats.m_uDeathsCount, 1u);
    ASSERT_EQ(oRead.m_oLifetimeStats.m_vuUIntValues.GetCount(), 1u);
    EXPECT_TRUE(oRead._GetActionZoneActivated("Z!L"_xs));
    EXPECT_EQ(oRead.m_uCharacterTextEntriesCount, 1u);
    EXPECT_EQ(oRead.m_uReviewAskedCount, 2u);
    // Row 10 is the achievement that the chapter 2 progress above completed.
    EXPECT_TRUE(oRead.GetAchievement(10).IsCompletedLocally());
    EXPECT_TRUE(oRead.GetAchievedValue(xSRow::eLastMatch2).IsAchieved());
    EXPECT_EQ(oRead.GetCrackedMatchesStat().GetCurrent(), 1u);
    EXPECT_GT(oRead.GetGameProgressStat().GetCurrent(), 0.0f);
}

TEST_F(xCKmProfileTest, AMinorThreeProfileGivesItsProgressTablesAndAchievedValuesOnly)
{
    m_pProfile->SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 3, 8);
    m_pProfile->IncrementGhostKillsCount();
    m_pProfile->IncrementDeathsCount();
    // The 4 written here differs from the 9 set in the reading object, so the later check can tell
    // which of the two survived.
    m_pProfile->m_uTotalGamesCount = 4;
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_EDMUND"_xs, "X"_xs);
    xCMemoryBinaryStream oStream;
    {
        xCOldMinor oOld(xCKmProfile::c_u32MetaClassId, 3);
        ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*m_pProfile, oStream));
    }
    xCKmProfile oRead;
    // Set by hand so that an untouched field can be told apart from one that was read as 0.
    oRead.m_uTotalGamesCount = 9;
    oStream.SeekToBeginning();
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
    ASSERT_EQ(oRead.m_vsProgressNames.GetCount(), 1u);
    EXPECT_EQ(oRead.m_vuProgressValues[0], 3u);
    EXPECT_TRUE(oRead.GetAchievedValue(xSRow::eKillGhost).IsAchieved());
    // Fields newer than the file keep what the object had.
    EXPECT_EQ(oRead.m_uTotalGamesCount, 9u);
    EXPECT_EQ(oRead.m_oLifetimeStats.m_uDeathsCount, 0u);
    EXPECT_EQ(oRead.m_vsCompletedCollectibleEntries.GetCount(), 0u);
    // The text entry completed this row in the written profile, but a minor 3 file brings back
    // neither the entry nor the completion.
    EXPECT_FALSE(oRead.GetAchievement(xSRow::eCollectibleText1).IsCompletedLocally());

    // Every old minor reads back what it wrote.
    for (xUInt16 uMinor = 0; uMinor < xCKmProfile::c_uCurrentMinor; ++uMinor)
    {
        SCOPED_TRACE(uMinor);
        xCMemoryBinaryStream oOldStream;
        {
            // Each pass writes the same profile under another minor and closes the block before
            // reading.
            xCOldMinor oOld(xCKmProfile::c_u32MetaClassId, uMinor);
            ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*m_pProfile, oOldStream));
        }
        xCKmProfile oOldRead;
        oOldStream.SeekToBeginning();
        ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oOldRead, oOldStream));
        EXPECT_EQ(oOldRead.m_vsProgressNames.GetCount(), 1u);
        // The games count is stored from minor 4 on. Older files leave the new object's 0, while
        // the progress table is there in each of these minors.
        EXPECT_EQ(oOldRead.m_uTotalGamesCount, uMinor >= 4 ? 4u : 0u);
    }
}

TEST_F(xCKmProfileTest, NamedCountersAndZoneKeysOfTheStatistics)
{
    xCKmProfileStats oStats;
    // The call returns the new total and creates the counter on its first use.
    EXPECT_EQ(oStats.IncrementUIntStat("A"_xs, 2), 2u);
    EXPECT_EQ(oStats.IncrementUIntStat("A"_xs, 3), 5u);
    // Names are compared with their case, so "a" starts a second counter and leaves the 5 under
    // "A" alone.
    EXPECT_EQ(oStats.IncrementUIntStat("a"_xs, 1), 1u);
    ASSERT_EQ(oStats.m_vsUIntNames.GetCount(), 2u);
    EXPECT_EQ(oStats.m_vuUIntValues[0], 5u);

    EXPECT_TRUE(oStats.SetActionZoneActivated("K"_xs));
    // The result tells whether the list changed: false for a key that is already present, and
    // likewise for removing one that is absent.
    EXPECT_FALSE(oStats.SetActionZoneActivated("K"_xs));
    EXPECT_EQ(oStats.m_vsActionZones.GetCount(), 1u);
    EXPECT_FALSE(oStats.RemoveActionZoneActivated("absent"_xs));
    EXPECT_TRUE(oStats.SetActionZoneActivated("L"_xs));
    EXPECT_TRUE(oStats.SetActionZoneActivated("M"_xs));
    // The remaining keys keep their order, so K, L, M becomes L, M with L at index 0.
    EXPECT_TRUE(oStats.RemoveActionZoneActivated("K"_xs));
    ASSERT_EQ(oStats.m_vsActionZones.GetCount(), 2u);
    EXPECT_STREQ(oStats.m_vsActionZones[0].Sz(), "L");
}

TEST_F(xCKmProfileTest, StatisticsOfMinorZeroKeepTheirZoneList)
{
    xCKmProfileStats oWritten;
    oWritten.m_uAutoSavesCount = 7;
    oWritten.SetActionZoneActivated("written"_xs);
    xCMemoryBinaryStream oStream;
    {
        // This lowers the version of the statistics class, which is separate from that of the
        // profile.
        xCOldMinor oOld(xCKmProfileStats::c_u32MetaClassId, 0);
        ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oWritten, oStream));
    }
    xCKmProfileStats oRead;
    oRead.SetActionZoneActivated("kept"_xs);
    oStream.SeekToBeginning();
    ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
    // Shows that the read did take place, so the zone list below was left alone by the format and
    // not by a failed load.
    EXPECT_EQ(oRead.m_uAutoSavesCount, 7u);
    ASSERT_EQ(oRead.m_vsActionZones.GetCount(), 1u);
    // The list of a minor 0 file is not stored. The reader therefore keeps its own key, and
    // "written" does not appear.
    EXPECT_STREQ(oRead.m_vsActionZones[0].Sz(), "kept");
}

TEST_F(xCKmProfileTest, LocalAchievedValues)
{
    xCKmAchievedFloat oFloat("F"_xs, {}, {}, false);
    // A step this small is dropped and not added up, so the value stays exactly 0.
    oFloat.Increment(5e-8f, 0.0f, 1.0f);
    EXPECT_EQ(oFloat.m_fValue, 0.0f);
    oFloat.Increment(0.5f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(oFloat.m_fValue, 0.5f);
    // Changing the value does not submit it: the marker for "not yet submitted" is still there
    // after two increments.
    EXPECT_EQ(oFloat.m_fLastSubmitted, xCKmAchievedFloat::c_fNeverSubmitted);

    xCKmAchievedUInt oUInt("U"_xs, {}, {}, false);
    oUInt.Increment(0, 0, 1);
    oUInt.Increment(3, 0, 1);
    // Maximize replaces the value only by a larger one: 2 leaves the 3, and 8 below takes its
    // place.
    oUInt.Maximize(2, 0, 0);
    EXPECT_EQ(oUInt.m_uValue, 3u);
    oUInt.Maximize(8, 0, 0);
    EXPECT_EQ(oUInt.m_uValue, 8u);
}

namespace
{
// The player folder in a temporary folder, with the game's saves manager.
class xCKmProfileFileTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xCTestFolder::SetUp();
        m_sOld = xAndroid::g_sExternalDataPath;
        // Drops the last character of the folder's path before it is used as the data path.
        std::string const sRoot = m_sRoot.substr(0, m_sRoot.size() - 1);
        xAndroid::g_sExternalDataPath = xCTStr<char>(sRoot.c_str());
        // Runs after the path is set, since the manager looks for its player folder there and
        // makes it if needed.
        g_oKmSavesMgr.Initialize();
    }
    void TearDown() override
    {
        // Terminate may still write waiting requests, so it has to run while the path points at
        // the temporary folder.
        g_oKmSavesMgr.Terminate();
        xAndroid::g_sExternalDataPath = m_sOld;
        xCTestFolder::TearDown();
    }
    xCTString<char> m_sOld;
};
} // namespace

TEST_F(xCKmProfileFileTest, TheProfileLoadsFromItsFileAndADamagedOneGivesACleanProfile)
{
    xCKmProfile oProfile;
    oProfile.m_uTotalGamesCount = 3;
    ASSERT_TRUE(oProfile.SaveImmediately());
    // Flushing carries out what is waiting without any Update, so the file is there for the read.
    g_oKmSavesMgr.FlushQueued();
    xCKmProfile oRead;
    EXPECT_TRUE(oRead.LoadFromFile());
    EXPECT_EQ(oRead.m_uTotalGamesCount, 3u);

    // The length is given explicitly: two control bytes and seven letters. The "\x02" escape ends
    // before the "g", which is not a hexadecimal digit.
    std::string const sDamaged("\x01\x02garbage", 9);
    MakeFile("KestrelMoor/Profile.xb", sDamaged);
    // A value other than 0, so the check after the failed load shows that the profile was really
    // reset.
    oRead.m_uTotalGamesCount = 5;
    EXPECT_FALSE(oRead.LoadFromFile());
    EXPECT_EQ(oRead.m_uTotalGamesCount, 0u);
    EXPECT_EQ(ReadFile("KestrelMoor/Profile.xb.damaged"), sDamaged);

    // A save while the manager is busy is kept and written later.
    g_oKmSavesMgr.StartSavingOptions(xTKmBytes(reinterpret_cast<unsigned char const*>("o"), 1), 1.0f);
    oProfile.m_uTotalGamesCount = 8;
    // True means that the request was accepted. The options write still waits for its delay of 1 s
    // at this point.
    EXPECT_TRUE(oProfile.Save());
    // One flush writes both the options and the kept profile.
    g_oKmSavesMgr.FlushQueued();
    EXPECT_TRUE(oRead.LoadFromFile());
    EXPECT_EQ(oRead.m_uTotalGamesCount, 8u);
}

TEST_F(xCKmProfileTest, EveryCutOfAProfileOrItsStatisticsFailsCleanly)
{
    m_pProfile->NewGameStarted();
    m_pProfile->IncrementUIntStat("A"_xs, 3);
    m_pProfile->_SetActionZoneActivated("Z!L"_xs);
    m_pProfile->CollectibleEntryCompleted("CL_TEXT_EDMUND"_xs, "X"_xs);
    m_pProfile->SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 2, 8);
    // Two stored forms are cut: the short one of minor 3 and the larger one of minor 10.
    for (xUInt16 uMinor : {xUInt16(3), xUInt16(10)})
    {
        SCOPED_TRACE(uMinor);
        xCMemoryBinaryStream oWhole;
        {
            xCOldMinor oOld(xCKmProfile::c_u32MetaClassId, uMinor);
            ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(*m_pProfile, oWhole));
        }
        xCTVector<unsigned char> const& rBytes = oWhole.GetContent();
        // Collects the messages of the many failing loads.
        xCLogCapture oQuiet;
        // Lengths run from 0, an empty stream, to one byte less than the whole. The full length is
        // left out because it loads.
        for (unsigned uLength = 0; uLength < rBytes.GetCount(); ++uLength)
        {
            xCMemoryBinaryStream oCut;
            oCut.GetContent().AddCopyRange(rBytes.GetData(), uLength);
            // A new object for each cut, so no earlier partial read can influence the result.
            xCKmProfile oRead;
            EXPECT_FALSE(xISerializable::LoadContentFromBinaryStream(oRead, oCut)) << uLength;
        }
    }
}

namespace
{
// The properties of a feed, "name=value", in order.
class xCFeedRecorder : public xIInfoFeedParam
{
public:
    // Files are ignored, so the line numbers checked below count properties only.
    void AddFile(xCTStr<char> const&, xCTStr<char> const&, bool) override {}
    void AddProperty(xCTStr<char> const& name, xCTStr<char> const& value) override
    {
        // The views are turned into strings of their own first, which gives the terminated text
        // that Sz returns.
        m_vsLines.push_back(std::string(xCTString<char>(name).Sz()) + "=" + xCTString<char>(value).Sz());
    }
    std::vector<std::string> m_vsLines;
};
} // namespace

TEST_F(xCKmProfileTest, TheFeedListsBothSetsThenTheProgressTable)
{
    m_pProfile->NewGameStarted();
    m_pProfile->IncrementUIntStat("A"_xs, 3);
    m_pProfile->SetAchievementProgress("ACH_COLLECTIBLE_VICTIMS"_xs, 2, 8);
    EXPECT_STREQ(m_pProfile->GetFeedName().Sz(), "KM profile");
    xCFeedRecorder oFeed;
    m_pProfile->AppendFeed(oFeed);
    // The games count; each set's 11 counters, its named counters' count and
    // one entry, its named floats' count; the start time between; the table.
    ASSERT_EQ(oFeed.m_vsLines.size(), 1u + 14u + 1u + 14u + 2u);
    // The sum above makes 32 lines, index 0 to 31: the games count at 0, the lifetime set at 1 to
    // 14, the start time at 15, the current set at 16 to 29 and the table at 30 and 31.
    EXPECT_EQ(oFeed.m_vsLines[0], "(xUInt)m_uTotalGamesCount=1");
    // Searching backwards from position 0 tests for a prefix, so the number after the "=" is not
    // fixed here.
    EXPECT_EQ(oFeed.m_vsLines[1].rfind("m_fPlayTime=", 0), 0u);
    EXPECT_EQ(oFeed.m_vsLines[12], "Dynamic UInt stats=1");
    EXPECT_EQ(oFeed.m_vsLines[13], "Dynamic UInt stat 00=A : 3");
    EXPECT_EQ(oFeed.m_vsLines[14], "Dynamic Float stats=0");
    EXPECT_EQ(oFeed.m_vsLines[15].rfind("xUInt(m_iThisGameStartTime)=", 0), 0u);
    // The current set has the counter of this game too.
    EXPECT_EQ(oFeed.m_vsLines[28], "Dynamic UInt stat 00=A : 3");
    EXPECT_EQ(oFeed.m_vsLines[30], "Dynamic achievements=1");
    // An entry of the table reads name, value and target, here 2 of 8.
    EXPECT_EQ(oFeed.m_vsLines[31], "Dynamic achievement 00=ACH_COLLECTIBLE_VICTIMS : 2/8");
}
