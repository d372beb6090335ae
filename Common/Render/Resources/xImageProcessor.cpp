// Image processors: registration and the six filters.
#include "Common/Render/Resources/xImageProcessor.h"

#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Streams/xConfigFileSet.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Render/Resources/xImage.h"

// Implements filters that edit an xCImage in place and registers them with the reflection system.
// Each filter has a step for the full image and one for a mip, and a step with nothing to do has
// an empty body. A filter that changes the dimensions either builds a second image from the same
// memory manager and hands its pixels over, or leaves that work to SelfResize. The filters keep no
// state between calls: limits come from the settings passed in, and the alpha split reports back
// through a flag in the output.
xREGISTER_CLASS(xIImageProcessor);
xREGISTER_CLASS(xCLogImageProcessor);
xREGISTER_CLASS(xCMaxSizeImageProcessor);
xREGISTER_CLASS(xCOpacifyImageProcessor);
xREGISTER_CLASS(xCSplitAlphaChannelYImageProcessor);
xREGISTER_CLASS(xCStretchSqPow2ImageProcessor);
xREGISTER_CLASS(xCBlitSqPow2ImageProcessor);

xIMetaClass* xIImageProcessor::GetMetaClass() const { return xCTRegisterClass<xIImageProcessor>::MetaClass(); }
xUInt32 xIImageProcessor::GetClassId() const { return c_u32MetaClassId; }

// The header's class macro only declares GetMetaClass, so a new processor needs a line in this
// list as well as an xREGISTER_CLASS line.
#define _xIMAGE_PROCESSOR_META(xClass)                                                                                 \
    xIMetaClass* xClass::GetMetaClass() const { return xCTRegisterClass<xClass>::MetaClass(); }
_xIMAGE_PROCESSOR_META(xCBlitSqPow2ImageProcessor)
_xIMAGE_PROCESSOR_META(xCStretchSqPow2ImageProcessor)
_xIMAGE_PROCESSOR_META(xCSplitAlphaChannelYImageProcessor)
_xIMAGE_PROCESSOR_META(xCOpacifyImageProcessor)
_xIMAGE_PROCESSOR_META(xCMaxSizeImageProcessor)
_xIMAGE_PROCESSOR_META(xCLogImageProcessor)
#undef _xIMAGE_PROCESSOR_META

namespace
{
// Blit reads its limits from this section too; neither of the two looks at m_sSectionName.
constexpr char const* c_szSqPow2Section = "xCStretchSqPow2ImageProcessor";

// Writes through a const image: the constness covers the view, not the pixels it points to.
void _Opacify(xCImage const& image)
{
    xCImagePixels const& oPixels = image.GetPixels();
    unsigned const uCount = oPixels.IsEmpty() ? 0u : oPixels.GetCount();
    for (unsigned i = 0; i < uCount; ++i)
        oPixels.GetData()[i].m_u8A = 255;
}

// The section's "MaxWidth"; 0 without a section, settings or key.
unsigned _MaxWidth(xSImageProcessorParams const& params)
{
    unsigned uMax = 0;
    if (params.m_sSectionName.IsEmpty() || !params.m_pSettings)
        return 0;
    if (!params.m_pSettings->ReadUInt(params.m_sSectionName.Sz(), "MaxWidth", uMax))
        return 0;
    return uMax;
}
} // namespace

unsigned _xGetSqPow2ImageSide(unsigned width, unsigned height, xSImageProcessorParams const& params)
{
    // Without settings these defaults let every side from 1 up through.
    unsigned uMin = 1, uMax = 0xFFFFFFFFu;
    if (params.m_pSettings)
    {
        params.m_pSettings->ReadUInt(c_szSqPow2Section, "SizeMin", uMin);
        params.m_pSettings->ReadUInt(c_szSqPow2Section, "SizeMax", uMax);
    }
    // The maximum wins over a larger minimum: SizeMin 512 with SizeMax 256 gives 256 for any
    // image.
    if (uMin > uMax)
        uMin = uMax;
    unsigned uSide = width > height ? width : height;
    uSide = uSide < uMin ? uMin : uSide;
    uSide = uSide > uMax ? uMax : uSide;
    // A side past the largest 32-bit power of two cannot be rounded up: kept.
    if (uSide == 0 || (uSide & (uSide - 1)) == 0 || uSide > 0x80000000u)
        return uSide;
    // A side of 300 passes 256 and stops at 512. The test above keeps the side at 0x80000000 or
    // less, so the shift reaches it before it could drop to 0 and loop for ever.
    unsigned uPow2 = 1;
    while (uPow2 < uSide)
        uPow2 <<= 1;
    return uPow2;
}

