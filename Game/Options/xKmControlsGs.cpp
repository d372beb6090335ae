// The controls screen.
#include "Game/Options/xKmControlsGs.h"

#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/xUIWindow.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Options/xWInputPadTestGs.h"
#include "Game/Options/xKmOptionsGs.h"
#include "Game/Options/xKmScreenElements.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Settings/xKmSku.h"

#include <cstdint>

// Shows the key and button bindings, lets the player change them, and asks before leaving with one
// missing. The options hold the bindings, and each control's window tag holds a working copy:
// _RefreshAllControls copies options to tags, _AssignAllControls copies tags to options. A click
// on a control stores its identifier in m_sWaiting, and PreUpdate then looks for a stroke through
// _UpdateInput. A stroke found is first taken from any control that held it, then set on the
// waiting one, and then saved.
xREGISTER_CLASS(xCKmControlsGs);
xKM_STATE_CREATOR(xCKmControlsGs);

namespace
{
// GrabBinding counts on this order: twelve names in threes (key, key, button) for the actions,
// then eight in pairs for the moves. The "_KEY_" or "_BUTTON" part of a name decides which strokes
// its control accepts.
constexpr char const* c_aszControls[xCKmControlsGs::c_uControlCount] = {
    "CTRL_MATCH_KEY_0",   "CTRL_MATCH_KEY_1",   "CTRL_MATCH_BUTTON",  "CTRL_ACTION_KEY_0",  "CTRL_ACTION_KEY_1",
    "CTRL_ACTION_BUTTON", "CTRL_RUN_KEY_0",     "CTRL_RUN_KEY_1",     "CTRL_RUN_BUTTON",    "CTRL_JOURNAL_KEY_0",
    "CTRL_JOURNAL_KEY_1", "CTRL_JOURNAL_BUTTON", "CTRL_UP_KEY_0",     "CTRL_UP_KEY_1",      "CTRL_DOWN_KEY_0",
    "CTRL_DOWN_KEY_1",    "CTRL_LEFT_KEY_0",    "CTRL_LEFT_KEY_1",    "CTRL_RIGHT_KEY_0",   "CTRL_RIGHT_KEY_1",
};
constexpr xCTStr<char> c_sBack = "CTRL_BACK"_xs;
constexpr xCTStr<char> c_sVibration = "CTRL_VIBRATION"_xs;
constexpr xCTStr<char> c_sVibrationLabel = "CTRL_VIBRATION_LABEL"_xs;
constexpr xCTStr<char> c_sPadTest = "CTRL_PAD_TEST"_xs;
constexpr xCTStr<char> c_sInputTestSwitch = "-kminputtest"_xs;

xCColor const c_oRed(1.0f, 0.0f, 0.0f, 1.0f);
xCColor const c_oBlack(0.0f, 0.0f, 0.0f, 1.0f);

bool Contains(xCTStr<char> const& text, char const* part)
{
    return text.FindFirstIndex(xCTStr<char>(part)) >= 0;
}

bool JustStroke(unsigned key) { return xCInputModule::GetKeyState(key).IsJustStroke(); }
bool Held(unsigned key) { return xCInputModule::GetKeyState(key).IsPressed(); }

// The tag carries the key number itself in the form of a pointer. It is not an address and must
// not be followed; GetControlBinding turns it back into a number.
void SetBinding(xCUIWindow& control, unsigned key)
{
    control.SetTag(xCSafePtr(reinterpret_cast<void*>(std::uintptr_t(key))));
}

// Both the refresh and the change handler of the vibration switch ask this, so the switch cannot
// look usable while its changes are refused.
bool CanVibrate(bool hasPad)
{
    xIInputPadDriver const* const pDriver = xCInputModule::GetPadDriver();
    return hasPad && pDriver && pDriver->m_bFlag;
}
} // namespace

xCKmControlsGs::xCKmControlsGs() : xIKmWindowDescGs("xCKmControlsGs"_xs) {}

xCTStr<char> xCKmControlsGs::GetControlId(unsigned control)
{
    return control < c_uControlCount ? xCTStr<char>(c_aszControls[control]) : xCTStr<char>();
}

