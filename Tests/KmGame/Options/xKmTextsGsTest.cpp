// The texts screen: the language lists are editable only from the options
// screen (the text list never on Steam), a text-language change relabels both
// lists at once, a voice change restarts the menu music around it, and a
// label that names no language changes nothing.
#include "Common/Audio/xAudioModule.h"
#include "Common/Audio/xNullAudioModule.h"
#include "Game/Options/xKmOptionsGs.h"
#include "Game/Options/xKmTextsGs.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Tests/KmGame/Options/xKmOptionsTestSupport.h"

namespace
{
// Each test opens the texts screen on the game's real state stack, over a plain state or an
// options screen, and then calls the handlers of its lists and check box directly. What a handler
// did is read back from the game options, the null audio module, the "MNU" text language and this
// vector. The music hooks are captureless lambdas that cannot reach the fixture, so they log here,
// in order of call. The edition and the state underneath must be settled before the screen opens.
std::vector<std::string> g_vMusic;

class xCKmTextsGsTest : public xCKmOptionsTest
{
protected:
    void SetUp() override
    {
        // The base comes first: it resets the options to their defaults and the edition to
        // "Android", which would overwrite the values set further down.
        xCKmOptionsTest::SetUp();
        std::vector<xSKmOptionsTestElement> const vElements = {
            {"LANG_LABEL", xEKmTestElement::eLabel},   {"TEXT_LABEL", xEKmTestElement::eLabel},
            {"TEXT_LANG", xEKmTestElement::eChoice},   {"VOICE_LABEL", xEKmTestElement::eLabel},
            {"VOICE_LANG", xEKmTestElement::eChoice},  {"SUBTITLES", xEKmTestElement::eCheckBox},
            {"BACK", xEKmTestElement::eButton}};
        // The same elements go under both paths, so the tests hold whichever of the two layouts
        // the screen loads.
        WriteScreen("Hud/ScTexts.level.xt", vElements);
        WriteScreen("Hud/ScTextsTablet.level.xt", vElements);
        WriteScreen("Hud/ScOptions.level.xt", {{"TEXTS", xEKmTestElement::eButton}});
        WriteScreen("Hud/ScOptionsTablet.level.xt", {{"TEXTS", xEKmTestElement::eButton}});
        // Row n of each language belongs to identifier n: "FR" reads "French" in EN and
        // "Fran\xc3\xa7" "ais" in FR. That literal is split because the "a" after \xa7 is a
        // hexadecimal digit and would be taken into the escape.
        WriteText("Langs~MNU.xls", {"EN", "FR"}, {{"EN", {"English", "French"}}, {"FR", {"Anglais", "Fran\xc3\xa7" "ais"}}});
        StartResources();
        // The module pointer is global while m_oAudio dies with the fixture, so the old pointer is
        // kept and TearDown puts it back.
        m_pOldAudio = *xIAudioModule::_GrabPointer();
        *xIAudioModule::_GrabPointer() = &m_oAudio;
        m_oAudio.GrabLanguages().Clear();
        m_oAudio.GrabLanguages().AddCopy(xSLanguage::eEnglish);
        m_oAudio.GrabLanguages().AddCopy(xSLanguage::eFrench);
        // Text, subtitles and voice all start in English, the choice at index 0, so one step
        // forward lands on French.
        GrabOptions().m_eMenuTextLanguage = GrabOptions().m_eSubtitlesLanguage = xSLanguage::eEnglish;
        GrabOptions().m_eVoiceLanguage = xSLanguage::eEnglish;
        g_vMusic.clear();
        g_pfKmStopMainMenuMusic = []() { g_vMusic.push_back("stop"); };
        g_pfKmStartMainMenuMusic = []() { g_vMusic.push_back("start"); };
    }
    void TearDown() override
    {
        // The screens leave first, so none of them outlives the hooks, the audio module or the
        // desktop it was opened with.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        g_pfKmStopMainMenuMusic = g_pfKmStartMainMenuMusic = nullptr;
        *xIAudioModule::_GrabPointer() = m_pOldAudio;
        xCKmOptionsTest::TearDown();
    }
    static std::vector<std::string> Choices(xC2dMultiChoiceClass const& list)
    {
        // Copies the labels in list order, so that a comparison checks both the wording and the
        // order.
        std::vector<std::string> vChoices;
        for (unsigned i = 0; i < list.m_vsChoices.GetCount(); ++i)
            vChoices.push_back(list.m_vsChoices[i].Sz());
        return vChoices;
    }
    // Whether the player can reach the list: enabled value and arrows at full opacity.
    static bool LooksEditable(xC2dMultiChoiceClass const& list)
    {
        // One disabled or dimmed part is enough for false: with both arrows at 1.0 and the value
        // at 0.5 the list does not look editable.
        bool bAll = true;
        for (xC2dElementDesc const* pPart : {list.m_pPrev, list.m_pNext, list.m_pValue})
        {
            xCUIWindow const* const pWindow = pPart->GetWindow();
            bAll = bAll && pWindow->IsEnabled() && pWindow->GetAlphaWhenVisible() == 1.0f;
        }
        return bAll;
    }
    // The parent is a real options screen, which makes the lists editable; Open without a parent
    // pushes a plain state instead.
    xCKmTextsGs* OpenFromOptions() { return Open<xCKmTextsGs>(new xCKmOptionsGs()); }

