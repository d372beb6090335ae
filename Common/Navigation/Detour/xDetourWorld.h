// The navigation world of a scene: the registered tiled meshes (newest
// first), the area marks in priority order and the crowds it made, the
// builder of tile builds, the position queries of the game and the box of
// space whose tiles wait for a rebuild.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourAreaMark.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"

class xCDetourCrowd;
class xCDetourCrowdAgentSettings;
class xCDetourNavMesh;
class xCDetourRequest;
class xCImDrawOpt;
class xCImRenderer;
class xCMetaClass;
class xIDetourMeshTileTriangleBuilder;
class xIMetaClass;

// A path request handed out by a world; destroyed through that world.
class xIPathFindingRequest
{
public:
    virtual ~xIPathFindingRequest() = default;
};

class xIPathFindingWorld
{
    xMETA_ABSTRACT_CLASS(xIPathFindingWorld, xCNullClass, 0x015FA333u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIPathFindingWorld() = default;
    xIPathFindingWorld(xIPathFindingWorld const&) = delete;
    xIPathFindingWorld& operator=(xIPathFindingWorld const&) = delete;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xIPathFindingWorld() = default;
    virtual xCDetourRequest* CreateRequest() = 0;
    virtual void DestroyRequest(xIPathFindingRequest& request) = 0;
};

// Registered for the class table only: nothing implements it.
class xIPathFindingAstarWorld : public xIPathFindingWorld
{
    xMETA_ABSTRACT_CLASS(xIPathFindingAstarWorld, xIPathFindingWorld, 0x015FA334u);

public:
    static void StaticConstructor(xCMetaClass& meta);
};

// Which polygons a count takes.
class xCDetourAreaParams
{
public:
    xCDetourAreaParams() = default;
    xCDetourAreaParams(bool insideOnly, bool allMeshes, bool extendByRadius)
        : m_bInsideOnly(insideOnly), m_bAllMeshes(allMeshes), m_bExtendByRadius(extendByRadius)
    {
    }

    // Only polygons whose every vertex lies in the box.
    bool m_bInsideOnly = true;
    // Disabled meshes as well.
    bool m_bAllMeshes = false;
    // The box grown by each mesh's walkable radius.
    bool m_bExtendByRadius = false;
};

// The polygons an edit takes, and the value written under the mask.
class xCDetourChangeAreaFlagsParams : public xCDetourAreaParams
{
public:
    xCDetourChangeAreaFlagsParams(xUInt8 value, xUInt8 mask) : m_u8Value(value), m_u8Mask(mask) {}
    xCDetourChangeAreaFlagsParams(bool insideOnly, bool allMeshes, bool extendByRadius, xUInt8 value, xUInt8 mask)
        : xCDetourAreaParams(insideOnly, allMeshes, extendByRadius), m_u8Value(value), m_u8Mask(mask)
    {
    }

