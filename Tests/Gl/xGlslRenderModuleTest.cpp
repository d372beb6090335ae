// The GLSL render module's settings: read at initialisation and on every
// change of the engine settings, absent keys keeping what the module had.
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

namespace
{
class xGlslRenderModuleTest : public xCTestFolder
{
protected:
    void Open(std::string const& text)
    {
        m_oFile.Close();
        MakeFile("EngineSettings.ini", "[Render]\n" + text);
        ASSERT_TRUE(m_oFile.Open(xCTStr<char>(Path("EngineSettings.ini").c_str())));
    }

    xCGlRecorder m_oRecorder;
    xCConfigFile m_oFile;
    xIEngineModule::xCConfigSignal m_oSignal;
};
} // namespace

TEST_F(xGlslRenderModuleTest, SettingsAreReadWhenGivenAndKeptWhenAbsent)
{
    xCGlslRenderModule oModule;
    EXPECT_EQ(oModule.GetQueryMaxWait(), 10000u);
    EXPECT_EQ(oModule.GetTextureUnit(0), -1);
    EXPECT_EQ(oModule.GetTextureUnit(xCGlslRenderModule::c_uTextureUnitTableSize - 1), -1);
    // Past the table there is no unit (and no read beyond it).
    EXPECT_EQ(oModule.GetTextureUnit(xCGlslRenderModule::c_uTextureUnitTableSize), -1);
    EXPECT_EQ(oModule.GetTextureUnit(~0u), -1);

    Open("QueryMaxWaitMicroSec=250\nEnableGpuTiming=1\nUseLocalBinaryCache=1\n");
    oModule.PreInitialize(m_oFile, m_oSignal);
    oModule.InitializeModule();
    oModule.ConfigFileModified();
    EXPECT_EQ(oModule.GetQueryMaxWait(), 250u);
    EXPECT_TRUE(oModule.IsGpuTimingEnabled());
    EXPECT_TRUE(oModule.IsBinaryCacheEnabled());
    EXPECT_EQ(oModule.GetBoundProgram(), 0u);

    // A change that drops or spoils the keys keeps the values.
    Open("QueryMaxWaitMicroSec=soon\n");
    m_oSignal.Notify(m_oFile);
    EXPECT_EQ(oModule.GetQueryMaxWait(), 250u);
    EXPECT_TRUE(oModule.IsGpuTimingEnabled());
    Open("EnableGpuTiming=0\n");
    m_oSignal.Notify(m_oFile);
    EXPECT_FALSE(oModule.IsGpuTimingEnabled());
    // The cache setting is read at initialisation only.
    EXPECT_TRUE(oModule.IsBinaryCacheEnabled());
}

// A shader that does not compile has its log; one that compiles and a program
// never linked have none.
TEST(xGlslLogTest, LogsAreCopiedOnlyWhenTheDriverWroteOne)
{
    if (!xCGlTestContext::Get())
        GTEST_SKIP() << "no EGL context on this machine";
    xCTString<char> sLog("stale"_xs);
    GLuint const uBad = xGl::CreateShader(GL_FRAGMENT_SHADER);
    GLchar const* const pszBad = "void main() { not_a_thing = 1.0; }\n";
    xGl::ShaderSource(uBad, 1, &pszBad, nullptr);
    xGl::CompileShader(uBad);
    xGetShaderLog(uBad, sLog);
    EXPECT_FALSE(sLog.IsEmpty());
    EXPECT_LE(sLog.GetLength(), 2048u);
    xGl::DeleteShader(uBad);

    GLuint const uGood = xGl::CreateShader(GL_FRAGMENT_SHADER);
    GLchar const* const pszGood = "void main() { gl_FragColor = vec4(1.0); }\n";
    xGl::ShaderSource(uGood, 1, &pszGood, nullptr);
    xGl::CompileShader(uGood);
    xGetShaderLog(uGood, sLog);
    EXPECT_TRUE(sLog.IsEmpty()) << sLog.Sz();
    xGl::DeleteShader(uGood);

    GLuint const uProgram = xGl::CreateProgram();
    sLog.Assign("stale"_xs);
    xGetProgramLog(uProgram, sLog);
    EXPECT_TRUE(sLog.IsEmpty()) << sLog.Sz();
    xGl::DeleteProgram(uProgram);
}
