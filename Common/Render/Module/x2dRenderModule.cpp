// The 2-D render module base: the drawing operations built on the back end's
// primitives, the quad cache, and the UV and vertex helpers.
#include "Common/Render/Module/x2dRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Values/xMathUtils.h"
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"

#include <algorithm>
#include <cmath>

// Turns 2-D drawing requests into lists of textured quads and line segments and hands them to
// Draw2DTexures and Draw2DLine, which do nothing here until a derived class overrides them.
// Nine-slices gather their quads in a member cache between _BeginQuads and _EndQuads; texts have
// the font write its glyph quads into the same cache and draw them in one call. Because the cache
// is shared, a text must not be drawn while quads are being gathered. Static helpers work out the
// pixel projection and the clip scissor, and xC2dQuadVertices expands quads into triangles for
// whoever implements the drawing.
xREGISTER_CLASS(xI2dRenderModule);

namespace
{
// Scales by the texture's inverse size, so texel (64, 32) of a 256 × 128 texture becomes (0.25,
// 0.25). The texture is taken by reference, so callers test their handle for null before
// dereferencing it.
xCVec2 TexelToUv(xCVec2 const& texel, xCTexture const& texture)
{
    float const* const pInv = texture.GetInvDimensions();
    return xCVec2(texel.m_fX * pInv[0], texel.m_fY * pInv[1]);
}

xCVec2 TexelToUv(xCInt2 const& texel, xCTexture const& texture)
{
    return TexelToUv(xCVec2(float(texel.m_iX), float(texel.m_iY)), texture);
}

// Tiles of a nine-slice's middle along one axis.
unsigned ComputeTileCount(unsigned given, int innerDest, int destCorner, int innerSource, int sourceCorner)
{
    // A given count wins over the computed one. The cast to int also catches values too large for
    // a signed int, which turn negative and become one tile, so the result can be used as a
    // divisor.
    if (given != 0)
        return int(given) < 1 ? 1u : given;
    // Compares how many corners fit in the middle on screen with how many fit in it in the
    // texture. With a 200 pixel middle and a 10 pixel corner on screen, and 40 and 10 texels in
    // the texture, this is 20 / 4 = 5 tiles.
    float const fRatio = (float(innerDest) / float(destCorner)) / (float(innerSource) / float(sourceCorner));
    // A ratio that is not a number (a corner of size 0) gives one tile.
    unsigned const uTiles = std::isfinite(fRatio) ? xRoundFloatToUInt(fRatio) : 1u;
    // A middle much smaller than its source rounds to 0, which would make the caller divide by
    // zero; it gets one tile instead.
    return int(uTiles) < 1 ? 1u : uTiles;
}
} // namespace

// ---------------------------------------------------------------------------
// Quads and UVs.

void xC2dUvRect::SetUvCell(float p, float q, float r, float s)
{
    // The order must match the corner positions that xC2dQuadVertices::Fill builds, clockwise from
    // the top-left. Passing p greater than r mirrors the picture horizontally, q greater than s
    // vertically.
    m_av2Uv[0] = xCVec2(p, q);
    m_av2Uv[1] = xCVec2(r, q);
    m_av2Uv[2] = xCVec2(r, s);
    m_av2Uv[3] = xCVec2(p, s);
}

// The far edges are pos + size, not the last texel inside. A rectangle at (10, 20) of size (30,
// 40) gives the corners (10, 20), (40, 20), (40, 60) and (10, 60).
void xC2dQuadUv::SetAsPixelRect(xCIntRect const& rect, xCTexture const& texture)
{
    xCInt2 const& i2Pos = rect.m_i2TopLeft;
    xCInt2 const& i2Size = rect.m_i2Size;
    SetAsPixelUvs(i2Pos, xCInt2(i2Pos.m_iX + i2Size.m_iX, i2Pos.m_iY),
                  xCInt2(i2Pos.m_iX + i2Size.m_iX, i2Pos.m_iY + i2Size.m_iY),
                  xCInt2(i2Pos.m_iX, i2Pos.m_iY + i2Size.m_iY), texture);
}

