// The render module's particle build on hand-filled tanks: quad corners of
// each orientation, pivots, rotation, sprite cells, the draw order of
// blended materials, sparse tanks, the index lists, and when a persistent
// tank must be built again.
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Module/xParticlesInterlacedVertex.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Tests/Support/xRecordingRenderModule.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
class xRenderModuleParticlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oPrimitive.m_pParticleTank = &m_oTank;
        m_oPrimitive.m_pMaterial = &m_oMaterial;
    }
    xCParticleTankSprite& Add(xCVec3 const& position)
    {
        xCParticleTankSprite& rParticle = m_oTank.m_vParticles[m_oTank.RequestParticle()];
        rParticle.m_v3Pos = position;
        return rParticle;
    }
    // Builds into a fresh array of vertices marked as unwritten.
    std::vector<xCParticlesInterlacedVertex> Build(void* indices = nullptr, unsigned width = 2, bool triangles = true)
    {
        std::vector<xCParticlesInterlacedVertex> aVertices(4 * m_oTank.m_uLivingCount + 4);
        for (xCParticlesInterlacedVertex& rVertex : aVertices)
            rVertex.m_fUnused = 99.0f;
        m_oModule._RebuildParticleBuffer(m_oPrimitive, aVertices.data(), indices, width, m_m4Camera, triangles);
        return aVertices;
    }
    static xCVec3 Position(xCParticlesInterlacedVertex const& vertex)
    {
        return xCVec3(vertex.m_afPosition[0], vertex.m_afPosition[1], vertex.m_afPosition[2]);
    }
    static xCVec3 Normal(xCParticlesInterlacedVertex const& vertex)
    {
        return xCVec3(vertex.m_afNormal[0], vertex.m_afNormal[1], vertex.m_afNormal[2]);
    }
    static void ExpectNear(xCVec3 const& a, xCVec3 const& b, char const* what)
    {
        EXPECT_NEAR((a - b).GetNorm(), 0.0f, 1e-5f)
            << what << ": (" << a.m_fX << ", " << a.m_fY << ", " << a.m_fZ << ") against (" << b.m_fX << ", "
            << b.m_fY << ", " << b.m_fZ << ")";
    }

    xRenderTest::xCRecordingRenderModule m_oModule;
    xCParticleTank m_oTank;
    xCMaterial m_oMaterial;
    xCDrawPrimitive m_oPrimitive;
    // A camera at (0, 0, 10) with the world's axes.
    xCMatrix4 m_m4Camera = xCMatrix4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1);
};
} // namespace

