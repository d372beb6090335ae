// The collection on the game's stack over the menus' test desktop, with
// collectible sets of a test class behind the collection's faces: found and
// unfound sets, paging a set of 13 texts over 12 slots, opening one set
// directly, the touch pause that hides the main story, and a level that is
// not there.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUILabel.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/Panels/xKmCollectionFaces.h"
#include "Game/Panels/xKmCollectionGs.h"
#include "Game/Panels/xKmCollectionTextsGs.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Game/Panels/xKmPanelsStates.h"
#include "Game/Panels/xKmSlaGs.h"
#include "Common/UI/Layouts/x2dElementEvent.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/App/xKmInputs.h"
#include "Game/Saves/xKmProfile.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// A collectible level is saved to disk as text, loaded back by the collection screen and explored
// through the state stack. The test sets keep only their name in that file and rebuild their
// entries from it when they register, while two tests save the game's own collectible classes
// instead. Which entries count as found comes from the global profile, which the tests fill before
// they open the collection. The order is therefore fixed: write the level, start the resources,
// fill the profile, open, then update the stack to let fades and state changes run.
class xCTestCollectionEntry : public xIKmCollectionEntry
{
public:
    xCTStr<char> GetCollectionEntryId() const override { return m_sId; }
    xCLocalSentence const& GetCollectionTitle() const override { return m_oTitle; }
    xCLocalSentence const& GetCollectionNotFoundHint() const override { return m_oHint; }
    xCLocalSentence const& GetCollectionText() const override { return m_oText; }
    xCTString<char> m_sId;
    xCLocalSentence m_oTitle, m_oHint, m_oText;
};

// A set of numbered entries "E0", "E1"...; a journal that stays up until hidden.
class xCTestCollectibleGo : public xCGameObject, public xIKmCollectionSet
{
    // The class must be known to reflection, because the screen creates the sets from a saved
    // level and not from the objects a test made.
    xMETA_CLASS(xCTestCollectibleGo, xCGameObject, 0x5A7E9801u);

public:
    // No field is declared here, so the entries, the layout and the journal flag are not saved;
    // OnGameRegister derives them again.
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
    // What each set holds comes from its name: the stored form is the object's alone.
    void OnGameRegister() override
    {
        xCGameObject::OnGameRegister();
        // A std::string must not be built from a null pointer, so an unnamed object gets an empty
        // name and ends up with no entries.
        std::string const sName(GetGoName().Sz() ? GetGoName().Sz() : "");
        m_bJournal = sName == "CL_MainStory";
        if (sName == "CL_Letters")
            m_rrLayout = xCResourceRef("Levels"_xs, "Hud/TestRead.level.xt"_xs, nullptr);
        // Thirteen is one more than the twelve slots of the texts layout, the smallest count that
        // needs a second page. A set of any other name stays empty.
        unsigned const uCount = m_bJournal ? 3u : sName == "CL_Letters" ? 13u : 0u;
        // The vector gets its full size before anything is handed out, since GetCollectionEntry
        // returns pointers into it that a later resize could invalidate.
        m_vEntries.resize(uCount);
        for (unsigned i = 0; i < uCount; ++i)
            m_vEntries[i].m_sId = xCTStr<char>(("E" + std::to_string(i)).c_str());
    }
    xCTStr<char> GetCollectibleName() const override { return GetGoName(); }
    xCTResourcePtr<xCTexture> GetCollectionIcon() const override { return xCTResourcePtr<xCTexture>(); }
    unsigned GetCollectionEntryCount() const override { return unsigned(m_vEntries.size()); }
    xIKmCollectionEntry* GetCollectionEntry(unsigned index) const override
    {
        // An index past the end gives null. The cast is needed because the interface asks for a
        // mutable entry from a const method.
        return index < m_vEntries.size() ? const_cast<xCTestCollectionEntry*>(&m_vEntries[index]) : nullptr;
    }
    xCResourceRef const& GetReadingLayout() const override { return m_rrLayout; }
    bool HasJournal() const override { return m_bJournal; }
    // Counted and not just flagged, so that a test can require exactly one load.
    void LoadStateFromGlobalProfile() override { ++m_iProfileLoads; }
    void ShowJournal() override { m_bJournalUp = true; }
    void HideJournal() override { m_bJournalUp = false; }
    bool IsJournalVisible() const override { return m_bJournalUp; }
    // There is no fade here: the alpha falls from 1 to 0 as soon as the journal is hidden. The
    // test with the real journal covers the gradual case.
    float GetJournalWindowAlpha() const override { return m_bJournalUp ? 1.0f : 0.0f; }

