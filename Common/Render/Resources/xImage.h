// CPU images: plain RGBA8 pictures in main memory, the resampling that
// textures use (halving, bilinear), vertical flips and screenshot naming.
// Image files are neither decoded nor encoded here.
#pragma once

#include "Common/Kernel/Containers/xBuffer2.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor4u.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xUInt2.h"

class xCMutex;
class xIMemoryManager;

using xCImagePixels = xCTBuffer2<xCColor4u>;

// Image file formats. The image loads no file itself (textures have their own
// readers), so no format beyond eUnknown is defined.
struct xSImageFileFormat
{
    enum Type : xUInt32
    {
        eUnknown = 0
    };
};

// What a decoder would report about its source file.
struct xSImageSourceFileInfo
{
};

class xCImage
{
public:
    // Pixels from the basic memory manager.
    xCImage();
    explicit xCImage(xIMemoryManager& manager);
    // Takes over the view, whose pixels came from the manager.
    xCImage(xCImagePixels const& pixels, xIMemoryManager& manager);
    ~xCImage();
    xCImage(xCImage const&) = delete;
    xCImage& operator=(xCImage const&) = delete;

    // Frees the pixels and empties the view.
    void Clear();
    // Frees, then allocates uninitialised pixels; false (and empty) when
    // width × height × 4 does not fit in 32 bits or memory is short.
    bool SetSize(xCUInt2 const& size);
    // Empties the image; the caller owns the pixels, which came from this
    // image's memory manager.
    xCImagePixels StealPixels();
    // Frees the current pixels and takes over the view, whose pixels came
    // from this image's memory manager.
    void TakePixels(xCImagePixels const& pixels);
    bool CopyFrom(xCImage const& image);
    // Reallocates at the size and resamples the image into it.
    bool ResizeFrom(xCImage const& image, xCUInt2 const& size);
    // Resamples in place; nothing for the current size.
    bool SelfResize(xCUInt2 const& size);

    xCColor4u GetPixelBilinear(float x, float y) const;
    // True for an empty image.
    bool HasAllPixelsOpaque() const;

    // Succeeds without reading the bytes: no decoder is built in.
    bool LoadFromMemory(xUInt8 const* bytes, unsigned size, xSImageFileFormat::Type format,
                        xSImageSourceFileInfo* info = nullptr);
    // No decoder or encoder is built in: both fail.
    bool LoadFromFile(xCTStr<char> const& path, xSImageSourceFileInfo* info = nullptr);
    bool SaveToFile(xCTStr<char> const& path) const;

    // The name itself when not empty; else a new file name in the
    // executable's folder, "ScreenShot_<seconds>-<counter>.png", the counter
    // counting from 1. Only names the file.
    static xCTString<char> TakeScreenShot(xCTStr<char> const& name);

    xCImagePixels const& GetPixels() const { return m_oPixels; }
    unsigned GetWidth() const { return m_oPixels.GetWidth(); }
    unsigned GetHeight() const { return m_oPixels.GetHeight(); }
    xCUInt2 GetSize() const { return xCUInt2(GetWidth(), GetHeight()); }
    xIMemoryManager& GetMemoryManager() const { return *m_pMemoryManager; }

private:
    void _Free();

    xCImagePixels m_oPixels;
    xIMemoryManager* m_pMemoryManager;
};

// Guards the screenshot names and the image decoding entry point.
extern xCMutex g_oImageMutex;
// Start-up function of the image unit; does nothing.
void _xInitTermImage(bool start);

namespace xImage
{
// Halves through DownScaleHalf when the destination is half the source
// (integer division); otherwise samples the source bilinearly. Nothing when
// either image is empty.
void Resize(xCImagePixels const& source, xCImagePixels const& destination);
// Neighbours beyond the last column or row are read at the last one.
xCColor4u GetPixelBilinear(xCImagePixels const& source, float x, float y);
// The average of each 2 × 2 block, with the corrections of an odd width or
// height on the last column and row.
void DownScaleHalf(xCImagePixels const& source, xCImagePixels const& destination);
void FlipUpsideDown(xCImagePixels const& pixels);
} // namespace xImage