// Here bottomRight is the far edge itself, so (10, 20) and (40, 60) give the same UVs as a
// rectangle at (10, 20) of size (30, 40).
void xC2dQuadUv::SetAsPixelRect(xCInt2 const& topLeft, xCInt2 const& bottomRight, xCTexture const& texture)
{
    SetAsPixelUvs(topLeft, xCInt2(bottomRight.m_iX, topLeft.m_iY), bottomRight, xCInt2(topLeft.m_iX, bottomRight.m_iY),
                  texture);
}

void xC2dQuadUv::SetAsPixelUvs(xCInt2 const& a, xCInt2 const& b, xCInt2 const& c, xCInt2 const& d,
                               xCTexture const& texture)
{
    m_av2Uv[0] = TexelToUv(a, texture);
    m_av2Uv[1] = TexelToUv(b, texture);
    m_av2Uv[2] = TexelToUv(c, texture);
    m_av2Uv[3] = TexelToUv(d, texture);
}

// Writes four entries, so out needs room for them. The order starts at the corner with the larger
// y, unlike xC2dUvRect; copied into m_av2Uv as it is, it would show the picture upside down.
void xComputeUvs(xCFloatRect const& rect, xCVec2* out)
{
    xCVec2 const& v2Pos = rect.m_v2TopLeft;
    xCVec2 const& v2Size = rect.m_v2Size;
    out[0] = xCVec2(v2Pos.m_fX, v2Pos.m_fY + v2Size.m_fY);
    out[1] = xCVec2(v2Pos.m_fX + v2Size.m_fX, v2Pos.m_fY + v2Size.m_fY);
    out[2] = xCVec2(v2Pos.m_fX + v2Size.m_fX, v2Pos.m_fY);
    out[3] = v2Pos;
}

// The caller loops, moving rects on by the returned count until nothing is left: 2500 quads come
// out as batches of 1024, 1024 and 452. Each call overwrites the arrays, so a batch has to be
// drawn before the next Fill.
unsigned xC2dQuadVertices::Fill(xC2dUvRect const* rects, unsigned count)
{
    unsigned const uQuads = std::min(count, c_uMaxQuads);
    m_vPositions.SetLength(6 * uQuads, false);
    m_vColors.SetLength(6 * uQuads, false);
    m_vUvs.SetLength(6 * uQuads, false);
    // Both triangles share the diagonal from corner 0 to corner 2 and run the same way round, so a
    // quad has one consistent winding. The same index picks position and UV, which keeps the two
    // in step.
    static constexpr unsigned c_auCorners[6] = {0, 1, 2, 0, 2, 3};
    for (unsigned uQuad = 0; uQuad < uQuads; ++uQuad)
    {
        xC2dUvRect const& oRect = rects[uQuad];
        xCVec2 const av2Corners[4] = {oRect.m_v2Min, xCVec2(oRect.m_v2Max.m_fX, oRect.m_v2Min.m_fY), oRect.m_v2Max,
                                      xCVec2(oRect.m_v2Min.m_fX, oRect.m_v2Max.m_fY)};
        for (unsigned uVertex = 0; uVertex < 6; ++uVertex)
        {
            unsigned const uAt = 6 * uQuad + uVertex;
            m_vPositions[uAt] = av2Corners[c_auCorners[uVertex]];
            m_vUvs[uAt] = oRect.m_av2Uv[c_auCorners[uVertex]];
            m_vColors[uAt] = oRect.m_oColor;
        }
    }
    return uQuads;
}

void xC2dQuadVertices::Free()
{
    m_vPositions.Clear();
    m_vColors.Clear();
    m_vUvs.Clear();
}

// ---------------------------------------------------------------------------
// The module.

xI2dRenderModule::~xI2dRenderModule()
{
    ClearCache();
}

xIMetaClass* xI2dRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xI2dRenderModule>::ms_pMetaClass;
}

xUInt32 xI2dRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

