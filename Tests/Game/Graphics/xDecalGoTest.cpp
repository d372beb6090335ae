// The projected decal over a small fixture of receiving meshes: a floor, a
// floor that ends under the rectangle and a table top above the floor. The
// facing limit, the quad replacement, the texture range, and the stored
// forms by minor.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Graphics/xDecalGo.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Tests/Game/Graphics/xOldFormTestSupport.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Builds decal meshes straight from lists of receiving meshes, with no scene, and checks which
// triangles survive and when they are replaced by one quad. The fixture's decal hangs one unit
// above the floor and projects down; a test shapes floors with AddFloor, hands them over with
// Receive and reads what Build returns. Receivers point at the test's meshes, which must therefore
// outlive the call to Build. The later tests record the decal as a list of tokens and replay it
// under chosen class minors, or cooked.
constexpr float c_fPi = 3.14159265358979f;

// A quad of two triangles in the XZ plane at height y, its normals tilted
// about Z by the angle (0: straight up).
void AddFloor(xSTriangleMesh& mesh, float minX, float maxX, float y, float tilt = 0.0f)
{
    // Taking the current vertex count as base lets several floors share one mesh: the second
    // floor's triangles start at index 4.
    unsigned const uBase = mesh.GetNbVertices();
    xSVertex* const p = mesh.AddVertices(4);
    // In this order the first triangle's edges have a cross product along +Y, so the faces look up
    // whatever the tilt.
    xCVec3 const aCorners[4] = {{minX, y, -5.0f}, {minX, y, 5.0f}, {maxX, y, 5.0f}, {maxX, y, -5.0f}};
    for (unsigned i = 0; i < 4; ++i)
    {
        p[i].m_v3Position = aCorners[i];
        // Only the normals tilt; the positions stay level. An angle of 0 gives (0, 1, 0), 30
        // degrees about (-0.5, 0.87, 0), and pi gives (0, -1, 0).
        p[i].m_v3Normal = xCVec3(-std::sin(tilt), std::cos(tilt), 0.0f);
        p[i].m_oColor = xCColor(0.5f, 0.5f, 0.5f, 1.0f);
    }
    mesh.GrabTriangles().AddCopy(xSTriangle(uBase, uBase + 1, uBase + 2));
    mesh.GrabTriangles().AddCopy(xSTriangle(uBase + 2, uBase + 3, uBase));
}

class xCDecalGoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }
    void SetUp() override
    {
        // One unit above the floor, projecting straight down.
        m_oDecal.SetInitialPos(xCVec3(0.0f, 1.0f, 0.0f));
        // A quarter turn about X takes the projection to -Y, which the first test confirms.
        xCQuaternion qDown;
        qDown.SetFromEuler(xCVec3(c_fPi * 0.5f, 0.0f, 0.0f));
        m_oDecal.SetInitialRot(qDown);
        m_oDecal.m_fDepth = 2.0f;
    }
    // Stores the mesh's address and a box computed now. The mesh must stay alive until the last
    // Build and must have all its vertices before this call.
    void Receive(xSTriangleMesh const& mesh)
    {
        xSDecalReceiver oReceiver;
        oReceiver.m_pMesh = &mesh;
        mesh.ComputeVerticesBoundingBox(oReceiver.m_oBox);
        m_aoReceivers.push_back(oReceiver);
    }
    // False means the decal itself cannot project, as with no size or depth. A decal that hits
    // nothing returns true with an empty mesh. The output is replaced, so the same mesh can be
    // passed again.
    bool Build(xSTriangleMesh& out) const
    {
        return m_oDecal._BuildTriangleMeshFrom(
            xCTBuffer<xSDecalReceiver const>(m_aoReceivers.data(), unsigned(m_aoReceivers.size())), out);
    }

    xCDecalGo m_oDecal;
    std::vector<xSDecalReceiver> m_aoReceivers;
};
} // namespace

