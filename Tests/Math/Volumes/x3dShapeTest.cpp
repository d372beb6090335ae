// Shapes of compound colliders and their list: kinds, bounds under
// matrices, order, clearing, copies and debug drawing.
#include "Common/Math/Volumes/x3dShapeList.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Tests/Math/Values/xMathTestUtils.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <gtest/gtest.h>

namespace
{
// The result is a pure translation only because a default-constructed matrix is the identity:
// ListBoundsCoverEveryShape moves a box spanning 0 to 1 by 5 and expects its far x at 5 + 1 = 6.
xCMatrix4 Translation(xCVec3 const& v)
{
    xCMatrix4 m;
    m.SetTranslation(v);
    return m;
}

// The checks are non-fatal and carry the axis index, so one call reports each of the six bounds
// that is off by more than 1e-5.
void ExpectBox(xCBox3 const& b, xCVec3 const& min, xCVec3 const& max)
{
    for (xUInt i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(b.m_v3Min[i], min[i], 1e-5f) << "min " << i;
        EXPECT_NEAR(b.m_v3Max[i], max[i], 1e-5f) << "max " << i;
    }
}

void AddTriangle(xSTriangleMesh& mesh, xCVec3 const& a, xCVec3 const& b, xCVec3 const& c)
{
    // The mesh hands back the new triangle's vertices for writing. Only their positions are set,
    // and the pointer is used at once rather than kept while the mesh may grow.
    xSVertex* const pVertices = mesh.AddTriangleAndVertices();
    pVertices[0].m_v3Position = a;
    pVertices[1].m_v3Position = b;
    pVertices[2].m_v3Position = c;
}
} // namespace

TEST(x3dShapeTest, KindsAreTheClassIdsOfTheirData)
{
    xC3dShapeList oList;
    EXPECT_EQ(oList.AddBox().GetKind(), 0x028498F2u);
    EXPECT_EQ(oList.AddSphere().GetKind(), 0x001CBACEu);
    EXPECT_EQ(oList.AddCylinder().GetKind(), 0x00000377u);
    EXPECT_EQ(oList.AddEmptyMesh().GetKind(), 0x02E44587u);
    // New shapes go to the front, so the last one is the box and the one before it is the sphere.
    // The static_cast is unchecked: reordering the Add calls above would make it treat another
    // kind as a sphere.
    xCSphere3dShape const oCopy(static_cast<xCSphere3dShape const&>(*oList.GetLast()->GetPrev()));
    EXPECT_EQ(oCopy.GetKind(), 0x001CBACEu);
    // A copy takes the shape's data but not its place in the list.
    EXPECT_FALSE(oCopy.IsInList());
}

TEST(x3dShapeTest, ListBoundsCoverEveryShape)
{
    xC3dShapeList oList;
    oList.AddBox(Translation(xCVec3(5.0f, 0.0f, 0.0f)), xCBox3(xCVec3(0.0f), xCVec3(1.0f)));
    oList.AddSphere().m_oSphere = xCSphere(xCVec3::Null, 2.0f);
    xCBox3 b = xCBox3::Inverted;
    // Starting inverted lets the first shape set the box. The moved box spans x 5 to 6 and the
    // sphere -2 to 2 on each axis, hence x from -2 to 6 and y and z from -2 to 2.
    oList.ExtendBounding(b);
    ExpectBox(b, xCVec3(-2.0f), xCVec3(6.0f, 2.0f, 2.0f));
}

TEST(x3dShapeTest, SphereBoundsMoveWithTheMatrixButKeepTheRadius)
{
    xCMatrix4 m = Translation(xCVec3(0.0f, 10.0f, 0.0f));
    // The centre (1, 0, 0) is scaled to (3, 0, 0) and moved to (3, 10, 0), while the radius stays
    // 1, giving x from 2 to 4. A scaled radius would give 0 to 6.
    m.m_aafM[0][0] = m.m_aafM[1][1] = m.m_aafM[2][2] = 3.0f;
    xCSphere3dShape const oShape(m, xCSphere(xCVec3(1.0f, 0.0f, 0.0f), 1.0f));
    xCBox3 b = xCBox3::Inverted;
    oShape.ExtendBounding(b);
    ExpectBox(b, xCVec3(2.0f, 9.0f, -1.0f), xCVec3(4.0f, 11.0f, 1.0f));
}

