// The game object: its render pipeline by edition and graphics processor,
// the post-effect switches, the menus' frame count, the sound listener, the
// text languages and the pad messages.
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xNullAudioModule.h"
#include "Common/Engine/xEngine.h"
#include "Common/Input/xInputPadDriver.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParam.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Game/Framework/xGameFlagsMgr.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmInputs.h"
#include "Game/App/xKmGame.h"
#include "Game/Menus/xKmOkMessageGs.h"
#include "Game/Render/xKmRenderLayers.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A render module that reports the renderer name a test gives.
class xCNamedRenderModule : public xRenderTest::xCRecordingRenderModule
{
public:
    // The name is read from m_sName at the time of the call, so a test can assign a new name
    // between two builds. Left unset it is empty, the table case that has no shadow map rule and
    // keeps scale 1.
    xCTStr<char> GetRendererName() const override { return xCTStr<char>(m_sName.c_str()); }
    std::string m_sName;
};

// The edition string and the render settings are global to the process. SetUp saves both and
// TearDown writes them back, so a test may change them freely. Other globals, such as the flags
// manager or the command line, are not covered: a test that replaces one must put it back itself.
class xCKmGameTest : public ::testing::Test
{
protected:
    // Runs once, before the first fixture of the suite is built. The class lookup by id and
    // LayerText both read meta classes.
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        m_sSku = g_sKmSku;
        m_oSettings = xCRenderSettings::Grab();
        m_oView.SetSize(xCUInt2(1280, 720));
        // Build dereferences the view's pipeline after the set-up, so the view is given one before
        // any test runs.
        m_oView.SetRenderPipeline(new xCRenderPipeline());
        // The view is a member of the fixture and not a separate allocation. TearDown releases
        // this handle while the view is still alive.
        m_hView.Set(&m_oView);
    }
    void TearDown() override
    {
        m_hView.Release();
        g_sKmSku = m_sSku;
        xCRenderSettings::Grab() = m_oSettings;
    }
    // The pipeline of the edition, on a view of that height.
    xCRenderPipeline& Build(char const* sku, unsigned height = 720)
    {
        // Integer arithmetic at 16:9, truncated: 720 gives a width of 1280, 360 gives 640, and 320
        // gives 5120 / 9 = 568.
        m_oView.SetSize(xCUInt2(height * 16 / 9, height));
        // The edition must be set before the set-up, which picks its layers by it.
        g_sKmSku = xCTStr<char>(sku);
        m_oGame.SetupRenderPipeline(m_hView, xSGameRenderPipelineMode::eDefault);
        // Detect keeps the edition the test set: no package or switch names another.
        g_sKmSku = xCTStr<char>(sku);
        return *m_oView.GetRenderPipeline();
    }

    xCTString<char> m_sSku;
    xCRenderSettings m_oSettings;
    // gtest builds a new fixture for each test, so the switches, the blur slots and the pad
    // message start from their constructed values. The game is constructed before SetUp runs, so
    // the globals that SetUp saves are those left after its constructor. Static members, such as
    // the menus' frame count, carry over from test to test.
    xCKmGame m_oGame;
    xCGfxView m_oView;
    xCTResourcePtr<xCGfxView> m_hView;
};

// Writes a layer as "name:class" followed by " <n" for each input, n being the input's index in
// the pipeline's list. "BwPostFx:xCPostFxRenderLayer <1 <2" reads the layers at 1 and 2. Inputs
// keep the order of the layer's own dependency list, "-" stands for an empty name and "?" for a
// layer without a meta class.
std::string LayerText(xIRenderLayer const& layer, xCTVector<xIRenderLayer*> const& layers)
{
    std::string sText = layer.GetName().IsEmpty() ? std::string("-") : std::string(layer.GetName().Sz());
    sText += ":";
    sText += layer.GetMetaClass() ? layer.GetMetaClass()->GetName().Sz() : "?";
    // A layer of another kind has no inputs to list, and an input that is not in the pipeline's
    // list adds nothing to the text, so a wrong wiring shows up as a missing index.
    if (xCDependantRenderLayer const* const pDependant = dynamic_cast<xCDependantRenderLayer const*>(&layer))
        for (unsigned i = 0; i < pDependant->GetInputDependencyCount(); ++i)
            for (unsigned j = 0; j < layers.GetCount(); ++j)
                if (layers[j] == pDependant->GetInputDependency(i))
                    sText += " <" + std::to_string(j);
    return sText;
}

// A dynamic material with the black-and-white shader's parameters.
xCTResourcePtr<xCMaterial> BwMaterial()
{
    // The game writes the outline force and the bias by parameter id, so the parameters have to
    // exist first. A float added this way reads 0 until it is written, and the outline test relies
    // on that to tell that nothing was written.
    xCTResourcePtr<xCMaterial> hMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    hMaterial->GrabParams().AddParamFloat(g_idKmOutlinePresence);
    hMaterial->GrabParams().AddParamFloat(g_idKmBwBias);
    hMaterial->GrabParams().AddParamTexture(g_idKmMaskBlack);
    return hMaterial;
}

// An empty state that serves as root or fills the stack. Where the stack takes it, it must come
// from new, because the stack deletes what it pops; the cooked variants test passes a local one,
// which is only handed to the first hook.
class xCTestState : public xIGameState
{
};

// A silent module that keeps the listener it is given.
class xCListenerAudioModule : public xCNullAudioModule
{
public:
    void Set3dListenner(xCVec3 const& pos, xCVec3 const& at, xCVec3 const& up, xCVec3 const& velocity) override
    {
        // Calls xIAudioModule by name, past the direct base class, so that the values are kept for
        // GetListenerPos and GetListenerAt to return.
        xIAudioModule::Set3dListenner(pos, at, up, velocity);
    }
};

