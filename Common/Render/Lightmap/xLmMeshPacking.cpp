// The light-map mesh's sub-meshes: charts packed into one lumel map per key,
// light-map coordinates for every corner, rasterised and dilated lumels.
#include "Common/Render/Lightmap/xLmMesh.h"

#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Render/Lightmap/xLmLumelMap.h"
#include "Common/Render/Lightmap/xLmRegion2i.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr char const* c_szTag = "xLmMeshPacking";
constexpr float c_fMinSqNormal = 1e-12f;
// Square sides tried in turn are 4, 54, 104 and so on, up to the last one not above c_iMaxMapSide.
constexpr int c_iFirstSide = 4;
constexpr int c_iSideStep = 50;

bool IsFinite(xCVec3 const& v)
{
    return std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ);
}

// ceil(extent / size) as a lumel count; 0 when it is no count a map can hold.
int LumelCount(float extent, float size)
{
    // An extent of 10 at size 4 gives 3. NaN fails both comparisons and becomes 0. The range is
    // tested before the conversion, since converting a float that does not fit an int is
    // undefined.
    float const fCount = std::ceil(extent / size);
    return fCount >= 0.0f && fCount <= float(xCLmMesh::c_iMaxMapSide) ? int(fCount) : 0;
}

// count lumels from first, step apart (1: a row; the map's width: a column): an
// invalid lumel copies the next one, else the previous one and skips ahead.
void Dilate(xCLmLumelMap& map, int first, int count, int step)
{
    xCLmLumel* const pLumels = map.m_voLumels.GetData();
    for (int i = 0; i < count; ++i)
    {
        xCLmLumel& rLumel = pLumels[first + i * step];
        if (rLumel.m_bValid)
            continue;
        if (i + 1 < count && pLumels[first + (i + 1) * step].m_bValid)
            rLumel = pLumels[first + (i + 1) * step];
        else if (i > 0 && pLumels[first + (i - 1) * step].m_bValid)
        {
            rLumel = pLumels[first + (i - 1) * step];
            // The skip keeps a copied value from travelling on. In a row with only lumel 0 valid,
            // lumel 1 copies it and lumel 2 is passed over; without the skip lumel 2 would copy
            // lumel 1, and so on to the end.
            ++i;
        }
    }
}
} // namespace

bool xCLmMesh::ComputeLODS(xCTVector<xCTVector<xCLmTriangleInfo>>& levels) const
{
    levels.Clear();
    xCTVector<xCLmTriangleInfo>& voLevel = levels.Add();
    for (xCLmTriangle const& rTriangle : m_voTriangles)
    {
        if (rTriangle.m_bRemoved)
            continue;
        xCLmTriangleInfo& rInfo = voLevel.Add();
        std::copy(rTriangle.m_aiCorners, rTriangle.m_aiCorners + 3, rInfo.m_aiCorners);
        rInfo.m_pMaterial = rTriangle.m_pMaterial;
        rInfo.m_iKey = rTriangle.m_iKey;
    }
    return true;
}

