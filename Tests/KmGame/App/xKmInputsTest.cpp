// The game's key actions, the key and pad names that replace the tags of
// texts (from cooked input texts in a test resource root), and the input
// services: strike directions, reserved keys, reading times, rich presence.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestLocalText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The edition and the twelve actions' keys as a test leaves them.
class xCKmInputsState
{
public:
    // Takes its copies on construction. As a member of the fixture it is built before SetUp and
    // destroyed after TearDown, so it also undoes the edition that TearDown sets.
    xCKmInputsState() : m_sSku(g_sKmSku)
    {
        // Three values are kept for each action, in the order SetKeys takes them: key, alternative
        // key, pad button.
        for (unsigned i = 0; i < xSKmKeyActions::eCount; ++i)
            for (unsigned v = 0; v < 3; ++v)
                m_aKeys[i][v] = g_aKeyActions[i].GetValue(v).GetKey();
    }
    ~xCKmInputsState()
    {
        g_sKmSku = m_sSku;
        for (unsigned i = 0; i < xSKmKeyActions::eCount; ++i)
            g_aKeyActions[i].SetKeys(m_aKeys[i][0], m_aKeys[i][1], m_aKeys[i][2]);
    }

private:
    xCTString<char> m_sSku;
    unsigned m_aKeys[xSKmKeyActions::eCount][3];
};

// "Textes" with the generic key and pad texts, in English.
class xCKmInputTextsTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // The base goes first because it prepares the folder that the paths and the archive root
        // below are built on.
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // A language kind outlives the test that added it, so it is added just once and later
        // tests find it there.
        if (!xLocal::IsKindExisting("MNU"_xs))
            xLocal::AddKind("MNU"_xs, xSLanguage::eEnglish);
        // English matches the ".EN" files that WriteText produces.
        xLocal::ChangeKindCurrentLanguage("MNU"_xs, xSLanguage::eEnglish);
        // The source files and the cooked ones have separate folders, and both must exist before
        // WriteText puts files in them.
        std::filesystem::create_directories(Path("Textes"));
        std::filesystem::create_directories(Path("_Cooking/Textes"));
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        // All three texts are initialised, whatever the edition; which of them get loaded is
        // decided later, in Load. The casts give the list one common element type.
        for (xIGlobalResourceRef* pText : {static_cast<xIGlobalResourceRef*>(&g_rrKmInputPadText),
                                           static_cast<xIGlobalResourceRef*>(&g_rrKmInputKeysText),
                                           static_cast<xIGlobalResourceRef*>(&g_rrKmInputKeysAndroidText)})
            pText->Initialize();
    }
    void TearDown() override
    {
        // Unloads under the edition the test left, then once more as "Android". The edition
        // decides which key text is in use, so the two passes cover both of them.
        xKmUnloadInputLocalization();
        g_sKmSku = "Android"_xs;
        xKmUnloadInputLocalization();
        // The library is emptied and the pending resources are flushed while the archives are
        // still up. The base comes last, as the reverse of SetUp.
        g_oLocalTextLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }

    // One cooked text: identifiers and their English sentences.
    void WriteText(char const* name, std::vector<std::pair<char const*, char const*>> const& rows)
    {
        // This source file only has to exist. The sentences are read from the cooked files written
        // next.
        MakeFile(std::string("Textes/") + name, "sheet");
        // For "Inputs~MNU.xls" this is "_Cooking/Textes/Inputs~MNU.xls.LocalText.gen", which holds
        // the identifiers. The ".EN" and ".RAW" files beside it hold the sentences in the same row
        // order, so an identifier and its sentence share an index.
        std::string const sCooked = Path(std::string("_Cooking/Textes/") + name + ".LocalText.gen");
        WriteSentences(sCooked, rows, true);
        WriteSentences(sCooked + ".EN", rows, false);
        WriteSentences(sCooked + ".RAW", rows, false);
    }
    // Scans the root and loads the edition's texts.
    void Load()
    {
        // The scan finds what is on disk at this moment, so the WriteText calls must come before
        // Load. The edition must be set by then as well, since it selects the key text.
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
        xKmLoadInputLocalization();
    }

    // A reference to the engine's one archive manager, not a manager of the fixture's own, because
    // the global texts are loaded through it.
    xCArchiveManager& m_oArchives = g_oArchiveManager;
    xCKmInputsState m_oState;