    bool m_bJournal = false;
    bool m_bJournalUp = false;
    int m_iProfileLoads = 0;
    xCResourceRef m_rrLayout;
    std::vector<xCTestCollectionEntry> m_vEntries;
};

namespace
{
// The pause menu as the collection tells it: by its class id.
class xCTestPauseGs : public xIGameState
{
public:
    xUInt32 GetClassId() const override { return xCKmCollectionGs::c_u32PauseGsClassId; }
};
// Lies under the collection so that the stack is not empty once it leaves: two states while it is
// open, one afterwards.
class xCTestBottomGs : public xIGameState
{
};
} // namespace

xREGISTER_CLASS(xCTestCollectibleGo);

namespace
{
class xCKmCollectionGsTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        m_oGame.PostModuleInitialization();
        // A profile may already exist when the test starts. Only one created here is ended in
        // TearDown; an existing one is just cleared.
        m_bOwnProfile = GrabKmProfile() == nullptr;
        if (m_bOwnProfile)
            _xInitTermKmProfile(true);
        GrabKmProfile()->ClearAll();
        // The edition and the tablet switch are global, so both are saved before they are changed
        // and restored in TearDown.
        m_sOldSku = g_sKmSku;
        m_bOldTablet = xKmGetTabletInputsActive();
        xKmSetTabletInputsActive(false);
        // The plain layouts; the touch test turns touch input on alone.
        g_sKmSku = "Steam"_xs;
        // CL_Unknown has a button but no set in either level, for the case of a button that finds
        // no match.
        WriteLayout("Hud/ScCollection.level.xt",
                    {{"CL_MainStory", true}, {"CL_Letters", true}, {"CL_Unknown", true}, {"BACK", true}});
        std::vector<xSKmTestElement> vTexts;
        // The elements keep bare char pointers into these strings. Being static, the strings
        // outlive SetUp; being filled completely before the first c_str(), they are not moved by a
        // growing vector afterwards.
        static std::vector<std::string> s_vIds;
        // The static vector still holds the names of the previous test.
        s_vIds.clear();
        for (int i = 0; i < 12; ++i)
        {
            s_vIds.push_back("COLL_ICON_" + std::to_string(i));
            s_vIds.push_back("COLL_NAME_" + std::to_string(i));
        }
        // Icons and names alternate, so an even index is an icon: 0 is COLL_ICON_0, 1 is
        // COLL_NAME_0, up to 23, COLL_NAME_11.
        for (std::size_t i = 0; i < s_vIds.size(); ++i)
            vTexts.push_back({s_vIds[i].c_str(), i % 2 == 0});
        for (xSKmTestElement const& rMore : {xSKmTestElement{"PANEL_TITLE", false}, xSKmTestElement{"PANEL_PAGE", false},
                                             xSKmTestElement{"PANEL_PREV", true}, xSKmTestElement{"PANEL_NEXT", true},
                                             xSKmTestElement{"BACK", true}})
            vTexts.push_back(rMore);
        WriteLayout("Hud/ScCollectionTexts.level.xt", vTexts);
        // The path must match the reading layout that both kinds of CL_Letters set refer to.
        WriteLayout("Hud/TestRead.level.xt", {{"PANEL_TEXT", false}, {"CLOSE", true}});
    }
    void TearDown() override
    {
        // The states go before the profile is cleared or ended, so none of them can look up an
        // entry in a profile that is gone.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        GrabKmProfile()->ClearAll();
        if (m_bOwnProfile)
            _xInitTermKmProfile(false);
        g_sKmSku = m_sOldSku;
        xKmSetTabletInputsActive(m_bOldTablet);
        xCKmMenuTest::TearDown();
    }
    // The collectible level: the main story's journal and a set of 13 texts.
    void WriteCollectibles()
    {
        xCGameLevel oLevel;
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on without the level.
        ASSERT_NE(xCTRegisterClass<xCTestCollectibleGo>::ms_pMetaClass, nullptr);
        auto* const pStory = new xCTestCollectibleGo();
        // The name is all that the set takes into the file, and it decides what the loaded set
        // contains.
        pStory->SetGoName("CL_MainStory"_xs);
        oLevel.AddGameObject(*pStory);
        auto* const pLetters = new xCTestCollectibleGo();
        pLetters->SetGoName("CL_Letters"_xs);
        oLevel.AddGameObject(*pLetters);
        xCGameLevelIdentifier oIdentifier;
        // The identifier carries the same path as the file written below, relative to "Levels".
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, "Final/Collectible_Common.level.xt"_xs, nullptr));
        xCGameLevelLinks oLinks;
        MakeRootFile("Levels/Final/Collectible_Common.level.xt", "");
        ASSERT_TRUE(oLevel.SaveToTextFile(
            xCTStr<char>((m_sRoot + "Levels/Final/Collectible_Common.level.xt").c_str()), false, &oIdentifier, &oLinks));
    }
    // The same level of the collectible classes themselves: the main story's
    // set with its journal, the letters' read as texts, two entries each.
    void WriteRealCollectibles()
    {
        xCGameLevel oLevel;
        auto* const pStory = new xCKmCollectibleGo();
        pStory->SetGoName("CL_MainStory"_xs);
        // The set and its journal refer to each other by object name, as pointers would mean
        // nothing in a text file. Both names must match those given with SetGoName.
        pStory->m_pJournal.SetTargetName("StoryJournal"_xs);
        auto* const pJournal = new xCKmJournalGo();
        pJournal->SetGoName("StoryJournal"_xs);
        pJournal->m_pCollectible.SetTargetName("CL_MainStory"_xs);
        // The level holds no sound mix, so the journal must not name one.
        pJournal->m_pSoundMix.ClearTargetName();
        auto* const pLetters = new xCKmCollectibleGo();
        pLetters->SetGoName("CL_Letters"_xs);
        pLetters->m_rrUiDesc = xCResourceRef("Levels"_xs, "Hud/TestRead.level.xt"_xs, nullptr);
        // Each set gets entry objects of its own, "A" at index 0 and "B" at index 1.
        for (xCKmCollectibleGo* pSet : {pStory, pLetters})
            for (char const* szId : {"A", "B"})
            {
                auto* const pEntry = new xCKmCollectibleEntry();
                pEntry->m_sIdentifier = xCTStr<char>(szId);
                pSet->m_vpEntries.AddCopy(pEntry);
            }
        for (xCGameObject* pObject : std::initializer_list<xCGameObject*>{pStory, pJournal, pLetters})
            oLevel.AddGameObject(*pObject);
        SaveCollectibleLevel(oLevel);
    }
    void SaveCollectibleLevel(xCGameLevel& level)
    {
        xCGameLevelIdentifier oIdentifier;
        oIdentifier.m_oIdentifier.SetupNew(xCResourceRef("Levels"_xs, "Final/Collectible_Common.level.xt"_xs, nullptr));
        xCGameLevelLinks oLinks;
        MakeRootFile("Levels/Final/Collectible_Common.level.xt", "");
        ASSERT_TRUE(level.SaveToTextFile(
            xCTStr<char>((m_sRoot + "Levels/Final/Collectible_Common.level.xt").c_str()), false, &oIdentifier, &oLinks));
    }
    // Pushes the state below, or a plain one, and then the collection, without any update: tests
    // may look at the loaded level and the buttons at once. An empty "direct" opens the overview
    // of sets, a name opens that set straight away. Button and Set work on the collection stored
    // here, so they need this call first.
    xCKmCollectionGs& Open(xIGameState* below = nullptr, xCTStr<char> const& direct = xCTStr<char>())
    {
        m_oGame.GetStateStack().Push(m_oTime, below ? *below : *new xCTestBottomGs());
        m_pCollection = direct.IsEmpty() ? new xCKmCollectionGs() : new xCKmCollectionGs(direct);
        m_oGame.GetStateStack().Push(m_oTime, *m_pCollection);
        return *m_pCollection;
    }
    // The frame moves time and the window fades on, and the stack then updates with the new time.
    void Update(float delta = 0.1f)
    {
        Frame(delta);
        m_oGame.GetStateStack().Update(m_oTime);
    }
    xCUIPictureButton* Button(char const* id) const
    {
        // Gives null both for an identifier that is not in the layout and for an element that is
        // not a picture button.
        return dynamic_cast<xCUIPictureButton*>(
            m_pCollection->GetWindowDesc()->FindChildByIdentifierRec(xCTStr<char>(id)));
    }
    xCTestCollectibleGo* Set(char const* name) const
    {
        // The cast succeeds for the test class only; with the game's own sets this gives null, so
        // those tests call FindCollectible directly.
        return dynamic_cast<xCTestCollectibleGo*>(m_pCollection->FindCollectible(xCTStr<char>(name)));
    }

    bool m_bOwnProfile = false;
    bool m_bOldTablet = true;
    xCTString<char> m_sOldSku;
    xCKmCollectionGs* m_pCollection = nullptr;
};
} // namespace

