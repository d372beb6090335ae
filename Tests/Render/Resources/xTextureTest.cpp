// Textures: the install contract with the render module, sizes and change
// flags, the stored forms from 1.1 to 1.12, cooked loading and its checks of
// damaged data, the default pattern and the pixel operations.
#include "Common/Render/Resources/xImageProcessor.h"
#include "Common/Render/Resources/xTexture.h"

#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using xRenderTest::xCRecordingRenderModule;

// Fixture for textures without files. The texture library is global and is emptied after each
// test.
class xTextureTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
    void TearDown() override
    {
        g_oTextureLibrary.FlushPendingResources();
        g_oTextureLibrary.Clear();
    }
};

// Copies the pixels out so they can be compared as a whole. A texture without pixels gives an
// empty vector, not an error.
std::vector<xUInt8> Pixels(xCTexture const& texture)
{
    if (!texture.GetPixels())
        return {};
    return std::vector<xUInt8>(texture.GetPixels(), texture.GetPixels() + texture.GetPixelDataSize());
}

// Puts raw bytes into the texture. The callers set the dimensions first, because pixel memory is
// refused to a texture without a size. The byte count is taken as given and is not checked here
// against those dimensions.
void SetPixels(xCTexture& texture, std::vector<xUInt8> const& rgba)
{
    xUInt8* const pPixels = texture.GetOrAllocPixelsRawSize(xUInt32(rgba.size()), 4);
    ASSERT_NE(pPixels, nullptr);
    std::memcpy(pPixels, rgba.data(), rgba.size());
}

// A loader over the tokens, with the texture class recorded at 1.<minor>.
class xCVersionedLoader : public xCTestRecordSerializer
{
public:
    // Plays an old file: the recorded class version makes Serialize choose the form of that
    // version. The tokens must then be added in exactly the order in which that form reads them.
    explicit xCVersionedLoader(unsigned minor) : xCTestRecordSerializer(false)
    {
        PushLoadInfo();
        AddLoadedClassInfo(xCTexture::c_u32MetaClassId, "xCTexture"_xs, xSClassInfo(1, minor));
    }
    void AddBytes(std::string const& bytes)
    {
        xSToken oToken(eBytes, "");
        // The text is assigned as a string object, not passed as a C string, so bytes of value
        // zero would not end it early.
        oToken.m_sText = bytes;
        Add(oToken);
    }
};

// A module whose texture uploads fail.
class xCFailingRenderModule : public xCRecordingRenderModule
{
public:
    bool InstallTexture(xCTexture& texture) override
    {
        // The call is recorded before the failure is reported, so a test can still count the
        // attempts.
        xCRecordingRenderModule::InstallTexture(texture);
        return false;
    }
};

// A module that notes, at each upload, whether the texture had its pixels.
class xCPixelNotingRenderModule : public xCRecordingRenderModule
{
public:
    bool InstallTexture(xCTexture& texture) override
    {
        // Noted during the upload, because afterwards the texture may drop its pixels and the
        // question could no longer be answered.
        m_vbHadPixels.push_back(texture.GetPixels() != nullptr);
        return xCRecordingRenderModule::InstallTexture(texture);
    }
    std::vector<bool> m_vbHadPixels;
};

// A module that answers read-backs with rows numbered from the top.
class xCReadBackRenderModule : public xCRecordingRenderModule
{
public:
    bool GetTextureBufferFromVideoMemory(xCTexture& texture, void* buffer, xUInt32 size) override
    {
        xCRecordingRenderModule::GetTextureBufferFromVideoMemory(texture, buffer, size);
        xUInt8* const pBytes = static_cast<xUInt8*>(buffer);
        for (xUInt32 i = 0; i < size; ++i)
            pBytes[i] = xUInt8(i / (texture.GetWidth() * 4));
        return true;
    }
};
} // namespace

TEST_F(xTextureTest, FreshTextureInstallsWithoutTheModuleAndUploadsOnceSized)
{
    xCRecordingRenderModule oModule;
    xCTResourcePtr<xCTexture> pTexture = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    ASSERT_FALSE(pTexture.IsNull());
    EXPECT_FALSE(pTexture->HasDimensions());
    // A texture without a size has nothing to upload. It counts as installed without a call to the
    // module.
    EXPECT_TRUE(pTexture->IsInstalled());
    EXPECT_EQ(oModule.Count("InstallTexture"), 0u);

    // The first size re-installs through the module; without 0x04 in the
    // request the pixels are dropped after the upload.
    pTexture->Lock();
    pTexture->SetDimensions(xCUInt2(4, 2));
    pTexture->AllocatePixels();
    EXPECT_EQ(pTexture->GetChangeFlags(), xCTexture::eDimensionsChanged | xCTexture::ePixelsChanged);
    pTexture->Unlock();
    ASSERT_EQ(oModule.Count("InstallTexture"), 1u);
    // The recorded call must carry this very texture.
    EXPECT_EQ(oModule.Find("InstallTexture")->m_apObjects[0], pTexture.Get());
    EXPECT_EQ(pTexture->GetPixels(), nullptr);

    // An unlock without change does not upload again.
    pTexture->Lock();
    pTexture->Unlock();
    EXPECT_EQ(oModule.Count("InstallTexture"), 1u);
}

