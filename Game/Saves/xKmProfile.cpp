// The profile: its achievements and counters, the rules that complete the
// achievements, the stored form with the records of old files, the feed and
// the start-up function that makes the one instance.
//
// File layout by the minor the file stores (legacy records are read and dropped):
//  <=3 two float records, =3 one unsigned record, <=3 four unsigned records,
//  <=3 two bool records; all: progress names, targets, values; 1-3 strings,
//  unsigned 32s; 2-3 strings; 1-3 floats; >=4 games count, start time (signed
//  64), lifetime and current stats; >=5 collectible entries, character-text
//  count; >=9 three review counts; >=10 two reserved bools; >=8 the 24
//  achievements; all: the 9 achieved values from row 32 down to 24; >=6 four
//  live stats; >=7 the game-progress stat.
#include "Game/Saves/xKmProfile.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Game/Levels/xGameStreamer.h"
#include "Common/Input/Achievements/xAchievementsManager.h"
#include "Common/Input/Achievements/xLocalAchievementsManager.h"
#include "Common/Kernel/Application/xDevice.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Time/xDate.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xVec3.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"

#include <cstdio>

// Counts what the player does, completes achievements from those counts and stores both. The
// Increment methods raise the lifetime and current-game figures side by side and pass lifetime
// totals to achieved values and live stats; SetAchievementProgress and CollectibleEntryCompleted
// complete plain achievements. One row number serves names, ids and objects: rows 0 to 23 are
// plain achievements, rows 24 to 32 belong to achieved values. The start-up function chooses the
// id table before it makes the instance, because the constructor reads it, and then registers
// everything through Initialize. Loading and saving pass through the saves manager and Serialize.
xREGISTER_CLASS(xCKmProfile);

namespace
{
constexpr char const* c_szTag = "xKmProfile";

// The position is the row, and the constructor and the name search in SetAchievementProgress
// depend on it. The size is fixed by eCount, so a name left out shifts the following rows and
// leaves a default entry at the end.
constexpr xCTStr<char> c_asNames[xCKmProfile::xSRow::eCount] = {
    "ACH_COLLECTIBLE_TEXT_1"_xs,
    "ACH_COLLECTIBLE_TEXT_2"_xs,
    "ACH_COLLECTIBLE_TEXT_BRIGID"_xs,
    "ACH_COLLECTIBLE_TEXT_EDMUND"_xs,
    "ACH_COLLECTIBLE_TEXT_OSRIC"_xs,
    "ACH_COLLECTIBLE_TEXT_ROSALIND"_xs,
    "ACH_COLLECTIBLE_VICTIMS"_xs,
    "ACH_COLLECTIBLE_JOURNAL_1"_xs,
    "ACH_COLLECTIBLE_JOURNAL_2"_xs,
    "ACH_PROGRESSION_CHAP_1"_xs,
    "ACH_PROGRESSION_CHAP_2"_xs,
    "ACH_PROGRESSION_CHAP_3"_xs,
    "ACH_PROGRESSION_CHAP_4"_xs,
    "ACH_PROGRESSION_CHAP_5"_xs,
    "ACH_PROGRESSION_CHAP_6"_xs,
    "ACH_PROGRESSION_FULL_GAME"_xs,
    "ACH_HIDDEN_PUSH_BUCKET"_xs,
    "ACH_HIDDEN_DOOR"_xs,
    "ACH_HIDDEN_OBJECT"_xs,
    "ACH_HIDDEN_SEE_MOON"_xs,
    "ACH_HIDDEN_TRUE_ENDING"_xs,
    "ACH_PLAY_CLOCK_SOUND"_xs,
    "ACH_PLAY_PHONE"_xs,
    "ACH_PLAY_ROPE"_xs,
    "ACH_PLAY_TOTAL_WALK_DIST"_xs,
    "ACH_PLAY_MATCHES_PICKUP_1"_xs,
    "ACH_PLAY_MATCHES_PICKUP_2"_xs,
    "ACH_PLAY_LAST_MATCH_1"_xs,
    "ACH_PLAY_LAST_MATCH_2"_xs,
    "ACH_PLAY_LAST_MATCH_3"_xs,
    "ACH_PLAY_MATCH_CRACKED"_xs,
    "ACH_PLAY_KILL_Ghost_1"_xs,
    "ACH_PLAY_NO_SAVES"_xs};
constexpr xCTStr<char> c_sStatGameProgress = "ST_GAME_PROGRESS"_xs;
constexpr xCTStr<char> c_sStatWalkDistance = "ST_WALK_DISTANCE"_xs;
constexpr xCTStr<char> c_sStatPickedUpMatches = "ST_PICKEDUP_MATCHES"_xs;
constexpr xCTStr<char> c_sStatCrackedMatches = "ST_CRACKED_MATCHES"_xs;
constexpr xCTStr<char> c_sStatGhostKill = "ST_GHOST_KILL"_xs;
// IncrementUIntStat watches for this name, so that matches booked as inventory also move the match
// achievements.
constexpr xCTStr<char> c_sInventoryMatches = "INV_Player_Matches"_xs;
// Entries of these collectibles count for the two character-text achievements. Entries of others
// are recorded but complete nothing in CollectibleEntryCompleted.
constexpr xCTStr<char> c_asCharacterTexts[] = {"CL_TEXT_OSRIC"_xs, "CL_TEXT_ROSALIND"_xs, "CL_TEXT_BRIGID"_xs,
                                               "CL_TEXT_EDMUND"_xs};
// The rows that together complete the full game.
constexpr unsigned c_auFullGameRows[] = {14, 2, 3, 4, 5, 8, 20};
// Distinct entries over the four character texts together, not for each text.
constexpr unsigned c_uCharacterEntriesForText2 = 10;
// Hours of the day (inclusive) that break the night rule.
constexpr unsigned c_uDayFirstHour = 8;
// Whole hours are compared, so the day runs from 8:00 to 19:59 and 20:00 is night again.
constexpr unsigned c_uDayLastHour = 19;

// Made and deleted by _xInitTermKmProfile; null before the start and after the end.
xCKmProfile* s_pProfile = nullptr;

// The id table is read at the moment of the call, so pAchGoogleCurrent must be set before a
// profile is constructed.
xCAchievement _Achievement(unsigned row) { return xCAchievement(c_asNames[row], 0, 0, pAchGoogleCurrent[row]); }

// Gives the index of the first exact match, or -1 when the name is absent, so callers must test
// the sign before they index.
int _Find(xCTVector<xCTString<char>> const& names, xCTStr<char> const& name)
{
    for (unsigned i = 0; i < names.GetCount(); ++i)
        if (xCTStr<char>(names[i]).Equals(name))
            return int(i);
    return -1;
}

bool _SerializeVector(xISerializer& serializer, xCTVector<xCTString<char>>& vector)
{
    return xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, vector, "");
}
bool _SerializeVector(xISerializer& serializer, xCTVector<unsigned>& vector)
{
    return xSTSerialize<xCTVector<unsigned>>::Serialize(serializer, vector, "");
}
bool _SerializeVector(xISerializer& serializer, xCTVector<float>& vector)
{
    return xSTSerialize<xCTVector<float>>::Serialize(serializer, vector, "");
}

