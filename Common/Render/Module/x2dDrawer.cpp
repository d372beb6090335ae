// The 2-D drawer: transformed forwarding to the 2-D module and the clip record.
#include "Common/Render/Module/x2dDrawer.h"

#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"

#include <cmath>
#include <numbers>

// Draws textures, text and shapes through a 2-D render module, applying one uniform scale and then
// a translation. Points take both, while sizes take the scale alone. The integer-point texture
// overloads funnel into the one with four float UVs, which transforms the corners; the float-point
// overload goes to the module directly. Circles, quad batches and clip rectangles are passed on
// untransformed. The module pointer may be null, and each drawing call tests it or ends in one
// that does. The drawer also records its last clip, which Enable2dClipping and Disable2dClipping
// use to skip needless calls.
xC2dDrawer::xC2dDrawer() : xC2dDrawer(xCTSingleton<xI2dRenderModule>::GetInstance()) {}

xC2dDrawer::xC2dDrawer(xI2dRenderModule* module) : m_p2dModule(module) {}

xCInt2 xC2dDrawer::_TransformIntPoint(xCInt2 const& p) const
{
    xCVec2 const v2P = _TransformFloatPoint(xCVec2(float(p.m_iX), float(p.m_iY)));
    // The casts drop the fraction towards zero: at scale 1.5 without translation, (3, -3) becomes
    // (4.5, -4.5) and then (4, -4). The way through float also rounds coordinates beyond 2^24, so
    // 16777217 comes out as 16777216.
    return xCInt2(xInt(v2P.m_fX), xInt(v2P.m_fY));
}

xCVec2 xC2dDrawer::_TransformFloatPoint(xCVec2 const& p) const
{
    return p * m_fScale + m_v2Translation;
}

xCVec2 xC2dDrawer::_InvTransformFloatPoint(xCVec2 const& p) const
{
    // Undoes the steps of _TransformFloatPoint in reverse order, so the scale must not be zero.
    // With scale 2 and translation (10, 5), (12, 7) gives (1, 1).
    return (p - m_v2Translation) / m_fScale;
}

xCInt2 xC2dDrawer::_TransformIntSize(xCInt2 const& size) const
{
    // A size is an extent, so the translation stays out. Truncating a size can differ from
    // subtracting truncated points: at scale 1.5 a size of 3 gives 4, but points 1 and 4 land on 1
    // and 6, which are 5 apart.
    xCVec2 const v2Size = xCVec2(float(size.m_iX), float(size.m_iY)) * m_fScale;
    return xCInt2(xInt(v2Size.m_fX), xInt(v2Size.m_fY));
}

void xC2dDrawer::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& uv0, xCVec2 const& uv1,
                              xCVec2 const& uv2, xCVec2 const& uv3, xCInt2 const& a, xCInt2 const& b,
                              xCColor const& colour, bool blend)
{
    if (!m_p2dModule)
        return;
    // The corners are cut to whole numbers before being widened to float again, so textures drawn
    // with integer points start and end on whole coordinates. The UVs are in texels and are not
    // scaled.
    m_p2dModule->Draw2DTexure(texture, uv0, uv1, uv2, uv3, xCVec2(_TransformIntPoint(a)), xCVec2(_TransformIntPoint(b)),
                              colour, blend);
}

void xC2dDrawer::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& uv0, xCInt2 const& uv1,
                              xCInt2 const& uv2, xCInt2 const& uv3, xCInt2 const& a, xCInt2 const& b,
                              xCColor const& colour, bool blend)
{
    Draw2DTexure(texture, xCVec2(uv0), xCVec2(uv1), xCVec2(uv2), xCVec2(uv3), a, b, colour, blend);
}

void xC2dDrawer::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& srcTopLeft,
                              xCInt2 const& srcBottomRight, xCInt2 const& a, xCInt2 const& b, xCColor const& colour,
                              bool blend)
{
    Draw2DTexure(texture, xCVec2(srcTopLeft), xCVec2(srcBottomRight), a, b, colour, blend);
}

void xC2dDrawer::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& srcTopLeft,
                              xCVec2 const& srcBottomRight, xCInt2 const& a, xCInt2 const& b, xCColor const& colour,
                              bool blend)
{
    // Expands two corners into four, clockwise from the top-left: (10, 20) and (30, 50) give (10,
    // 20), (30, 20), (30, 50), (10, 50).
    Draw2DTexure(texture, srcTopLeft, xCVec2(srcBottomRight.m_fX, srcTopLeft.m_fY), srcBottomRight,
                 xCVec2(srcTopLeft.m_fX, srcBottomRight.m_fY), a, b, colour, blend);
}

void xC2dDrawer::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                              xCColor const& colour, bool blend)
{
    // Tested here because the size is read from the texture below; the module is tested further
    // down the chain.
    if (texture.IsNull())
        return;
    Draw2DTexure(texture, xCVec2::Null, xCVec2(float(texture->GetWidth()), float(texture->GetHeight())), a, b, colour,
                 blend);
}

