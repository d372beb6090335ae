// What the game object reads at start: the post-effect materials of its
// pipeline (a pass-through black-and-white shader with the game's three
// parameters, marked as passing the picture through; the keys editions'
// adds the ghost glow), the final copy's shader, the language file and the
// input and menu texts in English, the menus' also in French.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoShaderTexts.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace xDemoData
{
namespace
{
// Registers and then writes the game's start-up data in two passes over the same tables.
// AddGameEntries puts the shader, material, text, picture and layout names into the tree; once the
// tree has written and scanned its cache, WriteGameData fills those entries with content. A name
// has to be in both passes, since the tree finds no path for an entry it was not given before the
// scan. Texts are split into parallel files, one of sentence ids and one per language, matched by
// position. The first failure ends the writing and leaves the files already written in place.
constexpr char c_szTag[] = "xDemoData";
constexpr char c_szPostFx[] = "PostFx";
constexpr char c_szTextes[] = "Textes";

// One shader file: its entry name and its full content. AddGameEntries reads the name and
// WriteGameData both, so a new row here needs no other change.
struct xSShaderFiles
{
    char const* m_szEntry;
    char const* m_szText;
};
// A shader is a group of three entries with one base name: a ".px.xt" file, written empty, and the
// ".gl.vx" and ".gl.px" files that hold the vertex and pixel source. Materials refer to the group
// by its ".px.xt" name, so the three names must stay alike.
constexpr xSShaderFiles c_aShaderFiles[] = {
    {"DirectCopy.px.xt", ""},
    {"DirectCopy.gl.vx", c_szQuadVertexShader},
    {"DirectCopy.gl.px", c_szCopyPixelShader},
    {"KmBwPassThrough.px.xt", ""},
    {"KmBwPassThrough.gl.vx", c_szQuadVertexShader},
    {"KmBwPassThrough.gl.px", c_szBwPixelShader},
    {"KmBwGlow.px.xt", ""},
    {"KmBwGlow.gl.vx", c_szQuadVertexShader},
    {"KmBwGlow.gl.px", c_szBwGlowPixelShader},
    // Requested once before play.
    {"shadow.px.xt", ""},
    {"shadow.gl.vx", c_szShadowVertexShader},
    {"shadow.gl.px", c_szShadowPixelShader},
};

// Full-screen shaders made of one source behind defines of their own: the
// final copy's variants and the two Gaussian blurs.
struct xSShaderVariant
{
    char const* m_szName;
    // Put directly in front of the pixel source, so each define has to end with its own line
    // break, or it would run into the source's first line.
    char const* m_szDefines;
    char const* m_szPixelText;
};
// The first three rows share one pixel source and differ only in their defines; "KmFxaaOldFilm"
// sets both switches. The two blurs share another source and differ in the axis, (1, 0) or (0, 1).
constexpr xSShaderVariant c_aShaderVariants[] = {
    {"KmFxaa", "#define KM_FXAA 1\n", c_szFinalCopyPixelShader},
    {"KmOldFilm", "#define KM_OLD_FILM 1\n", c_szFinalCopyPixelShader},
    {"KmFxaaOldFilm", "#define KM_FXAA 1\n#define KM_OLD_FILM 1\n", c_szFinalCopyPixelShader},
    {"HorizontalBlurFx", "#define KM_BLUR_AXIS vec2(1.0, 0.0)\n", c_szGaussianBlurPixelShader},
    {"VerticalBlurFx", "#define KM_BLUR_AXIS vec2(0.0, 1.0)\n", c_szGaussianBlurPixelShader},
};

// WriteGameData compares these names with "BW.mat.xt" to pick the glow shader, so renaming that
// one here alone would turn its glow off.
constexpr char const* c_aszBwMaterials[] = {"BW.mat.xt", "BWMobile.mat.xt", "NoBW.mat.xt"};

using xTRows = std::vector<std::pair<char const*, char const*>>;
struct xSText
{
    char const* m_szName;
    // Sentence id first, English sentence second. The order of the rows matters: it is what ties
    // an id to its sentence in the written files.
    xTRows m_vRows;
};

// The menu text's rows, then those of the layouts' elements.
xTRows WithLayoutSentences(xTRows rows)
{
    // The rows came in by value, so the caller can pass a braced list and the additions go to this
    // copy.
    AddLayoutSentences(rows);
    return rows;
}

// Built once, on the first call, and shared by AddGameEntries and WriteGameData, so the entries
// registered and the texts written cannot differ. The names are also the entry paths in the text
// archive.
std::vector<xSText> const& Texts()
{
    static std::vector<xSText> const s_vTexts = {
        {"Inputs_Keys_Android~MNU.xls", {{"KEY_PhoneBack", "Back"}, {"KEY_MouseButtonLeft", "Tap"}}},
        {"Inputs_Keys~MNU.xls",
         {{"KEY_Space", "Space"}, {"KEY_Return", "Enter"}, {"KEY_Esc", "Esc"}, {"KEY_End", "End"},
          {"KEY_Delete", "Delete"}, {"KEY_J", "J"}, {"KEY_L", "L"}, {"KEY_U", "U"}, {"KEY_O", "O"},
          {"KEY_W", "W"}, {"KEY_A", "A"}, {"KEY_S", "S"}, {"KEY_D", "D"}, {"KEY_Z", "Z"}, {"KEY_Q", "Q"}}},
        {"Inputs~MNU.xls",
         {{"_Button0", "A"}, {"_Button1", "B"}, {"_Button2", "X"}, {"_Button3", "Y"}, {"_Button9", "Start"},
          {"_LeftStick", "Left stick"}}},
        {"Inputs_XONE~MNU.xls", {{"_Button0", "A"}, {"_Button1", "B"}, {"_LeftStick", "Left stick"}}},
        {"Inputs_PS4~MNU.xls", {{"_Button0", "Cross"}, {"_Button1", "Circle"}, {"_LeftStick", "Left stick"}}},
        {"Menus~MNU.xls", WithLayoutSentences(
         {{"GEN_PadFound_PC", "A controller was found: <new_controller>. Press <menu_validate>."},
          {"GEN_PadLost_PC", "The controller <old_controller> was disconnected."},
          {"GEN_PadChange_PC", "The controller <old_controller> was replaced by <new_controller>."},
          // The options screens.
          {"CONTROLS_NoneAssigned", "Some actions have no control. Leave anyway?"},
          {"AUDIO_DefaultOutput", "default"}, {"AUDIO_NoOutputAtStartup", "none detected at startup"},
          {"AUDIO_NoOutput", "none detected"}, {"GRAPHICS_ResolutionDefault", "Default"},
          {"GRAPHICS_ResolutionScreen", "Screen"},
          // The title page's and the pause menu's questions.
          {"MAINMENU_QuitConfirm", "Quit the game?"},
          {"MAINMENU_NewGameConfirm", "Start a new game? Your progress will be lost."},
          {"PAUSE_QuitConfirm", "Quit to the main menu?"}})},
    };
    return s_vTexts;
}

// Writes one column of the rows, the ids or the sentences, as a sentence file. Row 0 becomes
// sentence 0 in either case, so two files written from equally ordered rows match by position. The
// folder of the path must exist already; WriteLocalText makes it first.
bool WriteSentences(std::string const& path, xTRows const& rows, bool ids)
{
    xCTVector<xCTString<char>> vTexts;
    for (auto const& rRow : rows)
        vTexts.AddCopy(xCTString<char>(ids ? rRow.first : rRow.second));
    xCBinarySaver oSaver;
    if (!oSaver.Open(xCTStr<char>(path.c_str())))
        return false;
    // The result is kept so that the saver is closed on failure as well as on success.
    bool const bWritten = xCLocalText::SerializeSentences(oSaver, vTexts);
    oSaver.Close();
    return bWritten;
}

// The menus' second language, French, by sentence id; a sentence it does not
// give stays English.
constexpr std::pair<char const*, char const*> c_aFrench[] = {
    {"MAINMENU_Play", "Jouer"},
    {"MAINMENU_Options", "Options"},
    {"MAINMENU_Credits", "Crédits"},
    {"MAINMENU_Bonus", "Bonus"},
    {"MAINMENU_Collection", "Collection"},
    {"MAINMENU_MoreGames", "Autres jeux"},
    {"MAINMENU_Quit", "Quitter"},
    {"MAINMENU_Continue", "Continuer"},
    {"MAINMENU_NewGame", "Nouvelle partie"},
    {"MAINMENU_QuitConfirm", "Quitter le jeu ?"},
    {"MAINMENU_NewGameConfirm", "Commencer une nouvelle partie ? Votre progression sera perdue."},
    {"MENU_Back", "Retour"},
    {"MENU_Ok", "OK"},
    {"MENU_Yes", "Oui"},
    {"MENU_No", "Non"},
    {"PAUSE_Resume", "Reprendre"},
    {"PAUSE_Quit", "Quitter"},
    {"PAUSE_Texts", "Textes"},
    {"PAUSE_Controls", "Commandes"},
    {"PAUSE_Audio", "Son"},
    {"PAUSE_Collection", "Collection"},
    {"PAUSE_Help", "Aide"},
    {"PAUSE_Journal", "Journal"},
    {"PAUSE_QuitConfirm", "Revenir au menu principal ?"},
    {"GAMEOVER_Retry", "Réessayer"},
    {"GAMEOVER_Quit", "Abandonner"},
};

// Gives a copy of the rows with the sentences replaced where c_aFrench knows the id. Rows are
// neither dropped nor moved, so the French file keeps the positions of the id file.
// "MAINMENU_QuitConfirm" becomes "Quitter le jeu ?", while "GEN_PadFound_PC" has no French row and
// keeps its English text. An id listed twice in c_aFrench would take its last sentence.
xTRows French(xTRows const& rows)
{
    xTRows vFrench = rows;
    for (auto& rRow : vFrench)
        for (auto const& rFrench : c_aFrench)
            if (std::strcmp(rRow.first, rFrench.first) == 0)
                rRow.second = rFrench.second;
    return vFrench;
}

// Writes one text as five files: the placeholder sheet at the entry's own path, the ids at the
// cooked path, and the sentences at that path plus ".EN", ".FR" and ".RAW". The last holds the
// same English sentences as ".EN". The entry must have been in the tree before its scan, or the
// cooked path is empty and nothing is written. Texts without French rows, such as the key names,
// still get a ".FR" file, with English content.
bool WriteLocalText(xCDemoDataTree& tree, xSText const& text)
{
    std::string const sCooked = tree.GetCookedPath(c_szTextes, text.m_szName, *xTGetMetaClassOf<xCLocalText>());
    // The sheet names the text; the game reads only the cooked sentences.
    if (sCooked.empty() || !tree.WriteEntryFile(c_szTextes, text.m_szName, "sheet\n") ||
        !xCDemoDataTree::MakeParentFolders(sCooked) || !WriteSentences(sCooked, text.m_vRows, true) ||
        !WriteSentences(sCooked + ".EN", text.m_vRows, false) ||
        !WriteSentences(sCooked + ".FR", French(text.m_vRows), false) ||
        !WriteSentences(sCooked + ".RAW", text.m_vRows, false))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the text %s/%s", c_szTextes, text.m_szName);
        return false;
    }
    return true;
}
} // namespace

