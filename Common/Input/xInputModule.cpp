// The input module: platform callbacks that record raw facts, the per-frame
// step that folds them into key states, the pointer, and the first pad with
// its driver.
#include "Common/Input/xInputModule.h"

#include "Common/Input/xAndroidGestureDetector.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Time/xTime.h"
#include "Platform/Android/xAndroidEngine.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <android/input.h>
#include <android/sensor.h>

// Key and touch events arrive between steps and leave raw marks in g_aAndroidKeyDown, the touch
// statuses and the pointer position; double clicks and wheel movement wait in a queue and a sum.
// Once per step _UpdateModule polls the pad driver, turns these marks into g_aInputKeyStates,
// derives the modifiers from them and then runs the key actions. It ends by emptying the queue and
// the wheel sum, so these count for one step. The states live in unit globals reached through
// static accessors, while the module object holds the queues, timers and switches.
// InitializeModule must run first, since it hooks the platform callbacks and joins the scheduler;
// TerminateModule undoes both.
xCInputKeyState g_aInputKeyStates[xSInputKey::c_uKeyCount];
// One flag per engine key, 1 while the platform holds it down. The event handlers write it and the
// step reads it, so it must not be cleared at the end of a step: a held key sends no fresh down
// event that counts.
unsigned char g_aAndroidKeyDown[xSInputKey::c_uKeyCount] = {};
xCInputKeyModifierFlags g_oInputCurrentKeyModifier;
xCInputMousePosState g_oInputMousePosState;
xCInputAccelerometerState g_oInputGlobalAccelerometerState;
// Follows one-pointer events, including the final up; m_oPointerPosition takes the down and the
// moves but not the up.
xCUInt2 g_oAndroidLastTapPosition;

