// The flat light-map octree: its layout and its front-to-back segment walk.
#include "Common/Render/Lightmap/xLmFlatOctree.h"

#include "Common/Render/Lightmap/xLmIntersectData.h"
#include "Common/Render/Lightmap/xLmOctree.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__) && !defined(X_LM_PLAIN_LANES)
#include <emmintrin.h>
#define X_LM_SSE_LANES 1
#else
#define X_LM_SSE_LANES 0
#endif
// On x86-64, the children's boxes and the triangles of a block are tested
// eight at a time where the processor has AVX (chosen when the program runs).
#if X_LM_SSE_LANES && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define X_LM_AVX_NODES 1
#else
#define X_LM_AVX_NODES 0
#endif

namespace
{
// Four floats and four-lane masks. Every operation is the single IEEE
// operation of the scalar triangle test, lane by lane, so that both give the
// same bits (the build does not contract a * b + c).
#if X_LM_SSE_LANES
struct xSLanes
{
    __m128 m;
};
struct xSMask
{
    __m128 m;
};
inline xSLanes Load(xFloat const* p) { return {_mm_loadu_ps(p)}; }
inline xSLanes Splat(xFloat f) { return {_mm_set1_ps(f)}; }
inline void Store(xFloat* p, xSLanes a) { _mm_storeu_ps(p, a.m); }
inline xSLanes operator+(xSLanes a, xSLanes b) { return {_mm_add_ps(a.m, b.m)}; }
inline xSLanes operator-(xSLanes a, xSLanes b) { return {_mm_sub_ps(a.m, b.m)}; }
inline xSLanes operator*(xSLanes a, xSLanes b) { return {_mm_mul_ps(a.m, b.m)}; }
inline xSLanes operator/(xSLanes a, xSLanes b) { return {_mm_div_ps(a.m, b.m)}; }
inline xSLanes Negate(xSLanes a) { return {_mm_xor_ps(a.m, _mm_set1_ps(-0.0f))}; }
inline xSMask Greater(xSLanes a, xSLanes b) { return {_mm_cmpgt_ps(a.m, b.m)}; }
inline xSMask Less(xSLanes a, xSLanes b) { return {_mm_cmplt_ps(a.m, b.m)}; }
inline xSMask LessEqual(xSLanes a, xSLanes b) { return {_mm_cmple_ps(a.m, b.m)}; }
// Not a > b: true also where either is not a number, as the scalar test's early return reads.
inline xSMask NotGreater(xSLanes a, xSLanes b) { return {_mm_cmpngt_ps(a.m, b.m)}; }
inline xSLanes Min(xSLanes a, xSLanes b) { return {_mm_min_ps(a.m, b.m)}; }
inline xSLanes Max(xSLanes a, xSLanes b) { return {_mm_max_ps(a.m, b.m)}; }
inline xSMask operator&(xSMask a, xSMask b) { return {_mm_and_ps(a.m, b.m)}; }
inline xSMask operator|(xSMask a, xSMask b) { return {_mm_or_ps(a.m, b.m)}; }
inline xSMask LoadMask(xUInt32 const* p)
{
    return {_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<__m128i const*>(p)))};
}
inline xSLanes Select(xSMask m, xSLanes a, xSLanes b)
{
    return {_mm_or_ps(_mm_and_ps(m.m, a.m), _mm_andnot_ps(m.m, b.m))};
}
inline int Bits(xSMask m) { return _mm_movemask_ps(m.m); }
#else
// Only what the children's box tests need: the triangles are tested one
// after the other below.
struct xSLanes
{
    xFloat m[4];
};
struct xSMask
{
    bool m[4];
};
template <class F>
inline xSLanes Each(F f)
{
    xSLanes r;
    for (int i = 0; i < 4; ++i)
        r.m[i] = f(i);
    return r;
}
template <class F>
inline xSMask EachMask(F f)
{
    xSMask r;
    for (int i = 0; i < 4; ++i)
        r.m[i] = f(i);
    return r;
}
inline xSLanes Load(xFloat const* p) { return Each([p](int i) { return p[i]; }); }
inline xSLanes Splat(xFloat f) { return Each([f](int) { return f; }); }
inline void Store(xFloat* p, xSLanes a) { std::memcpy(p, a.m, sizeof a.m); }
inline xSLanes operator-(xSLanes a, xSLanes b) { return Each([&](int i) { return a.m[i] - b.m[i]; }); }
inline xSLanes operator*(xSLanes a, xSLanes b) { return Each([&](int i) { return a.m[i] * b.m[i]; }); }
inline xSMask LessEqual(xSLanes a, xSLanes b) { return EachMask([&](int i) { return a.m[i] <= b.m[i]; }); }
inline xSLanes Min(xSLanes a, xSLanes b) { return Each([&](int i) { return a.m[i] < b.m[i] ? a.m[i] : b.m[i]; }); }
inline xSLanes Max(xSLanes a, xSLanes b) { return Each([&](int i) { return a.m[i] > b.m[i] ? a.m[i] : b.m[i]; }); }
inline int Bits(xSMask m) { return int(m.m[0]) | int(m.m[1]) << 1 | int(m.m[2]) << 2 | int(m.m[3]) << 3; }
#endif