    xCNullAudioModule m_oAudio;
    xIAudioModule* m_pOldAudio = nullptr;
};

TEST_F(xCKmTextsGsTest, FromThePauseMenuBothListsAreGreyedAndSubtitlesStillChange)
{
    // No parent is given, so a plain state stands in for the pause menu: anything but the options
    // screen locks the lists.
    xCKmTextsGs* const pScreen = Open<xCKmTextsGs>();
    xC2dMultiChoiceClass* const pText = ElementClass<xC2dMultiChoiceClass>(*pScreen, "TEXT_LANG");
    xC2dMultiChoiceClass* const pVoice = ElementClass<xC2dMultiChoiceClass>(*pScreen, "VOICE_LANG");
    ASSERT_TRUE(pText && pVoice);
    EXPECT_TRUE(pScreen->AreLanguagesShown());
    EXPECT_FALSE(pScreen->IsTextLanguageEditable());
    EXPECT_FALSE(pScreen->IsVoiceLanguageEditable());
    for (xC2dMultiChoiceClass* pList : {pText, pVoice})
    {
        EXPECT_FALSE(LooksEditable(*pList));
        // An empty event means that no handler is bound, so a step of the list cannot reach the
        // options even if something triggers it.
        EXPECT_TRUE(pList->m_oOnValueChanged.IsEmpty());
        EXPECT_FALSE(pList->m_pPrev->GetWindow()->HasFlags(xCUIWindow::eFlagPadNavigable));
    }
    EXPECT_EQ(Choices(*pText), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(pText->GetCurrentChoiceIndex(), 0);
    EXPECT_FLOAT_EQ(Element(*pScreen, "TEXT_LABEL")->GetAlphaWhenVisible(), 0.5f);
    EXPECT_FLOAT_EQ(Element(*pScreen, "LANG_LABEL")->GetAlphaWhenVisible(), 1.0f);
    // A step of the greyed list changes no option.
    xC2dElementEvent oEvent;
    // The call goes straight to the list's handler, past the disabled windows, and so tests the
    // missing binding and not just the look.
    pText->OnNextClick(oEvent);
    EXPECT_EQ(GrabOptions().m_eMenuTextLanguage, xSLanguage::eEnglish);

    xC2dCheckboxClass* const pSubtitles = ElementClass<xC2dCheckboxClass>(*pScreen, "SUBTITLES");
    ASSERT_NE(pSubtitles, nullptr);
    bool const bBefore = GrabOptions().m_bSubtitles;
    EXPECT_EQ(pSubtitles->GetCurrentValue(), bBefore);
    // The part to click is the one that shows the current state: with subtitles on, OnCheckOn
    // turns them off. Branching on the old value keeps the test independent of the default.
    if (bBefore)
        pSubtitles->OnCheckOn(oEvent);
    else
        pSubtitles->OnCheckOff(oEvent);
    EXPECT_EQ(GrabOptions().m_bSubtitles, !bBefore);
    EXPECT_TRUE(GrabOptions().m_bModified);
}

TEST_F(xCKmTextsGsTest, ATextLanguageChangeAppliesAndRelabelsBothListsAtOnce)
{
    xCKmTextsGs* const pScreen = OpenFromOptions();
    xC2dMultiChoiceClass* const pText = ElementClass<xC2dMultiChoiceClass>(*pScreen, "TEXT_LANG");
    xC2dMultiChoiceClass* const pVoice = ElementClass<xC2dMultiChoiceClass>(*pScreen, "VOICE_LANG");
    ASSERT_TRUE(pText && pVoice);
    EXPECT_TRUE(LooksEditable(*pText));
    EXPECT_TRUE(LooksEditable(*pVoice));
    xC2dElementEvent oEvent;
    // No update runs between this step and the checks, so the options, the "MNU" language and both
    // lists must have changed within the call.
    pText->OnNextClick(oEvent);
    EXPECT_EQ(GrabOptions().m_eMenuTextLanguage, xSLanguage::eFrench);
    EXPECT_EQ(GrabOptions().m_eSubtitlesLanguage, xSLanguage::eFrench);
    EXPECT_EQ(xLocal::GetKindCurrentLanguage("MNU"_xs), xSLanguage::eFrench);
    EXPECT_TRUE(GrabOptions().m_bModified);
    std::vector<std::string> const vFrench = {"Anglais", "Fran\xc3\xa7" "ais"};
    EXPECT_EQ(Choices(*pText), vFrench);
    EXPECT_EQ(Choices(*pVoice), vFrench);
    EXPECT_EQ(std::string(pText->m_pValue->GetWindow()->GetTitle().Sz()), vFrench[1]);
    EXPECT_TRUE(g_vMusic.empty()) << "the text language leaves the music alone";

    // A label that names no language changes nothing.
    GrabOptions().m_bModified = false;
    // The handler goes by the label of the current choice, so entry 0 gets an unknown name, is
    // selected, and the handler is called by hand. The modified flag was cleared above to show any
    // write.
    pText->ChangeChoiceText(0, "Klingon"_xs);
    pText->SetCurrentChoiceIndex(0);
    pScreen->_TextLanguageChanged(*pText);
    EXPECT_EQ(GrabOptions().m_eMenuTextLanguage, xSLanguage::eFrench);
    EXPECT_FALSE(GrabOptions().m_bModified);
}

TEST_F(xCKmTextsGsTest, AVoiceChangeStopsAndRestartsTheMenuMusic)
{
    xCKmTextsGs* const pScreen = OpenFromOptions();
    xC2dMultiChoiceClass* const pVoice = ElementClass<xC2dMultiChoiceClass>(*pScreen, "VOICE_LANG");
    ASSERT_NE(pVoice, nullptr);
    // This hook replaces the fixture's to log the audio language at the moment of the stop, which
    // tells whether the stop came before the switch.
    g_pfKmStopMainMenuMusic = []() {
        g_vMusic.push_back(std::string("stop ") + xSLanguage::GetSymbol(xIAudioModule::GetInstance()->GetLanguage()).Sz());
    };
    xC2dElementEvent oEvent;
    pVoice->OnNextClick(oEvent);
    EXPECT_EQ(GrabOptions().m_eVoiceLanguage, xSLanguage::eFrench);
    EXPECT_EQ(m_oAudio.GetLanguage(), xSLanguage::eFrench);
    // An assertion, since the lines below index the vector and must not run on a shorter one.
    ASSERT_EQ(g_vMusic.size(), 2u);
    // Only French is ruled out: the fixture sets the voice option but not the module's own
    // starting language, so no exact symbol is expected.
    EXPECT_NE(g_vMusic[0], "stop FR") << "the music stops before the language changes";
    EXPECT_EQ(g_vMusic[1], "start");
    EXPECT_EQ(GrabOptions().m_eMenuTextLanguage, xSLanguage::eEnglish);
}

TEST_F(xCKmTextsGsTest, EditionsDecideWhatCanChange)
{
    // Steam: the text language never changes; the voice list takes its look from the text list.
    g_sKmSku = "Steam"_xs;
    xCKmTextsGs* pScreen = OpenFromOptions();
    EXPECT_FALSE(pScreen->IsTextLanguageEditable());
    EXPECT_TRUE(pScreen->IsVoiceLanguageEditable());
    xC2dMultiChoiceClass* const pVoice = ElementClass<xC2dMultiChoiceClass>(*pScreen, "VOICE_LANG");
    ASSERT_NE(pVoice, nullptr);
    EXPECT_FALSE(pVoice->m_oOnValueChanged.IsEmpty());
    // The voice list is bound and would react, yet it is greyed along with the text list; its
    // label below stays at full opacity.
    EXPECT_FALSE(LooksEditable(*pVoice));
    EXPECT_FLOAT_EQ(Element(*pScreen, "VOICE_LABEL")->GetAlphaWhenVisible(), 1.0f);
    // The first screen is popped before the edition changes, so the next one opens on an empty
    // stack.
    while (!m_oGame.GetStateStack().IsEmpty())
        m_oGame.GetStateStack().Pop(m_oTime);

    // Consoles: the language elements are hidden and not bound.
    g_sKmSku = "XOne"_xs;
    pScreen = OpenFromOptions();
    EXPECT_FALSE(pScreen->AreLanguagesShown());
    for (char const* szId : {"LANG_LABEL", "TEXT_LABEL", "TEXT_LANG", "VOICE_LABEL", "VOICE_LANG"})
        EXPECT_FALSE(Element(*pScreen, szId)->IsVisible()) << szId;
    // The hidden list was never filled, which shows that the screen skipped its setup as well as
    // its display.
    EXPECT_TRUE(ElementClass<xC2dMultiChoiceClass>(*pScreen, "TEXT_LANG")->m_vsChoices.IsEmpty());
}
} // namespace
