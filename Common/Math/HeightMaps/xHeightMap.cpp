// The height map: grid set-up, its stored forms, and the bilinear queries.
#include "Common/Math/HeightMaps/xHeightMap.h"

#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/HeightMaps/xHeightMapDraw3dAdapter.h"
#include "Common/Math/HeightMaps/xHeightMapMove3dAdapter.h"
#include "Common/Math/HeightMaps/xHeightMapPick3dAdapter.h"
#include "Common/Math/HeightMaps/xHeightMapPtDraw3dAdapter.h"
#include "Common/Math/HeightMaps/xHeightMapPtMove3dAdapter.h"
#include "Common/Math/HeightMaps/xHeightMapPtPick3dAdapter.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <algorithm>
#include <cmath>

// Keeps a row-major grid of heights, (tiles x + 1) per row along X, and answers ground queries by
// bilinear blending. A query starts with UpdatePosition, which clamps a ground point to the grid
// and records its cell, fractions and four height indices; the height, slope, normal and tangent
// methods then read that record without searching again. A record fits the grid it was made for,
// so make a new one after the tiles change. The stored size is derived from tile size and tiles
// and must follow both, because the clamping relies on it.
xREGISTER_CLASS(xCHeightMap);

namespace
{
// Shared by SetTileSize and IsValid; a positive minimum also keeps the divisions by tile size in
// the queries away from zero.
constexpr xFloat c_fMinTileSize = 0.1f;
}

void xCHeightMap::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Heightmap"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x002442CA, m_v3Corner);
    xMETA_ATTRIBUTE(oClass, 0x002442CB, m_v2TileSize);
    xMETA_ATTRIBUTE(oClass, 0x002442CC, m_u2TilesCount);
    xMETA_ATTRIBUTE(oClass, 0x002442CD, m_vfHeights);
    xMETA_PROPERTY(oClass, 0x002442CE, GetTileSize, SetTileSize).SetLabel("Tile size"_xs);
    // Editing this property flattens the map: its setter passes a height of 0 to SetTilesCount.
    xMETA_PROPERTY(oClass, 0x002442CF, GetTilesCount, _UiSetTilesCount).SetLabel("Tiles count"_xs);

    oClass.Adapter(new xCHeightMapPick3dAdapter(), nullptr, 0, "xCHeightMapPick3dAdapter"_xs);
    oClass.Adapter(new xCHeightMapDraw3dAdapter(), nullptr, 0, "xCHeightMapDraw3dAdapter"_xs);
    oClass.Adapter(new xCHeightMapMove3dAdapter(), nullptr, 0, "xCHeightMapMove3dAdapter"_xs);
    // The aspect must exist before the three point adapters below, which are attached to it; its
    // count getter supplies one adapter index per height.
    ms_pPointsAspect = &oClass.Aspect(new xCCustomMetaAspect(), 0, "Points"_xs);
    ms_pPointsAspect->SetAdaptersCountGetter(&_PointsCount);
    oClass.Adapter(new xCHeightMapPtPick3dAdapter(), ms_pPointsAspect, 0, "xCHeightMapPtPick3dAdapter"_xs);
    oClass.Adapter(new xCHeightMapPtDraw3dAdapter(), ms_pPointsAspect, 0, "xCHeightMapPtDraw3dAdapter"_xs);
    oClass.Adapter(new xCHeightMapPtMove3dAdapter(), ms_pPointsAspect, 0, "xCHeightMapPtMove3dAdapter"_xs);
}

xCCustomMetaAspect* xCHeightMap::ms_pPointsAspect = nullptr;

xIMetaAspect const* xCHeightMap::GetPointsAspect() { return ms_pPointsAspect; }

xCHeightMap* xCHeightMap::_GetSubjectMap(xCSubject const& subject)
{
    return static_cast<xCHeightMap*>(subject.GetSubjectValue().GetData());
}

xCHeightMap* xCHeightMap::_GetSubjectPointMap(xCSubject const& subject)
{
    xCHeightMap* const pMap = _GetSubjectMap(subject);
    // An index equal to the count is already refused, so callers may use the index on the heights
    // directly.
    return pMap && subject.GetAdapterIndex() < pMap->m_vfHeights.GetCount() ? pMap : nullptr;
}

xCHeightMap::xCHeightMap() : xCHeightMap(xCVec2(1.0f, 1.0f), xCUInt2(4, 4)) {}

