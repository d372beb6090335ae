// Commands: naming, shortcuts, execution from keys and buttons, and the two
// kinds' actions and script texts.
#include "Common/UI/Panels/xUiCommand.h"

#include "Common/Basis/Reflection/xMetaArgument.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Input/xInputModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Panels/xUICommandBar.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"

#include <string>

// Gives editor commands one base, which keeps the name, category, icon and shortcut, and two kinds
// that differ in what their action does. Key presses, button clicks and direct calls each reach
// the virtual DoExecute by their own entry point, after the bar button has been highlighted. A
// slot command then calls a bound callback, while a reflexive command invokes a reflected method
// on an object. The shortcut is shared with the input module, so code that edits its key has to
// take it out first and put it back afterwards.
xREGISTER_CLASS(xIUiCommand);

void xIUiCommand::StaticConstructor(xCMetaClass& meta)
{
    // The execution methods have empty bodies here rather than being pure, so this flag is what
    // tells the reflection system that the class is abstract.
    meta.SetItemFlags(xSMetaItemFlag::eClassAbstract, true);
}

xIUiCommand::xIUiCommand()
{
    // The callback binds this object's address. That stays valid because commands cannot be
    // copied.
    m_oShortcut.m_oStrokeCallback =
        xCInputKeyAction::xCCallback(this, &xIUiCommand::_ExecuteFromKey);
}

xIUiCommand::~xIUiCommand()
{
    // The registered action calls back into this command, so it has to leave the module before the
    // command's memory goes.
    if (m_oShortcut.IsInModule())
        xCInputModule::RemoveKeyAction(m_oShortcut);
}

xIMetaClass* xIUiCommand::GetMetaClass() const
{
    return xCTRegisterClass<xIUiCommand>::ms_pMetaClass;
}

xUInt32 xIUiCommand::GetClassId() const
{
    return c_u32MetaClassId;
}

void xIUiCommand::Update(xSTime const&, bool active)
{
    m_bActive = active;
}

void xIUiCommand::SetName(xCTStr<char> const& name)
{
    m_sName = name;
    m_oShortcut.m_sName = name;
}

void xIUiCommand::SetCategory(xCUICommandBarCategory& category)
{
    // Only the address is kept, so the category must outlive its use by this command.
    m_pCategory = &category;
    std::string sCategory = "Editor|";
    // A category named "View" gives "Editor|View". The test keeps the character pointer of an
    // empty name away from append.
    if (!category.m_sName.IsEmpty())
        sCategory.append(category.m_sName.Sz(), category.m_sName.GetLength());
    m_oShortcut.m_sCategory = xCTStr<char>(sCategory);
}

void xIUiCommand::SetIcon(xCTStr<char> const& path)
{
    m_hIcon = xCTexture::RequestFromFilePath(path, *xCRscRequest::UiIcon);
}

void xIUiCommand::SetKey(xSInputKey::EType key, unsigned modifiers, unsigned index)
{
    // The action is taken out while its value changes. It goes back below only if one of its
    // values holds a valid key, so clearing the last key leaves it unregistered.
    if (m_oShortcut.IsInModule())
        xCInputModule::RemoveKeyAction(m_oShortcut);
    if (index >= xCInputKeyAction::c_uValueCount)
        return;
    // Each modifier is its own bit: modifiers 5 is 1 + 4, which sets shift and alt but not ctrl.
    m_oShortcut.GrabValue(index).Set(unsigned(key), (modifiers & eModShift) != 0, (modifiers & eModCtrl) != 0,
                                     (modifiers & eModAlt) != 0);
    if (m_oShortcut.HasAnyValidKey())
        xCInputModule::AddKeyAction(m_oShortcut);
}

void xIUiCommand::SetEnabled(bool enabled)
{
    m_bEnabled = enabled;
    // The flag is kept even without a button; with one, both change together.
    if (m_pButton)
        m_pButton->SetEnabled(enabled);
}

xCTString<char> xIUiCommand::GetShortcutText() const
{
    xCTString<char> sText;
    m_oShortcut.AddFormat(sText);
    return sText;
}