TEST_F(xCDecalGoTest, TheDefaultProjectionPointsDownAndTheFacingLimitIsFiveDegrees)
{
    xCDecalGo oFresh;
    xCVec3 const v3At = oFresh.ComputeFrame().GetAt();
    EXPECT_NEAR(std::fabs(v3At.m_fY), 1.0f, 1e-5f);
    EXPECT_NEAR(m_oDecal.ComputeFrame().GetAt().m_fY, -1.0f, 1e-5f) << "the fixture projects down";
    // The argument is 5 degrees in radians. The expected value equals -3 * (1 - sin 5°) = -3 * (1
    // - 0.0871557), the 3 standing for a triangle's three summed normals.
    EXPECT_NEAR(xCDecalGo::ComputeFacingThreshold(0.0872665f), -2.738533f, 1e-5f);
    xCOBox3 oBox;
    m_oDecal.GetWorldOBox(oBox);
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(0.15f, 0.15f, 0.3f));
}

TEST_F(xCDecalGoTest, OnlyTrianglesFacingBackWithinTheToleranceAreKept)
{
    struct xSCase
    {
        char const* m_szWhat;
        // Three equal normals sum to -3 cos(tilt) against the projection: -3 when flat and about
        // -2.993 at 4 degrees, both below the limit of -2.7385. At 30 degrees the sum is above it,
        // and at pi it is +3.
        float m_fTilt;
        bool m_bKept;
    } const aCases[] = {
        // Summed normals against the projection: -3.
        {"flat", 0.0f, true},
        {"4 degrees", 4.0f * c_fPi / 180.0f, true},
        // -3 cos 30 = -2.598, above the limit.
        {"30 degrees", 30.0f * c_fPi / 180.0f, false},
        {"facing up the projection", c_fPi, false},
    };
    for (xSCase const& rCase : aCases)
    {
        xSTriangleMesh oFloor;
        AddFloor(oFloor, -5.0f, 5.0f, 0.0f, rCase.m_fTilt);
        // The previous row's floor is gone by now, so its receiver, which points at it, must go
        // too.
        m_aoReceivers.clear();
        Receive(oFloor);
        xSTriangleMesh oOut;
        // A floor rejected for its facing is no failure: the build succeeds and only the triangle
        // count tells the rows apart.
        ASSERT_TRUE(Build(oOut));
        EXPECT_EQ(oOut.GetNbTriangles() != 0, rCase.m_bKept) << rCase.m_szWhat;
    }
}

TEST_F(xCDecalGoTest, AFlatFloorUnderTheWholeRectangleBecomesOneQuad)
{
    xSTriangleMesh oFloor;
    AddFloor(oFloor, -5.0f, 5.0f, 0.0f);
    Receive(oFloor);
    xSTriangleMesh oOut;
    ASSERT_TRUE(Build(oOut));
    // Four vertices mark the quad. Triangles that are kept as they are carry three vertices each,
    // so two of them would have six.
    ASSERT_EQ(oOut.GetNbVertices(), 4u);
    ASSERT_EQ(oOut.GetNbTriangles(), 2u);
    for (xSVertex const& r : oOut.GetVertices())
    {
        // Lifted by the offset, on the rectangle's corners.
        EXPECT_NEAR(r.m_v3Position.m_fY, 0.05f, 1e-4f);
        EXPECT_NEAR(std::fabs(r.m_v3Position.m_fX), 1.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(r.m_v3Position.m_fZ), 1.0f, 1e-4f);
        EXPECT_NEAR(r.m_v3Normal.m_fY, 1.0f, 1e-5f);
    }
    // Corners 0 and 2 are opposite each other, so together they pin the full texture range from 0
    // to 1.
    EXPECT_EQ(oOut.GetVertices()[0].m_v2TexCoord, xCVec2(0.0f, 0.0f));
    EXPECT_EQ(oOut.GetVertices()[2].m_v2TexCoord, xCVec2(1.0f, 1.0f));
}

TEST_F(xCDecalGoTest, ATextureRangeTwiceAsWideDoublesTheRectangle)
{
    m_oDecal.m_v2UvSize = xCVec2(2.0f, 1.0f);
    xSTriangleMesh oFloor;
    AddFloor(oFloor, -5.0f, 5.0f, 0.0f);
    Receive(oFloor);
    xSTriangleMesh oOut;
    ASSERT_TRUE(Build(oOut));
    ASSERT_EQ(oOut.GetNbVertices(), 4u);
    // The start values lie far outside the floor, so the first vertex replaces all four.
    float fMinX = 1e9f, fMaxX = -1e9f, fMinU = 1e9f, fMaxU = -1e9f;
    for (xSVertex const& r : oOut.GetVertices())
    {
        fMinX = std::min(fMinX, r.m_v3Position.m_fX);
        fMaxX = std::max(fMaxX, r.m_v3Position.m_fX);
        fMinU = std::min(fMinU, r.m_v2TexCoord.m_fX);
        fMaxU = std::max(fMaxU, r.m_v2TexCoord.m_fX);
    }
    // The rectangle was 2 wide, from -1 to 1, and a range of 2 makes it 4. In the texture the
    // range stays centred on 0.5, giving 0.5 - 1 = -0.5 and 0.5 + 1 = 1.5.
    EXPECT_NEAR(fMaxX - fMinX, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fMinU, -0.5f);
    EXPECT_FLOAT_EQ(fMaxU, 1.5f);
}

