// Editor icons of meta items: lazy pictures read as cooked textures, their
// grey, black and red variants, unloading, renaming, the lookup through the
// class chain and the global list of entries.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A texture of the size and RGBA bytes, cooked as the library loads it.
void CookPicture(std::string const& path, std::vector<xUInt8> const& rgba, xUInt width, xUInt height)
{
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(width, height));
    // The byte count has to be width times height times 4. The 2 by 1 pictures below pass 8 bytes.
    std::memcpy(oTexture.GetOrAllocPixelsRawSize(xUInt32(rgba.size()), 4), rgba.data(), rgba.size());
    // A failed assertion leaves only this helper: the test is marked as failed but runs on.
    ASSERT_TRUE(xISerializable::SaveContentToFile(oTexture, xCTStr<char>(path.c_str()), true));
}

std::vector<xUInt8> Pixels(xCTResourcePtr<xCTexture> const& texture)
{
    // A missing texture gives an empty list, so a comparison fails cleanly instead of reading
    // through null.
    if (texture.IsNull() || !texture->GetPixels())
        return {};
    return std::vector<xUInt8>(texture->GetPixels(), texture->GetPixels() + texture->GetPixelDataSize());
}

// Builds a small archive in the test folder, with sources under Icons and their cooked textures
// under _Cooking/Icons. It then points the global archive and library managers at that archive. As
// those are shared by all tests in the process, TearDown has to empty them again.
class xIconMetaItemUserDataTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Icons"));
        std::filesystem::create_directories(Path("_Cooking/Icons"));
        // Sources are never decoded: only their cooked textures are read.
        for (char const* pName : {"a.png", "b.png", "bad.png", "uncooked.png"})
            MakeFile(std::string("Icons/") + pName, "source");
        // An opaque pixel and a transparent one.
        CookPicture(Path("_Cooking/Icons/a.png.Texture.gen"), {10, 20, 30, 255, 200, 100, 50, 0}, 2, 1);
        CookPicture(Path("_Cooking/Icons/b.png.Texture.gen"), {0, 0, 255, 255, 0, 0, 255, 255}, 2, 1);
        // A single byte in place of a texture stands for a damaged cooked file.
        MakeFile("_Cooking/Icons/bad.png.Texture.gen", "x");
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        // The files have to be on disk by now, since the scan is what makes the archive known.
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
    }
    void TearDown() override
    {
        // Textures are released and flushed while the archives are still up. The folder goes last,
        // after the archive manager has shut down.
        g_oTextureLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }

    // The picture resources the library holds, default content excluded.
    static unsigned CountPictures()
    {
        unsigned uCount = 0;
        // Only resources loaded from files are walked, so textures built in memory, such as the
        // colour variants, do not add to the count.
        for (xIResource const& oResource : g_oTextureLibrary.GetFileResources())
            if (!oResource.IsDefaultContent())
                ++uCount;
        return uCount;
    }

    xCArchiveManager& m_oArchives = g_oArchiveManager;
};
} // namespace

TEST_F(xIconMetaItemUserDataTest, ColourVariantsAreBuiltOnceAndKeepAlpha)
{
    xCIconMetaItemUserData oIcon(123);
    // The id is that of the icon user data as a kind, whatever the constructor was given.
    EXPECT_EQ(oIcon.GetId(), c_uIconTextureMetaItemUserDataId);
    oIcon.SetFileName("Icons/a.png"_xs);

    // Kept as a plain pointer, so the next request can be compared by identity: the same address
    // means the variant was not built again.
    xCTexture* const pRed = oIcon.GetRedTexture().Get();
    ASSERT_NE(pRed, nullptr);
    EXPECT_EQ(oIcon.GetRedTexture().Get(), pRed);
    EXPECT_EQ(CountPictures(), 1u);
    // Every pixel takes the fixed colour and keeps its own alpha, 255 for the first and 0 for the
    // second.
    EXPECT_EQ(Pixels(oIcon.GetRedTexture()), (std::vector<xUInt8>{255, 0, 0, 255, 255, 0, 0, 0}));
    EXPECT_EQ(Pixels(oIcon.GetBlackTexture()), (std::vector<xUInt8>{0, 0, 0, 255, 0, 0, 0, 0}));
    EXPECT_EQ(pRed->GetDimensions(), xCUInt2(2, 1));
    // The picture itself is untouched by its variants.
    EXPECT_EQ(Pixels(oIcon.GetTexture()), (std::vector<xUInt8>{10, 20, 30, 255, 200, 100, 50, 0}));
    EXPECT_EQ(CountPictures(), 1u);
}

TEST_F(xIconMetaItemUserDataTest, UnloadAllTexturesLoadsThePictureAgainOnRequest)
{
    xCIconMetaItemUserData oIcon;
    oIcon.SetFileName("Icons/a.png"_xs);
    // Grey weights 18, 61 and 6 over 85 of red, green and blue.
    std::vector<xUInt8> const vGrey{18, 18, 18, 255, 117, 117, 117, 0};
    // The weighted sum is divided by 85 and cut to a whole number. The first pixel gives (180 +
    // 1220 + 180) / 85 = 18.6, so 18, and the second (3600 + 6100 + 300) / 85 = 117.6, so 117.
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), vGrey);
    EXPECT_EQ(CountPictures(), 1u);

    // A static call that needs no particular icon. It drops the textures but leaves the file name,
    // from which the picture can be loaded again.
    xCIconMetaItemUserData::UnloadAllTextures();
    EXPECT_EQ(oIcon.GetFileName(), "Icons/a.png"_xs);
    // Without this flush the picture could still be in the library, and the count of 0 would not
    // show that the icon let go of it.
    g_oLibraryManager.ForceFlushDynamicAndFileResources();
    EXPECT_EQ(CountPictures(), 0u);
    // Asking for the variant is enough to load the picture and build the grey texture anew.
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), vGrey);
    EXPECT_EQ(CountPictures(), 1u);
}