// Finds the parameter by the id built from its name. dynamic_cast turns a null pointer into null,
// so one check covers both a missing parameter and one that is not a float. Both return -1, a
// value no test expects, so a missing parameter cannot pass for a written one.
float MaterialFloat(xCMaterial const& material, char const* name)
{
    xIShaderParam const* const pParam = material.GetParams()._FindParam(xCGfxId::BuildId(xCTStr<char>(name)));
    xCFloatShaderParam const* const pFloat = dynamic_cast<xCFloatShaderParam const*>(pParam);
    return pFloat ? pFloat->GetValue() : -1.0f;
}
} // namespace

TEST_F(xCKmGameTest, ClassOfTheGame)
{
    xCMetaClass const* const pClass = static_cast<xCMetaClass const*>(g_oMetaClassLister.TryFindMetaClass(0x027C6A90u));
    ASSERT_NE(pClass, nullptr);
    EXPECT_STREQ(pClass->GetLabel().Sz(), "KM game");
    EXPECT_TRUE(pClass->HasItemFlags(xSMetaItemFlag::eSecond));
    EXPECT_NE(pClass->FindMember(0x04F4E93Bu, false), nullptr);
    EXPECT_STREQ(m_oGame.GetName(), "Kestrel Moor");
    // Construction names the physics flags.
    EXPECT_STREQ(g_oDefaultPhysicFlagsMgr.GetFlagLabel(1).Sz(), "Ground");
    EXPECT_STREQ(g_oDefaultPhysicFlagsMgr.GetFlagLabel(3).Sz(), "Wall");
}

TEST_F(xCKmGameTest, PipelineLayersByEdition)
{
    // Each list is in pipeline order, and the numbers after "<" are indexes into that same list.
    // The Steam list has the glow layer at index 2, reading the scene and the blit, so the layers
    // behind it sit one place further on: the no-effect layer reads 3 there and 2 on Android.
    struct xSCase
    {
        char const* m_szSku;
        std::vector<std::string> m_vLayers;
    } const aCases[] = {
        {"Android",
         {"scene:xCViewRenderLayer", "blit:xCKmOutlineBlitRenderLayer <0", "BwPostFx:xCPostFxRenderLayer <1",
          "nofx:xCViewRenderLayer <2", "FxAA:xCPostFxRenderLayer <3", "Lens render layer:xCLensRenderLayer <4"}},
        {"Steam",
         {"scene:xCViewRenderLayer", "blit:xCKmOutlineBlitRenderLayer <0", "ghost_glow:xCKmGlowRenderLayer <0 <1",
          "BwPostFx:xCPostFxRenderLayer <1 <2", "nofx:xCViewRenderLayer <3", "FxAA:xCPostFxRenderLayer <4",
          "Lens render layer:xCLensRenderLayer <5"}},
    };
    // Build is never handed the module. The set-up finds the one that is alive, as the graphics
    // processor test shows when a name set on the module changes the result. It must therefore be
    // declared before the first Build.
    xCNamedRenderModule oModule;
    for (xSCase const& rCase : aCases)
    {
        xCLogCapture oLog;
        xCRenderPipeline& rPipeline = Build(rCase.m_szSku);
        xCTVector<xIRenderLayer*> const& vLayers = rPipeline.GetLayers();
        // Fatal on a mismatch, since the loop below indexes the expected list with the pipeline's
        // count.
        ASSERT_EQ(vLayers.GetCount(), rCase.m_vLayers.size()) << rCase.m_szSku;
        for (unsigned i = 0; i < vLayers.GetCount(); ++i)
            EXPECT_EQ(LayerText(*vLayers[i], vLayers), rCase.m_vLayers[i]) << rCase.m_szSku;
        EXPECT_TRUE(vLayers[vLayers.GetCount() - 1]->IsOutput());
        EXPECT_EQ(m_oGame.GetSceneLayer(), rPipeline.FindLayerByName("scene"_xs));
        EXPECT_EQ(m_oGame.GetBwLayer(), rPipeline.FindLayerByName("BwPostFx"_xs));
        EXPECT_EQ(m_oGame.GetLensLayer(), vLayers[vLayers.GetCount() - 1]);
        // The flares test their occlusion against the scene's depth.
        ASSERT_NE(m_oGame.GetSceneLayer()->GetRenderTarget().Get(), nullptr);
        // The lens layer is given the scene's whole render target as its depth buffer, so the
        // targets are compared and not their depth textures. The null check before it matters: two
        // missing targets would also compare equal.
        EXPECT_EQ(m_oGame.GetLensLayer()->GetDepthBuffer().Get(), m_oGame.GetSceneLayer()->GetRenderTarget().Get());
        // Ghost glow draws in the no-effect layer when there is no glow layer.
        xCRenderPass* const pGhost = rPipeline.FindRenderPassByName("ghost_glow.Ghost"_xs);
        // Compared as std::string, because two char pointers would compare addresses and not text.
        bool const bTouch = std::string(rCase.m_szSku) == "Android";
        // Touch editions switch the shader variants of the scene and no-effect layers.
        EXPECT_EQ(m_oGame.GetSceneLayer()->GetUserData() != nullptr, bTouch) << rCase.m_szSku;
        EXPECT_EQ(m_oGame.GetNoFxLayer()->GetUserData() != nullptr, bTouch) << rCase.m_szSku;
        ASSERT_NE(pGhost, nullptr) << rCase.m_szSku;
        // The same lookup, "ghost_glow.Ghost", has to give a pass in both editions: on Android it
        // leads to the no-effect layer's transparent_post pass, on Steam to a pass of the glow
        // layer itself.
        if (bTouch)
            EXPECT_EQ(pGhost, m_oGame.GetNoFxLayer()->FindPassByName("transparent_post"_xs));
        else
        {
            EXPECT_EQ(pGhost->GetLayer(), rPipeline.FindLayerByName("ghost_glow"_xs));
            auto const* const pGlow = dynamic_cast<xCKmGlowRenderLayer const*>(pGhost->GetLayer());
            ASSERT_NE(pGlow, nullptr);
            ASSERT_NE(pGlow->m_pMainOpaquePass, nullptr);
            // The capital letter tells the layers apart: the scene's pass is "Opaque", the
            // no-effect layer's is "opaque". The glow layer must refer to the scene's.
            EXPECT_STREQ(pGlow->m_pMainOpaquePass->GetName().Sz(), "Opaque");
            // It draws from the set-up on, before the first frame gives the cameras again.
            EXPECT_NE(pGlow->GetCamera(), nullptr);
            EXPECT_EQ(pGlow->GetCamera(), m_oGame.GetSceneLayer()->GetCamera());
        }
    }
}

