// The trail object, the light renderer and the sub-effect renderer drawn on
// Mesa through the whole pipeline, seen from above a floor: the ribbon lights
// the pixels along its emitter's path and no others, a particle's light
// brightens the floor around it, and nested billboards show at each parent.
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Effects/Effect/x3dParticleEffectSetting.h"
#include "Common/Effects/Emitters/x3dParticleEmitterBox.h"
#include "Common/Effects/Emitters/x3dParticleEmitterPoint.h"
#include "Common/Effects/Objects/xParticlesEmitter3dObject.h"
#include "Common/Effects/Renderers/x3dBillboardParticleRenderer.h"
#include "Common/Effects/Renderers/x3dLightParticleRenderer.h"
#include "Common/Effects/Renderers/x3dSubParticleRenderer.h"
#include "Common/Effects/Trails/xTrailGraphic3dObject.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xSceneGraph.h"
#include "Common/Render/Text/xFont.h"
#include "Tests/Support/xGlTestContext.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestFolder.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestSceneLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
// Reads the position alone, and the pixel shader writes plain white. Whatever is drawn with this
// pair shows as 255, without regard to vertex colours, textures or lights.
constexpr char c_szFlatVertex[] = "attribute vec3 position;\n"
                                  "uniform mat4 modelViewProj;\n"
                                  "void main() { gl_Position = modelViewProj * vec4(position, 1.0); }\n";
constexpr char c_szFlatPixel[] = "void main() { gl_FragColor = vec4(1.0); }\n";
// A dim floor that the first light brightens up to its maximum distance.
constexpr char c_szLitVertex[] = "attribute vec3 position;\n"
                                 "uniform mat4 modelViewProj;\n"
                                 "uniform mat4 world;\n"
                                 "varying vec3 v_world;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    v_world = (world * vec4(position, 1.0)).xyz;\n"
                                 "    gl_Position = modelViewProj * vec4(position, 1.0);\n"
                                 "}\n";
constexpr char c_szLitPixel[] = "precision highp float;\n"
                                "uniform vec3 lightsPosArray[4];\n"
                                "uniform vec4 lightsColorArray[4];\n"
                                "uniform vec4 lightsConfigArray[4];\n"
                                "varying vec3 v_world;\n"
                                "void main()\n"
                                "{\n"
                                "    float range = max(lightsConfigArray[0].y, 0.001);\n"
                                "    float a = clamp(1.0 - distance(v_world, lightsPosArray[0]) / range, 0.0, 1.0);\n"
                                "    vec3 c = vec3(0.125) + lightsColorArray[0].rgb * a * 0.75;\n"
                                "    gl_FragColor = vec4(c, 1.0);\n"
                                "}\n";

// The floor's grey with no light on it.
constexpr int c_iDim = 32;

