// The options screens' bundled data: the controls layouts of every edition
// (the twenty controls, back, reset, pad test and the vibration switch), the
// options, texts, audio, gameplay and graphics layouts with their check
// boxes, choice lists and volume slider, each part a flat colour of its own
// so that screenshots tell them apart, the English sentences their buttons,
// labels and check boxes show in the gameplay font, and the language labels.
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

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
// NewPart turns a kind into layout elements: a button or a label becomes one description, while a
// check box, a choice or a slider becomes a parent element with child parts under fixed
// identifiers.
enum class xEKind
{
    eButton,
    eLabel,
    eCheckBox,
    eChoice,
    eSlider
};

// One entry of a layout. It owns none of its strings, so they have to outlive the tables built
// from it: they are literals here, or strings held by ControlIds().
struct xSPart
{
    char const* m_szId;
    xEKind m_eKind;
    // The sentence the part shows and its English (a check box shows it with
    // " on" or " off"); none for the controls, which show their bindings.
    char const* m_szSentence = nullptr;
    // Used for its length when a button's text is sized, and as the text of the sentence table. A
    // check box needs this and the sentence set, because both are turned into std::string, which
    // must not be given a null pointer.
    char const* m_szEnglish = nullptr;
};

constexpr char c_szMenuText[] = "Menus~MNU.xls";
// A label's line as a fraction of the layout's height.
constexpr float c_fLabelTextSize = 0.05f;
// The longest binding text a control shows ("Left stick").
constexpr unsigned c_uLongestBinding = 10;
// Part sizes are fractions of the screen's width and height, so a width has to be multiplied by
// this before it can be compared with a height.
constexpr float c_fScreenAspect = 16.0f / 9.0f;

xCResourceRef MenuTextRef() { return xCResourceRef(xCTStr<char>("Textes"), xCTStr<char>(c_szMenuText), nullptr); }
xCResourceRef GameplayFontRef()
{
    return xCResourceRef(xCTStr<char>(c_szGameFontArchive), xCTStr<char>(c_szGameplayFont), nullptr);
}

// The line as a fraction of the button's height, so that a text of that many
// letters spans at most 80 % of its width on a 16:9 screen.
float ButtonTextZoom(float w, float h, std::size_t letters)
{
    // The text's width measured in line heights: each letter advances by c_uGameFontAdvance out of
    // a cell of c_uGameFontCell.
    float const fLines = float(letters) * float(c_uGameFontAdvance) / float(c_uGameFontCell);
    // No letters or no height would mean dividing by zero below; such a button takes the standard
    // zoom.
    if (fLines <= 0.0f || h <= 0.0f)
        return c_fButtonTextZoom;
    // 80 % of the button's width, counted in button heights, is shared out over the text's width.
    // On the options screen w is 0.293 and h is 0.18, so 0.8 * 16/9 * 0.293 / 0.18 gives about
    // 2.32, and the zoom is 2.32 / fLines unless the standard zoom is smaller.
    return std::min(c_fButtonTextZoom, 0.8f * c_fScreenAspect * w / (h * fLines));
}

// Colours by order in the layout: a wheel of hues, so neighbours differ.
xCColor PartColour(unsigned index)
{
    static constexpr xUInt8 c_aau8Wheel[][3] = {{200, 60, 60},  {60, 200, 60},  {60, 60, 200},  {200, 200, 60},
                                                {60, 200, 200}, {200, 60, 200}, {230, 140, 40}, {140, 40, 230},
                                                {40, 230, 140}, {120, 120, 120}};
    // Ten hues, then the wheel starts again: index 13 takes the hue of index 3.
    xUInt8 const* const pRgb = c_aau8Wheel[index % std::size(c_aau8Wheel)];
    // Each full turn of the wheel is 15 % darker, through 1.0, 0.85, 0.7 and 0.55. Index 13 is on
    // the second turn, so its 200 becomes 170. Colours repeat exactly from index 40; the longest
    // layout here has 25 parts.
    float const fShade = 1.0f - 0.15f * float((index / std::size(c_aau8Wheel)) % 4);
    return xCColor(fShade * pRgb[0] / 255.0f, fShade * pRgb[1] / 255.0f, fShade * pRgb[2] / 255.0f, 1.0f);
}

xCResourceRef White() { return xCResourceRef(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr); }