TEST(x3dShapeTest, CylinderBoundsAreThoseOfItsEndDiscs)
{
    struct
    {
        xCVec3 m_v3Centre;
        xCVec3 m_v3Min, m_v3Max;
    } const aUpright[] = {
        {xCVec3::Null, xCVec3(-1.0f, 0.0f, -1.0f), xCVec3(1.0f, 2.0f, 1.0f)},
        {xCVec3(3.0f, 1.0f, 0.0f), xCVec3(2.0f, 1.0f, -1.0f), xCVec3(4.0f, 3.0f, 1.0f)},
    };
    for (auto const& c : aUpright)
    {
        xCBox3 b = xCBox3::Inverted;
        // The sizes are radius, top and bottom, with the heights relative to the centre: a centre
        // at y = 1 with heights 0 and 2 spans y from 1 to 3.
        xCCylinder3dShape(xCCylinder(c.m_v3Centre, 1.0f, 2.0f, 0.0f)).ExtendBounding(b);
        ExpectBox(b, c.m_v3Min, c.m_v3Max);
    }

    // The up row along world X: X spans top - bottom, Y and Z span 2r.
    xCMatrix4 m;
    m.SetRotation(xCVec3(0.0f, 0.0f, -1.5707963f));
    // Fatal, because the extents below only make sense once the cylinder's axis really lies along
    // X.
    ASSERT_NEAR(m.GetUp().m_fX, 1.0f, 1e-6f);
    xCBox3 b = xCBox3::Inverted;
    xCCylinder3dShape(m, xCCylinder(xCVec3::Null, 0.5f, 3.0f, -1.0f)).ExtendBounding(b);
    // Along the axis 3 - (-1) = 4, and across it 2 * 0.5 = 1. Extents do not depend on which way
    // the axis points.
    EXPECT_NEAR(b.GetExtentX(), 4.0f, 1e-5f);
    EXPECT_NEAR(b.GetExtentY(), 1.0f, 1e-5f);
    EXPECT_NEAR(b.GetExtentZ(), 1.0f, 1e-5f);

    // Tilted 45 degrees about Z: each disc reaches r cos 45 across X and Y.
    xCMatrix4 mTilt;
    mTilt.SetRotation(xCVec3(0.0f, 0.0f, 0.785398163f));
    b = xCBox3::Inverted;
    xCCylinder3dShape(mTilt, xCCylinder(xCVec3::Null, 1.0f, 1.0f, 0.0f)).ExtendBounding(b);
    xFloat const fH = 0.70710678f;
    // The up row is (-fH, fH, 0), so the top disc covers x from -2fH to 0 and y from 0 to 2fH. The
    // bottom disc around the origin covers -fH to fH in both. Z keeps the full radius.
    ExpectBox(b, xCVec3(-fH - fH, -fH, -1.0f), xCVec3(fH, fH + fH, 1.0f));
}

TEST(x3dShapeTest, MeshBoundsAreThoseOfItsVertices)
{
    xSTriangleMesh oMesh;
    AddTriangle(oMesh, xCVec3(0.0f), xCVec3(1.0f, 0.0f, 0.0f), xCVec3(0.0f, 2.0f, -1.0f));
    xC3dShapeList oList;
    xCMesh3dShape& oShape = oList.AddMesh(Translation(xCVec3(0.0f, 0.0f, 10.0f)), oMesh);
    EXPECT_EQ(oShape.m_oMesh.GetNbVertices(), 3u);
    xCBox3 b = xCBox3::Inverted;
    oList.ExtendBounding(b);
    ExpectBox(b, xCVec3(0.0f, 0.0f, 9.0f), xCVec3(1.0f, 2.0f, 10.0f));

    // A copy carries its own mesh.
    xCMesh3dShape const oCopy(oShape);
    // This empties the mesh of the shape in the list, which must leave the copy's three vertices
    // alone and also prepares the empty-mesh check below.
    oShape.m_oMesh.ClearContent();
    EXPECT_EQ(oCopy.m_oMesh.GetNbVertices(), 3u);
    EXPECT_EQ(oCopy.m_m4Matrix, oShape.m_m4Matrix);

    // An empty mesh adds nothing, even to an inverted box.
    xCBox3 oEmpty = xCBox3::Inverted;
    oShape.ExtendBounding(oEmpty);
    EXPECT_EQ(oEmpty, xCBox3::Inverted);
}