TEST_F(xCKmCollectionGsTest, FoundSetsAreLitAndNamedUnfoundOnesGreyAndClosed)
{
    WriteCollectibles();
    StartResources();
    // One found entry out of thirteen is enough to light the whole set. The story set has none and
    // stays grey.
    GrabKmProfile()->CollectibleEntryCompleted("CL_Letters"_xs, "E4"_xs);
    xCKmCollectionGs& rCollection = Open();
    ASSERT_TRUE(rCollection.IsLevelLoaded());
    xCUIPictureButton* const pLetters = Button("CL_Letters");
    xCUIPictureButton* const pStory = Button("CL_MainStory");
    ASSERT_TRUE(pLetters && pStory);
    EXPECT_FLOAT_EQ(pLetters->m_oPictureColor.m_fR, 1.0f);
    // The set offers no other title, so the button shows the collectible's name.
    EXPECT_STREQ(pLetters->GetTitle().Sz(), "CL_Letters");
    EXPECT_EQ(rCollection.GetButtonCollectible(pLetters), Set("CL_Letters"));
    EXPECT_FLOAT_EQ(pStory->m_oPictureColor.m_fR, 0.5f);
    // An unfound set is not bound to its button, so a click has nothing to open.
    EXPECT_EQ(rCollection.GetButtonCollectible(pStory), nullptr);
    // A button without a set of its name stays as designed.
    EXPECT_FLOAT_EQ(Button("CL_Unknown")->m_oPictureColor.m_fR, 1.0f);
    EXPECT_EQ(rCollection.GetButtonCollectible(Button("CL_Unknown")), nullptr);
}