namespace
{
constexpr unsigned c_uKeyMouseLeft = xSInputKey::KEY_MouseButtonLeft;
constexpr unsigned c_uFirstPadKey = xSInputKey::KEY_PadButton0;
// With the first pad key at 94, the 24 keys run from 94 to 117, and key 94 + n mirrors pad button
// n.
constexpr unsigned c_uPadKeyCount = 24;
constexpr unsigned c_uFirstPadStickKey = xSInputKey::KEY_PadButton16;

xCVec2 const c_vFixedPointerPoint(0.0f, 0.0f);

xCInputPadState g_oInputFirstPadState;
// Owned by this unit; null means no pad. _xInputChangePadDriverTo swaps and deletes it, and
// TerminateModule deletes the last one.
xIInputPadDriver* g_pInputPadDriver = nullptr;
xCTVector<xCInputModule::xCPadChangeCallback> g_vInputPadChangeCallbacks;
xCAndroidSingleTapDetector g_oInputSingleTapDetector;
xCAndroidDoubleTapDetector g_oInputDoubleTapDetector;

// Keys that take their own source in the step (events, wheel); the platform flag plays no part.
bool _xIsEventOrWheelKey(unsigned key)
{
    return key == xSInputKey::KEY_MouseButtonDoubleLeft || key == xSInputKey::KEY_MouseButtonDoubleRight ||
           key == xSInputKey::KEY_MouseWheelUp || key == xSInputKey::KEY_MouseWheelDown;
}

bool _xIsPadKey(unsigned key)
{
    return key >= c_uFirstPadKey && key < c_uFirstPadKey + c_uPadKeyCount;
}

// Clears the frame bits and releases a held key, as when focus is lost.
void _xReleaseWithoutFocus(xCInputKeyState& state, xSTime const& time)
{
    // The held state is read before Update, so the decision to release does not depend on what
    // Update leaves behind.
    bool const bPressed = state.IsPressed();
    state.Update(time);
    if (bPressed)
        state.Release();
}

// The line a scripted run checks, tag included: one per stroke and release.
void _xLogKeyChanges()
{
    for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
    {
        // The two bits are tested separately, so a key that carries both in one step gets both
        // lines, stroke first.
        unsigned char const u8Flags = g_aInputKeyStates[k].GetFlags();
        if (u8Flags & xCInputKeyState::c_u8JustStroke)
            xLog(xSLogLevel::Debug, "xAndroidLog", "Input: %s stroked", xSInputKey::GetId(k).Sz());
        if (u8Flags & xCInputKeyState::c_u8JustReleased)
            xLog(xSLogLevel::Debug, "xAndroidLog", "Input: %s released", xSInputKey::GetId(k).Sz());
    }
}

// Calls the callbacks in the order they were added. Each one gets a fresh change record, so what
// one callback writes into it does not reach the next.
void _xInputNotifyPadDriverChange(xIInputPadDriver* oldDriver, xIInputPadDriver* newDriver)
{
    for (unsigned i = 0; i < g_vInputPadChangeCallbacks.GetCount(); ++i)
    {
        xSInputPadChange oChange{oldDriver, newDriver};
        g_vInputPadChangeCallbacks[i](oChange);
    }
}

void _xInputChangePadDriverTo(xIInputPadDriver* newDriver)
{
    // The new driver is published before the callbacks run and the old one is deleted after them.
    // During a callback HasPad and GetPadDriver already give the new state while the old pointer
    // is still valid; a callback must not keep that pointer.
    xIInputPadDriver* const pOld = g_pInputPadDriver;
    g_pInputPadDriver = newDriver;
    _xInputNotifyPadDriverChange(pOld, newDriver);
    delete pOld;
}

// Brings the driver in line with the switch: an existing driver is dropped when pads are disabled
// and kept otherwise, and a missing one is created when pads are allowed. Creation may give null,
// which leaves things as they were and notifies nobody.
void _xTryRefreshPadDriver(bool disabled)
{
    if (g_pInputPadDriver)
    {
        if (disabled)
            _xInputChangePadDriverTo(nullptr);
        return;
    }
    if (disabled)
        return;
    xIInputPadDriver* const pDriver = xIInputPadDriver::CreatePadDriver(nullptr, 0);
    if (pDriver)
        _xInputChangePadDriverTo(pDriver);
}

// Polls the current driver, which must not be null, and answers whether a working driver remains.
// When the poll fails, the driver is replaced or dropped through _xInputChangePadDriverTo, so a
// driver pointer taken before this call may be dead after it.
bool _xUpdatePadState(xCInputPadState& state, bool focused, bool vibrationEnabled)
{
    xIInputPadDriver* const pDriver = g_pInputPadDriver;
    if (!focused)
    {
        state.Reset();
        // The device sees no vibration and the real state stays reset.
        xCInputPadState oIdle;
        if (pDriver->UpdateState(oIdle))
            return true;
    }
    else if (!vibrationEnabled)
    {
        // The driver reads the wanted vibration from the state it fills. The wanted values are set
        // aside, zero is sent in their place, and they are put back after the poll, so they take
        // effect again once vibration is enabled.
        xCInputVibrationState aKept[2];
        aKept[0].Copy(state.m_aVibrations[0]);
        aKept[1].Copy(state.m_aVibrations[1]);
        state.SetVibration(0.0f);
        bool const bAlive = pDriver->UpdateState(state);
        state.m_aVibrations[0].Copy(aKept[0]);
        state.m_aVibrations[1].Copy(aKept[1]);
        state.m_pDriver = pDriver;
        if (bAlive)
            return true;
    }
    else
    {
        bool const bAlive = pDriver->UpdateState(state);
        state.m_pDriver = pDriver;
        if (bAlive)
            return true;
    }
    // The pad is gone: one replacement is tried.
    state.m_pDriver = nullptr;
    xIInputPadDriver* const pNew = xIInputPadDriver::CreatePadDriver(nullptr, 0);
    // The replacement must pass one poll before it becomes the current driver. One that fails is
    // deleted below without the callbacks ever hearing of it; deleting null there does nothing.
    if (pNew && pNew->UpdateState(state))
    {
        _xInputChangePadDriverTo(pNew);
        return true;
    }
    delete pNew;
    // Callbacks see the old driver change to null, and later steps take the branch without a
    // driver until a refresh creates one.
    _xInputChangePadDriverTo(nullptr);
    return false;
}
} // namespace