// Names the part, sets its rectangle and hangs it under the parent. Position and size are
// fractions of the parent, so a child at 0, 0, 1, 1 covers it fully. The part is returned so that
// a caller can use it as the parent of further parts, as the slider does with its bar.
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

// A flat button; with a sentence it shows it in the gameplay font, sized for
// `letters` letters in a part of w by h.
xC2dElementDesc* Button(xCColor const& colour, char const* sentence = nullptr, std::size_t letters = 0, float w = 1.0f,
                        float h = 1.0f)
{
    auto* const pButton = new xC2dButtonDesc();
    pButton->m_rrPicture = White();
    // Picture and colour are the same with and without hover, so a button looks alike in a
    // screenshot wherever the pointer is.
    pButton->m_rrPictureHover = White();
    pButton->m_oPictureColor = pButton->m_oPictureColorHover = colour;
    pButton->m_rrFont = GameplayFontRef();
    // With the default of zero letters this comes out as the standard zoom, whatever w and h are.
    pButton->m_fTextZoom = ButtonTextZoom(w, h, letters);
    if (sentence)
        pButton->m_oText.Set(MenuTextRef(), xCTStr<char>(sentence));
    return pButton;
}

// Unlike a button's text, a label's has a fixed size and is not fitted to the width. A null
// sentence leaves the text unset.
xC2dLabelDesc* Label(char const* sentence)
{
    auto* const pLabel = new xC2dLabelDesc();
    pLabel->m_oTextStyle.m_rrFont = GameplayFontRef();
    pLabel->m_oTextStyle.m_fTextSize = c_fLabelTextSize;
    if (sentence)
        pLabel->m_oText.Set(MenuTextRef(), xCTStr<char>(sentence));
    return pLabel;
}

xC2dElementDesc* Picture(xCColor const& colour)
{
    auto* const pPicture = new xC2dPictureDesc();
    pPicture->m_rrPicture = White();
    pPicture->m_oColor = colour;
    return pPicture;
}

// A part of w by h of the screen.
xC2dElementDesc* NewPart(xSPart const& part, unsigned index, float w, float h)
{
    // Buttons, choice arrows and the slider's bar use this colour. Labels have no background to
    // tint, and check boxes use green and red for their two states instead.
    xCColor const oColour = PartColour(index);
    // The controls come without English, so room is kept for the longest binding instead of for a
    // known text.
    std::size_t const uLetters = part.m_szEnglish ? std::strlen(part.m_szEnglish) : c_uLongestBinding;
    switch (part.m_eKind)
    {
    case xEKind::eButton:
        return Button(oColour, part.m_szSentence, uLetters, w, h);
    case xEKind::eLabel:
        return Label(part.m_szSentence);
    case xEKind::eCheckBox:
    {
        // A plain element made a check box by its class id. Its two state buttons fill the same
        // rectangle and are told apart by their identifiers.
        auto* const pBox = new xC2dElementDesc();
        pBox->m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
        for (bool bOn : {true, false})
        {
            // The sentence identifier and English must be put together exactly as in
            // ScreenSentences(), otherwise the button refers to a row the table lacks. For the
            // subtitles they are "TEXTS_SubtitlesOn" and "Subtitles on", which is sized for 12
            // letters.
            std::string const sId = std::string(part.m_szSentence) + (bOn ? "On" : "Off");
            std::string const sEnglish = std::string(part.m_szEnglish) + (bOn ? " on" : " off");
            xCColor const oState = bOn ? xCColor(0.2f, 0.8f, 0.2f, 1.0f) : xCColor(0.8f, 0.2f, 0.2f, 1.0f);
            Place(*pBox, Button(oState, sId.c_str(), sEnglish.size(), w, h), bOn ? "CHECKBOX_ON" : "CHECKBOX_OFF", 0.0f,
                  0.0f, 1.0f, 1.0f);
        }
        return pBox;
    }
    case xEKind::eChoice:
    {
        // The arrows take a fifth of the width on either side and the value the 0.6 between them.
        auto* const pChoice = new xC2dElementDesc();
        pChoice->m_u32ElementClassId = xC2dMultiChoiceClass::c_u32MetaClassId;
        // The size handed to Button is in screen fractions, so the arrow's 0.2 share is multiplied
        // by the part's width; the rectangle given to Place is relative to the choice and stays
        // 0.2.
        Place(*pChoice, Button(oColour, "OPTIONS_Previous", 1, 0.2f * w, h), "ENUM_PREV", 0.0f, 0.0f, 0.2f, 1.0f);
        // The screen writes the chosen entry's text into it.
        Place(*pChoice, Label(nullptr), "VALUE", 0.2f, 0.0f, 0.6f, 1.0f);
        Place(*pChoice, Button(oColour, "OPTIONS_Next", 1, 0.2f * w, h), "ENUM_NEXT", 0.8f, 0.0f, 0.2f, 1.0f);
        return pChoice;
    }
    case xEKind::eSlider:
    {
        auto* const pSlider = new xC2dElementDesc();
        pSlider->m_u32ElementClassId = xC2dSliderClass::c_u32MetaClassId;
        // The bar fills the middle half of the slider's height and is kept as the parent of the
        // cursor.
        xC2dElementDesc* const pBack = Place(*pSlider, Picture(oColour), "SL_CURSORBG", 0.0f, 0.25f, 1.0f, 0.5f);
        // Measured against the bar, the cursor starts a quarter above it and is one and a half
        // times as high. In the slider's own height that is 0.25 - 0.25 * 0.5 = 0.125 for the top
        // and 1.5 * 0.5 = 0.75 for the height, so it stays centred.
        Place(*pBack, Picture(xCColor(1.0f, 1.0f, 1.0f, 1.0f)), "SL_CURSOR", 0.0f, -0.25f, 0.05f, 1.5f);
        // Over the whole slider and see-through, so that a tap anywhere along it sets the value.
        Place(*pSlider, Button(xCColor(1.0f, 1.0f, 1.0f, 0.0f)), "SL_MOUSE_ZONE", 0.0f, 0.0f, 1.0f, 1.0f);
        return pSlider;
    }
    }
    // Reached only by a value outside the enumeration. Place would dereference the null, so a new
    // kind needs its own case above.
    return nullptr;
}