bool _BeginsWith(xCTStr<char> const& text, xCTStr<char> const& prefix)
{
    if (text.GetLength() < prefix.GetLength())
        return false;
    for (unsigned i = 0; i < prefix.GetLength(); ++i)
        if (text.GetAt(i) != prefix.GetAt(i))
            return false;
    return true;
}

// Uses the device's local time, so the same moment can be day in one time zone and night in
// another.
bool _IsLocalDaytime(long long time)
{
    xCDate oDate;
    xTime::GetLocalSystemDateFromTime(oDate, long(time));
    return oDate.m_uHour >= c_uDayFirstHour && oDate.m_uHour <= c_uDayLastHour;
}

// Reads the pointer at each call, so the hook gives null once the profile has ended.
xCKmProfile* _GrabProfile() { return s_pProfile; }
void _ClearProfile(xCKmProfile& profile) { profile.ClearAll(); }
} // namespace

void xCKmProfile::StaticConstructor(xCMetaClass& meta)
{
    // Serialize takes the minor it writes from the version registered here.
    xCMetaClassBuilder(meta).Label("KM profile save"_xs).Version(1, c_uCurrentMinor);
}

xCTStr<char> const* xCKmProfile::GetAchievementNames() { return c_asNames; }

// m_apValues lists the achieved values in row order, so row 24 + i is m_apValues[i]; Serialize and
// the row lookups rely on that. The pointers refer to members of this very object.
xCKmProfile::xCKmProfile()
    : xIInfoFeed(0),
      m_aoAchievements{
      xCAchievement(c_asNames[0], 0, 0, pAchGoogleCurrent[0]),
      xCAchievement(c_asNames[1], 0, 0, pAchGoogleCurrent[1]),
      xCAchievement(c_asNames[2], 0, 0, pAchGoogleCurrent[2]),
      xCAchievement(c_asNames[3], 0, 0, pAchGoogleCurrent[3]),
      xCAchievement(c_asNames[4], 0, 0, pAchGoogleCurrent[4]),
      xCAchievement(c_asNames[5], 0, 0, pAchGoogleCurrent[5]),
      xCAchievement(c_asNames[6], 0, 0, pAchGoogleCurrent[6]),
      xCAchievement(c_asNames[7], 0, 0, pAchGoogleCurrent[7]),
      xCAchievement(c_asNames[8], 0, 0, pAchGoogleCurrent[8]),
      xCAchievement(c_asNames[9], 0, 0, pAchGoogleCurrent[9]),
      xCAchievement(c_asNames[10], 0, 0, pAchGoogleCurrent[10]),
      xCAchievement(c_asNames[11], 0, 0, pAchGoogleCurrent[11]),
      xCAchievement(c_asNames[12], 0, 0, pAchGoogleCurrent[12]),
      xCAchievement(c_asNames[13], 0, 0, pAchGoogleCurrent[13]),
      xCAchievement(c_asNames[14], 0, 0, pAchGoogleCurrent[14]),
      xCAchievement(c_asNames[15], 0, 0, pAchGoogleCurrent[15]),
      xCAchievement(c_asNames[16], 0, 0, pAchGoogleCurrent[16]),
      xCAchievement(c_asNames[17], 0, 0, pAchGoogleCurrent[17]),
      xCAchievement(c_asNames[18], 0, 0, pAchGoogleCurrent[18]),
      xCAchievement(c_asNames[19], 0, 0, pAchGoogleCurrent[19]),
      xCAchievement(c_asNames[20], 0, 0, pAchGoogleCurrent[20]),
      xCAchievement(c_asNames[21], 0, 0, pAchGoogleCurrent[21]),
      xCAchievement(c_asNames[22], 0, 0, pAchGoogleCurrent[22]),
      xCAchievement(c_asNames[23], 0, 0, pAchGoogleCurrent[23])},
      m_oTotalWalkDist(_Achievement(24), 10000.0f, 10.0f),
      m_oMatchesPickup1(_Achievement(25), 100),
      m_oMatchesPickup2(_Achievement(26), 200),
      m_oLastMatch1(_Achievement(27)),
      m_oLastMatch2(_Achievement(28)),
      m_oLastMatch3(_Achievement(29), 10),
      m_oMatchCracked(_Achievement(30), 100),
      m_oKillGhost(_Achievement(31)),
      m_oNoSaves(_Achievement(32)),
      m_apValues{&m_oTotalWalkDist, &m_oMatchesPickup1, &m_oMatchesPickup2, &m_oLastMatch1, &m_oLastMatch2,
                 &m_oLastMatch3,    &m_oMatchCracked,   &m_oKillGhost,      &m_oNoSaves},
      m_oStatGameProgress(c_sStatGameProgress, unsigned(-1)),
      m_oStatWalkDistance(c_sStatWalkDistance, unsigned(-1)),
      m_oStatPickedUpMatches(c_sStatPickedUpMatches, unsigned(-1)),
      m_oStatCrackedMatches(c_sStatCrackedMatches, unsigned(-1)),
      m_oStatGhostKill(c_sStatGhostKill, unsigned(-1))
{
    ClearAll();
}

