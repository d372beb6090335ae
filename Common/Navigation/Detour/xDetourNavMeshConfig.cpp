// The tile-build configuration: its properties, derived values and stored form.
#include "Common/Navigation/Detour/xDetourNavMeshConfig.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"

#include <cmath>
#include <cstring>

// Keeps Recast's build parameters as whole cells beside the metres a designer enters, so that both
// describe the same limit. Each metric setter divides by the current cell size, rounds to a count
// and writes back the metres of that count. A change of cell size does not recompute the counts,
// so cell sizes must be set first, then the metric limits and bounds. Stored data goes straight
// into the fields, past the setters.
xREGISTER_CLASS(xCDetourNavMeshConfig);

namespace
{
// A count of cells from a quotient of settings, which stored data may make
// anything: 0 to 65,535 (Recast's spans hold smaller heights still).
int CellCount(double cells)
{
    // The negated test also catches NaN, which 0 / 0 gives, and turns it into 0.
    if (!(cells > 0.0))
        return 0;
    // The limit comes before the cast because converting an infinite or too large double to int is
    // undefined.
    return cells > 65535.0 ? 65535 : int(cells);
}

int GridCells(float min, float max, float cell)
{
    // Adding 0.5 makes the later truncation round to the nearest cell: -1 to 1 in cells of 0.3
    // gives about 7.17, so 7.
    double const d = double(max - min) / double(cell) + 0.5;
    if (!(d > 0.0))
        return 0;
    return d > 1e9 ? 1000000000 : int(d);
}
} // namespace

void xCDetourNavMeshConfig::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Detour config"_xs).Category("Walkable limits"_xs);
    auto& rSlope = xMETA_PROPERTY(oClass, 55010000u, GetWalkableSlopeAngle, SetWalkableSlopeAngle);
    rSlope.SetLabel("Slope"_xs);
    rSlope.SetUnit(xCUnit::Deg);
    rSlope.Clamp(0.0f, 90.0f);
    auto& rDesired = xMETA_PROPERTY(oClass, 55010001u, GetDesiredWalkableHeight, SetDesiredWalkableHeight);
    rDesired.SetLabel("Stair (desired)"_xs);
    rDesired.SetUnit(xCUnit::M);
    rDesired.SetMin(1e-7f);
    auto& rCells = xMETA_PROPERTY(oClass, 55010002u, GetNormalizedWalkableHeight, SetNormalizedWalkableHeight);
    rCells.SetLabel("Stair (quantums)"_xs);
    rCells.SetMin(1u);
    auto& rQuantized = xMETA_GETTER_PROPERTY(oClass, 55010003u, GetQuantizedWalkableHeight);
    rQuantized.SetLabel("Stair (quantized)"_xs);
    rQuantized.SetUnit(xCUnit::M);
    auto& rClimb = xMETA_PROPERTY(oClass, 55010004u, GetWalkableClimb, SetWalkableClimb);
    rClimb.SetLabel("Walkable climb"_xs);
    rClimb.SetUnit(xCUnit::M);
    rClimb.SetMin(1e-7f);
    auto& rRadius = xMETA_PROPERTY(oClass, 55010005u, GetWalkableRadius, SetWalkableRadius);
    rRadius.SetLabel("Walkable radius"_xs);
    rRadius.SetUnit(xCUnit::M);
    rRadius.SetMin(1e-7f);
    oClass.Category(""_xs);
}

xCDetourNavMeshConfig::xCDetourNavMeshConfig()
{
    // Fields not assigned below stay 0, among them the tile size; both tile counts are therefore 0
    // until SetTileSize is called.
    std::memset(&m_oConfig, 0, sizeof(m_oConfig));
    m_oConfig.cs = 0.3f;
    m_oConfig.ch = 0.2f;
    m_oConfig.walkableSlopeAngle = 45.0f;
    m_oConfig.maxEdgeLen = 12;
    m_oConfig.maxSimplificationError = 1.3f;
    m_oConfig.minRegionArea = 64;
    m_oConfig.mergeRegionArea = 400;
    m_oConfig.maxVertsPerPoly = 6;
    m_oConfig.detailSampleDist = 0.6f;
    m_oConfig.detailSampleMaxError = 0.2f;
    // The calls from here on divide by cs or ch, so they must follow the assignments above.
    SetBounding(xCBox3(xCVec3(-1.0f, -1.0f, -1.0f), xCVec3(1.0f, 1.0f, 1.0f)));
    SetDesiredWalkableHeight(2.0f);
    SetWalkableClimb(0.5f);
    SetWalkableRadius(0.6f);
}

void xCDetourNavMeshConfig::SetDesiredWalkableHeight(float x)
{
    // Rounds up to keep at least the asked clearance, within CellCount's limit: 1.9 m at 0.2 per
    // cell is 9.5, so 10 cells, and 2 m is written back.
    m_oConfig.walkableHeight = CellCount(std::ceil(double(x) / m_oConfig.ch));
    m_fDesiredWalkableHeight = float(m_oConfig.walkableHeight) * m_oConfig.ch;
}