// Control 7 gives 7 / 3 = 2 and 7 % 3 = 1, the second run key. Control 17 gives (17 - 12) / 2 = 2
// and 5 % 2 = 1, the second left key.
unsigned* xCKmControlsGs::GrabBinding(xCKmGameOptions& options, unsigned control)
{
    // Three controls for each action (two keys, a button), then two for each move.
    unsigned* const apActions[4] = {options.m_auMatchKeys, options.m_auActivateKeys, options.m_auRunKeys,
                                    options.m_auJournalKeys};
    unsigned* const apMoves[4] = {options.m_auMoveUpKeys, options.m_auMoveDownKeys, options.m_auMoveLeftKeys,
                                  options.m_auMoveRightKeys};
    if (control < 12)
        return &apActions[control / 3][control % 3];
    if (control < c_uControlCount)
        return &apMoves[(control - 12) / 2][(control - 12) % 2];
    return nullptr;
}

bool xCKmControlsGs::IsKeyControl(xCTStr<char> const& id) { return Contains(id, "_KEY_"); }
bool xCKmControlsGs::IsButtonControl(xCTStr<char> const& id) { return Contains(id, "_BUTTON"); }

unsigned xCKmControlsGs::GetControlBinding(xCUIWindow const& control)
{
    return unsigned(reinterpret_cast<std::uintptr_t>(control.GetTag().Get()));
}

xCTStr<char> xCKmControlsGs::GetLayoutPath()
{
    if (xKmSku::IsAndroid())
        return "Hud/ScControlsAndroid.level.xt"_xs;
    if (xKmSku::IsIos())
        return "Hud/ScControlsIos.level.xt"_xs;
    if (xKmSku::IsXOne())
        return "Hud/ScControlsXOne.level.xt"_xs;
    if (xKmSku::IsPs4())
        return "Hud/ScControlsPS4.level.xt"_xs;
    return "Hud/ScControls.level.xt"_xs;
}

void xCKmControlsGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, GetLayoutPath(), nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    // A slot may be null when the layout has no such control, so the methods below test each one
    // before using it.
    for (unsigned i = 0; i < c_uControlCount; ++i)
        m_apControls[i] = xKmScreen::FindWindow(m_pWindow, GetControlId(i));
    if (xCUIWindow* const pPadTest = xKmScreen::FindWindow(m_pWindow, c_sPadTest))
    {
        xCCommandLine const* const pLine = xCCommandLine::GetInstance();
        // The pad test button needs both the options screen as parent and the command line switch;
        // opened from elsewhere, this screen keeps it hidden even with the switch.
        bool const bFromOptions = GetParent() && GetParent()->GetClassId() == xCKmOptionsGs::c_u32MetaClassId;
        bool const bShown = bFromOptions && pLine && pLine->Has(c_sInputTestSwitch);
        pPadTest->_SetVisible(bShown, !bShown);
    }
    m_oMissingBox.SetText("Textes"_xs, "Menus~MNU.xls"_xs, "CONTROLS_NoneAssigned"_xs);
    if (xCUIWindow* const pDesktop = GetDesktop())
        m_oMissingBox.Create(*pDesktop);
    if (xC2dCheckboxClass* const pBox = xKmScreen::FindElementClass<xC2dCheckboxClass>(m_pWindow, c_sVibration))
        pBox->m_oOnValueChanged = xCTCall1<xC2dCheckboxClass&>(this, &xCKmControlsGs::_VibrationCheckBoxChanged);
    _RefreshAllControls();
    SetFocus(c_sBack);
    // Added last, when the controls that a pad change refreshes have been found.
    xCInputModule::AddPadChangeCb(xCInputModule::xCPadChangeCallback(this, &xCKmControlsGs::_InputPadChanged));
}

void xCKmControlsGs::OnExit(xSTime const& time)
{
    // An equal callback, same object and same method, names the one that OnEnter added. It goes
    // first, so no pad change refreshes the controls once they are being let go.
    xCInputModule::RemovePadChangeCb(xCInputModule::xCPadChangeCallback(this, &xCKmControlsGs::_InputPadChanged));
    m_oMissingBox.Destroy();
    m_sWaiting = xCTString<char>();
    xIKmWindowDescGs::OnExit(time);
    for (xCUIWindow*& rpControl : m_apControls)
        rpControl = nullptr;
}

// Null for an identifier that is not one of the twenty controls or whose window was not found.
// ButtonClicked uses this to tell a binding control from other elements.
xCUIWindow* xCKmControlsGs::_FindControl(xCTStr<char> const& id) const
{
    for (unsigned i = 0; i < c_uControlCount; ++i)
        if (m_apControls[i] && GetControlId(i) == id)
            return m_apControls[i];
    return nullptr;
}

// An unassigned key is shown with the text of key 0, but the tag keeps the number it was given:
// 143 stays 143 and is written back unchanged by _AssignAllControls.
void xCKmControlsGs::_RefreshKeyControl(xCUIWindow& control, unsigned key)
{
    control.SetTitle(xKmGetInputKeyLocalSentence(IsAssigned(key) ? key : 0));
    SetBinding(control, key);
}

