// The texture resource: size, pixels and the pixel operations.
#include "Common/Render/Resources/xTexture.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Render/Resources/xResourceHandleSerialize.h"

#include <cstring>

xREGISTER_CLASS(xCTexture);
xCTLibrary<xCTexture> g_oTextureLibrary;
xCTexture::xTSourceReader xCTexture::ms_pfSourceReader = nullptr;

namespace
{
xUInt8 ToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return xUInt8(value * 255.0f + 0.5f);
}
} // namespace

void xCTexture::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Texture"_xs).Icon(xIcons::Texture);
    xIResource::RegisterResourceFileExtensions(meta, "*.jpg;*.png;*.psd;*.dxt;*.bmp;*.ico;*.tga;*.tif"_xs);
}

xCTexture::xCTexture()
    : m_u32ChangeFlags(0), m_pPixels(nullptr), m_u32PixelDataSize(0), m_u2Dimensions(~xUInt(0), ~xUInt(0)),
      m_afSize{0.0f, 0.0f}, m_afInvSize{0.0f, 0.0f}
{
}

xCTexture::~xCTexture() { FreePixels(); }

xCTResourcePtr<xCTexture> xCTexture::RequestEmpty(xCUInt2 const& size, xCRscRequest const& request)
{
    xCTResourcePtr<xCTexture> pTexture;
    g_oTextureLibrary._RequestResource(c_rrDynamicResourceRef, request, pTexture.GrabBaseHandle(), nullptr);
    if (pTexture.IsNull())
        return pTexture;
    pTexture->Lock();
    pTexture->SetDimensions(size);
    pTexture->Unlock();
    return pTexture;
}

void xCTexture::SetDimensions(xCUInt2 const& size)
{
    if (!(size == m_u2Dimensions))
        FreePixels();
    m_u2Dimensions = size;
    bool const bSet = HasDimensions();
    m_afSize[0] = bSet ? float(size.m_uX) : 0.0f;
    m_afSize[1] = bSet ? float(size.m_uY) : 0.0f;
    m_afInvSize[0] = m_afSize[0] > 0.0f ? 1.0f / m_afSize[0] : 0.0f;
    m_afInvSize[1] = m_afSize[1] > 0.0f ? 1.0f / m_afSize[1] : 0.0f;
}

void xCTexture::AllocatePixels()
{
    if (m_pPixels || !HasDimensions())
        return;
    // The byte count is kept in 32 bits: refuse sizes that would wrap.
    xUInt64 const uBytes = xUInt64(m_u2Dimensions.m_uX) * m_u2Dimensions.m_uY * 4u;
    if (uBytes == 0 || uBytes > 0xFFFFFFFFu)
        return;
    m_u32PixelDataSize = xUInt32(uBytes);
    m_pPixels = new xUInt8[m_u32PixelDataSize]();
}

void xCTexture::FreePixels()
{
    delete[] m_pPixels;
    m_pPixels = nullptr;
    m_u32PixelDataSize = 0;
}

void xCTexture::CopyTo(xCTexture& target) const
{
    target.AllocatePixels();
    // Lock clears the change flags: mark the pixels changed after it.
    target.Lock();
    target.AddChangeFlags(ePixelsChanged);
    xUInt8* const pOut = target.m_pPixels;
    if (pOut && m_pPixels)
    {
        xUInt const uW = m_u2Dimensions.m_uX, uH = m_u2Dimensions.m_uY;
        xUInt const uTw = target.m_u2Dimensions.m_uX, uTh = target.m_u2Dimensions.m_uY;
        if (uW == uTw && uH == uTh)
            std::memcpy(pOut, m_pPixels, m_u32PixelDataSize);
        else
        {
            // Nearest pixel of the picture for each pixel of the target.
            for (xUInt y = 0; y < uTh; ++y)
            {
                xUInt const uSy = xUInt(xUInt64(y) * uH / uTh);
                for (xUInt x = 0; x < uTw; ++x)
                {
                    xUInt const uSx = xUInt(xUInt64(x) * uW / uTw);
                    std::memcpy(pOut + (xUInt64(y) * uTw + x) * 4u, m_pPixels + (xUInt64(uSy) * uW + uSx) * 4u, 4u);
                }
            }
        }
    }
    target.Unlock();
}

void xCTexture::Desaturate()
{
    AddChangeFlags(ePixelsChanged);
    AllocatePixels();
    for (xUInt32 i = 0; i + 3 < m_u32PixelDataSize; i += 4)
    {
        xUInt8* const p = m_pPixels + i;
        xUInt8 const uGrey = xUInt8((p[0] * 299u + p[1] * 587u + p[2] * 114u + 500u) / 1000u);
        p[0] = p[1] = p[2] = uGrey;
    }
}

void xCTexture::SetPixelsColor(xCColor const& color)
{
    AddChangeFlags(ePixelsChanged);
    AllocatePixels();
    xUInt8 const uR = ToByte(color.m_fR), uG = ToByte(color.m_fG), uB = ToByte(color.m_fB);
    for (xUInt32 i = 0; i + 3 < m_u32PixelDataSize; i += 4)
    {
        m_pPixels[i] = uR;
        m_pPixels[i + 1] = uG;
        m_pPixels[i + 2] = uB;
    }
}

void xCTexture::SetClampMode(xUInt32 mode)
{
    if (mode == m_u32ClampMode)
        return;
    m_u32ClampMode = mode;
    m_u32ChangeFlags |= eClampModeChanged;
}

void xCTexture::Lock()
{
    xIResource::Lock();
    m_u32ChangeFlags = 0;
}

void xCTexture::Unlock()
{
    if ((m_u32ChangeFlags & (ePixelsChanged | eClampModeChanged)) && IsInstalled())
        InstallResource();
    xIResource::Unlock();
}

bool xCTexture::LoadFromEntry() { return ms_pfSourceReader && ms_pfSourceReader(*this); }

void xCTexture::Unload()
{
    FreePixels();
    SetDimensions(xCUInt2(~xUInt(0), ~xUInt(0)));
    xIResource::Unload();
}

bool xSTSerialize<xCTResourcePtr<xCTexture>>::Serialize(xISerializer& serializer, xCTResourcePtr<xCTexture>& handle,
                                                         char const* name)
{
    return xSerializeResourceHandle(serializer, handle, g_oTextureLibrary, name);
}
