// Ray casts against a mesh's triangles.
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

namespace
{
// A square floor at height y, facing up, as two triangles.
void AddFloor(xSTriangleMesh& mesh, xFloat y, xCColor const& color = xCColor())
{
    // Taken before the vertices are added, so the triangles refer to this floor's own corners. A
    // second floor gets (4, 5, 6) and (4, 6, 7).
    unsigned const b = mesh.GetNbVertices();
    xSVertex* v = mesh.AddVertices(4);
    v[0].m_v3Position = xCVec3(-1.0f, y, -1.0f);
    v[1].m_v3Position = xCVec3(-1.0f, y, 1.0f);
    v[2].m_v3Position = xCVec3(1.0f, y, 1.0f);
    v[3].m_v3Position = xCVec3(1.0f, y, -1.0f);
    for (unsigned i = 0; i < 4; ++i)
        v[i].m_oColor = color;
    // The corner order decides the facing: edges (0, 0, 2) and (2, 0, 2) have the cross product
    // (0, 4, 0), which points up. The culling test depends on it.
    mesh.GrabTriangles().AddCopy(xSTriangle(b, b + 1, b + 2));
    mesh.GrabTriangles().AddCopy(xSTriangle(b, b + 2, b + 3));
}
} // namespace

TEST(xTriangleMeshRayCastTest, RayAgainstOneTriangle)
{
    xCVec3 const a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    xFloat r = -5.0f;
    // The ray goes from z = 1 to z = -1 and meets the plane z = 0 halfway, so r is 0.5, a fraction
    // of the distance between the two points.
    EXPECT_EQ(intersect_RayTriangle(xCVec3(0.2f, 0.2f, 1), xCVec3(0.2f, 0.2f, -1), a, b, c, &r), 1);
    EXPECT_FLOAT_EQ(r, 0.5f);
    // Three special results follow: 0 for a ray parallel to the plane, 2 for a ray lying in it,
    // and -1 for corners on one line, which span no triangle.
    EXPECT_EQ(intersect_RayTriangle(xCVec3(0, 0, 1), xCVec3(1, 1, 1), a, b, c, &r), 0);
    EXPECT_EQ(intersect_RayTriangle(xCVec3(-1, 0.1f, 0), xCVec3(1, 0.1f, 0), a, b, c, &r), 2);
    EXPECT_EQ(intersect_RayTriangle(xCVec3(0, 0, 1), xCVec3(0, 0, -1), a, b, xCVec3(2, 0, 0), &r), -1);
    // Just outside an edge, within the tolerance.
    EXPECT_EQ(intersect_RayTriangle(xCVec3(0.5f, 0.505f, 1), xCVec3(0.5f, 0.505f, -1), a, b, c, &r), 1);
    // At (0.5, 0.505) the sum x + y is 1.005, still accepted; here it is 1.1 and the point counts
    // as outside.
    EXPECT_EQ(intersect_RayTriangle(xCVec3(0.5f, 0.6f, 1), xCVec3(0.5f, 0.6f, -1), a, b, c, &r), 0);
}

TEST(xTriangleMeshRayCastTest, RaysStartAtFromAndMayPassTo)
{
    xSTriangleMesh oMesh;
    AddFloor(oMesh, 0.0f);
    xCVec3 v3Hit;
    // The floor lies behind the start point, so it is no hit.
    EXPECT_FALSE(oMesh.RayCast(xCVec3(0, 1, 0), xCVec3(0, 2, 0), &v3Hit));
    // The second point only gives the direction: the cast stops at y = 0.5, yet the floor at y = 0
    // is reported.
    ASSERT_TRUE(oMesh.RayCast(xCVec3(0.3f, 1, 0.2f), xCVec3(0.3f, 0.5f, 0.2f), &v3Hit));
    EXPECT_NEAR(v3Hit.m_fY, 0.0f, 1e-6f);
    // Through the shared diagonal.
    EXPECT_TRUE(oMesh.RayCast(xCVec3(0.5f, 1, 0.5f), xCVec3(0.5f, -1, 0.5f), &v3Hit));
    EXPECT_FALSE(xSTriangleMesh().RayCast(xCVec3(0, 1, 0), xCVec3(0, -1, 0), &v3Hit));
}

TEST(xTriangleMeshRayCastTest, FrontFacesAndClosest)
{
    xSTriangleMesh oMesh;
    AddFloor(oMesh, 0.0f);
    AddFloor(oMesh, 1.0f);
    xCVec3 v3Hit;
    ASSERT_TRUE(oMesh.RayCastFrontFaceCulling(xCVec3(0.2f, 5, 0.3f), xCVec3(0.2f, -5, 0.3f), &v3Hit));
    // Seen from below, both floors show their backs. The same ray without culling does hit.
    EXPECT_FALSE(oMesh.RayCastFrontFaceCulling(xCVec3(0.2f, -5, 0.3f), xCVec3(0.2f, 5, 0.3f), &v3Hit));
    ASSERT_TRUE(oMesh.RayCast(xCVec3(0.2f, -5, 0.3f), xCVec3(0.2f, 5, 0.3f), &v3Hit));
    // The first in list order, not the nearest.
    ASSERT_TRUE(oMesh.RayCast(xCVec3(0.2f, 5, 0.3f), xCVec3(0.2f, -5, 0.3f), &v3Hit));
    EXPECT_NEAR(v3Hit.m_fY, 0.0f, 1e-5f);
    // The floor at y = 0 was added first, so RayCast returned it; from y = 5 the floor at y = 1 is
    // nearer.
    ASSERT_TRUE(oMesh.RayCastClosest(xCVec3(0.2f, 5, 0.3f), xCVec3(0.2f, -5, 0.3f), &v3Hit));
    EXPECT_NEAR(v3Hit.m_fY, 1.0f, 1e-5f);
}

TEST(xTriangleMeshRayCastTest, VerticalCastSkipsWalls)
{
    xSTriangleMesh oMesh;
    // A near-vertical wall first (normal y about 0.05), then a 45° slope.
    xSVertex* v = oMesh.AddVertices(6);
    // The vertical line at x = 0.5, z = 1 does cross this wall, at y = -8. As the wall comes first
    // in the list, a cast that accepted it would return -8 instead of 3.
    v[0].m_v3Position = xCVec3(-2, -10, 0.9f);
    v[1].m_v3Position = xCVec3(2, -10, 0.9f);
    v[2].m_v3Position = xCVec3(0, 10, 1.9f);
    v[3].m_v3Position = xCVec3(-2, 0, -2);
    v[4].m_v3Position = xCVec3(-2, 4, 2);
    v[5].m_v3Position = xCVec3(2, 4, 2);
    v[3].m_oColor = xCColor(0.0f, 1.0f, 0.0f, 1.0f);
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
    oMesh.GrabTriangles().AddCopy(xSTriangle(3, 4, 5));
    xCVec3 v3Hit;
    xCColor oColor;
    // The two coordinates are x and z. On the slope y = z + 2, so z = 1 gives 3, and the colour is
    // the one set on the first corner of the triangle hit.
    ASSERT_TRUE(oMesh.RayCastY(xCVec2(0.5f, 1.0f), &v3Hit, &oColor));
    EXPECT_NEAR(v3Hit.m_fY, 3.0f, 1e-5f);
    EXPECT_EQ(v3Hit.m_fX, 0.5f);
    EXPECT_EQ(oColor, xCColor(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(oMesh.RayCastY(xCVec2(5.0f, 5.0f), &v3Hit, nullptr));
}
