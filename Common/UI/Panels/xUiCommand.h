// Commands of editor windows: named operations with an icon, an optional
// shortcut and a category. The slot command calls a bound callback, the
// reflexive command a reflected method on an object.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Strings/xString.h"

class xCMetaClass;
class xCTexture;
class xCUICommandBar;
class xCUICommandBarCategory;
class xCUIEvent;
class xCUIWindow;
class xIMetaClass;
class xIMetaMethod;
struct xSTime;

class xIUiCommand : public xIBase
{
    xMETA_CLASS(xIUiCommand, xCNullClass, 0x014D108D);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Modifier bits of SetKey.
    enum : unsigned
    {
        eModShift = 1,
        eModCtrl = 2,
        eModAlt = 4
    };

    xIUiCommand();
    // Leaves the input module when registered there.
    ~xIUiCommand() override;
    xIUiCommand(xIUiCommand const&) = delete;
    xIUiCommand& operator=(xIUiCommand const&) = delete;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void Update(xSTime const& time, bool active);
    virtual void DoExecute() {}
    virtual void DoForceExecute() { DoExecute(); }
    virtual void DoWriteScript(xCTString<char>&) {}

    void SetName(xCTStr<char> const& name);
    xCTString<char> const& GetName() const { return m_sName; }
    void SetCategory(xCUICommandBarCategory& category);
    xCUICommandBarCategory* GetCategory() const { return m_pCategory; }
    void SetIcon(xCTStr<char> const& path);
    // A key that is not valid leaves the shortcut out of the input module.
    void SetKey(xSInputKey::EType key, unsigned modifiers, unsigned index);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_bEnabled; }
    void SetToggled(bool toggled) { m_bToggled = toggled; }
    bool IsToggled() const { return m_bToggled; }
    bool IsActive() const { return m_bActive; }
    void SetAlwaysActive(bool on) { m_bAlwaysActive = on; }
    bool IsShownInBar() const { return m_bShowInBar; }
    xCInputKeyAction const& GetShortcut() const { return m_oShortcut; }
    // The shortcut text, empty without a valid key.
    xCTString<char> GetShortcutText() const;

    void Execute();
    void ForceExecute() { DoForceExecute(); }
    void _ExecuteFromKey(xCInputKeyAction const& action);
    void _ExecuteFromButton(xCUIEvent& event);
    void _FlashButton();

    xCTString<char> m_sName;
    xCTResourcePtr<xCTexture> m_hIcon;
    xCInputKeyAction m_oShortcut;
    bool m_bAlwaysActive = false;
    bool m_bFromButton = false;
    bool m_bShowInBar = false;
    bool m_bEnabled = true;
    bool m_bActive = true;
    bool m_bToggled = false;
    xCUICommandBar* m_pBar = nullptr;
    xCUICommandBarCategory* m_pCategory = nullptr;
    xCUIWindow* m_pButton = nullptr;
};

class xCUiSlotCommand : public xIUiCommand
{
public:
    void Update(xSTime const& time, bool active) override;
    // Nothing while a modal window is up or the command is disabled.
    void DoExecute() override;
    void DoForceExecute() override;
    void DoWriteScript(xCTString<char>& out) override;

    xCTCall1<xIUiCommand&> m_oExecute;
    xCTCall1<xIUiCommand&> m_oUpdate;
};

class xCUiReflexiveCommand : public xIUiCommand
{
public:
    void SetMethod(void* object, char const* objectName, xIMetaMethod const& method);
    void DoExecute() override;
    // "object.Method(param, param);"
    void DoWriteScript(xCTString<char>& out) override;

    xIMetaMethod const* m_pMethod = nullptr;
    void* m_pObject = nullptr;
    xCTString<char> m_sObjectName;
};
