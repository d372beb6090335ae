// The save warning.
#include "Game/Menus/xKmWarnSaveGs.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmInputs.h"

// Shows a one-button layout and asks to be popped when the player confirms it by the button or the
// validate key, both with the select sound. PreUpdate also leaves without a sound during cooking,
// or when the state has the focus and no valid user exists.
xREGISTER_CLASS(xCKmWarnSaveGs);

namespace
{
constexpr xCTStr<char> c_sOkId = "OK"_xs;
} // namespace

void xCKmWarnSaveGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, "Hud/ScWarnSave.level.xt"_xs, nullptr), nullptr);
    // The state still runs if no window was made: the validate key can then close it, as PreUpdate
    // does not use the window.
    if (m_pWindow)
    {
        m_pWindow->SetCall(xC2dElementDesc::xCElementCall(this, &xCKmWarnSaveGs::_On2dButtonClick), xCTStr<char>(),
                           true);
        m_pWindow->FitToParent(true, 0);
        m_pWindow->SetFadeDuration(0.8f);
        // Hiding at once and then showing makes the fade start from zero; the focus is set last,
        // on the window now being shown.
        m_pWindow->HideRightNow();
        m_pWindow->_SetVisible(true, false);
        m_pWindow->FindAndFocus(c_sOkId);
    }
    xIGameState::OnEnter(time);
}

void xCKmWarnSaveGs::PreUpdate(xSTime const&)
{
    if (g_bKmAutoRscCooking || (HasFocus(true) && !xCKmGameRootGs::IsUserValid()))
    {
        AskPopThisStateRec();
        // Returning here keeps the same update from asking for a second pop.
        return;
    }
    if (xKmGetKeyAction(xSKmKeyActions::eMenuValidate).GetJustStroke())
    {
        xCKmUiHandler::Get()->PlaySelect();
        AskPopThisStateRec();
    }
}

void xCKmWarnSaveGs::_On2dButtonClick(xC2dElementEvent& event)
{
    if (event.GetId() != c_sOkId)
        return;
    xCKmUiHandler::Get()->PlaySelect();
    AskPopThisStateRec();
}
