// The controls screen: two keys for each of the four moves, two keys and a
// pad button for each of the four actions, the pad vibration switch and a
// reset to the defaults. A clicked control waits for the next key or button;
// the binding moves away from any other control that held it and reaches
// the options and the game's key actions at once. Leaving with an action or
// a move unbound asks first.
#pragma once

#include "Common/Input/xInputPadDriver.h"
#include "Game/Menus/xKmWindowDescGs.h"
#include "Game/Menus/xKmYesNoBox.h"

class xC2dCheckboxClass;
class xCKmGameOptions;
class xCUIWindow;

class xCKmControlsGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmControlsGs, xIKmWindowDescGs, xKmClassId("xCKmControlsGs"));

public:
    static constexpr unsigned c_uControlCount = 20;
    // The identifiers in the order the screen keeps its controls.
    static xCTStr<char> GetControlId(unsigned control);
    // The option binding a control stands for; null past the last control.
    static unsigned* GrabBinding(xCKmGameOptions& options, unsigned control);
    static bool IsKeyControl(xCTStr<char> const& id);
    static bool IsButtonControl(xCTStr<char> const& id);
    // The key or pad button this frame's strokes bind to the control of that
    // identifier while it waits, or 0: keys 1 to 84 for "_KEY_" controls
    // (Ctrl or Alt held binds only itself, both held nothing), pad buttons 94
    // to 105 for "_BUTTON" ones, never a reserved key or button.
    static unsigned TakeWaitedKey(xCTStr<char> const& waitingId);
    // 0 and 143 are no binding.
    static bool IsAssigned(unsigned key) { return key != 0 && key != 143; }

    // By edition: Android, iOS, "XOne", "Ps4", else the plain layout.
    static xCTStr<char> GetLayoutPath();

    xCKmControlsGs();

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    void ButtonClicked(xC2dElementEvent& event) override;

    void _RefreshAllControls();
    void _AssignAllControls();
    bool _HasMissingCtrlInOptions() const;
    void _RemoveAnyUseOfControlKey(unsigned key);
    void _RemoveAnyUseOfControlButton(unsigned button);
    void _RefreshKeyControl(xCUIWindow& control, unsigned key);
    void _RefreshKeyControl(xCTStr<char> const& id, unsigned key);
    void _RefreshButtonControl(xCUIWindow& control, unsigned button, bool hasPad);
    void _RefreshButtonControl(xCTStr<char> const& id, unsigned button, bool hasPad);
    void _InputPadChanged(xSInputPadChange& change);
    void _VibrationCheckBoxChanged(xC2dCheckboxClass& box);

    xCUIWindow* GetControl(unsigned control) const { return control < c_uControlCount ? m_apControls[control] : nullptr; }
    xCTString<char> const& GetWaitingControl() const { return m_sWaiting; }
    xCKmYesNoBox& GrabMissingControlsBox() { return m_oMissingBox; }
    // The binding a control shows (its tag).
    static unsigned GetControlBinding(xCUIWindow const& control);

private:
    // Steps 1 to 4 of a frame with the focus; false forbids the base's back.
    bool _UpdateInput();
    void _CancelWait();
    xCUIWindow* _FindControl(xCTStr<char> const& id) const;

    xCUIWindow* m_apControls[c_uControlCount] = {};
    xCTString<char> m_sWaiting;
    xCKmYesNoBox m_oMissingBox;
};

xKM_KIND_ONLY_CLASS(xCKmControlsGs);
