// The controller list: controllers of one object with their priorities, the
// highest first; the first entry is the controller in charge.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xISerializable;

class xCControlPart
{
public:
    struct xCEntry
    {
        xISerializable* m_pController = nullptr;
        xUInt32 m_u32Priority = 0;
    };

    // Goes after the entries of equal or higher priority.
    xCEntry& RegisterController(xISerializable& controller, unsigned priority);
    // Removes the controller's first entry; nothing when it has none.
    void UnregisterController(xISerializable& controller);
    xCEntry const* FindController(xISerializable& controller) const;
    // False for an empty list.
    bool IsTopController(xISerializable& controller) const;

    xCTVector<xCEntry> const& GetEntries() const { return m_voEntries; }

private:
    unsigned _Find(xISerializable const& controller) const;

    xCTVector<xCEntry> m_voEntries;
};
