// Key actions: detection against the frame's key states, the per-frame
// update with auto-restrike and callbacks, and the module's list with its
// priority blocking and eating.
#include "Common/Input/xInputKeyAction.h"

#include "Common/Basis/Documentation/xDocWriter.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Time/xTime.h"

// Turns raw key states into actions with strokes, releases, held times and callbacks. An action
// joins a global list through AddToModule; from then on _UpdateKeyActions updates it, comparing
// the keys with the state of the previous update. Two mechanisms act between listed actions: a
// blocking action disables those of lower priority that share a value with it until the block is
// undone, while eating marks those that share a key, a mark their next Update clears. Blocks are
// set and undone as actions join, leave, or change priority or their blocking flag.
xCTStr<char> const xCInputKeyAction::EngineCategory("Engine", true, true);
xCTStr<char> const xCInputKeyAction::GameCategory("Game", true, true);

namespace
{
xCTNodeList<xCInputKeyAction, 0u> g_oInputKeyActions;
unsigned g_uInputKeyActionHighestPriority = 0;

// A modifier held as a key also shows up among the current modifiers, and _DetectPressed wants
// equal flags. Without its own flag, a plain Shift action would not match.
unsigned _xOwnModifier(unsigned key)
{
    switch (key)
    {
    case xSInputKey::KEY_Shift:
        return xCInputKeyModifierFlags::Shift;
    case xSInputKey::KEY_Ctrl:
        return xCInputKeyModifierFlags::Ctrl;
    case xSInputKey::KEY_Alt:
        return xCInputKeyModifierFlags::Alt;
    default:
        return xCInputKeyModifierFlags::None;
    }
}
} // namespace

void xSInputKeyActionValue::Set(unsigned key, bool shift, bool ctrl, bool alt)
{
    // The key is kept in one byte, and 0 stands for an empty value in the matching code.
    m_u8Key = static_cast<unsigned char>(key);
    m_oFlags = xCInputKeyModifierFlags(xCInputKeyModifierFlags(shift, ctrl, alt).GetValue() | _xOwnModifier(key));
}

void xSInputKeyActionValue::Set(unsigned key, xCInputKeyModifierFlags const& flags)
{
    m_u8Key = static_cast<unsigned char>(key);
    // Flags are taken as given: unlike the overload with three bools, this adds no flag for a
    // modifier key, so the caller must pass it, as SetKeys does.
    m_oFlags = flags;
}

void xSInputKeyActionValue::Set(unsigned key, unsigned flags)
{
    m_u8Key = static_cast<unsigned char>(key);
    m_oFlags = xCInputKeyModifierFlags(flags);
}

void xSInputKeyActionValue::AddFormat(xCTString<char>& text) const
{
    xSInputKey::AddFormat(text, m_u8Key, m_oFlags);
}

xCInputKeyAction::xCInputKeyAction(xCTStr<char> const& name, xCTStr<char> const& category)
    : m_sName(name), m_sCategory(category)
{
}

xCInputKeyAction::xCInputKeyAction(unsigned key, xSInputKeyModifier::EType modifier)
{
    m_aValues[0] = xSInputKeyActionValue(key, modifier);
}

// The copy starts outside the module: its list node is new, and callbacks, press state and any
// block are not copied from the other action.
xCInputKeyAction::xCInputKeyAction(xCInputKeyAction const& other)
    : xCTNodeListNode<xCInputKeyAction, 0u>(), m_fAutoRestrikeDelay(other.m_fAutoRestrikeDelay),
      m_sName(other.m_sName), m_sCategory(other.m_sCategory), m_u32Priority(other.m_u32Priority),
      m_bDisableLowerPriorities(other.m_bDisableLowerPriorities), m_bCheckUnique(other.m_bCheckUnique)
{
    CopyValues(other);
}

xCInputKeyAction::~xCInputKeyAction()
{
    // An owner destroyed while active must not leave a dangling list node.
    if (IsInModule())
        RemoveFromModule();
}

