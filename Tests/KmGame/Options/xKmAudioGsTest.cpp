// The audio screen: the volume slider applied at once, and on Steam the
// output list by the drivers the sound library reports, rebuilt when they
// change, with the entry that names no driver storing nothing.
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Game/Options/xKmAudioGs.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Tests/KmGame/Options/xKmOptionsTestSupport.h"

#include <xHost/xHostFMod.h>

namespace
{
// Opens the audio screen over layouts written here, with a sound module started on the drivers
// that a test names. A change of drivers goes from the host through the module's update to the
// screen, which rebuilds its list; a choice goes the other way, from the list to the options and
// the module's current driver. When there are drivers, entry 0 is the default, so driver i stands
// at entry i + 1. Tests that look at drivers start the module before opening the screen and close
// the screen before stopping the module.
class xCKmAudioGsTest : public xCKmOptionsTest
{
protected:
    void SetUp() override
    {
        xCKmOptionsTest::SetUp();
        // The driver list belongs to the host and not to the fixture, so it is reset both before
        // and after a test.
        xHost::ResetFModHost();
        WriteScreen("Hud/ScAudio.level.xt", {{"OUTPUT_LABEL", xEKmTestElement::eLabel},
                                             {"OUTPUT", xEKmTestElement::eChoice},
                                             {"VOLUME", xEKmTestElement::eSlider},
                                             {"BACK", xEKmTestElement::eButton}});
        WriteScreen("Hud/ScAudioTablet.level.xt",
                    {{"OUTPUT", xEKmTestElement::eChoice}, {"VOLUME", xEKmTestElement::eSlider}});
        // Elements of other classes than the screen expects.
        WriteScreen("Hud/ScAudioPS4.level.xt",
                    {{"OUTPUT", xEKmTestElement::eButton}, {"VOLUME", xEKmTestElement::eCheckBox}});
        StartResources();
    }
    void TearDown() override
    {
        // Screens leave before the module stops, because an open one may still be subscribed to
        // the driver list.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        StopModule();
        xHost::ResetFModHost();
        xCKmOptionsTest::TearDown();
    }
    // A started sound module reporting the drivers.
    void StartModule(std::vector<char const*> const& drivers)
    {
        std::vector<xHost::xSFModDriver> vDrivers;
        for (char const* szName : drivers)
            vDrivers.push_back({szName, 0, FMOD_SPEAKERMODE_STEREO});
        // The drivers are set before the module initializes, so that it finds them at startup.
        xHost::SetFModDrivers(vDrivers);
        m_pModule = std::make_unique<xCFModModule>();
        xIEngineModule::xCConfigSignal oSignal;
        m_pModule->PreInitialize(m_oSettings, oSignal);
        m_pModule->InitializeModule();
    }
    // May be called twice: tests stop the module between cases and TearDown calls it again, when
    // the pointer is already null.
    void StopModule()
    {
        if (!m_pModule)
            return;
        m_pModule->TerminateModule();
        m_pModule.reset();
    }
    // Copies the entries into standard strings so that a whole list, its order included, is
    // compared in one check.
    static std::vector<std::string> Choices(xC2dMultiChoiceClass const& list)
    {
        std::vector<std::string> vChoices;
        for (unsigned i = 0; i < list.m_vsChoices.GetCount(); ++i)
            vChoices.push_back(list.m_vsChoices[i].Sz());
        return vChoices;
    }

