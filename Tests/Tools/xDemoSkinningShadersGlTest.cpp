// The demo data's skinning vertex shaders on Mesa: a mesh with zero skin
// weights (what the render module gives a mesh without skin streams) comes
// out of the lit shader's skinning vertex shader and of the shadow casters'
// exactly as the still forms draw it, so still and skinned meshes can share
// one program; a skinned vertex still follows its bone.
#include "Platform/Host/Tools/DemoData/xDemoShaderTexts.h"
#include "Tests/Support/xGlTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// The still forms the skinning shaders stand in for.
constexpr char c_szStillShadowVertex[] = R"(attribute vec3 position;
uniform mat4 modelViewProj;
void main()
{
    gl_Position = modelViewProj * vec4(position, 1.0);
}
)";
// Every varying of the lit vertex shader, spread over the colour's steps.
constexpr char c_szLitProbePixel[] = R"(precision highp float;
varying vec3 vWorldPos;
varying vec3 vNormal;
varying vec2 vUVs;
void main()
{
    gl_FragColor = vec4(fract(vWorldPos * 5.3), fract(dot(vNormal, vec3(2.9, 1.7, 3.1)) + vUVs.x * 3.7 + vUVs.y));
}
)";
constexpr char c_szDepthProbePixel[] = R"(precision highp float;
void main()
{
    gl_FragColor = vec4(fract(gl_FragCoord.z * vec3(11.0, 173.0, 2801.0)), 1.0);
}
)";

GLuint Compile(GLenum kind, char const* text)
{
    GLuint const uShader = glCreateShader(kind);
    glShaderSource(uShader, 1, &text, nullptr);
    glCompileShader(uShader);
    GLint iStatus = GL_FALSE;
    glGetShaderiv(uShader, GL_COMPILE_STATUS, &iStatus);
    EXPECT_EQ(iStatus, GL_TRUE) << text;
    return uShader;
}

GLuint Link(char const* vertex, char const* pixel)
{
    GLuint const uProgram = glCreateProgram();
    GLuint const uVertex = Compile(GL_VERTEX_SHADER, vertex), uPixel = Compile(GL_FRAGMENT_SHADER, pixel);
    glAttachShader(uProgram, uVertex);
    glAttachShader(uProgram, uPixel);
    glLinkProgram(uProgram);
    glDeleteShader(uVertex);
    glDeleteShader(uPixel);
    GLint iStatus = GL_FALSE;
    glGetProgramiv(uProgram, GL_LINK_STATUS, &iStatus);
    EXPECT_EQ(iStatus, GL_TRUE);
    return uProgram;
}

// Column-major matrices: a turned and moved world, its normal matrix, a
// perspective view; bone 0 moves a skinned vertex a quarter of the way right.
constexpr GLfloat c_afWorld[16] = {0.8f, 0.36f, -0.48f, 0.0f, -0.6f, 0.48f, -0.64f, 0.0f, 0.0f, 0.8f, 0.6f, 0.0f,
                                   0.3f, -0.2f, 0.7f, 1.0f};
