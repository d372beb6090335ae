// The text resource: its class, its library, and what a requested text answers.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xTextStream.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Takes the script text resource through its registered class, its library and the requests that
// hand it out. SetUp puts one script on disk, starts reflection, scans, and then ties the library
// manager to the fixture's archives; TearDown empties the library before those archives go. A
// request gives a counted pointer to a shared resource, whose text in these tests is the path of
// the script's file and not the script itself.
class xTextStreamTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xCArchiveTestFixture::SetUp();
        xStartReflectionForTests();
        MakeRootFile("Scripts/ai/boss.gm", "print(1);");
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
    }
    void TearDown() override
    {
        // The library and its manager are globals that outlive the test, so resources left in them
        // would reach the next one.
        g_oScriptStreamLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        xCArchiveTestFixture::TearDown();
    }
};
} // namespace

TEST_F(xTextStreamTest, ClassAndLibrary)
{
    xIMetaClass* const pClass = xCTRegisterClass<xCTextStream>::MetaClass();
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetId(), 22016548u);
    EXPECT_STREQ(xCTString<char>(pClass->GetLabel()).Sz(), "Text resource");
    xCTString<char> const* const pExtensions = xIResource::TryGetResourceFileExtensions(*pClass);
    ASSERT_NE(pExtensions, nullptr);
    EXPECT_STREQ(pExtensions->Sz(), "*.gm");
    EXPECT_EQ(xFindLibraryFromResourceClass(*pClass), &g_oScriptStreamLibrary);
    EXPECT_EQ(g_oScriptStreamLibrary.GetDefaultRscRequest(), xCRscRequest::Default);
}

TEST_F(xTextStreamTest, RequestedTextAnswersItsEntrysFile)
{
    xCResourceRef const oRef("scripts"_xs, "AI/Boss.gm"_xs, nullptr);
    xCTResourcePtr<xCTextStream> hText = xCTextStream::Request(oRef, xCRscRequest::Default);
    ASSERT_TRUE(hText);
    EXPECT_FALSE(hText->IsDefaultContent());
    EXPECT_TRUE(hText->IsLoaded());
    EXPECT_EQ(std::string(hText->GetText().Sz()), m_sRoot + "Scripts/ai/boss.gm");

    // By reference through the class, the same resource.
    xCTResourcePtr<xIResource> hSame;
    _xLoadResourceByType(oRef, *xCTRegisterClass<xCTextStream>::MetaClass(), hSame, nullptr, nullptr);
    EXPECT_EQ(hSame.Get(), hText.Get());
    // The count of two is the two pointers held here; the library adds none of its own.
    EXPECT_EQ(hText->GetRefCount(), 2u);

    // Unloading empties the resource in place while both pointers still refer to it.
    hText->Unload();
    EXPECT_TRUE(hText->GetText().IsEmpty());
    EXPECT_FALSE(hText->IsLoaded());
}

TEST_F(xTextStreamTest, MissingTextIsEmptyDefaultContent)
{
    for (char const* szArchive : {"Scripts", "NoSuchArchive"})
    {
        xCTResourcePtr<xCTextStream> hText =
            xCTextStream::Request(xCResourceRef(xCTStr<char>(szArchive), "missing.gm"_xs, nullptr), xCRscRequest::Default);
        // A missing entry and a missing archive both give a non-null pointer, so a caller has to
        // ask IsDefaultContent to notice.
        ASSERT_TRUE(hText) << szArchive;
        EXPECT_TRUE(hText->IsDefaultContent()) << szArchive;
        EXPECT_TRUE(hText->GetText().IsEmpty()) << szArchive;
    }
}
