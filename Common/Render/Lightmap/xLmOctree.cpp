// The light-map octree: building and nearest-hit segment casts.
#include "Common/Render/Lightmap/xLmOctree.h"

#include "Common/Render/Lightmap/xLmIntersectData.h"

#include <cmath>
#include <limits>

namespace
{
bool Overlaps(xCBox3 const& a, xCBox3 const& b)
{
    return a.m_v3Min.m_fX <= b.m_v3Max.m_fX && b.m_v3Min.m_fX <= a.m_v3Max.m_fX &&
           a.m_v3Min.m_fY <= b.m_v3Max.m_fY && b.m_v3Min.m_fY <= a.m_v3Max.m_fY &&
           a.m_v3Min.m_fZ <= b.m_v3Max.m_fZ && b.m_v3Min.m_fZ <= a.m_v3Max.m_fZ;
}

// One slab: a direction component of 0 keeps the whole line when the start
// lies in the slab (the reciprocal would give 0 × infinity).
bool Slab(xFloat start, xFloat direction, xFloat min, xFloat max, xFloat& near, xFloat& far)
{
    if (direction == 0.0f)
    {
        if (start < min || start > max)
            return false;
        near = -std::numeric_limits<xFloat>::infinity();
        far = std::numeric_limits<xFloat>::infinity();
        return true;
    }
    xFloat const fR = 1.0f / direction;
    near = fR * (min - start);
    far = fR * (max - start);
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
    delete[] m_pChildren;
    m_pChildren = nullptr;
    m_vTriangles.Clear();
}

void xCLmOctree::Create(xCTVector<xCLmTriangleObject> const& triangles, xCBox3* box)
{
    _Create(triangles, box, 0);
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
    if (m_vTriangles.GetCount() <= c_uMaxLeafTriangles || depth >= c_uMaxDepth)
        return;
    xCBox3 aoBoxes[8];
    xSubdivise(m_oBox, aoBoxes);
    m_pChildren = new xCLmOctree[8];
    for (unsigned i = 0; i < 8; ++i)
        m_pChildren[i]._Create(m_vTriangles, &aoBoxes[i], depth + 1);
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

bool xCLmOctree::_Clip(xLmIntersectData const& d, xFloat& entry, xFloat& exit) const
{
    xFloat fXNear, fXFar, fYNear, fYFar, fZNear, fZFar;
    if (!Slab(d.m_v3Start.m_fX, d.m_v3Direction.m_fX, m_oBox.m_v3Min.m_fX, m_oBox.m_v3Max.m_fX, fXNear, fXFar) ||
        !Slab(d.m_v3Start.m_fY, d.m_v3Direction.m_fY, m_oBox.m_v3Min.m_fY, m_oBox.m_v3Max.m_fY, fYNear, fYFar) ||
        !Slab(d.m_v3Start.m_fZ, d.m_v3Direction.m_fZ, m_oBox.m_v3Min.m_fZ, m_oBox.m_v3Max.m_fZ, fZNear, fZFar))
        return false;
    if (fXNear > fYFar || fYNear > fXFar)
        return false;
    entry = fXNear > fYNear ? fXNear : fYNear;
    exit = fXFar < fYFar ? fXFar : fYFar;
    if (fZNear > exit || entry > fZFar)
        return false;
    if (fZNear > entry)
        entry = fZNear;
    if (fZFar < exit)
        exit = fZFar;
    return !(d.m_fLength <= entry || exit <= 0.0f);
}

bool xCLmOctree::RayCast(xLmIntersectData& d) const
{
    xFloat fEntry, fExit;
    if (!_Clip(d, fEntry, fExit))
        return false;
    xFloat fBest = std::numeric_limits<xFloat>::infinity();
    xFloat fBeta = 0.0f;
    xFloat fGamma = 0.0f;
    xCLmTriangleObject const* pHit = nullptr;
    if (!_RayCast(d, fBest, fBeta, fGamma, pHit))
        return false;
    d.m_v3HitPoint = d.m_v3Start + d.m_v3Delta * fBest;
    d.m_fBeta = fBeta;
    d.m_fGamma = fGamma;
    d.m_pHitTriangle = pHit;
    return true;
}

bool xCLmOctree::_RayCast(xLmIntersectData const& d, xFloat& best, xFloat& beta, xFloat& gamma,
                          xCLmTriangleObject const*& hit) const
{
    if (!m_pChildren)
    {
        bool bHit = false;
        for (xCLmTriangleObject const& oTriangle : m_vTriangles)
        {
            xFloat fFraction, fBeta, fGamma;
            if (!oTriangle.IntersectAt(d, fFraction, fBeta, fGamma))
                continue;
            if (fFraction >= best)
                continue;
            best = fFraction;
            beta = fBeta;
            gamma = fGamma;
            hit = &oTriangle;
            bHit = true;
        }
        return bHit;
    }
    // Children that the segment enters, nearest entry first (child order on ties).
    xFloat afEntry[8];
    unsigned auOrder[8];
    unsigned uCount = 0;
    for (unsigned i = 0; i < 8; ++i)
    {
        xFloat fEntry, fExit;
        if (!m_pChildren[i]._Clip(d, fEntry, fExit))
            continue;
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
        if (afEntry[k] > best * d.m_fLength)
            break;
        if (m_pChildren[auOrder[k]]._RayCast(d, best, beta, gamma, hit))
            bHit = true;
    }
    return bHit;
}
