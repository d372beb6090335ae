// The reading panels', the collection's and the licence viewer's bundled
// data: the framed, subtitle and book panel layouts with the panel's element
// identifiers, the collection's layouts (plain and touch), the licence
// viewer's layout, an English licence text of our own with tabs, and the
// story level's letter: a panel of three pages (shown by the level's logic,
// not at start) with its text table; and the collectible level the collection
// reads: the main story's letters (the house's set, with a journal of their
// own) and the story letter's pages, read as texts.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xCommandLineArgGo.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xGoDelegateGameTest.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
// Chooses the description class in NewPanelLayout. A box is a bare element, used to hold other
// elements.
enum class EKind
{
    eLabel,
    eButton,
    eBox,
    ePicture
};
// One element of a layout, its rectangle given as fractions of its parent. The identifier is a
// std::string because some are put together at run time, such as "COLL_ICON_7".
struct xSPanelElement
{
    std::string m_sId;
    EKind m_eKind;
    float m_fX, m_fY, m_fW, m_fH;
    // Used for labels only; the other kinds leave it empty. The pointer is not owned, so it should
    // be a literal.
    char const* m_szText;
    // Indexes into the layout's list; -1 for the root.
    int m_iParent;
};
struct xSPanelLayout
{
    char const* m_szPath;
    // The order matters: an element's parent must stand before it, because the layout is built in
    // one pass.
    std::vector<xSPanelElement> m_vElements;
};

// A line of a framed panel's texts as a fraction of the layout's height.
constexpr float c_fPanelTextSize = 0.06f;

// A framed panel: its light sheet, title, text, page number, helps and the three buttons.
std::vector<xSPanelElement> Framed(bool buttons)
{
    // The sheet also decides how the labels look: NewPanelLayout switches to dark text in the
    // gameplay font when it finds the identifier PANEL_SHEET in the list.
    std::vector<xSPanelElement> v = {
        {"PANEL_SHEET", EKind::ePicture, 0.05f, 0.02f, 0.9f, 0.96f, "", -1},
        {"PANEL_TITLE", EKind::eLabel, 0.1f, 0.05f, 0.8f, 0.1f, "", -1},
        {"PANEL_TEXT", EKind::eLabel, 0.1f, 0.2f, 0.8f, 0.55f, "", -1},
        {"PANEL_PAGE", EKind::eLabel, 0.45f, 0.78f, 0.1f, 0.06f, "<current_page>/<total_pages>", -1},
        {"PANEL_CLOSE", EKind::eLabel, 0.05f, 0.9f, 0.3f, 0.06f, "<menu_cancel> Close", -1},
        {"PANEL_PREV_NEXT", EKind::eLabel, 0.35f, 0.9f, 0.3f, 0.06f, "<read_prev_next> Pages", -1},
        {"PANEL_SKIP", EKind::eLabel, 0.65f, 0.9f, 0.3f, 0.06f, "<menu_validate> Next", -1},
    };
    if (buttons)
    {
        // The side buttons mirror each other: one starts at 0.02, the other ends at 0.92 + 0.06 =
        // 0.98.
        v.push_back({"PREV", EKind::eButton, 0.02f, 0.45f, 0.06f, 0.1f, "", -1});
        v.push_back({"NEXT", EKind::eButton, 0.92f, 0.45f, 0.06f, 0.1f, "", -1});
        v.push_back({"CLOSE", EKind::eButton, 0.92f, 0.02f, 0.06f, 0.1f, "", -1});
    }
    return v;
}