TEST_F(xRenderModuleParticlesTest, QuadsOfEveryOrientation)
{
    struct xSCase
    {
        char const* m_szName;
        std::function<void(xCParticleTankSprite&)> m_pfSet;
        // The centre and half-axes the corners must show, and the normal.
        xCVec3 m_v3Centre, m_v3A, m_v3B, m_v3Normal;
    } const aCases[] = {
        {"camera-facing", [](xCParticleTankSprite& p) { p.m_v2HalfSize = xCVec2(2, 1); }, xCVec3(1, 2, 3),
         xCVec3(-2, 0, 0), xCVec3(0, -1, 0), xCVec3(0, 0, 1)},
        // A pivot of (0.5, 0) moves the centre one unit along -(row 0).
        {"pivot", [](xCParticleTankSprite& p) { p.m_v2Offset = xCVec2(0.5f, 0.0f); }, xCVec3(0, 2, 3),
         xCVec3(-1, 0, 0), xCVec3(0, -1, 0), xCVec3(0, 0, 1)},
        // A quarter turn: a' = -b, b' = a.
        {"rotated", [](xCParticleTankSprite& p) { p.m_fRotAngle = 1.5707964f; }, xCVec3(1, 2, 3), xCVec3(0, 1, 0),
         xCVec3(-1, 0, 0), xCVec3(0, 0, 1)},
        // Along the direction as stored, the other edge across it and the eye.
        {"direction-aligned",
         [](xCParticleTankSprite& p)
         {
             p.m_uOrientMode = 1;
             p.m_v3Pos = xCVec3(0, 0, 3);
             p.m_v3Axis1 = xCVec3(0, 2, 0);
             p.m_v2HalfSize = xCVec2(1, 3);
         },
         xCVec3(0, 0, 3), xCVec3(0, 2, 0), xCVec3(-3, 0, 0), xCVec3(0, 0, 1)},
        // At the eye the to-camera vector is (0, 0, 1).
        {"direction-aligned at the eye",
         [](xCParticleTankSprite& p)
         {
             p.m_uOrientMode = 1;
             p.m_v3Pos = xCVec3(0, 0, 10);
             p.m_v3Axis1 = xCVec3(1, 0, 0);
         },
         xCVec3(0, 0, 10), xCVec3(1, 0, 0), xCVec3(0, 1, 0), xCVec3(0, 0, 1)},
        // Free axes as stored, the size not applied; the normal b x a.
        {"free axes",
         [](xCParticleTankSprite& p)
         {
             p.m_uOrientMode = 2;
             p.m_v3Axis0 = xCVec3(0, 0, 2);
             p.m_v3Axis1 = xCVec3(3, 0, 0);
             p.m_v2HalfSize = xCVec2(7, 7);
         },
         xCVec3(1, 2, 3), xCVec3(3, 0, 0), xCVec3(0, 0, 2), xCVec3(0, 6, 0)},
        {"unknown mode faces the camera", [](xCParticleTankSprite& p) { p.m_uOrientMode = 9; }, xCVec3(1, 2, 3),
         xCVec3(-1, 0, 0), xCVec3(0, -1, 0), xCVec3(0, 0, 1)},
    };
    for (xSCase const& rCase : aCases)
    {
        m_oTank.ClearParticles();
        xCParticleTankSprite& rParticle = Add(xCVec3(1, 2, 3));
        rParticle.m_cColor = xCColor(0.1f, 0.2f, 0.3f, 0.4f);
        rCase.m_pfSet(rParticle);
        std::vector<xCParticlesInterlacedVertex> const aVertices = Build();
        xCVec3 const &c = rCase.m_v3Centre, &a = rCase.m_v3A, &b = rCase.m_v3B;
        ExpectNear(Position(aVertices[0]), c - a - b, rCase.m_szName);
        ExpectNear(Position(aVertices[1]), c + a - b, rCase.m_szName);
        ExpectNear(Position(aVertices[2]), c + a + b, rCase.m_szName);
        ExpectNear(Position(aVertices[3]), c - a + b, rCase.m_szName);
        for (unsigned u = 0; u < 4; ++u)
        {
            ExpectNear(Normal(aVertices[u]), rCase.m_v3Normal, rCase.m_szName);
            EXPECT_EQ(aVertices[u].m_fUnused, 0.0f);
            EXPECT_EQ(aVertices[u].m_afColor[3], 0.4f);
        }
        // Nothing past the particle's quad is written.
        EXPECT_EQ(aVertices[4].m_fUnused, 99.0f) << rCase.m_szName;
    }
}