TEST_F(xTextureTest, SetDimensionsKeepsPixelsForTheSameSizeAndDropsThemForANewOne)
{
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(4, 2));
    EXPECT_EQ(oTexture.GetFloatDimensions()[0], 4.0f);
    // The inverse is kept per axis: 1 / 2 for the height.
    EXPECT_EQ(oTexture.GetInvDimensions()[1], 0.5f);
    EXPECT_EQ(oTexture.GetAspectRatio(), 2.0f);
    oTexture.AllocatePixels();
    ASSERT_NE(oTexture.GetPixels(), nullptr);
    // 4 × 2 pixels of 4 bytes.
    EXPECT_EQ(oTexture.GetPixelDataSize(), 32u);

    // The size above was set without a lock. Locking starts with clean flags, so the next check
    // sees the second call alone.
    oTexture.Lock();
    oTexture.SetDimensions(xCUInt2(4, 2));
    EXPECT_EQ(oTexture.GetChangeFlags(), 0u);
    EXPECT_NE(oTexture.GetPixels(), nullptr);
    // The overload with signed numbers behaves the same. Since the size is new, the old pixels are
    // dropped and their byte count falls to 0; whoever needs pixels must allocate them again.
    oTexture.SetDimensions(xCInt2(8, 2));
    EXPECT_EQ(oTexture.GetChangeFlags(), xCTexture::eDimensionsChanged);
    EXPECT_EQ(oTexture.GetPixels(), nullptr);
    EXPECT_EQ(oTexture.GetPixelDataSize(), 0u);
    oTexture.Unlock();
}

TEST_F(xTextureTest, SettersRaiseTheirFlagOnlyOnChange)
{
    xCTexture oTexture;
    oTexture.Lock();
    struct
    {
        char const* m_szName;
        void (*m_pfSet)(xCTexture&);
        xUInt32 m_u32Flag;
    } const aCases[] = {
        {"clamp", [](xCTexture& t) { t.SetUvClampMode(xSTextureUvClampMode::eClampToEdge); }, xCTexture::eClampModeChanged},
        {"filters", [](xCTexture& t) { t.SetFilterMode(xSTextureFilterMode::Type(1), xSTextureFilterMode::Type(0)); },
         xCTexture::eFiltersChanged},
        {"sampler",
         [](xCTexture& t) {
             xCMipSamplerDef oSampler;
             oSampler.m_fBias = 1.0f;
             t.SetMipSamplerDef(oSampler);
         },
         xCTexture::eMipSamplerChanged},
        {"mips", [](xCTexture& t) { t.SetRtFlagGenerateMips(false); }, xCTexture::eGenerateMipsChanged},
        {"alpha", [](xCTexture& t) { t.SetAlphaBlendMode(xSTextureAlphaBlendMode::Type(2)); }, xCTexture::eAlphaBlendModeChanged},
        {"format", [](xCTexture& t) { t.SetPixelFormat(xSTexturePixelFormat::eETC1); }, xCTexture::ePixelFormatChanged},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        // Locking again without an unlock is allowed here and resets the flags, so a case sees its
        // own flag and not that of the case before.
        oTexture.Lock();
        rCase.m_pfSet(oTexture);
        EXPECT_EQ(oTexture.GetChangeFlags(), rCase.m_u32Flag);
        oTexture.Lock();
        // The same value a second time is no change, so no upload would follow from it.
        rCase.m_pfSet(oTexture);
        EXPECT_EQ(oTexture.GetChangeFlags(), 0u);
    }
    // Sets all 32 bits, which makes the next unlock treat everything as changed.
    oTexture.InvalidateAllLockFlags();
    EXPECT_EQ(oTexture.GetChangeFlags(), 0xFFFFFFFFu);
    oTexture.Unlock();
}