TEST_F(xCDecalGoTest, FloorsEndingInsideOrTwoPlanesKeepTheirTriangles)
{
    // The floor ends under the rectangle: the corner beyond its edge misses.
    xSTriangleMesh oShort;
    // The rectangle reaches x = 1 but this floor stops at 0.5, so the two corners at x = 1 have
    // nothing below them.
    AddFloor(oShort, -5.0f, 0.5f, 0.0f);
    Receive(oShort);
    xSTriangleMesh oOut;
    ASSERT_TRUE(Build(oOut));
    EXPECT_NE(oOut.GetNbTriangles(), 0u);
    EXPECT_EQ(oOut.GetNbVertices(), 3 * oOut.GetNbTriangles()) << "the triangles stay, no quad";

    // Half over a table edge: the table top and the floor below, two planes.
    m_aoReceivers.clear();
    xSTriangleMesh oScene;
    AddFloor(oScene, -5.0f, 5.0f, 0.0f);
    // The table top covers only the half with x below 0 and lies in the same mesh as the floor, so
    // the two planes come from a single receiver.
    AddFloor(oScene, -5.0f, 0.0f, 0.5f);
    Receive(oScene);
    ASSERT_TRUE(Build(oOut));
    EXPECT_EQ(oOut.GetNbVertices(), 3 * oOut.GetNbTriangles());
    bool bFloor = false, bTable = false;
    for (xSVertex const& r : oOut.GetVertices())
    {
        // Each plane is recognised by its height plus the lift of 0.05: 0.0 becomes 0.05 for the
        // floor and 0.5 becomes 0.55 for the table.
        bFloor = bFloor || std::fabs(r.m_v3Position.m_fY - 0.05f) < 1e-4f;
        bTable = bTable || std::fabs(r.m_v3Position.m_fY - 0.55f) < 1e-4f;
    }
    EXPECT_TRUE(bFloor && bTable) << "both planes keep their triangles";
    // Forcing the quad overrides the test for a single plane: the same scene now gives one quad.
    m_oDecal.m_bForceQuad = true;
    ASSERT_TRUE(Build(oOut));
    EXPECT_EQ(oOut.GetNbTriangles(), 2u);
    EXPECT_EQ(oOut.GetNbVertices(), 4u);

    // Vertex colours forbid the quad and tint the triangles.
    m_oDecal.m_bForceQuad = false;
    m_oDecal.m_bUseVertexColors = true;
    m_aoReceivers.clear();
    xSTriangleMesh oFloor;
    AddFloor(oFloor, -5.0f, 5.0f, 0.0f);
    Receive(oFloor);
    ASSERT_TRUE(Build(oOut));
    EXPECT_EQ(oOut.GetNbTriangles(), 2u);
    // The grey of 0.5 is what AddFloor wrote into the floor's vertices, carried over to the decal.
    EXPECT_FLOAT_EQ(oOut.GetVertices()[0].m_oColor.m_fR, 0.5f);
}