TEST_F(xRenderModuleParticlesTest, SpriteCellsFollowTheMaterialsGrid)
{
    struct xSCase
    {
        xCUInt2 m_u2Grid;
        float m_fFrame;
        float m_afUv[4][2];
    } const aCases[] = {
        {xCUInt2(1, 1), 0.0f, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        // Column 1, row 1.
        {xCUInt2(4, 2), 5.7f, {{0.5f, 0.5f}, {0.25f, 0.5f}, {0.25f, 1.0f}, {0.5f, 1.0f}}},
        // Rows do not wrap.
        {xCUInt2(2, 2), 4.0f, {{0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.5f}, {0.5f, 1.5f}}},
        // A grid without cells counts as one cell.
        {xCUInt2(0, 0), 3.0f, {{1, 3}, {0, 3}, {0, 4}, {1, 4}}},
    };
    for (xSCase const& rCase : aCases)
    {
        m_oTank.ClearParticles();
        Add(xCVec3(0, 0, 0)).m_fSubImage = rCase.m_fFrame;
        m_oMaterial.SetUvGridSize(rCase.m_u2Grid);
        std::vector<xCParticlesInterlacedVertex> const aVertices = Build();
        for (unsigned u = 0; u < 4; ++u)
        {
            EXPECT_FLOAT_EQ(aVertices[u].m_afUv[0], rCase.m_afUv[u][0]) << &rCase - aCases << " vertex " << u;
            EXPECT_FLOAT_EQ(aVertices[u].m_afUv[1], rCase.m_afUv[u][1]) << &rCase - aCases << " vertex " << u;
        }
    }
}

TEST_F(xRenderModuleParticlesTest, BlendedMaterialsDrawFarthestFirstOthersInSlotOrder)
{
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    Add(xCVec3(0, 0, 9));
    Add(xCVec3(0, 0, fNan));
    Add(xCVec3(0, 0, -20));
    Add(xCVec3(0, 0, 0));
    Add(xCVec3(0, 0, 5));
    struct xSCase
    {
        xCMaterial::AlphaMode::Type m_eMode;
        std::vector<float> m_afZ;
    } const aCases[] = {
        {xCMaterial::AlphaMode::Opaque, {9, fNan, -20, 0, 5}},
        {xCMaterial::AlphaMode::Additive, {9, fNan, -20, 0, 5}},
        // The distance that is not a number draws last.
        {xCMaterial::AlphaMode::Blend, {-20, 0, 5, 9, fNan}},
    };
    for (xSCase const& rCase : aCases)
    {
        m_oMaterial.SetAlphaMode(rCase.m_eMode);
        std::vector<xCParticlesInterlacedVertex> const aVertices = Build();
        for (unsigned k = 0; k < 5; ++k)
        {
            float const fZ = aVertices[4 * k].m_afPosition[2];
            if (std::isnan(rCase.m_afZ[k]))
                EXPECT_TRUE(std::isnan(fZ)) << k;
            else
                EXPECT_EQ(fZ, rCase.m_afZ[k]) << "mode " << rCase.m_eMode << " particle " << k;
        }
    }
}

TEST_F(xRenderModuleParticlesTest, SparseTanksDrawTheirLivingSlotsAndEmptyTanksOnlyKeepTheCamera)
{
    m_m4Camera.SetRow(1, xCVec3(0, 0.6f, 0.8f));
    std::vector<xCParticlesInterlacedVertex> const aNone = Build();
    EXPECT_EQ(aNone[0].m_fUnused, 99.0f);
    EXPECT_EQ(m_oTank.m_v3LastCamUp, xCVec3(0, 0.6f, 0.8f));
    EXPECT_EQ(m_oTank.m_v3LastCamAt, xCVec3(0, 0, 1));

    m_oTank.m_iCompact = 0;
    for (int i = 0; i < 4; ++i)
        Add(xCVec3(float(i), 0, 0));
    m_oTank.m_vParticles[0].m_fLife = 0.0f;
    m_oTank.m_vParticles[2].m_fLife = -1.0f;
    m_oTank.m_uLivingCount = 2;
    std::vector<xCParticlesInterlacedVertex> const aVertices = Build();
    // Slots 1 and 3; the first corner lies one unit along +x of the centre.
    EXPECT_EQ(aVertices[0].m_afPosition[0], 2.0f);
    EXPECT_EQ(aVertices[4].m_afPosition[0], 4.0f);
    EXPECT_EQ(aVertices[8].m_fUnused, 99.0f);
    // A living count the slots cannot hold leaves empty quads, not stale ones.
    m_oTank.m_uLivingCount = 3;
    EXPECT_EQ(Build()[8].m_afPosition[0], 0.0f);
}

TEST_F(xRenderModuleParticlesTest, IndexListsOfBothWidths)
{
    for (int i = 0; i < 2; ++i)
        Add(xCVec3(0, 0, 0));
    std::vector<xUInt16> a16(12, 0xFFFF);
    Build(a16.data(), 2, true);
    EXPECT_EQ(a16, (std::vector<xUInt16>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    std::vector<xUInt32> a32(9, 0xFFFFFFFFu);
    Build(a32.data(), 4, false);
    EXPECT_EQ(a32, (std::vector<xUInt32>{0, 1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFFu}));
    std::vector<xCParticlesInterlacedVertex> aVertices(8);
    m_oModule.RebuildParticleBuffer16(m_oPrimitive, aVertices.data(), a16.data(), m_m4Camera, true);
    float fFirst = 0.0f, fSecond = 0.0f;
    m_oModule.GetParticleUvHeight(m_oPrimitive, fFirst, fSecond);
    EXPECT_EQ(fFirst, 1.0f);
    EXPECT_EQ(fSecond, 1.0f);
}

TEST_F(xRenderModuleParticlesTest, PersistentTanksRebuildOnChangesAndTurns)
{
    xCMatrix4 oTurned = m_m4Camera;
    oTurned.SetRow(2, xCVec3(0, 0.05f, 0.99875f));
    xCMatrix4 oMoved = m_m4Camera;
    oMoved.SetTranslation(xCVec3(5, 5, 5));

    // Every draw.
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, m_m4Camera));
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, m_m4Camera));

    // On change: a fresh tank once (the last seen counter starts apart),
    // then once per change.
    m_oTank.m_iRebuildMode = xCParticleTank::eRebuildOnChange;
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, m_m4Camera));
    EXPECT_FALSE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, oTurned));
    m_oTank.DemandReInstantiation();
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, m_m4Camera));
    EXPECT_FALSE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, m_m4Camera));

    // On change or turn, tolerance 0: any turn rebuilds, a move does not.
    m_oTank.m_iRebuildMode = xCParticleTank::eRebuildOnChangeOrCameraTurn;
    Build();
    EXPECT_FALSE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, oMoved));
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, oTurned));
    // Tolerance 0.1: a turn of 0.05 is within it, a half turn not.
    m_oTank.SetOnDemandOrCamMoveTolerance(0.1f);
    EXPECT_FALSE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, oTurned));
    xCMatrix4 oBack = m_m4Camera;
    oBack.SetRow(2, xCVec3(0, 0, -1));
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, oBack));
    m_oTank.DemandReInstantiation();
    EXPECT_TRUE(m_oModule.ParticleBufferNeedRebuild(m_oPrimitive, m_m4Camera));
}

