// CPU images: allocation, resampling, flips and screenshot names.
#include "Common/Render/Resources/xImage.h"

#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Memory/xMemoryManager.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Threads/xMutex.h"

#include <cstring>
#include <ctime>

// Manages the pixel blocks of xCImage and resamples or flips them on the CPU. An image pairs a
// pixel view with the memory manager that its block belongs to, and a block it gives up is freed
// through _Free unless StealPixels hands it out. The functions in namespace xImage work on bare
// views and write into a destination that already has its size. The resize methods therefore
// allocate with SetSize first and call Resize afterwards.
xCMutex g_oImageMutex(false, nullptr);

namespace
{
constexpr char const* c_szTag = "xImage";
constexpr unsigned c_uPixelAlignment = 4;

xCGlobalFunction const s_oInitTermImage(&_xInitTermImage, 1000, "_xInitTermImage");
// The last screenshot number handed out; guarded by g_oImageMutex.
unsigned s_uScreenShotCounter = 0;

// Width × height × 4, or false when it does not fit in 32 bits.
bool _PixelBytes(unsigned width, unsigned height, unsigned& bytes)
{
    // Widened before multiplying, because the product can pass 32 bits: 65536 x 16384 pixels take
    // 4294967296 bytes, one more than the limit, and are refused.
    xUInt64 const u64Bytes = xUInt64(width) * height * sizeof(xCColor4u);
    if (u64Bytes > 0xFFFFFFFFu)
        return false;
    bytes = unsigned(u64Bytes);
    return true;
}
} // namespace

void _xInitTermImage(bool) {}

xCImage::xCImage() : m_pMemoryManager(xIMemoryManager::GetBasic()) {}

xCImage::xCImage(xIMemoryManager& manager) : m_pMemoryManager(&manager) {}

// The image takes over the block behind the view and frees it later, so the manager given must be
// the one that allocated it.
xCImage::xCImage(xCImagePixels const& pixels, xIMemoryManager& manager) : m_oPixels(pixels), m_pMemoryManager(&manager) {}

xCImage::~xCImage() { Clear(); }

void xCImage::_Free()
{
    // The byte count is worked out again from the view, so width and height must still be those of
    // the allocation.
    if ((m_oPixels.GetWidth() != 0 || m_oPixels.GetHeight() != 0) && m_oPixels.GetData())
        m_pMemoryManager->Deallocate(m_oPixels.GetData(), m_oPixels.GetWidth() * m_oPixels.GetHeight() * 4u);
}

void xCImage::Clear()
{
    _Free();
    // _Free leaves the view as it was; without this reset the next free would give the same block
    // back twice.
    m_oPixels = xCImagePixels();
}

bool xCImage::SetSize(xCUInt2 const& size)
{
    // The old block goes before the new size is checked, so after a failure the image is empty and
    // its former pixels are lost.
    Clear();
    unsigned uBytes = 0;
    if (!_PixelBytes(size.m_uX, size.m_uY, uBytes))
    {
        xLog(xSLogLevel::Error, c_szTag, "image of %u x %u pixels refused: more than 4 GB", size.m_uX, size.m_uY);
        return false;
    }
    // A picture without area gets no block but keeps its dimensions: 0 x 5 stays 0 x 5 with null
    // data.
    if (uBytes == 0)
    {
        m_oPixels.Set(nullptr, size.m_uX, size.m_uY);
        return true;
    }
    void* const pBlock = m_pMemoryManager->Allocate(uBytes, c_uPixelAlignment);
    if (!pBlock)
    {
        xLog(xSLogLevel::Error, c_szTag, "no memory for an image of %u x %u pixels", size.m_uX, size.m_uY);
        return false;
    }
    m_oPixels.Set(static_cast<xCColor4u*>(pBlock), size.m_uX, size.m_uY);
    return true;
}

