// The gameplay and graphics screens: the tank-control panel follows the
// on-screen stick; the resolution list is built from the screens and their
// resolutions and mapped back by the same walk; full-screen and resolution
// changes ask for a restart, vertical sync applies at once.
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Render/Windows/xScreenDevice.h"
#include "Game/Options/xKmGameplayGs.h"
#include "Game/Options/xKmGraphicsGs.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Tests/KmGame/Options/xKmOptionsTestSupport.h"

namespace
{
// Opens the gameplay and graphics screens over small written layouts, switches their boxes and
// list, and reads the effect in the options, the elements and the render settings. The graphics
// tests share two pieces of global state: the restart flag, which is cleared before and after each
// test, and the two enumeration hooks, which a test may replace before it opens the screen. The
// hooks are restored after each test, once the states are popped.
class xCKmGameplayGsTest : public xCKmOptionsTest
{
protected:
    void SetUp() override
    {
        xCKmOptionsTest::SetUp();
        WriteScreen("Hud/ScGameplay.level.xt", {{"VSTICK_PANEL", xEKmTestElement::eLabel},
                                                {"CTRL_TANK_PANEL", xEKmTestElement::eLabel},
                                                {"HILIGHT", xEKmTestElement::eCheckBox},
                                                {"VIRTUAL_STICK", xEKmTestElement::eCheckBox},
                                                {"CTRL_TANK", xEKmTestElement::eCheckBox},
                                                {"BACK", xEKmTestElement::eButton}});
        WriteScreen("Hud/ScGraphics.level.xt", {{"RESOLUTION", xEKmTestElement::eChoice},
                                                {"FULLSCREEN", xEKmTestElement::eCheckBox},
                                                {"VSYNC", xEKmTestElement::eCheckBox},
                                                {"ANTIALIASING", xEKmTestElement::eCheckBox},
                                                {"NEEDS_RESTART_TO_APPLY", xEKmTestElement::eLabel},
                                                {"BACK", xEKmTestElement::eButton}});
        // Started only after both layouts are written.
        StartResources();
        // The flag is a global that outlives the screens, so a test must not inherit it from an
        // earlier one.
        g_bGraphicsGsNeedsRestartToApply = false;
    }
    void TearDown() override
    {
        // The screens are popped before the hooks change back, so none is left open over a
        // different list of displays.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_bGraphicsGsNeedsRestartToApply = false;
        g_pfKmEnumScreens = m_pfOldScreens;
        g_pfKmEnumResolutions = m_pfOldResolutions;
        xCKmOptionsTest::TearDown();
    }
    // Switches the box as a press on its shown part does.
    static void Toggle(xC2dCheckboxClass& box)
    {
        xC2dElementEvent oEvent;
        // The handlers are named after the part that is pressed, not the result: a box that is on
        // gets OnCheckOn and turns off, and one that is off gets OnCheckOff and turns on.
        if (box.GetCurrentValue())
            box.OnCheckOn(oEvent);
        else
            box.OnCheckOff(oEvent);
    }

