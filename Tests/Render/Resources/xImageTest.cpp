// CPU images: halving with its odd-size corrections, bilinear resampling at
// the borders, flips, screenshot names, and the six image processors with
// their cooking settings.
#include "Common/Render/Resources/xImage.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Render/Resources/xImageProcessor.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace
{
// A test colour that tells pixels apart by their index. Numbered(4) is (20, 251, 12, 247). Larger
// indices wrap to one byte: red is 4 again at i = 52, where 260 is cut to 8 bits. Alpha is 255 at
// i = 0 and falls by 2 per step, so a filled picture is not opaque.
xCColor4u Numbered(unsigned i) { return xCColor4u(xUInt8(i * 5), xUInt8(255 - i), xUInt8(i * 3), xUInt8(255 - 2 * i)); }

// Numbers the pixels row by row, so pixel (x, y) has the index y * width + x. The ASSERT leaves
// this helper but not the calling test, which goes on with whatever size the image then has.
void Fill(xCImage& image, xCUInt2 const& size)
{
    ASSERT_TRUE(image.SetSize(size));
    for (unsigned i = 0; i < image.GetPixels().GetCount(); ++i)
        image.GetPixels()[i] = Numbered(i);
}

// Like Fill, but with one colour throughout, for tests where the place of a pixel does not matter
// or a known alpha is needed.
void FillColour(xCImage& image, xCUInt2 const& size, xCColor4u const& colour)
{
    ASSERT_TRUE(image.SetSize(size));
    for (unsigned i = 0; i < image.GetPixels().GetCount(); ++i)
        image.GetPixels()[i] = colour;
}

// The sample of the integer weights over 256 steps, written out.
xCColor4u Bilinear(xCImagePixels const& source, float x, float y)
{
    // The conversion cuts towards zero, so x and y must be non-negative and inside the picture;
    // clamping of wild coordinates is left to the tested function.
    unsigned const ix = unsigned(x), iy = unsigned(y);
    // Fractions in steps of 1/256, from 0 to 255. For x = 5.333 the column is 5 and fx is 85.
    unsigned const fx = unsigned((x - float(ix)) * 256.0f), fy = unsigned((y - float(iy)) * 256.0f);
    // At the right and lower border the neighbour is the border pixel itself, which keeps the
    // reads below inside the picture.
    unsigned const ix1 = ix + 1 < source.GetWidth() ? ix + 1 : source.GetWidth() - 1;
    unsigned const iy1 = iy + 1 < source.GetHeight() ? iy + 1 : source.GetHeight() - 1;
    xCColor4u const c[4] = {source.At(ix, iy), source.At(ix1, iy), source.At(ix, iy1), source.At(ix1, iy1)};
    // The four weights add up to 256 * 256 = 65536, whatever the fractions are. With fx = 128 and
    // fy = 0 they are 32768, 32768, 0 and 0.
    unsigned const w[4] = {(256 - fy) * (256 - fx), (256 - fy) * fx, fy * (256 - fx), fy * fx};
    // Takes a pointer to member, so one piece of code serves the four channels.
    auto const Channel = [&](xUInt8 xCColor4u::*channel) {
        unsigned uSum = 0;
        for (unsigned k = 0; k < 4; ++k)
            uSum += (c[k].*channel) * w[k];
        // Divides by the weight sum and cuts the rest off, so 127.5 becomes 127. The largest sum,
        // 255 * 65536, fits in 32 bits.
        return xUInt8(uSum >> 16);
    };
    return xCColor4u(Channel(&xCColor4u::m_u8R), Channel(&xCColor4u::m_u8G), Channel(&xCColor4u::m_u8B),
                     Channel(&xCColor4u::m_u8A));
}
} // namespace