xCHeightMap::xCHeightMap(xCVec2 const& tileSize, xCUInt2 const& tiles)
    : m_v3Corner(0.0f, 0.0f, 0.0f), m_v2Size(0.0f, 0.0f), m_v2TileSize(tileSize), m_u2TilesCount(tiles)
{
    _UpdateSize();
    m_vfHeights.SetLength((tiles.m_uX + 1) * (tiles.m_uY + 1), true);
}

void xCHeightMap::_UpdateSize()
{
    // For example, tiles of 0.5 x 2 in a 4 x 3 grid give a size of 2 x 6.
    m_v2Size.Set(m_v2TileSize.m_fX * xFloat(m_u2TilesCount.m_uX), m_v2TileSize.m_fY * xFloat(m_u2TilesCount.m_uY));
}

bool xCHeightMap::IsValid() const
{
    xUInt const uX = m_u2TilesCount.m_uX;
    xUInt const uZ = m_u2TilesCount.m_uY;
    // Written as a negated >= so that a NaN tile size fails as well.
    if (uX < 1 || uZ < 1 || !(m_v2TileSize.m_fX >= c_fMinTileSize) || !(m_v2TileSize.m_fY >= c_fMinTileSize))
        return false;
    // Counted in 64 bits: 65535 x 65535 tiles need 2^32 heights, which 32 bits would turn into 0,
    // the count of an empty vector.
    xUInt64 const u64Heights = xUInt64(uX + 1ull) * xUInt64(uZ + 1ull);
    if (u64Heights != m_vfHeights.GetCount())
        return false;
    // The size is derived: a stored one must agree with tile x tiles.
    auto const IsNear = [](xFloat a, xFloat b) { return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b)); };
    // The tolerance is absolute up to a size of 1 and relative above it: a size of 100 may differ
    // by 0.01.
    return IsNear(m_v2Size.m_fX, m_v2TileSize.m_fX * xFloat(uX)) && IsNear(m_v2Size.m_fY, m_v2TileSize.m_fY * xFloat(uZ));
}

bool xCHeightMap::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // This order is the stored layout. The size is read as stored and not recomputed, so the
    // IsValid call at the end is what catches a disagreement.
    if (!xSTSerialize<xCVec3>::Serialize(serializer, m_v3Corner, nullptr) ||
        !xSTSerialize<xCVec2>::Serialize(serializer, m_v2Size, nullptr) ||
        !xSTSerialize<xCVec2>::Serialize(serializer, m_v2TileSize, nullptr) ||
        !xSTSerialize<xCUInt2>::Serialize(serializer, m_u2TilesCount, nullptr))
        return false;

    bool const bSaving = serializer.IsSaving();
    // Only loading can take the vector form; saving goes to the raw block below.
    if (!bSaving && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() == 0)
    {
        if (!xSTSerialize<xCTVector<xFloat>>::Serialize(serializer, m_vfHeights, nullptr))
            return false;
    }
    else
    {
        serializer.AddDebug("typeof(xCTVector<t_Object>)");
        unsigned uCount = m_vfHeights.GetCount();
        if (!serializer.Serialize(uCount, nullptr))
            return false;
        if (!bSaving)
        {
            // Checked before sizing so that a damaged count cannot ask for gigabytes.
            xUInt64 const u64Expected =
                xUInt64(m_u2TilesCount.m_uX + 1ull) * xUInt64(m_u2TilesCount.m_uY + 1ull);
            if (uCount != u64Expected)
            {
                xLogText(xSLogLevel::Error, "xHeightMap",
                         "xCHeightMap: stored heights count does not match the tiles count");
                // The tile fields already hold loaded values, so the previous heights no longer
                // belong to this grid.
                m_vfHeights.Clear();
                return false;
            }
            m_vfHeights.SetLength(uCount, true);
        }
        // An empty grid has no block at all, when saving as when loading, so both directions stay
        // in step.
        if (uCount != 0 && !serializer.Serialize(m_vfHeights.GetData(), uCount * unsigned(sizeof(xFloat)), "Bytes"))
            return false;
    }
    // The vector form has had no count check until here. On failure the members keep what was
    // read, so the caller must not go on using the map.
    if (!bSaving && !IsValid())
    {
        xLogText(xSLogLevel::Error, "xHeightMap",
                 "xCHeightMap: loaded grid is inconsistent (tiles, tile size, size or heights)");
        return false;
    }
    return true;
}

void xCHeightMap::CopyFrom(xCHeightMap const& other)
{
    m_v3Corner = other.m_v3Corner;
    m_v2TileSize = other.m_v2TileSize;
    m_u2TilesCount = other.m_u2TilesCount;
    m_vfHeights = other.m_vfHeights;
    // Rebuilt from the copied tile size and tiles, not copied, so it comes last.
    _UpdateSize();
}