constexpr GLfloat c_afNormalWorld[16] = {0.8f, 0.36f, -0.48f, 0.0f, -0.6f, 0.48f, -0.64f, 0.0f, 0.0f, 0.8f, 0.6f, 0.0f,
                                         0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat c_afViewProj[16] = {1.3f, 0.1f, 0.0f, 0.0f, -0.1f, 1.2f, 0.05f, 0.0f, 0.2f, 0.1f, -1.02f, -1.0f,
                                      0.05f, -0.1f, 2.9f, 3.1f};
constexpr GLfloat c_afBone[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                  0.5f, 0.0f, 0.0f, 1.0f};

// Six triangles over the frame, of scattered positions, normals and UVs.
std::vector<GLfloat> Attribute(unsigned size, float seed)
{
    std::vector<GLfloat> vValues;
    for (unsigned i = 0; i < 18 * size; ++i)
        vValues.push_back(float((i * 7919u + unsigned(seed * 131.0f)) % 1000u) / 500.0f - 1.0f);
    return vValues;
}

// The frame a program draws of the triangles: the skin attributes read their
// constant values (zero weights unless asked).
std::vector<std::uint8_t> Draw(GLuint program, GLfloat const* weights = nullptr)
{
    glViewport(0, 0, xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    std::vector<GLfloat> const vPositions = Attribute(3, 1.0f), vNormals = Attribute(3, 2.0f), vUVs = Attribute(2, 3.0f);
    struct xSStream
    {
        char const* m_szName;
        GLint m_iSize;
        GLfloat const* m_pValues;
    };
    std::vector<GLint> viArrays;
    for (xSStream const& rStream : {xSStream{"position", 3, vPositions.data()}, xSStream{"normal", 3, vNormals.data()},
                                    xSStream{"inUVs", 2, vUVs.data()}})
    {
        GLint const iLocation = glGetAttribLocation(program, rStream.m_szName);
        if (iLocation < 0)
            continue;
        glVertexAttribPointer(GLuint(iLocation), rStream.m_iSize, GL_FLOAT, GL_FALSE, 0, rStream.m_pValues);
        glEnableVertexAttribArray(GLuint(iLocation));
        viArrays.push_back(iLocation);
    }
    GLfloat const afZero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLfloat const* const pWeights = weights ? weights : afZero;
    if (GLint const iWeights = glGetAttribLocation(program, "inSkinWeights"); iWeights >= 0)
        glVertexAttrib4f(GLuint(iWeights), pWeights[0], pWeights[1], pWeights[2], pWeights[3]);
    if (GLint const iIndices = glGetAttribLocation(program, "inSkinIndices"); iIndices >= 0)
        glVertexAttrib4f(GLuint(iIndices), 0.0f, 0.0f, 0.0f, 0.0f);
    glUniformMatrix4fv(glGetUniformLocation(program, "world"), 1, GL_FALSE, c_afWorld);
    glUniformMatrix4fv(glGetUniformLocation(program, "normalWorld"), 1, GL_FALSE, c_afNormalWorld);
    glUniformMatrix4fv(glGetUniformLocation(program, "modelViewProj"), 1, GL_FALSE, c_afViewProj);
    glUniformMatrix4fv(glGetUniformLocation(program, "boneMatrix"), 1, GL_FALSE, c_afBone);
    glDrawArrays(GL_TRIANGLES, 0, 18);
    for (GLint const iLocation : viArrays)
        glDisableVertexAttribArray(GLuint(iLocation));
    std::vector<std::uint8_t> vPixels(std::size_t(xCGlTestContext::c_iWidth * xCGlTestContext::c_iHeight * 4));
    glReadPixels(0, 0, xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight, GL_RGBA, GL_UNSIGNED_BYTE, vPixels.data());
    return vPixels;
}

unsigned CoveredPixels(std::vector<std::uint8_t> const& pixels)
{
    unsigned uCovered = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        uCovered += (pixels[i] | pixels[i + 1] | pixels[i + 2] | pixels[i + 3]) != 0;
    return uCovered;
}

class xDemoSkinningShadersGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!xCGlTestContext::Get())
            GTEST_SKIP() << "no EGL context on this machine";
    }
};
} // namespace

// Each skinning shader beside its still form, with the probe of what it
// outputs: the same bytes for a mesh without skin weights.
TEST_F(xDemoSkinningShadersGlTest, ZeroWeightsDrawAsTheStillShaderDraws)
{
    struct xSCase
    {
        char const* m_szName;
        char const* m_szStill;
        char const* m_szSkinning;
        char const* m_szProbe;
    };
    for (xSCase const& rCase :
         {xSCase{"lit", xDemoData::c_szDefaultVertexShader, xDemoData::c_szSkinnedVertexShader, c_szLitProbePixel},
          xSCase{"shadow", c_szStillShadowVertex, xDemoData::c_szShadowVertexShader, c_szDepthProbePixel}})
    {
        GLuint const uStill = Link(rCase.m_szStill, rCase.m_szProbe);
        GLuint const uSkinning = Link(rCase.m_szSkinning, rCase.m_szProbe);
        std::vector<std::uint8_t> const vStill = Draw(uStill);
        EXPECT_GT(CoveredPixels(vStill), 50u) << rCase.m_szName;
        EXPECT_TRUE(Draw(uSkinning) == vStill) << rCase.m_szName;
        // A weight on bone 0 moves the triangles: the frame is another.
        GLfloat const afOnBone[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        EXPECT_FALSE(Draw(uSkinning, afOnBone) == vStill) << rCase.m_szName;
        glDeleteProgram(uStill);
        glDeleteProgram(uSkinning);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
