// The GL ES 2-D render module: screen-space quads, gradients, lines and
// clipping drawn with two small built-in GLSL programs from client-side
// vertex arrays, apart from the material and shader-variant machinery. One
// global instance, the xI2dRenderModule singleton from load on.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xMatrix2.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Render/Module/x2dRenderModule.h"

class xCMatrix4;

// One built-in program: its name and the locations of "Texture0",
// "m4transform", "vPosition", "vColor" and "vTexCoord".
class xCGlInternalShader
{
public:
    // True at once when loaded; else compiles and links the two sources,
    // looks the names up, makes the program current with the identity
    // transform. False when a shader does not compile or the program does
    // not link.
    bool Load(char const* vertexSource, char const* fragmentSource);
    // The program, or 0.
    static xUInt32 CreateProgram(char const* vertexSource, char const* fragmentSource);
    // The compiled shader, or 0.
    static xUInt32 LoadShaderFromSource(xUInt32 type, char const* source);
    // Deletes the program when loaded.
    void Unload();
    // The context and its objects are gone: forgotten without a GL call.
    void MarkLost() { m_bLoaded = false; }
    void Bind() const;
    void SetTransformMatrix(xCMatrix4 const& matrix) const;
    void SetTransformMatrix(xCMatrix2 const& matrix) const;
    // The arrays from client memory (the array buffer must be unbound):
    // positions of the given number of floats, 4-float colours and 2-float
    // UVs when given and the program has them; drawn, then disabled.
    void Draw(xUInt32 mode, unsigned count, float const* positions, unsigned components, float const* colours,
              float const* uvs) const;
    void Draw2dUnindexedLines(unsigned lines, float const* positions, float const* colours, float const* uvs) const;
    void Draw2dUnindexedTriangles(unsigned triangles, float const* positions, float const* colours,
                                  float const* uvs) const;
    void Draw3dUnindexedLines(unsigned lines, float const* positions, float const* colours, float const* uvs) const;
    void Draw3dUnindexedTriangles(unsigned triangles, float const* positions, float const* colours,
                                  float const* uvs) const;

    bool IsLoaded() const { return m_bLoaded; }
    xUInt32 GetProgram() const { return m_u32Program; }
    xInt32 GetTextureLocation() const { return m_i32Texture; }
    xInt32 GetPositionLocation() const { return m_i32Position; }
    xInt32 GetColorLocation() const { return m_i32Color; }
    xInt32 GetUvLocation() const { return m_i32Uv; }
    xInt32 GetTransformLocation() const { return m_i32Transform; }

private:
    bool m_bLoaded = false;
    xUInt32 m_u32Program = 0xFFFFFFFFu;
    xInt32 m_i32Texture = 0;
    xInt32 m_i32Position = -1;
    xInt32 m_i32Color = -1;
    xInt32 m_i32Uv = -1;
    xInt32 m_i32Transform = -1;
};

class xCGl2dRenderModule : public xI2dRenderModule
{
    xMETA_CLASS(xCGl2dRenderModule, xI2dRenderModule, 0x019FD3EB);

public:
    static constexpr char const* c_szVertexSource =
        "precision mediump float;\nattribute vec4 vPosition;\nattribute vec4 vColor;\nattribute vec4 vTexCoord;\n"
        "varying vec4 pixelColor;\nvarying vec4 pixelUvs;\nuniform mat4 m4transform;void main() {\n"
        "  gl_Position = m4transform * vPosition;\n  pixelColor = vColor;\n  pixelUvs = vTexCoord;\n}\n";
    static constexpr char const* c_szTextureColorSource =
        "precision mediump float;\nuniform sampler2D Texture0;\nvarying vec4 pixelColor;\nvarying vec4 pixelUvs;\n"
        "void main() {\n  gl_FragColor = pixelColor * texture2D(Texture0, pixelUvs.xy);\n}\n";
    static constexpr char const* c_szSplitAlphaChannelYSource =
        "precision mediump float;\nuniform sampler2D Texture0;\nvarying vec4 pixelColor;\nvarying vec4 pixelUvs;\n"
        "void main() {\n  vec2 uv1 = pixelUvs.xy * vec2(1.0, 0.5);  uv1 = clamp(uv1, vec2(0.0,0.0), "
        "vec2(1.0,0.49));  vec4 px1 = texture2D(Texture0, uv1);\n  vec2 uv2 = pixelUvs.xy * vec2(1.0, 0.51) + "
        "vec2(0.0, 0.5);  uv2 = clamp(uv2, vec2(0.0,0.5), vec2(1.0,1.0));  vec4 px2 = texture2D(Texture0, uv2);\n"
        "  gl_FragColor = pixelColor * vec4(px1.x, px1.y, px1.z, px2.x);\n}\n";
    // Vertex colours alone: the immediate renderer's lines and faces.
    static constexpr char const* c_szColorSource =
        "precision mediump float;\nvarying vec4 pixelColor;\nvarying vec4 pixelUvs;\n"
        "void main() {\n  gl_FragColor = pixelColor;\n}\n";

