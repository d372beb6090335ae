// The draw cost of 10,000 billboards on Mesa: a particle holder through the
// view layer (the parser, the quad build and DrawParticles), against a
// plain GLES 2 program that builds, uploads and draws the same quads with
// the same shader. CPU time per frame of the calling thread; llvmpipe's
// own threads and a phone's GPU are other matters. Both sides run on the
// same fixed heap thresholds (see _SteadyHeap).
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Effects/Objects/xPartHolder3dObject.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Module/xParticlesInterlacedVertex.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Both sides draw 4 vertices per particle, 40,000 in all. The plain side's 16-bit indices reach
// 65,535, so it has room for 16,384 particles at most.
constexpr unsigned c_uParticles = 10000;

// Shared by both sides. The plain side looks up its attributes and uniforms by these names, and
// the material sets u_diffuse by name, so a rename here has to be made there too.
constexpr char c_szVertex[] = "attribute vec3 position;\n"
                              "attribute vec2 inUVs;\n"
                              "attribute vec4 inColor;\n"
                              "uniform mat4 modelViewProj;\n"
                              "varying vec2 vUVs;\n"
                              "varying vec4 vColor;\n"
                              "void main()\n"
                              "{\n"
                              "    vUVs = inUVs;\n"
                              "    vColor = inColor;\n"
                              "    gl_Position = modelViewProj * vec4(position, 1.0);\n"
                              "}\n";
// GLSL ES has no default float precision in fragment shaders, hence the first line. With the white
// texture both sides bind, the output is simply the vertex colour.
constexpr char c_szPixel[] = "precision mediump float;\n"
                             "uniform sampler2D u_diffuse;\n"
                             "varying vec2 vUVs;\n"
                             "varying vec4 vColor;\n"
                             "void main() { gl_FragColor = texture2D(u_diffuse, vUVs) * vColor; }\n";

