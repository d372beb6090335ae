// Key actions: named, prioritised bindings of up to three keys with modifiers,
// evaluated once per frame by the input module; and axis actions, values
// that follow one pad axis.
#pragma once

#include "Common/Input/xInputKeyModifierFlags.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"

struct xSTime;

// One binding: a key and the modifiers that must be down (Any matches all).
struct xSInputKeyActionValue
{
    xSInputKeyActionValue() = default;
    xSInputKeyActionValue(unsigned key, bool shift, bool ctrl, bool alt) { Set(key, shift, ctrl, alt); }
    xSInputKeyActionValue(unsigned key, xSInputKeyModifier::EType modifier) { Set(key, unsigned(modifier)); }

    // The key's own modifier bit is forced for Shift, Ctrl and Alt.
    void Set(unsigned key, bool shift, bool ctrl, bool alt);
    void Set(unsigned key, xCInputKeyModifierFlags const& flags);
    void Set(unsigned key, unsigned flags);
    // Neither 0 nor 143 or above.
    bool HasValidKey() const { return m_u8Key != 0 && m_u8Key < xSInputKey::c_uKeyCount; }
    unsigned GetKey() const { return m_u8Key; }
    xCInputKeyModifierFlags const& GetFlags() const { return m_oFlags; }
    bool operator==(xSInputKeyActionValue const& other) const { return m_u8Key == other.m_u8Key && m_oFlags == other.m_oFlags; }
    bool operator!=(xSInputKeyActionValue const& other) const { return !(*this == other); }
    void AddFormat(xCTString<char>& text) const;

    unsigned char m_u8Key = 0;
    xCInputKeyModifierFlags m_oFlags;
};

class xCInputKeyAction : public xCTNodeListNode<xCInputKeyAction, 0u>
{
public:
    using xCCallback = xCTCall1<xCInputKeyAction const&, void>;
    static constexpr unsigned c_uValueCount = 3;
    // AddToModule's "one above the highest priority".
    static constexpr unsigned c_uAbovePriority = ~0u;

    static xCTStr<char> const EngineCategory;
    static xCTStr<char> const GameCategory;

    xCInputKeyAction() = default;
    xCInputKeyAction(xCTStr<char> const& name, xCTStr<char> const& category);
    xCInputKeyAction(unsigned key, xSInputKeyModifier::EType modifier);
    // Copies the bindings and settings, not the list membership, callbacks or runtime state.
    xCInputKeyAction(xCInputKeyAction const& other);
    xCInputKeyAction& operator=(xCInputKeyAction const&) = delete;
    // Leaves the module's list if still in it.
    ~xCInputKeyAction();

    void AddToModule(unsigned priority);
    void RemoveFromModule();
    bool IsInModule() const { return IsInList(); }

    unsigned GetPriority() const { return m_u32Priority; }
    void SetPriority(unsigned priority);
    bool GetDisableLowerPriorities() const { return m_bDisableLowerPriorities; }
    void SetDisableLowerPriorities(bool on);
    void SetCheckUnique(bool on) { m_bCheckUnique = on; }
    bool GetCheckUnique() const { return m_bCheckUnique; }
    float GetAutoRestrikeDelay() const { return m_fAutoRestrikeDelay; }
    void SetAutoRestrikeDelay(float seconds) { m_fAutoRestrikeDelay = seconds; }
    void SetNoAutoRestrike() { m_fAutoRestrikeDelay = -1.0f; }

    bool GetPressed() const { return m_bPressed; }
    bool GetJustStroke() const { return m_bJustStroked && !m_bDisabledAtFrameStart && !m_bEatenThisFrame; }
    bool GetJustReleased() const { return m_bJustReleased && !m_bDisabledAtFrameStart && !m_bEatenThisFrame; }
    bool IsDisabled() const { return m_bDisabled; }
    bool IsEatenThisFrame() const { return m_bEatenThisFrame; }
    // Eats this action and every other one sharing one of its keys, in the module.
    void SetEatenThisFrame();
    // Eats when the value is true; answers the value.
    bool _GetAndEat(bool value);
    void ForcePress() { m_bForcedPress = true; }

    xSInputKeyActionValue const& GetValue(unsigned index) const { return m_aValues[index]; }
    xSInputKeyActionValue& GrabValue(unsigned index) { return m_aValues[index]; }
    void CopyValues(xCInputKeyAction const& other);
    void SetKeys(unsigned k1, unsigned k2 = 0, unsigned k3 = 0);
    bool UsesKey(unsigned key) const;
    bool HasAnyValidKey() const;
    // Every valid binding, separated by "/"; whether anything was written.
    bool AddFormat(xCTString<char>& text) const;
    bool HasCommonValue(xCInputKeyAction const& other) const;
    bool ShouldDisable(xCInputKeyAction const& other) const;

    void Start();
    void Stop();
    // The frame's evaluation, once the key states and the modifiers are final.
    void Update(xSTime const& time);
    bool _DetectPressed();

    float GetHeldTime() const { return m_fHeldTime; }
    float GetPressedTime() const { return m_fPressedTime; }
    float GetStrokeTime() const { return m_fStrokeTime; }
    float GetReleaseTime() const { return m_fReleaseTime; }
    xCTString<char> const& GetName() const { return m_sName; }
    xCTString<char> const& GetCategory() const { return m_sCategory; }

    xSInputKeyActionValue m_aValues[c_uValueCount];
    float m_fAutoRestrikeDelay = -1.0f;
    xCCallback m_oWhilePressedCallback;
    xCCallback m_oStrokeCallback;
    xCCallback m_oReleaseCallback;
    xCTString<char> m_sName;
    xCTString<char> m_sCategory;

private:
    // Clears the runtime state as adding and removing do; pressed as given.
    void _ResetRuntime(bool pressed);

    unsigned m_u32Priority = 0;
    bool m_bDisableLowerPriorities = false;
    bool m_bCheckUnique = false;
    bool m_bPressed = false;
    bool m_bJustStroked = false;
    bool m_bJustReleased = false;
    bool m_bEatenThisFrame = false;
    bool m_bDisabled = false;
    bool m_bDisabledAtFrameStart = false;
    bool m_bForcedPress = false;
    float m_fHeldTime = -1.0f;
    float m_fPressedTime = -1.0f;
    float m_fStrokeTime = -1.0f;
    float m_fReleaseTime = -1.0f;

    friend class xCInputModule;
};

// An analogue value following one pad axis (10: none).
class xCInputAxisAction
{
public:
    void Update(xSTime const& time);
    void Start(xSTime const&) { m_fValue = 0.0f; }
    void Stop(xSTime const&) { m_fValue = 0.0f; }
    float GetValue() const { return m_fValue; }

    unsigned m_uAxis = 10;
    float m_fValue = 0.0f;
};

// "[P:<pressed>|JS:<just stroke>|JR:<just released>]".
template <class TChar>
struct xSTStringFormat<xCInputKeyAction, TChar>
{
    static void Format(xCInputKeyAction const& action, xCTString<TChar>& out, xITypeFormatParam& param);
};
