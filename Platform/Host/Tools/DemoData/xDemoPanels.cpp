// The reading panels', the collection's and the licence viewer's bundled
// data: the framed, subtitle and book panel layouts with the panel's element
// identifiers, the collection's layouts (plain and touch), the licence
// viewer's layout, an English licence text of our own with tabs, and the
// story level's letter: a panel of three pages (shown by the level's logic,
// not at start) with its text table.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
enum class EKind
{
    eLabel,
    eButton,
    eBox
};
struct xSPanelElement
{
    std::string m_sId;
    EKind m_eKind;
    float m_fX, m_fY, m_fW, m_fH;
    char const* m_szText;
    // Indexes into the layout's list; -1 for the root.
    int m_iParent;
};
struct xSPanelLayout
{
    char const* m_szPath;
    std::vector<xSPanelElement> m_vElements;
};

// A framed panel: title, text, page number, helps and the three buttons.
std::vector<xSPanelElement> Framed(bool buttons)
{
    std::vector<xSPanelElement> v = {
        {"PANEL_TITLE", EKind::eLabel, 0.1f, 0.05f, 0.8f, 0.1f, "", -1},
        {"PANEL_TEXT", EKind::eLabel, 0.1f, 0.2f, 0.8f, 0.55f, "", -1},
        {"PANEL_PAGE", EKind::eLabel, 0.45f, 0.78f, 0.1f, 0.06f, "<current_page>/<total_pages>", -1},
        {"PANEL_CLOSE", EKind::eLabel, 0.05f, 0.9f, 0.3f, 0.06f, "<menu_cancel> Close", -1},
        {"PANEL_PREV_NEXT", EKind::eLabel, 0.35f, 0.9f, 0.3f, 0.06f, "<read_prev_next> Pages", -1},
        {"PANEL_SKIP", EKind::eLabel, 0.65f, 0.9f, 0.3f, 0.06f, "<menu_validate> Next", -1},
    };
    if (buttons)
    {
        v.push_back({"PREV", EKind::eButton, 0.02f, 0.45f, 0.06f, 0.1f, "", -1});
        v.push_back({"NEXT", EKind::eButton, 0.92f, 0.45f, 0.06f, 0.1f, "", -1});
        v.push_back({"CLOSE", EKind::eButton, 0.92f, 0.02f, 0.06f, 0.1f, "", -1});
    }
    return v;
}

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
        float const fX = 0.12f + 0.2f * float(i % 4);
        float const fY = 0.15f + 0.25f * float(i / 4);
        v.push_back({"COLL_ICON_" + std::to_string(i), EKind::eButton, fX, fY, 0.12f, 0.14f, "", -1});
        v.push_back({"COLL_NAME_" + std::to_string(i), EKind::eLabel, fX, fY + 0.15f, 0.16f, 0.06f, "", -1});
    }
    return v;
}

std::vector<xSPanelLayout> const& PanelLayouts()
{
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

xC2dWindowDescGo* NewPanelLayout(xSPanelLayout const& layout)
{
    xCResourceRef const oWhite(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr);
    auto* const pObject = new xC2dWindowDescGo();
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    std::vector<xC2dElementDesc*> vMade;
    for (xSPanelElement const& rElement : layout.m_vElements)
    {
        xC2dElementDesc* pDesc = nullptr;
        if (rElement.m_eKind == EKind::eButton)
        {
            auto* const pButton = new xC2dButtonDesc();
            pButton->m_rrPicture = oWhite;
            pButton->m_oPictureColor = xCColor(0.8f, 0.8f, 0.8f, 1.0f);
            pButton->m_oPictureColorHover = xCColor(1.0f, 0.55f, 0.12f, 1.0f);
            pDesc = pButton;
        }
        else if (rElement.m_eKind == EKind::eLabel)
        {
            auto* const pLabel = new xC2dLabelDesc();
            pLabel->m_sTempText = xCTStr<char>(rElement.m_szText);
            pDesc = pLabel;
        }
        else
            pDesc = new xC2dElementDesc();
        pDesc->m_sIdentifier = xCTStr<char>(rElement.m_sId.c_str());
        pDesc->m_fPosX = rElement.m_fX;
        pDesc->m_fPosY = rElement.m_fY;
        pDesc->m_fSizeX = rElement.m_fW;
        pDesc->m_fSizeY = rElement.m_fH;
        xC2dElementDesc& rParent = rElement.m_iParent < 0 ? rRoot : *vMade[std::size_t(rElement.m_iParent)];
        rParent.AddChild(*pDesc);
        vMade.push_back(pDesc);
    }
    return pObject;
}

constexpr char c_szTextes[] = "Textes";
constexpr char c_szPanelTexts[] = "Panels~MNU.xls";
// The story's letter, page by page.
constexpr char const* c_aszLetterIds[] = {"STORY_Letter_Page1", "STORY_Letter_Page2", "STORY_Letter_Page3"};
constexpr char const* c_aszLetterTexts[] = {"My dear, the moor is quiet tonight.", "The lamps went out one by one.",
                                            "Do not come looking for me."};

// The letter's table: identifiers, English sentences and raw texts, cooked.
bool WritePanelTexts(xCDemoDataTree& tree)
{
    std::vector<std::pair<char const*, char const*>> vRows;
    for (unsigned u = 0; u < 3; ++u)
        vRows.emplace_back(c_aszLetterIds[u], c_aszLetterTexts[u]);
    return WriteDemoLocalText(tree, c_szPanelTexts, vRows);
}

// Ours, with tabs that the viewer shows as four no-break spaces each.
std::string LicenceText()
{
    std::string s = "KESTREL MOOR - END USER LICENCE (demo text)\n\n";
    for (int i = 1; i <= 40; ++i)
        s += std::to_string(i) + ".\tThis demonstration text stands where the licence terms go: it is long enough "
                                 "to scroll, and every clause starts after a tab.\n";
    return s;
}
} // namespace

void AddPanelEntries(xCDemoDataTree& tree)
{
    for (xSPanelLayout const& rLayout : PanelLayouts())
        tree.AddEntry(c_szLevels, rLayout.m_szPath);
    tree.AddEntry(c_szTextes, c_szPanelTexts);
}

xCGameObject* NewStoryPanel()
{
    auto* const pPanel = new xCKmPanelGo();
    pPanel->SetGoName("StoryLetter"_xs);
    pPanel->m_rrLayout = xCResourceRef(xCTStr<char>(c_szLevels), "Hud/Encart.level.xt"_xs, nullptr);
    // The story's own text stays on screen with the letter.
    pPanel->m_bRemoveOtherDisplays = false;
    xCResourceRef const oTexts(xCTStr<char>(c_szTextes), xCTStr<char>(c_szPanelTexts), nullptr);
    for (char const* szId : c_aszLetterIds)
        pPanel->AddEntry(oTexts, xCTStr<char>(szId)).m_fDisplayDuration = 4.0f;
    return pPanel;
}

bool WritePanels(xCDemoDataTree& tree)
{
    for (xSPanelLayout const& rLayout : PanelLayouts())
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewPanelLayout(rLayout));
        if (!WriteLevelFile(tree, rLayout.m_szPath, oLevel))
            return false;
    }
    // A plain file of the package beside the archives, as the viewer reads it.
    return WritePanelTexts(tree) && tree.WriteFile("Textes/SLA/SLA_X1_EN.txt", LicenceText());
}
} // namespace xDemoData
