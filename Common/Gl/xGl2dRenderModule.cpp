// The GL ES 2-D render module and its built-in programs.
#include "Common/Gl/xGl2dRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlRenderModule.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Kernel/Memory/xMemUtils.h"
#include "Common/Kernel/Memory/xStartOnlyCode.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Resources/xTexture.h"

#include <cmath>

// Draws textured quads, lines and gradient rectangles through small GLSL programs fed from client
// memory. Loading or a context restore only permits building; the first accessor call or draw that
// needs a program compiles it. SetViewSize stores the projection, SetMatrix multiplies it by the
// model matrix, and the draws upload the product, so the view size has to be set first. Blend,
// cull and scissor state goes through the shared g_pCurrentGlStates, while program, texture and
// vertex array calls go to GL directly.
xREGISTER_CLASS(xCGl2dRenderModule);

// Kept apart from the product below so that SetMatrix can combine it with each new model matrix.
xCMatrix2 g_m2ProjMatrix2d;
xCMatrix2 g_m2WorldViewProjMatrix2d;

namespace
{
xCGlInternalShader g_oShaderTextureColor;
xCGlInternalShader g_oShaderTextureColor_SplitAlphaChannelY;
xCGlInternalShader g_oShaderColor;

// The programs are built on their first use, from the module's load (or a
// context restore) to its free (or a context loss): a frame compiles only
// what it draws with. One that does not build is not tried again before the
// next load.
bool g_bProgramsWanted = false;
// Indexed by the numbers the accessors pass: 0 for texture colour, 1 for split alpha, 2 for
// colour.
bool g_abProgramsTried[3] = {};

// Returns the shader whether or not it could be built, so the draws test IsLoaded before they use
// it.
xCGlInternalShader& Built(xCGlInternalShader& shader, unsigned index, char const* pixelSource)
{
    if (g_bProgramsWanted && !shader.IsLoaded() && !g_abProgramsTried[index])
    {
        // Set before the attempt, so a program that fails costs one compile per load and not one
        // per draw.
        g_abProgramsTried[index] = true;
        shader.Load(xCGl2dRenderModule::c_szVertexSource, pixelSource);
    }
    return shader;
}

xCGlInternalShader& TextureColorShader()
{
    return Built(g_oShaderTextureColor, 0, xCGl2dRenderModule::c_szTextureColorSource);
}

xCGlInternalShader& SplitAlphaShader()
{
    return Built(g_oShaderTextureColor_SplitAlphaChannelY, 1, xCGl2dRenderModule::c_szSplitAlphaChannelYSource);
}

xCGlInternalShader& ColorShader()
{
    return Built(g_oShaderColor, 2, xCGl2dRenderModule::c_szColorSource);
}

// Whether quads of the texture would write opaque black alone where they
// fall: the built-in black texture under opaque colours (its black times any
// colour), the result the same blended or not, with no depth written and
// the blend equation one that keeps it.
bool WritesOpaqueBlackAlone(xCTexture const* texture, xC2dUvRect const* rects, unsigned count, bool blend)
{
    xIRenderModule const* const pModule = xIRenderModule::GetInstance();
    // Compared by identity: another texture that happens to be all black does not qualify. Without
    // a render module the answer is false and the quads are drawn.
    if (!texture || !pModule || texture != pModule->GetBuiltInTexture(xIRenderModule::eTextureBlack).Get())
        return false;
    xCGlStates const& rStates = *g_pCurrentGlStates;
    // Depth writes matter only with the depth test on, because GL leaves the depth buffer alone
    // while the test is off. The equation matters only for blended quads.
    if ((rStates.IsDepthWrite() && rStates.GetZTest() != xSZTestMode::eOff) ||
        (blend && rStates.GetBlendEquation() != xSBlendEquation::eAdd))
        return false;
    for (unsigned i = 0; i < count; ++i)
    {
        xCColor const& rColour = rects[i].m_oColor;
        // Infinity or NaN times the texture's zero gives NaN and not black, hence the finite
        // tests. A colour of (5, 0.2, 0, 1) passes; (0, 0, 0, 0.5) fails on its alpha.
        if (rColour.m_fA != 1.0f || !std::isfinite(rColour.m_fR) || !std::isfinite(rColour.m_fG) ||
            !std::isfinite(rColour.m_fB))
            return false;
    }
    return true;
}

// The quad corners of a batch as xC2dQuadVertices lays them out.
constexpr unsigned c_auQuadCorners[6] = {0, 1, 2, 0, 2, 3};
} // namespace