// The grid page of the collection, used unchanged for the plain and the touch layout. It has no
// sheet, so its labels keep the default text style.
std::vector<xSPanelElement> CollectionTexts()
{
    std::vector<xSPanelElement> v = {
        {"PANEL_TITLE", EKind::eLabel, 0.1f, 0.02f, 0.8f, 0.08f, "", -1},
        {"PANEL_PAGE", EKind::eLabel, 0.45f, 0.9f, 0.1f, 0.06f, "", -1},
        {"PANEL_PREV", EKind::eButton, 0.02f, 0.45f, 0.06f, 0.1f, "", -1},
        {"PANEL_NEXT", EKind::eButton, 0.92f, 0.45f, 0.06f, 0.1f, "", -1},
        {"BACK", EKind::eButton, 0.02f, 0.9f, 0.12f, 0.08f, "", -1},
    };
    // Four columns of three rows.
    for (int i = 0; i < 12; ++i)
    {
        // Element 5 falls in the second column of the second row, at x = 0.32 and y = 0.40. The
        // last, 11, has its name at y = 0.80 and ends at 0.86, just clear of the page number at
        // 0.9.
        float const fX = 0.12f + 0.2f * float(i % 4);
        float const fY = 0.15f + 0.25f * float(i / 4);
        // Icon and name share the number, 0 to 11, which is what pairs them.
        v.push_back({"COLL_ICON_" + std::to_string(i), EKind::eButton, fX, fY, 0.12f, 0.14f, "", -1});
        v.push_back({"COLL_NAME_" + std::to_string(i), EKind::eLabel, fX, fY + 0.15f, 0.16f, 0.06f, "", -1});
    }
    return v;
}

// Built once and read by both AddPanelEntries and WritePanels, so the declared paths and the
// written files agree.
std::vector<xSPanelLayout> const& PanelLayouts()
{
    // Several strings here are tied to code further down. The story panel loads the Encart layout,
    // the letter pages are read in ReadBook, and the button CL_Letters carries the name of that
    // collectible set. In the licence viewer the text sits in SCROLLED, which sits in SCROLLABLE,
    // through the parent indexes 0 and 1.
    static std::vector<xSPanelLayout> const s_vLayouts = {
        {"Hud/Encart.level.xt", Framed(false)},
        {"Hud/SubtitleEncart.level.xt", {{"PANEL_TEXT", EKind::eLabel, 0.1f, 0.8f, 0.8f, 0.15f, "", -1}}},
        {"Hud/ReadBook.level.xt", Framed(true)},
        {"Hud/ScSla.level.xt",
         {{"SCROLLABLE", EKind::eBox, 0.1f, 0.1f, 0.8f, 0.8f, "", -1},
          {"SCROLLED", EKind::eBox, 0.0f, 0.0f, 1.0f, 1.0f, "", 0},
          {"SLA_TEXT", EKind::eLabel, 0.0f, 0.0f, 1.0f, 1.0f, "", 1}}},
        {"Hud/ScCollection.level.xt",
         {{"CL_MainStory", EKind::eButton, 0.1f, 0.3f, 0.35f, 0.3f, "", -1},
          {"CL_Letters", EKind::eButton, 0.55f, 0.3f, 0.35f, 0.3f, "", -1},
          {"BACK", EKind::eButton, 0.02f, 0.88f, 0.14f, 0.1f, "", -1}}},
        {"Hud/ScCollectionTablet.level.xt",
         {{"CL_MainStory", EKind::eButton, 0.05f, 0.25f, 0.42f, 0.4f, "", -1},
          {"CL_Letters", EKind::eButton, 0.53f, 0.25f, 0.42f, 0.4f, "", -1},
          {"BACK", EKind::eButton, 0.02f, 0.85f, 0.2f, 0.13f, "", -1}}},
        {"Hud/ScCollectionTexts.level.xt", CollectionTexts()},
        {"Hud/ScCollectionTextsTablet.level.xt", CollectionTexts()},
    };
    return s_vLayouts;
}

