// Lens flares: the halo and advanced quads a runtime builds from its pool's
// emission, the depth-read test, the query fade and its slots, and how the
// runtimes of a pool sit in the lens layer's batches.
#include "Common/Game/Lights/xAdvancedLensFlare.h"
#include "Common/Game/Lights/xHaloLensFlare.h"
#include "Common/Game/Lights/xLensFlareRuntimePool.h"
#include "Common/Game/Lights/xLensFlareSettingsGroup.h"
#include "Common/Game/Lights/xLensQuadBuild.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xQueryRenderLayer.h"
#include "Common/Render/Pipeline/xRenderPipeline.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Answers the parameters it holds.
struct xSEmitter
{
    // Replaces the whole parameter, so a test steers a flare by writing m_oParam before it builds
    // or measures. Whatever the caller had filled in is lost.
    void Emit(xSLensFlareEmissionParam& param) { param = m_oParam; }
    xSLensFlareEmissionParam m_oParam;
};

// A render module whose pending queries turn into a result of m_uSamples
// when their value is asked; it reads m_fDepth back, or nothing.
class xCQueryModule : public xRenderTest::xCRecordingRenderModule
{
public:
    // Only a pending query gets a new result, so a test arms a query by setting its state to
    // pending. The base is called first to record the call, which the tests count and search for.
    xUInt32 GetQueryValue(xCRenderQueryParams& query) override
    {
        xCRecordingRenderModule::GetQueryValue(query);
        if (query.m_u32State == xCRenderQueryParams::ePending)
        {
            query.m_u32State = xCRenderQueryParams::eResultReady;
            query.m_u32Value = m_uSamples;
        }
        return query.m_u32State;
    }
    // With m_bReads off the depth is left as the caller set it, so the caller's starting value
    // decides the outcome.
    void ReadRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float& depth) override
    {
        if (m_bReads)
            xCRecordingRenderModule::ReadRenderTargetDepth(target, pixel, depth);
    }

    xUInt32 m_uSamples = 0;
    bool m_bReads = true;
};

// The bounds of a mesh's x and y.
struct xSQuad
{
    // The bounds start inside out, so the first vertex sets all four. An empty mesh leaves them
    // that way, which is why the tests check the vertex count before they use them.
    float m_fMinX = 1e9f, m_fMaxX = -1e9f, m_fMinY = 1e9f, m_fMaxY = -1e9f;
    float CentreX() const { return (m_fMinX + m_fMaxX) * 0.5f; }
    float CentreY() const { return (m_fMinY + m_fMaxY) * 0.5f; }
    float HalfWidth() const { return (m_fMaxX - m_fMinX) * 0.5f; }
};

// For a turned quad this is the box around it, so the half width is the quad's own only when it is
// not turned.
xSQuad Bounds(xSTriangleMesh const& mesh)
{
    xSQuad oQuad;
    for (xSVertex const& rVertex : mesh.GetVertices())
    {
        oQuad.m_fMinX = std::min(oQuad.m_fMinX, rVertex.m_v3Position.m_fX);
        oQuad.m_fMaxX = std::max(oQuad.m_fMaxX, rVertex.m_v3Position.m_fX);
        oQuad.m_fMinY = std::min(oQuad.m_fMinY, rVertex.m_v3Position.m_fY);
        oQuad.m_fMaxY = std::max(oQuad.m_fMaxY, rVertex.m_v3Position.m_fY);
    }
    return oQuad;
}

// Settings go into the group, SynchronizeRuntimePool gives the pool a runtime for them, and Build
// lets a runtime fetch the emission through the pool and fill a mesh. None of this needs a layer;
// the tests that want one bring their own.
class xCLensFlareTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    void SetUp() override
    {
        // The render settings are global and some tests change them, so a copy is taken here and
        // put back in TearDown.
        m_oSettings = xCRenderSettings::Get();
        m_pMaterial.Set(&m_oMaterial);
        m_pOtherMaterial.Set(&m_oOtherMaterial);
        // Looking down -Z from +10: the forward direction is (0, 0, -1).
        m_oCamera.SetPos(xCVec3(0.0f, 0.0f, 10.0f));
        m_oCamera.SetLookAt(xCVec3(0.0f, 0.0f, 0.0f), true);
        // The pool asks this callback for position, direction and intensity each time it computes
        // an emission, so changes to m_oEmitter show at the next build.
        m_oPool.SetEmissionCallback(xCLensFlareRuntimePool::xTEmissionCallback(&m_oEmitter, &xSEmitter::Emit));
    }
    void TearDown() override { xCRenderSettings::Grab() = m_oSettings; }

    // The runtime goes on reading the returned settings: what a test changes in them after this
    // call shows in the next Build, with no new synchronization.
    xCHaloLensFlareSettings& AddHalo()
    {
        xCHaloLensFlareSettings* const pHalo = new xCHaloLensFlareSettings();
        pHalo->SetLoadedMaterialAndTexture(m_pMaterial, xCTResourcePtr<xCTexture>());
        m_oGroup.AddSetting(*pHalo);
        m_oGroup.SynchronizeRuntimePool(m_oPool);
        return *pHalo;
    }
    // The material sits in m_oParam here and not in the settings themselves, next to the dispersal
    // and angles that the tests change.
    xCAdvancedLensFlareSettings& AddAdvanced()
    {
        xCAdvancedLensFlareSettings* const pAdvanced = new xCAdvancedLensFlareSettings();
        pAdvanced->m_oParam.SetLoadedMaterialAndTexture(m_pMaterial, xCTResourcePtr<xCTexture>());
        m_oGroup.AddSetting(*pAdvanced);
        m_oGroup.SynchronizeRuntimePool(m_oPool);
        return *pAdvanced;
    }
    xILensFlareRsRuntime& Runtime(unsigned index) const
    {
        // The index must be below the pool's runtime count. The pool lists its runtimes under
        // another type, hence the cast.
        return *dynamic_cast<xILensFlareRsRuntime*>(m_oPool.GetRuntimes()[index]);
    }
    // With the identity as view-projection the source's world point is its
    // device point, and a world radius r is a half width of r.
    void Build(xSTriangleMesh& mesh, unsigned index = 0, float aspect = 1.0f) const
    {
        // No depth target and no depth test, so the emission, the settings and the camera alone
        // decide the result. BuildMesh adds to the mesh and does not clear it.
        Runtime(index).BuildMesh(mesh, xCMatrix4::Identity, m_oCamera, aspect, xCTResourcePtr<xCRenderTarget>(), false);
    }

    xCRenderSettings m_oSettings;
    xCMaterial m_oMaterial;
    xCMaterial m_oOtherMaterial;
    // Declared after the materials, so these pointers are released before the objects they refer
    // to are destroyed.
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCMaterial> m_pOtherMaterial;
    xCCamera m_oCamera;
    xSEmitter m_oEmitter;
    xCLensFlareSettingsGroup m_oGroup;
    // Last member and so the first destroyed: its callback points at the emitter and its runtimes
    // come from the group's settings.
    xCLensFlareRuntimePool m_oPool;
};

