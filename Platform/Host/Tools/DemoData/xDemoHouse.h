// The demo house's structure (xDemoHouseRooms.cpp, xDemoHouseDoors.cpp,
// xDemoHouseObjects.cpp): its rooms, corridor and their colliders, the
// navigation mesh over every floor, the two doors with their settings and
// animations, the inventory and the objects of the second room.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

#include <initializer_list>

class xCDemoDataTree;
class xCGameLevel;
class xCKmHeroGo;
class xCVec4;

namespace xDemoData
{
// Layout, metres, y up. The first room is the room's box (inside x and z in
// [-4, 4], walls 3 m high); a doorway in its right wall at z in [-0.6, 0.6],
// 2.2 m high, leads to the second room (x in [4.4, 12.8]), whose right wall
// opens at z in [-1, 1] onto the corridor (to x = 21); a doorway of the same
// size at x = 20.9 leads into the far room (x in [21.0, 29.4]).
inline constexpr float c_fHouseDoorwayHalfWidth = 0.6f;
inline constexpr float c_fHouseDoorwayHeight = 2.2f;
inline constexpr float c_fHouseFirstDoorX = 4.1f;
inline constexpr float c_fHouseKeyDoorX = 20.9f;
inline constexpr float c_fHouseCorridorHalfWidth = 1.0f;
// The second room's table, a block from its foot to its top.
inline xCVec3 const c_v3HouseTableMin{7.4f, 0.0f, -2.6f};
inline xCVec3 const c_v3HouseTableMax{8.6f, 0.75f, -1.9f};
// The flag of the navigation mesh's walkable polygons.
inline constexpr xUInt8 c_u8HouseWalkable = 0x01;

// Saves below "_EdSaves/" that start the house with the hero elsewhere
// ("-kmsave=NAME"): in the dark corridor and at the far room's doorway,
// facing on (+X), and in the lit second room facing the table's side.
struct xSHouseStart
{
    char const* m_szSave;
    xCVec3 m_v3Pos;
    float m_fYaw;
};
inline constexpr char c_szHouseCorridorSave[] = "HouseCorridor.xb";
inline constexpr char c_szHouseFarRoomSave[] = "HouseFarRoom.xb";
inline constexpr char c_szHouseTableSave[] = "HouseTable.xb";
inline xSHouseStart const c_aoHouseStarts[] = {
    {c_szHouseCorridorSave, {15.0f, 0.0f, 0.0f}, 1.5707963f},
    {c_szHouseFarRoomSave, {22.2f, 0.0f, 0.0f}, 1.5707963f},
    {c_szHouseTableSave, {7.0f, 0.0f, 1.0f}, 3.1415927f},
};
// The second room's lamp that casts shadows: above and right of the table,
// its light falling to the left of it, where the table's shadow lies on the
// floor (x from 6.5 to 7.4 m beside the table's side at z = -2.25).
inline xCVec3 const c_v3HouseTableLampPos{10.0f, 2.9f, -2.25f};
inline xCVec3 const c_v3HouseTableLampAim{6.5f, 0.0f, -2.25f};

// Names the objects of the house go by.
inline constexpr char c_szHouseDoor[] = "Door";
inline constexpr char c_szHouseKeyDoor[] = "KeyDoor";
inline constexpr char c_szHouseDoorSettings[] = "DoorSettings";
inline constexpr char c_szHouseNavMesh[] = "HouseNavMesh";
inline constexpr char c_szHouseInventory[] = "Inventory";
inline constexpr char c_szHouseMatches[] = "Matches";
inline constexpr char c_szHouseKey[] = "Key";
// The matches' icon (archive "Textures"): its box colour and its strip's;
// the count's label is white over it.
inline constexpr char c_szHouseMatchesIcon[] = "House/MatchesIcon.png";
inline constexpr xUInt8 c_au8HouseMatchesIconRgb[3] = {92, 48, 22};
inline constexpr xUInt8 c_au8HouseMatchesIconStripRgb[3] = {150, 40, 30};
// The key's icon and the pictograms a door and a pick-up show (archive
// "Textures"): drawn shapes on a clear ground, the key in brass, the
// pictograms white.
inline constexpr char c_szHouseKeyIcon[] = "House/KeyIcon.png";
inline constexpr xUInt8 c_au8HouseKeyIconRgb[3] = {196, 156, 64};
inline constexpr char c_szHouseDoorPicture[] = "House/DoorPicture.png";
inline constexpr char c_szHousePickupPicture[] = "House/PickupPicture.png";
// The touch play's on-screen stick circle, in the archive "Gui".
inline constexpr char c_szHouseStickCircle[] = "Menu/VirtualStickCircle.png";
// The house's sentences, in the archive "Textes".
inline constexpr char c_szHouseTexts[] = "House~MNU.xls";
// The cinematic the hero's death plays before the game-over screen.
inline constexpr char c_szHouseHeroDeath[] = "HeroDeath";
inline constexpr float c_fHouseHeroDeathSeconds = 1.5f;
// The house level's short id, by which its objects are named in saves, and
// the store of their saved states.
inline constexpr char c_szHouseShortId[] = "House";
inline constexpr char c_szHouseProgressStore[] = "HouseProgress";

// The hero's death cinematic, placed in the house and named by the hero.
void AddHeroDeath(xCGameLevel& house, xCKmHeroGo& hero);
// The store of the house's saved states, once every object is placed.
void AddHouseProgressStore(xCGameLevel& house);

// Entries and resources of the house's own: the materials of its new
// surfaces; the skinned shader of the door leaves, their materials, the leaf
// geometry and the flap and hero animations of the doors.
void AddHouseRoomEntries(xCDemoDataTree& tree);
bool WriteHouseRoomMaterials(xCDemoDataTree& tree);
void AddHouseDoorEntries(xCDemoDataTree& tree);
bool WriteHouseDoorResources(xCDemoDataTree& tree);
// A cooked geometry of one box (the faceted unit box, each vertex placed at
// (p + before) * scale + after) whose every vertex is on the skin bone of a
// skeleton of the first bone and its children, all at the root in the bind
// pose (xDemoApparition.cpp; the door leaves and the apparition's bodies).
bool WriteRigidSkinnedBox(xCDemoDataTree& tree, char const* folder, char const* path, char const* material,
                          std::initializer_list<char const*> bones, char const* skinBone, xCVec3 const& before,
                          xCVec3 const& scale, xCVec3 const& after);
// One box of a skinned geometry, from its minimum to its maximum corner in
// the bind pose, its every vertex on one bone.
struct xSSkinnedBox
{
    char const* m_szMaterial;
    char const* m_szBone;
    xCVec3 m_v3Min, m_v3Max;
};
// A cooked geometry of one mesh per box on a skeleton of the first bone and
// its children, all at the root in the bind pose (xDemoApparition.cpp).
bool WriteSkinnedBoxes(xCDemoDataTree& tree, char const* folder, char const* path,
                       std::initializer_list<char const*> bones, std::initializer_list<xSSkinnedBox> boxes);
// An opaque material of one colour over the white texture, drawn by the
// skinned shader or the diffuse one (archive "Materials").
bool WriteColourMaterial(xCDemoDataTree& tree, char const* path, bool skinned, xCVec4 const& colour);
// The texts of the house's objects and the hero's clips for them.
void AddHouseObjectEntries(xCDemoDataTree& tree);
bool WriteHouseObjectResources(xCDemoDataTree& tree);

// Replaces the room's six boxes in the level by the house's boxes (the room's
// first room unchanged in look, with the doorway), every wall and floor
// colliding, and adds the navigation mesh, its tiles built here.
bool AddHouseRooms(xCGameLevel& house);
// The second room's lamp and its table lamp, which casts shadows; added
// after every other light of the house.
void AddSecondRoomLamps(xCGameLevel& house);
// The door settings, the hinged door (closed, no condition) and the key door.
void AddHouseDoors(xCGameLevel& house);
// The inventory and its items, the hero's matches item, the second room's
// table with its matches pick-up, the note and the chair, and the touch
// play's mark, spawn point, clickable zone, ground and effect zones.
void AddHouseObjects(xCGameLevel& house, xCKmHeroGo& hero);
} // namespace xDemoData