void xCInputKeyAction::AddToModule(unsigned priority)
{
    // Asks for a place above the rest: with a recorded highest of 5 the action gets 6.
    if (priority == c_uAbovePriority)
        priority = g_uInputKeyActionHighestPriority + 1;
    // Set before joining, since _AddKeyAction uses the priority to settle who blocks whom. An
    // action already in the list only changes its priority here.
    SetPriority(priority);
    xCInputModule::AddKeyAction(*this);
}

void xCInputKeyAction::RemoveFromModule()
{
    xCInputModule::RemoveKeyAction(*this);
}

void xCInputKeyAction::SetPriority(unsigned priority)
{
    if (priority == m_u32Priority)
        return;
    if (m_bDisableLowerPriorities && IsInModule())
    {
        // Both calls find their targets through the action's current priority, so the old block
        // must go before the change. Going from 5 to 2 with a blocked action at 3, the first call
        // frees it and the second leaves it alone; after the change it would no longer be found.
        xCInputModule::_UnapplyKeyActionPriority(*this);
        m_u32Priority = priority;
        xCInputModule::_ApplyKeyActionPriority(*this);
    }
    else
        m_u32Priority = priority;
}

void xCInputKeyAction::SetDisableLowerPriorities(bool on)
{
    if (on == m_bDisableLowerPriorities)
        return;
    if (!IsInModule())
    {
        m_bDisableLowerPriorities = on;
        return;
    }
    if (on)
    {
        m_bDisableLowerPriorities = true;
        xCInputModule::_ApplyKeyActionPriority(*this);
    }
    else
    {
        // The flag is cleared afterwards, because _UnapplyKeyActionPriority does nothing for an
        // action that is not blocking.
        xCInputModule::_UnapplyKeyActionPriority(*this);
        m_bDisableLowerPriorities = false;
    }
}

void xCInputKeyAction::SetEatenThisFrame()
{
    xCInputModule::SetKeyActionEatenThisFrame(*this);
}

// Hands the value back unchanged and eats only when it is true, so a query that fails leaves other
// actions their keys.
bool xCInputKeyAction::_GetAndEat(bool value)
{
    if (value)
        SetEatenThisFrame();
    return value;
}

void xCInputKeyAction::CopyValues(xCInputKeyAction const& other)
{
    for (unsigned i = 0; i < c_uValueCount; ++i)
        m_aValues[i] = other.m_aValues[i];
}

void xCInputKeyAction::SetKeys(unsigned k1, unsigned k2, unsigned k3)
{
    unsigned const auKeys[c_uValueCount] = {k1, k2, k3};
    // All values are replaced, so a key passed as 0 empties its slot.
    for (unsigned i = 0; i < c_uValueCount; ++i)
        m_aValues[i].Set(auKeys[i], _xOwnModifier(auKeys[i]));
}

bool xCInputKeyAction::UsesKey(unsigned key) const
{
    for (xSInputKeyActionValue const& rValue : m_aValues)
        if (rValue.m_u8Key == key)
            return true;
    return false;
}

bool xCInputKeyAction::HasAnyValidKey() const
{
    for (xSInputKeyActionValue const& rValue : m_aValues)
        if (rValue.HasValidKey())
            return true;
    return false;
}

bool xCInputKeyAction::AddFormat(xCTString<char>& text) const
{
    bool bWritten = false;
    for (xSInputKeyActionValue const& rValue : m_aValues)
    {
        if (!rValue.HasValidKey())
            continue;
        // The slash goes only between written keys, so skipped slots leave no stray separator.
        if (bWritten)
            text.AddChar('/');
        rValue.AddFormat(text);
        bWritten = true;
    }
    return bWritten;
}

