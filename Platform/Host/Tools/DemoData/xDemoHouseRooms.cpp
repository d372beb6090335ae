// The demo house's rooms: the first room's boxes with a doorway in its right
// wall, the second room, the corridor and the far room, every floor and wall
// colliding (floors in the ground group, walls in the wall group), the
// materials of the new surfaces, and one navigation mesh over every floor
// whose tiles are built here and stored in the level.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoHouse.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Lights/xLightGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Navigation/Game/xDetourMultiTileNavMeshGo.h"
#include "Common/Physics/Game/xGoCptStaticShapeList.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoHouse";

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

// The surfaces the house adds to the room's, by material entry.
struct xSHouseMaterial
{
    char const* m_szPath;
    xCVec3 m_v3Albedo;
    char const* m_szTexture;
};
constexpr char c_szRoomTwoWall[] = "House/RoomTwoWall.mat.xt";
constexpr char c_szRoomTwoFloor[] = "House/RoomTwoFloor.mat.xt";
constexpr char c_szCorridor[] = "House/Corridor.mat.xt";
constexpr char c_szFarWall[] = "House/FarWall.mat.xt";
constexpr char c_szHouseCeiling[] = "Room/Ceiling.mat.xt";
constexpr char c_szHouseFloor[] = "Room/Floor.mat.xt";
xSHouseMaterial const c_aoMaterials[] = {
    // Teal walls and a brown floor beyond the first doorway.
    {c_szRoomTwoWall, xCVec3(0.25f, 0.70f, 0.70f), c_szWhite},
    {c_szRoomTwoFloor, xCVec3(0.55f, 0.40f, 0.25f), c_szChecker},
    {c_szCorridor, xCVec3(0.55f, 0.55f, 0.55f), c_szWhite},
    {c_szFarWall, xCVec3(0.45f, 0.30f, 0.60f), c_szChecker},
};

enum class xEKind
{
    Floor,
    Wall,
    Ceiling,
};

// One box of the house from its minimum to its maximum corner.
struct xSHouseBox
{
    char const* m_szName;
    xEKind m_eKind;
    xCVec3 m_v3Min, m_v3Max;
    char const* m_szMaterial;
};

constexpr float c_fW = c_fHouseDoorwayHalfWidth;
constexpr float c_fH = c_fHouseDoorwayHeight;
constexpr float c_fC = c_fHouseCorridorHalfWidth;

