// The GL back end's costs: state calls per frame of a 200-draw scene with
// and without the state cache (counted on the recording GL table), and the
// install of 50 shader variants compiled from source or loaded from the
// program-binary cache (CPU time on Mesa; a phone's GPU is another matter).
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Platform/Android/xAndroid.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"

#include <android/native_activity.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The scene: 200 draws in the order the passes give them, opaque first, then
// transparent, then additive, with a scissored overlay every 50 draws.
std::vector<xCRenderStates> Scene()
{
    std::vector<xCRenderStates> vStates;
    for (unsigned i = 0; i < 200; ++i)
    {
        // A fresh object per draw, so a scissor set for one draw does not carry over to the next.
        xCRenderStates oStates;
        oStates.m_u32ZTestMode = xSZTestMode::eLessEqual;
        // Draws 0 to 119 are opaque and write depth; 120 to 169 blend by alpha and 170 to 199 add,
        // both without depth writes.
        oStates.m_bZWrite = i < 120;
        oStates.m_u32BlendMode = i < 120 ? xSBlendMode::eNone : (i < 170 ? xSBlendMode::eAlpha : xSBlendMode::eAdditive);
        // True for draws 49, 99, 149 and 199, so the scissor has to go on and off again within the
        // frame.
        if (i % 50 == 49)
        {
            oStates.m_u32ScissorWidth = 100;
            oStates.m_u32ScissorHeight = 50;
        }
        vStates.push_back(oStates);
    }
    return vStates;
}

// Every state of a draw set again, as a back end without a cache would.
void ApplyUncached(xCRenderStates const& states)
{
    // Mode 0 means no depth test, so no comparison function is set for it. With the test on, an
    // unscissored opaque draw costs 7 calls here and a blended one 8; a scissor adds one. The
    // scene's 200 draws thus come to 120 * 7 + 80 * 8 + 4 = 1,484 calls.
    if (states.m_u32ZTestMode == 0)
        xGl::Disable(GL_DEPTH_TEST);
    else
    {
        xGl::Enable(GL_DEPTH_TEST);
        xGl::DepthFunc(xCGlStates::DepthFunction(states.m_u32ZTestMode));
    }
    xGl::DepthMask(states.m_bZWrite ? GL_TRUE : GL_FALSE);
    if (states.IsScissorEnabled())
    {
        xGl::Enable(GL_SCISSOR_TEST);
        xGl::Scissor(states.m_i32ScissorX, states.m_i32ScissorY, GLsizei(states.m_u32ScissorWidth),
                     GLsizei(states.m_u32ScissorHeight));
    }
    else
        xGl::Disable(GL_SCISSOR_TEST);
    xGl::BlendEquation(xSBlendEquation::ToGl(xInt32(states.m_u32BlendEquation)));
    xGl::Disable(GL_POLYGON_OFFSET_FILL);
    switch (states.m_u32BlendMode)
    {
    case xSBlendMode::eAlpha:
        xGl::Enable(GL_BLEND);
        xGl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case xSBlendMode::eAdditive:
        xGl::Enable(GL_BLEND);
        xGl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    case xSBlendMode::eOneOne:
        xGl::Enable(GL_BLEND);
        xGl::BlendFunc(GL_ONE, GL_ONE);
        break;
    // Opaque draws land here, as does a mode without a case above. The blend function is left as
    // it was, since it has no effect while blending is off.
    default: xGl::Disable(GL_BLEND); break;
    }
}

void BM_GlStateCallsPerFrame(benchmark::State& state)
{
    bool const bCached = state.range(0) != 0;
    std::vector<xCRenderStates> const vScene = Scene();
    // Created before the states and the module, so that their GL calls go to the recording table;
    // no GL context is asked for in this benchmark.
    xCGlRecorder oRecorder;
    xCGlStates oStates;
    g_pCurrentGlStates = &oStates;
    xCGlslRenderModule oModule;
    oStates.ResetInternalStates();
    oStates.Init();
    std::size_t uCalls = 0;
    std::size_t uFrames = 0;
    for (auto _ : state)
    {
        // Drops the calls of the set-up and of the frame before, so that the size read below is
        // that of one frame. The state cache itself is not reset here: a cached frame starts from
        // what the last draw of the previous one left.
        oRecorder.Clear();
        for (xCRenderStates const& rStates : vScene)
            if (bCached)
                oModule.ApplyRenderStates(rStates);
            else
                ApplyUncached(rStates);
        uCalls += oRecorder.GetCalls().size();
        ++uFrames;
    }
    // An average over the frames, since the first one starts from the initial states and the later
    // ones from the end of a frame.
    state.counters["GlCallsPerFrame"] = double(uCalls) / double(uFrames);
    // oStates is a local, so the global pointer must leave it before the function returns.
    g_pCurrentGlStates = _GetFallbackGlStates();
}
BENCHMARK(BM_GlStateCallsPerFrame)->Arg(0)->Arg(1)->ArgNames({"cached"});

// 50 variants of one raw shader, one define apart, installed in one GL context.
class xCVariantScene
{
public:
    static constexpr unsigned c_uVariants = 50;