// The expected picture is built with the same steps in the same order as the halving should take,
// because intermediate results are rounded to bytes and another order could differ by one.
TEST(xImageTest, NineByFiveHalvesWithBothOddSizeCorrections)
{
    xCImage oSource, oHalf;
    Fill(oSource, xCUInt2(9, 5));
    ASSERT_TRUE(oHalf.ResizeFrom(oSource, xCUInt2(4, 2)));
    xCImagePixels const& s = oSource.GetPixels();
    unsigned const sw = 9, sh = 5, w = 4, h = 2;

    // The 2 × 2 averages first, then the last column, then the last row.
    xCColor4u aExpected[8];
    // Target pixel (x, y) covers the source block that begins at (2x, 2y). Four columns and two
    // rows cover 8 × 4 source pixels, which leaves one column and one row of the 9 × 5 source
    // over.
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            aExpected[y * w + x].Lerp4(s.At(2 * x, 2 * y), s.At(2 * x + 1, 2 * y), s.At(2 * x, 2 * y + 1),
                                       s.At(2 * x + 1, 2 * y + 1), 0.5f, 0.5f);
    for (unsigned y = 0; y < h; ++y)
    {
        xCColor4u const p = aExpected[y * w + w - 1];
        // For y = 0 the two source indices are 16 and 25, for y = 1 they are 34 and 43. The bound
        // is the last valid index, 44, so it does not come into play with this size.
        unsigned const b = std::min((2 * y + 2) * sw + 2 * w - 1, sw * sh - 1);
        aExpected[y * w + w - 1].Lerp4(p, s[(2 * y + 1) * sw + 2 * w - 1], p, s[b], 1.0f / 3.0f, 0.5f);
    }
    for (unsigned x = 0; x < w; ++x)
    {
        // This reads the already corrected pixel: the corner at (3, 1) goes through both
        // corrections, so the column loop must have finished before.
        xCColor4u const p = aExpected[(h - 1) * w + x];
        unsigned const f = std::min((2 * h - 1) * sw + 2 * x + 2, sw * sh - 1);
        aExpected[(h - 1) * w + x].Lerp4(p, p, s[(2 * h - 1) * sw + 2 * x + 1], s[f], 0.5f, 1.0f / 3.0f);
    }
    for (unsigned i = 0; i < w * h; ++i)
        EXPECT_EQ(oHalf.GetPixels()[i], aExpected[i]) << i;
    // The corrections change the last column and row: a plain average differs there.
    xCColor4u oPlain;
    // The block of target pixel (3, 1), which begins at (6, 2). Without this check the test would
    // also pass if both the expected and the real corrections had no effect there.
    oPlain.Lerp4(s.At(6, 2), s.At(7, 2), s.At(6, 3), s.At(7, 3), 0.5f, 0.5f);
    EXPECT_NE(oHalf.GetPixels().At(3, 1), oPlain);
}

TEST(xImageTest, OtherSizesSampleBilinearly)
{
    xCImage oSource, oSmall;
    Fill(oSource, xCUInt2(8, 8));
    // 3 is not half of 8, so this goes through sampling. The step is 8/3, and the last target
    // column reads at x = 5.333.
    ASSERT_TRUE(oSmall.ResizeFrom(oSource, xCUInt2(3, 3)));
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 3; ++x)
            EXPECT_EQ(oSmall.GetPixels().At(x, y), Bilinear(oSource.GetPixels(), 8.0f / 3.0f * x, 8.0f / 3.0f * y))
                << x << "," << y;

    // At the last column the right neighbour is that column again.
    xCImage oRow;
    ASSERT_TRUE(oRow.SetSize(xCUInt2(2, 1)));
    oRow.GetPixels()[0] = xCColor4u(0, 0, 0, 0);
    oRow.GetPixels()[1] = xCColor4u(200, 100, 50, 255);
    // x = 1.5 lies in column 1, the last one. Both halves of the weight fall on that column, so
    // its colour comes back unchanged.
    EXPECT_EQ(oRow.GetPixelBilinear(1.5f, 0.0f), xCColor4u(200, 100, 50, 255));
    // Halfway between the two pixels each gets half the weight. Alpha gives 127 and not 128
    // because 127.5 is cut.
    EXPECT_EQ(oRow.GetPixelBilinear(0.5f, 0.0f), xCColor4u(100, 50, 25, 127));
    // Far outside the picture reads its border.
    EXPECT_EQ(oRow.GetPixelBilinear(1e9f, -5.0f), xCColor4u(200, 100, 50, 255));
}

TEST(xImageTest, EmptyImagesResizeToNothingAndHugeOnesAreRefused)
{
    xCImage oEmpty, oTarget;
    ASSERT_TRUE(oTarget.SetSize(xCUInt2(2, 2)));
    oTarget.GetPixels()[0] = xCColor4u(1, 2, 3, 4);
    // An empty source leaves the target as it is, neither cleared nor resized.
    xImage::Resize(oEmpty.GetPixels(), oTarget.GetPixels());
    EXPECT_EQ(oTarget.GetPixels()[0], xCColor4u(1, 2, 3, 4));
    // With no pixels there is none that fails the test, so an empty image counts as opaque.
    EXPECT_TRUE(oEmpty.HasAllPixelsOpaque());

    xCLogCapture oLog;
    // 0x10000 × 0x10000 is 2^32 pixels, which a 32-bit count would wrap to 0. The refusal also
    // empties the image: the earlier 2 × 2 size is gone afterwards, so callers cannot go on with
    // the old pixels.
    EXPECT_FALSE(oTarget.SetSize(xCUInt2(0x10000, 0x10000)));
    EXPECT_EQ(oTarget.GetWidth(), 0u);
    EXPECT_EQ(oLog.GetLines().size(), 1u);
}