void xC2dDrawer::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& a, xCVec2 const& b,
                              xCColor const& colour, bool blend)
{
    if (!m_p2dModule || texture.IsNull())
        return;
    float const fW = float(texture->GetWidth());
    float const fH = float(texture->GetHeight());
    // Calls the module directly, since the integer overloads would truncate the corners. This
    // keeps fractions, so a texture can move by less than one unit.
    m_p2dModule->Draw2DTexure(texture, xCVec2::Null, xCVec2(fW, 0.0f), xCVec2(fW, fH), xCVec2(0.0f, fH),
                              _TransformFloatPoint(a), _TransformFloatPoint(b), colour, blend);
}

void xC2dDrawer::Draw2DTexureSizeRot(xCTResourcePtr<xCTexture> const& texture, float zoom, float angle,
                                     xCInt2 const& a, xCInt2 const& b, xCColor const& colour, bool blend)
{
    if (texture.IsNull())
        return;
    float const fCx = float(texture->GetWidth()) / 2;
    float const fCy = float(texture->GetHeight()) / 2;
    // Half the texture's diagonal, divided by zoom, which must not be zero. A 64 by 64 texture
    // gives about 45.25 at zoom 1 and 22.6 at zoom 2.
    float const fRadius = std::sqrt(fCx * fCx + fCy * fCy) / zoom;
    xCVec2 av2Uv[4];
    for (unsigned k = 0; k < 4; ++k)
    {
        // The corners lie a quarter turn apart, starting at -135 degrees, which is the top-left
        // because v grows downwards. For a 64 by 64 texture at angle 0, zoom 1 gives (0, 0) to
        // (64, 64) and zoom 2 gives (16, 16) to (48, 48). The window is square in texels whatever
        // the texture's shape.
        float const fTheta = angle - 3 * std::numbers::pi_v<float> / 4 + float(k) * std::numbers::pi_v<float> / 2;
        av2Uv[k] = xCVec2(fCx + fRadius * std::cos(fTheta), fCy + fRadius * std::sin(fTheta));
    }
    Draw2DTexure(texture, av2Uv[0], av2Uv[1], av2Uv[2], av2Uv[3], a, b, colour, blend);
}

void xC2dDrawer::Draw2DTexures(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const* rects, unsigned count,
                               bool blend)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DTexures(texture, rects, count, blend);
}

xCTResourcePtr<xCFont> const& xC2dDrawer::GetFont() const
{
    // A static call, so a font is returned even when the drawer has no module.
    return xI2dRenderModule::_GetFont(xCTResourcePtr<xCFont>());
}

void xC2dDrawer::Draw2DText(xCTStr<char> const& text, xCVec2 const& pos, xCColor const& colour,
                            xCTResourcePtr<xCFont> const& font, float scale, xITextDrawRectModifier* modifier)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DText(text, _TransformFloatPoint(pos), colour, font, scale * m_fScale, modifier);
}

template <class TChar>
void xC2dDrawer::_DrawTextInRect(xCTStr<TChar> const& text, xCVec2 const& pos, xCVec2 const& size,
                                 xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                                 xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                                 xITextDrawRectModifier* modifier)
{
    // Shared body of the char and wchar_t overloads; the template is defined in this source file,
    // so it can only be used from here. The box is scaled like the text, which keeps their
    // proportions, while alignment and wrap pass unchanged.
    if (m_p2dModule)
        m_p2dModule->Draw2DTextInRect(text, _TransformFloatPoint(pos), size * m_fScale, horizontal, vertical, colour,
                                      font, scale * m_fScale, wrap, modifier);
}

void xC2dDrawer::Draw2DTextInRect(xCTStr<char> const& text, xCVec2 const& pos, xCVec2 const& size,
                                  xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                                  xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                                  xITextDrawRectModifier* modifier)
{
    _DrawTextInRect(text, pos, size, horizontal, vertical, colour, font, scale, wrap, modifier);
}

void xC2dDrawer::Draw2DTextInRect(xCTStr<wchar_t> const& text, xCVec2 const& pos, xCVec2 const& size,
                                  xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                                  xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                                  xITextDrawRectModifier* modifier)
{
    _DrawTextInRect(text, pos, size, horizontal, vertical, colour, font, scale, wrap, modifier);
}

void xC2dDrawer::Draw2DLineRect(xCVec2 const& pos, xCVec2 const& size, float width, xCColor const& colour)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DLineRect(_TransformFloatPoint(pos), size * m_fScale, width * m_fScale, colour);
}

void xC2dDrawer::Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DRect(_TransformFloatPoint(pos), size * m_fScale, colour);
}

void xC2dDrawer::Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const& colour)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DLine(_TransformFloatPoint(a), _TransformFloatPoint(b), width, colour);
}

void xC2dDrawer::Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DGradientRect(_TransformFloatPoint(pos), size * m_fScale, colours);
}

void xC2dDrawer::Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DLineStrip(points, count, width * m_fScale, colour, m_fScale, m_v2Translation);
}

