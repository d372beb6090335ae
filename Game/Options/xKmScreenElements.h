// What the options screens share about their layouts: an element's window,
// its element class when it is the one expected, showing and greying
// elements by identifier, and the menu sentences with their fallbacks.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/UI/Layouts/x2dElementClass.h"
#include "Common/UI/Layouts/x2dElementDesc.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"

class xC2dCheckboxClass;
class xCKmGameOptions;
class xCUIWindow;
class xIGameState;

namespace xKmScreen
{
// The element of that identifier in the layout, or null.
xC2dElementDesc* FindElement(xC2dWindowDescWindow const* layout, xCTStr<char> const& id);
xCUIWindow* FindWindow(xC2dWindowDescWindow const* layout, xCTStr<char> const& id);

// The element's class when it is exactly T: an element of another class is not bound.
template <class T>
T* FindElementClass(xC2dWindowDescWindow const* layout, xCTStr<char> const& id)
{
    xC2dElementDesc const* const pElement = FindElement(layout, id);
    xI2dElementClass* const pClass = pElement ? pElement->GetElementClass() : nullptr;
    return pClass && pClass->GetClassId() == T::c_u32MetaClassId ? static_cast<T*>(pClass) : nullptr;
}

// The check box of that identifier shows the value and reports its changes
// to the call; null (nothing bound) when the element is not a check box.
xC2dCheckboxClass* BindCheckBox(xC2dWindowDescWindow const* layout, xCTStr<char> const& id, bool value,
                                xCTCall1<xC2dCheckboxClass&> const& changed);

// Both do nothing for a missing element; now skips the fade.
void Show(xC2dWindowDescWindow const* layout, xCTStr<char> const& id, bool visible, bool now);
void SetOpacity(xC2dWindowDescWindow const* layout, xCTStr<char> const& id, float alpha);
void SetOpacity(xC2dElementDesc const* element, float alpha);

// The sentence of "Textes" / "Menus~MNU.xls", or the fallback when the text
// or the identifier is missing.
xCTString<char> GetMenuSentence(xCTStr<char> const& id, xCTStr<char> const& fallback);

// The options of the game the state runs in, or null outside a game.
xCKmGameOptions* GrabOptions(xIGameState const& state);
} // namespace xKmScreen
