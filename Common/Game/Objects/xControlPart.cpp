// The controller list: kept in descending priority order.
#include "Common/Game/Objects/xControlPart.h"

// Keeps the entries sorted as they are inserted, so the controller in charge is read from index 0
// without a search. Inserting priority 5 into 9, 5, 2 passes the equal entry and gives 9, 5, 5, 2.
xCControlPart::xCEntry& xCControlPart::RegisterController(xISerializable& controller, unsigned priority)
{
    unsigned uAt = 0;
    while (uAt < m_voEntries.GetCount() && m_voEntries[uAt].m_u32Priority >= priority)
        ++uAt;
    xCEntry& rEntry = m_voEntries.Insert(uAt);
    rEntry.m_pController = &controller;
    rEntry.m_u32Priority = priority;
    return rEntry;
}

// Returns the entry count when nothing matches, which both callers test for. A controller
// registered twice is found at its entry nearest the front.
unsigned xCControlPart::_Find(xISerializable const& controller) const
{
    for (unsigned i = 0; i < m_voEntries.GetCount(); ++i)
        if (m_voEntries[i].m_pController == &controller)
            return i;
    return m_voEntries.GetCount();
}

void xCControlPart::UnregisterController(xISerializable& controller)
{
    unsigned const uAt = _Find(controller);
    if (uAt < m_voEntries.GetCount())
        m_voEntries.Remove(uAt);
}

xCControlPart::xCEntry const* xCControlPart::FindController(xISerializable& controller) const
{
    unsigned const uAt = _Find(controller);
    return uAt < m_voEntries.GetCount() ? &m_voEntries[uAt] : nullptr;
}

bool xCControlPart::IsTopController(xISerializable& controller) const
{
    return m_voEntries.GetCount() > 0 && m_voEntries[0].m_pController == &controller;
}
