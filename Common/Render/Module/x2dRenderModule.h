// The 2-D render module: draws straight into the current render target in
// pixels, x to the right and y downwards from the top-left corner. A back end
// implements the primitives (textured quad lists, lines, clipping, the 2-D
// matrix); this base builds rectangles, line strips, arrows and nine-slices
// on them, and offers the back end GL-free pieces: the pixel projection, the
// triangle arrays of quad lists in bounded batches, and the scissor of a clip.
//
// How to call it: xCTSingleton<xI2dRenderModule>::GetInstance()->Draw2DRect(pos, size, colour),
// or through an xC2dDrawer (x2dDrawer.h) for a scaled and translated pass.
// A back end derives from it, overrides the "back end" operations and, in
// Draw2DTexures, walks the quads with xC2dQuadVertices; in Enable2dClipping it
// calls _BeginClipping and draws nothing while IsClippedAway().
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xMatrix2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

class xCFloatRect;
class xCFont;
class xCFontDrawSettings;
class xCGfxView;
class xCTexture;
class xIMetaClass;
class xITextDrawRectModifier;

// One quad: the normalised UVs of its corners (top-left, top-right,
// bottom-right, bottom-left), its top-left and bottom-right corners on screen
// and the colour the texture is multiplied with.
class xC2dUvRect
{
public:
    xCVec2 m_av2Uv[4];
    xCVec2 m_v2Min;
    xCVec2 m_v2Max;
    xCColor m_oColor;

    // The UVs of the cell (p, q)-(r, s): (p, q), (r, q), (r, s), (p, s).
    void SetUvCell(float p, float q, float r, float s);
};

// Four normalised UVs in the corner order of xC2dUvRect, made from texels.
class xC2dQuadUv
{
public:
    xCVec2 m_av2Uv[4];

    // Corners rect.pos, (pos.x + size.x, pos.y), pos + size, (pos.x, pos.y + size.y).
    void SetAsPixelRect(xCIntRect const& rect, xCTexture const& texture);
    void SetAsPixelRect(xCInt2 const& topLeft, xCInt2 const& bottomRight, xCTexture const& texture);
    void SetAsPixelUvs(xCInt2 const& a, xCInt2 const& b, xCInt2 const& c, xCInt2 const& d, xCTexture const& texture);
};

// The corners of a normalised UV rectangle in the order the immediate-mode
// renderer's picture quads take: (x, y + h), (x + w, y + h), (x + w, y), (x, y).
void xComputeUvs(xCFloatRect const& rect, xCVec2* out);

// The triangle arrays of a quad list: two triangles per quad, corners A,
// (B.x, A.y), B and A, B, (A.x, B.y) with their UVs and the quad's colour.
// A batch holds at most c_uMaxQuads quads, so the arrays stay bounded however
// many quads a frame draws: Fill takes what fits and the caller draws and
// goes on.
class xC2dQuadVertices
{
public:
    static constexpr unsigned c_uMaxQuads = 1024;

    // Replaces the arrays with the first quads of the list; returns how many it took.
    unsigned Fill(xC2dUvRect const* rects, unsigned count);
    unsigned GetVertexCount() const { return m_vPositions.GetCount(); }
    xCVec2 const* GetPositions() const { return m_vPositions.GetData(); }
    xCColor const* GetColors() const { return m_vColors.GetData(); }
    xCVec2 const* GetUvs() const { return m_vUvs.GetData(); }
    void Free();

private:
    xCTVector<xCVec2> m_vPositions;
    xCTVector<xCColor> m_vColors;
    xCTVector<xCVec2> m_vUvs;
};

class xI2dRenderModule : public xIEngineModule, public xCTSingleton<xI2dRenderModule>
{
    xMETA_ABSTRACT_CLASS(xI2dRenderModule, xCNullClass, 0x019FD28F);

public:
    // The quads the cache gathers before it hands them to Draw2DTexures.
    static constexpr unsigned c_uQuadCacheCapacity = 256;

    xI2dRenderModule() = default;
    // Frees the quad cache; the singleton slot is cleared when it holds this module.
    ~xI2dRenderModule() override;

    xCTStr<char> GetName() const override = 0;
    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void HardwareContextLost() {}
    virtual void HardwareContextRestored() {}

