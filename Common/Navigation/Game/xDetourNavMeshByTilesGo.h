// The tiled-mesh object: a tiled navigation mesh placed as a plain game
// object and registered in the scene's navigation world, and its saved state.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Math/Values/xVec3.h"

class xCDetourNavMeshByTiles;
class xCDetourWorld;
class xISerializer;

// Whether the mesh of a tiled-mesh object is enabled.
class xCTvNavMeshGoState : public xIGoState
{
    xMETA_CLASS(xCTvNavMeshGoState, xIGoState, 0x0BCA9980u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bIsEnabled = false;
};

// The owned-mesh part shared by the tiled-mesh and the multi-tile objects.
namespace xDetourNavMeshGo
{
// Destroys the mesh when loading, reads or writes it as an object pointer
// (a missing or foreign object fails the load and leaves a new empty mesh),
// then the anchor, which the mesh points at.
bool SerializeMesh(xISerializer& serializer, xCDetourNavMeshByTiles*& mesh, xCVec3& anchor);
// Registers the mesh in the world of the scene's navigation context, then
// refreshes its configuration and prepares it for the loaded tiles.
void RegisterMesh(xCGameObject const& owner, xCDetourNavMeshByTiles& mesh);
void UnregisterMesh(xCDetourNavMeshByTiles& mesh);
// The mesh's world bounds as an axis-aligned box, when not empty.
void DrawMesh(xCImRenderer const& renderer, xCDebugDrawInfo const& info, xCDetourNavMeshByTiles const& mesh);
void GetWorldOBox(xCDetourNavMeshByTiles const& mesh, xCOBox3& box);
void Scale(xCDetourNavMeshByTiles& mesh, xCVec3 const& scale);
xCDetourWorld* FindWorld(xCGameObject const& owner);
// Bit 3 of the layer byte.
bool IsNavigationDrawn(xCDetourNavMeshByTiles const& mesh, xCDebugDrawInfo const& info);
} // namespace xDetourNavMeshGo

class xCBasicDetourNavMeshByTilesGo : public xCGameObject
{
    xMETA_CLASS(xCBasicDetourNavMeshByTilesGo, xCGameObject, 0x0DBC43C7u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 6;

    xCBasicDetourNavMeshByTilesGo();
    xCBasicDetourNavMeshByTilesGo(xCBasicDetourNavMeshByTilesGo const&) = delete;
    xCBasicDetourNavMeshByTilesGo& operator=(xCBasicDetourNavMeshByTilesGo const&) = delete;
    ~xCBasicDetourNavMeshByTilesGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void GetWorldOBox(xCOBox3& box) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void Scale(xCVec3 const& scale);
    xCDetourWorld* GetDetourWorld() const { return xDetourNavMeshGo::FindWorld(*this); }
    xCDetourNavMeshByTiles& GrabNavMesh() { return *m_pNavMeshByTiles; }
    xCDetourNavMeshByTiles const& GetNavMesh() const { return *m_pNavMeshByTiles; }

    xCDetourNavMeshByTiles* m_pNavMeshByTiles;
    xCVec3 m_v3AnchorPos = xCVec3::Null;
};
