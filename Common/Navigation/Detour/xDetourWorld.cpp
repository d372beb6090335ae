// The navigation world: registration, position queries over the meshes,
// invalidation and rebuilds, and edits and counts of polygons in boxes.
#include "Common/Navigation/Detour/xDetourWorld.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Navigation/Detour/xDetourAdapter.h"
#include "Common/Navigation/Detour/xDetourCrowd.h"
#include "Common/Navigation/Detour/xDetourRequest.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>

// Keeps a navigation world's meshes, area marks and crowds in linked lists and answers queries by
// walking the meshes. Position queries first skip meshes whose world bounds miss the search box,
// then search for the nearest polygon. Invalidation only widens one pending box; a later call
// takes that box, resets it and passes it to the meshes for rebuilding. List order matters: the
// mesh registered last is asked first, and marks are kept by ascending priority. The constructor
// installs the functions through which meshes reach the world's triangle builder and its
// invalidation.
xREGISTER_CLASS(xIPathFindingWorld);
xREGISTER_CLASS(xIPathFindingAstarWorld);
xREGISTER_CLASS(xCDetourWorld);

namespace
{
// Treats e as half extents around p. Touching counts as overlap: p.x = 5 with e.x = 1 still meets
// bounds that end at 4.
bool Overlaps(xCDetourNavMeshByTiles const& navMesh, xCVec3 const& p, xCVec3 const& e)
{
    xCBox3 const& b = navMesh.m_b3WorldBounds;
    return p.m_fX - e.m_fX <= b.m_v3Max.m_fX && p.m_fX + e.m_fX >= b.m_v3Min.m_fX &&
           p.m_fY - e.m_fY <= b.m_v3Max.m_fY && p.m_fY + e.m_fY >= b.m_v3Min.m_fY &&
           p.m_fZ - e.m_fZ <= b.m_v3Max.m_fZ && p.m_fZ + e.m_fZ >= b.m_v3Min.m_fZ;
}

bool IsEmpty(xCBox3 const& b)
{
    // A box is empty when min exceeds max on some axis, as in the inverted box; NaN counts as
    // empty too. A single point, with min equal to max, is not empty.
    return !(b.m_v3Min.m_fX <= b.m_v3Max.m_fX && b.m_v3Min.m_fY <= b.m_v3Max.m_fY &&
             b.m_v3Min.m_fZ <= b.m_v3Max.m_fZ);
}

// The nearest polygon on one mesh through its kept 2-node query.
bool FindNearest(xCDetourNavMeshByTiles const& navMesh, xCVec3 const& p, xCVec3 const& e, dtPolyRef& ref,
                 float* nearest)
{
    // Success does not mean a polygon was found: Detour also succeeds with a reference of 0 when
    // nothing lies in the box, so callers must check ref.
    return navMesh.m_oNearestQuery.Use(navMesh.GetNavMesh(), 2, [&](dtNavMeshQuery& query) {
        dtQueryFilter const& oFilter = xDetourDefaultFilter();
        return dtStatusSucceed(query.findNearestPoly(&p.m_fX, &e.m_fX, &oFilter, &ref, nearest));
    });
}

xIDetourMeshTileTriangleBuilder* WorldBuilder(xCDetourWorld& world) { return world.GetTriangleBuilder(); }

xCGlobalFunction s_oCreateDetourUiHandlers(&_xCreateDetourUiHandlers, xSGlobalFunctionPriority::eUtilities,
                                           "_xCreateDetourUiHandlers");

void WorldInvalidate(xCDetourWorld& world, xCBox3 const& bounds)
{
    world.InvalidateTilesWithinBounds(bounds.m_v3Min, bounds.m_v3Max);
}
} // namespace

void xIPathFindingWorld::StaticConstructor(xCMetaClass&) {}
xIMetaClass* xIPathFindingWorld::GetMetaClass() const { return xCTRegisterClass<xIPathFindingWorld>::ms_pMetaClass; }
xUInt32 xIPathFindingWorld::GetClassId() const { return c_u32MetaClassId; }

void xIPathFindingAstarWorld::StaticConstructor(xCMetaClass&) {}

void xCDetourWorld::StaticConstructor(xCMetaClass&) {}
xIMetaClass* xCDetourWorld::GetMetaClass() const { return xCTRegisterClass<xCDetourWorld>::ms_pMetaClass; }
xUInt32 xCDetourWorld::GetClassId() const { return c_u32MetaClassId; }

