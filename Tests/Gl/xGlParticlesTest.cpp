// Particle tanks drawn by the GL module on the recording GL table: the index
// width by particle count, persistent tanks that upload nothing while they
// do not change, buffers made again after a change of mode or a context
// loss, and quads that face the base eye in the tank's space.
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Gl/xGlslRenderModule.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Module/xParticlesInterlacedVertex.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Tests/Support/xGlRecorder.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

namespace
{
using xR = xCGlRecorder;

class xGlParticlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oPrimitive.m_pParticleTank = &m_oTank;
        m_oPrimitive.m_pMaterial = &m_oMaterial;
        ASSERT_TRUE(m_oModule.InstallParticleTank(m_oTank));
    }
    void TearDown() override
    {
        xCRenderSettings::Grab().m_bReuseParticleBuffers = true;
        m_oModule.UninstallParticleTank(m_oTank);
    }
    void Fill(unsigned count)
    {
        m_oTank.ClearParticles();
        for (unsigned u = 0; u < count; ++u)
            m_oTank.RequestParticle(xCVec3(float(u), 0.0f, 0.0f), 0.5f);
    }
    unsigned Uploads() const { return m_oRecorder.Count("glBufferData") + m_oRecorder.Count("glBufferSubData"); }
    xCParticlesInterlacedVertex const* Vertices()
    {
        xCGlTank& rTank = *static_cast<xCGlTank*>(m_oTank._GetRendererData());
        return reinterpret_cast<xCParticlesInterlacedVertex const*>(
            rTank.GrabVertices(rTank.GetRenderSlot()).GrabCpuCopy().GetData());
    }

    xCGlRecorder m_oRecorder;
    xCGlslRenderModule m_oModule;
    xCParticleTank m_oTank;
    xCMaterial m_oMaterial;
    xCDrawPrimitiveEx m_oPrimitive;
    xCRenderContext m_oContext{xCMatrix4::Identity, xCMatrix4::Identity};
};

xCVec3 _Normal(xCParticlesInterlacedVertex const& vertex)
{
    return xCVec3(vertex.m_afNormal[0], vertex.m_afNormal[1], vertex.m_afNormal[2]);
}

xCVec3 _Position(xCParticlesInterlacedVertex const& vertex)
{
    return xCVec3(vertex.m_afPosition[0], vertex.m_afPosition[1], vertex.m_afPosition[2]);
}
} // namespace

// Four vertices per particle: 16,383 particles still index in 16 bits.
TEST_F(xGlParticlesTest, IndexWidthFollowsTheParticleCount)
{
    for (unsigned const uCount : {16383u, 16384u})
    {
        Fill(uCount);
        m_oRecorder.Clear();
        m_oModule.DrawParticles(m_oPrimitive, m_oContext);
        GLenum const eType = uCount == 16383u ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glDrawElements", GL_TRIANGLES, int(uCount * 6), eType, nullptr)))
            << uCount;
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBufferData", GL_ELEMENT_ARRAY_BUFFER,
                                                  long(uCount * 6 * (uCount == 16383u ? 2 : 4)), xR::c_pAny,
                                                  GL_DYNAMIC_DRAW)))
            << uCount;
    }
    // No living particle: no draw at all.
    Fill(0);
    m_oRecorder.Clear();
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    EXPECT_TRUE(m_oRecorder.GetCalls().empty());
}

TEST_F(xGlParticlesTest, APersistentTankThatDidNotChangeUploadsNothing)
{
    Fill(10);
    m_oTank.m_iRebuildMode = xCParticleTank::eRebuildOnChange;
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    m_oRecorder.Clear();
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_EQ(m_oRecorder.Count("glDrawElements"), 1u);

    // A change of its counter builds it once more.
    m_oTank.DemandReInstantiation();
    m_oRecorder.Clear();
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    EXPECT_GT(Uploads(), 0u);

    // Without reuse every draw uploads.
    xCRenderSettings::Grab().m_bReuseParticleBuffers = false;
    m_oRecorder.Clear();
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    EXPECT_GT(Uploads(), 0u);

    // A tank of every-draw mode always uploads.
    xCRenderSettings::Grab().m_bReuseParticleBuffers = true;
    m_oTank.m_iRebuildMode = xCParticleTank::eRebuildEveryDraw;
    m_oRecorder.Clear();
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    EXPECT_GT(Uploads(), 0u);
}