// A segment's start, end and delta in every lane.
struct xSRayLanes
{
    explicit xSRayLanes(xLmIntersectData const& d)
        : m_oStartX(Splat(d.m_v3Start.m_fX)), m_oStartY(Splat(d.m_v3Start.m_fY)), m_oStartZ(Splat(d.m_v3Start.m_fZ)),
          m_oEndX(Splat(d.m_v3End.m_fX)), m_oEndY(Splat(d.m_v3End.m_fY)), m_oEndZ(Splat(d.m_v3End.m_fZ)),
          m_oDeltaX(Splat(d.m_v3Delta.m_fX)), m_oDeltaY(Splat(d.m_v3Delta.m_fY)), m_oDeltaZ(Splat(d.m_v3Delta.m_fZ)),
          m_pData(&d)
    {
    }
    xSLanes m_oStartX, m_oStartY, m_oStartZ;
    xSLanes m_oEndX, m_oEndY, m_oEndZ;
    xSLanes m_oDeltaX, m_oDeltaY, m_oDeltaZ;
    xLmIntersectData const* m_pData;
};

#if X_LM_SSE_LANES
constexpr xFloat c_fPlaneEpsilon = 1e-5f;

// The triangle test of xCLmTriangleObject::IntersectAt on the four lanes of
// a block from lane h: the lanes hit nearer than best, with their fractions
// and weights stored.
inline int TestQuarter(xSLmTriangleBlock const& b, int h, xSRayLanes const& r, xFloat best, xFloat* fractions,
                       xFloat* betas, xFloat* gammas)
{
    xSLanes const oNx = Load(b.m_afNormalX + h);
    xSLanes const oNy = Load(b.m_afNormalY + h);
    xSLanes const oNz = Load(b.m_afNormalZ + h);
    xSLanes const oOffset = Load(b.m_afOffset + h);
    xSLanes const oS0 = ((oNx * r.m_oStartX + oNy * r.m_oStartY) + oNz * r.m_oStartZ) - oOffset;
    xSLanes const oS1 = ((oNx * r.m_oEndX + oNy * r.m_oEndY) + oNz * r.m_oEndZ) - oOffset;
    xSLanes const oEps = Splat(c_fPlaneEpsilon);
    xSLanes const oMinusEps = Splat(-c_fPlaneEpsilon);
    xSMask const oCrossing =
        (Greater(oS0, oEps) & Less(oS1, oMinusEps)) | (Less(oS0, oMinusEps) & Greater(oS1, oEps));
    xSLanes const oK = (oNx * r.m_oDeltaX + oNy * r.m_oDeltaY) + oNz * r.m_oDeltaZ;
    xSMask const oFront = oCrossing & NotGreater(oK, oMinusEps);
    if (!Bits(oFront))
        return 0;
    xSLanes const oFraction = oS0 / Negate(oK);
    xSMask const oDomX = LoadMask(b.m_auDominantX + h);
    xSMask const oDomY = LoadMask(b.m_auDominantY + h);
    xSLanes const oStartU = Select(oDomX, r.m_oStartY, Select(oDomY, r.m_oStartZ, r.m_oStartX));
    xSLanes const oStartV = Select(oDomX, r.m_oStartZ, Select(oDomY, r.m_oStartX, r.m_oStartY));
    xSLanes const oDeltaU = Select(oDomX, r.m_oDeltaY, Select(oDomY, r.m_oDeltaZ, r.m_oDeltaX));
    xSLanes const oDeltaV = Select(oDomX, r.m_oDeltaZ, Select(oDomY, r.m_oDeltaX, r.m_oDeltaY));
    xSLanes const oU = (oStartU + oFraction * oDeltaU) - Load(b.m_afP0U + h);
    xSLanes const oV = (oStartV + oFraction * oDeltaV) - Load(b.m_afP0V + h);
    xSLanes const oBeta = oU * Load(b.m_aafEdges[3] + h) - oV * Load(b.m_aafEdges[2] + h);
    xSLanes const oGamma = oV * Load(b.m_aafEdges[0] + h) - oU * Load(b.m_aafEdges[1] + h);
    xSLanes const oZero = Splat(0.0f);
    xSMask const oHit = oFront & Greater(oBeta, oZero) & Greater(oGamma, oZero) &
                        LessEqual(oBeta + oGamma, Splat(1.0f)) & Less(oFraction, Splat(best));
    int const iBits = Bits(oHit);
    if (iBits)
    {
        Store(fractions + h, oFraction);
        Store(betas + h, oBeta);
        Store(gammas + h, oGamma);
    }
    return iBits << h;
}

