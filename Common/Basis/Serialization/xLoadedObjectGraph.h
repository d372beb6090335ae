// The pointers a load read between the objects of its table: which of them
// the main object reaches. A damaged file can list objects that only other
// unreached objects point at (a list that lost a node keeps its back
// references): those are freed after the load, as no owner holds them.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCLoadedObjectGraph
{
public:
    // The source of pointers read while the main object loads.
    static constexpr xUInt32 c_u32Main = 0xFFFFFFFFu;

    // Forgets every pointer: the table holds count objects.
    void Reset(unsigned count);
    // Pointers read from now on are the source's (a table index or c_u32Main);
    // objects embedded in it count as part of it.
    void SetSource(xUInt32 source) { m_u32Source = source; }
    void AddPointer(xUInt32 target);
    // The source's last pointer to the target no longer counts: its reader
    // dropped what it read.
    void DropPointer(xUInt32 target);
    // One flag per table object: reached from the main object through the pointers read.
    void ComputeReached(xCTVector<bool>& reached) const;

private:
    unsigned m_uCount = 0;
    xUInt32 m_u32Source = c_u32Main;
    // Pairs of source and target.
    xCTVector<xUInt32> m_vu32Pointers;
};
