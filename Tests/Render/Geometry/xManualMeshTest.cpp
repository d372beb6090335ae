// The manual mesh: hidden after Init, boxes only while shown, colour and
// material changes, Destroy; the edges of every flat-mesh builder, and the
// inputs that would divide by zero or underflow a count.
#include "Common/Render/Geometry/xManualMesh.h"
#include "Common/Render/Geometry/xManualMeshSettings.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/Support/xTestMath.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace
{
constexpr float c_fPi = 3.14159265358979f;

class xCManualMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xStartReflectionForTests();
        m_oMesh.Init(m_oParent, xCTResourceRef<xCMaterial>(), "marker"_xs, nullptr);
    }
    void TearDown() override
    {
        m_oMesh.Destroy();
        xTestFlushGeometryLibraries();
    }
    xSTriangleMesh const& Mesh() const { return m_oMesh.GetMeshBuffer()->GetTriMesh(); }
    xSVertex const& Vertex(unsigned index) const { return Mesh().GetVertices()[index]; }
    unsigned Vertices() const { return Mesh().GetNbVertices(); }

    xCBasic3dGraphNode m_oParent;
    xCManualMesh m_oMesh;
};
} // namespace

TEST_F(xCManualMeshTest, HiddenUntilShownAndBoxesOnlyWhileShown)
{
    xI3dGraphNode const* const pNode = m_oMesh.GetGraphNode();
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetParent(), &m_oParent);
    EXPECT_FALSE(pNode->IsVisible());
    m_oMesh.BuildFlatQuadLineMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 4.0f), 2.0f, xColors::Red, 0.0f, 1.0f);
    EXPECT_FALSE(m_oMesh.GetGeometry()->GetBBox().m_v3Max.m_fZ == 4.0f) << "hidden: no box yet";
    m_oMesh.Show();
    EXPECT_TRUE(pNode->IsVisible());
    EXPECT_EQ(m_oMesh.GetGeometry()->GetBBox().m_v3Max.m_fZ, 4.0f);
    EXPECT_EQ(static_cast<xCGraphic3dObject const*>(m_oMesh.Get3dObject())->GetLocalBounds().m_v3Max.m_fZ, 4.0f);
    m_oMesh.BuildFlatQuadLineMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 6.0f), 2.0f, xColors::Red, 0.0f, 1.0f);
    EXPECT_EQ(m_oMesh.GetGeometry()->GetBBox().m_v3Max.m_fZ, 6.0f) << "shown: the box follows";
    m_oMesh.Hide();
    EXPECT_FALSE(pNode->IsVisible());

    // The colour reaches every vertex and nothing else.
    xCVec3 const vCorner = Vertex(3).m_v3Position;
    m_oMesh.ChangeColor(xColors::Green);
    for (xSVertex const& rVertex : Mesh().GetVertices())
        EXPECT_EQ(rVertex.m_oColor, xColors::Green);
    EXPECT_EQ(Vertex(3).m_v3Position, vCorner);

    // A material that is not loaded changes nothing.
    xCTResourcePtr<xCMaterial> const pBefore = m_oMesh.GetMesh()->GetMaterial();
    m_oMesh.ChangeMaterial(xCTResourceRef<xCMaterial>("Nowhere"_xs, "red.mat"_xs));
    EXPECT_EQ(m_oMesh.GetMesh()->GetMaterial(), pBefore);

    // A second Init replaces the first build; Destroy twice is harmless.
    m_oMesh.Init(m_oParent, xCTResourceRef<xCMaterial>(), "again"_xs, nullptr);
    EXPECT_EQ(m_oParent.GetChildren().GetCount(), 1u);
    EXPECT_EQ(Vertices(), 0u);
    m_oMesh.Destroy();
    m_oMesh.Destroy();
    EXPECT_EQ(m_oParent.GetChildren().GetCount(), 0u);
    EXPECT_TRUE(m_oMesh.GetMeshBuffer().IsNull());
    // Before Init nothing is built or coloured.
    m_oMesh.ChangeColor(xColors::Red);
    m_oMesh.BuildFlatArrowMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 3.0f), 1.0f, xColors::Red);
    m_oMesh.Show();
    EXPECT_EQ(m_oMesh.GetGraphNode(), nullptr);
}

