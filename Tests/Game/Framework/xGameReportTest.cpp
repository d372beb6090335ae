// Game checks and the game report: labels and text forms, entry counts
// against the listener, filters, and the stored form of a level.
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Game/Framework/xGameCheck.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Writes down what the report tells it, one letter and the entry's text each.
class xCRecordingListener : public xIGameReportListener
{
public:
    // Adding "broken" writes "+broken", so a whole sequence of calls can be compared as one
    // string.
    void OnEntryAdded(xCGameReportEntry& entry) override { m_sLog += "+" + std::string(entry.GetText().Sz()); }
    void OnEntryRemoving(xCGameReportEntry& entry) override
    {
        // Still counted and listed while the listener looks at it.
        m_sLog += "-" + std::string(entry.GetText().Sz());
        // The entry must still know its report during this call. For a single error the count read
        // here is 1, and it is 0 once RemoveEntry has returned.
        m_uCountSeen = entry.GetReport()->GetEntriesCount(entry.GetLevel());
    }
    // Called before the entries go: clearing a report of four writes "#4".
    void OnReportClearing(xCGameReport& report) override
    {
        m_sLog += "#" + std::to_string(report.GetEntries().GetCount());
    }

    std::string m_sLog;
    unsigned m_uCountSeen = 0;
};

// Includes the entries of one identifier.
class xCIdFilter : public xIGameReportFilter
{
public:
    // Filters by identifier alone, so entries of different levels can pass together.
    explicit xCIdFilter(unsigned id) : m_uId(id) {}
    bool FilterIncludesEntry(xCGameReportEntry const& entry) const override { return entry.GetId() == m_uId; }

private:
    unsigned m_uId;
};

// Includes the entries of one level.
class xCLevelFilter : public xIGameReportFilter
{
public:
    explicit xCLevelFilter(xSGameReportLevel::EType level) : m_eLevel(level) {}
    bool FilterIncludesEntry(xCGameReportEntry const& entry) const override { return entry.GetLevel() == m_eLevel; }

private:
    xSGameReportLevel::EType m_eLevel;
};

// AddEntry accepts reporters of different pointer types, an int* among them. This typed null names
// the atom kind without needing an atom.
xIGameAtom const* const c_pNoAtom = nullptr;

// Sends the kind through the formatter as an argument, which tests its text conversion and not
// just GetLabel. The result is copied into a std::string before sOut is destroyed.
std::string _Format(xSGameCheck::EType kind)
{
    xCTString<char> sOut;
    xStringBlindFormat(sOut, "[{0}]", kind);
    return sOut.Sz();
}

// The wide counterpart: the same label has to arrive as wide characters.
std::wstring _FormatWide(xSGameCheck::EType kind)
{
    xCTString<wchar_t> sOut;
    xStringBlindFormat(sOut, L"[{0}]", kind);
    return sOut.Sz();
}
} // namespace

TEST(xGameReportTest, LevelsAndCheckKindsHaveTheirTexts)
{
    // Each row ties a level to its label, its icon and the log level it is written with.
    struct xSLevel
    {
        xSGameReportLevel::EType m_eLevel;
        char const* m_szLabel;
        xCTStr<char> m_sIcon;
        xSLogLevel::EType m_eLog;
    } const aLevels[] = {
        {xSGameReportLevel::eInfo, "Info", "Editor/Icon/16-em-cross.png"_xs, xSLogLevel::Info},
        {xSGameReportLevel::eWarning, "Warn", xIcons::Warning, xSLogLevel::Warn},
        {xSGameReportLevel::eError, "Error", "Editor/Icon/icon_flag_red_16.png"_xs, xSLogLevel::Error},
    };
    for (xSLevel const& rLevel : aLevels)
    {
        EXPECT_EQ(xSGameReportLevel::GetLabel(rLevel.m_eLevel), xCTStr<char>(rLevel.m_szLabel));
        EXPECT_EQ(xSGameReportLevel::GetIcon(rLevel.m_eLevel), rLevel.m_sIcon) << rLevel.m_szLabel;
        EXPECT_EQ(xSGameReportLevel::GetLogLevel(rLevel.m_eLevel), rLevel.m_eLog) << rLevel.m_szLabel;
    }
    // 3 is the first value past eError. It yields an empty label.
    EXPECT_TRUE(xSGameReportLevel::GetLabel(xSGameReportLevel::EType(3)).IsEmpty());

    EXPECT_EQ(xSGameCheck::GetLabel(xSGameCheck::ePreStart), "Pre-start"_xs);
    EXPECT_EQ(xSGameCheck::GetLabel(xSGameCheck::ePostStart), "Post-start"_xs);
    EXPECT_EQ(xSGameCheck::GetLabel(xSGameCheck::eSaveGame), "Save game"_xs);
    EXPECT_TRUE(xSGameCheck::GetLabel(xSGameCheck::EType(3)).IsEmpty());
    EXPECT_EQ(_Format(xSGameCheck::eSaveGame), "[Save game]");
    EXPECT_EQ(_FormatWide(xSGameCheck::ePreStart), L"[Pre-start]");
    // An unknown kind adds no text, so only the brackets of the pattern remain.
    EXPECT_EQ(_Format(xSGameCheck::EType(3)), "[]");
}

