// Text settings and game sentences: the kinds' table, the sentence's stored
// form with its version word, its level check and the slide it asks for.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Props/xKmLocalSentence.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGame.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmUiInfoSlide.h"
#include "Common/UI/xUIDesktop.h"
#include "Common/UI/xUIWindowMgr.h"
#include "Tests/Support/xTestRenderWindow.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestLocalText.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The text kind that the fixture below registers. The same word follows the tilde in the file name
// Menus~KMLS.xls, and the fixture builds its paths from this constant so that the kind and the
// files stay in step.
constexpr char c_szKind[] = "KMLS";

// An exact comparison is enough here, because the components compared are 0, 0.75 and 1, which a
// float holds without rounding.
bool SameColor(xCColor const& a, xCColor const& b)
{
    return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB && a.m_fA == b.m_fA;
}
} // namespace

// Get returns a reference to a shared entry, so identity is tested by address. Two calls for one
// kind must give the same object, and a bad kind must give the entry of Hero itself, not another
// one that merely looks the same.
TEST(xCKmTextSettingTest, EachKindHasItsColourWithTheDefaultFontAndABadKindGivesHero)
{
    xStartReflectionForTests();
    struct xSCase
    {
        int m_iKind;
        xCColor m_cColor;
    } const aCases[] = {
        {0, xCColor(1.0f, 1.0f, 1.0f, 1.0f)},
        {1, xCColor(0.75f, 0.75f, 0.75f, 1.0f)},
        {2, xCColor(1.0f, 0.0f, 0.0f, 1.0f)},
        {3, xCColor(0.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (xSCase const& rCase : aCases)
    {
        xCKmTextSetting const& rSetting = xCKmTextSetting::Get(xSKmTextSetting::EType(rCase.m_iKind));
        EXPECT_TRUE(SameColor(rSetting.m_cColor, rCase.m_cColor)) << rCase.m_iKind;
        EXPECT_TRUE(rSetting.m_rrFont == g_oKmTextSettingsDefaultFont.GetReference()) << rCase.m_iKind;
    }
    EXPECT_STREQ(g_oKmTextSettingsDefaultFont.GetReference().GetArchiveName().Sz(), "Gui");
    EXPECT_STREQ(g_oKmTextSettingsDefaultFont.GetReference().GetPath().Sz(), "Pristina30.fnt");
    // Two users of one kind share the one entry.
    EXPECT_EQ(&xCKmTextSetting::Get(xSKmTextSetting::Woman), &xCKmTextSetting::Get(xSKmTextSetting::Woman));
    // -1 and 4 lie just outside the four kinds 0 to 3. The log capture is made anew for each
    // value, so each bad kind has to log exactly one line.
    for (int iBad : {-1, 4, 1000})
    {
        xCLogCapture oLog;
        EXPECT_EQ(&xCKmTextSetting::Get(xSKmTextSetting::EType(iBad)), &xCKmTextSetting::Get(xSKmTextSetting::Hero));
        EXPECT_EQ(oLog.GetLines().size(), 1u) << iBad;
    }
}

// The data is laid down by hand in its stored order: version, sentence, kind, and a delay only
// when the version is not 0. With version 0 the reader must not look for a delay, and the loaded
// one is 0. Version 7 is read like version 1, so its delay of 1.5 is taken. Its kind 9 is out of
// range and becomes Hero without making the load fail.
TEST(xCKmLocalSentenceStored, VersionZeroReadsNoDelayAndABadKindLoadsAsHero)
{
    xStartReflectionForTests();
    struct xSCase
    {
        xUInt32 m_uVersion;
        int m_iKind;
        xSKmTextSetting::EType m_eExpected;
        float m_fExpectedDelay;
    } const aCases[] = {
        {1, 2, xSKmTextSetting::Dark, 1.5f},
        {0, 1, xSKmTextSetting::Woman, 0.0f},
        {7, 9, xSKmTextSetting::Hero, 1.5f},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_uVersion);
        xCKmLocalSentence oSource;
        oSource.m_oSentence.Set("Loc"_xs, "Menus~KMLS.xls"_xs, "HELLO"_xs);
        xCTestRecordSerializer oData(true);
        xUInt32 uVersion = rCase.m_uVersion;
        int iKind = rCase.m_iKind;
        float fDelay = 1.5f;
        ASSERT_TRUE(oData.Serialize(uVersion, ""));
        ASSERT_TRUE(oSource.m_oSentence.Serialize(oData, ""));
        ASSERT_TRUE(oData.Serialize(iKind, ""));
        if (rCase.m_uVersion != 0)
        {
            ASSERT_TRUE(oData.Serialize(fDelay, ""));
        }
        oData.StartLoading();
        xCKmLocalSentence oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData, ""));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_EQ(oLoaded.m_eType, rCase.m_eExpected);
        EXPECT_EQ(oLoaded.m_fDelay, rCase.m_fExpectedDelay);
        EXPECT_STREQ(oLoaded.m_oSentence.GetId().Sz(), "HELLO");
    }
    // Written with version 1 and read back in full.
    xCKmLocalSentence oSource;
    // Here the sentence writes its own data. That the delay of 0.25 comes back also shows that the
    // version written is not 0, since data of version 0 carries no delay.
    oSource.m_eType = xSKmTextSetting::Off;
    oSource.m_fDelay = 0.25f;
    xCTestRecordSerializer oData(true);
    ASSERT_TRUE(oSource.Serialize(oData, ""));
    oData.StartLoading();
    xCKmLocalSentence oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oData, ""));
    EXPECT_EQ(oLoaded.m_eType, xSKmTextSetting::Off);
    EXPECT_EQ(oLoaded.m_fDelay, 0.25f);
}