// Makes one sub-mesh per key. FloodFill never mixes keys in a group and charts merge only inside a
// group, so a chart belongs to a single sub-mesh.
bool xCLmMesh::CreateMesh()
{
    xCTVector<xCTVector<xCLmTriangleInfo>> voLevels;
    ComputeLODS(voLevels);
    // Must equal the number of levels ComputeLODS makes: it sizes m_voLevels, which is indexed by
    // those levels further down.
    m_iLodCount = 1;
    auto const FindSubMesh = [this](int key) -> xCLmSubMesh* {
        for (xCLmSubMesh* pSub : m_vpSubMeshes)
            if (pSub->m_iKey == key)
                return pSub;
        return nullptr;
    };
    for (unsigned t = 0; t < m_voTriangles.GetCount(); ++t)
    {
        xCLmTriangle const& rTriangle = m_voTriangles[t];
        if (rTriangle.m_bRemoved)
            continue;
        xCLmSubMesh* pSub = FindSubMesh(rTriangle.m_iKey);
        if (!pSub)
        {
            pSub = new xCLmSubMesh;
            pSub->m_voLevels.SetLength(unsigned(m_iLodCount), true);
            // The first triangle met with a key decides the sub-mesh's material.
            pSub->m_pMaterial = rTriangle.m_pMaterial;
            pSub->m_iKey = rTriangle.m_iKey;
            m_vpSubMeshes.AddCopy(pSub);
        }
        pSub->m_viCharts.AddCopyIfNotFound(rTriangle.m_iChart);
        pSub->m_viTriangles.AddCopy(int(t));
    }
    for (unsigned l = 0; l < voLevels.GetCount(); ++l)
        for (xCLmTriangleInfo const& rInfo : voLevels[l])
            if (xCLmSubMesh* pSub = FindSubMesh(rInfo.m_iKey))
                pSub->m_voLevels[l].AddCopy(rInfo);
    // Reset before the maps are made, because ComputeLightmap adds to the skipped count.
    m_uUnmappedSubMeshes = 0;
    m_uSkippedLumels = 0;
    // A sub-mesh that already has a lumel map is left as it is, and one that fails does not stop
    // the others.
    for (xCLmSubMesh* pSub : m_vpSubMeshes)
        if (!pSub->m_viTriangles.IsEmpty() && !pSub->m_pLumelMap && !ComputeLumelMap(pSub))
            ++m_uUnmappedSubMeshes;
    if (m_uSkippedLumels)
        xLog(xSLogLevel::Warn, c_szTag, "%u lumels left out: their position or normal is not finite", m_uSkippedLumels);
    return m_uUnmappedSubMeshes == 0;
}

// Valid only after ComputeMinMax has set the chart's bounds; the same goes for the height.
int xCLmMesh::GetChartWidth(int c) const
{
    xCLmChart const& rChart = m_voCharts[unsigned(c)];
    return LumelCount(rChart.m_fMaxU - rChart.m_fMinU, m_fLumelSize);
}

int xCLmMesh::GetChartHeight(int c) const
{
    xCLmChart const& rChart = m_voCharts[unsigned(c)];
    return LumelCount(rChart.m_fMaxV - rChart.m_fMinV, m_fLumelSize);
}

// Tries growing squares until all charts of the sub-mesh fit, then makes a map just large enough
// for the places used. On failure the sub-mesh is flagged, gets no map, and its corners receive no
// coordinates here.
bool xCLmMesh::ComputeLumelMap(xCLmSubMesh* sub)
{
    xCTVector<int> viCharts;
    for (int c : sub->m_viCharts)
        if (c >= 0 && !m_voCharts[unsigned(c)].m_viTriangles.IsEmpty())
            viCharts.AddCopy(c);
    // Largest first, equal areas by index: the same order on every run.
    std::sort(viCharts.begin(), viCharts.end(), [this](int a, int b) {
        float const fA = m_voCharts[unsigned(a)].m_fArea;
        float const fB = m_voCharts[unsigned(b)].m_fArea;
        return fA > fB || (!(fA < fB) && a < b);
    });
    for (int c : viCharts)
        ComputeMinMax(c);

    xCIntRect oUnion;
    bool bPlaced = false;
    for (int iSide = c_iFirstSide; iSide <= c_iMaxMapSide && !bPlaced; iSide += c_iSideStep)
    {
        // Each side starts with an empty region, and places from a failed attempt are overwritten.
        xCLmRegion2i oRegion;
        oRegion.SetBounds(xCIntRect(0, 0, iSide, iSide));
        oUnion = xCIntRect();
        bPlaced = true;
        for (int c : viCharts)
        {
            int const iW = GetChartWidth(c);
            int const iH = GetChartHeight(c);
            xCInt2 oPlace;
            // A chart whose size came out as 0 fails at every side, so the whole sub-mesh ends up
            // unmapped.
            if (iW <= 0 || iH <= 0 || !oRegion.FindPlace(iW, iH, oPlace))
            {
                bPlaced = false;
                break;
            }
            xCLmChart& rChart = m_voCharts[unsigned(c)];
            rChart.m_iPlaceX = oPlace.m_iX;
            rChart.m_iPlaceY = oPlace.m_iY;
            xCIntRect const oRect(oPlace.m_iX, oPlace.m_iY, iW, iH);
            // Takes the rectangle out of the free region, so that later charts cannot overlap it.
            oRegion.ExcludeRect(oRect);
            oUnion.ComputeUnion(oUnion, oRect);
        }
    }
    if (!bPlaced)
    {
        sub->m_bUnmapped = true;
        xLog(xSLogLevel::Error, c_szTag, "sub-mesh of key %d: its %u charts do not fit %d x %d lumels, it gets no lumel map",
             sub->m_iKey, viCharts.GetCount(), c_iMaxMapSide, c_iMaxMapSide);
        return false;
    }
    // Places count from the origin, not from the union's corner, so the map must reach its far
    // side: a union at (1, 0) of size 10 by 6 needs 11 by 6.
    sub->m_pLumelMap = new xCLmLumelMap(oUnion.m_i2TopLeft.m_iX + oUnion.m_i2Size.m_iX,
                                        oUnion.m_i2TopLeft.m_iY + oUnion.m_i2Size.m_iY);
    for (int c : viCharts)
    {
        ComputeLightmapUv(c);
        ComputeLightmap(c, sub->m_pLumelMap);
    }
    return true;
}