namespace
{
// The scene's text background and its collectible notification's layout.
constexpr char c_szGraphs[] = "Graphs";
constexpr char c_szTextBg[] = "Interface/Text/TextBg.png";
constexpr char c_szJournalTipLevel[] = "Hud/ScJournalTip.level.xt";

// A 96 x 96 nine-slice: a dark, half-opaque middle whose 32-texel border
// fades out toward the edges.
void TextBgTexel(unsigned x, unsigned y, xUInt8* rgba)
{
    // Distance to the nearer edge, capped at 32: 0 gives 0, 31 gives 31, 32 to 63 give 32, 64
    // gives 31 and 95 gives 0. The 95 ties this to a size of 96; a larger coordinate would wrap
    // around, being unsigned.
    auto const fEdge = [](unsigned v) { return v < 32 ? v : v >= 64 ? 95 - v : 32u; };
    // The smaller distance wins, so the corners fade along both axes.
    unsigned const uNear = std::min(fEdge(x), fEdge(y));
    rgba[0] = rgba[1] = rgba[2] = 0;
    // Multiplied before dividing, as uNear / 32 alone would be 0 across the whole border. Texel
    // (16, 50) has uNear 16 and alpha 80; the middle gets 160.
    rgba[3] = xUInt8(160u * uNear / 32u);
}

// "TEXT" across the lower part, "ICON" a square on its left.
xC2dWindowDescGo* NewJournalTip()
{
    auto* const pObject = new xC2dWindowDescGo();
    pObject->SetGoName("ScJournalTip"_xs);
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    // The root covers the range 0 to 1 both ways, so the children's positions and sizes read as
    // fractions of it.
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    auto* const pText = new xC2dLabelDesc();
    pText->m_sIdentifier = "TEXT"_xs;
    pText->m_fPosX = 0.3f;
    pText->m_fPosY = 0.8f;
    pText->m_fSizeX = 0.6f;
    pText->m_fSizeY = 0.08f;
    rRoot.AddChild(*pText);
    auto* const pIcon = new xC2dPictureDesc();
    pIcon->m_sIdentifier = "ICON"_xs;
    pIcon->m_fPosX = 0.2f;
    pIcon->m_fPosY = 0.78f;
    pIcon->m_fSizeX = 0.08f;
    pIcon->m_fSizeY = 0.12f;
    pIcon->m_rrPicture = xCResourceRef(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr);
    rRoot.AddChild(*pIcon);
    return pObject;
}
} // namespace