TEST_F(xCManualMeshTest, CirclesAndTheirTextureAround)
{
    // 4 divisions, a period of two turns: pair 4 repeats pair 0 with u = 1 - 2 pi / period.
    m_oMesh.BuildFlatCircleMesh(xCVec3(0.0f, 1.0f, 0.0f), 2.0f, 1.0f, 4, 0.0f, 4.0f * c_fPi, false, 0.0f,
                                xColors::Red, xColors::Blue);
    ASSERT_EQ(Vertices(), 10u);
    ExpectVecNear(Vertex(8).m_v3Position, Vertex(0).m_v3Position);
    ExpectVecNear(Vertex(0).m_v3Position, xCVec3(0.0f, 1.0f, 1.5f));
    // Angles grow towards +X.
    ExpectVecNear(Vertex(3).m_v3Position, xCVec3(2.5f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vertex(8).m_v2TexCoord.m_fX, 0.5f);
    EXPECT_EQ(Vertex(0).m_v2TexCoord.m_fY, 1.0f);
    EXPECT_EQ(Vertex(0).m_oColor, xColors::Red);
    EXPECT_EQ(Vertex(1).m_oColor, xColors::Blue);
    EXPECT_EQ(Vertex(1).m_v3Normal, xCVec3(0.0f, 1.0f, 0.0f));

    // No division at all: one quad, not a division by zero.
    m_oMesh.BuildFlatCircleMesh(xCVec3::Null, 2.0f, 1.0f, 0, 0.0f, 0.0f, false, 0.0f, xColors::Red, xColors::Red);
    EXPECT_EQ(Vertices(), 4u);
    EXPECT_TRUE(std::isfinite(Vertex(2).m_v3Position.m_fX));

    // Two material cycles: u 1 at the start, 0 half way, -1 at the end.
    xCFlatCircleMeshSettings oSettings;
    EXPECT_EQ(oSettings.m_fWidth, 1.0f);
    EXPECT_EQ(oSettings.m_uCircleDivCount, 64u);
    EXPECT_EQ(oSettings.m_uMatCycleCount, 1u);
    EXPECT_EQ(oSettings.m_ColorExt, xColors::White);
    oSettings.m_uMatCycleCount = 2;
    oSettings.m_uCircleDivCount = 8;
    m_oMesh.BuildFlatCircleMesh(xCVec3::Null, 2.0f, oSettings);
    EXPECT_FLOAT_EQ(Vertex(0).m_v2TexCoord.m_fX, 1.0f);
    EXPECT_NEAR(Vertex(8).m_v2TexCoord.m_fX, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Vertex(16).m_v2TexCoord.m_fX, -1.0f);

    // Clamped with a quarter-turn period: u 0 from the second quarter on.
    m_oMesh.BuildFlatCircleRadiusMinMaxMesh(xCVec3::Null, 1.0f, 3.0f, 8, 0.0f, c_fPi / 2.0f, true, 0.0f, xColors::Red,
                                            xColors::Red);
    ExpectVecNear(Vertex(0).m_v3Position, xCVec3(0.0f, 0.0f, 1.0f));
    ExpectVecNear(Vertex(1).m_v3Position, xCVec3(0.0f, 0.0f, 3.0f));
    EXPECT_NEAR(Vertex(2).m_v2TexCoord.m_fX, 0.5f, 1e-5f);
    for (unsigned uPair = 3; uPair <= 8; ++uPair)
        EXPECT_EQ(Vertex(2 * uPair).m_v2TexCoord.m_fX, 0.0f) << uPair;
}

// Rings are built four angles at a time: every pair, the partial last block
// included, is the one of the plain definition with libm's sine and cosine.
TEST_F(xCManualMeshTest, RingPairsFollowThePlainDefinition)
{
    xCVec3 const vCentre(1.5f, -2.0f, 0.25f);
    for (unsigned uDivisions : {1u, 2u, 3u, 4u, 5u, 7u, 64u, 501u})
    {
        for (bool bClamp : {false, true})
        {
            float const fPeriod = 2.5f, fOffset = -0.7f;
            m_oMesh.BuildFlatCircleMesh(vCentre, 3.0f, 0.5f, uDivisions, fOffset, fPeriod, bClamp, 0.25f,
                                        xColors::Red, xColors::Blue);
            ASSERT_EQ(Vertices(), 2 * uDivisions + 2);
            float const fStep = 2.0f * c_fPi / float(uDivisions);
            for (unsigned i = 0; i <= uDivisions; ++i)
            {
                float const fSwept = float(i) * fStep;
                float const fAngle = fSwept + fOffset;
                float const fT = fSwept / fPeriod;
                float const fU = (bClamp && fT > 1.0f) ? 0.0f : 1.0f - fT;
                xCVec3 const vDirection(std::sin(fAngle), 0.0f, std::cos(fAngle));
                xSVertex const& rInner = Vertex(2 * i);
                xSVertex const& rOuter = Vertex(2 * i + 1);
                ExpectVecNear(rInner.m_v3Position, vCentre + vDirection * 2.75f);
                ExpectVecNear(rOuter.m_v3Position, vCentre + vDirection * 3.25f);
                EXPECT_EQ(rInner.m_v2TexCoord, xCVec2(fU, 1.25f)) << uDivisions << " " << i;
                EXPECT_EQ(rOuter.m_v2TexCoord, xCVec2(fU, 0.25f)) << uDivisions << " " << i;
                EXPECT_EQ(rInner.m_oColor, xColors::Red);
                EXPECT_EQ(rOuter.m_oColor, xColors::Blue);
            }
        }
    }
}

TEST_F(xCManualMeshTest, RingsBuiltAgainKeepTheirBits)
{
    // Each ring bit for bit as a fresh mesh builds it, while the same mesh
    // builds rings of other counts and offsets in between.
    struct xSRing
    {
        unsigned m_uDivisions;
        float m_fOffset;
    };
    xSRing const aRings[] = {{64u, 0.3f}, {64u, 0.7f}, {63u, 0.3f}, {64u, 0.3f}, {5u, -0.0f}, {5u, 0.0f}, {64u, 0.3f}};
    auto const Build = [](xCManualMesh& mesh, xSRing const& ring) {
        mesh.BuildFlatCircleMesh(xCVec3(1.0f, 2.0f, 3.0f), 2.0f, 0.5f, ring.m_uDivisions, ring.m_fOffset, 1.5f, true,
                                 0.0f, xColors::Red, xColors::Blue);
    };
    for (xSRing const& rRing : aRings)
    {
        xCBasic3dGraphNode oParent;
        xCManualMesh oFresh;
        oFresh.Init(oParent, xCTResourceRef<xCMaterial>(), "fresh"_xs, nullptr);
        Build(oFresh, rRing);
        Build(m_oMesh, rRing);
        auto const& vFresh = oFresh.GetMeshBuffer()->GetTriMesh().GetVertices();
        ASSERT_EQ(Vertices(), vFresh.GetCount());
        std::size_t const uBytes = vFresh.GetCount() * sizeof(xSVertex);
        EXPECT_EQ(0, std::memcmp(Mesh().GetVertices().GetData(), vFresh.GetData(), uBytes))
            << rRing.m_uDivisions << " " << rRing.m_fOffset;
        oFresh.Destroy();
    }
}

TEST_F(xCManualMeshTest, RibbonsBuiltAgainMatchAFreshBuild)
{
    // The same mesh builds ribbons between other builders, some of as many
    // quads (a ring of four divisions, a ribbon of five points): vertices and
    // triangles stay bit for bit those of a fresh mesh's build.
    xCTVector<xCVec3> vFive, vTwo;
    for (int i = 0; i < 5; ++i)
        vFive.AddCopy(xCVec3(float(i), 0.0f, float(i * i) * 0.5f));
    vTwo.AddCopy(xCVec3(0.0f, 0.0f, 0.0f));
    vTwo.AddCopy(xCVec3(0.0f, 0.0f, 2.0f));
    using xFBuild = void (*)(xCManualMesh&, xCTVector<xCVec3> const&);
    xFBuild const Ribbon = [](xCManualMesh& mesh, xCTVector<xCVec3> const& points) {
        mesh.BuildFlatLineRubanMesh(points, 0.5f, 1.0f, xColors::White, false);
    };
    xFBuild const Ring = [](xCManualMesh& mesh, xCTVector<xCVec3> const&) {
        mesh.BuildFlatCircleMesh(xCVec3::Null, 2.0f, 0.5f, 4, 0.0f, 1.0f, false, 0.0f, xColors::Red, xColors::Blue);
    };
    xFBuild const Arrow = [](xCManualMesh& mesh, xCTVector<xCVec3> const&) {
        mesh.BuildFlatArrowMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 3.0f), 0.5f, xColors::Red);
    };
    struct xSStep
    {
        xFBuild m_fBuild;
        xCTVector<xCVec3> const* m_pPoints;
    };
    xSStep const aSteps[] = {{Ribbon, &vFive}, {Ribbon, &vFive}, {Ring, &vFive}, {Ribbon, &vFive}, {Arrow, &vFive},
                             {Ribbon, &vFive}, {Ribbon, &vTwo},  {Ribbon, &vFive}};
    for (unsigned uStep = 0; uStep < std::size(aSteps); ++uStep)
    {
        SCOPED_TRACE(uStep);
        xSStep const& rStep = aSteps[uStep];
        xCBasic3dGraphNode oParent;
        xCManualMesh oFresh;
        oFresh.Init(oParent, xCTResourceRef<xCMaterial>(), "fresh"_xs, nullptr);
        rStep.m_fBuild(oFresh, *rStep.m_pPoints);
        rStep.m_fBuild(m_oMesh, *rStep.m_pPoints);
        xSTriangleMesh const& rFresh = oFresh.GetMeshBuffer()->GetTriMesh();
        ASSERT_EQ(Vertices(), rFresh.GetNbVertices());
        ASSERT_EQ(Mesh().GetNbTriangles(), rFresh.GetNbTriangles());
        EXPECT_EQ(0, std::memcmp(Mesh().GetVertices().GetData(), rFresh.GetVertices().GetData(),
                                 rFresh.GetNbVertices() * sizeof(xSVertex)));
        EXPECT_EQ(0, std::memcmp(Mesh().GetTriangles().GetData(), rFresh.GetTriangles().GetData(),
                                 rFresh.GetNbTriangles() * sizeof(xSTriangle)));
        oFresh.Destroy();
    }
}