namespace
{
// Puts a single sentence with the id HELLO into a small archive on disk and builds a scene in
// which its slide can be shown. The global library manager works on the archives of the test from
// SetUp until TearDown switches it back.
class xCKmLocalSentenceTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        // The kinds are kept by xLocal and not by the fixture, so the kind may still exist from an
        // earlier test and is added only when it is missing. The language is set each time.
        if (!xLocal::IsKindExisting(xCTStr<char>(c_szKind)))
            xLocal::AddKind(xCTStr<char>(c_szKind), xSLanguage::eEnglish);
        xLocal::ChangeKindCurrentLanguage(xCTStr<char>(c_szKind), xSLanguage::eEnglish);
        MakeRootFile(std::string("KmLoc/Menus~") + c_szKind + ".xls", "sheet");
        std::filesystem::create_directories(m_sRoot + "_Cooking/KmLoc");
        // The files have to exist before Scan runs. Ids and texts are matched by position: HELLO
        // is entry 0 of the ids, and entry 0 of the .EN file is the text that the slide shows.
        std::string const sCooked = m_sRoot + "_Cooking/KmLoc/Menus~" + c_szKind + ".xls.LocalText.gen";
        xTestWriteSentences(sCooked, {"HELLO"});
        xTestWriteSentences(sCooked + ".EN", {"Hello there"});
        xTestWriteSentences(sCooked + ".RAW", {"hello raw"});
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
        m_pDesktop = m_oMgr._AddDesktop(&m_oWindow);
        m_oWindow.m_pDesktop = m_pDesktop;
        m_pDesktop->SetSize(400, 300, true);
        m_oGame.PostModuleInitialization();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_pScene->_SetGame(m_oGame);
    }
    void TearDown() override
    {
        // The order matters. The scene lets go of its displays and is destroyed while the window
        // manager still exists. The texts are cleared and the pending work is flushed while the
        // library manager still uses the test's archives. Only then does it get the global archive
        // manager back, before the base class takes its own part down.
        m_pScene->RemoveAllDisplays();
        m_pScene.reset();
        m_oMgr.CallWindowUpdates(xSTime::Null);
        g_oLocalTextLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }
    // Takes the sentence through its registration. The flush sits between the two calls so that
    // pending loads are done before OnPostGameRegister runs. A caller that is finished with the
    // sentence ends the registration with OnGameUnregister.
    void Set(xCKmLocalSentence& sentence, char const* id)
    {
        sentence.m_oSentence.Set("KmLoc"_xs, xCTStr<char>((std::string("Menus~") + c_szKind + ".xls").c_str()),
                                 xCTStr<char>(id));
        sentence.OnGameRegister();
        g_oLibraryManager.FlushPendingResources(true);
        sentence.OnPostGameRegister();
    }

    // The window outlives the manager, which lets go of its desktop last.
    xCTestRenderWindow m_oWindow{xCUInt2(400, 300)};
    xCUIWindowMgr m_oMgr;
    xCUIDesktop* m_pDesktop = nullptr;
    xCKmGame m_oGame;
    std::unique_ptr<xCKmGameScene> m_pScene;
};
} // namespace

