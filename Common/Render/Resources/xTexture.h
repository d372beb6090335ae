// The texture resource: a size in pixels and an optional main-memory copy of
// its RGBA pixels, with the pixel operations the editor icons need.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xUInt2.h"

class xCMetaClass;

class xCTexture : public xIResource
{
    xMETA_CLASS(xCTexture, xIResource, 0x000016F6u);

public:
    // Change flags raised by pixel changes; Lock clears them, Unlock re-installs.
    enum : xUInt32
    {
        ePixelsChanged = 1u << 0,
        eClampModeChanged = 1u << 4
    };
    // UV clamp modes: 0 repeat, 1 clamp to edge; shadow textures use 2 and 3.
    enum : xUInt32
    {
        eClampRepeat = 0,
        eClampEdge = 1
    };
    // Reads a picture from the resource's archive entry into the texture.
    using xTSourceReader = bool (*)(xCTexture& texture);

    static void StaticConstructor(xCMetaClass& meta);

    xCTexture();
    ~xCTexture() override;

    // A new dynamic texture of the size from the texture library; empty
    // when the library gives none.
    static xCTResourcePtr<xCTexture> RequestEmpty(xCUInt2 const& size, xCRscRequest const& request);

    // Gives the target a pixel buffer when it has none and copies the pixels
    // into it, resized when the sizes differ.
    void CopyTo(xCTexture& target) const;
    // Grey from the luminance of every pixel, alpha kept.
    void Desaturate();
    // Red, green and blue of every pixel from the colour, alpha kept.
    void SetPixelsColor(xCColor const& color);

    void Lock() override;
    void Unlock() override;
    bool LoadFromEntry() override;
    void Unload() override;

    xCUInt2 const& GetDimensions() const { return m_u2Dimensions; }
    // All ones in both means not set.
    void SetDimensions(xCUInt2 const& size);
    xUInt GetWidth() const { return m_u2Dimensions.m_uX; }
    xUInt GetHeight() const { return m_u2Dimensions.m_uY; }
    bool HasDimensions() const { return m_u2Dimensions.m_uX != ~xUInt(0) && m_u2Dimensions.m_uY != ~xUInt(0); }

    // RGBA bytes, width × height × 4 of them, or null.
    xUInt8* GetPixels() const { return m_pPixels; }
    xUInt32 GetPixelDataSize() const { return m_u32PixelDataSize; }
    // Makes a zeroed buffer of width × height RGBA bytes when there is none.
    void AllocatePixels();
    void FreePixels();

    xUInt32 GetClampMode() const { return m_u32ClampMode; }
    // Marks the clamp mode changed when it differs.
    void SetClampMode(xUInt32 mode);

    xUInt32 GetChangeFlags() const { return m_u32ChangeFlags; }
    void AddChangeFlags(xUInt32 flags) { m_u32ChangeFlags |= flags; }

    // Source pictures are not decoded by the engine itself: whoever can read
    // them installs a reader (null: loading from the entry fails).
    static void SetSourceReader(xTSourceReader reader) { ms_pfSourceReader = reader; }

private:
    xUInt32 m_u32ChangeFlags;
    xUInt8* m_pPixels;
    xUInt32 m_u32PixelDataSize;
    xUInt32 m_u32ClampMode = eClampRepeat;
    xCUInt2 m_u2Dimensions;
    float m_afSize[2];
    float m_afInvSize[2];

    static xTSourceReader ms_pfSourceReader;
};

extern xCTLibrary<xCTexture> g_oTextureLibrary;

// The handle is stored as its resource reference.
template <>
struct xSTSerialize<xCTResourcePtr<xCTexture>>
{
    static bool Serialize(xISerializer& serializer, xCTResourcePtr<xCTexture>& handle, char const* name);
};
