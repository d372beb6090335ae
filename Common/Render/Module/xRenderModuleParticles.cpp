// The render module's particle build: one quad per living particle of a
// tank, facing the camera, along a direction or on two free axes, cut out of
// a sprite sheet, farthest first for blended materials; and whether a
// persistent tank must be built again.
#include "Common/Render/Module/xRenderModule.h"

#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Module/xParticlesInterlacedVertex.h"
#include "Common/Render/Shading/xMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Below this squared length a vector is taken as none.
constexpr float c_fMinSq = 3e-6f;

// Texture corners of the four vertices of a quad.
constexpr unsigned c_aauCorners[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};

float _xSqDistance(xCVec3 const& a, xCVec3 const& b)
{
    return (a - b).GetSquareNorm();
}

// Farthest first. Distances hold no NaN (it became -infinity, after every
// number), so that the order is a strict weak one.
struct xSFartherFirst
{
    bool operator()(xIRenderModule::xSPartSort const& a, xIRenderModule::xSPartSort const& b) const
    {
        // Equal distances compare false both ways, as a strict order requires; std::sort then
        // leaves their relative order unspecified.
        return a.m_fSqDistance > b.m_fSqDistance;
    }
};

// The camera's rows, read once per build.
struct xSCamera
{
    explicit xSCamera(xCMatrix4 const& m)
        : m_v3Right(m.GetRow(0)), m_v3Up(m.GetRow(1)), m_v3At(m.GetRow(2)), m_v3Eye(m.GetRow(3))
    {
    }

    xCVec3 m_v3Right, m_v3Up, m_v3At, m_v3Eye;
};

void _xWriteVertex(xCParticlesInterlacedVertex& vertex, xCColor const& color, xCVec3 const& normal, float u, float v,
                   xCVec3 const& position)
{
    vertex.m_afColor[0] = color.m_fR;
    vertex.m_afColor[1] = color.m_fG;
    vertex.m_afColor[2] = color.m_fB;
    vertex.m_afColor[3] = color.m_fA;
    vertex.m_afNormal[0] = normal.m_fX;
    vertex.m_afNormal[1] = normal.m_fY;
    vertex.m_afNormal[2] = normal.m_fZ;
    vertex.m_afUv[0] = u;
    vertex.m_afUv[1] = v;
    vertex.m_fUnused = 0.0f;
    vertex.m_afPosition[0] = position.m_fX;
    vertex.m_afPosition[1] = position.m_fY;
    vertex.m_afPosition[2] = position.m_fZ;
}

// The sprite grid as floats, with the width and height of one cell.
struct xSGrid
{
    float m_fColumns, m_fRows, m_fCellU, m_fCellV;
};