xCKmProfile::~xCKmProfile()
{
    // The feed registration ends first, while the figures AppendFeed reads are still whole.
    if (IsRegistered())
        Unregister();
    // No manager may keep a link to an achievement that goes.
    _UnregisterAll();
}

// Both kinds share one row number: row 5 is the plain achievement 5, and row 26 is the achievement
// held by m_apValues[2], the second pick-up value.
xCAchievement& xCKmProfile::GrabAchievement(unsigned row)
{
    return row < c_uAchievementCount ? m_aoAchievements[row] : GrabAchievedValue(row).GetAchievement();
}

xCAchievement const& xCKmProfile::GetAchievement(unsigned row) const
{
    return row < c_uAchievementCount ? m_aoAchievements[row] : GetAchievedValue(row).GetAchievement();
}

xIAchievedValue& xCKmProfile::GrabAchievedValue(unsigned row)
{
    // Below row 24 the unsigned subtraction wraps to a huge number, so one comparison catches rows
    // that are too low and too high. Both fall back to the walk distance at index 0. Row 30 gives
    // index 6, the cracked matches.
    unsigned const uIndex = row - c_uAchievementCount;
    return *m_apValues[uIndex < c_uAchievedValueCount ? uIndex : 0];
}

xIAchievedValue const& xCKmProfile::GetAchievedValue(unsigned row) const
{
    unsigned const uIndex = row - c_uAchievementCount;
    return *m_apValues[uIndex < c_uAchievedValueCount ? uIndex : 0];
}

// An achievement that already has a manager is passed over, so repeated calls register nothing
// twice.
void xCKmProfile::_RegisterAll()
{
    for (xCAchievement& rAchievement : m_aoAchievements)
        if (!rAchievement.GetManager())
            rAchievement.Register();
    // The test uses the old value and the body the lowered one, so nine values are visited from 8
    // down to 0 without an unsigned index going below zero.
    for (unsigned i = c_uAchievedValueCount; i-- > 0;)
        if (!m_apValues[i]->GetAchievement().GetManager())
            m_apValues[i]->GetAchievement().Register();
}

void xCKmProfile::_UnregisterAll()
{
    // Each leaves the manager it registered with, even when another became current since.
    for (xCAchievement& rAchievement : m_aoAchievements)
        if (xIAchievementsManager* const pManager = rAchievement.GetManager())
            pManager->UnregisterAchievement(rAchievement);
    for (unsigned i = c_uAchievedValueCount; i-- > 0;)
        if (xIAchievementsManager* const pManager = m_apValues[i]->GetAchievement().GetManager())
            pManager->UnregisterAchievement(m_apValues[i]->GetAchievement());
}

// Without a current manager the achievements stay unregistered while the feed still registers. A
// later call picks up what is left.
void xCKmProfile::Initialize()
{
    if (xIAchievementsManager::GetCurrent())
        _RegisterAll();
    if (!IsRegistered())
        Register();
}

// Nothing is written to a file here, so figures that were not saved before this call are lost with
// ClearAll.
void xCKmProfile::Terminate()
{
    if (IsRegistered())
        Unregister();
    // Without a current manager this step is left to the destructor, which has no such condition.
    if (xIAchievementsManager::GetCurrent())
        _UnregisterAll();
    ClearAll();
}