// Defined after the states and detectors above, so within this unit it is constructed after them
// and destroyed before them.
xCInputModule g_oInputModule;

xREGISTER_CLASS(xCInputModule);

// The priority of 0 is a placeholder until InitializeModule sets c_iStepPriority.
xCInputModule::xCInputModule() : xIScheduleStep(0, "Input module"_xs) {}

// Both lists own their events. Each event is unlinked before it is deleted, because the list link
// is part of the event itself.
xCInputModule::~xCInputModule()
{
    while (xCInputEvent* pEvent = m_oPendingEvents.GetFirst())
    {
        m_oPendingEvents.Remove(*pEvent);
        delete pEvent;
    }
    while (xCInputEvent* pEvent = m_oFreeEvents.GetFirst())
    {
        m_oFreeEvents.Remove(*pEvent);
        delete pEvent;
    }
}

xCTStr<char> xCInputModule::GetName() const
{
    return "Input module"_xs;
}

xIMetaClass* xCInputModule::GetMetaClass() const
{
    return xCTRegisterClass<xCInputModule>::ms_pMetaClass;
}

xUInt32 xCInputModule::GetClassId() const
{
    return c_u32MetaClassId;
}

// Gives false when there is no config file, and treats a nonzero number as true. The local starts
// at 0, so there is a defined value to fall back on.
void xCInputModule::_ReadIgnoreJoysticks(bool& value) const
{
    unsigned uValue = 0;
    if (m_pConfigFile)
        m_pConfigFile->ReadUInt("Inputs", "IgnoreJoysticks", uValue);
    value = uValue != 0;
}

// Clears the raw key flags and timers before the callbacks are hooked, so nothing recorded earlier
// is mixed in. No pad driver is created here; that happens through the refresh calls.
void xCInputModule::InitializeModule()
{
    for (unsigned char& u8Down : g_aAndroidKeyDown)
        u8Down = 0;
    m_fLastStepTime = 0.0f;
    m_fLastPointerMoveTime = 0.0f;
    m_fPointerIdleTime = 0.0f;
    _ReadIgnoreJoysticks(m_bIgnoreJoysticks);
    g_oInputFirstPadState.Reset();
    xAndroid::SetSensorEventCallback(&_AndroidSensorEventCb);
    xAndroid::SetInputEventCallback(&_AndroidInputEventCb);
    AConfiguration* const pConfiguration = xAndroid::GetConfiguration();
    g_oInputSingleTapDetector.Initialize(pConfiguration);
    g_oInputDoubleTapDetector.Initialize(pConfiguration);
    // The priority is set before the step joins the scheduler. The check below keeps a second
    // initialization from adding the step twice.
    SetPriority(c_iStepPriority);
    xCMainScheduler* const pScheduler = xCTSingleton<xCMainScheduler>::GetInstance();
    if (pScheduler && !GetScheduler())
        pScheduler->AddStep(*this);
}

void xCInputModule::ConfigFileModified()
{
    bool bIgnore = false;
    _ReadIgnoreJoysticks(bIgnore);
    if (bIgnore == m_bIgnoreJoysticks)
        return;
    m_bIgnoreJoysticks = bIgnore;
    // The driver must be settled first, because ReconfigureKeysActivation looks at whether one
    // exists. Either switch is enough to keep pads off.
    _xTryRefreshPadDriver(m_bIgnoreJoysticks || m_bPadsDisabledByExternal);
    ReconfigureKeysActivation();
}

// Unhooks the callbacks before anything is torn down, so no event reaches a half-closed module.
// Events still pending stay in their list and are deleted by the destructor.
void xCInputModule::TerminateModule()
{
    xAndroid::SetInputCallback(nullptr);
    xAndroid::SetSensorEventCallback(nullptr);
    xAndroid::SetInputEventCallback(nullptr);
    while (xCInputEvent* pEvent = m_oFreeEvents.GetFirst())
    {
        m_oFreeEvents.Remove(*pEvent);
        delete pEvent;
    }
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
    // Deleted directly rather than through _xInputChangePadDriverTo, so the change callbacks are
    // not told; their list is emptied just after.
    delete g_pInputPadDriver;
    g_pInputPadDriver = nullptr;
    g_vInputPadChangeCallbacks.SetLength(0, true);
}