// A derived class that does not override this still has its quads built, but they are dropped
// here.
void xI2dRenderModule::Draw2DTexures(xCTResourcePtr<xCTexture> const&, xC2dUvRect const*, unsigned, bool) {}

// Line rectangles, line strips and arrows all end in this call, so without an override none of
// them shows.
void xI2dRenderModule::Draw2DLine(xCVec2 const&, xCVec2 const&, float, xCColor const&) {}

// Only colours[0] is read here, so an override that wants a real gradient has to read the other
// entries itself.
void xI2dRenderModule::Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours)
{
    // Not through Draw2DRect: a back end may draw its rectangles as gradients.
    _DrawWhiteQuad(pos, size, colours[0]);
}

void xI2dRenderModule::Enable2dClipping(xCTResourcePtr<xCGfxView> const&, xCInt2 const&, xCInt2 const&) {}

void xI2dRenderModule::Disable2dClipping() {}

void xI2dRenderModule::SetMatrix(xCMatrix2 const&) {}

void xI2dRenderModule::Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour)
{
    _DrawWhiteQuad(pos, size, colour);
}

// The texture is multiplied by the quad's colour, so a white one yields the plain colour. The
// handle from _GetWhiteTexture is passed on without a null test, so Draw2DTexures receives an
// empty handle when no override supplies a texture.
void xI2dRenderModule::_DrawWhiteQuad(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour)
{
    xC2dUvRect oRect;
    oRect.SetUvCell(0.0f, 0.0f, 1.0f, 1.0f);
    oRect.m_v2Min = pos;
    oRect.m_v2Max = pos + size;
    oRect.m_oColor = colour;
    Draw2DTexure(_GetWhiteTexture(), oRect, true);
}

void xI2dRenderModule::Draw2DLineRect(xCVec2 const& pos, xCVec2 const& size, float width, xCColor const& colour)
{
    xCVec2 const v2TopRight(pos.m_fX + size.m_fX, pos.m_fY);
    xCVec2 const v2BottomRight = pos + size;
    xCVec2 const v2BottomLeft(pos.m_fX, pos.m_fY + size.m_fY);
    Draw2DLine(pos, v2TopRight, width, colour);
    Draw2DLine(v2TopRight, v2BottomRight, width, colour);
    Draw2DLine(v2BottomRight, v2BottomLeft, width, colour);
    Draw2DLine(v2BottomLeft, pos, width, colour);
}

void xI2dRenderModule::Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour)
{
    // Starting at 1 avoids computing count - 1, which would wrap round for an unsigned count of 0;
    // with no points the array is not read at all.
    for (unsigned i = 1; i < count; ++i)
        Draw2DLine(points[i - 1], points[i], width, colour);
}

void xI2dRenderModule::Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour,
                                       float scale, xCVec2 const& translation)
{
    // An identity transform goes to the virtual overload without scale, so a derived class that
    // draws whole strips its own way is used there too. Any other transform is drawn segment by
    // segment below.
    if (scale == 1.0f && translation == xCVec2::Null)
    {
        Draw2DLineStrip(points, count, width, colour);
        return;
    }
    for (unsigned i = 1; i < count; ++i)
        Draw2DLine(points[i - 1] * scale + translation, points[i] * scale + translation, width, colour);
}

void xI2dRenderModule::Draw2DArrow(xCVec2 const& from, xCVec2 const& to, float headSize, float width,
                                   xCColor const& colour)
{
    xCVec2 v2D = to - from;
    float const fLength = v2D.GetNorm();
    // Rescales the direction to twice the head size. When the two points nearly coincide the
    // division is skipped, and the barbs shrink to almost nothing at the tip.
    if (fLength > 0.0001f)
        v2D *= 2.0f * headSize / fLength;
    Draw2DLine(from, to, width, colour);
    // Steps back along the shaft by v2D, then sideways by half of v2D turned a right angle. From
    // (0, 0) to (10, 0) with a head size of 3, v2D is (6, 0) and the barbs end at (4, -3) and (4,
    // 3).
    Draw2DLine(to, xCVec2(to.m_fX - v2D.m_fX + v2D.m_fY / 2, to.m_fY - v2D.m_fY - v2D.m_fX / 2), width, colour);
    Draw2DLine(to, xCVec2(to.m_fX - v2D.m_fX - v2D.m_fY / 2, to.m_fY - v2D.m_fY + v2D.m_fX / 2), width, colour);
}

