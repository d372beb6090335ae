// The light-map octree: building and nearest-hit segment casts.
#include "Common/Render/Lightmap/xLmOctree.h"

#include "Common/Render/Lightmap/xLmFlatOctree.h"
#include "Common/Render/Lightmap/xLmIntersectData.h"

#include <cmath>
#include <limits>

// A segment prepared for the slab tests: the reciprocal of each direction
// component, once per segment.
struct xSLmSlabRay
{
    explicit xSLmSlabRay(xLmIntersectData const& d) : m_pData(&d)
    {
        // Reads the vector through a pointer to its x component, so x, y and z must lie next to
        // each other in memory in that order.
        xFloat const* const pStart = &d.m_v3Start.m_fX;
        xFloat const* const pDirection = &d.m_v3Direction.m_fX;
        for (int i = 0; i < 3; ++i)
        {
            m_afStart[i] = pStart[i];
            m_abFlat[i] = pDirection[i] == 0.0f;
            // The 0 for a flat axis is a placeholder; Slab returns before it reads the reciprocal
            // of such an axis.
            m_afInverse[i] = m_abFlat[i] ? 0.0f : 1.0f / pDirection[i];
        }
    }
    xLmIntersectData const* m_pData;
    xFloat m_afStart[3];
    xFloat m_afInverse[3];
    bool m_abFlat[3];
};

namespace
{
bool Overlaps(xCBox3 const& a, xCBox3 const& b)
{
    // The comparisons include equality, so boxes that only share a face overlap and a triangle
    // lying in a split plane goes to both sides.
    return a.m_v3Min.m_fX <= b.m_v3Max.m_fX && b.m_v3Min.m_fX <= a.m_v3Max.m_fX &&
           a.m_v3Min.m_fY <= b.m_v3Max.m_fY && b.m_v3Min.m_fY <= a.m_v3Max.m_fY &&
           a.m_v3Min.m_fZ <= b.m_v3Max.m_fZ && b.m_v3Min.m_fZ <= a.m_v3Max.m_fZ;
}

// One slab: a direction component of 0 keeps the whole line when the start
// lies in the slab (the reciprocal would give 0 × infinity).
bool Slab(xSLmSlabRay const& ray, int axis, xFloat min, xFloat max, xFloat& near, xFloat& far)
{
    xFloat const fStart = ray.m_afStart[axis];
    if (ray.m_abFlat[axis])
    {
        if (fStart < min || fStart > max)
            return false;
        // An infinite interval lets the other axes alone decide the entry and exit in
        // CombineSlabs.
        near = -std::numeric_limits<xFloat>::infinity();
        far = std::numeric_limits<xFloat>::infinity();
        return true;
    }
    xFloat const fR = ray.m_afInverse[axis];
    near = fR * (min - fStart);
    far = fR * (max - fStart);
    // A negative direction meets the upper plane first, so the two distances are swapped. From
    // start 5 with direction -1, the slab 1 to 3 gives 4 and 2, which become near 2 and far 4.
    if (fR < 0.0f)
    {
        xFloat const f = near;
        near = far;
        far = f;
    }
    return true;
}
} // namespace

void xSubdivise(xCBox3 const& box, xCBox3* out)
{
    xCVec3 const v3Half = box.GetExtent() / 2.0f;
    for (unsigned i = 0; i < 8; ++i)
    {
        // In a box from 0 to 8 on each axis, child 5 (binary 101) starts at (4, 0, 4) and ends at
        // (8, 4, 8).
        xCVec3 const v3Min(box.m_v3Min.m_fX + ((i >> 2) & 1u) * v3Half.m_fX,
                           box.m_v3Min.m_fY + ((i >> 1) & 1u) * v3Half.m_fY,
                           box.m_v3Min.m_fZ + (i & 1u) * v3Half.m_fZ);
        out[i] = xCBox3(v3Min, v3Min + v3Half);
    }
}

xCLmOctree::~xCLmOctree()
{
    _Release();
}

void xCLmOctree::_Release()
{
    // Deleting the array runs each child's destructor, which releases the levels below in turn.
    // The pointers are reset because _Create also calls this and the node lives on.
    delete[] m_pChildren;
    m_pChildren = nullptr;
    delete m_pFlat;
    m_pFlat = nullptr;
    m_vTriangles.Clear();
}

