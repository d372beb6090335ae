// The texture resource: stored form, sampling state, installation and the
// pixel operations.
#include "Common/Render/Resources/xTexture.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Values/xColor4u.h"
#include "Common/Render/Resources/xImageProcessor.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xImage.h"
#include "Common/Render/Resources/xResourceHandleSerialize.h"

// Holds a texture's description and, while they are needed, its pixels in main memory, and passes
// both to the render module. Pixels come from the stored form, the source reader, the shared
// default pattern or an operation that allocates them. Lock clears the change flags, setters and
// pixel operations raise them, and Unlock reinstalls an installed texture if one is raised, so
// edits belong between the two. Install drops the main-memory pixels unless the request keeps
// them. The pixel operations work on RGBA8 bytes and get writable ones through _GrabRgba8Pixels.
static_assert(xSImageProcessorOutput::eAlphaInLowerHalf == 1u, "IsSplitAlphaChannelY tests bit 0");

#include <cstring>

xREGISTER_CLASS(xCTexture);
xCGfxId g_oDefaultTextureGfxId("u_DefaultTexture");
xCRscRequest const xCTexture::RqUi(0x2A1u);
xCRscRequest const xCTexture::RqUiStretch(0x81u);
xCRscRequest const xCTexture::RqFont(0x2A1u);
// While this is null, LoadFromEntry fails.
xCTexture::xTSourceReader xCTexture::ms_pfSourceReader = nullptr;

namespace
{
constexpr char const* c_szTag = "xTexture";
// The smallest alignment given to a pixel buffer; GetOrAllocPixelsRawSize doubles from here.
constexpr unsigned c_uPixelAlignment = 4;

xCGlobalFunction const s_oAdditionnalRscDependencies(&_xInitTermTextureAdditionnalRscDependencies, 1500,
                                                     "_xInitTermTextureAdditionnalRscDependencies");

// Top-left and bottom-right grey, the two others magenta.
xUInt8 s_au8DefaultPixels[16] = {170, 170, 170, 170, 255, 0, 255, 0, 255, 0, 255, 0, 170, 170, 170, 170};

// Width × height × bytes per pixel, or false when the size is not set or
// the count does not fit in 32 bits.
bool _LevelBytes(xCUInt2 const& size, unsigned bytesPerPixel, xUInt32& bytes)
{
    // All bits set in a dimension means that no size has been given yet.
    if (size.m_uX == ~xUInt(0) || size.m_uY == ~xUInt(0))
        return false;
    xUInt64 uBytes = 0;
    // Two 32-bit factors always fit in 64 bits, so only the last multiplication needs the overflow
    // check. 32768 × 32768 × 4 is 4294967296, one more than 32 bits hold, and is refused.
    if (__builtin_mul_overflow(xUInt64(size.m_uX) * size.m_uY, xUInt64(bytesPerPixel), &uBytes) || uBytes > 0xFFFFFFFFu)
        return false;
    bytes = xUInt32(uBytes);
    return true;
}

// The RGBA8 pixels of a texture as a picture; empty when it has too few bytes.
xCImagePixels _Rgba8View(xUInt8* pixels, xUInt32 size, xCUInt2 const& dimensions)
{
    // The view borrows the bytes and must not outlive them. Only the byte count is checked, not
    // the pixel format, and surplus bytes are accepted.
    xUInt32 uNeeded = 0;
    if (!pixels || !_LevelBytes(dimensions, 4, uNeeded) || size < uNeeded)
        return xCImagePixels();
    return xCImagePixels(reinterpret_cast<xCColor4u*>(pixels), dimensions.m_uX, dimensions.m_uY);
}
} // namespace

void _xInitTermTextureAdditionnalRscDependencies(bool) {}

void xCTexture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Texture"_xs).Version(1, 12).Icon(xIcons::Texture);
    xIResource::RegisterResourceFileExtensions(meta, "*.jpg;*.png;*.psd;*.dxt;*.bmp;*.ico;*.tga;*.tif"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x015D512Au, GetWidth).SetLabel("Width"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x015D5134u, GetHeight).SetLabel("Height"_xs);
    g_oTextureLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
    g_oTextureLibrary.SetPriority(2);
}