// Sets up the whole path from scheduler to pixel. A test hangs objects in the scene graph, Step
// advances time and runs the scheduler, Draw renders the graph through the pipeline, and Grey
// reads the pixel where a world point shows.
class xGlParticleRenderersTest : public xCTestFolder
{
protected:
    void SetUp() override
    {
        m_pContext = xCGlTestContext::Get();
        if (!m_pContext)
            GTEST_SKIP() << "no EGL context on this machine";
        xCTestFolder::SetUp();
        xStartReflectionForTests();
        g_pCurrentGlStates = &m_oStates;
        // Each shader is a .px.xt entry, which the materials refer to, with its GLSL in the .gl.vx
        // and .gl.px files beside it. All of them must exist before the archives are scanned
        // below.
        std::filesystem::create_directories(Path("shaders"));
        MakeFile("shaders/flat.px.xt", "source");
        MakeFile("shaders/flat.gl.vx", c_szFlatVertex);
        MakeFile("shaders/flat.gl.px", c_szFlatPixel);
        MakeFile("shaders/litfloor.px.xt", "source");
        MakeFile("shaders/litfloor.gl.vx", c_szLitVertex);
        MakeFile("shaders/litfloor.gl.px", c_szLitPixel);
        g_oArchiveManager.Init(xCTStr<char>(m_sRoot.c_str()));
        g_oArchiveManager._ScanArchives(xCTStr<char>(), false);
        g_oLibraryManager.Init(g_oArchiveManager);
        m_pModule = std::make_unique<xCGlslRenderModule>();
        m_pModule->InitializeModule();
        m_pModule->SetWindowSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        m_pModule->LoadModuleResources();

        // Step runs just this scheduler, so the graph must be tied to it for its objects to move
        // on with time.
        m_pGraph->SetScheduler(&m_oScheduler);
        m_oView.SetSize(xCUInt2(xCGlTestContext::c_iWidth, xCGlTestContext::c_iHeight));
        xTestAddSceneLayer(*m_pPipeline, m_oCamera, xCVec3(0.0f, 12.0f, 6.0f), true);
        m_pPipeline->SetDefaultSceneGraph(m_pGraph.get());
        // Comes after the layer has been added, so that the layer takes part in the ordering.
        m_pPipeline->_ComputeLayersOrdering();

        m_pFlat = xTestNewMaterial();
        m_pFlat->SetShaderRef(xCResourceRef(c_sShaderArchive, "flat.px.xt"_xs, nullptr));
        // Without culling it does not matter which side of a ribbon or billboard faces the camera,
        // and without fog nothing mixes into the white.
        m_pFlat->SetFaceCulling(xSFaceCulling::eNone);
        m_pFlat->m_bFogAllowed = false;
    }
    void TearDown() override
    {
        if (!m_pContext)
            return;
        // Goes from users to what they use: the pipeline and the graph first, with the nodes and
        // objects in it, then the resources, then the libraries, and the module and the archives
        // last.
        m_pPipeline.reset();
        m_pGraph.reset();
        m_pModule->FreeModuleResources();
        // The fixture's own reference has to go before the flush, or the material would still be
        // in use when pending resources are released.
        m_pFlat.Release();
        g_oLibraryManager.FlushPendingResources(true);
        g_oParticleTankLibrary.Clear();
        g_oFontLibrary.Clear();
        xTestFlushGeometryLibraries();
        g_oGeometryLibrary.Clear();
        g_oMeshLibrary.Clear();
        xTestClearRenderLibraries();
        // The module is kept until the libraries have been emptied, so that their resources go
        // while it still exists.
        m_pModule.reset();
        g_oArchiveManager.ShutDown();
        g_pCurrentGlStates = _GetFallbackGlStates();
        xCTestFolder::TearDown();
    }

    void AddFloor(xCTStr<char> const& shader)
    {
        // A slab 12 by 12 units wide whose top face lies at y 0, the height at which the tests
        // probe.
        xCBasic3dGraphNode& rNode = xTestAddBoxNode(m_pGraph->GrabRootNode(), xCVec3(0.0f, 0.0f, 0.0f),
                                                     xCVec3(-6.0f, -0.2f, -6.0f), xCVec3(6.0f, 0.0f, 6.0f), shader);
        // The geometry is installed by hand before the first draw. The cast is unchecked and holds
        // as long as the box node carries graphic objects alone.
        for (xI3dObject& rObject : rNode.GrabObjects())
            static_cast<xCGraphic3dObject&>(rObject).GetGeometry()->InstallResource();
    }

