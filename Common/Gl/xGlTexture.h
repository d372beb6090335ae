// The GL records of textures, cube maps, render targets and views: the GL
// names the render module keeps in each resource's renderer slot.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCTexture;

class xCGlTexture
{
public:
    static constexpr xUInt32 c_uNoName = 0xFFFFFFFFu;

    void Set(xUInt32 name, xUInt32 width, xUInt32 height)
    {
        m_u32Name = name;
        m_u32Width = width;
        m_u32Height = height;
    }
    static xUInt32 GetBindMode();
    void Bind() const;
    void BindAndSet(unsigned unit) const;

    xUInt32 m_u32Name = c_uNoName;
    xUInt32 m_u32Width = 0;
    xUInt32 m_u32Height = 0;
    // A render target's texture whose storage waits for its first use at its size.
    bool m_bStoragePending = false;
};

class xCGlCubeMapTexture
{
public:
    void Set(xUInt32 name) { m_u32Name = name; }
    void Bind() const;

    xUInt32 m_u32Name = xCGlTexture::c_uNoName;
};

// The GL texture names a render target attached at its last binding
// (none before the first).
struct xSGlRenderTarget
{
    xUInt32 m_u32AttachedColor = xCGlTexture::c_uNoName;
    xUInt32 m_u32AttachedDepth = xCGlTexture::c_uNoName;
};

struct xSGlView
{
    xUInt32 m_u32Framebuffer = 0;
};

// GL ES 2.0 has no anisotropic filtering and the back end generates no mipmaps:
// the first answers false, the second sets nothing.
bool glHasAnisotropic();
void HandleMipAnisoAndFilters(xCTexture const& texture, xCGlTexture const& glTexture);