// The same counts, and the same bytes in every vertex and triangle.
void ExpectSameMeshBytes(xSTriangleMesh const& actual, xSTriangleMesh const& expected)
{
    // Unequal counts end the comparison here, before memcmp could read past the end of the shorter
    // mesh.
    ASSERT_EQ(actual.GetNbVertices(), expected.GetNbVertices());
    ASSERT_EQ(actual.GetNbTriangles(), expected.GetNbTriangles());
    // An empty mesh may have no storage at all, so its pointers are not given to memcmp.
    if (expected.GetNbVertices() == 0)
        return;
    // Stricter than comparing floats: bytes tell 0 from -0, and a NaN equals another with the same
    // bits.
    EXPECT_EQ(std::memcmp(actual.GetVertices().GetData(), expected.GetVertices().GetData(),
                          expected.GetNbVertices() * sizeof(xSVertex)),
              0);
    EXPECT_EQ(std::memcmp(actual.GetTriangles().GetData(), expected.GetTriangles().GetData(),
                          expected.GetNbTriangles() * sizeof(xSTriangle)),
              0);
}
} // namespace

TEST_F(xCLensFlareTest, HaloRadiusFollowsIntensityAndAlphaIsNotClamped)
{
    AddHalo();
    // With the halo's defaults the half width is the ramp's value itself, so an intensity of 0.5
    // gives a half width of 0.5. Zero or less gives no vertices at all, not a quad without size.
    struct xSCase
    {
        float m_fIntensity;
        unsigned m_uVertices;
        float m_fHalfWidth;
        float m_fAlpha;
    } const aCases[] = {
        {0.5f, 4, 0.5f, 0.5f},
        {0.0f, 0, 0.0f, 0.0f},
        // The ramp reads 1, the alpha keeps the whole intensity.
        {3.0f, 4, 1.0f, 3.0f},
        {-1.0f, 0, 0.0f, 0.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        m_oEmitter.m_oParam.m_fIntensity = rCase.m_fIntensity;
        xSTriangleMesh oMesh;
        Build(oMesh);
        // Has to stop the test on a mismatch, as the checks below read vertex 0.
        ASSERT_EQ(oMesh.GetNbVertices(), rCase.m_uVertices) << rCase.m_fIntensity;
        if (rCase.m_uVertices == 0)
            continue;
        EXPECT_EQ(oMesh.GetNbTriangles(), 2u);
        EXPECT_NEAR(Bounds(oMesh).HalfWidth(), rCase.m_fHalfWidth, 1e-5f) << rCase.m_fIntensity;
        EXPECT_FLOAT_EQ(oMesh.GetVertices()[0].m_oColor.m_fA, rCase.m_fAlpha);
    }
}

TEST_F(xCLensFlareTest, HaloAngleRampReadsHowStraightTheSourcePointsAtTheCamera)
{
    xCHaloLensFlareSettings& rHalo = AddHalo();
    // Cleared first, so that the two keys set here are the whole ramp: 0 reads 0.5 and 1 reads 2.
    rHalo.m_oAngleToRadius.Clear();
    rHalo.m_oAngleToRadius.SetOrInsertAt(0.0f, 0.5f);
    rHalo.m_oAngleToRadius.SetOrInsertAt(1.0f, 2.0f);
    // The camera stands at +10 on Z, so (0, 0, 1) points straight at it and reads the key at 1,
    // while a sideways source reads the key at 0. Pointing away is no worse than sideways: both
    // end at 0.5.
    struct xSCase
    {
        char const* m_szWhat;
        xCVec3 m_v3Direction;
        float m_fHalfWidth;
    } const aCases[] = {
        {"away from the camera", {0.0f, 0.0f, -1.0f}, 0.5f},
        {"sideways", {1.0f, 0.0f, 0.0f}, 0.5f},
        {"at the camera", {0.0f, 0.0f, 1.0f}, 2.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        m_oEmitter.m_oParam.m_v3Direction = rCase.m_v3Direction;
        xSTriangleMesh oMesh;
        Build(oMesh);
        ASSERT_EQ(oMesh.GetNbVertices(), 4u) << rCase.m_szWhat;
        EXPECT_NEAR(Bounds(oMesh).HalfWidth(), rCase.m_fHalfWidth, 1e-5f) << rCase.m_szWhat;
    }
}

TEST_F(xCLensFlareTest, HaloDrawsNothingWithoutMaterialColourOrScreen)
{
    xCHaloLensFlareSettings& rHalo = AddHalo();
    // One mesh serves every case here, since none of them may add a vertex to it.
    xSTriangleMesh oMesh;
    // The alpha stays 1, so it is the black colour and not transparency that stops the quad.
    rHalo.SetColor(xCColor(0.0f, 0.0f, 0.0f, 1.0f));
    Build(oMesh);
    EXPECT_EQ(oMesh.GetNbVertices(), 0u) << "black";
    // White again, so that the position is the only thing left to stop the next two builds.
    rHalo.SetColor(xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    // Beyond the far plane, and wholly off screen.
    for (xCVec3 const& v3Position : {xCVec3(0.0f, 0.0f, 1.5f), xCVec3(3.0f, 0.0f, 0.0f)})
    {
        // Under the identity a z of 1.5 lies past the device depth of 1. At x = 3 a halo with half
        // width 1 covers 2 to 4, wholly outside the screen's -1 to 1.
        m_oEmitter.m_oParam.m_v3Position = v3Position;
        Build(oMesh);
        EXPECT_EQ(oMesh.GetNbVertices(), 0u) << v3Position.m_fX << " " << v3Position.m_fZ;
    }
    // Back to the place where a halo is drawn, so that only the missing material can explain an
    // empty mesh.
    m_oEmitter.m_oParam.m_v3Position = xCVec3(0.0f, 0.0f, 0.0f);
    rHalo.SetLoadedMaterialAndTexture(xCTResourcePtr<xCMaterial>(), xCTResourcePtr<xCTexture>());
    Build(oMesh);
    EXPECT_EQ(oMesh.GetNbVertices(), 0u) << "no material";
}

TEST_F(xCLensFlareTest, HaloIsSquareInPixelsAndKeepsItsSize)
{
    xCHaloLensFlareSettings& rHalo = AddHalo();
    rHalo.SetSize(0.25f);
    rHalo.SetColor(xCColor(1.0f, 0.5f, 0.25f, 0.5f));
    xSTriangleMesh oMesh;
    Build(oMesh, 0, 2.0f);
    ASSERT_EQ(oMesh.GetNbVertices(), 4u);
    xSQuad const oQuad = Bounds(oMesh);
    EXPECT_NEAR(oQuad.HalfWidth(), 0.25f, 1e-5f);
    // Device units are stretched by the aspect: 0.25 * 2 = 0.5. On a 1280 by 640 screen both half
    // sizes are 160 pixels, 0.25 * 640 across and 0.5 * 320 up.
    EXPECT_NEAR((oQuad.m_fMaxY - oQuad.m_fMinY) * 0.5f, 0.5f, 1e-5f);
    // The last vertex is read, as the colour must reach all four corners and not just the first.
    // With intensity 1 the alpha is the colour's own 0.5.
    xCColor const& rColor = oMesh.GetVertices()[3].m_oColor;
    EXPECT_FLOAT_EQ(rColor.m_fG, 0.5f);
    EXPECT_FLOAT_EQ(rColor.m_fA, 0.5f);
}

TEST_F(xCLensFlareTest, AdvancedElementSlidesThroughTheScreenCentre)
{
    xCAdvancedLensFlareSettings& rAdvanced = AddAdvanced();
    m_oEmitter.m_oParam.m_v3Position = xCVec3(0.3f, 0.2f, 0.0f);
    // The element lies at the dispersal times the source's screen point: 1 is on the source, 0 at
    // the centre and -1 mirrored through it. A quarter turn takes (x, y) to (-y, x), so (0.3, 0.2)
    // becomes (-0.2, 0.3).
    struct xSCase
    {
        float m_fDispersal;
        float m_fRotationOffset;
        float m_fX, m_fY;
    } const aCases[] = {
        {1.0f, 0.0f, 0.3f, 0.2f},
        {0.0f, 0.0f, 0.0f, 0.0f},
        {-1.0f, 0.0f, -0.3f, -0.2f},
        // A quarter turn about the centre, then the dispersal.
        {1.0f, 1.5707963f, -0.2f, 0.3f},
    };
    for (xSCase const& rCase : aCases)
    {
        rAdvanced.m_oParam.m_fDispersal = rCase.m_fDispersal;
        rAdvanced.m_oParam.m_fRotationOffset = rCase.m_fRotationOffset;
        xSTriangleMesh oMesh;
        Build(oMesh);
        ASSERT_EQ(oMesh.GetNbVertices(), 4u) << rCase.m_fDispersal;
        EXPECT_NEAR(Bounds(oMesh).CentreX(), rCase.m_fX, 1e-5f) << rCase.m_fDispersal;
        EXPECT_NEAR(Bounds(oMesh).CentreY(), rCase.m_fY, 1e-5f) << rCase.m_fDispersal;
    }
}

TEST_F(xCLensFlareTest, AdvancedElementFadesByItsAngles)
{
    xCAdvancedLensFlareSettings& rAdvanced = AddAdvanced();
    xSTriangleMesh oMesh;
    // Emitting away from the eye beyond the emission limit.
    rAdvanced.m_oParam.m_fEmissionAngleMax = 1.0f;
    // The angle between this direction and the one to the eye is pi, about 3.14 radians, well past
    // the limit of 1.
    m_oEmitter.m_oParam.m_v3Direction = xCVec3(0.0f, 0.0f, -1.0f);
    Build(oMesh);
    EXPECT_EQ(oMesh.GetNbVertices(), 0u);
    // Emitting at the eye: the half height is the screen half height.
    m_oEmitter.m_oParam.m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
    // The same mesh can be used again because the first build added nothing to it.
    Build(oMesh);
    ASSERT_EQ(oMesh.GetNbVertices(), 4u);
    // The test sets no half height, so 0.2 is the parameter's default.
    EXPECT_NEAR((Bounds(oMesh).m_fMaxY - Bounds(oMesh).m_fMinY) * 0.5f, 0.2f, 1e-4f);
    // A source at the eye draws nothing.
    xSTriangleMesh oAtEye;
    // The vector from the source to the eye has no length here, so no angle can be taken from it.
    m_oEmitter.m_oParam.m_v3Position = m_oCamera.GetPos();
    // Needs its own mesh, as oMesh still holds the four vertices built above.
    Build(oAtEye);
    EXPECT_EQ(oAtEye.GetNbVertices(), 0u);
}

TEST_F(xCLensFlareTest, DepthReadHidesOnlyPointsBehindTheStoredDepth)
{
    // Nothing in the test is handed this object: the code under test reaches it as the render
    // module, so it must live until the last depth read.
    xCQueryModule oModule;
    AddHalo();
    xCRenderTarget oTarget;
    oTarget.UpdateSizeIfNeeded(xCUInt2(64, 32));
    xCTResourcePtr<xCRenderTarget> pDepth;
    pDepth.Set(&oTarget);
    // The camera is 10 away from the origin, so a point there lies between the near plane at 1 and
    // the far plane at 100. A stored depth of 1 therefore leaves it visible and a stored 0 hides
    // it.
    m_oCamera.SetNear(1.0f);
    m_oCamera.SetFar(100.0f);
    xILensFlareRsRuntime const& rRuntime = Runtime(0);
    // The last two cases store depth 0, which hides whatever is compared with it, so a result of
    // false means that no comparison took place. The point at z = 20 is 10 behind the eye, and x =
    // 500 falls on no pixel of the target.
    struct xSCase
    {
        char const* m_szWhat;
        xCVec3 m_v3Point;
        float m_fDepth;
        bool m_bOccluded;
    } const aCases[] = {
        // The stored depth 1 decodes to the far plane, 0 to the near one.
        {"in front of the far plane", {0.0f, 0.0f, 0.0f}, 1.0f, false},
        {"behind the near plane", {0.0f, 0.0f, 0.0f}, 0.0f, true},
        // Nothing stored can hide a point behind the eye or off the target.
        {"behind the eye", {0.0f, 0.0f, 20.0f}, 0.0f, false},
        {"off the target", {500.0f, 0.0f, 0.0f}, 0.0f, false},
    };
    for (xSCase const& rCase : aCases)
    {
        oModule.SetDepth(rCase.m_fDepth);
        EXPECT_EQ(rRuntime._IsPointOccluded(rCase.m_v3Point, xCMatrix4::Identity, m_oCamera, pDepth), rCase.m_bOccluded)
            << rCase.m_szWhat;
    }
    EXPECT_FALSE(rRuntime._IsPointOccluded(xCVec3(0.0f, 0.0f, 0.0f), xCMatrix4::Identity, m_oCamera,
                                           xCTResourcePtr<xCRenderTarget>()))
        << "no target";
    // A module that reads nothing leaves the far plane: the flare is seen.
    oModule.m_bReads = false;
    // A depth of 0 would hide the point if it were read, so this tells a value that was left alone
    // from one that was fetched.
    oModule.SetDepth(0.0f);
    EXPECT_FALSE(rRuntime._IsPointOccluded(xCVec3(0.0f, 0.0f, 0.0f), xCMatrix4::Identity, m_oCamera, pDepth));

    // A depth-tested halo behind the stored depth is cut when the setting is on.
    oModule.m_bReads = true;
    // The cut depends on this setting, the depth target and the quad's depth flag. The first two
    // are in place for both rounds, so the flag alone makes the difference.
    xCRenderSettings::Grab().m_bLensOcclusion = true;
    // A true view-projection replaces the identity from here on. The size of 64 by 32 gives the
    // aspect of 2 that BuildMesh is passed.
    xCMatrix4 m4ViewProj;
    m_oCamera.ComputeViewProjectionMatrix(xCUInt2(64, 32), m4ViewProj);
    for (bool const bDepthTest : {false, true})
    {
        xSTriangleMesh oMesh;
        rRuntime.BuildMesh(oMesh, m4ViewProj, m_oCamera, 2.0f, pDepth, bDepthTest);
        // The module still answers 0, the near plane, so the tested halo is hidden while the other
        // gets its 4 vertices.
        EXPECT_EQ(oMesh.GetNbVertices(), bDepthTest ? 0u : 4u) << bDepthTest;
    }
    pDepth.Release();
}

TEST_F(xCLensFlareTest, QueryFadeFollowsTheVisibleRatio)
{
    xCQueryModule oModule;
    // Turned off so that slot 0 is the one read, whatever the frame.
    xCRenderSettings::Grab().m_bLastFrameLensFlareQuery = false;
    xCQueryRenderLayerPrim oPrim;
    m_oPool.SetQueryPrimitive(&oPrim);
    // The ratio is samples over the expected 1000, and the fade runs in a line from 0 at 0.25 to 1
    // at 0.55. So 400 samples give (0.4 - 0.25) / 0.3 = 0.5, and a ratio outside that range is
    // held at 0 or 1.
    struct xSCase
    {
        xUInt32 m_uSamples;
        float m_fIntensity;
    } const aCases[] = {
        {250, 0.0f},
        {400, 0.5f},
        {550, 1.0f},
        {1000, 1.0f},
        {0, 0.0f},
    };
    for (xSCase const& rCase : aCases)
    {
        oPrim.m_aoSlots[0].m_u32ExpectedCount = 1000;
        // Armed again in each round, because the module hands out new samples for a pending query
        // only.
        oPrim.m_aoSlots[0].m_oQuery.m_u32State = xCRenderQueryParams::ePending;
        oModule.m_uSamples = rCase.m_uSamples;
        xSLensFlareEmissionParam oParam;
        // The emitter fills the parameter with intensity 1 and the pool then applies the fade, so
        // the intensity read below is the fade itself.
        m_oPool.ComputeEmissionPositionAndDirection(oParam);
        EXPECT_NEAR(oParam.m_fIntensity, rCase.m_fIntensity, 1e-5f) << rCase.m_uSamples;
        EXPECT_EQ(oPrim.m_aoSlots[0].m_u32VisibleCount, rCase.m_uSamples);
    }
    // Without a new result the stored ratio holds.
    oPrim.m_aoSlots[0].m_fVisibleRatio = 0.4f;
    // Idle means that there is no result to fetch. The stored 0.4 must give the same 0.5 as the
    // 400 samples did.
    oPrim.m_aoSlots[0].m_oQuery.m_u32State = xCRenderQueryParams::eIdle;
    xSLensFlareEmissionParam oKept;
    m_oPool.ComputeEmissionPositionAndDirection(oKept);
    EXPECT_NEAR(oKept.m_fIntensity, 0.5f, 1e-5f);

    // Never measured: hidden even in view.
    oPrim.m_aoSlots[0].m_u32ExpectedCount = 0;
    // An expected count of 0 allows no ratio, and the 0.4 left in the slot must not be used in its
    // place.
    xSLensFlareEmissionParam oUnmeasured;
    m_oPool.ComputeEmissionPositionAndDirection(oUnmeasured);
    EXPECT_EQ(oUnmeasured.m_fIntensity, 0.0f);

    // A flare with no intensity cancels its issued query and is not measured.
    m_oEmitter.m_oParam.m_fIntensity = 0.0f;
    // Set to pending so that there is an issued query to cancel.
    oPrim.m_aoSlots[0].m_oQuery.m_u32State = xCRenderQueryParams::ePending;
    xSLensFlareEmissionParam oDark;
    m_oPool.ComputeEmissionPositionAndDirection(oDark);
    EXPECT_FALSE(oPrim.m_bVisible);
    EXPECT_EQ(oPrim.m_aoSlots[0].m_oQuery.m_u32State, xCRenderQueryParams::eIdle);
    // Counted over the whole test, so none of the steps above may have cancelled a query either.
    EXPECT_EQ(oModule.Count("CancelQuery"), 1u);
    // The pool is a fixture member and outlives the local primitive, so the pointer is taken back
    // here.
    m_oPool.SetQueryPrimitive(nullptr);
}

TEST_F(xCLensFlareTest, LastFrameQueriesReadTheSlotIssuedOneFrameEarlier)
{
    xCQueryModule oModule;
    AddHalo();
    xCRenderPipeline oPipeline;
    // Owned by the pipeline.
    xCLensRenderLayer* const pLayer = new xCLensRenderLayer();
    oPipeline.AddLayer(*pLayer);
    // The slot is chosen by the parity of the pipeline's frame counter, which the pool can reach
    // only through the layer it sits in.
    m_oPool.AddToLayer(*pLayer, true);
    xCQueryRenderLayerPrim oPrim;
    m_oPool.SetQueryPrimitive(&oPrim);
    // With an expected count of 0 a slot would pass for one that was never measured.
    for (xCQueryRenderLayerPrim::xSSlot& rSlot : oPrim.m_aoSlots)
        rSlot.m_u32ExpectedCount = 100;
    oModule.m_uSamples = 100;
    // With the setting on, an even frame issues into slot 0 and reads slot 1, and an odd frame
    // does the reverse, so a result has had a frame to arrive. With it off, slot 0 serves for
    // both.
    struct xSCase
    {
        bool m_bLastFrame;
        bool m_bOddFrame;
        unsigned m_uSlot;
    } const aCases[] = {
        {true, false, 1},
        {true, true, 0},
        {false, false, 0},
        {false, true, 0},
    };
    xCGfxView oView;
    for (xSCase const& rCase : aCases)
    {
        xCRenderSettings::Grab().m_bLastFrameLensFlareQuery = rCase.m_bLastFrame;
        // Rendering moves the frame counter on by one and so flips its parity. It is done only
        // when the parity is not yet the one the case wants.
        if (((oPipeline.GetFrameCounter() & 1u) != 0) != rCase.m_bOddFrame)
            oPipeline._Render(oView);
        // Each slot is armed, so reading the wrong one would succeed as well. The recorded query
        // object is what tells them apart.
        for (xCQueryRenderLayerPrim::xSSlot& rSlot : oPrim.m_aoSlots)
            rSlot.m_oQuery.m_u32State = xCRenderQueryParams::ePending;
        // Cleared after the frame was rendered, so that the count below covers the emission alone.
        oModule.ClearCalls();
        xSLensFlareEmissionParam oParam;
        m_oPool.ComputeEmissionPositionAndDirection(oParam);
        EXPECT_EQ(oModule.Count("GetQueryValue"), 1u);
        if (xRenderTest::xSRenderCall const* const pCall = oModule.Find("GetQueryValue"))
        {
            EXPECT_EQ(pCall->m_apObjects[0], &oPrim.m_aoSlots[rCase.m_uSlot].m_oQuery)
                << rCase.m_bLastFrame << rCase.m_bOddFrame;
        }
        // The query layer issues into the other slot on the same frame.
        unsigned const uIssue = xCQueryRenderLayerPrim::ComputeIssueSlot(oPipeline.GetFrameCounter());
        EXPECT_EQ(uIssue, rCase.m_bLastFrame ? 1u - rCase.m_uSlot : 0u);
    }
    // The pool outlives both the primitive and the pipeline, so each link is cut by hand before
    // they go.
    m_oPool.SetQueryPrimitive(nullptr);
    // The pipeline destroys its layers.
    m_oPool.RemoveFromLayer();
}

TEST_F(xCLensFlareTest, BatchesSplitByFlagAndFollowTheirQuadsMaterial)
{
    AddHalo();
    AddHalo();
    xCLensRenderLayer oLayer;
    // The quads enter the layer directly and not through the pool, because each needs a depth flag
    // of its own.
    oLayer.AddQuad(Runtime(0), false);
    oLayer.AddQuad(Runtime(1), true);
    // One material and texture, two depth flags: two batches.
    EXPECT_EQ(oLayer.GetBatchCount(), 2u);
    // The look-up takes no depth flag, so both batches match. The one returned is that of the quad
    // added last.
    EXPECT_EQ(oLayer._TryFindMatQuadList(m_pMaterial, xCTResourcePtr<xCTexture>()), Runtime(1).GetBatch());

    // A new material moves the quad, keeps its flag and drops the emptied batch.
    xCLensMaterialRenderQuadList* const pOld = Runtime(1).GetBatch();
    Runtime(1).SetMaterial(m_pOtherMaterial);
    // Still two: the old batch went with its last quad and a new one was made for the other
    // material.
    EXPECT_EQ(oLayer.GetBatchCount(), 2u);
    EXPECT_NE(Runtime(1).GetBatch(), pOld);
    EXPECT_TRUE(Runtime(1).GetBatch()->GetDepthTest());
    EXPECT_EQ(Runtime(1).GetBatch()->GetMaterial(), m_pOtherMaterial);
    // Back to the first material with the other flag: both share nothing still.
    oLayer._ChangeQuadMaterial(Runtime(1), m_pMaterial);
    // Matching by material alone would have merged the two quads and left one batch.
    EXPECT_EQ(oLayer.GetBatchCount(), 2u);
    oLayer.RemoveQuad(Runtime(0));
    oLayer.RemoveQuad(Runtime(1));
    EXPECT_EQ(oLayer.GetBatchCount(), 0u);
    // The runtimes live on in the pool after the layer is gone, so leaving must clear their
    // pointer to it.
    EXPECT_EQ(Runtime(0).GetLayer(), nullptr);
}

TEST_F(xCLensFlareTest, ARuntimeAddedToAPoolInALayerHasNoDepthTest)
{
    AddHalo();
    xCLensRenderLayer oLayer;
    // The flag applies to the runtimes that the pool holds at this moment and is not kept for
    // later ones.
    m_oPool.AddToLayer(oLayer, true);
    ASSERT_EQ(oLayer.GetBatchCount(), 1u);
    EXPECT_TRUE(Runtime(0).GetBatch()->GetDepthTest());
    xCHaloLensFlareSettings* const pSecond = new xCHaloLensFlareSettings();
    pSecond->SetLoadedMaterialAndTexture(m_pMaterial, xCTResourcePtr<xCTexture>());
    m_oGroup.AddSetting(*pSecond);
    // Added straight to the pool and not by synchronizing the group, so it is the pool's own Add
    // that has to put the runtime into the layer.
    m_oPool.Add(*pSecond->CreateRuntimeInstance());
    ASSERT_EQ(m_oPool.GetRuntimes().GetCount(), 2u);
    ASSERT_EQ(Runtime(1).GetLayer(), &oLayer);
    EXPECT_FALSE(Runtime(1).GetBatch()->GetDepthTest());
    // Both quads have the same material, so the second batch comes from the differing depth flag
    // alone.
    EXPECT_EQ(oLayer.GetBatchCount(), 2u);
    // Settings that load another material move the running quad.
    auto& rHalo = *static_cast<xCHaloLensFlareSettings*>(m_oGroup.GetSettings()[0]);
    rHalo.SetLoadedMaterialAndTexture(m_pOtherMaterial, xCTResourcePtr<xCTexture>());
    m_oGroup.SynchronizeRuntimePool(m_oPool);
    EXPECT_EQ(Runtime(0).GetMaterial(), m_pOtherMaterial);
    EXPECT_EQ(Runtime(0).GetBatch()->GetMaterial(), m_pOtherMaterial);
    // The pool outlives the local layer, so it has to leave before the layer is destroyed.
    m_oPool.RemoveFromLayer();
    EXPECT_EQ(oLayer.GetBatchCount(), 0u);
    EXPECT_EQ(Runtime(0).GetLayer(), nullptr);
}

TEST_F(xCLensFlareTest, TheGroupListsTheAdvancedQuadParametersInOrder)
{
    AddAdvanced().m_oParam.m_fDispersal = 0.5f;
    // A halo between the two advanced settings has no such parameter and must be passed over
    // without disturbing the order.
    AddHalo();
    AddAdvanced().m_oParam.m_fDispersal = -1.0f;
    struct xSCollector
    {
        void Add(xCAdvancedLensRenderQuadParam& param) { m_afDispersals.push_back(param.m_fDispersal); }
        std::vector<float> m_afDispersals;
    } oCollector;
    m_oGroup.IterateQuadParams(
        xCTCall1<xCAdvancedLensRenderQuadParam&>(&oCollector, &xSCollector::Add));
    EXPECT_EQ(oCollector.m_afDispersals, (std::vector<float>{0.5f, -1.0f}));
}

TEST_F(xCLensFlareTest, DamagedQuadParametersLoadTheirDefaults)
{
    // One sound value that differs from its default, one out of range and two NaNs, so that
    // mending can be told from resetting everything.
    xCAdvancedLensRenderQuadParam oSource;
    oSource.m_fDispersal = -1.0f;
    oSource.m_fScreenHalfHeight = 500.0f;
    oSource.m_fEmissionAngleMax = std::nanf("");
    oSource.m_oEmissionAngleIntensity.SetOrInsertAt(0.5f, std::nanf(""));
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSource.Serialize(oSaver, nullptr));
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();
    // The version is the first token, which lets the second case below swap it while the rest
    // stays valid.
    ASSERT_EQ(vAll[0].m_u64Value, 5u) << "the version";

    // Out-of-range and NaN values are mended, the rest kept.
    {
        xCTestRecordSerializer oData(false);
        for (auto const& r : vAll)
            oData.Add(r);
        xCAdvancedLensRenderQuadParam oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData, nullptr));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_EQ(oLoaded.m_fDispersal, -1.0f);
        // A value out of range goes to the nearest limit, so 500 becomes 100. A NaN has no nearest
        // limit and becomes the default, pi for the angle.
        EXPECT_EQ(oLoaded.m_fScreenHalfHeight, 100.0f);
        EXPECT_NEAR(oLoaded.m_fEmissionAngleMax, 3.14159265f, 1e-6f);
        // The key with the NaN keeps its place and only its value is replaced, by 1.
        EXPECT_EQ(oLoaded.m_oEmissionAngleIntensity.GetKeysCount(), 2u);
        EXPECT_EQ(oLoaded.m_oEmissionAngleIntensity.EvalAt(0.5f), 1.0f);
    }
    // A version from the future: nothing of it is read, the defaults stay.
    {
        xCTestRecordSerializer oData(false);
        xCTestRecordSerializer::xSToken oVersion = vAll[0];
        oVersion.m_u64Value = 6;
        oData.Add(oVersion);
        for (size_t i = 1; i < vAll.size(); ++i)
            oData.Add(vAll[i]);
        xCAdvancedLensRenderQuadParam oLoaded;
        // Set so that a reset can be seen: neither this 3 nor the -1 in the tokens may be left
        // after the refused load, only the default 1.
        oLoaded.m_fDispersal = 3.0f;
        EXPECT_FALSE(oLoaded.Serialize(oData, nullptr));
        EXPECT_EQ(oLoaded.m_fDispersal, 1.0f);
    }
}

