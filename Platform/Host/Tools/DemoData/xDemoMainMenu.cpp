// The title page's extra screens: the credits (a clipped, scrolled column of
// sections, among them one per edition family, lines indented by 0, 4 and 8
// spaces), the bonus screen with its six art pictures, their locks and a
// video button, the six full-screen pictures, and the help screen with its
// web address. Every part a flat colour of its own so that screenshots tell
// them apart.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"

#include <string>
#include <vector>

namespace xDemoData
{
namespace
{
// Screens are described as flat tables of parts and then turned into trees of layout elements.
// ExtraLayouts builds the tables once; AddExtrasEntries registers their paths and WriteExtras has
// NewExtraLayout make a window from each table and writes it as a level of its own. Parts refer to
// their parents by position in the table, so the order of a table is part of its meaning.
enum class xEPart
{
    ePicture,
    eButton,
    eLabel,
    eBox
};
// One row of a table. The colour is used for pictures and buttons and the text for labels; the
// other kinds ignore them, which is why those rows hold zeros or an empty text.
struct xSPart
{
    std::string m_sId;
    xEPart m_eKind;
    // Left, top, width and height as fractions of the parent element, not of the screen.
    float m_fX, m_fY, m_fW, m_fH;
    xUInt8 m_au8Rgb[3];
    std::string m_sText;
    // An index into the layout's parts; -1 for the root.
    int m_iParent;
};
struct xSExtraLayout
{
    std::string m_sPath;
    std::vector<xSPart> m_vParts;
};

// Sections of the credits, one below the other inside "SCROLLED": each a
// box holding a line per label, indented as its colour says.
std::vector<xSPart> CreditsParts()
{
    // The order matters here: SCROLLABLE is part 1 and SCROLLED names it as its parent, while the
    // sections below name SCROLLED as part 2. A row inserted ahead of them shifts these numbers.
    std::vector<xSPart> v = {
        {"BACKGROUND", xEPart::ePicture, 0.0f, 0.0f, 1.0f, 1.0f, {30, 20, 60}, "", -1},
        {"SCROLLABLE", xEPart::eBox, 0.1f, 0.05f, 0.8f, 0.9f, {0, 0, 0}, "", -1},
        {"SCROLLED", xEPart::eBox, 0.0f, 0.0f, 1.0f, 1.0f, {0, 0, 0}, "", 1},
        {"BACK", xEPart::eButton, 0.02f, 0.88f, 0.1f, 0.1f, {180, 180, 180}, "", -1},
    };
    struct xSSection
    {
        char const* m_szId;
        char const* m_szTitle;
    };
    static constexpr xSSection c_aSections[] = {
        {"CREDITS_TEAM", "KESTREL MOOR"},         {"CREDITS_QUILLMARK", "Touch edition"},
        {"CREDITS_CHINA", "China edition"},       {"CREDITS_FERNWICK", "Switch edition"},
        {"CREDITS_HOLLIN", "Console and PC"},     {"CREDITS_HOLLIN_PC", "PC"},
        {"CREDITS_HOLLIN_XB1", "Xbox One"},       {"CREDITS_HOLLIN_PS4", "PlayStation 4"},
        {"CREDITS_THANKS", "Thanks"},
    };
    // Each section a fifth of the column, its three lines under its title.
    float fTop = 0.0f;
    for (xSSection const& rSection : c_aSections)
    {
        // Taken before the box is pushed, so it is the box's own index. The first section's box is
        // part 4 with its labels at 5 to 7, and the next box is part 8.
        int const iSection = int(v.size());
        v.push_back({rSection.m_szId, xEPart::eBox, 0.0f, fTop, 1.0f, 0.2f, {0, 0, 0}, "", 2});
        // The three labels take a quarter of the box each, which leaves the last quarter as a gap
        // before the next section.
        v.push_back({std::string(rSection.m_szId) + "_TITLE", xEPart::eLabel, 0.0f, 0.0f, 1.0f, 0.25f, {0, 0, 0},
                     rSection.m_szTitle, iSection});
        // The labels all start at x 0; the indentation lies in the leading spaces of the text, so
        // they must not be trimmed.
        v.push_back({std::string(rSection.m_szId) + "_ROLE", xEPart::eLabel, 0.0f, 0.25f, 1.0f, 0.25f, {0, 0, 0},
                     "    A role", iSection});
        v.push_back({std::string(rSection.m_szId) + "_NAME", xEPart::eLabel, 0.0f, 0.5f, 1.0f, 0.25f, {0, 0, 0},
                     "        A. Name", iSection});
        // Nine sections of 0.2 reach down to 1.8, well past the height of SCROLLED, so the later
        // ones come into view by scrolling.
        fTop += 0.2f;
    }
    return v;
}

// Six pictures in two rows, each with its lock over its corner.
std::vector<xSPart> BonusParts()
{
    std::vector<xSPart> v = {
        {"BACKGROUND", xEPart::ePicture, 0.0f, 0.0f, 1.0f, 1.0f, {50, 40, 30}, "", -1},
        {"BONUS_VID_Trailer", xEPart::eButton, 0.7f, 0.85f, 0.25f, 0.1f, {90, 200, 90}, "", -1},
        {"BACK", xEPart::eButton, 0.02f, 0.85f, 0.12f, 0.1f, {180, 180, 180}, "", -1},
    };
    for (unsigned n = 1; n <= 6; ++n)
    {
        // The column is (n - 1) % 3 and the row (n - 1) / 3 in integer division. Picture 5 gets
        // column 1 and row 1, so it sits at 0.38, 0.48.
        float const fX = 0.08f + 0.3f * float((n - 1) % 3);
        float const fY = 0.1f + 0.38f * float((n - 1) / 3);
        std::string const sId = "BONUS_PIC_Art" + std::to_string(n);
        // The colour must stay the same as in PictureParts, so that a button matches the picture
        // it stands for. For n from 1 to 6 red runs from 90 to 240 and blue from 210 to 60, within
        // a byte.
        v.push_back({sId, xEPart::eButton, fX, fY, 0.24f, 0.3f, {xUInt8(60 + 30 * n), 120, xUInt8(240 - 30 * n)}, "", -1});
        // The lock is a child of the root, not of its button, so its place is given in root
        // fractions. Its right edge meets the button's: 0.16 + 0.08 = 0.24.
        v.push_back({sId + "_Lock", xEPart::ePicture, fX + 0.16f, fY, 0.08f, 0.1f, {20, 20, 20}, "", -1});
    }
    return v;
}

std::vector<xSPart> PictureParts(unsigned n)
{
    return {{"PICTURE", xEPart::ePicture, 0.0f, 0.0f, 1.0f, 1.0f, {xUInt8(60 + 30 * n), 120, xUInt8(240 - 30 * n)}, "", -1},
            {"BACK", xEPart::eButton, 0.02f, 0.88f, 0.08f, 0.1f, {180, 180, 180}, "", -1}};
}

std::vector<xSPart> HelpParts()
{
    return {{"BACKGROUND", xEPart::ePicture, 0.0f, 0.0f, 1.0f, 1.0f, {20, 60, 50}, "", -1},
            {"HELP_TEXT", xEPart::eLabel, 0.1f, 0.2f, 0.8f, 0.2f, {0, 0, 0}, "Help and support", -1},
            {"HELP_WEB", xEPart::eButton, 0.2f, 0.5f, 0.6f, 0.12f, {60, 140, 230}, "", -1},
            {"BACK", xEPart::eButton, 0.02f, 0.85f, 0.12f, 0.1f, {180, 180, 180}, "", -1}};
}

std::vector<xSExtraLayout> const& ExtraLayouts()
{
    // Built on the first call and kept from then on, so registering and writing walk the same ten
    // layouts.
    static std::vector<xSExtraLayout> const s_vLayouts = [] {
        std::vector<xSExtraLayout> v = {{"Hud/ScCredits.level.xt", CreditsParts()},
                                        {"Hud/ScBonus.level.xt", BonusParts()},
                                        {"Hud/ScBonusTablet.level.xt", BonusParts()},
                                        {"Hud/ScHelpAndSupport.level.xt", HelpParts()}};
        for (unsigned n = 1; n <= 6; ++n)
            v.push_back({"Hud/ScBonusPicArt" + std::to_string(n) + ".level.xt", PictureParts(n)});
        return v;
    }();
    return s_vLayouts;
}

xCColor Colour(xUInt8 const* rgb) { return xCColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f); }

xC2dWindowDescGo* NewExtraLayout(xSExtraLayout const& layout)
{
    xCResourceRef const oWhite(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite), nullptr);
    auto* const pObject = new xC2dWindowDescGo();
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    // Runs parallel to the layout's parts: the element made from part i is at index i, which is
    // what the parent lookup below relies on.
    std::vector<xC2dElementDesc*> vMade;
    for (xSPart const& rPart : layout.m_vParts)
    {
        // Each kind has a case that sets this pointer. A new kind needs one too, as the pointer is
        // dereferenced right after the switch.
        xC2dElementDesc* pDesc = nullptr;
        switch (rPart.m_eKind)
        {
        case xEPart::ePicture:
        {
            auto* const pPicture = new xC2dPictureDesc();
            pPicture->m_rrPicture = oWhite;
            pPicture->m_oColor = Colour(rPart.m_au8Rgb);
            pDesc = pPicture;
            break;
        }
        case xEPart::eButton:
        {
            auto* const pButton = new xC2dButtonDesc();
            pButton->m_rrPicture = oWhite;
            // Hovering keeps the same colour, so the pointer's position does not alter a
            // screenshot.
            pButton->m_oPictureColor = pButton->m_oPictureColorHover = Colour(rPart.m_au8Rgb);
            pDesc = pButton;
            break;
        }
        case xEPart::eLabel:
        {
            auto* const pLabel = new xC2dLabelDesc();
            pLabel->m_sTempText = xCTStr<char>(rPart.m_sText.c_str());
            pDesc = pLabel;
            break;
        }
        case xEPart::eBox:
            pDesc = new xC2dElementDesc();
            break;
        }
        pDesc->m_sIdentifier = xCTStr<char>(rPart.m_sId.c_str());
        pDesc->m_fPosX = rPart.m_fX;
        pDesc->m_fPosY = rPart.m_fY;
        pDesc->m_fSizeX = rPart.m_fW;
        pDesc->m_fSizeY = rPart.m_fH;
        // A parent must stand earlier in the table than its children, because only the parts made
        // so far can be found here.
        xC2dElementDesc& rParent = rPart.m_iParent < 0 ? rRoot : *vMade[std::size_t(rPart.m_iParent)];
        rParent.AddChild(*pDesc);
        vMade.push_back(pDesc);
    }
    return pObject;
}
} // namespace

void AddExtrasEntries(xCDemoDataTree& tree)
{
    for (xSExtraLayout const& rLayout : ExtraLayouts())
        tree.AddEntry(c_szLevels, rLayout.m_sPath.c_str());
}

bool WriteExtras(xCDemoDataTree& tree)
{
    for (xSExtraLayout const& rLayout : ExtraLayouts())
    {
        xCGameLevel oLevel;
        oLevel.AddGameObject(*NewExtraLayout(rLayout));
        // The first failure ends the run; layouts written before it stay in the tree.
        if (!WriteLevelFile(tree, rLayout.m_sPath.c_str(), oLevel))
            return false;
    }
    return true;
}
} // namespace xDemoData