xCDetourWorld::xCDetourWorld()
{
    _xDetourInstallAssertHooks();
    // Both setters are static and take plain functions, so they hold for all meshes; the world
    // concerned arrives as an argument.
    xCDetourNavMeshByTiles::SetWorldBuilderAccess(&WorldBuilder);
    xCDetourNavMeshByTiles::SetWorldInvalidate(&WorldInvalidate);
}

xCDetourWorld::~xCDetourWorld()
{
    // Each pass takes the first node until the list is empty, so the loop ends only because the
    // call unlinks that node. The same holds for DestroyCrowd below. Marks are only unlinked, not
    // deleted.
    while (xCDetourNavMeshByTiles* pMesh = m_oNavMeshes.GetFirst())
        UnregisterNavMesh(*pMesh);
    while (xCDetourAreaMark* pMark = m_oAreaMarks.GetFirst())
        m_oAreaMarks.Remove(*pMark);
    while (xCDetourCrowd* pCrowd = m_oCrowds.GetFirst())
        DestroyCrowd(*pCrowd);
}

xCDetourRequest* xCDetourWorld::CreateRequest()
{
    // The request belongs to the caller, who gives it back through DestroyRequest. It is tied to
    // this world but not to a mesh until Initialize.
    xCDetourRequest* const pRequest = new xCDetourRequest();
    pRequest->SetWorld(this);
    return pRequest;
}

void xCDetourWorld::DestroyRequest(xIPathFindingRequest& request)
{
    // The cast is unchecked: the request must be an xCDetourRequest made with new, as
    // CreateRequest does.
    xCDetourRequest& rRequest = static_cast<xCDetourRequest&>(request);
    rRequest.SetWorld(nullptr);
    delete &rRequest;
}

void xCDetourWorld::RegisterNavMesh(xCDetourNavMeshByTiles& navMesh)
{
    // True for membership in any list, so a mesh registered with another world stays there.
    if (navMesh.IsInList())
        return;
    m_oNavMeshes.AddFirst(navMesh);
    navMesh.AddToWorld(*this);
}

void xCDetourWorld::UnregisterNavMesh(xCDetourNavMeshByTiles& navMesh)
{
    if (navMesh.GetList() != &m_oNavMeshes)
        return;
    m_oNavMeshes.Remove(navMesh);
    navMesh.CleanRequests();
    navMesh.RemoveFromWorld();
}

unsigned xCDetourWorld::RegisterAreaMark(xCDetourAreaMark& mark)
{
    // The count returned is this world's, whether or not the mark was added. No tile is
    // invalidated here.
    if (mark.IsInList())
        return m_oAreaMarks.GetCount();
    xCDetourAreaMark* const pFirst = m_oAreaMarks.GetFirst();
    // The order stays ascending, but ties do not follow registration order. A new 3 goes after the
    // first mark in 3, 5, yet before the existing 3 in 1, 3, 5.
    if (!pFirst || mark.m_iPriority < pFirst->m_iPriority)
    {
        m_oAreaMarks.AddFirst(mark);
        return m_oAreaMarks.GetCount();
    }
    // After the first mark, before the first later one of equal or greater priority.
    for (xCDetourAreaMark* pMark = pFirst->GetNext(); pMark; pMark = pMark->GetNext())
        if (pMark->m_iPriority >= mark.m_iPriority)
        {
            m_oAreaMarks.InsertBefore(mark, *pMark);
            return m_oAreaMarks.GetCount();
        }
    m_oAreaMarks.AddLast(mark);
    return m_oAreaMarks.GetCount();
}

void xCDetourWorld::UnregisterAreaMark(xCDetourAreaMark& mark)
{
    if (mark.GetList() == &m_oAreaMarks)
        m_oAreaMarks.Remove(mark);
}

xIDetourMeshTileTriangleBuilder* xCDetourWorld::GetTriangleBuilder() const
{
    // Never null, so callers can use the result without a check.
    return m_pTriangleBuilder ? m_pTriangleBuilder : &xIDetourMeshTileTriangleBuilder::GetNullBuilder();
}