// A key is active when some source can drive it: an Android code, the touch-driven left button or
// the wheel. Activity decides which keys the step releases in its first pass without focus.
void xCInputModule::ReconfigureKeysActivation()
{
    for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
    {
        bool bActive = xSInputKey::ToAndroid(k) != 0 || k == c_uKeyMouseLeft || k == xSInputKey::KEY_MouseWheelUp ||
                       k == xSInputKey::KEY_MouseWheelDown;
        // A driver adds pad buttons 0 to 11 and 16 to 23. Keys 106 to 109 are left out, so they
        // are active only if they have an Android code.
        if (g_pInputPadDriver && ((k >= 94 && k <= 105) || (k >= 110 && k <= 117)))
            bActive = true;
        g_aInputKeyStates[k].SetActive(bActive);
    }
}

// The key is not range-checked and must be below 143; test it with xSInputKey::IsValidKey when it
// comes from data.
xCInputKeyState& xCInputModule::GetKeyState(unsigned key)
{
    return g_aInputKeyStates[key];
}

// The inverse of GetKeyState, by pointer distance: the state at slot 75 gives 75. The argument
// must be an element of the array itself, since a copy gives a meaningless number.
unsigned xCInputModule::GetKey(xCInputKeyState const& state)
{
    return unsigned(&state - g_aInputKeyStates);
}

void xCInputModule::SetKeyStateEatenThisFrame(unsigned key)
{
    g_aInputKeyStates[key].SetEatenThisFrame();
}

xCInputKeyModifierFlags const& xCInputModule::GetCurrentKeyModifier()
{
    return g_oInputCurrentKeyModifier;
}

xCInputMousePosState const& xCInputModule::GetMousePosState()
{
    return g_oInputMousePosState;
}

xCInputAccelerometerState const& xCInputModule::GetAccelerometerState()
{
    return g_oInputGlobalAccelerometerState;
}

xCAndroidSingleTapDetector& xCInputModule::GrabSingleTapDetector()
{
    return g_oInputSingleTapDetector;
}

xCAndroidDoubleTapDetector& xCInputModule::GrabDoubleTapDetector()
{
    return g_oInputDoubleTapDetector;
}

void xCInputModule::_UpdateMousePosState(xCVec2 const& position, xCVec2 const& windowSize)
{
    // With a fixed pointer the stored position returns to the origin before each comparison, so
    // the delta equals the incoming position: (5, -3) gives a delta of (5, -3) each time, not just
    // the first.
    if (m_bFixedPointer && xPlatform::HasFocus())
        g_oInputMousePosState.m_vPosition = c_vFixedPointerPoint;
    if (g_oInputMousePosState._UpdateNewPosition(position, windowSize, false))
    {
        // Stamped with the time of the last step, as no clock is read here.
        m_fLastPointerMoveTime = m_fLastStepTime;
        m_fPointerIdleTime = 0.0f;
    }
}

void xCInputModule::SetFixMousePosition(bool on)
{
    if (on == m_bFixedPointer)
        return;
    m_bFixedPointer = on;
    xPlatform::SetCursorVisible(!on);
}

// The pointer leads into m_vTouchStatuses, so it must not be kept across events: a finger going
// down or up changes the vector. Null when the id is not on the screen.
xCTouchStatus* xCInputModule::FindTouchStatusById(int id)
{
    for (xCTouchStatus& rStatus : m_vTouchStatuses)
        if (rStatus.m_iPointerId == id)
            return &rStatus;
    return nullptr;
}