void xI2dRenderModule::Draw2DSplitBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                         xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f,
                                         xCInt2 const& g, xCInt2 const& h, xCUInt2 const& tiles, xCColor const& colour)
{
    if (texture.IsNull())
        return;
    xCVec2 const v2A = TexelToUv(a, *texture);
    xCVec2 const v2B = TexelToUv(b, *texture);
    xCVec2 const v2C = TexelToUv(c, *texture);
    xCVec2 const v2D = TexelToUv(d, *texture);
    unsigned const uTilesX = ComputeTileCount(tiles.m_uX, f.m_iX - e.m_iX, e.m_iX, c.m_iX - b.m_iX, b.m_iX);
    unsigned const uTilesY = ComputeTileCount(tiles.m_uY, f.m_iY - e.m_iY, e.m_iY, c.m_iY - b.m_iY, b.m_iY);
    // The tiles share the middle evenly, so they stretch a little to fill it without a cut tile: 5
    // tiles over 205 pixels are 41 wide each.
    float const fTileW = float(f.m_iX - e.m_iX) / float(uTilesX);
    float const fTileH = float(f.m_iY - e.m_iY) / float(uTilesY);

    // E and F are offsets from G, while H is an absolute position. With G.x = 100, E.x = 10, F.x =
    // 210 and H.x = 320, the columns run 100 to 110, 110 to 310 and 310 to 320.
    float const fLeft = float(g.m_iX);
    float const fInnerLeft = float(g.m_iX + e.m_iX);
    float const fInnerRight = float(g.m_iX + f.m_iX);
    float const fRight = float(h.m_iX);
    float const fTop = float(g.m_iY);
    float const fInnerTop = float(g.m_iY + e.m_iY);
    float const fInnerBottom = float(g.m_iY + f.m_iY);
    float const fBottom = float(h.m_iY);

    // In all (uTilesX + 2) × (uTilesY + 2) quads are added, for example 35 for 5 × 3 tiles. Large
    // counts are drawn in several batches by _AddQuad.
    _BeginQuads(texture, true);
    auto const Quad = [&](float p, float q, float r, float s, float x0, float y0, float x1, float y1) {
        // The slot may hold an earlier quad, so every field is set. The reference is not kept past
        // this call, because a later _AddQuad can flush and reuse the slot.
        xC2dUvRect& oRect = _AddQuad();
        oRect.SetUvCell(p, q, r, s);
        oRect.m_v2Min = xCVec2(x0, y0);
        oRect.m_v2Max = xCVec2(x1, y1);
        oRect.m_oColor = colour;
    };
    // Each edge is computed from its index rather than by adding up widths, so rounding errors do
    // not pile up along the row.
    auto const TileX = [&](unsigned i) { return fInnerLeft + float(i) * fTileW; };
    auto const TileY = [&](unsigned j) { return fInnerTop + float(j) * fTileH; };

    Quad(v2A.m_fX, v2A.m_fY, v2B.m_fX, v2B.m_fY, fLeft, fTop, fInnerLeft, fInnerTop);
    for (unsigned i = 0; i < uTilesX; ++i)
        Quad(v2B.m_fX, v2A.m_fY, v2C.m_fX, v2B.m_fY, TileX(i), fTop, TileX(i) + fTileW, fInnerTop);
    Quad(v2C.m_fX, v2A.m_fY, v2D.m_fX, v2B.m_fY, fInnerRight, fTop, fRight, fInnerTop);
    for (unsigned j = 0; j < uTilesY; ++j)
        Quad(v2A.m_fX, v2B.m_fY, v2B.m_fX, v2C.m_fY, fLeft, TileY(j), fInnerLeft, TileY(j) + fTileH);
    // Every middle tile repeats the whole B to C cell as its own quad. The repeat therefore does
    // not rely on texture wrapping and also works for a picture that is only part of a larger
    // texture.
    for (unsigned i = 0; i < uTilesX; ++i)
        for (unsigned j = 0; j < uTilesY; ++j)
            Quad(v2B.m_fX, v2B.m_fY, v2C.m_fX, v2C.m_fY, TileX(i), TileY(j), TileX(i) + fTileW, TileY(j) + fTileH);
    for (unsigned j = 0; j < uTilesY; ++j)
        Quad(v2C.m_fX, v2B.m_fY, v2D.m_fX, v2C.m_fY, fInnerRight, TileY(j), fRight, TileY(j) + fTileH);
    Quad(v2A.m_fX, v2C.m_fY, v2B.m_fX, v2D.m_fY, fLeft, fInnerBottom, fInnerLeft, fBottom);
    for (unsigned i = 0; i < uTilesX; ++i)
        Quad(v2B.m_fX, v2C.m_fY, v2C.m_fX, v2D.m_fY, TileX(i), fInnerBottom, TileX(i) + fTileW, fBottom);
    Quad(v2C.m_fX, v2C.m_fY, v2D.m_fX, v2D.m_fY, fInnerRight, fInnerBottom, fRight, fBottom);
    _EndQuads();
}