// Built after the globals above: its programs outlive nothing of it.
xCGl2dRenderModule g_oCGl2dRenderModule;

// ---------------------------------------------------------------------------
// The built-in programs.

bool xCGlInternalShader::Load(char const* vertexSource, char const* fragmentSource)
{
    // The sources are ignored while a program is loaded; Unload or MarkLost has to come before a
    // different pair.
    if (m_bLoaded)
        return true;
    xUInt32 const u32Program = CreateProgram(vertexSource, fragmentSource);
    if (u32Program == 0)
        return false;
    // Members change only after a successful link, so a failed Load leaves the object unloaded as
    // it was.
    m_u32Program = u32Program;
    // A name the program does not use yields -1. The colour program declares no Texture0, so its
    // texture location is -1; Draw tests the attribute locations for the same reason.
    m_i32Texture = xGl::GetUniformLocation(u32Program, "Texture0");
    m_i32Transform = xGl::GetUniformLocation(u32Program, "m4transform");
    m_i32Position = xGl::GetAttribLocation(u32Program, "vPosition");
    m_i32Color = xGl::GetAttribLocation(u32Program, "vColor");
    m_i32Uv = xGl::GetAttribLocation(u32Program, "vTexCoord");
    // glUniform calls act on the current program, so it must be bound before its transform is set.
    Bind();
    SetTransformMatrix(xCMatrix4::Identity);
    m_bLoaded = true;
    return true;
}

// Each failure path deletes what was made so far, so a result of 0 leaves no GL object behind.
xUInt32 xCGlInternalShader::CreateProgram(char const* vertexSource, char const* fragmentSource)
{
    // As the 3-D module does before it builds a program.
    xReleaseStartOnlyCode();
    xUInt32 const u32Vertex = LoadShaderFromSource(GL_VERTEX_SHADER, vertexSource);
    if (u32Vertex == 0)
        return 0;
    xUInt32 const u32Fragment = LoadShaderFromSource(GL_FRAGMENT_SHADER, fragmentSource);
    if (u32Fragment == 0)
    {
        xGl::DeleteShader(u32Vertex);
        return 0;
    }
    xUInt32 const u32Program = xGl::CreateProgram();
    if (u32Program != 0)
    {
        xGl::AttachShader(u32Program, u32Vertex);
        xGl::AttachShader(u32Program, u32Fragment);
        // No attribute locations are bound before linking, so the linker picks them and Load has
        // to ask for them afterwards.
        xGl::LinkProgram(u32Program);
        // Compiling is done for now: the driver may free its compiler's memory.
        xGl::ReleaseShaderCompiler();
    }
    // The program keeps what it linked: the shader objects can go.
    xGl::DeleteShader(u32Vertex);
    // Deleting an attached shader only marks it: GL frees it together with the program. If no
    // program was created, both shaders go at once.
    xGl::DeleteShader(u32Fragment);
    // What the driver freed goes back to the system, not only to the heap.
    xMemory::ReturnFreeSystemHeap();
    // Tested only after the clean-up above, so the shaders are released even when no program could
    // be created.
    if (u32Program == 0)
        return 0;
    // Starts as false, so a query that writes nothing counts as a failed link.
    GLint iLinked = GL_FALSE;
    xGl::GetProgramiv(u32Program, GL_LINK_STATUS, &iLinked);
    if (iLinked != GL_TRUE)
    {
        xGl::DeleteProgram(u32Program);
        return 0;
    }
    return u32Program;
}