void xCKmProfile::ClearAll()
{
    m_uTotalGamesCount = 0;
    m_oLifetimeStats.Clear();
    m_oCurrentStats.Clear();
    m_vsCompletedCollectibleEntries.Clear();
    m_uCharacterTextEntriesCount = 0;
    m_uReviewRefusedCount = m_uReviewDoneCount = m_uReviewAskedCount = 0;
    // The three tables run in parallel, one index for one name, so they are emptied together.
    m_vsProgressNames.Clear();
    m_vuProgressTargets.Clear();
    m_vuProgressValues.Clear();
    for (xCAchievement& rAchievement : m_aoAchievements)
        rAchievement.Clear();
    for (xIAchievedValue* pValue : m_apValues)
    {
        // An achieved value has its own figure besides the achievement it holds, so both are
        // cleared.
        pValue->Clear();
        pValue->GetAchievement().Clear();
    }
    m_oStatGameProgress.Clear();
    m_oStatWalkDistance.Clear();
    m_oStatPickedUpMatches.Clear();
    m_oStatCrackedMatches.Clear();
    m_oStatGhostKill.Clear();
}

// The order of the blocks is the file layout, and each test on the minor must give the same answer
// for reading and writing. A new block needs a new minor and its own test. Fields that an old file
// lacks are left untouched.
bool xCKmProfile::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xCMetaClass const* const pClass = xCTRegisterClass<xCKmProfile>::ms_pMetaClass;
    // A reader follows the minor in the file. A writer follows the registered class, so a class
    // set to an older minor writes the older layout; the constant serves only when no class is
    // registered.
    xUInt32 const u32Minor = !bSaving ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion()
                             : pClass ? xUInt32(pClass->GetVersion().GetMinor())
                                      : xUInt32(c_uCurrentMinor);

    // Legacy records: a writer forced to an old minor writes empty ones.
    if (u32Minor <= 3)
    {
        // The records are read into locals only to move the stream past them. Minor 3 has nine:
        // two floats, one and four unsigned, two bools. Minors 0 to 2 have eight, without the
        // single unsigned one.
        xCKmAchievedFloat aoFloats[2] = {{""_xs, {}, {}, false}, {""_xs, {}, {}, false}};
        for (xCKmAchievedFloat& rRecord : aoFloats)
            if (!rRecord.Serialize(serializer, ""))
                return false;
        xCKmAchievedUInt oUInt(""_xs, {}, {}, false);
        if (u32Minor == 3 && !oUInt.Serialize(serializer, ""))
            return false;
        for (unsigned i = 0; i < 4; ++i)
        {
            xCKmAchievedUInt oRecord(""_xs, {}, {}, false);
            if (!oRecord.Serialize(serializer, ""))
                return false;
        }
        for (unsigned i = 0; i < 2; ++i)
        {
            xCKmAchievedBool oRecord(""_xs);
            if (!oRecord.Serialize(serializer, ""))
                return false;
        }
    }
    if (!_SerializeVector(serializer, m_vsProgressNames) || !_SerializeVector(serializer, m_vuProgressTargets) ||
        !_SerializeVector(serializer, m_vuProgressValues))
        return false;
    if (u32Minor >= 1 && u32Minor <= 3)
    {
        // Minor 1 holds three of these vectors, minors 2 and 3 hold four. They must be consumed in
        // this order for the following fields to line up.
        xCTVector<xCTString<char>> vsDropped;
        xCTVector<unsigned> vuDropped;
        xCTVector<xCTString<char>> vsDropped2;
        xCTVector<float> vfDropped;
        if (!_SerializeVector(serializer, vsDropped) || !_SerializeVector(serializer, vuDropped) ||
            (u32Minor >= 2 && !_SerializeVector(serializer, vsDropped2)) || !_SerializeVector(serializer, vfDropped))
            return false;
    }
    if (u32Minor >= 4)
    {
        // The start time travels in a long long, which fixes its stored width whatever the
        // member's type, and reaches the member only once all four fields have passed.
        long long iStart = m_iThisGameStartTime;
        if (!serializer.Serialize(m_uTotalGamesCount, "") || !serializer.Serialize(iStart, "") ||
            !serializer.Serialize(static_cast<xISerializable&>(m_oLifetimeStats), "") ||
            !serializer.Serialize(static_cast<xISerializable&>(m_oCurrentStats), ""))
            return false;
        m_iThisGameStartTime = iStart;
    }
    if (u32Minor >= 5 && (!_SerializeVector(serializer, m_vsCompletedCollectibleEntries) ||
                          !serializer.Serialize(m_uCharacterTextEntriesCount, "")))
        return false;
    if (u32Minor >= 9 && (!serializer.Serialize(m_uReviewRefusedCount, "") ||
                          !serializer.Serialize(m_uReviewDoneCount, "") || !serializer.Serialize(m_uReviewAskedCount, "")))
        return false;
    if (u32Minor >= 10)
    {
        // Written as false; what is read is dropped.
        bool abReserved[2] = {false, false};
        if (!serializer.Serialize(abReserved[0], "") || !serializer.Serialize(abReserved[1], ""))
            return false;
    }
    if (u32Minor >= 8)
        for (xCAchievement& rAchievement : m_aoAchievements)
            if (!rAchievement.Serialize(serializer, ""))
                return false;
    // There is no test on the minor because each layout has these values. The order from row 32
    // down to 24 belongs to the format: a loop running upwards would put values into the wrong
    // members.
    for (unsigned i = c_uAchievedValueCount; i-- > 0;)
        if (!serializer.Serialize(static_cast<xISerializable&>(*m_apValues[i]), ""))
            return false;
    // The game-progress stat is not in this list because it needs minor 7, while these four are
    // present from minor 6.
    if (u32Minor >= 6)
        for (xISerializable* pStat : {static_cast<xISerializable*>(&m_oStatWalkDistance),
                                      static_cast<xISerializable*>(&m_oStatPickedUpMatches),
                                      static_cast<xISerializable*>(&m_oStatCrackedMatches),
                                      static_cast<xISerializable*>(&m_oStatGhostKill)})
            if (!serializer.Serialize(*pStat, ""))
                return false;
    if (u32Minor >= 7 && !serializer.Serialize(static_cast<xISerializable&>(m_oStatGameProgress), ""))
        return false;
    // Damaged data with tables of unequal lengths keeps the complete entries.
    while (m_vuProgressTargets.GetCount() > m_vsProgressNames.GetCount())
        m_vuProgressTargets.RemoveLast();
    while (m_vuProgressValues.GetCount() > m_vsProgressNames.GetCount())
        m_vuProgressValues.RemoveLast();
    // By now neither number table is longer than the names, so the names shrink until all three
    // agree. With 5 names, 3 targets and 4 values, the first pass leaves 4, 3 and 4, the second 3,
    // 3 and 3.
    while (m_vsProgressNames.GetCount() > m_vuProgressTargets.GetCount() ||
           m_vsProgressNames.GetCount() > m_vuProgressValues.GetCount())
    {
        m_vsProgressNames.RemoveLast();
        if (m_vuProgressTargets.GetCount() > m_vsProgressNames.GetCount())
            m_vuProgressTargets.RemoveLast();
        if (m_vuProgressValues.GetCount() > m_vsProgressNames.GetCount())
            m_vuProgressValues.RemoveLast();
    }
    return true;
}