private:
    static void WriteSentences(std::string const& path, std::vector<std::pair<char const*, char const*>> const& rows,
                               bool ids)
    {
        xCTVector<xCTString<char>> vTexts;
        // The same rows serve both kinds of file: ids chooses the identifiers, otherwise the
        // sentences are taken.
        for (auto const& rRow : rows)
            vTexts.AddCopy(xCTString<char>(ids ? rRow.first : rRow.second));
        xCBinarySaver oSaver;
        // A failed ASSERT_ leaves this helper only. The test is marked as failed but goes on.
        ASSERT_TRUE(oSaver.Open(xCTStr<char>(path.c_str())));
        ASSERT_TRUE(xCLocalText::SerializeSentences(oSaver, vTexts));
        // Closed here so that the file is complete before Load reads it.
        oSaver.Close();
    }
};

// The replacement works in place, so it gets a string of its own and the caller's literal stays as
// it was.
std::string Replaced(char const* text)
{
    xCTString<char> sText(text);
    xKmReplaceAnyTag(sText);
    return sText.Sz();
}
} // namespace

TEST(xKmKeyActionsTest, TwelveNamedActionsOfTheGamesCategory)
{
    // The names stand in the order of the enumeration, since the loop uses one index for both.
    char const* const aszNames[] = {"Action",      "Light",    "Journal", "Menu validate", "Menu cancel", "PauseButton",
                                    "PauseEsc",    "Move up",  "Move down", "Move left",   "Move right",  "Run"};
    for (unsigned i = 0; i < xSKmKeyActions::eCount; ++i)
    {
        xCInputKeyAction& rAction = xKmGetKeyAction(xSKmKeyActions::EType(i));
        // Compares addresses: the getter must hand out the global action itself and not a copy, or
        // keys set through one would not show in the other.
        EXPECT_EQ(&rAction, &g_aKeyActions[i]);
        EXPECT_STREQ(rAction.GetName().Sz(), aszNames[i]);
        EXPECT_STREQ(rAction.GetCategory().Sz(), "Kestrel Moor");
    }
    xKmAddKeyActionsToModule();
    EXPECT_TRUE(g_aKeyActions[xSKmKeyActions::eRun].IsInModule());
    EXPECT_EQ(g_aKeyActions[xSKmKeyActions::eRun].GetPriority(), 100u);
    // The shut-down function takes out whatever is still added.
    _xInitTermKmKeyActions(false);
    for (xCInputKeyAction const& rAction : g_aKeyActions)
        EXPECT_FALSE(rAction.IsInModule());
}

TEST_F(xCKmInputTextsTest, AnActionBoundToAKeyAndAPadButtonNamesBoth)
{
    g_sKmSku = "Steam"_xs;
    WriteText("Inputs_Keys~MNU.xls", {{"KEY_E", "E key"}, {"KEY_Space", "Space"}});
    WriteText("Inputs~MNU.xls", {{"_Button0", "(A)"}});
    Load();
    // The key and the pad button are both bound, so both are named, with " / " between them. The 0
    // leaves the alternative key unset.
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(xSInputKey::KEY_E, 0, xSInputKey::KEY_PadButton0);
    EXPECT_EQ(Replaced("Press <action> now"), "Press E key / (A) now");
    // No first key: the alternative key; a pad button alone has no separator.
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(xSInputKey::KEY_None, xSInputKey::KEY_Space, 143);
    EXPECT_EQ(Replaced("<action>"), "Space");
    // In whichever of the three places it stands, 143 adds neither a name nor a separator, as this
    // call and the one before it show.
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(143, 143, xSInputKey::KEY_PadButton0);
    EXPECT_EQ(Replaced("<action>!"), "(A)!");
    // A button the pad text does not name takes the engine's label.
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(0, 0, xSInputKey::KEY_PadButton2);
    // The pad text holds "_Button0" alone, so button 2 falls back to the label of its index.
    EXPECT_EQ(Replaced("<action>"), xSInputPadButton::GetLabel(2));
    // Every occurrence, and the other tags in their turn.
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(xSInputKey::KEY_E, 0, 0);
    g_aKeyActions[xSKmKeyActions::eRun].SetKeys(xSInputKey::KEY_Space, 0, 0);
    // The colour and the two movement tags are replaced by nothing, which is why the text ends
    // right after "Space".
    EXPECT_EQ(Replaced("<action>,<action>,<run><color><move_player><move_camera>"), "E key,E key,Space");
}

