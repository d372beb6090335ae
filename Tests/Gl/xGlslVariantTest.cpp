// Shader variants of the GLSL module on the recording GL table: where their
// sources come from, the define lines, the uniforms read back, and how
// parameters find their locations and texture units while a variant is bound.
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Gl/xGlProgramShares.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Gl/xGlslShaderInfo.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using xR = xCGlRecorder;
using xCCalls = std::vector<std::string>;

class xGlslVariantTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        m_sOldRoot = g_sArchiveManagerResourceRootDirectory;
        g_sArchiveManagerResourceRootDirectory = xCTStr<char>(Path("").c_str());
        std::filesystem::create_directories(Path("@shaders"));
        MakeFile("@shaders/_default_vx.gl.vx", "void main() { gl_Position = vec4(0.25); }\n");
        MakeFile("quad.gl.px", "void main() { gl_FragColor = vec4(1.0); }\n");
        m_sEntryPath = Path("quad.px.xt");
        m_pEntry = new xCArchiveEntry(nullptr, xCTStr<char>(m_sEntryPath.c_str()), "quad.px.xt"_xs);
        m_oShader.SetArchiveEntry(m_pEntry);
        m_oVariant.SetShader(&m_oShader);
    }
    void TearDown() override
    {
        m_oModule.UninstallShaderVariant(m_oVariant);
        m_oShader.SetArchiveEntry(nullptr);
        delete m_pEntry;
        g_sArchiveManagerResourceRootDirectory = m_sOldRoot;
        xCTestFolder::TearDown();
    }

    xCGlRecorder m_oRecorder;
    xCGlslRenderModule m_oModule;
    xCShader m_oShader;
    xCShaderVariant m_oVariant;
    xCArchiveEntry* m_pEntry = nullptr;
    std::string m_sEntryPath;
    xCTString<char> m_sOldRoot;
    xCRenderEffectApplyHint m_oHint;
};

} // namespace

// No ".gl.vx" of its own: the engine's default vertex shader, with the
// shared defines after the variant's.
TEST_F(xGlslVariantTest, RawShaderWithoutVertexSourceUsesTheDefault)
{
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_EQ(m_oRecorder.Count("glCompileShader"), 2u);
    EXPECT_EQ(m_oRecorder.Count("glLinkProgram"), 1u);
    // The binary cache is off: no program is made retrievable.
    EXPECT_EQ(m_oRecorder.Count("glProgramParameteri"), 0u);
    xGlslShaderInfo const* const pInfo = xCGlslRenderModule::GetShaderInfo(m_oVariant);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_NE(pInfo->m_u32Program, 0u);
    std::string const& sLast = m_oRecorder.GetLastShaderSource();
    EXPECT_EQ(sLast.rfind(xCGlslRenderModule::c_szPrecisionHeader, 0), 0u);
    EXPECT_NE(sLast.find("#define X_GLSL 1\n#define X_GLES 1\n"), std::string::npos);
    EXPECT_NE(sLast.find("gl_FragColor"), std::string::npos);

}

TEST_F(xGlslVariantTest, VertexSourceChoice)
{
    struct xSCase
    {
        bool m_bOwn;
        char const* m_szMark;
    };
    for (xSCase const& rCase : {xSCase{false, "vec4(0.25)"}, xSCase{true, "vec4(0.75)"}})
    {
        if (rCase.m_bOwn)
            MakeFile("quad.gl.vx", "void main() { gl_Position = vec4(0.75); }\n");
        // Fail the fragment compilation so that the vertex source is the last one.
        m_oRecorder.m_iCompileStatus = GL_TRUE;
        m_oModule.UninstallShaderVariant(m_oVariant);
        xCGlRecorder oRecorder;
        oRecorder.m_iCompileStatus = GL_FALSE;
        EXPECT_FALSE(m_oModule.InstallShaderVariant(m_oVariant));
        EXPECT_NE(oRecorder.GetLastShaderSource().find(rCase.m_szMark), std::string::npos) << rCase.m_szMark;
        // A failed vertex compilation deletes its shader and stops.
        EXPECT_EQ(oRecorder.Count("glCreateShader"), 1u);
        EXPECT_EQ(oRecorder.Count("glDeleteShader"), 1u);
    }
}

