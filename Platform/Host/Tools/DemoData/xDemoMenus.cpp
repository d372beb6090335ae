// The boot's and the menus' bundled data: the five splash logos, the legal,
// headphones and save-warning layouts, the message boxes' layouts and the
// loading screen, each picture a flat colour of its own so that screenshots
// tell them apart, and the menu sound project with its events.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xCommandLineArgGo.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xGoDelegateGameTest.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Game/Props/xKmSceneInfoGo.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <vector>

namespace xDemoData
{
namespace
{
// The boot and menu data come from constant tables: logos become small one-colour textures, and
// each layout becomes a level holding one window. AddMenuEntries registers the entries and
// WriteMenus fills them from the same tables, each ending with the extra screens' counterpart.
// AddAutoSaveSwitch stands apart from both and adds to a given level a small chain of objects that
// saves after a delay when a command-line switch is present.
constexpr char c_szGraphs[] = "Graphs";
constexpr char c_szMenuSounds[] = "Sounds";
// This path and the archive name above are repeated as plain text in the settings file WriteMenus
// writes, so a change here has to be made there as well.
constexpr char c_szMenuProject[] = "SoundBUILD/KESTRELMOOR.fev";
constexpr char c_szPreloadMinLevel[] = "Final/Preload_Min.level.xt";

// The menu events, timed by their lengths on the silent sound stand-in.
constexpr char c_szMenuProjectText[] = R"(project KESTRELMOOR
category sfx
group MENU
  event Menu_Select id=1 length=120 mode=2d category=sfx maxplaybacks=4
  event Menu_Validate id=2 length=200 mode=2d category=sfx maxplaybacks=4
  event Menu_Back id=3 length=200 mode=2d category=sfx maxplaybacks=4
  event MENU_Loading id=4 length=2000 mode=2d category=sfx loop=1 maxplaybacks=1
  event Menu_Drone id=5 length=30000 mode=2d category=sfx loop=1 maxplaybacks=1
end
)";

struct xSLogo
{
    char const* m_szPath;
    xUInt8 m_au8Rgb[3];
};
// Each logo needs a colour that the others do not have, since the colour is all that distinguishes
// them on screen.
constexpr xSLogo c_aLogos[] = {
    {"Pictures/INTRO_Quillmark_LOGO.png", {40, 90, 200}},  {"Pictures/INTRO_BrindleStudio_LOGO.png", {200, 60, 40}},
    {"Pictures/INTRO_Harrowgate_LOGO.png", {60, 170, 60}}, {"Pictures/INTRO_China_LOGO.png", {210, 40, 160}},
    {"Pictures/INTRO_Fernwick_LOGO.png", {220, 200, 40}},
};

// One element of a layout: a flat picture, or a button, over a part of the screen.
struct xSElement
{
    // Only the pointer is kept, so the id has to be a literal or other storage that outlives the
    // table.
    char const* m_szId;
    bool m_bButton;
    // Left, top, width and height as fractions of the window, because NewLayout puts the elements
    // straight under a root that covers it.
    float m_fX, m_fY, m_fW, m_fH;
    xUInt8 m_au8Rgb[3];
};
// One window: the path of its level entry and its elements, which are added to the root in this
// order.
struct xSLayout
{
    char const* m_szPath;
    std::vector<xSElement> m_vElements;
};

// The title page: "PLAY" and the other buttons on the left, the eight moons
// in a row at the top right, the build number at the bottom.
std::vector<xSElement> TitleElements()
{
    // The place and colour of PLAY come from shared constants instead of literals, so other code
    // that uses these constants stays in step with the layout. One size constant serves as both
    // width and height.
    std::vector<xSElement> v = {
        {"PLAY", true, c_fTitlePlayLeft, c_fTitlePlayTop, c_fTitlePlaySize, c_fTitlePlaySize,
         {c_au8TitlePlayRgb[0], c_au8TitlePlayRgb[1], c_au8TitlePlayRgb[2]}},
        {"OPTIONS", true, 0.05f, 0.45f, 0.2f, 0.08f, {60, 60, 200}},
        {"CREDITS", true, 0.05f, 0.55f, 0.2f, 0.08f, {60, 200, 200}},
        {"BONUS", true, 0.05f, 0.65f, 0.2f, 0.08f, {200, 200, 60}},
        {"COLLECTION", true, 0.05f, 0.75f, 0.2f, 0.08f, {200, 60, 200}},
        {"MOREGAMES", true, 0.3f, 0.75f, 0.15f, 0.08f, {120, 60, 20}},
        {"QUIT", true, 0.05f, 0.85f, 0.2f, 0.08f, {140, 20, 20}},
        {"CHANGE_USER_ANDROID", true, 0.85f, 0.85f, 0.1f, 0.1f, {20, 140, 20}},
        {"VERSION", false, 0.4f, 0.92f, 0.2f, 0.05f, {90, 90, 90}},
    };
    for (unsigned n = 0; n < 8; ++n)
    {
        // A static array of literals, since the elements keep bare pointers; a name put together
        // in a local string would be gone once this method returns.
        static char const* const c_aszMoons[] = {"MOON0", "MOON1", "MOON2", "MOON3", "MOON4", "MOON5", "MOON6", "MOON7"};
        v.push_back({c_aszMoons[n], false, c_fMoonLeft, c_fMoonTop, c_fMoonSize, c_fMoonSize,
                     {c_au8MoonRgb[n][0], c_au8MoonRgb[n][1], c_au8MoonRgb[n][2]}});
    }
    return v;
}

std::vector<xSElement> NewGameElements()
{
    // As on the title page, the button with shared constants is the one whose numbers are not
    // local to this table; the others can be moved here alone.
    std::vector<xSElement> v = {
        {"CONTINUE_GAME", true, 0.3f, 0.25f, 0.4f, 0.15f, {40, 180, 220}},
        {"NEW_GAME", true, c_fNewGameLeft, c_fNewGameTop, c_fNewGameWidth, c_fNewGameHeight,
         {c_au8NewGameRgb[0], c_au8NewGameRgb[1], c_au8NewGameRgb[2]}},
        {"CONTINUE_INFO", false, 0.3f, 0.65f, 0.4f, 0.08f, {110, 110, 110}},
        {"BACK", true, 0.02f, 0.85f, 0.12f, 0.12f, {180, 180, 180}},
    };
    static char const* const c_aszShortcuts[] = {"NEW_SAVE0", "NEW_SAVE1", "NEW_SAVE2", "NEW_SAVE3",
                                                 "NEW_SAVE4", "NEW_SAVE5", "NEW_SAVE6"};
    // A column at the right edge with a pitch of 0.1 and a height of 0.08, leaving gaps of 0.02.
    // Button 6 starts at 0.65 and ends at 0.73, and its red is 100 + 20 * 6 = 220, still within a
    // byte.
    for (unsigned n = 0; n < 7; ++n)
        v.push_back({c_aszShortcuts[n], true, 0.85f, 0.05f + 0.1f * float(n), 0.1f, 0.08f,
                     {xUInt8(100 + 20 * n), 30, 30}});
    return v;
}

std::vector<xSElement> GameOverElements()
{
    return {{"PLAY", true, 0.3f, 0.6f, 0.15f, 0.12f, {30, 220, 30}},
            {"QUIT", true, 0.55f, 0.6f, 0.15f, 0.12f, {220, 30, 30}}};
}

std::vector<xSElement> PauseElements()
{
    // PAUSE_QUIT takes its width and height from the resume button's constants, so resizing one
    // resizes both. The six buttons on the right start at 0.1 and follow at steps of 0.12, which
    // leaves 0.02 between them.
    return {{"PAUSE_RESUME", true, c_fPauseResumeLeft, c_fPauseResumeTop, c_fPauseResumeWidth, c_fPauseResumeHeight,
             {c_au8PauseRgb[0], c_au8PauseRgb[1], c_au8PauseRgb[2]}},
            {"PAUSE_QUIT", true, c_fPauseQuitLeft, c_fPauseQuitTop, c_fPauseResumeWidth, c_fPauseResumeHeight,
             {c_au8PauseQuitRgb[0], c_au8PauseQuitRgb[1], c_au8PauseQuitRgb[2]}},
            {"PAUSE_TEXTS", true, 0.6f, 0.1f, 0.3f, 0.1f, {70, 70, 160}},
            {"PAUSE_CONTROLS", true, 0.6f, 0.22f, 0.3f, 0.1f, {70, 160, 70}},
            {"PAUSE_AUDIO", true, 0.6f, 0.34f, 0.3f, 0.1f, {160, 70, 70}},
            {"PAUSE_COLL", true, 0.6f, 0.46f, 0.3f, 0.1f, {160, 160, 70}},
            {"PAUSE_HELP", true, 0.6f, 0.58f, 0.3f, 0.1f, {70, 160, 160}},
            {"PAUSE_JOURNAL", true, 0.6f, 0.70f, 0.3f, 0.1f, {160, 70, 160}}};
}

std::vector<xSLayout> const& Layouts()
{
    // Built once on the first call, so registering and writing see the same list. The three legal
    // screens share one id and rectangle and differ by colour alone. Title, new-game, game-over
    // and pause pages call one builder for both the tablet and the plain path, so an edit in the
    // builder changes both.
    static std::vector<xSLayout> const s_vLayouts = {
        {"Hud/ScLegalSplash.level.xt", {{"LEGAL", false, 0.1f, 0.1f, 0.8f, 0.8f, {150, 150, 220}}}},
        {"Hud/ScLegalSplashQuillmark.level.xt", {{"LEGAL", false, 0.1f, 0.1f, 0.8f, 0.8f, {120, 200, 220}}}},
        {"Hud/ScLegalSplashFernwick.level.xt", {{"LEGAL", false, 0.1f, 0.1f, 0.8f, 0.8f, {220, 150, 90}}}},
        {"Hud/ScSplashHeadphones.level.xt", {{"HEADPHONES", false, 0.3f, 0.2f, 0.4f, 0.6f, {90, 220, 200}}}},
        {"Hud/ScWarnSave.level.xt",
         {{"TEXT", false, 0.1f, 0.1f, 0.8f, 0.5f, {230, 120, 30}}, {"OK", true, 0.4f, 0.7f, 0.2f, 0.15f, {30, 230, 120}}}},
        {"Hud/ScOk.level.xt",
         {{"TEXT", false, 0.2f, 0.2f, 0.6f, 0.35f, {100, 100, 100}}, {"OK", true, 0.4f, 0.65f, 0.2f, 0.15f, {30, 200, 30}}}},
        {"Hud/ScYesNo.level.xt",
         {{"TEXT", false, 0.2f, 0.2f, 0.6f, 0.35f, {100, 100, 100}},
          {"YES", true, 0.25f, 0.65f, 0.2f, 0.15f, {30, 200, 30}},
          {"NO", true, 0.55f, 0.65f, 0.2f, 0.15f, {200, 30, 30}}}},
        {"Hud/ScYesNoTablet.level.xt",
         {{"TEXT", false, 0.1f, 0.1f, 0.8f, 0.4f, {100, 100, 100}},
          {"YES", true, 0.1f, 0.6f, 0.35f, 0.3f, {30, 200, 30}},
          {"NO", true, 0.55f, 0.6f, 0.35f, 0.3f, {200, 30, 30}}}},
        {"Hud/ScReviewTablet.level.xt",
         {{"TEXT", false, 0.1f, 0.1f, 0.8f, 0.4f, {100, 100, 100}},
          {"YES", true, 0.05f, 0.6f, 0.28f, 0.3f, {30, 200, 30}},
          {"NEVER", true, 0.36f, 0.6f, 0.28f, 0.3f, {200, 30, 30}},
          {"LATER", true, 0.67f, 0.6f, 0.28f, 0.3f, {200, 200, 30}}}},
        {"Hud/ScLoading.level.xt",
         {{"LOADING", false, 0.6f, 0.8f, 0.3f, 0.1f, {240, 240, 240}},
          {"LOADING_DISC", false, 0.85f, 0.75f, 0.1f, 0.18f, {180, 180, 240}}}},
        // The title page, the new-game screen, the game over, the play icons and the pause menu.
        {"Hud/ScMainMenuTablet.level.xt", TitleElements()},
        {"Hud/ScMainMenu.level.xt", TitleElements()},
        {"Hud/ScPlayTablet.level.xt", NewGameElements()},
        {"Hud/ScPlay.level.xt", NewGameElements()},
        {"Hud/ScGameOverTablet.level.xt", GameOverElements()},
        {"Hud/ScGameOver.level.xt", GameOverElements()},
        {"Hud/ScIconPauseTablet.level.xt", {{"PAUSE_IOS", true, 0.9f, 0.02f, 0.08f, 0.12f, {250, 250, 250}}}},
        {"Hud/ScIconPathfindingTablet.level.xt",
         {{"PATHFINDING_TABLET", false, 0.45f, 0.45f, 0.1f, 0.1f, {255, 120, 0}}}},
        {"Hud/ScPause_Tablet.level.xt", PauseElements()},
        {"Hud/ScPause.level.xt", PauseElements()},
    };
    return s_vLayouts;
}

// Reads exactly three bytes and scales 0 to 255 onto 0 to 1, so 51 becomes 0.2; alpha is fixed at
// opaque.
xCColor Colour(xUInt8 const* rgb) { return xCColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f); }

