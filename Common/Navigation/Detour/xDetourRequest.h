// Path requests on a tiled mesh: the outcome of a search, the settings a
// search takes, and the request that finds, smooths and keeps a path of at
// most 250 points with the walking arithmetic its followers use.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Navigation/Detour/xDetourWorld.h"

#include <recastnavigation/DetourNavMeshQuery.h>

class xCDebugDrawInfo;
class xCImRenderer;
class xCDetourNavMeshByTiles;

struct xSDetourRequestState
{
    enum EType : unsigned
    {
        NotAvailable = 0,
        Available = 1,
        // Also the state while a search runs.
        PathNotFound = 2,
        // The last point is the requested end.
        PathFound = 3,
        // The end lay off the mesh, within its search extent.
        PathFoundNearEnd = 4,
        Count = 5
    };

    // Null and black beyond the last state.
    static char const* GetLabel(unsigned state);
    static xCColor GetColor(unsigned state);
};

// How a tiled mesh invalidates the found paths of its requests.
struct xSDetourRequestStateRefresh
{
    enum EType : int
    {
        // Every found path is dropped.
        AllPaths = 2,
        // Paths crossing a link near its start are dropped.
        OffMeshLinks = 3
    };
};

class xCDetourRequestProfile : public xISerializable
{
    xMETA_CLASS(xCDetourRequestProfile, xISerializable, 0x0DBC43E3u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uAreaCount = DT_MAX_AREAS;

    xCDetourRequestProfile() = default;
    xCDetourRequestProfile(xCDetourRequestProfile const&) = default;
    xCDetourRequestProfile& operator=(xCDetourRequestProfile const&) = default;
    ~xCDetourRequestProfile() override = default;

    // Extents, included and excluded flags, then the 64 area costs. A cost
    // that is negative or not finite keeps 1.0 (with a warning).
    bool Serialize(xISerializer& serializer) override;

    // Areas of 64 or more change nothing.
    void SetCostArea(unsigned area, float cost);
    void SetStartPolyExtent(xCVec3 const& extent) { m_v3StartExtent = extent; }
    void SetEndPolyExtent(xCVec3 const& extent) { m_v3EndExtent = extent; }
    xCVec3 const& GetStartPolyExtent() const { return m_v3StartExtent; }
    xCVec3 const& GetEndPolyExtent() const { return m_v3EndExtent; }
    dtQueryFilter const& GetFilter() const { return m_oFilter; }
    dtQueryFilter& GetFilter() { return m_oFilter; }

    // The editor's forms: a component below 0 refuses the whole extent.
    xCVec3 Ui_GetExtendMaxStartPoint() const { return m_v3StartExtent; }
    void Ui_SetExtendMaxStartPoint(xCVec3 const& extent);
    xCVec3 Ui_GetExtendMaxEndPoint() const { return m_v3EndExtent; }
    void Ui_SetExtendMaxEndPoint(xCVec3 const& extent);

    xCVec3 m_v3StartExtent{1.0f, 1.0f, 1.0f};
    xCVec3 m_v3EndExtent{1.0f, 1.0f, 1.0f};
    dtQueryFilter m_oFilter;
};

// The corner offset at distance s of a corner rounded with radius r.
float _xCompensationCoeff(float s, float r);

class xCDetourRequest : public xIPathFindingRequest, public xCTNodeListNode<xCDetourRequest>
{
public:
    static constexpr unsigned c_uMaxPoints = 250;
    // Room for start and end around the samples of a re-sampled path.
    static constexpr unsigned c_uMaxHeightSamples = c_uMaxPoints - 2;

    xCDetourRequest();
    xCDetourRequest(xCDetourRequest const&) = delete;
    xCDetourRequest& operator=(xCDetourRequest const&) = delete;
    // Leaves its mesh's list.
    ~xCDetourRequest() override;

    // Binds the request to the mesh (with the most search nodes the library
    // takes); false, and nothing changed, when the query cannot start.
    bool Initialize(xCDetourNavMeshByTiles& navMesh);
    void Terminate();
    void TerminateIfAvailable();
    bool FindPath(xCVec3 const& start, xCVec3 const& end, xCDetourRequestProfile const& profile,
                  bool withPolyHeight = false);
    // Samples every 2 m laid on the polygons' surfaces between start and end.
    void ComputePathWithPolyHeight();
    void ClearFoundPath() { m_uPointCount = 0; }

    xUInt8 GetSegmentFlags(unsigned k) const { return k < c_uMaxPoints ? m_au8PointFlags[k] : 0; }
    float ComputeFoundPathSegmentLength(unsigned k) const { return _GetSegmentLength(k); }
    float _GetSegmentLength(unsigned k) const;
    xCVec3 ComputeFoundPathSegmentDir(unsigned k, xCVec3 const& fallback) const;
    float GetPathLength() const;
    // Moves the cursor (length, offset, segment) forward by the distance.
    void ComputeMove(float distance, float& length, float& offset, unsigned& segment) const;
    xCVec3 PredictPosition(float distance, float radius, float length, float offset, unsigned segment) const;
    // The corner-rounded position of the cursor.
    xCVec3 CalcultateComputePosition(float radius, float& length, float& offset, unsigned& segment) const;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info, bool points) const;

    xSDetourRequestState::EType GetState() const { return m_eState; }
    unsigned GetPointCount() const { return m_uPointCount; }
    xCVec3 const& GetPoint(unsigned k) const { return m_av3Points[k < c_uMaxPoints ? k : c_uMaxPoints - 1]; }
    xCDetourNavMeshByTiles* GetNavMesh() const { return m_pNavMesh; }
    xCDetourWorld* GetWorld() const { return m_pWorld; }
    void SetWorld(xCDetourWorld* world) { m_pWorld = world; }
    xCTVector<unsigned int> const& GetCorridor() const { return m_vuCorridor; }

    xCDetourWorld* m_pWorld = nullptr;
    xCDetourNavMeshByTiles* m_pNavMesh = nullptr;
    dtNavMeshQuery* m_pQuery = nullptr;
    xCVec3 m_av3Points[c_uMaxPoints];
    xUInt8 m_au8PointFlags[c_uMaxPoints] = {};
    unsigned m_uPointCount = 0;
    xSDetourRequestState::EType m_eState = xSDetourRequestState::NotAvailable;
    xCTVector<unsigned int> m_vuCorridor;

private:
    xCVec3 _SegmentDir(int k) const;
};