void xCLmOctree::Create(xCTVector<xCLmTriangleObject> const& triangles, xCBox3* box)
{
    // The tree must be complete before the flat copy is built from it. The list passed in must not
    // be this node's own, since _Create clears that before reading its argument.
    _Create(triangles, box, 0);
    m_pFlat = new xCLmFlatOctree;
    m_pFlat->Build(*this);
}

void xCLmOctree::_Create(xCTVector<xCLmTriangleObject> const& triangles, xCBox3 const* box, unsigned depth)
{
    _Release();
    if (box)
        m_oBox = *box;
    else
    {
        m_oBox = xCBox3();
        for (xCLmTriangleObject const& oTriangle : triangles)
            m_oBox.Extend(oTriangle.m_oBounds);
    }
    for (xCLmTriangleObject const& oTriangle : triangles)
        if (Overlaps(oTriangle.m_oBounds, m_oBox))
            m_vTriangles.AddCopy(oTriangle);
    // The depth limit wins over the triangle limit, so a leaf at the deepest level can hold more
    // than eight triangles.
    if (m_vTriangles.GetCount() <= c_uMaxLeafTriangles || depth >= c_uMaxDepth)
        return;
    xCBox3 aoBoxes[8];
    xSubdivise(m_oBox, aoBoxes);
    // A split that would copy most triangles into most children (large
    // triangles meeting at an edge) separates nothing: the node stays a leaf.
    unsigned uCopies = 0;
    for (xCBox3 const& oBox : aoBoxes)
        for (xCLmTriangleObject const& oTriangle : m_vTriangles)
            uCopies += Overlaps(oTriangle.m_oBounds, oBox) ? 1u : 0u;
    // With 10 triangles the limit is 30 copies: 30 still splits, 31 leaves the node a leaf.
    if (uCopies > c_uMaxCopiesPerTriangle * m_vTriangles.GetCount())
        return;
    m_pChildren = new xCLmOctree[8];
    // Each child picks its triangles from this node's list, so a triangle whose bounds straddle a
    // middle plane is copied into several children.
    for (unsigned i = 0; i < 8; ++i)
        m_pChildren[i]._Create(m_vTriangles, &aoBoxes[i], depth + 1);
    // Only leaves keep triangles. The list is the source for the children's build, so it can be
    // cleared only after the loop.
    m_vTriangles.Clear();
}

unsigned xCLmOctree::CountNodes() const
{
    unsigned uCount = 1;
    if (m_pChildren)
        for (unsigned i = 0; i < 8; ++i)
            uCount += m_pChildren[i].CountNodes();
    return uCount;
}

// The slabs of the three axes combined into entry and exit distances.
static bool CombineSlabs(xFloat const (&near)[3], xFloat const (&far)[3], xFloat length, xFloat& entry, xFloat& exit)
{
    // The x and y intervals must share a stretch, which z then narrows. Nears 1, 2, 0 and fars 4,
    // 3, 5 give entry 2 and exit 3.
    if (near[0] > far[1] || near[1] > far[0])
        return false;
    entry = near[0] > near[1] ? near[0] : near[1];
    exit = far[0] < far[1] ? far[0] : far[1];
    if (near[2] > exit || entry > far[2])
        return false;
    if (near[2] > entry)
        entry = near[2];
    if (far[2] < exit)
        exit = far[2];
    // Rejects a box that begins at or past the segment's end, or ends at or behind its start. The
    // entry is negative when the start lies inside the box, and that still counts.
    return !(length <= entry || exit <= 0.0f);
}

// Used for the node a cast starts from; _RayCast clips the children itself, from planes they
// share.
bool xCLmOctree::_Clip(xSLmSlabRay const& ray, xFloat& entry, xFloat& exit) const
{
    xFloat afNear[3], afFar[3];
    xFloat const* const pMin = &m_oBox.m_v3Min.m_fX;
    xFloat const* const pMax = &m_oBox.m_v3Max.m_fX;
    for (int a = 0; a < 3; ++a)
        if (!Slab(ray, a, pMin[a], pMax[a], afNear[a], afFar[a]))
            return false;
    return CombineSlabs(afNear, afFar, ray.m_pData->m_fLength, entry, exit);
}

