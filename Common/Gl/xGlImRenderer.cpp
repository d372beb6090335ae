// The GL ES immediate-mode renderer.
#include "Common/Gl/xGlImRenderer.h"

#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlRenderModule.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Draw/xRenderLight.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Resources/xIconMetaItemUserData.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamSet.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <vector>

// Turns immediate-mode requests into state changes and draws on the current GL state cache. Lines,
// boxes and triangle meshes are expanded into points and colours that _DrawColored sends to the
// 2-D module's colour program, while mesh buffers go through the render module with its white
// material. Many requests are first counted and tested against the view frustum, and a culled one
// returns before it touches the GL state. The two counters restart with each engine step. Counters
// and scratch arrays are shared by all renderers, so requests must not overlap.
xUInt32 g_uImrCount = 0;
xUInt32 g_uImrCullCount = 0;

namespace
{
// Scratch arrays of the colour-program draws, kept between requests so that
// a frame of debug lines does not allocate once they have grown.
std::vector<float> g_vfImPositions;
std::vector<float> g_vfImColors;
// DrawTriangleMesh collects its vertices here and _DrawColored then flattens them into the float
// arrays above. The two sets must stay separate, since one is read while the other is resized and
// filled.
std::vector<xCVec3> g_vImPoints;
std::vector<xCColor> g_vImColors;

// The twelve edges and the twelve triangles of a box, by corner (bit 0 x,
// bit 1 y, bit 2 z set to the maximum).
constexpr unsigned c_auBoxEdges[24] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 2, 1, 3, 4, 6, 5, 7, 0, 4, 1, 5, 2, 6, 3, 7};
// Two triangles for each side, in the order z min, z max, y min, y max, x min, x max. Each is
// wound so that its right-hand normal points out of the box, which lets face culling treat all six
// sides alike. Keep the winding when changing an entry.
constexpr unsigned c_auBoxFaces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};

xCVec3 BoxCorner(xCVec3 const& min, xCVec3 const& max, unsigned corner)
{
    // Corner 5 is binary 101: maximum x, minimum y, maximum z.
    return xCVec3(corner & 1 ? max.m_fX : min.m_fX, corner & 2 ? max.m_fY : min.m_fY,
                  corner & 4 ? max.m_fZ : min.m_fZ);
}
} // namespace

void xCGlImRenderer::_DrawColored(bool lines, xCVec3 const* points, xCColor const* colors, unsigned count,
                                  xCMatrix4 const& world) const
{
    xCGlInternalShader const& rProgram = g_oCGl2dRenderModule.GetColorShader();
    // Without a view-projection, a loaded program or a vertex the draw is dropped silently. The
    // count test also protects callers whose vectors are empty, since their data pointers may then
    // be null.
    if (!m_bHasViewProjection || !rProgram.IsLoaded() || count == 0)
        return;
    // Three floats for a position and four for a colour: a single line, with count 2, needs 6 and
    // 8. Vertex 1 then starts at float 3 of the positions and float 4 of the colours.
    g_vfImPositions.resize(size_t(count) * 3);
    g_vfImColors.resize(size_t(count) * 4);
    for (unsigned i = 0; i < count; ++i)
    {
        float* const pPos = &g_vfImPositions[size_t(i) * 3];
        pPos[0] = points[i].m_fX;
        pPos[1] = points[i].m_fY;
        pPos[2] = points[i].m_fZ;
        float* const pCol = &g_vfImColors[size_t(i) * 4];
        pCol[0] = colors[i].m_fR;
        pCol[1] = colors[i].m_fG;
        pCol[2] = colors[i].m_fB;
        pCol[3] = colors[i].m_fA;
    }
    // Row vectors: p · world · view-projection.
    xCMatrix4 m;
    m.Mul(m_m4ViewProjection, world);
    rProgram.Bind();
    rProgram.SetTransformMatrix(m);
    // The program takes a number of primitives, not vertices: the 24 edge corners of a box make 12
    // lines, its 36 face corners 12 triangles. The division drops an incomplete last primitive.
    if (lines)
        rProgram.Draw3dUnindexedLines(count / 2, g_vfImPositions.data(), g_vfImColors.data(), nullptr);
    else
        rProgram.Draw3dUnindexedTriangles(count / 3, g_vfImPositions.data(), g_vfImColors.data(), nullptr);
}

xCImRenderer* xIGlRenderModule::CreateNewRenderer()
{
    return new xCGlImRenderer();
}

