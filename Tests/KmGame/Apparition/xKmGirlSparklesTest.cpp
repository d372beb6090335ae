// The apparition's sparkles, seen only through the quads BuildMesh appends:
// which sub-meshes carry them, their number by her life and the camera
// distance, their half-sine brightness over a life, and the ones the screen
// box or the far plane leave out.
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Game/Apparition/xKmGirlGo.h"
#include "Game/Apparition/xKmGirlLensRenderQuad.h"
#include "Tests/KmGame/Hero/xKmHeroTestSupport.h"
#include "Tests/Support/xTestGeometry.h"

#include <cmath>
#include <memory>

namespace
{
// Her body at (4, 0, 0) scaled by half and moved to the middle of the screen.
xCMatrix4 OnScreen(xCVec3 const& shift = xCVec3::Null)
{
    return xCMatrix4(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, -2.0f + shift.m_fX,
                     -0.45f + shift.m_fY, shift.m_fZ, 1.0f);
}

class xCKmGirlSparklesTest : public xCKmHeroTest
{
protected:
    void SetUp() override
    {
        xCKmHeroTest::SetUp();
        xSeedRandom48(7);
        Body();
        // Two sub-meshes: a box skinned to the root, and a box without weights.
        xCResourceRef const oRef("Geo"_xs, "girl.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
        m_pGirlBody = xCGeometry::Request(oRef, xCRscRequest::Default);
        m_pGirlBody->Unload();
        xSTriangleMesh oSkinned;
        oSkinned.BuildBox(xCVec3(-0.3f, 0.0f, -0.2f), xCVec3(0.3f, 1.8f, 0.2f), xColors::White, true);
        oSkinned.GrabBoneNames().AddCopy(xCTString<char>("Bip01"));
        xCVec3 const v3Root = xCVec3::Null;
        oSkinned.SoftSkin(xCTBuffer<xCVec3 const>(&v3Root, 1), 1.0f, 1);
        m_pGirlBody->_AddMesh(xTestNewMesh(oSkinned));
        m_pGirlBody->_AddMesh(xTestNewBoxMesh(xCVec3(-0.1f, 1.0f, -0.1f), xCVec3(0.1f, 1.2f, 0.1f)));
        m_pGirlBody->SetSkeleton(m_pSkeleton);

        m_pSettings = new xCKmGirlSettingsGo;
        m_pSettings->SetGoName("GirlSettings"_xs);
        m_pSettings->m_rrGeometry = oRef;
        m_pGirl = new xCKmGirlGo;
        m_pGirl->SetGoName("Girl"_xs);
        m_pGirl->m_pSettings.SetTargetName("GirlSettings"_xs);
        m_pGirl->SetInitialPos(xCVec3(4.0f, 0.0f, 0.0f));
        m_pGirl->SetVisibleOnStart(true);
        m_pQuad = &m_pGirl->GrabSparkleQuad();
        Start({Floor(), m_pSettings, m_pGirl});
        Step();
        ASSERT_NE(m_pGirl->GetAnimObject(), nullptr);
        // Near her: the near count and sizes.
        LookFrom(xCVec3(4.0f, 0.2f, 0.3f), xCVec3(4.0f, 0.9f, 0.0f));
    }
    void TearDown() override
    {
        // Before the base flushes the libraries: the scene drops the last reference.
        m_pGirlBody.Release();
        xCKmHeroTest::TearDown();
    }
    // The quads appended by one draw, into a fresh mesh.
    void Draw(xSTriangleMesh& mesh, xCMatrix4 const& viewProj = OnScreen()) const
    {
        m_pQuad->BuildMesh(mesh, viewProj, m_oGame.GetFreeCamera(), 1.0f, xCTResourcePtr<xCRenderTarget>(), false);
    }
    unsigned Quads(xCMatrix4 const& viewProj = OnScreen()) const
    {
        xSTriangleMesh oMesh;
        Draw(oMesh, viewProj);
        return oMesh.GetNbTriangles() / 2;
    }
    void Update(float delta)
    {
        xSTime oTime;
        oTime.m_fDelta = delta;
        m_pQuad->UpdateSparkles(oTime);
    }

    xCTResourcePtr<xCGeometry> m_pGirlBody;
    xCKmGirlSettingsGo* m_pSettings = nullptr;
    xCKmGirlGo* m_pGirl = nullptr;
    xCKmGirlLensRenderQuad* m_pQuad = nullptr;
};
} // namespace

TEST_F(xCKmGirlSparklesTest, OnlyFlaggedSubMeshesTheMeshHasCarrySparkles)
{
    struct xSCase
    {
        char const* m_szWhat;
        bool m_abFlags[4];
        bool m_bSparkles;
    } const aCases[] = {
        {"every flag off", {false, false, false, false}, false},
        {"only slots the mesh lacks", {false, false, true, true}, false},
        {"the skinned sub-mesh", {true, false, false, false}, true},
        {"the sub-mesh without weights", {false, true, false, false}, true},
    };
    for (xSCase const& rCase : aCases)
    {
        for (unsigned u = 0; u < 4; ++u)
            m_pSettings->m_abSparkleSubMeshes[u] = rCase.m_abFlags[u];
        Update(0.01f);
        EXPECT_EQ(Quads() != 0, rCase.m_bSparkles) << rCase.m_szWhat;
        // Hidden, she has none.
        m_pGirl->Sc_HideGirlImmediate();
        Update(0.01f);
        EXPECT_EQ(Quads(), 0u) << rCase.m_szWhat;
        m_pGirl->Sc_ShowGirlImmediate();
    }
}

// The count is her life ratio times the count blended by the camera distance
// from 0.5 m (50) to 20 m (10); a maximum life of 0 gives none.
TEST_F(xCKmGirlSparklesTest, TheCountFollowsHerLifeAndTheCameraDistance)
{
    m_pSettings->m_abSparkleSubMeshes[0] = true;
    m_pSettings->m_abSparkleSubMeshes[1] = true;
    // Small sparkles, so that every one lies on the screen.
    m_pSettings->m_oSparkleSizeNear = m_pSettings->m_oSparkleSizeFar = xCFloatInterval(0.01f, 0.01f);
    float const fLife = m_pGirl->GetLife();
    ASSERT_GT(fLife, 0.0f);
    struct xSCase
    {
        char const* m_szWhat;
        float m_fMaxLife;
        float m_fCameraZ;
        unsigned m_uQuads;
    } const aCases[] = {
        {"full life near", fLife, 0.3f, 50},
        {"half life near", 2.0f * fLife, 0.3f, 25},
        {"full life at 10.25 m", fLife, 10.25f, 30},
        {"full life far", fLife, 30.0f, 10},
        {"no maximum life", 0.0f, 0.3f, 0},
    };
    for (xSCase const& rCase : aCases)
    {
        m_pGirl->m_fMaxLife = rCase.m_fMaxLife;
        LookFrom(xCVec3(4.0f, 0.0f, rCase.m_fCameraZ), xCVec3(4.0f, 0.0f, 0.0f));
        Update(0.01f);
        EXPECT_EQ(Quads(), rCase.m_uQuads) << rCase.m_szWhat;
    }
}

// Lives of exactly 1 s: black at spawn, full at half life, black at death.
TEST_F(xCKmGirlSparklesTest, ASparkleIsBlackAtSpawnAndDeathAndFullAtHalfLife)
{
    m_pSettings->m_abSparkleSubMeshes[0] = true;
    m_pSettings->m_oSparkleLifeNear = m_pSettings->m_oSparkleLifeFar = xCFloatInterval(1.0f, 1.0f);
    m_pSettings->m_oSparkleSizeNear = m_pSettings->m_oSparkleSizeFar = xCFloatInterval(0.01f, 0.01f);
    struct xSCase
    {
        char const* m_szWhat;
        float m_fDelta;
        float m_fBrightness;
    } const aCases[] = {
        {"spawned", 0.01f, 0.0f},
        {"half life", 0.5f, 1.0f},
        {"dying", 0.5f, 0.0f},
        {"spawned again", 0.01f, 0.0f},
        {"a quarter in", 0.25f, std::sin(3.14159265f * 0.75f)},
    };
    for (xSCase const& rCase : aCases)
    {
        Update(rCase.m_fDelta);
        xSTriangleMesh oMesh;
        Draw(oMesh);
        ASSERT_EQ(oMesh.GetNbVertices(), 4u * 50u) << rCase.m_szWhat;
        for (xSVertex const& rVertex : oMesh.GetVertices())
        {
            ASSERT_NEAR(rVertex.m_oColor.m_fR, rCase.m_fBrightness, 1e-4f) << rCase.m_szWhat;
            ASSERT_EQ(rVertex.m_oColor.m_fR, rVertex.m_oColor.m_fB) << rCase.m_szWhat;
            ASSERT_EQ(rVertex.m_oColor.m_fA, 1.0f) << rCase.m_szWhat;
        }
    }
}

// Sparkles stay on her body through the skinning; those whose point lies at
// or behind the far plane, or whose quad is wholly off the screen box, are
// left out.
TEST_F(xCKmGirlSparklesTest, SparklesOffTheScreenBoxOrBehindTheFarPlaneAreNotDrawn)
{
    m_pSettings->m_abSparkleSubMeshes[0] = true;
    m_pSettings->m_oSparkleSizeNear = m_pSettings->m_oSparkleSizeFar = xCFloatInterval(0.02f, 0.02f);
    Update(0.01f);
    xSTriangleMesh oMesh;
    Draw(oMesh);
    ASSERT_EQ(oMesh.GetNbTriangles(), 2u * 50u);
    // Each quad's centre lies on the body's projection: x in [-0.15, 0.15], y in [-0.45, 0.45].
    for (unsigned q = 0; q < 50; ++q)
    {
        xCVec3 const v3Centre = (oMesh.GetVertices()[4 * q].m_v3Position + oMesh.GetVertices()[4 * q + 2].m_v3Position) * 0.5f;
        ASSERT_LE(std::fabs(v3Centre.m_fX), 0.15f + 1e-4f) << q;
        ASSERT_LE(std::fabs(v3Centre.m_fY), 0.45f + 1e-4f) << q;
        ASSERT_NEAR(oMesh.GetVertices()[4 * q + 2].m_v3Position.m_fX - v3Centre.m_fX, 0.02f, 1e-5f) << q;
    }
    EXPECT_EQ(Quads(OnScreen(xCVec3(0.0f, 0.0f, 1.15f))), 0u) << "behind the far plane";
    unsigned const uStraddling = Quads(OnScreen(xCVec3(0.0f, 0.0f, 1.0f)));
    EXPECT_GT(uStraddling, 0u) << "the near half of her body";
    EXPECT_LT(uStraddling, 50u) << "the far half of her body";
    EXPECT_EQ(Quads(OnScreen(xCVec3(3.0f, 0.0f, 0.0f))), 0u) << "off to the right";
    EXPECT_EQ(Quads(OnScreen(xCVec3(0.0f, -2.0f, 0.0f))), 0u) << "below";
    // Straddling the right edge: only quads reaching into the box are drawn.
    xSTriangleMesh oEdge;
    Draw(oEdge, OnScreen(xCVec3(1.0f, 0.0f, 0.0f)));
    unsigned const uEdge = oEdge.GetNbTriangles() / 2;
    EXPECT_GT(uEdge, 0u);
    EXPECT_LT(uEdge, 50u);
    for (unsigned q = 0; q < uEdge; ++q)
        EXPECT_LE(oEdge.GetVertices()[4 * q].m_v3Position.m_fX, 1.0f + 1e-5f) << q;
}

// Raising her root bone by 1 m carries the sparkles of the skinned sub-mesh
// with it (half a screen unit here); those of the sub-mesh without weights stay.
TEST_F(xCKmGirlSparklesTest, SparklesFollowTheSkinnedPoseOfTheirSubMesh)
{
    m_pSettings->m_oSparkleSizeNear = m_pSettings->m_oSparkleSizeFar = xCFloatInterval(0.01f, 0.01f);
    auto& rObject = const_cast<xCAnimGraphic3dObject&>(*m_pGirl->GetAnimObject());
    xCWorldAnimPose const* const pOld = rObject.HasManualPose() ? &rObject.GetPoseInUse() : nullptr;
    xCWorldAnimPose oRaised;
    for (xCMatrix4 const& rMatrix : rObject.GetPoseInUse().m_vm4Matrices)
        oRaised.m_vm4Matrices.AddCopy(rMatrix);
    int const iRoot = m_pSkeleton->GetFirstRootBoneId();
    ASSERT_GE(iRoot, 0);
    ASSERT_LT(unsigned(iRoot), oRaised.m_vm4Matrices.GetCount());
    xCMatrix4& rRoot = oRaised.m_vm4Matrices[unsigned(iRoot)];
    rRoot.SetTranslation(rRoot.GetTranslation() + xCVec3(0.0f, 1.0f, 0.0f));

    for (unsigned uSub : {0u, 1u})
    {
        for (unsigned u = 0; u < 4; ++u)
            m_pSettings->m_abSparkleSubMeshes[u] = u == uSub;
        m_pGirl->Sc_HideGirlImmediate();
        Update(0.01f);
        m_pGirl->Sc_ShowGirlImmediate();
        Update(0.01f);
        xSTriangleMesh oBefore;
        Draw(oBefore);
        rObject.UpdateManualWorldPose(oRaised);
        xSTriangleMesh oAfter;
        Draw(oAfter);
        if (pOld)
            rObject.UpdateManualWorldPose(*pOld);
        else
            rObject.ClearManualPose();
        ASSERT_EQ(oBefore.GetNbVertices(), 4u * 50u) << uSub;
        ASSERT_EQ(oAfter.GetNbVertices(), 4u * 50u) << uSub;
        float const fRise = uSub == 0 ? 0.5f : 0.0f;
        for (unsigned v = 0; v < oBefore.GetNbVertices(); ++v)
        {
            xCVec3 const& rB = oBefore.GetVertices()[v].m_v3Position;
            xCVec3 const& rA = oAfter.GetVertices()[v].m_v3Position;
            ASSERT_NEAR(rA.m_fX, rB.m_fX, 1e-4f) << uSub << " " << v;
            ASSERT_NEAR(rA.m_fY - rB.m_fY, fRise, 1e-4f) << uSub << " " << v;
        }
    }
}