// Pieces shorter than, as long as and longer than their tag, in texts that
// own their characters or share a constant one, with more places than the
// replacement keeps on its stack: the same text as a plain replacement.
TEST_F(xCKmInputTextsTest, ReplacementsOfEveryLengthGiveThePlainResult)
{
    g_sKmSku = "Steam"_xs;
    WriteText("Inputs_Keys~MNU.xls", {{"KEY_E", "E key"}, {"KEY_Space", "Space"}});
    // The lengths are chosen on purpose: "E key" has 5 characters for the 8 of its tag, "Space"
    // has 5 for 5, and this sentence has 21 for the 7 of "<match>".
    WriteText("Inputs~MNU.xls", {{"_Button0", "the lower face button"}});
    Load();
    g_aKeyActions[xSKmKeyActions::eAction].SetKeys(xSInputKey::KEY_E, 0, 0);
    g_aKeyActions[xSKmKeyActions::eRun].SetKeys(xSInputKey::KEY_Space, 0, 0);
    // The tag of the light action is "<match>".
    g_aKeyActions[xSKmKeyActions::eLight].SetKeys(0, 0, xSInputKey::KEY_PadButton0);
    // The expected result, built the simple way: one tag after another in a fixed order, each
    // search going on behind the piece just inserted so that the piece itself is not searched
    // again for that tag.
    auto const Plain = [](std::string text) {
        for (auto const& rPair : {std::pair<char const*, char const*>{"<action>", "E key"},
                                  {"<match>", "the lower face button"}, {"<run>", "Space"}, {"<color>", ""}})
            for (std::string::size_type u = text.find(rPair.first); u != std::string::npos;
                 u = text.find(rPair.first, u + std::strlen(rPair.second)))
                text.replace(u, std::strlen(rPair.first), rPair.second);
        return text;
    };
    std::string sMany;
    // Of the 40 rounds, the 14 whose index divides by 3 add "<action><color>" and the other 26 add
    // "<match>.", so one text mixes growing, shrinking and vanishing pieces.
    for (unsigned i = 0; i < 40; ++i)
        sMany += i % 3 ? "<match>." : "<action><color>";
    // In "<action<action>>" only the inner tag is complete, so the result is "<actionE key>".
    char const* const aszTexts[] = {
        "<action>", "<match>", "<run>", "a<action>b<match>c<run>d", "<match><match><match>", "<color><color>",
        "<color>x<color>", "<action<action>>", "no tag <", sMany.c_str(),
    };
    for (char const* szText : aszTexts)
    {
        EXPECT_EQ(Replaced(szText), Plain(szText)) << szText;
        // A constant text is shared until its first change.
        xCTString<char> sShared(xCTStr<char>(szText, unsigned(std::strlen(szText)), true, true));
        // Makes sure the text really is a shared constant; otherwise the lines below would repeat
        // the case of an owned text. An empty text is let through.
        ASSERT_TRUE(sShared.IsConst() || !*szText);
        xKmReplaceAnyTag(sShared);
        EXPECT_EQ(std::string(sShared.Sz()), Plain(szText)) << szText;
        // The length is checked apart from the characters, because the comparison above stops at
        // the terminating zero and would miss a wrong stored length.
        EXPECT_EQ(sShared.GetLength(), Plain(szText).size());
    }
    // A tag that a removal joins is replaced when its turn comes later, and
    // stays when its turn has passed.
    EXPECT_EQ(Replaced("<col<move_player>or>!"), "!");
    // Colour has its turn after action. Removing it here leaves "<action>" too late to be
    // replaced, whereas in the line above "<move_player>" goes before colour, so the joined
    // "<color>" still vanishes.
    EXPECT_EQ(Replaced("<acti<color>on>"), "<action>");
    // A piece with a "<" of its own (a key the text does not name) is kept as it is.
    g_aKeyActions[xSKmKeyActions::eJournal].SetKeys(xSInputKey::KEY_J, 0, 0);
    EXPECT_EQ(Replaced("<journal>-<run><color>"), "<input local sentence id not found>-Space");
}