void xCKmControlsGs::_RefreshKeyControl(xCTStr<char> const& id, unsigned key)
{
    if (xCUIWindow* const pControl = _FindControl(id))
        _RefreshKeyControl(*pControl, key);
}

// The label number counts from the first pad button, so 97 with a first button of 94 gives label
// 3. Red marks a missing button only while a pad is connected; without one the control is half
// faded and black.
void xCKmControlsGs::_RefreshButtonControl(xCUIWindow& control, unsigned button, bool hasPad)
{
    bool const bAssigned = IsAssigned(button);
    control.SetTitle(bAssigned ? xKmGetPadButtonLocalLabel(button - xSInputKey::KEY_PadButton0)
                               : xKmGetInputKeyLocalSentence(0));
    control.SetAlphaWhenVisible(hasPad ? 1.0f : 0.5f);
    SetBinding(control, button);
    control.SetTextColor(hasPad && !bAssigned ? c_oRed : c_oBlack);
}

void xCKmControlsGs::_RefreshButtonControl(xCTStr<char> const& id, unsigned button, bool hasPad)
{
    if (xCUIWindow* const pControl = _FindControl(id))
        _RefreshButtonControl(*pControl, button, hasPad);
}

// Redraws from the options and so drops whatever the controls showed before, including the "?" of
// a waiting one. A binding that is only in a tag is lost here unless _AssignAllControls has saved
// it. Without options the key and button controls are left alone and vibration shows as off.
void xCKmControlsGs::_RefreshAllControls()
{
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    bool const bHasPad = xCInputModule::HasPad();
    if (pOptions)
        for (unsigned i = 0; i < c_uControlCount; ++i)
        {
            xCUIWindow* const pControl = m_apControls[i];
            if (!pControl)
                continue;
            // The index stays below c_uControlCount, so GrabBinding cannot return null here.
            unsigned const uBinding = *GrabBinding(*pOptions, i);
            if (IsKeyControl(GetControlId(i)))
                _RefreshKeyControl(*pControl, uBinding);
            else
                _RefreshButtonControl(*pControl, uBinding, bHasPad);
        }
    xKmScreen::Show(m_pWindow, c_sVibration, true, true);
    xKmScreen::Show(m_pWindow, c_sVibrationLabel, true, true);
    bool const bCanVibrate = CanVibrate(bHasPad);
    if (xC2dCheckboxClass* const pBox = xKmScreen::FindElementClass<xC2dCheckboxClass>(m_pWindow, c_sVibration))
        pBox->SetCurrentValue(bCanVibrate && pOptions && pOptions->m_bVibration);
    if (xCUIWindow* const pSwitch = xKmScreen::FindWindow(m_pWindow, c_sVibration))
        pSwitch->SetEnabled(bCanVibrate);
    xKmScreen::SetOpacity(m_pWindow, c_sVibration, bCanVibrate ? 1.0f : 0.5f);
    xKmScreen::SetOpacity(m_pWindow, c_sVibrationLabel, bCanVibrate ? 1.0f : 0.5f);
}

// Takes the tags as the truth, so they must be up to date: a stale tag would overwrite a newer
// option. Controls that the layout does not have keep their stored binding.
void xCKmControlsGs::_AssignAllControls()
{
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    if (!pOptions)
        return;
    for (unsigned i = 0; i < c_uControlCount; ++i)
        if (m_apControls[i])
            *GrabBinding(*pOptions, i) = GetControlBinding(*m_apControls[i]);
    pOptions->ApplyControlSettings();
    pOptions->m_bModified = true;
}

// Judges the options, not the tags, which is enough because each new binding is saved at once.
// Only the four actions take the pad into account, as the moves have no button. Without options
// nothing counts as missing, so the screen can still be left.
bool xCKmControlsGs::_HasMissingCtrlInOptions() const
{
    xCKmGameOptions const* const pOptions = xKmScreen::GrabOptions(*this);
    if (!pOptions)
        return false;
    bool const bHasPad = xCInputModule::HasPad();
    return !(pOptions->HasCtrlActionAssigned(bHasPad) && pOptions->HasCtrlMatchAssigned(bHasPad) &&
             pOptions->HasCtrlRunAssigned(bHasPad) && pOptions->HasCtrlJournalAssigned(bHasPad) &&
             pOptions->HasCtrlMoveUpAssigned() && pOptions->HasCtrlMoveDownAssigned() &&
             pOptions->HasCtrlMoveLeftAssigned() && pOptions->HasCtrlMoveRightAssigned());
}

