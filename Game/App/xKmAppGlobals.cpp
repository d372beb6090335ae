// The application unit's globals, in their order of construction.
#include "Game/App/xKmAppGlobals.h"

#include "Common/Input/Achievements/xLocalAchievementsManager.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Game/Settings/xKmSettings.h"

// Gives the game layer one place for its shared resource references, shader parameter ids,
// managers and achievement tables, which other units reach through the extern declarations. The
// order of the definitions matters: within one unit C++ runs dynamic constructors from top to
// bottom and destructors in reverse, so moving a line changes what exists when a neighbour is
// built. Objects marked constinit stand outside that order, since their values are in place before
// any dynamic constructor runs.
xCTGlobalResourceRef<xCMaterial> g_rrBwPostFxMaterial(0, "PostFx"_xs, "BW.mat.xt"_xs);
xCTGlobalResourceRef<xCMaterial> g_rrBwPostFxMaterialMobile(0, "PostFx"_xs, "BWMobile.mat.xt"_xs);
xCTGlobalResourceRef<xCMaterial> g_rrBwNoPostFxMaterial(0, "PostFx"_xs, "NoBW.mat.xt"_xs);
// The three ids are built from plain text, so the compiler can't check the spelling: a parameter
// renamed in a shader must be renamed here too.
xCGfxId const g_idKmOutlinePresence("u_outline_presence");
xCGfxId const g_idKmBwBias("u_bw_bias");
xCGfxId const g_idKmMaskBlack("u_maskblack");
xCTGlobalResourceRef<xCShader> g_rrDirectCopy(0, "shaders"_xs, "DirectCopy.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrKmFxaaCopy(0, "shaders"_xs, "KmFxaa.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrKmOldFilmCopy(0, "shaders"_xs, "KmOldFilm.px.xt"_xs);
xCTGlobalResourceRef<xCShader> g_rrKmFxaaOldFilmCopy(0, "shaders"_xs, "KmFxaaOldFilm.px.xt"_xs);
xCResourceRef const c_rrKmDefaultFModProject("Sounds"_xs, "SoundBUILD/KESTRELMOOR.fev"_xs, nullptr);
// The constructor's default argument is evaluated at this definition, so the manager remembered is
// whichever one is current at this point of the load.
xCKmGameFlagsMgr g_oKmGameFlagsMgr;
xCTRefCountPointer<xCGameStream, xIResource> const g_pKmNullLevel;
xCTGlobalResourceRef<xCGameStream> g_oKmCollectibleNotification(0, "Levels"_xs, "Hud/ScJournalTip.level.xt"_xs);
xCTGlobalResourceRef<xCTexture> g_oKmTextBgTexture(0, "Graphs"_xs, "Interface/Text/TextBg.png"_xs);
// Half a second of highlight.
constinit xSKmHighlightParams const xSKmHighlightParams::Default{0.5f};
xCTGlobalResourceRef<xCMaterial> g_oHighlightMaterial(0, "Graphs"_xs, "Interface/Markers/Highlight_Default.mat.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmReviewTabletLevel(0, "Levels"_xs, "Hud/ScReviewTablet.level.xt"_xs);
// It holds only raw pointers and declares no destructor, so nothing is released at exit on its
// own; Shutdown has to be called for that.
constinit xCKmUiHandler g_oKmUiHandler;
xCTGlobalResourceRef<xCFont> g_oKmTextSettingsDefaultFont(0, "Gui"_xs, "Pristina30.fnt"_xs);
xCLocalAchievementsManager g_oLocalAchievementsMgr;

// The position is the achievement index, 0 to 32, and the three tables run in parallel: index 7 is
// km_google_ach_07 here, km_mobile_ach_07 and km_china_ach_07 below. Insert or reorder in all
// three at once. An extra entry fails to compile, while a missing one would leave a default string
// at the end.
constinit xCTStr<char> const c_asKmAchGoogle[c_uKmAchievementCount] = {
    "km_google_ach_00"_xs, "km_google_ach_01"_xs, "km_google_ach_02"_xs, "km_google_ach_03"_xs, "km_google_ach_04"_xs,
    "km_google_ach_05"_xs, "km_google_ach_06"_xs, "km_google_ach_07"_xs, "km_google_ach_08"_xs, "km_google_ach_09"_xs,
    "km_google_ach_10"_xs, "km_google_ach_11"_xs, "km_google_ach_12"_xs, "km_google_ach_13"_xs, "km_google_ach_14"_xs,
    "km_google_ach_15"_xs, "km_google_ach_16"_xs, "km_google_ach_17"_xs, "km_google_ach_18"_xs, "km_google_ach_19"_xs,
    "km_google_ach_20"_xs, "km_google_ach_21"_xs, "km_google_ach_22"_xs, "km_google_ach_23"_xs, "km_google_ach_24"_xs,
    "km_google_ach_25"_xs, "km_google_ach_26"_xs, "km_google_ach_27"_xs, "km_google_ach_28"_xs, "km_google_ach_29"_xs,
    "km_google_ach_30"_xs, "km_google_ach_31"_xs, "km_google_ach_32"_xs};
constinit xCTStr<char> const c_asKmAchMobile[c_uKmAchievementCount] = {
    "km_mobile_ach_00"_xs, "km_mobile_ach_01"_xs, "km_mobile_ach_02"_xs, "km_mobile_ach_03"_xs, "km_mobile_ach_04"_xs,
    "km_mobile_ach_05"_xs, "km_mobile_ach_06"_xs, "km_mobile_ach_07"_xs, "km_mobile_ach_08"_xs, "km_mobile_ach_09"_xs,
    "km_mobile_ach_10"_xs, "km_mobile_ach_11"_xs, "km_mobile_ach_12"_xs, "km_mobile_ach_13"_xs, "km_mobile_ach_14"_xs,
    "km_mobile_ach_15"_xs, "km_mobile_ach_16"_xs, "km_mobile_ach_17"_xs, "km_mobile_ach_18"_xs, "km_mobile_ach_19"_xs,
    "km_mobile_ach_20"_xs, "km_mobile_ach_21"_xs, "km_mobile_ach_22"_xs, "km_mobile_ach_23"_xs, "km_mobile_ach_24"_xs,
    "km_mobile_ach_25"_xs, "km_mobile_ach_26"_xs, "km_mobile_ach_27"_xs, "km_mobile_ach_28"_xs, "km_mobile_ach_29"_xs,
    "km_mobile_ach_30"_xs, "km_mobile_ach_31"_xs, "km_mobile_ach_32"_xs};
constinit xCTStr<char> const c_asKmAchChina[c_uKmAchievementCount] = {
    "km_china_ach_00"_xs, "km_china_ach_01"_xs, "km_china_ach_02"_xs, "km_china_ach_03"_xs, "km_china_ach_04"_xs,
    "km_china_ach_05"_xs, "km_china_ach_06"_xs, "km_china_ach_07"_xs, "km_china_ach_08"_xs, "km_china_ach_09"_xs,
    "km_china_ach_10"_xs, "km_china_ach_11"_xs, "km_china_ach_12"_xs, "km_china_ach_13"_xs, "km_china_ach_14"_xs,
    "km_china_ach_15"_xs, "km_china_ach_16"_xs, "km_china_ach_17"_xs, "km_china_ach_18"_xs, "km_china_ach_19"_xs,
    "km_china_ach_20"_xs, "km_china_ach_21"_xs, "km_china_ach_22"_xs, "km_china_ach_23"_xs, "km_china_ach_24"_xs,
    "km_china_ach_25"_xs, "km_china_ach_26"_xs, "km_china_ach_27"_xs, "km_china_ach_28"_xs, "km_china_ach_29"_xs,
    "km_china_ach_30"_xs, "km_china_ach_31"_xs, "km_china_ach_32"_xs};
// Only the strings are const; the pointer itself can be moved to another table. It carries no
// length, so check an index against c_uKmAchievementCount before using it.
constinit xCTStr<char> const* pAchGoogleCurrent = c_asKmAchGoogle;

xCTGlobalResourceRef<xCGameStream> g_oKmSaveBoxLevel(0, "Levels"_xs, "Hud/ScSave.level.xt"_xs);
xCConfigFile g_oKmSettingsConfigFile;

namespace
{
// Defined after g_oKmSettingsConfigFile, so this registration object is built once the config file
// exists and is destroyed before it.
xCGlobalFunction s_oInitTermKmConfigFile(&_xInitTermKmConfigFile, xSGlobalFunctionPriority::eLowest, "KmConfigFile");
} // namespace

// The argument is evaluated before the base constructor runs and written back after it, so
// whatever the base does to the current-manager pointer, the earlier value (null included) ends up
// there.
xCKmGameFlagsMgr::xCKmGameFlagsMgr(xCGameFlagsMgr* current) { *_GrabPointer() = current; }

// Defaulted here and not in the header, so the body is generated in this unit alone.
xCKmGameFlagsMgr::~xCKmGameFlagsMgr() = default;

// Never null, and usable even from another global's constructor, because the handler is
// constant-initialised. The caller must not delete it.
xCKmUiHandler* xCKmUiHandler::Get() { return &g_oKmUiHandler; }