    // A particle effect on a new node at the origin, started.
    xCParticlesEmitter3dObject& AddEffect(xC3dParticleEffectSetting& setting)
    {
        // Nothing here deletes the node or the object: they are attached to the graph, which
        // TearDown drops. The returned reference is good until then.
        auto* const pNode = new xCBasic3dGraphNode();
        auto* const pObject = new xCParticlesEmitter3dObject();
        // Builds the effect's runtimes from the setting, so the setting must be complete before
        // AddEffect is called; emission starts a few lines further down.
        setting.SynchronizeRuntimePool(pObject->GrabEffect());
        m_pGraph->GrabRootNode().AttachChild(*pNode);
        pNode->AttachObject(*pObject);
        pObject->SetAllowAutoEmit(true);
        pObject->StartEmit(m_oTime);
        return *pObject;
    }

    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // One step is a thirtieth of a second, so Step(30) amounts to one second of effect
            // time.
            m_oTime.Increment(1.0f / 30.0f);
            m_oScheduler.Run(m_oTime);
        }
    }

    void Draw()
    {
        // Two full frames are rendered, and what Grey reads afterwards is the result of the
        // second.
        for (int i = 0; i < 2; ++i)
        {
            // Brings the nodes up to date with what the last steps changed before the pipeline
            // looks at them.
            m_pGraph->ForceUpdateAllNodes();
            m_pPipeline->Render(m_oView);
        }
        xGl::Finish();
    }

    // The pixel where the world point shows.
    void Project(xCVec3 const& point, int& x, int& y)
    {
        xCMatrix4 oViewProjection;
        m_oCamera.ComputeViewProjectionMatrix(m_oView.GetSize(), oViewProjection);
        xCVec3 const v3Ndc = oViewProjection.TransformPointH(point);
        // Maps -1..1 to 0..width, so the middle of a 64-pixel frame is 32. The result is not
        // clamped: a caller must pass a point that is in view. y counts from the bottom, as
        // ReadPixel does.
        x = int((v3Ndc.m_fX * 0.5f + 0.5f) * float(xCGlTestContext::c_iWidth));
        y = int((v3Ndc.m_fY * 0.5f + 0.5f) * float(xCGlTestContext::c_iHeight));
    }
    int Grey(xCVec3 const& point)
    {
        int iX = 0, iY = 0;
        Project(point, iX, iY);
        // Both pixel shaders write equal red, green and blue, so a single byte of the pixel is
        // enough.
        return int(xCGlTestContext::ReadPixel(iX, iY) >> 24);
    }

    xCGlTestContext* m_pContext = nullptr;
    xCGlStates m_oStates;
    std::unique_ptr<xCGlslRenderModule> m_pModule;
    xCScheduler m_oScheduler;
    // Made along with the fixture, so the graph and the pipeline exist even in a skipped test,
    // where TearDown returns early. Being declared after the scheduler, they are destroyed before
    // it.
    std::unique_ptr<xCSceneGraph> m_pGraph = std::make_unique<xCSceneGraph>();
    std::unique_ptr<xCRenderPipeline> m_pPipeline = std::make_unique<xCRenderPipeline>();
    xCGfxView m_oView;
    xCCamera m_oCamera;
    xSTime m_oTime;
    xCTResourcePtr<xCMaterial> m_pFlat;
};
// The sub-effect renderers of an effect.
class xCSubRendererCollector : public xIRsRuntimeTraverser
{
public:
    bool Traverse(xIRsRuntime& runtime) override
    {
        if (auto* const pSub = dynamic_cast<xC3dSubParticleRenderer*>(&runtime))
            m_vpRenderers.push_back(pSub);
        // Returns true for matches and others alike, so finding one renderer does not end the
        // traversal.
        return true;
    }
    // Borrowed pointers, good while the effect that was traversed lives.
    std::vector<xC3dSubParticleRenderer*> m_vpRenderers;
};
} // namespace

// The emitter goes along x, then turns along z; its ribbon lies flat, so
// seen from above it covers the path and leaves the rest black.
TEST_F(xGlParticleRenderersTest, ATrailBehindAMovingEmitterDrawsARibbonAlongItsPath)
{
    auto* const pNode = new xCBasic3dGraphNode();
    auto* const pTrail = new xCTrailGraphic3dObject();
    pTrail->SetMaterial(m_pFlat);
    m_pGraph->GrabRootNode().AttachChild(*pNode);
    pNode->AttachObject(*pTrail);
    xCTrailEmitPoint& rPoint = pTrail->AddEmitPoint(100.0f, 0.0f);
    // The emitter moves 0.2 per step, so one segment spans several steps. The path of 6 plus 5
    // units is 22 such lengths, which leaves room above the 10 points asked for below.
    rPoint.m_fSegmentLength = 0.5f;
    // The side vector gives the ribbon its width and has to lie across the motion: along z while
    // the emitter goes along x.
    rPoint.m_v3Side = xCVec3(0.0f, 0.0f, 0.3f);
    // The start is set before the first step, so that the trail does not begin at the point's
    // default position.
    rPoint.SetPos(xCVec3(-4.0f, 0.0f, -2.0f));
    Step(1);
    // Thirty steps of 0.2 take x from -4 to 2.
    for (int i = 1; i <= 30; ++i)
    {
        rPoint.SetPos(xCVec3(-4.0f + 0.2f * float(i), 0.0f, -2.0f));
        Step(1);
    }
    // Turned together with the direction. If it stayed along z, it would run parallel to the
    // second leg and leave the ribbon there without width.
    rPoint.m_v3Side = xCVec3(0.3f, 0.0f, 0.0f);
    // Twenty-five steps of 0.2 take z from -2 to 3, so the path ends short of the dark probe at z
    // 4.5.
    for (int i = 1; i <= 25; ++i)
    {
        rPoint.SetPos(xCVec3(2.0f, 0.0f, -2.0f + 0.2f * float(i)));
        Step(1);
    }
    // The turn must not split the ribbon: both legs belong to one trail.
    ASSERT_EQ(pTrail->GetTank().GetTrails().GetCount(), 1u);
    ASSERT_GT(pTrail->GetTank().GetTrails()[0]->GetPoints().GetCount(), 10u);
    Draw();

    // The lit probes lie on the two legs, z -2 and x 2. The dark ones lie inside the bend, past
    // the corner at x 4, past the end at z 4.5 and off to the sides, so a ribbon that overshoots
    // or cuts the corner is noticed.
    struct xSProbe
    {
        xCVec3 m_v3Point;
        bool m_bOnPath;
    } const aProbes[] = {
        {xCVec3(-3.5f, 0.0f, -2.0f), true},  {xCVec3(-1.0f, 0.0f, -2.0f), true},
        {xCVec3(1.5f, 0.0f, -2.0f), true},   {xCVec3(2.0f, 0.0f, 0.0f), true},
        {xCVec3(2.0f, 0.0f, 2.5f), true},    {xCVec3(-1.0f, 0.0f, 1.0f), false},
        {xCVec3(-3.5f, 0.0f, 2.5f), false},  {xCVec3(4.0f, 0.0f, -2.0f), false},
        {xCVec3(2.0f, 0.0f, 4.5f), false},   {xCVec3(0.0f, 0.0f, -4.0f), false},
    };
    for (xSProbe const& rProbe : aProbes)
    {
        int const iGrey = Grey(rProbe.m_v3Point);
        if (rProbe.m_bOnPath)
            EXPECT_NEAR(iGrey, 255, 3) << rProbe.m_v3Point.m_fX << ", " << rProbe.m_v3Point.m_fZ;
        else
            EXPECT_NEAR(iGrey, 0, 3) << rProbe.m_v3Point.m_fX << ", " << rProbe.m_v3Point.m_fZ;
    }
}