// "-DNAME" gives "#define NAME" with no value; "=" becomes a space.
TEST_F(xGlslVariantTest, DefineLines)
{
    xCShaderCompileParamOut oDefines;
    oDefines.Add("-DFLAG");
    oDefines.Add("-DQUALITY=2");
    ASSERT_TRUE(m_oModule.EdTryCompileShader(xCTStr<char>(Path("quad.gl.px").c_str()), oDefines,
                                             xCTBuffer<xCTStr<char> const>(), false));
    EXPECT_NE(m_oRecorder.GetLastShaderSource().find("#define FLAG\n#define QUALITY 2\n"), std::string::npos);
    EXPECT_EQ(m_oRecorder.Count("glDeleteShader"), 1u);
    // A missing file fails with no GL compilation.
    m_oRecorder.Clear();
    EXPECT_FALSE(m_oModule.EdTryCompileShader(xCTStr<char>(Path("none.gl.px").c_str()), oDefines,
                                              xCTBuffer<xCTStr<char> const>(), true));
    EXPECT_EQ(m_oRecorder.Count("glCompileShader"), 0u);
}

// GL names an array uniform "name[0]": the parameter drops the suffix and
// keeps the size.
TEST_F(xGlslVariantTest, UniformsAreReadBackByKind)
{
    m_oRecorder.m_vUniforms = {{"lights[0]", GL_FLOAT_VEC4, 4, 3},
                               {"u_color", GL_FLOAT_VEC4, 1, 5},
                               {"u_tex", GL_SAMPLER_2D, 1, 7},
                               {"u_cubes[0]", GL_SAMPLER_CUBE, 2, 9}};
    m_oRecorder.m_mAttribLocations = {{"position", 0}, {"inUVs", 2}};
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    xCShaderParamSet const& rUniforms = m_oVariant.UiGetParams();
    xIShaderParam const* const pLights = rUniforms._FindParam(xCGfxId("lights"));
    ASSERT_NE(pLights, nullptr);
    EXPECT_EQ(pLights->GetClassId(), xCVec4ArrayShaderParam::c_u32MetaClassId);
    EXPECT_EQ(static_cast<xCVec4ArrayShaderParam const*>(pLights)->GetSize(), 4u);
    EXPECT_EQ(pLights->GetBackEndCache()[0], 4u);
    ASSERT_NE(rUniforms._FindParam(xCGfxId("u_tex")), nullptr);
    EXPECT_EQ(rUniforms._FindParam(xCGfxId("u_tex"))->GetClassId(), xCTextureShaderParam::c_u32MetaClassId);
    // Arrays of cube maps have no parameter kind and are left out.
    EXPECT_EQ(rUniforms._FindParam(xCGfxId("u_cubes")), nullptr);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glGetUniformLocation", 3u, "lights")));
    xGlslShaderInfo const* const pInfo = xCGlslRenderModule::GetShaderInfo(m_oVariant);
    EXPECT_EQ(pInfo->m_ai32AttribLocations[0], 0);
    EXPECT_EQ(pInfo->m_ai32AttribLocations[1], -1);
    EXPECT_EQ(pInfo->m_ai32AttribLocations[2], 2);
}

