// The demo data: a lit room of eight objects with its textures, materials,
// box geometry and collision mesh, the shaders it draws with, the default
// font, the engine's settings and the new-game save, written through the
// engine's own savers into an expansion image folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

class xC2dElementDesc;
class xCDemoDataTree;
class xCGameLevel;
class xCGameObject;
class xCKmHeroGo;
class xSTriangleMesh;

namespace xDemoData
{
// Archive and entry names the data and its tests share.
inline constexpr char c_szResourceFolder[] = "KMoorResources";
inline constexpr char c_szLevels[] = "Levels";
inline constexpr char c_szRoomLevel[] = "Demo/Room.level.xt";
// The house: the room with the hero and his camera; the new game starts in it.
inline constexpr char c_szHouseLevel[] = "Demo/House.level.xt";
inline constexpr char c_szHeroBody[] = "Hero/Body.xgeo";
inline constexpr char c_szPreloadLevel[] = "Final/Game_PreloadDef.level.xt";
// The layout the saves manager shows while it saves.
inline constexpr char c_szSaveIconLevel[] = "Hud/ScSave.level.xt";
inline constexpr char c_szShaders[] = "shaders";
inline constexpr char c_szTextures[] = "Textures";
inline constexpr char c_szWhite[] = "Room/White.png";
inline constexpr char c_szChecker[] = "Room/Checker.png";
inline constexpr char c_szMeshes[] = "Meshes";
inline constexpr char c_szBox[] = "Room/Box.xgeo";
inline constexpr char c_szBoxCollision[] = "Room/Box.col";
inline constexpr char c_szMaterials[] = "Materials";
inline constexpr char c_szUi[] = "ui";
inline constexpr char c_szFont[] = "SystemFont.fnt";
inline constexpr char c_szFontPage[] = "SystemFont_0.png";
inline constexpr char c_szUiSkin[] = "UI.png";
inline constexpr char c_szSaveFolder[] = "_EdSaves/";
// The story (xDemoStory.cpp): a level whose cinematic shows a text and offers
// a skip to the room on touch editions, its skip screen and its new-game save.
inline constexpr char c_szStoryLevel[] = "Story/Story.level.xt";
inline constexpr char c_szStorySkipLevel[] = "Hud/ScSkip.level.xt";
inline constexpr char c_szNewStoryGame[] = "NewStory.xb";
inline constexpr char c_szStoryTextFile[] = "Menus~MNU.xls";
inline constexpr char c_szStoryTextId[] = "GEN_PadLost_PC";
// The skip button: a square of the layout's top right, in the desktop's fractions.
inline constexpr float c_fStorySkipLeft = 0.8f;
inline constexpr float c_fStorySkipTop = 0.05f;
inline constexpr float c_fStorySkipSize = 0.15f;
inline constexpr unsigned char c_au8StorySkipRgb[3] = {255, 0, 255};
// The story's text, dark over the empty level's white clear, in the bottom band.
inline constexpr unsigned char c_au8StoryTextRgb[3] = {20, 20, 120};
// The story's 2-D text and picture, at the top left above the text's band
// (references and pivots top left, positions in the desktop's fractions):
// a line of dark red, and a 32-texel picture shown at twice its size, an
// orange field around a teal square in a dark frame.
inline constexpr char c_szStory2dText[] = "The house is waiting";
inline constexpr float c_fStory2dTextLeft = 0.25f;
inline constexpr float c_fStory2dTextTop = 0.08f;
inline constexpr unsigned char c_au8Story2dTextRgb[3] = {170, 20, 20};
inline constexpr char c_szStoryPicture[] = "Story/Picture.png";
inline constexpr unsigned c_uStoryPictureTexels = 32;
inline constexpr float c_fStoryPictureZoom = 2.0f;
inline constexpr float c_fStoryPictureLeft = 0.05f;
inline constexpr float c_fStoryPictureTop = 0.06f;
inline constexpr unsigned char c_au8StoryPictureFieldRgb[3] = {240, 140, 20};
inline constexpr unsigned char c_au8StoryPictureCentreRgb[3] = {20, 150, 150};
inline constexpr unsigned char c_au8StoryPictureFrameRgb[3] = {50, 30, 10};
void AddStoryEntries(xCDemoDataTree& tree);
bool WriteStory(xCDemoDataTree& tree);
// The particle samples: the default particle material and its texture.
inline constexpr char c_szSamples[] = "samples";
inline constexpr char c_szParticleMaterial[] = "Materials/default_particle.mat.xt";
inline constexpr char c_szParticleTexture[] = "Textures/default_particle.png";
inline constexpr char c_szLensMaterial[] = "Lens1.mat.xt";
inline constexpr char c_szLensTexture[] = "Textures/Lens1.png";
// The new game's save (the house) and the room's own, which "-kmsave=Room.xb"
// starts straight away.
inline constexpr char c_szNewGame[] = "NewGame.xb";
inline constexpr char c_szRoomSave[] = "Room.xb";

// The expansion image the launcher's package mounts (main, version 1).
inline constexpr char c_szPackage[] = "com.KestrelMoor.KestrelMoor";
inline constexpr int c_iVersionCode = 1;
inline constexpr char c_szImageName[] = "main.1.com.KestrelMoor.KestrelMoor.obb";

// Writes out/assets (the package's assets: nothing is needed there) and
// out/obb/<image>/ holding the image record and the resource root. From the
// source folder, when given, the pixel-shader template goes into the shaders
// and the node files ("*.shnode") into "ShaderNodes/", as data. False, with
// the reason logged, when anything fails.
bool WriteAll(std::string const& out, std::string const& sourceFolder);

// The room's materials in the archive "Materials", one per box.
std::vector<std::string> GetMaterialPaths();

// The pieces, into a tree whose entries are scanned.
void AddEntries(xCDemoDataTree& tree, bool withTemplate);
bool WriteSettings(xCDemoDataTree& tree);
bool WriteShaders(xCDemoDataTree& tree, std::string const& shaderTemplate);
bool WriteShaderNodes(xCDemoDataTree& tree, std::vector<std::string> const& nodeFiles);
bool WriteTextures(xCDemoDataTree& tree);
bool WriteMaterials(xCDemoDataTree& tree);
bool WriteMeshes(xCDemoDataTree& tree);
bool WriteLevels(xCDemoDataTree& tree);
// The room's boxes, lamp, halo, decal, dust and start effect (not its camera).
void AddRoomObjects(xCGameLevel& level);
// The level as its text file and as the cooked game stream of its binary form.
// shortId: the level's short id, by which saves name its objects (none by default).
bool WriteLevelFile(xCDemoDataTree& tree, char const* path, xCGameLevel& level, char const* shortId = nullptr);
void BuildFacetedBox(xSTriangleMesh& mesh);
// The house (xDemoHouse.cpp): its level, the hero's skinned body, its save.
void AddHouseEntries(xCDemoDataTree& tree);
bool WriteHouse(xCDemoDataTree& tree);
// The cameras, journal and letters (xDemoJournal.cpp): the journal's page
// layout, the camera-noise settings the house's camera names, and the objects
// they add to the house (its letters, journal, details camera and hint).
inline constexpr char c_szJournalLevel[] = "Hud/ScJournalMain.level.xt";
inline constexpr char c_szCameraSettings[] = "CameraSettings";
void AddJournalEntries(xCDemoDataTree& tree);
bool AddJournalDemo(xCDemoDataTree& tree, xCGameLevel& house);
bool WriteFont(xCDemoDataTree& tree);
bool WriteUiSkin(xCDemoDataTree& tree);
// The game object's post-effect materials and shaders, its language file and texts.
void AddGameEntries(xCDemoDataTree& tree);
bool WriteGameData(xCDemoDataTree& tree);

// The window skin "ui"/"UI.png": frames 43 texels apart (k = 0 to 4), each
// with a flat colour for its corners, its edges and its middle (6-texel
// borders), and the two check-box cells at (0, 301) and (25, 301), 25
// texels square; everything else a dark grey. Colours are opaque RGB.
inline constexpr unsigned c_uUiSkinWidth = 196;
inline constexpr unsigned c_uUiSkinHeight = 326;
inline constexpr unsigned char c_au8UiSkinFrames[5][3][3] = {
    // corner, edge, middle
    {{255, 0, 0}, {0, 0, 255}, {255, 255, 0}},
    {{128, 0, 0}, {0, 0, 128}, {128, 128, 0}},
    {{255, 0, 255}, {0, 255, 255}, {0, 255, 0}},
    {{128, 0, 128}, {0, 128, 128}, {0, 128, 0}},
    {{255, 128, 0}, {0, 128, 255}, {255, 255, 255}},
};
inline constexpr unsigned char c_au8UiSkinCheckBoxes[2][3] = {{64, 192, 64}, {192, 64, 192}};
inline constexpr unsigned char c_au8UiSkinRest[3] = {32, 32, 32};
// The RGB of one texel of the skin.
void UiSkinTexel(unsigned x, unsigned y, unsigned char* rgb);
bool WriteRoomSave(xCDemoDataTree& tree);
// The outline pass's light volumes (xDemoPostFx.cpp): a unit sphere and a
// cone of length c_fSpotVolumeLength along +Z with a base of radius 1.
inline constexpr char c_szPostFxArchive[] = "PostFx";
inline constexpr char c_szOmniVolume[] = "OmniLight.fbx";
inline constexpr char c_szSpotVolume[] = "SpotLight.fbx";
inline constexpr float c_fSpotVolumeLength = 2.0f;
// The highlight manager's material (also xDemoPostFx.cpp): its flat colour.
inline constexpr char c_szHighlightArchive[] = "Graphs";
inline constexpr char c_szHighlightMaterial[] = "Interface/Markers/Highlight_Default.mat.xt";
inline constexpr float c_afHighlightColor[4] = {1.0f, 0.85f, 0.3f, 0.6f};
void AddPostFxVolumeEntries(xCDemoDataTree& tree);
bool WritePostFxVolumes(xCDemoDataTree& tree);
// The vertex-colour shader and the archive "samples" (xDemoParticles.cpp).
void AddParticleEntries(xCDemoDataTree& tree);
bool WriteParticleShaders(xCDemoDataTree& tree);
bool WriteParticleSamples(xCDemoDataTree& tree);
// Where the title page, the new-game screen and the pause menu put their main
// elements (fractions of the screen) and their flat colours.
inline constexpr float c_fTitlePlayLeft = 0.05f, c_fTitlePlayTop = 0.1f, c_fTitlePlaySize = 0.3f;
inline constexpr unsigned char c_au8TitlePlayRgb[3] = {230, 200, 40};
inline constexpr float c_fMoonLeft = 0.7f, c_fMoonTop = 0.1f, c_fMoonSize = 0.2f;
inline constexpr unsigned char c_au8MoonRgb[8][3] = {{250, 20, 20},  {20, 250, 20},  {20, 20, 250},   {250, 250, 20},
                                                     {250, 20, 250}, {20, 250, 250}, {250, 130, 20}, {130, 20, 250}};
inline constexpr float c_fNewGameLeft = 0.3f, c_fNewGameTop = 0.45f, c_fNewGameWidth = 0.4f, c_fNewGameHeight = 0.15f;
inline constexpr unsigned char c_au8NewGameRgb[3] = {220, 120, 40};
inline constexpr float c_fPauseResumeLeft = 0.1f, c_fPauseResumeTop = 0.2f, c_fPauseResumeWidth = 0.35f,
                       c_fPauseResumeHeight = 0.2f, c_fPauseQuitLeft = 0.1f, c_fPauseQuitTop = 0.6f;
inline constexpr unsigned char c_au8PauseRgb[3] = {40, 220, 160};
inline constexpr unsigned char c_au8PauseQuitRgb[3] = {200, 40, 90};
// The splash logos, the boot's and the boxes' layouts and the menu sound project (xDemoMenus.cpp).
void AddMenuEntries(xCDemoDataTree& tree);
bool WriteMenus(xCDemoDataTree& tree);
// The house's autosave on the game's switch -kmautosave (xDemoMenus.cpp): a
// timer asks the scene for a save that long after the start, so that a run
// shows the save icon and a next one can continue from the save.
inline constexpr char c_szHouseAutoSaveSwitch[] = "-kmautosave";
inline constexpr float c_fHouseAutoSaveSeconds = 2.0f;
void AddAutoSaveSwitch(xCGameLevel& house);
// The credits, bonus, picture and help screens' layouts (xDemoMainMenu.cpp), written with the menus.
void AddExtrasEntries(xCDemoDataTree& tree);
bool WriteExtras(xCDemoDataTree& tree);
// The reading panels', the collection's and the licence viewer's layouts and text (xDemoPanels.cpp).
void AddPanelEntries(xCDemoDataTree& tree);
bool WritePanels(xCDemoDataTree& tree);
// The collectible level the collection reads, and the sets it holds (the
// house's letters are the main story's set, so that a letter found there is
// found in the collection).
inline constexpr char c_szCollectibleLevel[] = "Final/Collectible_Common.level.xt";
inline constexpr char c_szMainStorySet[] = "CL_MainStory";
inline constexpr char c_szDemoLettersText[] = "Letters~SUB.xls";
// The story level's letter, a panel of three pages.
xCGameObject* NewStoryPanel();
// The game's switch -kmletter shows that letter a second after the story
// starts (level logic of the demo's own), so that a run can read its pages.
inline constexpr char c_szStoryLetterSwitch[] = "-kmletter";
// The framed panels' light sheet under their (dark) text; the text lies in (0.1, 0.2, 0.8, 0.55) of the panel.
inline constexpr unsigned char c_au8PanelSheetRgb[3] = {230, 220, 190};
// The ink of the framed panels' texts on that sheet, in the gameplay font.
inline constexpr unsigned char c_au8PanelInkRgb[3] = {40, 30, 90};
inline constexpr float c_fStoryLetterSeconds = 1.0f;
void AddStoryLetterSwitch(xCGameLevel& story);
// The lens shader and the default lens material of "samples" (xDemoLens.cpp).
void AddLensEntries(xCDemoDataTree& tree);
bool WriteLensSamples(xCDemoDataTree& tree);
// The options screens' layouts and the language labels (xDemoOptions.cpp).
inline constexpr char c_szOptionsLanguageLabels[] = "Langs~MNU.xls";
void AddOptionsEntries(xCDemoDataTree& tree);
bool WriteOptions(xCDemoDataTree& tree);
// The options screens' sentences, added to the menu text's rows where missing.
void AddOptionsSentences(std::vector<std::pair<char const*, char const*>>& rows);
// A cooked text of "Textes": identifiers and their English sentences (xDemoGameData.cpp).
bool WriteDemoLocalText(xCDemoDataTree& tree, char const* name,
                        std::vector<std::pair<char const*, char const*>> const& rows);
// The house's darkness and matches (xDemoHouseDark.cpp): the room's lamp
// dimmed, the back half of the first room dark, a corner lamp with its light
// zone near the start, the corridor and far room dark (all three zones share
// one settings object); the hero's lit animatics and the start call that
// enables his matches. False, logged, when the house lacks what it changes.
inline constexpr char c_szHouseLampName[] = "Lamp";
inline constexpr float c_fHouseLampDimming = 0.1f;
inline constexpr char c_szHouseBackDark[] = "BackDark";
inline constexpr char c_szHouseBackDarkSettings[] = "BackDarkSettings";
// The near ghost's own zone over the same back half: a dying ghost puts its
// zone out, and the room's darkness stays.
inline constexpr char c_szHouseGhostDark[] = "GhostDark";
inline constexpr float c_fHouseBackDarkFlow = -0.5f;
inline constexpr float c_afHouseCornerLamp[3] = {3.7f, 0.5f, 3.7f};
inline constexpr char c_szHouseCornerLightZone[] = "CornerLightZone";
inline constexpr float c_fHouseCornerLightRadius = 1.5f;
// The ghosts: their body, material and clips, the one 6 m ahead of the
// hero in the dark half (its light zone off at the start) and the one of the
// far room on its three marks.
inline constexpr char c_szGhostBody[] = "Ghost/Body.xgeo";
inline constexpr char c_szGhostMaterial[] = "Ghost/Pale.mat.xt";
inline constexpr float c_afGhostPaleRgb[3] = {0.85f, 0.9f, 1.0f};
// The ghosts' glow: green and blue at that alpha over the glow layer's red
// clear, added to the picture with four tenths of the covered red.
inline constexpr float c_afGhostGlowRgb[3] = {0.0f, 0.55f, 1.0f};
inline constexpr float c_fGhostGlowAlpha = 0.35f;
inline constexpr char c_szHouseNearGhost[] = "Ghost";
inline constexpr float c_afHouseNearGhost[3] = {0.0f, 0.0f, -2.5f};
inline constexpr char c_szHouseGhostLightZone[] = "GhostLightZone";
// The game's switch that has a timer turn that light zone on, this long after the start.
inline constexpr char c_szHouseGhostLightSwitch[] = "-kmghostlight";
inline constexpr float c_fHouseGhostLightSeconds = 1.0f;
// The light zone that a burning match has switched on this long after the
// near ghost begins its attack: it holds the ghost and the hero.
inline constexpr char c_szHouseHeldOffLightZone[] = "HeldOffLightZone";
inline constexpr float c_fHouseHeldOffLightRadius = 2.8f;
inline constexpr float c_fHouseHeldOffSeconds = 2.4f;
inline constexpr char c_szHouseFarGhost[] = "FarGhost";
void AddHouseDarkEntries(xCDemoDataTree& tree);
bool AddHouseDark(xCDemoDataTree& tree, xCGameLevel& house, xCKmHeroGo& hero);

// The game's fonts and the texts of the bundled layouts (xDemoFont.cpp,
// xDemoTexts.cpp): the gameplay font the layouts' buttons and labels use, the
// font of the scene's texts, both in "Gui"; each button of a layout whose
// element has a sentence shows it in the gameplay font, and a "TEXT" picture
// gets a label of that name over it (the picture renamed "TEXT_BG").
inline constexpr char c_szGameFontArchive[] = "Gui";
inline constexpr char c_szGameplayFont[] = "BaskerVille_Gameplay~MNU.fnt";
inline constexpr char c_szGameplayFontPage[] = "BaskerVille_Gameplay_0.png";
inline constexpr char c_szTextFont[] = "Pristina30.fnt";
inline constexpr char c_szTextFontPage[] = "Pristina30_0.png";
// The game fonts' cells and advance, in texels of their pages.
inline constexpr unsigned c_uGameFontCell = 16;
inline constexpr unsigned c_uGameFontAdvance = 12;
// A button's line height as a fraction of its height, at most.
inline constexpr float c_fButtonTextZoom = 0.4f;
void AddGameFontEntries(xCDemoDataTree& tree);
// The text of the layout's element added to it (and a label to the root for a "TEXT" picture).
void AddElementText(xC2dElementDesc& root, char const* layout, xC2dElementDesc& element);
// The sentences of "Textes"/"Menus~MNU.xls" the layouts' elements show, appended to rows.
void AddLayoutSentences(std::vector<std::pair<char const*, char const*>>& rows);

// The house's props (xDemoProps.cpp): its scene information (whose save the
// held-off light calls) and a game mesh whose highlight material is a flat
// colour of its own, off at the start.
inline constexpr char c_szHouseSceneInfo[] = "SceneInfo";
inline constexpr char c_szHouseHighlightMesh[] = "HighlightBox";
inline constexpr char c_szHouseHighlightMaterial[] = "House/Highlight.mat.xt";
inline constexpr float c_afHouseHighlightRgb[3] = {0.95f, 0.1f, 0.75f};
void AddHousePropEntries(xCDemoDataTree& tree);
bool AddHouseProps(xCDemoDataTree& tree, xCGameLevel& house);
// The house's apparition and her lights, the hands and the walls' occluders
// (xDemoApparition.cpp).
void AddApparitionEntries(xCDemoDataTree& tree);
bool AddApparitionDemo(xCDemoDataTree& tree, xCGameLevel& house);

} // namespace xDemoData
