// The player's lifetime record: games started and when the current one
// began, the counters over all games and for the current game, the game's
// achievements with their progress, the live statistics, the collectible
// entries found, the action zones triggered and the answers to the rating
// request. One instance lives between the start and the stop of its start-up
// function (GrabKmProfile); it is kept in "Profile.xb" through the saves manager.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Input/Achievements/xAchievedValue.h"
#include "Common/Input/Achievements/xAchievement.h"
#include "Common/Input/Achievements/xLiveStatValue.h"
#include "Common/Kernel/Application/xInfoFeed.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Saves/xKmProfileStats.h"

class xCMetaClass;
class xCStreamedGameLevel;
class xCVec3;

// The mobile edition's package, which selects the second identifier table.
inline constexpr xCTStr<char> c_sKmMobilePackageName = "com.KestrelMoor.KestrelMoorMobile"_xs;

class xCKmProfile : public xISerializable, public xIInfoFeed
{
    xMETA_CLASS(xCKmProfile, xISerializable, xKmClassId("xCKmProfile"));

public:
    static constexpr xUInt16 c_uCurrentMinor = 10;
    static constexpr unsigned c_uAchievementCount = 24;
    static constexpr unsigned c_uAchievedValueCount = 9;
    // Rows of the achievement table.
    struct xSRow
    {
        enum EType : unsigned
        {
            eCollectibleText1 = 0,
            eCollectibleText2 = 1,
            eCollectibleTextBrigid = 2,
            eCollectibleTextEdmund = 3,
            eCollectibleTextOsric = 4,
            eCollectibleTextRosalind = 5,
            eCollectibleVictims = 6,
            eCollectibleJournal1 = 7,
            eCollectibleJournal2 = 8,
            eChapter1 = 9,
            eChapter6 = 14,
            eFullGame = 15,
            eHiddenTrueEnding = 20,
            eTotalWalkDist = 24,
            eMatchesPickup1 = 25,
            eMatchesPickup2 = 26,
            eLastMatch1 = 27,
            eLastMatch2 = 28,
            eLastMatch3 = 29,
            eMatchCracked = 30,
            eKillGhost = 31,
            eNoSaves = 32,
            eCount = 33
        };
    };
    // Longest game that still counts for the night rule, in seconds.
    static constexpr long c_iNightGameLongest = 43199;

    static void StaticConstructor(xCMetaClass& meta);
    // The names of the 33 achievements in row order.
    static xCTStr<char> const* GetAchievementNames();

    // Platform identifiers from pAchGoogleCurrent; the start time unset (0).
    xCKmProfile();
    ~xCKmProfile() override;

    // Every field in file order; see the file layout in the .cpp.
    bool Serialize(xISerializer& serializer) override;
    xCTStr<char> GetFeedName() const override { return "KM profile"_xs; }
    void AppendFeed(xIInfoFeedParam& param) const override;

    void Initialize();
    void Terminate();
    void ClearAll();
    // Queues the profile's bytes after the saving delay; true when they are
    // queued or kept for a busy manager.
    bool Save();
    // The same, written at once when the manager is free.
    bool SaveImmediately();
    // The profile from the file: cleared first, and cleared again (the file
    // kept aside) when the file does not read. True when it was read.
    bool LoadFromFile();

    // Game events: both sets of counters unless said otherwise.
    void NewGameStarted();
    unsigned GetTotalGamesCount() const { return m_uTotalGamesCount; }
    void GameEnd();
    // The night rule at a given end time (seconds since 1970).
    void GameEndAt(long long now);
    void IncrementPlayTime(float seconds);
    // Steps of 0 or less, or above 1 m (teleports), are not counted.
    void IncrementWalkDistance(float distance);
    void IncrementWalkDistance(xCVec3 const& from, xCVec3 const& to);
    void IncrementDeathsCount();
    void IncrementChairSavesCount();
    void IncrementAutoSavesCount();
    void IncrementPickedUpMatchesCount(unsigned count);
    void IncrementCrackedMatchesCount();
    void IncrementPutOutMatchesCount();
    void IncrementRunOutOfMatches();
    void IncrementPutOutLastMatch();
    void IncrementGhostKillsCount();
    // "INV_Player_Matches" also counts as matches picked up.
    void IncrementUIntStat(xCTStr<char> const& name, unsigned n);
    void MaximixeUIntStat(xCTStr<char> const&, unsigned) {}
    void IncrementFloatStat(xCTStr<char> const&, float) {}

    // Action zones by their key (xKmProfileBuildAzId).
    void _SetActionZoneActivated(xCTStr<char> const& key);
    void _RemoveActionZoneActivated(xCTStr<char> const& key);
    bool _GetActionZoneActivated(xCTStr<char> const& key) const;