// One particle with a forward light of range 2 at (2, 0.5, 0): the floor is
// brighter under it, fades with the distance, and is dim beyond the range.
TEST_F(xGlParticleRenderersTest, ALightRendererEffectBrightensTheFloorAroundItsParticle)
{
    AddFloor("litfloor.px.xt"_xs);
    xC3dParticleEffectSetting oSetting;
    auto* const pPoint = new xC3dParticleEmitterPointSettings();
    // A burst of 1 with a rate of 0 gives a single particle, and the lifetime of 100 outlasts the
    // few steps taken here.
    pPoint->m_uEmissionBurst = 1;
    pPoint->m_fEmissionRate = 0.0f;
    pPoint->m_oLifeTime = xCFloatInterval(100.0f, 100.0f);
    // The size sets the reach of the light: 4 here goes with the range of 2 that the expected
    // values are worked out from.
    pPoint->m_oInitSize = xCFloatInterval(4.0f, 4.0f);
    pPoint->m_v3LocalOffset = xCVec3(2.0f, 0.5f, 0.0f);
    oSetting.m_oEmitSettings.AddSetting(*pPoint);
    auto* const pLights = new xC3dLightParticleRendererSettings();
    // A forward light reaches the floor through the light arrays its shader reads, and that shader
    // is all that brightens the floor in this test.
    pLights->m_bDeferred = false;
    oSetting.m_oRenderSettings.AddSetting(*pLights);

    // Measures the floor before the effect exists, so that the later brightness can be put down to
    // the light.
    Draw();
    int const iUnlit = Grey(xCVec3(2.0f, 0.0f, 0.0f));
    EXPECT_NEAR(iUnlit, c_iDim, 3) << "no light before the effect";

    xCParticlesEmitter3dObject& rEffect = AddEffect(oSetting);
    Step(2);
    ASSERT_EQ(rEffect.GetLivingParticleCount(), 1u);
    Draw();
    int const iUnder = Grey(xCVec3(2.0f, 0.0f, 0.0f));
    // One unit aside, the light is sqrt(0.5 * 0.5 + 1) = 1.12 away. That leaves 0.44 of it and a
    // grey of about 116, between the 175 right under the particle and the 32 of the bare floor.
    int const iNear = Grey(xCVec3(2.0f, 0.0f, 1.0f));
    // Five units from the particle, well beyond the range of 2, so the clamp in the shader leaves
    // the base grey.
    int const iFar = Grey(xCVec3(-3.0f, 0.0f, 0.0f));
    // 1 - 0.5 / 2 of the light's three quarters over the floor's eighth.
    EXPECT_NEAR(iUnder, 32 + int(255.0f * 0.75f * 0.75f), 6);
    EXPECT_GT(iUnder, iNear + 20);
    EXPECT_GT(iNear, c_iDim + 20);
    EXPECT_NEAR(iFar, c_iDim, 3);
}

