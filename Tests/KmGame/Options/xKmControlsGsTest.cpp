// The controls screen: which key or pad button a waiting control takes, how a
// binding moves away from the control that held it, the missing-controls
// question, the pad's effect on the button controls and the vibration
// switch, and where the pad test is offered.
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/UI/Panels/xUiInputPadTestWindow.h"
#include "Game/App/xKmInputs.h"
#include "Game/Options/xKmControlsGs.h"
#include "Game/Options/xWInputPadTestGs.h"
#include "Game/Options/xKmOptionsGs.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/KmGame/Options/xKmOptionsTestSupport.h"

#include <cstdint>

namespace
{
// Plays the controls screen as a player would: a click puts a control into its wait, a struck key
// or pad button ends or continues it, and the result is read from the control's title and colour,
// the stored options and the game's actions. The fixture writes small layouts, starts the
// resources and the input module, then keeps the opened screen in m_pScreen for its helpers. A pad
// exists only between ConnectPad and DisconnectPad. This flag is read when a test pad is built, so
// it must be set before ConnectPad.
bool g_bPadCanVibrate = true;

// A pad that is present but never presses anything: UpdateState leaves the state untouched and
// reports success. Pad buttons in these tests come from PressKey instead.
class xCTestPad : public xIInputPadDriver
{
public:
    xCTestPad() : xIInputPadDriver(0) { m_bFlag = g_bPadCanVibrate; }
    bool UpdateState(xCInputPadState&) override { return true; }
};
// Ignores its arguments and builds a new pad at each call, so a reconnected pad picks up the
// current g_bPadCanVibrate.
xIInputPadDriver* CreateTestPad(xIInputPadDriver* const*, unsigned) { return new xCTestPad(); }

class xCKmControlsGsTest : public xCKmOptionsTest
{
protected:
    // The base fixture comes first, then the layouts, and StartResources only once they are all
    // written.
    void SetUp() override
    {
        xCKmOptionsTest::SetUp();
        g_sKmSku = "Steam"_xs;
        std::vector<xSKmOptionsTestElement> vElements;
        // The ids come from the screen's own table, so a control added there gets its button in
        // the test layout without a change here.
        for (unsigned i = 0; i < xCKmControlsGs::c_uControlCount; ++i)
            vElements.push_back({xCKmControlsGs::GetControlId(i).Sz(), xEKmTestElement::eButton});
        for (char const* szId : {"CTRL_BACK", "CTRL_RESET", "CTRL_PAD_TEST"})
            vElements.push_back({szId, xEKmTestElement::eButton});
        vElements.push_back({"CTRL_VIBRATION", xEKmTestElement::eCheckBox});
        vElements.push_back({"CTRL_VIBRATION_LABEL", xEKmTestElement::eLabel});
        WriteScreen("Hud/ScControls.level.xt", vElements);
        WriteScreen("Hud/ScOptions.level.xt", {{"CONTROLS", xEKmTestElement::eButton}});
        // Both variants of the question box are written, so the box finds its elements whichever
        // one it loads.
        for (char const* szBox : {"Hud/ScYesNo.level.xt", "Hud/ScYesNoTablet.level.xt"})
            WriteScreen(szBox, {{"TEXT", xEKmTestElement::eLabel},
                                {"YES", xEKmTestElement::eButton},
                                {"NO", xEKmTestElement::eButton}});
        StartResources();
        g_oInputModule.InitializeModule();
        // The vibration test leaves this false, and a global keeps its value from one test to the
        // next.
        g_bPadCanVibrate = true;
    }
    void TearDown() override
    {
        // The states go first, while the input module and the resources they use still exist.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_oInputModule.TerminateModule();
        // The creators are registered statically and would otherwise carry over into the next
        // test.
        xIInputPadDriver::_UnregisterAllPadCreators();
        xCKmOptionsTest::TearDown();
    }
    // Registers the creator and has the module look for a driver again. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    void ConnectPad()
    {
        ASSERT_TRUE(xIInputPadDriver::RegisterPadCreator(&CreateTestPad));
        g_oInputModule.RefreshPadDriver();
        ASSERT_TRUE(xCInputModule::HasPad());
    }
    void DisconnectPad()
    {
        // The creators must go before the pads are switched off and on: switching off drops the
        // current pad, and switching on again then finds nothing to create. The module ends up
        // enabled, so a later ConnectPad works.
        xIInputPadDriver::_UnregisterAllPadCreators();
        g_oInputModule.SetPadsDisabledByExternal(true);
        g_oInputModule.SetPadsDisabledByExternal(false);
        ASSERT_FALSE(xCInputModule::HasPad());
    }
    // Points m_pScreen at the newly opened screen. Shown, Title, IsRed and StartWait go through
    // it, so this has to run before them.
    xCKmControlsGs* OpenControls(xIGameState* parent = nullptr)
    {
        m_pScreen = Open<xCKmControlsGs>(parent);
        return m_pScreen;
    }
    // Turns a control id into its place in the screen's table. An unknown id records a failure and
    // yields 0, so the caller goes on with the first control rather than an index out of range.
    unsigned Index(char const* id) const
    {
        for (unsigned i = 0; i < xCKmControlsGs::c_uControlCount; ++i)
            if (xCKmControlsGs::GetControlId(i) == xCTStr<char>(id))
                return i;
        ADD_FAILURE() << id;
        return 0;
    }
    // Shown reads the binding the control itself displays, Option the one stored in the options.
    // Comparing both catches a screen that updates only one of them.
    unsigned Shown(char const* id) const { return xCKmControlsGs::GetControlBinding(*m_pScreen->GetControl(Index(id))); }
    unsigned Option(char const* id) { return *xCKmControlsGs::GrabBinding(GrabOptions(), Index(id)); }
    std::string Title(char const* id) const { return m_pScreen->GetControl(Index(id))->GetTitle().Sz(); }
    // Looks at the red channel alone, so it tells red apart only while the normal text colour has
    // less than full red.
    bool IsRed(char const* id) const { return m_pScreen->GetControl(Index(id))->GetTextColor().m_fR == 1.0f; }
    // A click on the control: it waits with "?".
    void StartWait(char const* id)
    {
        Click(*m_pScreen, id);
        ASSERT_EQ(std::string(m_pScreen->GetWaitingControl().Sz()), id);
        EXPECT_EQ(Title(id), "?");
    }
    // The keys held over one stack update while the last one is struck.
    void Strike(std::vector<unsigned> const& held, unsigned key)
    {
        for (unsigned uHeld : held)
        {
            HoldKey(uHeld);
            // The second update, slightly later with the key still down, turns a fresh stroke into
            // a held key. Without it the held Ctrl could itself count as the struck key and be
            // bound. The time is a copy, so the test's clock does not move.
            xSTime oLater = m_oTime;
            oLater.Increment(0.0005f);
            xCInputModule::GetKeyState(uHeld).Update(oLater, true);
        }
        PressKey(key);
        // Released at the end so that the next case starts with no modifier down.
        for (unsigned uHeld : held)
            ReleaseKey(uHeld);
    }