// Makes a window whose root fills the screen and hangs each element directly under it. The
// returned object is new on each call, and WriteMenus passes it straight to a level.
xC2dWindowDescGo* NewLayout(xSLayout const& layout)
{
    // One white picture serves all the elements; the tint set on each gives it its flat colour.
    xCResourceRef const oWhite(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr);
    auto* const pObject = new xC2dWindowDescGo();
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    for (xSElement const& rElement : layout.m_vElements)
    {
        xC2dElementDesc* pDesc = nullptr;
        if (rElement.m_bButton)
        {
            auto* const pButton = new xC2dButtonDesc();
            pButton->m_rrPicture = oWhite;
            // The hover colour equals the normal one, so a button looks the same in a screenshot
            // wherever the pointer is.
            pButton->m_oPictureColor = pButton->m_oPictureColorHover = Colour(rElement.m_au8Rgb);
            pDesc = pButton;
        }
        else
        {
            auto* const pPicture = new xC2dPictureDesc();
            pPicture->m_rrPicture = oWhite;
            pPicture->m_oColor = Colour(rElement.m_au8Rgb);
            pDesc = pPicture;
        }
        pDesc->m_sIdentifier = xCTStr<char>(rElement.m_szId);
        pDesc->m_fPosX = rElement.m_fX;
        pDesc->m_fPosY = rElement.m_fY;
        pDesc->m_fSizeX = rElement.m_fW;
        pDesc->m_fSizeY = rElement.m_fH;
        rRoot.AddChild(*pDesc);
        // Comes last because by then the element has its id and rectangle and is already a child
        // of the root. The layout's path goes along, since ids such as BACK, OK and PLAY occur in
        // several layouts.
        AddElementText(rRoot, layout.m_szPath, *pDesc);
    }
    return pObject;
}
// Delegates name their method by number, so the compiler cannot check that the number fits the
// class of the target object. Change one only together with the target it is used with below.
constexpr xUInt32 c_u32IsInCommandLine = 0x08658A7Fu;
constexpr xUInt32 c_u32SaveCurrent = 0x077F0752u;
} // namespace

