// The yardstick of the launcher's room frame: a plain EGL and GLES 2 program
// that opens the launcher's X11 window, makes the context the game makes
// (8-bit colour, 24-bit depth, GLES 2, swap interval 0) and draws, each
// frame, the room's five lit boxes with the bundled diffuse shader's text
// under the defines the game's render module puts before it: the floor, the
// ceiling, the back wall and the two side walls, lit by the lamp.
// With --pipeline it takes the road of the game pipeline's room frame: the
// room into an off-screen target (colour texture, depth buffer), then the
// final copy into the window, a full-screen quad with the bundled copy shader
// under the game's anti-aliasing and old-film switches, both on as the room
// runs them. The room's black-and-white material passes the picture through,
// so the game draws no pass of it, and neither does this.
//   xPlainGlesRoom [--frames N] [--size WxH] [--screenshot FILE.png] [--pipeline]
// It prints "first frame shown" after its first swap and "frames shown: N"
// at the end; the screenshot is the last frame.
#include "Platform/Host/Launcher/xLauncherWindow.h"
#include "Platform/Host/Launcher/xPngWriter.h"
#include "Platform/Host/Tools/DemoData/xDemoShaderTexts.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// What the render module puts before a shader's text for one light without shadows.
constexpr char c_szDefines[] = "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                               "    precision highp float;\n"
                               "#else\n"
                               "    precision mediump float;\n"
                               "#endif\n"
                               "#define SH_NORMALMAP\n"
                               "#define SH_SHADOW0 0\n#define SH_SHADOW1 0\n#define SH_SHADOW2 0\n#define SH_SHADOW3 0\n"
                               "#define SH_SHADOWQUALITY 1\n"
                               "#define SH_LIGHTS 1\n"
                               "#define SH_LIGHT0 0\n#define SH_LIGHT1 0\n#define SH_LIGHT2 0\n#define SH_LIGHT3 0\n"
                               "#define X_GLSL 1\n#define X_GLES 1\n";