// Three parents spread over the floor draw nothing themselves; each carries
// a nested effect of billboards at its place.
TEST_F(xGlParticleRenderersTest, NestedParticlesAppearAroundEachParent)
{
    xC3dParticleEffectSetting oSetting;
    // A fixed seed keeps the parents at the same places in each run, and with them the probed
    // pixels.
    oSetting.m_uSeed = 42;
    auto* const pBox = new xC3dParticleEmitterBoxSettings();
    // The box has no height, so the parents lie in the plane y 0, spread over x -4 to 4 and z -3
    // to 3.
    pBox->m_oExtent = xCBox3(xCVec3(-4.0f, 0.0f, -3.0f), xCVec3(4.0f, 0.0f, 3.0f));
    pBox->m_uEmissionBurst = 3;
    pBox->m_fEmissionRate = 0.0f;
    pBox->m_oLifeTime = xCFloatInterval(100.0f, 100.0f);
    oSetting.m_oEmitSettings.AddSetting(*pBox);
    auto* const pSub = new xC3dSubParticleRendererSettings();
    auto* const pNested = new xC3dParticleEmitterPointSettings();
    // Four billboards of size 0.8 from a point emitter without an offset, so they are expected to
    // cover the parent's own position.
    pNested->m_uEmissionBurst = 4;
    pNested->m_fEmissionRate = 0.0f;
    pNested->m_oLifeTime = xCFloatInterval(100.0f, 100.0f);
    pNested->m_oInitSize = xCFloatInterval(0.8f, 0.8f);
    pSub->m_oParticleSetting.m_oEmitSettings.AddSetting(*pNested);
    // No material of its own: the billboards take their emitter object's.
    pSub->m_oParticleSetting.m_oRenderSettings.AddSetting(*new xI3dBillboardParticleRendererSettings());
    oSetting.m_oRenderSettings.AddSetting(*pSub);

    xCParticlesEmitter3dObject& rEffect = AddEffect(oSetting);
    Step(2);
    ASSERT_EQ(rEffect.GetLivingParticleCount(), 3u);
    // Steps and draws once before the nested emitters are looked up, so they are examined as the
    // running effect made them.
    Draw();
    xCSubRendererCollector oCollector;
    rEffect.GrabEffect().TraverseRuntimes(oCollector);
    ASSERT_EQ(oCollector.m_vpRenderers.size(), 1u);
    // One nested emitter is expected for each living parent.
    xCTVector<xCParticlesEmitter3dObject*> const& rSubEmitters = oCollector.m_vpRenderers[0]->GetSubEmitters();
    ASSERT_EQ(rSubEmitters.GetCount(), 3u);
    for (xCParticlesEmitter3dObject* pEmitter : rSubEmitters)
    {
        ASSERT_NE(pEmitter, nullptr);
        EXPECT_EQ(pEmitter->GetLivingParticleCount(), 4u);
        // The nested emitters belong to the running effect, so their material is set here and not
        // in the setting. The step and the draw below are needed for it to show in the pixels.
        pEmitter->SetMaterial(m_pFlat);
    }
    Step(1);
    Draw();

    std::vector<xCVec3> vParents;
    // Read after the last step, so the positions match the frame that was just drawn.
    for (unsigned i = 0; i < 3; ++i)
        vParents.push_back(rEffect.GetParticle(i).m_v3Pos);
    for (xCVec3 const& rParent : vParents)
        EXPECT_NEAR(Grey(rParent), 255, 3) << rParent.m_fX << ", " << rParent.m_fZ;
    // Points of the floor at least 1.5 from every parent stay black.
    unsigned uFar = 0;
    // The grid has 11 by 9 points, and steps of 1.0 are exact in float, so both ends are reached.
    // This test adds no floor, which is why the background is 0 here and not the dim grey.
    for (float fX = -5.0f; fX <= 5.0f; fX += 1.0f)
        for (float fZ = -4.0f; fZ <= 4.0f; fZ += 1.0f)
        {
            xCVec3 const v3(fX, 0.0f, fZ);
            bool bFar = true;
            // The distance has to hold for all parents, as a point far from one may lie under the
            // billboards of another. At size 0.8 they end well within 1.5.
            for (xCVec3 const& rParent : vParents)
                bFar = bFar && (v3 - rParent).GetNorm() >= 1.5f;
            if (!bFar)
                continue;
            ++uFar;
            EXPECT_NEAR(Grey(v3), 0, 3) << fX << ", " << fZ;
        }
    // Makes sure the loop probed a fair part of the grid; with hardly any far points the checks
    // for black would prove little.
    EXPECT_GT(uFar, 20u);
}