TEST_F(xCKmInputTextsTest, MissingSentencesAndTextsShowTheirPlaceholders)
{
    g_sKmSku = "Steam"_xs;
    WriteText("Inputs_Keys~MNU.xls", {{"KEY_E", "E key"}});
    WriteText("Inputs~MNU.xls", {{"_Button0", "(A)"}});
    Load();
    // Starts as true so that the false expected below must have been written by the call.
    bool bFound = true;
    EXPECT_EQ(std::string(xKmGetInputPadLocalSentence("_Nope"_xs, &bFound).Sz()), "<input local sentence id not found>");
    EXPECT_FALSE(bFound);
    // The key text is loaded but has no row for this key, which gives the same placeholder as an
    // unknown pad identifier.
    EXPECT_EQ(std::string(xKmGetInputKeyLocalSentence(xSInputKey::KEY_J).Sz()), "<input local sentence id not found>");
    // The second argument is optional, and null is accepted.
    EXPECT_EQ(std::string(xKmGetInputPadLocalSentence("_Button0"_xs, nullptr).Sz()), "(A)");
    // After unloading, an identifier that was found a moment ago gives a different placeholder, so
    // a missing text can be told from a missing sentence.
    xKmUnloadInputLocalization();
    EXPECT_EQ(std::string(xKmGetInputPadLocalSentence("_Button0"_xs, &bFound).Sz()), "<no loaded input localization>");
    EXPECT_FALSE(bFound);
}

TEST_F(xCKmInputTextsTest, TouchEditionsWithoutKeysLoseTheTagAndUseTheirOwnKeyText)
{
    g_sKmSku = "Android"_xs;
    WriteText("Inputs_Keys_Android~MNU.xls", {{"KEY_PhoneBack", "Back"}});
    WriteText("Inputs~MNU.xls", {{"_Button0", "(A)"}});
    Load();
    // Only the key text of this edition may be loaded; the other must still be null.
    EXPECT_NE(g_rrKmInputKeysAndroidText.Get(), nullptr);
    EXPECT_EQ(g_rrKmInputKeysText.Get(), nullptr);
    for (xSKmKeyActions::EType eAction : {xSKmKeyActions::eAction, xSKmKeyActions::eLight, xSKmKeyActions::eJournal})
        g_aKeyActions[eAction].SetKeys(0, 0, 0);
    // The tags vanish but the spaces around them stay, hence the two spaces after "Tap".
    EXPECT_EQ(Replaced("Tap <action> or <match>."), "Tap  or .");
    g_aKeyActions[xSKmKeyActions::eMenuCancel].SetKeys(xSInputKey::KEY_PhoneBack, 0, 0);
    EXPECT_EQ(Replaced("<menu_cancel>"), "Back");
}

TEST_F(xCKmInputTextsTest, ReadPrevNextNamesTheStickOnlyWithAPad)
{
    // No key text is written here, so whatever the tag gave would have to come from the pad.
    g_sKmSku = "Steam"_xs;
    WriteText("Inputs~MNU.xls", {{"_Button0", "(A)"}});
    Load();
    // The host's input module has no keyboard; without a pad nothing is left.
    ASSERT_FALSE(xCInputModule::HasPad());
    // The brackets make it visible that the tag leaves nothing behind, not even a space.
    EXPECT_EQ(Replaced("[<read_prev_next>]"), "[]");
}