TEST_F(xTextureTest, UiRequestClampsAtTheFirstUploadAndMakesNoMips)
{
    xCRecordingRenderModule oModule;
    // RequestEmpty gives the texture its size at once, so both textures have been uploaded when it
    // returns.
    xCTResourcePtr<xCTexture> pUi = xCTexture::RequestEmpty(xCUInt2(16, 16), xCTexture::RqUi);
    xCTResourcePtr<xCTexture> pPlain = xCTexture::RequestEmpty(xCUInt2(16, 16), xCRscRequest::Default);
    ASSERT_EQ(oModule.Count("InstallTexture"), 2u);
    EXPECT_EQ(pUi->GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
    EXPECT_FALSE(pUi->_GetInstanciateMips());
    EXPECT_EQ(pPlain->GetUvClampMode(), xSTextureUvClampMode::eDefault);
    EXPECT_TRUE(pPlain->_GetInstanciateMips());

    // Once the back end holds a texture, the clamp mode is the texture's own.
    pUi->SetGfxHandle(7);
    pUi->Lock();
    pUi->SetUvClampMode(xSTextureUvClampMode::eDefault);
    pUi->Unlock();
    // Two uploads from the requests and one from this unlock.
    EXPECT_EQ(oModule.Count("InstallTexture"), 3u);
    EXPECT_EQ(pUi->GetUvClampMode(), xSTextureUvClampMode::eDefault);
}

TEST_F(xTextureTest, MipDecisionNeedsAnOrdinaryTextureWithRealContent)
{
    xCTexture oTexture;
    // A new texture gets mips. After that one condition at a time is broken and put back before
    // the next, so each refusal has a single cause.
    EXPECT_TRUE(oTexture._GetInstanciateMips());
    oTexture.SetKind(xCTexture::eKindRtColor);
    EXPECT_FALSE(oTexture._GetInstanciateMips());
    oTexture.SetKind(xCTexture::eKindTexture);
    oTexture.SetNoMips(true);
    EXPECT_FALSE(oTexture._GetInstanciateMips());
    oTexture.SetNoMips(false);
    oTexture.SetRtFlagGenerateMips(false);
    EXPECT_FALSE(oTexture._GetInstanciateMips());
    oTexture.SetRtFlagGenerateMips(true);
    // Comes last because it turns the content into default content, which the setters above could
    // not undo.
    oTexture.LoadDefault();
    EXPECT_FALSE(oTexture._GetInstanciateMips());
}

TEST_F(xTextureTest, FailedUploadKeepsThePixels)
{
    xCFailingRenderModule oModule;
    xCTexture oTexture;
    // Set directly, without a lock, so that Install below is the one upload attempt.
    oTexture.SetDimensions(xCUInt2(2, 2));
    oTexture.AllocatePixels();
    EXPECT_FALSE(oTexture.Install());
    // After a successful upload the pixels may go. After a failed one they are the sole copy and
    // must stay for another attempt.
    EXPECT_NE(oTexture.GetPixels(), nullptr);
    EXPECT_EQ(oModule.Count("InstallTexture"), 1u);
}

TEST_F(xTextureTest, OldFilesLoadAlphaAndClampFromTheirOwnForms)
{
    // 1.1: two flags; a first flag set gives mode 2 whatever the second is.
    struct
    {
        bool m_bA, m_bB;
        // The modes follow from the order of the questions: the first flag gives 2, otherwise the
        // second gives 1, otherwise 0.
        unsigned m_uMode;
    } const aFlags[] = {{true, false, 2}, {true, true, 2}, {false, true, 1}, {false, false, 0}};
    for (auto const& rCase : aFlags)
    {
        // A loader is used up by one load, so each case builds its own.
        xCVersionedLoader oLoader(1);
        oLoader.AddBool(rCase.m_bA);
        oLoader.AddBool(rCase.m_bB);
        xCTexture oTexture;
        ASSERT_TRUE(oTexture.Serialize(oLoader));
        EXPECT_EQ(oTexture.GetAlphaBlendMode(), rCase.m_uMode) << rCase.m_bA << rCase.m_bB;
        EXPECT_TRUE(oLoader.IsAtEnd());
    }
    // 1.3: the clamp word holds the clamp mode and the generate-mips flag.
    for (unsigned uWord : {0x0101u, 0x0001u})
    {
        // In 0x0101 the low byte is the clamp mode 1 and the bit above it the generate-mips flag.
        // In 0x0001 that flag is missing while the clamp mode is the same.
        SCOPED_TRACE(uWord);
        xCVersionedLoader oLoader(3);
        oLoader.AddUInt(0);
        // Width 2 and height 1. After the clamp word come the format, the byte count 8 and the
        // bytes: 2 × 1 × 4 = 8.
        oLoader.AddUInt(2);
        oLoader.AddUInt(1);
        oLoader.AddUInt(uWord);
        oLoader.AddUInt(xSTexturePixelFormat::eRGBA8);
        oLoader.AddUInt(8);
        oLoader.AddBytes(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
        xCTexture oTexture;
        ASSERT_TRUE(oTexture.Serialize(oLoader));
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_EQ(oTexture.GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
        EXPECT_EQ(oTexture.GetRtFlagGenerateMips(), uWord == 0x0101u);
        EXPECT_EQ(oTexture.GetDimensions(), xCUInt2(2, 1));
        // The float dimensions are not tokens of the file; they have to be worked out again after
        // loading.
        EXPECT_EQ(oTexture.GetFloatDimensions()[0], 2.0f);
        EXPECT_EQ(Pixels(oTexture), (std::vector<xUInt8>{1, 2, 3, 4, 5, 6, 7, 8}));
    }
    // 1.4 and 1.5: the clamp mode is a flag.
    {
        // This form has no place for the generate-mips flag, so the texture keeps its initial
        // value, which is on.
        xCVersionedLoader oLoader(4);
        oLoader.AddUInt(0);
        oLoader.AddUInt(1);
        oLoader.AddUInt(1);
        oLoader.AddBool(true);
        oLoader.AddUInt(xSTexturePixelFormat::eRGBA8);
        // A count of zero still has its token of bytes after it. Leaving that out would shift the
        // reads.
        oLoader.AddUInt(0);
        oLoader.AddBytes("");
        xCTexture oTexture;
        ASSERT_TRUE(oTexture.Serialize(oLoader));
        EXPECT_EQ(oTexture.GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
        EXPECT_TRUE(oTexture.GetRtFlagGenerateMips());
    }
}

TEST_F(xTextureTest, CurrentFormCarriesEveryStoredField)
{
    xCTexture oSource;
    // The fields get values that differ from those of a new texture where possible, so a field
    // that is not stored shows up in the copy.
    oSource.SetDimensions(xCUInt2(2, 1));
    SetPixels(oSource, {1, 2, 3, 4, 5, 6, 7, 8});
    oSource.SetAlphaBlendMode(xSTextureAlphaBlendMode::Type(3));
    oSource.SetUvClampMode(xSTextureUvClampMode::eClampToEdge);
    oSource.SetFilterMode(xSTextureFilterMode::Type(1), xSTextureFilterMode::Type(2));
    oSource.SetNoMips(true);
    xCMipSamplerDef oSampler;
    oSampler.m_fMinLevel = 1.0f;
    oSampler.m_fMaxLevel = 4.0f;
    oSampler.m_fBias = -0.5f;
    oSource.SetMipSamplerDef(oSampler);
    // Two bytes are no real mip level of this texture. They show that the bytes of a level are
    // stored as they are.
    xCTextureMip oMip(2);
    oMip.GetBytes()[0] = 9;
    oMip.GetBytes()[1] = 10;
    // The level is moved into the list, so oMip must not be used afterwards.
    oSource.GrabMips().Add() = std::move(oMip);

    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    oSaver.StartLoading();
    oSaver.PushLoadInfo();
    // The recorder keeps values but no class version. The version is given by hand, so that the
    // load reads the form just written.
    oSaver.AddLoadedClassInfo(xCTexture::c_u32MetaClassId, "xCTexture"_xs, xSClassInfo(1, 12));
    xCTexture oCopy;
    ASSERT_TRUE(oCopy.Serialize(oSaver));
    // Nothing may be left over: an unread token would mean that saving and loading disagree about
    // the fields.
    EXPECT_TRUE(oSaver.IsAtEnd());
    EXPECT_EQ(oCopy.GetDimensions(), xCUInt2(2, 1));
    EXPECT_EQ(Pixels(oCopy), Pixels(oSource));
    EXPECT_EQ(oCopy.GetAlphaBlendMode(), 3u);
    EXPECT_EQ(oCopy.GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
    EXPECT_EQ(oCopy.GetMinFilterMode(), 1u);
    EXPECT_EQ(oCopy.GetMagFilterMode(), 2u);
    EXPECT_TRUE(oCopy.GetNoMips());
    EXPECT_EQ(oCopy.GetMipSamplerDef(), oSampler);
    ASSERT_EQ(oCopy.GetMips().GetCount(), 1u);
    ASSERT_EQ(oCopy.GetMips()[0].GetSize(), 2u);
    EXPECT_EQ(oCopy.GetMips()[0].GetBytes()[1], 10u);
}

TEST_F(xTextureTest, LoadFailsAtAnyFailedField)
{
    xCTexture oSource;
    oSource.SetDimensions(xCUInt2(1, 1));
    SetPixels(oSource, {1, 2, 3, 4});
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver));
    // One recorded value stands for one read, so this is the number of places where a load can
    // fail.
    unsigned const uOperations = unsigned(oSaver.GetValues().size());
    for (unsigned uFail = 0; uFail < uOperations; ++uFail)
    {
        // Starts reading from the beginning before the failure point moves on by one. The texture
        // is new in each turn too, so nothing remains from the load before.
        oSaver.StartLoading();
        oSaver.FailAt(uFail);
        xCTexture oCopy;
        EXPECT_FALSE(oCopy.Serialize(oSaver)) << uFail;
    }
}

// Fixture for textures that come from real files. Libraries are emptied before the base removes
// the folder.
class xTextureCookedTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    void TearDown() override
    {
        g_oTextureLibrary.FlushPendingResources();
        g_oTextureLibrary.Clear();
        xCTestFolder::TearDown();
    }
};

TEST_F(xTextureCookedTest, BinaryCookedRgba8TextureLoadsBackEqual)
{
    xCTexture oSource;
    oSource.SetDimensions(xCUInt2(3, 2));
    // 3 × 2 × 4 = 24 bytes. The values rise by 11 up to 253, so none wraps and a swapped or lost
    // byte is noticed.
    std::vector<xUInt8> vPixels(24);
    for (unsigned i = 0; i < vPixels.size(); ++i)
        vPixels[i] = xUInt8(i * 11);
    SetPixels(oSource, vPixels);
    oSource.SetUvClampMode(xSTextureUvClampMode::eClampToEdge);
    // The cooker's processor output travels with the file to the 2-D module.
    oSource.SetProcessorOutputFlags(xSImageProcessorOutput::eAlphaInLowerHalf);
    std::string const sPath = Path("a.png.Texture.gen");
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSource, xCTStr<char>(sPath.c_str()), true));

    xCTexture oCopy;
    ASSERT_TRUE(oCopy.LoadFromCooking(xCTStr<char>(sPath.c_str())));
    EXPECT_EQ(oCopy.GetDimensions(), xCUInt2(3, 2));
    EXPECT_EQ(oCopy.GetPixelFormat(), xSTexturePixelFormat::eRGBA8);
    EXPECT_EQ(oCopy.GetUvClampMode(), xSTextureUvClampMode::eClampToEdge);
    EXPECT_EQ(Pixels(oCopy), vPixels);
    // The pixels belong to the texture itself and do not point into a buffer of the loader.
    EXPECT_TRUE(oCopy.GetOwnsPixels());
    // The flag set on the source before saving comes back through this question, without the image
    // processor having run again.
    EXPECT_TRUE(oCopy.IsSplitAlphaChannelY());
}

