// Localised texts: cooked files written through the binary saver, loaded by
// the local-text library from the cooking folder, answered in the kind's
// language, and reloaded when the kind changes language.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestLocalText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// Writes cooked text files into a test folder and checks what the local-text library and the
// sentences built on it answer. The kind is part of the sheet's name, Menus~R2LT.xls, and decides
// which language is loaded. The cooked identifiers lie under _Cooking, and the texts lie beside
// them with .EN, .FR or .RAW added to the name. Rows belong together by position, so a sentence is
// found by looking up its identifier and using that index in the text files. The language of a
// kind is global and outlives a test, so SetUp sets it back to English.
constexpr char c_szKind[] = "R2LT";

class xLocalTextTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        // The kind stays known after the first test of the process, so it is added only once.
        if (!xLocal::IsKindExisting(xCTStr<char>(c_szKind)))
            xLocal::AddKind(xCTStr<char>(c_szKind), xSLanguage::eEnglish);
        // Needed even when the kind already exists, because an earlier test may have left it in
        // French.
        xLocal::ChangeKindCurrentLanguage(xCTStr<char>(c_szKind), xSLanguage::eEnglish);
        std::filesystem::create_directories(Path("Loc"));
        std::filesystem::create_directories(Path("_Cooking/Loc"));
        MakeFile(std::string("Loc/Menus~") + c_szKind + ".xls", "sheet");
        // The tests write the cooked files after the scan below and still get them loaded, so they
        // need no scan of their own.
        m_sCooked = Path(std::string("_Cooking/Loc/Menus~") + c_szKind + ".xls.LocalText.gen");
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
    }
    void TearDown() override
    {
        // The texts are released before the archive manager shuts down and the folder goes away.
        g_oLocalTextLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }

    static void Write(std::string const& path, std::initializer_list<char const*> texts)
    {
        xTestWriteSentences(path, texts);
    }
    xCTResourcePtr<xCLocalText> Request() const
    {
        std::string const sPath = std::string("Menus~") + c_szKind + ".xls";
        return xCLocalText::Request(xCResourceRef("Loc"_xs, xCTStr<char>(sPath.c_str()), nullptr), xCRscRequest::Default);
    }

    xCArchiveManager& m_oArchives = g_oArchiveManager;
    std::string m_sCooked;
};
} // namespace

