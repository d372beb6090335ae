// The single navigation mesh: one Detour mesh built in one piece from a set
// of triangle meshes and a Recast configuration, saved as raw tile data. It
// owns the Detour mesh and every data buffer handed to it.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xBox3.h"

struct rcCompactHeightfield;
struct rcConfig;
class dtNavMesh;
class xCImRenderer;
class xCMatrix4;

class xCDetourNavMesh : public xISerializable
{
    xMETA_CLASS(xCDetourNavMesh, xISerializable, 0x015FA33Du);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 1;
    // The most tile slots accepted from stored data.
    static constexpr int c_iMaxStoredTiles = 1024;

    xCDetourNavMesh();
    xCDetourNavMesh(xCDetourNavMesh const&) = delete;
    xCDetourNavMesh& operator=(xCDetourNavMesh const&) = delete;
    ~xCDetourNavMesh() override;

    // A fresh Detour mesh every time. Input that yields no polygon leaves an
    // empty mesh of one slot; whether a tile was made.
    bool Build(xCTBuffer<xSTriangleMesh const* const> meshes, xCTBuffer<xCMatrix4 const* const> transforms,
               rcConfig const& config);
    // The capacity, then each slot's size and data ("pTileDtataSize"). A
    // load checks every entry; a damaged one fails and leaves the mesh empty.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer);

    // Takes tile 0 out, leaving the mesh without tiles.
    void RemoveTile0();
    dtNavMesh& GrabNavMesh() { return *m_pNavMesh; }
    dtNavMesh const& GetNavMesh() const { return *m_pNavMesh; }
    // Whether the Detour mesh holds at least one tile with polygons.
    bool IsInitialized() const;
    int GetPolyCount() const;
    xCBox3 const& GetBounds() const { return m_b3Bounds; }

    // One quad per compact span, coloured by its area.
    static void BuildDebugDrawCompactHeightField(xSTriangleMesh& mesh, rcCompactHeightfield const& chf);

    xCBox3 m_b3Bounds = xCBox3::Null;
    bool m_bDebugMeshDirty = true;
    xSTriangleMesh m_oDebugMesh;
    bool m_bDebugHeightfieldDirty = true;
    xSTriangleMesh m_oDebugHeightfieldMesh;

private:
    // Frees the Detour mesh and the data, then makes a new uninitialised one.
    void _Reset();
    // An initialised mesh of one empty slot over the bounds.
    void _InitEmpty(float const* bmin, float const* bmax);
    bool _AddData(unsigned char* data, int size, bool first);

    dtNavMesh* m_pNavMesh = nullptr;
    xCTVector<unsigned char*> m_vpData;
};