TEST_F(xCManualMeshTest, ArcsSweepsCapsAndBorders)
{
    struct
    {
        float m_fStart, m_fEnd, m_fDirection, m_fCapLength;
        unsigned m_uQuads;
        float m_fLastAngle; // of the last pair, from +Z towards +X
        float m_fFirstV;
    } const aArcs[] = {
        // 0 to 3 pi / 2 with direction 0: the quarter swept negatively.
        {0.0f, 1.5f * c_fPi, 0.0f, 0.0f, 2, -0.5f * c_fPi, 0.0f},
        {0.0f, 1.5f * c_fPi, 1.0f, 0.0f, 4, 1.5f * c_fPi, 1.0f},
        // Caps longer than the sweep: exactly three quads.
        {0.0f, 0.5f, 1.0f, 10.0f, 3, 0.5f, 1.0f},
        {0.0f, 2.0f, 1.0f, 0.5f, 3, 2.0f, 1.0f},
    };
    for (auto const& rArc : aArcs)
    {
        m_oMesh.BuildFlatArcMesh(xCVec3::Null, 2.0f, rArc.m_fStart, rArc.m_fEnd, 1.0f, 4, rArc.m_fDirection, 0.0f,
                                 rArc.m_fCapLength, 0.25f, xColors::Red);
        ASSERT_EQ(Vertices(), 2 * rArc.m_uQuads + 2) << rArc.m_fEnd << " " << rArc.m_fDirection;
        unsigned const uLast = 2 * rArc.m_uQuads;
        // Swept negatively, the radii are exchanged with the v.
        float const fFirstRadius = rArc.m_fFirstV > 0.0f ? 1.5f : 2.5f;
        ExpectVecNear(Vertex(uLast).m_v3Position, xCVec3(fFirstRadius * std::sin(rArc.m_fLastAngle), 0.0f,
                                                         fFirstRadius * std::cos(rArc.m_fLastAngle)));
        EXPECT_EQ(Vertex(0).m_v2TexCoord.m_fY, rArc.m_fFirstV);
        EXPECT_EQ(Vertex(uLast).m_v2TexCoord.m_fX, 1.0f);
    }
    // The short capped arc: pairs 1 and 2 at the middle angle.
    m_oMesh.BuildFlatArcMesh(xCVec3::Null, 2.0f, 0.0f, 0.5f, 1.0f, 4, 1.0f, 0.0f, 10.0f, 0.25f, xColors::Red);
    ExpectVecNear(Vertex(2).m_v3Position, Vertex(4).m_v3Position);
    ExpectVecNear(Vertex(2).m_v3Position, xCVec3(1.5f * std::sin(0.25f), 0.0f, 1.5f * std::cos(0.25f)));

    // A bordered half turn: the strip, then 8 border vertices and 8 triangles.
    xCArcMeshWithBorderSettings oBorder;
    m_oMesh.BuildArcMeshWithBorder(xCVec3::Null, 0.5f, 4.0f, 0.0f, c_fPi, oBorder);
    float const fB = std::asin(0.5f / 4.0f);
    unsigned const uQuads = unsigned(64.0f * (c_fPi - 2.0f * fB) / (2.0f * c_fPi)) + 1;
    EXPECT_EQ(Vertices(), 2 * uQuads + 2 + 8);
    EXPECT_EQ(Mesh().GetNbTriangles(), 2 * uQuads + 8);
    ExpectVecNear(Vertex(2 * uQuads + 2).m_v3Position, xCVec3(4.5f * std::sin(-fB), 0.0f, 4.5f * std::cos(-fB)));

    // Borders wider than the sweep: no inner sweep, no wrapped count, no NaN.
    m_oMesh.BuildArcMeshWithBorder(xCVec3::Null, 0.5f, 1.0f, 0.0f, 0.1f, 1.0f, 0.25f, 8.0f, 0.25f, 64, xColors::Red);
    EXPECT_EQ(Vertices(), 4u + 8u);
    for (xSVertex const& rVertex : Mesh().GetVertices())
        EXPECT_TRUE(std::isfinite(rVertex.m_v3Position.m_fX));
}