// Both dimensions start at the value that _LevelBytes takes as not set, so GetOrAllocPixelsRaw
// refuses to allocate before a size is given. The ownership flag is true while there are no
// pixels, the same state that FreeLockedPixels leaves.
xCTexture::xCTexture()
    : m_eKind(eKindTexture), m_u32ChangeFlags(0), m_pPixels(nullptr), m_u32PixelDataSize(0),
      m_eAlphaBlendMode(xSTextureAlphaBlendMode::eNone), m_ePixelFormat(xSTexturePixelFormat::eRGBA8),
      m_eMinFilter(xSTextureFilterMode::eDefault), m_eMagFilter(xSTextureFilterMode::eDefault), m_u32ProcessorFlags(0),
      m_u2Dimensions(~xUInt(0), ~xUInt(0)), m_afSize{0.0f, 0.0f}, m_afInvSize{0.0f, 0.0f},
      m_eClampMode(xSTextureUvClampMode::eDefault), m_bGenerateMips(true), m_bMipsInVideoMemory(false),
      m_bOwnsPixels(true), m_bNoMips(false), m_bReservedFlag(false), m_fUnused(1.0f)
{
}

xCTexture::~xCTexture() { FreeLockedPixels(); }

xCTResourcePtr<xCTexture> xCTexture::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCTexture> pTexture;
    g_oTextureLibrary._RequestResource(reference, request, pTexture.GrabBaseHandle(), nullptr);
    return pTexture;
}

xCTResourcePtr<xCTexture> xCTexture::RequestFromFilePath(xCTStr<char> const& path, xCRscRequest const& request)
{
    xCResourceRef oReference;
    oReference.SetFromFilePath(path);
    return Request(oReference, request);
}

// The texture gets a size but no pixels; AllocatePixels or a pixel operation makes them later.
xCTResourcePtr<xCTexture> xCTexture::RequestEmpty(xCUInt2 const& size, xCRscRequest const& request)
{
    xCTResourcePtr<xCTexture> pTexture = Request(c_rrDynamicResourceRef, request);
    if (pTexture.IsNull())
        return pTexture;
    pTexture->Lock();
    pTexture->SetDimensions(size);
    pTexture->Unlock();
    return pTexture;
}

// ---------------------------------------------------------------------------
// Stored form.

bool xCTexture::_SerializePixels(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Also lets go of the shared default pattern, which the bytes read below would otherwise
    // overwrite.
    if (!bSaving)
        FreeLockedPixels();
    // A texture without pixels is stored with size 0 and an empty data block. When loading, the
    // value read replaces this one.
    unsigned uSize = m_pPixels ? m_u32PixelDataSize : 0u;
    if (!serializer.Serialize(uSize, "Size"))
        return false;
    if (!bSaving && uSize != 0)
    {
        // The bytes must cover the level that the size and format describe.
        xUInt64 uNeeded = 0;
        // A 4 × 4 RGBA8 level takes 64 bytes, so a stored size of 60 is refused. The test comes
        // before the allocation, so a damaged size never decides how much memory is asked for.
        if (uSize > c_u32MaxSerializedLength || !HasDimensions() ||
            !xSTexturePixelFormat::ComputeLevelSize(m_ePixelFormat, GetWidth(), GetHeight(), uNeeded) || uSize < uNeeded)
        {
            xLog(xSLogLevel::Error, c_szTag, "%u pixel bytes for %u x %u pixels of format %u: damaged texture", uSize,
                 GetWidth(), GetHeight(), unsigned(m_ePixelFormat));
            return false;
        }
        m_pPixels = static_cast<xUInt8*>(xCBasicAllocator::Allocate(uSize, c_uPixelAlignment));
        if (!m_pPixels)
            return false;
        // Size and ownership are set before the bytes are read, so if reading fails the buffer can
        // still be freed in the normal way.
        m_u32PixelDataSize = uSize;
        m_bOwnsPixels = true;
    }
    return serializer.Serialize(static_cast<void*>(m_pPixels), uSize, "LockedData");
}

