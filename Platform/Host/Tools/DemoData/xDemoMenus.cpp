// The boot's and the menus' bundled data: the five splash logos, the legal,
// headphones and save-warning layouts, the message boxes' layouts and the
// loading screen, each picture a flat colour of its own so that screenshots
// tell them apart, and the menu sound project with its events.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szGraphs[] = "Graphs";
constexpr char c_szMenuSounds[] = "Sounds";
constexpr char c_szMenuProject[] = "SoundBUILD/KESTRELMOOR.fev";

// The menu events, timed by their lengths on the silent sound stand-in.
constexpr char c_szMenuProjectText[] = R"(project KESTRELMOOR
category sfx
group MENU
  event Menu_Select id=1 length=120 mode=2d category=sfx maxplaybacks=4
  event Menu_Validate id=2 length=200 mode=2d category=sfx maxplaybacks=4
  event Menu_Back id=3 length=200 mode=2d category=sfx maxplaybacks=4
  event MENU_Loading id=4 length=2000 mode=2d category=sfx loop=1 maxplaybacks=1
end
)";

struct xSLogo
{
    char const* m_szPath;
    xUInt8 m_au8Rgb[3];
};
constexpr xSLogo c_aLogos[] = {
    {"Pictures/INTRO_Quillmark_LOGO.png", {40, 90, 200}},  {"Pictures/INTRO_BrindleStudio_LOGO.png", {200, 60, 40}},
    {"Pictures/INTRO_Harrowgate_LOGO.png", {60, 170, 60}}, {"Pictures/INTRO_China_LOGO.png", {210, 40, 160}},
    {"Pictures/INTRO_Fernwick_LOGO.png", {220, 200, 40}},
};

// One element of a layout: a flat picture, or a button, over a part of the screen.
struct xSElement
{
    char const* m_szId;
    bool m_bButton;
    float m_fX, m_fY, m_fW, m_fH;
    xUInt8 m_au8Rgb[3];
};
struct xSLayout
{
    char const* m_szPath;
    std::vector<xSElement> m_vElements;
};

std::vector<xSLayout> const& Layouts()
{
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
    };
    return s_vLayouts;
}

xCColor Colour(xUInt8 const* rgb) { return xCColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f); }

xC2dWindowDescGo* NewLayout(xSLayout const& layout)
{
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
    }
    return pObject;
}
} // namespace

void AddMenuEntries(xCDemoDataTree& tree)
{
    for (xSLogo const& rLogo : c_aLogos)
        tree.AddEntry(c_szGraphs, rLogo.m_szPath);
    for (xSLayout const& rLayout : Layouts())
        tree.AddEntry(c_szLevels, rLayout.m_szPath);
    // The project is read as it stands, never cooked.
    tree.AddEntry(c_szMenuSounds, c_szMenuProject, "");
}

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
    for (xSLayout const& rLayout : Layouts())
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewLayout(rLayout));
        if (!WriteLevelFile(tree, rLayout.m_szPath, oLevel))
            return false;
    }
    return tree.WriteEntryFile(c_szMenuSounds, c_szMenuProject, c_szMenuProjectText);
}
} // namespace xDemoData