void xI2dRenderModule::Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a,
                                                xCInt2 const& b, xCInt2 const& c, xCInt2 const& d, xCInt2 const& e,
                                                xCInt2 const& f, xCInt2 const& g, xCInt2 const& h,
                                                xCColor const& colour)
{
    // One tile, not 0, since 0 would ask ComputeTileCount to work out a number.
    Draw2DSplitBitmap(texture, a, b, c, d, e, f, g, h, xCUInt2(1, 1), colour);
}

void xI2dRenderModule::Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a,
                                                xCInt2 const& b, xCInt2 const& c, xCInt2 const& d, xCInt2 const& p,
                                                xCInt2 const& q, xCColor const& colour)
{
    if (texture.IsNull())
        return;
    xCVec2 const av2Uv[4] = {TexelToUv(a, *texture), TexelToUv(b, *texture), TexelToUv(c, *texture),
                             TexelToUv(d, *texture)};
    // The outer columns keep their width in texels and the middle takes the rest. With a.x to d.x
    // of 0, 8, 24, 32 and a destination from 100 to 200, the edges are 100, 108, 192 and 200. A
    // destination narrower than both corners together makes the inner edges cross.
    float const afX[4] = {float(p.m_iX), float(p.m_iX + (b.m_iX - a.m_iX)), float(q.m_iX - (d.m_iX - c.m_iX)),
                          float(q.m_iX)};
    float const afY[4] = {float(p.m_iY), float(p.m_iY + (b.m_iY - a.m_iY)), float(q.m_iY - (d.m_iY - c.m_iY)),
                          float(q.m_iY)};
    _BeginQuads(texture, true);
    for (unsigned uRow = 0; uRow < 3; ++uRow)
    {
        for (unsigned uColumn = 0; uColumn < 3; ++uColumn)
        {
            xC2dUvRect& oRect = _AddQuad();
            // A to D lie along the diagonal of the grid, so each supplies one vertical and one
            // horizontal cut; the column picks the x of a cell and the row its y.
            oRect.SetUvCell(av2Uv[uColumn].m_fX, av2Uv[uRow].m_fY, av2Uv[uColumn + 1].m_fX, av2Uv[uRow + 1].m_fY);
            oRect.m_v2Min = xCVec2(afX[uColumn], afY[uRow]);
            oRect.m_v2Max = xCVec2(afX[uColumn + 1], afY[uRow + 1]);
            oRect.m_oColor = colour;
        }
    }
    _EndQuads();
}

void xI2dRenderModule::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const& rect, bool blend)
{
    Draw2DTexures(texture, &rect, 1, blend);
}