void xApplyDrawOptions(xCImDrawOpt const& opt)
{
    xCGlStates& rStates = *g_pCurrentGlStates;
    // Additive wins when both blend flags are set.
    if (opt.m_bAdditive)
    {
        rStates.EnableBlend(true);
        rStates.BlendModeAdditive();
        rStates.SetEnableAlphaTest(false);
    }
    else if (opt.m_bBlend)
    {
        rStates.EnableBlend(true);
        rStates.BlendModeAlpha();
        rStates.SetEnableAlphaTest(false);
    }
    else
        rStates.EnableBlend(false);
    // Comes after the blend branches, so the option's own flag decides the alpha test whichever
    // branch ran.
    rStates.SetEnableAlphaTest(opt.m_bAlphaTest);
    rStates.SetWireframeMode(opt.m_bWireframe);
    // The integer is cast unchecked, so it must hold a valid xSFaceCulling value.
    rStates.SetFaceCulling(xSFaceCulling::EType(opt.m_iCullMode));
    rStates.SetZTest(opt.m_bDepthTest ? xSZTestMode::eLessEqual : xSZTestMode::eOff);
    rStates.SetDepthWrite(opt.m_bDepthWrite);
    xGl::LineWidth(opt.m_fLineWidth);
    xCTexture const* const pTexture = opt.m_pTexture.Get();
    // Three cases: no texture switches texturing off, a loaded one is bound to unit 0, and one
    // that is still loading leaves the texture state as it was.
    if (!pTexture)
        rStates.DisableTexture2d();
    else if (pTexture->IsLoaded())
    {
        rStates.EnableTexture2d();
        xGl::ActiveTexture(GL_TEXTURE0);
        xGl::BindTexture(GL_TEXTURE_2D, xIGlRenderModule::GetGlTextureName(pTexture));
    }
}

void xUnApplyDrawOptions(xCImDrawOpt const&)
{
    // Restores only texturing. Blend, depth, culling, wireframe and line width keep the last
    // request's values until something sets them again.
    g_pCurrentGlStates->EnableTexture2d();
}

bool xCGlImRenderer::_CountAndCullSphere(xCVec3 const& centre, float radius) const
{
    // Counted before the test, so the first counter includes culled requests: ten requests with
    // three outside give 10 and 3. A result of true tells the caller not to draw.
    ++g_uImrCount;
    if (!m_oFrustum.IsSphereOutside(centre, radius))
        return false;
    ++g_uImrCullCount;
    return true;
}

bool xCGlImRenderer::_CountAndCullBox(xCBox3 const& box) const
{
    ++g_uImrCount;
    if (!m_oFrustum.IsBoxOutside(box))
        return false;
    ++g_uImrCullCount;
    return true;
}

void xCGlImRenderer::DrawSphere(xCMatrix4 const& m, float radius, xCImDrawOpt const&) const
{
    // Only the matrix's translation reaches the test, and the radius is used unscaled, as a world
    // length.
    _CountAndCullSphere(m.GetTranslation(), radius);
}