TEST_F(xCDecalGoTest, DegenerateDecalsAndDamagedMeshesBuildWhatTheyCan)
{
    xSTriangleMesh oFloor;
    AddFloor(oFloor, -5.0f, 5.0f, 0.0f);
    // A triangle with a NaN vertex and one with an index past the vertices.
    xSVertex* const pBad = oFloor.AddVertices(3);
    pBad[0].m_v3Position = xCVec3(std::nanf(""), 0.0f, 0.0f);
    // The normals face the projection, so the facing limit alone would not drop this triangle; the
    // NaN position has to.
    pBad[0].m_v3Normal = pBad[1].m_v3Normal = pBad[2].m_v3Normal = xCVec3(0.0f, 1.0f, 0.0f);
    // The floor took vertices 0 to 3, so the added ones are 4 to 6. Index 99 in the next triangle
    // is past all seven.
    oFloor.GrabTriangles().AddCopy(xSTriangle(4, 5, 6));
    oFloor.GrabTriangles().AddCopy(xSTriangle(0, 1, 99));
    Receive(oFloor);
    xSTriangleMesh oOut;
    // Vertex colours rule out the quad, so the count below is that of the source triangles that
    // survived: the floor's two out of four.
    m_oDecal.m_bUseVertexColors = true;
    ASSERT_TRUE(Build(oOut));
    EXPECT_EQ(oOut.GetNbTriangles(), 2u);
    m_oDecal.m_bUseVertexColors = false;

    struct xSCase
    {
        char const* m_szWhat;
        float m_fSize, m_fRatio, m_fDepth;
    } const aCases[] = {{"no size", 0.0f, 1.0f, 2.0f}, {"flat height", 1.0f, 0.001f, 2.0f}, {"no depth", 1.0f, 1.0f, 0.0f}};
    for (xSCase const& rCase : aCases)
    {
        m_oDecal.m_fDecalSize = rCase.m_fSize;
        m_oDecal.m_fHeightRatio = rCase.m_fRatio;
        m_oDecal.m_fDepth = rCase.m_fDepth;
        EXPECT_FALSE(Build(oOut)) << rCase.m_szWhat;
        // The output still held the triangles of the build before, so a refused build must also
        // empty it.
        EXPECT_EQ(oOut.GetNbVertices(), 0u) << rCase.m_szWhat;
    }
}

TEST_F(xCDecalGoTest, AnUnregisteredDecalBuildsFromItsInitialTransform)
{
    xSTriangleMesh oFloor;
    AddFloor(oFloor, -5.0f, 5.0f, 0.0f);
    Receive(oFloor);
    m_oDecal.SetInitialPos(xCVec3(2.0f, 1.0f, 0.0f));
    xSTriangleMesh oOut;
    ASSERT_TRUE(Build(oOut));
    ASSERT_EQ(oOut.GetNbVertices(), 4u);
    float fSum = 0.0f;
    for (xSVertex const& r : oOut.GetVertices())
        fSum += r.m_v3Position.m_fX;
    // The corners lie at x = 1 and x = 3, two of each, so their mean is the decal's own 2.0.
    EXPECT_NEAR(fSum / 4.0f, 2.0f, 1e-4f);
    // Out of the floor's box: nothing.
    m_oDecal.SetInitialPos(xCVec3(20.0f, 1.0f, 0.0f));
    ASSERT_TRUE(Build(oOut));
    EXPECT_EQ(oOut.GetNbVertices(), 0u);
}

