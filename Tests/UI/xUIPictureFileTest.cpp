// Pictures from file paths: a path inside an archive becomes a reference to
// its entry and a texture requested for the UI, loaded from its cooked file,
// which sizes the picture; a path that names nothing gives a picture without one.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUIWindow.h"
#include "Tests/Support/xArchiveTestFixture.h"
#include "Tests/Support/xCookedTextureFile.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace
{
class xUIPictureFileTest : public xCArchiveTestFixture
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        xCArchiveTestFixture::SetUp();
        ASSERT_TRUE(xWriteCookedTexture(m_sRoot, "ui/Pictures/door.png", 32, 16, 200));
        ASSERT_TRUE(Scan());
        g_oLibraryManager.Init(*m_pManager);
    }
    void TearDown() override
    {
        g_oTextureLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        g_oLibraryManager.Init(g_oArchiveManager);
        xCArchiveTestFixture::TearDown();
    }
};

TEST_F(xUIPictureFileTest, APathInAnArchiveLoadsItsTexture)
{
    xCUIWindow oRoot;
    xCUIPicture* const pPicture = oRoot.AddPictureFromPath("ui/Pictures/door.png"_xs);
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->GetParent(), &oRoot);
    xCTexture const* const pTexture = pPicture->GetTexture().Get();
    ASSERT_NE(pTexture, nullptr);
    EXPECT_FALSE(pTexture->IsDefaultContent());
    EXPECT_EQ(pTexture->GetDimensions(), xCUInt2(32, 16));
    EXPECT_EQ(pPicture->GetSize(), xCInt2(32, 16));
    // The same path again shares the texture.
    xCUIPicture* const pAgain = oRoot.AddPictureFromPath("ui/Pictures/door.png"_xs);
    EXPECT_EQ(pAgain->GetTexture().Get(), pTexture);
    // Requested for the UI.
    EXPECT_EQ(pTexture->GetRequest().GetFlags(), xCTexture::RqUi.GetFlags());
    oRoot.DeleteAllChildren();
}

TEST_F(xUIPictureFileTest, APathThatNamesNothingGivesAnEmptyPicture)
{
    xCUIWindow oRoot;
    // No archive folder part, an empty path, a path that climbs out.
    for (char const* szPath : {"door.png", "", "ui/../secret.png"})
    {
        xCUIPicture* const pPicture = oRoot.AddPictureFromPath(xCTStr<char>(szPath));
        ASSERT_NE(pPicture, nullptr) << szPath;
        EXPECT_TRUE(pPicture->GetTexture().IsNull()) << szPath;
    }
    oRoot.DeleteAllChildren();
}
} // namespace