void xCDetourNavMeshConfig::SetNormalizedWalkableHeight(unsigned cells)
{
    m_oConfig.walkableHeight = int(cells);
    m_fDesiredWalkableHeight = float(cells) * m_oConfig.ch;
}

void xCDetourNavMeshConfig::SetWalkableClimb(float x)
{
    // Rounds down, unlike height and radius, so that the climb does not exceed what was asked: 0.5
    // m at 0.2 is 2.5, so 2 cells and 0.4 m. Less than one cell height becomes 0.
    m_oConfig.walkableClimb = CellCount(std::floor(double(x) / m_oConfig.ch));
    m_fWalkableClimb = float(m_oConfig.walkableClimb) * m_oConfig.ch;
}

void xCDetourNavMeshConfig::SetWalkableRadius(float x)
{
    // A horizontal distance, hence cs and not ch. Rounding up widens the margin: 0.7 m at 0.3 is
    // 2.33, so 3 cells and 0.9 m.
    m_oConfig.walkableRadius = CellCount(std::ceil(double(x) / m_oConfig.cs));
    m_fWalkableRadius = float(m_oConfig.walkableRadius) * m_oConfig.cs;
}

void xCDetourNavMeshConfig::SetBounding(xCBox3 const& bounds)
{
    m_oConfig.bmin[0] = bounds.m_v3Min.m_fX;
    m_oConfig.bmin[1] = bounds.m_v3Min.m_fY;
    m_oConfig.bmin[2] = bounds.m_v3Min.m_fZ;
    m_oConfig.bmax[0] = bounds.m_v3Max.m_fX;
    m_oConfig.bmax[1] = bounds.m_v3Max.m_fY;
    m_oConfig.bmax[2] = bounds.m_v3Max.m_fZ;
    // rcCalcGridSize's rounding, kept within range for any bounds.
    m_oConfig.width = GridCells(m_oConfig.bmin[0], m_oConfig.bmax[0], m_oConfig.cs);
    m_oConfig.height = GridCells(m_oConfig.bmin[2], m_oConfig.bmax[2], m_oConfig.cs);
}

xCBox3 xCDetourNavMeshConfig::Ui_GetBounding() const
{
    return xCBox3(xCVec3(m_oConfig.bmin[0], m_oConfig.bmin[1], m_oConfig.bmin[2]),
                  xCVec3(m_oConfig.bmax[0], m_oConfig.bmax[1], m_oConfig.bmax[2]));
}

int xCDetourNavMeshConfig::GetTilesCountMaxX() const
{
    // Rounds up so that a partly filled last tile counts: 33 cells in tiles of 16 give 48 / 16 =
    // 3. The sum is 64-bit because a large width plus a large tile size could overflow an int.
    return m_oConfig.tileSize > 0 ? int((xInt64(m_oConfig.width) + m_oConfig.tileSize - 1) / m_oConfig.tileSize) : 0;
}

int xCDetourNavMeshConfig::GetTilesCountMaxY() const
{
    return m_oConfig.tileSize > 0 ? int((xInt64(m_oConfig.height) + m_oConfig.tileSize - 1) / m_oConfig.tileSize) : 0;
}

bool xCDetourNavMeshConfig::Serialize(xISerializer& serializer)
{
    rcConfig& c = m_oConfig;
    // This order is the stored format, so moving or inserting a field breaks existing data. The
    // chain stops at the first failure and leaves the later fields as they were. Tile size, border
    // size and the two bounding volume sizes are not stored and keep their values on load.
    return xISerializable::Serialize(serializer) && serializer.Serialize(c.cs, nullptr) &&
           serializer.Serialize(c.ch, nullptr) && serializer.Serialize(c.walkableSlopeAngle, nullptr) &&
           serializer.Serialize(c.walkableHeight, nullptr) && serializer.Serialize(c.walkableClimb, nullptr) &&
           serializer.Serialize(c.walkableRadius, nullptr) && serializer.Serialize(c.maxEdgeLen, nullptr) &&
           serializer.Serialize(c.maxSimplificationError, nullptr) && serializer.Serialize(c.minRegionArea, nullptr) &&
           serializer.Serialize(c.mergeRegionArea, nullptr) && serializer.Serialize(c.maxVertsPerPoly, nullptr) &&
           serializer.Serialize(c.detailSampleDist, nullptr) && serializer.Serialize(c.detailSampleMaxError, nullptr) &&
           serializer.Serialize(c.bmin[0], nullptr) && serializer.Serialize(c.bmin[1], nullptr) &&
           serializer.Serialize(c.bmin[2], nullptr) && serializer.Serialize(c.bmax[0], nullptr) &&
           serializer.Serialize(c.bmax[1], nullptr) && serializer.Serialize(c.bmax[2], nullptr) &&
           serializer.Serialize(c.width, nullptr) && serializer.Serialize(c.height, nullptr) &&
           serializer.Serialize(m_fDesiredWalkableHeight, nullptr) && serializer.Serialize(m_fWalkableClimb, nullptr) &&
           serializer.Serialize(m_fWalkableRadius, nullptr) && serializer.Serialize(m_fStoredFloat, nullptr);
}