bool xCTexture::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving uses the newest layout, so this 12 has to match the minor version in
    // StaticConstructor. The order of the calls below is the stored format: a further field needs
    // a higher minor version and a test of its own.
    xUInt32 const uMinor = bSaving ? 12u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();

    if (uMinor >= 2)
    {
        unsigned uMode = m_eAlphaBlendMode;
        if (!serializer.Serialize(uMode, "AlphaBlendMode"))
            return false;
        m_eAlphaBlendMode = xSTextureAlphaBlendMode::Type(uMode);
    }
    else
    {
        // The older form has two switches, and blending wins: blend gives 2, test alone gives 1,
        // neither gives 0.
        bool bA = false, bB = false;
        if (!serializer.Serialize(bA, "AlphaBlend") || !serializer.Serialize(bB, "AlphaTest"))
            return false;
        m_eAlphaBlendMode = xSTextureAlphaBlendMode::Type(bA ? 2u : (bB ? 1u : 0u));
    }

    if (uMinor >= 3)
    {
        xUInt32 uWidth = m_u2Dimensions.m_uX, uHeight = m_u2Dimensions.m_uY;
        if (!serializer.Serialize(uWidth, "Width") || !serializer.Serialize(uHeight, "Height"))
            return false;
        // Needed before the pixels are read, since _SerializePixels checks their count against the
        // size.
        m_u2Dimensions.Set(uWidth, uHeight);
        if (uMinor >= 6)
        {
            unsigned uClamp = m_eClampMode;
            if (!serializer.Serialize(uClamp, "ClampMode"))
                return false;
            m_eClampMode = xSTextureUvClampMode::Type(uClamp);
        }
        else if (uMinor >= 4)
        {
            // Only loading gets here, because saving takes the branch for 6 and above; the initial
            // value is simply overwritten.
            bool bClamp = m_eClampMode == xSTextureUvClampMode::eClampToEdge;
            if (!serializer.Serialize(bClamp, "ClampMode"))
                return false;
            m_eClampMode = xSTextureUvClampMode::Type(bClamp ? 1u : 0u);
        }
        else
        {
            // The clamp mode in the low byte, generate mips in the next one.
            unsigned uWord = 0;
            if (!serializer.Serialize(uWord, "ClampMode"))
                return false;
            // A word of 0x0101 gives clamp mode 1 with mips on, and 0x0001 the same mode with mips
            // off.
            m_eClampMode = xSTextureUvClampMode::Type(uWord & 0xFFu);
            m_bGenerateMips = ((uWord >> 8) & 0xFFu) != 0;
        }
        unsigned uFormat = m_ePixelFormat;
        if (!serializer.Serialize(uFormat, "PixelFormat"))
            return false;
        // Checked before the cast and before _SerializePixels, which computes the level size from
        // the format.
        if (!bSaving && !xSTexturePixelFormat::IsValid(uFormat))
        {
            xLog(xSLogLevel::Error, c_szTag, "unknown pixel format %u: damaged texture", uFormat);
            return false;
        }
        m_ePixelFormat = xSTexturePixelFormat::Type(uFormat);
        if (!_SerializePixels(serializer))
            return false;
    }
    if (uMinor >= 5)
    {
        unsigned uMin = m_eMinFilter, uMag = m_eMagFilter;
        if (!serializer.Serialize(uMin, "MinFilter") || !serializer.Serialize(uMag, "MagFilter"))
            return false;
        m_eMinFilter = xSTextureFilterMode::Type(uMin);
        m_eMagFilter = xSTextureFilterMode::Type(uMag);
    }
    if (uMinor >= 7 && !serializer.Serialize(m_bNoMips, "NoMips"))
        return false;
    // Has to follow _SerializePixels, which on loading frees the old pixels and clears this list
    // with them.
    if (uMinor >= 9 && !xSTSerialize<xCTVector<xCTextureMip>>::Serialize(serializer, m_vMips, "Mips"))
        return false;
    if (uMinor >= 10 &&
        (!serializer.Serialize(m_oMipSampler.m_fMinLevel, "MipMin") ||
         !serializer.Serialize(m_oMipSampler.m_fMaxLevel, "MipMax") || !serializer.Serialize(m_oMipSampler.m_fBias, "MipBias")))
        return false;
    if (uMinor >= 11 && !serializer.Serialize(m_bReservedFlag, "Reserved"))
        return false;
    if (uMinor >= 12)
    {
        unsigned uFlags = m_u32ProcessorFlags;
        if (!serializer.Serialize(uFlags, "ReservedWord"))
            return false;
        m_u32ProcessorFlags = uFlags;
    }
    // Brings the float size and its inverse up to date. SetDimensions would not do, as it returns
    // early when the size is equal, which it already is here.
    if (!bSaving)
        _SetDimensions(m_u2Dimensions);
    return true;
}