// A change to persistent mode drops both slots' buffers, indices included:
// the next build of each slot uploads its indices again even though its
// particle count did not change.
TEST_F(xGlParticlesTest, EachSlotUploadsItsIndicesAgainAfterAChangeOfMode)
{
    Fill(10);
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    m_oModule.DrawParticles(m_oPrimitive, m_oContext);
    m_oTank.m_iRebuildMode = xCParticleTank::eRebuildOnChange;
    for (int iDraw = 0; iDraw < 2; ++iDraw)
    {
        m_oTank.DemandReInstantiation();
        m_oRecorder.Clear();
        m_oModule.DrawParticles(m_oPrimitive, m_oContext);
        EXPECT_TRUE(m_oRecorder.Contains(xR::Call("glBufferData", GL_ELEMENT_ARRAY_BUFFER, 120L, xR::c_pAny,
                                                  GL_STATIC_DRAW)))
            << "draw " << iDraw;
        EXPECT_FALSE(m_oRecorder.Contains(xR::Call("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, xCGlVxBuffer::c_uNoName)))
            << "draw " << iDraw;
    }
}

// The tanks' library takes part in context loss: a lost tank forgets its
// buffers without deleting them, the restore installs it again, and its next
// draws make new buffers instead of writing into names of the lost context.
TEST_F(xGlParticlesTest, ALibraryTankMakesNewBuffersAfterAContextLoss)
{
    g_oLibraryManager.RegisterAllLibraries();
    xCTResourcePtr<xCParticleTank> pTank =
        xCParticleTank::Request(c_rrDynamicResourceRef, g_oParticleTankLibrary.GetDefaultRscRequest());
    ASSERT_FALSE(pTank.IsNull());
    ASSERT_TRUE(pTank->IsInstalled());
    for (unsigned u = 0; u < 10; ++u)
        pTank->RequestParticle(xCVec3(float(u), 0.0f, 0.0f), 0.5f);
    xCDrawPrimitiveEx oPrimitive;
    oPrimitive.m_pParticleTank = pTank.Get();
    oPrimitive.m_pMaterial = &m_oMaterial;
    m_oModule.DrawParticles(oPrimitive, m_oContext);
    m_oModule.DrawParticles(oPrimitive, m_oContext);

    m_oRecorder.Clear();
    g_oLibraryManager.HardwareContextLost(EHardwareRessourceContext::eGraphics);
    EXPECT_FALSE(pTank->IsInstalled());
    EXPECT_EQ(m_oRecorder.Count("glDeleteBuffers"), 0u);
    g_oLibraryManager.HardwareContextRestored(EHardwareRessourceContext::eGraphics);
    EXPECT_TRUE(pTank->IsInstalled());

    // Both slots: their vertices and indices in new buffers.
    m_oRecorder.Clear();
    m_oModule.DrawParticles(oPrimitive, m_oContext);
    m_oModule.DrawParticles(oPrimitive, m_oContext);
    EXPECT_EQ(m_oRecorder.Count("glBufferSubData"), 0u);
    EXPECT_EQ(m_oRecorder.Count("glGenBuffers"), 4u);
    EXPECT_EQ(m_oRecorder.Count("glDrawElements"), 2u);
    pTank.Release();
    g_oLibraryManager.FlushPendingResources(true);
}

// The quads face the base eye of the context, not its view: a shadow
// layer's context keeps the camera there while its view is the light's.
TEST_F(xGlParticlesTest, CameraFacingQuadsFaceTheBaseEyeInTheTanksSpace)
{
    // The camera turned 90 degrees about y: its z axis is world +x.
    xCMatrix4 oEyeWorld(0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 10, 0, 0, 1);
    xCMatrix4 oEyeView;
    oEyeView.Invert(oEyeWorld);
    struct xSCase
    {
        char const* m_szName;
        xCMatrix4 m_m4TankWorld;
        xCMatrix4 m_m4EyeView;
        // The camera's z axis in the tank's space.
        xCVec3 m_v3Normal;
    } const aCases[] = {
        {"turned camera", xCMatrix4::Identity, oEyeView, xCVec3(1, 0, 0)},
        // The tank turned the same way: the camera looks along its z.
        {"turned tank", oEyeWorld, oEyeView, xCVec3(0, 0, 1)},
        {"camera ahead", xCMatrix4::Identity, xCMatrix4::Identity, xCVec3(0, 0, 1)},
    };
    for (xSCase const& rCase : aCases)
    {
        Fill(1);
        m_oPrimitive.m_pWorldMatrix = &rCase.m_m4TankWorld;
        xCRenderContext oContext(xCMatrix4::Identity, xCMatrix4::Identity);
        oContext.SetOriginalEyeView(rCase.m_m4EyeView);
        m_oModule.DrawParticles(m_oPrimitive, oContext);
        xCParticlesInterlacedVertex const* const pVertices = Vertices();
        for (unsigned u = 0; u < 4; ++u)
        {
            EXPECT_NEAR((_Normal(pVertices[u]) - rCase.m_v3Normal).GetNorm(), 0.0f, 1e-5f) << rCase.m_szName;
            // Every corner lies in the plane through the centre across the normal.
            EXPECT_NEAR(_Position(pVertices[u]).Dot(rCase.m_v3Normal), 0.0f, 1e-5f) << rCase.m_szName;
        }
    }
    m_oPrimitive.m_pWorldMatrix = nullptr;
}
