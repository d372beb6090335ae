// GL texture records.
#include "Common/Gl/xGlTexture.h"

#include "Common/Gl/xGlCalls.h"

// Binds 2-D and cube-map textures by their stored GL name; BindAndSet picks the texture unit
// first, because a bind lands on whichever unit is active.
xUInt32 xCGlTexture::GetBindMode()
{
    return GL_TEXTURE_2D;
}

void xCGlTexture::Bind() const
{
    xGl::BindTexture(GL_TEXTURE_2D, m_u32Name);
}

void xCGlTexture::BindAndSet(unsigned unit) const
{
    xGl::ActiveTexture(GL_TEXTURE0 + unit);
    Bind();
}

void xCGlCubeMapTexture::Bind() const
{
    xGl::BindTexture(GL_TEXTURE_CUBE_MAP, m_u32Name);
}

bool glHasAnisotropic()
{
    return false;
}

void HandleMipAnisoAndFilters(xCTexture const&, xCGlTexture const&) {}