    // Back end: draws the quads of one texture, alpha-blended (source alpha,
    // one minus source alpha) or opaque.
    virtual void Draw2DTexures(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const* rects, unsigned count,
                               bool blend);
    // Back end: one segment, width pixels wide.
    virtual void Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const& colour);
    // One white quad in the first colour, blended.
    virtual void Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours);
    // Back end: restricts drawing to the pixel rectangle of the view (y from the top).
    virtual void Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCInt2 const& pos, xCInt2 const& size);
    virtual void Disable2dClipping();
    // Back end: the transform applied to everything drawn afterwards.
    virtual void SetMatrix(xCMatrix2 const& matrix);
    // One white quad from pos to pos + size, blended.
    virtual void Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour);
    // Four lines clockwise from the top-left corner.
    virtual void Draw2DLineRect(xCVec2 const& pos, xCVec2 const& size, float width, xCColor const& colour);
    // count - 1 segments; fewer than two points draw nothing.
    virtual void Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour);
    // Each point as p × scale + translation; the width as given.
    virtual void Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour,
                                 float scale, xCVec2 const& translation);
    virtual void Draw2DTriangleFan(xCVec2 const* points, unsigned count, float width, xCColor const& colour) = 0;
    // The shaft and two barbs ending 2 × headSize back along it and headSize to the side.
    virtual void Draw2DArrow(xCVec2 const& from, xCVec2 const& to, float headSize, float width, xCColor const& colour);
    // Tiled nine-slice. A outer top-left, B inner top-left, C inner bottom-right,
    // D outer bottom-right texels; G to H the destination, E and F the inner
    // corners' offsets from G; tiles of 0 are computed, below 1 become 1.
    virtual void Draw2DSplitBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                   xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f,
                                   xCInt2 const& g, xCInt2 const& h, xCUInt2 const& tiles, xCColor const& colour);
    // The tiled form with one tile.
    virtual void Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                          xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f,
                                          xCInt2 const& g, xCInt2 const& h, xCColor const& colour);
    // Corners keep their texel size inside the destination P to Q; nothing is clamped.
    virtual void Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                          xCInt2 const& c, xCInt2 const& d, xCInt2 const& p, xCInt2 const& q,
                                          xCColor const& colour);
    // The text with the top-left of its first line at pos, one quad list
    // drawn blended with the font's texture; nothing for an empty text. An
    // empty font handle draws with the render module's default font.
    virtual void Draw2DText(xCTStr<char> const& text, xCVec2 const& pos, xCColor const& colour,
                            xCTResourcePtr<xCFont> const& font, float scale, xITextDrawRectModifier* modifier);

    // The text aligned in the rectangle pos to pos + size, wrapped to its
    // width when asked.
    void Draw2DTextInRect(xCTStr<char> const& text, xCVec2 const& pos, xCVec2 const& size,
                          xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                          xCTResourcePtr<xCFont> const& font, float scale, bool wrap, xITextDrawRectModifier* modifier);
    void Draw2DTextInRect(xCTStr<wchar_t> const& text, xCVec2 const& pos, xCVec2 const& size,
                          xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                          xCTResourcePtr<xCFont> const& font, float scale, bool wrap, xITextDrawRectModifier* modifier);
    // The text operations with the font and the settings given.
    void _DrawTxt(xCTStr<char> const& text, float x, float y, xCFont const& font, xCFontDrawSettings const& settings);
    void _DrawTxt(xCTStr<wchar_t> const& text, float x, float y, xCFont const& font,
                  xCFontDrawSettings const& settings);
    void _DrawTxtInRect(xCTStr<char> const& text, float x0, float y0, float x1, float y1, xEGfxAlign::Type horizontal,
                        xEGfxAlign::Type vertical, xCFont const& font, xCFontDrawSettings const& settings);
    void _DrawTxtInRect(xCTStr<wchar_t> const& text, float x0, float y0, float x1, float y1,
                        xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCFont const& font,
                        xCFontDrawSettings const& settings);
    // The font, or the render module's default font when the handle is empty.
    static xCTResourcePtr<xCFont> const& _GetFont(xCTResourcePtr<xCFont> const& font);

    // One quad through Draw2DTexures.
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const& rect, bool blend);
    // The corners' texel UVs (corner order) made normalised; one quad from min
    // to max. Without a texture (as for the nine-slices) nothing is drawn.
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& uv0, xCVec2 const& uv1,
                      xCVec2 const& uv2, xCVec2 const& uv3, xCVec2 const& min, xCVec2 const& max,
                      xCColor const& colour, bool blend);

    // Grows the quad cache to at least n quads (texts grow it to the longest
    // drawn, other quad lists to c_uQuadCacheCapacity); ClearCache frees it.
    void _EnsureRectCacheLength(unsigned n);
    void ClearCache();
    unsigned GetQuadCacheCapacity() const { return m_vQuadCache.GetCapacity(); }

    // The projection of pixels to clip space: x' = 2x / width - 1, y' = 1 - 2y / height.
    static xCMatrix2 Build2dProjection(xCUInt2 const& viewSize);
    // GL's scissor (bottom-left origin) of a clip rectangle given from the
    // top-left, one pixel wider and taller, clamped to the view; false when
    // nothing of it is left.
    static bool ComputeScissor(xCUInt2 const& viewSize, xCInt2 const& pos, xCInt2 const& size, xCIntRect& out);
    // Back ends: the scissor of a clip, remembering whether it leaves nothing to draw.
    bool _BeginClipping(xCUInt2 const& viewSize, xCInt2 const& pos, xCInt2 const& size, xCIntRect& out);
    void _EndClipping() { m_bClippedAway = false; }
    // An empty clip is enabled: draws are skipped.
    bool IsClippedAway() const { return m_bClippedAway; }

protected:
    // The 1×1 white texture of rectangles; empty until a back end gives one.
    virtual xCTResourcePtr<xCTexture> const& _GetWhiteTexture() const;

    // Gathers quads of one texture in the cache, drawn whenever it is full
    // and at _EndQuads.
    void _BeginQuads(xCTResourcePtr<xCTexture> const& texture, bool blend);
    xC2dUvRect& _AddQuad();
    void _EndQuads();

private:
    template <class TChar>
    void _DrawText(xCTStr<TChar> const& text, float x, float y, xCFont const& font, xCFontDrawSettings const& settings);
    template <class TChar>
    void _DrawPlacedText(xCTStr<TChar> const& text, float x0, float y0, float x1, float y1,
                         xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCFont const& font,
                         xCFontDrawSettings const& settings);
    template <class TChar>
    void _DrawTextInRect(xCTStr<TChar> const& text, xCVec2 const& pos, xCVec2 const& size,
                         xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                         xCTResourcePtr<xCFont> const& font, float scale, bool wrap, xITextDrawRectModifier* modifier);
    void _DrawWhiteQuad(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour);
    void _FlushQuads();

    xCTVector<xC2dUvRect> m_vQuadCache;
    unsigned m_uQuadCount = 0;
    xCTResourcePtr<xCTexture> const* m_pQuadTexture = nullptr;
    bool m_bQuadBlend = true;
    bool m_bClippedAway = false;
};