// The four vertices of one particle, inlined into the build's loops.
[[gnu::always_inline]] inline void _xWriteQuad(xCParticleTankSprite const& particle, xSCamera const& camera,
                                               xSGrid const& grid, xCParticlesInterlacedVertex* vertices)
{
    xCVec3 a, b, v3Normal;
    // Each branch yields two half axes, a and b, and a normal; offset, rotation and corners below
    // are shared by all of them. Modes other than 1 and 2 face the camera.
    if (particle.m_uOrientMode == 1)
    {
        xCVec3 const& v3Direction = particle.m_v3Axis1;
        xCVec3 t = camera.m_v3Eye - particle.m_v3Pos;
        // A particle at the eye has no view direction to normalise, so a fixed axis stands in for
        // it.
        t = t.GetSquareNorm() > c_fMinSq ? t.GetNormalized() : xCVec3(0.0f, 0.0f, 1.0f);
        xCVec3 s = t.Cross(v3Direction);
        // With the direction pointing almost at the eye, the cross product is close to zero and
        // stays unnormalised: the quad collapses towards a line instead of being divided by a tiny
        // length.
        if (s.GetSquareNorm() > c_fMinSq)
            s = s.GetNormalized();
        a = v3Direction * particle.m_v2HalfSize.m_fX;
        b = s * particle.m_v2HalfSize.m_fY;
        v3Normal = camera.m_v3At;
    }
    else if (particle.m_uOrientMode == 2)
    {
        // The stored axes already carry their lengths, so the half size is not applied here. The
        // later rotation stays in the plane of a and b and leaves this normal valid.
        a = particle.m_v3Axis1;
        b = particle.m_v3Axis0;
        v3Normal = b.Cross(a);
    }
    else
    {
        // Both half axes are negated to suit the corner order: vertex 0 is c - a - b, so a half
        // size of (2, 1) puts it 2 along right and 1 along up, where it gets texture corner (1,
        // 0).
        a = camera.m_v3Right * -particle.m_v2HalfSize.m_fX;
        b = camera.m_v3Up * -particle.m_v2HalfSize.m_fY;
        v3Normal = camera.m_v3At;
    }
    // The offset counts in whole quad extents, as a and b are halves: 0.5 moves the centre by
    // exactly one a. It uses the unrotated axes, so the quad then turns about its shifted centre.
    xCVec3 c = particle.m_v3Pos;
    if (particle.m_v2Offset.m_fX != 0.0f || particle.m_v2Offset.m_fY != 0.0f)
        c = c + a * (2.0f * particle.m_v2Offset.m_fX) + b * (2.0f * particle.m_v2Offset.m_fY);
    if (particle.m_fRotAngle != 0.0f)
    {
        float const fCos = std::cos(particle.m_fRotAngle);
        float const fSin = std::sin(particle.m_fRotAngle);
        // Both new axes need the old a and b, hence the temporaries; assigning a first would feed
        // the turned axis into b.
        xCVec3 const a2 = a * fCos - b * fSin;
        xCVec3 const b2 = a * fSin + b * fCos;
        a = a2;
        b = b2;
    }
    // The fraction of an animated frame is dropped. On a grid of 4 columns and 2 rows, 5.7 becomes
    // frame 5: column 1, row 1, so U runs from 0.25 to 0.5 and V from 0.5 to 1. Frames past the
    // grid are not clamped: frame 8 starts at V 1.
    float const fFrame = std::floor(particle.m_fSubImage);
    // Frames within the first row need no remainder.
    float const fColumn = fFrame >= 0.0f && fFrame < grid.m_fColumns
                              ? fFrame
                              : float(std::fmod(double(fFrame), double(grid.m_fColumns)));
    float const fRow = fFrame >= 0.0f && fFrame < grid.m_fColumns ? 0.0f : std::floor(fFrame / grid.m_fColumns);
    float const fU = fColumn / grid.m_fColumns;
    float const fV = fRow / grid.m_fRows;
    // The corners' (cu, cv) are 0 or 1: cu / columns is 0 or one cell.
    float const afU[2] = {fU, fU + grid.m_fCellU};
    float const afV[2] = {fV, fV + grid.m_fCellV};
    xCVec3 const av3Corners[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
    for (unsigned u = 0; u < 4; ++u)
        _xWriteVertex(vertices[u], particle.m_cColor, v3Normal, afU[c_aauCorners[u][0]], afV[c_aauCorners[u][1]],
                      av3Corners[u]);
}

template <class TIndex>
void _xWriteIndices(TIndex* indices, unsigned particles, bool triangles)
{
    // Triangles take six indices per particle, quads four. Particle 1 gives 4, 5, 6, 4, 6, 7 or 4,
    // 5, 6, 7. Sixteen-bit indices reach 16384 particles, whose last vertex is 65535.
    if (triangles)
        for (unsigned k = 0; k < particles; ++k)
        {
            TIndex const i = TIndex(4u * k);
            TIndex* const p = indices + 6u * k;
            p[0] = i;
            p[1] = TIndex(i + 1);
            p[2] = TIndex(i + 2);
            p[3] = i;
            p[4] = TIndex(i + 2);
            p[5] = TIndex(i + 3);
        }
    else
        for (unsigned k = 0; k < particles; ++k)
        {
            TIndex const i = TIndex(4u * k);
            TIndex* const p = indices + 4u * k;
            for (unsigned u = 0; u < 4; ++u)
                p[u] = TIndex(i + u);
        }
}
} // namespace

