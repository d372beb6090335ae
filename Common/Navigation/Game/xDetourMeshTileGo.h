// The tile object: one tile of a tiled-mesh object, placed as its own
// object, linked into that mesh's grid while registered and inserted after
// post-registration when it was saved built.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Game/xDetourNavMeshByTilesGo.h"

class xCBasicDetourMeshTileGo : public xCPosRotGo
{
    xMETA_CLASS(xCBasicDetourMeshTileGo, xCPosRotGo, 0x0DBC43C8u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 2;

    xCBasicDetourMeshTileGo();
    xCBasicDetourMeshTileGo(xCBasicDetourMeshTileGo const&) = delete;
    xCBasicDetourMeshTileGo& operator=(xCBasicDetourMeshTileGo const&) = delete;
    // Leaves the mesh it is still linked into.
    ~xCBasicDetourMeshTileGo() override;

    bool Serialize(xISerializer& serializer) override;
    // "<mesh object> Tile <column>.<row>  v<generation>" with the mesh object found.
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    // Inserts a tile saved built; a reference naming a missing object logs a warning.
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override { xCPosRotGo::GameCheck(kind, report); }
    void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const override {}
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetPosFreedom() const override;

    bool VerifyPolyMax(int& max, int& count) const;
    void InsertTile();
    void Ui_BuildTile();
    void Ui_DestroyTile();
    void Ui_InsertTile();
    void Ui_RemoveTile();
    xCInt2 Ui_GetGridMaxInTile() const;
    xCDetourWorld* GetDetourWorld() const { return xDetourNavMeshGo::FindWorld(*this); }

    // The mesh of the resolved tiled-mesh object, null else.
    xCDetourNavMeshByTiles* GetMesh() const;

    xCDetourMeshTile m_oTile;
    xCTGoPtrImpl<xCBasicDetourNavMeshByTilesGo> m_pNavMeshGo;

private:
    // The mesh the tile was linked into at registration.
    xCDetourNavMeshByTiles* m_pLinkedMesh = nullptr;
};