// Snaps the projected bounds outwards to whole lumels and adds two lumels on each side, which
// leaves Dilate room to work in. With size 4 and u from 5 to 9, the bounds are -4 and 20, or 6
// lumels.
void xCLmMesh::ComputeMinMax(int c)
{
    xCLmChart& rChart = m_voCharts[unsigned(c)];
    int const iAxis = xSLmAxe::GetIndex(rChart.m_eAxe);
    float fMinU = 1e8f;
    float fMinV = 1e8f;
    float fMaxU = -1e8f;
    float fMaxV = -1e8f;
    for (int t : rChart.m_viTriangles)
        for (int iVertex : m_voTriangles[unsigned(t)].m_aiVertices)
        {
            xCVec2 const v2 = _Project(m_voVertices[unsigned(iVertex)].m_v3Position, iAxis);
            fMinU = std::min(fMinU, v2.m_fX);
            fMinV = std::min(fMinV, v2.m_fY);
            fMaxU = std::max(fMaxU, v2.m_fX);
            fMaxV = std::max(fMaxV, v2.m_fY);
        }
    float const s = m_fLumelSize;
    auto const Lo = [s](float x) { return std::floor(x / s) * s; };
    auto const Hi = [s](float x) { return std::ceil(x / s) * s; };
    auto const Max = [&](float fMin, float fMax) {
        float const fLo = Lo(fMin);
        float const fHi = Hi(fMax);
        // A chart with no extent on a grid line still gets one lumel: with size 4 and u at 8
        // throughout, the bounds become 0 and 20 instead of collapsing to the margin alone.
        return (fHi == fLo ? fLo + s : fHi) + 2.0f * s;
    };
    rChart.m_fMinU = Lo(fMinU) - 2.0f * s;
    rChart.m_fMinV = Lo(fMinV) - 2.0f * s;
    rChart.m_fMaxU = Max(fMinU, fMaxU);
    rChart.m_fMaxV = Max(fMinV, fMaxV);
}