TEST_F(xCKmGameTest, PassesOfTheSceneAndNoEffectLayers)
{
    xCNamedRenderModule oModule;
    Build("Steam");
    std::vector<std::string> vScene, vNoFx;
    for (xCRenderPass const* pPass : m_oGame.GetSceneLayer()->GetPasses())
        vScene.push_back(pPass->GetName().Sz());
    for (xCRenderPass const* pPass : m_oGame.GetNoFxLayer()->GetPasses())
        vNoFx.push_back(pPass->GetName().Sz());
    // Comparing whole vectors checks the order and the count of the passes as well as their names.
    // The scene's passes start with a capital, those of the no-effect layer do not.
    EXPECT_EQ(vScene, (std::vector<std::string>{"OpaquePrepass", "Opaque", "Transparent_pre", "Transparent",
                                                "Transparent_post", "Additive"}));
    EXPECT_EQ(vNoFx, (std::vector<std::string>{"opaque", "transparent_pre", "transparent", "transparent_post",
                                               "additive", "additiveZ", "highlight"}));
    xCRenderStates const& rHighlight = m_oGame.GetNoFxLayer()->FindPassByName("highlight"_xs)->GetStates();
    EXPECT_EQ(rHighlight.m_u32ZTestMode, xSZTestMode::eLessEqual);
    // A negative factor pulls the drawn depth towards the viewer, so a highlight laid over
    // geometry that is already in the depth buffer still passes the less-or-equal test.
    EXPECT_FLOAT_EQ(rHighlight.m_fPolygonOffsetFactor, -5.0f);
    xCRenderStates const& rAdditiveZ = m_oGame.GetNoFxLayer()->FindPassByName("additiveZ"_xs)->GetStates();
    // A strict less test together with depth writes rejects a second surface at a depth already
    // written, so surfaces that coincide add their light once and not several times.
    EXPECT_EQ(rAdditiveZ.m_u32ZTestMode, xSZTestMode::eLess);
    EXPECT_TRUE(rAdditiveZ.m_bZWrite);
    EXPECT_TRUE(m_oGame.GetNoFxLayer()->ArePreventedShadows());
    // The no-effect layer draws into the black-and-white picture with the scene's depth.
    xCRenderTarget const* const pNoFx = m_oGame.GetNoFxLayer()->GetRenderTarget().Get();
    ASSERT_NE(pNoFx, nullptr);
    // Pointer equality shows that the attachments are shared, not copied: what the no-effect layer
    // draws lands directly in the black-and-white layer's colour, and is tested against the depth
    // the scene wrote.
    EXPECT_EQ(pNoFx->GetColor(0).Get(), m_oGame.GetBwLayer()->GetRenderTarget()->GetColor(0).Get());
    EXPECT_EQ(pNoFx->GetDepth().Get(), m_oGame.GetSceneLayer()->GetRenderTarget()->GetDepth().Get());
}

TEST_F(xCKmGameTest, GraphicsProcessorRules)
{
    struct xSCase
    {
        char const* m_szName;
        unsigned m_uHeight;
        // 0 means that no rule matches the name and the module's own size stays. The name holding
        // both "Mali-T880" and "Mali-G71" expects 512, the T880's size, not the 1024 that the
        // Mali-G72 row gets.
        unsigned m_uShadowMaps;
        // The scale depends on the height as well as on the name: the Mali-400 is halved at 720
        // but keeps 1 at 320 and 360.
        float m_fScale;
    } const aCases[] = {
        {"ARM Mali-400 MP", 720, 256, 0.5f},
        {"ARM Mali-400 MP", 320, 256, 1.0f},
        {"ARM Mali-400 MP", 360, 256, 1.0f},
        {"Adreno (TM) 540", 720, 1024, 1.0f},
        {"Adreno (TM) 430", 720, 0, 1.0f},
        {"NVIDIA Tegra X1", 720, 1024, 1.0f},
        {"NVIDIA Tegra 3", 720, 0, 1.0f},
        {"Mali-T880", 720, 512, 1.0f},
        {"Mali-T880 Mali-G71", 720, 512, 1.0f},
        {"Mali-G72", 720, 1024, 1.0f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 720, 0, 1.0f},
        {"", 720, 0, 1.0f},
    };
    xCNamedRenderModule oModule;
    for (xSCase const& rCase : aCases)
    {
        // The rules are checked twice for each row, first as a plain function of name and height,
        // then by their effect on the layers. A failure in the second part alone points at the
        // pipeline set-up and not at the rules.
        xSKmGpuRules const oRules = xKmComputeGpuRules(xCTStr<char>(rCase.m_szName), rCase.m_uHeight);
        EXPECT_EQ(oRules.m_uShadowMapSize, rCase.m_uShadowMaps) << rCase.m_szName << " " << rCase.m_uHeight;
        EXPECT_FLOAT_EQ(oRules.m_fScale, rCase.m_fScale) << rCase.m_szName << " " << rCase.m_uHeight;
        // Through the pipeline on an Android edition.
        oModule.m_sName = rCase.m_szName;
        // 77 occurs nowhere in the table, so finding it after Build proves that the size was left
        // alone. It is set again for each row because the module outlives the row and would keep
        // the size of the row before.
        oModule.SetDefaultShadowMapSize(77);
        Build("Android", rCase.m_uHeight);
        EXPECT_EQ(oModule.GetDefaultShadowMapSize(), rCase.m_uShadowMaps ? rCase.m_uShadowMaps : 77u) << rCase.m_szName;
        EXPECT_FLOAT_EQ(m_oGame.GetSceneLayer()->GetSizeRatio(), rCase.m_fScale) << rCase.m_szName;
        EXPECT_FLOAT_EQ(m_oGame.GetNoFxLayer()->GetSizeRatio(), rCase.m_fScale) << rCase.m_szName;
        // A ratio of 0 stands for a layer of a fixed size, so the final copy does not follow the
        // scale even when the scene is drawn at half size.
        EXPECT_FLOAT_EQ(m_oGame.GetFxaaLayer()->GetSizeRatio(), 0.0f);
    }
    // Other editions never read the name.
    oModule.m_sName = "Mali-400";
    oModule.SetDefaultShadowMapSize(77);
    Build("Steam");
    EXPECT_EQ(oModule.GetDefaultShadowMapSize(), 77u);
    EXPECT_FLOAT_EQ(m_oGame.GetSceneLayer()->GetSizeRatio(), 1.0f);
}