// The picture keeps its scale and sits in the top left corner: 300 × 200 ends up on a 512 × 512
// canvas. When SizeMax makes the side smaller than the picture, the columns and rows beyond it are
// cut off.
void xCBlitSqPow2ImageProcessor::ProcessFullImage(xCImage& image, xSImageProcessorParams const& params,
                                                  xSImageProcessorOutput&)
{
    unsigned const uW = image.GetWidth(), uH = image.GetHeight();
    unsigned const uSide = _xGetSqPow2ImageSide(uW, uH, params);
    if (uW == uSide && uH == uSide)
        return;
    xCColor4u const oFill(image.HasAllPixelsOpaque() ? xColors::Black : xColors::TransparentBlack);
    xCImage oCanvas(image.GetMemoryManager());
    // The canvas is a separate image, so a failed allocation leaves the original untouched.
    if (!oCanvas.SetSize(xCUInt2(uSide, uSide)))
        return;
    xCImagePixels const& oSource = image.GetPixels();
    xCImagePixels const& oTarget = oCanvas.GetPixels();
    for (unsigned y = 0; y < uSide; ++y)
    {
        xCColor4u* const pOut = oTarget.GetRow(y);
        // Rows below the source get a null pointer, which selects the fill colour and avoids
        // asking for a row that does not exist.
        xCColor4u const* const pIn = y < uH ? oSource.GetRow(y) : nullptr;
        for (unsigned x = 0; x < uSide; ++x)
            pOut[x] = pIn && x < uW ? pIn[x] : oFill;
    }
    // Allowed because both images share one memory manager; the emptied canvas then has nothing
    // left to free.
    image.TakePixels(oCanvas.StealPixels());
}

void xCBlitSqPow2ImageProcessor::ProcessMip(xCImage const&, xCImage&, unsigned, xSImageProcessorParams const&) {}

// The aspect is not kept: 300 × 200 becomes 512 × 512.
void xCStretchSqPow2ImageProcessor::ProcessFullImage(xCImage& image, xSImageProcessorParams const& params,
                                                     xSImageProcessorOutput&)
{
    unsigned const uSide = _xGetSqPow2ImageSide(image.GetWidth(), image.GetHeight(), params);
    if (image.GetWidth() == uSide && image.GetHeight() == uSide)
        return;
    image.SelfResize(xCUInt2(uSide, uSide));
}

void xCStretchSqPow2ImageProcessor::ProcessMip(xCImage const&, xCImage&, unsigned, xSImageProcessorParams const&) {}

void xCSplitAlphaChannelYImageProcessor::ProcessFullImage(xCImage& image, xSImageProcessorParams const&,
                                                          xSImageProcessorOutput& output)
{
    if (image.HasAllPixelsOpaque())
        return;
    unsigned const uW = image.GetWidth(), uH = image.GetHeight();
    xCImage oSplit(image.GetMemoryManager());
    if (!oSplit.SetSize(xCUInt2(uW, 2 * uH)))
        return;
    // Set only once the allocation has succeeded, so that the flag and the doubled height go
    // together.
    output.m_u32Flags |= xSImageProcessorOutput::eAlphaInLowerHalf;
    xCImagePixels const& oSource = image.GetPixels();
    xCImagePixels const& oTarget = oSplit.GetPixels();
    for (unsigned y = 0; y < uH; ++y)
    {
        xCColor4u const* const pIn = oSource.GetRow(y);
        xCColor4u* const pColour = oTarget.GetRow(y);
        // In a 64 × 32 image the alpha of pixel (5, 3) goes to (5, 35).
        xCColor4u* const pAlpha = oTarget.GetRow(y + uH);
        for (unsigned x = 0; x < uW; ++x)
        {
            pColour[x] = xCColor4u(pIn[x].m_u8R, pIn[x].m_u8G, pIn[x].m_u8B, 255);
            xUInt8 const uA = pIn[x].m_u8A;
            pAlpha[x] = xCColor4u(uA, uA, uA, 255);
        }
    }
    image.TakePixels(oSplit.StealPixels());
}

void xCSplitAlphaChannelYImageProcessor::ProcessMip(xCImage const&, xCImage& mip, unsigned, xSImageProcessorParams const&)
{
    _Opacify(mip);
}

void xCOpacifyImageProcessor::ProcessFullImage(xCImage& image, xSImageProcessorParams const&, xSImageProcessorOutput&)
{
    _Opacify(image);
}

void xCOpacifyImageProcessor::ProcessMip(xCImage const&, xCImage& mip, unsigned, xSImageProcessorParams const&)
{
    _Opacify(mip);
}

void xCMaxSizeImageProcessor::ProcessFullImage(xCImage& image, xSImageProcessorParams const& params, xSImageProcessorOutput&)
{
    unsigned const uMax = _MaxWidth(params);
    unsigned const uW = image.GetWidth();
    if (uMax == 0 || uW <= uMax)
        return;
    // The double keeps the product from wrapping at 32 bits. With a limit of 512, 1000 × 333
    // becomes 512 × 170, the fraction being dropped.
    image.SelfResize(xCUInt2(uMax, unsigned(double(uMax) * image.GetHeight() / uW)));
}

void xCMaxSizeImageProcessor::ProcessMip(xCImage const& fullImage, xCImage& mip, unsigned, xSImageProcessorParams const& params)
{
    unsigned const uMax = _MaxWidth(params);
    unsigned const uFullW = fullImage.GetWidth();
    if (uMax == 0 || uFullW <= uMax)
        return;
    // The scale comes from the full image's width, so that image must still have its unreduced
    // size; one already within the limit leaves the mip as it is. For a 2048 wide image and a
    // limit of 512 the scale is 0.25, and a 1024 × 512 mip becomes 256 × 128.
    float const fScale = float(uMax) / float(uFullW);
    mip.SelfResize(xCUInt2(unsigned(fScale * float(mip.GetWidth())), unsigned(fScale * float(mip.GetHeight()))));
}

void xCLogImageProcessor::ProcessFullImage(xCImage&, xSImageProcessorParams const&, xSImageProcessorOutput&) {}

void xCLogImageProcessor::ProcessMip(xCImage const&, xCImage&, unsigned, xSImageProcessorParams const&) {}
