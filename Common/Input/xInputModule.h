// The input module: turns what the platform delivers (key, touch and
// accelerometer events) and what the pad driver reports into one input state
// per frame, folded by its schedule step at priority 200: the 143 key states,
// the modifiers, the pointer, touch statuses, the wheel, typed text, the first
// pad and the key and axis actions.
#pragma once

#include "Common/Input/xInputKeyModifierFlags.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputPad.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

struct AInputEvent;
struct ASensorEvent;
class xCInputKeyAction;
class xCInputAxisAction;
class xIDocWriter;
class xIMetaClass;
class xCMetaClass;
class xCAndroidSingleTapDetector;
class xCAndroidDoubleTapDetector;

// One finger on the screen.
class xCTouchStatus
{
public:
    int m_iPointerId = -1;
    bool m_bDown = false;
    // Set when the finger touched down, cleared by its first move.
    bool m_bStroked = false;
    bool m_bReleased = false;
    xCInt2 m_oPosition;
};

// A queued input event: 0 double click of the left button, 1 of the right one.
class xCInputEvent : public xCTNodeListNode<xCInputEvent, 0u>
{
public:
    unsigned m_uReserved = 0;
    int m_iKind = 0;
};

class xCInputMousePosState
{
public:
    // Stores the window size; moves the position unless keepPosition (the delta
    // is computed either way); answers whether the position differed. Inline,
    // so that a caller's new vectors are read where it made them.
    inline bool _UpdateNewPosition(xCVec2 const& position, xCVec2 const& windowSize, bool keepPosition);

    xCVec2 m_vPosition;
    xCVec2 m_vDelta;
    xCVec2 m_vRelativePosition;
    xCVec2 m_vRelativeDelta;
    xCVec2 m_vWindowSize;
};

inline bool xCInputMousePosState::_UpdateNewPosition(xCVec2 const& position, xCVec2 const& windowSize, bool keepPosition)
{
    m_vWindowSize = windowSize;
    bool const bChanged = position != m_vPosition;
    if (bChanged)
    {
        m_vDelta = position - m_vPosition;
        if (!keepPosition)
            m_vPosition = position;
    }
    else
        m_vDelta = xCVec2(0.0f, 0.0f);
    // The four quotients in one division, each lane as its own division
    // gives it. A window not sized yet gives relative values of 0 rather than
    // infinities: a side of 0 divides by 1 and its lanes are cleared.
    typedef float xTF4 __attribute__((vector_size(16)));
    typedef xInt32 xTI4 __attribute__((vector_size(16)));
    xTF4 const vSides = {windowSize.m_fX, windowSize.m_fY, windowSize.m_fX, windowSize.m_fY};
    xTI4 const vSized = vSides != xTF4{0.0f, 0.0f, 0.0f, 0.0f};
    xTF4 const vOne = {1.0f, 1.0f, 1.0f, 1.0f};
    xTF4 const vDivisors = xTF4((xTI4(vSides) & vSized) | (xTI4(vOne) & ~vSized));
    xTF4 const vValues = {m_vPosition.m_fX, m_vPosition.m_fY, m_vDelta.m_fX, m_vDelta.m_fY};
    xTF4 const vQuotients = xTF4(xTI4(vValues / vDivisors) & vSized);
    m_vRelativePosition = xCVec2(vQuotients[0], vQuotients[1]);
    m_vRelativeDelta = xCVec2(vQuotients[2], vQuotients[3]);
    return bChanged;
}

class xCInputAccelerometerState
{
public:
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fZ = 0.0f;
};

class xCInputModule : public xIEngineModule, public xIScheduleStep, public xCTSingleton<xCInputModule>
{
    xMETA_CLASS(xCInputModule, xCNullClass, 0x014D7CC0);

public:
    static constexpr int c_iStepPriority = 200;

    xCInputModule();
    ~xCInputModule() override;
    static void StaticConstructor(xCMetaClass& meta);

    // Engine module.
    void ConfigFileModified() override;
    void InitializeModule() override;
    void TerminateModule() override;
    xCTStr<char> GetName() const override;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;

    // Schedule step: the frame's fold of everything recorded since the last one.
    void StepRun(xSTime const& time) override;
    void _UpdateModule(xSTime const& time);

    // Keys.
    static xCInputKeyState& GetKeyState(unsigned key);
    static unsigned GetKey(xCInputKeyState const& state);
    static void SetKeyStateEatenThisFrame(unsigned key);
    static xCInputKeyModifierFlags const& GetCurrentKeyModifier();
    void ReconfigureKeysActivation();

    // Pointer.
    static xCInputMousePosState const& GetMousePosState();
    void _UpdateMousePosState(xCVec2 const& position, xCVec2 const& windowSize);
    void SetFixMousePosition(bool on);
    bool GetFixMousePosition() const { return m_bFixedPointer; }
    xCInt2 const& GetPointerPosition() const { return m_oPointerPosition; }
    float GetPointerIdleTime() const { return m_fPointerIdleTime; }
    float GetLastPointerMoveTime() const { return m_fLastPointerMoveTime; }
    float GetLastStepTime() const { return m_fLastStepTime; }