TEST_F(xCKmCollectionGsTest, ThirteenTextsOverTwelveSlotsMakeTwoPagesAndUnfoundOnesCannotBeOpened)
{
    WriteCollectibles();
    StartResources();
    // One found entry per page: E12 is the only text of the second page, E1 sits in slot 1 of the
    // first.
    GrabKmProfile()->CollectibleEntryCompleted("CL_Letters"_xs, "E12"_xs);
    GrabKmProfile()->CollectibleEntryCompleted("CL_Letters"_xs, "E1"_xs);
    xCKmCollectionGs& rCollection = Open();
    // Ten updates of 0.1 make one second, time for the screen to finish opening before a child is
    // pushed.
    for (int i = 0; i < 10; ++i)
        Update();
    rCollection._ShowCollectible(*Set("CL_Letters"));
    auto* const pTexts = dynamic_cast<xCKmCollectionTextsGs*>(rCollection.GetChild());
    ASSERT_NE(pTexts, nullptr);
    EXPECT_EQ(pTexts->GetEntriesPerPage(), 12u);
    // 13 entries over 12 slots: one full page and a second page with a single text.
    EXPECT_EQ(pTexts->GetPageCount(), 2u);
    EXPECT_STREQ(pTexts->GetPageWindow()->GetTitle().Sz(), "1/2");
    // The title counts found entries over the whole set, not over the page shown.
    EXPECT_STREQ(pTexts->GetTitleWindow()->GetTitle().Sz(), "CL_Letters 2/13");
    EXPECT_FLOAT_EQ(pTexts->GetIcon(1)->GetAlphaWhenVisible(), 1.0f);
    EXPECT_FLOAT_EQ(pTexts->GetIcon(0)->GetAlphaWhenVisible(), 0.5f);
    pTexts->SetCurrentPage(1);
    EXPECT_STREQ(pTexts->GetPageWindow()->GetTitle().Sz(), "2/2");
    EXPECT_TRUE(pTexts->GetIcon(0)->IsVisible());
    // Page index 1 starts at entry 12, so slot k would show entry 12 + k. Only slot 0 has one, and
    // the other eleven must hide their icon and name.
    for (unsigned k = 1; k < 12; ++k)
    {
        EXPECT_FALSE(pTexts->GetIcon(k)->IsVisible()) << k;
        EXPECT_FALSE(pTexts->GetName(k)->IsVisible()) << k;
    }
    // An unfound entry's icon pushes no reader.
    pTexts->SetCurrentPage(0);
    for (int i = 0; i < 10; ++i)
        Update();
    // Back on the first page, slot 0 stands for E0, which was not completed.
    xC2dElementDesc* const pDesc = pTexts->GetWindowDesc()->GetRootDesc()->FindChildRec("COLL_ICON_0"_xs);
    xC2dElementEvent oEvent(pDesc, 0.5f, 0.5f);
    pTexts->ButtonClicked(oEvent);
    EXPECT_EQ(pTexts->GetChild(), nullptr);
    // A push may still be waiting in the stack, so a missing child alone would not prove that the
    // click did nothing.
    EXPECT_EQ(pTexts->GetPendingChildState(), nullptr);
}