void xIUiCommand::_FlashButton()
{
    if (!m_pBar)
        return;
    // The window is looked up in the bar at each flash instead of being taken from m_pButton. One
    // with no alpha left is not highlighted.
    xCUIWindow* const pButton = m_pBar->FindCommandWindow(*this);
    if (!pButton || pButton->GetAlphaRecursive() <= 0.0f)
        return;
    if (xCUIDesktop* const pDesktop = pButton->GetDesktop())
        pDesktop->HighLight(*pButton);
}

void xIUiCommand::Execute()
{
    _FlashButton();
    DoExecute();
}

void xIUiCommand::_ExecuteFromKey(xCInputKeyAction const&)
{
    // The key path alone tests for activity: m_bActive is what the last Update stored, and
    // m_bAlwaysActive overrides it.
    if (!m_bAlwaysActive && !m_bActive)
        return;
    m_bFromButton = false;
    _FlashButton();
    DoExecute();
}

void xIUiCommand::_ExecuteFromButton(xCUIEvent&)
{
    // Set before the action runs, so a callback that receives the command can tell a click from a
    // key press.
    m_bFromButton = true;
    _FlashButton();
    DoExecute();
}

// ---------------------------------------------------------------------------
// Slot commands.

void xCUiSlotCommand::Update(xSTime const& time, bool active)
{
    // The callback runs before the base stores the new state, so IsActive() inside it still gives
    // the value of the previous update.
    if (!m_oUpdate.IsEmpty())
        m_oUpdate(*this);
    xIUiCommand::Update(time, active);
}

void xCUiSlotCommand::DoExecute()
{
    // Without a window manager there can be no modal window, so a null instance does not block the
    // command.
    xCUIWindowMgr* const pMgr = xCUIWindowMgr::GetInstance();
    if (!m_bEnabled || (pMgr && pMgr->HasTopModal()))
        return;
    if (!m_oExecute.IsEmpty())
        m_oExecute(*this);
}

void xCUiSlotCommand::DoForceExecute()
{
    // Forcing skips the modal window test only; a disabled command still does nothing.
    if (m_bEnabled && !m_oExecute.IsEmpty())
        m_oExecute(*this);
}

void xCUiSlotCommand::DoWriteScript(xCTString<char>& out)
{
    out.AddPrint("%s", "// Unscripted command ");
}

// ---------------------------------------------------------------------------
// Reflexive commands.

void xCUiReflexiveCommand::SetMethod(void* object, char const* objectName, xIMetaMethod const& method)
{
    // Object and method are held by address and must stay alive as long as the command can run or
    // write its script. A null name becomes an empty one.
    m_pObject = object;
    m_sObjectName = objectName ? objectName : "";
    m_pMethod = &method;
}

void xCUiReflexiveCommand::DoExecute()
{
    if (!m_pObject || !m_pMethod)
        return;
    // The method gets an empty argument buffer and a null result pointer, so no value comes back
    // from the call.
    xCTBuffer<xCVariant> const oNoArguments;
    m_pMethod->Invoke(m_pObject, oNoArguments, nullptr);
}

void xCUiReflexiveCommand::DoWriteScript(xCTString<char>& out)
{
    if (!m_pObject || !m_pMethod)
        return;
    // Empty texts are turned into an empty std::string without reading their pointer, since
    // building one from a null pointer is undefined.
    auto const fnText = [](xCTStr<char> const& text) {
        return text.IsEmpty() ? std::string() : std::string(text.Sz(), text.GetLength());
    };
    // Writes parameter names, not values: object "Scene" and method "Move" with parameters x and y
    // give "Scene.Move(x, y);".
    std::string sScript = fnText(m_sObjectName) + "." + fnText(m_pMethod->GetName()) + "(";
    for (unsigned i = 0; i < m_pMethod->GetArgumentCount(); ++i)
    {
        if (i != 0)
            sScript += ", ";
        if (xCMetaArgument const* const pArgument = m_pMethod->GetArgument(i))
            sScript += fnText(pArgument->GetName());
    }
    sScript += ");";
    // Passing the script as an argument keeps a percent sign in a name from being read as a
    // format.
    out.AddPrint("%s", sScript.c_str());
}
