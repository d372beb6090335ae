// The options screens' bundled data: the controls layouts of every edition
// (the twenty controls, back, reset, pad test and the vibration switch), the
// options, texts, audio, gameplay and graphics layouts with their check
// boxes, choice lists and volume slider, each part a flat colour of its own
// so that screenshots tell them apart, and the language labels.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
enum class xEKind
{
    eButton,
    eLabel,
    eCheckBox,
    eChoice,
    eSlider
};

struct xSPart
{
    char const* m_szId;
    xEKind m_eKind;
};

// Colours by order in the layout: a wheel of hues, so neighbours differ.
xCColor PartColour(unsigned index)
{
    static constexpr xUInt8 c_aau8Wheel[][3] = {{200, 60, 60},  {60, 200, 60},  {60, 60, 200},  {200, 200, 60},
                                                {60, 200, 200}, {200, 60, 200}, {230, 140, 40}, {140, 40, 230},
                                                {40, 230, 140}, {120, 120, 120}};
    xUInt8 const* const pRgb = c_aau8Wheel[index % std::size(c_aau8Wheel)];
    float const fShade = 1.0f - 0.15f * float((index / std::size(c_aau8Wheel)) % 4);
    return xCColor(fShade * pRgb[0] / 255.0f, fShade * pRgb[1] / 255.0f, fShade * pRgb[2] / 255.0f, 1.0f);
}

xCResourceRef White() { return xCResourceRef(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr); }

xC2dElementDesc* Place(xC2dElementDesc& parent, xC2dElementDesc* part, char const* id, float x, float y, float w,
                       float h)
{
    part->m_sIdentifier = xCTStr<char>(id);
    part->m_fPosX = x;
    part->m_fPosY = y;
    part->m_fSizeX = w;
    part->m_fSizeY = h;
    parent.AddChild(*part);
    return part;
}

xC2dElementDesc* Button(xCColor const& colour, char const* text)
{
    auto* const pButton = new xC2dButtonDesc();
    pButton->m_rrPicture = White();
    pButton->m_rrPictureHover = White();
    pButton->m_oPictureColor = pButton->m_oPictureColorHover = colour;
    pButton->m_sTempText = xCTStr<char>(text);
    return pButton;
}

xC2dElementDesc* Picture(xCColor const& colour)
{
    auto* const pPicture = new xC2dPictureDesc();
    pPicture->m_rrPicture = White();
    pPicture->m_oColor = colour;
    return pPicture;
}

xC2dElementDesc* NewPart(xSPart const& part, unsigned index)
{
    xCColor const oColour = PartColour(index);
    switch (part.m_eKind)
    {
    case xEKind::eButton:
        return Button(oColour, part.m_szId);
    case xEKind::eLabel:
    {
        auto* const pLabel = new xC2dLabelDesc();
        pLabel->m_sTempText = xCTStr<char>(part.m_szId);
        return pLabel;
    }
    case xEKind::eCheckBox:
    {
        auto* const pBox = new xC2dElementDesc();
        pBox->m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
        Place(*pBox, Button(xCColor(0.2f, 0.8f, 0.2f, 1.0f), "ON"), "CHECKBOX_ON", 0.0f, 0.0f, 1.0f, 1.0f);
        Place(*pBox, Button(xCColor(0.8f, 0.2f, 0.2f, 1.0f), "OFF"), "CHECKBOX_OFF", 0.0f, 0.0f, 1.0f, 1.0f);
        return pBox;
    }
    case xEKind::eChoice:
    {
        auto* const pChoice = new xC2dElementDesc();
        pChoice->m_u32ElementClassId = xC2dMultiChoiceClass::c_u32MetaClassId;
        Place(*pChoice, Button(oColour, "<"), "ENUM_PREV", 0.0f, 0.0f, 0.2f, 1.0f);
        Place(*pChoice, new xC2dLabelDesc(), "VALUE", 0.2f, 0.0f, 0.6f, 1.0f);
        Place(*pChoice, Button(oColour, ">"), "ENUM_NEXT", 0.8f, 0.0f, 0.2f, 1.0f);
        return pChoice;
    }
    case xEKind::eSlider:
    {
        auto* const pSlider = new xC2dElementDesc();
        pSlider->m_u32ElementClassId = xC2dSliderClass::c_u32MetaClassId;
        xC2dElementDesc* const pBack = Place(*pSlider, Picture(oColour), "SL_CURSORBG", 0.0f, 0.25f, 1.0f, 0.5f);
        Place(*pBack, Picture(xCColor(1.0f, 1.0f, 1.0f, 1.0f)), "SL_CURSOR", 0.0f, -0.25f, 0.05f, 1.5f);
        // Over the whole slider and see-through, so that a tap anywhere along it sets the value.
        Place(*pSlider, Button(xCColor(1.0f, 1.0f, 1.0f, 0.0f), ""), "SL_MOUSE_ZONE", 0.0f, 0.0f, 1.0f, 1.0f);
        return pSlider;
    }
    }
    return nullptr;
}