// The first room keeps the room's boxes and materials (its right wall split
// around the doorway); the wall between the rooms is 0.6 m thick.
xSHouseBox const c_aoBoxes[] = {
    {"Floor", xEKind::Floor, {-4.2f, -0.2f, -4.2f}, {4.2f, 0.0f, 4.2f}, c_szHouseFloor},
    {"Ceiling", xEKind::Ceiling, {-4.2f, 3.0f, -4.2f}, {4.2f, 3.2f, 4.2f}, c_szHouseCeiling},
    {"WallBack", xEKind::Wall, {-4.2f, 0.0f, -4.2f}, {4.2f, 3.0f, -4.0f}, "Room/WallBack.mat.xt"},
    {"WallFront", xEKind::Wall, {-4.2f, 0.0f, 4.0f}, {4.2f, 3.0f, 4.2f}, "Room/WallFront.mat.xt"},
    {"WallLeft", xEKind::Wall, {-4.2f, 0.0f, -4.2f}, {-4.0f, 3.0f, 4.2f}, "Room/WallLeft.mat.xt"},
    {"WallRight", xEKind::Wall, {4.0f, 0.0f, -4.2f}, {4.2f, 3.0f, -c_fW}, "Room/WallRight.mat.xt"},
    {"WallRightNear", xEKind::Wall, {4.0f, 0.0f, c_fW}, {4.2f, 3.0f, 4.2f}, "Room/WallRight.mat.xt"},
    {"WallRightTop", xEKind::Wall, {4.0f, c_fH, -c_fW}, {4.2f, 3.0f, c_fW}, "Room/WallRight.mat.xt"},
    // The second room: its left wall behind the first room's right wall.
    {"RoomTwoFloor", xEKind::Floor, {4.2f, -0.2f, -4.2f}, {12.8f, 0.0f, 4.2f}, c_szRoomTwoFloor},
    {"RoomTwoCeiling", xEKind::Ceiling, {4.2f, 3.0f, -4.2f}, {12.8f, 3.2f, 4.2f}, c_szHouseCeiling},
    {"RoomTwoWallLeft", xEKind::Wall, {4.2f, 0.0f, -4.2f}, {4.6f, 3.0f, -c_fW}, c_szRoomTwoWall},
    {"RoomTwoWallLeftNear", xEKind::Wall, {4.2f, 0.0f, c_fW}, {4.6f, 3.0f, 4.2f}, c_szRoomTwoWall},
    {"RoomTwoWallLeftTop", xEKind::Wall, {4.2f, c_fH, -c_fW}, {4.6f, 3.0f, c_fW}, c_szRoomTwoWall},
    {"RoomTwoWallBack", xEKind::Wall, {4.6f, 0.0f, -4.2f}, {12.8f, 3.0f, -4.0f}, c_szRoomTwoWall},
    {"RoomTwoWallFront", xEKind::Wall, {4.6f, 0.0f, 4.0f}, {12.8f, 3.0f, 4.2f}, c_szRoomTwoWall},
    {"RoomTwoWallRight", xEKind::Wall, {12.6f, 0.0f, -4.0f}, {12.8f, 3.0f, -c_fC}, c_szRoomTwoWall},
    {"RoomTwoWallRightNear", xEKind::Wall, {12.6f, 0.0f, c_fC}, {12.8f, 3.0f, 4.0f}, c_szRoomTwoWall},
    // The corridor, open at the second room and shut by the key door's wall.
    {"CorridorFloor", xEKind::Floor, {12.8f, -0.2f, -c_fC - 0.2f}, {21.0f, 0.0f, c_fC + 0.2f}, c_szCorridor},
    {"CorridorCeiling", xEKind::Ceiling, {12.8f, 3.0f, -c_fC - 0.2f}, {21.0f, 3.2f, c_fC + 0.2f}, c_szCorridor},
    {"CorridorWallLeft", xEKind::Wall, {12.8f, 0.0f, -c_fC - 0.2f}, {21.0f, 3.0f, -c_fC}, c_szCorridor},
    {"CorridorWallRight", xEKind::Wall, {12.8f, 0.0f, c_fC}, {21.0f, 3.0f, c_fC + 0.2f}, c_szCorridor},
    {"CorridorEnd", xEKind::Wall, {20.8f, 0.0f, -c_fC}, {21.2f, 3.0f, -c_fW}, c_szCorridor},
    {"CorridorEndNear", xEKind::Wall, {20.8f, 0.0f, c_fW}, {21.2f, 3.0f, c_fC}, c_szCorridor},
    {"CorridorEndTop", xEKind::Wall, {20.8f, c_fH, -c_fW}, {21.2f, 3.0f, c_fW}, c_szCorridor},
    // The far room.
    {"FarFloor", xEKind::Floor, {21.0f, -0.2f, -4.2f}, {29.4f, 0.0f, 4.2f}, c_szHouseFloor},
    {"FarCeiling", xEKind::Ceiling, {21.0f, 3.0f, -4.2f}, {29.4f, 3.2f, 4.2f}, c_szHouseCeiling},
    {"FarWallLeft", xEKind::Wall, {21.0f, 0.0f, -4.2f}, {21.2f, 3.0f, -c_fC}, c_szFarWall},
    {"FarWallLeftNear", xEKind::Wall, {21.0f, 0.0f, c_fC}, {21.2f, 3.0f, 4.2f}, c_szFarWall},
    {"FarWallBack", xEKind::Wall, {21.2f, 0.0f, -4.2f}, {29.4f, 3.0f, -4.0f}, c_szFarWall},
    {"FarWallFront", xEKind::Wall, {21.2f, 0.0f, 4.0f}, {29.4f, 3.0f, 4.2f}, c_szFarWall},
    {"FarWallRight", xEKind::Wall, {29.2f, 0.0f, -4.0f}, {29.4f, 3.0f, 4.0f}, c_szFarWall},
};

// The room's box objects the house replaces.
constexpr char const* c_aszRoomBoxes[] = {"Floor", "Ceiling", "WallBack", "WallFront", "WallLeft", "WallRight"};

// Collision groups: ground (which the hero's start ray and taps look for)
// and walls (which taps walk back from); neither collides with statics.
constexpr xUInt16 c_uGroundGroup = 0x0003;
constexpr xUInt16 c_uWallGroup = 0x0009;
constexpr xUInt16 c_uNotStatic = 0xFFFE;

xCStaticColMeshGO* NewHouseBox(xSHouseBox const& box)
{
    auto* const pObject = new xCStaticColMeshGO();
    pObject->SetGoName(xCTStr<char>(box.m_szName));
    xCGoCptGeometry& rGeometry = pObject->Ui_GetGeoCpt();
    rGeometry.SetContrainedToUniformScale(false);
    rGeometry.SetGeometryRef(Ref(c_szMeshes, c_szBox));
    rGeometry.GrabMatOverride(0) = Ref(c_szMaterials, box.m_szMaterial);
    pObject->SetInitialPos((box.m_v3Min + box.m_v3Max) * 0.5f);
    pObject->SetInitialScale(box.m_v3Max - box.m_v3Min);
    pObject->SetColGeometryRef(Ref(c_szMeshes, c_szBoxCollision));
    if (box.m_eKind == xEKind::Floor)
        pObject->GrabShapeList().m_oFilter.Set(c_uGroundGroup, c_uNotStatic);
    else if (box.m_eKind == xEKind::Wall)
        pObject->GrabShapeList().m_oFilter.Set(c_uWallGroup, c_uNotStatic);
    // The first room's floor takes the room's decal.
    pObject->m_bReceivesDecals = std::strcmp(box.m_szName, "Floor") == 0;
    return pObject;
}