// Takes a used event from the free list before allocating, so allocation stops once the list
// covers the busiest step. The step reacts to kinds 0 and 1; another kind is queued and recycled
// without effect.
void xCInputModule::AddEvent(int kind)
{
    xCInputEvent* pEvent = m_oFreeEvents.GetFirst();
    if (pEvent)
        m_oFreeEvents.Remove(*pEvent);
    else
        pEvent = new xCInputEvent;
    pEvent->m_iKind = kind;
    m_oPendingEvents.AddLast(*pEvent);
}

// The text keeps the low byte while the vector keeps the full value: 0x20AC adds the byte 0xAC to
// the text and 0x20AC to the codepoints. The step clears neither.
void xCInputModule::_AddTypedCodepoint(xUInt32 codepoint)
{
    m_sTypedText.AddChar(char(codepoint & 0xFF));
    m_vTypedCodepoints.AddCopy(codepoint);
}

// The array stays with the caller and must outlive its use here. Null forces the count to 0, so
// the loops and GetAxisAction need to check nothing but the count.
void xCInputModule::SetAxisActions(xCInputAxisAction* actions, unsigned count)
{
    m_pAxisActions = actions;
    m_uAxisActionCount = actions ? count : 0;
}

xCInputAxisAction* xCInputModule::GetAxisAction(unsigned index) const
{
    return index < m_uAxisActionCount ? &m_pAxisActions[index] : nullptr;
}

xCInputAxisState const& xCInputModule::GetAxisState(unsigned axis)
{
    return g_oInputFirstPadState.m_aAxes[axis];
}

// Pointer distance again: the state must be one of the first pad's own axes, not a copy.
unsigned xCInputModule::GetAxisState(xCInputAxisState const& state)
{
    return unsigned(&state - g_oInputFirstPadState.m_aAxes);
}

bool xCInputModule::HasPad()
{
    return g_pInputPadDriver != nullptr;
}

xIInputPadDriver* xCInputModule::GetPadDriver()
{
    return g_pInputPadDriver;
}

xCInputPadState const& xCInputModule::GetFirstPadState()
{
    return g_oInputFirstPadState;
}

xCInputPadState& xCInputModule::GrabFirstPadState()
{
    return g_oInputFirstPadState;
}

void xCInputModule::RefreshPadDriver()
{
    _xTryRefreshPadDriver(m_bIgnoreJoysticks || m_bPadsDisabledByExternal);
}

void xCInputModule::SetPadsDisabledByExternal(bool disabled)
{
    if (disabled == m_bPadsDisabledByExternal)
        return;
    m_bPadsDisabledByExternal = disabled;
    _xTryRefreshPadDriver(disabled || m_bIgnoreJoysticks);
}

// Duplicates are not filtered: a callback added twice is called twice, and RemovePadChangeCb takes
// out one entry per call.
void xCInputModule::AddPadChangeCb(xCPadChangeCallback const& callback)
{
    g_vInputPadChangeCallbacks.AddCopy(callback);
}

void xCInputModule::RemovePadChangeCb(xCPadChangeCallback const& callback)
{
    for (unsigned i = 0; i < g_vInputPadChangeCallbacks.GetCount(); ++i)
        if (g_vInputPadChangeCallbacks[i] == callback)
        {
            g_vInputPadChangeCallbacks.Remove(i);
            return;
        }
}

// Each axis is overridden on its own: with the stick at (0.2, 0.4) and Right held the result is
// (1, 0.4). Left wins over Right and Up over Down when both are held; up is negative.
xCVec2 xCInputModule::GetDefaultVirtualStickPosition()
{
    xCInputPadState const& rPad = g_oInputFirstPadState;
    xCVec2 v = rPad.m_oLeftStick.m_vPosition;
    if (rPad.GetButton(xSInputPadButton::DirectionalLeft) || g_aInputKeyStates[xSInputKey::KEY_Left].IsPressed())
        v.m_fX = -1.0f;
    else if (rPad.GetButton(xSInputPadButton::DirectionalRight) || g_aInputKeyStates[xSInputKey::KEY_Right].IsPressed())
        v.m_fX = 1.0f;
    if (rPad.GetButton(xSInputPadButton::DirectionalUp) || g_aInputKeyStates[xSInputKey::KEY_Up].IsPressed())
        v.m_fY = -1.0f;
    else if (rPad.GetButton(xSInputPadButton::DirectionalDown) || g_aInputKeyStates[xSInputKey::KEY_Down].IsPressed())
        v.m_fY = 1.0f;
    return v;
}