xUInt32 xCGlInternalShader::LoadShaderFromSource(xUInt32 type, char const* source)
{
    xUInt32 const u32Shader = xGl::CreateShader(type);
    if (u32Shader == 0)
        return 0;
    // Null lengths tell GL that the source ends at its terminating zero.
    xGl::ShaderSource(u32Shader, 1, &source, nullptr);
    xGl::CompileShader(u32Shader);
    GLint iCompiled = GL_FALSE;
    xGl::GetShaderiv(u32Shader, GL_COMPILE_STATUS, &iCompiled);
    if (iCompiled != GL_TRUE)
    {
        xGl::DeleteShader(u32Shader);
        return 0;
    }
    return u32Shader;
}

void xCGlInternalShader::Unload()
{
    // After MarkLost this deletes nothing: the stored name belonged to the lost context and may
    // stand for another program in the new one.
    if (!m_bLoaded)
        return;
    xGl::DeleteProgram(m_u32Program);
    m_bLoaded = false;
    m_u32Program = 0xFFFFFFFFu;
}

void xCGlInternalShader::Bind() const
{
    // Needs a built program: before the first Load the stored name is 0xFFFFFFFF, which GL
    // rejects.
    xGl::UseProgram(m_u32Program);
}

void xCGlInternalShader::SetTransformMatrix(xCMatrix4 const& matrix) const
{
    // Writes to the current program, so Bind must come first. The sixteen floats go up in memory
    // order; GL ES 2.0 accepts no transpose flag other than GL_FALSE.
    xGl::UniformMatrix4fv(m_i32Transform, 1, GL_FALSE, &matrix.m_aafM[0][0]);
}

void xCGlInternalShader::SetTransformMatrix(xCMatrix2 const& matrix) const
{
    // Widened to 4x4 because the vertex source has a single mat4 uniform for 2-D and 3-D positions
    // alike.
    xCMatrix4 m4;
    m4.Set(matrix);
    SetTransformMatrix(m4);
}

void xCGlInternalShader::Draw(xUInt32 mode, unsigned count, float const* positions, unsigned components,
                              float const* colours, float const* uvs) const
{
    // A location of -1 cast to GLuint would be an invalid attribute index, so a program without
    // positions draws nothing.
    if (count == 0 || m_i32Position < 0)
        return;
    // The pointers below are client memory, valid only with no vertex buffer
    // bound; arrays a layer's draws left on go off first.
    xGlVertexInput::Flush();
    xGlBeforeDraw();
    xGl::BindBuffer(GL_ARRAY_BUFFER, 0);
    xGl::EnableVertexAttribArray(GLuint(m_i32Position));
    // Stride 0 means tightly packed. With two components GL fills in z = 0 and w = 1, so the 4x4
    // transform still gets a complete point.
    xGl::VertexAttribPointer(GLuint(m_i32Position), GLint(components), GL_FLOAT, GL_FALSE, 0, positions);
    // An array is used only when the caller gives it and the program reads it. With the array off,
    // the shader sees the attribute's current constant value for each vertex.
    bool const bColours = colours && m_i32Color >= 0;
    bool const bUvs = uvs && m_i32Uv >= 0;
    if (bColours)
    {
        xGl::EnableVertexAttribArray(GLuint(m_i32Color));
        xGl::VertexAttribPointer(GLuint(m_i32Color), 4, GL_FLOAT, GL_FALSE, 0, colours);
    }
    if (bUvs)
    {
        xGl::EnableVertexAttribArray(GLuint(m_i32Uv));
        xGl::VertexAttribPointer(GLuint(m_i32Uv), 2, GL_FLOAT, GL_FALSE, 0, uvs);
    }
    xGl::DrawArrays(mode, 0, GLsizei(count));
    // The pointers may lead to a caller's local arrays, as in Draw2DLine. An array left enabled
    // would make a later draw read memory that is gone.
    xGl::DisableVertexAttribArray(GLuint(m_i32Position));
    if (bColours)
        xGl::DisableVertexAttribArray(GLuint(m_i32Color));
    if (bUvs)
        xGl::DisableVertexAttribArray(GLuint(m_i32Uv));
}

