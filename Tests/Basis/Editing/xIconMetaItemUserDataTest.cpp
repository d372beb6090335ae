// Editor icons of meta items: lazy pictures, their grey, black and red
// variants, unloading, renaming, the lookup through the class chain and the
// global list of entries.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaItem.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"
#include "Common/Render/Resources/xTexture.h"
#include "Tests/Basis/Reflection/xMetaTestClasses.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
int s_iReads = 0;

// Test pictures: a width byte, a height byte, then the RGBA bytes.
bool ReadTestPicture(xCTexture& texture)
{
    ++s_iReads;
    std::ifstream oFile(texture.GetArchiveEntry().GetFilePath().Sz(), std::ios::binary);
    std::string const sData((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    if (sData.size() < 2)
        return false;
    xUInt const uW = xUInt8(sData[0]), uH = xUInt8(sData[1]);
    if (sData.size() != 2 + uW * uH * 4)
        return false;
    texture.SetDimensions(xCUInt2(uW, uH));
    texture.AllocatePixels();
    std::memcpy(texture.GetPixels(), sData.data() + 2, uW * uH * 4);
    return true;
}

std::string Picture(std::vector<xUInt8> const& rgba, xUInt8 width, xUInt8 height)
{
    std::string s{char(width), char(height)};
    s.append(rgba.begin(), rgba.end());
    return s;
}

std::vector<xUInt8> Pixels(xCTResourcePtr<xCTexture> const& texture)
{
    if (texture.IsNull() || !texture->GetPixels())
        return {};
    return std::vector<xUInt8>(texture->GetPixels(), texture->GetPixels() + texture->GetPixelDataSize());
}

class xIconMetaItemUserDataTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        std::filesystem::create_directories(Path("Icons"));
        // An opaque pixel and a transparent one.
        MakeFile("Icons/a.pic", Picture({10, 20, 30, 255, 200, 100, 50, 0}, 2, 1));
        MakeFile("Icons/b.pic", Picture({0, 0, 255, 255, 0, 0, 255, 255}, 2, 1));
        MakeFile("Icons/bad.pic", "x");
        m_oArchives.Init(xCTStr<char>(m_sRoot.c_str()));
        m_oArchives._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(m_oArchives);
        xCTexture::SetSourceReader(&ReadTestPicture);
        s_iReads = 0;
    }
    void TearDown() override
    {
        xCTexture::SetSourceReader(nullptr);
        g_oTextureLibrary.Clear();
        g_oLibraryManager.FlushPendingResources(true);
        m_oArchives.ShutDown();
        xCTestFolder::TearDown();
    }

    xCArchiveManager& m_oArchives = g_oArchiveManager;
};
} // namespace

TEST_F(xIconMetaItemUserDataTest, ColourVariantsAreBuiltOnceAndKeepAlpha)
{
    xCIconMetaItemUserData oIcon(123);
    EXPECT_EQ(oIcon.GetId(), c_uIconTextureMetaItemUserDataId);
    oIcon.SetFileName("Icons/a.pic"_xs);

    xCTexture* const pRed = oIcon.GetRedTexture().Get();
    ASSERT_NE(pRed, nullptr);
    EXPECT_EQ(oIcon.GetRedTexture().Get(), pRed);
    EXPECT_EQ(s_iReads, 1);
    EXPECT_EQ(Pixels(oIcon.GetRedTexture()), (std::vector<xUInt8>{255, 0, 0, 255, 255, 0, 0, 0}));
    EXPECT_EQ(Pixels(oIcon.GetBlackTexture()), (std::vector<xUInt8>{0, 0, 0, 255, 0, 0, 0, 0}));
    EXPECT_EQ(pRed->GetDimensions(), xCUInt2(2, 1));
    // The picture itself is untouched by its variants.
    EXPECT_EQ(Pixels(oIcon.GetTexture()), (std::vector<xUInt8>{10, 20, 30, 255, 200, 100, 50, 0}));
    EXPECT_EQ(s_iReads, 1);
}

TEST_F(xIconMetaItemUserDataTest, UnloadAllTexturesLoadsThePictureAgainOnRequest)
{
    xCIconMetaItemUserData oIcon;
    oIcon.SetFileName("Icons/a.pic"_xs);
    // Luminance grey: 0.299, 0.587 and 0.114 of red, green and blue.
    std::vector<xUInt8> const vGrey{18, 18, 18, 255, 124, 124, 124, 0};
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), vGrey);
    EXPECT_EQ(s_iReads, 1);

    xCIconMetaItemUserData::UnloadAllTextures();
    EXPECT_EQ(oIcon.GetFileName(), "Icons/a.pic"_xs);
    g_oLibraryManager.ForceFlushDynamicAndFileResources();
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), vGrey);
    EXPECT_EQ(s_iReads, 2);
}