bool xCInputKeyAction::HasCommonValue(xCInputKeyAction const& other) const
{
    for (xSInputKeyActionValue const& rValue : m_aValues)
    {
        // Without this, two actions that each have an empty slot would count as sharing a value.
        if (rValue.m_u8Key == 0)
            continue;
        for (xSInputKeyActionValue const& rOther : other.m_aValues)
            if (rValue == rOther)
                return true;
    }
    return false;
}

bool xCInputKeyAction::ShouldDisable(xCInputKeyAction const& other) const
{
    // The comparison is strict: actions of equal priority do not block each other, nor does an
    // action block itself.
    return m_bDisableLowerPriorities && other.m_u32Priority < m_u32Priority && HasCommonValue(other);
}

bool xCInputKeyAction::_DetectPressed()
{
    // A forced press is used up by the first call that sees it. The next Update then reports a
    // release, unless a real key is down.
    if (m_bForcedPress)
    {
        m_bForcedPress = false;
        return true;
    }
    xCInputKeyModifierFlags const& rCurrent = xCInputModule::GetCurrentKeyModifier();
    for (xSInputKeyActionValue const& rValue : m_aValues)
    {
        // A value read from data may lie past the key table.
        if (!rValue.HasValidKey())
            continue;
        if (!xCInputModule::GetKeyState(rValue.m_u8Key).IsPressed())
            continue;
        // Modifiers must match as a whole: a value with Ctrl is not pressed while Ctrl and Shift
        // are both held. Any accepts whatever is held.
        if (rValue.m_oFlags == rCurrent || rValue.m_oFlags.GetValue() == xCInputKeyModifierFlags::Any)
            return true;
    }
    return false;
}

void xCInputKeyAction::_ResetRuntime(bool pressed)
{
    // -1 marks a time that has not been set.
    m_fHeldTime = -1.0f;
    m_fStrokeTime = -1.0f;
    m_fReleaseTime = -1.0f;
    m_bPressed = pressed;
    m_bJustStroked = false;
    m_bJustReleased = false;
    m_bEatenThisFrame = false;
}

void xCInputKeyAction::Start()
{
    // A key already down when the action joins counts as pressed but not as just stroked. A stroke
    // then needs a release and a new press, unless auto-restrike produces one.
    _ResetRuntime(_DetectPressed());
    m_bDisabledAtFrameStart = false;
}

void xCInputKeyAction::Stop()
{
    _ResetRuntime(false);
}

void xCInputKeyAction::Update(xSTime const& time)
{
    m_bEatenThisFrame = false;
    m_bJustStroked = false;
    m_bJustReleased = false;
    // Keeps the state from the start of this update, since m_bDisabled may change when actions
    // join or leave later in the frame.
    m_bDisabledAtFrameStart = m_bDisabled;
    bool const bWas = m_bPressed;
    bool const bNow = _DetectPressed();
    if (bWas)
    {
        m_fHeldTime = time.m_fTotal - m_fStrokeTime;
        // Unlike m_fHeldTime, this runs on through restrikes; only a new press sets it back to 0.
        m_fPressedTime += time.m_fDelta;
        float const fHeld = m_fHeldTime < 0.0f ? 0.0f : m_fHeldTime;
        // A negative delay turns restriking off and 0 restrikes on each update. With a delay of
        // 0.5 and a stroke at 2.0, the update at 2.5 reports a release and a stroke together and
        // restarts the count from 2.5.
        if (bNow && m_fAutoRestrikeDelay >= 0.0f && m_fAutoRestrikeDelay <= fHeld)
        {
            m_bJustStroked = true;
            m_bJustReleased = true;
            m_fHeldTime = 0.0f;
            m_fStrokeTime = time.m_fTotal;
            m_fReleaseTime = time.m_fTotal;
        }
        if (!bNow)
        {
            m_bJustReleased = true;
            m_fReleaseTime = time.m_fTotal;
        }
    }
    else if (bNow)
    {
        m_bJustStroked = true;
        m_fHeldTime = 0.0f;
        m_fPressedTime = 0.0f;
        m_fStrokeTime = time.m_fTotal;
    }
    m_bPressed = bNow;
    // A disabled action still tracks its keys and only skips the callbacks. A key held while the
    // block ends is therefore not taken for a new stroke.
    if (m_bDisabled)
        return;
    // On a restrike all three callbacks run in this order. The flags are read again before each
    // one, so a callback that removes the action, which resets them, also stops those after it.
    if (m_bJustStroked)
        m_oStrokeCallback(*this);
    if (m_bPressed)
        m_oWhilePressedCallback(*this);
    if (m_bJustReleased)
        m_oReleaseCallback(*this);
}