namespace
{
// The twelve rim points of a circle and the first again.
void MakeCircle(xCVec2 const& centre, float radius, xCVec2* out)
{
    // Steps of 30 degrees, starting at centre + (radius, 0). The output needs room for 13 points.
    for (unsigned i = 0; i < 12; ++i)
    {
        float const fAngle = float(i) * std::numbers::pi_v<float> / 6;
        out[i] = centre + xCVec2(std::cos(fAngle), std::sin(fAngle)) * radius;
    }
    // Copied rather than computed at a full turn, where rounding could leave a small gap.
    out[12] = out[0];
}
} // namespace

void xC2dDrawer::Draw2DCircle(xCVec2 const& centre, float radius, float width, xCColor const& colour)
{
    if (!m_p2dModule)
        return;
    xCVec2 av2Points[13];
    MakeCircle(centre, radius, av2Points);
    // This overload takes no scale or translation, so callers must give centre, radius and width
    // in the module's own coordinates, even when the drawer has a scale set.
    m_p2dModule->Draw2DLineStrip(av2Points, 13, width, colour);
}

void xC2dDrawer::Draw2DCircleFilled(xCVec2 const& centre, float radius, float width, xCColor const& colour)
{
    if (!m_p2dModule)
        return;
    // One slot for the centre and 13 for the closed rim, which MakeCircle writes from index 1. The
    // repeated rim point lets the fan close its twelfth triangle.
    xCVec2 av2Points[14];
    av2Points[0] = centre;
    MakeCircle(centre, radius, av2Points + 1);
    m_p2dModule->Draw2DTriangleFan(av2Points, 14, width, colour);
}

void xC2dDrawer::Draw2DArrow(xCVec2 const& from, xCVec2 const& to, float headSize, float width, xCColor const& colour)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DArrow(_TransformFloatPoint(from), _TransformFloatPoint(to), headSize * m_fScale,
                                 width * m_fScale, colour);
}

void xC2dDrawer::Draw2DSplitBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                   xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f,
                                   xCInt2 const& g, xCInt2 const& h, xCUInt2 const& tiles, xCColor const& colour)
{
    if (m_p2dModule)
        m_p2dModule->Draw2DSplitBitmap(texture, a, b, c, d, e, f, _TransformIntPoint(g), _TransformIntPoint(h), tiles,
                                       colour);
}

void xC2dDrawer::Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                          xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f,
                                          xCInt2 const& g, xCInt2 const& h, xCColor const& colour)
{
    if (!m_p2dModule)
        return;
    // When the transform would change nothing, the points skip the trip through float. The result
    // is the same either way: (100, 50) under the identity stays (100, 50), and at scale 2 the
    // other branch gives (200, 100).
    if (_KeepsIntPoints(g, h))
        m_p2dModule->Draw2DSplitStretchBitmap(texture, a, b, c, d, e, f, g, h, colour);
    else
        m_p2dModule->Draw2DSplitStretchBitmap(texture, a, b, c, d, e, f, _TransformIntPoint(g), _TransformIntPoint(h),
                                              colour);
}

void xC2dDrawer::Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                          xCInt2 const& c, xCInt2 const& d, xCInt2 const& p, xCInt2 const& q,
                                          xCColor const& colour)
{
    if (!m_p2dModule)
        return;
    // Same choice as in the overload above, here for p and q; a to d pass unchanged in both
    // branches.
    if (_KeepsIntPoints(p, q))
        m_p2dModule->Draw2DSplitStretchBitmap(texture, a, b, c, d, p, q, colour);
    else
        m_p2dModule->Draw2DSplitStretchBitmap(texture, a, b, c, d, _TransformIntPoint(p), _TransformIntPoint(q),
                                              colour);
}

void xC2dDrawer::Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCInt2 const& pos, xCInt2 const& size)
{
    // The record belongs to this drawer alone, so it knows nothing of clips set through another
    // drawer or on the module directly. It starts at values no ordinary rectangle has, so a first
    // request reaches the module.
    if (!m_p2dModule || (pos == m_i2ClipPos && size == m_i2ClipSize))
        return;
    m_i2ClipPos = pos;
    m_i2ClipSize = size;
    m_p2dModule->Enable2dClipping(view, pos, size);
}

void xC2dDrawer::Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCIntRect const& rect)
{
    Enable2dClipping(view, rect.m_i2TopLeft, rect.m_i2Size);
}

void xC2dDrawer::Disable2dClipping()
{
    // A recorded clip is one whose size is not negative, so an empty (0, 0) clip still counts and
    // gets disabled.
    if (!m_p2dModule || !HasClip())
        return;
    m_p2dModule->Disable2dClipping();
    // Back to the starting values, whose negative size makes HasClip false. Without this, asking
    // for the same rectangle again would be skipped and the clip would stay off.
    m_i2ClipPos = c_i2NoClipPos;
    m_i2ClipSize = c_i2NoClipSize;
}