// ---------------------------------------------------------------------------
// Lock and state.

void xCTexture::Lock()
{
    xIResource::Lock();
    // From here on the flags describe only what changes under this lock.
    m_u32ChangeFlags = 0;
}

// Makes the next Unlock reinstall an installed texture even if no setter found a difference.
void xCTexture::InvalidateAllLockFlags() { m_u32ChangeFlags = 0xFFFFFFFFu; }

void xCTexture::Unlock()
{
    // Runs while the lock is still held. A texture not yet installed needs nothing here, since
    // Install passes on its current state.
    if (m_u32ChangeFlags != 0 && IsInstalled())
        InstallResource();
    xIResource::Unlock();
}

// Keeps the three forms of the size in step: a width of 256 is stored with 256.0 and 0.00390625.
// It neither frees pixels nor raises a flag, which is left to SetDimensions.
void xCTexture::_SetDimensions(xCUInt2 const& size)
{
    m_u2Dimensions = size;
    m_afSize[0] = float(size.m_uX);
    m_afSize[1] = float(size.m_uY);
    m_afInvSize[0] = 1.0f / m_afSize[0];
    m_afInvSize[1] = 1.0f / m_afSize[1];
}

void xCTexture::SetDimensions(xCUInt2 const& size)
{
    if (size == m_u2Dimensions)
        return;
    _SetDimensions(size);
    // The pixels were laid out for the old size, so they go, and the mip list with them. An equal
    // size returns above and keeps both.
    FreeLockedPixels();
    m_u32ChangeFlags |= eDimensionsChanged;
}

void xCTexture::SetUvClampMode(xSTextureUvClampMode::Type mode)
{
    // Here as in the other setters, an equal value raises no flag, so Unlock is spared a needless
    // reinstall.
    if (mode == m_eClampMode)
        return;
    m_eClampMode = mode;
    m_u32ChangeFlags |= eClampModeChanged;
}

void xCTexture::SetFilterMode(xSTextureFilterMode::Type minifying, xSTextureFilterMode::Type magnifying)
{
    if (minifying == m_eMinFilter && magnifying == m_eMagFilter)
        return;
    m_eMinFilter = minifying;
    m_eMagFilter = magnifying;
    m_u32ChangeFlags |= eFiltersChanged;
}

void xCTexture::SetMipSamplerDef(xCMipSamplerDef const& sampler)
{
    if (sampler == m_oMipSampler)
        return;
    m_oMipSampler = sampler;
    m_u32ChangeFlags |= eMipSamplerChanged;
}

void xCTexture::SetRtFlagGenerateMips(bool generate)
{
    if (generate == m_bGenerateMips)
        return;
    m_bGenerateMips = generate;
    m_u32ChangeFlags |= eGenerateMipsChanged;
}

void xCTexture::SetAlphaBlendMode(xSTextureAlphaBlendMode::Type mode)
{
    if (mode == m_eAlphaBlendMode)
        return;
    m_eAlphaBlendMode = mode;
    m_u32ChangeFlags |= eAlphaBlendModeChanged;
}