// The profile becomes bytes at once, so a change made during the delay is not in this save and
// needs another one.
bool xCKmProfile::_Queue(float delay)
{
    xCMemoryBinaryStream oStream;
    if (!xISerializable::SaveContentToBinaryStream(*this, oStream))
    {
        xLogText(xSLogLevel::Error, c_szTag, "the profile could not be written into memory: not saved");
        return false;
    }
    // A busy manager keeps the bytes and writes them once it is free.
    return g_oKmSavesMgr.SaveContentToUserFile(
        xTKmBytes(oStream.GetContent().GetData(), oStream.GetContent().GetCount()),
        xCKmSavesManager::xSFileKind::eProfile, delay);
}

bool xCKmProfile::Save() { return _Queue(xCKmSavesManager::c_fWaitBeforeSaving); }

// Even without a delay the bytes go through the manager, which holds them back while it is busy.
bool xCKmProfile::SaveImmediately() { return _Queue(0.0f); }

bool xCKmProfile::LoadFromFile()
{
    // Serialize leaves alone what an older file does not hold, so without this the figures in
    // memory would mix with the loaded ones.
    ClearAll();
    if (g_oKmSavesMgr.LoadObject(xCKmSavesManager::xSFileKind::eProfile, *this))
        return true;
    // A read that broke off may have filled some fields, so a failed load ends with an empty
    // profile.
    ClearAll();
    return false;
}

// The lifetime figures run on; only those of the current game start again. GameEndAt later
// measures from the start time taken here.
void xCKmProfile::NewGameStarted()
{
    ++m_uTotalGamesCount;
    m_iThisGameStartTime = xTime::GetSystemTimeT();
    m_oCurrentStats.Clear();
}

void xCKmProfile::GameEnd() { GameEndAt(xTime::GetSystemTimeT()); }

// Achieves m_oNoSaves when the game was short enough and both its ends lie in the night hours. A
// start at 21:00 with an end at 5:00 passes the hour test; an end at 8:00 does not. Only the two
// ends are tested by hour, and what lies between them is bounded by the length alone.
void xCKmProfile::GameEndAt(long long now)
{
    if (now - m_iThisGameStartTime > c_iNightGameLongest)
        return;
    if (_IsLocalDaytime(m_iThisGameStartTime) || _IsLocalDaytime(now))
        return;
    m_oNoSaves.SetCurrent(true);
}

void xCKmProfile::IncrementPlayTime(float seconds)
{
    m_oLifetimeStats.m_fPlayTime += seconds;
    m_oCurrentStats.m_fPlayTime += seconds;
}

void xCKmProfile::IncrementWalkDistance(float distance)
{
    // The condition is written positively so that NaN fails it too. A step above 1 is dropped
    // whole, not cut down: 0.4 adds 0.4, while 1.5 adds nothing.
    if (!(distance > 0.0f && distance <= 1.0f))
        return;
    m_oLifetimeStats.m_fHeroWalkDistance += distance;
    m_oCurrentStats.m_fHeroWalkDistance += distance;
    // The achieved value and the live stat get the new lifetime total, not the step, so walking
    // from earlier games counts as well.
    m_oTotalWalkDist.SetCurrent(m_oLifetimeStats.m_fHeroWalkDistance);
    m_oStatWalkDistance.SetCurrent(m_oLifetimeStats.m_fHeroWalkDistance);
}

