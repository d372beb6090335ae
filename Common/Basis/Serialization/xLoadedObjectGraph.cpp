// Reachability over the pointers of one load.
#include "Common/Basis/Serialization/xLoadedObjectGraph.h"

// Records which object points to which during a load and works out what the main object reaches.
// Pointers are kept as a flat list of (source, target) pairs, with m_u32Source supplying the
// source, so it must be right before a pointer is added or dropped. Reset sets the count that
// bounds the targets and comes first.
void xCLoadedObjectGraph::Reset(unsigned count)
{
    m_uCount = count;
    m_u32Source = c_u32Main;
    m_vu32Pointers.Clear();
}

void xCLoadedObjectGraph::AddPointer(xUInt32 target)
{
    // A pointer to itself never makes an object reachable, and the range check keeps later
    // indexing by target valid.
    if (target >= m_uCount || target == m_u32Source)
        return;
    m_vu32Pointers.AddCopy(m_u32Source);
    m_vu32Pointers.AddCopy(target);
}

void xCLoadedObjectGraph::DropPointer(xUInt32 target)
{
    for (unsigned p = m_vu32Pointers.GetCount() / 2; p-- > 0;)
        if (m_vu32Pointers[2 * p] == m_u32Source && m_vu32Pointers[2 * p + 1] == target)
        {
            // The target goes first, as removing the source would shift it.
            m_vu32Pointers.Remove(2 * p + 1);
            m_vu32Pointers.Remove(2 * p);
            return;
        }
}

void xCLoadedObjectGraph::ComputeReached(xCTVector<bool>& reached) const
{
    reached.Clear();
    for (unsigned i = 0; i < m_uCount; ++i)
        reached.AddCopy(false);
    // The pointers grouped by source (index m_uCount for the main object).
    xCTVector<unsigned> vuFirst;
    for (unsigned i = 0; i <= m_uCount + 1; ++i)
        vuFirst.AddCopy(0u);
    unsigned const uPairs = m_vu32Pointers.GetCount() / 2;
    auto const SourceSlot = [this](xUInt32 source) { return source == c_u32Main ? m_uCount : unsigned(source); };
    // Counts go one slot up, so the sums become start offsets. With 3 objects and pairs main-0,
    // 0-2, main-1, vuFirst becomes 0,1,1,1,3: object 0 owns target slot 0, main slots 1 and 2.
    for (unsigned p = 0; p < uPairs; ++p)
        ++vuFirst[SourceSlot(m_vu32Pointers[2 * p]) + 1];
    for (unsigned i = 1; i <= m_uCount + 1; ++i)
        vuFirst[i] += vuFirst[i - 1];
    xCTVector<unsigned> vuTargets;
    vuTargets.SetLength(uPairs, true);
    xCTVector<unsigned> vuNext(vuFirst);
    for (unsigned p = 0; p < uPairs; ++p)
        vuTargets[vuNext[SourceSlot(m_vu32Pointers[2 * p])]++] = m_vu32Pointers[2 * p + 1];

    xCTVector<unsigned> vuPending;
    vuPending.AddCopy(m_uCount);
    while (!vuPending.IsEmpty())
    {
        unsigned const uSource = vuPending[vuPending.GetCount() - 1];
        vuPending.RemoveLast();
        for (unsigned i = vuFirst[uSource]; i < vuFirst[uSource + 1]; ++i)
        {
            unsigned const uTarget = vuTargets[i];
            if (reached[uTarget])
                continue;
            // Marked when queued, so cycles end and no object is queued twice.
            reached[uTarget] = true;
            vuPending.AddCopy(uTarget);
        }
    }
}