TEST_F(xLocalTextTest, AnswersInTheKindsLanguageAndReloadsOnChange)
{
    Write(m_sCooked, {"HELLO", "BYE", "EMPTY", "NULL"});
    Write(m_sCooked + ".EN", {"Hello", "Bye", "", "<null>", "extra row"});
    Write(m_sCooked + ".RAW", {"hello raw", "bye raw", "empty raw", "null raw"});
    xCTResourcePtr<xCLocalText> hText = Request();
    ASSERT_TRUE(hText);
    EXPECT_FALSE(hText->IsDefaultContent());
    EXPECT_EQ(hText->GetLoadedLanguage(), xSLanguage::eEnglish);
    EXPECT_STREQ(hText->GetKind().Sz(), c_szKind);
    EXPECT_EQ(hText->GetSentencesCount(), 4u); // cut to the identifiers
    struct xSCase
    {
        unsigned m_uIndex;
        char const* m_szSentence;
    } const aCases[] = {{0, "Hello"}, {1, "Bye"}, {2, "empty raw"}, {3, ""}, {4, "<no sentence, invalid sentence index>"}};
    for (xSCase const& oCase : aCases)
        EXPECT_EQ(std::string(xCTString<char>(hText->GetSentence(oCase.m_uIndex)).Sz()), oCase.m_szSentence) << oCase.m_uIndex;
    EXPECT_EQ(hText->FindIndexFromId("BYE"_xs), 1);
    // An unknown identifier gives -1, so the result must be tested before it is used as an index.
    EXPECT_EQ(hText->FindIndexFromId("NONE"_xs), -1);
    EXPECT_STREQ(xCTString<char>(hText->GetId(9)).Sz(), "<no id, invalid sentence index>");

    xCLocalSentence oSentence;
    oSentence.Set("Loc"_xs, xCTStr<char>((std::string("Menus~") + c_szKind + ".xls").c_str()), "BYE"_xs);
    int iReloads = 0;
    struct xSCounter
    {
        void On(xCLocalSentence&) { ++*m_piCount; }
        int* m_piCount;
    } oCounter{&iReloads};
    // Set before registering. The count is still 1 at the end, so registering does not call it;
    // only the language change does.
    oSentence.SetReloadCall(xCLocalSentence::xTReloadCall(&oCounter, &xSCounter::On));
    oSentence.OnGameRegister(xCRscRequest::Default);
    // The identifier is resolved to its row when the sentence is registered: BYE is the second
    // one, index 1.
    EXPECT_EQ(oSentence.GetIndex(), 1u);
    EXPECT_STREQ(xCTString<char>(oSentence.GetSentence()).Sz(), "Bye");
    xCTString<char> sMessage;
    EXPECT_TRUE(oSentence.GameCheck(sMessage)) << sMessage.Sz();

    // French has no file: the raw texts show; the sentence is told of the reload.
    xLocal::ChangeKindCurrentLanguage(xCTStr<char>(c_szKind), xSLanguage::eFrench);
    // The loaded language is reported as French although no .FR file exists; only the texts come
    // from the raw file. The handle taken before the change sees the new content.
    EXPECT_EQ(hText->GetLoadedLanguage(), xSLanguage::eFrench);
    EXPECT_STREQ(xCTString<char>(hText->GetSentence(0)).Sz(), "hello raw");
    EXPECT_STREQ(xCTString<char>(oSentence.GetSentence()).Sz(), "bye raw");
    EXPECT_EQ(iReloads, 1);
    oSentence.OnGameUnregister();
    // After unregistering, the sentence answers with a fixed text instead of its last one.
    EXPECT_STREQ(xCTString<char>(oSentence.GetSentence()).Sz(), "<local sentence text not loaded>");
}

TEST_F(xLocalTextTest, CharacterSetOfALanguage)
{
    Write(m_sCooked, {"A", "B"});
    // The bytes C3 A9 are one character, so these texts spell "été" and "tea". Each character is
    // kept once, in order of first appearance: é and t from the first, then e and a from the
    // second.
    Write(m_sCooked + ".FR", {"\xC3\xA9t\xC3\xA9", "tea"});
    Write(m_sCooked + ".RAW", {});
    // Every kind is switched: put them back afterwards for the other tests.
    std::vector<xSLanguage::EType> vBefore;
    // Stored by index and written back by the same index, which relies on no kind being added in
    // between.
    for (unsigned i = 0; i < xLocal::GetAllKindsCount(); ++i)
        vBefore.push_back(xLocal::GetKindCurrentLanguage(xLocal::GetKindNameByIndex(i)));
    xCTString<wchar_t> sChars;
    xLocalTextExtractLangToString(xSLanguage::eFrench, sChars);
    EXPECT_EQ(std::wstring(sChars.Sz()), std::wstring(L"\u00E9tea"));
    // The extraction switches the kinds to French and leaves them so, which is why the loop below
    // is needed.
    EXPECT_EQ(xLocal::GetKindCurrentLanguage(xCTStr<char>(c_szKind)), xSLanguage::eFrench);
    for (unsigned i = 0; i < vBefore.size(); ++i)
        xLocal::ChangeKindCurrentLanguage(xLocal::GetKindNameByIndex(i), vBefore[i]);
}