// Measures the straight line between the points, so it suits short steps: a longer move is refused
// by the limit of 1 in the other overload.
void xCKmProfile::IncrementWalkDistance(xCVec3 const& from, xCVec3 const& to)
{
    IncrementWalkDistance((to - from).GetNorm());
}

// Deaths and the two kinds of saves below are plain figures; these methods pass them to no
// achieved value or live stat.
void xCKmProfile::IncrementDeathsCount()
{
    ++m_oLifetimeStats.m_uDeathsCount;
    ++m_oCurrentStats.m_uDeathsCount;
}

void xCKmProfile::IncrementChairSavesCount()
{
    ++m_oLifetimeStats.m_uChairSavesCount;
    ++m_oCurrentStats.m_uChairSavesCount;
}

void xCKmProfile::IncrementAutoSavesCount()
{
    ++m_oLifetimeStats.m_uAutoSavesCount;
    ++m_oCurrentStats.m_uAutoSavesCount;
}

// Both pick-up values follow the same lifetime count, each with its own target. The count is
// raised first because they take the total.
void xCKmProfile::IncrementPickedUpMatchesCount(unsigned count)
{
    m_oLifetimeStats.m_uPickedUpMatchesCount += count;
    m_oCurrentStats.m_uPickedUpMatchesCount += count;
    m_oMatchesPickup1.SetCurrent(m_oLifetimeStats.m_uPickedUpMatchesCount);
    m_oMatchesPickup2.SetCurrent(m_oLifetimeStats.m_uPickedUpMatchesCount);
    m_oStatPickedUpMatches.SetCurrent(m_oLifetimeStats.m_uPickedUpMatchesCount);
}

void xCKmProfile::IncrementCrackedMatchesCount()
{
    ++m_oLifetimeStats.m_uCrackedMatchesCount;
    ++m_oCurrentStats.m_uCrackedMatchesCount;
    m_oMatchCracked.SetCurrent(m_oLifetimeStats.m_uCrackedMatchesCount);
    m_oStatCrackedMatches.SetCurrent(m_oLifetimeStats.m_uCrackedMatchesCount);
}

// Each match put out counts here, and m_oLastMatch3 follows the lifetime total. m_oLastMatch1 and
// m_oLastMatch2 are set at the first event by the two methods below.
void xCKmProfile::IncrementPutOutMatchesCount()
{
    ++m_oLifetimeStats.m_uPutOutMatchesCount;
    ++m_oCurrentStats.m_uPutOutMatchesCount;
    m_oLastMatch3.SetCurrent(m_oLifetimeStats.m_uPutOutMatchesCount);
}

void xCKmProfile::IncrementRunOutOfMatches()
{
    m_oLastMatch1.SetCurrent(true);
    ++m_oLifetimeStats.m_uRunOutOfMatchesCount;
    ++m_oCurrentStats.m_uRunOutOfMatchesCount;
}

void xCKmProfile::IncrementPutOutLastMatch()
{
    m_oLastMatch2.SetCurrent(true);
    ++m_oLifetimeStats.m_uPutOutLastMatchsCount;
    ++m_oCurrentStats.m_uPutOutLastMatchsCount;
}

void xCKmProfile::IncrementGhostKillsCount()
{
    // One kill is enough for the achieved value, while the live stat below takes the count and so
    // has to wait for the increment.
    m_oKillGhost.SetCurrent(true);
    ++m_oLifetimeStats.m_uGhostKillsCount;
    ++m_oCurrentStats.m_uGhostKillsCount;
    m_oStatGhostKill.SetCurrent(m_oLifetimeStats.m_uGhostKillsCount);
}

// Matches given under the inventory name are booked in two places: with n = 3, the named stat and
// the picked-up count both rise by 3, and the match achievements follow.
void xCKmProfile::IncrementUIntStat(xCTStr<char> const& name, unsigned n)
{
    m_oLifetimeStats.IncrementUIntStat(name, n);
    m_oCurrentStats.IncrementUIntStat(name, n);
    if (name.Equals(c_sInventoryMatches))
        IncrementPickedUpMatchesCount(n);
}

void xCKmProfile::_SetActionZoneActivated(xCTStr<char> const& key)
{
    // The current game is asked first, and the lifetime figures follow only when that call returns
    // true.
    if (m_oCurrentStats.SetActionZoneActivated(key))
        m_oLifetimeStats.SetActionZoneActivated(key);
}

void xCKmProfile::_RemoveActionZoneActivated(xCTStr<char> const& key)
{
    m_oCurrentStats.RemoveActionZoneActivated(key);
    m_oLifetimeStats.RemoveActionZoneActivated(key);
}

bool xCKmProfile::_GetActionZoneActivated(xCTStr<char> const& key) const
{
    // The lifetime figures answer, so a zone activated in an earlier game still counts until it is
    // removed.
    return m_oLifetimeStats.GetActionZoneActivated(key);
}