// Must run before the new binding is set, or it would clear that one too. If a key held by the
// first run control is given to the second journal control, the run control drops to 0 first.
void xCKmControlsGs::_RemoveAnyUseOfControlKey(unsigned key)
{
    for (unsigned i = 0; i < c_uControlCount; ++i)
        if (m_apControls[i] && IsKeyControl(GetControlId(i)) && GetControlBinding(*m_apControls[i]) == key)
            _RefreshKeyControl(*m_apControls[i], 0);
}

void xCKmControlsGs::_RemoveAnyUseOfControlButton(unsigned button)
{
    // Without this test a button value of 0 would match every unbound button control and turn it
    // red.
    if (!xSInputKey::IsPadButton(button))
        return;
    for (unsigned i = 0; i < c_uControlCount; ++i)
        if (xCUIWindow* const pControl = m_apControls[i])
            if (IsButtonControl(GetControlId(i)) && GetControlBinding(*pControl) == button)
            {
                pControl->SetTitle(xKmGetInputKeyLocalSentence(0));
                SetBinding(*pControl, 0);
                pControl->SetTextColor(c_oRed);
            }
}

void xCKmControlsGs::_InputPadChanged(xSInputPadChange&) { _RefreshAllControls(); }

void xCKmControlsGs::_VibrationCheckBoxChanged(xC2dCheckboxClass& box)
{
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    if (!pOptions)
        return;
    // A pad that cannot vibrate takes no change, whichever way the press came.
    if (!CanVibrate(xCInputModule::HasPad()))
    {
        // The switch goes back to off, as _RefreshAllControls shows it for such a pad, and the
        // stored choice is not touched.
        box.SetCurrentValue(false);
        return;
    }
    pOptions->m_bVibration = box.GetCurrentValue();
    pOptions->ApplyControlSettings();
    pOptions->m_bModified = true;
}

// Nothing is written to the options while a control waits, so redrawing from them is enough to
// bring the old title back.
void xCKmControlsGs::_CancelWait()
{
    m_sWaiting = xCTString<char>();
    _RefreshAllControls();
}

// Pad strokes cannot bind a key control, nor keys a button control. When several free keys or
// buttons are struck in the same frame, the lowest number wins. With Ctrl already down, striking a
// letter gives 0 and the wait goes on.
unsigned xCKmControlsGs::TakeWaitedKey(xCTStr<char> const& waitingId)
{
    if (IsButtonControl(waitingId))
    {
        for (unsigned uButton = xSInputKey::KEY_PadButton0; uButton <= xSInputKey::KEY_PadButton11; ++uButton)
            if (!xKmIsReservedButton(uButton) && JustStroke(uButton))
                return uButton;
        return 0;
    }
    if (!IsKeyControl(waitingId))
        return 0;
    bool const bCtrl = Held(xSInputKey::KEY_Ctrl);
    bool const bAlt = Held(xSInputKey::KEY_Alt);
    if (bCtrl && bAlt)
        return 0;
    // A held modifier binds only itself, on the stroke that presses it.
    if (bCtrl)
        return JustStroke(xSInputKey::KEY_Ctrl) ? unsigned(xSInputKey::KEY_Ctrl) : 0;
    if (bAlt)
        return JustStroke(xSInputKey::KEY_Alt) ? unsigned(xSInputKey::KEY_Alt) : 0;
    for (unsigned uKey = 1; uKey <= 84; ++uKey)
        if (!xKmIsReservedKey(uKey) && JustStroke(uKey))
            return uKey;
    return 0;
}