// Lets other data writers use the same five-file form for rows of their own. The name must already
// be an entry of the text archive when the tree is scanned, and the French table is applied to
// these rows too.
bool WriteDemoLocalText(xCDemoDataTree& tree, char const* name, std::vector<std::pair<char const*, char const*>> const& rows)
{
    return WriteLocalText(tree, xSText{name, rows});
}

// Has to run before the tree's WriteCacheAndScan. Each entry that WriteGameData fills is added
// here; the language file is not, as it is written by its path below the root.
void AddGameEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szGraphs, c_szTextBg);
    tree.AddEntry(c_szLevels, c_szJournalTipLevel);
    // The shader entries pass true for atFolder, so their archive folder carries the "@"; the
    // others keep the plain folder name.
    for (xSShaderFiles const& rFile : c_aShaderFiles)
        tree.AddEntry(c_szShaders, rFile.m_szEntry, ".gen", true);
    for (xSShaderVariant const& rVariant : c_aShaderVariants)
        for (char const* szExtension : {".px.xt", ".gl.vx", ".gl.px"})
            tree.AddEntry(c_szShaders, (std::string(rVariant.m_szName) + szExtension).c_str(), ".gen", true);
    for (char const* szMaterial : c_aszBwMaterials)
        tree.AddEntry(c_szPostFx, szMaterial);
    for (xSText const& rText : Texts())
        tree.AddEntry(c_szTextes, rText.m_szName);
}