bool xIRenderModule::ParticleBufferNeedRebuild(xCDrawPrimitive const& primitive, xCMatrix4 const& cameraMatrix)
{
    xCParticleTank* const pTank = primitive.m_pParticleTank;
    if (!pTank)
        return false;
    // A tank in any other mode is built on every request, without looking at its change count or
    // the camera.
    if (pTank->m_iRebuildMode != xCParticleTank::eRebuildOnChange &&
        pTank->m_iRebuildMode != xCParticleTank::eRebuildOnChangeOrCameraTurn)
        return true;
    if (pTank->m_iChangeCount != pTank->m_iLastChangeCount)
    {
        // Asking consumes the change: a second call without a new one no longer reports it, so a
        // caller that gets true has to do the build.
        pTank->m_iLastChangeCount = pTank->m_iChangeCount;
        return true;
    }
    if (pTank->m_iRebuildMode == xCParticleTank::eRebuildOnChange)
        return false;
    xCVec3 const v3At = cameraMatrix.GetRow(2);
    xCVec3 const v3Up = cameraMatrix.GetRow(1);
    // Squaring the tolerance spares the square roots. For unit rows, a tolerance of 0.1 is passed
    // after a turn of about 5.7 degrees. The eye position is not compared, so a camera that only
    // moves triggers nothing here.
    float const fSqTolerance = pTank->m_fCamMoveTolerance * pTank->m_fCamMoveTolerance;
    if (fSqTolerance > 0.0f)
        return _xSqDistance(pTank->m_v3LastCamAt, v3At) > fSqTolerance ||
               _xSqDistance(pTank->m_v3LastCamUp, v3Up) > fSqTolerance;
    return !(pTank->m_v3LastCamAt == v3At && pTank->m_v3LastCamUp == v3Up);
}

void xIRenderModule::RebuildParticleBuffer16(xCDrawPrimitive const& primitive, xCParticlesInterlacedVertex* vertices,
                                             xUInt16* indices, xCMatrix4 const& cameraMatrix, bool triangles)
{
    // The width in bytes is all that tells the shared build the type behind its untyped index
    // pointer, so it must match the array passed.
    _RebuildParticleBuffer(primitive, vertices, indices, 2, cameraMatrix, triangles);
}

void xIRenderModule::RebuildParticleBuffer32(xCDrawPrimitive const& primitive, xCParticlesInterlacedVertex* vertices,
                                             xUInt32* indices, xCMatrix4 const& cameraMatrix, bool triangles)
{
    _RebuildParticleBuffer(primitive, vertices, indices, 4, cameraMatrix, triangles);
}