void xCTexture::SetPixelFormat(xSTexturePixelFormat::Type format)
{
    if (format == m_ePixelFormat)
        return;
    m_ePixelFormat = format;
    m_u32ChangeFlags |= ePixelFormatChanged;
}

bool xCTexture::_GetInstanciateMips() const
{
    // One objection is enough to turn mips off, whether from the texture, its request or the
    // default content. Render targets get none by this test, whatever m_bGenerateMips says.
    return m_eKind == eKindTexture && !m_bNoMips && !GetRequest().HasFlags(eRqNoMips) && !IsDefaultContent() &&
           m_bGenerateMips;
}

// ---------------------------------------------------------------------------
// Installation and loading.

bool xCTexture::Install()
{
    // A texture without a size counts as installed, although the module is not called.
    if (!HasDimensions())
        return true;
    // The request decides the clamp mode only while there is no back end handle, so a mode set
    // later survives a reinstall.
    if (GetGfxHandle() == 0 && GetRequest().HasFlags(eRqClampToEdge))
        m_eClampMode = xSTextureUvClampMode::eClampToEdge;
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pModule || !pModule->InstallTexture(*this))
        return false;
    // Reached only when the module has accepted the texture; after a failure the pixels stay for
    // another attempt.
    if (!GetRequest().HasFlags(eRqKeepPixels))
        FreeRamData();
    return true;
}

bool xCTexture::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return pModule && pModule->UninstallTexture(*this);
}

bool xCTexture::ReinstallAfterHardwareContextRestored()
{
    xCArchiveEntry const* const pEntry = _GetEntry();
    // Install normally drops the pixels, so they must be read again before the reinstall below.
    // This applies only to a texture whose entry has an archive to read from.
    if (pEntry && pEntry->GetArchive() && !m_pPixels && !GetRequest().HasFlags(eRqKeepPixels))
        ForceDiskReload();
    InstallResource();
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCTexture::LoadFromEntry() { return ms_pfSourceReader && ms_pfSourceReader(*this); }

void xCTexture::FreeRamData()
{
    // The test matters for the mip list, which FreeLockedPixels clears even when there are no
    // pixels.
    if (m_pPixels)
        FreeLockedPixels();
}

void xCTexture::LoadDefault()
{
    xIResource::LoadDefault();
    // Must come before the pointer is replaced, or the old buffer would be lost.
    FreeLockedPixels();
    m_ePixelFormat = xSTexturePixelFormat::eRGBA8;
    _SetDimensions(xCUInt2(2, 2));
    m_pPixels = s_au8DefaultPixels;
    m_u32PixelDataSize = sizeof(s_au8DefaultPixels);
    // The pattern is a static array used by every default texture, so it must never reach the
    // allocator. Its 16 bytes are 2 × 2 pixels of 4 bytes.
    m_bOwnsPixels = false;
}

void xCTexture::Unload()
{
    // Calls the base version on purpose: the texture's own Unlock could reinstall it just before
    // it is unloaded.
    xIResource::Unlock();
    FreeLockedPixels();
    xIResource::Unload();
}

void xCTexture::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    ram += m_u32PixelDataSize;
    if (IsInstalled())
        vram += GetVideoMemorySize();
}

unsigned xCTexture::GetVideoMemorySize() const
{
    if (!HasDimensions())
        return 0;
    double dPixels = double(GetWidth()) * double(GetHeight());
    // Mips are estimated at half the top level again: 256 × 256 RGBA8 pixels count as 262144 bytes
    // without mips and 393216 with them.
    if (m_bMipsInVideoMemory)
        dPixels *= 1.5;
    double const dBytes = dPixels * xSTexturePixelFormat::GetBitsPerPixel(m_ePixelFormat) / 8.0;
    // Converting a double beyond the unsigned range is undefined, so larger results are capped.
    return dBytes < 4294967295.0 ? unsigned(dBytes) : 0xFFFFFFFFu;
}