TEST_F(xCKmGameTest, EngineSettingsWithoutTheGamesSectionKeepShadowCullingAndLensOcclusion)
{
    xCNamedRenderModule oModule;
    // Both settings are turned off first, so finding them on afterwards shows that the set-up
    // wrote them. Without this the test would also pass on settings that were on from the start.
    xCRenderSettings::Grab().m_bShadowFaceCullDefault = false;
    xCRenderSettings::Grab().m_bLensOcclusion = false;
    Build("Steam");
    EXPECT_TRUE(xCRenderSettings::Get().m_bShadowFaceCullDefault);
    EXPECT_TRUE(xCRenderSettings::Get().m_bLensOcclusion);
}

TEST_F(xCKmGameTest, MenuInputFramesCountDown)
{
    // The count is static and shared by all games, so it is set to a known value first. At 0 the
    // decrement must return false and leave 0: the count is unsigned, and going below would wrap
    // to a huge number of disabled frames.
    xCKmGame::s_uMainMenuInputDisabledFramesCount = 0;
    EXPECT_FALSE(xCKmGame::DecrementInputDisabledFramesCount());
    EXPECT_EQ(xCKmGame::s_uMainMenuInputDisabledFramesCount, 0u);
    // With 2 added, the calls go 2 to 1 and 1 to 0, both returning true, and the third finds 0 and
    // returns false. The test so ends with the count at 0 and leaves no disabled frames to a later
    // one.
    xCKmGame::AddInputDisabledFramesCount(2);
    EXPECT_TRUE(xCKmGame::DecrementInputDisabledFramesCount());
    EXPECT_TRUE(xCKmGame::DecrementInputDisabledFramesCount());
    EXPECT_FALSE(xCKmGame::DecrementInputDisabledFramesCount());
}

TEST_F(xCKmGameTest, OutlineForceWaitsForThePostEffect)
{
    xCNamedRenderModule oModule;
    Build("Steam");
    xCPostFxRenderLayer* const pBw = m_oGame.GetBwLayer();
    ASSERT_NE(pBw, nullptr);
    xCTResourcePtr<xCMaterial> const hMaterial = BwMaterial();
    pBw->ReloadMaterial(hMaterial);
    // The switch is written directly and not through Ui_SetEnablePostFx, which would exchange the
    // layer's material. This way the layer still holds hMaterial, and the unchanged 0 in it shows
    // that the force was only remembered in m_fOutlineForce.
    m_oGame.m_bPostFxEnabled = false;
    m_oGame.SetPostFxOutlineForce(0.5f);
    EXPECT_FLOAT_EQ(m_oGame.m_fOutlineForce, 0.5f);
    EXPECT_FLOAT_EQ(MaterialFloat(*hMaterial, "u_outline_presence"), 0.0f);
    // Off, the layer takes the pass-through material.
    m_oGame.Ui_SetEnablePostFx(false);
    EXPECT_NE(pBw->GetMaterial().Get(), hMaterial.Get());
    EXPECT_EQ(pBw->GetMaterial().Get(), g_rrBwNoPostFxMaterial.Get());
    // The layer belongs to the fixture and outlives oModule, a local. Giving it an empty handle
    // keeps it from holding a material after the render module is gone.
    pBw->ReloadMaterial(xCTResourcePtr<xCMaterial>());
}

TEST_F(xCKmGameTest, EnablingThePostEffectGivesItsMaterialTheForceAndTheBias)
{
    xCNamedRenderModule oModule;
    Build("Steam");
    // The edition's material, as the global reference holds it once loaded.
    xCTResourcePtr<xCMaterial> const hMaterial = BwMaterial();
    // The global reference is initialised, then its handle is pointed at the test's material in
    // place of a loaded one. GetHandle returns a const reference, hence the cast.
    g_rrBwPostFxMaterial.Initialize();
    xCTResourcePtr<xIResource>& rHandle = const_cast<xCTResourcePtr<xIResource>&>(g_rrBwPostFxMaterial.GetHandle());
    rHandle.Set(hMaterial.Get());
    // Switched off first so that the force is set while the effect is off. Switching on must then
    // bring the remembered 0.5 into the material, along with the bias of 0.4. Once on, a new force
    // such as 0.25 goes into the material at once.
    m_oGame.Ui_SetEnablePostFx(false);
    m_oGame.SetPostFxOutlineForce(0.5f);
    m_oGame.Ui_SetEnablePostFx(true);
    EXPECT_EQ(m_oGame.GetBwLayer()->GetMaterial().Get(), hMaterial.Get());
    EXPECT_FLOAT_EQ(MaterialFloat(*hMaterial, "u_outline_presence"), 0.5f);
    EXPECT_FLOAT_EQ(MaterialFloat(*hMaterial, "u_bw_bias"), 0.4f);
    m_oGame.SetPostFxOutlineForce(0.25f);
    EXPECT_FLOAT_EQ(MaterialFloat(*hMaterial, "u_outline_presence"), 0.25f);
    // The global references outlive the test. The layer lets go of the material first, then the
    // injected handle is released and the pass-through material, taken while the effect was off,
    // is unloaded.
    m_oGame.GetBwLayer()->ReloadMaterial(xCTResourcePtr<xCMaterial>());
    rHandle.Release();
    g_rrBwNoPostFxMaterial.Unload();
}