xCImagePixels xCImage::StealPixels()
{
    // Ownership passes to the caller. The view is emptied so that the destructor does not free the
    // block, which must still go back to this image's manager in the end.
    xCImagePixels const oPixels = m_oPixels;
    m_oPixels = xCImagePixels();
    return oPixels;
}

void xCImage::TakePixels(xCImagePixels const& pixels)
{
    // Taking the block already held must not free it, so the call ends here and the present
    // dimensions stay.
    if (pixels.GetData() == m_oPixels.GetData())
        return;
    // The new block will later be freed through this same manager, so it has to come from it.
    _Free();
    m_oPixels = pixels;
}

bool xCImage::CopyFrom(xCImage const& image)
{
    // SetSize would free the source before the copy if both were the same image.
    if (&image == this)
        return true;
    if (!SetSize(image.GetSize()))
        return false;
    if (!m_oPixels.IsEmpty())
        std::memcpy(m_oPixels.GetData(), image.m_oPixels.GetData(), std::size_t(m_oPixels.GetCount()) * 4u);
    return true;
}

bool xCImage::ResizeFrom(xCImage const& image, xCUInt2 const& size)
{
    if (&image == this)
        return SelfResize(size);
    if (!SetSize(size))
        return false;
    xImage::Resize(image.m_oPixels, m_oPixels);
    return true;
}

bool xCImage::SelfResize(xCUInt2 const& size)
{
    if (size == GetSize())
        return true;
    // The pixels are set aside first because SetSize frees them. If this copy fails the image is
    // unchanged; if SetSize fails it is left empty.
    xCImage oSource;
    if (!oSource.CopyFrom(*this))
        return false;
    if (!SetSize(size))
        return false;
    xImage::Resize(oSource.m_oPixels, m_oPixels);
    return true;
}

xCColor4u xCImage::GetPixelBilinear(float x, float y) const { return xImage::GetPixelBilinear(m_oPixels, x, y); }

bool xCImage::HasAllPixelsOpaque() const
{
    xCColor4u const* const pPixels = m_oPixels.GetData();
    // An empty image has a count of 0 and so passes as opaque.
    unsigned const uCount = m_oPixels.IsEmpty() ? 0u : m_oPixels.GetCount();
    for (unsigned i = 0; i < uCount; ++i)
        if (pPixels[i].m_u8A != 255)
            return false;
    return true;
}

bool xCImage::LoadFromMemory(xUInt8 const*, unsigned, xSImageFileFormat::Type, xSImageSourceFileInfo*)
{
    g_oImageMutex.Lock();
    g_oImageMutex.Unlock();
    return true;
}

bool xCImage::LoadFromFile(xCTStr<char> const& path, xSImageSourceFileInfo*)
{
    xLog(xSLogLevel::Error, c_szTag, "cannot decode \"%s\": no image decoder", path.Sz());
    return false;
}

bool xCImage::SaveToFile(xCTStr<char> const& path) const
{
    xLog(xSLogLevel::Error, c_szTag, "cannot write \"%s\": no image encoder", path.Sz());
    return false;
}

xCTString<char> xCImage::TakeScreenShot(xCTStr<char> const& name)
{
    // A name given by the caller is returned as it is and uses up no number.
    if (!name.IsEmpty())
        return xCTString<char>(name);
    xCTString<char> sName;
    g_oImageMutex.Lock();
    // Raised under the lock so that two threads cannot draw the same number. The number also keeps
    // apart names made within the same second.
    unsigned const uCounter = ++s_uScreenShotCounter;
    xPlatform::GetExecutableDirectory(sName);
    long long const iSeconds = static_cast<long long>(std::time(nullptr));
    xStringBlindFormat(sName, "ScreenShot_{0}-{1}.png", iSeconds, uCounter);
    xCTString<char> sResult(sName);
    g_oImageMutex.Unlock();
    return sResult;
}