TEST_F(xIconMetaItemUserDataTest, RenameLoadsTheNewPictureButKeepsBuiltVariants)
{
    xCIconMetaItemUserData oIcon;
    oIcon.SetFileName("Icons/a.png"_xs);
    std::vector<xUInt8> const vOldGrey = Pixels(oIcon.GetDisabledTexture());
    // If the first picture failed to load, the comparison below would match two empty lists and
    // prove nothing.
    ASSERT_FALSE(vOldGrey.empty());

    oIcon.SetFileName("Icons/b.png"_xs);
    EXPECT_EQ(Pixels(oIcon.GetTexture()), (std::vector<xUInt8>{0, 0, 255, 255, 0, 0, 255, 255}));
    // The new name replaces the picture only. A variant already built from the old one is handed
    // out until the textures are unloaded.
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), vOldGrey);

    xCIconMetaItemUserData::UnloadAllTextures();
    // Now built from b.png, whose pixels are pure blue: 6 * 255 / 85 = 18 for both.
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), (std::vector<xUInt8>{18, 18, 18, 255, 18, 18, 18, 255}));
}

TEST_F(xIconMetaItemUserDataTest, UnloadablePicturesGiveEmptyHandles)
{
    // A missing source, a damaged cooked file, a source never cooked, no
    // name, no archive.
    for (char const* pName : {"Icons/missing.png", "Icons/bad.png", "Icons/uncooked.png", "", "NoArchive/a.png"})
    {
        SCOPED_TRACE(pName);
        xCIconMetaItemUserData oIcon;
        oIcon.SetFileName(xCTStr<char>(pName));
        // Runs through the four icon types by number, as each of them depends on the same picture.
        for (xUInt32 uType = 0; uType < 4; ++uType)
            EXPECT_TRUE(oIcon.GetTexture(xEMetaIconType::Type(uType)).IsNull()) << uType;
    }
}

TEST_F(xIconMetaItemUserDataTest, ApiAddsEntriesFoundThroughTheClassChain)
{
    // Switched off first, so the call after it really installs the API whatever earlier tests left
    // behind.
    _xSetIconMetaItemUserDataApi(false);
    _xSetIconMetaItemUserDataApi(true);
    ASSERT_EQ(g_pIconMetaItemUserDataApi, &g_oIconMetaItemUserDataApi);

    xIMetaClass* const pBase = xCTRegisterClass<xIResource>::MetaClass();
    xIMetaClass* const pTexture = xCTRegisterClass<xCTexture>::MetaClass();
    ASSERT_NE(pBase, nullptr);
    ASSERT_NE(pTexture, nullptr);
    // The rest of the test depends on this relation: the entry is added to the super class and
    // looked up from the derived one.
    ASSERT_EQ(pTexture->GetSuperClass(), pBase);
    ASSERT_EQ(pBase->GetIconData(), nullptr);
    // With no entry anywhere in the chain, the pointer form answers null and the handle form below
    // answers false.
    EXPECT_EQ(xGetMetaItemIconTexture(*pTexture, xEMetaIconType::eNormal), nullptr);
    xCTResourcePtr<xCTexture> hTexture;
    EXPECT_FALSE(xGetMetaItemIconTexture(hTexture, *pTexture, xEMetaIconType::eRed));

    // Other entries may already exist, so later counts are compared with this one and not with
    // fixed numbers.
    unsigned const uCount = xCIconMetaItemUserData::_GrabList().m_uCount;
    xCIconMetaItemUserData& oData = g_pIconMetaItemUserDataApi->AddData(*pBase);
    EXPECT_EQ(pBase->GetIconData(), &oData);
    // A new entry goes to the front of the global list.
    EXPECT_EQ(xCIconMetaItemUserData::GetGlobalList()->m_pFirst, &oData);
    EXPECT_EQ(xCIconMetaItemUserData::GetGlobalList()->m_uCount, uCount + 1);
    g_pIconMetaItemUserDataApi->SetFileName(oData, "Icons/a.png"_xs);
    EXPECT_EQ(g_pIconMetaItemUserDataApi->GetFileName(oData), "Icons/a.png"_xs);

    // The texture class has no entry of its own, so the lookup moves up to xIResource and finds
    // the one added above.
    xCTexture* const pRed = xGetMetaItemIconTexture(*pTexture, xEMetaIconType::eRed);
    ASSERT_NE(pRed, nullptr);
    EXPECT_TRUE(xGetMetaItemIconTexture(hTexture, *pTexture, xEMetaIconType::eRed));
    // Both forms of the lookup give the same texture and not a second copy.
    EXPECT_EQ(hTexture.Get(), pRed);
    // Gives up the test's own reference before the entry that supplied the texture is removed.
    hTexture.Release();

    // Removing the value from the class also takes the entry out of the global list, which brings
    // the count back to its starting value.
    pBase->RemoveUserDataValue(c_uIconTextureMetaItemUserDataId);
    EXPECT_EQ(xCIconMetaItemUserData::_GrabList().m_uCount, uCount);
    // The global list is null only when it has no entries, so this can be checked only if there
    // were none at the start.
    if (uCount == 0)
    {
        EXPECT_EQ(xCIconMetaItemUserData::GetGlobalList(), nullptr);
    }
}