TEST_F(xGlslVariantTest, LinkFailureLeavesNoRecord)
{
    m_oRecorder.m_iLinkStatus = GL_FALSE;
    EXPECT_FALSE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_EQ(xCGlslRenderModule::GetShaderInfo(m_oVariant), nullptr);
    EXPECT_EQ(m_oRecorder.Count("glDeleteShader"), 2u);
    EXPECT_EQ(m_oRecorder.Count("glDeleteProgram"), 1u);
    // Nothing bound: parameters find no uniforms and unbinding issues nothing.
    m_oModule.BindShaderVariant(m_oVariant);
    EXPECT_EQ(m_oModule.GetBoundProgram(), 0u);
    m_oRecorder.Clear();
    m_oModule.UnBindShaderVariant(m_oVariant);
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
}

// A linked program keeps no shader object: both go right after the link, and
// the uninstall deletes the program alone.
TEST_F(xGlslVariantTest, ALinkedProgramKeepsNoShaderObject)
{
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_EQ(m_oRecorder.Count("glDeleteShader"), 2u);
    xGlslShaderInfo const* const pInfo = xCGlslRenderModule::GetShaderInfo(m_oVariant);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->m_u32VertexShader, 0u);
    EXPECT_EQ(pInfo->m_u32PixelShader, 0u);
    m_oRecorder.Clear();
    m_oModule.UninstallShaderVariant(m_oVariant);
    EXPECT_EQ(m_oRecorder.Count("glDeleteProgram"), 1u);
    EXPECT_EQ(m_oRecorder.Count("glDeleteShader"), 0u);
}

// Once a program is linked, well or not, the compiler is released before
// anything else: the driver may free what it keeps between compiles before
// the program's first draws allocate theirs.
TEST_F(xGlslVariantTest, EachLinkIsFollowedByTheCompilersRelease)
{
    for (GLint const iLinked : {GL_TRUE, GL_FALSE})
    {
        m_oModule.UninstallShaderVariant(m_oVariant);
        xCGlRecorder oRecorder;
        oRecorder.m_iLinkStatus = iLinked;
        EXPECT_EQ(m_oModule.InstallShaderVariant(m_oVariant), iLinked == GL_TRUE);
        EXPECT_EQ(oRecorder.CallAfter("glLinkProgram"), xR::Call("glReleaseShaderCompiler")) << iLinked;
        EXPECT_EQ(oRecorder.Count("glReleaseShaderCompiler"), 1u) << iLinked;
    }
}

TEST_F(xGlslVariantTest, LocationsAreLookedUpOncePerBinding)
{
    m_oRecorder.m_vUniforms = {{"u_color", GL_FLOAT_VEC4, 1, 5}};
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    xCShaderParamSet oSet;
    oSet.AddParamVec4(xCGfxId("u_color"))->SetValue(xCVec4(1, 0, 0, 1));
    oSet.AddParamFloat(xCGfxId("u_absent"));
    m_oModule.BindShaderVariant(m_oVariant);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oSet, m_oHint);
    // The second application uses the cached words: with the variant's
    // uniforms gone it still finds location 5 and still skips the absent one.
    m_oVariant.GrabUniforms().Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oSet, m_oHint);
    std::string const sUniform = xR::Call("glUniform4fv", 5, 1, xR::c_pAny);
    EXPECT_EQ(m_oRecorder.GetCalls(), (xCCalls{sUniform, sUniform}));
}

// A program name that GL gives again after an uninstall is a new program:
// the parameters look their locations up again.
TEST_F(xGlslVariantTest, ReusedProgramNamesDoNotReuseLocations)
{
    m_oRecorder.m_vUniforms = {{"u_color", GL_FLOAT_VEC4, 1, 5}};
    GLuint const uFirstName = m_oRecorder.m_uNextName;
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    xCShaderParamSet oSet;
    oSet.AddParamVec4(xCGfxId("u_color"));
    m_oModule.BindShaderVariant(m_oVariant);
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oSet, m_oHint);
    m_oModule.UnBindShaderVariant(m_oVariant);
    m_oModule.UninstallShaderVariant(m_oVariant);

    m_oRecorder.m_uNextName = uFirstName;
    m_oRecorder.m_vUniforms = {{"u_color", GL_FLOAT_VEC4, 1, 8}};
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    m_oModule.BindShaderVariant(m_oVariant);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oSet, m_oHint);
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{xR::Call("glUniform4fv", 8, 1, xR::c_pAny)});
}

