// The GL ES immediate-mode renderer: every request is counted and culled
// against the renderer's frustum, and its draw options reach the GL state
// cache. Mesh buffers draw through their material; lines, boxes and triangle
// meshes through the 2-D module's colour program, under the view-projection
// the owner gives (nothing before it or while that program is not loaded).
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Drawing/xImRenderer.h"

class xCRenderContext;

// Requests made and requests culled since the GL engine's last main step.
extern xUInt32 g_uImrCount;
extern xUInt32 g_uImrCullCount;

// The options through the state cache: blending (additive first), alpha
// test, wireframe, face culling, depth, line width and the texture.
void xApplyDrawOptions(xCImDrawOpt const& opt);
// The texture 2-D flag back on.
void xUnApplyDrawOptions(xCImDrawOpt const& opt);

class xCGlImRenderer : public xCImRenderer
{
public:
    xCGlImRenderer() = default;

    void DrawSphere(xCMatrix4 const& m, float radius, xCImDrawOpt const& opt) const override;
    void DrawTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const& m, xCImDrawOpt const& opt) const override;
    // Counted and culled by its box under the matrix; drawn with the render
    // module's white material in the options' colour.
    void DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCMatrix4 const& m,
                        xCImDrawOpt const& opt) const override;
    void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& axisA, xCVec3 const& axisB,
                    xCImDrawOpt const& opt) const override;
    void DrawArc(xSImDrawArc const& arc) const override;
    void DrawPie(xSImDrawArc const& arc) const override;
    void DrawCylinder(xCCylinder const& cylinder, xCMatrix4 const& m, xCImDrawOpt const& opt) const override;
    void DrawQuad(xCImVx const& a, xCImVx const& b, xCImVx const& c, xCImVx const& d,
                  xCImDrawOpt const& opt) const override;
    void DrawTriangle(xCImVx const&, xCImVx const&, xCImVx const&, xCImDrawOpt const&) const override {}
    void DrawPolygon(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override;
    void DrawIcon(xCTStr<char> const& iconFile, xCVec3 const& position, float size,
                  xCColor const& color) const override;
    // The item's icon texture of that type (its variant; the class chain's
    // entry for a class), drawn in white.
    void DrawIcon(xIMetaItem const& item, xCVec3 const& position, float size,
                  xEMetaIconType::Type type) const override;
    void DrawLine(xCVec3 const& a, xCVec3 const& b, float width, xCColor const& color,
                  xCImDrawOpt const& opt) const override;
    void DrawLine(xCVec3 const& a, xCVec3 const& b, xCImDrawOpt const& opt) const override;
    void DrawPoints(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override;
    void DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override;
    void DrawOBox(xCVec3 const& min, xCVec3 const& max, xCMatrix4 const& m, xCImDrawOpt const& opt) const override;
    void DrawAABox(xCVec3 const& min, xCVec3 const& max, xCImDrawOpt const& opt) const override;
    void DrawAABoxCorners(xCVec3 const& min, xCVec3 const& max, float size, xCImDrawOpt const& opt) const override;
    // Texts have no glyph geometry here: the options of a text draw are applied.
    void DrawFacing3dText(xCTStr<char> const& text, xCFont const& font, xCVec3 const& position, float size,
                          xCColor const& color) const override;
    void DrawFacing3dText(xCTStr<char> const& text, xCTResourcePtr<xCFont> const& font, xCVec3 const& position,
                          float size, xCColor const& color) const override;
    void Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const& min, xCVec3 const& max, xEGfxAlign::Type horizontal,
                         xEGfxAlign::Type vertical, bool flag, xCTResourcePtr<xCFont> const& font, float value,
                         bool flag2, xCImDrawOpt const& opt) const override;
    void Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const& min, xCVec3 const& max, xEGfxAlign::Type horizontal,
                         xEGfxAlign::Type vertical, bool flag, xCFont const& font, float value, bool flag2,
                         xCImDrawOpt const& opt) const override;
    using xCImRenderer::DrawAABox;
    using xCImRenderer::DrawAABoxCorners;
    using xCImRenderer::DrawCircle;
    using xCImRenderer::DrawCylinder;
    using xCImRenderer::DrawIcon;
    using xCImRenderer::DrawLine3d;
    using xCImRenderer::DrawMeshBuffer;
    using xCImRenderer::DrawOBox;
    using xCImRenderer::DrawQuad;
    using xCImRenderer::DrawSphere;
    using xCImRenderer::DrawTriangle;
    using xCImRenderer::DrawTriangleMesh;

    // The context mesh buffers select their shader variant for; a default
    // context while none is given.
    void SetRenderContext(xCRenderContext const* context) { m_pRenderContext = context; }
    // World to clip space for the colour-program geometry, which is drawn
    // only once the owner has given it.
    void SetViewProjection(xCMatrix4 const& viewProjection) override
    {
        m_m4ViewProjection = viewProjection;
        m_bHasViewProjection = true;
    }

private:
    // Counted; true (and counted as culled) when outside the frustum.
    bool _CountAndCullSphere(xCVec3 const& centre, float radius) const;
    bool _CountAndCullBox(xCBox3 const& box) const;
    void _ApplyText(xCImDrawOpt const& opt) const;
    // Lines (pairs of points) or triangles (triples) through the colour
    // program, one colour per point, under world x view-projection.
    // Applies the options and draws the box's edges or faces under m.
    void _DrawBox(xCVec3 const& min, xCVec3 const& max, xCMatrix4 const& m, xCImDrawOpt const& opt) const;
    void _DrawColored(bool lines, xCVec3 const* points, xCColor const* colors, unsigned count,
                      xCMatrix4 const& world) const;

    xCRenderContext const* m_pRenderContext = nullptr;
    xCMatrix4 m_m4ViewProjection = xCMatrix4::Identity;
    bool m_bHasViewProjection = false;
};