void xCInputAxisAction::Update(xSTime const&)
{
    // An axis number above 9 is not looked up, and the value stays as it was.
    if (m_uAxis <= 9)
        m_fValue = xCInputModule::GetAxisState(m_uAxis).m_fValue;
}

template <class TChar>
void xSTStringFormat<xCInputKeyAction, TChar>::Format(xCInputKeyAction const& action, xCTString<TChar>& out,
                                                      xITypeFormatParam& param)
{
    auto const fAdd = [&out](char const* text) {
        // Characters are converted one by one, so the same narrow literals serve both char and
        // wchar_t output.
        for (; *text; ++text)
            out.AddChar(TChar(*text));
    };
    fAdd("[P:");
    _xStringFormatBool(action.GetPressed(), out, param);
    fAdd("|JS:");
    _xStringFormatBool(action.GetJustStroke(), out, param);
    fAdd("|JR:");
    _xStringFormatBool(action.GetJustReleased(), out, param);
    fAdd("]");
}

// The template body lives in this source file, so the character types that other sources use must
// be instantiated here.
template struct xSTStringFormat<xCInputKeyAction, char>;
template struct xSTStringFormat<xCInputKeyAction, wchar_t>;

void xCInputModule::AddKeyAction(xCInputKeyAction& action)
{
    _AddKeyAction(action, false);
}

void xCInputModule::AddKeyActionLast(xCInputKeyAction& action)
{
    _AddKeyAction(action, true);
}

void xCInputModule::_AddKeyAction(xCInputKeyAction& action, bool atEnd)
{
    if (action.IsInModule())
        return;
    if (action.m_u32Priority > g_uInputKeyActionHighestPriority)
        g_uInputKeyActionHighestPriority = action.m_u32Priority;
    // The position decides the order of updates and callbacks: by default the newest action comes
    // first.
    if (atEnd)
        g_oInputKeyActions.AddLast(action);
    else
        g_oInputKeyActions.AddFirst(action);
    action.Start();
    // Blocking is settled both ways, as the new action may be blocked by a listed one or block it.
    // The loop also meets the action itself, which the strict priority test leaves alone.
    for (xCInputKeyAction& rOther : g_oInputKeyActions)
    {
        if (rOther.ShouldDisable(action))
            action.m_bDisabled = true;
        else if (action.ShouldDisable(rOther))
            rOther.m_bDisabled = true;
    }
}

void xCInputModule::RemoveKeyAction(xCInputKeyAction& action)
{
    if (!action.IsInModule() || action.GetList() != &g_oInputKeyActions)
        return;
    if (action.m_bDisableLowerPriorities)
        _UnapplyKeyActionPriority(action);
    // Joining only ever sets this flag, so a block left over here would still hold after a later
    // add.
    action.m_bDisabled = false;
    action._ResetRuntime(false);
    g_oInputKeyActions.Remove(action);
    // The list is searched for a new maximum only when the leaving action had the recorded one; an
    // empty list gives 0.
    if (action.m_u32Priority == g_uInputKeyActionHighestPriority)
    {
        unsigned uHighest = 0;
        for (xCInputKeyAction const& rOther : g_oInputKeyActions)
            if (rOther.m_u32Priority > uHighest)
                uHighest = rOther.m_u32Priority;
        g_uInputKeyActionHighestPriority = uHighest;
    }
}