// The UVs are in texels and may be fractional. Each corner is given on its own, so the picture can
// be turned or skewed inside the upright screen rectangle.
void xI2dRenderModule::Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& uv0, xCVec2 const& uv1,
                                    xCVec2 const& uv2, xCVec2 const& uv3, xCVec2 const& min, xCVec2 const& max,
                                    xCColor const& colour, bool blend)
{
    if (texture.IsNull())
        return;
    xC2dUvRect oRect;
    oRect.m_av2Uv[0] = TexelToUv(uv0, *texture);
    oRect.m_av2Uv[1] = TexelToUv(uv1, *texture);
    oRect.m_av2Uv[2] = TexelToUv(uv2, *texture);
    oRect.m_av2Uv[3] = TexelToUv(uv3, *texture);
    oRect.m_v2Min = min;
    oRect.m_v2Max = max;
    oRect.m_oColor = colour;
    Draw2DTexures(texture, &oRect, 1, blend);
}

// Only grows, so repeated draws reuse the storage. Growing may move the quads, so pointers into
// the cache must be fetched again afterwards.
void xI2dRenderModule::_EnsureRectCacheLength(unsigned n)
{
    if (m_vQuadCache.GetCount() < n)
        m_vQuadCache.SetLength(n, true);
}

// Also ends any gathering in progress and drops quads not yet flushed, so it must not be called
// between _BeginQuads and _EndQuads.
void xI2dRenderModule::ClearCache()
{
    m_vQuadCache.Clear();
    m_uQuadCount = 0;
    m_pQuadTexture = nullptr;
}

// ---------------------------------------------------------------------------
// Text.

xCTResourcePtr<xCFont> const& xI2dRenderModule::_GetFont(xCTResourcePtr<xCFont> const& font)
{
    // The result is a reference, so an empty handle has to exist for the case without a render
    // module. Callers must still test the result for null, and must keep the handle they passed in
    // alive while they use it.
    static xCTResourcePtr<xCFont> const s_pNone;
    if (!font.IsNull())
        return font;
    xIRenderModule const* const pRender = xIRenderModule::GetInstance();
    return pRender ? pRender->GetDefaultFont() : s_pNone;
}

template <class TChar>
void xI2dRenderModule::_DrawText(xCTStr<TChar> const& text, float x, float y, xCFont const& font,
                                 xCFontDrawSettings const& settings)
{
    // Tested here as well as in the callers above, because _DrawTxt arrives without any check.
    if (text.GetFirst() == 0)
        return;
    // One quad per character at most (per byte of UTF-8, never fewer than the glyphs).
    unsigned const uLength = text.GetLength();
    _EnsureRectCacheLength(uLength);
    // Wraps the cache's own storage, so it has to come after the growth above. The font writes
    // from slot 0, over whatever the cache held, and m_uQuadCount is left alone.
    xCTBuffer<xC2dUvRect> oQuads(m_vQuadCache.GetData(), uLength);
    unsigned uCount = 0;
    font.BuildRects(oQuads, uCount, text, x, y, settings);
    if (uCount != 0)
        Draw2DTexures(font.GetTexture(), m_vQuadCache.GetData(), uCount, true);
}

// The font first turns rectangle and alignment into a starting point, then the text is drawn from
// there. Both steps take the same settings, so the scale and wrapping that were measured are those
// that are drawn.
template <class TChar>
void xI2dRenderModule::_DrawPlacedText(xCTStr<TChar> const& text, float x0, float y0, float x1, float y1,
                                       xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCFont const& font,
                                       xCFontDrawSettings const& settings)
{
    xCFont::xSTextDisplay oStart;
    font.ComputeTextDisplaySettings(text, x0, y0, x1, y1, horizontal, vertical, settings, oStart);
    _DrawText(text, oStart.m_fX, oStart.m_fY, font, settings);
}