// Builds the window object for one layout: the root covers the whole screen, and each listed
// element is created by kind, given its rectangle and hung under the root or under an earlier
// element.
xC2dWindowDescGo* NewPanelLayout(xSPanelLayout const& layout)
{
    xCResourceRef const oWhite(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr);
    auto* const pObject = new xC2dWindowDescGo();
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    // The texts on a light sheet are dark, in the gameplay font.
    bool const bOnSheet = std::any_of(layout.m_vElements.begin(), layout.m_vElements.end(),
                                      [](xSPanelElement const& e) { return e.m_sId == "PANEL_SHEET"; });
    // Runs parallel to the layout's list, so that a parent index can be looked up directly.
    std::vector<xC2dElementDesc*> vMade;
    for (xSPanelElement const& rElement : layout.m_vElements)
    {
        xC2dElementDesc* pDesc = nullptr;
        if (rElement.m_eKind == EKind::eButton)
        {
            auto* const pButton = new xC2dButtonDesc();
            pButton->m_rrPicture = oWhite;
            pButton->m_oPictureColor = xCColor(0.8f, 0.8f, 0.8f, 1.0f);
            // Hover changes the colour alone; the picture stays as it is.
            pButton->m_oPictureColorHover = xCColor(1.0f, 0.55f, 0.12f, 1.0f);
            pDesc = pButton;
        }
        else if (rElement.m_eKind == EKind::eLabel)
        {
            auto* const pLabel = new xC2dLabelDesc();
            // The text is put into the label directly and not through a text table, so it needs no
            // row in one.
            pLabel->m_sTempText = xCTStr<char>(rElement.m_szText);
            // Without a sheet the label keeps the font, size and colour it was constructed with.
            if (bOnSheet)
            {
                pLabel->m_oTextStyle.m_rrFont =
                    xCResourceRef(xCTStr<char>(c_szGameFontArchive), xCTStr<char>(c_szGameplayFont), nullptr);
                pLabel->m_oTextStyle.m_fTextSize = c_fPanelTextSize;
                // The ink is stored as bytes from 0 to 255, the colour as floats from 0 to 1.
                pLabel->m_oTextStyle.m_oColor = xCColor(c_au8PanelInkRgb[0] / 255.0f, c_au8PanelInkRgb[1] / 255.0f,
                                                        c_au8PanelInkRgb[2] / 255.0f, 1.0f);
            }
            pDesc = pLabel;
        }
        else if (rElement.m_eKind == EKind::ePicture)
        {
            auto* const pPicture = new xC2dPictureDesc();
            pPicture->m_rrPicture = oWhite;
            pPicture->m_oColor = xCColor(c_au8PanelSheetRgb[0] / 255.0f, c_au8PanelSheetRgb[1] / 255.0f,
                                         c_au8PanelSheetRgb[2] / 255.0f, 1.0f);
            pDesc = pPicture;
        }
        else
            pDesc = new xC2dElementDesc();
        pDesc->m_sIdentifier = xCTStr<char>(rElement.m_sId.c_str());
        pDesc->m_fPosX = rElement.m_fX;
        pDesc->m_fPosY = rElement.m_fY;
        pDesc->m_fSizeX = rElement.m_fW;
        pDesc->m_fSizeY = rElement.m_fH;
        // A negative index means the root. Any other must be smaller than the element's own
        // position: for SLA_TEXT, the third element, index 1 is SCROLLED, already made. A later or
        // equal index would read past the end of vMade.
        xC2dElementDesc& rParent = rElement.m_iParent < 0 ? rRoot : *vMade[std::size_t(rElement.m_iParent)];
        rParent.AddChild(*pDesc);
        // Done for every kind, including those that have no children, or the later indexes would
        // no longer match the list.
        vMade.push_back(pDesc);
    }
    return pObject;
}

constexpr char c_szTextes[] = "Textes";
constexpr char c_szPanelTexts[] = "Panels~MNU.xls";
// The story's letter, page by page.
constexpr char const* c_aszLetterIds[] = {"STORY_Letter_Page1", "STORY_Letter_Page2", "STORY_Letter_Page3"};
// Paired by position with the identifiers above. Adding a page means extending both, the page
// identifiers in WriteCollectibleLevel and the two loops that count to three.
constexpr char const* c_aszLetterTexts[] = {"My dear, the moor is quiet tonight.", "The lamps went out one by one.",
                                            "Do not come looking for me."};

constexpr char c_szLettersSetName[] = "PANELS_LettersName";

// The letter's table: identifiers, English sentences and raw texts, cooked.
bool WritePanelTexts(xCDemoDataTree& tree)
{
    // The rows hold bare pointers, which is fine because they point at constants.
    std::vector<std::pair<char const*, char const*>> vRows;
    for (unsigned u = 0; u < 3; ++u)
        vRows.emplace_back(c_aszLetterIds[u], c_aszLetterTexts[u]);
    vRows.emplace_back(c_szLettersSetName, "The letter from the moor");
    return WriteDemoLocalText(tree, c_szPanelTexts, vRows);
}