namespace
{
// The least a pad driver can be: it reports each update as successful and leaves the state
// untouched, which is enough for the module to count a pad as present.
class xCReadPadDriver : public xIInputPadDriver
{
public:
    xCReadPadDriver() : xIInputPadDriver(0) {}
    bool UpdateState(xCInputPadState&) override { return true; }
};
// Ignores the drivers passed in and returns a new one, whose deletion is left to the caller.
xIInputPadDriver* CreateReadPad(xIInputPadDriver* const*, unsigned) { return new xCReadPadDriver(); }
} // namespace

TEST_F(xCKmInputTextsTest, ReadPrevNextNamesTheLeftStickOfAPad)
{
    g_sKmSku = "Steam"_xs;
    WriteText("Inputs~MNU.xls", {{"_Button0", "(A)"}});
    Load();
    // The order matters: the module is initialised, the creator is registered, and the refresh
    // then uses that creator to make the pad.
    g_oInputModule.InitializeModule();
    ASSERT_TRUE(xIInputPadDriver::RegisterPadCreator(&CreateReadPad));
    g_oInputModule.RefreshPadDriver();
    ASSERT_TRUE(xCInputModule::HasPad());
    // The pad text has no "_LeftStick": the default name.
    EXPECT_EQ(Replaced("<read_prev_next>"), "Left stick");
    // The module and the creator list are global. Both are cleared so that tests which expect no
    // pad still find none.
    g_oInputModule.TerminateModule();
    xIInputPadDriver::_UnregisterAllPadCreators();
    EXPECT_FALSE(xCInputModule::HasPad());
}

TEST(xKmTagsTest, TagDetectionAndThePlayerName)
{
    // Only a complete tag in its exact case counts, so a lone "<" and "<Action>" do not.
    struct xSCase
    {
        char const* m_szText;
        bool m_bHasTag;
    } const aCases[] = {
        {"a < b", false}, {"no tag", false}, {"<playername>", true}, {"x<color>", true}, {"<Action>", false},
        {"<read_prev_next>", true},
    };
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(xKmHasAnyTag(xCTStr<char>(rCase.m_szText)), rCase.m_bHasTag) << rCase.m_szText;
    // The player's name counts as a tag for the detection, yet this replacement leaves it in the
    // text.
    EXPECT_EQ(Replaced("Hello <playername>"), "Hello <playername>");
}

TEST(xKmInputSymbolsTest, ArrowKeysAreSymbolsOfTheGamesFonts)
{
    // U+0250 is C9 90, U+0275 is C9 B5.
    EXPECT_EQ(std::string(_xKmGetInputSymbolText(xSKmInputSymbolCodepoint::eFirst).Sz()), "\xC9\x90");
    EXPECT_EQ(std::string(_xKmGetInputSymbolText(xSKmInputSymbolCodepoint::eLast).Sz()), "\xC9\xB5");
    // One past the last symbol gives an empty text and not the next character.
    EXPECT_TRUE(_xKmGetInputSymbolText(xSKmInputSymbolCodepoint::EType(0x276)).IsEmpty());
    // This test loads no input text, so the arrows must be answered with symbols. In UTF-8, C9 B1
    // is U+0271 and C9 B4 is U+0274, both inside the range checked above.
    EXPECT_EQ(std::string(xKmGetInputKeyLocalSentence(xSInputKey::KEY_Up).Sz()), "\xC9\xB1");
    EXPECT_EQ(std::string(xKmGetInputKeyLocalSentence(xSInputKey::KEY_Right).Sz()), "\xC9\xB4");
}