void xCKmProfile::CollectibleEntryCompleted(xCTStr<char> const& collectible, xCTStr<char> const& entry)
{
    // The key is the two names joined with nothing between them: "CL_TEXT_OSRIC" and "3" give
    // "CL_TEXT_OSRIC3". HasCollectibleEntryCompleted must build it the same way.
    xCTString<char> sKey(collectible);
    sKey.AddStr(entry);
    // Has to be found out before the key is added. A repeated entry is then neither stored nor
    // counted a second time.
    bool const bNew = _Find(m_vsCompletedCollectibleEntries, sKey) < 0;
    if (bNew)
        m_vsCompletedCollectibleEntries.AddCopy(sKey);
    for (xCTStr<char> const& rText : c_asCharacterTexts)
        if (collectible.Equals(rText))
        {
            // Stands outside the test on bNew, so a repeated entry tries the completion again.
            m_aoAchievements[xSRow::eCollectibleText1].TryComplete();
            if (bNew)
                ++m_uCharacterTextEntriesCount;
            // The tenth distinct entry reaches this, since the count was raised just above.
            if (m_uCharacterTextEntriesCount >= c_uCharacterEntriesForText2)
                m_aoAchievements[xSRow::eCollectibleText2].TryComplete();
            break;
        }
}

// Works by prefix, because each stored key begins with its collectible's name. An empty name
// therefore counts all the entries.
unsigned xCKmProfile::GetCollectibleEntriesCompletedCount(xCTStr<char> const& collectible) const
{
    unsigned uCount = 0;
    for (xCTString<char> const& rKey : m_vsCompletedCollectibleEntries)
        if (_BeginsWith(rKey, collectible))
            ++uCount;
    return uCount;
}

bool xCKmProfile::HasCollectibleAnyEntryCompleted(xCTStr<char> const& collectible) const
{
    return GetCollectibleEntriesCompletedCount(collectible) != 0;
}

bool xCKmProfile::HasCollectibleEntryCompleted(xCTStr<char> const& collectible, xCTStr<char> const& entry) const
{
    xCTString<char> sKey(collectible);
    sKey.AddStr(entry);
    // Compares the whole key, unlike the count by prefix above.
    return _Find(m_vsCompletedCollectibleEntries, sKey) >= 0;
}

// Keeps progress under whatever name is given, and completes the achievement of that name once the
// value reaches the target.
void xCKmProfile::SetAchievementProgress(xCTStr<char> const& name, unsigned value, unsigned target)
{
    int const iIndex = _Find(m_vsProgressNames, name);
    if (iIndex >= 0)
    {
        m_vuProgressTargets[unsigned(iIndex)] = target;
        m_vuProgressValues[unsigned(iIndex)] = value;
    }
    else
    {
        m_vsProgressNames.AddCopy(xCTString<char>(name));
        m_vuProgressTargets.AddCopy(target);
        m_vuProgressValues.AddCopy(value);
    }
    // The progress is already stored here, even for a name without an achievement. A value of 3
    // with target 5 stops, 5 with target 5 goes on, and a target of 0 is reached at once.
    if (value < target)
        return;
    // Only the first 24 names are searched, since the later rows are completed through their
    // achieved values. A row equal to the count means not found and must not be used as an index.
    unsigned uRow = 0;
    while (uRow < c_uAchievementCount && !c_asNames[uRow].Equals(name))
        ++uRow;
    if (uRow == c_uAchievementCount || !xIAchievementsManager::GetCurrent())
        return;
    xCAchievement& rAchievement = m_aoAchievements[uRow];
    rAchievement.TryComplete();
    // The full game is tested only after one of its own conditions. TryComplete has to come first,
    // because the test asks each row whether it is completed locally.
    if (_IsFullGameCondition(rAchievement) && _TestFullGameConditions())
        m_aoAchievements[xSRow::eFullGame].TryComplete();
}

bool xCKmProfile::IsChapterAchievementDoneLocally(unsigned chapter) const
{
    // Chapter 1 is row 9 and chapter 6 is row 14. Chapter 0 would give row 8, a journal
    // achievement, so the return line rules it out before the array is read.
    unsigned const uRow = 8 + chapter;
    return chapter >= 1 && uRow <= xSRow::eChapter6 && m_aoAchievements[uRow].IsCompletedLocally();
}

// Compares addresses, so the argument must be an element of this profile's own array; a copy is
// never recognised.
bool xCKmProfile::_IsFullGameCondition(xCAchievement const& achievement) const
{
    for (unsigned uRow : c_auFullGameRows)
        if (&m_aoAchievements[uRow] == &achievement)
            return true;
    return false;
}

// By the name table the rows are chapter 6, the four character texts, the second journal
// achievement and the true ending. The first one not completed locally ends the test.
bool xCKmProfile::_TestFullGameConditions() const
{
    for (unsigned uRow : c_auFullGameRows)
        if (!m_aoAchievements[uRow].IsCompletedLocally())
            return false;
    return true;
}

float xCKmProfile::ComputeGameProgress() const
{
    struct xSPart
    {
        unsigned m_uRow;
        float m_fShare;
    };
    // Row 7 is the first journal achievement, rows 9 to 14 are the chapters and row 15 is the full
    // game. These shares add up to 97, and the ghost kill's 3 makes 100, so a changed share needs
    // a balancing one.
    static constexpr xSPart c_aParts[] = {{7, 4.0f},   {9, 10.0f},  {10, 23.0f}, {11, 19.0f},
                                          {12, 12.0f}, {13, 10.0f}, {14, 9.0f},  {15, 10.0f}};
    // With the ghost kill and chapters 1 and 2 done, the result is 3 + 10 + 23 = 36.
    float fProgress = m_oKillGhost.IsAchieved() ? 3.0f : 0.0f;
    for (xSPart const& rPart : c_aParts)
        if (m_aoAchievements[rPart.m_uRow].IsCompletedLocally())
            fProgress += rPart.m_fShare;
    return fProgress;
}

