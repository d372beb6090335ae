// The active configuration of tile builds: Recast's parameters in cells,
// with the metric values derived from them.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Math/Volumes/xBox3.h"

#include <recastnavigation/Recast.h>

class xCDetourNavMeshConfig : public xISerializable
{
    xMETA_CLASS(xCDetourNavMeshConfig, xISerializable, 0x015FA331u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Cells of 0.3 by 0.2 over (-1, -1, -1) to (1, 1, 1); walkable height
    // 2 m, climb 0.4 m, radius 0.6 m.
    xCDetourNavMeshConfig();
    xCDetourNavMeshConfig(xCDetourNavMeshConfig const&) = default;
    xCDetourNavMeshConfig& operator=(xCDetourNavMeshConfig const&) = default;
    ~xCDetourNavMeshConfig() override = default;

    // Unversioned: the Recast values, bounds and grid, then the metric ones.
    bool Serialize(xISerializer& serializer) override;

    void SetProbeCellWidth(float x) { m_oConfig.cs = x > 1e-7f ? x : 1e-7f; }
    void SetProbeCellHeight(float x) { m_oConfig.ch = x > 1e-7f ? x : 1e-7f; }
    float GetProbeCellWidth() const { return m_oConfig.cs; }
    float GetProbeCellHeight() const { return m_oConfig.ch; }

    void SetDesiredWalkableHeight(float x);
    float GetDesiredWalkableHeight() const { return m_fDesiredWalkableHeight; }
    void SetNormalizedWalkableHeight(unsigned cells);
    unsigned GetNormalizedWalkableHeight() const { return unsigned(m_oConfig.walkableHeight); }
    float GetQuantizedWalkableHeight() const { return m_oConfig.ch * float(m_oConfig.walkableHeight); }
    void SetWalkableClimb(float x);
    float GetWalkableClimb() const { return m_fWalkableClimb; }
    void SetWalkableRadius(float x);
    float GetWalkableRadius() const { return m_fWalkableRadius; }
    void SetWalkableSlopeAngle(float x) { m_oConfig.walkableSlopeAngle = x <= 0.0f ? 0.0f : (x >= 89.0f ? 89.0f : x); }
    float GetWalkableSlopeAngle() const { return m_oConfig.walkableSlopeAngle; }

    void SetEdgeMaxLength(int cells) { m_oConfig.maxEdgeLen = cells; }
    void SetMaxSimplificationError(float cells) { m_oConfig.maxSimplificationError = cells; }
    void SetMaxVertPerPoly(int count) { m_oConfig.maxVertsPerPoly = count; }
    void SetMinRegionArea(int cells) { m_oConfig.minRegionArea = cells; }
    void SetMergeRegionArea(int cells) { m_oConfig.mergeRegionArea = cells; }
    // Walkable radius in cells plus 3.
    void SetBorderSize() { m_oConfig.borderSize = m_oConfig.walkableRadius < 65535 ? m_oConfig.walkableRadius + 3 : 65535; }
    void SetTileSize(int cells) { m_oConfig.tileSize = cells; }
    int GetTileSize() const { return m_oConfig.tileSize; }
    // 0 below 0.9 cells (no detail sampling), else that many cells.
    void SetDetailSampleDist(float cells) { m_oConfig.detailSampleDist = cells < 0.9f ? 0.0f : m_oConfig.cs * cells; }
    void SetDetailSampleMaxError(float cells) { m_oConfig.detailSampleMaxError = m_oConfig.ch * cells; }

    // Stores the bounds and derives the grid size in cells (0 for empty or
    // damaged bounds).
    void SetBounding(xCBox3 const& bounds);
    void Ui_SetBounding(xCBox3 const& bounds) { SetBounding(bounds); }
    xCBox3 Ui_GetBounding() const;
    void SetProbeWidthCount(int cells) { m_oConfig.width = cells; }
    int GetProbeWidthCount() const { return m_oConfig.width; }
    void SetProbeHeightCount(int cells) { m_oConfig.height = cells; }
    int GetProbeHeightCount() const { return m_oConfig.height; }
    void SetBoundingVolumeHorizontalSize(float size) { m_fBoundingVolumeHorizontalSize = size; }
    void SetBoundingVolumeVerticalSize(float size) { m_fBoundingVolumeVerticalSize = size; }
    float GetBoundingVolumeHorizontalSize() const { return m_oConfig.cs * float(m_oConfig.width); }
    float GetBoundingVolumeVerticalSize() const { return m_oConfig.ch * float(m_oConfig.height); }
    // Tiles across the grid; 0 without a tile size.
    int GetTilesCountMaxX() const;
    int GetTilesCountMaxY() const;

    rcConfig const& GetRcConfig() const { return m_oConfig; }
    rcConfig& GrabRcConfig() { return m_oConfig; }

    rcConfig m_oConfig;
    float m_fDesiredWalkableHeight = 2.0f;
    float m_fWalkableClimb = 0.4f;
    float m_fWalkableRadius = 0.6f;
    float m_fStoredFloat = 0.0f;
    float m_fBoundingVolumeHorizontalSize = 0.0f;
    float m_fBoundingVolumeVerticalSize = 0.0f;
};