TEST(xKmInputServicesTest, ReservedKeysButtonsAndReadingTimes)
{
    EXPECT_TRUE(xKmIsReservedKey(73));
    EXPECT_TRUE(xKmIsReservedKey(82));
    EXPECT_FALSE(xKmIsReservedKey(74));
    // The range runs past the reserved buttons on both sides. Of its 24 values 9 are reserved: 103
    // and the eight from 106 to 113.
    for (unsigned uKey = 94; uKey <= 117; ++uKey)
    {
        bool const bReserved = uKey == 103 || (uKey >= 106 && uKey <= 113);
        EXPECT_EQ(xKmIsReservedButton(uKey), bReserved) << uKey;
    }
    // Twenty characters give 2.5 with a second argument of 1 and half of that with 0, so an
    // argument of 0 still leaves time to read.
    xCTStr<char> const sTwenty = "12345678901234567890"_xs;
    EXPECT_FLOAT_EQ(xKmGetTextReadDuration(sTwenty, 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(xKmGetTextReadDuration(sTwenty, 0.0f), 1.25f);
}

TEST(xKmInputServicesTest, TheStickStrikesOncePerPush)
{
    // A reference to the module's own pad state: what the lambda writes there is what the service
    // reads. The position is saved and put back at the end.
    xCInputPadState& rPad = xCInputModule::GrabFirstPadState();
    xCVec2 const vSaved = rPad.m_oLeftStick.m_vPosition;
    // Each call plays one frame: it places the stick, asks with a threshold of 0.5 and returns the
    // horizontal part of the strike.
    auto const Strike = [&rPad](float x) {
        rPad.m_oLeftStick.m_vPosition = xCVec2(x, 0.0f);
        return xKmGetPadStrikeDirection(0.5f).m_fX;
    };
    // The service remembers a push between calls, so the stick is centred first to start from
    // rest, whatever ran before.
    Strike(0.0f);
    // Pushed for several frames: once, as a unit direction.
    EXPECT_FLOAT_EQ(Strike(0.7f), 1.0f);
    EXPECT_FLOAT_EQ(Strike(0.7f), 0.0f);
    EXPECT_FLOAT_EQ(Strike(0.7f), 0.0f);
    // Back to 0.3 is not back within 0.2: no new strike.
    EXPECT_FLOAT_EQ(Strike(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(Strike(0.7f), 0.0f);
    // Back to 0.1 rearms it.
    EXPECT_FLOAT_EQ(Strike(0.1f), 0.0f);
    // The sign of the push is kept, while its strength of 0.7 becomes a full 1.
    EXPECT_FLOAT_EQ(Strike(-0.7f), -1.0f);
    // Centred once more, so that no push stays remembered for later callers.
    Strike(0.0f);
    rPad.m_oLeftStick.m_vPosition = vSaved;
}

TEST(xKmInputServicesTest, RichPresenceStackKeepsTenAndRefusesTheRest)
{
    // The stack is a global, so it is copied, replaced by an empty one for the test, and restored
    // at the end.
    xSKmRichPresenceStack const oSaved = g_vRichPresenceStack;
    g_vRichPresenceStack = xSKmRichPresenceStack();
    for (unsigned i = 0; i < 10; ++i)
        xKmPushRichPresenceString(xEKmRichPresence::PlayGame);
    {
        // The capture has a block of its own, so the single line it counts can only come from the
        // refused push.
        xCLogCapture oLog;
        xKmPushRichPresenceString(xEKmRichPresence::PauseMenu);
        EXPECT_EQ(oLog.GetLines().size(), 1u);
    }
    EXPECT_EQ(g_vRichPresenceStack.m_uCount, 10u);
    // The refused entry had another value than the ten before it, so finding the old value here
    // shows that the last place was not overwritten.
    EXPECT_EQ(g_vRichPresenceStack.m_aiEntries[9], int(xEKmRichPresence::PlayGame));
    for (unsigned i = 0; i < 10; ++i)
        xKmPopRichPresenceString();
    {
        xCLogCapture oLog;
        // Taking from an empty stack logs one line and leaves the count at 0.
        xKmPopRichPresenceString();
        EXPECT_EQ(oLog.GetLines().size(), 1u);
    }
    EXPECT_EQ(g_vRichPresenceStack.m_uCount, 0u);
    g_vRichPresenceStack = oSaved;
}