// Both halves of the block, the second when it holds a triangle.
inline int TestBlock(xSLmTriangleBlock const& b, xSRayLanes const& r, xFloat best, xFloat* fractions, xFloat* betas,
                     xFloat* gammas)
{
    int const iBits = TestQuarter(b, 0, r, best, fractions, betas, gammas);
    return b.m_apTriangles[4] ? iBits | TestQuarter(b, 4, r, best, fractions, betas, gammas) : iBits;
}
#else
// Without vector lanes, the scalar test one triangle after the other: it
// returns early where four plain lanes could not.
inline int TestBlock(xSLmTriangleBlock const& b, xSRayLanes const& r, xFloat best, xFloat* fractions, xFloat* betas,
                     xFloat* gammas)
{
    int iBits = 0;
    for (int k = 0; k < 8 && b.m_apTriangles[k]; ++k)
        if (b.m_apTriangles[k]->IntersectAt(*r.m_pData, fractions[k], betas[k], gammas[k]) && fractions[k] < best)
            iBits |= 1 << k;
    return iBits;
}
#endif

// Keeps the nearest hit among a leaf's blocks that is nearer than the one
// held, in list order on ties; the first hit when any will do.
template <class TLanes>
__attribute__((always_inline)) inline bool TestLeaf(xSLmTriangleBlock const* blocks, unsigned count,
                                                    xSRayLanes const& r, bool any, xSLmHit& hit)
{
    bool bHit = false;
    for (unsigned i = 0; i < count; ++i)
    {
        alignas(32) xFloat afFractions[8], afBetas[8], afGammas[8];
        int iBits = TLanes::TestBlock(blocks[i], r, hit.m_fFraction, afFractions, afBetas, afGammas);
        if (!iBits)
            continue;
        int iBest = -1;
        for (int k = 0; k < 8; ++k)
            if ((iBits >> k & 1) && (iBest < 0 || afFractions[k] < afFractions[iBest]))
                iBest = k;
        hit.m_fFraction = afFractions[iBest];
        hit.m_fBeta = afBetas[iBest];
        hit.m_fGamma = afGammas[iBest];
        hit.m_pTriangle = blocks[i].m_apTriangles[iBest];
        bHit = true;
        if (any)
            break;
    }
    return bHit;
}

// What the walk reads of the tree.
struct xSLmWalkScene
{
    xSLmFlatNode const* m_pNodes;
    xSLmFlatLeaf const* m_pLeaves;
    xSLmTriangleBlock const* m_pBlocks;
    xUInt32 m_uRoot;
};