void xCHeightMap::SetTilesCount(xCUInt2 const& tiles, xFloat height)
{
    // At least one tile per axis, since locating a position uses tiles - 1 as the last cell. A
    // request for 0 x 3 becomes 1 x 3 with 8 heights.
    m_u2TilesCount = xCUInt2(std::max(tiles.m_uX, 1u), std::max(tiles.m_uY, 1u));
    _UpdateSize();
    m_vfHeights.SetLength((m_u2TilesCount.m_uX + 1) * (m_u2TilesCount.m_uY + 1), true);
    for (xFloat& f : m_vfHeights)
        f = height;
}

void xCHeightMap::SetTileSize(xCVec2 const& size)
{
    // Heights and corner stay as they are; the grid stretches or shrinks away from its corner.
    m_v2TileSize.Set(std::max(size.m_fX, c_fMinTileSize), std::max(size.m_fY, c_fMinTileSize));
    _UpdateSize();
}

xUInt xCHeightMap::_PointsCount(xCVariant const& value)
{
    xCHeightMap const* pMap = static_cast<xCHeightMap const*>(value.GetData());
    return pMap ? pMap->m_vfHeights.GetCount() : 0;
}

xCVec3 xCHeightMap::GetPoint(xCUInt2 const& ij) const
{
    // Each component of ij may run up to and including the tiles count, one more than the cells.
    // With 4 x 4 tiles a row has 5 heights, so point (2, 3) reads index 2 + 3 * 5 = 17.
    return xCVec3(m_v3Corner.m_fX + m_v2TileSize.m_fX * xFloat(ij.m_uX),
                  m_v3Corner.m_fY + m_vfHeights[ij.m_uX + ij.m_uY * (m_u2TilesCount.m_uX + 1)],
                  m_v3Corner.m_fZ + m_v2TileSize.m_fY * xFloat(ij.m_uY));
}

xCVec3 xCHeightMap::GetPoint(xUInt index) const
{
    // The inverse of the index above: with rows of 5, 17 gives 17 % 5 = 2 and 17 / 5 = 3.
    xUInt const uRow = m_u2TilesCount.m_uX + 1;
    return GetPoint(xCUInt2(index % uRow, index / uRow));
}

xCVec2 xCHeightMap::GetPointXZ(xCUInt2 const& ij) const
{
    return xCVec2(m_v3Corner.m_fX + m_v2TileSize.m_fX * xFloat(ij.m_uX),
                  m_v3Corner.m_fZ + m_v2TileSize.m_fY * xFloat(ij.m_uY));
}

void xCHeightMap::ComputeBoundingBox(xCBox3& box) const
{
    // Without heights the box is flat at the corner's y.
    xFloat fLow = 0.0f;
    xFloat fHigh = 0.0f;
    if (!m_vfHeights.IsEmpty())
    {
        auto const [pLow, pHigh] = std::minmax_element(m_vfHeights.begin(), m_vfHeights.end());
        fLow = *pLow;
        fHigh = *pHigh;
    }
    box.m_v3Min.Set(m_v3Corner.m_fX, m_v3Corner.m_fY + fLow, m_v3Corner.m_fZ);
    box.m_v3Max.Set(m_v3Corner.m_fX + m_v2TileSize.m_fX * xFloat(m_u2TilesCount.m_uX), m_v3Corner.m_fY + fHigh,
                    m_v3Corner.m_fZ + m_v2TileSize.m_fY * xFloat(m_u2TilesCount.m_uY));
}

namespace
{
// One axis of UpdatePosition; true when clamped.
bool _xLocateOnAxis(xFloat d, xFloat size, xFloat tile, xUInt tiles, xUInt32& cell, xFloat& fraction)
{
    if (d < 0.0f)
    {
        cell = 0;
        fraction = 0.0f;
        return true;
    }
    // The far edge itself also lands here and reports clamped. Using the last cell with fraction 1
    // keeps cell + 1 a real grid point: at d = 4 with 4 tiles of 1, the cell is 3, not 4.
    if (d >= size)
    {
        cell = tiles - 1;
        fraction = 1.0f;
        return true;
    }
    // For example, d = 2.75 with tiles of 0.5 gives 5.5: cell 5, fraction 0.5.
    xFloat const c = d / tile;
    xFloat const fFloor = std::floor(c);
    cell = xUInt32(fFloor);
    fraction = c - fFloor;
    return false;
}
} // namespace