TEST_F(xCDecalGoTest, StoredFormsByMinor)
{
    m_oDecal.m_bForceQuad = true;
    m_oDecal.m_v2UvSize = xCVec2(2.0f, 1.0f);
    // These three fields are set to values that a fresh decal does not have, so the loads below
    // show which of them a minor reads.
    m_oDecal.m_rrMaterial = xCResourceRef("samples"_xs, "Decal.mat.xt"_xs, nullptr);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(m_oDecal.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vAll = oSaver.GetValues();

    // Minor 13: as written.
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        xTestOldClassVersions(oData, {xCTRegisterClass<xCDecalGo>::MetaClass()}, xCDecalGo::c_u32MetaClassId, 13);
        for (auto const& r : vAll)
            oData.Add(r);
        xCDecalGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        EXPECT_TRUE(oLoaded.m_bForceQuad);
        EXPECT_EQ(oLoaded.m_v2UvSize, xCVec2(2.0f, 1.0f));
        EXPECT_STREQ(oLoaded.m_rrMaterial.GetPath().Sz(), "Decal.mat.xt");
        EXPECT_EQ(oLoaded.GetInitialPos(), xCVec3(0.0f, 1.0f, 0.0f));
        EXPECT_FALSE(oLoaded.HasStoredMesh()) << "not cooked";
    }
    // Minor 9: no bake flag and no material; the force-quad flag written by
    // minor 8 is reset.
    xCTestRecordSerializer oMaterial(true), oVec2(true);
    // Recorded on their own only to learn how many tokens a material reference and a vector take,
    // so the offsets below need no fixed sizes.
    ASSERT_TRUE(m_oDecal.m_rrMaterial.Serialize(oMaterial, nullptr));
    ASSERT_TRUE(m_oDecal.m_v2UvCenter.Serialize(oVec2, nullptr));
    size_t const uMaterial = oMaterial.GetValues().size();
    size_t const uVec2 = oVec2.GetValues().size();
    // From the end: material, centre, force quad, size, three shadow flags, stored mesh, bake flag.
    size_t const uBake = vAll.size() - uMaterial - uVec2 - 1 - uVec2 - 3 - 1 - 1;
    ASSERT_EQ(vAll[uBake].m_eKind, xCTestRecordSerializer::eBool);
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        xTestOldClassVersions(oData, {xCTRegisterClass<xCDecalGo>::MetaClass()}, xCDecalGo::c_u32MetaClassId, 9);
        // Leaves out the material at the tail and the bake flag, which gives the shorter token
        // list that minor 9 expects.
        for (size_t i = 0; i < vAll.size() - uMaterial; ++i)
            if (i != uBake)
                oData.Add(vAll[i]);
        xCDecalGo oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        // The flag's token was true and is still consumed, since the load ends exactly at the end
        // of the data; only its value is dropped. The size stored before it is kept.
        EXPECT_FALSE(oLoaded.m_bForceQuad);
        EXPECT_EQ(oLoaded.m_v2UvSize, xCVec2(2.0f, 1.0f));
        EXPECT_TRUE(oLoaded.m_rrMaterial.IsEmpty());
    }
}

TEST_F(xCDecalGoTest, ANonPositiveSizeLoadsAsOne)
{
    m_oDecal.m_fDecalSize = -2.0f;
    m_oDecal.m_fDepth = 0.0f;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(m_oDecal.Serialize(oSaver));
    // The same recorder is turned round to replay what it has just written.
    oSaver.StartLoading();
    ASSERT_TRUE(oSaver.PushLoadInfo());
    xTestOldClassVersions(oSaver, {xCTRegisterClass<xCDecalGo>::MetaClass()}, xCDecalGo::c_u32MetaClassId, 13);
    xCDecalGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oSaver));
    EXPECT_EQ(oLoaded.m_fDecalSize, 1.0f);
    // A depth of 0 is replaced as well, so zero counts as not positive.
    EXPECT_EQ(oLoaded.m_fDepth, 1.0f);
}

TEST_F(xCDecalGoTest, ACookedDecalCarriesItsMeshAndLoadsItAsStored)
{
    xCTestRecordSerializer oSaver(true);
    oSaver.SetCooked(true);
    ASSERT_TRUE(m_oDecal.Serialize(oSaver));
    oSaver.StartLoading();
    ASSERT_TRUE(oSaver.PushLoadInfo());
    xTestOldClassVersions(oSaver, {xCTRegisterClass<xCDecalGo>::MetaClass()}, xCDecalGo::c_u32MetaClassId, 13);
    xCDecalGo oLoaded;
    ASSERT_TRUE(oLoaded.Serialize(oSaver));
    EXPECT_TRUE(oSaver.IsAtEnd());
    EXPECT_TRUE(oLoaded.HasStoredMesh());
    // The decal is in no scene and has nothing to project on, so the stored mesh is present but
    // empty.
    EXPECT_EQ(oLoaded.GetStoredMesh().GetNbVertexLayers(), 0u);
}

TEST_F(xCDecalGoTest, CopyingADecalThroughItsMetaClassIsAFatalStop)
{
    xIMetaClass const* const pMeta = xCTRegisterClass<xCDecalGo>::MetaClass();
    // Raw aligned storage is enough: the copy constructor stops the process before an object
    // exists, so there is nothing to destroy.
    alignas(xCDecalGo) unsigned char aStorage[sizeof(xCDecalGo)];
    // The statement runs in a child process, so the stop does not end the test run. The pattern is
    // a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(pMeta->CopyConstructObject(aStorage, &m_oDecal),
                 "xAndroidInterrupt @ xCDecalGo::xCDecalGo\\(const xCDecalGo &\\) Common/Game/xCDecalGo 57");
}