// Mesa's software rasterizer frees its bins (some 4 MB) at each clear. With
// glibc's sliding thresholds, whether that free trims the heap, so that the
// next frame faults every page back in, hangs on what the process freed
// before: the plain side frees its re-specified 2 MB buffers each frame and
// so raises the thresholds itself, while the view layer refills its buffers
// in place and does not. Both sides fix them at the values that history
// would reach, whatever ran before in the process.
void _SteadyHeap()
{
#if defined(__GLIBC__)
    // Setting these by hand also turns off glibc's own adjustment of them. Blocks below 32 MiB,
    // such as the rasterizer's bins, then come from the heap, and up to 64 MiB free at its top is
    // kept instead of being returned to the system.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

// The positions and colours both sides draw.
std::vector<xCVec3> Positions()
{
    std::vector<xCVec3> v;
    // The fixed seed gives both benchmarks the same cloud: a cube reaching 20 units from the
    // origin along each axis, which the camera looks at from z = 80.
    xCRandom oRandom(7);
    for (unsigned i = 0; i < c_uParticles; ++i)
        v.emplace_back(oRandom.GetFloat(-20, 20), oRandom.GetFloat(-20, 20), oRandom.GetFloat(-20, 20));
    return v;
}

// The world of the view-layer side: a folder with the shader files, the global archive and library
// managers started on it, a GLSL module, and a pipeline with one scene layer. It fills
// process-wide globals, so its destructor has to take them down again in a set order, and two of
// them must not be alive together.
struct xSGlScene
{
    // The process id in the name keeps two runs at the same time out of each other's folder.
    xSGlScene()
        : m_oRoot(std::filesystem::temp_directory_path() / ("xGlParticlesDrawBench." + std::to_string(getpid())))
    {
        xStartReflectionForTests();
        // Set before the module is made, so that the module works on this scene's states.
        g_pCurrentGlStates = &m_oStates;
        std::filesystem::create_directories(m_oRoot / "shaders");
        // The material names this file, while the GLSL stands in the two .gl files beside it. All
        // three have to exist before the archives are scanned below.
        std::ofstream(m_oRoot / "shaders" / "particle.px.xt") << "source";
        std::ofstream(m_oRoot / "shaders" / "particle.gl.vx") << c_szVertex;
        std::ofstream(m_oRoot / "shaders" / "particle.gl.px") << c_szPixel;
        std::string const sRoot = m_oRoot.string() + "/";
        g_oArchiveManager.Init(xCTStr<char>(sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->LoadModuleResources();
        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        xTestAddSceneLayer(*m_pPipeline, m_oCamera, xCVec3(0.0f, 0.0f, 80.0f), true);
        // The pipeline gets a bare pointer and does not own the graph, which must outlive this
        // use.
        m_pPipeline->SetDefaultSceneGraph(m_pGraph.get());
        m_pPipeline->_ComputeLayersOrdering();
    }
    ~xSGlScene()
    {
        // Users go before what they use: the pipeline before its graph, the graph before the
        // resources its objects hold, and the libraries' resources while the GL module is still
        // there. The archives are shut down after the module.
        m_pPipeline.reset();
        m_pGraph.reset();
        m_pModule->FreeModuleResources();
        g_oLibraryManager.FlushPendingResources(true);
        g_oParticleTankLibrary.Clear();
        g_oFontLibrary.Clear();
        xTestFlushGeometryLibraries();
        xTestClearRenderLibraries();
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        // m_oStates is about to be destroyed, so the global pointer goes back to the fallback.
        g_pCurrentGlStates = _GetFallbackGlStates();
        std::error_code oError;
        // The overload with an error code reports a failure instead of throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(m_oRoot, oError);
    }

    std::filesystem::path m_oRoot;
    xCGlStates m_oStates;
    // Null until the constructor's body makes it, after the archives and libraries are ready; the
    // graph and the pipeline already exist by then.
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCCamera m_oCamera;
};

void BM_GlParticlesViewLayer(benchmark::State& state)
{
    if (!xCGlTestContext::Get())
    {
        state.SkipWithError("no EGL context");
        return;
    }
    // Called before the scene allocates, as on the plain side.
    _SteadyHeap();
    xSGlScene oScene;
    auto* const pNode = new xCBasic3dGraphNode();
    auto* const pHolder = new xCPartHolder3dObject();
    xCTResourcePtr<xCMaterial> pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    pMaterial->Lock();
    pMaterial->SetShaderRef(xCResourceRef("shaders"_xs, "particle.px.xt"_xs, nullptr));
    // Additive blending, no culling and a white texture are the counterparts of the blend
    // function, the disabled GL_CULL_FACE and the 1 x 1 texture of the plain side. A change to one
    // side has to be made on the other, or the times no longer compare.
    pMaterial->SetAlphaMode(xCMaterial::AlphaMode::Additive);
    pMaterial->SetFaceCulling(xSFaceCulling::eNone);
    pMaterial->GrabParams().AddParamTexture(xCGfxId("u_diffuse"))->SetValue(oScene.m_pModule->GetWhiteTexture());
    pMaterial->Unlock();
    pHolder->SetMaterial(pMaterial);
    // RequestParticle gives the handle through which GrabParticle reaches the new particle to
    // colour it. The colour is dark because the quads add up: at 0.01 each, many can overlap
    // before the red saturates.
    for (xCVec3 const& rPosition : Positions())
        pHolder->GrabParticle(pHolder->RequestParticle(rPosition, 0.5f)).m_cColor = xCColor(0.01f, 0.01f, 0.01f, 1.0f);
    // Needs the particles in place, so it follows the loop, and it precedes the update of the
    // nodes.
    pHolder->RecomputeParticlesBounding();
    oScene.m_pGraph->GrabRootNode().AttachChild(*pNode);
    pNode->AttachObject(*pHolder);
    oScene.m_pGraph->ForceUpdateAllNodes();
    for (auto _ : state)
    {
        oScene.m_pPipeline->Render(oScene.m_oView);
        // Waits until the frame is really drawn; otherwise commands could pile up and their cost
        // would fall into a later iteration.
        xGl::Finish();
    }
    state.counters["particles"] = double(pHolder->GetLivingParticleCount());
    // The red of the centre: both sides draw the same, or one draws nothing.
    state.counters["centre"] = double(xCGlTestContext::ReadPixel(xCGlTestContext::c_iWidth / 2, xCGlTestContext::c_iHeight / 2) >> 24);
    // The bench's own handle is dropped before oScene's destructor flushes the libraries.
    pMaterial.Release();
}
BENCHMARK(BM_GlParticlesViewLayer)->Unit(benchmark::kMillisecond);

GLuint Compile(GLenum kind, char const* source)
{
    GLuint const uShader = glCreateShader(kind);
    // The null length array makes GL read the source up to its terminating zero.
    glShaderSource(uShader, 1, &source, nullptr);
    glCompileShader(uShader);
    return uShader;
}

// The same quads, camera-facing, built, uploaded and drawn by hand.
void BM_GlParticlesPlainGles2(benchmark::State& state)
{
    if (!xCGlTestContext::Get())
    {
        state.SkipWithError("no EGL context");
        return;
    }
    _SteadyHeap();
    xCCamera oCamera;
    // The same position as the scene layer of the other side is given, looking at the centre of
    // the cloud.
    oCamera.SetPos(xCVec3(0.0f, 0.0f, 80.0f));
    oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
    xCMatrix4 oViewProjection;
    oCamera.ComputeViewProjectionMatrix(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight),
                                        oViewProjection);
    xCMatrix4 oViewMatrix, oEye;
    oCamera.ComputeViewMatrix(oViewMatrix);
    // The inverse of the view matrix leads from camera to world space, so its first three rows are
    // the camera's right, up and viewing axes in the world. They are read once, since the camera
    // does not move.
    oEye.Invert(oViewMatrix);
    GLuint const uProgram = glCreateProgram();
    glAttachShader(uProgram, Compile(GL_VERTEX_SHADER, c_szVertex));
    glAttachShader(uProgram, Compile(GL_FRAGMENT_SHADER, c_szPixel));
    glLinkProgram(uProgram);
    GLint const iPosition = glGetAttribLocation(uProgram, "position");
    GLint const iUv = glGetAttribLocation(uProgram, "inUVs");
    GLint const iColor = glGetAttribLocation(uProgram, "inColor");
    GLuint uTexture = 0, auBuffers[2] = {0, 0};
    glGenTextures(1, &uTexture);
    glBindTexture(GL_TEXTURE_2D, uTexture);
    unsigned char const au8White[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, au8White);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glGenBuffers(2, auBuffers);
    std::vector<xCVec3> const vPositions = Positions();
    // Allocated once; the frames only overwrite the contents, so the loop measures the build and
    // not the growth of vectors.
    std::vector<xCParticlesInterlacedVertex> vVertices(4 * c_uParticles);
    std::vector<xUInt16> vIndices(6 * c_uParticles);
    xCVec3 const v3Right = oEye.GetRow(0), v3Up = oEye.GetRow(1), v3At = oEye.GetRow(2);
    // One pair per corner, in the order of av3 below: right top, left top, left bottom, right
    // bottom.
    static float const c_aafUv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (auto _ : state)
    {
        for (unsigned k = 0; k < c_uParticles; ++k)
        {
            xCVec3 const& p = vPositions[k];
            // Both half axes are negative, so subtracting them goes right and up. With p at the
            // origin, right (1, 0, 0) and up (0, 1, 0), the corners are (0.5, 0.5), (-0.5, 0.5),
            // (-0.5, -0.5) and (0.5, -0.5): a square of side 1.
            xCVec3 const a = v3Right * -0.5f, b = v3Up * -0.5f;
            xCVec3 const av3[4] = {p - a - b, p + a - b, p + a + b, p - a + b};
            for (unsigned u = 0; u < 4; ++u)
                vVertices[4 * k + u] = xCParticlesInterlacedVertex{{0.01f, 0.01f, 0.01f, 1.0f},
                                                                   {v3At.m_fX, v3At.m_fY, v3At.m_fZ},
                                                                   {c_aafUv[u][0], c_aafUv[u][1]},
                                                                   0.0f,
                                                                   {av3[u].m_fX, av3[u].m_fY, av3[u].m_fZ}};
            // Two triangles share the diagonal from corner 0 to corner 2: particle 1 gets 4, 5, 6
            // and 4, 6, 7. The last particle starts at 39,996 and ends at 39,999, so the casts
            // lose nothing.
            xUInt16 const i = xUInt16(4 * k);
            xUInt16* const pIndex = &vIndices[6 * k];
            pIndex[0] = i;
            pIndex[1] = xUInt16(i + 1);
            pIndex[2] = xUInt16(i + 2);
            pIndex[3] = i;
            pIndex[4] = xUInt16(i + 2);
            pIndex[5] = xUInt16(i + 3);
        }
        glViewport(0, 0, xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(uProgram);
        // No transposition is asked for, and GLES 2 would not allow it. The matrix works on row
        // vectors, and its rows in memory are what GL reads as columns.
        glUniformMatrix4fv(glGetUniformLocation(uProgram, "modelViewProj"), 1, GL_FALSE, &oViewProjection.m_aafM[0][0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, uTexture);
        glUniform1i(glGetUniformLocation(uProgram, "u_diffuse"), 0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindBuffer(GL_ARRAY_BUFFER, auBuffers[0]);
        // Specifies the whole buffer anew in each frame, so the driver can hand out fresh storage
        // instead of waiting for the last draw to finish with the old one.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vVertices.size() * sizeof(xCParticlesInterlacedVertex)),
                     vVertices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, auBuffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(vIndices.size() * sizeof(xUInt16)), vIndices.data(),
                     GL_DYNAMIC_DRAW);
        GLsizei const iStride = sizeof(xCParticlesInterlacedVertex);
        glEnableVertexAttribArray(GLuint(iPosition));
        // With a buffer bound to GL_ARRAY_BUFFER, the last argument is a byte offset into it and
        // not an address. The vertex buffer must therefore be the one bound during these three
        // calls.
        glVertexAttribPointer(GLuint(iPosition), 3, GL_FLOAT, GL_FALSE, iStride,
                              reinterpret_cast<void const*>(offsetof(xCParticlesInterlacedVertex, m_afPosition)));
        glEnableVertexAttribArray(GLuint(iUv));
        glVertexAttribPointer(GLuint(iUv), 2, GL_FLOAT, GL_FALSE, iStride,
                              reinterpret_cast<void const*>(offsetof(xCParticlesInterlacedVertex, m_afUv)));
        glEnableVertexAttribArray(GLuint(iColor));
        glVertexAttribPointer(GLuint(iColor), 4, GL_FLOAT, GL_FALSE, iStride,
                              reinterpret_cast<void const*>(offsetof(xCParticlesInterlacedVertex, m_afColor)));
        // The null pointer is offset 0 in the bound index buffer. The 60,000 indices make 20,000
        // triangles in a single draw.
        glDrawElements(GL_TRIANGLES, GLsizei(vIndices.size()), GL_UNSIGNED_SHORT, nullptr);
        // The same wait as on the other side, so that both times cover finished frames.
        glFinish();
    }
    // The same pixel and channel as the view layer's counter, to be compared with it.
    state.counters["centre"] = double(xCGlTestContext::ReadPixel(xCGlTestContext::c_iWidth / 2, xCGlTestContext::c_iHeight / 2) >> 24);
    glDeleteBuffers(2, auBuffers);
    glDeleteTextures(1, &uTexture);
    glDeleteProgram(uProgram);
    state.counters["particles"] = double(c_uParticles);
}
BENCHMARK(BM_GlParticlesPlainGles2)->Unit(benchmark::kMillisecond);
} // namespace