TEST_F(xCKmCollectionGsTest, AFoundTextOpensAReaderWhosePanelRunsInTheCollectionSceneUntilItCloses)
{
    WriteCollectibles();
    StartResources();
    GrabKmProfile()->CollectibleEntryCompleted("CL_Letters"_xs, "E1"_xs);
    xCKmCollectionGs& rCollection = Open();
    for (int i = 0; i < 10; ++i)
        Update();
    rCollection._ShowCollectible(*Set("CL_Letters"));
    auto* const pTexts = dynamic_cast<xCKmCollectionTextsGs*>(rCollection.GetChild());
    ASSERT_NE(pTexts, nullptr);
    // The texts screen needs its own second to open before it is clicked.
    for (int i = 0; i < 10; ++i)
        Update();
    xC2dElementEvent oEvent(pTexts->GetWindowDesc()->GetRootDesc()->FindChildRec("COLL_ICON_1"_xs), 0.5f, 0.5f);
    pTexts->ButtonClicked(oEvent);
    auto* const pReader = dynamic_cast<xCKmCollectionTextReadGs*>(pTexts->GetChild());
    ASSERT_NE(pReader, nullptr);
    xCKmPanelGo* const pPanel = pReader->GetPanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_TRUE(pPanel->Sc_IsVisibleNow());
    // The panel belongs to the scene that the collection owns, which is why the reader has to take
    // its level out again when it leaves.
    EXPECT_EQ(pPanel->GetScene(), &rCollection.GrabCollectionScene());
    // A tap is the panel's, not a closing key of the reader.
    for (xSInputKey::EType eKey : pReader->m_veCloseKeys)
        EXPECT_NE(eKey, xSInputKey::KEY_MouseButtonLeft);
    for (int i = 0; i < 10; ++i)
        Update();
    // From the bottom: the plain state, the collection, the texts and the reader.
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 4u);
    // Only the panel is told to hide; the reader has to notice by itself that it has gone, within
    // the second of updates that follows.
    pPanel->Sc_HidePanel();
    for (int i = 0; i < 10; ++i)
        Update();
    // The panel closed with its fade: the reader left and took its level out of the scene.
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 3u);
    EXPECT_EQ(pTexts->GetChild(), nullptr);
}

