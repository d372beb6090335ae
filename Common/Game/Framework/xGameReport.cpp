// The game report: its entries, their counts per level and the filters of
// its views.
#include "Common/Game/Framework/xGameReport.h"

#include "Common/Kernel/Diagnostics/xLog.h"

// The level is taken as it is; AddEntry checks it first, because it later indexes the report's
// counts. AddEntry also fills in the source and the report.
xCGameReportEntry::xCGameReportEntry(xSGameReportLevel::EType level, xCTStr<char> const& text, unsigned int id)
    : m_eLevel(level), m_sText(text), m_uId(id)
{
}

bool xCGameReportFilters::FilterIncludesEntry(xCGameReportEntry const& entry) const
{
    // The first filter that refuses ends the search, so later filters may not be asked.
    for (xIGameReportFilter const* pFilter : m_vpFilters)
        if (!pFilter->FilterIncludesEntry(entry))
            return false;
    return true;
}

void xCGameReportFilters::RemoveFilter(xIGameReportFilter& filter)
{
    // Takes out one occurrence: a filter added twice needs two removals.
    unsigned const uIndex = m_vpFilters.Find(&filter);
    if (uIndex != xCt::uMax)
        m_vpFilters.Remove(uIndex);
}

xCGameReport::~xCGameReport()
{
    // Clear notifies the listener, so one that is still set must be alive when the report is
    // destroyed.
    Clear();
}

xCGameReportEntry& xCGameReport::AddEntry(xSGameReportLevel::EType level, xCTStr<char> const& text, unsigned int id,
                                          xIGameAtom const* source)
{
    // The cast turns negative values into large ones, so one comparison covers both ends. A level
    // of 7 is logged as 7, then stored and counted as eError.
    if (unsigned(level) >= xSGameReportLevel::c_uCount)
    {
        xLog(xSLogLevel::Error, "xGameReport", "A report entry of level %u is filed as an error", unsigned(level));
        level = xSGameReportLevel::eError;
    }
    // The report owns the entry until RemoveEntry or Clear deletes it.
    xCGameReportEntry* const pEntry = new xCGameReportEntry(level, text, id);
    pEntry->m_pSource = source;
    pEntry->m_pReport = this;
    m_vpEntries.AddCopy(pEntry);
    // Counted before the listener is told, so a listener that queries the report finds the new
    // entry included.
    ++m_au32Counts[level];
    if (m_pListener)
        m_pListener->OnEntryAdded(*pEntry);
    return *pEntry;
}

xCGameReportEntry& xCGameReport::AddEntry(xSGameReportLevel::EType level, xCTStr<char> const& text, unsigned int id,
                                          void const*)
{
    // The typed null selects the atom overload; a bare nullptr would fit both overloads equally.
    return AddEntry(level, text, id, static_cast<xIGameAtom const*>(nullptr));
}

void xCGameReport::RemoveEntry(xCGameReportEntry& entry)
{
    unsigned const uIndex = entry.m_pReport == this ? m_vpEntries.Find(&entry) : xCt::uMax;
    if (uIndex == xCt::uMax)
    {
        xLog(xSLogLevel::Error, "xGameReport", "RemoveEntry: the entry is not in this report");
        return;
    }
    // The listener is told while the entry is still alive, listed and counted. The count is then
    // lowered before the delete, since it needs the entry's level.
    if (m_pListener)
        m_pListener->OnEntryRemoving(entry);
    --m_au32Counts[entry.m_eLevel];
    m_vpEntries.Remove(uIndex);
    delete &entry;
}

void xCGameReport::Clear()
{
    // One call stands for the whole clearing; OnEntryRemoving is not sent for the single entries.
    if (m_pListener)
        m_pListener->OnReportClearing(*this);
    for (xCGameReportEntry* pEntry : m_vpEntries)
        delete pEntry;
    m_vpEntries.Clear();
    for (xUInt32& rCount : m_au32Counts)
        rCount = 0;
}

namespace
{
// The most severe level with a count, else the "no level" value.
unsigned int _MostSevere(xUInt32 const (&counts)[xSGameReportLevel::c_uCount])
{
    // Testing before decrementing visits 2, 1, 0 and stops without using a wrapped index. Counts
    // of {4, 1, 0} give 1, a warning.
    for (unsigned int uLevel = xSGameReportLevel::c_uCount; uLevel-- > 0;)
        if (counts[uLevel] != 0)
            return uLevel;
    return xCGameReport::c_uNoLevel;
}
} // namespace

unsigned int xCGameReport::ComputeEntriesCount(unsigned int (&counts)[xSGameReportLevel::c_uCount],
                                               xIGameReportFilter* filter) const
{
    xUInt32 au32Counts[xSGameReportLevel::c_uCount] = {0, 0, 0};
    // Disabled entries count as well, unless the filter refuses them. The caller's array is
    // overwritten, not added to.
    for (xCGameReportEntry const* pEntry : m_vpEntries)
        if (!filter || filter->FilterIncludesEntry(*pEntry))
            ++au32Counts[pEntry->m_eLevel];
    for (unsigned int uLevel = 0; uLevel < xSGameReportLevel::c_uCount; ++uLevel)
        counts[uLevel] = au32Counts[uLevel];
    return _MostSevere(au32Counts);
}

unsigned int xCGameReport::GetHighestEntryLevel() const
{
    return _MostSevere(m_au32Counts);
}

bool xCGameReport::HasEntries(xSGameReportLevel::EType level) const
{
    // With counts {0, 0, 2}, asking for eWarning gives true through the errors. A level outside
    // the range skips the loop and gives false.
    for (unsigned int uLevel = unsigned(level); uLevel < xSGameReportLevel::c_uCount; ++uLevel)
        if (m_au32Counts[uLevel] != 0)
            return true;
    return false;
}

unsigned int xCGameReport::GetEntriesCount(xSGameReportLevel::EType level) const
{
    return unsigned(level) < xSGameReportLevel::c_uCount ? m_au32Counts[level] : 0;
}