TEST_F(xCManualMeshTest, SquaresQuadsAndArrows)
{
    // A zero direction faces +Z.
    m_oMesh.BuildFlatQuadSquareMesh(xCVec3(1.0f, 2.0f, 3.0f), xCVec3::Null, 2.0f, xColors::Red);
    ExpectVecNear(Vertex(0).m_v3Position, xCVec3(2.0f, 2.0f, 2.0f));
    ExpectVecNear(Vertex(3).m_v3Position, xCVec3(0.0f, 2.0f, 4.0f));
    EXPECT_EQ(Vertex(3).m_v2TexCoord, xCVec2(1.0f, 1.0f));

    // Each end keeps its height.
    m_oMesh.BuildFlatQuadLineMesh(xCVec3::Null, xCVec3(0.0f, 5.0f, 4.0f), 2.0f, xColors::Red, 0.25f, 0.75f);
    ExpectVecNear(Vertex(2).m_v3Position, xCVec3(1.0f, 5.0f, 4.0f));
    EXPECT_EQ(Vertex(3).m_v2TexCoord, xCVec2(0.75f, 1.0f));
    // On a slope the unflattened direction narrows the band.
    m_oMesh.BuildQuadLineMesh(xCVec3::Null, xCVec3(3.0f, 4.0f, 0.0f), 2.0f, 0.0f, 1.0f);
    ExpectVecNear(Vertex(0).m_v3Position, xCVec3(0.0f, 0.0f, -0.6f));

    struct
    {
        float m_fLength;
        bool m_bSimple;
        std::vector<float> m_vfAlong;
        std::vector<float> m_vfV;
    } const aArrows[] = {
        {0.5f, false, {-0.5f, 0.5f}, {0.0f, 0.25f}},           // shorter than wide: the first quarter
        {3.0f, false, {-0.5f, 0.5f, 2.5f, 3.5f}, {0.25f, 0.5f, 0.75f, 1.0f}},
        {3.0f, true, {-0.5f, 2.5f, 3.5f}, {0.0f, 0.5f, 1.0f}}, // shaft and head
        {0.5f, true, {-0.5f, 0.5f}, {0.5f, 1.0f}},
    };
    for (auto const& rArrow : aArrows)
    {
        xCVec3 const vEnd(rArrow.m_fLength, 0.0f, 0.0f);
        if (rArrow.m_bSimple)
            m_oMesh.BuildFlatSimpleArrowMesh(xCVec3::Null, vEnd, 1.0f);
        else
            m_oMesh.BuildFlatArrowMesh(xCVec3::Null, vEnd, 1.0f, xColors::Red);
        ASSERT_EQ(Vertices(), 2 * rArrow.m_vfAlong.size()) << rArrow.m_fLength;
        for (unsigned i = 0; i < rArrow.m_vfAlong.size(); ++i)
        {
            EXPECT_FLOAT_EQ(Vertex(2 * i).m_v3Position.m_fX, rArrow.m_vfAlong[i]) << i;
            EXPECT_FLOAT_EQ(Vertex(2 * i + 1).m_v2TexCoord.m_fY, rArrow.m_vfV[i]) << i;
            EXPECT_EQ(Vertex(2 * i + 1).m_v2TexCoord.m_fX, 1.0f);
        }
    }
}