// A disabled parameter gets no uniform call and no look-up; enabled again, it is applied.
TEST_F(xGlslVariantTest, DisabledParametersAreSkipped)
{
    m_oRecorder.m_vUniforms = {{"u_color", GL_FLOAT_VEC4, 1, 8}, {"u_scale", GL_FLOAT, 1, 9}};
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    xCShaderParamSet oSet;
    xIShaderParam* const pColor = oSet.AddParamVec4(xCGfxId("u_color"));
    oSet.AddParamFloat(xCGfxId("u_scale"));
    pColor->SetEnabled(false);
    m_oModule.BindShaderVariant(m_oVariant);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oSet, m_oHint);
    EXPECT_EQ(m_oRecorder.Count("glUniform4fv"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glUniform1f"), 1u);
    EXPECT_EQ(pColor->GetBackEndCache()[0], 0u) << "no look-up while disabled";
    pColor->SetEnabled(true);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oSet, m_oHint);
    EXPECT_EQ(m_oRecorder.Count("glUniform4fv"), 1u);
}

// Texture units: one per location while bound, from 0 again after an unbind;
// a location past the table takes a fresh unit each time.
TEST_F(xGlslVariantTest, TextureUnits)
{
    m_oRecorder.m_vUniforms = {{"u_a", GL_SAMPLER_2D, 1, 4}, {"u_b", GL_SAMPLER_2D, 1, 6}, {"u_far", GL_SAMPLER_2D, 1, 3000}};
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    xCShaderParamSet oMaterial;
    oMaterial.AddParamTexture(xCGfxId("u_a"));
    xCShaderParamSet oGlobal;
    oGlobal.AddParamTexture(xCGfxId("u_b"));
    oGlobal.AddParamTexture(xCGfxId("u_a"));
    xCShaderParamSet oFar;
    oFar.AddParamTexture(xCGfxId("u_far"));
    m_oModule.BindShaderVariant(m_oVariant);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oMaterial, m_oHint);
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oGlobal, m_oHint);
    EXPECT_EQ(m_oRecorder.Filter({"glActiveTexture", "glUniform1i"}),
              (xCCalls{xR::Call("glActiveTexture", GL_TEXTURE0), xR::Call("glUniform1i", 4, 0),
                       xR::Call("glActiveTexture", GL_TEXTURE1), xR::Call("glUniform1i", 6, 1),
                       xR::Call("glActiveTexture", GL_TEXTURE0), xR::Call("glUniform1i", 4, 0)}));
    EXPECT_EQ(m_oModule.GetTextureUnit(4), 0);
    EXPECT_EQ(m_oModule.GetTextureUnit(6), 1);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oFar, m_oHint);
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oFar, m_oHint);
    EXPECT_EQ(m_oRecorder.Filter({"glUniform1i"}),
              (xCCalls{xR::Call("glUniform1i", 3000, 2), xR::Call("glUniform1i", 3000, 3)}));

    m_oRecorder.Clear();
    m_oModule.UnBindShaderVariant(m_oVariant);
    EXPECT_EQ(m_oRecorder.Count("glActiveTexture"), 4u);
    EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glUseProgram", 0u)));
    EXPECT_EQ(m_oModule.GetTextureUnit(4), -1);
    m_oModule.BindShaderVariant(m_oVariant);
    m_oRecorder.Clear();
    m_oModule.ApplyParamsToShaderVariant(m_oVariant, oGlobal, m_oHint);
    EXPECT_EQ(m_oRecorder.Filter({"glUniform1i"}), (xCCalls{xR::Call("glUniform1i", 6, 0), xR::Call("glUniform1i", 4, 1)}));
}

