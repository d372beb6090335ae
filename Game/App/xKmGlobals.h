// The game-wide globals built at load: the game's identity and shared texts,
// the label tables of its enumerations with the dark-zone colours, the
// references of the boot, legal and splash screens, of the message boxes,
// the menu screens and the preloading, the play-support globals (random
// generators, shader parameters, the save chair), and the game layer's
// start-up and shut-down functions.
#pragma once

#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Shading/xGfxId.h"

class xCFModEventProject;
class xCFont;
class xCGameStream;
class xCKmFModEventCategoryGo;
class xCKmProfile;
class xCLocalText;
class xCTexture;

inline constexpr xCTStr<char> c_sKmBackId = "BACK"_xs;
inline constexpr xCTStr<char> c_sKmSubtitlesLocalTextKind = "SUB"_xs;
inline constexpr xCTStr<char> c_sKmMenuLocalTextKind = "MNU"_xs;
inline constexpr xCTStr<char> c_sKmSanityFlowHelp =
    "Sanity modification rate\n- Positive for healing (light zones restore sanity)\n- Negative for hurting (dark zones reduce sanity)"_xs;
inline constexpr xCColor c_cKmOrange{251.0f / 255.0f, 141.0f / 255.0f, 31.0f / 255.0f, 1.0f};

// Label tables of the game's enumerations, indexed by value.
namespace xKmLabels
{
inline constexpr xCTStr<char> DoorStatus[] = {"Opened"_xs, "Closed"_xs};
// The three danger values, then no danger.
inline constexpr xCTStr<char> DarkZone[] = {"A_Detect"_xs, "B_Warn"_xs, "C_Death"_xs, "None"_xs};
inline constexpr xCTStr<char> HeroAnimatic[] = {"Idle"_xs,
                                                "Walk"_xs,
                                                "Turn left"_xs,
                                                "Turn right"_xs,
                                                "Backwalk"_xs,
                                                "Idle w. hand light"_xs,
                                                "Walk w. hand light"_xs,
                                                "Turn left w. hand light"_xs,
                                                "Turn right w. hand light"_xs,
                                                "Backwalk w. hand light"_xs,
                                                "Match scratch success"_xs,
                                                "Match scratch fail"_xs,
                                                "Match end"_xs,
                                                "Match burn end"_xs,
                                                "Game over"_xs,
                                                "Launching match"_xs};
inline constexpr xCTStr<char> Ground[] = {
    "Concrete"_xs, "ConcreteWet"_xs, "Leaf"_xs,      "LeafWet"_xs,      "Mud"_xs,      "Grass"_xs,
    "Gravel"_xs,   "Wood"_xs,        "WoodCreak"_xs, "WoodOldCreak"_xs, "Marble"_xs,   "Carpet"_xs,
    "Paper"_xs,    "Stone"_xs,       "Ground"_xs,    "WaterPuddle"_xs,  "WaterDeep"_xs};
inline constexpr xCTStr<char> GhostAnim[] = {"Appear"_xs, "Idle"_xs,  "Move"_xs,  "Attack reac"_xs, "Attack move"_xs,
                                             "Strike"_xs, "Death"_xs, "Repel"_xs, "StrikeMatch"_xs};
inline constexpr xCTStr<char> GhostState[] = {"Inactive"_xs,
                                              "Roaming"_xs,
                                              "Attacking hero from zone"_xs,
                                              "Attacking hero from trigger"_xs,
                                              "Attacking drop match"_xs,
                                              "Striking hero"_xs,
                                              "Striking drop match"_xs,
                                              "Returning"_xs,
                                              "Dying"_xs,
                                              "Dead"_xs,
                                              "Disabled"_xs};
inline constexpr xCTStr<char> GhostFeedback[] = {"None"_xs, "Attack only"_xs, "Always"_xs, "Reac and Attack"_xs};
inline constexpr xCTStr<char> GhostRoaming[] = {"Initial position"_xs, "Zone random"_xs, "Waypoints"_xs,
                                                "Stay still"_xs};
// State 0 is what old files hold before a state was set.
inline constexpr xCTStr<char> DoorState[] = {"_OldNotSet_DoNotUse"_xs, "Open"_xs,         "Closed"_xs,
                                             "Hero failing"_xs,        "Hero opening"_xs, "Hero closing"_xs,
                                             "Self failing"_xs,        "Self opening"_xs, "Self closing"_xs};
inline constexpr xCTStr<char> GirlState[] = {"Idle"_xs, "Walk"_xs};
inline constexpr xCTStr<char> GirlAnim[] = {"Appear"_xs, "Idle"_xs, "Walk"_xs, "Disappear"_xs};
inline constexpr xCTStr<char> HandsAnim[] = {"Appear"_xs, "Search"_xs, "Strike"_xs, "Disappear"_xs};
inline constexpr xCTStr<char> HandsState[] = {"Hidden"_xs, "Showing"_xs, "Searching"_xs, "Striking"_xs, "Hiding"_xs};
// The two sides of a door.
inline constexpr xCTStr<char> DoorSide[] = {"front"_xs, "back"_xs};
} // namespace xKmLabels