TEST_F(xCManualMeshTest, FadingAndZoneLines)
{
    // Length 3, fade 2: two quads, a middle alpha of 0.75, v from 2 to 4.
    m_oMesh.BuildFlatFadingLineMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 3.0f), 1.0f, 2.0f, xColors::Red, 2.0f, 4.0f);
    ASSERT_EQ(Vertices(), 6u);
    EXPECT_FLOAT_EQ(Vertex(2).m_oColor.m_fA, 0.75f);
    EXPECT_FLOAT_EQ(Vertex(3).m_v2TexCoord.m_fY, 3.0f);
    EXPECT_EQ(Vertex(4).m_oColor.m_fA, 0.0f);
    EXPECT_EQ(Vertex(2).m_oColor.m_fR, 1.0f);
    m_oMesh.BuildFlatFadingLineMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 10.0f), 1.0f, 2.0f, xColors::Red, 0.0f, 1.0f);
    ASSERT_EQ(Vertices(), 8u);
    EXPECT_FLOAT_EQ(Vertex(4).m_v3Position.m_fZ, 8.0f);
    EXPECT_FLOAT_EQ(Vertex(4).m_v2TexCoord.m_fY, 0.8f);

    xCColor const cHalf(1.0f, 1.0f, 1.0f, 0.5f);
    m_oMesh.BuildFlatZoneLineMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 10.0f), 1.0f, 1.0f, 2.0f, 4.0f, cHalf, 0.2f, 0.0f,
                                  1.0f);
    ASSERT_EQ(Vertices(), 12u);
    float const afAlong[6] = {0.0f, 1.0f, 2.0f, 4.0f, 5.0f, 10.0f};
    for (unsigned i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(Vertex(2 * i).m_v3Position.m_fZ, afAlong[i]) << i;
        EXPECT_FLOAT_EQ(Vertex(2 * i).m_oColor.m_fA, (i == 2 || i == 3) ? 0.5f : 0.1f) << i;
    }
}