TEST_F(xTextureCookedTest, ContextLossReloadsDroppedPixelsBeforeTheUpload)
{
    std::filesystem::create_directories(Path("Tex"));
    std::filesystem::create_directories(Path("_Cooking/Tex"));
    // The source file is no picture. Its pixels can come from the cooked file alone, which lies
    // under "_Cooking" at the same relative path.
    MakeFile("Tex/a.png", "source");
    xCTexture oSource;
    oSource.SetDimensions(xCUInt2(2, 2));
    SetPixels(oSource, std::vector<xUInt8>(16, 9));
    ASSERT_TRUE(xISerializable::SaveContentToFile(oSource, xCTStr<char>(Path("_Cooking/Tex/a.png.Texture.gen").c_str()), true));
    // The scan has to come after the files are written, and the library manager needs the scanned
    // archives before the first request.
    g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
    g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
    g_oLibraryManager.Init(g_oArchiveManager);

    xCPixelNotingRenderModule oModule;
    {
        xCTResourcePtr<xCTexture> pTexture = xCTexture::RequestFromFilePath("Tex/a.png"_xs, xCRscRequest::Default);
        ASSERT_FALSE(pTexture->IsDefaultContent());
        EXPECT_TRUE(pTexture->IsInstalled());
        // Without 0x04 in the request the pixels go once uploaded.
        EXPECT_EQ(pTexture->GetPixels(), nullptr);

        // The loss takes the installed state away but leaves the texture object and its handle
        // valid.
        g_oLibraryManager.HardwareContextLost(EHardwareRessourceContext::eGraphics);
        EXPECT_FALSE(pTexture->IsInstalled());
        g_oLibraryManager.HardwareContextRestored(EHardwareRessourceContext::eGraphics);
        EXPECT_TRUE(pTexture->IsInstalled());
        EXPECT_EQ(pTexture->GetDimensions(), xCUInt2(2, 2));
    }
    // One entry for the request and one for the restored context. The pixels were gone after the
    // first upload, so the second true proves that they were read again beforehand.
    EXPECT_EQ(oModule.m_vbHadPixels, (std::vector<bool>{true, true}));
    g_oTextureLibrary.Clear();
    g_oLibraryManager.FlushPendingResources(true);
    g_oArchiveManager.ShutDown();
}