// Runs after the scan, since the calls below resolve their paths through the scanned entries.
bool WriteGameData(xCDemoDataTree& tree)
{
    for (xSShaderFiles const& rFile : c_aShaderFiles)
        if (!tree.WriteEntryFile(c_szShaders, rFile.m_szEntry, rFile.m_szText))
            return false;
    for (xSShaderVariant const& rVariant : c_aShaderVariants)
    {
        std::string const sName(rVariant.m_szName);
        // The defines lead the source, so that they are already set when the shared code tests or
        // uses them.
        std::string const sPixel = std::string(rVariant.m_szDefines) + rVariant.m_szPixelText;
        if (!tree.WriteEntryFile(c_szShaders, (sName + ".px.xt").c_str(), "") ||
            !tree.WriteEntryFile(c_szShaders, (sName + ".gl.vx").c_str(), c_szQuadVertexShader) ||
            !tree.WriteEntryFile(c_szShaders, (sName + ".gl.px").c_str(), sPixel.c_str()))
            return false;
    }
    for (char const* szMaterial : c_aszBwMaterials)
    {
        // A new material for each name, so that parameters added in one round do not pile up in
        // the next.
        xCMaterial oMaterial;
        // The keys editions' picture adds the ghost glow layer's.
        bool const bGlow = std::strcmp(szMaterial, "BW.mat.xt") == 0;
        oMaterial.SetShaderRef(xCResourceRef(xCTStr<char>(c_szShaders),
                                             bGlow ? "KmBwGlow.px.xt"_xs : "KmBwPassThrough.px.xt"_xs, nullptr));
        oMaterial.SetAlphaMode(xCMaterial::AlphaMode::Opaque);
        oMaterial.SetFaceCulling(xSFaceCulling::eNone);
        oMaterial.GrabParams().AddParamFloat(xCGfxId("u_outline_presence"))->SetValue(1.0f);
        oMaterial.GrabParams().AddParamFloat(xCGfxId("u_bw_bias"))->SetValue(0.4f);
        // The pass-through shader leaves the picture as it is: the pipeline may skip it.
        oMaterial.GrabParams().AddParamFloat(xCGfxId("PassThrough"))->SetValue(bGlow ? 0.0f : 1.0f);
        // Only a reference to the white texture is set up here; this function does not write that
        // texture itself.
        oMaterial.GrabParams().AddParamTexture(xCGfxId("u_maskblack"))->SetValue(xCTexture::Request(
            xCResourceRef(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr), xCRscRequest::Default));
        // Each material is saved twice from the same object: as text at its own path and in binary
        // form under its cooked name.
        if (!tree.WriteText(c_szPostFx, szMaterial, oMaterial) ||
            !tree.WriteCooked(c_szPostFx, szMaterial, *xTGetMetaClassOf<xCMaterial>(), oMaterial))
            return false;
    }
    for (xSText const& rText : Texts())
        if (!WriteLocalText(tree, rText))
            return false;
    // The notification's layout is stored as a level whose only added object is the window.
    xCGameLevel oJournalTip;
    oJournalTip.AddGameObject(*NewJournalTip());
    // The size must stay 96 x 96, which TextBgTexel's border arithmetic is built on.
    if (!tree.WriteCookedTexture(c_szGraphs, c_szTextBg, 96, 96, TextBgTexel) ||
        !WriteLevelFile(tree, c_szJournalTipLevel, oJournalTip))
        return false;
    // Subtitles in English; menus in English and French.
    return tree.WriteFile("KMoorLang.ini", "[SUB]\nEN=1\n[MNU]\nEN=1\nFR=1\n");
}
} // namespace xDemoData