bool xCLmOctree::RayCast(xLmIntersectData& d) const
{
    // Nodes built as children have no flat copy, so a cast on one walks the nodes.
    return m_pFlat ? m_pFlat->RayCast(d) : RayCastNodes(d);
}

bool xCLmOctree::RayCastNodes(xLmIntersectData& d) const
{
    xSLmSlabRay const oRay(d);
    xFloat fEntry, fExit;
    if (!_Clip(oRay, fEntry, fExit))
        return false;
    // The hit is collected apart from d, so d stays unchanged when the segment misses.
    xSLmHit oHit;
    if (!_RayCast(oRay, oHit))
        return false;
    oHit.WriteTo(d);
    return true;
}

bool xCLmOctree::_RayCast(xSLmSlabRay const& ray, xSLmHit& hit) const
{
    xLmIntersectData const& d = *ray.m_pData;
    if (!m_pChildren)
        return hit.Test(m_vTriangles.GetData(), m_vTriangles.GetCount(), d);
    // Children that the segment enters, nearest entry first (child order on ties).
    xFloat afEntry[8];
    unsigned auOrder[8];
    unsigned uCount = 0;
    // The children's slabs from the three planes of each axis: the lower
    // bound, the middle and the upper bound, as the children's boxes hold them.
    xFloat aafNear[3][2], aafFar[3][2];
    bool aabIn[3][2];
    for (int a = 0; a < 3; ++a)
    {
        // 4 >> a picks child 4, 2 or 1, the one in the upper half on this axis alone, so its lower
        // bound is the middle plane.
        xCBox3 const& oUpper = m_pChildren[4 >> a].m_oBox;
        xFloat const afPlanes[3] = {(&m_pChildren[0].m_oBox.m_v3Min.m_fX)[a], (&oUpper.m_v3Min.m_fX)[a],
                                    (&oUpper.m_v3Max.m_fX)[a]};
        // Six slab tests serve all eight children, which would need 24 if each were clipped
        // separately.
        for (int b = 0; b < 2; ++b)
            aabIn[a][b] = Slab(ray, a, afPlanes[b], afPlanes[b + 1], aafNear[a][b], aafFar[a][b]);
    }
    for (unsigned i = 0; i < 8; ++i)
    {
        xCLmOctree const& oChild = m_pChildren[i];
        if (!oChild.m_pChildren && oChild.m_vTriangles.IsEmpty())
            continue;
        unsigned const aBits[3] = {(i >> 2) & 1u, (i >> 1) & 1u, i & 1u};
        if (!aabIn[0][aBits[0]] || !aabIn[1][aBits[1]] || !aabIn[2][aBits[2]])
            continue;
        xFloat const afNear[3] = {aafNear[0][aBits[0]], aafNear[1][aBits[1]], aafNear[2][aBits[2]]};
        xFloat const afFar[3] = {aafFar[0][aBits[0]], aafFar[1][aBits[1]], aafFar[2][aBits[2]]};
        xFloat fEntry, fExit;
        if (!CombineSlabs(afNear, afFar, d.m_fLength, fEntry, fExit))
            continue;
        // Insertion sort by entry. The strict comparison keeps equal entries in child order:
        // entries 5, 2, 5 of children 0, 3, 6 are visited as 3, 0, 6.
        unsigned j = uCount++;
        for (; j > 0 && afEntry[j - 1] > fEntry; --j)
        {
            afEntry[j] = afEntry[j - 1];
            auOrder[j] = auOrder[j - 1];
        }
        afEntry[j] = fEntry;
        auOrder[j] = i;
    }
    bool bHit = false;
    for (unsigned k = 0; k < uCount; ++k)
    {
        // The fraction times the length is the distance of the hit held so far. A child entered
        // beyond it cannot hold a nearer one, nor can the later children in the order. With
        // fraction 0.25 and length 8, a child entered at 2 is still visited and one at 2.5 ends
        // the loop.
        if (afEntry[k] > hit.m_fFraction * d.m_fLength)
            break;
        if (m_pChildren[auOrder[k]]._RayCast(ray, hit))
        {
            bHit = true;
            // The true result makes the loop of every level above stop as well, so the whole walk
            // ends at the first hit.
            if (d.m_bAnyHit)
                break;
        }
    }
    return bHit;
}