TEST_F(xCKmGameTest, TheListenerLooksAlongTheCameraOrAlongZ)
{
    xCListenerAudioModule oAudio;
    // The stack deletes the states it pops.
    m_oGame.GetStateStack().Push(xSTime(), *new xCTestState());
    m_oGame.GrabCamera().SetPos(xCVec3(1.0f, 2.0f, 3.0f));
    // The target equals the position, so there is no direction to normalise. The listener must
    // then look along (0, 0, 1).
    m_oGame.GrabCamera().SetLookAt(xCVec3(1.0f, 2.0f, 3.0f), true);
    EXPECT_TRUE(m_oGame.PreUpdate(xSTime()));
    EXPECT_FLOAT_EQ(oAudio.GetListenerAt().m_fX, 0.0f);
    EXPECT_FLOAT_EQ(oAudio.GetListenerAt().m_fZ, 1.0f);
    EXPECT_FLOAT_EQ(oAudio.GetListenerPos().m_fY, 2.0f);
    // From (1, 2, 3) to (4, 2, 3) the difference is (3, 0, 0), and the listener gets X = 1: what
    // it receives is a unit direction, not the point looked at.
    m_oGame.GrabCamera().SetLookAt(xCVec3(4.0f, 2.0f, 3.0f), true);
    m_oGame.PreUpdate(xSTime());
    EXPECT_FLOAT_EQ(oAudio.GetListenerAt().m_fX, 1.0f);
    EXPECT_FLOAT_EQ(m_oGame.GrabCamera().GetFar(), 1000.0f);
    m_oGame.GetStateStack().PopAll();
}

TEST_F(xCKmGameTest, AllowPreloadOnlyWithoutTouch)
{
    // The switch is turned on for each of the four touch editions, so a false answer can only come
    // from the edition. On Steam the answer is the switch itself, tried both ways below.
    for (char const* szSku : {"Android", "AndroidChina", "Ios", "IosChina"})
    {
        g_sKmSku = xCTStr<char>(szSku);
        m_oGame.m_bAllowPreload = true;
        EXPECT_FALSE(m_oGame.GetAllowPreload()) << szSku;
    }
    g_sKmSku = "Steam"_xs;
    EXPECT_TRUE(m_oGame.GetAllowPreload());
    m_oGame.m_bAllowPreload = false;
    EXPECT_FALSE(m_oGame.GetAllowPreload());
}

namespace
{
class xCKmGameLangsTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        // The base class comes first, because m_sRoot is read below to redirect the resource root
        // into the test's folder. TearDown goes the other way round: the old root is back before
        // the base class finishes with the folder.
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        m_sSku = g_sKmSku;
        m_sOldRoot.Assign(g_sArchiveManagerResourceRootDirectory);
        g_sArchiveManagerResourceRootDirectory.Assign(xCTStr<char>(m_sRoot.c_str()));
    }
    void TearDown() override
    {
        g_sArchiveManagerResourceRootDirectory.Assign(m_sOldRoot);
        g_sKmSku = m_sSku;
        xCTestFolder::TearDown();
    }
    xCTString<char> m_sSku;
    xCTString<char> m_sOldRoot;
};
} // namespace

TEST_F(xCKmGameLangsTest, TheLanguageFileChoosesKindsAndAnEmptySectionTakesTheEditionsDefaults)
{
    struct xSCase
    {
        char const* m_szSku;
        // Null means that no such file exists, which gives both kinds the edition's defaults. In a
        // file, a language counts when its value is a number other than 0: FR=0 and DE=yes are
        // left out, ZH-T=2 is taken like RU=1.
        char const* m_szFile;
        std::vector<unsigned> m_vMenus;
        std::vector<unsigned> m_vSubtitles;
    } const aCases[] = {
        // Only the menus name English: subtitles in the touch edition's five.
        {"Android", "[MNU]\nEN=1\n", {0}, {0, 1, 4, 2, 3}},
        {"Steam", "[MNU]\nEN=1\nFR=0\nDE=yes\n[SUB]\nZH-T=2\nRU=1\n", {0}, {18, 21}},
        {"AndroidChina", nullptr, {0, 20, 21}, {0, 20, 21}},
        {"Steam", nullptr, {0, 1, 4, 2, 3, 10, 11, 23, 18, 20, 21}, {0, 1, 4, 2, 3, 10, 11, 23, 18, 20, 21}},
    };
    for (xSCase const& rCase : aCases)
    {
        // Removes the file of the row before, so that a row without a file really finds none.
        // Removing a file that is not there is no error.
        std::filesystem::remove(Path("KMoorLang.ini"));
        if (rCase.m_szFile)
            MakeFile("KMoorLang.ini", rCase.m_szFile);
        g_sKmSku = xCTStr<char>(rCase.m_szSku);
        xCTVector<xSLanguage::EType> vSubtitles, vMenus;
        // Subtitles come before menus in the arguments. Both have the same type, so the compiler
        // would not notice an exchange.
        xKmReadTextLangs(xCTStr<char>(Path("KMoorLang.ini").c_str()), vSubtitles, vMenus);
        std::vector<unsigned> vGotMenus, vGotSubtitles;
        for (xSLanguage::EType e : vMenus)
            vGotMenus.push_back(unsigned(e));
        for (xSLanguage::EType e : vSubtitles)
            vGotSubtitles.push_back(unsigned(e));
        std::string const sWhat = std::string(rCase.m_szSku) + " " + (rCase.m_szFile ? rCase.m_szFile : "-");
        EXPECT_EQ(vGotMenus, rCase.m_vMenus) << sWhat;
        EXPECT_EQ(vGotSubtitles, rCase.m_vSubtitles) << sWhat;
    }
    // The game declares the kinds and resets its options to their defaults.
    xCKmGame oGame;
    oGame.InitEngineDefaultLangs();
    EXPECT_TRUE(xLocal::IsKindExisting("MNU"_xs));
    EXPECT_TRUE(xLocal::IsKindExisting("SUB"_xs));
    EXPECT_FLOAT_EQ(oGame.GetOptions().m_fMasterVolume, 0.75f);
    // A game started again in the same process declares no second copy of a kind.
    unsigned const uKinds = xLocal::GetAllKindsCount();
    unsigned const uMenuLanguages = xLocal::GetKindAvailableLanguages("MNU"_xs).GetCount();
    xSLanguage::EType const eMenu = xLocal::GetKindCurrentLanguage("MNU"_xs);
    xCKmGame oAgain;
    oAgain.InitEngineDefaultLangs();
    EXPECT_EQ(xLocal::GetAllKindsCount(), uKinds);
    EXPECT_EQ(xLocal::GetKindAvailableLanguages("MNU"_xs).GetCount(), uMenuLanguages);
    EXPECT_EQ(xLocal::GetKindCurrentLanguage("MNU"_xs), eMenu);
}

