// The light-map segment record.
#include "Common/Render/Lightmap/xLmIntersectData.h"

#include "Common/Render/Lightmap/xLmTriangleObject.h"

// Derives a segment's delta, length and unit direction once from its two ends, and blends the hit
// triangle's vertex normals by the weights a caster has written.
xLmIntersectData::xLmIntersectData(xCVec3 const& start, xCVec3 const& end, unsigned ignored)
    : m_v3Start(start), m_v3End(end), m_v3Delta(end - start), m_fLength(m_v3Delta.GetNorm()),
      m_uIgnoredTriangle(ignored), m_fBeta(0.0f), m_fGamma(0.0f), m_pHitTriangle(nullptr)
{
    // A zero segment keeps a zero direction.
    m_v3Direction = m_fLength > 0.0f ? m_v3Delta / m_fLength : xCVec3();
}

void xLmIntersectData::ComputeNormal(xCVec3& out) const
{
    xCVec3 const* const pNormals = m_pHitTriangle->m_av3Normals;
    out = pNormals[0] * (1.0f - m_fBeta - m_fGamma) + pNormals[1] * m_fBeta + pNormals[2] * m_fGamma;
    // Opposed vertex normals can cancel out in the blend; a result too short to normalise becomes
    // the zero vector.
    out = out.GetNormalizedOr(xCt::fInvSqRootableEpsilon, xCVec3());
}