template <class TChar>
void xI2dRenderModule::_DrawTextInRect(xCTStr<TChar> const& text, xCVec2 const& pos, xCVec2 const& size,
                                       xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                                       xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                                       xITextDrawRectModifier* modifier)
{
    xCTResourcePtr<xCFont> const& pFont = _GetFont(font);
    if (text.GetFirst() == 0 || pFont.IsNull())
        return;
    // A wrap width of -1 stands for no wrapping; otherwise lines break at the rectangle's width.
    xCFontDrawSettings const oSettings(colour, scale, wrap ? size.m_fX : -1.0f, xSFontCharacterFallback::eDegrade,
                                       modifier);
    _DrawTxtInRect(text, pos.m_fX, pos.m_fY, pos.m_fX + size.m_fX, pos.m_fY + size.m_fY, horizontal, vertical, *pFont,
                   oSettings);
}

void xI2dRenderModule::Draw2DText(xCTStr<char> const& text, xCVec2 const& pos, xCColor const& colour,
                                  xCTResourcePtr<xCFont> const& font, float scale, xITextDrawRectModifier* modifier)
{
    xCTResourcePtr<xCFont> const& pFont = _GetFont(font);
    if (text.GetFirst() == 0 || pFont.IsNull())
        return;
    xCFontDrawSettings const oSettings(colour, scale, -1.0f, xSFontCharacterFallback::eDegrade, modifier);
    _DrawText(text, pos.m_fX, pos.m_fY, *pFont, oSettings);
}

// The templates behind the text calls are defined in this source file, so these char and wchar_t
// overloads are what other code can link against. Another character type needs its own overload
// here.
void xI2dRenderModule::Draw2DTextInRect(xCTStr<char> const& text, xCVec2 const& pos, xCVec2 const& size,
                                        xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                                        xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                                        xITextDrawRectModifier* modifier)
{
    _DrawTextInRect(text, pos, size, horizontal, vertical, colour, font, scale, wrap, modifier);
}

void xI2dRenderModule::Draw2DTextInRect(xCTStr<wchar_t> const& text, xCVec2 const& pos, xCVec2 const& size,
                                        xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                                        xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                                        xITextDrawRectModifier* modifier)
{
    _DrawTextInRect(text, pos, size, horizontal, vertical, colour, font, scale, wrap, modifier);
}

void xI2dRenderModule::_DrawTxt(xCTStr<char> const& text, float x, float y, xCFont const& font,
                                xCFontDrawSettings const& settings)
{
    _DrawText(text, x, y, font, settings);
}

void xI2dRenderModule::_DrawTxt(xCTStr<wchar_t> const& text, float x, float y, xCFont const& font,
                                xCFontDrawSettings const& settings)
{
    _DrawText(text, x, y, font, settings);
}

void xI2dRenderModule::_DrawTxtInRect(xCTStr<char> const& text, float x0, float y0, float x1, float y1,
                                      xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCFont const& font,
                                      xCFontDrawSettings const& settings)
{
    _DrawPlacedText(text, x0, y0, x1, y1, horizontal, vertical, font, settings);
}

void xI2dRenderModule::_DrawTxtInRect(xCTStr<wchar_t> const& text, float x0, float y0, float x1, float y1,
                                      xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCFont const& font,
                                      xCFontDrawSettings const& settings)
{
    _DrawPlacedText(text, x0, y0, x1, y1, horizontal, vertical, font, settings);
}

xCMatrix2 xI2dRenderModule::Build2dProjection(xCUInt2 const& viewSize)
{
    // A view of size 0, such as a minimised window, counts as one pixel to avoid dividing by zero.
    // For 800 × 600, pixel (0, 0) maps to (-1, 1), (400, 300) to (0, 0) and (800, 600) to (1, -1).
    float const fWidth = float(std::max(viewSize.m_uX, 1u));
    float const fHeight = float(std::max(viewSize.m_uY, 1u));
    return xCMatrix2(2.0f / fWidth, 0.0f, 0.0f, -2.0f / fHeight, -1.0f, 1.0f);
}