// A segment prepared for the children's box tests.
struct xSBoxRay
{
    xFloat m_afStart[3];
    xFloat m_afInverse[3];
    // Which bound the segment meets first on each axis: 0 the minimum, 1 the maximum.
    int m_aiNear[3];
    xSLanes m_aoStart[3];
    xSLanes m_aoInverse[3];
};

// The tests in the lanes above: a block's triangles, and the children's
// boxes four at a time (the lanes the segment enters before reach, their
// entry distances stored).
struct xSLaneNodes
{
    static int TestBlock(xSLmTriangleBlock const& b, xSRayLanes const& r, xFloat best, xFloat* fractions,
                         xFloat* betas, xFloat* gammas)
    {
        return ::TestBlock(b, r, best, fractions, betas, gammas);
    }

    static int Test(xSLmFlatNode const& node, xSBoxRay const& r, xFloat reach, xFloat* entries)
    {
        xSLanes const oReach = Splat(reach);
        int iBits = 0;
        int const iLanes = node.m_uCount > 4 ? 8 : 4;
        for (int h = 0; h < iLanes; h += 4)
        {
            xSLanes oIn = Splat(0.0f);
            xSLanes oOut = oReach;
            for (int a = 0; a < 3; ++a)
            {
                int const iNear = r.m_aiNear[a];
                oIn = Max(oIn, (Load(&node.m_aaafBounds[iNear][a][h]) - r.m_aoStart[a]) * r.m_aoInverse[a]);
                oOut = Min(oOut, (Load(&node.m_aaafBounds[1 - iNear][a][h]) - r.m_aoStart[a]) * r.m_aoInverse[a]);
            }
            iBits |= Bits(LessEqual(oIn, oOut)) << h;
            Store(entries + h, oIn);
        }
        return iBits;
    }
};