// The byte count of a cooked level against what its size and format need.
TEST_F(xTextureTest, CookedByteCountMustCoverTheLevel)
{
    struct
    {
        xUInt32 m_uW, m_uH;
        xSTexturePixelFormat::Type m_eFormat;
        unsigned m_uBytes;
        bool m_bLoads;
    } const aCases[] = {
        {2, 2, xSTexturePixelFormat::eRGBA8, 16, true},
        {2, 2, xSTexturePixelFormat::eRGBA8, 15, false},
        {2, 2, xSTexturePixelFormat::eRGBA8, 0, true}, // no main-memory copy
        {5, 5, xSTexturePixelFormat::eETC1, 32, true},  // 2 × 2 blocks of 8 bytes
        {5, 5, xSTexturePixelFormat::eETC1, 31, false},
        {3, 3, xSTexturePixelFormat::eR8, 9, true},
        {0xFFFFFFFFu, 0xFFFFFFFFu, xSTexturePixelFormat::eRGBA8, 4, false}, // size not set
        {0x80000000u, 0x80000000u, xSTexturePixelFormat::eRGBA16, 8, false}, // the product wraps 64 bits
        {2, 2, xSTexturePixelFormat::Type(31), 16, false},                    // no such format
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << rCase.m_uW << "x" << rCase.m_uH << " format " << rCase.m_eFormat << " bytes "
                                        << rCase.m_uBytes);
        xCVersionedLoader oLoader(6);
        // The order of the 1.6 form as read here: a word, width, height, a word, format, byte
        // count, bytes, and two closing zeros.
        oLoader.AddUInt(0);
        oLoader.AddUInt(rCase.m_uW);
        oLoader.AddUInt(rCase.m_uH);
        oLoader.AddUInt(0);
        oLoader.AddUInt(rCase.m_eFormat);
        oLoader.AddUInt(rCase.m_uBytes);
        // The bytes given match the count written before them. A refusal therefore comes from
        // comparing the count with the size and format, not from a short file.
        oLoader.AddBytes(std::string(rCase.m_uBytes, 'x'));
        oLoader.AddUInt(0);
        oLoader.AddUInt(0);
        xCLogCapture oLog;
        xCTexture oTexture;
        EXPECT_EQ(oTexture.Serialize(oLoader), rCase.m_bLoads);
        // A refusal must leave a message, and a good load must leave none.
        EXPECT_EQ(oLog.GetLines().empty(), rCase.m_bLoads);
    }
}