void xCGlInternalShader::Draw2dUnindexedLines(unsigned lines, float const* positions, float const* colours,
                                              float const* uvs) const
{
    // Two vertices per line: 3 lines draw 6 vertices and read 12 position floats.
    Draw(GL_LINES, 2 * lines, positions, 2, colours, uvs);
}

void xCGlInternalShader::Draw2dUnindexedTriangles(unsigned triangles, float const* positions, float const* colours,
                                                  float const* uvs) const
{
    // Three vertices per triangle: 2 triangles draw 6 vertices and read 12 position floats, 24
    // colour floats and 12 UV floats.
    Draw(GL_TRIANGLES, 3 * triangles, positions, 2, colours, uvs);
}

void xCGlInternalShader::Draw3dUnindexedLines(unsigned lines, float const* positions, float const* colours,
                                              float const* uvs) const
{
    // Three floats per position, so one line reads 6 of them.
    Draw(GL_LINES, 2 * lines, positions, 3, colours, uvs);
}

void xCGlInternalShader::Draw3dUnindexedTriangles(unsigned triangles, float const* positions, float const* colours,
                                                  float const* uvs) const
{
    // One triangle reads 9 position floats.
    Draw(GL_TRIANGLES, 3 * triangles, positions, 3, colours, uvs);
}

// ---------------------------------------------------------------------------
// The module.

xCTStr<char> xCGl2dRenderModule::GetName() const
{
    return "GL 2D graphics engine"_xs;
}

xIMetaClass* xCGl2dRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xCGl2dRenderModule>::ms_pMetaClass;
}

xUInt32 xCGl2dRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

// Although const, the first call may compile and link, and then leaves the new program current in
// GL. The result can be an unloaded shader.
xCGlInternalShader const& xCGl2dRenderModule::GetTextureColorShader() const
{
    return TextureColorShader();
}

xCGlInternalShader const& xCGl2dRenderModule::GetSplitAlphaShader() const
{
    return SplitAlphaShader();
}

xCGlInternalShader const& xCGl2dRenderModule::GetColorShader() const
{
    return ColorShader();
}

void xCGl2dRenderModule::_LoadShaders()
{
    // Nothing is compiled here. Clearing the flags below gives a program that failed earlier
    // another attempt.
    g_bProgramsWanted = true;
    for (bool& rTried : g_abProgramsTried)
        rTried = false;
}

void xCGl2dRenderModule::LoadModuleResources()
{
    _LoadShaders();
}

void xCGl2dRenderModule::HardwareContextRestored()
{
    // HardwareContextLost has marked the programs unloaded, so the next use builds them anew in
    // the restored context.
    _LoadShaders();
}

void xCGl2dRenderModule::FreeModuleResources()
{
    // From here on an accessor returns an unloaded shader and does not compile a new one.
    g_bProgramsWanted = false;
    // Unload issues GL calls, so the context must still be current here, unlike in
    // HardwareContextLost.
    g_oShaderTextureColor.Unload();
    g_oShaderTextureColor_SplitAlphaChannelY.Unload();
    g_oShaderColor.Unload();
    m_voLineColors.Clear();
    m_oQuads.Free();
    ClearCache();
}

void xCGl2dRenderModule::HardwareContextLost()
{
    // The scratch arrays stay, as they live in ordinary memory and do not depend on the context.
    g_bProgramsWanted = false;
    g_oShaderTextureColor.MarkLost();
    g_oShaderTextureColor_SplitAlphaChannelY.MarkLost();
    g_oShaderColor.MarkLost();
}

xCTResourcePtr<xCTexture> const& xCGl2dRenderModule::_GetWhiteTexture() const
{
    if (xIRenderModule const* const pModule = xIRenderModule::GetInstance())
        return pModule->GetWhiteTexture();
    return xI2dRenderModule::_GetWhiteTexture();
}

void xCGl2dRenderModule::_BindTexture(xCGlInternalShader const& program, xCTexture const* texture) const
{
    // Bound first because the sampler uniform below is written to the current program.
    program.Bind();
    xGl::ActiveTexture(GL_TEXTURE0);
    xGl::BindTexture(GL_TEXTURE_2D, xIGlRenderModule::GetGlTextureName(texture));
    // The sampler takes the number of the texture unit, 0, and not the GL name of the texture.
    xGl::Uniform1i(program.GetTextureLocation(), 0);
}