// Column-major, as GL takes them.
struct xSMatrix
{
    // The default is the identity, and the builders lean on it by writing just the elements that
    // differ. Row r of column c sits at c * 4 + r, so the diagonal is at 0, 5, 10 and 15 and a
    // translation at 12, 13 and 14.
    float m_af[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The product a * b applies b to a vector first and a second. So view goes on the right of
// projection, and a box's world matrix on the right of both.
xSMatrix Multiply(xSMatrix const& a, xSMatrix const& b)
{
    xSMatrix oProduct;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float f = 0.0f;
            for (int k = 0; k < 4; ++k)
                f += a.m_af[k * 4 + r] * b.m_af[c * 4 + k];
            oProduct.m_af[c * 4 + r] = f;
        }
    return oProduct;
}

// The eye at (0, 1.6, 3.5) looking at (0, 1, -4), y up; 70 degrees of
// height, 0.1 to 50 m.
xSMatrix ViewProjection(float aspect)
{
    // The eye stands inside the room and the target lies ahead and a little lower, so forward is
    // (0, -0.6, -7.5) before it is divided by its length of about 7.52.
    float const afEye[3] = {0.0f, 1.6f, 3.5f};
    float afForward[3] = {0.0f - afEye[0], 1.0f - afEye[1], -4.0f - afEye[2]};
    float const fLength = std::sqrt(afForward[0] * afForward[0] + afForward[1] * afForward[1] + afForward[2] * afForward[2]);
    for (float& f : afForward)
        f /= fLength;
    // right = forward x up, up' = right x forward (up is y).
    float afRight[3] = {-afForward[2], 0.0f, afForward[0]};
    // The cross product with y shrinks as the gaze tilts, so right needs its own scaling to unit
    // length. A gaze straight up or down would make this length zero and the divisions below
    // meaningless.
    float const fRight = std::sqrt(afRight[0] * afRight[0] + afRight[2] * afRight[2]);
    afRight[0] /= fRight;
    afRight[2] /= fRight;
    // Right and forward are perpendicular unit vectors here, so their cross product already has
    // unit length and needs no scaling.
    float const afUp[3] = {afRight[1] * afForward[2] - afRight[2] * afForward[1],
                           afRight[2] * afForward[0] - afRight[0] * afForward[2],
                           afRight[0] * afForward[1] - afRight[1] * afForward[0]};
    xSMatrix oView;
    for (int i = 0; i < 3; ++i)
    {
        // The axes fill the rows of the rotation part, which is the inverse of the camera's own
        // rotation. Forward goes in negated because GL's eye space looks down -z.
        oView.m_af[i * 4 + 0] = afRight[i];
        oView.m_af[i * 4 + 1] = afUp[i];
        oView.m_af[i * 4 + 2] = -afForward[i];
    }
    for (int r = 0; r < 3; ++r)
    {
        // Each translation element is minus the eye's dot product with that row's axis, which puts
        // the eye at the origin. The third row holds -forward, so its two minus signs cancel and
        // fDot goes in as it is.
        float const* const pfAxis = r == 0 ? afRight : r == 1 ? afUp : afForward;
        float const fDot = pfAxis[0] * afEye[0] + pfAxis[1] * afEye[1] + pfAxis[2] * afEye[2];
        oView.m_af[12 + r] = r == 2 ? fDot : -fDot;
    }
    float const fNear = 0.1f, fFar = 50.0f;
    // The angle is halved and turned into radians in one step: 70 * pi / 360 is 35 degrees, whose
    // cotangent is about 1.428. At 640x360 the x scale then becomes 1.428 / 1.778, about 0.803.
    float const fF = 1.0f / std::tan(70.0f * 3.14159265f / 360.0f);
    xSMatrix oProjection;
    oProjection.m_af[0] = fF / aspect;
    oProjection.m_af[5] = fF;
    // Together with element 14 this maps depth to GL's -1 to 1 range. At z = -0.1 the clip z is
    // about 0.1004 - 0.2004 = -0.1 over w = 0.1, giving -1; at z = -50 it is 50 over 50, giving 1.
    oProjection.m_af[10] = (fFar + fNear) / (fNear - fFar);
    oProjection.m_af[11] = -1.0f;
    oProjection.m_af[14] = 2.0f * fFar * fNear / (fNear - fFar);
    // The identity default leaves a 1 here, which must go: with element 11 at -1, w has to be
    // exactly the distance in front of the eye.
    oProjection.m_af[15] = 0.0f;
    return Multiply(oProjection, oView);
}

// The room's boxes the eye sees: centre, size, colour, checker texture.
struct xSBox
{
    // The centre becomes the world matrix's translation, in the same metres as the eye's position.
    float m_afCentre[3];
    // Full extents, not half ones, because the unit box runs from -0.5 to 0.5. No extent may be
    // zero: the normal matrix takes their reciprocals.
    float m_afSize[3];
    float m_afColor[4];
    // Picks the checker texture instead of the plain white one; the colour above goes to the
    // shader either way.
    bool m_bChecker;
};
// The slabs are 0.2 thick and their centres are pushed out by half of that, so the inner surfaces
// land on round numbers: floor at -0.1 + 0.1 = 0, ceiling at 3.0, back wall at z = -4.0, side
// walls at x = -4.0 and 4.0. The eye sees their outward faces, so back-face culling keeps what is
// needed.
constexpr xSBox c_aoBoxes[] = {
    {{0.0f, -0.1f, 0.0f}, {8.4f, 0.2f, 8.4f}, {0.35f, 0.75f, 0.35f, 1.0f}, false},
    {{0.0f, 3.1f, 0.0f}, {8.4f, 0.2f, 8.4f}, {0.75f, 0.75f, 0.75f, 1.0f}, false},
    {{0.0f, 1.5f, -4.1f}, {8.4f, 3.0f, 0.2f}, {0.35f, 0.45f, 0.90f, 1.0f}, true},
    {{-4.1f, 1.5f, 0.0f}, {0.2f, 3.0f, 8.4f}, {0.85f, 0.30f, 0.30f, 1.0f}, false},
    {{4.1f, 1.5f, 0.0f}, {0.2f, 3.0f, 8.4f}, {0.85f, 0.80f, 0.25f, 1.0f}, false},
};

// The unit box, each face its four vertices (position, normal, uv), counter-clockwise from outside.
void BuildBox(std::vector<float>& vertices, std::vector<GLushort>& indices)
{
    struct xSFace
    {
        // U and V span the face, and U x V must equal the normal. That is what makes the corner
        // order below counter-clockwise from outside; swapping the two on a face would get it
        // culled.
        float m_afNormal[3], m_afU[3], m_afV[3];
    };
    xSFace const aoFaces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    // Read in pairs with afV, these walk the corners (-,-), (+,-), (+,+), (-,+) around the face.
    float const afU[4] = {-0.5f, 0.5f, 0.5f, -0.5f};
    float const afV[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
    for (xSFace const& rFace : aoFaces)
    {
        // Eight floats make a vertex, so this is the number of vertices already stored: 0 for the
        // first face, 32 / 8 = 4 for the second. Corners are not shared between faces because each
        // face needs its own normal and uvs, giving 24 vertices and 36 indices in all.
        GLushort const uFirst = GLushort(vertices.size() / 8);
        for (int k = 0; k < 4; ++k)
        {
            for (int i = 0; i < 3; ++i)
                vertices.push_back(rFace.m_afNormal[i] * 0.5f + rFace.m_afU[i] * afU[k] + rFace.m_afV[i] * afV[k]);
            vertices.insert(vertices.end(), rFace.m_afNormal, rFace.m_afNormal + 3);
            vertices.push_back(afU[k] + 0.5f);
            // V is flipped so that the face's upper edge gets 0, where the first uploaded texel
            // row lies.
            vertices.push_back(0.5f - afV[k]);
        }
        // Two triangles split the face along the diagonal from corner 0 to corner 2, both keeping
        // the counter-clockwise order.
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(GLushort(uFirst + i));
    }
}

// The defines the game puts before its final copy's text with both switches on.
constexpr char c_szFinalCopyDefines[] = "#define KM_FXAA 1\n#define KM_OLD_FILM 1\n";

// Joins the common defines, the extra ones and the shader's text in that order, so the text sees
// each macro already set. On failure the driver's log goes to stderr and the result is 0, which GL
// does not use as a shader name, so callers can test for it.
GLuint Compile(GLenum kind, char const* text, char const* extra = "")
{
    GLuint const uShader = glCreateShader(kind);
    char const* const apszParts[3] = {c_szDefines, extra, text};
    // With no length array, GL takes each part as a null-terminated string. The parts are joined
    // without separators, so each define block has to end in a newline.
    glShaderSource(uShader, 3, apszParts, nullptr);
    glCompileShader(uShader);
    GLint iOk = 0;
    glGetShaderiv(uShader, GL_COMPILE_STATUS, &iOk);
    if (!iOk)
    {
        char acLog[1024] = {};
        glGetShaderInfoLog(uShader, sizeof(acLog), nullptr, acLog);
        std::fprintf(stderr, "xPlainGlesRoom: the shader does not compile: %s\n", acLog);
    }
    return iOk ? uShader : 0;
}

// Makes a square RGBA texture that is white, or white with grey cells of 8 x 8 texels. It stays
// bound to the active unit on return.
GLuint Texture(int size, bool checker)
{
    std::vector<unsigned char> vTexels(std::size_t(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (checker && ((x / 8 + y / 8) & 1))
                std::memset(&vTexels[(std::size_t(y) * size + x) * 4], 191, 3);
    GLuint uTexture = 0;
    glGenTextures(1, &uTexture);
    glBindTexture(GL_TEXTURE_2D, uTexture);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black. The wrap mode stays at repeat, which GLES 2 allows for
    // power-of-two sizes; both callers' sizes, 2 and 64, are.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, vTexels.data());
    return uTexture;
}

// A program of the full-screen passes: the quad's position and uvs at 0 and 1.
GLuint QuadProgram(char const* pixel, char const* defines)
{
    GLuint const uVertex = Compile(GL_VERTEX_SHADER, xDemoData::c_szQuadVertexShader);
    GLuint const uPixel = Compile(GL_FRAGMENT_SHADER, pixel, defines);
    if (!uVertex || !uPixel)
        return 0;
    GLuint const uProgram = glCreateProgram();
    glAttachShader(uProgram, uVertex);
    glAttachShader(uProgram, uPixel);
    // Attribute locations take effect at link time, so they must be bound before it. The quad's
    // vertex pointers in main count on 0 and 1.
    glBindAttribLocation(uProgram, 0, "position");
    glBindAttribLocation(uProgram, 1, "inUVs");
    glLinkProgram(uProgram);
    GLint iLinked = 0;
    glGetProgramiv(uProgram, GL_LINK_STATUS, &iLinked);
    return iLinked ? uProgram : 0;
}

// An off-screen target: a colour texture and, when asked, a depth buffer.
struct xSTarget
{
    GLuint m_uFramebuffer = 0;
    GLuint m_uColor = 0;
};

// Leaves the window's framebuffer bound again, whatever the outcome. The return value tells
// whether the driver accepts the combination of attachments.
bool MakeTarget(xSTarget& target, int width, int height, bool depth)
{
    glGenTextures(1, &target.m_uColor);
    glBindTexture(GL_TEXTURE_2D, target.m_uColor);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The target has the window's size, which is seldom a power of two. GLES 2 samples such a
    // texture only with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &target.m_uFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.m_uFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.m_uColor, 0);
    if (depth)
    {
        GLuint uDepth = 0;
        glGenRenderbuffers(1, &uDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, uDepth);
        // Sixteen bits is the depth format that core GLES 2 guarantees for a renderbuffer, so the
        // pipeline's room pass has a coarser depth than the 24 bits asked of the window.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, uDepth);
    }
    bool const bComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return bComplete;
}

// Returns the exit code 1 so that main can report and leave in one statement.
int Fail(char const* what)
{
    std::fprintf(stderr, "xPlainGlesRoom: %s\n", what);
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    int iFrames = 300, iWidth = 640, iHeight = 360;
    std::string sScreenshot;
    bool bPipeline = false;
    // Options come in pairs of name and value, hence the step of two. The flag without a value
    // steps back by one: at i = 1 it sets 0, and the loop goes on at 2.
    for (int i = 1; i < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--pipeline") == 0)
        {
            bPipeline = true;
            --i;
        }
        else if (i + 1 >= argc)
            return Fail("usage: xPlainGlesRoom [--frames N] [--size WxH] [--screenshot FILE.png] [--pipeline]");
        else if (std::strcmp(argv[i], "--frames") == 0)
            iFrames = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &iWidth, &iHeight) == 2)
            continue;
        else if (std::strcmp(argv[i], "--screenshot") == 0)
            sScreenshot = argv[i + 1];
        else
            return Fail("usage: xPlainGlesRoom [--frames N] [--size WxH] [--screenshot FILE.png] [--pipeline]");
    }
    if (iFrames < 1 || iWidth < 1 || iHeight < 1)
        return Fail("the frames and the size must be positive");

    xLauncher::xCLauncherWindow oWindow;
    std::string sError;
    if (!oWindow.Open(iWidth, iHeight, sError))
        return Fail(sError.c_str());
    // EGL treats the colour and depth sizes as minimums, so the chosen configuration may have more
    // bits than asked for.
    EGLint const aiAttributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_BLUE_SIZE, 8, EGL_GREEN_SIZE, 8,
                                   EGL_RED_SIZE,     8,              EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLint const aiContextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLDisplay const pDisplay = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLConfig pConfig = nullptr;
    EGLint iConfigs = 0;
    if (pDisplay == EGL_NO_DISPLAY || !eglInitialize(pDisplay, nullptr, nullptr) ||
        !eglChooseConfig(pDisplay, aiAttributes, &pConfig, 1, &iConfigs) || iConfigs < 1)
        return Fail("no EGL display or configuration");
    EGLSurface const pSurface =
        eglCreateWindowSurface(pDisplay, pConfig, EGLNativeWindowType(oWindow.GetXWindow()), nullptr);
    EGLContext const pContext = eglCreateContext(pDisplay, pConfig, EGL_NO_CONTEXT, aiContextAttributes);
    if (pSurface == EGL_NO_SURFACE || pContext == EGL_NO_CONTEXT ||
        !eglMakeCurrent(pDisplay, pSurface, pSurface, pContext))
        return Fail("the EGL surface or context could not be made");
    // This acts on the current context's surface, so it has to follow eglMakeCurrent. With
    // interval 0 a swap does not wait for the display's refresh, and the frame rate is not tied to
    // it.
    eglSwapInterval(pDisplay, 0);

    GLuint const uVertex = Compile(GL_VERTEX_SHADER, xDemoData::c_szDefaultVertexShader);
    GLuint const uPixel = Compile(GL_FRAGMENT_SHADER, xDemoData::c_szDiffusePixelShader);
    if (!uVertex || !uPixel)
        return 1;
    GLuint const uProgram = glCreateProgram();
    glAttachShader(uProgram, uVertex);
    glAttachShader(uProgram, uPixel);
    // These three locations match the loop that sets the vertex pointers, where location a starts
    // a * 3 floats into the vertex.
    glBindAttribLocation(uProgram, 0, "position");
    glBindAttribLocation(uProgram, 1, "normal");
    glBindAttribLocation(uProgram, 2, "inUVs");
    glLinkProgram(uProgram);
    GLint iLinked = 0;
    glGetProgramiv(uProgram, GL_LINK_STATUS, &iLinked);
    if (!iLinked)
        return Fail("the program does not link");
    glUseProgram(uProgram);
    GLint const iModelViewProj = glGetUniformLocation(uProgram, "modelViewProj");
    GLint const iWorld = glGetUniformLocation(uProgram, "world");
    GLint const iNormalWorld = glGetUniformLocation(uProgram, "normalWorld");
    GLint const iColor = glGetUniformLocation(uProgram, "u_color");
    // Sampler uniforms hold a texture unit, not a texture name. Every bind in the program goes to
    // unit 0, and the uniform call needs uProgram to be in use.
    glUniform1i(glGetUniformLocation(uProgram, "u_diffuse"), 0);

    std::vector<float> vVertices;
    std::vector<GLushort> vIndices;
    BuildBox(vVertices, vIndices);
    GLuint auBuffers[2] = {};
    glGenBuffers(2, auBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, auBuffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vVertices.size() * sizeof(float)), vVertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, auBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(vIndices.size() * sizeof(GLushort)), vIndices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 0; a < 3; ++a)
    {
        glEnableVertexAttribArray(a);
        // The stride is 32 bytes, with position at byte 0, normal at 12 and uvs at 24. The uvs
        // have two components, the others three. The pointer captures the array buffer bound at
        // this moment.
        glVertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void const*>(std::size_t(a) * 3 * sizeof(float)));
    }
    GLuint const uWhite = Texture(2, false);
    GLuint const uChecker = Texture(64, true);