bool xI2dRenderModule::ComputeScissor(xCUInt2 const& viewSize, xCInt2 const& pos, xCInt2 const& size,
                                      xCIntRect& out)
{
    // The sums are done in 64 bits, since position plus size can overflow an int for very large
    // clip rectangles.
    xInt64 const i64W = viewSize.m_uX;
    xInt64 const i64H = viewSize.m_uY;
    xInt64 i64X0 = xInt64(pos.m_iX) - 1;
    // Flips y, because the scissor counts from the bottom. In an 800 × 600 view, position (10, 20)
    // and size (100, 50) give x from 9 to 110 and y from 529 to 580, so out is (9, 529) with size
    // (101, 51).
    xInt64 i64Y0 = i64H - pos.m_iY - size.m_iY - 1;
    xInt64 i64X1 = i64X0 + size.m_iX + 1;
    xInt64 i64Y1 = i64Y0 + size.m_iY + 1;
    // Clamping both edges, rather than start and size, cuts off just the part outside. A rectangle
    // wholly outside has both edges land on the same border and ends up with size 0.
    i64X0 = std::clamp<xInt64>(i64X0, 0, i64W);
    i64X1 = std::clamp<xInt64>(i64X1, 0, i64W);
    i64Y0 = std::clamp<xInt64>(i64Y0, 0, i64H);
    i64Y1 = std::clamp<xInt64>(i64Y1, 0, i64H);
    // A negative size on either axis empties the clip. A size of 0 does not: the extra pixel
    // leaves a strip one pixel wide if it lies inside the view.
    if (size.m_iX < 0 || size.m_iY < 0)
        i64X1 = i64X0;
    out = xCIntRect(xInt(i64X0), xInt(i64Y0), xInt(std::max<xInt64>(i64X1 - i64X0, 0)),
                    xInt(std::max<xInt64>(i64Y1 - i64Y0, 0)));
    return out.m_i2Size.m_iX > 0 && out.m_i2Size.m_iY > 0;
}

// The flag stays set until the next _BeginClipping or _EndClipping. The drawing operations of this
// base do not look at it, so the derived class tests IsClippedAway in its own primitives. The
// rectangle in out is written even when the result is false.
bool xI2dRenderModule::_BeginClipping(xCUInt2 const& viewSize, xCInt2 const& pos, xCInt2 const& size, xCIntRect& out)
{
    m_bClippedAway = !ComputeScissor(viewSize, pos, size, out);
    return !m_bClippedAway;
}

xCTResourcePtr<xCTexture> const& xI2dRenderModule::_GetWhiteTexture() const
{
    static xCTResourcePtr<xCTexture> const s_pNone;
    return s_pNone;
}

// Keeps the address of the handle, not a copy, so the handle must outlive the matching _EndQuads.
// Pairs do not nest: a second _BeginQuads discards what the first has not yet drawn.
void xI2dRenderModule::_BeginQuads(xCTResourcePtr<xCTexture> const& texture, bool blend)
{
    _EnsureRectCacheLength(c_uQuadCacheCapacity);
    m_pQuadTexture = &texture;
    m_bQuadBlend = blend;
    m_uQuadCount = 0;
}

xC2dUvRect& xI2dRenderModule::_AddQuad()
{
    // Compares with the cache's real length, which a long text may have grown beyond
    // c_uQuadCacheCapacity. With 256 slots, 300 quads are drawn as 256 when the 257th is asked
    // for, and 44 at _EndQuads.
    if (m_uQuadCount == m_vQuadCache.GetCount())
        _FlushQuads();
    return m_vQuadCache[m_uQuadCount++];
}

void xI2dRenderModule::_EndQuads()
{
    _FlushQuads();
    m_pQuadTexture = nullptr;
}

// Leaves texture and blend mode in place so that gathering can go on after a full cache; only
// _EndQuads lets go of the texture.
void xI2dRenderModule::_FlushQuads()
{
    if (m_uQuadCount != 0 && m_pQuadTexture)
        Draw2DTexures(*m_pQuadTexture, m_vQuadCache.GetData(), m_uQuadCount, m_bQuadBlend);
    m_uQuadCount = 0;
}
