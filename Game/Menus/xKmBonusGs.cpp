// The bonus, picture and help screens.
#include "Game/Menus/xKmBonusGs.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Settings/xKmSku.h"

#include <cstdio>
#include <cstring>

// Runs three menu screens that each build their window from a level and then adjust it. The bonus
// screen locks or unlocks its pictures from the profile's chapter achievements, and a click on a
// picture pushes the picture screen as a child state, with the layout derived from the button's
// identifier. The help screen fills in the support address.
xREGISTER_CLASS(xCKmBonusGs);
xREGISTER_CLASS(xCKmPictureGs);
xREGISTER_CLASS(xCKmHelpGs);

namespace
{
constexpr char c_szPicturePrefix[] = "BONUS_PIC_";
constexpr char c_szVideoPrefix[] = "BONUS_VID_";

// Buttons and plain pictures keep their colour in different places; a window of another kind is
// left as it is.
void xColour(xCUIWindow& window, xCColor const& colour)
{
    if (auto* const pButton = dynamic_cast<xCUIPictureButton*>(&window))
        pButton->m_oPictureColor = colour;
    else if (auto* const pPicture = dynamic_cast<xCUIPicture*>(&window))
        pPicture->SetTint(colour);
}
} // namespace

xCKmBonusGs::xCKmBonusGs() : xIKmWindowDescGs("BonusGs"_xs) {}

void xCKmBonusGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs,
                                   xKmSku::IsTablet() ? "Hud/ScBonusTablet.level.xt"_xs : "Hud/ScBonus.level.xt"_xs,
                                   nullptr),
                     nullptr);
    xCKmProfile const* const pProfile = GrabKmProfile();
    // Counting starts at 1 because n is both the number in the identifiers and the chapter asked
    // of the profile. Without a window the loop does not run.
    for (unsigned n = 1; m_pWindow && n <= c_uPictureCount; ++n)
    {
        char szPicture[32];
        char szLock[40];
        std::snprintf(szPicture, sizeof(szPicture), "BONUS_PIC_Art%u", n);
        std::snprintf(szLock, sizeof(szLock), "BONUS_PIC_Art%u_Lock", n);
        // Without a profile every picture counts as locked.
        bool const bUnlocked = pProfile && pProfile->IsChapterAchievementDoneLocally(n);
        xCColor const& rColour = bUnlocked ? xColors::White : xColors::Gray;
        if (xCUIWindow* const pPicture = m_pWindow->FindChildByIdentifierRec(xCTStr<char>(szPicture)))
        {
            xColour(*pPicture, rColour);
            pPicture->SetEnabled(bUnlocked);
            // A locked picture also leaves pad navigation, so the pad cannot stop on a disabled
            // button.
            pPicture->SetFlags(xCUIWindow::eFlagPadNavigable, bUnlocked);
        }
        if (xCUIWindow* const pLock = m_pWindow->FindChildByIdentifierRec(xCTStr<char>(szLock)))
        {
            xColour(*pLock, rColour);
            pLock->_SetVisible(!bUnlocked, true);
        }
    }
    xIKmWindowDescGs::OnEnter(time);
}

void xCKmBonusGs::OnExit(xSTime const& time) { xIKmWindowDescGs::OnExit(time); }

void xCKmBonusGs::ButtonClicked(xC2dElementEvent& event)
{
    xIKmWindowDescGs::ButtonClicked(event);
    xCTStr<char> const sId = event.GetId();
    if (std::strncmp(sId.Sz(), c_szVideoPrefix, sizeof(c_szVideoPrefix) - 1) == 0)
        return;
    if (std::strncmp(sId.Sz(), c_szPicturePrefix, sizeof(c_szPicturePrefix) - 1) != 0)
        return;
    xCTString<char> sPath("Hud/ScBonusPic"_xs);
    // The ten characters of the prefix are skipped: "BONUS_PIC_Art3" leaves "Art3", and the path
    // becomes "Hud/ScBonusPicArt3.level.xt".
    sPath.AddStr(xCTStr<char>(sId.Sz() + sizeof(c_szPicturePrefix) - 1));
    // The extension completes a path that is built anew for each click.
    sPath.AddStr(".level.xt"_xs);
    auto* const pPicture = new xCKmPictureGs();
    // Set before the push, since the new state's OnEnter builds its window from it.
    pPicture->m_oLayout = xCResourceRef("Levels"_xs, sPath, nullptr);
    PushChildState(*pPicture);
}

xCKmPictureGs::xCKmPictureGs() : xIKmWindowDescGs("PictureGs"_xs) {}

void xCKmPictureGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(m_oLayout, nullptr);
    xIKmWindowDescGs::OnEnter(time);
    if (!m_pWindow || !xKmGetTabletInputsActive())
        return;
    // A bigger back button for a finger.
    if (auto* const pBack = dynamic_cast<xCUIPictureButton*>(m_pWindow->FindChildByIdentifierRec("BACK"_xs)))
        pBack->SetSize(pBack->GetWidth() * 22 / 10, pBack->GetHeight() * 22 / 10, true);
}

xCKmHelpGs::xCKmHelpGs() : xIKmWindowDescGs("HelpGs"_xs) {}

void xCKmHelpGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, "Hud/ScHelpAndSupport.level.xt"_xs, nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    if (xCUIWindow* const pWeb = m_pWindow ? m_pWindow->FindChildByIdentifierRec("HELP_WEB"_xs) : nullptr)
    {
        pWeb->SetTitle(xCTStr<char>(c_szKmSupportUrl));
        // The address is there to be read, so the pad passes over it.
        pWeb->SetFlags(xCUIWindow::eFlagPadNavigable, false);
    }
}
