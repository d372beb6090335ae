// The game report: what the checks of a level found. Each entry has a
// severity level, a message, an identifier of the reporter's and the atom
// that reported it; the report counts its entries per level and tells an
// optional listener (an editor window) about additions and removals.
#pragma once

#include "Common/Game/Framework/xGameReportLevel.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCGameReport;
class xIGameAtom;

class xCGameReportEntry
{
public:
    // No source atom and no report yet; enabled.
    xCGameReportEntry(xSGameReportLevel::EType level, xCTStr<char> const& text, unsigned int id);

    xSGameReportLevel::EType GetLevel() const { return m_eLevel; }
    xCTString<char> const& GetText() const { return m_sText; }
    unsigned int GetId() const { return m_uId; }
    xIGameAtom const* GetSource() const { return m_pSource; }
    void SetSource(xIGameAtom const* source) { m_pSource = source; }
    xCGameReport* GetReport() const { return m_pReport; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }

private:
    friend class xCGameReport;

    xSGameReportLevel::EType m_eLevel;
    xCTString<char> m_sText;
    unsigned int m_uId;
    xIGameAtom const* m_pSource = nullptr;
    xCGameReport* m_pReport = nullptr;
    bool m_bEnabled = true;
};

// Answers whether an entry belongs to what a view shows.
class xIGameReportFilter
{
public:
    virtual ~xIGameReportFilter() = default;
    virtual bool FilterIncludesEntry(xCGameReportEntry const& entry) const = 0;
};

// Filters that must all include an entry; the list does not own them.
class xCGameReportFilters : public xIGameReportFilter
{
public:
    // True for an empty list.
    bool FilterIncludesEntry(xCGameReportEntry const& entry) const override;

    void AddFilter(xIGameReportFilter& filter) { m_vpFilters.AddCopy(&filter); }
    // The first occurrence; nothing when it is absent.
    void RemoveFilter(xIGameReportFilter& filter);
    xCTVector<xIGameReportFilter*> const& GetFilters() const { return m_vpFilters; }

private:
    xCTVector<xIGameReportFilter*> m_vpFilters;
};

class xIGameReportListener
{
public:
    virtual ~xIGameReportListener() = default;
    virtual void OnEntryAdded(xCGameReportEntry& entry) = 0;
    // Before the entry is destroyed.
    virtual void OnEntryRemoving(xCGameReportEntry& entry) = 0;
    // Before every entry is destroyed.
    virtual void OnReportClearing(xCGameReport& report) = 0;
};

class xCGameReport
{
public:
    // "No level": what ComputeEntriesCount and GetHighestEntryLevel answer
    // when no entry counts.
    static constexpr unsigned int c_uNoLevel = xSGameReportLevel::c_uCount;

    xCGameReport() = default;
    xCGameReport(xCGameReport const&) = delete;
    xCGameReport& operator=(xCGameReport const&) = delete;
    ~xCGameReport();

    // Appends a new entry and tells the listener. A level outside the
    // three is filed as an error.
    xCGameReportEntry& AddEntry(xSGameReportLevel::EType level, xCTStr<char> const& text, unsigned int id,
                                xIGameAtom const* source);
    // The same with no source atom: the pointer is not kept.
    xCGameReportEntry& AddEntry(xSGameReportLevel::EType level, xCTStr<char> const& text, unsigned int id,
                                void const* source);
    // Tells the listener, then destroys the entry. An entry of another
    // report is left alone (logged).
    void RemoveEntry(xCGameReportEntry& entry);
    // Tells the listener, then destroys every entry.
    void Clear();

    // The counts per level of the entries the filter includes (all without
    // one); answers the most severe level counted, c_uNoLevel when none.
    unsigned int ComputeEntriesCount(unsigned int (&counts)[xSGameReportLevel::c_uCount],
                                     xIGameReportFilter* filter) const;
    // The most severe level present, c_uNoLevel when the report is empty.
    unsigned int GetHighestEntryLevel() const;
    // True when some entry has the level or a more severe one.
    bool HasEntries(xSGameReportLevel::EType level) const;

    xCTVector<xCGameReportEntry*> const& GetEntries() const { return m_vpEntries; }
    unsigned int GetEntriesCount(xSGameReportLevel::EType level) const;
    xIGameReportListener* GetListener() const { return m_pListener; }
    void SetListener(xIGameReportListener* listener) { m_pListener = listener; }

private:
    xCTVector<xCGameReportEntry*> m_vpEntries;
    xUInt32 m_au32Counts[xSGameReportLevel::c_uCount] = {0, 0, 0};
    xIGameReportListener* m_pListener = nullptr;
};
