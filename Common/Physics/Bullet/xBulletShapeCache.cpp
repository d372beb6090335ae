// The cache of scaled triangle-mesh shapes.
#include "Common/Physics/Bullet/xBulletShapeCache.h"

#include "Common/Physics/Bullet/xBulletTriangleMeshShape.h"

// Shares scaled triangle-mesh shapes through counted entries, keyed by source address and scale.
// Request finds or makes an entry and adds a user; Release drops one but keeps the entry for
// reuse, until CleanUnusedEntries, which runs here too, sweeps it out. ReleaseShape deletes the
// entry as soon as its count reaches zero.
xCBulletShapeCache::~xCBulletShapeCache()
{
    CleanUnusedEntries();
}

xCBulletTriangleMeshShape* xCBulletShapeCache::Request(xCBulletTriangleMeshShape const& source, xCVec3 const& scale)
{
    xBulletShapeEntry* pEntry = FindEntry(source, scale);
    if (!pEntry)
        pEntry = &CreateEntry(source, scale);
    ++pEntry->m_uCount;
    return pEntry->m_pShape;
}

void xCBulletShapeCache::Release(xCBulletTriangleMeshShape const& source, xCVec3 const& scale)
{
    xBulletShapeEntry* const pEntry = FindEntry(source, scale);
    // The count is unsigned, so one release too many would wrap it round and the entry would never
    // look unused.
    if (pEntry && pEntry->m_uCount > 0)
        --pEntry->m_uCount;
}

void xCBulletShapeCache::ReleaseShape(xCBulletTriangleMeshShape const& shape)
{
    xBulletShapeEntry* const pEntry = FindEntryShape(shape);
    if (!pEntry)
        return;
    if (pEntry->m_uCount > 0)
        --pEntry->m_uCount;
    // The entries lie in one array, so the pointer difference is the index: the third entry gives
    // 2.
    if (pEntry->m_uCount == 0)
        DeleteEntry(unsigned(pEntry - m_voEntries.GetData()));
}

xBulletShapeEntry& xCBulletShapeCache::CreateEntry(xCBulletTriangleMeshShape const& source, xCVec3 const& scale)
{
    xBulletShapeEntry& rEntry = m_voEntries.Add();
    rEntry.m_pSource = &source;
    rEntry.m_uCount = 0;
    rEntry.m_pShape = CreateShape(source, scale);
    rEntry.m_v3Scale = scale;
    return rEntry;
}

xCBulletTriangleMeshShape* xCBulletShapeCache::CreateShape(xCBulletTriangleMeshShape const& source,
                                                          xCVec3 const& scale)
{
    xCBulletTriangleMeshShape* const pShape = new xCBulletTriangleMeshShape(source.GetArrayData());
    pShape->setLocalScaling(btVector3(scale.m_fX, scale.m_fY, scale.m_fZ));
    return pShape;
}

xBulletShapeEntry* xCBulletShapeCache::FindEntry(xCBulletTriangleMeshShape const& source, xCVec3 const& scale)
{
    // With a tolerance of 0.0001, scales (1, 1, 1) and (1.00005, 1, 1) share a copy, which keeps
    // the scale first asked for; (1.001, 1, 1) gets its own.
    for (xBulletShapeEntry& rEntry : m_voEntries)
        if (rEntry.m_pSource == &source && (rEntry.m_v3Scale - scale).GetNorm() <= c_fScaleTolerance)
            return &rEntry;
    return nullptr;
}

xBulletShapeEntry* xCBulletShapeCache::FindEntryShape(xCBulletTriangleMeshShape const& shape)
{
    for (xBulletShapeEntry& rEntry : m_voEntries)
        if (rEntry.m_pShape == &shape)
            return &rEntry;
    return nullptr;
}

void xCBulletShapeCache::DeleteEntry(unsigned index)
{
    delete m_voEntries[index].m_pShape;
    m_voEntries.Remove(index);
}

void xCBulletShapeCache::CleanUnusedEntries()
{
    // Walking backwards keeps the indices still to be visited valid after a removal, and copes
    // with an empty list.
    for (unsigned i = m_voEntries.GetCount(); i-- > 0;)
        if (m_voEntries[i].m_uCount == 0)
            DeleteEntry(i);
}

void xCBulletShapeCache::Clear()
{
    // Entries still counted go as well, so no user may keep a shape from Request past this point.
    for (unsigned i = m_voEntries.GetCount(); i-- > 0;)
        DeleteEntry(i);
}

void xCBulletShapeCache::SetActive(bool active)
{
    m_bActive = active;
    if (!active)
        Clear();
}