TEST_F(xCKmCollectionGsTest, OpenedOnTheMainStoryItShowsTheJournalAndClosesWhenItHasFaded)
{
    WriteCollectibles();
    StartResources();
    // With a set named, the collection acts as a mere carrier for the journal: its own window
    // stays hidden and it lives as long as the journal shows.
    xCKmCollectionGs& rCollection = Open(nullptr, "CL_MainStory"_xs);
    xCTestCollectibleGo* const pStory = Set("CL_MainStory");
    ASSERT_NE(pStory, nullptr);
    EXPECT_TRUE(pStory->IsJournalVisible());
    // The set's state is read from the profile once on opening, so the journal shows what has been
    // found.
    EXPECT_EQ(pStory->m_iProfileLoads, 1);
    EXPECT_FALSE(rCollection.GetWindowDesc()->IsVisible());
    // An update with the journal still up must not close the collection.
    Update();
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 2u);
    pStory->HideJournal();
    // The test journal has no fade, so two updates are enough for the collection to see it gone
    // and leave the stack.
    Update();
    Update();
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
}

TEST_F(xCKmCollectionGsTest, FromTheTouchPauseTheMainStoryIsHidden)
{
    WriteCollectibles();
    StartResources();
    // Switched on before opening, as the layout and the hidden button are checked right after it.
    // TearDown restores the old value.
    xKmSetTabletInputsActive(true);
    // Both conditions are needed: touch input is on, and the state below answers with the pause
    // menu's class id.
    Open(new xCTestPauseGs());
    EXPECT_FALSE(Button("CL_MainStory")->IsVisible());
    EXPECT_TRUE(Button("CL_Letters")->IsVisible());
}

TEST_F(xCKmCollectionGsTest, WithoutTheCollectibleLevelTheButtonsStayAsDesigned)
{
    // No level was written, so the screen finds none to load.
    StartResources();
    xCKmCollectionGs& rCollection = Open();
    EXPECT_FALSE(rCollection.IsLevelLoaded());
    EXPECT_EQ(rCollection.GetButtonCollectible(Button("CL_Letters")), nullptr);
    EXPECT_FLOAT_EQ(Button("CL_Letters")->m_oPictureColor.m_fR, 1.0f);
    Update();
    // The collection stays open after an update and does not leave because its sets are absent.
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 2u);
}

