// The texture resource: every 2-D image the renderer samples. It holds an
// optional main-memory copy of level 0, the sampling state and the extra mips
// of its file; the render module turns it into a GPU texture on Install.
// Textures are read in their cooked form (the binary serialisation format) or
// built by code; source image files are never decoded.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Resources/xTexturePixelFormat.h"
#include "Common/Render/Resources/xTextureMip.h"
#include "Common/Render/Shading/xGfxId.h"

class xCMetaClass;

class xCTexture : public xIResource
{
    xMETA_CLASS(xCTexture, xIResource, 0x000016F6u);

public:
    // Change flags: set by the setters when a value changes (pixel writes
    // always); Lock clears them, Unlock re-installs an installed texture
    // when any is set.
    enum : xUInt32
    {
        eDimensionsChanged = 1u << 0,
        ePixelsChanged = 1u << 1,
        eAlphaBlendModeChanged = 1u << 2,
        ePixelFormatChanged = 1u << 3,
        eClampModeChanged = 1u << 4,
        eGenerateMipsChanged = 1u << 5,
        eFiltersChanged = 1u << 6,
        eMipSamplerChanged = 1u << 7
    };
    enum EKind : xUInt32
    {
        eKindTexture = 0,
        eKindRtColor = 1,
        eKindRtDepth = 2
    };
    // Request bits this class reads.
    enum : xUInt32
    {
        eRqKeepPixels = 1u << 2, // keep the main-memory copy after the upload
        eRqNoMips = 1u << 5,
        eRqClampToEdge = 1u << 7 // clamp to edge at the first upload
    };
    // Reads a picture from the resource's archive entry into the texture.
    using xTSourceReader = bool (*)(xCTexture& texture);

    static xCRscRequest const RqUi;
    static xCRscRequest const RqUiStretch;
    static xCRscRequest const RqFont;

    static void StaticConstructor(xCMetaClass& meta);

    xCTexture();
    ~xCTexture() override;

    static xCTResourcePtr<xCTexture> Request(xCResourceRef const& reference, xCRscRequest const& request);
    static xCTResourcePtr<xCTexture> RequestFromFilePath(xCTStr<char> const& path, xCRscRequest const& request);
    // A new dynamic texture of the size from the texture library; empty
    // when the library gives none.
    static xCTResourcePtr<xCTexture> RequestEmpty(xCUInt2 const& size, xCRscRequest const& request);

    // Resource slots.
    bool Serialize(xISerializer& serializer) override;
    void Lock() override;
    void InvalidateAllLockFlags() override;
    void Unlock() override;
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    // "<width>x<height> <format> MIP=<0|1>".
    xCTString<char> DumpInfo() const override;
    bool ReinstallAfterHardwareContextRestored() override;
    // Nothing to upload (true) while the size is not set; false when the
    // render module fails, the pixels kept.
    bool Install() override;
    bool Uninstall() override;
    // Source images are not decoded: false, unless a reader is installed.
    bool LoadFromEntry() override;
    void FreeRamData() override;
    // A 2 × 2 RGBA8 pattern the texture does not own.
    void LoadDefault() override;
    void Unload() override;
    bool UsesCooking() const override { return true; }

    // Size. A new size drops the pixels and the mips; the current one changes nothing.
    xCUInt2 const& GetDimensions() const { return m_u2Dimensions; }
    void SetDimensions(xCUInt2 const& size);
    void SetDimensions(xCInt2 const& size) { SetDimensions(xCUInt2(xUInt(size.m_iX), xUInt(size.m_iY))); }
    // Stores the size, the float size and its inverse only.
    void _SetDimensions(xCUInt2 const& size);
    xUInt GetWidth() const { return m_u2Dimensions.m_uX; }
    xUInt GetHeight() const { return m_u2Dimensions.m_uY; }
    // All ones in either means not set.
    bool HasDimensions() const { return m_u2Dimensions.m_uX != ~xUInt(0) && m_u2Dimensions.m_uY != ~xUInt(0); }
    float GetAspectRatio() const { return float(m_u2Dimensions.m_uX) / float(m_u2Dimensions.m_uY); }
    float GetDimensionsRatio() const { return GetAspectRatio(); }
    float const* GetFloatDimensions() const { return m_afSize; }
    float const* GetInvDimensions() const { return m_afInvSize; }