struct xSScreen
{
    char const* m_szPath;
    // Rows from the top, in columns of at most c_uColumns.
    std::vector<xSPart> m_vParts;
};
constexpr unsigned c_uColumns = 3;

// Identifiers kept alive for the whole run: the parts point at them.
std::vector<std::string>& ControlIds()
{
    static std::vector<std::string> s_vIds = [] {
        std::vector<std::string> vIds;
        for (char const* szAction : {"MATCH", "ACTION", "RUN", "JOURNAL"})
            for (char const* szSuffix : {"_KEY_0", "_KEY_1", "_BUTTON"})
                vIds.push_back(std::string("CTRL_") + szAction + szSuffix);
        for (char const* szMove : {"UP", "DOWN", "LEFT", "RIGHT"})
            for (char const* szSuffix : {"_KEY_0", "_KEY_1"})
                vIds.push_back(std::string("CTRL_") + szMove + szSuffix);
        return vIds;
    }();
    return s_vIds;
}

std::vector<xSScreen> const& Screens()
{
    static std::vector<xSScreen> const s_vScreens = [] {
        std::vector<xSPart> vControls;
        for (std::string const& rId : ControlIds())
            vControls.push_back({rId.c_str(), xEKind::eButton});
        for (char const* szId : {"CTRL_BACK", "CTRL_RESET", "CTRL_PAD_TEST"})
            vControls.push_back({szId, xEKind::eButton});
        vControls.push_back({"CTRL_VIBRATION_LABEL", xEKind::eLabel});
        vControls.push_back({"CTRL_VIBRATION", xEKind::eCheckBox});
        std::vector<xSPart> const vOptions = {
            {"AUDIO", xEKind::eButton},      {"TEXTS", xEKind::eButton},         {"GAMEPLAY", xEKind::eButton},
            {"CONTROLS", xEKind::eButton},   {"GRAPHICS", xEKind::eButton},      {"HELP", xEKind::eButton},
            {"SLA", xEKind::eButton},        {"ACHIEVEMENTS", xEKind::eButton},  {"REVIEW_ANDROID", xEKind::eButton},
            {"REVIEW_IOS", xEKind::eButton}, {"PROFILE_RESET", xEKind::eButton}, {"BACK", xEKind::eButton}};
        std::vector<xSPart> const vTexts = {
            {"LANG_LABEL", xEKind::eLabel},  {"TEXT_LABEL", xEKind::eLabel},    {"TEXT_LANG", xEKind::eChoice},
            {"VOICE_LABEL", xEKind::eLabel}, {"VOICE_LANG", xEKind::eChoice},   {"SUBTITLES", xEKind::eCheckBox},
            {"BACK", xEKind::eButton}};
        std::vector<xSPart> const vAudio = {{"VOLUME", xEKind::eSlider},
                                            {"OUTPUT_LABEL", xEKind::eLabel},
                                            {"OUTPUT", xEKind::eChoice},
                                            {"BACK", xEKind::eButton}};
        std::vector<xSPart> const vGameplay = {
            {"HILIGHT", xEKind::eCheckBox},      {"VSTICK_PANEL", xEKind::eLabel}, {"VIRTUAL_STICK", xEKind::eCheckBox},
            {"CTRL_TANK_PANEL", xEKind::eLabel}, {"CTRL_TANK", xEKind::eCheckBox}, {"BACK", xEKind::eButton}};
        std::vector<xSPart> const vGraphics = {
            {"RESOLUTION", xEKind::eChoice}, {"FULLSCREEN", xEKind::eCheckBox},
            {"VSYNC", xEKind::eCheckBox},    {"ANTIALIASING", xEKind::eCheckBox},
            {"NEEDS_RESTART_TO_APPLY", xEKind::eLabel}, {"BACK", xEKind::eButton}};
        std::vector<xSScreen> vScreens;
        for (char const* szPath : {"Hud/ScControls.level.xt", "Hud/ScControlsAndroid.level.xt",
                                   "Hud/ScControlsIos.level.xt", "Hud/ScControlsXOne.level.xt",
                                   "Hud/ScControlsPS4.level.xt"})
            vScreens.push_back({szPath, vControls});
        vScreens.push_back({"Hud/ScOptions.level.xt", vOptions});
        vScreens.push_back({"Hud/ScOptionsTablet.level.xt", vOptions});
        vScreens.push_back({"Hud/ScTexts.level.xt", vTexts});
        vScreens.push_back({"Hud/ScTextsTablet.level.xt", vTexts});
        for (char const* szPath : {"Hud/ScAudio.level.xt", "Hud/ScAudioTablet.level.xt", "Hud/ScAudioXOne.level.xt",
                                   "Hud/ScAudioPS4.level.xt"})
            vScreens.push_back({szPath, vAudio});
        vScreens.push_back({"Hud/ScGameplay.level.xt", vGameplay});
        vScreens.push_back({"Hud/ScGraphics.level.xt", vGraphics});
        return vScreens;
    }();
    return s_vScreens;
}

