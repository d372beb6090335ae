// The editor icons of the game's classes: pictures of the editor's icon folder.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

namespace xIcons
{
inline constexpr xCTStr<char> KmGame = "Editor/Icon/icon_km_game.png"_xs;
inline constexpr xCTStr<char> KmLevel = "Editor/Icon/icon_km_level_32.png"_xs;
inline constexpr xCTStr<char> KmHero = "Editor/Icon/icon_km_hero.png"_xs;
inline constexpr xCTStr<char> KmHeroAnimProba = "Editor/Icon/icon_km_hero_anim_proba.png"_xs;
inline constexpr xCTStr<char> KmHeroMove = "Editor/Icon/icon_km_hero_move.png"_xs;
inline constexpr xCTStr<char> KmMashCine = "Editor/Icon/icon_km_mash_cine.png"_xs;
inline constexpr xCTStr<char> KmJournal = "Editor/Icon/icon_km_journal.png"_xs;
inline constexpr xCTStr<char> KmPanel = "Editor/Icon/icon_km_panel.png"_xs;
inline constexpr xCTStr<char> KmGirl = "Editor/Icon/icon_km_girl.png"_xs;
inline constexpr xCTStr<char> KmSpawn = "Editor/Icon/icon_km_spawn.png"_xs;
inline constexpr xCTStr<char> KmDarkZone = "Editor/Icon/icon_km_dark.png"_xs;
inline constexpr xCTStr<char> KmDarkZoneYellow = "Editor/Icon/icon_km_dark_yellow.png"_xs;
inline constexpr xCTStr<char> KmDarkZoneOrange = "Editor/Icon/icon_km_dark_orange.png"_xs;
inline constexpr xCTStr<char> KmDarkZoneRed = "Editor/Icon/icon_km_dark_red.png"_xs;
inline constexpr xCTStr<char> KmLightZone = "Editor/Icon/icon_km_white.png"_xs;
inline constexpr xCTStr<char> KmActionZone = "Editor/Icon/icon_km_actionzone.png"_xs;
inline constexpr xCTStr<char> KmGroundZone = "Editor/Icon/icon_km_ground.png"_xs;
inline constexpr xCTStr<char> KmGhost = "Editor/Icon/icon_km_ghost.png"_xs;
inline constexpr xCTStr<char> KmDoor = "Editor/Icon/icon_km_door.png"_xs;
inline constexpr xCTStr<char> KmMesh = "Editor/Icon/icon_km_mesh.png"_xs;
inline constexpr xCTStr<char> KmCamera = "Editor/Icon/icon_km_camera.png"_xs;
inline constexpr xCTStr<char> KmFMod = "Editor/Icon/icon_km_fmod_32.png"_xs;
inline constexpr xCTStr<char> KmSave = "Editor/Icon/icon_km_chair.png"_xs;
inline constexpr xCTStr<char> KmHint = "Editor/Icon/icon_km_hint.png"_xs;
inline constexpr xCTStr<char> KmSanity = "Editor/Icon/icon_km_sanity_32.png"_xs;
inline constexpr xCTStr<char> KmMatch = "Editor/Icon/icon_km_match_32.png"_xs;
inline constexpr xCTStr<char> KmCar = "Editor/Icon/icon_km_car.png"_xs;
inline constexpr xCTStr<char> KmInventory = "Editor/Icon/icon_km_inventory.png"_xs;
inline constexpr xCTStr<char> KmCollectible = "Editor/Icon/icon_km_collectible_32.png"_xs;
inline constexpr xCTStr<char> KmPostFx = "Editor/Icon/icon_km_postfx.png"_xs;
inline constexpr xCTStr<char> KmOccluder = "Editor/Icon/icon_km_occluder.png"_xs;
} // namespace xIcons