xBool xCHeightMap::UpdatePosition(xCHeightMapPosition& position, xCVec2 const& xz) const
{
    // Both axes are located before the results are combined, so a clamp on X still leaves Z filled
    // in.
    bool const bX = _xLocateOnAxis(xz.m_fX - m_v3Corner.m_fX, m_v2Size.m_fX, m_v2TileSize.m_fX, m_u2TilesCount.m_uX,
                                   position.m_u32CellX, position.m_fFractionX);
    bool const bZ = _xLocateOnAxis(xz.m_fY - m_v3Corner.m_fZ, m_v2Size.m_fY, m_v2TileSize.m_fY, m_u2TilesCount.m_uY,
                                   position.m_u32CellZ, position.m_fFractionZ);
    xUInt32 const uRow = m_u2TilesCount.m_uX + 1;
    // Cell (2, 1) of a 4 x 4 grid starts at 2 + 1 * 5 = 7, so its corners are 7, 8, 12 and 13.
    xUInt32 const uFirst = position.m_u32CellX + position.m_u32CellZ * uRow;
    position.m_au32Corners[0] = uFirst;
    position.m_au32Corners[1] = uFirst + 1;
    position.m_au32Corners[2] = uFirst + uRow;
    position.m_au32Corners[3] = uFirst + uRow + 1;
    return bX || bZ;
}

xCVec2 xCHeightMap::ComputePositionXZ(xCHeightMapPosition const& p) const
{
    // Undoes UpdatePosition; for a clamped position this gives the point on the grid's edge, not
    // the one asked for.
    return xCVec2(m_v3Corner.m_fX + m_v2TileSize.m_fX * (xFloat(p.m_u32CellX) + p.m_fFractionX),
                  m_v3Corner.m_fZ + m_v2TileSize.m_fY * (xFloat(p.m_u32CellZ) + p.m_fFractionZ));
}

xFloat xCHeightMap::ComputeHeight(xCHeightMapPosition const& p) const
{
    xFloat const h00 = m_vfHeights[p.m_au32Corners[0]];
    xFloat const h10 = m_vfHeights[p.m_au32Corners[1]];
    xFloat const h01 = m_vfHeights[p.m_au32Corners[2]];
    xFloat const h11 = m_vfHeights[p.m_au32Corners[3]];
    xFloat const fx = p.m_fFractionX;
    xFloat const fz = p.m_fFractionZ;
    // Blends along X on both cell edges, then along Z. Heights 0, 2, 4, 6 with fx = 0.5 and fz =
    // 0.25 give 1 * 0.75 + 5 * 0.25 = 2, added to the corner's y.
    return m_v3Corner.m_fY + (h00 * (1.0f - fx) + h10 * fx) * (1.0f - fz) + (h01 * (1.0f - fx) + h11 * fx) * fz;
}

xCVec2 xCHeightMap::ComputeSlope(xCHeightMapPosition const& p) const
{
    xFloat const h00 = m_vfHeights[p.m_au32Corners[0]];
    xFloat const h10 = m_vfHeights[p.m_au32Corners[1]];
    xFloat const h01 = m_vfHeights[p.m_au32Corners[2]];
    xFloat const h11 = m_vfHeights[p.m_au32Corners[3]];
    xFloat const fx = p.m_fFractionX;
    xFloat const fz = p.m_fFractionZ;
    // Rise per world unit along X, then Z: opposite edge differences are blended by the other
    // axis's fraction. Heights 0, 2, 4, 6 with tiles of 2 give slopes 1 and 2. Neighbouring cells
    // may disagree on their shared edge.
    return xCVec2(((h11 - h01) * fz + (h10 - h00) * (1.0f - fz)) / m_v2TileSize.m_fX,
                  ((h11 - h10) * fx + (h01 - h00) * (1.0f - fx)) / m_v2TileSize.m_fY);
}

xCVec3 xCHeightMap::ComputeNormal(xCHeightMapPosition const& p) const
{
    xCVec2 const v2Slope = ComputeSlope(p);
    // The fixed y of 1 keeps the length at 1 or more before normalising, so a flat cell simply
    // gives straight up.
    return xCVec3(-v2Slope.m_fX, 1.0f, -v2Slope.m_fY).GetNormalized();
}

void xCHeightMap::ComputeTangents(xCHeightMapPosition const& p, xCVec3& alongX, xCVec3& alongZ) const
{
    xCVec2 const v2Slope = ComputeSlope(p);
    // Both lie in the surface and are perpendicular to the normal, but not to each other when both
    // slopes are non-zero.
    alongX = xCVec3(1.0f, v2Slope.m_fX, 0.0f).GetNormalized();
    alongZ = xCVec3(0.0f, v2Slope.m_fY, 1.0f).GetNormalized();
}