xCTString<char> xCTexture::DumpInfo() const
{
    xCTString<char> sText;
    xStringBlindFormat(sText, "{0}x{1} {2} MIP={3}", GetWidth(), GetHeight(), xSTexturePixelFormat::GetName(m_ePixelFormat),
                       _GetInstanciateMips() ? 1u : 0u);
    return sText;
}

// ---------------------------------------------------------------------------
// Pixels.

xUInt8* xCTexture::GetRawPixels(unsigned) const { return m_pPixels; }

// Existing pixels are returned whatever size was asked for, so a caller that depends on the size
// must check m_u32PixelDataSize, as _GrabRgba8Pixels does. The flag is raised in either case,
// because the caller receives a pointer to write through.
xUInt8* xCTexture::GetOrAllocPixelsRawSize(xUInt32 size, unsigned alignment)
{
    m_u32ChangeFlags |= ePixelsChanged;
    if (m_pPixels)
        return m_pPixels;
    // The allocator aligns to powers of two only: 3 bytes per pixel align to 4.
    unsigned uAlignment = c_uPixelAlignment;
    // A request for 12 goes 4, 8, 16 and gets 16; the doubling stops at 4096.
    while (uAlignment < alignment && uAlignment < 0x1000u)
        uAlignment <<= 1;
    m_pPixels = static_cast<xUInt8*>(xCBasicAllocator::Allocate(size, uAlignment));
    if (!m_pPixels)
    {
        xLog(xSLogLevel::Error, c_szTag, "no memory for %u pixel bytes", unsigned(size));
        return nullptr;
    }
    m_u32PixelDataSize = size;
    m_bOwnsPixels = true;
    return m_pPixels;
}

xUInt8* xCTexture::GetOrAllocPixelsRaw(unsigned bytesPerPixel, unsigned alignment)
{
    if (m_pPixels)
    {
        m_u32ChangeFlags |= ePixelsChanged;
        return m_pPixels;
    }
    xUInt32 uBytes = 0;
    if (!_LevelBytes(m_u2Dimensions, bytesPerPixel, uBytes))
    {
        xLog(xSLogLevel::Error, c_szTag, "no pixels for a texture of %u x %u: size not set or too large", GetWidth(),
             GetHeight());
        return nullptr;
    }
    // Pixels of 16 bytes with a requested alignment of 4 are aligned to 16.
    unsigned const uAlignment = alignment > bytesPerPixel ? alignment : bytesPerPixel;
    return GetOrAllocPixelsRawSize(uBytes, uAlignment);
}

// Only a fresh buffer is zeroed; existing pixels keep their content.
void xCTexture::AllocatePixels()
{
    if (m_pPixels)
        return;
    if (xUInt8* const pPixels = GetOrAllocPixelsRaw(4, c_uPixelAlignment))
        std::memset(pPixels, 0, m_u32PixelDataSize);
}

// Neither frees the old pixels nor touches the ownership flag. The caller frees first, and while
// the flag is true the new buffer must come from xCBasicAllocator, because FreeLockedPixels
// returns it there.
void xCTexture::_SetLockedPixels(xUInt8* pixels, xUInt32 size)
{
    m_pPixels = pixels;
    m_u32PixelDataSize = size;
}

void xCTexture::FreeLockedPixels()
{
    // A borrowed default pattern is only forgotten, not deallocated.
    if (m_pPixels && m_bOwnsPixels)
        xCBasicAllocator::Deallocate(m_pPixels);
    m_pPixels = nullptr;
    m_u32PixelDataSize = 0;
    // Ready for the next buffer, which is normally an allocated one.
    m_bOwnsPixels = true;
    m_vMips.Clear();
}