TEST(xImageTest, FlipSwapsRowsAndStealHandsThePixelsOver)
{
    xCImage oImage;
    Fill(oImage, xCUInt2(2, 3));
    xImage::FlipUpsideDown(oImage.GetPixels());
    // The rows hold the numbers 0 1, 2 3 and 4 5. After the flip 4 5 is on top and 0 1 at the
    // bottom, while the middle row of an odd height stays where it was.
    EXPECT_EQ(oImage.GetPixels().At(0, 0), Numbered(4));
    EXPECT_EQ(oImage.GetPixels().At(1, 1), Numbered(3));
    EXPECT_EQ(oImage.GetPixels().At(1, 2), Numbered(1));

    // The pixels change hands without a copy and the image is empty from here on. They now need a
    // new owner.
    xCImagePixels const oStolen = oImage.StealPixels();
    EXPECT_EQ(oImage.GetWidth(), 0u);
    // The new owner also gets the memory manager of the image the pixels came from, so that memory
    // and manager stay together.
    xCImage oOwner(oStolen, oImage.GetMemoryManager());
    EXPECT_EQ(oOwner.GetSize(), xCUInt2(2, 3));
    xCImage oCopy;
    ASSERT_TRUE(oCopy.CopyFrom(oOwner));
    EXPECT_EQ(oCopy.GetPixels().At(0, 0), Numbered(4));
    // Resizing to the present size succeeds and leaves the pixels unchanged.
    EXPECT_TRUE(oCopy.SelfResize(xCUInt2(2, 3)));
    EXPECT_EQ(oCopy.GetPixels().At(0, 0), Numbered(4));
}

TEST(xImageTest, ScreenShotNamesDifferWithinOneSecond)
{
    xCTString<char> const sFirst = xCImage::TakeScreenShot(xCTStr<char>());
    // The two calls follow each other directly, so a name made from the time in seconds alone
    // could repeat.
    xCTString<char> const sSecond = xCImage::TakeScreenShot(xCTStr<char>());
    EXPECT_NE(sFirst, sSecond);
    std::string const s(sFirst.Sz());
    EXPECT_NE(s.find("ScreenShot_"), std::string::npos);
    EXPECT_EQ(s.substr(s.size() - 4), ".png");
    // A name given by the caller is returned as it is, without the prefix used for generated
    // names.
    EXPECT_EQ(xCImage::TakeScreenShot("mine.png"_xs), "mine.png"_xs);
    // No codec is built in.
    xCImage oImage;
    // Loading from no data at all reports success, unlike the load from a file below.
    EXPECT_TRUE(oImage.LoadFromMemory(nullptr, 0, xSImageFileFormat::eUnknown));
    xCLogCapture oLog;
    EXPECT_FALSE(oImage.LoadFromFile("a.png"_xs));
    EXPECT_FALSE(oImage.SaveToFile("a.png"_xs));
}

// Fixture for the processors. They read their limits from ini settings, so each test can write its
// own small file.
class xImageProcessorTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
    }
    // Settings of one ini file with the text.
    xSImageProcessorParams Settings(std::string const& ini, char const* section = "")
    {
        MakeFile("cook.ini", ini);
        // Settings can run several times in one test. Starting from an empty set keeps keys of the
        // previous call from showing through.
        m_oSettings = xCConfigFileSet();
        m_oSettings.AddCfgFile(xCTStr<char>(Path("cook.ini").c_str()));
        xSImageProcessorParams oParams;
        oParams.m_sSectionName = xCTStr<char>(section);
        // The parameters point into the fixture and hold no settings of their own. A second call
        // of Settings therefore changes what earlier parameters see; finish using them first.
        oParams.m_pSettings = &m_oSettings;
        return oParams;
    }

    xCConfigFileSet m_oSettings;
};