bool xCInputModule::_AndroidInputEventCb(AInputEvent* event)
{
    xCInputModule* const pModule = GetInstance();
    if (!pModule || !event)
        return false;
    switch (AInputEvent_getType(event))
    {
    case AINPUT_EVENT_TYPE_KEY:
        return pModule->_HandleKeyEvent(event);
    case AINPUT_EVENT_TYPE_MOTION:
        return pModule->_HandleMotionEvent(event);
    default:
        return false;
    }
}

// Overwrites the state at once, outside the step, so a reader gets the latest event rather than a
// value fixed for the frame.
void xCInputModule::_AndroidSensorEventCb(ASensorEvent const& event)
{
    g_oInputGlobalAccelerometerState.m_fX = event.data[0];
    g_oInputGlobalAccelerometerState.m_fY = event.data[1];
    g_oInputGlobalAccelerometerState.m_fZ = event.data[2];
}

bool xCInputModule::_HandleKeyEvent(AInputEvent const* event)
{
    int32_t const i32Code = AKeyEvent_getKeyCode(event);
    if (i32Code < 0 || i32Code > 222)
        return false;
    unsigned const uKey = xSInputKey::FromAndroid(unsigned(i32Code));
    // FromAndroid gives 143 for an unknown code, one past the end of g_aAndroidKeyDown, so this
    // check must come before the writes below. The event is then reported as not handled.
    if (uKey >= xSInputKey::c_uKeyCount)
        return false;
    switch (AKeyEvent_getAction(event))
    {
    case AKEY_EVENT_ACTION_UP:
        g_aAndroidKeyDown[uKey] = 0;
        break;
    case AKEY_EVENT_ACTION_DOWN:
        // Auto-repeats change nothing.
        if (AKeyEvent_getRepeatCount(event) == 0)
            g_aAndroidKeyDown[uKey] = 1;
        break;
    default:
        break;
    }
    return true;
}

// The left mouse button goes up as well, because a one-finger touch is what holds it down.
void xCInputModule::_ReleaseEveryTouch()
{
    m_vTouchStatuses.SetLength(0, false);
    g_aAndroidKeyDown[c_uKeyMouseLeft] = 0;
}