// A layout file and its parts. A part's place in the list decides both its cell in the grid and
// its colour, so inserting one shifts those after it.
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
    // Built in one go and not to be changed afterwards: Screens() keeps c_str() pointers into
    // these strings, and growing the vector could move them.
    static std::vector<std::string> s_vIds = [] {
        std::vector<std::string> vIds;
        // Four actions with two keys and a pad button make 12 identifiers, such as
        // "CTRL_RUN_KEY_1".
        for (char const* szAction : {"MATCH", "ACTION", "RUN", "JOURNAL"})
            for (char const* szSuffix : {"_KEY_0", "_KEY_1", "_BUTTON"})
                vIds.push_back(std::string("CTRL_") + szAction + szSuffix);
        // The four directions have keys but no pad button, which adds 8 and makes 20.
        for (char const* szMove : {"UP", "DOWN", "LEFT", "RIGHT"})
            for (char const* szSuffix : {"_KEY_0", "_KEY_1"})
                vIds.push_back(std::string("CTRL_") + szMove + szSuffix);
        return vIds;
    }();
    return s_vIds;
}

// The single list that the entries, the written files and the sentence table are all drawn from,
// so a screen or part added here reaches the three of them together.
std::vector<xSScreen> const& Screens()
{
    static std::vector<xSScreen> const s_vScreens = [] {
        std::vector<xSPart> vControls;
        // Sentence and English stay null, so the button gets no text of its own and is sized for a
        // binding.
        for (std::string const& rId : ControlIds())
            vControls.push_back({rId.c_str(), xEKind::eButton});
        // Closes each layout except the controls', which has its own identifier, CTRL_BACK, for
        // the same sentence.
        xSPart const c_oBack = {"BACK", xEKind::eButton, "MENU_Back", "Back"};
        vControls.push_back({"CTRL_BACK", xEKind::eButton, "MENU_Back", "Back"});
        vControls.push_back({"CTRL_RESET", xEKind::eButton, "CONTROLS_Reset", "Defaults"});
        vControls.push_back({"CTRL_PAD_TEST", xEKind::eButton, "CONTROLS_PadTest", "Test the pad"});
        // The label and the check box share a sentence identifier without clashing: the label uses
        // it as it is, while the box adds "On" or "Off". The table therefore gets three rows for
        // them.
        vControls.push_back({"CTRL_VIBRATION_LABEL", xEKind::eLabel, "CONTROLS_Vibration", "Vibration"});
        vControls.push_back({"CTRL_VIBRATION", xEKind::eCheckBox, "CONTROLS_Vibration", "Vibration"});
        // Twelve parts, which fill four rows of three. The two review buttons share one sentence,
        // which is stored once.
        std::vector<xSPart> const vOptions = {
            {"AUDIO", xEKind::eButton, "OPTIONS_Audio", "Audio"},
            {"TEXTS", xEKind::eButton, "OPTIONS_Texts", "Texts"},
            {"GAMEPLAY", xEKind::eButton, "OPTIONS_Gameplay", "Gameplay"},
            {"CONTROLS", xEKind::eButton, "OPTIONS_Controls", "Controls"},
            {"GRAPHICS", xEKind::eButton, "OPTIONS_Graphics", "Graphics"},
            {"HELP", xEKind::eButton, "OPTIONS_Help", "Help"},
            {"SLA", xEKind::eButton, "OPTIONS_Licence", "Licence"},
            {"ACHIEVEMENTS", xEKind::eButton, "OPTIONS_Achievements", "Achievements"},
            {"REVIEW_ANDROID", xEKind::eButton, "OPTIONS_Review", "Rate the game"},
            {"REVIEW_IOS", xEKind::eButton, "OPTIONS_Review", "Rate the game"},
            {"PROFILE_RESET", xEKind::eButton, "OPTIONS_ProfileReset", "Reset progress"},
            c_oBack};
        // A choice carries no sentence: its arrows use fixed ones.
        std::vector<xSPart> const vTexts = {{"LANG_LABEL", xEKind::eLabel, "TEXTS_Languages", "Languages"},
                                            {"TEXT_LABEL", xEKind::eLabel, "TEXTS_Text", "Texts"},
                                            {"TEXT_LANG", xEKind::eChoice},
                                            {"VOICE_LABEL", xEKind::eLabel, "TEXTS_Voice", "Voices"},
                                            {"VOICE_LANG", xEKind::eChoice},
                                            {"SUBTITLES", xEKind::eCheckBox, "TEXTS_Subtitles", "Subtitles"},
                                            c_oBack};
        std::vector<xSPart> const vAudio = {{"VOLUME", xEKind::eSlider},
                                            {"OUTPUT_LABEL", xEKind::eLabel, "AUDIO_Output", "Output"},
                                            {"OUTPUT", xEKind::eChoice},
                                            c_oBack};
        std::vector<xSPart> const vGameplay = {
            {"HILIGHT", xEKind::eCheckBox, "GAMEPLAY_Highlight", "Highlights"},
            {"VSTICK_PANEL", xEKind::eLabel, "GAMEPLAY_VirtualStick", "Virtual stick"},
            {"VIRTUAL_STICK", xEKind::eCheckBox, "GAMEPLAY_Stick", "Stick"},
            {"CTRL_TANK_PANEL", xEKind::eLabel, "GAMEPLAY_TankControls", "Tank controls"},
            {"CTRL_TANK", xEKind::eCheckBox, "GAMEPLAY_Tank", "Tank"},
            c_oBack};
        std::vector<xSPart> const vGraphics = {
            {"RESOLUTION", xEKind::eChoice},
            {"FULLSCREEN", xEKind::eCheckBox, "GRAPHICS_FullScreen", "Full screen"},
            {"VSYNC", xEKind::eCheckBox, "GRAPHICS_VSync", "V-sync"},
            {"ANTIALIASING", xEKind::eCheckBox, "GRAPHICS_Antialiasing", "Smoothing"},
            {"NEEDS_RESTART_TO_APPLY", xEKind::eLabel, "GRAPHICS_NeedsRestart", "Restart to apply"},
            c_oBack};
        std::vector<xSScreen> vScreens;
        // The five controls layouts differ in path alone; each gets its own copy of the same 25
        // parts.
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
    // Division rounded up, so that a part-filled last row counts: 25 parts give (25 + 2) / 3 = 9
    // rows, and the 4 audio parts give 2.
    unsigned const uRows = unsigned((screen.m_vParts.size() + c_uColumns - 1) / c_uColumns);
    float const fCell = 1.0f / float(c_uColumns);
    // The rows share 0.9 of the height, leaving 0.05 free above and below. An empty layout counts
    // as one row to avoid dividing by zero.
    float const fRow = 0.9f / float(uRows ? uRows : 1);
    for (unsigned i = 0; i < screen.m_vParts.size(); ++i)
    {
        // Column from the remainder, row from the quotient: part 4 sits in the second column of
        // the second row, at x = 0.333 + 0.02. The 0.02 is repeated on the right, since the width
        // is 0.04 less than the cell.
        float const fX = fCell * float(i % c_uColumns) + 0.02f;
        float const fY = 0.05f + fRow * float(i / c_uColumns);
        float const fW = fCell - 0.04f;
        float const fH = fRow * 0.8f;
        // The same width and height go to both calls: NewPart fits the text to them and Place sets
        // the rectangle. They are screen fractions because the root covers the whole screen.
        Place(rRoot, NewPart(screen.m_vParts[i], i, fW, fH), screen.m_vParts[i].m_szId, fX, fY, fW, fH);
    }
    return pObject;
}

// Every sentence the screens show, each once; kept alive for the whole run,
// since the rows point at them.
std::vector<std::pair<std::string, std::string>> const& ScreenSentences()
{
    static std::vector<std::pair<std::string, std::string>> const s_vSentences = [] {
        std::vector<std::pair<std::string, std::string>> vSentences;
        // The first English for an identifier wins; a later one with the same identifier is
        // dropped, even if its text differs.
        auto const fAdd = [&vSentences](std::string const& id, std::string const& english) {
            if (std::none_of(vSentences.begin(), vSentences.end(), [&id](auto const& r) { return r.first == id; }))
                vSentences.emplace_back(id, english);
        };
        for (xSScreen const& rScreen : Screens())
            for (xSPart const& rPart : rScreen.m_vParts)
                if (rPart.m_eKind == xEKind::eCheckBox)
                {
                    // The plain sentence of a check box is not added, since its buttons show the
                    // suffixed ones.
                    fAdd(std::string(rPart.m_szSentence) + "On", std::string(rPart.m_szEnglish) + " on");
                    fAdd(std::string(rPart.m_szSentence) + "Off", std::string(rPart.m_szEnglish) + " off");
                }
                else if (rPart.m_eKind == xEKind::eChoice)
                {
                    // These belong to the arrows that NewPart gives a choice. They come up again
                    // for every choice and are stored once.
                    fAdd("OPTIONS_Previous", "<");
                    fAdd("OPTIONS_Next", ">");
                }
                else if (rPart.m_szSentence)
                    fAdd(rPart.m_szSentence, rPart.m_szEnglish);
        return vSentences;
    }();
    return s_vSentences;
}
} // namespace