TEST_F(xRenderModuleParticlesTest, TheTanksSlotsAndCounter)
{
    // A compact tank of five in which particle 1 dies keeps four, slot 1
    // holding what was particle 4.
    for (int i = 0; i < 5; ++i)
        Add(xCVec3(float(i), 0, 0));
    EXPECT_FALSE(m_oTank.KillParticle(1));
    EXPECT_EQ(m_oTank.m_uLivingCount, 4u);
    EXPECT_EQ(m_oTank.m_vParticles[1].m_v3Pos.m_fX, 4.0f);
    EXPECT_EQ(m_oTank.m_vParticles[4].m_fLife, 0.0f);

    // A step of 0.05 ends a life of 0.05; 0.0502 survives.
    m_oTank.m_vParticles[0].m_fLife = 0.05f;
    m_oTank.m_vParticles[2].m_fLife = 0.0502f;
    xSTime oStep;
    oStep.m_fDelta = 0.05f;
    m_oTank.UpdateParticlePositionAndLife(oStep);
    EXPECT_EQ(m_oTank.m_uLivingCount, 3u);
    EXPECT_NEAR(m_oTank.m_vParticles[2].m_fLife, 0.0002f, 1e-6f);

    m_oTank.m_iChangeCount = -2;
    m_oTank.DemandReInstantiation();
    EXPECT_EQ(m_oTank.m_iChangeCount, 0);
    EXPECT_EQ(sizeof(xCParticleTankSprite), 112u);
    EXPECT_EQ(sizeof(xCParticlesInterlacedVertex), 52u);
}