// The colour of a dark zone's danger value (0 to 3, the last no danger):
// yellow, orange, red, white with the flag set, light grey to black without.
// Read from the engine's colours on first use.
xCColor const& xKmGetDarkZoneColor(unsigned danger, bool flag);

// Boot pictures, legal and splash screens, the gameplay font.
extern xCTGlobalResourceRef<xCTexture> g_rrHollinSplashTexture;
extern xCTGlobalResourceRef<xCTexture> g_rrQuillmarkSplashTexture;
extern xCTGlobalResourceRef<xCTexture> g_rrChinaSplashTexture;
extern xCTGlobalResourceRef<xCTexture> g_rrChinaWarningTexture;
extern xCTGlobalResourceRef<xCTexture> g_rrFernwickSplashTexture;
extern xCTGlobalResourceRef<xCGameStream> g_rrHollinLegalSplashDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrQuillmarkLegalSplashDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrChinaLegalSplashDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrFernwickLegalSplashDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrHeadphonesSplashDesc;
extern xCTGlobalResourceRef<xCFont> g_rrFontBaskerville_Gameplay;

// Message boxes and the new-or-continue screen.
namespace xKmBoxIds
{
inline constexpr xCTStr<char> Ok = "OK"_xs;
inline constexpr xCTStr<char> Text = "TEXT"_xs;
inline constexpr xCTStr<char> Yes = "YES"_xs;
inline constexpr xCTStr<char> No = "NO"_xs;
inline constexpr xCTStr<char> Never = "NEVER"_xs;
inline constexpr xCTStr<char> Later = "LATER"_xs;
inline constexpr xCTStr<char> NewGame = "NEW_GAME"_xs;
inline constexpr xCTStr<char> ContinueGame = "CONTINUE_GAME"_xs;
} // namespace xKmBoxIds
extern xCTGlobalResourceRef<xCGameStream> g_rrKmYesNoBoxDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrKmYesNoBoxTabletDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrKmOkBoxDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrKmAskForReviewBoxDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrKmNewResumeDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrKmNewResumeTabletDesc;

// The menu screens' named references.
extern xCTGlobalResourceRef<xCGameStream> g_rrKmCollectibleCommon;
extern xCTGlobalResourceRef<xCGameStream> g_rrWarnSaveDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrWarnSaveXOneDesc;
extern xCTGlobalResourceRef<xCGameStream> g_rrWarnSavePs4Desc;
extern xCTGlobalResourceRef<xCGameStream> g_oKmPauseMenu;
extern xCTGlobalResourceRef<xCGameStream> g_oKmPauseMenuTablet;
extern xCTGlobalResourceRef<xCGameStream> g_oKmLoadMenu;
extern xCTGlobalResourceRef<xCGameStream> g_oKmGameOver;
extern xCTGlobalResourceRef<xCGameStream> g_oKmGameOverTablet;
extern xCTGlobalResourceRef<xCGameStream> g_oKmIconPauseTablet;
extern xCTGlobalResourceRef<xCGameStream> g_oKmIconPathfindingTablet;
extern xCTGlobalResourceRef<xCLocalText> g_oKmTextLangs;
// The project of the loading music the main menu and the profile load play over g_oKmLoadMenu.
extern xCTGlobalResourceRef<xCFModEventProject> g_oKmLoadMusicProject;
inline constexpr xCTStr<char> c_sKmLoadMusicEventFullName = "MENU/MENU_Loading"_xs;
inline constexpr xCTStr<char> c_sKmMainMenuMusicEventFullName = "MENU/Menu_Drone"_xs;

// Preloading: the loading screen, the loading music and the references the
// preload object keeps loaded.
extern xCTGlobalResourceRef<xCGameStream> g_rrKmPreloadLoadingDesc;
inline constexpr xCTStr<char> c_sKmPreloadMusicEventFullName = "MENU/MENU_Loading"_xs;
extern xCTVector<xCResourceRef> g_vKmPreloadedResourceRefs;

// Play support.
extern xCTGlobalResourceRef<xCTexture> g_oKmVirtualStickCircle;
extern xCVec3 const g_vKmHandLightSpotsPos;
extern xCRandom g_oHeroHandLightDurationRandom;
extern xCRandom g_oHeroHandLightFailRandom;
extern xCRandomFloat g_oKmHudRand;
extern xCColor const g_cKmInventoryGrey;
namespace xKmJournalIds
{
inline constexpr xCTStr<char> BackButton = "BACK_BTN"_xs;
inline constexpr xCTStr<char> BackButtonTablet = "BACK_BTN_TABLET"_xs;
inline constexpr xCTStr<char> JournalBack = "JOURNAL_BACK"_xs;
} // namespace xKmJournalIds
extern xCResourceRef const g_rrKmCollectibleBackgroundTexts;
inline constexpr xCTStr<char> c_sKmDetailsCloseId = "CLOSE_TABLET"_xs;
extern xCRandom g_oKmGhostRandom;
// The presence parameter of the apparition's, the hands' and the ghosts' materials.
extern xCGfxId const g_idKmApparitionPresence;
extern xCGfxId const g_idKmHandsPresence;
extern xCGfxId const g_idKmGhostPresence;
extern xCResourceRef const g_rrKmSaveChairMesh;
extern xCTVector<xCKmFModEventCategoryGo*> g_oKmFModEventCategoryGos;

// The game's rich-presence states, the latest on top.
struct xSKmRichPresenceStack
{
    static constexpr unsigned c_uCapacity = 10;
    unsigned m_uCount = 0;
    int m_aiEntries[c_uCapacity] = {};
};
extern xSKmRichPresenceStack g_vRichPresenceStack;

// The profile as the shut-down of the globals sees it; the profile's unit
// installs both. Unset, or while the grab answers null, there is no profile.
struct xSKmProfileHooks
{
    xCKmProfile* (*m_pfGrab)() = nullptr;
    void (*m_pfClearAll)(xCKmProfile& profile) = nullptr;
};
extern xSKmProfileHooks g_oKmProfileHooks;

// Start-up (true) and shut-down (false) functions of the game layer.
// 9999: nothing either way (the Steam edition's services are not built).
void _xKmInitSteam(bool start);
// 3001: nothing either way.
void _xKmPs4AchievementConfigGlobals(bool start);
// 3000: at shut-down clears the whole profile, when there is one: the
// profile's own shut-down has the same priority and may have run first.
void _xKmCleanupGlobals(bool start);
// 1000: nothing either way.
void _xKmBuildInfos(bool start);
// 0: seeds both hand-light generators with the system time in microseconds
// modulo 32767, so both draw the same sequence.
void _xKmInitHeroRandoms(bool start);