// The chain runs from the timer's end signal to a conditional call, which asks the argument object
// whether the switch was given and, if so, calls the scene info object to save. The objects find
// one another by name, so each SetTargetName below must match a SetGoName here, and these names
// must not be used by other objects in the level.
void AddAutoSaveSwitch(xCGameLevel& house)
{
    auto* const pInfo = new xCKmSceneInfoGo();
    pInfo->SetGoName("AutoSaveInfo"_xs);
    house.AddGameObject(*pInfo);
    auto* const pArg = new xCCommandLineArgGo();
    pArg->SetGoName("AutoSaveArg"_xs);
    pArg->m_sArgName = xCTStr<char>(c_szHouseAutoSaveSwitch);
    house.AddGameObject(*pArg);
    auto* const pTimer = new xCTimerGo();
    pTimer->SetGoName("AutoSaveTimer"_xs);
    pTimer->m_fLoopDuration = c_fHouseAutoSaveSeconds;
    // With a single loop the end signal comes once, c_fHouseAutoSaveSeconds after the start, so a
    // run makes at most one save through this timer.
    pTimer->m_uLoopsCount = 1;
    pTimer->m_bBeginOnGameStart = true;
    // The cast is unchecked and holds because the call is created from the meta class of the very
    // type it is cast to; the two must be changed together.
    auto* const pIf = static_cast<xCConditionalGameCall*>(
        pTimer->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCConditionalGameCall>::MetaClass()));
    auto* const pAsk = new xCBoolGoDelegateGameTest();
    pAsk->m_oDelegate.GrabTarget().SetTargetName("AutoSaveArg"_xs);
    pAsk->m_oDelegate.SetMethodId(c_u32IsInCommandLine);
    // The test is complete, with target and method set, before the probe receives it.
    pIf->m_oProbe.SetTest(pAsk);
    // Hangs on the success signal alone; when the switch is missing nothing is connected to
    // answer, and the level plays on unchanged.
    auto* const pSave = static_cast<xCGoDelegateCall*>(
        pIf->m_oSignalSuccess.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pSave->m_oDelegate.GrabTarget().SetTargetName("AutoSaveInfo"_xs);
    pSave->m_oDelegate.SetMethodId(c_u32SaveCurrent);
    house.AddGameObject(*pTimer);
}