bool xCDetourWorld::FindFlagsFromPosition(xCVec3 const& position, xCVec3 const& extents, xUInt8& flags,
                                          unsigned& polyRef, xCVec3* nearest) const
{
    for (xCDetourNavMeshByTiles const& rMesh : m_oNavMeshes)
    {
        if (!Overlaps(rMesh, position, extents))
            continue;
        dtPolyRef uRef = 0;
        if (!FindNearest(rMesh, position, extents, uRef, nearest ? &nearest->m_fX : nullptr))
            continue;
        // Written before the flags are known, so polyRef and nearest mean something only when the
        // method returns true. A reference of 0 makes getPolyFlags fail, and the search moves on
        // to the next mesh. The first mesh to answer wins, even if a later one has a closer
        // polygon.
        polyRef = uRef;
        unsigned short uFlags = 0;
        if (dtStatusSucceed(rMesh.GetNavMesh()->getPolyFlags(uRef, &uFlags)))
        {
            // Detour keeps 16 flag bits per polygon and only the low byte is returned: 0x0103
            // becomes 0x03.
            flags = xUInt8(uFlags & 0xFF);
            return true;
        }
    }
    return false;
}

bool xCDetourWorld::IsOnNavMesh(xCVec3 const& position, xCVec3 const& extents, float maxHorizontal,
                                float maxVertical) const
{
    xCDetourNavMeshByTiles const* pLast = nullptr;
    dtPolyRef uRef = 0;
    xCVec3 v3Nearest = position;
    for (xCDetourNavMeshByTiles const& rMesh : m_oNavMeshes)
    {
        // Leaving before pLast moves on keeps it on the mesh that supplied uRef, whose climb
        // height may be needed below.
        if (uRef)
            break;
        if (!Overlaps(rMesh, position, extents))
            continue;
        pLast = &rMesh;
        FindNearest(rMesh, position, extents, uRef, &v3Nearest.m_fX);
    }
    if (!pLast || !uRef)
        return false;
    // Zero asks for the agent's climb height of the mesh that was hit, not for an exact height
    // match.
    if (maxVertical == 0.0f)
        maxVertical = pLast->m_fAgentMaxClimb;
    float const fDx = v3Nearest.m_fX - position.m_fX;
    float const fDz = v3Nearest.m_fZ - position.m_fZ;
    // The limits are inclusive and tested apart: a nearest point off by (0.3, 0.2, 0.4) is 0.5
    // away horizontally and 0.2 vertically.
    return std::sqrt(fDx * fDx + fDz * fDz) <= maxHorizontal &&
           std::fabs(v3Nearest.m_fY - position.m_fY) <= maxVertical;
}

xCDetourNavMeshByTiles* xCDetourWorld::GetNavMeshesWithPos(xCVec3 const& position, xCVec3 const& extents,
                                                           bool includeDisabled) const
{
    // Compares bounds only, so the mesh returned may have no polygon near the position. Disabled
    // meshes are skipped here on request, whereas the two queries above do not look at m_bEnabled.
    for (xCDetourNavMeshByTiles& rMesh : const_cast<xCTNodeList<xCDetourNavMeshByTiles>&>(m_oNavMeshes))
        if ((includeDisabled || rMesh.m_bEnabled) && Overlaps(rMesh, position, extents))
            return &rMesh;
    return nullptr;
}

void xCDetourWorld::DrawNearestPoly(xCImRenderer const& renderer, xCImDrawOpt const& options, unsigned polyRef,
                                    xCVec3 const& position, xCVec3 const& extents) const
{
    for (xCDetourNavMeshByTiles& rMesh : const_cast<xCTNodeList<xCDetourNavMeshByTiles>&>(m_oNavMeshes))
        if (Overlaps(rMesh, position, extents))
            rMesh.DrawPoly(renderer, options, polyRef, false);
}

void xCDetourWorld::InvalidateTilesWithinBounds(xCVec3 const& min, xCVec3 const& max)
{
    xCBox3& b = m_b3InvalidatedBounds;
    // Both corners widen both ends, so swapped arguments give the same box, and fmin and fmax
    // ignore a NaN component. There is one box for everything: invalidating 0 to 1 and then 10 to
    // 11 on an axis leaves 0 to 11 pending.
    for (xCVec3 const* p : {&min, &max})
    {
        b.m_v3Min.m_fX = std::fmin(b.m_v3Min.m_fX, p->m_fX);
        b.m_v3Min.m_fY = std::fmin(b.m_v3Min.m_fY, p->m_fY);
        b.m_v3Min.m_fZ = std::fmin(b.m_v3Min.m_fZ, p->m_fZ);
        b.m_v3Max.m_fX = std::fmax(b.m_v3Max.m_fX, p->m_fX);
        b.m_v3Max.m_fY = std::fmax(b.m_v3Max.m_fY, p->m_fY);
        b.m_v3Max.m_fZ = std::fmax(b.m_v3Max.m_fZ, p->m_fZ);
    }
}