bool xCInputModule::_HandleMotionEvent(AInputEvent const* event)
{
    int32_t const i32Action = AMotionEvent_getAction(event);
    int32_t const i32Code = i32Action & AMOTION_EVENT_ACTION_MASK;
    size_t const uPointerCount = AMotionEvent_getPointerCount(event);
    size_t uIndex = 0;
    // The action packs the pointer index above the action code: 0x0105 is code 5, a further finger
    // going down, at index 1. Other actions carry no index and use 0.
    if (i32Code == AMOTION_EVENT_ACTION_POINTER_DOWN || i32Code == AMOTION_EVENT_ACTION_POINTER_UP)
        uIndex = size_t((i32Action & AMOTION_EVENT_ACTION_POINTER_INDEX_MASK) >> AMOTION_EVENT_ACTION_POINTER_INDEX_SHIFT);

    if (i32Code == AMOTION_EVENT_ACTION_CANCEL)
        // The gesture ends here: nothing may stay held by it.
        _ReleaseEveryTouch();
    else if (uIndex < uPointerCount)
    {
        int32_t const i32Id = AMotionEvent_getPointerId(event, uIndex);
        unsigned uStatus = 0;
        while (uStatus < m_vTouchStatuses.GetCount() && m_vTouchStatuses[uStatus].m_iPointerId != i32Id)
            ++uStatus;
        bool const bKnown = uStatus < m_vTouchStatuses.GetCount();
        xCInt2 const oPosition(xFloatToIntSaturated(AMotionEvent_getX(event, uIndex)),
                               xFloatToIntSaturated(AMotionEvent_getY(event, uIndex)));
        switch (i32Code)
        {
        case AMOTION_EVENT_ACTION_DOWN:
        case AMOTION_EVENT_ACTION_POINTER_DOWN:
        {
            // Only a touch-down makes a status: any other action of a pointer
            // never seen would leave a finger that is not on the screen.
            if (!bKnown)
                m_vTouchStatuses.AddCopy(xCTouchStatus());
            // For a new finger uStatus equals the old count, which is the slot just added: with
            // two statuses it is 2. A known id reuses its status, so an id never appears twice.
            xCTouchStatus& rStatus = m_vTouchStatuses[uStatus];
            rStatus.m_iPointerId = i32Id;
            rStatus.m_bDown = true;
            rStatus.m_bStroked = true;
            rStatus.m_bReleased = false;
            rStatus.m_oPosition = oPosition;
            break;
        }
        case AMOTION_EVENT_ACTION_UP:
        case AMOTION_EVENT_ACTION_POINTER_UP:
            if (bKnown)
                m_vTouchStatuses.Remove(uStatus);
            break;
        case AMOTION_EVENT_ACTION_MOVE:
            // One move event carries the positions of all fingers on the screen, so each is looked
            // up by id; the index of a finger can change between events, its id does not.
            for (size_t i = 0; i < uPointerCount; ++i)
            {
                xCTouchStatus* const pStatus = FindTouchStatusById(AMotionEvent_getPointerId(event, i));
                if (!pStatus)
                    continue;
                pStatus->m_oPosition = xCInt2(xFloatToIntSaturated(AMotionEvent_getX(event, i)),
                                              xFloatToIntSaturated(AMotionEvent_getY(event, i)));
                pStatus->m_bDown = true;
                pStatus->m_bStroked = false;
                pStatus->m_bReleased = false;
            }
            break;
        default:
            break;
        }
    }

    // The pointer and left button follow a single finger. When one of two fingers lifts, the event
    // still counts two pointers, so the button stays held until the last finger goes up.
    if (uPointerCount == 1)
    {
        xCUInt2 const oTap(xCVec2(AMotionEvent_getX(event, 0), AMotionEvent_getY(event, 0)));
        switch (i32Code)
        {
        case AMOTION_EVENT_ACTION_MOVE:
            g_oAndroidLastTapPosition = oTap;
            m_oPointerPosition = xCInt2(oTap);
            break;
        case AMOTION_EVENT_ACTION_UP:
            g_oAndroidLastTapPosition = oTap;
            g_aAndroidKeyDown[c_uKeyMouseLeft] = 0;
            break;
        case AMOTION_EVENT_ACTION_DOWN:
            g_aAndroidKeyDown[c_uKeyMouseLeft] = 1;
            g_oAndroidLastTapPosition = oTap;
            m_oPointerPosition = xCInt2(oTap);
            break;
        default:
            break;
        }
    }

    // The detectors see each motion event, cancels included, after the touch statuses are up to
    // date.
    if (g_oInputSingleTapDetector.IsInitialized())
        g_oInputSingleTapDetector.Detect(event);
    if (g_oInputDoubleTapDetector.IsInitialized())
        g_oInputDoubleTapDetector.Detect(event);
    return true;
}

void xCInputModule::StepRun(xSTime const& time)
{
    _UpdateModule(time);
}