#if X_LM_AVX_NODES
// The eight children at once, and the eight triangles of a block.
struct xSAvxNodes
{
    // (nx x + ny y) + nz z, as xCVec3::Dot adds.
    __attribute__((target("avx"))) static __m256 Dot(__m256 nx, __m256 ny, __m256 nz, __m256 x, __m256 y, __m256 z)
    {
        return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(nx, x), _mm256_mul_ps(ny, y)), _mm256_mul_ps(nz, z));
    }
    __attribute__((target("avx"))) static __m256 Select(__m256 m, __m256 a, __m256 b)
    {
        return _mm256_or_ps(_mm256_and_ps(m, a), _mm256_andnot_ps(m, b));
    }

    __attribute__((target("avx"))) static int TestBlock(xSLmTriangleBlock const& b, xSRayLanes const& r, xFloat best,
                                                        xFloat* fractions, xFloat* betas, xFloat* gammas)
    {
        xLmIntersectData const& d = *r.m_pData;
        __m256 const oSx = _mm256_broadcast_ss(&d.m_v3Start.m_fX);
        __m256 const oSy = _mm256_broadcast_ss(&d.m_v3Start.m_fY);
        __m256 const oSz = _mm256_broadcast_ss(&d.m_v3Start.m_fZ);
        __m256 const oDx = _mm256_broadcast_ss(&d.m_v3Delta.m_fX);
        __m256 const oDy = _mm256_broadcast_ss(&d.m_v3Delta.m_fY);
        __m256 const oDz = _mm256_broadcast_ss(&d.m_v3Delta.m_fZ);
        __m256 const oNx = _mm256_loadu_ps(b.m_afNormalX);
        __m256 const oNy = _mm256_loadu_ps(b.m_afNormalY);
        __m256 const oNz = _mm256_loadu_ps(b.m_afNormalZ);
        __m256 const oOffset = _mm256_loadu_ps(b.m_afOffset);
        __m256 const oS0 = _mm256_sub_ps(Dot(oNx, oNy, oNz, oSx, oSy, oSz), oOffset);
        __m256 const oS1 =
            _mm256_sub_ps(Dot(oNx, oNy, oNz, _mm256_broadcast_ss(&d.m_v3End.m_fX),
                              _mm256_broadcast_ss(&d.m_v3End.m_fY), _mm256_broadcast_ss(&d.m_v3End.m_fZ)),
                          oOffset);
        __m256 const oEps = _mm256_set1_ps(c_fPlaneEpsilon);
        __m256 const oMinusEps = _mm256_set1_ps(-c_fPlaneEpsilon);
        __m256 const oCrossing = _mm256_or_ps(
            _mm256_and_ps(_mm256_cmp_ps(oS0, oEps, _CMP_GT_OQ), _mm256_cmp_ps(oS1, oMinusEps, _CMP_LT_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(oS0, oMinusEps, _CMP_LT_OQ), _mm256_cmp_ps(oS1, oEps, _CMP_GT_OQ)));
        __m256 const oK = Dot(oNx, oNy, oNz, oDx, oDy, oDz);
        // Not k > -eps: true also where k is not a number, as the scalar test reads.
        __m256 const oFront = _mm256_and_ps(oCrossing, _mm256_cmp_ps(oK, oMinusEps, _CMP_NGT_UQ));
        if (!_mm256_movemask_ps(oFront))
            return 0;
        __m256 const oFraction = _mm256_div_ps(oS0, _mm256_xor_ps(oK, _mm256_set1_ps(-0.0f)));
        __m256 const oDomX = _mm256_loadu_ps(reinterpret_cast<float const*>(b.m_auDominantX));
        __m256 const oDomY = _mm256_loadu_ps(reinterpret_cast<float const*>(b.m_auDominantY));
        __m256 const oStartU = Select(oDomX, oSy, Select(oDomY, oSz, oSx));
        __m256 const oStartV = Select(oDomX, oSz, Select(oDomY, oSx, oSy));
        __m256 const oDeltaU = Select(oDomX, oDy, Select(oDomY, oDz, oDx));
        __m256 const oDeltaV = Select(oDomX, oDz, Select(oDomY, oDx, oDy));
        __m256 const oU =
            _mm256_sub_ps(_mm256_add_ps(oStartU, _mm256_mul_ps(oFraction, oDeltaU)), _mm256_loadu_ps(b.m_afP0U));
        __m256 const oV =
            _mm256_sub_ps(_mm256_add_ps(oStartV, _mm256_mul_ps(oFraction, oDeltaV)), _mm256_loadu_ps(b.m_afP0V));
        __m256 const oBeta = _mm256_sub_ps(_mm256_mul_ps(oU, _mm256_loadu_ps(b.m_aafEdges[3])),
                                           _mm256_mul_ps(oV, _mm256_loadu_ps(b.m_aafEdges[2])));
        __m256 const oGamma = _mm256_sub_ps(_mm256_mul_ps(oV, _mm256_loadu_ps(b.m_aafEdges[0])),
                                            _mm256_mul_ps(oU, _mm256_loadu_ps(b.m_aafEdges[1])));
        __m256 const oZero = _mm256_setzero_ps();
        __m256 oHit = _mm256_and_ps(oFront, _mm256_cmp_ps(oBeta, oZero, _CMP_GT_OQ));
        oHit = _mm256_and_ps(oHit, _mm256_cmp_ps(oGamma, oZero, _CMP_GT_OQ));
        oHit = _mm256_and_ps(oHit, _mm256_cmp_ps(_mm256_add_ps(oBeta, oGamma), _mm256_set1_ps(1.0f), _CMP_LE_OQ));
        oHit = _mm256_and_ps(oHit, _mm256_cmp_ps(oFraction, _mm256_set1_ps(best), _CMP_LT_OQ));
        int const iBits = _mm256_movemask_ps(oHit);
        if (iBits)
        {
            _mm256_storeu_ps(fractions, oFraction);
            _mm256_storeu_ps(betas, oBeta);
            _mm256_storeu_ps(gammas, oGamma);
        }
        return iBits;
    }

    __attribute__((target("avx"))) static int Test(xSLmFlatNode const& node, xSBoxRay const& r, xFloat reach,
                                                   xFloat* entries)
    {
        __m256 oIn = _mm256_setzero_ps();
        __m256 oOut = _mm256_set1_ps(reach);
        for (int a = 0; a < 3; ++a)
        {
            int const iNear = r.m_aiNear[a];
            __m256 const oStart = _mm256_set1_ps(r.m_afStart[a]);
            __m256 const oInverse = _mm256_set1_ps(r.m_afInverse[a]);
            oIn = _mm256_max_ps(
                oIn, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(node.m_aaafBounds[iNear][a]), oStart), oInverse));
            oOut = _mm256_min_ps(
                oOut, _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(node.m_aaafBounds[1 - iNear][a]), oStart), oInverse));
        }
        _mm256_storeu_ps(entries, oIn);
        return _mm256_movemask_ps(_mm256_cmp_ps(oIn, oOut, _CMP_LE_OQ));
    }
};
#endif