    // Touch.
    xCTouchStatus* FindTouchStatusById(int id);
    xCTVector<xCTouchStatus> const& GetTouchStatuses() const { return m_vTouchStatuses; }
    static xCAndroidSingleTapDetector& GrabSingleTapDetector();
    static xCAndroidDoubleTapDetector& GrabDoubleTapDetector();

    static xCInputAccelerometerState const& GetAccelerometerState();

    // Events, wheel, typed text.
    void AddEvent(int kind);
    unsigned GetPendingEventCount() const { return m_oPendingEvents.GetCount(); }
    xCTNodeList<xCInputEvent, 0u> const& GetPendingEvents() const { return m_oPendingEvents; }
    unsigned GetFreeEventCount() const { return m_oFreeEvents.GetCount(); }
    // Positive up, negative down; counted for the current frame only.
    void _AddWheelMovement(int movement) { m_iWheel += movement; }
    int GetWheel() const { return m_iWheel; }
    void _AddTypedCodepoint(xUInt32 codepoint);
    void GetCharactersPressed(xCTString<char>& text) const { text = m_sTypedText; }
    bool HasCharactersPressed() const { return !m_sTypedText.IsEmpty(); }
    void ClearCharactersPressed() { m_sTypedText.Resize(0); }
    xCTVector<xUInt32>& GrabTypedCodepoints() { return m_vTypedCodepoints; }
    bool HasKeyboard() const { return false; }
    bool IsAzertyKeyboard() const { return false; }

    // Key actions.
    static void AddKeyAction(xCInputKeyAction& action);
    // As AddKeyAction, at the tail: the action is updated after every other one.
    static void AddKeyActionLast(xCInputKeyAction& action);
    static void RemoveKeyAction(xCInputKeyAction& action);
    static xCTNodeList<xCInputKeyAction, 0u> const& GetKeyActions();
    static unsigned GetKeyActionHighestPriority();
    static void SetKeyActionEatenThisFrame(xCInputKeyAction& action);
    static void _ApplyKeyActionPriority(xCInputKeyAction& action);
    static void _UnapplyKeyActionPriority(xCInputKeyAction& action);
    static void LogAllKeyActions() {}
    static void BuildAllKeyActionsHelp(xIDocWriter& writer);
    // Updates every added action in list order (newest first).
    static void _UpdateKeyActions(xSTime const& time);

    // Axis actions (the caller's array, not owned).
    void SetAxisActions(xCInputAxisAction* actions, unsigned count);
    xCInputAxisAction* GetAxisAction(unsigned index) const;
    static xCInputAxisState const& GetAxisState(unsigned axis);
    static unsigned GetAxisState(xCInputAxisState const& state);

    // Pads.
    static bool HasPad();
    static xIInputPadDriver* GetPadDriver();
    static xCInputPadState const& GetFirstPadState();
    static xCInputPadState& GrabFirstPadState();
    void RefreshPadDriver();
    void SetPadsDisabledByExternal(bool disabled);
    bool GetIgnoreJoysticks() const { return m_bIgnoreJoysticks; }
    void SetVibrationEnabled(bool on) { m_bVibrationEnabled = on; }
    using xCPadChangeCallback = xCTCall1<xSInputPadChange&, void>;
    static void AddPadChangeCb(xCPadChangeCallback const& callback);
    static void RemovePadChangeCb(xCPadChangeCallback const& callback);

    // The direction of the first pad's left stick, overridden by the D-pad and arrow keys.
    static xCVec2 GetDefaultVirtualStickPosition();

    // Platform callbacks, on the game thread during the event poll.
    static bool _AndroidInputEventCb(AInputEvent* event);
    static void _AndroidSensorEventCb(ASensorEvent const& event);

private:
    static void _AddKeyAction(xCInputKeyAction& action, bool atEnd);
    bool _HandleKeyEvent(AInputEvent const* event);
    bool _HandleMotionEvent(AInputEvent const* event);
    void _ReleaseEveryTouch();
    void _ReadIgnoreJoysticks(bool& value) const;

    xCTVector<xCTouchStatus> m_vTouchStatuses;
    float m_fLastStepTime = 0.0f;
    float m_fLastPointerMoveTime = 0.0f;
    float m_fPointerIdleTime = 0.0f;
    xCInt2 m_oPointerPosition;
    xCInputAxisAction* m_pAxisActions = nullptr;
    unsigned m_uAxisActionCount = 0;
    xCTVector<xUInt32> m_vTypedCodepoints;
    xCTString<char> m_sTypedText;
    int m_iWheel = 0;
    bool m_bIgnoreJoysticks = false;
    bool m_bPadsDisabledByExternal = false;
    bool m_bVibrationEnabled = true;
    bool m_bFixedPointer = false;
    xCTNodeList<xCInputEvent, 0u> m_oPendingEvents;
    xCTNodeList<xCInputEvent, 0u> m_oFreeEvents;
};

// The unit's globals.
extern xCInputKeyState g_aInputKeyStates[xSInputKey::c_uKeyCount];
extern unsigned char g_aAndroidKeyDown[xSInputKey::c_uKeyCount];
extern xCInputKeyModifierFlags g_oInputCurrentKeyModifier;
extern xCInputMousePosState g_oInputMousePosState;
extern xCInputAccelerometerState g_oInputGlobalAccelerometerState;
extern xCUInt2 g_oAndroidLastTapPosition;
// The one instance, built at load.
extern xCInputModule g_oInputModule;