    // Sampling state; each setter raises its change flag when the value changes.
    void SetUvClampMode(xSTextureUvClampMode::Type mode);
    xSTextureUvClampMode::Type GetUvClampMode() const { return m_eClampMode; }
    void SetFilterMode(xSTextureFilterMode::Type minifying, xSTextureFilterMode::Type magnifying);
    xSTextureFilterMode::Type GetMinFilterMode() const { return m_eMinFilter; }
    xSTextureFilterMode::Type GetMagFilterMode() const { return m_eMagFilter; }
    void SetMipSamplerDef(xCMipSamplerDef const& sampler);
    xCMipSamplerDef const& GetMipSamplerDef() const { return m_oMipSampler; }
    void SetRtFlagGenerateMips(bool generate);
    bool GetRtFlagGenerateMips() const { return m_bGenerateMips; }
    void SetAlphaBlendMode(xSTextureAlphaBlendMode::Type mode);
    xSTextureAlphaBlendMode::Type GetAlphaBlendMode() const { return m_eAlphaBlendMode; }
    void SetPixelFormat(xSTexturePixelFormat::Type format);
    xSTexturePixelFormat::Type GetPixelFormat() const { return m_ePixelFormat; }
    EKind GetKind() const { return m_eKind; }
    void SetKind(EKind kind) { m_eKind = kind; }
    bool GetNoMips() const { return m_bNoMips; }
    // The cooking image processors' output flags (xSImageProcessorOutput),
    // kept in the file's word of 1.12 on; bit 0 says the alpha channel was
    // moved to a grey lower half, which the 2-D module draws back as alpha.
    xUInt32 GetProcessorOutputFlags() const { return m_u32ProcessorFlags; }
    void SetProcessorOutputFlags(xUInt32 flags) { m_u32ProcessorFlags = flags; }
    bool IsSplitAlphaChannelY() const { return (m_u32ProcessorFlags & 1u) != 0; }
    void SetNoMips(bool noMips) { m_bNoMips = noMips; }
    xCTVector<xCTextureMip> const& GetMips() const { return m_vMips; }
    xCTVector<xCTextureMip>& GrabMips() { return m_vMips; }
    // Whether the upload should make mips: an ordinary texture, mips allowed
    // by the texture and its request, real content, generate mips set.
    bool _GetInstanciateMips() const;

    // The back-end texture, written by the render module; 0 before the first upload.
    xUInt32 GetGfxHandle() const { return m_u32ApiWord; }
    void SetGfxHandle(xUInt32 handle) { m_u32ApiWord = handle; }

    // Level-0 pixels. The level index is ignored.
    xUInt8* GetRawPixels(unsigned level = 0) const;
    xUInt8* GetPixels() const { return m_pPixels; }
    xUInt32 GetPixelDataSize() const { return m_u32PixelDataSize; }
    bool GetOwnsPixels() const { return m_bOwnsPixels; }
    // Both allocate only when there are no pixels, and raise ePixelsChanged;
    // null when the size is not set, the count does not fit in 32 bits or
    // memory is short.
    xUInt8* GetOrAllocPixelsRaw(unsigned bytesPerPixel, unsigned alignment);
    xUInt8* GetOrAllocPixelsRawSize(xUInt32 size, unsigned alignment);
    // Zeroed RGBA8 pixels, width × height × 4 bytes, when there are none.
    void AllocatePixels();
    // Sets the pixels and their size; frees nothing and takes no ownership.
    void _SetLockedPixels(xUInt8* pixels, xUInt32 size);
    // Frees owned pixels and the mips.
    void FreeLockedPixels();
    void FreePixels() { FreeLockedPixels(); }