// A node or leaf waiting on the walk's stack, with the distance at which the
// segment enters its box.
struct xSWaiting
{
    xUInt32 m_uRef;
    xFloat m_fEntry;
};

constexpr xFloat c_fInfinity = std::numeric_limits<xFloat>::infinity();
// Each level leaves at most seven siblings waiting, the last one eight.
constexpr unsigned c_uStackSize = 7 * (xCLmOctree::c_uMaxDepth + 1) + 8;
// The reciprocal used along an axis the segment does not move along: large,
// finite (no 0 × infinity), and of the sign that keeps near and far in order.
constexpr xFloat c_fFlatInverse = 1e30f;

// Widens a box by a relative 1e-5 of its largest coordinate: the slab tests
// of a hit on the box's faces then never fail by rounding.
void Widen(xCBox3& box)
{
    xFloat fLargest = 0.0f;
    for (xFloat f : {box.m_v3Min.m_fX, box.m_v3Min.m_fY, box.m_v3Min.m_fZ, box.m_v3Max.m_fX, box.m_v3Max.m_fY,
                     box.m_v3Max.m_fZ})
        fLargest = std::fabs(f) > fLargest ? std::fabs(f) : fLargest;
    xFloat const fPad = 1e-5f * fLargest + 1e-20f;
    box.m_v3Min = box.m_v3Min - xCVec3(fPad, fPad, fPad);
    box.m_v3Max = box.m_v3Max + xCVec3(fPad, fPad, fPad);
}

bool IsEmpty(xCBox3 const& box)
{
    return !(box.m_v3Min.m_fX <= box.m_v3Max.m_fX && box.m_v3Min.m_fY <= box.m_v3Max.m_fY &&
             box.m_v3Min.m_fZ <= box.m_v3Max.m_fZ);
}
} // namespace

void xCLmFlatOctree::Build(xCLmOctree const& root)
{
    m_vNodes.Clear();
    m_vLeaves.Clear();
    m_vBlocks.Clear();
    xCBox3 oBounds;
    m_uRoot = _Fill(root, oBounds);
}