// Whatever is registered here must also be written by WriteMenus, under the same archive and path.
void AddMenuEntries(xCDemoDataTree& tree)
{
    for (xSLogo const& rLogo : c_aLogos)
        tree.AddEntry(c_szGraphs, rLogo.m_szPath);
    for (xSLayout const& rLayout : Layouts())
        tree.AddEntry(c_szLevels, rLayout.m_szPath);
    // The project is read as it stands, never cooked.
    tree.AddEntry(c_szMenuSounds, c_szMenuProject, "");
    tree.AddEntry(c_szLevels, c_szPreloadMinLevel);
    AddExtrasEntries(tree);
}

// Stops at the first failure and returns false, leaving what was already written in the tree.
bool WriteMenus(xCDemoDataTree& tree)
{
    for (xSLogo const& rLogo : c_aLogos)
        if (!tree.WriteCookedTexture(c_szGraphs, rLogo.m_szPath, 4, 4, [&rLogo](unsigned, unsigned, xUInt8* rgba) {
                rgba[0] = rLogo.m_au8Rgb[0];
                rgba[1] = rLogo.m_au8Rgb[1];
                rgba[2] = rLogo.m_au8Rgb[2];
                rgba[3] = 255;
            }))
            return false;
    // A fresh level for each layout keeps the windows apart, one to a file.
    for (xSLayout const& rLayout : Layouts())
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewLayout(rLayout));
        if (!WriteLevelFile(tree, rLayout.m_szPath, oLevel))
            return false;
    }
    // The preload level loaded once before play (empty here), and the title page's build number.
    xCGameLevel oPreload;
    // The settings name the music by archive, project path and group/event. MENU/Menu_Drone must
    // therefore stay an event of the project text above, where it is declared as looping. Both
    // this file and the version text go in by plain file name and have no entry in AddMenuEntries.
    if (!WriteLevelFile(tree, c_szPreloadMinLevel, oPreload) || !tree.WriteFile("version.txt", "1.0 (demo)\n") ||
        !tree.WriteFile("KMoorSettings.ini", "[MainMenuMusic]\nMusicFModProjectArchiveId=Sounds\n"
                                             "MusicFModProjectStreamId=SoundBUILD/KESTRELMOOR.fev\n"
                                             "MusicFModEventFullName=MENU/Menu_Drone\n"))
        return false;
    // The extra screens are written only if the sound project was, and the result is true only
    // when both succeed.
    return tree.WriteEntryFile(c_szMenuSounds, c_szMenuProject, c_szMenuProjectText) && WriteExtras(tree);
}
} // namespace xDemoData