// A batch refilled every frame keeps its buffer's storage, even through a
// frame that builds none of its quads, so a steady layer allocates nothing.
TEST_F(xCLensFlareTest, ABatchKeepsItsStorageThroughAFrameThatBuildsNothing)
{
    xRenderTest::xCRecordingRenderModule oModule;
    AddHalo();
    m_oEmitter.m_oParam.m_v3Position = xCVec3(0.0f, 0.0f, 0.0f);
    m_oEmitter.m_oParam.m_v3Direction = xCVec3(0.0f, 0.0f, 1.0f);
    m_oEmitter.m_oParam.m_fIntensity = 1.0f;
    xCLensRenderLayer oLayer;
    oLayer.SetCamera(&m_oCamera);
    // No depth test, so the layer needs no depth buffer and the intensity alone decides whether
    // the quad is built.
    m_oPool.AddToLayer(oLayer, false);
    xCRenderPipeline oPipeline;
    xCGfxView oView;
    oView.SetSize(xCUInt2(1280, 720));
    ASSERT_EQ(oLayer.GetBatchCount(), 1u);
    // A reference held over several frames: the batch has to stay the same object even when none
    // of its quads is built.
    xCLensMaterialRenderQuadList const& rBatch = oLayer.GetBatches().GetFirst()->m_oList;

    // The first frame makes the buffer and its storage, which the later frames are measured
    // against.
    oLayer.Render(oPipeline, oView);
    ASSERT_NE(rBatch.GetMeshBuffer(), nullptr);
    xSTriangleMesh const& rMesh = rBatch.GetMeshBuffer()->GetTriMesh();
    ASSERT_EQ(rMesh.GetNbVertices(), 4u);
    // Kept only as an address to compare with after the dark frame.
    xSVertex const* const pVertices = rMesh.GetVertices().GetData();
    unsigned const uCapacity = rMesh.GetVertices().GetCapacity();

    // Dark: nothing is built, the storage stays.
    m_oEmitter.m_oParam.m_fIntensity = 0.0f;
    oLayer.Render(oPipeline, oView);
    EXPECT_EQ(rMesh.GetNbVertices(), 0u);
    EXPECT_EQ(rMesh.GetVertices().GetCapacity(), uCapacity);
    EXPECT_GT(rMesh.GetTriangles().GetCapacity(), 0u);

    m_oEmitter.m_oParam.m_fIntensity = 1.0f;
    oLayer.Render(oPipeline, oView);
    EXPECT_EQ(rMesh.GetNbVertices(), 4u);
    // The address says more than the capacity: storage freed and allocated again could have the
    // same capacity.
    EXPECT_EQ(rMesh.GetVertices().GetData(), pVertices);
    m_oPool.RemoveFromLayer();
}