// Needs the chart's place and its own corners; with a corner shared between charts, the last chart
// would overwrite the others. The half puts the coordinate at the centre of the lumel whose sample
// ComputeLightmap takes at the same point. At place 10, minimum -4 and size 4, u = 5 gives 10 +
// 2.25 + 0.5 = 12.75, then divided by c_fPageSide.
void xCLmMesh::ComputeLightmapUv(int c)
{
    xCLmChart const& rChart = m_voCharts[unsigned(c)];
    int const iAxis = xSLmAxe::GetIndex(rChart.m_eAxe);
    float const fW = float(GetChartWidth(c));
    float const fH = float(GetChartHeight(c));
    for (int t : rChart.m_viTriangles)
        for (int iCorner : m_voTriangles[unsigned(t)].m_aiCorners)
        {
            xCLmCorner& rCorner = m_voCorners[unsigned(iCorner)];
            xCVec2 const v2 = _Project(m_voVertices[unsigned(rCorner.m_iVertex)].m_v3Position, iAxis);
            rCorner.m_v2LightmapUv.m_fX =
                (float(rChart.m_iPlaceX) + fW * (v2.m_fX - rChart.m_fMinU) / (rChart.m_fMaxU - rChart.m_fMinU) + 0.5f) /
                c_fPageSide;
            rCorner.m_v2LightmapUv.m_fY =
                (float(rChart.m_iPlaceY) + fH * (v2.m_fY - rChart.m_fMinV) / (rChart.m_fMaxV - rChart.m_fMinV) + 0.5f) /
                c_fPageSide;
        }
}