// After the scene, Display takes the stay time, whether the slide can be skipped, whether it is
// tied to a sphere around the hero, and where to return the slide. A squared radius of 0 or less
// means no sphere. With a radius of 2 in the settings and the hero at (1, 0, 3), the slide gets
// that centre and the squared radius 4.
TEST_F(xCKmLocalSentenceTest, TheSlideTakesTheKindsLookTheSettingsHeightAndTheHerosSphere)
{
    xCKmLocalSentence oSentence;
    oSentence.m_eType = xSKmTextSetting::Woman;
    oSentence.m_fDelay = 0.5f;
    Set(oSentence, "HELLO");

    // No settings object: height 0.05 and no sphere even when asked.
    ASSERT_NE(oSentence.m_oSentence.GetText(), nullptr);
    ASSERT_EQ(oSentence.m_oSentence.GetIndex(), 0u) << oSentence.m_oSentence.GetText()->GetSentencesCount();
    xCKmUiInfoSlide* pSlide = nullptr;
    ASSERT_TRUE(oSentence.Display(*m_pScene, 0.0f, true, true, &pSlide));
    ASSERT_NE(pSlide, nullptr);
    EXPECT_EQ(pSlide->GetOwnerList(), &m_pScene->GrabBottomTextSlides());
    EXPECT_STREQ(pSlide->GetTitle().Sz(), "Hello there");
    EXPECT_TRUE(SameColor(pSlide->GetTextColor(), xCColor(0.75f, 0.75f, 0.75f, 1.0f)));
    // 0: the read time of the text, beyond the 0.5 s of its fades.
    EXPECT_GT(pSlide->GetStayTime(), 0.0f);
    EXPECT_TRUE(pSlide->IsSkippable());
    EXPECT_EQ(pSlide->GetDelay(), 0.5f);
    EXPECT_LE(pSlide->GetStaySquaredRadius(), 0.0f);

    xCKmGameSettingsGo oSettings;
    oSettings.m_fUiMessagesHeightRatio = 0.08f;
    oSettings.m_fUiInfoSlidesStayRadius = 2.0f;
    // The settings and the hero are locals of this test, but the scene belongs to the fixture and
    // lives until TearDown. Both must be taken out of the scene again before the test returns, or
    // it would keep pointers to objects that are gone.
    m_pScene->RegisterGameSettings(oSettings);
    xCFakeHero oHero;
    oHero.m_vPosition = xCVec3(1.0f, 0.0f, 3.0f);
    m_pScene->SetHero(&oHero);
    xCKmUiInfoSlide* const pFirst = pSlide;
    ASSERT_TRUE(oSentence.Display(*m_pScene, 4.0f, false, true, &pSlide));
    ASSERT_NE(pSlide, pFirst);
    EXPECT_EQ(pSlide->GetStayTime(), 4.0f);
    EXPECT_FALSE(pSlide->IsSkippable());
    EXPECT_EQ(pSlide->GetStayCentre(), xCVec3(1.0f, 0.0f, 3.0f));
    EXPECT_EQ(pSlide->GetStaySquaredRadius(), 4.0f);
    ASSERT_TRUE(oSentence.Display(*m_pScene, 4.0f, false, false, &pSlide));
    EXPECT_LE(pSlide->GetStaySquaredRadius(), 0.0f);
    m_pScene->SetHero(nullptr);
    m_pScene->UnregisterGameSettings(oSettings);
    oSentence.OnGameUnregister();
}

// The file is the same one that holds HELLO, so only the unknown id keeps the sentence from
// resolving. Display must then return false, leave the caller's pointer null and add nothing to
// the scene's list.
TEST_F(xCKmLocalSentenceTest, AnUnresolvedSentenceShowsNothingAndTheCheckNamesTheField)
{
    xCKmLocalSentence oSentence;
    Set(oSentence, "MISSING");
    xCKmUiInfoSlide* pSlide = nullptr;
    EXPECT_FALSE(oSentence.Display(*m_pScene, 0.0f, false, false, &pSlide));
    EXPECT_EQ(pSlide, nullptr);
    EXPECT_TRUE(m_pScene->GrabBottomTextSlides().IsEmpty());

    xCGameReport oReport;
    // Check 1 must add nothing, and it runs first, so the single entry found later in the same
    // report can only come from check 0.
    oSentence.GameCheck(xSGameCheck::EType(1), oReport, nullptr);
    EXPECT_EQ(oReport.GetEntries().GetCount(), 0u);
    oSentence.GameCheck(xSGameCheck::EType(0), oReport, nullptr);
    ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
    // Searching with rfind from position 0 can match only at the start of the text, so a result of
    // 0 means that the text begins with the prefix. The prefix has 14 characters, 11 for the name
    // and 3 for the colon with its blanks, so the length check after it asks for a message behind
    // the prefix.
    EXPECT_EQ(std::string(oReport.GetEntries()[0]->GetText().Sz()).rfind("m_oSentence : ", 0), 0u);
    EXPECT_GT(oReport.GetEntries()[0]->GetText().GetLength(), 14u);
    oSentence.OnGameUnregister();
}