xCTNodeList<xCInputKeyAction, 0u> const& xCInputModule::GetKeyActions()
{
    return g_oInputKeyActions;
}

unsigned xCInputModule::GetKeyActionHighestPriority()
{
    return g_uInputKeyActionHighestPriority;
}

void xCInputModule::SetKeyActionEatenThisFrame(xCInputKeyAction& action)
{
    action.m_bEatenThisFrame = true;
    for (xSInputKeyActionValue const& rValue : action.m_aValues)
    {
        if (rValue.m_u8Key == 0)
            continue;
        // Eating goes by key alone, whatever the modifiers: eating Ctrl+S also marks an action on
        // plain S. Priority plays no part.
        for (xCInputKeyAction& rOther : g_oInputKeyActions)
            if (&rOther != &action && rOther.UsesKey(rValue.m_u8Key))
                rOther.m_bEatenThisFrame = true;
    }
}

void xCInputModule::_ApplyKeyActionPriority(xCInputKeyAction& action)
{
    // The blocking flag is not tested here; callers apply this only for an action that has it set.
    for (xCInputKeyAction& rOther : g_oInputKeyActions)
        if (&rOther != &action && rOther.m_u32Priority < action.m_u32Priority && action.HasCommonValue(rOther))
            rOther.m_bDisabled = true;
}

void xCInputModule::_UnapplyKeyActionPriority(xCInputKeyAction& action)
{
    if (!action.m_bDisableLowerPriorities)
        return;
    // Blocked actions are not recorded but found again by the test that blocked them, so this must
    // run while the action still has the same priority and values.
    for (xCInputKeyAction& rOther : g_oInputKeyActions)
        if (&rOther != &action && rOther.m_bDisabled && rOther.m_u32Priority < action.m_u32Priority &&
            action.HasCommonValue(rOther))
            rOther.m_bDisabled = false;
}

void xCInputModule::_UpdateKeyActions(xSTime const& time)
{
    // The walk starts at the current first action, so one that a callback adds at the front waits
    // for the next call.
    xCInputKeyAction* pAction = g_oInputKeyActions.GetFirst();
    while (pAction)
    {
        // A callback may remove its own action.
        xCInputKeyAction* const pNext = pAction->GetNext();
        pAction->Update(time);
        pAction = pNext;
    }
}

void xCInputModule::BuildAllKeyActionsHelp(xIDocWriter& writer)
{
    // Categories are gathered first, in the order they appear in the list, so that each gets one
    // table even when its actions are scattered.
    xCTVector<xCTStr<char>> vCategories;
    for (xCInputKeyAction const& rAction : g_oInputKeyActions)
    {
        bool bKnown = false;
        for (xCTStr<char> const& rCategory : vCategories)
            bKnown = bKnown || rCategory.Equals(rAction.m_sCategory);
        if (!bKnown)
            vCategories.AddCopy(rAction.m_sCategory);
    }
    xCTStr<char> const sEmpty;
    for (xCTStr<char> const& rCategory : vCategories)
    {
        writer.H1(rCategory.IsEmpty() ? xCTStr<char>("Others", true, true) : rCategory);
        writer.ArrayBegin(xCTStr<char>("Action", true, true), xCTStr<char>("Keys", true, true), sEmpty, sEmpty, sEmpty);
        for (xCInputKeyAction const& rAction : g_oInputKeyActions)
        {
            if (!rAction.m_sCategory.Equals(rCategory))
                continue;
            xCTString<char> sKeys;
            // Only the first value is shown; alternative keys do not appear in the help.
            rAction.m_aValues[0].AddFormat(sKeys);
            writer.ArrayLine(rAction.m_sName, sKeys, sEmpty, sEmpty, sEmpty);
        }
        writer.ArrayEnd();
    }
}