void xCLmMesh::ComputeLightmap(int c, xCLmLumelMap* map)
{
    xCLmChart const& rChart = m_voCharts[unsigned(c)];
    int const iAxis = xSLmAxe::GetIndex(rChart.m_eAxe);
    int const iW = GetChartWidth(c);
    int const iH = GetChartHeight(c);
    // The counts are not 0 here: ComputeLumelMap places no chart without a width and height.
    float const fStepU = (rChart.m_fMaxU - rChart.m_fMinU) / float(iW);
    float const fStepV = (rChart.m_fMaxV - rChart.m_fMinV) / float(iH);

    // The projected triangles and their boxes, for a cheap rejection before the
    // overlap test; the boxes grow by a sliver so that rounding rejects nothing
    // the overlap test would take.
    struct xSProjected
    {
        int m_iTriangle;
        xCVec2 m_av2[3];
        xCBox2 m_oBox;
    };
    xCTVector<xSProjected> voProjected;
    float const fMagnitude = std::max({std::fabs(rChart.m_fMinU), std::fabs(rChart.m_fMaxU), std::fabs(rChart.m_fMinV),
                                       std::fabs(rChart.m_fMaxV)});
    // The second term follows the coordinates, whose rounding grows with their size: at 100000 it
    // adds 1 unit, while the first adds 0.04 for a step of 4.
    float const fPadU = 1e-2f * fStepU + 1e-5f * fMagnitude;
    float const fPadV = 1e-2f * fStepV + 1e-5f * fMagnitude;
    for (int t : rChart.m_viTriangles)
    {
        xSProjected& rP = voProjected.Add();
        rP.m_iTriangle = t;
        for (int i = 0; i < 3; ++i)
            rP.m_av2[i] = _Project(m_voVertices[unsigned(m_voTriangles[unsigned(t)].m_aiVertices[i])].m_v3Position, iAxis);
        rP.m_oBox.Set(std::min({rP.m_av2[0].m_fX, rP.m_av2[1].m_fX, rP.m_av2[2].m_fX}) - fPadU,
                      std::min({rP.m_av2[0].m_fY, rP.m_av2[1].m_fY, rP.m_av2[2].m_fY}) - fPadV,
                      std::max({rP.m_av2[0].m_fX, rP.m_av2[1].m_fX, rP.m_av2[2].m_fX}) + fPadU,
                      std::max({rP.m_av2[0].m_fY, rP.m_av2[1].m_fY, rP.m_av2[2].m_fY}) + fPadV);
    }

    for (int j = 0; j < iH; ++j)
        for (int i = 0; i < iW; ++i)
        {
            // The sample is the centre of the lumel's box, which reaches half a step to each side.
            xCVec2 const v2Sample(rChart.m_fMinU + float(i) * fStepU, rChart.m_fMinV + float(j) * fStepV);
            xCBox2 const oBox(v2Sample.m_fX - 0.5f * fStepU, v2Sample.m_fY - 0.5f * fStepV,
                              v2Sample.m_fX + 0.5f * fStepU, v2Sample.m_fY + 0.5f * fStepV);
            // Ends true only if a triangle overlapped the lumel but none gave a usable sample.
            // Lumels that no triangle touches are not counted.
            bool bSkipped = false;
            for (xSProjected const& rP : voProjected)
            {
                if (rP.m_oBox.m_v2Max.m_fX < oBox.m_v2Min.m_fX || rP.m_oBox.m_v2Min.m_fX > oBox.m_v2Max.m_fX ||
                    rP.m_oBox.m_v2Max.m_fY < oBox.m_v2Min.m_fY || rP.m_oBox.m_v2Min.m_fY > oBox.m_v2Max.m_fY)
                    continue;
                if (!oBox.TriangleIntersects(rP.m_av2[0], rP.m_av2[1], rP.m_av2[2]))
                    continue;
                // Barycentric weights of the sample, unclamped: outside a triangle it extrapolates.
                xCVec2 const e1 = rP.m_av2[1] - rP.m_av2[0];
                xCVec2 const e2 = rP.m_av2[2] - rP.m_av2[0];
                xCVec2 const d = v2Sample - rP.m_av2[0];
                float const fDet = e1.Cross(e2);
                // Solves sample = p0 + beta * e1 + gamma * e2. For points (0,0), (4,0), (0,4) and
                // sample (1,2), the determinant is 16, beta 4/16, gamma 8/16 and alpha the
                // remaining 0.25. A determinant of 0 gives values that are not finite, caught
                // further down.
                float const fBeta = d.Cross(e2) / fDet;
                float const fGamma = e1.Cross(d) / fDet;
                float const fAlpha = 1.0f - fBeta - fGamma;
                xCLmTriangle const& rTriangle = m_voTriangles[unsigned(rP.m_iTriangle)];
                xCVec3 const& p0 = m_voVertices[unsigned(rTriangle.m_aiVertices[0])].m_v3Position;
                xCVec3 const& p1 = m_voVertices[unsigned(rTriangle.m_aiVertices[1])].m_v3Position;
                xCVec3 const& p2 = m_voVertices[unsigned(rTriangle.m_aiVertices[2])].m_v3Position;
                xCVec3 const v3Position = p0 * fAlpha + p1 * fBeta + p2 * fGamma;
                xCVec3 const v3Normal = m_voCorners[unsigned(rTriangle.m_aiCorners[0])].m_v3Normal * fAlpha +
                                        m_voCorners[unsigned(rTriangle.m_aiCorners[1])].m_v3Normal * fBeta +
                                        m_voCorners[unsigned(rTriangle.m_aiCorners[2])].m_v3Normal * fGamma;
                // A flat projection or opposed corner normals give no finite sample: try the next triangle.
                float const fSqNormal = v3Normal.GetSquareNorm();
                if (!IsFinite(v3Position) || !std::isfinite(fSqNormal) || fSqNormal <= c_fMinSqNormal)
                {
                    bSkipped = true;
                    continue;
                }
                xCLmLumel& rLumel = map->Get(rChart.m_iPlaceX + i, rChart.m_iPlaceY + j);
                rLumel.m_v3Position = v3Position;
                rLumel.m_v3Normal = v3Normal.GetNormalized();
                rLumel.m_bValid = true;
                rLumel.m_cColor = rChart.m_cColor;
                rLumel.m_iTriangle = rP.m_iTriangle;
                bSkipped = false;
                // The first triangle in the chart's list with a usable sample wins, so the list
                // order decides where several touch one lumel.
                break;
            }
            if (bSkipped)
                ++m_uSkippedLumels;
        }

    // Dilation waits until the chart's lumels are all sampled and stays within its rectangle, so
    // it takes nothing from a neighbouring chart. The columns run over the result of the rows,
    // which also fills lumels diagonal to a valid one.
    int const iRowStart = rChart.m_iPlaceY * map->GetWidth() + rChart.m_iPlaceX;
    for (int j = 0; j < iH; ++j)
        Dilate(*map, iRowStart + j * map->GetWidth(), iW, 1);
    for (int i = 0; i < iW; ++i)
        Dilate(*map, iRowStart + i, iH, map->GetWidth());
}