    xUInt8 m_u8Value = 0;
    xUInt8 m_u8Mask = 0;
};

class xCDetourWorld : public xIPathFindingWorld
{
    xMETA_CLASS(xCDetourWorld, xIPathFindingWorld, 0x015FA332u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The most polygons one mesh hands an edit or a count.
    static constexpr int c_iMaxPolysInBounds = 1000;

    xCDetourWorld();
    // Meshes and marks still registered are let go; requests bound to a
    // mesh of this world stay the caller's.
    ~xCDetourWorld() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    xCDetourRequest* CreateRequest() override;
    void DestroyRequest(xIPathFindingRequest& request) override;

    void RegisterNavMesh(xCDetourNavMeshByTiles& navMesh);
    // Terminates the requests bound to the mesh.
    void UnregisterNavMesh(xCDetourNavMeshByTiles& navMesh);
    unsigned RegisterAreaMark(xCDetourAreaMark& mark);
    void UnregisterAreaMark(xCDetourAreaMark& mark);

    // A crowd of this world, initialised on the single mesh, first in the list.
    xCDetourCrowd* CreateCrowd(xCDetourCrowdAgentSettings const& settings, unsigned maxAgents);
    void DestroyCrowd(xCDetourCrowd& crowd);

    void SetTriangleBuilder(xIDetourMeshTileTriangleBuilder& builder) { m_pTriangleBuilder = &builder; }
    // The builder set, else the shared null builder.
    xIDetourMeshTileTriangleBuilder* GetTriangleBuilder() const;

    // The low byte of the flags of the nearest polygon of the first mesh
    // (newest first) that has one within the extents.
    bool FindFlagsFromPosition(xCVec3 const& position, xCVec3 const& extents, xUInt8& flags, unsigned& polyRef,
                               xCVec3* nearest = nullptr) const;
    // A vertical limit of 0 takes the mesh's agent climb.
    bool IsOnNavMesh(xCVec3 const& position, xCVec3 const& extents, float maxHorizontal, float maxVertical) const;
    // The first mesh whose world bounds overlap the box; disabled meshes
    // only with the flag.
    xCDetourNavMeshByTiles* GetNavMeshesWithPos(xCVec3 const& position, xCVec3 const& extents,
                                                bool includeDisabled) const;
    // Every mesh whose world bounds overlap the box outlines the polygon.
    void DrawNearestPoly(xCImRenderer const& renderer, xCImDrawOpt const& options, unsigned polyRef,
                         xCVec3 const& position, xCVec3 const& extents) const;

    void InvalidateTilesWithinBounds(xCVec3 const& min, xCVec3 const& max);
    void RebuildTilesWithinInvalidatedBounds(bool wait = false);
    bool RebuildTilesWithinBounds(xCVec3 const& min, xCVec3 const& max, bool wait = false);
    void RebuildAtPosition(xCVec3 const& position);
    void ChangeAreaFlagsInBounds(xCBox3 const& box, xCDetourChangeAreaFlagsParams const& params);
    void ChangeAreaFlagsInBounds(xCOBox3 const& box, xCDetourChangeAreaFlagsParams const& params);
    bool CountPolygonsInBounds(xCBox3 const& box, xCDetourAreaParams const& params, unsigned& count) const;
    bool CountPolygonsInBounds(xCOBox3 const& box, xCDetourAreaParams const& params, unsigned& count) const;
    // No tile build runs in the background.
    void CancelTaskSetAndWaitFinish() {}
    void ReinsertIfTaskSetFinish() {}

    xCTNodeList<xCDetourNavMeshByTiles> const& GetNavMeshes() const { return m_oNavMeshes; }
    xCTNodeList<xCDetourAreaMark> const& GetAreaMarks() const { return m_oAreaMarks; }
    xCBox3 const& GetInvalidatedBounds() const { return m_b3InvalidatedBounds; }

    xIDetourMeshTileTriangleBuilder* m_pTriangleBuilder = nullptr;
    xCDetourNavMesh* m_pSingleNavMesh = nullptr;
    xCTNodeList<xCDetourNavMeshByTiles> m_oNavMeshes;
    xCTNodeList<xCDetourCrowd> m_oCrowds;
    xCTNodeList<xCDetourAreaMark> m_oAreaMarks;
    xCBox3 m_b3InvalidatedBounds = xCBox3::Inverted;

private:
    bool _IsMeshSelected(xCDetourNavMeshByTiles const& navMesh, xCDetourAreaParams const& params) const
    {
        return params.m_bAllMeshes || navMesh.m_bEnabled;
    }
    // The sum over the selected meshes, for the axis-aligned and the oriented box.
    template <class TBox>
    bool _CountPolygonsInBounds(TBox const& box, xCDetourAreaParams const& params, unsigned& count) const;
};

// Start-up function (priority 3000): nothing to set up.
void _xCreateDetourUiHandlers(bool start);