// Returns a buffer that covers the texture's size at 4 bytes per pixel and may be written to, or
// null after logging the refusal under the operation's name. If Install has dropped the pixels,
// the buffer starts out zeroed, so operations that build on the old picture need a request that
// keeps pixels or a read-back first.
xUInt8* xCTexture::_GrabRgba8Pixels(char const* operation)
{
    xUInt32 uNeeded = 0;
    if (!_LevelBytes(m_u2Dimensions, 4, uNeeded))
    {
        xLog(xSLogLevel::Error, c_szTag, "%s refused: texture size %u x %u not set or too large", operation, GetWidth(),
             GetHeight());
        return nullptr;
    }
    // The default pattern is shared by every default texture: write to a copy.
    if (m_pPixels == s_au8DefaultPixels)
    {
        // Dropping the pointer without freeing is right here, as the array is static.
        m_pPixels = nullptr;
        m_u32PixelDataSize = 0;
        m_bOwnsPixels = true;
        if (GetOrAllocPixelsRawSize(sizeof(s_au8DefaultPixels), c_uPixelAlignment))
            std::memcpy(m_pPixels, s_au8DefaultPixels, sizeof(s_au8DefaultPixels));
    }
    AllocatePixels();
    m_u32ChangeFlags |= ePixelsChanged;
    // Catches pixels stored at fewer bytes each: a 4 × 4 texture needs 64 bytes, so a buffer of 16
    // is refused.
    if (!m_pPixels || m_u32PixelDataSize < uNeeded)
    {
        xLog(xSLogLevel::Error, c_szTag, "%s refused: %u pixel bytes for %u x %u RGBA8 pixels", operation,
             unsigned(m_u32PixelDataSize), GetWidth(), GetHeight());
        return nullptr;
    }
    return m_pPixels;
}

// The target keeps its own size and the picture is resampled to fit. The target is locked and
// unlocked here, so an installed one is reinstalled with the new pixels.
void xCTexture::CopyTo(xCTexture& target) const
{
    if (&target == this)
        return;
    xCImagePixels const oSource = _Rgba8View(m_pPixels, m_u32PixelDataSize, m_u2Dimensions);
    // An empty view has two causes. Pixels that are too few are an error, while no pixels at all
    // is allowed and carries on.
    if (oSource.GetData() == nullptr && m_pPixels)
    {
        xLog(xSLogLevel::Error, c_szTag, "copy refused: source pixels do not cover %u x %u RGBA8 pixels", GetWidth(),
             GetHeight());
        return;
    }
    target.Lock();
    if (target._GrabRgba8Pixels("copy"))
    {
        xCImagePixels const oTarget(reinterpret_cast<xCColor4u*>(target.m_pPixels), target.GetWidth(), target.GetHeight());
        // A source without pixels leaves the target's new pixels zeroed.
        if (oSource.GetData() && m_u2Dimensions == target.m_u2Dimensions)
            std::memcpy(oTarget.GetData(), oSource.GetData(), std::size_t(oSource.GetCount()) * 4u);
        else if (oSource.GetData())
            xImage::Resize(oSource, oTarget);
    }
    target.Unlock();
}

void xCTexture::CopyTo(xCTResourcePtr<xCTexture> const& target) const
{
    if (xCTexture* const pTarget = target.Get())
        CopyTo(*pTarget);
}

void xCTexture::Desaturate()
{
    // Like the fill and the blit, this takes no lock itself: the new pixels reach video memory
    // only when the caller's Unlock sees the raised flag.
    if (!_GrabRgba8Pixels("desaturate"))
        return;
    xCImagePixels const oPixels = _Rgba8View(m_pPixels, m_u32PixelDataSize, m_u2Dimensions);
    unsigned const uCount = oPixels.IsEmpty() ? 0u : oPixels.GetCount();
    for (unsigned i = 0; i < uCount; ++i)
        oPixels.GetData()[i].SelfDesaturate();
}

void xCTexture::SetPixelsColor(xCColor const& color)
{
    if (!_GrabRgba8Pixels("colour fill"))
        return;
    xCColor4u const oColor(color);
    xCImagePixels const oPixels = _Rgba8View(m_pPixels, m_u32PixelDataSize, m_u2Dimensions);
    unsigned const uCount = oPixels.IsEmpty() ? 0u : oPixels.GetCount();
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCColor4u& rPixel = oPixels.GetData()[i];
        // Each pixel keeps its own alpha; that of the given colour is not used.
        rPixel.Set(oColor.m_u8R, oColor.m_u8G, oColor.m_u8B, rPixel.m_u8A);
    }
}