TEST(x3dShapeTest, NewShapesGoToTheFrontAndClearEmptiesTheList)
{
    xC3dShapeList oList;
    EXPECT_EQ(oList.GetCount(), 0u);
    EXPECT_EQ(oList.GetFirst(), nullptr);
    EXPECT_EQ(oList.GetLast(), nullptr);
    xSTriangleMesh oMesh;
    AddTriangle(oMesh, xCVec3(0.0f), xCVec3(1.0f), xCVec3(2.0f));
    // The second round refills the list after Clear, so links or a count left over from the first
    // round would show.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        xI3dShape* const pBox = &oList.AddBox();
        xI3dShape* const pMesh = &oList.AddMesh(xCMatrix4::Identity, oMesh);
        xI3dShape* const pCylinder = &oList.AddCylinder();
        EXPECT_EQ(oList.GetCount(), 3u);
        EXPECT_EQ(oList.GetFirst(), pCylinder);
        EXPECT_EQ(oList.GetLast(), pBox);
        std::vector<xI3dShape const*> aVisited;
        for (xI3dShape const& oShape : oList)
            aVisited.push_back(&oShape);
        EXPECT_EQ(aVisited, (std::vector<xI3dShape const*>{pCylinder, pMesh, pBox}));
        // The meshes' storage goes back with them (the leak checker watches).
        oList.Clear();
        EXPECT_EQ(oList.GetCount(), 0u);
        EXPECT_EQ(oList.GetFirst(), nullptr);
    }
}

TEST(x3dShapeTest, DrawsUnderTheShapeMatrixThenTheOwners)
{
    xCMatrix4 mOwner;
    mOwner.SetRotation(xCVec3(0.0f, 1.5707963f, 0.0f));
    mOwner.SetTranslation(xCVec3(0.0f, 0.0f, 5.0f));
    xCMatrix4 const mShape = Translation(xCVec3(1.0f, 0.0f, 0.0f));
    xCMatrix4 mWorld;
    // The shape's offset (1, 0, 0) is turned by the owner to (0, 0, -1) and then moved to (0, 0,
    // 4). The opposite order would give (1, 0, 5), so the turn makes a swapped product visible.
    mWorld.Mul(mOwner, mShape);
    xCDebugDrawInfo oInfo;
    oInfo.m_oDrawOpt = xCImDrawOpt(xColors::Green);

    xSTriangleMesh oMesh;
    xC3dShapeList oList;
    oList.AddBox(mShape, xCBox3(xCVec3(0.0f), xCVec3(1.0f)));
    xCSphere3dShape& oSphere = oList.AddSphere();
    oSphere.m_m4Matrix = mShape;
    oSphere.m_oSphere = xCSphere(xCVec3(0.0f, 2.0f, 0.0f), 0.5f);
    xCCylinder3dShape& oCylinder = oList.AddCylinder();
    oCylinder.m_m4Matrix = mShape;
    oCylinder.m_oCylinder = xCCylinder(xCVec3::Null, 1.0f, 2.0f, -1.0f);
    xCMesh3dShape const& oMeshShape = oList.AddMesh(mShape, oMesh);

    xRenderTest::xCRecordingImRenderer r;
    for (xI3dShape const& oShape : oList)
        oShape.Draw3dInfo(mOwner, r, oInfo);
    // Iteration starts at the newest shape, so the calls come in reverse order of adding. The
    // fatal size check protects the indexing that follows.
    ASSERT_EQ(r.m_aCalls.size(), 4u);
    EXPECT_EQ(r.m_aCalls[0].m_sName, "DrawTriangleMesh");
    // Comparing addresses shows that the shape draws its own mesh, not the local one it was built
    // from.
    EXPECT_EQ(r.m_aCalls[0].m_pObject, &oMeshShape.m_oMesh);
    EXPECT_EQ(r.m_aCalls[0].m_m4Matrix, mWorld);
    EXPECT_EQ(r.m_aCalls[1].m_sName, "DrawCylinderOf");
    EXPECT_EQ(r.m_aCalls[1].m_afValues, std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f, 2.0f, -1.0f}));
    EXPECT_EQ(r.m_aCalls[1].m_m4Matrix, mWorld);
    EXPECT_EQ(r.m_aCalls[2].m_sName, "DrawSphere");
    EXPECT_EQ(r.m_aCalls[2].m_afValues, std::vector<float>({0.5f}));
    // The sphere's centre travels in the matrix and only its radius is passed as a value, whereas
    // the cylinder passes its centre among its values.
    xCMatrix4 mSphere = mWorld;
    mSphere.LocalTranslate(xCVec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(r.m_aCalls[2].m_m4Matrix, mSphere);
    EXPECT_EQ(r.m_aCalls[3].m_sName, "DrawOBox");
    EXPECT_EQ(r.m_aCalls[3].m_afValues, std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(r.m_aCalls[3].m_m4Matrix, mWorld);
    for (auto const& c : r.m_aCalls)
        EXPECT_EQ(c.m_oColor, xColors::Green);
}
