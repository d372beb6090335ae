// The options screens' layout helpers.
#include "Game/Options/xKmScreenElements.h"

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/xUIWindow.h"
#include "Game/App/xKmGame.h"

namespace xKmScreen
{
// Finds layout elements by identifier and acts on their windows, treating a missing layout,
// element or window as nothing to do, so that screens can name elements which only some layouts
// contain. FindElement underlies the other lookups: it compares the root itself first and then
// leaves the search below it to FindChildRec. GetMenuSentence and GrabOptions do not touch the
// layout; they give the screens their texts and the options object that the change handlers write
// to.
xC2dElementDesc* FindElement(xC2dWindowDescWindow const* layout, xCTStr<char> const& id)
{
    xC2dElementDesc const* const pRoot = layout ? layout->GetRootDesc() : nullptr;
    if (!pRoot)
        return nullptr;
    if (pRoot->m_sIdentifier == id)
        return const_cast<xC2dElementDesc*>(pRoot);
    return pRoot->FindChildRec(id);
}

xCUIWindow* FindWindow(xC2dWindowDescWindow const* layout, xCTStr<char> const& id)
{
    xC2dElementDesc const* const pElement = FindElement(layout, id);
    return pElement ? pElement->GetWindow() : nullptr;
}

xC2dCheckboxClass* BindCheckBox(xC2dWindowDescWindow const* layout, xCTStr<char> const& id, bool value,
                                xCTCall1<xC2dCheckboxClass&> const& changed)
{
    xC2dCheckboxClass* const pBox = FindElementClass<xC2dCheckboxClass>(layout, id);
    if (!pBox)
        return nullptr;
    // The value is set before the call is attached, so that showing a stored value is not reported
    // as a change by the player.
    pBox->SetCurrentValue(value);
    pBox->m_oOnValueChanged = changed;
    return pBox;
}

void Show(xC2dWindowDescWindow const* layout, xCTStr<char> const& id, bool visible, bool now)
{
    if (xCUIWindow* const pWindow = FindWindow(layout, id))
        pWindow->_SetVisible(visible, now);
}

void SetOpacity(xC2dWindowDescWindow const* layout, xCTStr<char> const& id, float alpha)
{
    SetOpacity(FindElement(layout, id), alpha);
}

// Accepts null, which lets the overload taking an identifier pass on the result of FindElement
// untested.
void SetOpacity(xC2dElementDesc const* element, float alpha)
{
    if (xCUIWindow* const pWindow = element ? element->GetWindow() : nullptr)
        pWindow->SetAlphaWhenVisible(alpha);
}

xCTString<char> GetMenuSentence(xCTStr<char> const& id, xCTStr<char> const& fallback)
{
    xCTResourcePtr<xCLocalText> const hText =
        xCLocalText::Request(xCResourceRef("Textes"_xs, "Menus~MNU.xls"_xs, nullptr), xCRscRequest::Default);
    // A text that is not there and an identifier it does not contain both give -1, and so share
    // the fallback below.
    int const iIndex = hText ? hText->FindIndexFromId(id) : -1;
    if (iIndex < 0)
        return xCTString<char>(fallback);
    return xCTString<char>(hText->GetSentence(unsigned(iIndex)));
}

xCKmGameOptions* GrabOptions(xIGameState const& state)
{
    // The cast gives null for a state without a game as well as for a game of another class, so
    // callers have to test the result.
    xCKmGame* const pGame = dynamic_cast<xCKmGame*>(state.GetGame());
    return pGame ? &pGame->GrabOptions() : nullptr;
}
} // namespace xKmScreen