xC2dWindowDescGo* NewScreen(xSScreen const& screen)
{
    auto* const pObject = new xC2dWindowDescGo();
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    unsigned const uRows = unsigned((screen.m_vParts.size() + c_uColumns - 1) / c_uColumns);
    float const fCell = 1.0f / float(c_uColumns);
    float const fRow = 0.9f / float(uRows ? uRows : 1);
    for (unsigned i = 0; i < screen.m_vParts.size(); ++i)
    {
        float const fX = fCell * float(i % c_uColumns) + 0.02f;
        float const fY = 0.05f + fRow * float(i / c_uColumns);
        Place(rRoot, NewPart(screen.m_vParts[i], i), screen.m_vParts[i].m_szId, fX, fY, fCell - 0.04f, fRow * 0.8f);
    }
    return pObject;
}
} // namespace

void AddOptionsEntries(xCDemoDataTree& tree)
{
    for (xSScreen const& rScreen : Screens())
        tree.AddEntry(c_szLevels, rScreen.m_szPath);
    tree.AddEntry("Textes", c_szOptionsLanguageLabels);
}

bool WriteOptions(xCDemoDataTree& tree)
{
    for (xSScreen const& rScreen : Screens())
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewScreen(rScreen));
        if (!WriteLevelFile(tree, rScreen.m_szPath, oLevel))
            return false;
    }
    return WriteDemoLocalText(tree, c_szOptionsLanguageLabels,
                              {{"EN", "English"}, {"FR", "Fran\xc3\xa7" "ais"}, {"DE", "Deutsch"}, {"ES", "Espa\xc3\xb1ol"},
                               {"IT", "Italiano"}});
}
} // namespace xDemoData