TEST_F(xImageProcessorTest, EveryProcessorIsReachableByItsClassId)
{
    // The ids are written out as numbers so that a changed id is noticed here.
    xUInt32 const aIds[] = {0x0D148D7A, 0x0D148D79, 0x0DE1E15F, 0x0D148D78, 0x0D146A4C, 0x0CFA26AF};
    xIMetaClass* const pRoot = xCMetaClassLister::GrabInstance().FindMetaClass(xIImageProcessor::c_u32MetaClassId);
    ASSERT_NE(pRoot, nullptr);
    for (xUInt32 uId : aIds)
    {
        SCOPED_TRACE(uId);
        xIMetaClass* const pClass = xCMetaClassLister::GrabInstance().FindMetaClass(uId);
        ASSERT_NE(pClass, nullptr);
        // Each processor must derive directly from the interface, since its superclass is compared
        // with the root itself and not with some class further down.
        EXPECT_EQ(pClass->GetSuperClass(), pRoot);
        void* const pObject = pClass->CreateObject();
        ASSERT_NE(pObject, nullptr);
        // CreateObject gives an untyped pointer. The cast adjusts nothing, so that pointer has to
        // be the address of the interface part of the object.
        xIImageProcessor* const pProcessor = static_cast<xIImageProcessor*>(pObject);
        EXPECT_EQ(pProcessor->GetClassId(), uId);
        EXPECT_EQ(pProcessor->GetMetaClass(), pClass);
        // The class that made the object also destroys it; a plain delete on the untyped pointer
        // is not possible.
        pClass->DestroyObject(pObject);
    }
}

TEST_F(xImageProcessorTest, BlitPadsWithBlackOpaqueOrTransparent)
{
    for (bool bTransparent : {false, true})
    {
        SCOPED_TRACE(bTransparent);
        xCImage oImage;
        FillColour(oImage, xCUInt2(100, 60), xCColor4u(10, 20, 30, 255));
        // A single transparent pixel is enough to turn the padding from opaque black to
        // transparent.
        if (bTransparent)
            oImage.GetPixels().At(5, 5).m_u8A = 0;
        xSImageProcessorOutput oOutput;
        xCBlitSqPow2ImageProcessor().ProcessFullImage(oImage, xSImageProcessorParams(), oOutput);
        // The side is the next power of two that holds the larger dimension: 100 needs 128, and
        // the height 60 follows to keep the picture square.
        ASSERT_EQ(oImage.GetSize(), xCUInt2(128, 128));
        xCColor4u const oFill = bTransparent ? xCColor4u(0, 0, 0, 0) : xCColor4u(0, 0, 0, 255);
        // The last source pixel is unscaled and still in its old place. The three checks after it
        // lie to the right, below, and in the far corner.
        EXPECT_EQ(oImage.GetPixels().At(99, 59), xCColor4u(10, 20, 30, 255));
        EXPECT_EQ(oImage.GetPixels().At(100, 0), oFill);
        EXPECT_EQ(oImage.GetPixels().At(0, 60), oFill);
        EXPECT_EQ(oImage.GetPixels().At(127, 127), oFill);
    }
}

TEST_F(xImageProcessorTest, StretchKeepsWithinSizeMaxRoundedUpToAPowerOfTwo)
{
    struct
    {
        char const* m_szIni;
        unsigned m_uSide;
    } const aCases[] = {
        {"[xCStretchSqPow2ImageProcessor]\nSizeMax=64\n", 64},
        {"[xCStretchSqPow2ImageProcessor]\nSizeMax=100\n", 128},
        {"[xCStretchSqPow2ImageProcessor]\nSizeMin=1024\n", 1024},
        // SizeMin above SizeMax is lowered to it.
        {"[xCStretchSqPow2ImageProcessor]\nSizeMin=1024\nSizeMax=32\n", 32},
        {"[Other]\nSizeMax=64\n", 512},
    };
    for (auto const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szIni);
        xCImage oImage;
        Fill(oImage, xCUInt2(300, 200));
        xSImageProcessorOutput oOutput;
        // The section name in the parameters is empty here, so the limits come from the section
        // named after the processor class. A key in another section has no effect, as the last
        // case shows.
        xCStretchSqPow2ImageProcessor().ProcessFullImage(oImage, Settings(rCase.m_szIni), oOutput);
        EXPECT_EQ(oImage.GetSize(), xCUInt2(rCase.m_uSide, rCase.m_uSide));
    }
    // A picture without pixels still gets a side of 1, so later code has no zero size to divide
    // by.
    EXPECT_EQ(_xGetSqPow2ImageSide(0, 0, xSImageProcessorParams()), 1u);
}