// The collectible level as the game writes it: sets of the collectible class,
// the main story's with its journal, the letters' read as texts.
TEST_F(xCKmCollectionGsTest, TheCollectibleClassesAnswerTheCollectionsFaces)
{
    WriteRealCollectibles();
    StartResources();
    // "B" is the second entry, so slot 1 is expected lit and slot 0 dimmed once the texts are
    // shown.
    GrabKmProfile()->CollectibleEntryCompleted("CL_Letters"_xs, "B"_xs);

    xCKmCollectionGs& rCollection = Open();
    ASSERT_TRUE(rCollection.IsLevelLoaded());
    xIKmCollectionSet* const pLettersSet = rCollection.FindCollectible("CL_Letters"_xs);
    xIKmCollectionSet* const pStorySet = rCollection.FindCollectible("CL_MainStory"_xs);
    ASSERT_TRUE(pLettersSet && pStorySet);
    EXPECT_FALSE(pLettersSet->HasJournal());
    EXPECT_TRUE(pStorySet->HasJournal());
    EXPECT_STREQ(pLettersSet->GetReadingLayout().GetPath().Sz(), "Hud/TestRead.level.xt");
    ASSERT_EQ(pLettersSet->GetCollectionEntryCount(), 2u);
    EXPECT_STREQ(pLettersSet->GetCollectionEntry(1)->GetCollectionEntryId().Sz(), "B");
    // Index 2 is one past the last entry; the real class must answer null there, just like the
    // test class.
    EXPECT_EQ(pLettersSet->GetCollectionEntry(2), nullptr);
    // The found set lit and bound, the other grey and closed.
    EXPECT_FLOAT_EQ(Button("CL_Letters")->m_oPictureColor.m_fR, 1.0f);
    EXPECT_EQ(rCollection.GetButtonCollectible(Button("CL_Letters")), pLettersSet);
    EXPECT_FLOAT_EQ(Button("CL_MainStory")->m_oPictureColor.m_fR, 0.5f);
    EXPECT_EQ(rCollection.GetButtonCollectible(Button("CL_MainStory")), nullptr);
    // The letters open as texts, their found entry from the profile.
    for (int i = 0; i < 10; ++i)
        Update();
    rCollection._ShowCollectible(*pLettersSet);
    auto* const pTexts = dynamic_cast<xCKmCollectionTextsGs*>(rCollection.GetChild());
    ASSERT_NE(pTexts, nullptr);
    EXPECT_FLOAT_EQ(pTexts->GetIcon(0)->GetAlphaWhenVisible(), 0.5f);
    EXPECT_FLOAT_EQ(pTexts->GetIcon(1)->GetAlphaWhenVisible(), 1.0f);
}

TEST_F(xCKmCollectionGsTest, OpenedOnARealSetWithAJournalTheCollectionLeavesOnceTheJournalHasFaded)
{
    WriteRealCollectibles();
    StartResources();
    xCKmCollectionGs& rCollection = Open(nullptr, "CL_MainStory"_xs);
    xIKmCollectionSet* const pSet = rCollection.FindCollectible("CL_MainStory"_xs);
    ASSERT_NE(pSet, nullptr);
    EXPECT_TRUE(pSet->IsJournalVisible());
    Update();
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 2u);
    pSet->HideJournal();
    // Visibility ends at once when hiding starts, while the window's alpha is still falling. The
    // collection must go by the alpha, or it would cut the fade short.
    EXPECT_FALSE(pSet->IsJournalVisible());
    // The window fades out over half a second; the collection waits for it
    // (and takes the set with it when it leaves).
    Update(0.1f);
    EXPECT_GT(pSet->GetJournalWindowAlpha(), 0.0f);
    // Starts at one to count the update made just above.
    int iUpdates = 1;
    // The cap of 20 updates ends the loop if the collection never leaves, so the test fails and
    // does not hang. The set is not touched after the loop.
    while (m_oGame.GetStateStack().GetCount() == 2u && iUpdates < 20)
    {
        Update(0.1f);
        ++iUpdates;
    }
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
    // Half a second at 0.1 per update takes five updates; up to seven leave room for rounding and
    // for the state change itself.
    EXPECT_GE(iUpdates, 5);
    EXPECT_LE(iUpdates, 7);
}

TEST(xKmPanelsStatesTest, TheMenusMakeTheScreensByClassId)
{
    // These states are never pushed on a stack, so the test owns and deletes them.
    std::unique_ptr<xIGameState> pCollection(xKmNewPanelsState(0x08D07FD4));
    EXPECT_NE(dynamic_cast<xCKmCollectionGs*>(pCollection.get()), nullptr);
    std::unique_ptr<xIGameState> pStory(xKmNewPanelsState(0x08D07FD4, "CL_MainStory"_xs));
    EXPECT_NE(dynamic_cast<xCKmCollectionGs*>(pStory.get()), nullptr);
    std::unique_ptr<xIGameState> pSla(xKmNewPanelsState(0x090FB5B8));
    EXPECT_NE(dynamic_cast<xCKmSlaGs*>(pSla.get()), nullptr);
    // An id that stands for none of these screens gives null, so a caller has to check the result
    // before pushing it.
    EXPECT_EQ(xKmNewPanelsState(0x06E51212), nullptr);
}