namespace
{
// A pad without a device: reading it succeeds and leaves the state as it was. The tests need it
// for its name and its address in a pad change.
class xCTestPadDriver : public xIInputPadDriver
{
public:
    explicit xCTestPadDriver(char const* name) : xIInputPadDriver(0) { m_sName = xCTStr<char>(name); }
    bool UpdateState(xCInputPadState&) override { return true; }
};
} // namespace

TEST_F(xCKmGameTest, PadMessagesChooseTheirTextAndHowTheyClose)
{
    xCTestPadDriver oOld("Old pad"), oNew("New pad");
    // The first pointer is the pad that goes, the second the one that comes. A null first pointer
    // means a pad was found, a null second one that a pad was lost, and two pads mean an exchange.
    xSInputPadChange oChange{nullptr, &oNew};
    // Not enabled yet, or at time 0: nothing.
    m_oGame._InputPadChangeCb(oChange);
    EXPECT_TRUE(m_oGame.GetPadMessageText().IsEmpty());
    m_oGame.SetPadMessagesEnabled(true);
    m_oGame._InputPadChangeCb(oChange);
    EXPECT_EQ(m_oGame.GetPadMessageAutoCancel(), nullptr);

    xSTime oTime;
    oTime.m_fTotal = 1.0f;
    // GetStepTime returns a const reference to the game's own time. Writing through it gives a
    // total time of 1 without running a frame, and from then on a change is no longer ignored.
    const_cast<xSTime&>(m_oGame.GetStepTime()) = oTime;
    m_oGame._InputPadChangeCb(oChange);
    EXPECT_EQ(m_oGame.GetPadMessageAutoCancel(), &xCKmGame::_InputPadFoundAutoCancelCb);
    oChange = xSInputPadChange{&oOld, nullptr};
    m_oGame._InputPadChangeCb(oChange);
    EXPECT_EQ(m_oGame.GetPadMessageAutoCancel(), &xCKmGame::_InputPadDeletedAutoCancelCb);
    oChange = xSInputPadChange{&oOld, &oNew};
    m_oGame._InputPadChangeCb(oChange);
    EXPECT_EQ(m_oGame.GetPadMessageAutoCancel(), &xCKmGame::_InputPadChangeAutoCancelCb);
    // After an exchange the message does not close by itself.
    EXPECT_FALSE(xCKmGame::_InputPadChangeAutoCancelCb());
    // No pad on the host: a found message closes, a lost one stays.
    EXPECT_TRUE(xCKmGame::_InputPadFoundAutoCancelCb());
    EXPECT_FALSE(xCKmGame::_InputPadDeletedAutoCancelCb());
    // One message state serves every change, pushed once; it is forgotten when it leaves.
    xCKmOkMessageGs* const pMessage = m_oGame.GetPadMessageGs();
    ASSERT_NE(pMessage, nullptr);
    EXPECT_EQ(m_oGame.GetStateStack().GetTop(), pMessage);
    // Three changes were reported since the time was set, yet a single state is on the stack: the
    // later ones reuse it and do not push it again.
    EXPECT_EQ(m_oGame.GetStateStack().GetCount(), 1u);
    // Popping deletes the message state, so the game must drop its pointer with it. Otherwise the
    // next change would write into a deleted object.
    m_oGame.GetStateStack().Pop(oTime);
    EXPECT_EQ(m_oGame.GetPadMessageGs(), nullptr);
}