// Makes one collectible text. Title and body come from the same table under separate identifiers,
// while the hint for an entry not yet found comes from the menus' table and is the same for every
// entry.
xCKmCollectibleEntry* NewEntry(char const* id, xCResourceRef const& texts, char const* title, char const* text)
{
    auto* const pEntry = new xCKmCollectibleEntry();
    pEntry->m_sIdentifier = xCTStr<char>(id);
    pEntry->m_oTitle.Set(texts, xCTStr<char>(title));
    pEntry->m_oText.Set(texts, xCTStr<char>(text));
    pEntry->m_oNotFoundHint.Set("Textes"_xs, "Menus~MNU.xls"_xs, "COLLECT_NotFound"_xs);
    return pEntry;
}

// The collection's sets, named as its layout's buttons.
bool WriteCollectibleLevel(xCDemoDataTree& tree)
{
    // The level holds three objects: the main story's set, its journal and the set made of the
    // story letter's pages.
    xCGameLevel oLevel;
    xCResourceRef const oLetters(xCTStr<char>(c_szTextes), xCTStr<char>(c_szDemoLettersText), nullptr);
    auto* const pStory = new xCKmCollectibleGo();
    pStory->SetGoName(xCTStr<char>(c_szMainStorySet));
    pStory->m_oName.Set(oLetters, "LETTERS_Name"_xs);
    // Set and journal refer to each other by object name, so a rename has to be made on both
    // sides: here and in the journal's SetGoName, and likewise for c_szMainStorySet below.
    pStory->m_pJournal.SetTargetName("CL_MainStoryJournal"_xs);
    pStory->m_vpEntries.AddCopy(NewEntry("LETTER_A", oLetters, "LETTER_A_title", "LETTER_A"));
    pStory->m_vpEntries.AddCopy(NewEntry("LETTER_B", oLetters, "LETTER_B_title", "LETTER_B"));
    oLevel.AddGameObject(*pStory);
    auto* const pJournal = new xCKmJournalGo();
    pJournal->SetGoName("CL_MainStoryJournal"_xs);
    pJournal->m_pCollectible.SetTargetName(xCTStr<char>(c_szMainStorySet));
    // The journal is left with no sound mix to look for by name.
    pJournal->m_pSoundMix.ClearTargetName();
    oLevel.AddGameObject(*pJournal);

    xCResourceRef const oPages(xCTStr<char>(c_szTextes), xCTStr<char>(c_szPanelTexts), nullptr);
    auto* const pPages = new xCKmCollectibleGo();
    // Must equal the identifier of the button in the two collection layouts.
    pPages->SetGoName("CL_Letters"_xs);
    pPages->m_oName.Set(oPages, xCTStr<char>(c_szLettersSetName));
    // This set names its own reading layout, the book panel with the previous, next and close
    // buttons; the main story's set leaves the field at its default.
    pPages->m_rrUiDesc = xCResourceRef(xCTStr<char>(c_szLevels), "Hud/ReadBook.level.xt"_xs, nullptr);
    // Identifiers of the entries themselves, distinct from the sentence identifiers they show.
    // Title and body are given the same sentence, so a page's title is its text.
    static char const* const c_aszPageIds[] = {"LETTER_PAGE1", "LETTER_PAGE2", "LETTER_PAGE3"};
    for (unsigned u = 0; u < 3; ++u)
        pPages->m_vpEntries.AddCopy(NewEntry(c_aszPageIds[u], oPages, c_aszLetterIds[u], c_aszLetterIds[u]));
    oLevel.AddGameObject(*pPages);
    return WriteLevelFile(tree, c_szCollectibleLevel, oLevel);
}

// Ours, with tabs that the viewer shows as four no-break spaces each.
std::string LicenceText()
{
    // Forty numbered clauses of one line each, starting with "1.", then a tab. The tabs and the
    // length are the point of the text: they exercise the viewer's tab handling and its scrolling.
    std::string s = "KESTREL MOOR - END USER LICENCE (demo text)\n\n";
    for (int i = 1; i <= 40; ++i)
        s += std::to_string(i) + ".\tThis demonstration text stands where the licence terms go: it is long enough "
                                 "to scroll, and every clause starts after a tab.\n";
    return s;
}
} // namespace

// Declares the layouts, the panel texts and the collectible level under the archive names that
// WritePanels uses for them. The licence text has no entry because it is written as a plain file.
void AddPanelEntries(xCDemoDataTree& tree)
{
    for (xSPanelLayout const& rLayout : PanelLayouts())
        tree.AddEntry(c_szLevels, rLayout.m_szPath);
    tree.AddEntry(c_szTextes, c_szPanelTexts);
    tree.AddEntry(c_szLevels, c_szCollectibleLevel);
}