    xCGl2dRenderModule() = default;

    xCTStr<char> GetName() const override;
    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void InitializeModule() override {}
    // The three programs, each compiled and linked on its first use (its
    // accessor's or a draw's), until the module is freed or the context lost.
    void LoadModuleResources() override;
    void HardwareContextRestored() override;
    // The programs unloaded and the scratch arrays freed.
    void FreeModuleResources() override;
    // The programs are forgotten, without a GL call.
    void HardwareContextLost() override;

    // The quads in batches of at most xC2dQuadVertices::c_uMaxQuads, one
    // glDrawArrays each; nothing while an empty clip is enabled.
    void Draw2DTexures(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const* rects, unsigned count,
                       bool blend) override;
    void Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const& colour) override;
    // Each corner its own colour (top-left, top-right, bottom-right,
    // bottom-left), blended, on the white texture; corners truncated.
    void Draw2DGradientRect(xCVec2 const& pos, xCVec2 const& size, xCColor const* colours) override;
    // The scissor of the rectangle in the view (the module's view size
    // without a view), clamped to it.
    void Enable2dClipping(xCTResourcePtr<xCGfxView> const& view, xCInt2 const& pos, xCInt2 const& size) override;
    void Disable2dClipping() override;
    void SetMatrix(xCMatrix2 const& matrix) override;
    void Draw2DRect(xCVec2 const& pos, xCVec2 const& size, xCColor const& colour) override;
    void Draw2DTriangleFan(xCVec2 const*, unsigned, float, xCColor const&) override {}
    // The pixel projection (pixel (0, 0) the top-left corner); the model
    // matrix waits for the next SetMatrix.
    void SetViewSize(xCUInt2 const& size);

    xCMatrix2 const& GetModelMatrix() const { return m_m2Model; }
    xCUInt2 const& GetViewSize() const { return m_u2ViewSize; }
    // The programs, built when wanted and not yet tried.
    xCGlInternalShader const& GetTextureColorShader() const;
    xCGlInternalShader const& GetSplitAlphaShader() const;
    xCGlInternalShader const& GetColorShader() const;

protected:
    xCTResourcePtr<xCTexture> const& _GetWhiteTexture() const override;

private:
    void _LoadShaders();
    void _RenderScreenQuads(xCGlInternalShader const& program, xC2dUvRect const* rects, unsigned count,
                            xCTResourcePtr<xCTexture> const& texture);
    void _RenderScreenLines(xCGlInternalShader const& program, unsigned lines, xCVec2 const* points,
                            xCColor const& colour);
    void _BindTexture(xCGlInternalShader const& program, xCTexture const* texture) const;

    xCMatrix2 m_m2Model;
    xCUInt2 m_u2ViewSize;
    xCTVector<xCColor> m_voLineColors;
    xC2dQuadVertices m_oQuads;
};

extern xCGl2dRenderModule g_oCGl2dRenderModule;
extern xCMatrix2 g_m2ProjMatrix2d;
extern xCMatrix2 g_m2WorldViewProjMatrix2d;