namespace xImage
{
xCColor4u GetPixelBilinear(xCImagePixels const& source, float x, float y)
{
    unsigned const uW = source.GetWidth(), uH = source.GetHeight();
    // This must come before the clamping below, where uW - 1 would wrap around for a width of 0.
    if (source.IsEmpty())
        return xCColor4u();
    // Coordinates outside the picture read its border.
    float const fX = x > 0.0f ? x : 0.0f;
    float const fY = y > 0.0f ? y : 0.0f;
    // Compared as a float before the conversion, since a value too large for unsigned must not be
    // converted. With a width of 4, x = 2.5 gives column 2, and both 3 and 9 give column 3.
    unsigned const uIx = fX < float(uW - 1) ? unsigned(fX) : uW - 1;
    unsigned const uIy = fY < float(uH - 1) ? unsigned(fY) : uH - 1;
    // Past the last column or row the weight stays on the far neighbour, which is the border.
    float const fFx = (fX - float(uIx)) * 256.0f;
    float const fFy = (fY - float(uIy)) * 256.0f;
    // The fraction becomes a weight in steps of 1/256, held to 256 at most: x = 2.5 gives 128,
    // half from each neighbour.
    unsigned const uFxC = fFx < 256.0f ? unsigned(fFx) : 256u;
    unsigned const uFyC = fFy < 256.0f ? unsigned(fFy) : 256u;
    unsigned const uX1 = uIx + 1 < uW ? uIx + 1 : uW - 1;
    unsigned const uY1 = uIy + 1 < uH ? uIy + 1 : uH - 1;
    xCColor4u const* const pRow0 = source.GetRow(uIy);
    xCColor4u const* const pRow1 = source.GetRow(uY1);
    xCColor4u const& c00 = pRow0[uIx];
    xCColor4u const& c10 = pRow0[uX1];
    xCColor4u const& c01 = pRow1[uIx];
    xCColor4u const& c11 = pRow1[uX1];
    // The four weights add up to 256 x 256 = 65536, which the shift by 16 in Blend divides out
    // again; with both fractions at 128 each weight is 16384. The largest sum, 255 x 65536, fits
    // in 32 bits. The shift rounds down.
    unsigned const w00 = (256u - uFyC) * (256u - uFxC), w10 = (256u - uFyC) * uFxC;
    unsigned const w01 = uFyC * (256u - uFxC), w11 = uFyC * uFxC;
    auto const Blend = [&](xUInt8 a, xUInt8 b, xUInt8 c, xUInt8 d) {
        return xUInt8((a * w00 + b * w10 + c * w01 + d * w11) >> 16);
    };
    return xCColor4u(Blend(c00.m_u8R, c10.m_u8R, c01.m_u8R, c11.m_u8R), Blend(c00.m_u8G, c10.m_u8G, c01.m_u8G, c11.m_u8G),
                     Blend(c00.m_u8B, c10.m_u8B, c01.m_u8B, c11.m_u8B), Blend(c00.m_u8A, c10.m_u8A, c01.m_u8A, c11.m_u8A));
}

void DownScaleHalf(xCImagePixels const& source, xCImagePixels const& destination)
{
    unsigned const uW = destination.GetWidth(), uH = destination.GetHeight();
    unsigned const uSw = source.GetWidth(), uSh = source.GetHeight();
    // The source must be at least twice the destination in both directions, or the 2 x 2 reads
    // would leave it. Otherwise nothing is written.
    if (destination.IsEmpty() || uSw < 2 * uW || uSh < 2 * uH)
        return;
    xCColor4u const* const pSrc = source.GetData();
    xCColor4u* const pDst = destination.GetData();
    for (unsigned y = 0; y < uH; ++y)
    {
        // Destination pixel (x, y) starts as the even blend of the source block whose corner is
        // (2x, 2y): pixel (1, 1) takes columns 2 and 3 of rows 2 and 3.
        xCColor4u const* const pRow0 = pSrc + std::size_t(2 * y) * uSw;
        xCColor4u const* const pRow1 = pRow0 + uSw;
        xCColor4u* const pOut = pDst + std::size_t(y) * uW;
        for (unsigned x = 0; x < uW; ++x)
            pOut[x].Lerp4(pRow0[2 * x], pRow0[2 * x + 1], pRow1[2 * x], pRow1[2 * x + 1], 0.5f, 0.5f);
    }
    unsigned const uLast = uSw * uSh - 1;
    if (uSw == 2 * uW + 1 && uH > 0)
        for (unsigned y = 0; y < uH; ++y)
        {
            xCColor4u& rP = pDst[y * uW + uW - 1];
            xCColor4u const oP = rP;
            unsigned const uA = (2 * y + 1) * uSw + 2 * uW - 1;
            unsigned uB = (2 * y + 2) * uSw + 2 * uW - 1;
            uB = uB < uLast ? uB : uLast;
            rP.Lerp4(oP, pSrc[uA], oP, pSrc[uB], 1.0f / 3.0f, 0.5f);
        }
    if (uSh == 2 * uH + 1 && uW > 0)
        for (unsigned x = 0; x < uW; ++x)
        {
            xCColor4u& rP = pDst[(uH - 1) * uW + x];
            xCColor4u const oP = rP;
            unsigned const uE = (2 * uH - 1) * uSw + 2 * x + 1;
            unsigned uF = (2 * uH - 1) * uSw + 2 * x + 2;
            uF = uF < uLast ? uF : uLast;
            rP.Lerp4(oP, oP, pSrc[uE], pSrc[uF], 0.5f, 1.0f / 3.0f);
        }
}

void Resize(xCImagePixels const& source, xCImagePixels const& destination)
{
    unsigned const uSw = source.GetWidth(), uSh = source.GetHeight();
    unsigned const uDw = destination.GetWidth(), uDh = destination.GetHeight();
    // Halving has its own path because a step of 2 would land bilinear sampling on whole pixels
    // and read one in four. The division rounds down, so 5 x 5 to 2 x 2 counts as halving too.
    if (uDw == uSw / 2 && uDh == uSh / 2)
    {
        DownScaleHalf(source, destination);
        return;
    }
    // Also keeps the divisions below away from a zero width or height.
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    // Positions start at the source's first pixel. From 2 columns to 4 the step is 0.5, so the
    // reads fall at 0, 0.5, 1 and 1.5, and the last one gets the border colour.
    float const fSx = float(uSw) / float(uDw);
    float const fSy = float(uSh) / float(uDh);
    for (unsigned y = 0; y < uDh; ++y)
    {
        xCColor4u* const pOut = destination.GetRow(y);
        float const fY = fSy * float(y);
        for (unsigned x = 0; x < uDw; ++x)
            pOut[x] = GetPixelBilinear(source, fSx * float(x), fY);
    }
}

void FlipUpsideDown(xCImagePixels const& pixels)
{
    unsigned const uW = pixels.GetWidth(), uH = pixels.GetHeight();
    if (pixels.IsEmpty())
        return;
    std::size_t const uRowBytes = std::size_t(uW) * sizeof(xCColor4u);
    // An image serves as the one-row buffer and frees it on return. If it cannot be allocated, the
    // picture stays unflipped.
    xCImage oRow;
    if (!oRow.SetSize(xCUInt2(uW, 1)))
        return;
    void* const pTemp = oRow.GetPixels().GetData();
    // Rows are swapped in pairs, so the loop stops at half the height; going on would swap them
    // back. With 5 rows, 0 and 4 change places, then 1 and 3, and row 2 stays.
    for (unsigned i = 0; i < uH / 2; ++i)
    {
        xCColor4u* const pTop = pixels.GetRow(i);
        xCColor4u* const pBottom = pixels.GetRow(uH - 1 - i);
        std::memcpy(pTemp, pTop, uRowBytes);
        std::memcpy(pTop, pBottom, uRowBytes);
        std::memcpy(pBottom, pTemp, uRowBytes);
    }
}
} // namespace xImage