xUInt32 xCLmFlatOctree::_Fill(xCLmOctree const& node, xCBox3& bounds)
{
    xCLmOctree const* const pChildren = node.GetChildren();
    bounds = xCBox3::Inverted;
    if (!pChildren)
    {
        xCTVector<xCLmTriangleObject> const& vTriangles = node.GetTriangles();
        xSLmFlatLeaf& oLeaf = m_vLeaves.Add();
        oLeaf.m_uFirst = m_vBlocks.GetCount();
        oLeaf.m_uBlocks = (vTriangles.GetCount() + 7) / 8;
        for (unsigned i = 0; i < vTriangles.GetCount(); ++i)
        {
            if (i % 8 == 0)
                m_vBlocks.Add();
            xSLmTriangleBlock& b = m_vBlocks[m_vBlocks.GetCount() - 1];
            xCLmTriangleObject const& t = vTriangles[i];
            unsigned const k = i % 8;
            b.m_afNormalX[k] = t.m_v3PlaneNormal.m_fX;
            b.m_afNormalY[k] = t.m_v3PlaneNormal.m_fY;
            b.m_afNormalZ[k] = t.m_v3PlaneNormal.m_fZ;
            b.m_afOffset[k] = t.m_fPlaneOffset;
            b.m_afP0U[k] = t.m_afP0Projected[0];
            b.m_afP0V[k] = t.m_afP0Projected[1];
            for (unsigned e = 0; e < 4; ++e)
                b.m_aafEdges[e][k] = t.m_afScaledEdges[e];
            // The first projection axis follows the dominant one.
            b.m_auDominantX[k] = t.m_aiAxes[0] == 1 ? ~0u : 0u;
            b.m_auDominantY[k] = t.m_aiAxes[0] == 2 ? ~0u : 0u;
            b.m_apTriangles[k] = &t;
            bounds.Extend(t.m_oBounds);
        }
        // Only the part in the cell: a hit beyond it lies in another cell that holds the triangle too.
        xCBox3 const& oCell = node.GetBox();
        for (int a = 0; a < 3; ++a)
        {
            bounds.m_v3Min[a] = bounds.m_v3Min[a] > oCell.m_v3Min[a] ? bounds.m_v3Min[a] : oCell.m_v3Min[a];
            bounds.m_v3Max[a] = bounds.m_v3Max[a] < oCell.m_v3Max[a] ? bounds.m_v3Max[a] : oCell.m_v3Max[a];
        }
        return (m_vLeaves.GetCount() - 1) | xSLmFlatNode::c_uLeaf;
    }
    unsigned const uIndex = m_vNodes.GetCount();
    m_vNodes.Add();
    // The children that hold triangles go to the first lanes, in child order.
    unsigned uLane = 0;
    for (unsigned i = 0; i < 8; ++i)
    {
        if (!pChildren[i].GetChildren() && pChildren[i].GetTriangles().IsEmpty())
            continue;
        xCBox3 oChild;
        xUInt32 const uRef = _Fill(pChildren[i], oChild);
        if (IsEmpty(oChild))
            continue;
        bounds.Extend(oChild);
        Widen(oChild);
        xSLmFlatNode& oNode = m_vNodes[uIndex];
        oNode.m_auChildren[uLane] = uRef;
        for (int a = 0; a < 3; ++a)
        {
            oNode.m_aaafBounds[0][a][uLane] = oChild.m_v3Min[a];
            oNode.m_aaafBounds[1][a][uLane] = oChild.m_v3Max[a];
        }
        ++uLane;
    }
    xSLmFlatNode& oNode = m_vNodes[uIndex];
    oNode.m_uCount = uLane;
    for (; uLane < 8; ++uLane)
    {
        oNode.m_auChildren[uLane] = 0;
        for (int a = 0; a < 3; ++a)
        {
            oNode.m_aaafBounds[0][a][uLane] = c_fInfinity;
            oNode.m_aaafBounds[1][a][uLane] = -c_fInfinity;
        }
    }
    return uIndex;
}