TEST_F(xTextureTest, DefaultIsASharedTwoByTwoPatternThatWritesGoPast)
{
    xCTexture oDefault;
    oDefault.LoadDefault();
    EXPECT_TRUE(oDefault.IsDefaultContent());
    EXPECT_EQ(oDefault.GetDimensions(), xCUInt2(2, 2));
    EXPECT_EQ(oDefault.GetInvDimensions()[0], 0.5f);
    // The pixels belong to the shared pattern, so this texture must neither free them nor write
    // into them.
    EXPECT_FALSE(oDefault.GetOwnsPixels());
    // A checkerboard of two colours: the first and last pixel are 170 in all four channels, the
    // two between them are 255, 0, 255 with alpha 0.
    std::vector<xUInt8> const vPattern{170, 170, 170, 170, 255, 0, 255, 0, 255, 0, 255, 0, 170, 170, 170, 170};
    EXPECT_EQ(Pixels(oDefault), vPattern);
    EXPECT_EQ(oDefault.DumpInfo(), "2x2 RGBA8 MIP=0"_xs);

    // Writing into one default texture leaves the pattern of the others.
    oDefault.SetPixelsColor(xColors::Black);
    // The write gave this texture pixels of its own first. Without that step the pattern would
    // turn black for other default textures as well.
    EXPECT_TRUE(oDefault.GetOwnsPixels());
    xCTexture oOther;
    oOther.LoadDefault();
    EXPECT_EQ(Pixels(oOther), vPattern);
    // Byte 4 is the red of the second pixel, which was 255. Byte 7 is its alpha, which was 0 and
    // is left alone by setting a colour.
    EXPECT_EQ(Pixels(oDefault)[4], 0u);
    EXPECT_EQ(Pixels(oDefault)[7], 0u);
}

TEST_F(xTextureTest, PixelOperationsAreRefusedWithoutASize)
{
    xCLogCapture oLog;
    xCTexture oTexture;
    // Four calls follow that need a size: two pixel operations, a raw allocation and a copy into
    // this texture. Each leaves it without pixels, and at least one log line per call is expected.
    oTexture.Desaturate();
    oTexture.SetPixelsColor(xColors::Red);
    EXPECT_EQ(oTexture.GetPixels(), nullptr);
    EXPECT_EQ(oTexture.GetOrAllocPixelsRaw(4, 4), nullptr);
    xCTexture oSource;
    oSource.SetDimensions(xCUInt2(1, 1));
    oSource.AllocatePixels();
    // Here the source is fine and the target has no size; the copy does not hand the source's size
    // on.
    oSource.CopyTo(oTexture);
    EXPECT_EQ(oTexture.GetPixels(), nullptr);
    EXPECT_GE(oLog.GetLines().size(), 4u);

    // A level of another format has too few bytes for RGBA8 operations.
    xCTexture oEtc;
    oEtc.SetDimensions(xCUInt2(4, 4));
    oEtc.SetPixelFormat(xSTexturePixelFormat::eETC1);
    // One 4 × 4 block of ETC1 takes 8 bytes, while the same size in RGBA8 would take 64. Colouring
    // it pixel by pixel would write far past the end, so the operation has to leave the 8 bytes
    // alone.
    ASSERT_NE(oEtc.GetOrAllocPixelsRawSize(8, 4), nullptr);
    oEtc.SetPixelsColor(xColors::Red);
    EXPECT_EQ(oEtc.GetPixelDataSize(), 8u);
}