// Uninstalling while the context is lost deletes no GL object.
TEST_F(xGlslVariantTest, ContextLostUninstallDeletesNothing)
{
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    m_oVariant.SetUninstalledByContextLoss(true);
    m_oRecorder.Clear();
    m_oModule.UninstallShaderVariant(m_oVariant);
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{});
    EXPECT_EQ(xCGlslRenderModule::GetShaderInfo(m_oVariant), nullptr);
    m_oVariant.SetUninstalledByContextLoss(false);
}

// Cooked sources: per-variant files get the variant's defines only, shared
// files the shared defines too; without either the install fails.
TEST_F(xGlslVariantTest, CookedSources)
{
    xCRenderSettings& rSettings = xCRenderSettings::Grab();
    bool const bWasCooked = rSettings.m_bCookedVariantsEnabled;
    rSettings.m_bCookedVariantsEnabled = true;
    std::filesystem::create_directories(Path("_Cooking/@shaders"));
    m_oShader.SetArchiveEntry(nullptr);
    // The stream identifier names the cooked files; without an entry it is the dynamic one.
    xCArchiveEntry oEntry(nullptr, xCTStr<char>(m_sEntryPath.c_str()), "cooked.px.xt"_xs);
    m_oShader.SetArchiveEntry(&oEntry);
    EXPECT_FALSE(m_oModule.InstallShaderVariant(m_oVariant));

    MakeFile("_Cooking/@shaders/cooked.px.xt.Shader.gles", "void main() { gl_FragColor = vec4(0.5); }\n");
    MakeFile("_Cooking/@shaders/cooked.vx.xt.Shader.gles", "void main() { gl_Position = vec4(0.5); }\n");
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_NE(m_oRecorder.GetLastShaderSource().find("#define X_GLES 1"), std::string::npos);
    m_oModule.UninstallShaderVariant(m_oVariant);

    std::string const sKey = std::to_string(m_oVariant.GetKey().GetProgramUid());
    MakeFile("_Cooking/@shaders/cooked.px~UID" + sKey + ".ShaderVariant.gles", "void main() { gl_FragColor = vec4(0.25); }\n");
    MakeFile("_Cooking/@shaders/cooked.vx~UID" + sKey + ".ShaderVariant.gles", "void main() { gl_Position = vec4(0.25); }\n");
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_NE(m_oRecorder.GetLastShaderSource().find("vec4(0.25)"), std::string::npos);
    EXPECT_EQ(m_oRecorder.GetLastShaderSource().find("X_GLES"), std::string::npos);
    m_oModule.UninstallShaderVariant(m_oVariant);
    m_oShader.SetArchiveEntry(m_pEntry);
    rSettings.m_bCookedVariantsEnabled = bWasCooked;
}