TEST_F(xCKmGameTest, TheHooksRegisterTheControlsFlagsAndPadCallbackForTheirSpan)
{
    g_sKmSku = "Steam"_xs;
    // Start installs the game's own flags manager as the single instance. Neither it nor the
    // tablet switch is restored by the fixture, so both are noted here and put back at the end.
    xCGameFlagsMgr* const pOldFlags = xCGameFlagsMgr::GetInstance();
    bool const bOldTablet = xKmGetTabletInputsActive();
    m_oGame.Start(xSTime());
    EXPECT_EQ(xCGameFlagsMgr::GetInstance(), &g_oKmGameFlagsMgr);
    for (xCInputKeyAction const& rAction : g_aKeyActions)
        EXPECT_TRUE(rAction.IsInModule()) << rAction.GetName().Sz();
    // The tests' root state is no game root state: no old film.
    EXPECT_FALSE(m_oGame.GetEnablePostFxOldFilm());
    EXPECT_TRUE(xLocal::IsKindExisting("MNU"_xs));

    // The root state is allocated because it ends up on the stack, which ExitGame must leave
    // empty.
    m_oGame.InitializeGame(xSTime(), *new xCTestState());
    EXPECT_FALSE(xKmGetTabletInputsActive());
    EXPECT_STREQ(g_oDetourFlagsMgr.GetFlagLabel(0).Sz(), "Walkable");
    EXPECT_STREQ(g_oDetourFlagsMgr.GetFlagLabel(3).Sz(), "Obstructed 3");
    EXPECT_TRUE(g_oDetourFlagsMgr.GetFlagVisible(2));
    EXPECT_FALSE(g_oDetourFlagsMgr.GetFlagVisible(4));
    EXPECT_FLOAT_EQ(g_oDetourFlagsMgr.GetFlagColor(5).m_fB, 1.0f);

    // The hooks are undone in two steps: Stop takes the key actions out of the input module,
    // ExitGame empties the state stack.
    m_oGame.Stop(xSTime());
    for (xCInputKeyAction const& rAction : g_aKeyActions)
        EXPECT_FALSE(rAction.IsInModule()) << rAction.GetName().Sz();
    m_oGame.ExitGame(xSTime());
    EXPECT_TRUE(m_oGame.GetStateStack().IsEmpty());
    pOldFlags->SetAsSingleFlagsMgr();
    xKmSetTabletInputsActive(bOldTablet);
}

// The final copy's shader follows the two switches, set through the game or
// written straight into the switch (as the options do) before a frame; the
// plain copy lets the black-and-white picture skip it over any picture, the
// others over a black one alone (each leaves black black).
TEST_F(xCKmGameTest, TheSwitchesChooseTheFinalCopysShader)
{
    xCNamedRenderModule oModule;
    Build("Steam");
    // Reads the layer's material anew at each call, so the same lambda shows the shader before and
    // after a switch. A layer without a material gives an empty text.
    auto const fShader = [this] {
        xCMaterial const* const pMaterial = m_oGame.GetFxaaLayer()->GetMaterial().Get();
        return pMaterial ? std::string(pMaterial->GetShaderRef().GetPath().Sz()) : std::string();
    };
    // Built with the switches as they stand: a new game has the old film on.
    EXPECT_EQ(fShader(), "KmOldFilm.px.xt");
    EXPECT_EQ(m_oGame.GetBwLayer()->GetShortcutCopy(), m_oGame.GetFxaaLayer());
    EXPECT_TRUE(m_oGame.GetBwLayer()->IsShortcutBlackOnly());
    struct xSCase
    {
        bool m_bFxaa;
        bool m_bOldFilm;
        char const* m_szShader;
    } const aCases[] = {
        {true, false, "KmFxaa.px.xt"},
        {true, true, "KmFxaaOldFilm.px.xt"},
        {false, true, "KmOldFilm.px.xt"},
        {false, false, "DirectCopy.px.xt"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szShader);
        // The switches are set one after the other, so a row can pass through a third shader: the
        // first goes from the old film to both effects, then to anti-aliasing alone. Only the
        // shader at the end of the row is checked. The last row leaves the plain copy, which the
        // checks after the loop start from.
        m_oGame.SetEnablePostFxAA(c.m_bFxaa);
        m_oGame.SetEnablePostFxOldFilm(c.m_bOldFilm);
        EXPECT_EQ(fShader(), c.m_szShader);
        bool const bPlain = !c.m_bFxaa && !c.m_bOldFilm;
        EXPECT_EQ(m_oGame.GetBwLayer()->GetShortcutCopy(), m_oGame.GetFxaaLayer());
        EXPECT_EQ(m_oGame.GetBwLayer()->IsShortcutBlackOnly(), !bPlain);
    }
    // The same shader again keeps its material.
    xCMaterial const* const pPlain = m_oGame.GetFxaaLayer()->GetMaterial().Get();
    m_oGame.SetEnablePostFxAA(false);
    EXPECT_EQ(m_oGame.GetFxaaLayer()->GetMaterial().Get(), pPlain);
    // The options write the switch itself: the next frame takes it.
    m_oGame.m_bFxaa = true;
    // Writing m_bFxaa changes no material by itself. PreUpdate has to notice that the switches and
    // the shader no longer agree.
    m_oGame.PreUpdate(xSTime());
    EXPECT_EQ(fShader(), "KmFxaa.px.xt");
    m_oGame.m_bFxaa = false;
    m_oGame.PreUpdate(xSTime());
    EXPECT_EQ(fShader(), "DirectCopy.px.xt");
}

// The copy's own shaders serve it alone: the one it leaves keeps no variant
// (its program would stay for nothing); the plain copy's, which others may
// draw with, keeps its variants.
TEST_F(xCKmGameTest, TheFinalCopyDropsTheVariantsOfTheShaderItLeaves)
{
    xCNamedRenderModule oModule;
    Build("Steam");
    // The rows build on one another. A new game shows the old film; the first row leaves it for
    // anti-aliasing, the second goes on to the plain copy, and the third leaves that for the old
    // film again. Changing their order would make m_szLeaving untrue.
    struct xSCase
    {
        bool m_bFxaa;
        bool m_bOldFilm;
        bool m_bLeftKeepsVariants;
        char const* m_szLeaving;
    } const aCases[] = {
        {true, false, false, "the old film"},
        {false, false, false, "the anti-aliasing"},
        {false, true, true, "the plain copy"},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szLeaving);
        xCMaterial const* const pMaterial = m_oGame.GetFxaaLayer()->GetMaterial().Get();
        ASSERT_NE(pMaterial, nullptr);
        // This handle keeps the shader alive after the layer has changed its material, so that its
        // variants can still be counted.
        xCTResourcePtr<xCShader> const pLeft(pMaterial->GetShader());
        ASSERT_TRUE(pLeft);
        // Makes sure that the shader has at least one variant before it is left. Without it a
        // count of 0 would prove nothing.
        pLeft->GetVariant(xCShaderCompileParam::Default);
        m_oGame.SetEnablePostFxAA(c.m_bFxaa);
        m_oGame.SetEnablePostFxOldFilm(c.m_bOldFilm);
        ASSERT_NE(m_oGame.GetFxaaLayer()->GetMaterial()->GetShader(), pLeft.Get());
        EXPECT_EQ(pLeft->GetVariants().GetCount() != 0, c.m_bLeftKeepsVariants);
    }
}