void xCGl2dRenderModule::Draw2DTexures(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const* rects,
                                       unsigned count, bool blend)
{
    if (count == 0 || IsClippedAway())
        return;
    xCGlStates& rStates = *g_pCurrentGlStates;
    rStates.SetFaceCulling(xSFaceCulling::eNone);
    if (blend)
    {
        rStates.EnableBlend(true);
        rStates.BlendModeAlpha();
        rStates.SetEnableAlphaTest(false);
    }
    else
        rStates.EnableBlend(false);
    // The states are set before the skip below: the test reads the depth and blend state from
    // them, and later draws find the same state whether or not these quads are drawn.
    xCTexture const* const pTexture = texture.Get();
    // Opaque black over a framebuffer cleared to opaque black and drawn on
    // since by nothing: the picture stays as it is.
    if (xCGlClearedFramebuffer::Holds(xCColor(0.0f, 0.0f, 0.0f, 1.0f)) &&
        WritesOpaqueBlackAlone(pTexture, rects, count, blend))
        return;
    // Such a texture holds colour in the lower half of its V range and alpha, as red, in the upper
    // half. V = 0.5 reads colour at 0.25 and alpha at 0.755; V = 1 is clamped to 0.49 and 1.0.
    bool const bSplitAlpha = pTexture && pTexture->IsSplitAlphaChannelY();
    _RenderScreenQuads(bSplitAlpha ? SplitAlphaShader() : TextureColorShader(), rects, count, texture);
}

void xCGl2dRenderModule::_RenderScreenQuads(xCGlInternalShader const& program, xC2dUvRect const* rects,
                                            unsigned count, xCTResourcePtr<xCTexture> const& texture)
{
    // Without a built program the quads are dropped silently.
    if (!program.IsLoaded())
        return;
    _BindTexture(program, texture.Get());
    // A uniform keeps its value per program, so the matrix is uploaded for each call in case it
    // changed since this program last drew.
    program.SetTransformMatrix(g_m2WorldViewProjMatrix2d);
    for (unsigned uDone = 0; uDone < count;)
    {
        // Fill reports how many quads it took. If it took 100 of 150, the next pass would start at
        // rects + 100 with 50 left. The loop relies on at least one being taken per pass.
        unsigned const uTaken = m_oQuads.Fill(rects + uDone, count - uDone);
        // The vectors and colours are passed as flat float arrays, which needs them to be packed
        // without padding.
        program.Draw(GL_TRIANGLES, m_oQuads.GetVertexCount(), &m_oQuads.GetPositions()->m_fX, 2,
                     &m_oQuads.GetColors()->m_fR, &m_oQuads.GetUvs()->m_fX);
        uDone += uTaken;
    }
}

void xCGl2dRenderModule::_RenderScreenLines(xCGlInternalShader const& program, unsigned lines, xCVec2 const* points,
                                            xCColor const& colour)
{
    if (!program.IsLoaded() || lines == 0)
        return;
    _BindTexture(program, _GetWhiteTexture().Get());
    program.SetTransformMatrix(g_m2WorldViewProjMatrix2d);
    // Each end point needs its own colour entry, so 3 lines fill 6.
    m_voLineColors.SetLength(2 * lines, false);
    for (xCColor& rColour : m_voLineColors)
        rColour = colour;
    // No UVs are given: on a plain white texture the sampled spot makes no difference.
    program.Draw(GL_LINES, 2 * lines, &points->m_fX, 2, &m_voLineColors.GetData()->m_fR, nullptr);
}

void xCGl2dRenderModule::Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const& colour)
{
    if (IsClippedAway())
        return;
    // The width stays set in GL after the draw. GL ES guarantees only width 1; others are clamped
    // to what the driver supports. Blending and culling are left as the previous draw set them.
    xGl::LineWidth(width);
    xCVec2 const av2Points[2] = {a, b};
    _RenderScreenLines(TextureColorShader(), 1, av2Points, colour);
}