// Handles one frame in a fixed order: the question box, then a waiting control, then the cancel
// action. The first two return false so that the same stroke cannot also close the screen.
// PreUpdate hands the result on as m_bBackAllowed.
bool xCKmControlsGs::_UpdateInput()
{
    if (m_oMissingBox.IsVisible())
    {
        m_oMissingBox.Update();
        if (m_oMissingBox.m_bYes)
        {
            // "YES" leaves with the bindings still missing; "NO" or cancel only closes the
            // question, and the player can go on binding.
            StartHiding();
            m_oMissingBox.Hide();
        }
        else if (m_oMissingBox.m_bNo || m_oMissingBox.m_bCancelled)
            m_oMissingBox.Hide();
        // The answer's stroke is the box's: it closes nothing under it.
        return false;
    }
    if (!m_sWaiting.IsEmpty())
    {
        // Esc ends either kind of wait. Pad button 1 ends only the wait for a key, because for a
        // button control it goes on to TakeWaitedKey as a possible binding.
        if (JustStroke(xSInputKey::KEY_Esc) ||
            (!IsButtonControl(m_sWaiting) && JustStroke(xSInputKey::KEY_PadButton1)))
        {
            _CancelWait();
            return false;
        }
        unsigned const uKey = TakeWaitedKey(m_sWaiting);
        // While a control waits, the cancel key never closes the screen.
        if (uKey == 0)
            return false;
        bool const bHasPad = xCInputModule::HasPad();
        if (xCUIWindow* const pControl = _FindControl(m_sWaiting))
        {
            if (IsButtonControl(m_sWaiting))
            {
                _RemoveAnyUseOfControlButton(uKey);
                _RefreshButtonControl(*pControl, uKey, bHasPad);
                pControl->SetTextColor(c_oBlack);
            }
            else
            {
                _RemoveAnyUseOfControlKey(uKey);
                _RefreshKeyControl(*pControl, uKey);
            }
        }
        m_sWaiting = xCTString<char>();
        // Saving must come before the refresh. The tags now hold the new binding and the 0 of the
        // control that lost it; a refresh first would overwrite both with the old options.
        _AssignAllControls();
        _RefreshAllControls();
        // The press that bound the control does not also click the focused one.
        GrabValidateAction()._GetAndEat(GrabValidateAction().GetJustStroke());
        return false;
    }
    // The cancel action counts only when the screen is fully open, so a press while it is already
    // hiding does not play the sound and start hiding again.
    if (GetDisplayState() == eOpen && GrabCancelAction().GetJustStroke())
    {
        if (_HasMissingCtrlInOptions())
        {
            m_oMissingBox.Show();
            return false;
        }
        xCKmUiHandler::Get()->PlayBack();
        StartHiding();
    }
    return true;
}

void xCKmControlsGs::PreUpdate(xSTime const& time)
{
    bool bBackAllowed = true;
    // Without the focus no input is read here, so a stroke meant for another state neither binds a
    // control nor answers the question.
    if (HasFocus(true))
        bBackAllowed = _UpdateInput();
    // Set before the base update, so a false result holds for this same frame.
    m_bBackAllowed = bBackAllowed;
    xIKmWindowDescGs::PreUpdate(time);
}

void xCKmControlsGs::ButtonClicked(xC2dElementEvent& event)
{
    xCTStr<char> const sId = event.GetId();
    if (sId == c_sPadTest)
        PushChildState(*new xCWInputPadTestGs());
    else if (sId == c_sBack)
    {
        if (_HasMissingCtrlInOptions())
            m_oMissingBox.Show();
        else
            StartHiding();
    }
    else if (sId == "CTRL_RESET"_xs)
    {
        if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
        {
            pOptions->ResetDefaultControls();
            pOptions->ApplyControlSettings();
            pOptions->m_bModified = true;
        }
        // Brings the defaults into the tags as well; with the old tags left in place, the next
        // _AssignAllControls would undo the reset.
        _RefreshAllControls();
    }
    else if (xCUIWindow* const pClicked = _FindControl(sId))
    {
        // Ends the "?" of an earlier choice: if a run control waits and a journal control is
        // clicked, the run control gets its old title back and only the journal one asks.
        _RefreshAllControls();
        if (sId == m_sWaiting && IsButtonControl(sId))
        {
            // The click came from a pad button of the validate action: that button binds.
            xCInputKeyAction const& rValidate = GrabValidateAction();
            // The validate action has three bindings and some may be keyboard keys, so each is
            // tested for being a pad button that was struck in this frame.
            for (unsigned i = 0; i < 3; ++i)
            {
                unsigned const uKey = rValidate.GetValue(i).GetKey();
                if (!xSInputKey::IsPadButton(uKey) || !JustStroke(uKey))
                    continue;
                _RemoveAnyUseOfControlButton(uKey);
                _RefreshButtonControl(*pClicked, uKey, xCInputModule::HasPad());
                m_sWaiting = xCTString<char>();
                _AssignAllControls();
                break;
            }
            // The wait ends even if no pad button was found, for example after a mouse click; the
            // control then keeps the old binding that the refresh above restored.
            m_sWaiting = xCTString<char>();
        }
        else
        {
            // A key control clicked again while it waits also comes here and simply goes on
            // waiting.
            m_sWaiting = sId;
            pClicked->SetTitle("?"_xs);
        }
    }
    xIKmWindowDescGs::ButtonClicked(event);
}