// Makes the letter panel and hands it to the caller, who has to add it to the story level. The
// timer set up in AddStoryLetterSwitch finds it by the name given here.
xCGameObject* NewStoryPanel()
{
    auto* const pPanel = new xCKmPanelGo();
    pPanel->SetGoName("StoryLetter"_xs);
    pPanel->m_rrLayout = xCResourceRef(xCTStr<char>(c_szLevels), "Hud/Encart.level.xt"_xs, nullptr);
    // The story's own text stays on screen with the letter.
    pPanel->m_bRemoveOtherDisplays = false;
    xCResourceRef const oTexts(xCTStr<char>(c_szTextes), xCTStr<char>(c_szPanelTexts), nullptr);
    // The pages are added in the order of the identifiers, at 2.5 seconds each, so the three take
    // 7.5 seconds in all.
    for (char const* szId : c_aszLetterIds)
        pPanel->AddEntry(oTexts, xCTStr<char>(szId)).m_fDisplayDuration = 2.5f;
    return pPanel;
}

// Adds the logic that shows the letter on request. A timer starts with the game; when it ends, a
// conditional call asks the command-line object whether the switch was given, and on success a
// delegate call shows the panel. The level must also hold the object from NewStoryPanel, since the
// last step reaches it by name.
void AddStoryLetterSwitch(xCGameLevel& story)
{
    // The delegates pick their methods by number, so the compiler cannot check these two against
    // the target classes. A wrong value would show up only at run time.
    constexpr xUInt32 c_u32IsInCommandLine = 0x08658A7Fu;
    constexpr xUInt32 c_u32ShowPanel = 0x07A64F35u;
    auto* const pArg = new xCCommandLineArgGo();
    pArg->SetGoName("StoryLetterArg"_xs);
    pArg->m_sArgName = xCTStr<char>(c_szStoryLetterSwitch);
    story.AddGameObject(*pArg);
    auto* const pTimer = new xCTimerGo();
    pTimer->SetGoName("StoryLetterTimer"_xs);
    pTimer->m_fLoopDuration = c_fStoryLetterSeconds;
    // One loop, so the end signal, and with it the question about the switch, comes a single time.
    pTimer->m_uLoopsCount = 1;
    pTimer->m_bBeginOnGameStart = true;
    // CreateCall is told the class to make, and the cast relies on the result being exactly that;
    // the two types have to be changed together.
    auto* const pIf = static_cast<xCConditionalGameCall*>(
        pTimer->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCConditionalGameCall>::MetaClass()));
    auto* const pAsk = new xCBoolGoDelegateGameTest();
    // Targets the object added first in this function, by its name.
    pAsk->m_oDelegate.GrabTarget().SetTargetName("StoryLetterArg"_xs);
    pAsk->m_oDelegate.SetMethodId(c_u32IsInCommandLine);
    pIf->m_oProbe.SetTest(pAsk);
    // Hung on the success signal alone, so without the switch nothing happens and the panel stays
    // hidden.
    auto* const pShow = static_cast<xCGoDelegateCall*>(
        pIf->m_oSignalSuccess.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pShow->m_oDelegate.GrabTarget().SetTargetName("StoryLetter"_xs);
    pShow->m_oDelegate.SetMethodId(c_u32ShowPanel);
    story.AddGameObject(*pTimer);
}

// Writes the layouts first, then the panel texts, the licence and the collectible level. It stops
// at the first failure and returns false, leaving the later ones unwritten.
bool WritePanels(xCDemoDataTree& tree)
{
    for (xSPanelLayout const& rLayout : PanelLayouts())
    {
        // A new level for each layout keeps the files to one window object apiece.
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewPanelLayout(rLayout));
        if (!WriteLevelFile(tree, rLayout.m_szPath, oLevel))
            return false;
    }
    // A plain file of the package beside the archives, as the viewer reads it.
    return WritePanelTexts(tree) && tree.WriteFile("Textes/SLA/SLA_X1_EN.txt", LicenceText()) &&
           WriteCollectibleLevel(tree);
}
} // namespace xDemoData
