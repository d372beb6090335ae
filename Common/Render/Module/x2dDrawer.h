// A small value object that draws through the 2-D module with a uniform scale
// and a translation applied to positions (p × scale + translation), and that
// remembers the clip so that repeated identical clip requests cost nothing.
//
// How to call it: make one on the stack per drawing pass,
//   xC2dDrawer oDrawer;                 // the xI2dRenderModule singleton
//   oDrawer.SetScale(2.0f); oDrawer.SetTranslation(xCVec2(10, 5));
//   oDrawer.Draw2DRect(xCVec2(1, 1), xCVec2(3, 3), colour);   // draws (12, 7) size (6, 6)
// Without a 2-D module every operation does nothing.
#pragma once

#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xGfxAlign.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"

class xC2dUvRect;
class xCFont;
class xCGfxView;
class xCTexture;
class xI2dRenderModule;
class xITextDrawRectModifier;

class xC2dDrawer
{
public:
    xC2dDrawer();
    explicit xC2dDrawer(xI2dRenderModule* module);

    xI2dRenderModule* GetModule() const { return m_p2dModule; }
    float GetScale() const { return m_fScale; }
    void SetScale(float scale) { m_fScale = scale; }
    xCVec2 const& GetTranslation() const { return m_v2Translation; }
    void SetTranslation(xCVec2 const& translation) { m_v2Translation = translation; }

    // Texel UVs in corner order (top-left, top-right, bottom-right, bottom-left); a, b int points.
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& uv0, xCVec2 const& uv1,
                      xCVec2 const& uv2, xCVec2 const& uv3, xCInt2 const& a, xCInt2 const& b, xCColor const& colour,
                      bool blend);
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& uv0, xCInt2 const& uv1,
                      xCInt2 const& uv2, xCInt2 const& uv3, xCInt2 const& a, xCInt2 const& b, xCColor const& colour,
                      bool blend);
    // The source texel rectangle from its top-left to its bottom-right corner.
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& srcTopLeft, xCInt2 const& srcBottomRight,
                      xCInt2 const& a, xCInt2 const& b, xCColor const& colour, bool blend);
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& srcTopLeft, xCVec2 const& srcBottomRight,
                      xCInt2 const& a, xCInt2 const& b, xCColor const& colour, bool blend);
    // The whole texture; int points, or float points that are not truncated.
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                      xCColor const& colour, bool blend);
    void Draw2DTexure(xCTResourcePtr<xCTexture> const& texture, xCVec2 const& a, xCVec2 const& b,
                      xCColor const& colour, bool blend);
    // A texture window turned by angle; a larger zoom shows less of it.
    void Draw2DTexureSizeRot(xCTResourcePtr<xCTexture> const& texture, float zoom, float angle, xCInt2 const& a,
                             xCInt2 const& b, xCColor const& colour, bool blend);
    // The quads as given.
    void Draw2DTexures(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const* rects, unsigned count, bool blend);

    // The render module's default font handle.
    xCTResourcePtr<xCFont> const& GetFont() const;
    // Text: pos is a point, the scale multiplies the drawer's.
    void Draw2DText(xCTStr<char> const& text, xCVec2 const& pos, xCColor const& colour,
                    xCTResourcePtr<xCFont> const& font, float scale, xITextDrawRectModifier* modifier = nullptr);
    void Draw2DTextInRect(xCTStr<char> const& text, xCVec2 const& pos, xCVec2 const& size,
                          xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                          xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                          xITextDrawRectModifier* modifier = nullptr);
    void Draw2DTextInRect(xCTStr<wchar_t> const& text, xCVec2 const& pos, xCVec2 const& size,
                          xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                          xCTResourcePtr<xCFont> const& font, float scale, bool wrap,
                          xITextDrawRectModifier* modifier = nullptr);

    void Draw2DLineRect(xCVec2 const& pos, xCVec2 const& size, float width, xCColor const& colour);
    void Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour);
    // The width is not scaled.
    void Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const& colour);
    void Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours);
    void Draw2DLineStrip(xCVec2 const* points, unsigned count, float width, xCColor const& colour);
    // Twelve rim points and the first again; the transform is not applied.
    void Draw2DCircle(xCVec2 const& centre, float radius, float width, xCColor const& colour);
    // The centre, then the closed rim, as a triangle fan; not transformed.
    void Draw2DCircleFilled(xCVec2 const& centre, float radius, float width, xCColor const& colour);
    void Draw2DArrow(xCVec2 const& from, xCVec2 const& to, float headSize, float width, xCColor const& colour);
    // Only the destination corners are transformed.
    void Draw2DSplitBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                           xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f, xCInt2 const& g,
                           xCInt2 const& h, xCUInt2 const& tiles, xCColor const& colour);
    void Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                  xCInt2 const& c, xCInt2 const& d, xCInt2 const& e, xCInt2 const& f,
                                  xCInt2 const& g, xCInt2 const& h, xCColor const& colour);
    void Draw2DSplitStretchBitmap(xCTResourcePtr<xCTexture> const& texture, xCInt2 const& a, xCInt2 const& b,
                                  xCInt2 const& c, xCInt2 const& d, xCInt2 const& p, xCInt2 const& q,
                                  xCColor const& colour);

    // The rectangle as given (not transformed); the same rectangle again does nothing.
    void Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCInt2 const& pos, xCInt2 const& size);
    void Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCIntRect const& rect);
    // Nothing while no clip is recorded.
    void Disable2dClipping();
    bool HasClip() const { return m_i2ClipSize.m_iX >= 0 && m_i2ClipSize.m_iY >= 0; }

    // True when the transform gives both points back as they are (the
    // identity, points within 2^24, which a float holds exactly).
    bool _KeepsIntPoints(xCInt2 const& p, xCInt2 const& q) const
    {
        return m_fScale == 1.0f && m_v2Translation.m_fX == 0.0f && m_v2Translation.m_fY == 0.0f &&
               _IsExactInFloat(p) && _IsExactInFloat(q);
    }
    xCInt2 _TransformIntPoint(xCInt2 const& p) const;
    xCVec2 _TransformFloatPoint(xCVec2 const& p) const;
    xCVec2 _InvTransformFloatPoint(xCVec2 const& p) const;
    xCInt2 _TransformIntSize(xCInt2 const& size) const;

private:
    static bool _IsExactInFloat(xCInt2 const& p)
    {
        constexpr xUInt32 c_uLimit = 1u << 24;
        return xUInt32(p.m_iX) + c_uLimit <= 2 * c_uLimit && xUInt32(p.m_iY) + c_uLimit <= 2 * c_uLimit;
    }
    template <class TChar>
    void _DrawTextInRect(xCTStr<TChar> const& text, xCVec2 const& pos, xCVec2 const& size,
                         xEGfxAlign::Type horizontal, xEGfxAlign::Type vertical, xCColor const& colour,
                         xCTResourcePtr<xCFont> const& font, float scale, bool wrap, xITextDrawRectModifier* modifier);

    static constexpr xCInt2 c_i2NoClipPos{2147483647, 2147483647};
    static constexpr xCInt2 c_i2NoClipSize{-2147483647 - 1, -2147483647 - 1};

    xI2dRenderModule* m_p2dModule;
    float m_fScale = 1.0f;
    xCVec2 m_v2Translation;
    xCInt2 m_i2ClipPos = c_i2NoClipPos;
    xCInt2 m_i2ClipSize = c_i2NoClipSize;
};