    xCKmControlsGs* m_pScreen = nullptr;
};

// Expected titles go through the same localised names as the keys, so the tests do not depend on
// the language. Key 0 gives the title of a control without a binding.
std::string KeyName(unsigned key) { return xKmGetInputKeyLocalSentence(key).Sz(); }

// Each case starts from the defaults, where this control holds End, so a refused key must leave
// End in the options.
TEST_F(xCKmControlsGsTest, AWaitingKeyControlTakesOnlyTheKeysItMay)
{
    OpenControls();
    struct xSCase
    {
        char const* m_szWhat;
        std::vector<unsigned> m_vHeld;
        unsigned m_uStruck;
        // 0: nothing bound, the control still waits.
        unsigned m_uBound;
    };
    // Ctrl and Alt are refused as companions but accepted alone: with Ctrl held, F binds nothing,
    // while Ctrl struck by itself becomes the binding.
    xSCase const aCases[] = {
        {"a plain key", {}, xSInputKey::KEY_F, xSInputKey::KEY_F},
        {"Ctrl held: another key is ignored", {xSInputKey::KEY_Ctrl}, xSInputKey::KEY_F, 0},
        {"Ctrl struck alone binds Ctrl", {}, xSInputKey::KEY_Ctrl, xSInputKey::KEY_Ctrl},
        {"Alt held: another key is ignored", {xSInputKey::KEY_Alt}, xSInputKey::KEY_F, 0},
        {"Alt struck alone binds Alt", {}, xSInputKey::KEY_Alt, xSInputKey::KEY_Alt},
        {"Ctrl and Alt held: nothing", {xSInputKey::KEY_Ctrl}, xSInputKey::KEY_Alt, 0},
        {"PrintScreen is reserved", {}, xSInputKey::KEY_PrintScreen, 0},
        {"a key above 84", {}, 90, 0},
        {"a pad button in a key wait", {}, xSInputKey::KEY_PadButton0, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        GrabOptions().ResetDefaultControls();
        // The options were reset behind the screen's back, so the controls have to be told to read
        // them again.
        m_pScreen->_RefreshAllControls();
        StartWait("CTRL_ACTION_KEY_1");
        Strike(rCase.m_vHeld, rCase.m_uStruck);
        if (rCase.m_uBound == 0)
        {
            // A refused key neither ends the wait nor touches the option. With Ctrl held and F
            // struck, the control still shows "?" and the option is still End.
            EXPECT_EQ(std::string(m_pScreen->GetWaitingControl().Sz()), "CTRL_ACTION_KEY_1") << rCase.m_szWhat;
            EXPECT_EQ(Option("CTRL_ACTION_KEY_1"), unsigned(xSInputKey::KEY_End)) << rCase.m_szWhat;
            // Esc ends the wait and shows the binding again.
            PressKey(xSInputKey::KEY_Esc);
            EXPECT_TRUE(m_pScreen->GetWaitingControl().IsEmpty()) << rCase.m_szWhat;
            EXPECT_EQ(Title("CTRL_ACTION_KEY_1"), KeyName(xSInputKey::KEY_End)) << rCase.m_szWhat;
            // The same Esc would close the screen outside a wait, so the wait has to consume it.
            EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen) << "Esc closed nothing";
            continue;
        }
        EXPECT_TRUE(m_pScreen->GetWaitingControl().IsEmpty()) << rCase.m_szWhat;
        EXPECT_EQ(Shown("CTRL_ACTION_KEY_1"), rCase.m_uBound) << rCase.m_szWhat;
        EXPECT_EQ(Option("CTRL_ACTION_KEY_1"), rCase.m_uBound) << rCase.m_szWhat;
        EXPECT_EQ(Title("CTRL_ACTION_KEY_1"), KeyName(rCase.m_uBound)) << rCase.m_szWhat;
        // Value 1 is the second key slot of the action, matching the "_1" at the end of the
        // control's id.
        EXPECT_EQ(xKmGetKeyAction(xSKmKeyActions::eAction).GetValue(1).GetKey(), rCase.m_uBound)
            << "applied to the game's actions at once: " << rCase.m_szWhat;
        EXPECT_TRUE(GrabOptions().m_bModified);
    }
    // Pad button 1 ends a key wait.
    StartWait("CTRL_UP_KEY_0");
    // Button 1 acts like Esc here and leaves Up bound, unlike button 0 in the table above, which
    // is merely ignored. No pad is connected: PressKey sets the key state directly.
    PressKey(xSInputKey::KEY_PadButton1);
    EXPECT_TRUE(m_pScreen->GetWaitingControl().IsEmpty());
    EXPECT_EQ(Option("CTRL_UP_KEY_0"), unsigned(xSInputKey::KEY_Up));
}

// The counterpart for button controls: here pad button 1 is a binding and not a way out, and
// keyboard keys are refused.
TEST_F(xCKmControlsGsTest, AWaitingButtonControlTakesPadButtonsButNeverStart)
{
    ConnectPad();
    OpenControls();
    struct xSCase
    {
        char const* m_szWhat;
        unsigned m_uStruck;
        unsigned m_uBound;
    };
    // Button 11 and 106 test the two sides of the upper limit; Start lies inside the range and is
    // refused on its own account.
    xSCase const aCases[] = {
        {"pad button 1 binds itself", xSInputKey::KEY_PadButton1, xSInputKey::KEY_PadButton1},
        {"the last button considered", xSInputKey::KEY_PadButton11, xSInputKey::KEY_PadButton11},
        {"Start is reserved", xSInputKey::KEY_PadButton9, 0},
        {"a button above 105", 106, 0},
        {"a keyboard key", xSInputKey::KEY_F, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        GrabOptions().ResetDefaultControls();
        m_pScreen->_RefreshAllControls();
        StartWait("CTRL_RUN_BUTTON");
        PressKey(rCase.m_uStruck);
        if (rCase.m_uBound == 0)
        {
            EXPECT_FALSE(m_pScreen->GetWaitingControl().IsEmpty()) << rCase.m_szWhat;
            // Esc ends a button wait as well, and the default button 2 stays bound.
            PressKey(xSInputKey::KEY_Esc);
            EXPECT_TRUE(m_pScreen->GetWaitingControl().IsEmpty()) << rCase.m_szWhat;
            EXPECT_EQ(Option("CTRL_RUN_BUTTON"), unsigned(xSInputKey::KEY_PadButton2)) << rCase.m_szWhat;
            continue;
        }
        EXPECT_TRUE(m_pScreen->GetWaitingControl().IsEmpty()) << rCase.m_szWhat;
        EXPECT_EQ(Option("CTRL_RUN_BUTTON"), rCase.m_uBound) << rCase.m_szWhat;
        EXPECT_FALSE(IsRed("CTRL_RUN_BUTTON")) << rCase.m_szWhat;
        // The label function counts from pad button 0 and does not take a key code, hence the
        // subtraction.
        EXPECT_EQ(Title("CTRL_RUN_BUTTON"),
                  std::string(xKmGetPadButtonLocalLabel(rCase.m_uBound - xSInputKey::KEY_PadButton0).Sz()));
    }
}

// A key or button belongs to one control at a time: giving it to a second one clears the first to
// 0, which stands for no binding.
TEST_F(xCKmControlsGsTest, ABindingMovesAwayFromTheControlThatHeldIt)
{
    ConnectPad();
    OpenControls();
    // The match key Return goes to the journal: the match control shows none.
    StartWait("CTRL_JOURNAL_KEY_0");
    PressKey(xSInputKey::KEY_Return);
    EXPECT_EQ(Option("CTRL_JOURNAL_KEY_0"), unsigned(xSInputKey::KEY_Return));
    // Return was the match control's default, so binding it to the journal empties that slot and
    // the title changes to the name of key 0.
    EXPECT_EQ(Option("CTRL_MATCH_KEY_0"), 0u);
    EXPECT_EQ(Title("CTRL_MATCH_KEY_0"), KeyName(0));
    // The action's pad button 0 goes to the run: the action's button control turns red.
    StartWait("CTRL_RUN_BUTTON");
    PressKey(xSInputKey::KEY_PadButton0);
    EXPECT_EQ(Option("CTRL_RUN_BUTTON"), unsigned(xSInputKey::KEY_PadButton0));
    EXPECT_EQ(Option("CTRL_ACTION_BUTTON"), 0u);
    // A button control that lost its binding turns red while a pad is connected; the one that took
    // the button keeps its normal colour.
    EXPECT_TRUE(IsRed("CTRL_ACTION_BUTTON"));
    EXPECT_EQ(Title("CTRL_ACTION_BUTTON"), KeyName(0));
    EXPECT_FALSE(IsRed("CTRL_RUN_BUTTON"));
    // "CTRL_RESET" shows the defaults at once.
    Click(*m_pScreen, "CTRL_RESET");
    EXPECT_EQ(Shown("CTRL_MATCH_KEY_0"), unsigned(xSInputKey::KEY_Return));
    EXPECT_EQ(Title("CTRL_MATCH_KEY_0"), KeyName(xSInputKey::KEY_Return));
    EXPECT_EQ(Shown("CTRL_ACTION_BUTTON"), unsigned(xSInputKey::KEY_PadButton0));
    EXPECT_FALSE(IsRed("CTRL_ACTION_BUTTON"));
    // The reset also takes Return back from the journal, which returns to J, so Return again has a
    // single holder.
    EXPECT_EQ(Option("CTRL_JOURNAL_KEY_0"), unsigned(xSInputKey::KEY_J));
}

// One stroke can be both the key a wait is looking for and the validate action of the focused
// control. The wait must win, and the focused control must not be clicked.
TEST_F(xCKmControlsGsTest, ThePressThatBindsNeverClicksTheFocusedControl)
{
    OpenControls();
    // Puts Return on the validate action, so that the two meanings fall on the same key.
    m_pScreen->GrabValidateAction().GrabValue(0).Set(xSInputKey::KEY_Return, 0u);
    StartWait("CTRL_ACTION_KEY_0");
    // The focus sits on another control; the validate stroke that binds must not start its wait.
    m_pMgr->SetFocus(m_pScreen->GetControl(Index("CTRL_RUN_KEY_0")));
    // The key state and the action are both struck before the single stack update, so the screen
    // sees them in the same frame.
    xCInputModule::GetKeyState(xSInputKey::KEY_Return).Update(m_oTime, true);
    Stroke(m_pScreen->GrabValidateAction());
    m_oGame.GetStateStack().Update(m_oTime);
    ReleaseKey(xSInputKey::KEY_Return);
    Release(m_pScreen->GrabValidateAction());
    EXPECT_EQ(Option("CTRL_ACTION_KEY_0"), unsigned(xSInputKey::KEY_Return));
    EXPECT_TRUE(m_pScreen->GetWaitingControl().IsEmpty());
    // Had the stroke also clicked the focused run control, its title would be "?" and not the name
    // of U.
    EXPECT_EQ(Title("CTRL_RUN_KEY_0"), KeyName(xSInputKey::KEY_U));
}

TEST_F(xCKmControlsGsTest, MissingBindingsAskBeforeLeaving)
{
    OpenControls();
    EXPECT_FALSE(m_pScreen->_HasMissingCtrlInOptions());
    // Without a pad an action needs no button.
    GrabOptions().m_auRunKeys[2] = 0;
    // Slots 0 and 1 hold keys and slot 2 the pad button, so clearing slot 2 matters only once a
    // pad is there. The options stay the same across the next lines; connecting the pad alone
    // changes the answer.
    EXPECT_FALSE(m_pScreen->_HasMissingCtrlInOptions());
    ConnectPad();
    EXPECT_TRUE(m_pScreen->_HasMissingCtrlInOptions());
    DisconnectPad();
    // With the pad gone the empty run button no longer counts, so the missing binding is the left
    // move. A non-zero value in both key slots is therefore not enough to count as bound.
    GrabOptions().m_auMoveLeftKeys[0] = GrabOptions().m_auMoveLeftKeys[1] = 143;
    EXPECT_TRUE(m_pScreen->_HasMissingCtrlInOptions());

    // "NO" stays.
    Click(*m_pScreen, "CTRL_BACK");
    xCKmYesNoBox& rBox = m_pScreen->GrabMissingControlsBox();
    ASSERT_TRUE(rBox.IsVisible());
    Update(0.05f);
    // The button is dereferenced on the next line, so a null must stop the test here.
    ASSERT_NE(rBox.GetNoButton(), nullptr);
    static_cast<xCUIPictureButton*>(rBox.GetNoButton())->ForcePress();
    Update(0.05f);
    EXPECT_FALSE(rBox.IsVisible());
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen);
    // The cancel key asks too; "YES" leaves.
    Stroke(m_pScreen->GrabCancelAction());
    Update(0.05f);
    // Released before "YES" is pressed, so that the closing below comes from the button and not
    // from the cancel action.
    Release(m_pScreen->GrabCancelAction());
    ASSERT_TRUE(rBox.IsVisible());
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen);
    Update(0.05f);
    static_cast<xCUIPictureButton*>(rBox.GetYesButton())->ForcePress();
    Update(0.05f);
    // Leaving only starts the closing; the screen needs further updates before it is gone.
    EXPECT_EQ(m_pScreen->GetDisplayState(), xIKmWindowDescGs::eClosing);
}