// The lens quad is written field by field straight into the mesh's storage:
// on random quads, turned and not, over storage left dirty by earlier frames,
// its vertices and triangles are the mesh builder's bit for bit; a mesh with
// vertex layers has them extended with its vertices.
TEST(xLensQuadTest, AQuadWrittenIntoTheMeshIsTheMeshBuildersQuad)
{
    // The reference quad, made by the mesh builder. The clamp shrinks the texture box around its
    // centre and the half sizes by the same factor: a clamp of 0.5 shows 0.25 to 0.75 on half the
    // width. The y bounds are given from high to low, which flips the texture upright.
    auto AddPlain = [](xSTriangleMesh& mesh, float x, float y, float hx, float hy, xCVec2 const& clamp,
                       float rotation, xCColor const& color) {
        xCBox2 const oTexture(0.5f - clamp.m_fX * 0.5f, 0.5f + clamp.m_fY * 0.5f, 0.5f + clamp.m_fX * 0.5f,
                              0.5f - clamp.m_fY * 0.5f);
        xSVertex* const pFirst =
            mesh.Add2dQuadXY(xCVec2(x, y), xCVec2(hx * clamp.m_fX, hy * clamp.m_fY), oTexture, rotation);
        for (unsigned i = 0; i < 4; ++i)
            pFirst[i].m_oColor = color;
    };
    // A fixed seed, so a failure comes back with the same quads.
    std::mt19937 oRandom(74);
    std::uniform_real_distribution<float> oAny(-2.0f, 2.0f);
    std::uniform_real_distribution<float> oUnit(0.0f, 1.0f);
    xSTriangleMesh oWritten, oPlain;
    // Storage of an earlier frame, full of NaNs, then emptied as a batch does.
    xSVertex oDirty;
    // With all its bits set a float is a NaN, so a field that the quad writer left out would keep
    // that pattern and fail the byte comparison.
    std::memset(static_cast<void*>(&oDirty), 0xFF, sizeof(oDirty));
    for (unsigned i = 0; i < 64; ++i)
        oWritten.GrabVertices().AddCopy(oDirty);
    // Together with the 64 vertices this is enough for the first 15 quads at least. The 200 below
    // outgrow it, so both reused and new storage are written.
    oWritten.GrabTriangles().SetLength(32, false);
    oWritten.GrabVertices().ClearKeepingStorage();
    oWritten.GrabTriangles().ClearKeepingStorage();
    // A quad that does not start at vertex 0.
    oWritten.AddTriangleAndVertices();
    // The lone triangle takes vertices 0 to 2 in both meshes, so the first quad starts at 3 and
    // indices counted from 0 would be found out.
    oPlain.AddTriangleAndVertices();
    for (unsigned i = 0; i < 200; ++i)
    {
        float const x = oAny(oRandom), y = oAny(oRandom);
        float const hx = oUnit(oRandom), hy = oUnit(oRandom);
        // C++ leaves open which of these two arguments is drawn first. That does no harm, as both
        // meshes are given the same quad.
        xCVec2 const v2Clamp(oUnit(oRandom), oUnit(oRandom));
        // Even quads get exactly 0 and odd ones a turn of up to 4 radians either way, so plain and
        // turned quads take turns.
        float const fRotation = i % 2 ? 2.0f * oAny(oRandom) : 0.0f;
        // The alpha goes up to 3, since a strong intensity leaves it above 1.
        xCColor const oColor(oUnit(oRandom), oUnit(oRandom), oUnit(oRandom), 3.0f * oUnit(oRandom));
        _xAddLensQuad(oWritten, x, y, hx, hy, v2Clamp, fRotation, oColor);
        AddPlain(oPlain, x, y, hx, hy, v2Clamp, fRotation, oColor);
    }
    ExpectSameMeshBytes(oWritten, oPlain);

    xSTriangleMesh oLayered;
    xCVec2VertexLayer* const pLayer = oLayered.AddVertexLayerT<xCVec2VertexLayer>("uv2"_xs);
    _xAddLensQuad(oLayered, 0.0f, 0.0f, 0.5f, 0.5f, xCVec2(1.0f, 1.0f), 0.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(oLayered.GetNbVertices(), 4u);
    // A vertex layer needs one entry for each vertex, so writing past the mesh builder must not
    // leave it behind.
    EXPECT_EQ(pLayer->GetDataCount(), 4u);
}

// The layer builds runs of halos in one call: on random halos (sizes, ramps,
// colours, offsets, turns, facing, off screen, behind the camera, depth-read)
// mixed with advanced quads, over frames that move the camera, widen its
// view and resize the viewport, each batch's mesh is its quads' own BuildMesh
// one by one, bit for bit, with the camera's view-projection of that frame.
TEST_F(xCLensFlareTest, ALayerBuildsEachBatchAsItsQuadsOneByOne)
{
    xCQueryModule oModule;
    oModule.SetDepth(0.9f);
    xCRenderSettings::Grab().m_bLensOcclusion = true;
    std::mt19937 oRandom(2027);
    std::uniform_real_distribution<float> oUnit(0.0f, 1.0f);
    std::uniform_real_distribution<float> oAny(-1.0f, 1.0f);
    auto RandomRamp = [&](xCFloatRamp& ramp) {
        ramp.Clear();
        // Draws 0 to 4 keys, so an empty ramp occurs as well. Their positions run from -0.1 to
        // 1.1, which puts some outside the range of 0 to 1.
        for (unsigned k = oRandom() % 5; k > 0; --k)
            ramp.SetOrInsertAt(1.2f * oUnit(oRandom) - 0.1f, 2.0f * oUnit(oRandom));
        if (oRandom() % 2)
            ramp.SetValidRange(0.0f, 1.0f);
    };
    struct xSFlare
    {
        xSEmitter m_oEmitter;
        xCLensFlareSettingsGroup m_oGroup;
        xCLensFlareRuntimePool m_oPool;
    };
    xCRenderTarget oTarget;
    oTarget.UpdateSizeIfNeeded(xCUInt2(64, 32));
    xCTResourcePtr<xCRenderTarget> pDepth;
    pDepth.Set(&oTarget);
    xCLensRenderLayer oLayer;
    oLayer.SetCamera(&m_oCamera);
    oLayer.SetDepthBuffer(pDepth);
    // Held by pointer because each pool's callback keeps the address of its flare's emitter, which
    // must not move when the vector grows.
    std::vector<std::unique_ptr<xSFlare>> apFlares;
    for (unsigned f = 0; f < 12; ++f)
    {
        xSFlare& rFlare = *apFlares.emplace_back(std::make_unique<xSFlare>());
        for (unsigned k = 0; k < 5; ++k)
        {
            xCTResourcePtr<xCMaterial> const& pMaterial = k % 2 ? m_pOtherMaterial : m_pMaterial;
            // Flares 0, 3, 6 and 9 get one advanced quad. It has the same material as the halos
            // before and after it, so halos and advanced quads share a batch.
            if (k == 2 && f % 3 == 0)
            {
                xCAdvancedLensFlareSettings* const pAdvanced = new xCAdvancedLensFlareSettings();
                pAdvanced->m_oParam.SetLoadedMaterialAndTexture(pMaterial, xCTResourcePtr<xCTexture>());
                pAdvanced->m_oParam.m_fDispersal = oAny(oRandom);
                rFlare.m_oGroup.AddSetting(*pAdvanced);
                continue;
            }
            xCHaloLensFlareSettings* const pHalo = new xCHaloLensFlareSettings();
            pHalo->SetLoadedMaterialAndTexture(pMaterial, xCTResourcePtr<xCTexture>());
            pHalo->SetSize(oUnit(oRandom));
            // Now and then black or transparent: nothing is drawn.
            pHalo->SetColor(xCColor(oUnit(oRandom), oRandom() % 8 ? 0.5f : 0.0f, 0.0f,
                                    oRandom() % 8 ? 2.0f * oUnit(oRandom) : 0.0f));
            pHalo->m_fAspectRatio = 0.5f + oUnit(oRandom);
            pHalo->m_v3WorldOffset = xCVec3(oAny(oRandom), oAny(oRandom), oAny(oRandom));
            pHalo->m_fRotation = oRandom() % 2 ? 3.0f * oAny(oRandom) : 0.0f;
            pHalo->m_v2TextureClamp = xCVec2(oUnit(oRandom), oUnit(oRandom));
            if (oRandom() % 2)
                RandomRamp(pHalo->m_oIntensityToRadius);
            if (oRandom() % 2)
                RandomRamp(pHalo->m_oAngleToRadius);
            rFlare.m_oGroup.AddSetting(*pHalo);
        }
        rFlare.m_oGroup.SynchronizeRuntimePool(rFlare.m_oPool);
        rFlare.m_oPool.SetEmissionCallback(
            xCLensFlareRuntimePool::xTEmissionCallback(&rFlare.m_oEmitter, &xSEmitter::Emit));
        // Flares 0, 4 and 8 are depth-tested. Two materials times two flags make the four batches
        // expected below, and flare 0 brings an advanced quad into a tested one.
        rFlare.m_oPool.AddToLayer(oLayer, f % 4 == 0);
    }
    ASSERT_EQ(oLayer.GetBatchCount(), 4u);

    // The second frame repeats the first camera. The next three change one thing each, the eye,
    // the field of view and then the size, so a matrix kept from an earlier frame would be noticed
    // whichever of them it ignored.
    struct xSFrame
    {
        xCVec3 m_v3Eye;
        float m_fFov;
        xCUInt2 m_u2Size;
    } const aFrames[] = {
        {{0.0f, 0.0f, 10.0f}, 70.0f, {1280, 720}},
        {{0.0f, 0.0f, 10.0f}, 70.0f, {1280, 720}},
        {{3.0f, 1.0f, 8.0f}, 70.0f, {1280, 720}},
        {{3.0f, 1.0f, 8.0f}, 40.0f, {1280, 720}},
        {{3.0f, 1.0f, 8.0f}, 40.0f, {640, 640}},
        {{-2.0f, 4.0f, 6.0f}, 90.0f, {640, 640}},
    };
    xCRenderPipeline oPipeline;
    xCGfxView oView;
    unsigned uBuilt = 0, uAsked = 0;
    for (xSFrame const& rFrame : aFrames)
    {
        m_oCamera.SetPos(rFrame.m_v3Eye);
        m_oCamera.SetHeightFovInDegree(rFrame.m_fFov);
        oView.SetSize(rFrame.m_u2Size);
        for (auto const& rpFlare : apFlares)
        {
            xSLensFlareEmissionParam& rParam = rpFlare->m_oEmitter.m_oParam;
            // Some behind the eye, some off screen, some beyond the far plane.
            rParam.m_v3Position = xCVec3(8.0f * oAny(oRandom), 8.0f * oAny(oRandom), 15.0f * oAny(oRandom));
            rParam.m_v3Direction = xCVec3(oAny(oRandom), oAny(oRandom), oAny(oRandom)).GetNormalized();
            float const afIntensities[] = {-0.5f, 0.0f, 0.3f, 1.0f, 2.5f};
            rParam.m_fIntensity = afIntensities[oRandom() % 5];
        }
        // The layer renders first. The emitters then hold still, so the quads built one by one
        // below see the same emission.
        oLayer.Render(oPipeline, oView);

        xCMatrix4 m4ViewProj;
        m_oCamera.ComputeViewProjectionMatrix(rFrame.m_u2Size, m4ViewProj);
        // Converted before dividing, as 1280 / 720 in whole numbers would be 1.
        float const fAspect = float(rFrame.m_u2Size.m_uX) / float(rFrame.m_u2Size.m_uY);
        for (xCLensRenderLayer::xSBatchNode const& rNode : oLayer.GetBatches())
        {
            xCLensMaterialRenderQuadList const& rBatch = rNode.m_oList;
            xSTriangleMesh oExpected;
            // BuildMesh appends, so one mesh gathers the quads in the batch's own order, which the
            // byte comparison depends on.
            for (xILensRenderQuad const& rQuad : rBatch.GetQuads())
                rQuad.BuildMesh(oExpected, m4ViewProj, m_oCamera, fAspect, pDepth, rBatch.GetDepthTest());
            uAsked += rBatch.GetQuadCount();
            // A built quad is two triangles, so this counts the quads that drew something.
            uBuilt += oExpected.GetNbTriangles() / 2;
            ASSERT_NE(rBatch.GetMeshBuffer(), nullptr);
            xSTriangleMesh const& rMesh = rBatch.GetMeshBuffer()->GetTriMesh();
            ExpectSameMeshBytes(rMesh, oExpected);
        }
    }
    // Both built and skipped quads were met.
    EXPECT_GT(uBuilt, uAsked / 8);
    // 60 quads over 6 frames make 360 asked for, so more than 45 must be built and at least one
    // skipped. Otherwise the comparison would say little about one of the two outcomes.
    EXPECT_LT(uBuilt, uAsked);
    for (auto const& rpFlare : apFlares)
        rpFlare->m_oPool.RemoveFromLayer();
    pDepth.Release();
}