    xCConfigFile m_oSettings;
    std::unique_ptr<xCFModModule> m_pModule;
};

TEST_F(xCKmAudioGsTest, TheOutputListFollowsTheDriversOnSteamOnly)
{
    g_sKmSku = "Steam"_xs;
    struct xSCase
    {
        std::vector<char const*> m_vDrivers;
        char const* m_szStored;
        std::vector<std::string> m_vChoices;
        int m_iSelected;
    };
    // The selected entry is the driver's place plus one: HDMI is the third of three drivers, at
    // index 2, and so stands at entry 3 behind "default". With no drivers the single entry is the
    // notice, and it is selected.
    xSCase const aCases[] = {
        {{}, "", {"none detected at startup"}, 0},
        {{"Speakers"}, "", {"default", "Speakers"}, 0},
        {{"Speakers", "USB Headset", "HDMI"}, "HDMI", {"default", "Speakers", "USB Headset", "HDMI"}, 3},
        // A stored output that is gone selects the default.
        {{"Speakers", "USB Headset", "HDMI"}, "Bluetooth", {"default", "Speakers", "USB Headset", "HDMI"}, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        StartModule(rCase.m_vDrivers);
        // Set before the screen opens, since the screen picks its selected entry from the stored
        // name as it builds the list.
        GrabOptions().m_sAudioOutput = xCTStr<char>(rCase.m_szStored);
        xCKmAudioGs* const pScreen = Open<xCKmAudioGs>();
        ASSERT_NE(pScreen->GetOutputList(), nullptr);
        EXPECT_EQ(Choices(*pScreen->GetOutputList()), rCase.m_vChoices) << rCase.m_szStored;
        EXPECT_EQ(pScreen->GetOutputList()->GetCurrentChoiceIndex(), rCase.m_iSelected) << rCase.m_szStored;
        EXPECT_TRUE(Element(*pScreen, "OUTPUT")->IsVisible());
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        EXPECT_TRUE(xCFModModule::GrabDriversListChangedCb().IsEmpty()) << "the subscription ends with the screen";
        StopModule();
    }
    // Elsewhere the output is hidden and not bound.
    g_sKmSku = "Android"_xs;
    // Drivers are present here, so the missing list comes from the edition and not from a lack of
    // outputs.
    StartModule({"Speakers", "USB Headset"});
    xCKmAudioGs* const pScreen = Open<xCKmAudioGs>();
    EXPECT_EQ(pScreen->GetOutputList(), nullptr);
    EXPECT_FALSE(Element(*pScreen, "OUTPUT")->IsVisible());
    EXPECT_TRUE(xCFModModule::GrabDriversListChangedCb().IsEmpty());
}

TEST_F(xCKmAudioGsTest, TheNoDriverEntryStoresNothingAndAChoiceIsAppliedAtOnce)
{
    g_sKmSku = "Steam"_xs;
    StartModule({});
    // A stored name that no present driver bears, so any write by the screen would show.
    GrabOptions().m_sAudioOutput = "Speakers"_xs;
    xCKmAudioGs* pScreen = Open<xCKmAudioGs>();
    xC2dMultiChoiceClass* pList = pScreen->GetOutputList();
    ASSERT_NE(pList, nullptr);
    xC2dElementEvent oEvent;
    // The list has one entry, so stepping on has no driver to reach, and the change handler below
    // is run on the notice entry.
    pList->OnNextClick(oEvent);
    pScreen->_OutputChanged(*pList);
    EXPECT_EQ(GrabOptions().m_sAudioOutput, "Speakers"_xs);
    // The unchanged flag also matters further down: it is still false when the second screen
    // opens, so the true seen there comes from the choice made.
    EXPECT_FALSE(GrabOptions().m_bModified);
    // The first screen is closed before its module goes, and pScreen and pList are then fetched
    // anew, as the old ones belong to the closed screen.
    while (!m_oGame.GetStateStack().IsEmpty())
        m_oGame.GetStateStack().Pop(m_oTime);
    StopModule();

    // Two drivers: choosing one selects it in the library and marks the options.
    StartModule({"Speakers", "USB Headset"});
    GrabOptions().m_sAudioOutput = xCTString<char>();
    pScreen = Open<xCKmAudioGs>();
    pList = pScreen->GetOutputList();
    ASSERT_NE(pList, nullptr);
    // Entry 2 is "USB Headset": less the default entry that makes driver 1, as the module reports
    // below.
    pList->SetCurrentChoiceIndex(2);
    pScreen->_OutputChanged(*pList);
    EXPECT_EQ(GrabOptions().m_sAudioOutput, "USB Headset"_xs);
    EXPECT_EQ(m_pModule->GetCurrentDriver(), 1);
    EXPECT_TRUE(GrabOptions().m_bModified);
    // The default entry stores an empty name.
    pList->SetCurrentChoiceIndex(0);
    pScreen->_OutputChanged(*pList);
    EXPECT_TRUE(GrabOptions().m_sAudioOutput.IsEmpty());
    // An empty stored name stands for the default, which the module resolves to driver 0.
    EXPECT_EQ(m_pModule->GetCurrentDriver(), 0);
}

TEST_F(xCKmAudioGsTest, ADriverListChangeWhileOpenRebuildsTheList)
{
    g_sKmSku = "Steam"_xs;
    StartModule({"Speakers"});
    xCKmAudioGs* const pScreen = Open<xCKmAudioGs>();
    ASSERT_NE(pScreen->GetOutputList(), nullptr);
    EXPECT_EQ(Choices(*pScreen->GetOutputList()), (std::vector<std::string>{"default", "Speakers"}));
    // A name of any bytes is shown as it comes.
    xHost::SetFModDrivers({{"Speakers", 0, FMOD_SPEAKERMODE_STEREO}, {"Kopfh\xc3\xb6rer %s %n", 0, FMOD_SPEAKERMODE_STEREO}});
    xSTime oTime;
    // Each update in this test is given a later total time than the one before, as in a running
    // game.
    oTime.m_fTotal = 1.0f;
    // The screen is not reopened or told directly: the module's update finds the new list and its
    // callback rebuilds the entries. The second name must come through with its "%s" and "%n"
    // untouched, so it may not be used as a format string.
    m_pModule->_UpdateModule(oTime);
    EXPECT_EQ(Choices(*pScreen->GetOutputList()),
              (std::vector<std::string>{"default", "Speakers", "Kopfh\xc3\xb6rer %s %n"}));
    // Every driver gone: the no-output entry.
    xHost::SetFModDrivers({});
    oTime.m_fTotal = 2.0f;
    m_pModule->_UpdateModule(oTime);
    // The notice differs from the one for a start without drivers, "none detected at startup",
    // because here the module had a driver and lost it.
    EXPECT_EQ(Choices(*pScreen->GetOutputList()), (std::vector<std::string>{"none detected"}));
}

TEST_F(xCKmAudioGsTest, TheSliderShowsAndSetsTheMasterVolume)
{
    // Set before the screen opens, since the slider takes its value from the options then.
    GrabOptions().m_fMasterVolume = 0.8f;
    xCKmAudioGs* const pScreen = Open<xCKmAudioGs>();
    xC2dSliderClass* const pSlider = ElementClass<xC2dSliderClass>(*pScreen, "VOLUME");
    ASSERT_NE(pSlider, nullptr);
    EXPECT_FLOAT_EQ(pSlider->GetCurrentValue(), 0.8f);
    // The click lies at 0.3 of the zone's width and half its height. The expected volume is that
    // same 0.3, so the slider runs from 0 to 1 across the zone.
    xC2dElementEvent oEvent(pSlider->m_pMouseZone, 0.3f, 0.5f);
    pSlider->OnCursorBackClick(oEvent);
    EXPECT_FLOAT_EQ(GrabOptions().m_fMasterVolume, 0.3f);
    EXPECT_TRUE(GrabOptions().m_bModified);
    // The knob stands at 0.3 of the bar.
    xCUIWindow const* const pBar = pSlider->m_pCursorBack->GetWindow();
    xCUIWindow const* const pKnob = pSlider->m_pCursor->GetWindow();
    ASSERT_TRUE(pBar && pKnob);
    // Window positions are whole pixels, hence the tolerance of one: on a bar 200 wide, 59 to 61
    // would pass for the exact 60.
    EXPECT_NEAR(float(pKnob->GetPosition().m_iX), 0.3f * float(pBar->GetWidth()), 1.0f);
}
TEST_F(xCKmAudioGsTest, AnElementOfAnotherClassIsLeftAlone)
{
    // This edition opens the layout in which VOLUME is a check box and OUTPUT a button.
    g_sKmSku = "Ps4"_xs;
    GrabOptions().m_fMasterVolume = 0.6f;
    xCKmAudioGs* const pScreen = Open<xCKmAudioGs>();
    xC2dCheckboxClass* const pBox = ElementClass<xC2dCheckboxClass>(*pScreen, "VOLUME");
    ASSERT_NE(pBox, nullptr);
    // The screen must look at an element's class before binding it; an empty callback shows that
    // it left this one unbound.
    EXPECT_TRUE(pBox->m_oOnValueChanged.IsEmpty());
    xC2dElementEvent oEvent;
    // Works the box as a player would, to show that the volume stays at 0.6 and the options stay
    // unmarked.
    pBox->OnCheckOff(oEvent);
    EXPECT_FLOAT_EQ(GrabOptions().m_fMasterVolume, 0.6f);
    EXPECT_FALSE(GrabOptions().m_bModified);
    EXPECT_EQ(pScreen->GetOutputList(), nullptr);
}
} // namespace