TEST(xGameReportTest, AddingThenRemovingAnErrorLeavesNoCountAndTheListenerSawBoth)
{
    // Declared before the report, so it outlives the report that points to it.
    xCRecordingListener oListener;
    xCGameReport oReport;
    oReport.SetListener(&oListener);
    int iReporter = 0;
    // The reporter is a plain int, which gives the entry no source.
    xCGameReportEntry& rEntry = oReport.AddEntry(xSGameReportLevel::eError, "broken"_xs, 7, &iReporter);
    EXPECT_EQ(rEntry.GetReport(), &oReport);
    EXPECT_EQ(rEntry.GetSource(), nullptr);
    EXPECT_EQ(rEntry.GetId(), 7u);
    EXPECT_TRUE(rEntry.IsEnabled());
    EXPECT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eError), 1u);

    // The entry is not read again after this. What the listener wrote down is checked instead.
    oReport.RemoveEntry(rEntry);
    EXPECT_EQ(oListener.m_sLog, "+broken-broken");
    EXPECT_EQ(oListener.m_uCountSeen, 1u);
    EXPECT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eError), 0u);
    EXPECT_TRUE(oReport.GetEntries().IsEmpty());
}

TEST(xGameReportTest, CountsFollowTheEntriesAndFiltersAndTheMostSevereLevelIsAnswered)
{
    xCGameReport oReport;
    // Filled with nines to show that the counts are overwritten and not added to.
    unsigned auCounts[3] = {9, 9, 9};
    // The answer is the highest level that has entries. With none it is 3, one past eError, so it
    // must not be used as an index into the counts.
    EXPECT_EQ(oReport.ComputeEntriesCount(auCounts, nullptr), 3u);
    EXPECT_EQ(auCounts[0] + auCounts[1] + auCounts[2], 0u);
    EXPECT_EQ(oReport.GetHighestEntryLevel(), 3u);
    EXPECT_FALSE(oReport.HasEntries(xSGameReportLevel::eInfo));

    oReport.AddEntry(xSGameReportLevel::eInfo, "a"_xs, 1, c_pNoAtom);
    EXPECT_TRUE(oReport.HasEntries(xSGameReportLevel::eInfo));
    EXPECT_FALSE(oReport.HasEntries(xSGameReportLevel::eWarning));
    // A lone info entry answers 0, which is a real level and differs from the 3 of an empty
    // report.
    EXPECT_EQ(oReport.GetHighestEntryLevel(), 0u);
    // With these, identifiers 1 and 2 each have one info and one error entry, which lets the
    // filters below separate identifier from level.
    oReport.AddEntry(xSGameReportLevel::eError, "b"_xs, 2, c_pNoAtom);
    oReport.AddEntry(xSGameReportLevel::eError, "c"_xs, 1, c_pNoAtom);
    oReport.AddEntry(xSGameReportLevel::eInfo, "d"_xs, 2, c_pNoAtom);
    // Errors count for the warning level too.
    EXPECT_TRUE(oReport.HasEntries(xSGameReportLevel::eWarning));
    EXPECT_EQ(oReport.GetHighestEntryLevel(), 2u);

    xCIdFilter oIdOne(1), oIdTwo(2);
    xCLevelFilter oInfos(xSGameReportLevel::eInfo);
    xCGameReportFilters oFilters;
    // Expected counts are in level order. Identifier 1 selects "a" and "c", one info and one
    // error, hence {1, 0, 1} and the answer 2.
    struct xSCase
    {
        xIGameReportFilter* m_pFilter;
        unsigned m_auCounts[3];
        unsigned m_uAnswer;
    } const aCases[] = {
        {nullptr, {2, 0, 2}, 2},
        {&oIdOne, {1, 0, 1}, 2},
        // An empty list includes everything.
        {&oFilters, {2, 0, 2}, 2},
    };
    for (xSCase const& rCase : aCases)
    {
        EXPECT_EQ(oReport.ComputeEntriesCount(auCounts, rCase.m_pFilter), rCase.m_uAnswer);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(auCounts[i], rCase.m_auCounts[i]) << i;
    }
    // Every filter of a list must include the entry.
    oFilters.AddFilter(oIdTwo);
    oFilters.AddFilter(oInfos);
    // Only "d" is an info entry with identifier 2, so the counts are {1, 0, 0} and the highest
    // level is 0.
    EXPECT_EQ(oReport.ComputeEntriesCount(auCounts, &oFilters), 0u);
    EXPECT_EQ(auCounts[0], 1u);
    EXPECT_EQ(auCounts[2], 0u);
    // No entry can have identifier 1 and identifier 2 at once, so nothing passes and the answer is
    // 3 again.
    oFilters.AddFilter(oIdOne);
    EXPECT_EQ(oReport.ComputeEntriesCount(auCounts, &oFilters), 3u);
    oFilters.RemoveFilter(oIdTwo);
    // Removing a filter that is no longer in the list changes nothing: the level filter and oIdOne
    // remain, and they let only "a" through.
    oFilters.RemoveFilter(oIdTwo);
    EXPECT_EQ(oFilters.GetFilters().GetCount(), 2u);
    EXPECT_EQ(oReport.ComputeEntriesCount(auCounts, &oFilters), 0u);

    xCRecordingListener oListener;
    // Attached only now, so the four additions are not in its log. The log then shows that
    // clearing makes a single call and does not announce each entry.
    oReport.SetListener(&oListener);
    oReport.Clear();
    // oListener is declared after oReport and so is destroyed first. Detaching it keeps the report
    // from holding a pointer to a dead listener.
    oReport.SetListener(nullptr);
    EXPECT_EQ(oListener.m_sLog, "#4");
    EXPECT_EQ(oReport.ComputeEntriesCount(auCounts, nullptr), 3u);
    EXPECT_FALSE(oReport.HasEntries(xSGameReportLevel::eInfo));
}