// Appends the screens' sentences to rows the caller has already gathered. An identifier already
// there keeps its row. The comparison is by text, so no row may have a null identifier. The added
// pointers stay valid because the strings live in a static list.
void AddOptionsSentences(std::vector<std::pair<char const*, char const*>>& rows)
{
    // A pair, not a structured binding: clang before 16 cannot capture one.
    for (auto const& rSentence : ScreenSentences())
        if (std::none_of(rows.begin(), rows.end(), [&rSentence](auto const& r) { return rSentence.first == r.first; }))
            rows.emplace_back(rSentence.first.c_str(), rSentence.second.c_str());
}

// Declares the same paths that WriteOptions later fills, taken from the same list, plus the
// language labels' table.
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
        // A fresh level for each screen, so that a file holds one window object and nothing from
        // the screen before.
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewScreen(rScreen));
        // The first failure ends the run: the remaining screens and the language labels are then
        // not written.
        if (!WriteLevelFile(tree, rScreen.m_szPath, oLevel))
            return false;
    }
    // The accented letters are spelled as UTF-8 bytes. The French literal is cut in two because a
    // hexadecimal escape takes in every hex digit that follows, and the "a" after the bytes would
    // be read as one; the "o" in the Spanish name is no hex digit, so that literal needs no cut.
    return WriteDemoLocalText(tree, c_szOptionsLanguageLabels,
                              {{"EN", "English"}, {"FR", "Fran\xc3\xa7" "ais"}, {"DE", "Deutsch"}, {"ES", "Espa\xc3\xb1ol"},
                               {"IT", "Italiano"}});
}
} // namespace xDemoData