void xCDetourWorld::RebuildTilesWithinInvalidatedBounds(bool wait)
{
    if (IsEmpty(m_b3InvalidatedBounds))
        return;
    // The box is copied and reset before the rebuild, so an invalidation raised while rebuilding
    // is kept for the next call instead of being wiped.
    xCBox3 const oBox = m_b3InvalidatedBounds;
    m_b3InvalidatedBounds = xCBox3::Inverted;
    RebuildTilesWithinBounds(oBox.m_v3Min, oBox.m_v3Max, wait);
}

bool xCDetourWorld::RebuildTilesWithinBounds(xCVec3 const& min, xCVec3 const& max, bool)
{
    for (xCDetourNavMeshByTiles& rMesh : m_oNavMeshes)
    {
        // Geometry affects the walkable surface up to one agent radius away, so tiles just outside
        // the box may change too. With a radius of 0.5, a range of 2 to 3 becomes 1.5 to 3.5. Each
        // mesh uses its own radius.
        float const r = rMesh.GetConfig().GetWalkableRadius();
        xCVec3 const v3R(r, r, r);
        rMesh.RebuildTilesWithinBounds(min - v3R, max + v3R);
    }
    return true;
}

void xCDetourWorld::RebuildAtPosition(xCVec3 const& position)
{
    // The rebuildable flag is tested here, while the rebuild by bounds above hands its box to
    // every mesh.
    for (xCDetourNavMeshByTiles& rMesh : m_oNavMeshes)
        if (rMesh.m_bRebuildable)
            rMesh.RebuildTilesAtPosition(position);
}

void xCDetourWorld::ChangeAreaFlagsInBounds(xCBox3 const& box, xCDetourChangeAreaFlagsParams const& params)
{
    for (xCDetourNavMeshByTiles& rMesh : m_oNavMeshes)
        if (_IsMeshSelected(rMesh, params))
            rMesh.ChangeAreaFlagsInBounds(box, params.m_u8Value, params.m_u8Mask, params.m_bInsideOnly,
                                          params.m_bExtendByRadius);
}

void xCDetourWorld::ChangeAreaFlagsInBounds(xCOBox3 const& box, xCDetourChangeAreaFlagsParams const& params)
{
    for (xCDetourNavMeshByTiles& rMesh : m_oNavMeshes)
        if (_IsMeshSelected(rMesh, params))
            rMesh.ChangeAreaFlagsInBounds(box, params.m_u8Value, params.m_u8Mask, params.m_bInsideOnly,
                                          params.m_bExtendByRadius);
}

// One body serves both box types. The template can stay in this source file because the two
// overloads below instantiate it.
template <class TBox>
bool xCDetourWorld::_CountPolygonsInBounds(TBox const& box, xCDetourAreaParams const& params,
                                           unsigned& count) const
{
    count = 0;
    // Tells a true zero from no answer: a selected mesh that counts 0 polygons gives true, while
    // no mesh answering gives false, also with a count of 0.
    bool bAnswered = false;
    for (xCDetourNavMeshByTiles const& rMesh : m_oNavMeshes)
    {
        unsigned uCount = 0;
        // An unselected mesh is never asked, and one that fails adds nothing: answers of 4, a
        // failure and 3 give 7 and true.
        if (_IsMeshSelected(rMesh, params) &&
            rMesh.CountPolygonsInBounds(box, params.m_bInsideOnly, params.m_bExtendByRadius, uCount))
        {
            count += uCount;
            bAnswered = true;
        }
    }
    return bAnswered;
}

bool xCDetourWorld::CountPolygonsInBounds(xCBox3 const& box, xCDetourAreaParams const& params, unsigned& count) const
{
    return _CountPolygonsInBounds(box, params, count);
}

bool xCDetourWorld::CountPolygonsInBounds(xCOBox3 const& box, xCDetourAreaParams const& params,
                                          unsigned& count) const
{
    return _CountPolygonsInBounds(box, params, count);
}

void _xCreateDetourUiHandlers(bool) {}
