// The gameplay screen.
#include "Game/Options/xKmGameplayGs.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Game/Options/xKmScreenElements.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Settings/xKmSku.h"

// Shows three switches for highlights, the on-screen stick and tank controls, and stores each
// change in the options, marking them modified. Entering creates the window, reads the options and
// binds each box to its value and handler. The tank switch depends on the stick: its panel is
// shown, and its box can be ticked, only while the stick is on.
xREGISTER_CLASS(xCKmGameplayGs);
xKM_STATE_CREATOR(xCKmGameplayGs);

namespace
{
constexpr xCTStr<char> c_sTankPanel = "CTRL_TANK_PANEL"_xs;
} // namespace

xCKmGameplayGs::xCKmGameplayGs() : xIKmWindowDescGs("xCKmGameplayGs"_xs) {}

void xCKmGameplayGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, "Hud/ScGameplay.level.xt"_xs, nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    xCKmGameOptions const* const pOptions = xKmScreen::GrabOptions(*this);
    // Without options the boxes all start off and the handlers store nothing.
    bool const bStick = pOptions && pOptions->m_bOnScreenMovePad;
    xKmScreen::Show(m_pWindow, "VSTICK_PANEL"_xs, xKmSku::IsTablet() && !xKmSku::IsChina(), true);
    xKmScreen::Show(m_pWindow, c_sTankPanel, bStick, true);
    struct xSBox
    {
        char const* m_szId;
        bool m_bValue;
        void (xCKmGameplayGs::*m_pfChanged)(xC2dCheckboxClass&);
    };
    // One row per box, so that value and handler stay together; the loop below binds them in the
    // same way. A new switch needs a row here and a handler of the same signature.
    xSBox const aBoxes[] = {
        {"HILIGHT", pOptions && pOptions->m_bHighlights, &xCKmGameplayGs::_HighlightsChanged},
        {"VIRTUAL_STICK", bStick, &xCKmGameplayGs::_VirtualStickChanged},
        // Tank controls show as on only while the stick is on.
        {"CTRL_TANK", pOptions && pOptions->m_bOnScreenTankControls && bStick, &xCKmGameplayGs::_TankControlsChanged},
    };
    for (xSBox const& rBox : aBoxes)
        xKmScreen::BindCheckBox(m_pWindow, xCTStr<char>(rBox.m_szId), rBox.m_bValue,
                                xCTCall1<xC2dCheckboxClass&>(this, rBox.m_pfChanged));
}

void xCKmGameplayGs::_HighlightsChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bHighlights = box.GetCurrentValue();
        pOptions->m_bModified = true;
    }
}

void xCKmGameplayGs::_VirtualStickChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bOnScreenMovePad = box.GetCurrentValue();
        pOptions->m_bModified = true;
    }
    // The panel follows the box rather than the option, so it is right even without options.
    xKmScreen::Show(m_pWindow, c_sTankPanel, box.GetCurrentValue(), false);
    // Works out the tank box again from the stick's new value: stick on with tank controls stored
    // as on gives a ticked box, stick off gives an empty one.
    if (xC2dCheckboxClass* const pTank = xKmScreen::FindElementClass<xC2dCheckboxClass>(m_pWindow, "CTRL_TANK"_xs))
        pTank->SetCurrentValue(box.GetCurrentValue() && xKmScreen::GrabOptions(*this) &&
                               xKmScreen::GrabOptions(*this)->m_bOnScreenTankControls);
}

void xCKmGameplayGs::_TankControlsChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bOnScreenTankControls = box.GetCurrentValue();
        pOptions->m_bModified = true;
    }
}
