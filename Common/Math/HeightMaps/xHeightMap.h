// A regular grid of heights over a rectangle of the ground plane, with
// bilinear height, slope, normal and tangent queries at any ground position.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

class xCBox3;
class xCCustomMetaAspect;
class xCSubject;
class xCVariant;
class xIMetaAspect;

// A ground position inside a height map: its cell, the fractions inside the
// cell, and the height indices of the cell's four corners.
class xCHeightMapPosition
{
public:
    xUInt32 m_u32CellX = 0;
    xUInt32 m_u32CellZ = 0;
    xFloat m_fFractionX = 0.0f;
    xFloat m_fFractionZ = 0.0f;
    // (i, j), (i + 1, j), (i, j + 1), (i + 1, j + 1).
    xUInt32 m_au32Corners[4] = {0, 0, 0, 0};
};

class xCHeightMap : public xISerializable
{
    xMETA_CLASS(xCHeightMap, xISerializable, 0x002442C8);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Tile size (1, 1), 4 x 4 tiles, 25 heights of 0.
    xCHeightMap();
    // Not clamped; every height 0.
    xCHeightMap(xCVec2 const& tileSize, xCUInt2 const& tiles);
    ~xCHeightMap() override = default;

    // Corner, size, tile size, tiles count, heights. Version 1.0 data stores
    // the heights as a float vector, 1.1 as one raw block. A loaded grid
    // whose heights do not match its tiles is refused.
    bool Serialize(xISerializer& serializer) override;

    virtual void CopyFrom(xCHeightMap const& other);
    // Tiles at least 1 each; every height, old or new, becomes height.
    virtual void SetTilesCount(xCUInt2 const& tiles, xFloat height);
    void _UiSetTilesCount(xCUInt2 const& tiles) { SetTilesCount(tiles, 0.0f); }
    xCUInt2 GetTilesCount() const { return m_u2TilesCount; }
    // Each component at least 0.1.
    void SetTileSize(xCVec2 const& size);
    xCVec2 GetTileSize() const { return m_v2TileSize; }
    xCVec2 GetSize() const { return m_v2Size; }

    static xUInt _PointsCount(xCVariant const& value);
    // The editor's aspect with one subject per grid point (the subject's
    // adapter index is the height index). Null before the class is
    // registered.
    static xIMetaAspect const* GetPointsAspect();
    // The height map a subject holds, or null; the second also null unless
    // the subject's index names a height.
    static xCHeightMap* _GetSubjectMap(xCSubject const& subject);
    static xCHeightMap* _GetSubjectPointMap(xCSubject const& subject);

    xCVec3 GetPoint(xCUInt2 const& ij) const;
    xCVec3 GetPoint(xUInt index) const;
    xCVec2 GetPointXZ(xCUInt2 const& ij) const;
    void ComputeBoundingBox(xCBox3& box) const;

    // xz.y is the world z. True when x or z lay outside and was clamped.
    xBool UpdatePosition(xCHeightMapPosition& position, xCVec2 const& xz) const;
    xCVec2 ComputePositionXZ(xCHeightMapPosition const& position) const;
    xFloat ComputeHeight(xCHeightMapPosition const& position) const;
    xCVec2 ComputeSlope(xCHeightMapPosition const& position) const;
    xCVec3 ComputeNormal(xCHeightMapPosition const& position) const;
    void ComputeTangents(xCHeightMapPosition const& position, xCVec3& alongX, xCVec3& alongZ) const;

    // Heights count = (tx + 1)(tz + 1), tiles at least 1, tile size at
    // least 0.1 and size = tile size x tiles.
    xBool IsValid() const;

    xCVec3 m_v3Corner;
    xCVec2 m_v2Size;
    xCVec2 m_v2TileSize;
    xCUInt2 m_u2TilesCount;
    xCTVector<xFloat> m_vfHeights;

private:
    void _UpdateSize();

    static xCCustomMetaAspect* ms_pPointsAspect;
};