TEST_F(xTextureTest, PixelOperationsChangeColourAndKeepAlpha)
{
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(2, 1));
    SetPixels(oTexture, {10, 20, 30, 255, 200, 100, 50, 0});
    // Locking after the pixels are set clears their flag, so the flag checked below comes from
    // Desaturate.
    oTexture.Lock();
    oTexture.Desaturate();
    EXPECT_EQ(oTexture.GetChangeFlags(), xCTexture::ePixelsChanged);
    // Grey weights 18, 61 and 6 over 85.
    EXPECT_EQ(Pixels(oTexture), (std::vector<xUInt8>{18, 18, 18, 255, 117, 117, 117, 0}));
    // The alpha 0.25 of the colour is ignored and the pixels keep theirs. Green is 0.5 * 255 =
    // 127.5, cut to 127.
    oTexture.SetPixelsColor(xCColor(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_EQ(Pixels(oTexture), (std::vector<xUInt8>{255, 127, 0, 255, 255, 127, 0, 0}));
    oTexture.Unlock();
}

TEST_F(xTextureTest, CopyToCopiesOrResamplesUnderTheTargetsLock)
{
    xCRecordingRenderModule oModule;
    xCTexture oSource;
    oSource.SetDimensions(xCUInt2(2, 2));
    SetPixels(oSource, {0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 40, 40, 40, 255});

    // The request 5 contains 0x04, so the pixels stay in main memory after the upload and can be
    // compared below.
    xCTResourcePtr<xCTexture> pSame = xCTexture::RequestEmpty(xCUInt2(2, 2), xCRscRequest(5));
    // Forgets the upload made by RequestEmpty; the count below is for the copy alone.
    oModule.ClearCalls();
    oSource.CopyTo(pSame);
    EXPECT_EQ(Pixels(*pSame), Pixels(oSource));
    EXPECT_EQ(oModule.Count("InstallTexture"), 1u);

    // Half the size goes through halving: the average of the block.
    xCTResourcePtr<xCTexture> pHalf = xCTexture::RequestEmpty(xCUInt2(1, 1), xCRscRequest(5));
    oSource.CopyTo(*pHalf);
    // (0 + 100 + 200 + 40) / 4 = 85 in the colour channels, and alpha stays at 255.
    EXPECT_EQ(Pixels(*pHalf), (std::vector<xUInt8>{85, 85, 85, 255}));
}

TEST_F(xTextureTest, BlitCopiesRowsAndRefusesASourceThatDoesNotFit)
{
    xCTexture oTarget;
    oTarget.SetDimensions(xCUInt2(3, 3));
    oTarget.AllocatePixels();
    xCTexture oSource;
    oSource.SetDimensions(xCUInt2(2, 1));
    SetPixels(oSource, {1, 2, 3, 4, 5, 6, 7, 8});
    // Column 1 plus the width 2 reaches exactly the right border at 3, and row 2 is the last row,
    // so this is the largest offset that still fits.
    oTarget.Blit(oSource, xCUInt2(1, 2));
    std::vector<xUInt8> vExpected(36, 0);
    // Row 2 and column 1 of a 3 pixel wide target begin at byte (2 * 3 + 1) * 4 = 28. The 8 bytes
    // end at 35, the last of the 36.
    for (unsigned i = 0; i < 8; ++i)
        vExpected[(2 * 3 + 1) * 4 + i] = xUInt8(i + 1);
    EXPECT_EQ(Pixels(oTarget), vExpected);

    xCLogCapture oLog;
    // 2 + 2 = 4 columns are more than 3. In the next line row 3 does not exist. Such a blit is
    // refused as a whole and not cut to the part that would fit, so the target stays as it was.
    oTarget.Blit(oSource, xCUInt2(2, 0));
    oTarget.Blit(oSource, xCUInt2(0, 3));
    EXPECT_EQ(Pixels(oTarget), vExpected);
    EXPECT_EQ(oLog.GetLines().size(), 2u);
}

TEST_F(xTextureTest, ReadBackFlipsRenderTargetColourUpright)
{
    xCReadBackRenderModule oModule;
    // The same data is read back for two kinds. The ordinary texture takes the rows as they come,
    // the colour target turns them upside down.
    for (xCTexture::EKind eKind : {xCTexture::eKindTexture, xCTexture::eKindRtColor})
    {
        xCTexture oTexture;
        oTexture.SetKind(eKind);
        oTexture.SetDimensions(xCUInt2(1, 3));
        ASSERT_TRUE(oTexture.RetreiveFromVideoMemory());
        std::vector<xUInt8> const vPixels = Pixels(oTexture);
        ASSERT_EQ(vPixels.size(), 12u);
        // Byte 0 belongs to the top row and byte 8 to the bottom row. The rows arrive as 0, 1, 2
        // and become 2, 1, 0 for the colour target.
        EXPECT_EQ(vPixels[0], eKind == xCTexture::eKindRtColor ? 2u : 0u);
        EXPECT_EQ(vPixels[8], eKind == xCTexture::eKindRtColor ? 0u : 2u);
    }
    // The base module gives nothing back.
    xCRecordingRenderModule oPlain;
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(1, 1));
    EXPECT_FALSE(oTexture.RetreiveFromVideoMemory());
}