void xIRenderModule::_RebuildParticleBuffer(xCDrawPrimitive const& primitive, xCParticlesInterlacedVertex* vertices,
                                            void* indices, unsigned indexWidth, xCMatrix4 const& cameraMatrix,
                                            bool triangles)
{
    // The caller provides room for four vertices per living particle and, if indices are wanted,
    // for six or four indices each. Without a tank both buffers stay untouched.
    xCParticleTank* const pTank = primitive.m_pParticleTank;
    if (!pTank)
        return;
    unsigned const n = pTank->m_uLivingCount;
    xCTVector<xSPartSort>& rSort = m_vPartSort;
    // The sort list belongs to the module and is only ever grown here, so later builds reuse its
    // memory. Entries past the current count are stale and must not be read.
    if (rSort.GetCount() < n)
        rSort.SetLength(n, true);

    xCMaterial const* const pMaterial = primitive.m_pMaterial;
    bool const bSorted = pMaterial && pMaterial->GetAlphaMode() == xCMaterial::AlphaMode::Blend;
    // The particles to draw, in slot order; a compact tank in slot order
    // is drawn straight from its slots.
    xCParticleTankSprite const* const pSlots = pTank->GetParticles();
    unsigned const uSlots = pTank->GetSlotCount();
    bool const bDirect = pTank->IsCompact() && !bSorted;
    // Counts the particles really found, at most n. A compact tank is trusted to hold its living
    // ones in the first slots, so their life is not tested; otherwise the scan skips slots whose
    // life is not above zero.
    unsigned uCount = 0;
    if (bDirect)
        uCount = std::min(n, uSlots);
    else if (pTank->IsCompact())
        for (; uCount < n && uCount < uSlots; ++uCount)
            rSort[uCount].m_pParticle = &pSlots[uCount];
    else
        for (unsigned i = 0; i < uSlots && uCount < n; ++i)
            if (pSlots[i].m_fLife > 0.0f)
                rSort[uCount++].m_pParticle = &pSlots[i];

    if (bSorted)
    {
        xCVec3 const v3Eye = cameraMatrix.GetRow(3);
        for (unsigned k = 0; k < uCount; ++k)
        {
            float const fSq =
                _xSqDistance(v3Eye, static_cast<xCParticleTankSprite const*>(rSort[k].m_pParticle)->m_v3Pos);
            rSort[k].m_fSqDistance = std::isnan(fSq) ? -std::numeric_limits<float>::infinity() : fSq;
        }
        std::sort(rSort.GetData(), rSort.GetData() + uCount, xSFartherFirst());
    }

    // ParticleBufferNeedRebuild compares the next camera with these two rows, so every build has
    // to store them, whatever the tank's mode.
    pTank->m_v3LastCamAt = cameraMatrix.GetRow(2);
    pTank->m_v3LastCamUp = cameraMatrix.GetRow(1);

    // A grid without cells counts as one cell.
    xCUInt2 const u2Grid = pMaterial ? pMaterial->GetUvGridSize() : xCUInt2(1, 1);
    xSGrid oGrid;
    oGrid.m_fColumns = float(u2Grid.m_uX ? u2Grid.m_uX : 1u);
    oGrid.m_fRows = float(u2Grid.m_uY ? u2Grid.m_uY : 1u);
    oGrid.m_fCellU = 1.0f / oGrid.m_fColumns;
    oGrid.m_fCellV = 1.0f / oGrid.m_fRows;
    xSCamera const oCamera(cameraMatrix);
    if (bDirect)
        for (unsigned k = 0; k < uCount; ++k)
            _xWriteQuad(pSlots[k], oCamera, oGrid, vertices + 4u * k);
    else
        for (unsigned k = 0; k < uCount; ++k)
            _xWriteQuad(*static_cast<xCParticleTankSprite const*>(rSort[k].m_pParticle), oCamera, oGrid,
                        vertices + 4u * k);
    // A living count the slots do not hold: the missing quads are empty.
    if (uCount < n)
        std::memset(static_cast<void*>(vertices + 4u * uCount), 0,
                    sizeof(xCParticlesInterlacedVertex) * 4u * (n - uCount));

    // Null indices refresh the vertices alone; the index pattern depends only on the count and the
    // primitive kind. It is written for all n particles, including the zeroed quads, whose corners
    // coincide and cover no area.
    if (!indices)
        return;
    if (indexWidth == 2)
        _xWriteIndices(static_cast<xUInt16*>(indices), n, triangles);
    else
        _xWriteIndices(static_cast<xUInt32*>(indices), n, triangles);
}

// Both heights are 1 for every primitive.
void xIRenderModule::GetParticleUvHeight(xCDrawPrimitive const&, float& first, float& second) const
{
    first = 1.0f;
    second = 1.0f;
}