// Tries again to complete each value that is already achieved, for example after a load. Apart
// from loading and clearing, this is the only place that sets the game-progress stat, so that stat
// lags until the next call.
void xCKmProfile::SubmitAll()
{
    for (unsigned i = c_uAchievedValueCount; i-- > 0;)
        m_apValues[i]->TryCompleteIfAchieved();
    m_oStatGameProgress.SetCurrent(ComputeGameProgress());
}

void xCKmProfile::Dbg_UnlockAllAchievements()
{
    for (xCAchievement& rAchievement : m_aoAchievements)
        rAchievement.TryComplete();
    // The values are forced through their own class; the counters in the lifetime and current
    // stats stay as they are.
    for (xIAchievedValue* pValue : m_apValues)
        pValue->Dbg_ForceAchieved();
}

void xCKmProfile::AppendFeed(xIInfoFeedParam& param) const
{
    param.AddIntegerProperty("(xUInt)m_uTotalGamesCount"_xs, xUInt(m_uTotalGamesCount));
    m_oLifetimeStats.AppendFeed(param);
    param.AddIntegerProperty("xUInt(m_iThisGameStartTime)"_xs, xUInt(m_iThisGameStartTime));
    m_oCurrentStats.AppendFeed(param);
    param.AddIntegerProperty("Dynamic achievements"_xs, xUInt(m_vsProgressNames.GetCount()));
    for (unsigned i = 0; i < m_vsProgressNames.GetCount(); ++i)
    {
        char acName[40];
        // The fixed text takes 20 characters, a 32-bit number at most 10 and the end mark one, so
        // 40 is enough. The number keeps the property names distinct.
        std::snprintf(acName, sizeof acName, "Dynamic achievement %02u", i);
        xCTString<char> sValue;
        xStringBlindFormat(sValue, "{0} : {1}/{2}", m_vsProgressNames[i], m_vuProgressValues[i], m_vuProgressTargets[i]);
        param.AddProperty(xCTStr<char>(acName), sValue);
    }
}

// Appends to out without clearing it. Zone "Door" in level "L2" gives "Door!L2", or "Door!L2$F"
// when success is false, so the two outcomes have separate keys.
void xKmProfileBuildAzId(xCTStr<char> const& zoneName, xCTStr<char> const* levelId, xCTString<char>& out, bool success)
{
    out.AddStr(zoneName);
    out.AddChar('!');
    out.AddStr(levelId ? *levelId : "<no_level_id>"_xs);
    if (!success)
        out.AddStr("$F"_xs);
}

// Appends the level's short id, or its stream path when the short id is empty. Without a level the
// result is false and out is unchanged.
bool xKmProfileLevelId(xCStreamedGameLevel const* level, xCTString<char>& out)
{
    if (!level)
        return false;
    xCTString<char> const& rShortId = level->m_oIdentifier.GetLevelShortId();
    out.AddStr(rShortId.IsEmpty() ? xCTStr<char>(level->m_oStreamRef.GetPath()) : xCTStr<char>(rShortId));
    return true;
}

xCKmProfile* GrabKmProfile() { return s_pProfile; }

// Runs with true at the start and false at the end. A second start, or an end without a start,
// returns without doing anything.
void _xInitTermKmProfile(bool start)
{
    if (start)
    {
        if (s_pProfile)
            return;
        // The local manager steps in only when no other is set. This must happen before
        // Initialize, which registers achievements only with a current manager.
        if (!xIAchievementsManager::GetCurrent())
            xIAchievementsManager::SetCurrent(&g_oLocalAchievementsMgr);
        xCTString<char> const sPackage = xAndroid::GetPackageName();
        // Has to precede the construction below, because each achievement takes its id from this
        // table. Two package names have their own tables; any other name gets the last one.
        pAchGoogleCurrent = sPackage == c_sKmMobilePackageName ? c_asKmAchMobile
                            : sPackage == xKmSku::c_sChinaPackageName ? c_asKmAchChina
                                                               : c_asKmAchGoogle;
        s_pProfile = new xCKmProfile();
        s_pProfile->Initialize();
        // The hooks are set once the profile is initialised, so a caller coming through them does
        // not meet a half-made one.
        g_oKmProfileHooks.m_pfGrab = &_GrabProfile;
        g_oKmProfileHooks.m_pfClearAll = &_ClearProfile;
        return;
    }
    if (!s_pProfile)
        return;
    // Terminate runs while the manager is still current, so the achievements can leave it before
    // they are deleted.
    s_pProfile->Terminate();
    delete s_pProfile;
    s_pProfile = nullptr;
    // Only the local manager is taken down here; one that was set elsewhere stays current.
    if (xIAchievementsManager::GetCurrent() == &g_oLocalAchievementsMgr)
    {
        xIAchievementsManager::SetCurrent(nullptr);
        g_oLocalAchievementsMgr.Clear();
    }
}

namespace
{
// Constructing this object ties the function above to the program's start and end.
xCGlobalFunction s_oInitTermKmProfile(&_xInitTermKmProfile, 3000u, "KmProfile");
} // namespace
