// The texts of the bundled layouts: which sentence of "Textes"/"Menus~MNU.xls"
// each element shows, in English, and how a layout's element is given it: a
// button shows its sentence in the gameplay font, sized to fit; a "TEXT"
// picture keeps its colour under a wrapping label named "TEXT", which the
// message boxes fill and the save warning holds its sentence in; a picture
// with a sentence gets a label over it.
#include "Platform/Host/Tools/DemoData/xDemoData.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Game/Menus/xKm2dLabelDesc.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace xDemoData
{
namespace
{
constexpr char c_szTextes[] = "Textes";
constexpr char c_szMenuText[] = "Menus~MNU.xls";
constexpr char c_szTextId[] = "TEXT";
constexpr char c_szTextBackgroundId[] = "TEXT_BG";
// The screens' height over width the layouts are drawn at (the title page
// lies in the menu veil, a little wider).
constexpr float c_fScreenAspect = 16.0f / 9.0f;
// A label's line as a fraction of the layout's height.
constexpr float c_fLabelTextSize = 0.06f;

// An element's sentence: for the layouts whose path starts with m_szLayout
// (any layout when null), the first match wins.
struct xSElementText
{
    char const* m_szLayout;
    char const* m_szElement;
    char const* m_szSentence;
    char const* m_szEnglish;
};
constexpr xSElementText c_aElementTexts[] = {
    {"Hud/ScGameOver", "PLAY", "GAMEOVER_Retry", "Try again"},
    {"Hud/ScGameOver", "QUIT", "GAMEOVER_Quit", "Give up"},
    {"Hud/ScWarnSave", c_szTextId, "WARNSAVE_Text",
     "This game saves your progress by itself. Do not turn the device off while the save icon shows."},
    {"Hud/ScSplashHeadphones", "HEADPHONES", "SPLASH_Headphones", "Play with headphones for the best experience."},
    {nullptr, "PLAY", "MAINMENU_Play", "Play"},
    {nullptr, "OPTIONS", "MAINMENU_Options", "Options"},
    {nullptr, "CREDITS", "MAINMENU_Credits", "Credits"},
    {nullptr, "BONUS", "MAINMENU_Bonus", "Bonus"},
    {nullptr, "COLLECTION", "MAINMENU_Collection", "Collection"},
    {nullptr, "MOREGAMES", "MAINMENU_MoreGames", "More games"},
    {nullptr, "QUIT", "MAINMENU_Quit", "Quit"},
    {nullptr, "CONTINUE_GAME", "MAINMENU_Continue", "Continue"},
    {nullptr, "NEW_GAME", "MAINMENU_NewGame", "New game"},
    {nullptr, "BACK", "MENU_Back", "Back"},
    {nullptr, "OK", "MENU_Ok", "OK"},
    {nullptr, "YES", "MENU_Yes", "Yes"},
    {nullptr, "NO", "MENU_No", "No"},
    {nullptr, "NEVER", "REVIEW_Never", "Never"},
    {nullptr, "LATER", "REVIEW_Later", "Later"},
    {nullptr, "PAUSE_RESUME", "PAUSE_Resume", "Resume"},
    {nullptr, "PAUSE_QUIT", "PAUSE_Quit", "Quit"},
    {nullptr, "PAUSE_TEXTS", "PAUSE_Texts", "Texts"},
    {nullptr, "PAUSE_CONTROLS", "PAUSE_Controls", "Controls"},
    {nullptr, "PAUSE_AUDIO", "PAUSE_Audio", "Audio"},
    {nullptr, "PAUSE_COLL", "PAUSE_Collection", "Collection"},
    {nullptr, "PAUSE_HELP", "PAUSE_Help", "Help"},
    {nullptr, "PAUSE_JOURNAL", "PAUSE_Journal", "Journal"},
};

// The sentences the game asks for by identifier and no layout names.
constexpr std::pair<char const*, char const*> c_aGameSentences[] = {
    {"MAINMENU_NewGameConfirm_XONE", "Start a new game? Your progress will be lost."},
    {"MAINMENU_NewGameConfirm_PS4", "Start a new game? Your progress will be lost."},
    {"COLLECT_NotFound", "Not found yet."},
};

xSElementText const* FindElementText(char const* layout, char const* element)
{
    for (xSElementText const& rText : c_aElementTexts)
        if ((!rText.m_szLayout || std::strncmp(layout, rText.m_szLayout, std::strlen(rText.m_szLayout)) == 0) &&
            std::strcmp(element, rText.m_szElement) == 0)
            return &rText;
    return nullptr;
}

xCResourceRef MenuTextRef() { return xCResourceRef(xCTStr<char>(c_szTextes), xCTStr<char>(c_szMenuText), nullptr); }
xCResourceRef GameplayFontRef()
{
    return xCResourceRef(xCTStr<char>(c_szGameFontArchive), xCTStr<char>(c_szGameplayFont), nullptr);
}

// The line as a fraction of the button's height, so that the text spans at
// most 80 % of its width on a 16:9 screen.
float ButtonTextZoom(xC2dElementDesc const& button, char const* english)
{
    float const fLines = float(std::strlen(english)) * float(c_uGameFontAdvance) / float(c_uGameFontCell);
    if (fLines <= 0.0f || button.m_fSizeY <= 0.0f)
        return c_fButtonTextZoom;
    float const fFit = 0.8f * c_fScreenAspect * button.m_fSizeX / (button.m_fSizeY * fLines);
    return std::min(c_fButtonTextZoom, fFit);
}

// A wrapping label of the gameplay font over the element's rectangle.
xCKm2dLabelDesc* NewLabel(xC2dElementDesc const& over, char const* identifier)
{
    auto* const pLabel = new xCKm2dLabelDesc();
    pLabel->m_sIdentifier = xCTStr<char>(identifier);
    pLabel->m_fPosX = over.m_fPosX;
    pLabel->m_fPosY = over.m_fPosY;
    pLabel->m_fSizeX = over.m_fSizeX;
    pLabel->m_fSizeY = over.m_fSizeY;
    // No soft background: the text lies on the layout's own picture.
    pLabel->m_oBgTexture = xCTResourceRef<xCTexture>();
    pLabel->m_oTextStyle.m_rrFont = GameplayFontRef();
    pLabel->m_oTextStyle.m_fTextSize = c_fLabelTextSize;
    return pLabel;
}
} // namespace

void AddElementText(xC2dElementDesc& root, char const* layout, xC2dElementDesc& element)
{
    xCTString<char> const sId(element.m_sIdentifier);
    xSElementText const* const pText = FindElementText(layout, sId.Sz());
    if (auto* const pButton = dynamic_cast<xC2dButtonDesc*>(&element))
    {
        if (!pText)
            return;
        pButton->m_oText.Set(MenuTextRef(), xCTStr<char>(pText->m_szSentence));
        pButton->m_rrFont = GameplayFontRef();
        pButton->m_fTextZoom = ButtonTextZoom(element, pText->m_szEnglish);
        return;
    }
    if (!dynamic_cast<xC2dPictureDesc*>(&element))
        return;
    xCKm2dLabelDesc* pLabel = nullptr;
    // The boxes write into "TEXT": the label takes the name, the picture stays under it.
    if (sId == xCTStr<char>(c_szTextId))
    {
        element.m_sIdentifier = xCTStr<char>(c_szTextBackgroundId);
        pLabel = NewLabel(element, c_szTextId);
    }
    else if (pText)
        pLabel = NewLabel(element, (sId.Sz() + std::string("_TEXT")).c_str());
    if (!pLabel)
        return;
    if (pText)
        pLabel->m_oText.Set(MenuTextRef(), xCTStr<char>(pText->m_szSentence));
    root.AddChild(*pLabel);
}

void AddLayoutSentences(std::vector<std::pair<char const*, char const*>>& rows)
{
    auto const fHas = [&rows](char const* id) {
        return std::any_of(rows.begin(), rows.end(), [id](auto const& r) { return std::strcmp(r.first, id) == 0; });
    };
    for (xSElementText const& rText : c_aElementTexts)
        if (!fHas(rText.m_szSentence))
            rows.emplace_back(rText.m_szSentence, rText.m_szEnglish);
    for (auto const& rSentence : c_aGameSentences)
        if (!fHas(rSentence.first))
            rows.push_back(rSentence);
    AddOptionsSentences(rows);
}
} // namespace xDemoData