TEST_F(xCManualMeshTest, SplinesAndRibbons)
{
    xCVec3 const vStart(1.0f, 0.0f, 0.0f), vEnd(1.0f, 0.0f, 4.0f);
    m_oMesh.BuildFlatSplineMesh(vStart, vEnd, 1.0f, 2.0f, 0.5f, 1.0f, 1.0f, 0.25f, xColors::Red);
    ASSERT_EQ(Vertices(), 10u);
    ExpectVecNear(Vertex(0).m_v3Position, vEnd + xCVec3(-0.5f, 0.0f, 0.0f));
    // The last pair lies on the start.
    ExpectVecNear((Vertex(8).m_v3Position + Vertex(9).m_v3Position) * 0.5f, vStart);
    EXPECT_EQ(Vertex(0).m_v2TexCoord.m_fX, 0.0f);
    EXPECT_GT(Vertex(8).m_v2TexCoord.m_fX, 4.0f) << "lifted: longer than the chord";
    // A step of nothing clears the mesh.
    m_oMesh.BuildFlatSplineMesh(vStart, vEnd, 1.0f, 2.0f, 0.5f, 1.0f, 1.0f, 0.0f, xColors::Red);
    EXPECT_EQ(Vertices(), 0u);

    xCTVector<xCVec3> vStraight;
    for (float fZ : {0.0f, 1.0f, 3.0f})
        vStraight.AddCopy(xCVec3(0.0f, 0.0f, fZ));
    m_oMesh.BuildFlatLineRubanMesh(vStraight, 1.0f, 2.0f, xColors::Red, false);
    ASSERT_EQ(Vertices(), 6u);
    // In a straight line: no mitre.
    ExpectVecNear(Vertex(2).m_v3Position, xCVec3(0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(Vertex(4).m_v2TexCoord.m_fX, 1.5f);
    m_oMesh.BuildFlatLineRubanMesh(vStraight, 1.0f, 2.0f, xColors::Red, true);
    EXPECT_FLOAT_EQ(Vertex(4).m_v2TexCoord.m_fY, 1.5f);

    // A right-angle turn: the inner pair moves by tan(pi / 4) x width along the incoming direction.
    xCTVector<xCVec3> vTurn;
    vTurn.AddCopy(xCVec3(0.0f, 0.0f, 0.0f));
    vTurn.AddCopy(xCVec3(0.0f, 0.0f, 2.0f));
    vTurn.AddCopy(xCVec3(2.0f, 0.0f, 2.0f));
    m_oMesh.BuildFlatLineRubanMesh(vTurn, 1.0f, 1.0f, xColors::Red, false);
    ExpectVecNear(Vertex(2).m_v3Position, xCVec3(0.5f, 0.0f, 1.0f));
    ExpectVecNear(Vertex(3).m_v3Position, xCVec3(-0.5f, 0.0f, 3.0f));

    // Fewer than two points clear the mesh.
    xCTVector<xCVec3> vOne;
    vOne.AddCopy(xCVec3::Null);
    m_oMesh.BuildFlatLineRubanMesh(vOne, 1.0f, 1.0f, xColors::Red, false);
    EXPECT_EQ(Vertices(), 0u);
}

TEST_F(xCManualMeshTest, RibbonMitresAtEveryTurn)
{
    // From +Z through (0, 0, 2) turning by the angle: the pair moves by tan(turn / 2) x width
    // along the incoming direction, also where the turn nearly comes back on itself.
    float const fWidth = 0.5f;
    for (float fDegrees : {-179.5f, -170.0f, -90.0f, -30.0f, 0.0f, 10.0f, 45.0f, 120.0f, 175.0f, 178.0f})
    {
        double const dTurn = double(fDegrees) * 3.14159265358979 / 180.0;
        xCTVector<xCVec3> vPoints;
        vPoints.AddCopy(xCVec3::Null);
        vPoints.AddCopy(xCVec3(0.0f, 0.0f, 2.0f));
        vPoints.AddCopy(xCVec3(2.0f * float(std::sin(dTurn)), 0.0f, 2.0f + 2.0f * float(std::cos(dTurn))));
        m_oMesh.BuildFlatLineRubanMesh(vPoints, fWidth, 1.0f, xColors::Red, false);
        ASSERT_EQ(Vertices(), 6u);
        float const fExpected = float(std::tan(dTurn * 0.5) * fWidth);
        float const fTolerance = 1e-4f * std::max(1.0f, std::fabs(fExpected));
        EXPECT_NEAR(2.0f - Vertex(2).m_v3Position.m_fZ, fExpected, fTolerance) << fDegrees;
        EXPECT_NEAR(Vertex(3).m_v3Position.m_fZ - 2.0f, fExpected, fTolerance) << fDegrees;
        EXPECT_FLOAT_EQ(Vertex(2).m_v3Position.m_fX, 0.25f) << fDegrees;
    }
}

TEST_F(xCManualMeshTest, RibbonVerticesFollowThePlainDefinition)
{
    // A random walk, over a build of other normals and no colour: each pair
    // straddles its point, is up-facing and coloured, its value runs by the
    // lengths so far, and the box is the one the positions give.
    xCTVector<xCVec3> vPoints;
    xUInt32 uSeed = 12345u;
    auto const Next = [&uSeed] {
        uSeed = uSeed * 1664525u + 1013904223u;
        return float(uSeed >> 8) / float(1u << 24) - 0.5f;
    };
    xCVec3 vAt = xCVec3::Null;
    for (unsigned i = 0; i < 150; ++i)
    {
        vPoints.AddCopy(vAt);
        vAt = vAt + xCVec3(Next() * 4.0f, Next(), 2.0f + Next());
    }
    // The flat heading of a segment, as the builder takes it.
    auto const Heading = [&vPoints](unsigned segment) {
        xCVec3 vD = vPoints[segment + 1] - vPoints[segment];
        vD.m_fY = 0.0f;
        return vD * (1.0f / std::sqrt(vD.Dot(vD)));
    };
    xCColor const oColor(0.25f, 0.5f, 0.75f, 0.125f);
    for (bool bAlongV : {false, true})
    {
        SCOPED_TRACE(bAlongV);
        m_oMesh.BuildQuadLineMesh(xCVec3(1.0f, 0.0f, 0.0f), xCVec3(1.0f, 3.0f, 0.0f), 1.0f, 0.0f, 1.0f);
        m_oMesh.BuildFlatLineRubanMesh(vPoints, 0.5f, 3.0f, oColor, bAlongV);
        ASSERT_EQ(Vertices(), 2 * vPoints.GetCount());
        float fRun = 0.0f;
        for (unsigned i = 0; i < vPoints.GetCount(); ++i)
        {
            SCOPED_TRACE(i);
            xSVertex const& rFirst = Vertex(2 * i);
            xSVertex const& rSecond = Vertex(2 * i + 1);
            ExpectVecNear((rFirst.m_v3Position + rSecond.m_v3Position) * 0.5f, vPoints[i], 1e-3f);
            // The walk never turns back: the pair is the point moved sideways by
            // half the width and along the incoming heading by tan(turn / 2) x width.
            xCVec3 const vIn = Heading(i == 0 ? 0 : i - 1);
            xCVec3 const vOut = i + 1 < vPoints.GetCount() ? Heading(i) : vIn;
            float const fCos = vIn.m_fX * vOut.m_fX + vIn.m_fZ * vOut.m_fZ;
            float const fSin = vIn.m_fZ * vOut.m_fX - vIn.m_fX * vOut.m_fZ;
            xCVec3 const vSide = xCVec3(vIn.m_fZ, 0.0f, -vIn.m_fX) * 0.25f;
            xCVec3 const vMitre = vIn * (fSin / (1.0f + fCos) * 0.5f);
            EXPECT_EQ(rFirst.m_v3Position, vPoints[i] + vSide - vMitre);
            EXPECT_EQ(rSecond.m_v3Position, vPoints[i] - vSide + vMitre);
            float const fValue = fRun / 3.0f;
            EXPECT_EQ(rFirst.m_v2TexCoord, bAlongV ? xCVec2(1.0f, fValue) : xCVec2(fValue, 1.0f));
            EXPECT_EQ(rSecond.m_v2TexCoord, bAlongV ? xCVec2(0.0f, fValue) : xCVec2(fValue, 0.0f));
            for (xSVertex const* pVertex : {&rFirst, &rSecond})
            {
                EXPECT_EQ(pVertex->m_v3Normal, xCVec3(0.0f, 1.0f, 0.0f));
                EXPECT_EQ(pVertex->m_oColor, oColor);
            }
            if (i + 1 < vPoints.GetCount())
                fRun += (vPoints[i + 1] - vPoints[i]).GetNorm();
        }
        xCBox3 const oBox = m_oMesh.GetMeshBuffer()->GetBBox();
        m_oMesh.GetMeshBuffer()->RecomputeBBox();
        EXPECT_EQ(oBox.m_v3Min, m_oMesh.GetMeshBuffer()->GetBBox().m_v3Min);
        EXPECT_EQ(oBox.m_v3Max, m_oMesh.GetMeshBuffer()->GetBBox().m_v3Max);
    }
}

TEST_F(xCManualMeshTest, RebuildsOverTheLastBuild)
{
    m_oMesh.Show();
    // A coloured band, then one of the same size without colour: nothing of the first stays.
    m_oMesh.BuildFlatQuadLineMesh(xCVec3::Null, xCVec3(0.0f, 0.0f, 4.0f), 2.0f, xColors::Red, 0.0f, 1.0f);
    m_oMesh.BuildQuadLineMesh(xCVec3(1.0f, 0.0f, 0.0f), xCVec3(1.0f, 3.0f, 0.0f), 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(Vertices(), 4u);
    for (xSVertex const& rVertex : Mesh().GetVertices())
        EXPECT_EQ(rVertex.m_oColor, xCColor());
    // Longer, then shorter: the strip's triangles and the box fit each build.
    for (unsigned uDivisions : {8u, 32u, 3u})
    {
        m_oMesh.BuildFlatCircleMesh(xCVec3(1.0f, 2.0f, 3.0f), 2.0f, 1.0f, uDivisions, 0.3f, 0.0f, false, 0.0f,
                                    xColors::Red, xColors::Blue);
        unsigned const uLast = 2 * uDivisions;
        ASSERT_EQ(Vertices(), uLast + 2);
        ASSERT_EQ(Mesh().GetNbTriangles(), uLast);
        EXPECT_EQ(Mesh().GetTriangles()[uLast - 1], xSTriangle(uLast, uLast - 1, uLast + 1));
        xCBox3 const oBox = m_oMesh.GetMeshBuffer()->GetBBox();
        m_oMesh.GetMeshBuffer()->RecomputeBBox();
        EXPECT_EQ(oBox.m_v3Min, m_oMesh.GetMeshBuffer()->GetBBox().m_v3Min) << uDivisions;
        EXPECT_EQ(oBox.m_v3Max, m_oMesh.GetMeshBuffer()->GetBBox().m_v3Max) << uDivisions;
        EXPECT_EQ(m_oMesh.GetGeometry()->GetBBox().m_v3Max, oBox.m_v3Max) << uDivisions;
    }
}

TEST(xManualMeshSettingsTest, StoredFormsAndTheOldClassNames)
{
    xStartReflectionForTests();
    xCArcMeshWithBorderSettings oArc;
    oArc.m_uCircleDivCount = 12;
    oArc.m_Color = xColors::Red;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oArc);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCArcMeshWithBorderSettings const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_uCircleDivCount, 12u);
        EXPECT_EQ(pLoaded->m_Color, xColors::Red);
        EXPECT_EQ(pLoaded->m_fArcVLength, 0.25f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // Both old spellings of the class load as the settings.
    xCTString<char> sText;
    ASSERT_TRUE(xISerializable::CopyToString(oArc, sText));
    for (char const* szOld : {"xCVhArcMeshWithBorderSetttings", "xCVhArcMeshWithBorderSettings"})
    {
        xCTString<char> sOld = sText;
        ASSERT_GT(sOld.Replace("xCArcMeshWithBorderSettings"_xs, xCTStr<char>(szOld)), 0u);
        xISerializable* pLoaded = nullptr;
        ASSERT_TRUE(xISerializable::PasteFromString(sOld, pLoaded)) << szOld;
        ASSERT_NE(dynamic_cast<xCArcMeshWithBorderSettings*>(pLoaded), nullptr) << szOld;
        EXPECT_EQ(static_cast<xCArcMeshWithBorderSettings*>(pLoaded)->m_uCircleDivCount, 12u);
        xTestDestroyObjects({pLoaded});
    }
}

TEST_F(xCManualMeshTest, TheBorderBandsCloseBothEndsOfTheBorderedArc)
{
    // A quarter turn of radius 4, arc width 1, border 0.5 wide reaching in to radius 1.
    float const fEnd = 0.5f * c_fPi;
    m_oMesh.BuildArcMeshWithBorder(xCVec3::Null, 1.0f, 4.0f, 0.0f, fEnd, 1.0f, 0.25f, 0.5f, 0.2f, 16, xColors::Red);
    float const fB = std::asin(0.25f / 4.0f);
    float const fInner = fEnd - 2.0f * fB;
    unsigned const uQuads = unsigned(16.0f * fInner / (2.0f * c_fPi)) + 1;
    ASSERT_EQ(Vertices(), 2 * uQuads + 10);
    ASSERT_EQ(Mesh().GetNbTriangles(), 2 * uQuads + 8);
    auto const On = [](float radius, float angle) { return xCVec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)); };
    for (unsigned i = 0; i <= uQuads; ++i)
    {
        float const fT = float(i) / float(uQuads);
        float const fAngle = fB + fInner * fT;
        ExpectVecNear(Vertex(2 * i).m_v3Position, On(3.5f, fAngle));
        ExpectVecNear(Vertex(2 * i + 1).m_v3Position, On(4.5f, fAngle));
        EXPECT_NEAR(Vertex(2 * i).m_v2TexCoord.m_fX, 0.2f + 0.6f * fT, 1e-6f) << i;
        EXPECT_EQ(Vertex(2 * i).m_v2TexCoord.m_fY, 0.75f) << i;
        EXPECT_EQ(Vertex(2 * i + 1).m_v2TexCoord.m_fY, 1.0f) << i;
    }
    // The start band runs in along +Z's opposite and steps its width towards +X;
    // the end band runs in along -X and steps towards +Z.
    xCVec3 const vQ0 = On(4.5f, -fB);
    xCVec3 const vR0 = On(4.5f, fEnd + fB);
    unsigned const uQ = 2 * uQuads + 2;
    struct
    {
        unsigned m_uIndex;
        xCVec3 m_v3Position;
        xCVec2 m_v2Uv;
    } const aBorder[] = {
        {uQ, vQ0, {0.0f, 1.0f}},
        {uQ + 1, vQ0 - xCVec3(0.0f, 0.0f, 1.0f), {0.0f, 0.75f}},
        {uQ + 2, vQ0 - xCVec3(0.0f, 0.0f, 3.5f), {0.0f, 0.0f}},
        {uQ + 3, vQ0 - xCVec3(0.0f, 0.0f, 3.5f) + xCVec3(0.5f, 0.0f, 0.0f), {0.2f, 0.0f}},
        {uQ + 4, vR0, {1.0f, 1.0f}},
        {uQ + 5, vR0 - xCVec3(1.0f, 0.0f, 0.0f), {1.0f, 0.75f}},
        {uQ + 6, vR0 - xCVec3(3.5f, 0.0f, 0.0f), {1.0f, 0.0f}},
        {uQ + 7, vR0 - xCVec3(3.5f, 0.0f, 0.0f) + xCVec3(0.0f, 0.0f, 0.5f), {0.8f, 0.0f}},
    };
    for (auto const& c : aBorder)
    {
        ExpectVecNear(Vertex(c.m_uIndex).m_v3Position, c.m_v3Position);
        EXPECT_NEAR(Vertex(c.m_uIndex).m_v2TexCoord.m_fX, c.m_v2Uv.m_fX, 1e-6f) << c.m_uIndex;
        EXPECT_NEAR(Vertex(c.m_uIndex).m_v2TexCoord.m_fY, c.m_v2Uv.m_fY, 1e-6f) << c.m_uIndex;
        EXPECT_EQ(Vertex(c.m_uIndex).m_oColor, xColors::Red) << c.m_uIndex;
        EXPECT_EQ(Vertex(c.m_uIndex).m_v3Normal, xCVec3(0.0f, 1.0f, 0.0f)) << c.m_uIndex;
    }
    unsigned const uLast = 2 * uQuads;
    unsigned const uR = uQ + 4;
    xSTriangle const aTriangles[8] = {
        {0, uQ, 1},         {0, uQ + 1, uQ},    {0, uQ + 3, uQ + 1},    {uQ + 1, uQ + 3, uQ + 2},
        {uLast, uLast + 1, uR}, {uLast, uR, uR + 1}, {uLast, uR + 1, uR + 3}, {uR + 1, uR + 2, uR + 3},
    };
    for (unsigned t = 0; t < 8; ++t)
        EXPECT_EQ(Mesh().GetTriangles()[2 * uQuads + t], aTriangles[t]) << t;
}