void xCTexture::Blit(xCTexture const& source, xCUInt2 const& position)
{
    xCImagePixels const oSource = _Rgba8View(source.m_pPixels, source.m_u32PixelDataSize, source.m_u2Dimensions);
    // The sums are made in 64 bits because a position of 0xFFFFFFFF plus a width of 2 would wrap
    // to 1 in 32 bits and pass. Touching the edge is allowed: 64 columns at 192 fit a width of
    // 256.
    if (!oSource.GetData() || !HasDimensions() || xUInt64(position.m_uX) + source.GetWidth() > GetWidth() ||
        xUInt64(position.m_uY) + source.GetHeight() > GetHeight())
    {
        xLog(xSLogLevel::Error, c_szTag, "blit refused: a %u x %u source does not fit at (%u, %u) in %u x %u", source.GetWidth(),
             source.GetHeight(), position.m_uX, position.m_uY, GetWidth(), GetHeight());
        return;
    }
    // A texture fits into itself only at (0, 0), where a copy would change nothing.
    if (&source == this || !_GrabRgba8Pixels("blit"))
        return;
    xCImagePixels const oTarget = _Rgba8View(m_pPixels, m_u32PixelDataSize, m_u2Dimensions);
    // Copied row by row, since the target's rows may be longer than the source's.
    for (unsigned y = 0; y < oSource.GetHeight(); ++y)
        std::memcpy(oTarget.GetRow(position.m_uY + y) + position.m_uX, oSource.GetRow(y), std::size_t(oSource.GetWidth()) * 4u);
}

void xCTexture::Blit(xCTResourcePtr<xCTexture> const& source, xCUInt2 const& position)
{
    if (xCTexture const* const pSource = source.Get())
        Blit(*pSource, position);
}

bool xCTexture::RetreiveFromVideoMemory()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    // Provides the buffer that the module fills, so the size must be set beforehand.
    if (!pModule || !_GrabRgba8Pixels("read-back"))
        return false;
    if (!pModule->GetTextureBufferFromVideoMemory(*this, m_pPixels, m_u32PixelDataSize))
        return false;
    // Only colour render targets have their rows turned over; other kinds stay as the module
    // delivers them.
    if (m_eKind == eKindRtColor)
        xImage::FlipUpsideDown(_Rgba8View(m_pPixels, m_u32PixelDataSize, m_u2Dimensions));
    return true;
}

// ---------------------------------------------------------------------------
// Handles.

bool xSTSerialize<xCTResourcePtr<xCTexture>>::Serialize(xISerializer& serializer, xCTResourcePtr<xCTexture>& handle,
                                                         char const* name)
{
    return xSerializeResourceHandle(serializer, handle, g_oTextureLibrary, name);
}

namespace
{
template <class TChar>
void _FormatTextureHandle(xCTexture const* texture, xCTString<TChar>& out)
{
    // Null is tested first because the other branches read the texture. Render targets are named
    // by their kind, and only other textures by their stream id.
    if (!texture)
        out._AddStr("<null rsc ptr>"_xs);
    else if (texture->GetKind() == xCTexture::eKindRtColor)
        out._AddStr("RT color"_xs);
    else if (texture->GetKind() == xCTexture::eKindRtDepth)
        out._AddStr("RT depth"_xs);
    else
        out._AddStr(texture->GetStreamId());
}
} // namespace

// These two overloads are the way in from outside, as the template is private to this unit.
void _xFormatTextureHandle(xCTexture const* texture, xCTString<char>& out) { _FormatTextureHandle(texture, out); }
void _xFormatTextureHandle(xCTexture const* texture, xCTString<wchar_t>& out) { _FormatTextureHandle(texture, out); }
