// The editor icon names that reflected classes and members give themselves:
// each the path of a PNG picture under "Editor/Icon/". Meta items keep no icon
// text on this platform, so these only name the pictures.
#pragma once

#include "Common/Kernel/Strings/xStr.h"

namespace xIcons
{
// Each constant holds the whole path, folder and extension included. The file names follow no
// single pattern: the size may come first, last or not at all, and words are joined by hyphens,
// underscores or capitals. So a path can't be built from a constant's name and has to be copied
// from the real file. Being inline constexpr, a constant is one object for the whole program and
// is set before any start-up code runs, so static registration code can use it.
inline constexpr xCTStr<char> Help = "Editor/Icon/icon_help_16.png"_xs;
inline constexpr xCTStr<char> BoneFollow = "Editor/Icon/bone-follow-16.png"_xs;
inline constexpr xCTStr<char> Test = "Editor/Icon/16-test.png"_xs;
inline constexpr xCTStr<char> WorkInProgress = "Editor/Icon/16-work-in-progress.png"_xs;
// The three tool pictures carry no size and keep their capitals, so the spelling must match the
// file exactly where file names are case-sensitive.
inline constexpr xCTStr<char> ToolMove = "Editor/Icon/ToolMove.png"_xs;
inline constexpr xCTStr<char> ToolRotate = "Editor/Icon/ToolRotate.png"_xs;
inline constexpr xCTStr<char> ToolScale = "Editor/Icon/ToolScale.png"_xs;
inline constexpr xCTStr<char> Position = "Editor/Icon/16-position.png"_xs;
inline constexpr xCTStr<char> Health = "Editor/Icon/16-health.png"_xs;
inline constexpr xCTStr<char> Light = "Editor/Icon/16-light.png"_xs;
inline constexpr xCTStr<char> OmniLight = "Editor/Icon/icon_omnilight.png"_xs;
inline constexpr xCTStr<char> SpotLight = "Editor/Icon/16-spot-light.png"_xs;
inline constexpr xCTStr<char> DirLight = "Editor/Icon/16-dir-light.png"_xs;
inline constexpr xCTStr<char> Fx = "Editor/Icon/16-fx.png"_xs;
// Not a variant spelling of Fx: the two lead to different files, so swapping one name for the
// other changes the picture.
inline constexpr xCTStr<char> VFx = "Editor/Icon/icon_vfx.png"_xs;
// Sound and Speaker both lead to speaker pictures, but to separate files: this one to
// speaker-yellow.png, Speaker to 16-speaker.png. Replacing one picture leaves the other as it was.
inline constexpr xCTStr<char> Sound = "Editor/Icon/speaker-yellow.png"_xs;
inline constexpr xCTStr<char> Microphone = "Editor/Icon/16-microphone.png"_xs;
inline constexpr xCTStr<char> Speaker = "Editor/Icon/16-speaker.png"_xs;
inline constexpr xCTStr<char> Music = "Editor/Icon/16-music.png"_xs;
inline constexpr xCTStr<char> PathFinding = "Editor/Icon/16-path-finding.png"_xs;
// Sync, SyncOn and SyncOff are three files, so the plain icon does not follow a change made to
// either of the other two.
inline constexpr xCTStr<char> Sync = "Editor/Icon/16-sync.png"_xs;
inline constexpr xCTStr<char> SyncOn = "Editor/Icon/16-sync-on.png"_xs;
inline constexpr xCTStr<char> SyncOff = "Editor/Icon/16-sync-off.png"_xs;
inline constexpr xCTStr<char> Clock = "Editor/Icon/icon_clock.png"_xs;
inline constexpr xCTStr<char> Lightning = "Editor/Icon/icon_lightning.png"_xs;
// Show, further down, has the same path. A new picture in this file changes both, while editing
// only one of the two constants splits them.
inline constexpr xCTStr<char> Eye = "Editor/Icon/16-eye-opened.png"_xs;
// The file name ends in 32, as those of Enable and Disable do, while many others here carry 16.
// The number is just part of the name; nothing in this header reads a size from it.
inline constexpr xCTStr<char> Radar = "Editor/Icon/icon_radar_32.png"_xs;
inline constexpr xCTStr<char> Component = "Editor/Icon/16-component.png"_xs;
// The picture is named after an archive file, so a search for "class" among the pictures won't
// find it. Field below is similar: its picture is uiDefaultIcon.png.
inline constexpr xCTStr<char> Class = "Editor/Icon/16-file-archive.png"_xs;
inline constexpr xCTStr<char> Field = "Editor/Icon/uiDefaultIcon.png"_xs;
// Actor and Character hold equal text, so code that has only the path can't tell which of the two
// was meant. To give actors a picture of their own, change this path and leave the PNG alone, as
// Character uses it too.
inline constexpr xCTStr<char> Actor = "Editor/Icon/16-character.png"_xs;
inline constexpr xCTStr<char> Character = "Editor/Icon/16-character.png"_xs;
inline constexpr xCTStr<char> Options = "Editor/Icon/16-options.png"_xs;
inline constexpr xCTStr<char> Resource = "Editor/Icon/16-resource.png"_xs;
inline constexpr xCTStr<char> Geometry = "Editor/Icon/16-geometry.png"_xs;
inline constexpr xCTStr<char> ColGeometry = "Editor/Icon/16-col-geometry.png"_xs;
inline constexpr xCTStr<char> ColMesh = "Editor/Icon/icon_colmesh.png"_xs;
inline constexpr xCTStr<char> Beacon = "Editor/Icon/16-beacon.png"_xs;
inline constexpr xCTStr<char> Animation = "Editor/Icon/16-animation.png"_xs;
inline constexpr xCTStr<char> AnimSet = "Editor/Icon/16-anim-set.png"_xs;
inline constexpr xCTStr<char> Texture = "Editor/Icon/16-texture.png"_xs;
inline constexpr xCTStr<char> Gear = "Editor/Icon/16-gear.png"_xs;
inline constexpr xCTStr<char> Material = "Editor/Icon/16-material.png"_xs;
inline constexpr xCTStr<char> ShaderGraph = "Editor/Icon/16-shader-graph.png"_xs;
// Differs from Material by one letter in both the constant and the file name. Both names compile,
// so a slip between them shows only as the wrong picture.
inline constexpr xCTStr<char> Materials = "Editor/Icon/16-materials.png"_xs;
// Text and TextWithBox use the file-page pictures, the second with "-box" added. Document is
// separate and has a file of its own, 16-document.png.
inline constexpr xCTStr<char> Text = "Editor/Icon/16-file-page.png"_xs;
inline constexpr xCTStr<char> Script = "Editor/Icon/16-script.png"_xs;
inline constexpr xCTStr<char> Font = "Editor/Icon/16-font.png"_xs;
inline constexpr xCTStr<char> TextWithBox = "Editor/Icon/16-file-page-box.png"_xs;
inline constexpr xCTStr<char> Level = "Editor/Icon/icon_level_16.png"_xs;
inline constexpr xCTStr<char> Prefab = "Editor/Icon/16-prefab.png"_xs;
// Here the file is camera-go.png, with no size, whereas CameraBox follows the form with 16 in
// front.
inline constexpr xCTStr<char> Camera = "Editor/Icon/camera-go.png"_xs;
inline constexpr xCTStr<char> CameraBox = "Editor/Icon/16-camera-box.png"_xs;
inline constexpr xCTStr<char> Particle = "Editor/Icon/particle-16.png"_xs;
inline constexpr xCTStr<char> LensFlare = "Editor/Icon/16-lens-flare.png"_xs;
inline constexpr xCTStr<char> Decal = "Editor/Icon/16-decal.png"_xs;
inline constexpr xCTStr<char> Cinematic = "Editor/Icon/16-cinematic.png"_xs;
inline constexpr xCTStr<char> Animatic = "Editor/Icon/16-animatic.png"_xs;
inline constexpr xCTStr<char> Video = "Editor/Icon/16-video.png"_xs;
inline constexpr xCTStr<char> Info = "Editor/Icon/16-info.png"_xs;
inline constexpr xCTStr<char> Warning = "Editor/Icon/16-warning.png"_xs;
inline constexpr xCTStr<char> JoyStick = "Editor/Icon/16-joy-stick.png"_xs;
// The file is 16-pad.png, without the "joy" that the JoyStick file name keeps.
inline constexpr xCTStr<char> JoyPad = "Editor/Icon/16-pad.png"_xs;
inline constexpr xCTStr<char> Project = "Editor/Icon/16-project.png"_xs;
inline constexpr xCTStr<char> Folder = "Editor/Icon/16-folder.png"_xs;
inline constexpr xCTStr<char> Achievement = "Editor/Icon/16-achievement.png"_xs;
inline constexpr xCTStr<char> Screen = "Editor/Icon/16-screen.png"_xs;
inline constexpr xCTStr<char> Cook = "Editor/Icon/16-cook.png"_xs;
inline constexpr xCTStr<char> Enable = "Editor/Icon/icon_power_green_32.png"_xs;
inline constexpr xCTStr<char> Disable = "Editor/Icon/icon_power_red_32.png"_xs;
// Show reuses the opened-eye picture of Eye, but Hide has its own file rather than a closed-eye
// partner of it.
inline constexpr xCTStr<char> Show = "Editor/Icon/16-eye-opened.png"_xs;
inline constexpr xCTStr<char> Hide = "Editor/Icon/16-hide.png"_xs;
// Play and UiPlay are different pictures: this one is a right arrow, UiPlay is 16-ui-play.png.
inline constexpr xCTStr<char> Play = "Editor/Icon/16-arrow-right.png"_xs;
inline constexpr xCTStr<char> Stop = "Editor/Icon/16-stop.png"_xs;
inline constexpr xCTStr<char> DisplayLayer = "Editor/Icon/16-display-layer.png"_xs;
inline constexpr xCTStr<char> Refresh = "Editor/Icon/16-refresh.png"_xs;
inline constexpr xCTStr<char> Document = "Editor/Icon/16-document.png"_xs;
// From here to UiSort the names do follow a rule: "16-ui-" and then the rest of the constant's
// name in lower case, split by hyphens. UiSaveAs, for example, gives 16-ui-save-as.png.
inline constexpr xCTStr<char> UiOpen = "Editor/Icon/16-ui-open.png"_xs;
inline constexpr xCTStr<char> UiEdit = "Editor/Icon/16-ui-edit.png"_xs;
inline constexpr xCTStr<char> UiSave = "Editor/Icon/16-ui-save.png"_xs;
inline constexpr xCTStr<char> UiSaveAs = "Editor/Icon/16-ui-save-as.png"_xs;
inline constexpr xCTStr<char> UiPlay = "Editor/Icon/16-ui-play.png"_xs;
inline constexpr xCTStr<char> UiDuplicate = "Editor/Icon/16-ui-duplicate.png"_xs;
inline constexpr xCTStr<char> UiCopy = "Editor/Icon/16-ui-copy.png"_xs;
inline constexpr xCTStr<char> UiPaste = "Editor/Icon/16-ui-paste.png"_xs;
inline constexpr xCTStr<char> UiDelete = "Editor/Icon/16-ui-delete.png"_xs;
inline constexpr xCTStr<char> UiAdd = "Editor/Icon/16-ui-add.png"_xs;
inline constexpr xCTStr<char> UiUp = "Editor/Icon/16-ui-up.png"_xs;
inline constexpr xCTStr<char> UiDown = "Editor/Icon/16-ui-down.png"_xs;
inline constexpr xCTStr<char> UiTop = "Editor/Icon/16-ui-top.png"_xs;
inline constexpr xCTStr<char> UiBottom = "Editor/Icon/16-ui-bottom.png"_xs;
inline constexpr xCTStr<char> UiClear = "Editor/Icon/16-ui-clear.png"_xs;
inline constexpr xCTStr<char> UiSort = "Editor/Icon/16-ui-sort.png"_xs;
// The exception among the Ui names: its file is icon_center_on_selection.png, so the rule of the
// group above does not lead to it.
inline constexpr xCTStr<char> UiZoom = "Editor/Icon/icon_center_on_selection.png"_xs;
} // namespace xIcons