// The walkable surface of a floor box: its top face, inside the walls.
std::unique_ptr<xSTriangleMesh> TopQuad(xCVec3 const& min, xCVec3 const& max)
{
    auto pMesh = std::make_unique<xSTriangleMesh>();
    xSVertex* const pVertices = pMesh->SetVertexCount(4);
    pVertices[0].m_v3Position = xCVec3(min.m_fX, max.m_fY, min.m_fZ);
    pVertices[1].m_v3Position = xCVec3(min.m_fX, max.m_fY, max.m_fZ);
    pVertices[2].m_v3Position = xCVec3(max.m_fX, max.m_fY, max.m_fZ);
    pVertices[3].m_v3Position = xCVec3(max.m_fX, max.m_fY, min.m_fZ);
    xSTriangle* const pTriangles = pMesh->SetTriangleCount(2);
    // Counter-clockwise seen from above, as Recast takes upward faces.
    pTriangles[0].Set(0, 1, 2);
    pTriangles[1].Set(0, 2, 3);
    return pMesh;
}

// Hands every tile the house's walkable floors: each room's and the
// corridor's inside and the two doorways' sills, and the table's top (a
// ledge too high to climb, so the floor under it is no path).
class xCHouseFloorBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    xCHouseFloorBuilder()
    {
        struct xSQuad
        {
            xCVec3 m_v3Min, m_v3Max;
        };
        xSQuad const aoQuads[] = {
            {{-4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, 4.0f}},
            {{4.0f, 0.0f, -c_fW}, {4.6f, 0.0f, c_fW}},
            {{4.6f, 0.0f, -4.0f}, {12.6f, 0.0f, 4.0f}},
            {{12.6f, 0.0f, -c_fC}, {20.8f, 0.0f, c_fC}},
            {{20.8f, 0.0f, -c_fW}, {21.2f, 0.0f, c_fW}},
            {{21.2f, 0.0f, -4.0f}, {29.2f, 0.0f, 4.0f}},
            {c_v3HouseTableMin + xCVec3(0.0f, c_v3HouseTableMax.m_fY - c_v3HouseTableMin.m_fY, 0.0f), c_v3HouseTableMax},
        };
        for (xSQuad const& rQuad : aoQuads)
            m_vpMeshes.push_back(TopQuad(rQuad.m_v3Min, rQuad.m_v3Max));
    }
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder& out) override
    {
        for (auto const& pMesh : m_vpMeshes)
            out.AddMesh(*pMesh, xCMatrix4::Identity, c_u8HouseWalkable);
    }

private:
    std::vector<std::unique_ptr<xSTriangleMesh>> m_vpMeshes;
};

// Cells of 0.15 m, tiles of 4.8 m; an agent of 0.3 m radius (so the 1.2 m
// doorways keep a 0.6 m passage) who climbs 0.4 m.
xCBasicDetourMultiTileNavMeshGo* NewHouseNavMesh()
{
    auto* const pNav = new xCBasicDetourMultiTileNavMeshGo();
    pNav->SetGoName(xCTStr<char>(c_szHouseNavMesh));
    xCDetourNavMeshByTiles& rMesh = pNav->GrabNavMesh();
    rMesh.m_fCellSize = 0.15f;
    rMesh.m_fCellHeight = 0.1f;
    rMesh.m_fAgentRadius = 0.3f;
    rMesh.m_fAgentMaxClimb = 0.4f;
    rMesh.m_iTileSize = 32;
    rMesh.m_b3LocalBounds = xCBox3(xCVec3(-4.2f, -1.0f, -4.2f), xCVec3(29.4f, 3.0f, 4.2f));
    xCHouseFloorBuilder oBuilder;
    rMesh.SetTriangleBuilder(&oBuilder);
    pNav->_BuildGrid();
    unsigned uBuilt = 0;
    for (unsigned y = 0; y < pNav->GetRowsCount(); ++y)
        for (unsigned x = 0; x < pNav->GetRowLength(); ++x)
            if (pNav->GrabTile(x, y).BuildTile(rMesh, xCDetourNavMeshBuildInfo()) && pNav->GrabTile(x, y).IsBuilt())
                ++uBuilt;
    rMesh.SetTriangleBuilder(nullptr);
    if (uBuilt == 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "no tile of the house's navigation mesh was built");
        delete pNav;
        return nullptr;
    }
    return pNav;
}
} // namespace