TEST_F(xCKmControlsGsTest, WithoutAPadButtonsAreGreyedAndVibrationIsOffUntilOneConnects)
{
    // Stored on before the screen opens, so that the off shown below can only come from the absent
    // pad.
    GrabOptions().m_bVibration = true;
    OpenControls();
    xC2dCheckboxClass* const pVibration = ElementClass<xC2dCheckboxClass>(*m_pScreen, "CTRL_VIBRATION");
    ASSERT_NE(pVibration, nullptr);
    xCUIWindow* const pButton = m_pScreen->GetControl(Index("CTRL_MATCH_BUTTON"));
    EXPECT_FLOAT_EQ(pButton->GetAlphaWhenVisible(), 0.5f);
    EXPECT_FALSE(IsRed("CTRL_MATCH_BUTTON"));
    EXPECT_FALSE(pVibration->GetCurrentValue());
    EXPECT_FALSE(Element(*m_pScreen, "CTRL_VIBRATION")->IsEnabled());
    EXPECT_FLOAT_EQ(Element(*m_pScreen, "CTRL_VIBRATION_LABEL")->GetAlphaWhenVisible(), 0.5f);
    // A press that reaches the greyed switch changes nothing.
    xC2dElementEvent oPress;
    // Called directly, past the disabled element, to test the handler's own check. On a live
    // switch a press on the off part would turn it on.
    pVibration->OnCheckOff(oPress);
    EXPECT_FALSE(pVibration->GetCurrentValue());
    EXPECT_FALSE(GrabOptions().m_bModified);
    EXPECT_TRUE(GrabOptions().m_bVibration);
    // Connecting refreshes through the pad-change callback.
    ConnectPad();
    // No update runs after ConnectPad, so only the callback can have changed the opacity.
    EXPECT_FLOAT_EQ(pButton->GetAlphaWhenVisible(), 1.0f);
    // The stored value was kept while the switch was greyed and shows again with the pad.
    EXPECT_TRUE(pVibration->GetCurrentValue());
    EXPECT_TRUE(Element(*m_pScreen, "CTRL_VIBRATION")->IsEnabled());
    xC2dElementEvent oEvent;
    // A press on the on part, which turns the switch off.
    pVibration->OnCheckOn(oEvent);
    EXPECT_FALSE(GrabOptions().m_bVibration);
    EXPECT_TRUE(GrabOptions().m_bModified);
    DisconnectPad();
    EXPECT_FLOAT_EQ(pButton->GetAlphaWhenVisible(), 0.5f);
    // A pad that cannot vibrate leaves the switch off and greyed.
    g_bPadCanVibrate = false;
    // The step above stored false. Setting it true again means an off switch must come from the
    // pad and not from the option.
    GrabOptions().m_bVibration = true;
    ConnectPad();
    EXPECT_FALSE(pVibration->GetCurrentValue());
    EXPECT_FALSE(Element(*m_pScreen, "CTRL_VIBRATION")->IsEnabled());
}