    // Member initialisers run when the fixture is built, before the test body can replace the
    // hooks, so these hold the originals.
    void (*m_pfOldScreens)(xCTVector<xCScreenDevice>&) = g_pfKmEnumScreens;
    void (*m_pfOldResolutions)(xCScreenDevice const&, xCTVector<xCScreenResolution>&) = g_pfKmEnumResolutions;
};

TEST_F(xCKmGameplayGsTest, TurningTheStickOffHidesTheTankPanelAndShowsTankControlsOff)
{
    // Both are stored on before the screen opens, so that the single toggle of the stick accounts
    // for everything that changes below.
    GrabOptions().m_bOnScreenMovePad = true;
    GrabOptions().m_bOnScreenTankControls = true;
    xCKmGameplayGs* const pScreen = Open<xCKmGameplayGs>();
    xC2dCheckboxClass* const pStick = ElementClass<xC2dCheckboxClass>(*pScreen, "VIRTUAL_STICK");
    xC2dCheckboxClass* const pTank = ElementClass<xC2dCheckboxClass>(*pScreen, "CTRL_TANK");
    ASSERT_TRUE(pStick && pTank);
    EXPECT_TRUE(Element(*pScreen, "VSTICK_PANEL")->IsVisible()) << "a touch edition";
    EXPECT_TRUE(Element(*pScreen, "CTRL_TANK_PANEL")->IsVisible());
    EXPECT_TRUE(pTank->GetCurrentValue());
    Toggle(*pStick);
    EXPECT_FALSE(GrabOptions().m_bOnScreenMovePad);
    EXPECT_TRUE(GrabOptions().m_bModified);
    EXPECT_FALSE(Element(*pScreen, "CTRL_TANK_PANEL")->IsVisible());
    // The tank box follows the stick without being pressed itself.
    EXPECT_FALSE(pTank->GetCurrentValue());
    // The highlights switch stores its value.
    xC2dCheckboxClass* const pHighlights = ElementClass<xC2dCheckboxClass>(*pScreen, "HILIGHT");
    ASSERT_NE(pHighlights, nullptr);
    // The old value is read first, so the check holds whatever the default is.
    bool const bHighlights = GrabOptions().m_bHighlights;
    Toggle(*pHighlights);
    EXPECT_EQ(GrabOptions().m_bHighlights, !bHighlights);
    while (!m_oGame.GetStateStack().IsEmpty())
        m_oGame.GetStateStack().Pop(m_oTime);

    // Off at entry: tank controls show off even when stored on; no stick panel off touch editions.
    g_sKmSku = "Steam"_xs;
    xCKmGameplayGs* const pSteam = Open<xCKmGameplayGs>();
    EXPECT_FALSE(Element(*pSteam, "VSTICK_PANEL")->IsVisible());
    // The stick option is still false from the toggle above, so this screen opens with the tank
    // panel hidden and the tank box off.
    EXPECT_FALSE(Element(*pSteam, "CTRL_TANK_PANEL")->IsVisible());
    EXPECT_FALSE(ElementClass<xC2dCheckboxClass>(*pSteam, "CTRL_TANK")->GetCurrentValue());
}

// Copies the list into standard strings so that a test can compare all the entries and their order
// in one check.
std::vector<std::string> Choices(xC2dMultiChoiceClass const& list)
{
    std::vector<std::string> vChoices;
    for (unsigned i = 0; i < list.m_vsChoices.GetCount(); ++i)
        vChoices.push_back(list.m_vsChoices[i].Sz());
    return vChoices;
}

// The hooks are left as they are here, so the list shows what the platform's own enumeration
// yields.
TEST_F(xCKmGameplayGsTest, OnThisPlatformTheResolutionListHoldsOnlyTheDefault)
{
    xCKmGraphicsGs* const pScreen = Open<xCKmGraphicsGs>();
    xC2dMultiChoiceClass* const pList = ElementClass<xC2dMultiChoiceClass>(*pScreen, "RESOLUTION");
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Choices(*pList), std::vector<std::string>{"Default"});
    ASSERT_NE(pScreen->GetRestartNotice(), nullptr);
    // Half opacity means that no restart is pending; SetUp cleared the flag.
    EXPECT_FLOAT_EQ(pScreen->GetRestartNotice()->GetAlphaWhenVisible(), 0.5f);
    // Full screen: stored, a restart needed, the notice at full opacity.
    bool const bFullScreen = GrabOptions().m_bFullScreen;
    Toggle(*ElementClass<xC2dCheckboxClass>(*pScreen, "FULLSCREEN"));
    EXPECT_EQ(GrabOptions().m_bFullScreen, !bFullScreen);
    EXPECT_TRUE(GrabOptions().m_bModified);
    EXPECT_TRUE(g_bGraphicsGsNeedsRestartToApply);
    EXPECT_FLOAT_EQ(pScreen->GetRestartNotice()->GetAlphaWhenVisible(), 1.0f);
    // Vertical sync applies at once.
    bool const bVSync = GrabOptions().m_bVerticalSync;
    Toggle(*ElementClass<xC2dCheckboxClass>(*pScreen, "VSYNC"));
    EXPECT_EQ(GrabOptions().m_bVerticalSync, !bVSync);
    // The render settings change along with the option, which is why this switch needs no restart.
    EXPECT_EQ(xCRenderSettings::Grab().m_bVSync, !bVSync);
    while (!m_oGame.GetStateStack().IsEmpty())
        m_oGame.GetStateStack().Pop(m_oTime);
    // The restart flag outlives the screen: a new one shows the notice at once.
    xCKmGraphicsGs* const pAgain = Open<xCKmGraphicsGs>();
    // The flag was not cleared between the two screens, so the second one starts with the notice
    // at full opacity.
    EXPECT_FLOAT_EQ(pAgain->GetRestartNotice()->GetAlphaWhenVisible(), 1.0f);
}