// Both slots set, each blur takes the gain and its spread times its size
// ratio (1 for a layer of a fixed size); one slot alone is given nothing.
TEST_F(xCKmGameTest, BlurOptionsReachBothSlotsScaledByTheirLayers)
{
    xCHorizontalBlurPostFx oHorizontal;
    xCVerticalBlurPostFx oVertical;
    // With the vertical slot empty the horizontal blur must keep the 1 it was constructed with,
    // for gain and spread alike.
    m_oGame.SetBlurLayers(&oHorizontal, nullptr);
    EXPECT_EQ(oHorizontal.m_fSpread, 1.0f);
    EXPECT_EQ(oHorizontal.m_fGain, 1.0f);

    // The ratio of 0.5 turns a horizontal spread of 0.2 into 0.1. The vertical layer has ratio 0,
    // a fixed size, which counts as 1 and leaves its spread of 0.1 as it is; multiplying by 0
    // would switch the blur off.
    oHorizontal.SetSizeRatio(0.5f);
    oVertical.SetSizeRatio(0.0f);
    m_oGame.m_fBlurGain = 0.75f;
    m_oGame.SetBlurLayers(&oHorizontal, &oVertical);
    EXPECT_EQ(m_oGame.GetHorizontalBlurLayer(), &oHorizontal);
    EXPECT_FLOAT_EQ(oHorizontal.m_fGain, 0.75f);
    EXPECT_FLOAT_EQ(oHorizontal.m_fSpread, 0.1f);
    EXPECT_FLOAT_EQ(oVertical.m_fGain, 0.75f);
    EXPECT_FLOAT_EQ(oVertical.m_fSpread, 0.1f);
    // A new pipeline forgets the slots, whose layers went with the old one.
    Build("Steam");
    // The two layers are locals that die before the game does, so it also matters here that no
    // pointer to them is left.
    EXPECT_EQ(m_oGame.GetHorizontalBlurLayer(), nullptr);
    EXPECT_EQ(m_oGame.GetVerticalBlurLayer(), nullptr);
}

// The engine reads its own settings of the cooked variants after the game's
// first hook: the game's switch holds over them from its start on.
TEST_F(xCKmGameTest, TheCookedVariantsSwitchOutlastsTheEnginesSettings)
{
    xCCommandLine* const pOld = xCCommandLine::GetInstance();
    xCGameFlagsMgr* const pOldFlags = xCGameFlagsMgr::GetInstance();
    for (bool const bSwitch : {true, false})
    {
        SCOPED_TRACE(bSwitch);
        std::vector<char const*> vArguments{"game"};
        if (bSwitch)
            vArguments.push_back("-EnableLoadCookedVariants");
        // The new command line stands in as the single instance. It is a local of the loop body,
        // so the old pointer is put back before it is destroyed.
        xCCommandLine oLine(int(vArguments.size()), vArguments.data());
        xCTestState oRoot;
        m_oGame.PreModuleInitialization(oRoot);
        EXPECT_EQ(xCRenderSettings::Get().m_bCookedVariantsEnabled, bSwitch);
        // "EnableCookedVariants=0" or "-disablecookedvariants".
        xCRenderSettings::Grab().m_bCookedVariantsEnabled = false;
        m_oGame.Start(xSTime());
        // With the switch given, Start must turn the setting on again after it was cleared above.
        // Without the switch it must stay off, so Start may not simply force it on.
        EXPECT_EQ(xCRenderSettings::Get().m_bCookedVariantsEnabled, bSwitch);
        m_oGame.Stop(xSTime());
        *xCCommandLine::_GrabPointer() = pOld;
        // Clears what the pass with the switch left on, so that the second pass begins from off.
        xCRenderSettings::Grab().m_bCookedVariantsEnabled = false;
    }
    pOldFlags->SetAsSingleFlagsMgr();
}

// A change that names neither pad shows the last message again: after the
// player closed it, the same text and closing rule come back.
TEST_F(xCKmGameTest, APadChangeWithoutPadsShowsTheLastMessageAgain)
{
    xCTestPadDriver oOld("Old pad");
    m_oGame.SetPadMessagesEnabled(true);
    xSTime oTime;
    oTime.m_fTotal = 1.0f;
    const_cast<xSTime&>(m_oGame.GetStepTime()) = oTime;
    xSInputPadChange oLost{&oOld, nullptr};
    m_oGame._InputPadChangeCb(oLost);
    // The text is copied into a string of its own, since it is compared after the message has been
    // popped and shown again.
    xCTString<char> const sLost(m_oGame.GetPadMessageText());
    m_oGame.GetStateStack().Pop(oTime);
    ASSERT_TRUE(m_oGame.GetStateStack().IsEmpty());

    xSInputPadChange oNeither{nullptr, nullptr};
    m_oGame._InputPadChangeCb(oNeither);
    ASSERT_NE(m_oGame.GetPadMessageGs(), nullptr);
    EXPECT_EQ(m_oGame.GetStateStack().GetTop(), m_oGame.GetPadMessageGs());
    EXPECT_STREQ(m_oGame.GetPadMessageText().Sz(), sLost.Sz());
    // The last change was a lost pad, so the closing rule of a lost pad has to return, and not
    // that of an exchange or of a found pad.
    EXPECT_EQ(m_oGame.GetPadMessageAutoCancel(), &xCKmGame::_InputPadDeletedAutoCancelCb);
    // Takes the message off the stack, which deletes it while the game is still alive.
    m_oGame.GetStateStack().Pop(oTime);
}