TEST_F(xImageProcessorTest, MaxSizeLimitsTheWidthAndScalesMips)
{
    xSImageProcessorParams const oParams = Settings("[Tex]\nMaxWidth=512\n", "Tex");
    xCImage oImage;
    Fill(oImage, xCUInt2(2048, 1024));
    xCImage oFull;
    // ProcessFullImage changes its image in place. The copy keeps the 2048 × 1024 original, which
    // ProcessMip needs as the full size.
    ASSERT_TRUE(oFull.CopyFrom(oImage));
    xSImageProcessorOutput oOutput;
    xCMaxSizeImageProcessor oProcessor;
    oProcessor.ProcessFullImage(oImage, oParams, oOutput);
    // The width 2048 is four times the limit, and the height is divided by the same 4 to keep the
    // proportions.
    EXPECT_EQ(oImage.GetSize(), xCUInt2(512, 256));
    xCImage oMip;
    Fill(oMip, xCUInt2(1024, 512));
    // The mip is divided by the factor of the full image, not held against the limit itself: 1024
    // × 512 becomes 256 × 128. Limiting it to 512 by itself would give it the size of the new full
    // level.
    oProcessor.ProcessMip(oFull, oMip, 1, oParams);
    EXPECT_EQ(oMip.GetSize(), xCUInt2(256, 128));

    // Without the key, or without a section, nothing changes.
    std::pair<char const*, char const*> const aNoLimit[] = {{"[Tex]\nOther=1\n", "Tex"}, {"[Tex]\nMaxWidth=512\n", ""}};
    // The second pair does have the key in its file, but the parameters name no section to look
    // in.
    for (auto const& [szIni, szSection] : aNoLimit)
    {
        xCImage oSame;
        Fill(oSame, xCUInt2(2048, 1024));
        oProcessor.ProcessFullImage(oSame, Settings(szIni, szSection), oOutput);
        EXPECT_EQ(oSame.GetSize(), xCUInt2(2048, 1024));
    }
}

TEST_F(xImageProcessorTest, SplitAlphaMovesAlphaBelowAndOpacifySetsIt)
{
    xCImage oOpaque;
    FillColour(oOpaque, xCUInt2(2, 1), xCColor4u(1, 2, 3, 255));
    xSImageProcessorOutput oOutput;
    xCSplitAlphaChannelYImageProcessor oSplit;
    oSplit.ProcessFullImage(oOpaque, xSImageProcessorParams(), oOutput);
    // An opaque picture has no alpha worth storing, so it keeps its height and the flag stays
    // clear.
    EXPECT_EQ(oOpaque.GetSize(), xCUInt2(2, 1));
    EXPECT_EQ(oOutput.m_u32Flags, 0u);

    xCImage oImage;
    ASSERT_TRUE(oImage.SetSize(xCUInt2(2, 1)));
    oImage.GetPixels()[0] = xCColor4u(10, 20, 30, 40);
    oImage.GetPixels()[1] = xCColor4u(50, 60, 70, 255);
    oSplit.ProcessFullImage(oImage, xSImageProcessorParams(), oOutput);
    // The flag tells later users that the height has doubled and that the lower half is alpha, not
    // picture.
    EXPECT_EQ(oOutput.m_u32Flags, xSImageProcessorOutput::eAlphaInLowerHalf);
    ASSERT_EQ(oImage.GetSize(), xCUInt2(2, 2));
    // The upper half keeps the colour and becomes opaque. The alpha 40 moves one picture height
    // down, where it is stored as the grey (40, 40, 40).
    EXPECT_EQ(oImage.GetPixels().At(0, 0), xCColor4u(10, 20, 30, 255));
    EXPECT_EQ(oImage.GetPixels().At(0, 1), xCColor4u(40, 40, 40, 255));
    EXPECT_EQ(oImage.GetPixels().At(1, 1), xCColor4u(255, 255, 255, 255));

    xCImage oMip;
    FillColour(oMip, xCUInt2(1, 1), xCColor4u(1, 2, 3, 4));
    oSplit.ProcessMip(oImage, oMip, 1, xSImageProcessorParams());
    EXPECT_EQ(oMip.GetPixels()[0], xCColor4u(1, 2, 3, 255));
    // The split has just made this pixel opaque. It is filled with alpha 4 again, or the next
    // check would pass without the opacify processor doing anything.
    FillColour(oMip, xCUInt2(1, 1), xCColor4u(1, 2, 3, 4));
    xCOpacifyImageProcessor().ProcessFullImage(oMip, xSImageProcessorParams(), oOutput);
    EXPECT_TRUE(oMip.HasAllPixelsOpaque());
}