    explicit xCVariantScene(bool cache) : m_sRoot(MakeRoot())
    {
        WriteSources(0);
        // The cache switch reaches the module through this file, so it has to be written before
        // Open and Open has to come before PreInitialize.
        std::ofstream(m_sRoot + "EngineSettings.ini") << "[Render]\nUseLocalBinaryCache=" << (cache ? 1 : 0) << "\n";
        m_oSettings.Open(xCTStr<char>((m_sRoot + "EngineSettings.ini").c_str()));
        m_sData = m_sRoot + "data/";
        // The activity keeps a bare pointer into m_sData, which must therefore stay unchanged as
        // long as the activity is in use.
        m_oActivity.internalDataPath = m_sData.c_str();
        xAndroid::_SetActivity(&m_oActivity);
        m_oEntry = std::make_unique<xCArchiveEntry>(nullptr, xCTStr<char>((m_sRoot + "bench.px.xt").c_str()),
                                                    "bench.px.xt"_xs);
        m_oShader.SetArchiveEntry(m_oEntry.get());
        g_pCurrentGlStates = &m_oStates;
        m_oModule.PreInitialize(m_oSettings, m_oSignal);
        m_oModule.InitializeModule();
        for (unsigned i = 0; i < c_uVariants; ++i)
        {
            m_vpVariants.push_back(std::make_unique<xCShaderVariant>());
            m_vpVariants.back()->SetShader(&m_oShader);
            // The shift keeps the low bits at 0x30 and makes each first word different: variant 0
            // gets 0x30 and 0, variant 1 gets 0x1030 and 1, variant 49 gets 0x31030 and 1.
            m_vpVariants.back()->SetKey(xCShaderCompileParam(0x30u + (i << 12), i % 2));
        }
    }
    ~xCVariantScene()
    {
        UninstallAll();
        // m_oEntry is declared after m_oShader and so destroyed before it; the shader must let go
        // of the entry first. The activity and the GL states are members too, hence the two
        // globals reset below.
        m_oShader.SetArchiveEntry(nullptr);
        xAndroid::_SetActivity(nullptr);
        g_pCurrentGlStates = _GetFallbackGlStates();
        std::error_code oError;
        std::filesystem::remove_all(m_sRoot, oError);
    }
    // Sources that differ from round to round, so that Mesa's own shader
    // cache (on disk, keyed by the source) never makes a cold round warm.
    void WriteSources(unsigned round)
    {
        // Each stream is a temporary, closed at the end of its statement, so both files are
        // complete on disk when the method returns. X_ROUND is not used by the shader code; it
        // only changes the text.
        std::ofstream(m_sRoot + "bench.gl.vx") << "#define X_ROUND " << round
                                               << "\nattribute vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n";
        std::ofstream(m_sRoot + "bench.gl.px")
            << "#define X_ROUND " << round
            << "\nuniform vec4 u_color;\n#ifdef SH_FOG\nuniform vec4 f4FogColor;\n#endif\n"
               "void main()\n{\n    vec4 c = u_color;\n    for (int i = 0; i < 4; ++i)\n        c = c * 0.5 + vec4(0.1);\n"
               "#ifdef SH_FOG\n    c += f4FogColor;\n#endif\n    gl_FragColor = c;\n}\n";
    }
    bool InstallAll()
    {
        bool bOk = true;
        // The install stands left of the && so that the remaining variants are still installed
        // after one has failed; the result is true only if all succeeded.
        for (auto& pVariant : m_vpVariants)
            bOk = m_oModule.InstallShaderVariant(*pVariant) && bOk;
        return bOk;
    }
    void UninstallAll()
    {
        // Also called on variants that are not installed: before the first install of a cold run,
        // and by the destructor after a round has already uninstalled them.
        for (auto& pVariant : m_vpVariants)
            m_oModule.UninstallShaderVariant(*pVariant);
    }

private:
    static std::string MakeRoot()
    {
        std::string sTemplate = "/tmp/xbench_XXXXXX";
        return mkdtemp(sTemplate.data()) ? sTemplate + "/" : std::string("/tmp/");
    }

    std::string m_sRoot;
    std::string m_sData;
    ANativeActivity m_oActivity{};
    xCConfigFile m_oSettings;
    xIEngineModule::xCConfigSignal m_oSignal;
    xCGlStates m_oStates;
    xCGlslRenderModule m_oModule;
    xCShader m_oShader;
    std::unique_ptr<xCArchiveEntry> m_oEntry;
    // Declared last and so destroyed first, while the shader the variants point to still exists.
    std::vector<std::unique_ptr<xCShaderVariant>> m_vpVariants;
};

void BM_GlInstall50Variants(benchmark::State& state)
{
    bool const bWarm = state.range(0) != 0;
    if (!xCGlTestContext::Get())
    {
        state.SkipWithError("no EGL context");
        return;
    }
    xStartReflectionForTests();
    xCVariantScene oScene(bWarm);
    // The warm run installs once untimed, with the cache switched on, so that the timed rounds
    // find the binaries of these same sources. The cold run has the cache off and skips this.
    if (bWarm && !oScene.InstallAll())
    {
        state.SkipWithError("variants do not compile");
        return;
    }
    oScene.UninstallAll();
    // Passed on to Mesa, counted: how many shaders each round compiles.
    xCGlRecorder oRecorder(true);
    unsigned uRound = 0;
    for (auto _ : state)
    {
        if (!oScene.InstallAll())
        {
            state.SkipWithError("install failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        state.PauseTiming();
        oScene.UninstallAll();
        // Overwritten in each round, so the counter reported is that of the last one. It is read
        // before Clear empties the recorder, and the pause keeps this work and the uninstall out
        // of the time.
        state.counters["CompilesPerRound"] = double(oRecorder.Count("glCompileShader"));
        oRecorder.Clear();
        // Only cold rounds get new sources; a warm round needs the unchanged text that was cached.
        if (!bWarm)
            oScene.WriteSources(++uRound);
        state.ResumeTiming();
    }
}
// Process CPU time also takes in what other threads of the process spend, such as those a driver
// may compile on.
BENCHMARK(BM_GlInstall50Variants)->Arg(0)->Arg(1)->ArgNames({"warm"})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
} // namespace