void xCGl2dRenderModule::Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours)
{
    if (IsClippedAway())
        return;
    // Fetched before any state is touched, so a missing program leaves the states unchanged.
    xCGlInternalShader const& rProgram = TextureColorShader();
    if (!rProgram.IsLoaded())
        return;
    xCGlStates& rStates = *g_pCurrentGlStates;
    rStates.SetFaceCulling(xSFaceCulling::eNone);
    rStates.EnableBlend(true);
    rStates.BlendModeAlpha();
    rStates.SetEnableAlphaTest(false);
    float const fX0 = float(xInt32(pos.m_fX)), fY0 = float(xInt32(pos.m_fY));
    // The far edge truncates the sum and not the size, so neighbours meet without a gap: position
    // 10.6 with size 5.6 spans 10 to 16, and a rectangle starting at 16.2 begins at 16.
    float const fX1 = float(xInt32(pos.m_fX + size.m_fX)), fY1 = float(xInt32(pos.m_fY + size.m_fY));
    xCVec2 const av2Corners[4] = {xCVec2(fX0, fY0), xCVec2(fX1, fY0), xCVec2(fX1, fY1), xCVec2(fX0, fY1)};
    xCVec2 const av2Uvs[4] = {xCVec2(0, 0), xCVec2(1, 0), xCVec2(1, 1), xCVec2(0, 1)};
    xCVec2 av2Positions[6], av2VertexUvs[6];
    xCColor aoColours[6];
    // Six vertices without an index buffer: corners 0 and 2 appear twice, as the ends of the
    // diagonal shared by both triangles.
    for (unsigned i = 0; i < 6; ++i)
    {
        av2Positions[i] = av2Corners[c_auQuadCorners[i]];
        av2VertexUvs[i] = av2Uvs[c_auQuadCorners[i]];
        aoColours[i] = colours[c_auQuadCorners[i]];
    }
    _BindTexture(rProgram, _GetWhiteTexture().Get());
    rProgram.SetTransformMatrix(g_m2WorldViewProjMatrix2d);
    rProgram.Draw(GL_TRIANGLES, 6, &av2Positions[0].m_fX, 2, &aoColours[0].m_fR, &av2VertexUvs[0].m_fX);
}

void xCGl2dRenderModule::Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour)
{
    // Four equal corners interpolate to a flat colour; blending applies as for a gradient.
    xCColor const aoColours[4] = {colour, colour, colour, colour};
    Draw2DGradientRect(pos, size, aoColours);
}

void xCGl2dRenderModule::Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCInt2 const& pos,
                                          xCInt2 const& size)
{
    xCUInt2 const u2View = view ? view->GetSize() : m_u2ViewSize;
    xCIntRect oScissor;
    // On false no scissor is issued and the GL scissor state stays as it was.
    if (!_BeginClipping(u2View, pos, size, oScissor))
        return;
    // The cache takes an empty rectangle for "off": a scissor is issued
    // only for a rectangle that keeps something.
    g_pCurrentGlStates->EnableScisors(oScissor.m_i2TopLeft.m_iX, oScissor.m_i2TopLeft.m_iY, oScissor.m_i2Size.m_iX,
                                      oScissor.m_i2Size.m_iY);
}

void xCGl2dRenderModule::Disable2dClipping()
{
    _EndClipping();
    g_pCurrentGlStates->DisableScisors();
}

void xCGl2dRenderModule::SetMatrix(xCMatrix2 const& matrix)
{
    m_m2Model = matrix;
    // Rebuilt from the stored projection, so repeated calls replace the model matrix and do not
    // accumulate.
    g_m2WorldViewProjMatrix2d.Mul(g_m2ProjMatrix2d, matrix);
}

void xCGl2dRenderModule::SetViewSize(xCUInt2 const& size)
{
    m_u2ViewSize = size;
    g_m2ProjMatrix2d = Build2dProjection(size);
    // Draws ignore the model matrix from here until SetMatrix is called again, although
    // GetModelMatrix still returns the old one.
    g_m2WorldViewProjMatrix2d = g_m2ProjMatrix2d;
}