namespace
{
// The walk over the flat tree, with the children's box test of a lane set.
template <class TNodes>
__attribute__((always_inline)) inline bool Walk(xSLmWalkScene const& scene, xLmIntersectData& d)
{
    xFloat const* const pStart = &d.m_v3Start.m_fX;
    xFloat const* const pDirection = &d.m_v3Direction.m_fX;
    xFloat const fLength = d.m_fLength;
    // Per axis: the reciprocal of the direction and which bound the segment meets first.
    xFloat afInverse[3];
    int aiNear[3];
    for (int a = 0; a < 3; ++a)
    {
        xFloat const fD = pDirection[a];
        afInverse[a] = std::fabs(fD) > 1e-30f ? 1.0f / fD : c_fFlatInverse;
        aiNear[a] = afInverse[a] < 0.0f ? 1 : 0;
    }
    xSBoxRay oBoxRay;
    for (int a = 0; a < 3; ++a)
    {
        oBoxRay.m_afStart[a] = pStart[a];
        oBoxRay.m_afInverse[a] = afInverse[a];
        oBoxRay.m_aiNear[a] = aiNear[a];
        oBoxRay.m_aoStart[a] = Splat(pStart[a]);
        oBoxRay.m_aoInverse[a] = Splat(afInverse[a]);
    }

    xSRayLanes const oLanes(d);
    bool const bAny = d.m_bAnyHit;
    xSLmHit oHit;
    bool bHit = false;
    xSWaiting aoStack[c_uStackSize];
    unsigned uTop = 0;
    aoStack[uTop++] = {scene.m_uRoot, 0.0f};
    xSLmFlatNode const* const pNodes = scene.m_pNodes;
    xSLmFlatLeaf const* const pLeaves = scene.m_pLeaves;
    xSLmTriangleBlock const* const pBlocks = scene.m_pBlocks;
    // The node at hand; the walk goes on at once with its nearest child.
    xSWaiting oTop = aoStack[--uTop];
    for (;;)
    {
        xFloat const fReach = oHit.m_fFraction * fLength;
        bool bNext = false;
        if (oTop.m_fEntry <= fReach)
        {
            if (oTop.m_uRef & xSLmFlatNode::c_uLeaf)
            {
                xSLmFlatLeaf const& oLeaf = pLeaves[oTop.m_uRef & ~xSLmFlatNode::c_uLeaf];
                if (TestLeaf<TNodes>(pBlocks + oLeaf.m_uFirst, oLeaf.m_uBlocks, oLanes, bAny, oHit))
                {
                    bHit = true;
                    if (bAny)
                        break;
                }
            }
            else
            {
                xSLmFlatNode const& oNode = pNodes[oTop.m_uRef];
                alignas(32) xFloat afEntry[8];
                int iBits = TNodes::Test(oNode, oBoxRay, fReach < fLength ? fReach : fLength, afEntry);
                if (iBits && bAny)
                {
                    // Any hit will do: no order.
                    int const iFirst = __builtin_ctz(unsigned(iBits));
                    oTop = {oNode.m_auChildren[iFirst], afEntry[iFirst]};
                    for (iBits &= iBits - 1; iBits; iBits &= iBits - 1)
                    {
                        int const i = __builtin_ctz(unsigned(iBits));
                        aoStack[uTop++] = {oNode.m_auChildren[i], afEntry[i]};
                    }
                    bNext = true;
                }
                else if (iBits)
                {
                    // The nearest entry next, the others on the stack farthest first.
                    xSWaiting aoChildren[8];
                    unsigned uChildren = 0;
                    for (; iBits; iBits &= iBits - 1)
                    {
                        int const i = __builtin_ctz(unsigned(iBits));
                        xSWaiting const oChild = {oNode.m_auChildren[i], afEntry[i]};
                        unsigned j = uChildren++;
                        for (; j > 0 && aoChildren[j - 1].m_fEntry < oChild.m_fEntry; --j)
                            aoChildren[j] = aoChildren[j - 1];
                        aoChildren[j] = oChild;
                    }
                    for (unsigned k = 0; k + 1 < uChildren; ++k)
                        aoStack[uTop++] = aoChildren[k];
                    oTop = aoChildren[uChildren - 1];
                    bNext = true;
                }
            }
        }
        if (!bNext)
        {
            if (!uTop)
                break;
            oTop = aoStack[--uTop];
        }
    }
    if (!bHit)
        return false;
    oHit.WriteTo(d);
    return true;
}
} // namespace

#if X_LM_AVX_NODES
// Built for AVX alone: the SSE code it holds takes the VEX forms too.
__attribute__((target("avx"))) static bool WalkAvx(xSLmWalkScene const& scene, xLmIntersectData& d)
{
    return Walk<xSAvxNodes>(scene, d);
}
#endif

bool xCLmFlatOctree::RayCast(xLmIntersectData& d) const
{
    if (m_uRoot == ~0u)
        return false;
    xSLmWalkScene const oScene = {m_vNodes.GetData(), m_vLeaves.GetData(), m_vBlocks.GetData(), m_uRoot};
#if X_LM_AVX_NODES
    static bool const s_bAvx = __builtin_cpu_supports("avx");
    if (s_bAvx)
        return WalkAvx(oScene, d);
#endif
    return Walk<xSLaneNodes>(oScene, d);
}