    // Collectibles by the collectible's object name and the entry's identifier.
    void CollectibleEntryCompleted(xCTStr<char> const& collectible, xCTStr<char> const& entry);
    unsigned GetCollectibleEntriesCompletedCount(xCTStr<char> const& collectible) const;
    bool HasCollectibleAnyEntryCompleted(xCTStr<char> const& collectible) const;
    bool HasCollectibleEntryCompleted(xCTStr<char> const& collectible, xCTStr<char> const& entry) const;

    // Stores the progress and completes the achievement of the name at its target.
    void SetAchievementProgress(xCTStr<char> const& name, unsigned value, unsigned target);
    bool IsChapterAchievementDoneLocally(unsigned chapter) const;
    bool _IsFullGameCondition(xCAchievement const& achievement) const;
    bool _TestFullGameConditions() const;
    // Completion percentage, 0 to 100.
    float ComputeGameProgress() const;
    void SubmitAll();
    void Dbg_UnlockAllAchievements();

    // Row 0-23's achievement, or the achievement of a row 24-32's value.
    xCAchievement& GrabAchievement(unsigned row);
    xCAchievement const& GetAchievement(unsigned row) const;
    xIAchievedValue& GrabAchievedValue(unsigned row);
    xIAchievedValue const& GetAchievedValue(unsigned row) const;
    xCLiveStatFloat const& GetGameProgressStat() const { return m_oStatGameProgress; }
    xCLiveStatFloat const& GetWalkDistanceStat() const { return m_oStatWalkDistance; }
    xCLiveStatUInt const& GetPickedUpMatchesStat() const { return m_oStatPickedUpMatches; }
    xCLiveStatUInt const& GetCrackedMatchesStat() const { return m_oStatCrackedMatches; }
    xCLiveStatUInt const& GetGhostKillStat() const { return m_oStatGhostKill; }

    unsigned m_uTotalGamesCount = 0;
    // Kept 64-bit in memory, as the file stores it.
    long long m_iThisGameStartTime = 0;
    xCKmProfileStats m_oLifetimeStats;
    xCKmProfileStats m_oCurrentStats;
    xCTVector<xCTString<char>> m_vsCompletedCollectibleEntries;
    unsigned m_uCharacterTextEntriesCount = 0;
    unsigned m_uReviewRefusedCount = 0;
    unsigned m_uReviewDoneCount = 0;
    unsigned m_uReviewAskedCount = 0;
    xCTVector<xCTString<char>> m_vsProgressNames;
    xCTVector<unsigned> m_vuProgressTargets;
    xCTVector<unsigned> m_vuProgressValues;

private:
    void _RegisterAll();
    void _UnregisterAll();
    bool _Queue(float delay);
    // The achieved values in row order (24 first).
    xIAchievedValue* _Value(unsigned index) const { return m_apValues[index]; }

    xCAchievement m_aoAchievements[c_uAchievementCount];
    xCAchievedFloat m_oTotalWalkDist;
    xCAchievedUInt m_oMatchesPickup1;
    xCAchievedUInt m_oMatchesPickup2;
    xCAchievedBool m_oLastMatch1;
    xCAchievedBool m_oLastMatch2;
    xCAchievedUInt m_oLastMatch3;
    xCAchievedUInt m_oMatchCracked;
    xCAchievedBool m_oKillGhost;
    xCAchievedBool m_oNoSaves;
    xIAchievedValue* m_apValues[c_uAchievedValueCount];
    xCLiveStatFloat m_oStatGameProgress;
    xCLiveStatFloat m_oStatWalkDistance;
    xCLiveStatUInt m_oStatPickedUpMatches;
    xCLiveStatUInt m_oStatCrackedMatches;
    xCLiveStatUInt m_oStatGhostKill;
};

// The profile of the run; null outside its start-up function's span.
xCKmProfile* GrabKmProfile();
// Start-up function of priority 3000: the local achievements manager when
// none is set, the identifier table by package, then the profile.
void _xInitTermKmProfile(bool start);

// A zone's key: its object name, "!", the identifier of its level (the
// level's second name when that is empty, "<no_level_id>" without a level),
// and "$F" for a failure record.
void xKmProfileBuildAzId(xCTStr<char> const& zoneName, xCTStr<char> const* levelId, xCTString<char>& out, bool success);
// The identifier of a streamed level in a zone's key: its pointer short id,
// else its resource path; false (nothing appended) without a level.
bool xKmProfileLevelId(xCStreamedGameLevel const* level, xCTString<char>& out);