    // The pipeline's target, its final copy and the quad (two triangles).
    xSTarget oScene;
    GLuint uCopyProgram = 0, uQuad = 0;
    GLint iCopyPicture = -1, iCopyTexel = -1;
    if (bPipeline)
    {
        uCopyProgram = QuadProgram(xDemoData::c_szFinalCopyPixelShader, c_szFinalCopyDefines);
        if (!uCopyProgram)
            return Fail("the final copy's program does not link");
        if (!MakeTarget(oScene, iWidth, iHeight, true))
            return Fail("the off-screen target is not complete");
        iCopyPicture = glGetUniformLocation(uCopyProgram, "FxTexture0");
        iCopyTexel = glGetUniformLocation(uCopyProgram, "ScreenSize");
        // Each vertex is x, y, z, u, v. The corners span clip space from -1 to 1, so the quad
        // covers the whole window without a matrix.
        float const afQuad[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1,
                                -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
        glGenBuffers(1, &uQuad);
        glBindBuffer(GL_ARRAY_BUFFER, uQuad);
        glBufferData(GL_ARRAY_BUFFER, sizeof(afQuad), afQuad, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, auBuffers[0]);
    }

    // The camera does not move, so one matrix serves every frame.
    xSMatrix const oViewProjection = ViewProjection(float(iWidth) / float(iHeight));
    glViewport(0, 0, iWidth, iHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    std::vector<unsigned char> vPixels;
    for (int iFrame = 1; iFrame <= iFrames; ++iFrame)
    {
        if (bPipeline)
        {
            // The room's pass, with its states and buffers set again after the full-screen pass.
            glBindFramebuffer(GL_FRAMEBUFFER, oScene.m_uFramebuffer);
            glUseProgram(uProgram);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            // glClear obeys the depth mask, and the full-screen pass of the previous frame left it
            // off. Setting it after the clear would keep the old depths and spoil the next
            // picture.
            glDepthMask(GL_TRUE);
            glBindBuffer(GL_ARRAY_BUFFER, auBuffers[0]);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, auBuffers[1]);
            for (GLuint a = 0; a < 3; ++a)
                glVertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                      reinterpret_cast<void const*>(std::size_t(a) * 3 * sizeof(float)));
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (xSBox const& rBox : c_aoBoxes)
        {
            // The lamp's light, set for every draw as the game sets it.
            float const afLightPos[12] = {0.0f, 2.5f, 0.0f};
            float const afLightColor[16] = {1.0f, 1.0f, 1.0f, 1.0f};
            float const afLightConfig[16] = {1.0f, 8.0f, 0.2f, 0.8f};
            glUniform3fv(glGetUniformLocation(uProgram, "lightsPosArray"), 4, afLightPos);
            glUniform4fv(glGetUniformLocation(uProgram, "lightsColorArray"), 4, afLightColor);
            glUniform4fv(glGetUniformLocation(uProgram, "lightsConfigArray"), 4, afLightConfig);
            xSMatrix oWorld;
            xSMatrix oNormalWorld;
            for (int i = 0; i < 3; ++i)
            {
                // Scale goes on the diagonal (0, 5, 10) and the centre into the translation column
                // (12 to 14).
                oWorld.m_af[i * 5] = rBox.m_afSize[i];
                oWorld.m_af[12 + i] = rBox.m_afCentre[i];
                // Normals need the inverse transpose of the world matrix, which for a pure scale
                // is the reciprocals. The floor's size (8.4, 0.2, 8.4) gives about (0.119, 5,
                // 0.119).
                oNormalWorld.m_af[i * 5] = 1.0f / rBox.m_afSize[i];
            }
            xSMatrix const oModelViewProj = Multiply(oViewProjection, oWorld);
            glUniformMatrix4fv(iModelViewProj, 1, GL_FALSE, oModelViewProj.m_af);
            glUniformMatrix4fv(iWorld, 1, GL_FALSE, oWorld.m_af);
            glUniformMatrix4fv(iNormalWorld, 1, GL_FALSE, oNormalWorld.m_af);
            glUniform4fv(iColor, 1, rBox.m_afColor);
            // In the pipeline this also unbinds the scene's colour texture, left on unit 0 by the
            // final copy, before anything is drawn into it again.
            glBindTexture(GL_TEXTURE_2D, rBox.m_bChecker ? uChecker : uWhite);
            // The null pointer is an offset of zero into the bound index buffer, not client
            // memory.
            glDrawElements(GL_TRIANGLES, GLsizei(vIndices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        if (bPipeline)
        {
            // The full-screen pass: no depth, the quad at position 0 and uvs at 1.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glBindBuffer(GL_ARRAY_BUFFER, uQuad);
            // The quad has no third attribute. The room's pass sets pointers but does not enable
            // arrays, so this one must be switched on again after the draw.
            glDisableVertexAttribArray(2);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                                  reinterpret_cast<void const*>(3 * sizeof(float)));
            // The final copy of the scene's picture into the window: the texel's size in uvs as the game gives it.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glUseProgram(uCopyProgram);
            glUniform1i(iCopyPicture, 0);
            // The uniform receives reciprocals, not pixel counts: at 640x360 it is about (0.00156,
            // 0.00278).
            glUniform2f(iCopyTexel, 1.0f / float(iWidth), 1.0f / float(iHeight));
            glBindTexture(GL_TEXTURE_2D, oScene.m_uColor);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            glEnableVertexAttribArray(2);
        }
        // The read must come before the swap, after which the back buffer's contents are
        // undefined. On both roads the window's framebuffer is bound here, so the picture includes
        // the final copy.
        if (iFrame == iFrames && !sScreenshot.empty())
        {
            vPixels.resize(std::size_t(iWidth) * iHeight * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, iWidth, iHeight, GL_RGBA, GL_UNSIGNED_BYTE, vPixels.data());
        }
        if (!eglSwapBuffers(pDisplay, pSurface))
            return Fail("the swap failed");
        if (iFrame == 1)
        {
            std::fprintf(stderr, "xPlainGlesRoom: first frame shown\n");
            std::fflush(stderr);
        }
    }
    std::fprintf(stderr, "xPlainGlesRoom: frames shown: %d\n", iFrames);
    // Stays true when no screenshot is asked for, so such a run exits with 0; a failed write makes
    // the exit code 1.
    bool bWritten = true;
    if (!sScreenshot.empty())
    {
        // GL's first row is the bottom one.
        std::vector<unsigned char> vRows(vPixels.size());
        std::size_t const uRow = std::size_t(iWidth) * 4;
        // Rows are copied in reverse: with 360 rows, output row 0 takes GL's row 359.
        for (int y = 0; y < iHeight; ++y)
            std::memcpy(&vRows[std::size_t(y) * uRow], &vPixels[std::size_t(iHeight - 1 - y) * uRow], uRow);
        bWritten = xLauncher::WritePngRgba(sScreenshot, uint32_t(iWidth), uint32_t(iHeight), vRows.data(), sError);
        if (!bWritten)
            std::fprintf(stderr, "xPlainGlesRoom: %s\n", sError.c_str());
    }
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(pDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(pDisplay, pContext);
    eglDestroySurface(pDisplay, pSurface);
    eglTerminate(pDisplay);
    return bWritten ? 0 : 1;
}