// A draw takes the first four lights that reach its bounds, the newest
// first: these come last, so that the second room's floor and walls, which
// the first room's lamps and the hero's and the apparition's lights reach
// too, always take them.
void AddSecondRoomLamps(xCGameLevel& house)
{
    xCOmniLightGo* const pLamp = new xCOmniLightGo();
    pLamp->SetGoName("RoomTwoLamp"_xs);
    // In the room's far half, in line with the doorway: its light fades out
    // before the floor where the apparition stands by the doorway, whose own
    // light shows there.
    pLamp->SetInitialPos(xCVec3(10.0f, 2.7f, 0.0f));
    xCGoCptOmniLight& rLamp = pLamp->GrabLight();
    rLamp.SetColor(xCColor(1.0f, 0.95f, 0.85f, 1.0f));
    rLamp.SetRadius(5.0f);
    rLamp.SetFalloff(2.0f);
    // No ambient: the shader adds a light's ambient wherever its range
    // meets a draw's bounds, and the first room's floor reaches that far.
    rLamp.SetAmbientIntensity(0.0f);
    rLamp.SetDiffuseIntensity(0.8f);
    rLamp.SetSpecIntensity(0.0f);
    rLamp.SetCastsShadow(false);
    pLamp->SetVisibleOnStart(true);
    house.AddGameObject(*pLamp);

    xCSpotLightGo* const pSpot = new xCSpotLightGo();
    pSpot->SetGoName("TableLamp"_xs);
    pSpot->SetInitialPos(c_v3HouseTableLampPos);
    xCVec3 const v3Aim = (c_v3HouseTableLampAim - c_v3HouseTableLampPos).GetNormalized();
    pSpot->SetInitialRot(xCQuaternion::FromAtAndUp(v3Aim, xCVec3(0.0f, 1.0f, 0.0f)));
    xCGoCptSpotLight& rSpot = pSpot->GrabLight();
    rSpot.SetColor(xCColor(1.0f, 0.95f, 0.85f, 1.0f));
    rSpot.SetDistance(7.0f);
    rSpot.SetAngleMax(0.6f);
    rSpot.SetAmbientIntensity(0.0f);
    rSpot.SetDiffuseIntensity(1.2f);
    rSpot.SetSpecIntensity(0.0f);
    rSpot.SetCastsShadow(true);
    pSpot->SetVisibleOnStart(true);
    house.AddGameObject(*pSpot);
}

bool AddHouseRooms(xCGameLevel& house)
{
    xCTVector<xCGameObject*> vpRoomBoxes;
    for (xCGameObject* pObject : house.GetGameObjects())
        for (char const* szName : c_aszRoomBoxes)
            if (pObject->GetGoName() == xCTStr<char>(szName))
                vpRoomBoxes.AddCopy(pObject);
    house.RemoveGameObjects(vpRoomBoxes);
    for (xCGameObject* pObject : vpRoomBoxes)
        delete pObject;
    for (xSHouseBox const& rBox : c_aoBoxes)
        house.AddGameObject(*NewHouseBox(rBox));
    xCBasicDetourMultiTileNavMeshGo* const pNav = NewHouseNavMesh();
    if (!pNav)
        return false;
    house.AddGameObject(*pNav);
    return true;
}

void AddHouseRoomEntries(xCDemoDataTree& tree)
{
    for (xSHouseMaterial const& rMaterial : c_aoMaterials)
        tree.AddEntry(c_szMaterials, rMaterial.m_szPath);
}

bool WriteHouseRoomMaterials(xCDemoDataTree& tree)
{
    for (xSHouseMaterial const& rSurface : c_aoMaterials)
    {
        xCMaterial oMaterial;
        oMaterial.SetShaderRef(Ref(c_szShaders, "u_Diffuse.px.xt"));
        oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
        oMaterial.SetFaceCulling(xSFaceCulling::eBack);
        oMaterial.GrabParams().AddParamVec4(xCGfxId("u_color"))->SetValue(
            xCVec4(rSurface.m_v3Albedo.m_fX, rSurface.m_v3Albedo.m_fY, rSurface.m_v3Albedo.m_fZ, 1.0f));
        oMaterial.GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(
            xCTexture::Request(Ref(c_szTextures, rSurface.m_szTexture), xCRscRequest::Default));
        if (!tree.WriteText(c_szMaterials, rSurface.m_szPath, oMaterial) ||
            !tree.WriteCooked(c_szMaterials, rSurface.m_szPath, *xTGetMetaClassOf<xCMaterial>(), oMaterial))
        {
            xLog(xSLogLevel::Error, c_szTag, "cannot write the material %s", rSurface.m_szPath);
            return false;
        }
    }
    return true;
}
} // namespace xDemoData