TEST_F(xIconMetaItemUserDataTest, RenameLoadsTheNewPictureButKeepsBuiltVariants)
{
    xCIconMetaItemUserData oIcon;
    oIcon.SetFileName("Icons/a.pic"_xs);
    std::vector<xUInt8> const vOldGrey = Pixels(oIcon.GetDisabledTexture());
    ASSERT_FALSE(vOldGrey.empty());

    oIcon.SetFileName("Icons/b.pic"_xs);
    EXPECT_EQ(Pixels(oIcon.GetTexture()), (std::vector<xUInt8>{0, 0, 255, 255, 0, 0, 255, 255}));
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), vOldGrey);

    xCIconMetaItemUserData::UnloadAllTextures();
    EXPECT_EQ(Pixels(oIcon.GetDisabledTexture()), (std::vector<xUInt8>{29, 29, 29, 255, 29, 29, 29, 255}));
}

TEST_F(xIconMetaItemUserDataTest, UnloadablePicturesGiveEmptyHandles)
{
    for (char const* pName : {"Icons/missing.pic", "Icons/bad.pic", "", "NoArchive/a.pic"})
    {
        SCOPED_TRACE(pName);
        xCIconMetaItemUserData oIcon;
        oIcon.SetFileName(xCTStr<char>(pName));
        for (xUInt32 uType = 0; uType < 4; ++uType)
            EXPECT_TRUE(oIcon.GetTexture(xEMetaIconType::Type(uType)).IsNull()) << uType;
    }
    // Without any reader nothing loads either.
    xCTexture::SetSourceReader(nullptr);
    xCIconMetaItemUserData oIcon;
    oIcon.SetFileName("Icons/a.pic"_xs);
    EXPECT_TRUE(oIcon.GetRedTexture().IsNull());
}

TEST_F(xIconMetaItemUserDataTest, ApiAddsEntriesFoundThroughTheClassChain)
{
    _xSetIconMetaItemUserDataApi(false);
    _xSetIconMetaItemUserDataApi(true);
    ASSERT_EQ(g_pIconMetaItemUserDataApi, &g_oIconMetaItemUserDataApi);

    xIMetaClass* const pBase = xCTRegisterClass<xIResource>::MetaClass();
    xIMetaClass* const pTexture = xCTRegisterClass<xCTexture>::MetaClass();
    ASSERT_NE(pBase, nullptr);
    ASSERT_NE(pTexture, nullptr);
    ASSERT_EQ(pTexture->GetSuperClass(), pBase);
    ASSERT_EQ(pBase->GetIconData(), nullptr);
    EXPECT_EQ(xGetMetaItemIconTexture(*pTexture, xEMetaIconType::eNormal), nullptr);
    xCTResourcePtr<xCTexture> hTexture;
    EXPECT_FALSE(xGetMetaItemIconTexture(hTexture, *pTexture, xEMetaIconType::eRed));

    unsigned const uCount = xCIconMetaItemUserData::_GrabList().m_uCount;
    xCIconMetaItemUserData& oData = g_pIconMetaItemUserDataApi->AddData(*pBase);
    EXPECT_EQ(pBase->GetIconData(), &oData);
    EXPECT_EQ(xCIconMetaItemUserData::GetGlobalList()->m_pFirst, &oData);
    EXPECT_EQ(xCIconMetaItemUserData::GetGlobalList()->m_uCount, uCount + 1);
    g_pIconMetaItemUserDataApi->SetFileName(oData, "Icons/a.pic"_xs);
    EXPECT_EQ(g_pIconMetaItemUserDataApi->GetFileName(oData), "Icons/a.pic"_xs);

    xCTexture* const pRed = xGetMetaItemIconTexture(*pTexture, xEMetaIconType::eRed);
    ASSERT_NE(pRed, nullptr);
    EXPECT_TRUE(xGetMetaItemIconTexture(hTexture, *pTexture, xEMetaIconType::eRed));
    EXPECT_EQ(hTexture.Get(), pRed);
    hTexture.Release();

    pBase->RemoveUserDataValue(c_uIconTextureMetaItemUserDataId);
    EXPECT_EQ(xCIconMetaItemUserData::_GrabList().m_uCount, uCount);
    if (uCount == 0)
    {
        EXPECT_EQ(xCIconMetaItemUserData::GetGlobalList(), nullptr);
    }
}