// The pad test button needs both conditions, so each one is also tried without the other.
TEST_F(xCKmControlsGsTest, ThePadTestIsOfferedOnlyUnderTheOptionsWithTheSwitch)
{
    struct xSCase
    {
        bool m_bFromOptions;
        bool m_bSwitch;
    };
    for (xSCase const& rCase : {xSCase{true, true}, xSCase{true, false}, xSCase{false, true}})
    {
        // Set before the screen opens, since the button's visibility is checked straight after
        // opening.
        SetCommandLine(rCase.m_bSwitch ? std::vector<char const*>{"game", "-kminputtest"}
                                       : std::vector<char const*>{"game"});
        OpenControls(rCase.m_bFromOptions ? static_cast<xIGameState*>(new xCKmOptionsGs()) : nullptr);
        EXPECT_EQ(Element(*m_pScreen, "CTRL_PAD_TEST")->IsVisible(), rCase.m_bFromOptions && rCase.m_bSwitch)
            << rCase.m_bFromOptions << rCase.m_bSwitch;
        if (rCase.m_bFromOptions && rCase.m_bSwitch)
        {
            Click(*m_pScreen, "CTRL_PAD_TEST");
            // The cast gives null for a child of another class as well as for no child, so the
            // next check covers both.
            auto* const pTest = dynamic_cast<xCWInputPadTestGs*>(m_pScreen->GetChild());
            ASSERT_NE(pTest, nullptr);
            ASSERT_NE(pTest->GetWindow(), nullptr);
            EXPECT_EQ(pTest->GetWindow()->GetSize(), m_pDesktop->GetSize()) << "the window fills the desktop";
            // Esc closes it, and its window goes with it.
            Update();
            PressKey(xSInputKey::KEY_Esc);
            Update();
            EXPECT_EQ(m_pScreen->GetChild(), nullptr);
        }
        // Empties the stack so that the next case opens its own screen on it.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
    }
}
// Steam: a rebinding made under the options screen is written when the
// options screen closes and read back by a fresh options object.
TEST_F(xCKmControlsGsTest, ARebindingReachesThePlayersFileThroughTheOptionsScreen)
{
    // The path is a global shared with other tests, so it is kept here and put back at the end.
    xCTString<char> const sOldExternal = xAndroid::g_sExternalDataPath;
    std::filesystem::create_directories(Path("data"));
    xAndroid::g_sExternalDataPath = xCTStr<char>(Path("data").c_str());
    // Initialised only after the path points into the test's own directory, so the file is written
    // there.
    g_oKmSavesMgr.Initialize();
    auto* const pOptions = new xCKmOptionsGs();
    OpenControls(pOptions);
    StartWait("CTRL_RUN_KEY_1");
    PressKey(xSInputKey::KEY_Q);
    ASSERT_EQ(Option("CTRL_RUN_KEY_1"), unsigned(xSInputKey::KEY_Q));
    // The controls screen leaves by its back button; the options screen writes on leaving.
    Click(*m_pScreen, "CTRL_BACK");
    // Closing takes several updates. The limit of 12 ends the loop if the child never goes away,
    // and the check below then fails.
    for (int i = 0; i < 12 && pOptions->GetChild(); ++i)
        Update();
    ASSERT_EQ(pOptions->GetChild(), nullptr);
    EXPECT_TRUE(GrabOptions().m_bModified) << "the controls screen writes nothing itself";
    EXPECT_FALSE(g_oKmSavesMgr.IsQueued());
    // Popping the options screen is what queues the write; until then the change lives only in the
    // options object.
    while (!m_oGame.GetStateStack().IsEmpty())
        m_oGame.GetStateStack().Pop(m_oTime);
    EXPECT_TRUE(g_oKmSavesMgr.IsQueued());
    g_oKmSavesMgr.Terminate();

    // The manager is ended and started again so that the queued write is on disk before the read.
    g_oKmSavesMgr.Initialize();
    // A fresh object starts without the rebinding, so Q can only come from the file.
    xCKmGameOptions oRead;
    ASSERT_TRUE(oRead.LoadFromFile());
    EXPECT_EQ(oRead.m_auRunKeys[1], unsigned(xSInputKey::KEY_Q));
    // Slot 0 still holds its default U: the rebinding of slot 1 left its neighbour alone.
    EXPECT_EQ(oRead.m_auRunKeys[0], unsigned(xSInputKey::KEY_U));
    g_oKmSavesMgr.Terminate();
    xAndroid::g_sExternalDataPath = sOldExternal;
}
} // namespace
