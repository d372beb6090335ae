// The save state over a save point of the test: one token held from entry to
// exit, nothing shown while the point saves, and the save-done sentence in
// the very frame it stops.
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Game/Menus/xKmSaveGs.h"
#include "Game/Scene/xKmUiInfoSlide.h"
#include "Game/Scene/xKmGameScene.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/Support/xTestLocalText.h"

#include <filesystem>
#include <memory>

namespace
{
// Drives the save state against a save point whose answers the tests set by hand, once through the
// game's state stack and once by calling its steps directly. The state reaches the scene through
// the point, and the scene keeps the token count that the checks read. SetUp writes a text table
// of one sentence under this kind and resolves the sentence from it, so both tests begin with a
// text ready to show.
constexpr char c_szKind[] = "KMSV";

class xCTestSavePoint : public xIKmSavePointFace
{
public:
    bool IsInSavingStep() const override { return m_bSaving; }
    xCKmLocalSentence const* GetSaveDoneSentence() const override { return m_pSentence; }
    xCKmGameScene* GetKmScene() const override { return m_pScene; }

    bool m_bSaving = true;
    xCKmLocalSentence const* m_pSentence = nullptr;
    xCKmGameScene* m_pScene = nullptr;
};

// Lies under the save state so that the stack is not empty after the pop: the count goes from 2 to
// 1.
class xCTestBaseGs : public xIGameState
{
};

class xCKmSaveGsTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        // The kinds are shared by all tests of the program, so the kind may be there already when
        // a later test comes.
        if (!xLocal::IsKindExisting(xCTStr<char>(c_szKind)))
            xLocal::AddKind(xCTStr<char>(c_szKind), xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage(xCTStr<char>(c_szKind), xSLanguage::eEnglish);
        MakeRootFile(std::string("KmLoc/Menus~") + c_szKind + ".xls", "sheet");
        std::filesystem::create_directories(m_sRoot + "_Cooking/KmLoc");
        std::string const sCooked = m_sRoot + "_Cooking/KmLoc/Menus~" + c_szKind + ".xls.LocalText.gen";
        // The three cooked files run in parallel: the entry in the .EN file and the one in the
        // .RAW file belong to the identifier at the same place here.
        xTestWriteSentences(sCooked, {"SAVED"});
        xTestWriteSentences(sCooked + ".EN", {"Progress saved"});
        xTestWriteSentences(sCooked + ".RAW", {"saved"});
        StartResources();
        m_pScene = std::make_unique<xCKmGameScene>();
        // The game's desktop holds the sentence's slide.
        m_oGame.PostModuleInitialization();
        m_pScene->_SetGame(m_oGame);
        m_oPoint.m_pScene = m_pScene.get();
        m_oSentence.m_oSentence.Set("KmLoc"_xs, xCTStr<char>((std::string("Menus~") + c_szKind + ".xls").c_str()),
                                    "SAVED"_xs);
        // The order matters: registering asks for the text, the flush completes the pending load,
        // and the step after it can then use the loaded table.
        m_oSentence.OnGameRegister();
        g_oLibraryManager.FlushPendingResources(true);
        m_oSentence.OnPostGameRegister();
        m_oGame.GetStateStack().Push(m_oTime, *new xCTestBaseGs());
    }
    void TearDown() override
    {
        // States go first, while the save point, the sentence and the scene they may use on exit
        // are still there.
        while (!m_oGame.GetStateStack().IsEmpty())
            m_oGame.GetStateStack().Pop(m_oTime);
        m_oSentence.OnGameUnregister();
        m_pScene->RemoveAllDisplays();
        m_pScene.reset();
        g_oLocalTextLibrary.Clear();
        xCKmMenuTest::TearDown();
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCTestSavePoint m_oPoint;
    xCKmLocalSentence m_oSentence;
};

// The exits, and whether the sentence had been shown by then.
struct xSExits
{
    void OnExit(xIKmMessageGs& state)
    {
        // The flag is copied while the state is still alive, since the test does not touch the
        // state once the stack has popped it. The cast holds because the call is bound to an
        // xCKmSaveGs alone.
        ++m_iCount;
        m_bShown = static_cast<xCKmSaveGs&>(state).HasShownSentence();
    }
    int m_iCount = 0;
    bool m_bShown = false;
};

TEST_F(xCKmSaveGsTest, TheStateWaitsForTheSaveAndShowsItsSentenceInTheFrameItEnds)
{
    xSExits oExits;
    m_oPoint.m_pSentence = &m_oSentence;
    auto* pState = new xCKmSaveGs();
    pState->SetSaveGo(&m_oPoint);
    pState->m_oExitCall = xIKmMessageGs::xTExitCall(&oExits, &xSExits::OnExit);
    m_oGame.GetStateStack().Push(m_oTime, *pState);
    // The token is taken by the push itself, before any update.
    EXPECT_EQ(m_pScene->GetSaveTokens(), 1);
    for (int i = 0; i < 3; ++i)
        m_oGame.GetStateStack().Update(m_oTime);
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 2u) << "waiting while the point saves";
    EXPECT_FALSE(pState->HasShownSentence());
    m_oPoint.m_bSaving = false;
    // The state's last frame: the sentence shown, then the pop in the same update.
    m_oGame.GetStateStack().Update(m_oTime);
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
    EXPECT_TRUE(oExits.m_bShown);
    EXPECT_EQ(m_pScene->GetSaveTokens(), 0) << "the token given back";
    EXPECT_EQ(oExits.m_iCount, 1);
}

TEST_F(xCKmSaveGsTest, TheSentenceIsTheSlidesTextAndAMissingOneShowsNothing)
{
    for (bool bSentence : {true, false})
    {
        // The point is idle from the start, so a single PreUpdate has to reach the end of the
        // state.
        m_oPoint.m_bSaving = false;
        m_oPoint.m_pSentence = bSentence ? &m_oSentence : nullptr;
        // Without the stack the state can be a local, which lets its slide and its request to
        // leave be read before OnExit.
        xCKmSaveGs oState;
        oState.SetSaveGo(&m_oPoint);
        oState.OnEnter(m_oTime);
        oState.PreUpdate(m_oTime);
        EXPECT_EQ(oState.HasShownSentence(), bSentence);
        if (bSentence)
        {
            ASSERT_NE(oState.GetShownSlide(), nullptr);
            EXPECT_STREQ(oState.GetShownSlide()->GetTitle().Sz(), "Progress saved");
            EXPECT_FALSE(oState.GetShownSlide()->IsSkippable());
        }
        // Asked in both passes: a missing sentence must not keep the state waiting.
        EXPECT_TRUE(oState.AskedForPop());
        oState.OnExit(m_oTime);
        EXPECT_EQ(m_pScene->GetSaveTokens(), 0);
    }
}
} // namespace