// Variants whose texts compile alike share one linked program, which goes
// with the last of them; a define the texts use keeps programs apart, and a
// context loss lets none be handed out again nor deleted.
TEST_F(xGlslVariantTest, VariantsThatCompileAlikeShareOneProgram)
{
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    xUInt32 const u32Program = xCGlslRenderModule::GetShaderInfo(m_oVariant)->m_u32Program;
    // Another shadow quality: a define neither text names.
    xCShaderCompileParam oOther = xCShaderCompileParam::Default;
    oOther.SetShadowQuality(2);
    xCShaderVariant oSame;
    oSame.SetShader(&m_oShader);
    oSame.SetKey(oOther);
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallShaderVariant(oSame));
    EXPECT_EQ(m_oRecorder.Count("glCompileShader"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glLinkProgram"), 0u);
    EXPECT_EQ(xCGlslRenderModule::GetShaderInfo(oSame)->m_u32Program, u32Program);
    EXPECT_EQ(m_oModule.GetProgramShares().GetCount(), 1u);
    // The first goes: the program stays for the second, and goes with it.
    m_oRecorder.Clear();
    m_oModule.UninstallShaderVariant(m_oVariant);
    EXPECT_EQ(m_oRecorder.Count("glDeleteProgram"), 0u);
    m_oModule.UninstallShaderVariant(oSame);
    EXPECT_EQ(m_oRecorder.GetCalls(), xCCalls{xR::Call("glDeleteProgram", u32Program)});
    EXPECT_EQ(m_oModule.GetProgramShares().GetCount(), 0u);

    // A text that reads the quality: a program of its own per quality.
    MakeFile("quad.gl.px", "void main() { gl_FragColor = vec4(float(SH_SHADOWQUALITY)); }\n");
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    m_oRecorder.Clear();
    ASSERT_TRUE(m_oModule.InstallShaderVariant(oSame));
    EXPECT_EQ(m_oRecorder.Count("glLinkProgram"), 1u);
    EXPECT_NE(xCGlslRenderModule::GetShaderInfo(oSame)->m_u32Program,
              xCGlslRenderModule::GetShaderInfo(m_oVariant)->m_u32Program);
    m_oModule.UninstallShaderVariant(oSame);

    // Lost with the context: released without GL calls, and linked anew.
    m_oModule.HardwareContextLost();
    m_oVariant.SetUninstalledByContextLoss(true);
    m_oRecorder.Clear();
    m_oModule.UninstallShaderVariant(m_oVariant);
    m_oVariant.SetUninstalledByContextLoss(false);
    EXPECT_EQ(m_oRecorder.Count("glDeleteProgram"), 0u);
    ASSERT_TRUE(m_oModule.InstallShaderVariant(m_oVariant));
    EXPECT_EQ(m_oRecorder.Count("glLinkProgram"), 1u);
}

// The key keeps, for each text, the defines it names as a whole word (or
// that a define's value names), and the text itself.
TEST(xGlProgramSharesTest, KeysKeepTheDefinesATextUses)
{
    struct xSCase
    {
        char const* m_szName;
        std::vector<char const*> m_vFirst, m_vSecond;
        char const* m_szPixel;
        bool m_bSame;
    };
    xSCase const aoCases[] = {
        {"an unused define", {"-DSH_LIGHTS=1"}, {"-DSH_LIGHTS=6"}, "gl_FragColor = vec4(1.0);", true},
        {"a used define", {"-DSH_LIGHT1=0"}, {"-DSH_LIGHT1=1"}, "float s = SPOT(SH_LIGHT1);", false},
        {"a longer name is another word", {"-DSH_LIGHT1=0"}, {"-DSH_LIGHT1=1"}, "float s = SH_LIGHT10;", true},
        {"a define without a value, used", {"-DSH_SKIN"}, {}, "#ifdef SH_SKIN\n#endif", false},
        {"a define named by another's value",
         {"-DMODE=LEVEL", "-DLEVEL=1"},
         {"-DMODE=LEVEL", "-DLEVEL=2"},
         "float m = float(MODE);",
         false},
    };
    for (xSCase const& rCase : aoCases)
    {
        std::vector<char const*> vFirst = rCase.m_vFirst, vSecond = rCase.m_vSecond;
        vFirst.push_back(nullptr);
        vSecond.push_back(nullptr);
        xCTStr<char> const sVertex("void main() { gl_Position = vec4(0.0); }");
        xCTStr<char> const sPixel(rCase.m_szPixel);
        EXPECT_EQ(xCGlProgramShares::BuildKey(vFirst.data(), sVertex, sPixel) ==
                      xCGlProgramShares::BuildKey(vSecond.data(), sVertex, sPixel),
                  rCase.m_bSame)
            << rCase.m_szName;
    }
    // The texts themselves tell keys apart, whichever stage they are in.
    char const* const apNone[] = {nullptr};
    EXPECT_NE(xCGlProgramShares::BuildKey(apNone, "ab"_xs, "c"_xs), xCGlProgramShares::BuildKey(apNone, "a"_xs, "bc"_xs));
}