TEST_F(xCManualMeshTest, ArcTexturesRunByTheirLengthOrBetweenTheCaps)
{
    // Without caps and a u length of 0.5: u counts the swept angle in halves;
    // swept negatively the whole sector, its start included, mirrors across Z.
    for (float fDirection : {1.0f, -1.0f})
    {
        m_oMesh.BuildFlatArcMesh(xCVec3::Null, 2.0f, 0.5f, 1.5f, 1.0f, 8, fDirection, 0.5f, 0.0f, 0.0f, xColors::Red);
        ASSERT_EQ(Vertices(), 6u) << fDirection;
        for (unsigned i = 0; i <= 2; ++i)
        {
            float const fAngle = fDirection * (0.5f + 0.5f * float(i));
            float const fFirst = fDirection > 0.0f ? 1.5f : 2.5f;
            ExpectVecNear(Vertex(2 * i).m_v3Position, xCVec3(fFirst * std::sin(fAngle), 0.0f, fFirst * std::cos(fAngle)));
            EXPECT_FLOAT_EQ(Vertex(2 * i).m_v2TexCoord.m_fX, float(i)) << fDirection << " " << i;
        }
    }
    // Caps of 0.5 on radius 2 (a quarter radian each) over a sweep of 2: six quads,
    // the caps take a quarter of the texture each and the middle pairs share the rest.
    m_oMesh.BuildFlatArcMesh(xCVec3::Null, 2.0f, 0.0f, 2.0f, 1.0f, 16, 1.0f, 0.0f, 0.5f, 0.25f, xColors::Red);
    ASSERT_EQ(Vertices(), 14u);
    float const afOffsets[7] = {0.0f, 0.25f, 0.625f, 1.0f, 1.375f, 1.75f, 2.0f};
    float const afUs[7] = {0.0f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 1.0f};
    for (unsigned i = 0; i < 7; ++i)
    {
        ExpectVecNear(Vertex(2 * i + 1).m_v3Position,
                      xCVec3(2.5f * std::sin(afOffsets[i]), 0.0f, 2.5f * std::cos(afOffsets[i])));
        EXPECT_FLOAT_EQ(Vertex(2 * i + 1).m_v2TexCoord.m_fX, afUs[i]) << i;
    }

    // A spline asked past its end parameter 1 starts at the end and stays on the start.
    xCVec3 const vStart(0.0f, 0.0f, 0.0f), vEnd(0.0f, 0.0f, 4.0f);
    m_oMesh.BuildFlatSplineMesh(vStart, vEnd, 1.0f, 0.0f, 0.5f, 2.0f, 1.0f, 0.5f, xColors::Red);
    ASSERT_EQ(Vertices(), 10u);
    ExpectVecNear((Vertex(0).m_v3Position + Vertex(1).m_v3Position) * 0.5f, vEnd);
    for (unsigned i = 2; i <= 4; ++i)
    {
        ExpectVecNear((Vertex(2 * i).m_v3Position + Vertex(2 * i + 1).m_v3Position) * 0.5f, vStart);
        EXPECT_FLOAT_EQ(Vertex(2 * i).m_v2TexCoord.m_fX, 4.0f) << i;
    }
}