TEST(xGameReportTest, ForeignEntriesAndUnknownLevelsLeaveTheCountsTrue)
{
    // Created first, so that the messages of both cases below are captured.
    xCLogCapture oLog;
    xCGameReport oReport, oOther;
    xCGameReportEntry& rOther = oOther.AddEntry(xSGameReportLevel::eWarning, "other"_xs, 0, c_pNoAtom);
    // The entry belongs to oOther. This report must refuse it and log that, leaving the owner's
    // count at 1.
    oReport.RemoveEntry(rOther);
    EXPECT_EQ(oOther.GetEntriesCount(xSGameReportLevel::eWarning), 1u);
    EXPECT_TRUE(oLog.Has("RemoveEntry: the entry is not in this report"));

    // Counts exist for levels 0 to 2 only. A level of 3 is turned into eError on the way in, so
    // the entry is counted where its own level says it is.
    xCGameReportEntry& rOdd = oReport.AddEntry(xSGameReportLevel::EType(3), "odd"_xs, 0, c_pNoAtom);
    EXPECT_EQ(rOdd.GetLevel(), xSGameReportLevel::eError);
    EXPECT_EQ(oReport.GetEntriesCount(xSGameReportLevel::eError), 1u);
    EXPECT_TRUE(oLog.Has("A report entry of level 3 is filed as an error"));
}

TEST(xGameReportTest, LevelsAreStoredAsUnsignedWordsAndUnknownOnesAreRefused)
{
    // True makes the serializer save and false, further down, makes it load.
    xCTestRecordSerializer oSaver(true);
    xSGameReportLevel::EType eLevel = xSGameReportLevel::eWarning;
    ASSERT_TRUE(xSGameReportLevel::Serialize(oSaver, eLevel, "Level"));
    ASSERT_EQ(oSaver.GetValues().size(), 1u);
    EXPECT_EQ(oSaver.GetValues()[0].m_eKind, xCTestRecordSerializer::eUInt);
    EXPECT_EQ(oSaver.GetValues()[0].m_u64Value, 1u);

    xCLogCapture oLog;
    struct xSCase
    {
        unsigned m_uStored;
        bool m_bLoads;
        xSGameReportLevel::EType m_eRead;
    };
    // The last row expects eWarning, the value eRead starts with: a refused load must leave the
    // variable as it was. The other two rows expect values that differ from it, so a load that did
    // nothing would show.
    for (xSCase const& rCase : {xSCase{2, true, xSGameReportLevel::eError}, xSCase{0, true, xSGameReportLevel::eInfo},
                                xSCase{3, false, xSGameReportLevel::eWarning}})
    {
        xCTestRecordSerializer oLoader(false);
        // The stored word is supplied directly, which allows a value that saving a valid level
        // would not produce.
        oLoader.AddUInt(rCase.m_uStored);
        xSGameReportLevel::EType eRead = xSGameReportLevel::eWarning;
        EXPECT_EQ(xSGameReportLevel::Serialize(oLoader, eRead, ""), rCase.m_bLoads) << rCase.m_uStored;
        EXPECT_EQ(eRead, rCase.m_eRead) << rCase.m_uStored;
    }
    EXPECT_TRUE(oLog.Has("A game-report level of 3 is not a level"));
}