TEST_F(xLocalTextTest, MissingCookedFilesGiveTheDefaultPlaceholders)
{
    // The sheet exists but no cooked file was written, so the request still returns a resource,
    // with default content.
    xCTResourcePtr<xCLocalText> hText = Request();
    ASSERT_TRUE(hText);
    EXPECT_TRUE(hText->IsDefaultContent());
    EXPECT_STREQ(xCTString<char>(hText->GetSentence(0)).Sz(), "<default sentence>");
    EXPECT_STREQ(xCTString<char>(hText->GetRaw(0)).Sz(), "<default raw>");

    xCLocalSentence oSentence;
    oSentence.Set("Loc"_xs, xCTStr<char>((std::string("Menus~") + c_szKind + ".xls").c_str()), "X"_xs);
    xCTString<char> sMessage;
    EXPECT_FALSE(oSentence.GameCheck(sMessage));
    EXPECT_EQ(std::string(sMessage.Sz()), std::string("Local text resource file 'Menus~") + c_szKind + ".xls' loaded as default");
    // This sentence never got a valid index. The answer therefore differs from the "not loaded"
    // one of a sentence that was resolved once and then unregistered.
    EXPECT_STREQ(xCTString<char>(oSentence.GetSentence()).Sz(), "<local sentence index invalid>");
}

TEST_F(xLocalTextTest, EmptySetHasAnEmptyRandomSentence)
{
    xCLocalSentencesSet oSet;
    EXPECT_TRUE(oSet.GetRandomSentence().IsEmpty());
    Write(m_sCooked, {"A"});
    // With a single item the random choice has only one possible result, which keeps the test
    // repeatable.
    Write(m_sCooked + ".EN", {"Only"});
    Write(m_sCooked + ".RAW", {});
    oSet.m_oReference.Set("Loc"_xs, xCTStr<char>((std::string("Menus~") + c_szKind + ".xls").c_str()));
    oSet.m_vItems.Add().m_sId = "A"_xs;
    // The reference and the item are in place before this call, which loads the text and resolves
    // the item's identifier.
    oSet.OnGameRegister();
    EXPECT_STREQ(xCTString<char>(oSet.GetRandomSentence()).Sz(), "Only");
    EXPECT_STREQ(xCTString<char>(oSet.GetRaw(0)).Sz(), ""); // no raw texts: empty ones
    oSet.OnGameUnregister();
}

TEST(xLocalSentenceTest, ClassesAreRegisteredAtTheirIds)
{
    // There is no fixture here, so reflection is started by hand, before the table below asks for
    // the classes.
    xStartReflectionForTests();
    struct xSCase
    {
        xIMetaClass const* m_pClass;
        xUInt32 m_u32Id;
        char const* m_szLabel;
    } const aCases[] = {{xCTRegisterClass<xCLocalText>::MetaClass(), 22016549, "Localized text"},
                        {xCTRegisterClass<xCLocalSentence>::MetaClass(), 875, "Local sentence"},
                        {xCTRegisterClass<xCLocalSentencesSet>::MetaClass(), 876, "Local sentence"},
                        {xCTRegisterClass<xCLocalSentencesSetItem>::MetaClass(), 877, nullptr}};
    for (xSCase const& oCase : aCases)
    {
        ASSERT_NE(oCase.m_pClass, nullptr) << oCase.m_u32Id;
        EXPECT_EQ(oCase.m_pClass->GetId(), oCase.m_u32Id);
        // A null label in the table means that the label of that class is not compared.
        if (oCase.m_szLabel)
        {
            EXPECT_STREQ(xCTString<char>(oCase.m_pClass->GetLabel()).Sz(), oCase.m_szLabel);
        }
    }
}

TEST(xLocalSentenceTest, ShortNameCutsAfterTwentyCodePoints)
{
    // Unloaded: the placeholder is longer than 20 code points.
    xCLocalSentence oSentence;
    xCTString<char> sName;
    oSentence.BuildShortName(sName);
    // The full text is "<local sentence index invalid>". Its first 20 code points end after
    // "inde", and the three dots are added on top of those 20.
    EXPECT_STREQ(sName.Sz(), "<local sentence inde...");
}