TEST_F(xTextureTest, MemoryEstimatesCountPixelsAndInstalledVideoMemory)
{
    xCTexture oTexture;
    oTexture.SetDimensions(xCUInt2(4, 4));
    oTexture.AllocatePixels();
    EXPECT_EQ(oTexture.GetVideoMemorySize(), 64u);
    oTexture.SetPixelFormat(xSTexturePixelFormat::eDXT1);
    // In DXT1 a 4 × 4 picture is a single block of 8 bytes. The estimate follows the format that
    // is set, although the 64 bytes of pixels in main memory have not changed.
    EXPECT_EQ(oTexture.GetVideoMemorySize(), 8u);
    unsigned uRam = 0, uVram = 0;
    oTexture.EstimateMemorySize(uRam, uVram);
    // Video memory counts once the texture is installed; up to then the estimate for it is 0.
    EXPECT_EQ(uVram, 0u);
    EXPECT_GE(uRam, 64u);
    // Set by hand, because no render module exists in this test. It is taken back at the end, so
    // the texture is not destroyed while marked as installed.
    oTexture.SetInstalled(true);
    // Both counters start at zero again, so the result is the same whether the call adds to them
    // or sets them.
    uRam = uVram = 0;
    oTexture.EstimateMemorySize(uRam, uVram);
    EXPECT_EQ(uVram, 8u);
    oTexture.SetInstalled(false);
}

TEST_F(xTextureTest, PixelFormatTableNamesSizesAndGlFormats)
{
    EXPECT_EQ(xSTexturePixelFormat::GetName(xSTexturePixelFormat::eRGBA8), "RGBA8"_xs);
    EXPECT_EQ(xSTexturePixelFormat::GetLabel(xSTexturePixelFormat::ePVRTC1_2_RGB), "PVRTC1_2_RGB"_xs);
    EXPECT_EQ(xSTexturePixelFormat::GetName(xSTexturePixelFormat::eASTC_UNORM_12x12), "ASTC_UNORM_12x12"_xs);
    // Three channels of 16 bits, without padding to four.
    EXPECT_EQ(xSTexturePixelFormat::GetBitsPerPixel(xSTexturePixelFormat::eRGB16F), 48u);
    EXPECT_EQ(xSTexturePixelFormat::GetGlInternalFormat(xSTexturePixelFormat::eETC1), 0x8D64u);
    EXPECT_EQ(xSTexturePixelFormat::GetGlInternalFormat(xSTexturePixelFormat::eASTC_UNORM_4x4), 0x93B0u);
    // Between 4x4 and 12x12 the codes run on without a gap, 13 steps from 0x93B0 to 0x93BD. A
    // format missing from the table or in the wrong place would shift the end.
    EXPECT_EQ(xSTexturePixelFormat::GetGlInternalFormat(xSTexturePixelFormat::eASTC_UNORM_12x12), 0x93BDu);
    // Formats without a code in this table answer 0, so callers have to check for that before they
    // use the result.
    EXPECT_EQ(xSTexturePixelFormat::GetGlInternalFormat(xSTexturePixelFormat::eRGBA16F), 0u);
    // A value outside the table gives an empty name and does not read past its end.
    EXPECT_TRUE(xSTexturePixelFormat::GetName(xSTexturePixelFormat::Type(31)).IsEmpty());
}

TEST_F(xTextureTest, HandlesPrintTheirKindOrStreamAndAnEmptyReferenceKeepsAHandle)
{
    xCTString<char> sText;
    // Formatting appends to the text, so the results gather in sText, separated by bars, and are
    // compared together further down. A null handle has a text of its own.
    xStringBlindFormat(sText, "{0}|", xCTResourcePtr<xCTexture>());
    xCTResourcePtr<xCTexture> pTexture = xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest(0));
    pTexture->SetKind(xCTexture::eKindRtDepth);
    xStringBlindFormat(sText, "{0}|", pTexture);
    pTexture->SetKind(xCTexture::eKindRtColor);
    // Wide text goes through its own conversion and has to be checked apart from the narrow one.
    xCTString<wchar_t> sWide;
    xStringBlindFormat(sWide, L"{0}", pTexture);
    EXPECT_EQ(sText, "<null rsc ptr>|RT depth|"_xs);
    EXPECT_EQ(std::wstring(sWide.Sz()), L"RT color");

    // An empty stored reference leaves the handle as it was.
    xCTestRecordSerializer oSaver(true);
    // A null handle is saved first. Loading it into a filled handle succeeds and changes nothing,
    // so a caller who wants an empty handle must clear it before loading.
    xCTResourcePtr<xCTexture> pNull;
    ASSERT_TRUE(xSTSerialize<xCTResourcePtr<xCTexture>>::Serialize(oSaver, pNull, "Texture"));
    oSaver.StartLoading();
    xCTResourcePtr<xCTexture> pKept = pTexture;
    ASSERT_TRUE(xSTSerialize<xCTResourcePtr<xCTexture>>::Serialize(oSaver, pKept, "Texture"));
    EXPECT_EQ(pKept.Get(), pTexture.Get());
}