// Two screens: the first lists one resolution, the second three of which one
// is too wide and one taller than wide.
void EnumTwoScreens(xCTVector<xCScreenDevice>& screens)
{
    // The order matters: the list numbers the screens by position, so DISPLAY1 becomes "Screen 1"
    // and DISPLAY2 "Screen 2".
    screens.AddCopy(xCScreenDevice("DISPLAY1"_xs));
    screens.AddCopy(xCScreenDevice("DISPLAY2"_xs));
}
void EnumTheirResolutions(xCScreenDevice const& screen, xCTVector<xCScreenResolution>& resolutions)
{
    if (screen.GetName() == "DISPLAY1"_xs)
    {
        resolutions.AddCopy(xCScreenResolution(xCUInt2(1920, 1080)));
        return;
    }
    // 3000x1000 is dropped for its width and 600x800 for being taller than wide. 800x800 stays, so
    // a square passes: only a height above the width is refused.
    for (xCUInt2 const& rSize : {xCUInt2(1280, 720), xCUInt2(3000, 1000), xCUInt2(600, 800), xCUInt2(800, 800)})
        resolutions.AddCopy(xCScreenResolution(rSize));
}

// Checks both directions: from the stored name and size to a list index, and from a chosen index
// back to a name and size. Both must skip the same dropped resolutions, or the indices drift
// apart.
TEST_F(xCKmGameplayGsTest, TheResolutionListWalksScreensAndResolutionsBothWays)
{
    // The hooks have to be in place before the screen opens and builds its list.
    g_pfKmEnumScreens = &EnumTwoScreens;
    g_pfKmEnumResolutions = &EnumTheirResolutions;
    GrabOptions().m_sResolutionName = "DISPLAY2"_xs;
    GrabOptions().m_u2Resolution = xCUInt2(800, 800);
    xCKmGraphicsGs* const pScreen = Open<xCKmGraphicsGs>();
    xC2dMultiChoiceClass* const pList = ElementClass<xC2dMultiChoiceClass>(*pScreen, "RESOLUTION");
    ASSERT_NE(pList, nullptr);
    // A screen's own entry comes before its resolutions, and only the second screen's resolutions
    // carry its name in front.
    EXPECT_EQ(Choices(*pList), (std::vector<std::string>{"Default", "Screen 1", "1920x1080", "Screen 2",
                                                         "Screen 2 1280x720", "Screen 2 800x800"}));
    // Counting gives "Default" 0, "Screen 1" 1, 1920x1080 2, "Screen 2" 3, 1280x720 4 and 800x800
    // 5. Counting the two dropped sizes as well would give 7.
    EXPECT_EQ(pList->GetCurrentChoiceIndex(), 5);
    struct xSCase
    {
        int m_iIndex;
        char const* m_szScreen;
        unsigned m_uWidth, m_uHeight;
    };
    // Index 3 is a screen's own entry and stores its name with size 0x0; index 0 is "Default" and
    // stores an empty name with 0x0.
    xSCase const aCases[] = {{3, "DISPLAY2", 0, 0}, {2, "DISPLAY1", 1920, 1080}, {4, "DISPLAY2", 1280, 720}, {0, "", 0, 0}};
    for (xSCase const& rCase : aCases)
    {
        // Cleared for each case, so that every change has to raise the flag by itself.
        g_bGraphicsGsNeedsRestartToApply = false;
        pList->SetCurrentChoiceIndex(rCase.m_iIndex);
        // The handler is called by hand after the index is set, as a player's choice would trigger
        // it.
        pScreen->_ResolutionChanged(*pList);
        EXPECT_EQ(std::string(GrabOptions().m_sResolutionName.Sz()), rCase.m_szScreen) << rCase.m_iIndex;
        EXPECT_EQ(GrabOptions().m_u2Resolution.m_uX, rCase.m_uWidth) << rCase.m_iIndex;
        EXPECT_EQ(GrabOptions().m_u2Resolution.m_uY, rCase.m_uHeight) << rCase.m_iIndex;
        EXPECT_TRUE(g_bGraphicsGsNeedsRestartToApply);
    }
}
} // namespace