void xCInputModule::_UpdateModule(xSTime const& time)
{
    // Stored first, because _UpdateMousePosState uses it to stamp pointer moves until the next
    // step.
    m_fLastStepTime = time.m_fTotal;
    bool const bFocus = xPlatform::HasFocus();
    if (bFocus)
        m_fPointerIdleTime += time.m_fDelta;

    // Runs before the pad is polled, so actions receive the axis values left by the previous step.
    // An action with an axis above 9 is skipped and keeps its value.
    for (unsigned i = 0; i < m_uAxisActionCount; ++i)
        if (m_pAxisActions[i].m_uAxis <= 9)
            m_pAxisActions[i].m_fValue = g_oInputFirstPadState.m_aAxes[m_pAxisActions[i].m_uAxis].m_fValue;

    if (g_pInputPadDriver)
        _xUpdatePadState(g_oInputFirstPadState, bFocus, m_bVibrationEnabled);
    else
        g_oInputFirstPadState.Reset();

    if (bFocus)
    {
        // Each key is updated once per step: the event and wheel keys from
        // their own source, the pad keys from the pad mask or the platform
        // flag, every other key from the platform flag.
        for (unsigned k = 0; k < xSInputKey::c_uKeyCount; ++k)
            if (!_xIsEventOrWheelKey(k) && !_xIsPadKey(k))
                g_aInputKeyStates[k].Update(time, g_aAndroidKeyDown[k] != 0);
        // Several double clicks of one button in a step count as one press. With an empty queue
        // the next step passes false, so the key is held for a single step.
        bool bDoubleLeft = false;
        bool bDoubleRight = false;
        for (xCInputEvent const& rEvent : m_oPendingEvents)
        {
            bDoubleLeft = bDoubleLeft || rEvent.m_iKind == 0;
            bDoubleRight = bDoubleRight || rEvent.m_iKind == 1;
        }
        g_aInputKeyStates[xSInputKey::KEY_MouseButtonDoubleLeft].Update(time, bDoubleLeft);
        g_aInputKeyStates[xSInputKey::KEY_MouseButtonDoubleRight].Update(time, bDoubleRight);
        // The sum decides: movements of +2 and -2 within a step cancel out and press neither wheel
        // key.
        g_aInputKeyStates[xSInputKey::KEY_MouseWheelUp].Update(time, m_iWheel > 0);
        g_aInputKeyStates[xSInputKey::KEY_MouseWheelDown].Update(time, m_iWheel < 0);
        for (unsigned n = 0; n < c_uPadKeyCount; ++n)
        {
            unsigned const uKey = c_uFirstPadKey + n;
            // Pad button 5 drives key 99. The two sources are joined, so the key is released only
            // when both the pad and the platform let go.
            g_aInputKeyStates[uKey].Update(time, g_oInputFirstPadState.GetButton(n) || g_aAndroidKeyDown[uKey] != 0);
        }
    }
    else
    {
        for (xCInputKeyState& rState : g_aInputKeyStates)
            if (rState.IsActive())
                _xReleaseWithoutFocus(rState, time);
        // The pad keys end the step released, active or not, without a release report.
        for (unsigned k = c_uFirstPadStickKey; k < c_uFirstPadKey + c_uPadKeyCount; ++k)
            _xReleaseWithoutFocus(g_aInputKeyStates[k], time);
        // A key released in an earlier pass goes through Update again here, which clears its
        // release bit before _xLogKeyChanges reads the flags.
        for (unsigned k = c_uFirstPadKey; k < c_uFirstPadKey + c_uPadKeyCount; ++k)
            _xReleaseWithoutFocus(g_aInputKeyStates[k], time);
    }
    _xLogKeyChanges();

    // Must follow the key updates and precede the key actions, so that actions are matched against
    // this step's modifiers.
    g_oInputCurrentKeyModifier = xCInputKeyModifierFlags(g_aInputKeyStates[xSInputKey::KEY_Shift].IsPressed(),
                                                         g_aInputKeyStates[xSInputKey::KEY_Ctrl].IsPressed(),
                                                         g_aInputKeyStates[xSInputKey::KEY_Alt].IsPressed());
    _UpdateKeyActions(time);
    // Wheel and events are dropped after the key actions, which can therefore still read them. The
    // events move to the free list for AddEvent to reuse.
    m_iWheel = 0;
    while (xCInputEvent* pEvent = m_oPendingEvents.GetFirst())
    {
        m_oPendingEvents.Remove(*pEvent);
        m_oFreeEvents.AddLast(*pEvent);
    }
}

void xCInputModule::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Input module"_xs);
}