void xCGlImRenderer::DrawTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const& m, xCImDrawOpt const& opt) const
{
    // Meshes are counted but not tested against the frustum. _ApplyText relies on this method
    // accepting an empty mesh: the options are applied and no vertex is drawn.
    ++g_uImrCount;
    xApplyDrawOptions(opt);
    // Each vertex colour tinted by the options' colour; in wireframe the
    // three edges of each triangle.
    xCTVector<xSVertex> const& rVertices = mesh.GetVertices();
    xCTVector<xSTriangle> const& rTriangles = mesh.GetTriangles();
    bool const bLines = opt.m_bWireframe;
    g_vImPoints.clear();
    g_vImColors.clear();
    xCColor const& c = opt.m_oColor;
    // Multiplies channel by channel: a vertex red of 0.5 under an option red of 0.5 gives 0.25.
    // The index is not checked here, so the loop below must do it first.
    auto const Add = [&](xUInt32 index) {
        xSVertex const& v = rVertices[index];
        g_vImPoints.push_back(v.m_v3Position);
        g_vImColors.emplace_back(v.m_oColor.m_fR * c.m_fR, v.m_oColor.m_fG * c.m_fG, v.m_oColor.m_fB * c.m_fB,
                                 v.m_oColor.m_fA * c.m_fA);
    };
    unsigned const uVertices = rVertices.GetCount();
    for (unsigned t = 0; t < rTriangles.GetCount(); ++t)
    {
        xSTriangle const& rT = rTriangles[t];
        // One bad index drops the whole triangle, which keeps the point list in complete groups.
        // With 4 vertices the valid indices are 0 to 3.
        if (rT.m_uA >= uVertices || rT.m_uB >= uVertices || rT.m_uC >= uVertices)
            continue;
        if (bLines)
        {
            // The edges AB, BC and CA as six points. An edge shared by two triangles is drawn
            // twice, so two triangles give 12 points and 6 lines.
            Add(rT.m_uA), Add(rT.m_uB), Add(rT.m_uB), Add(rT.m_uC), Add(rT.m_uC), Add(rT.m_uA);
        }
        else
        {
            Add(rT.m_uA), Add(rT.m_uB), Add(rT.m_uC);
        }
    }
    _DrawColored(bLines, g_vImPoints.data(), g_vImColors.data(), unsigned(g_vImPoints.size()), m);
    g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::DrawMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer, xCMatrix4 const& m,
                                    xCImDrawOpt const& opt) const
{
    xCMeshBuffer* const pBuffer = buffer.Get();
    // A missing or empty buffer is not even counted.
    if (!pBuffer || pBuffer->GetTriMesh().GetNbTriangles() == 0)
        return;
    ++g_uImrCount;
    // Starts inverted, as an empty box, so that extending it leaves exactly the bounds of the
    // transformed buffer box.
    xCBox3 oWorldBox = xCBox3::Inverted;
    oWorldBox.Extend(m, pBuffer->GetBBox());
    if (m_oFrustum.IsBoxOutside(oWorldBox))
    {
        ++g_uImrCullCount;
        return;
    }
    xApplyDrawOptions(opt);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    xCMaterial* const pMaterial = pModule ? pModule->GetBuiltInMaterial(xIRenderModule::eMaterialWhite).Get() : nullptr;
    if (pMaterial)
    {
        // Stands in when the renderer has no context of its own. Being static, it is built once,
        // on the first draw that gets here.
        static xCRenderContext const s_oDefaultContext;
        xCRenderContext const& rContext = m_pRenderContext ? *m_pRenderContext : s_oDefaultContext;
        xCDrawPrimitiveEx oPrimitive;
        oPrimitive.m_pMeshBuffer = pBuffer;
        oPrimitive.m_pMaterial = pMaterial;
        oPrimitive.m_pWorldMatrix = &m;
        // The primitive holds the addresses of locals and arguments, so it must not be kept beyond
        // this call.
        oPrimitive.m_pWorldBounds = &oWorldBox;
        oPrimitive.m_pLightConfig = &xCRenderLightConfig::Empty;
        xCRenderEffect oEffect;
        // The variant is chosen from the primitive's fields, which therefore have to be filled in
        // before this.
        oEffect._SetVariant(oPrimitive.SelectVariant(rContext));
        // If binding fails nothing is drawn and there is nothing to unbind, but texturing is still
        // switched on again at the end.
        if (oEffect.Bind())
        {
            pModule->ApplyMaterial(*pMaterial, oEffect);
            xCShaderParamSet oParams;
            // The built-in material is shared, so the colour travels as a parameter of this draw
            // and is not written into the material.
            oParams.AddParamVec4(xCGfxId("u_color"))
                ->SetValue(xCVec4(opt.m_oColor.m_fR, opt.m_oColor.m_fG, opt.m_oColor.m_fB, opt.m_oColor.m_fA));
            oEffect.ApplyParams(oParams, xCRenderEffectApplyHint());
            pModule->ApplyPrimitiveParams(*pMaterial, oPrimitive, rContext, oEffect);
            pModule->DrawPrimitive(oPrimitive, const_cast<xCRenderContext*>(&rContext), &oEffect);
            // Undone in reverse order: the material while its effect is still bound, then the
            // effect.
            pModule->UnApplyMaterial(*pMaterial);
            oEffect.Unbind();
        }
    }
    g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::DrawCircle(xCVec3 const& centre, float radius, xCVec3 const&, xCVec3 const&,
                                xCImDrawOpt const& opt) const
{
    // An empty circle is still counted, but it is not tested and does not touch the GL state.
    if (radius <= 0.0f)
    {
        ++g_uImrCount;
        return;
    }
    // A sphere with the circle's centre and radius encloses it whatever its orientation, so the
    // two axis vectors are not needed for the test.
    if (_CountAndCullSphere(centre, radius))
        return;
    xApplyDrawOptions(opt);
    g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::DrawArc(xSImDrawArc const& arc) const
{
    if (arc.m_oArc.m_fRadius <= 0.0f)
    {
        ++g_uImrCount;
        return;
    }
    // Tests the sphere of the full circle. This may keep an arc whose visible part is outside, but
    // it cannot cull one that is inside.
    if (_CountAndCullSphere(arc.m_oArc.m_v3Center, arc.m_oArc.m_fRadius))
        return;
    xApplyDrawOptions(*arc.m_pOpt);
    g_pCurrentGlStates->SetWireframeMode(arc.m_pOpt->m_bWireframe);
    g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::DrawPie(xSImDrawArc const& arc) const
{
    // A pie's straight sides run from the centre to the arc and so lie in the same sphere, which
    // makes the arc's test valid for it too.
    DrawArc(arc);
}

void xCGlImRenderer::DrawCylinder(xCCylinder const& cylinder, xCMatrix4 const& m, xCImDrawOpt const&) const
{
    xCVec3 const& c = cylinder.m_v3Center;
    float const r = cylinder.m_fRadius;
    xCBox3 oBox = xCBox3::Inverted;
    // The axis runs along local y, with bottom and top measured from the centre. Centre (0, 5, 0),
    // radius 1, bottom -2 and top 2 span (-1, 3, -1) to (1, 7, 1) before the matrix is applied.
    oBox.Extend(m, xCVec3(c.m_fX - r, c.m_fY + cylinder.m_fBottom, c.m_fZ - r),
                xCVec3(c.m_fX + r, c.m_fY + cylinder.m_fTop, c.m_fZ + r));
    _CountAndCullBox(oBox);
}

void xCGlImRenderer::DrawQuad(xCImVx const& a, xCImVx const& b, xCImVx const& c, xCImVx const& d,
                              xCImDrawOpt const&) const
{
    // Starts as a single point on the first corner and grows to take in the other three.
    xCBox3 oBox(a.m_v3Pos, a.m_v3Pos);
    oBox.Extend(b.m_v3Pos);
    oBox.Extend(c.m_v3Pos);
    oBox.Extend(d.m_v3Pos);
    _CountAndCullBox(oBox);
}

void xCGlImRenderer::DrawPolygon(xCTBuffer<xCVec3 const> const&, xCImDrawOpt const& opt) const
{
    xApplyDrawOptions(opt);
}

void xCGlImRenderer::DrawIcon(xCTStr<char> const& iconFile, xCVec3 const& position, float size,
                              xCColor const& color) const
{
    // The qualified name selects the base class's version, which takes a texture handle instead of
    // a path.
    xCImRenderer::DrawIcon(xCTexture::RequestFromFilePath(iconFile, *xCRscRequest::UiIcon), position, size, color);
}

void xCGlImRenderer::DrawIcon(xIMetaItem const& item, xCVec3 const& position, float size,
                              xEMetaIconType::Type type) const
{
    xCTResourcePtr<xCTexture> pTexture;
    xGetMetaItemIconTexture(pTexture, item, type);
    DrawIcon(pTexture, position, size, xColors::White);
}

void xCGlImRenderer::DrawLine(xCVec3 const& a, xCVec3 const& b, float width, xCColor const& color,
                              xCImDrawOpt const& opt) const
{
    // Works on a copy with the given colour and width, so the caller's options stay as they were.
    xCImDrawOpt oOpt(opt, color);
    oOpt.m_fLineWidth = width;
    DrawLine(a, b, oOpt);
}

void xCGlImRenderer::DrawLine(xCVec3 const& a, xCVec3 const& b, xCImDrawOpt const& opt) const
{
    xCBox3 oBox(a, a);
    oBox.Extend(b);
    if (_CountAndCullBox(oBox))
        return;
    xApplyDrawOptions(opt);
    xCVec3 const aPoints[2] = {a, b};
    xCColor const aColors[2] = {opt.m_oColor, opt.m_oColor};
    // The end points are already in world space, as the box test above assumes, hence the identity
    // matrix.
    _DrawColored(true, aPoints, aColors, 2, xCMatrix4::Identity);
    g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::DrawPoints(xCTBuffer<xCVec3 const> const&, xCImDrawOpt const& opt) const
{
    ++g_uImrCount;
    xApplyDrawOptions(opt);
}

void xCGlImRenderer::DrawLine3d(xCTBuffer<xCVec3 const> const&, xCImDrawOpt const& opt) const
{
    ++g_uImrCount;
    xApplyDrawOptions(opt);
}

void xCGlImRenderer::DrawOBox(xCVec3 const& min, xCVec3 const& max, xCMatrix4 const& m, xCImDrawOpt const& opt) const
{
    xCBox3 oBox = xCBox3::Inverted;
    // The world-space box serves the culling test only; the drawing uses the original corners
    // together with the matrix.
    oBox.Extend(m, min, max);
    if (_CountAndCullBox(oBox))
        return;
    _DrawBox(min, max, m, opt);
    g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::DrawAABox(xCVec3 const& min, xCVec3 const& max, xCImDrawOpt const& opt) const
{
    if (_CountAndCullBox(xCBox3(min, max)))
        return;
    _DrawBox(min, max, xCMatrix4::Identity, opt);
    g_pCurrentGlStates->EnableTexture2d();
}

// Neither counts nor culls: DrawOBox and DrawAABox do both first, each with bounds in world space.
void xCGlImRenderer::_DrawBox(xCVec3 const& min, xCVec3 const& max, xCMatrix4 const& m, xCImDrawOpt const& opt) const
{
    // Its edges in wireframe, else its faces.
    xApplyDrawOptions(opt);
    bool const bLines = opt.m_bWireframe;
    unsigned const* const puCorners = bLines ? c_auBoxEdges : c_auBoxFaces;
    unsigned const uCount = bLines ? 24u : 36u;
    // Sized for the 36 face corners; in wireframe only the first 24 entries are filled and drawn.
    xCVec3 aPoints[36];
    xCColor aColors[36];
    for (unsigned i = 0; i < uCount; ++i)
    {
        aPoints[i] = BoxCorner(min, max, puCorners[i]);
        aColors[i] = opt.m_oColor;
    }
    _DrawColored(bLines, aPoints, aColors, uCount, m);
}

void xCGlImRenderer::DrawAABoxCorners(xCVec3 const& min, xCVec3 const& max, float, xCImDrawOpt const&) const
{
    if (!_CountAndCullBox(xCBox3(min, max)))
        g_pCurrentGlStates->EnableTexture2d();
}

void xCGlImRenderer::_ApplyText(xCImDrawOpt const& opt) const
{
    // Forces blending, filled mode and a line width of 1 on a copy, whatever the caller chose. The
    // caller's additive flag is kept and still takes precedence over plain blending. With the
    // empty mesh, DrawTriangleMesh raises the counter, applies these options and turns texturing
    // back on.
    xCImDrawOpt oText(opt);
    oText.m_bBlend = true;
    oText.m_bWireframe = false;
    oText.m_fLineWidth = 1.0f;
    DrawTriangleMesh(xSTriangleMesh(), xCMatrix4::Identity, oText);
}

void xCGlImRenderer::DrawFacing3dText(xCTStr<char> const& text, xCFont const&, xCVec3 const&, float,
                                      xCColor const& color) const
{
    // Empty text returns without being counted or changing any state.
    if (!text.IsEmpty())
        _ApplyText(xCImDrawOpt(color));
}

void xCGlImRenderer::DrawFacing3dText(xCTStr<char> const& text, xCTResourcePtr<xCFont> const&, xCVec3 const&, float,
                                      xCColor const& color) const
{
    if (!text.IsEmpty())
        _ApplyText(xCImDrawOpt(color));
}

void xCGlImRenderer::Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const&, xCVec3 const&, xEGfxAlign::Type,
                                     xEGfxAlign::Type, bool, xCTResourcePtr<xCFont> const&, float, bool,
                                     xCImDrawOpt const& opt) const
{
    if (!text.IsEmpty())
        _ApplyText(opt);
}

void xCGlImRenderer::Draw3dTextInBox(xCTStr<char> const& text, xCVec3 const&, xCVec3 const&, xEGfxAlign::Type,
                                     xEGfxAlign::Type, bool, xCFont const&, float, bool, xCImDrawOpt const& opt) const
{
    // The font is not used for the state set-up, so both font forms take the same path through
    // _ApplyText.
    if (!text.IsEmpty())
        _ApplyText(opt);
}
