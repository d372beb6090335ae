// The game-wide globals, in their order of construction, and the game
// layer's start-up functions.
#include "Game/App/xKmGlobals.h"

#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Platform/Android/xAndroidDebugSettings.h"

namespace
{
// Compile-time constants, so they are ready for the constructors below, which run from top to
// bottom when the program loads. The order against other units' globals is not fixed: a
// constructor in another unit must not count on a reference defined here.
constexpr xCTStr<char> c_sGraphs = "Graphs"_xs;
constexpr xCTStr<char> c_sLevels = "Levels"_xs;
} // namespace

// The boot picks one publisher picture: China's for China, Quillmark's on tablets, Fernwick's on
// Switch and this one for the rest.
xCTGlobalResourceRef<xCTexture> g_rrHollinSplashTexture(0, c_sGraphs, "Pictures/INTRO_Harrowgate_LOGO.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrQuillmarkSplashTexture(0, c_sGraphs, "Pictures/INTRO_Quillmark_LOGO.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrChinaSplashTexture(0, c_sGraphs, "Pictures/INTRO_China_LOGO.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrChinaWarningTexture(0, c_sGraphs, "Pictures/WarningsMsg.png"_xs);
xCTGlobalResourceRef<xCTexture> g_rrFernwickSplashTexture(0, c_sGraphs, "Pictures/INTRO_Fernwick_LOGO.png"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrHollinLegalSplashDesc(0, c_sLevels, "Hud/ScLegalSplash.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrQuillmarkLegalSplashDesc(0, c_sLevels, "Hud/ScLegalSplashQuillmark.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrChinaLegalSplashDesc(0, c_sLevels, "Hud/ScLegalSplashChina.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrFernwickLegalSplashDesc(0, c_sLevels, "Hud/ScLegalSplashFernwick.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrHeadphonesSplashDesc(0, c_sLevels, "Hud/ScSplashHeadphones.level.xt"_xs);
xCTGlobalResourceRef<xCFont> g_rrFontBaskerville_Gameplay(0, "Gui"_xs, "BaskerVille_Gameplay~MNU.fnt"_xs);

xCTGlobalResourceRef<xCGameStream> g_rrKmYesNoBoxDesc(0, c_sLevels, "Hud/ScYesNo.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrKmYesNoBoxTabletDesc(0, c_sLevels, "Hud/ScYesNoTablet.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrKmOkBoxDesc(0, c_sLevels, "Hud/ScOk.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrKmAskForReviewBoxDesc(0, c_sLevels, "Hud/ScReviewtablet.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrKmNewResumeDesc(0, c_sLevels, "Hud/ScPlay.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrKmNewResumeTabletDesc(0, c_sLevels, "Hud/ScPlayTablet.level.xt"_xs);

xCTGlobalResourceRef<xCGameStream> g_rrKmCollectibleCommon(0, c_sLevels, "Final/Collectible_Common.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrWarnSaveDesc(0, c_sLevels, "Hud/ScWarnSave.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrWarnSaveXOneDesc(0, c_sLevels, "Hud/ScWarnSaveXOne.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_rrWarnSavePs4Desc(0, c_sLevels, "Hud/ScWarnSavePS4.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmPauseMenu(0, c_sLevels, "Hud/ScPause.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmPauseMenuTablet(0, c_sLevels, "Hud/ScPause_Tablet.level.xt"_xs);
// Names the same level file as g_rrKmPreloadLoadingDesc below; a new path for one does not reach
// the other.
xCTGlobalResourceRef<xCGameStream> g_oKmLoadMenu(0, c_sLevels, "Hud/ScLoading.level.xt"_xs);
xCTGlobalResourceRef<xCFModEventProject> g_oKmLoadMusicProject(0, "Sounds"_xs, "SoundBUILD/KESTRELMOOR.fev"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmGameOver(0, c_sLevels, "Hud/ScGameOver.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmGameOverTablet(0, c_sLevels, "Hud/ScGameOverTablet.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmIconPauseTablet(0, c_sLevels, "Hud/ScIconPauseTablet.level.xt"_xs);
xCTGlobalResourceRef<xCGameStream> g_oKmIconPathfindingTablet(0, c_sLevels, "Hud/ScIconPathfindingTablet.level.xt"_xs);
xCTGlobalResourceRef<xCLocalText> g_oKmTextLangs(0, "Textes"_xs, "Langs~MNU.xls"_xs);

xCTGlobalResourceRef<xCGameStream> g_rrKmPreloadLoadingDesc(0, c_sLevels, "Hud/ScLoading.level.xt"_xs);
xCTVector<xCResourceRef> g_vKmPreloadedResourceRefs;

xCTGlobalResourceRef<xCTexture> g_oKmVirtualStickCircle(0, "Gui"_xs, "Menu/VirtualStickCircle.png"_xs);
// constinit makes the compiler refuse a value that needs code at load, so this position is valid
// even for constructors in other units that run earlier.
constinit xCVec3 const g_vKmHandLightSpotsPos(0.0f, 1.4f, 0.4f);
// Seed 1 holds only until _xKmInitHeroRandoms replaces it at start-up, here and in the generator
// below.
constinit xCRandom g_oHeroHandLightDurationRandom(1);
constinit xCRandom g_oHeroHandLightFailRandom(1);
constinit xCRandomFloat g_oKmHudRand(0.0f, 10.0f, 1);
constinit xCColor const g_cKmInventoryGrey(0.75f, 0.75f, 0.75f, 1.0f);
xCResourceRef const g_rrKmCollectibleBackgroundTexts("Textes"_xs, "Txt_Background~SUB.xls"_xs, nullptr);
constinit xCRandom g_oKmGhostRandom(1);
// Three separate ids for one parameter name: one kind of material can be given another name here
// without touching the other two, provided its shader declares it.
xCGfxId const g_idKmApparitionPresence("u_presence");
xCGfxId const g_idKmHandsPresence("u_presence");
xCGfxId const g_idKmGhostPresence("u_presence");
xCResourceRef const g_rrKmSaveChairMesh(c_sGraphs, "Objets/Mobilier/Fauteuils/Fauteuil_Club.FBX"_xs, nullptr);
xCTVector<xCKmFModEventCategoryGo*> g_oKmFModEventCategoryGos;
constinit xSKmRichPresenceStack g_vRichPresenceStack;
// Both pointers are null before any constructor runs. With no initialisation left for load time,
// an install made early by another unit cannot be wiped afterwards.
constinit xSKmProfileHooks g_oKmProfileHooks;

namespace
{
// This unit's own copy of the engine's time parameter.
xCGfxId const s_idTime("time");

// Each object ties a function to a priority and a name. They stand after the globals, so those
// exist when the objects are built.
xCGlobalFunction s_oInitSteam(&_xKmInitSteam, 9999u, "KmInitSteam");
xCGlobalFunction s_oPs4AchievementConfigGlobals(&_xKmPs4AchievementConfigGlobals, 3001u, "KmPs4Achievements");
xCGlobalFunction s_oCleanupGlobals(&_xKmCleanupGlobals, 3000u, "KmCleanupGlobals");
xCGlobalFunction s_oBuildInfos(&_xKmBuildInfos, 1000u, "KmBuildInfos");
xCGlobalFunction s_oInitHeroRandoms(&_xKmInitHeroRandoms, 0u, "KmInitHeroRandoms");
} // namespace

// Any value from 3 up counts as no danger, including a negative number turned unsigned: 7 gives
// index 3. With the flag set, 1 gives orange and 7 white; without it, 1 gives gray and 7 black.
// The reference stays valid after the call because the table is static.
xCColor const& xKmGetDarkZoneColor(unsigned danger, bool flag)
{
    // Built on the first call, once every unit's colours are.
    static xCColor const s_acColors[2][4] = {
        {xColors::LightGray, xColors::Gray, xColors::DarkGray, xColors::Black},
        {xColors::Yellow, xColors::Orange, xColors::Red, xColors::White},
    };
    return s_acColors[flag ? 1 : 0][danger < 4 ? danger : 3u];
}

void _xKmInitSteam(bool) {}

void _xKmPs4AchievementConfigGlobals(bool) {}

// Acts only at shut-down and only when both hooks are set. The grab may still answer null, which
// is tested first because the clear takes a reference.
void _xKmCleanupGlobals(bool start)
{
    if (start || !g_oKmProfileHooks.m_pfGrab || !g_oKmProfileHooks.m_pfClearAll)
        return;
    if (xCKmProfile* const pProfile = g_oKmProfileHooks.m_pfGrab())
        g_oKmProfileHooks.m_pfClearAll(*pProfile);
}

void _xKmBuildInfos(bool) {}

// The seed is the system time modulo 32767, from 0 to 32766: a time of 1000000 gives 1000000 - 30
// * 32767 = 16990. With a debug fixed step other than 0, a constant seed replaces it.
void _xKmInitHeroRandoms(bool start)
{
    if (!start)
        return;
    // A fixed step's run burns and fails its matches the same way each time.
    xUInt32 const u32Seed = xAndroid::GetDebugFixedStep() != 0 ? xAndroid::c_u32DebugFixedStepSeed
                                                                : xUInt32(xTime::GetSystemTime() % 32767);
    // One seed, two generators: they begin with the same sequence, but a draw from one does not
    // move the other on.
    g_oHeroHandLightDurationRandom.SetSeed(u32Seed);
    g_oHeroHandLightFailRandom.SetSeed(u32Seed);
}