    // Pixel operations on RGBA8 pixels; each raises ePixelsChanged. They are
    // refused (logged) on a texture whose size is not set or whose pixels
    // are fewer than width × height × 4 bytes.
    // Copies into the target under its lock, resampled when the sizes differ.
    void CopyTo(xCTexture& target) const;
    void CopyTo(xCTResourcePtr<xCTexture> const& target) const;
    // Every pixel grey, alpha kept.
    void Desaturate();
    // Red, green and blue of every pixel from the colour, alpha kept.
    void SetPixelsColor(xCColor const& color);
    // The source's rows at the position; refused when the source does not fit.
    void Blit(xCTexture const& source, xCUInt2 const& position);
    void Blit(xCTResourcePtr<xCTexture> const& source, xCUInt2 const& position);
    // The pixels back from the render module, render-target colour flipped
    // upright; false when the module cannot give them.
    bool RetreiveFromVideoMemory();

    // Width × height × bits per pixel ÷ 8 (half as much again with mips in
    // video memory).
    unsigned GetVideoMemorySize() const;

    xUInt32 GetChangeFlags() const { return m_u32ChangeFlags; }
    void AddChangeFlags(xUInt32 flags) { m_u32ChangeFlags |= flags; }

    // Source pictures are not decoded by the engine itself: whoever can read
    // them installs a reader (null: loading from the entry fails).
    static void SetSourceReader(xTSourceReader reader) { ms_pfSourceReader = reader; }

private:
    // The pixels ready for writing: allocated when missing, copied when they
    // are the shared default pattern; null when refused.
    xUInt8* _GrabRgba8Pixels(char const* operation);
    // The level-0 bytes of a file: count and raw block, checked against the
    // size and format.
    bool _SerializePixels(xISerializer& serializer);

    EKind m_eKind;
    xCTVector<xCTextureMip> m_vMips;
    xUInt32 m_u32ChangeFlags;
    xUInt8* m_pPixels;
    xUInt32 m_u32PixelDataSize;
    xSTextureAlphaBlendMode::Type m_eAlphaBlendMode;
    xSTexturePixelFormat::Type m_ePixelFormat;
    xSTextureFilterMode::Type m_eMinFilter;
    xSTextureFilterMode::Type m_eMagFilter;
    xUInt32 m_u32ProcessorFlags;
    xCUInt2 m_u2Dimensions;
    float m_afSize[2];
    float m_afInvSize[2];
    xSTextureUvClampMode::Type m_eClampMode;
    xCMipSamplerDef m_oMipSampler;
    bool m_bGenerateMips;
    bool m_bMipsInVideoMemory;
    bool m_bOwnsPixels;
    bool m_bNoMips;
    bool m_bReservedFlag;
    [[maybe_unused]] float m_fUnused;

    static xTSourceReader ms_pfSourceReader;
};

extern xCTLibrary<xCTexture> g_oTextureLibrary;
// The render identifier of the default texture uniform, "u_DefaultTexture".
extern xCGfxId g_oDefaultTextureGfxId;

// Start-up function of the texture unit; does nothing.
void _xInitTermTextureAdditionnalRscDependencies(bool start);

// The handle is stored as its resource reference.
template <>
struct xSTSerialize<xCTResourcePtr<xCTexture>>
{
    static bool Serialize(xISerializer& serializer, xCTResourcePtr<xCTexture>& handle, char const* name);
};

// "RT color", "RT depth", else the stream id; "<null rsc ptr>" for a null handle.
void _xFormatTextureHandle(xCTexture const* texture, xCTString<char>& out);
void _xFormatTextureHandle(xCTexture const* texture, xCTString<wchar_t>& out);

template <class TChar>
struct xSTStringFormat<xCTResourcePtr<xCTexture>, TChar>
{
    static void Format(xCTResourcePtr<xCTexture> const& handle, xCTString<TChar>& out, xITypeFormatParam&)
    {
        _xFormatTextureHandle(handle.Get(), out);
    }
};
